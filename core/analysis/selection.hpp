// The item chosen in a result list, as the text view walks and colours it: a class of
// a level, a relation between two classes, the remarkable propositions, or a Scenario
// entry (a dictionary row with its category).
#pragma once
#include <cstdint>
#include <vector>

namespace varlen {

class PileMots;
class Scenario;
struct ContexteAnalyse;
struct NoeudMot;

struct Selection {
  enum class Nature : uint8_t { Aucune, Classe, Relation, Remarquables, EntreeScenario };
  Nature nature = Nature::Aucune;
  int niveau = 1;          // 1..4 for classes and relations
  uint32_t a = 0, b = 0;   // the class, or the two classes of a relation
  int32_t ligne = 0;       // Scenario entry: dictionary row (or lemma number)
  uint8_t categorie = 0;   // Scenario entry: category code (1 verb, 4 adjective, 8 noun)

  static Selection classe(int niveau, uint32_t id) { return {Nature::Classe, niveau, id, 0, 0, 0}; }
  static Selection relation(int niveau, uint32_t a, uint32_t b) {
    return {Nature::Relation, niveau, a, b, 0, 0};
  }
  static Selection remarquables() { return {Nature::Remarquables, 1, 0, 0, 0, 0}; }
  static Selection entree(int32_t ligne, uint8_t categorie) {
    return {Nature::EntreeScenario, 1, 0, 0, ligne, categorie};
  }
};

// A word of the text matches the selection (colouring of the text view).
bool MotCorrespond(const NoeudMot& mot, const Selection& s, const Scenario* scenario);

// Steps from the reading position `courant` (null: the start of the text going
// forward, its end going back) to the next or previous proposition that holds the
// selection; returns that proposition's first word, or null when there is none.
NoeudMot* ParcourirSelection(const Selection& s, bool enAvant, const NoeudMot* courant,
                             const ContexteAnalyse& ctx, PileMots& pile, const Scenario* scenario);

// Every proposition that holds the selection, in text order (their first words), in one
// walk: what a view needs to move through the selection back and forth at once.
std::vector<NoeudMot*> PropositionsDeLaSelection(const Selection& s, const ContexteAnalyse& ctx, PileMots& pile,
                                                 const Scenario* scenario);

}  // namespace varlen
