// Document types: the number derived from a document's extension that decides how
// its text is obtained (raw blocks, a block filter, or a whole-text converter).
#pragma once
#include <string_view>

namespace varlen {

namespace typedoc {
inline constexpr int Texte = 1;
inline constexpr int Html = 2;
inline constexpr int Xml = 3;
inline constexpr int Rtf = 4;
inline constexpr int Sgml = 5;
inline constexpr int TexteOem = 6;
inline constexpr int TexteMac = 7;
inline constexpr int Word = 8;
inline constexpr int Pdf = 9;
inline constexpr int Brut = 10;  // extension of more than 10 characters: raw, no conversion
inline constexpr int PowerPoint = 11;
inline constexpr int Presentation = 12;  // .pptx, .ppsx
inline constexpr int OdfTexte = 13;
inline constexpr int OdfPresentation = 14;
inline constexpr int Xps = 16;
inline constexpr int Flash = 17;
inline constexpr int Classeur = 18;
inline constexpr int Scenario = 40;
inline constexpr int IndexIdt = 41;
inline constexpr int IndexMots = 42;
inline constexpr int Delimiteurs = 43;
}  // namespace typedoc

struct TypeDeDocument {
  int code = typedoc::Html;
  bool inconnu = true;  // no known extension: read as plain text from the first block on
  bool operator==(const TypeDeDocument&) const = default;
};

// Type of a document from its path. The extension is compared in any case on its first
// three letters (".html" is ".htm", ".docx" is ".doc"); ".text" is ".txt", and ".pptx"
// and ".ppsx" are recognised before the cut. A file without a known extension is of
// unknown type (code 2 with the unknown mark).
TypeDeDocument TypeDocument(std::string_view chemin);

}  // namespace varlen
