// The anomalies of a Scenario found by the last index build, one line each. Clicking a
// line or "Chercher" finds its entry in the Scenario editor (again from the next match
// while the same line stays selected).
#pragma once
#include <QDialog>
#include <QStringList>

class QListWidget;
class QStatusBar;

namespace varlen {

class Textes;

class TDlgAnomalieScen : public QDialog {
  Q_OBJECT
 public:
  TDlgAnomalieScen(const Textes& textes, QWidget* parent = nullptr);
  void remplir(const QStringList& lignes);
  QListWidget* liste() const { return liste_; }
  // The text between the first pair of double quotes, lower-cased.
  static QString texteDeLigne(const QString& ligne);

 signals:
  // `suite`: the same line as the previous search (continue after its match).
  void chercher(const QString& texte, bool suite);

 private:
  void chercherLigne();
  QListWidget* liste_ = nullptr;
  int derniereLigne_ = -1;
};

}  // namespace varlen
