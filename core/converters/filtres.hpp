// Stream filters: each cleans the blocks of a file read as bytes (markup, RTF, binary
// documents, DOS and Macintosh text) into Windows-1252 text, in place. A filter keeps
// its state from one block to the next (inside a tag, an entity, a control word, the
// group depth, the charset), so that a tag or an entity cut by a block boundary is read
// as if the file came in one piece; the state is reset when a new file starts.
#pragma once
#include <array>
#include <cstdint>
#include <string_view>

#include "converters/types_document.hpp"

namespace varlen {

class IFiltreBloc {
 public:
  virtual ~IFiltreBloc() = default;
  // Start of a new file.
  virtual void reinitialiser() = 0;
  // Rewrites bloc[0 .. longueur-1] from its start and returns the last index of the
  // bytes kept (-1 when none); the text never grows. `premierBloc` is true for the
  // first block of a file.
  virtual long filtrer(uint8_t* bloc, long longueur, bool premierBloc) = 0;
  // The next block is the last one of the file (set by the reader before each block).
  virtual void setDernierBloc(bool dernier) { (void)dernier; }
};

// Writes the output of a filter over the block it is reading. Whatever a filter writes
// for one input byte may outrun the bytes read at the start of a block (a closing tag
// or a control word begun in the previous block): a blank that does not fit is
// dropped, another byte takes the place of a blank just written, and anything else
// waits in a small carry that is written as soon as there is room.
class SortieEnPlace {
 public:
  void commencer(uint8_t* bloc) {
    bloc_ = bloc;
    ecrits_ = 0;
    lus_ = 0;
  }
  // Byte i of the block has been read: positions 0..i are free.
  void lu(long i) {
    lus_ = i + 1;
    while (nRetenue_ > 0 && ecrits_ < lus_) {
      bloc_[ecrits_++] = retenue_[0];
      for (int k = 1; k < nRetenue_; ++k) retenue_[k - 1] = retenue_[k];
      --nRetenue_;
    }
  }
  void ecrire(uint8_t c) {
    if (nRetenue_ == 0 && ecrits_ < lus_) {
      bloc_[ecrits_++] = c;
    } else if (c == ' ') {
      // no room: an extra blank is dropped
    } else if (nRetenue_ == 0 && ecrits_ > 0 && bloc_[ecrits_ - 1] == ' ') {
      bloc_[ecrits_ - 1] = c;
    } else if (nRetenue_ < int(retenue_.size())) {
      retenue_[size_t(nRetenue_++)] = c;
    }
  }
  long ecrits() const { return ecrits_; }
  // The last byte written, 0 when nothing was written in this block.
  uint8_t dernier() const { return ecrits_ > 0 ? bloc_[ecrits_ - 1] : 0; }
  void reinitialiser() { nRetenue_ = 0; }

 private:
  uint8_t* bloc_ = nullptr;
  long ecrits_ = 0, lus_ = 0;
  std::array<uint8_t, 16> retenue_{};
  int nRetenue_ = 0;
};

// Document charset codes found by the markup filter.
namespace jeu {
inline constexpr int OctetSimple = 0;
inline constexpr int Ucs = 2;
inline constexpr int Utf32 = 3;
inline constexpr int Utf8 = 4;
inline constexpr int Utf16 = 5;
}  // namespace jeu

// Byte of code page 1252 for a named character entity ("eacute" -> 233), 0 when the
// name is not in the table. The name is compared in lower case.
uint8_t octetEntite(std::string_view nom);

// Markup filter (HTML, XML, SGML): drops tags, scripts and styles, decodes entities,
// converts UTF-8 (and UTF-16 with a byte-order mark) to code page 1252.
class FiltreBalises final : public IFiltreBloc {
 public:
  explicit FiltreBalises(int typeDocument = typedoc::Html) : type_(typeDocument) {
    reinitialiser();
  }
  void setTypeDocument(int type) { type_ = type; }
  int typeDocument() const { return type_; }
  void reinitialiser() override;
  long filtrer(uint8_t* bloc, long longueur, bool premierBloc) override;

  // Examines the first block of a file (at most its first 8184 bytes) for a charset
  // declaration or a byte-order mark. Called by filtrer() on the first block.
  void detecterJeuCaracteres(const uint8_t* bloc, long longueur);
  int jeuCaracteres() const { return jeu_; }
  // Charset code of a declared charset name (lower case).
  static int codeJeu(std::string_view nom);

 private:
  long convertirUtf8(uint8_t* bloc, long longueur, bool premierBloc);
  long convertirUtf16(uint8_t* bloc, long longueur, bool premierBloc);
  void terminerEntite();
  void essayerEntite();
  void ecrireEntite(uint8_t c);
  bool traiterTag();

  int type_;
  int jeu_ = jeu::Utf8;
  bool utf16_ = false, utf16GrosBoutiste_ = false;
  bool enTag_ = false, enScript_ = false, enEntite_ = false, sortieActive_ = true;
  bool apresEntite_ = false;
  std::array<uint8_t, 256> entite_{}, tag_{};
  int nEntite_ = 0, nTag_ = 0;
  // An incomplete UTF-8 sequence or UTF-16 unit at the end of the previous block.
  std::array<uint8_t, 4> reste_{};
  int nReste_ = 0;
  SortieEnPlace sortie_;
};

// RTF filter: drops control words, destinations and groups three or more deep,
// decodes \'xx and \uN, applies the document's character set.
class FiltreRtf final : public IFiltreBloc {
 public:
  // `tableMacintosh`: 256 bytes mapping the Macintosh character set to code page 1252,
  // or nullptr for the built-in table.
  explicit FiltreRtf(const uint8_t* tableMacintosh = nullptr) : mac_(tableMacintosh) {
    reinitialiser();
  }
  void setTableMacintosh(const uint8_t* table) { mac_ = table; }
  void reinitialiser() override;
  long filtrer(uint8_t* bloc, long longueur, bool premierBloc) override;

 private:
  enum class Etat : uint8_t { Texte, Symbole, Lettres, Parametre, Hexa };
  void traiterOctet(uint8_t c);
  void terminerMot();
  void motDeControle();
  void symbole(uint8_t c);
  void ecrireTexte(uint8_t c);  // a byte of the document's character set
  void ecrire1252(uint8_t c);   // a byte already in code page 1252
  bool sauter();                // true when this character is skipped after \uN
  void accolade(int sens);

  const uint8_t* mac_;
  const uint8_t* table_ = nullptr;  // current character set, nullptr for 1252
  Etat etat_ = Etat::Texte;
  std::array<char, 256> mot_{};
  int nMot_ = 0;
  bool negatif_ = false, aParametre_ = false;
  long long parametre_ = 0;
  int nChiffres_ = 0;
  int hexa_ = 0, nHexa_ = 0;
  bool sortieActive_ = true, entete_ = false;
  int profondeur_ = 0;
  long long binaire_ = 0;  // raw bytes of \binN still to skip
  int aSauter_ = 0;        // fallback characters still to skip after \uN
  std::array<uint8_t, 64> uc_{};
  SortieEnPlace sortie_;
};

// Binary text filter: keeps the runs of readable bytes of a binary document.
class FiltreBinaire final : public IFiltreBloc {
 public:
  FiltreBinaire() { reinitialiser(); }
  // Header marker (empty for none) and default header length of the current format.
  void configurer(std::string_view marqueur, long entete);
  void reinitialiser() override;
  long filtrer(uint8_t* bloc, long longueur, bool premierBloc) override;
  void setDernierBloc(bool dernier) override { dernierBloc_ = dernier; }

 private:
  void finirSuite(uint8_t* bloc, long debut, long fin, bool finale);
  bool dernierBloc_ = false;
  std::array<char, 16> marqueur_{};
  int longueurMarqueur_ = 0;
  long entete_ = 0;
  long longueurSuite_ = 0, impairs_ = 0;
  std::array<uint8_t, 3> debutSuite_{};
};

// Byte-for-byte conversion through a 256-byte table (DOS and Macintosh text).
class FiltreTable final : public IFiltreBloc {
 public:
  explicit FiltreTable(const uint8_t* table) : table_(table) {}
  void setTable(const uint8_t* table) { table_ = table; }
  const uint8_t* table() const { return table_; }
  void reinitialiser() override {}
  long filtrer(uint8_t* bloc, long longueur, bool premierBloc) override;

 private:
  const uint8_t* table_;
};

// Conversion tables to code page 1252, each of 256 bytes, built once.
// DOS code page 850, through iconv.
const uint8_t* tableOem();
// Built-in Macintosh Roman table: characters that code page 1252 holds map to
// themselves, the others to a near ASCII character.
const uint8_t* tableMacintoshParDefaut();
// Any single-byte code page that iconv knows ("CP<n>"), nullptr for 1252 and for a
// code page that iconv does not know. 10000 gives the built-in Macintosh table.
const uint8_t* tablePageDeCode(int pageDeCode);

// One filter of each kind, for a reader that loads one file at a time.
class FiltresFlux {
 public:
  FiltresFlux();
  // The lexicon's Macintosh table (256 bytes), or nullptr for the built-in one.
  void setTableMacintosh(const uint8_t* table);
  const uint8_t* tableMacintosh() const { return mac_.table(); }
  // Resets every filter (start of a file).
  void reinitialiser();
  // The filter that cleans the blocks of a document of this type read as bytes, set
  // up for the type and reset; nullptr when the type needs none (plain text).
  IFiltreBloc* preparer(int typeDocument);

  FiltreBalises& balises() { return balises_; }

 private:
  FiltreBalises balises_;
  FiltreRtf rtf_;
  FiltreBinaire binaire_;
  FiltreTable oem_, mac_;
};

}  // namespace varlen
