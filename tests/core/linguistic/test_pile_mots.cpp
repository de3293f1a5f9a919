// The text store: appending, walking both ways, bookmarks, positions, blocks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "linguistic/pile_mots.hpp"

using namespace varlen;

namespace {
// The braces in the body set every other attribute to zero. In the default value, code:: still
// names the namespace, because a name before :: is never taken for the parameter.
AttributsMot attributs(uint8_t code = code::Substantif) {
  AttributsMot a{};
  a.categorie.code = code;
  return a;
}

// A "/" ends a proposition and repeats the position of the word before it: "le chat dort / il"
// gets 1, 2, 3, 3, 4. A failed ASSERT leaves only this helper, and the calling test goes on.
void remplir(PileMots& p, const std::vector<std::string>& mots) {
  int32_t position = 0;
  for (const std::string& m : mots) {
    if (m != "/") ++position;
    ASSERT_TRUE(p.Ajouter(m, " ", attributs(), position, 1, 0));
  }
}
}  // namespace

TEST(PileMots, ParcoursAvantArriereEtFin) {
  PileMots p;
  ASSERT_TRUE(p.Creer());
  remplir(p, {"le", "chat", "dort", "/", "il", "r\xeave", "/"});
  // End marks count as stored words but take no position of their own, hence 7 words and 5
  // positions.
  EXPECT_EQ(p.nombreMots(), 7);
  EXPECT_EQ(p.positionMax(), 5);
  p.Rembobiner();
  EXPECT_TRUE(p.EstAuDebut());
  std::vector<std::string> lus;
  while (MotLu m = p.Suivant()) lus.emplace_back(m.vue());
  EXPECT_EQ(lus, (std::vector<std::string>{"le", "chat", "dort", "/", "il", "r\xeave", "/"}));
  EXPECT_TRUE(p.EstALaFin());
  EXPECT_FALSE(p.Suivant());
  // Backwards to the first node, which is never a word.
  std::vector<std::string> retour;
  while (MotLu m = p.Precedent()) retour.emplace_back(m.vue());
  EXPECT_EQ(retour.size(), 7u);  // every stored word, from the last "/" back to "le"
  EXPECT_TRUE(p.EstAuDebut());
  EXPECT_FALSE(p.Precedent());
  // A step back that fails must not move the cursor.
  EXPECT_TRUE(p.EstAuDebut());
}

TEST(PileMots, PositionsPropositionsEtSignets) {
  PileMots p;
  ASSERT_TRUE(p.Creer());
  remplir(p, {"un", "deux", "/", "trois", "quatre", "cinq", "/"});
  p.ChercherPosition(4);
  ASSERT_EQ(p.Courant()->mot(), "quatre");
  p.Memoriser(3);
  p.RetourDebutProposition();
  EXPECT_EQ(p.Courant()->mot(), "/");  // end mark of the previous proposition
  EXPECT_EQ(p.Suivant().vue(), "trois");
  p.Restaurer(3);
  EXPECT_EQ(p.Courant()->mot(), "quatre");
  // The bookmark is copied from slot 3 to slot 7. Rewinding before the restore proves that slot 7
  // really moves the cursor.
  p.Copier(3, 7);
  p.Rembobiner();
  p.Restaurer(7);
  EXPECT_EQ(p.Courant()->mot(), "quatre");
  p.ChercherPosition(1);
  // The first proposition has no mark before it, so the return goes to the start of the text.
  p.RetourDebutProposition();
  EXPECT_TRUE(p.EstAuDebut());
  p.PlacerCurseur(nullptr);
  EXPECT_TRUE(p.EstAuDebut());
  EXPECT_EQ(p.FichierALaPosition(2), 1);
}

TEST(PileMots, SuivantNoeudEffaceClassementEtMarque) {
  PileMots p;
  ASSERT_TRUE(p.Creer());
  AttributsMot a = attributs();
  a.classement[0] = 12;
  a.classement[3] = 4;
  a.reserve = 1;
  ASSERT_TRUE(p.Ajouter("ville", ",", a, 1, 2, 99));
  // fin() is the node behind the last word, so its predecessor is "ville". The mark belongs to the
  // node, not to the attributes, and is set after the word is added.
  p.fin()->precedent->marque1 = 1;
  p.Rembobiner();
  // Walking by node resets the ranking, reserve and mark of the node it returns, while value, file
  // and punctuation survive.
  NoeudMot* n = p.SuivantNoeud();
  ASSERT_NE(n, nullptr);
  EXPECT_EQ(n->attributs.classement[0], 0u);
  EXPECT_EQ(n->attributs.classement[3], 0u);
  EXPECT_EQ(n->attributs.reserve, 0);
  EXPECT_EQ(n->marque1, 0);
  EXPECT_EQ(n->valeur, 99);
  EXPECT_EQ(n->fichier, 2);
  EXPECT_STREQ(n->ponctuation, ",");
  EXPECT_EQ(p.SuivantNoeud(), nullptr);
}

TEST(PileMots, BlocsDeNoeudsEtDeTexte) {
  PileMots p;
  ASSERT_TRUE(p.Creer());
  // Exactly 1170 words still fit in one block, which fixes the limit from below.
  for (int i = 1; i <= 1170; ++i) ASSERT_TRUE(p.Ajouter("mot", " ", attributs(), i, 1, 0));
  EXPECT_EQ(p.nombreBlocsNoeuds(), 1u);
  ASSERT_TRUE(p.Ajouter("mot", " ", attributs(), 1171, 1, 0));
  EXPECT_EQ(p.nombreBlocsNoeuds(), 2u);  // the 1171st word starts a new block

  PileMots q;
  ASSERT_TRUE(q.Creer());
  // 70,000 characters of text: 7000 words of 9 characters plus their terminators.
  std::vector<const char*> adresses;
  for (int i = 0; i < 7000; ++i) {
    ASSERT_TRUE(q.Ajouter("abcdefghi", " ", attributs(), i + 1, 1, 0));
    // Equal words are stored again each time: 7000 times 10 bytes would not need a second block if
    // they shared one text.
    adresses.push_back(q.fin()->precedent->texte);
  }
  EXPECT_EQ(q.nombreBlocsTexte(), 2u);
  // Addresses stay valid: the first word is still where it was stored.
  EXPECT_STREQ(adresses.front(), "abcdefghi");
  q.Vider();
  EXPECT_EQ(q.nombreMots(), 0);
  EXPECT_EQ(q.nombreBlocsNoeuds(), 0u);
  // An emptied store can still be rewound and read, and simply yields no word.
  q.Rembobiner();
  EXPECT_FALSE(q.Suivant());
}

TEST(PileMots, TexteEtPonctuationTronques) {
  PileMots p;
  ASSERT_TRUE(p.Creer());
  std::string long_(120, 'x');
  // Overlong input is cut, not refused: 79 characters of the word and three of the punctuation are
  // kept.
  ASSERT_TRUE(p.Ajouter(long_, "\xab !?", attributs(), 1, 1, 0));
  p.Rembobiner();
  NoeudMot* n = nullptr;
  AttributsMot* a = nullptr;
  ASSERT_TRUE(p.Suivant(a, n));
  EXPECT_EQ(n->mot().size(), 79u);
  EXPECT_STREQ(n->ponctuation, "\xab !");
}
