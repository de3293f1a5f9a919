// varlen-cli scenario: import-owl, build, merge and check through the built program,
// with the files they write and keep.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/execution_cli.hpp"

namespace fs = std::filesystem;

namespace {
// Quotes a path so that one with spaces stays a single argument; the path itself must hold no
// apostrophe.
std::string q(const fs::path& p) { return "'" + p.string() + "'"; }

// Both files are needed; tests that depend on the dictionaries' content skip themselves without
// them.
bool dictionnairesPresents() {
  const fs::path dico = fs::path(VARLEN_STAGE_DIR) / "Dico";
  return fs::exists(dico / "frglex.lv8") && fs::exists(dico / "frglex.sv8");
}
// Begins with a space, so it can be appended directly to a command.
std::string dico() { return " --dico " + q(fs::path(VARLEN_STAGE_DIR) / "Dico"); }
}  // namespace

// Three imports in one folder. The last relies on the `s.scn` written by the first, so their order
// matters.
TEST(VarlenCliScenario, ImportOwlEtSortieGardee) {
  InstallationDeTest inst;
  const fs::path d = inst.racine() / "docs";
  InstallationDeTest::ecrire(d / "o.ttl",
                             "@prefix owl: <http://www.w3.org/2002/07/owl#> .\n"
                             "@prefix rdfs: <http://www.w3.org/2000/01/rdf-schema#> .\n"
                             "<http://ex.org/#A> a owl:Class ; rdfs:label \"Pomme de terre\"@fr .\n");
  // An older file stands at the output path, so that the import has something to keep as `s.bak`.
  InstallationDeTest::ecrire(d / "s.scn", "G#0V\t1\tancien\r\n");
  ExecutionCli r = executerCli(inst, "scenario import-owl " + q(d / "o.ttl") + " --out " + q(d / "s.scn"));
  ASSERT_EQ(r.code, 0) << r.sortie;
  EXPECT_NE(r.sortie.find("classes\t1\n"), std::string::npos) << r.sortie;
  // The literal is split, and the c written as \x63, because a hexadecimal escape would otherwise
  // swallow the letters c, d and e that follow it.
  EXPECT_NE(r.sortie.find("version pr\xC3\xA9\x63\xC3\xA9" "dente"), std::string::npos) << r.sortie;
  EXPECT_EQ(InstallationDeTest::lire(d / "s.bak"), "G#0V\t1\tancien\r\n");
  // One label gives a class line and two form lines, singular and plural. Spaces become
  // underscores in the forms but stay in the class name, and the plural falls on "pomme" alone.
  EXPECT_EQ(InstallationDeTest::lire(d / "s.scn"),
            "G#0V\t1\tPomme de terre\r\n0#1#\tpomme_de_terre\tPomme de terre\r\n"
            "0#1#\tpommes_de_terre\tPomme de terre\r\n");
  // Without --log, the log takes the name of the input: `o.ttl` gives `o.log` in the same folder.
  EXPECT_NE(InstallationDeTest::lire(d / "o.log").find("*** Processing ended successfully"), std::string::npos);

  // No plural forms when asked; the log where asked.
  r = executerCli(inst, "scenario import-owl --no-plurals " + q(d / "o.ttl") + " --out " + q(d / "p.scn") +
                            " --log " + q(d / "p.log"));
  ASSERT_EQ(r.code, 0) << r.sortie;
  EXPECT_EQ(InstallationDeTest::lire(d / "p.scn"), "G#0V\t1\tPomme de terre\r\n0#1#\tpomme_de_terre\tPomme de terre\r\n");
  EXPECT_NE(InstallationDeTest::lire(d / "p.log").find("Number of OWL main classes: \n1\n"), std::string::npos);

  // Not RDF: raptor's message with its line, nothing written, the previous file intact.
  InstallationDeTest::ecrire(d / "faux.owl", "pas du tout\nune ontologie\n");
  r = executerCli(inst, "scenario import-owl " + q(d / "faux.owl") + " --out " + q(d / "s.scn"));
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.sortie.find("XML parser error"), std::string::npos) << r.sortie;
  // The plural form comes from the first import, so finding it shows that the failed run left the
  // file alone.
  EXPECT_NE(InstallationDeTest::lire(d / "s.scn").find("pommes_de_terre"), std::string::npos);
  // The log is written even when parsing fails.
  EXPECT_NE(InstallationDeTest::lire(d / "faux.log").find("*** I/O Error during parsing operation"),
            std::string::npos);
}

// Both inputs number their group 7 and both hold "chien", so the merge has to renumber the groups
// and settle the duplicate.
TEST(VarlenCliScenario, FusionEtVerification) {
  InstallationDeTest inst;
  const fs::path d = inst.racine() / "docs";
  InstallationDeTest::ecrire(d / "a.scn", "G#0V\t7\tAnimaux\r\n0#1#\tchien\tAnimaux\r\n");
  InstallationDeTest::ecrire(d / "b.scn", "G#0V\t7\tLieux\r\n0#1#\tchien\tLieux\r\n0#1#\tville\tLieux\r\n");
  ExecutionCli r = executerCli(inst, "scenario merge " + q(d / "a.scn") + " " + q(d / "b.scn") + " --out " +
                                         q(d / "m.scn") + dico());
  ASSERT_EQ(r.code, 0) << r.sortie;
  EXPECT_NE(r.sortie.find("\"chien\" est dupliqu\xC3\xA9"), std::string::npos) << r.sortie;
  // The groups become 1 and 2 in the order of the arguments. The second "chien" is kept, but its
  // mark changes from # to ?, while "ville" is left as it was.
  EXPECT_EQ(InstallationDeTest::lire(d / "m.scn"),
            "G#0V\t1\tAnimaux\r\n0#1#\tchien\tAnimaux\r\nG#0V\t2\tLieux\r\n0#1?\tchien\tLieux\r\n"
            "0#1#\tville\tLieux\r\n");
  r = executerCli(inst, "scenario merge " + q(d / "a.scn"));
  EXPECT_EQ(r.code, 2) << r.sortie;  // --out is required

  // Placed after the merge checks, which therefore run even without dictionaries; only the
  // verification cases below need them.
  if (!dictionnairesPresents()) GTEST_SKIP() << "dictionnaires absents";
  struct Cas {
    const char* contenu;
    int code;
    const char* attendu;
  } cas[] = {
      {"G#0V\t1\tAnimaux\r\n0#1#\tchien\tAnimaux\r\n", 0, ""},
      {"G#0V\t1\tAnimaux\r\n0#1#\tchien\tAnimaux\r\n0#1#\tchien\tAnimaux\r\n", 1,
       "\"chien\" est dupliqu\xC3\xA9 (seconde entr\xC3\xA9" "e ignor\xC3\xA9" "e)\n"},
      {"G#0V\t1\tA\r\nV#1#\tzzzverbe\tA\r\n", 1, "\"zzzverbe\" n'existe plus dans le dictionnaire\n"},
      {"ceci n'est pas un Sc\xC3\xA9nario\n", 1, ""},
      {"G#0V\t1\tA\r\n0#1", 1, ""},  // truncated
  };
  for (const Cas& c : cas) {
    InstallationDeTest::ecrire(d / "c.scn", c.contenu);
    // With false, only standard output is captured, so it can be compared whole. An empty
    // expectation means nothing is printed there, even where the exit code is 1.
    r = executerCli(inst, "scenario check " + q(d / "c.scn") + dico(), false);
    EXPECT_EQ(r.code, c.code) << c.contenu;
    EXPECT_EQ(r.sortie, c.attendu) << c.contenu;
  }
  r = executerCli(inst, "scenario check " + q(d / "absent.scn") + dico());
  // A missing file gives 2, whereas a malformed one gives 1 in the cases above.
  EXPECT_EQ(r.code, 2);
  EXPECT_NE(r.sortie.find("introuvable"), std::string::npos);
}

TEST(VarlenCliScenario, ConstructionDepuisLeTexte) {
  if (!dictionnairesPresents()) GTEST_SKIP() << "dictionnaires absents";
  InstallationDeTest inst;
  const fs::path texte = fs::path(VARLEN_TEST_DATA) / "analyse" / "narratif.txt";
  const fs::path d = inst.racine() / "docs";
  // The folder is made beforehand because the command does not create it, as the absent folder
  // further down shows.
  fs::create_directories(d);
  ExecutionCli r = executerCli(inst, "scenario build" + dico() + " --threshold 3 --out " + q(d / "auto.scn") + " " + q(texte));
  ASSERT_EQ(r.code, 0) << r.sortie;
  const std::string scn = InstallationDeTest::lire(d / "auto.scn");
  // `rfind` with position 0 tests for a prefix: the file must open with the heading group,
  // followed by a group one level down numbered 2.
  ASSERT_EQ(scn.rfind("G#0V\t1\tListe des classes\r\nG#1V\t2\t", 0), 0u) << scn;
  // Every class item is a level-1 class of the dictionary, and the file is clean.
  EXPECT_NE(scn.find("\r\n1#2#\t"), std::string::npos);
  // The generated file goes back through the checker, so build and check must agree on the format
  // and on the dictionary's words.
  r = executerCli(inst, "scenario check " + q(d / "auto.scn") + dico(), false);
  EXPECT_EQ(r.code, 0) << r.sortie;

  // A folder that does not exist: a clear message, nothing written.
  r = executerCli(inst, "scenario build" + dico() + " --out " + q(d / "absent" / "a.scn") + " " + q(texte));
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.sortie.find("dossier introuvable"), std::string::npos) << r.sortie;

  // A text below 200 words is refused.
  InstallationDeTest::ecrire(d / "court.txt", "Le chat dort sur le tapis.");
  // The sentence has six words, far below the minimum, and the message must state the limit.
  r = executerCli(inst, "scenario build" + dico() + " " + q(d / "court.txt"));
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.sortie.find("au moins 200"), std::string::npos) << r.sortie;
}
