// French morphology by suffix rules. The lexicon does not hold every inflected form,
// and words are counted under their lemma: these rules rewrite a form into one to
// three candidate forms, and the lexicon or the lemma indexes decide which candidate
// exists. For verbs the ending also gives the tense and mode the form shows.
//
// Forms are lower-case Windows-1252 strings of at most 79 characters.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "linguistic/mots.hpp"

namespace varlen {

class Lexique;
class IndexLemmes;

// True for n >= 2, a character before the last that is not "_", and either a final "s"
// not preceded by "s", or (n > 3) a final "eux" or "aux".
bool ressemblePluriel(std::string_view forme);

// Singular candidates of a form that looks plural: "-s" dropped; "-aux" gives "-al"
// (primary) and "-au" (secondary) unless the form ends in "eaux" ("-eau" only);
// "-eux" gives "-eu". False when the form does not look plural, n <= 3, or the
// character before the last is "_". `secondaire` is empty when there is none.
bool reduireSingulier(std::string_view forme, std::string& primaire, std::string& secondaire);

// Plural of a singular form ("-al" and "-au" give "-aux", anything else takes "s").
// False for an empty form, n <= 1, n > 77, a "_" before the last character, or a form
// ending in "_" or "s".
bool pluraliser(std::string_view forme, std::string& pluriel);

// Masculine candidates of a feminine adjective ending in "e" or "ë". False when the
// form does not end so or n <= 1; a form of two characters is returned unchanged.
bool femininVersMasculin(std::string_view forme, std::string& primaire, std::string& secondaire);

// Tense and mode values shown by a verb ending (CategorieMot::attribut2 / attribut3).
namespace temps_verbe {
inline constexpr uint8_t Present = 1, Passe = 2, Futur = 3, Autre = 4;
}
namespace mode_verbe {
inline constexpr uint8_t Indicatif = 1, Conditionnel = 2, Subjonctif = 3, Participe = 4,
                         Infinitif = 5, Autre = 6;
}

// Result of the ending analysis of a verb form: up to three infinitive candidates
// (primary s, then d, then d2; empty when absent) and the tense and mode (0: not set).
struct AnalyseVerbe {
  std::string s, d, d2;
  uint8_t temps = 0;
  uint8_t mode = 0;
  bool succes = false;
};

// Ending analysis of a verb form of more than 3 characters, post-fixes included.
AnalyseVerbe analyserTerminaisonVerbe(std::string_view forme);

// Extra infinitive candidates tried when the ending analysis gave nothing usable:
// "-iss.." cut after the "i" plus "r", the last two characters replaced by "re", then
// by "oir".
std::vector<std::string> candidatsInfinitifSupplementaires(std::string_view forme);

// Copy of the form (at most 78 characters) with the accented lower-case letters
// folded (à..å a, ç c, è..ë e, ì..ï i, ñ n, ò..ö o, ù..ü u, ý ÿ y, ß ss). Returns true
// when something was replaced.
bool replierAccents(std::string_view forme, std::string& sortie);

// Lemma of an auxiliary verb reading: "avoir" for a form starting with "a", or with
// "e" followed by "u" or "û"; otherwise "être" (Windows-1252).
std::string_view lemmeAuxiliaire(std::string_view forme);

// Sets the tense and mode bits of a 16-bit lexicon verb code (0 leaves the field).
uint16_t coderTempsMode(uint16_t codeVerbe, uint8_t temps, uint8_t mode);

// The semantic class of a form, through whatever dictionary holds the classes. Any
// number that identifies a class serves; 0 means the form has no class.
class IClasseSemantique {
 public:
  virtual ~IClasseSemantique() = default;
  virtual uint32_t classe(std::string_view forme) const = 0;
  // The noun dictionary row under which a word of the text written with `casse` (0
  // lower case, 1 initial capital, 2 capitals) is counted whatever sense it takes: for a
  // capitalised word, its proper name or sense kept for capitals first; 0 when the word
  // is unknown or its senses sit on different rows. `reduire` as for
  // DictionnaireSemantique::consulter.
  virtual int32_t ligneCommune(std::string_view /*mot*/, uint8_t /*casse*/, bool /*reduire*/ = true) const {
    return 0;
  }
};

// Whether a word of the text may be looked up under its reduced forms (singular,
// masculine): not a capitalised word the lexicon does not know, which is a name
// ("Pierrotte" is not "pierrot", "Roberte" not "robert").
inline bool formesReduitesPermises(const CategorieMot& c, uint8_t casse) {
  return !(c.code == code::Inconnu && casse != 0);
}

// Lemma of a verb form read with `lecture` (a verb reading): the verb lemma index,
// for a compound the part after its last "_", an infinitive reading, an auxiliary
// reading, then the infinitive candidates of the ending analysis and the extra
// candidates that the lexicon reads as infinitives. Empty when none is found.
// `verbes` may be null (no index loaded).
std::string lemmeVerbe(std::string_view forme, const CategorieMot& lecture, const Lexique& lexique,
                       const IndexLemmes* verbes);

// Lemma of an adjective: its singular when it looks plural and the lexicon knows it,
// then the masculine candidate that the lexicon reads as an adjective.
std::string lemmeAdjectif(std::string_view forme, const Lexique& lexique);

// Lemma of a noun read with `lecture`: unchanged when the noun marks forbid the
// reduction or n <= 3 (a three-letter plural whose singular has its class is reduced);
// a compound has its parts tried against the class of the whole word, then its plural
// parts singularised and rejoined (a part the lexicon reads first as
// neither noun nor adjective, "sous", "après", or as a noun without number, "pays",
// "poids", is left as it is); a plural form gives
// its singular (the secondary one when only that one has the word's class or is a noun
// of the lexicon). `classes` and `lexique` may be null.
std::string lemmeNom(std::string_view forme, const CategorieMot& lecture,
                     const IClasseSemantique* classes, const Lexique* lexique = nullptr);

}  // namespace varlen
