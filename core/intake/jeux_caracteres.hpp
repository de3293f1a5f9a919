// Character sets of plain-text documents: the byte-order mark, and the block by block
// conversion of UTF-8 and UTF-16 to Windows-1252 through the best-fit table. A
// sequence cut by a block boundary is carried over to the next block, so that the
// text reads the same whatever the size of the blocks.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace varlen {

enum class JeuCaracteres : uint8_t {
  Ansi,       // Windows-1252 as read
  Utf8,       // with its byte-order mark
  Utf16LE,
  Utf16BE,
  Indecis,    // no mark: UTF-8 when the first non-ASCII bytes are valid UTF-8, else ANSI
};

// The character set named by a byte-order mark at the start of `debut`, and the length
// of the mark; no mark gives `sansMarque` and 0.
JeuCaracteres DetecterMarque(std::string_view debut, size_t& longueurMarque,
                             JeuCaracteres sansMarque = JeuCaracteres::Ansi);

// True when `octets` is well-formed UTF-8, a sequence cut at the very end excepted.
bool DebutUtf8Valide(std::string_view octets);

// Converts the blocks of one document to Windows-1252. UTF-8: code points below 128 are kept, the others
// up to U+FFFE go through the best-fit table, those beyond become "#"; a byte that
// does not belong to a well-formed sequence is read as the Windows-1252 character of
// the same code. UTF-16: each unit goes through the table (0xFFFF gives "?"), a
// surrogate pair gives one "#", a lone surrogate "?".
class DecodeurBlocs {
 public:
  void Commencer(JeuCaracteres jeu);
  JeuCaracteres Jeu() const { return jeu_; }
  // Converts n bytes into `sortie`, which holds at least n + MARGE bytes (a sequence
  // carried over from the previous block may add up to 3 characters); returns the number
  // of characters written.
  static constexpr size_t MARGE = 4;
  size_t Convertir(const char* entree, size_t n, char* sortie);
  // At the end of the document: what a cut sequence left pending (at most 3 bytes).
  size_t Terminer(char* sortie);
  // Bytes that did not belong to a well-formed UTF-8 sequence, in this document.
  int64_t Invalides() const { return invalides_; }

 private:
  size_t convertirIndecis(const char* e, size_t n, char* s);
  size_t convertirUtf8(const uint8_t* e, size_t n, uint8_t* s);
  size_t convertirUtf16(const uint8_t* e, size_t n, uint8_t* s);

  JeuCaracteres jeu_ = JeuCaracteres::Ansi;
  uint8_t report_[4] = {};
  size_t nReport_ = 0;
  uint16_t surrogatHaut_ = 0;  // UTF-16: a high surrogate waiting for its pair
  int64_t invalides_ = 0;
};

}  // namespace varlen
