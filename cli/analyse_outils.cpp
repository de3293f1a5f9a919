/*
 * Prepares a context for a word tool and turns each failure into a message and an exit code. The
 * options are bound to the fields of AnalyseOutil, which the parser fills before AnalyserPourOutil
 * reads them. The run then goes in a fixed order: file list, dictionaries, Scenario and
 * Delimiters, analysis; the first step that fails ends it. Parse errors take the separate path of
 * ErreurOptions.
 */
#include "analyse_outils.hpp"

#include <CLI/CLI.hpp>
#include <cstdio>
#include <filesystem>

#include "frame/contexte.hpp"
#include "frame/contexte_types.hpp"
#include "frame/encodage.hpp"
#include "linguistic/lexique.hpp"

namespace varlen {

namespace fs = std::filesystem;

namespace {
constexpr int kMsgIllisibles = 8;  // "Fichier(s) en entrée illisible(s). Traitement refusé."
}

void AnalyseOutil::declarer(CLI::App& app) {
  // CLI11 keeps references to the bound fields, so this object must outlive the parse. The literal
  // is cut after \xA9 because a hexadecimal escape takes every hex digit that follows, and the
  // "fa" of "faut" would be read as part of it.
  app.add_option("--dico", dico, "dossier des dictionnaires (par d\xC3\xA9" "faut : Dico du dossier du programme)");
  app.add_option("--scenario", reglages.scenario, "Sc\xC3\xA9nario de l'analyse (par d\xC3\xA9" "faut : celui des options)");
  app.add_flag("--no-scenario", reglages.sansScenario, "analyse sans Sc\xC3\xA9nario");
  app.add_option("--delimiters", reglages.delimiteurs, "fichier de D\xC3\xA9limiteurs");
  app.add_option("--list", documents.liste, "fichier liste des documents");
  app.add_flag("--json", json, "r\xC3\xA9sultat en JSON");
}

int AnalyserPourOutil(Contexte& ctx, AnalyseOutil& a, const char* commande) {
  if (a.documents.vide()) {
    std::fprintf(stderr, "varlen-cli %s : aucun document (voir --help)\n", commande);
    return 2;
  }
  if (!remplirListeFichiers(ctx, a.documents, commande)) return 1;
  try {
    ChargerDictionnaires(ctx, a.dico.empty() ? fs::path(ctx.etat.dossierProgramme) / "Dico" : fs::path(a.dico));
  } catch (const ArretProgramme& e) {
    // A stop without text prints nothing here, but its exit code is still returned. Texts are kept
    // in ANSI and converted for the terminal.
    if (!e.texte().empty()) std::fprintf(stderr, "varlen-cli %s : %s\n", commande, ansiVersUtf8(e.texte()).c_str());
    return e.codeSortie();
  }
  if (int code = preparerRun(ctx, a.reglages, commande)) return code;
  if (int code = lancerAnalyse(ctx, commande)) return code;
  // Tested after the run, since an analysis can end with code 0 and still leave no word in the
  // store.
  if (ctx.pileMots.nombreMots() == 0) {
    std::fprintf(stderr, "varlen-cli %s : %s\n", commande, ansiVersUtf8(ctx.catalogue.message(kMsgIllisibles)).c_str());
    return 1;
  }
  return 0;
}

int ErreurOptions(const CLI::App& app, const std::exception& e, const char* commande) {
  // CLI11 reports --help as an exception too, of the Success family. It is handled first, so that
  // the help goes to stdout with its own code instead of being written as an error with code 2.
  if (const auto* s = dynamic_cast<const CLI::Success*>(&e)) {
    std::fputs(app.help().c_str(), stdout);
    return s->get_exit_code();
  }
  const char* cause = "options incorrectes";
  if (dynamic_cast<const CLI::ExtrasError*>(&e)) cause = "argument inattendu";
  else if (dynamic_cast<const CLI::RequiredError*>(&e)) cause = "argument obligatoire manquant";
  else if (dynamic_cast<const CLI::ConversionError*>(&e) || dynamic_cast<const CLI::ValidationError*>(&e))
    cause = "valeur incorrecte";
  else if (dynamic_cast<const CLI::ArgumentMismatch*>(&e)) cause = "valeur manquante";
  std::fprintf(stderr, "varlen-cli %s : %s (%s ; voir --help)\n", commande, cause, e.what());
  return 2;
}

}  // namespace varlen
