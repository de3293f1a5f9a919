// Opening and closing texts, dropped files, the file and folder histories and the
// "Fichiers" tab of the main window.
#include <QAction>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QUrl>
#include <filesystem>
#include <fstream>

#include "frame/contexte.hpp"
#include "frame/contexte_types.hpp"
#include "frame/options.hpp"
#include "intake/types_documents.hpp"
#include "ui/ImageGraphe.hpp"
#include "ui/ImageTexte.hpp"
#include "ui/ListeFichiers.hpp"
#include "ui/ListeItems.hpp"
#include "ui/ListeFonctions.hpp"
#include "ui/TMssBoxOk.hpp"
#include "ui/TQenEditForm.hpp"
#include "ui/historiques.hpp"
#include "ui/messages_fenetre.hpp"
#include "ui/textes.hpp"

namespace varlen {

namespace {

// Number of entries in kFiltres, and also the 1-based index of the last one, "*", which serves as
// the default filter.
constexpr int kNombreFiltres = 12;
constexpr int kSeuilAfficherMaximum = 5000;

// The folder test is needed because opening a folder as a stream can succeed on some platforms.
bool lisible(const QString& chemin) {
  std::ifstream f(std::filesystem::path(versUtf8(chemin)), std::ios::binary);
  return bool(f) && !QFileInfo(chemin).isDir();
}

QString dossierDe(const QString& chemin) { return QFileInfo(chemin).absolutePath(); }

}  // namespace

// ---------------------------------------------------------------------------------
// Open

QString TQenEditForm::filtresOuvrir() const {
  struct Filtre {
    int message;
    const char* motifs;
  };
  // The order matters: the 1-based position is what opt::DernierFiltreOuvrir stores and what
  // ouvrirFichiersChoisis writes as document type. Moving or inserting an entry changes the
  // meaning of saved options.
  static constexpr Filtre kFiltres[kNombreFiltres] = {
      {484, "*.txt"},  {487, "*.htm *.html *.shtml *.txt"}, {488, "*.xml"},
      {489, "*.rtf"},  {491, "*.sgm *.sgml"},               {485, "*.asc *.tx8"},
      {490, "*.mac"},  {492, "*.doc *.docx"},               {493, "*.pdf"},
      {1306, "*.ppt *.pptx *.ppsx"}, {1307, "*.odt *.odp"}, {459, "*"}};
  QStringList l;
  for (const Filtre& f : kFiltres) {
    // The messages end with the extensions for the user's eyes ("Fichiers texte
    // (*.txt)"); the dialog reads the patterns in its own form, written once.
    QString libelle = textes_->msg(f.message).trimmed();
    // Cuts the extensions off the caption so that they do not appear twice. In "Fichiers texte
    // (*.txt)" the last " (" is at 14, which leaves "Fichiers texte"; the patterns are then added
    // again from the table. A caption without a closing parenthesis is kept whole.
    const qsizetype parenthese = libelle.lastIndexOf(QStringLiteral(" ("));
    if (libelle.endsWith(QLatin1Char(')')) && parenthese > 0) libelle.truncate(parenthese);
    l << libelle + QStringLiteral(" (") + QString::fromLatin1(f.motifs) + QLatin1Char(')');
  }
  return l.join(QStringLiteral(";;"));
}

// Asks for one or more files and hands them to ouvrirFichiersChoisis with the filter chosen. A
// cancelled dialog only blanks the prompt in the status bar.
void TQenEditForm::FileOpen1Execute() {
  if (analyseEnCours() || etat_.impressionEnCours) return;
  AfficheMessage(textes_->msg(msg::ChoisissezUnFichier));
  QFileDialog dialogue(this, textes_->msg(msg::Ouvrir));
  dialogue.setFileMode(QFileDialog::ExistingFiles);
  dialogue.setNameFilters(filtresOuvrir().split(QStringLiteral(";;")));
  int index = ctx_.options.i16(opt::DernierFiltreOuvrir);
  // A saved index outside 1 to 12 falls back to 12. The list counts from 0, so 12 selects
  // value(11), the "*" filter.
  if (index < 1 || index > kNombreFiltres) index = kNombreFiltres;
  dialogue.selectNameFilter(dialogue.nameFilters().value(index - 1));
  const QString dernier = depuisUtf8(ctx_.options.texte(opt::DernierDossier));
  if (!dernier.isEmpty() && QFileInfo(dernier).isDir()) dialogue.setDirectory(dernier);
  if (dialogue.exec() != QDialog::Accepted || dialogue.selectedFiles().isEmpty()) {
    AfficheMessage(QStringLiteral(" "));
    return;
  }
  // indexOf gives -1 when the filter is not found, so choisi becomes 0 and the last filter is used
  // instead.
  const int choisi = int(dialogue.nameFilters().indexOf(dialogue.selectedNameFilter())) + 1;
  ouvrirFichiersChoisis(dialogue.selectedFiles(), choisi >= 1 ? choisi : kNombreFiltres);
}

// Common path for the open dialog and for a dropped file. It records the folder and filter for the
// next dialog, fills the file list when there are several files, and leaves the rest to
// OuvrirTexte.
void TQenEditForm::ouvrirFichiersChoisis(const QStringList& fichiers, int indexFiltre) {
  if (fichiers.isEmpty()) {
    AfficheMessage(QStringLiteral(" "));
    return;
  }
  if (analyseEnCours() || etat_.impressionEnCours) return;
  etat_.cheminOuvert = fichiers.first();
  ctx_.options.setI16(opt::TypeDocument, int16_t(indexFiltre));
  ctx_.options.setI16(opt::DernierFiltreOuvrir, int16_t(indexFiltre));
  ctx_.options.setTexte(opt::DernierDossier, versUtf8(dossierDe(etat_.cheminOuvert)));
  ctx_.etat.dossierCourant = versUtf8(dossierDe(etat_.cheminOuvert));
  bool listeRemplie = false;
  // A single file is left to OuvrirTexte, which fills the list itself and adds the file to the
  // history.
  if (fichiers.size() > 1) {
    TPileFile& liste = *ctx_.pileFichiers;
    liste.Vider();
    int ajoutes = 0;
    for (const QString& f : fichiers) {
      if (!liste.Ajouter(versUtf8(f))) break;
      ++ajoutes;
    }
    // The loop stops at the first refused file. If 10 were chosen and the seventh is refused,
    // ajoutes is 6: the user is told, and the analysis goes on with those 6.
    if (ajoutes < fichiers.size())
      boites_->information(versAnsi(QString::number(ajoutes) + QLatin1Char(' ') +
                                    textes_->msg(msg::FichiersTraites) + QLatin1Char(' ') +
                                    textes_->msg(msg::DepassementIndex)));
    listeRemplie = true;
  }
  OuvrirTexte(etat_.cheminOuvert, true, listeRemplie);
}

// Last step of each way of opening a text in this class. With listeRemplie true the caller has
// already filled the file list, which is kept, and historique then has no effect; with false the
// list is rebuilt with this one file. The result is that of the analysis.
bool TQenEditForm::OuvrirTexte(const QString& chemin, bool historique, bool listeRemplie) {
  if (analyseEnCours() || etat_.impressionEnCours) return false;
  ctx_.etat.fichierCourant = versUtf8(chemin);
  const TypeDeDocument type = TypeDocument(ctx_.etat.fichierCourant);
  // Checked before the current text is closed, so a refused format leaves the text and its results
  // on screen.
  if (!formatAccepte(chemin, type.code)) return false;
  if (!FermerTexteEnCours()) return false;
  if (!listeRemplie) {
    if (historique) ajouterHistoriqueFichier(chemin);
    ctx_.pileFichiers->Vider();
    ctx_.pileFichiers->Ajouter(ctx_.etat.fichierCourant);
  }
  return AnalyserLeTexte();
}

// ---------------------------------------------------------------------------------
// Close

bool TQenEditForm::FermerTexteEnCours() {
  if (etat_.impressionEnCours) return false;
  if (analyseEnCours()) return false;
  imageTexte_->vider();
  // Read before the commands are turned off, so that fermerResultats learns whether results were
  // on screen when closing began.
  const bool resultatsMontres = etat_.texteOk;
  ActiverCommandes(false);
  fermerResultats(resultatsMontres);
  listeFonctions_->vider();
  listeItems_->vider();
  etat_.fonctionCourante = -1;
  imageGraphe_->setActif(false);
  ongletsTexte_->setTabText(0, textes_->msg(msg::Texte));
  afficherPanneauMots(QString());
  return true;
}

// ---------------------------------------------------------------------------------
// Drop

void TQenEditForm::deposer(const QStringList& chemins) {
  if (chemins.isEmpty() || analyseEnCours() || etat_.impressionEnCours) return;
  // Only the first item is taken.
  const QString premier = chemins.first();
  if (QFileInfo(premier).isDir()) {
    OuvrirDossier(premier);
    return;
  }
  // A drop offers no choice of filter, so the last one used in a dialog stands in for it.
  ouvrirFichiersChoisis({premier}, ctx_.options.i16(opt::DernierFiltreOuvrir));
}

// ---------------------------------------------------------------------------------
// Histories

void TQenEditForm::ajouterHistoriqueFichier(const QString& chemin) {
  // The qualifier is needed: without it the name would find this member and not the free function
  // that works on the options.
  varlen::ajouterHistoriqueFichier(ctx_.options, versUtf8(chemin));
  rafraichirHistoriques();
}

// Brings the menu entries in line with the options. It must follow each change of a history, since
// the actions keep their own copy of the paths.
void TQenEditForm::rafraichirHistoriques() {
  bool un = false;
  for (int i = 0; i < FICHIERS_MENU_HISTORIQUE; ++i) {
    const QString chemin = depuisUtf8(ctx_.options.fichierHistorique(i));
    QAction* a = actionsHistoFichiers_[size_t(i)];
    // "&" would be read as an accelerator: doubled in the caption.
    a->setText(QStringLiteral("&%1 * ").arg(i + 1) + QString(chemin).replace(QLatin1Char('&'), QStringLiteral("&&")));
    a->setStatusTip(chemin);
    a->setVisible(!chemin.isEmpty());
    un = un || !chemin.isEmpty();
  }
  separateurHistorique_->setVisible(un);
  for (int i = 0; i < DOSSIERS_MENU_HISTORIQUE; ++i) {
    const QString dossier = depuisUtf8(ctx_.options.dossierHistorique(i));
    QAction* a = actionsHistoDossiers_[size_t(i)];
    a->setText(QString(dossier).replace(QLatin1Char('&'), QStringLiteral("&&")));
    a->setStatusTip(dossier);
    a->setVisible(!dossier.isEmpty());
  }
  // The option is stored in the negative, hence the inversion: the box is ticked when subfolders
  // are included.
  action("SousDossiers")->setChecked(!ctx_.options.commutateur(opt::PasDeSousDossiers));
}

// n counts from 1, as in the menu captions, while the history is read from 0. The path is taken
// before the history is changed, because the entry may then stand at another place.
void TQenEditForm::ouvrirHistoriqueFichier(int n) {
  if (analyseEnCours() || etat_.impressionEnCours) return;
  const QString chemin = depuisUtf8(ctx_.options.fichierHistorique(n - 1));
  if (chemin.isEmpty()) return;
  if (!lisible(chemin)) {
    boites_->information(versAnsi(chemin + QLatin1Char(' ') + textes_->msg(msg::FichierSupprime)));
    return;
  }
  monterHistoriqueFichier(ctx_.options, n);
  rafraichirHistoriques();
  etat_.cheminOuvert = chemin;
  ctx_.etat.dossierCourant = versUtf8(dossierDe(chemin));
  ctx_.options.setTexte(opt::DernierDossier, ctx_.etat.dossierCourant);
  // No history is asked for, since the entry was already dealt with above.
  OuvrirTexte(chemin, false, false);
}

void TQenEditForm::ouvrirHistoriqueDossier(int n) {
  const QString dossier = depuisUtf8(ctx_.options.dossierHistorique(n - 1));
  if (!dossier.isEmpty()) OuvrirDossier(dossier);
}

void TQenEditForm::effacerHistoriqueDossiers() {
  const QString question = textes_->msg(msg::EffacerHistorique) + QStringLiteral(" ? ") +
                           textes_->msg(msg::Confirmer549);
  if (boites_->confirmation(versAnsi(question))) return;  // cancelled
  varlen::effacerHistoriqueDossiers(ctx_.options);
  rafraichirHistoriques();
}

// ---------------------------------------------------------------------------------
// Folders and the "Fichiers" tab

void TQenEditForm::OuvrirDossier(const QString& dossierDemande) {
  if (analyseEnCours()) return;
  QString dossier = dossierDemande;
  if (dossier.isEmpty()) {
    QString depart = depuisUtf8(ctx_.options.texte(opt::DernierDossier));
    if (depart.isEmpty()) depart = QDir::homePath();
    dossier = QFileDialog::getExistingDirectory(this, textes_->msg(msg::OuvrirUnDossier), depart);
    if (dossier.isEmpty()) return;
  }
  // Also catches a folder from the history that no longer exists.
  if (!QFileInfo(dossier).isDir()) {
    boites_->information(versAnsi(dossier + QLatin1Char(' ') + textes_->msg(msg::FichierSupprime)));
    return;
  }
  // Comes after the folder has been chosen and checked, so a cancelled or wrong choice keeps the
  // current text. It also stops the opening while printing, which the first test does not cover.
  if (!FermerTexteEnCours()) return;
  fond_->setCurrentIndex(1);
  ongletsTexte_->show();
  ongletsTexte_->setCurrentWidget(pageFichiers_);
  // With no text open, tab 0 would be empty, so it is disabled and hidden and only the files page
  // is offered.
  ongletsTexte_->setTabEnabled(0, false);
  ongletsTexte_->setTabVisible(0, false);
  ongletsGraphe_->hide();
  ctx_.options.setTexte(opt::DernierDossier, versUtf8(dossier));
  ctx_.etat.dossierCourant = versUtf8(dossier);
  varlen::ajouterHistoriqueDossier(ctx_.options, versUtf8(dossier));
  rafraichirHistoriques();
  const bool sousDossiers = !ctx_.options.commutateur(opt::PasDeSousDossiers);
  QStringList chemins;
  for (const std::string& f : fichiersDuDossier(std::filesystem::path(versUtf8(dossier)), sousDossiers))
    chemins << depuisUtf8(f);
  listeFichiers_->remplacer(chemins);
  afficherNombreFichiers(int(chemins.size()));
}

void TQenEditForm::afficherNombreFichiers(int n) {
  QString t = QString::number(n) + QLatin1Char(' ') + textes_->msg(msg::FichiersSelectionnes);
  // The capacity of the file list is mentioned only for long selections: 5000 files show the count
  // alone, 5001 add the maximum.
  if (n > kSeuilAfficherMaximum)
    t += QStringLiteral(", ") + textes_->msg(msg::Maximum) + QStringLiteral("=") +
         QString::number(TPileFile::CAPACITE);
  AfficheMessage(t);
}

void TQenEditForm::listeFichiersSelectionChangee() {
  const bool selection = !listeFichiers_->selectedItems().isEmpty();
  boutonEditer_->setEnabled(selection);
  boutonEffacer_->setEnabled(selection);
  boutonAnalyser_->setEnabled(listeFichiers_->count() > 0);
  boutonTrier_->setEnabled(listeFichiers_->count() > 1);
  // sender() is the list only when its signal led here. A direct call therefore updates the
  // buttons without replacing the message in the status bar.
  if (sender() == listeFichiers_ && listeFichiers_->count() > 0) afficherNombreFichiers(listeFichiers_->count());
}

void TQenEditForm::editerFichierListe() {
  const QList<QListWidgetItem*> choisis = listeFichiers_->selectedItems();
  if (choisis.isEmpty()) return;
  // Only the first selected file is opened, with the application the desktop associates with it;
  // false means that none could be started.
  if (!QDesktopServices::openUrl(QUrl::fromLocalFile(choisis.first()->text())))
    boites_->information(versAnsi(textes_->msg(msg::ExecutionImpossible)));
}

void TQenEditForm::effacerFichiersListe() {
  if (analyseEnCours()) return;
  listeFichiers_->retirerSelection();
}

void TQenEditForm::ajouterFichiersListe() {
  QFileDialog dialogue(this, textes_->msg(msg::Ajouter));
  dialogue.setFileMode(QFileDialog::ExistingFiles);
  dialogue.setNameFilters(filtresOuvrir().split(QStringLiteral(";;")));
  int index = ctx_.options.i16(opt::DernierFiltreOuvrir);
  if (index < 1 || index > kNombreFiltres) index = kNombreFiltres;
  dialogue.selectNameFilter(dialogue.nameFilters().value(index - 1));
  const QString dernier = depuisUtf8(ctx_.options.texte(opt::DernierDossier));
  if (!dernier.isEmpty()) dialogue.setDirectory(dernier);
  if (dialogue.exec() != QDialog::Accepted || dialogue.selectedFiles().isEmpty()) return;
  const QStringList fichiers = dialogue.selectedFiles();
  listeFichiers_->ajouter(fichiers);
  const int choisi = int(dialogue.nameFilters().indexOf(dialogue.selectedNameFilter())) + 1;
  // Unlike FileOpen1Execute, an unknown filter leaves the saved index as it is, since no document
  // type depends on it here.
  if (choisi >= 1) ctx_.options.setI16(opt::DernierFiltreOuvrir, int16_t(choisi));
  ctx_.options.setTexte(opt::DernierDossier, versUtf8(dossierDe(fichiers.first())));
  afficherNombreFichiers(listeFichiers_->count());
}

void TQenEditForm::trierListeFichiers() { listeFichiers_->trierUneFois(); }

void TQenEditForm::ButtonListeFichiersAnalyserClick() {
  // The test for an empty list is what makes chemins.first() below valid.
  if (analyseEnCours() || etat_.impressionEnCours || listeFichiers_->count() == 0) return;
  TPileFile& liste = *ctx_.pileFichiers;
  liste.Vider();
  const QStringList chemins = listeFichiers_->chemins();
  for (const QString& c : chemins)
    if (!liste.Ajouter(versUtf8(c))) break;  // a file that cannot be added ends the list
  etat_.cheminOuvert = chemins.first();
  // The list is already filled, so OuvrirTexte keeps it; the path passed serves as current file
  // and for the format check.
  OuvrirTexte(etat_.cheminOuvert, false, true);
}

}  // namespace varlen
