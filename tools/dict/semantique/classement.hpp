// Placement of French nouns in our universes.
//
// A noun given by hand (mots.txt, noms_propres.txt, references.txt) keeps what the
// table says. Any other noun is placed through its English translations (FreeDict
// French-English, and the English-French dictionary read backwards): every noun sense
// of every translation votes for the universe of its synset, weighted by how often
// WordNet's tagged texts use that sense, so that translations which agree reinforce
// each other. The universe of a synset is that of its nearest anchored ancestor in
// wordnet.txt, else the default of its lexicographer class. A noun the dictionaries
// do not reach is tried through the English nouns spelt like it (cognates), then takes
// the majority universe of its thesaurus synonyms, then the
// universe of the head of a compound, then that of its ending (suffixes.txt).
#pragma once
#include <string>
#include <unordered_map>
#include <vector>

#include "sources.hpp"
#include "tables.hpp"

namespace varlen::semantique {

struct Placement {
  int univers = -1;      // index in TablesSemantiques::univers
  std::string pourquoi;  // how the universe was found (UTF-8), for the origins file
};

class Classeur {
 public:
  Classeur(const TablesSemantiques& tables, const WordNet& wordnet, const DictionnaireBilingue& francaisAnglais,
           const DictionnaireBilingue& anglaisFrancais, const Thesaurus& thesaurus);

  // Placement from the bilingual dictionaries and WordNet only.
  Placement parTraductions(const std::string& mot) const;
  // Placement through English words spelt like the French one (perfusion, hémorragie ->
  // hemorrhage, ostéoporose -> osteoporosis, qualité -> quality).
  Placement parCognats(const std::string& mot) const;
  // Placement from the thesaurus synonyms already placed in `places`.
  Placement parSynonymes(const std::string& mot, const std::unordered_map<std::string, Placement>& places) const;
  // Placement of a compound from its head, or of a word from its ending.
  Placement parCompose(const std::string& mot, const std::unordered_map<std::string, Placement>& places,
                       const NomsLefff& lefff) const;
  Placement parSuffixe(const std::string& mot) const;

  // Universe of a synset and the anchor or class that gave it.
  int universDuSynset(int32_t s) const { return universSynset_[size_t(s)]; }
  std::string origineDuSynset(int32_t s) const;

  // English words whose French translations include `mot`.
  const std::vector<std::string>* anglaisVers(const std::string& mot) const;

 private:
  int calculerUnivers(int32_t s, int profondeur);
  // Anchor giving a universe to the named individuals below `s`, -1 when none.
  int ancreDesInstances(int32_t s, int profondeur) const;
  void voter(const std::string& anglais, double poids, std::vector<double>& scores,
             std::vector<std::pair<double, std::string>>& meilleurs) const;

  const TablesSemantiques& tables_;
  const WordNet& wordnet_;
  const DictionnaireBilingue& francaisAnglais_;
  const Thesaurus& thesaurus_;
  std::unordered_map<std::string, std::vector<std::string>> inverse_;
  std::vector<int> ancreDuSynset_;   // index of the anchor placed on a synset, -1 none
  std::vector<int> universSynset_;   // -1 none; computed once
  std::vector<int> sourceSynset_;    // anchor index giving the universe, -1 - lexicographer class
  static constexpr int kInconnu = -3;
};

}  // namespace varlen::semantique
