// "Options générales": settings of the result display, of the Scenario tool and of the
// installation. "OK" stores every control; "Annuler" stores nothing. The graph options
// and colours dialogs open from its first page.
#pragma once
#include <QDialog>
#include <functional>

class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace varlen {

class ChampEntier;
class Contexte;
class Textes;

class TDlgOptionsGenerales : public QDialog {
  Q_OBJECT
 public:
  // `rafraichir` resets and redraws the main window's display (for the graph options
  // and colours dialogs opened from here).
  TDlgOptionsGenerales(Contexte& ctx, const Textes& textes, std::function<void()> rafraichir,
                       QWidget* parent = nullptr);

  // Shows the dialog modally, on the "Scénario" page when asked; true on "OK".
  bool Montrer(bool pageScenario);

  // What the buttons open; replaceable by the tests.
  std::function<void(const QString& dossier)> ouvrirDossier;
  // Runs the setup wizard again; true when a new choice was recorded.
  std::function<bool()> modifierInstallation;
  // Ends the program (after the installation was changed).
  std::function<void()> quitter;

  QTabWidget* pages() const { return pages_; }
  QCheckBox* casePanneauInfo() const { return panneauInfo_; }
  QCheckBox* caseHistorique() const { return historique_; }
  QCheckBox* caseGrandesPolices() const { return grandesPolices_; }
  QCheckBox* caseUnderscore() const { return underscore_; }
  QCheckBox* caseNomsFichiers() const { return nomsFichiers_; }
  QRadioButton* radioPropositions() const { return propositions_; }
  QRadioButton* radioContexte() const { return contexte_; }
  ChampEntier* champMemoire() const { return memoire_; }
  QCheckBox* caseAssistant() const { return assistant_; }
  QCheckBox* caseConfirmer() const { return confirmer_; }
  QCheckBox* caseOuvrirScenario() const { return ouvrirScenario_; }
  QCheckBox* caseMajuscule() const { return majuscule_; }
  QCheckBox* caseSansAccent() const { return sansAccent_; }
  QRadioButton* radioTriAlpha() const { return triAlpha_; }
  QRadioButton* radioTriFrequence() const { return triFrequence_; }
  QPushButton* boutonGraphes() const { return graphes_; }
  QPushButton* boutonCouleurs() const { return couleurs_; }
  QPushButton* boutonModifier() const { return modifier_; }
  QPushButton* boutonInformations() const { return informations_; }
  QPushButton* boutonOK() const { return ok_; }
  QPushButton* boutonAnnuler() const { return annuler_; }

 signals:
  void aideDemandee(int sujet);

 private:
  void OKClick();
  void ModifierClick();

  Contexte& ctx_;
  const Textes& textes_;
  std::function<void()> rafraichir_;
  QTabWidget* pages_ = nullptr;
  QCheckBox* panneauInfo_ = nullptr;
  QCheckBox* historique_ = nullptr;
  QCheckBox* grandesPolices_ = nullptr;
  QCheckBox* underscore_ = nullptr;
  QCheckBox* nomsFichiers_ = nullptr;
  QRadioButton* propositions_ = nullptr;
  QRadioButton* contexte_ = nullptr;
  ChampEntier* memoire_ = nullptr;
  QCheckBox* assistant_ = nullptr;
  QCheckBox* confirmer_ = nullptr;
  QCheckBox* ouvrirScenario_ = nullptr;
  QCheckBox* majuscule_ = nullptr;
  QCheckBox* sansAccent_ = nullptr;
  QRadioButton* triAlpha_ = nullptr;
  QRadioButton* triFrequence_ = nullptr;
  QPushButton* graphes_ = nullptr;
  QPushButton* couleurs_ = nullptr;
  QPushButton* modifier_ = nullptr;
  QPushButton* informations_ = nullptr;
  QPushButton* ok_ = nullptr;
  QPushButton* annuler_ = nullptr;
  QPushButton* aide_ = nullptr;
};

}  // namespace varlen
