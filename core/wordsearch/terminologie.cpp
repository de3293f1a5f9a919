/*
 * Walks the text store once, growing expressions word by word and counting them in a table, then
 * turns the counts into a sorted list of terms. ExtraireTerminologie holds the state between
 * words: the open expression, its head, and an adjective waiting for a noun, which is kept only
 * while no expression is open. Plurals are merged after the walk and before the thresholds, so
 * merged forms are judged on their sum. TermesParFrequence reorders a copy of the result.
 */
#include "wordsearch/terminologie.hpp"

#include <algorithm>
#include <unordered_map>

#include "analysis/contexte_analyse.hpp"
#include "frame/contexte.hpp"
#include "frame/contexte_types.hpp"
#include "linguistic/morphologie.hpp"
#include "linguistic/pile_mots.hpp"
#include "linguistic/scenario.hpp"
#include "linguistic/semantique.hpp"
#include "wordsearch/recherche_mots.hpp"

namespace varlen {

namespace {

constexpr int64_t kPasMax = 1000000;
constexpr size_t kLongueurEntree = 79;
constexpr size_t kLongueurExpression = 75;
constexpr size_t kLongueurAdjectifNom = 74;

struct Expression {
  int32_t compte = 0;
  std::string tete;
};

struct Table {
  std::unordered_map<std::string, int32_t> tetes;
  std::unordered_map<std::string, Expression> expressions;

  void compterTete(const std::string& tete) {
    if (tete.size() >= 2 && tete.size() <= kLongueurEntree) ++tetes[tete];
  }
  void compterExpression(const std::string& e, const std::string& tete) {
    if (e.size() > kLongueurExpression) return;
    Expression& x = expressions[e];
    // The same text can arrive with two heads, when its first word is read once as an adjective
    // and once as a noun; the first head met is kept.
    if (x.compte++ == 0) x.tete = tete;
  }
};

// Ends the expression: the word is followed by one of these marks.
bool coupeApres(const NoeudMot& n) {
  // Punctuation is stored on the word that follows it, so the marks after n are read from its
  // successor. The end of the text cuts too.
  const NoeudMot* s = n.suivant;
  if (!s || !s->texte) return true;
  for (size_t i = 0; i < sizeof s->ponctuation && s->ponctuation[i]; ++i) {
    switch (uint8_t(s->ponctuation[i])) {
      case '"': case '#': case '(': case ')': case '*': case '+': case ',': case '/':
      case '<': case '>': case '{': case '|': case 0xA7: case 0x93: case 0x94: case 0xAB: case 0xBB:
        return true;
      default:
        break;
    }
  }
  return false;
}

bool commenceParMonnaie(std::string_view w) {
  if (w.empty()) return false;
  const uint8_t c = uint8_t(w[0]);
  return c == '$' || c == 0x80 || c == 0xA3 || c == 0xA5;
}

std::string avecBlancs(std::string s) {
  std::replace(s.begin(), s.end(), '_', ' ');
  return s;
}

// Counts of plural entries go to their singular when it is an entry too.
template <typename Map, typename Ajouter>
void fusionnerPluriels(Map& m, Ajouter ajouter) {
  // The plural keys are copied out first because erasing inside the range loop would invalidate
  // its iterator, and sorted so that the order of merging does not depend on the hash order of the
  // map.
  std::vector<std::string> pluriels;
  for (const auto& [texte, valeur] : m)
    if (ressemblePluriel(texte)) pluriels.push_back(texte);
  std::sort(pluriels.begin(), pluriels.end());
  for (const std::string& p : pluriels) {
    std::string primaire, secondaire;
    if (!reduireSingulier(p, primaire, secondaire)) continue;
    for (const std::string& s : {primaire, secondaire}) {
      if (s.empty() || s == p) continue;
      auto singulier = m.find(s);
      auto pluriel = m.find(p);
      if (singulier == m.end() || pluriel == m.end()) continue;
      // The count must be added before the erase, which leaves the pluriel iterator dangling. With
      // 3 on the singular and 4 on the plural, one entry of 7 remains; a plural whose singular is
      // not in the map keeps its own entry.
      ajouter(singulier->second, pluriel->second);
      m.erase(pluriel);
      break;
    }
  }
}

// The Scenario classifies the word, directly or through one of its classes.
bool couvertParLeScenario(const Contexte& ctx, const std::string& mot) {
  const Scenario* sc = ctx.scenario.get();
  if (!sc || !sc->AIndex()) return false;
  // Heads carry blanks where stored words have underscores, so the head is put back into stored
  // form before the lookups.
  const std::string propre = NettoyerMot(mot);
  if (sc->ClasseDuMot(propre)) return true;
  if (!ctx.dictionnaireSemantique) return false;
  for (const SensSemantique& s : ctx.dictionnaireSemantique->consulter(propre))
    for (int n = 1; n <= 3; ++n)
      if (s.classes[size_t(n - 1)] && sc->classeDeClasseDictionnaire(n, s.classes[size_t(n - 1)])) return true;
  return false;
}

std::string cleTri(const std::string& s) {
  std::string plie;
  replierAccents(s, plie);
  return plie.empty() ? s : plie;
}

}  // namespace

ResultatTerminologie ExtraireTerminologie(Contexte& ctx, const OptionsTerminologie& options) {
  ResultatTerminologie r;
  PileMots& pile = ctx.pileMots;
  if (!pile.estCree() || !ctx.analyse) return r;
  const ContexteAnalyse& analyse = *ctx.analyse;
  Table table;
  std::string expression, tete, adjectif;
  auto finir = [&] {
    expression.clear();
    tete.clear();
  };
  for (const NoeudMot* n = pile.premier()->suivant; n && n != pile.fin() && r.pas < kPasMax; n = n->suivant) {
    ++r.pas;
    const std::string_view w = n->mot();
    if (w.empty() || w[0] == '/') {
      finir();
      adjectif.clear();
      continue;
    }
    const CategorieMot& c = n->attributs.categorie;
    const uint32_t reference = n->attributs.classement[0];
    // The noun that opens an expression is counted as a head; nouns that extend it are not. If
    // "grande" is read as an adjective, "de" as a preposition and both nouns pass this test,
    // "grande réforme de retraite" counts the head "réforme", then the expressions
    // "grande_réforme" and "grande_réforme_de_retraite".
    if (c.estNom() && !commenceParMonnaie(w) && analyse.frequence(1, reference) > 1) {
      if (expression.empty()) {
        tete = avecBlancs(std::string(w));
        table.compterTete(tete);
        expression = std::string(w);
        if (!adjectif.empty() && adjectif.size() + 1 + w.size() <= kLongueurAdjectifNom) {
          expression = adjectif + '_' + std::string(w);
          table.compterExpression(expression, tete);
        }
      } else if (expression.size() + 1 + w.size() <= kLongueurExpression) {
        expression += '_';
        expression += w;
        table.compterExpression(expression, tete);
      } else {
        finir();
      }
      adjectif.clear();
    } else if (c.code == code::Adjectif && !(w[0] >= '0' && w[0] <= '9')) {
      if (expression.empty()) {
        adjectif = std::string(w);
      } else if (expression.size() + 1 + w.size() <= kLongueurExpression) {
        expression += '_';
        expression += w;
        table.compterExpression(expression, tete);
      } else {
        finir();
      }
    } else {
      adjectif.clear();
      if (!expression.empty()) {
        if ((c.code == code::Preposition || c.code == code::Determinant) &&
            expression.size() + 1 + w.size() <= kLongueurExpression) {
          // The link word is appended but not counted, so no entry is made here for an expression
          // that stops at it.
          expression += '_';
          expression += w;
        } else {
          finir();
        }
      }
    }
    // This comes after the word was taken in, so the word before a comma still completes its
    // expression.
    if (coupeApres(*n)) {
      finir();
      adjectif.clear();
    }
  }

  fusionnerPluriels(table.tetes, [](int32_t& s, int32_t p) { s += p; });
  fusionnerPluriels(table.expressions, [](Expression& s, const Expression& p) { s.compte += p.compte; });

  // The two limits compare differently but agree: a noun (above 1) and an expression (at least 2)
  // both need 2 occurrences, or 3 with significatifs.
  const int32_t seuilMots = options.significatifs ? 2 : 1;        // count above
  const int32_t seuilExpressions = options.significatifs ? 3 : 2;  // count at least
  if (options.nonClasses)
    for (const auto& [mot, compte] : table.tetes)
      if (compte > seuilMots && !couvertParLeScenario(ctx, mot)) r.termes.push_back({mot, mot, compte});
  if (options.expressions)
    for (const auto& [texte, e] : table.expressions)
      if (e.compte >= seuilExpressions) r.termes.push_back({e.tete, texte, e.compte});
  // Keys with folded accents order the list; at an equal head the word itself comes before its
  // expressions.
  std::sort(r.termes.begin(), r.termes.end(), [](const Terme& a, const Terme& b) {
    const std::string ka = cleTri(a.tete), kb = cleTri(b.tete);
    if (ka != kb) return ka < kb;
    if (a.estExpression() != b.estExpression()) return !a.estExpression();
    return cleTri(a.expression) < cleTri(b.expression);
  });
  return r;
}

std::vector<Terme> TermesParFrequence(const ResultatTerminologie& r) {
  std::vector<Terme> t = r.termes;
  std::stable_sort(t.begin(), t.end(), [](const Terme& a, const Terme& b) { return a.compte > b.compte; });
  return t;
}

std::string TexteDuTerme(const std::string& expression, bool garderUnderscore) {
  return garderUnderscore ? expression : avecBlancs(expression);
}

int NuanceDuCompte(int32_t compte) {
  const int32_t c = std::min<int32_t>(compte, 255);
  // The limits are inclusive: 9 gives 2 and 10 gives 3.
  if (c <= 2) return 0;
  if (c <= 4) return 1;
  if (c <= 9) return 2;
  if (c <= 14) return 3;
  return 4;
}

}  // namespace varlen
