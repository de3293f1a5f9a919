// A small semantic dictionary built and loaded for the tests of the classification:
// universes of levels 3 and 2, references of level 1, and the senses of a few forms.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "frame/encodage.hpp"
#include "frame/fichiers.hpp"
#include "linguistic/semantique.hpp"
#include "support/dossier_temporaire.hpp"

namespace test_semantique {

using Sens = varlen::ConstructeurSemantique::Sens;

// Builds the dictionary file of a constructor in a temporary folder and loads it.
struct DictionnaireCharge {
  DossierTemporaire dossier;
  std::unique_ptr<varlen::DictionnaireSemantique> dico = std::make_unique<varlen::DictionnaireSemantique>();
  std::unique_ptr<varlen::DictionnaireSubstantifs> noms = std::make_unique<varlen::DictionnaireSubstantifs>();

  explicit DictionnaireCharge(const varlen::ConstructeurSemantique& c) {
    std::string octets, erreur;
    EXPECT_TRUE(c.construire(octets, &erreur)) << erreur;
    const auto chemin = dossier.chemin() / "frglex.sv8";
    EXPECT_TRUE(varlen::ecrireFichierAtomique(chemin, octets));
    EXPECT_NO_THROW(dico->charger(chemin, *noms));
  }
};

// Classes and forms used by the classification tests.
struct Vocabulaire {
  varlen::ConstructeurSemantique c;
  uint16_t transports, alimentation, droit, argent;  // level 3
  uint16_t vehicules, fruits, justice;       // level 2
  uint16_t voiture, pomme, avocatFruit, avocat, juge;  // level 1
  int32_t nVoiture, nPomme, nAvocat, nJuge;

  Vocabulaire() {
    auto A = [](const char* s) { return varlen::utf8VersAnsi(s); };
    transports = c.classe(3, "Transports");
    alimentation = c.classe(3, "Alimentation");
    droit = c.classe(3, "Droit et justice");
    argent = c.classe(3, "Argent");
    vehicules = c.classe(2, A("Véhicules"));
    fruits = c.classe(2, A("Fruits et légumes"));
    justice = c.classe(2, "Justice");
    voiture = c.classe(1, "voiture");
    pomme = c.classe(1, "pomme");
    avocatFruit = c.classe(1, "avocat (fruit)");
    avocat = c.classe(1, "avocat");
    juge = c.classe(1, "juge");
    nVoiture = c.substantif("voiture");
    nPomme = c.substantif("pomme");
    nAvocat = c.substantif("avocat");
    nJuge = c.substantif("juge");
    std::string e;
    namespace sens = varlen::sens;
    const uint8_t nc = varlen::genre::NomCommun;
    EXPECT_TRUE(c.ajouterForme("voiture", {Sens{nc, 0, {voiture, vehicules, transports}, nVoiture}}, &e));
    EXPECT_TRUE(c.ajouterForme("pomme", {Sens{nc, 0, {pomme, fruits, alimentation}, nPomme}}, &e));
    EXPECT_TRUE(c.ajouterForme("juge", {Sens{nc, 0, {juge, justice, droit}, nJuge}}, &e));
    // The fruit only when a fruit was met among the recent nouns; the lawyer otherwise.
    EXPECT_TRUE(c.ajouterForme(
        "avocat", {Sens{nc, uint8_t(2 | sens::Confirmation), {avocatFruit, fruits, alimentation}, nAvocat},
                   Sens{nc, 0, {avocat, justice, droit}, nAvocat}},
        &e));
    EXPECT_TRUE(c.ajouterForme("\x80", {Sens{varlen::genre::Monnaie, 0, {0, 0, argent}, 0}}, &e)) << e;
  }
};

}  // namespace test_semantique
