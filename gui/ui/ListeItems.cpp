/*
 * Shows result lines through a custom delegate, with sorting, a collapsible tree, copying and drag
 * and drop. Three containers work together: parFrequence_ keeps the lines as filled, toutes_ holds
 * them in the current order, and visibles_ maps each row to its place in toutes_. remplir, trier
 * and masquerBranches change this state, then call afficher, which rebuilds visibles_ and the
 * items. Each item carries its place in toutes_ under kRoleLigne, and the delegate reads the line
 * from there.
 */
#include "ui/ListeItems.hpp"

#include <QApplication>
#include <QClipboard>
#include <QCollator>
#include <QDragEnterEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <algorithm>

#include "frame/catalogue.hpp"
#include "ui/ImageTexte.hpp"
#include "ui/icones.hpp"
#include "ui/textes.hpp"

namespace varlen {

namespace {
constexpr int kMessageCopie = 1067;
constexpr int kLargeurListe = 350;  // horizontal extent of the list
constexpr int kColonneArbre = 16;   // expand column of the Scenario tree
constexpr int kRoleLigne = Qt::UserRole + 1;
}  // namespace

// Declared outside the unnamed namespace because the friend declaration in ListeItems names
// varlen::DelegueItems; paint and sizeHint read private members.
class DelegueItems : public QStyledItemDelegate {
 public:
  // The list is also the QObject parent and so deletes the delegate: setItemDelegate does not take
  // ownership.
  explicit DelegueItems(ListeItems* liste) : QStyledItemDelegate(liste), liste_(liste) {}

  QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override {
    return QSize(kLargeurListe, liste_->hauteur_);
  }

  void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const int i = index.data(kRoleLigne).toInt();
    // remplir replaces toutes_ before the items are rebuilt, so an item may briefly hold a number
    // past the end.
    if (i < 0 || i >= int(liste_->toutes_.size())) return;
    const LigneItem& l = liste_->toutes_[size_t(i)];
    const bool choisi = option.state & QStyle::State_Selected;
    const QRect r = option.rect;
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    p->fillRect(r, choisi ? option.palette.highlight() : option.palette.base());
    const QColor encre = choisi ? option.palette.highlightedText().color() : option.palette.text().color();
    int x = r.left() + 2;
    if (l.profondeur >= 0) {
      // Tree lines: one vertical line per level, then the expand sign on parents.
      p->setPen(QPen(QColor(170, 176, 186), 1, Qt::DotLine));
      // Each level takes 12 pixels. At depth 2 the lines stand 8 and 20 pixels from the left edge,
      // and the name starts at 2 + 24 + 14 = 40.
      for (int k = 0; k < l.profondeur; ++k) {
        const int xl = x + k * 12 + 6;
        p->drawLine(xl, r.top(), xl, r.bottom());
      }
      x += l.profondeur * 12;
      if (l.aEnfants) {
        const QRect signe(x + 2, r.center().y() - 4, 9, 9);
        p->setPen(QColor(120, 128, 140));
        p->setBrush(Qt::white);
        p->drawRect(signe);
        p->drawLine(signe.left() + 2, signe.center().y(), signe.right() - 2, signe.center().y());
        // The extra vertical stroke turns the minus into a plus while sub-entries are hidden; the
        // state is shared by the whole tree.
        if (liste_->branchesMasquees_)
          p->drawLine(signe.center().x(), signe.top() + 2, signe.center().x(), signe.bottom() - 2);
      }
      x += 14;
    } else {
      // A line's own colour wins, then the selection colour on the shown row, then the default.
      // montre_ is a row number, not a place in toutes_.
      QColor c = l.couleur.isValid() ? l.couleur : liste_->couleurDefaut;
      if (index.row() == liste_->montre_ && liste_->couleurSelection.isValid() && !l.couleur.isValid())
        c = liste_->couleurSelection;
      const QRect carre(x, r.center().y() - 6, 12, 12);
      p->setPen(QColor(90, 96, 108));
      p->setBrush(c);
      p->drawRect(carre.adjusted(0, 0, -1, -1));
      x += 17;
    }
    // Columns: the name on the left, the figures right-aligned.
    const QStringList colonnes = l.texte.split(QLatin1Char('\t'));
    QStringList droite;
    for (int k = 1; k < colonnes.size(); ++k) {
      if (l.profondeur >= 0 && k == 2) continue;  // the depth is not shown
      const QString c = colonnes[k].trimmed();
      if (!c.isEmpty()) droite << c;
    }
    QString figures = droite.join(QLatin1Char(' '));
    // Columns holding "(", "12" and ")" are joined as "( 12 )" and become "(12)".
    figures.replace(QStringLiteral("( "), QStringLiteral("(")).replace(QStringLiteral(" )"), QStringLiteral(")"));
    const QFontMetrics fm(option.font);
    const int largeurFigures = fm.horizontalAdvance(figures);
    // The figures stay in sight at the right of the visible part of the list.
    const int droiteMax = std::min(r.right(), liste_->viewport()->width() - 1) - 4;
    p->setFont(option.font);
    p->setPen(encre);
    const QRect zoneNom(x, r.top(), droiteMax - largeurFigures - 8 - x, r.height());
    QFont nomPolice = option.font;
    if (l.profondeur == 0 && l.aEnfants) nomPolice.setBold(true);
    p->setFont(nomPolice);
    p->drawText(zoneNom, Qt::AlignVCenter | Qt::AlignLeft,
                QFontMetrics(nomPolice).elidedText(colonnes.value(0), Qt::ElideRight, zoneNom.width()));
    p->setFont(option.font);
    p->setPen(choisi ? encre : QColor(70, 78, 92));
    p->drawText(QRect(droiteMax - largeurFigures, r.top(), largeurFigures, r.height()),
                Qt::AlignVCenter | Qt::AlignRight, figures);
    p->restore();
  }

 private:
  ListeItems* liste_;
};

ListeItems::ListeItems(const Textes& textes, QWidget* parent) : QListWidget(parent), textes_(textes) {
  setObjectName(QStringLiteral("ListeItems"));
  setItemDelegate(new DelegueItems(this));
  setSelectionMode(QAbstractItemView::SingleSelection);
  setUniformItemSizes(true);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setDragEnabled(true);
  setAcceptDrops(true);
  setDragDropMode(QAbstractItemView::DragDrop);
  setDefaultDropAction(Qt::CopyAction);
  couleurDefaut = QColor(228, 231, 236);
  couleurSelection = QColor(0, 0, 255);
  appliquerPolice(false);
}

void ListeItems::appliquerPolice(bool grandes) {
  QFont f = font();
  f.setPointSize(grandes ? 10 : 8);
  setFont(f);
  hauteur_ = grandes ? 20 : 14;
  // The font's real height sets the minimum, so text is not cut where 8 or 10 points need more
  // than 14 or 20 pixels.
  hauteur_ = std::max(hauteur_, QFontMetrics(f).height() + 2);
  doItemsLayout();
}

void ListeItems::vider() {
  toutes_.clear();
  parFrequence_.clear();
  visibles_.clear();
  montre_ = -1;
  arbre_ = triable_ = false;
  clear();
}

void ListeItems::remplir(std::vector<LigneItem> lignes, bool arbre, bool triable) {
  toutes_ = std::move(lignes);
  // The lines come by frequency: that order (and the tree) comes back with it.
  parFrequence_ = toutes_;
  arbre_ = arbre;
  triable_ = triable;
  alphabetique_ = false;
  montre_ = -1;
  afficher();
  scrollToTop();
}

// The line's number is its place in toutes_. It does not enter parFrequence_, which trier copies
// back over toutes_; after vider, triable_ is false and trier leaves such lines alone.
bool ListeItems::ajouterLigne(const QString& texte, const QColor& couleur) {
  LigneItem l;
  l.texte = texte;
  l.couleur = couleur;
  l.index = int32_t(toutes_.size());
  toutes_.push_back(l);
  visibles_.push_back(int(toutes_.size()) - 1);
  auto* item = new QListWidgetItem(this);
  item->setData(kRoleLigne, int(toutes_.size()) - 1);
  item->setText(texte);
  return true;
}

void ListeItems::afficher() {
  clear();
  visibles_.clear();
  for (int i = 0; i < int(toutes_.size()); ++i) {
    const LigneItem& l = toutes_[size_t(i)];
    if (arbre_ && branchesMasquees_ && l.profondeur > 0) continue;
    visibles_.push_back(i);
    auto* item = new QListWidgetItem(this);
    item->setData(kRoleLigne, i);
    item->setText(l.texte);
  }
}

void ListeItems::trier(bool alphabetique) {
  alphabetique_ = alphabetique;
  if (!triable_ || toutes_.empty()) return;
  const LigneItem* montre = (montre_ >= 0 && montre_ < int(visibles_.size())) ? &toutes_[size_t(visibles_[size_t(montre_)])] : nullptr;
  // The number is saved because the next assignment overwrites toutes_, after which the pointer
  // would no longer lead to the same line.
  const int32_t indexMontre = montre ? montre->index : -1;
  toutes_ = parFrequence_;
  if (alphabetique) {
    QCollator c(QLocale(QLocale::French));
    // Starting from the frequency order, the stable sort leaves lines with equal names in that
    // order.
    std::stable_sort(toutes_.begin(), toutes_.end(), [&](const LigneItem& a, const LigneItem& b) {
      return c.compare(nom(a.texte), nom(b.texte)) < 0;
    });
    // The tree keeps its structure by frequency; alphabetical order lists it flat.
    if (arbre_)
      for (LigneItem& l : toutes_) l.profondeur = 0, l.aEnfants = false;
  }
  afficher();
  if (indexMontre >= 0)
    for (int r = 0; r < int(visibles_.size()); ++r)
      if (toutes_[size_t(visibles_[size_t(r)])].index == indexMontre) {
        montre_ = r;
        setCurrentRow(r);
      }
}

void ListeItems::masquerBranches(bool masquer) {
  if (!arbre_) return;
  const int r = currentRow();
  // Row numbers change with the rebuild, so the current line is found again by its index.
  const int32_t garde = (r >= 0 && r < int(visibles_.size())) ? toutes_[size_t(visibles_[size_t(r)])].index : -1;
  branchesMasquees_ = masquer;
  afficher();
  for (int k = 0; k < int(visibles_.size()); ++k)
    if (toutes_[size_t(visibles_[size_t(k)])].index == garde) setCurrentRow(k);
}

QStringList ListeItems::lignes() const {
  QStringList l;
  for (int i : visibles_) l << toutes_[size_t(i)].texte;
  return l;
}

bool ListeItems::copier() {
  QClipboard* c = QApplication::clipboard();
  if (!c) {
    emit message(depuisAnsi(textes_.catalogue().messageGarde(garde::Erreur)));
    return false;
  }
  // Only shown rows are copied, in their present order; an empty list gives a single line break.
  c->setText(lignes().join(QLatin1Char('\n')) + QLatin1Char('\n'));
  emit message(textes_.msg(kMessageCopie));
  return true;
}

// The pointer leads into toutes_ and is valid only until that vector is refilled, sorted, extended
// or cleared.
const LigneItem* ListeItems::ligne(int row) const {
  if (row < 0 || row >= int(visibles_.size())) return nullptr;
  return &toutes_[size_t(visibles_[size_t(row)])];
}

QString ListeItems::nom(const QString& ligne) { return ligne.section(QLatin1Char('\t'), 0, 0); }

void ListeItems::setCouleurLigne(int row, const QColor& c) {
  if (row < 0 || row >= int(visibles_.size())) return;
  toutes_[size_t(visibles_[size_t(row)])].couleur = c;
  viewport()->update();
}

void ListeItems::setItemMontre(int row) {
  montre_ = row;
  viewport()->update();
}

QStringList ListeItems::mimeTypes() const {
  return {QString::fromLatin1(MIME_ITEM), QStringLiteral("text/plain")};
}

QMimeData* ListeItems::mimeData(const QList<QListWidgetItem*>& items) const {
  if (items.isEmpty()) return nullptr;
  auto* d = new QMimeData;
  const QString n = nom(items.first()->text());
  d->setData(QString::fromLatin1(MIME_ITEM), n.toUtf8());
  d->setText(n);
  return d;
}

void ListeItems::dragEnterEvent(QDragEnterEvent* e) {
  if (e->mimeData()->hasFormat(QString::fromLatin1(MIME_MOT_TEXTE)) ||
      e->mimeData()->hasFormat(QString::fromLatin1(MIME_ITEM)))
    e->acceptProposedAction();
  else
    e->ignore();
}

void ListeItems::dragMoveEvent(QDragMoveEvent* e) {
  if (e->mimeData()->hasFormat(QString::fromLatin1(MIME_MOT_TEXTE)) ||
      e->mimeData()->hasFormat(QString::fromLatin1(MIME_ITEM)))
    e->acceptProposedAction();
  else
    e->ignore();
}

// The base class is not called, so Qt inserts no row of its own. Reporting a copy, not a move,
// keeps the source view from removing the dragged row.
void ListeItems::dropEvent(QDropEvent* e) {
  // A word from the text image is searched; an item of a list does nothing.
  if (e->mimeData()->hasFormat(QString::fromLatin1(MIME_MOT_TEXTE)))
    emit motDepose(e->mimeData()->data(QString::fromLatin1(MIME_MOT_TEXTE)));
  e->setDropAction(Qt::CopyAction);
  e->accept();
}

void ListeItems::mousePressEvent(QMouseEvent* e) {
  if (arbre_ && e->position().x() < kColonneArbre && e->button() == Qt::LeftButton) {
    // Returning before the base class leaves the current row and selection alone. The signal only
    // asks: branchesMasquees_ changes in masquerBranches.
    emit basculerBranches();
    return;
  }
  QListWidget::mousePressEvent(e);
}

}  // namespace varlen
