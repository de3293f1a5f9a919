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
  ClasserNiveau(a, 4, &s);
  EXPECT_EQ(a.listes[4], (std::vector<uint32_t>{1, 6}));  // visible top groups, positive

  a.frequences[1][40] = 3;
  a.frequences[1][7] = 9;
  a.frequences[1][65535] = 3;
  ClasserNiveau(a, 1, nullptr);
  EXPECT_EQ(a.listes[1], (std::vector<uint32_t>{7, 40, 65535}));
}
