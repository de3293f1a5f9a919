// Folders of the program and the per-user data folder.
//
// The program folder is the parent of the folder that holds the program file
// (<prefix>/bin/varlen gives <prefix>); the dictionaries, the default Scenario files,
// the sample texts and the trace file live under it. In multi-user mode the user's
// Scenarios, Delimiters, texts and options file live in a data folder recorded in the
// registry (registre.hpp) the first time the program runs.
#pragma once
#include <filesystem>
#include <optional>
#include <string>

#include "frame/etat.hpp"
#include "frame/reglages.hpp"

namespace varlen {

class Contexte;
class Registre;

inline constexpr const char* kScenarioParDefaut = "Concepts FR V8.scn";

// The program folder for a program file: the parent of its folder; for a file at the
// root of the file system ("/varlen") the folder "/Varlen".
std::filesystem::path dossierProgramme(const std::filesystem::path& fichierProgramme);

// Fills the folders and file names of the current state from the program file: program
// folder, dictionary pattern (program folder/Dico/<code>glex.*), Scenario, Delimiters,
// default files and text folders, trace file, options file (program file with ".prm"),
// configuration file (".INI", or ".ini" when only that one exists), identification file
// and help pages. The user data folder is cleared (single-user until the multi-user
// procedure says otherwise).
void calculerDossiers(EtatCourant& etat, const ReglagesLangue& reglages,
                      const std::filesystem::path& fichierProgramme);

// The first-run choice between one user and several users.
struct ChoixInstallation {
  bool multiUtilisateur = false;
  std::filesystem::path dossierDonnees;  // the data folder, multi-user only
  bool copierTextesExemple = false;
};

// Implemented by the window program with its setup wizard.
class IAssistantInstallation {
 public:
  virtual ~IAssistantInstallation() = default;
  // Shows the wizard; nullopt when it was closed without a choice.
  virtual std::optional<ChoixInstallation> choisir(const EtatCourant& etat) = 0;
};

// The choice made without a wizard: one user when the folder of the options file (the
// program file's folder) is writable, else several users with the data folder
// <XDG data home>/Varlen/<language name> and the sample texts copied.
ChoixInstallation choixAutomatique(const EtatCourant& etat, std::string_view nomLangueUtf8);

// How much the multi-user procedure may change on disk.
enum class ModeDossiers {
  Installation,  // the window program: records the first-run choice, creates folders
  Consultation,  // tools and the command line: reads the registry only; a data folder
                 // without a Scenario folder falls back to the default files folder
};

// The multi-user folder procedure, run after the configuration file when MultiUserSetup
// is on: reads UserPath and MultiUser under cleOntologies(); on the first run asks the
// wizard (or takes choixAutomatique) and records the choice; in multi-user mode points
// the Scenario, Delimiters and text folders and the options file into the data folder,
// creating the data and Scenario folders (and copying the default files into a new
// Scenario folder); finally records ProgramsPath under cleProgramme(). Registry and
// folder errors are ignored.
void procedureMultiUtilisateur(Contexte& ctx, Registre& registre, IAssistantInstallation* assistant,
                               ModeDossiers mode = ModeDossiers::Installation);

// XDG base folders ($XDG_DATA_HOME, else ~/.local/share).
std::filesystem::path dossierDonneesXdg();

}  // namespace varlen
