// Semantic classification: every noun of the text gets its classes on four levels
// (1 references, 2 "Univers de référence 2", 3 "Univers de référence 1", 4 the
// Scenario's groups), and every class its frequency. Three walks over the text store:
// dictionary classes (CompterClasses), choice of a sense for homographs (ChoisirSens),
// Scenario groups and retained words (RetenirClasses); then the sorted class lists.
#pragma once
#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "analysis/contexte_analyse.hpp"
#include "linguistic/semantique.hpp"

namespace varlen {

class Scenario;
class PileMots;
class IndexLemmes;
class Progression;

// SeuilClasses: with "Nombre minimum de mots" the minimum itself; otherwise the
// integer part of factor / 10000 x N (N words), the quotient first, in extended
// precision.
int32_t CalculerSeuilClasses(bool parNombreDeMots, int32_t minimum, int32_t facteur,
                             int32_t nombreMots);

// Level-4 totals: hidden groups count 0, then each group adds the frequencies of all
// its descendants (the groups that follow it with a greater depth).
void TotaliserGroupes(ContexteAnalyse& ctx, const Scenario& scenario);
// The same total for any count kept per group (the actant counts of the relations):
// `propre` of the group and of each of its descendants, hidden groups counting 0.
int64_t TotalDuGroupe(const Scenario& scenario, uint32_t groupe, const std::function<int64_t(uint32_t)>& propre);

// The sorted class list of a level: levels 1-3 every class of positive frequency,
// level 4 the visible top groups of positive frequency; by descending frequency
// (equal frequencies by class number).
void ClasserNiveau(ContexteAnalyse& ctx, int niveau, const Scenario* scenario);

// The level-id quadruples of the nouns of the text, in text order, around the noun
// whose sense is being chosen: a span of 50 nouns centred on it, the 25 before and
// the 25 after, so that the words following a noun confirm its sense too (the first
// nouns of a text included). The quadruples before the noun carry the senses already
// chosen; those after it the classes of the first walk.
class ContexteVoisin {
 public:
  static constexpr size_t PORTEE = 25;  // nouns on each side
  void vider() {
    quadruplets_.clear();
    courant_ = 0;
  }
  // Appends a noun; until `placer` is called the noun decided comes after all of them.
  void ajouter(const Quadruplet& q) {
    quadruplets_.push_back(q);
    courant_ = quadruplets_.size();
  }
  // The noun whose sense is chosen is the i-th one; its own quadruple never counts.
  void placer(size_t i) { courant_ = i; }
  void remplacer(size_t i, const Quadruplet& q) { quadruplets_[i] = q; }
  size_t taille() const { return quadruplets_.size(); }
  // One of the nouns within reach has `id` at `niveau` (1..4).
  bool contient(int niveau, uint32_t id) const {
    const size_t debut = courant_ > PORTEE ? courant_ - PORTEE : 0;
    const size_t fin = std::min(quadruplets_.size(), courant_ + PORTEE + 1);
    for (size_t i = debut; i < fin; ++i)
      if (i != courant_ && quadruplets_[i][size_t(niveau - 1)] == id) return true;
    return false;
  }

 private:
  std::vector<Quadruplet> quadruplets_;
  size_t courant_ = 0;
};

// The sense chosen among the entries of a homograph (index into `sens`), given the
// word's case (0 lower case, 1 initial capital, 2 capitals), the class frequencies so
// far and the nouns around it. -1 only when there is no entry.
int ChoisirUnSens(const std::vector<SensSemantique>& sens, uint8_t casse,
                  const ContexteAnalyse& ctx, const ContexteVoisin& voisins);

// The dictionaries the classification reads; any of them may be absent.
struct SourcesClassement {
  DictionnaireSemantique* semantique = nullptr;
  DictionnaireSubstantifs* substantifs = nullptr;
  IndexLemmes* verbes = nullptr;
  IndexLemmes* adjectifs = nullptr;
  const Scenario* scenario = nullptr;  // used only when it has entries
};

class Classification {
 public:
  Classification(ContexteAnalyse& ctx, const SourcesClassement& sources);

  // Options of the run: numeric adjectives read as invariable nouns (option 625), the
  // Scenario applied to every word category (option 565, with a Scenario loaded).
  void setAdjectifsNumeriquesNoms(bool v) { adjectifsNumeriques_ = v; }
  void setScenarioToutesCategories(bool v) { toutesCategories_ = v; }

  // Clears the frequencies and the per-run counts of the dictionaries, drops the
  // classes added by the previous run, forgets the nouns of the previous text.
  void PreparerClassification();
  // The three walks over the text store.
  void CompterClasses(PileMots& pile);
  void ChoisirSens(PileMots& pile);
  // Third walk: Scenario groups, retained words, relations of each proposition.
  // Returns the number of retained (classified) words.
  int32_t RetenirClasses(PileMots& pile);

  // Scenario group of a noun: its word, its dictionary row, its classes of levels 1,
  // 2 then 3; 0 when none.
  uint32_t GroupeScenario(const NoeudMot& mot) const;

 private:
  const Scenario* scenario() const;
  // A level-1 class named after an absent noun (its own, or an existing one).
  uint32_t classeNiveau1(const NoeudMot& mot);
  // The senses of a word, looked up once per run.
  const std::vector<SensSemantique>& sensDuMot(const NoeudMot& w);

  struct HachageTexte {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };

  ContexteAnalyse& ctx_;
  SourcesClassement sources_;
  ContexteVoisin voisins_;
  std::unordered_map<std::string, std::vector<SensSemantique>, HachageTexte, std::equal_to<>> sens_;
  bool adjectifsNumeriques_ = false;
  bool toutesCategories_ = false;
};

}  // namespace varlen
