// "Générer un rapport": the Scenario results of the current analysis as statistics
// tables (the selected class, its whole branch, or the whole Scenario), with optional
// charts, written as a spreadsheet workbook and opened with the desktop's default
// application when asked.
#pragma once
#include <QDialog>
#include <functional>

#include "exports/rapport_tableur.hpp"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QWidget;

namespace varlen {

class Contexte;
class Textes;

class TDlgReportMng : public QDialog {
  Q_OBJECT
 public:
  // `selection`: the Scenario class selected in the result list, 0 for none.
  TDlgReportMng(Contexte& ctx, const Textes& textes, uint32_t selection, std::function<void(int)> aide,
                QWidget* parent = nullptr);

  // "OK": stores the settings, then asks where to write the workbook (unless
  // `chemin` is given), writes it and closes; stays open with the reason in the
  // status bar when nothing can be reported or the file cannot be written.
  void ButtonOKClick(const QString& chemin = QString());

  QString messageEtat() const;
  QString nombreTableaux() const;
  ParametresRapport parametres() const;
  QComboBox* comboType() const { return type_; }
  QButtonGroup* groupeNature() const { return nature_; }
  QSpinBox* champMax() const { return max_; }
  QCheckBox* caseGraphes() const { return graphes_; }
  QCheckBox* caseOuvrir() const { return ouvrir_; }
  QPushButton* boutonOK() const { return ok_; }
  QWidget* pageParametres() const { return parametres_; }
  QTabWidget* pages() const { return pages_; }
  // The workbook written by the last OK (empty when none).
  QString classeurEcrit() const { return ecrit_; }

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  void etat(const QString& texte);
  void refuser(int message);

  Contexte& ctx_;
  const Textes& textes_;
  uint32_t selection_;
  std::function<void(int)> aide_;
  std::vector<ClasseRapport> classes_;
  bool verifie_ = false;
  QTabWidget* pages_ = nullptr;
  QWidget* parametres_ = nullptr;
  QComboBox* type_ = nullptr;
  QButtonGroup* nature_ = nullptr;
  QSpinBox* max_ = nullptr;
  QCheckBox* graphes_ = nullptr;
  QCheckBox* ouvrir_ = nullptr;
  QPushButton* ok_ = nullptr;
  QPushButton* quitter_ = nullptr;
  QLabel* panneau0_ = nullptr;
  QLabel* panneau1_ = nullptr;
  QString ecrit_;
};

}  // namespace varlen
