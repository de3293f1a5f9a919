/*
 * Adds words, lemmas or classes to the Scenario through a temporary tree: it is filled from the
 * current list, receives one group per element, and is then handed to EnregistrerScenario, which
 * carries it back to the list and the file.
 */
#include "wordsearch/ajout_scenario.hpp"

#include "frame/contexte.hpp"
#include "frame/contexte_types.hpp"
#include "frame/options.hpp"
#include "scenario/arbre_scenario.hpp"
#include "scenario/outils_scenario.hpp"

namespace varlen {

int AjouterAuScenario(Contexte& ctx, const std::vector<ElementScenario>& elements,
                      const std::filesystem::path& dossier, const std::string& nom) {
  if (elements.empty() || nom.empty()) return 0;
  ArbreScenario arbre;
  arbre.reglages.majuscule = ctx.options.commutateur(opt::AjoutAvecMajuscule);
  arbre.reglages.formesSansAccents = ctx.options.commutateur(opt::FormesSansAccents);
  arbre.ArbreDepuisListe(ctx.scenario->entrees());
  int ajoutes = 0;
  for (const ElementScenario& e : elements) {
    const bool ok = e.niveau >= 1 && e.niveau <= 3 ? arbre.AjouterClasseCommeGroupe(e.texte, e.niveau)
                                                   : arbre.AjouterCommeNouveauGroupe(e.texte, e.genre);
    // Elements added before the failure are still saved and counted; with none added, nothing is
    // written.
    if (!ok) break;
    ++ajoutes;
  }
  if (ajoutes == 0) return 0;
  std::string base = nom;
  if (base.size() > 4 && base.compare(base.size() - 4, 4, ".scn") == 0) base.resize(base.size() - 4);
  return EnregistrerScenario(ctx, arbre, dossier, base) ? ajoutes : -1;
}

}  // namespace varlen
