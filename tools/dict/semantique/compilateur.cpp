#include "compilateur.hpp"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <map>
#include <set>
#include <unordered_map>
#include <unordered_set>

#include "classement.hpp"
#include "frame/encodage.hpp"
#include "frame/fichiers.hpp"
#include "linguistic/morphologie.hpp"
#include "linguistic/semantique.hpp"
#include "mots_francais.hpp"
#include "sources.hpp"
#include "tables.hpp"

namespace varlen::semantique {

namespace fs = std::filesystem;

namespace {

// One sense of a key before it is written.
struct SensCompile {
  int univers = -1;
  std::string reference;  // level-1 class name
  std::string lemme;      // lemma giving the dictionary row, when not the key itself
  uint8_t contexte = 0, drapeaux = 0, genre = 0;
  std::string pourquoi;
};

struct Compilation {
  const OptionsCompilation& options;
  BilanCompilation& bilan;
  TablesSemantiques tables;
  WordNet wordnet;
  DictionnaireBilingue francaisAnglais, anglaisFrancais;
  Thesaurus thesaurus;
  NomsLefff lefff;

  // Placement of each lemma found by the sources (not the hand tables).
  std::unordered_map<std::string, Placement> places;
  // Senses of each key, in reading order.
  std::map<std::string, std::vector<SensCompile>> cles;
  // The reference class of a word that an equivalence class names.
  std::unordered_map<std::string, std::string> referenceDe;
  // Nouns the lexicon tables never reduce to a singular ("vacances", "frais", "fils"):
  // the marks "pluriel" and "invariable" of data/lexique/noms.txt, beside our tables.
  std::unordered_set<std::string> sansSingulier;

  explicit Compilation(const OptionsCompilation& o, BilanCompilation& b) : options(o), bilan(b) {}

  void lireSources() {
    tables.charger(options.tables);
    const fs::path s = options.sources;
    wordnet.charger(s / "wordnet/usr/share/wordnet");
    francaisAnglais.charger(s / "freedict-fra-eng/usr/share/dictd/freedict-fra-eng", true);
    anglaisFrancais.charger(s / "freedict-eng-fra/usr/share/dictd/freedict-eng-fra", false);
    thesaurus.charger(s / "mythes/usr/share/mythes/thes_fr.dat");
    lefff.charger(s / "lefff/package/src/lefff-3.4.mlex/lefff-3.4.mlex");
    const fs::path marques = options.tables.parent_path() / "lexique" / "noms.txt";
    if (fs::exists(marques))
      for (const std::string& l : lireLignes(marques)) {
        if (l.empty() || l[0] == '#') continue;
        const size_t t = l.find('\t');
        if (t == std::string::npos) continue;
        const std::string marque = l.substr(t + 1);
        if (marque != "pluriel" && marque != "invariable") continue;
        const std::string forme = motFrancais(l.substr(0, t));
        sansSingulier.insert(forme);
        if (std::string v = varianteLigature(forme); !v.empty()) sansSingulier.insert(v);
      }
  }

  // Common nouns to place: the Lefff's, the French-English dictionary's nouns written in
  // lower case, and the thesaurus entries that have noun synonyms.
  std::vector<std::string> nomsCommuns() const {
    std::set<std::string> noms(lefff.lemmes().begin(), lefff.lemmes().end());
    for (const auto& [mot, entrees] : francaisAnglais.toutes())
      for (const auto& e : entrees)
        if (!e.majuscule && !e.partie.empty() && e.partie[0] == 'n') noms.insert(mot);
    return {noms.begin(), noms.end()};
  }

  // "coeur" and "cœur" are one word: the spelling the sources place gives its classes
  // to the other.
  void unifierLigatures(const std::vector<std::string>& noms) {
    for (const std::string& n : noms) {
      const std::string v = varianteLigature(n);
      if (v.empty()) continue;
      auto a = places.find(n), b = places.find(v);
      if (a != places.end() && b == places.end()) places.emplace(v, a->second);
      else if (a == places.end() && b != places.end()) places.emplace(n, b->second);
    }
  }

  // True when our tables give the word a common-noun sense (a proper name alone, such
  // as "Pierre", leaves the common noun "pierre" to the sources).
  bool aSensCommunManuel(const std::string& mot) const {
    auto it = tables.indexMots.find(mot);
    if (it == tables.indexMots.end()) return false;
    for (const SensManuel& s : tables.mots[it->second].second)
      if (s.genre != genre::NomPropre) return true;
    return false;
  }

  // An adjective used as a noun of both genders ("un aveugle", "une aveugle", "le sourd",
  // "la sourde", "ma chère") names a person; the English translations of such a word
  // are adjectives and say nothing of the noun.
  Placement parDeuxGenres(const std::string& mot) const {
    static const std::string personnes = utf8VersAnsi("Êtres humains"), ordinal = utf8VersAnsi("ième");
    const auto u = tables.parNom.find(personnes);
    if (u == tables.parNom.end() || !lefff.aCategorieNonVerbale(mot) || !lefff.aDeuxGenres(mot)) return {};
    // "le troisième", "un dixième": an ordinal is a rank or a fraction.
    if (mot.size() > ordinal.size() && mot.compare(mot.size() - ordinal.size(), ordinal.size(), ordinal) == 0)
      return {};
    return Placement{u->second, "adjectif employé comme nom des deux genres"};
  }

  void placer(const std::vector<std::string>& noms, const Classeur& classeur) {
    std::vector<std::string> restants;
    for (const std::string& n : noms) {
      if (aSensCommunManuel(n)) continue;
      Placement p = classeur.parTraductions(n);
      if (p.univers >= 0) {
        places.emplace(n, std::move(p));
        ++bilan.parTraduction;
      } else if ((p = parDeuxGenres(n)).univers >= 0) {
        places.emplace(n, std::move(p));
        ++bilan.parGenres;
      } else if ((p = classeur.parCognats(n)).univers >= 0) {
        places.emplace(n, std::move(p));
        ++bilan.parCognat;
      } else {
        restants.push_back(n);
      }
    }
    // Hand-placed words vote for their synonyms like the words placed by translation.
    std::unordered_map<std::string, Placement> directs = places;
    for (const auto& [mot, sens] : tables.mots)
      if (sens.size() == 1 && sens[0].univers >= 0 && sens[0].genre != genre::NomPropre)
        directs.emplace(mot, Placement{sens[0].univers, sens[0].origine});
    std::vector<std::string> encore;
    for (const std::string& n : restants) {
      Placement p = classeur.parSynonymes(n, directs);
      if (p.univers >= 0) {
        places.emplace(n, std::move(p));
        ++bilan.parSynonymes;
      } else {
        encore.push_back(n);
      }
    }
    for (const std::string& n : encore) {
      Placement p = classeur.parCompose(n, directs, lefff);
      if (p.univers >= 0) {
        ++bilan.parCompose;
      } else if ((p = classeur.parSuffixe(n)).univers >= 0) {
        ++bilan.parSuffixe;
      } else {
        ++bilan.sansClasse;
        continue;
      }
      places.emplace(n, std::move(p));
    }
  }

  // Keys and their senses: hand tables first, equivalence classes, then the sources.
  void rassembler(const std::vector<std::string>& noms) {
    for (const auto& [nom, membres] : tables.references) {
      for (const std::string& m : membres) referenceDe[m] = nom;
      referenceDe[nom] = nom;
    }
    for (const auto& [mot, liste] : tables.mots) {
      std::vector<SensCompile> sens;
      for (const SensManuel& s : liste) {
        SensCompile c;
        c.univers = s.univers;
        c.reference = s.reference;
        c.lemme = s.lemme;
        c.contexte = s.contexte;
        c.drapeaux = s.drapeaux;
        c.genre = s.genre;
        c.pourquoi = s.origine;
        sens.push_back(std::move(c));
      }
      // Senses of proper names come first: they are valid only for a capitalised word,
      // which they then win against a common noun on equal scores.
      std::stable_partition(sens.begin(), sens.end(),
                            [](const SensCompile& s) { return s.genre == genre::NomPropre; });
      cles[mot] = std::move(sens);
      ++bilan.parTable;
    }
    for (const std::string& n : noms) {
      auto it = places.find(n);
      if (it == places.end()) continue;
      SensCompile c;
      c.univers = it->second.univers;
      c.pourquoi = it->second.pourquoi;
      auto& sens = cles[n];
      sens.push_back(std::move(c));
    }
    // A member of an equivalence class takes the universe of the class's name.
    for (const auto& [nom, membres] : tables.references) {
      auto tete = cles.find(nom);
      if (tete == cles.end() || tete->second.empty())
        throw ErreurSource{"references.txt : « " + ansiVersUtf8(nom) + " » n'a aucun univers"};
      const SensCompile modele = tete->second.back();  // the common sense
      for (const std::string& m : membres) {
        auto& sens = cles[m];
        const bool manuel = aSensCommunManuel(m);
        if (manuel) continue;  // the hand table says more
        SensCompile c = modele;
        c.reference = nom;
        c.pourquoi = "référence « " + ansiVersUtf8(nom) + " » [references.txt]";
        c.contexte = 0;
        c.drapeaux = 0;
        // A proper-name sense of the same spelling stays in front.
        std::vector<SensCompile> propres;
        for (auto& s : sens)
          if (s.genre == genre::NomPropre) propres.push_back(s);
        sens = std::move(propres);
        sens.push_back(std::move(c));
      }
    }
  }

  bool ecrire(std::string& erreur) {
    ConstructeurSemantique c;
    c.setRangs(options.rangs);
    std::vector<uint16_t> ids(tables.univers.size(), 0);
    for (int niveau : {3, 2})
      for (size_t u = 0; u < tables.univers.size(); ++u)
        if (tables.univers[u].niveau == niveau) ids[u] = c.classe(niveau, tables.univers[u].nom);

    // Noun lemmas in alphabetical order: every common noun, then every key.
    std::set<std::string> lemmes(lefff.lemmes().begin(), lefff.lemmes().end());
    for (const auto& [cle, sens] : cles) lemmes.insert(cle);
    std::unordered_map<std::string, std::string> ligature;  // "coeur" -> "cœur"
    for (const std::string& l : std::set<std::string>(lemmes)) {
      std::string v = varianteLigature(l);
      if (v.empty()) continue;
      ligature[l] = v;
      lemmes.erase(l);
      lemmes.insert(v);
    }
    auto lemmeEcrit = [&](const std::string& l) {
      auto it = ligature.find(l);
      return it == ligature.end() ? l : it->second;
    };
    for (const std::string& l : lemmes) c.substantif(l);

    // A plural key of our tables ("chevaux", "libertés", "lunettes") counts with its
    // singular ("cheval", "liberté", "lunette"): the noun list counts the lemma of the
    // word whatever sense it takes, the senses telling the meanings apart. The singular
    // is one the Lefff inflects into the key, or a key with a sense of the same
    // universe. A noun without number ("fils", "mets") or always plural ("vacances",
    // "frais") keeps its row, as do feminines ("actrice") and abbreviations ("M."),
    // which are no plurals, and the senses of proper names ("Paris").
    std::unordered_map<std::string, std::string> singulierDe;
    for (const auto& [cle, sens] : cles) {
      if (sens.empty() || lefff.estSansNombre(cle) || sansSingulier.count(cle)) continue;
      if (std::any_of(sens.begin(), sens.end(), [](const SensCompile& x) { return !x.lemme.empty(); })) continue;
      // The singular the printed lemma gives ("petits-enfants": "petit-enfant",
      // "cailloux": "caillou"), then the two singulars of the suffix rules ("-aux":
      // "-al", "-au").
      std::string p, s;
      const bool regulier = ressemblePluriel(cle) && reduireSingulier(cle, p, s);
      const std::string l = lemmeNom(cle, CategorieMot::nomInconnu(), nullptr, nullptr);
      if (!regulier && l == cle) continue;
      for (const std::string& singulier : {l, p, s}) {
        if (singulier.empty() || singulier == cle) continue;
        const std::vector<std::string>& formes = lefff.formes(singulier);
        const bool flechi = std::find(formes.begin(), formes.end(), cle) != formes.end();
        auto it = cles.find(singulier);
        const bool cleSinguliere = it != cles.end() && !it->second.empty();
        const bool memeUnivers =
            cleSinguliere && std::any_of(sens.begin(), sens.end(), [&](const SensCompile& a) {
              return a.univers >= 0 && std::any_of(it->second.begin(), it->second.end(), [&](const SensCompile& x) {
                       return x.univers == a.univers && x.genre == a.genre;
                     });
            });
        if (flechi || memeUnivers) {
          singulierDe[cle] = singulier;
          break;
        }
      }
    }
    auto ligneDe = [&](const std::string& lemme, const SensCompile& s) {
      auto it = s.genre == genre::NomPropre ? singulierDe.end() : singulierDe.find(lemme);
      return lemmeEcrit(it == singulierDe.end() ? lemme : it->second);
    };

    std::string origines;
    // Every key written, with the lemma and senses it was written with.
    struct Ecrite {
      std::string lemme;
      const std::vector<SensCompile>* sens;
    };
    std::map<std::string, Ecrite> ecrites;
    auto ajouter = [&](const std::string& cle, const std::string& lemme, const std::vector<SensCompile>& sens) -> bool {
      std::vector<ConstructeurSemantique::Sens> liste;
      for (const SensCompile& s : sens) {
        ConstructeurSemantique::Sens e;
        e.genre = s.genre;
        e.drapeaux = uint8_t(s.contexte | s.drapeaux);
        const std::string& lemmeDuSens = s.lemme.empty() ? lemme : s.lemme;
        const std::string reference = !s.reference.empty()          ? s.reference
                                      : referenceDe.count(lemmeDuSens) ? referenceDe[lemmeDuSens]
                                                                     : lemmeEcrit(lemmeDuSens);
        e.classes[0] = c.classe(1, reference);
        if (s.univers >= 0) {
          const Univers& u = tables.univers[size_t(s.univers)];
          if (u.niveau == 2) {
            e.classes[1] = ids[size_t(s.univers)];
            e.classes[2] = ids[size_t(u.parent)];
          } else {
            e.classes[2] = ids[size_t(s.univers)];
          }
        }
        e.ligne = c.substantif(ligneDe(lemmeDuSens, s));
        liste.push_back(e);
        origines += ansiVersUtf8(cle) + "\t";
        if (s.univers >= 0) {
          const Univers& u = tables.univers[size_t(s.univers)];
          origines += ansiVersUtf8(u.nom);
          if (u.niveau == 2) origines += " < " + ansiVersUtf8(tables.univers[size_t(u.parent)].nom);
        } else {
          origines += "-";
        }
        origines += "\t" + ansiVersUtf8(reference) + "\t" + s.pourquoi + "\n";
      }
      std::string raison;
      if (!c.ajouterForme(cle, liste, &raison)) {
        erreur = "« " + ansiVersUtf8(cle) + " » : " + raison;
        return false;
      }
      ecrites.emplace(cle, Ecrite{lemme, &sens});
      return true;
    };

    // A proper name spelt like an inflected form of a common noun ("Tours", "Vannes")
    // keeps its sense first, then gets the common noun's.
    for (const std::string& l : lefff.lemmes()) {
      auto it = cles.find(l);
      if (it == cles.end() || it->second.empty()) continue;
      for (const std::string& f : lefff.formes(l)) {
        auto k = cles.find(f);
        if (k == cles.end() || k == it || k->second.empty()) continue;
        if (!std::all_of(k->second.begin(), k->second.end(),
                         [](const SensCompile& x) { return x.genre == genre::NomPropre; }))
          continue;
        for (SensCompile x : it->second)
          if (x.genre != genre::NomPropre) {
            x.lemme = l;
            k->second.push_back(std::move(x));
          }
      }
    }
    for (const auto& [cle, sens] : cles)
      if (!sens.empty() && !ajouter(cle, cle, sens)) return false;
    // The other spelling of "oe" words, and the inflected forms of the Lefff (plurals
    // such as "yeux", "travaux", "cieux", feminines) that do not have senses of their own.
    // A plural goes to its singular before a feminine to its masculine ("secondes" is
    // "seconde" before "second"), and a feminine the Lefff also holds as a noun of its
    // own ("volée", "cachette") is not another word's.
    for (const auto& [l, v] : ligature) {
      if (auto it = cles.find(l); it != cles.end() && !it->second.empty() && !ecrites.count(v)) {
        if (!ajouter(v, l, it->second)) return false;
      } else if (auto iv = cles.find(v); iv != cles.end() && !iv->second.empty() && !ecrites.count(l)) {
        if (!ajouter(l, v, iv->second)) return false;
      }
    }
    auto pluriel = [](const std::string& forme, const std::string& lemme) {
      std::string p, s;
      return ressemblePluriel(forme) && reduireSingulier(forme, p, s) && (p == lemme || s == lemme);
    };
    auto feminin = [](const std::string& forme, const std::string& lemme) {
      auto finitEnE = [](const std::string& m) {
        return (!m.empty() && m.back() == 'e') || (m.size() > 2 && m.compare(m.size() - 2, 2, "es") == 0);
      };
      return finitEnE(forme) && !finitEnE(lemme);
    };
    for (const bool nombreSeul : {true, false})
      for (const std::string& l : lefff.lemmes()) {
        auto it = cles.find(l);
        if (it == cles.end() || it->second.empty()) it = cles.find(varianteLigature(l));
        if (it == cles.end() || it->second.empty()) continue;
        for (const std::string& f : lefff.formes(l)) {
          if (f != l && ((feminin(f, l) && lefff.estLemme(f)) || sansSingulier.count(f))) continue;
          if (nombreSeul && !pluriel(f, l)) continue;
          for (const std::string& forme : {f, varianteLigature(f)}) {
            if (forme.empty() || ecrites.count(forme) || cles.count(forme)) continue;
            if (!ajouter(forme, l, it->second)) return false;
          }
        }
      }

    // The rectified spelling of every key written with the circumflex of "i" or "u"
    // ("ile", "gout", "boite"): the same senses, counted under the same row.
    for (const auto& [forme, ecrite] : std::vector<std::pair<std::string, Ecrite>>(ecrites.begin(), ecrites.end())) {
      const std::string v = varianteRectifiee(forme);
      if (v.empty() || ecrites.count(v) || cles.count(v)) continue;
      if (!ajouter(v, ecrite.lemme, *ecrite.sens)) return false;
    }

    bilan.cles = c.nombreFormes();
    bilan.lemmes = int32_t(cles.size());
    bilan.substantifs = int32_t(lemmes.size());
    bilan.triplets = c.nombreTriplets();
    for (int n = 1; n <= 3; ++n) bilan.classes[size_t(n - 1)] = c.nombreClasses(n);
    if (!c.ecrire(options.sortie, &erreur)) return false;
    if (!options.origines.empty() && !ecrireFichierAtomique(options.origines, origines, true)) {
      erreur = "écriture impossible de " + options.origines.string();
      return false;
    }
    return true;
  }
};

}  // namespace

bool compilerSemantique(const OptionsCompilation& options, BilanCompilation& bilan, std::string& erreur) {
  const auto debut = std::chrono::steady_clock::now();
  try {
    Compilation comp(options, bilan);
    comp.lireSources();
    Classeur classeur(comp.tables, comp.wordnet, comp.francaisAnglais, comp.anglaisFrancais, comp.thesaurus);
    const auto noms = comp.nomsCommuns();
    comp.placer(noms, classeur);
    comp.unifierLigatures(noms);
    comp.rassembler(noms);
    if (!comp.ecrire(erreur)) return false;
  } catch (const ErreurSource& e) {
    erreur = e.message;
    return false;
  } catch (const std::exception& e) {
    erreur = std::string("erreur inattendue : ") + e.what();
    return false;
  }
  bilan.secondes = std::chrono::duration<double>(std::chrono::steady_clock::now() - debut).count();
  return true;
}

int commandeSemantique(int argc, char** argv) {
  OptionsCompilation o;
  o.rangs = tableRangsParDefaut();
  for (int i = 0; i < argc; ++i) {
    auto valeur = [&](const char* nom) -> const char* {
      if (std::strcmp(argv[i], nom) != 0) return nullptr;
      if (i + 1 >= argc) {
        std::fprintf(stderr, "varlen-dict semantique : %s demande une valeur\n", nom);
        std::exit(2);
      }
      return argv[++i];
    };
    if (const char* v = valeur("--sources")) o.sources = v;
    else if (const char* v = valeur("--tables")) o.tables = v;
    else if (const char* v = valeur("--sortie")) o.sortie = v;
    else if (const char* v = valeur("--origines")) o.origines = v;
    else {
      std::fprintf(stderr, "varlen-dict semantique : option inconnue « %s »\n", argv[i]);
      return 2;
    }
  }
  if (o.sources.empty() || o.tables.empty() || o.sortie.empty()) {
    std::fprintf(stderr,
                 "Usage : varlen-dict semantique --sources DOSSIER --tables DOSSIER --sortie FICHIER.sv8 "
                 "[--origines FICHIER.txt]\n");
    return 2;
  }
  BilanCompilation b;
  std::string erreur;
  if (!compilerSemantique(o, b, erreur)) {
    std::fprintf(stderr, "varlen-dict semantique : %s\n", erreur.c_str());
    return 1;
  }
  std::printf(
      "%s : %d clés, %d mots classés (%d par nos tables, %d par traduction, %d par mot anglais de même forme, "
      "%d adjectifs des deux genres, %d par synonymes, %d par composé, "
      "%d par terminaison ; %d noms sans classe), %d substantifs, classes %d / %d / %d (niveaux 1 / 2 / 3), "
      "%d triplets, %.1f s\n",
      o.sortie.string().c_str(), b.cles, b.lemmes, b.parTable, b.parTraduction, b.parCognat, b.parGenres, b.parSynonymes, b.parCompose,
      b.parSuffixe, b.sansClasse, b.substantifs, b.classes[0], b.classes[1], b.classes[2], b.triplets, b.secondes);
  return 0;
}

}  // namespace varlen::semantique
