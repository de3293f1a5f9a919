// The text image of the "Texte" tab: draws the text view into a bitmap, maps the
// mouse back to the words (status bar, tooltips, drag), and moves through the text
// with its scroll bar and the mouse wheel.
#pragma once
#include <QPixmap>
#include <QPoint>
#include <QWidget>
#include <optional>

#include "ui/TExtraitDuTexte.hpp"
#include "ui/selection_texte.hpp"

class QScrollBar;
class QMenu;

namespace varlen {

class Contexte;
class Textes;
struct EtatFenetre;

// MIME type of a word dragged from the text image (its text, Windows-1252 bytes).
inline constexpr const char* MIME_MOT_TEXTE = "application/x-varlen-mot";

class ImageTexte : public QWidget {
  Q_OBJECT
 public:
  ImageTexte(Contexte& ctx, const Textes& textes, EtatFenetre& etat, QScrollBar* defilement,
             QWidget* parent = nullptr);

  TExtraitDuTexte& extrait() { return extrait_; }
  const SelectionTexte& selection() const { return selection_; }
  // A new text: the view starts at its first word, whole text, no selection.
  void nouveauTexte();
  void vider();
  // Takes the options (fonts, colours, colouring mode) and redraws.
  void appliquerOptions();
  // Lays the text out again and repaints.
  void redessiner();
  // Extract mode for `s` (kept by the view), from the first proposition holding it.
  void montrerSelection(SelectionTexte s);
  // Whole text again ("Afficher tout le texte").
  void afficherToutLeTexte();
  // Whole text from a position with syntactic colouring (graphs, context window).
  void afficherTexteDepuis(int32_t position);
  // Moves to the first word at or after p (extract mode: the next extract); keeps the mode.
  void allerA(int32_t p);
  // The extract view limited to a span (an episode or a burst).
  void limiterA(int32_t debut, int32_t fin);
  // Wheel over the text: the position moves back by `delta` word positions.
  void molette(int delta);
  // Menu shown on a right click.
  void setMenuContextuel(QMenu* menu) { menu_ = menu; }

  std::optional<TExtraitDuTexte::Boite> boiteA(const QPoint& p) const;
  // Word under the last right click or drag (Windows-1252), empty when none.
  std::string motSousLaSouris() const { return motSouris_; }
  // Its record in the text store (valid until the next run), nullptr when none.
  const NoeudMot* noeudSousLaSouris() const { return noeudSouris_; }
  // Position of the word under the mouse, else of the last right click; -1 when none.
  int32_t positionSousLaSouris() const { return dernierSurvol_ > 0 ? dernierSurvol_ : positionMenu_; }
  const QPixmap& bitmap() const { return bitmap_; }
  // Caption of the tab: "Texte" or "Extraits".
  QString titreOnglet() const;

 signals:
  // The mouse moved onto a word (position > 0) or a file title (position 0, titre true).
  void survol(int32_t position, const QString& message, bool titre);
  // Status message (thumb dragged).
  void message(const QString& texte);
  // A file title was clicked (the context window of that proposition).
  void titreClique(int32_t position);
  // The extract mode was entered or left.
  void modeChange(bool extraits);

 protected:
  void paintEvent(QPaintEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void wheelEvent(QWheelEvent* e) override;
  void contextMenuEvent(QContextMenuEvent* e) override;
  void leaveEvent(QEvent* e) override;

 private:
  void dessinerBitmap();
  void majDefilement();
  void actionDefilement(int action);
  void relacheDefilement();
  void cliquer(const QPoint& p);
  QString infobulle(const TExtraitDuTexte::Boite& b) const;
  void lireReglages();

  Contexte& ctx_;
  const Textes& textes_;
  EtatFenetre& etat_;
  QScrollBar* defilement_;
  QMenu* menu_ = nullptr;
  TExtraitDuTexte extrait_;
  SelectionTexte selection_;
  QPixmap bitmap_;
  bool sale_ = true;
  bool majEnCours_ = false;
  int32_t dernierSurvol_ = -1;
  QPoint pointAppui_;
  bool appuiGauche_ = false;
  std::string motSouris_;
  const NoeudMot* noeudSouris_ = nullptr;
  int32_t positionMenu_ = -1;
  int valeurAvantGlisse_ = 0;
};

}  // namespace varlen
