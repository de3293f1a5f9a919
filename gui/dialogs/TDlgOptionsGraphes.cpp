/*
 * Applies graph settings live: the handler of each control writes its value into the shared
 * options, then calls change(), which runs the caller's redraw callback. The constructor first
 * records the three values that reject() puts back, then builds the controls and fills them while
 * remplissage_ is true, so that filling them neither writes nor redraws. OK only closes the
 * dialog, because the options already hold what is on screen.
 */
#include "dialogs/TDlgOptionsGraphes.hpp"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include "dialogs/BoutonsDialogue.hpp"
#include "dialogs/messages_dialogues.hpp"
#include "frame/contexte.hpp"
#include "frame/reglages_options.hpp"
#include "ui/textes.hpp"

namespace varlen {

TDlgOptionsGraphes::TDlgOptionsGraphes(Contexte& ctx, const Textes& t, std::function<void()> rafraichir,
                                       QWidget* parent)
    : QDialog(parent), ctx_(ctx), rafraichir_(std::move(rafraichir)) {
  setObjectName(QStringLiteral("DlgOptionsGraphes"));
  setWindowTitle(t.msg(msgdlg::Options) + QStringLiteral(" (") + t.msg(msgdlg::Graphes) + QLatin1Char(')'));
  OptionsUtilisateur& o = ctx_.options;
  // The kind is kept as stored, not as typeGrapheAffiche() shows it, so cancelling restores the
  // exact stored number.
  typeAvant_ = o.i16(opt::TypeGraphe);
  rafalesAvant_ = o.u8(opt::RafalesReferencesSeules);
  maxAvant_ = corrigerMaxObjetsGraphe(o);

  auto* racine = new QVBoxLayout(this);
  auto* type = new QGroupBox(t.msg(msgdlg::Type), this);
  auto* lt = new QGridLayout(type);
  const int libelles[5] = {msgdlg::Aires, msgdlg::Etoile, msgdlg::Repartition, msgdlg::Episodes, msgdlg::Acteurs};
  for (int i = 0; i < 5; ++i) {
    types_[size_t(i)] = new QRadioButton(t.majuscule(libelles[i]), type);
    // Three buttons per row: the fifth one, i = 4, lands in row 1, column 1.
    lt->addWidget(types_[size_t(i)], i / 3, i % 3);
    connect(types_[size_t(i)], &QRadioButton::toggled, this, [this, i](bool on) {
      // Choosing another kind toggles two buttons, the old one off and the new one on; reacting
      // only to the latter gives one write and one redraw.
      if (!on || remplissage_) return;
      // Stored kinds count from 1, so the third button (i = 2) writes 3.
      ecrireReglage(ctx_.options, reglage::TypeGraphe, i + 1);
      change();
    });
  }
  racine->addWidget(type);

  auto* objets = new QGroupBox(t.msg(msgdlg::NombreMaxObjets), this);
  auto* lo = new QHBoxLayout(objets);
  objets_ = new QScrollBar(Qt::Horizontal, objets);
  objets_->setRange(reglage::MaxObjetsGraphe.min, reglage::MaxObjetsGraphe.max);
  objets_->setPageStep(4);
  valeurObjets_ = new QLabel(objets);
  valeurObjets_->setMinimumWidth(valeurObjets_->fontMetrics().horizontalAdvance(QStringLiteral("0000")));
  lo->addWidget(objets_, 1);
  lo->addWidget(valeurObjets_);
  racine->addWidget(objets);
  connect(objets_, &QScrollBar::valueChanged, this, [this](int v) {
    // Done before the test on remplissage_, so the number follows the bar during filling too.
    valeurObjets_->setText(QString::number(v));
    if (remplissage_) return;
    ecrireReglage(ctx_.options, reglage::MaxObjetsGraphe, v);
    change();
  });

  rafales_ = new QCheckBox(t.msg(msgdlg::RafalesToutes), this);
  racine->addWidget(rafales_);
  connect(rafales_, &QCheckBox::toggled, this, [this](bool on) {
    if (remplissage_) return;
    ecrireReglage(ctx_.options, reglage::RafalesToutesCategories, on);
    change();
  });

  auto* texture = new QGroupBox(t.msg(msgdlg::Texture), this);
  auto* lx = new QHBoxLayout(texture);
  transparente_ = new QRadioButton(t.msg(msgdlg::Transparente), texture);
  texture3D_ = new QRadioButton(t.msg(msgdlg::Texture3D), texture);
  lx->addWidget(transparente_);
  lx->addWidget(texture3D_);
  racine->addWidget(texture);
  // One connection serves both buttons: they exclude each other within the group box, so this one
  // toggles whichever is chosen.
  connect(texture3D_, &QRadioButton::toggled, this, [this](bool on) {
    if (remplissage_) return;
    ecrireReglage(ctx_.options, reglage::Texture3D, on);
    change();
  });

  const BoutonsDialogue boutons = ajouterBoutonsDialogue(this, racine, t, msgdlg::OK);
  ok_ = boutons.valider;
  annuler_ = boutons.annuler;
  aide_ = boutons.aide;
  connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
  connect(annuler_, &QPushButton::clicked, this, &QDialog::reject);
  connect(aide_, &QPushButton::clicked, this, [this] { emit aideDemandee(aidedlg::Graphes); });

  // The array counts from 0 and kinds from 1, so the displayed kind has to lie between 1 and 5.
  types_[size_t(typeGrapheAffiche(o) - 1)]->setChecked(true);
  objets_->setValue(maxAvant_);
  // Set explicitly because setValue() emits nothing when the bar already stands at that value, for
  // instance at its minimum.
  valeurObjets_->setText(QString::number(maxAvant_));
  rafales_->setChecked(valeurReglage(o, reglage::RafalesToutesCategories) != 0);
  (o.commutateur(opt::TextureGraphe3D) ? texture3D_ : transparente_)->setChecked(true);
  remplissage_ = false;
}

void TDlgOptionsGraphes::change() {
  if (rafraichir_) rafraichir_();
}

// Escape and the window's close button also arrive here through QDialog. The values go straight
// into the options, without touching the controls, and the display is redrawn before the dialog
// closes.
void TDlgOptionsGraphes::reject() {
  OptionsUtilisateur& o = ctx_.options;
  o.setI16(opt::TypeGraphe, int16_t(typeAvant_));
  o.setI16(opt::MaxObjetsGraphe, int16_t(maxAvant_));
  o.setU8(opt::RafalesReferencesSeules, uint8_t(rafalesAvant_));
  change();
  QDialog::reject();
}

}  // namespace varlen
