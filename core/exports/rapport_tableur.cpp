/*
 * Lays out the statistics tables as plain data, then writes them to an .xlsx file with
 * libxlsxwriter. Generateur fills a RapportTableur from the top of the sheet down, sharing one row
 * counter, one chart counter and one "already reported" flag per class between its methods.
 * ConstruireRapportTableur picks which walk to run and must end with terminer, which moves the
 * result out. EcrireClasseurRapport then follows the row numbers fixed by that layout, converting
 * the Windows-1252 texts to UTF-8 on the way.
 */
#include "exports/rapport_tableur.hpp"

#include <fmt/format.h>
#include <unistd.h>
#include <xlsxwriter.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>

#include "analysis/contexte_analyse.hpp"
#include "frame/catalogue.hpp"
#include "frame/encodage.hpp"
#include "frame/options.hpp"
#include "linguistic/scenario.hpp"

namespace varlen {

namespace {
namespace msg {
constexpr int Statistiques = 234;
constexpr int StatistiquesSur = 192;
constexpr int Sommaire = 1159;
constexpr int ListeDeMots = 1185;
constexpr int AucunScenario = 455;
constexpr int AucuneFrequence = 1035;
}  // namespace msg

// Row bookkeeping of one generation, as the sheet is filled from the top.
class Generateur {
 public:
  // Keeps references to the class list, the settings and the catalogue, so all three must outlive
  // the object.
  Generateur(const std::vector<ClasseRapport>& classes, const ParametresRapport& p, Catalogue& cat)
      : classes_(classes), p_(p), cat_(cat), signale_(classes.size(), false) {}

  // Writes the table that starts at class s (0-based) at depth L.
  void ecrireTableau(size_t s, int L) {
    // ligneLibre_ is the first free row after the previous table, so stepping past it leaves one
    // blank row. A first table with three classes has its header on row 1 and data on rows 2 to 4;
    // ligneLibre_ ends at 5 and the next table starts on row 6.
    ++ligneLibre_;
    TableauRapport t;
    t.premiereLigne = ligneLibre_;
    t.niveau = L;
    for (size_t i = s; i < classes_.size(); ++i) {
      const ClasseRapport& c = classes_[i];
      // Tested before the depth, so a hidden or uncounted class neither gets a row nor ends the
      // table, whatever its level.
      if (c.frequence <= 0 || !c.visible) continue;
      if (c.profondeur == L) {
        if (t.lignes.empty()) {
          t.entete = entete(s, L);
          ++ligneLibre_;  // the header row
        }
        t.lignes.push_back({c.nom, c.frequence});
        ++ligneLibre_;
        // Lets parcourir recognise this class when the walk returns to its depth, so that it does
        // not open a second table.
        signale_[i] = true;
      } else if (c.profondeur < L) {
        // A shallower class closes the group; deeper ones match neither test and are simply passed
        // over.
        break;
      }
    }
    // A table without rows still joins the list and uses up its starting row, but must not move
    // the last used row.
    if (!t.lignes.empty()) dernierUtilise_ = ligneLibre_ - 1;
    // Charts need at least two rows. The number is taken only when a chart is granted, so chart
    // numbers run from 1 without gaps.
    if (p_.graphiques && t.lignes.size() >= 2 && graphiques_ < p_.maxGraphiques) t.graphique = ++graphiques_;
    rapport_.tableaux.push_back(std::move(t));
  }

  // Writes the table of the whole sibling group that S belongs to, not just of S and what follows
  // it. S is 0-based and must be a valid index.
  void selection(size_t S) {
    int L = classes_[S].profondeur;
    // The first sibling of S: the first class at depth L after the nearest class
    // before S whose depth is below L.
    size_t debut = 0;
    // With depths 0, 1, 2, 1 and S = 3, the scan stops at class 0, debut becomes 1, and class 1 is
    // the first sibling.
    for (size_t i = S; i-- > 0;)
      if (classes_[i].profondeur < L) {
        debut = i + 1;
        break;
      }
    size_t s = S;
    for (size_t i = debut; i <= S; ++i)
      if (classes_[i].profondeur == L) {
        s = i;
        break;
      }
    // If this level yields no row, the loop below retries from the same s one level up, until a
    // table has rows or level 0 has been tried. The empty attempts stay in the list.
    ecrireTableau(s, L);
    while (rapport_.tableaux.back().lignes.empty() && --L >= 0) ecrireTableau(s, L);
  }

  // Walks the classes from `debut`: a table each time the depth changes, unless its
  // first class was already reported; with `brancheSeule`, a top group ends the walk.
  void parcourir(size_t debut, bool brancheSeule) {
    // Differs from the depth of a top class (0), so the first class reported counts as a change of
    // depth.
    int precedente = -1;
    for (size_t i = debut; i < classes_.size(); ++i) {
      const ClasseRapport& c = classes_[i];
      // A hidden class is never reported: it starts no table of its own.
      if (c.frequence <= 0 || !c.visible) continue;
      if (brancheSeule && c.profondeur == 0) break;
      // For depths 0, 1, 1, 0, class 0 opens a table that also takes class 3, and class 1 opens
      // one that also takes class 2. Class 3 changes the depth again but is already flagged, so
      // two tables result.
      if (c.profondeur != precedente && !signale_[i]) ecrireTableau(i, c.profondeur);
      precedente = c.profondeur;
    }
  }

  // Call once, after the walk: the report is moved out of the object.
  RapportTableur terminer() {
    rapport_.lignesUtilisees = dernierUtilise_;
    rapport_.ajusterColonnes = ligneLibre_ > 2;
    // Leaves one blank row after the last table: with ligneLibre_ at 5, the closing line goes on
    // row 6.
    rapport_.ligneCloture = ligneLibre_ + 1;
    rapport_.cloture = cat_.message(msg::StatistiquesSur) + cat_.message(msg::ListeDeMots);
    rapport_.nombreGraphiques = graphiques_;
    return std::move(rapport_);
  }

 private:
  // The header is the name of the nearest class at or before s that is shallower than L, in other
  // words the parent of the group. Level 0 has no parent and takes the general heading from the
  // catalogue.
  std::string entete(size_t s, int L) const {
    for (size_t i = s + 1; i-- > 0;)
      if (classes_[i].profondeur < L) return classes_[i].nom;
    return cat_.message(msg::Sommaire);
  }

  const std::vector<ClasseRapport>& classes_;
  const ParametresRapport& p_;
  Catalogue& cat_;
  std::vector<bool> signale_;
  RapportTableur rapport_;
  int ligneLibre_ = 0;
  int dernierUtilise_ = 0;
  int graphiques_ = 0;
};
}  // namespace

ParametresRapport parametresRapport(const OptionsUtilisateur& o) {
  ParametresRapport p;
  const int32_t type = o.i32(opt::TypeGraphiqueTableur);
  // The range is checked before the cast, so a stray stored number cannot become an enumerator
  // that does not exist.
  p.type = type >= 0 && type <= 5 ? TypeGraphique(type) : TypeGraphique::ParDefaut;
  const int32_t nature = o.i32(opt::NatureTableTableur);
  p.nature = nature >= 0 && nature <= 2 ? NatureTables(nature) : NatureTables::Scenario;
  const int32_t max = o.i32(opt::MaxGraphiquesTableur);
  // A stored 0 gives 8, 20 stays 20 and 300 gives 255.
  p.maxGraphiques = max <= 0 ? 8 : std::min(max, 255);
  p.graphiques = o.commutateur(opt::GraphiquesTableur);
  return p;
}

void enregistrerParametresRapport(OptionsUtilisateur& o, const ParametresRapport& p) {
  o.setI32(opt::TypeGraphiqueTableur, int32_t(p.type));
  o.setI32(opt::NatureTableTableur, int32_t(p.nature));
  // Clamped to at least 1, because a stored 0 would be read back as 8.
  o.setI32(opt::MaxGraphiquesTableur, std::clamp(p.maxGraphiques, 1, 255));
  o.setCommutateur(opt::GraphiquesTableur, p.graphiques);
}

std::vector<ClasseRapport> ClassesDuRapport(const Scenario& scenario, const ContexteAnalyse& analyse) {
  std::vector<ClasseRapport> v;
  v.reserve(scenario.nombreClasses());
  // Scenario ids start at 1, so class id lands at index id - 1; ConstruireRapportTableur relies on
  // this when it turns the selection into an index.
  for (uint32_t id = 1; id <= scenario.nombreClasses(); ++id) {
    const ClasseScenario& c = scenario.classe(id);
    ClasseRapport r;
    r.nom = c.libelle;
    // One byte is one character in Windows-1252, so changing the first byte is enough; an empty
    // name has none.
    if (!r.nom.empty()) r.nom[0] = char(majuscule1252(uint8_t(r.nom[0])));
    r.profondeur = c.profondeur;
    r.visible = c.visible;
    r.frequence = analyse.frequence(niveau::Scenario, id);
    v.push_back(std::move(r));
  }
  return v;
}

int RapportTableur::nombreTableauxRemplis() const {
  return int(std::count_if(tableaux.begin(), tableaux.end(), [](const TableauRapport& t) { return !t.lignes.empty(); }));
}

int RefusRapportTableur(const std::vector<ClasseRapport>& classes) {
  // Tested first, since any_of on an empty list is false and would give the other message.
  if (classes.empty()) return msg::AucunScenario;
  const bool compte = std::any_of(classes.begin(), classes.end(), [](const ClasseRapport& c) { return c.frequence > 0; });
  return compte ? 0 : msg::AucuneFrequence;
}

RapportTableur ConstruireRapportTableur(const std::vector<ClasseRapport>& classes,
                                        const ParametresRapport& p, Catalogue& cat) {
  Generateur g(classes, p, cat);
  // A selection of 0 or beyond the list falls back to the whole Scenario. The check also protects
  // the unsigned subtraction of 1 below.
  const bool choisie = p.selection >= 1 && p.selection <= classes.size();
  if (choisie && p.nature == NatureTables::Selection) {
    g.selection(p.selection - 1);
  } else if (choisie && p.nature == NatureTables::Branche) {
    // Climbs back from the selected class to the top class of its branch.
    size_t racine = p.selection - 1;
    while (racine > 0 && classes[racine].profondeur > 0) --racine;
    // Starting after the top class keeps it out of the rows; entete still finds it and uses its
    // name as the heading of the level 1 table.
    g.parcourir(racine + 1, true);
  } else {
    g.parcourir(0, false);
  }
  return g.terminer();
}

// ---------------------------------------------------------------------------------
// The workbook

namespace {

lxw_chart_type typeLxw(TypeGraphique t) {
  switch (t) {
    case TypeGraphique::Barres: return LXW_CHART_BAR;
    case TypeGraphique::Secteurs: return LXW_CHART_PIE;
    case TypeGraphique::Aires: return LXW_CHART_AREA;
    case TypeGraphique::Radar: return LXW_CHART_RADAR;
    case TypeGraphique::Histogramme:
    case TypeGraphique::ParDefaut: break;
  }
  return LXW_CHART_COLUMN;  // clustered columns, the spreadsheets' own default chart
}

// Column width (in characters) that shows the longest text of a column.
double largeur(size_t caracteres) { return std::clamp(double(caracteres) + 2.0, 8.43, 80.0); }

size_t longueurUtf8(const std::string& s) {
  // Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx), so an "é" stored as C3 A9
  // counts once.
  return size_t(std::count_if(s.begin(), s.end(), [](char c) { return (uint8_t(c) & 0xC0) != 0x80; }));
}

}  // namespace

bool EcrireClasseurRapport(const std::filesystem::path& chemin, const RapportTableur& r,
                           const ParametresRapport& p, Catalogue& cat, std::string& erreur) {
  namespace fs = std::filesystem;
  // A bare file name has an empty parent path; "." keeps the temporary file in the folder of the
  // target, so the final rename stays on one file system.
  const fs::path dossier = chemin.has_parent_path() ? chemin.parent_path() : fs::path(".");
  std::string modele = (dossier / ("." + chemin.filename().string() + ".XXXXXX")).string();
  // mkstemp replaces the X's inside modele itself, so the real name can only be read from it after
  // this call.
  const int fd = ::mkstemp(modele.data());
  if (fd < 0) {
    // The literal is split after \xA9 because a hex escape takes every hex digit that follows, and
    // the "a" of "ation" is one.
    erreur = fmt::format("cr\xC3\xA9" "ation impossible dans le dossier {} : {}", dossier.string(), std::strerror(errno));
    return false;
  }
  ::close(fd);
  const fs::path temporaire = modele;
  std::error_code ec;

  lxw_workbook_options options{};
  options.constant_memory = LXW_FALSE;
  options.tmpdir = nullptr;
  lxw_workbook* wb = workbook_new_opt(temporaire.c_str(), &options);
  if (!wb) {
    fs::remove(temporaire, ec);
    erreur = "le classeur n'a pas pu \xC3\xAA" "tre cr\xC3\xA9\xC3\xA9";
    return false;
  }
  const std::string nomFeuille = ansiVersUtf8(cat.message(msg::Statistiques));
  lxw_worksheet* ws = workbook_add_worksheet(wb, nomFeuille.c_str());
  // A black band with the title in bold white in column B.
  lxw_format* fEntete = workbook_add_format(wb);
  format_set_bold(fEntete);
  format_set_font_color(fEntete, LXW_COLOR_WHITE);
  format_set_bg_color(fEntete, LXW_COLOR_BLACK);
  format_set_pattern(fEntete, LXW_PATTERN_SOLID);
  lxw_format* fBande = workbook_add_format(wb);
  format_set_bg_color(fBande, LXW_COLOR_BLACK);
  format_set_pattern(fBande, LXW_PATTERN_SOLID);
  lxw_format* fCloture = workbook_add_format(wb);
  format_set_font_color(fCloture, LXW_COLOR_BLACK);

  size_t largeurA = 0, largeurB = 0;
  // Once ok turns false the remaining writes are skipped, but control still reaches
  // workbook_close.
  bool ok = ws != nullptr;
  for (const TableauRapport& t : r.tableaux) {
    if (!ok || t.lignes.empty()) continue;
    // The layout counts rows from 1, libxlsxwriter from 0.
    const lxw_row_t l0 = lxw_row_t(t.premiereLigne - 1);
    const std::string entete = ansiVersUtf8(t.entete);
    largeurB = std::max(largeurB, longueurUtf8(entete));
    ok = worksheet_write_blank(ws, l0, 0, fBande) == LXW_NO_ERROR &&
         worksheet_write_string(ws, l0, 1, entete.c_str(), fEntete) == LXW_NO_ERROR;
    for (size_t k = 0; ok && k < t.lignes.size(); ++k) {
      const std::string nom = ansiVersUtf8(t.lignes[k].nom);
      largeurA = std::max(largeurA, longueurUtf8(nom));
      ok = worksheet_write_string(ws, lxw_row_t(l0 + 1 + k), 0, nom.c_str(), nullptr) == LXW_NO_ERROR &&
           worksheet_write_number(ws, lxw_row_t(l0 + 1 + k), 1, t.lignes[k].frequence, nullptr) == LXW_NO_ERROR;
    }
    if (!ok || t.graphique == 0) continue;
    lxw_chart* chart = workbook_add_chart(wb, typeLxw(p.type));
    const std::string feuille = "'" + nomFeuille + "'!";
    // Formula references count from 1 again: a table at row 6 with three classes is charted from
    // $A$7:$A$9 and $B$7:$B$9.
    const int premier = t.premiereLigne + 1, dernier = t.premiereLigne + int(t.lignes.size());
    const std::string categories = fmt::format("={}$A${}:$A${}", feuille, premier, dernier);
    const std::string valeurs = fmt::format("={}$B${}:$B${}", feuille, premier, dernier);
    lxw_chart_series* serie = chart ? chart_add_series(chart, categories.c_str(), valeurs.c_str()) : nullptr;
    const std::string nomGraphique = fmt::format("Graph{}", t.graphique);
    // A null chart gives a null series and then a null sheet, so the single test on cs covers all
    // three steps.
    lxw_chartsheet* cs = serie ? workbook_add_chartsheet(wb, nomGraphique.c_str()) : nullptr;
    ok = cs != nullptr;
    if (ok) {
      chart_series_set_name(serie, fmt::format("={}$B${}", feuille, t.premiereLigne).c_str());
      chart_title_set_name(chart, entete.c_str());
      // A pie needs its legend to name the slices; the other types have a single series, whose
      // name is already the title.
      if (p.type != TypeGraphique::Secteurs) chart_legend_set_position(chart, LXW_CHART_LEGEND_NONE);
      ok = chartsheet_set_chart(cs, chart) == LXW_NO_ERROR;
    }
  }
  if (ok) {
    const std::string cloture = ansiVersUtf8(r.cloture);
    ok = worksheet_write_string(ws, lxw_row_t(r.ligneCloture - 1), 0, cloture.c_str(), fCloture) == LXW_NO_ERROR;
    if (r.ajusterColonnes) {
      worksheet_set_column(ws, 0, 0, largeur(largeurA), nullptr);
      // Frequencies are not measured, so the floor of 8 gives column B a width of at least 10.
      worksheet_set_column(ws, 1, 1, largeur(std::max<size_t>(largeurB, 8)), nullptr);
    }
    worksheet_activate(ws);
  }
  // Called even after a failed write, because it also frees the workbook with its sheets, formats
  // and charts.
  const lxw_error e = workbook_close(wb);
  if (!ok || e != LXW_NO_ERROR) {
    fs::remove(temporaire, ec);
    erreur = ok ? std::string(lxw_strerror(e)) : "une feuille du classeur n'a pas pu \xC3\xAA" "tre \xC3\xA9" "crite";
    return false;
  }
  // On POSIX the rename replaces an existing workbook in one step, so a reader sees either the old
  // file or the complete new one.
  fs::rename(temporaire, chemin, ec);
  if (ec) {
    // The message has to be built before the removal, which overwrites ec.
    erreur = fmt::format("{} : {}", chemin.string(), ec.message());
    fs::remove(temporaire, ec);
    return false;
  }
  return true;
}

}  // namespace varlen
