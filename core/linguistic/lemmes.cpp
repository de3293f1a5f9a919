/*
 * Turns inflected forms into lemma numbers and numbers into texts, and loads, writes and builds
 * the index that does so. A key goes to the trie that numeroTrie picks from the key and the number
 * of tries, so that number has to stay fixed once keys are in. Numbers start at 1 and 0 stands for
 * absent. ConstructeurIndexLemmes collects lemmas and forms and spreads them over tries; charger
 * rebuilds the same structure from what serialiser wrote. The occurrence counters are not saved.
 */
#include "linguistic/lemmes.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <new>

#include "frame/octets.hpp"
#include "linguistic/lexique.hpp"

namespace varlen {

namespace fs = std::filesystem;

// The limit of 79 bytes keeps a zero terminator in the record. A stored 0 would end the text on
// reading, so the difference has to be at least 1: "a" (97) at position 2 is stored as 95, while a
// byte 3 at position 5 makes the text unstorable. On false, sortie may be partly filled.
bool brouillerTexteLemme(std::string_view texte, uint8_t sortie[80]) {
  std::memset(sortie, 0, 80);
  if (texte.size() >= entete_lemmes::TailleTexte) return false;
  for (size_t i = 0; i < texte.size(); ++i) {
    const int r = uint8_t(texte[i]);
    if (r == 0) return false;
    if (r - int(i) >= 1) {
      sortie[i] = uint8_t(r - int(i));
    } else if (r + int(i) > 255) {
      sortie[i] = uint8_t(r);  // read back unchanged
    } else {
      return false;
    }
  }
  return true;
}

// Stops at the first zero byte or after 80 bytes. A stored 230 at position 3 gives 233; a stored
// 250 at position 10 would give 260, so the 250 is kept as it is.
std::string debrouillerTexteLemme(const uint8_t stocke[80]) {
  std::string t;
  for (size_t i = 0; i < entete_lemmes::TailleTexte && stocke[i] != 0; ++i) {
    const int v = int(stocke[i]) + int(i);
    t += char(v <= 255 ? v : stocke[i]);
  }
  return t;
}

IndexLemmes::IndexLemmes() : compteurs_(size_t(entete_lemmes::MaxLemmes) + 1, 0) {}
IndexLemmes::~IndexLemmes() = default;

namespace {

// read may return fewer bytes than asked, so the loop goes on until n bytes are in. A call
// interrupted by a signal is repeated; end of file before n bytes is a failure.
bool lireBloc(int fd, void* dest, size_t n) {
  auto* p = static_cast<uint8_t*>(dest);
  while (n > 0) {
    ssize_t k = ::read(fd, p, n);
    if (k < 0 && errno == EINTR) continue;
    if (k <= 0) return false;
    p += k;
    n -= size_t(k);
  }
  return true;
}

}  // namespace

std::unique_ptr<IndexLemmes> IndexLemmes::charger(const fs::path& chemin) {
  using namespace entete_lemmes;
  using N = ErreurDictionnaire::Nature;
  const int fd = ::open(chemin.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) throw ErreurDictionnaire(N::Lecture);
  struct Fermeture {
    int fd;
    ~Fermeture() { ::close(fd); }
  } fermeture{fd};
  try {
    uint8_t h[TailleEntete];
    // The version byte is read on its own first, so a file of another version gets the version
    // error even when it is shorter than this header.
    if (!lireBloc(fd, h, 1)) throw ErreurDictionnaire(N::Lecture);
    if (h[0] != Version) throw ErreurDictionnaire(N::Version, chemin.string());
    if (!lireBloc(fd, h + 1, TailleEntete - 1)) throw ErreurDictionnaire(N::Lecture);
    if (lireLE<int32_t>(h + OffsetMagique) != Magique) throw ErreurDictionnaire(N::Magique);
    // These counts size the allocations and loops below, so they are bounded before use.
    const int32_t nombreTextes = lireLE<int32_t>(h + 13);
    const int32_t L = lireLE<int32_t>(h + 21);
    const int32_t F = lireLE<int32_t>(h + 25);
    if (nombreTextes < 0 || nombreTextes > MaxLemmes || L < 0 || L > 4096 || F < 0 || F > 4096)
      throw ErreurDictionnaire(N::Lecture);
    auto index = std::make_unique<IndexLemmes>();
    index->conserves_ = {lireLE<int32_t>(h + 1), lireLE<int32_t>(h + 5), lireLE<int32_t>(h + 9),
                         lireLE<int32_t>(h + 17)};
    index->lemmes_.resize(size_t(L));
    index->formes_.resize(size_t(F));
    auto lireTrie = [&](TrieLiee16& t, bool lemmes) {
      uint8_t th[TailleEnteteTrie];
      if (!lireBloc(fd, th, TailleEnteteTrie)) throw ErreurDictionnaire(N::Lecture);
      const int32_t cles = lireLE<int32_t>(th + 12);
      const int16_t n = lireLE<int16_t>(th + 16);
      if (n < 0 || n > CAPACITE_TRIE16) throw ErreurDictionnaire(N::Lecture);
      // Final size: the lemmas added during analyses go into the lemma tries' arrays;
      // the form tries never change.
      t.creer(lemmes ? CAPACITE_TRIE16 : n);
      if (!lireBloc(fd, t.tableauCaracteres(), size_t(n)) ||
          !lireBloc(fd, t.tableauValeurs(), size_t(n) * 2) ||
          !lireBloc(fd, t.tableauAlternatives(), size_t(n) * 2))
        throw ErreurDictionnaire(N::Lecture);
      t.fixerLongueur(n, cles, th[18] != 0 && n == 0);
      if (!t.verifier()) throw ErreurDictionnaire(N::Lecture);
    };
    for (TrieLiee16& t : index->lemmes_) lireTrie(t, true);
    for (TrieLiee16& t : index->formes_) lireTrie(t, false);
    std::vector<uint8_t> textes(size_t(nombreTextes) * TailleTexte);
    // Read in batches of at most 500 texts, as they were written.
    for (size_t fait = 0; fait < textes.size();) {
      const size_t lot = std::min(textes.size() - fait, size_t(500) * TailleTexte);
      if (!lireBloc(fd, textes.data() + fait, lot)) throw ErreurDictionnaire(N::Lecture);
      fait += lot;
    }
    index->textes_.reserve(size_t(nombreTextes));
    for (int32_t k = 0; k < nombreTextes; ++k)
      index->textes_.push_back(debrouillerTexteLemme(&textes[size_t(k) * TailleTexte]));
    return index;
  } catch (const std::bad_alloc&) {
    throw ErreurDictionnaire(N::Memoire);
  }
}

int32_t IndexLemmes::numeroLemme(std::string_view lemme) const {
  if (lemme.empty() || lemmes_.empty()) return 0;
  return lemmes_[size_t(numeroTrie(lemme, int(lemmes_.size())) - 1)].valeur(lemme);
}

// The builder leaves a form equal to its own lemma out of the form tries, so a miss there is
// normal and the lemma tries answer. A form present in both takes the number from the form tries.
int32_t IndexLemmes::numero(std::string_view forme) const {
  if (forme.empty()) return 0;
  if (!formes_.empty()) {
    const int32_t n = formes_[size_t(numeroTrie(forme, int(formes_.size())) - 1)].valeur(forme);
    if (n != 0) return n;
  }
  return numeroLemme(forme);
}

// The view points into textes_. A lemma added later by numeroOuAjout may move the strings and
// leave the view dangling, so copy the text before adding.
std::string_view IndexLemmes::texte(int32_t numero) const {
  if (numero < 1 || numero > int32_t(textes_.size())) return {};
  return textes_[size_t(numero - 1)];
}

// The next number is the count of texts plus one: with 120 texts a new lemma gets 121. The key
// goes into the trie before the text is appended, so a full trie throws without leaving an extra
// text that would shift the numbering.
int32_t IndexLemmes::numeroOuAjout(std::string_view lemme) {
  using N = ErreurDictionnaire::Nature;
  if (lemme.empty()) return 0;
  if (const int32_t n = numeroLemme(lemme)) return n;
  if (int32_t(textes_.size()) >= entete_lemmes::MaxLemmes) throw ErreurDictionnaire(N::Debordement);
  if (lemmes_.empty()) lemmes_.emplace_back(CAPACITE_TRIE16);
  const int32_t numero = int32_t(textes_.size()) + 1;
  TrieLiee16& t = lemmes_[size_t(numeroTrie(lemme, int(lemmes_.size())) - 1)];
  if (t.inserer(lemme, uint16_t(numero), [](uint16_t, uint16_t) { return true; }) ==
      ResultatInsertion::Pleine)
    throw ErreurDictionnaire(N::Debordement);
  // A file record holds at most 79 bytes of text, so the text is cut to that length, while the
  // trie was given the whole key.
  textes_.emplace_back(lemme.substr(0, entete_lemmes::TailleTexte - 1));
  return numero;
}

void IndexLemmes::razCompteurs() { std::fill(compteurs_.begin(), compteurs_.end(), 0u); }

// Number 0, the answer for an absent form, is ignored, so a lookup result can be passed without a
// test.
void IndexLemmes::compter(int32_t numero) {
  if (numero >= 1 && numero <= entete_lemmes::MaxLemmes) ++compteurs_[size_t(numero)];
}

uint32_t IndexLemmes::compte(int32_t numero) const {
  return (numero >= 1 && numero <= entete_lemmes::MaxLemmes) ? compteurs_[size_t(numero)] : 0;
}

std::vector<int32_t> IndexLemmes::lemmesParFrequence() const {
  std::vector<int32_t> l;
  for (int32_t k = 1; k <= entete_lemmes::MaxLemmes; ++k)
    if (compteurs_[size_t(k)] > 0) l.push_back(k);
  // Equal counts are ordered by number, which makes the result repeatable: counts 3, 5, 3 for
  // lemmas 1, 2, 3 give 2, 1, 3.
  std::sort(l.begin(), l.end(), [&](int32_t x, int32_t y) {
    if (compteurs_[size_t(x)] != compteurs_[size_t(y)]) return compteurs_[size_t(x)] > compteurs_[size_t(y)];
    return x < y;
  });
  return l;
}

std::string IndexLemmes::serialiser() const {
  using namespace entete_lemmes;
  std::string o(TailleEntete, '\0');
  auto* h = reinterpret_cast<uint8_t*>(o.data());
  int32_t clesFormes = 0, clesLemmes = 0;
  for (const TrieLiee16& t : formes_) clesFormes += t.nombreCles();
  for (const TrieLiee16& t : lemmes_) clesLemmes += t.nombreCles();
  h[0] = Version;
  // The counts are computed from the current contents, not taken from conserves_, since lemmas may
  // have been added after loading.
  ecrireLE<int32_t>(h + 1, clesFormes + clesLemmes);
  ecrireLE<int32_t>(h + 5, int32_t(textes_.size()));
  ecrireLE<int32_t>(h + 9, clesLemmes);
  ecrireLE<int32_t>(h + 13, int32_t(textes_.size()));
  ecrireLE<int32_t>(h + 17, clesFormes);
  ecrireLE<int32_t>(h + 21, int32_t(lemmes_.size()));
  ecrireLE<int32_t>(h + 25, int32_t(formes_.size()));
  ecrireLE<int32_t>(h + OffsetMagique, Magique);
  auto ecrireTrie = [&](const TrieLiee16& t) {
    uint8_t th[TailleEnteteTrie] = {};
    ecrireLE<int32_t>(th + 12, t.nombreCles());
    ecrireLE<int16_t>(th + 16, int16_t(t.longueur()));
    th[18] = t.vierge() ? 1 : 0;
    o.append(reinterpret_cast<const char*>(th), TailleEnteteTrie);
    const size_t n = size_t(t.longueur());
    o.append(reinterpret_cast<const char*>(t.tableauCaracteres()), n);
    o.append(reinterpret_cast<const char*>(t.tableauValeurs()), n * 2);
    o.append(reinterpret_cast<const char*>(t.tableauAlternatives()), n * 2);
  };
  for (const TrieLiee16& t : lemmes_) ecrireTrie(t);
  for (const TrieLiee16& t : formes_) ecrireTrie(t);
  uint8_t b[TailleTexte];
  for (const std::string& t : textes_) {
    // A text that cannot be scrambled still takes its record, left all zero, and reads back empty.
    // Skipping it would shift the number of each later lemma.
    if (!brouillerTexteLemme(t, b)) std::memset(b, 0, TailleTexte);
    o.append(reinterpret_cast<const char*>(b), TailleTexte);
  }
  return o;
}

// ---------------------------------------------------------------------------

int32_t ConstructeurIndexLemmes::ajouterLemme(std::string_view lemme) {
  // try_emplace keeps an existing entry, so the number computed here serves only a new lemma: the
  // first gets 1, the second 2, and giving the first again returns 1.
  auto [it, nouveau] = numeros_.try_emplace(std::string(lemme), int32_t(lemmes_.size()) + 1);
  if (nouveau) lemmes_.emplace_back(lemme);
  return it->second;
}

// The lemma is added even when the form already has one and the call returns false.
bool ConstructeurIndexLemmes::ajouterForme(std::string_view forme, std::string_view lemme) {
  const int32_t n = ajouterLemme(lemme);
  auto [it, nouveau] = formesVues_.try_emplace(std::string(forme), n);
  if (!nouveau) return false;
  formes_.emplace_back(std::string(forme), n);
  return true;
}

namespace {
// Spreads keys over the fewest 16-bit tries the hash can fill without overflow, each
// filled to at most `limite` positions.
std::vector<TrieLiee16> repartir(std::vector<std::pair<std::string, int32_t>> cles, int32_t limite) {
  using N = ErreurDictionnaire::Nature;
  // Sorting makes the layout depend on the keys, not on the order they were given in.
  std::sort(cles.begin(), cles.end());
  if (cles.empty()) return {};
  // The hash depends on the number of tries, so one more trie can move any key. Each attempt
  // therefore starts again with empty tries and inserts the keys from the first.
  for (int T = 1; T <= 256; ++T) {
    std::vector<TrieLiee16> tries;
    tries.resize(size_t(T));
    for (TrieLiee16& t : tries) t.creer(limite);
    bool plein = false;
    for (const auto& [cle, n] : cles) {
      if (tries[size_t(numeroTrie(cle, T) - 1)].inserer(cle, uint16_t(n), [](uint16_t, uint16_t) {
            return true;
          }) == ResultatInsertion::Pleine) {
        plein = true;
        break;
      }
    }
    if (!plein) return tries;
  }
  throw ErreurDictionnaire(N::Debordement);
}
}  // namespace

// Lemma numbers are stored in the tries as 16 bits, hence the limit checked first.
std::unique_ptr<IndexLemmes> ConstructeurIndexLemmes::construire() const {
  if (lemmes_.size() > size_t(entete_lemmes::MaxLemmes))
    throw ErreurDictionnaire(ErreurDictionnaire::Nature::Debordement);
  auto index = std::make_unique<IndexLemmes>();
  std::vector<std::pair<std::string, int32_t>> cles;
  for (size_t k = 0; k < lemmes_.size(); ++k) cles.emplace_back(lemmes_[k], int32_t(k) + 1);
  // A quarter of every lemma trie stays free for the lemmas met during analyses.
  index->lemmes_ = repartir(cles, CAPACITE_TRIE16 * 3 / 4);
  std::vector<std::pair<std::string, int32_t>> formes;
  for (const auto& [forme, n] : formes_)
    if (forme != lemmes_[size_t(n - 1)]) formes.emplace_back(forme, n);
  index->formes_ = repartir(std::move(formes), CAPACITE_TRIE16);
  index->textes_ = lemmes_;
  return index;
}

}  // namespace varlen
