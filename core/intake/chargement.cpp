/*
 * Runs the loader over the context's file list with one of two receivers: a cutter for the
 * analysis, or a collector that hands the text to a callback. Both entry points go through
 * charger, which selects the filters and the converter, so the two read documents the same way.
 */
#include "intake/chargement.hpp"

#include "converters/convertisseurs.hpp"
#include "converters/filtres.hpp"
#include "frame/contexte.hpp"
#include "frame/contexte_types.hpp"
#include "intake/chargeur.hpp"
#include "intake/texte_lu.hpp"
#include "linguistic/decoupage.hpp"

namespace varlen {

namespace {
bool charger(Contexte& ctx, IRecepteurTexte& recepteur, IConvertisseurTexte* convertisseur) {
  // The context's converters, when it has them, with their stream filters.
  FiltresFlux locaux;
  FiltresFlux* filtres = &locaux;
  if (ctx.convertisseurs) {
    filtres = &ctx.convertisseurs->filtres();
    if (!convertisseur) convertisseur = ctx.convertisseurs.get();
  }
  // The report tells about this run only.
  if (convertisseur) convertisseur->viderRapport();
  if (ctx.lexique) filtres->setTableMacintosh(ctx.lexique->tableMacintosh().data());
  // The disk reader and the file list are dereferenced unchecked: the context must hold both.
  ChargeurDeTexte chargeur(ctx, *ctx.lectureDisque, recepteur, filtres, convertisseur);
  return chargeur.ChargerTout(*ctx.pileFichiers);
}
}  // namespace

bool ChargerTousLesFichiers(Contexte& ctx, IConvertisseurTexte* convertisseur) {
  if (!ctx.pileMots.estCree()) ctx.pileMots.Creer();
  Decoupeur decoupeur(OutilsDecoupage::depuis(ctx));
  return charger(ctx, decoupeur, convertisseur);
}

// Even this text-only reading empties pileMots, because ChargerTout does so whatever the receiver.
bool LireTexteDesFichiers(Contexte& ctx, const std::function<void(std::string_view)>& sortie,
                          IConvertisseurTexte* convertisseur) {
  RecepteurTexteLu recepteur(sortie);
  return charger(ctx, recepteur, convertisseur);
}

}  // namespace varlen
