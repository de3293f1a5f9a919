// The converter switches of one varlen-cli run: "--format NAME=on|off" and
// "--word-conversion binary|deep", given before the command. They change the options
// read from the options file for this run only (the command line never writes it).
// Also the report of the documents refused because their format is switched off.
#pragma once
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "converters/convertisseurs.hpp"

namespace varlen {

class Contexte;

struct ReglagesConversion {
  std::vector<std::pair<Format, bool>> formats;
  std::optional<bool> wordApprofondie;

  // Takes argv[i] (and its value) when it is one of the two options; advances i past
  // what it took. 1 taken, 0 not one of them, -1 wrong value (the error was written).
  int prendre(int argc, char** argv, int& i);
  void appliquer(Contexte& ctx) const;
};

// The general options' help lines.
const char* aideReglagesConversion();

// Writes on standard error one line per document refused because its format is
// switched off, with the way to switch it on. Returns the number of such documents.
int signalerDocumentsRefuses(Contexte& ctx, const char* commande);

}  // namespace varlen
