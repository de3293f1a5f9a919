// The terminology extractor "Extraction terminologique": the recurring expressions
// built on nouns and the recurring nouns the Scenario does not classify, with their
// counts; a line selected is located in the text.
#pragma once
#include <QDialog>
#include <cstdint>

#include "wordsearch/terminologie.hpp"

class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace varlen {

class Contexte;
class Textes;
class TQenEditForm;
struct NoeudMot;

class TDlgExtracteurTerminologique : public QDialog {
  Q_OBJECT
 public:
  explicit TDlgExtracteurTerminologique(TQenEditForm& fenetre, QWidget* parent = nullptr);
  ~TDlgExtracteurTerminologique() override;

  // Runs the extraction on the current analysis and fills the list ("Rétablir").
  void Extraire();
  // A line was selected: its expression in the status line, its head located in the text.
  void selectionnerLigne(int row);
  // The list on the clipboard, one line per term.
  void Copier();

  QListWidget* liste() const { return liste_; }
  QLabel* ligneEtat() const { return etat_; }
  QPushButton* boutonRetablir() const { return retablir_; }
  QRadioButton* boutonExpressions() const { return expressions_; }
  QRadioButton* boutonNonClasses() const { return nonClasses_; }
  QRadioButton* boutonTout() const { return tout_; }
  QRadioButton* boutonSignificatifs() const { return significatifs_; }
  const ResultatTerminologie& resultat() const { return resultat_; }

 protected:
  void closeEvent(QCloseEvent* e) override;

 private:
  OptionsTerminologie options() const;
  void InsererSelection();

  TQenEditForm& fenetre_;
  Contexte& ctx_;
  const Textes& textes_;
  ResultatTerminologie resultat_;
  int derniereLigne_ = -1;
  const NoeudMot* dernier_ = nullptr;

  QListWidget* liste_ = nullptr;
  QLabel* etat_ = nullptr;
  QPushButton* retablir_ = nullptr;
  QPushButton* inserer_ = nullptr;
  QRadioButton* expressions_ = nullptr;
  QRadioButton* nonClasses_ = nullptr;
  QRadioButton* tout_ = nullptr;
  QRadioButton* significatifs_ = nullptr;
  QRadioButton* toutFiltre_ = nullptr;
  QCheckBox* rechercheAuto_ = nullptr;
  QCheckBox* localiserTexte_ = nullptr;
  QRadioButton* ajouter_ = nullptr;
  QRadioButton* insererGroupe_ = nullptr;
  QCheckBox* sousGroupe_ = nullptr;
};

}  // namespace varlen
