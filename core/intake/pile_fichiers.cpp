/*
 * Keeps the paths of a run in the order of their arrival, a repeated path being stored again as an
 * entry of its own.
 */
#include "intake/pile_fichiers.hpp"

#include <new>

namespace varlen {

bool TPileFile::Ajouter(std::string_view chemin) {
  if (chemins_.size() >= size_t(CAPACITE)) return false;
  try {
    chemins_.emplace_back(chemin);
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

const std::string& TPileFile::Fichier(int i) const {
  static const std::string vide;
  if (chemins_.empty()) return vide;
  if (i < 1 || i > Nombre()) i = 1;
  return chemins_[size_t(i - 1)];
}

}  // namespace varlen
