// The tokenizer: turns the characters of a document into words, sentences and
// propositions, and appends every word to the text store.
//
// Three stages run one after the other, each feeding the next word by word:
//  1. the scanner cuts characters into words and the punctuation in front of each;
//  2. the sentence buffer collects the words of a sentence, looks them up, applies the
//     fixed-word rules and joins compound words;
//  3. the proposition buffer chooses one reading per word, cuts the sentence into
//     propositions and writes them to the text store with a "/" after each, through the
//     Delimiters filter and the statistics hook.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "intake/chargeur.hpp"
#include "linguistic/delimiteurs.hpp"
#include "linguistic/lexique.hpp"
#include "linguistic/mots.hpp"

namespace varlen {

class Catalogue;
class Contexte;
class IBoitesMessages;
class IndexLemmes;
class PileMots;
struct MatricesDesambiguisation;
struct StatistiquesCategories;

// What the tokenizer works with. The lexicon is required; the lemma indexes, the
// Delimiters and the statistics may be absent.
struct OutilsDecoupage {
  Lexique* lexique = nullptr;
  const MatricesDesambiguisation* matrices = nullptr;  // null: all weights zero
  IndexLemmes* verbes = nullptr;
  IndexLemmes* adjectifs = nullptr;
  PileMots* pile = nullptr;
  StatistiquesCategories* statistiques = nullptr;
  const Delimiteurs* delimiteurs = nullptr;
  bool* demandeArret = nullptr;  // set when the text store cannot take a word
  Catalogue* catalogue = nullptr;  // for the message shown when memory runs out
  IBoitesMessages* boites = nullptr;
  int codeLangue = 1;

  // The tools of the context (its lexicon must be loaded).
  static OutilsDecoupage depuis(Contexte& ctx);
};

inline constexpr int TAILLE_TAMPON = 128;   // slots of each buffer
inline constexpr int MOTS_PAR_PHRASE = 125;  // a sentence is flushed at 125 slots
inline constexpr int LONGUEUR_MOT_MAX = 78;  // the scanner emits at most 78 characters

class TamponPropositions;

// Open-addressing table from short texts (at most 80 bytes) to values, filled during a
// run and never emptied; it stops growing at `capacite` entries. Entries are addressed
// by index, which stays valid.
template <typename Valeur>
class MemoireTextes {
 public:
  static constexpr size_t TAILLE_CLE = 88;  // a word and a few bytes of context
  explicit MemoireTextes(size_t capacite) : capacite_(capacite) {}
  static uint64_t hacher(std::string_view s) {
    uint64_t h = 1469598103934665603ull;  // FNV-1a
    for (char c : s) h = (h ^ uint8_t(c)) * 1099511628211ull;
    return h;
  }
  // Index of the entry of `cle`, -1 when absent.
  int32_t chercher(std::string_view cle, uint64_t h) const;
  // Adds `cle` (absent); its index, or -1 when the table is full.
  int32_t ajouter(std::string_view cle, uint64_t h, const Valeur& v);
  Valeur& valeur(int32_t i) { return entrees_[size_t(i)].valeur; }

 private:
  struct Entree {
    char cle[TAILLE_CLE];
    uint8_t longueur;
    Valeur valeur;
  };
  size_t capacite_;
  std::vector<Entree> entrees_;
  std::vector<uint32_t> table_;  // index + 1 into entrees_, 0 when free; a power of two
};

// Sentence buffer: collects the words of one sentence, then looks them up, applies the
// fixed-word rules, joins compounds, marks gerunds and hands the sentence to the
// proposition buffer.
class TamponPhrase {
 public:
  TamponPhrase(OutilsDecoupage& outils, TamponPropositions& suivant);
  void Reinitialiser();
  // Appends one word with the punctuation that preceded it ("/" ends the sentence).
  // `espace`: a blank (or another separator) stood between that punctuation and the word.
  void Ajouter(std::string_view mot, std::string_view ponctuation, bool espace = false);
  // End of the document: closes the pending sentence.
  void Terminer(std::string_view ponctuation);

 private:
  bool finDePhrase(int a);
  bool adresse(int k) const;
  bool dansNombre(int a);
  bool adjectifNumeriqueChiffre(int k);
  void lire(int k);
  void vider();
  void reglesMotsFixes(int i);
  void motsComposes(int i);
  bool joindreNombres(int i);
  void remplacerParCompose(int i, int dernier, std::string_view forme, uint8_t apostrophe,
                           bool numerique);
  void gerondifs();
  int motSuivant(int i) const;  // next slot after i that carries a word, or -1
  // Whether the lexicon holds entries that begin with the word of slot i and the joint
  // ("_" or "-"): when none does, no compound can start with it.
  bool composesPossibles(int i, char joint);
  // Whether the lexicon holds entries that begin with the unknown word of slot i and
  // the joint to the next word.
  bool debutDeLocution(int i);

  // The lookup of a word depends only on the word as written (and, for a one-letter
  // word, on the apostrophe after it): running text repeats its words, so each distinct
  // word is looked up once per run. The same goes for the pairs of words tried as the
  // start of a compound.
  struct Lecture {
    char texte[TAILLE_MOT];
    uint8_t longueur;  // of texte
    CategorieMot lectures[MAX_LECTURES];
    int16_t derniereLecture;
    uint8_t casse, trouve;
    int8_t composes[2];  // entries begin with the form and "_" / "-"; -1: not known yet
  };
  static constexpr size_t TAILLE_MAX_MEMOIRE = 200000;  // distinct texts remembered
  MemoireTextes<Lecture> lectures_{TAILLE_MAX_MEMOIRE};
  // Direct lookup of two words joined (the first step of a compound), by the entries
  // of the two words in lectures_ and the joint.
  uint16_t chercherPaire(int i, int j, std::string_view forme, bool* prefixe);
  // Direct lookup of the longer joined forms (three words and more), remembered by
  // their text: code, and bit 16 for "longer entries begin so".
  uint16_t chercherProlongement(std::string_view forme, bool* prefixe);
  MemoireTextes<uint32_t> prolongements_{TAILLE_MAX_MEMOIRE};
  std::vector<uint64_t> clesPaires_;     // 0 when free
  std::vector<uint32_t> valeursPaires_;  // code, and bit 16 for "longer entries begin so"
  size_t nombrePaires_ = 0;
  // Per slot: its entry in lectures_, -1 when none or when a rule changed the word.
  int32_t entree_[TAILLE_TAMPON] = {};

  OutilsDecoupage& outils_;
  TamponPropositions& suivant_;
  std::unique_ptr<MotProposition[]> mots_;
  bool lu_[TAILLE_TAMPON] = {};
  bool espace_[TAILLE_TAMPON] = {};  // a separator between the punctuation and the word
  bool espaceTenu_ = false;
  int nombre_ = 0;
  std::unique_ptr<MotProposition> tenu_;
  bool aTenu_ = false;
};

// Proposition buffer: receives a sentence slot by slot, chooses the readings, cuts the
// propositions and writes them to the text store.
class TamponPropositions {
 public:
  explicit TamponPropositions(OutilsDecoupage& outils);
  // Start of a document: the running word number continues from the text store's
  // highest position; the Delimiters mode starts as included.
  void Reinitialiser(uint16_t indexFichier);
  // Appends one slot. Returns true when the slot ended the sentence in front of it and
  // must be handed over again as the first word of the next one.
  bool Ajouter(const MotProposition& mot);
  // End of the document: processes what is pending.
  void Terminer();

  int32_t NumeroMot() const { return numero_; }
  const FiltreDelimiteurs& Filtre() const { return filtre_; }

 private:
  bool finDePhrase(int n) const;
  bool adresse(int k) const;
  bool dansNombre(int a) const;
  void traiter();
  void couper();
  void ecrire();
  // The lemma number of a verb or adjective slot (the reading choice's own rule); the
  // number depends only on the form and its reading, so each pair is looked up once.
  int32_t numeroLemme(const MotProposition& m);
  bool ecrireMot(const MotProposition& m);
  bool ecrireFin(const MotProposition* m);
  bool stocker(std::string_view texte, std::string_view ponctuation, const AttributsMot& a,
               int32_t valeur);

  OutilsDecoupage& outils_;
  std::unique_ptr<MotProposition[]> mots_;
  int16_t scores_[TAILLE_TAMPON] = {};
  uint8_t coupures_[TAILLE_TAMPON] = {};
  int16_t verbes_[TAILLE_TAMPON] = {};
  int nombre_ = 0;
  int32_t numero_ = 0;
  uint16_t fichier_ = 1;
  bool motsDepuisFin_ = false;  // words stored since the last "/"
  FiltreDelimiteurs filtre_;
  MemoireTextes<int32_t> lemmes_{200000};
};

// The whole tokenizer, fed by the document loader.
class Decoupeur final : public IRecepteurTexte {
 public:
  explicit Decoupeur(const OutilsDecoupage& outils);
  ~Decoupeur() override;

  void DebutDocument(uint16_t indexFichier, ISuiviMots* suivi) override;
  size_t Lire(const char* texte, size_t n, bool modeParagraphe) override;
  void FinDocument() override;
  int64_t MotsComptes() const override { return motsEmis_; }

  // Convenience for tests and tools: one document from a string.
  void LireTexte(std::string_view texte, uint16_t indexFichier = 1, bool modeParagraphe = false);

  int32_t PropositionsExclues() const { return propositions_.Filtre().PropositionsExclues(); }

 private:
  bool emettre(size_t position);
  void ajouterPonctuation(char c);

  OutilsDecoupage outils_;
  const uint8_t* classes_;
  TamponPropositions propositions_;
  TamponPhrase phrase_;
  ISuiviMots* suivi_ = nullptr;
  char mot_[LONGUEUR_MOT_MAX + 2] = {};
  int longueurMot_ = 0;
  char ponctuation_[8] = {};
  int longueurPonctuation_ = 0;
  bool espace_ = false;  // a separator followed the pending punctuation
  int64_t motsEmis_ = 0;       // over the run
  int64_t motsDocument_ = 0;   // in the current document
  bool arret_ = false;
};

}  // namespace varlen
