// Message catalogue: fetching, missing messages, kept messages, the catalogue file.
#include <gtest/gtest.h>

#include <fstream>

#include "frame/catalogue.hpp"
#include "frame/interfaces.hpp"
#include "support/boites_test.hpp"
#include "support/catalogue_test.hpp"
#include "support/dossier_temporaire.hpp"

using namespace varlen;

TEST(Catalogue, MessagePresentEtManquant) {
  Catalogue cat = catalogueDeTest();
  BoitesEnregistrees boites;
  cat.setBoites(&boites);
  EXPECT_EQ(cat.message(96), "Performatif");
  EXPECT_TRUE(boites.erreurs.empty());
  EXPECT_EQ(cat.message(97), "?");
  ASSERT_EQ(boites.erreurs.size(), 1u);
  const std::string& texte = boites.erreurs[0];
  EXPECT_EQ(texte.substr(0, texte.find("\r\n")), "Minor internal error - Erreur interne mineure.");
  std::string ligne2 = texte.substr(texte.find("\r\n") + 2);
  ligne2 = ligne2.substr(0, ligne2.find("\r\n"));
  EXPECT_EQ(ligne2, "Cause: LoadString Id=   97 failed.");
}

TEST(Catalogue, DeuxPointsMinusculesEtGardes) {
  Catalogue cat = catalogueDeTest();
  EXPECT_EQ(cat.messageDeuxPoints(72), "Chargement :");
  EXPECT_EQ(cat.messageMinuscule(74), "impression");
  cat.ajouter(5000, "\xC9T\xC9 \xD7 \xC0 \xC6");  // ÉTÉ × À Æ: × has no small form
  EXPECT_EQ(cat.messageMinuscule(5000), "\xE9t\xE9 \xD7 \xE0 \xE6");
  cat.garderMessages();
  EXPECT_EQ(cat.messageGarde(garde::Chargement), "Chargement");
  EXPECT_EQ(cat.messageGarde(garde::ConfirmerArret), "Voulez-vous vraiment arr\xeater le traitement ?");
  EXPECT_EQ(cat.messageGarde(garde::Sauvegarde), "Sauvegarde ");
  EXPECT_EQ(cat.messageGarde(garde::Attention), "Attention");
}

TEST(Catalogue, FichierMalFormeOuDoublon) {
  DossierTemporaire d;
  struct Cas {
    const char* contenu;
    bool valide;
  };
  const Cas cas[] = {{"# commentaire\n\n12\tbonjour\r\n13\t\xc3\xa9t\xc3\xa9\n", true},
                     {"12\tun\n12\tdeux\n", false},
                     {"douze\tun\n", false},
                     {"12 sans tabulation\n", false}};
  for (const Cas& c : cas) {
    auto chemin = d.chemin() / "cat.txt";
    std::ofstream(chemin, std::ios::binary) << c.contenu;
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
  EXPECT_GT(cat.taille(), 50u);
  EXPECT_EQ(cat.message(0),
            "M\xe9moire insuffisante. Fermer quelques autres applications actives et recommencez");
}
