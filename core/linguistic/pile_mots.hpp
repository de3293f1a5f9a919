// The text store: the whole analysed text as one doubly linked chain of words, in
// which the word "/" ends every proposition. Nodes and word texts are carved from
// 64 KiB blocks, keep their addresses for the whole analysis and are released all at
// once when the store is emptied.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "linguistic/mots.hpp"

namespace varlen {

// Memory for the blocks of the text store, taken from large chunks that the kernel may
// back with huge pages: a long text touches tens of megabytes once, and on a virtual
// machine one page fault per 4 KiB cost about a seventh of the cutting time.
class ArenePages {
 public:
  ArenePages() = default;
  ArenePages(const ArenePages&) = delete;
  ArenePages& operator=(const ArenePages&) = delete;
  ~ArenePages() { liberer(); }
  // `taille` bytes aligned on 64, or null when memory is exhausted.
  void* prendre(size_t taille);
  // Releases every chunk.
  void liberer();

 private:
  std::vector<std::pair<void*, size_t>> morceaux_;  // mapped chunks and their sizes
  char* libre_ = nullptr;
  size_t reste_ = 0;
};

struct NoeudMot {
  NoeudMot* suivant;
  int32_t position;  // running number of the word; a "/" node carries the previous one
  const char* texte;
  char ponctuation[4];
  AttributsMot attributs;
  NoeudMot* precedent;
  int32_t valeur;
  uint16_t fichier;  // 1-based index of the source file of the run
  uint8_t marque1, marque2;

  bool estFinProposition() const { return texte && texte[0] == '/' && texte[1] == 0; }
  std::string_view mot() const { return texte ? std::string_view(texte) : std::string_view(); }
};

// Outcome of a step through the store: a word, or no word (end or start reached).
struct MotLu {
  const char* texte = nullptr;
  explicit operator bool() const { return texte != nullptr; }
  std::string_view vue() const { return texte ? std::string_view(texte) : std::string_view(); }
};

class PileMots {
 public:
  static constexpr int NOEUDS_PAR_BLOC = 1170;
  static constexpr size_t TAILLE_BLOC_TEXTE = 65536;
  static constexpr size_t LIMITE_BLOC_TEXTE = 65530;
  static constexpr int NOMBRE_SIGNETS = 10;

  PileMots() = default;
  PileMots(const PileMots&) = delete;
  PileMots& operator=(const PileMots&) = delete;

  // Allocates the sentinel; false when memory is exhausted (the program then stops
  // with exit code 1412).
  bool Creer();
  // Frees every block and starts an empty chain.
  void Vider();
  bool estCree() const { return premier_ != nullptr; }

  void Rembobiner() { curseur_ = premier_; }

  // Appends a word at the free end of the chain. False when memory is exhausted.
  bool Ajouter(std::string_view texte, std::string_view ponctuation, const AttributsMot& attributs,
               int32_t position, uint16_t fichier, int32_t valeur);

  // Moves the cursor to the next word and returns it; no word at the end of the chain.
  MotLu Suivant();
  MotLu Suivant(AttributsMot*& attributs);
  MotLu Suivant(AttributsMot*& attributs, NoeudMot*& noeud);
  // Form used by the first analysis pass: also clears marque1, the reserve byte and
  // the four class ids of the word it reaches.
  NoeudMot* SuivantNoeud();
  // Moves the cursor back one node and returns its text; no word at the first node.
  MotLu Precedent();

  bool EstALaFin() const { return curseur_ == fin_; }
  bool EstAuDebut() const { return curseur_ == premier_; }
  NoeudMot* Courant() const { return curseur_; }
  void PlacerCurseur(NoeudMot* n) {
    if (n) curseur_ = n;
  }
  void ChercherPosition(int32_t p);
  uint16_t FichierALaPosition(int32_t p);
  void RetourDebutProposition();

  void Memoriser(int i) { signets_[size_t(i)] = curseur_; }
  void Restaurer(int i) {
    if (signets_[size_t(i)]) curseur_ = signets_[size_t(i)];
  }
  void Copier(int i, int j) { signets_[size_t(j)] = signets_[size_t(i)]; }

  NoeudMot* premier() const { return premier_; }
  NoeudMot* fin() const { return fin_; }
  int32_t positionMax() const { return positionMax_; }
  int64_t nombreMots() const { return nombre_; }
  size_t nombreBlocsNoeuds() const { return blocsNoeuds_.size(); }
  size_t nombreBlocsTexte() const { return blocsTexte_.size(); }
  // Bytes held by the node and text blocks.
  size_t memoireUtilisee() const;

 private:
  NoeudMot* nouveauNoeud();
  const char* stocker(std::string_view texte);

  ArenePages arene_;
  std::vector<NoeudMot*> blocsNoeuds_;
  int noeudsLibresDansBloc_ = 0;
  std::vector<char*> blocsTexte_;
  size_t utiliseDansBlocTexte_ = 0;
  NoeudMot sentinelle_{};
  NoeudMot finInitiale_{};
  NoeudMot* premier_ = nullptr;
  NoeudMot* fin_ = nullptr;
  NoeudMot* curseur_ = nullptr;
  int32_t positionMax_ = 0;
  int64_t nombre_ = 0;
  std::array<NoeudMot*, NOMBRE_SIGNETS> signets_{};
};

}  // namespace varlen
