// Compiler of the semantic dictionary (frglex.sv8) from the open sources and our
// tables; entry point for `varlen-dict`.
#pragma once
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>

namespace varlen::semantique {

struct OptionsCompilation {
  std::filesystem::path sources;  // the downloaded sources (.cache/sources)
  std::filesystem::path tables;   // data/semantique
  std::filesystem::path sortie;   // frglex.sv8
  // Optional: one UTF-8 line per key telling where its classes come from.
  std::filesystem::path origines;
  std::array<uint8_t, 256> rangs{};  // letter ranks of the form lexicon (segment choice)
};

struct BilanCompilation {
  int32_t cles = 0, lemmes = 0, substantifs = 0, triplets = 0;
  std::array<int32_t, 3> classes{};
  int32_t parTable = 0, parTraduction = 0, parCognat = 0, parGenres = 0, parSynonymes = 0, parCompose = 0, parSuffixe = 0, sansClasse = 0;
  double secondes = 0;
};

// Builds and writes the dictionary. False with a message naming the file (and the
// line) that could not be read, or the reason the dictionary could not be written.
bool compilerSemantique(const OptionsCompilation& options, BilanCompilation& bilan, std::string& erreur);

// Command line of `varlen-dict semantique`: options --sources, --tables, --sortie,
// --origines. Returns the exit code.
int commandeSemantique(int argc, char** argv);

}  // namespace varlen::semantique
