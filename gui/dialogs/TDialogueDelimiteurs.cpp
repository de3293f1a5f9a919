/*
 * Edits a list of marker words in a working copy, liste_, and pushes it to the shared
 * ctx_.delimiteurs when saving. Edits made by button or drop change liste_ first, then redraw the
 * view through afficherListe, so row n of the view stays line n of liste_. Saving pours liste_
 * back and writes the file; Appliquer then rebuilds the dictionary and, when a text is analysed,
 * reruns its analysis. modifie_ tells whether the user has pending edits, while
 * delimiteursChanges_ tells whether the dictionary is behind the list. The option holding the file
 * name must be set before a save, because the path is built from it.
 */
#include "dialogs/TDialogueDelimiteurs.hpp"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QTabWidget>
#include <QTextBrowser>
#include <QVBoxLayout>
#include <filesystem>

#include "dialogs/messages_dialogues.hpp"
#include "frame/contexte.hpp"
#include "frame/encodage.hpp"
#include "frame/interfaces.hpp"
#include "frame/options.hpp"
#include "ui/textes.hpp"

namespace varlen {

namespace fs = std::filesystem;

namespace {
// Runs `f` under the hourglass cursor.
template <class F>
void sablier(F&& f) {
  // Qt stacks override cursors, so each call pushes one and pops one. Nested calls are possible
  // and the previous cursor comes back at the end.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  f();
  QApplication::restoreOverrideCursor();
}
}  // namespace

TDialogueDelimiteurs::TDialogueDelimiteurs(Contexte& ctx, const Textes& t, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint |
                          Qt::MSWindowsFixedSizeDialogHint),
      ctx_(ctx),
      textes_(t) {
  setObjectName(QStringLiteral("DialogueDelimiteurs"));
  setAcceptDrops(true);
  auto* racine = new QVBoxLayout(this);
  menus_ = new QMenuBar(this);
  racine->setMenuBar(menus_);
  QMenu* fichier = menus_->addMenu(t.msg(msgdlg::MenuFichier));
  fichier->addAction(t.msg(msgdlg::Ouvrir), QKeySequence(Qt::CTRL | Qt::Key_O), this, &TDialogueDelimiteurs::Ouvrir);
  fichier->addAction(t.msg(msgdlg::Enregistrer), QKeySequence(Qt::CTRL | Qt::Key_E), this, [this] { Appliquer(true); });
  fichier->addAction(t.msg(msgdlg::EnregistrerSous), this, [this] { EnregistrerSous(); });
  fichier->addSeparator();
  fichier->addAction(t.msg(msgdlg::Nouveau), this, &TDialogueDelimiteurs::Nouveau);
  fichier->addSeparator();
  fichier->addAction(t.msg(msgdlg::Quitter), this, &QWidget::close);
  QMenu* aide = menus_->addMenu(t.msg(msgdlg::Aide));
  aide->addAction(t.msg(msgdlg::Delimiteurs), QKeySequence(Qt::Key_F1), this,
                  [this] { emit aideDemandee(aidedlg::Delimiteurs); });
  aide->addAction(t.msg(msgdlg::GestionDelimiteurs), this, [this] { emit aideDemandee(aidedlg::GestionDelimiteurs); });

  pages_ = new QTabWidget(this);
  racine->addWidget(pages_);
  auto* edition = new QWidget(pages_);
  auto* g = new QGridLayout(edition);
  mot_ = new QLineEdit(edition);
  mot_->setMaxLength(47);
  mot_->setToolTip(t.msg(msgdlg::HintMot));
  vue_ = new QListWidget(edition);
  vue_->setToolTip(t.msg(msgdlg::HintListe));
  vue_->setMinimumSize(220, 260);
  // Drag events over a list go to its viewport, not to the dialog, so eventFilter must listen
  // there for words dropped on the list.
  vue_->viewport()->installEventFilter(this);
  vue_->viewport()->setAcceptDrops(true);
  g->addWidget(mot_, 0, 0);
  // The list spans rows 1 to 8 beside the buttons, which use rows 1 to 3, 5 and 6 of the second
  // column. Rows 4 and 7 stretch to form the gaps, and the check box takes row 9 under both
  // columns.
  g->addWidget(vue_, 1, 0, 8, 1);
  auto bouton = [&](int caption, int hint, int ligne) {
    auto* b = new QPushButton(t.msg(caption), edition);
    b->setToolTip(t.msg(hint));
    g->addWidget(b, ligne, 1);
    return b;
  };
  ajouter_ = bouton(msgdlg::Ajouter, msgdlg::HintAjouter, 0);
  ajouter_->setDefault(true);
  ajouter_->setAutoDefault(true);
  supprimer_ = bouton(msgdlg::Supprimer, msgdlg::HintSupprimer, 1);
  toutInclure_ = bouton(msgdlg::ToutInclure, msgdlg::HintToutInclure, 2);
  toutExclure_ = bouton(msgdlg::ToutExclure, msgdlg::HintToutExclure, 3);
  annuler_ = bouton(msgdlg::Annuler, msgdlg::HintAnnuler, 5);
  appliquer_ = bouton(msgdlg::Appliquer, msgdlg::HintAppliquer, 6);
  g->setRowStretch(4, 1);
  g->setRowStretch(7, 1);
  afficher_ = new QCheckBox(t.msg(msgdlg::AfficherDansTexte), edition);
  afficher_->setToolTip(t.msg(msgdlg::HintAfficherDansTexte));
  g->addWidget(afficher_, 9, 0, 1, 2);
  pages_->addTab(edition, t.msg(msgdlg::Delimiteurs));

  auto* page2 = new QWidget(pages_);
  auto* l2 = new QVBoxLayout(page2);
  // The caption is escaped because the label reads rich text: a "<" or "&" in a translation would
  // otherwise be taken as markup.
  auto* titre = new QLabel(QStringLiteral("<b>%1</b>").arg(t.msg(msgdlg::Delimiteurs).toHtmlEscaped()), page2);
  l2->addWidget(titre);
  explication_ = new QTextBrowser(page2);
  QPalette p = explication_->palette();
  p.setColor(QPalette::Base, QApplication::palette().color(QPalette::ToolTipBase));
  p.setColor(QPalette::Text, QApplication::palette().color(QPalette::ToolTipText));
  explication_->setPalette(p);
  QString html;
  // The explanation is four consecutive messages, Explication1 to Explication1 + 3, so their
  // numbers must stay contiguous.
  for (int m = msgdlg::Explication1; m < msgdlg::Explication1 + 4; ++m)
    html += QStringLiteral("<p>%1</p><p></p>").arg(t.msg(m).toHtmlEscaped());
  explication_->setHtml(html);
  l2->addWidget(explication_);
  pages_->addTab(page2, t.msg(msgdlg::Expliquer));

  // "Délimiteurs (*.dlm)": the description carries its pattern.
  auto filtreDlm = [this] { return textes_.msg(msgdlg::FiltreDlm); };
  // filtreDlm is captured by copy: it is a local of the constructor, and the stored function runs
  // long after the constructor has returned.
  choisirOuverture = [this, filtreDlm] {
    return QFileDialog::getOpenFileName(this, textes_.msg(msgdlg::Ouvrir), depuisUtf8(ctx_.etat.dossierDelimiteurs),
                                        filtreDlm());
  };
  choisirEnregistrement = [this, filtreDlm] {
    return QFileDialog::getSaveFileName(this, textes_.msg(msgdlg::EnregistrerSous),
                                        depuisUtf8(ctx_.etat.dossierDelimiteurs),
                                        filtreDlm());
  };

  connect(ajouter_, &QPushButton::clicked, this, &TDialogueDelimiteurs::AjouterClick);
  connect(mot_, &QLineEdit::returnPressed, this, &TDialogueDelimiteurs::AjouterClick);
  connect(supprimer_, &QPushButton::clicked, this, &TDialogueDelimiteurs::SupprimerClick);
  connect(toutInclure_, &QPushButton::clicked, this, &TDialogueDelimiteurs::ToutInclureClick);
  connect(toutExclure_, &QPushButton::clicked, this, &TDialogueDelimiteurs::ToutExclureClick);
  connect(annuler_, &QPushButton::clicked, this, &TDialogueDelimiteurs::AnnulerClick);
  connect(appliquer_, &QPushButton::clicked, this, [this] { Appliquer(true); });
  connect(vue_, &QListWidget::itemClicked, this, [this](QListWidgetItem* i) { mot_->setText(i->text()); });
  // The row number serves directly as the index into liste_, which holds only while both have the
  // same order. Changing the colour emits itemChanged again; that second pass writes the same
  // values and stops there, since setting an identical colour emits nothing.
  connect(vue_, &QListWidget::itemChanged, this, [this](QListWidgetItem* i) {
    if (remplissage_) return;
    const bool exclusion = i->checkState() == Qt::Checked;
    liste_.setExclusion(vue_->row(i), exclusion);
    i->setForeground(exclusion ? QColor(Qt::red) : QColor(Qt::black));
    setModifie(true);
  });
  // The option is written as soon as the box is toggled, not at Appliquer, which finds the change
  // by comparing it with afficherApplique_.
  connect(afficher_, &QCheckBox::toggled, this, [this](bool on) {
    if (remplissage_) return;
    ctx_.options.setCommutateur(opt::AfficherDelimiteurs, on);
    setModifie(true);
  });

  // Opening.
  remplissage_ = true;
  afficher_->setChecked(ctx_.options.commutateur(opt::AfficherDelimiteurs));
  remplissage_ = false;
  // Baseline for the first Appliquer: until the option differs from this value, the display
  // setting alone causes no rebuild.
  afficherApplique_ = afficher_->isChecked();
  majTitre();
  sablier([this] { chargerListe(); });
  setModifie(false);
  adjustSize();
  setFixedSize(sizeHint());
}

std::string TDialogueDelimiteurs::nomFichier() const { return ctx_.options.texte(opt::FichierDelimiteurs); }

void TDialogueDelimiteurs::montrer() {
  if (isMinimized()) showNormal();
  show();
  raise();
  activateWindow();
}

void TDialogueDelimiteurs::majTitre() {
  QString titre = textes_.msg(msgdlg::Delimiteurs);
  const std::string nom = nomFichier();
  if (!nom.empty()) titre += QStringLiteral(" : ") + depuisUtf8(nom);
  setWindowTitle(titre);
}

// Replaces the working copy with the shared list, dropping edits not yet poured back, and selects
// no row.
void TDialogueDelimiteurs::chargerListe() {
  liste_.charger(*ctx_.delimiteurs);
  afficherListe(-1);
}

// Rebuilds the whole view from liste_ and selects the given row; -1 or a row past the end leaves
// the selection alone. It ends by clearing remplissage_, so a caller can't rely on that guard
// still being set afterwards.
void TDialogueDelimiteurs::afficherListe(int selection) {
  // Each item already belongs to the view when its check state and colour are set, so itemChanged
  // fires for it. The guard keeps these signals from being taken for clicks by the user.
  remplissage_ = true;
  vue_->clear();
  for (const ListeDelimiteursEditee::Ligne& l : liste_.lignes()) {
    auto* item = new QListWidgetItem(depuisAnsi(l.texte), vue_);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(l.exclusion ? Qt::Checked : Qt::Unchecked);
    item->setForeground(l.exclusion ? QColor(Qt::red) : QColor(Qt::black));
  }
  if (selection >= 0 && selection < vue_->count()) {
    vue_->setCurrentRow(selection);
    vue_->scrollToItem(vue_->item(selection));
  }
  remplissage_ = false;
}

// Keeps the Apply and Cancel buttons in step with modifie_, so the flag should be changed only
// through here.
void TDialogueDelimiteurs::setModifie(bool m) {
  modifie_ = m;
  appliquer_->setEnabled(m);
  annuler_->setEnabled(m);
}

void TDialogueDelimiteurs::AjouterClick() {
  const ListeDelimiteursEditee::Ajout a = liste_.ajouter(versAnsi(mot_->text()));
  // A negative index means the word was refused, and nothing changes. An index without an addition
  // still beeps, but the row it names is selected so the user sees which line answers to the word.
  if (a.index < 0) {
    QApplication::beep();
    return;
  }
  if (!a.ajoute) QApplication::beep();
  afficherListe(a.index);
  setModifie(true);
}

void TDialogueDelimiteurs::SupprimerClick() {
  const int ligne = vue_->currentRow();
  // A list can have a current row that is not selected. Checking the selection too avoids deleting
  // a line that is not highlighted.
  if (ligne < 0 || !vue_->currentItem() || !vue_->currentItem()->isSelected()) {
    QApplication::beep();
    return;
  }
  // supprimer returns the row to select next, which goes straight to the redraw.
  afficherListe(liste_.supprimer(ligne));
  setModifie(true);
}

void TDialogueDelimiteurs::ToutInclureClick() {
  liste_.marquerTout(false);
  // currentRow is read before afficherListe clears the view, so the same line is selected again
  // after the redraw.
  afficherListe(vue_->currentRow());
  setModifie(true);
}

void TDialogueDelimiteurs::ToutExclureClick() {
  liste_.marquerTout(true);
  afficherListe(vue_->currentRow());
  setModifie(true);
}

void TDialogueDelimiteurs::AnnulerClick() {
  // Goes back to the list in ctx_.delimiteurs, not to the file on disk; edits poured there by a
  // save are therefore kept.
  sablier([this] { chargerListe(); });
  setModifie(false);
}

// Needs a non-empty file name in the options. The working copy is poured into the shared list
// first, because EnregistrerDelimiteurs writes that list and not liste_. Edits stay marked as
// pending when either step fails.
bool TDialogueDelimiteurs::enregistrerSousNomCourant() {
  if (!liste_.verser(*ctx_.delimiteurs)) return false;
  const fs::path chemin = fs::path(ctx_.etat.dossierDelimiteurs) / nomFichier();
  std::error_code ec;
  // The error code keeps a failed creation from throwing; the write that follows then decides the
  // result.
  fs::create_directories(chemin.parent_path(), ec);
  if (!ctx_.delimiteurs->EnregistrerDelimiteurs(chemin)) return false;
  setModifie(false);
  return true;
}

bool TDialogueDelimiteurs::EnregistrerSous() {
  const QString choisi = choisirEnregistrement ? choisirEnregistrement() : QString();
  if (choisi.isEmpty()) return false;
  // Only the file name is kept: the list lives in the Delimiters folder.
  fs::path nom = fs::path(versUtf8(choisi)).filename();
  // The extension is replaced, not appended: "D:/essai/mots.txt" becomes "mots.dlm", and a bare
  // "mots" gives the same name.
  nom.replace_extension(".dlm");
  const std::string ancien = nomFichier();
  // The new name goes in before the save, which reads it from the options. On failure the old name
  // is put back, so the options don't point at a file that was not written.
  ctx_.options.setTexte(opt::FichierDelimiteurs, nom.string());
  if (!enregistrerSousNomCourant()) {
    ctx_.options.setTexte(opt::FichierDelimiteurs, ancien);
    return false;
  }
  majTitre();
  return true;
}

// Asks for a name only when the list has none. Success marks the dictionary as outdated even if
// nothing was pending, so Appliquer(true) rebuilds it after each successful save.
bool TDialogueDelimiteurs::Enregistrer() {
  const bool ok = nomFichier().empty() ? EnregistrerSous() : enregistrerSousNomCourant();
  if (ok) delimiteursChanges_ = true;
  return ok;
}

bool TDialogueDelimiteurs::Appliquer(bool avecSauvegarde) {
  // Must come before the save, which clears modifie_. Recorded here, the change also survives a
  // failed or cancelled save and is still waiting at the next call.
  if (modifie_) delimiteursChanges_ = true;
  if (avecSauvegarde && !Enregistrer()) return false;
  const bool afficher = ctx_.options.commutateur(opt::AfficherDelimiteurs);
  const bool optionChangee = afficher != afficherApplique_;
  if (delimiteursChanges_ || optionChangee) {
    bool construit = false;
    sablier([&] { construit = ctx_.delimiteurs->ConstruireDictionnaire(afficher); });
    // Without a file name there is no list in use, so filtering is switched off after the rebuild.
    if (nomFichier().empty()) ctx_.delimiteurs->DesactiverFiltrage();
    // The analysis is rerun if the dictionary was built or the display option moved, and only when
    // the owner has set both callbacks and a text is analysed.
    if ((construit || optionChangee) && texteAnalyse && texteAnalyse() && relancerAnalyse) relancerAnalyse();
  }
  afficherApplique_ = afficher;
  delimiteursChanges_ = false;
  return true;
}

// True means the caller may replace the list: nothing was pending, the user declined to save, no
// message box service exists, or the save succeeded. A failed or cancelled save returns false and
// stops the caller.
bool TDialogueDelimiteurs::demanderAvantDeQuitter() {
  if (!modifie_) return true;
  if (!ctx_.boites || !ctx_.boites->question(versAnsi(textes_.msg(msgdlg::EnregistrerModifications)))) return true;
  return Enregistrer();
}

void TDialogueDelimiteurs::Nouveau() {
  if (!demanderAvantDeQuitter()) return;
  ctx_.options.setTexte(opt::FichierDelimiteurs, "");
  ctx_.delimiteurs->ViderDelimiteurs();
  majTitre();
  liste_.vider();
  afficherListe(-1);
  setModifie(false);
  ctx_.delimiteurs->DesactiverFiltrage();
  // modifie_ has just been cleared, so this flag is what makes Appliquer(false) rebuild the
  // dictionary from the emptied list.
  delimiteursChanges_ = true;
  Appliquer(false);
}

void TDialogueDelimiteurs::Ouvrir() {
  if (!demanderAvantDeQuitter()) return;
  const QString choisi = choisirOuverture ? choisirOuverture() : QString();
  if (choisi.isEmpty()) return;
  const fs::path source = versUtf8(choisi);
  const std::string ancien = nomFichier();
  ctx_.delimiteurs->ViderDelimiteurs();
  // The file is read into the shared list, emptied just before, while liste_ still holds the
  // former lines. That is what allows the former list to be poured back on failure.
  if (!ctx_.delimiteurs->LireDelimiteurs(source)) {
    // The message was shown; the list in force stays the one the window shows.
    liste_.verser(*ctx_.delimiteurs);
    return;
  }
  ctx_.options.setTexte(opt::FichierDelimiteurs, source.filename().string());
  // A list taken from another folder is kept in the Delimiters folder, where the
  // program looks for it (a file of that name there becomes the ".bak").
  const fs::path dossier = ctx_.etat.dossierDelimiteurs;
  std::error_code ec;
  // With an error code, equivalent returns false when it can't compare, for instance when the
  // Delimiters folder does not exist yet. The folder is then created and the list copied into it.
  if (!fs::equivalent(source.parent_path(), dossier, ec)) {
    fs::create_directories(dossier, ec);
    if (!ctx_.delimiteurs->EnregistrerDelimiteurs(dossier / source.filename())) {
      ctx_.options.setTexte(opt::FichierDelimiteurs, ancien);
      ctx_.delimiteurs->ViderDelimiteurs();
      liste_.verser(*ctx_.delimiteurs);
      return;
    }
  }
  majTitre();
  sablier([this] { chargerListe(); });
  setModifie(false);
  delimiteursChanges_ = true;
  Appliquer(false);
}

void TDialogueDelimiteurs::closeEvent(QCloseEvent* e) {
  if (modifie_) Appliquer(true);
  e->accept();
}

void TDialogueDelimiteurs::dragEnterEvent(QDragEnterEvent* e) {
  // source() is null for a drag coming from another program, so only text dragged from within the
  // application is accepted, and only while a text is analysed.
  if (e->mimeData()->hasText() && e->source() && texteAnalyse && texteAnalyse()) e->acceptProposedAction();
}

void TDialogueDelimiteurs::dropEvent(QDropEvent* e) {
  // The field's own limit of 47 characters applies after this cut: a dropped text of 100
  // characters is reduced to 80, then to 47.
  const QString mot = e->mimeData()->text().left(80);
  if (mot.isEmpty()) return;
  mot_->setText(mot);
  AjouterClick();
  e->acceptProposedAction();
}

bool TDialogueDelimiteurs::eventFilter(QObject* objet, QEvent* e) {
  if (objet == vue_->viewport()) {
    if (e->type() == QEvent::DragEnter || e->type() == QEvent::DragMove) {
      // QDragEnterEvent derives from QDragMoveEvent, so one cast serves both types. Returning
      // true, even for a refused drag, keeps the list's own drag handling from running.
      auto* d = static_cast<QDragMoveEvent*>(e);
      if (d->mimeData()->hasText() && d->source() && texteAnalyse && texteAnalyse()) d->acceptProposedAction();
      return true;
    }
    if (e->type() == QEvent::Drop) {
      dropEvent(static_cast<QDropEvent*>(e));
      return true;
    }
  }
  return QDialog::eventFilter(objet, e);
}

}  // namespace varlen
