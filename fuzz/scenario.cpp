// Fuzzes the Scenario file reader and the index build: any bytes as a ".scn" file.
// Checks that a file written from what was read reads back to the same entries (the
// editor saves what it read), and looks up a few words in the index.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include "fichier_temporaire.hpp"
#include "frame/contexte.hpp"
#include "frame/encodage.hpp"
#include "linguistic/scenario.hpp"

namespace {
using namespace varlen;

// Dictionaries that know a handful of names, so that both checked and anomalous items
// go through the index build.
struct Referentiel : IReferentielScenario {
  int32_t lemmeAdjectif(std::string_view l) const override { return l == "rouge" ? 3 : 0; }
  int32_t lemmeVerbe(std::string_view l) const override { return l == "manger" ? 10 : 0; }
  int32_t substantif(std::string_view l) const override { return l == "chat" ? 7 : l == "maison" ? 200000 : 0; }
  uint32_t classeDictionnaire(int niveau, std::string_view nom) const override {
    return nom == "animal" ? uint32_t(niveau) : 0;
  }
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* donnees, size_t taille) {
  static fuzz::FichierTemporaire fichier(".scn");
  static Contexte ctx;  // no message box: the reader's notices go nowhere
  static Referentiel referentiel;
  Scenario scenario(ctx);
  scenario.setReferentiel(&referentiel);
  if (!scenario.Charger(fichier.ecrire(donnees, taille))) return 0;
  for (const char* mot : {"chat", "chats", "maison", "a", "_", "porte-fenetres"})
    (void)scenario.ClasseDuMot(mot);
  for (uint32_t c = 1; c <= scenario.nombreClasses(); ++c) (void)scenario.estSous(c, 1);

  // What the editor saves reads back to the same entries. A saved file whose
  // Windows-1252 bytes happen to form valid UTF-8 (such as "Ã" followed by "ª") is
  // read back as UTF-8: that is the rule for files without a mark, not a fault.
  const std::string ecrit = scenario.texteFichier();
  if (estUtf8Valide(ecrit) &&
      std::any_of(ecrit.begin(), ecrit.end(), [](char c) { return uint8_t(c) >= 0x80; }))
    return 0;
  const std::filesystem::path copie = fichier.voisin("copie.scn");
  std::ofstream(copie, std::ios::binary | std::ios::trunc) << ecrit;
  Scenario relu(ctx);
  relu.setReferentiel(&referentiel);
  if (!relu.LireFichier(copie) || relu.texteFichier() != ecrit) std::abort();
  return 0;
}
