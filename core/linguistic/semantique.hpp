// The semantic dictionary (frglex.sv8) and the noun (substantive) dictionary.
//
// The semantic dictionary maps a lower-case word form to its senses. Each sense is an
// entry of the entry table: its kind, a flag byte (context level in bits 0-1, the
// capital, all-capitals and context-confirmation restrictions in bits 5, 6 and 7),
// the number of its class triple (one class per level: 1 references, 2 "Univers de
// référence 2", 3 "Univers de référence 1") and its dictionary row, the number of
// its lemma in the noun dictionary. Reading r of a form sits in its own segment (a
// 32-bit linked trie valued by entry number); a negative value marks the first
// reading of a word that has several senses to choose from.
//
// The class names of the three levels are kept with a name index per level (19, 2
// and 1 tries of the 16-bit form); level 1 grows at run time by one class for each
// noun an analysis meets that the dictionary does not know, and these classes are
// dropped at the start of the next analysis.
//
// File layout (little-endian), read in this order; the 89-byte header is written
// again between the sections and checked at each re-read, so that a file whose
// sections are out of step is refused:
//   header; 60 segment descriptors of 24 bytes (i32 at 16: positions n, i32 at 12:
//   keys); the character arrays of segments 1..60; header; their value arrays (i32),
//   the entry table (8 bytes per entry), the class-triple table (65535 x 6 bytes);
//   header; their alternative arrays (i32); header; the class names of levels 1, 2
//   and 3 (80-byte texts scrambled as the lemma texts); the name indexes of levels 1, 2, 3 (20-byte
//   trie header + n characters, n u16 values, n i16 alternatives each); the noun
//   dictionary's trie (characters, i32 values, i32 alternatives) and its lemma texts
//   (80-byte scrambled texts); header.
// Header fields: u8 at 0 version 19; i32 at 1 key count of the segments; i32 at 13
// number of class triples in use; i32 at 25, 29, 33 class names of levels 1..3; i32
// at 49 entry table size; i32 at 65 number of distinct forms; i32 at 69 number of
// noun lemmas; i32 at 73 capacity of the noun trie; i32 at 77 its used positions;
// i32 at 81 its key count; i32 at 85 the magic number 1234567.
#pragma once
#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "linguistic/lemmes.hpp"
#include "linguistic/lexique.hpp"
#include "linguistic/morphologie.hpp"
#include "linguistic/trie.hpp"

namespace varlen {

class IBoitesMessages;

inline constexpr uint8_t VERSION_SEMANTIQUE = 19;
inline constexpr int32_t MAGIQUE_SEMANTIQUE = 1234567;
inline constexpr size_t TAILLE_ENTETE_SEMANTIQUE = 89;
inline constexpr int NOMBRE_SEGMENTS_SEMANTIQUES = 60;
inline constexpr size_t TAILLE_DESCRIPTEUR_SEGMENT = 24;
inline constexpr int LECTURE_MAX_SEMANTIQUE = 17;  // readings 0..17
inline constexpr int NOMBRE_TRIPLETS = 65535;
inline constexpr int32_t NOMBRE_CLASSES_MAX = 65535;
inline constexpr int TRIES_NOMS_CLASSES[3] = {19, 2, 1};
inline constexpr size_t TAILLE_ENTETE_TRIE16 = 20;
inline constexpr size_t TAILLE_TEXTE_DICTIONNAIRE = 80;
inline constexpr int32_t CAPACITE_SUBSTANTIFS_DEFAUT = 9000000;

// Flag byte of a sense (the entry's sub-kind).
namespace sens {
inline constexpr uint8_t NiveauContexte = 0x03;  // bits 0-1: context level 0..3
inline constexpr uint8_t Capitale = 1 << 5;      // only for words with an initial capital
inline constexpr uint8_t Majuscules = 1 << 6;    // only for words written in capitals
inline constexpr uint8_t Confirmation = 1 << 7;  // only when a noun around it confirms it
}  // namespace sens

// Kind of an entry.
namespace genre {
inline constexpr uint8_t NomCommun = 0;
inline constexpr uint8_t NomPropre = 1;
inline constexpr uint8_t Monnaie = 2;
}  // namespace genre

// One row of the entry table (8 bytes on disk).
struct EntreeSemantique {
  uint8_t genre = 0;
  uint8_t drapeaux = 0;   // the sub-kind byte: context level and flags
  uint16_t triplet = 0;   // class-triple number, 1..65535
  int32_t ligne = 0;      // number of the lemma in the noun dictionary, 0 when none
};

using TripletClasses = std::array<uint16_t, 3>;  // class of levels 1, 2, 3 (0: none)

// One sense of a form as the classification uses it.
struct SensSemantique {
  int32_t numeroEntree = 0;  // 1-based row of the entry table
  uint16_t numeroSens = 0;   // class-triple number
  TripletClasses classes{};
  int32_t ligne = 0;  // dictionary row
  uint8_t genre = 0;
  uint8_t niveauContexte = 0;
  uint8_t drapeaux = 0;  // bits 5, 6 and 7 of the flag byte
  bool marque = false;   // stored negative: first sense of a word with several senses
};

// The decoded 89-byte header.
struct EnteteSemantique {
  uint8_t version = VERSION_SEMANTIQUE;
  int32_t nombreCles = 0;
  int32_t nombreTriplets = 0;
  std::array<int32_t, 3> nombreNoms{};
  int32_t nombreEntrees = 0;
  int32_t nombreFormes = 0;
  int32_t nombreSubstantifs = 0;
  int32_t capaciteSubstantifs = 0;
  int32_t positionsSubstantifs = 0;
  int32_t clesSubstantifs = 0;
  int32_t magique = MAGIQUE_SEMANTIQUE;

  void lire(const uint8_t* p);
  void ecrire(uint8_t* p) const;
};

// Segment (1..60) of reading r (0..17) of a form, by the letter ranks of the form
// lexicon; 0 when r is beyond the deepest.
int segmentSemantique(std::string_view forme, int lecture, const TableCaracteres& rangs);

// Which reduction of the word gave its senses.
enum class FormeRetenue { Aucune, Ecrite, Soulignee, Monnaie, Singulier, Masculin };

// The noun dictionary: every noun lemma with its number (the dictionary row of the
// senses), its text and its count in the current analysis.
class DictionnaireSubstantifs {
 public:
  DictionnaireSubstantifs() = default;
  DictionnaireSubstantifs(const DictionnaireSubstantifs&) = delete;
  DictionnaireSubstantifs& operator=(const DictionnaireSubstantifs&) = delete;

  // An empty dictionary of `capacite` trie positions.
  void creer(int32_t capacite);
  bool estCree() const { return cree_; }
  // Back to no dictionary at all.
  void vider();

  int32_t numero(std::string_view lemme) const;  // 0 when absent
  // Lemma text of a number; empty for 0 or a number above the count.
  const std::string& texte(int32_t numero) const;
  int32_t nombre() const { return int32_t(textes_.size()) - 1; }
  int32_t capacite() const { return trie_.capacite(); }

  // Number of the lemma, added when absent; 0 when the trie is full or the lemma empty.
  int32_t ajouter(std::string_view lemme);

  // Per-analysis counts.
  void effacerComptes();
  void compter(int32_t numero);
  int32_t compte(int32_t numero) const;
  // Numbers whose count is positive, by decreasing count (equal counts by number).
  std::vector<int32_t> listeTriee() const;

  const TrieLiee32& trie() const { return trie_; }

 private:
  friend class DictionnaireSemantique;
  TrieLiee32 trie_;
  std::vector<std::string> textes_{std::string()};  // index 0 unused
  std::vector<int32_t> comptes_{0};
  bool cree_ = false;
};

// The semantic dictionary also tells the lexicon which forms it holds (read as unknown
// nouns when the lexicon lacks them) and gives the morphology the class of a form.
class DictionnaireSemantique : public IFormesConnues, public IClasseSemantique {
 public:
  DictionnaireSemantique();
  ~DictionnaireSemantique() override;
  DictionnaireSemantique(const DictionnaireSemantique&) = delete;
  DictionnaireSemantique& operator=(const DictionnaireSemantique&) = delete;

  // Reads the file in its section order with every check, and creates and fills the
  // noun dictionary from it. Throws ErreurDictionnaire: Lecture (cannot be opened,
  // read, or is truncated), Version, Magique (wrong magic number, or sections whose
  // indexes leave their tables), Incoherence (a re-read header that differs from the
  // first), Memoire. On failure both objects stay empty.
  void charger(const std::filesystem::path& chemin, DictionnaireSubstantifs& substantifs);
  bool estCharge() const { return charge_; }

  // The letter ranks of the form lexicon (segment choice); the built-in table until set.
  void setRangs(const TableCaracteres& rangs) { rangs_ = rangs; }
  const TableCaracteres& rangs() const { return rangs_; }
  // Where the too-deep question and the overflow message are shown; without one the
  // lookup goes on silently with the deepest segment.
  void setBoites(IBoitesMessages* boites) { boites_ = boites; }

  // Reading r (0..17) of exactly this form. Beyond 17 the user is asked whether to go
  // on: "Oui" reads the deepest segment from then on (the question is not asked
  // again), "Non" throws ArretProgramme with exit code 0.
  bool lire(std::string_view forme, int lecture, SensSemantique& sens);
  // Every sense of exactly this form, in reading order.
  std::vector<SensSemantique> sensExacts(std::string_view forme) const;
  // The senses of a word of the text: as written (lower-cased), then with "-" turned
  // into "_", then an amount as its currency sign alone, then its reduced forms when
  // it looks plural or feminine and is no noun lemma of its own (a reduced form that is
  // one is not reduced further). `retenue` (optional) tells which form gave them.
  // `reduire` false stops before the reduced forms.
  std::vector<SensSemantique> consulter(std::string_view mot, FormeRetenue* retenue = nullptr,
                                        std::string* formeTrouvee = nullptr, bool reduire = true) const;
  // True when the dictionary holds this exact form (the lexicon's fallback).
  bool contientForme(std::string_view forme) const override;
  // Level-1 class of the first sense of exactly this form, 0 when none (the lemma of a
  // compound noun keeps the part that has the class of the whole).
  uint32_t classe(std::string_view forme) const override;
  int32_t ligneCommune(std::string_view mot, uint8_t casse, bool reduire = true) const override;

  // Entries and classes.
  const EnteteSemantique& entete() const { return entete_; }
  int32_t nombreCles() const { return entete_.nombreCles; }
  int32_t nombreEntrees() const { return int32_t(entrees_.size()); }
  const EntreeSemantique& entree(int32_t numero) const { return entrees_[size_t(numero - 1)]; }
  TripletClasses triplet(uint16_t numero) const;
  SensSemantique sensDeLEntree(int32_t numeroEntree, bool marque = false) const;

  // Class names: levels 1..3, ids 1..nombreClasses(niveau).
  int32_t nombreClasses(int niveau) const;
  int32_t nombreClassesDuFichier(int niveau) const;
  const std::string& nomClasse(int niveau, uint32_t id) const;  // empty when unknown
  uint16_t classeParNom(int niveau, std::string_view nom) const;  // 0 when absent
  // A level-1 class added for a noun the dictionary does not know; 0 when 65535
  // classes exist or its name index is full (the overflow message is shown once per
  // index trie).
  uint16_t ajouterClasseNiveau1(std::string_view nom);
  // Drops the classes added since the dictionary was loaded (start of an analysis).
  void oublierClassesAjoutees();

 private:
  struct Interne;
  bool lireExact(std::string_view forme, int lecture, SensSemantique& sens) const;
  std::vector<SensSemantique> sensDe(std::string_view forme) const;
  void vider();

  std::unique_ptr<Interne> d_;
  EnteteSemantique entete_;
  std::vector<EntreeSemantique> entrees_;
  std::vector<TripletClasses> triplets_;
  std::array<std::vector<std::string>, 3> noms_;
  std::array<int32_t, 3> nomsDuFichier_{};
  TableCaracteres rangs_;
  IBoitesMessages* boites_ = nullptr;
  // The noun rows filled by the last load (every noun lemma of the dictionary): a word
  // that is one of them is not reduced to another. Owned by the caller of charger().
  const DictionnaireSubstantifs* substantifs_ = nullptr;
  bool charge_ = false;
  bool profondeurAcceptee_ = false;
};

// Builds a semantic dictionary file with the insertion rules of the linked tries:
// classes, triples, noun lemmas and the senses of each form in reading order.
class ConstructeurSemantique {
 public:
  ConstructeurSemantique();
  ~ConstructeurSemantique();

  // Class of a level (1..3) by name, created when new; 0 when the level is full or
  // the name cannot be stored.
  uint16_t classe(int niveau, std::string_view nom);
  // Number of the triple, created when new; 0 when the table is full.
  uint16_t triplet(const TripletClasses& t);
  // Number of a noun lemma, created when new.
  int32_t substantif(std::string_view lemme);

  struct Sens {
    uint8_t genre = genre::NomCommun;
    uint8_t drapeaux = 0;  // context level and flags
    TripletClasses classes{};
    int32_t ligne = 0;
  };
  // The senses of a form, in reading order (at most 18); the first is marked when
  // there are several. False (with a reason) when the form is empty, too long, given
  // twice or has too many senses.
  bool ajouterForme(std::string_view forme, const std::vector<Sens>& sens, std::string* erreur);

  void setRangs(const TableCaracteres& rangs) { rangs_ = rangs; }
  // Positions kept free in the noun trie for lemmas added at run time.
  void setReserveSubstantifs(int32_t positions) { reserveSubstantifs_ = positions; }

  // Writes the file (atomically); false with a reason on failure.
  bool ecrire(const std::filesystem::path& chemin, std::string* erreur) const;
  // The file's bytes.
  bool construire(std::string& octets, std::string* erreur) const;

  int32_t nombreFormes() const;
  int32_t nombreClasses(int niveau) const;
  int32_t nombreTriplets() const;

 private:
  struct Interne;
  std::unique_ptr<Interne> d_;
  TableCaracteres rangs_;
  int32_t reserveSubstantifs_ = 300000;
};

}  // namespace varlen
