/*
 * Paints the graph into an off-screen pixmap and copies that pixmap to the screen on each paint
 * event. Changes only mark the pixmap stale, and the next paint rebuilds it. Mouse and wheel input
 * is translated into signals for the owner, with hit testing left to the graph object, whose
 * geometry comes from its latest drawing.
 */
#include "ui/ImageGraphe.hpp"

#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include "frame/catalogue.hpp"
#include "frame/contexte.hpp"
#include "frame/options.hpp"
#include "graphs/TGrapheVarlen.hpp"
#include "ui/textes.hpp"

namespace varlen {

ImageGraphe::ImageGraphe(Contexte& ctx, const Textes& textes, QWidget* parent)
    : QWidget(parent), ctx_(ctx), textes_(textes) {
  setObjectName(QStringLiteral("ImageGraphe"));
  setMouseTracking(true);
  // Qt no longer clears the background, so the pixmap must cover the whole widget.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMinimumSize(60, 40);
}

ImageGraphe::~ImageGraphe() = default;

void ImageGraphe::setActif(bool actif) {
  actif_ = actif;
  redessiner();
}

void ImageGraphe::redessiner() {
  sale_ = true;
  update();
}

void ImageGraphe::dessinerBitmap() {
  const qreal ratio = devicePixelRatioF();
  // The pixmap is sized in physical pixels while painting stays in logical ones: 200x100 at ratio
  // 2 allocates 400x200.
  bitmap_ = QPixmap(size() * ratio);
  bitmap_.setDevicePixelRatio(ratio);
  QPainter p(&bitmap_);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  p.fillRect(rect(), couleurOption(ctx_.options, 15));
  // When inactive, without a graph or during an analysis, only the background is painted.
  if (actif_ && graphe_ && !ctx_.scalaires.analyseEnCours) {
    // The window's graph panel always fits its layout to the panel.
    ctx_.options.setCommutateur(opt::AjustementGraphe, true);
    graphe_->Dessiner(p, rect(), surligne_, false);
  }
  sale_ = false;
}

void ImageGraphe::paintEvent(QPaintEvent*) {
  // The size test also catches a change of pixel ratio, as when the window moves to another
  // screen.
  if (sale_ || bitmap_.size() != size() * devicePixelRatioF()) dessinerBitmap();
  QPainter p(this);
  p.drawPixmap(0, 0, bitmap_);
}

void ImageGraphe::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  sale_ = true;
}

QImage ImageGraphe::imagePourImpression(const QSize& taille) const {
  QImage image(taille, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::white);
  if (!graphe_ || !actif_) return image;
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  graphe_->Dessiner(p, QRect(QPoint(0, 0), taille), surligne_, true);
  return image;
}

bool ImageGraphe::copierDansPressePapiers() {
  QClipboard* c = QApplication::clipboard();
  if (!c || !actif_ || !graphe_) {
    emit message(depuisAnsi(textes_.catalogue().messageGarde(garde::Erreur)));
    return false;
  }
  // Small panels are enlarged per dimension: 250x500 is copied as 400x500.
  c->setImage(imagePourImpression(size().expandedTo(QSize(400, 300))));
  // Drawing for the clipboard replaced the hit geometry: draw the screen again.
  redessiner();
  return true;
}

void ImageGraphe::mouseMoveEvent(QMouseEvent* e) {
  if (!actif_ || !graphe_) return;
  QString texte;
  const QPoint p = e->position().toPoint();
  const int objet = graphe_->Survoler(p.x(), p.y(), texte);
  // With the left button or Shift held, the text is still sent but the object is -1.
  const bool libre = !(e->buttons() & Qt::LeftButton) && !(e->modifiers() & Qt::ShiftModifier);
  emit survol(texte, libre ? objet : -1);
}

void ImageGraphe::mouseReleaseEvent(QMouseEvent* e) {
  if (e->button() == Qt::RightButton || !actif_) return;
  emit clic(e->position().toPoint(), e->modifiers());
}

void ImageGraphe::wheelEvent(QWheelEvent* e) {
  // One notch is 120 units and the division truncates: -240 gives -2, 60 gives 0 and no signal.
  const int crans = e->angleDelta().y() / 120;
  if (crans) emit molette(crans);
  e->accept();
}

void ImageGraphe::contextMenuEvent(QContextMenuEvent* e) {
  if (menu_) menu_->popup(e->globalPos());
}

}  // namespace varlen
