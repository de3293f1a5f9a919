// List files: a text file by which another program or a script asks for an analysis.
//
//   Path=/home/ana/corpus          settings, before any section
//   Scenario=Mon scénario.scn
//   ThresholdFreq=true
//   Threshold=5
//   [Keys]
//   2:famille,12                   kind digit, one separator, name, optional ",number"
//   [Files]
//   chapitre1.txt                  documents of the run (relative to Path=)
//
// The file is deleted after it has been read, also when it names no file.
#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace varlen {

class Contexte;

// What a list file asks of the other subsystems; the caller carries it out.
struct DemandeListe {
  std::optional<std::string> scenario;  // Scenario= (a file name, UTF-8): load it when it
                                        // differs from the current one
  bool activerPdf = false;              // PDFFilter=true: enable PDF conversion (option 597)
                                        // when it is off and start the PDF converter
  std::vector<std::string> fichiers;    // [Files]: absolute paths (UTF-8), in order, to add
                                        // to the file list of the run (skip what cannot be)
};

// Reads a list file into the current state and the options (Path= sets the current
// folder; ThresholdFreq=, Threshold= and MsWordFilter= set their options; [Keys] fills
// up to 20 targets, each to be selected after the run) and returns the rest. The path
// is kept in etat.fichierListeASupprimer and the file is deleted after reading.
// nullopt when the file cannot be read (it is then left alone).
std::optional<DemandeListe> lireFichierListe(Contexte& ctx, const std::filesystem::path& chemin);

// Deletes the list file being read, if any (when the text is closed), unless a
// re-analysis is under way.
void supprimerFichierListe(Contexte& ctx);

}  // namespace varlen
