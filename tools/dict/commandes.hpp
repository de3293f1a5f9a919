// The commands of varlen-dict, one function each, and the options they share.
#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace varlen::dict {

// The program folder (the parent of the folder of the executable), where Dico/ and
// Messages/ live.
std::filesystem::path dossierProgramme();

// `build`: compiles every dictionary file into the dictionary folder.
int commandeBuild(const std::vector<std::string>& args);
// `lookup`: prints what the dictionaries know of each word.
int commandeLookup(const std::vector<std::string>& args);
// `train`: computes the weights, reading frequencies and basic vocabulary tables.
int commandeTrain(const std::vector<std::string>& args);
// `norms`: derives the 77 norms from the labelled style reference and measures the
// diagnosis against it.
int commandeNorms(const std::vector<std::string>& args);

}  // namespace varlen::dict
