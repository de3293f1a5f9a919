/*
 * Converts between the raw request block and DemandeCopieDonnees, then places a decoded target in
 * the current state. Both directions share one set of offsets. Decoding also normalises the text
 * encodings, while encoding writes the strings as given.
 */
#include "frame/copie_donnees.hpp"

#include <filesystem>

#include "frame/contexte.hpp"
#include "frame/encodage.hpp"
#include "frame/octets.hpp"

namespace varlen {

namespace {
constexpr size_t kCommande = 0, kScenario = 4, kChemin = 265, kCible = 526, kNature = 2126;
constexpr size_t kLargeur = 261;
}  // namespace

std::optional<DemandeCopieDonnees> decoderCopieDonnees(Contexte& ctx, const uint8_t* d, size_t taille) {
  // The exact size is required before the first read, so the last field, bytes 2126 and 2127, lies
  // inside the block.
  if (!d || taille != TAILLE_COPIE_DONNEES) {
    ctx.informer(ctx.catalogue.message(451));
    return std::nullopt;
  }
  DemandeCopieDonnees r;
  r.commande = lireLE<int32_t>(d + kCommande);
  std::string scenario = texteExterneEnUtf8(lireChampTexte(d + kScenario, kLargeur));
  r.scenario = std::filesystem::path(scenario).filename().string();
  // A path ending in ".." keeps that name as its file name; clearing it means no Scenario is
  // named.
  if (r.scenario == "." || r.scenario == "..") r.scenario.clear();
  r.chemin = texteExterneEnUtf8(lireChampTexte(d + kChemin, kLargeur));
  r.cible = texteExterneEnAnsi(lireChampTexte(d + kCible, kLargeur));
  r.natureCible = lireLE<int16_t>(d + kNature);
  return r;
}

std::array<uint8_t, TAILLE_COPIE_DONNEES> encoderCopieDonnees(const DemandeCopieDonnees& demande) {
  std::array<uint8_t, TAILLE_COPIE_DONNEES> b{};
  ecrireLE(b.data() + kCommande, demande.commande);
  ecrireChampTexte(b.data() + kScenario, kLargeur, demande.scenario);
  ecrireChampTexte(b.data() + kChemin, kLargeur, demande.chemin);
  ecrireChampTexte(b.data() + kCible, kLargeur, demande.cible);
  ecrireLE(b.data() + kNature, demande.natureCible);
  return b;
}

void appliquerCibleCopieDonnees(Contexte& ctx, const DemandeCopieDonnees& demande) {
  if (demande.cible.empty()) return;
  EtatCourant& e = ctx.etat;
  e.cibles[0] = demande.cible.substr(0, 79);
  e.naturesCibles[0] = demande.natureCible;
  e.numerosCibles[0] = 0;
  // Slot 0 is overwritten, but a longer target list keeps its count.
  if (e.nombreCibles < 1) e.nombreCibles = 1;
  e.cibleDonnee = true;
  e.selectionnerCibles = true;
}

}  // namespace varlen
