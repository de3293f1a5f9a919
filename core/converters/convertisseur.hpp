// Whole-document conversion: the documents that are not read as bytes (PDF, Word,
// presentations, OpenDocument, XPS) are turned into one Windows-1252 text in memory,
// which the loader then reads in blocks exactly as it would read a file.
#pragma once
#include <filesystem>
#include <string_view>

namespace varlen {

// What a conversion gave.
enum class IssueConversion {
  Texte,      // a text of at least one byte, readable through texte() until liberer()
  SansTexte,  // nothing to read (converter switched off or empty document): skip the file
  Echec,      // the converter failed; the error is in the run's report. A Word or
              // presentation document (types 8, 11) is then read as bytes through the
              // binary text filter, unless it is a zip package; any other document is
              // skipped.
};

// The converter that supplies the text of a document; Aucune when the document is read
// from disk as bytes and cleaned by its stream filter (FiltresFlux::preparer).
enum class SourceTexte { Aucune, WordNatif, Pdf, Xps, OdfTexte, OdfPresentation, Presentation };

class IConvertisseurTexte {
 public:
  virtual ~IConvertisseurTexte() = default;
  // Which converter serves a document of this type (asked before reading; the path
  // matters for ".docx", which is type 8 like ".doc").
  virtual SourceTexte source(int typeDocument, const std::filesystem::path& chemin) const = 0;
  // Converts the whole document. Never throws.
  virtual IssueConversion convertir(const std::filesystem::path& chemin, int typeDocument) = 0;
  // The converted text (Windows-1252), valid after IssueConversion::Texte until liberer().
  virtual std::string_view texte() const = 0;
  // The loader has finished with the text: it is disposed of.
  virtual void liberer() = 0;
  // The loader left out a compressed package that no converter read (its bytes are no
  // text): the run's report says so.
  virtual void refuserPaquet(const std::filesystem::path& chemin) = 0;
  // A run starts: its report starts empty.
  virtual void viderRapport() = 0;
};

}  // namespace varlen
