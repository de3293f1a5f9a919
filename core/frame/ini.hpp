// Private-profile (".INI") files: the configuration and identification files beside the
// program and the file that stands in for the registry. Sections and keys are compared
// without regard to ASCII case; values are trimmed of blanks and tabs and lose one pair
// of enclosing quotes ('...' or "..."); the first section of a name and the first key of
// a name in it win, as with the system's private-profile functions. Values are returned
// as the bytes of the file (no character set conversion).
#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace varlen {

class FichierIni {
 public:
  // One key line as read: its section (as written), key and value (trimmed, unquoted).
  struct Entree {
    std::string section;
    std::string cle;
    std::string valeur;
  };

  FichierIni() = default;
  explicit FichierIni(std::string_view texte) { analyser(texte); }

  // Reads the file; false (and an empty profile) when it cannot be read.
  bool charger(const std::filesystem::path& chemin);
  void analyser(std::string_view texte);

  // Value of a key, or nullopt when the section or the key is absent. A key present
  // with an empty value gives "".
  std::optional<std::string> valeur(std::string_view section, std::string_view cle) const;
  // Value, or `defaut` when absent (GetPrivateProfileString).
  std::string lire(std::string_view section, std::string_view cle, std::string_view defaut) const;

  // Sets a key: replaces the value of the existing line, else adds the key at the end of
  // its section, else adds the section at the end of the file. Other lines are kept.
  void ecrire(std::string_view section, std::string_view cle, std::string_view valeur);

  // Every key line, in file order.
  std::vector<Entree> entrees() const;

  // The text of the profile, lines ended by "\n".
  std::string texte() const;
  // Writes the profile atomically, creating the folder when needed.
  bool enregistrer(const std::filesystem::path& chemin) const;

 private:
  struct Ligne {
    std::string brut;     // the line as written (without its end)
    std::string section;  // section header: its name; else empty
    std::string cle;      // key line: its key; else empty
    bool estSection = false;
    bool estCle = false;
  };
  // Index of the header of the first section of that name, or -1.
  long chercherSection(std::string_view section) const;
  // Index of the first key line of that name after header `debut`, or -1.
  long chercherCle(long debut, std::string_view cle) const;
  static Ligne analyserLigne(std::string_view brut);
  static std::string valeurDeLigne(std::string_view brut);

  std::vector<Ligne> lignes_;
};

// ASCII case-insensitive equality, as used for section and key names.
bool egaleSansCasse(std::string_view a, std::string_view b);

// Without leading and trailing blanks and tabs (and a final carriage return).
std::string_view rognerBlancs(std::string_view s);

// A decimal integer written alone (an optional sign, digits, nothing else); nullopt
// otherwise.
std::optional<long> lireEntier(std::string_view v);

// A yes/no value of the configuration files: yes when its first three characters are
// "oui", compared without regard to case.
bool valeurOui(std::string_view valeur);

}  // namespace varlen
