// Dictionary files: a set written by the constructors loads in start-up order; a
// missing, truncated or damaged file gives its message and exit code, never a crash.
#include <gtest/gtest.h>

#include "frame/contexte.hpp"
#include "frame/contexte_types.hpp"
#include "frame/fichiers.hpp"
#include "linguistic/desambiguisation.hpp"
#include "linguistic/lemmes.hpp"
#include "linguistic/lexique.hpp"
#include "linguistic/semantique.hpp"
#include "support/dossier_temporaire.hpp"
#include "support/lexique_test.hpp"

using namespace varlen;
using namespace test_lexique;
namespace fs = std::filesystem;
using Nature = ErreurDictionnaire::Nature;

namespace {

// Each test runs on its own small, valid dictionary set, because gtest builds a new fixture object
// per test. The tests follow one cycle: read a file with lire, damage or remove it, call charger,
// then write the saved bytes back, so that the next case meets a single fault.
class FichiersDictionnaires : public ::testing::Test {
 protected:
  void SetUp() override {
    ConstructeurLexique c;
    // The array is indexed from 0 but read back through an accessor that counts from 1: normes[0]
    // comes back as norme(1) and normes[76] as norme(77). The negative value checks that the sign
    // survives the file.
    c.entete().normes[0] = 12;
    c.entete().normes[76] = -3;
    for (const char* f : {"chat", "chats", "porte", "le"}) c.ajouter(f, CoderCategorie(nom()));
    // A second call with a known form adds a category instead of replacing the first, so "porte"
    // ends up with two codes, noun and verb.
    c.ajouter("porte", CoderCategorie(verbe(1, 1, 1)));
    c.ajouter("le", CoderCategorie(determinant()));
    ecrire(".lv8", c.construire()->serialiser());
    ConstructeurIndexLemmes v;
    v.ajouterForme("porte", "porter");
    ecrire(".vv8", v.construire()->serialiser());
    ConstructeurIndexLemmes adj;
    adj.ajouterForme("grande", "grand");
    ecrire(".av8", adj.construire()->serialiser());
    MatricesDesambiguisation m;
    // A few cells with distinct values are enough to show a shifted or transposed matrix when they
    // are read back; the others keep their defaults.
    m.bonusConnecteur = 7;
    m.bigramme[7][8] = 40;
    m.trigrammePronom[3][1][8] = -5;
    ecrire(".zv8", m.serialiser());
    ConstructeurSemantique sem;
    ConstructeurSemantique::Sens sens;
    sens.classes = {sem.classe(1, "chat"), sem.classe(2, "animaux"), sem.classe(3, "nature")};
    std::string erreur;
    ASSERT_TRUE(sem.ajouterForme("chat", {sens}, &erreur)) << erreur;
    ASSERT_TRUE(sem.ecrire(chemin(".sv8"), &erreur)) << erreur;
  }
  void ecrire(const char* ext, const std::string& contenu) {
    ASSERT_TRUE(ecrireFichierAtomique(chemin(ext), contenu));
  }
  fs::path chemin(const char* ext) const { return cheminDictionnaire(dossier_.chemin(), 1, ext); }
  // The file must exist, since the result is dereferenced unchecked: call this before removing the
  // file.
  std::string lire(const char* ext) const { return *lireFichierEntier(chemin(ext)); }

  // Loads the whole set; the nature and exit code of the failure, or none.
  std::optional<ErreurDictionnaire> charger(std::string* texte = nullptr) {
    // A new context for each call, so that nothing loaded by an earlier call can hide a failure.
    Contexte ctx;
    try {
      ChargerDictionnaires(ctx, dossier_.chemin());
    } catch (const ErreurDictionnaire& e) {
      // Written only on failure; after a successful load the caller's string keeps its previous
      // content.
      if (texte) *texte = e.texte();
      return e;
    }
    return std::nullopt;
  }

  DossierTemporaire dossier_;
};

}  // namespace

TEST_F(FichiersDictionnaires, ChargementComplet) {
  Contexte ctx;
  ChargerDictionnaires(ctx, dossier_.chemin());
  // A fatal assertion, because the lines below dereference these pointers.
  ASSERT_TRUE(ctx.lexique && ctx.matrices && ctx.indexVerbes && ctx.indexAdjectifs);
  EXPECT_EQ(ctx.lexique->codesDirects("porte").size(), 2u);
  EXPECT_EQ(ctx.lexique->norme(1), 12);
  EXPECT_EQ(ctx.lexique->norme(77), -3);
  // The fixture sets neither classes nor ranks, so the defaults must come through writing and
  // reading unchanged.
  EXPECT_EQ(ctx.lexique->classes(), tableClassesParDefaut());
  EXPECT_EQ(ctx.lexique->rangs(), tableRangsParDefaut());
  EXPECT_EQ(ctx.matrices->bonusConnecteur, 7);
  EXPECT_EQ(ctx.matrices->bigramme[7][8], 40);
  EXPECT_EQ(ctx.matrices->trigrammePronom[3][1][8], -5);
  EXPECT_EQ(ctx.indexVerbes->lemme("porte"), "porter");
  EXPECT_EQ(ctx.indexAdjectifs->lemme("grande"), "grand");
  // The lexicon written again is the same file.
  EXPECT_EQ(ctx.lexique->serialiser(), lire(".lv8"));
  EXPECT_EQ(ctx.matrices->serialiser().size(), MatricesDesambiguisation::TAILLE_FICHIER);
}

TEST_F(FichiersDictionnaires, FichierManquant) {
  // Only the matrices have their own nature and exit code; the other four files share the general
  // read failure.
  const struct {
    const char* ext;
    Nature nature;
    int code;
  } cas[] = {{".zv8", Nature::Matrices, 1412}, {".lv8", Nature::Lecture, 2}, {".sv8", Nature::Lecture, 2},
             {".vv8", Nature::Lecture, 2},     {".av8", Nature::Lecture, 2}};
  for (const auto& c : cas) {
    SCOPED_TRACE(c.ext);
    const std::string sauve = lire(c.ext);
    fs::remove(chemin(c.ext));
    auto e = charger();
    ASSERT_TRUE(e);
    EXPECT_EQ(e->nature(), c.nature);
    EXPECT_EQ(e->codeSortie(), c.code);
    ecrire(c.ext, sauve);
  }
  // With every file put back the set loads again, which shows that the failures above came from
  // the missing file alone.
  EXPECT_FALSE(charger());
}

TEST_F(FichiersDictionnaires, FichiersTronquesNiPlantageNiSucces) {
  for (const char* ext : {".lv8", ".vv8", ".av8", ".zv8"}) {
    const std::string entier = lire(ext);
    // Every cut inside the header, then a spread of cuts through the arrays.
    std::vector<size_t> coupes;
    // Starts at 0, so the empty file is covered too; the min keeps the cut inside a file shorter
    // than 60 bytes.
    for (size_t n = 0; n < std::min<size_t>(entier.size(), 60); ++n) coupes.push_back(n);
    // About a hundred cuts at most, whatever the size: a 9700-byte file is cut at 60, 160, 260 and
    // so on. The max matters below 97 bytes, where the division gives 0 and the loop would not
    // advance.
    for (size_t n = 60; n < entier.size(); n += std::max<size_t>(1, entier.size() / 97)) coupes.push_back(n);
    // The smallest possible truncation, one byte short, which the stepped loop can miss.
    coupes.push_back(entier.size() - 1);
    for (size_t n : coupes) {
      SCOPED_TRACE(std::string(ext) + " coupé à " + std::to_string(n));
      ecrire(ext, entier.substr(0, n));
      auto e = charger();
      ASSERT_TRUE(e);
      if (std::string(ext) == ".zv8") {
        EXPECT_EQ(e->nature(), Nature::Matrices);
        EXPECT_EQ(e->codeSortie(), 1412);
      } else {
        // The header is read whole before its magic number is checked.
        EXPECT_EQ(e->nature(), Nature::Lecture);
        EXPECT_EQ(e->codeSortie(), 2);
      }
    }
    ecrire(ext, entier);
  }
  EXPECT_FALSE(charger());
}

TEST_F(FichiersDictionnaires, NombreMagiqueEtVersion) {
  const auto texteDe = [](Nature n) { return ErreurDictionnaire::texteDe(n); };
  // Magic number flipped.
  for (const auto& [ext, offset] : {std::pair{".lv8", entete_lexique::OffsetMagique},
                                    std::pair{".vv8", entete_lemmes::OffsetMagique},
                                    std::pair{".av8", entete_lemmes::OffsetMagique}}) {
    SCOPED_TRACE(ext);
    const std::string entier = lire(ext);
    std::string abime = entier;
    // Inverting all eight bits guarantees a different byte, whatever the original value.
    abime[offset] = char(abime[offset] ^ 0xFF);
    ecrire(ext, abime);
    std::string texte;
    auto e = charger(&texte);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->nature(), Nature::Magique);
    EXPECT_EQ(texte, texteDe(Nature::Magique));
    EXPECT_EQ(e->codeSortie(), 1);
    ecrire(ext, entier);
  }
  // A lemma index of version 18: the version message followed by the file's path.
  const std::string entier = lire(".vv8");
  std::string v18 = entier;
  // The version is read from the start of the file, so this byte is enough; the magic number stays
  // intact and the failure is about the version.
  v18[0] = 18;
  ecrire(".vv8", v18);
  std::string texte;
  auto e = charger(&texte);
  ASSERT_TRUE(e);
  EXPECT_EQ(e->nature(), Nature::Version);
  EXPECT_EQ(texte, texteDe(Nature::Version) + " " + chemin(".vv8").string());
  EXPECT_EQ(e->codeSortie(), 1);
  ecrire(".vv8", entier);
  // The lexicon's version message comes without a path.
  const std::string lex = lire(".lv8");
  std::string v19 = lex;
  v19[0] = 19;
  ecrire(".lv8", v19);
  // The same string is reused: charger overwrites it with the new message.
  e = charger(&texte);
  ASSERT_TRUE(e);
  EXPECT_EQ(texte, texteDe(Nature::Version));
  ecrire(".lv8", lex);
  // The quoted texts.
  EXPECT_EQ(texteDe(Nature::Lecture), a("Lecture du lexique sur disque impossible. Réinstallez le logiciel."));
  EXPECT_EQ(texteDe(Nature::Matrices),
            a("Lecture sur disque des matrices du dictionnaire impossible. Réinstallez le logiciel."));
  EXPECT_EQ(texteDe(Nature::Magique), a("Le dictionnaire en entrée n'est pas correct. Exécution interrompue, "
                                        "réinstallez le logiciel."));
}

TEST_F(FichiersDictionnaires, TableauxAbimes) {
  // Characters, values and alternatives overwritten with noise: the lexicon loads
  // (its sizes are right) and no lookup leaves its segment or loops.
  const std::string sain = lire(".lv8");
  std::string lex = sain;
  uint32_t x = 12345;
  // The noise begins after the header, which keeps the sizes valid. The fixed seed gives the same
  // bytes on each run, so a failure can be reproduced.
  for (size_t i = entete_lexique::TailleEntete; i < lex.size(); ++i) {
    x = x * 1103515245u + 12345u;
    lex[i] = char(x >> 24);
  }
  ecrire(".lv8", lex);
  // Loaded directly rather than through charger, because the lookups below need the lexicon object
  // itself.
  auto lx = Lexique::charger(chemin(".lv8"));
  // The results are ignored, since noise has no right answer; what counts is that each call
  // returns, for forms the fixture added and for others such as "chanter".
  for (const char* f : {"chat", "chats", "porte", "le", "x", "portes", "chanter"})
    for (int r = 0; r <= 5; ++r) lx->chercher(f, r);
  MotProposition m{};
  m.setTexte("Porte");
  LireMot(*lx, m, false);
  // A segment size that does not match the file's length is a read failure.
  std::string faux = sain;
  // Built from the intact copy, not the noisy one, so that the altered size is the only fault.
  // Adding 1 changes the byte even at 255, where it wraps to 0.
  faux[entete_lexique::OffsetSegments + 16] = char(faux[entete_lexique::OffsetSegments + 16] + 1);
  ecrire(".lv8", faux);
  auto e = charger();
  ASSERT_TRUE(e);
  EXPECT_EQ(e->nature(), Nature::Lecture);
}
