// Category statistics of the current text and the style diagnosis drawn from them.
//
// Every counted quantity has a statistics index 1..77 (its label is catalogue
// message index + 89). The proposition buffer calls CompterMot for every token it
// appends to the text store; CalculerTaux turns the counts into percentages once
// the text is cut; the diagnosis and the category list compare the percentages
// with the 77 norms shipped in the lexicon header.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "analysis/criteres.hpp"
#include "linguistic/mots.hpp"

namespace varlen {

class Catalogue;
class IVueResultats;

inline constexpr int NOMBRE_STATISTIQUES = 77;

// Statistics indices named by the code.
namespace stat {
inline constexpr int Auxiliaire = 3;
inline constexpr int Factif = 4;
inline constexpr int Statif = 5;
inline constexpr int Declaratif = 6;
inline constexpr int Performatif = 7;
inline constexpr int PremierMode = 10;
inline constexpr int PremierTemps = 16;
inline constexpr int Connecteur = 20;
inline constexpr int PremierConnecteur = 21;
inline constexpr int Modalisation = 32;
inline constexpr int PremiereModalisation = 33;
inline constexpr int Doute = 37;
inline constexpr int FrancaisFondamental = 40;
inline constexpr int Verbe = 43;
inline constexpr int Referent = 44;
inline constexpr int CopieConnecteur = 45;
inline constexpr int CopieModalisation = 46;
inline constexpr int Mot = 48;
inline constexpr int Proposition = 49;
inline constexpr int Adjectif = 51;
inline constexpr int Pronom = 52;
inline constexpr int Preposition = 53;
inline constexpr int Substantif = 54;
inline constexpr int PremierPronom = 56;
inline constexpr int PronomPersonnel = 58;
inline constexpr int Deixis = 59;
inline constexpr int Determinant = 61;
inline constexpr int PremierAdjectif = 62;
inline constexpr int ReferentNoyau = 67;
inline constexpr int ReferentPrincipal = 68;
inline constexpr int ReferentSecondaire = 69;
inline constexpr int PremierePersonne = 70;
}  // namespace stat

// Catalogue message of the label of statistics index i.
inline int messageLibelleStatistique(int i) { return i + 89; }

struct StatistiquesCategories {
  std::array<int32_t, NOMBRE_STATISTIQUES + 1> compte{};  // CompteCategorie, 1..77
  std::array<double, NOMBRE_STATISTIQUES + 1> taux{};     // TauxCategorie, percentages
  std::array<int8_t, NOMBRE_STATISTIQUES + 1> norme{};    // NormeCategorie, percent
  int32_t propositions = 0;
  int32_t mots = 0;
  int32_t motsBase = 0;   // base of the percentages, always equal to `mots`
  int32_t soulignes = 0;  // underscores inside words (kept, read nowhere)

  // Delimiters of the current text, written by the proposition buffer: whether
  // filtering was active while the text was cut, and how many propositions it left
  // out. Both are cleared by RazStatistiques.
  bool delimiteursActifs = false;
  int32_t propositionsExclues = 0;

  // Clears the counts, the percentages, the four counters and the delimiter figures
  // (the norms stay).
  void RazStatistiques();
  // Counts one token appended to the text store ("/" ends a proposition).
  void CompterMot(std::string_view texte, const AttributsMot& attributs);
  // Sums and percentages; false when no word was counted.
  bool CalculerTaux();

  // Takes the 77 norm bytes of the lexicon header (index 1 first).
  void fixerNormes(const int8_t* normes77);
  // The category's percentage is strictly above its norm.
  bool auDessusNorme(int i) const { return taux[size_t(i)] > double(norme[size_t(i)]); }
};

// The record behind the style and category views of the main window.
struct ListeDiagnostic {
  static constexpr int MAX_LIGNES = 79;
  static constexpr int MAX_STYLE = 20;
  int16_t nombre = 0;
  // Per row: highlight kind, highlight value, explanation message. The style view
  // keeps the message id of each diagnosis line in `type`.
  std::array<int16_t, MAX_LIGNES> type{};
  std::array<int16_t, MAX_LIGNES> valeur{};
  std::array<int16_t, MAX_LIGNES> explication{};
  std::string ligne;  // text of the row being added
  int16_t selection = -1;
  bool valide = false;

  void vider() { *this = ListeDiagnostic{}; }
};

// The categories each style test of the diagnosis counts above their norms, and how
// many of them the test needs. The narrative test also takes one off when the
// connectors (index 20) are above their norm. The tests run in this order; the first
// that passes gives the style.
namespace testStyle {
inline constexpr int Argumentatif[] = {20, 22, 23, 26, 25, 38, 39, 36, 6};
inline constexpr int Narratif[] = {24, 33, 34, 4, 63};
inline constexpr int Enonciatif[] = {59, 6, 32, 7};
inline constexpr int Descriptif[] = {34, 29, 28, 33, 5, 62};
inline constexpr int SeuilArgumentatif = 4;
inline constexpr int SeuilNarratif = 3;
inline constexpr int SeuilEnonciatif = 2;
inline constexpr int SeuilDescriptif = 2;
}  // namespace testStyle

// What the style diagnosis needs beyond the statistics.
struct EtatTexte {
  int64_t jetons = 0;              // tokens held by the text store
  bool resultatsAffiches = true;   // results are being shown (window or command line)
};

// Diagnosis message numbers.
namespace diag {
inline constexpr int16_t Illisible = 8;
inline constexpr int16_t IllisibleAncien = 18;
inline constexpr int16_t Doute = 310;
inline constexpr int16_t Argumentatif = 338;
inline constexpr int16_t Narratif = 339;
inline constexpr int16_t Enonciatif = 340;
inline constexpr int16_t Descriptif = 341;
inline constexpr int16_t NonIdentifie = 342;
inline constexpr int16_t Dynamique = 345;
inline constexpr int16_t DansLeReel = 346;
inline constexpr int16_t PriseEnCharge = 347;
inline constexpr int16_t PriseEnChargeJe = 348;
inline constexpr int16_t PeuSignificatif = 350;
inline constexpr int16_t SyntaxeIrreguliere = 351;
inline constexpr int16_t DelimiteursUtilises = 352;
inline constexpr int16_t DelimiteursSansEffet = 353;
inline constexpr int16_t ToutFiltre = 555;
inline constexpr int16_t Episodes = 563;
inline constexpr int16_t PropositionsRemarquables = 566;
inline constexpr int16_t Documents = 717;
}  // namespace diag

// Fills `liste` with the diagnosis. With `afficher` and a view, each line's text is
// also appended to the view's list; a refusal there ends the diagnosis.
void DiagnostiquerStyle(ListeDiagnostic& liste, bool afficher, const StatistiquesCategories& s,
                        const EtatTexte& texte, Catalogue& cat, IVueResultats* vue);

// Fills `liste` (and the view's list, when given) with the category lines.
void ListerCategories(ListeDiagnostic& liste, bool seulementSignificatives,
                      const StatistiquesCategories& s, Catalogue& cat, IVueResultats* vue);

// Figures that the explanation of the lines added by the main window itself needs.
struct InfosExplication {
  int32_t propositionsRetenues = 0;
  int32_t documents = 0;
};

// The category of a line of the style view (its message id in `type`): the highlight
// kind of the first category its explanation shows (2 verbs .. 6 pronouns), 0 for a
// line that highlights none.
int16_t TypeDeLigneStyle(int16_t entree);

// Reaction to a click on line `ligne` of the style view: explanation and highlight.
void ExpliquerDiagnostic(ListeDiagnostic& liste, int16_t ligne, const StatistiquesCategories& s,
                         const InfosExplication& infos, CriteresSurlignage& criteres,
                         Catalogue& cat, IVueResultats* vue);

// Reaction to a click on line `ligne` of the category view.
void SelectionnerCategorie(ListeDiagnostic& liste, int16_t ligne, CriteresSurlignage& criteres,
                           Catalogue& cat, IVueResultats* vue);

// A member row of the category view: label, tab, percentage (width 5, 1 decimal),
// "%", tab, "(", tab, count, tab, ")".
std::string ligneCategorie(std::string_view libelle, double pourcentage, int32_t compte);

}  // namespace varlen
