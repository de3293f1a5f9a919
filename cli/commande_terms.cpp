// varlen-cli terms: the terminology of the analysed documents (recurring expressions
// built on nouns, recurring nouns the Scenario does not classify), most frequent first.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <string>

#include <nlohmann/json.hpp>

#include "analyse_outils.hpp"
#include "frame/contexte.hpp"
#include "frame/encodage.hpp"
#include "frame/options.hpp"
#include "wordsearch/terminologie.hpp"

using namespace varlen;

// Reads the options, runs the shared analysis, then extracts the terms and prints them as JSON or
// as a table. A failed option parse or analysis returns its own code, and a failed write returns
// 1.
int commande_terms(Contexte& ctx, int argc, char** argv) {
  CLI::App app{"Extrait la terminologie des documents analys\xC3\xA9s comme un seul texte : les expressions "
               "construites sur des substantifs et les substantifs que le Sc\xC3\xA9nario ne classe pas, "
               "avec leur nombre d'occurrences, les plus fr\xC3\xA9quents d'abord.",
               "varlen-cli terms"};
  AnalyseOutil a;
  OptionsTerminologie o;
  bool expressions = false, mots = false;
  app.add_option("DOCUMENTS", a.documents.chemins, "documents analys\xC3\xA9s ensemble");
  // Bound directly to the field of the extraction options, whereas the two flags below need their
  // combination worked out after parsing.
  app.add_flag("--significant", o.significatifs, "seulement les termes les plus significatifs");
  app.add_flag("--expressions", expressions, "seulement les expressions");
  app.add_flag("--words", mots, "seulement les substantifs non class\xC3\xA9s");
  a.declarer(app);
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    return ErreurOptions(app, e, "terms");
  }
  // Each flag, given alone, switches off the other kind of term. Given together they cancel out,
  // and the options keep their default values as if neither had been given.
  if (expressions && !mots) o.nonClasses = false;
  if (mots && !expressions) o.expressions = false;
  if (int code = AnalyserPourOutil(ctx, a, "terms")) return code;

  const ResultatTerminologie r = ExtraireTerminologie(ctx, o);
  // Read once and passed to TexteDuTerme in both branches, so that JSON and text spell a term the
  // same way.
  const bool souligne = ctx.options.commutateur(opt::UnderscoreSurMotsComposes);
  const std::vector<Terme> termes = TermesParFrequence(r);
  if (a.json) {
    using J = nlohmann::ordered_json;
    J j;
    J t = J::array();
    for (const Terme& x : termes)
      t.push_back({{"term", ansiVersUtf8(TexteDuTerme(x.expression, souligne))},
                   {"head", ansiVersUtf8(x.tete)},
                   {"count", x.compte},
                   {"expression", x.estExpression()}});
    j["terms"] = t;
    // This comes from the result, not from the --significant flag. The text output reports the
    // negative case through a catalogue message on standard error.
    j["significant"] = r.significatif();
    std::printf("%s\n", j.dump(2).c_str());
  } else {
    // The count is right-aligned on 6 columns: 42 is preceded by four blanks.
    for (const Terme& x : termes)
      std::printf("%6d  %s\n", x.compte, ansiVersUtf8(TexteDuTerme(x.expression, souligne)).c_str());
    if (!r.significatif()) std::fprintf(stderr, "%s\n", ansiVersUtf8(ctx.catalogue.message(2609)).c_str());
  }
  // Buffered write errors surface at this flush, so success is returned only after it.
  if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
    std::fprintf(stderr, "varlen-cli terms : \xC3\xA9" "criture impossible sur la sortie standard\n");
    return 1;
  }
  return 0;
}
