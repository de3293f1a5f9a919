// Reading choice: leaves every word of a sentence with exactly one reading. Compound
// tenses (an auxiliary followed by a past participle within three words) are joined
// into the auxiliary's slot; ambiguous words get the reading with the best score from
// the category bigram and trigram tables of frglex.zv8, looking up to four words ahead
// inside their punctuation-delimited segment; performative verb readings are kept only
// in a sentence with a first-person deictic pronoun; verbs and adjectives get their
// lemma number.
#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "linguistic/mots.hpp"

namespace varlen {

class Lexique;
class IndexLemmes;

// The disambiguation matrices (17432 bytes, little-endian). Indexes are category codes
// with 0 read as 8 (1..10); the first index of the pronoun tables is the pronoun's
// sub-category.
struct MatricesDesambiguisation {
  static constexpr size_t TAILLE_FICHIER = 17432;
  static constexpr int N = 11;

  int32_t bonusConnecteur = 0;
  int32_t bigramme[N][N] = {};             // [previous][current]
  int32_t trigramme[N][N][N] = {};         // [first][second][third]
  int32_t bigrammePronom[N][N] = {};       // [pronoun sub-category][current]
  int32_t trigrammePronom[N][N][N] = {};   // [pronoun sub-category][second][third]

  // Every weight by one flat index: 0 the connector bonus, then the bigram, trigram,
  // pronoun bigram and pronoun trigram tables, each in row order.
  static constexpr int DEBUT_B = 1, DEBUT_T = DEBUT_B + N * N, DEBUT_PB = DEBUT_T + N * N * N,
                       DEBUT_PT = DEBUT_PB + N * N, NOMBRE_POIDS = DEBUT_PT + N * N * N;
  int32_t& poids(int i);
  int32_t poids(int i) const { return const_cast<MatricesDesambiguisation*>(this)->poids(i); }

  // Reads the file. Throws ErreurDictionnaire(Matrices) when it is missing, unreadable
  // or not 17432 bytes long.
  static std::unique_ptr<MatricesDesambiguisation> charger(const std::filesystem::path& chemin);
  static std::unique_ptr<MatricesDesambiguisation> depuisOctets(std::string_view octets);
  std::string serialiser() const;
};

// What the reading choice works with. The lemma indexes may be null (no lemma numbers
// are then given); they take the lemmas that morphology finds and they do not hold yet.
struct OutilsLectures {
  const MatricesDesambiguisation& matrices;
  const Lexique& lexique;
  IndexLemmes* verbes = nullptr;
  IndexLemmes* adjectifs = nullptr;
};

inline constexpr int MAX_MOTS_PHRASE = 128;

// Chooses one reading for every word of a sentence: `mots[0..nombre-1]` are the slots
// of the sentence, the last one being the closing "/"; `scoresCoupure[i] > 0` marks a
// possible proposition boundary in front of word i (the score of the last slot is set
// to 1). On return reading 0 of every word is the chosen one, `derniereLecture` is 0,
// compound tenses are joined into the auxiliary's slot (the participle's slot is left
// empty) and `valeur` holds the lemma number of verbs and adjectives.
void ChoisirLectures(MotProposition* mots, int16_t* scoresCoupure, int nombre, OutilsLectures& outils);

// Readings the words around rule out, dropped from every word that has a reading of
// another kind (verb readings, unless said otherwise):
// - a finite verb form ending in s, x or z ("places", "pensions", "sortes", "pus") is of
//   the first or second person; in a sentence without a pronoun of those persons its
//   finite verb readings go, so that "toutes sortes" or "des places" are not read as
//   verbs while "tu places" still is;
// - right after a determiner, a past participle ("un communiqué", "la crainte"); right
//   after a word that is only a determiner, a present participle too ("un
//   représentant"). A number directly followed by the word counts as a determiner
//   ("10 000 morts"), but not in "tous deux" or "à demi". Not after a word that can be
//   an adverb or a qualifying adjective, nor after "tout" ("toute trouvée");
// - right after a word that is only a verb, only a preposition or an adverb of
//   intensity ("très", "plus", "si": "plus sombre", "si complète"), with nothing but a
//   blank between, a finite or imperative reading: "a envie", "rend compte", "fit
//   signe", "est prête", "sans doute", "à cause" (an infinitive or a participle may
//   follow; "ne", "que" and the euphonic "t" are no prepositions here); so too after
//   a preposition, a form of "tout" or a word that is only a verb, and "le", "la",
//   "les" or "l'" ("dans la rue", "toute la nuit", "ouvrit la porte", but "pour la
//   voir"), and after "un" or "une" unless "l'" comes
//   before ("une porte", but "l'une porte");
// - a present participle with an adjective reading that ends the proposition or stands
//   before punctuation, unless a pronoun comes before it ("un élève brillant,", but
//   "s'inclinant,").
// - the adjective readings of a past participle followed by "par" (the passive with
//   its agent: "dépassée par").
// - the other readings of an infinitive after "pour", "sans", "à", or "de" following a
//   verb ("pour aller", "décide de placer", but "prise de pouvoir").
// - the other readings of a form of "tout" that has an adjective reading, right before
//   a determiner ("tous les jours", "toute la nuit").
// - after a form of "faire" that no determiner precedes, the verb readings other than
//   the infinitive of a word with a noun reading ("fait partie", "faisait semblant",
//   but "le fait montre", "fait partir").
// - the noun reading of "rien" and "personne" unless a determiner other than "de" or
//   an adjective comes right before ("sans rien dire", "Personne ne", but "un rien",
//   "une jeune personne"), or "en" before "personne".
// - right after "ne", the readings other than verbs of a word with a verb reading and
//   neither a pronoun nor an adverb reading ("n'étant", "ne fût", "tu n'as").
// - the verb reading of "puis" except after "je" or "ne" and before "-je".
// - the verb readings of an infinitive with a noun reading right after a determiner
//   other than "le", "la", "les", "l'", "leur", "de" and the forms of "tout" ("un
//   sourire", "son pouvoir", but "le voir", "de savoir").
// The choice runs it first; the trainer of the weights runs it on its examples.
void EcarterLecturesImpossibles(MotProposition* mots, int nombre);

// Lemma number of a verb or adjective word after the choice (0 for other words).
int32_t NumeroLemme(const MotProposition& mot, OutilsLectures& outils);

// The terms of the score of reading `lecture` of word `a` whose segment starts at
// `debut`: a constant part and up to eight weights (flat indexes). Used by the choice
// itself and by the trainer of the weights.
struct TermesScore {
  int constante = 10;
  int nombre = 0;
  int index[8];
};
TermesScore TermesDuScore(const MotProposition* mots, int nombre, int a, int debut, int lecture);

// Score of every reading of word `a` (16-bit sums); `scores` receives
// derniereLecture + 1 values.
void ScorerLectures(const MotProposition* mots, int nombre, int a, int debut,
                    const MatricesDesambiguisation& m, int16_t* scores);

}  // namespace varlen
