// The settings of the option dialogs as tables: for each control, the option it sets,
// how the option is stored and the values it accepts. The dialogs read and write the
// options record through these tables; the rules for values typed in a field or found
// out of range in the record live here too, so that they are tested without a window.
#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string_view>

#include "frame/options.hpp"

namespace varlen {

enum class Stockage : uint8_t {
  Commutateur,         // one byte, 0 or 1: the control shows the byte
  CommutateurInverse,  // one byte, 0 or 1: the control shows the opposite
  Entier16,            // 16-bit signed integer
};

struct Reglage {
  const char* nom;  // the option's name
  size_t offset;
  Stockage stockage;
  int min;  // values the control accepts (0..1 for a switch)
  int max;
};

// The value a control shows / the value written for a control.
int valeurReglage(const OptionsUtilisateur& o, const Reglage& r);
void ecrireReglage(OptionsUtilisateur& o, const Reglage& r, int valeur);

namespace reglage {
// Analysis options.
inline constexpr Reglage OptionSeuilFreq{"OptionSeuilFreq", opt::SeuilParNombreDeMots, Stockage::Commutateur, 0, 1};
inline constexpr Reglage SeuilFreq{"SeuilFreq", opt::SeuilMinimumMots, Stockage::Entier16, 1, 999};
inline constexpr Reglage SeuilPert{"SeuilPert", opt::FacteurPertinence, Stockage::Entier16, 1, 999};
inline constexpr Reglage ConstRel{"ConstRel", opt::BaseRelations, Stockage::Entier16, 1, 4};
inline constexpr Reglage PropRemarquables{"PropRemarquables", opt::QuantitePropositions, Stockage::Entier16, 1, 100};
inline constexpr Reglage ScenSurTtesCateg{"ScenSurTtesCateg", opt::ScenarioToutesCategories, Stockage::Commutateur, 0, 1};
inline constexpr Reglage ConvMsWordNatif{"ConvMsWordNatif", opt::ConversionWordNative, Stockage::Commutateur, 0, 1};
inline constexpr Reglage ConversionPDF{"ConversionPDF", opt::ConversionPdf, Stockage::Commutateur, 0, 1};
// General options.
inline constexpr Reglage AffichePanelInfo{"AffichePanelInfo", opt::PanneauInformation, Stockage::Commutateur, 0, 1};
inline constexpr Reglage ConserverHistoFichiers{"ConserverHistoFichiers", opt::GarderHistorique, Stockage::Commutateur, 0, 1};
inline constexpr Reglage GrandesPolices{"GrandesPolices", opt::GrandesPolices, Stockage::Commutateur, 0, 1};
inline constexpr Reglage UnderscoreSurMotsComposes{"UnderscoreSurMotsComposes", opt::UnderscoreSurMotsComposes,
                                                   Stockage::Commutateur, 0, 1};
inline constexpr Reglage AfficherLesNomsDesFichiers{"AfficherLesNomsDesFichiers", opt::MasquerNomsFichiers,
                                                    Stockage::CommutateurInverse, 0, 1};
inline constexpr Reglage ParProposition{"ParProposition", opt::VueParProposition, Stockage::Commutateur, 0, 1};
inline constexpr Reglage SeuilMemoire{"SeuilMemoire", opt::LimiteTaille, Stockage::Entier16, 1, 50};
inline constexpr Reglage AssistantScen{"AssistantScen", opt::AssistantScenarioActif, Stockage::Commutateur, 0, 1};
inline constexpr Reglage ConfirmerSuppression{"ConfirmerSuppression", opt::ConfirmerSuppressions, Stockage::Commutateur, 0, 1};
inline constexpr Reglage OuvrirScenDem{"OuvrirScenDem", opt::OuvrirEditeurAuDemarrage, Stockage::Commutateur, 0, 1};
inline constexpr Reglage AjoutScenMajusc{"AjoutScenMajusc", opt::AjoutAvecMajuscule, Stockage::Commutateur, 0, 1};
inline constexpr Reglage FormesNonAccentueesDsScenario{"FormesNonAccentueesDsScenario", opt::FormesSansAccents,
                                                       Stockage::Commutateur, 0, 1};
inline constexpr Reglage TriScenarioAlpha{"TriScenarioAlpha", opt::TriAlphabetique, Stockage::Commutateur, 0, 1};
// Graph options and colouring mode.
inline constexpr Reglage TypeGraphe{"TypeGraphe", opt::TypeGraphe, Stockage::Entier16, 1, 5};
inline constexpr Reglage MaxObjetsGraphe{"MaxObjetsGraphe", opt::MaxObjetsGraphe, Stockage::Entier16, 4, 100};
inline constexpr Reglage RafalesToutesCategories{"RafalesToutesCategories", opt::RafalesReferencesSeules,
                                                 Stockage::CommutateurInverse, 0, 1};
inline constexpr Reglage Texture3D{"Texture3D", opt::TextureGraphe3D, Stockage::Commutateur, 0, 1};
inline constexpr Reglage ColorationSelective{"ColorationSelective", opt::ColorationSelective, Stockage::Commutateur, 0, 1};
}  // namespace reglage

// Every control of the analysis options, general options and graph options dialogs.
std::span<const Reglage> reglagesOptionsAnalyse();
std::span<const Reglage> reglagesOptionsGenerales();
std::span<const Reglage> reglagesOptionsGraphes();

// A whole number typed in a field: blanks around it allowed, nothing else; nullopt when
// the text is not a number or lies outside min..max.
std::optional<int> lireEntierBorne(std::string_view texte, int min, int max);

// What the dialogs show for a value found out of range in the record.
int baseRelationsAffichee(const OptionsUtilisateur& o);  // 1..4, else 1
int typeGrapheAffiche(const OptionsUtilisateur& o);      // 1..5, else 2 (star)
int seuilMemoireAffiche(const OptionsUtilisateur& o);    // 0 or less shows 10
// The memory threshold typed in the general options: 1..50, anything else gives 8.
int seuilMemoireSaisi(std::string_view texte);
// The maximum number of graph objects: a stored value outside 4..100 is set to 8.
int corrigerMaxObjetsGraphe(OptionsUtilisateur& o);

// The colours dialog: its lines in order, with their caption message and colour entry.
struct LigneCouleur {
  int message;
  int entree;
};
std::span<const LigneCouleur> lignesCouleurs();
inline constexpr int COULEUR_FOND = 15;

// The default colour table (17 colours) and second colour table ("Rétablir").
void reinitialiserCouleurs(OptionsUtilisateur& o);

// True when the file is an options file of a later version than this program's (its
// magic number in place, a higher version): its settings are not understood here, and
// it must not be overwritten.
bool fichierOptionsPlusRecent(const std::filesystem::path& chemin);

// Contrast ratio of two colours (red in the low byte) as WCAG 2 defines it: 1 to 21.
double contrasteCouleurs(uint32_t a, uint32_t b);

}  // namespace varlen
