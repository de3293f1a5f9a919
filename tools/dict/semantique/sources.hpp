// Readers of the open sources behind the semantic classes: English WordNet 3.0
// (noun synsets, lexicographer classes, hypernyms, sense counts), the FreeDict
// French-English and English-French dictionaries (dictd files), the French thesaurus
// (MyThes format) and the noun entries of the Lefff. Every text is returned in
// Windows-1252, French words lower-cased; English lemmas are lower-case with "_"
// between words, as WordNet writes them.
#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace varlen::semantique {

// Reading a source failed: the message names the file and, when known, the line.
struct ErreurSource {
  std::string message;
};

// Lines of a text file, each with its number; trailing "\r" removed.
std::vector<std::string> lireLignes(const std::filesystem::path& chemin);

// Lexicographer classes of the nouns (lex_filenum 3..28).
std::string_view nomClasseLexicale(int numero);
int numeroClasseLexicale(std::string_view nom);  // -1 when unknown

class WordNet {
 public:
  struct Synset {
    int8_t classeLexicale = 0;
    bool instance = false;            // a named individual (its parents are @i links)
    std::vector<int32_t> parents;     // hypernyms and instance hypernyms
    std::vector<std::string> mots;
  };
  // Reads data.noun, index.noun and cntlist.rev of `dossier`; throws ErreurSource.
  void charger(const std::filesystem::path& dossier);

  size_t nombreSynsets() const { return synsets_.size(); }
  const Synset& synset(int32_t i) const { return synsets_[size_t(i)]; }
  // Synsets of an English noun in sense order (most frequent first); empty when unknown.
  const std::vector<int32_t>& sens(std::string_view lemme) const;
  // Tagged count of sense n (1-based) of a lemma, 0 when untagged.
  int compte(std::string_view lemme, int n) const;
  // Share of the tagged uses of an English word that are nouns, (nouns + 1) / (all + 1):
  // near 1 for "hair" or an untagged word, near 0 for "lovely" or "fine", mostly
  // adjectives.
  double partNominale(std::string_view lemme) const;
  // "lemme#n": the n-th sense; -1 when absent.
  int32_t trouver(std::string_view reference) const;

 private:
  std::vector<Synset> synsets_;
  std::unordered_map<std::string, std::vector<int32_t>> index_;
  std::unordered_map<std::string, std::vector<int>> comptes_;
  std::unordered_map<std::string, int> autresEmplois_;  // tagged verb, adjective and adverb uses
};

// A FreeDict dictionary: headword -> translations, with the part of speech the entry
// gives ("n", "n, masc", "v", ... or empty).
class DictionnaireBilingue {
 public:
  struct Entree {
    std::string partie;
    bool majuscule = false;  // the headword is written with a capital (a proper name)
    std::vector<std::string> traductions;
  };
  // Reads the .index and the .dict.dz (or .dict) of `base` (path without extension).
  void charger(const std::filesystem::path& base, bool francaisVersAnglais);
  const std::vector<Entree>* entrees(std::string_view mot) const;
  const std::unordered_map<std::string, std::vector<Entree>>& toutes() const { return entrees_; }

 private:
  std::unordered_map<std::string, std::vector<Entree>> entrees_;
};

// French thesaurus: headword -> lists of synonyms (noun lists only).
class Thesaurus {
 public:
  void charger(const std::filesystem::path& fichier);
  const std::vector<std::vector<std::string>>* synonymes(std::string_view mot) const;
  size_t taille() const { return listes_.size(); }

 private:
  std::unordered_map<std::string, std::vector<std::vector<std::string>>> listes_;
};

// Common nouns of the Lefff: lemma -> its forms, and form -> lemmas.
class NomsLefff {
 public:
  void charger(const std::filesystem::path& fichier);
  const std::vector<std::string>& lemmes() const { return lemmes_; }
  bool estLemme(std::string_view mot) const { return formes_.count(std::string(mot)) != 0; }
  bool estForme(std::string_view mot) const { return toutesFormes_.count(std::string(mot)) != 0; }
  const std::vector<std::string>& formes(std::string_view lemme) const;
  // A lemma the Lefff writes without number: the same for both ("fils", "mets").
  bool estSansNombre(std::string_view lemme) const { return sansNombre_.count(std::string(lemme)) != 0; }
  // Forms that the Lefff reads as another word class too (adjective, verb...).
  bool aAutreCategorie(std::string_view forme) const { return autres_.count(std::string(forme)) != 0; }
  // Forms that the Lefff reads as an adjective, pronoun, determiner, adverb... (not a verb).
  bool aCategorieNonVerbale(std::string_view forme) const { return nonVerbales_.count(std::string(forme)) != 0; }
  // A noun lemma with masculine and feminine forms, or forms of either gender
  // ("aveugle", "sourd"/"sourde", "fugitif"/"fugitive").
  bool aDeuxGenres(std::string_view lemme) const {
    auto it = genres_.find(std::string(lemme));
    return it != genres_.end() && (it->second & 3) == 3;
  }

 private:
  std::vector<std::string> lemmes_;
  std::unordered_map<std::string, std::vector<std::string>> formes_;
  std::unordered_set<std::string> autres_;
  std::unordered_set<std::string> toutesFormes_;
  std::unordered_set<std::string> nonVerbales_;
  std::unordered_set<std::string> sansNombre_;
  std::unordered_map<std::string, uint8_t> genres_;  // bit 0 masculine, bit 1 feminine
};

// Base64 numbers of the dictd index ("A".."Z", "a".."z", "0".."9", "+", "/").
int64_t decoderBase64Dictd(std::string_view s);

// The English lemma as WordNet keys it: lower case, blanks and hyphens kept as "_"
// and "-"; British "-our" and "-tre" spellings are left to the caller.
std::string cleWordNet(std::string_view anglais);

}  // namespace varlen::semantique
