// The five graphs of the graph panel (star, areas, distribution, episodes, actors),
// drawn for the current selection into any painter (screen, printer, clipboard), with
// the geometry each drawing leaves for hit-testing: hover texts and clicks.
#pragma once
#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "analysis/criteres.hpp"
#include "analysis/selection.hpp"

class QPainter;

namespace varlen {

struct ContexteAnalyse;
struct OptionsUtilisateur;
struct Rafale;
struct StatistiquesCategories;
class PileMots;
class Scenario;
class Textes;

// Graph kinds (option 352).
namespace graphe {
inline constexpr int Aires = 1;
inline constexpr int Etoile = 2;
inline constexpr int Repartition = 3;
inline constexpr int Episodes = 4;
inline constexpr int Acteurs = 5;
}  // namespace graphe

// What the graphs read of the last run.
struct DonneesGraphe {
  const ContexteAnalyse* analyse = nullptr;
  PileMots* pile = nullptr;
  const Scenario* scenario = nullptr;
  const StatistiquesCategories* statistiques = nullptr;
  // Name of a class of a level (1..3 the semantic dictionary, 4 the Scenario).
  std::function<QString(int niveau, uint32_t id)> nomClasse;
  // Word shown for a burst: its class name, or the label of its word category.
  std::function<QString(const Rafale&)> motRafale;
};

// What is selected in the main window.
struct SelectionGraphe {
  Selection selection;         // a class at the relations level, or a relation
  bool categorie = false;      // a word category (style and category views)
  CriteresSurlignage criteres; // its highlight tests
  QString nom;                 // the selected name (categories)
  int episode = 0;             // selected episode (1-based), 0 for none
  int rafale = -1;             // selected burst (index in the burst table)
};

// Outcome of a click on the graph.
struct ClicGraphe {
  enum class Genre { Rien, Classe, Secteur, Rafale };
  Genre genre = Genre::Rien;
  uint32_t classe = 0;         // Classe: the class at the relations level
  uint32_t paireA = 0, paireB = 0;  // the relation pair of the last two clicks
  int32_t position = 0;        // Secteur: first position of the clicked bar
  int rafale = -1;             // Rafale: index in the burst table
};

class TGrapheVarlen {
 public:
  static constexpr int MAX_LIGNES = 202;
  static constexpr int MAX_OBJETS = 202;
  static constexpr int MAX_SECTEURS = 801;
  static constexpr int COTE_ACTEUR = 28;

  TGrapheVarlen(const Textes& textes, const OptionsUtilisateur& options);

  void setDonnees(DonneesGraphe d) { donnees_ = std::move(d); }
  void setSelection(const SelectionGraphe& s) { selection_ = s; }
  const SelectionGraphe& selection() const { return selection_; }
  // The relations level of the run (1..4).
  void setNiveau(int niveau) { niveau_ = niveau; }
  int niveau() const { return niveau_; }
  // Actors graph: all relations, or those of the selection only (flipped by a click
  // that selects nothing).
  void basculerToutesRelations() { toutesRelations_ = !toutesRelations_; }
  void setToutesRelations(bool t) { toutesRelations_ = t; }
  bool toutesRelations() const { return toutesRelations_; }

  // Draws the graph of the configured kind; `surligne` is the class written in the
  // selected-class colour (-1: none). `impression`: black on white for paper and the
  // clipboard unless colour printing is set. False when nothing was drawn.
  bool Dessiner(QPainter& p, const QRect& zone, int surligne, bool impression);
  // Reacts to a click; `clic` tells what was chosen. False when nothing was.
  bool Cliquer(int x, int y, ClicGraphe& clic);
  // Hover text of the object under the point; its number (> 0), or 0 for none.
  int Survoler(int x, int y, QString& texte) const;

  // The relation pair kept between clicks.
  void setPaire(uint32_t a, uint32_t b) { paireA_ = a, paireB_ = b; }

  // Geometry of the last drawing (tests and the window).
  struct Objet {
    QRect rect;
    uint32_t classe = 0;
  };
  int type() const { return typeDessine_; }
  const std::vector<Objet>& objets() const { return objets_; }
  int nombreObjets() const { return int(objets_.size()); }
  int lignes() const { return lignes_; }
  int hauteurLigne() const { return hauteurLigne_; }
  int largeurBarre() const { return largeurBarre_; }
  double tailleSecteur() const { return tailleSecteur_; }
  const std::vector<int32_t>& comptesSecteurs() const { return secteurs_; }
  QRect zoneBarres() const { return zoneBarres_; }
  // Star graph: the two columns and the rows of their boxes.
  struct Cellule {
    QRect rect;
    uint32_t classe = 0;
  };
  const std::vector<Cellule>& cellules() const { return cellules_; }
  // Episodes graph: per row, the bursts written there with the x of their label.
  struct Etiquette {
    int x = 0;
    int rafale = -1;
    int largeur = 0;
  };
  const std::vector<std::vector<Etiquette>>& etiquettes() const { return etiquettes_; }
  int seuilRafales() const { return seuilRafales_; }
  bool echantillonNonSignificatif() const { return nonSignificatif_; }
  bool colonneTronquee() const { return tronquee_; }

  // Ring unit, radius and position rules of the area graph (shared with the tests).
  static int rayonObjet(int32_t f, int32_t fCentre, int u);
  // Factor that fits a layout to an axis of extent E whose smaller margin is m.
  static double facteurAjustement(int E, int m);
  // Minimum size of the bursts shown when they do not all fit.
  static int tailleMinimaleRafales(const std::vector<int32_t>& occurrences, double moyenne, int capacite);
  // Labels of objects, the first ones first: for each object rectangle a label of its
  // size around it (under, above, right, left, then at two corners), inside `zone`,
  // overlapping no other label and, when it can, no other object; an empty rectangle
  // when none fits (the first object always gets one, under it).
  static std::vector<QRect> placerEtiquettes(const std::vector<QRect>& objets, const std::vector<QSize>& tailles,
                                             const QRect& zone);
  // Labels of the actors graph at the last drawing, one per object of objets() (empty:
  // not shown).
  const std::vector<QRect>& etiquettesActeurs() const { return etiquettesActeurs_; }

 private:
  struct Relie {
    uint32_t classe = 0;
    int32_t compte = 0;
  };
  void preparer(QPainter& p, const QRect& zone);
  void dessinerEtoile(QPainter& p, int surligne);
  void dessinerAires(QPainter& p, int surligne);
  void dessinerRepartition(QPainter& p);
  void dessinerEpisodes(QPainter& p);
  void dessinerActeurs(QPainter& p, int surligne);
  void dessinerFleche(QPainter& p);
  void sphere(QPainter& p, const QRect& r, bool bleu);
  void voisins(std::vector<Relie>& avant, std::vector<Relie>& apres) const;
  void voisinsCategorie(std::vector<Relie>& avant, std::vector<Relie>& apres) const;
  bool motSelectionne(const NoeudMot& n) const;
  QString nom(uint32_t id) const;
  int32_t frequence(uint32_t id) const;
  // Share of the class's occurrences before the verb, in percent (a Scenario group
  // counts the actants of its sub-groups as its frequency counts their words).
  int pourcentageActant(uint32_t id) const;
  QColor couleur(int i) const;
  QString titre() const;

  const Textes& textes_;
  const OptionsUtilisateur& options_;
  DonneesGraphe donnees_;
  SelectionGraphe selection_;
  int niveau_ = 1;
  bool toutesRelations_ = false;
  uint32_t paireA_ = 0, paireB_ = 0;

  // Drawing state.
  bool impression_ = false;
  QRect zone_;
  QFont police_;
  int hauteurLigne_ = 0;
  int lignes_ = 0;
  int maxObjets_ = 0;
  double facteurTaille_ = 1.0;
  int typeDessine_ = 0;

  // Hit geometry.
  std::vector<Objet> objets_;
  std::vector<Cellule> cellules_;
  int largeurBarre_ = 0;
  double tailleSecteur_ = 0;
  std::vector<int32_t> secteurs_;
  QRect zoneBarres_;
  std::vector<std::vector<Etiquette>> etiquettes_;
  int seuilRafales_ = 0;
  bool nonSignificatif_ = false;
  bool tronquee_ = false;
  std::vector<QRect> etiquettesActeurs_;
};

}  // namespace varlen
