// The form lexicon (frglex.lv8): every known word form with its 16-bit category
// codes, spread over 50 segments (32-bit linked tries) so that reading r of a form is
// found in one trie walk; plus the character tables and the 77 norm percentages of
// its header. Also the errors that end the program when a dictionary is missing or
// damaged, and the lookup of one word of a sentence with all its readings.
#pragma once
#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "linguistic/mots.hpp"
#include "linguistic/trie.hpp"

namespace varlen {

class IBoitesMessages;

// An error after which the program must stop: the core throws it, the programs show
// its text (Windows-1252) and end with its exit code. A code of 0 means the user chose
// to stop; the text is then empty.
class ArretProgramme : public std::runtime_error {
 public:
  ArretProgramme(std::string texte, int codeSortie)
      : std::runtime_error(texte), texte_(std::move(texte)), codeSortie_(codeSortie) {}
  const std::string& texte() const { return texte_; }
  int codeSortie() const { return codeSortie_; }

 private:
  std::string texte_;
  int codeSortie_;
};

// The dictionary failures and their exit codes.
class ErreurDictionnaire : public ArretProgramme {
 public:
  enum class Nature { Lecture, Magique, Version, Incoherence, Matrices, Memoire, Debordement };
  ErreurDictionnaire(Nature nature, std::string complement = {});
  Nature nature() const { return nature_; }

  // Texts (Windows-1252) and exit codes of each failure.
  static std::string texteDe(Nature nature);
  static int codeDe(Nature nature);

 private:
  Nature nature_;
};

// The question asked when a reading index passes the deepest segment (followed by the
// form, Windows-1252).
std::string texteProfondeurDepassee();

// The 16-bit lexicon code of a category record (the inverse of DecoderCode): class in
// bits 8..11, sub-category and attributes in the low byte and bits 12..13, bit 14 the
// basic-vocabulary mark, bit 15 the ambiguity mark. Nouns use class 7 so that no code
// is 0.
uint16_t CoderCategorie(const CategorieMot& c);

// Forms held by another word table (the semantic dictionary, the Scenario index): the
// lookup reads such a form, absent from the lexicon, as an unknown noun.
class IFormesConnues {
 public:
  virtual ~IFormesConnues() = default;
  virtual bool contientForme(std::string_view forme) const = 0;
};

// Result of the lookup of one reading of a form.
struct ResultatLexique {
  uint16_t code = 0;          // 16-bit lexicon code; 0 when nothing was found
  CategorieMot categorie;     // decoded code (unknown noun for a dictionary hit)
  bool trouveDirect = false;  // the form itself is in the lexicon
  bool trouveDictionnaire = false;  // found through the semantic dictionary or the Scenario
  bool debutPlusLongues = false;    // longer entries begin with this form

  bool trouve() const { return code != 0 || trouveDictionnaire; }
  bool ambigu() const { return (code & 0x8000) != 0; }
};

// Offsets and sizes of the lexicon file header.
namespace entete_lexique {
inline constexpr uint8_t Version = 18;
inline constexpr int32_t Magique = 1234567;
inline constexpr size_t OffsetEntrees = 1, OffsetSecondCompte = 5, OffsetOctet27 = 27;
inline constexpr size_t OffsetRangs = 28, OffsetClasses = 284, OffsetMacintosh = 540,
                        OffsetQuatrieme = 796, OffsetNormes = 1052, OffsetMagique = 1129,
                        OffsetOctet1133 = 1133, OffsetSegments = 1134;
inline constexpr size_t TailleDescripteur = 24;
inline constexpr int NombreSegments = 50;
inline constexpr size_t TailleEntete = OffsetSegments + NombreSegments * TailleDescripteur;
inline constexpr int NombreNormes = 77;
}  // namespace entete_lexique

using TableCaracteres = std::array<uint8_t, 256>;

// Built-in tables in force before a lexicon is loaded (and written into the lexicon
// header by the dictionary compiler): letter ranks for the segment choice, character
// classes of the scanner (1 letter, 2 inner-word character, 3 punctuation, 4 line end,
// 5 digit, 0 separator), and the Windows-1252 lower-case table (the fourth table). The
// Macintosh Roman conversion is the stream filters' (converters/filtres.hpp).
const TableCaracteres& tableRangsParDefaut();
const TableCaracteres& tableClassesParDefaut();
const TableCaracteres& tableMinusculesParDefaut();

// The constant header fields besides the segments.
struct EnteteLexique {
  int32_t nombreEntrees = 0;
  int32_t secondCompte = 0;
  uint8_t octet27 = 0;
  uint8_t octet1133 = 0;
  TableCaracteres rangs{};
  TableCaracteres classes{};
  TableCaracteres macintosh{};
  TableCaracteres quatrieme{};
  std::array<int8_t, entete_lexique::NombreNormes> normes{};  // index 1..77 at 0..76

  static EnteteLexique parDefaut();
};

class Lexique {
 public:
  static constexpr int NOMBRE_SEGMENTS = entete_lexique::NombreSegments;
  static constexpr int LECTURE_MAX = MAX_LECTURES - 1;
  using Segment = TrieLiee32c;

  Lexique();
  ~Lexique();
  Lexique(const Lexique&) = delete;
  Lexique& operator=(const Lexique&) = delete;

  // Loads a lexicon file: the header is read and checked, the segment arrays are
  // mapped from the file (read-only, shared with other processes, paged in as
  // lookups touch them). Throws ErreurDictionnaire: Lecture (unreadable or of the
  // wrong size), Version, Magique, Memoire. A damaged array cannot send a lookup
  // outside its segment: every walk is bounded.
  static std::unique_ptr<Lexique> charger(const std::filesystem::path& chemin);
  // Builds a lexicon from segments made in memory (the dictionary compiler, tests).
  static std::unique_ptr<Lexique> depuisSegments(EnteteLexique entete,
                                                 std::array<Segment, NOMBRE_SEGMENTS> segments);

  // Where lookups turn when the form is absent (step "dictionary fallback"): the
  // semantic dictionary always, the Scenario index when fallbacks are allowed.
  void setFormesSemantiques(const IFormesConnues* f) { formesSemantiques_ = f; }
  void setFormesScenario(const IFormesConnues* f) { formesScenario_ = f; }
  // Where the too-deep question is asked; without one the lookup goes on silently with
  // the deepest segment.
  void setBoites(IBoitesMessages* b) { boites_ = b; }
  // Language code of the edition (4 English changes two fallbacks).
  void setLangue(int codeLangue) { anglais_ = codeLangue == 4; }

  // Segment (1..50) that holds reading r of a form; r above 5 gives the deepest one.
  int segmentPour(std::string_view forme, int lecture) const;

  // Lookup of reading r of a lower-case form, with the fallbacks: semantic dictionary
  // and Scenario, singular candidates, verb reductions (when `reductions`), the form
  // without a final "e". Scenario hits need `replis`. Throws ArretProgramme(0) when
  // the user refuses to go on past the deepest segment.
  ResultatLexique chercher(std::string_view forme, int lecture, bool reductions = true,
                           bool replis = true);

  // The code stored for reading r of the form itself, 0 when absent (no fallback).
  uint16_t codeDirect(std::string_view forme, int lecture) const;
  // Every reading the lexicon stores for the form itself (up to six, reading 0 first).
  std::vector<uint16_t> codesDirects(std::string_view forme) const;
  // True when the form itself has a reading of that category code.
  bool aLecture(std::string_view forme, uint8_t codeCategorie) const;
  // True when the form itself has a verb reading of mode Infinitif (any verb reading
  // for English). Writes that reading's code to `code` when given.
  bool lectureInfinitif(std::string_view forme, uint16_t* code = nullptr) const;
  // True when the form itself is in the lexicon.
  bool connait(std::string_view forme) const { return codeDirect(forme, 0) != 0; }
  // True when longer entries begin with the form (or the form itself is one).
  bool debutDEntrees(std::string_view forme) const;
  // codeDirect(forme, 0) and debutDEntrees(forme) in one walk of the trie.
  uint16_t codeDirectEtDebut(std::string_view forme, bool* debut) const;

  const EnteteLexique& entete() const { return entete_; }
  const TableCaracteres& rangs() const { return entete_.rangs; }
  const TableCaracteres& classes() const { return entete_.classes; }
  const TableCaracteres& tableMacintosh() const { return entete_.macintosh; }
  const TableCaracteres& quatriemeTable() const { return entete_.quatrieme; }
  // Norm percentage of statistics index i (1..77).
  int8_t norme(int index) const;
  // The value stored for a key in segment `numero` (1..50), 0 when absent.
  uint16_t valeurDansSegment(int numero, std::string_view cle) const;
  // Positions used by segment `numero`.
  int32_t tailleSegment(int numero) const { return vues_[size_t(numero - 1)].n; }
  bool anglais() const { return anglais_; }

  // Serialised lexicon file.
  std::string serialiser() const;

 private:
  uint16_t chercherSegment(std::string_view forme, int lecture, bool* debutPlusLongues) const;
  int lectureBornee(std::string_view forme, int lecture);

  // The three arrays of a segment, in memory built here or in the mapped file
  // (values and alternatives are little-endian and may be unaligned).
  struct Vue {
    const uint8_t* caracteres = nullptr;
    const uint8_t* valeurs = nullptr;
    const uint8_t* alternatives = nullptr;
    int32_t n = 0;
    int32_t cles = 0;
    bool vierge = true;
    uint16_t valeur(int32_t i) const;
    int32_t alternative(int32_t i) const;
  };
  struct Recherche {
    int32_t position = -1;
    bool toutConsomme = false;
  };
  static Recherche parcourir(const Vue& v, std::string_view cle);

  EnteteLexique entete_;
  std::array<Segment, NOMBRE_SEGMENTS> segments_;  // built in memory (else empty)
  std::array<Vue, NOMBRE_SEGMENTS> vues_{};
  void* carte_ = nullptr;  // mapped file
  size_t tailleCarte_ = 0;
  const IFormesConnues* formesSemantiques_ = nullptr;
  const IFormesConnues* formesScenario_ = nullptr;
  IBoitesMessages* boites_ = nullptr;
  bool anglais_ = false;
  bool profondeurAcceptee_ = false;
};

// Builds the segments of a lexicon by insertion, as the dictionary compiler does: a
// form's first code goes to its reading-0 segment; a further, different code of the
// same form marks the stored one with bit 15 and goes on to the next reading's
// segment. An identical code is ignored, and so is a code of the same category class
// when `ignorerMemeClasse` is set.
class ConstructeurLexique {
 public:
  explicit ConstructeurLexique(EnteteLexique entete = EnteteLexique::parDefaut());

  enum class Resultat { Nouvelle, Ignoree, TropDeLectures, FormeInvalide };
  Resultat ajouter(std::string_view forme, uint16_t code, bool ignorerMemeClasse = false);

  int32_t nombreFormes() const { return nombreFormes_; }
  int32_t nombreCodes() const { return nombreCodes_; }
  EnteteLexique& entete() { return entete_; }

  // The finished lexicon (the constructor is left empty).
  std::unique_ptr<Lexique> construire();

 private:
  EnteteLexique entete_;
  std::unordered_map<std::string, std::vector<uint16_t>> formes_;
  int32_t nombreFormes_ = 0;
  int32_t nombreCodes_ = 0;
};

// Lookup of one word of a sentence, as the sentence buffer does it: records the case,
// lower-cases the text, asks the lexicon for reading 0, 1, ... while the reading found
// is marked ambiguous (at most six); a number becomes a numeric adjective; a
// capitalised word starting with a vowel or "c" is retried with the accented letter; a
// one-letter elided form keeps its reading only before an apostrophe; the last of
// several readings is marked ambiguous too. `mot.texte` holds the word as written; on
// return it is lower-cased and `lectures`, `derniereLecture`, `casse`, `trouve` are set.
// Returns false when the word is unknown (code 0).
bool LireMot(Lexique& lexique, MotProposition& mot, bool apostropheSuit, bool reductions = true,
             bool replis = true);

// True when a word is a number by the character classes (first, second and last
// characters are digits).
bool estNombre(std::string_view mot, const TableCaracteres& classes);

// Path of a dictionary file: <dossier>/<language file code>glex<extension>.
std::filesystem::path cheminDictionnaire(const std::filesystem::path& dossier, int langue,
                                         std::string_view extension);

class Contexte;
// Loads the dictionaries of the context's language from `dossier`, in start-up order:
// the disambiguation matrices, the form lexicon, the semantic dictionary, the verb and
// adjective lemma indexes. Throws ErreurDictionnaire (ArretProgramme) on the first
// failure; the caller shows its text and ends with its exit code.
void ChargerDictionnaires(Contexte& contexte, const std::filesystem::path& dossier);

}  // namespace varlen
