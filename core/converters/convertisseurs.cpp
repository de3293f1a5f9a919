/*
 * Turns a document of a known type into one Windows-1252 text held in texte_, and keeps the reason
 * when that gives nothing. convertir wipes the state of the previous document, refuses a format
 * that is switched off, then hands the file to format, which runs one extractor, or to word, which
 * may try two readers in turn. Text is stored only once a reader has finished, and stays until
 * liberer or the next convertir. Failures set the last-error fields and add to rapport_, while
 * refusals go to refus_; both lists grow until viderRapport.
 */
#include "converters/convertisseurs.hpp"

#include <algorithm>

#include "converters/archive_zip.hpp"
#include "converters/document_word.hpp"
#include "converters/formats.hpp"
#include "converters/texte_converti.hpp"
#include "frame/contexte.hpp"
#include "frame/encodage.hpp"

namespace varlen {

namespace {

// Texts of the converter reports: catalogue messages, from the converters' own
// fragment where the program has no older number for them.
namespace msg {
inline constexpr int EchecPilote = 51;        // "Echec dans le chargement du pilote "
inline constexpr int Erreur = 61;
inline constexpr int Continuer = 549;
inline constexpr int PdfDesactive = 1178;
inline constexpr int Impossible = 2500;       // "Impossible de convertir ce document."
inline constexpr int Documentation = 2501;    // "Consultez la documentation du logiciel..."
inline constexpr int Pilotes = 2502;          // "La conversion de certains formats..."
inline constexpr int DocumentsPdf = 2503;     // "Documents PDF (*.pdf)"
}  // namespace msg

// Nothing but blanks and control characters.
bool sansTexte(const std::string& t) {
  // An empty text counts as blank too. The cast matters: where char is signed, 0xE9 (é) would be
  // negative and pass for a control character.
  return std::all_of(t.begin(), t.end(), [](char c) { return uint8_t(c) <= 0x20; });
}

bool extensionDocx(const std::filesystem::path& chemin) {
  return enMinuscules(chemin.extension().string()) == ".docx";
}

}  // namespace

Convertisseurs::Convertisseurs(Contexte& contexte) : ctx_(contexte) {}
Convertisseurs::~Convertisseurs() = default;

// The last field tells that the stored switch means "off" when it is set. actif, setActif and
// formatParNom search this list, so a format left out of it would count as inactive and could not
// be found by name.
std::vector<Convertisseurs::Description> Convertisseurs::descriptions() {
  return {
      {Format::Pdf, "Filtre PDF (IFilter)", ".pdf", versionPoppler(), opt::ConversionPdf, false},
      {Format::Office97, "Microsoft Office 97-2003", ".doc", versionGsf(), opt::FiltreOffice97Actif, false},
      {Format::Office2007, "Microsoft Office 2007", ".docx", versionLibzip() + ", " + versionPugixml(),
       opt::FiltreOffice2007Inactif, true},
      {Format::PowerPoint2007, "Microsoft PowerPoint 2007", ".pptx", versionLibzip() + ", " + versionPugixml(),
       opt::FiltrePowerPoint2007Inactif, true},
      {Format::OdfTexte, "OpenDocument Text", ".odt", versionLibzip() + ", " + versionPugixml(),
       opt::FiltreOdtInactif, true},
      {Format::OdfPresentation, "OpenDocument Presentation", ".odp", versionLibzip() + ", " + versionPugixml(),
       opt::FiltreOdpInactif, true},
      {Format::Xps, "XPS", ".xps", versionLibzip() + ", " + versionPugixml(), opt::ConversionXps, false},
  };
}

const char* Convertisseurs::nomFormat(Format f) {
  switch (f) {
    case Format::Pdf: return "pdf";
    case Format::Office97: return "office97";
    case Format::Office2007: return "docx";
    case Format::PowerPoint2007: return "pptx";
    case Format::OdfTexte: return "odt";
    case Format::OdfPresentation: return "odp";
    case Format::Xps: return "xps";
  }
  return "";
}

std::optional<Format> Convertisseurs::formatParNom(std::string_view nom) {
  for (const Description& d : descriptions())
    if (enMinuscules(nom) == nomFormat(d.format)) return d.format;
  return std::nullopt;
}

// Gives a format only when the document depends on it and its converter is off. For Word this
// concerns only ".docx" with native conversion on: a ".doc" still has the binary reader, so
// switching off Office97 does not make it unreadable.
std::optional<Format> Convertisseurs::formatDesactive(int type, const std::filesystem::path& chemin) const {
  std::optional<Format> f;
  switch (type) {
    case typedoc::Word:
      // A package is no Office 97-2003 document: with its converter off it is not read.
      if (ctx_.options.commutateur(opt::ConversionWordNative) && extensionDocx(chemin)) f = Format::Office2007;
      break;
    case typedoc::Pdf: f = Format::Pdf; break;
    case typedoc::Xps: f = Format::Xps; break;
    case typedoc::Presentation: f = Format::PowerPoint2007; break;
    case typedoc::OdfTexte: f = Format::OdfTexte; break;
    case typedoc::OdfPresentation: f = Format::OdfPresentation; break;
    default: break;
  }
  return f && !actif(*f) ? f : std::nullopt;
}

bool Convertisseurs::actif(Format f) const {
  // The comparison undoes the inverted flags: for an "inactive" switch, true against true gives
  // off and false against true gives on.
  for (const Description& d : descriptions())
    if (d.format == f) return ctx_.options.commutateur(d.option) != d.optionInactive;
  return false;
}

void Convertisseurs::setActif(Format f, bool actif) {
  // The inverse of actif: turning on a format whose switch is an "inactive" flag stores false.
  for (const Description& d : descriptions())
    if (d.format == f) ctx_.options.setCommutateur(d.option, actif != d.optionInactive);
}

// Apart from the native Word switch, the answer depends on the type alone: a switched-off PDF
// converter still gives SourceTexte::Pdf, and it is convertir that then records the refusal.
SourceTexte Convertisseurs::source(int type, const std::filesystem::path&) const {
  switch (type) {
    case typedoc::Word:
    case typedoc::Powerpoint:
      return ctx_.options.commutateur(opt::ConversionWordNative) ? SourceTexte::WordNatif : SourceTexte::Aucune;
    case typedoc::Pdf: return SourceTexte::Pdf;
    case typedoc::Xps: return SourceTexte::Xps;
    case typedoc::Presentation: return SourceTexte::Presentation;
    case typedoc::OdfTexte: return SourceTexte::OdfTexte;
    case typedoc::OdfPresentation: return SourceTexte::OdfPresentation;
    default: return SourceTexte::Aucune;
  }
}

// Only the last entry is compared, so the double entry is avoided when this call follows the
// conversion of the same document, before another one adds to the report.
void Convertisseurs::refuserPaquet(const std::filesystem::path& chemin) {
  // A failed conversion of this document has already said why.
  if (!rapport_.empty() && rapport_.back().chemin == chemin) return;
  rapport_.push_back({chemin, std::string(ctx_.catalogue.message(msg::Impossible)) +
                                  utf8VersAnsi(" (document compressé : il n'est pas lu octet par octet)")});
}

std::string Convertisseurs::texteDuRapport(size_t lignes) const {
  if (rapport_.empty()) return {};
  std::string t = utf8VersAnsi(rapport_.size() == 1 ? "Un document n'a pas été analysé :"
                                                    : std::to_string(rapport_.size()) +
                                                          " documents n'ont pas été analysés :");
  // File names are converted here, but the reasons are already Windows-1252 and must not be
  // converted twice. With 25 entries and `lignes` at 20, the closing line counts 5 others.
  for (size_t i = 0; i < rapport_.size() && i < lignes; ++i)
    t += "\n" + utf8VersAnsi(rapport_[i].chemin.filename().string()) + " : " + rapport_[i].texte;
  if (rapport_.size() > lignes)
    t += "\n" + utf8VersAnsi("… et " + std::to_string(rapport_.size() - lignes) + " autres.");
  return t;
}

void Convertisseurs::liberer() {
  // clear alone would keep the capacity; shrink_to_fit asks for the memory of a large document to
  // be given back.
  texte_.clear();
  texte_.shrink_to_fit();
}

// The detail goes into the report only, so derniereErreur_ stays a general text that rapportPdf
// can quote in its question. A null `raison` leaves the step out of the text, but derniereEtape_
// still keeps it for word to test.
void Convertisseurs::erreur(const std::filesystem::path& chemin, int etape, const char* raison,
                            const std::string& detail) {
  echec_ = true;
  derniereEtape_ = etape;
  derniereErreur_ = ctx_.catalogue.message(msg::Impossible);
  if (raison) derniereErreur_ += " iFilter error in step: " + std::to_string(etape) + " " + raison;
  std::string texte = derniereErreur_;
  if (!detail.empty()) texte += " (" + utf8VersAnsi(detail) + ")";
  rapport_.push_back({chemin, texte});
}

// The extractor writes into a local object, so one that throws halfway leaves nothing in texte_.
// The handlers go from the particular to the general: ErreurConversion brings its own step and
// reason, while exhausted memory and other standard exceptions are filed under etape::Morceaux.
IssueConversion Convertisseurs::format(Format f, const std::filesystem::path& chemin) {
  TexteConverti sortie;
  try {
    switch (f) {
      case Format::Pdf: extrairePdf(chemin, sortie); break;
      case Format::Office97: extraireOffice97(chemin, sortie); break;
      case Format::Office2007: extraireDocx(chemin, sortie); break;
      case Format::PowerPoint2007: extrairePptx(chemin, sortie); break;
      case Format::OdfTexte: extraireOdt(chemin, sortie); break;
      case Format::OdfPresentation: extraireOdp(chemin, sortie); break;
      case Format::Xps: extraireXps(chemin, sortie); break;
    }
  } catch (const ErreurConversion& e) {
    erreur(chemin, e.etape(), e.what(), e.detail());
    return IssueConversion::Echec;
  } catch (const std::bad_alloc&) {
    erreur(chemin, etape::Morceaux, raison::Morceaux, "mémoire insuffisante");
    return IssueConversion::Echec;
  } catch (const std::exception& e) {
    erreur(chemin, etape::Morceaux, raison::Morceaux, e.what());
    return IssueConversion::Echec;
  }
  texte_ = sortie.prendre();
  // A blank result is no failure: echec_ stays false and the caller is told to skip the file, yet
  // the report still says why.
  if (sansTexte(texte_)) {
    texte_.clear();
    rapport_.push_back({chemin, utf8VersAnsi("aucun texte dans ce document (images seulement ?)")});
    return IssueConversion::SansTexte;
  }
  return IssueConversion::Texte;
}

// A zero character ends the whole text, not just its entry: the line end of that entry and the
// entries after it are left out. The reader leaves zeros where the stream gave no characters.
std::string texteDocumentWord(const TMSWordDocument& doc, const uint8_t* mac) {
  std::string r;
  for (const TMSWordDocument::Texte& t : doc.texte()) {
    const std::string& o = t.octets;
    if (t.seizeBits) {
      // Two bytes make one unit, low byte first: 0x19 0x20 gives U+2019. An odd last byte is
      // ignored.
      for (size_t i = 0; i + 1 < o.size(); i += 2) {
        char16_t u = char16_t(uint8_t(o[i]) | uint8_t(o[i + 1]) << 8);
        if (u == 0) return r;
        ajouterEnAnsi(r, u);
      }
    } else {
      for (char c : o) {
        if (c == 0) return r;
        r += char(mac ? mac[uint8_t(c)] : uint8_t(c));
      }
    }
    r += "\r\n";
  }
  return r;
}

IssueConversion Convertisseurs::lecteurBinaire(const std::filesystem::path& chemin) {
  // A reader of its own for each document: nothing is left over from a failure.
  TMSWordDocument lecteur;
  try {
    lecteur.charger(chemin);
  } catch (const ErreurWord& e) {
    // The password case is recognised by its message alone, so the text thrown by
    // TMSWordDocument::lireFlux and raison::MotDePasse must stay identical. The result is
    // SansTexte because Echec would let the loader read the encrypted bytes as text.
    if (std::string_view(e.what()) == raison::MotDePasse) {
      erreur(chemin, etape::MotDePasse, raison::MotDePasse, {});
      return IssueConversion::SansTexte;
    }
    erreur(chemin, etape::Aucune, nullptr, e.what());
    return IssueConversion::Echec;
  } catch (const std::exception& e) {
    erreur(chemin, etape::Aucune, nullptr, e.what());
    return IssueConversion::Echec;
  }
  // Only the Macintosh variant has its 8-bit characters translated; with a null table
  // texteDocumentWord copies them unchanged.
  const uint8_t* mac = lecteur.macintosh() ? filtres_.tableMacintosh() : nullptr;
  texte_ = texteDocumentWord(lecteur, mac);
  if (sansTexte(texte_)) {
    texte_.clear();
    echec_ = false;
    derniereErreur_ = ctx_.catalogue.message(msg::Impossible);
    rapport_.push_back({chemin, derniereErreur_});
    return IssueConversion::SansTexte;
  }
  return IssueConversion::Texte;
}

// The order is package converter, Office97, binary reader. The package branch is final whatever
// its result. After Office97, only a failure other than a password goes on to the binary reader; a
// document found empty stops there.
IssueConversion Convertisseurs::word(const std::filesystem::path& chemin, int type) {
  // An encrypted document read as bytes would give only noise: it is skipped.
  auto sansMotDePasse = [&](IssueConversion r) {
    return r == IssueConversion::Echec && derniereEtape_ == etape::MotDePasse ? IssueConversion::SansTexte : r;
  };
  // A package in a Word document's name (".docx", ".docm", a renamed file) is read by
  // the package converter.
  if (type == typedoc::Word && (extensionDocx(chemin) || ArchiveZip::estPaquet(chemin)) &&
      actif(Format::Office2007))
    return sansMotDePasse(format(Format::Office2007, chemin));
  if (actif(Format::Office97)) {
    // Remembers the length of the report, so that the entry added by a failed attempt can be cut
    // off again.
    size_t avant = rapport_.size();
    IssueConversion r = format(Format::Office97, chemin);
    // A password stops here: the binary reader would not do better.
    if (r != IssueConversion::Echec || derniereEtape_ == etape::MotDePasse) return sansMotDePasse(r);
    // The binary reader is tried next; only its outcome is reported.
    rapport_.resize(avant);
    echec_ = false;
  }
  return lecteurBinaire(chemin);
}

IssueConversion Convertisseurs::convertir(const std::filesystem::path& chemin, int type) {
  // The state is cleared before any early return, so that texte() and the error fields cannot
  // describe the previous document.
  liberer();
  echec_ = false;
  derniereErreur_.clear();
  derniereEtape_ = 0;
  if (const std::optional<Format> f = formatDesactive(type, chemin)) {
    // A switched-off format is not a failure: it is listed in refus_ and leaves rapport_ and
    // echec_ untouched.
    refus_.push_back({chemin, *f});
    return IssueConversion::SansTexte;
  }
  switch (type) {
    case typedoc::Word:
    case typedoc::Powerpoint:
      if (!ctx_.options.commutateur(opt::ConversionWordNative)) return IssueConversion::SansTexte;
      return word(chemin, type);
    case typedoc::Pdf: {
      IssueConversion r = format(Format::Pdf, chemin);
      // rapportPdf quotes derniereErreur_, so it has to follow the conversion. The answer given
      // there affects later documents only; this one still returns Echec.
      if (r == IssueConversion::Echec) rapportPdf();
      return r;
    }
    case typedoc::Xps: return format(Format::Xps, chemin);
    case typedoc::Presentation: return format(Format::PowerPoint2007, chemin);
    case typedoc::OdfTexte: return format(Format::OdfTexte, chemin);
    case typedoc::OdfPresentation: return format(Format::OdfPresentation, chemin);
    default:
      return IssueConversion::SansTexte;
  }
}

// The first failure of the PDF converter in a program run asks whether PDF documents
// should still be converted.
void Convertisseurs::rapportPdf() {
  // The flag is raised before the question and viderRapport does not lower it, so later failures
  // do not ask again, even in a new run. Without message boxes it stays down and the question
  // remains possible.
  if (pdfSignale_ || !ctx_.boites) return;
  pdfSignale_ = true;
  // Each text is copied: the catalogue hands out its texts in one shared buffer.
  auto m = [&](int numero) { return std::string(ctx_.catalogue.message(numero)); };
  std::string question = m(msg::EchecPilote) + "PDF" + " ! " + m(msg::Erreur) + ": ";
  question += derniereErreur_.empty() ? "iFilter " + m(msg::DocumentsPdf) : derniereErreur_;
  question += " " + m(msg::Documentation);
  question += " " + m(msg::Continuer);
  if (ctx_.boites->question(question)) return;
  // As long as this switch is off, formatDesactive names PDF for later documents of that type, and
  // convertir files them in refus_ without opening them.
  ctx_.options.setCommutateur(opt::ConversionPdf, false);
  std::string information = m(msg::PdfDesactive);
  information += " " + m(msg::Pilotes);
  information += " " + m(msg::Documentation);
  ctx_.boites->information(information);
}

}  // namespace varlen
