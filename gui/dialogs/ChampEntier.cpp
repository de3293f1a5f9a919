/*
 * Pairs a line edit with two small arrow buttons and reports changes through one signal. The arrow
 * buttons and the Up and Down keys both end in pas(), which reads the text, steps it, clamps it
 * and writes it back. Typed text is not checked here, so a reader of texte() must validate it.
 */
#include "dialogs/ChampEntier.hpp"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include "frame/reglages_options.hpp"

namespace varlen {

ChampEntier::ChampEntier(int min, int max, QWidget* parent) : QWidget(parent), min_(min), max_(max) {
  auto* l = new QHBoxLayout(this);
  l->setContentsMargins(0, 0, 0, 0);
  l->setSpacing(1);
  champ_ = new QLineEdit(this);
  champ_->setMaxLength(6);
  champ_->setFixedWidth(champ_->fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 14);
  champ_->setAlignment(Qt::AlignRight);
  champ_->installEventFilter(this);
  l->addWidget(champ_);
  auto* fleches = new QVBoxLayout;
  fleches->setContentsMargins(0, 0, 0, 0);
  fleches->setSpacing(0);
  haut_ = new QToolButton(this);
  haut_->setArrowType(Qt::UpArrow);
  bas_ = new QToolButton(this);
  bas_->setArrowType(Qt::DownArrow);
  for (QToolButton* b : {haut_, bas_}) {
    b->setFixedSize(16, 11);
    b->setAutoRepeat(true);
    b->setFocusPolicy(Qt::NoFocus);
    fleches->addWidget(b);
  }
  l->addLayout(fleches);
  l->addStretch();
  connect(haut_, &QToolButton::clicked, this, [this] { pas(1); });
  connect(bas_, &QToolButton::clicked, this, [this] { pas(-1); });
  connect(champ_, &QLineEdit::textEdited, this, &ChampEntier::modifie);
}

QString ChampEntier::texte() const { return champ_->text(); }

void ChampEntier::setValeur(int v) { champ_->setText(QString::number(v)); }

void ChampEntier::pas(int sens) {
  // The 16-bit limits, wider than min_ and max_, let an out-of-range number still be stepped, then
  // clamped: with bounds 1 to 10, 50 stepped up gives 51, then 10. Unreadable text starts from
  // min_ going up, max_ going down.
  const std::optional<int> v = lireEntierBorne(champ_->text().toStdString(), INT16_MIN, INT16_MAX);
  int n = v ? *v + sens : (sens > 0 ? min_ : max_);
  n = std::clamp(n, min_, max_);
  champ_->setText(QString::number(n));
  // setText() does not raise textEdited, so the signal is sent by hand.
  emit modifie();
}

bool ChampEntier::eventFilter(QObject* objet, QEvent* e) {
  if (objet == champ_ && e->type() == QEvent::KeyPress) {
    const int k = static_cast<QKeyEvent*>(e)->key();
    if (k == Qt::Key_Up || k == Qt::Key_Down) {
      pas(k == Qt::Key_Up ? 1 : -1);
      return true;
    }
  }
  return QWidget::eventFilter(objet, e);
}

}  // namespace varlen
