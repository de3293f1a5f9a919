// File helpers shared by every writer of the program.
#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace varlen {

// Writes `contenu` to a temporary file in the target's folder, flushes it to disk and
// renames it over the target. On any failure the previous file is left as it was and
// the temporary file is removed. Creates missing parent folders when `creerDossiers`.
bool ecrireFichierAtomique(const std::filesystem::path& cible, std::string_view contenu,
                           bool creerDossiers = false);

// Copies one file through a temporary file renamed over the target, keeping the
// source's modification time (so that a later copy can tell whether its source changed);
// false on failure, the target being then untouched.
bool copierFichier(const std::filesystem::path& source, const std::filesystem::path& cible);

// Whole file as bytes; nullopt when it cannot be opened or read.
std::optional<std::string> lireFichierEntier(const std::filesystem::path& chemin);

// Modification time in the packed form the Windows file system reports
// (DOS date in the high word, time in the low word), 0 when unknown.
int32_t dateFichierCompacte(const std::filesystem::path& chemin);

}  // namespace varlen
