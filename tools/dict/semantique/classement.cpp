#include "classement.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>

#include "frame/encodage.hpp"
#include "mots_francais.hpp"

namespace varlen::semantique {

namespace {

constexpr int kAucuneAncre = -4;  // no anchored ancestor: the lexicographer class decides
constexpr int kBloque = -1;       // an anchor says "no universe"
// Total weight of the noun senses of the translations below which they do not place a
// word: less than half of one translation from the English-French dictionary used
// only as a noun.
constexpr double kVoixMinimales = 0.3;

// English spellings that WordNet writes otherwise (colour -> color, theatre -> theater).
std::vector<std::string> variantesAnglaises(const std::string& e) {
  std::vector<std::string> v{e};
  auto remplacerFin = [&](const std::string& de, const std::string& par) {
    if (e.size() > de.size() + 2 && e.compare(e.size() - de.size(), de.size(), de) == 0)
      v.push_back(e.substr(0, e.size() - de.size()) + par);
  };
  remplacerFin("our", "or");
  remplacerFin("tre", "ter");
  remplacerFin("ise", "ize");
  remplacerFin("isation", "ization");
  remplacerFin("ogue", "og");
  if (e.find('-') != std::string::npos) {
    std::string s = e;
    std::replace(s.begin(), s.end(), '-', '_');
    v.push_back(s);
  }
  return v;
}

// The French word without accents, in ASCII ("hémorragie" -> "hemorragie").
std::string sansAccents(const std::string& mot) {
  std::string s;
  for (char ch : mot) {
    const uint8_t c = uint8_t(ch);
    if (c == 0x9C) s += "oe";
    else if (c == 0xE6) s += "ae";
    else if (c >= 0xE0 && c <= 0xE5) s += 'a';
    else if (c == 0xE7) s += 'c';
    else if (c >= 0xE8 && c <= 0xEB) s += 'e';
    else if (c >= 0xEC && c <= 0xEF) s += 'i';
    else if (c >= 0xF2 && c <= 0xF6) s += 'o';
    else if (c >= 0xF9 && c <= 0xFC) s += 'u';
    else if (c == 0xFF || c == 0xFD) s += 'y';
    else if (c < 0x80) s += ch;
    else return {};
  }
  return s;
}

// English spellings of a French word by the regular correspondences of learned words.
std::vector<std::string> cognats(const std::string& mot) {
  const std::string s = sansAccents(mot);
  std::vector<std::string> r;
  if (s.size() < 5) return r;
  // A past participle used as a noun ("drogué", "accordé") is no cognate of the English
  // noun without its accent; "-té" nouns (qualité, société) are.
  const bool participe = uint8_t(mot.back()) == 0xE9 || (mot.size() > 2 && uint8_t(mot[mot.size() - 2]) == 0xE9 && mot.back() == 'e');
  if (participe) {
    if (s.size() > 4 && s.compare(s.size() - 2, 2, "te") == 0) r.push_back(s.substr(0, s.size() - 2) + "ty");
    return r;
  }
  auto fin = [&](const char* f) {
    const size_t n = std::strlen(f);
    return s.size() > n + 2 && s.compare(s.size() - n, n, f) == 0;
  };
  auto remplacer = [&](const char* f, const char* par) {
    if (fin(f)) r.push_back(s.substr(0, s.size() - std::strlen(f)) + par);
  };
  r.push_back(s);
  remplacer("isation", "ization");
  remplacer("issement", "ment");
  remplacer("ement", "ment");
  remplacer("ite", "ity");
  remplacer("te", "ty");
  remplacer("ie", "y");
  remplacer("ie", "ia");
  remplacer("ique", "ic");
  remplacer("ique", "ics");
  remplacer("isme", "ism");
  remplacer("iste", "ist");
  remplacer("eur", "or");
  remplacer("eur", "er");
  remplacer("ose", "osis");
  remplacer("ine", "in");
  remplacer("aire", "ary");
  remplacer("oire", "ory");
  remplacer("if", "ive");
  remplacer("re", "er");
  remplacer("at", "ate");
  remplacer("logue", "logist");
  remplacer("e", "");
  r.erase(std::remove_if(r.begin(), r.end(), [](const std::string& e) { return e.size() < 5; }), r.end());
  return r;
}

}  // namespace

Classeur::Classeur(const TablesSemantiques& tables, const WordNet& wordnet,
                   const DictionnaireBilingue& francaisAnglais, const DictionnaireBilingue& anglaisFrancais,
                   const Thesaurus& thesaurus)
    : tables_(tables), wordnet_(wordnet), francaisAnglais_(francaisAnglais), thesaurus_(thesaurus) {
  ancreDuSynset_.assign(wordnet.nombreSynsets(), -1);
  for (size_t i = 0; i < tables.ancres.size(); ++i) {
    const int32_t s = wordnet.trouver(tables.ancres[i].synset);
    if (s < 0) throw ErreurSource{tables.ancres[i].origine + " : synset inconnu de WordNet « " + tables.ancres[i].synset + " »"};
    if (ancreDuSynset_[size_t(s)] >= 0)
      throw ErreurSource{tables.ancres[i].origine + " : synset déjà ancré par " +
                         tables.ancres[size_t(ancreDuSynset_[size_t(s)])].origine};
    ancreDuSynset_[size_t(s)] = int(i);
  }
  universSynset_.assign(wordnet.nombreSynsets(), kInconnu);
  sourceSynset_.assign(wordnet.nombreSynsets(), -1);
  for (size_t s = 0; s < wordnet.nombreSynsets(); ++s) calculerUnivers(int32_t(s), 0);
  // Named individuals (a town, a river, a famous person) take the instance universe of
  // the nearest anchor above the classes they belong to, when one is given.
  for (size_t s = 0; s < wordnet.nombreSynsets(); ++s) {
    if (!wordnet.synset(int32_t(s)).instance) continue;
    for (int32_t p : wordnet.synset(int32_t(s)).parents) {
      const int a = ancreDesInstances(p, 0);
      if (a < 0) continue;
      const int u = tables.ancres[size_t(a)].universInstances;
      universSynset_[s] = u >= 0 ? u : kBloque;
      sourceSynset_[s] = a;
      break;
    }
  }
  for (size_t s = 0; s < wordnet.nombreSynsets(); ++s) {
    if (universSynset_[s] == kAucuneAncre) {
      universSynset_[s] = tables.parClasseLexicale[size_t(wordnet.synset(int32_t(s)).classeLexicale)];
      sourceSynset_[s] = -1;
    } else if (universSynset_[s] == kBloque) {
      universSynset_[s] = -1;
    }
  }
  for (const auto& [anglais, entrees] : anglaisFrancais.toutes())
    for (const auto& e : entrees)
      for (const std::string& f : e.traductions) {
        auto& liste = inverse_[f];
        if (std::find(liste.begin(), liste.end(), anglais) == liste.end()) liste.push_back(anglais);
      }
}

// Raw universe from the nearest anchor: >= 0 a universe, kBloque, or kAucuneAncre.
int Classeur::calculerUnivers(int32_t s, int profondeur) {
  int& u = universSynset_[size_t(s)];
  if (u != kInconnu) return u;
  if (const int a = ancreDuSynset_[size_t(s)]; a >= 0) {
    u = tables_.ancres[size_t(a)].univers >= 0 ? tables_.ancres[size_t(a)].univers : kBloque;
    sourceSynset_[size_t(s)] = a;
    return u;
  }
  int resultat = kAucuneAncre;
  int source = -1;
  if (profondeur < 40) {
    for (int32_t p : wordnet_.synset(s).parents) {
      const int r = calculerUnivers(p, profondeur + 1);
      if (r != kAucuneAncre) {
        resultat = r;
        source = sourceSynset_[size_t(p)];
        break;
      }
    }
  }
  u = resultat;
  sourceSynset_[size_t(s)] = source;
  return u;
}

int Classeur::ancreDesInstances(int32_t s, int profondeur) const {
  if (const int a = ancreDuSynset_[size_t(s)]; a >= 0 && tables_.ancres[size_t(a)].universInstances != -2) return a;
  if (profondeur >= 40) return -1;
  for (int32_t p : wordnet_.synset(s).parents)
    if (const int a = ancreDesInstances(p, profondeur + 1); a >= 0) return a;
  return -1;
}

std::string Classeur::origineDuSynset(int32_t s) const {
  const auto& syn = wordnet_.synset(s);
  std::string r = syn.mots.empty() ? std::string("?") : syn.mots[0];
  r += " (" + std::string(nomClasseLexicale(syn.classeLexicale)) + ")";
  if (const int a = sourceSynset_[size_t(s)]; a >= 0)
    r += " sous " + tables_.ancres[size_t(a)].synset + " [" + tables_.ancres[size_t(a)].origine + "]";
  else
    r += " [wordnet.txt, classe " + std::string(nomClasseLexicale(syn.classeLexicale)) + "]";
  return r;
}

const std::vector<std::string>* Classeur::anglaisVers(const std::string& mot) const {
  auto it = inverse_.find(mot);
  return it == inverse_.end() ? nullptr : &it->second;
}

void Classeur::voter(const std::string& anglais, double poids, std::vector<double>& scores,
                     std::vector<std::pair<double, std::string>>& meilleurs) const {
  for (const std::string& e : variantesAnglaises(anglais)) {
    const auto& sens = wordnet_.sens(e);
    if (sens.empty()) continue;
    const size_t k = sens.size();
    double total = 0;
    for (size_t i = 0; i < k; ++i) total += wordnet_.compte(e, int(i + 1));
    double harmonique = 0;
    for (size_t i = 0; i < k; ++i) harmonique += 1.0 / double(i + 1);
    for (size_t i = 0; i < k; ++i) {
      // A named individual (a person, a town) is no sense of a common noun
      // ("becquerel" the unit, not the physicist).
      if (wordnet_.synset(sens[i]).instance) continue;
      const double p = total > 0 ? (wordnet_.compte(e, int(i + 1)) + 0.2) / (total + 0.2 * double(k))
                                 : (1.0 / double(i + 1)) / harmonique;
      const int u = universSynset_[size_t(sens[i])];
      if (u < 0) continue;
      const double v = poids * p;
      scores[size_t(u)] += v;
      if (v > meilleurs[size_t(u)].first)
        meilleurs[size_t(u)] = {v, e + "#" + std::to_string(i + 1) + " = " + origineDuSynset(sens[i])};
    }
    return;  // the first spelling WordNet knows
  }
}

Placement Classeur::parTraductions(const std::string& mot) const {
  std::vector<double> scores(tables_.univers.size(), 0.0);
  std::vector<std::pair<double, std::string>> meilleurs(tables_.univers.size());
  std::vector<std::string> vus;
  std::string traductions;
  auto ajouter = [&](const std::string& e, double poids) {
    if (e.empty() || std::find(vus.begin(), vus.end(), e) != vus.end()) return;
    vus.push_back(e);
    if (!traductions.empty()) traductions += ", ";
    traductions += e;
    voter(e, poids, scores, meilleurs);
  };
  // A translation given as a noun counts in full. One without a part of speech (most of
  // the English-French dictionary, read backwards) counts as much as WordNet's tagged
  // texts use the English word as a noun: "beau" <- "lovely", "fine" must not make the
  // adjective a cover girl or a penalty.
  if (const auto* entrees = francaisAnglais_.entrees(mot))
    for (const auto& e : *entrees)
      if (e.partie.empty() || e.partie[0] == 'n')
        for (const std::string& t : e.traductions) ajouter(t, e.partie.empty() ? wordnet_.partNominale(t) : 1.0);
  if (const auto* liste = anglaisVers(mot))
    for (const std::string& e : *liste) ajouter(e, 0.6 * wordnet_.partNominale(e));
  const auto it = std::max_element(scores.begin(), scores.end());
  if (it == scores.end() || *it <= 0) return {};
  const size_t u = size_t(it - scores.begin());
  double total = 0;
  for (double s : scores) total += s;
  // Too little evidence that the translations are nouns at all.
  if (total < kVoixMinimales) return {};
  Placement p;
  p.univers = int(u);
  char part[16];
  std::snprintf(part, sizeof part, "%.0f%%", 100.0 * *it / total);
  p.pourquoi = "traductions " + ansiVersUtf8(traductions) + " ; " + part + " des voix ; " + meilleurs[u].second;
  return p;
}

Placement Classeur::parCognats(const std::string& mot) const {
  std::vector<double> scores(tables_.univers.size(), 0.0);
  std::vector<std::pair<double, std::string>> meilleurs(tables_.univers.size());
  std::string essais;
  for (const std::string& e : cognats(mot)) {
    if (wordnet_.sens(e).empty()) continue;
    voter(e, 1.0, scores, meilleurs);
    essais += (essais.empty() ? "" : ", ") + e;
  }
  const auto it = std::max_element(scores.begin(), scores.end());
  if (it == scores.end() || *it <= 0) return {};
  const size_t u = size_t(it - scores.begin());
  return Placement{int(u), "mot anglais de même forme " + essais + " ; " + meilleurs[u].second};
}

Placement Classeur::parSynonymes(const std::string& mot,
                                 const std::unordered_map<std::string, Placement>& places) const {
  const auto* listes = thesaurus_.synonymes(mot);
  if (!listes) return {};
  std::map<int, std::vector<std::string>> voix;
  for (const auto& liste : *listes)
    for (const std::string& s : liste)
      if (auto it = places.find(s); it != places.end() && it->second.univers >= 0) {
        auto& v = voix[it->second.univers];
        if (std::find(v.begin(), v.end(), s) == v.end()) v.push_back(s);
      }
  if (voix.empty()) return {};
  auto meilleur = voix.begin();
  size_t total = 0;
  for (auto it = voix.begin(); it != voix.end(); ++it) {
    total += it->second.size();
    if (it->second.size() > meilleur->second.size()) meilleur = it;
  }
  // The winner needs two synonyms and a strict majority over the runner-up: a single
  // synonym is too often taken in another sense ("saignement" -> "perte").
  size_t second = 0;
  for (auto it = voix.begin(); it != voix.end(); ++it)
    if (it != meilleur) second = std::max(second, it->second.size());
  if (meilleur->second.size() < 2 || meilleur->second.size() <= second) return {};
  Placement p;
  p.univers = meilleur->first;
  std::string liste;
  for (size_t i = 0; i < meilleur->second.size() && i < 5; ++i) liste += (i ? ", " : "") + ansiVersUtf8(meilleur->second[i]);
  p.pourquoi = "synonymes du thésaurus : " + liste + " (" + std::to_string(meilleur->second.size()) + " sur " +
               std::to_string(total) + ")";
  return p;
}

Placement Classeur::parCompose(const std::string& mot, const std::unordered_map<std::string, Placement>& places,
                               const NomsLefff& lefff) const {
  auto place = [&](const std::string& partie, const char* role) -> Placement {
    auto it = places.find(partie);
    if (it == places.end()) it = places.find(varianteLigature(partie));  // "soeur" -> "sœur"
    if (it == places.end() || it->second.univers < 0) return {};
    return Placement{it->second.univers, std::string("composé : ") + role + " « " + ansiVersUtf8(partie) + " »"};
  };
  // "pomme_de_terre", "salle_à_manger": the first word carries the meaning.
  if (const size_t u = mot.find('_'); u != std::string::npos) return place(mot.substr(0, u), "tête");
  // "chou-fleur": the first part, unless it is a verb ("porte-monnaie", "tire-bouchon"),
  // not a noun at all ("grand-mère"), or a prefix ("demi-frère", "auto-accusation"):
  // then the last part.
  if (const size_t t = mot.find('-'); t != std::string::npos && t > 0) {
    const std::string premier = mot.substr(0, t), dernier = mot.substr(mot.rfind('-') + 1);
    static const char* const prefixes[] = {"auto", "demi", "semi", "mi", "anti", "contre", "sous", "sur", "super",
                                           "mini", "micro", "macro", "pseudo", "post", "ex", "vice", "non",
                                           "quasi", "arrière", "avant", "après", "entre", "delta", "multi", "co"};
    bool prefixe = premier.size() <= 2;
    for (const char* p : prefixes) prefixe = prefixe || premier == utf8VersAnsi(p);
    if (!prefixe && lefff.estLemme(premier) && !lefff.aAutreCategorie(premier))
      if (Placement p = place(premier, "tête"); p.univers >= 0) return p;
    return place(dernier, "dernier élément");
  }
  return {};
}

Placement Classeur::parSuffixe(const std::string& mot) const {
  for (const Suffixe& s : tables_.suffixes) {
    if (mot.size() < std::max(s.longueurMin, s.fin.size() + 2)) continue;
    if (mot.compare(mot.size() - s.fin.size(), s.fin.size(), s.fin) == 0)
      return Placement{s.univers, "terminaison -" + ansiVersUtf8(s.fin) + " [" + s.origine + "]"};
  }
  return {};
}

}  // namespace varlen::semantique
