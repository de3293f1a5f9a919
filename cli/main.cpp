// varlen-cli: the analysis without a window, for scripts, tests and benchmarks.
//
// Start-up follows the window program's steps (core/frame/demarrage.hpp) with the
// window program's own files: the configuration "varlen.INI" and the options file
// "varlen.prm" of the same folder (or of the user's data folder), so that the user's
// options apply. The command line never writes the options file, never records a
// first-run choice and never copies the default files.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "console.hpp"
#include "options_conversion.hpp"
#include "frame/configuration.hpp"
#include "frame/contexte.hpp"
#include "frame/contexte_types.hpp"
#include "frame/demarrage.hpp"
#include "frame/dossiers.hpp"
#include "frame/registre.hpp"

using varlen::Contexte;

// Every command lives in cli/commande_<name>.cpp and defines
//   int commande_<name>(varlen::Contexte& ctx, int argc, char** argv);
// (argv[0] is the command's name). Adding a command is one line here.
#define VARLEN_COMMANDES(X)                                                              \
  X(infos, "dossiers, fichiers de configuration et d'options lus au d\xC3\xA9marrage")      \
  X(analyse, "analyse les documents comme un seul texte (--words, --tsv, --style, --json...)") \
  X(gexf, "exporte les r\xC3\xA9sultats vus par le Sc\xC3\xA9nario en fichiers GEXF (--out DOSSIER)") \
  X(scenario, "outils du Sc\xC3\xA9nario : import-owl, build, merge, check")              \
  X(report, "rapport tableur (--xlsx FICHIER) et rapport imprim\xC3\xA9 (--pdf FICHIER) d'une analyse") \
  X(text, "le texte des documents tel que l'analyse le lit, en UTF-8")                  \
  X(eval, "d\xC3\xA9" "coupage, cat\xC3\xA9gories et lemmes compar\xC3\xA9s \xC3\xA0 un corpus annot\xC3\xA9 (--gold-tokens)") \
  X(search, "occurrences d'un mot en concordance (CRIT\xC3\x88RES DOCUMENTS... [--json] [--width N])") \
  X(terms, "terminologie : expressions et substantifs non class\xC3\xA9s avec leurs occurrences")

// Expands the list into one declaration per command. The table below takes the address of each
// function, so a listed name with no definition fails when the program is linked, not when the
// command is typed.
#define VARLEN_DECLARER(nom, resume) int commande_##nom(Contexte& ctx, int argc, char** argv);
VARLEN_COMMANDES(VARLEN_DECLARER)
#undef VARLEN_DECLARER

namespace {

// One row of the command table. The name is the exact text expected on the command line, case
// included, and the summary appears only in the help.
struct Commande {
  const char* nom;
  int (*executer)(Contexte&, int, char**);
  const char* resume;
};

// The typed name and the function both come from the same token, so they cannot drift apart: the
// entry gexf becomes {"gexf", commande_gexf, its summary}.
#define VARLEN_ENTREE(nom, resume) {#nom, commande_##nom, resume},
constexpr Commande kCommandes[] = {VARLEN_COMMANDES(VARLEN_ENTREE)};
#undef VARLEN_ENTREE

void aide() {
  std::printf(
      "Usage : varlen-cli [--oui | --non] [--format NOM=on|off]... [--word-conversion binary|deep]\n"
      "                  COMMANDE [OPTIONS] [FICHIERS...]\n"
      "Analyse des textes fran\xC3\xA7" "ais sans fen\xC3\xAAtre.\n\n"
      "Options g\xC3\xA9n\xC3\xA9rales (avant la commande) :\n"
      "  --oui        r\xC3\xA9pond Oui (ou OK) \xC3\xA0 toutes les questions\n"
      "  --non        r\xC3\xA9pond Non (ou Annuler) \xC3\xA0 toutes les questions\n"
      "               (par d\xC3\xA9" "faut : la r\xC3\xA9ponse prudente propos\xC3\xA9" "e par chaque question)\n"
      "%s"
      "  --help       affiche cette aide\n"
      "  --version    affiche la version\n\n"
      "Commandes :\n", varlen::aideReglagesConversion());
  for (const Commande& c : kCommandes) std::printf("  %-12s %s\n", c.nom, c.resume);
  std::puts("\nLes messages et la progression s'affichent sur la sortie d'erreur.");
}

}  // namespace

// Checks the general options and the command name first, then builds the context, and only then
// hands over to the command. The exit status is 2 for a wrong command line, 1 when the message
// catalogue cannot be read, and otherwise whatever the command returns.
int main(int argc, char** argv) {
  namespace fs = std::filesystem;
  varlen::PolitiqueReponses politique = varlen::PolitiqueReponses::Defaut;
  varlen::ReglagesConversion conversion;
  int i = 1;
  // General options end at the first argument without a leading dash, so in "varlen-cli --oui
  // analyse --tsv" the --tsv is left for the command.
  for (; i < argc && argv[i][0] == '-'; ++i) {
    if (!std::strcmp(argv[i], "--help") || !std::strcmp(argv[i], "-h")) {
      aide();
      return 0;
    }
    if (!std::strcmp(argv[i], "--version")) {
      std::puts("varlen-cli 8.5");
      return 0;
    }
    // A result of 1 leaves i on the option's value and the loop's own increment steps past it.
    // With 0 the argument is tried against the remaining options, and with -1 the message is
    // already written.
    if (const int pris = conversion.prendre(argc, argv, i)) {
      if (pris < 0) return 2;
    } else if (!std::strcmp(argv[i], "--oui")) politique = varlen::PolitiqueReponses::Oui;
    else if (!std::strcmp(argv[i], "--non")) politique = varlen::PolitiqueReponses::Non;
    else {
      std::fprintf(stderr, "varlen-cli : option inconnue \xC2\xAB %s \xC2\xBB (voir --help)\n", argv[i]);
      return 2;
    }
  }
  // Options without a command print the same help as --help, but with a failing status so that a
  // script notices.
  if (i == argc) {
    aide();
    return 2;
  }
  const Commande* commande = nullptr;
  for (const Commande& c : kCommandes)
    if (!std::strcmp(argv[i], c.nom)) commande = &c;
  if (!commande) {
    std::fprintf(stderr, "varlen-cli : commande inconnue \xC2\xAB %s \xC2\xBB (voir --help)\n", argv[i]);
    return 2;
  }

  Contexte ctx;
  // ctx receives the addresses of these two locals. They outlive the command, but being declared
  // after ctx they are destroyed before it, so nothing run by its destructor may use them.
  varlen::BoitesConsole boites(politique);
  varlen::HoteJaugeConsole hote;
  ctx.boites = &boites;
  ctx.hoteJauge = &hote;

  std::error_code ec;
  // The link gives the running binary even when the shell found it through PATH and argv[0] is a
  // bare name. Where it cannot be read, argv[0] is resolved against the current folder.
  fs::path executable = fs::read_symlink("/proc/self/exe", ec);
  if (ec) executable = fs::absolute(argv[0], ec);
  varlen::preparerDemarrage(ctx, executable.parent_path() / "varlen");
  std::string erreur;
  // This message is written out in the code because the catalogue that would supply it is the
  // thing that failed.
  if (!varlen::chargerCatalogue(ctx, &erreur)) {
    std::fprintf(stderr, "varlen-cli : catalogue des messages illisible (%s)\n", erreur.c_str());
    return 1;
  }
  varlen::lireConfiguration(ctx.etat);
  if (ctx.etat.multiUserSetup) {
    varlen::Registre registre(varlen::Registre::cheminUtilisateur());
    varlen::procedureMultiUtilisateur(ctx, registre, nullptr, varlen::ModeDossiers::Consultation);
  }
  varlen::lireOptionsAuDemarrage(ctx, std::nullopt, /*verifierDefauts=*/false);
  // Applied after the options file is read, so that the switches of the command line have the last
  // word.
  conversion.appliquer(ctx);
  // The shift makes the command's name its argv[0]: for "varlen-cli --oui text a.txt", i is 2 and
  // the command gets argc 2 with "text" and "a.txt".
  return commande->executer(ctx, argc - i, argv + i);
}
