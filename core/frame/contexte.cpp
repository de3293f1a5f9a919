/*
 * Resets the process-wide records to their defaults, then builds the shared objects that exist
 * from start-up. The dictionaries, matrices and analysis results stay null here.
 */
#include "frame/contexte.hpp"

#include <cstdlib>
#include <ctime>

// Every shared object's header: the destructor must see the complete types.
#include "frame/contexte_types.hpp"

namespace varlen {

Contexte::Contexte() {
  reglages.reinitialiser();
  etat.reinitialiser();
  options.reinitialiser();
  scalaires = ScalairesPartages{};
  tamponTravail.assign(65535, 0);
  // The new object receives this context before its constructor ends, so the records above are
  // already reset.
  scenario = std::make_unique<Scenario>(*this);
  delimiteurs = std::make_unique<Delimiteurs>(catalogue, boites);
  lectureDisque = std::make_unique<TThreadDeLectureDisque>();
  pileFichiers = std::make_unique<TPileFile>();
  convertisseurs = std::make_unique<Convertisseurs>(*this);
  statistiques = std::make_unique<StatistiquesCategories>();
  std::srand(unsigned(std::time(nullptr)));
}

Contexte::~Contexte() = default;

}  // namespace varlen
