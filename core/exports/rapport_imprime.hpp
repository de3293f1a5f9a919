// The printed results report: what each section prints, line by line, with the place
// of every cell on the page frame. The drawing itself (fonts, pages, the text and the
// graph) belongs to the window program; the numbers and texts are decided here.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace varlen {

class Contexte;

// Sections in the order of the check list.
namespace section {
inline constexpr int Texte = 0;
inline constexpr int Statistiques = 1;
inline constexpr int Univers1 = 2;
inline constexpr int Univers2 = 3;
inline constexpr int References = 4;
inline constexpr int Scenario = 5;
inline constexpr int Relations = 6;
inline constexpr int Graphe = 7;
inline constexpr int Episodes = 8;
inline constexpr int Verbes = 9;
inline constexpr int Adjectifs = 10;
inline constexpr int Nombre = 11;
}  // namespace section

// The order in which the chosen sections are printed.
inline constexpr std::array<int, section::Nombre> kOrdreSections{0, 1, 2, 3, 4, 5, 6, 8, 7, 9, 10};

// Captions of the check list (UTF-8).
const char* libelleSection(int s);

// Where a cell goes. W is half the title band's width, h the line height.
enum class Place : uint8_t {
  Gauche,   // left-aligned at x = h
  W0,       // right-aligned at x = W
  W1,       // right-aligned at x = W + W/4
  W2,       // right-aligned at x = W + 2 (W/4)
  W3,       // right-aligned at x = W + 3 (W/4)
  // The two columns of the statistics page (the second starts at x = W + h):
  // the label at the column's origin, the numbers right-aligned at 3/5 and 4/5 of it.
  Col1Libelle, Col1Nombre, Col1Taux, Col2Libelle, Col2Nombre, Col2Taux,
};

enum class Style : uint8_t { Normal, Gras, Italique };

struct Cellule {
  std::string texte;  // UTF-8
  Place place = Place::Gauche;
  Style style = Style::Normal;
};

struct LigneImprimee {
  std::vector<Cellule> cellules;  // empty: a blank line
  bool regle = false;             // a rule under the line (end of the statistics table)
};

struct SectionImprimee {
  int index = 0;
  std::string titre;  // UTF-8, drawn centred in the title band of every page
  std::vector<LigneImprimee> lignes;
  bool separationColonnes = false;  // a vertical rule between the two statistics columns
  int lignesTableau = 0;            // lines covered by that rule
};

// The sections that can be printed now: the text needs an analysed text, the Scenario
// a loaded Scenario.
std::array<bool, section::Nombre> sectionsDisponibles(const Contexte& ctx);

// The content of one section (the text and the graph are drawn by the caller; their
// section holds only the title). An empty `lignes` for a class list means nothing to
// print.
SectionImprimee ConstruireSection(Contexte& ctx, int s);

// The document's name in the footer: the analysed file's name, or "Statistiques sur
// une liste de fichiers" for several files; lower case (UTF-8).
std::string piedDePage(Contexte& ctx);

// A number with `decimales` decimals and the French decimal comma.
std::string nombreFr(double x, int decimales);

}  // namespace varlen
