// Registry values. The current user's hive is an INI file under the XDG config home
// ($XDG_CONFIG_HOME, else ~/.config): Hadrel-Labs/Varlen.ini, the file that Qt's
// QSettings(IniFormat, UserScope, "Hadrel-Labs", "Varlen") uses, so that the window
// program may read and write it with QSettings as well. The machine hive (plug-ins) is
// the same file name under the first folder of $XDG_CONFIG_DIRS, else /etc/xdg.
//
// A registry key is a section named by its path, a value is a key of that section:
//   [Software\Hadrel-Labs\Ontologies\V8.5\fr]
//   UserPath=/home/ana/Documents/Varlen/Français
// Keys and value names are compared without regard to case, and "/" and "\" are the
// same separator, so the layout QSettings writes back ([Software] with the key
// "Hadrel-Labs\Ontologies\V8.5\fr\UserPath") is read as well. Values follow QSettings'
// escapes (\\, \", \t, \n, \r, \xHHHH, enclosing quotes, "@@" for a leading "@"); a
// value without any of these reads as written. Data are UTF-8 bytes.
#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "frame/ini.hpp"

namespace varlen {

class Registre {
 public:
  explicit Registre(std::filesystem::path fichier) : fichier_(std::move(fichier)) {}

  const std::filesystem::path& fichier() const { return fichier_; }

  // The value, or nullopt when the file, the key or the value is absent.
  std::optional<std::string> lire(std::string_view cle, std::string_view nom) const;
  // Sets a value (creating the key) and rewrites the file atomically; false on failure.
  bool ecrire(std::string_view cle, std::string_view nom, std::string_view donnee);

  // Hive files of the current user and of the machine.
  static std::filesystem::path cheminUtilisateur();
  static std::filesystem::path cheminMachine();

 private:
  std::filesystem::path fichier_;
};

// Registry keys of the program for a language file code ("fr").
std::string cleOntologies(std::string_view codeFichierLangue);  // UserPath, MultiUser
std::string cleProgramme(std::string_view codeFichierLangue);   // ProgramsPath
inline constexpr std::string_view kCleConvertisseurs = "Software\\Hadrel-Labs\\ConversionFilters\\V1.2";

// Escaping of a value as QSettings writes it, and its reverse.
std::string echapperValeurRegistre(std::string_view donnee);
std::string lireValeurRegistre(std::string_view brut);

}  // namespace varlen
