/*
 * Finds the grammatical readings of a word in a lexicon split into segments, and loads, writes and
 * builds that lexicon. Reading r of a form lives in the segment that segmentPour picks from its
 * first characters and r; bit 0x8000 of a code announces reading r+1. LireMot lower-cases a
 * sentence word and asks chercher for one reading after another; chercher falls back on other word
 * tables, singulars, infinitives and a dropped final "e". A mapped file and segments built in
 * memory are read through the same views. ChargerDictionnaires depends on the order of its loads.
 */
#include "linguistic/lexique.hpp"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <new>

#include "converters/filtres.hpp"
#include "frame/contexte.hpp"
#include "frame/contexte_types.hpp"
#include "frame/encodage.hpp"
#include "frame/interfaces.hpp"
#include "frame/octets.hpp"
#include "frame/reglages.hpp"
#include "linguistic/desambiguisation.hpp"
#include "linguistic/lemmes.hpp"
#include "linguistic/morphologie.hpp"

namespace varlen {

namespace fs = std::filesystem;

// ---------------------------------------------------------------------------
// Errors

namespace {
// The message is kept in UTF-8 and converted by texteDe; code is the number handed to
// ArretProgramme.
struct TexteErreur {
  ErreurDictionnaire::Nature nature;
  const char* utf8;
  int code;
};
constexpr TexteErreur kErreurs[] = {
    {ErreurDictionnaire::Nature::Lecture,
     "Lecture du lexique sur disque impossible. Réinstallez le logiciel.", 2},
    {ErreurDictionnaire::Nature::Magique,
     "Le dictionnaire en entrée n'est pas correct. Exécution interrompue, réinstallez le "
     "logiciel.",
     1},
    {ErreurDictionnaire::Nature::Version,
     "Vous n'utilisez pas la bonne version de dictionnaire. Exécution interrompue, réinstallez "
     "le logiciel.",
     1},
    {ErreurDictionnaire::Nature::Incoherence,
     "Les différents fichiers du dictionnaire ne sont pas cohérents. Exécution interrompue, "
     "réinstallez le logiciel.",
     1},
    {ErreurDictionnaire::Nature::Matrices,
     "Lecture sur disque des matrices du dictionnaire impossible. Réinstallez le logiciel.", 1412},
    {ErreurDictionnaire::Nature::Memoire,
     "Mémoire insuffisante. Fermer quelques autres applications actives et recommencez", 1},
    {ErreurDictionnaire::Nature::Debordement,
     "Débordement de segment d'index : trop de données différentes. Découpez votre texte en "
     "plusieurs fichiers, puis recommencez.",
     1},
};

const TexteErreur& erreur(ErreurDictionnaire::Nature n) {
  for (const TexteErreur& e : kErreurs)
    if (e.nature == n) return e;
  // A nature without a row gets the first one, the read error, so a message and a code always
  // exist.
  return kErreurs[0];
}

// The complement is appended without conversion, so it has to be in the encoding of the converted
// message already.
std::string composer(ErreurDictionnaire::Nature n, const std::string& complement) {
  std::string t = ErreurDictionnaire::texteDe(n);
  if (!complement.empty()) t += " " + complement;
  return t;
}
}  // namespace

ErreurDictionnaire::ErreurDictionnaire(Nature nature, std::string complement)
    : ArretProgramme(composer(nature, complement), codeDe(nature)), nature_(nature) {}

std::string ErreurDictionnaire::texteDe(Nature nature) { return utf8VersAnsi(erreur(nature).utf8); }
int ErreurDictionnaire::codeDe(Nature nature) { return erreur(nature).code; }

// The text ends in spaces because lectureBornee appends the word to it.
std::string texteProfondeurDepassee() {
  return utf8VersAnsi(
      "Voulez-vous continuer ? Erreur interne. La profondeur maximum de segment d'ambiguïté a "
      "été dépassée pour le mot  ");
}

// ---------------------------------------------------------------------------
// Codes

uint16_t CoderCategorie(const CategorieMot& c) {
  // Bits 8 to 11 hold the category and the low byte details whose layout differs by category;
  // 0x4000 and 0x8000 mean the same for every category. A sub-code out of range becomes a default
  // or is masked, so it cannot spill into the category bits.
  uint16_t v = 0;
  switch (c.code) {
    case code::Verbe:
      // Sub-codes 1 to 4 are stored as 0 to 3: sub-code 3 starts as 0x0102 before coderTempsMode
      // adds tense and mode.
      v = uint16_t(0x0100 | ((c.sousCode >= 1 && c.sousCode <= 4) ? c.sousCode - 1 : 0));
      v = coderTempsMode(v, c.attribut2, c.attribut3);
      if (c.drapeaux & drapeau::Auxiliaire) v |= 0x0080;
      break;
    case code::Connecteur: {
      // Connectors are not stored in sub-code order: sub-code 2 is written as 4, giving 0x0204,
      // and sub-code 3 as 2. Codes in existing lexicon files depend on this table.
      static constexpr uint8_t kBas[11] = {0, 1, 4, 2, 3, 6, 5, 7, 8, 9, 10};
      v = uint16_t(0x0200 | (c.sousCode <= 10 ? kBas[c.sousCode] : 0));
      break;
    }
    case code::Modalisation: v = uint16_t(0x0300 | (c.sousCode <= 7 ? c.sousCode : 0)); break;
    case code::Adjectif:
      v = uint16_t(0x0400 | ((c.sousCode >= 1 && c.sousCode <= 3) ? c.sousCode : 4));
      break;
    case code::Pronom:
      // The sub-code takes the low four bits and attribut2 the next four: 3 and 2 give 0x0523.
      v = uint16_t(0x0500 | (c.sousCode & 0x0F) | ((c.attribut2 & 0x0F) << 4));
      if (c.attribut3 & 1) v |= 0x2000;
      break;
    case code::Preposition:
    case code::Determinant:
      // Both categories share 0x06 and differ by bit 0, so a comparison of bits 8 to 11 alone
      // cannot tell a determiner from a preposition.
      v = c.code == code::Determinant ? 0x0601 : 0x0600;
      if (c.code == code::Preposition && c.attribut2) v |= 0x1000;
      if (c.attribut3 & 1) v |= 0x2000;
      break;
    case code::SansRole: v = 0x0800; break;
    default:
      // Categories without a case of their own, nouns and unknown words among them, share 0x0700.
      // The attribut3 values 1, 2 and 3 become the separate bits 0x10, 0x20 and 0x40.
      v = 0x0700;
      if (c.attribut3 == 1) v |= 0x10;
      else if (c.attribut3 == 2) v |= 0x20;
      else if (c.attribut3 == 3) v |= 0x40;
      break;
  }
  if (c.drapeaux & drapeau::FrancaisFondamental) v |= 0x4000;
  if (c.drapeaux & drapeau::Ambigu) v |= 0x8000;
  return v;
}

// ---------------------------------------------------------------------------
// Built-in character tables

const TableCaracteres& tableRangsParDefaut() {
  // Built once on first use; the initialisation of a local static is thread-safe, and the
  // reference stays valid afterwards.
  static const TableCaracteres t = [] {
    TableCaracteres r{};
    // The place of a group is its rank: "e", "f" and "g" all get 5. The rank decides the segment
    // of a word, so a lexicon has to be searched with the table it was built with.
    const char* groupes[] = {"a", "b", "c", "d", "efg", "hij", "klmn", "op", "qrs", "tuvwxyz"};
    for (int rang = 1; rang <= 10; ++rang)
      for (const char* p = groupes[rang - 1]; *p; ++p) {
        r[uint8_t(*p)] = uint8_t(rang);
        r[uint8_t(*p - 'a' + 'A')] = uint8_t(rang);
      }
    // The upper range shares rank 10. The two codes left out keep 0, which segmentPour treats like
    // 10.
    for (int c = 192; c <= 255; ++c)
      if (c != 247 && c != 248) r[size_t(c)] = 10;
    return r;
  }();
  return t;
}

const TableCaracteres& tableClassesParDefaut() {
  static const TableCaracteres t = [] {
    // Classes are 1 for letters and signs treated like them, 2 for the underscore, 3 for
    // punctuation, 4 for line ends, 5 for digits and 0 for the rest. estNombre relies on the 5.
    TableCaracteres k{};
    for (int c = 'A'; c <= 'Z'; ++c) k[size_t(c)] = 1;
    for (int c = 'a'; c <= 'z'; ++c) k[size_t(c)] = 1;
    for (int c : {int('$'), int('&'), 128, 140, 156, 163, 165}) k[size_t(c)] = 1;
    for (int c = 192; c <= 255; ++c)
      if (c != 247) k[size_t(c)] = 1;
    k['_'] = 2;
    for (const char* p = "!\"#%'()+,-.:;<=>?@[]`{}"; *p; ++p) k[uint8_t(*p)] = 3;
    for (int c : {145, 146, 161, 162, 164, 167, 176, 180, 184, 191, 247}) k[size_t(c)] = 3;
    k[10] = k[13] = 4;
    for (int c = '0'; c <= '9'; ++c) k[size_t(c)] = 5;
    return k;
  }();
  return t;
}

const TableCaracteres& tableMinusculesParDefaut() {
  static const TableCaracteres t = [] {
    TableCaracteres m{};
    for (int c = 0; c < 256; ++c) m[size_t(c)] = minuscule1252(uint8_t(c));
    return m;
  }();
  return t;
}

EnteteLexique EnteteLexique::parDefaut() {
  EnteteLexique e;
  e.octet27 = 1;  // language code of the dictionary: French
  e.rangs = tableRangsParDefaut();
  e.classes = tableClassesParDefaut();
  // The Macintosh Roman conversion of the stream filters.
  std::memcpy(e.macintosh.data(), tableMacintoshParDefaut(), 256);
  e.quatrieme = tableMinusculesParDefaut();
  return e;
}

// ---------------------------------------------------------------------------
// Loading

namespace {

// Reads exactly n bytes; false on a short file or an error.
bool lireBloc(int fd, void* dest, size_t n) {
  // Requests are capped at 1 GiB and the loop fetches the rest.
  auto* p = static_cast<uint8_t*>(dest);
  while (n > 0) {
    ssize_t k = ::read(fd, p, n > (1u << 30) ? (1u << 30) : n);
    if (k < 0 && errno == EINTR) continue;
    if (k <= 0) return false;
    p += k;
    n -= size_t(k);
  }
  return true;
}

// Owns the descriptor, so an exception in charger closes the file too. The memory mapping made
// there stays valid after the close.
class Fichier {
 public:
  explicit Fichier(const fs::path& p) : fd_(::open(p.c_str(), O_RDONLY | O_CLOEXEC)) {}
  ~Fichier() {
    if (fd_ >= 0) ::close(fd_);
  }
  bool ouvert() const { return fd_ >= 0; }
  int fd() const { return fd_; }

 private:
  int fd_;
};

}  // namespace

Lexique::Lexique() : entete_(EnteteLexique::parDefaut()) {}
// A loaded lexicon has a mapping to release; one made by depuisSegments holds its arrays in
// segments_ instead.
Lexique::~Lexique() {
  if (carte_) ::munmap(carte_, tailleCarte_);
}

// Read through lireLE rather than as a uint16_t, because in a mapped file the values follow a
// character array of any length and may start at an odd address.
uint16_t Lexique::Vue::valeur(int32_t i) const { return lireLE<uint16_t>(valeurs + size_t(i) * 2); }
int32_t Lexique::Vue::alternative(int32_t i) const { return lireLE<int32_t>(alternatives + size_t(i) * 4); }

// The walk of the linked trie, bounded: a damaged array ends the walk (key absent)
// instead of leading outside the segment. Alternatives always point forward in a
// sound segment, so the walk ends.
Lexique::Recherche Lexique::parcourir(const Vue& v, std::string_view cle) {
  // Each cell holds a character, a value and an alternative. A match moves on to the next cell and
  // the next letter; a mismatch jumps to the cell's alternative and retries the same letter. For
  // "le" against cells "l", "a": cell 0 matches, cell 1 does not, and the walk goes on at
  // alternative(1), still looking for "e".
  Recherche r;
  const size_t m = cle.size();
  if (m == 0 || v.n <= 0) return r;
  const auto* k = reinterpret_cast<const uint8_t*>(cle.data());
  size_t c = 0;
  int32_t a = 0;
  for (;;) {
    int32_t i = a;
    while (c < m && i < v.n && k[c] == v.caracteres[i] && k[c] != 0) {
      ++i;
      ++c;
    }
    if (i >= v.n) return r;
    // The value of a key sits in the cell after its last character. A value of 0 there means that
    // no entry ends at this point, yet toutConsomme still reports that the whole key was walked,
    // as for the start of a longer entry.
    if (c == m) {
      r.position = i;
      r.toutConsomme = true;
      return r;
    }
    const int32_t suivante = v.alternative(i);
    if (suivante <= i || suivante >= v.n) return r;
    a = suivante;
  }
}

std::unique_ptr<Lexique> Lexique::charger(const fs::path& chemin) {
  using namespace entete_lexique;
  using N = ErreurDictionnaire::Nature;
  Fichier f(chemin);
  if (!f.ouvert()) throw ErreurDictionnaire(N::Lecture);
  try {
    std::vector<uint8_t> h(TailleEntete);
    // The version byte is read alone first, so a shorter file of another version still gets the
    // version error.
    if (!lireBloc(f.fd(), h.data(), 1)) throw ErreurDictionnaire(N::Lecture);
    if (h[0] != Version) throw ErreurDictionnaire(N::Version);
    if (!lireBloc(f.fd(), h.data() + 1, TailleEntete - 1)) throw ErreurDictionnaire(N::Lecture);
    if (lireLE<int32_t>(&h[OffsetMagique]) != Magique) throw ErreurDictionnaire(N::Magique);
    auto lx = std::make_unique<Lexique>();
    EnteteLexique& e = lx->entete_;
    e.nombreEntrees = lireLE<int32_t>(&h[OffsetEntrees]);
    e.secondCompte = lireLE<int32_t>(&h[OffsetSecondCompte]);
    e.octet27 = h[OffsetOctet27];
    e.octet1133 = h[OffsetOctet1133];
    std::memcpy(e.rangs.data(), &h[OffsetRangs], 256);
    std::memcpy(e.classes.data(), &h[OffsetClasses], 256);
    std::memcpy(e.macintosh.data(), &h[OffsetMacintosh], 256);
    std::memcpy(e.quatrieme.data(), &h[OffsetQuatrieme], 256);
    std::memcpy(e.normes.data(), &h[OffsetNormes], NombreNormes);
    // 64 bits, since the lengths of several segments, each allowed up to 2^28, can together pass
    // the 32-bit range.
    int64_t total = 0;
    for (int s = 0; s < NombreSegments; ++s) {
      const uint8_t* d = &h[OffsetSegments + size_t(s) * TailleDescripteur];
      Vue& v = lx->vues_[size_t(s)];
      v.n = lireLE<int32_t>(d + 16);
      v.cles = lireLE<int32_t>(d + 12);
      // Derived from the length; the mark that serialiser writes at byte 20 of the descriptor is
      // not read.
      v.vierge = v.n == 0;
      if (v.n < 0 || v.n > (1 << 28)) throw ErreurDictionnaire(N::Lecture);
      total += v.n;
    }
    // The file holds exactly the header and the three arrays of every segment.
    struct stat st {};
    // A cell takes seven bytes, 1 for the character, 2 for the value and 4 for the alternative, so
    // 1000 cells need the header plus 7000 bytes. This test keeps the pointers computed below
    // inside the mapping and has to come before them.
    if (::fstat(f.fd(), &st) != 0 || int64_t(st.st_size) != int64_t(TailleEntete) + 7 * total)
      throw ErreurDictionnaire(N::Lecture);
    lx->tailleCarte_ = size_t(st.st_size);
    void* carte = ::mmap(nullptr, lx->tailleCarte_, PROT_READ, MAP_PRIVATE, f.fd(), 0);
    if (carte == MAP_FAILED) throw ErreurDictionnaire(errno == ENOMEM ? N::Memoire : N::Lecture);
    lx->carte_ = carte;
    const auto* base = static_cast<const uint8_t*>(carte);
    // The arrays are grouped by kind, not by segment: all characters, then all values, then all
    // alternatives. Three cursors therefore advance side by side; a segment of 10 cells moves them
    // by 10, 20 and 40 bytes.
    size_t car = TailleEntete, val = car + size_t(total), alt = val + 2 * size_t(total);
    for (Vue& v : lx->vues_) {
      v.caracteres = base + car;
      v.valeurs = base + val;
      v.alternatives = base + alt;
      car += size_t(v.n);
      val += 2 * size_t(v.n);
      alt += 4 * size_t(v.n);
    }
    return lx;
  } catch (const std::bad_alloc&) {
    throw ErreurDictionnaire(N::Memoire);
  }
}

// The segments are moved in before the views are taken, because the views point into segments_.
// Changing a segment afterwards would leave its view stale.
std::unique_ptr<Lexique> Lexique::depuisSegments(EnteteLexique entete,
                                                 std::array<Segment, NOMBRE_SEGMENTS> segments) {
  auto lx = std::make_unique<Lexique>();
  lx->entete_ = std::move(entete);
  lx->segments_ = std::move(segments);
  for (int s = 0; s < NOMBRE_SEGMENTS; ++s) {
    const Segment& seg = lx->segments_[size_t(s)];
    Vue& v = lx->vues_[size_t(s)];
    v.caracteres = seg.tableauCaracteres();
    // Seen as bytes so that the accessors made for the file serve here too; they take the arrays
    // to be little-endian in memory.
    v.valeurs = reinterpret_cast<const uint8_t*>(seg.tableauValeurs());
    v.alternatives = reinterpret_cast<const uint8_t*>(seg.tableauAlternatives());
    v.n = seg.longueur();
    v.cles = seg.nombreCles();
    v.vierge = seg.vierge();
  }
  return lx;
}

// Writes from the views, so a loaded lexicon and a built one are handled alike. The buffer starts
// zeroed, so header bytes not set below stay 0.
std::string Lexique::serialiser() const {
  using namespace entete_lexique;
  size_t total = TailleEntete;
  for (const Vue& v : vues_) total += size_t(v.n) * 7;
  std::string sortie(total, '\0');
  auto* o = reinterpret_cast<uint8_t*>(sortie.data());
  o[0] = Version;
  ecrireLE<int32_t>(o + OffsetEntrees, entete_.nombreEntrees);
  ecrireLE<int32_t>(o + OffsetSecondCompte, entete_.secondCompte);
  o[OffsetOctet27] = entete_.octet27;
  std::memcpy(o + OffsetRangs, entete_.rangs.data(), 256);
  std::memcpy(o + OffsetClasses, entete_.classes.data(), 256);
  std::memcpy(o + OffsetMacintosh, entete_.macintosh.data(), 256);
  std::memcpy(o + OffsetQuatrieme, entete_.quatrieme.data(), 256);
  std::memcpy(o + OffsetNormes, entete_.normes.data(), NombreNormes);
  ecrireLE<int32_t>(o + OffsetMagique, Magique);
  o[OffsetOctet1133] = entete_.octet1133;
  size_t p = TailleEntete;
  for (int s = 0; s < NombreSegments; ++s) {
    const Vue& v = vues_[size_t(s)];
    uint8_t* d = o + OffsetSegments + size_t(s) * TailleDescripteur;
    ecrireLE<int32_t>(d + 12, v.cles);
    ecrireLE<int32_t>(d + 16, v.n);
    d[20] = v.vierge ? 1 : 0;
  }
  // One pass for each kind of array gives the grouping that charger expects.
  for (const Vue& v : vues_) {
    std::memcpy(o + p, v.caracteres, size_t(v.n));
    p += size_t(v.n);
  }
  for (const Vue& v : vues_) {
    std::memcpy(o + p, v.valeurs, size_t(v.n) * 2);
    p += size_t(v.n) * 2;
  }
  for (const Vue& v : vues_) {
    std::memcpy(o + p, v.alternatives, size_t(v.n) * 4);
    p += size_t(v.n) * 4;
  }
  return sortie;
}

// ---------------------------------------------------------------------------
// Lookup

int8_t Lexique::norme(int index) const {
  // Indexes count from 1; one out of range gives 0.
  if (index < 1 || index > entete_lexique::NombreNormes) return 0;
  return entete_.normes[size_t(index - 1)];
}

// With the default ranks, "chat" has rank 3 and (104 + 97) % 4 is 1, so reading 0 is in segment
// 13. Reading 1 is in 3 % 5 + 41 = 44, and reading 2 in 50, as "h" is not above 110. Readings 3
// and 4 use 48 and 47, and higher ones share 46. The builder places words with this same function,
// so changing it would make existing files unsearchable.
int Lexique::segmentPour(std::string_view w, int r) const {
  const uint8_t c1 = w.size() > 0 ? uint8_t(w[0]) : 0;
  const uint8_t c2 = w.size() > 1 ? uint8_t(w[1]) : 0;
  const uint8_t c3 = (c2 != 0 && w.size() > 2) ? uint8_t(w[2]) : 0;
  const int rang = entete_.rangs[c1];
  switch (r < 0 ? 0 : r) {
    case 0: return (rang != 0 ? rang : 10) + ((c2 + c3) % 4) * 10;
    case 1: return rang % 5 + 41;
    case 2: return c2 > 110 ? 49 : 50;
    case 3: return 48;
    case 4: return 47;
    default: return 46;
  }
}

// Ranks come from the header and can lead past the last segment, hence the range test. plusLongues
// is set but not cleared, so the caller has to start it at false.
uint16_t Lexique::chercherSegment(std::string_view w, int r, bool* plusLongues) const {
  const int s = segmentPour(w, r);
  if (s < 1 || s > NOMBRE_SEGMENTS) return 0;
  const Vue& v = vues_[size_t(s - 1)];
  const Recherche rt = parcourir(v, w);
  if (plusLongues && rt.toutConsomme) *plusLongues = true;
  return rt.position < 0 ? 0 : v.valeur(rt.position);
}

uint16_t Lexique::valeurDansSegment(int numero, std::string_view cle) const {
  if (numero < 1 || numero > NOMBRE_SEGMENTS) return 0;
  const Recherche rt = parcourir(vues_[size_t(numero - 1)], cle);
  return rt.position < 0 ? 0 : vues_[size_t(numero - 1)].valeur(rt.position);
}

// A reading out of range gives 0 here, whereas chercher caps it through lectureBornee.
uint16_t Lexique::codeDirect(std::string_view w, int r) const {
  if (w.empty() || r < 0 || r > LECTURE_MAX) return 0;
  return chercherSegment(w, r, nullptr);
}

// Also true when w is itself an entry with nothing longer after it.
bool Lexique::debutDEntrees(std::string_view w) const {
  bool plusLongues = false;
  if (!w.empty()) chercherSegment(w, 0, &plusLongues);
  return plusLongues;
}

// Gets both answers from a single walk of the trie.
uint16_t Lexique::codeDirectEtDebut(std::string_view w, bool* debut) const {
  bool plusLongues = false;
  const uint16_t code = w.empty() ? 0 : chercherSegment(w, 0, &plusLongues);
  if (debut) *debut = plusLongues;
  return code;
}

// Follows the chain of readings: a form with three gives two codes with the 0x8000 bit and a last
// one without. A missing reading ends the list early.
std::vector<uint16_t> Lexique::codesDirects(std::string_view w) const {
  std::vector<uint16_t> codes;
  for (int r = 0; r <= LECTURE_MAX; ++r) {
    const uint16_t c = codeDirect(w, r);
    if (c == 0) break;
    codes.push_back(c);
    if (!(c & 0x8000)) break;
  }
  return codes;
}

// A reading as unknown word satisfies a request for a noun.
bool Lexique::aLecture(std::string_view w, uint8_t codeCategorie) const {
  for (uint16_t c : codesDirects(w)) {
    const uint8_t k = DecoderCode(c).code;
    if (k == codeCategorie || (codeCategorie == code::Substantif && k == code::Inconnu)) return true;
  }
  return false;
}

// With anglais_ set, a verb reading of any mode counts. The code handed back still has its 0x8000
// bit.
bool Lexique::lectureInfinitif(std::string_view w, uint16_t* code) const {
  for (uint16_t c : codesDirects(w)) {
    const CategorieMot k = DecoderCode(c);
    if (k.code == code::Verbe && (anglais_ || k.attribut3 == mode_verbe::Infinitif)) {
      if (code) *code = c;
      return true;
    }
  }
  return false;
}

// Past the limit the question is put once: a yes is remembered in profondeurAcceptee_, a no throws
// ArretProgramme. Without boites_ the reading is capped with no question. A capped call repeats
// the last allowed reading.
int Lexique::lectureBornee(std::string_view w, int r) {
  if (r <= LECTURE_MAX) return r;
  if (!profondeurAcceptee_ && boites_) {
    if (!boites_->question(texteProfondeurDepassee() + std::string(w))) throw ArretProgramme({}, 0);
  }
  profondeurAcceptee_ = true;
  return LECTURE_MAX;
}

// The sources are tried in a fixed order and the first hit returns, so a guess from an ending
// never replaces a form the lexicon holds for that reading.
ResultatLexique Lexique::chercher(std::string_view w, int r, bool reductions, bool replis) {
  ResultatLexique res;
  if (w.empty()) return res;
  r = lectureBornee(w, r);
  auto accepter = [&](uint16_t code, bool direct) {
    res.code = code;
    res.categorie = DecoderCode(code);
    res.trouveDirect = direct;
    return res;
  };
  // The form itself.
  const uint16_t v = chercherSegment(w, r, &res.debutPlusLongues);
  if (v != 0) return accepter(v, true);

  // Another word table holds the form: an unknown noun found through the dictionaries.
  // Only reading 0 can come from there.
  if (r == 0) {
    // formesScenario_ is consulted only with replis, and there the singular of the word counts as
    // well.
    bool ailleurs = formesSemantiques_ && formesSemantiques_->contientForme(w);
    if (!ailleurs && replis && formesScenario_) {
      ailleurs = formesScenario_->contientForme(w);
      std::string p, s;
      if (!ailleurs && reduireSingulier(w, p, s)) ailleurs = formesScenario_->contientForme(p);
    }
    if (ailleurs) {
      res.categorie = CategorieMot::nomInconnu();
      res.trouveDictionnaire = true;
      return res;
    }
  }
  // No ending is removed from words of one or two characters.
  if (w.size() <= 2) return res;

  // Guesses by singular or by final "e" have to land on a noun or an adjective, and with anglais_
  // on a noun; other readings of the shortened form are refused.
  auto nomOuAdjectif = [&](uint16_t c) {
    if (c == 0) return false;
    const uint8_t k = DecoderCode(c).code;
    return k == code::Substantif || (k == code::Adjectif && !anglais_);
  };
  // Plural forms: their singular candidates.
  std::string primaire, secondaire;
  const bool pluriel = ressemblePluriel(w) && reduireSingulier(w, primaire, secondaire);
  if (pluriel) {
    for (const std::string* c : {&primaire, &secondaire}) {
      if (c->empty()) continue;
      // The reading number carries over: reading 1 of a plural is reading 1 of its singular. The
      // code keeps its 0x8000 bit, so the caller can go on to the next.
      const uint16_t k = codeDirect(*c, r);
      if (nomOuAdjectif(k)) return accepter(k, false);
    }
  }
  // Inflected verbs: an infinitive candidate the lexicon reads as an infinitive; the
  // reading takes the tense and mode of the ending.
  if (reductions && r == 0) {
    AnalyseVerbe av = analyserTerminaisonVerbe(w);
    if (av.succes) {
      // The first candidate read as an infinitive wins. Its 0x8000 bit is cleared below, so the
      // caller stops there and does not take the infinitive's further readings for readings of the
      // inflected form.
      for (const std::string* c : {&av.s, &av.d, &av.d2}) {
        uint16_t inf = 0;
        if (!c->empty() && lectureInfinitif(*c, &inf))
          return accepter(coderTempsMode(uint16_t(inf & 0x7FFF), av.temps, av.mode), false);
      }
    }
  }
  // Last resort: the form (its singular) without a final "e".
  const std::string base = pluriel ? primaire : std::string(w);
  // At least three characters have to remain: a base of four letters is tried with three, and one
  // of three letters is left alone.
  if (base.size() > 3 && base.back() == 'e') {
    const uint16_t k = codeDirect(std::string_view(base).substr(0, base.size() - 1), r);
    if (nomOuAdjectif(k)) return accepter(k, false);
  }
  return res;
}

// ---------------------------------------------------------------------------
// Construction

ConstructeurLexique::ConstructeurLexique(EnteteLexique entete) : entete_(std::move(entete)) {}

// Codes become readings in the order they are added, the first being reading 0. The 0x8000 bit is
// dropped because construire sets it from the place in the list.
ConstructeurLexique::Resultat ConstructeurLexique::ajouter(std::string_view forme, uint16_t code,
                                                           bool ignorerMemeClasse) {
  if (forme.empty() || forme.size() >= TAILLE_MOT || (code & 0x7FFF) == 0)
    return Resultat::FormeInvalide;
  code &= 0x7FFF;
  auto [it, nouvelle] = formes_.try_emplace(std::string(forme));
  std::vector<uint16_t>& codes = it->second;
  if (nouvelle) ++nombreFormes_;
  for (uint16_t c : codes) {
    if (c == code) return Resultat::Ignoree;
    // The class is bits 8 to 11 only: 0x0710 and 0x0720 count as the same, and so do a determiner
    // and a preposition, both 6.
    if (ignorerMemeClasse && ((c >> 8) & 0x0F) == ((code >> 8) & 0x0F)) return Resultat::Ignoree;
  }
  if (codes.size() >= size_t(MAX_LECTURES)) return Resultat::TropDeLectures;
  codes.push_back(code);
  ++nombreCodes_;
  return Resultat::Nouvelle;
}

std::unique_ptr<Lexique> ConstructeurLexique::construire() {
  using Segment = Lexique::Segment;
  std::array<Segment, Lexique::NOMBRE_SEGMENTS> segments;
  // Segment of each (form, reading), chosen with this header's rank table.
  std::vector<std::vector<std::pair<const std::string*, uint16_t>>> parSegment(Lexique::NOMBRE_SEGMENTS);
  // An empty lexicon made for its segmentPour, so that words are placed by the function and ranks
  // that will later search for them.
  auto lx = Lexique::depuisSegments(entete_, {});
  for (const auto& [forme, codes] : formes_) {
    for (size_t j = 0; j < codes.size(); ++j) {
      // With three codes, the first two get the bit and the last does not, which is what ends the
      // chain on lookup.
      const uint16_t v = uint16_t(codes[j] | (j + 1 < codes.size() ? 0x8000 : 0));
      // These pointers refer to the keys of formes_, which therefore must not be cleared before
      // the insertions are done.
      parSegment[size_t(lx->segmentPour(forme, int(j)) - 1)].emplace_back(&forme, v);
    }
  }
  for (int s = 0; s < Lexique::NOMBRE_SEGMENTS; ++s) {
    auto& cles = parSegment[size_t(s)];
    std::sort(cles.begin(), cles.end(), [](const auto& x, const auto& y) { return *x.first < *y.first; });
    // An upper bound that counts each key as its length plus one, as if no prefix were shared:
    // "la" and "le" give 2 + 3 + 3 = 8 cells.
    int64_t capacite = 2;
    for (const auto& [forme, v] : cles) capacite += int64_t(forme->size()) + 1;
    Segment& seg = segments[size_t(s)];
    seg.creer(int32_t(capacite));
    for (const auto& [forme, v] : cles) seg.inserer(*forme, v, [](uint16_t a, uint16_t b) { return a == b; });
  }
  // The counts go into the header before it is copied into the result.
  entete_.nombreEntrees = nombreFormes_;
  entete_.secondCompte = nombreCodes_;
  auto resultat = Lexique::depuisSegments(entete_, std::move(segments));
  // The builder ends empty but keeps its header; new forms have to be added before another call.
  formes_.clear();
  nombreFormes_ = nombreCodes_ = 0;
  return resultat;
}

// ---------------------------------------------------------------------------
// One word of a sentence

bool estNombre(std::string_view m, const TableCaracteres& classes) {
  // The first two characters and the last have to be digits; those between are not examined. With
  // the default classes "12,5" and "7" pass, while "1er" and "3,5" do not.
  if (m.empty()) return false;
  auto chiffre = [&](char c) { return classes[uint8_t(c)] == 5; };
  return chiffre(m.front()) && (m.size() < 2 || chiffre(m[1])) && chiffre(m.back());
}

namespace {
// Readings of a lower-case form: reading 0, 1, ... while the reading is ambiguous.
int lectures(Lexique& lx, std::string_view w, CategorieMot* sortie, bool reductions, bool replis,
             bool* direct) {
  // sortie needs room for MAX_LECTURES entries. direct reports on reading 0 alone.
  int n = 0;
  for (int r = 0; r < MAX_LECTURES; ++r) {
    ResultatLexique res = lx.chercher(w, r, reductions, replis);
    if (r == 0 && direct) *direct = res.trouveDirect;
    if (!res.trouve()) break;
    sortie[n++] = res.categorie;
    if (!res.ambigu()) break;
  }
  return n;
}
}  // namespace

// The text is lower-cased and the old readings are cleared before the search, so these changes
// remain even when the result is false.
bool LireMot(Lexique& lx, MotProposition& m, bool apostropheSuit, bool reductions, bool replis) {
  // A copy, because setTexte below overwrites the word.
  const std::string brut(m.mot());
  uint8_t casse = 0;
  // The case is 0 for a small initial, 1 for a capital and 2 when the next letter is a capital
  // too. An "&" in second place is skipped, so "R&D" gives 2, while a lone "A" gives 1.
  if (!brut.empty() && estMajuscule1252(uint8_t(brut[0]))) {
    casse = 1;
    const size_t i2 = (brut.size() > 1 && brut[1] == '&') ? 2 : 1;
    if (i2 < brut.size() && estMajuscule1252(uint8_t(brut[i2]))) casse = 2;
  }
  std::string w = enMinuscules(brut);
  m.setTexte(w);
  m.casse = casse;
  for (CategorieMot& l : m.lectures) l = CategorieMot{};
  m.derniereLecture = 0;
  m.trouve = 0;
  if (w.empty()) return false;

  bool direct = false;
  int n = lectures(lx, m.mot(), m.lectures, reductions, replis, &direct);
  // Words under three characters count as found in any case; a longer one reached only through a
  // fallback keeps 0.
  m.trouve = (direct || w.size() < 3) ? 1 : 0;
  if (n == 0) {
    // Tested after the lookup, so a numeral with readings in the lexicon keeps them.
    if (estNombre(w, lx.classes())) {
      m.lectures[0] = CategorieMot::adjectifNumerique();
      m.trouve = 1;
      return true;
    }
    if (casse != 0) {
      // French capitals are often written without their accent. Only the first letter is replaced,
      // and the first variant that has a reading becomes the text of the word; an initial "e" has
      // four variants to try. trouve keeps the value set above.
      static const std::pair<char, const char*> kAccents[] = {
          {'a', "\340\342"}, {'c', "\347"}, {'e', "\351\350\352\353"}, {'i', "\356"}, {'o', "\364"},
          {'u', "\371"}};
      for (const auto& [lettre, accents] : kAccents) {
        if (w[0] != lettre) continue;
        for (const char* p = accents; *p && n == 0; ++p) {
          std::string essai = w;
          essai[0] = *p;
          n = lectures(lx, essai, m.lectures, reductions, replis, nullptr);
          if (n > 0) m.setTexte(essai);
        }
      }
    }
    if (n == 0) return false;
  }
  // A single letter whose first reading has attribut3 at 1 is taken as an elided word, such as "l"
  // for "l'". With no apostrophe after it, its readings give way to one unknown noun, and n
  // becomes 1 so that no ambiguity is flagged below.
  if (m.mot().size() == 1 && !apostropheSuit) {
    const CategorieMot& l = m.lectures[0];
    if ((l.code == code::Pronom || l.code == code::Preposition || l.code == code::Determinant) &&
        l.attribut3 == 1) {
      for (CategorieMot& x : m.lectures) x = CategorieMot{};
      m.lectures[0] = CategorieMot::nomInconnu();
      n = 1;
    }
  }
  // The last reading may come from a code without the 0x8000 bit; the flag marks it as one of
  // several, like those before it.
  if (n > 1) m.lectures[n - 1].drapeaux |= drapeau::Ambigu;
  m.derniereLecture = int16_t(n - 1);
  return true;
}

// A language code "fr" with the extension ".vv8" gives "frglex.vv8".
fs::path cheminDictionnaire(const fs::path& dossier, int langue, std::string_view extension) {
  return dossier / (std::string(ReglagesLangue::codeFichier(langue)) + "glex" + std::string(extension));
}

// The lexicon has to be loaded before the semantic dictionary, which takes its rank table. If a
// load throws, the members already set in ctx stay set.
void ChargerDictionnaires(Contexte& ctx, const fs::path& dossier) {
  const int langue = ctx.reglages.codeLangue();
  ctx.matrices = MatricesDesambiguisation::charger(cheminDictionnaire(dossier, langue, ".zv8"));
  ctx.lexique = Lexique::charger(cheminDictionnaire(dossier, langue, ".lv8"));
  ctx.lexique->setBoites(ctx.boites);
  ctx.lexique->setLangue(langue);
  // The semantic dictionary (.sv8) loads here, between the lexicon and the lemma indexes;
  // it creates and fills the noun dictionary.
  ctx.dictionnaireSemantique = std::make_unique<DictionnaireSemantique>();
  ctx.dictionnaireSubstantifs = std::make_unique<DictionnaireSubstantifs>();
  ctx.dictionnaireSemantique->setRangs(ctx.lexique->rangs());
  ctx.dictionnaireSemantique->setBoites(ctx.boites);
  ctx.dictionnaireSemantique->charger(cheminDictionnaire(dossier, langue, ".sv8"), *ctx.dictionnaireSubstantifs);
  // The lexicon receives a plain pointer, so the semantic dictionary has to live as long as
  // lookups are made; replacing it calls for setting the pointer again.
  ctx.lexique->setFormesSemantiques(ctx.dictionnaireSemantique.get());
  ctx.indexVerbes = IndexLemmes::charger(cheminDictionnaire(dossier, langue, ".vv8"));
  ctx.indexAdjectifs = IndexLemmes::charger(cheminDictionnaire(dossier, langue, ".av8"));
}

}  // namespace varlen
