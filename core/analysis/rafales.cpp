/*
 * One state per identifier follows its current run of words through the text; from the third word
 * on, the run's count is compared with what the identifier's overall frequency predicts for the
 * same span. Runs that depart far enough leave start, middle and end marks on their words and,
 * within the limits, an entry in the burst table. The episode cutter works from the word marks,
 * not from the table; the assignment step then places the table entries by their mean position.
 * The steps share ctx.rafales and the marks, so they must run as pass, sort, cut, assign.
 */
#include "analysis/rafales.hpp"

#include <algorithm>
#include <cmath>
#include <new>

#include "analysis/progression.hpp"
#include "analysis/statistiques.hpp"
#include "linguistic/pile_mots.hpp"

namespace varlen {

namespace {
constexpr int32_t DECALAGE = NOMBRE_STATISTIQUES;  // identifiers -77..-1 sit below 0
// An identifier sits at index id + DECALAGE: id -3 at DECALAGE - 3, class 5 at DECALAGE + 5.
// Identifiers must stay between -DECALAGE and TAILLE_NIVEAU - 1.
constexpr size_t TAILLE_ETATS = size_t(DECALAGE) + ContexteAnalyse::TAILLE_NIVEAU;

// The burst byte of a word (attributes' reserve byte) and its rank byte (marque1).
uint8_t& marqueRafale(NoeudMot* n) { return n->attributs.reserve; }
uint8_t& rangRafale(NoeudMot* n) { return n->marque1; }

// Run being followed for one identifier: n words from debut, with somme the sum of their
// positions. fin and dernier are stale while n is 1; ouverte tells that the run has passed the
// deviation test.
struct EtatIdentifiant {
  int32_t n = 0;
  int32_t debut = 0, fin = 0;
  NoeudMot* premier = nullptr;
  NoeudMot* dernier = nullptr;
  float somme = 0.0f;
  bool ouverte = false;
};
}  // namespace

ParametresRafales parametresRafales(int32_t N) {
  ParametresRafales p;
  if (N >= 5000) {
    p.etendueMax = N / 4;
    p.occurrencesMin = 4;
    p.montee = 4;
  } else {
    p.etendueMax = N / 2;
    p.occurrencesMin = 3;
    p.montee = 1;
  }
  p.episodeMin = std::max(N / 250, 30);
  // Longer texts demand a larger deviation: N = 1000 gives ln(1000) / 2 - 1.5 = 1.95. The clamp
  // takes over below about 400 words and above about 33000. N must be positive.
  long double z = std::log(static_cast<long double>(N)) / 2.0L;
  z = z - 1.5L;
  p.z = std::clamp(z, 1.5L, 3.7L);
  return p;
}

int32_t identifiantRafale(const NoeudMot& mot, int niveauRelations) {
  const AttributsMot& a = mot.attributs;
  const CategorieMot& c = a.categorie;
  const int s = c.sousCode;
  switch (c.code) {
    case code::Inconnu:
    case code::Substantif: {
      const uint32_t id = a.classement[size_t(niveauRelations - 1)];
      // The upper bound matters because RafalesDuTexte indexes its state table with this id.
      return a.niveauReferent == 1 && id > 0 && id < ContexteAnalyse::TAILLE_NIVEAU ? int32_t(id) : 0;
    }
    case code::Verbe:
      return s == 4 ? -stat::Performatif : 0;
    case code::Connecteur:
      return s >= 1 && s <= 10 && s != 4 ? -(stat::Connecteur + s) : 0;
    case code::Modalisation:
      return s >= 1 && s <= 6 ? -(stat::Modalisation + s) : 0;
    case code::Pronom: {
      const int p = c.attribut2;
      // Persons 3 and 6 get no identifier. Person 1 maps to slot PremierePersonne itself, hence
      // the - 1.
      if ((s == 3 || s == 4) && (p == 1 || p == 2 || p == 4 || p == 5 || p == 7))
        return -(stat::PremierePersonne - 1 + p);
      return 0;
    }
    default:
      return 0;
  }
}

int32_t frequenceIdentifiant(int32_t id, const ContexteAnalyse& ctx, const StatistiquesCategories& s) {
  if (id > 0) return ctx.frequence(ctx.niveauRelations, uint32_t(id));
  if (id < 0 && -id <= NOMBRE_STATISTIQUES) return s.compte[size_t(-id)];
  return 0;
}

namespace {
// Records a burst of k occurrences; false when the table is full.
bool enregistrer(ResultatsRafales& r, int32_t id, const EtatIdentifiant& e, int32_t k,
                 const ParametresRafales& p, int64_t& total) {
  // A run outside the limits is dropped with true, so that the scan goes on; its words keep their
  // marks.
  if (k < p.occurrencesMin || e.fin - e.debut > p.etendueMax) return true;
  if (int32_t(r.rafales.size()) >= r.maxRafales) return false;
  Rafale b;
  b.identifiant = id;
  b.occurrences = k;
  b.premiere = e.debut;
  b.derniere = e.fin;
  b.adresse = e.somme / float(k);
  r.rafales.push_back(b);
  total += k;
  if (id > 0) ++r.rafalesReferences;
  return true;
}
}  // namespace

bool RafalesDuTexte(PileMots& pile, ContexteAnalyse& ctx, const StatistiquesCategories& s,
                    Progression* progression) {
  ResultatsRafales& r = ctx.rafales;
  r.totalOccurrences = 0;
  const int32_t N = pile.positionMax();
  // False means that no pass was made; DetecterRafales still reports success, with empty results.
  if (N <= 100 || !pile.estCree()) return false;
  const ParametresRafales p = parametresRafales(N);
  const long double NN = static_cast<long double>(N);
  std::vector<EtatIdentifiant> etats(TAILLE_ETATS);

  bool plein = false;
  for (NoeudMot* w = pile.premier()->suivant; w && w != pile.fin() && !plein; w = w->suivant) {
    if (w->estFinProposition()) continue;
    const int32_t id = identifiantRafale(*w, ctx.niveauRelations);
    if (id == 0) continue;
    EtatIdentifiant& e = etats[size_t(id + DECALAGE)];
    const int32_t pos = w->position;
    // Two words cannot be tested: they just set the start and the provisional end of the run.
    if (e.n <= 1) {
      if (e.n == 0) {
        e.debut = pos;
        e.premier = w;
      } else {
        e.fin = pos;
        e.dernier = w;
      }
      e.somme += float(pos);
      ++e.n;
      continue;
    }
    const int32_t l = ++e.n;
    const long double f = static_cast<long double>(frequenceIdentifiant(id, ctx, s));
    const long double pp = f / NN;
    const long double d = static_cast<long double>(pos - e.debut);
    const long double m = d * pp;
    const long double sd = std::sqrt((1.0L - pp) * m);
    const long double ecart = p.z * sd;
    const long double L = static_cast<long double>(l);
    // Example with N = 10000 and f = 100, so z = 3.1: three words over 50 positions, where 0.5 is
    // expected, exceed 0.5 + 2.2 and form a dense run. Over 2000 positions 20 are expected, and 3
    // is below 20 - 13.8: a sparse run.
    if (L > m + ecart || L < m - ecart) {
      e.fin = pos;
      e.ouverte = true;
      e.somme += float(pos);
      if (l < 4) rangRafale(w) = uint8_t(l);
      if (l == 3) {
        marqueRafale(e.premier) = 1;
        rangRafale(e.premier) = 1;
        rangRafale(e.dernier) = 2;
      }
      // The former end (3) becomes a middle (2), but a start must keep its 1, or DecouperEpisodes
      // would miss the opening.
      if (marqueRafale(e.dernier) != 1) marqueRafale(e.dernier) = 2;
      e.dernier = w;
      marqueRafale(w) = 3;
    } else if (e.ouverte) {
      // The current word broke the run, so the burst has l - 1 words and this word starts the next
      // run.
      if (!enregistrer(r, id, e, l - 1, p, r.totalOccurrences)) {
        plein = true;
        break;
      }
      rangRafale(e.dernier) = uint8_t(std::min(l - 1, 255));
      e.n = 1;
      e.debut = pos;
      e.premier = w;
      e.somme = float(pos);
      e.ouverte = false;
    } else {
      // Reached with l = 3 only, since a longer run is open. The oldest word is dropped and the
      // window slides to the last two.
      e.n = 2;
      e.debut = e.fin;
      e.premier = e.dernier;
      e.fin = pos;
      e.dernier = w;
      e.somme = float(e.debut) + float(e.fin);
    }
  }
  if (progression) progression->pas();

  // Bursts still open at the end of the text.
  if (!plein) {
    for (size_t k = 0; k < etats.size(); ++k) {
      EtatIdentifiant& e = etats[k];
      if (!e.ouverte) continue;
      const int32_t id = int32_t(k) - DECALAGE;
      if (!enregistrer(r, id, e, e.n, p, r.totalOccurrences)) break;
      rangRafale(e.dernier) = uint8_t(std::min(e.n, 255));
    }
  }
  return true;
}

void TrierRafales(ResultatsRafales& r) {
  std::stable_sort(r.rafales.begin(), r.rafales.end(),
                   [](const Rafale& a, const Rafale& b) { return a.adresse < b.adresse; });
}

void DecouperEpisodes(PileMots& pile, ResultatsRafales& r, int32_t N) {
  const ParametresRafales p = parametresRafales(N);
  r.episodes.clear();
  r.episodes.push_back({1, N, 0});
  int32_t profondeur = 0, reference = 0;
  bool precedentFin = false;  // previous mark: start
  bool drapeau = false;
  for (NoeudMot* w = pile.premier()->suivant; w && w != pile.fin(); w = w->suivant) {
    const uint8_t m = marqueRafale(w);
    if (m == 1) {
      ++profondeur;
      // A rise is tested only at a start that follows an end. With montee 4 and reference 0,
      // reaching depth 5 sets the flag; the end that brings the depth back to 4 closes the
      // episode.
      if (precedentFin && profondeur - reference > p.montee) {
        drapeau = true;
        if (profondeur > reference) reference = profondeur;
      }
      precedentFin = false;
    } else if (m == 3) {
      --profondeur;
      if (profondeur < reference) {
        if (drapeau) {
          // Closing the current episode.
          const int k = int(r.episodes.size());
          Episode& courant = r.episodes.back();
          if (courant.fin >= 1 && k < r.maxEpisodes) {
            // The first episode ends at this word; later ones keep the end left by the previous
            // fall.
            if (k == 1) courant.fin = w->position;
            if (courant.fin - courant.debut >= p.episodeMin)
              r.episodes.push_back({courant.fin + 1, N, 0});
          }
          drapeau = false;
        }
        // back() is read again because push_back may have moved the element behind courant.
        r.episodes.back().fin = w->position;
        reference = profondeur;
      }
      precedentFin = true;
    }
  }
}

void AffecterRafales(ResultatsRafales& r, int32_t N) {
  if (int32_t(r.episodes.size()) < r.maxEpisodes) {
    // The remaining text becomes a last episode. If nothing was cut, the first one still ends at
    // N, so this range is empty (N + 1 to N) and is removed below.
    const int32_t debut = r.episodes.empty() ? 1 : r.episodes.back().fin + 1;
    r.episodes.push_back({debut, N, 0});
  }
  for (Rafale& b : r.rafales) {
    const int32_t a = static_cast<int32_t>(b.adresse);
    b.episode = 0;
    for (size_t i = 0; i < r.episodes.size(); ++i) {
      Episode& e = r.episodes[i];
      if (e.debut <= a && a <= e.fin) {
        b.episode = int32_t(i + 1);
        ++e.rafales;
        break;
      }
    }
  }
  if (r.episodes.size() > 1 && r.episodes.back().rafales == 0) r.episodes.pop_back();
}

bool DetecterRafales(PileMots& pile, ContexteAnalyse& ctx, const StatistiquesCategories& s,
                     Progression* progression) {
  ctx.rafales.vider();
  ctx.rafales.dimensionner(ctx.propositions);
  const int32_t N = pile.positionMax();
  if (!RafalesDuTexte(pile, ctx, s, progression)) return true;
  TrierRafales(ctx.rafales);
  if (ctx.rafales.rafales.size() > 3) {
    ctx.rafales.tailleMoyenne =
        double(ctx.rafales.totalOccurrences) / double(ctx.rafales.rafales.size());
    DecouperEpisodes(pile, ctx.rafales, N);
    AffecterRafales(ctx.rafales, N);
  }
  return true;
}

}  // namespace varlen
