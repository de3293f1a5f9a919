// A number field with its spin arrows: the text is kept as typed (so that a wrong
// value can be refused with a message when the dialog is accepted); the arrows and the
// Up and Down keys step a valid value within its bounds.
#pragma once
#include <QWidget>

class QLineEdit;
class QToolButton;

namespace varlen {

class ChampEntier : public QWidget {
  Q_OBJECT
 public:
  ChampEntier(int min, int max, QWidget* parent = nullptr);
  QString texte() const;
  void setValeur(int v);
  QLineEdit* champ() const { return champ_; }
  void pas(int sens);

 signals:
  // The user typed or stepped.
  void modifie();

 protected:
  bool eventFilter(QObject* objet, QEvent* e) override;

 private:
  int min_, max_;
  QLineEdit* champ_ = nullptr;
  QToolButton* haut_ = nullptr;
  QToolButton* bas_ = nullptr;
};

}  // namespace varlen
