// A private scratch file for the targets whose readers take a path: one per process,
// rewritten with each input, removed at exit.
#pragma once
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace fuzz {

class FichierTemporaire {
 public:
  explicit FichierTemporaire(const char* extension) {
    std::string modele = (std::filesystem::temp_directory_path() / "varlen-fuzz-XXXXXX").string();
    dossier_ = mkdtemp(modele.data()) ? modele : std::string();
    if (dossier_.empty()) std::abort();
    chemin_ = std::filesystem::path(dossier_) / (std::string("entree") + extension);
  }
  ~FichierTemporaire() {
    std::error_code e;
    std::filesystem::remove_all(dossier_, e);
  }
  const std::filesystem::path& ecrire(const uint8_t* donnees, size_t taille) {
    std::ofstream(chemin_, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(donnees), std::streamsize(taille));
    return chemin_;
  }
  std::filesystem::path voisin(const char* nom) const { return std::filesystem::path(dossier_) / nom; }

 private:
  std::string dossier_;
  std::filesystem::path chemin_;
};

}  // namespace fuzz
