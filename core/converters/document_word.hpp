// The Word binary reader (TMSWordDocument): the plain text of a ".doc" document of
// versions 2 to 97-2003 and of the older Macintosh variant, read from its File
// Information Block and its piece table without any help from a word processor.
#pragma once
#include <array>
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace varlen {

class ConteneurOle;

// An error of the reader, with its text ("Piece Bounds out of range"...).
class ErreurWord : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class TMSWordDocument {
 public:
  static constexpr int kMaxPieces = 500;
  static constexpr size_t kMaxProprietes = 32768;
  static constexpr size_t kTailleFib = 738;
  // Offsets of the fields used, in the version-8 layout of the FIB copy.
  static constexpr size_t kWIdent = 0, kNFib = 2, kDrapeaux = 10, kFcMin = 24, kFcMac = 28,
                          kCcpText = 0x4C, kFcClx = 0x1A2, kLcbClx = 0x1A6;

  // Text of one piece: its characters as stored, one byte each for 8-bit text, low
  // byte then high byte for 16-bit text; zero characters stay zero.
  struct Texte {
    std::string octets;
    bool seizeBits = false;
  };
  // Piece descriptor.
  struct Piece {
    uint8_t drapeaux[2] = {0, 0};
    uint32_t fc = 0;
    uint16_t prm = 0;
  };

  // Assigning a different name loads the document.
  void setFileName(const std::filesystem::path& chemin);
  const std::filesystem::path& fileName() const { return nom_; }
  // Loads the document: fills the text list, or throws ErreurWord with one of the
  // reader's messages (the container's own message when it cannot be opened).
  void charger(const std::filesystem::path& chemin);

  // 2, 5, 6, 7, 8 or 0 (nFib 103).
  int docVersion() const { return version_; }
  const std::array<uint8_t, kTailleFib>& fib() const { return fib_; }
  uint32_t champFib(size_t offset) const;
  const std::vector<std::string>& proprietes() const { return proprietes_; }
  const std::vector<int32_t>& positions() const { return positions_; }
  const std::vector<Piece>& pieces() const { return pieces_; }
  const std::vector<Texte>& texte() const { return texte_; }
  // The 8-bit text is in the Macintosh character set (version 5).
  bool macintosh() const { return version_ == 5; }

  // Optional character conversion; the program leaves it off and each piece's bytes
  // are kept unchanged.
  bool ConvertSysCharacters = false;

  // Reads the "WordDocument" stream of an opened compound file (the text list stays
  // empty when there is none).
  void lireConteneur(const ConteneurOle& ole);
  // Reads a "WordDocument" stream (and the table stream of a version-8 document, when
  // there is one). Public for the tests and the Office 97-2003 converter.
  void lireFlux(const std::string& flux, const std::string* table);

 private:
  void reinitialiser();
  void lireFib(const std::string& flux);
  void lireTablePieces(const std::string& source, uint32_t fcClx);
  void extraire(const std::string& flux);

  std::filesystem::path nom_;
  int version_ = 0;
  std::array<uint8_t, kTailleFib> fib_{};
  std::vector<std::string> proprietes_;
  std::vector<int32_t> positions_;
  std::vector<Piece> pieces_;
  std::vector<Texte> texte_;
};

}  // namespace varlen
