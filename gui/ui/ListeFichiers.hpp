// The list of the "Fichiers" tab: the documents gathered for one analysis.
#pragma once
#include <QListWidget>
#include <QStringList>

namespace varlen {

class ListeFichiers : public QListWidget {
  Q_OBJECT
 public:
  explicit ListeFichiers(QWidget* parent = nullptr);

  QStringList chemins() const;
  void remplacer(const QStringList& chemins);
  // Appends the paths not already listed (compared exactly); the number appended.
  int ajouter(const QStringList& chemins);
  void retirerSelection();
  void trierUneFois();

 signals:
  void contenuChange();
};

}  // namespace varlen
