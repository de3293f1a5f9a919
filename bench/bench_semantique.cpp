// Semantic dictionary: loading the compiled frglex.sv8 (part of the start-up budget)
// and looking up the senses of a word with its retries.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "linguistic/semantique.hpp"

using namespace varlen;

namespace {
const std::filesystem::path kSv8 = std::filesystem::path(VARLEN_STAGE_DIR) / "Dico" / "frglex.sv8";
}

static void BM_ChargementSemantique(benchmark::State& state) {
  if (!std::filesystem::exists(kSv8)) {
    state.SkipWithError("pas de dictionnaire compilé");
    return;
  }
  for (auto _ : state) {
    DictionnaireSemantique d;
    DictionnaireSubstantifs s;
    d.charger(kSv8, s);
    benchmark::DoNotOptimize(d.nombreEntrees());
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(std::filesystem::file_size(kSv8)));
}
BENCHMARK(BM_ChargementSemantique)->Unit(benchmark::kMillisecond);

static void BM_ConsultationSemantique(benchmark::State& state) {
  if (!std::filesystem::exists(kSv8)) {
    state.SkipWithError("pas de dictionnaire compilé");
    return;
  }
  DictionnaireSemantique d;
  DictionnaireSubstantifs s;
  d.charger(kSv8, s);
  // Written forms, plurals, feminines, a hyphen, an amount, unknown words.
  const char* mots[] = {"maison", "chevaux", "yeux", "avocates", "pomme-de-terre", "12\x80", "zorglub",
                        "voitures", "livre", "temps", "boulang\xe8re", "xyzzy"};
  size_t n = 0;
  for (auto _ : state)
    for (const char* m : mots) n += d.consulter(m).size();
  benchmark::DoNotOptimize(n);
  state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(std::size(mots)));
}
BENCHMARK(BM_ConsultationSemantique);
