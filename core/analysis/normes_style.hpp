// Norms of the category statistics, derived from a reference of texts labelled by
// style.
//
// The 77 norms of the lexicon header are the thresholds the style diagnosis compares a
// text's percentages with. They are derived from the calibration half of a labelled
// reference (data/style/reference.tsv) and checked on its other half:
//
// 1. Every reference text goes through the whole analysis chain, which gives its
//    percentages.
// 2. Each category a style test counts gets, as a starting point, the whole-number
//    threshold t (1 to 100) that best separates the texts of the styles whose test
//    counts it from the others: the one with the highest share of the former above t
//    minus the share of the latter above t, the middle one of a run of equal bests; a
//    category that separates nothing starts from its median (step 4).
// 3. Then, category after category in index order, each of those thresholds takes the
//    value that makes the diagnosis agree best with the labels of the calibration half:
//    first the mean of the four styles' shares of texts diagnosed right, then the
//    number of texts diagnosed right; on equal scores the value stays where it is, else
//    the closest one wins. Rounds repeat until one changes nothing. This is done on 25
//    resamples of the calibration half (each style's texts drawn with replacement by a
//    generator with a fixed seed), and each threshold is the median of its 25 values:
//    one text more or less then moves the thresholds little. Every threshold of
//    steps 2 and 3 stays within the bulk of the category's percentages in the
//    calibration half (from the 10th to the 90th percentile, whole numbers, at least 1
//    when the category occurs): a threshold beyond them would make the category count
//    for almost every text or for almost none, which fits the calibration texts but
//    not texts to come.
// 4. Every other category gets the median of its percentages in the calibration half
//    (index 49: propositions per 100 words), rounded; 1 rather than 0 when the
//    category occurs anywhere in the reference, so that one occurrence is never "above
//    the norm".
//
// The same inputs always give the same norms.
#pragma once
#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/statistiques.hpp"

namespace varlen {

class Contexte;

enum class Style : uint8_t { Aucun = 0, Argumentatif, Narratif, Enonciatif, Descriptif };
inline constexpr int NOMBRE_STYLES = 4;

// "argumentatif", "narratif", "enonciatif", "descriptif" ("aucun" for Aucun).
std::string_view nomStyle(Style s);
std::optional<Style> styleDeNom(std::string_view nom);
// The style of a diagnosis line (338 to 341), Aucun for any other line.
Style styleDuMessage(int16_t message);

// The style the diagnosis gives to statistics `s` with their own norms.
Style StyleDiagnostique(const StatistiquesCategories& s);

using Normes = std::array<int8_t, NOMBRE_STATISTIQUES + 1>;  // index 1..77

// One text of the reference, as the manifest lists it.
enum class Moitie : uint8_t { Calibration, Controle };
struct EntreeReference {
  // A path relative to the manifest's folder, or a treebank passage
  // "ud:FOLDER#FIRST..LAST": the sentences of the CoNLL-U files of FOLDER whose
  // identifiers share FIRST's document prefix and whose numbers lie between FIRST's and
  // LAST's, in number order.
  std::string texte;
  Style style = Style::Aucun;
  Moitie moitie = Moitie::Calibration;
  std::string source;
  int ligne = 0;
};

// Reads the manifest: tab-separated lines "text, style, half (calibration|controle),
// source"; "#" starts a comment. False with a French message naming the line on the
// first bad line. Paths must stay inside the manifest's folder.
bool LireReference(const std::filesystem::path& manifeste, std::vector<EntreeReference>& entrees,
                   std::string& erreur);

// Reads the texts of a reference: files under `dossierReference`, treebank passages
// from `dossierTreebanks`, each treebank folder read once.
class LecteurReference {
 public:
  LecteurReference(std::filesystem::path dossierReference, std::filesystem::path dossierTreebanks)
      : reference_(std::move(dossierReference)), treebanks_(std::move(dossierTreebanks)) {}
  // The UTF-8 text of an entry; nullopt with a French message on failure.
  std::optional<std::string> texte(const EntreeReference& e, std::string& erreur);

 private:
  // The sentences of a treebank folder: document prefix -> sentence number -> text.
  using Phrases = std::map<std::string, std::map<long, std::string>>;
  const Phrases* phrasesDuDossier(const std::string& dossier, std::string& erreur);

  std::filesystem::path reference_, treebanks_;
  std::map<std::string, Phrases> lus_;
};

// The statistics of a text through the whole analysis chain (the context's dictionaries
// must be loaded). The text is written to `fichierTravail` and analysed there. False
// when the analysis gives no word.
bool StatistiquesDuTexte(Contexte& ctx, std::string_view texteUtf8,
                         const std::filesystem::path& fichierTravail, StatistiquesCategories& s);

// A text's statistics with its expected style.
struct EchantillonStyle {
  std::string nom;
  Style attendu = Style::Aucun;
  StatistiquesCategories stats;
};

// How the diagnosis agrees with the labels.
struct Accord {
  int textes = 0;
  int justes = 0;
  // confusion[expected][obtained], indexed by Style.
  std::array<std::array<int, NOMBRE_STYLES + 1>, NOMBRE_STYLES + 1> confusion{};
  double part() const { return textes ? double(justes) / textes : 0.0; }
  // Share of the texts of style `s` diagnosed `s` (0 without any).
  double rappel(Style s) const;
  // Mean of the shares of the styles present.
  double moyenneRappels() const;
};

// Diagnoses every sample with `normes` and counts the agreements.
Accord MesurerAccord(const std::vector<EchantillonStyle>& echantillons, const Normes& normes);

struct NormesDerivees {
  Normes normes{};
  Normes depart{};  // the separating thresholds of step 2 (0 where not computed)
  Accord calibration;
  int tours = 0;    // rounds of step 3, over all the resamples
};

// Derives the norms from the calibration samples (see the top of this file). The other
// samples of the reference, when given, only tell which categories occur in it.
NormesDerivees DeriverNormes(const std::vector<EchantillonStyle>& calibration,
                             const std::vector<EchantillonStyle>& autres = {});

// Cuts a text into stretches of `mots` words (runs of non-blank characters), each
// keeping its own spacing; the words after the last full stretch are left out.
std::vector<std::string> TranchesDeMots(std::string_view texte, size_t mots);

// The indices some style test counts, in index order.
std::vector<int> IndicesDesTestsDeStyle();

}  // namespace varlen
