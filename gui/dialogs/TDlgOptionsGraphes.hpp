// "Options (Graphes)": graph kind, maximum number of graph objects, bursts on all word
// categories and the texture of the objects. Every change is written at once and the
// display redrawn; "Annuler" puts back the kind, the maximum and the bursts option
// found at opening (the texture keeps its new value).
#pragma once
#include <QDialog>
#include <array>
#include <functional>

class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QScrollBar;

namespace varlen {

class Contexte;
class Textes;

class TDlgOptionsGraphes : public QDialog {
  Q_OBJECT
 public:
  // `rafraichir` resets and redraws the main window's display after each change.
  TDlgOptionsGraphes(Contexte& ctx, const Textes& textes, std::function<void()> rafraichir,
                     QWidget* parent = nullptr);

  QRadioButton* radioType(int type) const { return types_[size_t(type - 1)]; }
  QScrollBar* barreObjets() const { return objets_; }
  QLabel* etiquetteObjets() const { return valeurObjets_; }
  QCheckBox* caseRafales() const { return rafales_; }
  QRadioButton* radioTransparente() const { return transparente_; }
  QRadioButton* radio3D() const { return texture3D_; }
  QPushButton* boutonOK() const { return ok_; }
  QPushButton* boutonAnnuler() const { return annuler_; }

 signals:
  void aideDemandee(int sujet);

 protected:
  void reject() override;

 private:
  void change();

  Contexte& ctx_;
  std::function<void()> rafraichir_;
  bool remplissage_ = true;
  int typeAvant_, maxAvant_, rafalesAvant_;
  std::array<QRadioButton*, 5> types_{};
  QScrollBar* objets_ = nullptr;
  QLabel* valeurObjets_ = nullptr;
  QCheckBox* rafales_ = nullptr;
  QRadioButton* transparente_ = nullptr;
  QRadioButton* texture3D_ = nullptr;
  QPushButton* ok_ = nullptr;
  QPushButton* annuler_ = nullptr;
  QPushButton* aide_ = nullptr;
};

}  // namespace varlen
