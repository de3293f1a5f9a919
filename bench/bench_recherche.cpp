// The word tools on the analysed corpus of ../shared/data/corpus (about 755,000
// words, one analysis run before the measures): the parse of a criteria line, the
// search of a lemma with all its forms, the search of a word as written, and the
// terminology extraction.
//   build/bench/varlen_bench --benchmark_filter=Recherche
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "analysis/analyse.hpp"
#include "frame/contexte.hpp"
#include "frame/contexte_types.hpp"
#include "linguistic/lexique.hpp"
#include "linguistic/scenario.hpp"
#include "wordsearch/criteres_mots.hpp"
#include "wordsearch/recherche_mots.hpp"
#include "wordsearch/terminologie.hpp"

using namespace varlen;
namespace fs = std::filesystem;

namespace {
// The corpus analysed once for all the measures; null (with the reason) when the
// corpus or the dictionaries are missing.
Contexte* corpusAnalyse(std::string& raison) {
  static std::unique_ptr<Contexte> ctx;
  static std::string echec;
  static bool fait = false;
  if (!fait) {
    fait = true;
    auto c = std::make_unique<Contexte>();
    const fs::path corpus = fs::path(VARLEN_SHARED_DIR) / "data" / "corpus";
    std::vector<std::string> fichiers;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(corpus, ec))
      if (e.path().extension() == ".txt") fichiers.push_back(e.path().string());
    std::sort(fichiers.begin(), fichiers.end());
    try {
      if (fichiers.empty()) throw std::runtime_error("corpus absent (../shared/data/corpus)");
      ChargerDictionnaires(*c, fs::path(VARLEN_STAGE_DIR) / "Dico");
      c->scenario->Charger(fs::path(VARLEN_STAGE_DIR) / "Scenario" / "Concepts FR V8.scn");
      c->lexique->setFormesScenario(c->scenario.get());
      for (const std::string& f : fichiers) c->pileFichiers->Ajouter(f);
      if (!AnalyserLeTexte(*c)) throw std::runtime_error("analyse interrompue");
      ctx = std::move(c);
    } catch (const ArretProgramme&) {
      echec = "dictionnaires absents (build/Dico)";
    } catch (const std::exception& e) {
      echec = e.what();
    }
  }
  raison = echec;
  return ctx.get();
}

// The targets of the lemma senses of a criteria line, as varlen-cli search takes them.
std::vector<CibleRecherche> ciblesLemmes(Contexte& ctx, TScenParser& p, const char* ligne) {
  p.Analyser(ligne);
  std::vector<CibleRecherche> cibles;
  for (const SensMot& s : p.sens())
    if (s.niveau == niveau_sens::Substantif || s.estLectureLemme()) cibles.push_back(CibleDuSens(s, ctx));
  return cibles;
}
}  // namespace

static void BM_RechercheAnalyseCriteres(benchmark::State& state) {
  std::string raison;
  Contexte* ctx = corpusAnalyse(raison);
  if (!ctx) return state.SkipWithError(raison.c_str());
  TScenParser p(*ctx);
  for (auto _ : state) benchmark::DoNotOptimize(p.Analyser("femme, chemin de fer, marcher"));
}
BENCHMARK(BM_RechercheAnalyseCriteres)->Unit(benchmark::kMicrosecond);

static void BM_RechercheLemme(benchmark::State& state) {
  std::string raison;
  Contexte* ctx = corpusAnalyse(raison);
  if (!ctx) return state.SkipWithError(raison.c_str());
  TScenParser p(*ctx);
  const std::vector<CibleRecherche> cibles = ciblesLemmes(*ctx, p, "femme");
  size_t n = 0;
  for (auto _ : state) {
    const std::vector<Occurrence> o = ChercherOccurrences(ctx->pileMots, cibles, *ctx);
    n = o.size();
    benchmark::DoNotOptimize(o.data());
  }
  state.counters["occurrences"] = double(n);
  state.counters["mots"] = double(ctx->pileMots.positionMax());
}
BENCHMARK(BM_RechercheLemme)->Unit(benchmark::kMillisecond);

static void BM_RechercheConcordance(benchmark::State& state) {
  std::string raison;
  Contexte* ctx = corpusAnalyse(raison);
  if (!ctx) return state.SkipWithError(raison.c_str());
  TScenParser p(*ctx);
  const std::vector<CibleRecherche> cibles = ciblesLemmes(*ctx, p, "femme");
  for (auto _ : state) {
    size_t octets = 0;
    for (const Occurrence& o : ChercherOccurrences(ctx->pileMots, cibles, *ctx))
      octets += LigneDeConcordance(o, *ctx, 40).gauche.size();
    benchmark::DoNotOptimize(octets);
  }
}
BENCHMARK(BM_RechercheConcordance)->Unit(benchmark::kMillisecond);

static void BM_RechercheTerminologie(benchmark::State& state) {
  std::string raison;
  Contexte* ctx = corpusAnalyse(raison);
  if (!ctx) return state.SkipWithError(raison.c_str());
  size_t n = 0;
  for (auto _ : state) n = ExtraireTerminologie(*ctx, {}).termes.size();
  state.counters["termes"] = double(n);
}
BENCHMARK(BM_RechercheTerminologie)->Unit(benchmark::kMillisecond);
