/*
 * Turns the words of a text into category counts, then percentages, then the lines of two result
 * views. The calls depend on order: RazStatistiques empties the counters, CompterMot runs once per
 * token, CalculerTaux derives sums and rates, and only then can DiagnostiquerStyle or
 * ListerCategories compare rates with the norms set by fixerNormes. Both of these fill a
 * ListeDiagnostic whose row numbers match the lines they hand to the view, so a later click on a
 * row can be resolved by ExpliquerDiagnostic for the style view or SelectionnerCategorie for the
 * category view. The view pointer may be null throughout.
 */
#include "analysis/statistiques.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cstring>

#include "analysis/vue_resultats.hpp"
#include "frame/catalogue.hpp"

namespace varlen {

// CompterMot only adds, so this must run before a new text is counted or its figures pile up on
// the previous ones.
void StatistiquesCategories::RazStatistiques() {
  compte.fill(0);
  taux.fill(0.0);
  propositions = mots = motsBase = soulignes = 0;
  delimiteursActifs = false;
  propositionsExclues = 0;
}

// Reads exactly 77 bytes from the pointer. They land at 1..77 so that a norm shares the index of
// its count and rate; slot 0 is unused.
void StatistiquesCategories::fixerNormes(const int8_t* normes77) {
  norme[0] = 0;
  std::memcpy(&norme[1], normes77, NOMBRE_STATISTIQUES);
}

namespace {
// Main statistics index of a category, 0 when it has none.
int indexPrincipal(const CategorieMot& c) {
  // The subcode is an offset from the first index of its group: a verb with subcode 2 gives 4 + 2
  // - 1 = 5, a connector with subcode 10 gives 30. A subcode outside the range gives 0, so the
  // word still counts in `mots` but in no main category.
  const int s = c.sousCode;
  switch (c.code) {
    case code::Verbe:
      return s >= 1 && s <= 4 ? stat::Factif + s - 1 : 0;
    case code::Connecteur:
      return s >= 1 && s <= 10 ? stat::PremierConnecteur + s - 1 : 0;
    case code::Modalisation:
      return s >= 1 && s <= 7 ? stat::PremiereModalisation + s - 1 : 0;
    case code::Adjectif:
      // Adjectives have a catch-all: a subcode outside 1..3 goes to index 65, so each adjective
      // enters the adjective total.
      return s >= 1 && s <= 3 ? stat::PremierAdjectif + s - 1 : stat::PremierAdjectif + 3;
    case code::Pronom:
      return s >= 1 && s <= 5 ? stat::PremierPronom + s - 1 : 0;
    case code::Preposition:
      return stat::Preposition;
    case code::Determinant:
      return stat::Determinant;
    // Words of unknown category are counted as nouns.
    case code::Inconnu:
    case code::Substantif:
      return stat::Substantif;
    default:
      return 0;
  }
}

// Both bounds are included.
int32_t somme(const std::array<int32_t, NOMBRE_STATISTIQUES + 1>& c, int de, int a) {
  int32_t s = 0;
  for (int i = de; i <= a; ++i) s += c[size_t(i)];
  return s;
}

// (count / base) * 100 in extended precision, one operation at a time.
double pourcentage(int32_t compte, int32_t base) {
  // The base must not be zero; CalculerTaux checks this before each use. Reordering the operations
  // could change the last digit of a rate, and with it a comparison against a norm.
  const long double q = static_cast<long double>(compte) / static_cast<long double>(base);
  const long double p = q * 100.0L;
  return static_cast<double>(p);
}
}  // namespace

void StatistiquesCategories::CompterMot(std::string_view texte, const AttributsMot& a) {
  if (texte.empty()) return;
  // A lone slash closes a proposition and is not a word, so it stays out of the base of the
  // percentages.
  if (texte.size() == 1 && texte[0] == '/') {
    ++propositions;
    return;
  }
  ++mots;
  ++motsBase;
  soulignes += int32_t(std::count(texte.begin(), texte.end(), '_'));
  const CategorieMot& c = a.categorie;
  // Index 0 means no main category and is skipped, which keeps slot 0 at zero.
  if (int i = indexPrincipal(c)) ++compte[size_t(i)];
  if (c.code == code::Verbe) {
    // The same verb is counted on several independent axes: main category, then indices 16..19
    // from attribut2 and 10..15 from attribut3. These counts therefore do not add up to the number
    // of words.
    if (c.attribut2 >= 1 && c.attribut2 <= 4) ++compte[size_t(stat::PremierTemps + c.attribut2 - 1)];
    if (c.attribut3 >= 1 && c.attribut3 <= 6) ++compte[size_t(stat::PremierMode + c.attribut3 - 1)];
  } else if (c.code == code::Pronom && (c.sousCode == 3 || c.sousCode == 4) && c.attribut2 >= 1 &&
             c.attribut2 <= 7) {
    // Only subcodes 3 and 4, stored at 58 and 59, reach indices 70..76. CalculerTaux uses the sum
    // of those two counts as the base for this range.
    ++compte[size_t(stat::PremierePersonne + c.attribut2 - 1)];
  }
  if (a.niveauReferent == 1) ++compte[stat::ReferentPrincipal];
  else if (a.niveauReferent == 2) ++compte[stat::ReferentSecondaire];
  if (c.drapeaux & drapeau::FrancaisFondamental) ++compte[stat::FrancaisFondamental];
  if (c.drapeaux & drapeau::Auxiliaire) ++compte[stat::Auxiliaire];
}

// Fills the group totals first, because the second pass of rates divides by them. On false nothing
// has been written: the rates and the proposition count keep their former values.
bool StatistiquesCategories::CalculerTaux() {
  if (mots < 1) return false;
  compte[stat::Mot] = mots;
  compte[stat::Verbe] = somme(compte, 4, 7);
  compte[stat::Connecteur] = somme(compte, 21, 30);
  compte[stat::Modalisation] = somme(compte, 33, 39);
  compte[stat::Adjectif] = somme(compte, 62, 65);
  compte[stat::Pronom] = somme(compte, 56, 60);
  compte[stat::CopieConnecteur] = compte[stat::Connecteur];
  compte[stat::CopieModalisation] = compte[stat::Modalisation];
  compte[stat::Referent] = compte[stat::ReferentPrincipal] + compte[stat::ReferentSecondaire];
  // First pass: each rate is a share of all words. The group members are then recomputed as a
  // share of their group.
  for (int i = 1; i <= NOMBRE_STATISTIQUES; ++i) taux[size_t(i)] = pourcentage(compte[size_t(i)], motsBase);

  // With 200 words, 40 verbs and 10 at index 4, the first pass gives 5% and this one replaces it
  // with 25%, while the verb total stays at 20%. An empty group keeps the rates of the first pass.
  auto rapporter = [this](int de, int a, int32_t base) {
    if (base < 1) return;
    for (int i = de; i <= a; ++i)
      if (compte[size_t(i)] >= 1) taux[size_t(i)] = pourcentage(compte[size_t(i)], base);
  };
  rapporter(3, 19, compte[stat::Verbe]);
  rapporter(21, 30, compte[stat::Connecteur]);
  rapporter(33, 39, compte[stat::Modalisation]);
  rapporter(62, 65, compte[stat::Adjectif]);
  rapporter(56, 60, compte[stat::Pronom]);
  rapporter(70, 76, compte[stat::PronomPersonnel] + compte[stat::Deixis]);
  // Stored after both passes, so the number of propositions does not enter the rates computed by
  // this call. DiagnostiquerStyle reads it from here.
  compte[stat::Proposition] = propositions;
  return true;
}

namespace {
// Adds one diagnosis line; false when the view refused it (the diagnosis stops).
bool ajouterDiagnostic(ListeDiagnostic& l, int16_t message, bool afficher, Catalogue& cat,
                       IVueResultats* vue) {
  // The view is asked first, so a refused line is not recorded and the list does not run ahead of
  // what is displayed.
  if (afficher && vue && !vue->ajouterLigne(cat.message(message))) return false;
  if (l.nombre < ListeDiagnostic::MAX_STYLE) l.type[size_t(l.nombre++)] = message;
  return true;
}

// Counts how many of the listed categories are strictly above their norm; a rate equal to the norm
// does not count.
template <size_t N>
int compterAuDessus(const StatistiquesCategories& s, const int (&indices)[N]) {
  int n = 0;
  for (int i : indices) n += s.auDessusNorme(i) ? 1 : 0;
  return n;
}
}  // namespace

// Needs the rates and totals of CalculerTaux. An empty list is what lets the next style test run,
// so the order of the blocks decides which style wins. Throughout, a false from `ajouter` means
// the view refused a line and the function leaves at once, keeping the lines already added.
void DiagnostiquerStyle(ListeDiagnostic& l, bool afficher, const StatistiquesCategories& s,
                        const EtatTexte& texte, Catalogue& cat, IVueResultats* vue) {
  l.vider();
  l.valide = true;
  auto ajouter = [&](int16_t m) { return ajouterDiagnostic(l, m, afficher, cat, vue); };

  if (texte.jetons < 2) {
    ajouter(s.propositionsExclues > 0 ? diag::ToutFiltre : diag::Illisible);
    return;
  }
  if (compterAuDessus(s, testStyle::Argumentatif) >= testStyle::SeuilArgumentatif) {
    if (!ajouter(diag::Argumentatif)) return;
  }
  if (l.nombre == 0) {
    // With 24, 33, 34 and 4 above their norms and connectors too, 4 - 1 = 3 still passes; with
    // only three of them above, 2 fails.
    const int n = compterAuDessus(s, testStyle::Narratif) - (s.auDessusNorme(stat::Connecteur) ? 1 : 0);
    if (n >= testStyle::SeuilNarratif && !ajouter(diag::Narratif)) return;
  }
  if (l.nombre == 0 && compterAuDessus(s, testStyle::Enonciatif) >= testStyle::SeuilEnonciatif) {
    if (!ajouter(diag::Enonciatif)) return;
  }
  if (l.nombre == 0 && compterAuDessus(s, testStyle::Descriptif) >= testStyle::SeuilDescriptif) {
    if (!ajouter(diag::Descriptif)) return;
  }
  if (l.nombre == 0 && texte.resultatsAffiches) {
    if (!ajouter(diag::NonIdentifie)) return;
  }
  if (s.auDessusNorme(stat::Declaratif) && !ajouter(diag::PriseEnCharge)) return;
  // Skipped when a style line and the PriseEnCharge line are both present. Factif takes precedence
  // over Statif, so at most one of the two lines appears.
  if (l.nombre < 2) {
    if (s.auDessusNorme(stat::Factif)) {
      if (!ajouter(diag::Dynamique)) return;
    } else if (s.auDessusNorme(stat::Statif)) {
      if (!ajouter(diag::DansLeReel)) return;
    }
  }
  if (s.auDessusNorme(stat::Deixis) && !ajouter(diag::PriseEnChargeJe)) return;
  if (s.compte[stat::Doute] > 1 && s.auDessusNorme(stat::Doute) && !ajouter(diag::Doute)) return;
  if (s.compte[stat::Mot] < 500 && !ajouter(diag::PeuSignificatif)) return;
  // Integer division: 60 propositions give 10, and a category counted 9 times triggers the line.
  // Under 6 propositions the quotient is 0 and the test cannot succeed.
  const int32_t q = s.compte[stat::Proposition] / 6;
  for (int i : {stat::Verbe, stat::Modalisation, stat::CopieConnecteur, stat::Adjectif,
                stat::Substantif}) {
    if (q > s.compte[size_t(i)]) {
      if (!ajouter(diag::SyntaxeIrreguliere)) return;
      // One deficient category is enough; stopping here keeps the line from being repeated.
      break;
    }
  }
  if (s.delimiteursActifs)
    ajouter(s.propositionsExclues > 0 ? diag::DelimiteursUtilises : diag::DelimiteursSansEffet);
}

// The comma is substituted in the number alone, so a dot in the label survives. 12.34 becomes "
// 12,3".
std::string ligneCategorie(std::string_view libelle, double pourcentage, int32_t compte) {
  std::string p = fmt::format("{:5.1f}", pourcentage);
  std::replace(p.begin(), p.end(), '.', ',');  // French decimal separator
  return fmt::format("{}\t{}%\t(\t{}\t)", libelle, p, compte);
}

namespace {
// Describes one header and its run of consecutive statistics indices, `dernier` included.
// Explanation messages are consecutive too: index 23 in the connector group uses 861 + 2 = 863.
struct GroupeCategories {
  int16_t entete;      // group name
  int16_t explication; // explanation of the header row
  int16_t type;        // highlight kind
  int premier, dernier;
  int16_t premiereExplication;
};
// Indices 30 and 65 enter their group totals but have no row here.
constexpr GroupeCategories GROUPES[] = {
    {845, 856, critere::SousTypeVerbe, 4, 7, 237},
    {846, 858, critere::SousTypeConnecteur, 21, 29, 861},
    {847, 859, critere::SousTypeModalisation, 33, 39, 870},
    {848, 860, critere::SousTypeAdjectif, 62, 64, 244},
    {849, 857, critere::PersonnePronom, 70, 76, 466},
};
constexpr int16_t MAX_LIGNES_CATEGORIES = 78;
}  // namespace

// Group headers are added even when filtering leaves them without members. The text must be placed
// in `l.ligne` before each call to `ajouter`, which sends that field to the view.
void ListerCategories(ListeDiagnostic& l, bool seulementSignificatives,
                      const StatistiquesCategories& s, Catalogue& cat, IVueResultats* vue) {
  l.vider();
  l.valide = true;
  auto ajouter = [&](int16_t type, int16_t valeur, int16_t explication) {
    if (l.nombre >= MAX_LIGNES_CATEGORIES) return false;
    if (vue && !vue->ajouterLigne(l.ligne)) return false;
    const size_t k = size_t(l.nombre++);
    l.type[k] = type;
    l.valeur[k] = valeur;
    l.explication[k] = explication;
    return true;
  };
  for (const GroupeCategories& g : GROUPES) {
    l.ligne = "* " + cat.message(g.entete) + " :";
    if (!ajouter(g.type, 0, g.explication)) return;
    for (int i = g.premier; i <= g.dernier; ++i) {
      const size_t k = size_t(i);
      // Here a rate equal to the norm is enough, unlike auDessusNorme, but at least 3 occurrences
      // are required.
      const bool montre = !seulementSignificatives ||
                          (s.taux[k] >= double(s.norme[k]) && s.compte[k] >= 3);
      if (!montre) continue;
      l.ligne = ligneCategorie(cat.message(messageLibelleStatistique(i)), s.taux[k], s.compte[k]);
      // The value is the 1-based rank within the group: index 35 in the group starting at 33 gives
      // 3. SelectionnerCategorie passes it on as the highlight value.
      if (!ajouter(g.type, int16_t(i - g.premier + 1), int16_t(g.premiereExplication + i - g.premier)))
        return;
    }
  }
}

namespace {
// Only the first `nombre` criteria are meaningful; the rest of the fixed array is zero filler.
struct Explication {
  int16_t entree;
  int16_t message;
  std::array<CriteresSurlignage::Critere, 4> criteres;
  int nombre;
};
// Lines of the style view whose explanation highlights categories.
constexpr Explication EXPLICATIONS[] = {
    {diag::Argumentatif, 354, {{{3, 6}, {3, 7}, {4, 6}, {4, 7}}}, 4},
    {diag::Narratif, 355, {{{2, 1}, {3, 4}, {4, 1}, {4, 2}}}, 4},
    {diag::Enonciatif, 356, {{{4, 7}, {4, 4}, {6, 4}, {2, 3}}}, 4},
    {diag::Descriptif, 357, {{{2, 2}, {5, 1}, {4, 1}, {4, 2}}}, 4},
    {diag::Dynamique, 360, {{{2, 1}}}, 1},
    {diag::DansLeReel, 361, {{{2, 2}}}, 1},
    {diag::PriseEnCharge, 362, {{{2, 3}}}, 1},
    {diag::PriseEnChargeJe, 363, {{{6, 1}}}, 1},
    {diag::Doute, 325, {{{4, 5}}}, 1},
};
// Lines whose explanation is a message alone.
constexpr std::pair<int16_t, int16_t> MESSAGES_SEULS[] = {
    {diag::NonIdentifie, 358},      {diag::PeuSignificatif, 365},
    {diag::SyntaxeIrreguliere, 366}, {diag::DelimiteursUtilises, 367},
    {diag::DelimiteursSansEffet, 368}, {diag::ToutFiltre, diag::ToutFiltre},
    {diag::Illisible, diag::Illisible}, {diag::IllisibleAncien, diag::IllisibleAncien},
};

void montrer(IVueResultats* vue, const std::string texte) {
  if (!vue) return;
  vue->afficherInfos(texte);
  vue->afficherMessage(texte);
}
}  // namespace

// The first criterion decides, so the order inside each table row matters: Argumentatif gives 3
// although it also highlights kind 4.
int16_t TypeDeLigneStyle(int16_t entree) {
  for (const Explication& e : EXPLICATIONS)
    if (e.entree == entree && e.nombre > 0) return e.criteres[0].type;
  return 0;
}

void ExpliquerDiagnostic(ListeDiagnostic& l, int16_t ligne, const StatistiquesCategories& s,
                         const InfosExplication& infos, CriteresSurlignage& criteres,
                         Catalogue& cat, IVueResultats* vue) {
  if (ligne < 0 || ligne > 78) return;
  l.selection = ligne;
  criteres.vider();
  // A row past the end becomes entry 0, which matches nothing below: the criteria are cleared and
  // the selection recorded, but nothing is shown.
  const int16_t entree = ligne < l.nombre ? l.type[size_t(ligne)] : 0;
  for (const Explication& e : EXPLICATIONS) {
    if (e.entree != entree) continue;
    for (int i = 0; i < e.nombre; ++i) criteres.ajouter(e.criteres[size_t(i)].type, e.criteres[size_t(i)].valeur);
    montrer(vue, cat.message(e.message));
    if (vue) {
      vue->colorationSelective(criteres);
      vue->razAffichageEtGraphe(-1);
    }
    return;
  }
  for (const auto& [e, m] : MESSAGES_SEULS) {
    if (e == entree) {
      montrer(vue, cat.message(m));
      return;
    }
  }
  // The remaining three entries are not produced by DiagnostiquerStyle; they depend on figures or
  // view actions supplied by the caller.
  if (entree == diag::Episodes) {
    if (vue) vue->seMettreSurPremierEpisode();
  } else if (entree == diag::PropositionsRemarquables) {
    montrer(vue, fmt::format(" {} {} {}", infos.propositionsRetenues, cat.message(573),
                             s.compte[stat::Proposition]));
    if (vue) {
      vue->afficherPropositionsRemarquables();
      vue->afficherInfos(cat.message(369));
    }
  } else if (entree == diag::Documents) {
    montrer(vue, fmt::format("{} {}", infos.documents, cat.message(418)));
  }
}

void SelectionnerCategorie(ListeDiagnostic& l, int16_t ligne, CriteresSurlignage& criteres,
                           Catalogue& cat, IVueResultats* vue) {
  criteres.vider();
  // An invalid click restores the ordinary colouring and leaves the previous selection in place;
  // the criteria have already been emptied.
  if (ligne < 0 || ligne > 78 || !l.valide || ligne >= l.nombre) {
    if (vue) vue->colorationSyntaxique();
    return;
  }
  l.selection = ligne;
  const size_t k = size_t(ligne);
  criteres.ajouter(l.type[k], l.valeur[k]);
  montrer(vue, cat.message(l.explication[k]));
  if (vue) vue->colorationSelective(criteres);
}

}  // namespace varlen
