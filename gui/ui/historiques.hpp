// The file and folder histories kept in the options record, and the list of the
// analysable files of a folder. Paths are UTF-8 and compared exactly, since file names
// are case-sensitive here.
#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace varlen {

struct OptionsUtilisateur;

inline constexpr int FICHIERS_HISTORIQUE = 12;  // entries kept
inline constexpr int FICHIERS_MENU = 8;         // entries shown in the Fichier menu
inline constexpr int DOSSIERS_HISTORIQUE = 8;

// Entry number (1-based) of a path in the file history; 0 when absent.
int chercherHistoriqueFichier(const OptionsUtilisateur& o, std::string_view chemin);
// Puts the path at the head: an entry n already holding it leaves entries n+1.. as
// they are, entries 1..n-1 move down one place; otherwise every entry moves down and
// the twelfth is lost.
void ajouterHistoriqueFichier(OptionsUtilisateur& o, std::string_view chemin);
// Moves entry n (1-based) to the head.
void monterHistoriqueFichier(OptionsUtilisateur& o, int n);
void effacerHistoriqueFichiers(OptionsUtilisateur& o);

// The same for the folder history (8 entries).
void ajouterHistoriqueDossier(OptionsUtilisateur& o, std::string_view dossier);
void effacerHistoriqueDossiers(OptionsUtilisateur& o);

// True for a path whose document type can be analysed: a known type up to 14 (text,
// web and markup pages, RTF, DOS and Macintosh text, Word, PDF, presentations and
// OpenDocument files); XPS, Flash, spreadsheets, Scenario, Delimiters and index files
// and unknown extensions are left out.
bool estAnalysable(std::string_view chemin);

// The analysable files of a folder (sorted by name) whose full path is shorter than
// 260 bytes, followed, when `sousDossiers`, by those of each of its subfolders whose
// name does not begin with "." (one level only).
std::vector<std::string> fichiersDuDossier(const std::filesystem::path& dossier, bool sousDossiers);

}  // namespace varlen
