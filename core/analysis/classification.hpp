// Semantic classification: every noun of the text gets its classes on four levels
// (1 references, 2 "Univers de référence 2", 3 "Univers de référence 1", 4 the
// Scenario's groups), and every class its frequency. Three walks over the text store:
// dictionary classes (CompterClasses), choice of a sense for homographs (ChoisirSens),
// Scenario groups and retained words (RetenirClasses); then the sorted class lists.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/contexte_analyse.hpp"

namespace varlen {

class Scenario;

// SeuilClasses: with "Nombre minimum de mots" the minimum itself; otherwise the
// integer part of factor / 10000 x N (N words), the quotient first, in extended
// precision.
int32_t CalculerSeuilClasses(bool parNombreDeMots, int32_t minimum, int32_t facteur,
                             int32_t nombreMots);

// Level-4 totals: hidden groups count 0, then each group adds the frequencies of all
// its descendants (the groups that follow it with a greater depth).
void TotaliserGroupes(ContexteAnalyse& ctx, const Scenario& scenario);

// The sorted class list of a level: levels 1-3 every class of positive frequency,
// level 4 the visible top groups of positive frequency; by descending frequency
// (equal frequencies by class number).
void ClasserNiveau(ContexteAnalyse& ctx, int niveau, const Scenario* scenario);

}  // namespace varlen
