// The loading phase on the public-domain novels of ../shared/data/corpus (about 755,000
// words) as one file list: loading, character sets, cutting, lookup, reading choice and
// the text store. Prints words per second, the text store's bytes per stored word and
// the growth of the peak resident memory per stored word.
//   build/bench/varlen_bench --benchmark_filter=Corpus
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "corpus_bench.hpp"
#include "memoire_processus.hpp"
#include "analysis/statistiques.hpp"
#include "frame/contexte.hpp"
#include "frame/contexte_types.hpp"
#include "intake/chargement.hpp"
#include "linguistic/lexique.hpp"

using namespace varlen;
using varlen::bench::memoireKio;
namespace fs = std::filesystem;

namespace {
void remettrePic() { std::ofstream("/proc/self/clear_refs") << "5"; }
}  // namespace

static void BM_CorpusChargerEtDecouper(benchmark::State& state) {
  const fs::path dico = fs::path(VARLEN_STAGE_DIR) / "Dico";
  const std::vector<std::string> fichiers = varlen::bench::fichiersDuCorpus();
  if (fichiers.empty()) {
    state.SkipWithError("corpus absent (../shared/data/corpus)");
    return;
  }
  Contexte ctx;
  try {
    ChargerDictionnaires(ctx, dico);
  } catch (const ArretProgramme&) {
    state.SkipWithError("dictionnaires absents (build/Dico)");
    return;
  }
  for (const std::string& f : fichiers) ctx.pileFichiers->Ajouter(f);
  ctx.pileMots.Creer();
  long picParMot = 0;
  for (auto _ : state) {
    ctx.pileMots.Vider();
    ctx.statistiques->RazStatistiques();
    const long avant = memoireKio("VmRSS");
    remettrePic();
    ChargerTousLesFichiers(ctx);
    // The first run grows the memory; the later ones reuse what it left: keep the largest.
    picParMot = std::max(picParMot, (memoireKio("VmHWM") - avant) * 1024 / std::max<int32_t>(1, ctx.statistiques->mots));
  }
  const double mots = double(ctx.statistiques->mots);
  state.counters["mots"] = mots;
  state.counters["mots/s"] = benchmark::Counter(mots * double(state.iterations()), benchmark::Counter::kIsRate);
  // Per word of the text; the "/" nodes that end the propositions are part of the cost.
  state.counters["octets/mot"] = double(ctx.pileMots.memoireUtilisee()) / std::max(1.0, mots);
  state.counters["pic/mot"] = double(picParMot);
}
BENCHMARK(BM_CorpusChargerEtDecouper)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
