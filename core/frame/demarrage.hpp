// Start-up and shutdown of a program, as steps that the window program and the
// command line call in this order (the subsystems of other folders are set up by the
// program between the steps, where shown):
//
//   preparerDemarrage(ctx, fichierProgramme)     folders, reset, file names
//   chargerCatalogue(ctx)                        messages, kept messages
//   [shared objects: text store, Scenario, Delimiters, matrices, lexicon and
//    dictionaries, disk-reading thread, file list]
//   lireConfiguration(ctx.etat)                  configuration.hpp
//   if (ctx.etat.multiUserSetup)
//     procedureMultiUtilisateur(ctx, ...)        dossiers.hpp
//   lireOptionsAuDemarrage(ctx, signature)       options file, then default files check
//   [converters]
//   analyserLigneCommande(ctx, arguments)        ligne_commande.hpp (window program)
//   verifierScenarioLigneCommande(ctx)           then the Scenario and the Delimiters
//   [companion programs, localisation of the interface]
//
// At exit: the program closes the current text, then arreter(ctx, signature) writes
// the options file; the shared objects are released with the Contexte.
#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace varlen {

class Contexte;

// Start-up steps 4 to 6: resets the start-up switches of the current state and of the
// language settings, computes the folders and file names from the program file (the
// window program's file; the command line passes the window program's name in its own
// folder so that both share configuration and options), and marks that no delimiters
// are active. The current folder starts as the process's working folder.
void preparerDemarrage(Contexte& ctx, const std::filesystem::path& fichierProgramme);

// Loads the catalogue of the program folder (Messages/varlen.fr.txt), attaches the
// message boxes of the context to it and keeps the messages of the whole run. False,
// with the reason in `erreur`, when the catalogue cannot be read.
bool chargerCatalogue(Contexte& ctx, std::string* erreur = nullptr);

// The dictionary signature stored in the options: entries of the semantic dictionary +
// entries of the noun dictionary + 26.
int32_t signatureDictionnaire(int64_t entreesSemantiques, int64_t entreesSubstantifs);

// Reads the options file at start-up. When the file cannot be read or is not valid,
// the options take their defaults, the mask is "*.*" and the text folder becomes
// current (returns false). Otherwise the mask and the last folder are cut at 260
// characters, the mask goes to the current state, the relations base to the shared
// scalar, and the last folder (else the text folder) becomes current; when `signature`
// is given and differs from the stored one, switch 634 is set. Then, when
// `verifierDefauts`, the default files check runs (fichiers_defaut.hpp).
bool lireOptionsAuDemarrage(Contexte& ctx, std::optional<int32_t> signature, bool verifierDefauts = true);

// True when the options may be written at exit: language byte 4 set, ProgsReadOnly off
// and SauverOptions on.
bool optionsEnregistrables(const Contexte& ctx);

// Writes the options file at exit when optionsEnregistrables: the signature (when
// given), the current folder as the last folder and the current mask are stored first.
// The write replaces the old file atomically. False when nothing was written.
bool ecrireOptionsALaSortie(Contexte& ctx, std::optional<int32_t> signature);

// Shutdown: deletes a list file still being read and writes the options file.
void arreter(Contexte& ctx, std::optional<int32_t> signature);

// What every run does with the shared records when it starts: clears the stop request
// and the progress position, marks that an analysis was started (language byte 8),
// takes the relations base from option 362 (a value outside 1..4 counts as 1) and the
// size limit in bytes from option 372 (a value of 1 or less counts as 2).
void debutDeRun(Contexte& ctx);

}  // namespace varlen
