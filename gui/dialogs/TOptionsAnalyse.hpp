// "Options d'analyse": the settings that change what an analysis computes (class
// detection threshold, relations level, quantity of remarkable propositions, Scenario
// on all word categories) and how Word and PDF documents are converted, with the
// converter filters dialog behind "Filtres de conversion actifs".
#pragma once
#include <QDialog>
#include <array>

#include "frame/options.hpp"

class QCheckBox;
class QPushButton;
class QRadioButton;
class QSlider;
class QTabWidget;

namespace varlen {

class ChampEntier;
class Contexte;
class Textes;

class TOptionsAnalyse : public QDialog {
  Q_OBJECT
 public:
  TOptionsAnalyse(Contexte& ctx, const Textes& textes, QWidget* parent = nullptr);

  // Shows the dialog modally (on the "Conversions" page when asked); true when a
  // setting that changes what an analysis reads or computes was changed.
  bool Montrer(bool pageConversions);
  bool changement() const;

  // The warning about the Scenario on all categories, accepted once per program run.
  static bool& avertissementAccepte();

  // Controls, for the tests.
  QTabWidget* pages() const { return pages_; }
  QRadioButton* radioNombre() const { return radioNombre_; }
  QRadioButton* radioPertinence() const { return radioPertinence_; }
  ChampEntier* champSeuilFreq() const { return seuilFreq_; }
  ChampEntier* champSeuilPert() const { return seuilPert_; }
  QRadioButton* radioRelations(int base) const { return relations_[size_t(base - 1)]; }
  QSlider* propositions() const { return propositions_; }
  QCheckBox* caseScenario() const { return scenario_; }
  QRadioButton* radioWordBinaire() const { return wordBinaire_; }
  QRadioButton* radioWordApprofondie() const { return wordApprofondie_; }
  QRadioButton* radioPdfNon() const { return pdfNon_; }
  QRadioButton* radioPdfOui() const { return pdfOui_; }
  QPushButton* boutonAccepter() const { return accepter_; }
  QPushButton* boutonAnnuler() const { return annuler_; }
  QPushButton* boutonFiltres() const { return filtres_; }

 signals:
  void aideDemandee(int sujet);

 private:
  void remplir();
  void AccepterClick();
  void FiltresClick();

  Contexte& ctx_;
  const Textes& textes_;
  OptionsUtilisateur avant_;  // the options at opening
  bool filtresModifies_ = false;
  QTabWidget* pages_ = nullptr;
  QRadioButton* radioNombre_ = nullptr;
  QRadioButton* radioPertinence_ = nullptr;
  ChampEntier* seuilFreq_ = nullptr;
  ChampEntier* seuilPert_ = nullptr;
  std::array<QRadioButton*, 4> relations_{};
  QSlider* propositions_ = nullptr;
  QCheckBox* scenario_ = nullptr;
  QRadioButton* wordBinaire_ = nullptr;
  QRadioButton* wordApprofondie_ = nullptr;
  QRadioButton* pdfNon_ = nullptr;
  QRadioButton* pdfOui_ = nullptr;
  QPushButton* filtres_ = nullptr;
  QPushButton* accepter_ = nullptr;
  QPushButton* annuler_ = nullptr;
  QPushButton* aide_ = nullptr;
};

}  // namespace varlen
