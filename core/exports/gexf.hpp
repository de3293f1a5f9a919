// GEXF export: the results of the last run seen through the Scenario (level 4), as
// graph-exchange files for graph tools: the ontology with its documents
// ("VarlenOntology.gexf"), the relations between Scenario groups
// ("VarlenRelations.gexf"), optionally a Documents x Concepts co-occurrence matrix
// ("VarlenMatrix.gexf"), and the list of the documents ("Documents-list.xml").
//
// Every file is built in memory and then written atomically; when an export fails or
// is stopped, none of the four files is left in the folder as if it were complete.
#pragma once
#include <cstdint>
#include <filesystem>
#include <random>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace varlen {

class Scenario;
class PileMots;
class Catalogue;
class IJauge;
struct OptionsUtilisateur;
struct ContexteAnalyse;

struct OptionsGexf {
  std::filesystem::path dossier;  // folder/subfolder where the files go
  bool reduction = true;          // "Réduction automatique des données"
  bool sansNoeudsIsoles = true;   // "Supprimer les noeuds sans liens"
  bool sansRacines = false;       // "Supprimer les sommets de l'ontologie"
  bool niveau = false;            // "Ajouter le niveau de hiérarchie dans les résultats"
  bool diacritiques = false;      // "Encoder les diacritiques en entités HTML"
  bool matrice = false;           // "Matrice croisée Documents x Concepts" (several documents)
  bool ouvrirDossier = true;      // open the folder when done
  bool afficherResultat = false;  // open the relations file when done
};

// The export settings of the options record (folder and subfolder included).
OptionsGexf optionsGexf(const OptionsUtilisateur& options);
// Stores the dialog's settings: the folder and the subfolder apart, the switches
// (the "show the result" box kept inverted; saving also clears byte 623).
void enregistrerOptionsGexf(OptionsUtilisateur& options, std::string_view dossier, std::string_view sousDossier,
                            const OptionsGexf& gexf);

struct StatsGexf {
  int documents = 0;
  int noeudsOntologie = 0;
  int noeudsRelations = 0, liensRelations = 0;
  int noeudsMatrice = 0, liensMatrice = 0;
};

namespace fichier_gexf {
inline constexpr const char* Documents = "Documents-list.xml";
inline constexpr const char* Ontologie = "VarlenOntology.gexf";
inline constexpr const char* Relations = "VarlenRelations.gexf";
inline constexpr const char* Matrice = "VarlenMatrix.gexf";
}  // namespace fichier_gexf

// The writer (TExportGephiGEXF): created for one export and dropped at its end. Each
// Ecrire* operation builds its file's text; false when the user stopped the export.
class ExportGexf {
 public:
  ExportGexf(const Scenario& scenario, const ContexteAnalyse& ctx, PileMots& pile,
             const std::vector<std::filesystem::path>& documents, const OptionsGexf& options,
             IJauge* jauge = nullptr);

  bool EcrireListeDocuments();
  bool EcrireOntologie();
  bool EcrireRelations();
  bool EcrireMatrice();

  // The text of each file built so far, by file name.
  const std::vector<std::pair<std::string, std::string>>& fichiers() const { return fichiers_; }
  const StatsGexf& stats() const { return stats_; }
  // Fixes the colour draws (tests).
  void setGraine(uint32_t graine) { hasard_.seed(graine); }

 private:
  struct Arete {
    uint32_t source, cible;
    int32_t poids;
  };
  void valeursDesNoeuds();
  void entete(std::string& s, bool oriente) const;
  int ecrireNoeuds(std::string& s, const std::vector<int32_t>& valeurs, bool exigerLien);
  void ecrireAretes(std::string& s, const std::vector<Arete>& aretes, int tabsBloc, bool documents);
  // Per document, the count of each written group present in it (a group with a
  // present descendant counts 1); calls `parDocument` at each change of document.
  template <typename F>
  bool parcourirDocuments(const std::vector<int32_t>& valeurs, F parDocument);
  bool continuer(int64_t& compteur, int64_t pas);

  const Scenario& scenario_;
  const ContexteAnalyse& ctx_;
  PileMots& pile_;
  const std::vector<std::filesystem::path>& documents_;
  OptionsGexf options_;
  IJauge* jauge_;
  uint32_t nombreGroupes_ = 0;
  int32_t seuilNoeuds_ = 0;
  std::vector<int32_t> valeurs_;  // node value per group (index 1..nombreGroupes_)
  std::vector<uint8_t> entrant_, sortant_;
  std::vector<std::pair<std::string, std::string>> fichiers_;
  StatsGexf stats_;
  std::mt19937 hasard_;
};

// Escapes a UTF-8 text for an XML attribute; with `entites`, every character above
// 127 is written as "&#" + its code point + ";".
std::string echapperXml(std::string_view utf8, bool entites);

// The whole export (the "Exporter" button): checks the folder and the Scenario, runs
// the steps, writes the files. On failure `message` holds the text to show (Windows-1252).
struct ResultatGexf {
  bool ok = false;
  bool arrete = false;
  std::string message;
  StatsGexf stats;
};
ResultatGexf ExporterGexf(const Scenario& scenario, const ContexteAnalyse& ctx, PileMots& pile,
                          const std::vector<std::filesystem::path>& documents,
                          const OptionsGexf& options, Catalogue& catalogue, IJauge* jauge = nullptr);

}  // namespace varlen
