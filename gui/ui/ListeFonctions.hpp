// The result function list of the results panel: style, the class levels, the
// Scenario, relations, categories, lemma lists and one entry per episode, each drawn
// after a small icon on the information background.
#pragma once
#include <QListWidget>
#include <vector>

namespace varlen {

class Textes;

// Kinds of result function.
namespace nature {
inline constexpr int References = 1;
inline constexpr int Univers1 = 3;
inline constexpr int Univers2 = 4;
inline constexpr int Relations = 5;
inline constexpr int Categories = 6;
inline constexpr int Style = 7;
inline constexpr int Scenario = 8;
inline constexpr int Verbes = 9;
inline constexpr int Adjectifs = 10;
inline constexpr int Substantifs = 11;
inline constexpr int Episode = 12;
}  // namespace nature

struct FonctionResultat {
  int nature = 0;
  int sousNature = 0;
  int message = 0;   // label
  int episode = 0;   // episode number (nature Episode)
};

class ListeFonctions : public QListWidget {
  Q_OBJECT
 public:
  static constexpr int MAX_FONCTIONS = 200;
  ListeFonctions(const Textes& textes, QWidget* parent = nullptr);

  // The eleven functions, then one per episode while fewer than 200 entries exist.
  void construire(int nombreEpisodes);
  // The single line "Texte vide ou illisible".
  void texteVide();
  void vider();
  int nombre() const { return int(fonctions_.size()); }
  const FonctionResultat& fonction(int i) const { return fonctions_[size_t(i)]; }
  void appliquerPolice(bool grandes);

 private:
  const Textes& textes_;
  std::vector<FonctionResultat> fonctions_;
};

}  // namespace varlen
