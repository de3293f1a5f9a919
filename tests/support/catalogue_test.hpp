// The program's own message catalogue, loaded once for the tests.
#pragma once
#include <gtest/gtest.h>

#include "frame/catalogue.hpp"

inline varlen::Catalogue& catalogueDeTest() {
  static varlen::Catalogue catalogue = [] {
    varlen::Catalogue c;
    std::string erreur;
    if (!c.charger(std::string(VARLEN_STAGE_DIR) + "/Messages/varlen.fr.txt", &erreur))
      ADD_FAILURE() << erreur;
    return c;
  }();
  return catalogue;
}
