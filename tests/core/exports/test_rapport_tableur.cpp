// Spreadsheet report: which classes go into which table and row, the charts, and the
// workbook read back from its XML parts.
#include <gtest/gtest.h>
#include <pugixml.hpp>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <map>

#include "converters/archive_zip.hpp"
#include "exports/rapport_tableur.hpp"
#include "frame/options.hpp"
#include "support/catalogue_test.hpp"
#include "support/dossier_temporaire.hpp"

using namespace varlen;
namespace fs = std::filesystem;

namespace {

// A(10) > A1(5), A2(5) > A2a(3); B(4) > B1(0), B2(4); C(0); D(2) > D1(0), Cache (hidden); E(3).
std::vector<ClasseRapport> arbre() {
  return {{"A", 0, true, 10}, {"A1", 1, true, 5}, {"A2", 1, true, 5}, {"A2a", 2, true, 3},
          {"B", 0, true, 4},  {"B1", 1, true, 0}, {"B2", 1, true, 4}, {"C", 0, true, 0},
          {"D", 0, true, 2},  {"D1", 1, true, 0}, {"Cache", 1, false, 7}, {"E", 0, true, 3}};
}

struct Attendu {
  int premiereLigne;
  std::string entete;
  std::vector<std::string> noms;
  int graphique;
};

void verifier(const RapportTableur& r, const std::vector<Attendu>& attendus) {
  ASSERT_EQ(r.tableaux.size(), attendus.size());
  for (size_t k = 0; k < attendus.size(); ++k) {
    SCOPED_TRACE(k);
    const TableauRapport& t = r.tableaux[k];
    EXPECT_EQ(t.premiereLigne, attendus[k].premiereLigne);
    EXPECT_EQ(t.entete, attendus[k].entete);
    std::vector<std::string> noms;
    for (const LigneRapport& l : t.lignes) noms.push_back(l.nom);
    EXPECT_EQ(noms, attendus[k].noms);
    EXPECT_EQ(t.graphique, attendus[k].graphique);
  }
}

}  // namespace

TEST(RapportTableur, ToutLeScenarioUnTableauParNiveauDeBranche) {
  ParametresRapport p;
  const RapportTableur r = ConstruireRapportTableur(arbre(), p, catalogueDeTest());
  // Top level first ("Sommaire"), then each change of depth that starts a class not yet
  // reported; one empty row between tables; single-row tables get no chart; the hidden
  // class and the classes without frequency are passed over.
  verifier(r, {{1, "Sommaire", {"A", "B", "D", "E"}, 1},
               {7, "A", {"A1", "A2"}, 2},
               {11, "A2", {"A2a"}, 0},
               {14, "B", {"B2"}, 0}});
  EXPECT_EQ(r.lignesUtilisees, 15);
  EXPECT_EQ(r.ligneCloture, 17);
  EXPECT_EQ(r.cloture, "Statistiques sur une liste de mots (occurrences)");
  EXPECT_TRUE(r.ajusterColonnes);

  p.maxGraphiques = 1;
  EXPECT_EQ(ConstruireRapportTableur(arbre(), p, catalogueDeTest()).tableaux[1].graphique, 0);
  p.graphiques = false;
  EXPECT_EQ(ConstruireRapportTableur(arbre(), p, catalogueDeTest()).nombreGraphiques, 0);
}

TEST(RapportTableur, SelectionEtBranche) {
  ParametresRapport p;
  p.nature = NatureTables::Selection;
  p.selection = 3;  // A2: its siblings from the first one
  verifier(ConstruireRapportTableur(arbre(), p, catalogueDeTest()), {{1, "A", {"A1", "A2"}, 1}});
  // D1: no counted class at its level under D, so the level above is reported.
  p.selection = 10;
  verifier(ConstruireRapportTableur(arbre(), p, catalogueDeTest()),
           {{1, "", {}, 0}, {2, "Sommaire", {"E"}, 0}});

  p.nature = NatureTables::Branche;
  p.selection = 4;  // A2a: the whole branch of A, one table per change of depth
  verifier(ConstruireRapportTableur(arbre(), p, catalogueDeTest()),
           {{1, "A", {"A1", "A2"}, 1}, {5, "A2", {"A2a"}, 0}});
  // Without a selection only the whole Scenario can be reported.
  p.selection = 0;
  EXPECT_EQ(ConstruireRapportTableur(arbre(), p, catalogueDeTest()).tableaux.size(), 4u);
}

TEST(RapportTableur, RefusEtReglages) {
  EXPECT_EQ(RefusRapportTableur({}), 455);
  EXPECT_EQ(RefusRapportTableur({{"A", 0, true, 0}, {"B", 1, true, 0}}), 1035);
  EXPECT_EQ(RefusRapportTableur(arbre()), 0);

  OptionsUtilisateur o;
  o.reinitialiser();
  o.setI32(opt::TypeGraphiqueTableur, 9);
  o.setI32(opt::MaxGraphiquesTableur, 0);
  o.setI32(opt::NatureTableTableur, 1);
  ParametresRapport p = parametresRapport(o);
  EXPECT_EQ(p.type, TypeGraphique::ParDefaut);
  EXPECT_EQ(p.maxGraphiques, 8);
  EXPECT_EQ(p.nature, NatureTables::Branche);
  p.type = TypeGraphique::Radar;
  p.maxGraphiques = 300;
  enregistrerParametresRapport(o, p);
  EXPECT_EQ(o.i32(opt::TypeGraphiqueTableur), 5);
  EXPECT_EQ(o.i32(opt::MaxGraphiquesTableur), 255);
}

namespace {
// The cells of the first sheet of an .xlsx workbook, by reference ("A1"), strings
// resolved through the shared-string table.
std::map<std::string, std::string> cellules(ArchiveZip& zip) {
  std::vector<std::string> partages;
  pugi::xml_document ss;
  if (auto t = zip.lire("xl/sharedStrings.xml"); t && ss.load_string(t->c_str()))
    for (pugi::xml_node si : ss.child("sst").children("si")) partages.push_back(si.child("t").text().get());
  std::map<std::string, std::string> v;
  pugi::xml_document feuille;
  auto t = zip.lire("xl/worksheets/sheet1.xml");
  if (!t || !feuille.load_string(t->c_str())) return v;
  for (pugi::xml_node row : feuille.child("worksheet").child("sheetData").children("row"))
    for (pugi::xml_node c : row.children("c")) {
      if (!c.child("v")) continue;
      std::string valeur = c.child("v").text().get();
      if (std::string(c.attribute("t").value()) == "s") valeur = partages.at(std::stoul(valeur));
      v[c.attribute("r").value()] = valeur;
    }
  return v;
}
}  // namespace

TEST(RapportTableur, ClasseurRelu) {
  ParametresRapport p;
  p.type = TypeGraphique::Secteurs;
  std::vector<ClasseRapport> classes = arbre();
  classes[1].nom = "\xC9tat";  // "État" in Windows-1252
  const RapportTableur r = ConstruireRapportTableur(classes, p, catalogueDeTest());
  DossierTemporaire dossier;
  const fs::path chemin = dossier.chemin() / "rapport.xlsx";
  std::string erreur;
  ASSERT_TRUE(EcrireClasseurRapport(chemin, r, p, catalogueDeTest(), erreur)) << erreur;
  // Nothing but the workbook is left in the folder.
  EXPECT_EQ(std::distance(fs::directory_iterator(dossier.chemin()), fs::directory_iterator()), 1);

  ArchiveZip zip(chemin);
  const auto c = cellules(zip);
  EXPECT_EQ(c.at("B1"), "Sommaire");
  EXPECT_EQ(c.at("A2"), "A");
  EXPECT_EQ(c.at("B2"), "10");
  EXPECT_EQ(c.at("A5"), "E");
  EXPECT_EQ(c.at("B5"), "3");
  EXPECT_EQ(c.at("B7"), "A");
  EXPECT_EQ(c.at("A8"), "\xC3\x89tat");
  EXPECT_EQ(c.at("B8"), "5");
  EXPECT_EQ(c.at("A15"), "B2");
  EXPECT_EQ(c.at("A17"), "Statistiques sur une liste de mots (occurrences)");
  EXPECT_EQ(c.count("A6"), 0u);

  // Two chart sheets, "Graph1" and "Graph2", pie charts over the table rows.
  auto wb = zip.lire("xl/workbook.xml");
  ASSERT_TRUE(wb);
  EXPECT_NE(wb->find("name=\"Statistiques\""), std::string::npos);
  EXPECT_NE(wb->find("name=\"Graph1\""), std::string::npos);
  EXPECT_NE(wb->find("name=\"Graph2\""), std::string::npos);
  EXPECT_EQ(wb->find("name=\"Graph3\""), std::string::npos);
  auto graphe = zip.lire("xl/charts/chart2.xml");
  ASSERT_TRUE(graphe);
  EXPECT_NE(graphe->find("<c:pieChart>"), std::string::npos);
  EXPECT_NE(graphe->find("Statistiques'!$B$8:$B$9"), std::string::npos);
  EXPECT_FALSE(zip.contient("xl/charts/chart3.xml"));
}

TEST(RapportTableur, DossierImpossibleNeLaisseRien) {
  DossierTemporaire dossier;
  // A "folder" that is a file: nothing can be created in it, whoever runs the test.
  const fs::path fichier = dossier.chemin() / "fichier";
  std::ofstream(fichier) << "x";
  ParametresRapport p;
  std::string erreur;
  EXPECT_FALSE(EcrireClasseurRapport(fichier / "r.xlsx", ConstruireRapportTableur(arbre(), p, catalogueDeTest()), p,
                                     catalogueDeTest(), erreur));
  EXPECT_NE(erreur.find("impossible"), std::string::npos) << erreur;
  EXPECT_EQ(std::distance(fs::directory_iterator(dossier.chemin()), fs::directory_iterator()), 1);
}
