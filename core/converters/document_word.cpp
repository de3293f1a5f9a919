/*
 * Extracts the raw text of binary Word documents, whether plain files or compound files. charger
 * finds the document stream and passes it on to lireFlux, which runs lireFib, lireTablePieces and
 * extraire in that order. lireFib moves the header fields of older versions to the places they
 * have in version 8, so the later steps read them through champFib whatever the version. The piece
 * table says where each run of text lies, and extraire copies the runs into texte_ without
 * converting their characters.
 */
#include "converters/document_word.hpp"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <optional>

#include "converters/conteneur_ole.hpp"
#include "frame/encodage.hpp"
#include "frame/octets.hpp"

namespace varlen {

namespace {

constexpr const char* kHorsLimites = "Piece Bounds out of range";
constexpr size_t kMaxTexte = 500000000;

// Little- and big-endian fields of a stream; bytes beyond its end read as zeros.
uint32_t le(const std::string& s, size_t p, int n) {
  uint32_t v = 0;
  for (int k = n - 1; k >= 0; --k) v = v << 8 | (p + size_t(k) < s.size() ? uint8_t(s[p + size_t(k)]) : 0);
  return v;
}
uint32_t be(const std::string& s, size_t p, int n) {
  uint32_t v = 0;
  for (int k = 0; k < n; ++k) v = v << 8 | (p + size_t(k) < s.size() ? uint8_t(s[p + size_t(k)]) : 0);
  return v;
}

std::string avecChemin(const char* modele, const std::filesystem::path& chemin) {
  std::string t(modele);
  // The template must contain "%s": without it find gives npos and replace throws
  // std::out_of_range.
  size_t p = t.find("%s");
  return t.replace(p, 2, utf8VersAnsi(chemin.string()));
}

// Word 1 and 2 for Windows and the Macintosh variant are plain files, not compound
// files: the whole file is their document stream.
bool estWordSimple(const std::filesystem::path& chemin) {
  std::ifstream f(chemin, std::ios::binary);
  unsigned char t[2] = {};
  if (!f.read(reinterpret_cast<char*>(t), 2)) return false;
  // The bytes FE 37, read low byte first, give 0x37FE, by which lireFib recognises the Macintosh
  // variant.
  return (t[1] == 0xA5 && (t[0] == 0xDB || t[0] == 0x9B)) || (t[0] == 0xFE && t[1] == 0x37);
}

}  // namespace

uint32_t TMSWordDocument::champFib(size_t offset) const {
  // The width follows from the offset. A new two-byte field has to join this test, or the bytes of
  // its neighbour would land in the upper half of the value.
  size_t n = offset == kWIdent || offset == kNFib || offset == kDrapeaux ? 2 : 4;
  return n == 2 ? lireLE<uint16_t>(&fib_[offset]) : lireLE<uint32_t>(&fib_[offset]);
}

void TMSWordDocument::reinitialiser() {
  version_ = 0;
  fib_.fill(0);
  proprietes_.clear();
  positions_.clear();
  pieces_.clear();
  texte_.clear();
}

void TMSWordDocument::setFileName(const std::filesystem::path& chemin) {
  // charger sets nom_ before it examines the file, so the same path given again after a failed
  // load is not retried here; a direct call of charger reloads it.
  if (chemin != nom_) charger(chemin);
}

void TMSWordDocument::charger(const std::filesystem::path& chemin) {
  reinitialiser();
  nom_ = chemin;
  std::error_code ec;
  if (!std::filesystem::is_regular_file(chemin, ec))
    throw ErreurWord(avecChemin("File %s is not found.", chemin));
  try {
    if (!ConteneurOle::estConteneur(chemin)) {
      if (!estWordSimple(chemin)) throw ErreurWord(avecChemin("File %s is not valid MS Word document", chemin));
      auto taille = std::filesystem::file_size(chemin, ec);
      if (ec || taille > ConteneurOle::kLimiteFlux) throw ErreurWord(avecChemin("File %s is not valid MS Word document", chemin));
      std::ifstream f(chemin, std::ios::binary);
      std::string flux(size_t(taille), '\0');
      f.read(flux.data(), std::streamsize(flux.size()));
      // Keeps only the bytes really read, so that the later bounds checks do not count padding as
      // file content.
      flux.resize(size_t(f.gcount()));
      lireFlux(flux, nullptr);
      return;
    }
    ConteneurOle ole(chemin);
    lireConteneur(ole);
  } catch (const ErreurWord&) {
    // extraire may have stored several entries before it met a bad piece; a failed load must not
    // leave partial text.
    texte_.clear();
    throw;
  } catch (const std::exception& e) {
    texte_.clear();
    throw ErreurWord(e.what());
  }
}

// Only the first non-empty "WordDocument" stream is used. Without one the method returns with no
// text and no error, which Convertisseurs::lecteurBinaire reports as a document without text.
void TMSWordDocument::lireConteneur(const ConteneurOle& ole) {
  reinitialiser();
  for (const ConteneurOle::Element& e : ole.elements()) {
    if (e.stockage || e.nom != "WordDocument" || e.taille == 0) continue;
    auto flux = ole.lireFlux(e.nom);
    if (!flux) continue;
    // A version-8 document keeps its piece table in a table stream of its own.
    bool un = le(*flux, kDrapeaux, 2) & 0x0200;
    // The flag bit names the table stream in use; if that one is missing, the other is tried.
    // Older versions may receive a table too, but lireFlux ignores it for them.
    std::optional<std::string> table = ole.lireFlux(un ? "1Table" : "0Table");
    if (!table) table = ole.lireFlux(un ? "0Table" : "1Table");
    lireFlux(*flux, table ? &*table : nullptr);
    return;
  }
}

void TMSWordDocument::lireFib(const std::string& s) {
  uint16_t wIdent = uint16_t(le(s, 0, 2));
  uint16_t nFib = uint16_t(le(s, 2, 2));
  // Tested first because the Macintosh variant stores its version number big-endian, so nFib is
  // misread for it. Otherwise 101 gives version 6 and 104 version 7, while 103 gives 0, which the
  // rest of the code handles like 8.
  if (wIdent == 0x37FE)
    version_ = 5;
  else if (nFib <= 100)
    version_ = 2;
  else if (nFib == 101)
    version_ = 6;
  else if (nFib == 103)
    version_ = 0;
  else if (nFib == 104)
    version_ = 7;
  else
    version_ = 8;

  if (version_ == 0 || version_ == 8) {
    // fib_ was zeroed beforehand, so fields beyond the end of a short stream read as zero.
    std::memcpy(fib_.data(), s.data(), std::min(s.size(), kTailleFib));
    return;
  }
  auto poser16 = [&](size_t off, uint32_t v) { ecrireLE(&fib_[off], uint16_t(v)); };
  auto poser32 = [&](size_t off, uint32_t v) { ecrireLE(&fib_[off], v); };
  poser16(kWIdent, wIdent);
  if (version_ == 5) {  // the Macintosh variant is big-endian and has no piece table
    poser16(kNFib, be(s, 2, 2));
    poser16(kDrapeaux, be(s, 10, 2));
    // kLcbClx stays zero here, so lireFlux skips the piece table and extraire builds a single
    // piece from these two positions.
    poser32(kFcMin, be(s, 0x18, 4));
    poser32(kFcMac, be(s, 0x1C, 4));
    return;
  }
  poser16(kNFib, nFib);
  poser16(kDrapeaux, le(s, 10, 2));
  poser32(kFcMin, le(s, 0x18, 4));
  poser32(kFcMac, le(s, 0x1C, 4));
  poser32(kCcpText, le(s, 0x34, 4));
  if (version_ == 2) {
    poser32(kFcClx, le(s, 0x11E, 4));
    // Two bytes long in version 2, but stored as four because champFib reads this field at that
    // width.
    poser32(kLcbClx, le(s, 0x122, 2));
  } else {
    poser32(kFcClx, le(s, 0x160, 4));
    poser32(kLcbClx, le(s, 0x164, 4));
  }
}

// Blocks marked 1 come first, each with a two-byte length, and are kept up to kMaxProprietes
// bytes; mark 2 introduces the table. If the table is cut short or its count is out of range,
// pieces_ stays empty and extraire falls back to the range between kFcMin and kFcMac.
void TMSWordDocument::lireTablePieces(const std::string& s, uint32_t fcClx) {
  size_t p = fcClx;
  auto octet = [&]() -> int { return p < s.size() ? uint8_t(s[p++]) : -1; };
  int b = octet();
  while (b == 1 && p + 2 <= s.size()) {
    size_t n = le(s, p, 2);
    p += 2;
    size_t dispo = p < s.size() ? std::min(n, s.size() - p) : 0;
    proprietes_.push_back(s.substr(p, std::min(dispo, kMaxProprietes)));
    p += n;
    b = octet();
  }
  if (b != 2 || p + 4 > s.size()) return;
  uint32_t lcb = le(s, p, 4);
  p += 4;
  if (lcb < 4) return;
  // n pieces take n + 1 positions of 4 bytes and n descriptors of 8, so 12n + 4 bytes: a length of
  // 28 gives 2 pieces and 3 positions.
  size_t n = (lcb - 4) / 12;
  if (n > size_t(kMaxPieces) || n == 0 || p + (n + 1) * 4 + n * 8 > s.size()) {
    proprietes_.clear();
    return;
  }
  for (size_t i = 0; i <= n; ++i, p += 4) positions_.push_back(int32_t(le(s, p, 4)));
  for (size_t i = 0; i < n; ++i, p += 8) {
    Piece d;
    d.drapeaux[0] = uint8_t(s[p]);
    d.drapeaux[1] = uint8_t(s[p + 1]);
    d.fc = le(s, p + 2, 4);
    d.prm = uint16_t(le(s, p + 6, 2));
    pieces_.push_back(d);
  }
}

void TMSWordDocument::extraire(const std::string& s) {
  uint32_t fcMin = champFib(kFcMin), fcMac = champFib(kFcMac);
  bool complexe = champFib(kDrapeaux) & 0x0004;
  if (version_ == 2 && !complexe) {
    if (fcMin > fcMac || fcMac > s.size()) throw ErreurWord(kHorsLimites);
    texte_.push_back({s.substr(fcMin, fcMac - fcMin), false});
    return;
  }
  if (pieces_.empty()) {
    positions_ = {0, int32_t(fcMac - fcMin)};
    Piece d;
    d.fc = fcMin;
    pieces_.push_back(d);
  }
  // Before version 8 every piece is 8-bit text at a plain byte position; version 8
  // marks 8-bit pieces with bit 30 of their position, stored doubled.
  bool compresse = version_ == 8 || version_ == 0;
  bool unePiece = pieces_.size() == 1;
  size_t total = 0;
  for (size_t i = 0; i < pieces_.size(); ++i) {
    int64_t n = int64_t(positions_[i + 1]) - int64_t(positions_[i]);
    uint32_t fc = pieces_[i].fc;
    bool huitBits = !compresse || (fc & 0x40000000);
    // In version 8, 0x40000800 is 8-bit text at byte 0x400, whereas 0x00000800 is 16-bit text at
    // byte 0x800.
    uint64_t debut = compresse && huitBits ? (fc & ~0x40000000u) / 2 : fc;
    int largeur = huitBits ? 1 : 2;
    // The stream must hold the piece's start and its start plus its character count;
    // characters beyond the end of the stream stay zero.
    if (n < 0 || debut > s.size() || debut + uint64_t(n) > s.size()) throw ErreurWord(kHorsLimites);
    total += size_t(n) * size_t(largeur);
    // Checked before the allocation and over the pieces together, since several pieces may point
    // to the same bytes of the stream.
    if (total > kMaxTexte) throw ErreurWord(kHorsLimites);
    Texte t;
    t.seizeBits = !huitBits;
    t.octets.assign(size_t(n) * size_t(largeur), '\0');
    uint64_t pos = debut;
    for (int64_t k = 0; k < n && pos + uint64_t(largeur) <= s.size(); ++k) {
      size_t o = size_t(k) * size_t(largeur);
      if (huitBits) {
        t.octets[o] = s[size_t(pos)];
      } else if (s[size_t(pos)] != 0 || s[size_t(pos) + 1] != 0) {
        t.octets[o] = s[size_t(pos)];
        t.octets[o + 1] = s[size_t(pos) + 1];
      }
      pos += uint64_t(largeur);
      // A single piece also stops once the position has passed fcMac. The rest of its entry stays
      // zero, and texteDocumentWord ends at the first zero.
      if (unePiece && pos > fcMac) break;
    }
    texte_.push_back(std::move(t));
  }
}

void TMSWordDocument::lireFlux(const std::string& flux, const std::string* table) {
  reinitialiser();
  lireFib(flux);
  // Tested as soon as the header is known, before any encrypted bytes are taken for a piece table
  // or text.
  if (version_ != 5 && (champFib(kDrapeaux) & 0x0100))
    throw ErreurWord("Document is password protected.");
  if (champFib(kLcbClx) != 0) {
    // Version 8 keeps the table in its table stream; without one, the document stream.
    bool dansTable = (version_ == 8 || version_ == 0) && table != nullptr;
    lireTablePieces(dansTable ? *table : flux, champFib(kFcClx));
  }
  extraire(flux);
}

}  // namespace varlen
