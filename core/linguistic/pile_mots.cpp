/*
 * Stores the analysed words in a chain and walks it with one cursor. Ajouter fills the blank node
 * at the end and links a new blank one after it, so fin_ never holds a word; nodes and texts come
 * from blocks cut out of the arena's chunks. Creer or Vider must run before the first Ajouter, and
 * Vider ends the life of every node and text pointer handed out before.
 */
#include "linguistic/pile_mots.hpp"

#include <sys/mman.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>
#include <type_traits>

namespace varlen {

namespace {
constexpr size_t kTailleMorceau = size_t(8) << 20;  // four huge pages
constexpr size_t kAlignementMorceau = size_t(2) << 20;
}  // namespace

void* ArenePages::prendre(size_t taille) {
  // Sizes go up to a multiple of 64 (100 becomes 128); as chunks start on a 2 MiB boundary, each
  // piece stays aligned.
  taille = (taille + 63) & ~size_t(63);
  if (taille > reste_) {
    // Mapped directly (and unmapped when released) so that the memory goes back to the
    // system at once; over-mapped by one alignment and trimmed to start on a 2 MiB
    // boundary.
    const size_t t = (std::max(taille, kTailleMorceau) + kAlignementMorceau - 1) & ~(kAlignementMorceau - 1);
    void* brut = mmap(nullptr, t + kAlignementMorceau, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (brut == MAP_FAILED) return nullptr;
    const uintptr_t debut = (uintptr_t(brut) + kAlignementMorceau - 1) & ~uintptr_t(kAlignementMorceau - 1);
    // With brut at 3 MiB, debut is 4 MiB: 1 MiB goes back in front and 1 MiB behind. tete stays
    // below the alignment, so there is always a tail to return.
    const size_t tete = size_t(debut - uintptr_t(brut));
    if (tete) munmap(brut, tete);
    if (kAlignementMorceau - tete) munmap(reinterpret_cast<void*>(debut + t), kAlignementMorceau - tete);
    void* p = reinterpret_cast<void*>(debut);
    madvise(p, t, MADV_HUGEPAGE);  // a hint: without huge pages the chunk works alike
    morceaux_.push_back({p, t});
    libre_ = static_cast<char*>(p);
    reste_ = t;
  }
  void* r = libre_;
  libre_ += taille;
  reste_ -= taille;
  return r;
}

void ArenePages::liberer() {
  for (const auto& [p, t] : morceaux_) munmap(p, t);
  morceaux_.clear();
  libre_ = nullptr;
  reste_ = 0;
}

NoeudMot* PileMots::nouveauNoeud() {
  // Nodes are raw memory set to zero and dropped without a destructor call, which needs a trivial
  // type.
  static_assert(std::is_trivially_copyable_v<NoeudMot> && std::is_trivially_destructible_v<NoeudMot>);
  if (noeudsLibresDansBloc_ == 0) {
    auto* bloc = static_cast<NoeudMot*>(arene_.prendre(sizeof(NoeudMot) * NOEUDS_PAR_BLOC));
    if (!bloc) return nullptr;
    blocsNoeuds_.push_back(bloc);
    noeudsLibresDansBloc_ = NOEUDS_PAR_BLOC;
  }
  NoeudMot* n = &blocsNoeuds_.back()[size_t(NOEUDS_PAR_BLOC - noeudsLibresDansBloc_)];
  --noeudsLibresDansBloc_;
  std::memset(static_cast<void*>(n), 0, sizeof *n);
  return n;
}

const char* PileMots::stocker(std::string_view texte) {
  const size_t besoin = texte.size() + 1;
  // A text never spans two blocks: with 65500 bytes used, 41 more would pass 65530, so a new block
  // starts. The text must itself fit in a block, which Ajouter ensures by cutting at 79
  // characters.
  if (blocsTexte_.empty() || utiliseDansBlocTexte_ + besoin > LIMITE_BLOC_TEXTE) {
    auto* bloc = static_cast<char*>(arene_.prendre(TAILLE_BLOC_TEXTE));
    if (!bloc) return nullptr;
    blocsTexte_.push_back(bloc);
    utiliseDansBlocTexte_ = 0;
  }
  char* p = blocsTexte_.back() + utiliseDansBlocTexte_;
  std::memcpy(p, texte.data(), texte.size());
  p[texte.size()] = 0;
  utiliseDansBlocTexte_ += besoin;
  return p;
}

bool PileMots::Creer() {
  // An existing chain is kept, so a second call loses no words.
  if (premier_) return true;
  Vider();
  return premier_ != nullptr;
}

void PileMots::Vider() {
  blocsNoeuds_.clear();
  blocsTexte_.clear();
  arene_.liberer();
  noeudsLibresDansBloc_ = 0;
  utiliseDansBlocTexte_ = 0;
  positionMax_ = 0;
  nombre_ = 0;
  // Bookmarks would otherwise still point into the released blocks.
  signets_.fill(nullptr);
  // The sentinel and the first free node live in the store itself, so that the node
  // blocks hold words only (1170 words per block).
  std::memset(static_cast<void*>(&sentinelle_), 0, sizeof sentinelle_);
  std::memset(static_cast<void*>(&finInitiale_), 0, sizeof finInitiale_);
  premier_ = &sentinelle_;
  fin_ = &finInitiale_;
  premier_->suivant = fin_;
  fin_->precedent = premier_;
  curseur_ = premier_;
}

bool PileMots::Ajouter(std::string_view texte, std::string_view ponctuation,
                       const AttributsMot& attributs, int32_t position, uint16_t fichier,
                       int32_t valeur) {
  if (!fin_) return false;
  if (texte.size() > TAILLE_MOT - 1) texte = texte.substr(0, TAILLE_MOT - 1);
  // Both allocations come before any change to the chain, so a failure leaves it as it was.
  const char* copie = stocker(texte);
  NoeudMot* suivant = copie ? nouveauNoeud() : nullptr;
  if (!suivant) return false;
  NoeudMot* n = fin_;
  n->texte = copie;
  size_t np = ponctuation.size() < 3 ? ponctuation.size() : 3;
  std::memcpy(n->ponctuation, ponctuation.data(), np);
  n->ponctuation[np] = 0;
  n->attributs = attributs;
  n->position = position;
  n->fichier = fichier;
  n->valeur = valeur;
  if (position > positionMax_) positionMax_ = position;
  n->suivant = suivant;
  suivant->precedent = n;
  fin_ = suivant;
  ++nombre_;
  return true;
}

MotLu PileMots::Suivant() {
  if (!curseur_ || curseur_ == fin_ || !curseur_->suivant) return {};
  curseur_ = curseur_->suivant;
  // The cursor stays on the end node, from which Precedent leads back to the last word.
  if (curseur_ == fin_) return {};
  return {curseur_->texte};
}

MotLu PileMots::Suivant(AttributsMot*& attributs) {
  MotLu m = Suivant();
  attributs = m ? &curseur_->attributs : nullptr;
  return m;
}

MotLu PileMots::Suivant(AttributsMot*& attributs, NoeudMot*& noeud) {
  MotLu m = Suivant();
  attributs = m ? &curseur_->attributs : nullptr;
  noeud = m ? curseur_ : nullptr;
  return m;
}

NoeudMot* PileMots::SuivantNoeud() {
  MotLu m = Suivant();
  if (!m) return nullptr;
  curseur_->marque1 = 0;
  curseur_->attributs.reserve = 0;
  std::memset(curseur_->attributs.classement, 0, sizeof curseur_->attributs.classement);
  return curseur_;
}

MotLu PileMots::Precedent() {
  if (!curseur_ || curseur_ == premier_ || !curseur_->precedent) return {};
  curseur_ = curseur_->precedent;
  if (curseur_ == premier_) return {};
  return {curseur_->texte};
}

// Searches from the start for the first node whose number is at least p, relying on numbers that
// do not decrease along the chain. A number past the last word ends on the blank end node.
void PileMots::ChercherPosition(int32_t p) {
  curseur_ = premier_;
  if (!curseur_) return;
  while (curseur_->suivant && curseur_->position < p) curseur_ = curseur_->suivant;
}

uint16_t PileMots::FichierALaPosition(int32_t p) {
  // Moves the cursor as a side effect; the sentinel and the end node are zeroed, so they give 0,
  // no file.
  ChercherPosition(p);
  return curseur_ ? curseur_->fichier : 0;
}

// Stops on the "/" before the proposition, or on the sentinel, so that the next Suivant returns
// its first word. It steps back before testing: from a "/" it goes on to the one before.
void PileMots::RetourDebutProposition() {
  while (curseur_ && curseur_ != premier_) {
    curseur_ = curseur_->precedent;
    if (!curseur_ || curseur_ == premier_ || curseur_->estFinProposition()) break;
  }
  if (!curseur_) curseur_ = premier_;
}

size_t PileMots::memoireUtilisee() const {
  return blocsNoeuds_.size() * sizeof(NoeudMot) * NOEUDS_PAR_BLOC +
         blocsTexte_.size() * TAILLE_BLOC_TEXTE;
}

}  // namespace varlen
