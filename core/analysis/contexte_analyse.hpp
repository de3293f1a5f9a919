// The analysis context of the last run: class frequencies per level, the sorted
// class lists, relations and actant counts, bursts and episodes, remarkable
// propositions. Re-initialised at the start of each run and kept until the next, so
// that the result views, the exports and the command line read the last results.
#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "analysis/relations.hpp"

namespace varlen {

// Class levels.
namespace niveau {
inline constexpr int References = 1;
inline constexpr int Univers2 = 2;
inline constexpr int Univers1 = 3;
inline constexpr int Scenario = 4;
}  // namespace niveau

// One burst ("Rafale").
struct Rafale {
  int32_t identifiant = 0;  // class id at the relations level, or minus a statistics index
  int32_t episode = 0;      // 0: none
  int32_t occurrences = 0;
  int32_t premiere = 0;     // first position
  int32_t derniere = 0;     // last position
  float adresse = 0.0f;     // mean position of its occurrences
};

struct Episode {
  int32_t debut = 0;
  int32_t fin = 0;
  int32_t rafales = 0;
};

struct PropositionNotee {
  int32_t numero = 0;  // n-th proposition of the text
  uint8_t score = 0;
};

// The burst, episode and scored-proposition tables have a fixed size for texts of up to
// 65,535 propositions, and that size again for every further 65,536 propositions, so
// that a long corpus keeps the density of results of a novel.
inline constexpr int32_t PROPOSITIONS_PAR_TRANCHE = 65536;
inline int32_t tranchesDePropositions(int32_t propositions) {
  return 1 + (propositions > 0 ? propositions / PROPOSITIONS_PAR_TRANCHE : 0);
}

struct ResultatsRafales {
  static constexpr int MAX_RAFALES = 2950;  // per slice of 65,536 propositions
  static constexpr int MAX_EPISODES = 200;
  int32_t maxRafales = MAX_RAFALES;    // capacities of this text
  int32_t maxEpisodes = MAX_EPISODES;
  std::vector<Rafale> rafales;
  int32_t rafalesReferences = 0;  // bursts of a positive identifier
  double tailleMoyenne = 0.0;     // mean occurrences per burst (more than 3 bursts)
  int64_t totalOccurrences = 0;   // occurrences of all recorded bursts
  std::vector<Episode> episodes;  // episode n is episodes[n - 1]
  void vider() { *this = ResultatsRafales{}; }
  void dimensionner(int32_t propositions) {
    const int32_t k = tranchesDePropositions(propositions);
    maxRafales = MAX_RAFALES * k;
    maxEpisodes = MAX_EPISODES * k;
  }
};

struct ResultatsRemarquables {
  static constexpr int MAX_LISTE = 14000;  // per slice of 65,536 propositions
  int32_t maxListe = MAX_LISTE;            // capacity of this text
  std::vector<PropositionNotee> liste;  // in proposition order after the selection
  uint8_t seuil = 0;
  int32_t retenues = 0;
  void vider() { *this = ResultatsRemarquables{}; }
  void dimensionner(int32_t propositions) { maxListe = MAX_LISTE * tranchesDePropositions(propositions); }
};

struct ContexteAnalyse {
  static constexpr size_t TAILLE_NIVEAU = 65536;  // class ids 0..65535

  bool initialise = false;
  bool arret = false;
  bool resultatsDisponibles = false;

  int32_t seuilClasses = 3;    // SeuilClasses of the run
  int niveauRelations = 1;     // the relations base of the run (1..4)
  int32_t motsRetenus = 0;     // classified words of the third walk
  int32_t propositions = 0;    // propositions of the text
  bool scenarioApplique = false;

  // FrequenceClasse: one 32-bit count per class and level (index 1..4).
  std::array<std::vector<int32_t>, NOMBRE_NIVEAUX + 1> frequences;
  // Sorted class lists: levels 1-3 every class of positive frequency, level 4 the
  // visible top groups of positive (rolled-up) frequency; by descending frequency.
  std::array<std::vector<uint32_t>, NOMBRE_NIVEAUX + 1> listes;

  Relations relations;
  ResultatsRafales rafales;
  ResultatsRemarquables remarquables;

  ContexteAnalyse() { allouerFrequences(); }

  void allouerFrequences() {
    for (int n = 1; n <= NOMBRE_NIVEAUX; ++n) frequences[size_t(n)].assign(TAILLE_NIVEAU, 0);
  }
  int32_t frequence(int niveau, uint32_t id) const {
    return id < TAILLE_NIVEAU ? frequences[size_t(niveau)][id] : 0;
  }
  void compter(int niveau, uint32_t id) {
    if (id != 0 && id < TAILLE_NIVEAU) ++frequences[size_t(niveau)][id];
  }
  // Clears the results of the previous run (frequencies, lists, relations, bursts,
  // remarkable propositions) and the flags.
  void reinitialiser() {
    initialise = arret = resultatsDisponibles = false;
    motsRetenus = propositions = 0;
    for (int n = 1; n <= NOMBRE_NIVEAUX; ++n) {
      std::fill(frequences[size_t(n)].begin(), frequences[size_t(n)].end(), 0);
      listes[size_t(n)].clear();
    }
    relations.Reinitialiser();
    rafales.vider();
    remarquables.vider();
  }
};

}  // namespace varlen
