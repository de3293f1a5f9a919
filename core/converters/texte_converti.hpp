// The text a whole-document converter builds: chunks of Unicode text converted to
// code page 1252 and appended one after the other, each followed by a blank, within
// the limits of one document. Also the error a converter raises.
#pragma once
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace varlen {

// Progress stages of a conversion; an error names the stage it stopped at.
namespace etape {
inline constexpr int Aucune = 0;
inline constexpr int Bibliotheque = 1;
inline constexpr int Ouverture = 4;      // the document is opened and its structure read
inline constexpr int Morceaux = 5;       // text chunks are read
inline constexpr int Morceau = 6;
inline constexpr int TropDeTexte = 8;    // more than 500,000,000 characters
inline constexpr int MotDePasse = 9;     // encrypted or password-protected document
}  // namespace etape

// Texts of a failed conversion, after the stage number.
namespace raison {
inline constexpr const char* Initialisation = "iFilter Initialization failed.";
inline constexpr const char* NonCharge = "File to filter was not previously loaded.";
inline constexpr const char* MotDePasse = "Document is password protected.";
inline constexpr const char* Acces = "General access failure in Chunking.";
inline constexpr const char* Morceaux = "Unexpected error in Chunking.";
}  // namespace raison

class ErreurConversion : public std::runtime_error {
 public:
  // `texte` is one of the reasons above; `detail` says in French what was wrong
  // with the document (UTF-8, converted when it is reported).
  ErreurConversion(int etape, const char* texte, std::string detail = {})
      : std::runtime_error(texte), etape_(etape), detail_(std::move(detail)) {}
  int etape() const { return etape_; }
  const std::string& detail() const { return detail_; }

 private:
  int etape_;
  std::string detail_;
};

// Code page 1252 byte for a code point, as the conversion of a converter's text gives
// it: the best-fit table, a blank where nothing fits.
uint8_t versAnsiOuBlanc(char32_t u);
// The letters of a typographic ligature ("ﬁ" gives "fi"), nullptr for another code
// point: code page 1252 has no such characters and its best fit keeps only the first
// letter.
const char* lettresLigature(char32_t u);
// Appends a code point to a code page 1252 text; a typographic ligature ("ﬁ") gives
// its letters.
void ajouterEnAnsi(std::string& texte, char32_t u);

class TexteConverti {
 public:
  static constexpr long kMaxMorceaux = 500000;
  static constexpr long kMaxLectures = 100000;      // reads of one chunk
  static constexpr long kTailleLecture = 16384;     // characters per read
  static constexpr size_t kMaxCaracteres = 500000000;

  // A chunk of text, UTF-8 or UTF-16 (little-endian units). Its text ends at its first
  // zero character; a blank follows it. Throws ErreurConversion past the limits.
  void ajouterUtf8(std::string_view utf8);
  void ajouterUtf16(std::u16string_view utf16);
  // A chunk already in code page 1252.
  void ajouterAnsi(std::string_view ansi);

  const std::string& texte() const { return texte_; }
  std::string&& prendre() { return std::move(texte_); }
  long morceaux() const { return morceaux_; }
  void vider() {
    texte_.clear();
    morceaux_ = 0;
  }

 private:
  void nouveauMorceau();
  void caractere(char32_t u);
  void finMorceau();
  std::string texte_;
  long morceaux_ = 0;
  size_t lus_ = 0;  // characters of the current chunk
};

}  // namespace varlen
