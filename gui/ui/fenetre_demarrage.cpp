// Start-up and shutdown of the window program, the command-line analysis when the
// window is first shown, list files and the copy-data requests of other programs.
#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QSplitter>
#include <QTimer>
#include <QToolTip>
#include <filesystem>
#include <fstream>

#include "analysis/contexte_analyse.hpp"
#include "converters/convertisseurs.hpp"
#include "frame/configuration.hpp"
#include "frame/contexte.hpp"
#include "frame/contexte_types.hpp"
#include "frame/copie_donnees.hpp"
#include "frame/demarrage.hpp"
#include "frame/dossiers.hpp"
#include "frame/ligne_commande.hpp"
#include "frame/liste_fichiers.hpp"
#include "frame/options.hpp"
#include "frame/registre.hpp"
#include "intake/types_documents.hpp"
#include "linguistic/delimiteurs.hpp"
#include "linguistic/lexique.hpp"
#include "linguistic/scenario.hpp"
#include "linguistic/semantique.hpp"
#include "ui/ImageTexte.hpp"
#include "ui/ServeurCopieDonnees.hpp"
#include "ui/TAssistantSetup.hpp"
#include "ui/TMssBoxOk.hpp"
#include "ui/TQenEditForm.hpp"
#include "ui/historiques.hpp"
#include "ui/messages_fenetre.hpp"
#include "ui/textes.hpp"

namespace varlen {

namespace fs = std::filesystem;

namespace {
constexpr int kCodeSortiePile = 1412;
constexpr int kDelaiBulles = 7000;

// The folder test comes first because on some platforms opening a folder as a stream succeeds. The
// error_code overload keeps a bad path from throwing; the stream then decides.
bool lisible(const std::string& chemin) {
  std::error_code ec;
  if (fs::is_directory(chemin, ec)) return false;
  std::ifstream f(chemin, std::ios::binary);
  return bool(f);
}
}  // namespace

// Derived from the entry counts of the two dictionaries, so it has no value until both are loaded.
// The options are read at start-up and written at shutdown with it.
std::optional<int32_t> TQenEditForm::signature() const {
  if (!ctx_.dictionnaireSemantique || !ctx_.dictionnaireSubstantifs) return std::nullopt;
  return signatureDictionnaire(ctx_.dictionnaireSemantique->nombreEntrees(), ctx_.dictionnaireSubstantifs->nombre());
}

// Runs the start-up in a fixed order: catalogue, text store, dictionaries, configuration, options,
// command line, Scenario, Delimiters, then the window itself. On false the program must not go on;
// codeSortie_ then holds the exit code, and demarre_ is still false, so ecrireOptionsEtArreter
// writes nothing.
bool TQenEditForm::demarrer(const QString& fichierProgramme, const QStringList& arguments) {
  // Geometry from the first screen.
  if (QScreen* ecran = QGuiApplication::primaryScreen()) {
    const QRect g = geometrieInitiale(ecran->geometry());
    setGeometry(g);
    etat_.largeurResultats = largeurResultatsPour(g.width());
  }
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // Restores the cursor on each way out, the early returns included. It is declared after the
  // first override, so one override is always there for it to remove.
  struct Curseur {
    ~Curseur() { QApplication::restoreOverrideCursor(); }
  } curseur;

  // Folders, start-up switches, file names; the catalogue.
  preparerDemarrage(ctx_, fs::path(versUtf8(fichierProgramme)));
  // The catalogue comes first because the later error boxes take their texts from it; its own
  // failure can only be reported with the raw error string.
  std::string erreur;
  if (!chargerCatalogue(ctx_, &erreur)) {
    boites_->erreurSysteme(erreur);
    codeSortie_ = 1;
    return false;
  }
  localiser();

  // Shared objects: the text store, then the dictionaries.
  if (!ctx_.pileMots.Creer()) {
    boites_->information(ctx_.catalogue.message(0));
    codeSortie_ = kCodeSortiePile;
    return false;
  }
  try {
    ChargerDictionnaires(ctx_, fs::path(ctx_.etat.motifDictionnaire).parent_path());
  } catch (const ArretProgramme& a) {
    // An empty text means a stop without a message: only the exit code is passed on.
    if (!a.texte().empty()) boites_->information(a.texte());
    codeSortie_ = a.codeSortie();
    return false;
  }

  lireConfiguration(ctx_.etat);
  if (ctx_.etat.multiUserSetup) {
    Registre registre(Registre::cheminUtilisateur());
    TAssistantSetup assistant(*textes_, *boites_, this);
    procedureMultiUtilisateur(ctx_, registre, &assistant, ModeDossiers::Installation);
  }
  // Needs the dictionaries, since signature() would otherwise be empty.
  lireOptionsAuDemarrage(ctx_, signature());
  convertisseurs_ = std::make_unique<Convertisseurs>(ctx_);
  // A plain pointer to the object convertisseurs_ owns; it must be cleared before that object is
  // destroyed, as ecrireOptionsEtArreter does.
  convertisseur_ = convertisseurs_.get();
  // The wait cursor is removed before the arrow is set because overrides are stacked. One stays in
  // place, and the destructor of curseur removes it; without this restore the wait cursor would
  // come back at the end.
  QApplication::restoreOverrideCursor();
  QApplication::setOverrideCursor(Qt::ArrowCursor);

  std::vector<std::string> args;
  for (const QString& a : arguments) args.push_back(versUtf8(a));
  const ResultatLigneCommande r = analyserLigneCommande(ctx_, args);
  if (!r.ok) {
    codeSortie_ = 1;
    return false;
  }
  setWindowTitle(QStringLiteral("Varlen (") + textes_->msg(msg::NomLangue) + QLatin1Char(')'));

  // The Scenario, then the Delimiters.
  if (!verifierScenarioLigneCommande(ctx_)) {
    codeSortie_ = 1;
    return false;
  }
  // demarre_ is still false here, so the anomalies are not shown at this point; the timer below
  // does it once.
  chargerScenarioDesOptions();
  const std::string delimiteurs = ctx_.options.texte(opt::FichierDelimiteurs);
  if (!delimiteurs.empty()) {
    const fs::path chemin = fs::path(ctx_.etat.dossierDelimiteurs) / delimiteurs;
    // The dictionary is built only if the file was read. If either step fails the option is
    // emptied, so the options do not go on naming Delimiters that are not in use.
    if (!ctx_.delimiteurs->LireDelimiteurs(chemin) ||
        !ctx_.delimiteurs->ConstruireDictionnaire(ctx_.options.commutateur(opt::AfficherDelimiteurs)))
      ctx_.options.setTexte(opt::FichierDelimiteurs, "");
  }

  // The window: its texts, histories, fonts, hints, drops.
  localiser();
  detecterCompagnons();
  ActiverCommandes(false);
  cadreInformation_->setVisible(ctx_.options.commutateur(opt::PanneauInformation));
  if (!ctx_.options.commutateur(opt::GarderHistorique)) effacerHistoriqueFichiers(ctx_.options);
  const std::string dernier = ctx_.options.texte(opt::DernierDossier);
  // Starts an empty folder history with the last folder used, provided that the user keeps
  // histories.
  if (ctx_.options.dossierHistorique(0).empty() && ctx_.options.commutateur(opt::GarderHistorique) && !dernier.empty())
    ajouterHistoriqueDossier(ctx_.options, dernier);
  rafraichirHistoriques();
  appliquerPolices();
  setAcceptDrops(true);
  demarrerServeur();
  // From here on the window counts as started: Scenario changes show their anomalies at once and
  // shutdown writes the options.
  demarre_ = true;
  // The Scenario's anomalies once the window can show them; the editor when asked.
  QTimer::singleShot(0, this, [this] {
    montrerAnomaliesScenario();
    if (ctx_.options.commutateur(opt::OuvrirEditeurAuDemarrage)) OutilScenarioExecute();
  });
  return true;
}

// Loads the Scenario named in the options; callers set opt::FichierScenario first. A failed load,
// by false or by exception, empties the option, and lexiqueEtScenario runs in both cases so that
// the lexicon follows the new state.
void TQenEditForm::chargerScenarioDesOptions() {
  const std::string nom = ctx_.options.texte(opt::FichierScenario);
  if (nom.empty()) return;
  const fs::path chemin = fs::path(ctx_.etat.dossierScenario) / nom;
  bool ok = false;
  try {
    ok = ctx_.scenario->Charger(chemin);
  } catch (const std::exception&) {
    ok = false;
  }
  if (!ok) ctx_.options.setTexte(opt::FichierScenario, "");
  lexiqueEtScenario();
  if (ok && demarre_) montrerAnomaliesScenario();
}

// The socket name is built from the language code, so the sender must use the name for the same
// language. A server that cannot listen is not fatal: the status bar says so, serveur_ becomes
// null and the window works without copy-data requests.
void TQenEditForm::demarrerServeur() {
  serveur_ = std::make_unique<ServeurCopieDonnees>();
  QString erreur;
  const QString nom = ServeurCopieDonnees::nomSocket(QString::fromLatin1(ReglagesLangue::codeFichier(ctx_.reglages.codeLangue())));
  if (!serveur_->ecouter(nom, &erreur)) {
    AfficheMessage(textes_->msg(msg::ServeurIndisponible) + QLatin1Char(' ') + erreur);
    serveur_.reset();
    return;
  }
  connect(serveur_.get(), &ServeurCopieDonnees::requete, this, &TQenEditForm::recevoirCopieDonnees);
}

QString TQenEditForm::nomServeurCopie() const { return serveur_ ? serveur_->nom() : QString(); }

// ---------------------------------------------------------------------------------
// Command-line analysis when the window is first shown

void TQenEditForm::analyseLigneCommande() {
  EtatCourant& e = ctx_.etat;
  if (!ctx_.options.commutateur(opt::OuvrirEditeurAuDemarrage)) showMaximized();
  // The flag is cleared at the end, so the file of the command line is taken once even if this
  // method is called again.
  if (e.fichierNomme) {
    e.fichierCourant = e.fichierLigneCommande;
    etat_.cheminOuvert = depuisUtf8(e.fichierCourant);
    ctx_.options.setI16(opt::TypeDocument, int16_t(TypeDocument(e.fichierCourant).code));
    e.dossierCourant = fs::path(e.fichierCourant).parent_path().string();
    bool lancer = true;
    // With requeteL the named file is a list, and lireListe fills the file list and moves
    // fichierCourant to its first entry. Otherwise the file itself becomes the single entry.
    if (e.requeteL) {
      lancer = lireListe(fs::path(e.fichierCourant));
    } else {
      ctx_.pileFichiers->Vider();
      ctx_.pileFichiers->Ajouter(e.fichierCourant);
    }
    if (lancer) AnalyserLeTexte();
    e.requeteL = false;
  }
  e.fichierNomme = false;
}

// Reads a list file into the file list of the run; false when it cannot be read.
bool TQenEditForm::lireListe(const fs::path& chemin) {
  // Reading comes before any change, so a list that cannot be read leaves the options and the
  // present file list as they were.
  const std::optional<DemandeListe> d = lireFichierListe(ctx_, chemin);
  if (!d) {
    boites_->information(versAnsi(depuisUtf8(chemin.string()) + QLatin1Char(' ') + textes_->msg(msg::FichierSupprime)));
    return false;
  }
  // Loaded again only when the name differs, which spares a needless reload. It must happen before
  // the analysis the caller starts.
  if (d->scenario && *d->scenario != ctx_.options.texte(opt::FichierScenario)) {
    ctx_.options.setTexte(opt::FichierScenario, *d->scenario);
    chargerScenarioDesOptions();
  }
  if (d->activerPdf) ctx_.options.setCommutateur(opt::ConversionPdf, true);
  ctx_.pileFichiers->Vider();
  QStringList absents;
  for (const std::string& f : d->fichiers) {
    // A file that cannot be read is skipped and named in the status bar.
    if (!lisible(f)) {
      absents << QFileInfo(depuisUtf8(f)).fileName();
      continue;
    }
    // A refused entry ends the list; the files already added are kept and analysed. With five
    // files, the second unreadable and the fourth refused, the list holds the first and the third.
    if (!ctx_.pileFichiers->Ajouter(f)) break;
  }
  if (!absents.isEmpty()) AfficheMessage(textes_->msg(msg::FichiersNonTrouves) + QLatin1Char(' ') + absents.join(QStringLiteral(", ")));
  if (ctx_.pileFichiers->EstVide()) {
    boites_->information(versAnsi(textes_->msg(msg::AucunFichierDossier)));
    return false;
  }
  // Entries are numbered from 1, and the test above guarantees that the first exists.
  ctx_.etat.fichierCourant = ctx_.pileFichiers->Fichier(1);
  return true;
}

void TQenEditForm::supprimerListeEnLecture() { supprimerFichierListe(ctx_); }

// ---------------------------------------------------------------------------------
// Copy-data requests

void TQenEditForm::recevoirCopieDonnees(const QByteArray& bloc) {
  const std::optional<DemandeCopieDonnees> d =
      decoderCopieDonnees(ctx_, reinterpret_cast<const uint8_t*>(bloc.constData()), size_t(bloc.size()));
  if (!d) return;  // message 451 was shown
  // A request that arrives during an analysis is dropped, not queued. Otherwise the current text
  // is closed first, before the request changes the Scenario or the file.
  if (analyseEnCours() || !FermerTexteEnCours()) return;
  if (isMinimized()) showNormal();
  raise();
  activateWindow();
  if (!d->scenario.empty() && d->scenario != ctx_.options.texte(opt::FichierScenario)) {
    ctx_.options.setTexte(opt::FichierScenario, d->scenario);
    chargerScenarioDesOptions();
  }
  // Applied after the Scenario and before the branches, which rely on the target it sets.
  appliquerCibleCopieDonnees(ctx_, *d);
  if (d->commande == copie::AnalyserFichier) {
    if (!lisible(d->chemin)) {
      boites_->information(versAnsi(depuisUtf8(d->chemin) + QLatin1Char(' ') + textes_->msg(msg::FichierSupprime)));
      return;
    }
    // No history entry, and the file list is not filled yet: OuvrirTexte empties it and puts this
    // one file in.
    OuvrirTexte(depuisUtf8(d->chemin), false, false);
  } else if (d->commande == copie::LireListe) {
    if (lireListe(fs::path(d->chemin))) AnalyserLeTexte();
  } else if (!ctx_.pileFichiers->EstVide()) {
    AnalyserLeTexte();
  }
}

// ---------------------------------------------------------------------------------
// Shutdown

void TQenEditForm::ecrireOptionsEtArreter() {
  // Makes a second call harmless and skips the writing when start-up did not finish.
  if (!demarre_) return;
  FermerTexteEnCours();
  // The server goes before the shared objects are shut down, so no new request can reach them.
  if (serveur_) serveur_.reset();
  arreter(ctx_, signature());
  // Cleared before its owner is reset, so that it does not point to a destroyed object.
  convertisseur_ = nullptr;
  convertisseurs_.reset();
  demarre_ = false;
}

}  // namespace varlen
