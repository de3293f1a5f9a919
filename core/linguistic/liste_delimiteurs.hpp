// The working copy of the Delimiters list that the Delimiters dialog edits, and the
// word cleaning that turns a typed marker into the form in which words are stored.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "linguistic/delimiteurs.hpp"

namespace varlen {

// The rewriting of a typed word into the form in which words are stored (Windows-1252):
// lower case; letters, digits and the signs the scanner keeps in words are copied; any
// other run of characters becomes one joint, "-" when it starts with a hyphen, else
// "_" (a leading run is dropped unless it starts with a hyphen); at most 80
// characters (further ones replace the 80th); trailing "_" removed.
std::string NettoyerMot(std::string_view saisie);

// The working copy the Delimiters dialog edits: one line per marker, sorted
// alphabetically (accents and case ignored), checked for an exclusion marker.
class ListeDelimiteursEditee {
 public:
  struct Ligne {
    std::string texte;  // Windows-1252
    bool exclusion = false;
  };
  const std::vector<Ligne>& lignes() const { return lignes_; }
  int nombre() const { return int(lignes_.size()); }

  // The lines of the in-memory list (the entries that have a text).
  void charger(const Delimiteurs& d);
  void vider() { lignes_.clear(); }
  // The typed word, cleaned. `index` is the line that holds it (-1 when cleaning left
  // nothing); `ajoute` is false when it was there already (compared ignoring case).
  struct Ajout {
    int index = -1;
    bool ajoute = false;
  };
  Ajout ajouter(std::string_view saisie);
  // Removes line `index`; returns the line to select next (-1 when none is left).
  int supprimer(int index);
  void setExclusion(int index, bool exclusion) { lignes_.at(size_t(index)).exclusion = exclusion; }
  void marquerTout(bool exclusion);
  // Empties the in-memory list and appends one entry per line in order: its text and
  // the flags "X" (exclusion) or "N" (inclusion). False when an entry cannot be added.
  bool verser(Delimiteurs& d) const;

 private:
  size_t position(const std::string& texte) const;
  std::vector<Ligne> lignes_;
};

}  // namespace varlen
