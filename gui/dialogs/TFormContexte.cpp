/*
 * Shows the text around a position in a window of its own, with the path and web address of the
 * file it comes from. AfficherLeContexte() loads the text view, then AfficherDocument() finds the
 * file for a position, sets chemin_ and adresse_ and enables the commands that suit them;
 * scrolling calls it again. The opening commands act on those two fields, while search, copy and
 * move act on the word given by positionCible(). Searching, copying and loading a file are
 * delegated to the main window, fenetre_.
 */
#include "dialogs/TFormContexte.hpp"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QScrollBar>
#include <QStatusBar>
#include <QToolBar>
#include <QUrl>
#include <QVBoxLayout>
#include <filesystem>

#include "frame/contexte.hpp"
#include "frame/contexte_types.hpp"
#include "linguistic/pile_mots.hpp"
#include "ui/ImageTexte.hpp"
#include "ui/TQenEditForm.hpp"
#include "ui/icones.hpp"
#include "ui/textes.hpp"
#include "wordsearch/texte_contexte.hpp"

namespace varlen {

namespace {
constexpr int kMsgContexte = 387, kMsgFichier = 324, kMsgOuvrirAvec = 630, kMsgWindows = 631, kMsgWeb = 921,
              kMsgLocaliser = 1020, kMsgUrl = 1021, kMsgAdresse = 1022, kMsgChercher = 520, kMsgCopier = 579,
              kMsgDeplacer = 817, kMsgQuitter = 608, kMsgAide = 616, kMsgEdition = 609, kMsgBarre = 1054,
              kMsgAbsent = 2821, kMsgPasWeb = 2842;
}  // namespace

TFormContexte::TFormContexte(TQenEditForm& fenetre, QWidget* parent)
    : QMainWindow(parent, Qt::Window), fenetre_(fenetre), ctx_(fenetre.contexte()), textes_(fenetre.textes()) {
  setObjectName(QStringLiteral("FormContexte"));
  setWindowTitle(textes_.msg(kMsgContexte));
  setWindowFlag(Qt::WindowStaysOnTopHint);

  QAction* varlen = nouvelleAction(QStringLiteral("OuvrirVarlen"), textes_.msg(kMsgOuvrirAvec) + QStringLiteral("Varlen"),
                                   icone(Icone::Application));
  QAction* systeme = nouvelleAction(QStringLiteral("OuvrirSysteme"),
                                    textes_.msg(kMsgOuvrirAvec) + QStringLiteral("le syst\u00E8me"), icone(Icone::Ouvrir));
  systeme->setToolTip(textes_.msg(kMsgOuvrirAvec) + QStringLiteral("l'application associ\u00E9e (") +
                      textes_.msg(kMsgWindows) + QStringLiteral(")"));
  QAction* web = nouvelleAction(QStringLiteral("OuvrirWeb"), textes_.msg(kMsgWeb), icone(Icone::Gexf));
  QAction* dossier = nouvelleAction(QStringLiteral("Localiser"), textes_.msg(kMsgLocaliser), icone(Icone::Dossier));
  QAction* chercher = nouvelleAction(QStringLiteral("Chercher"), textes_.msg(kMsgChercher), icone(Icone::Chercher),
                                     QKeySequence(Qt::CTRL | Qt::Key_F));
  QAction* copier = nouvelleAction(QStringLiteral("Copier"), textes_.msg(kMsgCopier), icone(Icone::Copier),
                                   QKeySequence(Qt::CTRL | Qt::Key_C));
  QAction* deplacer = nouvelleAction(QStringLiteral("Deplacer"), textes_.msg(kMsgDeplacer), icone(Icone::Suivant));
  QAction* quitter = nouvelleAction(QStringLiteral("Quitter"), textes_.msg(kMsgQuitter), icone(Icone::Fermer));
  QAction* aide = nouvelleAction(QStringLiteral("Aide"), textes_.msg(kMsgAide), icone(Icone::Aide));
  // Ctrl+F and Ctrl+C respond only while the window that holds these actions is the active one.
  for (QAction* a : {chercher, copier}) a->setShortcutContext(Qt::WindowShortcut);

  QMenu* fichierMenu = menuBar()->addMenu(textes_.msg(kMsgFichier));
  fichierMenu->addActions({varlen, systeme, web});
  fichierMenu->addSeparator();
  fichierMenu->addAction(dossier);
  fichierMenu->addSeparator();
  fichierMenu->addAction(quitter);
  QMenu* edition = menuBar()->addMenu(textes_.msg(kMsgEdition));
  edition->addActions({chercher, copier});
  menuBar()->addMenu(textes_.msg(kMsgAide))->addAction(aide);

  QToolBar* barre = addToolBar(QString());
  barre->setObjectName(QStringLiteral("BarreContexte"));
  barre->setMovable(false);
  barre->addActions({varlen, systeme, web, dossier});
  barre->addSeparator();
  barre->addActions({chercher, copier});
  barre->addSeparator();
  barre->addActions({aide, quitter});

  auto* centre = new QWidget(this);
  auto* lv = new QVBoxLayout(centre);
  lv->setContentsMargins(4, 4, 4, 4);
  auto* champs = new QFormLayout;
  fichier_ = new QLineEdit(centre);
  fichier_->setObjectName(QStringLiteral("EditFichier"));
  fichier_->setReadOnly(true);
  url_ = new QLineEdit(centre);
  url_->setObjectName(QStringLiteral("EditUrl"));
  url_->setReadOnly(true);
  url_->setToolTip(textes_.msg(kMsgAdresse));
  champs->addRow(textes_.msg(kMsgFichier) + QStringLiteral(" :"), fichier_);
  champs->addRow(textes_.msg(kMsgUrl) + QStringLiteral(" :"), url_);
  lv->addLayout(champs);
  absent_ = new QLabel(centre);
  absent_->setObjectName(QStringLiteral("LabelAbsent"));
  absent_->setWordWrap(true);
  absent_->setStyleSheet(QStringLiteral("color: #b00000;"));
  absent_->hide();
  lv->addWidget(absent_);
  auto* texte = new QHBoxLayout;
  defilement_ = new QScrollBar(Qt::Vertical, centre);
  // The view works on the main window's context and display state, but has its own scroll bar,
  // which must therefore be created first.
  image_ = new ImageTexte(ctx_, textes_, fenetre_.etat(), defilement_, centre);
  image_->setObjectName(QStringLiteral("ImageContexte"));
  texte->addWidget(image_, 1);
  texte->addWidget(defilement_);
  lv->addLayout(texte, 1);
  setCentralWidget(centre);
  statusBar()->showMessage(textes_.msg(kMsgBarre));

  auto* menu = new QMenu(this);
  menu->setObjectName(QStringLiteral("MenuContexte"));
  menu->addActions({copier, chercher, deplacer});
  // The popup shares its copy and search actions with the menus and the toolbar; the move command
  // is offered only here.
  image_->setMenuContextuel(menu);

  connect(varlen, &QAction::triggered, this, &TFormContexte::OuvrirAvecVarlen);
  connect(systeme, &QAction::triggered, this, &TFormContexte::OuvrirAvecSysteme);
  connect(web, &QAction::triggered, this, &TFormContexte::OuvrirSurLeWeb);
  connect(dossier, &QAction::triggered, this, &TFormContexte::LocaliserDossier);
  connect(chercher, &QAction::triggered, this, [this] {
    const int32_t p = positionCible();
    const NoeudMot* n = nullptr;
    // Looks for the target among the lines currently in the extract. When no word box there has
    // that position, n stays null and the search opens with an empty string.
    for (const TExtraitDuTexte::Ligne& l : image_->extrait().lignes())
      for (const TExtraitDuTexte::Boite& b : l.boites)
        if (b.genre == TExtraitDuTexte::BoiteMot && b.position == p && b.noeud) n = b.noeud;
    fenetre_.ChercherExecute(n ? depuisAnsi(n->mot()) : QString());
  });
  connect(copier, &QAction::triggered, this, [this] { fenetre_.CopierTexteExecute(positionCible(), false); });
  connect(deplacer, &QAction::triggered, this, [this] {
    const int32_t p = positionCible();
    // The target becomes both the current position and the first one displayed, which brings its
    // word to the start of the view.
    if (p > 0) AfficherLeContexte(p, p);
  });
  connect(quitter, &QAction::triggered, this, &QWidget::close);
  connect(aide, &QAction::triggered, this, [this] { fenetre_.AfficheMessage(textes_.msg(kMsgBarre)); });
  connect(image_, &ImageTexte::survol, this, [this](int32_t position, const QString& m, bool) {
    // Positions of 0 or less are ignored, so the last word pointed at remains the target while the
    // mouse travels to a menu or a button.
    if (position > 0) survol_ = position;
    if (!m.isEmpty()) statusBar()->showMessage(m);
  });
  // The file shown follows the first position on display, so scrolling from one file into the next
  // updates the path, the address and the commands.
  connect(defilement_, &QScrollBar::valueChanged, this, [this](int) {
    const int32_t p = image_->extrait().positionDebut();
    if (p > 0) AfficherDocument(p);
  });

  // Below the top of the screen, along its right edge, down to 100 pixels above its bottom.
  QRect ecran(0, 0, 1024, 768);
  if (const QScreen* s = QApplication::primaryScreen()) ecran = s->availableGeometry();
  const int largeur = std::min(560, ecran.width() - 40);
  // On an available area of 1920 by 1080 at the origin this gives 560 by 820, placed at x = 1339
  // and y = 160. A height of 500 would leave 240, which is raised to 300.
  const int hauteur = std::max(300, ecran.height() - 160 - 100);
  setGeometry(ecran.right() - 20 - largeur, ecran.top() + 160, largeur, hauteur);
}

TFormContexte::~TFormContexte() = default;

// The object name is the key by which action() finds the command again. Adding the action to the
// window itself keeps its shortcut working independently of the menus, and the window owns it as
// its parent.
QAction* TFormContexte::nouvelleAction(const QString& nom, const QString& texte, const QIcon& i,
                                       const QKeySequence& touche) {
  auto* a = new QAction(i, texte, this);
  a->setObjectName(nom);
  a->setToolTip(texte);
  a->setStatusTip(texte);
  if (!touche.isEmpty()) a->setShortcut(touche);
  addAction(a);
  actions_.push_back(a);
  return a;
}

QAction* TFormContexte::action(const QString& nom) const {
  for (QAction* a : actions_)
    if (a->objectName() == nom) return a;
  // AfficherDocument() uses the result without a test, so the names it passes must match those
  // given in the constructor.
  return nullptr;
}

// The last word pointed at comes first; without one, the current position of the extract serves.
int32_t TFormContexte::positionCible() const {
  return survol_ > 0 ? survol_ : image_->extrait().positionCourante();
}

// Does nothing without a text, during printing or before the word pile exists. The order matters:
// the old hover is forgotten and the view reset before the new current position is set, and the
// text is laid out after that.
void TFormContexte::AfficherLeContexte(int32_t courante, int32_t debut) {
  if (!fenetre_.texteOk() || fenetre_.etat().impressionEnCours || !ctx_.pileMots.estCree()) return;
  if (isMinimized()) showNormal();
  survol_ = -1;
  image_->nouveauTexte();
  image_->extrait().setPositionCourante(courante);
  // Positions start at 1, so a start of 0 or less, as for a word near the beginning, is raised to
  // 1.
  image_->afficherTexteDepuis(std::max<int32_t>(debut, 1));
  // Comes last so that the fields describe the file of the current word: if the display moves the
  // scroll bar, its handler fills them from the first visible position instead.
  AfficherDocument(courante);
}

void TFormContexte::appliquerOptions() {
  image_->appliquerOptions();
}

// Requires ctx_.pileFichiers to be set. An empty list gives an empty path, which clears both
// fields and disables the four commands on the file.
void TFormContexte::AfficherDocument(int32_t position) {
  const TPileFile& liste = *ctx_.pileFichiers;
  const uint16_t numero = ctx_.pileMots.FichierALaPosition(position);
  chemin_ = liste.Nombre() > 0 ? depuisUtf8(liste.Fichier(numero)) : QString();
  fichier_->setText(chemin_);
  fichier_->setCursorPosition(0);
  const bool present = !chemin_.isEmpty() && QFileInfo::exists(chemin_);
  // The warning concerns a known path whose file cannot be found; an empty path is not reported as
  // missing.
  absent_->setVisible(!chemin_.isEmpty() && !present);
  if (!present && !chemin_.isEmpty()) absent_->setText(textes_.msg(kMsgAbsent) + QLatin1Char(' ') + chemin_);
  // An existing file is not enough here: the list must also hold at least two files.
  action(QStringLiteral("OuvrirVarlen"))->setEnabled(present && liste.Nombre() > 1);
  action(QStringLiteral("OuvrirSysteme"))->setEnabled(present);
  // Stays enabled for a missing file, since its folder may still exist; LocaliserDossier() checks
  // that.
  action(QStringLiteral("Localiser"))->setEnabled(!chemin_.isEmpty());
  adresse_ = chemin_.isEmpty() ? QString() : depuisUtf8(AdresseRaccourciInternet(std::filesystem::path(versUtf8(chemin_))));
  url_->setText(adresse_);
  url_->setCursorPosition(0);
  const bool ouvrable = AdresseWebOuvrable(versUtf8(adresse_));
  action(QStringLiteral("OuvrirWeb"))->setEnabled(ouvrable);
  // When there is an address that cannot be opened, the tooltip gives the reason for the disabled
  // command.
  url_->setToolTip(adresse_.isEmpty() || ouvrable ? textes_.msg(kMsgAdresse) : textes_.msg(kMsgPasWeb) + QLatin1Char(' ') + adresse_);
}

void TFormContexte::OuvrirAvecVarlen() {
  if (chemin_.isEmpty() || !QFileInfo::exists(chemin_)) return;
  // Copied because AfficherDocument() rewrites chemin_, and the path must stay intact while the
  // window closes and the main window loads the file.
  const QString chemin = chemin_;
  close();
  fenetre_.OuvrirTexte(chemin, true, false);
}

void TFormContexte::OuvrirAvecSysteme() {
  // Existence is tested again at the click, since the file may have gone since the fields were
  // filled; an empty path fails the test too.
  if (QFileInfo::exists(chemin_)) QDesktopServices::openUrl(QUrl::fromLocalFile(chemin_));
}

void TFormContexte::OuvrirSurLeWeb() {
  // The address is checked again independently of the action's state, and StrictMode makes QUrl
  // reject a malformed address instead of repairing it.
  if (AdresseWebOuvrable(versUtf8(adresse_))) QDesktopServices::openUrl(QUrl(adresse_, QUrl::StrictMode));
}

void TFormContexte::LocaliserDossier() {
  if (chemin_.isEmpty()) return;
  const QString dossier = QFileInfo(chemin_).absolutePath();
  if (QFileInfo(dossier).isDir()) QDesktopServices::openUrl(QUrl::fromLocalFile(dossier));
}

// Forgets both the current position and the last hover, so that positionCible() does not return a
// word from the previous display when the window is used again.
void TFormContexte::closeEvent(QCloseEvent* e) {
  image_->extrait().setPositionCourante(0);
  survol_ = -1;
  QMainWindow::closeEvent(e);
}

}  // namespace varlen
