// The setup wizard of the first run: one user or several users, and for several users
// the folder of the user's parameter files and Scenarios.
#pragma once
#include <QDialog>
#include <optional>

#include "frame/dossiers.hpp"

class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTabBar;

namespace varlen {

class Textes;
class IBoitesMessages;

class TAssistantSetup : public QDialog, public IAssistantInstallation {
  Q_OBJECT
 public:
  TAssistantSetup(const Textes& textes, IBoitesMessages& boites, QWidget* parent = nullptr);

  std::optional<ChoixInstallation> choisir(const EtatCourant& etat) override;

  // The data folder for a chosen folder: a folder of fewer than 4 characters (a root)
  // gets "Paramètres" first; then "Varlen" and the language name.
  static QString dossierDonnees(const QString& choisi, const QString& parametres, const QString& langue);

  // Controls, for the tests.
  int page() const;
  QRadioButton* choixMono() const { return mono_; }
  QRadioButton* choixMulti() const { return multi_; }
  QPushButton* boutonPrecedent() const { return precedent_; }
  QPushButton* boutonSuivant() const { return suivant_; }
  QPushButton* boutonTerminer() const { return terminer_; }
  QCheckBox* caseTextes() const { return textes_exemple_; }
  // Sets the chosen folder as the folder chooser would.
  void setDossierChoisi(const QString& d);
  // The folder chooser; replaceable by the tests.
  std::function<QString(const QString& depart)> choisirDossier;

 private:
  void allerA(int page);
  void suivantClique();
  void precedentClique();
  void terminerClique();
  void dossierClique();

  const Textes& textes_;
  IBoitesMessages& boites_;
  QTabBar* onglets_ = nullptr;
  QStackedWidget* pages_ = nullptr;
  QRadioButton* mono_ = nullptr;
  QRadioButton* multi_ = nullptr;
  QButtonGroup* groupe_ = nullptr;
  QLineEdit* dossier_ = nullptr;
  QCheckBox* textes_exemple_ = nullptr;
  QPushButton* precedent_ = nullptr;
  QPushButton* suivant_ = nullptr;
  QPushButton* terminer_ = nullptr;
  QPushButton* aide_ = nullptr;
  std::optional<ChoixInstallation> choix_;
};

}  // namespace varlen
