// Character tables of the stream filters: named entities, DOS, Macintosh and other
// single-byte code pages converted to code page 1252.
#include <iconv.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>

#include "converters/filtres.hpp"
#include "frame/encodage.hpp"

namespace varlen {

namespace {

// nom points at a string literal, so copies of an entry stay valid for the whole program.
struct Entite {
  std::string_view nom;
  uint8_t octet;
};

// Each name maps to exactly one byte of code page 1252.
constexpr Entite kEntites[] = {
    {"gt", 62},       {"lt", 60},       {"nbsp", 32},     {"amp", 38},      {"laquo", 171},
    {"raquo", 187},   {"quot", 39},     {"ccedil", 231},  {"aacute", 225},  {"eacute", 233},
    {"iacute", 237},  {"oacute", 243},  {"uacute", 250},  {"yacute", 253},  {"agrave", 224},
    {"egrave", 232},  {"igrave", 236},  {"ograve", 242},  {"ugrave", 249},  {"acirc", 226},
    {"ecirc", 234},   {"icirc", 238},   {"ocirc", 244},   {"ucirc", 251},   {"auml", 228},
    {"euml", 235},    {"iuml", 239},    {"ouml", 246},    {"uuml", 252},    {"yuml", 255},
    {"ntilde", 241},  {"atilde", 227},  {"otilde", 245},  {"szlig", 223},   {"aszlig", 229},
    {"ndash", 45},    {"mdash", 45},    {"aelig", 230},   {"lsquo", 34},    {"rsquo", 34},
    {"ldquo", 34},    {"rdquo", 34},    {"copy", 169},    {"trade", 153},   {"reg", 174},
    {"euro", 128},    {"pound", 163},   {"apos", 39},     {"yen", 165},     {"cent", 162},
    {"deg", 176},     {"micro", 181},   {"curren", 164},  {"sup1", 185},    {"sup2", 178},
    {"sup3", 179},    {"frac14", 188},  {"frac12", 189},  {"frac34", 190},  {"plusmn", 177},
    {"times", 215},   {"divide", 247},  {"acute", 39},    {"sect", 167},    {"shy", 32},
    {"brvbar", 124},  {"not", 172},     {"middot", 183},  {"iexcl", 161},   {"iquest", 191},
    {"oslash", 248},  {"oelig", 156},   {"comma", 44},    {"midast", 42},   {"lcub", 123},
    {"rcub", 125},    {"lbrake", 123},  {"rbrake", 125},  {"period", 46},   {"semi", 59},
    {"colon", 58},    {"excl", 33},     {"quest", 63},    {"lpar", 40},     {"rpar", 41},
    {"plus", 43},
};

// A copy of kEntites sorted by name, which the binary search of octetEntite() requires. The source
// list can therefore stay in any order, but its names must be lowercase and at most 16 characters
// long to be found.
struct TableEntites {
  std::array<Entite, std::size(kEntites)> t{};
  TableEntites() {
    std::copy(std::begin(kEntites), std::end(kEntites), t.begin());
    std::sort(t.begin(), t.end(), [](const Entite& a, const Entite& b) { return a.nom < b.nom; });
  }
};

using Table256 = std::array<uint8_t, 256>;

// Code point of each byte of a single-byte code page, through iconv; false when iconv
// does not know the code page.
bool pointsDeCode(const char* nom, std::array<char32_t, 256>& points) {
  // The target comes first in iconv_open(). UTF-32LE gives four bytes per code point and no byte
  // order mark, which the length test below relies on.
  iconv_t cd = iconv_open("UTF-32LE", nom);
  if (cd == iconv_t(-1)) return false;
  for (int b = 0; b < 256; ++b) {
    char entree = char(b);
    uint8_t sortie[8] = {};
    char* pe = &entree;
    char* ps = reinterpret_cast<char*>(sortie);
    size_t ne = 1, ns = sizeof sortie;
    // Returns the converter to its initial state, so that a byte that failed cannot affect the
    // next one.
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    // A byte counts only if it gives exactly one code point, that is 4 of the 8 output bytes used.
    // Invalid bytes, incomplete sequences and multiple code points become '?'.
    if (iconv(cd, &pe, &ne, &ps, &ns) == size_t(-1) || ns != sizeof sortie - 4)
      points[size_t(b)] = U'?';
    else
      points[size_t(b)] = char32_t(sortie[0] | sortie[1] << 8 | sortie[2] << 16 | sortie[3] << 24);
  }
  iconv_close(cd);
  return true;
}

std::unique_ptr<Table256> tableDepuisIconv(const char* nom) {
  std::array<char32_t, 256> points{};
  if (!pointsDeCode(nom, points)) return nullptr;
  auto t = std::make_unique<Table256>();
  for (int b = 0; b < 256; ++b) {
    // Goes through Unicode to reach code page 1252: byte 0x82 of CP850 is U+00E9, which becomes
    // 0xE9. ASCII code points are copied as they are.
    char32_t u = points[size_t(b)];
    (*t)[size_t(b)] = u < 0x80 ? uint8_t(u) : unicodeVersAnsi(u);
  }
  return t;
}

Table256 identite() {
  Table256 t{};
  for (int b = 0; b < 256; ++b) t[size_t(b)] = uint8_t(b);
  return t;
}

}  // namespace

uint8_t octetEntite(std::string_view nom) {
  // Built and sorted on the first call only; initialisation of a local static is thread-safe.
  static const TableEntites table;
  char bas[16];
  // Protects the fixed buffer. 0 means "unknown name" and is unambiguous, since no entity maps to
  // byte 0.
  if (nom.size() > sizeof bas) return 0;
  for (size_t i = 0; i < nom.size(); ++i) bas[i] = char(minuscule1252(uint8_t(nom[i])));
  std::string_view cle(bas, nom.size());
  auto it = std::lower_bound(table.t.begin(), table.t.end(), cle,
                             [](const Entite& e, std::string_view k) { return e.nom < k; });
  // lower_bound() gives the first name not below the key, which may be a different one, hence the
  // equality test.
  return it != table.t.end() && it->nom == cle ? it->octet : 0;
}

const uint8_t* tableOem() {
  // Built once and never modified, so the pointer returned stays valid and can be shared between
  // threads.
  static const Table256 table = [] {
    auto t = tableDepuisIconv("CP850");
    return t ? *t : identite();
  }();
  return table.data();
}

const uint8_t* tableMacintoshParDefaut() {
  static const Table256 table = [] {
    auto t = tableDepuisIconv("MACINTOSH");
    // The replacements below also apply to the identity table when iconv lacks this character set.
    Table256 r = t ? *t : identite();
    // Characters without a plain equivalent in code page 1252 text.
    for (int b = 0xD2; b <= 0xD5; ++b) r[size_t(b)] = '"';  // curly quotes
    r[0xD0] = '-';                                          // en dash
    r[0xD1] = '_';                                          // em dash
    r[0xC9] = '.';                                          // ellipsis
    r[0xCA] = ' ';                                          // no-break space
    r[0xA0] = ' ';                                          // dagger
    r[0xDB] = 0xA4;                                         // currency sign
    return r;
  }();
  return table.data();
}

const uint8_t* tablePageDeCode(int pageDeCode) {
  // nullptr tells the caller that no conversion applies, either because the text is already in
  // code page 1252 or because no page is given.
  if (pageDeCode == 1252 || pageDeCode <= 0) return nullptr;
  if (pageDeCode == 10000) return tableMacintoshParDefaut();
  if (pageDeCode == 850) return tableOem();
  static std::mutex verrou;
  static std::map<int, std::unique_ptr<Table256>> tables;
  // The lock covers both the search and the insertion. The tables themselves are read without it,
  // which works because entries are never removed or changed once stored.
  std::lock_guard<std::mutex> garde(verrou);
  auto it = tables.find(pageDeCode);
  if (it == tables.end()) {
    std::string nom = "CP" + std::to_string(pageDeCode);
    // A null result is stored too, so iconv is asked only once about a code page it does not know.
    it = tables.emplace(pageDeCode, tableDepuisIconv(nom.c_str())).first;
  }
  return it->second ? it->second->data() : nullptr;
}

long FiltreTable::filtrer(uint8_t* bloc, long longueur, bool) {
  // Translated in place, one byte for one byte, so nothing has to be moved within the block.
  for (long i = 0; i < longueur; ++i) bloc[i] = table_[bloc[i]];
  return longueur - 1;
}

}  // namespace varlen
