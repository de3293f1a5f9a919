/*
 * Lets the user tick report sections and sends them to a printer, a preview or a PDF file. The
 * list row number is the section number throughout, so the ticks, the stored options and the
 * vector given to ImpressionRapport all share one numbering. The print, preview and PDF buttons
 * first store the ticks and the colour switch in the options, then draw with the current settings.
 * One printer object, created at first need, is kept for the life of the dialog, so settings made
 * in one place serve the others. Both ways to a PDF file go through EcrireRapportPdf.
 */
#include "dialogs/TFormParamImpression.hpp"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFontDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPageLayout>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QSaveFile>
#include <QVBoxLayout>

#include "frame/contexte.hpp"
#include "frame/options.hpp"
#include "ui/textes.hpp"

namespace varlen {

namespace {
constexpr int kMsgImprimer = 606;
constexpr int kMsgQuitter = 608;
constexpr int kMsgAide = 616;
constexpr int kAideImpression = 988;
// Expects UTF-8 bytes, so the accented escapes in the literals passed here depend on narrow
// strings being compiled as UTF-8.
QString u(const char* s) { return QString::fromUtf8(s); }
}  // namespace

// Writes to a temporary file that replaces `chemin` only at commit. On each failure `erreur` is
// set, `pages` is left untouched and a file already at that path keeps its content.
bool EcrireRapportPdf(Contexte& ctx, const ReglagesImpression& reglages, const std::vector<int>& sections,
                      const QString& chemin, QString& erreur, int* pages) {
  if (sections.empty()) {
    erreur = u("Aucune partie des r\u00e9sultats n'est choisie.");
    return false;
  }
  QSaveFile fichier(chemin);
  if (!fichier.open(QIODevice::WriteOnly)) {
    erreur = u("Cr\u00e9ation du fichier en sortie impossible : ") + chemin + QStringLiteral(" (") + fichier.errorString() + QLatin1Char(')');
    return false;
  }
  bool ok = false;
  // Declared outside the block below so that the results survive it. The block destroys the PDF
  // writer before the file is committed or cancelled, so nothing can still write to the device by
  // then.
  int n = 0;
  {
    QPdfWriter pdf(&fichier);
    pdf.setPageSize(QPageSize(QPageSize::A4));
    pdf.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
    // Dots per inch: the 180 mm left between the side margins of an A4 page (210 - 2 x 15) make
    // about 2126 dots.
    pdf.setResolution(300);
    pdf.setTitle(QString::fromUtf8(piedDePage(ctx)));
    pdf.setCreator(QStringLiteral("Varlen"));
    ImpressionRapport impression(ctx, reglages);
    ok = impression.imprimerDocument(pdf, sections);
    n = impression.pages();
  }
  if (!ok) {
    // Discards the temporary file, so an empty report neither creates nor overwrites anything.
    fichier.cancelWriting();
    erreur = u("Rien \u00e0 imprimer : les parties choisies sont vides.");
    return false;
  }
  // Earlier write errors also surface here, since QSaveFile refuses to commit after one.
  if (!fichier.commit()) {
    erreur = u("Erreur d'\u00e9criture du fichier en sortie (disque plein ou fichier inaccessible).") + QLatin1Char(' ') + chemin;
    return false;
  }
  if (pages) *pages = n;
  return true;
}

TFormParamImpression::TFormParamImpression(Contexte& ctx, const Textes& textes, ReglagesImpression reglages,
                                           std::function<void(int)> aide, QWidget* parent)
    : QDialog(parent), ctx_(ctx), textes_(textes), reglages_(std::move(reglages)), aide_(std::move(aide)) {
  setObjectName("TFormParamImpression");
  setWindowTitle(textes_.msg(kMsgImprimer));
  // Settings that arrive with no font family get a default font, so that drawing and the label
  // below have a name and size to use.
  if (reglages_.police.family().isEmpty()) reglages_.police = QFont(QStringLiteral("Sans Serif"), 10);
  auto* haut = new QVBoxLayout(this);
  auto* titre = new QLabel(u("Cochez ce que vous voulez imprimer :"), this);
  haut->addWidget(titre);
  liste_ = new QListWidget(this);
  liste_->setObjectName("ListeSections");
  liste_->setToolTip(u("Choisissez"));
  const auto disponibles = sectionsDisponibles(ctx_);
  // One row per section, in number order. Sorting or filtering this list would break the other
  // methods, which take the row as the section number.
  for (int s = 0; s < section::Nombre; ++s) {
    auto* item = new QListWidgetItem(QString::fromUtf8(libelleSection(s)), liste_);
    Qt::ItemFlags f = Qt::ItemIsUserCheckable | Qt::ItemIsSelectable;
    // A section without results stays visible but disabled, and the user cannot tick it.
    if (disponibles[size_t(s)]) f |= Qt::ItemIsEnabled;
    item->setFlags(f);
    // The options hold one byte per section, starting at SectionsImpression: section 2 is at
    // offset +2. An unavailable section starts unticked whatever its byte says.
    const bool coche = disponibles[size_t(s)] && ctx_.options.u8(opt::SectionsImpression + size_t(s)) != 0;
    item->setCheckState(coche ? Qt::Checked : Qt::Unchecked);
  }
  // Height of all the rows plus one, so the list shows every section without scrolling.
  liste_->setMinimumHeight(liste_->sizeHintForRow(0) * (section::Nombre + 1));
  haut->addWidget(liste_);
  couleurs_ = new QCheckBox(textes_.msg(543), this);  // "Couleurs"
  couleurs_->setObjectName("CaseCouleurs");
  couleurs_->setChecked(ctx_.options.commutateur(opt::ImpressionCouleur));
  haut->addWidget(couleurs_);
  nomPolice_ = new QLabel(this);
  haut->addWidget(nomPolice_);
  etat_ = new QLabel(this);
  etat_->setObjectName("EtatImpression");
  etat_->setWordWrap(true);
  haut->addWidget(etat_);

  auto* boutons = new QHBoxLayout;
  // Used only while the constructor runs, hence the capture by reference; the connection keeps its
  // own copy of the method pointer.
  auto bouton = [&](const QString& texte, const char* nom, void (TFormParamImpression::*f)()) {
    auto* b = new QPushButton(texte, this);
    b->setObjectName(nom);
    connect(b, &QPushButton::clicked, this, f);
    boutons->addWidget(b);
    return b;
  };
  bouton(textes_.msg(kMsgImprimer), "BoutonImprimer", &TFormParamImpression::ButtonImprimerClick)->setDefault(true);
  bouton(u("Aper\u00e7u"), "BoutonApercu", &TFormParamImpression::ButtonApercuClick);
  bouton(u("PDF\u2026"), "BoutonPdf", &TFormParamImpression::ButtonPdfClick);
  bouton(u("Imprimante"), "BoutonImprimante", &TFormParamImpression::ButtonImprimanteClick);
  bouton(u("Police"), "BoutonPolice", &TFormParamImpression::ButtonPoliceClick);
  auto* aideB = new QPushButton(textes_.msg(kMsgAide), this);
  // The help callback may be empty, and calling an empty std::function would throw.
  connect(aideB, &QPushButton::clicked, this, [this] { if (aide_) aide_(kAideImpression); });
  boutons->addWidget(aideB);
  auto* quitter = new QPushButton(textes_.msg(kMsgQuitter), this);
  quitter->setObjectName("BoutonQuitter");
  // Quitting by this button keeps the ticks and the colour switch for next time. Escape and the
  // title bar go straight to reject() and skip this save.
  connect(quitter, &QPushButton::clicked, this, [this] {
    enregistrer();
    reject();
  });
  boutons->addWidget(quitter);
  haut->addLayout(boutons);
  nomPolice_->setText(u("Police : ") + reglages_.police.family() + QStringLiteral(", ") +
                      QString::number(reglages_.police.pointSize()));
}

TFormParamImpression::~TFormParamImpression() = default;

// The enabled flag is tested too because cocher() can tick a disabled row, which the user cannot.
std::vector<int> TFormParamImpression::sectionsCochees() const {
  std::vector<int> v;
  for (int s = 0; s < liste_->count(); ++s)
    if (liste_->item(s)->checkState() == Qt::Checked && (liste_->item(s)->flags() & Qt::ItemIsEnabled)) v.push_back(s);
  return v;
}

// `s` must be an existing row: item() returns null outside the list, and the result is not tested.
void TFormParamImpression::cocher(int s, bool coche) { liste_->item(s)->setCheckState(coche ? Qt::Checked : Qt::Unchecked); }

QString TFormParamImpression::dernierMessage() const { return etat_->text(); }

void TFormParamImpression::afficher(const QString& texte) { etat_->setText(texte); }

// Writes each tick as 1 or 0 into its option byte, and the colour switch. The font is not stored
// here; it lives in reglages_ only.
void TFormParamImpression::enregistrer() {
  for (int s = 0; s < liste_->count(); ++s)
    ctx_.options.setU8(opt::SectionsImpression + size_t(s), liste_->item(s)->checkState() == Qt::Checked ? 1 : 0);
  ctx_.options.setCommutateur(opt::ImpressionCouleur, couleurs_->isChecked());
}

// The colour switch is read from the check box at the time of the call, while the font and the
// rest come from reglages_.
ReglagesImpression TFormParamImpression::reglagesCourants() const {
  ReglagesImpression r = reglages_;
  r.couleurs = couleurs_->isChecked();
  return r;
}

// Closes the dialog when the printing succeeds or nothing is ticked. A cancelled printer dialog or
// a failure leaves it open, the latter with its reason displayed.
void TFormParamImpression::ButtonImprimerClick() {
  enregistrer();
  const std::vector<int> choisies = sectionsCochees();
  // Choosing nothing prints nothing and closes the dialog.
  if (choisies.empty()) {
    accept();
    return;
  }
  // Created late and kept, so the printer chosen here or with the printer button is offered again
  // next time.
  if (!imprimante_) imprimante_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
  QPrintDialog dialogue(imprimante_.get(), this);
  dialogue.setWindowTitle(textes_.msg(kMsgImprimer));
  if (dialogue.exec() != QDialog::Accepted) return;
  setCursor(Qt::WaitCursor);
  ImpressionRapport impression(ctx_, reglagesCourants());
  bool ok;
  // The user can pick a PDF file in the system's print dialog; the printer object then gives only
  // the file name, and the drawing goes through the PDF function.
  if (imprimante_->outputFormat() == QPrinter::PdfFormat) {
    // A file: the whole report in one document, written safely.
    QString erreur;
    ok = EcrireRapportPdf(ctx_, reglagesCourants(), choisies, imprimante_->outputFileName(), erreur);
    if (!ok) afficher(erreur);
  } else {
    ok = impression.imprimerTravaux(*imprimante_, choisies);
    if (!ok) afficher(u("L'impression a \u00e9chou\u00e9 ou a \u00e9t\u00e9 interrompue."));
  }
  unsetCursor();
  if (ok) accept();
}

void TFormParamImpression::ButtonApercuClick() {
  enregistrer();
  const std::vector<int> choisies = sectionsCochees();
  if (choisies.empty()) {
    afficher(u("Aucune partie des r\u00e9sultats n'est choisie."));
    return;
  }
  if (!imprimante_) imprimante_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
  QPrintPreviewDialog apercu(imprimante_.get(), this);
  apercu.setObjectName("ApercuImpression");
  apercu.resize(900, 1000);
  // The preview emits this signal whenever it needs its pages, for example after a change of paper
  // orientation, so each call draws the whole document anew. The chosen sections are captured by
  // value.
  connect(&apercu, &QPrintPreviewDialog::paintRequested, this, [this, choisies](QPrinter* p) {
    ImpressionRapport impression(ctx_, reglagesCourants());
    impression.imprimerDocument(*p, choisies);
  });
  apercu.exec();
}

void TFormParamImpression::ButtonPdfClick() {
  enregistrer();
  const QString chemin = QFileDialog::getSaveFileName(this, u("Enregistrer le rapport en PDF"), QString(),
                                                      u("Documents PDF (*.pdf)"));
  // An empty path means that the file dialog was cancelled.
  if (chemin.isEmpty()) return;
  if (ecrirePdf(chemin)) accept();
}

// Leaves the options alone, so a caller that wants the ticks remembered saves them first, as
// ButtonPdfClick does. With no section ticked, the refusal comes from EcrireRapportPdf and is
// displayed like other errors.
bool TFormParamImpression::ecrirePdf(const QString& chemin) {
  QString erreur;
  int pages = 0;
  setCursor(Qt::WaitCursor);
  const bool ok = EcrireRapportPdf(ctx_, reglagesCourants(), sectionsCochees(), chemin, erreur, &pages);
  unsetCursor();
  afficher(ok ? u("Rapport \u00e9crit : %1 (%2 pages)").arg(chemin).arg(pages) : erreur);
  return ok;
}

// Prints nothing: the dialog is run for its effect on the shared printer, whose settings the print
// and preview buttons then use.
void TFormParamImpression::ButtonImprimanteClick() {
  if (!imprimante_) imprimante_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
  QPrintDialog dialogue(imprimante_.get(), this);
  dialogue.setOption(QAbstractPrintDialog::PrintToFile, true);
  dialogue.exec();
}

void TFormParamImpression::ButtonPoliceClick() {
  bool ok = false;
  const QFont f = QFontDialog::getFont(&ok, reglages_.police, this, u("Police"));
  // A cancelled font dialog keeps the former font and label.
  if (!ok) return;
  reglages_.police = f;
  nomPolice_->setText(u("Police : ") + f.family() + QStringLiteral(", ") + QString::number(f.pointSize()));
}

}  // namespace varlen
