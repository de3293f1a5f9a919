/*
 * Shows the general options on three tabs and writes them to the shared options only when OK is
 * pressed. The constructor builds the pages, fills the controls from the stored values and
 * connects the buttons; Montrer then runs the dialog and tells its caller whether it was accepted.
 * OKClick is the counterpart of the filling step, so a setting added to one has to be added to the
 * other. Graph options, colours and installation details open in dialogs of their own, and folder
 * opening, installation change and quitting go through replaceable callbacks.
 */
#include "dialogs/TDlgOptionsGenerales.hpp"

#include <QCheckBox>
#include <QDesktopServices>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QUrl>
#include <QVBoxLayout>
#include <filesystem>

#include "dialogs/ChampEntier.hpp"
#include "dialogs/TDlgCouleurs.hpp"
#include "dialogs/TDlgOptionsGraphes.hpp"
#include "dialogs/TInformationsInstallation.hpp"
#include "dialogs/BoutonsDialogue.hpp"
#include "dialogs/messages_dialogues.hpp"
#include "frame/contexte.hpp"
#include "frame/interfaces.hpp"
#include "frame/reglages_options.hpp"
#include "ui/textes.hpp"

namespace varlen {

namespace {
// A check box with its caption (message n) and, when `hint`, its hint (message n + 1).
QCheckBox* caseOption(const Textes& t, int n, bool hint, QWidget* parent) {
  auto* c = new QCheckBox(t.msg(n), parent);
  // The hint is found by position, so `hint` may be true only where message n + 1 really is the
  // hint of n. nomsFichiers_ is the one box built without it.
  if (hint) c->setToolTip(t.msg(n + 1));
  return c;
}

// Button that opens a folder; the caller connects it, since the folder differs from one place to
// the next.
QPushButton* boutonDossier(const Textes& t, QWidget* parent) {
  auto* b = new QPushButton(t.msg(msgdlg::Dossier), parent);
  b->setToolTip(t.msg(msgdlg::CliquezMoi));
  return b;
}
}  // namespace

// Keeps references to the context and the texts, which must outlive the dialog. The rafraichir
// callback is not called in this class itself: it is handed on to the graph and colour dialogs.
TDlgOptionsGenerales::TDlgOptionsGenerales(Contexte& ctx, const Textes& t, std::function<void()> rafraichir,
                                           QWidget* parent)
    : QDialog(parent), ctx_(ctx), textes_(t), rafraichir_(std::move(rafraichir)) {
  setObjectName(QStringLiteral("DlgOptionsGenerales"));
  setWindowTitle(t.msg(msgdlg::OptionsGenerales));
  // Default way to open a folder, through the desktop. The buttons below look this member up when
  // they are clicked, so a caller may replace it after construction.
  ouvrirDossier = [](const QString& d) { QDesktopServices::openUrl(QUrl::fromLocalFile(d)); };
  auto* racine = new QVBoxLayout(this);
  pages_ = new QTabWidget(this);
  racine->addWidget(pages_);

  // "Résultats".
  auto* resultats = new QWidget(pages_);
  auto* lr = new QVBoxLayout(resultats);
  auto* parametres = new QGroupBox(t.msg(msgdlg::Parametres), resultats);
  auto* lp = new QVBoxLayout(parametres);
  panneauInfo_ = caseOption(t, msgdlg::AffichePanelInfo, true, parametres);
  historique_ = caseOption(t, msgdlg::ConserverHisto, true, parametres);
  grandesPolices_ = caseOption(t, msgdlg::GrandesPolices, true, parametres);
  underscore_ = caseOption(t, msgdlg::Underscore, true, parametres);
  nomsFichiers_ = caseOption(t, msgdlg::NomsFichiers, false, parametres);
  // The order of this list is the order of the boxes on the page.
  for (QCheckBox* c : {panneauInfo_, historique_, grandesPolices_, underscore_, nomsFichiers_}) lp->addWidget(c);
  auto* extraits = new QHBoxLayout;
  extraits->addWidget(new QLabel(t.msg(msgdlg::ExtraitsPar), parametres));
  // Both buttons share the same parent widget, which makes them exclusive: checking one releases
  // the other.
  propositions_ = new QRadioButton(t.msg(msgdlg::Propositions), parametres);
  propositions_->setToolTip(t.msg(msgdlg::HintPropositions));
  contexte_ = new QRadioButton(t.msg(msgdlg::Contexte), parametres);
  contexte_->setToolTip(t.msg(msgdlg::HintContexte));
  extraits->addWidget(propositions_);
  extraits->addWidget(contexte_);
  extraits->addStretch();
  lp->addLayout(extraits);
  auto* memoire = new QGroupBox(t.msg(msgdlg::Avertissement), parametres);
  memoire->setToolTip(t.msg(msgdlg::HintAvertissement));
  auto* lm = new QHBoxLayout(memoire);
  lm->addWidget(new QLabel(t.msg(msgdlg::QuandTaille), memoire));
  // Uses the same bounds as the check in OKClick; both come from reglage::SeuilMemoire, so a
  // change of range is made in one place.
  memoire_ = new ChampEntier(reglage::SeuilMemoire.min, reglage::SeuilMemoire.max, memoire);
  memoire_->setObjectName(QStringLiteral("SeuilMemoire"));
  lm->addWidget(memoire_);
  lm->addWidget(new QLabel(t.msg(msgdlg::Mo), memoire));
  lm->addStretch();
  lp->addWidget(memoire);
  lr->addWidget(parametres);
  auto* lg = new QHBoxLayout;
  graphes_ = new QPushButton(t.msg(msgdlg::Graphes), resultats);
  couleurs_ = new QPushButton(t.msg(msgdlg::Couleurs), resultats);
  lg->addWidget(graphes_);
  lg->addWidget(couleurs_);
  lg->addStretch();
  lr->addLayout(lg);
  lr->addStretch();
  // Montrer selects pages by number, and this must stay tab 0.
  pages_->addTab(resultats, t.msg(msgdlg::Resultats));

  // "Scénario".
  auto* scenario = new QWidget(pages_);
  auto* ls = new QVBoxLayout(scenario);
  auto* outil = new QGroupBox(t.msg(msgdlg::OutilScenario), scenario);
  auto* lo = new QVBoxLayout(outil);
  assistant_ = caseOption(t, msgdlg::AssistantScen, true, outil);
  confirmer_ = caseOption(t, msgdlg::ConfirmerSuppression, true, outil);
  ouvrirScenario_ = caseOption(t, msgdlg::OuvrirScenDem, true, outil);
  majuscule_ = caseOption(t, msgdlg::AjoutMajuscule, true, outil);
  sansAccent_ = caseOption(t, msgdlg::FormesSansAccent, true, outil);
  for (QCheckBox* c : {assistant_, confirmer_, ouvrirScenario_, majuscule_, sansAccent_}) lo->addWidget(c);
  ls->addWidget(outil);
  auto* tri = new QGroupBox(t.msg(msgdlg::OrdreTri), scenario);
  auto* lt = new QHBoxLayout(tri);
  // These two sit in their own group box, so they are exclusive with each other and independent of
  // the excerpt buttons on the first page.
  triAlpha_ = new QRadioButton(t.msg(msgdlg::TriAlphabetique), tri);
  triFrequence_ = new QRadioButton(t.msg(msgdlg::TriFrequence), tri);
  lt->addWidget(triAlpha_);
  lt->addWidget(triFrequence_);
  lt->addStretch();
  ls->addWidget(tri);
  auto* fichiers = new QGroupBox(t.msg(msgdlg::Fichiers), scenario);
  auto* lf = new QHBoxLayout(fichiers);
  // The stretch factor 1 gives the path all the spare width and keeps the button at the right
  // edge.
  lf->addWidget(new QLabel(depuisUtf8(ctx.etat.dossierScenario), fichiers), 1);
  QPushButton* dossierScenario = boutonDossier(t, fichiers);
  lf->addWidget(dossierScenario);
  ls->addWidget(fichiers);
  ls->addStretch();
  // Must stay tab 1, the page Montrer opens when pageScenario is true.
  pages_->addTab(scenario, t.msg(msgdlg::Scenario));

  // "Installation".
  auto* installation = new QWidget(pages_);
  auto* li = new QVBoxLayout(installation);
  auto* params = new QGroupBox(t.msg(msgdlg::FichiersParametres), installation);
  auto* lpa = new QHBoxLayout(params);
  // Only the folder of the options file is kept: "/home/x/conf/options.ini" would give
  // "/home/x/conf". A file name without a folder gives an empty text.
  const QString dossierParametres =
      depuisUtf8(std::filesystem::path(ctx.etat.fichierOptions).parent_path().string());
  auto* etiquette = new QLabel(dossierParametres, params);
  // Lets the user select the path with the mouse and copy it.
  etiquette->setTextInteractionFlags(Qt::TextSelectableByMouse);
  lpa->addWidget(etiquette, 1);
  QPushButton* dossierParams = boutonDossier(t, params);
  lpa->addWidget(dossierParams);
  li->addWidget(params);
  auto* mode = new QGroupBox(t.msg(msgdlg::Installation), installation);
  auto* lmo = new QHBoxLayout(mode);
  // An empty user folder is what marks a single-user installation here; a non-empty one selects
  // the multi-user text.
  auto* texteMode =
      new QLabel(t.msg(ctx.etat.dossierUtilisateur.empty() ? msgdlg::InstallationMono : msgdlg::InstallationMulti), mode);
  texteMode->setWordWrap(true);
  lmo->addWidget(texteMode, 1);
  modifier_ = new QPushButton(t.msg(msgdlg::Modifier), mode);
  lmo->addWidget(modifier_);
  li->addWidget(mode);
  auto* applis = new QGroupBox(t.msg(msgdlg::ApplicationsInstallees), installation);
  auto* la = new QHBoxLayout(applis);
  informations_ = new QPushButton(t.msg(msgdlg::Informations), applis);
  la->addWidget(informations_);
  la->addStretch();
  li->addWidget(applis);
  li->addStretch();
  pages_->addTab(installation, t.msg(msgdlg::Installation));

  // The shared helper creates the three standard buttons and returns them; their connections are
  // made at the end of this constructor.
  const BoutonsDialogue boutons = ajouterBoutonsDialogue(this, racine, t, msgdlg::OK);
  ok_ = boutons.valider;
  annuler_ = boutons.annuler;
  aide_ = boutons.aide;

  // The stored values.
  const OptionsUtilisateur& o = ctx.options;
  // Settings are read as numbers, and a box is checked for any value other than zero.
  auto montrer = [&](QCheckBox* c, const Reglage& r) { c->setChecked(valeurReglage(o, r) != 0); };
  montrer(panneauInfo_, reglage::AffichePanelInfo);
  montrer(historique_, reglage::ConserverHistoFichiers);
  montrer(grandesPolices_, reglage::GrandesPolices);
  montrer(underscore_, reglage::UnderscoreSurMotsComposes);
  montrer(nomsFichiers_, reglage::AfficherLesNomsDesFichiers);
  (valeurReglage(o, reglage::ParProposition) ? propositions_ : contexte_)->setChecked(true);
  // The threshold goes through its own conversion instead of being read raw, and seuilMemoireSaisi
  // does the reverse job in OKClick.
  memoire_->setValeur(seuilMemoireAffiche(o));
  montrer(assistant_, reglage::AssistantScen);
  montrer(confirmer_, reglage::ConfirmerSuppression);
  montrer(ouvrirScenario_, reglage::OuvrirScenDem);
  montrer(majuscule_, reglage::AjoutScenMajusc);
  montrer(sansAccent_, reglage::FormesNonAccentueesDsScenario);
  (valeurReglage(o, reglage::TriScenarioAlpha) ? triAlpha_ : triFrequence_)->setChecked(true);

  // The child dialog lives on the stack and exec() blocks until it closes, so it is destroyed on
  // leaving the lambda. Its help request is relayed through this dialog's own signal, which means
  // a caller has a single signal to connect.
  connect(graphes_, &QPushButton::clicked, this, [this] {
    TDlgOptionsGraphes d(ctx_, textes_, rafraichir_, this);
    connect(&d, &TDlgOptionsGraphes::aideDemandee, this, &TDlgOptionsGenerales::aideDemandee);
    d.exec();
  });
  connect(couleurs_, &QPushButton::clicked, this, [this] {
    TDlgCouleurs d(ctx_, textes_, rafraichir_, this);
    connect(&d, &TDlgCouleurs::aideDemandee, this, &TDlgOptionsGenerales::aideDemandee);
    d.exec();
  });
  connect(dossierScenario, &QPushButton::clicked, this,
          [this] { ouvrirDossier(depuisUtf8(ctx_.etat.dossierScenario)); });
  // The path is captured by copy because dossierParametres is a local variable, gone by the time
  // the button is clicked.
  connect(dossierParams, &QPushButton::clicked, this, [this, dossierParametres] { ouvrirDossier(dossierParametres); });
  connect(modifier_, &QPushButton::clicked, this, &TDlgOptionsGenerales::ModifierClick);
  connect(informations_, &QPushButton::clicked, this, [this] {
    TInformationsInstallation d(ctx_, textes_, this);
    d.exec();
  });
  connect(ok_, &QPushButton::clicked, this, &TDlgOptionsGenerales::OKClick);
  // Leaves without passing through OKClick, so none of the settings edited on these pages is
  // written.
  connect(annuler_, &QPushButton::clicked, this, &QDialog::reject);
  connect(aide_, &QPushButton::clicked, this, [this] { emit aideDemandee(aidedlg::OptionsGenerales); });
}

// Picks the first page, or the second for the Scenario, then blocks until the dialog closes. True
// means OKClick has stored the settings; false means they were left as they were.
bool TDlgOptionsGenerales::Montrer(bool pageScenario) {
  pages_->setCurrentIndex(pageScenario ? 1 : 0);
  return exec() == QDialog::Accepted;
}

// Copies every control to the options, then closes. A threshold that cannot be accepted is
// reported but does not keep the dialog open: the other settings are still stored.
void TDlgOptionsGenerales::OKClick() {
  OptionsUtilisateur& o = ctx_.options;
  ecrireReglage(o, reglage::AffichePanelInfo, panneauInfo_->isChecked());
  ecrireReglage(o, reglage::ConserverHistoFichiers, historique_->isChecked());
  ecrireReglage(o, reglage::GrandesPolices, grandesPolices_->isChecked());
  ecrireReglage(o, reglage::UnderscoreSurMotsComposes, underscore_->isChecked());
  ecrireReglage(o, reglage::AfficherLesNomsDesFichiers, nomsFichiers_->isChecked());
  // One value is enough for the pair: propositions checked stores true, and false stands for the
  // context button, as the constructor reads it back.
  ecrireReglage(o, reglage::ParProposition, propositions_->isChecked());
  // Taken as typed text rather than as a number, so that an empty, non-numeric or out-of-range
  // entry can still be recognised.
  const std::string memoire = memoire_->texte().toStdString();
  // Without message boxes in the context the warning is skipped, and the threshold is stored in
  // the same way.
  if (!lireEntierBorne(memoire, reglage::SeuilMemoire.min, reglage::SeuilMemoire.max) && ctx_.boites)
    ctx_.boites->information(versAnsi(textes_.msg(msgdlg::ValeurIncorrecte) + QLatin1Char(' ') +
                                      textes_.msg(msgdlg::BornesMemoire) + QLatin1Char(' ') +
                                      textes_.msg(msgdlg::MemoireRetenue)));
  // Receives the raw text even after the warning; seuilMemoireSaisi alone decides which value is
  // kept.
  ecrireReglage(o, reglage::SeuilMemoire, seuilMemoireSaisi(memoire));
  ecrireReglage(o, reglage::AssistantScen, assistant_->isChecked());
  ecrireReglage(o, reglage::ConfirmerSuppression, confirmer_->isChecked());
  ecrireReglage(o, reglage::OuvrirScenDem, ouvrirScenario_->isChecked());
  ecrireReglage(o, reglage::AjoutScenMajusc, majuscule_->isChecked());
  ecrireReglage(o, reglage::FormesNonAccentueesDsScenario, sansAccent_->isChecked());
  ecrireReglage(o, reglage::TriScenarioAlpha, triAlpha_->isChecked());
  // Comes last, so that all settings are in place when exec() returns to Montrer and its caller.
  accept();
}

// Goes through a chain of conditions, each of which can end it: message boxes available, warning
// accepted, installation changed, restart agreed. It does not close the dialog itself.
void TDlgOptionsGenerales::ModifierClick() {
  if (!ctx_.boites) return;
  const QString question = textes_.msg(msgdlg::AttentionDossier) + QLatin1Char(' ') + textes_.msg(msgdlg::Continuer);
  if (!ctx_.boites->question(versAnsi(question))) return;
  // The callback is tested before it is called, since it may not have been set. A false result
  // means no change was made, so the restart question is not asked.
  if (!modifierInstallation || !modifierInstallation()) return;
  // The question comes first in the condition, so the user is asked even if no quitter callback is
  // set; the answer then has no effect.
  if (ctx_.boites->question(versAnsi(textes_.msg(msgdlg::Relancer))) && quitter) quitter();
}

}  // namespace varlen
