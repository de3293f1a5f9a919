// The default Scenario and the sample Delimiters shipped in the Scenario folder.
#include <gtest/gtest.h>

#include "frame/contexte.hpp"
#include "linguistic/delimiteurs.hpp"
#include "linguistic/lexique.hpp"
#include "frame/contexte_types.hpp"
#include "linguistic/scenario.hpp"
#include "support/boites_test.hpp"
#include "support/catalogue_test.hpp"

using namespace varlen;

namespace {
// The path is fixed at compile time from the source tree, so the tests read the shipped files
// whatever the working directory.
const std::filesystem::path DOSSIER = std::filesystem::path(VARLEN_SOURCE_DIR) / "share/Scenario";
}

TEST(FichiersDefaut, ScenarioParDefautSansDommage) {
  Contexte ctx;
  BoitesEnregistrees boites;
  ctx.catalogue = catalogueDeTest();
  ctx.boites = &boites;
  Scenario& s = *ctx.scenario;
  ASSERT_TRUE(s.LireFichier(DOSSIER / "Concepts FR V8.scn"));
  // A successful read is not enough: a message recorded by the boxes also fails the test.
  EXPECT_TRUE(boites.informations.empty());
  EXPECT_FALSE(s.renumerotee());
  ASSERT_TRUE(s.ReconstruireIndex(false));
  int sommets = 0;
  // Class numbers run from 1 to nombreClasses() inclusive; only those at depth 0 add to the total.
  for (uint32_t g = 1; g <= s.nombreClasses(); ++g) sommets += s.classe(g).profondeur == 0;
  EXPECT_EQ(sommets, 20);
  EXPECT_GT(s.nombreClasses(), 60u);
  // Plain words answer without any dictionary; their plural too.
  EXPECT_NE(s.ClasseDuMot("pand\xe9mie"), 0u);
  // Goes from the word to its class, then to that class's parent. Accents are single Latin-1
  // bytes; a letter from a to f right after such an escape would be read as part of it.
  EXPECT_EQ(s.classe(s.classe(s.ClasseDuMot("vaccin")).parent).libelle, "Sant\xe9");
  for (const AnomalieScenario& a : s.anomalies())
    EXPECT_EQ(a.message, 2405) << s.ligneAnomalie(a);  // only the dictionary items, unchecked here
}

TEST(FichiersDefaut, DelimiteursDExemple) {
  Contexte ctx;
  BoitesEnregistrees boites;
  ctx.catalogue = catalogueDeTest();
  IBoitesMessages* b = &boites;
  Delimiteurs d(ctx.catalogue, b);
  ASSERT_TRUE(d.LireDelimiteurs(DOSSIER / "Entretien.dlm"));
  EXPECT_TRUE(boites.informations.empty());
  ASSERT_TRUE(d.ConstruireDictionnaire(false));
  EXPECT_EQ(d.EstDelimiteur("enqu\xeateur"), NatureDelimiteur::Exclusion);
  EXPECT_EQ(d.EstDelimiteur("r\xe9ponse"), NatureDelimiteur::Inclusion);
}

TEST(FichiersDefaut, ScenarioParDefautContreLesDictionnaires) {
  const auto dico = std::filesystem::path(VARLEN_STAGE_DIR) / "Dico";
  // One absent file out of the five is enough to skip, and GTEST_SKIP leaves the test at once.
  for (const char* ext : {"lv8", "sv8", "vv8", "av8", "zv8"})
    if (!std::filesystem::exists(dico / (std::string("frglex.") + ext)))
      GTEST_SKIP() << "dictionnaires absents (build/Dico)";
  Contexte ctx;
  ctx.catalogue = catalogueDeTest();
  // Loaded before the Scenario, so that its dictionary items can be checked; here even message
  // 2405 is a failure.
  ChargerDictionnaires(ctx, dico);
  Scenario& s = *ctx.scenario;
  ASSERT_TRUE(s.Charger(DOSSIER / "Concepts FR V8.scn"));
  // ADD_FAILURE does not stop the loop, so one run lists every anomaly.
  for (const AnomalieScenario& a : s.anomalies()) ADD_FAILURE() << s.ligneAnomalie(a);
}
