/*
 * Lets the user change option colours and the colouring mode with immediate effect, keeping a copy
 * of the starting values for cancelling. The constructor takes that copy before any control can
 * write. ModifierClick, RetablirClick and the radio buttons then write straight to ctx_.options
 * and call rafraichir_ to redraw the display. The list stores only table indices and its delegate
 * reads the colours live, so a repaint is enough to show a change. Accepting has nothing left to
 * write; reject puts the copy back.
 */
#include "dialogs/TDlgCouleurs.hpp"

#include <QColorDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStyledItemDelegate>
#include <QVBoxLayout>
#include <cstring>

#include "dialogs/BoutonsDialogue.hpp"
#include "dialogs/messages_dialogues.hpp"
#include "frame/contexte.hpp"
#include "frame/reglages_options.hpp"
#include "ui/textes.hpp"

namespace varlen {

namespace {
// A line: the swatch of its colour from 2 to 18 pixels, the caption from 20 pixels.
class DessinLigneCouleur : public QStyledItemDelegate {
 public:
  DessinLigneCouleur(const OptionsUtilisateur& o, QObject* parent) : QStyledItemDelegate(parent), options_(o) {}
  void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const bool choisie = option.state & QStyle::State_Selected;
    p->fillRect(option.rect, option.palette.brush(choisie ? QPalette::Highlight : QPalette::Base));
    const QRect r = option.rect;
    const QRect echantillon(r.left() + 2, r.top() + 1, 16, r.height() - 2);
    // The item's UserRole holds the index of its colour in the options table, not the colour
    // itself.
    p->fillRect(echantillon, couleurOption(options_, index.data(Qt::UserRole).toInt()));
    p->setPen(option.palette.color(QPalette::WindowText));
    // drawRect with a thin pen covers one pixel more than the rectangle's width and height.
    // Shrinking by one keeps the frame inside: 15 wide draws over the 16 pixels of the swatch.
    p->drawRect(echantillon.adjusted(0, 0, -1, -1));
    p->setPen(option.palette.color(choisie ? QPalette::HighlightedText : QPalette::Text));
    p->drawText(r.adjusted(20, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, index.data().toString());
  }
  QSize sizeHint(const QStyleOptionViewItem& o, const QModelIndex& i) const override {
    QSize s = QStyledItemDelegate::sizeHint(o, i);
    // The extra 24 pixels make room for the caption's offset of 20, with 4 to spare. The minimum
    // height of 18 leaves a swatch at least 16 high.
    return {s.width() + 24, std::max(s.height(), 18)};
  }

 private:
  // A reference, so each paint sees the current colours; the options must outlive the list that
  // owns this delegate.
  const OptionsUtilisateur& options_;
};
}  // namespace

TDlgCouleurs::TDlgCouleurs(Contexte& ctx, const Textes& t, std::function<void()> rafraichir, QWidget* parent)
    : QDialog(parent), ctx_(ctx), rafraichir_(std::move(rafraichir)) {
  setObjectName(QStringLiteral("DlgCouleurs"));
  setWindowTitle(t.msg(msgdlg::Options) + QStringLiteral(" (") + t.msg(msgdlg::Couleurs) + QLatin1Char(')'));
  // The copy is a raw block of four bytes per colour plus the 64 bytes after them. reject writes
  // back the same length, so both calls must keep the same start and size.
  std::memcpy(couleursAvant_.data(), &ctx.options.octets[opt::Couleurs], couleursAvant_.size());
  coloration_ = ctx.options.u8(opt::ColorationSelective);
  choisirCouleur = [this](const QColor& c) { return QColorDialog::getColor(c, this); };

  auto* racine = new QVBoxLayout(this);
  auto* haut = new QHBoxLayout;
  liste_ = new QListWidget(this);
  liste_->setItemDelegate(new DessinLigneCouleur(ctx.options, liste_));
  liste_->setToolTip(t.msg(msgdlg::CliquezMoi));
  for (const LigneCouleur& l : lignesCouleurs()) {
    auto* item = new QListWidgetItem(t.msg(l.message), liste_);
    item->setData(Qt::UserRole, l.entree);
  }
  liste_->setCurrentRow(0);
  haut->addWidget(liste_, 1);
  auto* cote = new QVBoxLayout;
  modifier_ = new QPushButton(t.msg(msgdlg::Modifier), this);
  retablir_ = new QPushButton(t.msg(msgdlg::Retablir), this);
  retablir_->setToolTip(t.msg(msgdlg::RetablirDefauts));
  cote->addWidget(modifier_);
  cote->addWidget(retablir_);
  auto* mode = new QGroupBox(t.msg(msgdlg::Coloration), this);
  auto* lm = new QVBoxLayout(mode);
  selective_ = new QRadioButton(t.msg(msgdlg::Selective), mode);
  syntaxique_ = new QRadioButton(t.msg(msgdlg::Syntaxique), mode);
  lm->addWidget(selective_);
  lm->addWidget(syntaxique_);
  cote->addWidget(mode);
  cote->addStretch();
  haut->addLayout(cote);
  racine->addLayout(haut);

  const BoutonsDialogue boutons = ajouterBoutonsDialogue(this, racine, t, msgdlg::OK);
  ok_ = boutons.valider;
  annuler_ = boutons.annuler;
  aide_ = boutons.aide;

  (coloration_ ? selective_ : syntaxique_)->setChecked(true);
  // The two buttons exclude each other, so listening to one is enough: on means selective, off
  // means the other was chosen. The display is redrawn only once the dialog is visible.
  connect(selective_, &QRadioButton::toggled, this, [this](bool on) {
    if (remplissage_) return;
    ecrireReglage(ctx_.options, reglage::ColorationSelective, on);
    if (isVisible() && rafraichir_) rafraichir_();
  });
  connect(modifier_, &QPushButton::clicked, this, &TDlgCouleurs::ModifierClick);
  connect(liste_, &QListWidget::itemDoubleClicked, this, &TDlgCouleurs::ModifierClick);
  connect(retablir_, &QPushButton::clicked, this, &TDlgCouleurs::RetablirClick);
  connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
  connect(annuler_, &QPushButton::clicked, this, &QDialog::reject);
  connect(aide_, &QPushButton::clicked, this, [this] { emit aideDemandee(aidedlg::Couleurs); });
  remplissage_ = false;
  resize(420, 320);
}

void TDlgCouleurs::ModifierClick() {
  QListWidgetItem* item = liste_->currentItem();
  if (!item) return;
  const int entree = item->data(Qt::UserRole).toInt();
  const QColor c = choisirCouleur(couleurOption(ctx_.options, entree));
  // An invalid colour means the chooser was cancelled, so neither the options nor the display is
  // touched.
  if (!c.isValid()) return;
  ctx_.options.setCouleur(entree, couleurRVB(uint8_t(c.red()), uint8_t(c.green()), uint8_t(c.blue())));
  if (rafraichir_) rafraichir_();
  // The items' data has not changed, so the list would not repaint by itself.
  liste_->viewport()->update();
}

void TDlgCouleurs::RetablirClick() {
  reinitialiserCouleurs(ctx_.options);
  liste_->setCurrentRow(0);
  liste_->viewport()->update();
  if (rafraichir_) rafraichir_();
}

// Reached from the Cancel button, the Escape key and the window's close button alike. The values
// are restored before rafraichir_ runs, so the display is redrawn with the former colours and
// mode.
void TDlgCouleurs::reject() {
  std::memcpy(&ctx_.options.octets[opt::Couleurs], couleursAvant_.data(), couleursAvant_.size());
  ctx_.options.setU8(opt::ColorationSelective, coloration_);
  if (rafraichir_) rafraichir_();
  QDialog::reject();
}

}  // namespace varlen
