/*
 * Edits the analysis and conversion options on two pages and tells the caller whether anything
 * changed. The constructor records the options as they stand, builds the widgets and lets
 * remplir() load them. AccepterClick checks the input and writes it back to the shared options,
 * after which Montrer() compares the old and new values. The filters dialog opened from the second
 * page stores its own settings, so its changes are tracked apart in filtresModifies_.
 */
#include "dialogs/TOptionsAnalyse.hpp"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTabWidget>
#include <QVBoxLayout>

#include "converters/convertisseurs.hpp"
#include "dialogs/ChampEntier.hpp"
#include "dialogs/TOptionsDesFiltresDeConversion.hpp"
#include "dialogs/BoutonsDialogue.hpp"
#include "dialogs/messages_dialogues.hpp"
#include "frame/contexte.hpp"
#include "frame/interfaces.hpp"
#include "frame/reglages_options.hpp"
#include "ui/textes.hpp"

namespace varlen {

namespace {
// Word wrap lets a long explanation follow the page width instead of widening the dialog.
QLabel* explication(const QString& texte, QWidget* parent) {
  auto* l = new QLabel(texte, parent);
  l->setWordWrap(true);
  return l;
}
}  // namespace

// One flag for the whole run of the program, shared by all instances of the dialog and returned by
// reference so that callers can set it. It remembers that the user has confirmed the option
// offered by the scenario_ check box.
bool& TOptionsAnalyse::avertissementAccepte() {
  static bool accepte = false;
  return accepte;
}

// avant_ receives the options before any editing and is the reference for changement(), so it has
// to be initialised before the filters dialog can be opened.
TOptionsAnalyse::TOptionsAnalyse(Contexte& ctx, const Textes& t, QWidget* parent)
    : QDialog(parent), ctx_(ctx), textes_(t), avant_(ctx.options) {
  setObjectName(QStringLiteral("OptionsAnalyse"));
  setWindowTitle(t.msg(msgdlg::OptionsAnalyse));
  auto* racine = new QVBoxLayout(this);
  pages_ = new QTabWidget(this);
  racine->addWidget(pages_);

  // "Options" page.
  auto* options = new QWidget(pages_);
  auto* lo = new QVBoxLayout(options);
  auto* seuil = new QGroupBox(t.msg(msgdlg::SeuilDetection), options);
  seuil->setToolTip(t.msg(msgdlg::HintSeuilDetection));
  auto* gs = new QGridLayout(seuil);
  radioNombre_ = new QRadioButton(t.msg(msgdlg::NombreMinimum), seuil);
  radioNombre_->setToolTip(t.msg(msgdlg::HintNombreMinimum));
  radioPertinence_ = new QRadioButton(t.msg(msgdlg::FacteurPertinence), seuil);
  radioPertinence_->setToolTip(t.msg(msgdlg::HintFacteurPertinence));
  // The bounds given to the fields are the same settings limits that AccepterClick uses to check
  // the text.
  seuilFreq_ = new ChampEntier(reglage::SeuilFreq.min, reglage::SeuilFreq.max, seuil);
  seuilFreq_->setObjectName(QStringLiteral("SeuilFreq"));
  seuilPert_ = new ChampEntier(reglage::SeuilPert.min, reglage::SeuilPert.max, seuil);
  seuilPert_->setObjectName(QStringLiteral("SeuilPert"));
  gs->addWidget(radioNombre_, 0, 0);
  gs->addWidget(seuilFreq_, 0, 1);
  gs->addWidget(radioPertinence_, 1, 0);
  gs->addWidget(seuilPert_, 1, 1);
  lo->addWidget(seuil);

  auto* rel = new QGroupBox(t.msg(msgdlg::ConstruireRelations), options);
  rel->setToolTip(t.msg(msgdlg::HintConstruireRelations));
  auto* gr = new QGridLayout(rel);
  const int libelles[4] = {msgdlg::References, msgdlg::Univers2, msgdlg::Univers1, msgdlg::Scenario};
  auto* groupeRel = new QButtonGroup(this);
  // Button i stands for the stored base i + 1, a relation that remplir() and AccepterClick both
  // use. The grid has two columns: i = 2 lands in row 1, column 0 and means base 3.
  for (int i = 0; i < 4; ++i) {
    relations_[size_t(i)] = new QRadioButton(t.msg(libelles[i]), rel);
    groupeRel->addButton(relations_[size_t(i)], i + 1);
    gr->addWidget(relations_[size_t(i)], i / 2, i % 2);
  }
  lo->addWidget(rel);

  auto* prop = new QGroupBox(t.msg(msgdlg::QuantitePropositions), options);
  prop->setToolTip(t.msg(msgdlg::HintQuantitePropositions));
  auto* hp = new QHBoxLayout(prop);
  propositions_ = new QSlider(Qt::Horizontal, prop);
  propositions_->setRange(reglage::PropRemarquables.min, reglage::PropRemarquables.max);
  propositions_->setPageStep(10);
  propositions_->setTickInterval(10);
  propositions_->setTickPosition(QSlider::TicksBelow);
  // The "Plus" label is at the low end of the slider: a smaller stored value stands for more
  // propositions.
  hp->addWidget(new QLabel(t.msg(msgdlg::Plus), prop));
  hp->addWidget(propositions_, 1);
  hp->addWidget(new QLabel(t.msg(msgdlg::Moins), prop));
  lo->addWidget(prop);

  scenario_ = new QCheckBox(t.msg(msgdlg::OntologieToutes), options);
  scenario_->setToolTip(t.msg(msgdlg::HintOntologieToutes));
  lo->addWidget(scenario_);
  lo->addStretch();
  pages_->addTab(options, t.msg(msgdlg::Options));

  // "Conversions" page.
  auto* conv = new QWidget(pages_);
  auto* lc = new QVBoxLayout(conv);
  auto* word = new QGroupBox(t.msg(msgdlg::AnalyseWord), conv);
  auto* lw = new QVBoxLayout(word);
  wordBinaire_ = new QRadioButton(t.msg(msgdlg::Binaire), word);
  wordApprofondie_ = new QRadioButton(t.msg(msgdlg::Approfondie), word);
  lw->addWidget(wordBinaire_);
  lw->addWidget(wordApprofondie_);
  lw->addWidget(explication(t.msg(msgdlg::ExplicationWord), word));
  lc->addWidget(word);
  auto* pdf = new QGroupBox(t.msg(msgdlg::DocumentsPdf), conv);
  auto* lp = new QVBoxLayout(pdf);
  pdfNon_ = new QRadioButton(t.msg(msgdlg::NePasConvertir), pdf);
  pdfOui_ = new QRadioButton(t.msg(msgdlg::ConvertirPdf), pdf);
  lp->addWidget(pdfNon_);
  lp->addWidget(pdfOui_);
  lp->addWidget(explication(t.msg(msgdlg::Pilotes), pdf));
  lc->addWidget(pdf);
  filtres_ = new QPushButton(t.msg(msgdlg::FiltresActifs), conv);
  auto* lf = new QHBoxLayout;
  lf->addWidget(filtres_);
  lf->addStretch();
  lc->addLayout(lf);
  lc->addStretch();
  pages_->addTab(conv, t.msg(msgdlg::Conversions));

  const BoutonsDialogue boutons = ajouterBoutonsDialogue(this, racine, t, msgdlg::Accepter);
  accepter_ = boutons.valider;
  annuler_ = boutons.annuler;
  aide_ = boutons.aide;

  connect(accepter_, &QPushButton::clicked, this, &TOptionsAnalyse::AccepterClick);
  connect(annuler_, &QPushButton::clicked, this, &QDialog::reject);
  connect(aide_, &QPushButton::clicked, this, [this] { emit aideDemandee(aidedlg::OptionsAnalyse); });
  connect(filtres_, &QPushButton::clicked, this, &TOptionsAnalyse::FiltresClick);
  // Each radio button enables its own number field, so only the threshold in use can be edited.
  connect(radioNombre_, &QRadioButton::toggled, this, [this](bool on) { seuilFreq_->champ()->setEnabled(on); });
  connect(radioPertinence_, &QRadioButton::toggled, this, [this](bool on) { seuilPert_->champ()->setEnabled(on); });
  // Comes last because it touches widgets of both pages.
  remplir();
}

// Loads the widgets from the stored options without writing to them.
void TOptionsAnalyse::remplir() {
  const OptionsUtilisateur& o = ctx_.options;
  const bool parNombre = valeurReglage(o, reglage::OptionSeuilFreq) != 0;
  radioNombre_->setChecked(parNombre);
  radioPertinence_->setChecked(!parNombre);
  seuilFreq_->setValeur(valeurReglage(o, reglage::SeuilFreq));
  seuilPert_->setValeur(valeurReglage(o, reglage::SeuilPert));
  // Set explicitly because toggled fires only on a change: a radio button starts unchecked, so
  // setChecked(false) emits nothing and its field would stay enabled.
  seuilFreq_->champ()->setEnabled(parNombre);
  seuilPert_->champ()->setEnabled(!parNombre);
  // Converts the base, 1 to 4, to an array index, 0 to 3: base 3 checks the third button. A value
  // outside that range would index out of the array.
  relations_[size_t(baseRelationsAffichee(o) - 1)]->setChecked(true);
  propositions_->setValue(valeurReglage(o, reglage::PropRemarquables));
  const bool scenario = valeurReglage(o, reglage::ScenSurTtesCateg) != 0;
  scenario_->setChecked(scenario);
  // Opening the dialog with the option off forgets the earlier confirmation, so switching it on
  // again asks again.
  if (!scenario) avertissementAccepte() = false;
  const bool approfondie = valeurReglage(o, reglage::ConvMsWordNatif) != 0;
  wordApprofondie_->setChecked(approfondie);
  wordBinaire_->setChecked(!approfondie);
  const bool pdf = valeurReglage(o, reglage::ConversionPDF) != 0;
  pdfOui_->setChecked(pdf);
  pdfNon_->setChecked(!pdf);
}

// True when the caller has changed options to take into account. The page numbers follow the order
// of the addTab() calls: 0 for the options, 1 for the conversions.
bool TOptionsAnalyse::Montrer(bool pageConversions) {
  pages_->setCurrentIndex(pageConversions ? 1 : 0);
  // The filters dialog stores its switches on its own "OK": they count even when this
  // dialog is cancelled.
  return exec() == QDialog::Accepted ? changement() : filtresModifies_;
}

// Compares values, not user actions: a setting changed and then put back counts as unchanged. The
// converters' switches are compared byte by byte, so a change made in the filters dialog also
// counts after an accept.
bool TOptionsAnalyse::changement() const {
  for (const Reglage& r : reglagesOptionsAnalyse())
    if (valeurReglage(avant_, r) != valeurReglage(ctx_.options, r)) return true;
  for (const Convertisseurs::Description& d : Convertisseurs::descriptions())
    if (avant_.u8(d.option) != ctx_.options.u8(d.option)) return true;
  return false;
}

void TOptionsAnalyse::AccepterClick() {
  OptionsUtilisateur& o = ctx_.options;
  // The question comes up when the box is ticked and not yet confirmed in this run, even if the
  // option was already on. Without message boxes to ask with, the answer is taken as a refusal:
  // the box is unticked and the dialog stays open.
  if (scenario_->isChecked() && !avertissementAccepte()) {
    // confirmation() is true when the user pressed "Annuler".
    if (!ctx_.boites || ctx_.boites->confirmation(versAnsi(textes_.msg(msgdlg::ConfirmerOntologie)))) {
      scenario_->setChecked(false);
      ecrireReglage(o, reglage::ScenSurTtesCateg, 0);
      return;
    }
    // Kept even if a number below turns out to be invalid, so the next attempt does not ask again.
    avertissementAccepte() = true;
  }
  // Nothing is stored until both numbers are valid.
  const std::optional<int> freq = lireEntierBorne(seuilFreq_->texte().toStdString(), reglage::SeuilFreq.min,
                                                  reglage::SeuilFreq.max);
  const std::optional<int> pert = lireEntierBorne(seuilPert_->texte().toStdString(), reglage::SeuilPert.min,
                                                  reglage::SeuilPert.max);
  // Both numbers must be valid, including the one whose field is disabled. The focus goes to the
  // wrong field, or to the frequency threshold when both are wrong.
  if (!freq || !pert) {
    if (ctx_.boites)
      ctx_.boites->information(versAnsi(textes_.msg(msgdlg::ValeursIncorrectes) + textes_.msg(msgdlg::BornesSeuils)));
    (freq ? seuilPert_ : seuilFreq_)->champ()->setFocus();
    return;
  }
  ecrireReglage(o, reglage::OptionSeuilFreq, radioNombre_->isChecked());
  ecrireReglage(o, reglage::SeuilFreq, *freq);
  ecrireReglage(o, reglage::SeuilPert, *pert);
  // Falls back on base 3 if no button is checked; otherwise the checked index plus one, so the
  // second button (i = 1) stores 2.
  int base = 3;
  for (int i = 0; i < 4; ++i)
    if (relations_[size_t(i)]->isChecked()) base = i + 1;
  ecrireReglage(o, reglage::ConstRel, base);
  ecrireReglage(o, reglage::ScenSurTtesCateg, scenario_->isChecked());
  ecrireReglage(o, reglage::PropRemarquables, propositions_->value());
  ecrireReglage(o, reglage::ConvMsWordNatif, wordApprofondie_->isChecked());
  ecrireReglage(o, reglage::ConversionPDF, pdfOui_->isChecked());
  // Must follow the writes: it ends exec() in Montrer(), which then compares the options just
  // stored.
  accept();
}

void TOptionsAnalyse::FiltresClick() {
  // The PDF switch is shown by both dialogs: this page shows what the filters left.
  TOptionsDesFiltresDeConversion filtres(ctx_, textes_, this);
  // Signal to signal: help requests from the filters dialog reach whoever listens to this one.
  connect(&filtres, &TOptionsDesFiltresDeConversion::aideDemandee, this, &TOptionsAnalyse::aideDemandee);
  // Set but not cleared here, so a change made in one visit to the filters still counts after a
  // later visit without changes.
  if (filtres.Montrer()) filtresModifies_ = true;
  // Read from the stored option, so a choice made on this page but not yet accepted gives way to
  // the stored value, even when the filters dialog was cancelled.
  const bool pdf = valeurReglage(ctx_.options, reglage::ConversionPDF) != 0;
  pdfOui_->setChecked(pdf);
  pdfNon_->setChecked(!pdf);
}

}  // namespace varlen
