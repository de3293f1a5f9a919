/*
 * Cleans labels and items, and handles the level code that a label can carry at its end, as in
 * "Nom (2)". It also compares labels for sorting. The text is taken as Windows-1252, one byte per
 * character, which is why lengths, cuts and letter tables work on single bytes.
 */
#include "scenario/nettoyage.hpp"

#include "frame/encodage.hpp"
#include "linguistic/lexique.hpp"
#include "linguistic/morphologie.hpp"

namespace varlen {

namespace {
constexpr size_t LONGUEUR_LIBELLE = 79;

bool estRetireEnModeItem(char c) {
  switch (c) {
    case '!': case '"': case '\'': case '(': case ')': case '*':
    case '.': case ':': case ';': case '?': case '\\':
      return true;
    default:
      return false;
  }
}
}  // namespace

// Returns false if the loop dropped a character; a space turned into '_' does not count. In item
// mode " l'eau  vive" loses its first space, the apostrophe and the second inner space, giving
// "leau_vive" and false.
bool NettoyerLibelle(std::string& texte, bool modeItem) {
  std::string sortie;
  sortie.reserve(texte.size());
  bool tout = true;
  for (char c : texte) {
    // Unsigned, so that accented bytes from 0x80 up are not taken for control characters by the
    // test against '!'.
    const uint8_t u = uint8_t(c);
    if (c == ' ') {
      const char ecrit = modeItem ? '_' : ' ';
      if (sortie.empty() || sortie.back() == ecrit) {
        tout = false;
        continue;
      }
      sortie += ecrit;
    } else if (c == '_') {
      if (sortie.empty() || sortie.back() == '_') {
        tout = false;
        continue;
      }
      sortie += '_';
    } else if (modeItem && estRetireEnModeItem(c)) {
      tout = false;
    } else if (u < '!') {
      tout = false;
    } else {
      sortie += c;
    }
  }
  while (!sortie.empty() && (sortie.back() == ' ' || sortie.back() == '_')) sortie.pop_back();
  if (sortie.size() > LONGUEUR_LIBELLE) sortie.resize(LONGUEUR_LIBELLE);
  texte = std::move(sortie);
  return tout;
}

char CodeDeNiveau(int niveau) {
  switch (niveau) {
    case 1: return '*';
    case 2: return '2';
    case 3: return '1';
    default: return 0;
  }
}

// Undoes CodeDeNiveau for levels 1 to 3. '3' is read as level 1 too, so it would be written back
// as '*'.
int NiveauDeCode(char code) {
  switch (code) {
    case '*': case '3': return 1;
    case '2': return 2;
    case '1': return 3;
    default: return 0;
  }
}

// At least one character must precede the four of the suffix, so " (2)" alone has no code. The
// code itself is returned without being checked against the known levels.
char CodeSuffixe(std::string_view l) {
  if (l.size() < 5 || l.back() != ')') return 0;
  const size_t n = l.size();
  if (l[n - 4] != ' ' || l[n - 3] != '(') return 0;
  return l[n - 2];
}

std::string SansSuffixe(std::string_view l) {
  return std::string(CodeSuffixe(l) ? l.substr(0, l.size() - 4) : l);
}

std::string AvecSuffixe(std::string_view texte, char code) {
  std::string s(texte);
  s += " (";
  s += code;
  s += ')';
  return s;
}

bool SansAccents(std::string_view texte, std::string& sortie) {
  return replierAccents(enMinuscules(texte), sortie);
}

std::string PremiereMajuscule(std::string_view texte) {
  std::string s(texte);
  if (!s.empty()) s[0] = char(majuscule1252(uint8_t(s[0])));
  return s;
}

namespace {
// The letter an accented lower-case letter sorts with.
uint8_t lettreDeBase(uint8_t c) {
  if (c >= 0xE0 && c <= 0xE5) return 'a';
  if (c == 0xE7) return 'c';
  if (c >= 0xE8 && c <= 0xEB) return 'e';
  if (c >= 0xEC && c <= 0xEF) return 'i';
  if (c == 0xF1) return 'n';
  if ((c >= 0xF2 && c <= 0xF6) || c == 0xF8) return 'o';
  if (c >= 0xF9 && c <= 0xFC) return 'u';
  if (c == 0xFD || c == 0xFF) return 'y';
  return c;
}
}  // namespace

// Case is ignored throughout, and length counts before accents: "côte" sorts before "cotes", while
// "ete" and "été" are told apart by the second loop, which puts "ete" first.
int ComparerLibelles(std::string_view a, std::string_view b) {
  // Accented letters sort with their base letter ("Économie" among the E); equal
  // letters then tell the spellings apart.
  const size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    const uint8_t x = lettreDeBase(minuscule1252(uint8_t(a[i]))), y = lettreDeBase(minuscule1252(uint8_t(b[i])));
    if (x != y) return x < y ? -1 : 1;
  }
  if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
  for (size_t i = 0; i < n; ++i) {
    const uint8_t x = minuscule1252(uint8_t(a[i])), y = minuscule1252(uint8_t(b[i]));
    if (x != y) return x < y ? -1 : 1;
  }
  return 0;
}

}  // namespace varlen
