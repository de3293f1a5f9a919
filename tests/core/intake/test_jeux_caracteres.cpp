// Byte-order marks and the block by block conversion of UTF-8 and UTF-16 to
// Windows-1252, including sequences cut by a block boundary.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "intake/jeux_caracteres.hpp"

using namespace varlen;

namespace {
// Converts `octets` in blocks of `taille` bytes, as the loader does.
std::string convertirParBlocs(JeuCaracteres jeu, const std::string& octets, size_t taille,
                              int64_t* invalides = nullptr) {
  DecodeurBlocs d;
  d.Commencer(jeu);
  std::string r;
  std::vector<char> sortie(taille + DecodeurBlocs::MARGE);
  for (size_t i = 0; i < octets.size(); i += taille) {
    size_t n = std::min(taille, octets.size() - i);
    r.append(sortie.data(), d.Convertir(octets.data() + i, n, sortie.data()));
  }
  r.append(sortie.data(), d.Terminer(sortie.data()));
  if (invalides) *invalides = d.Invalides();
  return r;
}

std::string utf16(const std::u16string& s, bool grosBoutiste) {
  std::string r;
  for (char16_t u : s) {
    char a = char(u & 0xFF), b = char(u >> 8);
    if (grosBoutiste) std::swap(a, b);
    r += a;
    r += b;
  }
  return r;
}
}  // namespace

TEST(JeuxCaracteres, MarquesDOrdreDesOctets) {
  struct Cas {
    std::string debut;
    JeuCaracteres jeu;
    size_t longueur;
  };
  const Cas cas[] = {{"\xEF\xBB\xBF" "abc", JeuCaracteres::Utf8, 3},
                     {"\xFE\xFF\0a", JeuCaracteres::Utf16BE, 2},
                     {std::string("\xFF\xFE" "a\0", 4), JeuCaracteres::Utf16LE, 2},
                     {"\xEF\xBB", JeuCaracteres::Indecis, 0},  // cut mark: no mark
                     {"abc", JeuCaracteres::Indecis, 0},
                     {"", JeuCaracteres::Indecis, 0}};
  for (const Cas& c : cas) {
    size_t l = 99;
    EXPECT_EQ(DetecterMarque(c.debut, l, JeuCaracteres::Indecis), c.jeu) << c.debut;
    EXPECT_EQ(l, c.longueur) << c.debut;
  }
}

// Every block size from 1 to the length of the text gives the same result: a sequence
// cut by a boundary is completed with the next block.
TEST(JeuxCaracteres, Utf8CoupeParUneFinDeBlocQuelleQueSoitLaTaille) {
  const std::string texte = "\xC3\xA9t\xC3\xA9 \xE2\x82\xAC 5 \xE2\x80\x99 \xF0\x9F\x98\x80 fin";
  const std::string attendu = "\xE9t\xE9 \x80 5 \x92 # fin";  // été € 5 ’ (emoji) fin
  for (size_t taille = 1; taille <= texte.size(); ++taille)
    EXPECT_EQ(convertirParBlocs(JeuCaracteres::Utf8, texte, taille), attendu) << taille;
}

TEST(JeuxCaracteres, Utf8OctetsInvalidesLusEnWindows1252) {
  struct Cas {
    std::string entree, attendu;
    int64_t invalides;
  };
  const Cas cas[] = {
      {"caf\xE9 ok", "caf\xE9 ok", 1},            // a Latin-1 byte in a UTF-8 text
      {"a\xC3", "a\xC3", 1},                      // sequence cut by the end of the text
      {"\xE2\x82" "x", "\xE2\x82x", 2},           // sequence broken by an ASCII byte
      {"\xC0\xAF", "\xC0\xAF", 2},                // overlong form
      {"\xED\xA0\x80", "\xED\xA0\x80", 3},        // surrogate
      {"\xEF\xBF\xBF", "#", 0},                   // U+FFFF is beyond the table
      {"\xEF\xBF\xBE", "?", 0},                   // U+FFFE goes through the table
  };
  for (const Cas& c : cas) {
    for (size_t taille : {size_t(1), size_t(2), c.entree.size()}) {
      int64_t invalides = 0;
      EXPECT_EQ(convertirParBlocs(JeuCaracteres::Utf8, c.entree, taille, &invalides), c.attendu)
          << c.entree << " / " << taille;
      EXPECT_EQ(invalides, c.invalides) << c.entree;
    }
  }
}

TEST(JeuxCaracteres, Utf16PetitEtGrosBoutiste) {
  const std::u16string texte = u"\u00e9t\u00e9 \u2019 \u20ac \U0001F600 \uffff\u4e2d";
  const std::string attendu = "\xE9t\xE9 \x92 \x80 # ??";
  for (bool gros : {false, true}) {
    const std::string octets = utf16(texte, gros);
    for (size_t taille = 1; taille <= octets.size(); ++taille)
      EXPECT_EQ(convertirParBlocs(gros ? JeuCaracteres::Utf16BE : JeuCaracteres::Utf16LE, octets,
                                  taille),
                attendu)
          << gros << " " << taille;
  }
}

TEST(JeuxCaracteres, Utf16TronqueEtSurrogatsIsoles) {
  // A last odd byte is half a character; a high surrogate without its pair is "?".
  EXPECT_EQ(convertirParBlocs(JeuCaracteres::Utf16LE, utf16(u"ab", false) + "c", 4), "ab");
  EXPECT_EQ(convertirParBlocs(JeuCaracteres::Utf16LE, utf16(u"a\xD83D", false), 3), "a?");
  EXPECT_EQ(convertirParBlocs(JeuCaracteres::Utf16LE, utf16(u"\xD83Dx\xDE00y", false), 2), "?x?y");
}

// Without a mark, text that is valid UTF-8 where its first non-ASCII byte appears is
// read as UTF-8, anything else as Windows-1252; ASCII before that point reads the same.
TEST(JeuxCaracteres, SansMarqueDecideAuPremierOctetNonAscii) {
  struct Cas {
    std::string entree, attendu;
  };
  const Cas cas[] = {
      {"pure ascii", "pure ascii"},
      {"d\xC3\xA9j\xC3\xA0", "d\xE9j\xE0"},          // UTF-8
      {"d\xE9j\xE0 \xC3\xA9", "d\xE9j\xE0 \xC3\xA9"}, // Windows-1252, even with a valid pair later
      {"\x93guillemets\x94", "\x93guillemets\x94"},  // Windows-1252 quotes
  };
  for (const Cas& c : cas)
    for (size_t taille : {size_t(1), size_t(3), c.entree.size()})
      EXPECT_EQ(convertirParBlocs(JeuCaracteres::Indecis, c.entree, taille), c.attendu)
          << c.entree << " / " << taille;
}

TEST(JeuxCaracteres, DebutUtf8Valide) {
  EXPECT_TRUE(DebutUtf8Valide("abc \xC3\xA9"));
  EXPECT_TRUE(DebutUtf8Valide("abc \xE2\x82"));  // cut at the very end
  EXPECT_FALSE(DebutUtf8Valide("abc \xE2\x82 d"));
  EXPECT_FALSE(DebutUtf8Valide("\xE9t\xE9"));
}
