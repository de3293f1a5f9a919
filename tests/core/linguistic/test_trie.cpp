// Linked trie: insertion, lookup, prefixes, duplicates, file arrays, hash spreading.
#include <gtest/gtest.h>

#include "linguistic/trie.hpp"

using namespace varlen;

namespace {
auto marquer = [](uint16_t, uint16_t) { return false; };
}

TEST(TrieLiee, PremiereInsertionSansAlternativeEtValeurApresLeDernierCaractere) {
  TrieLiee32c t(100);
  EXPECT_EQ(t.inserer("abc", 7, marquer), ResultatInsertion::Nouvelle);
  // Characters at 0..2, value at position 3, no alternative written.
  EXPECT_EQ(t.tableauCaracteres()[0], 'a');
  EXPECT_EQ(t.tableauCaracteres()[2], 'c');
  EXPECT_EQ(t.tableauValeurs()[3], 7);
  EXPECT_EQ(t.longueur(), 4);
  for (int i = 0; i <= 4; ++i) EXPECT_EQ(t.tableauAlternatives()[i], -1) << i;
  EXPECT_FALSE(t.vierge());
}

TEST(TrieLiee, MotPuisExtensionPuisMotDoublon) {
  TrieLiee32c t(100);
  t.inserer("port", 1, marquer);
  const int32_t apresPremier = t.longueur();
  t.inserer("porte", 2, marquer);
  // The longer word shares "port": only "e" and its value position were appended.
  EXPECT_EQ(t.longueur(), apresPremier + 2);
  EXPECT_EQ(t.valeur("port"), 1);
  EXPECT_EQ(t.valeur("porte"), 2);
  // The third insertion is a duplicate: marked with bit 15, or ignored by rule.
  EXPECT_EQ(t.inserer("port", 3, marquer), ResultatInsertion::Doublon);
  EXPECT_EQ(t.valeur("port"), 0x8001);
  EXPECT_EQ(t.doublons(), 1);
  EXPECT_EQ(t.inserer("porte", 2, [](uint16_t a, uint16_t b) { return a == b; }),
            ResultatInsertion::Ignoree);
  EXPECT_EQ(t.valeur("porte"), 2);
}

TEST(TrieLiee, PrefixeInsereApresLeMotLong) {
  TrieLiee32c t(100);
  t.inserer("maison", 5, marquer);
  t.inserer("mai", 9, marquer);
  // The prefix's value sits at the position of the "s" that follows it in "maison".
  RechercheTrie r = t.rechercher("mai");
  ASSERT_EQ(r.position, 3);
  EXPECT_EQ(t.tableauCaracteres()[3], 's');
  EXPECT_EQ(t.valeurA(3), 9);
  EXPECT_EQ(t.valeur("maison"), 5);
}

TEST(TrieLiee, PrefixeSeulRenvoieValeurNulleEtCleConsommee) {
  TrieLiee32c t(100);
  t.inserer("parce_que", 4, marquer);
  RechercheTrie r = t.rechercher("parce");
  EXPECT_TRUE(r.toutConsomme);
  EXPECT_GE(r.position, 0);
  EXPECT_EQ(t.valeurA(r.position), 0);
  RechercheTrie absent = t.rechercher("parcs");
  EXPECT_FALSE(absent.toutConsomme);
  EXPECT_EQ(absent.position, -1);
  EXPECT_EQ(t.valeur(""), 0);
}

TEST(TrieLiee, BranchesAlternativesEtTable) {
  struct Cas {
    const char* cle;
    uint16_t valeur;
  };
  const Cas cas[] = {{"chat", 1}, {"chien", 2}, {"cheval", 3}, {"chevaux", 4}, {"a", 5},
                     {"ab", 6},   {"b", 7},     {"\xe9t\xe9", 8}, {"\xe9", 9}, {"chevau", 10}};
  TrieLiee32c t(1000);
  for (const Cas& c : cas) ASSERT_EQ(t.inserer(c.cle, c.valeur, marquer), ResultatInsertion::Nouvelle);
  for (const Cas& c : cas) EXPECT_EQ(t.valeur(c.cle), c.valeur) << c.cle;
  EXPECT_EQ(t.valeur("che"), 0);
  EXPECT_EQ(t.valeur("chats"), 0);
  EXPECT_EQ(t.valeur("z"), 0);
  EXPECT_EQ(t.nombreCles(), 10);
  EXPECT_TRUE(t.verifier());
}

TEST(TrieLiee, SegmentPlein) {
  TrieLiee16 t(10);
  EXPECT_EQ(t.inserer("abcd", 1, marquer), ResultatInsertion::Nouvelle);  // 5 positions
  // 5 + 4 + 1 reaches the capacity of 10: refused, nothing written.
  EXPECT_EQ(t.inserer("wxyz", 2, marquer), ResultatInsertion::Pleine);
  EXPECT_EQ(t.longueur(), 5);
  EXPECT_EQ(t.inserer("xyz", 2, marquer), ResultatInsertion::Nouvelle);
  EXPECT_EQ(t.valeur("xyz"), 2);
}

TEST(TrieLiee, ChargementDepuisTableauxEtVerification) {
  TrieLiee32 source(200);
  for (int i = 0; i < 20; ++i) source.insererUnique("mot" + std::to_string(i * 7), i + 1);
  TrieLiee32 copie;
  copie.charger(source.tableauCaracteres(), source.tableauValeurs(), source.tableauAlternatives(),
                source.longueur());
  EXPECT_TRUE(copie.verifier());
  for (int i = 0; i < 20; ++i) EXPECT_EQ(copie.valeur("mot" + std::to_string(i * 7)), i + 1);
  // An alternative pointing backwards or outside the used positions is refused.
  std::vector<int32_t> alt(source.tableauAlternatives(), source.tableauAlternatives() + source.longueur());
  alt[5] = 2;
  TrieLiee32 abimee;
  abimee.charger(source.tableauCaracteres(), source.tableauValeurs(), alt.data(), source.longueur());
  EXPECT_FALSE(abimee.verifier());
  alt[5] = source.longueur() + 40;
  abimee.charger(source.tableauCaracteres(), source.tableauValeurs(), alt.data(), source.longueur());
  EXPECT_FALSE(abimee.verifier());
}

TEST(TrieLiee, NumeroDeTrieParHachage) {
  EXPECT_EQ(numeroTrie("maison", 1), 1);
  EXPECT_EQ(numeroTrie("x", 15), int('x' % 15) + 1);
  // (first + second + third) mod 73, then mod T, plus one.
  EXPECT_EQ(numeroTrie("abc", 15), int((('a' + 'b' + 'c') % 73) % 15) + 1);
  EXPECT_EQ(numeroTrie("ab", 19), int((('a' + 'b') % 73) % 19) + 1);
  EXPECT_EQ(numeroTrie("\xe9t\xe9", 7), int(((0xE9 + 't' + 0xE9) % 73) % 7) + 1);
}
