// Loading the compiled dictionaries (target: well under 100 ms for all of them) and
// the lookup of a word with all its readings.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "linguistic/desambiguisation.hpp"
#include "linguistic/lemmes.hpp"
#include "linguistic/lexique.hpp"

using namespace varlen;
namespace fs = std::filesystem;

namespace {
const fs::path kDico = fs::path(VARLEN_STAGE_DIR) / "Dico";

// Only the .lv8 file is looked for, as the sign that the dictionaries were built. On false the
// state already carries the error message, so the caller has to return before its timing loop.
bool present(benchmark::State& state) {
  if (fs::exists(cheminDictionnaire(kDico, 1, ".lv8"))) return true;
  state.SkipWithError("dictionnaires absents : lancez la compilation (varlen-dict build)");
  return false;
}
}  // namespace

static void BM_ChargerTousLesDictionnaires(benchmark::State& state) {
  if (!present(state)) return;
  for (auto _ : state) {
    // The four results live for one pass and are released at its end, still inside the timed loop,
    // so the figure covers loading plus release.
    auto m = MatricesDesambiguisation::charger(cheminDictionnaire(kDico, 1, ".zv8"));
    auto lx = Lexique::charger(cheminDictionnaire(kDico, 1, ".lv8"));
    auto v = IndexLemmes::charger(cheminDictionnaire(kDico, 1, ".vv8"));
    auto a = IndexLemmes::charger(cheminDictionnaire(kDico, 1, ".av8"));
    benchmark::DoNotOptimize(lx.get());
  }
  state.SetLabel("matrices, lexique, index des verbes et des adjectifs");
}
BENCHMARK(BM_ChargerTousLesDictionnaires)->Unit(benchmark::kMillisecond);

static void BM_ChargerLexique(benchmark::State& state) {
  if (!present(state)) return;
  for (auto _ : state) benchmark::DoNotOptimize(Lexique::charger(cheminDictionnaire(kDico, 1, ".lv8")));
}
BENCHMARK(BM_ChargerLexique)->Unit(benchmark::kMillisecond);

static void BM_LireMot(benchmark::State& state) {
  if (!present(state)) return;
  // Loaded once before the loop, so that the time per pass is that of the lookup.
  auto lx = Lexique::charger(cheminDictionnaire(kDico, 1, ".lv8"));
  const char* mots[] = {"le", "chat", "est", "chantaient", "maisons", "Parce", "heureuse", "fermement",
                        "zorglub", "qu", "grandes", "de", "la", "porte"};
  size_t i = 0;
  for (auto _ : state) {
    MotProposition m{};
    // With 14 words, pass 15 (i = 14) starts again at "le". The word is a fresh value-initialised
    // object on each pass, so no reading of the previous word can remain in it; building it is
    // part of the time.
    m.setTexte(mots[i++ % std::size(mots)]);
    benchmark::DoNotOptimize(LireMot(*lx, m, false));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LireMot);
