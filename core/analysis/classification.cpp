/*
 * Assigns each noun of the text store its dictionary classes and its Scenario group, and keeps the
 * class frequencies in step in the shared analysis context. The three walks depend on their order:
 * the first settles and counts the nouns whose first entry is unmarked, the second uses those
 * counts and the neighbouring nouns to decide the rest, and the third compares the finished counts
 * with the threshold. Level 4 receives its counts in the third walk, so the group totals and the
 * sorted lists can only be drawn up after it.
 */
#include "analysis/classification.hpp"

#include <algorithm>

#include "linguistic/lemmes.hpp"
#include "linguistic/morphologie.hpp"
#include "linguistic/pile_mots.hpp"
#include "linguistic/scenario.hpp"

namespace varlen {

// The minimum is no floor for the factor mode. Factor 5 with 21,000 words gives 10.5, cut to 10;
// with 1,000 words it gives 0.5, cut to 0, a threshold that every frequency reaches.
int32_t CalculerSeuilClasses(bool parNombreDeMots, int32_t minimum, int32_t facteur,
                             int32_t nombreMots) {
  if (parNombreDeMots) return minimum;
  const long double quotient = static_cast<long double>(facteur) / 10000.0L;
  const long double produit = quotient * static_cast<long double>(nombreMots);
  return static_cast<int32_t>(produit);
}

// Replaces the own counts of level 4 by totals, so it must run once per count: a second call would
// add the descendants again. With depths 0, 1, 2, 1 and counts 1, 2, 3, 4 the totals become 10, 5,
// 3, 4.
void TotaliserGroupes(ContexteAnalyse& ctx, const Scenario& scenario) {
  std::vector<int32_t>& f = ctx.frequences[niveau::Scenario];
  const uint32_t n = std::min<uint32_t>(scenario.nombreClasses(), uint32_t(f.size() - 1));
  // The own counts are copied first because f is overwritten with totals during the loop. Zeroing
  // a hidden group drops only its own words; its visible descendants still add to it and to its
  // ancestors.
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
    // Each ancestor has a lower number, so its total was already started from its own count and
    // this addition is not overwritten.
    for (uint32_t ancetre : pile) f[ancetre] += propres[g];
    pile.push_back(g);
  }
}

int64_t TotalDuGroupe(const Scenario& scenario, uint32_t groupe, const std::function<int64_t(uint32_t)>& propre) {
  if (groupe == 0 || groupe > scenario.nombreClasses()) return 0;
  const int profondeur = scenario.classe(groupe).profondeur;
  int64_t total = 0;
  for (uint32_t g = groupe; g <= scenario.nombreClasses(); ++g) {
    // Descendants directly follow their group, so the first group of the same or a smaller depth
    // ends the subtree.
    if (g != groupe && scenario.classe(g).profondeur <= profondeur) break;
    if (scenario.classe(g).visible) total += propre(g);
  }
  return total;
}

// Level 4 without a Scenario leaves an empty list. For that level the frequencies must already be
// rolled up, or a top group whose words all belong to its descendants would be left out.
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
  // The list is built in ascending class number, and the stable sort is what keeps that order
  // among equal frequencies.
  std::stable_sort(liste.begin(), liste.end(), [&f](uint32_t a, uint32_t b) { return f[a] > f[b]; });
}


// ---- Walks over the text store

namespace {
bool estNom(const CategorieMot& c) { return c.estNom(); }

// Score of a sense at level L: -1 when its class at its context level never occurred,
// 0 when it has no class at L, else the frequency of its class at L (at level 1 plus a
// third of its level-2 class's).
int64_t scoreDuSens(const SensSemantique& s, int L, const ContexteAnalyse& ctx) {
  const int c = s.niveauContexte;
  // A context level outside 1 to 3 sets no condition here.
  if (c >= 1 && c <= 3 && ctx.frequence(c, s.classes[size_t(c - 1)]) == 0) return -1;
  const uint32_t id = s.classes[size_t(L - 1)];
  if (id == 0) return 0;
  int64_t score = ctx.frequence(L, id);
  // The third is an integer division: frequency 10 at level 1 and 8 at level 2 score 10 + 2 = 12.
  if (L == 1 && s.classes[1] != 0) score += ctx.frequence(2, s.classes[1]) / 3;
  return score;
}

// Fails in exactly the cases where scoreDuSens returns -1.
bool contexteValide(const SensSemantique& s, const ContexteAnalyse& ctx) {
  const int c = s.niveauContexte;
  return !(c >= 1 && c <= 3 && ctx.frequence(c, s.classes[size_t(c - 1)]) == 0);
}

// Checks the conditions an entry sets on the word itself: some capital, full capitals, or a
// neighbouring noun sharing its context class. An entry that asks for confirmation but has no
// context level is refused, as nothing could confirm it.
bool drapeauxValides(const SensSemantique& s, uint8_t casse, const ContexteVoisin& voisins) {
  const int c = s.niveauContexte;
  if ((s.drapeaux & sens::Capitale) && casse == 0) return false;
  if ((s.drapeaux & sens::Majuscules) && casse != 2) return false;
  if (s.drapeaux & sens::Confirmation) {
    if (c == 0) return false;
    if (c >= 1 && c <= 3 && !voisins.contient(c, s.classes[size_t(c - 1)])) return false;
  }
  return true;
}

// Relaxes the conditions step by step: context and flags, then context alone, then flags alone,
// then simply the last entry. The list must not be empty, or the result is -1.
int choisirANiveau(const std::vector<SensSemantique>& sens, int L, uint8_t casse,
                   const ContexteAnalyse& ctx, const ContexteVoisin& voisins) {
  auto meilleur = [&](auto acceptable, bool comparer) {
    int choix = -1;
    int64_t scoreChoix = 0;
    for (size_t i = 0; i < sens.size(); ++i) {
      if (!acceptable(sens[i])) continue;
      const int64_t sc = scoreDuSens(sens[i], L, ctx);
      // The strict comparison keeps the earliest entry on equal scores. The first acceptable entry
      // is taken whatever its score.
      if (choix < 0 || !comparer || sc > scoreChoix) {
        choix = int(i);
        scoreChoix = sc;
      }
    }
    return choix;
  };
  int choix = meilleur([&](const SensSemantique& s) {
    return contexteValide(s, ctx) && drapeauxValides(s, casse, voisins);
  }, true);
  // If this pass finds nothing, every entry has an invalid context and scores -1, which is why the
  // next one takes the first match without comparing.
  if (choix < 0) choix = meilleur([&](const SensSemantique& s) { return contexteValide(s, ctx); }, true);
  if (choix < 0)
    choix = meilleur([&](const SensSemantique& s) { return drapeauxValides(s, casse, voisins); }, false);
  if (choix < 0) choix = int(sens.size()) - 1;
  return choix;
}

// Writes only the three dictionary levels; the fourth slot is left to the Scenario. The row kept
// in valeur is what GroupeScenario later looks up.
void appliquerSens(NoeudMot& w, const SensSemantique& s) {
  for (int n = 0; n < 3; ++n) w.attributs.classement[n] = s.classes[size_t(n)];
  w.attributs.numero = int16_t(s.numeroSens);
  w.valeur = s.ligne;
}
}  // namespace

int ChoisirUnSens(const std::vector<SensSemantique>& sens, uint8_t casse, const ContexteAnalyse& ctx,
                  const ContexteVoisin& voisins) {
  if (sens.empty()) return -1;
  int choix = choisirANiveau(sens, 1, casse, ctx, voisins);
  if (sens.size() > 1) {
    // Moves to a wider level only while the chosen sense scores below 1 at the previous one. With
    // level-1 frequency 0 and level-2 frequency 2, level 1 scores 0 + 2/3 = 0, so level 2 decides;
    // a sense scoring 2 there ends the loop before level 3.
    for (int L = 2; L <= 3 && scoreDuSens(sens[size_t(choix)], L - 1, ctx) < 1; ++L)
      choix = choisirANiveau(sens, L, casse, ctx, voisins);
  }
  return choix;
}

Classification::Classification(ContexteAnalyse& ctx, const SourcesClassement& sources)
    : ctx_(ctx), sources_(sources) {}

const Scenario* Classification::scenario() const {
  return sources_.scenario && sources_.scenario->AIndex() ? sources_.scenario : nullptr;
}

void Classification::PreparerClassification() {
  for (int n = 1; n <= NOMBRE_NIVEAUX; ++n)
    std::fill(ctx_.frequences[size_t(n)].begin(), ctx_.frequences[size_t(n)].end(), 0);
  if (sources_.semantique) sources_.semantique->oublierClassesAjoutees();
  if (sources_.substantifs) sources_.substantifs->effacerComptes();
  if (sources_.verbes) sources_.verbes->razCompteurs();
  if (sources_.adjectifs) sources_.adjectifs->razCompteurs();
  voisins_.vider();
  // The cached senses go together with the added classes, so the new run consults the dictionary
  // afresh.
  sens_.clear();
}

// Needs the semantic dictionary, which both callers check first. The returned reference survives
// later insertions, since an unordered_map keeps its elements in place, but not a clear of the
// cache.
const std::vector<SensSemantique>& Classification::sensDuMot(const NoeudMot& w) {
  const bool reduire = formesReduitesPermises(w.attributs.categorie, w.attributs.casse);
  // Words looked up as written only are cached apart ("\x01" is in no stored word).
  std::string cle(w.mot());
  if (!reduire) cle += '\x01';
  auto it = sens_.find(cle);
  if (it == sens_.end())
    it = sens_.emplace(cle, sources_.semantique->consulter(w.mot(), nullptr, nullptr, reduire)).first;
  return it->second;
}

uint32_t Classification::classeNiveau1(const NoeudMot& w) {
  DictionnaireSemantique& sem = *sources_.semantique;
  // Tries the form as it is, then with hyphens turned into underscores, so "a-b" also finds a
  // class named "a_b".
  auto parNom = [&](std::string_view forme) -> uint32_t {
    if (uint32_t c = sem.classeParNom(1, forme)) return c;
    if (forme.find('-') == std::string_view::npos) return 0;
    std::string souligne(forme);
    std::replace(souligne.begin(), souligne.end(), '-', '_');
    return sem.classeParNom(1, souligne);
  };
  auto retenir = [&](uint32_t c) {
    // Counts on from an existing frequency; a class still at 0 is returned uncounted. Classes
    // added at the end of this method start at 1 and so pass this test.
    if (ctx_.frequence(1, c) > 0) ctx_.compter(1, c);
    return c;
  };
  const std::string_view mot = w.mot();
  if (uint32_t c = parNom(mot)) return retenir(c);
  std::string primaire, secondaire;
  const bool pluriel = (w.attributs.categorie.attribut3 & 2) == 0 && ressemblePluriel(mot) &&
                       reduireSingulier(mot, primaire, secondaire);
  if (pluriel) {
    for (const std::string& s : {primaire, secondaire})
      if (!s.empty())
        if (uint32_t c = parNom(s)) return retenir(c);
  }
  // A recognised plural gives the class its singular name, so both forms can meet in one class. A
  // result of 0 leaves the noun without a level-1 class, and RetenirClasses retains such nouns
  // whatever the threshold.
  const uint32_t c = sem.ajouterClasseNiveau1(pluriel ? std::string_view(primaire) : mot);
  if (c != 0) ctx_.frequences[1][c] = 1;
  return c;
}

void Classification::CompterClasses(PileMots& pile) {
  pile.Rembobiner();
  while (NoeudMot* w = pile.SuivantNoeud()) {
    if (w->estFinProposition()) continue;
    CategorieMot& c = w->attributs.categorie;
    // Done before the noun test so that the word takes the noun branch; c refers to the stored
    // word, so the later walks see a noun too.
    if (adjectifsNumeriques_ && c.code == code::Adjectif && c.sousCode == 3) c = CategorieMot::nomInvariable();
    if (estNom(c)) {
      // Clears the row and sense number, so a noun without an entry has no row for GroupeScenario
      // to look up.
      w->valeur = 0;
      w->attributs.numero = 0;
      if (!sources_.semantique) continue;
      const std::vector<SensSemantique>& sens = sensDuMot(*w);
      // A noun whose first entry is marked gets no classes and adds no counts here; ChoisirSens
      // recognises it by its empty level-1 class.
      if (sens.empty()) {
        w->attributs.classement[0] = classeNiveau1(*w);
      } else if (!sens[0].marque) {
        appliquerSens(*w, sens[0]);
        for (int n = 1; n <= 3; ++n) ctx_.compter(n, sens[0].classes[size_t(n - 1)]);
        if (sources_.substantifs && sens[0].ligne > 0) sources_.substantifs->compter(sens[0].ligne);
      }
    } else if (c.code == code::Verbe) {
      if (sources_.verbes && w->valeur > 0) sources_.verbes->compter(w->valeur);
    } else if (c.code == code::Adjectif) {
      if (sources_.adjectifs && w->valeur > 0) sources_.adjectifs->compter(w->valeur);
    }
  }
}

void Classification::ChoisirSens(PileMots& pile) {
  const Scenario* sc = toutesCategories_ ? scenario() : nullptr;
  NoeudMot* w = nullptr;
  AttributsMot* a = nullptr;
  auto quadruplet = [](const AttributsMot& at) {
    Quadruplet q;
    std::copy(std::begin(at.classement), std::end(at.classement), q.begin());
    return q;
  };
  // The nouns of the text as the first walk left them: a sense is confirmed by the
  // nouns on both sides of the word.
  voisins_.vider();
  // This pass must apply the same noun test as the next one, because rang is used as an index into
  // the list it builds.
  pile.Rembobiner();
  while (pile.Suivant(a, w))
    if (!w->estFinProposition() && estNom(a->categorie)) voisins_.ajouter(quadruplet(*a));
  size_t rang = 0;
  pile.Rembobiner();
  while (pile.Suivant(a, w)) {
    if (w->estFinProposition()) continue;
    CategorieMot& c = a->categorie;
    if (estNom(c)) {
      if (a->classement[0] == 0 && sources_.semantique) {
        const std::vector<SensSemantique>& sens = sensDuMot(*w);
        voisins_.placer(rang);
        const int k = ChoisirUnSens(sens, a->casse, ctx_, voisins_);
        if (k >= 0) {
          appliquerSens(*w, sens[size_t(k)]);
          c.code = code::Substantif;
          c.drapeaux |= drapeau::Ambigu;
          // These counts feed the scores of the nouns that follow, so the choices depend on text
          // order.
          if (sens.size() > 1)
            for (int n = 1; n <= 3; ++n) ctx_.compter(n, sens[size_t(k)].classes[size_t(n - 1)]);
          if (sources_.substantifs && sens[size_t(k)].ligne > 0)
            sources_.substantifs->compter(sens[size_t(k)].ligne);
          // Later nouns are then confirmed by the sense chosen here instead of the empty classes
          // of the first walk.
          voisins_.remplacer(rang, quadruplet(*a));
        }
      }
      // Advances for every noun, decided or not. Words turned into nouns below do not advance it,
      // as they were not in the list either.
      ++rang;
    } else if (sc) {
      if (sc->ClasseDuMot(w->mot()) != 0) {
        // Found in the Scenario's words: read as a noun from now on.
        c = CategorieMot{code::Substantif, 0, 0, 0, c.drapeaux};
        // The value was a number of the word's former category; left in place, GroupeScenario
        // would read it as a noun row.
        w->valeur = 0;
      } else if (w->valeur > 0) {
        uint32_t g = 0;
        if (c.code == code::Verbe) g = sc->classeDuLemmeVerbe(w->valeur);
        else if (c.code == code::Adjectif) g = sc->classeDuLemmeAdjectif(w->valeur);
        if (g != 0) {
          // The word keeps its category; RetenirClasses counts it through this slot.
          a->classement[3] = g;
          w->marque2 = 1;
        }
      }
    }
  }
}

uint32_t Classification::GroupeScenario(const NoeudMot& w) const {
  const Scenario* sc = scenario();
  if (!sc) return 0;
  if (uint32_t g = sc->ClasseDuMot(w.mot())) return g;
  if (w.valeur > 0)
    if (uint32_t g = sc->classeDuSubstantif(w.valeur)) return g;
  // Goes from the narrowest class to the widest, so a group attached to a level-1 class wins over
  // one attached to level 3.
  for (int n = 1; n <= 3; ++n)
    if (uint32_t g = sc->classeDeClasseDictionnaire(n, w.attributs.classement[n - 1])) return g;
  return 0;
}

int32_t Classification::RetenirClasses(PileMots& pile) {
  const int32_t seuil = ctx_.seuilClasses;
  Relations& relations = ctx_.relations;
  int32_t retenus = 0;
  pile.Rembobiner();
  NoeudMot* w = nullptr;
  AttributsMot* a = nullptr;
  while (pile.Suivant(a, w)) {
    if (w->estFinProposition()) {
      relations.FermerPropositionRelations(w->position);
      continue;
    }
    if (estNom(a->categorie)) {
      const uint32_t g = GroupeScenario(*w);
      if (g != 0) {
        a->classement[3] = g;
        ctx_.compter(niveau::Scenario, g);
      }
      const uint32_t* k = a->classement;
      // One level reaching the threshold is enough: with threshold 3, frequencies 1, 2 and 7
      // retain the noun through level 3. Belonging to a group or having no level-1 class retains
      // it regardless of frequency.
      const bool retenu = g != 0 || k[0] == 0 || ctx_.frequence(1, k[0]) >= seuil ||
                          ctx_.frequence(2, k[1]) >= seuil || ctx_.frequence(3, k[2]) >= seuil;
      if (retenu) {
        a->niveauReferent = 1;
        ++retenus;
      } else {
        a->niveauReferent &= uint8_t(~1u);
      }
    } else if (a->classement[3] != 0) {
      // Words of other categories add to their group's frequency but not to the number of retained
      // words.
      ctx_.compter(niveau::Scenario, a->classement[3]);
    }
    // Comes after the group and the retained mark are set, so the relations receive the word in
    // its final state.
    relations.NoterMotRelation(*w, scenario());
  }
  ctx_.motsRetenus = retenus;
  return retenus;
}

}  // namespace varlen
