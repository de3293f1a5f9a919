// varlen-cli analyse with its result options and varlen-cli gexf, run as built with the
// compiled dictionaries and the default Scenario on our own texts: the JSON document and
// its keys, the printed lists, the run settings, the GEXF files (validated against the
// GEXF 1.1 schema when ../shared and jing are there) and the errors of use.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "support/execution_cli.hpp"

namespace fs = std::filesystem;

namespace {
std::string q(const fs::path& p) { return "'" + p.string() + "'"; }
bool contient(const std::string& s, const std::string& t) { return s.find(t) != std::string::npos; }

class ResultatsCli : public ::testing::Test {
 protected:
  void SetUp() override {
    dico = fs::path(VARLEN_STAGE_DIR) / "Dico";
    scenario = fs::path(VARLEN_STAGE_DIR) / "Scenario" / "Concepts FR V8.scn";
    for (const char* ext : {"lv8", "sv8", "vv8", "av8", "zv8"})
      if (!fs::exists(dico / (std::string("frglex.") + ext)))
        GTEST_SKIP() << "dictionnaires absents de " << dico;
    if (!fs::exists(scenario)) GTEST_SKIP() << "Sc\xC3\xA9nario par d\xC3\xA9" "faut absent";
    const fs::path textes = fs::path(VARLEN_TEST_DATA) / "analyse";
    narratif = textes / "narratif.txt";
    argumentatif = textes / "argumentatif.txt";
    base = " --dico " + q(dico) + " --scenario " + q(scenario) + " ";
  }

  InstallationDeTest inst;
  fs::path dico, scenario, narratif, argumentatif;
  std::string base;
};
}  // namespace

TEST_F(ResultatsCli, DocumentJsonEtSesCles) {
  // Standard error joins the output: any message there would spoil the document.
  ExecutionCli r = executerCli(inst, "analyse --json" + base + q(narratif) + " " + q(argumentatif));
  ASSERT_EQ(r.code, 0) << r.sortie;
  const nlohmann::json j = nlohmann::json::parse(r.sortie, nullptr, false);
  ASSERT_FALSE(j.is_discarded()) << r.sortie.substr(0, 400);
  for (const char* cle : {"documents", "words", "propositions", "threshold", "style", "categories", "classes",
                          "relations", "bursts", "episodes", "remarkable", "lemmas"})
    EXPECT_TRUE(j.contains(cle)) << cle;
  ASSERT_EQ(j["documents"].size(), 2u);
  EXPECT_EQ(j["documents"][0], narratif.string());
  EXPECT_GT(j["words"].get<int>(), 1000);
  EXPECT_GT(j["propositions"].get<int>(), 100);

  // The 77 categories in index order; index 48 counts the words; indices no count
  // reaches (1, 2, ...) have an empty label and nothing is reported for them.
  ASSERT_EQ(j["categories"].size(), 77u);
  for (int i = 0; i < 77; ++i) EXPECT_EQ(j["categories"][i]["index"], i + 1);
  EXPECT_EQ(j["categories"][47]["label"], "Mot");
  EXPECT_EQ(j["categories"][47]["count"], j["words"]);
  EXPECT_EQ(j["categories"][0]["label"], "");

  // Every level has classes of positive frequency, most frequent first, whatever the
  // threshold; the Scenario groups come from the default Scenario.
  for (const char* n : {"1", "2", "3", "4"}) {
    const auto& l = j["classes"][n];
    ASSERT_FALSE(l.empty()) << "niveau " << n;
    for (const auto& c : l) {
      EXPECT_GT(c["count"].get<int>(), 0);
      EXPECT_FALSE(c["name"].get<std::string>().empty());
      EXPECT_TRUE(c.contains("actant"));
    }
    if (std::string(n) != "4") {
      for (size_t k = 1; k < l.size(); ++k) EXPECT_GE(l[k - 1]["count"], l[k]["count"]) << "niveau " << n;
    }
  }
  EXPECT_EQ(j["relations"]["level"], 1);
  ASSERT_FALSE(j["relations"]["list"].empty());
  for (const auto& rel : j["relations"]["list"]) EXPECT_GT(rel["count"].get<int>(), 0);

  // Remarkable propositions: the retained ones, with their text, at or above the threshold.
  const auto& rq = j["remarkable"];
  EXPECT_GT(rq["listed"].get<int>(), 0);
  EXPECT_EQ(rq["retained"].get<size_t>(), rq["propositions"].size());
  for (const auto& p : rq["propositions"]) {
    EXPECT_GE(p["score"].get<int>(), rq["threshold"].get<int>());
    EXPECT_FALSE(p["text"].get<std::string>().empty());
  }
  for (const auto& e : j["episodes"]) EXPECT_LE(e["start"].get<int>(), e["end"].get<int>());
  ASSERT_FALSE(j["lemmas"]["verbs"].empty());
  EXPECT_FALSE(j["lemmas"]["nouns"].empty());
  EXPECT_GE(j["lemmas"]["verbs"][0]["count"], j["lemmas"]["verbs"].back()["count"]);
  // The two documents are announced in the style lines.
  bool deux = false;
  for (const auto& l : j["style"]) deux = deux || l.get<std::string>().rfind("2 ", 0) == 0;
  EXPECT_TRUE(deux) << j["style"].dump();
}

TEST_F(ResultatsCli, ListesImprimeesEtReglages) {
  // The style section opens with the style line (how well the styles are found is
  // measured on the style reference), and the remarkable propositions follow.
  ExecutionCli r = executerCli(inst, "analyse --style --remarkable --lemmas verbs" + base + q(narratif), false);
  ASSERT_EQ(r.code, 0) << r.sortie;
  EXPECT_EQ(r.sortie.rfind("== Style\nStyle ", 0), 0u) << r.sortie;
  EXPECT_FALSE(contient(r.sortie, "\n/\n"));  // no text store printed with results
  // Proposition texts: a word is written against the elided word before it.
  EXPECT_TRUE(contient(r.sortie, "porta l'enveloppe chez le maire")) << r.sortie;
  EXPECT_FALSE(contient(r.sortie, "' ")) << r.sortie;

  // The threshold settings reach the run: a minimum of 7 words, then 10 ten-thousandths
  // of a text of fewer than 1000 words (0).
  r = executerCli(inst, "analyse --json --threshold-words 7" + base + q(narratif), false);
  ASSERT_EQ(r.code, 0);
  nlohmann::json j = nlohmann::json::parse(r.sortie);
  EXPECT_EQ(j["threshold"], 7);
  const int mots = j["words"];
  r = executerCli(inst, "analyse --json --threshold-factor 10 --relations-level 4" + base + q(narratif), false);
  ASSERT_EQ(r.code, 0);
  j = nlohmann::json::parse(r.sortie);
  EXPECT_EQ(j["threshold"], mots * 10 / 10000);
  EXPECT_EQ(j["relations"]["level"], 4);

  // --classes 4 prints the Scenario tree: sub-groups indented under their top group.
  r = executerCli(inst, "analyse --classes 4 --threshold-words 1" + base + q(narratif), false);
  ASSERT_EQ(r.code, 0);
  EXPECT_TRUE(contient(r.sortie, "\n  ")) << r.sortie;

  // Without a Scenario, level 4 is empty.
  r = executerCli(inst, "analyse --json --no-scenario --dico " + q(dico) + " " + q(narratif), false);
  ASSERT_EQ(r.code, 0);
  EXPECT_TRUE(nlohmann::json::parse(r.sortie)["classes"]["4"].empty());

  // --words with results: the words, then the results.
  r = executerCli(inst, "analyse --words --style" + base + q(narratif), false);
  ASSERT_EQ(r.code, 0);
  EXPECT_EQ(r.sortie.rfind("1\t", 0), 0u) << r.sortie.substr(0, 200);
  EXPECT_TRUE(contient(r.sortie, "\n== "));
}

// The lemma printed for each word is the one the lemma lists count: every verb and
// adjective lemma of --tsv is in the lists of the same text, and the cases of
// tests/data/lemmes (compound nouns, plurals, capitalised adjectives) read as expected.
TEST_F(ResultatsCli, LemmesImprimesEtComptes) {
  const fs::path dossier = fs::path(VARLEN_TEST_DATA) / "lemmes";
  const std::string texte = q(dossier / "texte.txt");
  ExecutionCli r = executerCli(inst, "analyse --tsv" + base + texte, false);
  ASSERT_EQ(r.code, 0) << r.sortie;
  const std::string tsv = "\n" + r.sortie;
  std::ifstream attendu(dossier / "attendu.tsv");
  std::string ligne;
  int cas = 0;
  while (std::getline(attendu, ligne)) {
    if (ligne.empty() || ligne[0] == '#') continue;
    ++cas;
    EXPECT_TRUE(contient(tsv, "\n" + ligne + "\n")) << ligne << "\n" << r.sortie;
  }
  EXPECT_GE(cas, 10);
  // A plural noun printed with its singular is counted under it, never apart
  // ("chevaux" under "cheval", "petits-enfants" under "petit-enfant").
  ExecutionCli jt = executerCli(inst, "analyse --json --threshold-words 1" + base + texte, false);
  ASSERT_EQ(jt.code, 0);
  std::set<std::string> noms;
  const nlohmann::json jtexte = nlohmann::json::parse(jt.sortie);
  for (const auto& l : jtexte["lemmas"]["nouns"]) noms.insert(l["lemma"].get<std::string>());
  std::ifstream attendus(dossier / "attendu.tsv");
  while (std::getline(attendus, ligne)) {
    const size_t t1 = ligne.find('\t'), t2 = ligne.rfind('\t');
    if (ligne.empty() || ligne[0] == '#' || t1 == std::string::npos || ligne.substr(t1 + 1, t2 - t1 - 1) != "8") continue;
    const std::string forme = ligne.substr(0, t1), lemme = ligne.substr(t2 + 1);
    if (forme != lemme) {
      EXPECT_FALSE(noms.count(forme)) << forme << " compté à part de " << lemme;
    }
  }
  // Nouns print the row the list counts: abbreviations, ligatures, always-plural nouns.
  for (const char* l : {"cheval", "petit-enfant", "madame", "\xC5\x93il", "seconde", "lunette", "docteur",
                        "s\xC5\x93ur"})
    EXPECT_TRUE(noms.count(l)) << l;

  for (const fs::path& doc : {narratif, argumentatif}) {
    r = executerCli(inst, "analyse --tsv" + base + q(doc), false);
    ASSERT_EQ(r.code, 0) << r.sortie;
    std::set<std::string> verbes, adjectifs, substantifs;
    std::istringstream lignes(r.sortie);
    while (std::getline(lignes, ligne)) {
      const size_t t1 = ligne.find('\t'), t2 = ligne.rfind('\t');
      if (t1 == std::string::npos || t2 == t1) continue;
      const std::string code = ligne.substr(t1 + 1, t2 - t1 - 1), lemme = ligne.substr(t2 + 1);
      if (code == "1") verbes.insert(lemme);
      if (code == "4") adjectifs.insert(lemme);
      if (code == "8" || code == "0") substantifs.insert(lemme);
    }
    ExecutionCli j = executerCli(inst, "analyse --json --threshold-words 1" + base + q(doc), false);
    ASSERT_EQ(j.code, 0);
    const nlohmann::json json = nlohmann::json::parse(j.sortie);
    for (const auto& [nature, imprimes] : {std::pair{"verbs", &verbes}, {"adjectives", &adjectifs}}) {
      std::set<std::string> comptes;
      for (const auto& l : json["lemmas"][nature]) comptes.insert(l["lemma"].get<std::string>());
      ASSERT_FALSE(imprimes->empty()) << nature;
      for (const std::string& l : *imprimes) EXPECT_TRUE(comptes.count(l)) << nature << " : " << l;
    }
    // A noun is counted under the lemma printed for it (nouns without a class are
    // printed but not counted).
    for (const auto& l : json["lemmas"]["nouns"])
      EXPECT_TRUE(substantifs.count(l["lemma"].get<std::string>())) << "nouns : " << l["lemma"];
  }
}

TEST_F(ResultatsCli, ExportGexf) {
  const fs::path sortie = inst.racine() / "export" / "Projet 1";
  ExecutionCli r = executerCli(inst, "gexf --matrix --level --out " + q(sortie) + base + q(narratif) + " " +
                                         q(argumentatif));
  ASSERT_EQ(r.code, 0) << r.sortie;
  EXPECT_TRUE(contient(r.sortie, "Traitement termin\xC3\xA9.")) << r.sortie;
  for (const char* f : {"Documents-list.xml", "VarlenOntology.gexf", "VarlenRelations.gexf", "VarlenMatrix.gexf"})
    EXPECT_TRUE(fs::exists(sortie / f)) << f;
  const std::string liste = InstallationDeTest::lire(sortie / "Documents-list.xml");
  EXPECT_TRUE(contient(liste, "shortname=\"narratif.txt\""));
  const std::string onto = InstallationDeTest::lire(sortie / "VarlenOntology.gexf");
  EXPECT_TRUE(contient(onto, "<edge id=\"1\" source=\"d1\""));

  const fs::path schema = fs::path(VARLEN_SHARED_DIR) / "data/gexf/1.1draft/gexf.rnc";
  if (fs::exists(schema) && std::system("command -v jing >/dev/null 2>&1") == 0) {
    for (const char* f : {"VarlenOntology.gexf", "VarlenRelations.gexf", "VarlenMatrix.gexf"}) {
      const std::string commande = "jing -c " + q(schema) + " " + q(sortie / f);
      EXPECT_EQ(std::system(commande.c_str()), 0) << f;
    }
  }

  // A folder that cannot be made, a Scenario of one group, a bad value: the message and
  // a failure status, nothing written.
  InstallationDeTest::ecrire(inst.racine() / "fichier", "x");
  const fs::path mauvais = inst.racine() / "fichier" / "sous";
  const fs::path seul = inst.racine() / "seul.scn";
  InstallationDeTest::ecrire(seul, "G#0V\t1\tconcepts\r\n");
  struct Cas {
    std::string arguments;
    int code;
    const char* message;
  } cas[] = {
      {"gexf --out " + q(mauvais) + base + q(narratif), 1, "Dossier en sortie incorrect"},
      {"gexf --out " + q(inst.racine() / "e2") + " --dico " + q(dico) + " --scenario " + q(seul) + " " + q(narratif), 1,
       "Aucune Ontologie"},
      {"gexf" + base + q(narratif), 2, "Usage"},
      {"analyse --classes 5" + base + q(narratif), 2, "--classes attend"},
      {"analyse --lemmas pronouns" + base + q(narratif), 2, "--lemmas attend"},
      {"analyse --json --scenario " + q(inst.racine() / "absent.scn") + " --dico " + q(dico) + " " + q(narratif), 1,
       ""},
      // A folder given for a file is refused like an unreadable file.
      {"analyse --json --scenario " + q(inst.racine()) + " --dico " + q(dico) + " " + q(narratif), 1,
       "Impossible de lire"},
      {"analyse --style --delimiters " + q(inst.racine() / "absent.dlm") + base + q(narratif), 1, "absent.dlm"},
      {"analyse --style --delimiters " + q(inst.racine()) + base + q(narratif), 1, "illisibles"},
      {"analyse --relations-level 0" + base + q(narratif), 2, "--relations-level attend"},
  };
  for (const Cas& c : cas) {
    r = executerCli(inst, c.arguments);
    EXPECT_EQ(r.code, c.code) << c.arguments << "\n" << r.sortie;
    EXPECT_TRUE(contient(r.sortie, c.message)) << c.arguments << "\n" << r.sortie;
  }
  EXPECT_FALSE(fs::exists(inst.racine() / "e2" / "VarlenOntology.gexf"));
}
