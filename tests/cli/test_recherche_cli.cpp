// varlen-cli search and terms, run as built with the compiled dictionaries on a fixture
// text whose counts are known: the occurrences of every form of a lemma, the aligned
// concordance, the JSON document, the terminology, and the errors of use.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "support/execution_cli.hpp"

namespace fs = std::filesystem;

namespace {
std::string q(const fs::path& p) { return "'" + p.string() + "'"; }

class RechercheCli : public ::testing::Test {
 protected:
  void SetUp() override {
    const fs::path dico = fs::path(VARLEN_STAGE_DIR) / "Dico";
    for (const char* ext : {"lv8", "sv8", "vv8", "av8", "zv8"})
      if (!fs::exists(dico / (std::string("frglex.") + ext))) GTEST_SKIP() << "dictionnaires absents de " << dico;
    texte = fs::path(VARLEN_TEST_DATA) / "recherche" / "femmes.txt";
    base = " --dico " + q(dico) + " --no-scenario ";
  }
  nlohmann::json json(const std::string& arguments) {
    const ExecutionCli r = executerCli(inst, arguments, false);
    EXPECT_EQ(r.code, 0) << r.sortie;
    return nlohmann::json::parse(r.sortie, nullptr, false);
  }

  InstallationDeTest inst;
  fs::path texte;
  std::string base;
};
}  // namespace

TEST_F(RechercheCli, LemmeDUnNomEtSesFormes) {
  // "femme" 4 times and "femmes" twice in the fixture, all nouns.
  for (const char* critere : {"femme", "Femmes"}) {
    const nlohmann::json j = json(std::string("search ") + critere + " --json" + base + q(texte));
    ASSERT_FALSE(j.is_discarded());
    EXPECT_EQ(j["criteria"], critere);
    ASSERT_FALSE(j["senses"].empty());
    bool cherche = false;
    for (const auto& s : j["senses"]) cherche = cherche || s["searched"].get<bool>();
    EXPECT_TRUE(cherche);
    const auto& o = j["occurrences"];
    ASSERT_EQ(o.size(), 6u) << j.dump(1);
    std::multiset<std::string> formes;
    int derniere = 0;
    for (const auto& x : o) {
      formes.insert(x["form"].get<std::string>());
      EXPECT_EQ(x["lemma"], "femme");
      EXPECT_EQ(x["document"], texte.string());
      EXPECT_GT(x["position"].get<int>(), derniere);
      derniere = x["position"].get<int>();
      EXPECT_GE(x["proposition"].get<int>(), 1);
    }
    EXPECT_EQ(formes.count("femme"), 4u);
    EXPECT_EQ(formes.count("femmes"), 2u);
    // Contexts of the first one: the start of the text on the left.
    EXPECT_EQ(o[0]["left"], "La");
    EXPECT_EQ(o[0]["right"].get<std::string>().substr(0, 16), "attend le train.");
  }
}

TEST_F(RechercheCli, ConcordanceAligneeSurLeMot) {
  const ExecutionCli r = executerCli(inst, "search 'marcher' --width 20" + base + q(texte), false);
  ASSERT_EQ(r.code, 0) << r.sortie;
  std::istringstream lignes(r.sortie);
  std::string l;
  std::set<size_t> colonnes;
  int n = 0;
  while (std::getline(lignes, l)) {
    ++n;
    EXPECT_EQ(l.rfind("femmes.txt  ", 0), 0u) << l;
    // The word starts in the same column on every line (counted in characters).
    const size_t p = l.find("march");
    ASSERT_NE(p, std::string::npos) << l;
    std::string avant = l.substr(0, p);
    size_t caracteres = 0;
    for (char c : avant) caracteres += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    colonnes.insert(caracteres);
  }
  EXPECT_EQ(n, 2) << r.sortie;  // "marchent" and "marchait"
  EXPECT_EQ(colonnes.size(), 1u) << r.sortie;
}

TEST_F(RechercheCli, TermesLesPlusFrequentsDAbord) {
  const nlohmann::json j = json("terms --json" + base + q(texte));
  ASSERT_FALSE(j.is_discarded());
  const auto& t = j["terms"];
  ASSERT_FALSE(t.empty());
  for (size_t i = 1; i < t.size(); ++i) EXPECT_GE(t[i - 1]["count"], t[i]["count"]);
  bool chemin = false;
  for (const auto& x : t)
    if (x["term"] == "chemin de fer") {
      chemin = true;
      EXPECT_EQ(x["count"], 3);
    }
  EXPECT_TRUE(chemin) << j.dump(1);
  // The text output: the count, then the term with blanks.
  const ExecutionCli r = executerCli(inst, "terms" + base + q(texte), false);
  ASSERT_EQ(r.code, 0);
  EXPECT_NE(r.sortie.find("     3  chemin de fer\n"), std::string::npos) << r.sortie;
}

TEST_F(RechercheCli, MauvaisesEntrees) {
  const struct {
    std::string arguments;
    int code;
    const char* message;
  } cas[] = {
      {"search ''" + base + q(texte), 2, "aucun mot"},
      {"search ' ,;!? '" + base + q(texte), 2, "aucun mot"},
      {"search femme" + base, 2, "aucun document"},
      {"search femme" + base + "'/nulle/part.txt'", 1, "/nulle/part.txt"},
      {"search femme --width x" + base + q(texte), 2, "--width"},
      {"search femme --sense 99" + base + q(texte), 2, "pas de sens"},
      {"search" + base, 2, "CRITERES"},
      {"terms --inconnue" + base + q(texte), 2, "--inconnue"},
  };
  for (const auto& c : cas) {
    const ExecutionCli r = executerCli(inst, c.arguments);
    EXPECT_EQ(r.code, c.code) << c.arguments << "\n" << r.sortie;
    EXPECT_NE(r.sortie.find(c.message), std::string::npos) << c.arguments << "\n" << r.sortie;
  }
  // A line of 10,000 characters and a word the lexicon does not know: no occurrence,
  // no failure.
  const nlohmann::json j = json("search '" + std::string(10000, 'z') + "' --json" + base + q(texte));
  ASSERT_FALSE(j.is_discarded());
  EXPECT_TRUE(j["occurrences"].empty());
  const nlohmann::json k = json("search xqzvwk --json" + base + q(texte));
  EXPECT_TRUE(k["occurrences"].empty());
  EXPECT_EQ(k["senses"].size(), 1u);
}
