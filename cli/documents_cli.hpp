// The documents of a varlen-cli command: paths given on the command line, or read from
// a list file with --list, checked and put into the file list of the run.
#pragma once
#include <string>
#include <vector>

namespace varlen {

class Contexte;

// Paths of the documents and the list file named on the command line.
struct DocumentsCli {
  std::vector<std::string> chemins;
  std::string liste;  // --list LISTFILE

  // Takes argv[i] when it names documents ("--list FILE" or a path not starting with
  // "-"); advances i past what it took. False when argv[i] is something else.
  bool prendre(int argc, char** argv, int& i);
  bool vide() const { return chemins.empty() && liste.empty(); }
};

// Fills ctx.pileFichiers with the documents in order. A list file holds one path per
// line (blank lines and lines starting with "#" are skipped); when it has a "[Files]"
// section only the lines of that section count, and a "Path=" setting before the
// sections gives the folder of relative paths (else the list file's own folder). The
// list file is never deleted. Beyond 10000 documents the others are left out with a
// warning. On a missing or unreadable document or list file, writes the error on
// standard error (prefixed with `commande`) and returns false.
bool remplirListeFichiers(Contexte& ctx, const DocumentsCli& documents, const char* commande);

// After a run: one line on standard error for each document that gave no text, with
// its path and the reason (the converters' report). True when there was none.
bool ecrireRapportConversion(const Contexte& ctx, const char* commande);

}  // namespace varlen
