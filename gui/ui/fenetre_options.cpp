// The option dialogs seen from the main window: the commands that open them, what the
// window does after each (re-analysis, fonts, redrawing), the Delimiters window that
// lives from its first use to the end of the program, and the re-analysis itself.
#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QTimer>

#include "converters/convertisseurs.hpp"
#include "converters/types_document.hpp"
#include "dialogs/TDialogueDelimiteurs.hpp"
#include "dialogs/TDlgCouleurs.hpp"
#include "dialogs/TDlgOptionsGenerales.hpp"
#include "dialogs/TDlgOptionsGraphes.hpp"
#include "dialogs/TOptionsAnalyse.hpp"
#include "frame/contexte.hpp"
#include "intake/pile_fichiers.hpp"
#include "frame/dossiers.hpp"
#include "frame/options.hpp"
#include "frame/registre.hpp"
#include "frame/reglages.hpp"
#include "ui/ImageGraphe.hpp"
#include "ui/ImageTexte.hpp"
#include "ui/ListeFonctions.hpp"
#include "ui/TAssistantSetup.hpp"
#include "ui/TMssBoxOk.hpp"
#include "ui/TQenEditForm.hpp"
#include "ui/messages_fenetre.hpp"
#include "ui/textes.hpp"

namespace varlen {

namespace {
// Opens the option dialogs and brings the window up to date with what they changed. The dialogs
// for general options, graphs and colours receive rafraichirAffichage as a callback; the general
// options are also compared with a copy taken beforehand, so that only the views concerned are
// redone. Analysis options and the Delimiters window lead to ReLancerAnalyse, which closes the
// current text and analyses the same documents again. formatAccepte and modifierInstallation
// answer a question for their caller and may show a window before they do.
constexpr int kMsgFormatDesactive = 4250;
constexpr int kMsgActiverFormat = 4251;
}  // namespace

void TQenEditForm::connecterOptions() {
  connect(action("OptionsAnalyse"), &QAction::triggered, this, [this] { OptionsAnalyseExecute(false); });
  connect(action("OptionsGenerales"), &QAction::triggered, this, [this] { OptionsGeneralesExecute(false); });
  connect(action("Graphes"), &QAction::triggered, this, &TQenEditForm::GraphesExecute);
  connect(action("Couleurs"), &QAction::triggered, this, &TQenEditForm::CouleursExecute);
  connect(action("Delimiteurs"), &QAction::triggered, this, &TQenEditForm::DelimiteursExecute);
}

bool TQenEditForm::ReLancerAnalyse() {
  // Nothing is closed unless a new run can start: no analysis or printing under way, a text open
  // and at least one document in the stack.
  if (analyseEnCours() || etat_.impressionEnCours || !etat_.texteOk || ctx_.pileFichiers->Nombre() == 0)
    return false;
  // The same documents; the list file being read (if any) is kept for the new run.
  ctx_.etat.reanalyseEnCours = true;
  if (!FermerTexteEnCours()) {
    ctx_.etat.reanalyseEnCours = false;
    return false;
  }
  // Set a second time because closing results clears it (see fermerResultats), and AnalyserLeTexte
  // must still find it on.
  ctx_.etat.reanalyseEnCours = true;
  const bool ok = AnalyserLeTexte();
  ctx_.etat.reanalyseEnCours = false;
  return ok;
}

void TQenEditForm::rafraichirAffichage() {
  // The check marks of the graph kinds follow the options even without a text; the rest needs one.
  for (QAction* a : actionsGraphes_) a->setChecked(a->property("type").toInt() == typeGraphe());
  if (!etat_.texteOk) return;
  preparerEchelle();
  RazAffichageEtGraphe(-1);
}

bool TQenEditForm::OptionsAnalyseExecute(bool pageConversions) {
  TOptionsAnalyse d(ctx_, *textes_, this);
  connect(&d, &TOptionsAnalyse::aideDemandee, this, &TQenEditForm::ouvrirAide);
  const bool change = d.Montrer(pageConversions);
  // The new run is tied to an open text, but the caller is told of the change in either case.
  if (change && etat_.texteOk) ReLancerAnalyse();
  return change;
}

void TQenEditForm::OptionsGeneralesExecute(bool pageScenario) {
  // A full copy, since the dialog works on ctx_.options directly and the old values would be gone
  // when it closes.
  const OptionsUtilisateur avant = ctx_.options;
  TDlgOptionsGenerales d(ctx_, *textes_, [this] { rafraichirAffichage(); }, this);
  connect(&d, &TDlgOptionsGenerales::aideDemandee, this, &TQenEditForm::ouvrirAide);
  d.modifierInstallation = [this] { return modifierInstallation(); };
  // The close is queued on the event loop, so the window does not begin to close inside the
  // dialog's own callback.
  d.quitter = [this] { QTimer::singleShot(0, this, &QWidget::close); };
  if (!d.Montrer(pageScenario)) return;
  // Compares one byte of the option block at the given offset, which suits the on/off options
  // tested below.
  const auto change = [&](size_t off) { return avant.u8(off) != ctx_.options.u8(off); };
  cadreInformation_->setVisible(ctx_.options.commutateur(opt::PanneauInformation));
  if (!etat_.texteOk) return;
  // One branch at most runs: a change of font size goes through appliquerPolices, and the text
  // options are looked at only when the size is the same.
  if (change(opt::GrandesPolices)) {
    appliquerPolices();
  } else if (change(opt::VueParProposition) || change(opt::MasquerNomsFichiers) ||
             change(opt::UnderscoreSurMotsComposes)) {
    imageTexte_->appliquerOptions();
    imageTexte_->redessiner();
  }
  // The sort order is applied while the list is filled, so the current function is simply shown
  // again.
  if (change(opt::TriAlphabetique) && etat_.fonctionCourante >= 0) ShowFunction(etat_.fonctionCourante);
}

void TQenEditForm::GraphesExecute() {
  TDlgOptionsGraphes d(ctx_, *textes_, [this] { rafraichirAffichage(); }, this);
  connect(&d, &TDlgOptionsGraphes::aideDemandee, this, &TQenEditForm::ouvrirAide);
  d.exec();
}

void TQenEditForm::CouleursExecute() {
  TDlgCouleurs d(ctx_, *textes_, [this] { rafraichirAffichage(); }, this);
  connect(&d, &TDlgCouleurs::aideDemandee, this, &TQenEditForm::ouvrirAide);
  d.exec();
}

void TQenEditForm::DelimiteursExecute() {
  // Built once and then reused. The two callbacks look at the window's state when they are called,
  // not when they are set, so they stay right from one text to the next.
  if (!delimiteurs_) {
    delimiteurs_ = new TDialogueDelimiteurs(ctx_, *textes_, this);
    delimiteurs_->texteAnalyse = [this] { return etat_.texteOk; };
    delimiteurs_->relancerAnalyse = [this] { ReLancerAnalyse(); };
    connect(delimiteurs_, &TDialogueDelimiteurs::aideDemandee, this, &TQenEditForm::ouvrirAide);
  }
  delimiteurs_->montrer();
}

TDialogueDelimiteurs* TQenEditForm::dialogueDelimiteurs() const { return delimiteurs_; }

void TQenEditForm::fermerDelimiteurs() {
  // Closing saves and applies what is still modified.
  if (delimiteurs_ && delimiteurs_->isVisible()) delimiteurs_->close();
}

bool TQenEditForm::formatAccepte(const QString& chemin, int typeDocument) {
  // The converters of the context come first, the window's own serve when the context has none.
  // With neither, the format is accepted without a question.
  const Convertisseurs* c = ctx_.convertisseurs ? ctx_.convertisseurs.get() : convertisseurs_.get();
  if (!c) return true;
  const std::filesystem::path p = versUtf8(chemin);
  if (!c->formatDesactive(typeDocument, p)) return true;
  if (typeDocument == typedoc::Pdf)
    boites_->information(versAnsi(textes_->msg(msg::PdfDesactive)));
  else
    boites_->information(versAnsi(textes_->msg(kMsgFormatDesactive) + QLatin1Char(' ') + chemin + QStringLiteral(". ") +
                                  textes_->msg(kMsgActiverFormat)));
  OptionsAnalyseExecute(true);
  // The converters are asked again after the dialog: what counts is whether this format is now
  // enabled, not whether some option was changed.
  return !c->formatDesactive(typeDocument, p);
}

bool TQenEditForm::modifierInstallation() {
  // The wizard is shown again; without a new choice the recorded one is put back.
  Registre registre(Registre::cheminUtilisateur());
  // The registry key depends on the current language, so the two values saved here and put back
  // below belong to that language only.
  const std::string cle = cleOntologies(ReglagesLangue::codeFichier(ctx_.reglages.codeLangue()));
  const std::optional<std::string> chemin = registre.lire(cle, "UserPath");
  const std::optional<std::string> multi = registre.lire(cle, "MultiUser");
  // Passes the request on to the wizard and remembers whether it came back with a choice, which is
  // what decides below between keeping and restoring.
  struct Assistant final : IAssistantInstallation {
    TAssistantSetup& fenetre;
    bool choisi = false;
    explicit Assistant(TAssistantSetup& f) : fenetre(f) {}
    std::optional<ChoixInstallation> choisir(const EtatCourant& e) override {
      std::optional<ChoixInstallation> c = fenetre.choisir(e);
      choisi = c.has_value();
      return c;
    }
  };
  TAssistantSetup fenetre(*textes_, *boites_, this);
  Assistant assistant(fenetre);
  // Must come after the two reads above, or the recorded path would be lost when the user makes no
  // choice.
  registre.ecrire(cle, "UserPath", "");
  procedureMultiUtilisateur(ctx_, registre, &assistant, ModeDossiers::Installation);
  if (!assistant.choisi) {
    // A value that did not exist before is written back as an empty string; the entry is not
    // removed.
    registre.ecrire(cle, "UserPath", chemin.value_or(""));
    registre.ecrire(cle, "MultiUser", multi.value_or(""));
  }
  return assistant.choisi;
}

}  // namespace varlen
