// "Assistant - Création de Scénarios": starts a new Scenario in the editor, empty,
// built from the classes of the analysed text, or merged from existing files. The
// wizard only collects the choices (kept in the options record); the editor builds.
#pragma once
#include <QDialog>
#include <functional>
#include <initializer_list>
#include <vector>

class QButtonGroup;
class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QStackedWidget;

namespace varlen {

class Contexte;
class Textes;
class BoitesMessagesQt;
class TDlgScenario;

class TAssistantScenario : public QDialog {
  Q_OBJECT
 public:
  static constexpr int MINIMUM_MOTS = 200;

  TAssistantScenario(Contexte& ctx, const Textes& textes, BoitesMessagesQt& boites, TDlgScenario& editeur,
                     QWidget* parent = nullptr);
  int page() const;  // 1..6
  QPushButton* boutonSuivant() const { return suivant_; }
  QPushButton* boutonPrecedent() const { return precedent_; }
  QPushButton* boutonTerminer() const { return terminer_; }
  QRadioButton* choix(int k) const;   // 1 manual, 2 automatic, 3 existing
  QRadioButton* niveau(int k) const;  // 0 univers 1, 1 univers 2, 2 references, 3 unclassified, 4 substantives
  QSpinBox* seuil() const { return seuil_; }
  QCheckBox* sousClasser() const { return sousClasser_; }
  QListWidget* fichiers() const { return fichiers_; }

  void Suivant();
  void Precedent();
  void Terminer();

  // Asked by the main window for the "automatic" choice: open a text.
  std::function<void()> ouvrirTexte;

 private:
  void allerA(int page);
  QWidget* nouvellePage(int titre, std::initializer_list<int> textes);

  Contexte& ctx_;
  const Textes& textes_;
  BoitesMessagesQt& boites_;
  TDlgScenario& editeur_;
  QStackedWidget* pages_ = nullptr;
  QLabel* titre_ = nullptr;
  QButtonGroup* choix_ = nullptr;
  QButtonGroup* niveaux_ = nullptr;
  QSpinBox* seuil_ = nullptr;
  QCheckBox* sousClasser_ = nullptr;
  QListWidget* fichiers_ = nullptr;
  QPushButton* precedent_ = nullptr;
  QPushButton* suivant_ = nullptr;
  QPushButton* terminer_ = nullptr;
  std::vector<int> titres_;
};

}  // namespace varlen
