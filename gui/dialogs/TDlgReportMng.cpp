/*
 * Gathers the choices for a statistics workbook, then builds and writes it. The constructor
 * extracts the classes once from the Scenario and the analysis; the first showEvent() checks that
 * there are some and that the selected class exists. ButtonOKClick() then reads the controls
 * through parametres(), stores them, builds the report in memory and hands it to the writer.
 * Progress and refusals go to the status bar, whose left panel shows the number of filled tables.
 */
#include "dialogs/TDlgReportMng.hpp"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QTabWidget>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include "analysis/contexte_analyse.hpp"
#include "frame/contexte.hpp"
#include "frame/interfaces.hpp"
#include "frame/options.hpp"
#include "intake/pile_fichiers.hpp"
#include "linguistic/scenario.hpp"
#include "ui/textes.hpp"

namespace varlen {

namespace {
namespace msg {
constexpr int Titre = 1148;
// First of three consecutive messages, 1149 to 1151; the constructor adds the button's id to it.
constexpr int PremiereNature = 1149;
// First of six consecutive messages, 1152 to 1157, in the order of the chart type list.
constexpr int PremierType = 1152;
constexpr int MaxGraphes = 1158;
// First of four consecutive paragraphs, 1160 to 1163, shown on the explanation page.
constexpr int PremiereExplication = 1160;
constexpr int StatistiquesSur = 192;
constexpr int Type = 731;
constexpr int AfficherGraphe = 877;
constexpr int Graphe = 512;
constexpr int OK = 680;
constexpr int Quitter = 608;
constexpr int Aide = 616;
constexpr int Parametres = 894;
constexpr int Expliquer = 1070;
constexpr int AucunScenario = 455;
constexpr int AucuneFrequence = 1035;
constexpr int AucunElement = 1220;
constexpr int Scenario = 309;
constexpr int Chargement = 72;
constexpr int EnCours = 69;
}  // namespace msg
constexpr int kAideRapport = 860;
}  // namespace

TDlgReportMng::TDlgReportMng(Contexte& ctx, const Textes& textes, uint32_t selection,
                             std::function<void(int)> aide, QWidget* parent)
    : QDialog(parent), ctx_(ctx), textes_(textes), selection_(selection), aide_(std::move(aide)) {
  setObjectName("TDlgReportMng");
  setWindowTitle(textes_.msg(msg::Titre));
  // Without both a Scenario and an analysis the list stays empty, which later leads to refuser().
  if (ctx_.scenario && ctx_.analyse) classes_ = ClassesDuRapport(*ctx_.scenario, *ctx_.analyse);
  const ParametresRapport p = parametresRapport(ctx_.options);

  auto* haut = new QVBoxLayout(this);
  pages_ = new QTabWidget(this);
  parametres_ = new QWidget;
  auto* form = new QVBoxLayout(parametres_);
  auto* groupeNature = new QGroupBox(textes_.msg(msg::StatistiquesSur).trimmed(), parametres_);
  auto* colNature = new QVBoxLayout(groupeNature);
  nature_ = new QButtonGroup(this);
  for (int k = 0; k < 3; ++k) {
    auto* r = new QRadioButton(textes_.msg(msg::PremiereNature + k), groupeNature);
    // The button id is the numeric value of NatureTables: the stored setting picks its button by
    // it and parametres() casts it back, so the messages must keep the order of the enumeration.
    nature_->addButton(r, k);
    colNature->addWidget(r);
  }
  nature_->button(int(p.nature))->setChecked(true);
  form->addWidget(groupeNature);
  auto* grilles = new QFormLayout;
  type_ = new QComboBox(parametres_);
  // The position in the list likewise stands for the TypeGraphique value, so entries cannot be
  // sorted or inserted freely.
  for (int k = 0; k < 6; ++k) type_->addItem(textes_.msg(msg::PremierType + k));
  type_->setCurrentIndex(int(p.type));
  grilles->addRow(textes_.msg(msg::Type), type_);
  form->addLayout(grilles);
  auto* groupeGraphe = new QGroupBox(textes_.msg(msg::Graphe), parametres_);
  auto* colGraphe = new QFormLayout(groupeGraphe);
  graphes_ = new QCheckBox(textes_.msg(msg::AfficherGraphe), groupeGraphe);
  graphes_->setChecked(p.graphiques);
  colGraphe->addRow(graphes_);
  max_ = new QSpinBox(groupeGraphe);
  max_->setRange(1, 255);
  // The spin box brings a stored number outside 1 to 255 back to the nearest bound.
  max_->setValue(p.maxGraphiques);
  colGraphe->addRow(textes_.msg(msg::MaxGraphes), max_);
  form->addWidget(groupeGraphe);
  ouvrir_ = new QCheckBox(QString::fromUtf8("Ouvrir le classeur avec l'application par d\u00e9faut"), parametres_);
  ouvrir_->setChecked(true);
  form->addWidget(ouvrir_);
  form->addStretch();
  pages_->addTab(parametres_, textes_.msg(msg::Parametres));

  auto* expliquer = new QTextBrowser;
  QString html = QStringLiteral("<h3>%1</h3>").arg(textes_.msg(msg::Titre).toHtmlEscaped());
  // Messages are escaped so that characters such as < or & appear as text instead of being read as
  // markup.
  for (int k = 0; k < 4; ++k) html += QStringLiteral("<p>%1</p><p></p>").arg(textes_.msg(msg::PremiereExplication + k).toHtmlEscaped());
  expliquer->setHtml(html);
  pages_->addTab(expliquer, textes_.msg(msg::Expliquer));
  haut->addWidget(pages_);

  auto* boutons = new QHBoxLayout;
  boutons->addStretch();
  ok_ = new QPushButton(textes_.msg(msg::OK), this);
  ok_->setObjectName("BoutonOK");
  ok_->setDefault(true);
  connect(ok_, &QPushButton::clicked, this, [this] { ButtonOKClick(); });
  quitter_ = new QPushButton(textes_.msg(msg::Quitter), this);
  connect(quitter_, &QPushButton::clicked, this, &QDialog::reject);
  auto* aideB = new QPushButton(textes_.msg(msg::Aide), this);
  connect(aideB, &QPushButton::clicked, this, [this] { if (aide_) aide_(kAideRapport); });
  boutons->addWidget(ok_);
  boutons->addWidget(quitter_);
  boutons->addWidget(aideB);
  haut->addLayout(boutons);
  auto* barre = new QStatusBar(this);
  barre->setSizeGripEnabled(false);
  panneau0_ = new QLabel(barre);
  panneau1_ = new QLabel(barre);
  panneau0_->setMinimumWidth(60);
  barre->addWidget(panneau0_);
  barre->addWidget(panneau1_, 1);
  haut->addWidget(barre);
  resize(460, 420);
}

void TDlgReportMng::etat(const QString& texte) { panneau1_->setText(texte); }
QString TDlgReportMng::messageEtat() const { return panneau1_->text(); }
QString TDlgReportMng::nombreTableaux() const { return panneau0_->text(); }

// Leaves the dialog open with its reason displayed, but only the explanation page, the help button
// and the quit button remain usable.
void TDlgReportMng::refuser(int message) {
  parametres_->setEnabled(false);
  ok_->setEnabled(false);
  etat(textes_.msg(message));
}

void TDlgReportMng::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  if (verifie_) return;
  // Set before the message box opens, so that a show event arriving meanwhile, or a later one,
  // does not repeat the checks.
  verifie_ = true;
  if (classes_.empty()) {
    if (ctx_.boites) ctx_.boites->information(ctx_.catalogue.message(msg::AucunScenario));
    refuser(msg::AucuneFrequence);
    return;
  }
  // Classes are numbered from 1: with 12 classes, 1 to 12 are accepted while 0 and 13 fall back to
  // the whole Scenario. The two choices that need a class are then disabled, and the status bar
  // tells why.
  if (selection_ == 0 || selection_ > classes_.size()) {
    selection_ = 0;
    nature_->button(int(NatureTables::Scenario))->setChecked(true);
    nature_->button(int(NatureTables::Selection))->setEnabled(false);
    nature_->button(int(NatureTables::Branche))->setEnabled(false);
    etat(textes_.msg(msg::AucunElement) + QStringLiteral(" (") + textes_.msg(msg::Scenario) + QLatin1Char(')'));
  }
}

ParametresRapport TDlgReportMng::parametres() const {
  ParametresRapport p;
  // checkedId() is -1 when no button is checked; max() turns that into 0, the first choice, rather
  // than casting a negative number.
  p.nature = NatureTables(std::max(0, nature_->checkedId()));
  p.type = TypeGraphique(type_->currentIndex());
  p.maxGraphiques = max_->value();
  p.graphiques = graphes_->isChecked();
  p.selection = selection_;
  return p;
}

void TDlgReportMng::ButtonOKClick(const QString& cheminDonne) {
  if (!verifie_) {
    // Shown programmatically without an event loop (tests): run the checks first.
    verifie_ = true;
    if (classes_.empty()) return refuser(msg::AucuneFrequence);
  }
  const ParametresRapport p = parametres();
  // Stored before the refusal test and the file dialog, so the choices are kept even if no
  // workbook gets written.
  enregistrerParametresRapport(ctx_.options, p);
  // The result is both test and reason: 0 lets the report go ahead, any other value is the number
  // of the message to display.
  if (const int refus = RefusRapportTableur(classes_)) {
    etat(textes_.msg(refus));
    QApplication::beep();
    return;
  }
  QString chemin = cheminDonne;
  if (chemin.isEmpty()) {
    QString dossier = QDir::homePath(), nom = QStringLiteral("Rapport");
    if (ctx_.pileFichiers && ctx_.pileFichiers->Nombre() > 0) {
      const QFileInfo doc(QString::fromStdString(ctx_.pileFichiers->Fichier(1)));
      // The document's own folder is proposed only when it can be written to; otherwise the home
      // folder stays, but the name still comes from the document.
      if (QFileInfo(doc.absolutePath()).isWritable()) dossier = doc.absolutePath();
      // Only the last suffix is dropped: a first file named essai.v2.txt gives "Rapport
      // essai.v2.xlsx".
      nom += QLatin1Char(' ') + doc.completeBaseName();
    }
    chemin = QFileDialog::getSaveFileName(this, textes_.msg(msg::Titre), QDir(dossier).filePath(nom + QStringLiteral(".xlsx")),
                                          QString::fromUtf8("Classeurs (*.xlsx)"));
    // Cancelling the file dialog returns to this one, with nothing written.
    if (chemin.isEmpty()) return;
    // "bilan" becomes "bilan.xlsx", while "bilan.XLSX" is left alone. A path given by the caller
    // skips this step and is used as it stands.
    if (!chemin.endsWith(QStringLiteral(".xlsx"), Qt::CaseInsensitive)) chemin += QStringLiteral(".xlsx");
  }
  // Both buttons and the cursor are restored right after the writing, before its result is tested,
  // so that a failure leaves the dialog ready for another try.
  ok_->setEnabled(false);
  quitter_->setEnabled(false);
  QApplication::setOverrideCursor(Qt::WaitCursor);
  etat(textes_.msg(msg::Chargement));
  const RapportTableur r = ConstruireRapportTableur(classes_, p, ctx_.catalogue);
  panneau0_->setText(QString::number(r.nombreTableauxRemplis()));
  etat(textes_.msg(msg::EnCours));
  std::string erreur;
  const bool ok = EcrireClasseurRapport(chemin.toStdString(), r, p, ctx_.catalogue, erreur);
  QApplication::restoreOverrideCursor();
  ok_->setEnabled(true);
  quitter_->setEnabled(true);
  if (!ok) {
    const QString texte = QString::fromUtf8("Cr\u00e9ation du fichier en sortie impossible : ") + chemin +
                          QStringLiteral("\n") + QString::fromStdString(erreur);
    etat(texte);
    if (ctx_.boites) ctx_.boites->information(versAnsi(texte));
    return;
  }
  // Recorded only once the file has been written, so classeurEcrit() does not name a workbook
  // whose creation failed.
  ecrit_ = chemin;
  // Qt's "offscreen" platform has no desktop to open a file on, so the check box is ignored there.
  if (ouvrir_->isChecked() && QGuiApplication::platformName() != QStringLiteral("offscreen"))
    QDesktopServices::openUrl(QUrl::fromLocalFile(chemin));
  accept();
}

}  // namespace varlen
