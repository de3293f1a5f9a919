/*
 * Builds one code page 1252 string out of chunks given as UTF-8, UTF-16 or code page 1252. Each
 * ajouter call runs the same cycle: nouveauMorceau counts the chunk and resets its character
 * counter, the characters are appended, and finMorceau adds the blank and checks the total size.
 * The two Unicode forms send their code points through caractere, which expands ligatures and
 * replaces what has no equivalent by a blank.
 */
#include "converters/texte_converti.hpp"

#include "frame/encodage.hpp"

namespace varlen {

const char* lettresLigature(char32_t u) {
  switch (u) {
    case 0xFB00: return "ff";
    case 0xFB01: return "fi";
    case 0xFB02: return "fl";
    case 0xFB03: return "ffi";
    case 0xFB04: return "ffl";
    case 0xFB05:
    case 0xFB06: return "st";
    case 0x0132: return "IJ";
    case 0x0133: return "ij";
    default: return nullptr;
  }
}

uint8_t versAnsiOuBlanc(char32_t u) {
  if (u > 0xFFFE || (u >= 0xD800 && u <= 0xDFFF)) return ' ';
  uint8_t c = unicodeVersAnsi(u);
  // A '?' for any character but the question mark itself means that no equivalent was found.
  return c == '?' && u != U'?' ? uint8_t(' ') : c;
}

void ajouterEnAnsi(std::string& texte, char32_t u) {
  if (const char* l = lettresLigature(u))
    texte += l;
  else
    texte += char(versAnsiOuBlanc(u));
}

void TexteConverti::nouveauMorceau() {
  if (++morceaux_ > kMaxMorceaux)
    throw ErreurConversion(etape::Morceau, raison::Morceaux, "plus de 500 000 morceaux de texte");
  lus_ = 0;
}

void TexteConverti::caractere(char32_t u) {
  // Each chunk is read in at most 100,000 reads of 16,384 characters.
  if (++lus_ > size_t(kMaxLectures) * size_t(kTailleLecture)) return;
  ajouterEnAnsi(texte_, u);
}

void TexteConverti::finMorceau() {
  texte_ += ' ';
  if (texte_.size() > kMaxCaracteres)
    throw ErreurConversion(etape::TropDeTexte, raison::Morceaux, "plus de 500 000 000 caractères");
}

void TexteConverti::ajouterUtf8(std::string_view s) {
  nouveauMorceau();
  size_t i = 0;
  while (i < s.size()) {
    uint8_t c = uint8_t(s[i]);
    char32_t u;
    int n;
    if (c < 0x80) {
      u = c;
      n = 0;
    } else if (c >= 0xC2 && c <= 0xDF) {
      u = c & 0x1F;
      n = 1;
    } else if (c >= 0xE0 && c <= 0xEF) {
      u = c & 0x0F;
      n = 2;
    } else if (c >= 0xF0 && c <= 0xF4) {
      u = c & 0x07;
      n = 3;
    } else {
      caractere(U'\uFFFD');
      ++i;
      continue;
    }
    // A sequence cut off by the end of the text is malformed. For "é", bytes C3 A9, u starts at 3
    // and becomes 3 * 64 + 0x29 = 0xE9.
    bool ok = i + size_t(n) < s.size();
    for (int k = 1; ok && k <= n; ++k) {
      uint8_t d = uint8_t(s[i + size_t(k)]);
      if ((d & 0xC0) != 0x80) ok = false;
      u = (u << 6) | (d & 0x3F);
    }
    if (!ok) {
      caractere(U'\uFFFD');
      // Skip the lead byte alone, so that a valid character right after it is still read.
      ++i;
      continue;
    }
    i += size_t(n) + 1;
    if (u == 0) break;
    caractere(u);
  }
  finMorceau();
}

void TexteConverti::ajouterUtf16(std::u16string_view s) {
  nouveauMorceau();
  for (size_t i = 0; i < s.size(); ++i) {
    char32_t u = s[i];
    if (u == 0) break;
    if (u >= 0xD800 && u <= 0xDBFF && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF) {
      // D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600, hence one blank instead of two. An
      // unpaired surrogate goes through as it is and becomes a blank too.
      u = 0x10000 + ((u - 0xD800) << 10) + (s[i + 1] - 0xDC00);
      ++i;
    }
    caractere(u);
  }
  finMorceau();
}

void TexteConverti::ajouterAnsi(std::string_view s) {
  nouveauMorceau();
  for (char c : s) {
    if (c == 0) break;
    // Counted here because these bytes need no conversion and bypass caractere.
    if (++lus_ > size_t(kMaxLectures) * size_t(kTailleLecture)) break;
    texte_ += c;
  }
  finMorceau();
}

}  // namespace varlen
