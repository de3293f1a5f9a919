// What the word tools add to the Scenario when the Scenario editor is not open: each
// chosen word, lemma or class as a new top group named after it, the Scenario saved
// with its backup copy and its index rebuilt.
#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace varlen {

class Contexte;

struct ElementScenario {
  std::string texte;  // Windows-1252
  int niveau = 0;     // 1..3: a class of the dictionary; 0: a word or a lemma
  char genre = '?';   // '?' a word, 'V', 'A', 'S' a lemma
};

// Adds the elements in order (a failure stops there) and saves the Scenario as `nom`
// in `dossier`. Returns how many were added, or -1 when the Scenario could not be
// saved (the message was shown; the file on disk is unchanged).
int AjouterAuScenario(Contexte& ctx, const std::vector<ElementScenario>& elements,
                      const std::filesystem::path& dossier, const std::string& nom);

}  // namespace varlen
