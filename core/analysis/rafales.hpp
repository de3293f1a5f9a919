// Bursts ("Rafales") and episodes. A burst is a run of occurrences of one class (or
// of a few marked word categories) significantly denser, or sparser, than the class's
// frequency predicts; episodes are the stretches of text delimited by the rise and
// fall of overlapping bursts. One pass over the text store marks the words of the
// runs (MarqueRafale in the attributes' reserve byte, RangRafale in marque1), a second
// cuts the episodes.
#pragma once
#include <cstdint>

#include "analysis/contexte_analyse.hpp"

namespace varlen {

struct StatistiquesCategories;
class PileMots;
class Progression;

// Limits derived from the number of words N.
struct ParametresRafales {
  int32_t etendueMax = 0;       // longest burst span, in positions
  int32_t occurrencesMin = 0;   // fewest occurrences of a burst
  int32_t montee = 0;           // episode rise
  int32_t episodeMin = 0;       // shortest episode
  long double z = 0;            // deviation factor
};
ParametresRafales parametresRafales(int32_t nombreMots);

// Candidate identifier of a stored word at the relations level; 0 when it has none.
int32_t identifiantRafale(const NoeudMot& mot, int niveauRelations);

// Frequency of an identifier: the class's frequency at the relations level, or the
// statistics count of the category for a negative identifier.
int32_t frequenceIdentifiant(int32_t id, const ContexteAnalyse& ctx, const StatistiquesCategories& s);

// Clears the burst results, runs the burst pass, sorts the bursts and, with more than
// three bursts, computes their mean size and the episodes. False on an unexpected fault.
bool DetecterRafales(PileMots& pile, ContexteAnalyse& ctx, const StatistiquesCategories& s,
                     Progression* progression);

// The steps, callable only in this order (DetecterRafales runs them).
bool RafalesDuTexte(PileMots& pile, ContexteAnalyse& ctx, const StatistiquesCategories& s,
                    Progression* progression);
void TrierRafales(ResultatsRafales& r);
void DecouperEpisodes(PileMots& pile, ResultatsRafales& r, int32_t nombreMots);
void AffecterRafales(ResultatsRafales& r, int32_t nombreMots);

}  // namespace varlen
