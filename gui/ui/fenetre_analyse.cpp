// The analysis run seen from the main window: the run goes on in a worker thread while
// the window stays alive (the progress dialog, Stop, repainting), then the results are
// shown: function list, status panels, targets of the command line or of another
// program.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QEventLoop>
#include <QLabel>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTabWidget>
#include <QThread>
#include <exception>

#include "analysis/analyse.hpp"
#include "analysis/contexte_analyse.hpp"
#include "converters/convertisseurs.hpp"
#include "frame/contexte.hpp"
#include "frame/contexte_types.hpp"
#include "frame/encodage.hpp"
#include "frame/options.hpp"
#include "intake/pile_fichiers.hpp"
#include "linguistic/lexique.hpp"
#include "linguistic/scenario.hpp"
#include "linguistic/semantique.hpp"
#include "ui/ImageGraphe.hpp"
#include "ui/ImageTexte.hpp"
#include "ui/ListeFichiers.hpp"
#include "ui/ListeFonctions.hpp"
#include "ui/ListeItems.hpp"
#include "ui/TInfoJauge.hpp"
#include "ui/TMssBoxOk.hpp"
#include "ui/TQenEditForm.hpp"
#include "ui/messages_fenetre.hpp"
#include "ui/textes.hpp"

namespace varlen {

bool TQenEditForm::AnalyserLeTexte() {
  if (analyseEnCours()) return false;
  analyseLancee_ = true;
  lexiqueEtScenario();
  QApplication::setOverrideCursor(Qt::BusyCursor);
  imageTexte_->vider();
  bool ok = false;
  std::exception_ptr echec;
  // The run works on the core's records alone; the window only reads them once the
  // thread has finished. Its questions and the progress dialog are carried to this
  // thread, which keeps handling events meanwhile.
  QThread* fil = QThread::create([this, &ok, &echec] {
    try {
      ok = varlen::AnalyserLeTexte(ctx_, convertisseur_);
    } catch (...) {
      echec = std::current_exception();
    }
  });
  QEventLoop boucle;
  connect(fil, &QThread::finished, &boucle, &QEventLoop::quit);
  fil->start();
  if (!fil->isFinished()) boucle.exec();
  fil->wait();
  delete fil;
  analyseLancee_ = false;
  ctx_.scalaires.analyseEnCours = false;
  QApplication::restoreOverrideCursor();
  hoteJauge_->fermerJauge();
  if (echec) {
    try {
      std::rethrow_exception(echec);
    } catch (const ArretProgramme& a) {
      // The core asked to end the program (a dictionary failure, or the user's answer).
      if (!a.texte().empty()) boites_->information(a.texte());
      codeSortie_ = a.codeSortie();
      fermetureDemandee_ = true;
    } catch (const std::bad_alloc&) {
      boites_->information(ctx_.catalogue.message(0));
      codeSortie_ = 1;
      fermetureDemandee_ = true;
    } catch (const std::exception& e) {
      boites_->information(versAnsi(textes_->msg(msg::ErreurInterne) + QStringLiteral(" (") +
                                    QString::fromLocal8Bit(e.what()) + QLatin1Char(')')));
    }
    ok = false;
  }
  if (fermetureDemandee_) {
    QMetaObject::invokeMethod(this, [this] {
      close();
      QCoreApplication::exit(codeSortie_);
    }, Qt::QueuedConnection);
    emit analyseTerminee(false);
    return false;
  }
  if (ok) afficherResultats();
  // The documents that gave no text, and why: one box after the run.
  if (const auto* c = dynamic_cast<const Convertisseurs*>(convertisseur_)) {
    const std::string rapport = c->texteDuRapport();
    if (!rapport.empty()) boites_->information(rapport);
  }
  emit analyseTerminee(ok);
  return ok;
}

void TQenEditForm::afficherResultats() {
  // The run-in-progress flag stays set while the lists are filled.
  ctx_.scalaires.analyseEnCours = true;
  etat_.fonctionCourante = -1;
  selection_ = SelectionGraphe{};
  graphe_->setSelection(selection_);
  graphe_->setToutesRelations(false);
  caseActant_->blockSignals(true);
  caseActe_->blockSignals(true);
  caseActant_->setChecked(true);
  caseActe_->setChecked(true);
  caseActant_->blockSignals(false);
  caseActe_->blockSignals(false);
  caseActant_->setEnabled(false);
  caseActe_->setEnabled(false);
  etat_.masqueActant = etat_.masqueActe = false;
  listeItems_->vider();
  const bool vide = ctx_.pileMots.nombreMots() <= 1;
  const ContexteAnalyse* a = ctx_.analyse.get();
  const int episodes = (!vide && a) ? int(a->rafales.episodes.size()) : 0;
  if (vide) listeFonctions_->texteVide();
  else listeFonctions_->construire(episodes);
  hoteJauge_->fermerJauge();
  // The "Fichiers" tab lists the documents of the run, however they were chosen.
  QStringList documents;
  for (int i = 1; i <= ctx_.pileFichiers->Nombre(); ++i) documents << depuisUtf8(ctx_.pileFichiers->Fichier(i));
  listeFichiers_->remplacer(documents);

  const int32_t N = ctx_.pileMots.positionMax();
  afficherPanneauMots(QString::number(N));
  AfficheMessage(depuisUtf8(ctx_.etat.fichierCourant));
  etat_.delimiteursActifs = ctx_.statistiques && ctx_.statistiques->delimiteursActifs &&
                            ctx_.statistiques->propositionsExclues > 0;
  DonneesGraphe donnees;
  donnees.analyse = a;
  donnees.pile = &ctx_.pileMots;
  donnees.scenario = ctx_.scenario.get();
  donnees.statistiques = ctx_.statistiques.get();
  donnees.nomClasse = [this](int niveau, uint32_t id) { return nomClasse(niveau, id); };
  donnees.motRafale = [this](const Rafale& r) { return depuisAnsi(NomDeRafale(ctx_, r.identifiant)); };
  graphe_->setDonnees(std::move(donnees));
  graphe_->setNiveau(ctx_.options.baseRelations());
  imageGraphe_->setActif(true);
  imageTexte_->nouveauTexte();
  ActiverCommandes(true);
  ctx_.scalaires.analyseEnCours = false;
  if (vide) {
    AfficheInfos(textes_->msg(1175));
    AfficheMessage(textes_->msg(1176));
    return;
  }
  preparerEchelle();

  // Targets of the command line, a list file or another program.
  EtatCourant& e = ctx_.etat;
  if (e.cibleDonnee && !e.cibles[0].empty()) {
    e.cibleDonnee = false;
    if (e.selectionnerCibles) {
      e.selectionnerCibles = false;
      if (selectionnerCible()) return;
    }
  } else if (e.cibleDonnee) {
    e.cibleDonnee = false;
    etat_.derniereFonction = 1;
  }
  if (etat_.derniereFonction < 0 || etat_.derniereFonction >= listeFonctions_->nombre()) {
    AfficheMessage(textes_->msg(msg::ChoisissezTypeResultat));
    etat_.derniereFonction = 0;
  }
  ShowFunction(etat_.derniereFonction);
}

// Tries the 20 targets in order; the first found becomes the selection. True when one
// was found.
bool TQenEditForm::selectionnerCible() {
  EtatCourant& e = ctx_.etat;
  const ContexteAnalyse* a = ctx_.analyse.get();
  if (!a) return false;
  for (int i = 0; i < MAX_CIBLES; ++i) {
    if (e.cibles[size_t(i)].empty()) continue;
    int nature = e.naturesCibles[size_t(i)];
    if (nature < 1 || nature > 4) nature = 1;
    // Kinds: 1 references, 2 universe 2, 3 universe 1, 4 Scenario: the level itself.
    const int niveauCible = nature;
    // The command line hands the name lower-cased: it is compared without regard to
    // case and accents.
    const int16_t numero = e.numerosCibles[size_t(i)];
    const uint32_t trouvee =
        ClasseCible(*a, niveauCible, e.cibles[size_t(i)], numero > 0 ? uint32_t(numero) : 0,
                    [this, niveauCible](uint32_t id) { return NomDeClasse(ctx_, niveauCible, id); });
    if (!trouvee) continue;
    const int fonctions[5] = {3, 3, 2, 1, 4};
    etat_.derniereFonction = fonctions[niveauCible];
    ShowFunction(etat_.derniereFonction);
    // Its line is chosen in the list, with the information panel.
    choisirDansLaListe(niveauCible, trouvee, 0, 0);
    return true;
  }
  return false;
}

// ---------------------------------------------------------------------------------
// What the core's result procedures ask of the window.

bool VueResultatsFenetre::ajouterLigne(std::string_view texte) {
  return f_.listeItems()->ajouterLigne(depuisAnsi(texte));
}
void VueResultatsFenetre::afficherInfos(std::string_view texte) { f_.AfficheInfos(depuisAnsi(texte)); }
void VueResultatsFenetre::afficherMessage(std::string_view texte) { f_.AfficheMessage(depuisAnsi(texte)); }
void VueResultatsFenetre::colorationSelective(const CriteresSurlignage& criteres) {
  f_.montrerCategories(criteres);
}
void VueResultatsFenetre::colorationSyntaxique() { f_.coloriserSyntaxe(); }
void VueResultatsFenetre::razAffichageEtGraphe(int classe) { f_.RazAffichageEtGraphe(classe); }
void VueResultatsFenetre::seMettreSurPremierEpisode() { f_.allerAuPremierEpisode(); }
void VueResultatsFenetre::afficherPropositionsRemarquables() { f_.montrerRemarquables(); }

}  // namespace varlen
