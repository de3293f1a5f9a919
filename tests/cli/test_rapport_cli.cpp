// varlen-cli report, run as built on our own texts with the compiled dictionaries and
// the default Scenario: the workbook read back and checked against the analysis, the
// PDF read back with pdftotext, and the refusals (existing file, bad folder).
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "converters/archive_zip.hpp"
#include "support/execution_cli.hpp"

namespace fs = std::filesystem;

namespace {
// Single quotes keep the shell from splitting paths such as the default Scenario's, which contains
// blanks. The path itself must hold no single quote.
std::string q(const fs::path& p) { return "'" + p.string() + "'"; }
bool contient(const std::string& s, const std::string& t) { return s.find(t) != std::string::npos; }
std::string minuscules(std::string s) {
  // The unsigned char parameter matters: std::tolower is undefined for the negative values that
  // UTF-8 bytes can take as plain char.
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return s;
}
// Returns standard output only. A command that cannot be started gives an empty string and the
// exit status is dropped, so callers must check the text.
std::string sortieDe(const std::string& commande) {
  std::string s;
  if (std::FILE* p = ::popen(commande.c_str(), "r")) {
    char b[4096];
    size_t n;
    while ((n = std::fread(b, 1, sizeof b, p)) > 0) s.append(b, n);
    ::pclose(p);
  }
  return s;
}

// A skip in SetUp returns at once and the test body does not run, so no test sees narratif or base
// unset.
class RapportCli : public ::testing::Test {
 protected:
  void SetUp() override {
    dico = fs::path(VARLEN_STAGE_DIR) / "Dico";
    scenario = fs::path(VARLEN_STAGE_DIR) / "Scenario" / "Concepts FR V8.scn";
    for (const char* ext : {"lv8", "sv8", "vv8", "av8", "zv8"})
      if (!fs::exists(dico / (std::string("frglex.") + ext))) GTEST_SKIP() << "dictionnaires absents de " << dico;
    // The literal is split because a hex escape takes every hex digit after it: the "fa" of the
    // next word would otherwise join \xA9.
    if (!fs::exists(scenario)) GTEST_SKIP() << "Sc\xC3\xA9nario par d\xC3\xA9" "faut absent";
    narratif = fs::path(VARLEN_TEST_DATA) / "analyse" / "narratif.txt";
    // The blanks at both ends let the tests join this directly between a command and its document.
    base = " --dico " + q(dico) + " --scenario " + q(scenario) + " ";
  }
  InstallationDeTest inst;
  fs::path dico, scenario, narratif;
  std::string base;
};
}  // namespace

TEST_F(RapportCli, ClasseurEtPdfCommeLAnalyse) {
#ifndef VARLEN_RAPPORT_PDF
  // Skips the whole test, workbook checks included, because the single run below asks for both
  // outputs.
  GTEST_SKIP() << "varlen-cli construit sans Qt : pas de rapport PDF";
#endif
  const fs::path xlsx = inst.racine() / "rapport.xlsx", pdf = inst.racine() / "rapport.pdf";
  ExecutionCli r = executerCli(inst, "report --xlsx " + q(xlsx) + " --pdf " + q(pdf) + base + q(narratif));
  ASSERT_EQ(r.code, 0) << r.sortie;
  ASSERT_TRUE(fs::exists(xlsx));

  // The Scenario frequencies of the analysis, by name.
  ExecutionCli a = executerCli(inst, "analyse --json" + base + q(narratif));
  ASSERT_EQ(a.code, 0);
  const nlohmann::json j = nlohmann::json::parse(a.sortie);
  std::map<std::string, int> frequences;
  // Names are lowercased here and again when the rows are read, so a difference in ASCII case
  // between the two outputs does not matter.
  for (const auto& c : j["classes"]["4"]) frequences[minuscules(c["name"].get<std::string>())] = c["count"].get<int>();
  ASSERT_FALSE(frequences.empty());

  // Every data row of the workbook: a Scenario class and its frequency in the analysis.
  varlen::ArchiveZip zip(xlsx);
  std::vector<std::string> partages;
  pugi::xml_document ss, feuille;
  // A missing archive entry becomes an empty string, which fails to load, so the assertion stops
  // the test there.
  ASSERT_TRUE(ss.load_string(zip.lire("xl/sharedStrings.xml").value_or("").c_str()));
  // Cells refer to these strings by position, so every entry is pushed, even one without a direct
  // text child. Leaving one out would shift all later names.
  for (pugi::xml_node si : ss.child("sst").children("si")) partages.push_back(si.child("t").text().get());
  ASSERT_TRUE(feuille.load_string(zip.lire("xl/worksheets/sheet1.xml").value_or("").c_str()));
  int lignes = 0;
  for (pugi::xml_node row : feuille.child("worksheet").child("sheetData").children("row")) {
    // Cells are found by reference, not by order, because a row may omit empty ones: row 5 looks
    // for "A5" and "B5".
    pugi::xml_node a1 = row.find_child_by_attribute("c", "r", ("A" + std::string(row.attribute("r").value())).c_str());
    pugi::xml_node b1 = row.find_child_by_attribute("c", "r", ("B" + std::string(row.attribute("r").value())).c_str());
    // A data row has a shared string in A and a non-string value in B. Headings, with text in
    // both, and incomplete rows are passed over.
    if (!a1 || !b1 || std::string(a1.attribute("t").value()) != "s" || std::string(b1.attribute("t").value()) == "s")
      continue;
    const std::string nom = minuscules(partages.at(std::stoul(a1.child("v").text().get())));
    // Must come before the lookup below, since operator[] would insert an unknown name with a
    // count of 0.
    ASSERT_TRUE(frequences.count(nom)) << nom;
    EXPECT_EQ(b1.child("v").text().as_int(), frequences[nom]) << nom;
    ++lignes;
  }
  // Without this count, a sheet whose rows were all passed over would succeed.
  EXPECT_GT(lignes, 2);

  // The PDF: its text and its pages.
  if (std::system("command -v pdftotext >/dev/null 2>&1") != 0) GTEST_SKIP() << "pdftotext absent";
  const std::string texte = sortieDe("pdftotext -layout " + q(pdf) + " -");
  for (const char* attendu : {"Statistiques", "Proposition", "Substantif", "Relations", "narratif.txt", "Classe"})
    EXPECT_TRUE(contient(texte, attendu)) << attendu;
  const std::string infos = sortieDe("pdfinfo " + q(pdf));
  const auto p = infos.find("Pages:");
  ASSERT_NE(p, std::string::npos);
  // "Pages:" is 6 characters long; stoi then skips the padding and stops at the line end, so
  // "Pages:   7" gives 7.
  EXPECT_GE(std::stoi(infos.substr(p + 6)), 5);
}

TEST_F(RapportCli, RefusSansFichierPartiel) {
  const fs::path existant = inst.racine() / "deja.xlsx";
  // Known content, compared at the end to show that the refusal left the file untouched.
  InstallationDeTest::ecrire(existant, "ancien");
  const fs::path seul = inst.racine() / "seul.scn";
  InstallationDeTest::ecrire(seul, "G#0V\t1\tconcepts\r\n");
  // Status 2 is for a command line without any output option, 1 for a request that is well formed
  // but cannot be carried out.
  struct Cas {
    std::string arguments;
    int code;
    const char* message;
  } cas[] = {
      {"report --xlsx " + q(existant) + base + q(narratif), 1, "existe d\xC3\xA9j\xC3\xA0"},
      {"report --xlsx " + q(inst.racine() / "absent" / "r.xlsx") + base + q(narratif), 1, "dossier en sortie introuvable"},
#ifdef VARLEN_RAPPORT_PDF
      {"report --pdf " + q(inst.racine()) + base + q(narratif), 1, "est un dossier"},
#else
      {"report --pdf " + q(inst.racine()) + base + q(narratif), 1, "construit sans Qt"},
#endif
      {"report" + base + q(narratif), 2, "--xlsx"},
      {"report --xlsx " + q(inst.racine() / "s.xlsx") + " --dico " + q(dico) + " --scenario " + q(seul) + " " +
           q(narratif), 1, "Aucune ontologie ni Sc\xC3\xA9nario exploitable"},
      {"report --xlsx " + q(inst.racine() / "c.xlsx") + " --tables branche --class inexistante" + base + q(narratif), 1,
       "classe du Sc\xC3\xA9nario inconnue"},
  };
  for (const Cas& c : cas) {
    ExecutionCli r = executerCli(inst, c.arguments);
    EXPECT_EQ(r.code, c.code) << c.arguments << "\n" << r.sortie;
    EXPECT_TRUE(contient(r.sortie, c.message)) << c.arguments << "\n" << r.sortie;
  }
  EXPECT_EQ(InstallationDeTest::lire(existant), "ancien");
  // These two runs name a valid new file and fail for another reason, so they would show a
  // workbook created too early.
  for (const char* f : {"s.xlsx", "c.xlsx"}) EXPECT_FALSE(fs::exists(inst.racine() / f)) << f;
}
