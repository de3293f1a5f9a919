/*
 * Derives the program's folders and file names from the program file, then moves the user's part
 * of them into a data folder when several users share the installation. calculerDossiers must run
 * first, since procedureMultiUtilisateur replaces some of its paths and reuses the name of its
 * options file. The registry remembers the first-run choice, so later starts skip the wizard. In
 * Consultation mode the state may change, but this code writes neither registry values nor
 * folders.
 */
#include "frame/dossiers.hpp"

#include <unistd.h>

#include <cstdlib>
#include <system_error>

#include "frame/configuration.hpp"
#include "frame/contexte.hpp"
#include "frame/encodage.hpp"
#include "frame/fichiers_defaut.hpp"
#include "frame/registre.hpp"

namespace varlen {

namespace fs = std::filesystem;

fs::path dossierProgramme(const fs::path& fichierProgramme) {
  fs::path dossier = fichierProgramme.parent_path();
  // A bare file name has an empty parent and takes the same fixed folder as a file at the root.
  if (dossier.empty() || dossier == dossier.root_path()) return "/Varlen";
  return dossier.parent_path();
}

fs::path dossierDonneesXdg() {
  const char* v = std::getenv("XDG_DATA_HOME");
  // A relative value is ignored and the home folder is used instead.
  if (v && *v == '/') return v;
  const char* home = std::getenv("HOME");
  return fs::path(home && *home ? home : "/") / ".local" / "share";
}

void calculerDossiers(EtatCourant& e, const ReglagesLangue& reglages, const fs::path& fichierProgramme) {
  fs::path programme = dossierProgramme(fichierProgramme);
  e.dossierProgramme = programme.string();
  e.motifDictionnaire =
      (programme / "Dico" / (std::string(ReglagesLangue::codeFichier(reglages.codeLangue())) + "glex.*"))
          .string();
  e.dossierScenario = (programme / "Scenario").string();
  e.dossierDelimiteurs = e.dossierScenario;
  e.dossierFichiersDefaut = e.dossierScenario;
  e.dossierTextes = (programme / "Text").string();
  e.fichierTrace = (programme / "Trace.log").string();
  e.dossierUtilisateur.clear();
  e.multiUtilisateur = false;

  fs::path fichier = fichierProgramme;
  e.fichierProgramme = fichier.string();
  // replace_extension changes its object, so each name starts from a fresh copy. For
  // /opt/v/bin/varlen the options file is /opt/v/bin/varlen.prm, beside the program and not in the
  // program folder /opt/v.
  e.fichierOptions = fs::path(fichier).replace_extension(".prm").string();
  fs::path configuration = fs::path(fichier).replace_extension(".INI");
  std::error_code ec;
  // ".INI" wins when both files exist, and is also the name kept when neither does.
  if (!fs::exists(configuration, ec)) {
    fs::path minuscules = fs::path(fichier).replace_extension(".ini");
    if (fs::exists(minuscules, ec)) configuration = minuscules;
  }
  e.fichierConfiguration = configuration.string();
  e.fichierIdentification = fichierIdentificationPour(configuration).string();
  e.fichierAide = (programme / "help" / "index.html").string();
}

ChoixInstallation choixAutomatique(const EtatCourant& e, std::string_view nomLangueUtf8) {
  ChoixInstallation c;
  fs::path dossierOptions = fs::path(e.fichierOptions).parent_path();
  // An options file without a folder part cannot be tested here and leads to the multi-user
  // choice.
  if (!dossierOptions.empty() && ::access(dossierOptions.c_str(), W_OK) == 0) return c;
  c.multiUtilisateur = true;
  c.dossierDonnees = dossierDonneesXdg() / "Varlen" / std::string(nomLangueUtf8);
  c.copierTextesExemple = true;
  return c;
}

void procedureMultiUtilisateur(Contexte& ctx, Registre& registre, IAssistantInstallation* assistant,
                               ModeDossiers mode) {
  EtatCourant& e = ctx.etat;
  const bool installer = mode == ModeDossiers::Installation;
  const std::string code = ReglagesLangue::codeFichier(ctx.reglages.codeLangue());
  const std::string cle = cleOntologies(code);
  std::error_code ec;

  // Stays empty for a single user; the redirection of folders below depends on that alone.
  std::string dossierDonnees;
  std::string cheminUtilisateur = registre.lire(cle, "UserPath").value_or("");
  if (cheminUtilisateur.empty()) {
    // First run for this user.
    std::optional<ChoixInstallation> choix;
    if (assistant && installer) choix = assistant->choisir(e);
    const bool choisi = choix.has_value();
    // Reached without a wizard, after a closed wizard and in Consultation mode, so a choice exists
    // from here on.
    if (!choix)
      choix = choixAutomatique(e, ansiVersUtf8(ctx.catalogue.message(
                                      ReglagesLangue::messageNom(ctx.reglages.codeLangue()))));
    e.copierTextesExemple = choix->copierTextesExemple;
    if (choix->multiUtilisateur) dossierDonnees = choix->dossierDonnees.string();
    // A wizard closed without a choice is asked again at the next start.
    if (installer && (choisi || !assistant)) {
      if (choix->multiUtilisateur) {
        registre.ecrire(cle, "MultiUser", "1");
        registre.ecrire(cle, "UserPath", dossierDonnees);
      } else {
        registre.ecrire(cle, "MultiUser", "0");
        // A single user gets a path too: a non-empty UserPath marks the first run as done, while
        // MultiUser "0" keeps the next start from using it as a data folder.
        registre.ecrire(cle, "UserPath", fs::path(e.fichierOptions).parent_path().string());
      }
    }
  } else if (registre.lire(cle, "MultiUser").value_or("") == "1") {
    dossierDonnees = cheminUtilisateur;
  }

  if (!dossierDonnees.empty()) {
    e.multiUtilisateur = true;
    e.dossierUtilisateur = dossierDonnees;
    fs::path donnees = dossierDonnees;
    fs::path scenario = donnees / "Scenario";
    // Tested before the folder is created, because the answer later decides whether the default
    // files are copied. An existing Scenario folder is left as the user has it.
    bool scenarioExiste = fs::is_directory(scenario, ec);
    if (installer) {
      fs::create_directories(donnees, ec);
      if (!scenarioExiste) fs::create_directories(scenario, ec);
    }
    // In Consultation mode a missing Scenario folder leaves the paths set by calculerDossiers in
    // place.
    if (installer || scenarioExiste) {
      e.dossierScenario = scenario.string();
      e.dossierDelimiteurs = e.dossierScenario;
    }
    e.dossierTextes = (donnees / "Text").string();
    // Only the folder changes: /opt/v/bin/varlen.prm becomes varlen.prm in the data folder.
    e.fichierOptions = (donnees / fs::path(e.fichierOptions).filename()).string();
    // Runs once the state already names the new folders.
    if (installer && !scenarioExiste) copierFichiersDefaut(ctx);
  }

  if (installer) {
    const std::string cleProg = cleProgramme(code);
    std::string dossierFichier = fs::path(e.fichierProgramme).parent_path().string();
    // Written only when the program has moved or was never recorded, which spares a registry write
    // at each start.
    if (registre.lire(cleProg, "ProgramsPath").value_or("") != dossierFichier)
      registre.ecrire(cleProg, "ProgramsPath", dossierFichier);
  }
}

}  // namespace varlen
