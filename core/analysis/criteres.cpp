/*
 * Turns a criterion into a test on a word's code, sub-category and person, and keeps up to MAX
 * such tests. ajouter stores the criterion and its test at the same index, so accepte just runs
 * the prepared tests and stops at the first that passes.
 */
#include "analysis/criteres.hpp"

namespace varlen {

TestCategorie testDuCritere(int16_t type, int16_t v) {
  TestCategorie t;
  switch (type) {
    case critere::SousTypeVerbe:
      t.code = code::Verbe;
      if (v >= 1 && v <= 4) t.sousCode = uint8_t(v);
      break;
    case critere::SousTypeConnecteur:
      t.code = code::Connecteur;
      if (v >= 1 && v <= 10) t.sousCode = uint8_t(v);
      break;
    case critere::SousTypeModalisation:
      t.code = code::Modalisation;
      if (v >= 1 && v <= 7) t.sousCode = uint8_t(v);
      break;
    case critere::SousTypeAdjectif:
      t.code = code::Adjectif;
      if (v == 1 || v == 2) t.sousCode = uint8_t(v);
      else if (v >= 3 && v <= 5) t.sousCode = 3;
      break;
    case critere::PersonnePronom:
      t.code = code::Pronom;
      // Several values share a sub-code, so the person set below tells them apart: 5 gives
      // sousCode 3 and personne 5. Outside 1..7 both stay 0 and match any pronoun.
      if (v == 1 || v == 2) t.sousCode = 4;  // "Deixis *"
      else if (v >= 3 && v <= 7) t.sousCode = 3;  // "Personnel"
      if (v >= 1 && v <= 7) t.personne = uint8_t(v);
      break;
    default:
      break;
  }
  return t;
}

bool CriteresSurlignage::ajouter(int16_t type, int16_t valeur) {
  if (nombre >= MAX || type < 2 || type > 6) return false;
  criteres[size_t(nombre)] = {type, valeur};
  tests[size_t(nombre)] = testDuCritere(type, valeur);
  typesActifs[size_t(type - 2)] = true;
  ++nombre;
  return true;
}

bool CriteresSurlignage::accepte(const CategorieMot& c) const {
  for (int i = 0; i < nombre; ++i)
    if (tests[size_t(i)].accepte(c)) return true;
  return false;
}

}  // namespace varlen
