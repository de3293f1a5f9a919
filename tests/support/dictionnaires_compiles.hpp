// The dictionaries compiled by the build (build/Dico), loaded once for the tests that
// measure against real text; null when the build did not compile them.
#pragma once
#include <filesystem>
#include <memory>

#include "linguistic/desambiguisation.hpp"
#include "linguistic/lemmes.hpp"
#include "linguistic/lexique.hpp"

namespace test_dictionnaires {

struct Dictionnaires {
  std::unique_ptr<varlen::Lexique> lexique;
  std::unique_ptr<varlen::IndexLemmes> verbes, adjectifs;
  std::unique_ptr<varlen::MatricesDesambiguisation> matrices;
};

inline Dictionnaires* compiles() {
  static std::unique_ptr<Dictionnaires> d = []() -> std::unique_ptr<Dictionnaires> {
    using varlen::cheminDictionnaire;
    const std::filesystem::path dico = std::filesystem::path(VARLEN_STAGE_DIR) / "Dico";
    if (!std::filesystem::exists(cheminDictionnaire(dico, 1, ".lv8"))) return nullptr;
    auto r = std::make_unique<Dictionnaires>();
    r->lexique = varlen::Lexique::charger(cheminDictionnaire(dico, 1, ".lv8"));
    r->verbes = varlen::IndexLemmes::charger(cheminDictionnaire(dico, 1, ".vv8"));
    r->adjectifs = varlen::IndexLemmes::charger(cheminDictionnaire(dico, 1, ".av8"));
    r->matrices = varlen::MatricesDesambiguisation::charger(cheminDictionnaire(dico, 1, ".zv8"));
    return r;
  }();
  return d.get();
}

}  // namespace test_dictionnaires
