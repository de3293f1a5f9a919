// Lemma indexes (frglex.vv8 for verbs, frglex.av8 for adjectives): inflected forms and
// lemmas -> lemma number -> lemma text. The forms and the lemmas are each spread over
// several 16-bit linked tries chosen by a hash of the key; the lemma texts are kept in
// 80-byte records, stored scrambled in the file. During an analysis the index also
// counts the occurrences of each lemma.
#pragma once
#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "linguistic/trie.hpp"

namespace varlen {

namespace entete_lemmes {
inline constexpr uint8_t Version = 19;
inline constexpr int32_t Magique = 1234567;
inline constexpr size_t TailleEntete = 48;
inline constexpr size_t OffsetMagique = 43;
inline constexpr size_t TailleEnteteTrie = 20;
inline constexpr size_t TailleTexte = 80;
inline constexpr int32_t MaxLemmes = 65535;
// Initial numbers of tries, replaced by the file's counts.
inline constexpr int TriesFormesInitial = 29;
inline constexpr int TriesLemmesInitial = 7;
}  // namespace entete_lemmes

class IndexLemmes {
 public:
  IndexLemmes();
  ~IndexLemmes();
  IndexLemmes(const IndexLemmes&) = delete;
  IndexLemmes& operator=(const IndexLemmes&) = delete;

  // Loads an index file. Throws ErreurDictionnaire (Lecture, Version with the path,
  // Magique, Memoire).
  static std::unique_ptr<IndexLemmes> charger(const std::filesystem::path& chemin);

  // Lemma number of a form: the form tries first, then the lemma tries; 0 when absent.
  int32_t numero(std::string_view forme) const;
  // Lemma number of a lemma text (lemma tries only), 0 when absent.
  int32_t numeroLemme(std::string_view lemme) const;
  // Lemma text of a form, empty when absent.
  std::string_view lemme(std::string_view forme) const { return texte(numero(forme)); }
  // Lemma text of a number, empty for 0 or a number above the count.
  std::string_view texte(int32_t numero) const;
  int32_t nombreLemmes() const { return int32_t(textes_.size()); }
  int nombreTriesFormes() const { return int(formes_.size()); }
  int nombreTriesLemmes() const { return int(lemmes_.size()); }

  // Number of a lemma, added to the index when it is not there yet. Throws
  // ErreurDictionnaire(Debordement) beyond 65535 lemmas or when its trie is full.
  int32_t numeroOuAjout(std::string_view lemme);

  // Per-analysis counts: cleared at the start of each analysis.
  void razCompteurs();
  void compter(int32_t numero);
  uint32_t compte(int32_t numero) const;
  // Lemma numbers whose count is positive, by decreasing count.
  std::vector<int32_t> lemmesParFrequence() const;

  // Serialised index file.
  std::string serialiser() const;

 private:
  friend class ConstructeurIndexLemmes;
  std::vector<TrieLiee16> formes_;
  std::vector<TrieLiee16> lemmes_;
  std::vector<std::string> textes_;  // lemma k at k-1
  std::vector<uint32_t> compteurs_;  // 65536 counters, index = lemma number
  std::array<int32_t, 4> conserves_{};  // header fields kept as read (offsets 1, 5, 9, 17)
};

// Builds an index: lemma texts are numbered in the order they are first given; each
// form points to one lemma (the first one given wins).
class ConstructeurIndexLemmes {
 public:
  // Adds a lemma and returns its number (the existing one for a known lemma).
  int32_t ajouterLemme(std::string_view lemme);
  // Maps a form to a lemma (added when new). False when the form already had a lemma.
  bool ajouterForme(std::string_view forme, std::string_view lemme);

  int32_t nombreLemmes() const { return int32_t(lemmes_.size()); }
  size_t nombreFormes() const { return formes_.size(); }

  // The finished index, with just enough tries for its keys. Throws
  // ErreurDictionnaire(Debordement) when more than 65535 lemmas were given or the keys
  // do not fit in the tries the hash can reach.
  std::unique_ptr<IndexLemmes> construire() const;

 private:
  std::vector<std::string> lemmes_;
  std::unordered_map<std::string, int32_t> numeros_;
  std::vector<std::pair<std::string, int32_t>> formes_;
  std::unordered_map<std::string, int32_t> formesVues_;
};

// Scrambling of the stored lemma texts: byte i of the text is stored minus i, and read
// back plus i when that sum does not pass 255. False when a text cannot be stored so
// that it reads back the same (a byte equal to its position, or too long).
bool brouillerTexteLemme(std::string_view texte, uint8_t sortie[80]);
std::string debrouillerTexteLemme(const uint8_t stocke[80]);

}  // namespace varlen
