// The tokenizer measured against gold tokens: the alignment of our words with the
// tokens of a treebank sentence, and the figures on a real treebank with the compiled
// dictionaries.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "frame/encodage.hpp"
#include "linguistic/evaluation_texte.hpp"
#include "support/dictionnaires_compiles.hpp"

using namespace varlen;
namespace fs = std::filesystem;

namespace {

// Measured on fr_gsd-ud-dev with the committed tables: 99.37% of the gold tokens
// aligned, 96.54% of the categories and 96.40% of the lemmas right; over the gold words
// a word of ours covers, 97.15% and 96.78% (the semantic dictionary, which some noun
// lemmas need, is not loaded here).
constexpr double PLANCHER_ACCORD = 99.0;
constexpr double PLANCHER_CATEGORIES = 96.4;
constexpr double PLANCHER_LEMMES = 96.25;
constexpr double PLANCHER_CATEGORIES_ALIGNES = 97.0;
constexpr double PLANCHER_LEMMES_ALIGNES = 96.65;

std::string a(const char* utf8) { return utf8VersAnsi(utf8); }

// A gold sentence from "form/UPOS/lemma" tokens separated by blanks; a contraction is
// written "du=de/ADP/de+le/DET/le".
PhraseOr phrase(const std::string& texte, const std::vector<std::string>& tokens) {
  PhraseOr p;
  p.texte = a(texte.c_str());
  for (const std::string& t : tokens) {
    const size_t egal = t.find('=');
    std::vector<std::string> mots;
    std::string reste = egal == std::string::npos ? t : t.substr(egal + 1);
    for (size_t plus; (plus = reste.find('+')) != std::string::npos; reste = reste.substr(plus + 1))
      mots.push_back(reste.substr(0, plus));
    mots.push_back(reste);
    TokenOr tk;
    tk.premier = int(p.jetons.size());
    for (const std::string& m : mots) {
      const size_t s1 = m.find('/'), s2 = m.rfind('/');
      p.jetons.push_back({a(m.substr(0, s1).c_str()), a(m.substr(s2 + 1).c_str()), m.substr(s1 + 1, s2 - s1 - 1), ""});
    }
    tk.dernier = int(p.jetons.size()) - 1;
    tk.forme = egal == std::string::npos ? p.jetons[size_t(tk.premier)].forme : a(t.substr(0, egal).c_str());
    p.tokens.push_back(tk);
  }
  return p;
}

MotDecoupe mot(const char* texte, uint8_t code, const char* lemme = "", uint8_t auxiliaire = 0) {
  return {a(texte), a(texte), code, a(lemme), auxiliaire};
}

}  // namespace

TEST(EvaluationTexte, AlignementDesMotsSurLesJetonsOr) {
  struct Cas {
    const char* nom;
    PhraseOr phrase;
    std::vector<MotDecoupe> mots;
    long exacts, joints;
    std::vector<size_t> malAlignes;
  };
  const std::vector<Cas> cas = {
      {"identiques, ponctuation hors compte",
       phrase("Le chat dort.", {"Le/DET/le", "chat/NOUN/chat", "dort/VERB/dormir", "./PUNCT/."}),
       {mot("le", 7), mot("chat", 8, "chat"), mot("dort", 1, "dormir")}, 3, 0, {}},
      {"casse, accents, oe et élision",
       phrase("À l'œuvre", {"À/ADP/à", "l'/DET/le", "œuvre/NOUN/œuvre"}),
       {mot("a", 6), mot("l", 7), mot("oeuvre", 8, "oeuvre")}, 3, 0, {}},
      {"locution faite de jetons entiers",
       phrase("parce qu'il pleut", {"parce/SCONJ/parce", "qu'/SCONJ/que", "il/PRON/il", "pleut/VERB/pleuvoir"}),
       {mot("parce_qu", 2), mot("il", 5), mot("pleut", 1, "pleuvoir")}, 2, 2, {}},
      {"contraction : un jeton, deux mots",
       phrase("le nom du roi", {"le/DET/le", "nom/NOUN/nom", "du=de/ADP/de+le/DET/le", "roi/NOUN/roi"}),
       {mot("le", 7), mot("nom", 8, "nom"), mot("du", 6), mot("roi", 8, "roi")}, 4, 0, {}},
      {"temps composé séparé par un adverbe",
       phrase("il a bien mangé", {"il/PRON/il", "a/AUX/avoir", "bien/ADV/bien", "mangé/VERB/manger"}),
       {mot("il", 5), mot("a_mangé", 1, "manger", 1), mot("bien", 3)}, 4, 0, {}},
      {"locution puis mot coupé",
       phrase("de bon matin", {"de/ADP/de", "bon/ADJ/bon", "matin/NOUN/matin"}),
       {mot("de_bon", 3), mot("ma", 8), mot("tin", 8)}, 0, 2, {2}},
      {"temps composé à deux auxiliaires",
       phrase("il a été vu", {"il/PRON/il", "a/AUX/avoir", "été/AUX/être", "vu/VERB/voir"}),
       {mot("il", 5), mot("a_été_vu", 1, "voir", 1)}, 4, 0, {}},
      {"mot coupé en deux",
       phrase("aujourd'hui il pleut", {"aujourd'hui/ADV/aujourd'hui", "il/PRON/il", "pleut/VERB/pleuvoir"}),
       {mot("aujourd", 8), mot("hui", 8), mot("il", 5), mot("pleut", 1, "pleuvoir")}, 2, 0, {0}},
      {"mot à cheval sur deux jetons",
       phrase("de bon matin", {"de/ADP/de", "bon/ADJ/bon", "matin/NOUN/matin"}),
       {mot("de", 6), mot("bonma", 8), mot("tin", 8)}, 1, 0, {1, 2}},
      {"adresse : un jeton, trois mots",
       phrase("voir www.exemple.fr", {"voir/VERB/voir", "www.exemple.fr/PROPN/www.exemple.fr"}),
       {mot("voir", 1, "voir"), mot("www", 8), mot("exemple", 8), mot("fr", 8)}, 1, 0, {1}},
      {"mot de trop et mot manquant",
       phrase("il pleut fort", {"il/PRON/il", "pleut/VERB/pleuvoir", "fort/ADV/fort"}),
       {mot("il", 5), mot("t", 6), mot("pleut", 1, "pleuvoir")}, 2, 0, {2}},
  };
  for (const Cas& c : cas) {
    MesuresDecoupage m;
    std::vector<size_t> mal;
    const std::vector<PredictionJeton> p = AlignerDecoupage(c.phrase, c.mots, m, &mal);
    EXPECT_EQ(m.exacts, c.exacts) << c.nom;
    EXPECT_EQ(m.joints, c.joints) << c.nom;
    EXPECT_EQ(mal, c.malAlignes) << c.nom;
    ASSERT_EQ(p.size(), c.phrase.jetons.size()) << c.nom;
    long analyses = 0;
    for (const PredictionJeton& x : p) analyses += x.analyse ? 1 : 0;
    long motsMalAlignes = 0;
    for (size_t t : mal) motsMalAlignes += c.phrase.tokens[t].dernier - c.phrase.tokens[t].premier + 1;
    long ponctuation = 0;
    for (const JetonOr& j : c.phrase.jetons) ponctuation += j.upos == "PUNCT" ? 1 : 0;
    EXPECT_EQ(analyses + motsMalAlignes + ponctuation, long(c.phrase.jetons.size())) << c.nom;
  }
}

TEST(EvaluationTexte, PredictionsDesMotsAlignes) {
  // The auxiliary of a compound tense takes the auxiliary's lemma, its participle the
  // verb's; a contraction gives both of its words the same prediction and group, so
  // that the category counts as right when it fits either.
  MesuresDecoupage m;
  const PhraseOr p1 = phrase("il a bien été vu", {"il/PRON/il", "a/AUX/avoir", "bien/ADV/bien", "été/AUX/être",
                                                  "vu/VERB/voir"});
  const auto r1 = AlignerDecoupage(p1, {mot("il", 5), mot("a_été_vu", 1, "voir", 1), mot("bien", 3)}, m);
  const std::pair<uint8_t, std::string> attendus[] = {{5, "il"}, {1, "avoir"}, {3, "bien"}, {1, a("être")}, {1, "voir"}};
  for (size_t k = 0; k < 5; ++k) {
    EXPECT_EQ(r1[k].code, attendus[k].first) << k;
    EXPECT_EQ(r1[k].lemme, k == 0 || k == 2 ? "" : attendus[k].second) << k;
  }

  const PhraseOr p2 = phrase("le nom du roi", {"le/DET/le", "nom/NOUN/nom", "du=de/ADP/de+le/DET/le", "roi/NOUN/roi"});
  const auto r2 = AlignerDecoupage(p2, {mot("le", 7), mot("nom", 8, "nom"), mot("du", 6), mot("roi", 8, "roi")}, m);
  EXPECT_EQ(r2[2].groupe, r2[3].groupe);
  MesuresEvaluation e;
  e.ajouter(p2, r2);
  EXPECT_EQ(e.mots, 5);
  EXPECT_EQ(e.categoriesJustes, 5);
  EXPECT_EQ(e.lemmesJustes, 2);

  // A locution of ours covering several gold tokens is judged as one unit: its lemma is
  // right for each noun and adjective inside it, as in the gold-token analysis.
  const PhraseOr p3 = phrase("le premier ministre parle", {"le/DET/le", "premier/ADJ/premier",
                                                           "ministre/NOUN/ministre", "parle/VERB/parler"});
  const auto r3 = AlignerDecoupage(
      p3, {mot("le", 7), mot("premier_ministre", 8, "premier_ministre"), mot("parle", 1, "parler")}, m);
  EXPECT_EQ(r3[1].groupe, 1);
  EXPECT_EQ(r3[1].finGroupe, 2);
  MesuresEvaluation e3;
  e3.ajouter(p3, r3);
  EXPECT_EQ(e3.categoriesJustes, 4);
  EXPECT_EQ(e3.lemmesCompares, 3);
  EXPECT_EQ(e3.lemmesJustes, 3);

  // A unit that ends in an elided word compares without the apostrophe.
  const PhraseOr p4 = phrase("au cours d'une heure", {"au=à/ADP/à+le/DET/le", "cours/NOUN/cours", "d'/ADP/de",
                                                      "une/DET/un", "heure/NOUN/heure"});
  const auto r4 = AlignerDecoupage(
      p4, {mot("au_cours_d", 6, "au_cours_d"), mot("une", 7), mot("heure", 8, "heure")}, m);
  MesuresEvaluation e4;
  e4.ajouter(p4, r4);
  EXPECT_EQ(e4.lemmesCompares, 2);
  EXPECT_EQ(e4.lemmesJustes, 2);

  // A gold word our tokenizer cuts in two is wrong in the figures over all gold words
  // and left out of those over the words a word of ours covers.
  const PhraseOr p5 = phrase("des sous-trames", {"des/DET/un", "sous-trames/NOUN/sous-trame"});
  const auto r5 = AlignerDecoupage(p5, {mot("des", 7), mot("sous", 6), mot("trames", 8, "trame")}, m);
  MesuresEvaluation e5;
  e5.ajouter(p5, r5);
  EXPECT_EQ(e5.mots, 2);
  EXPECT_EQ(e5.categoriesJustes, 1);
  EXPECT_EQ(e5.lemmesCompares, 1);
  EXPECT_EQ(e5.lemmesJustes, 0);
  EXPECT_EQ(e5.motsAlignes, 1);
  EXPECT_EQ(e5.categoriesJustesAlignes, 1);
  EXPECT_EQ(e5.lemmesComparesAlignes, 0);
  EXPECT_DOUBLE_EQ(e5.precisionCategoriesAlignes(), 100.0);
}

TEST(EvaluationTexte, DecoupageReelSurUnCorpusAnnote) {
  // Floors a little below the figures measured on fr_gsd-ud-dev with the committed
  // tables: a regression of the tokenizer or of the reading choice fails here.
  test_dictionnaires::Dictionnaires* d = test_dictionnaires::compiles();
  if (!d) GTEST_SKIP() << "dictionnaires non compilés (build/Dico absent : varlen-dict build)";
  const fs::path gsd = fs::path(VARLEN_SHARED_DIR) / "data/ud/gsd/fr_gsd-ud-dev.conllu";
  if (!fs::exists(gsd)) GTEST_SKIP() << "corpus annoté absent : " << gsd;
  std::vector<PhraseOr> phrases;
  std::string erreur;
  ASSERT_TRUE(lireConllu(gsd, phrases, erreur)) << erreur;
  DecoupageTexte decoupage(*d->lexique, d->matrices.get(), d->verbes.get(), d->adjectifs.get());
  MesuresDecoupage md;
  MesuresEvaluation me;
  for (const PhraseOr& p : phrases) me.ajouter(p, AlignerDecoupage(p, decoupage.decouper(p.texte), md));
  std::printf("fr_gsd-ud-dev, texte brut : accord %.2f %%, cat\xC3\xA9gories %.2f %%, lemmes %.2f %% ; mots couverts : "
              "%.2f %%, %.2f %%\n",
              md.accord(), me.precisionCategories(), me.precisionLemmes(), me.precisionCategoriesAlignes(),
              me.precisionLemmesAlignes());
  EXPECT_GT(md.tokens, 30000);
  EXPECT_GE(md.accord(), PLANCHER_ACCORD);
  EXPECT_GE(me.precisionCategories(), PLANCHER_CATEGORIES);
  EXPECT_GE(me.precisionLemmes(), PLANCHER_LEMMES);
  EXPECT_GE(me.precisionCategoriesAlignes(), PLANCHER_CATEGORIES_ALIGNES);
  EXPECT_GE(me.precisionLemmesAlignes(), PLANCHER_LEMMES_ALIGNES);
}
