// The raw-text mode of varlen-cli eval: the tokenizer's words aligned with the gold
// tokens (core/linguistic/evaluation_texte.hpp).
#pragma once
#include <fstream>
#include <vector>

#include "linguistic/evaluation.hpp"

namespace varlen {

class Contexte;

// Runs every sentence text through the tokenizer (the dictionaries of `ctx` loaded),
// prints the tokenisation agreement, category and lemma accuracy. `predictions` (when
// open) gets our words, one per line (displayed form, code 1-9, lemma; the format of
// `varlen-cli analyse --tsv`), a blank line after each sentence; `fautes` (when open) the misaligned tokens and the wrong categories and
// lemmas. Returns the exit status.
int evaluerTexteBrut(Contexte& ctx, const std::vector<PhraseOr>& phrases, std::ofstream& predictions,
                     std::ofstream& fautes);

}  // namespace varlen
