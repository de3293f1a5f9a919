// The analysis that the word tools of the command line (search, terms) run before they
// read the text store: the documents, the dictionaries, the Scenario and the
// Delimiters of the run, then the whole analysis.
#pragma once
#include <string>

#include "documents_cli.hpp"
#include "resultats_analyse.hpp"

namespace CLI {
class App;
}

namespace varlen {

class Contexte;

struct AnalyseOutil {
  DocumentsCli documents;
  std::string dico;  // empty: the Dico folder of the program folder
  ChoixResultats reglages;  // only the Scenario and Delimiters settings are used
  bool json = false;

  // Adds --dico, --scenario, --no-scenario, --delimiters, --list and --json.
  void declarer(CLI::App& app);
};

// Fills the file list, loads the dictionaries, the Scenario and the Delimiters and runs
// the analysis. Returns 0, or the exit code after writing the error.
int AnalyserPourOutil(Contexte& ctx, AnalyseOutil& a, const char* commande);

// The French error of CLI11 for a command, then its exit code (0 for --help).
int ErreurOptions(const CLI::App& app, const std::exception& e, const char* commande);

}  // namespace varlen
