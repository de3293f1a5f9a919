/*
 * Finds the lemma of a stored word by letting its category choose the verb index, the adjective
 * index or the noun dictionary, then looking up the word's value there.
 */
#include "ui/lemmes_fenetre.hpp"

#include "frame/contexte.hpp"
#include "frame/contexte_types.hpp"
#include "linguistic/pile_mots.hpp"
#include "linguistic/semantique.hpp"

namespace varlen {

std::string lemmeDuMot(const Contexte& ctx, const NoeudMot& mot) {
  // Zero and negative values never reach a lookup.
  if (mot.valeur <= 0) return {};
  const CategorieMot& c = mot.attributs.categorie;
  if (c.code == code::Verbe && ctx.indexVerbes) return std::string(ctx.indexVerbes->texte(mot.valeur));
  if (c.code == code::Adjectif && ctx.indexAdjectifs)
    return std::string(ctx.indexAdjectifs->texte(mot.valeur));
  // A classified noun holds the noun dictionary's number of its lemma.
  if (c.estNom() && ctx.dictionnaireSubstantifs) return ctx.dictionnaireSubstantifs->texte(mot.valeur);
  // Other categories, and tables that are not loaded, end here.
  return {};
}

}  // namespace varlen
