/*
 * Finds propositions in the linked list of words and steps between the selected ones. Walks stop
 * at a null node or at one without text, and end-of-proposition nodes separate the groups.
 */
#include "ui/selection_texte.hpp"

#include <algorithm>

#include "linguistic/pile_mots.hpp"

namespace varlen {

namespace {
bool estMot(const NoeudMot* n) { return n && n->texte; }
}  // namespace

size_t SelectionTexte::indexDepuis(int32_t p) const {
  // The binary search needs the propositions in ascending position. With positions 10, 25 and 40,
  // p = 25 gives index 1, p = 26 gives 2 and p = 41 gives 3, the size.
  auto it = std::lower_bound(propositions.begin(), propositions.end(), p,
                             [](const NoeudMot* n, int32_t v) { return n->position < v; });
  return size_t(it - propositions.begin());
}

const NoeudMot* SelectionTexte::suivanteDepuis(int32_t p) const {
  const size_t i = indexDepuis(p);
  return i < propositions.size() ? propositions[i] : nullptr;
}

const NoeudMot* SelectionTexte::precedenteAvant(int32_t p) const {
  const size_t i = indexDepuis(p);
  return i > 0 ? propositions[i - 1] : nullptr;
}

const NoeudMot* debutProposition(const NoeudMot* n) {
  if (!estMot(n)) return n;
  if (n->estFinProposition()) return n;  // a separator stands for itself
  while (estMot(n->precedent) && !n->precedent->estFinProposition()) n = n->precedent;
  return n;
}

const NoeudMot* propositionSuivante(const NoeudMot* n) {
  while (estMot(n) && !n->estFinProposition()) n = n->suivant;
  while (estMot(n) && n->estFinProposition()) n = n->suivant;
  return estMot(n) ? n : nullptr;
}

std::vector<const NoeudMot*> propositionsOu(const NoeudMot* premier,
                                            const std::function<bool(const NoeudMot&)>& test) {
  std::vector<const NoeudMot*> resultat;
  const NoeudMot* debut = nullptr;
  bool retenue = false;
  for (const NoeudMot* n = premier; estMot(n); n = n->suivant) {
    if (n->estFinProposition()) {
      debut = nullptr;
      retenue = false;
      continue;
    }
    if (!debut) debut = n;
    // Once a proposition is kept, its other words are not tested: in "a b / c d" with b and d
    // matching, the result is a and c.
    if (!retenue && test(*n)) {
      resultat.push_back(debut);
      retenue = true;
    }
  }
  return resultat;
}

}  // namespace varlen
