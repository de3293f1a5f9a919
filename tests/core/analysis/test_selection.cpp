// Selection walk and word matching of the text view.
#include <gtest/gtest.h>

#include "analysis/contexte_analyse.hpp"
#include "analysis/selection.hpp"
#include "frame/contexte.hpp"
#include "linguistic/scenario.hpp"
#include "support/texte_construit.hpp"

using namespace varlen;

namespace {
class SelectionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Scenario& s = *ctx.scenario;
    s.AjouterEntree(EntreeScenario::groupe(1, "A", 0));         // 1
    s.AjouterEntree(EntreeScenario::groupe(2, "A1", 1));        // 2
    s.AjouterEntree(EntreeScenario::groupe(3, "A2", 1, true));  // 3 hidden
    s.AjouterEntree(EntreeScenario::groupe(4, "A21", 2));       // 4 hidden with its parent
    s.AjouterEntree(EntreeScenario::groupe(5, "B", 0));         // 5
    ASSERT_TRUE(s.ReconstruireIndex(false));
    TexteConstruit t(pile);
    // p1: 10(A1) verb 20(B)   p2: 30 alone   p3: 10(A21) verb 20(B)   p4: determiner
    p[0] = t.nom(10, 0, 0, 2);
    t.verbe();
    t.nom(20, 0, 0, 5);
    t.fin();
    p[1] = t.nom(30);
    t.fin();
    p[2] = t.nom(10, 0, 0, 4);
    t.verbe();
    t.nom(20, 0, 0, 5);
    t.fin();
    p[3] = t.mot({code::Verbe, 1, 1, 1, 0});
    p[3]->valeur = 77;
    t.fin();
    Relations& r = analyse.relations;
    r.Reinitialiser();
    for (NoeudMot* w = pile.premier()->suivant; w != pile.fin(); w = w->suivant) {
      if (w->estFinProposition()) {
        r.FermerPropositionRelations(w->position);
      } else {
        r.NoterMotRelation(*w, &s);
      }
    }
  }
  // The sequence of propositions met walking from the start (or the end).
  std::vector<int> marche(const Selection& sel, bool enAvant) {
    std::vector<int> v;
    const NoeudMot* n = nullptr;
    while ((n = ParcourirSelection(sel, enAvant, n, analyse, pile, ctx.scenario.get())))
      for (int i = 0; i < 4; ++i)
        if (p[i] == n) v.push_back(i + 1);
    return v;
  }
  Contexte ctx;
  PileMots pile;
  ContexteAnalyse analyse;
  NoeudMot* p[4] = {};
};
}  // namespace

TEST_F(SelectionTest, MarcheParNatureDeSelection) {
  EXPECT_EQ(marche(Selection::classe(1, 10), true), (std::vector<int>{1, 3}));
  EXPECT_EQ(marche(Selection::classe(1, 10), false), (std::vector<int>{3, 1}));
  EXPECT_EQ(marche(Selection::classe(1, 30), true), (std::vector<int>{2}));
  // Scenario class A: its visible sub-classes only (A21 lies under the hidden A2).
  EXPECT_EQ(marche(Selection::classe(4, 1), true), (std::vector<int>{1}));
  EXPECT_EQ(marche(Selection::classe(4, 5), true), (std::vector<int>{1, 3}));
  // Relations: level 1 by equal pair, level 4 through the parent links (visible only).
  EXPECT_EQ(marche(Selection::relation(1, 10, 20), true), (std::vector<int>{1, 3}));
  EXPECT_EQ(marche(Selection::relation(1, 20, 10), true), (std::vector<int>{}));
  EXPECT_EQ(marche(Selection::relation(4, 1, 5), true), (std::vector<int>{1}));
  // Word by word: remarkable propositions and Scenario entries.
  p[2]->marque1 = 40;
  EXPECT_EQ(marche(Selection::remarquables(), true), (std::vector<int>{3}));
  EXPECT_EQ(marche(Selection::remarquables(), false), (std::vector<int>{3}));
  EXPECT_EQ(marche(Selection::entree(77, code::Verbe), true), (std::vector<int>{4}));
  EXPECT_EQ(marche(Selection::entree(77, code::Verbe), false), (std::vector<int>{4}));
  EXPECT_EQ(marche(Selection::entree(77, code::Adjectif), true), (std::vector<int>{}));
}

TEST_F(SelectionTest, CorrespondanceDesMots) {
  const Scenario* s = ctx.scenario.get();
  EXPECT_TRUE(MotCorrespond(*p[0], Selection::classe(1, 10), s));
  EXPECT_FALSE(MotCorrespond(*p[0], Selection::classe(1, 20), s));
  // For colouring, the Scenario ancestry counts without regard to visibility.
  EXPECT_TRUE(MotCorrespond(*p[2], Selection::classe(4, 1), s));
  EXPECT_TRUE(MotCorrespond(*p[2], Selection::classe(4, 3), s));
  EXPECT_FALSE(MotCorrespond(*p[2], Selection::classe(4, 5), s));
  EXPECT_TRUE(MotCorrespond(*p[0], Selection::relation(1, 20, 10), s));
  EXPECT_FALSE(MotCorrespond(*p[1], Selection::relation(1, 20, 10), s));
  EXPECT_TRUE(MotCorrespond(*p[3], Selection::entree(77, code::Verbe), s));
  NoeudMot nom{};
  nom.valeur = 5;
  nom.attributs.categorie.code = code::Inconnu;
  EXPECT_TRUE(MotCorrespond(nom, Selection::entree(5, code::Substantif), s));
  EXPECT_FALSE(MotCorrespond(nom, Selection::remarquables(), s));
}

// All the propositions of a selection at once: the same as walking forward.
TEST_F(SelectionTest, ToutesLesPropositionsCommeLaMarche) {
  p[2]->marque1 = 40;
  const Selection selections[] = {Selection::classe(1, 10),      Selection::classe(1, 30),
                                  Selection::classe(4, 1),       Selection::classe(4, 5),
                                  Selection::relation(1, 10, 20), Selection::relation(1, 20, 10),
                                  Selection::relation(4, 1, 5),   Selection::remarquables(),
                                  Selection::entree(77, code::Verbe)};
  for (const Selection& sel : selections) {
    std::vector<int> toutes;
    for (NoeudMot* n : PropositionsDeLaSelection(sel, analyse, pile, ctx.scenario.get()))
      for (int i = 0; i < 4; ++i)
        if (p[i] == n) toutes.push_back(i + 1);
    EXPECT_EQ(toutes, marche(sel, true));
  }
}
