// Drawing of the printed results report on any paged device (a printer, a PDF file,
// the print preview): the page frame common to every section (page number, title
// band, footer with the document's name), the lines of each section as the core lays
// them out, the analysed text and the current graph.
#pragma once
#include <QFont>
#include <QString>
#include <functional>
#include <vector>

#include "exports/rapport_imprime.hpp"

class QPagedPaintDevice;
class QPainter;
class QPrinter;

namespace varlen {

class Contexte;
class TExtraitDuTexte;
class TGrapheVarlen;

struct ReglagesImpression {
  QFont police;                     // the printing font ("Police")
  bool couleurs = false;            // "Couleurs"
  const TExtraitDuTexte* texte = nullptr;  // the text view: highlighted words and colours
  TGrapheVarlen* graphe = nullptr;         // the current graph (null: the section is skipped)
  int classeGraphe = -1;                   // the selected class of the graph
  QString nomClasseGraphe;                 // its name, printed in the graph's title
  std::function<bool()> abandon;           // true once the user aborted
};

class ImpressionRapport {
 public:
  ImpressionRapport(Contexte& ctx, ReglagesImpression reglages);

  // All the chosen sections (indices 0..10, printed in the report's order) into one
  // document, each starting on a new page: a PDF file or the preview. False when
  // nothing could be drawn.
  bool imprimerDocument(QPagedPaintDevice& device, const std::vector<int>& sections);
  // One print job per chosen section on a printer, each titled with the document's
  // name. False when a job failed or the user aborted.
  bool imprimerTravaux(QPrinter& printer, const std::vector<int>& sections);
  // Pages drawn by the last call.
  int pages() const { return pages_; }

 private:
  struct Cadre;
  bool aImprimer(int index);
  bool section(QPainter& p, QPagedPaintDevice& device, int index, bool premiere);
  void finDePage(QPainter& p, const Cadre& c, const QString& titre);
  void lignes(QPainter& p, QPagedPaintDevice& device, Cadre& c, const SectionImprimee& s);
  void texte(QPainter& p, QPagedPaintDevice& device, Cadre& c, const QString& titre);
  void graphe(QPainter& p, Cadre& c, const QString& titre);

  Contexte& ctx_;
  ReglagesImpression r_;
  QString pied_;
  int pages_ = 0;
  int pageSection_ = 0;
};

// The sections ticked in the options record (eleven bytes), in check-list order.
std::vector<int> sectionsChoisies(const Contexte& ctx);

}  // namespace varlen
