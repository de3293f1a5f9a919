// The word dialog "Chercher / Ajouter": the typed word, the list of its senses given by
// the criteria parser (one can be checked), and the search in the analysed text either
// of the word itself or of the checked sense (a lemma with all its forms, a class, a
// Scenario group).
#pragma once
#include <QDialog>
#include <QStringList>

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace varlen {

class Contexte;
class Textes;
class TScenParser;
class TQenEditForm;
struct NoeudMot;

class TDlgRechMot : public QDialog {
  Q_OBJECT
 public:
  TDlgRechMot(TQenEditForm& fenetre, TScenParser& parseur, QWidget* parent = nullptr);
  ~TDlgRechMot() override;

  // Puts a word in the word field and re-parses it (a dropped or hovered word).
  void setMot(const QString& mot);
  QString mot() const;
  // "Chercher": searches the word itself or the checked sense.
  void ButtonChercherClick();
  // Checks line `row` of the sense list (the others are unchecked).
  void cocherSens(int row);
  int sensCoche() const;
  // The text was closed or analysed again: the next search starts at the beginning.
  void nouveauTexte();

  QComboBox* champMot() const { return mot_; }
  QListWidget* listeSens() const { return liste_; }
  QRadioButton* boutonLuiMeme() const { return luiMeme_; }
  QRadioButton* boutonClasse() const { return classe_; }
  QCheckBox* caseMotEntier() const { return motEntier_; }
  QCheckBox* caseAuDebut() const { return auDebut_; }
  QPushButton* boutonChercher() const { return chercher_; }
  QPushButton* boutonScenario() const { return scenario_; }
  QLabel* ligneEtat() const { return etat_; }
  const QStringList& historique() const { return historique_; }

 protected:
  void closeEvent(QCloseEvent* e) override;
  void dragEnterEvent(QDragEnterEvent* e) override;
  void dropEvent(QDropEvent* e) override;

 private:
  void EditMotChange();
  void remplirListe();
  void sensChange(QListWidgetItem* item);
  void ajouterHistorique(const QString& mot);
  void chercherForme(const std::string& forme, const QString& affiche);
  void pasTrouve(const QString& affiche);
  void ButtonScenarioClick();
  void majBoutons();
  void message(const QString& texte);

  TQenEditForm& fenetre_;
  Contexte& ctx_;
  const Textes& textes_;
  TScenParser& parseur_;
  const NoeudMot* dernier_ = nullptr;
  std::string derniereForme_;
  QStringList historique_;
  bool remplissage_ = false;

  QComboBox* mot_ = nullptr;
  QRadioButton* luiMeme_ = nullptr;
  QRadioButton* classe_ = nullptr;
  QListWidget* liste_ = nullptr;
  QCheckBox* motEntier_ = nullptr;
  QCheckBox* auDebut_ = nullptr;
  QPushButton* chercher_ = nullptr;
  QRadioButton* ajouter_ = nullptr;
  QRadioButton* inserer_ = nullptr;
  QCheckBox* sousGroupe_ = nullptr;
  QPushButton* scenario_ = nullptr;
  QToolButton* repositionnerScenario_ = nullptr;
  QToolButton* figerResultats_ = nullptr;
  QLabel* etat_ = nullptr;
};

}  // namespace varlen
