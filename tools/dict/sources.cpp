/*
 * Reads two French lexicons, the tab-separated Lefff and a Hunspell dictionary pair, into
 * EntreeSource records. Each reader appends to the caller's vector, so both can fill the same
 * list. They build keys with cleLexique, lower-case lemmas in Windows-1252 and express verb tags
 * as the same number pairs, which makes their records comparable. A source that cannot be loaded
 * gives false with a message, while a form or category that cannot be used is skipped silently.
 */
#include "sources.hpp"

#include <fstream>
#include <sstream>
#include <unordered_map>

#include "frame/encodage.hpp"
#include "hunspell.hpp"
#include "tables.hpp"

namespace varlen::dict {

using Cat = EntreeSource::Cat;

// Gives (tense, mood): tense 1 present, 2 past, 3 future, 4 infinitive; mood 1 indicative, 2
// conditional, 3 subjunctive, 4 participle, 5 infinitive, 6 imperative. Imperfect and simple past
// share {2, 1} and cannot be told apart afterwards. {0, 0} means that the letter names no tense.
std::pair<uint8_t, uint8_t> tempsModeLefff(char l) {
  switch (l) {
    case 'P': return {1, 1};  // présent de l'indicatif
    case 'F': return {3, 1};  // futur
    case 'I': return {2, 1};  // imparfait
    case 'J': return {2, 1};  // passé simple
    case 'C': return {1, 2};  // conditionnel
    case 'Y': return {1, 6};  // impératif
    case 'S': return {1, 3};  // subjonctif présent
    case 'T': return {2, 3};  // subjonctif imparfait
    case 'K': return {2, 4};  // participe passé
    case 'G': return {1, 4};  // participe présent
    case 'W': return {4, 5};  // infinitif
    default: return {0, 0};
  }
}

namespace {

// Converts first because Windows-1252 has one byte per character, so accented letters can be
// lowered byte by byte.
std::string lemmeAnsi(const std::string& utf8) {
  std::string l = utf8VersAnsi(utf8);
  std::string r;
  for (char c : l) r += char(minuscule1252(uint8_t(c)));
  return r;
}

// A form of the sources that contains characters outside code page 1252 is left out.
bool convertible(const std::string& utf8, std::string& ansi) {
  ansi = utf8VersAnsi(utf8);
  return ansiVersUtf8(ansi) == utf8;
}

// The plural adds 3 to the person: "3ms" gives 3, "2p" gives 5. A tag with "_P" is never read as
// plural, and 0 means no person.
uint8_t personneDe(const std::string& trait) {
  // "1s", "3ms", "3p", "2p"...
  if (trait.empty() || trait[0] < '1' || trait[0] > '3') return 0;
  const bool pluriel = trait.find('p') != std::string::npos && trait.find("_P") == std::string::npos;
  const int p = trait[0] - '0';
  return uint8_t(pluriel ? p + 3 : p);
}

}  // namespace

bool lireLefff(const std::filesystem::path& chemin, std::vector<EntreeSource>& entrees, std::string& erreur) {
  std::ifstream f(chemin, std::ios::binary);
  if (!f) {
    erreur = "Lefff introuvable : " + chemin.string() + " (lancez scripts/fetch-sources.sh)";
    return false;
  }
  static const std::unordered_map<std::string, Cat> kCats = {
      {"v", Cat::Verbe},      {"auxAvoir", Cat::Verbe}, {"auxEtre", Cat::Verbe}, {"nc", Cat::Nom},
      {"np", Cat::NomPropre}, {"adj", Cat::Adj},        {"adv", Cat::Adv},       {"advneg", Cat::AdvNeg},
      {"coo", Cat::Coo},      {"csu", Cat::Csu},        {"prep", Cat::Prep},     {"det", Cat::Det},
      {"pro", Cat::Pro},      {"cln", Cat::Pro},        {"cla", Cat::Pro},       {"cld", Cat::Pro},
      {"clr", Cat::Pro},      {"clg", Cat::Pro},        {"cll", Cat::Pro},       {"clar", Cat::Pro},
      {"cldr", Cat::Pro},     {"prel", Cat::Pro},       {"pri", Cat::Pro},       {"ilimp", Cat::Pro},
      {"ce", Cat::Pro},       {"caimp", Cat::Pro},      {"que", Cat::Outil},     {"que_restr", Cat::Outil},
      {"clneg", Cat::Outil},  {"pres", Cat::Prep}};
  std::string ligne;
  size_t numero = 0;
  while (std::getline(f, ligne)) {
    ++numero;
    std::vector<std::string> c;
    std::istringstream in(ligne);
    std::string x;
    while (std::getline(in, x, '\t')) c.push_back(x);
    if (c.size() < 3) continue;
    auto it = kCats.find(c[1]);
    if (it == kCats.end()) continue;
    const std::string tag = c.size() > 3 ? c[3] : std::string();
    std::string forme;
    if (!convertible(c[0], forme)) continue;
    if (forme.find("__") != std::string::npos) continue;
    // Multi-word determiners and pronouns ("beaucoup de", "autre chose") are read word
    // by word: the parts keep their own category.
    if ((it->second == Cat::Det || it->second == Cat::Pro) && forme.find(' ') != std::string::npos) continue;
    EntreeSource e;
    e.cat = it->second;
    // A final dot marks an abbreviation, kept only for nouns, proper names and adverbs. It is
    // removed before cleLexique so that the key is built without it.
    if (forme.size() > 1 && forme.back() == '.') {
      if (e.cat != Cat::Nom && e.cat != Cat::NomPropre && e.cat != Cat::Adv) continue;
      forme.pop_back();
      e.abreviation = true;
    }
    e.cle = cleLexique(forme, &e.elide);
    if (e.cle.empty()) continue;
    e.lemme = lemmeAnsi(c[2]);
    e.sousCat = c[1];
    switch (e.cat) {
      case Cat::Verbe:
        // Each tense letter before the first digit adds a pair: "PS13s" gives {1, 1} and {1, 3},
        // then stops at the 1. A verb left without a tense is dropped.
        for (char l : tag) {
          auto tm = tempsModeLefff(l);
          if (tm.first != 0) e.tempsModes.push_back(tm);
          if (l >= '0' && l <= '9') break;
        }
        if (e.tempsModes.empty()) continue;
        e.masculinSingulier = tag.find("Kms") != std::string::npos || tag == "K";
        break;
      case Cat::Nom:
      case Cat::NomPropre:
        // "m" sets the flag, "ms" does not, and an empty tag leaves it false because it says
        // nothing about number.
        e.sansNombre = !tag.empty() && tag.find('s') == std::string::npos && tag.find('p') == std::string::npos;
        break;
      case Cat::Adj:
        e.participe = !tag.empty() && tag[0] == 'K';
        // A mark left out counts as fitting: "s" names no gender and "m" no number, so both can
        // serve as masculine singular.
        e.masculinSingulier = tag == "ms" || tag == "Kms" || tag == "s" || tag == "m";
        break;
      case Cat::Pro:
        e.personne = personneDe(tag);
        break;
      default:
        break;
    }
    entrees.push_back(std::move(e));
  }
  // Raw lines are counted, so a file whose lines were all skipped still succeeds.
  if (numero == 0) {
    erreur = "Lefff vide : " + chemin.string();
    return false;
  }
  return true;
}

bool lireDicollecte(const std::filesystem::path& aff, const std::filesystem::path& dic,
                    std::vector<EntreeSource>& entrees, std::string& erreur) {
  DictionnaireHunspell h;
  if (!h.charger(aff, dic, erreur)) return false;
  static const std::unordered_map<std::string, std::pair<uint8_t, uint8_t>> kVerbes = {
      {"ipre", {1, 1}}, {"iimp", {2, 1}}, {"ipsi", {2, 1}}, {"ifut", {3, 1}},
      {"cond", {1, 2}}, {"spre", {1, 3}}, {"simp", {2, 3}}, {"impe", {1, 6}},
      {"ppas", {2, 4}}, {"ppre", {1, 4}}, {"infi", {4, 5}}};
  // The callback runs for a form with its root and morphology; a return inside it skips that form
  // only.
  h.developper([&](const std::string& forme, const std::string& racine, const std::string& morpho) {
    std::vector<std::string> po;
    bool pluriel = false, singulier = false, invariable = false;
    std::istringstream in(morpho);
    std::string x;
    while (in >> x) {
      if (x.rfind("po:", 0) == 0) po.push_back(x.substr(3));
      if (x == "is:pl") pluriel = true;
      if (x == "is:sg") singulier = true;
      if (x == "is:inv") invariable = true;
    }
    EntreeSource base;
    base.origine = 1;
    base.cle = cleLexique(forme, &base.elide);
    if (base.cle.empty()) return;
    // lemmeAnsi takes UTF-8, so the Windows-1252 root is converted there and back.
    base.lemme = lemmeAnsi(ansiVersUtf8(racine));
    std::vector<std::pair<uint8_t, uint8_t>> tm;
    bool verbe = false;
    for (const std::string& p : po) {
      auto v = kVerbes.find(p);
      if (v != kVerbes.end()) tm.push_back(v->second);
      if (p.size() >= 2 && p[0] == 'v' && (p[1] >= '0' && p[1] <= '3')) verbe = true;
    }
    // A verb needs both a class tag starting with "v0" to "v3" and a tense. It yields one record
    // holding all its tenses, and any other class of the form is not recorded. If either is
    // missing, the loop below looks for the other classes.
    if (verbe && !tm.empty()) {
      EntreeSource e = base;
      e.cat = Cat::Verbe;
      e.tempsModes = tm;
      entrees.push_back(std::move(e));
      return;
    }
    for (const std::string& p : po) {
      // A form tagged both noun and adjective gives two records. Each starts from a fresh copy, so
      // flags of one class do not reach the next.
      EntreeSource e = base;
      if (p == "nom") {
        e.cat = Cat::Nom;
        e.sansNombre = invariable;
      } else if (p == "npr" || p == "prn" || p == "patr") {
        e.cat = Cat::NomPropre;
      } else if (p == "adj") {
        e.cat = Cat::Adj;
        // Without is:fem a form counts as masculine, so an adjective with one singular for both
        // genders qualifies.
        e.masculinSingulier = !pluriel && (singulier || invariable) &&
                              morpho.find("is:fem") == std::string::npos;
      } else if (p == "adv") {
        e.cat = Cat::Adv;
      } else if (p == "interj") {
        e.cat = Cat::Interjection;
      } else {
        continue;
      }
      entrees.push_back(std::move(e));
    }
  });
  return true;
}

}  // namespace varlen::dict
