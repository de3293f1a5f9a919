// Decoding of lexicon codes, labels and the display form of stored words.
#include <gtest/gtest.h>

#include "frame/catalogue.hpp"
#include "linguistic/mots.hpp"
#include "support/catalogue_test.hpp"

using namespace varlen;

TEST(DecoderCode, Table) {
  struct Cas {
    uint16_t valeur;
    CategorieMot attendu;
  };
  const Cas cas[] = {
      // class 6: low byte 1 is a determiner, 2 a preposition; bit 12 gerund, bit 13 elision
      {0x0601, {7, 0, 0, 0, 0}},
      {0x0602, {6, 0, 0, 0, 0}},
      {0x3602, {6, 0, 1, 1, 0}},
      {0x2601, {7, 0, 0, 1, 0}},
      // verb modes from bits 4..6: 7 Infinitif, 4 Participe, 3 Autres modes, 1, 2, 0
      {0x0170, {1, 1, 1, 5, 0}},
      {0x0140, {1, 1, 1, 4, 0}},
      {0x0130, {1, 1, 1, 6, 0}},
      {0x0110, {1, 1, 1, 2, 0}},
      {0x0120, {1, 1, 1, 3, 0}},
      // sub-category from bits 0..1, tense from bits 2..3, auxiliary bit 7
      {0x0107, {1, 4, 2, 1, 0}},
      {0x018A, {1, 3, 3, 1, drapeau::Auxiliaire}},
      {0x010D, {1, 2, 4, 1, 0}},
      // connectors in the lexicon order
      {0x0204, {2, 2, 0, 0, 0}},
      {0x0202, {2, 3, 0, 0, 0}},
      {0x0205, {2, 6, 0, 0, 0}},
      {0x020A, {2, 10, 0, 0, 0}},
      {0x020B, {2, 0, 0, 0, 0}},
      // modalisers, adjectives
      {0x0306, {3, 6, 0, 0, 0}},
      {0x0402, {4, 2, 0, 0, 0}},
      {0x0409, {4, 4, 0, 0, 0}},
      // pronouns: sub-category in the low nibble, person in the high nibble, bit 13
      {0x0514, {5, 4, 1, 0, 0}},
      {0x2573, {5, 3, 7, 1, 0}},
      {0x0509, {5, 0, 0, 0, 0}},
      // class 8 is code 9; nouns with their marks; flags for every class
      {0x0800, {9, 0, 0, 0, 0}},
      {0x0010, {8, 0, 0, 1, 0}},
      {0x0020, {8, 0, 0, 2, 0}},
      {0x0070, {8, 0, 0, 1, 0}},
      {0x0040, {8, 0, 0, 3, 0}},
      {0xC000, {8, 0, 0, 0, drapeau::FrancaisFondamental | drapeau::Ambigu}},
      {0xC402, {4, 2, 0, 0, drapeau::FrancaisFondamental | drapeau::Ambigu}},
  };
  for (const Cas& c : cas) EXPECT_EQ(DecoderCode(c.valeur), c.attendu) << std::hex << c.valeur;
}

TEST(Libelles, CourtEtLong) {
  Catalogue& cat = catalogueDeTest();
  CategorieMot verbe = DecoderCode(0x0187);  // performative, past, indicative, auxiliary
  EXPECT_EQ(libelleCourt(verbe, cat), " (Verbe)");
  EXPECT_EQ(libelleLong(verbe, cat, true), "   ( Verbe Performatif Indicatif Pass\xe9 Auxiliaire )");
  EXPECT_EQ(libelleLong(verbe, cat, false), "   ( Verbe Performatif Auxiliaire )");
  CategorieMot gerondif = DecoderCode(0x0140);
  gerondif.drapeaux |= drapeau::Gerondif;
  EXPECT_EQ(libelleLong(gerondif, cat, true), "   ( Verbe Factif G\xe9rondif )");
  CategorieMot ambigu = DecoderCode(0x8204);
  EXPECT_EQ(libelleLong(ambigu, cat, true), "   ( >ambigu\xeft\xe9<  Connecteur Cause )");
  EXPECT_EQ(libelleLong(DecoderCode(0x0800), cat, true), "   ( ??? )");
  EXPECT_EQ(libelleLong(DecoderCode(0x0601), cat, true), "   ( D\xe9terminant )");
  EXPECT_EQ(libelleCourt(CategorieMot{}, cat), " (Substantif)");
  EXPECT_EQ(libelleLong(DecoderCode(0x0534), cat, true), "   ( Pronom Deixis * )");
}

TEST(FormeAffichee, CasseApostropheEtSoulignes) {
  auto forme = [](const char* texte, uint8_t casse, uint8_t code, uint8_t apostrophe, bool garder) {
    AttributsMot a{};
    a.casse = casse;
    a.categorie.code = code;
    a.apostrophe = apostrophe;
    return FormeAffichee(texte, a, garder);
  };
  // Two hyphenated first names: both parts capitalised for a noun only.
  EXPECT_EQ(forme("jean-pierre", 1, code::Substantif, 0, false), "Jean-Pierre");
  EXPECT_EQ(forme("jean-pierre", 1, code::Verbe, 0, false), "Jean-pierre");
  EXPECT_EQ(forme("onu", 2, code::Substantif, 0, false), "ONU");
  EXPECT_EQ(forme("\xe9t\xe9", 2, code::Substantif, 0, false), "\xc9T\xc9");
  EXPECT_EQ(forme("pomme_de_terre", 0, code::Substantif, 0, false), "pomme de terre");
  EXPECT_EQ(forme("pomme_de_terre", 0, code::Substantif, 0, true), "pomme_de_terre");
  EXPECT_EQ(forme("parce_que", 1, code::Connecteur, 0, false), "Parce que");
  // An apostrophe joined into a compound comes back in place of its joint.
  EXPECT_EQ(forme("aujourd_hui", 0, code::Modalisation, 7, false), "aujourd'hui");
  EXPECT_EQ(forme("jusqu", 0, code::Preposition, 5, false), "jusqu'");
}
