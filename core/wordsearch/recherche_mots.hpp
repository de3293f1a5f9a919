// Finding words in the analysed text: the words a sense of the criteria parser stands
// for (all forms of a lemma, the words of a class or of a Scenario group), a typed word
// searched as a whole word or as a prefix, the word cleaning of typed words, and the
// keyword-in-context lines of the occurrences.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/selection.hpp"

namespace varlen {

class Contexte;
class PileMots;
struct NoeudMot;
struct SensMot;

// Rewrites a typed word into the form in which words are stored: lower case, letters
// and digits kept, every run of other characters one joint ("-" for a hyphen, "_"
// otherwise), nothing at the start but a hyphen, at most 80 characters, no trailing
// "_". Windows-1252.
std::string NettoyerMot(std::string_view texte);

// What the text is searched for to show a sense: a result selection (lemma, class,
// Scenario group), or a stored form when the sense is the word itself.
struct CibleRecherche {
  bool valide = false;
  bool parForme = false;
  Selection selection;
  std::string forme;  // stored form (lower case), when parForme
};
CibleRecherche CibleDuSens(const SensMot& s, const Contexte& ctx);

// Whether a stored word is one the target stands for.
bool MotDeLaCible(const NoeudMot& mot, const CibleRecherche& cible, const Contexte& ctx);

struct Occurrence {
  const NoeudMot* mot = nullptr;
  int32_t proposition = 0;  // n-th proposition of the text, from 1
};

// Every word of the text store that one of the targets stands for, in text order
// (each word once), with the number of its proposition.
std::vector<Occurrence> ChercherOccurrences(const PileMots& pile, const std::vector<CibleRecherche>& cibles,
                                            const Contexte& ctx);

// The next word after `apres` (null: from the start) whose stored form equals `mot`
// (whole word) or begins with it; null when there is none.
const NoeudMot* ChercherMotDansTexte(const PileMots& pile, std::string_view mot, bool motEntier,
                                     const NoeudMot* apres);

// Punctuation kept before a word, spaced for display: closing marks stick to the word
// before, French high marks take a blank before; `colle` tells that it joins the
// previous token without a blank (Windows-1252).
std::string PonctuationAffichee(std::string_view ponctuation, bool& colle);

// The token of a stored word as the text shows it: the punctuation kept before it,
// spaced, then its display form (Windows-1252). `premier` drops the blank before it.
std::string JetonAffiche(const NoeudMot& mot, bool garderUnderscore, bool premier = false);

// One keyword-in-context line (UTF-8): the document of the word, its position and
// proposition, the contexts on both sides within the same document, cut to `largeur`
// characters.
struct LigneConcordance {
  uint16_t fichier = 0;
  int32_t position = 0;
  int32_t proposition = 0;
  std::string forme;
  std::string lemme;
  std::string gauche;
  std::string droite;
};
LigneConcordance LigneDeConcordance(const Occurrence& o, const Contexte& ctx, int largeur);

// Number of characters of a UTF-8 text.
size_t longueurUtf8(std::string_view s);

}  // namespace varlen
