/*
 * Keeps a list of file paths whose row texts are the only store: chemins reads them back in row
 * order. The calls that fill, extend, prune or sort the list each end with one contenuChange, even
 * when nothing changed.
 */
#include "ui/ListeFichiers.hpp"

#include <QSet>

#include "ui/icones.hpp"

namespace varlen {

ListeFichiers::ListeFichiers(QWidget* parent) : QListWidget(parent) {
  setObjectName(QStringLiteral("ListeFichiers"));
  setSelectionMode(QAbstractItemView::ExtendedSelection);
  setAlternatingRowColors(true);
  setUniformItemSizes(true);
}

QStringList ListeFichiers::chemins() const {
  QStringList l;
  l.reserve(count());
  for (int i = 0; i < count(); ++i) l << item(i)->text();
  return l;
}

void ListeFichiers::remplacer(const QStringList& chemins) {
  clear();
  const QIcon i = icone(Icone::Fichier);
  for (const QString& c : chemins) new QListWidgetItem(i, c, this);
  emit contenuChange();
}

int ListeFichiers::ajouter(const QStringList& chemins) {
  QSet<QString> presents;
  for (int i = 0; i < count(); ++i) presents.insert(item(i)->text());
  int n = 0;
  const QIcon i = icone(Icone::Fichier);
  for (const QString& c : chemins) {
    if (presents.contains(c)) continue;
    // Also catches repeats inside the argument: a, a, b given to an empty list adds two rows.
    presents.insert(c);
    new QListWidgetItem(i, c, this);
    ++n;
  }
  emit contenuChange();
  return n;
}

void ListeFichiers::retirerSelection() {
  // Deleting an item takes its row out of the widget; selectedItems returned a separate list, so
  // the loop stays valid.
  for (QListWidgetItem* i : selectedItems()) delete i;
  emit contenuChange();
}

void ListeFichiers::trierUneFois() {
  sortItems(Qt::AscendingOrder);
  emit contenuChange();
}

}  // namespace varlen
