// Builds a text store by hand: words with their category, status byte and classes,
// proposition ends, with running positions as the proposition buffer gives them.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "linguistic/pile_mots.hpp"

class TexteConstruit {
 public:
  explicit TexteConstruit(varlen::PileMots& pile) : pile_(pile) {
    pile_.Creer();
    pile_.Vider();
  }

  // A noun classified at levels 1..4 (0: none), with its status byte.
  varlen::NoeudMot* nom(uint32_t c1, uint32_t c2 = 0, uint32_t c3 = 0, uint32_t c4 = 0,
                        uint8_t statut = 1, const std::string& texte = "") {
    varlen::AttributsMot a{};
    a.categorie.code = varlen::code::Substantif;
    a.classement[0] = c1;
    a.classement[1] = c2;
    a.classement[2] = c3;
    a.classement[3] = c4;
    a.niveauReferent = statut;
    return ajouter(texte.empty() ? "n" + std::to_string(c1) : texte, a);
  }
  varlen::NoeudMot* verbe(uint8_t sousCode = 1) { return mot({varlen::code::Verbe, sousCode, 1, 1, 0}); }
  varlen::NoeudMot* mot(varlen::CategorieMot c, const std::string& texte = "m") {
    varlen::AttributsMot a{};
    a.categorie = c;
    return ajouter(texte, a);
  }
  varlen::NoeudMot* ajouter(const std::string& texte, const varlen::AttributsMot& a) {
    ++position_;
    EXPECT_TRUE(pile_.Ajouter(texte, " ", a, position_, fichier_, 0));
    return pile_.fin()->precedent;
  }
  varlen::NoeudMot* fin() {
    varlen::AttributsMot a{};
    EXPECT_TRUE(pile_.Ajouter("/", ".", a, position_, fichier_, 0));
    return pile_.fin()->precedent;
  }
  void setFichier(uint16_t f) { fichier_ = f; }
  int32_t position() const { return position_; }

 private:
  varlen::PileMots& pile_;
  int32_t position_ = 0;
  uint16_t fichier_ = 1;
};
