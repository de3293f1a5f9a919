// The measure of the gold-token evaluation: what counts as a right category and a right
// lemma when one word of the analysis stands for several gold words.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "frame/encodage.hpp"
#include "linguistic/desambiguisation.hpp"
#include "linguistic/evaluation.hpp"
#include "support/lexique_test.hpp"

using namespace varlen;
namespace fs = std::filesystem;

namespace {

// "En effet , les cœurs battent ." with "En effet" a fixed expression of category ADV.
const char* kPhrase =
    "# sent_id = 1\n"
    "# text = En effet, les c\xC5\x93urs battent.\n"
    "1\tEn\ten\tADP\t_\tExtPos=ADV\t2\tcase\t_\t_\n"
    "2\teffet\teffet\tNOUN\t_\t_\t5\tobl\t_\tSpaceAfter=No\n"
    "3\t,\t,\tPUNCT\t_\t_\t2\tpunct\t_\t_\n"
    "4\tles\tle\tDET\t_\t_\t5\tdet\t_\t_\n"
    "5\tc\xC5\x93urs\tc\xC5\x93ur\tNOUN\t_\t_\t6\tnsubj\t_\t_\n"
    "6\tbattent\tbattre\tVERB\t_\t_\t0\troot\t_\tSpaceAfter=No\n"
    "7\t.\t.\tPUNCT\t_\t_\t6\tpunct\t_\t_\n"
    "\n";

PhraseOr lire(const char* conllu = kPhrase) {
  const fs::path p = fs::temp_directory_path() / "varlen_test_evaluation.conllu";
  std::ofstream(p, std::ios::binary) << conllu;
  std::vector<PhraseOr> phrases;
  std::string erreur;
  EXPECT_TRUE(lireConllu(p, phrases, erreur)) << erreur;
  fs::remove(p);
  EXPECT_EQ(phrases.size(), 1u);
  return phrases.empty() ? PhraseOr{} : phrases[0];
}

PredictionJeton prediction(uint8_t code, const char* lemme, int groupe, int fin) {
  PredictionJeton p;
  p.code = code;
  p.lemme = utf8VersAnsi(lemme);
  p.analyse = true;
  p.groupe = groupe;
  p.finGroupe = fin;
  return p;
}

}  // namespace

TEST(Evaluation, LocutionsEtLemmesCompares) {
  const PhraseOr phrase = lire();
  ASSERT_EQ(phrase.jetons.size(), 7u);
  EXPECT_EQ(phrase.jetons[0].extpos, "ADV");
  const struct {
    const char* cas;
    std::vector<PredictionJeton> p;
    long categoriesJustes, lemmesJustes;
  } cas[] = {
      // "en_effet" joined as a connector: right through the expression's ADV; its lemma
      // is the unit's; "coeurs" spelled out as the scanner does.
      {"locution jointe",
       {prediction(2, "en_effet", 0, 1), prediction(2, "en_effet", 0, 1), {}, prediction(7, "les", 3, 3),
        prediction(8, "coeur", 4, 4), prediction(1, "battre", 5, 5), {}},
       5, 3},
      // The same connector code on "en" read alone is wrong: ExtPos is the category of
      // the whole expression only.
      {"mot seul",
       {prediction(2, "en", 0, 0), prediction(8, "effet", 1, 1), {}, prediction(7, "les", 3, 3),
        prediction(8, "cours", 4, 4), prediction(1, "battent", 5, 5), {}},
       4, 1},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.cas);
    MesuresEvaluation m;
    m.ajouter(phrase, c.p);
    EXPECT_EQ(m.mots, 5);
    EXPECT_EQ(m.lemmesCompares, 3);
    EXPECT_EQ(m.categoriesJustes, c.categoriesJustes);
    EXPECT_EQ(m.lemmesJustes, c.lemmesJustes);
  }
}

TEST(Evaluation, GerondifCommeLeDecoupage) {
  // "en parlant": the gold-token analysis finds the gerund as the sentence buffer does,
  // whatever the context would choose ("parlant" is also a noun).
  using namespace test_lexique;
  CategorieMot en = preposition();
  en.attribut2 = 1;  // introduces a gerund
  auto lexique = construire({
      {"il", {pronom(3, 3)}},
      {"sourit", {verbe(1, 1, 1)}},
      {"en", {en, pronom(3, 3)}},
      {"parlant", {nom(), verbe(1, 1, 4)}},
  });
  const char* texte =
      "# sent_id = 2\n"
      "# text = il sourit en parlant\n"
      "1\til\til\tPRON\t_\t_\t2\tnsubj\t_\t_\n"
      "2\tsourit\tsourire\tVERB\t_\t_\t0\troot\t_\t_\n"
      "3\ten\ten\tADP\t_\t_\t4\tmark\t_\t_\n"
      "4\tparlant\tparler\tVERB\t_\t_\t2\tadvcl\t_\t_\n"
      "\n";
  const PhraseOr phrase = lire(texte);
  MatricesDesambiguisation m;
  m.bigramme[code::Preposition][code::Substantif] = 40;
  OutilsLectures outils{m, *lexique};
  AnalyseJetons analyse(*lexique, outils);
  const std::vector<TrancheAnalysee> t = analyse.preparer(phrase);
  ASSERT_EQ(t.size(), 1u);
  const MotProposition& v = t[0].mots.at(3);
  EXPECT_EQ(v.derniereLecture, 0);
  EXPECT_EQ(v.lectures[0].code, code::Verbe);
  EXPECT_TRUE(v.lectures[0].drapeaux & drapeau::Gerondif);
  EXPECT_EQ(analyse.analyser(phrase).at(3).code, code::Verbe);
}
