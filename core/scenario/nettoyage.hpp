// Text rules of the Scenario tools: the cleaning of labels and typed words, the
// suffix that marks a class or lemma item (" (V)", " (*)", ...), accent folding.
// Every text is Windows-1252.
#pragma once
#include <string>
#include <string_view>

#include "linguistic/liste_delimiteurs.hpp"

namespace varlen {

// Item kinds as the tools pass them: '?' a word, 'V', 'A', 'S' a lemma.
inline constexpr char GenreMotSaisi = '?';

// Cleans a label. Item mode (new items): blanks become "_", the characters
// ! " ' ( ) * . : ; ? \ are dropped; group mode (edited labels) keeps them and keeps
// blanks. In both modes a blank or "_" never starts the text nor follows its own kind,
// other control characters are dropped, trailing blanks and "_" are cut and the result
// holds at most 79 characters. Returns true when every input character was copied.
bool NettoyerLibelle(std::string& texte, bool modeItem);

// NettoyerMot, the rewriting of a typed word into the stored form, is the Delimiters'
// (linguistic/liste_delimiteurs.hpp), shared by every tool.

// Suffix code of a classification level (1 "*", 2 "2", 3 "1") and back ("*" and "3"
// give 1, "2" gives 2, "1" gives 3; 0 for anything else).
char CodeDeNiveau(int niveau);
int NiveauDeCode(char code);

// The suffix " (c)" of a label: the code character, or 0 when the label has none
// (a suffix needs at least five characters ending in ")").
char CodeSuffixe(std::string_view libelle);
// The label without its suffix.
std::string SansSuffixe(std::string_view libelle);
// A label with the suffix of a code.
std::string AvecSuffixe(std::string_view texte, char code);

// The unaccented spelling (at most 78 characters); false when there was no accent.
bool SansAccents(std::string_view texte, std::string& sortie);

// First letter upper-cased (Windows-1252).
std::string PremiereMajuscule(std::string_view texte);

// Case-insensitive comparison of two Windows-1252 labels (<0, 0, >0).
int ComparerLibelles(std::string_view a, std::string_view b);

}  // namespace varlen
