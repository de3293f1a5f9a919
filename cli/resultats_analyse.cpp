/*
 * Turns the result options of a command line into an analysis run and its printed output. The
 * caller fills a ChoixResultats through prendreOptionResultat, preparerRun moves its settings into
 * the options record and loads the Scenario and Delimiters, and lancerAnalyse runs the analysis.
 * imprimerResultats and resultatsJson then read what the run left in ctx, so they must come after
 * a successful run. Both outputs draw on the same helpers for style lines, classes, lemmas and
 * remarkable propositions.
 */
#include "resultats_analyse.hpp"

#include "options_conversion.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cstring>
#include <filesystem>

#include "analysis/analyse.hpp"
#include "analysis/contexte_analyse.hpp"
#include "analysis/statistiques.hpp"
#include "analysis/vue_lignes.hpp"
#include "documents_cli.hpp"
#include "frame/catalogue.hpp"
#include "frame/contexte.hpp"
#include "frame/contexte_types.hpp"
#include "frame/encodage.hpp"
#include "intake/pile_fichiers.hpp"
#include "linguistic/delimiteurs.hpp"
#include "linguistic/lemmes.hpp"
#include "linguistic/lexique.hpp"
#include "linguistic/scenario.hpp"
#include "linguistic/semantique.hpp"

namespace varlen {

namespace fs = std::filesystem;

namespace {
// Converts text for output, once. texte returns the catalogue's ANSI bytes, while nom, lemmes and
// the style helpers already return UTF-8; converting those again would garble their accents.
std::string u8(std::string_view ansi) { return ansiVersUtf8(ansi); }
std::string texte(Catalogue& cat, int numero) { return std::string(cat.message(numero)); }

// Accepts a number only if it fills the whole argument: "12x" fails because the parse stops at the
// x, and an empty argument fails the first test. A number too large for long comes back as the
// largest long and falls outside the range. On refusal v keeps its old value.
bool entier(const char* s, int min, int max, int& v) {
  char* fin = nullptr;
  const long n = std::strtol(s, &fin, 10);
  if (!*s || *fin || n < min || n > max) return false;
  v = int(n);
  return true;
}

// Runs the diagnosis into a VueLignes that simply collects the lines. The word count is passed
// through the state because the diagnosis is not given the word pile.
std::vector<std::string> lignesStyle(Contexte& ctx) {
  VueLignes vue;
  ListeDiagnostic liste;
  EtatTexte etat;
  etat.jetons = ctx.pileMots.nombreMots();
  DiagnostiquerStyle(liste, true, *ctx.statistiques, etat, ctx.catalogue, &vue);
  std::vector<std::string> lignes;
  for (const std::string& l : vue.lignes) lignes.push_back(u8(l));
  return lignes;
}

// The lines the window adds after the diagnosis: documents, remarkable propositions,
// episodes.
std::vector<std::string> lignesRun(Contexte& ctx) {
  std::vector<std::string> l;
  const ContexteAnalyse& a = *ctx.analyse;
  // The document count is worth a line only from two documents up.
  if (ctx.pileFichiers->Nombre() > 1)
    l.push_back(fmt::format("{} {}", ctx.pileFichiers->Nombre(), u8(texte(ctx.catalogue, 810))));
  // The condition is that bursts were found, not that propositions were retained; the number shown
  // is the retained count.
  if (!a.rafales.rafales.empty())
    l.push_back(fmt::format("{} {}", a.remarquables.retenues, u8(texte(ctx.catalogue, 566))));
  if (!a.rafales.episodes.empty())
    l.push_back(fmt::format("{} {}", a.rafales.episodes.size(), u8(texte(ctx.catalogue, 563))));
  return l;
}

// Classes of a level in list order; level 4 as the tree: each listed top group followed
// by its visible sub-groups of positive frequency.
struct LigneClasse {
  uint32_t id;
  // 0 for a class of the list itself, the Scenario's own depth for a sub-group. It drives the
  // indentation of the text output and the "depth" of the JSON.
  int profondeur;
};
std::vector<LigneClasse> classesDuNiveau(Contexte& ctx, int niveau) {
  const ContexteAnalyse& a = *ctx.analyse;
  std::vector<LigneClasse> v;
  for (uint32_t id : a.listes[size_t(niveau)]) {
    v.push_back({id, 0});
    if (niveau != niveau::Scenario || !ctx.scenario) continue;
    const Scenario& s = *ctx.scenario;
    // Relies on the Scenario's numbering following the tree: the sub-groups of a group come right
    // after it with a depth above 0, and the next depth 0 starts another group. With depths 0, 1,
    // 2, 0 from number 5, the walk looks at 6 and 7 and stops at 8. Numbers start at 1, so the
    // last one equals nombreClasses. A skipped sub-group does not stop the walk, so its own
    // sub-groups can still be listed.
    for (uint32_t g = id + 1; g <= s.nombreClasses() && s.classe(g).profondeur > 0; ++g)
      if (s.classe(g).visible && a.frequence(niveau, g) > 0) v.push_back({g, s.classe(g).profondeur});
  }
  return v;
}

struct LemmeCompte {
  std::string lemme;
  int64_t compte;
};
// Nouns come from their own dictionary, verbs and adjectives from a lemma index. Anything other
// than "nouns" or "verbs" selects the adjectives, so the caller must pass one of the three words.
// A dictionary or index that is absent gives an empty list.
std::vector<LemmeCompte> lemmes(Contexte& ctx, std::string_view nature) {
  std::vector<LemmeCompte> v;
  if (nature == "nouns") {
    if (const DictionnaireSubstantifs* d = ctx.dictionnaireSubstantifs.get())
      for (int32_t n : d->listeTriee()) v.push_back({u8(d->texte(n)), d->compte(n)});
    return v;
  }
  const IndexLemmes* index = nature == "verbs" ? ctx.indexVerbes.get() : ctx.indexAdjectifs.get();
  if (index)
    for (int32_t n : index->lemmesParFrequence()) v.push_back({u8(index->texte(n)), int64_t(index->compte(n))});
  return v;
}

std::string nom(Contexte& ctx, int niveau, uint32_t id) { return u8(NomDeClasse(ctx, niveau, id)); }

// Keeps the propositions that reach the score threshold, in list order. TextesDePropositions walks
// the text once, forward, and therefore needs these numbers ascending.
std::vector<int32_t> numerosRetenus(const ResultatsRemarquables& r) {
  std::vector<int32_t> v;
  for (const PropositionNotee& p : r.liste)
    if (p.score >= r.seuil) v.push_back(p.numero);
  return v;
}
}  // namespace

const char* aideOptionsResultats() {
  return "R\xC3\xA9sultats (apr\xC3\xA8s l'analyse compl\xC3\xA8te) :\n"
         "  --style                     le diagnostic du style\n"
         "  --categories [all|significant]  les cat\xC3\xA9gories (par d\xC3\xA9" "faut : les significatives)\n"
         "  --classes NIVEAU            les classes : 1 r\xC3\xA9" "f\xC3\xA9rences, 2 univers 2, 3 univers 1, 4 Sc\xC3\xA9nario\n"
         "  --relations                 les relations du niveau des relations\n"
         "  --bursts                    les rafales\n"
         "  --episodes                  les \xC3\xA9pisodes et leurs rafales\n"
         "  --remarkable                les propositions remarquables retenues\n"
         "  --lemmas verbs|adjectives|nouns  les lemmes par fr\xC3\xA9quence\n"
         "  --json                      tous les r\xC3\xA9sultats en un document JSON (UTF-8)\n"
         "R\xC3\xA9glages :\n"
         "  --threshold-words N         seuil des classes : nombre minimum de mots (1-999)\n"
         "  --threshold-factor N        seuil des classes : facteur de pertinence (1-999, en 10 000e)\n"
         "  --relations-level N         niveau des relations, rafales et propositions (1-4)\n"
         "  --remarkable-quantity N     quantit\xC3\xA9 de propositions remarquables (1-100)\n"
         "  --scenario FICHIER          le Sc\xC3\xA9nario (par d\xC3\xA9" "faut : celui des options)\n"
         "  --no-scenario               sans Sc\xC3\xA9nario\n"
         "  --delimiters FICHIER        les D\xC3\xA9limiteurs\n";
}

int prendreOptionResultat(int argc, char** argv, int& i, ChoixResultats& c, const char* commande) {
  const std::string a = argv[i];
  // Moves i onto the value, leaving the caller's loop to step past it. At the end of the arguments
  // i does not move and the error is written here.
  auto valeur = [&](const char*& v) {
    if (i + 1 >= argc) {
      std::fprintf(stderr, "varlen-cli %s : valeur manquante apr\xC3\xA8s %s\n", commande, a.c_str());
      return false;
    }
    v = argv[++i];
    return true;
  };
  // Its result is returned as is by prendreOptionResultat, hence 1 and -1 rather than a bool. A
  // refused number leaves the setting untouched.
  auto nombre = [&](int min, int max, int& n) {
    const char* v = nullptr;
    if (!valeur(v)) return -1;
    if (!entier(v, min, max, n)) {
      std::fprintf(stderr, "varlen-cli %s : %s attend un nombre de %d \xC3\xA0 %d (re\xC3\xA7u \xC2\xAB %s \xC2\xBB)\n",
                   commande, a.c_str(), min, max, v);
      return -1;
    }
    return 1;
  };
  const char* v = nullptr;
  if (a == "--style") c.style = true;
  else if (a == "--relations") c.relations = true;
  else if (a == "--bursts") c.rafales = true;
  else if (a == "--episodes") c.episodes = true;
  else if (a == "--remarkable") c.remarquables = true;
  else if (a == "--json") c.json = true;
  else if (a == "--no-scenario") c.sansScenario = true;
  else if (a == "--categories") {
    // The value is optional. Only the two known words are consumed; in "--categories texte.txt"
    // the choice becomes 1 and texte.txt stays for the caller to read.
    c.categories = 1;
    if (i + 1 < argc && !std::strcmp(argv[i + 1], "all")) {
      c.categories = 2;
      ++i;
    } else if (i + 1 < argc && !std::strcmp(argv[i + 1], "significant")) {
      ++i;
    }
  } else if (a == "--classes") return nombre(1, 4, c.classes);
  else if (a == "--threshold-words") return nombre(1, 999, c.seuilMots);
  else if (a == "--threshold-factor") return nombre(1, 999, c.facteur);
  else if (a == "--relations-level") return nombre(1, 4, c.niveauRelations);
  else if (a == "--remarkable-quantity") return nombre(1, 100, c.quantite);
  else if (a == "--lemmas") {
    if (!valeur(v)) return -1;
    // strcmp gives 0 on equality, so the test holds only when the value differs from all three
    // words.
    if (std::strcmp(v, "verbs") && std::strcmp(v, "adjectives") && std::strcmp(v, "nouns")) {
      std::fprintf(stderr, "varlen-cli %s : --lemmas attend verbs, adjectives ou nouns\n", commande);
      return -1;
    }
    c.lemmes = v;
  } else if (a == "--scenario") {
    if (!valeur(v)) return -1;
    c.scenario = v;
  } else if (a == "--delimiters") {
    if (!valeur(v)) return -1;
    c.delimiteurs = v;
  } else {
    // i has not moved, so the caller can try the argument against its own options.
    return 0;
  }
  return 1;
}

// ctx.scenario and ctx.delimiteurs must already exist, as both are used without a test; the
// lexicon may be absent.
int preparerRun(Contexte& ctx, const ChoixResultats& c, const char* commande) {
  OptionsUtilisateur& o = ctx.options;
  // One switch decides which of the two thresholds counts, so giving a value also selects its
  // mode. If both options are given, the factor is written second and wins.
  if (c.seuilMots > 0) {
    o.setCommutateur(opt::SeuilParNombreDeMots, true);
    o.setI16(opt::SeuilMinimumMots, int16_t(c.seuilMots));
  }
  if (c.facteur > 0) {
    o.setCommutateur(opt::SeuilParNombreDeMots, false);
    o.setI16(opt::FacteurPertinence, int16_t(c.facteur));
  }
  // prendreOptionResultat has limited these values to 4 and 100, so the narrowing to 16 bits loses
  // nothing.
  if (c.niveauRelations > 0) o.setI16(opt::BaseRelations, int16_t(c.niveauRelations));
  if (c.quantite > 0) o.setI16(opt::QuantitePropositions, int16_t(c.quantite));

  // The Scenario: the one given, else the options' one in the Scenario folder.
  Scenario& scenario = *ctx.scenario;
  // Emptied before the path is even chosen, so that a run without a Scenario does not keep the
  // groups of an earlier load.
  scenario.ViderListe();
  scenario.ViderIndex();
  fs::path cheminScenario;
  bool explicite = false;
  if (!c.scenario.empty()) {
    cheminScenario = c.scenario;
    // A file named on the command line is attempted even if it does not exist, so that the run
    // ends with 1 instead of going on without it. The one from the options is skipped silently
    // when missing. A given file also prevails over --no-scenario.
    explicite = true;
  } else if (!c.sansScenario && !o.texte(opt::FichierScenario).empty()) {
    cheminScenario = fs::path(ctx.etat.dossierScenario) / o.texte(opt::FichierScenario);
  }
  std::error_code ec;
  if (!cheminScenario.empty() && (explicite || fs::exists(cheminScenario, ec))) {
    if (!scenario.LireFichier(cheminScenario)) return 1;
    scenario.ReconstruireIndex(scenario.renumerotee());
    // Anomalies are only reported; the Scenario is used all the same.
    for (const AnomalieScenario& an : scenario.anomalies())
      std::fprintf(stderr, "varlen-cli %s : Sc\xC3\xA9nario : %s\n", commande, u8(scenario.ligneAnomalie(an)).c_str());
  }
  // Done after the load, and with an emptied Scenario too, so that the lexicon refers to the state
  // this run will use.
  if (ctx.lexique) ctx.lexique->setFormesScenario(&scenario);

  // The Delimiters: the file given, else the options' one in the Delimiters folder.
  Delimiteurs& d = *ctx.delimiteurs;
  d.ViderDelimiteurs();
  d.LibererDictionnaire();
  fs::path cheminDelimiteurs;
  if (!c.delimiteurs.empty()) cheminDelimiteurs = c.delimiteurs;
  else if (!o.texte(opt::FichierDelimiteurs).empty())
    cheminDelimiteurs = fs::path(ctx.etat.dossierDelimiteurs) / o.texte(opt::FichierDelimiteurs);
  if (!cheminDelimiteurs.empty()) {
    if (!d.LireDelimiteurs(cheminDelimiteurs)) {
      // An unreadable file ends the run only if it was asked for on the command line; the one from
      // the options is given up and the run continues.
      if (!c.delimiteurs.empty()) {
        std::fprintf(stderr, "varlen-cli %s : D\xC3\xA9limiteurs illisibles : %s\n", commande,
                     cheminDelimiteurs.string().c_str());
        return 1;
      }
      o.setTexte(opt::FichierDelimiteurs, "");
    } else {
      // Only the file name is stored, "mes.txt" for "/tmp/mes.txt". It must be set even for a file
      // given by path, because AnalyserLeTexte disables the filtering when this option is empty.
      o.setTexte(opt::FichierDelimiteurs, cheminDelimiteurs.filename().string());
      d.ConstruireDictionnaire(o.commutateur(opt::AfficherDelimiteurs));
    }
  }
  return 0;
}

int lancerAnalyse(Contexte& ctx, const char* commande) {
  bool ok = false;
  try {
    ok = AnalyserLeTexte(ctx);
    // The reports come before the result is tested, so refused documents are named even when the
    // run was stopped. An ArretProgramme skips them.
    signalerDocumentsRefuses(ctx, commande);
    ecrireRapportConversion(ctx, commande);
  } catch (const ArretProgramme& e) {
    if (!e.texte().empty()) std::fprintf(stderr, "varlen-cli %s : %s\n", commande, u8(e.texte()).c_str());
    // The exception carries its own exit status, for example 1 when the analysis runs out of
    // memory.
    return e.codeSortie();
  }
  if (!ok) {
    std::fprintf(stderr, "varlen-cli %s : analyse interrompue\n", commande);
    return 1;
  }
  return 0;
}

// Builds the whole document whatever results were chosen. The ordered type keeps keys in insertion
// order, so the order of the statements below is the order of the output.
nlohmann::ordered_json resultatsJson(Contexte& ctx) {
  using J = nlohmann::ordered_json;
  const ContexteAnalyse& a = *ctx.analyse;
  const StatistiquesCategories& s = *ctx.statistiques;
  J j;
  J docs = J::array();
  // The file list is numbered from 1, hence the inclusive bound.
  for (int i = 1; i <= ctx.pileFichiers->Nombre(); ++i) docs.push_back(ctx.pileFichiers->Fichier(i));
  j["documents"] = docs;
  j["words"] = ctx.pileMots.positionMax();
  j["propositions"] = s.propositions;
  j["threshold"] = a.seuilClasses;
  J style = J::array();
  for (const std::string& l : lignesStyle(ctx)) style.push_back(l);
  for (const std::string& l : lignesRun(ctx)) style.push_back(l);
  j["style"] = style;

  J categories = J::array();
  for (int i = 1; i <= NOMBRE_STATISTIQUES; ++i) {
    // The indices no count ever reaches have no label.
    const int m = messageLibelleStatistique(i);
    categories.push_back({{"index", i},
                          {"label", ctx.catalogue.contient(m) ? u8(texte(ctx.catalogue, m)) : std::string()},
                          {"count", s.compte[size_t(i)]},
                          {"percent", s.taux[size_t(i)]},
                          {"norm", int(s.norme[size_t(i)])}});
  }
  j["categories"] = categories;

  J classes = J::object();
  for (int n = 1; n <= NOMBRE_NIVEAUX; ++n) {
    J liste = J::array();
    for (const LigneClasse& l : classesDuNiveau(ctx, n)) {
      J c = {{"name", nom(ctx, n, l.id)},
             {"count", a.frequence(n, l.id)},
             {"actant", a.relations.actant(n, l.id)}};
      // Only the Scenario level is a tree; on the other levels the depth would be 0 throughout.
      if (n == niveau::Scenario) c["depth"] = l.profondeur;
      liste.push_back(c);
    }
    // The levels become the text keys "1" to "4", as a JSON object has no numeric keys.
    classes[std::to_string(n)] = liste;
  }
  j["classes"] = classes;

  const int niveauRel = a.niveauRelations;
  J relations = J::array();
  for (uint32_t k : a.relations.classees(niveauRel)) {
    const Relation& r = a.relations.relations()[k];
    // paire takes the level itself, from 1, while the counts are indexed from 0: at level 3 the
    // count is compte[2]. Relations of a class with itself are kept here, unlike in the text
    // output.
    relations.push_back({{"from", nom(ctx, niveauRel, r.paire(niveauRel).first)},
                         {"to", nom(ctx, niveauRel, r.paire(niveauRel).second)},
                         {"count", r.compte[size_t(niveauRel - 1)]}});
  }
  j["relations"] = {{"level", niveauRel}, {"list", relations}};

  J rafales = J::array();
  for (const Rafale& r : a.rafales.rafales)
    rafales.push_back({{"name", u8(NomDeRafale(ctx, r.identifiant))},
                       {"episode", r.episode},
                       {"occurrences", r.occurrences},
                       {"first", r.premiere},
                       {"last", r.derniere}});
  j["bursts"] = rafales;
  J episodes = J::array();
  for (const Episode& e : a.rafales.episodes)
    episodes.push_back({{"start", e.debut}, {"end", e.fin}, {"bursts", e.rafales}});
  j["episodes"] = episodes;

  const ResultatsRemarquables& rq = a.remarquables;
  const std::vector<int32_t> numeros = numerosRetenus(rq);
  const std::vector<std::string> textes = TextesDePropositions(ctx, numeros);
  J props = J::array();
  // Counts the retained propositions only. The filter in the loop must stay the same as in
  // numerosRetenus, or the texts would shift against their numbers.
  size_t k = 0;
  for (const PropositionNotee& p : rq.liste) {
    if (p.score < rq.seuil) continue;
    props.push_back({{"number", p.numero}, {"score", int(p.score)}, {"text", u8(textes[k++])}});
  }
  // "listed" counts the whole list, including the entries below the threshold that are left out of
  // "propositions".
  j["remarkable"] = {{"listed", rq.liste.size()},
                     {"retained", rq.retenues},
                     {"threshold", int(rq.seuil)},
                     {"propositions", props}};

  J lem = J::object();
  for (const char* nature : {"verbs", "adjectives", "nouns"}) {
    J l = J::array();
    for (const LemmeCompte& x : lemmes(ctx, nature)) l.push_back({{"lemma", x.lemme}, {"count", x.compte}});
    lem[nature] = l;
  }
  j["lemmas"] = lem;
  return j;
}

void imprimerResultats(Contexte& ctx, const ChoixResultats& c, std::FILE* out) {
  if (c.json) {
    // dump throws on a string that is not valid UTF-8, which is why names and labels are converted
    // before they enter the document.
    std::fprintf(out, "%s\n", resultatsJson(ctx).dump(2).c_str());
    return;
  }
  const ContexteAnalyse& a = *ctx.analyse;
  const int32_t seuil = a.seuilClasses;
  auto titre = [&](const std::string& t) { std::fprintf(out, "== %s\n", t.c_str()); };
  if (c.style) {
    titre(u8(texte(ctx.catalogue, 304)));
    for (const std::string& l : lignesStyle(ctx)) std::fprintf(out, "%s\n", l.c_str());
    for (const std::string& l : lignesRun(ctx)) std::fprintf(out, "%s\n", l.c_str());
  }
  if (c.categories) {
    titre(u8(texte(ctx.catalogue, c.categories == 2 ? 303 : 302)));
    VueLignes vue;
    ListeDiagnostic liste;
    // The second argument asks for the significant categories alone; it is false for the choice 2,
    // which lists all of them.
    ListerCategories(liste, c.categories == 1, *ctx.statistiques, ctx.catalogue, &vue);
    for (const std::string& l : vue.lignes) std::fprintf(out, "%s\n", u8(l).c_str());
  }
  if (c.classes) {
    // Catalogue numbers of the headings, indexed by level. Entry 0 is a filler, since this block
    // is entered only with a level from 1 to 4.
    static const int titres[] = {0, 300, 308, 307, 309};
    titre(u8(texte(ctx.catalogue, titres[c.classes])));
    for (const LigneClasse& l : classesDuNiveau(ctx, c.classes)) {
      const int32_t f = a.frequence(c.classes, l.id);
      // Each row is tested alone, so a sub-group under the threshold disappears while its parent
      // stays. The JSON document applies no such limit.
      if (f < seuil) continue;
      // Two spaces per depth: a sub-group of depth 2 is indented by four.
      std::fprintf(out, "%s%s\t%d\n", std::string(size_t(2 * l.profondeur), ' ').c_str(),
                   nom(ctx, c.classes, l.id).c_str(), f);
    }
  }
  if (c.relations) {
    const int n = a.niveauRelations;
    titre(u8(texte(ctx.catalogue, 390)));
    for (uint32_t k : a.relations.classees(n)) {
      const Relation& r = a.relations.relations()[k];
      // A relation between a class and itself is not printed.
      if (r.paire(n).first == r.paire(n).second) continue;
      std::fprintf(out, "(%s > %s)\t%d\n", nom(ctx, n, r.paire(n).first).c_str(),
                   nom(ctx, n, r.paire(n).second).c_str(), r.compte[size_t(n - 1)]);
    }
  }
  if (c.rafales) {
    titre(u8(texte(ctx.catalogue, 570)));
    for (const Rafale& r : a.rafales.rafales)
      std::fprintf(out, "%s\t%d\t%d-%d\t%d\n", u8(NomDeRafale(ctx, r.identifiant)).c_str(), r.occurrences,
                   r.premiere, r.derniere, r.episode);
  }
  if (c.episodes) {
    // Bursts number their episode from 1 while the vector starts at 0, so index 0 gathers the
    // bursts whose episode is 1 and the heading shows 1.
    for (size_t e = 0; e < a.rafales.episodes.size(); ++e) {
      const Episode& ep = a.rafales.episodes[e];
      titre(fmt::format("{} {} : {}-{}", u8(texte(ctx.catalogue, 562)), e + 1, ep.debut, ep.fin));
      for (const Rafale& r : a.rafales.rafales)
        if (r.episode == int32_t(e + 1))
          std::fprintf(out, "%d\t%s\n", r.occurrences, u8(NomDeRafale(ctx, r.identifiant)).c_str());
    }
  }
  if (c.remarquables) {
    titre(u8(texte(ctx.catalogue, 566)));
    const ResultatsRemarquables& rq = a.remarquables;
    const std::vector<int32_t> numeros = numerosRetenus(rq);
    const std::vector<std::string> textes = TextesDePropositions(ctx, numeros);
    // The two vectors have the same length and order; a number not found in the text prints with
    // nothing after it.
    for (size_t k = 0; k < numeros.size(); ++k) std::fprintf(out, "%d\t%s\n", numeros[k], u8(textes[k]).c_str());
  }
  if (!c.lemmes.empty()) {
    const int titreLemmes = c.lemmes == "verbs" ? 845 : c.lemmes == "adjectives" ? 848 : 852;
    titre(u8(texte(ctx.catalogue, titreLemmes)));
    // Lemmas are held to the class threshold as well, in the text output only.
    for (const LemmeCompte& l : lemmes(ctx, c.lemmes))
      if (l.compte >= seuil) std::fprintf(out, "%s\t%lld\n", l.lemme.c_str(), static_cast<long long>(l.compte));
  }
}

}  // namespace varlen
