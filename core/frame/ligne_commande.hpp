// The window program's command line: switches and one document.
//
//   -c<nom>          target 0 := the name (not selected after the run)
//   -e<chiffre>      a digit, stored (a non-digit is stored as invalid)
//   -f, -r           flags stored
//   -h<k><nom>       target 0 := the name, kind k; selected after the run when k is 1..4
//   -i               the named file is not checked
//   -l               the named file is a list file
//   -s[<scénario>]   the Scenario of the options becomes <scénario>.scn; alone: none
//   anything else not starting with "-" is a document (a later one replaces an earlier)
//
// Switches and their values are examined lower-cased (the letters of 1252 included);
// document paths and the Scenario name keep their case, since file names are
// case-sensitive here. "--help" and "--version" are for the programs to handle before.
#pragma once
#include <string>
#include <vector>

namespace varlen {

class Contexte;

struct ResultatLigneCommande {
  bool ok = true;
  std::string argumentFautif;  // UTF-8, put in place of "%s" in message 48
};

// Examines the arguments (argv[1..], UTF-8) into the current state and the options. On
// an empty argument, an unknown switch, -c/-e/-h without a value, or (unless -i) a named
// file that cannot be opened for reading, shows message 48 with the argument and
// returns ok = false: the program then ends. A document path is made absolute against
// the process's working folder.
ResultatLigneCommande analyserLigneCommande(Contexte& ctx, const std::vector<std::string>& arguments);

// Message 48 with `argument` (UTF-8) in place of "%s", in the core's Windows-1252.
std::string texteMessage48(Contexte& ctx, const std::string& argumentUtf8);

// After the command line, before the Scenario is loaded: when -s named a Scenario that
// is not in the Scenario folder, shows message 48 with its name and returns false (the
// program then ends).
bool verifierScenarioLigneCommande(Contexte& ctx);

}  // namespace varlen
