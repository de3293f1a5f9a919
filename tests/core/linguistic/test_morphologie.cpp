// Morphology: suffix rules (plural, singular, feminine to masculine, verb endings with
// their post-fixes, extra candidates, accent folding) and the lemmas of verbs,
// adjectives and nouns.
#include <gtest/gtest.h>

#include "linguistic/lemmes.hpp"
#include "linguistic/morphologie.hpp"
#include "support/lexique_test.hpp"

using namespace varlen;
using test_lexique::a;

namespace {
// Results come back in the single-byte text of the program, so they are turned into UTF-8 before
// they meet the literals of the tables. Forms make the opposite trip through a().
std::string u(const std::string& ansi) { return ansiVersUtf8(ansi); }
}  // namespace

// Both functions work on spelling alone, without a lexicon. "travaux" therefore gives "traval" and
// "travau", neither of them the real singular, and "bras" loses its "s".
TEST(Morphologie, PlurielEtSingulier) {
  struct Cas {
    const char* forme;
    bool pluriel;
    const char* primaire;  // nullptr: the reduction fails
    const char* secondaire;
  };
  const Cas cas[] = {
      {"chevaux", true, "cheval", "chevau"},
      {"bateaux", true, "bateau", ""},
      {"travaux", true, "traval", "travau"},
      {"feux", true, "feu", ""},
      {"maisons", true, "maison", ""},
      {"os", true, nullptr, nullptr},        // too short to reduce
      {"bras", true, "bra", ""},             // the rules alone: the noun marks keep it
      {"choux", false, nullptr, nullptr},    // "-oux" does not look plural
      {"eux", false, nullptr, nullptr},      // three letters: not "-eux"
      {"classes", true, "classe", ""},
      {"mass", false, nullptr, nullptr},     // final "s" after "s"
      {"tout_s", false, nullptr, nullptr},   // "_" before the last character
      {"s", false, nullptr, nullptr},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.forme);
    // Looking plural and being reducible are separate answers: "os" looks plural, yet
    // reduireSingulier refuses it as too short.
    EXPECT_EQ(ressemblePluriel(a(c.forme)), c.pluriel);
    std::string p, s;
    const bool ok = reduireSingulier(a(c.forme), p, s);
    EXPECT_EQ(ok, c.primaire != nullptr);
    // The candidates are compared only after a success, so the table says nothing of what p and s
    // hold after a refusal.
    if (ok) {
      EXPECT_EQ(u(p), c.primaire);
      EXPECT_EQ(u(s), c.secondaire);
    }
  }
}

TEST(Morphologie, Pluralisation) {
  // A null second member means that the form is refused. The plural is regular and knows no
  // exceptions, hence "bijous". A "_" in last or last but one place blocks it, as in "pomme_" and
  // "x_y".
  const std::pair<const char*, const char*> cas[] = {
      {"cheval", "chevaux"}, {"bateau", "bateaux"}, {"bijou", "bijous"}, {"chat", "chats"},
      {"mal", "mals"},  // "-al" only beyond three characters
      {"mois", nullptr}, {"a", nullptr}, {"", nullptr}, {"pomme_", nullptr}, {"x_y", nullptr},
  };
  for (const auto& [forme, attendu] : cas) {
    SCOPED_TRACE(forme);
    std::string p;
    const bool ok = pluraliser(a(forme), p);
    EXPECT_EQ(ok, attendu != nullptr);
    if (ok) {
      EXPECT_EQ(u(p), attendu);
    }
  }
  std::string p;
  // The length limit is strict: 78 characters are already refused, although one more "s" would
  // only make 79.
  EXPECT_FALSE(pluraliser(std::string(78, 'a'), p));
}

TEST(Morphologie, FemininVersMasculin) {
  struct Cas {
    const char* forme;
    const char* primaire;
    const char* secondaire;
  };
  // Two spellings are offered where the ending is ambiguous, and the first may be no word at all.
  // With "-lle" the primary puts "au" in place of "lle" and the secondary drops "le": "nouvelle"
  // gives "nouveau" and "nouvel", but "pareille" gives "pareiau" and "pareil". The choice is left
  // to a lookup such as the one in lemmeAdjectif.
  const Cas cas[] = {
      {"heureuse", "heureux", "heureur"}, {"nouvelle", "nouveau", "nouvel"},
      {"vieille", "vieux", ""},           {"folle", "fou", ""},
      {"belle", "beau", "bel"},           {"sèche", "sec", ""},
      {"aiguë", "aigu", ""},              {"première", "premièr", "premier"},
      {"complète", "complèt", "complet"}, {"douce", "douc", "doux"},
      {"blanche", "blanch", "blanc"},     {"longue", "longu", "long"},
      {"publique", "publiqu", "public"},  {"active", "activ", "actif"},
      {"brève", "brèv", "bref"},          {"actrice", "actric", "acteur"},
      {"grande", "grand", ""},            {"ancienne", "ancien", ""},
      {"nette", "net", ""},               {"grosse", "gros", ""},
      {"pareille", "pareiau", "pareil"},  {"le", "le", ""},
      {"âge", "âg", ""},  // three letters: no doubled-letter step, only the "e"
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.forme);
    std::string p, s;
    // Success does not mean that the form changed: "le" is accepted and comes back as it was.
    ASSERT_TRUE(femininVersMasculin(a(c.forme), p, s));
    EXPECT_EQ(u(p), c.primaire);
    EXPECT_EQ(u(s), c.secondaire);
  }
  std::string p, s;
  // A lone "e" is refused, since removing it would leave nothing. "grand" is refused because it
  // has no final "e" to remove.
  EXPECT_FALSE(femininVersMasculin("e", p, s));
  EXPECT_FALSE(femininVersMasculin("grand", p, s));
}

TEST(Morphologie, TerminaisonsVerbales) {
  struct Cas {
    const char* forme;
    bool succes;
    const char* s;
    const char* d;
    const char* d2;
    int temps, mode;
  };
  // The candidates are built by rule and need not exist. Cutting "aient" from "chantaient" leaves
  // "chant", hence "chanter", "chantir" and the bare stem "chant". The same cut in "chanteraient"
  // leaves "chanter", so here the third candidate is the true infinitive and the first two are
  // not. Callers must therefore try all three.
  const Cas cas[] = {
      {"chantaient", true, "chanter", "chantir", "chant", 2, 1},
      {"chanteraient", true, "chanterer", "chanterir", "chanter", 3, 1},
      {"finissons", true, "finisser", "finir", "finiss", 1, 1},
      {"vient", true, "vier", "vir", "venir", 1, 1},
      {"mangea", true, "manger", "", "mang", 2, 1},
      {"chantera", true, "chanter", "chanterer", "chant", 3, 1},
      // "ç" before "e" two places from the end goes back to "c".
      {"commençons", true, "commencer", "", "commenç", 1, 1},
      {"finissaient", true, "finisser", "finissir", "finir", 2, 1},
      {"chantèrent", true, "chanter", "chantérer", "chant", 2, 1},
      {"connaît", true, "connair", "connaire", "connaître", 2, 3},
      {"voulut", true, "voulir", "vouloir", "voul", 2, 1},
      // "-s", then "-i" with the participle marker: "pris" -> "prendre".
      {"pris", true, "prir", "prendre", "", 2, 1},
      // "è" four places from the end of a candidate in "-r" becomes "é".
      {"cèdent", true, "céder", "cédir", "cèd", 1, 1},
      {"chanterez", true, "chanter", "", "chant", 3, 1},
      {"finirez", true, "finirer", "finirir", "finir", 1, 1},
      {"chantiez", true, "chanter", "chantir", "chanr", 2, 1},
      {"chantassiez", true, "chanter", "", "chant", 2, 3},
      {"chanté", true, "chanter", "", "chant", 2, 4},
      {"venu", true, "venir", "", "ven", 2, 4},
      {"venus", true, "venir", "", "ven", 2, 1},
      {"chantât", true, "chanter", "", "chant", 2, 3},
      {"finît", true, "finir", "finire", "fin", 2, 3},
      {"chantées", true, "chanter", "chantéer", "chant", 2, 4},
      {"finie", true, "finir", "finir", "finier", 2, 4},
      {"sortie", true, "sortir", "sortendre", "sortier", 2, 1},
      {"chantons", true, "chanter", "", "chant", 1, 1},
      {"chanterons", true, "chanter", "chanterer", "chant", 3, 1},
      {"chanteront", true, "chanter", "", "chant", 3, 1},
      {"chantant", true, "chanter", "chantir", "chant", 1, 4},
      {"finissant", true, "finisser", "finissir", "finir", 1, 4},
      {"finissent", true, "finir", "finisser", "fin", 0, 0},
      {"chantassent", true, "chanter", "", "chant", 0, 0},
      {"chantants", true, "", "", "", 0, 0},
      {"vers", false, "", "", "", 0, 0},
      {"chat", false, "", "", "", 0, 0},
      {"est", false, "", "", "", 0, 0},  // three letters: no analysis
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.forme);
    AnalyseVerbe r = analyserTerminaisonVerbe(a(c.forme));
    // Success only says that an ending was recognised. "chantants" succeeds with three empty
    // candidates, so a caller has to test each text before using it. After a failure the texts are
    // empty and the numbers zero, and the rows check that too.
    EXPECT_EQ(r.succes, c.succes);
    EXPECT_EQ(u(r.s), c.s);
    EXPECT_EQ(u(r.d), c.d);
    EXPECT_EQ(u(r.d2), c.d2);
    // Zero means that no tense was drawn from the ending: "finissent" and "chantassent" succeed
    // with candidates but with tense and mode both at 0.
    EXPECT_EQ(r.temps, c.temps);
    EXPECT_EQ(r.mode, c.mode);
  }
}

TEST(Morphologie, CandidatsSupplementairesEtAccents) {
  // The order of the list counts in this comparison. "finissez" without "ez" leaves "finiss": its
  // "iss" is first shortened to give "finir", then "re" and "oir" are added to the whole stem.
  EXPECT_EQ(candidatsInfinitifSupplementaires("finissez"),
            (std::vector<std::string>{"finir", "finissre", "finissoir"}));
  EXPECT_EQ(candidatsInfinitifSupplementaires("vendu"), (std::vector<std::string>{"venre", "venoir"}));
  std::string s;
  EXPECT_TRUE(replierAccents(a("élève"), s));
  EXPECT_EQ(s, "eleve");
  // One letter becomes two here, so the folded text can be longer than the form.
  EXPECT_TRUE(replierAccents(a("straße"), s));
  EXPECT_EQ(s, "strasse");
  // The result tells whether a letter was folded, not whether s was filled: s receives the text
  // even when the answer is false.
  EXPECT_FALSE(replierAccents(a("ÉTÉ"), s));  // capitals are kept
  EXPECT_EQ(u(s), "ÉTÉ");
  // A text that is cut still answers false, so false does not prove that s equals the input.
  EXPECT_FALSE(replierAccents(std::string(90, 'a'), s));
  EXPECT_EQ(s.size(), 78u);
}

TEST(Morphologie, AuxiliairesEtCodes) {
  for (const char* f : {"eu", "a", "avons", "eût", "eurent", "aurait", "ont"})
    EXPECT_EQ(lemmeAuxiliaire(a(f)), "avoir") << f;
  for (const char* f : {"était", "est", "sont", "fut", "serait", "étant"})
    EXPECT_EQ(u(std::string(lemmeAuxiliaire(a(f)))), "être") << f;
  // Tense and mode bits round-trip through the decoding of the codes.
  for (uint8_t t = 1; t <= 4; ++t)
    for (uint8_t m = 1; m <= 6; ++m) {
      // The base 0x0180 is a verb with the auxiliary bit. Tense sits in bits 2..3 as its number
      // less one, and mode in bits 4..6 under another numbering: mode 5 is stored as 7 and mode 6
      // as 3. Tense 2 with mode 4 is thus read from 0x01C4.
      CategorieMot c = DecoderCode(coderTempsMode(0x0180, t, m));
      EXPECT_EQ(c.attribut2, t);
      EXPECT_EQ(c.attribut3, m);
      // Setting tense and mode must leave the other bits of the base alone, here bit 7.
      EXPECT_TRUE(c.drapeaux & drapeau::Auxiliaire);
    }
}

namespace {
class ClassesDeTest : public IClasseSemantique {
 public:
  std::vector<std::pair<std::string, uint32_t>> classes;
  uint32_t classe(std::string_view f) const override {
    for (const auto& [forme, c] : classes)
      if (forme == f) return c;
    // Zero means an unknown form, so the classes given in a test start at 1.
    return 0;
  }
};
}  // namespace

TEST(Morphologie, LemmesAvecLeLexique) {
  using namespace test_lexique;
  // "heureuse", "nouvelle", "grande" and "vieille" are entries themselves, to show that being in
  // the lexicon does not stop the reduction to the masculine. "rouge" stays because "roug" is no
  // entry.
  auto lx = construire({
      {"chanter", {infinitif()}},
      {"finir", {infinitif()}},
      {"venir", {infinitif()}},
      {"heureux", {adjectif(2)}},
      {"heureuse", {adjectif(2)}},
      {"nouveau", {adjectif()}},
      {"nouvelle", {adjectif(), nom()}},
      {"grande", {adjectif()}},
      {"grand", {adjectif()}},
      {"vieille", {adjectif(), nom()}},
      {"vieux", {adjectif(), nom()}},
      {"rouge", {adjectif()}},
      {"rouges", {adjectif()}},
  });
  struct Cas {
    const char* forme;
    CategorieMot lecture;
    const char* lemme;
  };
  const Cas verbes[] = {
      {"chantaient", verbe(1, 2, 1), "chanter"},
      {"chanteraient", verbe(1, 3, 1), "chanter"},
      {"finissons", verbe(1, 1, 1), "finir"},  // "finisser" is not in the lexicon
      {"vient", verbe(1, 1, 1), "venir"},
      {"eu", verbe(2, 2, 4, true), "avoir"},
      {"était", verbe(2, 2, 1, true), "être"},
      {"a_chanté", verbe(1, 2, 1), "chanter"},  // compound: the part after "_"
      {"chanter", infinitif(), "chanter"},
      {"zorglubait", verbe(1, 2, 1), ""},
  };
  for (const Cas& c : verbes) {
    SCOPED_TRACE(c.forme);
    // The lexicon chooses among the candidates: for "vient", "vier" and "vir" are absent and
    // "venir" is kept. When none is known the lemma is empty, not the form itself.
    EXPECT_EQ(u(lemmeVerbe(a(c.forme), c.lecture, *lx, nullptr)), c.lemme);
  }
  const std::pair<const char*, const char*> adjectifs[] = {
      {"heureuses", "heureux"}, {"heureuse", "heureux"}, {"nouvelle", "nouveau"},
      {"grandes", "grand"},     {"vieille", "vieux"},    {"rouges", "rouge"},
      {"inconnues", "inconnues"},
  };
  // The plural goes first, then the feminine: "grandes" becomes "grande", then "grand". Unlike
  // lemmeVerbe, an unknown form comes back unchanged.
  for (const auto& [forme, lemme] : adjectifs) EXPECT_EQ(u(lemmeAdjectif(a(forme), *lx)), lemme) << forme;

  ClassesDeTest classes;
  // A singular is trusted when it has the class of the word. "ans" and "an" share 5, so "ans" is
  // reduced; "cas" has 4 and "ca" 6, so "cas" stays. "sou-marin" is left out, which keeps the "s"
  // of "sous". "pomme-frites" is left out too, yet "pommes-frites" must still reach "pomme-frite".
  classes.classes = {{"chevaux", 7}, {"chevau", 7}, {"pommes_de_terre", 3}, {"pomme_de_terre", 3},
                     {"ans", 5},     {"an", 5},     {"bus", 9},             {"cas", 4}, {"ca", 6},
                     {"sous-marins", 8}, {"sous-marin", 8}, {"petit-fils", 2}, {"pommes-frites", 1},
                     {"pomme-frite", 1}};
  // The reading matters as much as the spelling: "chevaux" appears twice, reduced as a plain noun
  // and kept under the invariable mark.
  const struct {
    const char* forme;
    CategorieMot lecture;
    const char* lemme;
  } noms[] = {
      {"chevaux", nom(), "chevau"},  // only the secondary singular has the word's class
      {"travaux", nom(), "travail"},  // plurals no rule reaches
      {"yeux", nom(), "oeil"},
      {"genoux", nom(), "genou"},
      {"chevaux", nom(3), "chevaux"},  // an invariable mark still wins
      {"temps", nom(3), "temps"},    // invariable noun: never reduced
      {"gens", nom(2), "gens"},
      {"abbés", nom(1), "abbé"},     // the first mark alone does not stop the reduction
      {"pommes_de_terre", nom(), "pomme_de_terre"},
      {"arcs-en-ciel", nom(), "arc-en-ciel"},
      {"os", nom(), "os"},
      {"bus", {code::Inconnu, 0, 0, 0, 0}, "bus"},
      {"sous-marins", nom(), "sous-marin"},   // a part is reduced only when the whole keeps its class
      {"sous-marin", nom(), "sous-marin"},
      {"petit-fils", nom(), "petit-fils"},
      {"pommes-frites", nom(), "pomme-frite"},
      {"sous-trames", nom(), "sou-trame"},    // unknown to the semantic dictionary: every part reduced
      {"ans", nom(), "an"},   // three letters: reduced only when the singular has its class
      {"bus", nom(), "bus"},
      {"cas", nom(), "cas"},
  };
  for (const auto& c : noms) EXPECT_EQ(u(lemmeNom(a(c.forme), c.lecture, &classes)), c.lemme) << c.forme;
}
