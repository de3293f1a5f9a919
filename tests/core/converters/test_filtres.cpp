// Stream filters: markup, RTF, binary documents, DOS and Macintosh text.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "converters/filtres.hpp"
#include "frame/encodage.hpp"

using namespace varlen;

namespace {

// Runs a filter over `texte` cut into blocks at the given positions and joins what
// each block kept.
std::string filtrer(IFiltreBloc& f, const std::string& texte, std::vector<size_t> coupures = {}) {
  f.reinitialiser();
  std::string r;
  size_t debut = 0;
  coupures.push_back(texte.size());
  bool premier = true;
  for (size_t fin : coupures) {
    std::string bloc = texte.substr(debut, fin - debut);
    f.setDernierBloc(fin == texte.size());
    long dernier = f.filtrer(reinterpret_cast<uint8_t*>(bloc.data()), long(bloc.size()), premier);
    EXPECT_LE(dernier + 1, long(bloc.size()));
    r += bloc.substr(0, size_t(dernier + 1));
    premier = false;
    debut = fin;
  }
  return r;
}

// Runs of blanks and carriage returns count as one separator (a carriage return when
// the run holds one): a block boundary may change how many blanks surround a word,
// never the words.
std::string separateurs(const std::string& s) {
  std::string r;
  for (size_t i = 0; i < s.size();) {
    if (s[i] == ' ' || s[i] == '\r') {
      bool cr = false;
      while (i < s.size() && (s[i] == ' ' || s[i] == '\r')) cr |= s[i++] == '\r';
      r += cr ? '\r' : ' ';
    } else {
      r += s[i++];
    }
  }
  return r;
}

// Every cut of the text into two blocks gives the same words as the whole text.
void verifierToutesCoupures(IFiltreBloc& f, const std::string& texte) {
  std::string entier = separateurs(filtrer(f, texte));
  for (size_t k = 1; k < texte.size(); ++k)
    ASSERT_EQ(separateurs(filtrer(f, texte, {k})), entier) << "coupure a " << k << " dans " << texte;
}

struct Cas {
  int type;
  std::string entree, attendu;
};

}  // namespace

TEST(FiltreBalises, EntitesEtBalises) {
  const Cas cas[] = {
      {typedoc::Html, "caf&eacute;s", "caf\xE9s"},
      {typedoc::Html, "&Eacute;t&eacute;", "\xC9t\xE9"},
      {typedoc::Html, "&#233;t&#xE9;", "\xE9t\xE9"},
      {typedoc::Html, "l&#8217;eau", "l\x92" "eau"},
      {typedoc::Html, "a&#65533;b", "ab"},           // too long: nothing
      {typedoc::Html, "&ampere", "&ere"},             // decoded as soon as "amp" matches
      {typedoc::Html, "&quot;x&quot;", "'x'"},        // the table's byte, not a double quote
      {typedoc::Html, "&OElig;uvre &oelig;il", "\x8Cuvre \x9Cil"},
      {typedoc::Html, "a &zzz; b", "a  b"},           // unknown entity: nothing
      {typedoc::Html, "Tom & Jerry", "Tom Jerry"},
      {typedoc::Html, "&lt;p&gt;un", "<p>un"},
      {typedoc::Html, "<p>un</p>deux", " un \r deux"},
      {typedoc::Html, "a<b>b</b>c<i>d</i>", "abcd"},
      {typedoc::Html, "a<br>b", "a b"},
      {typedoc::Html, "x<script type=\"t\">if (a<b) y=1;</script>z", "x z"},
      {typedoc::Html, "x<style>p{a:b;}</style>z", "x z"},
      {typedoc::Html, "ligne\r\nsuite", "ligne  suite"},
      {typedoc::Xml, "<w:t>a</w:t><w:binData w:name=\"x\">QUJD\nREVG</w:binData><w:t>b</w:t>",
       " a  \x20 b "},
      {typedoc::Xml, "<p>un</p>deux", " un deux"},    // closing tags end paragraphs in HTML only
      {typedoc::Sgml, "<b>un</b>deux", " un deux"},   // b, i, u and scripts are HTML and XML rules
      {typedoc::Html, "texte <a href", "texte "},     // tag left open at the end of the file
      {typedoc::Html, "l\x92" "arbre \xB4t", "l'arbre 't"},
      {typedoc::Html, "\xEF\xAC\x81n &#64257;n &#xFB02;", "fin n fl"},  // ligatures give their letters
  };
  for (const Cas& c : cas) {
    FiltreBalises f(c.type);
    EXPECT_EQ(filtrer(f, c.entree), c.attendu) << c.entree;
  }
}

TEST(FiltreBalises, JeuDeCaracteres) {
  struct CasJeu {
    std::string entree, attendu;
    int jeu;
  };
  const CasJeu cas[] = {
      {"<p>caf\xC3\xA9 \xC5\x93uvre</p>", " caf\xE9 \x9Cuvre \r ", jeu::Utf8},
      {"\xEF\xBB\xBF<p>\xC3\xA9t\xC3\xA9</p>", " \xE9t\xE9 \r ", jeu::Utf8},
      {"<meta http-equiv=\"Content-Type\" content=\"text/html; charset=iso-8859-1\">caf\xE9",
       " caf\xE9", jeu::OctetSimple},
      {"<meta charset=\"windows-1252\">caf\xC3\xA9", " caf\xC3\xA9", jeu::OctetSimple},
      {"<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a>\xE9</a>", "  \xE9 ", jeu::OctetSimple},
      {"<?xml version='1.0'?><a>\xC3\xA9</a>", "  \xE9 ", jeu::Utf8},
      {"<meta charset=utf8><p>\xC3\xA9</p>", "  \xE9 \r ", jeu::Utf8},
      // Not UTF-8 after all: read as single bytes.
      {"<p>caf\xE9</p>", " caf\xE9 \r ", jeu::OctetSimple},
      {std::string("\xFF\xFE<\0p\0>\0\xE9\0t\0\x19\x20", 14), " \xE9t'", jeu::Utf16},
  };
  for (const CasJeu& c : cas) {
    FiltreBalises f(typedoc::Html);
    EXPECT_EQ(filtrer(f, c.entree), c.attendu) << c.entree;
    EXPECT_EQ(f.jeuCaracteres(), c.jeu) << c.entree;
  }
  const std::pair<const char*, int> noms[] = {
      {"iso-8859-1", jeu::OctetSimple}, {"iso-10646-ucs-2", jeu::Ucs}, {"utf-8", jeu::Utf8},
      {"utf-16", jeu::Utf16},           {"utf-4", jeu::Utf32},         {"ucs-2", jeu::Ucs},
      {"windows-1252", jeu::OctetSimple}, {"iso", jeu::OctetSimple}, {"", jeu::Utf8}};
  for (auto [nom, code] : noms) EXPECT_EQ(FiltreBalises::codeJeu(nom), code) << nom;
}

TEST(FiltreBalises, CoupuresDeBloc) {
  FiltreBalises html(typedoc::Html);
  verifierToutesCoupures(html, "<p class=\"x\">caf&eacute; &#233;t&#xE9; &Eacute;</p>"
                               "<script>var a='<b>';</script>fin &amp; suite");
  verifierToutesCoupures(html, "<p>\xC3\xA9t\xC3\xA9 \xE2\x80\x99 \xF0\x9F\x98\x80</p>deux");
  FiltreBalises xml(typedoc::Xml);
  verifierToutesCoupures(xml, "<a>un</a><w:bindata>AAAA</w:bindata><b>deux</b>");
  // A tag, an entity and a UTF-8 character each cut in the middle.
  EXPECT_EQ(filtrer(html, "<p>un</p>deux", {6}), " un \r deux");
  EXPECT_EQ(filtrer(html, "caf&eacute;s", {6}), "caf\xE9s");
  EXPECT_EQ(filtrer(html, "caf\xC3\xA9s", {4}), "caf\xE9s");
  // A closing tag whose ">" opens the next block: the paragraph end is kept.
  EXPECT_EQ(filtrer(html, "un</p>deux", {5}), "un\rdeux");
}

TEST(FiltreRtf, Texte) {
  const Cas cas[] = {
      {0, "{\\rtf1\\ansi {\\b gras} normal}", "gras normal"},
      {0, "{\\rtf1 un{deux{trois{quatre}}}}", "undeux"},
      {0, "{\\rtf1\\ansi caf\\'e9 \\'c9t\\'e9}", "caf\xE9 \xC9t\xE9"},
      {0, "{\\rtf1\\mac caf\\'8e}", "caf\xE9"},
      {0, "{\\rtf1\\pc caf\\'82 \\'85}", "caf\xE9 \xE0"},
      {0, "{\\rtf1\\ansi\\ansicpg1250 \\'c8\\'e8\\'e9}", "Cc\xE9"},  // Central European: best fit
      {0, "{\\rtf1\\ansi\\ansicpg10000 \\'8e}", "\xE9"},
      {0, "{\\rtf1 l\\rquote eau \\ldblquote x\\rdblquote  l\\'92a}", "l'eau \"x\" l'a"},
      {0, "{\\rtf1 \\u339?uvre c\\u339\\'9cur}", "\x9Cuvre c\x9Cur"},
      {0, "{\\rtf1 la \\u64257\\'3fn}", "la fin"},
      {0, "{\\rtf1\\uc2 \\u8217\\'92\\'92s}", "'s"},
      {0, "{\\rtf1\\uc0 \\u233 t\\u-4064 x}", "\xE9t?x"},
      {0, "{\\rtf1{\\f0}a\\par b\\tab c\\cell d\\line e\\~f}", "a  b c d e f"},
      {0, "{\\rtf1 a\\par b}", "ab"},  // still in the header: no paragraph blanks
      {0, "{\\rtf1 \\{x\\} a\\\\b}", "{x} a\\b"},
      {0, "{\\rtf1{\\fonttbl{\\f0\\fswiss Arial;}}{\\*\\generator Gen;}texte}", "texte"},
      {0, "{\\rtf1 {\\pict\\pngblip 89504e47}{\\bin4 {}\\\\} suite}", " suite"},
      {0, "{\\rtf1{\\stylesheet{\\s1\\sbasedon0 \\snext1 Titre;}}x}", "x"},
      {0, "{\\rtf1\\ansi ouvert {\\b toujours", "ouvert toujours"},  // groups left open
  };
  FiltreRtf f;
  for (const Cas& c : cas) EXPECT_EQ(filtrer(f, c.entree), c.attendu) << c.entree;
}

TEST(FiltreRtf, CoupuresDeBloc) {
  FiltreRtf f;
  verifierToutesCoupures(f, "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\pard caf\\'e9\\par "
                            "{\\b gras}\\u8217?s \\'c9t\\'e9\\par}");
  // A control word cut by the boundary, and \'xx cut after its first digit.
  EXPECT_EQ(filtrer(f, "{\\rtf1{}a\\par b}", {12}), "a  b");
  EXPECT_EQ(filtrer(f, "{\\rtf1 caf\\'e9}", {13}), "caf\xE9");
  EXPECT_EQ(filtrer(f, "{\\rtf1 {\\b x}\\par}", {17}), "x ");
}

TEST(FiltreBinaire, Suites) {
  FiltreBinaire f;
  f.configurer({}, 0);
  std::string z(1, '\0');
  // Short runs, runs of "odd" bytes and runs starting with "bjb" are blanked; the
  // bytes that end a run become zeros.
  std::string entree = "abc" + z + "Le chat dort." + z + "bjbjLe" + z + "\x01" "d\xE8\xE8\xE8\xE8" + z;
  std::string attendu = "   " + z + "Le chat dort." + z + "      " + z + z + "     " + z;
  EXPECT_EQ(filtrer(f, entree), attendu);
  // At most one odd byte in ten.
  EXPECT_EQ(filtrer(f, "tr\xE8s bien!" + z), "tr\xE8s bien!" + z);
  EXPECT_EQ(filtrer(f, "tr\xE8\xE8s bien" + z), std::string(10, ' ') + z);
  // A run cut by the block boundary is judged as one run: its start is not lost for
  // being short.
  EXPECT_EQ(filtrer(f, "Le chat dort" + z + "abc" + z, {2}), "Le chat dort" + z + "   " + z);
  // The run that ends the file is a finished run, whether or not the file ends with a
  // separator, and whichever block it ends.
  EXPECT_EQ(filtrer(f, "bonjour" + z + "xy"), "bonjour" + z + "  ");
  EXPECT_EQ(filtrer(f, "bonjour" + z + "xy", {4}), "bonjour" + z + "  ");
  EXPECT_EQ(filtrer(f, "bonjour" + z + "salut", {9}), "bonjour" + z + "salut");

  // Header: blanked up to 10 bytes after the marker, or the default length.
  f.configurer("MSWordDoc", 128);
  std::string doc = std::string(20, '\x01') + "MSWordDoc" + z + "xxxxxxxxxx" + z + "Bonjour" + z;
  std::string r = filtrer(f, doc);
  EXPECT_EQ(r.substr(0, 30), std::string(30, ' '));
  EXPECT_EQ(r.substr(30), "xxxxxxxxxx" + z + "Bonjour" + z);
  f.configurer({}, 512);
  std::string ppt = std::string(600, 'a') + z;
  EXPECT_EQ(filtrer(f, ppt), std::string(600, ' ').replace(512, 88, std::string(88, 'a')) + z);
}

TEST(FiltreTable, OemEtMacintosh) {
  FiltresFlux flux;
  IFiltreBloc* oem = flux.preparer(typedoc::TexteOem);
  ASSERT_NE(oem, nullptr);
  EXPECT_EQ(filtrer(*oem, "caf\x82 \x85 \x87" "a \x9C \xB3"), "caf\xE9 \xE0 \xE7" "a \xA3 ?");
  IFiltreBloc* mac = flux.preparer(typedoc::TexteMacintosh);
  EXPECT_EQ(filtrer(*mac, "caf\x8E \xCF \xD2x\xD3 \xD0\xD1\xC9\xCA\xA0\xDB"),
            "caf\xE9 \x9C \"x\" -_.  \xA4");
  // The lexicon's table, when loaded, takes the place of the built-in one.
  uint8_t table[256];
  for (int i = 0; i < 256; ++i) table[i] = uint8_t(i);
  table[0x8E] = 'E';
  flux.setTableMacintosh(table);
  mac = flux.preparer(typedoc::TexteMacintosh);
  EXPECT_EQ(filtrer(*mac, "\x8E"), "E");
  EXPECT_EQ(filtrer(*flux.preparer(typedoc::Rtf), "{\\rtf1\\mac \\'8e}"), "E");
  EXPECT_EQ(flux.preparer(typedoc::Texte), nullptr);
  EXPECT_EQ(flux.preparer(typedoc::Brut), nullptr);
}

namespace {
std::string lireFichier(const std::filesystem::path& p) {
  std::ifstream f(p, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}
}  // namespace

// RTF and HTML written by an office suite from our own text: the filtered text is the
// expected one, whole or read in small blocks.
TEST(FiltresFichiers, RtfEtHtml) {
  const std::filesystem::path dossier = std::filesystem::path(VARLEN_TEST_DATA) / "converters";
  FiltresFlux flux;
  const std::pair<const char*, int> cas[] = {{"texte.rtf", typedoc::Rtf}, {"texte.html", typedoc::Html}};
  for (auto [nom, type] : cas) {
    std::string contenu = lireFichier(dossier / nom);
    ASSERT_FALSE(contenu.empty()) << nom;
    IFiltreBloc* f = flux.preparer(type);
    std::string entier = filtrer(*f, contenu);
    std::vector<size_t> coupures;
    for (size_t k = 37; k < contenu.size(); k += 37) coupures.push_back(k);
    EXPECT_EQ(separateurs(filtrer(*f, contenu, coupures)), separateurs(entier)) << nom;
    std::filesystem::path attendu = dossier / "attendu" / (std::string(nom) + ".txt");
    std::string texte = ansiVersUtf8(separateurs(entier));
    std::replace(texte.begin(), texte.end(), '\r', '\n');
    if (std::getenv("VARLEN_REGENERER"))
      std::ofstream(attendu, std::ios::binary) << texte;
    else
      EXPECT_EQ(texte, lireFichier(attendu)) << nom;
  }
}
