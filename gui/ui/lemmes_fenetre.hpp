// The lemma of a stored word, as the tooltips and the lemma lists show it.
#pragma once
#include <string>

namespace varlen {

class Contexte;
struct NoeudMot;

// The verb, adjective or noun lemma of the word (Windows-1252); empty when it has none.
std::string lemmeDuMot(const Contexte& ctx, const NoeudMot& mot);

}  // namespace varlen
