// Linguistic regression cases of the tokenizer: each file of tests/data/decoupage/*.cas
// gives a text and the words, categories and proposition cuts expected in the text
// store, over the small lexicon of tests/data/decoupage/lexique.tsv.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "frame/encodage.hpp"
#include "linguistic/decoupage.hpp"
#include "linguistic/pile_mots.hpp"

using namespace varlen;
namespace fs = std::filesystem;

namespace {

const fs::path kDossier = fs::path(VARLEN_TEST_DATA) / "decoupage";

// Readings are written N[marks], V<sub><tense><mode>[a], C<sub>, M<sub>, A<sub>,
// P<sub><person>[e], R[g][e], D[e], X.
CategorieMot lecture(const std::string& n) {
  // A position past the end or holding no digit reads as 0, so "V2" is sub-category 2 with tense
  // and mode 0, while "V213a" gives 2, 1, 3.
  auto chiffre = [&](size_t i) { return i < n.size() && n[i] >= '0' && n[i] <= '9' ? uint8_t(n[i] - '0') : uint8_t(0); };
  // The search starts at 1 to skip the category letter and look at the marks only.
  auto a = [&](char c) { return n.find(c, 1) != std::string::npos; };
  CategorieMot c;
  // An empty reading, as two tabs in a row in the lexicon would give, makes at() throw and fails
  // the test.
  switch (n.at(0)) {
    case 'N': c = {code::Substantif, 0, 0, chiffre(1), 0}; break;
    case 'V':
      c = {code::Verbe, chiffre(1), chiffre(2), chiffre(3), 0};
      if (a('a')) c.drapeaux |= drapeau::Auxiliaire;
      break;
    case 'C': c = {code::Connecteur, chiffre(1), 0, 0, 0}; break;
    case 'M': c = {code::Modalisation, chiffre(1), 0, 0, 0}; break;
    case 'A': c = {code::Adjectif, chiffre(1), 0, 0, 0}; break;
    case 'P': c = {code::Pronom, chiffre(1), chiffre(2), uint8_t(a('e') ? 1 : 0), 0}; break;
    case 'R': c = {code::Preposition, 0, uint8_t(a('g') ? 1 : 0), uint8_t(a('e') ? 1 : 0), 0}; break;
    case 'D': c = {code::Determinant, 0, 0, uint8_t(a('e') ? 1 : 0), 0}; break;
    case 'X': c = {code::SansRole, 0, 0, 0, 0}; break;
    // The failure is recorded but does not stop the run; the word still enters the lexicon with
    // the category as declared above.
    default: ADD_FAILURE() << "lecture inconnue : " << n;
  }
  return c;
}

// What a stored category shows in the expectations: its letter and sub-category.
std::string notation(const CategorieMot& c) {
  // The string is indexed by the numeric category code, so its order must follow those values.
  // Codes 0 and 8 both show as N, and so does a code of 10 or more.
  static const char kLettres[] = "NVCMAPRDNX";
  // Tested before the letter is chosen, so a case file must expect "G" here; "V" would not match.
  if (c.estVerbe() && (c.drapeaux & drapeau::Gerondif)) return "G";
  std::string s(1, kLettres[c.code < 10 ? c.code : 0]);
  if (c.sousCode) s += char('0' + c.sousCode);
  return s;
}

// The expectation is a prefix of the notation: "V" accepts "V2", but "V2" refuses "V" and "V1".
// "-" accepts any category.
bool correspond(const std::string& attendu, const CategorieMot& c) {
  if (attendu == "-") return true;
  const std::string n = notation(c);
  return n.compare(0, attendu.size(), attendu) == 0;
}

// Each line is a form followed by its readings, all separated by tabs, and each reading is added
// under the same form. A missing file is reported without stopping, leaving an empty lexicon.
std::unique_ptr<Lexique> lexiqueDesCas() {
  std::ifstream f(kDossier / "lexique.tsv");
  EXPECT_TRUE(f) << "lexique.tsv absent";
  ConstructeurLexique c;
  std::string ligne;
  while (std::getline(f, ligne)) {
    if (ligne.empty() || ligne[0] == '#') continue;
    std::istringstream champs(ligne);
    std::string forme, l;
    std::getline(champs, forme, '\t');
    while (std::getline(champs, l, '\t')) c.ajouter(utf8VersAnsi(forme), CoderCategorie(lecture(l)));
  }
  return c.construire();
}

struct Ligne {
  std::string forme, categorie;
};

struct Cas {
  std::string texte;
  std::vector<Ligne> attendu;
};

// Lines before the first section heading are ignored. Blank lines are kept in the text, where they
// may matter to the cutting, but skipped among the words.
Cas lireCas(const fs::path& chemin) {
  Cas cas;
  std::ifstream f(chemin);
  std::string ligne, section;
  while (std::getline(f, ligne)) {
    if (ligne == "texte:" || ligne == "mots:") {
      section = ligne;
    } else if (section == "texte:") {
      cas.texte += utf8VersAnsi(ligne) + "\n";
    } else if (section == "mots:" && !ligne.empty()) {
      std::istringstream champs(ligne);
      Ligne l;
      std::string repetition;
      std::getline(champs, l.forme, '\t');
      std::getline(champs, l.categorie, '\t');
      std::getline(champs, repetition, '\t');
      l.forme = utf8VersAnsi(l.forme);
      if (l.categorie.empty()) l.categorie = "-";
      // The third column is one character followed by a count: "x3" drops the "x" and expects the
      // same line three times. Without it the line counts once.
      const int n = repetition.empty() ? 1 : std::stoi(repetition.substr(1));
      for (int i = 0; i < n; ++i) cas.attendu.push_back(l);
    }
  }
  return cas;
}

std::string lister(const std::vector<Ligne>& lignes) {
  std::string s;
  for (const Ligne& l : lignes) s += ansiVersUtf8(l.forme) + "\t" + l.categorie + "\n";
  return s;
}

}  // namespace

TEST(DecoupageCas, FichiersDeRegression) {
  std::unique_ptr<Lexique> lexique = lexiqueDesCas();
  std::vector<fs::path> fichiers;
  for (const auto& e : fs::directory_iterator(kDossier))
    if (e.path().extension() == ".cas") fichiers.push_back(e.path());
  // Directory iteration has no guaranteed order; sorting keeps the reports in the same order from
  // run to run.
  std::sort(fichiers.begin(), fichiers.end());
  // Without a minimum, a folder emptied of its cases would pass with nothing checked.
  ASSERT_GE(fichiers.size(), 9u);
  for (const fs::path& chemin : fichiers) {
    SCOPED_TRACE(chemin.filename().string());
    const Cas cas = lireCas(chemin);
    PileMots pile;
    pile.Creer();
    OutilsDecoupage o;
    o.lexique = lexique.get();
    o.pile = &pile;
    // The store and the tokenizer are new for each file, so no words or positions carry over; only
    // the lexicon is shared.
    Decoupeur d(o);
    d.LireTexte(cas.texte);

    // Both vectors grow by one for each token, "/" included, so the same index serves for the form
    // and its category.
    std::vector<Ligne> obtenu;
    std::vector<CategorieMot> categories;
    pile.Rembobiner();
    AttributsMot* a = nullptr;
    while (MotLu m = pile.Suivant(a)) {
      const bool fin = m.vue() == "/";
      obtenu.push_back({fin ? "/" : FormeAffichee(m.vue(), *a, true), fin ? "" : notation(a->categorie)});
      categories.push_back(a->categorie);
    }
    // Sizes are compared first, which keeps the indexing within both lists; the loop then stops at
    // the first difference. A "/" is compared by form alone.
    bool egal = obtenu.size() == cas.attendu.size();
    for (size_t i = 0; egal && i < obtenu.size(); ++i)
      egal = obtenu[i].forme == cas.attendu[i].forme &&
             (obtenu[i].forme == "/" || correspond(cas.attendu[i].categorie, categories[i]));
    EXPECT_TRUE(egal) << "attendu :\n" << lister(cas.attendu) << "obtenu :\n" << lister(obtenu);
  }
}
