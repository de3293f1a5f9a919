// Relations: pairs per proposition, ranking per level, proposition list, actant counts.
#include <gtest/gtest.h>

#include <set>

#include "analysis/progression.hpp"
#include "analysis/relations.hpp"
#include "frame/contexte.hpp"
#include "linguistic/scenario.hpp"
#include "support/texte_construit.hpp"

using namespace varlen;

namespace {
// The third walk as far as relations go: every word noted, every "/" closes.
void noter(PileMots& pile, Relations& r, const Scenario* scenario = nullptr) {
  r.Reinitialiser();
  for (NoeudMot* w = pile.premier()->suivant; w != pile.fin(); w = w->suivant) {
    if (w->estFinProposition()) {
      r.FermerPropositionRelations(w->position);
    } else {
      r.NoterMotRelation(*w, scenario);
    }
  }
  for (int n = 1; n <= NOMBRE_NIVEAUX; ++n) ASSERT_TRUE(r.OrdonnerRelations(n, nullptr));
}

std::vector<Paire> paires(const Relations& r, int niveau) {
  std::vector<Paire> v;
  for (const Relation& x : r.relations())
    if (x.aPaire(niveau)) v.push_back(x.paire(niveau));
  return v;
}
}  // namespace

TEST(Relations, PairesDUneProposition) {
  struct Cas {
    int mots;
    std::vector<Paire> attendues;
  };
  const std::vector<Cas> cas = {
      {1, {}},
      {2, {{1, 2}}},
      {3, {{1, 2}, {2, 3}}},                  // not 1 -> 3
      {4, {{1, 2}, {2, 3}, {3, 4}, {1, 3}}},  // A B C D: AB, BC, CD, AC
      {8, {{1, 2}, {2, 3}, {3, 4}, {1, 3}, {4, 5}, {2, 4}, {1, 4}, {5, 6}, {3, 5}, {2, 5},
           {1, 5}, {6, 7}, {4, 6}, {3, 6}, {2, 6}, {1, 6}, {7, 8}, {5, 7}, {4, 7}, {3, 7},
           {2, 7}}},
  };
  for (const Cas& c : cas) {
    PileMots pile;
    TexteConstruit t(pile);
    for (int i = 1; i <= c.mots; ++i) t.nom(uint32_t(i));
    t.verbe();
    t.fin();
    Relations r;
    noter(pile, r);
    EXPECT_EQ(paires(r, 1), c.attendues) << c.mots << " mots";
    ASSERT_EQ(r.propositions().size(), 1u);
    EXPECT_EQ(r.propositions()[0].nombreEntrees, c.mots);
    if (c.mots == 1) {
      EXPECT_EQ(r.relations().size(), 1u);  // an element without any pair
    }
    if (c.mots >= 4) {
      EXPECT_FALSE(r.relations()[0].secondaire);
      EXPECT_TRUE(r.relations()[1].secondaire);
      EXPECT_TRUE(r.relations()[3].secondaire);
    }
  }
}

TEST(Relations, VingtEtUnEntreesEtVingtPaires) {
  PileMots pile;
  TexteConstruit t(pile);
  for (int i = 1; i <= 25; ++i) t.nom(uint32_t(i));
  t.fin();
  Relations r;
  noter(pile, r);
  ASSERT_EQ(r.propositions().size(), 1u);
  EXPECT_EQ(r.propositions()[0].nombreEntrees, 21);
  EXPECT_EQ(r.entree(r.propositions()[0], 20)[0], 21u);
  std::set<uint32_t> vus;
  for (const Paire& p : paires(r, 1)) vus.insert({p.first, p.second});
  EXPECT_EQ(*vus.rbegin(), 20u);  // pairs only use the first 20 entries
}

TEST(Relations, ClassementParNiveauEtFusion) {
  PileMots pile;
  TexteConstruit t(pile);
  // A -> B twice, B -> A once; at level 3 B has no class.
  for (int k = 0; k < 2; ++k) {
    t.nom(1, 10, 100);
    t.verbe();
    t.nom(2, 20, 0);
    t.fin();
  }
  t.nom(2, 20, 0);
  t.nom(1, 10, 100);
  t.fin();
  t.mot({code::Determinant, 0, 0, 0, 0});  // a proposition without references
  t.fin();
  Relations r;
  noter(pile, r);
  EXPECT_EQ(r.propositions().size(), 3u);
  const auto& classees = r.classees(1);
  ASSERT_EQ(classees.size(), 2u);
  EXPECT_EQ(r.relations()[classees[0]].paire(1), (Paire{1, 2}));
  EXPECT_EQ(r.relations()[classees[0]].compte[0], 2);
  EXPECT_EQ(r.relations()[classees[0]].debut->mot(), "n1");  // the first proposition
  EXPECT_EQ(r.relations()[classees[1]].paire(1), (Paire{2, 1}));
  EXPECT_EQ(r.relations()[classees[1]].compte[0], 1);
  EXPECT_EQ(r.classees(2).size(), 2u);
  EXPECT_TRUE(r.classees(3).empty());
  EXPECT_EQ(r.triees(1).size(), 3u);
  // Short propositions: a verb and at most 3 references.
  EXPECT_TRUE(r.relations()[0].courte);
  EXPECT_FALSE(r.relations()[2].courte);  // no verb
  EXPECT_EQ(r.relations()[2].dernierePosition, 8);
}

TEST(Relations, ActantsEtStatuts) {
  Contexte ctx;
  Scenario scenario(ctx);
  scenario.AjouterEntree(EntreeScenario::groupe(1, "Visible", 0));
  scenario.AjouterEntree(EntreeScenario::groupe(2, "Cach\xe9", 0, true));
  ASSERT_TRUE(scenario.ReconstruireIndex(false));

  PileMots pile;
  TexteConstruit t(pile);
  t.nom(5, 6, 7, 2);  // before the verb, Scenario class hidden
  t.nom(5, 0, 0, 0, 0);  // no status byte: not a reference
  t.verbe();
  t.nom(5, 6, 7, 1);  // after the verb
  NoeudMot* adjectif = t.mot({code::Adjectif, 1, 0, 0, 0});
  adjectif->attributs.classement[3] = 1;  // another category in a visible Scenario class
  NoeudMot* cache = t.mot({code::Adjectif, 1, 0, 0, 0});
  cache->attributs.classement[3] = 2;
  t.fin();
  Relations r;
  noter(pile, r, &scenario);
  EXPECT_EQ(r.actant(1, 5), 1);
  EXPECT_EQ(r.actant(2, 6), 1);
  EXPECT_EQ(r.actant(3, 7), 1);
  EXPECT_EQ(r.actant(4, 2), 0);  // hidden class dropped from the quadruple
  EXPECT_EQ(adjectif->attributs.niveauReferent, 1);
  EXPECT_EQ(cache->attributs.niveauReferent, 0);
  const PropositionReferences& p = r.propositions()[0];
  EXPECT_EQ(p.nombreEntrees, 3);
  EXPECT_EQ(r.entree(p, 0)[3], 0u);
  EXPECT_EQ(r.entree(p, 2)[3], 1u);
  // Level 4: the noun after the verb and the adjective form the pair (1, 1).
  EXPECT_EQ(paires(r, 4), (std::vector<Paire>{{1, 1}}));
}

namespace {
struct JaugeArret : IJauge {
  int reponses = 0;
  void setLibelle(int, std::string_view, bool) override {}
  void setValeur(int, std::string_view) override {}
  void setMaximum(long long) override {}
  void majBarre(long long) override {}
  bool peutContinuer() override { return ++reponses < 1; }
  void laisserMessages() override {}
};
}  // namespace

TEST(Relations, ArretApresLaPremiereEtape) {
  PileMots pile;
  TexteConstruit t(pile);
  t.nom(1);
  t.nom(2);
  t.fin();
  Relations r;
  noter(pile, r);
  JaugeArret jauge;
  Progression progression(&jauge);
  EXPECT_FALSE(r.OrdonnerRelations(1, &progression));
  EXPECT_EQ(r.triees(1).size(), 1u);
  EXPECT_TRUE(r.classees(1).empty());
  EXPECT_TRUE(progression.arret());
}
