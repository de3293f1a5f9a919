// The converter driver: which converter serves a document, the conversion of a whole
// document into one Windows-1252 text, the switches of each converter, the error
// texts and the report of the run. It also owns the stream filters.
#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "converters/convertisseur.hpp"
#include "converters/filtres.hpp"

namespace varlen {

class Contexte;
class TMSWordDocument;

// The whole-document converters, in the order of the filters list.
enum class Format { Pdf, Office97, Office2007, PowerPoint2007, OdfTexte, OdfPresentation, Xps };

class Convertisseurs final : public IConvertisseurTexte {
 public:
  // Starts the converters. The options, the catalogue and the message boxes of the
  // context are read when a conversion needs them.
  explicit Convertisseurs(Contexte& contexte);
  ~Convertisseurs() override;

  SourceTexte source(int typeDocument, const std::filesystem::path& chemin) const override;
  IssueConversion convertir(const std::filesystem::path& chemin, int typeDocument) override;
  std::string_view texte() const override { return texte_; }
  void liberer() override;
  void refuserPaquet(const std::filesystem::path& chemin) override;

  // The stream filters of the documents read as bytes.
  FiltresFlux& filtres() { return filtres_; }

  // The last conversion: failed flag, error text and stage (Windows-1252).
  bool conversionEchouee() const { return echec_; }
  const std::string& derniereErreur() const { return derniereErreur_; }
  int derniereEtape() const { return derniereEtape_; }

  // One entry per document that gave no text, with the reason (Windows-1252).
  struct Erreur {
    std::filesystem::path chemin;
    std::string texte;
  };
  const std::vector<Erreur>& rapport() const { return rapport_; }
  void viderRapport() override {
    rapport_.clear();
    refus_.clear();
  }
  // The report as the user reads it after a run: a title line, then one line per
  // document ("name: reason"), at most `lignes` of them and the number of the others
  // (Windows-1252). Empty when every document gave its text.
  std::string texteDuRapport(size_t lignes = 20) const;

  // What the filters dialog shows of each converter.
  struct Description {
    Format format;
    std::string nom;           // caption in the list ("Filtre PDF (IFilter)"...)
    std::string extension;     // ".pdf"
    std::string bibliotheque;  // library and version ("poppler-cpp 22.12.0")
    size_t option;             // offset of its switch in the options record
    bool optionInactive;       // the switch is an "inactive" flag rather than "active"
  };
  static std::vector<Description> descriptions();
  // The name of a format on the command line: pdf, office97, docx, pptx, odt, odp, xps.
  static const char* nomFormat(Format f);
  static std::optional<Format> formatParNom(std::string_view nom);

  // Documents left unread because the converter of their format is switched off.
  struct Refus {
    std::filesystem::path chemin;
    Format format;
  };
  const std::vector<Refus>& refus() const { return refus_; }
  // The format whose switched-off converter makes a document of this type unreadable.
  std::optional<Format> formatDesactive(int typeDocument, const std::filesystem::path& chemin) const;
  bool actif(Format f) const;
  void setActif(Format f, bool actif);

 private:
  IssueConversion word(const std::filesystem::path& chemin, int type);
  IssueConversion lecteurBinaire(const std::filesystem::path& chemin);
  IssueConversion format(Format f, const std::filesystem::path& chemin);
  void erreur(const std::filesystem::path& chemin, int etape, const char* raison, const std::string& detail);
  void rapportPdf();

  Contexte& ctx_;
  FiltresFlux filtres_;
  std::string texte_;
  bool echec_ = false;
  std::string derniereErreur_;
  int derniereEtape_ = 0;
  bool pdfSignale_ = false;
  std::vector<Erreur> rapport_;
  std::vector<Refus> refus_;
};

// The text of a Word binary document: every entry of the reader's text list followed
// by a carriage return and a line feed, up to the first zero character; 16-bit text
// is converted to code page 1252, 8-bit text of the Macintosh variant through
// `tableMacintosh`.
std::string texteDocumentWord(const TMSWordDocument& doc, const uint8_t* tableMacintosh);

}  // namespace varlen
