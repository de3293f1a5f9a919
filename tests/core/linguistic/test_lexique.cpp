// Form lexicon: segments and the chain of readings, the lookup fallbacks, the lookup of
// one word of a sentence, and words the scanner may hand over (too long, empty,
// bytes that are no letters).
#include <gtest/gtest.h>

#include "linguistic/lexique.hpp"
#include "support/boites_test.hpp"
#include "support/lexique_test.hpp"

using namespace varlen;
using namespace test_lexique;

namespace {

class Formes : public IFormesConnues {
 public:
  std::vector<std::string> formes;
  bool contientForme(std::string_view f) const override {
    for (const std::string& x : formes)
      if (x == f) return true;
    return false;
  }
};

}  // namespace

TEST(Lexique, SegmentsDesLectures) {
  Lexique lx;
  // Reading 0: rank of the first letter + ((c2 + c3) mod 4) * 10.
  EXPECT_EQ(lx.segmentPour("a", 0), 1);
  EXPECT_EQ(lx.segmentPour("ab", 0), 1 + ('b' % 4) * 10);
  EXPECT_EQ(lx.segmentPour("abc", 0), 1 + (('b' + 'c') % 4) * 10);
  EXPECT_EQ(lx.segmentPour("zoo", 0), 10 + (('o' + 'o') % 4) * 10);
  EXPECT_EQ(lx.segmentPour("1er", 0), 10 + (('e' + 'r') % 4) * 10);  // no rank: 10
  EXPECT_EQ(lx.segmentPour(a("été"), 0), 10 + ((0xE9 + 't') % 4) * 10);
  // Reading 1: rank mod 5 + 41; reading 2: 49 or 50 by the second letter; 3..5: 48..46.
  EXPECT_EQ(lx.segmentPour("est", 1), 5 % 5 + 41);
  EXPECT_EQ(lx.segmentPour("donc", 1), 4 % 5 + 41);
  EXPECT_EQ(lx.segmentPour("on", 2), 50);
  EXPECT_EQ(lx.segmentPour("ou", 2), 49);
  EXPECT_EQ(lx.segmentPour("x", 3), 48);
  EXPECT_EQ(lx.segmentPour("x", 4), 47);
  EXPECT_EQ(lx.segmentPour("x", 5), 46);
}

TEST(Lexique, LecturesEnChaineParLeBit15) {
  ConstructeurLexique c;
  const uint16_t codeVerbe = CoderCategorie(verbe(2, 1, 1, true));
  const uint16_t nomc = CoderCategorie(nom());
  EXPECT_EQ(c.ajouter("est", codeVerbe), ConstructeurLexique::Resultat::Nouvelle);
  EXPECT_EQ(c.ajouter("est", nomc), ConstructeurLexique::Resultat::Nouvelle);
  EXPECT_EQ(c.ajouter("est", codeVerbe), ConstructeurLexique::Resultat::Ignoree);  // same code
  // A form with six readings, then a seventh that is refused.
  const CategorieMot six[] = {nom(), adjectif(), verbe(1, 1, 1), verbe(1, 1, 3), verbe(1, 1, 6),
                              modalisation(3)};
  for (const CategorieMot& l : six) EXPECT_EQ(c.ajouter("ferme", CoderCategorie(l)), ConstructeurLexique::Resultat::Nouvelle);
  EXPECT_EQ(c.ajouter("ferme", CoderCategorie(preposition())), ConstructeurLexique::Resultat::TropDeLectures);
  auto lx = c.construire();

  // "est": reading 0 carries bit 15; reading 1 comes from segment 41..45.
  ResultatLexique r0 = lx->chercher("est", 0);
  EXPECT_EQ(r0.code, codeVerbe | 0x8000);
  EXPECT_TRUE(r0.categorie.estAmbigu());
  EXPECT_TRUE(r0.trouveDirect);
  ResultatLexique r1 = lx->chercher("est", 1);
  EXPECT_EQ(r1.code, nomc);
  EXPECT_FALSE(r1.ambigu());
  const int s1 = lx->segmentPour("est", 1);
  EXPECT_GE(s1, 41);
  EXPECT_LE(s1, 45);
  EXPECT_EQ(lx->valeurDansSegment(s1, "est"), nomc);

  // "ferme": the sixth reading is in segment 46 and ends the chain.
  const std::vector<uint16_t> codes = lx->codesDirects("ferme");
  ASSERT_EQ(codes.size(), 6u);
  for (size_t j = 0; j < 6; ++j) EXPECT_EQ(codes[j] & 0x7FFF, CoderCategorie(six[j])) << j;
  for (size_t j = 0; j < 5; ++j) EXPECT_TRUE(codes[j] & 0x8000) << j;
  EXPECT_FALSE(codes[5] & 0x8000);
  EXPECT_EQ(lx->valeurDansSegment(46, "ferme") & 0x7FFF, CoderCategorie(six[5]));
  EXPECT_EQ(lx->entete().nombreEntrees, 2);
  EXPECT_EQ(lx->entete().secondCompte, 8);
}

TEST(Lexique, ReplisDeLaRecherche) {
  auto lx = construire({
      {"cheval", {nom()}},
      {"grand", {adjectif()}},
      {"chanter", {infinitif()}},
      {"bleu", {adjectif()}},
      {"parce_que", {connecteur(2)}},
      {"n", {nom()}},
  });
  struct Cas {
    const char* forme;
    bool reductions;
    uint8_t code;  // 0: not found
    bool direct;
    uint8_t temps, mode;
  };
  const Cas cas[] = {
      {"cheval", true, code::Substantif, true, 0, 0},
      {"chevaux", true, code::Substantif, false, 0, 0},  // plural -> singular candidate
      {"grands", true, code::Adjectif, false, 0, 0},
      {"chantaient", true, code::Verbe, false, 2, 1},    // verb reduction: tense and mode
      {"chanteraient", true, code::Verbe, false, 3, 1},
      {"chantaient", false, 0, false, 0, 0},             // reductions not allowed
      {"grande", true, code::Adjectif, false, 0, 0},     // without its final "e"
      {"bleue", true, code::Adjectif, false, 0, 0},
      {"ns", true, 0, false, 0, 0},                      // two letters: never reduced
      {"inconnu", true, 0, false, 0, 0},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.forme);
    ResultatLexique r = lx->chercher(c.forme, 0, c.reductions, true);
    EXPECT_EQ(r.trouve(), c.code != 0);
    if (c.code == 0) continue;
    EXPECT_EQ(r.categorie.code, c.code);
    EXPECT_EQ(r.trouveDirect, c.direct);
    if (c.temps) {
      EXPECT_EQ(r.categorie.attribut2, c.temps);
      EXPECT_EQ(r.categorie.attribut3, c.mode);
    }
  }
  // A prefix of a longer entry says so even when absent itself.
  EXPECT_TRUE(lx->chercher("parce", 0).debutPlusLongues);
  EXPECT_FALSE(lx->chercher("parce", 0).trouve());
  EXPECT_FALSE(lx->chercher("", 0).trouve());
  // English: plural adjectives are no longer reduced.
  lx->setLangue(4);
  EXPECT_FALSE(lx->chercher("grands", 0).trouve());
  EXPECT_TRUE(lx->chercher("chevaux", 0).trouve());
}

TEST(Lexique, MotDuScenarioOuDuDictionnaireSemantique) {
  auto lx = construire({{"chien", {nom()}}});
  Formes scenario, semantique;
  scenario.formes = {"zorglub", "bidule"};
  semantique.formes = {"machin"};
  lx->setFormesScenario(&scenario);
  lx->setFormesSemantiques(&semantique);
  for (const char* f : {"zorglub", "bidules", "machin"}) {
    SCOPED_TRACE(f);
    ResultatLexique r = lx->chercher(f, 0, true, true);
    EXPECT_TRUE(r.trouve());
    EXPECT_TRUE(r.trouveDictionnaire);
    EXPECT_FALSE(r.trouveDirect);
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.categorie, CategorieMot::nomInconnu());
  }
  // The Scenario only when fallbacks are allowed; the semantic dictionary always.
  EXPECT_FALSE(lx->chercher("zorglub", 0, true, false).trouve());
  EXPECT_TRUE(lx->chercher("machin", 0, true, false).trouve());
  // A word of the Scenario read as an unknown noun by the sentence lookup.
  MotProposition m{};
  m.setTexte("Zorglub");
  EXPECT_TRUE(LireMot(*lx, m, false));
  EXPECT_EQ(m.lectures[0], CategorieMot::nomInconnu());
  EXPECT_EQ(m.casse, 1);
  EXPECT_EQ(m.trouve, 0);
}

TEST(Lexique, ProfondeurDepassee) {
  auto lx = construire({{"x", {nom()}}});
  BoitesEnregistrees boites;
  lx->setBoites(&boites);
  boites.reponses = {1};  // "Oui": go on with the deepest segment
  EXPECT_TRUE(lx->chercher("x", 6).trouve() == false);
  ASSERT_EQ(boites.questions.size(), 1u);
  EXPECT_EQ(boites.questions[0], texteProfondeurDepassee() + "x");
  lx->chercher("x", 9);
  EXPECT_EQ(boites.questions.size(), 1u);  // not asked again

  auto lx2 = construire({{"x", {nom()}}});
  BoitesEnregistrees non;
  lx2->setBoites(&non);
  try {
    lx2->chercher("mot", 6);
    FAIL() << "la réponse « Non » doit arrêter le programme";
  } catch (const ArretProgramme& e) {
    EXPECT_EQ(e.codeSortie(), 0);
  }
}

TEST(Lexique, LectureDUnMotDeLaPhrase) {
  auto lx = construire({
      {"le", {determinant(), pronom(3, 3)}},
      {"l", {determinant(true), pronom(3, 3, true)}},
      {"état", {nom()}},
      {"porte", {nom(), verbe(1, 1, 1)}},
  });
  struct Cas {
    const char* texte;
    bool apostrophe;
    const char* forme;
    uint8_t casse;
    int derniere;
    uint8_t code0;
    uint8_t trouve;
  };
  const Cas cas[] = {
      {"Porte", false, "porte", 1, 1, code::Substantif, 1},
      {"PORTE", false, "porte", 2, 1, code::Substantif, 1},
      {"Le", false, "le", 1, 1, code::Determinant, 1},
      {"l", true, "l", 0, 1, code::Determinant, 1},   // elided form before an apostrophe
      {"l", false, "l", 0, 0, code::Substantif, 1},   // otherwise a noun (a letter)
      {"Etat", false, "état", 1, 0, code::Substantif, 0},  // accent of the capital restored
      {"1984", false, "1984", 0, 0, code::Adjectif, 1},      // a number
      {"7", false, "7", 0, 0, code::Adjectif, 1},
      {"1x5", false, "1x5", 0, 0, code::Inconnu, 0},  // second character no digit
      {"xyz", false, "xyz", 0, 0, code::Inconnu, 0},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.texte);
    MotProposition m{};
    m.setTexte(a(c.texte));
    LireMot(*lx, m, c.apostrophe);
    EXPECT_EQ(m.mot(), a(c.forme));
    EXPECT_EQ(m.casse, c.casse);
    EXPECT_EQ(m.derniereLecture, c.derniere);
    EXPECT_EQ(m.lectures[0].code, c.code0);
    EXPECT_EQ(m.trouve, c.trouve);
    if (c.derniere > 0) {  // every reading of an ambiguous word is marked
      for (int j = 0; j <= c.derniere; ++j) EXPECT_TRUE(m.lectures[j].estAmbigu()) << j;
    }
  }
}

TEST(Lexique, MotsLimites) {
  auto lx = construire({{"chat", {nom()}}});
  // A word of 79 characters and more: the slot keeps 79, nothing breaks.
  MotProposition m{};
  m.setTexte(std::string(120, 'a'));
  EXPECT_FALSE(LireMot(*lx, m, false));
  EXPECT_EQ(m.mot().size(), 79u);
  EXPECT_EQ(m.lectures[0].code, code::Inconnu);
  // An empty word.
  MotProposition vide{};
  EXPECT_FALSE(LireMot(*lx, vide, false));
  EXPECT_FALSE(lx->chercher("", 3).trouve());
  // Bytes above 127 that are no letters (euro sign, ellipsis, dagger, no-break space).
  MotProposition signes{};
  signes.setTexte("\x80\x85\x86\xA0\xBF");
  EXPECT_FALSE(LireMot(*lx, signes, false));
  for (int r = 0; r <= 5; ++r) EXPECT_FALSE(lx->chercher("\x85\x86\xA0", r).trouve());
  // Long forms through the reductions: no candidate passes the word buffer.
  const std::string longue = std::string(78, 'e') + "aient";
  EXPECT_FALSE(lx->chercher(longue, 0).trouve());
}

// The sentence buffer asks, for each joined form, its code and whether longer entries
// begin with it, in one walk: the answers are those of the two separate lookups.
TEST(Lexique, CodeEtDebutDEntreesEnUnParcours) {
  ConstructeurLexique c;
  const uint16_t prep = CoderCategorie(preposition());
  c.ajouter("en", prep);
  c.ajouter("en_place", CoderCategorie(adjectif()));
  c.ajouter("en_effet", CoderCategorie(modalisation(3)));
  c.ajouter("pomme_de_terre", CoderCategorie(nom()));
  auto lx = c.construire();
  struct Cas {
    const char* forme;
    bool connu, debut;
  };
  const Cas cas[] = {
      {"en", true, true},         {"en_", false, true},   {"en_place", true, true},
      {"en_pla", false, true},    {"pomme", false, true}, {"pomme_de", false, true},
      {"pomme_de_terre", true, true}, {"pommes", false, false}, {"x", false, false},
      {"", false, false},
  };
  for (const Cas& k : cas) {
    bool debut = !k.debut;
    const uint16_t code = lx->codeDirectEtDebut(k.forme, &debut);
    EXPECT_EQ(code, lx->codeDirect(k.forme, 0)) << k.forme;
    EXPECT_EQ(code != 0, k.connu) << k.forme;
    EXPECT_EQ(debut, lx->debutDEntrees(k.forme)) << k.forme;
    EXPECT_EQ(debut, k.debut) << k.forme;
  }
}
