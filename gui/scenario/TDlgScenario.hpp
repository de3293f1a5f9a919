// "Outil Scénario": the tool window in which the user builds and keeps a Scenario. It
// draws the tree of the core's ArbreScenario and turns commands, drops and keys into its
// edits; opening, saving, merging and building go through core/scenario as well. One
// window exists; it stays beside the main window, which drives it through the public
// operations below and re-runs the analysis after each save (`scenarioEnregistre`).
#pragma once
#include <QMainWindow>
#include <QPointer>
#include <QTreeWidget>
#include <filesystem>
#include <functional>
#include <map>
#include <unordered_map>
#include <vector>
#include <memory>
#include <string>

#include "scenario/TDlgAnomalieScen.hpp"
#include "scenario/arbre_scenario.hpp"
#include "scenario/outils_scenario.hpp"

class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPrinter;
class QTabWidget;
class QToolButton;

namespace varlen {

class Contexte;
class Textes;
class BoitesMessagesQt;
class TDlgAnomalieScen;
struct NoeudMot;

// The tree control: drags inside it move nodes, drops from the main window add entries.
class ArbreScenarioVue : public QTreeWidget {
  Q_OBJECT
 public:
  explicit ArbreScenarioVue(QWidget* parent = nullptr);
  static NoeudScenario* noeud(const QTreeWidgetItem* i);

 signals:
  void deplacer(NoeudScenario* noeud, NoeudScenario* cible);
  // A result or a word of the text dropped on `cible` (nullptr: beside every node);
  // `ctrl` when the Ctrl key was held.
  void deposerTexte(const QString& texte, bool depuisTexte, NoeudScenario* cible, bool ctrl);

 protected:
  void dragEnterEvent(QDragEnterEvent* e) override;
  void dragMoveEvent(QDragMoveEvent* e) override;
  void dropEvent(QDropEvent* e) override;
  Qt::DropActions supportedDropActions() const override { return Qt::MoveAction | Qt::CopyAction; }
};

class TDlgScenario : public QMainWindow {
  Q_OBJECT
 public:
  TDlgScenario(Contexte& ctx, const Textes& textes, BoitesMessagesQt& boites, QWidget* parent = nullptr);
  ~TDlgScenario() override;

  ArbreScenario& arbre() { return arbre_; }
  ArbreScenarioVue* vue() const { return vue_; }
  QLineEdit* champRecherche() const { return recherche_; }
  QAction* action(const QString& nom) const;
  TDlgAnomalieScen* anomalies() const { return anomalies_; }
  QString nomFichier() const;

  // ---- Operations of the other windows (true when the Scenario changed)
  bool AjouterCommeNouveauGroupe(const QString& texte, char genre);
  bool InsererDansGroupe(const QString& texte, char genre, bool sousGroupe);
  bool AjouterClasseCommeGroupe(const QString& nom, int niveau);
  bool InsererClasse(const QString& nom, int niveau);
  // A word of the analysed text, added as its own group or into the selected group.
  bool PrendreMotDuTexte(const NoeudMot& mot, bool inserer);
  void MontrerDansRecherche(const QString& texte);
  bool ChercherExact(const QString& texte, bool groupesVisibles);
  bool Chercher(const QString& texte, bool raccourcir);
  bool OuvrirParNom(const QString& nom);
  void BeginUpdateTreeView();
  void EndUpdateTreeView();
  void appliquerPolice();
  // The wizard's three ways of starting a Scenario.
  bool NouveauScenarioVide();
  int ConstruireDepuisAnalyse(const ChoixConstruction& choix);
  bool FusionnerFichiers(const std::vector<std::filesystem::path>& fichiers);

  // ---- Commands
  bool Enregistrer();
  bool EnregistrerSous(const QString& nomPropose = QString());
  void Ouvrir();
  void Imprimer();
  void imprimerSur(QPrinter& imprimante);
  void Annuler();
  void NouveauGroupe();
  void Supprimer();
  void Nouveau();
  // The tree again from the core's tree (after any change).
  void rafraichir();
  // Asks to save a modified Scenario: false when the user cancelled or the save failed.
  bool demanderEnregistrement();
  // Shows the anomalies of the last index build (opens, refreshes or frees the window).
  void montrerAnomalies();

  // Set by the main window.
  std::function<bool()> texteCharge;
  std::function<void()> relancerAnalyse;           // re-run, Scenario results shown
  std::function<void(const QString&)> selectionnerResultat;
  std::function<void()> ouvrirTexte;               // the main window's Open
  std::function<int(const QString&, char&)> niveauDuResultat;  // level / kind of a dropped result
  std::function<void(int)> ouvrirAide;             // help topic

 signals:
  void scenarioEnregistre();

 protected:
  void closeEvent(QCloseEvent* e) override;
  void showEvent(QShowEvent* e) override;

 private:
  void creerActions();
  void creerInterface();
  void majTitre();
  void majEtat();
  void majPanneau();
  void majActions();
  void selectionChangee();
  void chercherDepuisChamp();
  void ajouterDepuisChamp(bool inserer);
  void deposer(const QString& texte, bool depuisTexte, NoeudScenario* cible, bool ctrl);
  void renommerEdite(QTreeWidgetItem* item);
  void apresEdition();
  bool enregistrerSous(std::string nom);
  bool chargerFichier(const std::filesystem::path& chemin);
  QString dossier() const;
  QIcon iconeDe(GenreNoeud g) const;
  QTreeWidgetItem* creerItem(NoeudScenario& n, QTreeWidgetItem* parent);
  void creerEnfants(QTreeWidgetItem* item);

  Contexte& ctx_;
  const Textes& textes_;
  BoitesMessagesQt& boites_;
  ArbreScenario arbre_;
  ArbreScenarioVue* vue_ = nullptr;
  QLineEdit* recherche_ = nullptr;
  QToolButton* boutonRecherche_ = nullptr;
  QMenu* menuRecherche_ = nullptr;
  QMenu* menuArbre_ = nullptr;
  QTabWidget* panneau_ = nullptr;
  QLabel* iconeNoeud_ = nullptr;
  QLabel* ligneGroupe_ = nullptr;
  QLabel* ligneItem_ = nullptr;
  QCheckBox* visible_ = nullptr;
  QPointer<TDlgAnomalieScen> anomalies_;
  std::map<QString, QAction*> actions_;
  std::map<int, QIcon> icones_;
  std::unordered_map<const NoeudScenario*, int> comptes_;  // items under each node
  QTreeWidgetItem* itemCourant_ = nullptr;
  int suspensionDessin_ = 0;
  bool enRafraichissement_ = false;
  bool assistantVu_ = false;
};

}  // namespace varlen
