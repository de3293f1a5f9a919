// The graph image of the graph panel: draws the graph of the current selection into a
// bitmap, shows hover texts, reacts to clicks, and copies the picture.
#pragma once
#include <QPixmap>
#include <QWidget>
#include <memory>

class QMenu;

namespace varlen {

class Contexte;
class Textes;
class TGrapheVarlen;

class ImageGraphe : public QWidget {
  Q_OBJECT
 public:
  ImageGraphe(Contexte& ctx, const Textes& textes, QWidget* parent = nullptr);
  ~ImageGraphe() override;

  // The graph object, set once the results views exist.
  void setGraphe(TGrapheVarlen* graphe) { graphe_ = graphe; }
  TGrapheVarlen* graphe() const { return graphe_; }
  void setActif(bool actif);
  bool actif() const { return actif_; }
  void redessiner();
  // Highlighted class (hover) for the next drawing.
  void setSurligne(int classe) { surligne_ = classe; }
  // Puts the picture on the clipboard; false on failure.
  bool copierDansPressePapiers();
  // The picture drawn for paper or the clipboard (black on white) at a given size.
  QImage imagePourImpression(const QSize& taille) const;
  const QPixmap& bitmap() const { return bitmap_; }
  void setMenuContextuel(QMenu* menu) { menu_ = menu; }

 signals:
  void survol(const QString& texte, int objet);
  void clic(const QPoint& p, Qt::KeyboardModifiers modificateurs);
  void message(const QString& texte);
  void molette(int crans);

 protected:
  void paintEvent(QPaintEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void wheelEvent(QWheelEvent* e) override;
  void contextMenuEvent(QContextMenuEvent* e) override;

 private:
  void dessinerBitmap();

  Contexte& ctx_;
  const Textes& textes_;
  TGrapheVarlen* graphe_ = nullptr;
  QMenu* menu_ = nullptr;
  QPixmap bitmap_;
  bool sale_ = true;
  bool actif_ = false;
  int surligne_ = -1;
};

}  // namespace varlen
