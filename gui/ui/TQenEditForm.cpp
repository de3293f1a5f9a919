// Construction of the main window: actions, menus, tool bars, panels, localisation,
// the enabling rules, the message areas and the window events.
#include "ui/TQenEditForm.hpp"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollBar>
#include <QSlider>
#include <QSplitter>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTabWidget>
#include <QTextBrowser>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

#include "converters/convertisseurs.hpp"
#include "frame/contexte.hpp"
#include "frame/options.hpp"
#include "ui/ImageGraphe.hpp"
#include "ui/ImageTexte.hpp"
#include "ui/ListeFichiers.hpp"
#include "ui/ListeFonctions.hpp"
#include "ui/ListeItems.hpp"
#include "ui/ServeurCopieDonnees.hpp"
#include "ui/TAboutVarlen.hpp"
#include "ui/TInfoJauge.hpp"
#include "ui/TMssBoxOk.hpp"
#include "ui/icones.hpp"
#include "wordsearch/criteres_mots.hpp"
#include "ui/messages_fenetre.hpp"
#include "ui/textes.hpp"

namespace varlen {

// Builds the window in a fixed order. The message boxes and the progress host come first, then the
// actions, then the menus, bars and panels that look the actions up by name. The pop-up menus
// follow the panels because they are handed to the views, and the connections come last, when both
// ends exist.
TQenEditForm::TQenEditForm(Contexte& contexte, QWidget* parent)
    : QMainWindow(parent), ctx_(contexte), textes_(std::make_unique<Textes>(contexte.catalogue)) {
  setObjectName(QStringLiteral("QenEditForm"));
  setWindowTitle(QStringLiteral("Varlen"));
  setWindowIcon(icone(Icone::Application));
  setMinimumSize(480, 450);
  resize(741, 574);
  setAcceptDrops(true);

  boites_ = std::make_unique<BoitesMessagesQt>(*textes_, this);
  hoteJauge_ = std::make_unique<HoteJaugeQt>(*textes_, this);
  // Boxes or a progress host already installed in the context are kept; the window supplies its
  // own only where there are none.
  if (!ctx_.boites) ctx_.boites = boites_.get();
  if (!ctx_.hoteJauge) ctx_.hoteJauge = hoteJauge_.get();
  // The catalogue gets whichever boxes ended up in the context, not necessarily those of this
  // window.
  ctx_.catalogue.setBoites(ctx_.boites);

  graphe_ = std::make_unique<TGrapheVarlen>(*textes_, ctx_.options);
  creerActions();
  creerMenus();
  creerBarres();
  creerPanneaux();
  creerMenusContextuels();
  connecterVues();
  connecterOutilsRecherche();
  connecterOptions();
  connecterScenario();
  // The texts come from the catalogue: set now when it is already loaded (tests, tools),
  // else by the start-up once it has loaded it.
  if (ctx_.catalogue.taille() > 0) localiser();
  // Puts the window in its state without a text. It touches the actions, tabs, graph buttons and
  // explanation, so it can run only after all of them have been created.
  ActiverCommandes(false);
  rafraichirHistoriques();
  // An invalid timer means that the window has not been minimised yet; changeEvent tests for this.
  depuisMinimisation_.invalidate();
}

TQenEditForm::~TQenEditForm() {
  // Only pointers that still lead to this window's own objects are cleared, so a host installed by
  // someone else stays in place.
  if (ctx_.boites == boites_.get()) ctx_.boites = nullptr;
  if (ctx_.hoteJauge == hoteJauge_.get()) ctx_.hoteJauge = nullptr;
  // The catalogue received the same pointer in the constructor and must let go of it before
  // boites_ is destroyed.
  if (ctx_.boites == nullptr) ctx_.catalogue.setBoites(nullptr);
}

// ---------------------------------------------------------------------------------
// Actions

QAction* TQenEditForm::nouvelleAction(const QString& nom, int message, const QKeySequence& raccourci) {
  // The window owns the action and actions_ lists it, so that action() can find it by name and
  // localiser() can give it its texts.
  auto* a = new QAction(this);
  a->setObjectName(nom);
  // The message number is kept on the action so that its caption can be set later, or again. Zero
  // means that the caption does not come from a single catalogue message.
  a->setProperty("message", message);
  if (!raccourci.isEmpty()) a->setShortcut(raccourci);
  actions_.push_back(a);
  return a;
}

QAction* TQenEditForm::nouvelleAction(const QString& nom, int message, Icone i,
                                      const QKeySequence& raccourci) {
  QAction* a = nouvelleAction(nom, message, raccourci);
  a->setIcon(icone(i));
  return a;
}

// Searches by object name and returns the first match, or null for an unknown name. The callers
// here use the result without a test, so a name given to them must match one passed to
// nouvelleAction earlier.
QAction* TQenEditForm::action(const QString& nom) const {
  for (QAction* a : actions_)
    if (a->objectName() == nom) return a;
  return nullptr;
}

// Creates the commands and connects those handled here. Actions put in besoinTexte_ are enabled
// and disabled together by ActiverCommandes; the others keep their state when a text is opened or
// closed. An action must be created before a later line asks for it with action().
void TQenEditForm::creerActions() {
  using K = QKeySequence;
  // Fichier
  connect(nouvelleAction("FileOpen1", msg::Ouvrir, Icone::Ouvrir, K(Qt::CTRL | Qt::Key_O)),
          &QAction::triggered, this, &TQenEditForm::FileOpen1Execute);
  connect(nouvelleAction("OuvrirDossier", msg::OuvrirUnDossier, Icone::Dossier), &QAction::triggered,
          this, [this] { OuvrirDossier(); });
  QAction* sous = nouvelleAction("SousDossiers", msg::TraiterSousDossiers);
  sous->setCheckable(true);
  connect(sous, &QAction::toggled, this, [this](bool coche) {
    // The option is the negative of the menu entry: ticking the entry stores false, unticking it
    // stores true.
    ctx_.options.setCommutateur(opt::PasDeSousDossiers, !coche);
  });
  connect(nouvelleAction("EffacerHistorique", msg::EffacerHistorique), &QAction::triggered, this,
          &TQenEditForm::effacerHistoriqueDossiers);
  connect(nouvelleAction("NouvelleFenetre", msg::NouvelleFenetre), &QAction::triggered, this,
          &TQenEditForm::NouvelleFenetreExecute);
  besoinTexte_.push_back(nouvelleAction("Imprimer", msg::Imprimer, Icone::Imprimer, K(Qt::CTRL | Qt::Key_P)));
  // These two commands are hidden but still exist, since creerMenus looks them up by name.
  nouvelleAction("EnregistrerSous", msg::EnregistrerSous)->setVisible(false);
  nouvelleAction("ExporterWeb", msg::ExporterWeb)->setVisible(false);
  connect(nouvelleAction("Fermer", msg::Fermer), &QAction::triggered, this,
          [this] { FermerTexteEnCours(); });
  connect(nouvelleAction("Quitter", msg::Quitter), &QAction::triggered, this, &QWidget::close);
  // The history entries are created once as fixed slots with message 0, so localiser() leaves
  // their captions alone. Names and handler arguments count from 1 while the array counts from 0:
  // slot 0 is HistoriqueFichier1 and opens entry 1.
  for (int i = 0; i < FICHIERS_MENU_HISTORIQUE; ++i) {
    QAction* a = nouvelleAction(QStringLiteral("HistoriqueFichier%1").arg(i + 1), 0);
    actionsHistoFichiers_[size_t(i)] = a;
    connect(a, &QAction::triggered, this, [this, i] { ouvrirHistoriqueFichier(i + 1); });
  }
  for (int i = 0; i < DOSSIERS_MENU_HISTORIQUE; ++i) {
    // Folder slots follow the same rule as file slots: index i in the array, i + 1 in the name and
    // in the call.
    QAction* a = nouvelleAction(QStringLiteral("HistoriqueDossier%1").arg(i + 1), 0);
    actionsHistoDossiers_[size_t(i)] = a;
    connect(a, &QAction::triggered, this, [this, i] { ouvrirHistoriqueDossier(i + 1); });
  }

  // Edition: every item needs a text.
  besoinTexte_.push_back(nouvelleAction("Chercher", msg::Chercher, Icone::Chercher, K(Qt::CTRL | Qt::Key_F)));
  besoinTexte_.push_back(nouvelleAction("CopierTexte", msg::Texte, K(Qt::CTRL | Qt::Key_T)));
  QAction* copierGraphe = nouvelleAction("CopierGraphe", msg::Graphe, K(Qt::CTRL | Qt::Key_G));
  besoinTexte_.push_back(copierGraphe);
  connect(copierGraphe, &QAction::triggered, this, [this] { imageGraphe_->copierDansPressePapiers(); });
  QAction* copierResultats =
      nouvelleAction("CopierResultats", msg::Resultats, K(Qt::CTRL | Qt::SHIFT | Qt::Key_R));
  besoinTexte_.push_back(copierResultats);
  connect(copierResultats, &QAction::triggered, this, [this] { listeItems_->copier(); });
  besoinTexte_.push_back(nouvelleAction("Contexte", msg::Contexte, K(Qt::CTRL | Qt::Key_U)));
  besoinTexte_.push_back(nouvelleAction("Graphes", msg::Graphes, K(Qt::CTRL | Qt::SHIFT | Qt::Key_G)));
  besoinTexte_.push_back(nouvelleAction("Couleurs", msg::Couleurs, Icone::Couleurs));
  QAction* triAlpha = nouvelleAction("TriAlphabetique", msg::TriAlphabetique);
  QAction* triFrequence = nouvelleAction("TriFrequence", msg::TriFrequence);
  besoinTexte_.push_back(triAlpha);
  besoinTexte_.push_back(triFrequence);
  connect(triAlpha, &QAction::triggered, this, [this] { listeItems_->trier(true); });
  connect(triFrequence, &QAction::triggered, this, [this] { listeItems_->trier(false); });

  // Afficher: the result functions, then the views.
  const int fonctions[] = {msg::Style,        msg::Univers1,     msg::Univers2,
                           msg::References,   msg::Scenario,     msg::Relations,
                           msg::CategoriesFrequentes, msg::ToutesCategories,
                           msg::Verbes,       msg::Adjectifs,    msg::Substantifs};
  // Captions, keys and function numbers share one index and must stay in step. Index 8, for
  // example, is Verbes with Ctrl+F9, is named Fonction8 and calls ShowFunction(8).
  const QKeySequence touches[] = {K(Qt::Key_F2), K(Qt::Key_F3),  K(Qt::Key_F4),
                                  K(Qt::Key_F5), K(Qt::Key_F6),  K(Qt::Key_F7),
                                  K(Qt::Key_F8), K(Qt::Key_F9),  K(Qt::CTRL | Qt::Key_F9),
                                  K(Qt::CTRL | Qt::Key_F10), K(Qt::Key_F11)};
  for (int i = 0; i < 11; ++i) {
    QAction* a = nouvelleAction(QStringLiteral("Fonction%1").arg(i), fonctions[i], touches[i]);
    besoinTexte_.push_back(a);
    connect(a, &QAction::triggered, this, [this, i] { ShowFunction(i); });
  }
  // Being listed in besoinTexte_ is not enough for this command: ActiverCommandes also requires at
  // least one episode.
  QAction* episodes = nouvelleAction("Episodes", msg::Episodes, Icone::GrapheEpisodes, K(Qt::Key_F10));
  besoinTexte_.push_back(episodes);
  connect(episodes, &QAction::triggered, this, [this] { ShowFunction(PREMIERE_FONCTION_EPISODE); });
  // Ctrl+T and Ctrl+G belong to the copy commands, which come first in menu order.
  QAction* toutLeTexte = nouvelleAction("ToutLeTexte", msg::AfficherToutLeTexte, Icone::ToutLeTexte);
  besoinTexte_.push_back(toutLeTexte);
  // The whole text takes the room of the graph panel.
  connect(toutLeTexte, &QAction::triggered, this, [this] {
    imageTexte_->afficherToutLeTexte();
    afficherGraphe(false);
  });
  QAction* montrerGraphe = nouvelleAction("AfficherGraphe", msg::AfficherLeGraphe);
  besoinTexte_.push_back(montrerGraphe);
  connect(montrerGraphe, &QAction::triggered, this, [this] { afficherGraphe(true); });
  // Not tied to an open text, so the list of files can be reached from the logo page as well. That
  // is why the handler first switches fond_ to its second page and shows the tabs.
  connect(nouvelleAction("Fichiers", msg::Fichiers, Icone::Dossier), &QAction::triggered, this, [this] {
    fond_->setCurrentIndex(1);
    ongletsTexte_->show();
    ongletsTexte_->setCurrentWidget(pageFichiers_);
  });

  // Outils
  nouvelleAction("OutilScenario", msg::OutilScenario, Icone::OutilScenario, K(Qt::CTRL | Qt::Key_S));
  besoinTexte_.push_back(nouvelleAction("Terminologie", msg::Terminologie, Icone::Terminologie, K(Qt::CTRL | Qt::Key_K)));
  nouvelleAction("Delimiteurs", msg::Delimiteurs, Icone::Delimiteurs);
  besoinTexte_.push_back(nouvelleAction("Rapport", msg::GenererRapport, Icone::Rapport, K(Qt::CTRL | Qt::Key_Y)));
  nouvelleAction("ExportsGexf", msg::ExportsGexf, Icone::Gexf, K(Qt::CTRL | Qt::Key_H));
  nouvelleAction("OptionsGenerales", msg::OptionsGenerales, Icone::Options);
  nouvelleAction("OptionsAnalyse", msg::OptionsAnalyse, Icone::Options);

  // Aide
  connect(nouvelleAction("AideIndex", msg::Index, Icone::Aide, K(Qt::Key_F1)), &QAction::triggered, this,
          [this] { ouvrirAide(0); });
  connect(nouvelleAction("APropos", msg::APropos, Icone::Application), &QAction::triggered, this,
          &TQenEditForm::AProposExecute);
  // Message 0 keeps localiser() from replacing the address, which is the same in each language.
  QAction* web = nouvelleAction("Web", 0);
  web->setText(QString::fromLatin1(ADRESSE_WEB));
  connect(web, &QAction::triggered, this, &TQenEditForm::WebExecute);

  // Tool-bar buttons that have no menu twin.
  QAction* copier = nouvelleAction("BoutonCopier", msg::Copier, Icone::Copier);
  besoinTexte_.push_back(copier);
  // The button passes its click on to the menu command, so whatever is connected to CopierTexte
  // serves both. CopierTexte has to exist by now, or there would be nothing to connect to.
  connect(copier, &QAction::triggered, action("CopierTexte"), &QAction::trigger);
  // The graph's pop-up menu says "Copier" too; the Edition menu names what it copies.
  QAction* copierGraphe2 = nouvelleAction("MenuCopierGraphe", msg::Copier, Icone::Copier);
  besoinTexte_.push_back(copierGraphe2);
  connect(copierGraphe2, &QAction::triggered, action("CopierGraphe"), &QAction::trigger);
  // An action group is exclusive by default, so checking one graph button unchecks the previous
  // one.
  groupeGraphes_ = new QActionGroup(this);
  struct Bouton {
    const char* nom;
    int message;
    Icone image;
    int type;
  };
  // The type numbers do not follow the order of the buttons: the first button is type 2 and the
  // second type 1. Code that needs the type must use the last field, not the index.
  const Bouton graphes[] = {{"GrapheEtoile", msg::Etoile, Icone::GrapheEtoile, 2},
                            {"GrapheAires", msg::Aires, Icone::GrapheAires, 1},
                            {"GrapheActeurs", msg::Acteurs, Icone::GrapheActeurs, 5},
                            {"GrapheRepartition", msg::Repartition, Icone::GrapheRepartition, 3},
                            {"GrapheEpisodes", msg::Episodes, Icone::GrapheEpisodes, 4}};
  for (size_t i = 0; i < 5; ++i) {
    QAction* a = nouvelleAction(graphes[i].nom, graphes[i].message, graphes[i].image);
    a->setCheckable(true);
    // ActiverCommandes compares this property with typeGraphe() to decide which button is checked.
    a->setProperty("type", graphes[i].type);
    groupeGraphes_->addAction(a);
    actionsGraphes_[i] = a;
    besoinTexte_.push_back(a);
    // Copied into a local so that the handler captures the number by value; the table is gone when
    // the button is clicked.
    const int type = graphes[i].type;
    connect(a, &QAction::triggered, this, [this, type] { choisirTypeGraphe(type); });
  }
  connect(nouvelleAction("CacherGraphe", msg::Cacher, Icone::Fermer), &QAction::triggered, this,
          [this] { afficherGraphe(false); });
  // The action was connected without being kept in a variable, so it is fetched by name to join
  // the commands that need a text.
  besoinTexte_.push_back(action("CacherGraphe"));

  // Result tool bar.
  connect(nouvelleAction("Precedent", msg::Precedent, Icone::Precedent), &QAction::triggered, this,
          &TQenEditForm::fonctionPrecedente);
  connect(nouvelleAction("Suivant", msg::Suivant, Icone::Suivant), &QAction::triggered, this,
          &TQenEditForm::fonctionSuivante);
  // One button serves both orders: it asks the list which one is in use and sorts the other way.
  connect(nouvelleAction("Trier", msg::Trier, Icone::Trier), &QAction::triggered, this,
          [this] { listeItems_->trier(!listeItems_->triAlphabetique()); });
  connect(nouvelleAction("ToutReduire", msg::ToutReduire, Icone::ToutReduire), &QAction::triggered,
          this, [this] { listeItems_->masquerBranches(true); });
  connect(nouvelleAction("ToutDevelopper", msg::ToutDevelopper, Icone::ToutDevelopper),
          &QAction::triggered, this, [this] { listeItems_->masquerBranches(false); });
  nouvelleAction("AjouterScenario", msg::AjouterScenario, Icone::AjouterScenario);
  nouvelleAction("InsererScenario", msg::InsererScenario, Icone::InsererScenario);
  nouvelleAction("ChercherScenario", msg::ChercherDansOutilScenario, Icone::ChercherScenario);
  connect(nouvelleAction("CopierItems", msg::Copier, Icone::Copier), &QAction::triggered, this,
          [this] { listeItems_->copier(); });
  // The scenario commands of the same tool bar are left out here, because the loop below disables
  // them permanently.
  for (const char* nom : {"Precedent", "Suivant", "Trier", "ToutReduire", "ToutDevelopper", "CopierItems"})
    besoinTexte_.push_back(action(nom));

  // The tools of the other windows of the program (Scenario editor, word search,
  // context and copy-text windows, option dialogs, reports, exports, printing) are
  // not part of this program yet: their commands stay visible and disabled.
  for (const char* nom : {"OutilScenario", "AjouterScenario",
                          "InsererScenario", "ChercherScenario"}) {
    QAction* a = action(nom);
    // The property outlasts the initial disabling: ActiverCommandes skips actions that carry it,
    // and localiser() uses it to write their hint. Without it, such an action listed in
    // besoinTexte_ would come back to life with the first text.
    a->setProperty("indisponible", true);
    a->setEnabled(false);
  }
  brancherExports();
}

// Menus are created with empty titles and a message number; localiser() fills the titles in. The
// entries are the shared action objects, so a change of caption or state shows in the menus
// without further work.
void TQenEditForm::creerMenus() {
  QMenuBar* barre = menuBar();
  menuFichier_ = barre->addMenu(QString());
  menuFichier_->setObjectName("MenuFichier");
  menuFichier_->setProperty("message", msg::MenuFichier);
  menuFichier_->addAction(action("FileOpen1"));
  menuDossiers_ = menuFichier_->addMenu(icone(Icone::Dossier), QString());
  menuDossiers_->setObjectName("MenuDossiers");
  menuDossiers_->setProperty("message", msg::Dossiers);
  menuDossiers_->addAction(action("OuvrirDossier"));
  menuDossiers_->addSeparator();
  // All the folder slots are inserted once, at a fixed place between the two separators; later
  // changes to the history need only alter the actions.
  for (QAction* a : actionsHistoDossiers_) menuDossiers_->addAction(a);
  menuDossiers_->addSeparator();
  menuDossiers_->addAction(action("SousDossiers"));
  menuDossiers_->addAction(action("EffacerHistorique"));
  menuFichier_->addAction(action("NouvelleFenetre"));
  menuFichier_->addSeparator();
  menuFichier_->addAction(action("EnregistrerSous"));
  menuFichier_->addAction(action("ExporterWeb"));
  menuFichier_->addAction(action("Imprimer"));
  menuFichier_->addSeparator();
  menuFichier_->addAction(action("Fermer"));
  menuFichier_->addAction(action("Quitter"));
  separateurHistorique_ = menuFichier_->addSeparator();
  for (QAction* a : actionsHistoFichiers_) menuFichier_->addAction(a);

  menuEdition_ = barre->addMenu(QString());
  menuEdition_->setObjectName("MenuEdition");
  menuEdition_->setProperty("message", msg::MenuEdition);
  menuEdition_->addAction(action("Chercher"));
  menuCopier_ = menuEdition_->addMenu(icone(Icone::Copier), QString());
  menuCopier_->setObjectName("MenuCopier");
  menuCopier_->setProperty("message", msg::Copier);
  menuCopier_->addAction(action("CopierTexte"));
  menuCopier_->addAction(action("CopierGraphe"));
  menuCopier_->addAction(action("CopierResultats"));
  menuEdition_->addAction(action("Contexte"));
  menuEdition_->addSeparator();
  menuEdition_->addAction(action("Graphes"));
  menuEdition_->addAction(action("Couleurs"));
  menuTrier_ = menuEdition_->addMenu(icone(Icone::Trier), QString());
  menuTrier_->setObjectName("MenuTrier");
  menuTrier_->setProperty("message", msg::Trier);
  menuTrier_->addAction(action("TriAlphabetique"));
  menuTrier_->addAction(action("TriFrequence"));

  menuAfficher_ = barre->addMenu(QString());
  menuAfficher_->setObjectName("MenuAfficher");
  menuAfficher_->setProperty("message", msg::MenuAfficher);
  for (int i = 0; i < 11; ++i) {
    menuAfficher_->addAction(action(QStringLiteral("Fonction%1").arg(i)));
    // Separators after indexes 0, 4, 5 and 7 cut the eleven functions into the groups 0, 1-4, 5,
    // 6-7 and 8-10. A function added in the middle of the list shifts these numbers.
    if (i == 0 || i == 4 || i == 5 || i == 7) menuAfficher_->addSeparator();
  }
  menuAfficher_->addAction(action("Episodes"));
  menuAfficher_->addSeparator();
  menuAfficher_->addAction(action("ToutLeTexte"));
  menuAfficher_->addAction(action("AfficherGraphe"));
  menuAfficher_->addAction(action("Fichiers"));

  menuOutils_ = barre->addMenu(QString());
  menuOutils_->setObjectName("MenuOutils");
  menuOutils_->setProperty("message", msg::MenuOutils);
  menuOutils_->addAction(action("OutilScenario"));
  menuOutils_->addAction(action("Terminologie"));
  menuOutils_->addAction(action("Delimiteurs"));
  menuOutils_->addAction(action("Rapport"));
  menuOutils_->addAction(action("ExportsGexf"));
  ajouterCompagnons(menuOutils_);
  menuOutils_->addSeparator();
  menuOutils_->addAction(action("OptionsGenerales"));
  menuOutils_->addAction(action("OptionsAnalyse"));

  menuAide_ = barre->addMenu(QString());
  menuAide_->setObjectName("MenuAide");
  menuAide_->setProperty("message", msg::MenuAide);
  menuAide_->addAction(action("AideIndex"));
  menuAide_->addSeparator();
  menuAide_->addAction(action("APropos"));
  menuAide_->addAction(action("Web"));
}

// The bar reuses the actions of the menus, so enabling, checking and hints stay the same in both
// places.
void TQenEditForm::creerBarres() {
  barreOutils_ = addToolBar(QStringLiteral("Varlen"));
  barreOutils_->setObjectName("BarreOutils");
  barreOutils_->setMovable(false);
  barreOutils_->setIconSize(QSize(24, 24));
  barreOutils_->setToolButtonStyle(Qt::ToolButtonIconOnly);
  barreOutils_->addAction(action("FileOpen1"));
  barreOutils_->addAction(action("Imprimer"));
  barreOutils_->addAction(action("Chercher"));
  barreOutils_->addAction(action("BoutonCopier"));
  barreOutils_->addSeparator();
  for (QAction* a : actionsGraphes_) barreOutils_->addAction(a);
  barreOutils_->addSeparator();
  barreOutils_->addAction(action("ToutLeTexte"));
  barreOutils_->addAction(action("Terminologie"));
  barreOutils_->addAction(action("OutilScenario"));
}

// ---------------------------------------------------------------------------------
// Panels

void TQenEditForm::creerPanneaux() {
  // The window is split in two: results on the left, fond_ on the right. Neither side of a
  // splitter can be dragged shut, as collapsing is turned off.
  separateur_ = new QSplitter(Qt::Horizontal, this);
  separateur_->setObjectName("Separateur");
  separateur_->setChildrenCollapsible(false);
  setCentralWidget(separateur_);
  creerPanneauResultats();

  // The order of the pages matters: 0 is the logo, 1 the text and graph. ActiverCommandes and the
  // Fichiers command select them by these numbers.
  fond_ = new QStackedWidget(separateur_);
  fond_->setObjectName("PanneauFond");
  logo_ = new QLabel(fond_);
  logo_->setAlignment(Qt::AlignCenter);
  logo_->setAutoFillBackground(true);
  QPalette pal = logo_->palette();
  pal.setColor(QPalette::Window, QColor(246, 247, 249));
  logo_->setPalette(pal);
  fond_->addWidget(logo_);
  separateurTexteGraphe_ = new QSplitter(Qt::Vertical, fond_);
  separateurTexteGraphe_->setObjectName("SeparateurTexteGraphe");
  separateurTexteGraphe_->setChildrenCollapsible(false);
  fond_->addWidget(separateurTexteGraphe_);
  // The text tabs are created before the graph tabs. Both take the splitter as parent and so are
  // added to it in that order, text above and graph below.
  creerPanneauTexte();
  creerPanneauGraphe();
  separateur_->addWidget(panneauResultats_);
  separateur_->addWidget(fond_);
  // With factors 0 and 1, extra width from enlarging the window goes to the text side and the
  // results keep their width.
  separateur_->setStretchFactor(0, 0);
  separateur_->setStretchFactor(1, 1);
  connect(separateurTexteGraphe_, &QSplitter::splitterMoved, this, [this] {
    // The graph may not grow taller than the text above it while a text is shown.
    const QList<int> tailles = separateurTexteGraphe_->sizes();
    // When dragging leaves the text less than 40 pixels, the height is shared equally. A total of
    // 301 becomes 150 and 151, the subtraction giving the odd pixel to the graph.
    if (etat_.texteOk && tailles.size() == 2 && tailles[0] < 40) {
      const int total = tailles[0] + tailles[1];
      separateurTexteGraphe_->setSizes({total / 2, total - total / 2});
    }
  });

  panneau0_ = new QLabel(this);
  panneau0_->setObjectName("Panneau0");
  panneau0_->setFixedWidth(110);
  panneau0_->setAlignment(Qt::AlignCenter);
  panneau1_ = new QLabel(this);
  panneau1_->setObjectName("Panneau1");
  panneau1_->setTextFormat(Qt::PlainText);
  panneau1_->setMinimumWidth(1);
  // The size hint of the message is ignored, so a long message is cut off in the status bar and
  // does not widen the window.
  panneau1_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  statusBar()->addWidget(panneau0_);
  statusBar()->addWidget(panneau1_, 1);
  statusBar()->setSizeGripEnabled(true);
}

// Builds the two tabs of the left side. The layout of the first runs from top to bottom:
// functions, filters, items, tool bar, information.
void TQenEditForm::creerPanneauResultats() {
  panneauResultats_ = new QWidget(separateur_);
  panneauResultats_->setObjectName("PanneauResultats");
  // showEvent caps the initial width at the same 400 pixels; the two values belong together.
  panneauResultats_->setMaximumWidth(400);
  auto* couche = new QVBoxLayout(panneauResultats_);
  couche->setContentsMargins(0, 0, 0, 0);
  ongletsResultats_ = new QTabWidget(panneauResultats_);
  ongletsResultats_->setObjectName("OngletsResultats");
  ongletsResultats_->setDocumentMode(true);
  couche->addWidget(ongletsResultats_);

  // "Résultats"
  pageResultats_ = new QWidget;
  auto* page = new QVBoxLayout(pageResultats_);
  page->setContentsMargins(4, 4, 4, 4);
  page->setSpacing(4);
  listeFonctions_ = new ListeFonctions(*textes_, pageResultats_);
  page->addWidget(listeFonctions_, 0);
  panneauActant_ = new QWidget(pageResultats_);
  auto* actant = new QHBoxLayout(panneauActant_);
  actant->setContentsMargins(2, 0, 2, 0);
  caseActant_ = new QCheckBox(panneauActant_);
  caseActant_->setObjectName("CaseActant");
  caseActe_ = new QCheckBox(panneauActant_);
  caseActe_->setObjectName("CaseActe");
  imageFonctionSuivante_ = new QLabel(panneauActant_);
  imageFonctionSuivante_->setPixmap(image(Icone::FonctionSuivante, 18));
  imageFonctionSuivante_->setCursor(Qt::PointingHandCursor);
  // A label has no click signal, so the window filters its events and eventFilter treats a mouse
  // release on it as a command.
  imageFonctionSuivante_->installEventFilter(this);
  imageDelimiteurs_ = new QLabel(panneauActant_);
  imageDelimiteurs_->setPixmap(image(Icone::Delimiteurs, 18));
  // Hidden until ActiverCommandes finds both a text and active delimiters.
  imageDelimiteurs_->hide();
  actant->addWidget(caseActant_);
  actant->addWidget(caseActe_);
  actant->addStretch(1);
  actant->addWidget(imageDelimiteurs_);
  actant->addWidget(imageFonctionSuivante_);
  page->addWidget(panneauActant_, 0);
  listeItems_ = new ListeItems(*textes_, pageResultats_);
  page->addWidget(listeItems_, 1);
  barreResultats_ = new QToolBar(pageResultats_);
  barreResultats_->setObjectName("BarreResultats");
  barreResultats_->setIconSize(QSize(18, 18));
  for (const char* nom : {"Precedent", "Suivant", "Trier", "ToutReduire", "ToutDevelopper",
                          "AjouterScenario", "InsererScenario", "ChercherScenario", "CopierItems"})
    barreResultats_->addAction(action(nom));
  page->addWidget(barreResultats_, 0);
  cadreInformation_ = new QWidget(pageResultats_);
  cadreInformation_->setObjectName("CadreInformation");
  cadreInformation_->setAutoFillBackground(true);
  QPalette pal = cadreInformation_->palette();
  pal.setColor(QPalette::Window, QColor(255, 252, 231));
  cadreInformation_->setPalette(pal);
  auto* info = new QVBoxLayout(cadreInformation_);
  info->setContentsMargins(6, 4, 6, 4);
  information_ = new QLabel(cadreInformation_);
  information_->setObjectName("Information");
  information_->setWordWrap(true);
  information_->setTextFormat(Qt::PlainText);
  information_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  info->addWidget(information_);
  page->addWidget(cadreInformation_, 0);
  // This must be tab 0 and the explanation tab 1, because localiser() and ActiverCommandes address
  // them by index.
  ongletsResultats_->addTab(pageResultats_, QString());

  // "Expliquer"
  pageExpliquer_ = new QWidget;
  auto* expl = new QVBoxLayout(pageExpliquer_);
  expl->setContentsMargins(8, 8, 8, 8);
  auto* entete = new QHBoxLayout;
  imageExplication_ = new QLabel(pageExpliquer_);
  imageExplication_->setPixmap(image(Icone::Application, 32));
  titreExplication_ = new QLabel(pageExpliquer_);
  titreExplication_->setObjectName("TitreExplication");
  titreExplication_->setWordWrap(true);
  QFont gras = titreExplication_->font();
  gras.setBold(true);
  // The title is a quarter larger than the normal font, for example 10 points where the default is
  // 8.
  gras.setPointSizeF(gras.pointSizeF() * 1.25);
  titreExplication_->setFont(gras);
  aideExplication_ = new QToolButton(pageExpliquer_);
  aideExplication_->setIcon(icone(Icone::Aide));
  aideExplication_->setAutoRaise(true);
  aideExplication_->setIconSize(QSize(22, 22));
  entete->addWidget(imageExplication_);
  entete->addWidget(titreExplication_, 1);
  entete->addWidget(aideExplication_);
  expl->addLayout(entete);
  explication_ = new QTextBrowser(pageExpliquer_);
  explication_->setObjectName("Explication");
  // A click on a link does not make the browser load the target itself.
  explication_->setOpenLinks(false);
  expl->addWidget(explication_, 1);
  ongletsResultats_->addTab(pageExpliquer_, QString());
  // Connected only after both tabs are in place: adding the first tab already changes the current
  // index and would run remplirExplication during construction.
  connect(ongletsResultats_, &QTabWidget::currentChanged, this, [this] { remplirExplication(); });
}

// Builds the tab of the text and the tab of the files, in that order; localiser() names them by
// index 0 and 1, and ActiverCommandes shows or enables tab 0.
void TQenEditForm::creerPanneauTexte() {
  ongletsTexte_ = new QTabWidget(separateurTexteGraphe_);
  ongletsTexte_->setObjectName("OngletsTexte");
  ongletsTexte_->setDocumentMode(true);
  pageTexte_ = new QWidget;
  auto* texte = new QHBoxLayout(pageTexte_);
  texte->setContentsMargins(0, 0, 0, 0);
  texte->setSpacing(0);
  defilement_ = new QScrollBar(Qt::Vertical, pageTexte_);
  defilement_->setObjectName("Defilement");
  // The scroll bar is created first because the view receives it in its constructor. The view is
  // also given etat_, the state that ActiverCommandes updates.
  imageTexte_ = new ImageTexte(ctx_, *textes_, etat_, defilement_, pageTexte_);
  texte->addWidget(imageTexte_, 1);
  texte->addWidget(defilement_);
  ongletsTexte_->addTab(pageTexte_, QString());

  pageFichiers_ = new QWidget;
  auto* fichiers = new QVBoxLayout(pageFichiers_);
  fichiers->setContentsMargins(4, 4, 4, 4);
  listeFichiers_ = new ListeFichiers(pageFichiers_);
  fichiers->addWidget(listeFichiers_, 1);
  auto* boutons = new QHBoxLayout;
  boutonEditer_ = new QPushButton(pageFichiers_);
  boutonAnalyser_ = new QPushButton(pageFichiers_);
  boutonEffacer_ = new QPushButton(pageFichiers_);
  boutonAjouter_ = new QPushButton(pageFichiers_);
  boutonTrier_ = new QPushButton(pageFichiers_);
  boutonEditer_->setObjectName("BoutonEditer");
  boutonAnalyser_->setObjectName("BoutonAnalyser");
  boutonEffacer_->setObjectName("BoutonEffacer");
  boutonAjouter_->setObjectName("BoutonAjouter");
  boutonTrier_->setObjectName("BoutonTrier");
  boutonAnalyser_->setIcon(icone(Icone::Suivant));
  boutonAjouter_->setIcon(icone(Icone::Ouvrir));
  boutonTrier_->setIcon(icone(Icone::Trier));
  for (QPushButton* b : {boutonEditer_, boutonAnalyser_, boutonEffacer_, boutonAjouter_, boutonTrier_})
    boutons->addWidget(b);
  boutons->addStretch(1);
  fichiers->addLayout(boutons);
  ongletsTexte_->addTab(pageFichiers_, QString());
  connect(listeFichiers_, &QListWidget::itemSelectionChanged, this,
          &TQenEditForm::listeFichiersSelectionChangee);
  // Selection and content share one slot, since either can change while the other stays the same.
  connect(listeFichiers_, &ListeFichiers::contenuChange, this, &TQenEditForm::listeFichiersSelectionChangee);
  connect(boutonEditer_, &QPushButton::clicked, this, &TQenEditForm::editerFichierListe);
  connect(boutonAnalyser_, &QPushButton::clicked, this, &TQenEditForm::ButtonListeFichiersAnalyserClick);
  connect(boutonEffacer_, &QPushButton::clicked, this, &TQenEditForm::effacerFichiersListe);
  connect(boutonAjouter_, &QPushButton::clicked, this, &TQenEditForm::ajouterFichiersListe);
  connect(boutonTrier_, &QPushButton::clicked, this, &TQenEditForm::trierListeFichiers);
  // Called once by hand to set the initial state, as neither signal has been received yet.
  listeFichiersSelectionChangee();
}

// Builds the graph tab, with a side column for the close button and the scale, and an explanation
// tab beside it. The close button needs the CacherGraphe action, so the actions must come before
// this panel.
void TQenEditForm::creerPanneauGraphe() {
  ongletsGraphe_ = new QTabWidget(separateurTexteGraphe_);
  ongletsGraphe_->setObjectName("OngletsGraphe");
  ongletsGraphe_->setDocumentMode(true);
  auto* page = new QWidget;
  auto* couche = new QHBoxLayout(page);
  couche->setContentsMargins(0, 0, 0, 0);
  couche->setSpacing(2);
  imageGraphe_ = new ImageGraphe(ctx_, *textes_, page);
  couche->addWidget(imageGraphe_, 1);
  auto* cote = new QVBoxLayout;
  cote->setContentsMargins(0, 2, 2, 2);
  fermerGraphe_ = new QToolButton(page);
  fermerGraphe_->setObjectName("FermerGraphe");
  // As the default action of the button, CacherGraphe supplies its icon, its enabled state and its
  // click.
  fermerGraphe_->setDefaultAction(action("CacherGraphe"));
  fermerGraphe_->setAutoRaise(true);
  echelle_ = new QSlider(Qt::Vertical, page);
  echelle_->setObjectName("EchelleGraphe");
  // A vertical slider normally has its minimum at the bottom; inverted, the minimum is at the top.
  echelle_->setInvertedAppearance(true);
  echelle_->setTickPosition(QSlider::TicksRight);
  cote->addWidget(fermerGraphe_);
  cote->addWidget(echelle_, 1);
  couche->addLayout(cote);
  ongletsGraphe_->addTab(page, QString());
  auto* expl = new QWidget;
  auto* ce = new QVBoxLayout(expl);
  ce->setContentsMargins(6, 6, 6, 6);
  auto* entete = new QHBoxLayout;
  entete->addStretch(1);
  aideGraphe_ = new QToolButton(expl);
  aideGraphe_->setIcon(icone(Icone::Aide));
  aideGraphe_->setAutoRaise(true);
  entete->addWidget(aideGraphe_);
  ce->addLayout(entete);
  explicationGraphe_ = new QTextBrowser(expl);
  explicationGraphe_->setObjectName("ExplicationGraphe");
  ce->addWidget(explicationGraphe_, 1);
  ongletsGraphe_->addTab(expl, QString());
  connect(ongletsGraphe_, &QTabWidget::currentChanged, this, [this](int i) {
    // The explanation is filled each time its tab, number 1, is opened, so it need not be kept up
    // to date while hidden.
    if (i == 1) remplirExplicationGraphe();
  });
  connect(aideGraphe_, &QToolButton::clicked, this, [this] { ouvrirAide(AIDE_GRAPHES); });
  // Connected to valueChanged, so changes of the value made by the code reach echelleDeplacee just
  // as those made by the user do.
  connect(echelle_, &QSlider::valueChanged, this, &TQenEditForm::echelleDeplacee);
}

// Gives the text, the graph and the item list their pop-up menus. It runs after the panels,
// because the views must exist, and still before localiser(), because it creates two more actions
// that need captions.
void TQenEditForm::creerMenusContextuels() {
  auto* texte = new QMenu(this);
  texte->setObjectName("MenuTexte");
  for (const char* nom : {"Chercher", "BoutonCopier", "Contexte", "AjouterScenario", "InsererScenario", "Couleurs"})
    texte->addAction(action(nom));
  imageTexte_->setMenuContextuel(texte);

  auto* graphe = new QMenu(this);
  graphe->setObjectName("MenuGraphe");
  for (QAction* a : actionsGraphes_) graphe->addAction(a);
  graphe->addSeparator();
  graphe->addAction(action("CacherGraphe"));
  graphe->addAction(action("MenuCopierGraphe"));
  graphe->addAction(action("Couleurs"));
  QAction* proprietes = nouvelleAction("ProprietesGraphe", msg::Proprietes, Icone::Proprietes);
  // Marked like the unavailable tools in creerActions, so it stays disabled and gets the same kind
  // of hint.
  proprietes->setProperty("indisponible", true);
  proprietes->setEnabled(false);
  graphe->addAction(proprietes);
  imageGraphe_->setMenuContextuel(graphe);

  auto* items = new QMenu(this);
  items->setObjectName("MenuItems");
  // Message 0, since the caption is put together from two messages at the start of localiser().
  QAction* ouvrirOutil = nouvelleAction("OuvrirOutilScenario", 0, Icone::OutilScenario);
  ouvrirOutil->setProperty("indisponible", true);
  ouvrirOutil->setEnabled(false);
  for (QAction* a : {action("CopierItems"), action("Chercher"), action("AjouterScenario"), action("InsererScenario"),
                     ouvrirOutil, action("ChercherScenario")})
    items->addAction(a);
  items->addSeparator();
  items->addAction(action("TriAlphabetique"));
  items->addAction(action("TriFrequence"));
  items->addAction(action("ToutReduire"));
  items->addAction(action("ToutDevelopper"));
  listeItems_->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(listeItems_, &QWidget::customContextMenuRequested, this, [this, items](const QPoint& p) {
    // The point is relative to the viewport of the list, so it is mapped from there and not from
    // the list itself. Without a text no menu opens. popup() returns at once and does not wait for
    // a choice.
    if (etat_.texteOk) items->popup(listeItems_->viewport()->mapToGlobal(p));
  });
}

// Links the signals of the views to the window. The handlers read the state when the signal
// arrives, so they need no reconnection when another text is opened.
void TQenEditForm::connecterVues() {
  connect(imageTexte_, &ImageTexte::survol, this, [this](int32_t position, const QString& message, bool titre) {
    if (!etat_.texteOk) return;
    const QString total = QString::number(ctx_.pileMots.positionMax());
    // Over word 12 of a text whose last position is 500 the panel shows 12/500; away from the
    // words it shows just 500.
    if (position > 0) afficherPanneauMots(QString::number(position) + QLatin1Char('/') + total);
    else afficherPanneauMots(total);
    // Over an empty spot the message area is left as it is, so the last message stays readable.
    if (titre || position > 0) AfficheMessage(message);
  });
  connect(imageTexte_, &ImageTexte::message, this, &TQenEditForm::AfficheMessage);
  connect(imageTexte_, &ImageTexte::modeChange, this,
          [this] { ongletsTexte_->setTabText(0, imageTexte_->titreOnglet()); });
  connect(imageTexte_, &ImageTexte::titreClique, this,
          [this] { AfficheMessage(action("Contexte")->statusTip()); });
  // The view gets a plain pointer; the window keeps ownership of the graph through graphe_.
  imageGraphe_->setGraphe(graphe_.get());
  connect(imageGraphe_, &ImageGraphe::message, this, &TQenEditForm::AfficheMessage);
  connect(imageGraphe_, &ImageGraphe::survol, this, &TQenEditForm::survolGraphe);
  connect(imageGraphe_, &ImageGraphe::clic, this, &TQenEditForm::clicGraphe);
  connect(listeItems_, &QListWidget::itemClicked, this,
          [this](QListWidgetItem* i) { ListBoxItemsClick(listeItems_->row(i)); });
  // Both boxes use one handler, which is told which of the two changed.
  connect(caseActant_, &QCheckBox::toggled, this, [this] { filtreActantChange(caseActant_); });
  connect(caseActe_, &QCheckBox::toggled, this, [this] { filtreActantChange(caseActe_); });
  // The help context is read at the moment of the click, so it matches the explanation then on
  // display.
  connect(aideExplication_, &QToolButton::clicked, this, [this] { ouvrirAide(contexteExplication_); });
  connect(imageGraphe_, &ImageGraphe::molette, this, &TQenEditForm::moletteGraphe);
  connect(listeItems_, &ListeItems::message, this, &TQenEditForm::AfficheMessage);
  connect(listeItems_, &ListeItems::basculerBranches, this,
          [this] { listeItems_->masquerBranches(!listeItems_->branchesMasquees()); });
  connect(listeItems_, &ListeItems::motDepose, this, [this] { AfficheMessage(action("Chercher")->statusTip()); });
  connect(listeFonctions_, &QListWidget::itemClicked, this, [this](QListWidgetItem* i) {
    // The row serves as the function number, so the rows of the list must follow the same
    // numbering as the Fonction actions. Clicks are ignored while there is no text.
    if (etat_.texteOk) ShowFunction(listeFonctions_->row(i));
  });
}

// ---------------------------------------------------------------------------------
// Localisation: every caption and hint from the catalogue.

void TQenEditForm::localiser() {
  // Set before the loop, which copies the caption of an unavailable action without a message into
  // its status tip. An OuvrirOutilScenario action must therefore exist before localiser() is
  // called.
  action("OuvrirOutilScenario")->setText(textes_->msg(msg::Ouvrir) + QLatin1Char(' ') + textes_->msg(msg::OutilScenario));
  for (QAction* a : actions_) {
    const int m = a->property("message").toInt();
    // Actions without a message number, such as the history slots and the web address, keep the
    // text they were given elsewhere.
    if (m <= 0) {
      if (a->property("indisponible").toBool()) a->setStatusTip(a->text());
      continue;
    }
    a->setText(textes_->msg(m));
    // Captions carry & before the access key. The status tip drops it, so a caption like &Open
    // gives the tip Open; text() returns a copy, so the caption itself keeps its key.
    a->setStatusTip(a->text().remove(QLatin1Char('&')));
    a->setToolTip(a->statusTip());
  }
  for (QMenu* m : {menuFichier_, menuDossiers_, menuEdition_, menuAfficher_, menuOutils_, menuAide_,
                   menuCopier_, menuTrier_})
    m->setTitle(textes_->msg(m->property("message").toInt()));
  // Graph buttons: "Graphe: " and the capitalised kind.
  for (QAction* a : actionsGraphes_) {
    // These lines overwrite the caption and tips that the general loop has just given the graph
    // buttons, so they have to come after it.
    const QString hint = textes_->msg(msg::Graphe) + QStringLiteral(": ") +
                         textes_->majuscule(a->property("message").toInt());
    a->setText(premiereMajuscule(textes_->msg(a->property("message").toInt())));
    a->setToolTip(hint);
    a->setStatusTip(hint);
  }
  // Tools that are not part of this program yet say so.
  for (QAction* a : actions_)
    if (a->property("indisponible").toBool()) {
      // This pass comes last because it extends the final caption; run earlier, its tips would be
      // overwritten by the general loop.
      a->setStatusTip(a->text() + QStringLiteral(" : ") + textes_->msg(msg::OutilIndisponible));
      a->setToolTip(a->statusTip());
    }
  ongletsResultats_->setTabText(0, textes_->msg(msg::Resultats));
  ongletsResultats_->setTabText(1, textes_->msg(msg::Expliquer));
  ongletsTexte_->setTabText(0, textes_->msg(msg::Texte));
  ongletsTexte_->setTabText(1, textes_->msg(msg::Fichiers));
  ongletsGraphe_->setTabText(0, textes_->msg(msg::Graphe));
  ongletsGraphe_->setTabText(1, textes_->msg(msg::Expliquer));
  caseActant_->setText(textes_->msg(msg::Actant));
  caseActant_->setToolTip(textes_->msg(msg::HintActant));
  caseActe_->setText(textes_->msg(msg::Acte));
  caseActe_->setToolTip(textes_->msg(msg::HintActe));
  imageFonctionSuivante_->setToolTip(textes_->msg(msg::Suivant));
  boutonEditer_->setText(textes_->msg(msg::Editer));
  boutonAnalyser_->setText(textes_->msg(msg::Analyser));
  boutonAnalyser_->setToolTip(textes_->msg(msg::OuvrirTousLesFichiers));
  boutonEffacer_->setText(textes_->msg(msg::Effacer));
  boutonAjouter_->setText(textes_->msg(msg::Ajouter));
  boutonTrier_->setText(textes_->msg(msg::Trier));
  fermerGraphe_->setToolTip(textes_->msg(msg::Cacher));
  aideExplication_->setToolTip(textes_->msg(msg::MenuAide));
  aideGraphe_->setToolTip(textes_->msg(msg::MenuAide));
  logo_->setPixmap(logo(360, 300));
}

// Applies the font option to the lists and resizes what depends on it. The information frame has a
// fixed height, 64 or 110 pixels, so it does not adapt to larger letters by itself; the minimum
// width of the results panel grows from 160 to 250 likewise.
void TQenEditForm::appliquerPolices() {
  const bool grandes = ctx_.options.commutateur(opt::GrandesPolices);
  listeFonctions_->appliquerPolice(grandes);
  listeItems_->appliquerPolice(grandes);
  cadreInformation_->setFixedHeight(grandes ? 110 : 64);
  panneauResultats_->setMinimumWidth(grandes ? 250 : 160);
  imageTexte_->redessiner();
}

// ---------------------------------------------------------------------------------
// Enabling rules

bool TQenEditForm::analyseEnCours() const { return analyseLancee_ || ctx_.scalaires.analyseEnCours; }

// The single switch between the state with a text and the state without one. It records the state
// in etat_.texteOk, which the handlers of the views test, then brings actions, tabs and pages in
// line with it. Calling it again with the same value is how changed options or delimiters can be
// taken over.
void TQenEditForm::ActiverCommandes(bool actif) {
  etat_.texteOk = actif;
  for (QAction* a : besoinTexte_)
    if (!a->property("indisponible").toBool()) a->setEnabled(actif);
  // Has to follow the loop, which has just enabled Episodes with the other commands; a text with
  // no episodes disables it again.
  action("Episodes")->setEnabled(actif && nombreEpisodes() > 0);
  menuEdition_->menuAction()->setEnabled(actif);
  menuAfficher_->menuAction()->setEnabled(actif);
  ongletsResultats_->setTabVisible(0, actif);
  if (actif) {
    ongletsResultats_->setCurrentIndex(0);
    fond_->setCurrentIndex(1);
    ongletsTexte_->show();
    ongletsTexte_->setTabVisible(0, true);
    ongletsTexte_->setTabEnabled(0, true);
    ongletsTexte_->setCurrentWidget(pageTexte_);
    // Opening a text does not force the graph to appear: its visibility follows the stored option.
    ongletsGraphe_->setVisible(ctx_.options.commutateur(opt::PanneauGrapheVisible));
  } else {
    // Without a text only the explanation tab remains on the left and the logo on the right.
    ongletsResultats_->setCurrentIndex(1);
    fond_->setCurrentIndex(0);
    ongletsGraphe_->hide();
  }
  // setChecked() does not emit triggered, so matching the buttons to the current type does not
  // start choisirTypeGraphe.
  for (QAction* a : actionsGraphes_) a->setChecked(a->property("type").toInt() == typeGraphe());
  imageDelimiteurs_->setVisible(actif && etat_.delimiteursActifs);
  // Called directly, because the tab signal is not emitted when the current index stays the same.
  remplirExplication();
}

// ---------------------------------------------------------------------------------
// Message areas

void TQenEditForm::AfficheMessage(const QString& texte) {
  // The full text is kept apart from the label. The label may be cut off in the status bar, so the
  // tooltip repeats it in full.
  dernierMessage_ = texte;
  panneau1_->setText(texte);
  panneau1_->setToolTip(texte);
}

void TQenEditForm::AfficheInfos(const QString& texte) {
  derniereInfo_ = texte;
  information_->setText(texte);
}

void TQenEditForm::afficherPanneauMots(const QString& texte) { panneau0_->setText(texte); }

QString TQenEditForm::panneauMots() const { return panneau0_->text(); }

QString TQenEditForm::titreExplication() const { return titreExplication_->text(); }

// ---------------------------------------------------------------------------------
// Geometry

QRect TQenEditForm::geometrieInitiale(const QRect& ecran) {
  // Leaves a margin of 40 pixels above and below and 10 on the left, relative to the screen's own
  // origin. A 1920 x 1080 screen at (0, 0) gives a window at (10, 40) of 1550 x 1000; an 800 x 600
  // one gives 560 x 520. The lower bounds equal the minimum size set in the constructor.
  const int haut = ecran.top() + 40;
  const int gauche = ecran.left() + 10;
  const int largeur = ecran.width() - (ecran.width() <= 800 ? 240 : 370);
  const int hauteur = ecran.height() - (haut - ecran.top()) - 40;
  return QRect(gauche, haut, std::max(largeur, 480), std::max(hauteur, 450));
}

// Each limit belongs to the narrower class: a window 800 wide gets 256 pixels, one of 801 gets
// 288.
int TQenEditForm::largeurResultatsPour(int largeurFenetre) {
  if (largeurFenetre <= 600) return 200;
  if (largeurFenetre <= 800) return 256;
  if (largeurFenetre <= 1200) return 288;
  return 340;
}

// ---------------------------------------------------------------------------------
// Window events

void TQenEditForm::closeEvent(QCloseEvent* e) {
  if (analyseEnCours()) {
    // The run is asked to stop; the window closes once it has.
    fermetureDemandee_ = true;
    // This only sets the stop flag; the run sees it at its next peutContinuer(). The close is
    // refused for now, and fermetureDemandee_ remembers that it was asked for.
    hoteJauge_->demanderArret();
    e->ignore();
    return;
  }
  // During printing the close is refused without calling scenarioPeutFermer(), since the first
  // condition already decides.
  if (etat_.impressionEnCours || !scenarioPeutFermer()) {
    e->ignore();
    return;
  }
  // From here on the close can no longer be refused, which is why the options are written only
  // now.
  fermerDelimiteurs();
  ecrireOptionsEtArreter();
  e->accept();
}

void TQenEditForm::changeEvent(QEvent* e) {
  QMainWindow::changeEvent(e);
  if (e->type() == QEvent::WindowStateChange) {
    // Starts the clock that the activation branch below measures against.
    if (isMinimized()) depuisMinimisation_.start();
  } else if (e->type() == QEvent::ActivationChange && isActiveWindow() && isMinimized()) {
    // An activation soon after the window was minimised leaves it minimised.
    if (!depuisMinimisation_.isValid() || depuisMinimisation_.elapsed() >= 8000) {
      // Reached after at least 8 seconds, or when the timer was never started. An activation 3
      // seconds after minimising is ignored, one after 10 seconds restores the window. The timer
      // then starts afresh.
      showNormal();
      depuisMinimisation_.start();
    }
  }
}

void TQenEditForm::dragEnterEvent(QDragEnterEvent* e) {
  // A drop is accepted only if the drag carries URLs and neither a run nor a print is going on;
  // otherwise the drag is left unaccepted.
  if (e->mimeData()->hasUrls() && !analyseEnCours() && !etat_.impressionEnCours)
    e->acceptProposedAction();
}

void TQenEditForm::dropEvent(QDropEvent* e) {
  QStringList chemins;
  // URLs that do not name a local file are skipped, so the list can be shorter than the drop, or
  // empty.
  for (const QUrl& u : e->mimeData()->urls())
    if (u.isLocalFile()) chemins << u.toLocalFile();
  e->acceptProposedAction();
  // Handled once the drag is over, so that the source program is not kept waiting.
  QMetaObject::invokeMethod(this, [this, chemins] { deposer(chemins); }, Qt::QueuedConnection);
}

void TQenEditForm::showEvent(QShowEvent* e) {
  QMainWindow::showEvent(e);
  // The sizes are set on the first showing only, when the window has its real dimensions; later
  // showings keep the user's own arrangement.
  if (premiereApparition_) {
    premiereApparition_ = false;
    // The stored width counts only if it exceeds the default for this window, and never beyond
    // 400. For a window 741 wide the default is 256: a stored 300 gives 300, a stored 500 gives
    // 400 and a stored 100 gives 256.
    const int largeur = std::min(std::max(etat_.largeurResultats, largeurResultatsPour(width())), 400);
    separateur_->setSizes({largeur, std::max(1, width() - largeur)});
    // The graph gets a little less than half the height, but at least 120: a height of 574 gives
    // 287 - 20 = 267 to the graph and 307 to the text.
    const int hauteurGraphe = std::max(120, height() / 2 - 20);
    separateurTexteGraphe_->setSizes({std::max(1, height() - hauteurGraphe), hauteurGraphe});
    // Queued, so that showEvent returns before the command-line analysis begins; run directly, it
    // would hold up the first display of the window.
    if (demarre_) QMetaObject::invokeMethod(this, [this] { analyseLigneCommande(); }, Qt::QueuedConnection);
  }
}

void TQenEditForm::resizeEvent(QResizeEvent* e) { QMainWindow::resizeEvent(e); }

bool TQenEditForm::eventFilter(QObject* objet, QEvent* e) {
  // Acts on the release of the button, and only with a text open. Returning true ends the handling
  // of the event there; other events go on to the base class.
  if (objet == imageFonctionSuivante_ && e->type() == QEvent::MouseButtonRelease && etat_.texteOk) {
    fonctionSuivante();
    return true;
  }
  return QMainWindow::eventFilter(objet, e);
}

}  // namespace varlen
