// Delimiters: marker words that switch the analysis off (exclusion markers) or on again
// (inclusion markers) while a document is read. The list lives in a ".dlm" file (one
// line per marker: 8 flag characters, TAB, the word; Windows-1252, CR LF); the
// dictionary built from it is consulted by the proposition buffer for every word it is
// about to store.
#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "linguistic/trie.hpp"

namespace varlen {

class Catalogue;
class IBoitesMessages;

enum class NatureDelimiteur : uint8_t { Aucun = 0, Exclusion = 1, Inclusion = 2 };

struct EntreeDelimiteur {
  std::string texte;      // at most 79 characters
  char drapeaux[8] = {};  // [0]: "X" exclusion, "N" inclusion; the others "#" (or NUL)
  bool exclusion() const { return drapeaux[0] == 'X'; }
};

class Delimiteurs {
 public:
  static constexpr size_t LONGUEUR_LIGNE = 511;
  static constexpr size_t LONGUEUR_TEXTE = 79;

  // Messages are fetched from `catalogue` and shown through `*boites` when it is set.
  Delimiteurs(Catalogue& catalogue, IBoitesMessages* const& boites)
      : catalogue_(catalogue), boites_(boites) {}

  // The list, in file order, with a read cursor.
  void ViderDelimiteurs();
  bool AjouterDelimiteur(std::string_view texte, std::string_view drapeaux);
  int Nombre() const { return int(liste_.size()); }
  const std::vector<EntreeDelimiteur>& Liste() const { return liste_; }
  void Rembobiner() { curseur_ = 0; }
  const EntreeDelimiteur* Suivant() {
    return curseur_ < liste_.size() ? &liste_[curseur_++] : nullptr;
  }

  // Appends the entries of a file (valid UTF-8 read as UTF-8, else Windows-1252) to the
  // list. Damaged lines are skipped and reported once at the end ("Erreur d'intégrité"),
  // the reading still succeeds. False, after "Impossible de lire...", when unreadable.
  bool LireDelimiteurs(const std::filesystem::path& chemin);
  // Writes the list (entries with a text). The file is replaced atomically: on failure
  // the previous file is untouched and "Erreur d'écriture du fichier en sortie..." shown.
  bool EcrireDelimiteurs(const std::filesystem::path& chemin);
  // The save of the Delimiters dialog: the list goes to "<name>.tmp" first; the current
  // "<name>.dlm" becomes the new "<name>.bak" (the list before this save); then the
  // ".tmp" replaces the ".dlm". A ".dlm" exists at every moment.
  bool EnregistrerDelimiteurs(const std::filesystem::path& cheminDlm);

  // Builds the dictionary from the list. With `afficherDansLeTexte` off (the markers are
  // not shown in the text) filtering is active even for inclusion markers only. False
  // when the dictionary is full ("Dictionnaire des Délimiteurs saturé...").
  bool ConstruireDictionnaire(bool afficherDansLeTexte);
  void LibererDictionnaire();
  NatureDelimiteur EstDelimiteur(std::string_view mot) const;
  bool FiltrageActif() const { return filtrage_; }
  void DesactiverFiltrage() { filtrage_ = false; }
  bool AfficherDansLeTexte() const { return afficher_; }

 private:
  void signaler(int numero);

  Catalogue& catalogue_;
  IBoitesMessages* const& boites_;
  std::vector<EntreeDelimiteur> liste_;
  size_t curseur_ = 0;
  TrieLiee16 dictionnaire_;
  bool filtrage_ = false;
  bool afficher_ = true;
};

// The filter the proposition buffer applies to the words it stores, with its mode (the
// text is included or excluded) and the count of propositions left out.
class FiltreDelimiteurs {
 public:
  enum class Decision : uint8_t {
    Ecrire,
    Ignorer,
    // The word is left out and the proposition it cuts has words stored already: close
    // it with a "/" so that every stored proposition keeps its end mark.
    FermerEtIgnorer,
  };

  // Start of a document: the text is included.
  void DebutDocument() {
    exclu_ = false;
    motsEcrits_ = false;
  }
  Decision Decider(const Delimiteurs* d, std::string_view mot);
  int32_t PropositionsExclues() const { return exclues_; }
  void RazCompteur() { exclues_ = 0; }

 private:
  bool exclu_ = false;
  bool motsEcrits_ = false;  // words of the current proposition were stored
  int32_t exclues_ = 0;
};

}  // namespace varlen
