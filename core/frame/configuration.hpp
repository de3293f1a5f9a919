// The configuration file beside the program (private-profile format) and the
// identification file: the switches of the installation, the statistics base and the
// ten export profiles, kept in the current state.
#pragma once
#include <cstdint>
#include <filesystem>
#include <string_view>

#include "frame/etat.hpp"
#include "frame/ini.hpp"

namespace varlen {

// Function code of an export profile from its `Fonction` value (lower-cased; the first
// letter decides, the second only for "cl"/"co"/"cu", "ra", "ve"): "a" 2, "cl" 12,
// "co" 8, "cu" 1, "g" 9, "i" 11, "o" 5, "ra" 6, "s" 4, "t" 7, "ve" 3, "v" + any other
// letter 10, "x" 13, anything else 0.
uint8_t codeFonction(std::string_view valeur);

// Reads the switches and the export profiles of a configuration profile into `etat`.
// Absent keys take their defaults; ProgsReadOnly is forced off when ClientServeur is off.
void appliquerConfiguration(const FichierIni& ini, EtatCourant& etat);
// Reads the identifier (at most 20 characters, lower-cased) of an identification profile.
void appliquerIdentification(const FichierIni& ini, EtatCourant& etat);

// Reads both files named in `etat` (fichierConfiguration, fichierIdentification); a
// missing file counts as an empty one, so that every default applies.
void lireConfiguration(EtatCourant& etat);

// Name of the identification file for a configuration file: the last two characters of
// the base name become "_1" (Varlen.INI gives Varl_1.INI).
std::filesystem::path fichierIdentificationPour(const std::filesystem::path& configuration);

}  // namespace varlen
