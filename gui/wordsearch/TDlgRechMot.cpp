/*
 * Turns a typed or dropped word into a search of the analysed text. Editing the word re-parses it
 * into a list of senses, and the search button then looks either for the cleaned word itself or
 * for the checked sense. Form searches step from match to match: `dernier_` holds the last node
 * found, and the "at the beginning" box decides whether the next search continues from it or
 * starts over. List rows carry their index in the parser's senses, so the list must be rebuilt
 * after a new parse. `remplissage_` silences the list's own signals while code changes the checks.
 */
#include "wordsearch/TDlgRechMot.hpp"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>

#include "frame/contexte.hpp"
#include "frame/options.hpp"
#include "linguistic/pile_mots.hpp"
#include "ui/ImageTexte.hpp"
#include "ui/TQenEditForm.hpp"
#include "ui/icones.hpp"
#include "ui/textes.hpp"
#include "wordsearch/criteres_mots.hpp"
#include "wordsearch/recherche_mots.hpp"

namespace varlen {

namespace {
// Numbers given to `textes_.msg`; one absent from the catalogue is shown as "?".
constexpr int kMsgChercher = 520, kMsgAjouter = 741, kMsgAjouterScenario = 524, kMsgInsererScenario = 525,
              kMsgScenario = 309, kMsgDansCeTexte = 274, kMsgIndisponible = 2601;
constexpr int kMsgTapezUnMot = 2801, kMsgAssociez = 2802, kMsgLuiMeme = 2803, kMsgUneClasse = 2804,
              kMsgElargir = 2805, kMsgMotEntier = 2806, kMsgMotEntierAide = 2807, kMsgAuDebut = 2808,
              kMsgAuDebutAide = 2809, kMsgChercherAide = 2810, kMsgJeNeTrouvePas = 2811, kMsgInserer = 2813,
              kMsgCreerGroupe = 2814, kMsgSousClasser = 2815, kMsgNouvelleEntree = 2816,
              kMsgRepositionner = 2817, kMsgFiger = 2818, kMsgCochezUnSens = 2819, kMsgAucunTexte = 2820,
              kMsgMotIncorrect = 2839;
// Longest word accepted, applied both to typing (the field's maximum length) and to `setMot`.
constexpr int kLongueurMot = 78;
// Number of searched words kept in the drop-down; the 21st pushes out the oldest.
constexpr int kHistorique = 20;
// Item data role holding the index of the row's sense in `parseur_.sens()`.
constexpr int kRoleSens = Qt::UserRole + 1;
}  // namespace

// The window and the parser are kept by reference, so both must outlive the dialog. The three
// option switches read here are written back in `closeEvent`.
TDlgRechMot::TDlgRechMot(TQenEditForm& fenetre, TScenParser& parseur, QWidget* parent)
    : QDialog(parent), fenetre_(fenetre), ctx_(fenetre.contexte()), textes_(fenetre.textes()), parseur_(parseur) {
  setObjectName(QStringLiteral("DlgRechMot"));
  setWindowTitle(textes_.msg(kMsgChercher) + QStringLiteral(" / ") + textes_.msg(kMsgAjouter));
  setWindowFlag(Qt::WindowStaysOnTopHint);
  setModal(false);
  setAcceptDrops(true);

  auto* principal = new QVBoxLayout(this);
  principal->addWidget(new QLabel(textes_.msg(kMsgTapezUnMot), this));
  mot_ = new QComboBox(this);
  mot_->setObjectName(QStringLiteral("EditMot"));
  mot_->setEditable(true);
  // The combo box must not add entries by itself: `ajouterHistorique` alone decides their order
  // and number.
  mot_->setInsertPolicy(QComboBox::NoInsert);
  mot_->lineEdit()->setMaxLength(kLongueurMot);
  mot_->setMinimumWidth(300);
  principal->addWidget(mot_);

  auto* associez = new QGroupBox(textes_.msg(kMsgAssociez), this);
  auto* la = new QVBoxLayout(associez);
  luiMeme_ = new QRadioButton(textes_.msg(kMsgLuiMeme), associez);
  luiMeme_->setObjectName(QStringLiteral("RadioLuiMeme"));
  classe_ = new QRadioButton(textes_.msg(kMsgUneClasse), associez);
  classe_->setObjectName(QStringLiteral("RadioClasse"));
  classe_->setToolTip(textes_.msg(kMsgElargir));
  luiMeme_->setChecked(true);
  la->addWidget(luiMeme_);
  la->addWidget(classe_);
  liste_ = new QListWidget(associez);
  liste_->setObjectName(QStringLiteral("ListeSens"));
  liste_->setMinimumHeight(160);
  la->addWidget(liste_, 1);
  principal->addWidget(associez, 1);

  auto* options = new QHBoxLayout;
  motEntier_ = new QCheckBox(textes_.msg(kMsgMotEntier), this);
  motEntier_->setObjectName(QStringLiteral("CheckMotEntier"));
  motEntier_->setToolTip(textes_.msg(kMsgMotEntierAide));
  motEntier_->setChecked(true);
  auDebut_ = new QCheckBox(textes_.msg(kMsgAuDebut), this);
  auDebut_->setObjectName(QStringLiteral("CheckAuDebut"));
  auDebut_->setToolTip(textes_.msg(kMsgAuDebutAide));
  auDebut_->setChecked(true);
  chercher_ = new QPushButton(icone(Icone::Chercher), textes_.msg(kMsgChercher), this);
  chercher_->setObjectName(QStringLiteral("ButtonChercher"));
  chercher_->setToolTip(textes_.msg(kMsgChercherAide));
  // Enter in the dialog starts the search.
  chercher_->setDefault(true);
  options->addWidget(motEntier_);
  options->addWidget(auDebut_);
  options->addStretch(1);
  options->addWidget(chercher_);
  principal->addLayout(options);

  auto* groupeScenario = new QGroupBox(textes_.msg(kMsgScenario), this);
  auto* ls = new QGridLayout(groupeScenario);
  ajouter_ = new QRadioButton(textes_.msg(kMsgAjouter), groupeScenario);
  ajouter_->setToolTip(textes_.msg(kMsgAjouterScenario));
  inserer_ = new QRadioButton(textes_.msg(kMsgInserer), groupeScenario);
  inserer_->setToolTip(textes_.msg(kMsgInsererScenario));
  (ctx_.options.commutateur(opt::DialogueMotAjoute) ? ajouter_ : inserer_)->setChecked(true);
  sousGroupe_ = new QCheckBox(textes_.msg(kMsgCreerGroupe), groupeScenario);
  sousGroupe_->setToolTip(textes_.msg(kMsgSousClasser));
  // The option is stored as a negative, so it is inverted here and again in `closeEvent`.
  sousGroupe_->setChecked(!ctx_.options.commutateur(opt::NePasSousClasser));
  scenario_ = new QPushButton(textes_.msg(kMsgScenario) + QStringLiteral(" >>"), groupeScenario);
  scenario_->setObjectName(QStringLiteral("ButtonScenario"));
  scenario_->setToolTip(textes_.msg(kMsgNouvelleEntree) + QStringLiteral(" (") + textes_.msg(kMsgScenario) +
                        QLatin1Char(')'));
  repositionnerScenario_ = new QToolButton(groupeScenario);
  repositionnerScenario_->setIcon(icone(Icone::ChercherScenario));
  repositionnerScenario_->setCheckable(true);
  repositionnerScenario_->setChecked(ctx_.options.commutateur(opt::DialogueMotLieTexte));
  repositionnerScenario_->setToolTip(textes_.msg(kMsgRepositionner));
  figerResultats_ = new QToolButton(groupeScenario);
  figerResultats_->setIcon(icone(Icone::FonctionScenario));
  figerResultats_->setCheckable(true);
  figerResultats_->setToolTip(textes_.msg(kMsgFiger));
  ls->addWidget(ajouter_, 0, 0);
  ls->addWidget(inserer_, 0, 1);
  ls->addWidget(repositionnerScenario_, 0, 2);
  ls->addWidget(figerResultats_, 0, 3);
  ls->addWidget(sousGroupe_, 1, 0, 1, 2);
  ls->addWidget(scenario_, 1, 2, 1, 2);
  principal->addWidget(groupeScenario);

  etat_ = new QLabel(this);
  etat_->setObjectName(QStringLiteral("LigneEtat"));
  etat_->setWordWrap(true);
  // Room for two lines is reserved, so that a wrapped message does not push the layout about.
  etat_->setMinimumHeight(2 * etat_->fontMetrics().height());
  principal->addWidget(etat_);

  connect(mot_, &QComboBox::editTextChanged, this, [this] { EditMotChange(); });
  connect(chercher_, &QPushButton::clicked, this, &TDlgRechMot::ButtonChercherClick);
  connect(liste_, &QListWidget::itemChanged, this, &TDlgRechMot::sensChange);
  // A double click is a shortcut for three steps. The class button has to be checked before the
  // search, since `ButtonChercherClick` ignores the checked sense while `luiMeme_` is on.
  connect(liste_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* i) {
    if (!(i->flags() & Qt::ItemIsEnabled)) return;
    classe_->setChecked(true);
    cocherSens(liste_->row(i));
    ButtonChercherClick();
  });
  connect(scenario_, &QPushButton::clicked, this, &TDlgRechMot::ButtonScenarioClick);
  resize(420, 560);
  // Near the bottom right of the desktop.
  if (const QScreen* ecran = QApplication::primaryScreen()) {
    const QRect r = ecran->availableGeometry();
    // Uses the size set just above. On an available area of 1920 x 1080 starting at 0,0, x is 1919
    // - 420 - 100 = 1399 and y is 1079 - 560 - 80 = 439. On a smaller screen the maximum keeps the
    // top left corner visible.
    move(std::max(r.left(), r.right() - width() - 100), std::max(r.top(), r.bottom() - height() - 80));
  }
  majBoutons();
}

TDlgRechMot::~TDlgRechMot() = default;

QString TDlgRechMot::mot() const { return mot_->currentText(); }

// The cut comes before the trim: 90 characters with two leading spaces give 78, then 76. The
// explicit call to `EditMotChange` is needed when the text is the same as before, because the
// field then emits no change signal.
void TDlgRechMot::setMot(const QString& mot) {
  mot_->setEditText(mot.left(kLongueurMot).trimmed());
  EditMotChange();
}

// `dernier_` points to a node of the former text, so it has to be dropped before another search
// can use it as a starting point. The senses are parsed again and the button follows the new state
// of the text.
void TDlgRechMot::nouveauTexte() {
  dernier_ = nullptr;
  auDebut_->setChecked(true);
  remplirListe();
  majBoutons();
}

void TDlgRechMot::message(const QString& texte) {
  etat_->setText(texte);
  fenetre_.AfficheMessage(texte);
}

// Depends on the window's text as well as on the word, so it has to run again when either changes.
void TDlgRechMot::majBoutons() { chercher_->setEnabled(!mot().trimmed().isEmpty() && fenetre_.texteOk()); }

// Runs on each edit of the word: a position found for the former word means nothing for the new
// one, so the search goes back to the beginning.
void TDlgRechMot::EditMotChange() {
  auDebut_->setChecked(true);
  dernier_ = nullptr;
  remplirListe();
  majBoutons();
}

// Each item joins the list as soon as it is constructed, so setting its data, flags and check
// emits `itemChanged`. `remplissage_` stays true throughout, otherwise `sensChange` would react to
// rows still being built.
void TDlgRechMot::remplirListe() {
  remplissage_ = true;
  liste_->clear();
  parseur_.Analyser(versAnsi(mot()));
  bool coche = false;
  const std::vector<SensMot>& sens = parseur_.sens();
  for (size_t i = 0; i < sens.size(); ++i) {
    const SensMot& s = sens[i];
    // A line is the operator, a space, an indent by level and the text. With operator '#', level 2
    // gives "# ", four spaces and a corner sign before the text; level 3 has eight spaces.
    QString ligne = QString(QChar::fromLatin1(s.operateur)) + QLatin1Char(' ');
    if (s.niveau == 2) ligne += QStringLiteral("    \u2514 ");
    else if (s.niveau == 3) ligne += QStringLiteral("        \u2514 ");
    ligne += depuisAnsi(s.ligne);
    auto* item = new QListWidgetItem(ligne, liste_);
    item->setData(kRoleSens, int(i));
    Qt::ItemFlags f = Qt::ItemIsUserCheckable | Qt::ItemIsSelectable;
    if (!s.desactive) f |= Qt::ItemIsEnabled;
    item->setFlags(f);
    // Only the first preselected line stays checked.
    const bool cocher = s.preselectionne && !s.desactive && !coche;
    // A disabled preselected line does not count, so a later enabled one can still take the check.
    coche = coche || cocher;
    item->setCheckState(cocher ? Qt::Checked : Qt::Unchecked);
    if (s.niveau == niveau_sens::Groupe) item->setForeground(QColor(0, 0, 200));
  }
  remplissage_ = false;
}

// `itemChanged` also fires for an uncheck, which is ignored here: the user may therefore leave no
// line checked, and `sensCoche` then returns -1.
void TDlgRechMot::sensChange(QListWidgetItem* item) {
  if (remplissage_ || !item || item->checkState() != Qt::Checked) return;
  cocherSens(liste_->row(item));
}

// Makes the check exclusive, as in a group of radio buttons, then tells the parser which sense was
// chosen. Rows out of range and disabled rows leave the present check as it is.
void TDlgRechMot::cocherSens(int row) {
  if (row < 0 || row >= liste_->count()) return;
  QListWidgetItem* choisi = liste_->item(row);
  if (!(choisi->flags() & Qt::ItemIsEnabled)) return;
  remplissage_ = true;
  for (int r = 0; r < liste_->count(); ++r) liste_->item(r)->setCheckState(r == row ? Qt::Checked : Qt::Unchecked);
  remplissage_ = false;
  liste_->setCurrentRow(row);
  parseur_.Choisir(choisi->data(kRoleSens).toInt());
}

// Returns an index into `parseur_.sens()`, not a row number, or -1 when nothing is checked.
int TDlgRechMot::sensCoche() const {
  for (int r = 0; r < liste_->count(); ++r)
    if (liste_->item(r)->checkState() == Qt::Checked) return liste_->item(r)->data(kRoleSens).toInt();
  return -1;
}

// Most recent first, without duplicates: searching "c" with a, b, c in the history gives c, a, b.
void TDlgRechMot::ajouterHistorique(const QString& mot) {
  if (!historique_.isEmpty() && historique_.front() == mot) return;
  historique_.removeAll(mot);
  historique_.prepend(mot);
  while (historique_.size() > kHistorique) historique_.removeLast();
  const QString texte = mot_->currentText();
  // Refilling the combo box changes its text. Without the block, `EditMotChange` would run in the
  // middle of a search, lose the position in `dernier_` and rebuild the list, dropping the sense
  // the user checked.
  mot_->blockSignals(true);
  mot_->clear();
  mot_->addItems(historique_);
  mot_->setEditText(texte);
  mot_->blockSignals(false);
}

// Also rewinds the search, so after the last match one failed click is followed by one that starts
// from the top.
void TDlgRechMot::pasTrouve(const QString& affiche) {
  message(textes_.msg(kMsgJeNeTrouvePas) + QLatin1Char('"') + affiche + QLatin1Char('"') + textes_.msg(kMsgDansCeTexte));
  QApplication::beep();
  auDebut_->setChecked(true);
  dernier_ = nullptr;
}

// The first search passes null and finds the first match; success unchecks `auDebut_`, so the next
// click passes that node and moves on. A different form drops the old node first, since the word
// and a checked sense can lead to different forms without any edit.
void TDlgRechMot::chercherForme(const std::string& forme, const QString& affiche) {
  if (forme != derniereForme_) dernier_ = nullptr;
  derniereForme_ = forme;
  const NoeudMot* n = ChercherMotDansTexte(ctx_.pileMots, forme, motEntier_->isChecked(),
                                           auDebut_->isChecked() ? nullptr : dernier_);
  if (!n) {
    pasTrouve(affiche);
    return;
  }
  dernier_ = n;
  auDebut_->setChecked(false);
  fenetre_.montrerMot(n);
  // Clears what an earlier failure left on the status line.
  message(QString());
}

void TDlgRechMot::ButtonChercherClick() {
  if (!fenetre_.texteOk() || !ctx_.pileMots.estCree()) {
    message(textes_.msg(kMsgAucunTexte));
    QApplication::beep();
    return;
  }
  const QString saisi = mot().trimmed();
  if (saisi.isEmpty()) return;
  ajouterHistorique(saisi);
  if (luiMeme_->isChecked()) {
    // Cleaning can leave nothing of the typed text; that is reported as an incorrect word, not as
    // a word missing from the text.
    const std::string forme = NettoyerMot(versAnsi(saisi));
    if (forme.empty()) {
      message(textes_.msg(kMsgMotIncorrect));
      QApplication::beep();
      return;
    }
    chercherForme(forme, depuisAnsi(forme));
    return;
  }
  const int index = sensCoche();
  // Covers both no checked line (-1) and an index beyond the present senses.
  if (index < 0 || index >= int(parseur_.sens().size())) {
    message(textes_.msg(kMsgCochezUnSens));
    QApplication::beep();
    return;
  }
  const SensMot& s = parseur_.sens()[size_t(index)];
  const CibleRecherche cible = CibleDuSens(s, ctx_);
  // A sense that comes down to one form is stepped through like a typed word. The others go to the
  // window as a selection, for which `motEntier_` and `auDebut_` are not consulted.
  if (cible.valide && cible.parForme) {
    chercherForme(cible.forme, depuisAnsi(cible.forme));
    return;
  }
  if (!cible.valide || !fenetre_.montrerRecherche(cible.selection, depuisAnsi(s.texte))) {
    pasTrouve(depuisAnsi(s.texte));
    return;
  }
  message(QString());
}

void TDlgRechMot::ButtonScenarioClick() {
  // The Scenario editor is not part of this program yet: nothing is changed.
  message(textes_.msg(kMsgIndisponible));
  QApplication::beep();
}

// Stores the choices that the constructor reads back; the state of `figerResultats_` is not among
// them.
void TDlgRechMot::closeEvent(QCloseEvent* e) {
  ctx_.options.setCommutateur(opt::DialogueMotAjoute, ajouter_->isChecked());
  ctx_.options.setCommutateur(opt::NePasSousClasser, !sousGroupe_->isChecked());
  ctx_.options.setCommutateur(opt::DialogueMotLieTexte, repositionnerScenario_->isChecked());
  QDialog::closeEvent(e);
}

void TDlgRechMot::dragEnterEvent(QDragEnterEvent* e) {
  if (e->mimeData()->hasText() || e->mimeData()->hasFormat(QString::fromLatin1(MIME_MOT_TEXTE))) e->acceptProposedAction();
}

void TDlgRechMot::dropEvent(QDropEvent* e) {
  const QMimeData* d = e->mimeData();
  // The program's own format is tried first, as a drag may carry plain text too. Its bytes are
  // Windows-1252. From plain text only the part before the first tab is kept: "chat\tNom" gives
  // "chat".
  if (d->hasFormat(QString::fromLatin1(MIME_MOT_TEXTE)))
    setMot(depuisAnsi(d->data(QString::fromLatin1(MIME_MOT_TEXTE)).toStdString()));
  else
    setMot(d->text().section(QLatin1Char('\t'), 0, 0));
  e->acceptProposedAction();
}

}  // namespace varlen
