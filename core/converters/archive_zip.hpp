// Zip packages (DOCX, PPTX, ODT, ODP, XPS) read through libzip with bounds: number of
// entries, size of one entry and total size read, so that a zip bomb is refused
// instead of filling the memory.
#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

typedef struct zip zip_t;

namespace varlen {

class ArchiveZip {
 public:
  static constexpr uint64_t kMaxEntrees = 20000;
  static constexpr uint64_t kMaxTailleEntree = uint64_t(256) << 20;
  static constexpr uint64_t kMaxTailleTotale = uint64_t(1) << 30;

  // Opens the package; throws ErreurConversion (with the reason in French) when it is
  // not a readable zip archive, is truncated, or holds too many entries. A compound
  // file holding an encrypted package gives the password error.
  explicit ArchiveZip(const std::filesystem::path& chemin, uint64_t maxTailleEntree = kMaxTailleEntree,
                      uint64_t maxTailleTotale = kMaxTailleTotale);
  ~ArchiveZip();
  ArchiveZip(const ArchiveZip&) = delete;
  ArchiveZip& operator=(const ArchiveZip&) = delete;

  // True when the file starts as a zip archive does (a local file header, or the end
  // record of an empty archive): its bytes are compressed, never text.
  static bool estPaquet(const std::filesystem::path& chemin);

  const std::vector<std::string>& noms() const { return noms_; }
  bool contient(std::string_view nom) const;
  // The uncompressed content of an entry; nullopt when there is none. Throws
  // ErreurConversion for an encrypted entry, a damaged one, or one beyond the bounds.
  std::optional<std::string> lire(std::string_view nom);

 private:
  zip_t* zip_ = nullptr;
  std::vector<std::string> noms_;
  uint64_t totalLu_ = 0;
  uint64_t maxEntree_, maxTotal_;
};

// Resolves a part name referenced from the part `source` ("word/document.xml" and
// "media/a.png" give "word/media/a.png"; an absolute "/x/y" gives "x/y").
std::string resoudreCible(std::string_view source, std::string_view cible);

}  // namespace varlen
