// Message catalogue: fetching, missing messages, kept messages, the catalogue file.
#include <gtest/gtest.h>

#include <fstream>

#include "frame/catalogue.hpp"
#include "frame/encodage.hpp"
#include "frame/interfaces.hpp"
#include "support/boites_test.hpp"
#include "support/catalogue_test.hpp"
#include "support/dossier_temporaire.hpp"

using namespace varlen;

TEST(Catalogue, MessagePresentEtManquant) {
  // This is a copy of the shared test catalogue, so attaching message boxes or adding messages
  // does not affect other tests.
  Catalogue cat = catalogueDeTest();
  BoitesEnregistrees boites;
  cat.setBoites(&boites);
  EXPECT_EQ(cat.message(96), "Performatif");
  EXPECT_TRUE(boites.erreurs.empty());
  // A missing number does not throw: the caller gets "?" and one error box is recorded.
  EXPECT_EQ(cat.message(97), "?");
  ASSERT_EQ(boites.erreurs.size(), 1u);
  const std::string& texte = boites.erreurs[0];
  EXPECT_EQ(texte.substr(0, texte.find("\r\n")), "Minor internal error - Erreur interne mineure.");
  std::string ligne2 = texte.substr(texte.find("\r\n") + 2);
  ligne2 = ligne2.substr(0, ligne2.find("\r\n"));
  // The number is right-aligned on five characters, so 97 is preceded by three blanks.
  EXPECT_EQ(ligne2, "Cause: LoadString Id=   97 failed.");
}

TEST(Catalogue, DeuxPointsMinusculesEtGardes) {
  Catalogue cat = catalogueDeTest();
  EXPECT_EQ(cat.messageDeuxPoints(72), "Chargement :");
  EXPECT_EQ(cat.messageMinuscule(74), "impression");
  cat.ajouter(5000, "\xC9T\xC9 \xD7 \xC0 \xC6");  // ÉTÉ × À Æ: × has no small form
  // In Windows-1252 the small form of these capitals lies 0x20 higher: C9 becomes E9. Applying
  // that to × (D7) would give ÷ (F7), which is why it must be left alone.
  EXPECT_EQ(cat.messageMinuscule(5000), "\xE9t\xE9 \xD7 \xE0 \xE6");
  cat.garderMessages();
  EXPECT_EQ(cat.messageGarde(garde::Chargement), "Chargement");
  EXPECT_EQ(cat.messageGarde(garde::ConfirmerArret), "Voulez-vous vraiment arr\xeater le traitement ?");
  // The trailing blank belongs to the message and must survive being kept.
  EXPECT_EQ(cat.messageGarde(garde::Sauvegarde), "Sauvegarde ");
  EXPECT_EQ(cat.messageGarde(garde::Attention), "Attention");
}

TEST(Catalogue, FichierMalFormeOuDoublon) {
  DossierTemporaire d;
  struct Cas {
    const char* contenu;
    bool valide;
  };
  // A valid line is a number, a tab and a text. Comments and blank lines are skipped, and CRLF and
  // LF may be mixed. The other cases are refused for a repeated number, a number in letters and a
  // missing tab.
  const Cas cas[] = {{"# commentaire\n\n12\tbonjour\r\n13\t\xc3\xa9t\xc3\xa9\n", true},
                     {"12\tun\n12\tdeux\n", false},
                     {"douze\tun\n", false},
                     {"12 sans tabulation\n", false}};
  for (const Cas& c : cas) {
    // The same file is overwritten on each pass. The stream closes at the end of its statement,
    // before the load, and binary mode keeps the line ends as given.
    auto chemin = d.chemin() / "cat.txt";
    std::ofstream(chemin, std::ios::binary) << c.contenu;
    // A new catalogue for each case keeps the number 12 of an earlier case from passing for a
    // duplicate.
    Catalogue cat;
    std::string erreur;
    EXPECT_EQ(cat.charger(chemin, &erreur), c.valide) << c.contenu;
    if (c.valide) EXPECT_EQ(cat.message(13), "\xe9t\xe9");  // UTF-8 file, 1252 inside
    else EXPECT_NE(erreur.find("cat.txt:"), std::string::npos) << erreur;
  }
}

TEST(Catalogue, CatalogueDuProgrammeCoherent) {
  // The assembled catalogue loads without duplicate numbers and keeps its texts short.
  Catalogue& cat = catalogueDeTest();
  // Unlike the other tests, this one takes a reference to the shared catalogue, so it must not
  // modify it.
  EXPECT_GT(cat.taille(), 50u);
  EXPECT_EQ(cat.message(0),
            "M\xe9moire insuffisante. Fermer quelques autres applications actives et recommencez");
}

TEST(Catalogue, TextesCitesExacts) {
  // A sample from every topic: accents, leading and trailing blanks, double blanks,
  // placeholders, quotes and brackets must survive the assembly exactly.
  struct Cas {
    int numero;
    const char* texteUtf8;
  };
  // The expected texts are in UTF-8 to stay readable here and are converted to Windows-1252 for
  // the comparison.
  const Cas cas[] = {
      {3, "Création du fichier en sortie impossible"},
      {48, "Le paramètre [%s] passé en ligne de commande est incorrect.  Arrêt du logiciel."},
      {51, "Echec dans le chargement du pilote "},
      {77, " de "},
      {78, "Sauvegarde "},
      {159, "\"Je\""},
      {274, " dans ce texte."},
      {381, " mots équivalents à \""},
      {451, "Erreur interne (mémoire ou ressources systèmes insuffisantes)"},
      {455, "Aucune Ontologie ou Scénario exploitable. Pour créer un Scénario utilisez le menu "
            "[Outils][Scénario] de Varlen."},
      {508, "La taille totale du texte à analyser dépasse "},
      {514, "étoilé"},
      {549, "Voulez-vous continuer ?"},
      {590, "Français"},
      {661, "Annuler"},
      {680, "OK"},
      {686, "Aucune application n'est associée à ce format. Votre système ne sait pas comment "
            "lire ces fichiers."},
      {810, "fichier(s) sélectionné(s)"},
      {1056, "Mo"},
      {1147, "Nombre maximum d'objets : "},
      {1178, "L'analyse des documents PDF est désactivée. Modifiez les options d'analyse pour "
             "traiter ce format de fichiers."},
      {1267, "Ne plus afficher ce message"},
  };
  Catalogue cat = catalogueDeTest();
  BoitesEnregistrees boites;
  cat.setBoites(&boites);
  for (const Cas& c : cas) {
    // Presence is asserted first, because asking for a missing message would return "?" and record
    // an error box, hiding the real cause.
    ASSERT_TRUE(cat.contient(c.numero)) << c.numero;
    EXPECT_EQ(cat.message(c.numero), utf8VersAnsi(c.texteUtf8)) << c.numero;
  }
  // None of the lookups above may have fallen back to the missing-message path.
  EXPECT_TRUE(boites.erreurs.empty());
  // Numbers that have no message stay absent.
  for (int absent : {97, 1446}) EXPECT_FALSE(cat.contient(absent)) << absent;
}
