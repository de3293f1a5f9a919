// How much of the nouns of real text the semantic dictionary classifies: the share of
// noun tokens with a class at levels 3, 2 and 1 and the number of distinct classes
// used per level, on the novels and the treebanks of ../shared/data.
#pragma once
#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace varlen {
class Contexte;
class DictionnaireSemantique;
}

namespace varlen::semantique {

class NomsLefff;

struct MesureCouverture {
  int64_t noms = 0;
  std::array<int64_t, 3> classes{};  // tokens with a class at levels 1, 2, 3
  std::array<std::set<uint16_t>, 3> distinctes;
  std::map<std::string, int64_t> manques;  // unclassified nouns and their counts

  void compter(const DictionnaireSemantique& d, std::string_view nom);
  void ajouter(const MesureCouverture& autre);
  std::string ligne(const std::string& nom) const;
  std::vector<std::pair<std::string, int64_t>> plusFrequentsManques(size_t n) const;
};

// The gold NOUN tokens of a CoNLL-U file, looked up by their lemma.
void mesurerArbores(const DictionnaireSemantique& d, const std::filesystem::path& conllu, MesureCouverture& m);
// The nouns of a UTF-8 text: common-noun forms of the Lefff right after a determiner.
void mesurerRoman(const DictionnaireSemantique& d, const NomsLefff& lefff, const std::filesystem::path& texte,
                  MesureCouverture& m);

// The nouns of a text as the analysis reads it: the text is loaded into the text
// store of `ctx` (its dictionaries loaded) by the tokenizer, and every stored word
// read as a noun and written in lower case (not a proper name) is counted.
void mesurerTexteAnalyse(Contexte& ctx, const std::filesystem::path& texte, MesureCouverture& m);

// `varlen-dict couverture --dictionnaire F.sv8 --partage DIR --lefff F.mlex
// [--dico DOSSIER]`: with --dico (the five dictionary files), the novels and the
// treebank sentences are also measured through the tokenizer and the reading choice.
int commandeCouverture(int argc, char** argv);

}  // namespace varlen::semantique
