// The loading phase of a run, from the files of the list to the text store, including
// damaged and unusual input.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "analysis/statistiques.hpp"
#include "frame/contexte.hpp"
#include "frame/contexte_types.hpp"
#include "intake/chargement.hpp"
#include "support/dossier_temporaire.hpp"
#include "support/lexique_test.hpp"

using namespace varlen;
using namespace test_lexique;
namespace fs = std::filesystem;

namespace {
// Runs the loading phase on real files: a test writes them to a temporary folder, lists them in
// ctx.pileFichiers, calls ChargerTousLesFichiers, then compares the words held in ctx.pileMots as
// one string. The constructor supplies a five-word lexicon and creates the word store before any
// load. GoogleTest builds a new fixture for each test, so nothing carries over between them.
class ChargementRun : public ::testing::Test {
 protected:
  ChargementRun() {
    ctx.lexique = construire({{"le", {determinant()}}, {"chat", {nom()}}, {"dort", {verbe(2, 1, 1)}},
                              {"été", {nom()}}, {"il", {pronom(3, 3)}}});
    ctx.pileMots.Creer();
  }
  std::string ecrire(const std::string& nom, const std::string& contenu) {
    fs::path p = dossier.chemin() / nom;
    std::ofstream(p, std::ios::binary) << contenu;
    return p.string();
  }
  std::string stocke() {
    std::string r;
    // Suivant() moves a cursor, so the store is rewound before the walk.
    ctx.pileMots.Rembobiner();
    while (MotLu m = ctx.pileMots.Suivant()) r += (r.empty() ? "" : " ") + std::string(m.vue());
    return r;
  }
  DossierTemporaire dossier;
  Contexte ctx;
};
}  // namespace

TEST_F(ChargementRun, DeuxFichiersUnTexte) {
  ctx.pileFichiers->Ajouter(ecrire("a.txt", "Le chat dort l'\xC3\xA9t\xC3\xA9."));  // UTF-8
  ctx.pileFichiers->Ajouter(ecrire("b.txt", "Il dort l'\xE9t\xE9"));             // Windows-1252
  ASSERT_TRUE(ChargerTousLesFichiers(ctx));
  // b.txt has no final full stop, yet its sentence is closed by a slash. The slashes are not
  // counted as words: 5 + 4 gives 9.
  EXPECT_EQ(stocke(), "le chat dort l \xE9t\xE9 / il dort l \xE9t\xE9 /");
  EXPECT_EQ(ctx.statistiques->mots, 9);
  EXPECT_EQ(ctx.statistiques->propositions, 2);

  std::string texte;
  ASSERT_TRUE(LireTexteDesFichiers(ctx, [&](std::string_view t) { texte += t; }));
  // The raw text keeps its capitals and gets no separator between the two files.
  EXPECT_EQ(texte, "Le chat dort l'\xE9t\xE9.Il dort l'\xE9t\xE9");
}

// Damaged input never stops the run: what can be read is analysed.
TEST_F(ChargementRun, EntreesAbimees) {
  struct Cas {
    const char* nom;
    std::string contenu, attendu;
  };
  std::string utf16Tronque("\xFF\xFE", 2);
  // Each ASCII letter becomes a little-endian UTF-16 unit, the letter and then a zero byte.
  for (char c : std::string("le chat dort")) utf16Tronque += std::string{c, '\0'};
  utf16Tronque += "x";  // half a character at the end
  // An empty file gives no slash either. The stray C3 is kept as a Windows-1252 letter and
  // lowercased to E3. The length 15 includes the literal's closing zero.
  const Cas cas[] = {
      {"vide.txt", "", ""},
      {"utf8-invalide.txt", "\xEF\xBB\xBFle chat \xC3 dort \xF0\x9F", "le chat \xE3 dort \xF0 /"},
      {"utf16-tronque.txt", utf16Tronque, "le chat dort /"},
      {"binaire.txt", std::string("\0\x01\x02le\xFF\xFE\0chat\x7F\x80", 15), "le\xFF\xFE chat \x80 /"},
  };
  for (const Cas& c : cas) {
    // Only the file list is emptied here; the expected strings also need each load to start the
    // word store afresh.
    ctx.pileFichiers->Vider();
    ctx.pileFichiers->Ajouter(ecrire(c.nom, c.contenu));
    EXPECT_TRUE(ChargerTousLesFichiers(ctx)) << c.nom;
    EXPECT_EQ(stocke(), c.attendu) << c.nom;
  }
}
