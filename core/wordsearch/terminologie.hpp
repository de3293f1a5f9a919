// The terminology extractor: the multi-word expressions built on nouns that recur in
// the analysed text, and the recurring nouns that the Scenario does not classify, with
// their counts. Texts are Windows-1252; expressions join their words with "_".
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace varlen {

class Contexte;
class PileMots;
struct ContexteAnalyse;

struct OptionsTerminologie {
  bool expressions = true;    // list the expressions
  bool nonClasses = true;     // list the nouns the Scenario does not classify
  bool significatifs = false; // keep only the most significant terms (higher counts)
};

struct Terme {
  std::string tete;        // the head noun (blanks for underscores)
  std::string expression;  // the expression ("_" between words); the noun itself for a word
  int32_t compte = 0;
  bool estExpression() const { return expression != tete; }
};

struct ResultatTerminologie {
  std::vector<Terme> termes;  // sorted as the list shows them (head, then expression)
  int64_t pas = 0;            // words visited
  bool significatif() const { return termes.size() > 3; }
};

// Runs the extraction on the text store of the last analysis (its reference classes,
// the Scenario and the semantic dictionary of the context).
ResultatTerminologie ExtraireTerminologie(Contexte& ctx, const OptionsTerminologie& options);

// The terms by decreasing count (equal counts in list order): the command line's order.
std::vector<Terme> TermesParFrequence(const ResultatTerminologie& r);

// The text of a term as the list shows it: blanks for underscores unless kept.
std::string TexteDuTerme(const std::string& expression, bool garderUnderscore);

// Colour class of a count for the small square before each line: 0 very light
// (2 or less) .. 4 deep (15 or more).
int NuanceDuCompte(int32_t compte);

}  // namespace varlen
