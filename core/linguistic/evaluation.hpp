// Measured quality of the lexicon, morphology and reading choice against treebanks in
// CoNLL-U: reading the gold sentences, mapping their universal categories to our ten
// codes, analysing the gold tokens of each sentence (lookup, locution joining, reading
// choice, lemmas) and counting category accuracy, lemma accuracy and unknown words.
// The trainer of the disambiguation weights works on the same analysed sentences.
//
// Category mapping (gold universal category -> codes accepted; code 0 counts as 8):
//   NOUN, PROPN -> 8         VERB, AUX -> 1        ADJ, NUM -> 4
//   ADV -> 3 or 2 (adverbs of logical relation are connectors here), "ne" also 6
//   ADP -> 6, "comme" also 2 (a comparison connector here)
//   DET -> 7                 PRON -> 5
//   CCONJ -> 2               SCONJ -> 2 or 6       INTJ -> 9 or 3
//   SYM, X -> 8 or 9         PART -> 3 or 6
//   PUNCT, and symbols the scanner reads as punctuation ("%", "°"): not words
// A word of the text that stands for several gold words (a contraction such as "du",
// "au", "des", or a locution the lexicon joins such as "parce_que") is right when its
// code is accepted for any of them, or for the category the treebank gives the whole
// expression ("ExtPos" of "en effet", "parce que").
//
// Lemmas are compared in lower case, "œ" and "æ" spelled out as the scanner does, a
// final abbreviation dot left out. A locution the lexicon joins ("en_effet",
// "à_partir_de", "premier_ministre") is one word with one lemma: for each gold noun,
// verb or adjective inside it, that lemma is right when it equals the gold word's own
// lemma or the unit's gold lemma, that is the lemmas of its nouns, verbs and
// adjectives and the forms of its other words (contractions as written), joined by
// "_" ("au cours de" -> "au_cours_de", "premiers ministres" -> "premier_ministre"), a
// last elided word without its apostrophe ("au cours d'" -> "au_cours_d").
#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "linguistic/desambiguisation.hpp"
#include "linguistic/mots.hpp"

namespace varlen {

class Lexique;
class IndexLemmes;
class IClasseSemantique;
class DictionnaireSubstantifs;

// A syntactic word of a treebank sentence (texts in Windows-1252).
struct JetonOr {
  std::string forme, lemme, upos;
  std::string extpos;  // category of the fixed expression it starts ("ExtPos="), if any
};

// A token as the text shows it: a contraction ("du") or a single word.
struct TokenOr {
  std::string forme;
  int premier = 0, dernier = 0;  // syntactic words covered
};

struct PhraseOr {
  std::string id;
  std::string texte;  // the raw sentence ("# text = "), Windows-1252
  std::vector<JetonOr> jetons;
  std::vector<TokenOr> tokens;
};

// Reads a CoNLL-U file (UTF-8). False with a French message on failure.
bool lireConllu(const std::filesystem::path& chemin, std::vector<PhraseOr>& phrases, std::string& erreur);

// Codes accepted for a gold word (bit k for code k; code 0 is tested as 8). 0 for
// punctuation, which is not a word.
uint16_t codesAcceptes(std::string_view upos, std::string_view formeAnsi);

// Our analysis of a sentence in pieces of at most 125 words, each closed by "/".
struct TrancheAnalysee {
  std::vector<MotProposition> mots;
  std::vector<int16_t> coupures;
  std::vector<int> premier, dernier;  // gold words covered by each slot (-1: none)
  std::vector<uint8_t> inconnu;       // the lexicon did not know the word
};

// What the analysis says of one gold word.
struct PredictionJeton {
  uint8_t code = 0;  // 1..9 (0 read as 8)
  std::string lemme;
  bool inconnu = false;
  bool analyse = false;  // false for punctuation
  int groupe = -1;       // first gold word of the word of the text it belongs to
  int finGroupe = -1;    // last gold word of it
};

// A lemma as the comparison sees it (see the top of this file).
std::string lemmeCompare(std::string_view ansi);

class AnalyseJetons {
 public:
  // `classes` and `substantifs` (the semantic dictionary and its noun rows) give nouns
  // the lemma the noun list counts; either may be null.
  AnalyseJetons(Lexique& lexique, OutilsLectures& outils, const IClasseSemantique* classes = nullptr,
                const DictionnaireSubstantifs* substantifs = nullptr)
      : lexique_(lexique), outils_(outils), classes_(classes), substantifs_(substantifs) {}

  // Looks the tokens up, joins the locutions and sets the break scores; the reading
  // choice is not run yet.
  std::vector<TrancheAnalysee> preparer(const PhraseOr& phrase) const;
  // Runs the reading choice on a piece and gives each gold word its prediction.
  void choisir(TrancheAnalysee& t, const PhraseOr& phrase, std::vector<PredictionJeton>& predictions) const;
  // Both, for a whole sentence.
  std::vector<PredictionJeton> analyser(const PhraseOr& phrase) const;

  // Lemma of the word in a slot after the reading choice.
  std::string lemmeDe(const MotProposition& mot) const;

 private:
  Lexique& lexique_;
  OutilsLectures& outils_;
  const IClasseSemantique* classes_;
  const DictionnaireSubstantifs* substantifs_;
};

// Running totals of an evaluation.
struct MesuresEvaluation {
  long mots = 0, categoriesJustes = 0;
  long lemmesCompares = 0, lemmesJustes = 0;
  long motsNonPropres = 0, inconnus = 0;
  // The same counts over the gold words a word of ours covers (in raw-text evaluation,
  // the words the tokenizer cut differently are left out of these).
  long motsAlignes = 0, categoriesJustesAlignes = 0;
  long lemmesComparesAlignes = 0, lemmesJustesAlignes = 0;

  // Adds a sentence; the gold words judged wrong are appended to `fautes` when given
  // (index of the word in the sentence).
  void ajouter(const PhraseOr& phrase, const std::vector<PredictionJeton>& predictions,
               std::vector<size_t>* fautesCategorie = nullptr, std::vector<size_t>* fautesLemme = nullptr);
  double precisionCategories() const { return mots ? 100.0 * double(categoriesJustes) / double(mots) : 0; }
  double precisionLemmes() const { return lemmesCompares ? 100.0 * double(lemmesJustes) / double(lemmesCompares) : 0; }
  double precisionCategoriesAlignes() const {
    return motsAlignes ? 100.0 * double(categoriesJustesAlignes) / double(motsAlignes) : 0;
  }
  double precisionLemmesAlignes() const {
    return lemmesComparesAlignes ? 100.0 * double(lemmesJustesAlignes) / double(lemmesComparesAlignes) : 0;
  }
  double tauxInconnus() const { return motsNonPropres ? 100.0 * double(inconnus) / double(motsNonPropres) : 0; }
};

}  // namespace varlen
