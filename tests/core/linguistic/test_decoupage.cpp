// The tokenizer: scanner, sentence buffer and proposition buffer on a small lexicon.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analysis/statistiques.hpp"
#include "linguistic/decoupage.hpp"
#include "linguistic/desambiguisation.hpp"
#include "linguistic/pile_mots.hpp"
#include "support/boites_test.hpp"
#include "support/catalogue_test.hpp"
#include "support/lexique_test.hpp"

using namespace varlen;
using namespace test_lexique;

namespace {

std::unique_ptr<Lexique> lexiqueDeBase() {
  return construire({
      {"le", {determinant()}},
      {"la", {determinant()}},
      {"l", {determinant(true), pronom(3, 3, true)}},
      {"chat", {nom()}},
      {"dort", {verbe(2, 1, 1)}},
      {"il", {pronom(3, 3)}},
      {"rêve", {verbe(1, 1, 1), nom()}},
      {"jean", {nom()}},
  });
}

// The text store as one line: words separated by blanks, "/" included.
std::string contenu(PileMots& p) {
  std::string r;
  p.Rembobiner();
  while (MotLu m = p.Suivant()) {
    if (!r.empty()) r += ' ';
    r += m.vue();
  }
  return r;
}

}  // namespace

class DecoupageTest : public ::testing::Test {
 protected:
  DecoupageTest() {
    pile.Creer();
    o.lexique = lexique.get();
    o.pile = &pile;
    o.statistiques = &stats;
    o.demandeArret = &arret;
  }
  std::string decouper(std::string_view texte, bool paragraphes = false) {
    Decoupeur d(o);
    d.LireTexte(a(std::string(texte).c_str()), 1, paragraphes);
    return contenu(pile);
  }

  std::unique_ptr<Lexique> lexique = lexiqueDeBase();
  PileMots pile;
  StatistiquesCategories stats;
  bool arret = false;
  OutilsDecoupage o;
};

TEST_F(DecoupageTest, DeuxPhrasesEtStatistiques) {
  EXPECT_EQ(decouper("Le chat dort. Il rêve."), a("le chat dort / il rêve /"));
  // Every stored token went through the statistics hook.
  EXPECT_EQ(stats.mots, 5);
  EXPECT_EQ(stats.propositions, 2);
  EXPECT_EQ(stats.compte[stat::Determinant], 1);
  EXPECT_EQ(stats.compte[stat::Substantif], 1);
}

// Sentences too short for the sentence buffer's test are ended by the proposition
// buffer's, and the word that opens the next one is not lost.
TEST_F(DecoupageTest, PhrasesCourtesCoupeesParLeTamponDePropositions) {
  EXPECT_EQ(decouper("Jean ! Il dort ? Le chat : il dort."), "jean / il dort / le chat / il dort /");
}

TEST_F(DecoupageTest, ModeParagrapheEtFinsDeLigne) {
  // In paragraph mode a line end ends the sentence; otherwise it is a blank.
  EXPECT_EQ(decouper("Le chat\nil dort", true), "le chat / il dort /");
  pile.Vider();
  EXPECT_EQ(decouper("Le chat\nil dort", false), "le chat il dort /");
  // A full stop at the end of a line ends the sentence like a full stop and a blank.
  pile.Vider();
  EXPECT_EQ(decouper("Le chat dort.\r\nIl dort.", false), "le chat dort / il dort /");
}

TEST_F(DecoupageTest, MotsTropLongsEtLigaturesEtCaracteresDeMot) {
  // A 79th character emits the 78 first ones and is dropped; the next character opens
  // a new word.
  const std::string long_(100, 'x');
  EXPECT_EQ(decouper(long_), std::string(78, 'x') + " " + std::string(21, 'x') + " /");
  pile.Vider();
  // Œ and Æ are written as two letters; "_" belongs to a word only inside it.
  EXPECT_EQ(decouper("Œuvre cœur ex_aequo _seul"), "oeuvre coeur ex_aequo seul /");
}

TEST_F(DecoupageTest, PlusieursDocumentsPositionsEtFichiers) {
  Decoupeur d(o);
  d.LireTexte(a("Le chat dort."), 1);
  d.LireTexte(a("Il rêve. Il dort."), 2);
  EXPECT_EQ(contenu(pile), a("le chat dort / il rêve / il dort /"));
  std::vector<int32_t> positions;
  std::vector<uint16_t> fichiers;
  pile.Rembobiner();
  AttributsMot* at = nullptr;
  NoeudMot* n = nullptr;
  while (pile.Suivant(at, n)) {
    positions.push_back(n->position);
    fichiers.push_back(n->fichier);
  }
  // Positions run on over the documents; a "/" carries the number of the word before it.
  EXPECT_EQ(positions, (std::vector<int32_t>{1, 2, 3, 3, 4, 5, 5, 6, 7, 7}));
  EXPECT_EQ(fichiers, (std::vector<uint16_t>{1, 1, 1, 1, 2, 2, 2, 2, 2, 2}));
  EXPECT_EQ(d.MotsComptes(), 7);
}

TEST_F(DecoupageTest, DelimiteursFiltrentLesMotsStockes) {
  BoitesEnregistrees boites;
  IBoitesMessages* pb = &boites;
  Delimiteurs delim(catalogueDeTest(), pb);
  delim.AjouterDelimiteur("Jean", "X#######");
  delim.AjouterDelimiteur("Il", "N#######");
  ASSERT_TRUE(delim.ConstruireDictionnaire(false));
  o.delimiteurs = &delim;
  // "Jean" excludes what follows, cutting the proposition it stands in; "Il" includes
  // again; the markers themselves are hidden.
  EXPECT_EQ(decouper("Le chat Jean dort. Le chat dort. Il rêve."), a("le chat / rêve /"));
  EXPECT_EQ(stats.propositionsExclues, 2);
  EXPECT_TRUE(stats.delimiteursActifs);
  EXPECT_EQ(stats.propositions, 2);
}

TEST_F(DecoupageTest, LeChargeurPeutArreterLaLecture) {
  struct Suivi : ISuiviMots {
    int mots = 0;
    bool ApresMot(size_t) override { return ++mots < 3; }
  } suivi;
  Decoupeur d(o);
  d.DebutDocument(1, &suivi);
  const std::string texte = "le chat dort il rêve le chat";
  const size_t lus = d.Lire(texte.data(), texte.size(), false);
  EXPECT_EQ(lus, std::string("le chat dort ").size());  // stopped after the third word
  d.FinDocument();
  EXPECT_EQ(contenu(pile), "le chat dort /");
}

TEST_F(DecoupageTest, MauvaisesEntrees) {
  // Control characters and bytes of a binary file, a 10 MB line without punctuation:
  // no crash, no hang, every word stored in sentences of at most 125 words.
  std::string binaire;
  for (int i = 0; i < 100000; ++i) binaire += char((i * 7919) % 256);
  {
    Decoupeur d(o);
    d.LireTexte(binaire);
  }
  EXPECT_GT(pile.nombreMots(), 1000);

  pile.Vider();
  stats.RazStatistiques();
  std::string ligne;
  while (ligne.size() < 10'000'000) ligne += "chat dort ";
  Decoupeur d(o);
  d.LireTexte(ligne);
  EXPECT_EQ(d.MotsComptes(), 2'000'000);
  int motsDeSuite = 0, maximum = 0;
  pile.Rembobiner();
  while (MotLu m = pile.Suivant()) {
    motsDeSuite = m.vue() == "/" ? 0 : motsDeSuite + 1;
    maximum = std::max(maximum, motsDeSuite);
  }
  EXPECT_LE(maximum, 125);
  EXPECT_EQ(stats.mots, 2'000'000);
}
