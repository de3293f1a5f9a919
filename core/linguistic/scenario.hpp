// The Scenario: the user's own classification, a tree of groups each holding words,
// lemmas and classes of the semantic dictionary. It lives in a ".scn" text file (one
// entry per line: 4 flag characters, TAB, text, TAB, label; Windows-1252, CR LF).
//
// The entry list is what the file holds and what the editor changes; the index is
// built from it: the Scenario classes (one per group, numbered 1, 2, ... in tree
// order, with depth, parent and visibility), the word index, a name index of the
// classes, and four maps from dictionary objects (classes of levels 1..3, verb and
// adjective lemmas, nouns) to Scenario classes. The build checks every item against
// the dictionaries, through IReferentielScenario, and lists the anomalies.
#pragma once
#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "linguistic/lexique.hpp"
#include "linguistic/trie.hpp"

namespace varlen {

class Contexte;

// Flag characters of an entry.
namespace scn {
inline constexpr char Groupe = 'G';
inline constexpr char Mot = '0';
inline constexpr char Adjectif = 'A';
inline constexpr char Substantif = 'S';
inline constexpr char Verbe = 'V';
inline constexpr char Cache = 'H';
inline constexpr char Visible = 'V';
inline constexpr char Anomalie = '?';
inline constexpr char Neutre = '#';
}  // namespace scn

struct EntreeScenario {
  std::string texte;    // group: its number in decimal; item: word, lemma or class name
  std::string libelle;  // group: its label; item: the label of its group (empty: none)
  std::array<char, 4> drapeaux{scn::Mot, '#', '0', '#'};  // kind, reserved, depth, mark
  uint8_t niveau = 0;   // 1..3 for the kinds "1", "2", "3"; 0 otherwise

  char genre() const { return drapeaux[0]; }
  bool estGroupe() const { return drapeaux[0] == scn::Groupe; }
  // The depth digit; a non-digit counts as 0.
  int profondeur() const {
    char c = drapeaux[2];
    return c >= '0' && c <= '9' ? c - '0' : 0;
  }
  static EntreeScenario groupe(int numero, std::string_view libelle, int profondeur,
                               bool cache = false);
  static EntreeScenario item(char genre, std::string_view texte, std::string_view libelleGroupe,
                             int profondeur);
};

struct ClasseScenario {
  std::string libelle;
  int32_t groupe = 0;      // group number
  uint8_t profondeur = 0;  // 0 for a top group
  uint32_t parent = 0;     // class number of the parent, 0 for none
  bool visible = true;
  uint32_t entree = 0;     // index of the group's entry in the list
};

struct AnomalieScenario {
  std::string texte;    // the entry's text ("!" for the renumbering notice)
  int message = 0;      // catalogue message
  size_t entree = SIZE_MAX;  // index of the entry concerned, SIZE_MAX for none
};

// The dictionary lookups the index build checks the items against. Every lookup
// answers 0 when the dictionary does not hold the text. By default the Scenario uses
// the dictionaries of its context.
class IReferentielScenario {
 public:
  virtual ~IReferentielScenario() = default;
  virtual int32_t lemmeAdjectif(std::string_view lemme) const = 0;
  virtual int32_t lemmeVerbe(std::string_view lemme) const = 0;
  virtual int32_t substantif(std::string_view lemme) const = 0;
  // Class number of a class name at level 1..3 of the semantic dictionary.
  virtual uint32_t classeDictionnaire(int niveau, std::string_view nom) const = 0;
};

class Scenario final : public IFormesConnues {
 public:
  static constexpr uint32_t MAX_CLASSES = 65536;
  static constexpr int LONGUEUR_LIGNE_MAX = 511;
  static constexpr size_t LONGUEUR_PIECE_MAX = 79;
  static constexpr int NOMBRE_TRIES_NOMS = 15;

  explicit Scenario(Contexte& ctx);
  ~Scenario() override;
  Scenario(const Scenario&) = delete;
  Scenario& operator=(const Scenario&) = delete;

  // ---- Entry list
  void ViderListe();
  // Empties the list to refill it with groups that keep their numbers (the running
  // counter stays, renumbering and merged-files mode end).
  void NouvelleListe() {
    ViderListe();
    renumerotation_ = false;
    fusion_ = false;
  }
  // Appends a copy; a group gets its number (see numeroterGroupe). False when the group
  // counter reached the largest integer (the message is shown).
  bool AjouterEntree(const EntreeScenario& e);
  void RembobinerListe() { curseur_ = 0; }
  const EntreeScenario* EntreeSuivante() {
    return curseur_ < entrees_.size() ? &entrees_[curseur_++] : nullptr;
  }
  const std::vector<EntreeScenario>& entrees() const { return entrees_; }
  size_t nombreEntrees() const { return entrees_.size(); }
  // Characters of all item texts, each counted with its end mark.
  int64_t totalCaracteres() const { return totalCaracteres_; }
  // The list is being built from several merged files: every group is renumbered.
  void setFusion(bool fusion) { fusion_ = fusion; }
  bool renumerotee() const { return renumerotation_; }
  // The last file read had damaged lines (skipped or cut).
  bool endommage() const { return endommage_; }

  // Reads a ".scn" file into the list (emptied first). False only when the file
  // cannot be read. A damaged line is skipped or cut and reported once at the end.
  bool LireFichier(const std::filesystem::path& chemin);
  // Writes the list; the previous file stays untouched when anything fails.
  bool EcrireFichier(const std::filesystem::path& chemin);
  // The file's bytes as EcrireFichier writes them.
  std::string texteFichier() const;

  // ---- Index
  // The dictionaries to check the items against (null: those of the context).
  void setReferentiel(const IReferentielScenario* r) { referentiel_ = r; }
  // Rebuilds the index from the list; false when a limit stopped the build.
  bool ReconstruireIndex(bool renumeroter);
  void ViderIndex();
  // Reads a file and builds its index (renumbering when the reading did).
  bool Charger(const std::filesystem::path& chemin);

  // Scenario class of a word of the text (lower case), 0 when none: as written with
  // "-" replaced by "_", then its singular candidates when it looks plural.
  uint32_t ClasseDuMot(std::string_view mot) const;
  // The word index holds the form as written (after the "-" to "_" rewriting).
  bool ContientMot(std::string_view mot) const;
  // The list holds at least one entry.
  bool AIndex() const { return !entrees_.empty(); }
  // The lexicon's fallback: the Scenario's word index holds the form or its singular.
  bool contientForme(std::string_view forme) const override { return ClasseDuMot(forme) != 0; }

  uint32_t nombreClasses() const { return uint32_t(classes_.size()); }
  // Class 1..nombreClasses().
  const ClasseScenario& classe(uint32_t id) const { return classes_[id - 1]; }
  bool estVisible(uint32_t id) const { return id >= 1 && id <= classes_.size() && classes_[id - 1].visible; }
  // Class of a lower-case label, 0 when none.
  uint32_t classeParNom(std::string_view libelle) const;
  uint32_t classeDeClasseDictionnaire(int niveau, uint32_t id) const;
  uint32_t classeDuLemmeVerbe(int32_t lemme) const;
  uint32_t classeDuLemmeAdjectif(int32_t lemme) const;
  uint32_t classeDuSubstantif(int32_t numero) const;
  // X lies under A: X or one of its ancestors is A, every class met on the way up
  // (X included) being visible.
  bool estSous(uint32_t x, uint32_t a) const;
  // X is A or a descendant of A (visibility not considered).
  bool estDescendantOuEgal(uint32_t x, uint32_t a) const;
  int32_t compteurGroupes() const { return compteurGroupes_; }

  const std::vector<AnomalieScenario>& anomalies() const { return anomalies_; }
  // One line of the anomalies window: the text in double quotes, a blank, the message.
  std::string ligneAnomalie(const AnomalieScenario& a) const;

 private:
  bool numeroterGroupe(EntreeScenario& e, int32_t& compteur, bool& renumerotation,
                       int32_t& numero);
  uint32_t creerClasse(std::string_view libelle, int profondeur, uint32_t parent, bool visible,
                       uint32_t entree, bool& arret);
  void anomalie(size_t entree, int message);
  void afficher(int message, std::string_view suite = {});

  Contexte& ctx_;
  const IReferentielScenario* referentiel_ = nullptr;
  std::unique_ptr<IReferentielScenario> referentielContexte_;

  std::vector<EntreeScenario> entrees_;
  size_t curseur_ = 0;
  int64_t totalCaracteres_ = 0;
  int32_t compteurGroupes_ = 0;
  bool renumerotation_ = false;
  bool fusion_ = false;
  bool endommage_ = false;

  std::vector<ClasseScenario> classes_;
  std::unique_ptr<TrieLiee32> mots_;
  std::array<TrieLiee16, NOMBRE_TRIES_NOMS> noms_;
  std::array<std::vector<uint32_t>, 3> parClasse_;  // dictionary class id -> Scenario class
  std::vector<uint32_t> parVerbe_, parAdjectif_;
  std::unordered_map<int32_t, uint32_t> parSubstantif_;
  std::vector<AnomalieScenario> anomalies_;
};

}  // namespace varlen
