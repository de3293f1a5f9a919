// Hostile packages: too many entries, zip bombs, XML entity expansion, deep nesting.
// Built at run time (a zip bomb is small only once compressed).
#include <gtest/gtest.h>
#include <zip.h>

#include <functional>
#include <string>
#include <vector>

#include "converters/archive_zip.hpp"
#include "converters/convertisseurs.hpp"
#include "converters/texte_converti.hpp"
#include "frame/contexte.hpp"
#include "support/dossier_temporaire.hpp"

using namespace varlen;

namespace {

// Builds an archive from (name, content) pairs, replacing whatever stood at that path. The ASSERT
// macros need a void function and, on failure, leave only this helper: the calling test runs on.
void ecrireZip(const std::filesystem::path& chemin, const std::vector<std::pair<std::string, std::string>>& entrees) {
  int erreur = 0;
  zip_t* z = zip_open(chemin.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &erreur);
  ASSERT_NE(z, nullptr);
  for (const auto& [nom, donnees] : entrees) {
    // The last argument 0 leaves the bytes owned by the caller. libzip reads them only in
    // zip_close, so `entrees` must stay alive and unchanged until then.
    zip_source_t* s = zip_source_buffer(z, donnees.data(), donnees.size(), 0);
    ASSERT_GE(zip_file_add(z, nom.c_str(), s, ZIP_FL_ENC_UTF_8), 0);
  }
  ASSERT_EQ(zip_close(z), 0);
}

// A minimal DOCX whose body is `corps` (inside w:body).
std::vector<std::pair<std::string, std::string>> docx(const std::string& prologue, const std::string& corps) {
  // `prologue` goes between the XML declaration and the root element, the only place a DOCTYPE may
  // stand. `corps` is pasted unescaped, so an unbalanced fragment makes the whole part ill-formed.
  return {
      {"[Content_Types].xml",
       "<?xml version=\"1.0\"?><Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\"/>"},
      {"_rels/.rels",
       "<?xml version=\"1.0\"?><Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
       "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
       "Target=\"word/document.xml\"/></Relationships>"},
      {"word/document.xml",
       "<?xml version=\"1.0\"?>" + prologue +
           "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"><w:body>" + corps +
           "</w:body></w:document>"},
  };
}

// Turns a thrown ErreurConversion into its detail, so a test can search the message. Without a
// throw the fixed text holds none of the fragments searched for, and the check fails; other
// exception types pass through.
std::string erreurDe(const std::function<void()>& f) {
  try {
    f();
  } catch (const ErreurConversion& e) {
    return e.detail();
  }
  return "(aucune erreur)";
}

}  // namespace

TEST(ArchiveZip, Bornes) {
  DossierTemporaire d;
  // Too many entries: refused at opening.
  std::vector<std::pair<std::string, std::string>> beaucoup;
  // The inclusive bound gives 20,001 entries, f0 to f20000.
  for (int i = 0; i <= 20000; ++i) beaucoup.emplace_back("f" + std::to_string(i), "");
  ecrireZip(d.chemin() / "entrees.zip", beaucoup);
  EXPECT_NE(erreurDe([&] { ArchiveZip z(d.chemin() / "entrees.zip"); }).find("20 000"), std::string::npos);

  // An entry that inflates beyond the bound, whatever its header says.
  ecrireZip(d.chemin() / "bombe.zip", {{"a.xml", std::string(2 << 20, '\0')}, {"b.xml", std::string(600 << 10, 'b')},
                                      {"c.xml", std::string(600 << 10, 'c')}});
  // Both bounds are 1 MiB (1,048,576 bytes): a.xml inflates to 2 MiB, b.xml and c.xml to 614,400
  // bytes each.
  ArchiveZip z(d.chemin() / "bombe.zip", 1 << 20, 1 << 20);
  EXPECT_NE(erreurDe([&] { z.lire("a.xml"); }).find("bombe zip"), std::string::npos);
  // The total read is bounded too.
  EXPECT_EQ(z.lire("b.xml")->size(), size_t(600 << 10));
  // c.xml would fit alone, but after b.xml the total would be 1,228,800 bytes. The order of the
  // reads matters.
  EXPECT_NE(erreurDe([&] { z.lire("c.xml"); }).find("bombe zip"), std::string::npos);
  EXPECT_FALSE(z.lire("absente.xml").has_value());

  // Targets resolve against the folder of the referring part; a leading slash restarts at the
  // package root, and ".." steps beyond the root are dropped.
  EXPECT_EQ(resoudreCible("word/document.xml", "media/a.png"), "word/media/a.png");
  EXPECT_EQ(resoudreCible("ppt/slides/slide1.xml", "../notesSlides/n1.xml"), "ppt/notesSlides/n1.xml");
  EXPECT_EQ(resoudreCible("x/y.xml", "/Documents/1/FixedDoc.fdoc"), "Documents/1/FixedDoc.fdoc");
  EXPECT_EQ(resoudreCible("", "../../../etc/passwd"), "etc/passwd");
}

TEST(ArchiveZip, XmlHostile) {
  DossierTemporaire d;
  Contexte ctx;
  // Entities declared in the document type are never expanded ("billion laughs").
  std::string dtd = "<!DOCTYPE w:document [<!ENTITY a \"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa\">";
  // Ten levels, b to k: expanding &k; would yield 10^10 copies of the text of a.
  for (char c = 'b'; c <= 'k'; ++c) {  // each entity is ten of the previous one
    dtd += std::string("<!ENTITY ") + c + " \"";
    for (int i = 0; i < 10; ++i) dtd += std::string("&") + char(c - 1) + ";";
    dtd += "\">";
  }
  dtd += "]>";
  ecrireZip(d.chemin() / "rires.docx", docx(dtd, "<w:p><w:r><w:t>Bonjour &k; fin</w:t></w:r></w:p>"));
  ASSERT_EQ(ctx.convertisseurs->convertir(d.chemin() / "rires.docx", typedoc::Word), IssueConversion::Texte);
  EXPECT_LT(ctx.convertisseurs->texte().size(), 100u);
  EXPECT_EQ(ctx.convertisseurs->texte().substr(0, 8), "Bonjour ");

  // Elements nested a hundred thousand deep: no stack overflow.
  std::string profond;
  for (int i = 0; i < 100000; ++i) profond += "<w:sdt>";
  profond += "<w:p><w:r><w:t>au fond</w:t></w:r></w:p>";
  for (int i = 0; i < 100000; ++i) profond += "</w:sdt>";
  ecrireZip(d.chemin() / "profond.docx", docx("", "<w:p><w:r><w:t>surface</w:t></w:r></w:p>" + profond));
  ASSERT_EQ(ctx.convertisseurs->convertir(d.chemin() / "profond.docx", typedoc::Word), IssueConversion::Texte);
  // Only the shallow paragraph is checked; whether "au fond" is extracted stays open.
  EXPECT_EQ(ctx.convertisseurs->texte().substr(0, 7), "surface");

  // Not well-formed: a clear error.
  ecrireZip(d.chemin() / "casse.docx", docx("", "<w:p><w:r><w:t>ouvert"));
  EXPECT_EQ(ctx.convertisseurs->convertir(d.chemin() / "casse.docx", typedoc::Word), IssueConversion::Echec);
  // The fragment stops before the accented letter, since the report is in code page 1252, not
  // UTF-8.
  EXPECT_NE(ctx.convertisseurs->rapport().back().texte.find("XML mal form"), std::string::npos);
}
