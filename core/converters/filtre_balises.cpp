// Markup filter (HTML, XML, SGML).
#include <algorithm>
#include <cstring>
#include <string>

#include "converters/filtres.hpp"
#include "converters/texte_converti.hpp"
#include "frame/encodage.hpp"

namespace varlen {

namespace {

constexpr long kTailleDetection = 8184;

uint8_t basAscii(uint8_t c) { return c >= 'A' && c <= 'Z' ? uint8_t(c + 32) : c; }

// Charset name that follows `cle` in `texte` from `debut` to `fin`, skipping one
// opening quote; empty when `cle` is not there.
std::string nomApres(const std::string& texte, size_t debut, size_t fin, std::string_view cle) {
  // Only the start of the key must lie before `fin`; the value itself is cut at `fin`. strchr also
  // finds the terminating zero of its list, so a zero byte ends the name as well. With
  // `charset="utf-8">`, p moves past the opening quote, q stops on the closing one and "utf-8" is
  // returned.
  size_t p = texte.find(cle, debut);
  if (p == std::string::npos || p >= fin) return {};
  p += cle.size();
  if (p < texte.size() && (texte[p] == '"' || texte[p] == '\'')) ++p;
  size_t q = p;
  while (q < texte.size() && q < fin && std::strchr("\"'; >/?\t\r\n", texte[q]) == nullptr) ++q;
  return texte.substr(p, q - p);
}

// Length of the UTF-8 sequence that starts with byte c, 0 for a byte that cannot start
// one.
int longueurSequence(uint8_t c) {
  // Bytes 0x80 to 0xC1 give 0 because they are continuation bytes or, for 0xC0 and 0xC1, could
  // only start an overlong form. Bytes above 0xF4 would encode values beyond 0x10FFFF.
  if (c < 0x80) return 1;
  if (c >= 0xC2 && c <= 0xDF) return 2;
  if (c >= 0xE0 && c <= 0xEF) return 3;
  if (c >= 0xF0 && c <= 0xF4) return 4;
  return 0;
}

// Decodes one complete sequence of n bytes; -1 when it is not valid UTF-8.
long decoderSequence(const uint8_t* s, int n) {
  if (n == 1) return s[0];
  // The mask keeps the payload bits of the lead byte: 0x1F for two bytes, 0x0F for three, 0x07 for
  // four. For E2 82 AC, u goes 0x2, 0x82, then 0x20AC.
  char32_t u = s[0] & (0x7F >> n);
  for (int k = 1; k < n; ++k) {
    if ((s[k] & 0xC0) != 0x80) return -1;
    u = (u << 6) | (s[k] & 0x3F);
  }
  // Refuses overlong forms, values beyond Unicode and surrogates. Two-byte sequences need no
  // minimum test, since a lead byte of at least 0xC2 already gives 0x80 or more.
  if ((n == 3 && u < 0x800) || (n == 4 && (u < 0x10000 || u > 0x10FFFF)) ||
      (u >= 0xD800 && u <= 0xDFFF))
    return -1;
  return long(u);
}

// Expects a value that has already been validated: the -1 of decoderSequence would come out as
// byte 255. Values above 0xFFFE become '#' without reaching unicodeVersAnsi.
uint8_t versAnsi(long u) { return u < 0x80 ? uint8_t(u) : u > 0xFFFE ? '#' : unicodeVersAnsi(char32_t(u)); }

}  // namespace

int FiltreBalises::codeJeu(std::string_view nom) {
  // Part of the name, empty beyond its end ("iso" alone has no fifth character).
  auto partie = [&](size_t debut, size_t n) {
    // string_view::substr throws when its start lies beyond the end, hence the test for short
    // names.
    return debut <= nom.size() ? nom.substr(debut, n) : std::string_view();
  };
  // "iso-10646-ucs-2" has "10646" at index 4 and gives Ucs; "iso-8859-1" has "8859-" there and
  // gives OctetSimple.
  if (partie(0, 3) == "iso") return partie(4, 5) == "10646" ? jeu::Ucs : jeu::OctetSimple;
  if (partie(0, 3) == "utf") {
    // "utf-8", and the frequent spelling "utf8"
    std::string_view suite = partie(3, std::string_view::npos);
    if (!suite.empty() && (suite[0] == '-' || suite[0] == '_')) suite.remove_prefix(1);
    if (suite.substr(0, 1) == "8") return jeu::Utf8;
    if (suite.substr(0, 1) == "4" || suite.substr(0, 2) == "32") return jeu::Utf32;
    return jeu::Utf16;
  }
  if (partie(0, 3) == "ucs") return jeu::Ucs;
  if (partie(0, 7) == "windows") return jeu::OctetSimple;
  // An unknown name is tried as UTF-8; convertirUtf8 switches to single bytes at the first block
  // that does not validate.
  return jeu::Utf8;
}

// Leaves `type_` alone, so the document type may be set before the reset. Everything else that
// crosses block boundaries is cleared here, or the new file would start inside a tag or an entity
// of the previous one.
void FiltreBalises::reinitialiser() {
  jeu_ = jeu::Utf8;
  utf16_ = utf16GrosBoutiste_ = false;
  enTag_ = enScript_ = enEntite_ = apresEntite_ = false;
  sortieActive_ = true;
  nEntite_ = nTag_ = 0;
  nReste_ = 0;
  sortie_.reinitialiser();
}

void FiltreBalises::detecterJeuCaracteres(const uint8_t* bloc, long longueur) {
  long n = std::min(longueur, kTailleDetection);
  // A lower-case copy makes the searches below ignore case while the block stays intact for the
  // conversion.
  std::string t(size_t(std::max(n, 0L)), '\0');
  for (long i = 0; i < n; ++i) t[size_t(i)] = char(basAscii(bloc[i]));

  utf16_ = false;
  std::string nom;
  bool trouve = false;
  // A <meta> tag that declares the content type, else any <meta> with a charset.
  for (int passe = 0; passe < 2 && !trouve; ++passe) {
    for (size_t p = t.find("<meta"); p != std::string::npos; p = t.find("<meta", p + 5)) {
      size_t fin = t.find('>', p);
      if (fin == std::string::npos) fin = t.size();
      if (passe == 0 && t.substr(p, fin - p).find("content-type") == std::string::npos) continue;
      nom = nomApres(t, p, fin, "charset=");
      if (!nom.empty()) {
        trouve = true;
        break;
      }
    }
  }
  // An XML declaration settles the charset even when it names no encoding, and the byte-order mark
  // is then not consulted. UTF-16 text has a zero byte beside each ASCII letter, so neither
  // "<meta" nor "<?xml" matches in it and the mark decides.
  if (!trouve) {
    size_t p = t.find("<?xml");
    if (p != std::string::npos) {
      size_t fin = t.find("?>", p);
      if (fin == std::string::npos) fin = t.size();
      nom = nomApres(t, p, fin, "encoding=");
      jeu_ = nom.empty() ? jeu::Utf8 : codeJeu(nom);
      return;
    }
  }
  if (trouve) {
    jeu_ = codeJeu(nom);
    return;
  }
  // Byte-order mark; none: UTF-8, which falls back to single bytes when invalid.
  jeu_ = jeu::Utf8;
  if (n >= 2 && ((bloc[0] == 0xFF && bloc[1] == 0xFE) || (bloc[0] == 0xFE && bloc[1] == 0xFF))) {
    jeu_ = jeu::Utf16;
    utf16_ = true;
    utf16GrosBoutiste_ = bloc[0] == 0xFE;
  }
}

// Works in two passes over the same buffer: the check writes nothing, so a block found invalid can
// still be handed on untouched. Returns the new length, which is never greater than the old one.
long FiltreBalises::convertirUtf8(uint8_t* bloc, long longueur, bool premierBloc) {
  long debut = 0;
  if (premierBloc && longueur >= 3 && bloc[0] == 0xEF && bloc[1] == 0xBB && bloc[2] == 0xBF)
    debut = 3;
  // Validation first: an invalid sequence leaves the block (and the rest of the file)
  // to single-byte reading. A sequence cut by the end of the block is completed by
  // the next block.
  auto valide = [&]() {
    long i = debut;
    if (nReste_ > 0) {
      int n = longueurSequence(reste_[0]);
      uint8_t s[4];
      // At most three bytes are held, because a sequence is only put aside when it is incomplete;
      // `s` therefore has room for the whole of it.
      std::memcpy(s, reste_.data(), size_t(nReste_));
      int k = nReste_;
      while (k < n && i < longueur) s[k++] = bloc[i++];
      if (k == n && decoderSequence(s, n) < 0) return false;
      // The block ends before the sequence does: only the continuation bytes can be checked now,
      // and the full value is checked once the next block supplies the rest.
      if (k < n) {
        for (int j = 1; j < k; ++j)
          if ((s[j] & 0xC0) != 0x80) return false;
        return true;
      }
    }
    while (i < longueur) {
      int n = longueurSequence(bloc[i]);
      if (n == 0) return false;
      if (i + n > longueur) {
        for (long j = i + 1; j < longueur; ++j)
          if ((bloc[j] & 0xC0) != 0x80) return false;
        return true;
      }
      if (decoderSequence(bloc + i, n) < 0) return false;
      i += n;
    }
    return true;
  };
  // Changing `jeu_` makes the choice last: filtrer() no longer calls this method for the following
  // blocks. Bytes held from the previous block are discarded.
  if (!valide()) {
    jeu_ = jeu::OctetSimple;
    nReste_ = 0;
    return longueur;
  }
  long i = debut, o = 0;
  if (nReste_ > 0) {
    int n = longueurSequence(reste_[0]);
    while (nReste_ < n && i < longueur) reste_[size_t(nReste_++)] = bloc[i++];
    // Length 0 makes the loop of filtrer() do nothing, so it returns -1 while the bytes wait in
    // `reste_`.
    if (nReste_ < n) return 0;  // the whole block continues the sequence
    // Exactly one byte is written here, since this block may have supplied only one byte of the
    // sequence and so freed only one position.
    bloc[o++] = versAnsi(decoderSequence(reste_.data(), n));
    nReste_ = 0;
  }
  while (i < longueur) {
    int n = longueurSequence(bloc[i]);
    if (i + n > longueur) {
      while (i < longueur) reste_[size_t(nReste_++)] = bloc[i++];
      break;
    }
    long u = decoderSequence(bloc + i, n);
    // The value is already in `u`, so the bytes just passed may be overwritten. o cannot overtake
    // i because no more bytes are written than were read.
    i += n;
    // A ligature takes as many letters as its sequence has bytes, at most.
    if (const char* l = lettresLigature(char32_t(u)))
      while (*l) bloc[o++] = uint8_t(*l++);
    else
      bloc[o++] = versAnsi(u);
  }
  return o;
}

long FiltreBalises::convertirUtf16(uint8_t* bloc, long longueur, bool premierBloc) {
  // The first block starts with the two-byte mark, which is not text. Each later unit takes two
  // bytes and writes one: 41 00 in little-endian order is 0x0041, written as 'A'.
  long i = premierBloc ? 2 : 0, o = 0;
  auto unite = [&](uint8_t a, uint8_t b) {
    unsigned u = utf16GrosBoutiste_ ? (unsigned(a) << 8 | b) : (unsigned(b) << 8 | a);
    bloc[o++] = u == 0xFFFF ? '?' : versAnsi(long(u));
  };
  // A unit split between blocks is rebuilt from the held byte and the first byte of this block,
  // which frees the position it is written to.
  if (nReste_ == 1 && i < longueur) {
    unite(reste_[0], bloc[i++]);
    nReste_ = 0;
  }
  for (; i + 1 < longueur; i += 2) unite(bloc[i], bloc[i + 1]);
  if (i < longueur) {
    reste_[0] = bloc[i];
    nReste_ = 1;
  }
  return o;
}

void FiltreBalises::ecrireEntite(uint8_t c) {
  if (sortieActive_) sortie_.ecrire(c);
}

// Called after each byte added to the name, so a named entity is decoded without waiting for its
// semicolon. The table holds one case only: "Eacute" finds 233 and its capital first letter turns
// that into 201. `apresEntite_` then lets filtrer() swallow a ";" or blank that follows directly.
void FiltreBalises::essayerEntite() {
  if (nEntite_ < 2) return;
  uint8_t c = octetEntite(std::string_view(reinterpret_cast<const char*>(entite_.data()), size_t(nEntite_)));
  if (c == 0) return;
  ecrireEntite(estMajuscule1252(entite_[0]) ? majuscule1252(c) : c);
  enEntite_ = false;
  apresEntite_ = true;
}

// An entity ended by a blank, ";", "&", "<" or ">": numeric references are decoded
// here (named ones were decoded as soon as their name matched).
void FiltreBalises::terminerEntite() {
  enEntite_ = false;
  // A name that is still open here matched nothing in the table and is dropped without output.
  if (nEntite_ < 2 || entite_[0] != '#') return;
  long valeur = 0;
  int base = 10, debut = 1;
  if (basAscii(entite_[1]) == 'x') {
    base = 16;
    debut = 2;
  }
  int chiffres = nEntite_ - debut;
  // One to four digits are accepted, which keeps the value within 0xFFFF; "#x" alone has none and
  // writes nothing. "#xE9" gives 14 * 16 + 9 = 233.
  if (chiffres < 1 || chiffres > 4) return;
  for (int k = debut; k < nEntite_; ++k) {
    uint8_t c = basAscii(entite_[size_t(k)]);
    int v = c >= '0' && c <= '9' ? c - '0' : base == 16 && c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
    if (v < 0) return;
    valeur = valeur * base + v;
  }
  // Values up to 255 are taken directly as bytes of code page 1252; larger ones are first tried as
  // ligatures, then converted.
  if (valeur >= 1 && valeur <= 255)
    ecrireEntite(uint8_t(valeur));
  else if (const char* l = lettresLigature(char32_t(valeur)))
    while (*l) ecrireEntite(uint8_t(*l++));
  else if (valeur >= 256 && valeur <= 65534)
    ecrireEntite(unicodeVersAnsi(char32_t(valeur)));
}

// Processes the tag just read; true when a blank follows it.
bool FiltreBalises::traiterTag() {
  int n = nTag_;
  nTag_ = 0;
  // Ten bytes are enough for the comparisons below, which look no further into the name.
  for (int k = 0; k < n && k < 10; ++k) tag_[size_t(k)] = basAscii(tag_[size_t(k)]);
  std::string_view t(reinterpret_cast<const char*>(tag_.data()), size_t(n));
  bool fermant = !t.empty() && t[0] == '/';
  if (fermant) t.remove_prefix(1);
  // Each tag turns the output back on, so the silence started by a "bindata" element lasts until
  // the next tag.
  sortieActive_ = true;
  if (type_ != typedoc::Html && type_ != typedoc::Xml) return true;
  // These tags occur inside words: "<b>w</b>ord" must stay "word", whereas other tags separate
  // words.
  bool blanc = !(t == "b" || t == "i" || t == "u");
  // Closing tags such as "/p", "/div", "/h1" or "/td" end a block of text and leave a carriage
  // return. filtrer() turns the line breaks of the source into blanks, so they do not mix with
  // this mark.
  if (fermant && type_ == typedoc::Html && !enScript_ && !t.empty() &&
      std::strchr("dhpt", t[0]) != nullptr) {
    sortie_.ecrire(' ');
    sortie_.ecrire('\r');
  }
  if (t.substr(0, 6) == "script" || t.substr(0, 5) == "style") enScript_ = !fermant;
  if (!fermant && t.size() >= 9 && t[1] == ':' && t.substr(2, 7) == "bindata") sortieActive_ = false;
  return blanc;
}

long FiltreBalises::filtrer(uint8_t* bloc, long longueur, bool premierBloc) {
  if (longueur <= 0) return -1;
  if (premierBloc) {
    nReste_ = 0;
    detecterJeuCaracteres(bloc, longueur);
  }
  // Tests `utf16_`, not `jeu_`: a charset declaration that could be read byte by byte does not
  // start UTF-16 decoding, only the mark does. After this step the loop sees single bytes.
  if (utf16_)
    longueur = convertirUtf16(bloc, longueur, premierBloc);
  else if (jeu_ == jeu::Utf8)
    longueur = convertirUtf8(bloc, longueur, premierBloc);

  sortie_.commencer(bloc);
  for (long i = 0; i < longueur; ++i) {
    uint8_t c = bloc[i];
    // Must come before any write for this byte: it frees position i and first flushes the bytes
    // held back earlier.
    sortie_.lu(i);
    // The flag holds for one byte only, so it is copied and cleared before the switch may set it
    // again.
    bool apresEntite = apresEntite_;
    apresEntite_ = false;
    switch (c) {
      case '\n':
      case '\r':
        sortie_.ecrire(' ');
        break;
      case ' ':
      case ';':
        if (enTag_) {
          if (nTag_ < 255) tag_[size_t(nTag_++)] = c;
        } else if (enScript_) {
        } else if (enEntite_) {
          terminerEntite();
        } else if (!apresEntite && sortieActive_) {
          sortie_.ecrire(c);
        }
        break;
      case '&':
        if (enTag_) {
          if (nTag_ < 255) tag_[size_t(nTag_++)] = c;
        } else if (!enScript_) {
          if (enEntite_) terminerEntite();
          enEntite_ = true;
          nEntite_ = 0;
        }
        break;
      case '<':
        // Tags are recognised inside scripts too, otherwise "</script>" would never switch the
        // text back on.
        if (enEntite_) terminerEntite();
        if (enTag_) traiterTag();  // a tag left open: "<a <b>"
        enTag_ = true;
        break;
      case '>': {
        if (enEntite_) terminerEntite();
        bool blanc = traiterTag();
        enTag_ = false;
        // traiterTag() has already updated the state: an opening "script" tag writes no blank, its
        // closing tag does.
        if (blanc && sortieActive_ && !enScript_) sortie_.ecrire(' ');
        break;
      }
      default:
        if (enTag_) {
          if (nTag_ < 255) tag_[size_t(nTag_++)] = c;
        } else if (enScript_) {
        } else if (enEntite_) {
          if (nEntite_ < 255) entite_[size_t(nEntite_++)] = c;
          essayerEntite();
        } else if (sortieActive_) {
          // 146 is the curly apostrophe and 180 the acute accent of code page 1252; both become
          // the plain apostrophe.
          sortie_.ecrire(c == 146 || c == 180 ? uint8_t('\'') : c);
        }
    }
  }
  return sortie_.ecrits() - 1;
}

}  // namespace varlen
