// Category statistics, percentages, style diagnosis, category list and highlights.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "analysis/statistiques.hpp"
#include "analysis/vue_resultats.hpp"
#include "frame/catalogue.hpp"

using namespace varlen;

namespace {
// The arguments follow the field order of the word's category, with the flags (dr) fifth and the
// referent status last. Everything else is zeroed by the braces, so a case only states the
// attributes it is about.
AttributsMot mot(uint8_t c, uint8_t sous = 0, uint8_t a2 = 0, uint8_t a3 = 0, uint16_t dr = 0,
                 uint8_t statut = 0) {
  AttributsMot a{};
  a.categorie = {c, sous, a2, a3, dr};
  a.niveauReferent = statut;
  return a;
}

// A view that records what the analysis shows.
struct VueEnregistree : IVueResultats {
  std::vector<std::string> lignes;
  std::string infos, message;
  int selectives = 0, syntaxiques = 0, episodes = 0, remarquables = 0;
  int refuserApres = -1;  // refuse the line after this many lines
  bool ajouterLigne(std::string_view t) override {
    // The refusal comes before the line is stored, so lignes holds accepted lines only. With
    // refuserApres at 1, the first line passes and the second returns false; the default of -1
    // disables the check.
    if (refuserApres >= 0 && int(lignes.size()) >= refuserApres) return false;
    lignes.emplace_back(t);
    return true;
  }
  void afficherInfos(std::string_view t) override { infos = t; }
  void afficherMessage(std::string_view t) override { message = t; }
  void colorationSelective(const CriteresSurlignage&) override { ++selectives; }
  void colorationSyntaxique() override { ++syntaxiques; }
  void razAffichageEtGraphe(int) override {}
  void seMettreSurPremierEpisode() override { ++episodes; }
  void afficherPropositionsRemarquables() override { ++remarquables; }
};

// Each text spells its own number, so a displayed "m340" proves that message 340 was looked up.
// Tests that read only the numbers in the list can pass an empty catalogue instead.
Catalogue catalogueMinimal() {
  Catalogue c;
  for (int i = 0; i < 1200; ++i) c.ajouter(i, "m" + std::to_string(i));
  return c;
}

// Only the first nombre entries of the type array belong to the current list; whatever lies beyond
// them must not be compared.
std::vector<int16_t> lignesStyle(const ListeDiagnostic& l) {
  return std::vector<int16_t>(l.type.begin(), l.type.begin() + l.nombre);
}

// Statistics in which the chosen categories are above their norm: every norm is 50,
// the chosen ones get 60 %, all others 10 %; words and propositions as given.
StatistiquesCategories statsAuDessus(const std::vector<int>& au, int32_t mots = 1000,
                                     int32_t props = 10) {
  StatistiquesCategories s;
  s.RazStatistiques();
  // Rates and counts are written directly, without CompterMot or CalculerTaux, so a case can
  // combine categories that no real count would give together.
  s.norme.fill(50);
  s.taux.fill(10.0);
  for (int i : au) s.taux[size_t(i)] = 60.0;
  // A count of 100 everywhere keeps the minimum-count rules out of the way. The word and
  // proposition totals must be set after this fill, or it would overwrite them. The default 1000
  // words also stay clear of the short-text warning.
  s.compte.fill(100);
  s.compte[stat::Mot] = mots;
  s.compte[stat::Proposition] = props;
  return s;
}
}  // namespace

// Sub-codes are added to a base index for their class. For the first verb, sub-code 1 gives 3 + 1
// = 4, tense 1 gives 15 + 1 = 16 and mode 1 gives 9 + 1 = 10. Connector 10 gives 20 + 10 = 30.
// Class totals are absent here because CalculerTaux sums them later.
TEST(Statistiques, CompterMotIndicesParCategorie) {
  struct Cas {
    AttributsMot a;
    std::vector<int> indices;  // indices that grow by one
  };
  const std::vector<Cas> cas = {
      {mot(code::Verbe, 1, 1, 1), {4, 16, 10}},
      {mot(code::Verbe, 4, 3, 5, drapeau::Auxiliaire), {7, 18, 14, 3}},
      {mot(code::Verbe, 0, 2, 4), {17, 13}},  // no subtype: tense and mode still count
      {mot(code::Connecteur, 10), {30}},
      {mot(code::Modalisation, 7), {39}},
      {mot(code::Adjectif, 3), {64}},
      {mot(code::Adjectif, 9), {65}},
      {mot(code::Pronom, 3, 1), {58, 70}},
      {mot(code::Pronom, 4, 7), {59, 76}},
      {mot(code::Pronom, 1, 3), {56}},  // relative pronoun: no person counted
      {mot(code::Preposition), {53}},
      {mot(code::Determinant, 0, 0, 0, drapeau::FrancaisFondamental), {61, 40}},
      {mot(code::Inconnu, 0, 0, 0, 0, 1), {54, 68}},
      {mot(code::Substantif, 0, 0, 0, 0, 2), {54, 69}},
      {mot(code::SansRole), {}},
  };
  for (const Cas& c : cas) {
    StatistiquesCategories s;
    s.RazStatistiques();
    s.CompterMot("mot_compose", c.a);
    std::vector<int> vus;
    // Only counts of exactly 1 are collected, so an index counted twice goes missing and fails the
    // comparison. The scan yields ascending indices, which is why the expected ones are sorted
    // before comparing.
    for (int i = 1; i <= NOMBRE_STATISTIQUES; ++i)
      if (s.compte[size_t(i)] == 1) vus.push_back(i);
    std::vector<int> attendus = c.indices;
    std::sort(attendus.begin(), attendus.end());
    EXPECT_EQ(vus, attendus) << "code " << int(c.a.categorie.code) << " sous-code "
                             << int(c.a.categorie.sousCode);
    // The word total grows for every case, even a word without a role that touches no category. It
    // has its own counter and reaches compte[stat::Mot] only in CalculerTaux.
    EXPECT_EQ(s.mots, 1);
    EXPECT_EQ(s.soulignes, 1);
  }
  StatistiquesCategories s;
  s.RazStatistiques();
  // The text is examined before the category: "/" counts as a proposition and an empty string as
  // nothing, although both are tagged as nouns here. With no word counted, CalculerTaux returns
  // false even though a proposition exists.
  s.CompterMot("/", mot(code::Substantif));
  s.CompterMot("", mot(code::Substantif));
  EXPECT_EQ(s.propositions, 1);
  EXPECT_EQ(s.mots, 0);
  EXPECT_EQ(s.compte[stat::Substantif], 0);
  EXPECT_FALSE(s.CalculerTaux());
}

TEST(Statistiques, CalculerTauxSommesEtPourcentagesDeGroupe) {
  StatistiquesCategories s;
  s.RazStatistiques();
  // The sample has 4 verbs, 4 nouns, 1 connector and 1 pronoun, hence 10 words; the two "/" stay
  // out of that total. Classes are measured against the 10 words, but sub-types against their own
  // group: 3 factive verbs out of 4 give 75 %, not 30 %.
  for (int i = 0; i < 3; ++i) s.CompterMot("fait", mot(code::Verbe, 1, 1, 1));
  s.CompterMot("est", mot(code::Verbe, 2, 1, 1));
  for (int i = 0; i < 4; ++i) s.CompterMot("chat", mot(code::Substantif));
  s.CompterMot("mais", mot(code::Connecteur, 6));
  s.CompterMot("je", mot(code::Pronom, 4, 1));
  s.CompterMot("/", {});
  s.CompterMot("/", {});
  ASSERT_TRUE(s.CalculerTaux());
  EXPECT_EQ(s.compte[stat::Mot], 10);
  EXPECT_EQ(s.compte[stat::Verbe], 4);
  EXPECT_EQ(s.compte[stat::Connecteur], 1);
  // The connector total is stored under two indices, and both must hold the same count after
  // CalculerTaux.
  EXPECT_EQ(s.compte[stat::CopieConnecteur], 1);
  EXPECT_EQ(s.compte[stat::Pronom], 1);
  EXPECT_EQ(s.compte[stat::Proposition], 2);
  EXPECT_DOUBLE_EQ(s.taux[stat::Verbe], 40.0);
  EXPECT_DOUBLE_EQ(s.taux[stat::Substantif], 40.0);
  EXPECT_DOUBLE_EQ(s.taux[stat::Factif], 75.0);           // against the verbs
  EXPECT_DOUBLE_EQ(s.taux[stat::PremierTemps], 100.0);    // present, against the verbs
  EXPECT_DOUBLE_EQ(s.taux[26], 100.0);                    // opposition, against connectors
  EXPECT_DOUBLE_EQ(s.taux[70], 100.0);                    // "Je", against 58 + 59
  EXPECT_DOUBLE_EQ(s.taux[stat::Proposition], 0.0);       // set after the percentages
  EXPECT_DOUBLE_EQ(s.taux[stat::Mot], 100.0);
}

TEST(Statistiques, TempsEtModesRestentSurTousLesMotsSansSousTypeDeVerbe) {
  StatistiquesCategories s;
  s.RazStatistiques();
  // The verb total is the sum of the verb sub-types, so a verb with sub-code 0 leaves it at 0 and
  // there is no group to divide by. Tense and mode then keep their share of all words: 1 of 4, or
  // 25 %.
  s.CompterMot("etre", mot(code::Verbe, 0, 1, 5));
  for (int i = 0; i < 3; ++i) s.CompterMot("table", mot(code::Substantif));
  ASSERT_TRUE(s.CalculerTaux());
  EXPECT_EQ(s.compte[stat::Verbe], 0);
  EXPECT_DOUBLE_EQ(s.taux[stat::PremierTemps], 25.0);
  EXPECT_DOUBLE_EQ(s.taux[14], 25.0);
}

TEST(Diagnostic, StylesDansLOrdreFixe) {
  struct Cas {
    std::vector<int> au;
    std::vector<int16_t> attendu;
  };
  // The first number expected is the general style, or 342 when none holds; the lines about
  // staging and narration follow in ascending order. When 4 and 5 are both above their norm, 4
  // decides and gives 345 rather than 346.
  const std::vector<Cas> cas = {
      // Argumentative wins even when narrative would also hold.
      {{20, 22, 23, 26, 24, 33, 34, 4, 63}, {338, 345}},
      // Narrative: 4 of its five, minus one for the connectors above norm -> 3.
      {{24, 33, 34, 63, 20}, {339}},
      // Only 3 narrative categories and the connectors above: 2, not enough; descriptive
      // (33, 34) then holds.
      {{24, 33, 34, 20}, {341}},
      {{59, 7}, {340, 348}},
      {{}, {342}},
      // A style and "Prise en charge par le narrateur": no staging line.
      {{59, 7, 6, 4}, {340, 347, 348}},
      // No style and "Prise en charge": two lines already, no staging line.
      {{6, 5}, {342, 347}},
      // No style: the staging line follows "Style général non-identifié".
      {{5}, {342, 346}},
      {{4, 5}, {342, 345}},
  };
  for (const Cas& c : cas) {
    StatistiquesCategories s = statsAuDessus(c.au);
    ListeDiagnostic l;
    Catalogue cat;
    // With the display argument false and no view, the list is still filled, so the rules can be
    // checked alone. The 100 tokens matter: a count of 1 is treated as an empty text and replaces
    // the whole diagnosis.
    DiagnostiquerStyle(l, false, s, {100, true}, cat, nullptr);
    EXPECT_EQ(lignesStyle(l), c.attendu) << "premier indice " << (c.au.empty() ? 0 : c.au[0]);
  }
}

TEST(Diagnostic, CategorieExactementASaNormeNEstPasAuDessus) {
  StatistiquesCategories s = statsAuDessus({59});
  s.taux[7] = 50.0;  // exactly at its norm
  ListeDiagnostic l;
  Catalogue cat;
  DiagnostiquerStyle(l, false, s, {100, true}, cat, nullptr);
  EXPECT_EQ(lignesStyle(l), (std::vector<int16_t>{342, 348}));
  // ... but it is listed as significant when its count reaches 3.
  s.taux[6] = 50.0;
  s.compte[6] = 3;
  // The rate equals the norm here too, so the count alone separates the two categories: 3 is
  // enough to be listed and 2 is not.
  s.taux[5] = 50.0;
  s.compte[5] = 2;
  Catalogue c2 = catalogueMinimal();
  ListerCategories(l, true, s, c2, nullptr);
  bool declaratif = false, statif = false;
  for (int i = 0; i < l.nombre; ++i) {
    // The list stores the sub-code, not the statistics index: verb index 6 appears as value 3 and
    // index 5 as value 2. The type must be tested as well, since other classes reuse the same
    // values.
    if (l.type[size_t(i)] == critere::SousTypeVerbe && l.valeur[size_t(i)] == 3) declaratif = true;
    if (l.type[size_t(i)] == critere::SousTypeVerbe && l.valeur[size_t(i)] == 2) statif = true;
  }
  EXPECT_TRUE(declaratif);
  EXPECT_FALSE(statif);
}

TEST(Diagnostic, AvertissementsDeTailleSyntaxeDouteEtDelimiteurs) {
  Catalogue cat;
  // Each call fills a new list, so no line from an earlier call can satisfy a later check. The
  // statistics are changed between calls by the caller.
  auto diagnostiquer = [&](const StatistiquesCategories& s, int64_t jetons = 100) {
    ListeDiagnostic l;
    DiagnostiquerStyle(l, false, s, {jetons, true}, cat, nullptr);
    return lignesStyle(l);
  };
  auto contient = [](const std::vector<int16_t>& v, int16_t m) {
    return std::find(v.begin(), v.end(), m) != v.end();
  };
  // The short-text warning holds below 500 words, with 500 itself excluded.
  EXPECT_TRUE(contient(diagnostiquer(statsAuDessus({}, 499)), 350));
  EXPECT_FALSE(contient(diagnostiquer(statsAuDessus({}, 500)), 350));

  StatistiquesCategories s = statsAuDessus({}, 1000, 60);
  s.compte[stat::Adjectif] = 9;
  EXPECT_TRUE(contient(diagnostiquer(s), 351));  // 60 div 6 = 10 > 9
  // A count equal to the quotient is enough: the warning needs fewer adjectives than the
  // propositions divided by 6 in whole numbers.
  s.compte[stat::Adjectif] = 10;
  EXPECT_FALSE(contient(diagnostiquer(s), 351));

  s = statsAuDessus({stat::Doute});
  // The rate of doubt stays above its norm throughout, so only the count varies: a single
  // occurrence gives no line, two do.
  s.compte[stat::Doute] = 1;
  EXPECT_FALSE(contient(diagnostiquer(s), 310));
  s.compte[stat::Doute] = 2;
  EXPECT_TRUE(contient(diagnostiquer(s), 310));

  s = statsAuDessus({});
  s.delimiteursActifs = true;
  // The delimiter line comes after all the others, hence back(). It is 353 while no proposition
  // has been excluded and 352 once some have.
  EXPECT_EQ(diagnostiquer(s).back(), 353);
  s.propositionsExclues = 4;
  EXPECT_EQ(diagnostiquer(s).back(), 352);
  // An empty store: unreadable input, or everything filtered out.
  EXPECT_EQ(diagnostiquer(s, 1), (std::vector<int16_t>{555}));
  // For an empty text the number of excluded propositions picks the message: 4 gave 555,
  // everything filtered out, and 0 gives 8, unreadable input. Either one is the only line, without
  // style or delimiter lines.
  s.propositionsExclues = 0;
  EXPECT_EQ(diagnostiquer(s, 1), (std::vector<int16_t>{8}));
  // Without a result display, no "Style général non-identifié".
  ListeDiagnostic l;
  DiagnostiquerStyle(l, false, statsAuDessus({}), {100, false}, cat, nullptr);
  EXPECT_EQ(lignesStyle(l), std::vector<int16_t>{});
}

TEST(Diagnostic, AffichageDansLaVueEtRefus) {
  Catalogue cat = catalogueMinimal();
  // The 100 words are deliberately under 500, so a size warning follows the two style lines and
  // the order of three lines can be checked.
  StatistiquesCategories s = statsAuDessus({59, 7}, 100);
  VueEnregistree vue;
  ListeDiagnostic l;
  DiagnostiquerStyle(l, true, s, {100, true}, cat, &vue);
  EXPECT_EQ(vue.lignes, (std::vector<std::string>{"m340", "m348", "m350"}));
  // A refusal of the window's list stops the diagnosis at once.
  VueEnregistree refus;
  refus.refuserApres = 1;
  DiagnostiquerStyle(l, true, s, {100, true}, cat, &refus);
  // The list was already filled by the first call and now holds 340 alone: each diagnosis starts
  // over, and the line that the view refused is not kept in it.
  EXPECT_EQ(lignesStyle(l), std::vector<int16_t>{340});
}

TEST(Categories, LignesEntetesEtFiltreSignificatif) {
  Catalogue cat = catalogueMinimal();
  StatistiquesCategories s;
  s.RazStatistiques();
  s.norme.fill(10);
  // Out of 10 words, the 4 verbs split into 3 and 1, which gives 75 % and 25 %. Both exceed the
  // norm of 10, so the filter further down can only tell them apart by count.
  for (int i = 0; i < 3; ++i) s.CompterMot("part", mot(code::Verbe, 1, 1, 1));
  s.CompterMot("est", mot(code::Verbe, 2, 1, 1));
  for (int i = 0; i < 6; ++i) s.CompterMot("x", mot(code::Substantif));
  ASSERT_TRUE(s.CalculerTaux());

  ListeDiagnostic toutes;
  VueEnregistree vue;
  ListerCategories(toutes, false, s, cat, &vue);
  // 5 headers, 4 verbs, 9 connectors (not "Manière"), 7 modalisations, 3 adjectives
  // (not "Autres"), 7 pronouns.
  EXPECT_EQ(toutes.nombre, 35);
  EXPECT_EQ(vue.lignes[0], "* m845 :");
  // A row is the label, the rate padded on the left with a decimal comma, then the count in
  // parentheses, separated by tabs. The tabs are part of the expected text.
  EXPECT_EQ(vue.lignes[1], "m93\t 75,0%\t(\t3\t)");
  EXPECT_EQ(toutes.type[1], critere::SousTypeVerbe);
  EXPECT_EQ(toutes.valeur[1], 1);
  EXPECT_EQ(toutes.explication[1], 237);
  EXPECT_EQ(toutes.valeur[0], 0);
  EXPECT_EQ(toutes.explication[0], 856);

  ListeDiagnostic significatives;
  ListerCategories(significatives, true, s, cat, nullptr);
  // Only "Factif" (75 % >= 10, count 3); "Statif" has 25 % but a count of 1.
  EXPECT_EQ(significatives.nombre, 6);
  // The filter removes categories but keeps the five headers, so 6 rows mean a single category. It
  // follows the verb header, and the connector header comes right after it.
  EXPECT_EQ(significatives.valeur[1], 1);
  EXPECT_EQ(significatives.type[2], critere::SousTypeConnecteur);
}

TEST(Surlignage, TestsDesCriteres) {
  struct Cas {
    int16_t type, valeur;
    CategorieMot categorie;
    bool accepte;
  };
  const std::vector<Cas> cas = {
      {2, 1, {code::Verbe, 1, 0, 0, 0}, true},
      {2, 1, {code::Verbe, 2, 0, 0, 0}, false},
      {2, 0, {code::Verbe, 3, 0, 0, 0}, true},  // header: the whole class
      {3, 10, {code::Connecteur, 10, 0, 0, 0}, true},
      {4, 8, {code::Modalisation, 5, 0, 0, 0}, true},  // out of range: any
      {5, 4, {code::Adjectif, 3, 0, 0, 0}, true},
      {5, 5, {code::Adjectif, 4, 0, 0, 0}, false},
      {6, 1, {code::Pronom, 4, 1, 0, 0}, true},  // "Je": deixis, person 1
      {6, 1, {code::Pronom, 3, 1, 0, 0}, false},
      {6, 4, {code::Pronom, 3, 4, 0, 0}, true},  // "Nous": personal, person 4
      {6, 4, {code::Pronom, 3, 5, 0, 0}, false},
      {6, 0, {code::Pronom, 1, 0, 0, 0}, true},
      {6, 1, {code::Verbe, 4, 1, 0, 0}, false},
  };
  // Each case gets its own criteria, because a word is accepted as soon as one criterion matches
  // and an earlier case could hide a failure.
  for (const Cas& c : cas) {
    CriteresSurlignage k;
    ASSERT_TRUE(k.ajouter(c.type, c.valeur));
    EXPECT_EQ(k.accepte(c.categorie), c.accepte) << c.type << "/" << c.valeur;
    EXPECT_TRUE(k.typeActif(c.type));
  }
  CriteresSurlignage k;
  // Five criteria fill the set, so the sixth is refused although its type is valid. Type 7 is
  // refused even by an empty set, since the types used here run from 2 to 6.
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(k.ajouter(2, int16_t(i)));
  EXPECT_FALSE(k.ajouter(3, 1));
  EXPECT_FALSE(CriteresSurlignage{}.ajouter(7, 1));
}

TEST(Surlignage, ClicsSurLesVues) {
  Catalogue cat = catalogueMinimal();
  StatistiquesCategories s = statsAuDessus({20, 22, 23, 26});
  ListeDiagnostic l;
  DiagnostiquerStyle(l, false, s, {100, true}, cat, nullptr);
  CriteresSurlignage k;
  VueEnregistree vue;
  ExpliquerDiagnostic(l, 0, s, {}, k, cat, &vue);
  EXPECT_EQ(vue.infos, "m354");
  EXPECT_EQ(vue.message, "m354");
  EXPECT_EQ(k.nombre, 4);
  EXPECT_TRUE(k.accepte({code::Connecteur, 7, 0, 0, 0}));
  EXPECT_TRUE(k.accepte({code::Modalisation, 6, 0, 0, 0}));
  EXPECT_FALSE(k.accepte({code::Connecteur, 1, 0, 0, 0}));
  EXPECT_EQ(vue.selectives, 1);
  // Lines added by the main window: remarkable propositions and documents.
  l.type[size_t(l.nombre)] = diag::PropositionsRemarquables;
  l.type[size_t(l.nombre + 1)] = diag::Documents;
  // The two rows were written just past the end of the list, so the length is raised only
  // afterwards. From here they are reached as nombre - 2 and nombre - 1.
  l.nombre = int16_t(l.nombre + 2);
  s.compte[stat::Proposition] = 120;
  ExpliquerDiagnostic(l, int16_t(l.nombre - 2), s, {14, 3}, k, cat, &vue);
  // The pair {14, 3} gives the remarkable propositions and the documents. The first is padded to
  // three characters and followed by the text's 120 propositions; the document count is shown
  // without padding.
  EXPECT_EQ(vue.message, " 14 m573 120");
  EXPECT_EQ(vue.infos, "m369");
  EXPECT_EQ(vue.remarquables, 1);
  ExpliquerDiagnostic(l, int16_t(l.nombre - 1), s, {14, 3}, k, cat, &vue);
  EXPECT_EQ(vue.message, "3 m418");
  // A line that highlights nothing must also empty k, or the four criteria of the argumentative
  // style would go on colouring words.
  EXPECT_EQ(k.nombre, 0);

  ListeDiagnostic cats;
  ListerCategories(cats, false, s, cat, nullptr);
  SelectionnerCategorie(cats, 0, k, cat, &vue);  // "Verbes" header: every verb
  EXPECT_TRUE(k.accepte({code::Verbe, 3, 0, 0, 0}));
  EXPECT_EQ(vue.infos, "m856");
  // The unfiltered list has 35 rows, so 79 lies beyond its end. Such a choice clears the criteria
  // and returns the view to syntactic colouring.
  SelectionnerCategorie(cats, 79, k, cat, &vue);
  EXPECT_EQ(k.nombre, 0);
  EXPECT_EQ(vue.syntaxiques, 1);
}

// The swatch of a style line is the colour of the first category its explanation
// highlights; lines that highlight nothing have none.
TEST(Diagnostic, CategorieDesLignesDeStyle) {
  // The second number is a criterion type as used for highlighting: 2 verbs, 3 connectors, 4
  // modalisations, 6 pronouns. Zero means that the line has no swatch.
  const std::pair<int16_t, int16_t> cas[] = {
      {diag::Argumentatif, 3}, {diag::Narratif, 2},         {diag::PriseEnChargeJe, 6},
      {diag::Doute, 4},        {diag::PeuSignificatif, 0},  {diag::Documents, 0},
  };
  for (const auto& [entree, type] : cas) EXPECT_EQ(TypeDeLigneStyle(entree), type) << entree;
}
