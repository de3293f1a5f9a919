#include "intake/jeux_caracteres.hpp"

#include <cstring>
#include <string>

#include "frame/encodage.hpp"

namespace varlen {

namespace {

// Length of the UTF-8 sequence that a lead byte opens (RFC 3629), 0 for a byte that
// cannot open one.
inline int longueurSequence(uint8_t c) {
  if (c >= 0xC2 && c <= 0xDF) return 2;
  if (c >= 0xE0 && c <= 0xEF) return 3;
  if (c >= 0xF0 && c <= 0xF4) return 4;
  return 0;
}

// Whether c may stand at index k (1..3) of a sequence opened by `tete`: the second byte
// excludes overlong forms, surrogates and code points beyond U+10FFFF.
inline bool suiteValide(uint8_t tete, size_t k, uint8_t c) {
  if ((c & 0xC0) != 0x80) return false;
  if (k == 1) {
    switch (tete) {
      case 0xE0: return c >= 0xA0;
      case 0xED: return c <= 0x9F;
      case 0xF0: return c >= 0x90;
      case 0xF4: return c <= 0x8F;
      default: break;
    }
  }
  return true;
}

inline uint8_t ansiDeSequence(const uint8_t* s, int longueur) {
  char32_t u = s[0] & (0x7F >> longueur);
  for (int k = 1; k < longueur; ++k) u = (u << 6) | (s[k] & 0x3F);
  return u > 0xFFFE ? uint8_t('#') : unicodeVersAnsi(u);
}

// Length of the well-formed sequence at s[0..n), 0 when it is invalid, -1 when it is a
// valid beginning cut by the end of the bytes.
inline int sequenceA(const uint8_t* s, size_t n) {
  const int l = longueurSequence(s[0]);
  if (l == 0) return 0;
  size_t k = 1;
  while (k < size_t(l) && k < n && suiteValide(s[0], k, s[k])) ++k;
  if (k == size_t(l)) return l;
  return k == n ? -1 : 0;
}

}  // namespace

JeuCaracteres DetecterMarque(std::string_view d, size_t& longueurMarque, JeuCaracteres sansMarque) {
  auto o = [&](size_t i) { return uint8_t(d[i]); };
  longueurMarque = 0;
  if (d.size() >= 3 && o(0) == 0xEF && o(1) == 0xBB && o(2) == 0xBF) {
    longueurMarque = 3;
    return JeuCaracteres::Utf8;
  }
  if (d.size() >= 2 && o(0) == 0xFE && o(1) == 0xFF) {
    longueurMarque = 2;
    return JeuCaracteres::Utf16BE;
  }
  if (d.size() >= 2 && o(0) == 0xFF && o(1) == 0xFE) {
    longueurMarque = 2;
    return JeuCaracteres::Utf16LE;
  }
  return sansMarque;
}

bool DebutUtf8Valide(std::string_view octets) {
  const uint8_t* s = reinterpret_cast<const uint8_t*>(octets.data());
  const size_t n = octets.size();
  size_t i = 0;
  while (i < n) {
    if (s[i] < 0x80) {
      ++i;
      continue;
    }
    const int l = sequenceA(s + i, n - i);
    if (l == 0) return false;
    if (l < 0) return true;
    i += size_t(l);
  }
  return true;
}

void DecodeurBlocs::Commencer(JeuCaracteres jeu) {
  jeu_ = jeu;
  nReport_ = 0;
  surrogatHaut_ = 0;
  invalides_ = 0;
}

size_t DecodeurBlocs::Convertir(const char* entree, size_t n, char* sortie) {
  const uint8_t* e = reinterpret_cast<const uint8_t*>(entree);
  uint8_t* s = reinterpret_cast<uint8_t*>(sortie);
  switch (jeu_) {
    case JeuCaracteres::Utf8:
      return convertirUtf8(e, n, s);
    case JeuCaracteres::Utf16LE:
    case JeuCaracteres::Utf16BE:
      return convertirUtf16(e, n, s);
    case JeuCaracteres::Indecis:
      return convertirIndecis(entree, n, sortie);
    case JeuCaracteres::Ansi:
      break;
  }
  std::memcpy(s, e, n);
  return n;
}

size_t DecodeurBlocs::convertirIndecis(const char* entree, size_t n, char* sortie) {
  if (nReport_ > 0) {
    // The previous block ended on the beginning of a sequence: decide on it and this block.
    std::string joint(reinterpret_cast<const char*>(report_), nReport_);
    joint.append(entree, n);
    nReport_ = 0;
    return convertirIndecis(joint.data(), joint.size(), sortie);
  }
  // ASCII reads the same in both character sets: decide at the first other byte, on
  // what the block holds from there.
  const uint8_t* e = reinterpret_cast<const uint8_t*>(entree);
  size_t i = 0;
  while (i < n && e[i] < 0x80) ++i;
  std::memcpy(sortie, entree, i);
  if (i == n) return n;
  const std::string_view reste(entree + i, n - i);
  if (!DebutUtf8Valide(reste)) {
    jeu_ = JeuCaracteres::Ansi;
  } else if (sequenceA(e + i, n - i) < 0) {
    // Only the start of a sequence, cut by the end of the block: too little to decide.
    nReport_ = n - i;
    std::memcpy(report_, e + i, nReport_);
    return i;
  } else {
    jeu_ = JeuCaracteres::Utf8;
  }
  return i + Convertir(entree + i, n - i, sortie + i);
}

size_t DecodeurBlocs::convertirUtf8(const uint8_t* e, size_t n, uint8_t* s) {
  size_t i = 0, o = 0;
  if (nReport_ > 0) {
    // Complete the sequence that the previous block cut.
    const size_t l = size_t(longueurSequence(report_[0]));
    while (nReport_ < l && i < n && suiteValide(report_[0], nReport_, e[i]))
      report_[nReport_++] = e[i++];
    if (nReport_ == l) {
      s[o++] = ansiDeSequence(report_, int(l));
      nReport_ = 0;
    } else if (i == n) {
      return 0;  // still incomplete: the block was shorter than the sequence
    } else {
      for (size_t k = 0; k < nReport_; ++k) s[o++] = report_[k];
      invalides_ += int64_t(nReport_);
      nReport_ = 0;
    }
  }
  while (i < n) {
    const uint8_t c = e[i];
    if (c < 0x80) {
      s[o++] = c;
      ++i;
      continue;
    }
    const int l = sequenceA(e + i, n - i);
    if (l > 0) {
      s[o++] = ansiDeSequence(e + i, l);
      i += size_t(l);
    } else if (l < 0) {
      nReport_ = n - i;
      std::memcpy(report_, e + i, nReport_);
      break;
    } else {
      s[o++] = c;  // not UTF-8: the Windows-1252 character of that byte
      ++invalides_;
      ++i;
    }
  }
  return o;
}

size_t DecodeurBlocs::convertirUtf16(const uint8_t* e, size_t n, uint8_t* s) {
  const bool grosBoutiste = jeu_ == JeuCaracteres::Utf16BE;
  size_t i = 0, o = 0;
  auto unite = [&](uint8_t a, uint8_t b) {
    const uint16_t u = grosBoutiste ? uint16_t(a << 8 | b) : uint16_t(b << 8 | a);
    if (surrogatHaut_) {
      surrogatHaut_ = 0;
      if (u >= 0xDC00 && u <= 0xDFFF) {
        s[o++] = '#';  // a character beyond the Basic Multilingual Plane
        return;
      }
      s[o++] = '?';
    }
    if (u >= 0xD800 && u <= 0xDBFF)
      surrogatHaut_ = u;
    else
      s[o++] = unicodeVersAnsi(u);
  };
  if (nReport_ == 1 && n > 0) {
    unite(report_[0], e[0]);
    nReport_ = 0;
    i = 1;
  }
  for (; i + 1 < n; i += 2) unite(e[i], e[i + 1]);
  if (i < n) {
    report_[0] = e[i];
    nReport_ = 1;
  }
  return o;
}

size_t DecodeurBlocs::Terminer(char* sortie) {
  size_t o = 0;
  if (jeu_ == JeuCaracteres::Utf8 || jeu_ == JeuCaracteres::Indecis) {
    std::memcpy(sortie, report_, nReport_);
    invalides_ += int64_t(nReport_);
    o = nReport_;
  } else if (surrogatHaut_) {
    sortie[o++] = '?';
  }
  // A last odd byte of UTF-16 is half a character: nothing to show for it.
  nReport_ = 0;
  surrogatHaut_ = 0;
  return o;
}

}  // namespace varlen
