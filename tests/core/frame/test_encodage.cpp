// Windows-1252 inside, UTF-8 at the edges: conversions and case tables.
#include <gtest/gtest.h>

#include "frame/encodage.hpp"

using namespace varlen;

// Feeds the conversions tables of inputs with the exact bytes expected: a round trip of byte
// values 1 to 255, characters that need a near match, malformed UTF-8, then case changes.
// Characters without an equivalent become "?" or "#" and are not dropped. No state passes between
// the tests.
TEST(Encodage, AllerRetourUtf8) {
  std::string ansi;
  for (int c = 1; c < 256; ++c) ansi += char(c);
  EXPECT_EQ(utf8VersAnsi(ansiVersUtf8(ansi)).size(), ansi.size());
  std::string retour = utf8VersAnsi(ansiVersUtf8(ansi));
  for (int c = 1; c < 256; ++c) {
    // The undefined bytes come back as "#" (C1 controls), every other byte as itself.
    bool indefini = c == 0x81 || c == 0x8D || c == 0x8F || c == 0x90 || c == 0x9D;
    EXPECT_EQ(uint8_t(retour[size_t(c - 1)]), indefini ? '#' : c) << c;
  }
  EXPECT_EQ(ansiVersUtf8("\x80\x9c\xe9"), "\xe2\x82\xac\xc5\x93\xc3\xa9");  // € œ é
}

TEST(Encodage, MeilleurAjustement) {
  struct Cas {
    char32_t u;
    uint8_t attendu;
  };
  // U+0085 and U+009F are control characters, not the Windows-1252 bytes of the same value, hence
  // "#".
  const Cas cas[] = {{U'é', 0xE9}, {U'€', 0x80},  {U'œ', 0x9C},  {U'’', 0x92}, {U'ā', 'a'},
                     {U'Ł', 'L'},  {U'ș', 's'},   {U'ő', 'o'},   {U'‐', '-'},  {0x2009, ' '},
                     {U'Ａ', 'A'}, {U'中', '?'},  {0x85, '#'},   {0x9F, '#'},  {0xFFFF, '?'},
                     {0x1F600, '#'}};
  for (const Cas& c : cas) EXPECT_EQ(unicodeVersAnsi(c.u), c.attendu) << std::hex << uint32_t(c.u);
  // The "d" is written \x64 because, as a hex digit, it would otherwise extend the \xf3 escape.
  EXPECT_EQ(utf8VersAnsi("Łódź ąę — “ok”"), "L\xf3\x64z ae \x97 \x93ok\x94");
  EXPECT_EQ(utf8VersAnsi("\xf0\x9f\x98\x80"), "#");  // outside the BMP
}

TEST(Encodage, Utf8Invalide) {
  EXPECT_TRUE(estUtf8Valide("abc \xc3\xa9"));
  EXPECT_FALSE(estUtf8Valide("caf\xe9"));           // Latin-1 byte
  EXPECT_FALSE(estUtf8Valide("\xc3"));              // truncated
  EXPECT_FALSE(estUtf8Valide("\xc0\xaf"));          // overlong
  EXPECT_FALSE(estUtf8Valide("\xed\xa0\x80"));      // surrogate
  EXPECT_EQ(utf8VersAnsi("a\xe9z"), "a?z");
  // Each byte of the unfinished sequence gives its own "?", so two bytes give two.
  EXPECT_EQ(utf8VersAnsi("a\xe2\x82"), "a??");
}

TEST(Encodage, Casse1252) {
  EXPECT_EQ(enMinuscules("\xc0\xc9\xd7\xde\x8a\x8c\x8e\x9f"), "\xe0\xe9\xd7\xfe\x9a\x9c\x9e\xff");
  EXPECT_EQ(enMajuscules("\xe0\xe9\xf7\xfe\xff\xdf"), "\xc0\xc9\xf7\xde\x9f\xdf");
  EXPECT_TRUE(estMajuscule1252(0xC9));
  EXPECT_FALSE(estMajuscule1252(0xD7));
  EXPECT_TRUE(estMinuscule1252('z'));
}
