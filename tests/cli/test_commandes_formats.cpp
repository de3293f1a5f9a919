// varlen-cli's converter switches: "--format NAME=on|off" and "--word-conversion" for
// one run, the documents refused because their format is switched off (the reason and
// the way to switch it on), and the exit status when nothing could be read.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/execution_cli.hpp"

namespace fs = std::filesystem;

namespace {
const fs::path kFixtures = fs::path(VARLEN_TEST_DATA) / "converters";
std::string q(const fs::path& p) { return "'" + p.string() + "'"; }
}  // namespace

TEST(VarlenCliFormats, DocumentsRefusesOuLus) {
  InstallationDeTest inst;
  struct Cas {
    std::string options;  // general options before the command
    const char* fichier;
    int code;
    const char* attendu;  // in the text (code 0) or on standard error (code 1)
  };
  const Cas cas[] = {
      // XPS is off by default.
      {"", "document.xps", 1, "--format xps=on text"},
      {"--format xps=on", "document.xps", 0, "encourageants"},
      {"--format XPS=on", "document.xps", 0, "encourageants"},
      {"", "texte.pdf", 0, "pivoines"},
      {"--format pdf=off", "texte.pdf", 1, "--format pdf=on text"},
      {"--format pdf=off --format pdf=on", "texte.pdf", 0, "pivoines"},  // the last one holds
      {"--format docx=off", "texte.docx", 1, "--format docx=on text"},
      {"--format odt=off", "texte.odt", 1, "--format odt=on text"},
      {"--format odp=off", "presentation.odp", 1, "--format odp=on text"},
      {"--format pptx=off", "presentation.pptx", 1, "--format pptx=on text"},
      {"--format odt=off", "texte.docx", 0, "pivoines"},  // another format's switch
      // Without the Office 97-2003 converter a Word document goes to the binary reader.
      {"--format office97=off", "texte.doc", 0, "pivoines"},
      {"--word-conversion deep", "texte.doc", 0, "pivoines"},
  };
  for (const Cas& c : cas) {
    const std::string commande = c.options + " text " + q(kFixtures / c.fichier);
    const ExecutionCli r = executerCli(inst, commande);
    EXPECT_EQ(r.code, c.code) << commande << "\n" << r.sortie;
    EXPECT_NE(r.sortie.find(c.attendu), std::string::npos) << commande << "\n" << r.sortie;
    if (c.code == 1) {
      EXPECT_NE(r.sortie.find("Le format de ce document est d\xC3\xA9sactiv\xC3\xA9"), std::string::npos) << r.sortie;
      EXPECT_NE(r.sortie.find("Traitement refus\xC3\xA9"), std::string::npos) << r.sortie;
    }
  }
}

// The binary reading of a Word document only keeps its 8-bit text: this one's text is in
// 16-bit characters, so the words are not found there.
TEST(VarlenCliFormats, ConversionWordBinaire) {
  InstallationDeTest inst;
  const ExecutionCli r = executerCli(inst, "--word-conversion binary text " + q(kFixtures / "texte.doc"), false);
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(r.sortie.find("pivoines"), std::string::npos);
}

TEST(VarlenCliFormats, RefusPartielEtAnalyse) {
  InstallationDeTest inst;
  const fs::path a = inst.racine() / "a.txt";
  InstallationDeTest::ecrire(a, "Un texte lisible.\n");
  const fs::path xps = kFixtures / "document.xps";
  // One document refused among readable ones: the warning, the others' text, status 0.
  ExecutionCli r = executerCli(inst, "text " + q(xps) + " " + q(a));
  EXPECT_EQ(r.code, 0) << r.sortie;
  EXPECT_NE(r.sortie.find("Un texte lisible."), std::string::npos);
  EXPECT_NE(r.sortie.find("--format xps=on"), std::string::npos) << r.sortie;
  // Standard output holds only the text.
  r = executerCli(inst, "text " + q(xps) + " " + q(a), false);
  EXPECT_EQ(r.sortie, "Un texte lisible.\n");

  // analyse: every document refused is a failure.
  r = executerCli(inst, "analyse " + q(xps));
  EXPECT_EQ(r.code, 1) << r.sortie;
  EXPECT_NE(r.sortie.find("--format xps=on analyse"), std::string::npos) << r.sortie;
  // An empty document alone gives nothing to read either.
  const fs::path vide = inst.racine() / "vide.txt";
  InstallationDeTest::ecrire(vide, "");
  EXPECT_EQ(executerCli(inst, "text " + q(vide)).code, 1);
}

TEST(VarlenCliFormats, ValeursIncorrectes) {
  InstallationDeTest inst;
  const fs::path a = inst.racine() / "a.txt";
  InstallationDeTest::ecrire(a, "texte\n");
  const std::pair<const char*, const char*> cas[] = {
      {"--format xyz=on", "NOM=on ou NOM=off"},
      {"--format pdf=peut-etre", "NOM=on ou NOM=off"},
      {"--format pdf", "NOM=on ou NOM=off"},
      {"--word-conversion rapide", "binary ou deep"},
      {"--format", "NOM=on ou NOM=off"},  // "text" taken for its value
  };
  for (const auto& [options, message] : cas) {
    const std::string commande = std::string(options) + " text " + q(a);
    const ExecutionCli r = executerCli(inst, commande);
    EXPECT_EQ(r.code, 2) << commande << "\n" << r.sortie;
    EXPECT_NE(r.sortie.find(message), std::string::npos) << commande << "\n" << r.sortie;
  }
}
