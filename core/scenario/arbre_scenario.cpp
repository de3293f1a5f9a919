/*
 * Holds the Scenario as a tree of heap nodes: each parent owns its children through enfants, and
 * top-level nodes belong to racine_ but have a null parent. The selection carries state between
 * methods: TrouverOuCreerGroupe selects the group it finds or makes, and AjouterItem then files an
 * item there, so multi-step edits set the selection again between calls. Nodes move by detacher
 * followed by ajouterNoeud, which keeps their addresses valid. Successful edits end in signaler.
 * ListeDepuisArbre flattens the tree into entries with depths, and ArbreDepuisListe rebuilds it
 * from them.
 */
#include "scenario/arbre_scenario.hpp"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <climits>

#include "frame/encodage.hpp"
#include "linguistic/scenario.hpp"
#include "scenario/nettoyage.hpp"

namespace varlen {

namespace {
// Byte limit of labels in the entry list. Group labels in the tree may reach LONGUEUR_CREATION
// (159), so a longer one is shortened in the list while the node keeps its full text. Group lines
// and the parent label of item lines are cut alike, so the two still agree.
constexpr size_t LONGUEUR_STOCKEE = 79;

std::string bas(std::string_view s) { return enMinuscules(s); }
}  // namespace

// Counts the links up to a null parent. Top-level nodes do not point to racine_, which is why they
// get 0.
int NoeudScenario::profondeur() const {
  int p = 0;
  for (const NoeudScenario* n = parent; n; n = n->parent) ++p;
  return p;
}

// All four class codes share one kind; a label with no suffix or another code counts as a word.
GenreNoeud GenreDItem(std::string_view libelle) {
  switch (CodeSuffixe(libelle)) {
    case 'V': return GenreNoeud::Verbe;
    case 'A': return GenreNoeud::Adjectif;
    case 'S': return GenreNoeud::Substantif;
    case '*': case '1': case '2': case '3': return GenreNoeud::Classe;
    default: return GenreNoeud::Mot;
  }
}

ArbreScenario::ArbreScenario() = default;
ArbreScenario::~ArbreScenario() = default;

// Returns a snapshot of pointers without racine_. Sorting or moving nodes while walking it is
// harmless, because the nodes keep their addresses; deleting one leaves a dangling entry.
std::vector<NoeudScenario*> ArbreScenario::ordre() const {
  std::vector<NoeudScenario*> v;
  // Depth-first, children in order.
  std::function<void(const NoeudScenario&)> visiter = [&](const NoeudScenario& p) {
    for (const auto& e : p.enfants) {
      v.push_back(e.get());
      visiter(*e);
    }
  };
  visiter(racine_);
  return v;
}

// Climbs to the topmost ancestor and looks for it among the top-level nodes. The parent chain is
// read, so `n` must still be alive; a node that has been detached has no parent and gives false.
bool ArbreScenario::contient(const NoeudScenario* n) const {
  if (!n) return false;
  const NoeudScenario* r = n;
  while (r->parent) r = r->parent;
  for (const auto& e : racine_.enfants)
    if (e.get() == r) return true;
  return false;
}

// The selection and the cut node would dangle once the nodes are destroyed, so they are reset with
// them. Neither the modified flag nor the callback is touched.
void ArbreScenario::vider() {
  racine_.enfants.clear();
  selection_ = coupe_ = nullptr;
  positionRecherche_ = 0;
}

// The flag is set first, so the callback already sees modifie() as true.
void ArbreScenario::signaler() {
  modifie_ = true;
  if (changement) changement();
}

// A null parent means the top level. The stable sort keeps equal labels in their order of
// insertion, and only the owning pointers move, so selection_, coupe_ and the parent links stay
// valid.
void ArbreScenario::trier(NoeudScenario* parent) {
  if (suspensionTri_ > 0) return;
  NoeudScenario* p = parent ? parent : &racine_;
  std::stable_sort(p->enfants.begin(), p->enfants.end(), [](const auto& a, const auto& b) {
    return ComparerLibelles(a->libelle, b->libelle) < 0;
  });
}

void ArbreScenario::trierTout() {
  trier(&racine_);
  for (NoeudScenario* n : ordre()) trier(n);
}

// Suspensions nest: only the call that brings the counter back to 0 sorts, and a surplus call does
// nothing.
void ArbreScenario::reprendreTri() {
  if (suspensionTri_ > 0 && --suspensionTri_ == 0) trierTout();
}

// Takes ownership of the node and appends it, then sorts. Both nullptr and &racine_ mean the top
// level, and both are stored as a null parent, on which profondeur and contient rely. The returned
// pointer outlives the sort.
NoeudScenario* ArbreScenario::ajouterNoeud(NoeudScenario* parent, std::unique_ptr<NoeudScenario> n) {
  NoeudScenario* p = parent ? parent : &racine_;
  n->parent = p == &racine_ ? nullptr : p;
  NoeudScenario* brut = n.get();
  p->enfants.push_back(std::move(n));
  trier(p);
  return brut;
}

// Hands the subtree to the caller; dropping the result destroys it, which is how Supprimer and
// supprimerSiVide delete. selection_ and coupe_ are left alone, so a caller that deletes must
// first move them off the subtree.
std::unique_ptr<NoeudScenario> ArbreScenario::detacher(NoeudScenario* n) {
  NoeudScenario* p = n->parent ? n->parent : &racine_;
  auto it = std::find_if(p->enfants.begin(), p->enfants.end(), [n](const auto& e) { return e.get() == n; });
  if (it == p->enfants.end()) return nullptr;
  std::unique_ptr<NoeudScenario> u = std::move(*it);
  p->enfants.erase(it);
  u->parent = nullptr;
  return u;
}

bool ArbreScenario::estAncetreOuEgal(const NoeudScenario* a, const NoeudScenario* n) const {
  for (const NoeudScenario* x = n; x; x = x->parent)
    if (x == a) return true;
  return false;
}

// The loop starts at 1, so a leading underscore survives: "_a_b" becomes "_a b".
std::string ArbreScenario::normaliserGroupe(std::string_view texte) const {
  std::string s(texte);
  if (reglages.majuscule) s = PremiereMajuscule(s);
  for (size_t i = 1; i < s.size(); ++i)
    if (s[i] == '_') s[i] = ' ';
  if (s.size() > LONGUEUR_CREATION) s.resize(LONGUEUR_CREATION);
  return s;
}

std::string ArbreScenario::LibelleGroupeParDefaut() { return "groupe ???"; }

// The number stays 0 here and is given by ListeDepuisArbre or ArbreDepuisListe. No change is
// signalled; that is left to the caller.
NoeudScenario* ArbreScenario::creerGroupe(NoeudScenario* parent, std::string libelle, bool cache) {
  auto g = std::make_unique<NoeudScenario>();
  g->libelle = std::move(libelle);
  g->genre = cache ? GenreNoeud::GroupeCache : GenreNoeud::GroupeVisible;
  return ajouterNoeud(parent, std::move(g));
}

// Any `profondeur` of 0 or more searches the top level only; a negative one creates without
// searching. The comparison uses the normalised label, so "petit_chat" finds the group "petit
// chat". A group that was merely found is also selected and signalled.
NoeudScenario* ArbreScenario::TrouverOuCreerGroupe(std::string_view texte, int profondeur, bool commeEnfant) {
  const std::string libelle = normaliserGroupe(texte);
  if (libelle.empty()) return nullptr;
  NoeudScenario* groupe = nullptr;
  if (profondeur < 0) {
    NoeudScenario* ancre = selection_;
    NoeudScenario* parent = nullptr;
    if (ancre) {
      parent = commeEnfant ? ancre : ancre->parent;
      // No node below depth 9: the group goes beside its deepest allowed place.
      while (parent && parent->profondeur() >= PROFONDEUR_MAX) parent = parent->parent;
    }
    // The climb stops at a parent of depth 8 or less, so the new group lies at depth 9 at most; a
    // null parent puts it at the top level.
    groupe = creerGroupe(parent, libelle);
  } else {
    for (const auto& r : racine_.enfants) {
      if (r->estGroupe() && ComparerLibelles(r->libelle, libelle) == 0) {
        groupe = r.get();
        break;
      }
    }
    if (!groupe) groupe = creerGroupe(nullptr, libelle);
  }
  trier(groupe);
  selection_ = groupe;
  signaler();
  return groupe;
}

// A level from 1 to 3 takes precedence over `genre`. On success the selection is unchanged; when
// the duplicate check refuses the item, the selection moves to the equal label, so callers that
// need their group afterwards must restore it.
bool ArbreScenario::AjouterItem(std::string_view texte, int niveau, char genre, bool controleDoublon) {
  if (!selection_) return false;
  // A class keeps the dictionary's spelling of its name (blanks, apostrophes), or the
  // index would no longer find it; words and lemmas are cleaned as items.
  const bool classe = niveau >= 1 && niveau <= 3;
  std::string propre(texte);
  NettoyerLibelle(propre, !classe);
  if (propre.empty()) return false;
  std::string libelle;
  if (niveau >= 1 && niveau <= 3) libelle = AvecSuffixe(propre, CodeDeNiveau(niveau));
  else if (niveau == 0 && (genre == 'A' || genre == 'S' || genre == 'V')) libelle = AvecSuffixe(propre, genre);
  else libelle = propre;
  // The suffix is part of the compared label, so the same text can exist both as a plain word and
  // as a lemma. Groups are skipped, since they often carry the name of an item.
  if (controleDoublon) {
    for (NoeudScenario* n : ordre()) {
      if (!n->estGroupe() && ComparerLibelles(n->libelle, libelle) == 0) {
        selection_ = n;
        return false;
      }
    }
  }
  // Items hang from groups only: an item selected stands for its group.
  NoeudScenario* parent = selection_;
  // For a selected item, NormaliserCible makes a new group around it, and the added item joins it
  // there.
  if (!parent->estGroupe()) parent = NormaliserCible(parent);
  if (!parent) return false;
  auto item = std::make_unique<NoeudScenario>();
  item->libelle = libelle;
  item->genre = GenreDItem(libelle);
  ajouterNoeud(parent, std::move(item));
  parent->developpe = true;
  signaler();
  return true;
}

// A selection is required, even when the item ends up in a top group named after the text. That
// happens when the selected node is an item with no group above it.
bool ArbreScenario::InsererItem(std::string_view texte, char genre, bool sousGroupe) {
  if (!selection_) return false;
  NoeudScenario* cible = nullptr;
  if (selection_->estGroupe()) cible = selection_;
  else if (selection_->parent && selection_->parent->estGroupe()) cible = selection_->parent;
  if (!cible) cible = TrouverOuCreerGroupe(texte, 0, true);
  if (!cible) return false;
  selection_ = cible;
  // A target at depth 9 takes the item directly, because a sub-group there would have depth 10.
  if (sousGroupe && cible->profondeur() < PROFONDEUR_MAX) {
    NoeudScenario* sous = TrouverOuCreerGroupe(texte, -1, true);
    if (sous) cible = sous;
  }
  selection_ = cible;
  std::string mot(texte);
  // Only the copy is changed: groups named from `texte` above keep their hyphens. Lemmas keep
  // theirs too.
  if (genre == GenreMotSaisi) std::replace(mot.begin(), mot.end(), '-', '_');
  const bool ajoute = AjouterItem(mot, 0, genre, false);
  // The unaccented form is an extra: it goes through the duplicate check, unlike the word itself,
  // and its outcome does not affect the returned value.
  if (ajoute && genre == GenreMotSaisi && reglages.formesSansAccents) {
    std::string sans;
    if (SansAccents(mot, sans)) {
      selection_ = cible;
      AjouterItem(sans, 0, genre, true);
    }
  }
  cible->developpe = true;
  // The duplicate check may have selected an equal label elsewhere, so the target group is
  // selected again.
  selection_ = cible;
  trier(cible->parent);
  return ajoute;
}

// TrouverOuCreerGroupe leaves the group selected, and InsererItem picks it up from there.
bool ArbreScenario::AjouterCommeNouveauGroupe(std::string_view texte, char genre) {
  if (!TrouverOuCreerGroupe(texte, 0, false)) return false;
  return InsererItem(texte, genre, false);
}

bool ArbreScenario::InsererDansGroupe(std::string_view texte, char genre, bool sousGroupe) {
  return InsererItem(texte, genre, sousGroupe);
}

bool ArbreScenario::AjouterClasseCommeGroupe(std::string_view nom, int niveau) {
  if (!TrouverOuCreerGroupe(nom, 0, false)) return false;
  return AjouterItem(nom, niveau, GenreMotSaisi, true);
}

// With no selection, NormaliserCible returns nullptr and the class goes to a top group of its own
// name.
bool ArbreScenario::InsererClasse(std::string_view nom, int niveau) {
  NoeudScenario* cible = NormaliserCible(selection_);
  if (!cible) return AjouterClasseCommeGroupe(nom, niveau);
  selection_ = cible;
  return AjouterItem(nom, niveau, GenreMotSaisi, true);
}

// Not a mere query: given an item, it creates a group, moves the item into it and signals the
// change. The item keeps its address, so pointers to it remain valid, but its depth grows by one.
// The selection is not changed; callers set it from the result.
NoeudScenario* ArbreScenario::NormaliserCible(NoeudScenario* cible) {
  if (!cible) return nullptr;
  while (cible->profondeur() > PROFONDEUR_MAX) cible = cible->parent;
  if (cible->estGroupe()) return cible;
  // An item: a new group beside it, named after it, takes it in.
  NoeudScenario* parent = cible->parent;
  while (parent && parent->profondeur() >= PROFONDEUR_MAX) parent = parent->parent;
  NoeudScenario* groupe = creerGroupe(parent, normaliserGroupe(SansSuffixe(cible->libelle)));
  std::unique_ptr<NoeudScenario> item = detacher(cible);
  ajouterNoeud(groupe, std::move(item));
  groupe->developpe = true;
  trier(parent);
  signaler();
  return groupe;
}

// A lemma kind overrides the level: with `genre` 'V' and `niveau` 2, n becomes 0 and g stays 'V',
// so a verb is added. With '?' and 2, n is 2 and a class is added.
bool ArbreScenario::Deposer(NoeudScenario* cible, std::string_view texte, int niveau, char genre) {
  const int n = genre == GenreMotSaisi || genre == 0 ? niveau : 0;
  const char g = n > 0 ? GenreMotSaisi : genre;
  bool ajoute;
  if (cible && contient(cible)) {
    selection_ = NormaliserCible(cible);
    ajoute = AjouterItem(texte, n, g, true);
  } else {
    if (!TrouverOuCreerGroupe(texte, 0, false)) return false;
    ajoute = AjouterItem(texte, n, g, true);
  }
  if (ajoute && n == 0 && g == GenreMotSaisi && reglages.formesSansAccents) {
    // After a successful AjouterItem the selection is still the receiving group. It is saved
    // because the duplicate check on the unaccented form may move it.
    NoeudScenario* groupe = selection_;
    std::string sans;
    if (SansAccents(texte, sans)) AjouterItem(sans, 0, g, true);
    selection_ = groupe;
  }
  if (selection_) selection_->developpe = true;
  return ajoute;
}

// Items inside a group are refused; groups at any depth and top-level items are accepted. A label
// that is unchanged after cleaning returns false and signals nothing.
bool ArbreScenario::Renommer(NoeudScenario* n, std::string_view libelle) {
  if (!n || (!n->estGroupe() && n->parent)) return false;
  std::string propre(libelle);
  NettoyerLibelle(propre, false);
  if (propre.size() < 2) propre = LibelleGroupeParDefaut();
  if (propre == n->libelle) return false;
  n->libelle = propre;
  trier(n->parent);
  signaler();
  return true;
}

// Only remembers the node, which stays in the tree until Coller moves it. With no selection, the
// earlier cut is forgotten.
void ArbreScenario::Couper() { coupe_ = selection_; }

// Only a top-level group is removed; an emptied sub-group stays. The selection is cleared first
// because dropping the result of detacher destroys the node.
void ArbreScenario::supprimerSiVide(NoeudScenario* ancienParent) {
  if (ancienParent && !ancienParent->parent && ancienParent->enfants.empty()) {
    if (selection_ == ancienParent) selection_ = nullptr;
    detacher(ancienParent);
  }
}

bool ArbreScenario::Deplacer(NoeudScenario* n, NoeudScenario* cible) {
  if (!n || !cible || !contient(n) || !contient(cible)) return false;
  if (estAncetreOuEgal(n, cible)) return false;  // never into itself or its subtree
  // The target may be replaced by an ancestor or a new group, so the subtree test is repeated on
  // the node that comes back.
  cible = NormaliserCible(cible);
  if (!cible || estAncetreOuEgal(n, cible)) return false;
  // The moved subtree keeps within ten levels.
  int hauteur = 0;
  std::function<void(const NoeudScenario&, int)> mesurer = [&](const NoeudScenario& x, int h) {
    hauteur = std::max(hauteur, h);
    for (const auto& e : x.enfants) mesurer(*e, h + 1);
  };
  // `hauteur` is the number of levels below n. With 2 levels below and a target at depth 8, 8 + 1
  // + 2 = 11 exceeds 9, so the target climbs to depth 6, where 6 + 1 + 2 = 9 fits. If no ancestor
  // fits, the target becomes null, the top level.
  mesurer(*n, 0);
  while (cible && cible->profondeur() + 1 + hauteur > PROFONDEUR_MAX) cible = cible->parent;
  // Read before detacher, which clears n->parent; supprimerSiVide needs the old parent after the
  // move.
  NoeudScenario* ancien = n->parent;
  if (ancien == cible) return false;
  std::unique_ptr<NoeudScenario> u = detacher(n);
  if (!u) return false;
  ajouterNoeud(cible, std::move(u));
  if (cible) cible->developpe = true;
  supprimerSiVide(ancien);
  selection_ = n;
  signaler();
  return true;
}

bool ArbreScenario::Coller() {
  if (!coupe_ || !contient(coupe_)) {
    coupe_ = nullptr;
    return false;
  }
  NoeudScenario* n = coupe_;
  // Cleared before the move, so a cut serves for one paste, even when Deplacer refuses it.
  coupe_ = nullptr;
  return Deplacer(n, selection_);
}

bool ArbreScenario::Supprimer() {
  if (!selection_ || !contient(selection_)) return false;
  NoeudScenario* n = selection_;
  if (coupe_ && estAncetreOuEgal(n, coupe_)) coupe_ = nullptr;
  coupe_ = nullptr;
  // The parent is read while n still exists, since the next call destroys the whole subtree.
  // Deleting a top-level node leaves no selection.
  selection_ = n->parent;
  detacher(n);
  // Node positions shift after a deletion, so the next search starts from the first node.
  positionRecherche_ = 0;
  signaler();
  return true;
}

// A nested selection is itself moved out: a group goes to the top level, an item into the top
// group named after it without its suffix. For a top-level selection, its children are moved out
// instead. Sorting is suspended so that the children keep their order while the loop takes them
// from the front.
bool ArbreScenario::Dissocier() {
  if (!selection_ || !contient(selection_)) return false;
  suspendreTri();
  bool change = false;
  auto separer = [&](NoeudScenario* n) -> bool {
    NoeudScenario* ancien = n->parent;
    if (n->estGroupe()) {
      std::unique_ptr<NoeudScenario> u = detacher(n);
      ajouterNoeud(nullptr, std::move(u));
    } else {
      // TrouverOuCreerGroupe selects the group it returns, so the selection is put back at once.
      NoeudScenario* memo = selection_;
      NoeudScenario* groupe = TrouverOuCreerGroupe(SansSuffixe(n->libelle), 0, false);
      selection_ = memo;
      if (!groupe) return false;
      if (groupe == ancien) return false;
      std::unique_ptr<NoeudScenario> u = detacher(n);
      ajouterNoeud(groupe, std::move(u));
    }
    change = true;
    return true;
  };
  NoeudScenario* sel = selection_;
  sel->developpe = true;
  if (sel->parent) {
    separer(sel);
  } else {
    const size_t total = sel->enfants.size();
    // Each pass takes the first child left; one that stays where it is ends the pass.
    for (size_t k = 0; k <= total && !sel->enfants.empty(); ++k)
      if (!separer(sel->enfants.front().get())) break;
  }
  // Resumed before the final signaler, so that the callback reads a sorted tree. Every path after
  // suspendreTri must reach this line, or sorting would stay off.
  reprendreTri();
  selection_ = sel;
  if (change) signaler();
  return change;
}

// Raises the first letter and those after a blank or hyphen, leaving the others as they are:
// "porte-clef rond" changes at 0, 6 and 11 and gives "Porte-Clef Rond". Hidden groups are refused.
bool ArbreScenario::MettreEnMajuscules() {
  if (!selection_ || selection_->genre != GenreNoeud::GroupeVisible) return false;
  std::string s = selection_->libelle;
  for (size_t i = 0; i < s.size(); ++i) {
    if (i == 0 || s[i - 1] == ' ' || s[i - 1] == '-') s[i] = char(majuscule1252(uint8_t(s[i])));
  }
  if (s == selection_->libelle) return false;
  selection_->libelle = s;
  trier(selection_->parent);
  signaler();
  return true;
}

// Visibility is stored in the group's own kind; the nodes below it are not changed.
bool ArbreScenario::setVisible(NoeudScenario* g, bool visible) {
  if (!g || !g->estGroupe()) return false;
  const GenreNoeud genre = visible ? GenreNoeud::GroupeVisible : GenreNoeud::GroupeCache;
  if (g->genre == genre) return false;
  g->genre = genre;
  signaler();
  return true;
}

// `motif` must already be in lower case, as only the labels are converted here. The search
// position ends just after the match: a match at index 2 makes the next search start at 3. After a
// miss it equals the node count, which the next call turns into a restart from 0.
NoeudScenario* ArbreScenario::chercherDepuis(std::string_view motif, size_t depart) {
  const std::vector<NoeudScenario*> noeuds = ordre();
  if (noeuds.empty()) return nullptr;
  if (depart >= noeuds.size()) depart = 0;
  for (size_t i = depart; i < noeuds.size(); ++i) {
    positionRecherche_ = i + 1;
    if (bas(noeuds[i]->libelle).compare(0, motif.size(), motif) == 0) return noeuds[i];
  }
  return nullptr;
}

NoeudScenario* ArbreScenario::Chercher(std::string_view texte, bool raccourcir) {
  if (texte.empty()) return nullptr;
  const std::string motif = bas(texte);
  // Saved because chercherDepuis moves the position, and the retry below depends on where this
  // search began.
  const size_t depart = positionRecherche_;
  NoeudScenario* trouve = chercherDepuis(motif, depart);
  if (!trouve && raccourcir) {
    size_t longueur = motif.size();
    // Two shorter prefixes are tried from the first node, 2 and then 3 characters shorter than the
    // text: "chanteur" (8) is tried as "chante" and "chant". Texts of 6 characters or fewer are
    // not shortened.
    if (longueur > 6) {
      --longueur;
      for (int essai = 0; essai < 2 && !trouve && longueur > 3; ++essai) {
        --longueur;
        trouve = chercherDepuis(std::string_view(motif).substr(0, longueur), 0);
      }
    }
  }
  // The full text is retried from the top only if the first attempt began further down; otherwise
  // it has already covered every node.
  if (!trouve && depart != 0) trouve = chercherDepuis(motif, 0);
  // Brings in the retry with '_' in place of '-', which the prefix searches do not make.
  if (!trouve) trouve = TrouverExact(texte, false);
  if (trouve) selection_ = trouve;
  return trouve;
}

NoeudScenario* ArbreScenario::TrouverExact(std::string_view texte, bool groupesVisibles) {
  auto chercher = [&](std::string_view t) -> NoeudScenario* {
    for (NoeudScenario* n : ordre()) {
      if (groupesVisibles && n->genre != GenreNoeud::GroupeVisible) continue;
      if (ComparerLibelles(n->libelle, t) == 0) return n;
    }
    return nullptr;
  };
  NoeudScenario* n = chercher(texte);
  if (!n && texte.find('-') != std::string_view::npos) {
    std::string autre(texte);
    std::replace(autre.begin(), autre.end(), '-', '_');
    // Without a formeConnue callback, the rewritten spelling is tried unconditionally.
    if (!formeConnue || formeConnue(autre)) n = chercher(autre);
  }
  if (n) selection_ = n;
  return n;
}

// New numbers start above both the Scenario's counter and the highest number in the tree: with 4
// and 7, the next group gets 8. Numbers are kept in the nodes, so a later save reuses them. False
// is also returned when the Scenario refuses an entry; the list is then only partly filled. The
// modified flag is left to the caller.
bool ArbreScenario::ListeDepuisArbre(Scenario& scenario) {
  scenario.NouvelleListe();
  int32_t compteur = scenario.compteurGroupes();
  for (NoeudScenario* n : ordre()) compteur = std::max(compteur, n->numero);
  for (NoeudScenario* n : ordre()) {
    const int p = std::min(n->profondeur(), PROFONDEUR_MAX);
    if (n->estGroupe()) {
      if (n->numero <= 0) {
        if (compteur == INT32_MAX) return false;
        n->numero = ++compteur;
      }
      std::string libelle = n->libelle.substr(0, LONGUEUR_STOCKEE);
      if (!scenario.AjouterEntree(EntreeScenario::groupe(n->numero, libelle, p,
                                                         n->genre == GenreNoeud::GroupeCache)))
        return false;
      continue;
    }
    // A top-level item has no parent label to record and gets no entry.
    if (!n->parent) continue;
    // The suffix becomes the entry's kind character, a class code turning into its level '1' to
    // '3', and is removed from the text. ArbreDepuisListe puts it back with AvecSuffixe.
    const char code = CodeSuffixe(n->libelle);
    char genre = scn::Mot;
    if (code == 'A' || code == 'S' || code == 'V') genre = code;
    else if (int niveau = NiveauDeCode(code); niveau > 0) genre = char('0' + niveau);
    const std::string texte = genre == scn::Mot ? n->libelle : SansSuffixe(n->libelle);
    if (!scenario.AjouterEntree(
            EntreeScenario::item(genre, texte.substr(0, LONGUEUR_STOCKEE),
                                 n->parent->libelle.substr(0, LONGUEUR_STOCKEE), p)))
      return false;
  }
  return true;
}

void ArbreScenario::ArbreDepuisListe(const std::vector<EntreeScenario>& entrees) {
  vider();
  suspendreTri();
  // Holds the current group at each depth, the path under which the next lines are placed. A
  // group's depth indexes this array, so it must lie between 0 and 9.
  std::array<NoeudScenario*, PROFONDEUR_MAX + 1> cases{};
  int profondeurPrecedente = -1;
  NoeudScenario* groupeAncien = nullptr;  // older files: items without group lines
  bool groupeVu = false;
  int32_t compteur = 0;
  // Starts above every number in the list so that groups numbered below do not collide. Item texts
  // are read too: ordinary words give 0, and a numeric one merely leaves a gap.
  for (const EntreeScenario& e : entrees) compteur = std::max(compteur, int32_t(std::atoi(e.texte.c_str())));
  for (const EntreeScenario& e : entrees) {
    const int p = e.profondeur();
    if (e.estGroupe()) {
      groupeVu = true;
      NoeudScenario* g = cases[size_t(p)];
      // A repeated group line continues the open group: after "A" at depth 0 and "B" at depth 1,
      // another "A" at depth 0 reuses the first one.
      if (!g || p > profondeurPrecedente || ComparerLibelles(g->libelle, e.libelle) != 0) {
        NoeudScenario* parent = nullptr;
        // Takes the nearest open group above, so a missing level is tolerated: a depth 3 line
        // after a depth 1 group becomes its direct child.
        for (int k = p - 1; k >= 0 && !parent; --k) parent = cases[size_t(k)];
        std::string libelle = e.libelle.empty() ? LibelleGroupeParDefaut() : e.libelle;
        g = creerGroupe(parent, libelle, e.drapeaux[3] == scn::Cache);
        char* fin = nullptr;
        const long numero = std::strtol(e.texte.c_str(), &fin, 10);
        // The whole text must be a positive number: "12" is kept, while "12a" or an empty text
        // gets the next free number.
        g->numero = fin && *fin == '\0' && numero > 0 && numero < INT32_MAX ? int32_t(numero) : ++compteur;
      }
      cases[size_t(p)] = g;
      // Deeper groups belong to the previous branch; left in place, they would capture the items
      // that follow.
      for (int k = p + 1; k <= PROFONDEUR_MAX; ++k) cases[size_t(k)] = nullptr;
      profondeurPrecedente = p;
      continue;
    }
    NoeudScenario* parent = nullptr;
    if (!groupeVu) {
      // Consecutive items with the same group label share one top-level group. An item without a
      // label cannot be placed and is skipped.
      if (!groupeAncien || ComparerLibelles(groupeAncien->libelle, e.libelle) != 0) {
        if (e.libelle.empty()) continue;
        groupeAncien = creerGroupe(nullptr, e.libelle);
        groupeAncien->numero = ++compteur;
      }
      parent = groupeAncien;
    } else {
      for (int k = p - 1; k >= 0 && !parent; --k) parent = cases[size_t(k)];
    }
    auto item = std::make_unique<NoeudScenario>();
    const char g = e.genre();
    if (g == 'A' || g == 'S' || g == 'V') item->libelle = AvecSuffixe(e.texte, g);
    else if (g >= '1' && g <= '3') item->libelle = AvecSuffixe(e.texte, CodeDeNiveau(g - '0'));
    else item->libelle = e.texte;
    item->genre = GenreDItem(item->libelle);
    if (e.drapeaux[3] == scn::Anomalie) {
      item->genre = GenreNoeud::Anomalie;
      // Opens every group above the anomaly so that it can be seen.
      for (NoeudScenario* a = parent; a; a = a->parent) a->developpe = true;
    }
    ajouterNoeud(parent, std::move(item));
  }
  reprendreTri();
  // The callback is called directly, since signaler would set the modified flag again on a
  // Scenario that has just been opened.
  modifie_ = false;
  coupe_ = nullptr;
  if (changement) changement();
}

// Follows the order of the tree; nodes that are neither hidden groups nor anomalies get an empty
// mark.
std::vector<ArbreScenario::LigneImprimee> ArbreScenario::lignesImprimees() const {
  std::vector<LigneImprimee> v;
  for (NoeudScenario* n : ordre()) {
    std::string marque;
    if (n->genre == GenreNoeud::GroupeCache) marque = "###";
    else if (n->genre == GenreNoeud::Anomalie) marque = "Erreur";
    v.push_back({n->profondeur(), n->libelle, std::move(marque)});
  }
  return v;
}

}  // namespace varlen
