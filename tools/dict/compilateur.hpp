// The dictionary compiler: merges the open lexicons with the project's tables into the
// readings of every form, and builds the form lexicon, the verb and adjective lemma
// indexes and the disambiguation matrices.
#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "linguistic/desambiguisation.hpp"
#include "linguistic/lemmes.hpp"
#include "linguistic/lexique.hpp"
#include "tables.hpp"

namespace varlen::dict {

struct OptionsCompilation {
  std::filesystem::path sources;  // downloaded open sources (lefff/, dicollecte/)
  std::filesystem::path donnees;  // the project's tables (data/lexique)
  bool dicollecte = true;         // complete the Lefff with the hunspell lexicon
  bool bavard = false;
};

// One reading of a form with the lemma it belongs to.
struct LectureCompilee {
  CategorieMot categorie;
  std::string lemme;
};

// Everything the compiler produced; the semantic dictionary's writer may read it.
struct Compilation {
  TablesLexique tables;
  std::unique_ptr<Lexique> lexique;
  std::unique_ptr<IndexLemmes> verbes;
  std::unique_ptr<IndexLemmes> adjectifs;
  std::unique_ptr<MatricesDesambiguisation> matrices;
  // Readings of every form, in lexicon order (keys are lexicon keys).
  std::vector<std::pair<std::string, std::vector<LectureCompilee>>> formes;
  // Figures for the report.
  size_t entreesLefff = 0, entreesDicollecte = 0, formesDicollecte = 0;
  size_t exceptionsVerbes = 0, exceptionsAdjectifs = 0;
};

// Compiles everything in memory; false with a French message on failure.
bool compiler(const OptionsCompilation& options, Compilation& resultat, std::string& erreur);

// Builds the matrices from the table of weights (flat index -> value).
std::unique_ptr<MatricesDesambiguisation> matricesDepuisPoids(const TablesLexique& tables);

}  // namespace varlen::dict
