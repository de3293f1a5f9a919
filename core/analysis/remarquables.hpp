// Remarkable propositions: every proposition is scored from the bursts that run
// through it, the rarity of its main actor so far and a few connectors; the best are
// kept according to the quantity option, and their words are marked for the text
// view (the node's marque1 byte, reused after the bursts).
#pragma once
#include <cstdint>

#include "analysis/contexte_analyse.hpp"

namespace varlen {

struct StatistiquesCategories;
class PileMots;
class Progression;

// Candidate of a person: 20000 + person (1..7); class ids below 20000 stand for themselves.
inline constexpr int32_t BASE_PERSONNES = 20000;

// What one proposition offers to its score.
struct PropositionANoter {
  int32_t numero = 0;
  int32_t actant = 0, acte = 0;  // candidate ids, 0 when the slot is empty
  int32_t fa = 0, fb = 0;        // their frequencies
  int32_t n = 0;                 // running count of the actant so far
  double poids = 0.0;            // burst weight w
  int connecteurAvant = 0;       // subtype of a connector before the verb and the actant
  int causes = 0;                // Cause connectors met
};

// int(100 x (1 - (n - 1) / f)) in extended precision: the rarity of an actant met for
// the n-th time out of f.
int32_t rareteActant(int32_t n, int32_t f);

// Score byte of a proposition (min(int(S / 2), 255)); -1 when it is not listed (S <= 9).
int32_t noterUneProposition(const PropositionANoter& p);

// Scores, selects and marks; `quantite` is the option "Quantité de propositions
// remarquables" (1-100). Nothing is scored without a lexicon or with 20 words or fewer.
bool PropositionsRemarquables(PileMots& pile, ContexteAnalyse& ctx, const StatistiquesCategories& s,
                              int16_t quantite, bool lexiqueCharge, Progression* progression);

// The steps.
void NoterPropositions(PileMots& pile, ContexteAnalyse& ctx, const StatistiquesCategories& s,
                       bool lexiqueCharge);
void RetenirPropositions(PileMots& pile, ResultatsRemarquables& r, int16_t quantite);

}  // namespace varlen
