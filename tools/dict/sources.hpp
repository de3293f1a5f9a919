// The open lexicons the dictionaries are compiled from, read into one list of entries:
// the Lefff (a form, its category, its lemma and its morphological tag per line) and
// the Dicollecte hunspell lexicon (stems expanded by their suffix rules). Keys are
// lexicon keys (see cleLexique); lemmas are lower-case Windows-1252.
#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace varlen::dict {

struct EntreeSource {
  enum class Cat : uint8_t {
    Verbe, Nom, NomPropre, Adj, Adv, AdvNeg, Coo, Csu, Prep, Det, Pro, Outil, Interjection
  };
  std::string cle;
  std::string lemme;
  Cat cat = Cat::Nom;
  // Verbs: the tenses and modes the form shows (tense 1..4, mode 1..6).
  std::vector<std::pair<uint8_t, uint8_t>> tempsModes;
  // Pronouns: their kind in the source ("cln", "prel", ...) and person (1..7, 0 none).
  std::string sousCat;
  uint8_t personne = 0;
  bool elide = false;        // written with a final apostrophe
  bool abreviation = false;  // written with a final full stop
  bool sansNombre = false;   // noun given without number (invariable)
  bool participe = false;    // adjective whose lemma is a verb (past participle)
  bool masculinSingulier = false;
  uint8_t origine = 0;       // 0 Lefff, 1 Dicollecte
};

// Reads the Lefff (.mlex); false with a French message on failure.
bool lireLefff(const std::filesystem::path& chemin, std::vector<EntreeSource>& entrees, std::string& erreur);

// Reads and expands the hunspell lexicon.
bool lireDicollecte(const std::filesystem::path& aff, const std::filesystem::path& dic,
                    std::vector<EntreeSource>& entrees, std::string& erreur);

// Tense and mode of a Lefff verb tag letter (P, F, I, J, C, Y, S, T, K, G, W); {0, 0}
// for any other letter.
std::pair<uint8_t, uint8_t> tempsModeLefff(char lettre);

}  // namespace varlen::dict
