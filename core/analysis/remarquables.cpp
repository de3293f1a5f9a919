/*
 * A first pass over the text gathers, for the current proposition, its burst weight and its
 * candidates before and after the verb, and lists the scores that are high enough. A second step
 * derives a threshold from that list and rewrites the word marks. The marque1 byte links both: it
 * enters as the burst rank and leaves as a display score, so the burst pass must come before and
 * must be run again before any new scoring.
 */
#include "analysis/remarquables.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include "analysis/progression.hpp"
#include "analysis/statistiques.hpp"
#include "linguistic/pile_mots.hpp"

namespace varlen {

namespace {
constexpr int32_t MAX_CLASSE_CANDIDATE = BASE_PERSONNES - 1;

// Burst weight of a word: 0.5 on the last word of a run, else 1 / its rank.
double poidsRafale(const NoeudMot* w) {
  const uint8_t r = w->marque1;
  // A word without a rank weighs nothing, whatever its burst mark; the test also guards the
  // division.
  if (r == 0) return 0.0;
  if (w->attributs.reserve == 3) return 0.5;
  return 1.0 / double(r);
}

long double entier(long double x) { return x < 0 ? -std::floor(-x) : std::floor(x); }
}  // namespace

// The first meeting gives 100 whatever f is; the third out of 4 gives 50. The result turns
// negative once n - 1 exceeds f, and f must not be 0.
int32_t rareteActant(int32_t n, int32_t f) {
  const long double q = static_cast<long double>(n - 1) / static_cast<long double>(f);
  const long double d = 1.0L - q;
  const long double p = 100.0L * d;
  return static_cast<int32_t>(entier(p));
}

// Example: weight 1.5 gives W = 150; with n = 3 and fa = 10, R = 80 and S = 150 + 56 = 206. A
// leading connector raises S to 226.6, for a score of 113.
int32_t noterUneProposition(const PropositionANoter& p) {
  long double W = 0;
  if (p.fa > 0 || p.fb > 0) W = entier(100.0L * static_cast<long double>(p.poids));
  int32_t fa = p.fa;
  // Without an actant frequency, a third of the other candidate's stands in; if that is 0 too, no
  // rarity is added.
  if (fa < 1) fa = p.fb / 3;
  long double R = 0;
  if (p.actant > 0 && fa > 0) {
    if (p.actant > MAX_CLASSE_CANDIDATE) W = W * 0.5L;
    R = rareteActant(p.n, fa);
  }
  long double S = W + 0.7L * R;
  if (p.connecteurAvant != 0) S = S * 1.1L;
  if (p.causes >= 1) S = S * 1.3L;
  // The lowest listed score is therefore 4. RetenirPropositions relies on this: 0 can mean "no
  // threshold yet" and "not retained".
  if (S <= 9.0L) return -1;
  return std::min<int32_t>(static_cast<int32_t>(entier(S / 2.0L)), 255);
}

void NoterPropositions(PileMots& pile, ContexteAnalyse& ctx, const StatistiquesCategories& s,
                       bool lexiqueCharge) {
  ResultatsRemarquables& r = ctx.remarquables;
  r.vider();
  r.dimensionner(ctx.propositions);
  if (!lexiqueCharge || s.compte[stat::Mot] <= 20 || !pile.estCree()) return;
  const int niveau = ctx.niveauRelations;
  // These counts grow with the reading, so that n reflects the meetings up to the current
  // proposition and not the whole text.
  std::vector<uint32_t> comptesClasses(size_t(BASE_PERSONNES), 0);
  std::array<uint32_t, 8> comptesPersonnes{};
  auto compteDe = [&](int32_t id) -> int32_t {
    if (id >= BASE_PERSONNES) return int32_t(comptesPersonnes[size_t(id - BASE_PERSONNES)]);
    return id > 0 ? int32_t(comptesClasses[size_t(id)]) : 0;
  };
  auto frequenceDe = [&](int32_t id) -> int32_t {
    if (id >= BASE_PERSONNES) return s.compte[size_t(stat::ReferentSecondaire + id - BASE_PERSONNES)];
    return id > 0 ? ctx.frequence(niveau, uint32_t(id)) : 0;
  };
  auto incrementer = [](uint32_t& c) { ++c; };

  PropositionANoter p;
  bool verbeVu = false;
  auto razProposition = [&] {
    // The number must survive the reset, since it ties the list to the text.
    p = PropositionANoter{p.numero};
    verbeVu = false;
  };
  auto offrir = [&](int32_t c, NoeudMot* w) {
    int32_t& slot = verbeVu ? p.acte : p.actant;
    // The first candidate takes the slot and marks its word. A later one replaces it only if met
    // strictly more often so far, and the mark does not move.
    if (slot == 0) {
      slot = c;
      w->marque1 = 1;
    } else if (compteDe(c) > compteDe(slot)) {
      slot = c;
    }
  };

  for (NoeudMot* w = pile.premier()->suivant; w && w != pile.fin(); w = w->suivant) {
    if (w->estFinProposition()) {
      ++p.numero;
      if (verbeVu && (p.actant != 0 || p.acte != 0)) {
        p.fa = frequenceDe(p.actant);
        p.fb = frequenceDe(p.acte);
        p.n = compteDe(p.actant);
        const int32_t score = noterUneProposition(p);
        if (score >= 0) {
          // A full list ends the whole scan, not just this proposition.
          if (int32_t(r.liste.size()) >= r.maxListe) break;
          r.liste.push_back({p.numero, uint8_t(score)});
        }
      }
      razProposition();
      continue;
    }
    const CategorieMot& c = w->attributs.categorie;
    // Set when the word was weighed as a reference, so that its category does not weigh it a
    // second time.
    bool pese = false;
    if (w->attributs.niveauReferent == 1) {
      p.poids += poidsRafale(w);
      pese = true;
      const uint32_t id = w->attributs.classement[size_t(niveau - 1)];
      if (id > 0 && ctx.frequence(niveau, id) > 0 && id <= uint32_t(MAX_CLASSE_CANDIDATE)) {
        incrementer(comptesClasses[id]);
        offrir(int32_t(id), w);
      }
    }
    switch (c.code) {
      case code::Verbe:
        if (!pese) p.poids += poidsRafale(w);
        // From the first verb on, candidates go to the acte slot; later verbs only add weight.
        if (!verbeVu) {
          verbeVu = true;
          p.acte = 0;
        }
        break;
      case code::Connecteur:
        if (c.sousCode == 8 || c.sousCode == 9 || pese) break;
        p.poids += poidsRafale(w);
        if (c.sousCode == 2) ++p.causes;
        // While no actant is found, a later connector replaces an earlier one.
        if (!verbeVu && p.actant == 0) p.connecteurAvant = c.sousCode;
        break;
      case code::Modalisation:
        if (!pese && c.sousCode >= 4 && c.sousCode <= 7) p.poids += poidsRafale(w);
        break;
      case code::Pronom:
        if (pese) break;
        p.poids += poidsRafale(w);
        if ((c.sousCode == 3 || c.sousCode == 4) && c.attribut2 >= 1 && c.attribut2 <= 7) {
          incrementer(comptesPersonnes[c.attribut2]);
          offrir(BASE_PERSONNES + c.attribut2, w);
        }
        break;
      default:
        break;
    }
  }
}

void RetenirPropositions(PileMots& pile, ResultatsRemarquables& r, int16_t quantite) {
  const size_t L = r.liste.size();
  if (L < 11) {
    // Few listed propositions: all of them are retained.
    r.retenues = int32_t(L);
    r.seuil = 0;
    for (const PropositionNotee& p : r.liste) r.seuil = r.seuil == 0 ? p.score : std::min(r.seuil, p.score);
  } else {
    std::stable_sort(r.liste.begin(), r.liste.end(),
                     [](const PropositionNotee& a, const PropositionNotee& b) { return a.score > b.score; });
    const int q = std::clamp<int>(quantite, 1, 99);
    const long double fraction = static_cast<long double>(100 - q) / 100.0L;
    const long double produit = static_cast<long double>(L) * fraction;
    // With 200 listed and quantite 90, k = 20 and the 20th best score is the threshold; a larger
    // quantite thus retains fewer. With 50 listed, 5 is raised to 10. Ties at the threshold are
    // all retained, so retenues can exceed k.
    const size_t k = std::max<size_t>(size_t(entier(produit)), 10);
    r.seuil = r.liste[std::min(k, L) - 1].score;
    // Back to text order, because the marking loop below advances a single cursor through the
    // list.
    std::stable_sort(r.liste.begin(), r.liste.end(),
                     [](const PropositionNotee& a, const PropositionNotee& b) { return a.numero < b.numero; });
    r.retenues = 0;
    for (const PropositionNotee& p : r.liste) r.retenues += p.score >= r.seuil ? 1 : 0;
  }

  // Display marks: the retained score of the word's proposition, or 0. The scoring
  // pass marked the first candidate of every proposition it read, listed or not, so
  // the marks are settled whatever the length of the list.
  size_t i = 0;
  // NoterPropositions raises its number at the end mark before using it, so the first proposition
  // is 1 here too.
  int32_t numero = 1;
  for (NoeudMot* w = pile.premier()->suivant; w && w != pile.fin(); w = w->suivant) {
    if (w->estFinProposition()) {
      ++numero;
      continue;
    }
    if (w->marque1 == 0) continue;
    while (i < L && r.liste[i].numero < numero) ++i;
    const bool retenue = i < L && r.liste[i].numero == numero && r.liste[i].score >= r.seuil;
    w->marque1 = retenue ? r.liste[i].score : 0;
  }
}

bool PropositionsRemarquables(PileMots& pile, ContexteAnalyse& ctx, const StatistiquesCategories& s,
                              int16_t quantite, bool lexiqueCharge, Progression* progression) {
  NoterPropositions(pile, ctx, s, lexiqueCharge);
  // Runs even when nothing was scored: with an empty list it clears the burst ranks left in
  // marque1.
  RetenirPropositions(pile, ctx.remarquables, quantite);
  (void)progression;
  return true;
}

}  // namespace varlen
