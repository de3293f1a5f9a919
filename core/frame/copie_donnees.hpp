// Copy-data requests: the 2167-byte block another program sends to the running window
// program (through a local socket of the user's runtime folder) to ask for an analysis.
//
//   offset 0     i32       command: 0 analyse one file, 1 read a list file, other: analyse
//                          the current file list
//   offset 4     text 261  Scenario file name, or empty
//   offset 265   text 261  full path of the document or of the list file
//   offset 526   text 261  target name
//   offset 2126  i16       target kind (1..4)
//   other bytes are not read
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace varlen {

class Contexte;

inline constexpr size_t TAILLE_COPIE_DONNEES = 2167;

struct DemandeCopieDonnees {
  int32_t commande = 0;
  std::string scenario;  // a file name of the Scenario folder (any folder part dropped), UTF-8
  std::string chemin;    // UTF-8
  std::string cible;     // Windows-1252
  int16_t natureCible = 0;
};

namespace copie {
inline constexpr int32_t AnalyserFichier = 0;
inline constexpr int32_t LireListe = 1;
}  // namespace copie

// Decodes a block; a missing block or one of another size shows message 451 "Erreur
// interne (mémoire ou ressources systèmes insuffisantes)" and gives nullopt.
std::optional<DemandeCopieDonnees> decoderCopieDonnees(Contexte& ctx, const uint8_t* donnees, size_t taille);

// Builds the block of a request (for the programs that send one, and for tests).
std::array<uint8_t, TAILLE_COPIE_DONNEES> encoderCopieDonnees(const DemandeCopieDonnees& demande);

// Puts the request's target, when it names one, into target 0 with its kind, to be
// selected after the run.
void appliquerCibleCopieDonnees(Contexte& ctx, const DemandeCopieDonnees& demande);

}  // namespace varlen
