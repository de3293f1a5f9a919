// The results of an analysis run on the command line: the options that choose them,
// the settings of the run (threshold, relations level, Scenario, Delimiters), the
// printed lists and the JSON document.
#pragma once
#include <cstdio>
#include <string>

#include <nlohmann/json.hpp>

namespace varlen {

class Contexte;

struct ChoixResultats {
  bool style = false;
  int categories = 0;  // 0 none, 1 significant only, 2 all
  int classes = 0;     // level 1..4, 0 none
  bool relations = false;
  bool rafales = false;
  bool episodes = false;
  bool remarquables = false;
  std::string lemmes;  // "verbs", "adjectives" or "nouns"
  bool json = false;

  // Settings of the run (-1 / empty: the options file's).
  int seuilMots = -1;     // --threshold-words N: minimum number of words
  int facteur = -1;       // --threshold-factor N: relevance factor (ten-thousandths)
  int niveauRelations = -1;
  int quantite = -1;      // quantity of remarkable propositions
  std::string scenario;   // --scenario FILE ("" with --no-scenario: none)
  bool sansScenario = false;
  std::string delimiteurs;

  // Any result asked for (the run then goes through the analysis phase).
  bool analyse() const {
    return style || categories || classes || relations || rafales || episodes || remarquables ||
           !lemmes.empty() || json;
  }
};

// Takes argv[i] (and its value) when it is one of the result or setting options;
// advances i past what it took. Returns 1 when taken, 0 when not one of them, -1 on a
// bad value (the message is written on standard error with `commande` in front).
int prendreOptionResultat(int argc, char** argv, int& i, ChoixResultats& c, const char* commande);

// The help lines of these options.
const char* aideOptionsResultats();

// Applies the settings to the options record, loads the Scenario and the Delimiters
// (after the dictionaries, so that the Scenario is checked against them). Returns 0,
// or the exit code after writing the error.
int preparerRun(Contexte& ctx, const ChoixResultats& c, const char* commande);

// Runs the whole analysis of the file list. Returns 0, or the exit code after
// writing the error.
int lancerAnalyse(Contexte& ctx, const char* commande);

// Prints the chosen results as text, or the whole JSON document with --json.
void imprimerResultats(Contexte& ctx, const ChoixResultats& c, std::FILE* sortie);
nlohmann::ordered_json resultatsJson(Contexte& ctx);

}  // namespace varlen
