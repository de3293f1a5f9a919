// Word records: the grammatical category of one reading, the working slot of a word
// while its sentence is cut, the attributes kept for every stored word, the decoding
// of the lexicon's 16-bit category codes and the labels shown to the user.
#pragma once
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace varlen {

class Catalogue;

// Main category codes. Codes 0 and 8 both mean noun everywhere.
namespace code {
inline constexpr uint8_t Inconnu = 0;
inline constexpr uint8_t Verbe = 1;
inline constexpr uint8_t Connecteur = 2;
inline constexpr uint8_t Modalisation = 3;
inline constexpr uint8_t Adjectif = 4;
inline constexpr uint8_t Pronom = 5;
inline constexpr uint8_t Preposition = 6;
inline constexpr uint8_t Determinant = 7;
inline constexpr uint8_t Substantif = 8;
inline constexpr uint8_t SansRole = 9;
}  // namespace code

// Flag bits of CategorieMot::drapeaux.
namespace drapeau {
inline constexpr uint16_t FrancaisFondamental = 1 << 0;
inline constexpr uint16_t Auxiliaire = 1 << 1;
inline constexpr uint16_t Ambigu = 1 << 2;
inline constexpr uint16_t Gerondif = 1 << 3;
}  // namespace drapeau

struct CategorieMot {
  uint8_t code = 0;
  uint8_t sousCode = 0;
  uint8_t attribut2 = 0;  // verb: tense; pronoun: person; preposition: introduces a gerund
  uint8_t attribut3 = 0;  // verb: mode; function words: lexicon bit 13; noun: marks
  uint16_t drapeaux = 0;

  bool estNom() const { return code == code::Inconnu || code == code::Substantif; }
  bool estVerbe() const { return code == code::Verbe; }
  bool estAmbigu() const { return (drapeaux & drapeau::Ambigu) != 0; }
  // Index of the disambiguation matrices: code 0 read as 8.
  int indexMatrice() const { return code == 0 ? 8 : code; }
  bool operator==(const CategorieMot&) const = default;

  // Categories fixed by rules, each written over the whole record.
  static CategorieMot adjectifNumerique() { return {code::Adjectif, 3, 0, 0, 0}; }
  static CategorieMot adjectifObjectif() { return {code::Adjectif, 1, 0, 0, 0}; }
  static CategorieMot nomInconnu() { return {code::Substantif, 0, 0, 0, 0}; }
  static CategorieMot nomInvariable() { return {code::Substantif, 0, 0, 3, 0}; }
  static CategorieMot presentStatif() { return {code::Verbe, 2, 1, 1, 0}; }
  static CategorieMot modalisation(uint8_t n) { return {code::Modalisation, n, 0, 0, 0}; }
  static CategorieMot motOutil() {
    return {code::Preposition, 0, 0, 0, drapeau::FrancaisFondamental};
  }
};
static_assert(sizeof(CategorieMot) == 6);

inline constexpr int MAX_LECTURES = 6;
inline constexpr int TAILLE_MOT = 80;

struct MotProposition {
  char texte[TAILLE_MOT];
  CategorieMot lectures[MAX_LECTURES];
  int16_t derniereLecture;
  uint8_t niveauReferent;
  uint8_t casse;  // 0 lower case, 1 initial capital, 2 capitals
  char ponctuation[8];
  uint8_t vide;
  uint8_t trouve;
  uint8_t reserve;
  // An apostrophe joined into a compound ("aujourd_hui" for aujourd'hui): the index at
  // which the display puts it back, that is the length of the form before the joint;
  // 0 when none.
  uint8_t apostrophe;
  int32_t valeur;  // lemma number from the verb or adjective index, 0 when none

  void effacer() { *this = MotProposition{}; }
  std::string_view mot() const { return std::string_view(texte, ::strnlen(texte, TAILLE_MOT)); }
  void setTexte(std::string_view s) {
    size_t n = s.size() < TAILLE_MOT - 1 ? s.size() : TAILLE_MOT - 1;
    std::memcpy(texte, s.data(), n);
    texte[n] = 0;
  }
  // Punctuation is mostly one character or none: counted inline.
  std::string_view ponct() const {
    size_t n = 0;
    while (n < sizeof ponctuation && ponctuation[n]) ++n;
    return std::string_view(ponctuation, n);
  }
  void setPonctuation(std::string_view s) {
    size_t n = s.size() < 7 ? s.size() : 7;
    std::memcpy(ponctuation, s.data(), n);
    ponctuation[n] = 0;
  }
  bool estFinProposition() const { return texte[0] == '/' && texte[1] == 0; }
  // Whether one of the word's readings has the category code.
  bool aLecture(uint8_t codeCategorie) const {
    for (int j = 0; j <= derniereLecture && j < MAX_LECTURES; ++j)
      if (lectures[j].code == codeCategorie) return true;
    return false;
  }
};

struct AttributsMot {
  uint32_t classement[4];  // class ids of levels 1..4 (0: none)
  CategorieMot categorie;
  int16_t numero;
  uint8_t niveauReferent;  // 0 none, 1 principal reference, 2 secondary reference
  uint8_t casse;
  uint8_t reserve;
  uint8_t apostrophe;
};
static_assert(sizeof(AttributsMot) == 28);

// Decodes a 16-bit lexicon code into a category record (other fields zero).
CategorieMot DecoderCode(uint16_t codeLexique);

// " (" + main label + ")".
std::string libelleCourt(const CategorieMot& c, Catalogue& cat);
// "   (" [" >ambiguïté< "] " " main label, sub-labels, " )".
std::string libelleLong(const CategorieMot& c, Catalogue& cat, bool details);
// Main label message of a category code ("Verbe", "Substantif", ...).
int messageLibellePrincipal(uint8_t codeCategorie);

// Whether the form is one of the function words that carry the preposition's code:
// "ne" (and its elided "n"), "que" ("qu") and the euphonic "t" of "a-t-il".
bool motOutilCodePreposition(std::string_view forme);

// Fixes the present participle reading of a word as a gerund (the other readings go,
// the ambiguity mark is cleared); false when the word has no such reading.
bool fixerGerondif(MotProposition& m);

// The form of a stored word as the text view shows it (at most 79 characters).
std::string FormeAffichee(std::string_view texte, const AttributsMot& a,
                          bool garderUnderscore);

}  // namespace varlen
