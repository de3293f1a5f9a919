// What the semantic dictionary knows of a word, as `varlen-dict lookup` prints it: one
// line per sense with its three class names (reference, "Univers de référence 2",
// "Univers de référence 1"), its conditions and its dictionary row.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace varlen {
class DictionnaireSemantique;
class DictionnaireSubstantifs;
}  // namespace varlen

namespace varlen::semantique {

// UTF-8 lines for the word `motAnsi` (Windows-1252), found as written or through the
// retries of the lookup; a single line saying so when the dictionary does not know it.
std::vector<std::string> decrireSens(const DictionnaireSemantique& d, const DictionnaireSubstantifs& noms,
                                     std::string_view motAnsi);

}  // namespace varlen::semantique
