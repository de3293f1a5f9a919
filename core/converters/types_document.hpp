// Document type codes: the number derived from a document's extension that selects
// how its text is obtained (the loader owns the table of extensions).
#pragma once

namespace varlen::typedoc {
inline constexpr int Texte = 1;
inline constexpr int Html = 2;
inline constexpr int Xml = 3;
inline constexpr int Rtf = 4;
inline constexpr int Sgml = 5;
inline constexpr int TexteOem = 6;         // ".asc", ".tx8"
inline constexpr int TexteMacintosh = 7;   // ".mac"
inline constexpr int Word = 8;             // ".doc" and every ".doc*"
inline constexpr int Pdf = 9;
inline constexpr int Brut = 10;            // extension of more than 10 characters
inline constexpr int Powerpoint = 11;      // ".ppt"
inline constexpr int Presentation = 12;    // ".pptx", ".ppsx"
inline constexpr int OdfTexte = 13;        // ".odt"
inline constexpr int OdfPresentation = 14; // ".odp"
inline constexpr int Xps = 16;
inline constexpr int Flash = 17;           // ".swf"
inline constexpr int Classeur = 18;        // ".xls"
inline constexpr int Scenario = 40;
inline constexpr int Index = 41;
inline constexpr int IndexMots = 42;
inline constexpr int Delimiteurs = 43;
}  // namespace varlen::typedoc
