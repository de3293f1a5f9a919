/*
 * Edits a Scenario as a tree and keeps the file, the index and the analysis in step with it. The
 * node tree arbre_ is the reference; the widget is a picture of it that rafraichir rebuilds after
 * edits, each item carrying a pointer to its node. Operations that replace the whole tree first
 * call demanderEnregistrement and stop if it returns false. Loading and saving go through the
 * Scenario of the contexte, then refresh the lexicon, the title and the anomaly list, and ask for
 * a new analysis through callbacks that the owner may leave unset.
 */
#include "scenario/TDlgScenario.hpp"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDir>
#include <QDragEnterEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include "frame/contexte.hpp"
#include "frame/contexte_types.hpp"
#include "frame/encodage.hpp"
#include "frame/options.hpp"
#include "linguistic/lexique.hpp"
#include "linguistic/scenario.hpp"
#include "scenario/TAssistantScenario.hpp"
#include "scenario/TDlgAnomalieScen.hpp"
#include "scenario/TFormImportOWL.hpp"
#include "scenario/nettoyage.hpp"
#include "ui/ImageTexte.hpp"
#include "ui/ListeItems.hpp"
#include "ui/TMssBoxOk.hpp"
#include "ui/icones.hpp"
#include "ui/textes.hpp"

namespace fs = std::filesystem;

namespace varlen {

namespace {
namespace m {
// Numbers of messages in the catalogue, used for labels through textes_ and for message boxes
// through the catalogue itself.
constexpr int OutilScenario = 1065;
constexpr int Nouveau = 2794;
constexpr int ParDefaut = 2700, ParDefautConseil = 2701, ParDefautQuestion = 2702;
constexpr int Supprimer = 2704, Enregistrer = 2705, DossierImpose = 2706, DossierRecopier = 2707;
constexpr int Modifie = 2708, AnomaliesOntologie = 2709, AnnulerTout = 2710, TapezMot = 2711;
constexpr int IndiqueVisible = 2712, Visible = 2713, Invisible = 2714, FiltreScenarios = 2715, Erreur = 2716;
constexpr int Expliquer1 = 2717, Expliquer2 = 2718, HorsCategories = 2719;
constexpr int Fichier = 2720, Edition = 2721, Arborescence = 2722, Aide = 2723, Ouvrir = 2724, Enreg = 2725,
              EnregSous = 2726, Dossier = 2727, Imprimer = 2728, Quitter = 2729, Groupe = 2730, Couper = 2732,
              Coller = 2733, Suppr = 2734, Dissocier = 2735, Majuscules = 2736, Renommer = 2737,
              AnnulerModifs = 2738, Developper = 2739, Reduire = 2740, Trier = 2741, ChercherOutil = 2742,
              Ajouter = 2743, Inserer = 2744, GroupeDeux = 2745, ItemDeux = 2746, Expliquer = 2747,
              Attributs = 2748, Scenario = 2752, References = 2753, Univers1 = 2754, Univers2 = 2755,
              Adjectifs = 2756, Substantifs = 2757, Verbes = 2758;
}  // namespace m
// Help topic passed to ouvrirAide by the editor's help action.
constexpr int AIDE_EDITEUR = 964;
// Item data role holding the address of the node shown by that item.
constexpr int ROLE_NOEUD = Qt::UserRole + 1;

// The tree stores its labels in ANSI; this turns them into Qt strings for display, and versAnsi
// does the reverse for input.
QString u(std::string_view ansi) { return depuisAnsi(ansi); }
}  // namespace

// ---------------------------------------------------------------------------------
// Tree control

ArbreScenarioVue::ArbreScenarioVue(QWidget* parent) : QTreeWidget(parent) {
  setDragEnabled(true);
  setAcceptDrops(true);
  setDropIndicatorShown(true);
  // Full drag and drop rather than internal moves, because words and results dragged from
  // elsewhere are taken too.
  setDragDropMode(QAbstractItemView::DragDrop);
  setDefaultDropAction(Qt::MoveAction);
  setSelectionMode(QAbstractItemView::SingleSelection);
  // The edit key is the one built-in trigger, so a double click does not start a rename; the menus
  // open the editor through editItem.
  setEditTriggers(QAbstractItemView::EditKeyPressed);
}

// Returns null for a null item and for an item without the role. The pointer is not owned and is
// good only as long as its node exists, so the view must be rebuilt after nodes are removed.
NoeudScenario* ArbreScenarioVue::noeud(const QTreeWidgetItem* i) {
  return i ? reinterpret_cast<NoeudScenario*>(i->data(0, ROLE_NOEUD).value<quintptr>()) : nullptr;
}

void ArbreScenarioVue::dragEnterEvent(QDragEnterEvent* e) {
  const QMimeData* d = e->mimeData();
  if (e->source() == this || d->hasFormat(QString::fromLatin1(MIME_ITEM)) ||
      d->hasFormat(QString::fromLatin1(MIME_MOT_TEXTE)))
    e->acceptProposedAction();
  else
    e->ignore();
}

// Decides while the mouse moves whether a drop is possible here. Only moves inside the tree are
// restricted.
void ArbreScenarioVue::dragMoveEvent(QDragMoveEvent* e) {
  if (e->source() == this) {
    QTreeWidgetItem* cible = itemAt(e->position().toPoint());
    NoeudScenario* n = noeud(currentItem());
    NoeudScenario* c = noeud(cible);
    bool permis = n && c && n != c;
    // Climbs from the target to its root and refuses if the dragged node is met, since a group
    // cannot go into itself or its own descendants. Dragging A over C, with C in B and B in A,
    // climbs C, B, A and stops there.
    for (const NoeudScenario* x = c; x && permis; x = x->parent) permis = x != n;
    if (permis) e->acceptProposedAction();
    else e->ignore();
    return;
  }
  // A drag from outside is accepted everywhere, including empty space, where dropEvent passes a
  // null target.
  e->acceptProposedAction();
}

void ArbreScenarioVue::dropEvent(QDropEvent* e) {
  NoeudScenario* cible = noeud(itemAt(e->position().toPoint()));
  if (e->source() == this) {
    // The move is the core's; the view is redrawn from it afterwards.
    NoeudScenario* n = noeud(currentItem());
    // With a move action Qt would remove the dragged item from the widget once the drag ends.
    // Ignoring the action leaves the change to the node tree and the redraw that follows.
    e->setDropAction(Qt::IgnoreAction);
    e->accept();
    if (n && cible) emit deplacer(n, cible);
    return;
  }
  const QMimeData* d = e->mimeData();
  // Ctrl is passed along as a flag; deposer then drops the target.
  const bool ctrl = e->modifiers() & Qt::ControlModifier;
  if (d->hasFormat(QString::fromLatin1(MIME_MOT_TEXTE))) {
    // The two formats are encoded differently, Latin-1 for a word of the text and UTF-8 for an
    // item. The boolean tells deposer which kind arrived.
    emit deposerTexte(QString::fromLatin1(d->data(QString::fromLatin1(MIME_MOT_TEXTE))), true, cible, ctrl);
  } else if (d->hasFormat(QString::fromLatin1(MIME_ITEM))) {
    emit deposerTexte(QString::fromUtf8(d->data(QString::fromLatin1(MIME_ITEM))), false, cible, ctrl);
  }
  e->setDropAction(Qt::CopyAction);
  e->accept();
}

// ---------------------------------------------------------------------------------
// Window

TDlgScenario::TDlgScenario(Contexte& ctx, const Textes& textes, BoitesMessagesQt& boites, QWidget* parent)
    : QMainWindow(parent, Qt::Window), ctx_(ctx), textes_(textes), boites_(boites) {
  setObjectName("TDlgScenario");
  // Closing hides the window without destroying it, so the tree and its state are there when it is
  // shown again.
  setAttribute(Qt::WA_DeleteOnClose, false);
  // Looks up the Scenario at each call instead of keeping a pointer, so the answer follows the one
  // the contexte currently holds. With no Scenario no form is known.
  arbre_.formeConnue = [this](std::string_view forme) { return ctx_.scenario && ctx_.scenario->ContientMot(forme); };
  // The order matters: the menus take the actions created here, and appliquerPolice needs the view
  // and the panel that creerInterface makes.
  creerActions();
  creerInterface();
  appliquerPolice();
  // At the right edge of the first screen, as tall as it allows.
  if (QScreen* ecran = QGuiApplication::primaryScreen()) {
    const QRect r = ecran->availableGeometry();
    const int largeur = 380;
    const int haut = r.top() + 40;
    // With an available area of 1920 by 1040 at the origin, right is 1919 and bottom 1039, so the
    // window starts at x 1539, y 40 and is 959 high. The height does not go under 300.
    setGeometry(r.right() - largeur, haut, largeur, std::max(300, r.bottom() - haut - 40));
  }
  if (ctx_.scenario) arbre_.ArbreDepuisListe(ctx_.scenario->entrees());
  rafraichir();
  majTitre();
  majEtat();
}

TDlgScenario::~TDlgScenario() = default;

// Finds an action by the name given in creerActions; an unknown name gives null.
QAction* TDlgScenario::action(const QString& nom) const {
  auto it = actions_.find(nom);
  return it == actions_.end() ? nullptr : it->second;
}

QString TDlgScenario::dossier() const { return depuisUtf8(ctx_.etat.dossierScenario); }

// Empty when the Scenario has no file yet, as after a new, built or merged one, or after a failed
// load.
QString TDlgScenario::nomFichier() const { return depuisUtf8(ctx_.options.texte(opt::FichierScenario)); }

QIcon TDlgScenario::iconeDe(GenreNoeud g) const {
  auto it = icones_.find(int(g));
  return it == icones_.end() ? QIcon() : it->second;
}

// Creates each command once and files it by name in actions_. Menus, toolbar and majActions then
// share the same object, so enabling or disabling it shows everywhere at once.
void TDlgScenario::creerActions() {
  auto nouvelle = [this](const QString& nom, const QString& texte, const QKeySequence& raccourci,
                         std::function<void()> faire) {
    auto* a = new QAction(texte, this);
    a->setObjectName(nom);
    if (!raccourci.isEmpty()) a->setShortcut(raccourci);
    a->setShortcutContext(Qt::WindowShortcut);
    // The status text is the label without its ampersands, which mark keyboard mnemonics.
    a->setStatusTip(QString(texte).remove(QLatin1Char('&')));
    connect(a, &QAction::triggered, this, std::move(faire));
    // Attached to the window itself so that the shortcut works whether or not a menu holds the
    // action.
    addAction(a);
    actions_[nom] = a;
    return a;
  };
  nouvelle("Nouveau", textes_.msg(m::Nouveau), QKeySequence::New, [this] { Nouveau(); });
  nouvelle("Ouvrir", textes_.msg(m::Ouvrir), QKeySequence::Open, [this] { Ouvrir(); });
  nouvelle("Enregistrer", textes_.msg(m::Enreg), QKeySequence::Save, [this] { Enregistrer(); });
  nouvelle("EnregistrerSous", textes_.msg(m::EnregSous), {}, [this] { EnregistrerSous(); });
  nouvelle("Dossier", textes_.msg(m::Dossier), {}, [this] { QDesktopServices::openUrl(QUrl::fromLocalFile(dossier())); });
  nouvelle("Imprimer", textes_.msg(m::Imprimer), QKeySequence::Print, [this] { Imprimer(); });
  nouvelle("Quitter", textes_.msg(m::Quitter), {}, [this] { close(); });
  nouvelle("NouveauGroupe", textes_.msg(m::Nouveau) + QLatin1Char(' ') + textes_.msg(m::Groupe),
           QKeySequence(Qt::CTRL | Qt::Key_G), [this] { NouveauGroupe(); });
  nouvelle("Couper", textes_.msg(m::Couper), QKeySequence::Cut, [this] {
    // Cutting refreshes only the action states, which makes Coller available when a node is held.
    // The view is rebuilt on pasting.
    arbre_.Couper();
    majActions();
  });
  nouvelle("Coller", textes_.msg(m::Coller), QKeySequence::Paste, [this] {
    arbre_.Coller();
    rafraichir();
  });
  QAction* suppr = nouvelle("Supprimer", textes_.msg(m::Suppr), QKeySequence(Qt::CTRL | Qt::Key_Delete), [this] { Supprimer(); });
  // Replaces the single shortcut given above by two, so that Delete alone works as well.
  suppr->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Delete), QKeySequence(Qt::Key_Delete)});
  nouvelle("Dissocier", textes_.msg(m::Dissocier), {}, [this] {
    arbre_.Dissocier();
    rafraichir();
  });
  nouvelle("Majuscules", textes_.msg(m::Majuscules), QKeySequence(Qt::CTRL | Qt::Key_Q), [this] {
    arbre_.MettreEnMajuscules();
    rafraichir();
  });
  nouvelle("Renommer", textes_.msg(m::Renommer), QKeySequence(Qt::Key_F2), [this] {
    if (QTreeWidgetItem* i = vue_->currentItem()) vue_->editItem(i, 0);
  });
  nouvelle("AnnulerModifications", textes_.msg(m::AnnulerModifs), {}, [this] { Annuler(); });
  nouvelle("ToutDevelopper", textes_.msg(m::Developper), QKeySequence(Qt::CTRL | Qt::Key_D), [this] {
    // The flags are set on the nodes and the view rebuilt, because the items of collapsed groups
    // may not exist yet and could not be expanded in the widget.
    for (NoeudScenario* n : arbre_.ordre()) n->developpe = true;
    rafraichir();
  });
  nouvelle("ToutReduire", textes_.msg(m::Reduire), QKeySequence(Qt::CTRL | Qt::Key_R), [this] {
    // The flags must be cleared on the nodes too: groups whose items were not made send no
    // collapse signal. No rebuild is needed, as collapsing the existing items is enough.
    for (NoeudScenario* n : arbre_.ordre()) n->developpe = false;
    vue_->collapseAll();
  });
  nouvelle("Trier", textes_.msg(m::Trier), QKeySequence(Qt::CTRL | Qt::Key_T), [this] {
    arbre_.trierTout();
    rafraichir();
  });
  nouvelle("ChercherDansOutil", textes_.msg(m::ChercherOutil), {}, [this] {
    if (NoeudScenario* n = arbre_.selection()) {
      // Searches for the label without its category suffix, going through the search field so that
      // the user sees what is looked for.
      recherche_->setText(u(SansSuffixe(n->libelle)));
      chercherDepuisChamp();
    }
  });
  nouvelle("Chercher", textes_.msg(m::ChercherOutil), {}, [this] { chercherDepuisChamp(); });
  nouvelle("Ajouter", textes_.msg(m::Ajouter), {}, [this] { ajouterDepuisChamp(false); });
  nouvelle("Inserer", textes_.msg(m::Inserer), {}, [this] { ajouterDepuisChamp(true); });
  nouvelle("Index", textes_.msg(m::Aide), QKeySequence::HelpContents, [this] {
    if (ouvrirAide) ouvrirAide(AIDE_EDITEUR);
  });
  // The names must match those registered above: the map's brackets would insert a null action for
  // an unknown one, and setIcon would then be called on null.
  actions_["Nouveau"]->setIcon(style()->standardIcon(QStyle::SP_FileIcon));
  actions_["Ouvrir"]->setIcon(icone(Icone::Ouvrir));
  actions_["Enregistrer"]->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
  actions_["Imprimer"]->setIcon(icone(Icone::Imprimer));
  actions_["NouveauGroupe"]->setIcon(style()->standardIcon(QStyle::SP_FileDialogNewFolder));
  actions_["Supprimer"]->setIcon(style()->standardIcon(QStyle::SP_TrashIcon));
  actions_["ToutDevelopper"]->setIcon(icone(Icone::ToutDevelopper));
  actions_["ToutReduire"]->setIcon(icone(Icone::ToutReduire));
  actions_["Trier"]->setIcon(icone(Icone::Trier));
  actions_["Chercher"]->setIcon(icone(Icone::Chercher));
  actions_["Index"]->setIcon(icone(Icone::Aide));
}

// Builds icons, menus, toolbar, search row, tree and attribute panel, and wires their signals. The
// handlers change arbre_ and then redraw; those that react to item changes stay quiet while
// enRafraichissement_ is set.
void TDlgScenario::creerInterface() {
  // Icons of the node kinds: framed squares in the colours of the options for classes,
  // verbs and adjectives, black for words; folders for groups; a mark for anomalies.
  auto carre = [](const QColor& c) {
    QPixmap p(16, 16);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setPen(QColor(60, 60, 60));
    g.setBrush(c);
    g.drawRect(3, 3, 9, 9);
    return QIcon(p);
  };
  icones_[int(GenreNoeud::Mot)] = carre(Qt::black);
  icones_[int(GenreNoeud::Classe)] = carre(couleurOption(ctx_.options, 0).isValid() ? QColor(30, 80, 220) : Qt::blue);
  icones_[int(GenreNoeud::Verbe)] = carre(QColor(140, 0, 0));
  icones_[int(GenreNoeud::Adjectif)] = carre(QColor(120, 220, 120));
  icones_[int(GenreNoeud::Substantif)] = carre(QColor(230, 160, 40));
  {
    QPixmap p(16, 16);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setBrush(QColor(220, 30, 30));
    g.setPen(Qt::NoPen);
    g.drawEllipse(1, 1, 14, 14);
    g.setPen(Qt::white);
    QFont f = g.font();
    f.setBold(true);
    f.setPixelSize(12);
    g.setFont(f);
    g.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter, QStringLiteral("!"));
    icones_[int(GenreNoeud::Anomalie)] = QIcon(p);
  }
  icones_[int(GenreNoeud::GroupeVisible)] = style()->standardIcon(QStyle::SP_DirIcon);
  {
    // A hidden group gets the same folder painted at 35 % opacity, so it stays recognisable next
    // to a visible one.
    QPixmap p = style()->standardIcon(QStyle::SP_DirIcon).pixmap(16, 16);
    QPixmap gris(p.size());
    gris.fill(Qt::transparent);
    QPainter g(&gris);
    g.setOpacity(0.35);
    g.drawPixmap(0, 0, p);
    icones_[int(GenreNoeud::GroupeCache)] = QIcon(gris);
  }

  QMenu* fichier = menuBar()->addMenu(textes_.msg(m::Fichier));
  for (const char* n : {"Nouveau", "Ouvrir", "Enregistrer", "EnregistrerSous", "Dossier"}) fichier->addAction(actions_[n]);
  fichier->addSeparator();
  fichier->addAction(actions_["Imprimer"]);
  fichier->addSeparator();
  fichier->addAction(actions_["Quitter"]);
  QMenu* edition = menuBar()->addMenu(textes_.msg(m::Edition));
  for (const char* n : {"NouveauGroupe", "Couper", "Coller", "Supprimer", "Dissocier", "Majuscules", "Renommer"})
    edition->addAction(actions_[n]);
  edition->addSeparator();
  edition->addAction(actions_["AnnulerModifications"]);
  QMenu* arbo = menuBar()->addMenu(textes_.msg(m::Arborescence));
  for (const char* n : {"ToutDevelopper", "ToutReduire", "Trier"}) arbo->addAction(actions_[n]);
  QMenu* aide = menuBar()->addMenu(textes_.msg(m::Aide));
  aide->addAction(actions_["Index"]);

  QToolBar* barre = addToolBar(QString());
  barre->setObjectName("BarreScenario");
  barre->setIconSize(QSize(18, 18));
  barre->setMovable(false);
  for (const char* n : {"Nouveau", "Ouvrir", "Enregistrer", "Imprimer"}) barre->addAction(actions_[n]);
  barre->addSeparator();
  for (const char* n : {"NouveauGroupe", "Supprimer"}) barre->addAction(actions_[n]);
  barre->addSeparator();
  for (const char* n : {"ToutDevelopper", "ToutReduire", "Trier", "Index"}) barre->addAction(actions_[n]);

  auto* centre = new QWidget(this);
  auto* v = new QVBoxLayout(centre);
  v->setContentsMargins(4, 4, 4, 4);
  v->setSpacing(4);
  auto* ligneRecherche = new QHBoxLayout;
  recherche_ = new QLineEdit(centre);
  recherche_->setObjectName("ChampRecherche");
  // The same limit of 78 characters is applied in MontrerDansRecherche.
  recherche_->setMaxLength(78);
  recherche_->setClearButtonEnabled(true);
  recherche_->setPlaceholderText(textes_.msg(m::TapezMot));
  boutonRecherche_ = new QToolButton(centre);
  boutonRecherche_->setIcon(icone(Icone::Chercher));
  boutonRecherche_->setObjectName("BoutonRecherche");
  menuRecherche_ = new QMenu(this);
  menuRecherche_->addAction(actions_["Chercher"]);
  menuRecherche_->addAction(actions_["Ajouter"]);
  menuRecherche_->addAction(actions_["Inserer"]);
  ligneRecherche->addWidget(recherche_, 1);
  ligneRecherche->addWidget(boutonRecherche_);
  v->addLayout(ligneRecherche);
  connect(recherche_, &QLineEdit::returnPressed, this, [this] { chercherDepuisChamp(); });
  // Typing restarts the search from the beginning, while pressing Return again on unchanged text
  // goes on. The signal covers user edits only, which is why MontrerDansRecherche resets the
  // search itself.
  connect(recherche_, &QLineEdit::textEdited, this, [this] { arbre_.reinitialiserRecherche(); });
  connect(boutonRecherche_, &QToolButton::clicked, this, [this] {
    // The menu's three commands need a word, so an empty or blank field shows the hint and takes
    // the focus instead.
    if (recherche_->text().trimmed().isEmpty()) {
      statusBar()->showMessage(textes_.msg(m::TapezMot));
      recherche_->setFocus();
      return;
    }
    menuRecherche_->popup(boutonRecherche_->mapToGlobal(QPoint(0, boutonRecherche_->height())));
  });

  vue_ = new ArbreScenarioVue(centre);
  vue_->setObjectName("ArbreScenario");
  vue_->setColumnCount(2);
  vue_->setHeaderHidden(true);
  vue_->header()->setStretchLastSection(false);
  vue_->header()->setSectionResizeMode(0, QHeaderView::Stretch);
  vue_->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
  vue_->setContextMenuPolicy(Qt::CustomContextMenu);
  v->addWidget(vue_, 1);
  menuArbre_ = new QMenu(this);
  QAction* groupeFrere = new QAction(textes_.msg(m::Nouveau) + QLatin1Char(' ') + textes_.msg(m::Groupe), this);
  connect(groupeFrere, &QAction::triggered, this, [this] {
    // A null result means that no group was found or made, and nothing is opened for editing.
    if (!arbre_.TrouverOuCreerGroupe("???", -1, false)) return;
    rafraichir();
    if (QTreeWidgetItem* i = vue_->currentItem()) vue_->editItem(i, 0);
  });
  menuArbre_->addAction(groupeFrere);
  for (const char* n : {"ChercherDansOutil", "Renommer", "Couper", "Coller", "Supprimer", "Dissocier", "Majuscules"})
    menuArbre_->addAction(actions_[n]);
  connect(vue_, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
    // The commands of the menu act on the selection, so the item under the mouse is selected
    // first. On empty space the previous selection is kept.
    if (QTreeWidgetItem* i = vue_->itemAt(p)) vue_->setCurrentItem(i);
    menuArbre_->popup(vue_->viewport()->mapToGlobal(p));
  });
  connect(vue_, &QTreeWidget::currentItemChanged, this, [this] {
    // A rebuild changes the current item by itself; without this test those changes would
    // overwrite the selection held by arbre_.
    if (!enRafraichissement_) selectionChangee();
  });
  connect(vue_, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* i) {
    // Records the state on the node, from which the next rebuild reopens the group.
    if (NoeudScenario* n = ArbreScenarioVue::noeud(i)) n->developpe = true;
    if (!enRafraichissement_) {
      const bool avant = enRafraichissement_;
      // Filling in the texts of the new items sends itemChanged, which would be taken for a
      // rename. The flag silences that handler while the children are made.
      enRafraichissement_ = true;
      creerEnfants(i);
      enRafraichissement_ = avant;
    }
  });
  connect(vue_, &QTreeWidget::itemCollapsed, this, [](QTreeWidgetItem* i) {
    if (NoeudScenario* n = ArbreScenarioVue::noeud(i)) n->developpe = false;
  });
  connect(vue_, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* i, int col) {
    // Column 0 holds the label, column 1 the count. Outside a rebuild, a change in column 0 is the
    // user's rename.
    if (!enRafraichissement_ && col == 0) renommerEdite(i);
  });
  connect(vue_, &ArbreScenarioVue::deplacer, this, [this](NoeudScenario* n, NoeudScenario* cible) {
    // The pair holds back redraws during the move and ends with a single one, which also replaces
    // items whose nodes have changed place.
    BeginUpdateTreeView();
    arbre_.Deplacer(n, cible);
    EndUpdateTreeView();
  });
  connect(vue_, &ArbreScenarioVue::deposerTexte, this, &TDlgScenario::deposer);

  // Attribute panel and its explanation page.
  panneau_ = new QTabWidget(centre);
  panneau_->setObjectName("PanneauAttributs");
  auto* attributs = new QWidget;
  auto* g = new QVBoxLayout(attributs);
  g->setContentsMargins(6, 4, 6, 4);
  auto* l1 = new QHBoxLayout;
  iconeNoeud_ = new QLabel(attributs);
  iconeNoeud_->setFixedSize(18, 18);
  ligneGroupe_ = new QLabel(attributs);
  ligneGroupe_->setObjectName("LigneGroupe");
  // Labels are user text, so characters that look like markup are shown as typed.
  ligneGroupe_->setTextFormat(Qt::PlainText);
  QFont gras = ligneGroupe_->font();
  gras.setBold(true);
  ligneGroupe_->setFont(gras);
  l1->addWidget(iconeNoeud_);
  l1->addWidget(ligneGroupe_, 1);
  g->addLayout(l1);
  ligneItem_ = new QLabel(attributs);
  ligneItem_->setObjectName("LigneItem");
  ligneItem_->setTextFormat(Qt::PlainText);
  g->addWidget(ligneItem_);
  visible_ = new QCheckBox(textes_.msg(m::Visible), attributs);
  visible_->setObjectName("CaseVisible");
  visible_->setToolTip(textes_.msg(m::IndiqueVisible));
  g->addWidget(visible_);
  g->addStretch(1);
  // Uses clicked, which setChecked does not send, so majPanneau can update the box without
  // changing the group.
  connect(visible_, &QCheckBox::clicked, this, [this](bool coche) {
    NoeudScenario* n = arbre_.selection();
    if (!n || !n->estGroupe()) return;
    arbre_.setVisible(n, coche);
    visible_->setText(textes_.msg(coche ? m::Visible : m::Invisible));
    rafraichir();
  });
  panneau_->addTab(attributs, textes_.msg(m::Attributs));
  auto* expl = new QLabel(textes_.msg(m::Expliquer1) + QLatin1Char(' ') + textes_.msg(m::Expliquer2));
  expl->setWordWrap(true);
  expl->setMargin(6);
  expl->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  panneau_->addTab(expl, textes_.msg(m::Expliquer));
  v->addWidget(panneau_, 0);
  setCentralWidget(centre);
  statusBar()->setObjectName("EtatScenario");
}

// Starts from the application's font at each call, so turning the large fonts off brings the
// normal size back. The panel has a fixed height and must grow with the text, from 105 to 150.
void TDlgScenario::appliquerPolice() {
  const bool grandes = ctx_.options.commutateur(opt::GrandesPolices);
  QFont f = QApplication::font();
  if (grandes) f.setPointSize(14);
  vue_->setFont(f);
  statusBar()->setFont(f);
  panneau_->setFixedHeight(grandes ? 150 : 105);
}

void TDlgScenario::majTitre() {
  const QString nom = nomFichier();
  setWindowTitle(nom.isEmpty() ? textes_.msg(m::OutilScenario) : textes_.msg(m::OutilScenario) + QStringLiteral(" : ") + nom);
}

// One message at a time, by priority: unsaved changes, then the number of anomalies, then nothing.
// The anomalies come from the last index build, so unsaved edits take precedence over them.
void TDlgScenario::majEtat() {
  if (arbre_.modifie()) {
    statusBar()->showMessage(textes_.msg(m::Modifie));
  } else if (ctx_.scenario && !ctx_.scenario->anomalies().empty()) {
    statusBar()->showMessage(QString::number(ctx_.scenario->anomalies().size()) + QLatin1Char(' ') +
                             textes_.msg(m::AnomaliesOntologie));
  } else {
    statusBar()->clearMessage();
  }
  majActions();
}

void TDlgScenario::majActions() {
  NoeudScenario* n = arbre_.selection();
  // Pasting needs both a cut node and a selected node.
  actions_["Coller"]->setEnabled(arbre_.coupe() != nullptr && n != nullptr);
  actions_["AnnulerModifications"]->setEnabled(arbre_.modifie());
  // Same rule as the editable flag in creerItem: groups and top-level nodes can be renamed,
  // entries inside a group cannot. Change both together.
  actions_["Renommer"]->setEnabled(n && (n->estGroupe() || !n->parent));
  actions_["Majuscules"]->setEnabled(n && n->genre == GenreNoeud::GroupeVisible);
  for (const char* a : {"Couper", "Supprimer", "Dissocier", "ChercherDansOutil"}) actions_[a]->setEnabled(n != nullptr);
}

// Rebuilds the whole widget from arbre_, keeping scroll position, open groups and selection. Call
// it after a change that adds, removes or moves nodes, since the old items still point to the
// former ones.
void TDlgScenario::rafraichir() {
  // Inside a Begin/End pair nothing is drawn; the outermost EndUpdateTreeView calls this again.
  if (suspensionDessin_ > 0) return;
  // Set before clear(), because the signals sent during the rebuild must not be read as user
  // actions.
  enRafraichissement_ = true;
  vue_->setUpdatesEnabled(false);
  const int defilement = vue_->verticalScrollBar() ? vue_->verticalScrollBar()->value() : 0;
  vue_->clear();
  // Items under each group, then the tree items: the children of a collapsed group are
  // made only when it is expanded, so that a Scenario of many thousand entries opens
  // and redraws at once.
  comptes_.clear();
  // Counts the entries below each node; a group adds nothing for itself. A group with two words
  // and a subgroup of three shows 5, the subgroup 3. The map is keyed by node address and so is
  // emptied and refilled at each rebuild.
  std::function<int(const NoeudScenario&)> compter = [&](const NoeudScenario& n) {
    int items = n.estGroupe() ? 0 : 1;
    for (const auto& e : n.enfants) items += compter(*e);
    comptes_[&n] = items;
    return items;
  };
  for (const auto& r : arbre_.racines()) compter(*r);
  // The ancestors of the selection are marked open beforehand, otherwise its item would not be
  // created and could not become current. The selection is first checked to be still in the tree.
  if (NoeudScenario* sel = arbre_.selection(); sel && arbre_.contient(sel))
    for (NoeudScenario* p = sel->parent; p; p = p->parent) p->developpe = true;
  // creerItem sets this when it meets the selected node; null afterwards means that the selection
  // has no item.
  itemCourant_ = nullptr;
  for (const auto& r : arbre_.racines()) creerItem(*r, nullptr);
  QTreeWidgetItem* courant = itemCourant_;
  if (courant) {
    for (QTreeWidgetItem* p = courant->parent(); p; p = p->parent()) p->setExpanded(true);
    vue_->setCurrentItem(courant);
  }
  // The old position is restored first, so scrollToItem moves the view only if the selected item
  // lies outside it.
  vue_->verticalScrollBar()->setValue(defilement);
  if (courant) vue_->scrollToItem(courant);
  vue_->setUpdatesEnabled(true);
  // Lowered once the items are complete; the panel and status updates below read arbre_, not the
  // widget.
  enRafraichissement_ = false;
  majPanneau();
  majEtat();
}

// Makes the item of one node and, for an open group, those of its children by recursion through
// creerEnfants. A null parent makes a top-level item.
QTreeWidgetItem* TDlgScenario::creerItem(NoeudScenario& n, QTreeWidgetItem* parent) {
  auto* i = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(vue_);
  i->setText(0, u(n.libelle));
  i->setIcon(0, iconeDe(n.genre));
  // The node's address is stored as an integer; ArbreScenarioVue::noeud reads it back.
  i->setData(0, ROLE_NOEUD, QVariant::fromValue(quintptr(&n)));
  Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled;
  if (n.estGroupe() || !n.parent) f |= Qt::ItemIsEditable;
  i->setFlags(f);
  if (n.genre == GenreNoeud::GroupeCache) i->setForeground(0, QColor(130, 130, 130));
  if (n.genre == GenreNoeud::Anomalie) i->setForeground(0, QColor(200, 0, 0));
  if (&n == arbre_.selection()) itemCourant_ = i;
  if (n.estGroupe()) {
    auto it = comptes_.find(&n);
    i->setText(1, QString::number(it == comptes_.end() ? 0 : it->second));
    i->setForeground(1, QColor(120, 120, 120));
  }
  if (!n.enfants.empty()) {
    if (n.developpe) {
      creerEnfants(i);
      i->setExpanded(true);
    } else {
      // A collapsed group has no child items yet. The forced indicator still offers the arrow, and
      // opening it sends itemExpanded, which creates the children.
      i->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
    }
  }
  return i;
}

void TDlgScenario::creerEnfants(QTreeWidgetItem* i) {
  NoeudScenario* n = ArbreScenarioVue::noeud(i);
  // Does nothing when children are already there, so repeated opening and closing cannot duplicate
  // them.
  if (!n || i->childCount() > 0) return;
  for (auto& e : n->enfants) creerItem(*e, i);
}

// Suspensions nest. With two Begin calls the counter goes 1, 2 and then 1, 0 on the End calls, and
// the redraw happens at the last one.
void TDlgScenario::BeginUpdateTreeView() { ++suspensionDessin_; }

void TDlgScenario::EndUpdateTreeView() {
  // An End without a Begin is ignored, so the counter does not go negative.
  if (suspensionDessin_ > 0 && --suspensionDessin_ == 0) rafraichir();
}

void TDlgScenario::selectionChangee() {
  // A null current item clears the selection in arbre_ as well.
  arbre_.selectionner(ArbreScenarioVue::noeud(vue_->currentItem()));
  majPanneau();
  majActions();
}

void TDlgScenario::majPanneau() {
  NoeudScenario* n = arbre_.selection();
  // Checks that the node is still in the tree before reading it, as it may have been removed since
  // it was selected.
  if (!n || !arbre_.contient(n)) {
    ligneGroupe_->clear();
    ligneItem_->clear();
    iconeNoeud_->clear();
    visible_->hide();
    return;
  }
  iconeNoeud_->setPixmap(iconeDe(n->genre).pixmap(16, 16));
  if (n->estGroupe()) {
    ligneGroupe_->setText(premiereMajuscule(u(n->libelle)));
    ligneItem_->clear();
    const bool vis = n->genre == GenreNoeud::GroupeVisible;
    visible_->setChecked(vis);
    visible_->setText(textes_.msg(vis ? m::Visible : m::Invisible));
    visible_->show();
    return;
  }
  visible_->hide();
  // An entry at the top level has no group, and its group line shows a question mark.
  ligneGroupe_->setText(n->parent ? premiereMajuscule(u(n->parent->libelle)) : QStringLiteral("?"));
  QString item = u(SansSuffixe(n->libelle));
  // The category comes from the label's suffix code, and zero means no suffix. Code 1 adds the
  // name of Univers 1 in parentheses, while * and 3 both give the references. An unlisted code
  // adds no name.
  if (const char code = CodeSuffixe(n->libelle)) {
    if (n->genre == GenreNoeud::Anomalie) item += QLatin1Char(' ') + textes_.msg(m::Erreur) + QStringLiteral(" ! ");
    int nom = 0;
    switch (code) {
      case '*': case '3': nom = m::References; break;
      case '1': nom = m::Univers1; break;
      case '2': nom = m::Univers2; break;
      case 'A': nom = m::Adjectifs; break;
      case 'S': nom = m::Substantifs; break;
      case 'V': nom = m::Verbes; break;
      default: break;
    }
    if (nom) item += QStringLiteral(" (") + textes_.msg(nom) + QLatin1Char(')');
  }
  ligneItem_->setText(item);
}

// ---------------------------------------------------------------------------------
// Edits

void TDlgScenario::apresEdition() {
  rafraichir();
  majTitre();
}

// Like the three methods after it, converts to ANSI, lets arbre_ do the edit and redraws even when
// it returns false. The result tells the caller whether the tree took the text.
bool TDlgScenario::AjouterCommeNouveauGroupe(const QString& texte, char genre) {
  const bool r = arbre_.AjouterCommeNouveauGroupe(versAnsi(texte), genre);
  apresEdition();
  return r;
}

bool TDlgScenario::InsererDansGroupe(const QString& texte, char genre, bool sousGroupe) {
  const bool r = arbre_.InsererDansGroupe(versAnsi(texte), genre, sousGroupe);
  apresEdition();
  return r;
}

bool TDlgScenario::AjouterClasseCommeGroupe(const QString& nom, int niveau) {
  const bool r = arbre_.AjouterClasseCommeGroupe(versAnsi(nom), niveau);
  apresEdition();
  return r;
}

bool TDlgScenario::InsererClasse(const QString& nom, int niveau) {
  const bool r = arbre_.InsererClasse(versAnsi(nom), niveau);
  apresEdition();
  return r;
}

// Takes a word from the analysed text. It is prepared first, and an empty result leaves the tree
// untouched. Inserting needs a selection; without one the word becomes a new group.
bool TDlgScenario::PrendreMotDuTexte(const NoeudMot& mot, bool inserer) {
  const MotPris p = PreparerMotDuTexte(ctx_, mot);
  if (p.texte.empty()) return false;
  // The tree keeps its own copy of these settings, so they are copied from the options before each
  // addition and follow changes made meanwhile.
  arbre_.reglages.majuscule = ctx_.options.commutateur(opt::AjoutAvecMajuscule);
  arbre_.reglages.formesSansAccents = ctx_.options.commutateur(opt::FormesSansAccents);
  const bool r = inserer && arbre_.selection() ? arbre_.InsererDansGroupe(p.texte, p.genre, false)
                                               : arbre_.AjouterCommeNouveauGroupe(p.texte, p.genre);
  apresEdition();
  // The notice comes after the word was added and does not undo it. It is left out when the option
  // admits all categories.
  if (r && p.horsCategories && !ctx_.options.commutateur(opt::ScenarioToutesCategories))
    boites_.information(ctx_.catalogue.message(m::HorsCategories));
  return r;
}

void TDlgScenario::MontrerDansRecherche(const QString& texte) {
  recherche_->setText(texte.left(78));
  arbre_.reinitialiserRecherche();
}

// A successful search shows in the view because rafraichir opens the ancestors of the selection
// and scrolls to it. The redraw takes place even when nothing is found.
bool TDlgScenario::Chercher(const QString& texte, bool raccourcir) {
  NoeudScenario* n = arbre_.Chercher(versAnsi(texte), raccourcir);
  rafraichir();
  return n != nullptr;
}

bool TDlgScenario::ChercherExact(const QString& texte, bool groupesVisibles) {
  NoeudScenario* n = arbre_.TrouverExact(versAnsi(texte), groupesVisibles);
  rafraichir();
  return n != nullptr;
}

void TDlgScenario::chercherDepuisChamp() {
  const QString t = recherche_->text();
  if (t.isEmpty()) {
    recherche_->setFocus();
    return;
  }
  // The search field allows shortening of the text, whereas a search from the anomaly list does
  // not. A failure is shown for four seconds.
  if (!Chercher(t, true)) statusBar()->showMessage(t + QStringLiteral(" ?"), 4000);
}

void TDlgScenario::ajouterDepuisChamp(bool inserer) {
  const std::string mot = NettoyerMot(versAnsi(recherche_->text().trimmed()));
  // Cleaning can leave nothing of the input, in which case neither the tree nor the view is
  // touched.
  if (mot.empty()) return;
  arbre_.reglages.majuscule = ctx_.options.commutateur(opt::AjoutAvecMajuscule);
  arbre_.reglages.formesSansAccents = ctx_.options.commutateur(opt::FormesSansAccents);
  if (inserer && arbre_.selection()) arbre_.InsererDansGroupe(mot, GenreMotSaisi, true);
  else arbre_.AjouterCommeNouveauGroupe(mot, GenreMotSaisi);
  apresEdition();
}

// Receives what dropEvent emits. A word of the text is cleaned; a result keeps its text and has
// its level looked up by the owner's callback. Without that callback the level stays 0.
void TDlgScenario::deposer(const QString& texte, bool depuisTexte, NoeudScenario* cible, bool ctrl) {
  if (texte.isEmpty()) return;
  arbre_.reglages.majuscule = ctx_.options.commutateur(opt::AjoutAvecMajuscule);
  arbre_.reglages.formesSansAccents = ctx_.options.commutateur(opt::FormesSansAccents);
  int niveau = 0;
  char genre = GenreMotSaisi;
  std::string mot = versAnsi(texte);
  if (depuisTexte) {
    mot = NettoyerMot(mot);
  } else if (niveauDuResultat) {
    niveau = niveauDuResultat(texte, genre);
  }
  BeginUpdateTreeView();
  // Ctrl replaces the target by null, as if the text had been dropped on empty space.
  arbre_.Deposer(ctrl ? nullptr : cible, mot, niveau, genre);
  EndUpdateTreeView();
  majTitre();
  raise();
}

// Called when the user has finished editing a label. The node is selected first so that the
// delayed rebuild finds it again, and the rebuild shows the label as the tree keeps it.
void TDlgScenario::renommerEdite(QTreeWidgetItem* item) {
  NoeudScenario* n = ArbreScenarioVue::noeud(item);
  if (!n) return;
  arbre_.selectionner(n);
  arbre_.Renommer(n, versAnsi(item->text(0)));
  // The item being edited is not rebuilt under the editor's feet.
  QTimer::singleShot(0, this, [this] { rafraichir(); });
}

void TDlgScenario::NouveauGroupe() {
  const std::string libelle = ArbreScenario::LibelleGroupeParDefaut();
  arbre_.reglages.majuscule = ctx_.options.commutateur(opt::AjoutAvecMajuscule);
  // A null result stops here, before an editor could open on an unrelated item.
  if (!arbre_.TrouverOuCreerGroupe(libelle, 0, false)) return;
  rafraichir();
  if (QTreeWidgetItem* i = vue_->currentItem()) vue_->editItem(i, 0);
}

void TDlgScenario::Supprimer() {
  NoeudScenario* n = arbre_.selection();
  if (!n) return;
  // The question is asked only while the option is on. Its check box counts only with a yes: a
  // refusal returns before the option is changed.
  if (ctx_.options.commutateur(opt::ConfirmerSuppressions)) {
    bool plusDemander = false;
    const std::string question = ctx_.catalogue.message(m::Supprimer) + " \"" + n->libelle + "\" ?";
    if (!boites_.questionAvecCase(question, true, plusDemander)) return;
    if (plusDemander) ctx_.options.setCommutateur(opt::ConfirmerSuppressions, false);
  }
  arbre_.Supprimer();
  rafraichir();
}

void TDlgScenario::Annuler() {
  if (!arbre_.modifie()) return;
  if (boites_.confirmation(ctx_.catalogue.message(m::AnnulerTout))) return;  // "Annuler" pressed
  // Goes back to the entries held by the Scenario in memory; the file is not read again.
  arbre_.ArbreDepuisListe(ctx_.scenario->entrees());
  rafraichir();
}

// ---------------------------------------------------------------------------------
// Files

bool TDlgScenario::demanderEnregistrement() {
  if (!arbre_.modifie()) return true;
  // Answer 3 cancels, and the caller must give up its operation. Answer 1 saves, and a failed or
  // abandoned save also returns false, so unsaved work is not replaced. Another answer goes on
  // without saving.
  const int r = boites_.questionAvecAnnuler(ctx_.catalogue.message(m::Enregistrer));
  if (r == 3) return false;
  if (r == 1) return Enregistrer();
  return true;
}

// Replaces the Scenario, the lexicon's forms and the tree in that order. It does not ask about
// unsaved changes; that is up to the caller.
bool TDlgScenario::chargerFichier(const fs::path& chemin) {
  Scenario& s = *ctx_.scenario;
  const bool ok = s.Charger(chemin);
  if (!ok) {
    // A failed load leaves an empty Scenario without a file name, and the steps below run all the
    // same, so tree and lexicon match it.
    ctx_.options.setTexte(opt::FichierScenario, "");
    s.ViderListe();
    s.ViderIndex();
  } else {
    ctx_.options.setTexte(opt::FichierScenario, chemin.filename().string());
  }
  if (ctx_.lexique) ctx_.lexique->setFormesScenario(&s);
  arbre_.ArbreDepuisListe(s.entrees());
  arbre_.reinitialiserRecherche();
  rafraichir();
  majTitre();
  montrerAnomalies();
  return ok;
}

// Takes a bare file name, looked up in the Scenario folder. The analysis is run again only if the
// file loaded, a text is present and both callbacks are set.
bool TDlgScenario::OuvrirParNom(const QString& nom) {
  if (!demanderEnregistrement()) return false;
  const fs::path chemin = fs::path(ctx_.etat.dossierScenario) / versUtf8(nom);
  const bool ok = chargerFichier(chemin);
  if (ok && texteCharge && texteCharge() && relancerAnalyse) relancerAnalyse();
  return ok;
}

// Handles two kinds of file: an ontology goes through the import dialog, which writes a Scenario,
// and a Scenario is opened by name.
void TDlgScenario::Ouvrir() {
  if (!demanderEnregistrement()) return;
  const QString filtre = textes_.msg(m::FiltreScenarios) + QStringLiteral(" (*.scn);;OWL (*.owl *.rdf *.ttl *.nt)");
  const QString choisi = QFileDialog::getOpenFileName(this, textes_.msg(m::Ouvrir), QDir(dossier()).filePath(nomFichier()),
                                                      filtre);
  if (choisi.isEmpty()) return;
  const QFileInfo info(choisi);
  const QString ext = info.suffix().toLower();
  if (ext == QLatin1String("owl") || ext == QLatin1String("rdf") || ext == QLatin1String("ttl") ||
      ext == QLatin1String("nt")) {
    TFormImportOWL import(ctx_, textes_, choisi, this);
    if (import.exec() == QDialog::Accepted && !import.scenarioEcrit().isEmpty()) {
      // The question about unsaved changes was already answered above; clearing the mark keeps
      // OuvrirParNom from asking it a second time.
      arbre_.setModifie(false);
      OuvrirParNom(QFileInfo(import.scenarioEcrit()).fileName());
    }
    return;
  }
  // Canonical paths resolve links and relative parts, so two spellings of the same folder compare
  // equal. A file from another folder is not opened: the user is told to copy it, and the Scenario
  // folder is shown.
  if (QFileInfo(info.absolutePath()).canonicalFilePath() != QFileInfo(dossier()).canonicalFilePath()) {
    boites_.information(ctx_.catalogue.message(m::DossierImpose) + "\"" + versAnsi(dossier()) + "\" " +
                        ctx_.catalogue.message(m::DossierRecopier));
    QDesktopServices::openUrl(QUrl::fromLocalFile(dossier()));
    return;
  }
  arbre_.setModifie(false);
  OuvrirParNom(info.fileName());
}

// Common end of both save commands, with a file name relative to the Scenario folder. After
// writing it renews the lexicon's forms, the view and the anomalies, then tells the owner.
bool TDlgScenario::enregistrerSous(std::string nom) {
  if (nom.empty()) return false;
  // On failure the tree and its mark are left as they are, and the caller learns of it from the
  // result.
  if (!EnregistrerScenario(ctx_, arbre_, ctx_.etat.dossierScenario, nom)) {
    majEtat();
    return false;
  }
  if (ctx_.lexique) ctx_.lexique->setFormesScenario(ctx_.scenario.get());
  majTitre();
  // Faulty entries show their icon once the index has found them.
  if (!ctx_.scenario->anomalies().empty()) arbre_.ArbreDepuisListe(ctx_.scenario->entrees());
  rafraichir();
  montrerAnomalies();
  if (selectionnerResultat && arbre_.selection()) {
    // The result list is asked for a group, so the climb goes from the selected entry to the
    // nearest group above it. An entry at the top level finds none, and nothing is selected.
    NoeudScenario* n = arbre_.selection();
    while (n && !n->estGroupe()) n = n->parent;
    if (n) selectionnerResultat(u(n->libelle));
  }
  emit scenarioEnregistre();
  if (texteCharge && texteCharge() && relancerAnalyse) relancerAnalyse();
  return true;
}

bool TDlgScenario::Enregistrer() {
  const std::string nom = ctx_.options.texte(opt::FichierScenario);
  // Without a file name, saving becomes "save as".
  if (nom.empty()) return EnregistrerSous();
  // Overwriting a default Scenario needs an explicit yes; a no counts as not saved, which also
  // stops an operation waiting on demanderEnregistrement.
  if (EstScenarioParDefaut(nom)) {
    const std::string q = nom + ctx_.catalogue.message(m::ParDefaut) + " " + ctx_.catalogue.message(m::ParDefautConseil) +
                          " " + ctx_.catalogue.message(m::ParDefautQuestion);
    if (!boites_.question(texteExterneEnAnsi(q))) return false;
  }
  return enregistrerSous(nom);
}

// A proposed name skips the file dialog.
bool TDlgScenario::EnregistrerSous(const QString& nomPropose) {
  QString choisi = nomPropose;
  if (choisi.isEmpty()) {
    choisi = QFileDialog::getSaveFileName(this, textes_.msg(m::EnregSous), QDir(dossier()).filePath(nomFichier()),
                                          textes_.msg(m::FiltreScenarios) + QStringLiteral(" (*.scn)"));
    if (choisi.isEmpty()) return false;
    const QFileInfo info(choisi);
    // Unlike Ouvrir, this goes on after the message: only the name is kept, and the file is
    // written to the Scenario folder.
    if (QFileInfo(info.absolutePath()).canonicalFilePath() != QFileInfo(dossier()).canonicalFilePath())
      boites_.information(ctx_.catalogue.message(m::DossierImpose) + "\"" + versAnsi(dossier()) + "\" " +
                          ctx_.catalogue.message(m::DossierRecopier));
  }
  // Drops the folder and the last extension before adding .scn: "a.b.txt" becomes "a.b.scn", and a
  // plain "a" becomes "a.scn".
  QString nom = QFileInfo(choisi).completeBaseName();
  if (nom.isEmpty()) return false;
  return enregistrerSous(versUtf8(nom + QStringLiteral(".scn")));
}

// Shows the list when the last index build found anomalies and closes it otherwise. The window is
// made at first need and reused afterwards.
void TDlgScenario::montrerAnomalies() {
  const auto& liste = ctx_.scenario->anomalies();
  if (liste.empty()) {
    if (anomalies_) anomalies_->close();
    majEtat();
    return;
  }
  if (!anomalies_) {
    anomalies_ = new TDlgAnomalieScen(textes_, this);
    connect(anomalies_, &TDlgAnomalieScen::chercher, this, [this](const QString& texte, bool suite) {
      // A new line starts the search from the top; the same line again continues after its
      // previous match.
      if (!suite) arbre_.reinitialiserRecherche();
      if (!isVisible()) show();
      Chercher(texte, false);
      raise();
    });
  }
  QStringList lignes;
  for (const AnomalieScenario& a : liste) lignes << u(ctx_.scenario->ligneAnomalie(a));
  anomalies_->remplir(lignes);
  anomalies_->show();
  anomalies_->raise();
  majEtat();
}

// ---------------------------------------------------------------------------------
// Wizard

void TDlgScenario::Nouveau() {
  // The wizard runs modally and receives this editor, whose methods it calls before it closes.
  TAssistantScenario assistant(ctx_, textes_, boites_, *this, this);
  assistant.exec();
}

// Empties tree, list and index together so that they agree. A cancelled save question returns
// false before anything is changed.
bool TDlgScenario::NouveauScenarioVide() {
  if (!demanderEnregistrement()) return false;
  arbre_.vider();
  Scenario& s = *ctx_.scenario;
  s.ViderListe();
  s.ViderIndex();
  ctx_.options.setTexte(opt::FichierScenario, "");
  if (anomalies_) anomalies_->close();
  arbre_.setModifie(false);
  // Drawn once the mark is cleared, so that the status line does not announce changes.
  rafraichir();
  majTitre();
  if (texteCharge && texteCharge() && relancerAnalyse) relancerAnalyse();
  return true;
}

// Replaces the tree by one built from the classes of the analysis and returns how many were built,
// or 0 when refused, cancelled or empty.
int TDlgScenario::ConstruireDepuisAnalyse(const ChoixConstruction& choix) {
  // The classes are read from the analysis, so nothing is built while one is still running.
  if (ctx_.scalaires.analyseEnCours) return 0;
  if (!demanderEnregistrement()) return 0;
  const Scenario* actuel = ctx_.scenario.get();
  // The test for known words uses the index of the present Scenario, so that index must be
  // replaced only after the build.
  const int n = ConstruireDepuisClasses(arbre_, ClassesDeLAnalyse(ctx_, choix.niveau), choix,
                                        [actuel](std::string_view mot) { return actuel->ContientMot(mot); });
  // With nothing built, the file name and the Scenario's list and index stay as they were.
  if (n == 0) return 0;
  ctx_.options.setTexte(opt::FichierScenario, "");
  // The Scenario is refilled from the tree and its index rebuilt before the analysis is run again,
  // so the new run works with the new entries.
  arbre_.ListeDepuisArbre(*ctx_.scenario);
  ctx_.scenario->ReconstruireIndex(false);
  // The result exists only in memory and has no file name, so it counts as unsaved and the next
  // save asks for a name.
  arbre_.setModifie(true);
  rafraichir();
  majTitre();
  if (texteCharge && texteCharge() && relancerAnalyse) relancerAnalyse();
  return n;
}

// The merge is done in the Scenario itself, and the tree is then made from its entries. As with a
// built Scenario, the result has no file and is marked as modified.
bool TDlgScenario::FusionnerFichiers(const std::vector<fs::path>& fichiers) {
  if (!demanderEnregistrement()) return false;
  if (!FusionnerScenarios(ctx_, fichiers)) return false;
  ctx_.options.setTexte(opt::FichierScenario, "");
  arbre_.ArbreDepuisListe(ctx_.scenario->entrees());
  arbre_.setModifie(true);
  rafraichir();
  majTitre();
  montrerAnomalies();
  if (texteCharge && texteCharge() && relancerAnalyse) relancerAnalyse();
  return true;
}

// ---------------------------------------------------------------------------------
// Printing

void TDlgScenario::Imprimer() {
  QPrinter imprimante(QPrinter::HighResolution);
  imprimante.setDocName(textes_.msg(m::Scenario) + QLatin1Char(' ') + nomFichier());
  QPrintDialog dialogue(&imprimante, this);
  if (dialogue.exec() != QDialog::Accepted) return;
  imprimerSur(imprimante);
}

// Separate from the dialog, so it can draw on whatever printer object it is given. Nothing is
// printed if the painter cannot start.
void TDlgScenario::imprimerSur(QPrinter& imprimante) {
  QPainter p;
  if (!p.begin(&imprimante)) return;
  QFont f = QApplication::font();
  f.setPointSize(11);
  p.setFont(f);
  const int h = std::abs(p.fontMetrics().height());
  // Row height with 40 % spacing, in whole units: a font height of 100 gives rows of 140.
  const int ligne = h + h * 4 / 10;
  const QRect page = p.viewport();
  // At least one row per page, so a very small page still takes an entry before each break.
  const int lignesParPage = std::max(1, page.height() / ligne - 3);
  const QString titre = textes_.msg(m::Scenario) + QLatin1Char(' ') + nomFichier();
  int numeroPage = 1;
  // Draws title, page number and their rules on the current page. It reads numeroPage by
  // reference, so it must run before the number is increased.
  auto cadre = [&] {
    p.setPen(Qt::black);
    p.drawText(QRect(0, ligne, page.width(), ligne), Qt::AlignCenter, titre);
    p.drawLine(0, 2 * ligne + 2, page.width(), 2 * ligne + 2);
    p.drawText(QRect(0, page.height() - 2 * ligne, page.width(), ligne), Qt::AlignCenter,
               QString::number(numeroPage));
    p.drawLine(0, page.height() - 2 * ligne - 2, page.width(), page.height() - 2 * ligne - 2);
  };
  // Rows are numbered from the top of the page; the entries start at 3, below the title and its
  // rule.
  int numero = 3;
  for (const ArbreScenario::LigneImprimee& l : arbre_.lignesImprimees()) {
    // The break comes only when another entry is waiting, so no empty page is added at the end.
    // The page being left gets its frame here, the last one after the loop.
    if (numero - 3 >= lignesParPage) {
      cadre();
      imprimante.newPage();
      ++numeroPage;
      numero = 3;
    }
    // Each level shifts the text by one row height: with rows of 140, depth 0 starts at 280 and
    // depth 1 at 420.
    const int x = ligne * (l.profondeur + 2);
    const int y = numero * ligne;
    if (x > 0) {
      p.setPen(QColor(120, 120, 120));
      // A short elbow joins the entry to the vertical lines of its parents, which the loop below
      // draws one per level.
      p.drawLine(x - ligne, y, x - ligne, y + ligne / 2);
      p.drawLine(x - ligne, y + ligne / 2, x - 1, y + ligne / 2);
      for (int k = 0; k < l.profondeur; ++k)
        p.drawLine(ligne * (k + 1) + ligne, y - ligne / 2, ligne * (k + 1) + ligne, y + ligne);
    }
    // Back to black after the grey tree lines.
    p.setPen(Qt::black);
    p.drawText(QRect(x + ligne / 4, y, page.width() - x, ligne), Qt::AlignLeft | Qt::AlignVCenter, u(l.libelle));
    if (!l.marque.empty())
      p.drawText(QRect(0, y, page.width(), ligne), Qt::AlignRight | Qt::AlignVCenter,
                 l.marque == "Erreur" ? textes_.msg(m::Erreur) : u(l.marque));
    ++numero;
  }
  cadre();
  p.end();
}

// ---------------------------------------------------------------------------------
// Window life

void TDlgScenario::closeEvent(QCloseEvent* e) {
  // Cancelling the question, or a save that does not succeed, keeps the window open.
  if (!demanderEnregistrement()) {
    e->ignore();
    return;
  }
  e->accept();
}

void TDlgScenario::showEvent(QShowEvent* e) {
  QMainWindow::showEvent(e);
  majTitre();
  // Offers the wizard at most once per window, and only when there is neither file nor entry, the
  // option is on and the parent window is active.
  if (!assistantVu_ && nomFichier().isEmpty() && arbre_.racines().empty() &&
      ctx_.options.commutateur(opt::AssistantScenarioActif) && parentWidget() && parentWidget()->isActiveWindow()) {
    assistantVu_ = true;
    // Delayed until control returns to the event loop, so the modal wizard does not start in the
    // middle of the show event.
    QTimer::singleShot(0, this, [this] { Nouveau(); });
  }
}

}  // namespace varlen
