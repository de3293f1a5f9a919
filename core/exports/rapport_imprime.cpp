/*
 * Turns the results held by Contexte into printable sections: a title plus rows of cells, each
 * with a place and a style. ConstruireSection picks one filler per section; the filler sets the
 * title first, returns early if its data is absent, then appends rows in print order. Catalogue
 * messages, class names and lemma texts arrive in Windows-1252 while titles and cells are UTF-8,
 * so the conversion comes last, after any byte-wise work on letter case.
 */
#include "exports/rapport_imprime.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>

#include "analysis/analyse.hpp"
#include "analysis/contexte_analyse.hpp"
#include "analysis/statistiques.hpp"
#include "analysis/vue_lignes.hpp"
#include "frame/catalogue.hpp"
#include "frame/contexte.hpp"
#include "frame/encodage.hpp"
#include "frame/options.hpp"
#include "intake/pile_fichiers.hpp"
#include "linguistic/lemmes.hpp"
#include "linguistic/pile_mots.hpp"
#include "linguistic/scenario.hpp"

namespace varlen {

namespace {

namespace msg {
constexpr int ListeDesClasses = 2608;
constexpr int Univers1 = 307;
constexpr int Univers2 = 308;
constexpr int Scenario = 309;
constexpr int Relations = 390;
constexpr int Classe = 279;
constexpr int Actant = 460;
constexpr int Acte = 461;
constexpr int Categorie = 76;
constexpr int Episode = 562;
constexpr int Debut = 541;
constexpr int Fin = 542;
constexpr int Statistiques = 234;
constexpr int StatistiquesSur = 192;
constexpr int Texte = 719;
constexpr int Graphe = 512;
constexpr int Episodes = 564;
constexpr int Verbes = 845;
constexpr int Adjectifs = 848;
}  // namespace msg

constexpr const char* kFreq = "Fr\xC3\xA9q.";
constexpr const char* kTaux = "Taux";

// For texts that go straight into a cell or title. Texts that still need a change of case are read
// from the catalogue directly, because that work expects Windows-1252.
std::string m(Contexte& ctx, int numero) { return ansiVersUtf8(ctx.catalogue.message(numero)); }

// Lower case with an initial capital (Windows-1252 in, UTF-8 out).
std::string capitaleInitiale(std::string_view ansi) {
  // Working byte by byte is valid only because Windows-1252 uses one byte per character; after the
  // UTF-8 conversion, s[0] could be half of an accented letter.
  std::string s = enMinuscules(ansi);
  while (!s.empty() && s.back() == ' ') s.pop_back();
  // The cast to uint8_t keeps accented letters, which are negative where char is signed, in the
  // range 128 to 255.
  if (!s.empty()) s[0] = char(majuscule1252(uint8_t(s[0])));
  return ansiVersUtf8(s);
}

std::string pourcent(double x, int decimales) { return nombreFr(x, decimales) + "%"; }

std::string nomScenario(Contexte& ctx) {
  return std::filesystem::path(ctx.options.texte(opt::FichierScenario)).stem().string();
}

// Returns Windows-1252, ready for capitaleInitiale; that is why the Scenario's name is converted
// back from UTF-8 here.
std::string titreNiveau(Contexte& ctx, int niveauClasses) {
  switch (niveauClasses) {
    case niveau::References: return ctx.catalogue.message(msg::ListeDesClasses);
    case niveau::Univers2: return ctx.catalogue.message(msg::Univers2);
    case niveau::Univers1: return ctx.catalogue.message(msg::Univers1);
    default: return ctx.catalogue.message(msg::Scenario) + " " + utf8VersAnsi(nomScenario(ctx));
  }
}

// The default stands for the Scenario section: ConstruireSection calls this only for the four
// class-list sections.
int niveauDeSection(int s) {
  switch (s) {
    case section::Univers1: return niveau::Univers1;
    case section::Univers2: return niveau::Univers2;
    case section::References: return niveau::References;
    default: return niveau::Scenario;
  }
}

// One row per class of the level, with its share of the total and its split between actant and
// acte. With no analysis or an empty list, the section keeps its title and has no rows, not even
// the heading.
void listeDeClasses(Contexte& ctx, SectionImprimee& sec, int niv) {
  sec.titre = capitaleInitiale(titreNiveau(ctx, niv));
  const ContexteAnalyse* a = ctx.analyse.get();
  if (!a || a->listes[size_t(niv)].empty()) return;
  // The total covers the whole list, including classes the threshold hides below, so the printed
  // rates may add up to less than 100 %. With frequencies 50, 30 and 20 and a threshold of 25, the
  // rows show 50,00% and 30,00%.
  int64_t total = 0;
  for (uint32_t id : a->listes[size_t(niv)]) total += a->frequence(niv, id);
  sec.lignes.push_back({{{m(ctx, msg::Classe), Place::Gauche, Style::Gras},
                         {kFreq, Place::W0, Style::Gras},
                         {kTaux, Place::W1, Style::Gras},
                         {m(ctx, msg::Actant), Place::W2, Style::Gras},
                         {m(ctx, msg::Acte), Place::W3, Style::Gras}}});
  for (uint32_t id : a->listes[size_t(niv)]) {
    const int32_t f = a->frequence(niv, id);
    // Also protects the integer division by f just below when the threshold is zero or negative.
    if (f < a->seuilClasses || f <= 0) continue;
    // Widened to 64 bits so that the product by 100 cannot overflow. The division truncates and
    // the acte share is taken as the complement, so the two always make 100: 3 out of 7 gives 42%
    // and 58%.
    const int actant = int(int64_t(a->relations.actant(niv, id)) * 100 / f);
    sec.lignes.push_back({{{ansiVersUtf8(NomDeClasse(ctx, niv, id)), Place::Gauche},
                           {fmt::format("{:5}", f), Place::W0},
                           {pourcent(total > 0 ? double(f) / double(total) * 100.0 : 0.0, 2), Place::W1},
                           {fmt::format("{}%", actant), Place::W2},
                           {fmt::format("{}%", 100 - actant), Place::W3}}});
  }
}

void relations(Contexte& ctx, SectionImprimee& sec) {
  const ContexteAnalyse* a = ctx.analyse.get();
  // Without an analysis, level 1 serves only to form the title.
  const int niv = a ? a->niveauRelations : 1;
  sec.titre = capitaleInitiale(ctx.catalogue.message(msg::Relations) + " - " + titreNiveau(ctx, niv));
  if (!a) return;
  sec.lignes.push_back({{{m(ctx, msg::Relations), Place::Gauche, Style::Gras},
                         {kFreq, Place::W2, Style::Gras},
                         {kTaux, Place::W3, Style::Gras}}});
  // The list holds indexes into relations(), not the relations themselves. Levels start at 1 and
  // the compte array at 0, hence niv - 1.
  const auto& liste = a->relations.classees(niv);
  int64_t total = 0;
  for (uint32_t k : liste) total += a->relations.relations()[k].compte[size_t(niv - 1)];
  for (uint32_t k : liste) {
    const Relation& r = a->relations.relations()[k];
    const int32_t f = r.compte[size_t(niv - 1)];
    const auto [i, j] = r.paire(niv);
    // Drops relations seen only once, those linking a class to itself and those with a side
    // numbered 0. Their counts stay in the total, so here too the rates may not reach 100 %.
    if (f <= 1 || i == j || i == 0 || j == 0) continue;
    sec.lignes.push_back({{{ansiVersUtf8(NomDeClasse(ctx, niv, i) + " > " + NomDeClasse(ctx, niv, j)), Place::Gauche},
                           {fmt::format("{:4}", f), Place::W2},
                           {pourcent(double(f) / double(total) * 100.0, 2), Place::W3}}});
  }
}

// One row of a statistics column: bold group rows show 100 %.
struct RangStat {
  int index;       // statistics index, 0 for a blank row
  bool gras;
  int numerateur2 = 0;  // a second index added to the count ("Personnel": deictic ones)
};

// Builds one column as separate lines, starting with a heading and a blank line. The caller must
// have checked ctx.statistiques, which is dereferenced here without a test.
std::vector<LigneImprimee> colonneStat(Contexte& ctx, const std::vector<RangStat>& rangs, bool droite) {
  const StatistiquesCategories& s = *ctx.statistiques;
  const Place lib = droite ? Place::Col2Libelle : Place::Col1Libelle;
  const Place nb = droite ? Place::Col2Nombre : Place::Col1Nombre;
  const Place tx = droite ? Place::Col2Taux : Place::Col1Taux;
  std::vector<LigneImprimee> v;
  v.push_back({{{m(ctx, msg::Categorie), lib, Style::Italique}, {"Nbre", nb, Style::Italique}, {kTaux, tx, Style::Italique}}});
  v.push_back({});
  for (const RangStat& r : rangs) {
    if (r.index == 0) {
      v.push_back({});
      continue;
    }
    int32_t compte = s.compte[size_t(r.index)];
    double taux = s.taux[size_t(r.index)];
    // Zero means no second index, which is unambiguous because index 0 is already reserved for
    // blank rows.
    if (r.numerateur2) {
      compte += s.compte[size_t(r.numerateur2)];
      taux += s.taux[size_t(r.numerateur2)];
    }
    std::string t = r.gras ? std::string("100%") : pourcent(taux, 1);
    // This row does not use the stored rate: its count is divided by the number of words, with 0
    // when the text has none.
    if (r.index == stat::FrancaisFondamental)
      t = pourcent(s.mots > 0 ? double(compte) / double(s.mots) * 100.0 : 0.0, 1);
    const Style st = r.gras ? Style::Gras : Style::Normal;
    v.push_back({{{m(ctx, messageLibelleStatistique(r.index)), lib, st}, {std::to_string(compte), nb, st}, {t, tx, st}}});
  }
  return v;
}

void statistiques(Contexte& ctx, SectionImprimee& sec) {
  sec.titre = m(ctx, msg::Statistiques);
  if (!ctx.statistiques) return;
  // Order and blank rows fix the page layout. This list has 23 entries and the right one 22, so
  // with their two heading lines the columns are 25 and 24 lines long.
  const std::vector<RangStat> gauche = {
      {stat::Proposition, true}, {stat::Mot, true}, {stat::FrancaisFondamental, false}, {0, false},
      {stat::Verbe, true}, {stat::Factif, false}, {stat::Statif, false}, {stat::Declaratif, false},
      {stat::Performatif, false}, {0, false}, {stat::Modalisation, true}, {33, false}, {34, false},
      {35, false}, {36, false}, {37, false}, {38, false}, {39, false}, {0, false},
      {stat::Adjectif, true}, {62, false}, {63, false}, {64, false}};
  std::vector<RangStat> droite = {{stat::Substantif, true}, {0, false}, {stat::Connecteur, true}};
  for (int i = 21; i <= 29; ++i) droite.push_back({i, false});
  droite.push_back({0, false});
  droite.push_back({stat::Pronom, true});
  droite.push_back({stat::PronomPersonnel, false, stat::Deixis});
  for (int i = 70; i <= 76; ++i) droite.push_back({i, false});
  std::vector<LigneImprimee> g = colonneStat(ctx, gauche, false), d = colonneStat(ctx, droite, true);
  // Merges the columns line by line; their cells can share a line because each column uses its own
  // places. The shorter column simply adds no cells at the end, so the 25th line has left cells
  // only and carries the closing rule.
  const size_t n = std::max(g.size(), d.size());
  for (size_t k = 0; k < n; ++k) {
    LigneImprimee l;
    if (k < g.size()) l.cellules = g[k].cellules;
    if (k < d.size()) l.cellules.insert(l.cellules.end(), d[k].cellules.begin(), d[k].cellules.end());
    l.regle = k + 1 == n;
    sec.lignes.push_back(std::move(l));
  }
  sec.separationColonnes = true;
  // Taken before the remarks are appended, so that the vertical rule stops at the end of the
  // table.
  sec.lignesTableau = int(n);

  // The style remarks of the diagnosis, first in bold.
  ListeDiagnostic liste;
  EtatTexte etat;
  etat.jetons = ctx.pileMots.nombreMots();
  VueLignes lignes;
  // Only the text collected in `lignes` is printed; `liste` is not read afterwards.
  DiagnostiquerStyle(liste, true, *ctx.statistiques, etat, ctx.catalogue, &lignes);
  bool premiere = true;
  for (const std::string& ligne : lignes.lignes) {
    if (ligne.empty()) continue;
    // One blank line separates the table from the remarks, and it is added only if there is at
    // least one remark.
    if (premiere) sec.lignes.push_back({});
    std::string texte = ansiVersUtf8(ligne);
    std::replace(texte.begin(), texte.end(), '\t', ' ');
    sec.lignes.push_back({{{texte, Place::Gauche, premiere ? Style::Gras : Style::Normal}}});
    premiere = false;
  }
}

void episodes(Contexte& ctx, SectionImprimee& sec) {
  sec.titre = m(ctx, msg::Episodes);
  const ContexteAnalyse* a = ctx.analyse.get();
  if (!a) return;
  const auto& r = a->rafales;
  for (size_t e = 0; e < r.episodes.size(); ++e) {
    if (!sec.lignes.empty()) sec.lignes.push_back({});
    sec.lignes.push_back({{{fmt::format("{} {}", m(ctx, msg::Episode), e + 1), Place::Gauche, Style::Gras},
                           {kFreq, Place::W0, Style::Gras},
                           {m(ctx, msg::Debut), Place::W1, Style::Gras},
                           {m(ctx, msg::Fin), Place::W2, Style::Gras},
                           {"Adresse", Place::W3, Style::Gras}}});
    // The whole list is scanned again for each episode, so rows keep the list's order within a
    // block. Episode numbers in the list start at 1 while e starts at 0.
    for (const Rafale& b : r.rafales) {
      if (b.episode != int32_t(e + 1)) continue;
      sec.lignes.push_back({{{ansiVersUtf8(NomDeRafale(ctx, b.identifiant)), Place::Gauche},
                             {fmt::format("{:4}", b.occurrences), Place::W0},
                             {fmt::format("{:4}", b.premiere), Place::W1},
                             {fmt::format("{:4}", b.derniere), Place::W2},
                             {fmt::format("{:>4}", nombreFr(b.adresse, 1)), Place::W3}}});
    }
  }
}

void lemmes(Contexte& ctx, SectionImprimee& sec, bool verbes) {
  sec.titre = m(ctx, verbes ? msg::Verbes : msg::Adjectifs);
  const IndexLemmes* index = verbes ? ctx.indexVerbes.get() : ctx.indexAdjectifs.get();
  const ContexteAnalyse* a = ctx.analyse.get();
  // The analysis is needed as well as the index because it supplies the display threshold, the
  // same one as for the class lists.
  if (!index || !a) return;
  const std::vector<int32_t> liste = index->lemmesParFrequence();
  int64_t total = 0;
  for (int32_t n : liste) total += index->compte(n);
  sec.lignes.push_back({{{sec.titre, Place::Gauche, Style::Gras}, {kFreq, Place::W0, Style::Gras}, {kTaux, Place::W1, Style::Gras}}});
  for (int32_t n : liste) {
    const uint32_t f = index->compte(n);
    // The total was summed before this filter, so it is never zero when a rate is computed, and
    // the rates remain shares of all the lemmas in the index.
    if (f == 0 || int64_t(f) < a->seuilClasses) continue;
    sec.lignes.push_back({{{ansiVersUtf8(index->texte(n)), Place::Gauche},
                           {fmt::format("{:4}", f), Place::W0},
                           {pourcent(double(f) / double(total) * 100.0, 2), Place::W1}}});
  }
}

}  // namespace

const char* libelleSection(int s) {
  // Must follow the order of the section constants, not the print order of kOrdreSections. Some
  // literals are cut in two because a hexadecimal escape would otherwise swallow a following "f"
  // or "e" as another digit.
  static const char* const kLibelles[section::Nombre] = {
      "Texte", "Style et cat\xC3\xA9gories", "Univers de r\xC3\xA9" "f\xC3\xA9rence 1",
      "Univers de r\xC3\xA9" "f\xC3\xA9rence 2", "R\xC3\xA9" "f\xC3\xA9rences utilis\xC3\xA9" "es",
      "Sc\xC3\xA9nario", "Relations", "Graphe", "\xC3\x89pisodes", "Verbes", "Adjectifs"};
  return s >= 0 && s < section::Nombre ? kLibelles[s] : "";
}

// The format without a locale option always writes a point, so replacing it is enough: 12.5 with
// two decimals gives "12,50".
std::string nombreFr(double x, int decimales) {
  std::string s = fmt::format("{:.{}f}", x, decimales);
  std::replace(s.begin(), s.end(), '.', ',');
  return s;
}

// Every section follows the presence of results; the text and the Scenario then add a condition of
// their own. An available section can still turn out to have no rows.
std::array<bool, section::Nombre> sectionsDisponibles(const Contexte& ctx) {
  std::array<bool, section::Nombre> v{};
  const bool resultats = ctx.analyse && ctx.analyse->resultatsDisponibles;
  v.fill(resultats);
  v[section::Texte] = resultats && ctx.pileMots.nombreMots() > 0;
  v[section::Scenario] = resultats && ctx.scenario && ctx.scenario->nombreClasses() > 0;
  return v;
}

// An unknown number gives a section with that index, an empty title and no lines.
SectionImprimee ConstruireSection(Contexte& ctx, int s) {
  SectionImprimee sec;
  sec.index = s;
  switch (s) {
    case section::Texte: sec.titre = m(ctx, msg::Texte); break;
    case section::Statistiques: statistiques(ctx, sec); break;
    case section::Univers1:
    case section::Univers2:
    case section::References:
    case section::Scenario: listeDeClasses(ctx, sec, niveauDeSection(s)); break;
    case section::Relations: relations(ctx, sec); break;
    case section::Graphe: sec.titre = m(ctx, msg::Graphe); break;
    case section::Episodes: episodes(ctx, sec); break;
    case section::Verbes: lemmes(ctx, sec, true); break;
    case section::Adjectifs: lemmes(ctx, sec, false); break;
    default: break;
  }
  return sec;
}

std::string piedDePage(Contexte& ctx) {
  // No file list, an empty one and several files all lead to the general wording; only exactly one
  // file is named, and files are numbered from 1.
  if (!ctx.pileFichiers || ctx.pileFichiers->Nombre() != 1)
    return ansiVersUtf8(enMinuscules(ctx.catalogue.message(msg::StatistiquesSur) + "une liste de fichiers"));
  const std::string nom = std::filesystem::path(ctx.pileFichiers->Fichier(1)).filename().string();
  // The name goes through Windows-1252 because enMinuscules works on that encoding, then back to
  // UTF-8 for printing.
  return ansiVersUtf8(enMinuscules(utf8VersAnsi(nom)));
}

}  // namespace varlen
