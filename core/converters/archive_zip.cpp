/*
 * Opens a zip-based document read-only through libzip and returns its entries as whole strings,
 * within limits on size. The constructor turns away compound files, opens the archive and caches
 * the entry names, which contient searches; lire then decompresses one entry per call, adding to a
 * running total shared by all reads of the object. Failures surface as ErreurConversion, with a
 * distinct reason for encrypted content, while an absent entry is an ordinary empty result.
 * resoudreCible converts a target written inside one entry into a name that lire can look up.
 */
#include "converters/archive_zip.hpp"

#include <zip.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <memory>

#include "converters/conteneur_ole.hpp"
#include "converters/texte_converti.hpp"

namespace varlen {

namespace {
[[noreturn]] void echec(std::string detail) {
  throw ErreurConversion(etape::Ouverture, raison::Initialisation, std::move(detail));
}
}  // namespace

// The second signature is the end record that opens an archive with no entries. A file under 4
// bytes or one that cannot be opened gives false.
bool ArchiveZip::estPaquet(const std::filesystem::path& chemin) {
  std::ifstream f(chemin, std::ios::binary);
  char debut[4] = {};
  if (!f.read(debut, 4)) return false;
  return std::memcmp(debut, "PK\x03\x04", 4) == 0 || std::memcmp(debut, "PK\x05\x06", 4) == 0;
}

ArchiveZip::ArchiveZip(const std::filesystem::path& chemin, uint64_t maxTailleEntree, uint64_t maxTailleTotale)
    : maxEntree_(maxTailleEntree), maxTotal_(maxTailleTotale) {
  if (ConteneurOle::estConteneur(chemin)) {
    // An Office package saved with a password is a compound file that holds the
    // encrypted package.
    bool chiffre = false;
    // A compound file that cannot be parsed counts as not encrypted and ends in the general
    // failure below. The verdict is thrown after the try, out of reach of its catch.
    try {
      ConteneurOle ole(chemin);
      chiffre = ole.contient("EncryptedPackage") || ole.contient("EncryptionInfo");
    } catch (const std::exception&) {
    }
    if (chiffre)
      throw ErreurConversion(etape::MotDePasse, raison::MotDePasse, "document chiffré");
    echec("conteneur composé et non archive zip");
  }
  int erreur = 0;
  // ZIP_CHECKCONS makes libzip compare the headers with the central directory and refuse an
  // inconsistent archive at opening rather than during a read.
  zip_ = zip_open(chemin.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &erreur);
  if (!zip_) {
    if (erreur == ZIP_ER_NOZIP || erreur == ZIP_ER_INCONS || erreur == ZIP_ER_EOF)
      echec("archive zip tronquée ou endommagée");
    if (erreur == ZIP_ER_OPEN || erreur == ZIP_ER_NOENT || erreur == ZIP_ER_READ)
      throw ErreurConversion(etape::Aucune, raison::NonCharge, "fichier illisible");
    echec("archive zip illisible");
  }
  zip_int64_t n = zip_get_num_entries(zip_, 0);
  // The handle is closed by hand because the destructor does not run when a constructor throws.
  if (n < 0 || uint64_t(n) > kMaxEntrees) {
    zip_close(zip_);
    zip_ = nullptr;
    echec("archive zip de plus de 20 000 entrées");
  }
  noms_.reserve(size_t(n));
  for (zip_int64_t i = 0; i < n; ++i) {
    const char* nom = zip_get_name(zip_, zip_uint64_t(i), ZIP_FL_ENC_GUESS);
    noms_.emplace_back(nom ? nom : "");
  }
}

ArchiveZip::~ArchiveZip() {
  // Discarding closes the archive without trying to write anything back.
  if (zip_) zip_discard(zip_);
}

// Exact, case-sensitive match. lire falls back to ignoring case, so it can succeed on a name for
// which this returns false.
bool ArchiveZip::contient(std::string_view nom) const {
  return std::find(noms_.begin(), noms_.end(), nom) != noms_.end();
}

std::optional<std::string> ArchiveZip::lire(std::string_view nomVu) {
  std::string nom(nomVu);
  zip_int64_t index = zip_name_locate(zip_, nom.c_str(), 0);
  if (index < 0) index = zip_name_locate(zip_, nom.c_str(), ZIP_FL_NOCASE);
  if (index < 0) return std::nullopt;
  zip_stat_t st;
  zip_stat_init(&st);
  if (zip_stat_index(zip_, zip_uint64_t(index), 0, &st) != 0) echec("entrée " + nom + " illisible");
  if ((st.valid & ZIP_STAT_ENCRYPTION_METHOD) && st.encryption_method != ZIP_EM_NONE)
    throw ErreurConversion(etape::MotDePasse, raison::MotDePasse, "entrée chiffrée " + nom);
  uint64_t annonce = (st.valid & ZIP_STAT_SIZE) ? st.size : 0;
  // Refuses on the announced size before decompressing anything. A missing size counts as 0 and
  // leaves the decision to the loop below.
  if (annonce > maxEntree_ || totalLu_ + annonce > maxTotal_)
    echec("entrée " + nom + " trop grande une fois décompressée (bombe zip ?)");
  zip_file_t* f = zip_fopen_index(zip_, zip_uint64_t(index), 0);
  if (!f) {
    if (zip_error_code_zip(zip_get_error(zip_)) == ZIP_ER_NOPASSWD)
      throw ErreurConversion(etape::MotDePasse, raison::MotDePasse, "entrée chiffrée " + nom);
    echec("entrée " + nom + " illisible");
  }
  // Closes the entry on each way out, including the throws inside the loop.
  std::unique_ptr<zip_file_t, int (*)(zip_file_t*)> garde(f, zip_fclose);
  // The declared size is not trusted: reading stops at the bounds whatever it says.
  std::string r;
  // The announced size only guides the reservation, capped at 64 MiB: an entry announcing 200 MiB
  // reserves at most 64 and grows as data arrives.
  r.reserve(size_t(std::min<uint64_t>(annonce, std::min<uint64_t>(maxEntree_, 64 << 20))));
  char tampon[1 << 16];
  for (;;) {
    zip_int64_t lu = zip_fread(f, tampon, sizeof tampon);
    if (lu < 0) echec("entrée " + nom + " endommagée");
    if (lu == 0) break;
    r.append(tampon, size_t(lu));
    // The total is not reset between calls, so reading the same entry twice counts twice.
    totalLu_ += uint64_t(lu);
    if (r.size() > maxEntree_ || totalLu_ > maxTotal_)
      echec("entrée " + nom + " trop grande une fois décompressée (bombe zip ?)");
  }
  return r;
}

// From "word/document.xml", "../media/a.png" gives "word/../media/a.png", then "media/a.png". A
// leading slash ignores the source folder.
std::string resoudreCible(std::string_view source, std::string_view cible) {
  std::string base;
  if (!cible.empty() && cible[0] == '/') {
    cible.remove_prefix(1);
  } else {
    size_t p = source.rfind('/');
    if (p != std::string_view::npos) base = std::string(source.substr(0, p + 1));
  }
  std::string chemin = base + std::string(cible);
  // "." and ".." segments.
  std::vector<std::string> parties;
  size_t debut = 0;
  while (debut <= chemin.size()) {
    size_t fin = chemin.find('/', debut);
    if (fin == std::string::npos) fin = chemin.size();
    std::string partie = chemin.substr(debut, fin - debut);
    if (partie == "..") {
      // A ".." with nothing left to remove is dropped, so the result cannot climb above the
      // archive root.
      if (!parties.empty()) parties.pop_back();
    } else if (!partie.empty() && partie != ".") {
      parties.push_back(partie);
    }
    debut = fin + 1;
  }
  std::string r;
  for (size_t i = 0; i < parties.size(); ++i) r += (i ? "/" : "") + parties[i];
  return r;
}

}  // namespace varlen
