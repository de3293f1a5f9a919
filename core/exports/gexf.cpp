/*
 * Exports the result of a scenario analysis as XML: a list of documents, a graph linking documents
 * to groups, a directed graph of relations between groups and, on request, a graph of groups
 * present in the same documents. ExporterGexf runs these steps in order, and each keeps its
 * finished text in memory; files are written once the steps have succeeded. The graph steps share
 * the node values, the threshold and the link marks of the ExportGexf object. Each graph step
 * therefore resets them, computes its edges, and then writes the nodes, whose selection can depend
 * on those edges.
 */
#include "exports/gexf.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <system_error>

#include "analysis/contexte_analyse.hpp"
#include "frame/catalogue.hpp"
#include "frame/encodage.hpp"
#include "frame/fichiers.hpp"
#include "frame/interfaces.hpp"
#include "frame/options.hpp"
#include "linguistic/pile_mots.hpp"
#include "linguistic/scenario.hpp"

namespace varlen {

namespace {
// Groups are numbered from 1, and the working vectors have one more entry than there are groups so
// that a group number is used directly as index. Groups numbered above this limit take no part in
// the export.
constexpr uint32_t MAX_GROUPES = 50000;
constexpr int MAX_NOEUDS_REDUITS = 50000;
constexpr size_t MAX_ARETES_REDUITES = 90000;
constexpr const char* CRLF = "\r\n";
// Words read between two questions to the progress gauge.
constexpr int64_t PAS_MOTS = 10000;

namespace msg {
constexpr int DossierSortie = 2410;
constexpr int Termine = 2411;
constexpr int Etape = 2412;
constexpr int ExportsXml = 2413;
constexpr int Compression = 2414;
constexpr int Sauvegarde = 2415;
constexpr int MatriceCroisee = 2416;
constexpr int EcritureImpossible = 2401;
constexpr int CreationImpossible = 3;
constexpr int IndiquerDossier = 681;
constexpr int AucunScenario = 455;
constexpr int Relations = 390;
constexpr int Stop = 939;
}  // namespace msg

// A depth below zero gives no tab instead of a huge unsigned length.
std::string tabs(int n) { return std::string(size_t(std::max(n, 0)), '\t'); }

// int(x): truncation toward zero.
int64_t entier(long double x) { return static_cast<int64_t>(x); }
}  // namespace

// Takes UTF-8 and makes it fit for an attribute value. With entites, characters beyond ASCII
// become numeric references; without it their bytes are copied unchanged, which agrees with the
// UTF-8 declaration of the files.
std::string echapperXml(std::string_view s, bool entites) {
  std::string r;
  r.reserve(s.size() + 8);
  for (size_t i = 0; i < s.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    switch (c) {
      case '"': r += "&quot;"; continue;
      case '&': r += "&amp;"; continue;
      case '<': r += "&lt;"; continue;
      case '>': r += "&gt;"; continue;
      default: break;
    }
    if (c < 0x20 && c != '\t') {
      r += ' ';  // control characters are not allowed in XML
      continue;
    }
    if (c < 0x80 || !entites) {
      r += char(c);
      continue;
    }
    // A whole UTF-8 sequence becomes one character reference.
    char32_t cp = 0;
    int suite = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
    // The mask keeps the payload bits of the lead byte: 0x1F, 0x0F or 0x07 for one, two or three
    // following bytes. For "é", bytes C3 A9, it leaves 3, then 3 * 64 + 41 = 233 gives "&#233;".
    cp = c & (0x3F >> suite);
    for (int k = 0; k < suite && i + 1 < s.size(); ++k) cp = (cp << 6) | (uint8_t(s[++i]) & 0x3F);
    r += fmt::format("&#{};", uint32_t(cp));
  }
  return r;
}

OptionsGexf optionsGexf(const OptionsUtilisateur& o) {
  OptionsGexf g;
  std::filesystem::path dossier = o.texte(opt::ZoneGexf);
  const std::string sous = o.texte(opt::ZoneGexf + 783);
  // An empty folder stays empty even when a subfolder is set, because ExporterGexf recognises a
  // missing choice by it; joining them would give a path relative to the current directory.
  g.dossier = dossier.empty() ? dossier : (sous.empty() ? dossier : dossier / sous);
  g.ouvrirDossier = o.commutateur(opt::OuvrirDossierGexf);
  // The stored switch says "do not open", the field says "show": the value is inverted here and
  // inverted back when saved.
  g.afficherResultat = !o.commutateur(opt::GexfNePasOuvrir);
  g.reduction = o.commutateur(opt::GexfReductionAuto);
  g.sansNoeudsIsoles = o.commutateur(opt::GexfSansNoeudsIsoles);
  g.sansRacines = o.commutateur(opt::GexfSansGroupesRacines);
  g.niveau = o.commutateur(opt::GexfNiveauHierarchie);
  g.diacritiques = o.commutateur(opt::GexfEntitesDiacritiques);
  g.matrice = o.commutateur(opt::GexfMatrice);
  return g;
}

// Counterpart of optionsGexf. The folder and subfolder come as separate arguments because
// g.dossier holds them already joined and cannot be split again reliably.
void enregistrerOptionsGexf(OptionsUtilisateur& o, std::string_view dossier, std::string_view sousDossier,
                            const OptionsGexf& g) {
  o.setTexte(opt::ZoneGexf, dossier);
  o.setTexte(opt::ZoneGexf + 783, sousDossier);
  o.setCommutateur(opt::OuvrirDossierGexf, g.ouvrirDossier);
  o.setCommutateur(opt::GexfNePasOuvrir, !g.afficherResultat);
  o.setCommutateur(opt::GexfReductionAuto, g.reduction);
  // optionsGexf does not read this switch; each save turns it off.
  o.setCommutateur(opt::GexfReglage623, false);
  o.setCommutateur(opt::GexfSansNoeudsIsoles, g.sansNoeudsIsoles);
  o.setCommutateur(opt::GexfSansGroupesRacines, g.sansRacines);
  o.setCommutateur(opt::GexfNiveauHierarchie, g.niveau);
  o.setCommutateur(opt::GexfEntitesDiacritiques, g.diacritiques);
  o.setCommutateur(opt::GexfMatrice, g.matrice);
}

ExportGexf::ExportGexf(const Scenario& scenario, const ContexteAnalyse& ctx, PileMots& pile,
                       const std::vector<std::filesystem::path>& documents,
                       const OptionsGexf& options, IJauge* jauge)
    : scenario_(scenario), ctx_(ctx), pile_(pile), documents_(documents), options_(options),
      jauge_(jauge), hasard_(std::random_device{}()) {
  nombreGroupes_ = std::min(scenario.nombreClasses(), MAX_GROUPES);
  seuilNoeuds_ = ctx.seuilClasses;
  stats_.documents = int(documents.size());
}

// The caller owns the counter. With a step of 10,000 the gauge is asked at the 10,000th call, the
// 20,000th and so on; the other calls, and a run without gauge, simply go on.
bool ExportGexf::continuer(int64_t& compteur, int64_t pas) {
  if (++compteur % pas != 0 || !jauge_) return true;
  return jauge_->peutContinuer();
}

// Gives each group its frequency, or 0 when it is hidden, absent or under the current threshold,
// so that later code can take a positive value as "may be a node". It also clears the link marks:
// call it after changing seuilNoeuds_ and before marking the ends of edges.
void ExportGexf::valeursDesNoeuds() {
  valeurs_.assign(size_t(nombreGroupes_) + 1, 0);
  for (uint32_t g = 1; g <= nombreGroupes_; ++g) {
    // The test on f > 0 matters when the threshold is 0, which would otherwise let absent groups
    // through.
    const int32_t f = ctx_.frequence(niveau::Scenario, g);
    if (scenario_.classe(g).visible && f > 0 && f >= seuilNoeuds_) valeurs_[g] = f;
  }
  entrant_.assign(size_t(nombreGroupes_) + 1, 0);
  sortant_.assign(size_t(nombreGroupes_) + 1, 0);
}

// Writes the beginning of a graph and leaves the nodes element open: ecrireNoeuds and, for the
// ontology, the document nodes follow, then ecrireAretes closes everything.
void ExportGexf::entete(std::string& s, bool oriente) const {
  s += "\xEF\xBB\xBF";
  s += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
  s += CRLF;
  s += "<gexf xmlns:viz=\"http://www.gexf.net/1.1draft/viz\" version=\"1.1\" "
       "xmlns=\"http://www.gexf.net/1.1draft\">";
  s += CRLF;
  s += "\t<meta lastmodifieddate=\"2014-05-30\">";
  s += CRLF;
  s += "\t\t<creator>Varlen 8.5</creator>";
  s += CRLF;
  s += "\t\t<description>Sc&#233;nario et r&#233;sultats d'analyse export&#233;s par Varlen"
       "</description>";
  s += CRLF;
  s += "\t</meta>";
  s += CRLF;
  s += fmt::format("\t<graph mode=\"static\" defaultedgetype=\"{}\">", oriente ? "directed" : "undirected");
  s += CRLF;
  s += "\t\t<attributes class=\"node\">";
  s += CRLF;
  s += "\t\t\t<attribute id=\"frequency\" title=\"frequency\" type=\"float\"/>";
  s += CRLF;
  s += "\t\t\t<attribute id=\"domain\" title=\"domain\" type=\"string\"/>";
  s += CRLF;
  // Declared under the same option that makes ecrireNoeuds write the level, since a value must
  // refer to a declared attribute.
  if (options_.niveau) {
    s += "\t\t\t<attribute id=\"level\" title=\"level\" type=\"float\"/>";
    s += CRLF;
  }
  s += "\t\t</attributes>";
  s += CRLF;
  s += "\t\t<nodes>";
  s += CRLF;
}

// Writes the groups that pass the filters and returns their number. With exigerLien, a group needs
// a mark in entrant_ or sortant_, so the edges must have been collected before this call.
int ExportGexf::ecrireNoeuds(std::string& s, const std::vector<int32_t>& valeurs, bool exigerLien) {
  std::string domaine;
  int r = 0, g = 0, b = 0;
  int ecrits = 0;
  std::uniform_int_distribution<int> tirage(0, 127);
  for (uint32_t id = 1; id <= nombreGroupes_; ++id) {
    const ClasseScenario& c = scenario_.classe(id);
    const std::string libelle = echapperXml(ansiVersUtf8(c.libelle), options_.diacritiques);
    // Done before the filters: a top group that is itself left out still gives its name and colour
    // to the groups below it. This relies on a top group being numbered just before its whole
    // subtree. Red lies in 50 to 177, green in 20 to 147, blue in 1 to 128.
    if (c.profondeur == 0) {
      domaine = libelle;
      r = 50 + tirage(hasard_);
      g = 20 + tirage(hasard_);
      b = 1 + tirage(hasard_);
    }
    const int32_t f = valeurs[id];
    if (f <= 0 || f < seuilNoeuds_) continue;
    if (exigerLien && !entrant_[id] && !sortant_[id]) continue;
    if (options_.sansRacines && c.profondeur == 0) continue;
    const std::string t = tabs(c.profondeur + 2);
    const std::string ta = tabs(c.profondeur + 3);
    const long double a = ctx_.relations.actant(niveau::Scenario, id);
    // The share is cut to a whole percentage before it is scaled, so positions fall on steps of
    // 100. With a = 3 and f = 3, 3 / 4 gives 75, then 75 * 100 - 5000 = 2500; a share of 0 gives
    // -5000.
    const int64_t x = entier(a / static_cast<long double>(f + 1) * 100.0L) * 100 - 5000;
    s += fmt::format("{}<node id=\"{}\" label=\"{}\">{}", t, id, libelle, CRLF);
    s += fmt::format("{}<viz:color r=\"{}\" g=\"{}\" b=\"{}\"/>{}", t, r, g, b, CRLF);
    // Widened to 64 bits before the product, which could overflow 32 bits for a very large
    // frequency; the size below does the same.
    s += fmt::format("{}<viz:position x=\"{}\" y=\"{}\" z=\"0.0\"/>{}", t, x, int64_t(10) * f, CRLF);
    s += fmt::format("{}<viz:size value=\"{}\"/>{}", t, int64_t(2) * f + 1, CRLF);
    s += fmt::format("{}<attvalues>{}", t, CRLF);
    s += fmt::format("{}<attvalue for=\"frequency\" value=\"{}\"/>{}", ta, f, CRLF);
    s += fmt::format("{}<attvalue for=\"domain\" value=\"{}\"/>{}", ta, domaine, CRLF);
    if (options_.niveau)
      s += fmt::format("{}<attvalue for=\"level\" value=\"{}\"/>{}", ta, int(c.profondeur), CRLF);
    s += fmt::format("{}</attvalues>{}", t, CRLF);
    s += fmt::format("{}</node>{}", t, CRLF);
    ++ecrits;
  }
  return ecrits;
}

// Closes the nodes element left open by entete, then writes the edges, numbered from 1, and the
// end of the file. With documents, the source gets the prefix "d" of the document nodes, which
// keeps document 1 apart from group 1.
void ExportGexf::ecrireAretes(std::string& s, const std::vector<Arete>& aretes, int tabsBloc,
                              bool documents) {
  s += "\t</nodes>";
  s += CRLF;
  s += tabs(tabsBloc) + "<edges>" + CRLF;
  int n = 0;
  for (const Arete& a : aretes) {
    const std::string source = documents ? fmt::format("d{}", a.source) : std::to_string(a.source);
    s += fmt::format("{}<edge id=\"{}\" source=\"{}\" target=\"{}\" weight=\"{}\"/>{}",
                     tabs(tabsBloc + 1), ++n, source, a.cible, a.poids, CRLF);
  }
  s += tabs(tabsBloc) + "</edges>" + CRLF;
  s += "\t</graph>";
  s += CRLF;
  s += "</gexf>";
  s += CRLF;
}

// Reads the chain of words once, counts the groups of each document and passes the counts to
// parDocument when the document is complete. The words of a document must follow one another, as a
// change of number is what ends it. The result is false only when the gauge asks to stop; a
// callback that returns false ends the reading early, but the result is still true.
template <typename F>
bool ExportGexf::parcourirDocuments(const std::vector<int32_t>& valeurs, F parDocument) {
  std::vector<int32_t> comptes(size_t(nombreGroupes_) + 1, 0);
  std::vector<uint8_t> present(size_t(nombreGroupes_) + 1, 0);
  // Uses the same conditions on value, threshold and top groups as ecrireNoeuds, so that no edge
  // is counted for a group those conditions exclude. The range test comes first because it
  // protects the index into valeurs.
  auto ecrit = [&](uint32_t g) {
    return g >= 1 && g <= nombreGroupes_ && valeurs[g] > 0 && valeurs[g] >= seuilNoeuds_ &&
           !(options_.sansRacines && scenario_.classe(g).profondeur == 0);
  };
  auto vider = [&](uint16_t document) {
    // A group with a present descendant is present (once); presence climbs the tree.
    std::fill(present.begin(), present.end(), uint8_t(0));
    // Downward order lets presence climb several levels in one pass, provided a parent has a
    // smaller number than its children. With 3 under 2 and 2 under 1, a count on 3 marks 2, then 2
    // marks 1.
    for (uint32_t g = nombreGroupes_; g >= 1; --g) {
      if (comptes[g] > 0 || present[g]) {
        const uint32_t parent = scenario_.classe(g).parent;
        if (parent >= 1 && parent <= nombreGroupes_) present[parent] = 1;
      }
    }
    // A group with words of its own keeps its count; one present only through its descendants gets
    // 1.
    for (uint32_t g = 1; g <= nombreGroupes_; ++g)
      if (comptes[g] == 0 && present[g] && ecrit(g)) comptes[g] = 1;
    const bool suite = parDocument(document, comptes);
    // The vector is reused, so the next document must start from zero.
    std::fill(comptes.begin(), comptes.end(), 0);
    return suite;
  };
  uint16_t document = 0;
  // Tells "no document yet" apart from a document whose number is 0, the initial value of the
  // variable.
  bool dejaVu = false;
  int64_t compteur = 0;
  for (NoeudMot* w = pile_.premier()->suivant; w && w != pile_.fin(); w = w->suivant) {
    if (!continuer(compteur, PAS_MOTS)) return false;
    if (w->estFinProposition()) continue;
    if (!dejaVu || w->fichier != document) {
      // The counts belong to the previous document and must be handed over before the number
      // changes.
      if (dejaVu && !vider(document)) return true;
      document = w->fichier;
      dejaVu = true;
    }
    const uint32_t g = w->attributs.classement[3];
    // A word whose group is not written is not counted, and so does not make the groups above it
    // present either.
    if (ecrit(g)) ++comptes[g];
  }
  // No change of number follows the last document, so it is handed over here. The answer no longer
  // matters, as the reading is over.
  if (dejaVu) vider(document);
  return true;
}

bool ExportGexf::EcrireListeDocuments() {
  std::string s = "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
  s += CRLF;
  s += "<articles>";
  s += CRLF;
  for (size_t n = 0; n < documents_.size(); ++n) {
    const std::filesystem::path& p = documents_[n];
    // The link must lead to the document from anywhere: always its absolute path,
    // whatever form the user typed it in.
    std::error_code ec;
    std::filesystem::path absolu = std::filesystem::absolute(p, ec);
    if (ec) absolu = p;
    // Numbered from 1 with the prefix "d", like the document nodes of the ontology, so the two
    // files can be matched.
    s += fmt::format("\t<article docid=\"d{}\" doclink=\"{}\" shortname=\"{}\"/>{}", n + 1,
                     echapperXml(absolu.lexically_normal().string(), options_.diacritiques),
                     echapperXml(p.filename().string(), options_.diacritiques), CRLF);
  }
  s += "</articles>";
  s += CRLF;
  fichiers_.emplace_back(fichier_gexf::Documents, std::move(s));
  return true;
}

bool ExportGexf::EcrireOntologie() {
  // Start again from the threshold of the analysis, because the relation and matrix steps may
  // raise the one stored in the object.
  seuilNoeuds_ = ctx_.seuilClasses;
  valeursDesNoeuds();
  if (options_.reduction) {
    auto avecValeur = [&] {
      return int(std::count_if(valeurs_.begin() + 1, valeurs_.end(), [](int32_t v) { return v > 0; }));
    };
    auto couper = [&](int32_t minimum) {
      for (int32_t& v : valeurs_)
        if (v < minimum) v = 0;
    };
    int32_t minimum = 1;
    while (avecValeur() > MAX_NOEUDS_REDUITS && minimum < 4) couper(++minimum);
    for (int k = 0; k < 6 && avecValeur() > MAX_NOEUDS_REDUITS; ++k) {
      int64_t somme = 0;
      for (int32_t v : valeurs_) somme += v;
      const long double moyenne = static_cast<long double>(somme) / avecValeur();
      minimum = std::max<int32_t>(2, int32_t(entier(moyenne * 0.5L)));
      couper(minimum);
    }
  }

  std::vector<Arete> aretes;
  const bool complet = parcourirDocuments(valeurs_, [&](uint16_t document, const std::vector<int32_t>& comptes) {
    for (uint32_t g = 1; g <= nombreGroupes_; ++g) {
      if (comptes[g] <= 0) continue;
      // A full list ends the reading without cancelling the export: parcourirDocuments still
      // returns true and the edges gathered so far are written.
      if (options_.reduction && aretes.size() >= MAX_ARETES_REDUITES) return false;
      // The number of the word's file is used as it is, so it must count from 1 in the order of
      // documents_ to meet the "d" nodes written below.
      aretes.push_back({document, g, comptes[g]});
      // Lets ecrireNoeuds keep this group when isolated nodes are left out.
      entrant_[g] = 1;
    }
    return true;
  });
  // False here means that the user stopped, not that the list of edges was full.
  if (!complet) return false;

  std::string s;
  entete(s, false);
  stats_.noeudsOntologie = ecrireNoeuds(s, valeurs_, options_.sansNoeudsIsoles);

  // Document nodes, spread along the bottom of the graph.
  int64_t somme = 0;
  int nombre = 0;
  for (uint32_t g = 1; g <= nombreGroupes_; ++g)
    if (valeurs_[g] > 0) {
      somme += valeurs_[g];
      ++nombre;
    }
  // Document nodes get the mean value of the groups as their frequency: values 4, 8 and 15 give 9,
  // and a size of 10. Without a group of positive value, 10 is used.
  int64_t m = nombre > 0 ? somme / nombre : 0;
  if (m <= 0) m = 10;
  const long double D = static_cast<long double>(std::max<size_t>(documents_.size(), 1));
  for (size_t n = 1; n <= documents_.size(); ++n) {
    // Spreads the documents evenly from the left edge: four of them stand at -5000, -2500, 0 and
    // 2500. The right end, 5000, is not reached.
    const int64_t P = entier(static_cast<long double>(n - 1) / D * 10000.0L) - 5000;
    const std::string nom =
        echapperXml(documents_[n - 1].filename().string(), options_.diacritiques);
    s += fmt::format("\t<node id=\"d{}\" label=\"{}\">{}", n, nom, CRLF);
    s += fmt::format("\t<viz:color r=\"255\" g=\"255\" b=\"255\"/>{}", CRLF);
    s += fmt::format("\t<viz:size value=\"{}\"/>{}", m + 1, CRLF);
    s += fmt::format("\t<viz:position x=\"{}.0\" y=\"-5000\" z=\"0.0\"/>{}", P, CRLF);
    s += fmt::format("\t<attvalues>{0}\t\t<attvalue for=\"frequency\" value=\"{1}\"/>{0}"
                     "\t\t<attvalue for=\"domain\" value=\"#documents\"/>{0}\t</attvalues>{0}",
                     CRLF, m);
    s += fmt::format("\t</node>{}", CRLF);
  }
  ecrireAretes(s, aretes, 1, true);
  fichiers_.emplace_back(fichier_gexf::Ontologie, std::move(s));
  return true;
}

// Turns the relations between groups into directed edges. With reduction, a list of 90,000 edges
// or more is rebuilt with a threshold one higher, at most three times: from 5, the attempts use 5,
// 6, 7 and 8, and the last one is kept whatever its size.
bool ExportGexf::EcrireRelations() {
  seuilNoeuds_ = ctx_.seuilClasses;
  std::vector<Arete> aretes;
  for (int tentative = 0; tentative < 4; ++tentative) {
    valeursDesNoeuds();
    aretes.clear();
    std::unordered_map<uint64_t, size_t> table;
    for (uint32_t k : ctx_.relations.classees(niveau::Scenario)) {
      const Relation& rel = ctx_.relations.relations()[k];
      // Levels count from 1, the array of counts from 0.
      const int32_t compte = rel.compte[niveau::Scenario - 1];
      const auto [i, j] = rel.paire(niveau::Scenario);
      // Relations found fewer than twice, links of a group to itself and groups beyond the limit
      // are left out. The range test must precede the reading of valeurs_ below.
      if (compte < 2 || i == j || i > nombreGroupes_ || j > nombreGroupes_) continue;
      if (valeurs_[i] <= 0 || valeurs_[j] <= 0) continue;
      if (options_.sansRacines &&
          (scenario_.classe(i).profondeur == 0 || scenario_.classe(j).profondeur == 0))
        continue;
      // Both numbers fit in one key with the source in the upper half, so 3 to 7 and 7 to 3 are
      // different edges.
      const uint64_t cle = uint64_t(i) << 32 | j;
      if (!table.emplace(cle, aretes.size()).second) continue;  // the first value stays
      aretes.push_back({i, j, compte});
    }
    // Leave before the threshold is raised: ecrireNoeuds reads seuilNoeuds_ again, and it must be
    // the one used for these edges.
    if (!options_.reduction || aretes.size() < MAX_ARETES_REDUITES || tentative == 3) break;
    ++seuilNoeuds_;
    if (jauge_ && !jauge_->peutContinuer()) return false;
  }
  // Marked after the loop, since each attempt clears the marks and only the edges finally kept may
  // count.
  for (const Arete& a : aretes) {
    sortant_[a.source] = 1;
    entrant_[a.cible] = 1;
  }
  std::string s;
  entete(s, true);
  stats_.noeudsRelations = ecrireNoeuds(s, valeurs_, options_.sansNoeudsIsoles);
  stats_.liensRelations = int(aretes.size());
  ecrireAretes(s, aretes, 2, false);
  fichiers_.emplace_back(fichier_gexf::Relations, std::move(s));
  return true;
}

// Links two groups by the number of documents in which both are present. With reduction, up to six
// attempts tighten the node threshold and the minimum weight until the graph is small enough or
// the averages tell it to stop.
bool ExportGexf::EcrireMatrice() {
  seuilNoeuds_ = ctx_.seuilClasses;
  // With data reduction only the top groups and their subtrees take part, and of more
  // than 89 top groups only the 90 most frequent ones at the threshold.
  std::vector<uint8_t> participe(size_t(nombreGroupes_) + 1, 1);
  if (options_.reduction) {
    std::vector<uint32_t> racines;
    for (uint32_t g = 1; g <= nombreGroupes_; ++g)
      if (scenario_.classe(g).profondeur == 0) racines.push_back(g);
    if (racines.size() > 89) {
      std::vector<uint32_t> frequentes;
      for (uint32_t g : racines)
        if (ctx_.frequence(niveau::Scenario, g) >= seuilNoeuds_) frequentes.push_back(g);
      // A stable sort keeps groups of equal frequency in the order of their numbers, so the choice
      // at the cut is the same from one run to the next.
      std::stable_sort(frequentes.begin(), frequentes.end(), [&](uint32_t a, uint32_t b) {
        return ctx_.frequence(niveau::Scenario, a) > ctx_.frequence(niveau::Scenario, b);
      });
      if (frequentes.size() > 90) frequentes.resize(90);
      std::vector<uint8_t> choisie(size_t(nombreGroupes_) + 1, 0);
      for (uint32_t g : frequentes) choisie[g] = 1;
      uint32_t racine = 0;
      // A group takes the decision of the last top group before it, which again relies on a
      // subtree following its top group. Groups placed before the first one are left out.
      for (uint32_t g = 1; g <= nombreGroupes_; ++g) {
        if (scenario_.classe(g).profondeur == 0) racine = g;
        participe[g] = racine != 0 && choisie[racine];
      }
    }
  }

  // The weight must exceed this value: 0 keeps every pair found, 1 requires at least two common
  // documents.
  int32_t poidsMin = options_.reduction ? 1 : 0;
  std::vector<Arete> aretes;
  std::vector<int32_t> valeurs;
  for (int tentative = 1; tentative <= 6; ++tentative) {
    valeursDesNoeuds();
    // The exclusions go into a copy, and the same copy serves for counting and for writing the
    // nodes, so both see the same groups.
    valeurs = valeurs_;
    for (uint32_t g = 1; g <= nombreGroupes_; ++g)
      if (!participe[g]) valeurs[g] = 0;
    std::unordered_map<uint64_t, int32_t> poids;
    std::vector<uint32_t> presents;
    const bool complet = parcourirDocuments(valeurs, [&](uint16_t, const std::vector<int32_t>& comptes) {
      presents.clear();
      for (uint32_t g = 1; g <= nombreGroupes_; ++g)
        if (comptes[g] > 0) presents.push_back(g);
      // The list is in ascending order, so a pair comes once per document with the larger number
      // first: groups 2, 5 and 9 give 5-2, 9-2 and 9-5. The work grows with the square of the
      // groups present.
      for (size_t a = 0; a < presents.size(); ++a)
        for (size_t b = 0; b < a; ++b) ++poids[uint64_t(presents[a]) << 32 | presents[b]];
      return true;
    });
    if (!complet) return false;
    aretes.clear();
    for (const auto& [cle, w] : poids)
      if (w > poidsMin) aretes.push_back({uint32_t(cle >> 32), uint32_t(cle & 0xFFFFFFFFu), w});
    // The map has no defined order; sorting gives the edges a stable order and numbering.
    std::sort(aretes.begin(), aretes.end(), [](const Arete& x, const Arete& y) {
      return x.source != y.source ? x.source < y.source : x.cible < y.cible;
    });
    entrant_.assign(size_t(nombreGroupes_) + 1, 0);
    sortant_.assign(size_t(nombreGroupes_) + 1, 0);
    // The links have no direction, so one vector is enough to mark both ends; ecrireNoeuds accepts
    // a mark in either.
    for (const Arete& a : aretes) entrant_[a.source] = entrant_[a.cible] = 1;
    int noeuds = 0;
    int64_t sommeNoeuds = 0;
    for (uint32_t g = 1; g <= nombreGroupes_; ++g)
      if (valeurs[g] > 0 && valeurs[g] >= seuilNoeuds_) {
        ++noeuds;
        sommeNoeuds += valeurs[g];
      }
    // Fewer than 300 nodes or fewer than 90,000 edges is enough to stop, and the sixth attempt is
    // accepted as it is. Past this test the list of edges cannot be empty, which the division
    // below needs.
    if (!options_.reduction || tentative == 6 || noeuds < 300 || aretes.size() < MAX_ARETES_REDUITES)
      break;
    int64_t sommeAretes = 0;
    for (const Arete& a : aretes) sommeAretes += a.poids;
    const long double moyenneAretes = static_cast<long double>(sommeAretes) / aretes.size();
    const long double moyenneNoeuds = noeuds ? static_cast<long double>(sommeNoeuds) / noeuds : 0;
    // From the second attempt, a mean weight above 3 raises the minimum weight. Separately, a mean
    // frequency above 10 raises the node threshold; otherwise light edges, under 4 on average, end
    // the attempts. At attempt 2 with means of 5 for edges and 8 for nodes, the minimum weight
    // goes from 1 to 2 and the threshold stays.
    if (tentative >= 2 && moyenneAretes > 3) ++poidsMin;
    if (moyenneNoeuds > 10) {
      ++seuilNoeuds_;
    } else if (moyenneAretes < 4) {
      break;
    }
    if (jauge_ && !jauge_->peutContinuer()) return false;
  }
  std::string s;
  entete(s, false);
  // Takes the masked copy, not valeurs_, which still holds the groups excluded by the reduction.
  stats_.noeudsMatrice = ecrireNoeuds(s, valeurs, options_.sansNoeudsIsoles);
  stats_.liensMatrice = int(aretes.size());
  ecrireAretes(s, aretes, 2, false);
  fichiers_.emplace_back(fichier_gexf::Matrice, std::move(s));
  return true;
}

// Checks the folder and the scenario, builds the files in memory, then saves them. The result
// carries a message on each way out; arrete is set when the gauge stops the work, and ok once
// every file is written.
ResultatGexf ExporterGexf(const Scenario& scenario, const ContexteAnalyse& ctx, PileMots& pile,
                          const std::vector<std::filesystem::path>& documents,
                          const OptionsGexf& options, Catalogue& cat, IJauge* jauge) {
  ResultatGexf r;
  // The catalogue hands its texts through one shared buffer: take copies.
  auto texte = [&cat](int numero) { return std::string(cat.message(numero)); };
  if (options.dossier.empty()) {
    r.message = cat.message(msg::IndiquerDossier);
    return r;
  }
  std::error_code ec;
  std::filesystem::create_directories(options.dossier, ec);
  // The error of the creation is not examined: what counts is whether the folder exists now,
  // whether it was just made or already there.
  if (!std::filesystem::is_directory(options.dossier, ec)) {
    r.message = texte(msg::DossierSortie) + " " + texte(msg::CreationImpossible) + " " +
                utf8VersAnsi(options.dossier.string());
    return r;
  }
  if (scenario.nombreClasses() <= 1) {
    r.message = cat.message(msg::AucunScenario);
    return r;
  }
  // Shows the step in the gauge and returns false if the user has asked to stop. Without a gauge
  // it does nothing and returns true.
  auto etape = [&](int n, int nom) {
    if (jauge) jauge->setLibelle(1, fmt::format("{} {} {}", texte(msg::Etape), n, texte(nom)), true);
    return !jauge || jauge->peutContinuer();
  };
  ExportGexf writer(scenario, ctx, pile, documents, options, jauge);
  // A single document would merely link all its groups to one another, so the matrix needs at
  // least two.
  const bool matrice = options.matrice && documents.size() > 1;
  // The chain stops at the first false, so no later step starts after a stop. The order also fixes
  // the order of the files in the writer.
  bool suite = etape(1, msg::ExportsXml) && writer.EcrireListeDocuments() &&
               etape(2, msg::ExportsXml) && writer.EcrireOntologie() &&
               etape(3, msg::Relations) && writer.EcrireRelations() &&
               (!matrice || (etape(4, msg::MatriceCroisee) && etape(5, msg::Compression) &&
                             writer.EcrireMatrice()));
  r.stats = writer.stats();
  if (!suite) {
    r.arrete = true;
    r.message = cat.message(msg::Stop);
    return r;
  }
  // The answer is ignored: once saving begins, a request to stop no longer interrupts the export.
  etape(matrice ? 6 : 4, msg::Sauvegarde);
  // Nothing was written to the folder before this loop, so a stop during the earlier steps leaves
  // no new file in it.
  for (const auto& [nom, texte] : writer.fichiers()) {
    if (!ecrireFichierAtomique(options.dossier / nom, texte)) {
      // Leave no partial export behind.
      for (const auto& [autre, ignore] : writer.fichiers()) std::filesystem::remove(options.dossier / autre, ec);
      r.message = cat.message(msg::EcritureImpossible);
      return r;
    }
  }
  r.ok = true;
  r.message = cat.message(msg::Termine);
  return r;
}

}  // namespace varlen
