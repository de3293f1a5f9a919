/*
 * Runs a modal dialog that lists the external converters and lets the user switch each one on or
 * off. The constructor copies the switches from the options into actifs_, the check box edits that
 * copy for the selected row, and OKClick writes it back, so leaving by the cancel button keeps the
 * options as they were. Row i of the list, descriptions_[i] and actifs_[i] stand for the same
 * converter, so the three must keep the same order.
 */
#include "dialogs/TOptionsDesFiltresDeConversion.hpp"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "dialogs/BoutonsDialogue.hpp"
#include "dialogs/messages_dialogues.hpp"
#include "frame/contexte.hpp"
#include "frame/options.hpp"
#include "ui/textes.hpp"

namespace varlen {

TOptionsDesFiltresDeConversion::TOptionsDesFiltresDeConversion(Contexte& ctx, const Textes& t, QWidget* parent)
    : QDialog(parent), ctx_(ctx), textes_(t), descriptions_(Convertisseurs::descriptions()) {
  setObjectName(QStringLiteral("OptionsDesFiltresDeConversion"));
  setWindowTitle(t.msg(msgdlg::StatutPilotes));
  setToolTip(t.msg(msgdlg::Precaution));
  // optionInactive is the stored value that means "off", since some options may be kept inverted.
  // Comparing with != gives "active" for both kinds: with optionInactive true, a stored true reads
  // as inactive and a stored false as active.
  for (const Convertisseurs::Description& d : descriptions_)
    actifs_.push_back(ctx.options.commutateur(d.option) != d.optionInactive);

  auto* racine = new QVBoxLayout(this);
  auto* haut = new QHBoxLayout;
  liste_ = new QListWidget(this);
  for (const Convertisseurs::Description& d : descriptions_) liste_->addItem(depuisAnsi(d.nom));
  liste_->setMinimumWidth(liste_->sizeHintForColumn(0) + 24);
  haut->addWidget(liste_);
  auto* droite = new QVBoxLayout;
  grille_ = new QTableWidget(3, 1, this);
  grille_->setVerticalHeaderLabels({t.msg(msgdlg::Format), t.msg(msgdlg::Bibliotheque), t.msg(msgdlg::Etat)});
  grille_->horizontalHeader()->hide();
  grille_->horizontalHeader()->setStretchLastSection(true);
  grille_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grille_->setMinimumWidth(300);
  grille_->setFixedHeight(grille_->verticalHeader()->length() + 4);
  grille_->setContextMenuPolicy(Qt::ActionsContextMenu);
  auto* copier = new QAction(t.msg(msgdlg::CopierPressePapiers), grille_);
  grille_->addAction(copier);
  connect(copier, &QAction::triggered, this, [this] { QApplication::clipboard()->setText(texteGrille()); });
  droite->addWidget(grille_);
  actif_ = new QCheckBox(t.msg(msgdlg::Actif), this);
  droite->addWidget(actif_);
  retablir_ = new QPushButton(t.msg(msgdlg::RetablirDefauts), this);
  auto* lr = new QHBoxLayout;
  lr->addWidget(retablir_);
  lr->addStretch();
  droite->addLayout(lr);
  auto* precaution = new QLabel(t.msg(msgdlg::Precaution), this);
  precaution->setEnabled(false);
  droite->addWidget(precaution);
  droite->addStretch();
  haut->addLayout(droite, 1);
  racine->addLayout(haut);

  const BoutonsDialogue boutons = ajouterBoutonsDialogue(this, racine, t, msgdlg::OK);
  ok_ = boutons.valider;
  annuler_ = boutons.annuler;
  aide_ = boutons.aide;

  // Connected before setCurrentRow(0) below, because it is that first selection that fills the
  // grid and the check box.
  connect(liste_, &QListWidget::currentRowChanged, this, &TOptionsDesFiltresDeConversion::montrerFiltre);
  connect(actif_, &QCheckBox::toggled, this, [this](bool on) {
    const int i = liste_->currentRow();
    if (i < 0) return;
    actifs_[size_t(i)] = on;
    actif_->setText(textes_.msg(on ? msgdlg::Actif : msgdlg::Inactif));
    // The table owns its items and deletes the one being replaced, so a new item can be set at
    // each toggle.
    grille_->setItem(2, 0, new QTableWidgetItem(actif_->text()));
  });
  connect(retablir_, &QPushButton::clicked, this, [this] {
    const int i = liste_->currentRow();
    if (i < 0) return;
    OptionsUtilisateur defauts;
    defauts.reinitialiser();
    const Convertisseurs::Description& d = descriptions_[size_t(i)];
    // Goes through the toggled handler above, which updates actifs_, the label and the state cell.
    // When the box already shows the default, no signal is sent and nothing changes.
    actif_->setChecked(defauts.commutateur(d.option) != d.optionInactive);
  });
  connect(ok_, &QPushButton::clicked, this, &TOptionsDesFiltresDeConversion::OKClick);
  connect(annuler_, &QPushButton::clicked, this, &QDialog::reject);
  connect(aide_, &QPushButton::clicked, this, [this] { emit aideDemandee(aidedlg::OptionsAnalyse); });
  liste_->setCurrentRow(0);
  resize(640, 300);
}

void TOptionsDesFiltresDeConversion::montrerFiltre(int index) {
  if (index < 0 || index >= int(descriptions_.size())) return;
  const Convertisseurs::Description& d = descriptions_[size_t(index)];
  grille_->setItem(0, 0, new QTableWidgetItem(depuisAnsi(d.extension)));
  grille_->setItem(1, 0, new QTableWidgetItem(depuisUtf8(d.bibliotheque)));
  const bool on = actifs_[size_t(index)];
  // Loading the state of a row is not an edit, so the toggled handler must not run here. The label
  // and the state cell, which it would have refreshed, are therefore set by hand just after.
  actif_->blockSignals(true);
  actif_->setChecked(on);
  actif_->blockSignals(false);
  actif_->setText(textes_.msg(on ? msgdlg::Actif : msgdlg::Inactif));
  grille_->setItem(2, 0, new QTableWidgetItem(actif_->text()));
}

QString TOptionsDesFiltresDeConversion::texteGrille() const {
  QString r;
  for (int i = 0; i < 3; ++i) {
    const QTableWidgetItem* v = grille_->item(i, 0);
    r += grille_->verticalHeaderItem(i)->text() + QLatin1Char('\t') + (v ? v->text() : QStringLiteral("?")) +
         QStringLiteral("\r\n");
  }
  return r;
}

bool TOptionsDesFiltresDeConversion::Montrer() {
  modifie_ = false;
  exec();
  return modifie_;
}

void TOptionsDesFiltresDeConversion::OKClick() {
  for (size_t i = 0; i < descriptions_.size(); ++i) {
    const Convertisseurs::Description& d = descriptions_[i];
    // Reverse of the mapping in the constructor: an active converter whose optionInactive is true
    // is stored as false. The comparison that follows must come before setCommutateur, or no
    // change would ever be seen.
    const bool stocke = actifs_[i] != d.optionInactive;
    if (ctx_.options.commutateur(d.option) != stocke) modifie_ = true;
    ctx_.options.setCommutateur(d.option, stocke);
  }
  accept();
}

}  // namespace varlen
