#include "compilateur.hpp"

#include <algorithm>
#include <cstdio>
#include <unordered_map>
#include <unordered_set>

#include "frame/encodage.hpp"
#include "linguistic/morphologie.hpp"
#include "semantique/mots_francais.hpp"
#include "sources.hpp"

namespace varlen::dict {

using Cat = EntreeSource::Cat;

namespace {

struct Candidat {
  CategorieMot categorie;
  std::string lemme;
  bool auxiliaire = false;
};

// Order of the readings of a form when the tagged text says nothing about it: the
// function-word readings first, then verb, noun, adjective, modaliser.
int prioriteCode(uint8_t c) {
  switch (c) {
    case code::Determinant: return 0;
    case code::Preposition: return 1;
    case code::Pronom: return 2;
    case code::Connecteur: return 3;
    case code::Verbe: return 4;
    case code::Substantif: return 5;
    case code::Inconnu: return 5;
    case code::Adjectif: return 6;
    case code::Modalisation: return 7;
    default: return 8;
  }
}

// Order of the verb readings of a form: indicative first (the reading choice prefers
// the present indicative among equals), participles, infinitive, then the rarer moods.
int prioriteVerbe(const CategorieMot& c) {
  const int mode[7] = {9, 0, 6, 7, 3, 5, 8};
  return (c.attribut3 <= 6 ? mode[c.attribut3] : 9) * 10 + c.attribut2;
}

bool finitParSXZ(const std::string& s) {
  return !s.empty() && (s.back() == 's' || s.back() == 'x' || s.back() == 'z');
}

std::string cleLemme(const std::string& lemme) {
  std::string c = cleLexique(lemme);
  return c.empty() ? lemme : c;
}

const std::string& etre() {
  static const std::string e = utf8VersAnsi("être");
  return e;
}

// The rectified spelling of 1990, taught in schools, drops the circumflex of "i" and
// "u" ("connaitre", "ile", "gout", "boite"), except in "dû", "mûr", "sûr", "jeûne",
// every form of "croître" (some would read as "croire"), and the endings of the simple
// past and the past subjunctive ("nous fîmes", "qu'il fût"). The spelling without it
// of a form of the sources (Windows-1252), or an empty string when it keeps it.
std::string graphieRectifiee(const EntreeSource& e) {
  static const std::string croitre = utf8VersAnsi("croître");
  if (cleLemme(e.lemme) == croitre) return {};
  size_t fin = std::string::npos;
  // The accent of a simple past or past subjunctive ending stays: "-îmes", "-ûtes",
  // "-ît", "-ût" in the last four letters of such a form.
  if (e.cat == Cat::Verbe && e.cle.size() >= 4 &&
      std::any_of(e.tempsModes.begin(), e.tempsModes.end(),
                  [](const auto& tm) { return tm.first == 2 && (tm.second == 1 || tm.second == 3); }))
    fin = e.cle.size() - 4;
  return semantique::varianteRectifiee(e.cle, fin);
}

// Every form of the sources with such a circumflex is also known in the rectified
// spelling, with the same readings and the same lemma; a lemma that the sources
// themselves write rectified ("connaitre") is counted under the traditional one.
void ajouterGraphiesRectifiees(std::vector<EntreeSource>& entrees) {
  // Keyed by lemma and word class: "trainer" the noun is no spelling of "traîner".
  auto cle = [](const std::string& lemme, Cat c) { return cleLemme(lemme) + '\t' + char('0' + int(c)); };
  std::unordered_map<std::string, std::string> traditionnel;  // "connaitre" -> "connaître"
  std::unordered_set<std::string> connues;
  for (const EntreeSource& e : entrees) {
    connues.insert(e.cle + '\t' + cle(e.lemme, e.cat));
    if (cleLemme(e.lemme) != e.cle) continue;
    const std::string r = graphieRectifiee(e);
    if (!r.empty()) traditionnel.emplace(cle(r, e.cat), e.lemme);
  }
  const size_t n = entrees.size();
  for (size_t i = 0; i < n; ++i) {
    if (auto it = traditionnel.find(cle(entrees[i].lemme, entrees[i].cat)); it != traditionnel.end())
      entrees[i].lemme = it->second;
    const std::string r = graphieRectifiee(entrees[i]);
    if (r.empty() || connues.count(r + '\t' + cle(entrees[i].lemme, entrees[i].cat))) continue;
    EntreeSource v = entrees[i];
    v.cle = r;
    connues.insert(r + '\t' + cle(v.lemme, v.cat));
    entrees.push_back(std::move(v));
  }
}

// Cardinal numbers written in words, from "zéro" to "quatre-vingt-dix-neuf", with
// "cent", "cents", "mille", Roman numerals and ordinals in digits: numeric adjectives
// and nothing else.
std::vector<std::string> nombresEnLettres() {
  const char* unites[] = {"",     "un",   "deux",     "trois",    "quatre",  "cinq",     "six",
                          "sept", "huit", "neuf",     "dix",      "onze",    "douze",    "treize",
                          "quatorze", "quinze", "seize", "dix-sept", "dix-huit", "dix-neuf"};
  const char* dizaines[] = {"", "", "vingt", "trente", "quarante", "cinquante", "soixante"};
  std::vector<std::string> n = {"zéro", "cent", "cents", "mille"};
  for (int i = 2; i <= 19; ++i) n.push_back(unites[i]);
  for (int d = 2; d <= 6; ++d) {
    n.push_back(dizaines[d]);
    for (int u = 1; u <= 9; ++u)
      n.push_back(std::string(dizaines[d]) + (u == 1 ? "-et-" : "-") + unites[u]);
  }
  for (int u = 10; u <= 19; ++u) n.push_back(std::string("soixante-") + (u == 11 ? "et-" : "") + unites[u]);
  n.push_back("quatre-vingt");
  n.push_back("quatre-vingts");
  for (int u = 1; u <= 19; ++u) n.push_back(std::string("quatre-vingt-") + unites[u]);
  // Roman numerals of two letters or more, up to 39 (centuries, reigns, chapters).
  const char* r[] = {"", "i", "ii", "iii", "iv", "v", "vi", "vii", "viii", "ix"};
  for (int k = 2; k <= 39; ++k) {
    const std::string romain = std::string(size_t(k / 10), 'x') + r[k % 10];
    if (romain.size() >= 2) n.push_back(romain);
  }
  // Ordinals written with digits: "1er", "1re", "2e", "3ème", "21es"...
  for (const char* s : {"1er", "1ers", "1re", "1res", "1ère", "1ères"}) n.push_back(s);
  for (int k = 1; k <= 2100; ++k)
    for (const char* s : {"e", "es", "ème", "èmes"}) n.push_back(std::to_string(k) + s);
  for (std::string& x : n) x = utf8VersAnsi(x);
  return n;
}

class Fusion {
 public:
  Fusion(const TablesLexique& t) : t_(t) {}

  void ajouterSource(const EntreeSource& e) {
    std::vector<Candidat>& l = parForme_[e.cle];
    auto exclu = [&](uint8_t code) {
      auto it = t_.exclusions.find(e.cle);
      return it != t_.exclusions.end() && it->second.count(code);
    };
    auto ajouter = [&](CategorieMot c, const std::string& lemme, bool aux = false) {
      if (exclu(c.code == code::Inconnu ? code::Substantif : c.code)) return;
      l.push_back({c, lemme, aux});
    };
    switch (e.cat) {
      case Cat::Verbe: {
        const std::string lemme = cleLemme(e.lemme);
        const bool aux = lemme == "avoir" || lemme == etre();
        auto k = t_.verbes.find(lemme);
        const uint8_t s1 = k != t_.verbes.end() ? k->second.first : 1;
        const uint8_t s2 = k != t_.verbes.end() ? k->second.second : 0;
        for (auto [temps, mode] : e.tempsModes) {
          CategorieMot c{code::Verbe, s1, temps, mode, uint16_t(aux ? drapeau::Auxiliaire : 0)};
          ajouter(c, lemme, aux);
          if (s1 == 4) {
            c.sousCode = s2 ? s2 : 1;
            ajouter(c, lemme, aux);
          }
        }
        break;
      }
      case Cat::Nom:
      case Cat::NomPropre: {
        // A proper name of one word is read as a noun anyway (capitalised and unknown);
        // kept in the lexicon it would only lend a noun reading to the common word
        // written the same ("Vienne", "Pierre"). Names of several words stay, so that
        // they are joined into one word.
        if (e.cat == Cat::NomPropre && e.cle.find_first_of("_-") == std::string::npos) break;
        CategorieMot c = CategorieMot::nomInconnu();
        auto m = t_.noms.find(e.cle);
        if (m != t_.noms.end())
          c.attribut3 = m->second;
        else if (e.abreviation)
          c.attribut3 = 1;
        else if (e.sansNombre && finitParSXZ(e.cle))
          c.attribut3 = 3;
        ajouter(c, e.cat == Cat::NomPropre ? e.cle : cleLemme(e.lemme));
        break;
      }
      case Cat::Adj: {
        std::string lemme = cleLemme(e.lemme);
        if (e.participe) {
          auto p = participes_.find(lemme);
          lemme = p != participes_.end() ? p->second : e.cle;
        }
        CategorieMot c = CategorieMot::adjectifObjectif();
        auto k = t_.adjectifs.find(lemme);
        if (k != t_.adjectifs.end()) c.sousCode = k->second;
        ajouter(c, lemme);
        break;
      }
      case Cat::Adv:
      case Cat::AdvNeg: {
        auto k = t_.connecteurs.find(e.cle);
        if (k != t_.connecteurs.end()) {
          ajouter({code::Connecteur, k->second, 0, 0, 0}, e.cle);
        } else {
          auto m = t_.modalisations.find(e.cle);
          const uint8_t s = m != t_.modalisations.end() ? m->second : (e.cat == Cat::AdvNeg ? 6 : 3);
          ajouter(CategorieMot::modalisation(s), e.cle);
        }
        break;
      }
      case Cat::Coo:
      case Cat::Csu: {
        auto k = t_.connecteurs.find(e.cle);
        if (k != t_.connecteurs.end())
          ajouter({code::Connecteur, k->second, 0, 0, 0}, e.cle);
        else if (e.cat == Cat::Coo)
          ajouter({code::Connecteur, 4, 0, 0, 0}, e.cle);
        else
          ajouter(CategorieMot::motOutil(), e.cle);
        break;
      }
      case Cat::Prep:
        ajouter({code::Preposition, 0, 0, uint8_t(e.elide ? 1 : 0), 0}, e.cle);
        break;
      case Cat::Det:
        ajouter({code::Determinant, 0, 0, uint8_t(e.elide ? 1 : 0), 0}, e.cle);
        break;
      case Cat::Pro: {
        uint8_t sorte = 5, personne = e.personne;
        const std::string& s = e.sousCat;
        if (s == "prel") {
          sorte = 1;
        } else if (s == "pri" || s == "ce" || s == "caimp") {
          sorte = 5;
        } else if (e.cle == "on") {
          sorte = 3;
          personne = 7;
        } else if (personne == 1 || personne == 2 || personne == 4 || personne == 5) {
          sorte = 4;
        } else if (personne == 3 || personne == 6 || s == "clg" || s == "cll") {
          sorte = 3;
          if (personne == 0) personne = 3;
        }
        ajouter({code::Pronom, sorte, personne, uint8_t(e.elide ? 1 : 0), 0}, e.cle);
        break;
      }
      case Cat::Outil: {
        CategorieMot c = CategorieMot::motOutil();
        if (e.elide) c.attribut3 = 1;
        ajouter(c, e.cle);
        break;
      }
      case Cat::Interjection:
        ajouter({code::SansRole, 0, 0, 0, 0}, e.cle);
        break;
    }
  }

  void noterParticipe(const EntreeSource& e) {
    if (e.cat == Cat::Verbe && e.masculinSingulier) participes_.try_emplace(cleLemme(e.lemme), e.cle);
  }

  // Final readings of every form, in order.
  std::vector<std::pair<std::string, std::vector<LectureCompilee>>> terminer(std::string& avertissements) {
    std::vector<std::pair<std::string, std::vector<LectureCompilee>>> sortie;
    sortie.reserve(parForme_.size() + t_.lectures.size());
    for (const std::string& nombre : nombresEnLettres()) {
      if (t_.lectures.count(nombre)) continue;
      parForme_.erase(nombre);
      std::vector<LectureCompilee> l = {{CategorieMot::adjectifNumerique(), nombre}};
      marquerFondamental(nombre, l);
      sortie.emplace_back(nombre, std::move(l));
    }
    for (auto& [cle, candidats] : parForme_) {
      if (t_.lectures.count(cle)) continue;
      if (locutionAdverbialeOrdinaire(cle, candidats)) continue;
      retirerVerbesRares(candidats);
      std::vector<LectureCompilee> l = ordonner(cle, candidats);
      if (!l.empty()) sortie.emplace_back(cle, std::move(l));
    }
    for (const auto& [cle, table] : t_.lectures) {
      std::vector<LectureCompilee> l;
      const std::vector<Candidat>* sources = nullptr;
      auto it = parForme_.find(cle);
      if (it != parForme_.end()) sources = &it->second;
      for (const LectureTable& x : table) {
        if (x.sorte == LectureTable::Sorte::Categorie) {
          l.push_back({x.categorie, cle});
          continue;
        }
        const uint8_t voulu = x.sorte == LectureTable::Sorte::Verbe ? code::Verbe
                              : x.sorte == LectureTable::Sorte::Nom ? code::Substantif
                                                                      : code::Adjectif;
        std::vector<Candidat> choisis;
        if (sources)
          for (const Candidat& c : *sources)
            if (c.categorie.code == voulu && (x.lemme.empty() || c.lemme == cleLemme(x.lemme)))
              choisis.push_back(c);
        if (choisis.empty()) {
          if (voulu == code::Verbe) {
            avertissements += "  « " + ansiVersUtf8(cle) + " » : aucune lecture verbale dans les sources\n";
            continue;
          }
          choisis.push_back({x.categorie, cle});
        }
        for (LectureCompilee& r : ordonner(cle, choisis)) {
          if (x.explicite) {
            if (voulu == code::Substantif) r.categorie.attribut3 = x.categorie.attribut3;
            if (voulu == code::Adjectif) r.categorie.sousCode = x.categorie.sousCode;
          }
          l.push_back(r);
        }
      }
      dedoublonner(l);
      if (l.size() > size_t(MAX_LECTURES)) l.resize(MAX_LECTURES);
      marquerFondamental(cle, l);
      if (!l.empty()) sortie.emplace_back(cle, std::move(l));
    }
    std::sort(sortie.begin(), sortie.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return sortie;
  }

 private:
  // The adverbial locutions of the sources that begin with a preposition ("par
  // exemple", "à la fois") are left to their words, unless our tables name them
  // (connectors, modalisations): the parts keep their own readings.
  bool locutionAdverbialeOrdinaire(const std::string& cle, const std::vector<Candidat>& c) const {
    const size_t joint = cle.find('_');
    if (joint == std::string::npos) return false;
    if (t_.connecteurs.count(cle) || t_.modalisations.count(cle)) return false;
    for (const Candidat& x : c)
      if (x.categorie.code != code::Modalisation) return false;
    static const std::vector<std::string> prepositions = {
        utf8VersAnsi("à"), "en", "par", "de", "d", "dans", "sur", "sous", "pour", "avec", "sans",
        "au", "aux", "du", "des", "entre", "contre", "vers", "chez"};
    const std::string premier = cle.substr(0, joint);
    return std::find(prepositions.begin(), prepositions.end(), premier) != prepositions.end();
  }

  // A form that is also a noun, an adjective or a form of a verb in use loses the
  // finite and infinitive verb readings of lemmas the reference texts show fewer than
  // SEUIL_VERBE_ATTESTE times: "politique" is no form of "politiquer" in practice, nor
  // "étaient" of "étayer", nor "sommes" of "sommer". Participles stay: the adjective
  // they also are comes from the verb ("réélu", "dédiée").
  void retirerVerbesRares(std::vector<Candidat>& c) const {
    if (!t_.verbesAttestesPresents) return;
    auto rare = [&](const Candidat& x) {
      const auto v = t_.verbesAttestes.find(x.lemme);
      return !x.auxiliaire && (v == t_.verbesAttestes.end() || v->second < SEUIL_VERBE_ATTESTE);
    };
    bool autre = false;
    for (const Candidat& x : c)
      autre = autre || x.categorie.estNom() || x.categorie.code == code::Adjectif ||
              (x.categorie.code == code::Verbe && !rare(x));
    if (!autre) return;
    std::erase_if(c, [&](const Candidat& x) {
      return x.categorie.code == code::Verbe && x.categorie.attribut3 != mode_verbe::Participe && rare(x);
    });
  }

  // An ordinal in letters ("troisième", "vingtièmes") is the adjective, also where it
  // stands for its noun ("le troisième de la saison"): tagged text shows it so nearly
  // always. Its noun reading (the fraction "un cinquième") goes.
  static void retirerNomDOrdinal(const std::string& cle, std::vector<Candidat>& c) {
    static const std::string ieme = utf8VersAnsi("ième"), iemes = utf8VersAnsi("ièmes");
    if (!cle.ends_with(ieme) && !cle.ends_with(iemes)) return;
    if (std::none_of(c.begin(), c.end(), [](const Candidat& x) { return x.categorie.code == code::Adjectif; })) return;
    std::erase_if(c, [](const Candidat& x) { return x.categorie.estNom(); });
  }

  // A form the sources give to two adjectives ("douteuse": "douteux" and "douteur")
  // takes first the one whose regular inflection it is: the masculine the suffix rules
  // make of its singular ("-euse" gives "-eux" before "-eur"). The other lemma keeps its
  // reading after it.
  static void preferAdjectifRegulier(const std::string& cle, std::vector<Candidat>& c) {
    auto premier = std::find_if(c.begin(), c.end(), [](const Candidat& x) { return x.categorie.code == code::Adjectif; });
    if (premier == c.end()) return;
    std::string singulier = cle, p, s;
    if (ressemblePluriel(cle) && reduireSingulier(cle, p, s)) singulier = p;
    if (!femininVersMasculin(singulier, p, s)) return;
    auto adjectifDe = [&](const std::string& lemme) {
      return std::find_if(premier, c.end(), [&](const Candidat& x) {
        return x.categorie.code == code::Adjectif && x.lemme == lemme;
      });
    };
    auto regulier = p != singulier ? adjectifDe(p) : c.end();
    if (regulier == c.end() && !s.empty() && s != singulier) regulier = adjectifDe(s);
    if (regulier == c.end() || regulier == premier) return;
    // Moved in front of the other adjectives, the readings of other kinds keeping their places.
    const Candidat r = *regulier;
    for (auto it = regulier; it != premier;) {
      auto avant = it - 1;
      while (avant != premier && avant->categorie.code != code::Adjectif) --avant;
      *it = *avant;
      it = avant;
    }
    *premier = r;
  }

  static void dedoublonner(std::vector<LectureCompilee>& l) {
    std::vector<LectureCompilee> r;
    for (const LectureCompilee& x : l) {
      const uint16_t c = CoderCategorie(x.categorie);
      bool vu = false;
      for (const LectureCompilee& y : r) vu = vu || CoderCategorie(y.categorie) == c;
      if (!vu) r.push_back(x);
    }
    l.swap(r);
  }

  void marquerFondamental(const std::string& cle, std::vector<LectureCompilee>& l) const {
    for (LectureCompilee& x : l) {
      const bool ouvert = x.categorie.code == code::Verbe || x.categorie.code == code::Substantif ||
                          x.categorie.code == code::Adjectif;
      if (t_.fondamental.count(ouvert ? x.lemme : cle)) x.categorie.drapeaux |= drapeau::FrancaisFondamental;
    }
  }

  std::vector<LectureCompilee> ordonner(const std::string& cle, std::vector<Candidat> c) {
    const std::array<uint32_t, 10>* f = nullptr;
    auto it = t_.frequences.find(cle);
    if (it != t_.frequences.end()) f = &it->second;
    auto compte = [&](const Candidat& x) {
      const uint8_t k = x.categorie.code == code::Inconnu ? code::Substantif : x.categorie.code;
      return f ? (*f)[k] : 0u;
    };
    // Forms the tagged text does not show: what forms of the same ambiguity class are.
    const std::array<uint32_t, 11>* classe = nullptr;
    uint16_t masque = 0;
    for (const Candidat& x : c) masque |= uint16_t(1u << x.categorie.indexMatrice());
    if (auto k = t_.classesAmbiguite.find(masque); k != t_.classesAmbiguite.end()) classe = &k->second;
    auto compteClasse = [&](const Candidat& x) { return classe ? (*classe)[x.categorie.indexMatrice()] : 0u; };
    std::stable_sort(c.begin(), c.end(), [&](const Candidat& a, const Candidat& b) {
      if (compte(a) != compte(b)) return compte(a) > compte(b);
      if (compteClasse(a) != compteClasse(b)) return compteClasse(a) > compteClasse(b);
      const int pa = prioriteCode(a.categorie.code), pb = prioriteCode(b.categorie.code);
      if (pa != pb) return pa < pb;
      if (a.categorie.code == code::Verbe) {
        if (a.auxiliaire != b.auxiliaire) return a.auxiliaire;
        const bool fa = t_.fondamental.count(a.lemme) != 0, fb = t_.fondamental.count(b.lemme) != 0;
        if (fa != fb) return fa;
        // Of two verbs written the same ("faut": falloir, faillir), the more frequent first.
        if (a.lemme != b.lemme) {
          auto n = [&](const std::string& l) {
            auto it = t_.verbesAttestes.find(l);
            return it == t_.verbesAttestes.end() ? 0u : it->second;
          };
          if (n(a.lemme) != n(b.lemme)) return n(a.lemme) > n(b.lemme);
        }
        return prioriteVerbe(a.categorie) < prioriteVerbe(b.categorie);
      }
      return false;
    });
    preferAdjectifRegulier(cle, c);
    retirerNomDOrdinal(cle, c);
    // A frequent form keeps only the categories the tagged text shows for it.
    if (f) {
      uint32_t total = 0;
      for (uint32_t n : *f) total += n;
      if (total >= SEUIL_FORME_FREQUENTE) {
        std::vector<Candidat> gardes;
        for (const Candidat& x : c)
          if (compte(x) > 0) gardes.push_back(x);
        if (!gardes.empty()) c.swap(gardes);
      }
    }
    // One noun reading: the one that is its own lemma ("mars", not a plural of "mar").
    auto sonLemme = std::find_if(c.begin(), c.end(), [&](const Candidat& x) {
      return x.categorie.estNom() && x.lemme == cle;
    });
    auto premierNom = std::find_if(c.begin(), c.end(), [](const Candidat& x) { return x.categorie.estNom(); });
    if (sonLemme != c.end() && premierNom != sonLemme) std::iter_swap(premierNom, sonLemme);
    bool nomVu = false;
    std::erase_if(c, [&](const Candidat& x) {
      if (!x.categorie.estNom()) return false;
      const bool double_ = nomVu;
      nomVu = true;
      return double_;
    });
    std::vector<LectureCompilee> l;
    for (const Candidat& x : c) l.push_back({x.categorie, x.lemme});
    dedoublonner(l);
    // At most six readings: one of each category first, then the other verb readings.
    if (l.size() > size_t(MAX_LECTURES)) {
      std::vector<LectureCompilee> r, reste;
      for (const LectureCompilee& x : l) {
        bool categorieVue = false;
        for (const LectureCompilee& y : r) categorieVue = categorieVue || y.categorie.code == x.categorie.code;
        (categorieVue ? reste : r).push_back(x);
      }
      for (const LectureCompilee& x : reste)
        if (r.size() < size_t(MAX_LECTURES)) r.push_back(x);
      // Back to the order of the sorted list.
      std::vector<LectureCompilee> ordre;
      for (const LectureCompilee& x : l)
        for (const LectureCompilee& y : r)
          if (CoderCategorie(x.categorie) == CoderCategorie(y.categorie)) {
            ordre.push_back(x);
            break;
          }
      l.swap(ordre);
    }
    marquerFondamental(cle, l);
    return l;
  }

  const TablesLexique& t_;
  std::unordered_map<std::string, std::vector<Candidat>> parForme_;
  std::unordered_map<std::string, std::string> participes_;
};

}  // namespace

std::unique_ptr<MatricesDesambiguisation> matricesDepuisPoids(const TablesLexique& tables) {
  auto m = std::make_unique<MatricesDesambiguisation>();
  for (const auto& [i, v] : tables.poids)
    if (i >= 0 && i < MatricesDesambiguisation::NOMBRE_POIDS) m->poids(i) = v;
  return m;
}

bool compiler(const OptionsCompilation& o, Compilation& r, std::string& erreur) {
  auto dire = [&](const std::string& s) {
    if (o.bavard) std::fprintf(stderr, "%s\n", s.c_str());
  };
  if (!r.tables.charger(o.donnees, erreur)) return false;

  std::vector<EntreeSource> entrees;
  if (!lireLefff(o.sources / "lefff/package/src/lefff-3.4.mlex/lefff-3.4.mlex", entrees, erreur)) return false;
  r.entreesLefff = entrees.size();
  dire("Lefff : " + std::to_string(entrees.size()) + " entrées");
  if (o.dicollecte) {
    std::vector<EntreeSource> d;
    const std::filesystem::path h = o.sources / "dicollecte/usr/share/hunspell";
    if (!lireDicollecte(h / "fr.aff", h / "fr.dic", d, erreur)) return false;
    r.entreesDicollecte = d.size();
    // The hunspell lexicon only adds the forms the Lefff does not know.
    std::unordered_map<std::string, bool> connues;
    connues.reserve(entrees.size());
    for (const EntreeSource& e : entrees) connues.emplace(e.cle, true);
    std::unordered_map<std::string, bool> ajoutees;
    for (EntreeSource& e : d)
      if (!connues.count(e.cle)) {
        ajoutees.emplace(e.cle, true);
        entrees.push_back(std::move(e));
      }
    r.formesDicollecte = ajoutees.size();
    dire("Dicollecte : " + std::to_string(d.size()) + " formes développées, " +
         std::to_string(ajoutees.size()) + " formes nouvelles");
  }

  ajouterGraphiesRectifiees(entrees);
  Fusion fusion(r.tables);
  for (const EntreeSource& e : entrees) fusion.noterParticipe(e);
  for (const EntreeSource& e : entrees) fusion.ajouterSource(e);
  entrees.clear();
  entrees.shrink_to_fit();
  std::string avertissements;
  r.formes = fusion.terminer(avertissements);
  if (!avertissements.empty()) std::fprintf(stderr, "varlen-dict : avertissements :\n%s", avertissements.c_str());

  EnteteLexique entete = EnteteLexique::parDefaut();
  entete.normes = r.tables.normes;
  ConstructeurLexique constructeur(entete);
  for (const auto& [cle, lectures] : r.formes)
    for (const LectureCompilee& l : lectures) constructeur.ajouter(cle, CoderCategorie(l.categorie));
  r.lexique = constructeur.construire();
  dire("Lexique : " + std::to_string(r.formes.size()) + " formes");

  // Lemma indexes: every lemma, and the forms whose lemma the rules would not find.
  ConstructeurIndexLemmes verbes, adjectifs;
  for (const auto& [cle, lectures] : r.formes) {
    bool verbeVu = false, adjectifVu = false;
    for (const LectureCompilee& l : lectures) {
      if (l.categorie.code == code::Verbe && !verbeVu) {
        verbeVu = true;
        verbes.ajouterLemme(l.lemme);
        if (lemmeVerbe(cle, l.categorie, *r.lexique, nullptr) != l.lemme) {
          verbes.ajouterForme(cle, l.lemme);
          ++r.exceptionsVerbes;
        }
      } else if (l.categorie.code == code::Adjectif && !adjectifVu) {
        adjectifVu = true;
        // Ordinals in digits are their own lemma: no need to fill the index with them.
        if (cle.find_first_of("0123456789") != std::string::npos) continue;
        adjectifs.ajouterLemme(l.lemme);
        if (lemmeAdjectif(cle, *r.lexique) != l.lemme) {
          adjectifs.ajouterForme(cle, l.lemme);
          ++r.exceptionsAdjectifs;
        }
      }
    }
  }
  try {
    r.verbes = verbes.construire();
    r.adjectifs = adjectifs.construire();
  } catch (const ErreurDictionnaire& e) {
    erreur = "index des lemmes : " + ansiVersUtf8(e.texte());
    return false;
  }
  dire("Verbes : " + std::to_string(verbes.nombreLemmes()) + " lemmes, " + std::to_string(r.exceptionsVerbes) +
       " formes irrégulières ; adjectifs : " + std::to_string(adjectifs.nombreLemmes()) + " lemmes, " +
       std::to_string(r.exceptionsAdjectifs) + " formes irrégulières");
  r.matrices = matricesDepuisPoids(r.tables);
  return true;
}

}  // namespace varlen::dict
