// The main window: the results of the last run on the left (result functions, items,
// information panel, explanation page), the analysed text above the graph on the
// right, the menus, the tool bars and the two-panel status bar.
#pragma once
#include <QElapsedTimer>
#include <QMainWindow>
#include <QPointer>
#include <QStringList>
#include <array>
#include <filesystem>
#include <optional>
#include <memory>
#include <vector>

#include "analysis/criteres.hpp"
#include "analysis/statistiques.hpp"
#include "analysis/vue_resultats.hpp"
#include "graphs/TGrapheVarlen.hpp"
#include "ui/etat_fenetre.hpp"
#include "ui/selection_texte.hpp"
#include "ui/icones.hpp"

class QAction;
class QActionGroup;
class QCheckBox;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QMenu;
class QScrollBar;
class QSlider;
class QSplitter;
class QStackedWidget;
class QTabWidget;
class QTextBrowser;
class QToolBar;
class QToolButton;
class QPushButton;

namespace varlen {

class Contexte;
class Textes;
class BoitesMessagesQt;
class HoteJaugeQt;
class TAboutVarlen;
class ServeurCopieDonnees;
class ImageTexte;
class ImageGraphe;
class ListeFichiers;
class ListeItems;
class ListeFonctions;
class FenetreAide;
class TDialogueDelimiteurs;
class IConvertisseurTexte;
class Convertisseurs;
struct LigneItem;
class TQenEditForm;
class TDlgScenario;
class TScenParser;
class TDlgRechMot;
class TFormContexte;
class TFormCopierTexte;
class TDlgExtracteurTerminologique;
struct NoeudMot;
struct Selection;

// What the core's result procedures (style, categories) ask of the main window.
class VueResultatsFenetre final : public IVueResultats {
 public:
  explicit VueResultatsFenetre(TQenEditForm& f) : f_(f) {}
  bool ajouterLigne(std::string_view texte) override;
  void afficherInfos(std::string_view texte) override;
  void afficherMessage(std::string_view texte) override;
  void colorationSelective(const CriteresSurlignage& criteres) override;
  void colorationSyntaxique() override;
  void razAffichageEtGraphe(int classe) override;
  void seMettreSurPremierEpisode() override;
  void afficherPropositionsRemarquables() override;

 private:
  TQenEditForm& f_;
};

class TQenEditForm : public QMainWindow {
  Q_OBJECT
 public:
  explicit TQenEditForm(Contexte& contexte, QWidget* parent = nullptr);
  ~TQenEditForm() override;

  Contexte& contexte() { return ctx_; }
  const Textes& textes() const { return *textes_; }
  EtatFenetre& etat() { return etat_; }
  BoitesMessagesQt& boites() { return *boites_; }
  HoteJaugeQt& hoteJauge() { return *hoteJauge_; }

  // ---- Message areas
  // Status panel 1 and the information label; both remember the last text shown.
  void AfficheMessage(const QString& texte);
  void AfficheInfos(const QString& texte);
  QString dernierMessage() const { return dernierMessage_; }
  // Filters of the Open dialog, separated by ";;".
  QString filtresOuvrir() const;
  QString derniereInfo() const { return derniereInfo_; }
  // Status panel 0.
  void afficherPanneauMots(const QString& texte);
  QString panneauMots() const;

  // ---- Opening and closing
  // The Open command (dialog, then OuvrirTexte). `fichiersChoisis` replaces the dialog
  // (tests, scripts): the files as the dialog would have returned them, with the
  // filter index chosen.
  void FileOpen1Execute();
  void ouvrirFichiersChoisis(const QStringList& fichiers, int indexFiltre);
  // Opens the text at `chemin` (the open path): refused during a run; closes the
  // current text; unless `listeRemplie`, puts the file at the head of the file history
  // when `historique` and makes it the only file of the run; runs the analysis and
  // shows the results. True when results are shown.
  bool OuvrirTexte(const QString& chemin, bool historique, bool listeRemplie);
  // Closes the current text and its results; false when refused.
  bool FermerTexteEnCours();
  // Opens a folder in the "Fichiers" tab (dialog when `dossier` is empty).
  void OuvrirDossier(const QString& dossier = QString());
  // Opens entry n (1-based) of the file history / of the folder history.
  void ouvrirHistoriqueFichier(int n);
  void ouvrirHistoriqueDossier(int n);
  // A file or folder dropped on the window.
  void deposer(const QStringList& chemins);
  // Analyses the files of the "Fichiers" tab as one text.
  void ButtonListeFichiersAnalyserClick();
  // Runs the analysis of the current file list and shows the results; false when the
  // run stopped or failed.
  bool AnalyserLeTexte();

  // ---- Result functions and items
  void ShowFunction(int index);
  void fonctionPrecedente();
  void fonctionSuivante();
  // A click on row `row` of the item list.
  void ListBoxItemsClick(int row);
  // The selection shown in the text view and the graph.
  const SelectionGraphe& selectionCourante() const { return selection_; }
  void selectionnerClasse(int niveau, uint32_t id);
  // Reactions the core's result procedures ask for.
  void montrerCategories(const CriteresSurlignage& criteres);
  void coloriserSyntaxe();
  void RazAffichageEtGraphe(int classe);
  void allerAuPremierEpisode();
  void montrerRemarquables();
  TGrapheVarlen& graphe() { return *graphe_; }
  // Converter of the documents that need a whole-text conversion (null: none).
  void setConvertisseur(IConvertisseurTexte* c) { convertisseur_ = c; }

  // ---- Word tools (fenetre_recherche.cpp)
  // The criteria parser of the program's run.
  TScenParser& parseurCriteres();
  // "Chercher": the word dialog, created when needed, brought to the front with `mot`.
  void ChercherExecute(const QString& mot = QString());
  // "Contexte": the context window at a word (the hovered one when position is 0).
  void ContexteExecute(int32_t position = 0);
  // "Copier > Texte": the copy-text window from a word (the current one when 0).
  void CopierTexteExecute(int32_t position = 0, bool extraits = true);
  // "Extraction terminologique".
  void TerminologieExecute();
  // Shows a found word in the text view, from its proposition, underlined.
  void montrerMot(const NoeudMot* mot);
  // Shows the propositions that hold a selection; false when the text holds none.
  bool montrerRecherche(const Selection& s, const QString& nom);
  TDlgRechMot* dialogueRecherche() const;
  TFormContexte* fenetreContexte() const;
  TFormCopierTexte* fenetreCopie() const;
  TDlgExtracteurTerminologique* extracteur() const;

  // ---- Option dialogs (fenetre_options.cpp)
  // Runs the analysis again on the same documents after a setting changed; refused
  // while a run is in progress, while printing or when no results are shown.
  bool ReLancerAnalyse();
  // The analysis options (true when a setting changed; the text is then re-analysed).
  bool OptionsAnalyseExecute(bool pageConversions);
  void OptionsGeneralesExecute(bool pageScenario);
  void GraphesExecute();
  void CouleursExecute();
  void DelimiteursExecute();
  TDialogueDelimiteurs* dialogueDelimiteurs() const;

  // ---- Printing, reports and exports (fenetre_exports.cpp): each opens its dialog.
  void ImprimerExecute();
  void RapportExecute();
  void ExportsGexfExecute();
  // Starts a companion program or plug-in without waiting for it (fenetre_compagnons.cpp);
  // false, after a message, when it could not be started.
  bool lancerProgramme(const QString& programme, const QStringList& arguments);

  // ---- Graph panel
  // Scenario tools (fenetre_scenario.cpp).
  TDlgScenario& editeurScenario();
  void OutilScenarioExecute();
  // The analysis again after the Scenario changed, its results shown.
  void ReLancerAnalyseScenario();
  void montrerAnomaliesScenario();

  void afficherGraphe(bool visible);
  void choisirTypeGraphe(int type);

  // ---- Start-up and shutdown
  // The start-up sequence; false when the program must end (the reason was shown).
  bool demarrer(const QString& fichierProgramme, const QStringList& arguments);
  // Copy-data request (a 2167-byte block from another program).
  void recevoirCopieDonnees(const QByteArray& bloc);
  // Folder of the copy-data socket, once listening (empty otherwise).
  QString nomServeurCopie() const;
  // Exit code when the start-up or a run ended the program.
  int codeSortie() const { return codeSortie_; }

  // ---- State for the commands
  bool texteOk() const { return etat_.texteOk; }
  bool analyseEnCours() const;
  // Enables or disables the commands that need a text ("text ready").
  void ActiverCommandes(bool actif);

  // ---- Access for the tests and the capture script
  QAction* action(const QString& nom) const;
  QMenu* menuHistoriqueFichiers() const { return menuFichier_; }
  QMenu* menuDossiers() const { return menuDossiers_; }
  ListeFonctions* listeFonctions() const { return listeFonctions_; }
  ListeItems* listeItems() const { return listeItems_; }
  ListeFichiers* listeFichiers() const { return listeFichiers_; }
  ImageTexte* imageTexte() const { return imageTexte_; }
  ImageGraphe* imageGraphe() const { return imageGraphe_; }
  QTabWidget* ongletsResultats() const { return ongletsResultats_; }
  QTabWidget* ongletsTexte() const { return ongletsTexte_; }
  QTabWidget* ongletsGraphe() const { return ongletsGraphe_; }
  QWidget* panneauResultats() const { return panneauResultats_; }
  QWidget* panneauGraphe() const { return ongletsGraphe_; }
  QSlider* echelleGraphe() const { return echelle_; }
  QCheckBox* caseActant() const { return caseActant_; }
  QCheckBox* caseActe() const { return caseActe_; }
  QTextBrowser* pageExplication() const { return explication_; }
  QString titreExplication() const;
  QTextBrowser* pageExplicationGraphe() const { return explicationGraphe_; }
  // Geometry chosen by the start-up rule for a screen rectangle.
  static QRect geometrieInitiale(const QRect& ecran);
  static int largeurResultatsPour(int largeurFenetre);

 signals:
  // A run ended (true with results).
  void analyseTerminee(bool ok);

 protected:
  void closeEvent(QCloseEvent* e) override;
  void changeEvent(QEvent* e) override;
  void dragEnterEvent(QDragEnterEvent* e) override;
  void dropEvent(QDropEvent* e) override;
  void showEvent(QShowEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  bool eventFilter(QObject* objet, QEvent* e) override;

 private:
  // Construction (TQenEditForm.cpp).
  void creerActions();
  void brancherExports();
  void ajouterCompagnons(QMenu* menu);
  void creerMenus();
  void creerBarres();
  void creerPanneaux();
  void creerPanneauResultats();
  void creerPanneauTexte();
  void creerPanneauGraphe();
  void creerMenusContextuels();
  void connecterVues();
  void localiser();
  void appliquerPolices();
  QAction* nouvelleAction(const QString& nom, int message, Icone icone, const QKeySequence& raccourci = {});
  QAction* nouvelleAction(const QString& nom, int message, const QKeySequence& raccourci = {});

  // Histories and folders (fenetre_fichiers.cpp).
  void rafraichirHistoriques();
  void ajouterHistoriqueFichier(const QString& chemin);
  void effacerHistoriqueDossiers();
  void afficherNombreFichiers(int n);
  void listeFichiersSelectionChangee();
  void ajouterFichiersListe();
  void editerFichierListe();
  void effacerFichiersListe();
  void trierListeFichiers();

  // Results (fenetre_resultats.cpp).
  int nombreEpisodes() const;
  // Releases what the last run left for the views (closing a text).
  void fermerResultats(bool resultatsMontres);
  QString nomClasse(int niveau, uint32_t id) const;
  bool selectionnerCible();
  std::vector<LigneItem> lignesClasses(int niveau) const;
  bool ajouterPourcentageActant(QString& ligne, int niveau, uint32_t id, int32_t f) const;
  std::vector<LigneItem> lignesRelations(int niveau) const;
  std::vector<LigneItem> lignesScenario() const;
  std::vector<LigneItem> lignesLemmes(int nature) const;
  void remplirStyle();
  void colorierLignesCategories();
  void montrerEpisode(int n);
  void cliquerRafale(int index);
  // A class or relation chosen in the graph: its line of the item list is clicked (the
  // class level's function shown first; a class the list leaves out is chosen all the
  // same); false for a relation the list does not hold.
  bool choisirDansLaListe(int niveau, uint32_t classe, uint32_t paireA, uint32_t paireB);
  void appliquerSelection(const SelectionGraphe& s, const QString& nom);
  SelectionTexte selectionTexte(const SelectionGraphe& s) const;
  void filtreActantChange(QCheckBox* source);
  void supprimerListeEnLecture();
  void remplirExplication();
  void remplirExplicationGraphe();
  void afficherResultats();
  void ouvrirAide(int contexte);

  // Word tools (fenetre_recherche.cpp).
  void connecterOutilsRecherche();
  void fermerOutilsRecherche();
  int32_t positionDuMotCible() const;

  // Graph panel (fenetre_graphe.cpp).
  int typeGraphe() const;
  void moletteGraphe(int crans);
  void survolGraphe(const QString& texte, int objet);
  void clicGraphe(const QPoint& p, Qt::KeyboardModifiers m);
  void preparerEchelle();
  void echelleDeplacee(int valeur);

  // Option dialogs (fenetre_options.cpp).
  void connecterOptions();
  void rafraichirAffichage();
  void fermerDelimiteurs();
  // False (after the message and the analysis options) when the converter of the
  // document's format is switched off and stays so.
  bool formatAccepte(const QString& chemin, int typeDocument);
  bool modifierInstallation();

  // Start-up (fenetre_demarrage.cpp).
  std::optional<int32_t> signature() const;
  void chargerScenarioDesOptions();
  void connecterScenario();
  void lexiqueEtScenario();
  int niveauResultat(const QString& nom, char& genre) const;
  void ajouterAuScenario(bool inserer);
  void chercherDansScenario();
  bool scenarioPeutFermer();
  void demarrerServeur();
  bool lireListe(const std::filesystem::path& chemin);
  void analyseLigneCommande();
  void ecrireOptionsEtArreter();
  void NouvelleFenetreExecute();
  void AProposExecute();
  QString dossierAide() const;
  void WebExecute();

  Contexte& ctx_;
  std::unique_ptr<Textes> textes_;
  std::unique_ptr<BoitesMessagesQt> boites_;
  std::unique_ptr<HoteJaugeQt> hoteJauge_;
  std::unique_ptr<ServeurCopieDonnees> serveur_;
  EtatFenetre etat_;
  VueResultatsFenetre vue_{*this};
  std::unique_ptr<TGrapheVarlen> graphe_;
  SelectionGraphe selection_;
  CriteresSurlignage criteres_;
  ListeDiagnostic diagnostic_;
  std::unique_ptr<Convertisseurs> convertisseurs_;  // started by the start-up
  IConvertisseurTexte* convertisseur_ = nullptr;
  bool analyseLancee_ = false;
  int codeSortie_ = 0;
  int dernierObjetGraphe_ = -1;
  int contexteExplication_ = 0;

  QString dernierMessage_;
  QString derniereInfo_;
  bool premiereApparition_ = true;
  bool fermetureDemandee_ = false;
  bool demarre_ = false;
  QPointer<TDlgScenario> editeurScenario_;
  bool scenarioDepuisTexte_ = false;
  const NoeudMot* motMenuTexte_ = nullptr;
  QElapsedTimer depuisMinimisation_;

  // Actions by name (objectName), and the groups that the enabling rules act on.
  std::vector<QAction*> actions_;
  std::vector<QAction*> besoinTexte_;
  std::array<QAction*, 8> actionsHistoFichiers_{};
  std::array<QAction*, 8> actionsHistoDossiers_{};
  std::array<QAction*, 5> actionsGraphes_{};
  QActionGroup* groupeGraphes_ = nullptr;
  QMenu* menuFichier_ = nullptr;
  QMenu* menuDossiers_ = nullptr;
  QMenu* menuEdition_ = nullptr;
  QMenu* menuAfficher_ = nullptr;
  QMenu* menuOutils_ = nullptr;
  QMenu* menuAide_ = nullptr;
  QMenu* menuCopier_ = nullptr;
  QMenu* menuTrier_ = nullptr;
  QAction* separateurHistorique_ = nullptr;
  QToolBar* barreOutils_ = nullptr;
  QToolBar* barreResultats_ = nullptr;

  // Layout.
  QSplitter* separateur_ = nullptr;        // results | background
  QWidget* panneauResultats_ = nullptr;
  QTabWidget* ongletsResultats_ = nullptr; // "Résultats", "Expliquer"
  QWidget* pageResultats_ = nullptr;
  QWidget* pageExpliquer_ = nullptr;
  ListeFonctions* listeFonctions_ = nullptr;
  QWidget* panneauActant_ = nullptr;
  QCheckBox* caseActant_ = nullptr;
  QCheckBox* caseActe_ = nullptr;
  QLabel* imageFonctionSuivante_ = nullptr;
  QLabel* imageDelimiteurs_ = nullptr;
  ListeItems* listeItems_ = nullptr;
  QLabel* information_ = nullptr;
  QWidget* cadreInformation_ = nullptr;
  QLabel* titreExplication_ = nullptr;
  QLabel* imageExplication_ = nullptr;
  QTextBrowser* explication_ = nullptr;
  QToolButton* aideExplication_ = nullptr;

  QStackedWidget* fond_ = nullptr;         // logo | text and graph
  QLabel* logo_ = nullptr;
  QSplitter* separateurTexteGraphe_ = nullptr;
  QTabWidget* ongletsTexte_ = nullptr;     // "Texte", "Fichiers"
  QWidget* pageTexte_ = nullptr;
  ImageTexte* imageTexte_ = nullptr;
  QScrollBar* defilement_ = nullptr;
  QWidget* pageFichiers_ = nullptr;
  ListeFichiers* listeFichiers_ = nullptr;
  QPushButton* boutonEditer_ = nullptr;
  QPushButton* boutonAnalyser_ = nullptr;
  QPushButton* boutonEffacer_ = nullptr;
  QPushButton* boutonAjouter_ = nullptr;
  QPushButton* boutonTrier_ = nullptr;

  QTabWidget* ongletsGraphe_ = nullptr;    // "Graphe", "Expliquer"
  ImageGraphe* imageGraphe_ = nullptr;
  QToolButton* fermerGraphe_ = nullptr;
  QSlider* echelle_ = nullptr;
  bool preparationEchelle_ = false;
  QTextBrowser* explicationGraphe_ = nullptr;
  QToolButton* aideGraphe_ = nullptr;

  QLabel* panneau0_ = nullptr;
  QLabel* panneau1_ = nullptr;

  QPointer<TAboutVarlen> aPropos_;
  std::unique_ptr<TScenParser> parseurCriteres_;
  QPointer<TDlgRechMot> rechMot_;
  QPointer<TFormContexte> contexte_;
  QPointer<TFormCopierTexte> copieTexte_;
  QPointer<TDlgExtracteurTerminologique> terminologie_;
  QPointer<FenetreAide> aide_;
  QPointer<TDialogueDelimiteurs> delimiteurs_;
};

}  // namespace varlen
