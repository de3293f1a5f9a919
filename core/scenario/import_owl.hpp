// Import of an ontology into a Scenario: every class becomes a group nested under its
// first rdfs:subClassOf parent, every label (rdfs:label, skos:prefLabel) and synonym
// (skos:altLabel, properties named "syn..." or "has...Synonym") of the class in the
// user's language becomes an item, with plural and singular forms when asked.
//
// The ontology is read by raptor2 (RDF/XML, Turtle, N-Triples; no network and no
// external entities), in blocks of 64 KiB so that the progress dialog moves and Stop
// works. Three steps, each reported in a log: parsing, the concept tree (parents,
// cycles broken), the Scenario lines.
#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace varlen {

class IJauge;

struct OptionsImportOWL {
  bool pluriels = true;               // "Generate additional flexed forms"
  bool convertirUnicode = true;       // labels from UTF-8 to Windows-1252
  bool autresLanguesIgnorees = true;  // keep only the labels in `langue` (or without language)
  bool restrictionsIgnorees = true;   // classes inside owl:Restriction are not taken
  bool journalDetaille = false;       // every decision in the log
  bool vidageEntree = false;          // every input block in the log
  bool formesSansAccents = false;     // also the unaccented spelling of a word
  std::string langue = "fr";          // two-letter code; "?" when unknown
};

// The lexicon's answers that the plural forms need (null functions: no lexicon).
struct LexiqueImportOWL {
  std::function<bool(std::string_view)> estNom;      // has a noun reading
  std::function<bool(std::string_view)> estConnu;    // the lexicon holds the form
  std::function<bool(std::string_view)> estAdjectif;
  bool anglais = false;
};

struct ResultatImportOWL {
  bool reussi = false;
  bool arrete = false;       // stopped by the user
  int32_t classes = 0;       // "Number of OWL main classes"
  int32_t libelles = 0;      // "Number of OWL labels kept"
  int32_t synonymes = 0;     // "Number of Synonyms labels kept"
  int32_t erreursAnalyse = 0;
  int32_t erreursIdentifiant = 0;
  int64_t octetsLus = 0;
  std::string erreur;        // what failed (UTF-8), empty on success
  std::string journal;       // the log as written (UTF-8)
};

// Imports `ontologie` into the Scenario file `sortie` (written atomically, a previous
// file kept as ".bak") and writes the log to `journal` (when not empty). `jauge` may be
// null. On failure nothing is written to `sortie`.
ResultatImportOWL ImporterOWL(const std::filesystem::path& ontologie, const std::filesystem::path& sortie,
                              const std::filesystem::path& journal, const OptionsImportOWL& options,
                              const LexiqueImportOWL& lexique, IJauge* jauge);

// The Scenario lines alone (Windows-1252, CR LF), for callers that keep them in memory.
ResultatImportOWL ImporterOWLEnMemoire(std::string_view contenu, std::string_view nomFichier,
                                       const OptionsImportOWL& options, const LexiqueImportOWL& lexique,
                                       IJauge* jauge, std::string& scenario);

}  // namespace varlen
