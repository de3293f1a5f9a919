// Reader and affix expander of a hunspell dictionary (.aff rules, .dic stems), as the
// open French lexicon ships it: stems carry flags naming suffix rules, and both carry
// morphological fields ("po:nom is:fem is:pl"). Expansion applies every suffix rule
// whose condition matches the stem; prefix rules (French elisions such as "l'") are
// left out, since the scanner cuts elided words at the apostrophe.
//
// Texts are converted to Windows-1252 when read.
#pragma once
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace varlen::dict {

class DictionnaireHunspell {
 public:
  // Reads both files; false with a French message in `erreur` on failure.
  bool charger(const std::filesystem::path& aff, const std::filesystem::path& dic, std::string& erreur);

  // Calls `sortie(forme, racine, morphologie)` for every stem and every form its suffix
  // rules derive. The morphology is the stem's fields followed by the rule's.
  void developper(
      const std::function<void(const std::string& forme, const std::string& racine,
                               const std::string& morphologie)>& sortie) const;

  size_t nombreRacines() const { return racines_.size(); }

 private:
  struct Condition {
    std::vector<std::string> ensembles;  // each position: allowed bytes ("" = any)
    std::vector<bool> negations;
    bool accepte(std::string_view fin) const;
  };
  struct Regle {
    std::string retrait, ajout, morphologie;
    Condition condition;
  };
  struct Racine {
    std::string texte, morphologie;
    std::vector<std::string> drapeaux;
  };

  std::vector<std::string> decouperDrapeaux(std::string_view s) const;

  std::string typeDrapeau_;  // "", "long", "num", "UTF-8"
  std::string besoinAffixe_;
  std::map<std::string, std::vector<Regle>> suffixes_;
  std::vector<Racine> racines_;
};

}  // namespace varlen::dict
