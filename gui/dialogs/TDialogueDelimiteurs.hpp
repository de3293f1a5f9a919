// The Delimiters window: the list of marker words, each an exclusion marker (checked:
// the text after it is left out) or an inclusion marker, saved as a ".dlm" file of the
// Delimiters folder and applied to the analysis. Modeless and on top; created at its
// first use and kept until the program ends (closing only hides it).
#pragma once
#include <QDialog>
#include <functional>

#include "linguistic/delimiteurs.hpp"
#include "linguistic/liste_delimiteurs.hpp"

class QCheckBox;
class QLineEdit;
class QListWidget;
class QMenuBar;
class QPushButton;
class QTabWidget;
class QTextBrowser;

namespace varlen {

class Contexte;
class Textes;

class TDialogueDelimiteurs : public QDialog {
  Q_OBJECT
 public:
  TDialogueDelimiteurs(Contexte& ctx, const Textes& textes, QWidget* parent = nullptr);

  // What the main window provides.
  std::function<bool()> texteAnalyse;      // a text is analysed
  std::function<void()> relancerAnalyse;   // re-runs the analysis of the current text
  // The file dialogs (path chosen, empty when cancelled); replaceable by the tests.
  std::function<QString()> choisirOuverture;
  std::function<QString()> choisirEnregistrement;

  // Shows the window again, restored and in front.
  void montrer();
  // The operations of the buttons and menus.
  void AjouterClick();
  void SupprimerClick();
  void ToutInclureClick();
  void ToutExclureClick();
  void AnnulerClick();
  bool Appliquer(bool avecSauvegarde);
  bool Enregistrer();
  bool EnregistrerSous();
  void Nouveau();
  void Ouvrir();

  bool modifie() const { return modifie_; }
  const ListeDelimiteursEditee& listeEditee() const { return liste_; }
  QListWidget* liste() const { return vue_; }
  QLineEdit* champMot() const { return mot_; }
  QCheckBox* caseAfficher() const { return afficher_; }
  QPushButton* boutonAjouter() const { return ajouter_; }
  QPushButton* boutonSupprimer() const { return supprimer_; }
  QPushButton* boutonToutInclure() const { return toutInclure_; }
  QPushButton* boutonToutExclure() const { return toutExclure_; }
  QPushButton* boutonAnnuler() const { return annuler_; }
  QPushButton* boutonAppliquer() const { return appliquer_; }
  QMenuBar* barreMenus() const { return menus_; }
  QTabWidget* pages() const { return pages_; }

 signals:
  void aideDemandee(int sujet);

 protected:
  void closeEvent(QCloseEvent* e) override;
  void dragEnterEvent(QDragEnterEvent* e) override;
  void dropEvent(QDropEvent* e) override;
  bool eventFilter(QObject* objet, QEvent* e) override;

 private:
  void majTitre();
  void chargerListe();
  void afficherListe(int selection);
  void setModifie(bool m);
  bool enregistrerSousNomCourant();
  bool demanderAvantDeQuitter();
  std::string nomFichier() const;

  Contexte& ctx_;
  const Textes& textes_;
  ListeDelimiteursEditee liste_;
  bool modifie_ = false;
  bool afficherApplique_ = false;  // the option's value at the last application
  bool delimiteursChanges_ = false;
  bool remplissage_ = false;
  QMenuBar* menus_ = nullptr;
  QTabWidget* pages_ = nullptr;
  QLineEdit* mot_ = nullptr;
  QListWidget* vue_ = nullptr;
  QCheckBox* afficher_ = nullptr;
  QPushButton* ajouter_ = nullptr;
  QPushButton* supprimer_ = nullptr;
  QPushButton* toutInclure_ = nullptr;
  QPushButton* toutExclure_ = nullptr;
  QPushButton* annuler_ = nullptr;
  QPushButton* appliquer_ = nullptr;
  QTextBrowser* explication_ = nullptr;
};

}  // namespace varlen
