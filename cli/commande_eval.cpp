// varlen-cli eval: measured quality of the lexicon, morphology and reading choice on a
// treebank. With --gold-tokens the gold tokens of each sentence are analysed (lookup,
// locutions, reading choice, lemmas); the mapping of the universal categories to ours
// is documented in core/linguistic/evaluation.hpp. Without it, the raw text of each
// sentence goes through the tokenizer first (cli/eval_texte.hpp).
#include <cstdio>
#include <fstream>
#include <string>

#include "eval_texte.hpp"
#include "frame/contexte.hpp"
#include "frame/contexte_types.hpp"
#include "frame/encodage.hpp"
#include "linguistic/desambiguisation.hpp"
#include "linguistic/evaluation.hpp"
#include "linguistic/lemmes.hpp"
#include "linguistic/lexique.hpp"

using varlen::Contexte;

namespace varlen {

namespace fs = std::filesystem;

namespace {
// Follows the link to the real executable and goes up two levels: /opt/outil/bin/varlen-cli gives
// /opt/outil. When the link can't be read, the current folder is used.
fs::path dossierProgramme() {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  return ec ? fs::current_path() : exe.parent_path().parent_path();
}

void usage() {
  std::fprintf(stderr,
               "Usage : varlen-cli eval [--gold-tokens] FICHIER.conllu [--predictions FICHIER] [--errors FICHIER]\n"
               "                      [--dico DOSSIER]\n");
}
}  // namespace

// Returns 2 for a wrong command line, 1 when the treebank can't be read or the predictions can't
// be written, and the code of the stop when the dictionaries fail to load.
int commandeEval(Contexte& ctx, int argc, char** argv) {
  std::string conllu, predictions, fautes;
  fs::path dico = dossierProgramme() / "Dico";
  bool jetonsOr = false;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    // Takes the next argument and moves i past it, so the loop doesn't see it again; gives an
    // empty string at the end of the line.
    auto valeur = [&]() { return i + 1 < argc ? std::string(argv[++i]) : std::string(); };
    if (a == "--gold-tokens") {
      jetonsOr = true;
      // The file may follow the flag directly or stand elsewhere: "--gold-tokens --errors e.txt
      // a.conllu" leaves conllu empty here and fills it from the last argument.
      if (i + 1 < argc && argv[i + 1][0] != '-') conllu = valeur();
    } else if (a == "--predictions") {
      predictions = valeur();
    } else if (a == "--errors") {
      fautes = valeur();
    } else if (a == "--dico") {
      dico = valeur();
    } else if (a[0] != '-' && conllu.empty()) {
      // Only while no file is known: a second bare argument falls into the branch below and ends
      // with the usage.
      conllu = a;
    } else {
      usage();
      return 2;
    }
  }
  if (conllu.empty()) {
    usage();
    return 2;
  }
  std::vector<PhraseOr> phrases;
  std::string erreur;
  // Read before the dictionaries, so that a bad treebank is reported without waiting for them to
  // load.
  if (!lireConllu(conllu, phrases, erreur)) {
    std::fprintf(stderr, "varlen-cli eval : %s\n", erreur.c_str());
    return 1;
  }
  try {
    ChargerDictionnaires(ctx, dico);
  } catch (const ArretProgramme& e) {
    std::fprintf(stderr, "%s\n", ansiVersUtf8(e.texte()).c_str());
    return e.codeSortie();
  }
  std::ofstream sortie, sortieFautes;
  if (!fautes.empty()) sortieFautes.open(fautes, std::ios::binary);
  if (!predictions.empty()) {
    sortie.open(predictions, std::ios::binary);
    if (!sortie) {
      std::fprintf(stderr, "varlen-cli eval : écriture impossible de %s\n", predictions.c_str());
      return 1;
    }
  }
  // The raw text path prints its own results and gets both streams, opened or not. All that
  // follows is for gold tokens.
  if (!jetonsOr) return evaluerTexteBrut(ctx, phrases, sortie, sortieFautes);
  OutilsLectures outils{*ctx.matrices, *ctx.lexique, ctx.indexVerbes.get(), ctx.indexAdjectifs.get()};
  AnalyseJetons analyse(*ctx.lexique, outils, ctx.dictionnaireSemantique.get(), ctx.dictionnaireSubstantifs.get());
  MesuresEvaluation mesures;
  for (const PhraseOr& p : phrases) {
    // Predictions are parallel to the gold tokens: pr[k] belongs to p.jetons[k], and all the
    // indexing below relies on it.
    const std::vector<PredictionJeton> pr = analyse.analyser(p);
    // Filled for this sentence with the indices of the tokens whose category (fc) or lemma (fl) is
    // wrong.
    std::vector<size_t> fc, fl;
    mesures.ajouter(p, pr, &fc, &fl);
    // The token k in brackets with up to three neighbours on each side. The test on k keeps the
    // unsigned subtraction from wrapping: k = 1 starts at 0, k = 5 at 2.
    auto fenetre = [&](size_t k) {
      std::string t;
      for (size_t i = k >= 3 ? k - 3 : 0; i < p.jetons.size() && i <= k + 3; ++i)
        t += (i == k ? "[" : "") + ansiVersUtf8(p.jetons[i].forme) + (i == k ? "] " : " ");
      return t;
    };
    if (sortieFautes.is_open()) {
      // The gold category stands beside the predicted code, written as it is: a 0 stays 0 here,
      // while the predictions file below turns it into 8.
      for (size_t k : fc)
        sortieFautes << "categorie\t" << ansiVersUtf8(p.jetons[k].forme) << '\t' << p.jetons[k].upos << '\t'
                     << int(pr[k].code) << '\t' << fenetre(k) << '\n';
      // Same columns, except that the fourth holds the gold lemma, then the predicted one.
      for (size_t k : fl)
        sortieFautes << "lemme\t" << ansiVersUtf8(p.jetons[k].forme) << '\t' << p.jetons[k].upos << '\t'
                     << ansiVersUtf8(p.jetons[k].lemme) << " / " << ansiVersUtf8(pr[k].lemme) << '\t'
                     << fenetre(k) << '\n';
    }
    if (sortie.is_open()) {
      for (size_t k = 0; k < p.jetons.size(); ++k) {
        // Tokens that were not analysed get no line, so a sentence can have fewer lines than
        // tokens.
        if (!pr[k].analyse) continue;
        sortie << ansiVersUtf8(p.jetons[k].forme) << '\t' << int(pr[k].code == 0 ? 8 : pr[k].code) << '\t'
               << ansiVersUtf8(pr[k].lemme) << '\n';
      }
      // The empty line closes the sentence even when none of its tokens was written, which keeps
      // the sentences of the file in step with the treebank.
      sortie << '\n';
    }
  }
  // The measures have accumulated over all the sentences, so these are figures for the whole
  // treebank, not averages of sentence scores.
  std::printf("category accuracy: %.2f%%\n", mesures.precisionCategories());
  std::printf("lemma accuracy: %.2f%%\n", mesures.precisionLemmes());
  std::printf("unknown words: %.2f%%\n", mesures.tauxInconnus());
  std::printf("words: %ld, lemmas compared: %ld, non-proper-noun words: %ld\n", mesures.mots,
              mesures.lemmesCompares, mesures.motsNonPropres);
  return 0;
}

}  // namespace varlen

int commande_eval(Contexte& ctx, int argc, char** argv) { return varlen::commandeEval(ctx, argc, argv); }
