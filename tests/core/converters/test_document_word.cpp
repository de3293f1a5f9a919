// The Word binary reader on streams built here: versions, piece table, 8-bit and
// 16-bit pieces, the limits and the damaged tables; then on the fixture files.
#include <gtest/gtest.h>

#include <cstring>

#include "converters/convertisseurs.hpp"
#include "converters/document_word.hpp"

using namespace varlen;

namespace {

const std::filesystem::path kDossier = std::filesystem::path(VARLEN_TEST_DATA) / "converters";

void poser16(std::string& s, size_t p, uint16_t v) { std::memcpy(&s[p], &v, 2); }
void poser32(std::string& s, size_t p, uint32_t v) { std::memcpy(&s[p], &v, 4); }
std::string le32(uint32_t v) { return std::string(reinterpret_cast<const char*>(&v), 4); }

// A version-8 document stream: FIB, then `texte` at 0x400 (fcMin), fcMac at its end.
std::string flux8(const std::string& texte, uint32_t lcbClx = 0, uint16_t drapeaux = 0x0200) {
  std::string s(0x400, '\0');
  poser16(s, 0, 0xA5EC);
  poser16(s, 2, 0xC1);
  poser16(s, 10, drapeaux);
  poser32(s, 24, 0x400);
  poser32(s, 28, uint32_t(0x400 + texte.size()));
  poser32(s, 0x1A2, 0);
  poser32(s, 0x1A6, lcbClx);
  return s + texte;
}

struct Piece {
  uint32_t cp, fc;
  bool huitBits;
};

// A table stream holding the piece table (Clx at 0), after `prc` property entries.
std::string table(const std::vector<Piece>& pieces, uint32_t cpFin, const std::string& prc = {}) {
  std::string t = prc + "\x02" + le32(uint32_t(4 + pieces.size() * 12));
  for (const Piece& p : pieces) t += le32(p.cp);
  t += le32(cpFin);
  for (const Piece& p : pieces)
    t += std::string(2, '\0') + le32(p.huitBits ? (p.fc * 2) | 0x40000000u : p.fc) + std::string(2, '\0');
  return t;
}

std::string utf16(const std::u16string& s) { return std::string(reinterpret_cast<const char*>(s.data()), s.size() * 2); }

}  // namespace

TEST(DocumentWord, Versions) {
  const std::pair<uint16_t, int> cas[] = {{45, 2}, {100, 2}, {101, 6}, {103, 0}, {104, 7}, {105, 8}, {193, 8}};
  for (auto [nFib, version] : cas) {
    std::string s = flux8("texte");
    poser16(s, 2, nFib);
    TMSWordDocument d;
    d.lireFlux(s, nullptr);
    EXPECT_EQ(d.docVersion(), version) << nFib;
  }
  // The Macintosh variant is big-endian.
  std::string mac = flux8("caf\x8E");
  mac[0] = char(0xFE);
  mac[1] = 0x37;
  const char fc[8] = {0, 0, 4, 0, 0, 0, 4, 4};
  mac.replace(24, 8, fc, 8);
  TMSWordDocument d;
  d.lireFlux(mac, nullptr);
  EXPECT_EQ(d.docVersion(), 5);
  EXPECT_TRUE(d.macintosh());
  EXPECT_EQ(texteDocumentWord(d, tableMacintoshParDefaut()), "caf\xE9\r\n");
}

TEST(DocumentWord, PiecesHuitEtSeizeBits) {
  // Text of the document in piece order: 8-bit "Bonjour " stored at 0x400, 16-bit
  // "été" stored at 0x420; the table stream names them.
  std::string s = flux8("Bonjour " + std::string(24, 'x') + utf16(u"\u00e9t\u00e9"));
  std::string t = table({{0, 0x400, true}, {8, 0x420, false}}, 11);
  poser32(s, 0x1A6, uint32_t(t.size()));
  TMSWordDocument d;
  d.lireFlux(s, &t);
  ASSERT_EQ(d.texte().size(), 2u);
  EXPECT_EQ(d.texte()[0].octets, "Bonjour ");
  EXPECT_FALSE(d.texte()[0].seizeBits);
  EXPECT_EQ(d.texte()[1].octets, utf16(u"\u00e9t\u00e9"));
  EXPECT_TRUE(d.texte()[1].seizeBits);
  EXPECT_EQ(d.positions(), (std::vector<int32_t>{0, 8, 11}));
  // The driver's text: every entry followed by CR LF, 16-bit text in code page 1252.
  EXPECT_EQ(texteDocumentWord(d, nullptr), "Bonjour \r\n\xE9t\xE9\r\n");
}

TEST(DocumentWord, ProprietesAvantLaTable) {
  std::string s = flux8("abc");
  std::string longue(40000, 'p');
  std::string prc = "\x01" + std::string("\x03\x00", 2) + "xyz" + "\x01" +
                    std::string(reinterpret_cast<const char*>("\x40\x9C"), 2) + longue;
  std::string t = table({{0, 0x400, true}}, 3, prc);
  poser32(s, 0x1A6, uint32_t(t.size()));
  TMSWordDocument d;
  d.lireFlux(s, &t);
  ASSERT_EQ(d.proprietes().size(), 2u);
  EXPECT_EQ(d.proprietes()[0], "xyz");
  EXPECT_EQ(d.proprietes()[1].size(), TMSWordDocument::kMaxProprietes);
  ASSERT_EQ(d.texte().size(), 1u);
  EXPECT_EQ(d.texte()[0].octets, "abc");
}

TEST(DocumentWord, TropDePiecesDonneUnePieceDepuisFcMin) {
  std::string s = flux8(utf16(u"abcd"));
  std::vector<Piece> pieces;
  for (uint32_t i = 0; i < 501; ++i) pieces.push_back({i, 0x400, true});
  std::string t = table(pieces, 501);
  poser32(s, 0x1A6, uint32_t(t.size()));
  TMSWordDocument d;
  d.lireFlux(s, &t);
  EXPECT_TRUE(d.proprietes().empty());
  ASSERT_EQ(d.pieces().size(), 1u);
  EXPECT_EQ(d.pieces()[0].fc, 0x400u);
  EXPECT_EQ(texteDocumentWord(d, nullptr).substr(0, 4), "abcd");
}

TEST(DocumentWord, SansTableUnePieceSeizeBitsJusteApresFcMac) {
  // lcbClx = 0: fcMac - fcMin = 4 characters of 16 bits from fcMin; reading stops once
  // the position passes fcMac, so the buffer holds the bytes fcMin .. fcMac+1, then
  // zeros.
  std::string s = flux8("ABCD") + "EFGH";
  TMSWordDocument d;
  d.lireFlux(s, nullptr);
  ASSERT_EQ(d.texte().size(), 1u);
  EXPECT_TRUE(d.texte()[0].seizeBits);
  EXPECT_EQ(d.texte()[0].octets, std::string("ABCDEF\0\0", 8));
}

TEST(DocumentWord, CaractereNulFinitLeTexte) {
  std::string s = flux8(std::string("ab\0cd", 5));
  std::string t = table({{0, 0x400, true}, {5, 0x400, true}}, 10);
  poser32(s, 0x1A6, uint32_t(t.size()));
  TMSWordDocument d;
  d.lireFlux(s, &t);
  EXPECT_EQ(d.texte()[0].octets, std::string("ab\0cd", 5));
  EXPECT_EQ(texteDocumentWord(d, nullptr), "ab");
}

TEST(DocumentWord, TablesIncoherentes) {
  // Each damaged table either gives a clear error or falls back on the single piece;
  // nothing of the earlier pieces survives an error.
  struct Cas {
    const char* nom;
    std::vector<Piece> pieces;
    uint32_t cpFin;
    bool erreur;
  };
  const Cas cas[] = {
      {"piece au-dela du flux", {{0, 0x400, true}, {3, 0x7FFFFF, true}}, 6, true},
      {"piece trop longue", {{0, 0x400, true}}, 0x7FFFFFFF, true},
      {"positions decroissantes", {{0, 0x400, true}, {3, 0x400, true}}, 1, true},
      {"piece 16 bits au-dela du flux", {{0, 0x401, false}}, 200, true},
  };
  for (const Cas& c : cas) {
    std::string s = flux8("abcdef");
    std::string t = table(c.pieces, c.cpFin);
    poser32(s, 0x1A6, uint32_t(t.size()));
    TMSWordDocument d;
    if (c.erreur) {
      try {
        d.lireFlux(s, &t);
        ADD_FAILURE() << c.nom;
      } catch (const ErreurWord& e) {
        EXPECT_STREQ(e.what(), "Piece Bounds out of range") << c.nom;
      }
    }
  }
  // A piece table position far beyond the stream: no table, the single piece.
  std::string s = flux8("abcdef", 100);
  poser32(s, 0x1A2, 0xFFFFFFF0);
  poser16(s, 10, 0);
  TMSWordDocument d;
  d.lireFlux(s, nullptr);
  EXPECT_EQ(d.pieces().size(), 1u);
  // fcMin beyond the stream.
  std::string loin = flux8("abc");
  poser32(loin, 24, 0x7FFFFFF0);
  poser32(loin, 28, 0x7FFFFFF8);
  EXPECT_THROW(d.lireFlux(loin, nullptr), ErreurWord);
  // A truncated piece table: no table.
  std::string coupe = flux8("abc");
  std::string t = table({{0, 0x400, true}}, 3).substr(0, 9);
  poser32(coupe, 0x1A6, uint32_t(t.size()));
  d.lireFlux(coupe, &t);
  EXPECT_EQ(d.pieces().size(), 1u);
}

TEST(DocumentWord, Fichiers) {
  // Damaged containers: an error or what could be read, never a crash or a hang.
  struct Cas {
    const char* fichier;
    const char* erreur;  // start of the message; nullptr: the file reads; "*": either
  };
  const Cas cas[] = {
      {"absent.doc", "File "},
      {"texte.rtf", "File "},
      {"chiffre.doc", "Document is password protected."},
      {"ole-entete-casse.doc", ""},
      {"ole-cycle.doc", "*"},
      {"ole-trop-grand.doc", "*"},
      {"word95-rapide.doc", nullptr},
      {"texte.doc", nullptr},
  };
  for (const Cas& c : cas) {
    TMSWordDocument d;
    bool quelconque = c.erreur && std::string_view(c.erreur) == "*";
    try {
      d.charger(kDossier / c.fichier);
      EXPECT_TRUE(c.erreur == nullptr || quelconque) << c.fichier;
    } catch (const ErreurWord& e) {
      ASSERT_NE(c.erreur, nullptr) << c.fichier << " : " << e.what();
      if (!quelconque) {
        EXPECT_EQ(std::string(e.what()).rfind(c.erreur, 0), 0u) << e.what();
      }
      EXPECT_TRUE(d.texte().empty());
    }
  }
  TMSWordDocument d;
  try {
    d.charger(kDossier / "absent.doc");
  } catch (const ErreurWord& e) {
    EXPECT_EQ(std::string(e.what()), "File " + (kDossier / "absent.doc").string() + " is not found.");
  }
  try {
    d.charger(kDossier / "texte.rtf");
  } catch (const ErreurWord& e) {
    EXPECT_EQ(std::string(e.what()), "File " + (kDossier / "texte.rtf").string() + " is not valid MS Word document");
  }
  // A fast-saved document: the pieces in their order, not the file's.
  d.charger(kDossier / "word95-rapide.doc");
  EXPECT_EQ(d.docVersion(), 7);
  EXPECT_EQ(d.proprietes().size(), 1u);
  std::string texte = texteDocumentWord(d, nullptr);
  EXPECT_EQ(texte.find("Le vieux"), 0u);
  EXPECT_LT(texte.find("Le vieux"), texte.find("Deuxi\xE8me"));
  d.charger(kDossier / "texte.doc");
  EXPECT_EQ(d.docVersion(), 8);
  EXPECT_NE(texteDocumentWord(d, nullptr).find("Chaque samedi, \xC9lodie"), std::string::npos);
}
