// Little-endian access to fixed binary records (options file, dictionary headers,
// copy-data blocks). Every persisted record of the program is little-endian.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace varlen {

template <typename T>
inline T lireLE(const uint8_t* p) {
  T v;
  std::memcpy(&v, p, sizeof v);  // x86-64 is little-endian, as are the files
  return v;
}

template <typename T>
inline void ecrireLE(uint8_t* p, T v) {
  std::memcpy(p, &v, sizeof v);
}

// A zero-terminated byte string stored in a fixed field of `largeur` bytes.
inline std::string lireChampTexte(const uint8_t* p, size_t largeur) {
  size_t n = 0;
  while (n < largeur && p[n] != 0) ++n;
  return std::string(reinterpret_cast<const char*>(p), n);
}

// Writes at most largeur-1 bytes followed by zero padding up to the width.
inline void ecrireChampTexte(uint8_t* p, size_t largeur, std::string_view s) {
  size_t n = s.size() < largeur ? s.size() : largeur - 1;
  std::memcpy(p, s.data(), n);
  std::memset(p + n, 0, largeur - n);
}

}  // namespace varlen
