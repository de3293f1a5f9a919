// Class threshold, Scenario group totals, sorted class lists.
#include <gtest/gtest.h>

#include "analysis/classification.hpp"
#include "frame/contexte.hpp"
#include "linguistic/scenario.hpp"

using namespace varlen;

TEST(Classification, SeuilDesClassesEnPrecisionEtendue) {
  struct Cas {
    bool parNombre;
    int32_t minimum, facteur, mots, seuil;
  };
  const Cas cas[] = {
      {false, 3, 10, 1000, 0},  // 10 / 10000 x 1000 falls just below 1
      {false, 3, 15, 10000, 15},
      {false, 3, 15, 600, 0},
      {false, 3, 15, 20000, 30},
      {false, 3, 999, 0, 0},
      {true, 3, 15, 20000, 3},
      {true, 999, 15, 10, 999},
  };
  for (const Cas& c : cas)
    EXPECT_EQ(CalculerSeuilClasses(c.parNombre, c.minimum, c.facteur, c.mots), c.seuil)
        << c.facteur << " sur " << c.mots;
}

TEST(Classification, TotauxDesGroupesEtGroupesCaches) {
  Contexte ctx;
  Scenario& s = *ctx.scenario;
  s.AjouterEntree(EntreeScenario::groupe(1, "A", 0));         // 1
  s.AjouterEntree(EntreeScenario::groupe(2, "A1", 1));        // 2
  s.AjouterEntree(EntreeScenario::groupe(3, "A11", 2));       // 3
  s.AjouterEntree(EntreeScenario::groupe(4, "A2", 1, true));  // 4 hidden
  s.AjouterEntree(EntreeScenario::groupe(5, "A21", 2));       // 5 hidden with A2
  s.AjouterEntree(EntreeScenario::groupe(6, "B", 0));         // 6
  s.AjouterEntree(EntreeScenario::groupe(7, "C", 0));         // 7
  ASSERT_TRUE(s.ReconstruireIndex(false));
  ContexteAnalyse a;
  const int32_t propres[] = {0, 1, 2, 4, 8, 16, 5, 0};
  for (uint32_t g = 1; g <= 7; ++g) a.frequences[4][g] = propres[g];
  TotaliserGroupes(a, s);
  EXPECT_EQ(a.frequences[4][1], 7);  // 1 + 2 + 4; the hidden subtree counts nothing
  EXPECT_EQ(a.frequences[4][2], 6);
  EXPECT_EQ(a.frequences[4][3], 4);
  EXPECT_EQ(a.frequences[4][4], 0);
  EXPECT_EQ(a.frequences[4][5], 0);
  EXPECT_EQ(a.frequences[4][6], 5);
  // Any other count per group adds up the same way (the actant counts).
  auto propre = [&](uint32_t g) { return int64_t(propres[g]); };
  const int64_t totaux[] = {0, 7, 6, 4, 0, 0, 5, 0};
  for (uint32_t g = 0; g <= 8; ++g) EXPECT_EQ(TotalDuGroupe(s, g, propre), g <= 7 ? totaux[g] : 0) << g;
  ClasserNiveau(a, 4, &s);
  EXPECT_EQ(a.listes[4], (std::vector<uint32_t>{1, 6}));  // visible top groups, positive

  a.frequences[1][40] = 3;
  a.frequences[1][7] = 9;
  a.frequences[1][65535] = 3;
  ClasserNiveau(a, 1, nullptr);
  EXPECT_EQ(a.listes[1], (std::vector<uint32_t>{7, 40, 65535}));
}

// ---- The three walks, on a small dictionary and hand-built texts

#include "linguistic/semantique.hpp"
#include "support/semantique_test.hpp"
#include "support/texte_construit.hpp"

namespace {
class Walks : public ::testing::Test {
 protected:
  Walks() : charge(vocabulaire.c) {}
  // A noun as the tokenizer stores it (no classes yet).
  NoeudMot* nom(TexteConstruit& t, const std::string& mot, uint8_t marques = 0, uint8_t casse = 0) {
    AttributsMot a{};
    a.categorie = {code::Substantif, 0, 0, marques, 0};
    a.casse = casse;
    return t.ajouter(mot, a);
  }
  Classification classification(const Scenario* scenario = nullptr) {
    SourcesClassement s;
    s.semantique = charge.dico.get();
    s.substantifs = charge.noms.get();
    s.scenario = scenario;
    return Classification(analyse, s);
  }
  void troisPasses(Classification& c) {
    c.PreparerClassification();
    c.CompterClasses(pile);
    c.ChoisirSens(pile);
    c.RetenirClasses(pile);
  }
  test_semantique::Vocabulaire vocabulaire;
  test_semantique::DictionnaireCharge charge;
  ContexteAnalyse analyse;
  PileMots pile;
};
}  // namespace

TEST_F(Walks, ClassesDuDictionnaireEtClassesAjoutees) {
  TexteConstruit t(pile);
  NoeudMot* v1 = nom(t, "voiture");
  NoeudMot* v2 = nom(t, "voitures");         // plural: the dictionary's retry
  NoeudMot* z1 = nom(t, "zorglub");          // unknown: a class of its own
  NoeudMot* z2 = nom(t, "zorglubs");         // its plural joins it
  NoeudMot* x = nom(t, "bidules", 2);        // noun mark bit 1: named as written
  NoeudMot* euro = nom(t, "12\x80");         // an amount: the currency sign's class
  t.fin();
  analyse.seuilClasses = 2;
  Classification c = classification();
  troisPasses(c);
  EXPECT_EQ(v1->attributs.classement[0], vocabulaire.voiture);
  EXPECT_EQ(v2->attributs.classement[2], vocabulaire.transports);
  EXPECT_EQ(v1->valeur, vocabulaire.nVoiture);
  EXPECT_EQ(analyse.frequence(1, vocabulaire.voiture), 2);
  EXPECT_EQ(analyse.frequence(3, vocabulaire.transports), 2);
  const uint32_t zorglub = z1->attributs.classement[0];
  ASSERT_NE(zorglub, 0u);
  EXPECT_EQ(z2->attributs.classement[0], zorglub);
  EXPECT_EQ(charge.dico->nomClasse(1, zorglub), "zorglub");
  EXPECT_EQ(analyse.frequence(1, zorglub), 2);
  EXPECT_EQ(charge.dico->nomClasse(1, x->attributs.classement[0]), "bidules");
  EXPECT_EQ(euro->attributs.classement[2], vocabulaire.argent);
  EXPECT_EQ(charge.noms->compte(vocabulaire.nVoiture), 2);
  // Retained: frequency 2 reaches the threshold 2; "bidules" (1) does not.
  EXPECT_EQ(v1->attributs.niveauReferent, 1);
  EXPECT_EQ(x->attributs.niveauReferent, 0);
  EXPECT_EQ(analyse.motsRetenus, 5);  // two cars, two zorglubs, the amount (no level 1)
  // A new analysis forgets the classes added by the previous one.
  c.PreparerClassification();
  EXPECT_EQ(charge.dico->nomClasse(1, zorglub), "");
}

TEST_F(Walks, ChoixDuSensParLeContexteRecent) {
  {
    TexteConstruit t(pile);
    NoeudMot* seul = nom(t, "avocat");  // no fruit among the recent nouns: the lawyer
    t.fin();
    analyse.seuilClasses = 1;
    Classification c = classification();
    troisPasses(c);
    EXPECT_EQ(seul->attributs.classement[0], vocabulaire.avocat);
    EXPECT_EQ(analyse.frequence(1, vocabulaire.avocat), 1);
  }
  TexteConstruit t(pile);
  nom(t, "pomme");
  NoeudMot* apres = nom(t, "avocat");  // confirmed by the fruit; equal scores: the first sense
  t.fin();
  NoeudMot* loin = nom(t, "avocat");   // still within 25 nouns of the fruit
  t.fin();
  Classification c = classification();
  troisPasses(c);
  EXPECT_EQ(apres->attributs.classement[0], vocabulaire.avocatFruit);
  EXPECT_TRUE(apres->attributs.categorie.drapeaux & drapeau::Ambigu);
  EXPECT_EQ(apres->valeur, vocabulaire.nAvocat);
  // The fruit sense now has a frequency of its own and wins again.
  EXPECT_EQ(loin->attributs.classement[0], vocabulaire.avocatFruit);
  EXPECT_EQ(analyse.frequence(2, vocabulaire.fruits), 3);
}

TEST_F(Walks, ChoixDuSensParLesNomsQuiSuivent) {
  // The first noun of a text is confirmed by a noun after it, within 25 nouns; a
  // confirming noun 26 nouns away is out of reach.
  {
    TexteConstruit t(pile);
    NoeudMot* premier = nom(t, "avocat");
    nom(t, "pomme");
    t.fin();
    Classification c = classification();
    troisPasses(c);
    EXPECT_EQ(premier->attributs.classement[0], vocabulaire.avocatFruit);
  }
  for (int entre : {24, 25}) {
    TexteConstruit t(pile);
    NoeudMot* premier = nom(t, "avocat");
    for (int i = 0; i < entre; ++i) nom(t, "voiture");
    nom(t, "pomme");
    t.fin();
    Classification c = classification();
    troisPasses(c);
    EXPECT_EQ(premier->attributs.classement[0], entre < 25 ? vocabulaire.avocatFruit : vocabulaire.avocat)
        << entre << " noms entre les deux";
  }
}

TEST_F(Walks, SensChoisiSansContexte) {
  // Only confirmed senses and no context: the fallback steps still give one (the last).
  std::vector<SensSemantique> sens(2);
  sens[0].classes = {5, 6, 7};
  sens[0].niveauContexte = 1;
  sens[0].drapeaux = sens::Confirmation;
  sens[1].classes = {8, 9, 10};
  sens[1].niveauContexte = 1;
  sens[1].drapeaux = sens::Confirmation;
  ContexteVoisin recent;
  EXPECT_EQ(ChoisirUnSens(sens, 0, analyse, recent), 1);
  analyse.frequences[1][5] = 3;  // class 5 met: the first sense is valid by its context level
  recent.ajouter({5, 0, 0, 0});
  EXPECT_EQ(ChoisirUnSens(sens, 0, analyse, recent), 0);
  // Capitals: a sense for capitalised words only.
  std::vector<SensSemantique> paris(1);
  paris[0].drapeaux = sens::Capitale;
  paris.push_back(SensSemantique{});
  paris[1].classes = {1, 0, 0};
  EXPECT_EQ(ChoisirUnSens(paris, 1, analyse, recent), 0);
  EXPECT_EQ(ChoisirUnSens(paris, 0, analyse, recent), 1);
}

TEST_F(Walks, GroupesDuScenarioEtSeuil) {
  Contexte ctx;
  Scenario& s = *ctx.scenario;
  s.setReferentiel(nullptr);
  s.AjouterEntree(EntreeScenario::groupe(1, "Route", 0));
  s.AjouterEntree(EntreeScenario::item('0', "pneu", "Route", 1));
  s.AjouterEntree(EntreeScenario::groupe(2, "Tribunal", 0));
  ASSERT_TRUE(s.ReconstruireIndex(false));
  TexteConstruit t(pile);
  NoeudMot* pneu = nom(t, "pneus");
  NoeudMot* juge = nom(t, "juge");
  NoeudMot* juge2 = nom(t, "juge");
  t.fin();
  analyse.seuilClasses = 3;
  Classification c = classification(&s);
  troisPasses(c);
  // "pneu" belongs to the Scenario: retained although met once.
  EXPECT_EQ(pneu->attributs.classement[3], 1u);
  EXPECT_EQ(pneu->attributs.niveauReferent, 1);
  // A reference met twice is not retained with the threshold 3.
  EXPECT_EQ(juge->attributs.niveauReferent, 0);
  EXPECT_EQ(juge2->attributs.niveauReferent, 0);
  EXPECT_EQ(analyse.frequence(4, 1), 1);
  EXPECT_EQ(c.GroupeScenario(*juge), 0u);
}

TEST_F(Walks, ScenarioSurToutesCategoriesEtAdjectifsNumeriques) {
  Contexte ctx;
  Scenario& s = *ctx.scenario;
  s.AjouterEntree(EntreeScenario::groupe(1, "Chiffres", 0));
  s.AjouterEntree(EntreeScenario::item('0', "rapidement", "Chiffres", 1));
  ASSERT_TRUE(s.ReconstruireIndex(false));
  TexteConstruit t(pile);
  NoeudMot* adverbe = t.mot({code::Modalisation, 3, 0, 0, 0}, "rapidement");
  NoeudMot* trois = t.mot({code::Adjectif, 3, 0, 0, 0}, "trois");
  t.fin();
  analyse.seuilClasses = 1;
  Classification c = classification(&s);
  c.setScenarioToutesCategories(true);
  c.setAdjectifsNumeriquesNoms(true);
  troisPasses(c);
  EXPECT_EQ(adverbe->attributs.categorie.code, code::Substantif);
  EXPECT_EQ(adverbe->attributs.classement[3], 1u);
  EXPECT_EQ(trois->attributs.categorie, CategorieMot::nomInvariable());
  EXPECT_NE(trois->attributs.classement[0], 0u);  // classified as a noun of its own
}
