// Highlight criteria: the word categories that a click on a line of the style or
// category view colours in the text. A criterion is a pair (kind, value); each is
// turned into a test on a word's chosen category.
#pragma once
#include <array>
#include <cstdint>

#include "linguistic/mots.hpp"

namespace varlen {

// Kinds of criterion.
namespace critere {
inline constexpr int16_t SousTypeVerbe = 2;
inline constexpr int16_t SousTypeConnecteur = 3;
inline constexpr int16_t SousTypeModalisation = 4;
inline constexpr int16_t SousTypeAdjectif = 5;
inline constexpr int16_t PersonnePronom = 6;
}  // namespace critere

// A test on a category: the code, and the sub-category and person when not 0.
struct TestCategorie {
  uint8_t code = 0;
  uint8_t sousCode = 0;  // 0: any
  uint8_t personne = 0;  // 0: any
  bool accepte(const CategorieMot& c) const {
    return c.code == code && (sousCode == 0 || c.sousCode == sousCode) &&
           (personne == 0 || c.attribut2 == personne);
  }
};

// The test of criterion (kind, value); code 0 (matches no word) for an unknown kind.
TestCategorie testDuCritere(int16_t type, int16_t valeur);

struct CriteresSurlignage {
  static constexpr int MAX = 5;
  struct Critere {
    int16_t type = 0;
    int16_t valeur = 0;
  };
  std::array<Critere, MAX> criteres{};
  std::array<TestCategorie, MAX> tests{};
  int nombre = 0;
  // One flag per kind: verbs, connectors, modalisations, adjectives, pronouns (kinds 2..6).
  std::array<bool, 5> typesActifs{};

  void vider() { *this = CriteresSurlignage{}; }
  // Adds a criterion; false when five are already active or the kind is unknown.
  bool ajouter(int16_t type, int16_t valeur);
  // True when the category passes at least one active test.
  bool accepte(const CategorieMot& c) const;
  bool typeActif(int16_t type) const {
    return type >= 2 && type <= 6 && typesActifs[size_t(type - 2)];
  }
};

}  // namespace varlen
