// PDF documents through poppler-cpp: the text of each page, in reading order.
#include <poppler-document.h>
#include <poppler-global.h>
#include <poppler-page.h>
#include <poppler-version.h>

#include <memory>
#include <mutex>

#include "converters/formats.hpp"

namespace varlen {

namespace {
// The library's own messages on damaged files are not for the user's console.
void silence(const std::string&, void*) {}
}  // namespace

void extrairePdf(const std::filesystem::path& chemin, TexteConverti& sortie) {
  static std::once_flag fait;
  std::call_once(fait, [] { poppler::set_debug_error_function(silence, nullptr); });
  std::unique_ptr<poppler::document> doc(poppler::document::load_from_file(chemin.string()));
  if (!doc) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(chemin, ec))
      throw ErreurConversion(etape::Aucune, raison::NonCharge, "fichier introuvable ou illisible");
    throw ErreurConversion(etape::Ouverture, raison::Initialisation, "PDF illisible ou endommagé");
  }
  if (doc->is_locked())
    throw ErreurConversion(etape::MotDePasse, raison::MotDePasse, "PDF protégé par un mot de passe");
  int n = doc->pages();
  for (int i = 0; i < n; ++i) {
    std::unique_ptr<poppler::page> page(doc->create_page(i));
    if (!page) continue;
    poppler::ustring texte = page->text();
    sortie.ajouterUtf16(std::u16string_view(reinterpret_cast<const char16_t*>(texte.data()), texte.size()));
  }
}

std::string versionPoppler() { return "poppler-cpp " + poppler::version_string(); }

}  // namespace varlen
