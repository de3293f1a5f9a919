// French words as the semantic dictionary keys them: Windows-1252, lower case,
// words of a locution joined by "_" (blanks and apostrophes), hyphens kept.
#pragma once
#include <string>
#include <string_view>

namespace varlen::semantique {

// The key of a French word or locution given in UTF-8; empty when it holds a
// character that Windows-1252 cannot write, a control character, or nothing.
std::string motFrancais(std::string_view utf8);

// The same word with the "oe" ligature written as one letter (coeur -> cœur,
// oeil -> œil, oesophage -> œsophage); empty when the word has no such "oe".
std::string varianteLigature(std::string_view mot);

// The spelling of 1990 without the circumflex of "i" and "u" ("île": "ile", "goût":
// "gout"), Windows-1252, for the letters before `fin` (an ending keeps its accent);
// empty when the word has none there or keeps it ("sûr", "mûr", "croître").
std::string varianteRectifiee(std::string_view mot, size_t fin = std::string_view::npos);

}  // namespace varlen::semantique
