/*
 * Lets the user choose import options, runs the conversion of one ontology and keeps the path of
 * the Scenario it wrote. The constructor builds the widgets and wires the buttons; OK calls
 * importer(), which copies the boxes into an options record, adds lookups into the loaded lexicon
 * and hands everything to ImporterOWL. The import runs inside the click handler, so the window
 * stays responsive only when the gauge passed along pumps events. Stop and Cancel communicate with
 * it through one shared flag.
 */
#include "scenario/TFormImportOWL.hpp"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "frame/contexte.hpp"
#include "frame/contexte_types.hpp"
#include "frame/interfaces.hpp"
#include "frame/options.hpp"
#include "frame/reglages.hpp"
#include "linguistic/lexique.hpp"
#include "linguistic/mots.hpp"
#include "scenario/import_owl.hpp"
#include "scenario/outils_scenario.hpp"
#include "ui/textes.hpp"

namespace fs = std::filesystem;

namespace varlen {

namespace {
// The dialog's own progress: its bar, its status line and its Stop button.
class JaugeImport final : public IJauge {
 public:
  // The stop flag is held by reference, so a click handled while the import runs is seen at the
  // next peutContinuer().
  JaugeImport(QProgressBar& barre, QLabel& etat, const bool& arret) : barre_(barre), etat_(etat), arret_(arret) {}
  void setLibelle(int, std::string_view, bool) override {}
  void setValeur(int, std::string_view texte) override { etat_.setText(QString::fromUtf8(texte.data(), int(texte.size()))); }
  // QProgressBar counts in int and shows a busy animation for the range 0..0, hence both bounds: 0
  // becomes 1, and 5000000000 becomes 1073741824.
  void setMaximum(long long n) override {
    barre_.setRange(0, int(std::clamp<long long>(n, 1, 1 << 30)));
    barre_.setValue(0);
  }
  // QProgressBar ignores a value beyond its range, so progress past the maximum is shown as a full
  // bar.
  void majBarre(long long p) override { barre_.setValue(int(std::min<long long>(p, barre_.maximum()))); }
  // Pending events are handled before the flag is read, so that a click on Stop already in the
  // queue counts at this very call.
  bool peutContinuer() override {
    QApplication::processEvents();
    return !arret_;
  }
  void laisserMessages() override { QApplication::processEvents(); }

 private:
  QProgressBar& barre_;
  QLabel& etat_;
  const bool& arret_;
};
}  // namespace

TFormImportOWL::TFormImportOWL(Contexte& ctx, const Textes& textes, const QString& ontologie, QWidget* parent)
    : QDialog(parent), ctx_(ctx), ontologie_(ontologie) {
  setObjectName("TFormImportOWL");
  setWindowTitle(QStringLiteral("OWL Import Filter"));
  auto* v = new QVBoxLayout(this);
  auto* fichier = new QLabel(QFileInfo(ontologie).fileName(), this);
  QFont gras = fichier->font();
  gras.setBold(true);
  fichier->setFont(gras);
  v->addWidget(fichier);
  auto* options = new QGroupBox(this);
  auto* o = new QVBoxLayout(options);
  auto caseOption = [&](const char* nom, const char* texte, bool coche) {
    auto* c = new QCheckBox(QString::fromUtf8(texte), options);
    c->setObjectName(nom);
    c->setChecked(coche);
    o->addWidget(c);
    return c;
  };
  CheckBoxOWLPluriels = caseOption("CheckBoxOWLPluriels", "Generate additional flexed forms", true);
  CheckBoxConvertUnicode = caseOption("CheckBoxConvertUnicode", "Convert Unicode Characters to Ansi Windows charset", true);
  CheckBoxDiscardOtherLanguages = caseOption("CheckBoxDiscardOtherLanguages", "Ignore the other languages", true);
  CheckBoxIgnoreRestrictions = caseOption("CheckBoxIgnoreRestrictions", "Ignore classes in OWL Restrictions", true);
  CheckBoxLogDetaillee = caseOption("CheckBoxLogDetaillee", "Detailed log (verbose output)", false);
  CheckBoxDumpInputBufferDansLogFile =
      caseOption("CheckBoxDumpInputBufferDansLogFile", "Dump all the input buffers in log file", false);
  v->addWidget(options);
  journal_ = new QPlainTextEdit(this);
  journal_->setObjectName("JournalOWL");
  journal_->setReadOnly(true);
  journal_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  journal_->setLineWrapMode(QPlainTextEdit::NoWrap);
  v->addWidget(journal_, 1);
  auto* bas = new QHBoxLayout;
  barre_ = new QProgressBar(this);
  barre_->setTextVisible(false);
  etat_ = new QLabel(this);
  etat_->setObjectName("EtatOWL");
  bas->addWidget(etat_, 1);
  bas->addWidget(barre_, 1);
  v->addLayout(bas);
  auto* boutons = new QDialogButtonBox(this);
  ok_ = boutons->addButton(QDialogButtonBox::Ok);
  annuler_ = boutons->addButton(QDialogButtonBox::Cancel);
  arret_ = boutons->addButton(textes.msg(939), QDialogButtonBox::ActionRole);
  arret_->setEnabled(false);
  v->addWidget(boutons);
  // OK has two roles: while scenario_ is empty it imports, and once an import has succeeded it
  // accepts the dialog. A failed import leaves an empty scenario_ empty, so the next click tries
  // again.
  connect(ok_, &QPushButton::clicked, this, [this] {
    if (!scenario_.isEmpty()) {
      accept();
      return;
    }
    importer();
  });
  // During an import this click is handled from within importer(), which still uses the widgets
  // afterwards, so it only requests the stop. When idle it rejects the dialog.
  connect(annuler_, &QPushButton::clicked, this, [this] {
    if (enCours_) arretDemande_ = true;
    else reject();
  });
  connect(arret_, &QPushButton::clicked, this, [this] { arretDemande_ = true; });
  resize(640, 520);
}

bool TFormImportOWL::importer() {
  // Events are processed during the import, so a second call can arrive before the first returns;
  // it is refused here.
  if (enCours_) return false;
  enCours_ = true;
  arretDemande_ = false;
  ok_->setEnabled(false);
  arret_->setEnabled(true);
  // The boxes are locked because their values are read once, just below. A failure unlocks them
  // for another try; after a success they stay locked, since OK then only closes the dialog.
  for (QCheckBox* c : findChildren<QCheckBox*>()) c->setEnabled(false);
  OptionsImportOWL o;
  o.pluriels = CheckBoxOWLPluriels->isChecked();
  o.convertirUnicode = CheckBoxConvertUnicode->isChecked();
  o.autresLanguesIgnorees = CheckBoxDiscardOtherLanguages->isChecked();
  o.restrictionsIgnorees = CheckBoxIgnoreRestrictions->isChecked();
  o.journalDetaille = CheckBoxLogDetaillee->isChecked();
  o.vidageEntree = CheckBoxDumpInputBufferDansLogFile->isChecked();
  o.formesSansAccents = ctx_.options.commutateur(opt::FormesSansAccents);
  const char* iso = ReglagesLangue::codeIso(ctx_.reglages.codeLangue());
  // Exactly two characters are copied, so a non-empty code must have at least two. A null or empty
  // code gives "?".
  o.langue = iso && *iso ? std::string(iso, 2) : "?";
  LexiqueImportOWL lexique;
  // The lookups capture the raw lexicon pointer, so the lexicon must stay alive until ImporterOWL
  // returns. Without a lexicon they are not set.
  if (const Lexique* lx = ctx_.lexique.get()) {
    lexique.estConnu = [lx](std::string_view m) { return lx->connait(m); };
    lexique.estNom = [lx](std::string_view m) { return lx->aLecture(m, code::Substantif); };
    lexique.estAdjectif = [lx](std::string_view m) { return lx->aLecture(m, code::Adjectif); };
    lexique.anglais = lx->anglais();
  }
  const fs::path source = versUtf8(ontologie_);
  // The output name is fixed, so each import targets the same file of the Scenario folder.
  const fs::path sortie = fs::path(ctx_.etat.dossierScenario) / "OwlOutput.scn";
  fs::path journal = source;
  // The log takes the ontology's name and folder: "animals.owl" gives "animals.log".
  journal.replace_extension(".log");
  JaugeImport jauge(*barre_, *etat_, arretDemande_);
  QApplication::setOverrideCursor(Qt::BusyCursor);
  const ResultatImportOWL r = ImporterOWL(source, sortie, journal, o, lexique, &jauge);
  QApplication::restoreOverrideCursor();
  journal_->setPlainText(QString::fromUtf8(r.journal.data(), int(r.journal.size())));
  journal_->moveCursor(QTextCursor::End);
  enCours_ = false;
  arret_->setEnabled(false);
  ok_->setEnabled(true);
  if (!r.reussi) {
    // Fields 0 to 1 are the first two lines of the error; the tooltip carries the full text.
    etat_->setText(QString::fromUtf8(r.erreur.data(), int(r.erreur.size())).section(QLatin1Char('\n'), 0, 1));
    etat_->setToolTip(QString::fromUtf8(r.erreur.data(), int(r.erreur.size())));
    for (QCheckBox* c : findChildren<QCheckBox*>()) c->setEnabled(true);
    return false;
  }
  etat_->setText(QStringLiteral("*** OWL Conversion process done"));
  // A successful import may still carry a message, which goes to the tooltip only.
  if (!r.erreur.empty()) etat_->setToolTip(QString::fromUtf8(r.erreur.data(), int(r.erreur.size())));
  barre_->setValue(barre_->maximum());
  scenario_ = QString::fromStdString(sortie.string());
  return true;
}

}  // namespace varlen
