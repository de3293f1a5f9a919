// Current state of the program: folders, configuration switches, command-line
// requests and the current file. Never persisted; reset at start-up.
#pragma once
#include <array>
#include <cstdint>
#include <string>

namespace varlen {

// One export profile of the configuration file, sections [Extension1]..[Extension10].
struct ProfilExtension {
  uint8_t fonction = 0;
  int32_t multiplicateur = 1;
  std::string extension;
  std::string nomExtension;  // empty: the profile is absent
  std::string nomFichier;
  uint8_t resultatAnsi = 1;
  char virguleNum = ',';
  char separateur = '\\';
  uint8_t ecraserFichier = 0;
  uint8_t direct = 0;
  uint8_t resultatPondere = 0;
  uint8_t multipleTables = 0;
  uint8_t lemmatiseur = 0;
  uint8_t lemmesType0 = 0;
  uint8_t filtrage = 0;
  uint8_t detail = 1;
  uint8_t booleen = 1;
  uint8_t xml = 0;
  std::string suffixeFichier = "qen";
};

inline constexpr int MAX_CIBLES = 20;
inline constexpr size_t LONGUEUR_CHEMIN_MAX = 260;

struct EtatCourant {
  // Targets to select in the results after a run (switches /c and /h, list files,
  // copy-data requests).
  std::array<int16_t, MAX_CIBLES> numerosCibles{};
  std::array<int16_t, MAX_CIBLES> naturesCibles{};  // 1..4; 0 is read as 1
  std::array<std::string, MAX_CIBLES> cibles{};
  int nombreCibles = 0;
  bool cibleDonnee = false;
  bool selectionnerCibles = false;

  // Configuration switches, in the order of the configuration file.
  char indexPosition = '*';
  bool progsReadOnly = false;
  bool clientServeur = false;
  bool multiUserSetup = true;
  bool authIndexation = true;
  bool sauverOptions = true;
  bool messages = false;
  bool messGenIndex = false;
  bool profilDefini = false;
  int16_t baseStatistiques = 1;  // BaseCalcul: 1, or 2 when it starts with "p"
  int16_t profilCourant = 1;
  std::array<ProfilExtension, 11> profils{};  // index 1..10

  // Command-line requests.
  bool fichierNomme = false;
  bool requeteF = false;
  bool requeteI = false;   // do not check that the named file exists
  bool requeteL = false;   // the named file is a list file
  bool requeteR = false;
  bool requeteE = false;   // /e given with a digit
  bool requeteS = false;   // /s given
  int16_t valeurE = 0;
  int16_t indexArgumentFichier = 0;
  std::string identifiant;  // Ident of the identification file, lower-cased
  bool scenarioToutesCategories = false;
  bool reanalyseEnCours = false;

  std::string fichierCourant;
  std::string fichierProgramme;  // the window program's file, whose names the files take
  std::string dossierProgramme;
  std::string motifDictionnaire;
  std::string masque = "*.*";
  std::string dossierScenario;
  std::string dossierDelimiteurs;
  std::string dossierFichiersDefaut;
  std::string dossierTextes;
  std::string dossierUtilisateur;  // multi-user data folder, empty in single-user mode
  bool multiUtilisateur = false;
  bool copierTextesExemple = false;  // asked for in the first-run choice
  // The current folder of the program (initial folder of the open dialogs, base of the
  // relative paths of a list file, last folder at exit). The process's own working
  // folder is never changed, so that relative paths given on the command line keep
  // the meaning they have in the user's shell.
  std::string dossierCourant;
  std::string fichierListeASupprimer;
  std::string fichierLigneCommande;
  std::string scenarioLigneCommande;
  std::string fichierTrace;
  std::string fichierOptions;
  std::string fichierConfiguration;
  std::string fichierIdentification;
  std::string fichierAide;

  void reinitialiser() { *this = EtatCourant{}; }
};

// Process-wide scalars shared by the analysis and the views.
struct ScalairesPartages {
  int32_t seuilClasses = 3;
  int baseRelations = 1;
  bool demandeArret = false;
  bool analyseEnCours = false;
  int positionProgression = 0;
  int64_t limiteTailleOctets = 25 * 1024000LL;
};

}  // namespace varlen
