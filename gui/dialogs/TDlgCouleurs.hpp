// "Options (Couleurs)": ten colours of the options' colour table (categories, class,
// graph strokes and objects, background) and the colouring mode of the text view.
// Every change is written at once and the display redrawn; "Annuler" puts back the
// colours and the mode found at opening.
#pragma once
#include <QDialog>
#include <array>
#include <functional>

#include "frame/options.hpp"

class QListWidget;
class QPushButton;
class QRadioButton;

namespace varlen {

class Contexte;
class Textes;

class TDlgCouleurs : public QDialog {
  Q_OBJECT
 public:
  TDlgCouleurs(Contexte& ctx, const Textes& textes, std::function<void()> rafraichir, QWidget* parent = nullptr);

  // The colour chooser (the system colour dialog); replaceable by the tests. Returns an
  // invalid colour when the user cancels.
  std::function<QColor(const QColor& initiale)> choisirCouleur;

  // "Modifier" on the selected line; "Rétablir".
  void ModifierClick();
  void RetablirClick();

  QListWidget* liste() const { return liste_; }
  QRadioButton* radioSelective() const { return selective_; }
  QRadioButton* radioSyntaxique() const { return syntaxique_; }
  QPushButton* boutonModifier() const { return modifier_; }
  QPushButton* boutonRetablir() const { return retablir_; }
  QPushButton* boutonOK() const { return ok_; }
  QPushButton* boutonAnnuler() const { return annuler_; }

 signals:
  void aideDemandee(int sujet);

 protected:
  void reject() override;

 private:
  Contexte& ctx_;
  std::function<void()> rafraichir_;
  std::array<uint8_t, 4 * opt::NombreCouleurs + 64> couleursAvant_{};
  uint8_t coloration_ = 1;
  bool remplissage_ = true;
  QListWidget* liste_ = nullptr;
  QRadioButton* selective_ = nullptr;
  QRadioButton* syntaxique_ = nullptr;
  QPushButton* modifier_ = nullptr;
  QPushButton* retablir_ = nullptr;
  QPushButton* ok_ = nullptr;
  QPushButton* annuler_ = nullptr;
  QPushButton* aide_ = nullptr;
};

}  // namespace varlen
