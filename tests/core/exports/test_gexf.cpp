// GEXF export: element syntax, options, validation against the GEXF 1.1 schema, and
// failures that leave no partial export behind.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "analysis/contexte_analyse.hpp"
#include "exports/gexf.hpp"
#include "frame/contexte.hpp"
#include "frame/fichiers.hpp"
#include "frame/options.hpp"
#include "linguistic/scenario.hpp"
#include "support/catalogue_test.hpp"
#include "support/dossier_temporaire.hpp"
#include "support/texte_construit.hpp"

using namespace varlen;
namespace fs = std::filesystem;

namespace {
// Each test starts from the same hand-built state: five Scenario groups, a short word list over
// two documents, frequencies and relations. No analysis is run, so the numbers set in SetUp must
// agree with one another, and a change here shifts the expected XML in the tests below.
class GexfTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ctx.catalogue = catalogueDeTest();
    Scenario& s = *ctx.scenario;
    // The trailing numbers are the 1-based positions of the groups. The word list, the frequencies
    // and the node ids in the export all use them, so inserting a group in the middle renumbers
    // everything after it. Names are Windows-1252 bytes, while the expected XML is UTF-8.
    s.AjouterEntree(EntreeScenario::groupe(10, "Sant\xe9", 0));           // 1
    s.AjouterEntree(EntreeScenario::groupe(11, "H\xf4pital & soins", 1));  // 2
    s.AjouterEntree(EntreeScenario::groupe(20, "Travail", 0));            // 3
    s.AjouterEntree(EntreeScenario::groupe(30, "Cach\xe9", 0, true));     // 4
    s.AjouterEntree(EntreeScenario::groupe(40, "Rare", 0));               // 5
    // A fatal failure in SetUp keeps the test body from running, so no test exports from a
    // Scenario without its index.
    ASSERT_TRUE(s.ReconstruireIndex(false));

    // Two documents; "hôpital" (2) then "travail" (3) in three propositions.
    TexteConstruit t(pile);
    for (uint16_t doc = 1; doc <= 2; ++doc) {
      t.setFichier(doc);
      // Document 1 gets two propositions and document 2 gets one. This uneven split is what lets
      // the edge weights 2 and 1 below tell the documents apart.
      for (int k = 0; k < (doc == 1 ? 2 : 1); ++k) {
        // The last argument is the position of the group the noun belongs to: 2 here, 3 for the
        // noun after the verb.
        t.nom(1, 0, 0, 2);
        t.verbe();
        t.nom(2, 0, 0, 3);
        t.fin();
      }
    }
    t.nom(3, 0, 0, 4);  // hidden group
    t.fin();
    analyse.seuilClasses = 1;
    // The second index is the group position. No word is attached directly to group 1; it carries
    // the 3 occurrences of its sub-group.
    analyse.frequences[4][1] = 3;  // rolled up from "Hôpital & soins"
    analyse.frequences[4][2] = 3;
    analyse.frequences[4][3] = 3;
    analyse.frequences[4][4] = 1;
    // The zero is deliberate: it is what must keep "Rare" out of the ontology.
    analyse.frequences[4][5] = 0;
    Relations& r = analyse.relations;
    r.Reinitialiser();
    // The walk starts after the first node and stops at the end node. Words are noted until their
    // proposition ends, and closing it then settles the relations among them. Three closings with
    // groups 2 and 3 give the count of 3; the last proposition holds a single noun and gives no
    // link.
    for (NoeudMot* w = pile.premier()->suivant; w != pile.fin(); w = w->suivant) {
      if (w->estFinProposition()) {
        r.FermerPropositionRelations(w->position);
      } else {
        r.NoterMotRelation(*w, &s);
      }
    }
    for (int n = 1; n <= 4; ++n) ASSERT_TRUE(r.OrdonnerRelations(n, nullptr));
    // The list is matched by position, so its first path becomes "d1". The quotes in the second
    // name exercise attribute escaping.
    documents = {"/textes/un.txt", "/textes/deux \"b\".txt"};
    // This folder is not created here, so a successful export has to create it. The space in its
    // name also matters for the shell command further down.
    options.dossier = dossier.chemin() / "Projet 1";
  }

  // A missing file reads as an empty string. An EXPECT_FALSE on its content would then pass for
  // nothing, so pair such checks with at least one that requires text.
  std::string lire(const char* nom) {
    auto t = lireFichierEntier(options.dossier / nom);
    return t ? *t : std::string();
  }

  Contexte ctx;
  PileMots pile;
  ContexteAnalyse analyse;
  std::vector<fs::path> documents;
  OptionsGexf options;
  DossierTemporaire dossier;
};

bool contient(const std::string& s, const std::string& t) { return s.find(t) != std::string::npos; }
}  // namespace

TEST_F(GexfTest, QuatreFichiersEtSyntaxe) {
  options.matrice = true;
  options.niveau = true;
  ResultatGexf r = ExporterGexf(*ctx.scenario, analyse, pile, documents, options, ctx.catalogue);
  ASSERT_TRUE(r.ok) << r.message;
  EXPECT_EQ(r.message, "Traitement termin\xe9.");
  EXPECT_EQ(r.stats.documents, 2);

  const std::string liste = lire(fichier_gexf::Documents);
  // The whole file is compared, which pins the byte order mark, the CRLF line ends and the order
  // of attributes. The short name is the last component of the path, escaped like the link.
  EXPECT_EQ(liste,
            "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<articles>\r\n"
            "\t<article docid=\"d1\" doclink=\"/textes/un.txt\" shortname=\"un.txt\"/>\r\n"
            "\t<article docid=\"d2\" doclink=\"/textes/deux &quot;b&quot;.txt\" "
            "shortname=\"deux &quot;b&quot;.txt\"/>\r\n</articles>\r\n");

  const std::string rel = lire(fichier_gexf::Relations);
  EXPECT_TRUE(contient(rel, "<gexf xmlns:viz=\"http://www.gexf.net/1.1draft/viz\" version=\"1.1\" "
                            "xmlns=\"http://www.gexf.net/1.1draft\">\r\n"));
  EXPECT_TRUE(contient(rel, "\t<graph mode=\"static\" defaultedgetype=\"directed\">\r\n"));
  EXPECT_TRUE(contient(rel, "\t\t\t<attribute id=\"level\" title=\"level\" type=\"float\"/>\r\n"));
  // The relation "Hôpital & soins" -> "Travail" (count 3); the group of depth 1 is
  // indented by 3 tabs, its values by 4. Position: actant count 3 of frequency 3.
  EXPECT_TRUE(contient(rel, "\t\t\t<node id=\"2\" label=\"H\xc3\xb4pital &amp; soins\">\r\n"));
  // The domain is the name of the top group above the node, "Santé", and not the node's own label.
  // The level equals the depth of the group, here 1.
  EXPECT_TRUE(contient(rel, "\t\t\t<viz:position x=\"2500\" y=\"30\" z=\"0.0\"/>\r\n"
                            "\t\t\t<viz:size value=\"7\"/>\r\n\t\t\t<attvalues>\r\n"
                            "\t\t\t\t<attvalue for=\"frequency\" value=\"3\"/>\r\n"
                            "\t\t\t\t<attvalue for=\"domain\" value=\"Sant\xc3\xa9\"/>\r\n"
                            "\t\t\t\t<attvalue for=\"level\" value=\"1\"/>\r\n"
                            "\t\t\t</attvalues>\r\n\t\t\t</node>\r\n"));
  // The single edge weighs 3, one for each proposition that holds both groups. It runs from group
  // 2 to group 3, since this graph is directed.
  EXPECT_TRUE(contient(rel, "\t</nodes>\r\n\t\t<edges>\r\n"
                            "\t\t\t<edge id=\"1\" source=\"2\" target=\"3\" weight=\"3\"/>\r\n"
                            "\t\t</edges>\r\n\t</graph>\r\n</gexf>\r\n"));
  // Nodes without links are left out: "Santé" has no relation of its own.
  EXPECT_FALSE(contient(rel, "label=\"Sant\xc3\xa9\""));
  EXPECT_EQ(r.stats.noeudsRelations, 2);
  EXPECT_EQ(r.stats.liensRelations, 1);

  const std::string onto = lire(fichier_gexf::Ontologie);
  EXPECT_TRUE(contient(onto, "defaultedgetype=\"undirected\""));
  // "Santé" is present through its sub-group: one edge of weight 1 per document.
  EXPECT_TRUE(contient(onto, "\t\t<edge id=\"1\" source=\"d1\" target=\"1\" weight=\"1\"/>\r\n"));
  // The weight is the number of occurrences in that document: two propositions in the first, one
  // in the second.
  EXPECT_TRUE(contient(onto, "source=\"d1\" target=\"2\" weight=\"2\""));
  EXPECT_TRUE(contient(onto, "source=\"d2\" target=\"3\" weight=\"1\""));
  EXPECT_TRUE(contient(onto, "\t</nodes>\r\n\t<edges>\r\n"));
  EXPECT_TRUE(contient(onto, "\t<node id=\"d2\" label=\"deux &quot;b&quot;.txt\">\r\n"
                             "\t<viz:color r=\"255\" g=\"255\" b=\"255\"/>\r\n"
                             "\t<viz:size value=\"4\"/>\r\n"
                             "\t<viz:position x=\"0.0\" y=\"-5000\" z=\"0.0\"/>\r\n"
                             "\t<attvalues>\r\n\t\t<attvalue for=\"frequency\" value=\"3\"/>\r\n"
                             "\t\t<attvalue for=\"domain\" value=\"#documents\"/>\r\n"
                             "\t</attvalues>\r\n\t</node>\r\n"));
  EXPECT_FALSE(contient(onto, "Cach"));  // hidden group
  EXPECT_FALSE(contient(onto, "Rare"));  // frequency 0
  // The count covers groups 1, 2 and 3. The document nodes "d1" and "d2" are written to the same
  // file but are not counted.
  EXPECT_EQ(r.stats.noeudsOntologie, 3);

  const std::string mat = lire(fichier_gexf::Matrice);
  // Groups 1, 2 and 3 are all present in both documents: weight 2 > 1.
  EXPECT_TRUE(contient(mat, "source=\"2\" target=\"1\" weight=\"2\""));
  EXPECT_TRUE(contient(mat, "source=\"3\" target=\"2\" weight=\"2\""));
  // Three groups give three pairs: 2-1, 3-1 and 3-2. Each pair is written once, and the two
  // checked above go from the higher number to the lower.
  EXPECT_EQ(r.stats.liensMatrice, 3);

  const fs::path schema = fs::path(VARLEN_SHARED_DIR) / "data/gexf/1.1draft/gexf.rnc";
  // GTEST_SKIP leaves the test at once and marks it skipped, so the validation has to stay last:
  // checks placed after it would not run on a machine without jing or the schema.
  if (!fs::exists(schema) || std::system("command -v jing >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "schéma GEXF (../shared) ou jing absent : validation non faite";
  for (const char* nom : {fichier_gexf::Ontologie, fichier_gexf::Relations, fichier_gexf::Matrice}) {
    // The -c flag tells jing that the schema is in RELAX NG compact syntax. The single quotes keep
    // "Projet 1" a single argument for the shell, and a zero exit status means the file is valid.
    const std::string commande = "jing -c '" + schema.string() + "' '" + (options.dossier / nom).string() + "'";
    EXPECT_EQ(std::system(commande.c_str()), 0) << nom;
  }
}

TEST_F(GexfTest, SommetsOmisDiacritiquesEtMatriceSurUnDocument) {
  options.sansRacines = true;
  options.diacritiques = true;
  options.matrice = true;
  // Only the list of documents is shortened; the word list still holds words of document 2.
  documents.resize(1);
  // Using the writer directly gives access to the generated text in memory, as the second member
  // of the last entry, and lets the test fix the seed.
  ExportGexf w(*ctx.scenario, analyse, pile, documents, options);
  w.setGraine(7);
  ASSERT_TRUE(w.EcrireOntologie());
  // This is a reference into the writer's own list. It stays usable below because the second
  // export uses a separate object and nothing more is written through this one.
  const std::string& onto = w.fichiers().back().second;
  // No node of depth 0, but the sub-group keeps the domain of its top group.
  EXPECT_FALSE(contient(onto, "<node id=\"1\""));
  EXPECT_FALSE(contient(onto, "<node id=\"3\""));
  // With this option accented letters become decimal character references: ô is U+00F4, hence 244,
  // and é is U+00E9, hence 233.
  EXPECT_TRUE(contient(onto, "label=\"H&#244;pital &amp; soins\""));
  EXPECT_TRUE(contient(onto, "<attvalue for=\"domain\" value=\"Sant&#233;\"/>"));
  EXPECT_FALSE(contient(onto, "target=\"1\""));
  // The colours follow a top group even when it is not written, with the draws fixed.
  ExportGexf w2(*ctx.scenario, analyse, pile, documents, options);
  // The seed has to be set before writing, because the colours are drawn while the ontology is
  // built.
  w2.setGraine(7);
  ASSERT_TRUE(w2.EcrireOntologie());
  EXPECT_EQ(w2.fichiers().back().second, onto);

  ResultatGexf r = ExporterGexf(*ctx.scenario, analyse, pile, documents, options, ctx.catalogue);
  ASSERT_TRUE(r.ok);
  // The matrix was requested, yet leaving it out does not count as a failure: the result above is
  // still ok.
  EXPECT_FALSE(fs::exists(options.dossier / fichier_gexf::Matrice));  // one document only
}

TEST_F(GexfTest, RefusEtEchecs) {
  // A folder that cannot be created.
  std::ofstream(dossier.chemin() / "fichier") << "x";
  options.dossier = dossier.chemin() / "fichier" / "sous";
  ResultatGexf r = ExporterGexf(*ctx.scenario, analyse, pile, documents, options, ctx.catalogue);
  EXPECT_FALSE(r.ok);
  // The literal is split because a hexadecimal escape takes all the hex digits that follow it:
  // "\xe9a" would be read as one oversized character.
  EXPECT_EQ(r.message, "Dossier en sortie incorrect : Cr\xe9" "ation du fichier en sortie impossible " +
                           options.dossier.string());

  // A Scenario of a single group.
  Contexte autre;
  autre.catalogue = catalogueDeTest();
  autre.scenario->AjouterEntree(EntreeScenario::groupe(1, "Seul", 0));
  ASSERT_TRUE(autre.scenario->ReconstruireIndex(false));
  options.dossier = dossier.chemin() / "p";
  r = ExporterGexf(*autre.scenario, analyse, pile, documents, options, ctx.catalogue);
  EXPECT_FALSE(r.ok);
  // Thirty bytes reach just past "Scénario ", since é takes one byte in Windows-1252.
  EXPECT_EQ(r.message.substr(0, 30), "Aucune Ontologie ou Sc\xe9nario e");

  // A file that cannot be written: nothing of the export stays behind.
  fs::create_directories(options.dossier / fichier_gexf::Relations / "bloque");
  r = ExporterGexf(*ctx.scenario, analyse, pile, documents, options, ctx.catalogue);
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.message, "Erreur d'\xe9" "criture du fichier en sortie (disque plein ou fichier inaccessible).");
  EXPECT_FALSE(fs::exists(options.dossier / fichier_gexf::Documents));
  EXPECT_FALSE(fs::exists(options.dossier / fichier_gexf::Ontologie));
}

TEST(Gexf, Echappement) {
  EXPECT_EQ(echapperXml("a<b>&\"c\"", false), "a&lt;b&gt;&amp;&quot;c&quot;");
  // The UTF-8 sequence is decoded before it is written as a number: E2 82 AC is U+20AC, which is
  // 8364 in decimal.
  EXPECT_EQ(echapperXml("\xc3\xa9\xe2\x82\xac", true), "&#233;&#8364;");
  EXPECT_EQ(echapperXml("\xc3\xa9", false), "\xc3\xa9");
  // XML 1.0 does not allow the character U+0001, even as a reference, so a space takes its place
  // and the length is kept.
  EXPECT_EQ(echapperXml(std::string("a\x01z"), false), "a z");
}

TEST_F(GexfTest, LienDuDocumentToujoursAbsolu) {
  // Paths as a user may type them: relative, with "." and "..".
  documents = {"textes/./un.txt", "../autre/deux.txt"};
  ExportGexf w(*ctx.scenario, analyse, pile, documents, options);
  ASSERT_TRUE(w.EcrireListeDocuments());
  const std::string& liste = w.fichiers().back().second;
  const fs::path ici = fs::current_path();
  // The expected path is built from the current directory at run time. The test creates neither
  // document, so resolving "." and ".." must not depend on the files being there.
  EXPECT_TRUE(contient(liste, "doclink=\"" + (ici / "textes/un.txt").string() + "\" shortname=\"un.txt\""));
  EXPECT_TRUE(contient(liste, "doclink=\"" + (ici.parent_path() / "autre/deux.txt").string() + "\""));
}

TEST(Gexf, ReglagesEnregistresPuisRelus) {
  OptionsUtilisateur o;
  o.reinitialiser();
  // Switched on beforehand so that the check after saving proves it was cleared, and not merely
  // left at its default.
  o.setCommutateur(opt::GexfReglage623, true);
  OptionsGexf g;
  g.afficherResultat = true;
  g.reduction = false;
  g.matrice = true;
  g.niveau = true;
  // The folder and the project name are passed separately and come back joined as one path when
  // the options are read.
  enregistrerOptionsGexf(o, "/tmp/exports", "Projet 2", g);
  EXPECT_FALSE(o.commutateur(opt::GexfNePasOuvrir));  // the box is kept inverted
  EXPECT_FALSE(o.commutateur(opt::GexfReglage623));
  const OptionsGexf relu = optionsGexf(o);
  EXPECT_EQ(relu.dossier, fs::path("/tmp/exports/Projet 2"));
  EXPECT_TRUE(relu.afficherResultat);
  EXPECT_FALSE(relu.reduction);
  EXPECT_TRUE(relu.matrice);
  EXPECT_TRUE(relu.niveau);
}
