// Linked trie lookup and insertion, text store append and walk.
#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "linguistic/pile_mots.hpp"
#include "linguistic/trie.hpp"

using namespace varlen;

namespace {
// French-looking words: syllables drawn at random, 2..12 letters.
std::vector<std::string> motsSynthetiques(size_t n) {
  // Text is one byte per letter here: \xe9 is the accented e in Windows-1252, so that syllable
  // counts 3 bytes. One to four syllables of 2 to 4 bytes give words of 2 to 16 bytes.
  static const char* syllabes[] = {"ma", "ri", "on", "tel", "par", "que", "ven", "di",
                                   "ch\xe9", "au", "tre", "ment", "ble", "sion", "eur", "es"};
  // The fixed seed makes every call return the same sequence, whatever n is: a shorter list is the
  // beginning of a longer one. Duplicates are common, since a quarter or so of the words are one
  // of the 16 syllables alone.
  std::mt19937 gen(42);
  std::vector<std::string> mots;
  mots.reserve(n);
  for (size_t i = 0; i < n; ++i) {
    std::string m;
    int k = 1 + int(gen() % 4);
    for (int j = 0; j < k; ++j) m += syllabes[gen() % 16];
    mots.push_back(m);
  }
  return mots;
}
}  // namespace

static void BM_TrieInsertion(benchmark::State& state) {
  auto mots = motsSynthetiques(size_t(state.range(0)));
  for (auto _ : state) {
    // The trie is built anew on each pass, so its construction and destruction are timed with the
    // insertions. The size argument follows the word count: 10,000 words give 120,000.
    TrieLiee32 t(int32_t(state.range(0)) * 12);
    int32_t v = 1;
    for (const auto& m : mots) t.insererUnique(m, v++);
    benchmark::DoNotOptimize(t.longueur());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_TrieInsertion)->Arg(10000)->Arg(100000);

static void BM_TrieRecherche(benchmark::State& state) {
  auto mots = motsSynthetiques(size_t(state.range(0)));
  TrieLiee32 t(int32_t(state.range(0)) * 12);
  // Values start at 1 because the search below takes 0 as "not found".
  int32_t v = 1;
  for (const auto& m : mots) t.insererUnique(m, v++);
  // Same seed, so these are the first 10,000 words inserted above: the measure is one of
  // successful searches.
  auto requetes = motsSynthetiques(10000);
  for (auto _ : state) {
    int64_t trouves = 0;
    for (const auto& m : requetes) trouves += t.valeur(m) != 0;
    benchmark::DoNotOptimize(trouves);
  }
  state.SetItemsProcessed(state.iterations() * int64_t(requetes.size()));
}
BENCHMARK(BM_TrieRecherche)->Arg(10000)->Arg(100000);

static void BM_PileMotsAjoutEtParcours(benchmark::State& state) {
  auto mots = motsSynthetiques(1000);
  AttributsMot a{};
  a.categorie.code = code::Substantif;
  const int64_t n = state.range(0);
  for (auto _ : state) {
    PileMots p;
    p.Creer();
    // The 1,000 distinct words come round in turn: i = 1000 uses word 0 again.
    for (int64_t i = 0; i < n; ++i) p.Ajouter(mots[size_t(i % 1000)], " ", a, int32_t(i), 1, 0);
    p.Rembobiner();
    int64_t lus = 0;
    while (p.Suivant()) ++lus;
    benchmark::DoNotOptimize(lus);
    state.counters["octets_par_mot"] = double(p.memoireUtilisee()) / double(n);
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_PileMotsAjoutEtParcours)->Arg(1000000);
