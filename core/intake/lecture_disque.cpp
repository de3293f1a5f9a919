/*
 * Delivers a file in blocks of 65536 bytes while a background thread fills one buffer with the
 * block that follows. LireBloc copies that buffer when it is ready, else reads the file itself,
 * and then signals the thread. Both sides read through lireFichier with verrou_ held, so blocks
 * leave in file order and restants_ stays in step with the descriptor. Ouvrir raises no signal, so
 * the first block is usually read directly.
 */
#include "intake/lecture_disque.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace varlen {

TThreadDeLectureDisque::TThreadDeLectureDisque()
    : prefetch_(new char[TAILLE_BLOC]), fil_([this] { boucle(); }) {}

TThreadDeLectureDisque::~TThreadDeLectureDisque() {
  {
    std::lock_guard<std::mutex> l(verrou_);
    terminer_ = true;
    fermerSousVerrou();
  }
  evenement_.notify_all();
  fil_.join();
}

void TThreadDeLectureDisque::boucle() {
  std::unique_lock<std::mutex> l(verrou_);
  while (!terminer_) {
    if (!blocPret_ && fd_ >= 0 && restants_ > 0) {
      const size_t n = size_t(restants_ < int64_t(TAILLE_BLOC) ? restants_ : int64_t(TAILLE_BLOC));
      const long lus = lireFichier(prefetch_.get(), n);
      if (lus > 0) {
        longueurPrefetch_ = size_t(lus);
        blocPret_ = true;
        ++blocsPrefetches_;
      }
    }
    // LireBloc raises the signal with the lock held, so a signal found here was already answered
    // by the pass above and can be lowered.
    signale_ = false;
    evenement_.wait(l, [this] { return signale_ || terminer_; });
  }
}

long TThreadDeLectureDisque::lireFichier(char* destination, size_t longueur) {
  size_t total = 0;
  while (total < longueur) {
    const ssize_t n = ::read(fd_, destination + total, longueur - total);
    if (n < 0) {
      if (errno == EINTR) continue;
      fermerSousVerrou();
      return -1;
    }
    if (n == 0) break;  // the file became shorter than announced
    total += size_t(n);
  }
  // A short read counts as the end of the file. With 70000 bytes, the first block leaves 4464; the
  // second asks for those and leaves 0.
  restants_ = total < longueur ? 0 : restants_ - int64_t(total);
  return long(total);
}

void TThreadDeLectureDisque::fermerSousVerrou() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  restants_ = 0;
  blocPret_ = false;
  longueurPrefetch_ = 0;
}

bool TThreadDeLectureDisque::Ouvrir(const std::string& chemin, int64_t& taille) {
  taille = 0;
  std::lock_guard<std::mutex> l(verrou_);
  fermerSousVerrou();
  blocsPrefetches_ = 0;
  const int fd = ::open(chemin.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return false;
  }
  fd_ = fd;
  restants_ = st.st_size;
  taille = st.st_size;
  return true;
}

long TThreadDeLectureDisque::LireBloc(char* destination) {
  long n;
  {
    std::lock_guard<std::mutex> l(verrou_);
    if (blocPret_) {
      // The copy stays under the lock, because the thread refills the same buffer once blocPret_
      // is false.
      std::memcpy(destination, prefetch_.get(), longueurPrefetch_);
      n = long(longueurPrefetch_);
      blocPret_ = false;
    } else if (fd_ < 0) {
      return -1;
    } else if (restants_ <= 0) {
      return 0;
    } else {
      const size_t longueur =
          size_t(restants_ < int64_t(TAILLE_BLOC) ? restants_ : int64_t(TAILLE_BLOC));
      n = lireFichier(destination, longueur);
      if (n < 0) return -1;
    }
    signale_ = true;
  }
  evenement_.notify_one();
  return n;
}

void TThreadDeLectureDisque::Fermer() {
  std::lock_guard<std::mutex> l(verrou_);
  fermerSousVerrou();
}

int TThreadDeLectureDisque::blocsPrefetches() const {
  std::lock_guard<std::mutex> l(verrou_);
  return blocsPrefetches_;
}

}  // namespace varlen
