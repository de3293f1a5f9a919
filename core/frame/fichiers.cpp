/*
 * Replaces files in two steps: ecrireTemporaire builds a complete, flushed file beside the target,
 * then the public function renames it over the target, so a reader finds either the old bytes or
 * the new ones. Both names must share a folder because rename cannot cross file systems.
 * copierFichier joins this path to lireFichierEntier, so the whole source is held in memory during
 * a copy. Failures come back as false, nullopt or 0, without a message.
 */
#include "frame/fichiers.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <system_error>

namespace varlen {

namespace fs = std::filesystem;

namespace {

// Writes `contenu` to a new temporary file beside `cible`, with the permissions of the
// file it will replace (else 0666 less the umask), flushed to disk. Returns its name.
std::optional<std::string> ecrireTemporaire(const fs::path& cible, std::string_view contenu) {
  fs::path dossier = cible.parent_path();
  // A bare file name has an empty parent, which would otherwise give a path at the root; "." keeps
  // the temporary file in the working folder.
  std::string modele = (dossier.empty() ? fs::path(".") : dossier).string() + "/." +
                       cible.filename().string() + ".XXXXXX";
  int fd = ::mkstemp(modele.data());
  if (fd < 0) return std::nullopt;
  const char* p = contenu.data();
  size_t reste = contenu.size();
  bool ok = true;
  // write may accept fewer bytes than asked, so the loop advances by what was taken; a call
  // interrupted by a signal is simply repeated.
  while (reste > 0) {
    ssize_t n = ::write(fd, p, reste);
    if (n < 0) {
      if (errno == EINTR) continue;
      ok = false;
      break;
    }
    p += n;
    reste -= size_t(n);
  }
  struct stat st {};
  if (ok) {
    // mkstemp creates the file readable by its owner alone, so the mode must be set before the
    // rename exposes it.
    if (::stat(cible.c_str(), &st) == 0) {
      ::fchmod(fd, st.st_mode & 07777);
    } else {
      // umask has no form that merely reads it: it is set to 0 and put back at once.
      mode_t masque = ::umask(0);
      ::umask(masque);
      ::fchmod(fd, 0666 & ~masque);
    }
  }
  if (ok && ::fsync(fd) != 0) ok = false;
  // The descriptor is closed even after an error, and a failing close counts too, since some file
  // systems report a lost write there.
  if (::close(fd) != 0) ok = false;
  if (!ok) {
    ::unlink(modele.c_str());
    return std::nullopt;
  }
  return modele;
}

}  // namespace

bool ecrireFichierAtomique(const fs::path& cible, std::string_view contenu, bool creerDossiers) {
  std::error_code ec;
  fs::path dossier = cible.parent_path();
  if (creerDossiers && !dossier.empty()) fs::create_directories(dossier, ec);
  auto temporaire = ecrireTemporaire(cible, contenu);
  if (!temporaire) return false;
  if (::rename(temporaire->c_str(), cible.c_str()) != 0) {
    ::unlink(temporaire->c_str());
    return false;
  }
  return true;
}

bool copierFichier(const fs::path& source, const fs::path& cible) {
  auto contenu = lireFichierEntier(source);
  if (!contenu) return false;
  std::error_code ec;
  auto date = fs::last_write_time(source, ec);
  if (ec) return false;
  auto temporaire = ecrireTemporaire(cible, *contenu);
  if (!temporaire) return false;
  // The date is set before the rename, so the target does not appear under its name with the time
  // of the copy.
  fs::last_write_time(*temporaire, date, ec);
  if (ec || ::rename(temporaire->c_str(), cible.c_str()) != 0) {
    ::unlink(temporaire->c_str());
    return false;
  }
  return true;
}

std::optional<std::string> lireFichierEntier(const fs::path& chemin) {
  // A folder opens as a stream whose end lies beyond any memory: only files are read.
  std::error_code ec;
  if (fs::is_directory(chemin, ec)) return std::nullopt;
  std::ifstream f(chemin, std::ios::binary);
  if (!f) return std::nullopt;
  std::string s;
  f.seekg(0, std::ios::end);
  auto taille = f.tellg();
  if (taille < 0) return std::nullopt;
  s.resize(size_t(taille));
  f.seekg(0);
  if (!s.empty() && !f.read(s.data(), std::streamsize(s.size()))) return std::nullopt;
  return s;
}

int32_t dateFichierCompacte(const fs::path& chemin) {
  struct stat st {};
  if (::stat(chemin.c_str(), &st) != 0) return 0;
  std::tm t{};
  time_t secondes = st.st_mtime;
  if (!::localtime_r(&secondes, &t)) return 0;
  // The packed year counts from 1980 and has no room for earlier ones.
  if (t.tm_year < 80) return 0;
  // Year from bit 9, month from bit 5, then day; seconds are halved to fit five bits. 5 March 2024
  // gives 44<<9 | 3<<5 | 5 = 22629, and 14:30:20 gives 14<<11 | 30<<5 | 10 = 29642.
  uint32_t date = uint32_t((t.tm_year - 80) << 9 | (t.tm_mon + 1) << 5 | t.tm_mday);
  uint32_t heure = uint32_t(t.tm_hour << 11 | t.tm_min << 5 | (t.tm_sec / 2));
  // From 2044 on the year reaches 64 and sets the top bit, so the result is negative.
  return int32_t(date << 16 | heure);
}

}  // namespace varlen
