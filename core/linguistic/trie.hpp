// Linked trie: the compact word table behind every word-keyed table of the linguistic
// core. Three parallel arrays hold the characters of the stored suffixes, for each
// position the start of the alternative branch at the same depth (-1 when none), and
// the value of the key that ends just before the position (0 when none). The array
// layout is also the on-disk layout of the dictionary files.
#pragma once
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

namespace varlen {

// Result of a lookup.
struct RechercheTrie {
  int32_t position = -1;          // position after the last character, -1 when absent
  int32_t dernierePosition = -1;  // where the walk stopped when the key is absent
  int32_t consommes = 0;          // characters of the key matched before stopping
  bool toutConsomme = false;      // all of the key was consumed (even with a zero value)
};

enum class ResultatInsertion { Nouvelle, Doublon, Ignoree, Pleine, Vide };

template <typename Index, typename Valeur>
class TrieLiee {
 public:
  using IndexType = Index;
  using ValeurType = Valeur;

  TrieLiee() = default;
  explicit TrieLiee(int32_t capacite) { creer(capacite); }

  // Allocates the three arrays for `capacite` positions (plus one), all empty.
  void creer(int32_t capacite) {
    capacite_ = capacite < 0 ? 0 : capacite;
    caracteres_.assign(size_t(capacite_) + 1, 0);
    alternatives_.assign(size_t(capacite_) + 1, Index(-1));
    valeurs_.assign(size_t(capacite_) + 1, Valeur(0));
    longueur_ = 0;
    nombreCles_ = 0;
    vierge_ = true;
    nouvelles_ = doublons_ = ambigues_ = 0;
  }

  // Takes arrays read from a file: `n` used positions inside a table of
  // max(capacite, n) positions.
  void charger(const uint8_t* car, const Valeur* val, const Index* alt, int32_t n,
               int32_t capacite = 0, int32_t nombreCles = 0, bool vierge = false) {
    creer(capacite > n ? capacite : n);
    if (n > 0) {
      std::memcpy(caracteres_.data(), car, size_t(n));
      std::memcpy(valeurs_.data(), val, size_t(n) * sizeof(Valeur));
      std::memcpy(alternatives_.data(), alt, size_t(n) * sizeof(Index));
    }
    longueur_ = n;
    nombreCles_ = nombreCles;
    vierge_ = vierge && n == 0;
  }

  // Arrays sized for a block read of `n` positions; call fixerLongueur after.
  uint8_t* tableauCaracteres() { return caracteres_.data(); }
  Valeur* tableauValeurs() { return valeurs_.data(); }
  Index* tableauAlternatives() { return alternatives_.data(); }
  const uint8_t* tableauCaracteres() const { return caracteres_.data(); }
  const Valeur* tableauValeurs() const { return valeurs_.data(); }
  const Index* tableauAlternatives() const { return alternatives_.data(); }
  void fixerLongueur(int32_t n, int32_t nombreCles = 0, bool vierge = false) {
    longueur_ = n;
    nombreCles_ = nombreCles;
    vierge_ = vierge;
  }

  // Checks arrays read from a file: every alternative is -1 or a later used position and the
  // position after the last one holds no character, so that no walk can leave the
  // table. A damaged dictionary is refused instead of read out of bounds.
  bool verifier() const {
    if (longueur_ < 0 || longueur_ > capacite_) return false;
    for (int32_t i = 0; i < longueur_; ++i) {
      int32_t a = int32_t(alternatives_[size_t(i)]);
      if (a != -1 && (a <= i || a >= longueur_)) return false;
    }
    return caracteres_[size_t(longueur_)] == 0;
  }

  RechercheTrie rechercher(std::string_view cle) const {
    RechercheTrie r;
    const size_t m = cle.size();
    if (m == 0 || longueur_ == 0) return r;
    const uint8_t* k = reinterpret_cast<const uint8_t*>(cle.data());
    const uint8_t* car = caracteres_.data();
    size_t c = 0;
    int32_t a = 0;
    for (;;) {
      int32_t i = a;
      while (c < m && k[c] == car[i] && k[c] != 0) {
        ++i;
        ++c;
      }
      if (c == m) {
        r.position = i;
        r.consommes = int32_t(c);
        r.toutConsomme = true;
        return r;
      }
      a = int32_t(alternatives_[size_t(i)]);
      if (a < 0) {
        r.dernierePosition = i;
        r.consommes = int32_t(c);
        return r;
      }
    }
  }

  // Value of the key, 0 when absent or when the key is only a prefix of stored keys.
  Valeur valeur(std::string_view cle) const {
    RechercheTrie r = rechercher(cle);
    return r.position < 0 ? Valeur(0) : valeurs_[size_t(r.position)];
  }
  Valeur valeurA(int32_t position) const { return valeurs_[size_t(position)]; }
  void setValeurA(int32_t position, Valeur v) { valeurs_[size_t(position)] = v; }

  // Inserts a key. When the key is already present, `ignorer(ancienne, nouvelle)` decides:
  // true leaves the table as it is (Ignoree); false sets bit 15 of the stored value (the
  // further-readings mark) and counts a duplicate (Doublon).
  template <typename RegleDoublon>
  ResultatInsertion inserer(std::string_view cle, Valeur v, RegleDoublon ignorer) {
    if (cle.empty()) return ResultatInsertion::Vide;
    RechercheTrie r = rechercher(cle);
    if (r.toutConsomme) {
      Valeur& existante = valeurs_[size_t(r.position)];
      if (existante == 0) {
        existante = v;
      } else {
        if (ignorer(existante, v)) return ResultatInsertion::Ignoree;
        existante = Valeur(existante | Valeur(0x8000));
        ++doublons_;
        ++nombreCles_;
        return ResultatInsertion::Doublon;
      }
      ++nouvelles_;
      ++nombreCles_;
      return ResultatInsertion::Nouvelle;
    }
    const int32_t reste = int32_t(cle.size()) - r.consommes;
    if (int64_t(longueur_) + reste + 1 >= int64_t(capacite_)) return ResultatInsertion::Pleine;
    if (!vierge_) alternatives_[size_t(r.dernierePosition)] = Index(longueur_);
    std::memcpy(&caracteres_[size_t(longueur_)], cle.data() + r.consommes, size_t(reste));
    const int32_t fin = longueur_ + reste;
    valeurs_[size_t(fin)] = v;
    longueur_ = fin + 1;
    vierge_ = false;
    ++nouvelles_;
    ++nombreCles_;
    return ResultatInsertion::Nouvelle;
  }

  // Insertion where a present key is always left unchanged.
  ResultatInsertion insererUnique(std::string_view cle, Valeur v) {
    return inserer(cle, v, [](Valeur, Valeur) { return true; });
  }

  void marquerAmbigue() { ++ambigues_; }

  int32_t capacite() const { return capacite_; }
  int32_t longueur() const { return longueur_; }
  int32_t nombreCles() const { return nombreCles_; }
  bool vierge() const { return vierge_; }
  int32_t nouvelles() const { return nouvelles_; }
  int32_t doublons() const { return doublons_; }
  int32_t ambigues() const { return ambigues_; }
  bool estVide() const { return longueur_ == 0; }

 private:
  std::vector<uint8_t> caracteres_;
  std::vector<Index> alternatives_;
  std::vector<Valeur> valeurs_;
  int32_t capacite_ = 0;
  int32_t longueur_ = 0;
  int32_t nombreCles_ = 0;
  bool vierge_ = true;
  int32_t nouvelles_ = 0, doublons_ = 0, ambigues_ = 0;
};

// 16-bit form: at most 32599 positions, values read as unsigned (1..65535).
using TrieLiee16 = TrieLiee<int16_t, uint16_t>;
// 32-bit forms: lexicon segments (16-bit category codes) and semantic tables.
using TrieLiee32c = TrieLiee<int32_t, uint16_t>;
using TrieLiee32 = TrieLiee<int32_t, int32_t>;

inline constexpr int32_t CAPACITE_TRIE16 = 32599;

// Number (1-based) of the trie that holds `cle` when a list is spread over T tries.
inline int numeroTrie(std::string_view cle, int nombreTries) {
  if (nombreTries < 2) return 1;
  auto car = [&](size_t i) { return i < cle.size() ? uint8_t(cle[i]) : uint8_t(0); };
  unsigned h = car(0);
  if (cle.size() >= 2) h = (unsigned(car(0)) + car(1) + car(2)) % 73;
  return int(h % unsigned(nombreTries)) + 1;
}

}  // namespace varlen
