/*
 * Gathers the export settings, runs ExporterGexf and shows its message and counts. The settings
 * are saved before each export and on Quit. The export runs inside ButtonExporterClick and blocks
 * it, with the dialog passed along to receive progress and answer whether to go on. Its callbacks
 * process pending events, which keeps the window alive and lets a click on Stop arrive. enCours_
 * marks that period: Quit, Escape and closing then only set arret_, which peutContinuer reports to
 * the export.
 */
#include "dialogs/TDlgExportsGEXFDansVarlen.hpp"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>

#include "analysis/contexte_analyse.hpp"
#include "frame/catalogue.hpp"
#include "frame/contexte.hpp"
#include "frame/options.hpp"
#include "intake/pile_fichiers.hpp"
#include "linguistic/scenario.hpp"
#include "ui/textes.hpp"

namespace varlen {

namespace {
// Message numbers, looked up in the text table through textes_.msg.
constexpr int kMsgExportsXml = 2413;
constexpr int kMsgMatrice = 2416;
constexpr int kMsgStop = 939;
constexpr int kMsgQuitter = 608;
constexpr int kMsgIndiquerDossier = 681;
// For captions written in the code as UTF-8 rather than taken from the text table.
QString u(const char* s) { return QString::fromUtf8(s); }
}  // namespace

TDlgExportsGEXFDansVarlen::TDlgExportsGEXFDansVarlen(Contexte& ctx, const Textes& textes, QWidget* parent)
    : QDialog(parent), ctx_(ctx), textes_(textes) {
  setObjectName("TDlgExportsGEXFDansVarlen");
  setWindowTitle(textes_.msg(kMsgExportsXml));
  const OptionsUtilisateur& o = ctx_.options;
  auto* haut = new QVBoxLayout(this);
  pages_ = new QTabWidget(this);

  auto* page = new QWidget;
  auto* col = new QVBoxLayout(page);
  auto* formDossier = new QFormLayout;
  dossier_ = new QLineEdit(QString::fromStdString(o.texte(opt::ZoneGexf)), page);
  dossier_->setObjectName("Dossier");
  auto* ligneDossier = new QHBoxLayout;
  ligneDossier->addWidget(dossier_);
  auto* parcourir = new QToolButton(page);
  parcourir->setText(QStringLiteral("\u2026"));
  parcourir->setToolTip(textes_.msg(kMsgIndiquerDossier));
  connect(parcourir, &QToolButton::clicked, this, &TDlgExportsGEXFDansVarlen::choisirDossier);
  ligneDossier->addWidget(parcourir);
  formDossier->addRow(u("Dossier en sortie"), ligneDossier);
  std::string sous = o.texte(opt::ZoneGexf + 783);
  // An empty subfolder in the options is shown as "Projet 1", so the name also comes back at the
  // next opening if the user had cleared it.
  if (sous.empty()) sous = "Projet 1";
  sousDossier_ = new QLineEdit(QString::fromStdString(sous), page);
  sousDossier_->setObjectName("SousDossier");
  formDossier->addRow(u("Sous-dossier"), sousDossier_);
  col->addLayout(formDossier);

  auto caseOption = [&](const char* texte, bool coche) {
    auto* c = new QCheckBox(u(texte), page);
    c->setChecked(coche);
    col->addWidget(c);
    return c;
  };
  const OptionsGexf g = optionsGexf(o);
  ouvrirDossier_ = caseOption("Ouvrir le dossier des fichiers en sortie", g.ouvrirDossier);
  afficherResultat_ = caseOption("Afficher le r\u00e9sultat", g.afficherResultat);
  reduction_ = caseOption("R\u00e9duction automatique des donn\u00e9es", g.reduction);
  sansIsoles_ = caseOption("Supprimer les noeuds sans liens", g.sansNoeudsIsoles);
  sansRacines_ = caseOption("Supprimer les sommets de l'ontologie", g.sansRacines);
  niveau_ = caseOption("Ajouter le niveau de hi\u00e9rarchie dans les r\u00e9sultats", g.niveau);
  diacritiques_ = caseOption("Encoder les diacritiques en entit\u00e9s HTML", g.diacritiques);
  groupeMatrice_ = new QGroupBox(textes_.msg(kMsgMatrice), page);
  auto* colMatrice = new QVBoxLayout(groupeMatrice_);
  matrice_ = new QCheckBox(u("Actif"), groupeMatrice_);
  colMatrice->addWidget(matrice_);
  col->addWidget(groupeMatrice_);
  // The matrix needs several documents.
  const int documents = ctx_.pileFichiers ? ctx_.pileFichiers->Nombre() : 0;
  matrice_->setChecked(g.matrice && documents > 1);
  // A missing file stack counts as zero documents. With 0 or 1 the whole group is greyed out; from
  // 2 on it can be used.
  groupeMatrice_->setEnabled(documents > 1);
  col->addStretch();
  pages_->addTab(page, textes_.msg(kMsgExportsXml));

  stats_ = new QTreeWidget;
  stats_->setObjectName("Stats");
  stats_->setColumnCount(2);
  stats_->setHeaderLabels({QString(), QString()});
  stats_->header()->hide();
  stats_->setRootIsDecorated(false);
  pages_->addTab(stats_, u("Stats"));
  haut->addWidget(pages_);

  etat_ = new QLabel(this);
  etat_->setObjectName("PanneauEtat");
  etat_->setFrameShape(QFrame::StyledPanel);
  etat_->setWordWrap(true);
  // Reserves two lines of text plus a small margin, so that short progress messages don't shift
  // the layout as they change.
  etat_->setMinimumHeight(etat_->fontMetrics().height() * 2 + 8);
  haut->addWidget(etat_);
  auto* boutons = new QHBoxLayout;
  boutons->addStretch();
  exporter_ = new QPushButton(u("Exporter"), this);
  exporter_->setObjectName("BoutonExporter");
  exporter_->setDefault(true);
  connect(exporter_, &QPushButton::clicked, this, [this] { ButtonExporterClick(); });
  quitter_ = new QPushButton(textes_.msg(kMsgQuitter), this);
  quitter_->setObjectName("BoutonQuitter");
  connect(quitter_, &QPushButton::clicked, this, &TDlgExportsGEXFDansVarlen::ButtonQuitterClick);
  boutons->addWidget(exporter_);
  boutons->addWidget(quitter_);
  haut->addLayout(boutons);
  resize(520, 480);
}

// Only fills the two fields; the options are not written until an export or Quit.
void TDlgExportsGEXFDansVarlen::setDossier(const QString& dossier, const QString& sousDossier) {
  dossier_->setText(dossier);
  sousDossier_->setText(sousDossier);
}

QString TDlgExportsGEXFDansVarlen::messageEtat() const { return etat_->text(); }

void TDlgExportsGEXFDansVarlen::choisirDossier() {
  const QString d = QFileDialog::getExistingDirectory(this, textes_.msg(kMsgIndiquerDossier), dossier_->text());
  // An empty result means the user cancelled, and the folder already entered is kept.
  if (!d.isEmpty()) dossier_->setText(d);
}

OptionsGexf TDlgExportsGEXFDansVarlen::optionsDuDialogue() const {
  OptionsGexf g;
  const QString d = dossier_->text().trimmed(), s = sousDossier_->text().trimmed();
  // The two fields are joined into one path: "/home/essais" and "Projet 1" give
  // "/home/essais/Projet 1". With an empty folder the path keeps its default value, and the
  // subfolder alone is not used.
  if (!d.isEmpty()) g.dossier = std::filesystem::path(d.toStdString()) / s.toStdString();
  g.ouvrirDossier = ouvrirDossier_->isChecked();
  g.afficherResultat = afficherResultat_->isChecked();
  g.reduction = reduction_->isChecked();
  g.sansNoeudsIsoles = sansIsoles_->isChecked();
  g.sansRacines = sansRacines_->isChecked();
  g.niveau = niveau_->isChecked();
  g.diacritiques = diacritiques_->isChecked();
  // The matrix is requested only when its group is enabled, whatever the box shows.
  g.matrice = matrice_->isChecked() && groupeMatrice_->isEnabled();
  return g;
}

void TDlgExportsGEXFDansVarlen::enregistrer() {
  OptionsGexf g = optionsDuDialogue();
  // Keep the user's matrix choice even while a single document disables it.
  g.matrice = matrice_->isChecked();
  // The folder and subfolder are stored separately, trimmed, so the dialog can fill its two fields
  // again; the joined path is only for the export.
  enregistrerOptionsGexf(ctx_.options, dossier_->text().trimmed().toStdString(),
                         sousDossier_->text().trimmed().toStdString(), g);
}

bool TDlgExportsGEXFDansVarlen::ButtonExporterClick() {
  // The export processes events, so this method could be entered again while it runs; the second
  // call is refused.
  if (enCours_) return false;
  if (dossier_->text().trimmed().isEmpty() && !sansDialogue_) choisirDossier();
  // A folder typed relative to nowhere in particular is taken from the home folder.
  if (!dossier_->text().trimmed().isEmpty() && QDir::isRelativePath(dossier_->text().trimmed()))
    dossier_->setText(QDir::home().absoluteFilePath(dossier_->text().trimmed()));
  // Comes after the folder has been made absolute, so the full path is what gets stored. The
  // settings are kept even when the check on the analysis then stops the export.
  enregistrer();
  const OptionsGexf g = optionsDuDialogue();
  // The file stack counts from 1: with three documents, entries 1, 2 and 3 are read.
  std::vector<std::filesystem::path> documents;
  if (ctx_.pileFichiers)
    for (int i = 1; i <= ctx_.pileFichiers->Nombre(); ++i) documents.emplace_back(ctx_.pileFichiers->Fichier(i));
  // Checked before the running state is set up, so this early return has no button or page to
  // restore.
  if (!ctx_.analyse || !ctx_.analyse->resultatsDisponibles || !ctx_.scenario) {
    etat_->setText(u("Aucune analyse : ouvrez un texte avant d'exporter."));
    return false;
  }
  enCours_ = true;
  // Clears a stop request left by an earlier export, which would otherwise end this one at its
  // first check.
  arret_ = false;
  exporter_->setEnabled(false);
  // The settings page is locked because g was already read: a change made now would not reach the
  // running export. The Quit button stays enabled, since it serves as Stop meanwhile.
  pages_->widget(0)->setEnabled(false);
  quitter_->setText(textes_.msg(kMsgStop));
  const ResultatGexf r = ExporterGexf(*ctx_.scenario, *ctx_.analyse, ctx_.pileMots, documents, g, ctx_.catalogue, this);
  enCours_ = false;
  exporter_->setEnabled(true);
  pages_->widget(0)->setEnabled(true);
  quitter_->setText(textes_.msg(kMsgQuitter));
  etat_->setText(depuisAnsi(r.message));
  // The counts are shown even when the export failed. The matrix lines appear only if it was
  // requested and there are at least two documents.
  montrerStats(r.stats, g.matrice && documents.size() > 1);
  if (!r.ok) return false;
  const QString dossier = QString::fromStdString(g.dossier.string());
  if (g.ouvrirDossier) ouvrir(dossier);
  if (g.afficherResultat) ouvrir(QDir(dossier).filePath(QString::fromLatin1(fichier_gexf::Relations)));
  return true;
}

void TDlgExportsGEXFDansVarlen::ouvrir(const QString& chemin) {
  // When ouvreur_ is set it replaces the desktop's opener and takes over the path entirely.
  if (ouvreur_) {
    ouvreur_(chemin);
    return;
  }
  // The failure notice is added below the current status text, so the export's own message stays
  // readable.
  if (!QDesktopServices::openUrl(QUrl::fromLocalFile(chemin)))
    etat_->setText(etat_->text() + QLatin1Char('\n') + textes_.msg(686));
}

void TDlgExportsGEXFDansVarlen::montrerStats(const StatsGexf& s, bool matrice) {
  // Clearing first keeps the counts of successive exports from piling up. Each new line is owned
  // by the tree it is created in.
  stats_->clear();
  auto ligne = [&](const QString& nom, int n) { new QTreeWidgetItem(stats_, {nom, QString::number(n)}); };
  ligne(u("Documents"), s.documents);
  ligne(u("Ontologie : noeuds"), s.noeudsOntologie);
  ligne(u("Relations : noeuds"), s.noeudsRelations);
  ligne(u("Relations : liens"), s.liensRelations);
  if (matrice) {
    ligne(u("Matrice : noeuds"), s.noeudsMatrice);
    ligne(u("Matrice : liens"), s.liensMatrice);
  }
  stats_->resizeColumnToContents(0);
}

void TDlgExportsGEXFDansVarlen::ButtonQuitterClick() {
  if (enCours_) {
    // Only raises the flag; the export ends when it next asks peutContinuer, and the dialog stays
    // open.
    arret_ = true;
    return;
  }
  enregistrer();
  accept();
}

// Handles Escape as a stop request during an export. At other times it closes the dialog without
// saving the settings, unlike Quit.
void TDlgExportsGEXFDansVarlen::reject() {
  if (enCours_) {
    arret_ = true;
    return;
  }
  QDialog::reject();
}

void TDlgExportsGEXFDansVarlen::closeEvent(QCloseEvent* e) {
  if (enCours_) {
    arret_ = true;
    // The event must be refused explicitly: the export is still running on this dialog and updates
    // its widgets.
    e->ignore();
    return;
  }
  QDialog::closeEvent(e);
}

void TDlgExportsGEXFDansVarlen::setLibelle(int, std::string_view texte, bool) {
  etat_->setText(depuisAnsi(texte));
  // The export holds the event loop, so without this call the new text would not be painted until
  // it ended.
  QCoreApplication::processEvents();
}
// Progress is shown as text only: values, maximum and bar positions are received and dropped.
void TDlgExportsGEXFDansVarlen::setValeur(int, std::string_view) {}
void TDlgExportsGEXFDansVarlen::setMaximum(long long) {}
void TDlgExportsGEXFDansVarlen::majBarre(long long) {}
bool TDlgExportsGEXFDansVarlen::peutContinuer() {
  // Events are handled before the answer, so a click on Stop still waiting in the queue counts at
  // this very check.
  QCoreApplication::processEvents();
  return !arret_;
}
void TDlgExportsGEXFDansVarlen::laisserMessages() { QCoreApplication::processEvents(); }

}  // namespace varlen
