// varlen-cli text and varlen-cli analyse: documents named or listed, the text as read,
// the text store in its three forms, and the errors of use.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "support/execution_cli.hpp"

namespace fs = std::filesystem;

namespace {
std::string q(const fs::path& p) { return "'" + p.string() + "'"; }
}  // namespace

TEST(VarlenCliTexte, TexteLuDansLesDocuments) {
  InstallationDeTest inst;
  const fs::path d = inst.racine() / "docs";
  InstallationDeTest::ecrire(d / "a.txt", "\xEF\xBB\xBF" "d\xC3\xA9" "but\n");  // UTF-8 with its mark
  InstallationDeTest::ecrire(d / "b.txt", "caf\xE9 ");                         // Windows-1252
  InstallationDeTest::ecrire(d / "c.htm", "<p>un&eacute;t&eacute;</p>");
  ExecutionCli r = executerCli(inst, "text " + q(d / "a.txt") + " " + q(d / "b.txt") + " " + q(d / "c.htm"), false);
  ASSERT_EQ(r.code, 0) << r.sortie;
  EXPECT_EQ(r.sortie, "d\xC3\xA9" "but\ncaf\xC3\xA9  un\xC3\xA9t\xC3\xA9 \r ");

  // A list file: its [Files] section, paths relative to the list's folder.
  InstallationDeTest::ecrire(d / "liste.lst", "Scenario=x.scn\r\n[Keys]\r\n1:chat\r\n[Files]\r\nb.txt\r\na.txt\r\n");
  r = executerCli(inst, "text --list " + q(d / "liste.lst"), false);
  ASSERT_EQ(r.code, 0) << r.sortie;
  EXPECT_EQ(r.sortie, "caf\xC3\xA9 d\xC3\xA9" "but\n");
  EXPECT_TRUE(fs::exists(d / "liste.lst"));  // never deleted
}

// A document that gives no text is named on standard error with the reason; the
// compressed bytes of a package never reach the text.
TEST(VarlenCliTexte, DocumentsNonConvertisSurLaSortieDErreur) {
  InstallationDeTest inst;
  const fs::path d = inst.racine() / "docs";
  InstallationDeTest::ecrire(d / "a.txt", "bonjour ");
  const fs::path tronque = fs::path(VARLEN_TEST_DATA) / "converters" / "tronque.docx";
  const fs::path chiffre = fs::path(VARLEN_TEST_DATA) / "converters" / "chiffre.odt";
  const std::string arguments = "text " + q(tronque) + " " + q(d / "a.txt") + " " + q(chiffre);
  ExecutionCli r = executerCli(inst, arguments, false);
  ASSERT_EQ(r.code, 0) << r.sortie;
  EXPECT_EQ(r.sortie, "bonjour ");
  r = executerCli(inst, arguments);  // standard error too
  for (const fs::path& f : {tronque, chiffre})
    EXPECT_NE(r.sortie.find("varlen-cli text : " + f.string() + " : Impossible de convertir ce document."),
              std::string::npos)
        << r.sortie;
}

TEST(VarlenCliTexte, ErreursDUsage) {
  InstallationDeTest inst;
  const fs::path d = inst.racine() / "docs";
  InstallationDeTest::ecrire(d / "a.txt", "texte");
  struct Cas {
    std::string arguments;
    int code;             // -1: any failure
    const char* message;  // expected on standard error
  };
  const Cas cas[] = {
      {"text", 2, "Usage"},
      {"text --bizarre " + q(d / "a.txt"), 2, "option inconnue"},
      {"text " + q(d / "absent.txt"), 1, "Fichier supprim\xC3\xA9, d\xC3\xA9plac\xC3\xA9, vide ou illisible."},
      {"text " + q(d), 1, "illisible"},  // a folder is not a document
      {"text --list " + q(d / "absente.lst"), 1, "illisible"},
      {"analyse", 2, "Usage"},
      {"analyse --words --bizarre " + q(d / "a.txt"), 2, "option inconnue"},
      {"analyse " + q(d / "absent.txt"), 1, "absent.txt"},
      // No dictionary there: the dictionary error and its exit code.
      {"analyse --dico " + q(d) + " " + q(d / "a.txt"), -1, "R\xC3\xA9installez le logiciel."},
  };
  for (const Cas& c : cas) {
    ExecutionCli r = executerCli(inst, c.arguments);
    if (c.code < 0)
      EXPECT_NE(r.code, 0) << c.arguments << "\n" << r.sortie;
    else
      EXPECT_EQ(r.code, c.code) << c.arguments << "\n" << r.sortie;
    EXPECT_NE(r.sortie.find(c.message), std::string::npos) << c.arguments << "\n" << r.sortie;
  }
}

// With the compiled dictionaries of the build: the text store as text, as words and as
// tokens.
TEST(VarlenCliTexte, AnalyseDuTexte) {
  const fs::path dico = fs::path(VARLEN_STAGE_DIR) / "Dico";
  if (!fs::exists(dico / "frglex.lv8") || !fs::exists(dico / "frglex.sv8"))
    GTEST_SKIP() << "dictionnaires absents de " << dico;
  InstallationDeTest inst;
  const fs::path d = inst.racine() / "docs";
  InstallationDeTest::ecrire(d / "a.txt", "Le chat dort, il r\xC3\xAAve.\nJ. Dupont mange une pomme de terre.");
  const std::string doc = " --dico " + q(dico) + " " + q(d / "a.txt");

  ExecutionCli r = executerCli(inst, "analyse" + doc, false);
  ASSERT_EQ(r.code, 0) << r.sortie;
  EXPECT_EQ(r.sortie, "Le chat dort\nil r\xC3\xAAve\nJ Dupont mange une pomme de terre\n");

  r = executerCli(inst, "analyse --tsv" + doc, false);
  ASSERT_EQ(r.code, 0) << r.sortie;
  EXPECT_NE(r.sortie.find("dort\t1\tdormir\n\nil\t5\til\n"), std::string::npos) << r.sortie;
  EXPECT_NE(r.sortie.find("pomme de terre\t8\tpomme_de_terre\n\n"), std::string::npos) << r.sortie;

  r = executerCli(inst, "analyse --words" + doc, false);
  ASSERT_EQ(r.code, 0) << r.sortie;
  EXPECT_EQ(r.sortie.substr(0, r.sortie.find('\n', r.sortie.find("3\t/")) + 1),
            "1\tLe\t>ambigu\xC3\xAFt\xC3\xA9<  D\xC3\xA9terminant\tle\n"
            "2\tchat\tSubstantif\tchat\n"
            "3\tdort\tVerbe Factif Indicatif Pr\xC3\xA9sent\tdormir\n"
            "3\t/\n");
}

// varlen-cli eval without --gold-tokens: the raw sentence texts through the tokenizer,
// aligned with the gold tokens (a compound tense and a compound noun included).
TEST(VarlenCliTexte, EvaluationSurLeTexteBrut) {
  const fs::path dico = fs::path(VARLEN_STAGE_DIR) / "Dico";
  if (!fs::exists(dico / "frglex.lv8") || !fs::exists(dico / "frglex.sv8"))
    GTEST_SKIP() << "dictionnaires absents de " << dico;
  InstallationDeTest inst;
  const fs::path d = inst.racine() / "docs";
  InstallationDeTest::ecrire(d / "p.conllu",
                             "# text = Le chat dort.\n"
                             "1\tLe\tle\tDET\n2\tchat\tchat\tNOUN\n3\tdort\tdormir\tVERB\n4\t.\t.\tPUNCT\n\n"
                             "# text = Il a mang\xC3\xA9 une pomme de terre au jardin.\n"
                             "1\tIl\til\tPRON\n2\ta\tavoir\tAUX\n3\tmang\xC3\xA9\tmanger\tVERB\n4\tune\tun\tDET\n"
                             "5\tpomme\tpomme\tNOUN\n6\tde\tde\tADP\n7\tterre\tterre\tNOUN\n"
                             "8-9\tau\t_\t_\n8\t\xC3\xA0\t\xC3\xA0\tADP\n9\tle\tle\tDET\n10\tjardin\tjardin\tNOUN\n"
                             "11\t.\t.\tPUNCT\n\n");
  ExecutionCli r = executerCli(inst, "eval --dico " + q(dico) + " " + q(d / "p.conllu") + " --predictions " +
                                         q(d / "pred.tsv"),
                               false);
  ASSERT_EQ(r.code, 0) << r.sortie;
  EXPECT_NE(r.sortie.find("tokenisation agreement: 100.00%\n"), std::string::npos) << r.sortie;
  EXPECT_NE(r.sortie.find("gold tokens: 12, one word of ours each: 9 (75.00%), inside a joined word: 3, misaligned: 0"),
            std::string::npos)
      << r.sortie;
  EXPECT_NE(r.sortie.find("category accuracy: "), std::string::npos) << r.sortie;
  EXPECT_NE(r.sortie.find("lemma accuracy: "), std::string::npos) << r.sortie;
  // Without the sentence texts there is nothing to cut: an error, not figures of nothing.
  InstallationDeTest::ecrire(d / "sans.conllu", "1\tLe\tle\tDET\n2\tchat\tchat\tNOUN\n\n");
  const ExecutionCli sans = executerCli(inst, "eval --dico " + q(dico) + " " + q(d / "sans.conllu"));
  EXPECT_EQ(sans.code, 1) << sans.sortie;
  EXPECT_NE(sans.sortie.find("--gold-tokens"), std::string::npos) << sans.sortie;
  EXPECT_EQ(sans.sortie.find("agreement"), std::string::npos) << sans.sortie;
  std::ifstream f(d / "pred.tsv");
  const std::string predictions((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  EXPECT_NE(predictions.find("dort\t1\tdormir\n\n"), std::string::npos) << predictions;
  EXPECT_NE(predictions.find("pomme de terre\t8\t"), std::string::npos) << predictions;
}
