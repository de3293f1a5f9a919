// Measured quality of the tokenizer on treebank sentences: each raw sentence text goes
// through the real tokenizer (scanner, sentence and proposition buffers, reading
// choice), and the words it stores are aligned with the gold tokens.
//
// Alignment works on the letters and digits of both sides, lower-cased, accents folded
// and "œ"/"æ" spelled out, so that the scanner's own spellings ("aujourd_hui", "l" for
// "l'", "à" for a sentence-initial "A") compare with the text. A gold token (a surface
// token that is not punctuation; a contraction such as "du" is one token) is
//  - matched when one of our words covers exactly its characters;
//  - joined when one of our words covers exactly a run of whole gold tokens, of which
//    it is one (a locution, a compound or a number the lexicon joins);
//  - misaligned otherwise (a boundary of ours falls inside it, or one of our words
//    straddles its edge).
// A compound tense ("a mangé", also "a bien mangé", "a été mangé") is stored as one
// word in the auxiliary's place; it is aligned as the auxiliary and the parts after
// it, each searched among the next four gold tokens.
// The tokenisation agreement counts matched and joined tokens; the gold words of a
// misaligned token count as wrong in the category and lemma figures.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "linguistic/decoupage.hpp"
#include "linguistic/evaluation.hpp"
#include "linguistic/pile_mots.hpp"

namespace varlen {

class IClasseSemantique;
class DictionnaireSubstantifs;

// Lemma of a function word: its form, but a determiner or a pronoun that is also an
// adjective takes the adjective's lemma ("toutes": "tout"). `adjectifs` may be null.
std::string lemmeMotOutil(std::string_view mot, const CategorieMot& c, const Lexique& lexique,
                          const IndexLemmes* adjectifs);

// Lemma of a word of the text store read with category `c`: the lemma index entry of
// verbs and adjectives when the word has a lemma number, the noun dictionary's row of a
// noun (what the noun list counts: "Dr." is "docteur"), else the morphology's lemma.
// `casse` is the word's case (AttributsMot::casse), which rules some senses out.
// `verbes`, `adjectifs`, `classes` and `substantifs` may be null.
std::string LemmeMotStocke(std::string_view mot, const CategorieMot& c, int32_t valeur, const Lexique& lexique,
                           const IndexLemmes* verbes, const IndexLemmes* adjectifs,
                           const IClasseSemantique* classes,
                           const DictionnaireSubstantifs* substantifs = nullptr, uint8_t casse = 0);

// A word as the tokenizer stored it.
struct MotDecoupe {
  std::string texte;      // the stored text (Windows-1252)
  std::string affichage;  // as displayed ("pomme de terre", "aujourd'hui")
  uint8_t code = 8;   // 1..9
  std::string lemme;
  // A compound tense: the length of its first auxiliary at the start of `texte` (0:
  // none).
  uint8_t auxiliaire = 0;
};

// Runs the tokenizer on one text at a time, on a text store of its own.
class DecoupageTexte {
 public:
  DecoupageTexte(Lexique& lexique, const MatricesDesambiguisation* matrices, IndexLemmes* verbes,
                 IndexLemmes* adjectifs, const IClasseSemantique* classes = nullptr,
                 const DictionnaireSubstantifs* substantifs = nullptr);
  ~DecoupageTexte();
  // The words stored for `texte` (Windows-1252), in order.
  std::vector<MotDecoupe> decouper(std::string_view texte);

 private:
  Lexique& lexique_;
  IndexLemmes* verbes_;
  IndexLemmes* adjectifs_;
  const IClasseSemantique* classes_;
  const DictionnaireSubstantifs* substantifs_;
  PileMots pile_;
  std::unique_ptr<Decoupeur> decoupeur_;
};

// Running totals of the tokenisation.
struct MesuresDecoupage {
  long tokens = 0;     // gold tokens that are not punctuation
  long exacts = 0;     // matched one to one
  long joints = 0;     // inside one of our words made of whole gold tokens
  long motsNotres = 0; // our words (compound tenses count as two)
  double accord() const { return tokens ? 100.0 * double(exacts + joints) / double(tokens) : 0; }
  double accordExact() const { return tokens ? 100.0 * double(exacts) / double(tokens) : 0; }
};

// Aligns our words with the gold tokens of `phrase`: one prediction per gold word (the
// format of the gold-token analysis, so that MesuresEvaluation judges both alike),
// totals added to `mesures`. The indexes of misaligned gold tokens are appended to
// `malAlignes` when given.
std::vector<PredictionJeton> AlignerDecoupage(const PhraseOr& phrase, const std::vector<MotDecoupe>& mots,
                                              MesuresDecoupage& mesures,
                                              std::vector<size_t>* malAlignes = nullptr);

}  // namespace varlen
