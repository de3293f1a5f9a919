/*
 * Wraps a libgsf compound file in an object that owns the root storage from construction to
 * destruction. estConteneur looks only at the first eight bytes, so files can be sorted before a
 * real open. The constructor either leaves racine_ set or throws, which is why the reading methods
 * use it without a test. Children and error records are released explicitly or through Liberer,
 * since libgsf counts references.
 */
#include "converters/conteneur_ole.hpp"

#include <gsf/gsf-infile-msole.h>
#include <gsf/gsf-infile.h>
#include <gsf/gsf-input-stdio.h>
#include <gsf/gsf-utils.h>

#include <cstring>
#include <fstream>
#include <memory>
#include <mutex>

namespace varlen {

namespace {
// The library's warnings on damaged containers are not for the user's console: the
// caller reports what could not be read.
void silence(const gchar*, GLogLevelFlags, const gchar*, gpointer) {}

// Each constructor calls this before its first libgsf call; call_once sets the library up a single
// time even when several threads open containers.
void initialiserGsf() {
  static std::once_flag fait;
  std::call_once(fait, [] {
    gsf_init();
    for (const char* domaine : {"libgsf", "libgsf:msole", "GLib-GObject"})
      g_log_set_handler(domaine, GLogLevelFlags(G_LOG_LEVEL_MASK | G_LOG_FLAG_FATAL | G_LOG_FLAG_RECURSION),
                        silence, nullptr);
  });
}

struct Liberer {
  void operator()(void* o) const {
    if (o) g_object_unref(o);
  }
};
}  // namespace

bool ConteneurOle::estConteneur(const std::filesystem::path& chemin) {
  static const unsigned char kSignature[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
  std::ifstream f(chemin, std::ios::binary);
  char tete[8] = {};
  return f.read(tete, 8) && std::memcmp(tete, kSignature, 8) == 0;
}

ConteneurOle::ConteneurOle(const std::filesystem::path& chemin) {
  initialiserGsf();
  GError* erreur = nullptr;
  GsfInput* entree = gsf_input_stdio_new(chemin.c_str(), &erreur);
  if (entree) {
    racine_ = gsf_infile_msole_new(entree, &erreur);
    // The container holds its own reference on the input, so this one is dropped whether or not
    // the open succeeded.
    g_object_unref(entree);
  }
  if (!racine_) {
    std::string message = erreur && erreur->message ? erreur->message : "conteneur illisible";
    if (erreur) g_error_free(erreur);
    throw std::runtime_error(message);
  }
  if (erreur) g_error_free(erreur);
}

ConteneurOle::~ConteneurOle() {
  if (racine_) g_object_unref(racine_);
}

std::vector<ConteneurOle::Element> ConteneurOle::elements() const {
  std::vector<Element> r;
  int n = gsf_infile_num_children(racine_);
  for (int i = 0; i < n; ++i) {
    GsfInput* enfant = gsf_infile_child_by_index(racine_, i);
    if (!enfant) continue;
    Element e;
    const char* nom = gsf_infile_name_by_index(racine_, i);
    e.nom = nom ? nom : "";
    // libgsf answers -1 for an element that cannot have children, so an empty storage (0) still
    // counts as a storage.
    e.stockage = GSF_IS_INFILE(enfant) && gsf_infile_num_children(GSF_INFILE(enfant)) >= 0;
    e.taille = gsf_input_size(enfant);
    g_object_unref(enfant);
    r.push_back(std::move(e));
  }
  return r;
}

bool ConteneurOle::contient(std::string_view nom) const {
  for (const Element& e : elements())
    if (e.nom == nom) return true;
  return false;
}

std::optional<std::string> ConteneurOle::lireFlux(std::string_view nom, size_t limite) const {
  std::string n(nom);
  GsfInput* flux = gsf_infile_child_by_name(racine_, n.c_str());
  if (!flux) return std::nullopt;
  std::unique_ptr<GsfInput, Liberer> garde(flux);
  gsf_off_t taille = gsf_input_size(flux);
  if (taille < 0 || uint64_t(taille) > limite)
    throw std::length_error("flux " + n + " trop grand");
  std::string r(size_t(taille), '\0');
  size_t lu = 0;
  // Blocks are at most 64 KiB: 100000 bytes take one of 65536 and one of 34464. After a failed
  // block, r is cut to the blocks already read, so the caller gets no zero padding.
  while (lu < r.size()) {
    size_t bloc = std::min<size_t>(r.size() - lu, 1 << 16);
    if (!gsf_input_read(flux, bloc, reinterpret_cast<guint8*>(r.data() + lu))) {
      r.resize(lu);  // a chain that ends early: what could be read
      break;
    }
    lu += bloc;
  }
  return r;
}

}  // namespace varlen
