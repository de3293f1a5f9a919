// The criteria parser and the search with the compiled dictionaries: the senses of a
// table of criteria lines, a word of the Scenario, and the occurrences of a lemma
// against a plain count of its forms in an analysed text.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "analysis/analyse.hpp"
#include "frame/contexte.hpp"
#include "frame/contexte_types.hpp"
#include "frame/encodage.hpp"
#include "support/catalogue_test.hpp"
#include "support/dossier_temporaire.hpp"
#include "wordsearch/ajout_scenario.hpp"
#include "wordsearch/criteres_mots.hpp"
#include "wordsearch/recherche_mots.hpp"

using namespace varlen;
namespace fs = std::filesystem;

namespace {
bool dictionnairesPresents() {
  for (const char* ext : {"lv8", "sv8", "vv8", "av8", "zv8"})
    if (!fs::exists(fs::path(VARLEN_STAGE_DIR) / "Dico" / (std::string("frglex.") + ext))) return false;
  return true;
}

class CriteresDictionnaires : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!dictionnairesPresents()) GTEST_SKIP() << "dictionnaires absents (build/Dico)";
    ctx.catalogue = catalogueDeTest();
    ChargerDictionnaires(ctx, fs::path(VARLEN_STAGE_DIR) / "Dico");
  }
  // The senses of a line, each as its level and its line (UTF-8).
  std::vector<std::string> sens(const char* ligne) {
    p.Analyser(utf8VersAnsi(ligne));
    std::vector<std::string> r;
    for (const SensMot& s : p.sens()) r.push_back(std::to_string(s.niveau) + " " + ansiVersUtf8(s.ligne));
    return r;
  }
  bool contient(const std::vector<std::string>& v, const std::string& s) {
    return std::find(v.begin(), v.end(), s) != v.end();
  }
  Contexte ctx;
  TScenParser p{ctx};
};
}  // namespace

TEST_F(CriteresDictionnaires, SensDUneTableDeLignes) {
  // Single word, plural, locution, elided form, verb form, unknown word.
  {
    const auto s = sens("femme");
    ASSERT_FALSE(s.empty());
    EXPECT_EQ(s[0], "6 femme");
    EXPECT_TRUE(contient(s, "1 femme = femme (Hommes et femmes) "));
  }
  EXPECT_EQ(sens("Femmes")[0], "6 femmes (femme)");
  {
    const auto s = sens("pomme de terre");
    ASSERT_EQ(p.criteres().size(), 3u);
    EXPECT_EQ(p.criteres()[0].texte, "pomme_de_terre");
    EXPECT_TRUE(p.criteres()[1].texte.empty() && p.criteres()[2].texte.empty());
    EXPECT_EQ(s[0].substr(0, 16), "6 pomme_de_terre");
    for (const SensMot& x : p.sens()) EXPECT_EQ(x.critere, 0);
  }
  {
    // Not joined across the comma: three criteria, each resolved.
    sens("pomme, de terre");
    ASSERT_EQ(p.criteres().size(), 3u);
    EXPECT_EQ(p.criteres()[0].texte, "pomme");
    EXPECT_EQ(p.criteres()[1].texte, "de");
    EXPECT_EQ(p.criteres()[1].operateur, ',');
    std::set<int> resolus;
    for (const SensMot& x : p.sens()) resolus.insert(x.critere);
    EXPECT_EQ(resolus, (std::set<int>{0, 1, 2}));
  }
  {
    const auto s = sens("aujourd'hui");
    EXPECT_EQ(p.criteres()[0].texte, "aujourd_hui");
    ASSERT_FALSE(s.empty());
    EXPECT_TRUE(p.sens()[0].desactive);  // a reading that is neither verb nor adjective
  }
  {
    // A verb form: its reading with the infinitive, which can be chosen.
    sens("marchait");
    bool verbe = false;
    for (const SensMot& x : p.sens())
      if (x.estLectureLemme() && x.texte == "marcher") {
        verbe = true;
        EXPECT_FALSE(x.desactive);
        EXPECT_GT(x.lemme, 0);
      }
    EXPECT_TRUE(verbe);
  }
  {
    // Unknown to every dictionary: one preselected line naming the word.
    const auto s = sens("xqzvwk");
    ASSERT_EQ(s.size(), 1u);
    EXPECT_EQ(s[0].substr(2), "xqzvwk = xqzvwk");
    EXPECT_TRUE(p.sens()[0].preselectionne);
    EXPECT_EQ(sens("xqzvwks")[0].substr(2), "xqzvwks = xqzvwk");  // listed singular
  }
  // Nothing to resolve.
  for (const char* vide : {"", "   ", "!?.", ",,,"}) {
    EXPECT_TRUE(sens(vide).empty()) << vide;
    EXPECT_TRUE(p.criteres().empty()) << vide;
  }
  // A hundred criteria: the first twenty are resolved.
  std::string longue;
  for (int i = 0; i < 100; ++i) longue += "femme, ";
  const auto beaucoup = sens(longue.c_str());
  EXPECT_EQ(p.criteres().size(), 100u);
  EXPECT_EQ(p.sens().back().critere, TParseCmdCriteres::MAX_RESOLUS - 1);
  EXPECT_LE(beaucoup.size(), size_t(TParseCmdCriteres::MAX_SENS));
  EXPECT_EQ(sens(std::string(10000, 'z').c_str()).size(), size_t(TParseCmdCriteres::MAX_RESOLUS));
}

TEST_F(CriteresDictionnaires, MotDuScenarioEtSensRecents) {
  Scenario& sc = *ctx.scenario;
  sc.AjouterEntree(EntreeScenario::groupe(1, "Famille", 0));
  sc.AjouterEntree(EntreeScenario::item(scn::Mot, "femme", "Famille", 1));
  ASSERT_TRUE(sc.ReconstruireIndex(false));
  auto s = sens("femmes");
  ASSERT_FALSE(s.empty());
  EXPECT_EQ(s[0], "4 femmes = Famille");
  EXPECT_EQ(p.sens()[0].groupe, int32_t(sc.ClasseDuMot("femme")));
  // A Scenario group sense is not a search by form.
  EXPECT_FALSE(CibleDuSens(p.sens()[0], ctx).parForme);

  // A meaning chosen once is preselected the next time.
  int classe = -1;
  for (size_t i = 0; i < p.sens().size(); ++i)
    if (p.sens()[i].niveau == 1) classe = int(i);
  ASSERT_GE(classe, 0);
  EXPECT_FALSE(p.sens()[size_t(classe)].preselectionne);
  p.Choisir(classe);
  sens("femmes");
  EXPECT_TRUE(p.sens()[size_t(classe)].preselectionne);
}

TEST_F(CriteresDictionnaires, OccurrencesDUnLemmeContreUnComptageDesFormes) {
  ctx.pileFichiers->Ajouter((fs::path(VARLEN_TEST_DATA) / "recherche" / "femmes.txt").string());
  ASSERT_TRUE(AnalyserLeTexte(ctx));
  int formes = 0;
  for (const NoeudMot* n = ctx.pileMots.premier()->suivant; n != ctx.pileMots.fin(); n = n->suivant)
    if ((n->mot() == "femme" || n->mot() == "femmes") && n->attributs.categorie.estNom()) ++formes;
  EXPECT_EQ(formes, 6);
  p.Analyser("femme");
  std::vector<CibleRecherche> cibles;
  for (const SensMot& s : p.sens())
    if (s.niveau == niveau_sens::Substantif) {
      EXPECT_FALSE(s.desactive);  // the lemma occurs in the text
      cibles.push_back(CibleDuSens(s, ctx));
    }
  const std::vector<Occurrence> o = ChercherOccurrences(ctx.pileMots, cibles, ctx);
  EXPECT_EQ(int(o.size()), formes);
  // The word as written, whole or as a prefix.
  int ecrites = 0;
  for (const NoeudMot* n = ChercherMotDansTexte(ctx.pileMots, "femme", true, nullptr); n;
       n = ChercherMotDansTexte(ctx.pileMots, "femme", true, n))
    ++ecrites;
  EXPECT_EQ(ecrites, 4);
  int prefixes = 0;
  for (const NoeudMot* n = ChercherMotDansTexte(ctx.pileMots, "femm", false, nullptr); n;
       n = ChercherMotDansTexte(ctx.pileMots, "femm", false, n))
    ++prefixes;
  EXPECT_EQ(prefixes, 6);
  // A lemma absent from the text is listed but cannot be chosen.
  p.Analyser("girafe");
  for (const SensMot& s : p.sens()) {
    if (s.niveau == niveau_sens::Substantif) {
      EXPECT_TRUE(s.desactive);
    }
  }
}

TEST(AjoutScenario, NouveauxGroupesEnregistresAvecSauvegarde) {
  DossierTemporaire d;
  Contexte ctx;
  ctx.catalogue = catalogueDeTest();
  Scenario& sc = *ctx.scenario;
  sc.AjouterEntree(EntreeScenario::groupe(1, "Famille", 0));
  sc.AjouterEntree(EntreeScenario::item(scn::Mot, "femme", "Famille", 1));
  ASSERT_TRUE(sc.EcrireFichier(d.chemin() / "essai.scn"));
  const std::string avant = sc.texteFichier();
  const int n = AjouterAuScenario(ctx, {{"chemin_de_fer", 0, '?'}, {"marcher", 0, 'V'}}, d.chemin(), "essai.scn");
  EXPECT_EQ(n, 2);
  // The previous file is kept, the new one read back holds the word in its own group.
  EXPECT_TRUE(fs::exists(d.chemin() / "essai.bak"));
  Scenario relu(ctx);
  ASSERT_TRUE(relu.Charger(d.chemin() / "essai.scn"));
  EXPECT_NE(relu.ClasseDuMot("chemin_de_fer"), 0u);
  EXPECT_NE(relu.ClasseDuMot("femme"), 0u);
  EXPECT_NE(relu.texteFichier(), avant);
  EXPECT_NE(sc.ClasseDuMot("chemin_de_fer"), 0u);  // the index of the context follows
  // Nothing to add: nothing written.
  const auto date = fs::last_write_time(d.chemin() / "essai.scn");
  EXPECT_EQ(AjouterAuScenario(ctx, {}, d.chemin(), "essai.scn"), 0);
  EXPECT_EQ(fs::last_write_time(d.chemin() / "essai.scn"), date);
}
