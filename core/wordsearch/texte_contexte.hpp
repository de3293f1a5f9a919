// What the context and copy-text windows read from the analysed text that is not
// drawing: the plain-text rendition of the text (or of its extracts) with the words of
// the selected item in bold and the place of the current word, and the web address
// of a document given by an Internet shortcut beside it.
#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace varlen {

class PileMots;
struct NoeudMot;

struct ParagrapheCopie {
  std::string texte;                        // UTF-8
  std::vector<std::pair<int, int>> gras;    // character offset in the paragraph, length
};

struct TexteCopie {
  static constexpr int32_t AVANT_POSITION = 500;  // words taken before the current word
  static constexpr size_t LONGUEUR_LIGNE_MAX = 65531;
  static constexpr size_t LONGUEUR_TOTALE_MAX = 64000;
  static constexpr int GRAS_PAR_LIGNE = 20;
  static constexpr int MOTS_PAR_LIGNE_EXTRAIT = 15;

  std::vector<ParagrapheCopie> paragraphes;
  // Where the caret goes: the paragraph and the character offset of the current word
  // (-1 when the current word was not taken).
  int paragrapheCurseur = -1;
  int colonneCurseur = 0;
  int32_t debut = 0;  // position of the first word taken
  bool coupe = false; // the text was longer than the box takes
};

struct DemandeCopie {
  int32_t positionCourante = 0;
  bool extraits = false;
  // Extract mode: the first word of every proposition holding the item, in text order,
  // and the test of the words set in bold.
  const std::vector<const NoeudMot*>* propositions = nullptr;
  std::function<bool(const NoeudMot&)> correspond;
  bool garderUnderscore = false;
  bool parProposition = false;  // text view by proposition: one paragraph each in extracts
};

// The text from 500 words before the current one to the end of the text (whole-text
// mode, one paragraph per proposition), or every extract (extract mode, paragraphs of
// at least 15 words), cut once the box would pass its limits.
TexteCopie ChargerTexteSelectionne(const PileMots& pile, const DemandeCopie& demande);

// The web address of a document: the path with its extension replaced by ".url" read
// as an Internet shortcut ("URL=" in its "[InternetShortcut]" section, case ignored);
// empty when there is no such file or no address.
std::string AdresseRaccourciInternet(const std::filesystem::path& document);

// Whether an address may be handed to the system's browser: http or https only (a
// shortcut beside a document is outside input and must not run a program or open a
// local file).
bool AdresseWebOuvrable(const std::string& adresse);

}  // namespace varlen
