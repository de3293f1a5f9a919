/*
 * Builds the modal message boxes and lets code on another thread ask through them. A request
 * enters BoitesMessagesQt, whose montrer moves to the interface thread with surFilInterface, runs
 * a TMssBoxOk there and brings back the number of the button pressed. Each button ends the box
 * through done() with its own answer, which executer() returns. The calling thread waits until the
 * box is closed, so locals can be passed by reference.
 */
#include "ui/TMssBoxOk.hpp"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QThread>
#include <QVBoxLayout>

#include "ui/icones.hpp"
#include "ui/textes.hpp"

namespace varlen {

namespace {
constexpr int kLargeur = 334;
constexpr int kHauteur = 195;
constexpr int kBande = 10;
constexpr int kMessageOk = 680;
constexpr int kMessageAnnuler = 661;
constexpr int kMessageOui = 678;
constexpr int kMessageNon = 679;
constexpr int kMessageCase = 1267;
}  // namespace

TMssBoxOk::TMssBoxOk(const Textes& textes, Genre genre, const QString& texte, bool avecCase,
                     QWidget* parent)
    : QDialog(parent), genre_(genre) {
  setWindowTitle(QApplication::applicationName());
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowStaysOnTopHint);
  setModal(true);
  setMinimumSize(kLargeur, kHauteur);
  // The width may grow from 334 to 668 pixels; beyond that the text wraps onto more lines.
  setMaximumWidth(2 * kLargeur);

  auto* principal = new QVBoxLayout(this);
  principal->setContentsMargins(16, 16, 16, 16 + kBande);
  principal->setSpacing(12);

  auto* haut = new QHBoxLayout;
  haut->setSpacing(14);
  auto* icone = new QLabel(this);
  icone->setPixmap(image(Icone::Application, 40));
  icone->setAlignment(Qt::AlignTop);
  haut->addWidget(icone, 0, Qt::AlignTop);
  texte_ = new QLabel(texte, this);
  texte_->setObjectName(QStringLiteral("texte"));
  texte_->setWordWrap(true);
  // Plain text, so that characters such as < or & in a message appear as they are and are not read
  // as markup.
  texte_->setTextFormat(Qt::PlainText);
  texte_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  texte_->setMinimumWidth(249);
  texte_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  haut->addWidget(texte_, 1);
  principal->addLayout(haut, 1);

  // Without the check box case_ stays null, which caseCochee() reports as not checked.
  if (avecCase) {
    case_ = new QCheckBox(textes.msg(kMessageCase), this);
    principal->addWidget(case_);
  }

  auto* rangee = new QHBoxLayout;
  rangee->setSpacing(10);
  principal->addLayout(rangee);
  // The flag passed last marks the default button. Where there is a choice it goes to the answer
  // that declines, except in QuestionOui.
  switch (genre) {
    case Genre::Information:
      ajouterBouton(textes, kMessageOk, Oui, true);
      break;
    case Genre::Confirmation:
      ajouterBouton(textes, kMessageOk, Oui, false);
      ajouterBouton(textes, kMessageAnnuler, Annuler, true);
      break;
    case Genre::QuestionAnnuler:
      ajouterBouton(textes, kMessageOui, Oui, false);
      ajouterBouton(textes, kMessageNon, Non, true);
      ajouterBouton(textes, kMessageAnnuler, Annuler, false);
      break;
    case Genre::Question:
      ajouterBouton(textes, kMessageOui, Oui, false);
      ajouterBouton(textes, kMessageNon, Non, true);
      break;
    case Genre::QuestionOui:
      ajouterBouton(textes, kMessageOui, Oui, true);
      ajouterBouton(textes, kMessageNon, Non, false);
      break;
  }
  // The buttons sit evenly across the width, as a row of equal slots.
  rangee->addStretch(1);
  for (QPushButton* b : boutons_) {
    rangee->addWidget(b);
    rangee->addStretch(1);
  }
  adjustSize();
}

void TMssBoxOk::ajouterBouton(const Textes& textes, int numeroMessage, int reponse, bool focus) {
  auto* b = new QPushButton(textes.bouton(numeroMessage), this);
  b->setProperty("reponse", reponse);
  b->setMinimumWidth(88);
  boutons_.append(b);
  connect(b, &QPushButton::clicked, this, [this, reponse] { done(reponse); });
  // Push buttons in a dialog are auto-default unless told otherwise; turning it off for the others
  // keeps Enter on the intended button when nothing else has the focus.
  b->setAutoDefault(focus);
  b->setDefault(focus);
  if (focus) b->setFocus();
}

void TMssBoxOk::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  if (QWidget* p = parentWidget()) {
    const QRect cadre = p->window()->frameGeometry();
    move(cadre.center() - rect().center());
  }
  raise();
  activateWindow();
  // The focus is set again once the window is shown and activated, so that the keyboard starts on
  // the default button.
  for (QPushButton* b : boutons_)
    if (b->isDefault()) b->setFocus();
}

int TMssBoxOk::executer() {
  // The answer comes back through exec()'s result only: the box may be gone when exec()
  // returns (deleted on close, or with a parent destroyed while it was shown), so no
  // member is read after it. A box closed without a button answers Annuler.
  const int r = exec();
  // Results outside the three answers, such as the 0 of a rejected dialog, become Annuler.
  return r == Oui || r == Non || r == Annuler ? r : Annuler;
}

bool TMssBoxOk::caseCochee() const { return case_ && case_->isChecked(); }

QString TMssBoxOk::texte() const { return texte_->text(); }

void TMssBoxOk::paintEvent(QPaintEvent* e) {
  QDialog::paintEvent(e);
  QPainter p(this);
  bandeau(p, rect(), kBande);
}

// ---------------------------------------------------------------------------------

void surFilInterface(const std::function<void()>& f) {
  QCoreApplication* app = QCoreApplication::instance();
  // On the interface thread the function is called directly: a blocking queued call to the same
  // thread would wait for itself for ever.
  if (!app || QThread::currentThread() == app->thread()) {
    f();
    return;
  }
  // Blocks until f has run, which is why callers may capture their locals by reference.
  QMetaObject::invokeMethod(app, f, Qt::BlockingQueuedConnection);
}

int BoitesMessagesQt::montrer(TMssBoxOk::Genre genre, const QString& texte, bool* coche) {
  // Annuler is the answer that remains if the box never gets to run.
  int reponse = TMssBoxOk::Annuler;
  surFilInterface([&] {
    TMssBoxOk boite(textes_, genre, texte, coche != nullptr, parent_);
    reponse = boite.executer();
    // Read after the box has closed but before it goes out of scope; coche is written whatever
    // button was pressed.
    if (coche) *coche = boite.caseCochee();
  });
  return reponse;
}

void BoitesMessagesQt::information(std::string_view texte) {
  montrer(TMssBoxOk::Genre::Information, depuisAnsi(texte));
}

// The result is true when the user cancels, so OK gives false. This is the opposite sense to
// question().
bool BoitesMessagesQt::confirmation(std::string_view texte) {
  return montrer(TMssBoxOk::Genre::Confirmation, depuisAnsi(texte)) == TMssBoxOk::Annuler;
}

bool BoitesMessagesQt::question(std::string_view texte) {
  return montrer(TMssBoxOk::Genre::Question, depuisAnsi(texte)) == TMssBoxOk::Oui;
}

bool BoitesMessagesQt::questionAvecCase(std::string_view texte, bool ouiParDefaut, bool& coche) {
  // Only the default button differs between the two kinds; the answers and their order are the
  // same.
  const auto genre = ouiParDefaut ? TMssBoxOk::Genre::QuestionOui : TMssBoxOk::Genre::Question;
  return montrer(genre, depuisAnsi(texte), &coche) == TMssBoxOk::Oui;
}

// Returns the raw answer, 1 for Oui, 2 for Non and 3 for Annuler, because a bool could not tell
// Non from Annuler.
int BoitesMessagesQt::questionAvecAnnuler(std::string_view texte) {
  return montrer(TMssBoxOk::Genre::QuestionAnnuler, depuisAnsi(texte));
}

void BoitesMessagesQt::erreurSysteme(std::string_view texte) {
  const QString t = depuisAnsi(texte);
  surFilInterface([&] {
    // Uses a standard box with a fixed title, so it takes nothing from the message catalogue. It
    // is attached to the window that has the focus, or else to parent_.
    QMessageBox boite(QMessageBox::Critical, QStringLiteral("Error - Erreur"), t, QMessageBox::Ok,
                      QApplication::focusWidget() ? QApplication::focusWidget()->window() : parent_.data());
    boite.setWindowModality(Qt::ApplicationModal);
    boite.exec();
  });
}

}  // namespace varlen
