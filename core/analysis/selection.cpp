/*
 * Finds the propositions that answer a selection, either one step at a time from a current word or
 * all at once, and tests single words. Classes and relations are looked up in the lists built by
 * Relations, while remarkable propositions and scenario entries need a walk of the text store
 * itself. Both routes return the first word of a proposition, and that word can be passed back to
 * move on. Remarkable propositions are recognised by marque1, so their scoring must have run
 * before.
 */
#include "analysis/selection.hpp"

#include <climits>

#include "analysis/contexte_analyse.hpp"
#include "linguistic/pile_mots.hpp"
#include "linguistic/scenario.hpp"

namespace varlen {

namespace {
// A noun selection also accepts unknown words; the reverse does not hold, as asking for Inconnu
// matches that code alone.
bool memeCategorie(uint8_t code, uint8_t voulue) {
  const bool nom = code == code::Inconnu || code == code::Substantif;
  return voulue == code::Substantif ? nom : code == voulue;
}

// At the Scenario level a class stands for its whole branch, so an id below it matches too;
// without a scenario nothing does.
bool classeCorrespond(uint32_t id, int niveau, uint32_t voulue, const Scenario* scenario) {
  if (niveau == niveau::Scenario)
    return id != 0 && scenario && scenario->estDescendantOuEgal(id, voulue);
  return id != 0 && id == voulue;
}

// A Scenario class G and its sub-classes as the proposition walk reads them: the classes
// that follow G with a greater depth, up to the first hidden one.
struct SousArbre {
  uint32_t debut = 0, fin = 0;  // [debut, fin)
  bool contient(uint32_t id) const { return id >= debut && id < fin; }
};
// Relies on sub-classes being numbered right after their parent. If class 5 has depth 2 and
// classes 6, 7 and 8 have depths 3, 4 and 2, the range is [5, 8). A missing scenario or an invalid
// g gives [0, 0), which contains no id.
SousArbre sousArbre(uint32_t g, const Scenario* scenario) {
  if (!scenario || g < 1 || g > scenario->nombreClasses()) return {};
  const int profondeur = scenario->classe(g).profondeur;
  uint32_t fin = g + 1;
  while (fin <= scenario->nombreClasses() && scenario->classe(fin).visible &&
         scenario->classe(fin).profondeur > profondeur)
    ++fin;
  return {g, fin};
}

bool propositionContient(const Relations& r, const PropositionReferences& p, const Selection& s,
                         const SousArbre& arbre) {
  for (int i = 0; i < p.nombreEntrees; ++i) {
    const uint32_t id = r.entree(p, i)[size_t(s.niveau - 1)];
    // Id 0 means no class, so it must not match a selection whose a is 0.
    if (s.niveau == niveau::Scenario ? arbre.contient(id) : (id != 0 && id == s.a)) return true;
  }
  return false;
}

// Order counts: a selection (a, b) does not find the pair (b, a), whereas MotCorrespond accepts a
// word from either side.
bool relationCorrespond(const Relation& r, const Selection& s, const Scenario* scenario) {
  if (!r.aPaire(s.niveau)) return false;
  const Paire& p = r.paire(s.niveau);
  if (s.niveau == niveau::Scenario)
    return scenario && scenario->estSous(p.first, s.a) && scenario->estSous(p.second, s.b);
  return p.first == s.a && p.second == s.b;
}

bool motQualifie(const NoeudMot& w, const Selection& s) {
  if (s.nature == Selection::Nature::Remarquables) return w.marque1 != 0;
  return w.valeur == s.ligne && memeCategorie(w.attributs.categorie.code, s.categorie);
}

// Walk of a list of elements ordered in the text, each starting at a word.
template <typename Liste, typename Qualifie>
NoeudMot* parcourirListe(const Liste& liste, bool enAvant, int32_t position, Qualifie qualifie) {
  // The strict comparisons keep an element that starts at the current word from being returned
  // again. From the middle of a proposition, going back can return that same proposition, since
  // its start lies before the word.
  if (enAvant) {
    for (const auto& e : liste)
      if (e.debut && e.debut->position > position && qualifie(e)) return e.debut;
  } else {
    for (auto it = liste.rbegin(); it != liste.rend(); ++it)
      if (it->debut && it->debut->position < position && qualifie(*it)) return it->debut;
  }
  return nullptr;
}

NoeudMot* debutDeProposition(NoeudMot* n, const PileMots& pile) {
  // Stops just after the previous end mark or the head of the store, neither of which belongs to
  // the proposition.
  while (n->precedent && n->precedent != pile.premier() && !n->precedent->estFinProposition())
    n = n->precedent;
  return n;
}

// Walk of the text store proposition by proposition.
NoeudMot* parcourirTexte(const Selection& s, bool enAvant, const NoeudMot* courant, PileMots& pile) {
  NoeudMot* fin = pile.fin();
  auto premierMot = [&]() -> NoeudMot* {
    NoeudMot* n = pile.premier()->suivant;
    // An empty store gives null rather than the end node, which is not a word.
    return n == fin ? nullptr : n;
  };
  if (enAvant) {
    NoeudMot* n;
    if (!courant) {
      n = premierMot();
    } else {
      // Skips the rest of the current proposition and its end mark. Without this, the loop in
      // PropositionsDeLaSelection would get the same proposition back for ever.
      n = const_cast<NoeudMot*>(courant);
      while (n != fin && !n->estFinProposition()) n = n->suivant;
      if (n != fin) n = n->suivant;
    }
    while (n && n != fin) {
      NoeudMot* debut = n;
      bool trouve = false;
      // The loop goes on after a match because n must reach the end mark for the next turn.
      for (; n != fin && !n->estFinProposition(); n = n->suivant) trouve = trouve || motQualifie(*n, s);
      if (trouve) return debut;
      if (n != fin) n = n->suivant;
    }
    return nullptr;
  }
  // Backwards: the propositions before the one holding `courant`.
  NoeudMot* n = courant ? debutDeProposition(const_cast<NoeudMot*>(courant), pile) : fin;
  while (n->precedent && n->precedent != pile.premier()) {
    NoeudMot* dernier = n->precedent;  // the "/" ending the previous proposition, or a word
    if (dernier->estFinProposition()) dernier = dernier->precedent;
    if (!dernier || dernier == pile.premier()) break;
    NoeudMot* debut = debutDeProposition(dernier, pile);
    for (NoeudMot* w = debut;; w = w->suivant) {
      // Two end marks in a row make dernier itself an end mark, which must not be tested as a
      // word.
      if (!w->estFinProposition() && motQualifie(*w, s)) return debut;
      if (w == dernier) break;
    }
    // debut lies before the old n, so each turn moves back and the walk ends at the head of the
    // store.
    n = debut;
  }
  return nullptr;
}
}  // namespace

bool MotCorrespond(const NoeudMot& mot, const Selection& s, const Scenario* scenario) {
  if (mot.estFinProposition()) return false;
  switch (s.nature) {
    case Selection::Nature::Classe:
      return classeCorrespond(mot.attributs.classement[size_t(s.niveau - 1)], s.niveau, s.a, scenario);
    case Selection::Nature::Relation: {
      const uint32_t id = mot.attributs.classement[size_t(s.niveau - 1)];
      return classeCorrespond(id, s.niveau, s.a, scenario) || classeCorrespond(id, s.niveau, s.b, scenario);
    }
    case Selection::Nature::Remarquables:
    case Selection::Nature::EntreeScenario:
      return motQualifie(mot, s);
    default:
      return false;
  }
}

NoeudMot* ParcourirSelection(const Selection& s, bool enAvant, const NoeudMot* courant,
                             const ContexteAnalyse& ctx, PileMots& pile, const Scenario* scenario) {
  // Without a current word the limits lie outside the text: 0 lets in positions from 1 on,
  // INT32_MAX those below it.
  const int32_t position = courant ? courant->position : (enAvant ? 0 : INT32_MAX);
  switch (s.nature) {
    case Selection::Nature::Classe: {
      // The range is worked out once here, then tested against the entries by two comparisons.
      const SousArbre arbre = s.niveau == niveau::Scenario ? sousArbre(s.a, scenario) : SousArbre{};
      return parcourirListe(ctx.relations.propositions(), enAvant, position,
                            [&](const PropositionReferences& p) {
                              return propositionContient(ctx.relations, p, s, arbre);
                            });
    }
    case Selection::Nature::Relation:
      return parcourirListe(ctx.relations.relations(), enAvant, position,
                            [&](const Relation& r) { return relationCorrespond(r, s, scenario); });
    case Selection::Nature::Remarquables:
    case Selection::Nature::EntreeScenario:
      return parcourirTexte(s, enAvant, courant, pile);
    default:
      return nullptr;
  }
}

std::vector<NoeudMot*> PropositionsDeLaSelection(const Selection& s, const ContexteAnalyse& ctx, PileMots& pile,
                                                 const Scenario* scenario) {
  std::vector<NoeudMot*> resultat;
  // Elements of the lists come in text order; several may start at the same word.
  auto garder = [&](NoeudMot* debut) {
    // A proposition with three references creates two relations with the same start; the strict
    // comparison keeps one. It also relies on the text order, as an element out of order would be
    // lost.
    if (debut && (resultat.empty() || debut->position > resultat.back()->position)) resultat.push_back(debut);
  };
  switch (s.nature) {
    case Selection::Nature::Classe: {
      const SousArbre arbre = s.niveau == niveau::Scenario ? sousArbre(s.a, scenario) : SousArbre{};
      for (const PropositionReferences& p : ctx.relations.propositions())
        if (propositionContient(ctx.relations, p, s, arbre)) garder(p.debut);
      break;
    }
    case Selection::Nature::Relation:
      for (const Relation& r : ctx.relations.relations())
        if (relationCorrespond(r, s, scenario)) garder(r.debut);
      break;
    case Selection::Nature::Remarquables:
    case Selection::Nature::EntreeScenario:
      // The start just found is the next current word, so the walk resumes after its proposition
      // until null ends it.
      for (NoeudMot* n = parcourirTexte(s, true, nullptr, pile); n; n = parcourirTexte(s, true, n, pile))
        garder(n);
      break;
    default:
      break;
  }
  return resultat;
}

}  // namespace varlen
