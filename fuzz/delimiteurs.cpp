// Fuzzes the Delimiters file reader and dictionary: any bytes as a ".dlm" file, then
// the dictionary built from the list and a few words looked up. A list read from a file
// is written and read back to the same list.
#include <algorithm>
#include <cstdint>
#include <string>
#include <cstdlib>
#include <fstream>

#include "fichier_temporaire.hpp"
#include "frame/catalogue.hpp"
#include "frame/encodage.hpp"
#include "frame/fichiers.hpp"
#include "frame/interfaces.hpp"
#include "linguistic/delimiteurs.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* donnees, size_t taille) {
  using namespace varlen;
  static fuzz::FichierTemporaire fichier(".dlm");
  static Catalogue catalogue;
  static IBoitesMessages* const aucuneBoite = nullptr;
  Delimiteurs d(catalogue, aucuneBoite);
  if (!d.LireDelimiteurs(fichier.ecrire(donnees, taille))) return 0;
  for (bool afficher : {false, true}) {
    if (!d.ConstruireDictionnaire(afficher)) break;
    for (const EntreeDelimiteur& e : d.Liste()) (void)d.EstDelimiteur(e.texte);
    for (const char* mot : {"chapitre", "", "fin", "\xE9t\xE9"}) (void)d.EstDelimiteur(mot);
    d.LibererDictionnaire();
  }

  const std::filesystem::path copie = fichier.voisin("copie.dlm");
  if (!d.EcrireDelimiteurs(copie)) return 0;
  // A written list whose Windows-1252 bytes happen to form valid UTF-8 is read back as
  // UTF-8: that is the rule for files without a mark, not a fault.
  const std::string ecrit = varlen::lireFichierEntier(copie).value_or(std::string());
  if (varlen::estUtf8Valide(ecrit) &&
      std::any_of(ecrit.begin(), ecrit.end(), [](char c) { return uint8_t(c) >= 0x80; }))
    return 0;
  Delimiteurs relu(catalogue, aucuneBoite);
  if (!relu.LireDelimiteurs(copie)) std::abort();
  size_t n = 0;
  for (const EntreeDelimiteur& e : d.Liste()) {
    if (e.texte.empty()) continue;  // entries without a text are not written
    if (n >= relu.Liste().size() || relu.Liste()[n].texte != e.texte ||
        relu.Liste()[n].exclusion() != e.exclusion())
      std::abort();
    ++n;
  }
  if (n != relu.Liste().size()) std::abort();
  return 0;
}
