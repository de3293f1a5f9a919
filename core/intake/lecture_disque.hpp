// The disk-reading thread: while the analysis cuts one block of a document, it reads
// the next block from the disk, exactly one block ahead. One lock guards the open
// file, the counters and the prefetch buffer; the loader raises the "fetch" signal
// after each block it takes, and the thread lowers it again before it waits.
#pragma once
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace varlen {

class TThreadDeLectureDisque {
 public:
  static constexpr size_t TAILLE_BLOC = 65536;

  // Starts the thread; it lives until the object is destroyed.
  TThreadDeLectureDisque();
  ~TThreadDeLectureDisque();
  TThreadDeLectureDisque(const TThreadDeLectureDisque&) = delete;
  TThreadDeLectureDisque& operator=(const TThreadDeLectureDisque&) = delete;

  // Opens a regular file for reading (closing any previous one). False when it cannot
  // be opened or is not a regular file; `taille` receives its size in bytes.
  bool Ouvrir(const std::string& chemin, int64_t& taille);
  // Takes the next block (at most TAILLE_BLOC bytes) into `destination`: the prefetched
  // block when one is ready, else read directly. Returns the number of bytes, 0 at the
  // end of the file, -1 after a read error (the file is then closed).
  long LireBloc(char* destination);
  void Fermer();

  // For tests: the number of blocks the thread prefetched since the file was opened.
  int blocsPrefetches() const;

 private:
  void boucle();
  long lireFichier(char* destination, size_t longueur);  // under the lock
  void fermerSousVerrou();

  mutable std::mutex verrou_;
  std::condition_variable evenement_;
  bool signale_ = false;  // the manual-reset event
  bool terminer_ = false;
  int fd_ = -1;
  int64_t restants_ = 0;
  std::unique_ptr<char[]> prefetch_;
  size_t longueurPrefetch_ = 0;
  bool blocPret_ = false;
  int blocsPrefetches_ = 0;
  std::thread fil_;
};

}  // namespace varlen
