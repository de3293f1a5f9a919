// Relations: ordered co-occurrences of two reference classes inside one proposition,
// counted and ranked per classification level (1 references, 2 "Univers de
// référence 2", 3 "Univers de référence 1", 4 Scenario). Alongside, the list of the
// propositions that hold references and the actant counts (how often a class occurs
// before the first verb of its proposition).
#pragma once
#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "linguistic/pile_mots.hpp"

namespace varlen {

class Scenario;
class Progression;

inline constexpr int NOMBRE_NIVEAUX = 4;
inline constexpr int MAX_ENTREES_PROPOSITION = 21;
inline constexpr int MAX_PAIRES_PROPOSITION = 20;

// The four class ids of a word (levels 1..4; 0 = no class at that level).
using Quadruplet = std::array<uint32_t, NOMBRE_NIVEAUX>;
using Paire = std::pair<uint32_t, uint32_t>;

// One proposition of ListeReferencesPropositions.
struct PropositionReferences {
  uint32_t premiereEntree = 0;  // index of its first quadruple in the shared pool
  uint8_t nombreEntrees = 0;    // up to 21; the others read as zero
  NoeudMot* debut = nullptr;    // its first word
  int32_t dernierePosition = 0; // position of its last word
};

struct Relation {
  std::array<Paire, NOMBRE_NIVEAUX> paires{};  // (0, 0): no pair at that level
  NoeudMot* debut = nullptr;
  int32_t dernierePosition = 0;
  std::array<int32_t, NOMBRE_NIVEAUX> compte{1, 1, 1, 1};
  std::array<bool, NOMBRE_NIVEAUX> fusionnee{};
  bool courte = false;
  bool secondaire = false;
  bool aPaire(int niveau) const { return paires[size_t(niveau - 1)] != Paire{0, 0}; }
  const Paire& paire(int niveau) const { return paires[size_t(niveau - 1)]; }
};

class Relations {
 public:
  // Per level, one actant count per class id (0..65535); 32-bit, so that a class of a
  // long corpus is counted in full.
  static constexpr size_t TAILLE_ACTANTS = 65536;

  Relations();

  // Empties the stores, the proposition state and the actant counts.
  void Reinitialiser();

  // A word of the proposition being read, after the classification set its quadruple
  // (its status byte may be set to 1 here). `scenario` may be null.
  void NoterMotRelation(NoeudMot& mot, const Scenario* scenario);
  // End of the proposition whose last word is at `dernierePosition`.
  void FermerPropositionRelations(int32_t dernierePosition);
  // Aggregates the relations of one level; two progress steps. False when stopped.
  bool OrdonnerRelations(int niveau, Progression* progression);

  // Results.
  const std::vector<Relation>& relations() const { return relations_; }
  // Distinct pairs of a level by descending count (indices into relations()).
  const std::vector<uint32_t>& classees(int niveau) const { return classees_[size_t(niveau - 1)]; }
  // Elements having a pair at the level, sorted by (second id, first id).
  const std::vector<uint32_t>& triees(int niveau) const { return triees_[size_t(niveau - 1)]; }
  const std::vector<PropositionReferences>& propositions() const { return propositions_; }
  // Quadruple i (0..20) of a proposition; zero beyond its stored entries.
  Quadruplet entree(const PropositionReferences& p, int i) const {
    return i < p.nombreEntrees ? entrees_[p.premiereEntree + uint32_t(i)] : Quadruplet{};
  }
  uint32_t actant(int niveau, uint32_t id) const {
    return id < TAILLE_ACTANTS ? actants_[size_t(niveau - 1)][id] : 0;
  }

 private:
  void creerRelation(const Quadruplet* a, const Quadruplet* b, int nombre, bool secondaire);
  void razProposition();

  // Proposition state.
  int32_t motsReferences_ = 0;
  int nombreEntrees_ = 0;
  std::array<Quadruplet, MAX_ENTREES_PROPOSITION> courantes_{};
  bool verbeVu_ = false;
  bool aReferences_ = false;
  bool courte_ = true;
  NoeudMot* debut_ = nullptr;

  std::vector<Quadruplet> entrees_;
  std::vector<PropositionReferences> propositions_;
  std::vector<Relation> relations_;
  std::array<std::vector<uint32_t>, NOMBRE_NIVEAUX> triees_, classees_;
  std::array<std::vector<uint32_t>, NOMBRE_NIVEAUX> actants_;
};

}  // namespace varlen
