// Our own tables of the semantic classes (data/semantique/*.txt, UTF-8):
//   univers.txt      level-3 universes ("Univers de référence 1"), each followed by its
//                    level-2 universes ("Univers de référence 2") indented by a tab;
//   wordnet.txt      WordNet lexicographer classes and synsets ("lemma#sense") -> universe;
//   mots.txt         hand-placed words and the senses of homographs;
//   noms_propres.txt countries, regions, towns, people, organisations;
//   references.txt   equivalence classes of nouns (level 1), named after their first word;
//   suffixes.txt     endings that place a noun the sources do not know.
// A line that cannot be read stops the compiler with the file and line number.
#pragma once
#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "sources.hpp"

namespace varlen::semantique {

// A universe: level 3 (parent -1) or level 2 (parent = its level-3 index).
struct Univers {
  std::string nom;  // Windows-1252
  int niveau = 3;
  int parent = -1;
};

// One sense given by hand.
struct SensManuel {
  int univers = -1;        // index in TablesSemantiques::univers, -1: no universe
  std::string reference;   // level-1 class name; empty: the word's reference class
  std::string lemme;       // the noun list's row ("mme": "madame"); empty: the word
  uint8_t contexte = 0;    // 0..3
  uint8_t drapeaux = 0;    // sens::Capitale, Majuscules, Confirmation
  uint8_t genre = 0;
  std::string origine;     // "mots.txt:12"
};

struct Ancre {
  std::string synset;  // "vehicle#1"
  int univers = -1;    // -1: stops the climb without a universe
  int universInstances = -2;  // universe of the named individuals below, -2: as the others
  std::string origine;
};

struct Suffixe {
  std::string fin;  // Windows-1252
  int univers = -1;
  size_t longueurMin = 0;
  std::string origine;
};

class TablesSemantiques {
 public:
  // Reads every table of `dossier`; throws ErreurSource naming the file and line.
  void charger(const std::filesystem::path& dossier);

  std::vector<Univers> univers;
  // Universe index by name (both levels share one name space).
  std::unordered_map<std::string, int> parNom;
  // Default universe of each lexicographer class (-1: none).
  std::array<int, 29> parClasseLexicale{};
  std::vector<Ancre> ancres;
  // Hand-placed words and proper names, in file order; a word given on several lines
  // has its senses in that order.
  std::vector<std::pair<std::string, std::vector<SensManuel>>> mots;
  std::unordered_map<std::string, size_t> indexMots;
  // Equivalence classes: name, then members.
  std::vector<std::pair<std::string, std::vector<std::string>>> references;
  std::vector<Suffixe> suffixes;

  int niveau2Parent(int u) const { return univers[size_t(u)].niveau == 2 ? univers[size_t(u)].parent : -1; }

 private:
  void chargerUnivers(const std::filesystem::path& f);
  void chargerWordNet(const std::filesystem::path& f);
  void chargerMots(const std::filesystem::path& f, bool propres);
  void chargerReferences(const std::filesystem::path& f);
  void chargerSuffixes(const std::filesystem::path& f);
  int universDe(const std::filesystem::path& f, size_t ligne, const std::string& nomUtf8) const;
};

}  // namespace varlen::semantique
