// "Statut des pilotes de conversion externes": the whole-document converters, each
// with its format, its library and version, and its switch; "Rétablir les valeurs par
// défaut" puts the selected converter's switch back to its default. The switches are
// stored on "OK".
#pragma once
#include <QDialog>
#include <vector>

#include "converters/convertisseurs.hpp"

class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;
class QTableWidget;

namespace varlen {

class Contexte;
class Textes;

class TOptionsDesFiltresDeConversion : public QDialog {
  Q_OBJECT
 public:
  TOptionsDesFiltresDeConversion(Contexte& ctx, const Textes& textes, QWidget* parent = nullptr);

  // Shows the dialog modally; true when "OK" changed a switch.
  bool Montrer();
  // The three rows of the grid as copied: label, tab, value, CR LF each.
  QString texteGrille() const;

  QListWidget* liste() const { return liste_; }
  QTableWidget* grille() const { return grille_; }
  QCheckBox* caseActif() const { return actif_; }
  QPushButton* boutonRetablir() const { return retablir_; }
  QPushButton* boutonOK() const { return ok_; }
  QPushButton* boutonAnnuler() const { return annuler_; }

 signals:
  void aideDemandee(int sujet);

 private:
  void montrerFiltre(int index);
  void OKClick();

  Contexte& ctx_;
  const Textes& textes_;
  std::vector<Convertisseurs::Description> descriptions_;
  std::vector<bool> actifs_;  // the working copy of the switches
  QListWidget* liste_ = nullptr;
  QTableWidget* grille_ = nullptr;
  QCheckBox* actif_ = nullptr;
  QPushButton* retablir_ = nullptr;
  QPushButton* ok_ = nullptr;
  QPushButton* annuler_ = nullptr;
  QPushButton* aide_ = nullptr;
  bool modifie_ = false;
};

}  // namespace varlen
