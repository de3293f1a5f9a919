/*
 * Loads, queries and writes the binary semantic dictionary, which links word forms to senses, each
 * sense carrying three class numbers, a noun number, a gender and flags. A form's senses are
 * spread over tries by reading number, and a trie value leads to an entry, which leads to a class
 * triple and a noun. The builder gathers classes, nouns and forms in memory and writes them
 * section by section; the loader reads the same sections in the same order, then bounds-checks the
 * numbers it will follow. Builder and reader must agree on the segment choice, the character ranks
 * and the name-trie choice, or stored keys are not found again. Numbers start at 1 and 0 means
 * none, so the name and text tables keep an empty slot 0.
 */
#include "linguistic/semantique.hpp"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <new>
#include <unordered_map>

#include "frame/encodage.hpp"
#include "frame/fichiers.hpp"
#include "frame/interfaces.hpp"
#include "frame/octets.hpp"

namespace varlen {

namespace fs = std::filesystem;

namespace {

// Positions are multiplied by 4, 8 or 9 to get byte counts, which no longer fit 32 bits at this
// bound, so those products are computed in int64_t.
constexpr int32_t POSITIONS_MAX = 1 << 28;  // far above any real dictionary

// Sequential block reads from a dictionary file, with the room left checked before
// anything is allocated so that a damaged count cannot ask for absurd memory.
class LecteurFichier {
 public:
  // The budget of readable bytes is the file size at opening. If the size cannot be obtained it
  // stays 0, and any read of at least one byte is refused.
  explicit LecteurFichier(const fs::path& chemin) {
    f_ = std::fopen(chemin.c_str(), "rb");
    struct stat st {};
    if (f_ && ::fstat(::fileno(f_), &st) == 0) reste_ = int64_t(st.st_size);
  }
  ~LecteurFichier() {
    if (f_) std::fclose(f_);
  }
  bool ouvert() const { return f_ != nullptr; }
  // Tells whether that many bytes are still unread. Callers ask it before sizing a buffer from a
  // count found in the file; a negative count is refused too.
  bool reste(int64_t octets) const { return octets >= 0 && octets <= reste_; }
  // Reads the whole block or fails; a partial read is never reported as success. Zero bytes
  // succeed without touching the destination, which may then be the null pointer of an empty
  // vector.
  bool lire(void* destination, int64_t octets) {
    if (!reste(octets)) return false;
    if (octets > 0 && std::fread(destination, 1, size_t(octets), f_) != size_t(octets)) return false;
    reste_ -= octets;
    return true;
  }

 private:
  std::FILE* f_ = nullptr;
  int64_t reste_ = 0;
};

// Why loading stopped.
enum class Panne { Aucune, Lecture, Version, Magique, Incoherent, Incorrect };

// Incorrect shares the Magique nature, so a file with impossible counts is reported like one with
// the wrong magic number. Lecture takes the default branch.
ErreurDictionnaire::Nature natureDe(Panne p) {
  switch (p) {
    case Panne::Version: return ErreurDictionnaire::Nature::Version;
    case Panne::Magique:
    case Panne::Incorrect: return ErreurDictionnaire::Nature::Magique;
    case Panne::Incoherent: return ErreurDictionnaire::Nature::Incoherence;
    default: return ErreurDictionnaire::Nature::Lecture;
  }
}

bool estChiffre(uint8_t c) { return c >= '0' && c <= '9'; }
// Codes are Windows-1252 bytes: dollar 36, euro 128, pound 163, yen 165.
bool estSigneMonetaire(uint8_t c) { return c == 36 || c == 128 || c == 163 || c == 165; }

// The currency sign of an amount ("12$", "€50", "3,50£"), 0 when the word is not one.
uint8_t signeDuMontant(std::string_view mot) {
  // A sign needs at least one digit beside it, so a lone "$" is left to the ordinary lookup.
  if (mot.size() < 2) return 0;
  uint8_t premier = uint8_t(mot.front()), dernier = uint8_t(mot.back());
  std::string_view nombre;
  uint8_t signe = 0;
  if (estSigneMonetaire(premier)) {
    signe = premier;
    nombre = mot.substr(1);
  } else if (estSigneMonetaire(dernier)) {
    signe = dernier;
    nombre = mot.substr(0, mot.size() - 1);
  } else {
    return 0;
  }
  // The number must start and end with a digit; commas and points may only stand between. "3,50£"
  // leaves "3,50" and gives 163, while "$5$" leaves "5$", whose last character is no digit, and
  // gives 0.
  if (nombre.empty() || !estChiffre(uint8_t(nombre.front())) || !estChiffre(uint8_t(nombre.back())))
    return 0;
  for (char c : nombre)
    if (!estChiffre(uint8_t(c)) && c != ',' && c != '.') return 0;
  return signe;
}

// The 20-byte header of a 16-bit trie in a file: i32 at 0 capacity, i32 at 12 keys,
// i16 at 16 positions, byte 18 the "vierge" flag.
void ecrireEnteteTrie16(std::string& sortie, const TrieLiee16& t, int32_t capacite) {
  // Starting from zeros gives the bytes not assigned below a fixed value in the file.
  uint8_t h[TAILLE_ENTETE_TRIE16] = {};
  ecrireLE<int32_t>(h, capacite);
  ecrireLE<int32_t>(h + 12, t.nombreCles());
  ecrireLE<int16_t>(h + 16, int16_t(t.longueur()));
  h[18] = t.vierge() ? 1 : 0;
  sortie.append(reinterpret_cast<const char*>(h), sizeof h);
}

template <typename T>
void ajouterOctets(std::string& sortie, const T* donnees, size_t nombre) {
  // Copies the elements as they lie in memory. The loader reads the trie arrays back the same way,
  // without decoding element by element.
  sortie.append(reinterpret_cast<const char*>(donnees), nombre * sizeof(T));
}

template <typename Trie>
void ecrireTableauxTrie(std::string& sortie, const Trie& t) {
  // Only the positions in use are written, not the capacity. The order characters, values,
  // alternatives is the one the loader expects for the name indexes and the noun trie.
  const size_t n = size_t(t.longueur());
  ajouterOctets(sortie, t.tableauCaracteres(), n);
  ajouterOctets(sortie, t.tableauValeurs(), n);
  ajouterOctets(sortie, t.tableauAlternatives(), n);
}

}  // namespace

// ---------------------------------------------------------------------------------
// Header, texts and segment choice.

void EnteteSemantique::lire(const uint8_t* p) {
  // Fields sit at unaligned offsets after the one-byte version, so they are decoded one by one
  // instead of being mapped onto a struct. The ranges skipped between them (5 to 12, for instance)
  // are not decoded, yet still count in the byte comparison of header copies.
  version = p[0];
  nombreCles = lireLE<int32_t>(p + 1);
  nombreTriplets = lireLE<int32_t>(p + 13);
  for (int i = 0; i < 3; ++i) nombreNoms[size_t(i)] = lireLE<int32_t>(p + 25 + 4 * i);
  nombreEntrees = lireLE<int32_t>(p + 49);
  nombreFormes = lireLE<int32_t>(p + 65);
  nombreSubstantifs = lireLE<int32_t>(p + 69);
  capaciteSubstantifs = lireLE<int32_t>(p + 73);
  positionsSubstantifs = lireLE<int32_t>(p + 77);
  clesSubstantifs = lireLE<int32_t>(p + 81);
  magique = lireLE<int32_t>(p + 85);
}

void EnteteSemantique::ecrire(uint8_t* p) const {
  // Clears the ranges that no field covers, so the header has no undefined bytes. Its copies are
  // compared byte for byte at loading.
  std::memset(p, 0, TAILLE_ENTETE_SEMANTIQUE);
  p[0] = version;
  ecrireLE<int32_t>(p + 1, nombreCles);
  ecrireLE<int32_t>(p + 13, nombreTriplets);
  for (int i = 0; i < 3; ++i) ecrireLE<int32_t>(p + 25 + 4 * i, nombreNoms[size_t(i)]);
  ecrireLE<int32_t>(p + 49, nombreEntrees);
  ecrireLE<int32_t>(p + 65, nombreFormes);
  ecrireLE<int32_t>(p + 69, nombreSubstantifs);
  ecrireLE<int32_t>(p + 73, capaciteSubstantifs);
  ecrireLE<int32_t>(p + 77, positionsSubstantifs);
  ecrireLE<int32_t>(p + 81, clesSubstantifs);
  ecrireLE<int32_t>(p + 85, magique);
}

// Gives the segment number, counted from 1, that holds a form for one reading; 0 means the reading
// is out of range. Loader and builder both rely on it, so any change here makes existing files
// unreadable by lookup even though they still load.
int segmentSemantique(std::string_view forme, int lecture, const TableCaracteres& rangs) {
  if (lecture < 0 || lecture > LECTURE_MAX_SEMANTIQUE) return 0;
  auto car = [&](size_t i) { return i < forme.size() ? unsigned(uint8_t(forme[i])) : 0u; };
  // Missing characters count as 0, and a zero second character also cancels the third, so short
  // forms hash the same way whatever follows.
  const unsigned c1 = car(0), c2 = car(1), c3 = c2 ? car(2) : 0;
  if (lecture == 0) {
    // A first character without a rank shares rank 10. The next two characters choose one of four
    // groups of ten: in "chat", 104 + 97 = 201, 201 % 4 = 1, so the segment is the rank of "c"
    // plus 10.
    unsigned rang = rangs[c1] ? rangs[c1] : 10;
    return int(rang + ((c2 + c3) % 4) * 10);
  }
  // The second reading uses three segments, 41 to 43, chosen by the first character alone.
  if (lecture == 1) return int(rangs[c1] % 3) + 41;
  // From reading 2 on, each reading has one segment, numbered downwards: reading 2 gives 60,
  // reading 3 gives 59.
  return 62 - lecture;
}

// ---------------------------------------------------------------------------------
// Noun dictionary.

void DictionnaireSubstantifs::vider() {
  // The texts and counters restart with their slot 0, so the next noun added gets number 1.
  trie_.creer(0);
  textes_.assign(1, std::string());
  comptes_.assign(1, 0);
  cree_ = false;
}

// Drops the previous contents and fixes the room, in trie positions, that later additions can use.
void DictionnaireSubstantifs::creer(int32_t capacite) {
  trie_.creer(capacite);
  textes_.assign(1, std::string());
  comptes_.assign(1, 0);
  cree_ = true;
}

// The size limit leaves one byte of the fixed-size text for its end mark, hence 79 characters at
// most. A longer lemma cannot be in the file and answers 0 without a search.
int32_t DictionnaireSubstantifs::numero(std::string_view lemme) const {
  if (lemme.empty() || lemme.size() >= TAILLE_TEXTE_DICTIONNAIRE) return 0;
  return trie_.valeur(lemme);
}

// Returns a reference, to a static empty string when the number is unknown. A later ajouter may
// move the table, so the reference must not be kept across it.
const std::string& DictionnaireSubstantifs::texte(int32_t n) const {
  static const std::string vide;
  return n > 0 && n < int32_t(textes_.size()) ? textes_[size_t(n)] : vide;
}

int32_t DictionnaireSubstantifs::ajouter(std::string_view lemme) {
  if (lemme.empty() || lemme.size() >= TAILLE_TEXTE_DICTIONNAIRE) return 0;
  // Adding a known lemma gives back its number, so callers need not search first.
  if (int32_t n = trie_.valeur(lemme); n > 0) return n;
  const int32_t n = int32_t(textes_.size());
  // The trie goes first because it is the step that can refuse. Texts and counters grow only after
  // it succeeds, which keeps the number equal to the index in both.
  if (trie_.insererUnique(lemme, n) != ResultatInsertion::Nouvelle) return 0;
  textes_.emplace_back(lemme);
  comptes_.push_back(0);
  return n;
}

void DictionnaireSubstantifs::effacerComptes() { std::fill(comptes_.begin(), comptes_.end(), 0); }

// Numbers outside the table, 0 included, are ignored, so a sense without a noun can be counted
// without a test.
void DictionnaireSubstantifs::compter(int32_t n) {
  if (n > 0 && n < int32_t(comptes_.size())) ++comptes_[size_t(n)];
}

int32_t DictionnaireSubstantifs::compte(int32_t n) const {
  return n > 0 && n < int32_t(comptes_.size()) ? comptes_[size_t(n)] : 0;
}

// Lists the nouns counted at least once, most frequent first.
std::vector<int32_t> DictionnaireSubstantifs::listeTriee() const {
  std::vector<int32_t> liste;
  for (size_t i = 1; i < comptes_.size(); ++i)
    if (comptes_[i] > 0) liste.push_back(int32_t(i));
  // Equal counts are ordered by noun number, which makes the result repeatable although std::sort
  // is not stable. Counts of 2, 5 and 2 for nouns 1, 2 and 3 give 2, 1, 3.
  std::sort(liste.begin(), liste.end(), [&](int32_t a, int32_t b) {
    return comptes_[size_t(a)] != comptes_[size_t(b)] ? comptes_[size_t(a)] > comptes_[size_t(b)]
                                                      : a < b;
  });
  return liste;
}

// ---------------------------------------------------------------------------------
// Semantic dictionary: loading.

struct DictionnaireSemantique::Interne {
  // Segment number s, as segmentSemantique returns it, is at index s - 1.
  std::array<TrieLiee32, NOMBRE_SEGMENTS_SEMANTIQUES> segments;
  // Per level, the tries that turn a class name into its number; numeroTrie picks the one that
  // holds a given name.
  std::array<std::vector<TrieLiee16>, 3> index;
  // Copies of the level-1 index tries as loaded, taken before a trie receives its first
  // run-time class and put back when those classes are dropped.
  std::vector<TrieLiee16> niveau1Charge;
  // Set for a trie whose loaded state has been copied; it prevents a second copy that would
  // already contain run-time classes.
  std::vector<bool> niveau1Modifie;
  // Limits the overflow message to one per trie until the added classes are dropped.
  std::vector<bool> debordementSignale;
};

DictionnaireSemantique::DictionnaireSemantique()
    : d_(std::make_unique<Interne>()), rangs_(tableRangsParDefaut()) {
  // Gives the name tables and tries their sizes, so the accessors can index them before a file is
  // loaded.
  vider();
}

DictionnaireSemantique::~DictionnaireSemantique() = default;

// Returns to the unloaded state. The character ranks, the message boxes and the accepted depth are
// kept.
void DictionnaireSemantique::vider() {
  *d_ = Interne{};
  // The noun dictionary belongs to the caller: it is only let go here, not emptied.
  substantifs_ = nullptr;
  for (int n = 0; n < 3; ++n) {
    // The tries must exist even when empty: charger fills them in place, and classeParNom takes
    // their number from this size.
    d_->index[size_t(n)].resize(size_t(TRIES_NOMS_CLASSES[n]));
    noms_[size_t(n)].assign(1, std::string());
    nomsDuFichier_[size_t(n)] = 0;
  }
  d_->niveau1Modifie.assign(size_t(TRIES_NOMS_CLASSES[0]), false);
  d_->debordementSignale.assign(size_t(TRIES_NOMS_CLASSES[0]), false);
  entete_ = EnteteSemantique{};
  entrees_.clear();
  triplets_.clear();
  charge_ = false;
}

// Replaces the contents of both dictionaries or throws ErreurDictionnaire. On any failure both end
// up empty, even if the file could not be opened, so earlier contents do not survive. On success
// the address of the noun dictionary is kept, so it must stay alive as long as this object uses
// it.
void DictionnaireSemantique::charger(const fs::path& chemin, DictionnaireSubstantifs& substantifs) {
  vider();
  // The reading is one function returning a Panne, so each step can stop at once; the file is
  // closed on the way out, and cleaning up is done in one place below.
  auto sections = [&]() -> Panne {
    LecteurFichier f(chemin);
    if (!f.ouvert()) return Panne::Lecture;

    uint8_t premier[TAILLE_ENTETE_SEMANTIQUE];
    // Reads the header (again) and checks it against the first one.
    auto entete = [&](bool premiereFois) -> Panne {
      uint8_t h[TAILLE_ENTETE_SEMANTIQUE];
      if (!f.lire(h, sizeof h)) return Panne::Lecture;
      // A copy that differs in any byte means the sections are out of step.
      if (!premiereFois) return std::memcmp(premier, h, sizeof h) == 0 ? Panne::Aucune : Panne::Incoherent;
      EnteteSemantique e;
      e.lire(h);
      // The version is tested before the magic number, so a file that fails both is reported as a
      // version problem.
      if (e.version != VERSION_SEMANTIQUE) return Panne::Version;
      if (e.magique != MAGIQUE_SEMANTIQUE) return Panne::Magique;
      std::memcpy(premier, h, sizeof h);
      entete_ = e;
      return Panne::Aucune;
    };
    Panne p = entete(true);
    if (p != Panne::Aucune) return p;

    const EnteteSemantique& e = entete_;
    for (int32_t n : e.nombreNoms)
      if (n < 0 || n > NOMBRE_CLASSES_MAX) return Panne::Incorrect;
    // A negative capaciteSubstantifs is let through, because step 8 raises the capacity to at
    // least the positions in use.
    if (e.nombreCles < 0 || e.nombreEntrees < 0 || e.nombreEntrees > POSITIONS_MAX ||
        e.nombreSubstantifs < 0 || e.nombreSubstantifs > POSITIONS_MAX ||
        e.positionsSubstantifs < 0 || e.positionsSubstantifs > POSITIONS_MAX ||
        e.capaciteSubstantifs > POSITIONS_MAX)
      return Panne::Incorrect;

    // 2. Segment descriptors.
    uint8_t descripteurs[NOMBRE_SEGMENTS_SEMANTIQUES * TAILLE_DESCRIPTEUR_SEGMENT];
    if (!f.lire(descripteurs, sizeof descripteurs)) return Panne::Lecture;
    std::array<int32_t, NOMBRE_SEGMENTS_SEMANTIQUES> tailles{};
    int64_t total = 0;
    for (int s = 0; s < NOMBRE_SEGMENTS_SEMANTIQUES; ++s) {
      const uint8_t* dsc = descripteurs + s * TAILLE_DESCRIPTEUR_SEGMENT;
      // Only two fields of a descriptor are used: the key count at 12 and the position count at
      // 16.
      tailles[size_t(s)] = lireLE<int32_t>(dsc + 16);
      if (tailles[size_t(s)] < 0 || tailles[size_t(s)] > POSITIONS_MAX)
        return Panne::Incorrect;
      total += tailles[size_t(s)];
    }
    // A position takes 9 bytes in the file: 1 for the character, 4 for the value, 4 for the
    // alternative. Segments totalling 1000 positions thus need 9000 bytes, and this is checked
    // before the tries are allocated.
    if (!f.reste(total * 9)) return Panne::Lecture;

    // 3. Character arrays.
    auto& segments = d_->segments;
    for (int s = 0; s < NOMBRE_SEGMENTS_SEMANTIQUES; ++s) {
      const int32_t n = tailles[size_t(s)];
      const int32_t cles = lireLE<int32_t>(descripteurs + s * TAILLE_DESCRIPTEUR_SEGMENT + 12);
      segments[size_t(s)].creer(n);
      // The length is set before the arrays arrive, since they are read straight into the trie's
      // own storage. A segment without positions is marked as never used.
      segments[size_t(s)].fixerLongueur(n, cles, n == 0);
      if (!f.lire(segments[size_t(s)].tableauCaracteres(), n)) return Panne::Lecture;
    }
    if ((p = entete(false)) != Panne::Aucune) return p;

    // 4. Value arrays, entry table, class triples.
    for (int s = 0; s < NOMBRE_SEGMENTS_SEMANTIQUES; ++s)
      if (!f.lire(segments[size_t(s)].tableauValeurs(), int64_t(tailles[size_t(s)]) * 4))
        return Panne::Lecture;
    // Tested before the block is allocated, at 8 bytes per entry.
    if (!f.reste(int64_t(e.nombreEntrees) * 8)) return Panne::Lecture;
    {
      std::vector<uint8_t> bloc(size_t(e.nombreEntrees) * 8);
      if (!f.lire(bloc.data(), int64_t(bloc.size()))) return Panne::Lecture;
      entrees_.resize(size_t(e.nombreEntrees));
      for (size_t i = 0; i < entrees_.size(); ++i) {
        const uint8_t* q = bloc.data() + i * 8;
        // Record layout: gender, flags, triple number on 2 bytes, noun number on 4.
        entrees_[i] = EntreeSemantique{q[0], q[1], lireLE<uint16_t>(q + 2), lireLE<int32_t>(q + 4)};
      }
    }
    {
      // The table has its full size in the file whatever nombreTriplets says; the builder pads it
      // with zeros.
      std::vector<uint8_t> bloc(size_t(NOMBRE_TRIPLETS) * 6);
      if (!f.lire(bloc.data(), int64_t(bloc.size()))) return Panne::Lecture;
      triplets_.resize(size_t(NOMBRE_TRIPLETS));
      for (size_t i = 0; i < triplets_.size(); ++i)
        for (size_t k = 0; k < 3; ++k) triplets_[i][k] = lireLE<uint16_t>(bloc.data() + i * 6 + k * 2);
    }
    if ((p = entete(false)) != Panne::Aucune) return p;

    // 5. Alternative arrays.
    for (int s = 0; s < NOMBRE_SEGMENTS_SEMANTIQUES; ++s)
      if (!f.lire(segments[size_t(s)].tableauAlternatives(), int64_t(tailles[size_t(s)]) * 4))
        return Panne::Lecture;
    if ((p = entete(false)) != Panne::Aucune) return p;

    // 6. Class names of levels 1..3, read in batches of 500 texts.
    std::vector<uint8_t> lot(500 * TAILLE_TEXTE_DICTIONNAIRE);
    // Appends the texts after the empty slot 0 already present, so the first text read gets number
    // 1. A count of 1200 is read as 500, 500 and 200.
    auto lireTextes = [&](int32_t nombre, std::vector<std::string>& textes) -> bool {
      if (!f.reste(int64_t(nombre) * int64_t(TAILLE_TEXTE_DICTIONNAIRE))) return false;
      textes.reserve(size_t(nombre) + 1);
      for (int32_t fait = 0; fait < nombre;) {
        const int32_t k = std::min<int32_t>(500, nombre - fait);
        if (!f.lire(lot.data(), int64_t(k) * int64_t(TAILLE_TEXTE_DICTIONNAIRE))) return false;
        for (int32_t i = 0; i < k; ++i) {
          uint8_t* t = lot.data() + size_t(i) * TAILLE_TEXTE_DICTIONNAIRE;
          // Forces an end mark in the last byte, so a damaged text cannot run into the next one.
          t[TAILLE_TEXTE_DICTIONNAIRE - 1] = 0;
          textes.push_back(debrouillerTexteLemme(t));
        }
        fait += k;
      }
      return true;
    };
    for (int n = 0; n < 3; ++n) {
      if (!lireTextes(e.nombreNoms[size_t(n)], noms_[size_t(n)])) return Panne::Lecture;
      // Remembers where the file's classes end; classes added at run time come after and are cut
      // off at this point by oublierClassesAjoutees.
      nomsDuFichier_[size_t(n)] = e.nombreNoms[size_t(n)];
    }

    // 7. Class-name indexes.
    for (int n = 0; n < 3; ++n) {
      for (TrieLiee16& t : d_->index[size_t(n)]) {
        uint8_t h[TAILLE_ENTETE_TRIE16];
        if (!f.lire(h, sizeof h)) return Panne::Lecture;
        const int32_t positions = lireLE<int16_t>(h + 16);
        // Level 1 ignores the stored capacity and takes the full one, to leave room for
        // ajouterClasseNiveau1. The other levels take the stored capacity, raised to the positions
        // in use if it is smaller.
        int32_t capacite = n == 0 ? CAPACITE_TRIE16 : lireLE<int32_t>(h);
        if (capacite < positions) capacite = positions;
        if (positions < 0 || capacite > CAPACITE_TRIE16) return Panne::Incorrect;
        t.creer(capacite);
        // The flag is believed only for a trie without positions, so a contradictory header cannot
        // declare a filled trie unused.
        t.fixerLongueur(positions, lireLE<int32_t>(h + 12), h[18] != 0 && positions == 0);
        if (!f.lire(t.tableauCaracteres(), positions) ||
            !f.lire(t.tableauValeurs(), int64_t(positions) * 2) ||
            !f.lire(t.tableauAlternatives(), int64_t(positions) * 2))
          return Panne::Lecture;
      }
    }

    // 8. Noun dictionary: trie and lemma texts.
    {
      const int32_t n = e.positionsSubstantifs;
      if (!f.reste(int64_t(n) * 9)) return Panne::Lecture;
      // Any capacity beyond the positions in use is room for nouns added later by ajouter.
      substantifs.creer(std::max(e.capaciteSubstantifs, n));
      TrieLiee32& t = substantifs.trie_;
      t.fixerLongueur(n, e.clesSubstantifs, n == 0);
      if (!f.lire(t.tableauCaracteres(), n) || !f.lire(t.tableauValeurs(), int64_t(n) * 4) ||
          !f.lire(t.tableauAlternatives(), int64_t(n) * 4))
        return Panne::Lecture;
      if (!lireTextes(e.nombreSubstantifs, substantifs.textes_)) return Panne::Lecture;
      // The counters must have as many slots as the texts, since both are indexed by noun number.
      substantifs.comptes_.assign(substantifs.textes_.size(), 0);
    }
    if ((p = entete(false)) != Panne::Aucune) return p;

    // Every index met by a lookup must stay inside its table.
    auto valide = [&]() -> bool {
      // Segment values are signed entry numbers, so both signs are bounded. This also rules out
      // the smallest integer, which lireExact could not negate.
      const int32_t nbEntrees = e.nombreEntrees;
      for (const TrieLiee32& s : segments) {
        if (!s.verifier()) return false;
        const int32_t* v = s.tableauValeurs();
        for (int32_t i = 0; i < s.longueur(); ++i)
          if (v[i] != 0 && (v[i] < -nbEntrees || v[i] > nbEntrees)) return false;
      }
      // An entry must name a triple, whereas noun number 0 is accepted and means no noun.
      for (const EntreeSemantique& en : entrees_)
        if (en.triplet == 0 || en.ligne < 0 || en.ligne > e.nombreSubstantifs) return false;
      for (const TripletClasses& tr : triplets_)
        for (size_t k = 0; k < 3; ++k)
          if (tr[k] > e.nombreNoms[k]) return false;
      for (int n = 0; n < 3; ++n)
        for (const TrieLiee16& t : d_->index[size_t(n)]) {
          if (!t.verifier()) return false;
          for (int32_t i = 0; i < t.longueur(); ++i)
            if (t.tableauValeurs()[i] > e.nombreNoms[size_t(n)]) return false;
        }
      const TrieLiee32& ts = substantifs.trie_;
      if (!ts.verifier()) return false;
      for (int32_t i = 0; i < ts.longueur(); ++i)
        if (ts.tableauValeurs()[i] < 0 || ts.tableauValeurs()[i] > e.nombreSubstantifs) return false;
      return true;
    };
    return valide() ? Panne::Aucune : Panne::Incorrect;
  };
  Panne p = Panne::Aucune;
  bool memoire = false;
  try {
    p = sections();
    // These slots receive the copies that ajouterClasseNiveau1 assigns by index. They are sized
    // inside the try block so that a lack of memory is handled like the others.
    if (p == Panne::Aucune) d_->niveau1Charge.resize(d_->index[0].size());
  } catch (const std::bad_alloc&) {
    memoire = true;
  }
  if (memoire || p != Panne::Aucune) {
    // Both dictionaries are cleared before throwing, so that no half-read table can be consulted
    // by whoever catches the error.
    vider();
    substantifs.vider();
    throw ErreurDictionnaire(memoire ? ErreurDictionnaire::Nature::Memoire : natureDe(p));
  }
  substantifs_ = &substantifs;
  charge_ = true;
}

// ---------------------------------------------------------------------------------
// Semantic dictionary: lookups.

SensSemantique DictionnaireSemantique::sensDeLEntree(int32_t numeroEntree, bool marque) const {
  // A number out of range yields the default sense instead of an error.
  SensSemantique s;
  if (numeroEntree < 1 || numeroEntree > int32_t(entrees_.size())) return s;
  const EntreeSemantique& en = entrees_[size_t(numeroEntree - 1)];
  s.numeroEntree = numeroEntree;
  s.numeroSens = en.triplet;
  s.classes = triplet(en.triplet);
  s.ligne = en.ligne;
  s.genre = en.genre;
  // The flags byte is split in two: the context-level bits go to their own field, the case and
  // confirmation bits stay in drapeaux.
  s.niveauContexte = en.drapeaux & sens::NiveauContexte;
  s.drapeaux = en.drapeaux & uint8_t(sens::Capitale | sens::Majuscules | sens::Confirmation);
  s.marque = marque;
  return s;
}

TripletClasses DictionnaireSemantique::triplet(uint16_t numero) const {
  // Triple n is at index n - 1, as the table has no empty slot. Number 0 or one past the end gives
  // the default triple.
  if (numero == 0 || numero > triplets_.size()) return {};
  return triplets_[size_t(numero - 1)];
}

// Looks up one reading of the form exactly as given, without changing its case. When it answers
// false, s is left as it was.
bool DictionnaireSemantique::lireExact(std::string_view forme, int lecture, SensSemantique& s) const {
  if (!charge_ || forme.empty()) return false;
  const int segment = segmentSemantique(forme, lecture, rangs_);
  if (segment == 0) return false;
  const int32_t v = d_->segments[size_t(segment - 1)].valeur(forme);
  if (v == 0) return false;
  // The sign of the value is a mark and its magnitude is the entry number: -5 means entry 5 with
  // marque set.
  s = sensDeLEntree(v < 0 ? -v : v, v < 0);
  return true;
}

// Like lireExact, but clears s first and accepts a reading beyond the maximum, which is brought
// back to the last one once the user agrees.
bool DictionnaireSemantique::lire(std::string_view forme, int lecture, SensSemantique& s) {
  s = SensSemantique{};
  if (lecture > LECTURE_MAX_SEMANTIQUE) {
    if (!profondeurAcceptee_) {
      // The question is asked once, since the answer is remembered. Without message boxes the
      // depth counts as accepted; a refusal stops the program through ArretProgramme.
      if (boites_ && !boites_->question(texteProfondeurDepassee() + std::string(forme)))
        throw ArretProgramme(std::string(), 0);
      profondeurAcceptee_ = true;
    }
    lecture = LECTURE_MAX_SEMANTIQUE;
  }
  return lireExact(forme, lecture, s);
}

// Collects the senses in reading order and stops at the first gap. This works because the builder
// stores sense r of a form under reading r, without holes.
std::vector<SensSemantique> DictionnaireSemantique::sensDe(std::string_view forme) const {
  std::vector<SensSemantique> liste;
  SensSemantique s;
  for (int r = 0; r <= LECTURE_MAX_SEMANTIQUE && lireExact(forme, r, s); ++r) liste.push_back(s);
  return liste;
}

std::vector<SensSemantique> DictionnaireSemantique::sensExacts(std::string_view forme) const {
  return sensDe(forme);
}

// Reading 0 is enough, because a form with any sense has its first one there.
bool DictionnaireSemantique::contientForme(std::string_view forme) const {
  SensSemantique s;
  return lireExact(forme, 0, s);
}

uint32_t DictionnaireSemantique::classe(std::string_view forme) const {
  SensSemantique s;
  return lireExact(forme, 0, s) ? s.classes[0] : 0;
}

// Finds the noun number on which the senses left by the word's case agree: senses with numbers 7
// and 7 give 7, with 7 and 9 they give 0.
int32_t DictionnaireSemantique::ligneCommune(std::string_view mot, uint8_t casse, bool reduire) const {
  int32_t ligne = 0;
  for (const SensSemantique& s : consulter(mot, nullptr, nullptr, reduire)) {
    // Senses the case of the word rules out, as the sense choice does.
    if (((s.drapeaux & sens::Capitale) && casse == 0) || ((s.drapeaux & sens::Majuscules) && casse != 2)) continue;
    // A sense kept for capitalised words ("Orange", "M.") is the one such a word takes.
    if (casse != 0 && (s.genre == genre::NomPropre || (s.drapeaux & (sens::Capitale | sens::Majuscules)))) return s.ligne;
    if (ligne != 0 && s.ligne != ligne) return 0;
    ligne = s.ligne;
  }
  return ligne;
}

// Tries the word in lower case, then with underscores for hyphens, then as an amount, then in
// reduced forms; the first step with senses wins. The optional outputs tell which step answered
// and which form was found. With reduire false the reductions are skipped.
std::vector<SensSemantique> DictionnaireSemantique::consulter(std::string_view mot,
                                                             FormeRetenue* retenue,
                                                             std::string* formeTrouvee, bool reduire) const {
  // Single exit that keeps the outputs consistent with the list: with no senses they are reset to
  // Aucune and an empty text, whatever step was reached.
  auto rendre = [&](std::vector<SensSemantique> l, FormeRetenue r, std::string_view forme) {
    if (retenue) *retenue = l.empty() ? FormeRetenue::Aucune : r;
    if (formeTrouvee) *formeTrouvee = l.empty() ? std::string() : std::string(forme);
    return l;
  };
  if (mot.empty() || mot.size() >= TAILLE_TEXTE_DICTIONNAIRE)
    return rendre({}, FormeRetenue::Aucune, {});
  const std::string forme = enMinuscules(mot);
  if (auto l = sensDe(forme); !l.empty()) return rendre(std::move(l), FormeRetenue::Ecrite, forme);
  if (forme.find('-') != std::string::npos) {
    std::string souligne = forme;
    std::replace(souligne.begin(), souligne.end(), '-', '_');
    if (auto l = sensDe(souligne); !l.empty())
      return rendre(std::move(l), FormeRetenue::Soulignee, souligne);
  }
  // An amount is looked up by its sign alone, so "12$" and "$50" both take the senses of "$". The
  // search ends here even when the sign is unknown.
  if (uint8_t signe = signeDuMontant(forme)) {
    const std::string s(1, char(signe));
    return rendre(sensDe(s), FormeRetenue::Monnaie, s);
  }
  // Reduced forms: the singular candidates of a form that looks plural, then the
  // masculine candidates of the form (or of its singular) ending in "e". A noun of its
  // own is no inflection of another: "cachette" is not "cachet", "mets" not "met",
  // "secondes" not "second".
  auto nomAPart = [&](const std::string& f) { return substantifs_ && substantifs_->numero(f) > 0; };
  if (!reduire || nomAPart(forme)) return rendre({}, FormeRetenue::Aucune, {});
  std::vector<std::string> singuliers;
  std::string primaire, secondaire;
  if (ressemblePluriel(forme) && reduireSingulier(forme, primaire, secondaire)) {
    for (const std::string& c : {primaire, secondaire}) {
      if (c.empty()) continue;
      if (auto l = sensDe(c); !l.empty()) return rendre(std::move(l), FormeRetenue::Singulier, c);
      // Reached only by candidates without senses of their own; they are kept for the masculine
      // step.
      singuliers.push_back(c);
    }
  }
  // The form comes first, then its singulars, so a feminine plural can be resolved in two steps:
  // to the singular, then to the masculine.
  std::vector<std::string> feminins{forme};
  feminins.insert(feminins.end(), singuliers.begin(), singuliers.end());
  for (const std::string& f : feminins) {
    // Forms of three characters or fewer are not reduced. The noun test is repeated for the
    // singulars, as only the written form was tested above.
    if (f.size() <= 3 || nomAPart(f) || !femininVersMasculin(f, primaire, secondaire)) continue;
    for (const std::string& c : {primaire, secondaire})
      if (!c.empty() && c != f)
        if (auto l = sensDe(c); !l.empty()) return rendre(std::move(l), FormeRetenue::Masculin, c);
  }
  return rendre({}, FormeRetenue::Aucune, {});
}

// ---------------------------------------------------------------------------------
// Class names.

int32_t DictionnaireSemantique::nombreClasses(int niveau) const {
  // The empty slot 0 is not a class, hence the subtraction. Classes added at run time are
  // included.
  return niveau >= 1 && niveau <= 3 ? int32_t(noms_[size_t(niveau - 1)].size()) - 1 : 0;
}

int32_t DictionnaireSemantique::nombreClassesDuFichier(int niveau) const {
  return niveau >= 1 && niveau <= 3 ? nomsDuFichier_[size_t(niveau - 1)] : 0;
}

// The reference may be invalidated when a level-1 class is added, since the name table can then
// move.
const std::string& DictionnaireSemantique::nomClasse(int niveau, uint32_t id) const {
  static const std::string vide;
  if (niveau < 1 || niveau > 3) return vide;
  const auto& noms = noms_[size_t(niveau - 1)];
  return id > 0 && id < noms.size() ? noms[id] : vide;
}

uint16_t DictionnaireSemantique::classeParNom(int niveau, std::string_view nom) const {
  if (niveau < 1 || niveau > 3 || nom.empty() || nom.size() >= TAILLE_TEXTE_DICTIONNAIRE) return 0;
  const auto& tries = d_->index[size_t(niveau - 1)];
  // numeroTrie counts from 1. It must receive the same number of tries as when the file was
  // written, otherwise the name is sought in the wrong trie.
  return tries[size_t(numeroTrie(nom, int(tries.size())) - 1)].valeur(nom);
}

// Returns the number of a level-1 class, creating it if needed. The answer is 0 for an empty or
// too long name, when the class limit is reached, or when the trie for that name is full, even if
// others have room.
uint16_t DictionnaireSemantique::ajouterClasseNiveau1(std::string_view nom) {
  if (nom.empty() || nom.size() >= TAILLE_TEXTE_DICTIONNAIRE) return 0;
  if (uint16_t existante = classeParNom(1, nom)) return existante;
  auto& noms = noms_[0];
  if (int32_t(noms.size()) - 1 >= NOMBRE_CLASSES_MAX) return 0;
  auto& tries = d_->index[0];
  const size_t t = size_t(numeroTrie(nom, int(tries.size())) - 1);
  const uint16_t id = uint16_t(noms.size());
  // Copies the trie just before its first change, so only the tries really touched cost a copy.
  if (!d_->niveau1Modifie[t]) {
    d_->niveau1Charge[t] = tries[t];
    d_->niveau1Modifie[t] = true;
  }
  // As with nouns, the name is appended only after the insertion succeeds, so a refusal leaves the
  // numbering unchanged.
  if (tries[t].insererUnique(nom, id) != ResultatInsertion::Nouvelle) {
    if (!d_->debordementSignale[t]) {
      d_->debordementSignale[t] = true;
      if (boites_) boites_->information(ErreurDictionnaire::texteDe(ErreurDictionnaire::Nature::Debordement));
    }
    return 0;
  }
  noms.emplace_back(nom);
  return id;
}

// Brings level 1 back to the state of the file. Numbers handed out since then become invalid and
// are given again: with 100 classes in the file, the next one added is 101 once more.
void DictionnaireSemantique::oublierClassesAjoutees() {
  noms_[0].resize(size_t(nomsDuFichier_[0]) + 1);
  for (size_t t = 0; t < d_->index[0].size(); ++t) {
    // The copy can be moved out because clearing the flag makes the next addition take a fresh
    // one.
    if (d_->niveau1Modifie[t] && t < d_->niveau1Charge.size()) d_->index[0][t] = std::move(d_->niveau1Charge[t]);
    d_->niveau1Modifie[t] = false;
    d_->debordementSignale[t] = false;
  }
}

// ---------------------------------------------------------------------------------
// Writer.

struct ConstructeurSemantique::Interne {
  // Each list starts with the empty slot 0, so the first name of a level gets number 1.
  std::array<std::vector<std::string>, 3> noms{std::vector<std::string>(1), std::vector<std::string>(1),
                                               std::vector<std::string>(1)};
  std::array<std::unordered_map<std::string, uint16_t>, 3> idsNoms;
  std::vector<TripletClasses> triplets;
  // Finds the number of an identical triple, so senses sharing their classes share one row.
  std::map<TripletClasses, uint16_t> idsTriplets;
  std::vector<std::string> substantifs{std::string()};
  std::unordered_map<std::string, int32_t> idsSubstantifs;
  // A form with its entries in reading order: entry r will be stored under reading r.
  struct Forme {
    std::string texte;
    std::vector<EntreeSemantique> entrees;
  };
  std::vector<Forme> formes;
  std::unordered_map<std::string, size_t> idsFormes;
};

// The ranks come from the same default table as in the reader, which the segment choice depends
// on.
ConstructeurSemantique::ConstructeurSemantique()
    : d_(std::make_unique<Interne>()), rangs_(tableRangsParDefaut()) {}

ConstructeurSemantique::~ConstructeurSemantique() = default;

// Gives the number of a class name, registering it at first sight; 0 means a bad level, an
// unusable name or a full level.
uint16_t ConstructeurSemantique::classe(int niveau, std::string_view nom) {
  if (niveau < 1 || niveau > 3) return 0;
  auto& ids = d_->idsNoms[size_t(niveau - 1)];
  auto& noms = d_->noms[size_t(niveau - 1)];
  if (auto it = ids.find(std::string(nom)); it != ids.end()) return it->second;
  // A trial encoding whose result is dropped: it only tells whether the name can be stored. The
  // writer later encodes it without testing again.
  uint8_t essai[TAILLE_TEXTE_DICTIONNAIRE];
  if (nom.empty() || !brouillerTexteLemme(nom, essai)) return 0;
  if (int32_t(noms.size()) - 1 >= NOMBRE_CLASSES_MAX) return 0;
  const uint16_t id = uint16_t(noms.size());
  noms.emplace_back(nom);
  ids.emplace(std::string(nom), id);
  return id;
}

uint16_t ConstructeurSemantique::triplet(const TripletClasses& t) {
  if (auto it = d_->idsTriplets.find(t); it != d_->idsTriplets.end()) return it->second;
  if (int(d_->triplets.size()) >= NOMBRE_TRIPLETS) return 0;
  d_->triplets.push_back(t);
  // The number is taken after the append, so the first triple is 1, matching the n - 1 access of
  // the reader; 0 is left to mean a full table.
  const uint16_t n = uint16_t(d_->triplets.size());
  d_->idsTriplets.emplace(t, n);
  return n;
}

// Same scheme as for classes: a known lemma keeps its number, and 0 means the lemma cannot be
// stored.
int32_t ConstructeurSemantique::substantif(std::string_view lemme) {
  if (auto it = d_->idsSubstantifs.find(std::string(lemme)); it != d_->idsSubstantifs.end())
    return it->second;
  uint8_t essai[TAILLE_TEXTE_DICTIONNAIRE];
  if (lemme.empty() || !brouillerTexteLemme(lemme, essai)) return 0;
  const int32_t n = int32_t(d_->substantifs.size());
  d_->substantifs.emplace_back(lemme);
  d_->idsSubstantifs.emplace(std::string(lemme), n);
  return n;
}

// Registers a form once, with its senses in the order the readings will return them. Classes and
// nouns must have been registered before. A refused form is not kept, though triples created for
// its earlier senses stay in the table.
bool ConstructeurSemantique::ajouterForme(std::string_view forme, const std::vector<Sens>& sens,
                                          std::string* erreur) {
  auto refus = [&](std::string raison) {
    if (erreur) *erreur = std::move(raison);
    return false;
  };
  if (forme.empty() || forme.size() >= TAILLE_TEXTE_DICTIONNAIRE)
    return refus("forme vide ou de plus de 79 caractères");
  if (sens.empty()) return refus("forme sans aucun sens");
  // Readings run from 0 to LECTURE_MAX_SEMANTIQUE, which gives one more sense than that number.
  if (int(sens.size()) > LECTURE_MAX_SEMANTIQUE + 1)
    return refus("plus de " + std::to_string(LECTURE_MAX_SEMANTIQUE + 1) + " sens");
  if (d_->idsFormes.count(std::string(forme))) return refus("forme donnée deux fois");
  Interne::Forme f{std::string(forme), {}};
  for (const Sens& s : sens) {
    // Only numbers past the end are refused; 0 passes and means no class, and likewise no noun
    // below.
    for (size_t k = 0; k < 3; ++k)
      if (s.classes[k] >= d_->noms[k].size()) return refus("classe inconnue");
    if (s.ligne < 0 || s.ligne >= int32_t(d_->substantifs.size()))
      return refus("substantif inconnu");
    const uint16_t t = triplet(s.classes);
    if (t == 0) return refus("table des triplets de classes pleine");
    f.entrees.push_back(EntreeSemantique{s.genre, s.drapeaux, t, s.ligne});
  }
  // The index is taken before the append, and the text is copied before f is moved away.
  d_->idsFormes.emplace(f.texte, d_->formes.size());
  d_->formes.push_back(std::move(f));
  return true;
}

int32_t ConstructeurSemantique::nombreFormes() const { return int32_t(d_->formes.size()); }
int32_t ConstructeurSemantique::nombreClasses(int niveau) const {
  return niveau >= 1 && niveau <= 3 ? int32_t(d_->noms[size_t(niveau - 1)].size()) - 1 : 0;
}
int32_t ConstructeurSemantique::nombreTriplets() const { return int32_t(d_->triplets.size()); }

// Builds the tries first and touches octets only when nothing can be refused any more, so a
// refusal leaves the caller's string unchanged. The section order below must stay that of charger.
bool ConstructeurSemantique::construire(std::string& octets, std::string* erreur) const {
  auto refus = [&](std::string raison) {
    if (erreur) *erreur = std::move(raison);
    return false;
  };
  const Interne& d = *d_;

  // Segments: each is sized for the keys it receives, then filled in form order.
  std::array<int64_t, NOMBRE_SEGMENTS_SEMANTIQUES> besoin{};
  // Counts each key as its length plus one, the case where keys share no prefix. "chat" and
  // "chien" in one segment reserve 5 + 6 + 2 = 13 positions.
  for (const auto& f : d.formes)
    for (size_t r = 0; r < f.entrees.size(); ++r)
      besoin[size_t(segmentSemantique(f.texte, int(r), rangs_) - 1)] += int64_t(f.texte.size()) + 1;
  std::array<TrieLiee32, NOMBRE_SEGMENTS_SEMANTIQUES> segments;
  for (size_t s = 0; s < segments.size(); ++s) {
    if (besoin[s] + 2 > POSITIONS_MAX) return refus("segment trop grand");
    segments[s].creer(int32_t(besoin[s] + 2));
  }
  std::vector<EntreeSemantique> entrees;
  for (const auto& f : d.formes) {
    for (size_t r = 0; r < f.entrees.size(); ++r) {
      entrees.push_back(f.entrees[r]);
      const int32_t numero = int32_t(entrees.size());
      // The first sense of a form with several is stored negated, which the reader returns as
      // marque. Three senses numbered 5, 6 and 7 are stored as -5, 6 and 7.
      const int32_t valeur = (r == 0 && f.entrees.size() > 1) ? -numero : numero;
      TrieLiee32& seg = segments[size_t(segmentSemantique(f.texte, int(r), rangs_) - 1)];
      if (seg.inserer(f.texte, valeur, [](int32_t, int32_t) { return true; }) !=
          ResultatInsertion::Nouvelle)
        return refus("insertion refusée pour « " + ansiVersUtf8(f.texte) + " »");
    }
  }

  // Class-name indexes: level 1 keeps its full capacity for run-time classes.
  std::array<std::vector<TrieLiee16>, 3> index;
  for (int n = 0; n < 3; ++n) {
    index[size_t(n)].resize(size_t(TRIES_NOMS_CLASSES[n]));
    for (TrieLiee16& t : index[size_t(n)]) t.creer(CAPACITE_TRIE16);
    const auto& noms = d.noms[size_t(n)];
    for (size_t id = 1; id < noms.size(); ++id) {
      TrieLiee16& t = index[size_t(n)][size_t(numeroTrie(noms[id], TRIES_NOMS_CLASSES[n]) - 1)];
      if (t.insererUnique(noms[id], uint16_t(id)) != ResultatInsertion::Nouvelle)
        return refus("index des noms de classes de niveau " + std::to_string(n + 1) + " plein");
    }
  }

  // Noun dictionary.
  int64_t positions = 2;
  for (size_t i = 1; i < d.substantifs.size(); ++i) positions += int64_t(d.substantifs[i].size()) + 1;
  // The reserve is included because the loader refuses a noun capacity above this same limit.
  if (positions + reserveSubstantifs_ > POSITIONS_MAX) return refus("dictionnaire des substantifs trop grand");
  TrieLiee32 substantifs{int32_t(positions)};
  for (size_t i = 1; i < d.substantifs.size(); ++i)
    if (substantifs.insererUnique(d.substantifs[i], int32_t(i)) != ResultatInsertion::Nouvelle)
      return refus("dictionnaire des substantifs plein");

  EnteteSemantique e;
  // Each entry is one key in one segment, so both counts are equal; nombreFormes counts the texts.
  // Two forms with 1 and 3 senses give 4 entries and 2 forms.
  e.nombreCles = int32_t(entrees.size());
  e.nombreTriplets = int32_t(d.triplets.size());
  for (size_t n = 0; n < 3; ++n) e.nombreNoms[n] = int32_t(d.noms[n].size()) - 1;
  e.nombreEntrees = int32_t(entrees.size());
  e.nombreFormes = int32_t(d.formes.size());
  e.nombreSubstantifs = int32_t(d.substantifs.size()) - 1;
  e.positionsSubstantifs = substantifs.longueur();
  // The reserve is only a number in the header: it takes no room in the file and becomes free
  // space at loading.
  e.capaciteSubstantifs = substantifs.longueur() + reserveSubstantifs_;
  e.clesSubstantifs = substantifs.nombreCles();
  uint8_t h[TAILLE_ENTETE_SEMANTIQUE];
  e.ecrire(h);
  auto entete = [&] { ajouterOctets(octets, h, sizeof h); };
  // Slot 0 is not written; the loader creates its own.
  auto textes = [&](const std::vector<std::string>& liste) {
    uint8_t t[TAILLE_TEXTE_DICTIONNAIRE];
    for (size_t i = 1; i < liste.size(); ++i) {
      brouillerTexteLemme(liste[i], t);
      ajouterOctets(octets, t, sizeof t);
    }
  };

  octets.clear();
  entete();
  for (const TrieLiee32& s : segments) {
    uint8_t dsc[TAILLE_DESCRIPTEUR_SEGMENT] = {};
    ecrireLE<int32_t>(dsc + 12, s.nombreCles());
    ecrireLE<int32_t>(dsc + 16, s.longueur());
    ajouterOctets(octets, dsc, sizeof dsc);
  }
  // Segment arrays are grouped by kind, not by segment: characters of each segment here, values
  // and alternatives in later sections.
  for (const TrieLiee32& s : segments) ajouterOctets(octets, s.tableauCaracteres(), size_t(s.longueur()));
  entete();
  for (const TrieLiee32& s : segments) ajouterOctets(octets, s.tableauValeurs(), size_t(s.longueur()));
  for (const EntreeSemantique& en : entrees) {
    uint8_t q[8];
    q[0] = en.genre;
    q[1] = en.drapeaux;
    ecrireLE<uint16_t>(q + 2, en.triplet);
    ecrireLE<int32_t>(q + 4, en.ligne);
    ajouterOctets(octets, q, sizeof q);
  }
  {
    // Unused rows are written as zeros, because the loader reads a fixed number of rows.
    std::vector<uint8_t> table(size_t(NOMBRE_TRIPLETS) * 6, 0);
    for (size_t i = 0; i < d.triplets.size(); ++i)
      for (size_t k = 0; k < 3; ++k) ecrireLE<uint16_t>(table.data() + i * 6 + k * 2, d.triplets[i][k]);
    ajouterOctets(octets, table.data(), table.size());
  }
  entete();
  for (const TrieLiee32& s : segments)
    ajouterOctets(octets, s.tableauAlternatives(), size_t(s.longueur()));
  entete();
  for (size_t n = 0; n < 3; ++n) textes(d.noms[n]);
  for (size_t n = 0; n < 3; ++n)
    for (const TrieLiee16& t : index[n]) {
      // Levels 2 and 3 get a capacity just above their length, whereas level 1 announces the full
      // one for classes added later.
      ecrireEnteteTrie16(octets, t, n == 0 ? CAPACITE_TRIE16 : t.longueur() + 1);
      ecrireTableauxTrie(octets, t);
    }
  // The noun trie has no header of its own: its length, capacity and key count are in the file
  // header.
  ecrireTableauxTrie(octets, substantifs);
  textes(d.substantifs);
  // The closing copy lets the loader detect that the last sections are cut short or out of step.
  entete();
  return true;
}

// Builds the whole image in memory first, so a refused dictionary never reaches the disk. The
// error text tells a refusal from a failed write.
bool ConstructeurSemantique::ecrire(const fs::path& chemin, std::string* erreur) const {
  std::string octets;
  if (!construire(octets, erreur)) return false;
  if (!ecrireFichierAtomique(chemin, octets, true)) {
    if (erreur) *erreur = "écriture impossible de " + chemin.string();
    return false;
  }
  return true;
}

}  // namespace varlen
