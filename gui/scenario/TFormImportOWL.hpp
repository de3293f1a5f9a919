// "OWL Import Filter": imports an ontology into the Scenario "OwlOutput.scn" of the
// Scenario folder, with its options, a progress bar with Stop and the log of the three
// steps shown once the import ends (and written next to the ontology).
#pragma once
#include <QDialog>

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

namespace varlen {

class Contexte;
class Textes;

class TFormImportOWL : public QDialog {
  Q_OBJECT
 public:
  TFormImportOWL(Contexte& ctx, const Textes& textes, const QString& ontologie, QWidget* parent = nullptr);
  // The Scenario written by the last import, empty when none.
  QString scenarioEcrit() const { return scenario_; }
  QPlainTextEdit* journal() const { return journal_; }
  QPushButton* boutonOk() const { return ok_; }
  QCheckBox* CheckBoxOWLPluriels = nullptr;
  QCheckBox* CheckBoxConvertUnicode = nullptr;
  QCheckBox* CheckBoxDiscardOtherLanguages = nullptr;
  QCheckBox* CheckBoxIgnoreRestrictions = nullptr;
  QCheckBox* CheckBoxLogDetaillee = nullptr;
  QCheckBox* CheckBoxDumpInputBufferDansLogFile = nullptr;

  // Runs the three steps; true when the Scenario was written.
  bool importer();

 private:
  Contexte& ctx_;
  QString ontologie_;
  QString scenario_;
  QPlainTextEdit* journal_ = nullptr;
  QLabel* etat_ = nullptr;
  QProgressBar* barre_ = nullptr;
  QPushButton* ok_ = nullptr;
  QPushButton* annuler_ = nullptr;
  QPushButton* arret_ = nullptr;
  bool arretDemande_ = false;
  bool enCours_ = false;
};

}  // namespace varlen
