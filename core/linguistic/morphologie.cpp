/*
 * Turns inflected French forms into lemmas by testing endings and letting the lexicon or an index
 * choose among the rewritten candidates. For a verb, lemmeVerbe asks the index first, then runs
 * analyserTerminaisonVerbe, whose ending table is analyser and whose repairs are in postCorriger,
 * then tries candidatsInfinitifSupplementaires. lemmeAdjectif chains reduireSingulier with
 * femininVersMasculin, while lemmeNom goes through the irregular plurals, the parts of a compound
 * and then the suffix rule. Candidates may be non-words, so the order in which they are tested
 * matters.
 */
#include "linguistic/morphologie.hpp"

#include <utility>

#include "linguistic/lemmes.hpp"
#include "linguistic/lexique.hpp"

// Windows-1252 letters are written as octal escapes: é \351, è \350, ê \352, ë \353,
// à \340, â \342, ç \347, î \356, ï \357, ô \364, û \373, ù \371, ü \374.

namespace varlen {

namespace {

// A longer candidate becomes an empty string in borne, which lemmeVerbe skips like an absent one.
constexpr size_t kLongueurMax = 78;  // longest candidate a rule may build

bool finit(std::string_view w, std::string_view s) {
  return w.size() >= s.size() && w.substr(w.size() - s.size()) == s;
}
// w[-k]: k-th character from the end (1 = last), 0 when out of range.
char depuisFin(std::string_view w, size_t k) { return k <= w.size() ? w[w.size() - k] : 0; }
// Character at 0-based index i, 0 when out of range.
char a(std::string_view w, size_t i) { return i < w.size() ? w[i] : 0; }
// The count is clamped, so a size_t subtraction that wraps below zero gives the whole word instead
// of reading out of range.
std::string debut(std::string_view w, size_t n) { return std::string(w.substr(0, n < w.size() ? n : w.size())); }
// A candidate longer than the buffer allows is not built.
std::string borne(std::string s) { return s.size() > kLongueurMax ? std::string() : s; }

}  // namespace

bool ressemblePluriel(std::string_view w) {
  const size_t n = w.size();
  if (n < 2 || w[n - 2] == '_') return false;
  if (w[n - 1] == 's' && w[n - 2] != 's') return true;
  // "-oux" is not matched here, so "choux" or "genoux" reach their singular only through the
  // irregular table in lemmeNom.
  return n > 3 && (finit(w, "eux") || finit(w, "aux"));
}

bool reduireSingulier(std::string_view w, std::string& primaire, std::string& secondaire) {
  secondaire.clear();
  const size_t n = w.size();
  // On a false return primaire keeps whatever the caller had in it; only secondaire has been
  // cleared.
  if (!ressemblePluriel(w) || n <= 3 || w[n - 2] == '_') return false;
  if (w[n - 1] == 's') {
    primaire = debut(w, n - 1);
    return true;
  }
  if (finit(w, "aux")) {
    primaire = debut(w, n - 1);  // "-au"
    // "chevaux" has "v" before "aux" and gives "cheval", with "chevau" as second choice. "bateaux"
    // has "e" there and keeps "bateau" alone.
    if (n - 1 > 3 && w[n - 4] != 'e') {
      secondaire = primaire;
      primaire = debut(w, n - 3) + "al";
    }
    return true;
  }
  primaire = debut(w, n - 1);  // "-eux" -> "-eu"
  return true;
}

bool pluraliser(std::string_view w, std::string& pluriel) {
  const size_t n = w.size();
  if (n <= 1 || n > 77 || w[n - 2] == '_' || w[n - 1] == '_' || w[n - 1] == 's') return false;
  if (n > 3 && (finit(w, "al") || finit(w, "au"))) {
    // Both endings lose two letters: "cheval" becomes "chev" plus "aux", and "bateau" becomes
    // "bate" plus "aux".
    pluriel = debut(w, n - 2) + "aux";
    return true;
  }
  pluriel = std::string(w) + "s";
  return true;
}

bool femininVersMasculin(std::string_view w, std::string& primaire, std::string& secondaire) {
  secondaire.clear();
  const size_t n = w.size();
  if (n <= 1) return false;
  const char der = w[n - 1];
  if (der != 'e' && der != '\353') return false;
  if (n <= 2) {
    primaire = std::string(w);
    return true;
  }
  // Default step: drop the final e, then one of two equal letters left at the end.
  auto defaut = [&](std::string_view f) {
    std::string r = debut(f, f.size() - 1);
    // "bonne" is cut to "bonn" and then to "bon", while "grande" stops at "grand". Forms under
    // four letters keep a doubled letter.
    if (f.size() >= 4 && r.size() >= 2 && r[r.size() - 1] == r[r.size() - 2]) r.pop_back();
    return r;
  };
  if (der == '\353') {  // ë: "aiguë" -> "aigue" -> "aigu"
    std::string e = debut(w, n - 1) + "e";
    primaire = defaut(e);
    return true;
  }
  // From here on the plain cut is often a non-word kept as primaire, and the real masculine is in
  // secondaire: "actrice" gives "actric" and "acteur", "douce" gives "douc" and "doux". The caller
  // must check both against the lexicon.
  if (n > 6 && finit(w, "trice")) {
    secondaire = debut(w, n - 4) + "eur";
    primaire = defaut(w);
  } else if (n >= 5 && finit(w, "ouce")) {
    secondaire = debut(w, n - 2) + "x";
    primaire = defaut(w);
  } else if (n >= 5 && finit(w, "nche")) {
    secondaire = debut(w, n - 2);
    primaire = defaut(w);
  } else if (w == "s\350che") {
    primaire = "sec";
  } else if (w == "vieille") {
    primaire = "vieux";
  } else if (w == "folle") {
    primaire = "fou";
  } else if (w == "molle") {
    primaire = "mou";
  } else if (n >= 5 && finit(w, "lle")) {
    secondaire = defaut(w);
    // The character at n-3 becomes "a", at n-2 "u", and the form ends there: "-elle"
    // gives "-eau".
    std::string p = secondaire;
    // defaut has removed "e" and one "l", so one character is missing. "belle" (n = 5) gives
    // "bel", is widened to 4, and positions 2 and 3 become "au": "beau".
    if (p.size() < n - 1) p.resize(n - 1);
    p[n - 3] = 'a';
    p[n - 2] = 'u';
    p.resize(n - 1);
    primaire = p;
  } else if (n >= 5 && (finit(w, "\350re") || finit(w, "\350te"))) {
    // The grave accent is lost along with the final e: "légère" gives "lég" + "e" + "r", so
    // "léger".
    secondaire = debut(w, n - 3) + "e" + w[n - 2];
    primaire = defaut(w);
  } else if (n > 5 && finit(w, "euse")) {
    // Both masculines are plausible, so both are offered: "heureuse" needs "-eux" and "menteuse"
    // needs "-eur".
    secondaire = debut(w, n - 2) + "r";
    primaire = debut(w, n - 2) + "x";
  } else if (n >= 5 && finit(w, "gue")) {
    secondaire = debut(w, n - 2);
    primaire = defaut(w);
  } else if (n >= 5 && finit(w, "que")) {
    secondaire = debut(w, n - 3) + "c";
    primaire = defaut(w);
  } else if (n >= 5 && finit(w, "ive")) {
    secondaire = debut(w, n - 2) + "f";
    primaire = defaut(w);
  } else if (n >= 5 && finit(w, "\350ve")) {
    secondaire = debut(w, n - 3) + "ef";
    primaire = defaut(w);
  } else {
    primaire = defaut(w);
  }
  return true;
}

namespace {

// One pass of the ending table; P is the participle marker set by the rules that
// analyse a shortened form again.
bool analyser(std::string_view w, AnalyseVerbe& r, bool p) {
  r.temps = r.mode = 0;
  const size_t n = w.size();
  auto fixer = [&](uint8_t t, uint8_t m) {
    r.temps = t;
    r.mode = m;
  };
  auto S = [&](std::string v) { r.s = borne(std::move(v)); };
  auto D = [&](std::string v) { r.d = borne(std::move(v)); };
  auto D2 = [&](std::string v) { r.d2 = borne(std::move(v)); };
  const std::string f(w);
  const char c1 = depuisFin(w, 1);

  if (finit(w, "ra")) {
    // "mangera" is answered by the first candidate, "manger"; "montra" needs the second, "montr" +
    // "er".
    S(debut(w, n - 1));
    D(debut(w, n - 1) + "er");
    fixer(3, 1);
  } else if (finit(w, "ea")) {
    // The e that softens the g belongs to the infinitive, so only "r" is added: "mangea" gives
    // "manger".
    S(debut(w, n - 1) + "r");
    fixer(2, 1);
  } else if (c1 == 'a') {
    S(debut(w, n - 1) + "er");
    fixer(2, 1);
  } else if (finit(w, "ie")) {
    D(debut(w, n - 1) + "r");
    // This candidate outlives the second pass, which writes only s and d. "oublie" is analysed
    // again as "oubli", giving "oublir" and "oublendre", and "oublier" remains in d2.
    D2(f + "r");
    fixer(2, 4);
    return analyser(w.substr(0, n - 1), r, true);
  } else if (n >= 5 && (finit(w, "asse") || finit(w, "\342sse"))) {
    std::string s = debut(w, n - 4);
    // The cedilla is needed before "a" but not before "er": "plaçasse" leaves "plaç", which
    // becomes "plac" and then "placer".
    if (!s.empty() && s.back() == '\347') s.back() = 'c';
    S(s + "er");
    D(f + "r");
    fixer(2, 3);
  } else if (n >= 5 && finit(w, "isse")) {
    std::string s = debut(w, n - 4);
    if (!s.empty() && s.back() == '\347') s.back() = 'c';
    S(s + "ir");
    D(f + "r");
    fixer(2, 3);
  } else if (finit(w, "se")) {
    S(f + "r");
    fixer(1, 1);
  } else if (finit(w, "gue") || finit(w, "que")) {
    // Tested before the participle rule for "-ue", where the u would be dropped: "marque" must
    // give "marquer", while "venue" gives "venir".
    S(f + "r");
    fixer(1, 1);
  } else if (finit(w, "ue")) {
    S(debut(w, n - 2) + "ir");
    D(f + "r");
    fixer(2, 4);
  } else if (finit(w, "\351e")) {
    S(debut(w, n - 2) + "er");
    D(f + "r");
    fixer(2, 4);
  } else if (c1 == 'e') {
    S(f + "r");
    fixer(1, 1);
  } else if (finit(w, "rai")) {
    S(debut(w, n - 2));
    D(debut(w, n - 2) + "er");
    fixer(3, 1);
  } else if (finit(w, "ai")) {
    S(debut(w, n - 2) + "er");
    fixer(2, 1);
  } else if (finit(w, "ni")) {
    S(f + "r");
    fixer(2, 4);
  } else if (c1 == 'i' && p) {
    S(f + "r");
    // Reached only on a second pass, after a final "s", "t" or "e" was removed: "pris" becomes
    // "pri", then "pr" + "endre", so "prendre".
    D(debut(w, n - 1) + "endre");
    fixer(2, 1);
  } else if (c1 == 'i') {
    S(f + "r");
    fixer(2, 4);
  } else if (finit(w, "er")) {
    S(f);
  } else if (finit(w, "ir")) {
    S(f);
    fixer(2, 1);
  } else if (n >= 5 && (finit(w, "\342mes") || finit(w, "\342tes"))) {
    S(debut(w, n - 4) + "er");
    D(debut(w, n - 1) + "r");
    fixer(2, 1);
  } else if (n >= 5 && (finit(w, "\356mes") || finit(w, "\356tes"))) {
    S(debut(w, n - 4) + "ir");
    fixer(2, 1);
  } else if (n >= 5 && (finit(w, "\373mes") || finit(w, "\373tes"))) {
    S(debut(w, n - 4) + "oir");
    D(debut(w, n - 4) + "ire");
    fixer(2, 1);
  } else if (finit(w, "ais") || finit(w, "ait")) {
    S(debut(w, n - 3) + "er");
    D(debut(w, n - 3) + "ir");
    fixer(2, 1);
    // An "r" before the ending marks the conditional, whose stem is already the infinitive:
    // "aimerait" gives "aimer" in d2. The tense changes to 3, the mode stays 1.
    if (n >= 5 && depuisFin(w, 4) == 'r') {
      D2(debut(w, n - 3));
      r.temps = 3;
    }
    // Drops the "-iss-" extension down to its i: "finissait" (n = 9) keeps 4 characters and gives
    // "fini" + "r".
    if (n >= 7 && depuisFin(w, 4) == 's') D2(debut(w, n - 5) + "r");
  } else if (finit(w, "ons") && !finit(w, "ions") && !(n >= 6 && finit(w, "rons"))) {
    S(debut(w, n - 3) + "er");
    if (n >= 7 && depuisFin(w, 6) == 'i') D(debut(w, n - 5) + "r");
    fixer(1, 1);
  } else if (n >= 6 && finit(w, "rons")) {
    S(debut(w, n - 3));
    D(debut(w, n - 3) + "er");
    fixer(3, 1);
  } else if (n > 8 && finit(w, "assions")) {
    // The length test leaves "passions" (n = 8) to the next branch, which gives "passer";
    // "aimassions" is handled here and gives "aimer".
    S(debut(w, n - 7) + "er");
    D(debut(w, n - 4) + "er");
    fixer(2, 3);
  } else if (n >= 6 && finit(w, "ions")) {
    S(debut(w, n - 4) + "er");
    if (n >= 7) D(debut(w, n - 6) + "er");
    // Two stems are covered: "finissions" has "i" at n-7 and gives "fini" + "r", while
    // "partirions" has "t" there and gives "part" + "ir".
    if (n >= 8) D2(debut(w, n - 6) + (a(w, n - 7) == 'i' ? "r" : "ir"));
    fixer(1, 3);
  } else if (n >= 5 && finit(w, "iens")) {
    S(debut(w, n - 4) + "enir");
    fixer(1, 1);
  } else if (finit(w, "rs") || finit(w, "ss")) {
    return false;
  } else if (finit(w, "ants")) {
    // Counts as recognised although no candidate, tense or mode is set; lemmeVerbe looks at the
    // candidates, not at succes.
    return true;
  } else if (finit(w, "us")) {
    S(debut(w, n - 2) + "ir");
    fixer(2, 1);
  } else if (c1 == 's') {
    // The same rules then serve the form without its "s": "manges" is analysed as "mange" and
    // gives "manger".
    return analyser(w.substr(0, n - 1), r, true);
  } else if (finit(w, "it") && !finit(w, "ait")) {
    return analyser(w.substr(0, n - 1), r, true);
  } else if (finit(w, "ont")) {
    S(debut(w, n - 3));
    fixer(3, 1);
  } else if (n >= 6 && finit(w, "aient")) {
    S(debut(w, n - 5) + "er");
    D(debut(w, n - 5) + "ir");
    if (n >= 8 && a(w, n - 6) == 's')
      D2(debut(w, n - 7) + "r");
    else
      D2(debut(w, n - 5));
    fixer(depuisFin(w, 6) == 'r' ? 3 : 2, 1);
  } else if (n >= 5 && finit(w, "ient")) {
    S(debut(w, n - 2) + "r");
    D(debut(w, n - 3) + "r");
    // For the "-enir" verbs: "tient" keeps "t" and gives "tenir", after "tier" and "tir" were
    // offered.
    D2(debut(w, n - 4) + "enir");
    fixer(1, 1);
  } else if (finit(w, "\350rent")) {
    S(debut(w, n - 5) + "er");
    // Covers verbs whose own stem ends in "èr": "préfèrent" gives "préfèrer" here, and
    // postCorriger turns it into "préférer".
    D(debut(w, n - 3) + "er");
    fixer(2, 1);
  } else if (finit(w, "rent")) {
    std::string s = debut(w, n - 3);
    S(s);
    D(debut(w, n - 2) + "r");
    if (n >= 6 && s.size() >= n - 3) {
      // The last two letters of the stem are overwritten with "ir": "coururent" leaves "courur",
      // whose positions 4 and 5 change to give "courir".
      s[n - 5] = 'i';
      s[n - 4] = 'r';
      D2(s);
    }
    fixer(1, 1);
  } else if (n >= 8 && finit(w, "assent")) {
    S(debut(w, n - 6) + "er");
    if (depuisFin(w, 7) == 'e') D(debut(w, n - 6) + "r");
  } else if (n >= 8 && finit(w, "issent")) {
    S(debut(w, n - 5) + "r");
    D(debut(w, n - 2) + "r");
  } else if (n >= 5 && finit(w, "ent")) {
    S(debut(w, n - 2) + "r");
    const char avant = depuisFin(w, 4);
    // "dorment" offers "dormer" first and "dormir" here.
    if (avant != 'r' && avant != 's') D(debut(w, n - 3) + "ir");
    fixer(1, 1);
  } else if (finit(w, "ant")) {
    S(debut(w, n - 3) + "er");
    D(debut(w, n - 3) + "ir");
    if (n >= 7 && depuisFin(w, 6) == 'i') D2(debut(w, n - 5) + "r");
    fixer(1, 4);
  } else if (finit(w, "nt")) {
    S(debut(w, n - 2) + "r");
    fixer(1, 1);
  } else if (finit(w, "ut")) {
    S(debut(w, n - 2) + "ir");
    D(debut(w, n - 2) + "oir");
    fixer(2, 1);
  } else if (finit(w, "\342t")) {
    S(debut(w, n - 2) + "er");
    fixer(2, 3);
  } else if (finit(w, "\356t")) {
    S(debut(w, n - 2) + "ir");
    // Reads the candidate just stored in s, so S must run before this line.
    D(r.s + "e");
    // "connaît" keeps "conna" and gives "connaître", which the two candidates above cannot reach.
    if (n <= 73 && finit(w, "a\356t")) D2(debut(w, n - 2) + "\356tre");
    fixer(2, 3);
  } else if (c1 == 'u') {
    S(debut(w, n - 1) + "ir");
    fixer(2, 4);
  } else if (finit(w, "iez") && !(n >= 8 && finit(w, "assiez"))) {
    S(debut(w, n - 3) + "er");
    D(debut(w, n - 3) + "ir");
    // "finissiez" has "s" at n-5 and is cut before it, giving "fini" + "r"; "aimeriez" has "e"
    // there and gives "aime" + "r".
    if (n >= 6) D2(a(w, n - 5) == 's' ? debut(w, n - 5) + "r" : debut(w, n - 4) + "r");
    fixer(2, 1);
  } else if (n >= 8 && finit(w, "assiez")) {
    S(debut(w, n - 6) + "er");
    if (depuisFin(w, 7) == 'e') D(debut(w, n - 7) + "er");
    fixer(2, 3);
  } else if (finit(w, "ez") && !finit(w, "rez")) {
    S(debut(w, n - 1) + "r");
    D(debut(w, n - 2) + "ir");
    D2(debut(w, n - 4) + "r");
    fixer(1, 1);
  } else if (finit(w, "rez") && (n < 6 || !finit(w, "erez"))) {
    // Short forms and those without "-erez" are read as present: "courez" gives "courer", then
    // "courir". "aimerez" falls to the next branch as a future.
    S(debut(w, n - 1) + "r");
    D(debut(w, n - 2) + "ir");
    if (n >= 6 && finit(w, "irez")) D2(debut(w, n - 2));
    fixer(1, 1);
  } else if (finit(w, "erez")) {
    S(debut(w, n - 2));
    fixer(3, 1);
  } else if (c1 == '\351') {
    S(debut(w, n - 1) + "er");
    fixer(2, 4);
  } else {
    if (r.d.size() > 3 && finit(r.d, "ir")) {
      fixer(2, 1);
      return true;
    }
    return false;
  }
  return true;
}

void postCorriger(std::string& c) {
  const size_t n = c.size();
  // Removes the doubled vowel left by adding "er" to a stem that kept its e: "mangeer" becomes
  // "manger".
  if (n >= 3 && (c[n - 2] == 'e' || c[n - 2] == 'i') && c[n - 3] == c[n - 2]) c.erase(n - 2, 1);
  // The length is taken again because the erase above may have shortened the string.
  const size_t m = c.size();
  if (m >= 3 && c[m - 3] == '\347' && (c[m - 2] == 'a' || c[m - 2] == 'e' || c[m - 2] == 'i'))
    c[m - 3] = 'c';
  if (m >= 2 && c[m - 1] == 'r') {
    if (c[m - 2] == '\350' || c[m - 2] == '\351') c[m - 2] = 'e';
    // "préfèrer" has its "è" four characters from the end and becomes "préférer".
    if (m >= 4 && c[m - 4] == '\350') c[m - 4] = '\351';
  }
}

}  // namespace

AnalyseVerbe analyserTerminaisonVerbe(std::string_view w) {
  AnalyseVerbe r;
  // Forms outside this range return with no candidate, so lemmeVerbe goes on to its later steps.
  if (w.size() <= 3 || w.size() > 79) return r;
  r.succes = analyser(w, r, false);
  // Must run before the repairs, since it cuts the raw candidate: "mangeons" has "mangeer" in s,
  // so d2 becomes "mange"; cutting the repaired "manger" would give "mang".
  if (r.d2.empty() && r.s.size() > 4) r.d2 = r.s.substr(0, r.s.size() - 2);
  postCorriger(r.s);
  postCorriger(r.d);
  postCorriger(r.d2);
  return r;
}

std::vector<std::string> candidatsInfinitifSupplementaires(std::string_view w) {
  std::vector<std::string> c;
  const size_t n = w.size();
  if (n >= 6 && depuisFin(w, 5) == 'i' && depuisFin(w, 4) == 's' && depuisFin(w, 3) == 's')
    c.push_back(debut(w, n - 4) + "r");
  if (n >= 4) c.push_back(debut(w, n - 2) + "re");
  // Reaches verbs the ending table misses: "devez" yields "devre" from the line above and "devoir"
  // here.
  if (n < 76 && n >= 2) c.push_back(debut(w, n - 2) + "oir");
  return c;
}

bool replierAccents(std::string_view w, std::string& sortie) {
  sortie.clear();
  bool change = false;
  for (char ch : w) {
    if (sortie.size() >= 78) break;
    const uint8_t c = uint8_t(ch);
    char rempl = 0;
    if (c >= 224 && c <= 229) rempl = 'a';
    else if (c == 231) rempl = 'c';
    else if (c >= 232 && c <= 235) rempl = 'e';
    else if (c >= 236 && c <= 239) rempl = 'i';
    else if (c == 241) rempl = 'n';
    else if (c >= 242 && c <= 246) rempl = 'o';
    else if (c >= 249 && c <= 252) rempl = 'u';
    else if (c == 253 || c == 255) rempl = 'y';
    if (c == 223) {
      sortie += "ss";
      // One "ß" writes two characters, so 77 characters can grow to 79 and must be cut back.
      if (sortie.size() > 78) sortie.resize(78);
      change = true;
    } else if (rempl) {
      sortie += rempl;
      change = true;
    } else {
      sortie += ch;
    }
  }
  return change;
}

std::string_view lemmeAuxiliaire(std::string_view w) {
  // Every form of avoir begins with "a" or "eu"/"e\373", except "ont".
  if (!w.empty() && (w[0] == 'a' || (w[0] == 'e' && w.size() > 1 && (w[1] == 'u' || w[1] == '\373'))))
    return "avoir";
  if (w == "ont") return "avoir";
  return "\352tre";
}

uint16_t coderTempsMode(uint16_t v, uint8_t temps, uint8_t mode) {
  // The tense is stored less one in bits 2 and 3, so tense 3 writes 0x0008. The old bits are
  // cleared first, or the two values would merge.
  if (temps >= 1 && temps <= 4) v = uint16_t((v & ~0x000C) | ((temps - 1) << 2));
  if (mode >= 1 && mode <= 6) {
    // Mode codes do not follow the mode numbers, hence the table. From a code of 0, tense 3 with
    // mode 4 gives 0x0008 | 0x0040 = 0x0048.
    static constexpr uint16_t kModes[7] = {0, 0x00, 0x10, 0x20, 0x40, 0x70, 0x30};
    v = uint16_t((v & ~0x0070) | kModes[mode]);
  }
  return v;
}

std::string lemmeVerbe(std::string_view forme, const CategorieMot& lecture, const Lexique& lexique,
                       const IndexLemmes* verbes) {
  if (forme.empty()) return {};
  if (verbes) {
    std::string_view l = verbes->lemme(forme);
    if (!l.empty()) return std::string(l);
  }
  std::string_view w = forme;
  const size_t sep = forme.rfind('_');
  if (forme.size() >= 4 && sep != std::string_view::npos && sep + 1 < forme.size()) {
    // From here w is the part after the last "_", never empty thanks to the test on sep + 1. A
    // compound read as an infinitive is not returned whole; its last part still goes through the
    // steps below.
    w = forme.substr(sep + 1);
    if (verbes) {
      std::string_view l = verbes->lemme(w);
      if (!l.empty()) return std::string(l);
    }
  } else if (lecture.code == code::Verbe && lecture.attribut3 == mode_verbe::Infinitif) {
    return std::string(forme);
  }
  if (lecture.drapeaux & drapeau::Auxiliaire) return std::string(lemmeAuxiliaire(w));
  auto infinitif = [&](const std::string& c) {
    if (c.empty()) return false;
    // In English the verb index alone decides, so with a null index no candidate is accepted.
    if (lexique.anglais()) return verbes && verbes->numero(c) != 0;
    return lexique.lectureInfinitif(c);
  };
  AnalyseVerbe av = analyserTerminaisonVerbe(w);
  // The first accepted candidate wins, so the order s, d, d2 is a preference between real
  // infinitives.
  for (const std::string* c : {&av.s, &av.d, &av.d2})
    if (infinitif(*c)) return *c;
  int essais = 0;
  for (const std::string& c : candidatsInfinitifSupplementaires(w)) {
    if (++essais > 5) break;
    if (infinitif(c)) return c;
  }
  // A form of an auxiliary given another verb reading by a rule ("as" in "as-tu").
  for (uint16_t c : lexique.codesDirects(w))
    if (DecoderCode(c).drapeaux & drapeau::Auxiliaire) return std::string(lemmeAuxiliaire(w));
  return {};
}

std::string lemmeAdjectif(std::string_view forme, const Lexique& lexique) {
  std::string lemme;
  std::string p, s;
  // Once the form has been reduced, only its singulars are looked up. If the lexicon knows
  // neither, lemme stays empty and the form is returned as it came.
  if (ressemblePluriel(forme) && reduireSingulier(forme, p, s)) {
    if (lexique.connait(p))
      lemme = p;
    else if (!s.empty() && lexique.connait(s))
      lemme = s;
  } else if (lexique.connait(forme)) {
    lemme = std::string(forme);
  }
  if (lemme.empty()) return std::string(forme);
  const char der = lemme.back();
  if (der == 'e' || der == '\353') {
    std::string mp, ms;
    if (femininVersMasculin(lemme, mp, ms)) {
      // The adjective reading is required, not mere presence in the lexicon, because a cut form
      // may be a word of another class. Without one, the singular itself is the lemma.
      if (mp != lemme && lexique.aLecture(mp, code::Adjectif)) return mp;
      if (!ms.empty() && ms != lemme && lexique.aLecture(ms, code::Adjectif)) return ms;
    }
  }
  return lemme;
}

namespace {
// Plurals no suffix rule reaches (Windows-1252; "\234" is spelled "oe" as the scanner
// does).
constexpr std::pair<std::string_view, std::string_view> PLURIELS_IRREGULIERS[] = {
    {"yeux", "oeil"},           {"cieux", "ciel"},         {"a\357eux", "a\357eul"},
    {"travaux", "travail"},     {"vitraux", "vitrail"},    {"\351maux", "\351mail"},
    {"coraux", "corail"},       {"baux", "bail"},          {"soupiraux", "soupirail"},
    {"bijoux", "bijou"},        {"cailloux", "caillou"},   {"choux", "chou"},
    {"genoux", "genou"},        {"hiboux", "hibou"},       {"joujoux", "joujou"},
    {"poux", "pou"},            {"messieurs", "monsieur"}, {"mesdames", "madame"},
    {"mesdemoiselles", "mademoiselle"}, {"bonshommes", "bonhomme"}, {"gentilshommes", "gentilhomme"},
};

std::string singulier(std::string_view w) {
  std::string p, s;
  // Only the primary singular is used, so an "-aux" part of a compound becomes "-al" unless it
  // ends in "eaux".
  if (reduireSingulier(w, p, s)) return p;
  return std::string(w);
}
}  // namespace

namespace {
// A part of a compound that may carry the plural: unknown to the lexicon, or read
// first as a noun or an adjective.
bool partieNominale(std::string_view partie, const Lexique* lexique) {
  // Without a lexicon nothing can rule a part out, so both parts of a compound may be reduced.
  if (!lexique) return true;
  const uint16_t c = lexique->codeDirect(partie, 0);
  if (c == 0) return true;
  const uint8_t k = DecoderCode(c).code;
  return k == code::Substantif || k == code::Inconnu || k == code::Adjectif;
}

// A part the lexicon reads first as a noun without number ("pays", "temps", "poids")
// keeps its "s": "Pays de la Loire", "poids-lourd".
bool partieInvariable(std::string_view partie, const Lexique* lexique) {
  if (!lexique) return false;
  const CategorieMot c = DecoderCode(lexique->codeDirect(partie, 0));
  return (c.code == code::Substantif || c.code == code::Inconnu) && (c.attribut3 & 2) != 0;
}

std::string singulierDePartie(std::string_view partie, const Lexique* lexique) {
  return partieNominale(partie, lexique) && !partieInvariable(partie, lexique) ? singulier(partie)
                                                                                : std::string(partie);
}
}  // namespace

std::string lemmeNom(std::string_view forme, const CategorieMot& lecture,
                     const IClasseSemantique* classes, const Lexique* lexique) {
  const bool marque2 = (lecture.attribut3 & 2) != 0;
  if ((lecture.code == code::Substantif || lecture.code == code::Inconnu) && marque2)
    return std::string(forme);
  // Looked up before the length test and the suffix rule, which would turn "travaux" into
  // "traval".
  for (const auto& [pluriel, singulier] : PLURIELS_IRREGULIERS)
    if (forme == pluriel) return std::string(singulier);
  if (forme.size() <= 3) {
    // Three letters are too few to be reduced by rule ("bus", "cas", "pas"); a plural
    // the semantic dictionary files with its singular ("ans" with "an") is reduced.
    if (forme.size() == 3 && forme[2] == 's' && classes) {
      const uint32_t c = classes->classe(forme);
      if (c != 0 && classes->classe(forme.substr(0, 2)) == c) return std::string(forme.substr(0, 2));
    }
    return std::string(forme);
  }
  const size_t j = forme.find_first_of("-_");
  // Both parts must be non-empty. The split is at the first separator only, so "arc-en-ciel" gives
  // "arc" and "en-ciel".
  if (j != std::string_view::npos && j > 0 && j + 1 < forme.size()) {
    const std::string_view p1 = forme.substr(0, j), p2 = forme.substr(j + 1);
    const uint32_t c = classes ? classes->classe(forme) : 0;
    if (c != 0) {
      // A part that carries the class of the whole compound replaces it as lemma, the first part
      // being tried before the second.
      if (classes->classe(p1) == c) return std::string(p1);
      if (classes->classe(p2) == c) return std::string(p2);
      // A part is reduced only when the word rejoined keeps the class of the whole:
      // "sous-marins" gives "sous-marin", not "sou-marin"; "petit-fils" stays.
      const std::string s1 = singulierDePartie(p1, lexique), s2 = singulierDePartie(p2, lexique);
      // Ordered from both parts reduced, to the second alone, to the first alone. The loops skip a
      // candidate equal to the form, which would trivially match its own class.
      const std::string candidats[] = {s1 + forme[j] + s2, std::string(p1) + forme[j] + s2,
                                       s1 + forme[j] + std::string(p2)};
      for (const std::string& l : candidats)
        if (l != forme && classes->classe(l) == c) return l;
      // Or the rejoined word that the lexicon knows as a noun ("petits-enfants").
      if (lexique)
        for (const std::string& l : candidats)
          if (l != forme && lexique->aLecture(l, code::Substantif)) return l;
      return std::string(forme);
    }
    // With no class to compare, each part is reduced on its own and the original separator is put
    // back.
    return singulierDePartie(p1, lexique) + forme[j] + singulierDePartie(p2, lexique);
  }
  std::string p, s;
  if (!reduireSingulier(forme, p, s)) return std::string(forme);
  if (!s.empty() && classes) {
    const uint32_t c = classes->classe(forme);
    // The "-au" singular is taken only when the "-al" one does not share the class of the plural;
    // otherwise the choice passes to the lexicon test below.
    if (c != 0 && classes->classe(p) != c && classes->classe(s) == c) return s;
  }
  // "matériaux": "matériau" is a noun, "matérial" is not.
  if (!s.empty() && lexique && !lexique->aLecture(p, code::Substantif) && lexique->aLecture(s, code::Substantif))
    return s;
  return p;
}

}  // namespace varlen
