/*
 * Shows the progress of a run and carries the user's wish to stop back to it. HoteJaugeQt takes
 * the calls of the run, turns each update into a closure and hands it to the interface thread,
 * where TInfoJauge changes its labels and bar. The two share one atomic flag: ouvrirJauge clears
 * it, a confirmed Stop or demanderArret sets it, and peutContinuer reads it. Updates need a
 * dialog, so those that arrive before ouvrirJauge or after fermerJauge change nothing.
 */
#include "ui/TInfoJauge.hpp"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QThread>
#include <QVBoxLayout>

#include "frame/catalogue.hpp"
#include "ui/TMssBoxOk.hpp"
#include "ui/icones.hpp"
#include "ui/textes.hpp"

namespace varlen {

namespace {
constexpr int kLargeur = 340;
constexpr int kHauteur = 173;
constexpr int kBande = 8;
constexpr int kEchelle = 10000;  // resolution of the bar
constexpr int kMessageArret = 70;

// Without an application object there is no interface thread to post to, so the current thread
// counts as the right one and poster works directly.
bool surFilInterfaceCourant() {
  QCoreApplication* app = QCoreApplication::instance();
  return !app || QThread::currentThread() == app->thread();
}
}  // namespace

TInfoJauge::TInfoJauge(const Textes& textes, std::atomic<bool>& arret, QWidget* parent)
    : QDialog(parent), textes_(textes), arret_(arret) {
  setWindowTitle(QApplication::applicationName());
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowStaysOnTopHint);
  setObjectName(QStringLiteral("TInfoJauge"));
  setMinimumSize(kLargeur, kHauteur);
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, QColor(226, 228, 232));  // silver
  setPalette(pal);

  auto* principal = new QVBoxLayout(this);
  // The bottom margin is 12 + 8 = 20 pixels, so that the layout stays clear of the band painted by
  // paintEvent.
  principal->setContentsMargins(14, 12, 14, 12 + kBande);
  principal->setSpacing(8);
  auto* grille = new QGridLayout;
  grille->setHorizontalSpacing(12);
  grille->setVerticalSpacing(3);
  for (int i = 0; i < LIGNES; ++i) {
    libelles_[size_t(i)] = new QLabel(this);
    valeurs_[size_t(i)] = new QLabel(this);
    libelles_[size_t(i)]->setTextFormat(Qt::PlainText);
    valeurs_[size_t(i)]->setTextFormat(Qt::PlainText);
    valeurs_[size_t(i)]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Long file and folder names are elided rather than widening the dialog.
    libelles_[size_t(i)]->setMinimumWidth(1);
    libelles_[size_t(i)]->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    grille->addWidget(libelles_[size_t(i)], i, 0);
    grille->addWidget(valeurs_[size_t(i)], i, 1);
  }
  grille->setColumnStretch(0, 1);
  QFont gras = libelles_[0]->font();
  gras.setBold(true);
  libelles_[0]->setFont(gras);
  principal->addLayout(grille);
  barre_ = new QProgressBar(this);
  barre_->setRange(0, kEchelle);
  barre_->setValue(0);
  barre_->setTextVisible(false);
  barre_->setFixedHeight(14);
  principal->addWidget(barre_);
  stop_ = new QPushButton(QStringLiteral("&Stop"), this);
  stop_->setMinimumWidth(90);
  stop_->setAutoDefault(false);
  connect(stop_, &QPushButton::clicked, this, &TInfoJauge::stopClique);
  auto* rangee = new QHBoxLayout;
  rangee->addStretch(1);
  rangee->addWidget(stop_);
  rangee->addStretch(1);
  principal->addLayout(rangee);
  resize(kLargeur + 60, kHauteur);
}

// An open question may belong to the parent window and outlive this dialog, so it is closed here
// explicitly.
TInfoJauge::~TInfoJauge() { fermerQuestion(); }

void TInfoJauge::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  if (QWidget* p = parentWidget()) move(p->window()->frameGeometry().center() - rect().center());
}

void TInfoJauge::setLibelle(int ligne, const QString& texte) {
  if (ligne < 1 || ligne > LIGNES) return;
  QLabel* l = libelles_[size_t(ligne - 1)];
  l->setToolTip(texte);
  // The label holds only the shortened text; the property keeps the full one for libelle(). The
  // floor of 60 pixels keeps something readable while the label is still very narrow.
  l->setText(l->fontMetrics().elidedText(texte, Qt::ElideMiddle, std::max(60, l->width())));
  l->setProperty("texteComplet", texte);
}

void TInfoJauge::setValeur(int ligne, const QString& texte) {
  if (ligne < 1 || ligne > LIGNES) return;
  valeurs_[size_t(ligne - 1)]->setText(texte);
}

// Unlike the setters, the two getters do not check the row: it must lie in 1..LIGNES.
QString TInfoJauge::libelle(int ligne) const {
  return libelles_[size_t(ligne - 1)]->property("texteComplet").toString();
}

QString TInfoJauge::valeur(int ligne) const { return valeurs_[size_t(ligne - 1)]->text(); }

void TInfoJauge::setMaximum(long long n) {
  // The maximum is at least 1, because majBarre and pourcentage divide by it.
  maximum_ = n <= 0 ? 1 : n;
  position_ = 0;
  barre_->setValue(0);
}

// The position is clamped to 0..maximum_, then scaled to the bar: 50 out of 200 gives 50 * 10000 /
// 200 = 2500.
void TInfoJauge::majBarre(long long position) {
  position_ = std::min(std::max(position, 0LL), maximum_);
  barre_->setValue(int(position_ * kEchelle / maximum_));
}

int TInfoJauge::pourcentage() const { return int(position_ * 100 / maximum_); }

void TInfoJauge::stopClique() {
  // executer() runs a nested event loop, so a second click can arrive while the question is open;
  // it is ignored.
  if (question_) return;
  QPointer<TInfoJauge> moi(this);
  // The box is deleted here, after its answer is taken, and never on close: the run may
  // end while it is shown and delete this dialog (and the box with it when it is its
  // parent), so both are watched.
  QPointer<TMssBoxOk> boite = new TMssBoxOk(textes_, TMssBoxOk::Genre::Question,
                                            textes_.msg(kMessageArret), false,
                                            parentWidget() ? parentWidget() : this);
  question_ = boite;
  const int reponse = boite->executer();
  // If the box has already been destroyed the pointer is null and the delete does nothing.
  delete boite.data();
  if (!moi) return;  // the run ended and closed the dialog meanwhile
  if (reponse == TMssBoxOk::Oui) setArrete(true);
}

void TInfoJauge::fermerQuestion() {
  // done() ends the nested loop in stopClique with the answer Non, so closing the question does
  // not set the stop flag.
  if (question_) question_->done(TMssBoxOk::Non);
}

void TInfoJauge::paintEvent(QPaintEvent* e) {
  QDialog::paintEvent(e);
  QPainter p(this);
  bandeau(p, rect(), kBande);
}

// ---------------------------------------------------------------------------------

HoteJaugeQt::~HoteJaugeQt() {
  if (dialogue_) delete dialogue_.data();
}

IJauge* HoteJaugeQt::ouvrirJauge(bool visible) {
  // The flag is cleared before the run starts, or a Stop from the previous run would end the new
  // one at its first check.
  arret_.store(false);
  surFilInterface([&] {
    if (!dialogue_) {
      dialogue_ = new TInfoJauge(textes_, arret_, parent_);
    }
    // Zero becomes a maximum of 1 and puts the bar back to the start, also when an existing dialog
    // is reused.
    dialogue_->setMaximum(0);
    dialogue_->setVisible(visible);
    if (visible) dialogue_->raise();
  });
  ouverte_.store(true);
  return this;
}

void HoteJaugeQt::fermerJauge() {
  // Cleared first, so that jauge() already answers null while the dialog is being taken down.
  ouverte_.store(false);
  surFilInterface([&] {
    if (dialogue_) {
      dialogue_->fermerQuestion();
      dialogue_->hide();
      // Deletion is left to the event loop, as a handler of the dialog may still be on the stack.
      // The pointer is nulled at once, so updates still queued find no dialog.
      dialogue_->deleteLater();
      dialogue_ = nullptr;
    }
  });
}

void HoteJaugeQt::poster(std::function<void(TInfoJauge&)> f) {
  if (surFilInterfaceCourant()) {
    if (dialogue_) f(*dialogue_);
    return;
  }
  // The dialog is looked up on the user-interface thread, where it lives.
  QMetaObject::invokeMethod(
      QCoreApplication::instance(), [this, f = std::move(f)] {
        if (dialogue_) f(*dialogue_);
      },
      Qt::QueuedConnection);
}

void HoteJaugeQt::setLibelle(int ligne, std::string_view texte, bool redessiner) {
  // The text is converted to an owned string before posting, since the view may no longer be valid
  // when the closure runs.
  const QString t = depuisAnsi(texte);
  poster([ligne, t](TInfoJauge& d) { d.setLibelle(ligne, t); });
  if (redessiner) laisserMessages();
}

void HoteJaugeQt::setValeur(int ligne, std::string_view texte) {
  const QString t = depuisAnsi(texte);
  poster([ligne, t](TInfoJauge& d) { d.setValeur(ligne, t); });
}

void HoteJaugeQt::setMaximum(long long n) {
  poster([n](TInfoJauge& d) { d.setMaximum(n); });
}

void HoteJaugeQt::majBarre(long long position) {
  poster([position](TInfoJauge& d) { d.majBarre(position); });
  laisserMessages();
}

// On the interface thread the pending events run first, so a click on Stop can be noticed here; on
// another thread this is only a read of the flag.
bool HoteJaugeQt::peutContinuer() {
  laisserMessages();
  return !arret_.load();
}

void HoteJaugeQt::laisserMessages() {
  // Handles pending events for at most about 20 ms, which bounds the time each update takes from a
  // run on this thread.
  if (surFilInterfaceCourant()) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

void HoteJaugeQt::demanderArret() { arret_.store(true); }

}  // namespace varlen
