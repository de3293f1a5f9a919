/*
 * Paints the chosen report sections on a paged device, either as one document or as one print job
 * per section. Both ways go through section(), which builds the section's content, computes a
 * fresh Cadre and hands it to the routine for ruled lines, running text or the graph. Those
 * routines advance the line counter in the Cadre and close each full page with finDePage() before
 * asking for a new one; section() closes the last page. An optional abandon callback is polled
 * along the way to stop early.
 */
#include "dialogs/ImpressionRapport.hpp"

#include <QFontMetrics>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPrinter>

#include <algorithm>
#include <cstring>

#include "frame/contexte.hpp"
#include "frame/options.hpp"
#include "graphs/TGrapheVarlen.hpp"
#include "linguistic/mots.hpp"
#include "linguistic/pile_mots.hpp"
#include "ui/TExtraitDuTexte.hpp"
#include "ui/textes.hpp"

namespace varlen {

namespace {
QString u(const std::string& s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }
}  // namespace

// The frame of the pages of one section, computed when the section starts.
struct ImpressionRapport::Cadre {
  int h = 0;           // line height
  int lignesPage = 0;  // lines per page
  int largeur = 0, hauteur = 0;
  QRect bande;         // the title band
  int W = 0;           // half the band's width
  int ligne = 3;       // the line counter
  int echelle = 1;     // device pixels per screen pixel (spaces between words)
  int y() const { return ligne * h; }
};

ImpressionRapport::ImpressionRapport(Contexte& ctx, ReglagesImpression reglages)
    : ctx_(ctx), r_(std::move(reglages)), pied_(u(piedDePage(ctx))) {}

// The result is in index order; the printing order comes from kOrdreSections instead.
std::vector<int> sectionsChoisies(const Contexte& ctx) {
  std::vector<int> v;
  for (int s = 0; s < section::Nombre; ++s)
    if (ctx.options.u8(opt::SectionsImpression + size_t(s))) v.push_back(s);
  return v;
}

// Draws the header and footer once the body is done, so it must run before newPage(). pageSection_
// restarts with each section while pages_ runs across sections. It leaves the normal font and a
// black pen for the body that follows.
void ImpressionRapport::finDePage(QPainter& p, const Cadre& c, const QString& titre) {
  ++pageSection_;
  ++pages_;
  const QFont normale = r_.police;
  p.setFont(normale);
  p.setPen(Qt::black);
  p.drawText(QRect(0, c.h, c.largeur - c.h / 2, c.h), Qt::AlignRight | Qt::AlignVCenter, QString::number(pageSection_));
  QFont grasse = normale;
  grasse.setBold(true);
  p.setFont(grasse);
  p.drawText(c.bande, Qt::AlignCenter, titre);
  p.setFont(normale);
  p.drawLine(0, 2 * c.h + 2, c.largeur, 2 * c.h + 2);
  p.drawLine(0, c.hauteur - 2 * c.h - 2, c.largeur, c.hauteur - 2 * c.h - 2);
  p.drawText(QRect(c.bande.left(), c.hauteur - 2 * c.h, c.bande.width(), c.h), Qt::AlignCenter, pied_);
}

void ImpressionRapport::lignes(QPainter& p, QPagedPaintDevice& device, Cadre& c, const SectionImprimee& s) {
  const QString titre = u(s.titre);
  const QFontMetrics fm(r_.police, &device);
  const int colonne = c.W - c.h;  // width of a statistics column
  // Gives the reference edge of a cell. With W = 500 and h = 20, colonne is 480, so Col1Nombre is
  // at 20 + 288 = 308 and Col1Taux at 20 + 384 = 404.
  auto x = [&](Place place) {
    switch (place) {
      case Place::Gauche: return c.h;
      case Place::W0: return c.W;
      case Place::W1: return c.W + c.W / 4;
      case Place::W2: return c.W + 2 * (c.W / 4);
      case Place::W3: return c.W + 3 * (c.W / 4);
      case Place::Col1Libelle: return c.h;
      case Place::Col1Nombre: return c.h + colonne * 3 / 5;
      case Place::Col1Taux: return c.h + colonne * 4 / 5;
      case Place::Col2Libelle: return c.W + c.h;
      case Place::Col2Nombre: return c.W + c.h + colonne * 3 / 5;
      case Place::Col2Taux: return c.W + c.h + colonne * 4 / 5;
    }
    return c.h;
  };
  // Labels start at their reference edge; the other cells end there, so that figures line up on
  // the right.
  auto aDroite = [](Place place) {
    return place != Place::Gauche && place != Place::Col1Libelle && place != Place::Col2Libelle;
  };
  const int debutTableau = c.ligne;
  int finTableau = -1;
  for (size_t k = 0; k < s.lignes.size(); ++k) {
    if (r_.abandon && r_.abandon()) return;
    // Tested before drawing, so a page is broken only when another line is waiting; the last page
    // is left for section() to close.
    if (c.ligne >= c.lignesPage) {
      finDePage(p, c, titre);
      device.newPage();
      c.ligne = 3;
    }
    const LigneImprimee& l = s.lignes[k];
    for (const Cellule& cel : l.cellules) {
      QFont f = r_.police;
      f.setBold(cel.style == Style::Gras);
      f.setItalic(cel.style == Style::Italique);
      p.setFont(f);
      const QString t = u(cel.texte);
      // Measured in the cell's own font, as bold or italic text can differ in width from the
      // normal font and would miss the right edge.
      const int largeurTexte = QFontMetrics(f, &device).horizontalAdvance(t);
      const int x0 = aDroite(cel.place) ? x(cel.place) - largeurTexte : x(cel.place);
      p.drawText(QRect(x0, c.y(), std::max(largeurTexte, 1) + fm.averageCharWidth(), c.h), Qt::AlignLeft | Qt::AlignVCenter, t);
    }
    ++c.ligne;
    if (l.regle) {
      p.drawLine(c.h, c.y(), c.bande.right(), c.y());
      finTableau = c.ligne;
    }
  }
  if (s.separationColonnes && finTableau > debutTableau && finTableau <= c.lignesPage)
    p.drawLine(c.W + c.h / 2, debutTableau * c.h, c.W + c.h / 2, finTableau * c.h);
  p.setFont(r_.police);
}

// Flows the words of the stack from left to right, wrapping by measured width. If the stack was
// not created it draws nothing, and section() still prints a page with its title and footer.
void ImpressionRapport::texte(QPainter& p, QPagedPaintDevice& device, Cadre& c, const QString& titre) {
  PileMots& pile = ctx_.pileMots;
  if (!pile.estCree()) return;
  QFont normale = r_.police, grasse = r_.police;
  grasse.setBold(true);
  const QFontMetrics fmN(normale, &device), fmG(grasse, &device);
  const int espace = 8 * c.echelle;
  int x = c.h;
  for (NoeudMot* w = pile.premier()->suivant; w && w != pile.fin(); w = w->suivant) {
    if (w->estFinProposition()) continue;
    if (r_.abandon && r_.abandon()) return;
    QString jeton;
    bool surligne = false;
    QColor couleur = Qt::black;
    if (r_.texte) {
      jeton = r_.texte->jeton(*w);
      couleur = r_.texte->couleurMot(*w);
      surligne = couleur != QColor(Qt::black);
    } else {
      // Without a text view (command line): the view's own token, not coloured.
      bool colle = false;
      // The length is capped at four bytes, so punctuation that fills them without a terminating
      // zero is not read past its end.
      jeton = ponctuationAffichee(std::string_view(w->ponctuation, ::strnlen(w->ponctuation, 4)), colle);
      if (jeton.isEmpty()) jeton = QStringLiteral(" ");
      jeton += depuisAnsi(FormeAffichee(w->mot(), w->attributs, false));
    }
    // The leading space is dropped because the gap between words is already added through espace.
    const bool blanc = jeton.startsWith(QLatin1Char(' '));
    if (blanc) jeton.remove(0, 1);
    const QFontMetrics& fm = surligne ? fmG : fmN;
    const int largeur = fm.horizontalAdvance(jeton);
    // The second test keeps a word wider than the line where it is when it already starts at the
    // left edge; wrapping it would only leave an empty line.
    if (x + largeur > c.bande.right() && x > c.h) {
      x = c.h;
      if (++c.ligne >= c.lignesPage) {
        finDePage(p, c, titre);
        device.newPage();
        c.ligne = 3;
      }
    }
    // Bold does not depend on the colour setting, so highlighted words still stand out when
    // printed in black.
    p.setFont(surligne ? grasse : normale);
    p.setPen(surligne && r_.couleurs ? couleur : QColor(Qt::black));
    p.drawText(QRect(x, c.y(), largeur + espace, c.h), Qt::AlignLeft | Qt::AlignVCenter, jeton);
    x += largeur + espace;
  }
  p.setPen(Qt::black);
  p.setFont(normale);
  ++c.ligne;
}

void ImpressionRapport::graphe(QPainter& p, Cadre& c, const QString& titre) {
  if (!r_.graphe) return;
  // Leaves three line heights free above and below: with a height of 1000 and h = 20, the graph
  // runs from 60 to 940.
  const QRect zone(c.h, 3 * c.h, c.largeur - 2 * c.h, c.hauteur - 6 * c.h);
  p.save();
  r_.graphe->Dessiner(p, zone, r_.classeGraphe, true);
  p.restore();
  c.ligne = c.lignesPage;
  (void)titre;
}

bool ImpressionRapport::aImprimer(int index) {
  if (index == section::Graphe) return r_.graphe != nullptr;
  // Nothing is printed for a level without classes.
  if (index >= section::Univers1 && index <= section::Scenario) return !ConstruireSection(ctx_, index).lignes.empty();
  return true;
}

// Returns false before touching the device when there is nothing to print, so the caller can still
// treat the next section as the first.
bool ImpressionRapport::section(QPainter& p, QPagedPaintDevice& device, int index, bool premiere) {
  if (!aImprimer(index)) return false;
  const SectionImprimee s = ConstruireSection(ctx_, index);
  // The painter's begin() already provides the first page; a call there would leave a blank one.
  if (!premiere) device.newPage();
  Cadre c;
  c.largeur = p.viewport().width();
  c.hauteur = p.viewport().height();
  const QFontMetrics fm(r_.police, &device);
  const int hauteurPolice = std::abs(fm.height());
  // Adds four tenths of the font height as spacing: 15 gives 15 + 6 = 21. The minimum of 1 keeps
  // the division below valid.
  c.h = std::max(1, hauteurPolice + hauteurPolice * 4 / 10);
  // With a height of 1000 and h = 20 this gives 47: the last body line, 46, ends at 940, above the
  // footer rule at 958.
  c.lignesPage = c.hauteur / c.h - 3;
  const int gauche = 20, droite = c.largeur > 20 ? c.largeur - 20 : c.largeur;
  c.bande = QRect(gauche, c.h, droite - gauche, c.h);
  c.W = c.bande.width() / 2;
  // Scales word gaps to the device: at 600 dpi the factor is 6, so texte() leaves 48 pixels
  // instead of 8.
  c.echelle = std::max(1, device.logicalDpiX() / 96);
  pageSection_ = 0;
  p.setFont(r_.police);
  p.setPen(Qt::black);
  QString titre = u(s.titre);
  if (index == section::Graphe) {
    titre += QLatin1Char(' ');
    titre += QLatin1Char('"') + r_.nomClasseGraphe + QLatin1Char('"');
  }
  if (index == section::Texte) {
    texte(p, device, c, titre);
  } else if (index == section::Graphe) {
    graphe(p, c, titre);
  } else {
    lignes(p, device, c, s);
  }
  finDePage(p, c, titre);
  return true;
}

// Uses one painter for the whole document. An abandon ends the loop but keeps the pages already
// drawn, and the result is true if at least one page was finished.
bool ImpressionRapport::imprimerDocument(QPagedPaintDevice& device, const std::vector<int>& choisies) {
  pages_ = 0;
  QPainter p;
  if (!p.begin(&device)) return false;
  bool premiere = true;
  for (int s : kOrdreSections) {
    if (std::find(choisies.begin(), choisies.end(), s) == choisies.end()) continue;
    if (r_.abandon && r_.abandon()) break;
    if (section(p, device, s, premiere)) premiere = false;
  }
  p.end();
  return pages_ > 0;
}

// Opens and ends a painter for each section, which makes each a separate job; hence every section
// is passed as the first. Jobs ended before an abandon are not taken back.
bool ImpressionRapport::imprimerTravaux(QPrinter& printer, const std::vector<int>& choisies) {
  pages_ = 0;
  const QString document = pied_;
  for (int s : kOrdreSections) {
    if (std::find(choisies.begin(), choisies.end(), s) == choisies.end()) continue;
    if (r_.abandon && r_.abandon()) return false;
    // Checked before begin(), so that a section with nothing to print does not open an empty job.
    if (!aImprimer(s)) continue;
    printer.setDocName(document);
    QPainter p;
    if (!p.begin(&printer)) return false;
    section(p, printer, s, true);
    p.end();
  }
  return true;
}

}  // namespace varlen
