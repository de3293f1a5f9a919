/*
 * Turns a sense into a search target, runs targets over the linked word store and renders the
 * words found with their surroundings. CibleDuSens builds the target, ChercherOccurrences walks
 * the nodes with MotDeLaCible as its test, and its occurrences feed LigneDeConcordance.
 * Occurrences hold pointers into the store, so the nodes must outlive them. Punctuation and tokens
 * are built in Windows-1252 and converted to UTF-8 before the contexts are measured or cut, so
 * widths count characters.
 */
#include "wordsearch/recherche_mots.hpp"

#include <algorithm>
#include <cstring>

#include "analysis/contexte_analyse.hpp"
#include "frame/contexte.hpp"
#include "frame/contexte_types.hpp"
#include "frame/encodage.hpp"
#include "frame/options.hpp"
#include "linguistic/evaluation_texte.hpp"
#include "linguistic/lexique.hpp"
#include "linguistic/pile_mots.hpp"
#include "linguistic/scenario.hpp"
#include "linguistic/semantique.hpp"
#include "scenario/nettoyage.hpp"
#include "wordsearch/criteres_mots.hpp"

namespace varlen {

// ---------------------------------------------------------------------------------

CibleRecherche CibleDuSens(const SensMot& s, const Contexte& ctx) {
  CibleRecherche c;
  // The order of the tests matters: a verb or adjective reading also has level 0, so it must be
  // taken through its lemma before the last branch would search for its bare form. A sense that
  // fits no branch, such as a disabled plain word, leaves valide false and matches nothing.
  if (s.niveau == niveau_sens::Substantif && s.lemme > 0) {
    c.selection = Selection::entree(s.lemme, code::Substantif);
    c.valide = true;
  } else if (s.estLectureLemme()) {
    c.selection = Selection::entree(s.lemme, s.categorie.code);
    c.valide = true;
  } else if (s.niveau >= 1 && s.niveau <= 3) {
    // Levels 1 to 3 sit at indexes 0 to 2, so level 2 reads classes[1]. A number that is still 0
    // after the lookup by name gives an invalid target.
    uint32_t id = s.classes[size_t(s.niveau - 1)];
    // A class added by the analysis for a word the dictionary does not know.
    if (!id && s.niveau == 1 && ctx.dictionnaireSemantique) id = ctx.dictionnaireSemantique->classeParNom(1, s.texte);
    c.selection = Selection::classe(s.niveau, id);
    c.valide = id != 0;
  } else if (s.niveau == niveau_sens::Groupe && s.groupe > 0) {
    c.selection = Selection::classe(niveau::Scenario, uint32_t(s.groupe));
    c.valide = true;
  } else if (s.niveau == niveau_sens::Mot && !s.desactive) {
    c.parForme = true;
    c.forme = NettoyerMot(s.texte);
    c.valide = !c.forme.empty();
  }
  return c;
}

bool MotDeLaCible(const NoeudMot& mot, const CibleRecherche& cible, const Contexte& ctx) {
  if (!cible.valide || mot.estFinProposition()) return false;
  if (cible.parForme) return mot.mot() == cible.forme;
  return MotCorrespond(mot, cible.selection, ctx.scenario.get());
}

std::vector<Occurrence> ChercherOccurrences(const PileMots& pile, const std::vector<CibleRecherche>& cibles,
                                            const Contexte& ctx) {
  std::vector<Occurrence> r;
  if (!pile.estCree()) return r;
  std::vector<CibleRecherche> valides;
  for (const CibleRecherche& c : cibles)
    if (c.valide) valides.push_back(c);
  if (valides.empty()) return r;
  int32_t proposition = 1;
  for (const NoeudMot* n = pile.premier()->suivant; n && n != pile.fin(); n = n->suivant) {
    // The markers that end propositions are nodes of the same chain: they advance the number and
    // are not tested. A word after two markers is therefore in proposition 3.
    if (n->estFinProposition()) {
      ++proposition;
      continue;
    }
    for (const CibleRecherche& c : valides)
      if (MotDeLaCible(*n, c, ctx)) {
        r.push_back({n, proposition});
        // Without this break a word that two targets stand for would be listed twice.
        break;
      }
  }
  return r;
}

const NoeudMot* ChercherMotDansTexte(const PileMots& pile, std::string_view mot, bool motEntier,
                                     const NoeudMot* apres) {
  if (!pile.estCree() || mot.empty()) return nullptr;
  // The search starts strictly after apres, so passing back the last result steps to the next one;
  // it does not wrap to the start.
  const NoeudMot* n = apres ? apres->suivant : pile.premier()->suivant;
  for (; n && n != pile.fin(); n = n->suivant) {
    if (n->estFinProposition()) continue;
    const std::string_view w = n->mot();
    if (motEntier ? w == mot : w.substr(0, mot.size()) == mot) return n;
  }
  return nullptr;
}

// ---------------------------------------------------------------------------------

namespace {
bool estFermante(uint8_t c) {
  return c == '.' || c == ',' || c == ')' || c == ']' || c == '}' || c == 0xBB || c == 0x85 || c == 0x94;
}
bool estHaute(uint8_t c) { return c == '!' || c == '?' || c == ';' || c == ':'; }
bool estOuvrante(uint8_t c) { return c == '(' || c == '[' || c == '{' || c == 0xAB || c == 0x93; }
bool estApostrophe(uint8_t c) { return c == '\'' || c == 0x92; }
}  // namespace

// Blanks in the input are dropped and rebuilt from the kind of each mark, and the first mark alone
// decides colle. For "?" the result is " ? " with colle true; for ",(" it is ", (", with no blank
// at the end because an opening mark holds on to the word that follows.
std::string PonctuationAffichee(std::string_view ponctuation, bool& colle) {
  std::string p;
  colle = false;
  bool debut = true;
  uint8_t dernier = 0;
  for (char brut : ponctuation) {
    const uint8_t c = uint8_t(brut);
    if (c == ' ' || c == 0) continue;
    if (estFermante(c) || estApostrophe(c)) {
      if (debut) colle = true;
    } else if (estHaute(c)) {
      if (debut) colle = true;
      if (p.empty() || p.back() != ' ') p += ' ';
    } else if (!p.empty() && p.back() != ' ') {
      p += ' ';
    }
    p += char(c);
    debut = false;
    dernier = c;
  }
  if (!p.empty() && !estApostrophe(dernier) && !estOuvrante(dernier)) p += ' ';
  return p;
}

std::string JetonAffiche(const NoeudMot& mot, bool garderUnderscore, bool premier) {
  bool colle = false;
  const std::string p =
      PonctuationAffichee(std::string_view(mot.ponctuation, ::strnlen(mot.ponctuation, sizeof mot.ponctuation)), colle);
  std::string r = premier || colle ? std::string() : std::string(" ");
  r += p;
  r += FormeAffichee(mot.mot(), mot.attributs, garderUnderscore);
  return r;
}

size_t longueurUtf8(std::string_view s) {
  size_t n = 0;
  for (char c : s)
    if ((uint8_t(c) & 0xC0) != 0x80) ++n;
  return n;
}

namespace {
// The last `n` characters of a UTF-8 text, and the first `n`.
std::string finUtf8(const std::string& s, size_t n) {
  // Walking back stops on a lead byte, so the cut never splits a character: the last 2 characters
  // of "été" start at byte 2 of 5 and give "té".
  size_t compte = 0;
  size_t i = s.size();
  while (i > 0 && compte < n) {
    --i;
    if ((uint8_t(s[i]) & 0xC0) != 0x80) ++compte;
  }
  return s.substr(i);
}
std::string debutUtf8(const std::string& s, size_t n) {
  size_t compte = 0;
  size_t i = 0;
  for (; i < s.size(); ++i) {
    if ((uint8_t(s[i]) & 0xC0) != 0x80) {
      // The test waits for the next lead byte, so the continuation bytes of the n-th character are
      // still kept.
      if (compte == n) break;
      ++compte;
    }
  }
  return s.substr(0, i);
}
// A token of the contexts: a word, or the punctuation that ends a proposition.
std::string jetonContexte(const NoeudMot& n, bool souligne) {
  if (!n.estFinProposition()) return ansiVersUtf8(JetonAffiche(n, souligne));
  bool colle = false;
  std::string p =
      PonctuationAffichee(std::string_view(n.ponctuation, ::strnlen(n.ponctuation, sizeof n.ponctuation)), colle);
  // The next word brings its own blank.
  if (!p.empty() && p.back() == ' ') p.pop_back();
  return ansiVersUtf8(p.empty() || colle ? p : " " + p);
}

std::string sansBlancs(std::string s) {
  const size_t d = s.find_first_not_of(' ');
  if (d == std::string::npos) return {};
  const size_t f = s.find_last_not_of(' ');
  return s.substr(d, f - d + 1);
}
}  // namespace

LigneConcordance LigneDeConcordance(const Occurrence& o, const Contexte& ctx, int largeur) {
  LigneConcordance l;
  const NoeudMot& w = *o.mot;
  const bool souligne = ctx.options.commutateur(opt::UnderscoreSurMotsComposes);
  const size_t n = size_t(std::max(largeur, 0));
  l.fichier = w.fichier;
  l.position = w.position;
  l.proposition = o.proposition;
  l.forme = ansiVersUtf8(FormeAffichee(w.mot(), w.attributs, souligne));
  const CategorieMot& c = w.attributs.categorie;
  if (ctx.lexique)
    l.lemme = ansiVersUtf8(LemmeMotStocke(w.mot(), c, w.valeur, *ctx.lexique, ctx.indexVerbes.get(),
                                          ctx.indexAdjectifs.get(), ctx.dictionnaireSemantique.get(),
                                          ctx.dictionnaireSubstantifs.get(), w.attributs.casse));

  // Left: the tokens before the word, in the same document, until the width is filled.
  std::string gauche;
  // Bytes are a cheap bound here: a character takes at most 4, so n * 4 + 8 bytes hold at least n
  // + 2 characters, and finUtf8 makes the exact cut afterwards.
  for (const NoeudMot* p = w.precedent; p && p->texte && p->fichier == w.fichier && gauche.size() < n * 4 + 8;
       p = p->precedent)
    gauche.insert(0, jetonContexte(*p, souligne));
  // The punctuation kept before the word itself belongs to the left side.
  std::string jeton = ansiVersUtf8(JetonAffiche(w, souligne));
  const std::string forme = l.forme;
  // The form is the tail of the token, so removing its bytes leaves what stands before the word: "
  // (mot" gives " (". The size test keeps the unsigned subtraction from wrapping.
  if (jeton.size() >= forme.size()) gauche += jeton.substr(0, jeton.size() - forme.size());
  l.gauche = sansBlancs(finUtf8(sansBlancs(gauche), n));

  std::string droite;
  for (const NoeudMot* s = w.suivant; s && s->texte && s->fichier == w.fichier && longueurUtf8(droite) < n + 1;
       s = s->suivant)
    droite += jetonContexte(*s, souligne);
  l.droite = sansBlancs(debutUtf8(sansBlancs(droite), n));
  return l;
}

}  // namespace varlen
