// The main window and the Scenario tools: the editor ("Outil Scénario") opened beside
// the window, the commands of the result lists and of the text that add to it or search
// it, the re-analysis after the Scenario changed, and the anomalies of a Scenario
// loaded for a run.
#include <QAction>
#include <QMenu>
#include <QTimer>

#include "analysis/contexte_analyse.hpp"
#include "frame/contexte.hpp"
#include "frame/contexte_types.hpp"
#include "frame/options.hpp"
#include "linguistic/lexique.hpp"
#include "linguistic/scenario.hpp"
#include "linguistic/semantique.hpp"
#include "scenario/TDlgScenario.hpp"
#include "ui/ImageTexte.hpp"
#include "ui/ListeFonctions.hpp"
#include "ui/ListeItems.hpp"
#include "ui/TMssBoxOk.hpp"
#include "ui/TQenEditForm.hpp"
#include "ui/textes.hpp"

namespace varlen {

TDlgScenario& TQenEditForm::editeurScenario() {
  if (!editeurScenario_) {
    editeurScenario_ = new TDlgScenario(ctx_, *textes_, *boites_, this);
    TDlgScenario* e = editeurScenario_;
    e->texteCharge = [this] { return etat_.texteOk; };
    e->relancerAnalyse = [this] { ReLancerAnalyseScenario(); };
    e->ouvrirTexte = [this] { FileOpen1Execute(); };
    e->ouvrirAide = [this](int contexte) { ouvrirAide(contexte); };
    e->niveauDuResultat = [this](const QString& nom, char& genre) { return niveauResultat(nom, genre); };
  }
  return *editeurScenario_;
}

void TQenEditForm::OutilScenarioExecute() {
  TDlgScenario& e = editeurScenario();
  e.show();
  e.raise();
  e.activateWindow();
}

void TQenEditForm::ReLancerAnalyseScenario() {
  if (!ReLancerAnalyse()) return;
  // The results of the Scenario are shown.
  for (int i = 0; i < listeFonctions_->nombre(); ++i)
    if (listeFonctions_->fonction(i).nature == nature::Scenario) {
      ShowFunction(i);
      break;
    }
}

void TQenEditForm::lexiqueEtScenario() {
  // The lexicon falls back on the Scenario's words, as on the command line: a word
  // only the Scenario knows keeps its spelling and its class.
  if (ctx_.lexique && ctx_.scenario) ctx_.lexique->setFormesScenario(ctx_.scenario.get());
}

void TQenEditForm::montrerAnomaliesScenario() {
  if (!ctx_.scenario || ctx_.scenario->anomalies().empty()) return;
  editeurScenario().montrerAnomalies();
}

int TQenEditForm::niveauResultat(const QString& nom, char& genre) const {
  genre = '?';
  const int f = etat_.fonctionCourante;
  if (f < 0 || f >= listeFonctions_->nombre()) return 0;
  switch (listeFonctions_->fonction(f).nature) {
    case nature::Verbes: genre = 'V'; return 0;
    case nature::Adjectifs: genre = 'A'; return 0;
    case nature::Substantifs: genre = 'S'; return 0;
    case nature::Univers1: return 3;
    case nature::Univers2: return 2;
    case nature::References: {
      // A word the dictionary leaves unclassified is shown as its own reference.
      const DictionnaireSemantique* d = ctx_.dictionnaireSemantique.get();
      const uint16_t id = d ? d->classeParNom(1, versAnsi(nom)) : 0;
      return id != 0 && int32_t(id) <= d->nombreClassesDuFichier(1) ? 1 : 0;
    }
    default: return 0;
  }
}

void TQenEditForm::ajouterAuScenario(bool inserer) {
  TDlgScenario& e = editeurScenario();
  if (scenarioDepuisTexte_) {
    scenarioDepuisTexte_ = false;
    if (const NoeudMot* n = motMenuTexte_) e.PrendreMotDuTexte(*n, inserer);
  } else {
    QListWidgetItem* i = listeItems_->currentItem();
    if (!i) return;
    const QString nom = ListeItems::nom(i->text()).trimmed();
    if (nom.isEmpty()) return;
    char genre = '?';
    const int niveau = niveauResultat(nom, genre);
    if (niveau > 0) {
      if (inserer) e.InsererClasse(nom, niveau);
      else e.AjouterClasseCommeGroupe(nom, niveau);
    } else {
      if (inserer) e.InsererDansGroupe(nom, genre, false);
      else e.AjouterCommeNouveauGroupe(nom, genre);
    }
  }
  OutilScenarioExecute();
}

void TQenEditForm::chercherDansScenario() {
  QString nom;
  if (scenarioDepuisTexte_) {
    scenarioDepuisTexte_ = false;
    nom = depuisAnsi(imageTexte_->motSousLaSouris());
  } else if (QListWidgetItem* i = listeItems_->currentItem()) {
    nom = ListeItems::nom(i->text()).trimmed();
  }
  TDlgScenario& e = editeurScenario();
  OutilScenarioExecute();
  if (nom.isEmpty()) return;
  e.MontrerDansRecherche(nom);
  e.Chercher(nom, true);
}

bool TQenEditForm::scenarioPeutFermer() {
  // Edits not saved yet are not lost with the window.
  return !editeurScenario_ || editeurScenario_->demanderEnregistrement();
}

void TQenEditForm::connecterScenario() {
  for (const char* nom : {"OutilScenario", "AjouterScenario", "InsererScenario", "ChercherScenario", "OuvrirOutilScenario"}) {
    QAction* a = action(nom);
    a->setProperty("indisponible", false);
    a->setEnabled(true);
  }
  connect(action("OutilScenario"), &QAction::triggered, this, &TQenEditForm::OutilScenarioExecute);
  connect(action("OuvrirOutilScenario"), &QAction::triggered, this, &TQenEditForm::OutilScenarioExecute);
  connect(action("AjouterScenario"), &QAction::triggered, this, [this] { ajouterAuScenario(false); });
  connect(action("InsererScenario"), &QAction::triggered, this, [this] { ajouterAuScenario(true); });
  connect(action("ChercherScenario"), &QAction::triggered, this, &TQenEditForm::chercherDansScenario);
  // The text's pop-up menu takes the word under the mouse; the result list its line.
  if (auto* menu = findChild<QMenu*>("MenuTexte")) {
    connect(menu, &QMenu::aboutToShow, this, [this] {
      scenarioDepuisTexte_ = true;
      motMenuTexte_ = imageTexte_->noeudSousLaSouris();
    });
    connect(menu, &QMenu::aboutToHide, this, [this] {
      // The triggered action runs after the menu hides: forget the word a moment later.
      QTimer::singleShot(0, this, [this] { scenarioDepuisTexte_ = false; });
    });
  }
}

}  // namespace varlen
