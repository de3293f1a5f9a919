// The settings of the option dialogs: every control through the options file (the
// bytes at its offset), the rules for typed and out-of-range values, the default
// colours' contrast, and an options file written by a later version.
#include <gtest/gtest.h>

#include <vector>

#include "frame/contexte.hpp"
#include "frame/demarrage.hpp"
#include "frame/fichiers.hpp"
#include "frame/reglages_options.hpp"
#include "support/boites_test.hpp"
#include "support/dossier_temporaire.hpp"
#include "support/installation_test.hpp"

using namespace varlen;
namespace fs = std::filesystem;

namespace {
std::string octetsOptions(const OptionsUtilisateur& o) { return std::string(o.octets.begin(), o.octets.end()); }
}  // namespace

// Each control: the value the dialog stores, the offset the options file holds it at
// and the bytes written there (16-bit values little-endian, switches one byte, the
// file-names switch inverted).
TEST(ReglagesOptions, ChaqueControleAllerRetourParLeFichier) {
  struct Cas {
    const Reglage& r;
    int valeur;
    size_t offset;
    std::vector<uint8_t> octets;
  };
  const Cas cas[] = {
      // Analysis options.
      {reglage::OptionSeuilFreq, 0, 561, {0}},
      {reglage::SeuilFreq, 999, 358, {0xE7, 0x03}},
      {reglage::SeuilPert, 1, 360, {1, 0}},
      {reglage::ConstRel, 4, 362, {4, 0}},
      {reglage::PropRemarquables, 37, 364, {37, 0}},
      {reglage::ScenSurTtesCateg, 1, 565, {1}},
      {reglage::ConvMsWordNatif, 0, 596, {0}},
      {reglage::ConversionPDF, 0, 597, {0}},
      // General options.
      {reglage::AffichePanelInfo, 0, 585, {0}},
      {reglage::ConserverHistoFichiers, 0, 586, {0}},
      {reglage::GrandesPolices, 1, 588, {1}},
      {reglage::UnderscoreSurMotsComposes, 1, 593, {1}},
      {reglage::AfficherLesNomsDesFichiers, 0, 645, {1}},  // stored inverted
      {reglage::ParProposition, 1, 602, {1}},
      {reglage::SeuilMemoire, 50, 372, {50, 0}},
      {reglage::AssistantScen, 0, 583, {0}},
      {reglage::ConfirmerSuppression, 0, 576, {0}},
      {reglage::OuvrirScenDem, 1, 584, {1}},
      {reglage::AjoutScenMajusc, 0, 598, {0}},
      {reglage::FormesNonAccentueesDsScenario, 0, 600, {0}},
      {reglage::TriScenarioAlpha, 1, 592, {1}},
      // Graph options and colouring mode.
      {reglage::TypeGraphe, 5, 352, {5, 0}},
      {reglage::MaxObjetsGraphe, 100, 346, {100, 0}},
      {reglage::RafalesToutesCategories, 0, 567, {1}},  // stored inverted
      {reglage::Texture3D, 0, 554, {0}},
      {reglage::ColorationSelective, 0, 572, {0}},
  };
  // The table covers every control of the three dialogs.
  size_t controles = reglagesOptionsAnalyse().size() + reglagesOptionsGenerales().size() +
                     reglagesOptionsGraphes().size();
  EXPECT_EQ(std::size(cas), controles);

  DossierTemporaire dossier;
  const fs::path prm = dossier.chemin() / "varlen.prm";
  for (const Cas& c : cas) {
    OptionsUtilisateur o;
    o.reinitialiser();
    const int defaut = valeurReglage(o, c.r);
    ASSERT_NE(defaut, c.valeur) << c.r.nom << ": the case must change the default";
    ASSERT_GE(c.valeur, c.r.min) << c.r.nom;
    ASSERT_LE(c.valeur, c.r.max) << c.r.nom;
    ecrireReglage(o, c.r, c.valeur);
    ASSERT_TRUE(ecrireFichierOptions(prm, o));
    const std::string fichier = lireFichierEntier(prm).value();
    ASSERT_EQ(fichier.size(), OptionsUtilisateur::TAILLE);
    for (size_t i = 0; i < c.octets.size(); ++i)
      EXPECT_EQ(uint8_t(fichier[c.offset + i]), c.octets[i]) << c.r.nom << " byte " << i;
    // Nothing else moved.
    OptionsUtilisateur attendu;
    attendu.reinitialiser();
    for (size_t i = 0; i < c.octets.size(); ++i) attendu.octets[c.offset + i] = c.octets[i];
    EXPECT_EQ(fichier, octetsOptions(attendu)) << c.r.nom;
    OptionsUtilisateur relu;
    ASSERT_TRUE(lireFichierOptions(prm, relu));
    EXPECT_EQ(valeurReglage(relu, c.r), c.valeur) << c.r.nom;
  }
}

TEST(ReglagesOptions, ValeursSaisiesEtHorsBornes) {
  struct Cas {
    const char* texte;
    std::optional<int> attendu;  // in 1..999
  };
  const Cas cas[] = {{"1", 1},          {"999", 999},     {" 12 ", 12},        {"+7", 7},
                     {"0", std::nullopt}, {"1000", std::nullopt}, {"abc", std::nullopt}, {"", std::nullopt},
                     {"12a", std::nullopt}, {"-5", std::nullopt}, {"1 2", std::nullopt},
                     {"99999999999999999999", std::nullopt}};
  for (const Cas& c : cas) EXPECT_EQ(lireEntierBorne(c.texte, 1, 999), c.attendu) << c.texte;

  // The memory threshold: anything but 1..50 stores 8; 0 or less is shown as 10.
  for (const char* t : {"51", "0", "x", ""}) EXPECT_EQ(seuilMemoireSaisi(t), 8) << t;
  EXPECT_EQ(seuilMemoireSaisi("50"), 50);
  EXPECT_EQ(seuilMemoireSaisi("1"), 1);
  OptionsUtilisateur o;
  o.reinitialiser();
  o.setI16(opt::LimiteTaille, 0);
  EXPECT_EQ(seuilMemoireAffiche(o), 10);
  o.setI16(opt::LimiteTaille, -3);
  EXPECT_EQ(seuilMemoireAffiche(o), 10);

  // Graph options: a maximum of 2 is shown and stored as 8; an unknown kind shows the
  // star graph; an unknown relations level shows the references.
  o.setI16(opt::MaxObjetsGraphe, 2);
  EXPECT_EQ(corrigerMaxObjetsGraphe(o), 8);
  EXPECT_EQ(o.i16(opt::MaxObjetsGraphe), 8);
  o.setI16(opt::MaxObjetsGraphe, 100);
  EXPECT_EQ(corrigerMaxObjetsGraphe(o), 100);
  for (int16_t t : {0, 6, -1}) {
    o.setI16(opt::TypeGraphe, t);
    EXPECT_EQ(typeGrapheAffiche(o), 2) << t;
  }
  o.setI16(opt::BaseRelations, 9);
  EXPECT_EQ(baseRelationsAffichee(o), 1);
}

// The default colours drawn as text on the default background reach 4.5:1 (the graph
// strokes, lines, 3:1), and "Rétablir" gives them back.
TEST(ReglagesOptions, ContrasteDesCouleursParDefaut) {
  EXPECT_DOUBLE_EQ(contrasteCouleurs(couleurRVB(0, 0, 0), couleurRVB(255, 255, 255)), 21.0);
  EXPECT_DOUBLE_EQ(contrasteCouleurs(couleurRVB(9, 9, 9), couleurRVB(9, 9, 9)), 1.0);
  // The former connector and pronoun colours were far below.
  EXPECT_LT(contrasteCouleurs(couleurRVB(255, 255, 0), couleurRVB(192, 192, 192)), 2.0);
  OptionsUtilisateur o;
  o.reinitialiser();
  const uint32_t fond = o.couleur(COULEUR_FOND);
  for (int texte : {1, 2, 3, 4, 5, 11})
    EXPECT_GE(contrasteCouleurs(o.couleur(texte), fond), 4.5) << "colour " << texte;
  for (int trait : {12, 13}) EXPECT_GE(contrasteCouleurs(o.couleur(trait), fond), 3.0) << "colour " << trait;
  // The objects of the graphs are a fill under black text.
  EXPECT_GE(contrasteCouleurs(o.couleur(14), o.couleur(0)), 4.5);
  // Each category keeps its hue: yellow-ish connectors, cyan-ish pronouns...
  const uint32_t connecteur = o.couleur(2), pronom = o.couleur(5);
  EXPECT_EQ(connecteur & 0xFF, (connecteur >> 8) & 0xFF);
  EXPECT_EQ(connecteur >> 16, 0u);
  EXPECT_EQ(pronom & 0xFF, 0u);
  EXPECT_EQ((pronom >> 8) & 0xFF, pronom >> 16);

  const OptionsUtilisateur defauts = o;
  for (int i = 0; i < 17; ++i) o.setCouleur(i, couleurRVB(1, 2, 3));
  o.setU32(opt::SecondeTableCouleurs, 77);
  reinitialiserCouleurs(o);
  EXPECT_EQ(o.octets, defauts.octets);
}

// An options file of a later version: the defaults for the session, a message, and the
// file left as it is at exit.
TEST(ReglagesOptions, FichierDUneVersionPlusRecente) {
  InstallationDeTest inst;
  BoitesEnregistrees boites;
  Contexte ctx;
  ctx.boites = &boites;
  preparerDemarrage(ctx, inst.programme());
  ASSERT_TRUE(chargerCatalogue(ctx));
  OptionsUtilisateur futur;
  futur.reinitialiser();
  futur.setU32(opt::Version, VERSION_OPTIONS + 1);
  futur.setI16(opt::SeuilMinimumMots, 42);
  const fs::path prm = ctx.etat.fichierOptions;
  InstallationDeTest::ecrire(prm, octetsOptions(futur));
  EXPECT_TRUE(fichierOptionsPlusRecent(prm));

  EXPECT_FALSE(lireOptionsAuDemarrage(ctx, std::nullopt));
  EXPECT_EQ(ctx.options.i16(opt::SeuilMinimumMots), 3);
  ASSERT_EQ(boites.informations.size(), 1u);
  EXPECT_NE(boites.informations[0].find("version plus r\xE9" "cente"), std::string::npos) << boites.informations[0];
  EXPECT_FALSE(ecrireOptionsALaSortie(ctx, std::nullopt));
  EXPECT_EQ(lireFichierEntier(prm).value(), octetsOptions(futur));

  // An older or damaged file is no later version.
  futur.setU32(opt::Version, 14);
  InstallationDeTest::ecrire(prm, octetsOptions(futur));
  EXPECT_FALSE(fichierOptionsPlusRecent(prm));
  futur.setU32(opt::Version, 16);
  futur.setU32(opt::Magique, 5);
  InstallationDeTest::ecrire(prm, octetsOptions(futur));
  EXPECT_FALSE(fichierOptionsPlusRecent(prm));
  EXPECT_FALSE(fichierOptionsPlusRecent(inst.racine() / "absent.prm"));
}
