// The analysis run: phases in order, stop points, threshold, relations base, limits.
#include <gtest/gtest.h>

#include <fstream>
#include <map>

#include "analysis/analyse.hpp"
#include "analysis/contexte_analyse.hpp"
#include "analysis/progression.hpp"
#include "analysis/statistiques.hpp"
#include "frame/contexte.hpp"
#include "frame/contexte_types.hpp"
#include "support/catalogue_test.hpp"
#include "support/dossier_temporaire.hpp"
#include "support/lexique_test.hpp"
#include "support/semantique_test.hpp"
#include "support/texte_construit.hpp"

using namespace varlen;
using namespace test_lexique;

namespace {
// A progress dialog that answers "stop" at its n-th question (0: never).
struct JaugeScriptee : IJauge {
  int arretA = 0, questions = 0;
  long long maximum = -1, position = 0;
  int questionsAvantPhase = -1;  // questions asked when the analysis phase began
  void setLibelle(int, std::string_view, bool) override {}
  void setValeur(int, std::string_view) override {}
  void setMaximum(long long n) override {
    maximum = n;
    if (n == 28) questionsAvantPhase = questions;
  }
  void majBarre(long long p) override { position = p; }
  bool peutContinuer() override { return ++questions != arretA; }
  void laisserMessages() override {}
};
struct HoteScripte : IHoteJauge {
  JaugeScriptee j;
  int ouvertes = 0, fermees = 0;
  IJauge* ouvrirJauge(bool) override {
    ++ouvertes;
    return &j;
  }
  void fermerJauge() override { ++fermees; }
  IJauge* jauge() override { return &j; }
};

class Run : public ::testing::Test {
 protected:
  Run() {
    ctx.catalogue = catalogueDeTest();
    ctx.hoteJauge = &hote;
    ctx.lexique = construire({{"le", {determinant()}}, {"la", {determinant()}},
                              {"voiture", {nom()}}, {"juge", {nom()}}, {"pomme", {nom()}},
                              {"roule", {verbe(1, 1, 1)}}, {"mange", {verbe(1, 1, 1)}},
                              {"et", {connecteur(4)}}, {"mais", {connecteur(6)}}});
    ctx.dictionnaireSemantique = std::move(charge.dico);
    ctx.dictionnaireSubstantifs = std::move(charge.noms);
  }
  void fichier(const std::string& texte) {
    auto p = dossier.chemin() / ("t" + std::to_string(++n) + ".txt");
    std::ofstream(p) << texte;
    ctx.pileFichiers->Ajouter(p.string());
  }
  test_semantique::Vocabulaire vocabulaire;
  test_semantique::DictionnaireCharge charge{vocabulaire.c};
  HoteScripte hote;
  Contexte ctx;
  DossierTemporaire dossier;
  int n = 0;
};

std::string phrases(int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += i % 2 ? "Le juge mange la pomme. " : "La voiture roule et le juge mange. ";
  return s;
}
}  // namespace

TEST_F(Run, AnalyseComplete) {
  fichier(phrases(30));
  ctx.options.setI16(opt::BaseRelations, 7);
  ctx.options.setCommutateur(opt::SeuilParNombreDeMots, false);
  ctx.options.setI16(opt::FacteurPertinence, 15);
  ctx.options.setCommutateur(opt::ScenarioToutesCategories, true);  // no Scenario: no effect
  ASSERT_TRUE(AnalyserLeTexte(ctx));
  EXPECT_EQ(hote.ouvertes, 1);
  EXPECT_EQ(hote.fermees, 1);
  EXPECT_FALSE(ctx.scalaires.analyseEnCours);
  const ContexteAnalyse& a = *ctx.analyse;
  EXPECT_TRUE(a.resultatsDisponibles);
  EXPECT_EQ(ctx.options.i16(opt::BaseRelations), 1);  // 7 is read as 1
  EXPECT_EQ(a.niveauRelations, 1);
  const StatistiquesCategories& s = *ctx.statistiques;
  EXPECT_EQ(s.compte[stat::Mot], ctx.pileMots.positionMax());
  EXPECT_EQ(a.seuilClasses, s.compte[stat::Mot] * 15 / 10000);
  EXPECT_EQ(s.compte[stat::Referent], a.motsRetenus);
  EXPECT_EQ(s.compte[stat::ReferentSecondaire], 0);
  EXPECT_EQ(a.listes[1].front(), vocabulaire.juge);  // the most frequent reference
  EXPECT_FALSE(a.relations.classees(1).empty());
  EXPECT_EQ(hote.j.position, 28);
  // A second run is accepted and starts afresh.
  ASSERT_TRUE(AnalyserLeTexte(ctx));
  EXPECT_EQ(ctx.statistiques->compte[stat::Mot], s.compte[stat::Mot]);
}

TEST_F(Run, ArretPendantLaTroisiemeMarcheEtRunEnCours) {
  fichier(phrases(10));
  ASSERT_TRUE(AnalyserLeTexte(ctx));
  const int avantPhase = hote.j.questionsAvantPhase;
  ASSERT_GT(avantPhase, 0);
  // The phase asks at each step; the fourth question comes right after the third walk.
  hote.j.questions = 0;
  hote.j.arretA = avantPhase + 4;
  EXPECT_FALSE(AnalyserLeTexte(ctx));
  EXPECT_EQ(hote.j.questions, avantPhase + 4);
  EXPECT_FALSE(ctx.analyse->resultatsDisponibles);
  EXPECT_FALSE(ctx.scalaires.analyseEnCours);
  hote.j.arretA = 0;
  EXPECT_TRUE(AnalyserLeTexte(ctx));  // the next run is accepted
  ctx.scalaires.analyseEnCours = true;
  EXPECT_FALSE(AnalyserLeTexte(ctx));  // refused while a run is in progress
}

TEST(Phase, SansRafalesAuDelaDe65535Propositions) {
  Contexte ctx;
  ctx.catalogue = catalogueDeTest();
  test_semantique::Vocabulaire vocabulaire;
  test_semantique::DictionnaireCharge charge{vocabulaire.c};
  ctx.dictionnaireSemantique = std::move(charge.dico);
  ctx.dictionnaireSubstantifs = std::move(charge.noms);
  for (int total : {300, 70000}) {
    TexteConstruit t(ctx.pileMots);
    ctx.statistiques->RazStatistiques();
    for (int i = 0; i < total; ++i) {
      NoeudMot* m = t.nom(0, 0, 0, 0, 0, i % 3 ? "voiture" : "juge");
      ctx.statistiques->CompterMot(m->mot(), m->attributs);
      ctx.statistiques->CompterMot("/", {});
      t.fin();
    }
    ASSERT_TRUE(ctx.statistiques->CalculerTaux());
    InitialiserContexteAnalyse(ctx);
    Progression p;
    ASSERT_TRUE(PhaseAnalyse(ctx, p));
    const ContexteAnalyse& a = *ctx.analyse;
    EXPECT_FALSE(a.listes[1].empty());  // classes and relations exist in both cases
    if (total == 70000) {
      EXPECT_TRUE(a.rafales.rafales.empty());
      EXPECT_TRUE(a.remarquables.liste.empty());
    }
  }
}

// Targets name classes as the user types them; the command line hands them lower-cased.
TEST(Cibles, NomSansCasseNiAccents) {
  ContexteAnalyse a;
  const std::map<uint32_t, std::string> noms = {
      {3, "Personnes"}, {7, "Famille"}, {9, "\xCAtres vivants"}, {12, "Famille"}, {20, "Lieux"}};
  for (uint32_t id : {3u, 7u, 9u, 12u}) a.compter(2, id);  // "Lieux" has no occurrence
  auto nomDe = [&](uint32_t id) {
    auto it = noms.find(id);
    return it == noms.end() ? std::string() : it->second;
  };
  struct Cas {
    const char* nom;
    uint32_t numero;
    uint32_t attendue;
  };
  const Cas cas[] = {
      {"famille", 0, 7},          {"Famille", 0, 7},   {"FAMILLE", 0, 7},
      {"etres vivants", 0, 9},    {"\xEAtres vivants", 0, 9},
      {"famille", 12, 12},        // the number decides between two classes of that name
      {"famille", 3, 7},          // a number that names another class is passed over
      {"lieux", 0, 0},            // no occurrence in the text
      {"famill", 0, 0},           {"", 0, 0},
  };
  for (const Cas& c : cas) EXPECT_EQ(ClasseCible(a, 2, c.nom, c.numero, nomDe), c.attendue) << c.nom;
  EXPECT_EQ(ClasseCible(a, 1, "famille", 0, nomDe), 0u);  // another level
  EXPECT_TRUE(MemeNomDeClasse("\xC9poque", "epoque"));
  EXPECT_FALSE(MemeNomDeClasse("Famille", "Familles"));
}
