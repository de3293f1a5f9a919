// The spreadsheet report: the Scenario results of the last run as statistics tables,
// one table per level of the Scenario tree, each optionally charted, written as an
// .xlsx workbook ("Statistiques" sheet, one chart sheet per chart).
//
// The layout of the tables (which classes go into which table, on which rows, which
// tables get a chart) is computed first without any file (`ConstruireRapportTableur`),
// then written (`EcrireClasseurRapport`), so that the tests read the numbers back.
#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace varlen {

class Catalogue;
class Scenario;
struct ContexteAnalyse;
struct OptionsUtilisateur;

// What the tables cover ("Statistiques sur ").
enum class NatureTables : int { Selection = 0, Branche = 1, Scenario = 2 };

// Chart types of the "Type" box: 0 "Par défaut" .. 5 "Radar".
enum class TypeGraphique : int { ParDefaut = 0, Barres, Histogramme, Secteurs, Aires, Radar };

struct ParametresRapport {
  NatureTables nature = NatureTables::Scenario;
  TypeGraphique type = TypeGraphique::ParDefaut;
  int maxGraphiques = 8;     // 1..255
  bool graphiques = true;    // "Afficher le graphe"
  uint32_t selection = 0;    // selected Scenario class (1..N), 0 for none
};

// The settings as the options record keeps them (a chart type outside 0..5 reads as 0,
// a maximum of 0 or less as 8), and back.
ParametresRapport parametresRapport(const OptionsUtilisateur& options);
void enregistrerParametresRapport(OptionsUtilisateur& options, const ParametresRapport& p);

// One Scenario class as the report sees it, in tree order (class 1 first).
struct ClasseRapport {
  std::string nom;  // Windows-1252, capital first letter
  int profondeur = 0;
  bool visible = true;
  int32_t frequence = 0;  // level-4 frequency after the roll-up
};
std::vector<ClasseRapport> ClassesDuRapport(const Scenario& scenario, const ContexteAnalyse& analyse);

struct LigneRapport {
  std::string nom;
  int32_t frequence = 0;
};

// One table; rows are 1-based sheet rows. The header row is `premiereLigne`, the data
// rows follow it. A table that received no row has no header and no rows.
struct TableauRapport {
  int premiereLigne = 0;
  int niveau = 0;
  std::string entete;  // empty when the table has no row
  std::vector<LigneRapport> lignes;
  int graphique = 0;   // chart number (1 for the first chart), 0 for none
};

struct RapportTableur {
  std::vector<TableauRapport> tableaux;
  int lignesUtilisees = 0;   // the last row written by a table
  bool ajusterColonnes = false;
  int ligneCloture = 0;      // the closing line's row
  std::string cloture;       // "Statistiques sur une liste de mots (occurrences)"
  int nombreGraphiques = 0;
  // The tables that received rows.
  int nombreTableauxRemplis() const;
};

// The tables of the report, in the order they are written. `parametres.selection`
// is ignored for the whole Scenario.
RapportTableur ConstruireRapportTableur(const std::vector<ClasseRapport>& classes,
                                        const ParametresRapport& parametres, Catalogue& catalogue);

// Why a report cannot be made, 0 when it can: 455 no Scenario class, 1035 no class
// with a positive frequency.
int RefusRapportTableur(const std::vector<ClasseRapport>& classes);

// Writes the workbook at `chemin` (through a temporary file beside it, so that no
// partial workbook is ever left). False with `erreur` (UTF-8) on failure.
bool EcrireClasseurRapport(const std::filesystem::path& chemin, const RapportTableur& rapport,
                           const ParametresRapport& parametres, Catalogue& catalogue,
                           std::string& erreur);

}  // namespace varlen
