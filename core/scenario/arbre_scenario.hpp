// The Scenario as the editor works on it: a tree of groups and items with a
// selection, a cut node, a search position and a modified flag. Every edit of the
// Scenario tools (the editor window, the wizard, the word dialog, the OWL import and
// the command line) goes through this class; the window only draws it.
//
// The tree is turned into the entry list of the Scenario (ListeDepuisArbre) when it
// is saved and rebuilt from it (ArbreDepuisListe) when a Scenario is opened. Children
// are kept sorted by label (ignoring case) unless sorting is suspended for a batch.
// The top level is depth 0; no node is deeper than depth 9.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace varlen {

class Scenario;
class IBoitesMessages;
struct EntreeScenario;
class Catalogue;

// Node kinds, by the index of their icon.
enum class GenreNoeud : uint8_t {
  Mot = 2,
  Classe = 3,
  Verbe = 4,
  Adjectif = 5,
  Anomalie = 6,
  Substantif = 7,
  GroupeVisible = 8,
  GroupeCache = 9,
};

struct NoeudScenario {
  std::string libelle;  // Windows-1252
  GenreNoeud genre = GenreNoeud::Mot;
  int32_t numero = 0;  // group number, 0 until the group is saved
  bool developpe = false;
  NoeudScenario* parent = nullptr;  // nullptr for a top-level node
  std::vector<std::unique_ptr<NoeudScenario>> enfants;

  bool estGroupe() const { return genre == GenreNoeud::GroupeVisible || genre == GenreNoeud::GroupeCache; }
  int profondeur() const;
};

// The kind of an item from its label's suffix (no suffix: a word).
GenreNoeud GenreDItem(std::string_view libelle);

class ArbreScenario {
 public:
  static constexpr int PROFONDEUR_MAX = 9;
  static constexpr size_t LONGUEUR_CREATION = 159;

  // Options of the user that change edits.
  struct Reglages {
    bool majuscule = false;            // capitalise new group labels
    bool formesSansAccents = false;    // also add the unaccented spelling of a word
  };

  ArbreScenario();
  ~ArbreScenario();
  ArbreScenario(const ArbreScenario&) = delete;
  ArbreScenario& operator=(const ArbreScenario&) = delete;

  Reglages reglages;

  // ---- Structure
  const std::vector<std::unique_ptr<NoeudScenario>>& racines() const { return racine_.enfants; }
  // Every node in tree order (parent before children, children in order).
  std::vector<NoeudScenario*> ordre() const;
  size_t nombreNoeuds() const { return ordre().size(); }
  void vider();
  NoeudScenario* selection() const { return selection_; }
  void selectionner(NoeudScenario* n) { selection_ = n; }
  // A node of this tree (a pointer the tree still holds).
  bool contient(const NoeudScenario* n) const;
  bool modifie() const { return modifie_; }
  void setModifie(bool m) { modifie_ = m; }
  NoeudScenario* coupe() const { return coupe_; }
  // Called after every change (the window repaints, the owner sets its title).
  std::function<void()> changement;

  // Sorting is suspended while a batch of nodes is moved; resuming sorts the tree.
  void suspendreTri() { ++suspensionTri_; }
  void reprendreTri();
  void trierTout();

  // ---- Edits (each returns whether it changed the Scenario)
  // Finds the group whose label equals `texte` (ignoring case) at depth 0, or creates
  // it there. With depth -1 the group is always created: as the last child of the
  // selection when `commeEnfant`, else as a sibling of the selection. The group becomes
  // the selection. Returns nullptr when no group could be made.
  NoeudScenario* TrouverOuCreerGroupe(std::string_view texte, int profondeur, bool commeEnfant);
  // Inserts an item into the selected group (or the group of the selected item); a
  // top-level item or no group: the top group named after the text. With
  // `sousGroupe`, the item goes into a new sub-group named after it (not below depth 9).
  bool InsererItem(std::string_view texte, char genre, bool sousGroupe);
  // Adds an item to the selected node: a class (level 1..3) or a lemma ('V', 'A', 'S')
  // gets its suffix. With `controleDoublon`, an equal label anywhere is selected instead.
  bool AjouterItem(std::string_view texte, int niveau, char genre, bool controleDoublon);
  // "Ajouter": the top group named after the text, the text as an item in it.
  bool AjouterCommeNouveauGroupe(std::string_view texte, char genre);
  // "Insérer": into the selected group.
  bool InsererDansGroupe(std::string_view texte, char genre, bool sousGroupe);
  // A class of the dictionary in the top group named after it (duplicate check).
  bool AjouterClasseCommeGroupe(std::string_view nom, int niveau);
  // A class of the dictionary into the selection after target normalisation.
  bool InsererClasse(std::string_view nom, int niveau);
  // A result dropped on `cible` (nullptr: dropped elsewhere, into the top group named
  // after it). `niveau` 1..3 for a class, `genre` 'V', 'A', 'S' or '?'.
  bool Deposer(NoeudScenario* cible, std::string_view texte, int niveau, char genre);

  // The target of a class or a drop: an item inside a group becomes a new sub-group
  // (named after the item) holding the item; a group stays; below depth 9 its
  // depth-9 ancestor.
  NoeudScenario* NormaliserCible(NoeudScenario* cible);

  // Renames a group or a top-level node (cleaned in group mode; a text shorter than two
  // characters gives "groupe ???"). False when the node may not be renamed.
  bool Renommer(NoeudScenario* n, std::string_view libelle);
  static std::string LibelleGroupeParDefaut();

  void Couper();  // the selection becomes the cut node
  // Moves the cut node under the selection (normalised as a target); a top-level group
  // left empty by the move is deleted.
  bool Coller();
  // Moves a node under another (drag and drop inside the tree).
  bool Deplacer(NoeudScenario* n, NoeudScenario* cible);
  // Removes the selection and its subtree.
  bool Supprimer();
  bool Dissocier();
  bool MettreEnMajuscules();
  bool setVisible(NoeudScenario* groupe, bool visible);

  // ---- Search
  // Prefix search from the search position, with the shortening of long texts and the
  // retry from the first node; the match becomes the selection.
  NoeudScenario* Chercher(std::string_view texte, bool raccourcir);
  // Whole label equal (ignoring case); `groupesVisibles` only considers visible groups.
  NoeudScenario* TrouverExact(std::string_view texte, bool groupesVisibles);
  void reinitialiserRecherche() { positionRecherche_ = 0; }
  // Spellings the exact search retries with ("-" to "_"): true when the Scenario knows
  // the rewritten form.
  std::function<bool(std::string_view)> formeConnue;

  // ---- Entry list
  // Fills the list from the tree (groups without a number get the next value of the
  // Scenario's group counter). False when the counter is exhausted.
  bool ListeDepuisArbre(Scenario& scenario);
  // Rebuilds the tree from the list (the modified flag is cleared).
  void ArbreDepuisListe(const std::vector<EntreeScenario>& entrees);

  // Lines of the printed tree: depth, label and the right-hand mark ("###" hidden,
  // "Erreur" anomaly).
  struct LigneImprimee {
    int profondeur;
    std::string libelle;
    std::string marque;
  };
  std::vector<LigneImprimee> lignesImprimees() const;

 private:
  NoeudScenario* creerGroupe(NoeudScenario* parent, std::string libelle, bool cache = false);
  NoeudScenario* ajouterNoeud(NoeudScenario* parent, std::unique_ptr<NoeudScenario> n);
  std::unique_ptr<NoeudScenario> detacher(NoeudScenario* n);
  void trier(NoeudScenario* parent);
  void signaler();
  std::string normaliserGroupe(std::string_view texte) const;
  bool estAncetreOuEgal(const NoeudScenario* a, const NoeudScenario* n) const;
  NoeudScenario* chercherDepuis(std::string_view bas, size_t depart);
  void supprimerSiVide(NoeudScenario* ancienParent);

  NoeudScenario racine_;
  NoeudScenario* selection_ = nullptr;
  NoeudScenario* coupe_ = nullptr;
  size_t positionRecherche_ = 0;
  bool modifie_ = false;
  int suspensionTri_ = 0;
};

}  // namespace varlen
