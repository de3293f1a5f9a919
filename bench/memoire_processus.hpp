// Memory figures of the running benchmark, read from /proc/self/status.
#pragma once
#include <fstream>
#include <string>

namespace varlen::bench {

// A field of /proc/self/status in KiB ("VmRSS", "VmHWM"); 0 when absent.
inline long memoireKio(const char* champ) {
  std::ifstream f("/proc/self/status");
  std::string ligne;
  const std::string debut = std::string(champ) + ":";
  while (std::getline(f, ligne))
    if (ligne.rfind(debut, 0) == 0) return std::stol(ligne.substr(debut.size()));
  return 0;
}

}  // namespace varlen::bench
