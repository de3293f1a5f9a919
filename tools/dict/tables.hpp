// The project's own lexicon tables (data/lexique/*.txt): plain UTF-8 text, one entry
// per line, fields separated by tabs, "#" starts a comment. They fix the readings of
// the function words and locutions, the kinds of connectors, modalisers, verbs and
// adjectives, the noun marks, the basic vocabulary, and hold the trained weights,
// reading frequencies and norms.
//
// A reading is written "category[:argument...]":
//   verbe[:lemme]            the verb readings the open sources give (of that lemma)
//   nom[:invariable|abreviation|pluriel]
//   adj[:objectif|subjectif|numerique|autre]
//   pro:relatif|possessif|personnel|deixis|autre[:personne 1..7][:elide]
//   det[:elide]   prep[:gerondif][:elide]   outil[:elide]
//   con:condition|cause|but|addition|disjonction|opposition|comparaison|temps|lieu|maniere
//   mod:temps|lieu|maniere|affirmation|doute|negation|intensite
//   sansrole
// Every text handed out is Windows-1252.
#pragma once
#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "linguistic/mots.hpp"

namespace varlen::dict {

struct LectureTable {
  enum class Sorte { Verbe, Nom, Adj, Categorie } sorte = Sorte::Categorie;
  CategorieMot categorie;  // for Categorie (and Nom/Adj with an explicit kind)
  bool explicite = false;  // Nom/Adj: the kind or mark was given
  std::string lemme;       // Verbe: restricts to that lemma
};

// Parses one reading; nullopt with a message in `erreur` when it is not understood.
std::optional<LectureTable> lireLecture(const std::string& texte, std::string& erreur);

inline constexpr uint32_t SEUIL_FORME_FREQUENTE = 20;
inline constexpr uint32_t SEUIL_VERBE_ATTESTE = 5;

struct TablesLexique {
  // Forms whose readings are given in full, in order (function words, locutions,
  // elided forms, and the frequent homographs).
  std::map<std::string, std::vector<LectureTable>> lectures;
  // Kinds of the connector and modaliser readings of the open sources, by form.
  std::unordered_map<std::string, uint8_t> connecteurs;     // sous-code 1..10
  std::unordered_map<std::string, uint8_t> modalisations;   // sous-code 1..7
  // Verb kinds by infinitive: sous-code 2 statif, 3 déclaratif, 4 performatif, with the
  // second kind of a performative verb (its non-performative reading).
  std::unordered_map<std::string, std::pair<uint8_t, uint8_t>> verbes;
  // Adjective kinds by masculine singular lemma: 2 subjectif, 3 numérique, 4 autre.
  std::unordered_map<std::string, uint8_t> adjectifs;
  // Noun marks by form: 1 abbreviation, 2 plural only, 3 invariable, 0 no mark.
  std::unordered_map<std::string, uint8_t> noms;
  // Readings of the open sources to leave out: form -> category codes.
  std::unordered_map<std::string, std::set<uint8_t>> exclusions;
  // Basic vocabulary: lemmas (and function words) that carry the "Français fond." mark.
  std::unordered_set<std::string> fondamental;
  // Observed category counts of ambiguous forms (codes 1..9), from tagged text. A form
  // seen SEUIL_FORME_FREQUENTE times or more keeps only the categories it shows.
  std::unordered_map<std::string, std::array<uint32_t, 10>> frequences;
  // Observed categories by ambiguity class (bit k set for a reading of matrix index k):
  // the order of the readings of forms the tagged text does not show.
  std::unordered_map<uint16_t, std::array<uint32_t, 11>> classesAmbiguite;
  // Verb lemmas seen in reference texts, with their number of occurrences: a verb
  // reading of a noun or adjective form whose lemma shows there fewer than
  // SEUIL_VERBE_ATTESTE times is left out ("politique", "grecque", "titre", "points"
  // are not read as forms of rare verbs).
  std::unordered_map<std::string, uint32_t> verbesAttestes;
  bool verbesAttestesPresents = false;
  // Weights of the disambiguation matrices (flat index -> value) and the 77 norms.
  std::map<int, int32_t> poids;
  std::array<int8_t, 77> normes{};
  bool poidsPresents = false, normesPresentes = false;

  // Reads every table of the folder; false with a French message naming the file and
  // line of the first error.
  bool charger(const std::filesystem::path& dossier, std::string& erreur);
};

// Normalises a form of the open sources or the tables into a lexicon key: lower case,
// "œ" and "æ" spelled out, blanks and inner apostrophes as "_", a final apostrophe
// dropped (`elide` tells it was there). Empty when the form cannot be a word of the
// analysed text.
std::string cleLexique(std::string_view formeAnsi, bool* elide = nullptr);

// Sub-codes by their table names.
std::optional<uint8_t> sousCodeConnecteur(std::string_view nom);
std::optional<uint8_t> sousCodeModalisation(std::string_view nom);

}  // namespace varlen::dict
