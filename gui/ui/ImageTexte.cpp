/*
 * Displays the analysed text, either continuously or as extracts for a selection, and turns mouse
 * and scroll bar input into moves, drags, tooltips and signals. extrait_ holds the reading
 * position and does the layout and drawing; the methods here change its state, then call
 * redessiner(), and the next paint rebuilds the pixmap and realigns the scroll bar with what was
 * drawn. Hit testing goes back to extrait_ to find the box under the pointer. etat_.texteOk gates
 * the drawing and nearly all input.
 */
#include "ui/ImageTexte.hpp"

#include <QApplication>
#include <QDrag>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QToolTip>
#include <QWheelEvent>
#include <filesystem>

#include "frame/contexte.hpp"
#include "frame/contexte_types.hpp"
#include "frame/options.hpp"
#include "ui/etat_fenetre.hpp"
#include "ui/lemmes_fenetre.hpp"
#include "ui/messages_fenetre.hpp"
#include "ui/textes.hpp"

namespace varlen {

namespace {
constexpr int kPasMolette = 120;      // word positions per wheel notch
constexpr int kPetitDeplacement = 5;  // thumb moves below this step one extract
}  // namespace

ImageTexte::ImageTexte(Contexte& ctx, const Textes& textes, EtatFenetre& etat, QScrollBar* defilement,
                       QWidget* parent)
    : QWidget(parent), ctx_(ctx), textes_(textes), etat_(etat), defilement_(defilement) {
  setObjectName(QStringLiteral("ImageTexte"));
  setMouseTracking(true);
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMinimumSize(80, 40);
  setCursor(Qt::IBeamCursor);
  extrait_.setPile(&ctx_.pileMots);
  defilement_->setRange(0, 0);
  // With tracking off, dragging the thumb changes sliderPosition() but not value(); the text moves
  // only on release.
  defilement_->setTracking(false);
  connect(defilement_, &QScrollBar::actionTriggered, this, &ImageTexte::actionDefilement);
  // The value before the drag is kept because relacheDefilement() needs the distance moved in
  // extract mode.
  connect(defilement_, &QScrollBar::sliderPressed, this, [this] { valeurAvantGlisse_ = defilement_->value(); });
  connect(defilement_, &QScrollBar::sliderMoved, this, [this](int v) {
    if (!extrait_.modeExtraits()) emit message(textes_.msg(msg::DeplacementVersMot) + QString::number(v));
  });
  connect(defilement_, &QScrollBar::sliderReleased, this, &ImageTexte::relacheDefilement);
  lireReglages();
}

void ImageTexte::lireReglages() {
  const OptionsUtilisateur& o = ctx_.options;
  TExtraitDuTexte::Reglages r;
  r.grandesPolices = o.commutateur(opt::GrandesPolices);
  r.parProposition = o.commutateur(opt::VueParProposition);
  r.masquerNomsFichiers = o.commutateur(opt::MasquerNomsFichiers);
  r.colorationSelective = o.commutateur(opt::ColorationSelective);
  r.garderUnderscore = o.commutateur(opt::UnderscoreSurMotsComposes);
  // Colour options 0 to 16 are copied, so a changed colour shows only after this method has run
  // again.
  for (int i = 0; i < 17; ++i) r.couleurs[size_t(i)] = couleurOption(o, i);
  extrait_.setReglages(r);
}

void ImageTexte::appliquerOptions() {
  lireReglages();
  // A category selection has its own colouring, applied again here because the settings have just
  // been replaced.
  if (selection_.genre == SelectionTexte::Genre::Categorie) extrait_.ColorationSelective(selection_.criteres);
  redessiner();
}

void ImageTexte::nouveauTexte() {
  lireReglages();
  selection_ = SelectionTexte{};
  extrait_.setSelection(&selection_);
  extrait_.setModeExtraits(false);
  extrait_.setLimite(TExtraitDuTexte::AUCUNE_LIMITE);
  extrait_.setPositionCourante(0);
  const TPileFile* liste = ctx_.pileFichiers.get();
  // The callback captures the raw list pointer, so it must be set again whenever pileFichiers
  // holds another object. The second argument is true only when there are two files or more.
  extrait_.setNomFichier(
      [liste](uint16_t i) {
        if (!liste) return QString();
        return depuisUtf8(std::filesystem::path(liste->Fichier(i)).filename().string());
      },
      liste && liste->Nombre() > 1);
  extrait_.rembobiner();
  dernierSurvol_ = -1;
  emit modeChange(false);
  redessiner();
}

void ImageTexte::vider() {
  selection_ = SelectionTexte{};
  // The pointer to the selection is dropped too, whereas nouveauTexte() and montrerSelection()
  // point extrait_ at the member selection_.
  extrait_.setSelection(nullptr);
  extrait_.setModeExtraits(false);
  extrait_.setLimite(TExtraitDuTexte::AUCUNE_LIMITE);
  extrait_.rembobiner();
  bitmap_ = QPixmap();
  defilement_->setRange(0, 0);
  emit modeChange(false);
  redessiner();
}

void ImageTexte::redessiner() {
  sale_ = true;
  update();
}

void ImageTexte::montrerSelection(SelectionTexte s) {
  // extrait_ works from the address of the member, so the new selection is moved into it before
  // the colouring and rewinding below.
  selection_ = std::move(s);
  extrait_.setSelection(&selection_);
  extrait_.setModeExtraits(true);
  extrait_.setLimite(TExtraitDuTexte::AUCUNE_LIMITE);
  if (selection_.genre == SelectionTexte::Genre::Categorie) extrait_.ColorationSelective(selection_.criteres);
  else extrait_.ColorationSyntaxique();
  extrait_.rembobiner();
  emit modeChange(true);
  redessiner();
}

void ImageTexte::afficherToutLeTexte() {
  // The position is read before the mode changes, so the full text opens where the extracts stood.
  // Unlike afficherTexteDepuis(), this keeps the current colouring.
  const int32_t p = extrait_.positionDebut();
  extrait_.setModeExtraits(false);
  extrait_.setLimite(TExtraitDuTexte::AUCUNE_LIMITE);
  extrait_.allerA(p);
  emit modeChange(false);
  redessiner();
}

void ImageTexte::afficherTexteDepuis(int32_t position) {
  extrait_.setModeExtraits(false);
  extrait_.setLimite(TExtraitDuTexte::AUCUNE_LIMITE);
  extrait_.ColorationSyntaxique();
  extrait_.allerA(position);
  emit modeChange(false);
  redessiner();
}

void ImageTexte::allerA(int32_t p) {
  extrait_.setLimite(TExtraitDuTexte::AUCUNE_LIMITE);
  extrait_.allerA(p);
  redessiner();
}

// The limit lasts until the next move: allerA(), the scroll bar and the mode changes all remove
// it.
void ImageTexte::limiterA(int32_t debut, int32_t fin) {
  extrait_.allerA(debut);
  extrait_.setLimite(fin);
  redessiner();
}

QString ImageTexte::titreOnglet() const {
  return textes_.msg(extrait_.modeExtraits() ? msg::Extraits : msg::Texte);
}

void ImageTexte::dessinerBitmap() {
  const qreal ratio = devicePixelRatioF();
  bitmap_ = QPixmap(size() * ratio);
  bitmap_.setDevicePixelRatio(ratio);
  QPainter p(&bitmap_);
  p.setRenderHint(QPainter::TextAntialiasing);
  p.setRenderHint(QPainter::Antialiasing);
  if (!etat_.texteOk || ctx_.scalaires.analyseEnCours) {
    p.fillRect(rect(), palette().color(QPalette::Base));
  } else {
    // Extracts are always laid out by proposition; the user's option counts only for the full
    // text.
    const bool parProposition = extrait_.modeExtraits() || extrait_.reglages().parProposition;
    extrait_.Dessiner(p, rect(), parProposition, true);
  }
  sale_ = false;
  // The bar is updated after drawing because its page step is computed from the first and last
  // positions of the extract.
  majDefilement();
}

void ImageTexte::majDefilement() {
  // While the flag is set, actionDefilement() ignores the bar, so a change made by code is not
  // taken for a user's move.
  majEnCours_ = true;
  const int n = etat_.texteOk ? int(ctx_.pileMots.positionMax()) : 0;
  defilement_->setRange(0, n);
  // Showing positions 100 to 160 gives a page step of 60; the minimum of 1 covers an empty or
  // single-position view.
  defilement_->setPageStep(std::max(1, int(extrait_.dernierePosition() - extrait_.positionDebut())));
  defilement_->setSingleStep(1);
  defilement_->setValue(extrait_.positionDebut());
  majEnCours_ = false;
}

void ImageTexte::paintEvent(QPaintEvent*) {
  if (sale_ || bitmap_.size() != size() * devicePixelRatioF()) dessinerBitmap();
  QPainter p(this);
  p.drawPixmap(0, 0, bitmap_);
}

void ImageTexte::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  sale_ = true;
}

std::optional<TExtraitDuTexte::Boite> ImageTexte::boiteA(const QPoint& p) const {
  // Without a text there is no box, so the mouse handlers treat each point as empty space.
  if (!etat_.texteOk) return std::nullopt;
  return extrait_.Toucher(p.x(), p.y());
}

void ImageTexte::mouseMoveEvent(QMouseEvent* e) {
  if (appuiGauche_ && (e->buttons() & Qt::LeftButton) &&
      (e->position().toPoint() - pointAppui_).manhattanLength() >= QApplication::startDragDistance()) {
    // Cleared before the drag starts, so that the button release is not counted as a second click.
    appuiGauche_ = false;
    if (!motSouris_.empty()) {
      auto* drag = new QDrag(this);
      auto* donnees = new QMimeData;
      // The private format keeps the word's bytes as stored, while the plain text is converted for
      // other targets.
      donnees->setData(QString::fromLatin1(MIME_MOT_TEXTE), QByteArray::fromStdString(motSouris_));
      donnees->setText(depuisAnsi(motSouris_));
      drag->setMimeData(donnees);
      // exec() returns only when the drag is over.
      const Qt::DropAction fait = drag->exec(Qt::CopyAction);
      // Released where nothing accepts it: the drag counts as a click.
      if (fait == Qt::IgnoreAction) cliquer(mapFromGlobal(QCursor::pos()));
    }
    return;
  }
  if (!etat_.texteOk || etat_.impressionEnCours) return;
  const auto b = boiteA(e->position().toPoint());
  if (!b) {
    // dernierSurvol_ is -1 over nothing, 0 over a file title and otherwise the position of the
    // box. Comparing with it sends survol once per change instead of at each mouse move.
    if (dernierSurvol_ != -1) {
      dernierSurvol_ = -1;
      setToolTip(QString());
      emit survol(-1, QString(), false);
    }
    return;
  }
  if (b->genre == TExtraitDuTexte::BoiteTitreFichier) {
    if (dernierSurvol_ != 0) {
      dernierSurvol_ = 0;
      setToolTip(textes_.msg(msg::CliquezContexte));
      emit survol(0, textes_.msg(msg::CliquezContexte), true);
    }
    return;
  }
  if (b->position == dernierSurvol_) return;
  dernierSurvol_ = b->position;
  setToolTip(textes_.msg(msg::CliquezMoi));
  QString libelle;
  if (b->genre == TExtraitDuTexte::BoiteMot)
    libelle = depuisAnsi(libelleLong(b->categorie, ctx_.catalogue, true));
  emit survol(b->position, libelle, false);
}

void ImageTexte::leaveEvent(QEvent* e) {
  QWidget::leaveEvent(e);
  if (dernierSurvol_ != -1) {
    dernierSurvol_ = -1;
    emit survol(-1, QString(), false);
  }
}

void ImageTexte::mousePressEvent(QMouseEvent* e) {
  const auto b = boiteA(e->position().toPoint());
  // The word is copied, so a later drag does not depend on the box. noeudSouris_ is set only along
  // with a non-empty word, and positionMenu_ is -1 away from words.
  motSouris_ = (b && b->noeud && b->genre == TExtraitDuTexte::BoiteMot) ? std::string(b->noeud->mot()) : std::string();
  noeudSouris_ = motSouris_.empty() ? nullptr : b->noeud;
  positionMenu_ = (b && b->genre == TExtraitDuTexte::BoiteMot) ? b->position : -1;
  if (e->button() == Qt::LeftButton) {
    appuiGauche_ = true;
    pointAppui_ = e->position().toPoint();
  }
  defilement_->setFocus();
}

void ImageTexte::mouseReleaseEvent(QMouseEvent* e) {
  // A click counts on release, and only if the press has not turned into a drag.
  if (e->button() == Qt::LeftButton && appuiGauche_) {
    appuiGauche_ = false;
    cliquer(e->position().toPoint());
  }
  defilement_->setFocus();
}

// Reached from a plain release or from a drag that no target accepted. A file title emits
// titreClique, a word shows its tooltip, and other boxes do nothing.
void ImageTexte::cliquer(const QPoint& p) {
  const auto b = boiteA(p);
  if (!b) return;
  if (b->genre == TExtraitDuTexte::BoiteTitreFichier) {
    emit titreClique(b->position);
    return;
  }
  if (b->genre != TExtraitDuTexte::BoiteMot) return;
  QToolTip::showText(mapToGlobal(p), infobulle(*b), this);
}

QString ImageTexte::infobulle(const TExtraitDuTexte::Boite& b) const {
  QString t = depuisAnsi(b.noeud->mot());
  const std::string lemme = lemmeDuMot(ctx_, *b.noeud);
  // A word with a lemma reads like walks = "walk", followed by the category label; without one,
  // the label follows the word directly.
  if (!lemme.empty()) t += QStringLiteral(" = \"") + depuisAnsi(lemme) + QStringLiteral("\"");
  t += depuisAnsi(libelleLong(b.categorie, ctx_.catalogue, true));
  return t;
}

void ImageTexte::wheelEvent(QWheelEvent* e) {
  if (!etat_.texteOk) return;
  // Angle units are 120 per notch, so one notch up gives a delta of +120, which molette()
  // subtracts to go back in the text.
  molette(e->angleDelta().y() / 120 * kPasMolette);
  e->accept();
}

void ImageTexte::molette(int delta) {
  if (!etat_.texteOk || delta == 0) return;
  const int n = int(ctx_.pileMots.positionMax());
  // From 500 a delta of 120 leads to 380, and from 50 it stops at 1. The inner max keeps the
  // bounds in order when the text has no position.
  const int position = std::clamp(defilement_->value() - delta, 1, std::max(1, n));
  // The wheel is replayed as a thumb drag: old value stored, bar moved, release handled. In
  // extract mode a full notch therefore turns a page, while a move cut short near an end, such as
  // 3 to 1, steps back one extract.
  valeurAvantGlisse_ = defilement_->value();
  majEnCours_ = true;
  defilement_->setValue(position);
  majEnCours_ = false;
  relacheDefilement();
}

void ImageTexte::actionDefilement(int action) {
  if (majEnCours_ || !etat_.texteOk) return;
  // The moves follow propositions and drawn pages rather than the bar's own step sizes. Thumb
  // drags fall into the default case and are handled on release.
  switch (action) {
    case QAbstractSlider::SliderSingleStepAdd: extrait_.avancerProposition(); break;
    case QAbstractSlider::SliderSingleStepSub: extrait_.reculerProposition(); break;
    case QAbstractSlider::SliderPageStepAdd: extrait_.avancerPage(); break;
    case QAbstractSlider::SliderPageStepSub: extrait_.reculerPage(); break;
    case QAbstractSlider::SliderToMinimum: extrait_.rembobiner(); break;
    case QAbstractSlider::SliderToMaximum: extrait_.allerA(int32_t(ctx_.pileMots.positionMax())); break;
    default: return;
  }
  extrait_.setLimite(TExtraitDuTexte::AUCUNE_LIMITE);
  redessiner();
  // The slider moves by itself after this signal: put it back on the drawn position.
  QMetaObject::invokeMethod(this, [this] { majDefilement(); }, Qt::QueuedConnection);
}

void ImageTexte::relacheDefilement() {
  if (!etat_.texteOk) return;
  // sliderPosition() is read because, with tracking off, value() can still be the one from before
  // the drag.
  const int v = defilement_->sliderPosition();
  extrait_.setLimite(TExtraitDuTexte::AUCUNE_LIMITE);
  // In extract mode the thumb gives only a direction and a size: from 200, releasing at 203 shows
  // the next extract, at 260 the next page, and at 200 nothing moves. In the full text its
  // position is the target itself.
  if (extrait_.modeExtraits()) {
    const int ecart = v - valeurAvantGlisse_;
    if (std::abs(ecart) < kPetitDeplacement) {
      if (ecart > 0) extrait_.avancerProposition();
      else if (ecart < 0) extrait_.reculerProposition();
    } else if (ecart > 0) {
      extrait_.avancerPage();
    } else {
      extrait_.reculerPage();
    }
  } else {
    extrait_.allerA(v);
  }
  redessiner();
}

void ImageTexte::contextMenuEvent(QContextMenuEvent* e) {
  const auto b = boiteA(e->pos());
  // The word is looked up again because the menu can also be opened from the keyboard, without a
  // mouse press to record it.
  motSouris_ = (b && b->noeud && b->genre == TExtraitDuTexte::BoiteMot) ? std::string(b->noeud->mot()) : std::string();
  noeudSouris_ = motSouris_.empty() ? nullptr : b->noeud;
  positionMenu_ = (b && b->genre == TExtraitDuTexte::BoiteMot) ? b->position : -1;
  if (menu_ && etat_.texteOk) menu_->popup(e->globalPos());
}

}  // namespace varlen
