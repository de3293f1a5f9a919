// Texts written for the purpose, one per style: the diagnosis of the whole chain
// (real dictionaries, tokenizer, statistics, norms) finds their style.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "analysis/analyse.hpp"
#include "analysis/contexte_analyse.hpp"
#include "analysis/normes_style.hpp"
#include "analysis/statistiques.hpp"
#include "frame/contexte.hpp"
#include "frame/contexte_types.hpp"
#include "linguistic/lexique.hpp"
#include "linguistic/scenario.hpp"
#include "frame/fichiers.hpp"
#include "support/catalogue_test.hpp"
#include "support/dossier_temporaire.hpp"

using namespace varlen;
namespace fs = std::filesystem;

namespace {
// Floors a little under what the reference reaches (see data/style/README.md).
constexpr double PLANCHER_CONTROLE = 0.48;
constexpr double PLANCHER_TRANCHES = 0.50;
constexpr int PLANCHER_ROMANS = 2;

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

// The four texts also belong to the style reference (data/style), where the agreement
// of the diagnosis with their labels is measured with the others'.
TEST(Styles, DiagnosticDesTextesDeReference) {
  if (!dictionnairesPresents()) GTEST_SKIP() << "dictionnaires absents (build/Dico)";
  for (const char* fichier : {"argumentatif.txt", "narratif.txt", "enonciatif.txt", "descriptif.txt"}) {
    Contexte ctx;
    const std::vector<int16_t> lignes = diagnostic(fichier, ctx);
    ASSERT_FALSE(lignes.empty()) << fichier;
    // One style line, first.
    EXPECT_TRUE(lignes[0] >= diag::Argumentatif && lignes[0] <= diag::NonIdentifie) << fichier;
    EXPECT_EQ(std::count_if(lignes.begin(), lignes.end(),
                            [](int16_t m) { return m >= diag::Argumentatif && m <= diag::NonIdentifie; }),
              1)
        << fichier;
    // Every text is long enough to be significant.
    EXPECT_GE(ctx.statistiques->compte[stat::Mot], 500) << fichier;
    EXPECT_EQ(std::count(lignes.begin(), lignes.end(), diag::PeuSignificatif), 0) << fichier;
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

namespace {
// The norms of data/lexique/normes.txt, as the dictionary build reads them.
Normes normesDuFichier() {
  Normes n{};
  std::ifstream f(fs::path(VARLEN_SOURCE_DIR) / "data/lexique/normes.txt");
  for (std::string ligne; std::getline(f, ligne);) {
    if (ligne.empty() || ligne[0] == '#') continue;
    std::istringstream l(ligne);
    int i = 0, v = 0;
    if (l >> i >> v && i >= 1 && i <= NOMBRE_STATISTIQUES) n[size_t(i)] = int8_t(v);
  }
  return n;
}
}  // namespace

// The labelled reference of data/style: the norms committed are those its calibration
// half gives, the compiled lexicon holds them, and the diagnosis agrees with the labels
// of the check half; the novels of ../shared are narrative, whole and by stretches.
TEST(Styles, ReferenceEtRomans) {
  if (!dictionnairesPresents()) GTEST_SKIP() << "dictionnaires absents (build/Dico)";
  const fs::path reference = fs::path(VARLEN_SOURCE_DIR) / "data/style/reference.tsv";
  const fs::path ud = fs::path(VARLEN_SHARED_DIR) / "data/ud";
  if (!fs::exists(ud / "sequoia"))
    GTEST_SKIP() << "treebanks absents (" << ud.string() << ") : les passages de la référence manquent";
  std::vector<EntreeReference> entrees;
  std::string erreur;
  ASSERT_TRUE(LireReference(reference, entrees, erreur)) << erreur;

  Contexte ctx;
  ctx.catalogue = catalogueDeTest();
  ChargerDictionnaires(ctx, fs::path(VARLEN_STAGE_DIR) / "Dico");
  DossierTemporaire dossier;
  const fs::path travail = dossier.chemin() / "texte.txt";
  std::vector<EchantillonStyle> calibration, controle;
  std::map<Style, std::set<std::string>> sources;
  std::map<Style, int> textes;
  LecteurReference lecteur(reference.parent_path(), ud);
  for (const EntreeReference& e : entrees) {
    const std::optional<std::string> t = lecteur.texte(e, erreur);
    ASSERT_TRUE(t) << erreur;
    EchantillonStyle x;
    x.nom = e.texte;
    x.attendu = e.style;
    ASSERT_TRUE(StatistiquesDuTexte(ctx, *t, travail, x.stats)) << e.texte;
    EXPECT_GE(x.stats.mots, 300) << e.texte;
    sources[e.style].insert(e.source);
    ++textes[e.style];
    (e.moitie == Moitie::Calibration ? calibration : controle).push_back(std::move(x));
  }
  for (int k = 1; k <= NOMBRE_STYLES; ++k) {
    EXPECT_GE(textes[Style(k)], 20) << nomStyle(Style(k));
    EXPECT_GE(sources[Style(k)].size(), 5u) << nomStyle(Style(k));
  }

  // Reproducible: the committed norms are the derived ones, and the lexicon holds them.
  const NormesDerivees d = DeriverNormes(calibration, controle);
  const Normes fichier = normesDuFichier();
  Normes compilees{};
  std::copy_n(ctx.lexique->entete().normes.data(), NOMBRE_STATISTIQUES, compilees.begin() + 1);
  for (int i = 1; i <= NOMBRE_STATISTIQUES; ++i) {
    EXPECT_EQ(int(d.normes[size_t(i)]), int(fichier[size_t(i)]))
        << "index " << i << " : data/lexique/normes.txt n'est pas à jour (varlen-dict norms)";
    EXPECT_EQ(int(compilees[size_t(i)]), int(fichier[size_t(i)]))
        << "index " << i << " : le lexique compilé n'a pas la norme de normes.txt";
  }
  // No norm at 0 for a category the reference holds.
  for (int i = 1; i <= NOMBRE_STATISTIQUES; ++i) {
    bool survient = false;
    for (const auto* moitie : {&calibration, &controle})
      for (const EchantillonStyle& x : *moitie) survient = survient || x.stats.compte[size_t(i)] > 0;
    if (survient && i != stat::Mot) {
      EXPECT_GE(compilees[size_t(i)], 1) << "index " << i;
    }
  }

  const Accord a = MesurerAccord(controle, compilees);
  std::printf("[ styles   ] contrôle : %d / %d = %.1f %%\n", a.justes, a.textes, 100 * a.part());
  EXPECT_GE(a.part(), PLANCHER_CONTROLE);

  const fs::path corpus = fs::path(VARLEN_SHARED_DIR) / "data/corpus";
  if (!fs::exists(corpus)) GTEST_SKIP() << "romans absents (" << corpus.string() << ")";
  int tranches = 0, narratives = 0, romans = 0, romansNarratifs = 0;
  for (const auto& f : fs::directory_iterator(corpus)) {
    if (f.path().extension() != ".txt") continue;
    const std::optional<std::string> t = lireFichierEntier(f.path());
    ASSERT_TRUE(t);
    StatistiquesCategories s;
    ASSERT_TRUE(StatistiquesDuTexte(ctx, *t, travail, s));
    const bool narratif = StyleDiagnostique(s) == Style::Narratif;
    std::printf("[ styles   ] %s : %s\n", f.path().filename().c_str(), std::string(nomStyle(StyleDiagnostique(s))).c_str());
    ++romans;
    romansNarratifs += narratif;
    for (const std::string& morceau : TranchesDeMots(*t, 3000)) {
      ASSERT_TRUE(StatistiquesDuTexte(ctx, morceau, travail, s));
      ++tranches;
      narratives += StyleDiagnostique(s) == Style::Narratif;
    }
  }
  std::printf("[ styles   ] %d romans ; tranches de 3000 mots narratives : %d / %d\n", romans, narratives, tranches);
  ASSERT_GT(tranches, 0);
  EXPECT_GE(romansNarratifs, PLANCHER_ROMANS);
  EXPECT_GE(double(narratives) / tranches, PLANCHER_TRANCHES);
}
