// A program installed in a temporary folder (<racine>/prefixe/bin/varlen with its
// Scenario, Text and Messages folders), with the XDG config and data homes pointed into
// the same temporary folder for the lifetime of the object.
#pragma once
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/dossier_temporaire.hpp"

// Construction saves the two XDG variables, points them into the temporary folder, then lays out
// the prefix with an empty program file, a scenario, a sample text and the staged catalogue.
// Destruction restores the variables before the folder member is removed. The environment belongs
// to the whole process, so objects whose lifetimes overlap must be destroyed in reverse order of
// creation.
class InstallationDeTest {
 public:
  InstallationDeTest() {
    namespace fs = std::filesystem;
    // Saving must precede the setenv calls, or the destructor would restore the temporary paths.
    garder("XDG_CONFIG_HOME", ancienConfig_);
    garder("XDG_DATA_HOME", ancienDonnees_);
    ::setenv("XDG_CONFIG_HOME", (racine() / "config").c_str(), 1);
    ::setenv("XDG_DATA_HOME", (racine() / "donnees").c_str(), 1);
    fs::create_directories(prefixe() / "bin");
    fs::create_directories(prefixe() / "Scenario");
    fs::create_directories(prefixe() / "Text");
    fs::create_directories(prefixe() / "Messages");
    ecrire(programme(), "");
    ecrire(prefixe() / "Scenario" / "Concepts FR V8.scn", "G#0V\t1\tconcepts\n");
    ecrire(prefixe() / "Text" / "exemple.txt", "Un texte d'exemple.\n");
    fs::copy_file(std::string(VARLEN_STAGE_DIR) + "/Messages/varlen.fr.txt",
                  prefixe() / "Messages" / "varlen.fr.txt");
  }
  ~InstallationDeTest() {
    restaurer("XDG_CONFIG_HOME", ancienConfig_);
    restaurer("XDG_DATA_HOME", ancienDonnees_);
  }
  InstallationDeTest(const InstallationDeTest&) = delete;
  InstallationDeTest& operator=(const InstallationDeTest&) = delete;

  std::filesystem::path racine() const { return dossier_.chemin(); }
  std::filesystem::path prefixe() const { return racine() / "prefixe"; }
  std::filesystem::path programme() const { return prefixe() / "bin" / "varlen"; }
  // The constructor creates neither this file nor its folder; ecrire makes missing parent folders
  // when a test needs them.
  std::filesystem::path registre() const { return racine() / "config" / "Hadrel-Labs" / "Varlen.ini"; }

  static void ecrire(const std::filesystem::path& chemin, const std::string& contenu) {
    std::filesystem::create_directories(chemin.parent_path());
    std::ofstream(chemin, std::ios::binary) << contenu;
  }
  // A file that cannot be opened gives an empty string, just as an empty file does.
  static std::string lire(const std::filesystem::path& chemin) {
    std::ifstream f(chemin, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
  }

 private:
  // An unset variable differs from one set to an empty string: present stays false, and restaurer
  // then removes the variable instead of setting it.
  struct Variable {
    bool present = false;
    std::string valeur;
  };
  static void garder(const char* nom, Variable& v) {
    if (const char* p = std::getenv(nom)) v = {true, p};
  }
  static void restaurer(const char* nom, const Variable& v) {
    if (v.present) ::setenv(nom, v.valeur.c_str(), 1);
    else ::unsetenv(nom);
  }

  DossierTemporaire dossier_;
  Variable ancienConfig_, ancienDonnees_;
};
