/*
 * Finds the programs and plug-ins offered by a menu and prepares what is needed to start them.
 * Companion programs are searched as files in an ordered list of folders, plug-ins are read from
 * the registry-like store, and separateursOutils combines both results. argumentsGreffon and
 * EcrireListeTemporaire stand apart: one cuts an option string into arguments, the other writes a
 * list to a new file.
 */
#include "frame/compagnons.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include "frame/encodage.hpp"
#include "frame/registre.hpp"

namespace varlen {

namespace fs = std::filesystem;

std::string nomExecutableCompagnon(Compagnon c, std::string_view codeLangue) {
  switch (c) {
    case Compagnon::Vrek: return "vrek" + std::string(codeLangue);
    case Compagnon::Harvell: return "harvell1";
    case Compagnon::Polvin: return "polvin";
    case Compagnon::Holmbry: return "holmbry";
  }
  return {};
}

namespace {
bool executable(const fs::path& p) {
  std::error_code ec;
  // Folders usually carry the execute bit too, hence the test for a regular file. The error code
  // overload makes a missing path count as false instead of throwing.
  return fs::is_regular_file(p, ec) && ::access(p.c_str(), X_OK) == 0;
}
}  // namespace

std::array<ProgrammeCompagnon, NOMBRE_COMPAGNONS> DetecterCompagnons(const fs::path& dossierProgrammes,
                                                                     std::string_view path, std::string_view codeLangue,
                                                                     std::string_view libelleHarvell) {
  std::vector<fs::path> dossiers;
  // Placed first, so a program beside the running one wins over one of the same name on the PATH.
  if (!dossierProgrammes.empty()) dossiers.push_back(dossierProgrammes);
  // Empty PATH entries mean the working folder to a shell; they are not searched here.
  for (size_t debut = 0; debut <= path.size();) {
    size_t fin = path.find(':', debut);
    if (fin == std::string_view::npos) fin = path.size();
    const std::string_view d = path.substr(debut, fin - debut);
    // Relative entries are dropped along with empty ones: "/usr/bin::bin" adds only /usr/bin.
    if (!d.empty() && d.front() == '/') dossiers.emplace_back(std::string(d));
    debut = fin + 1;
  }
  // Indexed by Compagnon. The null entry belongs to Harvell, whose caption comes from the caller;
  // building a string from it would be undefined behaviour.
  static const char* const kLibelles[] = {"Vrek", nullptr, "Polvin", "Holmbry"};
  std::array<ProgrammeCompagnon, NOMBRE_COMPAGNONS> v;
  for (int k = 0; k < NOMBRE_COMPAGNONS; ++k) {
    const Compagnon c = Compagnon(k);
    v[size_t(k)].libelle = c == Compagnon::Harvell ? std::string(libelleHarvell) : kLibelles[k];
    const std::string nom = nomExecutableCompagnon(c, codeLangue);
    for (const fs::path& d : dossiers)
      if (executable(d / nom)) {
        v[size_t(k)].trouve = true;
        v[size_t(k)].executable = d / nom;
        break;
      }
  }
  return v;
}

std::string cleGreffon(int n) { return "Software\\Norvak\\Mirrowen\\Plugins\\Plugin" + std::to_string(n); }

std::array<Greffon, NOMBRE_GREFFONS> DetecterGreffons(const Registre& machine) {
  std::array<Greffon, NOMBRE_GREFFONS> v;
  for (int n = 1; n <= NOMBRE_GREFFONS; ++n) {
    Greffon& g = v[size_t(n - 1)];
    const std::string cle = cleGreffon(n);
    g.chemin = machine.lire(cle, "Path").value_or("");
    g.libelle = machine.lire(cle, "Label").value_or("");
    g.options = machine.lire(cle, "Options").value_or("");
    // Presence depends on the path alone. A plug-in whose options read "directory", in any case,
    // exists but is not visible, and still counts for the separator.
    g.existe = !g.chemin.empty();
    if (g.libelle.empty()) g.libelle = "Unknown plugin";
    g.visible = g.existe && enMinuscules(g.options) != "directory";
  }
  return v;
}

SeparateursOutils separateursOutils(const std::array<ProgrammeCompagnon, NOMBRE_COMPAGNONS>& c,
                                    const std::array<Greffon, NOMBRE_GREFFONS>& g) {
  SeparateursOutils s;
  for (const ProgrammeCompagnon& p : c) s.avantCompagnons |= p.trouve;
  for (const Greffon& x : g) s.avantCompagnons |= x.existe;
  s.avantPolvin = c[size_t(Compagnon::Polvin)].trouve || c[size_t(Compagnon::Holmbry)].trouve;
  return s;
}

// dans records that a word has begun even if it is still empty, so '' gives an empty argument: -a
// "b c" '' yields three words, -a, b c and an empty one. Inside single quotes a backslash is an
// ordinary character, as is one at the very end. An unclosed quote runs to the end of the text.
std::vector<std::string> argumentsGreffon(std::string_view options) {
  std::vector<std::string> v;
  std::string courant;
  bool dans = false;
  char guillemet = 0;
  for (size_t i = 0; i < options.size(); ++i) {
    const char c = options[i];
    if (guillemet) {
      if (c == guillemet) {
        guillemet = 0;
      } else if (c == '\\' && guillemet == '"' && i + 1 < options.size()) {
        courant += options[++i];
      } else {
        courant += c;
      }
    } else if (c == '"' || c == '\'') {
      guillemet = c;
      dans = true;
    } else if (c == '\\' && i + 1 < options.size()) {
      courant += options[++i];
      dans = true;
    } else if (c == ' ' || c == '\t') {
      if (dans) v.push_back(std::move(courant));
      // A moved-from string has an unspecified value, so it is cleared before the next word.
      courant.clear();
      dans = false;
    } else {
      courant += c;
      dans = true;
    }
  }
  if (dans) v.push_back(std::move(courant));
  return v;
}

fs::path EcrireListeTemporaire(const std::vector<std::string>& items, const fs::path& dossier, std::string_view prefixe) {
  std::string modele = (dossier / (std::string(prefixe) + "XXXXXX")).string();
  const int fd = ::mkstemp(modele.data());  // created 0600, never an existing file
  if (fd < 0) return {};
  std::string texte;
  for (const std::string& item : items) {
    texte += item;
    texte += '\n';
  }
  bool ok = true;
  // write may accept only part of the data, so the loop resumes at the first byte not yet written.
  for (size_t fait = 0; ok && fait < texte.size();) {
    const ssize_t n = ::write(fd, texte.data() + fait, texte.size() - fait);
    if (n <= 0) ok = false;
    else fait += size_t(n);
  }
  // close stands on the left of && so that the descriptor is released even after a failed write;
  // its own failure also discards the file.
  ok = ::close(fd) == 0 && ok;
  if (!ok) {
    ::unlink(modele.c_str());
    return {};
  }
  // After a success nothing here deletes the file; that is left to whoever receives the path.
  return modele;
}

}  // namespace varlen
