#include "analysis/classification.hpp"

#include <algorithm>

#include "linguistic/scenario.hpp"

namespace varlen {

int32_t CalculerSeuilClasses(bool parNombreDeMots, int32_t minimum, int32_t facteur,
                             int32_t nombreMots) {
  if (parNombreDeMots) return minimum;
  const long double quotient = static_cast<long double>(facteur) / 10000.0L;
  const long double produit = quotient * static_cast<long double>(nombreMots);
  return static_cast<int32_t>(produit);
}

void TotaliserGroupes(ContexteAnalyse& ctx, const Scenario& scenario) {
  std::vector<int32_t>& f = ctx.frequences[niveau::Scenario];
  const uint32_t n = std::min<uint32_t>(scenario.nombreClasses(), uint32_t(f.size() - 1));
  std::vector<int32_t> propres(f.begin(), f.begin() + n + 1);
  for (uint32_t g = 1; g <= n; ++g)
    if (!scenario.classe(g).visible) propres[g] = 0;
  // The open ancestors in tree order: a group is a descendant of every group on the
  // stack once those of the same or a greater depth are popped.
  std::vector<uint32_t> pile;
  for (uint32_t g = 1; g <= n; ++g) {
    const int p = scenario.classe(g).profondeur;
    while (!pile.empty() && scenario.classe(pile.back()).profondeur >= p) pile.pop_back();
    f[g] = propres[g];
    for (uint32_t ancetre : pile) f[ancetre] += propres[g];
    pile.push_back(g);
  }
}

void ClasserNiveau(ContexteAnalyse& ctx, int niveau, const Scenario* scenario) {
  std::vector<uint32_t>& liste = ctx.listes[size_t(niveau)];
  const std::vector<int32_t>& f = ctx.frequences[size_t(niveau)];
  liste.clear();
  if (niveau == niveau::Scenario) {
    if (!scenario) return;
    const uint32_t n = std::min<uint32_t>(scenario->nombreClasses(), uint32_t(f.size() - 1));
    for (uint32_t g = 1; g <= n; ++g) {
      const ClasseScenario& c = scenario->classe(g);
      if (c.profondeur == 0 && c.visible && f[g] > 0) liste.push_back(g);
    }
  } else {
    for (uint32_t id = 1; id < f.size(); ++id)
      if (f[id] > 0) liste.push_back(id);
  }
  std::stable_sort(liste.begin(), liste.end(), [&f](uint32_t a, uint32_t b) { return f[a] > f[b]; });
}

}  // namespace varlen
