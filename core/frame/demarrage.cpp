/*
 * Takes a program from its reset switches to loaded options, prepares the shared scalars of each
 * run, and saves the options at shutdown. The current state carries the results from step to step:
 * the folders computed first give the catalogue and options paths, and sauverOptions, possibly
 * cleared while reading, later decides whether the file may be written. The mask and current
 * folder are copied out of the options at start-up and back into them at exit.
 */
#include "frame/demarrage.hpp"

#include <system_error>

#include "frame/contexte.hpp"
#include "frame/dossiers.hpp"
#include "frame/encodage.hpp"
#include "frame/interfaces.hpp"
#include "frame/reglages_options.hpp"
#include "frame/fichiers_defaut.hpp"
#include "frame/liste_fichiers.hpp"

namespace varlen {

namespace fs = std::filesystem;

namespace {
constexpr int kMsgOptionsPlusRecentes = 4249;
}  // namespace

void preparerDemarrage(Contexte& ctx, const fs::path& fichierProgramme) {
  // Only the switches are reset here: the records were reset when the context was made.
  EtatCourant& e = ctx.etat;
  // A freshly built state supplies the default of each switch, so fields not copied below keep
  // their values.
  EtatCourant neuf;
  e.indexPosition = neuf.indexPosition;
  e.progsReadOnly = neuf.progsReadOnly;
  e.clientServeur = neuf.clientServeur;
  e.multiUserSetup = neuf.multiUserSetup;
  e.authIndexation = neuf.authIndexation;
  e.sauverOptions = neuf.sauverOptions;
  e.messages = neuf.messages;
  e.messGenIndex = neuf.messGenIndex;
  e.fichierNomme = e.requeteF = e.requeteI = e.requeteL = e.requeteR = e.requeteE = e.requeteS = false;
  ctx.reglages.octets[9] = 1;
  ctx.reglages.octets[10] = 1;
  e.dossierUtilisateur.clear();
  e.fichierOptions.clear();

  // The folders must come first: dossierTextes is the fallback when the working folder cannot be
  // read.
  calculerDossiers(e, ctx.reglages, fichierProgramme);
  std::error_code ec;
  fs::path courant = fs::current_path(ec);
  e.dossierCourant = ec ? e.dossierTextes : courant.string();
}

bool chargerCatalogue(Contexte& ctx, std::string* erreur) {
  ctx.catalogue.setBoites(ctx.boites);
  bool ok = ctx.catalogue.charger(fs::path(ctx.etat.dossierProgramme) / "Messages" / "varlen.fr.txt", erreur);
  ctx.catalogue.garderMessages();
  return ok;
}

int32_t signatureDictionnaire(int64_t entreesSemantiques, int64_t entreesSubstantifs) {
  // With 1000 semantic entries and 500 nouns the result is 1526.
  return int32_t(entreesSemantiques + entreesSubstantifs + 26);
}

bool lireOptionsAuDemarrage(Contexte& ctx, std::optional<int32_t> signature, bool verifierDefauts) {
  EtatCourant& e = ctx.etat;
  OptionsUtilisateur& o = ctx.options;
  const bool valide = lireFichierOptions(e.fichierOptions, o);
  std::error_code ec;
  if (!valide) {
    if (fichierOptionsPlusRecent(e.fichierOptions)) {
      // A later version's settings: defaults for this session, the file left as it is.
      e.sauverOptions = false;
      if (ctx.boites)
        ctx.boites->information(ctx.catalogue.message(kMsgOptionsPlusRecentes) + " " +
                                utf8VersAnsi(e.fichierOptions));
    }
    e.masque = "*.*";
    e.dossierCourant = e.dossierTextes;
    o.reinitialiser();
  } else {
    // The terminators go in before the texts are read, so neither can run past 260 characters.
    o.octets[opt::Masque + 260] = 0;
    o.octets[opt::DernierDossier + 260] = 0;
    e.masque = o.texte(opt::Masque);
    ctx.scalaires.baseRelations = o.baseRelations();
    std::string dernier = o.texte(opt::DernierDossier);
    // A remembered folder that has since been deleted or unmounted is replaced by the text folder.
    e.dossierCourant = (!dernier.empty() && fs::is_directory(dernier, ec)) ? dernier : e.dossierTextes;
    // A changed dictionary size only raises the switch; an equal signature leaves the stored
    // choice alone. Without a signature no comparison is made.
    if (signature && *signature != o.i32(opt::SignatureDictionnaire))
      o.setCommutateur(opt::VerifierFichiersDefaut, true);
  }
  if (verifierDefauts) verifierFichiersDefaut(ctx);
  return valide;
}

bool optionsEnregistrables(const Contexte& ctx) {
  // The last condition protects an options file from a later version, for which
  // lireOptionsAuDemarrage cleared sauverOptions.
  return ctx.reglages.optionsEnregistrables() && !ctx.etat.progsReadOnly && ctx.etat.sauverOptions;
}

bool ecrireOptionsALaSortie(Contexte& ctx, std::optional<int32_t> signature) {
  // The signature enters the options in memory even when the tests below prevent the write.
  if (signature) ctx.options.setI32(opt::SignatureDictionnaire, *signature);
  if (!optionsEnregistrables(ctx) || ctx.etat.fichierOptions.empty()) return false;
  ctx.options.setTexte(opt::DernierDossier, ctx.etat.dossierCourant);
  ctx.options.setTexte(opt::Masque, ctx.etat.masque);
  return ecrireFichierOptions(ctx.etat.fichierOptions, ctx.options);
}

void arreter(Contexte& ctx, std::optional<int32_t> signature) {
  supprimerFichierListe(ctx);
  ecrireOptionsALaSortie(ctx, signature);
}

void debutDeRun(Contexte& ctx) {
  ScalairesPartages& s = ctx.scalaires;
  s.demandeArret = false;
  s.positionProgression = 0;
  ctx.reglages.marquerAnalyseLancee();
  s.baseRelations = ctx.options.baseRelations();
  int limite = ctx.options.i16(opt::LimiteTaille);
  if (limite <= 1) limite = 2;
  // The product needs 64 bits: 2098 already gives 2,148,352,000, above the 32-bit maximum. A
  // setting of 0 becomes 2, hence 2,048,000 bytes.
  s.limiteTailleOctets = int64_t(limite) * 1024000;
}

}  // namespace varlen
