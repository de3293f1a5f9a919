// Compound files (the structured-storage container of ".doc" and ".ppt" documents),
// read through libgsf: test, open read-only, list the root storage, read a stream.
#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

typedef struct _GsfInfile GsfInfile;

namespace varlen {

class ConteneurOle {
 public:
  // Largest stream read into memory.
  static constexpr size_t kLimiteFlux = size_t(1) << 30;

  // True when the file starts with the compound-file signature.
  static bool estConteneur(const std::filesystem::path& chemin);

  // Opens the file read-only; throws std::runtime_error with the library's message
  // when the container cannot be read.
  explicit ConteneurOle(const std::filesystem::path& chemin);
  ~ConteneurOle();
  ConteneurOle(const ConteneurOle&) = delete;
  ConteneurOle& operator=(const ConteneurOle&) = delete;

  struct Element {
    std::string nom;
    bool stockage = false;  // a storage (sub-folder) rather than a stream
    int64_t taille = 0;
  };
  // The elements of the root storage, in the container's order.
  std::vector<Element> elements() const;
  bool contient(std::string_view nom) const;
  // The whole stream of the root storage named `nom`, nullopt when there is none;
  // throws std::length_error when it is larger than `limite`.
  std::optional<std::string> lireFlux(std::string_view nom, size_t limite = kLimiteFlux) const;

 private:
  GsfInfile* racine_ = nullptr;
};

}  // namespace varlen
