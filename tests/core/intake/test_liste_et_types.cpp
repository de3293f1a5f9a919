// The file list of a run and the document types derived from extensions.
#include <gtest/gtest.h>

#include <string>

#include "intake/pile_fichiers.hpp"
#include "intake/types_documents.hpp"

using namespace varlen;

TEST(TPileFile, CapaciteEtIndexHorsLimites) {
  TPileFile liste;
  EXPECT_EQ(liste.Fichier(1), "");  // empty list: no path at all
  // Numbering starts at 1 so that each name carries its own index: "f1.txt" is entry 1 and
  // "f10000.txt" entry 10000, which the lookups below rely on.
  for (int i = 1; i <= TPileFile::CAPACITE; ++i)
    ASSERT_TRUE(liste.Ajouter("f" + std::to_string(i) + ".txt"));
  EXPECT_FALSE(liste.Ajouter("de-trop.txt"));  // the 10001st is refused
  // The refused addition leaves the count at the capacity.
  EXPECT_EQ(liste.Nombre(), 10000);
  EXPECT_EQ(liste.Fichier(1), "f1.txt");
  EXPECT_EQ(liste.Fichier(10000), "f10000.txt");
  // Outside 1..count: entry 1.
  EXPECT_EQ(liste.Fichier(0), "f1.txt");
  // This is the index the refused file would have taken; getting "f1.txt" rather than
  // "de-trop.txt" shows it was not stored.
  EXPECT_EQ(liste.Fichier(10001), "f1.txt");
  EXPECT_EQ(liste.Fichier(-3), "f1.txt");
  // Emptying a full list must make room again, not just reset the count.
  liste.Vider();
  EXPECT_EQ(liste.Nombre(), 0);
  EXPECT_TRUE(liste.Ajouter("a.txt"));
}

TEST(TypesDocuments, TableDesExtensions) {
  // The code alone cannot tell a known extension from an unknown one: "a.html" and "a.tex" both
  // give Html, and only `inconnu` separates them.
  struct Cas {
    const char* chemin;
    int code;
    bool inconnu;
  };
  // Case is ignored, and only a dot in the file name counts: "dossier.txt/fichier" has no
  // extension. "a.shtml" is flagged unknown although its code is Html, and "a.pptm" goes with
  // "a.ppt", not with "a.pptx".
  const Cas cas[] = {
      {"a.txt", typedoc::Texte, false},       {"a.TEXT", typedoc::Texte, false},
      {"a.HTML", typedoc::Html, false},       {"a.htm", typedoc::Html, false},
      {"a.shtml", typedoc::Html, true},       {"a.xml", typedoc::Xml, false},
      {"a.rtf", typedoc::Rtf, false},         {"a.sgml", typedoc::Sgml, false},
      {"a.asc", typedoc::TexteOem, false},    {"a.tx8", typedoc::TexteOem, false},
      {"a.mac", typedoc::TexteMacintosh, false},    {"a.docx", typedoc::Word, false},
      {"a.Doc", typedoc::Word, false},        {"a.pdf", typedoc::Pdf, false},
      {"a.ppt", typedoc::Powerpoint, false},  {"a.pptx", typedoc::Presentation, false},
      {"a.PPSX", typedoc::Presentation, false}, {"a.pptm", typedoc::Powerpoint, false},
      {"a.odt", typedoc::OdfTexte, false},    {"a.odp", typedoc::OdfPresentation, false},
      {"a.xps", typedoc::Xps, false},         {"a.swf", typedoc::Flash, false},
      {"a.xlsx", typedoc::Classeur, false},   {"a.scn", typedoc::Scenario, false},
      {"a.idt", typedoc::Index, false},    {"a.mft", typedoc::IndexMots, false},
      {"a.mvi", typedoc::IndexMots, false},   {"a.dlm", typedoc::Delimiteurs, false},
      // Eleven letters after the dot: raw; ten letters: unknown.
      {"a.abcdefghijk", typedoc::Brut, false}, {"a.abcdefghij", typedoc::Html, true},
      {"sans-extension", typedoc::Html, true}, {"dossier.txt/fichier", typedoc::Html, true},
      {"a.", typedoc::Html, true},             {"/x/y/.cache", typedoc::Html, true},
      {"a.tex", typedoc::Html, true},
  };
  for (const Cas& c : cas) {
    TypeDeDocument t = TypeDocument(c.chemin);
    EXPECT_EQ(t.code, c.code) << c.chemin;
    EXPECT_EQ(t.inconnu, c.inconnu) << c.chemin;
  }
}
