// Content of the compiled semantic dictionary: the level-3 universe of 400 frequent
// nouns agrees with what a French reader expects, homographs included, whose sense is
// chosen from the other nouns of a sentence as the classification does it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <set>

#include "frame/encodage.hpp"
#include "linguistic/semantique.hpp"

using namespace varlen;
namespace fs = std::filesystem;

namespace {

const fs::path kDictionnaire = fs::path(VARLEN_STAGE_DIR) / "Dico" / "frglex.sv8";

// Sense choice of a homograph from the nouns around it: the classes of the
// unambiguous nouns give the frequencies and the recent context; an entry is valid
// unless its context-level class is absent from the text, or it needs a capital, or it
// needs confirmation that no recent noun gives; the best score at level 1, then 2,
// then 3 wins (equal scores keep the earlier entry), with the fallbacks of the
// classification when nothing is valid.
struct ContexteDesNoms {
  std::array<std::map<uint16_t, int>, 3> frequences;
  std::vector<TripletClasses> recents;

  int frequence(int niveau, uint16_t c) const {
    auto it = frequences[size_t(niveau - 1)].find(c);
    return c && it != frequences[size_t(niveau - 1)].end() ? it->second : 0;
  }
  bool contextePresent(const SensSemantique& e) const {
    const int c = e.niveauContexte;
    return c == 0 || frequence(c, e.classes[size_t(c - 1)]) > 0;
  }
  bool valide(const SensSemantique& e, bool drapeaux) const {
    if (!contextePresent(e)) return false;
    if (!drapeaux) return true;
    if (e.drapeaux & (sens::Capitale | sens::Majuscules)) return false;  // words written in lower case
    if (e.drapeaux & sens::Confirmation) {
      const int c = e.niveauContexte;
      if (c == 0) return false;
      for (const TripletClasses& t : recents)
        if (t[size_t(c - 1)] == e.classes[size_t(c - 1)]) return true;
      return false;
    }
    return true;
  }
  int score(const SensSemantique& e, int niveau) const {
    if (!contextePresent(e)) return -1;
    const uint16_t c = e.classes[size_t(niveau - 1)];
    if (!c) return 0;
    return frequence(niveau, c) + (niveau == 1 && e.classes[1] ? frequence(2, e.classes[1]) / 3 : 0);
  }
  size_t choisir(const std::vector<SensSemantique>& entrees) const {
    size_t choix = 0;
    for (int niveau = 1; niveau <= 3; ++niveau) {
      int trouve = -1;
      for (bool drapeaux : {true, false}) {
        for (size_t i = 0; i < entrees.size(); ++i)
          if (valide(entrees[i], drapeaux) &&
              (trouve < 0 || score(entrees[i], niveau) > score(entrees[size_t(trouve)], niveau)))
            trouve = int(i);
        if (trouve >= 0) break;
      }
      if (trouve < 0)
        for (size_t i = 0; i < entrees.size(); ++i)
          if (valide(entrees[i], true)) trouve = int(i);
      choix = trouve < 0 ? entrees.size() - 1 : size_t(trouve);
      if (entrees.size() == 1 || score(entrees[choix], niveau) >= 1) break;
    }
    return choix;
  }
};

// Function words that a sentence holds besides its nouns.
const std::set<std::string>& motsOutils() {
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

std::vector<std::string> mots(const std::string& phraseAnsi) {
  std::vector<std::string> r;
  std::string m;
  for (char ch : phraseAnsi + " ") {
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
  std::vector<std::string> manques;
  for (std::string ligne; std::getline(f, ligne);) {
    if (ligne.empty() || ligne[0] == '#') continue;
    std::vector<std::string> champs;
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
    ContexteDesNoms ctx;
    if (champs.size() > 2) {
      ++homographes;
      for (const std::string& m : mots(utf8VersAnsi(champs[2]))) {
        if (m == mot || motsOutils().count(m)) continue;
        const auto sens = d.consulter(m);
        if (sens.empty() || sens[0].marque) continue;
        for (int n = 1; n <= 3; ++n)
          if (uint16_t c = sens[0].classes[size_t(n - 1)]) ++ctx.frequences[size_t(n - 1)][c];
        ctx.recents.push_back(sens[0].classes);
      }
    }
    const auto sens = d.consulter(mot);
    std::string obtenu = "(aucun)";
    if (!sens.empty()) {
      const SensSemantique& s = sens.size() == 1 ? sens[0] : sens[ctx.choisir(sens)];
      obtenu = ansiVersUtf8(d.nomClasse(3, s.classes[2]));
    }
    if (obtenu == champs[1])
      ++accords;
    else
      manques.push_back(champs[0] + (champs.size() > 2 ? " (en contexte)" : "") + " : " + obtenu + " au lieu de " +
                        champs[1]);
  }
  ASSERT_GE(total, 300);
  EXPECT_GE(homographes, 15);
  const double accord = 100.0 * accords / total;
  std::string liste;
  for (const std::string& m : manques) liste += "\n  " + m;
  std::cout << "Accord sur " << total << " noms : " << accord << " %, " << manques.size() << " écarts :" << liste
            << "\n";
  EXPECT_GE(accord, 90.0) << liste;
}
