// Fuzzes the ontology import: the first byte chooses the syntax (RDF/XML, Turtle,
// N-Triples) and the options; the rest is the file. Every Scenario line written must
// keep the file's layout: four flag characters, a tab, a text, a tab, a label.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "scenario/import_owl.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* donnees, size_t taille) {
  if (taille < 1) return 0;
  static const char* const kNoms[] = {"f.owl", "f.ttl", "f.nt"};
  const uint8_t choix = donnees[0];
  varlen::OptionsImportOWL o;
  o.autresLanguesIgnorees = choix & 4;
  o.restrictionsIgnorees = choix & 8;
  o.pluriels = choix & 16;
  o.journalDetaille = choix & 32;
  o.formesSansAccents = choix & 64;
  const std::string_view contenu(reinterpret_cast<const char*>(donnees + 1), taille - 1);
  std::string scenario;
  varlen::ResultatImportOWL r =
      varlen::ImporterOWLEnMemoire(contenu, kNoms[(choix & 3) % 3], o, {}, nullptr, scenario);
  if (!r.reussi && !scenario.empty()) std::abort();
  size_t debut = 0;
  while (debut < scenario.size()) {
    const size_t fin = scenario.find("\r\n", debut);
    if (fin == std::string::npos) std::abort();
    const std::string_view ligne(scenario.data() + debut, fin - debut);
    if (ligne.size() < 7 || ligne[4] != '\t') std::abort();
    size_t tabs = 0;
    for (char c : ligne) {
      if (c == '\t') ++tabs;
      if (c == '\r' || c == '\n' || c == '\0') std::abort();
    }
    if (tabs != 2) std::abort();
    debut = fin + 2;
  }
  return 0;
}
