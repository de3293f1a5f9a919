// varlen-cli scenario: the Scenario tools for scripts.
//   import-owl ONTOLOGIE   an ontology (RDF/XML, Turtle, N-Triples) into a Scenario
//   build DOCUMENTS...     the Scenario made of the classes of the analysed text
//   merge A.scn B.scn...   several Scenarios as one, every group renumbered
//   check FICHIER.scn      the anomalies of a Scenario (exit status 1 when any)
// A Scenario written with --out goes through a temporary file renamed over the target;
// a file already there is kept as ".bak" (unless an older ".bak" exists) and the
// replacement is reported.
#include <CLI/CLI.hpp>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "analysis/contexte_analyse.hpp"
#include "documents_cli.hpp"
#include "frame/catalogue.hpp"
#include "frame/contexte.hpp"
#include "frame/contexte_types.hpp"
#include "frame/encodage.hpp"
#include "frame/fichiers.hpp"
#include "frame/interfaces.hpp"
#include "frame/options.hpp"
#include "frame/reglages.hpp"
#include "linguistic/lexique.hpp"
#include "linguistic/pile_mots.hpp"
#include "linguistic/scenario.hpp"
#include "resultats_analyse.hpp"
#include "scenario/arbre_scenario.hpp"
#include "scenario/import_owl.hpp"
#include "scenario/outils_scenario.hpp"

using varlen::Contexte;

namespace {

namespace fs = std::filesystem;
using namespace varlen;

// Offers four Scenario tools behind one command. commande_scenario parses the arguments and calls
// importOwl, construire, fusionner or verifier. The first three build the Scenario's bytes in
// memory and hand them to ecrireSortie, which writes the file or sends them to stdout; verifier
// only reads its file. Dictionaries are loaded through chargerDictionnaires: build and check stop
// without them, while import-owl and merge go on. Errors go to stderr, so that stdout stays usable
// by scripts.
constexpr int kMinimumMots = 200;

std::string u8(std::string_view ansi) { return ansiVersUtf8(ansi); }

void erreur(const char* sous, const std::string& texte) {
  std::fprintf(stderr, "varlen-cli scenario %s : %s\n", sous, texte.c_str());
}

// The dictionaries, for the checks and the plural forms; false (with the message) when
// they cannot be loaded.
bool chargerDictionnaires(Contexte& ctx, const fs::path& dico, const char* sous, bool obligatoire) {
  // obligatoire changes the message as well: a required load reports its failure in any case, an
  // optional one only when the exception has a text. The exception's own exit code is not passed
  // on; the caller chooses the status.
  try {
    ChargerDictionnaires(ctx, dico.empty() ? fs::path(ctx.etat.dossierProgramme) / "Dico" : dico);
    return true;
  } catch (const ArretProgramme& e) {
    if (obligatoire || !e.texte().empty())
      erreur(sous, (obligatoire ? "" : "sans dictionnaires : ") + u8(e.texte()));
    return false;
  }
}

// Writes the Scenario's bytes to `cible` (or standard output when empty).
int ecrireSortie(const std::string& contenu, const fs::path& cible, const char* sous) {
  // With no target the raw bytes go to stdout, so a caller must print nothing else there.
  if (cible.empty()) {
    std::fwrite(contenu.data(), 1, contenu.size(), stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
  }
  std::error_code ec;
  // Both questions are asked before the write, because afterwards the target exists in any case
  // and a .bak may have just been made; the notice below could then not tell an old backup from a
  // fresh one.
  const bool existait = fs::exists(cible, ec);
  const bool bakExistait = fs::exists(AvecExtension(cible, ".bak"), ec);
  std::string message;
  if (!EcrireOctetsAvecSauvegarde(contenu, cible, message)) {
    erreur(sous, u8(message) + " ; aucun fichier n'a \xC3\xA9t\xC3\xA9 modifi\xC3\xA9");
    return 1;
  }
  if (existait) {
    const std::string bak = AvecExtension(cible, ".bak").string();
    if (bakExistait)
      std::fprintf(stderr, "varlen-cli scenario %s : \xC2\xAB %s \xC2\xBB remplac\xC3\xA9 ; la copie plus ancienne \xC2\xAB %s \xC2\xBB est gard\xC3\xA9" "e\n",
                   sous, cible.string().c_str(), bak.c_str());
    else
      std::fprintf(stderr, "varlen-cli scenario %s : \xC2\xAB %s \xC2\xBB remplac\xC3\xA9 ; la version pr\xC3\xA9\x63\xC3\xA9" "dente est dans \xC2\xAB %s \xC2\xBB\n",
                   sous, cible.string().c_str(), bak.c_str());
  }
  return 0;
}

// The stream is the caller's choice: merge uses stderr beside its result, check uses stdout
// because the list is its result.
void imprimerAnomalies(Contexte& ctx, std::FILE* f) {
  for (const AnomalieScenario& a : ctx.scenario->anomalies())
    std::fprintf(f, "%s\n", u8(ctx.scenario->ligneAnomalie(a)).c_str());
}

// The log is written whether the import works or not, and after the Scenario, so that a failed
// write can still be noted in it. The counts are printed only on success.
int importOwl(Contexte& ctx, const fs::path& ontologie, fs::path sortie, fs::path journal, bool toutesLangues,
              bool garderRestrictions, bool sansPluriels, const fs::path& dico) {
  OptionsImportOWL o;
  // The flags say what to keep and the import options what to ignore, hence the negations:
  // --all-languages sets autresLanguesIgnorees to false.
  o.autresLanguesIgnorees = !toutesLangues;
  o.restrictionsIgnorees = !garderRestrictions;
  o.pluriels = !sansPluriels;
  o.formesSansAccents = ctx.options.commutateur(opt::FormesSansAccents);
  const char* iso = ReglagesLangue::codeIso(ctx.reglages.codeLangue());
  // A null or empty language code becomes a question mark; any other must have at least two
  // characters, since exactly two are copied.
  o.langue = iso && *iso ? std::string(iso, 2) : "?";
  LexiqueImportOWL lexique;
  // The order of the tests matters: --no-plurals skips loading the dictionaries. If they cannot be
  // loaded, the callbacks stay unset and the import goes on.
  if (o.pluriels && chargerDictionnaires(ctx, dico, "import-owl", false) && ctx.lexique) {
    // The callbacks hold a bare pointer, so ctx.lexique must not be replaced while the import
    // runs.
    const Lexique* lx = ctx.lexique.get();
    lexique.estConnu = [lx](std::string_view m) { return lx->connait(m); };
    lexique.estNom = [lx](std::string_view m) { return lx->aLecture(m, code::Substantif); };
    lexique.estAdjectif = [lx](std::string_view m) { return lx->aLecture(m, code::Adjectif); };
    lexique.anglais = lx->anglais();
  }
  if (sortie.empty()) sortie = fs::path(ctx.etat.dossierScenario) / "OwlOutput.scn";
  if (journal.empty()) journal = AvecExtension(ontologie, ".log");

  // The Scenario goes through the same safe writing as --out: write to memory first.
  std::string contenu;
  // An unreadable file gives an optional without a value; the failure is then put into r by hand,
  // so that the reporting and log code below serves both cases.
  std::optional<std::string> octets = lireFichierEntier(ontologie);
  IJauge* jauge = ctx.hoteJauge ? ctx.hoteJauge->ouvrirJauge(true) : nullptr;
  ResultatImportOWL r;
  if (!octets) {
    r.erreur = "*** I/O error on input file, process ended";
    r.journal = "OWL Import Filter - https://varlen.org\n*** Processing file: " + ontologie.string() +
                " ***\n" + r.erreur + "\n";
  } else {
    r = ImporterOWLEnMemoire(*octets, ontologie.string(), o, lexique, jauge, contenu);
  }
  if (ctx.hoteJauge && jauge) ctx.hoteJauge->fermerJauge();
  int code = 0;
  if (!r.reussi) {
    erreur("import-owl", ontologie.string() + " : " + r.erreur);
    code = 1;
  } else {
    code = ecrireSortie(contenu, sortie, "import-owl");
    if (code != 0) r.journal += "*** Fatal Error - Scenario write error: " + sortie.string() + "\n";
  }
  // A log that cannot be written is reported but does not change the status, since the Scenario
  // may already be in place.
  if (!ecrireFichierAtomique(journal, r.journal))
    erreur("import-owl", "le journal \xC2\xAB " + journal.string() + " \xC2\xBB n'a pas pu \xC3\xAAtre \xC3\xA9\x63rit");
  if (code != 0) return code;
  std::printf("classes\t%d\nlibelles\t%d\nsynonymes\t%d\nerreurs\t%d\nidentifiants inconnus\t%d\noctets\t%lld\n",
              r.classes, r.libelles, r.synonymes, r.erreursAnalyse, r.erreursIdentifiant, (long long)r.octetsLus);
  std::printf("scenario\t%s\njournal\t%s\n", sortie.string().c_str(), journal.string().c_str());
  return std::fflush(stdout) == 0 ? 0 : 1;
}

int construire(Contexte& ctx, const std::vector<std::string>& documents, const fs::path& sortie, int niveau,
               int seuil, bool nonClasses, bool sansRacine, const fs::path& dico) {
  DocumentsCli docs;
  docs.chemins = documents;
  if (!remplirListeFichiers(ctx, docs, "scenario build")) return 1;
  if (!chargerDictionnaires(ctx, dico, "build", true)) return 2;
  ChoixResultats choix;
  choix.classes = 1;
  if (int code = preparerRun(ctx, choix, "scenario build")) return code;
  if (int code = lancerAnalyse(ctx, "scenario build")) return code;
  const int32_t mots = ctx.pileMots.nombreMots();
  // Exactly 200 words pass and 199 do not. The message spells the figure out, so it has to change
  // together with kMinimumMots.
  if (mots < kMinimumMots) {
    erreur("build", "le texte analys\xC3\xA9 n'a que " + std::to_string(mots) +
                        " mots ; il en faut au moins 200 pour construire un Sc\xC3\xA9nario");
    return 1;
  }
  ChoixConstruction c;
  // --unclassified fixes the level at 1 and overrides --level.
  c.niveau = nonClasses ? 1 : niveau;
  c.nonClassesSeuls = nonClasses;
  c.sansRacine = sansRacine;
  c.majuscule = ctx.options.commutateur(opt::AjoutAvecMajuscule);
  // The request can raise the analysis threshold but not lower it: with a threshold of 5 the
  // default 3 becomes 5, and a request of 8 stays 8. Without an analysis object the floor is 1.
  c.seuil = std::max(seuil, ctx.analyse ? ctx.analyse->seuilClasses : 1);
  c.libelleRacine = LibelleRacine(ctx.catalogue, nonClasses);
  ArbreScenario arbre;
  // The callback answers whether the Scenario in use already holds a word; ctx.scenario must stay
  // in place during the construction, as only a bare pointer is kept.
  const Scenario* actuel = ctx.scenario.get();
  const int groupes = ConstruireDepuisClasses(arbre, ClassesDeLAnalyse(ctx, c.niveau), c,
                                              [actuel](std::string_view m) { return actuel->ContientMot(m); });
  if (groupes == 0) {
    erreur("build", "aucune classe du niveau choisi n'atteint le seuil " + std::to_string(c.seuil) +
                        " ; aucun Sc\xC3\xA9nario n'est \xC3\xA9\x63rit");
    return 1;
  }
  Scenario nouveau(ctx);
  if (!arbre.ListeDepuisArbre(nouveau)) return 1;
  if (int code = ecrireSortie(nouveau.texteFichier(), sortie, "build")) return code;
  // Without --out, stdout already carries the Scenario, and these lines would end up inside it.
  if (!sortie.empty()) std::printf("groupes\t%d\nseuil\t%d\nscenario\t%s\n", groupes, c.seuil, sortie.string().c_str());
  return 0;
}

int fusionner(Contexte& ctx, const std::vector<std::string>& fichiers, const fs::path& sortie, const fs::path& dico) {
  std::vector<fs::path> chemins;
  // All paths are checked before the merge starts, so one missing file stops it with nothing
  // written.
  for (const std::string& f : fichiers) {
    std::error_code ec;
    if (!fs::is_regular_file(f, ec)) {
      erreur("merge", "fichier introuvable : " + f);
      return 1;
    }
    chemins.emplace_back(f);
  }
  chargerDictionnaires(ctx, dico, "merge", false);
  if (!FusionnerScenarios(ctx, chemins)) {
    erreur("merge", "aucun des fichiers n'a pu \xC3\xAAtre lu");
    return 1;
  }
  // Anomalies are a notice here and do not stop the merged Scenario from being written.
  imprimerAnomalies(ctx, stderr);
  return ecrireSortie(ctx.scenario->texteFichier(), sortie, "merge");
}

// Returns 2 when the check could not be made, 1 when the file has anomalies, is damaged or holds
// no entry, and 0 otherwise.
int verifier(Contexte& ctx, const fs::path& fichier, const fs::path& dico) {
  std::error_code ec;
  if (!fs::is_regular_file(fichier, ec)) {
    erreur("check", "fichier introuvable : " + fichier.string());
    return 2;
  }
  if (!chargerDictionnaires(ctx, dico, "check", true)) return 2;
  Scenario& s = *ctx.scenario;
  if (!s.LireFichier(fichier)) return 2;
  // Taken right after the reading, before the index is rebuilt, so that it describes the file as
  // read.
  const bool endommage = s.endommage();
  s.ReconstruireIndex(s.renumerotee());
  imprimerAnomalies(ctx, stdout);
  int groupes = 0;
  for (const EntreeScenario& e : s.entrees()) groupes += e.estGroupe();
  std::fprintf(stderr, "varlen-cli scenario check : %d groupes, %zu entr\xC3\xA9" "es, %zu anomalies%s\n", groupes,
               s.nombreEntrees(), s.anomalies().size(), endommage ? ", fichier endommag\xC3\xA9" : "");
  std::fflush(stdout);
  return s.anomalies().empty() && !endommage && s.nombreEntrees() > 0 ? 0 : 1;
}

}  // namespace

int commande_scenario(Contexte& ctx, int argc, char** argv) {
  CLI::App app{"Outils du Sc\xC3\xA9nario : import d'ontologie, construction, assemblage, v\xC3\xA9rification",
               "varlen-cli scenario"};
  // Exactly one subcommand must be given, which the dispatch at the end relies on.
  app.require_subcommand(1);
  app.fallthrough();  // --dico also after the subcommand
  app.set_help_flag("-h,--help", "affiche cette aide");
  fs::path dico;
  app.add_option("--dico", dico, "les dictionnaires (par d\xC3\xA9" "faut : Dico du dossier du programme)");

  fs::path ontologie, sortieOwl, journal;
  bool toutesLangues = false, restrictions = false, sansPluriels = false;
  CLI::App* owl = app.add_subcommand("import-owl", "une ontologie (RDF/XML, Turtle, N-Triples) en Sc\xC3\xA9nario");
  owl->add_option("ONTOLOGIE", ontologie, "le fichier de l'ontologie")->required();
  // The letter c is written \x63 after an accent because it is also a hex digit: following \xA9
  // directly, it would be read as part of that escape.
  owl->add_option("--out", sortieOwl, "le Sc\xC3\xA9nario \xC3\xA9\x63rit (par d\xC3\xA9" "faut : OwlOutput.scn du dossier des Sc\xC3\xA9narios)");
  owl->add_option("--log", journal, "le journal (par d\xC3\xA9" "faut : l'ontologie avec l'extension .log)");
  owl->add_flag("--all-languages", toutesLangues, "garder les libell\xC3\xA9s de toutes les langues");
  owl->add_flag("--keep-restrictions", restrictions, "prendre les classes des restrictions comme parents");
  owl->add_flag("--no-plurals", sansPluriels, "sans les formes fl\xC3\xA9\x63hies ajout\xC3\xA9" "es");

  std::vector<std::string> documents;
  fs::path sortieBuild;
  int niveau = 1, seuil = 3;
  bool nonClasses = false, sansRacine = false;
  CLI::App* build = app.add_subcommand("build", "le Sc\xC3\xA9nario des classes du texte analys\xC3\xA9");
  build->add_option("DOCUMENTS", documents, "les documents analys\xC3\xA9s comme un seul texte")->required();
  build->add_option("--out", sortieBuild, "le Sc\xC3\xA9nario \xC3\xA9\x63rit (par d\xC3\xA9" "faut : la sortie standard)");
  build->add_option("--level", niveau, "3 univers de r\xC3\xA9" "f\xC3\xA9rence 1, 2 univers de r\xC3\xA9" "f\xC3\xA9rence 2, 1 r\xC3\xA9" "f\xC3\xA9rences, 0 substantifs")
      ->check(CLI::Range(0, 3));
  build->add_option("--threshold", seuil, "fr\xC3\xA9quence minimale d'une classe (au moins le seuil des classes)")
      ->check(CLI::Range(1, 999));
  build->add_flag("--unclassified", nonClasses, "uniquement les mots non class\xC3\xA9s");
  build->add_flag("--no-root", sansRacine, "sans le groupe \xC2\xAB Liste des classes \xC2\xBB au-dessus des classes");

  std::vector<std::string> fichiers;
  fs::path sortieMerge;
  CLI::App* merge = app.add_subcommand("merge", "plusieurs Sc\xC3\xA9narios en un seul, groupes renum\xC3\xA9rot\xC3\xA9s");
  merge->add_option("FICHIERS", fichiers, "les Sc\xC3\xA9narios, dans l'ordre")->required();
  merge->add_option("--out", sortieMerge, "le Sc\xC3\xA9nario \xC3\xA9\x63rit")->required();

  fs::path aVerifier;
  CLI::App* check = app.add_subcommand("check", "les anomalies d'un Sc\xC3\xA9nario (statut 1 s'il y en a)");
  check->add_option("FICHIER", aVerifier, "le Sc\xC3\xA9nario")->required();

  try {
    app.parse(argc, argv);  // argv[0] is the command's name
  } catch (const CLI::ParseError& e) {
    // CLI11 also throws for --help, with exit code 0; real parse errors become status 2.
    if (e.get_exit_code() == 0) {
      std::printf("%s", app.help().c_str());
      return 0;
    }
    // The subcommand list is empty when parsing failed before one was recognised, and front() on
    // it would be undefined.
    erreur(app.get_subcommands().empty() ? "" : app.get_subcommands().front()->get_name().c_str(), e.what());
    std::fprintf(stderr, "%s", app.help().c_str());
    return 2;
  }
  if (owl->parsed())
    return importOwl(ctx, ontologie, sortieOwl, journal, toutesLangues, restrictions, sansPluriels, dico);
  if (build->parsed()) return construire(ctx, documents, sortieBuild, niveau, seuil, nonClasses, sansRacine, dico);
  if (merge->parsed()) return fusionner(ctx, fichiers, sortieMerge, dico);
  // With one subcommand required and the other three ruled out, check is the one left.
  return verifier(ctx, aVerifier, dico);
}
