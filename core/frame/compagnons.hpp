// Companion programs and plug-ins of the Outils menu. The four companion programs of
// the family are found beside the program or on the PATH under their Linux names; up to
// four plug-ins are declared in the machine-wide hive (the system XDG configuration).
// The core only finds them and prepares how they are started (program and argument
// list, never a shell command line); the window starts them.
#pragma once
#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace varlen {

class Registre;

enum class Compagnon : int { Vrek = 0, Harvell, Polvin, Holmbry };
inline constexpr int NOMBRE_COMPAGNONS = 4;
inline constexpr int NOMBRE_GREFFONS = 4;

struct ProgrammeCompagnon {
  bool trouve = false;
  std::filesystem::path executable;
  std::string libelle;  // UTF-8 caption of the menu item
};

// The file name of a companion program: "vrek" + language code ("vrekfr"),
// "harvell1", "polvin", "holmbry".
std::string nomExecutableCompagnon(Compagnon c, std::string_view codeLangue);

// Looks for each companion program in `dossierProgrammes` (the folder of the running
// program), then in each folder of `path` (the PATH value); a file counts when it is a
// regular file the user may execute.
std::array<ProgrammeCompagnon, NOMBRE_COMPAGNONS> DetecterCompagnons(const std::filesystem::path& dossierProgrammes,
                                                                     std::string_view path, std::string_view codeLangue,
                                                                     std::string_view libelleHarvell);

struct Greffon {
  bool existe = false;   // Path is not empty
  bool visible = false;  // existe and Options is not "Directory"
  std::string libelle;   // "Unknown plugin" when empty
  std::string chemin;
  std::string options;
};

// Key of plug-in n (1..4) in the machine hive.
std::string cleGreffon(int n);
std::array<Greffon, NOMBRE_GREFFONS> DetecterGreffons(const Registre& machine);

// The separators of the Outils menu: before the companion items when any companion or
// plug-in was found; before Polvin and Holmbry when either was found.
struct SeparateursOutils {
  bool avantCompagnons = false;
  bool avantPolvin = false;
};
SeparateursOutils separateursOutils(const std::array<ProgrammeCompagnon, NOMBRE_COMPAGNONS>& c,
                                    const std::array<Greffon, NOMBRE_GREFFONS>& g);

// The argument list of a plug-in: its Options value cut into words as a shell would
// (blanks separate, double and single quotes group, a backslash escapes), without
// any expansion.
std::vector<std::string> argumentsGreffon(std::string_view options);

// Writes the item list (one line per item, UTF-8) into a new private temporary file
// (mode 0600) in `dossier`, its name starting with `prefixe`; the path, or empty on
// failure (nothing left behind).
std::filesystem::path EcrireListeTemporaire(const std::vector<std::string>& items, const std::filesystem::path& dossier,
                                            std::string_view prefixe);

}  // namespace varlen
