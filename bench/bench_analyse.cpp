// The whole analysis run on the public-domain novels of ../shared/data/corpus (about
// 755,000 words) as one file list, dictionaries loaded, with the default Scenario:
// loading and cutting, the three walks, relations, class lists, bursts, episodes and
// remarkable propositions. Prints words per second end to end, the share of the
// analysis phase, the peak resident memory and how many results the text got; the
// second run takes the corpus four times over (about 3 million words).
//   build/bench/varlen_bench --benchmark_filter=Analyse
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "corpus_bench.hpp"
#include "memoire_processus.hpp"
#include "analysis/analyse.hpp"
#include "analysis/contexte_analyse.hpp"
#include "analysis/progression.hpp"
#include "analysis/statistiques.hpp"
#include "frame/contexte.hpp"
#include "frame/contexte_types.hpp"
#include "intake/chargement.hpp"
#include "linguistic/lexique.hpp"
#include "linguistic/scenario.hpp"

using namespace varlen;
namespace fs = std::filesystem;
using varlen::bench::memoireKio;
using varlen::bench::preparerCorpus;

namespace {
// Processor time of the process, in seconds (the machine may be shared: wall time
// alone would count the other programs).
double secondesProcesseur() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

}  // namespace

static void BM_AnalyseCorpus(benchmark::State& state) {
  Contexte ctx;
  std::string raison;
  if (!preparerCorpus(ctx, raison, int(state.range(0)))) {
    state.SkipWithError(raison.c_str());
    return;
  }
  double secondesPhase = 0, secondesRun = 0, processeurRun = 0, processeurPhase = 0;
  for (auto _ : state) {
    const double p0 = secondesProcesseur();
    const auto debut = std::chrono::steady_clock::now();
    if (!AnalyserLeTexte(ctx)) {
      state.SkipWithError("analyse interrompue");
      return;
    }
    secondesRun = std::chrono::duration<double>(std::chrono::steady_clock::now() - debut).count();
    processeurRun = secondesProcesseur() - p0;
    state.SetIterationTime(secondesRun);
    // The analysis phase alone, on the same text store.
    const auto t0 = std::chrono::steady_clock::now();
    const double p1 = secondesProcesseur();
    InitialiserContexteAnalyse(ctx);
    Progression p;
    PhaseAnalyse(ctx, p);
    secondesPhase = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    processeurPhase = secondesProcesseur() - p1;
  }
  const double mots = double(ctx.statistiques->mots);
  state.counters["mots"] = mots;
  state.counters["mots/s"] = mots / secondesRun;
  state.counters["phase_s"] = secondesPhase;
  state.counters["mots/s_cpu"] = mots / processeurRun;
  state.counters["phase_cpu_s"] = processeurPhase;
  state.counters["propositions"] = double(ctx.statistiques->propositions);
  state.counters["rafales"] = double(ctx.analyse->rafales.rafales.size());
  state.counters["episodes"] = double(ctx.analyse->rafales.episodes.size());
  state.counters["remarquables"] = double(ctx.analyse->remarquables.retenues);
  state.counters["pic_Mio"] = double(memoireKio("VmHWM")) / 1024.0;
}
// The time is that of the whole run; the phase, timed again on its own, is phase_s.
// Argument: how many copies of the corpus make the text (4: about 3 million words).
BENCHMARK(BM_AnalyseCorpus)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();
