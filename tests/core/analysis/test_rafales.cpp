// Bursts and episodes: parameters, candidate identifiers, the run step, episodes.
#include <gtest/gtest.h>

#include <cmath>

#include "analysis/rafales.hpp"
#include "analysis/statistiques.hpp"
#include "support/texte_construit.hpp"

using namespace varlen;

namespace {
// A text of n words: filler determiners, and nouns of class `classe` at the given
// positions (one proposition every 10 words).
void remplir(PileMots& pile, int32_t n, uint32_t classe, const std::vector<int32_t>& positions) {
  TexteConstruit t(pile);
  size_t k = 0;
  for (int32_t p = 1; p <= n; ++p) {
    if (k < positions.size() && positions[k] == p) {
      t.nom(classe);
      ++k;
    } else {
      t.mot({code::Determinant, 0, 0, 0, 0}, "le");
    }
    if (p % 10 == 0) t.fin();
  }
  t.fin();
}
}  // namespace

TEST(Rafales, ParametresSelonLeNombreDeMots) {
  EXPECT_EQ(parametresRafales(101).z, 1.5L);  // ln(101)/2 - 1.5 is below 1.5
  const ParametresRafales p = parametresRafales(20000);
  EXPECT_NEAR(double(p.z), std::log(20000.0) / 2 - 1.5, 1e-12);
  EXPECT_NEAR(double(p.z), 3.45, 0.01);
  EXPECT_EQ(p.etendueMax, 5000);
  EXPECT_EQ(p.occurrencesMin, 4);
  EXPECT_EQ(p.montee, 4);
  EXPECT_EQ(p.episodeMin, 80);
  EXPECT_EQ(parametresRafales(4999).etendueMax, 2499);
  EXPECT_EQ(parametresRafales(4999).occurrencesMin, 3);
  EXPECT_EQ(parametresRafales(1000).episodeMin, 30);
  EXPECT_EQ(parametresRafales(100000000).z, 3.7L);
}

TEST(Rafales, IdentifiantsDesCandidats) {
  struct Cas {
    CategorieMot c;
    uint8_t statut;
    int32_t id;
  };
  const std::vector<Cas> cas = {
      {{code::Substantif, 0, 0, 0, 0}, 1, 42},
      {{code::Inconnu, 0, 0, 0, 0}, 1, 42},
      {{code::Substantif, 0, 0, 0, 0}, 2, 0},  // only principal references
      {{code::Verbe, 4, 0, 0, 0}, 0, -7},
      {{code::Verbe, 1, 0, 0, 0}, 0, 0},
      {{code::Connecteur, 1, 0, 0, 0}, 0, -21},
      {{code::Connecteur, 4, 0, 0, 0}, 0, 0},  // "Addition"
      {{code::Connecteur, 10, 0, 0, 0}, 0, -30},
      {{code::Modalisation, 6, 0, 0, 0}, 0, -38},
      {{code::Modalisation, 7, 0, 0, 0}, 0, 0},  // "Intensité"
      {{code::Pronom, 4, 1, 0, 0}, 0, -70},
      {{code::Pronom, 3, 3, 0, 0}, 0, 0},  // "Il"
      {{code::Pronom, 3, 7, 0, 0}, 0, -76},
      {{code::Pronom, 1, 1, 0, 0}, 0, 0},
      {{code::Adjectif, 1, 0, 0, 0}, 1, 0},
  };
  for (const Cas& c : cas) {
    NoeudMot n{};
    n.attributs.categorie = c.c;
    n.attributs.niveauReferent = c.statut;
    n.attributs.classement[1] = 42;  // level 2
    EXPECT_EQ(identifiantRafale(n, 2), c.id) << int(c.c.code) << "/" << int(c.c.sousCode);
  }
}

TEST(Rafales, CentMotsRienCentUnMotsDesRafales) {
  for (int32_t n : {100, 101}) {
    PileMots pile;
    remplir(pile, n, 5, {40, 41, 42, 43, 44});
    ContexteAnalyse ctx;
    ctx.frequences[1][5] = 5;
    StatistiquesCategories s;
    ASSERT_TRUE(DetecterRafales(pile, ctx, s, nullptr));
    if (n == 100) {
      EXPECT_TRUE(ctx.rafales.rafales.empty());
    } else {
      // Open at the end of the text: recorded with its full count.
      ASSERT_EQ(ctx.rafales.rafales.size(), 1u);
      const Rafale& r = ctx.rafales.rafales[0];
      EXPECT_EQ(r.identifiant, 5);
      EXPECT_EQ(r.occurrences, 5);
      EXPECT_EQ(r.premiere, 40);
      EXPECT_EQ(r.derniere, 44);
      EXPECT_FLOAT_EQ(r.adresse, 42.0f);
      EXPECT_EQ(r.episode, 0);  // three bursts or fewer: no episode
      EXPECT_TRUE(ctx.rafales.episodes.empty());
      EXPECT_EQ(ctx.rafales.rafalesReferences, 1);
      // Marks: first word 1, inside 2, last 3; ranks 1, 2, 3 then the total on the last.
      std::vector<int> marques, rangs;
      for (NoeudMot* w = pile.premier()->suivant; w != pile.fin(); w = w->suivant)
        if (w->attributs.classement[0] == 5) {
          marques.push_back(w->attributs.reserve);
          rangs.push_back(w->marque1);
        }
      EXPECT_EQ(marques, (std::vector<int>{1, 2, 2, 2, 3}));
      EXPECT_EQ(rangs, (std::vector<int>{1, 2, 3, 0, 5}));
    }
  }
}

TEST(Rafales, TestBilateralEtFermeture) {
  // A frequent class (half of the words, in theory) met only three times far apart is
  // significantly rare: the run is significant although sparse.
  PileMots pile;
  remplir(pile, 1000, 9, {100, 300, 500, 501});
  ContexteAnalyse ctx;
  ctx.frequences[1][9] = 500;
  StatistiquesCategories s;
  ASSERT_TRUE(DetecterRafales(pile, ctx, s, nullptr));
  // About 200 occurrences were expected over the span: every further occurrence stays
  // far below, and the run is recorded at the end of the text.
  ASSERT_EQ(ctx.rafales.rafales.size(), 1u);
  EXPECT_EQ(ctx.rafales.rafales[0].occurrences, 4);
  EXPECT_EQ(ctx.rafales.rafales[0].derniere, 501);
  // The same run over more than half of the text is too long to be a burst.
  PileMots longue;
  remplir(longue, 1000, 9, {100, 400, 700, 701});
  ContexteAnalyse ctxLongue;
  ctxLongue.frequences[1][9] = 500;
  ASSERT_TRUE(DetecterRafales(longue, ctxLongue, s, nullptr));
  EXPECT_TRUE(ctxLongue.rafales.rafales.empty());

  // A rare class concentrated, then spread: the burst closes at the first occurrence
  // that is no longer remarkable, and is recorded with the occurrences before it.
  PileMots pile2;
  remplir(pile2, 1000, 3, {10, 11, 12, 13, 900});
  ContexteAnalyse ctx2;
  ctx2.frequences[1][3] = 5;
  ASSERT_TRUE(DetecterRafales(pile2, ctx2, s, nullptr));
  ASSERT_EQ(ctx2.rafales.rafales.size(), 1u);
  EXPECT_EQ(ctx2.rafales.rafales[0].occurrences, 4);
  EXPECT_EQ(ctx2.rafales.rafales[0].derniere, 13);
  // The run's last word carries its total.
  pile2.ChercherPosition(13);
  EXPECT_EQ(pile2.Courant()->marque1, 4);
}

TEST(Rafales, CategoriesDeMotsCommeIdentifiants) {
  // Five "Je" close together in a long text where "Je" is rare.
  PileMots pile;
  TexteConstruit t(pile);
  for (int32_t p = 1; p <= 600; ++p) {
    if (p >= 300 && p < 305) t.mot({code::Pronom, 4, 1, 0, 0}, "je");
    else t.mot({code::Determinant, 0, 0, 0, 0}, "le");
    if (p % 10 == 0) t.fin();
  }
  ContexteAnalyse ctx;
  StatistiquesCategories s;
  s.compte[70] = 5;
  ASSERT_TRUE(DetecterRafales(pile, ctx, s, nullptr));
  ASSERT_EQ(ctx.rafales.rafales.size(), 1u);
  EXPECT_EQ(ctx.rafales.rafales[0].identifiant, -70);
  EXPECT_EQ(ctx.rafales.rafalesReferences, 0);
}

TEST(Episodes, DecoupageSurLesMarques) {
  PileMots pile;
  TexteConstruit t(pile);
  for (int p = 1; p <= 2000; ++p) t.mot({code::Determinant, 0, 0, 0, 0}, "le");
  t.fin();
  auto marquer = [&](int32_t p, uint8_t m) {
    pile.ChercherPosition(p);
    pile.Courant()->attributs.reserve = m;
  };
  // Two bursts open, one closes, a third opens: the rise (2 > 1) arms the cut, which
  // happens when the depth falls below the reference.
  marquer(10, 1);
  marquer(20, 1);
  marquer(30, 3);
  marquer(40, 1);
  marquer(500, 3);
  marquer(600, 3);
  ResultatsRafales r;
  DecouperEpisodes(pile, r, 2000);
  ASSERT_EQ(r.episodes.size(), 2u);
  EXPECT_EQ(r.episodes[0].debut, 1);
  EXPECT_EQ(r.episodes[0].fin, 500);
  EXPECT_EQ(r.episodes[1].debut, 501);
  EXPECT_EQ(r.episodes[1].fin, 600);
}

TEST(Episodes, AffectationDesRafales) {
  ResultatsRafales r;
  r.episodes = {{1, 500, 0}, {501, 600, 0}};
  auto rafale = [](float adresse) {
    Rafale b;
    b.adresse = adresse;
    return b;
  };
  r.rafales = {rafale(10.f), rafale(500.9f), rafale(550.f), rafale(580.f)};
  AffecterRafales(r, 2000);
  // A third episode [601, 2000] was appended, received nothing and was removed.
  ASSERT_EQ(r.episodes.size(), 2u);
  EXPECT_EQ(r.rafales[1].episode, 1);  // 500.9 truncates to 500
  EXPECT_EQ(r.rafales[2].episode, 2);
  EXPECT_EQ(r.episodes[0].rafales, 2);
  EXPECT_EQ(r.episodes[1].rafales, 2);

  // A burst outside every episode keeps 0; the only episode is never removed.
  ResultatsRafales seul;
  seul.episodes = {{100, 200, 0}};
  seul.rafales = {rafale(50.f)};
  AffecterRafales(seul, 200);  // appends [201, 200], empty: removed
  ASSERT_EQ(seul.episodes.size(), 1u);
  EXPECT_EQ(seul.rafales[0].episode, 0);
  ResultatsRafales vide;
  vide.episodes.clear();
  AffecterRafales(vide, 300);
  EXPECT_EQ(vide.episodes.size(), 1u);
}
