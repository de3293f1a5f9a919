// Whole-Scenario operations shared by the editor, the wizard and the command line:
// saving with the backup copy, merging files, building a Scenario from the classes of
// the analysed text, writing a Scenario to a path that must not be overwritten silently.
#pragma once
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace varlen {

class Contexte;
class Scenario;
class ArbreScenario;
class Catalogue;
struct NoeudMot;

// The three Scenarios supplied with the program (the first name appears twice).
bool EstScenarioParDefaut(std::string_view nomFichier);

// Saves the tree as the Scenario `nom` (".scn" forced) in `dossier`: the list is
// refilled from the tree and written to "<nom>.tmp"; an existing "<nom>.scn" becomes
// "<nom>.bak" unless a ".bak" is already there (the oldest copy is kept); the ".tmp"
// then replaces the ".scn" in one rename. The index is rebuilt. On failure the previous
// ".scn" is intact, no ".tmp" is left and the error is shown; false is returned.
bool EnregistrerScenario(Contexte& ctx, ArbreScenario& arbre, const std::filesystem::path& dossier,
                         std::string nom);

// Writes the Scenario's list to `cible` in the same way (tmp, then the previous file
// kept as ".bak" unless one exists, then one rename). False with a French message in
// `erreur` (Windows-1252) when anything fails; the previous file is then untouched.
bool EcrireAvecSauvegarde(const Scenario& scenario, const std::filesystem::path& cible, std::string& erreur);
bool EcrireOctetsAvecSauvegarde(const std::string& contenu, const std::filesystem::path& cible, std::string& erreur);

// The file with its extension replaced (".bak", ".tmp", ".scn").
std::filesystem::path AvecExtension(const std::filesystem::path& p, std::string_view ext);

// Loads the files, in order, as one Scenario with every group renumbered; the tree is
// rebuilt from it, unnamed and modified. False when no file could be read.
bool FusionnerScenarios(Contexte& ctx, const std::vector<std::filesystem::path>& fichiers);

// A class of the analysed text that the automatic building may take.
struct ClasseTrouvee {
  std::string nom;          // class name, or the word / the substantive lemma
  int32_t frequence = 0;
  bool motNonClasse = false;  // a word the dictionary leaves unclassified (level 1)
};

// The classes of the last analysis at `niveau` (3, 2, 1; 0 for the substantives), in
// the order of the result list (substantives: dictionary order).
std::vector<ClasseTrouvee> ClassesDeLAnalyse(const Contexte& ctx, int niveau);

struct ChoixConstruction {
  int niveau = 1;             // 3, 2, 1 or 0 (substantives)
  int32_t seuil = 3;          // at least this frequency
  bool nonClassesSeuls = false;
  bool sansRacine = false;    // no "Liste des classes" group above the classes
  bool majuscule = false;     // first letter of the group labels upper-cased
  std::string libelleRacine;  // label of the group above the classes
};

// "Liste des classes", or "Uniquement pour les mots non-classés".
std::string LibelleRacine(Catalogue& catalogue, bool nonClassesSeuls);

// Builds the tree from the classes: one group per class reaching the threshold, holding
// the class (with its level's suffix), the word or the substantive. `dejaConnu` tells
// the words the current Scenario holds (skipped in unclassified-only mode). Returns the
// number of groups made; 0 leaves the tree as it was.
int ConstruireDepuisClasses(ArbreScenario& arbre, const std::vector<ClasseTrouvee>& classes,
                            const ChoixConstruction& choix,
                            const std::function<bool(std::string_view)>& dejaConnu);

// A word of the analysed text as the Scenario takes it: a noun as a word (a plural
// reduced to its singular), a verb or an adjective as its lemma with kind 'V' or 'A',
// anything else as a word (`horsCategories`: the Scenario ignores it unless it applies
// to every category).
struct MotPris {
  std::string texte;  // Windows-1252
  char genre = '?';
  bool horsCategories = false;
};
MotPris PreparerMotDuTexte(const Contexte& ctx, const NoeudMot& mot);

}  // namespace varlen
