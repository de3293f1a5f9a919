/*
 * Words are noted one by one into the state of the current proposition; closing it copies the
 * entries to a shared pool, creates the relations between them and resets the state. Once the text
 * is read, OrdonnerRelations groups equal pairs for one level at a time and ranks them by count.
 * The relations themselves stay in order of creation, because the sorted lists hold indices into
 * them.
 */
#include "analysis/relations.hpp"

#include <algorithm>

#include "analysis/progression.hpp"
#include "linguistic/scenario.hpp"

namespace varlen {

// The tables get their full size once, so that an id below TAILLE_ACTANTS can index them directly;
// Reinitialiser refills them with zeros instead of clearing them for the same reason.
Relations::Relations() {
  for (auto& a : actants_) a.assign(TAILLE_ACTANTS, 0);
}

void Relations::razProposition() {
  motsReferences_ = 0;
  nombreEntrees_ = 0;
  courantes_ = {};
  verbeVu_ = false;
  aReferences_ = false;
  courte_ = true;
  debut_ = nullptr;
}

void Relations::Reinitialiser() {
  razProposition();
  entrees_.clear();
  propositions_.clear();
  relations_.clear();
  for (auto& l : triees_) l.clear();
  for (auto& l : classees_) l.clear();
  for (auto& a : actants_) std::fill(a.begin(), a.end(), 0u);
}

void Relations::NoterMotRelation(NoeudMot& mot, const Scenario* scenario) {
  if (!debut_) debut_ = &mot;
  AttributsMot& a = mot.attributs;
  if (!a.categorie.estNom()) {
    if (a.categorie.estVerbe()) verbeVu_ = true;
    const uint32_t groupe = a.classement[3];
    // A word that is not a noun counts as a reference only through a visible Scenario group; it
    // then gets status 1 but adds nothing to the actant counts.
    if (groupe != 0 && scenario && scenario->estVisible(groupe)) {
      ++motsReferences_;
      aReferences_ = true;
      a.niveauReferent = 1;
      if (nombreEntrees_ < MAX_ENTREES_PROPOSITION) {
        Quadruplet& q = courantes_[size_t(nombreEntrees_++)];
        std::copy(std::begin(a.classement), std::end(a.classement), q.begin());
      }
    }
    return;
  }
  if (a.niveauReferent != 1 && a.niveauReferent != 2) return;
  ++motsReferences_;
  aReferences_ = true;
  Quadruplet q;
  std::copy(std::begin(a.classement), std::end(a.classement), q.begin());
  // The hidden group is erased in the copy only; the word keeps its own classification.
  if (q[3] != 0 && !(scenario && scenario->estVisible(q[3]))) q[3] = 0;
  // Words past the 21st still raise motsReferences_, which decides courte_ at the close, but are
  // not stored.
  if (nombreEntrees_ < MAX_ENTREES_PROPOSITION) courantes_[size_t(nombreEntrees_++)] = q;
  if (!verbeVu_) {
    for (int n = 0; n < NOMBRE_NIVEAUX; ++n) {
      const uint32_t id = q[size_t(n)];
      if (id == 0 || id >= TAILLE_ACTANTS) continue;
      ++actants_[size_t(n)][id];
    }
  }
}

// With b, pairs two entries level by level; without it, searches the `nombre` entries from a. The
// relation is stored even if no level has a pair, and OrdonnerRelations skips it where aPaire is
// false.
void Relations::creerRelation(const Quadruplet* a, const Quadruplet* b, int nombre,
                              bool secondaire) {
  Relation r;
  r.debut = debut_;
  r.courte = courte_;
  r.secondaire = secondaire;
  for (int n = 0; n < NOMBRE_NIVEAUX; ++n) {
    const size_t k = size_t(n);
    if (b) {
      // A pair of two given entries: both ids must be present.
      if ((*a)[k] != 0 && (*b)[k] != 0) r.paires[k] = {(*a)[k], (*b)[k]};
    } else {
      // The first two non-zero ids of the whole entry list.
      uint32_t ids[2] = {0, 0};
      int trouves = 0;
      for (int i = 0; i < nombre && trouves < 2; ++i)
        if (a[i][k] != 0) ids[trouves++] = a[i][k];
      if (trouves == 2) r.paires[k] = {ids[0], ids[1]};
    }
  }
  relations_.push_back(r);
}

void Relations::FermerPropositionRelations(int32_t dernierePosition) {
  if (motsReferences_ == 0) {
    razProposition();
    return;
  }
  if (!verbeVu_ || motsReferences_ > 3) courte_ = false;

  PropositionReferences p;
  // An index stays valid when the pool grows, which a pointer would not.
  p.premiereEntree = uint32_t(entrees_.size());
  p.nombreEntrees = uint8_t(nombreEntrees_);
  p.debut = debut_;
  p.dernierePosition = dernierePosition;
  entrees_.insert(entrees_.end(), courantes_.begin(), courantes_.begin() + nombreEntrees_);
  propositions_.push_back(p);

  const size_t avant = relations_.size();
  // The cap of 20 is below the 21 stored entries, so the indices used below are all filled.
  const int c = std::min(motsReferences_, MAX_PAIRES_PROPOSITION);
  if (c < 3) {
    creerRelation(courantes_.data(), nullptr, nombreEntrees_, false);
  } else {
    // With c = 4 the pairs are (0,1), (1,2), (2,3) and (0,2); all but the first are secondary.
    for (int i = 0; i <= c - 2; ++i) {
      creerRelation(&courantes_[size_t(i)], &courantes_[size_t(i + 1)], 0, i != 0);
      for (int j = 2; j <= std::min(i, 5); ++j)
        creerRelation(&courantes_[size_t(i - j)], &courantes_[size_t(i)], 0, true);
    }
  }
  for (size_t i = avant; i < relations_.size(); ++i) relations_[i].dernierePosition = dernierePosition;
  razProposition();
}

// Counts and merge flags of the level are reset first, so the call can be repeated. When stopped
// at the first step, triees is filled and classees is empty.
bool Relations::OrdonnerRelations(int niveau, Progression* progression) {
  const size_t k = size_t(niveau - 1);
  std::vector<uint32_t>& triees = triees_[k];
  std::vector<uint32_t>& classees = classees_[k];
  triees.clear();
  classees.clear();
  // The pairs are sorted as packed keys (second id, first id, index) rather than through
  // the relations themselves: the sort then stays within one small array. Equal pairs
  // keep their order of creation (the index breaks ties).
  struct Cle {
    uint64_t paire;
    uint32_t indice;
    bool operator<(const Cle& o) const { return paire != o.paire ? paire < o.paire : indice < o.indice; }
  };
  std::vector<Cle> cles;
  cles.reserve(relations_.size());
  for (uint32_t i = 0; i < relations_.size(); ++i) {
    Relation& r = relations_[i];
    r.compte[k] = 1;
    r.fusionnee[k] = false;
    // The second id takes the high half and so leads the order: the pair (7, 9) becomes 9 << 32 |
    // 7.
    if (r.aPaire(niveau)) cles.push_back({uint64_t(r.paires[k].second) << 32 | r.paires[k].first, i});
  }
  std::sort(cles.begin(), cles.end());
  triees.reserve(cles.size());
  uint32_t premier = 0;
  for (size_t i = 0; i < cles.size(); ++i) {
    triees.push_back(cles[i].indice);
    if (i > 0 && cles[i].paire == cles[i - 1].paire) {
      relations_[cles[i].indice].fusionnee[k] = true;
      // The first relation of a group, which is the earliest created, carries the count for all;
      // the others are flagged as merged and left out of the ranking.
      ++relations_[premier].compte[k];
    } else {
      premier = cles[i].indice;
    }
  }
  if (progression && !progression->pas()) return false;

  // By descending count, then order of creation: (2^31 - 1 - count, index) as one key.
  std::vector<uint64_t> rangs;
  for (uint32_t i : triees) {
    const Relation& r = relations_[i];
    // A count of 3 gives 0x7FFFFFFC, below the 0x7FFFFFFD of a count of 2, so an ascending sort
    // puts it first.
    if (!r.fusionnee[k] && r.compte[k] >= 1) rangs.push_back(uint64_t(0x7FFFFFFF - r.compte[k]) << 32 | i);
  }
  std::sort(rangs.begin(), rangs.end());
  classees.reserve(rangs.size());
  for (uint64_t c : rangs) classees.push_back(uint32_t(c));
  if (progression && !progression->pas()) return false;
  return true;
}

}  // namespace varlen
