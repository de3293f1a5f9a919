// The corpus of the benchmarks: the public-domain novels of ../shared/data/corpus
// (about 755,000 words) as the file list of a context with the dictionaries of the
// build and the default Scenario.
#pragma once
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "frame/contexte.hpp"
#include "frame/contexte_types.hpp"
#include "linguistic/lexique.hpp"
#include "linguistic/scenario.hpp"

namespace varlen::bench {

// The ".txt" files of the corpus in name order; empty when it is missing.
inline std::vector<std::string> fichiersDuCorpus() {
  namespace fs = std::filesystem;
  std::vector<std::string> fichiers;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(fs::path(VARLEN_SHARED_DIR) / "data" / "corpus", ec))
    if (e.path().extension() == ".txt") fichiers.push_back(e.path().string());
  std::sort(fichiers.begin(), fichiers.end());
  return fichiers;
}

// False (with the reason) when the corpus or the dictionaries are missing.
inline bool preparerCorpus(Contexte& ctx, std::string& raison, int copies = 1) {
  namespace fs = std::filesystem;
  const std::vector<std::string> fichiers = fichiersDuCorpus();
  if (fichiers.empty()) {
    raison = "corpus absent (../shared/data/corpus)";
    return false;
  }
  try {
    ChargerDictionnaires(ctx, fs::path(VARLEN_STAGE_DIR) / "Dico");
  } catch (const ArretProgramme&) {
    raison = "dictionnaires absents (build/Dico)";
    return false;
  }
  ctx.scenario->Charger(fs::path(VARLEN_STAGE_DIR) / "Scenario" / "Concepts FR V8.scn");
  ctx.lexique->setFormesScenario(ctx.scenario.get());
  for (int k = 0; k < copies; ++k)
    for (const std::string& f : fichiers) ctx.pileFichiers->Ajouter(f);
  return true;
}

}  // namespace varlen::bench
