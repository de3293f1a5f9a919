// Lemma indexes: forms and lemmas to numbers and texts, the scrambled storage, the
// lemmas added during an analysis and their limit, the per-analysis counts.
#include <gtest/gtest.h>

#include "frame/fichiers.hpp"
#include "linguistic/lemmes.hpp"
#include "linguistic/lexique.hpp"
#include "support/dossier_temporaire.hpp"
#include "support/lexique_test.hpp"

using namespace varlen;
using test_lexique::a;

TEST(IndexLemmes, TexteBrouille) {
  uint8_t b[80];
  for (const char* t : {"avoir", "être", "s'asseoir", "arc-en-ciel"}) {
    ASSERT_TRUE(brouillerTexteLemme(a(t), b)) << t;
    EXPECT_EQ(debrouillerTexteLemme(b), a(t));
  }
  // Byte i is stored minus i: "avoir" is stored as a, v-1, o-2, i-3, r-4.
  ASSERT_TRUE(brouillerTexteLemme("avoir", b));
  EXPECT_EQ(b[1], 'v' - 1);
  EXPECT_EQ(b[4], 'r' - 4);
  EXPECT_EQ(b[5], 0);
  // A byte equal to its position would read as the end of the text: refused.
  std::string piege(70, 'a');
  piege[65] = 'A';  // 65
  EXPECT_FALSE(brouillerTexteLemme(piege, b));
  EXPECT_FALSE(brouillerTexteLemme(std::string(80, 'a'), b));
}

TEST(IndexLemmes, FormesLemmesEtNumeros) {
  ConstructeurIndexLemmes c;
  EXPECT_EQ(c.ajouterLemme("avoir"), 1);
  EXPECT_EQ(c.ajouterLemme(a("être")), 2);
  EXPECT_TRUE(c.ajouterForme("ont", "avoir"));
  EXPECT_TRUE(c.ajouterForme("suis", a("être")));
  EXPECT_FALSE(c.ajouterForme("suis", "suivre"));  // the first lemma given wins
  EXPECT_TRUE(c.ajouterForme("vient", "venir"));
  EXPECT_EQ(c.nombreLemmes(), 4);  // "suivre" was added as a lemma all the same

  DossierTemporaire d;
  const auto chemin = d.chemin() / "frglex.vv8";
  ASSERT_TRUE(ecrireFichierAtomique(chemin, c.construire()->serialiser()));
  auto index = IndexLemmes::charger(chemin);
  EXPECT_EQ(index->numero("ont"), 1);
  EXPECT_EQ(index->numero("suis"), 2);
  EXPECT_EQ(index->numero("avoir"), 1);  // a lemma is found through the lemma tries
  EXPECT_EQ(index->numero("venir"), 4);
  EXPECT_EQ(index->numero("inconnu"), 0);
  EXPECT_EQ(index->lemme("vient"), "venir");
  EXPECT_EQ(index->texte(2), a("être"));
  EXPECT_EQ(index->texte(0), "");
  EXPECT_EQ(index->texte(5), "");
  EXPECT_EQ(index->numeroLemme("ont"), 0);  // forms are not lemmas

  // Lemmas met during an analysis are added and numbered after the file's.
  EXPECT_EQ(index->numeroOuAjout("chanter"), 5);
  EXPECT_EQ(index->numeroOuAjout("chanter"), 5);
  EXPECT_EQ(index->numero("chanter"), 5);
  EXPECT_EQ(index->texte(5), "chanter");

  // Counts, cleared at each analysis, and the lemmas by decreasing count.
  index->compter(2);
  index->compter(5);
  index->compter(5);
  index->compter(1);
  index->compter(0);
  index->compter(70000);
  EXPECT_EQ(index->lemmesParFrequence(), (std::vector<int32_t>{5, 1, 2}));
  index->razCompteurs();
  EXPECT_TRUE(index->lemmesParFrequence().empty());
}

TEST(IndexLemmes, DebordementAuDelaDe65535Lemmes) {
  ConstructeurIndexLemmes c;
  for (int i = 0; i < 65000; ++i) c.ajouterLemme("l" + std::to_string(i));
  DossierTemporaire d;
  ASSERT_TRUE(ecrireFichierAtomique(d.chemin() / "a.av8", c.construire()->serialiser()));
  auto index = IndexLemmes::charger(d.chemin() / "a.av8");
  int32_t n = 0;
  try {
    for (int i = 0; i < 1000; ++i) n = index->numeroOuAjout("m" + std::to_string(i));
    FAIL() << "pas de débordement";
  } catch (const ErreurDictionnaire& e) {
    EXPECT_EQ(e.nature(), ErreurDictionnaire::Nature::Debordement);
    EXPECT_EQ(e.texte(), a("Débordement de segment d'index : trop de données différentes. Découpez "
                           "votre texte en plusieurs fichiers, puis recommencez."));
    EXPECT_EQ(e.codeSortie(), 1);
  }
  EXPECT_EQ(n, 65535);
  EXPECT_EQ(index->nombreLemmes(), 65535);
  EXPECT_EQ(index->texte(65535), "m534");
}
