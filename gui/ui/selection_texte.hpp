// What the text view shows in extract mode: the propositions that hold the item
// chosen in a result list, and which words of them match it (for the colours).
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "analysis/criteres.hpp"

namespace varlen {

struct NoeudMot;

struct SelectionTexte {
  enum class Genre : uint8_t {
    Aucune,
    Classe,         // a class at level 1-4 (bursts select their class too)
    Relation,       // a relation A -> B
    Categorie,      // word categories of the style or category views
    Remarquables,   // the remarkable propositions
    EntreeScenario, // a lemma: dictionary row and category
  };
  Genre genre = Genre::Aucune;
  // Category of the Scenario entry (EntreeScenario).
  uint8_t categorieEntree = 0;
  // First word of every proposition that holds the item, in text order.
  std::vector<const NoeudMot*> propositions;
  // The word test for colouring.
  std::function<bool(const NoeudMot&)> correspond;
  // The highlight criteria of a category selection (and of the style view).
  CriteresSurlignage criteres;

  bool active() const { return genre != Genre::Aucune; }
  // First qualifying proposition that starts at or after position p / before p.
  const NoeudMot* suivanteDepuis(int32_t p) const;
  const NoeudMot* precedenteAvant(int32_t p) const;
  // Index of the first proposition at or after p (propositions.size() when none).
  size_t indexDepuis(int32_t p) const;
};

// First word of the proposition that holds `n` (the word after the previous "/").
const NoeudMot* debutProposition(const NoeudMot* n);
// First word of the proposition after the one that holds `n`; nullptr at the end.
const NoeudMot* propositionSuivante(const NoeudMot* n);

// Walks the text store once and keeps the first word of every proposition in which
// at least one word passes `test`.
std::vector<const NoeudMot*> propositionsOu(const NoeudMot* premier,
                                            const std::function<bool(const NoeudMot&)>& test);

}  // namespace varlen
