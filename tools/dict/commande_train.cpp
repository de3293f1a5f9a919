// varlen-dict train: the tables computed from reference texts.
//
// train: from a treebank (CoNLL-U) analysed with the current dictionaries,
//   - the weights of the disambiguation matrices, by an averaged perceptron on the very
//     score the reading choice uses (each weight a term of that score), the neighbours
//     of a word holding their gold readings;
//   - the observed categories of the ambiguous forms (reading order and filtering);
//   - the basic vocabulary: the most frequent lemmas of the treebank and of raw texts.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <unordered_map>

#include "commandes.hpp"
#include "frame/encodage.hpp"
#include "frame/fichiers.hpp"
#include "linguistic/evaluation.hpp"
#include "linguistic/lemmes.hpp"
#include "linguistic/lexique.hpp"
#include "linguistic/morphologie.hpp"
#include "tables.hpp"

namespace varlen::dict {

namespace fs = std::filesystem;

namespace {

// Learns from tagged sentences and writes five tables to the output folder: matrix weights,
// observed categories, ambiguity classes, attested verbs and basic vocabulary. The current
// dictionaries cut the sentences into slots with candidate readings; the tags tell which readings
// are acceptable. Those slots give the category counts and then the examples on which the
// perceptron runs for several passes. The retained weights are needed again at the end, to analyse
// the raw texts for the vocabulary, so training must come before that step.
struct Dictionnaires {
  std::unique_ptr<Lexique> lexique;
  std::unique_ptr<IndexLemmes> verbes, adjectifs;
  std::unique_ptr<MatricesDesambiguisation> matrices;
};

// Reports a failed load on stderr and returns false. Files loaded before the failure stay in d, so
// the caller must not use it then.
bool charger(const fs::path& dico, Dictionnaires& d) {
  try {
    d.lexique = Lexique::charger(cheminDictionnaire(dico, 1, ".lv8"));
    d.verbes = IndexLemmes::charger(cheminDictionnaire(dico, 1, ".vv8"));
    d.adjectifs = IndexLemmes::charger(cheminDictionnaire(dico, 1, ".av8"));
    d.matrices = MatricesDesambiguisation::charger(cheminDictionnaire(dico, 1, ".zv8"));
  } catch (const ArretProgramme& e) {
    std::fprintf(stderr, "varlen-dict : %s\n", ansiVersUtf8(e.texte()).c_str());
    return false;
  }
  return true;
}

// Raw text cut into sentences and tokens, for the texts that are not treebanks: words
// are runs of letters, digits, "-" and "_" (an apostrophe ends an elided word), every
// other visible character is punctuation, and ".", "!", "?", ";" end a sentence.
std::vector<PhraseOr> phrasesDeTexte(const std::string& ansi, const TableCaracteres& classes) {
  // Starting with one empty sentence means back() is valid from the first token on.
  std::vector<PhraseOr> phrases(1);
  std::string mot;
  // Raw text has no annotation, so the form also stands as the lemma, and each token covers
  // exactly one word (n to n).
  auto jeton = [&](const std::string& f, const char* upos) {
    PhraseOr& p = phrases.back();
    const int n = int(p.jetons.size());
    p.jetons.push_back({f, f, upos, ""});
    p.tokens.push_back({f, n, n});
  };
  auto emettre = [&] {
    if (!mot.empty()) jeton(mot, "X");
    mot.clear();
  };
  for (char ch : ansi) {
    const uint8_t c = uint8_t(ch);
    const uint8_t k = classes[c];
    // A hyphen or underscore counts as part of a word only when one has begun; at the start it
    // goes to the last branch. "l'eau-de-vie" gives "l'" and "eau-de-vie".
    if (k == 1 || k == 5 || ((c == '-' || c == '_') && !mot.empty())) {
      // The original byte is kept, so case is preserved for the later test on capitals.
      mot += ch;
    } else if ((c == '\'' || c == 146) && !mot.empty()) {
      mot += '\'';
      emettre();
    } else {
      // The pending word must go out before the punctuation mark, or the two would change places
      // in the sentence.
      emettre();
      if (k == 3) {
        jeton(std::string(1, ch), "PUNCT");
        // Consecutive marks open a sentence each: in "Quoi ?!" the "?" closes the first sentence,
        // "!" forms a second one alone, and an empty third one is opened.
        if (c == '.' || c == '!' || c == '?' || c == ';') phrases.emplace_back();
      }
    }
  }
  // Sends out a word that ends the text with no separator after it.
  emettre();
  std::vector<PhraseOr> r;
  // Drops the empty sentences, such as the one opened after a final full stop.
  for (PhraseOr& p : phrases)
    if (!p.jetons.empty()) r.push_back(std::move(p));
  return r;
}

// Adds the sentences of a file to phrases without clearing it. The extension decides: ".conllu"
// files keep their annotation, others are cut by phrasesDeTexte with the character classes of the
// lexicon.
bool lireTextes(const std::string& chemin, const TableCaracteres& classes, std::vector<PhraseOr>& phrases) {
  // The extension has 7 characters, so the length test keeps the substr position from wrapping on
  // a short path.
  if (chemin.size() > 7 && chemin.substr(chemin.size() - 7) == ".conllu") {
    std::string erreur;
    if (!lireConllu(chemin, phrases, erreur)) {
      std::fprintf(stderr, "varlen-dict : %s\n", erreur.c_str());
      return false;
    }
    return true;
  }
  std::optional<std::string> t = lireFichierEntier(chemin);
  if (!t) {
    std::fprintf(stderr, "varlen-dict : fichier illisible : %s\n", chemin.c_str());
    return false;
  }
  // Text that is valid UTF-8 is converted to ANSI, one byte per character, because phrasesDeTexte
  // reads byte by byte. Other bytes are taken as ANSI already.
  std::vector<PhraseOr> p = phrasesDeTexte(estUtf8Valide(*t) ? utf8VersAnsi(*t) : *t, classes);
  phrases.insert(phrases.end(), std::make_move_iterator(p.begin()), std::make_move_iterator(p.end()));
  return true;
}

bool ecrire(const fs::path& p, const std::string& entete, const std::string& corps) {
  if (!ecrireFichierAtomique(p, entete + corps, true)) {
    std::fprintf(stderr, "varlen-dict : écriture impossible de %s\n", p.string().c_str());
    return false;
  }
  std::printf("écrit : %s\n", p.string().c_str());
  return true;
}

// A piece of a gold sentence with the codes accepted for each slot.
struct Exemple {
  TrancheAnalysee t;
  // One bit mask per slot, bit k standing for category k. Zero means that the tags give nothing to
  // learn from; the last slot is never filled and keeps 0.
  std::vector<uint16_t> acceptes;
};

// A slot can cover several gold tokens, and the result is the union of the codes that they accept.
// A slot tied to no token (negative premier) gives 0, which the callers skip.
uint16_t acceptesDuSlot(const TrancheAnalysee& t, size_t i, const PhraseOr& p) {
  uint16_t a = 0;
  if (t.premier[i] < 0) return 0;
  for (int k = t.premier[i]; k <= t.dernier[i]; ++k) {
    const JetonOr& j = p.jetons[size_t(k)];
    a |= codesAcceptes(j.upos, j.forme);
    // A locution read as one word: also the category of the whole expression.
    if (t.dernier[i] > t.premier[i] && !j.extpos.empty()) a |= codesAcceptes(j.extpos, j.forme);
  }
  return a;
}

// Tests the bit of the reading's matrix index. With the mask 36 (bits 2 and 5), a reading of index
// 5 is accepted and one of index 4 is not.
bool accepte(uint16_t acceptes, const CategorieMot& c) { return (acceptes >> c.indexMatrice()) & 1u; }

// Finds the start of the segment holding slot a, by walking back to the nearest slot with a
// positive cut, or to 0. With cuts {0, 0, 1, 0, 0} and a = 4 it stops at 2.
int segmentDe(const TrancheAnalysee& t, int a) {
  int s = a;
  while (s > 0 && t.coupures[size_t(s)] <= 0) --s;
  return s;
}

// Averaged perceptron over the score terms.
class Perceptron {
 public:
  // All weights start at 0, and pas is the amount added to or taken from a weight at each
  // correction.
  explicit Perceptron(int pas) : pas_(pas), w_(MatricesDesambiguisation::NOMBRE_POIDS, 0),
                                 somme_(MatricesDesambiguisation::NOMBRE_POIDS, 0),
                                 vu_(MatricesDesambiguisation::NOMBRE_POIDS, 0) {}

  // Fixed part of the score plus the current weight of each listed term; the averages play no part
  // here.
  int32_t score(const TermesScore& t) const {
    int32_t s = t.constante;
    for (int k = 0; k < t.nombre; ++k) s += w_[size_t(t.index[k])];
    return s;
  }
  // rattraper must run before the weight changes: it credits the old value for the steps it was in
  // force, and after the change that value is lost.
  void modifier(const TermesScore& t, int signe) {
    for (int k = 0; k < t.nombre; ++k) {
      const size_t i = size_t(t.index[k]);
      rattraper(i);
      w_[i] += signe * pas_;
    }
  }
  // Advances the clock that the averages are taken over. The training loop calls it once per
  // decision, right or wrong, so a weight that goes long unchanged counts for longer.
  void etape() { ++temps_; }
  // Copies the current weights, not the averaged ones.
  void copier(MatricesDesambiguisation& m) const {
    for (int i = 0; i < MatricesDesambiguisation::NOMBRE_POIDS; ++i) m.poids(i) = w_[size_t(i)];
  }
  // Average of each weight over the steps so far, rounded. A weight raised from 0 to 4 at step 3
  // and read at step 10 has the sum 4 x 7 = 28, so the average 2.8 gives 3. The maximum with 1
  // avoids dividing by zero before any step. Training can go on afterwards, since the sums and the
  // clock stay consistent.
  std::vector<int32_t> moyenne() {
    std::vector<int32_t> m(w_.size());
    for (size_t i = 0; i < w_.size(); ++i) {
      rattraper(i);
      m[i] = int32_t(std::lround(double(somme_[i]) / double(std::max<long>(temps_, 1))));
    }
    return m;
  }

 private:
  // Adds the weight times the steps since it was last brought up to date. Doing this just for the
  // weights touched, and for all of them in moyenne, spares a pass over the whole table at each
  // step.
  void rattraper(size_t i) {
    somme_[i] += int64_t(w_[i]) * (temps_ - vu_[i]);
    vu_[i] = temps_;
  }
  int pas_;
  long temps_ = 0;
  std::vector<int32_t> w_;
  std::vector<int64_t> somme_;
  std::vector<long> vu_;
};

// Analyses the sentences with the weights in m and compares the predictions with the gold tags.
// The dictionaries in d supply the rest, so their own matrices are not used.
MesuresEvaluation mesurer(const std::vector<PhraseOr>& phrases, Dictionnaires& d, MatricesDesambiguisation& m) {
  OutilsLectures outils{m, *d.lexique, d.verbes.get(), d.adjectifs.get()};
  AnalyseJetons a(*d.lexique, outils);
  MesuresEvaluation r;
  for (const PhraseOr& p : phrases) r.ajouter(p, a.analyser(p));
  return r;
}

// Verb lemmas the reference texts show: the gold verbs of the treebank, and in the raw
// texts the forms the lexicon reads only as verbs (an ambiguous form proves nothing).
bool ecrireVerbesAttestes(const std::vector<PhraseOr>& phrases, const std::vector<std::string>& textes,
                          Dictionnaires& d, const fs::path& chemin, const std::string& commande) {
  // An ordered map, so the lemmas are written in a stable order.
  std::map<std::string, long> n;
  for (const PhraseOr& ph : phrases)
    for (const JetonOr& j : ph.jetons)
      if (j.upos == "VERB" || j.upos == "AUX") ++n[cleLexique(j.lemme)];
  // Remembers the answer for each form, as the same forms come back many times. An empty lemma
  // records a form that is not purely a verb.
  std::unordered_map<std::string, std::string> lemmeDeForme;
  for (const std::string& t : textes) {
    std::vector<PhraseOr> ph;
    if (!lireTextes(t, d.lexique->classes(), ph)) return false;
    for (const PhraseOr& p : ph)
      for (const JetonOr& j : p.jetons) {
        if (j.upos == "PUNCT") continue;
        const std::string f = cleLexique(j.forme);
        if (f.empty()) continue;
        auto it = lemmeDeForme.find(f);
        if (it == lemmeDeForme.end()) {
          std::string lemme;
          const std::vector<uint16_t> codes = d.lexique->codesDirects(f);
          // Starting from "has at least one code" keeps a form unknown to the lexicon from passing
          // the loop below as a verb.
          bool verbe = !codes.empty();
          for (uint16_t c : codes) verbe = verbe && DecoderCode(c).code == code::Verbe;
          if (verbe) {
            // The verb index answers first; a number of 0 means it lacks the form, and the lemma
            // is then worked out from the first code.
            const int32_t k = d.verbes->numero(f);
            lemme = k ? std::string(d.verbes->texte(k)) : lemmeVerbe(f, DecoderCode(codes[0]), *d.lexique, d.verbes.get());
          }
          it = lemmeDeForme.emplace(f, lemme).first;
        }
        if (!it->second.empty()) ++n[it->second];
      }
  }
  // Removes the count gathered under an empty key, which is no lemma.
  n.erase("");
  std::ostringstream o;
  for (const auto& [lemme, k] : n) o << ansiVersUtf8(lemme) << '\t' << k << '\n';
  return ecrire(chemin,
                commande + "# Verbes attestés : lemme, occurrences (verbes du corpus annoté, formes lues\n"
                           "# seulement comme verbes dans les textes de référence).\n",
                o.str());
}

}  // namespace

// Reads the options and the treebanks, then collects the observed categories, trains the weights
// and writes the tables one after another. Returns 2 for a bad command line and 1 at the first
// read or write failure; tables already written then stay in place.
int commandeTrain(const std::vector<std::string>& args) {
  fs::path dico = dossierProgramme() / "Dico";
  fs::path sortie = fs::path(VARLEN_SOURCE_DIR) / "data/lexique";
  std::vector<std::string> uds;  // tagged treebanks, read as one
  std::string dev;
  std::vector<std::string> textes;
  int iterations = 8, pas = 4;
  bool contextePredit = false;
  for (size_t i = 0; i < args.size(); ++i) {
    // Gives an empty string when no argument remains, instead of stopping.
    auto valeur = [&]() { return i + 1 < args.size() ? args[++i] : std::string(); };
    if (args[i] == "--ud") uds.push_back(valeur());
    else if (args[i] == "--dev") dev = valeur();
    else if (args[i] == "--dico") dico = valeur();
    else if (args[i] == "--sortie") sortie = valeur();
    else if (args[i] == "--iterations") iterations = std::atoi(valeur().c_str());
    else if (args[i] == "--pas") pas = std::atoi(valeur().c_str());
    else if (args[i] == "--contexte-predit") contextePredit = true;
    else if (args[i] == "--textes")
      while (i + 1 < args.size() && args[i + 1].rfind("--", 0) != 0) textes.push_back(args[++i]);
    else {
      std::fprintf(stderr, "varlen-dict train : option inconnue « %s »\n", args[i].c_str());
      return 2;
    }
  }
  if (uds.empty() || uds.back().empty()) {
    std::fprintf(stderr, "Usage : varlen-dict train --ud FICHIER.conllu [--ud FICHIER.conllu]... [--dev FICHIER.conllu] [--iterations N] [--pas N] [--contexte-predit] [--textes FICHIER]...\n");
    return 2;
  }
  Dictionnaires d;
  if (!charger(dico, d)) return 1;
  std::vector<PhraseOr> phrases, phrasesDev;
  std::string erreur;
  bool lus = true;
  // All the treebanks are appended to one list. After a failure the remaining files are not read,
  // so erreur still describes the one that failed.
  for (const std::string& ud : uds) lus = lus && lireConllu(ud, phrases, erreur);
  if (!lus || (!dev.empty() && !lireConllu(dev, phrasesDev, erreur))) {
    std::fprintf(stderr, "varlen-dict train : %s\n", erreur.c_str());
    return 1;
  }
  MatricesDesambiguisation zero;
  OutilsLectures outils{zero, *d.lexique, d.verbes.get(), d.adjectifs.get()};
  AnalyseJetons analyse(*d.lexique, outils);

  // Observed categories of every form of the treebank.
  std::map<std::string, std::array<uint32_t, 10>> frequences;
  std::map<uint16_t, std::array<uint32_t, 11>> parClasse;  // ambiguity class -> observed codes
  // Per form: the mask of its readings and the gold codes observed. It is kept by form because the
  // total of a form, known only at the end, decides whether it counts for its class.
  std::map<std::string, std::pair<uint16_t, std::array<uint32_t, 11>>> classeDeForme;
  std::vector<Exemple> exemples;
  for (const PhraseOr& p : phrases) {
    for (TrancheAnalysee& t : analyse.preparer(p)) {
      // Must come before the readings are inspected, so that the counts and the examples see the
      // filtered readings.
      EcarterLecturesImpossibles(t.mots.data(), int(t.mots.size()));
      Exemple e;
      e.acceptes.resize(t.mots.size());
      // Stops before the last slot, as the training loop does.
      for (size_t i = 0; i + 1 < t.mots.size(); ++i) {
        e.acceptes[i] = acceptesDuSlot(t, i, p);
        const MotProposition& m = t.mots[i];
        if (m.vide || e.acceptes[i] == 0) continue;
        // The first reading that the tags accept gives the code. With accepted codes 2 and 5 and
        // readings of codes 1 and 5, it is 5. If no reading fits, the lowest accepted code from 1
        // to 9 is used, so a category missing from the lexicon is still counted.
        int code = -1;
        for (int j = 0; j <= m.derniereLecture && code < 0; ++j)
          if (accepte(e.acceptes[i], m.lectures[j])) code = m.lectures[j].indexMatrice();
        for (int c = 1; c <= 9 && code < 0; ++c)
          if (e.acceptes[i] & (1u << c)) code = c;
        if (code > 0) ++frequences[std::string(m.mot())][size_t(code)];
        uint16_t masque = 0;
        for (int j = 0; j <= m.derniereLecture; ++j) masque |= uint16_t(1u << m.lectures[j].indexMatrice());
        // masque & (masque - 1) is not zero when at least two bits are set: codes 1 and 4 give 18,
        // and 18 & 17 = 16. The last test leaves out codes that came from the tags alone and are
        // not among the readings.
        if (code > 0 && (masque & (masque - 1)) && (masque >> code & 1u)) {
          auto& [m2, comptes] = classeDeForme[std::string(m.mot())];
          m2 = masque;
          ++comptes[size_t(code)];
        }
      }
      // t can be moved only now, since the loop above works on references into its words.
      e.t = std::move(t);
      exemples.push_back(std::move(e));
    }
  }

  // Weights.
  Perceptron perceptron(pas);
  // A fixed seed makes the shuffling repeatable, so the same input gives the same weights with the
  // same standard library.
  std::mt19937 alea(12345);
  std::vector<int32_t> meilleurs;
  // Below any percentage, so the first iteration scored on the dev sentences is retained.
  double meilleureDev = -1;
  for (int it = 1; it <= iterations; ++it) {
    std::shuffle(exemples.begin(), exemples.end(), alea);
    long erreurs = 0, decisions = 0;
    for (Exemple& e : exemples) {
      TrancheAnalysee& t = e.t;
      const int n = int(t.mots.size());
      // Closes the last segment at the final slot.
      t.coupures[size_t(n - 1)] = 1;
      // Work on a copy: readings are reordered below, and the example must be intact for the next
      // iteration.
      std::vector<MotProposition> mots = t.mots;
      if (contextePredit) {
        // The neighbours as the reading choice itself leaves them with the current
        // weights; words joined into a compound tense are not decisions any more.
        MatricesDesambiguisation courantes;
        perceptron.copier(courantes);
        OutilsLectures o{courantes, *d.lexique, nullptr, nullptr};
        std::vector<int16_t> coupures = t.coupures;
        ChoisirLectures(mots.data(), coupures.data(), n, o);
        for (int i = 0; i < n - 1; ++i) {
          MotProposition& m = mots[size_t(i)];
          // An unchanged word gets its full range of readings back, so there is still a choice to
          // learn from. A word whose text has changed was joined to another and is marked empty,
          // which skips it below.
          if (m.mot() == t.mots[size_t(i)].mot()) m.derniereLecture = t.mots[size_t(i)].derniereLecture;
          else m.vide = 1;
        }
      } else {
        // Gold readings of the neighbours.
        for (int i = 0; i < n - 1; ++i) {
          // Puts the first accepted reading in position 0. A word with no accepted reading keeps
          // its order.
          MotProposition& m = mots[size_t(i)];
          for (int j = 0; j <= m.derniereLecture; ++j)
            if (accepte(e.acceptes[size_t(i)], m.lectures[j])) {
              std::swap(m.lectures[0], m.lectures[j]);
              break;
            }
        }
      }
      for (int a = 0; a < n - 1; ++a) {
        MotProposition& m = mots[size_t(a)];
        // No decision to learn from: an empty slot, a single reading, or no accepted code.
        if (m.vide || m.derniereLecture <= 0 || e.acceptes[size_t(a)] == 0) continue;
        int juste = -1;
        for (int j = 0; j <= m.derniereLecture; ++j)
          if (accepte(e.acceptes[size_t(a)], m.lectures[j])) {
            juste = j;
            break;
          }
        // None of the readings is right, so there is nothing to reward and the word is skipped
        // without counting as a decision.
        if (juste < 0) continue;
        const int S = segmentDe(t, a);
        int choisi = 0;
        // A floor for the scores: if none exceeds it, reading 0 is chosen. The strict comparison
        // below also leaves a tie to the earlier reading.
        int32_t meilleur = -6000;
        TermesScore termes[MAX_LECTURES];
        for (int j = 0; j <= m.derniereLecture; ++j) {
          termes[j] = TermesDuScore(mots.data(), n, a, S, j);
          const int32_t s = perceptron.score(termes[j]);
          if (s > meilleur) {
            meilleur = s;
            choisi = j;
          }
        }
        ++decisions;
        perceptron.etape();
        // The test is on acceptance, not on equality with juste: another accepted reading is no
        // error and changes no weight.
        if (!accepte(e.acceptes[size_t(a)], m.lectures[choisi])) {
          ++erreurs;
          // Terms that both readings share are raised and lowered by the same amount, so just the
          // terms that tell them apart end up changed.
          perceptron.modifier(termes[juste], +1);
          perceptron.modifier(termes[choisi], -1);
        }
      }
    }
    // The averaged weights are what is measured and kept; the current ones go on serving the next
    // iteration.
    std::vector<int32_t> w = perceptron.moyenne();
    MatricesDesambiguisation m;
    for (int i = 0; i < MatricesDesambiguisation::NOMBRE_POIDS; ++i) m.poids(i) = w[size_t(i)];
    std::printf("itération %d : %ld erreurs sur %ld décisions", it, erreurs, decisions);
    if (!phrasesDev.empty()) {
      MesuresEvaluation r = mesurer(phrasesDev, d, m);
      std::printf(", dev : catégories %.2f%%, lemmes %.2f%%", r.precisionCategories(), r.precisionLemmes());
      // A strict comparison, so of two iterations with equal category precision the earlier one is
      // kept. Lemma precision is printed but does not count.
      if (r.precisionCategories() > meilleureDev) {
        meilleureDev = r.precisionCategories();
        meilleurs = w;
      }
    } else {
      // Without dev sentences there is nothing to compare, and the last iteration wins.
      meilleurs = w;
    }
    std::printf("\n");
  }

  // An option given once per file, with the file names alone.
  auto parFichier = [](const char* option, const std::vector<std::string>& fichiers) {
    std::string t;
    for (const std::string& x : fichiers) t += std::string(" ") + option + " " + fs::path(x).filename().string();
    return t;
  };
  // The command line goes at the head of each table, with file names instead of full paths, so the
  // header does not depend on the folders used.
  const std::string commande =
      "# Généré par : varlen-dict train" + parFichier("--ud", uds) +
      (dev.empty() ? "" : " --dev " + fs::path(dev).filename().string()) + " --iterations " +
      std::to_string(iterations) + " --pas " + std::to_string(pas) +
      (contextePredit ? " --contexte-predit" : "") + parFichier("--textes", textes) +
      "\n# (voir README : reconstruire les dictionnaires)\n";
  std::ostringstream p;
  // Zero weights are left out, so an index missing from the file stands for 0.
  for (size_t i = 0; i < meilleurs.size(); ++i)
    if (meilleurs[i] != 0) p << i << '\t' << meilleurs[i] << '\n';
  if (!ecrire(sortie / "poids.txt",
              commande + "# Poids des matrices de désambiguïsation : index plat, valeur.\n"
                         "# 0 bonus de connecteur ; 1.. bigrammes ; 122.. trigrammes ; 1453.. bigrammes\n"
                         "# de pronom ; 1574.. trigrammes de pronom (11 valeurs par dimension).\n",
              p.str()))
    return 1;

  std::ostringstream f;
  for (const auto& [forme, c] : frequences) {
    // Ambiguous forms, and the frequent ones: the compiler keeps only the categories a
    // frequent form shows, which leaves it unambiguous in the lexicon this command
    // reads; it must stay in the table for the next compilation.
    int distincts = 0;
    for (uint16_t code : d.lexique->codesDirects(forme)) (void)code, ++distincts;
    uint32_t total = 0;
    for (uint32_t n : c) total += n;
    // A form is dropped when it has fewer than two codes in the lexicon and is also below the
    // frequency threshold; either condition alone keeps it.
    if (distincts < 2 && total < SEUIL_FORME_FREQUENTE) continue;
    // Only what the compiler reads back as a form ("n°" or "st-" are none).
    if (cleLexique(forme).empty()) continue;
    f << ansiVersUtf8(forme) << '\t';
    bool premier = true;
    // Categories with no occurrence are left out, giving for example "1=3 4=1" after the form.
    for (int k = 1; k <= 9; ++k)
      if (c[size_t(k)]) {
        f << (premier ? "" : " ") << k << '=' << c[size_t(k)];
        premier = false;
      }
    f << '\n';
  }
  if (!ecrire(sortie / "frequences.txt",
              commande + "# Catégories observées des formes ambiguës : forme, code=occurrences.\n", f.str()))
    return 1;

  // The class order serves the forms the tagged text does not show: it is estimated on
  // the rare forms (seen at most twice), which resemble them more than frequent ones.
  for (const auto& [forme, mc] : classeDeForme) {
    uint32_t total = 0;
    for (uint32_t n : mc.second) total += n;
    if (total > 2) continue;
    // Adds the counts of the rare forms that have the same set of readings.
    for (size_t k = 0; k < mc.second.size(); ++k) parClasse[mc.first][k] += mc.second[k];
  }
  std::ostringstream cl;
  for (const auto& [masque, c] : parClasse) {
    std::string codes, comptes;
    // The first column lists the codes of the class, the second the counts observed. Mask 18 with
    // three occurrences of 1 and one of 4 gives "1,4", a tab, then "1=3 4=1".
    for (int k = 1; k <= 10; ++k) {
      if (masque >> k & 1u) codes += (codes.empty() ? "" : ",") + std::to_string(k);
      if (c[size_t(k)]) comptes += (comptes.empty() ? "" : " ") + std::to_string(k) + "=" + std::to_string(c[size_t(k)]);
    }
    cl << codes << '\t' << comptes << '\n';
  }
  if (!ecrire(sortie / "classes_ambiguite.txt",
              commande + "# Classes d'ambiguïté : codes des lectures d'une forme (0 lu 8), catégories\n"
                         "# observées (code=occurrences) des formes vues au plus deux fois. Ordonne les\n"
                         "# lectures des formes absentes de frequences.txt.\n",
              cl.str()))
    return 1;

  // Basic vocabulary: lemma frequencies of the treebank (gold lemmas) and of the texts
  // (lemmas of the first reading).
  std::unordered_map<std::string, long> lemmes;
  // Gold lemmas are counted without punctuation, proper nouns, numbers, symbols and the X tag,
  // which are not vocabulary.
  for (const PhraseOr& ph : phrases)
    for (const JetonOr& j : ph.jetons)
      if (j.upos != "PUNCT" && j.upos != "PROPN" && j.upos != "NUM" && j.upos != "X" && j.upos != "SYM")
        ++lemmes[cleLexique(j.lemme)];
  for (const std::string& t : textes) {
    std::vector<PhraseOr> ph;
    if (!lireTextes(t, d.lexique->classes(), ph)) return 1;
    // The weights just learned are used here, not those of the loaded dictionaries, so these
    // lemmas depend on the training above.
    MatricesDesambiguisation m;
    for (int i = 0; i < MatricesDesambiguisation::NOMBRE_POIDS; ++i) m.poids(i) = meilleurs[size_t(i)];
    OutilsLectures o{m, *d.lexique, d.verbes.get(), d.adjectifs.get()};
    AnalyseJetons a(*d.lexique, o);
    for (const PhraseOr& p : ph) {
      std::vector<PredictionJeton> pr = a.analyser(p);
      for (size_t k = 0; k < pr.size(); ++k) {
        // Capitalised words are mostly names: they do not make the basic vocabulary.
        const std::string& f = p.jetons[k].forme;
        if (pr[k].analyse && !pr[k].inconnu && !f.empty() && !estMajuscule1252(uint8_t(f[0])))
          ++lemmes[cleLexique(pr[k].lemme)];
      }
    }
  }
  lemmes.erase("");
  if (!ecrireVerbesAttestes(phrases, textes, d, sortie / "verbes_attestes.txt", commande)) return 1;
  std::vector<std::pair<std::string, long>> l(lemmes.begin(), lemmes.end());
  // Most frequent first, with ties in lemma order. Without that second key, the lemmas kept at the
  // cut could depend on the order of the hash table.
  std::sort(l.begin(), l.end(), [](const auto& a, const auto& b) {
    return a.second != b.second ? a.second > b.second : a.first < b.first;
  });
  if (l.size() > 2500) l.resize(2500);
  // Once the cut is made the frequency order has served, and the list is written in byte order of
  // the ANSI lemmas.
  std::sort(l.begin(), l.end());
  std::ostringstream v;
  for (const auto& [lemme, n] : l) v << ansiVersUtf8(lemme) << '\n';
  if (!ecrire(sortie / "fondamental.txt",
              commande + "# Vocabulaire fondamental : les 2500 lemmes les plus fréquents du corpus\n"
                         "# d'entraînement et des textes de référence.\n",
              v.str()))
    return 1;
  return 0;
}

}  // namespace varlen::dict
