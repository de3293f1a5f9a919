// The window program's command line.
#include <gtest/gtest.h>

#include "frame/contexte.hpp"
#include "frame/demarrage.hpp"
#include "frame/ligne_commande.hpp"
#include "support/boites_test.hpp"
#include "support/installation_test.hpp"

using namespace varlen;

namespace {

// Hands argument lists to the command-line parser and checks what it leaves in the context:
// targets, request flags, Scenario name and file to open. The result says whether parsing
// succeeded and, if not, which argument was at fault. SetUp writes a real document because a named
// file has to exist unless -i is given. Whether a Scenario exists is checked by a separate call
// after parsing. Successive calls on one context build on each other, so table tests create a new
// one for each row.
class LigneCommande : public ::testing::Test {
 protected:
  void SetUp() override {
    ctx.boites = &boites;
    preparerDemarrage(ctx, inst.programme());
    ASSERT_TRUE(chargerCatalogue(ctx));
    document = (inst.racine() / "Texte un.txt").string();
    InstallationDeTest::ecrire(document, "Bonjour.");
  }
  ResultatLigneCommande analyser(std::vector<std::string> args) { return analyserLigneCommande(ctx, args); }

  InstallationDeTest inst;
  BoitesEnregistrees boites;
  Contexte ctx;
  std::string document;
};

}  // namespace

TEST_F(LigneCommande, Cibles) {
  struct Cas {
    const char* argument;
    const char* cible;  // Windows-1252
    int nature;
    bool selectionner;
  };
  // The character after -h gives the nature and is taken off the target: "-H2Famille" gives nature
  // 2 and "famille". The "z" of "-hzarbi" is no digit, so it is dropped too and the nature is 0.
  // Natures 2 and 4 are selected after the run, 0 and 9 are not.
  const Cas cas[] = {
      {"-H2Famille", "famille", 2, true},     // lower-cased before it is examined
      {"-h9x", "x", 9, false},                // stored, not selected after the run
      {"-h4Mon Sc\xC3\xA9nario", "mon sc\xE9nario", 4, true},
      {"-hzarbi", "arbi", 0, false},
      {"-cVoiture", "voiture", 0, false},     // -c never selects
  };
  for (const Cas& c : cas) {
    // A fresh context for each row, because the checks look at the first target and at flags that
    // an earlier row would already have set.
    Contexte x;
    x.boites = &boites;
    ASSERT_TRUE(analyserLigneCommande(x, {c.argument}).ok) << c.argument;
    EXPECT_EQ(x.etat.cibles[0], c.cible) << c.argument;
    EXPECT_EQ(x.etat.naturesCibles[0], c.nature) << c.argument;
    EXPECT_EQ(x.etat.selectionnerCibles, c.selectionner) << c.argument;
    EXPECT_TRUE(x.etat.cibleDonnee) << c.argument;
  }
  EXPECT_TRUE(boites.informations.empty());
}

TEST_F(LigneCommande, DrapeauxEtValeurE) {
  ASSERT_TRUE(analyser({"-f", "-R", "-e7", "-i", "-l"}).ok);
  EXPECT_TRUE(ctx.etat.requeteF);
  EXPECT_TRUE(ctx.etat.requeteR);
  EXPECT_TRUE(ctx.etat.requeteI);
  EXPECT_TRUE(ctx.etat.requeteL);
  EXPECT_TRUE(ctx.etat.requeteE);
  EXPECT_EQ(ctx.etat.valeurE, 7);
  // requeteE is still true from -e7, so this call has to clear it. The argument itself is
  // accepted.
  ASSERT_TRUE(analyser({"-ex"}).ok);
  EXPECT_FALSE(ctx.etat.requeteE);  // a non-digit is kept as invalid
  EXPECT_FALSE(ctx.etat.fichierNomme);
}

TEST_F(LigneCommande, ScenarioSeulOuNomme) {
  ASSERT_TRUE(analyser({"-s"}).ok);
  EXPECT_TRUE(ctx.etat.requeteS);
  EXPECT_EQ(ctx.options.texte(opt::FichierScenario), "");  // no Scenario at all
  EXPECT_TRUE(verifierScenarioLigneCommande(ctx));

  ASSERT_TRUE(analyser({"-sConcepts FR V8"}).ok);  // the case of a file name is kept
  EXPECT_EQ(ctx.options.texte(opt::FichierScenario), "Concepts FR V8.scn");
  EXPECT_TRUE(verifierScenarioLigneCommande(ctx));

  // The folders are dropped and .txt gives way to .scn. Parsing succeeds all the same; the refusal
  // and its message come from the check that follows.
  ASSERT_TRUE(analyser({"-s../../ailleurs/Perso.txt"}).ok);  // only the file name counts
  EXPECT_EQ(ctx.options.texte(opt::FichierScenario), "Perso.scn");
  EXPECT_FALSE(verifierScenarioLigneCommande(ctx));
  ASSERT_EQ(boites.informations.size(), 1u);
  EXPECT_EQ(boites.informations[0],
            "Le param\xE8tre [Perso.scn] pass\xE9 en ligne de commande est incorrect.  Arr\xEAt du logiciel.");
}

TEST_F(LigneCommande, DeuxFichiersLeSecondGagne) {
  std::string second = (inst.racine() / "Deux.txt").string();
  InstallationDeTest::ecrire(second, "Au revoir.");
  ASSERT_TRUE(analyser({document, "-f", second}).ok);
  EXPECT_TRUE(ctx.etat.fichierNomme);
  EXPECT_EQ(ctx.etat.fichierLigneCommande, second);
  // Arguments are counted from 1: the first document is 1, -f is 2 and the second document is 3.
  EXPECT_EQ(ctx.etat.indexArgumentFichier, 3);
}

TEST_F(LigneCommande, CheminRelatifSelonLeDossierDeTravail) {
  auto avant = std::filesystem::current_path();
  std::filesystem::current_path(inst.racine());
  auto r = analyser({"Texte un.txt"});
  // The working folder belongs to the whole process, so it is restored before the assertion, which
  // would leave the test on failure.
  std::filesystem::current_path(avant);
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(ctx.etat.fichierLigneCommande, document);
}

TEST_F(LigneCommande, ErreursMessage48) {
  const std::string absent = (inst.racine() / "absent.txt").string();
  struct Cas {
    std::vector<std::string> arguments;
    std::string fautif;
  };
  // -c, -e and -H need a value, unlike -s. In the last row the first argument is good, so the
  // error must name "-q".
  const Cas cas[] = {
      {{""}, ""},      {{"-c"}, "-c"},   {{"-e"}, "-e"},     {{"-H"}, "-H"},
      {{"-x"}, "-x"},  {{"-"}, "-"},     {{"--help"}, "--help"},
      {{absent}, absent},                                    // a missing file, without -i
      {{document, "-q"}, "-q"},
  };
  for (const Cas& c : cas) {
    Contexte x;
    BoitesEnregistrees b;
    x.boites = &b;
    x.catalogue = ctx.catalogue;
    // The copied catalogue is pointed at this row's recorder, so exactly one message is expected
    // for each row.
    x.catalogue.setBoites(&b);
    auto r = analyserLigneCommande(x, c.arguments);
    EXPECT_FALSE(r.ok) << c.fautif;
    EXPECT_EQ(r.argumentFautif, c.fautif);
    ASSERT_EQ(b.informations.size(), 1u) << c.fautif;
    EXPECT_EQ(b.informations[0], "Le param\xE8tre [" + c.fautif +
                                     "] pass\xE9 en ligne de commande est incorrect.  Arr\xEAt du logiciel.");
  }
  // With -i the missing file is accepted.
  ASSERT_TRUE(analyser({"-i", absent}).ok);
  EXPECT_TRUE(ctx.etat.fichierNomme);
}
