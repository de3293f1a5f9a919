// The norms derived from a labelled reference: reading the manifest and its texts,
// cutting stretches, and the derivation itself on made-up percentages where the
// right answer is known.
#include <gtest/gtest.h>

#include <fstream>
#include <random>

#include "analysis/normes_style.hpp"
#include "support/dossier_temporaire.hpp"

using namespace varlen;
namespace fs = std::filesystem;

namespace {

fs::path ecrireManifeste(const DossierTemporaire& d, const std::string& contenu) {
  const fs::path p = d.chemin() / "reference.tsv";
  std::ofstream(p, std::ios::binary) << contenu;
  return p;
}

// A text whose percentages are high on the categories its style's test counts and low
// elsewhere; every category occurs.
EchantillonStyle echantillon(Style style, std::mt19937& alea) {
  std::uniform_real_distribution<double> haut(24.0, 45.0), bas(1.5, 19.0);
  auto compte = [style](int i) {
    auto dans = [i](const auto& l) { return std::find(std::begin(l), std::end(l), i) != std::end(l); };
    switch (style) {
      case Style::Argumentatif: return dans(testStyle::Argumentatif);
      case Style::Narratif: return dans(testStyle::Narratif);
      case Style::Enonciatif: return dans(testStyle::Enonciatif);
      case Style::Descriptif: return dans(testStyle::Descriptif);
      default: return false;
    }
  };
  EchantillonStyle e;
  e.attendu = style;
  e.stats.mots = 1000;
  e.stats.propositions = 150;
  for (int i = 1; i <= NOMBRE_STATISTIQUES; ++i) {
    e.stats.compte[size_t(i)] = 3;
    e.stats.taux[size_t(i)] = compte(i) ? haut(alea) : bas(alea);
  }
  return e;
}

std::vector<EchantillonStyle> echantillons(int parStyle, unsigned graine) {
  std::mt19937 alea(graine);
  std::vector<EchantillonStyle> r;
  for (int k = 0; k < parStyle; ++k)
    for (Style s : {Style::Argumentatif, Style::Narratif, Style::Enonciatif, Style::Descriptif})
      r.push_back(echantillon(s, alea));
  return r;
}

}  // namespace

TEST(NormesStyle, LectureDeLaReference) {
  const struct {
    const char* ligne;
    const char* erreur;  // nullptr: accepted
  } cas[] = {
      {"textes/a.txt\tnarratif\tcalibration\tauteur", nullptr},
      {"ud:sequoia#annodis.er_00001..annodis.er_00049\tenonciatif\tcontrole\tannodis", nullptr},
      {"textes/a.txt\tnarratif\tcalibration", "quatre colonnes"},
      {"textes/a.txt\tlyrique\tcalibration\tauteur", "style inconnu"},
      {"textes/a.txt\tnarratif\tapprentissage\tauteur", "moitié inconnue"},
      {"textes/a.txt\tnarratif\tcalibration\t", "source manquante"},
      {"../secret.txt\tnarratif\tcalibration\tauteur", "chemin refusé"},
      {"/etc/passwd\tnarratif\tcalibration\tauteur", "chemin refusé"},
      {"textes/../../x.txt\tnarratif\tcalibration\tauteur", "chemin refusé"},
      {"ud:../ud#a_00001..a_00002\tnarratif\tcalibration\tauteur", "treebank mal formé"},
      {"ud:sequoia#a_00005..a_00002\tnarratif\tcalibration\tauteur", "treebank mal formé"},
      {"ud:sequoia#a_00001..b_00002\tnarratif\tcalibration\tauteur", "treebank mal formé"},
      {"ud:sequoia#a_00001\tnarratif\tcalibration\tauteur", "treebank mal formé"},
  };
  for (const auto& c : cas) {
    DossierTemporaire d;
    std::vector<EntreeReference> e;
    std::string erreur;
    const bool ok = LireReference(ecrireManifeste(d, std::string("# commentaire\n\n") + c.ligne + "\r\n"), e, erreur);
    if (!c.erreur) {
      ASSERT_TRUE(ok) << c.ligne << " : " << erreur;
      ASSERT_EQ(e.size(), 1u);
      EXPECT_EQ(e[0].ligne, 3);
    } else {
      EXPECT_FALSE(ok) << c.ligne;
      EXPECT_NE(erreur.find(c.erreur), std::string::npos) << c.ligne << " : " << erreur;
      EXPECT_NE(erreur.find("ligne 3"), std::string::npos) << erreur;
    }
  }
  DossierTemporaire d;
  std::vector<EntreeReference> e;
  std::string erreur;
  EXPECT_FALSE(LireReference(ecrireManifeste(d, "# rien\n"), e, erreur));
  EXPECT_FALSE(LireReference(d.chemin() / "absent.tsv", e, erreur));
}

TEST(NormesStyle, TextesDeLaReference) {
  const fs::path donnees = fs::path(VARLEN_TEST_DATA) / "style";
  std::string erreur;
  EntreeReference e;
  // A treebank passage: its sentences from every file of the folder, in number order,
  // without the other documents or the sentences past the last.
  e.texte = "ud:mini#doc.x_00001..doc.x_00003";
  LecteurReference lecteur(donnees, donnees / "ud");
  std::optional<std::string> t = lecteur.texte(e, erreur);
  ASSERT_TRUE(t) << erreur;
  EXPECT_EQ(*t, "Première phrase.\n\nDeuxième phrase, venue d'un autre fichier.\n\nTroisième phrase.\n\n");

  e.texte = "ud:mini#rien_00001..rien_00004";
  EXPECT_FALSE(lecteur.texte(e, erreur));
  EXPECT_NE(erreur.find("aucune phrase"), std::string::npos) << erreur;
  e.texte = "ud:absent#doc.x_00001..doc.x_00003";
  EXPECT_FALSE(lecteur.texte(e, erreur));
  EXPECT_NE(erreur.find("treebank absent"), std::string::npos) << erreur;

  // A file of the reference must be UTF-8.
  DossierTemporaire d;
  std::ofstream(d.chemin() / "latin1.txt", std::ios::binary) << "caf\xE9 cr\xE8me";
  e.texte = "latin1.txt";
  EXPECT_FALSE(LecteurReference(d.chemin(), d.chemin()).texte(e, erreur));
  e.texte = "absent.txt";
  EXPECT_FALSE(LecteurReference(d.chemin(), d.chemin()).texte(e, erreur));
}

TEST(NormesStyle, TranchesDeMots) {
  const struct {
    const char* texte;
    size_t mots;
    std::vector<std::string> attendu;
  } cas[] = {
      {"un deux trois quatre cinq six sept", 3, {"un deux trois ", "quatre cinq six "}},
      {"  un deux\n\ntrois  quatre\n", 2, {"un deux\n\n", "trois  quatre\n"}},
      {"un deux", 3, {}},
      {"", 3, {}},
      {"un deux trois", 0, {}},
  };
  for (const auto& c : cas) EXPECT_EQ(TranchesDeMots(c.texte, c.mots), c.attendu) << c.texte;
}

TEST(NormesStyle, LaDerivationSepareLesStyles) {
  const std::vector<EchantillonStyle> calibration = echantillons(8, 1);
  const NormesDerivees d = DeriverNormes(calibration);
  EXPECT_EQ(d.calibration.justes, d.calibration.textes);
  // The same inputs give the same norms.
  EXPECT_EQ(DeriverNormes(calibration).normes, d.normes);
  // New texts of the same kinds are diagnosed with their styles.
  // Nothing to learn from: no norm, no agreement.
  EXPECT_EQ(DeriverNormes({}).normes, Normes{});
  const Accord controle = MesurerAccord(echantillons(8, 2), d.normes);
  EXPECT_GE(controle.part(), 0.9) << controle.justes << " / " << controle.textes;
  // The thresholds of the tested categories lie between the low and high values.
  for (int i : IndicesDesTestsDeStyle()) {
    EXPECT_GE(d.normes[size_t(i)], 1) << i;
    EXPECT_LE(d.normes[size_t(i)], 45) << i;
  }
  // Any other category gets its median.
  EXPECT_GE(d.normes[stat::Adjectif], 2);
  EXPECT_LE(d.normes[stat::Adjectif], 19);
  EXPECT_EQ(d.normes[stat::Proposition], 15);  // 150 propositions for 1000 words
}

TEST(NormesStyle, JamaisZeroPourUneCategorieQuiSurvient) {
  std::vector<EchantillonStyle> calibration = echantillons(4, 3);
  // Rare categories: a fraction of a percent, present in every text; and one that
  // never occurs.
  for (EchantillonStyle& e : calibration) {
    for (int i : {stat::Performatif, stat::Doute, 23, 65}) e.stats.taux[size_t(i)] = 0.2;
    e.stats.compte[1] = 0;
    e.stats.taux[1] = 0;
  }
  const NormesDerivees d = DeriverNormes(calibration);
  for (int i : {stat::Performatif, stat::Doute, 23, 65}) EXPECT_EQ(d.normes[size_t(i)], 1) << i;
  EXPECT_EQ(d.normes[1], 0);
}

TEST(NormesStyle, AccordEtConfusion) {
  std::vector<EchantillonStyle> e = echantillons(2, 4);
  Normes n{};
  n.fill(21);  // between the low values and the high ones
  std::mt19937 alea(9);
  e.push_back(echantillon(Style::Narratif, alea));
  e.back().attendu = Style::Descriptif;  // a narrative text labelled descriptive
  const Accord a = MesurerAccord(e, n);
  EXPECT_EQ(a.textes, 9);
  EXPECT_EQ(a.confusion[size_t(Style::Descriptif)][size_t(Style::Narratif)], 1);
  EXPECT_EQ(a.justes + 1, a.textes) << "attendu : seul le texte mal étiqueté est faux";
  EXPECT_DOUBLE_EQ(a.rappel(Style::Descriptif), 2.0 / 3.0);
  EXPECT_EQ(styleDeNom("narratif"), Style::Narratif);
  EXPECT_FALSE(styleDeNom("aucun"));
  EXPECT_EQ(nomStyle(Style::Enonciatif), "enonciatif");
}
