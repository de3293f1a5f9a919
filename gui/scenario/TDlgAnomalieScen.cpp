/*
 * Lists anomaly lines and turns a chosen line into a search request. remplir fills the list; a
 * click or the search button leads to chercherLigne, which extracts the quoted text and emits it
 * with a flag telling whether the row is the same as last time. The receiver of the signal does
 * the searching.
 */
#include "scenario/TDlgAnomalieScen.hpp"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/textes.hpp"

namespace varlen {

namespace {
constexpr int MSG_CORRIGER = 2408;
constexpr int MSG_ANOMALIES = 2751, MSG_SCENARIO = 2752, MSG_CHERCHER = 2749, MSG_FERMER = 2750;
}  // namespace

TDlgAnomalieScen::TDlgAnomalieScen(const Textes& textes, QWidget* parent) : QDialog(parent, Qt::Tool) {
  setObjectName("TDlgAnomalieScen");
  setWindowTitle(textes.msg(MSG_ANOMALIES) + QStringLiteral(" (") + textes.msg(MSG_SCENARIO) + QLatin1Char(')'));
  auto* v = new QVBoxLayout(this);
  liste_ = new QListWidget(this);
  liste_->setObjectName("ListeAnomalies");
  v->addWidget(liste_, 1);
  auto* boutons = new QDialogButtonBox(this);
  QPushButton* chercher = boutons->addButton(textes.msg(MSG_CHERCHER), QDialogButtonBox::ActionRole);
  QPushButton* fermer = boutons->addButton(textes.msg(MSG_FERMER), QDialogButtonBox::RejectRole);
  v->addWidget(boutons);
  auto* etat = new QLabel(textes.msg(MSG_CORRIGER), this);
  etat->setObjectName("EtatAnomalies");
  etat->setStyleSheet(QStringLiteral("color: #a00000;"));
  v->addWidget(etat);
  connect(chercher, &QPushButton::clicked, this, &TDlgAnomalieScen::chercherLigne);
  connect(fermer, &QPushButton::clicked, this, &QDialog::close);
  connect(liste_, &QListWidget::itemClicked, this, &TDlgAnomalieScen::chercherLigne);
  resize(520, 260);
}

// For a line such as: mot "Chat" double, the result is chat. With fewer than two quotes the result
// is empty.
QString TDlgAnomalieScen::texteDeLigne(const QString& ligne) {
  const int a = ligne.indexOf(QLatin1Char('"'));
  const int b = a < 0 ? -1 : ligne.indexOf(QLatin1Char('"'), a + 1);
  return b < 0 ? QString() : ligne.mid(a + 1, b - a - 1).toLower();
}

void TDlgAnomalieScen::remplir(const QStringList& lignes) {
  liste_->clear();
  liste_->addItems(lignes);
  // No row is -1, so the first search after a refill starts afresh even on the same row number.
  derniereLigne_ = -1;
  if (!lignes.isEmpty()) liste_->setCurrentRow(0);
}

void TDlgAnomalieScen::chercherLigne() {
  const int ligne = liste_->currentRow();
  if (ligne < 0) return;
  const QString texte = texteDeLigne(liste_->item(ligne)->text());
  // A line without quoted text emits nothing and leaves the remembered row unchanged.
  if (texte.isEmpty()) return;
  emit chercher(texte, ligne == derniereLigne_);
  derniereLigne_ = ligne;
}

}  // namespace varlen
