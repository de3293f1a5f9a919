// Texts written for the purpose, one per style: the diagnosis of the whole chain
// (real dictionaries, tokenizer, statistics, norms) finds their style.
#include <gtest/gtest.h>

#include <filesystem>

#include "analysis/analyse.hpp"
#include "analysis/contexte_analyse.hpp"
#include "analysis/statistiques.hpp"
#include "frame/contexte.hpp"
#include "frame/contexte_types.hpp"
#include "linguistic/lexique.hpp"
#include "linguistic/scenario.hpp"
#include "support/catalogue_test.hpp"

using namespace varlen;
namespace fs = std::filesystem;

namespace {
// The diagnosis lines of one document; empty (with a skip) without dictionaries.
std::vector<int16_t> diagnostic(const char* fichier, Contexte& ctx) {
  ctx.catalogue = catalogueDeTest();
  ChargerDictionnaires(ctx, fs::path(VARLEN_STAGE_DIR) / "Dico");
  ctx.pileFichiers->Ajouter((fs::path(VARLEN_TEST_DATA) / "analyse" / fichier).string());
  EXPECT_TRUE(AnalyserLeTexte(ctx));
  ListeDiagnostic l;
  EtatTexte etat;
  etat.jetons = ctx.pileMots.nombreMots();
  DiagnostiquerStyle(l, false, *ctx.statistiques, etat, ctx.catalogue, nullptr);
  return std::vector<int16_t>(l.type.begin(), l.type.begin() + l.nombre);
}

bool dictionnairesPresents() {
  for (const char* ext : {"lv8", "sv8", "vv8", "av8", "zv8"})
    if (!fs::exists(fs::path(VARLEN_STAGE_DIR) / "Dico" / (std::string("frglex.") + ext))) return false;
  return true;
}
}  // namespace

TEST(Styles, DiagnosticDesTextesDeReference) {
  if (!dictionnairesPresents()) GTEST_SKIP() << "dictionnaires absents (build/Dico)";
  const struct {
    const char* fichier;
    int16_t style;
  } cas[] = {
      {"argumentatif.txt", diag::Argumentatif},
      {"narratif.txt", diag::Narratif},
      {"enonciatif.txt", diag::Enonciatif},
      {"descriptif.txt", diag::Descriptif},
  };
  for (const auto& c : cas) {
    Contexte ctx;
    const std::vector<int16_t> lignes = diagnostic(c.fichier, ctx);
    ASSERT_FALSE(lignes.empty()) << c.fichier;
    EXPECT_EQ(lignes[0], c.style) << c.fichier;
    // Every text is long enough to be significant.
    EXPECT_GE(ctx.statistiques->compte[stat::Mot], 500) << c.fichier;
    EXPECT_EQ(std::count(lignes.begin(), lignes.end(), diag::PeuSignificatif), 0) << c.fichier;
  }
}

TEST(Styles, ScenarioParDefautSurLesTextesDeReference) {
  if (!dictionnairesPresents()) GTEST_SKIP() << "dictionnaires absents (build/Dico)";
  const struct {
    const char* fichier;
    const char* premierGroupe;  // the most frequent top group
  } cas[] = {{"narratif.txt", "Nature"}, {"descriptif.txt", "Habitat et lieux"}};
  for (const auto& c : cas) {
    Contexte ctx;
    ctx.catalogue = catalogueDeTest();
    ChargerDictionnaires(ctx, fs::path(VARLEN_STAGE_DIR) / "Dico");
    ASSERT_TRUE(ctx.scenario->Charger(fs::path(VARLEN_SOURCE_DIR) / "share/Scenario/Concepts FR V8.scn"));
    ctx.lexique->setFormesScenario(ctx.scenario.get());
    ctx.pileFichiers->Ajouter((fs::path(VARLEN_TEST_DATA) / "analyse" / c.fichier).string());
    ASSERT_TRUE(AnalyserLeTexte(ctx));
    int noms = 0, classes = 0;
    for (NoeudMot* w = ctx.pileMots.premier()->suivant; w != ctx.pileMots.fin(); w = w->suivant) {
      if (w->estFinProposition() || !w->attributs.categorie.estNom()) continue;
      ++noms;
      classes += w->attributs.classement[3] != 0;
    }
    EXPECT_GE(classes * 10, noms * 9) << c.fichier;  // at least 90 % of the nouns
    const auto& liste = ctx.analyse->listes[4];
    ASSERT_FALSE(liste.empty());
    EXPECT_EQ(ctx.scenario->classe(liste[0]).libelle, c.premierGroupe) << c.fichier;
  }
}
