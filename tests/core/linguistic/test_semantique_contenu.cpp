// Content of the compiled semantic dictionary: the level-3 universe of 400 frequent
// nouns agrees with what a French reader expects, homographs included, whose sense the
// classification's sense choice picks from the other nouns of a sentence (their
// classes give the frequencies and the nouns around it).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <set>

#include "frame/encodage.hpp"
#include "analysis/classification.hpp"
#include "analysis/contexte_analyse.hpp"
#include "linguistic/semantique.hpp"

using namespace varlen;
namespace fs = std::filesystem;

namespace {

// Reads a tab-separated table of nouns with their expected level-3 class, looks each noun up in
// the compiled dictionary and counts how often the class name found equals the expected one. A row
// with a third field carries a sentence: its other nouns are looked up first, and their classes
// fill the frequencies and the neighbour context that ChoisirUnSens then weighs. Table and class
// names are UTF-8 while the dictionary works in ANSI, so text is converted on the way in and back
// on the way out. Without the compiled dictionary the test is skipped.
const fs::path kDictionnaire = fs::path(VARLEN_STAGE_DIR) / "Dico" / "frglex.sv8";

// Function words that a sentence holds besides its nouns.
const std::set<std::string>& motsOutils() {
  // Built once, on first use, and held in ANSI because it is compared with the ANSI words that
  // mots() returns.
  static const std::set<std::string> s = [] {
    std::set<std::string> r;
    for (const char* m : {"le", "la", "les", "l", "un", "une", "des", "du", "de", "d", "au", "aux", "et", "ou",
                          "avec", "pour", "sur", "dans", "par", "en", "à", "il", "elle", "son", "sa", "ses",
                          "chaque", "dont", "était", "fut", "fit", "qui", "que", "vers", "près", "face", "là",
                          "deux", "d'une", "faite", "avait", "claire", "tomba", "dominait", "employait",
                          "écoutait", "lut", "tira", "misa", "cliqua", "coupa", "lisait", "parlait",
                          "mangea", "guettait", "courait", "entra", "partit", "écouta", "plaider",
                          "pendant", "payée", "condamné", "décolla", "dura", "jusqu", "étaient"})
      r.insert(utf8VersAnsi(m));
    return r;
  }();
  return s;
}

// Cuts at any byte that is neither a letter nor a hyphen, so an apostrophe separates: "jusqu'à"
// gives "jusqu" and "à". The space added to the sentence flushes its last word.
std::vector<std::string> mots(const std::string& phraseAnsi) {
  std::vector<std::string> r;
  std::string m;
  for (char ch : phraseAnsi + " ") {
    // Plain char may be signed; without this conversion an accented letter such as 0xE9 would be
    // negative and fail the >= 0xC0 test.
    const uint8_t c = uint8_t(ch);
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c >= 0xC0 || c == 0x9C || c == '-') {
      m += ch;
    } else {
      if (!m.empty()) r.push_back(enMinuscules(m));
      m.clear();
    }
  }
  return r;
}

}  // namespace

TEST(SemantiqueContenu, UniversDeNiveau3AttendusPourLesNomsFrequents) {
  if (!fs::exists(kDictionnaire)) GTEST_SKIP() << "pas de dictionnaire compilé : " << kDictionnaire;
  DictionnaireSemantique d;
  DictionnaireSubstantifs noms;
  ASSERT_NO_THROW(d.charger(kDictionnaire, noms));

  std::ifstream f(std::string(VARLEN_TEST_DATA) + "/semantique/univers_attendus.txt");
  ASSERT_TRUE(f) << "table des univers attendus absente";
  int total = 0, accords = 0, homographes = 0;
  // Only phrase ever receives counts. It lives across rows, so each row must zero it, or one
  // sentence would influence the next.
  ContexteAnalyse sansContexte, phrase;
  std::vector<std::string> manques;
  for (std::string ligne; std::getline(f, ligne);) {
    if (ligne.empty() || ligne[0] == '#') continue;
    std::vector<std::string> champs;
    // Keeps empty fields: the last one is the rest of the line after the final tab.
    for (size_t i = 0;;) {
      size_t j = ligne.find('\t', i);
      champs.push_back(ligne.substr(i, j == std::string::npos ? std::string::npos : j - i));
      if (j == std::string::npos) break;
      i = j + 1;
    }
    ASSERT_GE(champs.size(), 2u) << ligne;
    const std::string mot = utf8VersAnsi(champs[0]);
    ASSERT_TRUE(d.classeParNom(3, utf8VersAnsi(champs[1]))) << "univers inconnu : " << champs[1];
    ++total;
    // The frequencies of the sentence's nouns (none for a word without a sentence).
    ContexteVoisin recents;
    ContexteAnalyse& ctx = champs.size() > 2 ? phrase : sansContexte;
    for (auto& f : phrase.frequences) std::fill(f.begin(), f.end(), 0);
    if (champs.size() > 2) {
      ++homographes;
      for (const std::string& m : mots(utf8VersAnsi(champs[2]))) {
        // The tested noun is left out so that it cannot vote for its own sense.
        if (m == mot || motsOutils().count(m)) continue;
        const auto sens = d.consulter(m);
        // A neighbour counts through its first sense alone, even when it has several.
        if (sens.empty() || sens[0].marque) continue;
        Quadruplet q{};
        for (int n = 1; n <= 3; ++n) {
          ctx.compter(n, sens[0].classes[size_t(n - 1)]);
          q[size_t(n - 1)] = sens[0].classes[size_t(n - 1)];
        }
        recents.ajouter(q);
      }
    }
    const auto sens = d.consulter(mot);
    std::string obtenu = "(aucun)";
    if (!sens.empty()) {
      // The choice is needed only from two senses up; a single sense is taken whatever the
      // context.
      const int k = sens.size() == 1 ? 0 : ChoisirUnSens(sens, 0, ctx, recents);
      obtenu = ansiVersUtf8(d.nomClasse(3, sens[size_t(k)].classes[2]));
    }
    if (obtenu == champs[1])
      ++accords;
    else
      manques.push_back(champs[0] + (champs.size() > 2 ? " (en contexte)" : "") + " : " + obtenu + " au lieu de " +
                        champs[1]);
  }
  // Guards the division below and stops a truncated table from passing. With 300 nouns, 30
  // mismatches give exactly 90 % and pass; 31 give 89.7 % and fail.
  ASSERT_GE(total, 300);
  EXPECT_GE(homographes, 15);
  const double accord = 100.0 * accords / total;
  std::string liste;
  for (const std::string& m : manques) liste += "\n  " + m;
  std::cout << "Accord sur " << total << " noms : " << accord << " %, " << manques.size() << " écarts :" << liste
            << "\n";
  EXPECT_GE(accord, 90.0) << liste;
}
