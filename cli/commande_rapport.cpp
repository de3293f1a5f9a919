// varlen-cli report: analyses the documents as one text and writes the same reports as
// the window: the spreadsheet report (--xlsx, statistics tables per level of the
// Scenario tree with their charts) and the printed report as a PDF file (--pdf, drawn
// with Qt's offscreen platform; only in builds with the window program).
#include <CLI/CLI.hpp>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "analysis/contexte_analyse.hpp"
#include "documents_cli.hpp"
#include "exports/rapport_imprime.hpp"
#include "exports/rapport_tableur.hpp"
#include "frame/catalogue.hpp"
#include "frame/contexte.hpp"
#include "frame/contexte_types.hpp"
#include "frame/encodage.hpp"
#include "intake/pile_fichiers.hpp"
#include "linguistic/lexique.hpp"
#include "linguistic/pile_mots.hpp"
#include "linguistic/scenario.hpp"
#include "resultats_analyse.hpp"

#if VARLEN_RAPPORT_PDF
#include <QFont>
#include <QGuiApplication>

#include "dialogs/TFormParamImpression.hpp"
#endif

using varlen::Contexte;

namespace {

namespace fs = std::filesystem;
using namespace varlen;

// Analyses the documents once and writes one or two reports from that single set of results. CLI11
// fills the local variables, and usage and output paths are checked before the costly part starts:
// file list, dictionaries, preparerRun, lancerAnalyse, in that order. The workbook is written
// first and the PDF second, both from ctx, so a PDF that fails leaves the finished workbook in
// place. stdout gets one tab-separated line for each report written; errors go to stderr.
constexpr int kMsgIllisibles = 8;

// Returns 1 so that a caller can print and leave in one statement. The text must already be UTF-8;
// catalogue messages go through ansiVersUtf8 first.
int erreur(const std::string& texte) {
  std::fprintf(stderr, "varlen-cli report : %s\n", texte.c_str());
  return 1;
}

// The output file must not hide an existing file unless --force, and its folder must exist.
int verifierSortie(const std::string& chemin, bool forcer) {
  // An empty path means this report was not asked for, which is no error; the caller refuses the
  // case where both are empty.
  if (chemin.empty()) return 0;
  std::error_code ec;
  const fs::path p(chemin);
  // Tested before the existence check so that a folder is refused even with --force.
  if (fs::is_directory(p, ec)) return erreur("\xC2\xAB " + chemin + " \xC2\xBB est un dossier");
  if (fs::exists(p, ec) && !forcer)
    return erreur("le fichier \xC2\xAB " + chemin + " \xC2\xBB existe d\xC3\xA9j\xC3\xA0 (--force pour le remplacer)");
  // A bare name such as r.xlsx has no parent path, so the current folder is checked in its place.
  const fs::path dossier = p.has_parent_path() ? p.parent_path() : fs::path(".");
  if (!fs::is_directory(dossier, ec)) return erreur("dossier en sortie introuvable : " + dossier.string());
  return 0;
}

#if VARLEN_RAPPORT_PDF
int ecrirePdf(Contexte& ctx, const std::string& chemin, const std::vector<int>& sections, const std::string& police) {
  // No display is needed: the pages are drawn off screen.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  // Qt keeps a reference to argc and uses argv for as long as the application lives, so both are
  // static. The platform variable above must be set before the application is built, since it is
  // read at that point.
  static int argc = 1;
  static char nom[] = "varlen-cli";
  static char* argv[] = {nom, nullptr};
  // Qt's own notices (no runtime folder, fonts) would spoil the command's output.
  qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& texte) {
    if (type == QtCriticalMsg || type == QtFatalMsg) std::fprintf(stderr, "varlen-cli report : %s\n", qPrintable(texte));
  });
  QGuiApplication application(argc, argv);
  ReglagesImpression r;
  r.police = QFont(QString::fromStdString(police), 10);
  QString message;
  int pages = 0;
  if (!EcrireRapportPdf(ctx, r, sections, QString::fromStdString(chemin), message, &pages))
    return erreur(message.toStdString());
  std::printf("pdf\t%s\t%d pages\n", chemin.c_str(), pages);
  return 0;
}
#endif

}  // namespace

// Returns 0 on success, 2 for a usage error and 1 for the failures found here; the dictionary,
// preparation and analysis steps pass on their own codes.
int commande_report(Contexte& ctx, int argc, char** argv) {
  CLI::App app{"\xC3\x89" "crit le rapport tableur (.xlsx) et le rapport imprim\xC3\xA9 (PDF) d'une analyse", "varlen-cli report"};
  std::string xlsx, pdf, tables = "scenario", classe, dico, police = "DejaVu Sans";
  std::string typeGraphique = "defaut";
  int maxGraphiques = 8;
  bool sansGraphiques = false, forcer = false;
  std::vector<int> sections;
  DocumentsCli documents;
  ChoixResultats reglages;
  app.add_option("--scenario", reglages.scenario, "le Sc\xC3\xA9nario (par d\xC3\xA9" "faut : celui du fichier d'options)");
  app.add_option("--delimiters", reglages.delimiteurs, "les D\xC3\xA9limiteurs");
  app.add_option("--relations-level", reglages.niveauRelations, "niveau des relations (1-4)")->check(CLI::Range(1, 4));
  app.add_option("--xlsx", xlsx, "le classeur du rapport tableur");
  app.add_option("--pdf", pdf, "le rapport imprim\xC3\xA9 en PDF");
  app.add_option("--tables", tables, "tableaux : scenario (tout le Sc\xC3\xA9nario), selection ou branche (avec --class)")
      ->check(CLI::IsMember({"scenario", "selection", "branche"}));
  app.add_option("--class", classe, "la classe du Sc\xC3\xA9nario choisie (selection, branche)");
  app.add_option("--chart-type", typeGraphique, "type des graphes : defaut, barres, histogramme, secteurs, aires, radar")
      ->check(CLI::IsMember({"defaut", "barres", "histogramme", "secteurs", "aires", "radar"}));
  app.add_option("--max-charts", maxGraphiques, "nombre maximal de graphes (1 \xC3\xA0 255)")->check(CLI::Range(1, 255));
  app.add_flag("--no-charts", sansGraphiques, "sans graphes");
  // The comma splits one argument into several: --sections 0,1,6 gives 0, 1 and 6. The range check
  // matters further down, where each number is used as an index.
  app.add_option("--sections", sections,
                 "parties imprim\xC3\xA9" "es (0 texte, 1 style et cat\xC3\xA9gories, 2-5 classes, 6 relations, "
                 "8 \xC3\xA9pisodes, 9 verbes, 10 adjectifs ; par d\xC3\xA9" "faut toutes sauf le graphe)")
      ->check(CLI::Range(0, 10))->delimiter(',');
  app.add_option("--font", police, "police du rapport imprim\xC3\xA9");
  app.add_flag("--force", forcer, "remplacer les fichiers en sortie existants");
  app.add_option("--dico", dico, "les dictionnaires (par d\xC3\xA9" "faut : Dico du dossier du programme)");
  app.add_option("--list", documents.liste, "un fichier liste des documents");
  app.add_option("documents", documents.chemins, "les documents, analys\xC3\xA9s comme un seul texte");
  try {
    app.parse(argc, argv);  // argv[0] is the command's name
  } catch (const CLI::ParseError& e) {
    // app.exit prints the help or the error and gives 0 for help; the library's other codes become
    // 2.
    return app.exit(e) == 0 ? 0 : 2;
  }
  if (documents.vide() || (xlsx.empty() && pdf.empty())) {
    std::fprintf(stderr, "%s", app.help().c_str());
    return 2;
  }
#if !VARLEN_RAPPORT_PDF
  if (!pdf.empty()) return erreur("ce programme a \xC3\xA9t\xC3\xA9 construit sans Qt : --pdf n'est pas disponible");
#endif
  if (int c = verifierSortie(xlsx, forcer)) return c;
  if (int c = verifierSortie(pdf, forcer)) return c;

  if (!remplirListeFichiers(ctx, documents, "report")) return 1;
  try {
    ChargerDictionnaires(ctx, dico.empty() ? fs::path(ctx.etat.dossierProgramme) / "Dico" : fs::path(dico));
  } catch (const ArretProgramme& e) {
    if (!e.texte().empty()) erreur(ansiVersUtf8(e.texte()));
    return e.codeSortie();
  }
  if (int code = preparerRun(ctx, reglages, "report")) return code;
  if (int code = lancerAnalyse(ctx, "report")) return code;
  if (ctx.pileMots.nombreMots() == 0 || !ctx.analyse || !ctx.analyse->resultatsDisponibles)
    return erreur(ansiVersUtf8(ctx.catalogue.message(kMsgIllisibles)));

  if (!xlsx.empty()) {
    const std::vector<ClasseRapport> classes = ClassesDuRapport(*ctx.scenario, *ctx.analyse);
    // A refusal is itself the number of the catalogue message that explains it; 0 means that the
    // workbook can be built.
    if (const int refus = RefusRapportTableur(classes)) return erreur(ansiVersUtf8(ctx.catalogue.message(refus)));
    ParametresRapport p = parametresRapport(ctx.options);
    p.nature = tables == "selection" ? NatureTables::Selection : tables == "branche" ? NatureTables::Branche : NatureTables::Scenario;
    // The position in this array is cast to TypeGraphique, so the order must stay that of the
    // enumeration: secteurs is at 3 and becomes TypeGraphique(3). The option's check admits just
    // these six words.
    static const char* const kTypes[] = {"defaut", "barres", "histogramme", "secteurs", "aires", "radar"};
    for (int k = 0; k < 6; ++k)
      if (typeGraphique == kTypes[k]) p.type = TypeGraphique(k);
    p.maxGraphiques = maxGraphiques;
    p.graphiques = !sansGraphiques;
    if (p.nature != NatureTables::Scenario) {
      // The class is looked up in lower case and in ANSI, so the UTF-8 argument is converted
      // before the search. 0 stands for no class, both for a missing --class and for an unknown
      // name.
      p.selection = classe.empty() ? 0 : ctx.scenario->classeParNom(enMinuscules(utf8VersAnsi(classe)));
      if (p.selection == 0) return erreur("classe du Sc\xC3\xA9nario inconnue : \xC2\xAB " + classe + " \xC2\xBB (--class)");
    }
    const RapportTableur r = ConstruireRapportTableur(classes, p, ctx.catalogue);
    std::string message;
    if (!EcrireClasseurRapport(xlsx, r, p, ctx.catalogue, message)) return erreur(message);
    std::printf("xlsx\t%s\t%d tableaux\t%d graphes\n", xlsx.c_str(), r.nombreTableauxRemplis(), r.nombreGraphiques);
  }
#if VARLEN_RAPPORT_PDF
  if (!pdf.empty()) {
    if (sections.empty()) sections = {0, 1, 2, 3, 4, 5, 6, 8, 9, 10};
    std::vector<int> disponibles;
    const auto ok = sectionsDisponibles(ctx);
    // Sections the analysis cannot supply are dropped without a message, and so is the graph, even
    // when listed. The order given and repeats are kept: 6,1,6 stays 6,1,6 if both are available.
    for (int s : sections)
      if (s != section::Graphe && ok[size_t(s)]) disponibles.push_back(s);
    if (int c = ecrirePdf(ctx, pdf, disponibles, police)) return c;
  }
#endif
  return std::fflush(stdout) == 0 ? 0 : 1;
}
