// A fresh temporary folder, removed with its content at the end of the test.
#pragma once
#include <cstdlib>
#include <filesystem>
#include <string>

class DossierTemporaire {
 public:
  DossierTemporaire() {
    std::string modele = (std::filesystem::temp_directory_path() / "varlen-test-XXXXXX").string();
    if (char* p = ::mkdtemp(modele.data())) chemin_ = p;
  }
  ~DossierTemporaire() {
    std::error_code ec;
    std::filesystem::remove_all(chemin_, ec);
  }
  DossierTemporaire(const DossierTemporaire&) = delete;
  DossierTemporaire& operator=(const DossierTemporaire&) = delete;
  const std::filesystem::path& chemin() const { return chemin_; }

 private:
  std::filesystem::path chemin_;
};
