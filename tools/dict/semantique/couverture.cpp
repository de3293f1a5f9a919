/*
 * Measures what share of the nouns in real texts gets a class from the semantic dictionary, and
 * prints one table row per text. Three readers pick out the nouns in different ways (the gold tags
 * of a treebank, the word after a determiner, the tagging of the analysis) and hand each one to
 * MesureCouverture::compter. commandeCouverture gives each text its own measure and adds it into
 * the total of its group. The table is printed only after the last text has been read, so an error
 * leaves no partial table on standard output. Words are looked up in Windows-1252, while the
 * printed lines are UTF-8.
 */
#include "couverture.hpp"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <set>
#include <unordered_map>
#include <unordered_set>

#include "frame/contexte.hpp"
#include "frame/contexte_types.hpp"
#include "frame/encodage.hpp"
#include "intake/chargement.hpp"
#include "frame/fichiers.hpp"
#include "linguistic/semantique.hpp"
#include "mots_francais.hpp"
#include "sources.hpp"

namespace varlen::semantique {

namespace fs = std::filesystem;

// Counts one token, not one distinct word: a noun met ten times adds ten to `noms`, the
// denominator of the percentages. A word without any sense goes to `manques`. A word that has a
// sense but no class at some level is left out of that level alone and is not listed as missing.
void MesureCouverture::compter(const DictionnaireSemantique& d, std::string_view nom) {
  ++noms;
  const auto sens = d.consulter(nom);
  if (sens.empty()) {
    ++manques[std::string(nom)];
    return;
  }
  // The first sense stands for the word (the sense choice of the analysis may pick
  // another one of a homograph, which has its classes at the same levels).
  const TripletClasses& t = sens.front().classes;
  for (size_t n = 0; n < 3; ++n)
    if (t[n]) {
      // Index n stands for level n + 1. The value 0 means "no class", so it must stay out of the
      // set of distinct classes as well as out of the count.
      ++classes[n];
      distinctes[n].insert(t[n]);
    }
}

// The columns run from level 3 down to level 1, hence the indices 2, 1, 0. With 200 nouns of which
// 150 have a class at level 3, the first percentage is 75.00 %; a measure without nouns shows 0
// instead of dividing by zero.
std::string MesureCouverture::ligne(const std::string& nom) const {
  auto pc = [&](int64_t k) { return noms ? 100.0 * double(k) / double(noms) : 0.0; };
  char b[256];
  std::snprintf(b, sizeof b, "%-34s %8lld  %6.2f %%  %6.2f %%  %6.2f %%   %5zu / %5zu / %6zu", nom.c_str(),
                (long long)noms, pc(classes[2]), pc(classes[1]), pc(classes[0]), distinctes[2].size(),
                distinctes[1].size(), distinctes[0].size());
  return b;
}

// The map is ordered by word, so its pairs are copied and sorted by falling count. Equal counts
// fall back to the order of the words, which keeps the output the same from run to run.
std::vector<std::pair<std::string, int64_t>> MesureCouverture::plusFrequentsManques(size_t n) const {
  std::vector<std::pair<std::string, int64_t>> v(manques.begin(), manques.end());
  std::sort(v.begin(), v.end(), [](auto& a, auto& b) { return a.second != b.second ? a.second > b.second : a.first < b.first; });
  if (v.size() > n) v.resize(n);
  return v;
}

void mesurerArbores(const DictionnaireSemantique& d, const fs::path& conllu, MesureCouverture& m) {
  for (const std::string& l : lireLignes(conllu)) {
    if (l.empty() || l[0] == '#') continue;
    std::vector<std::string> c;
    size_t i = 0;
    // Only the first five columns are cut, since nothing after the lemma (c[2]) and the part of
    // speech (c[3]) is needed. A line with fewer tabs ends the loop early and is rejected by the
    // size test below.
    while (c.size() < 5) {
      size_t j = l.find('\t', i);
      c.push_back(l.substr(i, j == std::string::npos ? std::string::npos : j - i));
      if (j == std::string::npos) break;
      i = j + 1;
    }
    // An identifier such as "3-4" covers several tokens that have lines of their own, and "5.1" is
    // an empty node; neither is a word to count.
    if (c.size() < 4 || c[3] != "NOUN" || c[0].find_first_of("-.") != std::string::npos) continue;
    const std::string lemme = motFrancais(c[2]);
    if (!lemme.empty()) m.compter(d, lemme);
  }
}

namespace {

// Words that announce a noun: articles, demonstrative, possessive and indefinite
// determiners, and the contracted articles.
const std::unordered_set<std::string>& determinants() {
  // Built once, at the first call. The words go through utf8VersAnsi because the tokens they are
  // compared with are Windows-1252. "l" stands without its apostrophe, as mesurerRoman cuts there.
  static const std::unordered_set<std::string> s = [] {
    std::unordered_set<std::string> r;
    for (const char* m : {"le", "la", "les", "l", "un", "une", "des", "du", "au", "aux", "ce", "cet", "cette",
                          "ces", "mon", "ton", "son", "ma", "ta", "sa", "mes", "tes", "ses", "notre", "votre",
                          "leur", "nos", "vos", "leurs", "chaque", "plusieurs", "quelques", "aucun", "aucune"})
      r.insert(utf8VersAnsi(m));
    return r;
  }();
  return s;
}

// Pronouns after which "le", "la", "les", "l'" are object pronouns, not articles.
const std::unordered_set<std::string>& sujets() {
  static const std::unordered_set<std::string> s = {"je", "j", "tu", "il", "elle", "on", "nous", "vous", "ils",
                                                      "elles", "ne", "n", "me", "m", "te", "t", "se", "s", "qui"};
  return s;
}

// Takes a Windows-1252 byte: the accented letters lie from 0xC0 up, and 0x9C and 0x8C are "œ" and
// "Œ". The hyphen counts as a letter so that "arc-en-ciel" stays one word.
bool estLettre(uint8_t c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c >= 0xC0 || c == 0x9C || c == 0x8C || c == '-';
}

}  // namespace

// Works in two passes: the text is first cut into words, then each word is judged with the one or
// two words before it. The second pass starts at index 1, because the first word has no determiner
// in front of it.
void mesurerRoman(const DictionnaireSemantique& d, const NomsLefff& lefff, const fs::path& texte,
                  MesureCouverture& m) {
  auto contenu = lireFichierEntier(texte);
  if (!contenu) throw ErreurSource{texte.string() + " : lecture impossible"};
  const std::string ansi = utf8VersAnsi(*contenu);
  // Words with their case, apostrophes cutting elided words ("l'homme" -> "l", "homme").
  struct Mot {
    std::string texte;
    bool majuscule;
    bool debutPhrase;
  };
  std::vector<Mot> mots;
  bool debutPhrase = true;
  for (size_t i = 0; i < ansi.size();) {
    const uint8_t c = uint8_t(ansi[i]);
    if (!estLettre(c)) {
      if (c == '.' || c == '!' || c == '?' || c == '\n' || c == ':' || c == '-') debutPhrase = true;
      ++i;
      continue;
    }
    size_t j = i;
    while (j < ansi.size() && estLettre(uint8_t(ansi[j]))) ++j;
    // Hyphens are kept inside a word but stripped from its ends: "-dit-" gives "dit". A run made
    // only of hyphens becomes empty and is not stored.
    std::string t = ansi.substr(i, j - i);
    while (!t.empty() && t.back() == '-') t.pop_back();
    while (!t.empty() && t.front() == '-') t.erase(0, 1);
    // The capital is read from `t` before lowering; the stored text is lower case so that it can
    // match the determiners and the Lefff forms.
    if (!t.empty())
      mots.push_back(Mot{enMinuscules(t), estMajuscule1252(uint8_t(t[0])), debutPhrase});
    debutPhrase = false;
    i = j;
  }
  // A noun token: a common-noun form of the Lefff right after a determiner (not an
  // object pronoun), not written with a capital inside a sentence (a proper name), and
  // that the Lefff does not also read as an adjective, pronoun or other function word
  // ("l'autre", "le long", "la troisième").
  for (size_t k = 1; k < mots.size(); ++k) {
    const Mot& w = mots[k];
    if (w.majuscule && !w.debutPhrase) continue;
    const std::string& det = mots[k - 1].texte;
    if (!determinants().count(det)) continue;
    // In "il la porte", "la" follows "il" and is a pronoun, so "porte" is skipped; in "dans la
    // porte" it is counted. A determiner that opens the text has no word before it and is taken as
    // an article.
    if ((det == "le" || det == "la" || det == "les" || det == "l") && k >= 2 && sujets().count(mots[k - 2].texte))
      continue;
    if (!lefff.estForme(w.texte) || lefff.aCategorieNonVerbale(w.texte)) continue;
    m.compter(d, w.texte);
  }
}

// The file list and the word store of `ctx` are emptied first, so that only this text is measured,
// and the word store is emptied again at the end. The dictionaries in `ctx` are kept from one text
// to the next.
void mesurerTexteAnalyse(Contexte& ctx, const fs::path& texte, MesureCouverture& m) {
  ctx.pileFichiers->Vider();
  ctx.pileFichiers->Ajouter(texte.string());
  ctx.pileMots.Vider();
  if (!ChargerTousLesFichiers(ctx)) throw ErreurSource{texte.string() + " : lecture interrompue"};
  const DictionnaireSemantique& d = *ctx.dictionnaireSemantique;
  ctx.pileMots.Rembobiner();
  AttributsMot* a = nullptr;
  while (MotLu mot = ctx.pileMots.Suivant(a)) {
    const std::string_view t = mot.vue();
    if (!a || !a->categorie.estNom() || a->casse != 0 || t.size() < 2) continue;
    bool lettres = true;
    // Besides letters, "_" and "'" are accepted, so locutions pass; one digit or other sign is
    // enough to drop the word.
    for (char c : t) lettres = lettres && (estLettre(uint8_t(c)) || c == '_' || c == '\'');
    if (lettres) m.compter(d, t);
  }
  ctx.pileMots.Vider();
}

// `argv` holds the options alone, hence the loop from 0. Returns 2 for a bad command line and 1
// for a source that cannot be read; a stop raised by the dictionaries passes on its own code.
int commandeCouverture(int argc, char** argv) {
  fs::path dictionnaire, partage, lefffChemin, dico;
  size_t manques = 30;
  for (int i = 0; i < argc; ++i) {
    auto valeur = [&](const char* nom) -> const char* {
      // On a match the value is consumed too, by moving `i`. An option given last without its
      // value yields null here and ends up reported as unknown.
      if (std::strcmp(argv[i], nom) != 0 || i + 1 >= argc) return nullptr;
      return argv[++i];
    };
    if (const char* v = valeur("--dictionnaire")) dictionnaire = v;
    else if (const char* v = valeur("--partage")) partage = v;
    else if (const char* v = valeur("--lefff")) lefffChemin = v;
    else if (const char* v = valeur("--dico")) dico = v;
    else if (const char* v = valeur("--manques")) manques = size_t(std::atoi(v));
    else {
      std::fprintf(stderr, "varlen-dict couverture : option inconnue « %s »\n", argv[i]);
      return 2;
    }
  }
  if (dictionnaire.empty() || partage.empty() || lefffChemin.empty()) {
    std::fprintf(stderr,
                 "Usage : varlen-dict couverture --dictionnaire frglex.sv8 --partage ../shared/data "
                 "--lefff lefff-3.4.mlex [--manques N]\n");
    return 2;
  }
  DictionnaireSemantique d;
  DictionnaireSubstantifs substantifs;
  try {
    d.charger(dictionnaire, substantifs);
  } catch (const ArretProgramme& e) {
    std::fprintf(stderr, "%s\n", ansiVersUtf8(e.texte()).c_str());
    return e.codeSortie();
  }
  std::vector<std::pair<std::string, MesureCouverture>> mesures;
  try {
    NomsLefff lefff;
    lefff.charger(lefffChemin);
    MesureCouverture romans;
    std::vector<fs::path> textes;
    for (const auto& e : fs::directory_iterator(partage / "corpus"))
      if (e.path().extension() == ".txt") textes.push_back(e.path());
    // Directory iteration has no defined order; sorting keeps the rows stable.
    std::sort(textes.begin(), textes.end());
    for (const fs::path& t : textes) {
      MesureCouverture un;
      mesurerRoman(d, lefff, t, un);
      romans.ajouter(un);
      // Two blanks plus at most 32 bytes fill the 34-wide label column. The leading blanks also
      // mark the row as a single text, which the list of missing nouns relies on. `un` is moved
      // from, so it must be added to the total first.
      mesures.emplace_back("  " + t.stem().string().substr(0, 32), std::move(un));
    }
    mesures.emplace(mesures.begin(), "romans (noms après déterminant)", std::move(romans));
    MesureCouverture arbores;
    for (const char* f : {"ud/sequoia/fr_sequoia-ud-train.conllu", "ud/sequoia/fr_sequoia-ud-dev.conllu",
                          "ud/gsd/fr_gsd-ud-dev.conllu"}) {
      MesureCouverture un;
      // A treebank that is absent is skipped without a message, whereas one that exists but cannot
      // be read stops the command.
      if (!fs::exists(partage / f)) continue;
      mesurerArbores(d, partage / f, un);
      arbores.ajouter(un);
      mesures.emplace_back("  " + fs::path(f).stem().string(), std::move(un));
    }
    mesures.emplace_back("arbres (NOUN de référence, lemmes)", std::move(arbores));
    if (!dico.empty()) {
      // The same texts cut and tagged by the analysis: the novels, and the raw
      // sentences of the treebanks ("# text = ..." lines).
      Contexte ctx;
      ChargerDictionnaires(ctx, dico);
      MesureCouverture analyses;
      for (const fs::path& t : textes) {
        MesureCouverture un;
        mesurerTexteAnalyse(ctx, t, un);
        analyses.ajouter(un);
      }
      mesures.emplace_back("romans (noms de l'analyse)", std::move(analyses));
      const fs::path phrases = fs::temp_directory_path() / "varlen-couverture-phrases.txt";
      std::string texte;
      for (const char* f : {"ud/sequoia/fr_sequoia-ud-train.conllu", "ud/sequoia/fr_sequoia-ud-dev.conllu",
                            "ud/gsd/fr_gsd-ud-dev.conllu"})
        if (fs::exists(partage / f))
          for (const std::string& l : lireLignes(partage / f))
            if (l.rfind("# text = ", 0) == 0) texte += l.substr(9) + "\n";
      // The analysis takes its text from a file path, so the sentences pass through a temporary
      // file, removed once measured.
      if (!ecrireFichierAtomique(phrases, texte)) throw ErreurSource{phrases.string() + " : écriture impossible"};
      MesureCouverture arbresAnalyses;
      mesurerTexteAnalyse(ctx, phrases, arbresAnalyses);
      fs::remove(phrases);
      mesures.emplace_back("arbres (noms de l'analyse)", std::move(arbresAnalyses));
    }
  } catch (const ArretProgramme& e) {
    std::fprintf(stderr, "varlen-dict couverture : %s\n", ansiVersUtf8(e.texte()).c_str());
    // A stop with code 0 still means that no table was printed, so it is turned into 1.
    return e.codeSortie() ? e.codeSortie() : 1;
  } catch (const ErreurSource& e) {
    std::fprintf(stderr, "varlen-dict couverture : %s\n", e.message.c_str());
    return 1;
  }
  std::printf("%-34s %8s  %8s  %8s  %8s   %s\n", "Texte", "noms", "niv. 3", "niv. 2", "niv. 1",
              "classes distinctes 3 / 2 / 1");
  for (const auto& [nom, m] : mesures) std::printf("%s\n", m.ligne(nom).c_str());
  for (const auto& [nom, m] : mesures) {
    // Only the totals of the groups get a list; `--manques 0` turns the lists off.
    if (nom[0] == ' ' || manques == 0) continue;
    std::printf("\nNoms sans classe les plus fréquents, %s :\n", nom.c_str());
    std::string l;
    for (const auto& [mot, n] : m.plusFrequentsManques(manques)) l += ansiVersUtf8(mot) + " " + std::to_string(n) + ", ";
    std::printf("%s\n", l.c_str());
  }
  return 0;
}

// Counts are added, but the sets of classes are united: a class used in two novels counts once in
// the total.
void MesureCouverture::ajouter(const MesureCouverture& autre) {
  noms += autre.noms;
  for (size_t n = 0; n < 3; ++n) {
    classes[n] += autre.classes[n];
    distinctes[n].insert(autre.distinctes[n].begin(), autre.distinctes[n].end());
  }
  for (const auto& [mot, k] : autre.manques) manques[mot] += k;
}

}  // namespace varlen::semantique
