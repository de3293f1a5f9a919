// Small hand-built lexicons and lemma indexes for the tests. Forms are written in
// UTF-8 in the tests and stored in Windows-1252 like the real dictionaries.
#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "frame/encodage.hpp"
#include "linguistic/lexique.hpp"
#include "linguistic/mots.hpp"

namespace test_lexique {

using varlen::CategorieMot;
namespace code = varlen::code;

inline std::string a(const char* utf8) { return varlen::utf8VersAnsi(utf8); }

inline CategorieMot verbe(uint8_t sous, uint8_t temps, uint8_t mode, bool aux = false) {
  CategorieMot c{code::Verbe, sous, temps, mode, 0};
  if (aux) c.drapeaux |= varlen::drapeau::Auxiliaire;
  return c;
}
inline CategorieMot infinitif(uint8_t sous = 1) { return verbe(sous, 1, 5); }
inline CategorieMot nom(uint8_t marques = 0) { return {code::Substantif, 0, 0, marques, 0}; }
inline CategorieMot adjectif(uint8_t sous = 1) { return {code::Adjectif, sous, 0, 0, 0}; }
inline CategorieMot pronom(uint8_t sous, uint8_t personne, bool elide = false) {
  return {code::Pronom, sous, personne, uint8_t(elide ? 1 : 0), 0};
}
inline CategorieMot determinant(bool elide = false) {
  return {code::Determinant, 0, 0, uint8_t(elide ? 1 : 0), 0};
}
inline CategorieMot preposition() { return {code::Preposition, 0, 0, 0, 0}; }
inline CategorieMot connecteur(uint8_t sous) { return {code::Connecteur, sous, 0, 0, 0}; }
inline CategorieMot modalisation(uint8_t sous) { return {code::Modalisation, sous, 0, 0, 0}; }

// A lexicon holding the given forms (UTF-8) with their readings in order.
inline std::unique_ptr<varlen::Lexique> construire(
    const std::vector<std::pair<const char*, std::vector<CategorieMot>>>& entrees) {
  varlen::ConstructeurLexique c;
  for (const auto& [forme, lectures] : entrees)
    for (const CategorieMot& l : lectures) c.ajouter(a(forme), varlen::CoderCategorie(l));
  return c.construire();
}

}  // namespace test_lexique
