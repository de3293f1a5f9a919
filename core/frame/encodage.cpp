/*
 * Converts text between Windows-1252 and UTF-8 and changes letter case in Windows-1252. Single
 * characters go through tables built on first use; the string functions apply them byte by byte or
 * after decoding UTF-8. Text of unknown encoding is first tested as a whole by estUtf8Valide, and
 * counts as Windows-1252 when that fails.
 */
#include "frame/encodage.hpp"

#include <array>

namespace varlen {

namespace {

// Indexed by byte minus 0x80, so byte 0x80 gives U+20AC. The five bytes without a character, such
// as 0x81, keep their own value.
constexpr char16_t kHaut1252[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

struct TablesCasse {
  std::array<uint8_t, 256> bas{}, haut{};
  TablesCasse() {
    // Each byte starts as its own counterpart. The case tests rely on this: a byte is a capital
    // exactly when its lower-case entry differs.
    for (int i = 0; i < 256; ++i) bas[i] = haut[i] = uint8_t(i);
    auto paire = [&](int majuscule, int minuscule) {
      bas[majuscule] = uint8_t(minuscule);
      haut[minuscule] = uint8_t(majuscule);
    };
    for (int c = 'A'; c <= 'Z'; ++c) paire(c, c + 32);
    paire(0x8A, 0x9A);  // Š š
    paire(0x8C, 0x9C);  // Œ œ
    paire(0x8E, 0x9E);  // Ž ž
    paire(0x9F, 0xFF);  // Ÿ ÿ
    // Accented capitals lie 32 below their small letters. 0xD7 is the multiplication sign, whose
    // partner 0xF7 is the division sign, so the pair is skipped.
    for (int c = 0xC0; c <= 0xDE; ++c)
      if (c != 0xD7) paire(c, c + 32);
  }
};
const TablesCasse& tables() {
  static const TablesCasse t;
  return t;
}

struct TableMeilleurAjustement {
  std::array<uint8_t, 65536> t{};
  TableMeilleurAjustement() {
    // Later steps override earlier ones: "?" everywhere, then the direct codes, then "#" for the
    // control range, then the 1252 characters and finally the listed pairs.
    t.fill('?');
    for (int c = 0; c < 0x80; ++c) t[size_t(c)] = uint8_t(c);
    for (int c = 0x80; c < 0xA0; ++c) t[size_t(c)] = '#';
    for (int c = 0xA0; c < 0x100; ++c) t[size_t(c)] = uint8_t(c);
    for (int c = 0x80; c < 0xA0; ++c) {
      char16_t u = kHaut1252[c - 0x80];
      // Entries below 0x100 are the bytes without a character; skipping them keeps the "#" set
      // above.
      if (u >= 0x100) t[u] = uint8_t(c);
    }
    struct Paire {
      char16_t u;
      uint8_t c;
    };
    static constexpr Paire kPaires[] = {
#include "frame/meilleur_ajustement.inc"
    };
    for (const Paire& p : kPaires) t[p.u] = p.c;
    t[0xFFFF] = '?';
  }
};

}  // namespace

uint8_t unicodeVersAnsi(char32_t u) {
  static const TableMeilleurAjustement table;
  // This test also keeps the index within the 65536 entries.
  if (u > 0xFFFF) return '#';
  return table.t[u];
}

char32_t ansiVersUnicode(uint8_t c) {
  if (c >= 0x80 && c < 0xA0) return kHaut1252[c - 0x80];
  return c;
}

uint8_t minuscule1252(uint8_t c) { return tables().bas[c]; }
uint8_t majuscule1252(uint8_t c) { return tables().haut[c]; }
bool estMajuscule1252(uint8_t c) { return tables().bas[c] != c; }
bool estMinuscule1252(uint8_t c) { return tables().haut[c] != c; }

std::string enMinuscules(std::string_view s) {
  std::string r(s);
  for (char& c : r) c = char(minuscule1252(uint8_t(c)));
  return r;
}

std::string enMajuscules(std::string_view s) {
  std::string r(s);
  for (char& c : r) c = char(majuscule1252(uint8_t(c)));
  return r;
}

std::string ansiVersUtf8(std::string_view ansi) {
  std::string r;
  r.reserve(ansi.size() + ansi.size() / 8);
  for (char ch : ansi) {
    char32_t u = ansiVersUnicode(uint8_t(ch));
    if (u < 0x80) {
      r += char(u);
    } else if (u < 0x800) {
      // Two-byte form: 0xE9 (é) becomes C3 A9. The branch below takes three, so 0x80 (€) becomes
      // E2 82 AC.
      r += char(0xC0 | (u >> 6));
      r += char(0x80 | (u & 0x3F));
    } else {
      r += char(0xE0 | (u >> 12));
      r += char(0x80 | ((u >> 6) & 0x3F));
      r += char(0x80 | (u & 0x3F));
    }
  }
  return r;
}

namespace {
// Decodes one UTF-8 sequence at s[i]; returns the code point and advances i, or
// returns -1 (advancing by one byte) on an invalid sequence.
long decoderUtf8(std::string_view s, size_t& i) {
  auto octet = [&](size_t k) { return uint8_t(s[k]); };
  uint8_t c = octet(i);
  if (c < 0x80) {
    ++i;
    return c;
  }
  // Number of continuation bytes expected after the lead byte.
  int n;
  char32_t u;
  // 0xC0 and 0xC1 are left out because they could only begin overlong forms.
  if (c >= 0xC2 && c <= 0xDF) {
    n = 1;
    u = c & 0x1F;
  } else if (c >= 0xE0 && c <= 0xEF) {
    n = 2;
    u = c & 0x0F;
  } else if (c >= 0xF0 && c <= 0xF4) {
    n = 3;
    u = c & 0x07;
  } else {
    ++i;
    return -1;
  }
  // i + n is the index of the last byte needed, so a sequence cut off by the end of the text is
  // invalid.
  if (i + size_t(n) >= s.size()) {
    ++i;
    return -1;
  }
  for (int k = 1; k <= n; ++k) {
    uint8_t d = octet(i + size_t(k));
    if ((d & 0xC0) != 0x80) {
      ++i;
      return -1;
    }
    u = (u << 6) | (d & 0x3F);
  }
  // Overlong forms, surrogates and code points beyond U+10FFFF are invalid.
  if ((n == 2 && u < 0x800) || (n == 3 && (u < 0x10000 || u > 0x10FFFF)) ||
      (u >= 0xD800 && u <= 0xDFFF)) {
    // Only the lead byte is skipped, so the rest is examined again: the surrogate ED A0 80 gives
    // three errors, and three "?" in utf8VersAnsi.
    ++i;
    return -1;
  }
  i += size_t(n) + 1;
  return long(u);
}
}  // namespace

bool estUtf8Valide(std::string_view s) {
  size_t i = 0;
  while (i < s.size())
    if (decoderUtf8(s, i) < 0) return false;
  return true;
}

std::string utf8VersAnsi(std::string_view s) {
  std::string r;
  r.reserve(s.size());
  size_t i = 0;
  while (i < s.size()) {
    // Invalid bytes and characters too high for the table stay distinct: "?" for each bad byte,
    // one "#" for a whole four-byte character.
    long u = decoderUtf8(s, i);
    if (u < 0)
      r += '?';
    else if (u > 0xFFFE)
      r += '#';
    else
      r += char(unicodeVersAnsi(char32_t(u)));
  }
  return r;
}

std::string texteExterneEnAnsi(std::string_view t) {
  // One invalid sequence makes the whole text count as Windows-1252, returned unchanged. Plain
  // ASCII comes out the same either way.
  return estUtf8Valide(t) ? utf8VersAnsi(t) : std::string(t);
}

std::string texteExterneEnUtf8(std::string_view t) {
  return estUtf8Valide(t) ? std::string(t) : ansiVersUtf8(t);
}

}  // namespace varlen
