/*
 * Measures the analyser on raw sentences against an annotated corpus. Each sentence is cut by our
 * own tokeniser, the words obtained are aligned with the corpus tokens, and the aligned
 * predictions feed the category and lemma scores. Two sets of counters add up over the sentences
 * and are printed at the end. The two output streams are optional and are written only if the
 * caller opened them.
 */
#include "eval_texte.hpp"

#include <cstdio>
#include <string>

#include "frame/contexte.hpp"
#include "frame/contexte_types.hpp"
#include "frame/encodage.hpp"
#include "linguistic/evaluation_texte.hpp"

namespace varlen {

int evaluerTexteBrut(Contexte& ctx, const std::vector<PhraseOr>& phrases, std::ofstream& predictions,
                     std::ofstream& fautes) {
  // Built once for the whole corpus. The lexicon is dereferenced, so it must be loaded before the
  // call.
  DecoupageTexte decoupage(*ctx.lexique, ctx.matrices.get(), ctx.indexVerbes.get(), ctx.indexAdjectifs.get(),
                           ctx.dictionnaireSemantique.get(), ctx.dictionnaireSubstantifs.get());
  MesuresDecoupage mesuresDecoupage;
  MesuresEvaluation mesures;
  long sansTexte = 0;
  for (const PhraseOr& p : phrases) {
    if (p.texte.empty()) {
      ++sansTexte;  // no raw text to cut: the sentence is left out
      continue;
    }
    const std::vector<MotDecoupe> mots = decoupage.decouper(p.texte);
    std::vector<size_t> malAlignes, fc, fl;
    // The alignment gives predictions indexed like p.jetons, which lets fc and fl point into both.
    // malAlignes refers to p.tokens instead, so the two kinds of index must not be mixed.
    const std::vector<PredictionJeton> pr = AlignerDecoupage(p, mots, mesuresDecoupage, &malAlignes);
    mesures.ajouter(p, pr, &fc, &fl);
    if (fautes.is_open()) {
      const std::string texte = ansiVersUtf8(p.texte);
      for (size_t t : malAlignes)
        fautes << "decoupage\t" << ansiVersUtf8(p.tokens[t].forme) << '\t' << p.id << '\t' << texte << '\n';
      for (size_t k : fc)
        fautes << "categorie\t" << ansiVersUtf8(p.jetons[k].forme) << '\t' << p.jetons[k].upos << '\t'
               << int(pr[k].code) << '\t' << p.id << '\n';
      for (size_t k : fl)
        fautes << "lemme\t" << ansiVersUtf8(p.jetons[k].forme) << '\t' << p.jetons[k].upos << '\t'
               << ansiVersUtf8(p.jetons[k].lemme) << " / " << ansiVersUtf8(pr[k].lemme) << '\t' << p.id << '\n';
    }
    if (predictions.is_open()) {
      // These are our own words, not the aligned predictions, so their number may differ from the
      // corpus. A blank line ends each sentence.
      for (const MotDecoupe& m : mots)
        predictions << ansiVersUtf8(m.affichage) << '\t' << int(m.code) << '\t' << ansiVersUtf8(m.lemme) << '\n';
      predictions << '\n';
    }
  }
  // Also true for an empty corpus, where both counts are 0, so that case ends with the same error.
  if (sansTexte == long(phrases.size())) {
    std::fprintf(stderr,
                 "varlen-cli eval : aucune phrase ne donne son texte (lignes \xC2\xAB # text = \xC2\xBB) ; "
                 "l'\xC3\xA9valuation sur les jetons du corpus se fait avec --gold-tokens\n");
    return 1;
  }
  std::printf("tokenisation agreement: %.2f%%\n", mesuresDecoupage.accord());
  std::printf("category accuracy: %.2f%%\n", mesures.precisionCategories());
  std::printf("lemma accuracy: %.2f%%\n", mesures.precisionLemmes());
  // Guarded against a corpus without words; 90 aligned out of 120 print as 75.00%.
  std::printf("on the gold words a word of ours covers (%.2f%%): categories %.2f%%, lemmas %.2f%%\n",
              mesures.mots ? 100.0 * double(mesures.motsAlignes) / double(mesures.mots) : 0.0,
              mesures.precisionCategoriesAlignes(), mesures.precisionLemmesAlignes());
  // The misaligned count is what remains: 100 tokens with 90 exact and 6 joined leave 4.
  std::printf("gold tokens: %ld, one word of ours each: %ld (%.2f%%), inside a joined word: %ld, misaligned: %ld\n",
              mesuresDecoupage.tokens, mesuresDecoupage.exacts, mesuresDecoupage.accordExact(),
              mesuresDecoupage.joints,
              mesuresDecoupage.tokens - mesuresDecoupage.exacts - mesuresDecoupage.joints);
  std::printf("words: %ld, lemmas compared: %ld, our words: %ld\n", mesures.mots, mesures.lemmesCompares,
              mesuresDecoupage.motsNotres);
  if (sansTexte) std::printf("sentences without text, left out: %ld\n", sansTexte);
  return 0;
}

}  // namespace varlen
