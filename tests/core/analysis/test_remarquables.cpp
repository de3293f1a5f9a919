// Remarkable propositions: rarity, score, selection and display marks.
#include <gtest/gtest.h>

#include "analysis/remarquables.hpp"
#include "analysis/statistiques.hpp"
#include "support/texte_construit.hpp"

using namespace varlen;

TEST(Remarquables, RareteEnPrecisionEtendue) {
  // The last of f occurrences: 1 - (f - 1) / f falls just below 1 / f.
  EXPECT_EQ(rareteActant(5, 5), 19);
  EXPECT_EQ(rareteActant(10, 10), 10);
  EXPECT_EQ(rareteActant(50, 50), 1);
  EXPECT_EQ(rareteActant(100, 100), 0);
  EXPECT_EQ(rareteActant(1, 7), 100);
}

TEST(Remarquables, ScoreDUneProposition) {
  PropositionANoter p;
  p.actant = 12;
  p.fa = 5;
  p.n = 1;
  p.poids = 0.0;
  EXPECT_EQ(noterUneProposition(p), 35);  // S = 0.7 x 100 = 70
  p.connecteurAvant = 2;
  p.causes = 1;
  EXPECT_EQ(noterUneProposition(p), 50);  // 70 x 1.1 x 1.3 = 100.1
  // No actant: R = 0, and W counts only with a positive frequency of the acte.
  PropositionANoter acte;
  acte.acte = 3;
  acte.poids = 0.5;
  EXPECT_EQ(noterUneProposition(acte), -1);
  acte.fb = 4;
  EXPECT_EQ(noterUneProposition(acte), 25);  // W = 50
  // Without a frequency of its own, the actant takes a third of the acte's.
  PropositionANoter tiers;
  tiers.actant = 12;
  tiers.acte = 3;
  tiers.fb = 9;
  tiers.n = 1;
  EXPECT_EQ(noterUneProposition(tiers), 35);
  // A person as actant halves W.
  PropositionANoter personne;
  personne.actant = BASE_PERSONNES + 1;
  personne.fa = 10;
  personne.n = 10;
  personne.poids = 2.0;
  EXPECT_EQ(noterUneProposition(personne), 53);  // 100 + 0.7 x 10 = 107
  // Scores above 510 are stored as 255.
  PropositionANoter fort;
  fort.actant = 1;
  fort.fa = 1;
  fort.n = 1;
  fort.poids = 9.0;
  EXPECT_EQ(noterUneProposition(fort), 255);
  fort.poids = 4.4;  // S = 510: 255 exactly
  EXPECT_EQ(noterUneProposition(fort), 255);
  fort.poids = 4.375;  // W = 437, S = 507
  EXPECT_EQ(noterUneProposition(fort), 253);
}

namespace {
// n propositions "noun verb /", the noun of proposition i of class i (each class met
// once, so every proposition is listed with the same rarity), and a burst weight that
// grows with i so that scores differ.
void propositions(PileMots& pile, ContexteAnalyse& ctx, int n) {
  TexteConstruit t(pile);
  for (int i = 1; i <= n; ++i) {
    NoeudMot* nom = t.nom(uint32_t(i));
    nom->marque1 = uint8_t(1 + (i % 40));  // rank: weight 1 / rank
    ctx.frequences[1][size_t(i)] = 1;
    t.verbe();
    t.mot({code::Determinant, 0, 0, 0, 0});
    t.fin();
  }
}
}  // namespace

TEST(Remarquables, SelectionDixEtDeuxCents) {
  StatistiquesCategories s;
  s.compte[stat::Mot] = 1000;
  for (int n : {10, 200}) {
    PileMots pile;
    ContexteAnalyse ctx;
    propositions(pile, ctx, n);
    ASSERT_TRUE(PropositionsRemarquables(pile, ctx, s, 90, true, nullptr));
    const ResultatsRemarquables& r = ctx.remarquables;
    ASSERT_EQ(int(r.liste.size()), n);
    if (n == 10) {
      EXPECT_EQ(r.retenues, 10);
      continue;
    }
    std::vector<uint8_t> scores;
    for (const PropositionNotee& p : r.liste) scores.push_back(p.score);
    std::sort(scores.rbegin(), scores.rend());
    EXPECT_EQ(r.seuil, scores[19]);  // the 20th best score
    int attendues = 0;
    for (uint8_t sc : scores) attendues += sc >= r.seuil ? 1 : 0;
    EXPECT_EQ(r.retenues, attendues);
    EXPECT_GE(r.retenues, 20);
    // Back in text order, and the last proposition takes part.
    EXPECT_EQ(r.liste.front().numero, 1);
    EXPECT_EQ(r.liste.back().numero, 200);
    // Display marks: the candidate word of a retained proposition carries its score.
    int marques = 0;
    int32_t numero = 1;
    for (NoeudMot* w = pile.premier()->suivant; w != pile.fin(); w = w->suivant) {
      if (w->estFinProposition()) {
        ++numero;
        continue;
      }
      if (w->marque1 == 0) continue;
      ++marques;
      EXPECT_EQ(w->marque1, r.liste[size_t(numero - 1)].score);
      EXPECT_GE(w->marque1, r.seuil);
    }
    EXPECT_EQ(marques, r.retenues);
  }
}

TEST(Remarquables, PropositionsNonListees) {
  StatistiquesCategories s;
  s.compte[stat::Mot] = 100;
  PileMots pile;
  TexteConstruit t(pile);
  ContexteAnalyse ctx;
  ctx.frequences[1][1] = 3;
  t.nom(1);  // no verb
  t.fin();
  t.verbe();  // no candidate
  t.mot({code::Determinant, 0, 0, 0, 0});
  t.fin();
  t.verbe();  // candidate after the verb, its frequency positive: W only
  t.nom(1);
  t.fin();
  ASSERT_TRUE(PropositionsRemarquables(pile, ctx, s, 90, true, nullptr));
  // The third proposition has no burst weight and no actant: S = 0, not listed.
  EXPECT_TRUE(ctx.remarquables.liste.empty());

  // 20 words or fewer, or no lexicon: nothing scored.
  s.compte[stat::Mot] = 20;
  PileMots p2;
  ContexteAnalyse c2;
  propositions(p2, c2, 5);
  ASSERT_TRUE(PropositionsRemarquables(p2, c2, s, 90, true, nullptr));
  EXPECT_TRUE(c2.remarquables.liste.empty());
  s.compte[stat::Mot] = 100;
  ASSERT_TRUE(PropositionsRemarquables(p2, c2, s, 90, false, nullptr));
  EXPECT_TRUE(c2.remarquables.liste.empty());
}

TEST(Remarquables, ConnecteursEtCandidatsLesPlusFrequents) {
  StatistiquesCategories s;
  s.compte[stat::Mot] = 100;
  PileMots pile;
  TexteConstruit t(pile);
  ContexteAnalyse ctx;
  ctx.frequences[1][1] = 4;
  ctx.frequences[1][2] = 4;
  // Proposition 1: class 2 met once.
  t.nom(2);
  t.verbe();
  t.fin();
  // Proposition 2: "car" (Cause) before the verb and the actant, then class 1 (first
  // meeting), class 2 (second meeting: more frequent so far, it replaces 1), verb.
  t.mot({code::Connecteur, 2, 0, 0, 0}, "car");
  t.nom(1);
  t.nom(2);
  t.verbe();
  t.fin();
  ASSERT_TRUE(PropositionsRemarquables(pile, ctx, s, 90, true, nullptr));
  ASSERT_EQ(ctx.remarquables.liste.size(), 2u);
  EXPECT_EQ(ctx.remarquables.liste[0].score, 35);  // R = 100
  // Actant 2, n = 2 of 4: R = int(100 x 0.75) = 75; S = 52.5 x 1.1 x 1.3 = 75.075.
  EXPECT_EQ(ctx.remarquables.liste[1].score, 37);
}

TEST(Remarquables, PeuDeListeesSeulesLeursMotsMarques) {
  // Ten propositions without a verb offer a candidate (their first noun gets the
  // candidate mark) but are never listed; two with a verb are listed and, being fewer
  // than 11, both retained. Only the words of those two may stay marked, whatever
  // the burst ranks left on the others.
  StatistiquesCategories s;
  s.compte[stat::Mot] = 100;
  PileMots pile;
  TexteConstruit t(pile);
  ContexteAnalyse ctx;
  ctx.frequences[1][1] = 2;
  ctx.frequences[1][2] = 10;
  for (int i = 0; i < 10; ++i) {
    t.nom(2)->marque1 = 3;  // a burst rank
    t.mot({code::Determinant, 0, 0, 0, 0});
    t.fin();
  }
  t.nom(1);  // first of 2: R = 100, score 35
  t.verbe();
  t.fin();
  t.nom(1);  // second of 2: R = 50, score 17
  t.verbe();
  t.fin();
  ASSERT_TRUE(PropositionsRemarquables(pile, ctx, s, 90, true, nullptr));
  const ResultatsRemarquables& r = ctx.remarquables;
  ASSERT_EQ(r.liste.size(), 2u);
  EXPECT_EQ(r.retenues, 2);
  std::vector<std::pair<int32_t, int>> marques;  // (proposition, mark)
  int32_t numero = 1;
  for (NoeudMot* w = pile.premier()->suivant; w != pile.fin(); w = w->suivant) {
    if (w->estFinProposition()) ++numero;
    else if (w->marque1 != 0) marques.push_back({numero, w->marque1});
  }
  EXPECT_EQ(marques, (std::vector<std::pair<int32_t, int>>{{11, 35}, {12, 17}}));
}
