/*
 * Draws one of five graphs of an analysis (star, areas, distribution, episodes, actors) and
 * answers mouse queries about the one drawn last. Dessiner calls preparer, which empties the
 * shared layout state and computes the font, line height and object limit, then a drawing method
 * that records the rectangles, sectors or labels it painted. Survoler and Cliquer search those
 * records according to typeDessine_, so they find something only after a successful Dessiner and
 * expect the same coordinates. The star and area graphs take their neighbours from voisins, which
 * counts them in the text when the selection is a category or a dictionary entry.
 */
#include "graphs/TGrapheVarlen.hpp"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>
#include <map>
#include <unordered_map>
#include <unordered_set>

#include "analysis/classification.hpp"
#include "analysis/contexte_analyse.hpp"
#include "analysis/statistiques.hpp"
#include "frame/options.hpp"
#include "linguistic/pile_mots.hpp"
#include "linguistic/scenario.hpp"
#include "ui/messages_fenetre.hpp"
#include "ui/textes.hpp"

namespace varlen {

namespace {

constexpr int kCouleurClasse = 11;
constexpr int kCouleurGauche = 12;
constexpr int kCouleurDroite = 13;
constexpr int kCouleurObjets = 14;
constexpr int kCouleurFond = 15;
constexpr int kDistanceReference = 99;   // star graph of a category: nearest reference
// Upper limit on the neighbours kept on each side by voisinsCategorie.
constexpr int kMaxParCote = 5999;
// Average width, in pixels, that each episode must have before the dotted frames of the unselected
// ones are drawn.
constexpr int kLargeurMinParEpisode = 40;
// Up to this number of bursts, dessinerEpisodes applies no minimum size, whatever the room
// available.
constexpr int kRafalesToujoursMontrees = 19;
constexpr int kMessageClasses = 285;
constexpr int kMessageActant = 460;
constexpr int kMessageActe = 461;
constexpr int kMessageNombreMots = 540;
constexpr int kMessageDebut = 541;
constexpr int kMessageFin = 542;
constexpr int kMessageAucuneRelation = 2607;
constexpr int kMessageListeClasses = 2608;
constexpr int kMessageNonSignificatif = 2609;

// End test of the loops over the word list: a null pointer or a node without texte stops the walk.
bool estMot(const NoeudMot* n) { return n && n->texte; }

// Rounds to an even number towards zero: 7 gives 6 and -7 gives -6, because % keeps the sign of
// the dividend.
int pair(int v) { return v - (v % 2); }

// Code of the word category of a burst of a negative identifier (minus a statistics index).
uint8_t codeCategorieRafale(int32_t id) {
  // The ranges are written for the positive index, so the sign is removed first: -5 becomes 5 and
  // gives Verbe. An index outside the ranges, such as 40, falls through to Substantif.
  const int i = -id;
  if (i >= 4 && i <= 7) return code::Verbe;
  if (i >= 21 && i <= 30) return code::Connecteur;
  if (i >= 33 && i <= 39) return code::Modalisation;
  if (i >= 62 && i <= 65) return code::Adjectif;
  if (i >= 56 && i <= 60) return code::Pronom;
  if (i >= 70 && i <= 76) return code::Pronom;
  return code::Substantif;
}

// On screen, a light line at the top and left and a dark one at the bottom and right make the box
// look raised. In print, a plain black outline replaces them.
void cadreBiseaute(QPainter& p, const QRect& r, const QColor& fond, bool impression) {
  p.setPen(Qt::NoPen);
  p.setBrush(fond);
  p.drawRoundedRect(r, 3, 3);
  if (impression) {
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(r, 3, 3);
    return;
  }
  p.setPen(QPen(QColor(255, 255, 255, 200), 1));
  p.drawLine(r.left() + 2, r.top() + 1, r.right() - 2, r.top() + 1);
  p.drawLine(r.left() + 1, r.top() + 2, r.left() + 1, r.bottom() - 2);
  p.setPen(QPen(QColor(0, 0, 0, 90), 1));
  p.drawLine(r.left() + 2, r.bottom(), r.right() - 2, r.bottom());
  p.drawLine(r.right(), r.top() + 2, r.right(), r.bottom() - 2);
}

}  // namespace

TGrapheVarlen::TGrapheVarlen(const Textes& textes, const OptionsUtilisateur& options)
    : textes_(textes), options_(options) {}

// ---------------------------------------------------------------------------------
// Common

QColor TGrapheVarlen::couleur(int i) const {
  // When printing without colour, the background becomes white and every other index black, so
  // callers that go through this method need no test of their own.
  if (impression_ && !options_.commutateur(opt::ImpressionCouleur))
    return i == kCouleurFond ? QColor(Qt::white) : QColor(Qt::black);
  return couleurOption(options_, i);
}

QString TGrapheVarlen::nom(uint32_t id) const {
  return donnees_.nomClasse ? donnees_.nomClasse(niveau_, id) : QString::number(id);
}

int32_t TGrapheVarlen::frequence(uint32_t id) const {
  return donnees_.analyse ? donnees_.analyse->frequence(niveau_, id) : 0;
}

// Share of the occurrences of a class where it is actant, as a whole percentage cut down: 3 out of
// 4 gives 75. At level 4 with a Scenario, the count comes from TotalDuGroupe, fed with the actant
// count of each group. The frequency is raised to at least 1 to avoid dividing by zero, and the
// result is held between 0 and 100.
int TGrapheVarlen::pourcentageActant(uint32_t id) const {
  if (!donnees_.analyse) return 0;
  const Relations& r = donnees_.analyse->relations;
  const int64_t actants = niveau_ == 4 && donnees_.scenario
                              ? TotalDuGroupe(*donnees_.scenario, id, [&r](uint32_t g) { return int64_t(r.actant(4, g)); })
                              : int64_t(r.actant(niveau_, id));
  const int32_t f = std::max<int32_t>(1, frequence(id));
  return std::clamp(int(double(actants) / double(f) * 100.0), 0, 100);
}

QString TGrapheVarlen::titre() const {
  // A category takes precedence over whatever the selection holds, as it does in voisins and
  // motSelectionne.
  if (selection_.categorie) return selection_.nom;
  const Selection& s = selection_.selection;
  if (s.nature == Selection::Nature::Relation) return nom(s.a) + QStringLiteral(" -> ") + nom(s.b);
  if (s.nature == Selection::Nature::Classe) return nom(s.a);
  return selection_.nom;
}

void TGrapheVarlen::preparer(QPainter& p, const QRect& zone) {
  zone_ = zone;
  int facteur = options_.i16(opt::FacteurTailleGraphe);
  // 50 is the neutral factor, as 50 / 50 gives a scale of 1, so a value outside 1 to 100 falls
  // back to normal size.
  if (facteur <= 0 || facteur > 100) facteur = 50;
  double s = options_.commutateur(opt::AjustementGraphe) ? 1.0 : facteur / 50.0;
  // Enlargement is squared and reduction softened by the square root: a factor of 100 gives s = 2
  // and a size of 4, while 25 gives s = 0.5 and about 0.71.
  facteurTaille_ = s > 1 ? s * s : std::sqrt(s);
  police_ = QFont();
  police_.setPointSize(options_.commutateur(opt::GrandesPolices) ? 12 : 8);
  p.setFont(police_);
  // Metrics are taken for the painter's device, so that the text measured here has the size it
  // will have on that screen or printer.
  const QFontMetrics fm(police_, p.device());
  // Line height with some spacing: a font height of 15 gives 18 + 1 = 19. Vertical layout and the
  // row search in Survoler and Cliquer both rest on this value.
  hauteurLigne_ = int(std::nearbyint(1.2 * fm.height())) + 1;
  lignes_ = std::min(zone.height() / std::max(1, hauteurLigne_) - (impression_ ? 1 : 0), MAX_LIGNES);
  int maximum = std::clamp<int>(options_.i16(opt::MaxObjetsGraphe), 4, 100);
  const int type = options_.i16(opt::TypeGraphe);
  // Graphs other than the actors graph get half the limit: a setting of 30 leaves 15 objects, and
  // the lowest accepted setting, 4, leaves 2.
  if (type != graphe::Acteurs) maximum /= 2;
  maxObjets_ = maximum;
  p.fillRect(zone, couleur(kCouleurFond));
  // The records of the previous drawing must go before the size test in Dessiner, so that a
  // refused drawing leaves no old object, cell or label behind.
  objets_.clear();
  cellules_.clear();
  secteurs_.clear();
  etiquettes_.clear();
  nonSignificatif_ = false;
  tronquee_ = false;
  seuilRafales_ = 0;
}

bool TGrapheVarlen::Dessiner(QPainter& p, const QRect& zone, int surligne, bool impression) {
  impression_ = impression;
  int type = options_.i16(opt::TypeGraphe);
  if (type < 1 || type > 5) type = graphe::Aires;
  p.save();
  preparer(p, zone);
  // Stays 0 if the drawing is refused, which sends Survoler and Cliquer to their default case,
  // where nothing is found.
  typeDessine_ = 0;
  // On screen with a line height of 19, the least height accepted is 57, since 57 / 19 gives the 3
  // lines required. The actors graph also needs 80 by 60, because it takes a margin of 20 off each
  // side.
  const bool tropPetit = zone.height() - 2 * hauteurLigne_ < 10 || lignes_ < 3 ||
                         (type == graphe::Acteurs && (zone.width() < 80 || zone.height() < 60));
  if (tropPetit || !donnees_.analyse) {
    p.restore();
    return false;
  }
  typeDessine_ = type;
  switch (type) {
    case graphe::Etoile: dessinerEtoile(p, surligne); break;
    case graphe::Repartition: dessinerRepartition(p); break;
    case graphe::Episodes: dessinerEpisodes(p); break;
    case graphe::Acteurs: dessinerActeurs(p, surligne); break;
    default: dessinerAires(p, surligne); break;
  }
  p.restore();
  return true;
}

void TGrapheVarlen::dessinerFleche(QPainter& p) {
  // Reading order: a short arrow two lines above the bottom, as long as "classes".
  const QFontMetrics fm(police_, p.device());
  const int longueur = fm.horizontalAdvance(textes_.minuscule(kMessageClasses));
  const int y = zone_.bottom() - 2 * hauteurLigne_;
  const int x0 = zone_.center().x() - longueur / 2;
  const int x1 = x0 + longueur;
  p.setPen(QPen(couleur(0), 1.4));
  p.drawLine(x0, y, x1, y);
  p.drawLine(x1, y, x1 - 6, y - 4);
  p.drawLine(x1, y, x1 - 6, y + 4);
}

// Draws an object in one of three ways: a white disc with a black edge when printing without
// colour, a bare outline when the 3D texture is off, or a shaded ball. bleu chooses between the
// two side colours.
void TGrapheVarlen::sphere(QPainter& p, const QRect& r, bool bleu) {
  const bool relief = options_.commutateur(opt::TextureGraphe3D);
  if (impression_ && !options_.commutateur(opt::ImpressionCouleur)) {
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::white);
    p.drawEllipse(r);
    return;
  }
  if (!relief) {
    p.setPen(QPen(couleur(bleu ? kCouleurGauche : kCouleurDroite), 1.5));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(r);
    return;
  }
  const QColor base = bleu ? QColor(40, 100, 220) : QColor(40, 170, 80);
  const QPointF c = QRectF(r).center();
  const qreal rayon = std::max(r.width(), r.height()) / 2.0;
  // The centre of the gradient is moved up and to the left and starts with the lightest shade, so
  // the ball looks lit from that corner.
  QRadialGradient g(c - QPointF(r.width() * 0.18, r.height() * 0.2), rayon * 1.25);
  g.setColorAt(0, base.lighter(185));
  g.setColorAt(0.45, base);
  g.setColorAt(1, base.darker(170));
  p.setPen(Qt::NoPen);
  p.setBrush(g);
  p.drawEllipse(r);
}

// Classes linked to the selection by the ranked relations of the level: before it
// (predecessors) and after it (successors), by descending count.
void TGrapheVarlen::voisins(std::vector<Relie>& avant, std::vector<Relie>& apres) const {
  avant.clear();
  apres.clear();
  const Selection& s = selection_.selection;
  // A category or a dictionary entry (a lemma): its neighbours are counted in the text.
  if (selection_.categorie || s.nature == Selection::Nature::EntreeScenario) return voisinsCategorie(avant, apres);
  if (!donnees_.analyse || (s.nature != Selection::Nature::Classe && s.nature != Selection::Nature::Relation))
    return;
  const uint32_t a = s.a;
  // For a class, both sides are searched around the same identifier. For a relation A -> B, the
  // predecessors are those of A and the successors those of B.
  const uint32_t b = s.nature == Selection::Nature::Relation ? s.b : s.a;
  const Relations& r = donnees_.analyse->relations;
  // classees gives indices into relations(), in ranked order. The lists keep that order, and the
  // merge in dessinerAires needs it.
  for (uint32_t i : r.classees(niveau_)) {
    const Relation& rel = r.relations()[i];
    const Paire& pr = rel.paire(niveau_);
    // Levels are numbered from 1 and the counts from 0, hence the shift.
    const int32_t c = rel.compte[size_t(niveau_ - 1)];
    // Identifier 0 is never listed as a neighbour. When the selection is a class related to
    // itself, that relation enters both lists.
    if (pr.second == a && pr.first != 0) avant.push_back({pr.first, c});
    if (pr.first == b && pr.second != 0) apres.push_back({pr.second, c});
  }
}

// A word category: its predecessors and successors are counted per class in one walk of
// the text, each category word taking the nearest principal reference before it and
// the next one after it in the same proposition.
void TGrapheVarlen::voisinsCategorie(std::vector<Relie>& avant, std::vector<Relie>& apres) const {
  if (!donnees_.pile || !donnees_.pile->premier()) return;
  // An ordered map yields the classes by ascending identifier, and the stable sorts at the end
  // keep that order between equal counts, so the result does not vary from one drawing to the
  // next.
  std::map<uint32_t, int32_t> compteAvant, compteApres;
  uint32_t enAttente = 0;
  int32_t positionAttente = 0;
  bool motAttend = false;
  int32_t positionMot = 0;
  for (const NoeudMot* n = donnees_.pile->premier()->suivant; estMot(n); n = n->suivant) {
    if (n->estFinProposition()) {
      // Both waiting states are dropped at the end of a proposition, so that no pair is formed
      // across two propositions.
      enAttente = 0;
      motAttend = false;
      continue;
    }
    const uint32_t classe = n->attributs.classement[size_t(niveau_ - 1)];
    // A word of the selection first: a noun entry is a reference itself.
    const bool duChoix = motSelectionne(*n);
    if (!duChoix && n->attributs.niveauReferent == 1 && classe != 0) {
      if (motAttend) {
        // Distance is measured in word positions and must stay under 99: a word at 10 and a
        // reference at 108 are counted, but a reference at 109 is not. Within a proposition "R1 w
        // R2" where w is selected, R1 gets one in compteAvant and R2 one in compteApres.
        if (n->position - positionMot < kDistanceReference) ++compteApres[classe];
        motAttend = false;
        enAttente = 0;
        continue;
      }
      // With no selected word waiting, the reference is remembered as a possible predecessor and
      // replaces an earlier one, so the nearest wins.
      enAttente = classe;
      positionAttente = n->position;
      continue;
    }
    if (duChoix) {
      if (enAttente != 0 && n->position - positionAttente < kDistanceReference) ++compteAvant[enAttente];
      enAttente = 0;
      motAttend = true;
      positionMot = n->position;
    }
  }
  for (const auto& [classe, c] : compteAvant)
    if (int(avant.size()) < kMaxParCote) avant.push_back({classe, c});
  for (const auto& [classe, c] : compteApres)
    if (int(apres.size()) < kMaxParCote) apres.push_back({classe, c});
  auto parCompte = [](const Relie& x, const Relie& y) { return x.compte > y.compte; };
  std::stable_sort(avant.begin(), avant.end(), parCompte);
  std::stable_sort(apres.begin(), apres.end(), parCompte);
}

// Tells whether a word belongs to the selection: by its category when a category is chosen,
// otherwise through MotCorrespond. With nothing selected, no word matches. Both the neighbour
// count and the distribution graph depend on it.
bool TGrapheVarlen::motSelectionne(const NoeudMot& n) const {
  if (selection_.categorie) return selection_.criteres.accepte(n.attributs.categorie);
  if (selection_.selection.nature == Selection::Nature::Aucune) return false;
  return MotCorrespond(n, selection_.selection, donnees_.scenario);
}

// ---------------------------------------------------------------------------------
// Star graph

void TGrapheVarlen::dessinerEtoile(QPainter& p, int surligne) {
  // Nothing chosen yet: no title and no relation to draw.
  if (!selection_.categorie && selection_.selection.nature == Selection::Nature::Aucune) return;
  const QFontMetrics fm(police_, p.device());
  std::vector<Relie> avant, apres;
  voisins(avant, apres);
  const QPoint centre = zone_.center();
  const QString t = titre();
  // The title takes at most a third of the width, which is the gap left between the two columns.
  const int largeurTitre = std::min(fm.horizontalAdvance(t) + 16, zone_.width() / 3);
  const QRect boiteTitre(centre.x() - largeurTitre / 2, centre.y() - hauteurLigne_ / 2, largeurTitre, hauteurLigne_);
  // Three lines are kept out of the columns. Since Dessiner accepts as few as 3 lines, the lower
  // bound of 1 avoids a column of zero lines.
  const int utiles = std::max(1, lignes_ - 3);
  const int largeurBoite = std::max(40, zone_.width() / 4 - 8);
  auto colonne = [&](const std::vector<Relie>& liste, int xCentre, bool gauche) {
    const bool trop = int(liste.size()) > utiles;
    // When the list is too long, the last line is given up to the "..." mark. With lignes_ at 20,
    // utiles is 17, so 30 neighbours give 16 boxes and the mark.
    const int n = trop ? utiles - 1 : int(liste.size());
    if (trop) tronquee_ = true;
    const int lignesColonne = n + (trop ? 1 : 0);
    // The column, with its "..." line if there is one, is centred vertically on the title.
    const int y0 = centre.y() - lignesColonne * hauteurLigne_ / 2;
    for (int i = 0; i < n; ++i) {
      const QRect boite(xCentre - largeurBoite / 2, y0 + i * hauteurLigne_ + 1, largeurBoite, hauteurLigne_ - 2);
      const QPoint bord(gauche ? boite.right() : boite.left(), boite.center().y());
      const QPoint cible(gauche ? boiteTitre.left() : boiteTitre.right(), boiteTitre.center().y());
      p.setPen(QPen(couleur(gauche ? kCouleurGauche : kCouleurDroite), 1));
      p.drawLine(bord, cible);
      // The count between the box and the centre.
      const QString compte = QString::number(liste[size_t(i)].compte);
      // One third of the way from the box to the title: with the box edge at x = 100 and the title
      // edge at 400, the count is centred at 200.
      const QPoint milieu((bord.x() * 2 + cible.x()) / 3, (bord.y() * 2 + cible.y()) / 3);
      const int lc = fm.horizontalAdvance(compte) + 4;
      const QRect zoneCompte(milieu.x() - lc / 2, milieu.y() - fm.height() / 2, lc, fm.height());
      // Painting the background over the line first keeps the number readable.
      p.fillRect(zoneCompte, couleur(kCouleurFond));
      p.setPen(couleur(0));
      p.drawText(zoneCompte, Qt::AlignCenter, compte);
      const bool choisie = int(liste[size_t(i)].classe) == surligne;
      cadreBiseaute(p, boite, impression_ ? QColor(Qt::white) : QColor(236, 240, 247), impression_);
      p.setPen(choisie ? couleur(kCouleurClasse) : couleur(0));
      QFont f = police_;
      f.setBold(choisie);
      p.setFont(f);
      p.drawText(boite.adjusted(4, 0, -4, 0), Qt::AlignCenter,
                 fm.elidedText(nom(liste[size_t(i)].classe), Qt::ElideRight, boite.width() - 8));
      p.setFont(police_);
      // Only the boxes really drawn are recorded, so the neighbours behind "..." cannot be hovered
      // or clicked.
      cellules_.push_back({boite, liste[size_t(i)].classe});
    }
    if (trop) {
      p.setPen(couleur(0));
      p.drawText(QRect(xCentre - largeurBoite / 2, y0 + n * hauteurLigne_, largeurBoite, hauteurLigne_),
                 Qt::AlignCenter, QStringLiteral("..."));
    }
  };
  // Each column is placed so that its inner edge falls on a third of the width. For a width of
  // 800, boxes are 192 wide and the left column is centred at 266 - 96 = 170.
  colonne(avant, zone_.left() + zone_.width() / 3 - largeurBoite / 2, true);
  colonne(apres, zone_.left() + 2 * zone_.width() / 3 + largeurBoite / 2, false);
  if (avant.empty() && apres.empty()) {
    // Names of the levels, used to say at which level no relation was found. Index 0 is a filler,
    // since the level is held between 1 and 4 below.
    const int noms[5] = {0, kMessageListeClasses, msg::Univers2, msg::Univers1, msg::Scenario};
    const QString texte = textes_.msg(kMessageAucuneRelation) + QStringLiteral(" (") +
                          textes_.msg(noms[std::clamp(niveau_, 1, 4)]) + QLatin1Char(')');
    p.setPen(couleur(0));
    p.drawText(QRect(zone_.left(), boiteTitre.top() - 2 * hauteurLigne_, zone_.width(), hauteurLigne_),
               Qt::AlignCenter, texte);
  }
  cadreBiseaute(p, boiteTitre, impression_ ? QColor(Qt::white) : QColor(255, 236, 200), impression_);
  QFont gras = police_;
  gras.setBold(true);
  p.setFont(gras);
  p.setPen(couleur(0));
  p.drawText(boiteTitre, Qt::AlignCenter, QFontMetrics(gras).elidedText(t, Qt::ElideMiddle, boiteTitre.width() - 6));
  p.setFont(police_);
  dessinerFleche(p);
}

// ---------------------------------------------------------------------------------
// Area graph

int TGrapheVarlen::rayonObjet(int32_t f, int32_t fCentre, int u) {
  // The radius follows the square root, so that the area of the disc, not its width, is in
  // proportion to the frequency. With u = 20, a frequency of 25 against 100 at the centre gives a
  // radius of 10. The result lies between 2 and 2 * u, a size reached at four times the centre's
  // frequency.
  if (fCentre <= 0) return 2;
  const int r = int(std::sqrt(double(f) / double(fCentre)) * u);
  return std::clamp(r, 2, std::max(2, 2 * u));
}

double TGrapheVarlen::facteurAjustement(int E, int m) {
  // Scale that brings objects whose nearest margin is m close to the edge of an extent E. For E =
  // 400 and m = 100 it is 410 / 210, about 1.95. A negative margin, when objects overrun the area,
  // gives less than 1: m = -50 gives about 0.80. A denominator that is not positive leaves the
  // scale at 1.
  const double d = double(E - 2 * m + 10);
  return d > 0 ? double(E + 10) / d : 1.0;
}

void TGrapheVarlen::dessinerAires(QPainter& p, int surligne) {
  const QFontMetrics fm(police_, p.device());
  const int w = zone_.width();
  const int h = zone_.height();
  const QPoint centre = zone_.center();
  // u, an eighth of the half height, is the unit of the whole graph. A height of 320 gives u = 20
  // and rings of vertical radius 40, 80, 120 and 160, the last one reaching the edges.
  const int u = std::max(2, (h / 2) / 8);
  // Stretches the rings horizontally to the proportions of the panel; the objects get the same
  // stretch further down, so both follow the same ellipses.
  const double aspect = double(w) / double(h);
  // Rings around the centre and the vertical axis.
  p.setPen(QPen(impression_ ? QColor(Qt::black) : couleur(kCouleurFond).darker(125), 1));
  p.setBrush(Qt::NoBrush);
  const int anneaux = std::max(3, 4);
  for (int k = 1; k <= anneaux; ++k) {
    const int ry = 2 * k * u;
    p.drawEllipse(centre, int(ry * aspect), ry);
  }
  p.drawLine(centre.x(), zone_.top(), centre.x(), zone_.bottom());

  const Selection& s = selection_.selection;
  const bool relation = !selection_.categorie && s.nature == Selection::Nature::Relation;
  struct Place {
    QPoint c;
    int r;
    uint32_t classe;
    bool gauche;
    bool central;
  };
  std::vector<Place> places;
  std::unordered_set<uint32_t> placees;
  // The selected classes are entered first, and noted in placees, so that they are not drawn again
  // among their own neighbours. A relation puts its members on either side of the centre; a
  // category has no central object.
  if (relation) {
    places.push_back({centre - QPoint(2 * u, 0), u, s.a, true, true});
    places.push_back({centre + QPoint(2 * u, 0), u, s.b, false, true});
    placees.insert(s.a);
    placees.insert(s.b);
  } else if (!selection_.categorie && s.nature == Selection::Nature::Classe) {
    places.push_back({centre, u, s.a, true, true});
    placees.insert(s.a);
  }
  // 0 stands for "no reference frequency": each object is then compared with itself below and gets
  // the radius u.
  const int32_t fCentre = selection_.categorie ? 0 : frequence(s.a);
  std::vector<Relie> avant, apres;
  voisins(avant, apres);
  // Objects in ranked order, predecessors and successors mixed as the ranking has them.
  struct Candidat {
    Relie r;
    bool gauche;
  };
  std::vector<Candidat> candidats;
  {
    // Merge of two lists already sorted by descending count. On equal counts the predecessor comes
    // first.
    size_t i = 0, j = 0;
    while (i < avant.size() || j < apres.size()) {
      if (j >= apres.size() || (i < avant.size() && avant[i].compte >= apres[j].compte))
        candidats.push_back({avant[i++], true});
      else
        candidats.push_back({apres[j++], false});
    }
  }
  // Half the diagonal is the distance given to a count of 1. Dividing it by the count brings
  // strong links closer: a count of 4 lands at a quarter of it.
  const double D = std::hypot(double(w), double(h)) / 2.0;
  const int rangees = std::max(1, lignes_);
  int i = 0;
  for (const Candidat& c : candidats) {
    if (i >= maxObjets_) break;
    // A class that is both predecessor and successor appears once, on the side where its count is
    // higher, or on the left when they are equal.
    if (placees.count(c.r.classe)) continue;
    const int32_t f = frequence(c.r.classe);
    // Classes with no occurrence are passed over before i moves on, so they use up none of the
    // maxObjets_ places.
    if (f == 0) continue;
    ++i;
    placees.insert(c.r.classe);
    const int r = pair(rayonObjet(f, fCentre > 0 ? fCentre : f, u));
    const double d = D / double(std::max(1, c.r.compte));
    // Spreads the objects vertically by rank, odd ranks above the centre and even ones below. With
    // 20 rows, rank 1 goes to 4 / 20 = 0.2 of d upwards and rank 2 to 6 / 20 = 0.3 downwards. The
    // fraction stays under 1, so v never exceeds d.
    double v = double((2 * i + 2) % rangees) / double(rangees) * d;
    if (i % 2 == 1) v = -v;
    // Horizontal part that completes v to the distance d, then stretched like the rings. With d =
    // 100 and v = 20 it is about 98 before stretching.
    const double hh = std::sqrt(std::fabs(d * d - v * v)) * aspect;
    QPoint pc(centre.x() + (c.gauche ? -int(hh) : int(hh)), centre.y() + int(v));
    pc = QPoint(pair(pc.x()), pair(pc.y()));
    places.push_back({pc, r, c.r.classe, c.gauche, false});
  }
  if (options_.commutateur(opt::AjustementGraphe) && !places.empty()) {
    // The bounding box includes the central spheres, and its smaller margin in each direction
    // decides the scale, so that the side nearest an edge is the one that counts.
    QRect boite;
    for (const Place& pl : places) boite |= QRect(pl.c.x() - pl.r, pl.c.y() - pl.r, 2 * pl.r, 2 * pl.r);
    const int mx = std::min(boite.left() - zone_.left(), zone_.right() - boite.right());
    const int my = std::min(boite.top() - zone_.top(), zone_.bottom() - boite.bottom());
    const double fx = std::min(100.0, facteurAjustement(w, mx));
    const double fy = facteurAjustement(h, my);
    const double fv = std::min(fx, fy);
    const double fh = 0.9 * fv;
    // Only positions are scaled, not radii. The central spheres keep their place, because scaling
    // would push the two members of a relation away from the centre.
    for (Place& pl : places) {
      if (pl.central) continue;
      pl.c = QPoint(centre.x() + int((pl.c.x() - centre.x()) * fh), centre.y() + int((pl.c.y() - centre.y()) * fv));
    }
  }
  p.setFont(police_);
  // The selection is drawn last, over the objects that come near it.
  std::stable_partition(places.begin(), places.end(), [](const Place& pl) { return !pl.central; });
  // Drawing order is also the order of objets_. Survoler and Cliquer search it from the end, so
  // where spheres overlap the selection is found first, as it is seen on top.
  for (const Place& pl : places) {
    QRect r(pl.c.x() - pl.r, pl.c.y() - pl.r, 2 * pl.r, 2 * pl.r);
    // Without the adjustment an object may lie partly outside the panel, so its rectangle is cut
    // to the zone before being drawn and recorded.
    if (!options_.commutateur(opt::AjustementGraphe)) r = r.intersected(zone_);
    // Among the central spheres, only the second member of a relation takes the other colour;
    // elsewhere the colour tells predecessors from successors.
    const bool bleu = pl.central ? pl.gauche || !relation : pl.gauche;
    sphere(p, r, bleu);
    objets_.push_back({r, pl.classe});
  }
  // The names over all the spheres: the selection's first, then the larger objects';
  // a name that would cover one already written is left to the hover text.
  std::vector<const Place*> parTaille;
  for (const Place& pl : places) parTaille.push_back(&pl);
  std::stable_sort(parTaille.begin(), parTaille.end(), [](const Place* x, const Place* y) {
    return x->central != y->central ? x->central : x->r > y->r;
  });
  std::vector<QRect> nomsEcrits;
  for (const Place* ppl : parTaille) {
    const Place& pl = *ppl;
    QFont fNom = police_;
    fNom.setBold(pl.central || int(pl.classe) == surligne);
    const QFontMetrics fmNom(fNom, p.device());
    const QString n = fmNom.elidedText(nom(pl.classe), Qt::ElideRight, 160);
    const int ln = fmNom.horizontalAdvance(n) + 4;
    const QRect zoneNom(pl.c.x() - ln / 2, pl.c.y() - fm.height() / 2, ln, fm.height());
    if (std::any_of(nomsEcrits.begin(), nomsEcrits.end(), [&](const QRect& r) { return r.intersects(zoneNom); }))
      continue;
    // A name too near the top or bottom is not written. Its rectangle is not recorded either, so
    // it does not keep a smaller object's name from being shown.
    if (zoneNom.top() >= zone_.top() + 10 && zoneNom.bottom() <= zone_.bottom() - 8) {
      nomsEcrits.push_back(zoneNom);
      const bool choisie = int(pl.classe) == surligne;
      p.setFont(fNom);
      // A light halo keeps the name readable over the rings and the spheres.
      p.setPen(impression_ ? QColor(Qt::white) : QColor(255, 255, 255, 190));
      for (const QPoint& d : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)})
        p.drawText(zoneNom.translated(d), Qt::AlignCenter, n);
      p.setPen(choisie ? couleur(kCouleurClasse) : couleur(0));
      p.setFont(fNom);
      p.drawText(zoneNom, Qt::AlignCenter, n);
      p.setFont(police_);
    }
  }
  dessinerFleche(p);
}

// ---------------------------------------------------------------------------------
// Distribution graph

void TGrapheVarlen::dessinerRepartition(QPainter& p) {
  const QFontMetrics fm(police_, p.device());
  const int w = std::max<int>(14, options_.i16(opt::LargeurBarres));
  largeurBarre_ = w;
  const int largeur = zone_.width();
  // Each sector takes two bar widths, one for the bar and one for the gap. A width of 800 with
  // bars of 14 gives (800 - 56) / 28 = 26, thus 27 sectors, unless MAX_SECTEURS sets a lower
  // limit.
  int n = (largeur - 4 * w) / (2 * w);
  n = std::clamp(n, 1, MAX_SECTEURS - 1);
  const int32_t N = donnees_.pile ? donnees_.pile->positionMax() : 0;
  // Positions 0 to N are shared equally: with N = 999 and 10 sectors, each covers 100 positions.
  // Without a word list N is 0, but the size stays above zero and can be divided by.
  tailleSecteur_ = double(N + 1) / double(n + 1);
  secteurs_.assign(size_t(n + 1), 0);
  if (donnees_.pile && donnees_.pile->premier())
    for (const NoeudMot* m = donnees_.pile->premier()->suivant; estMot(m); m = m->suivant) {
      if (m->estFinProposition() || !motSelectionne(*m)) continue;
      // The upper bound protects the array from a rounding of the quotient that would point past
      // the last sector.
      const int k = std::min(n, int(m->position / tailleSecteur_));
      ++secteurs_[size_t(k)];
    }
  // At least 1, so that the heights below can be divided by it even when no word matches.
  const int32_t maxi = std::max<int32_t>(1, *std::max_element(secteurs_.begin(), secteurs_.end()));
  int64_t somme = 0;
  for (int32_t c : secteurs_) somme += c;
  // The first line holds the title, and the second leaves room for the number above the tallest
  // bar.
  const int haut = zone_.top() + 2 * hauteurLigne_;
  const int bas = zone_.bottom() - hauteurLigne_ - 2;
  const int utile = std::max(1, bas - haut);
  zoneBarres_ = QRect(zone_.left(), haut, largeur, bas - haut + 1);
  const bool relief = options_.commutateur(opt::TextureGraphe3D);
  for (int i = 0; i <= n; ++i) {
    const int x = zone_.left() + 2 * w * (i + 1);
    // The tallest bar fills the useful height. A small sector can be cut to 0 pixels, for example
    // 1 word against 400 over 300 pixels; its bar is not drawn, but its count still is.
    const int hb = int(double(secteurs_[size_t(i)]) / double(maxi) * utile);
    const QRect barre(x, bas - hb, w, hb);
    if (hb > 0) {
      if (impression_ && !options_.commutateur(opt::ImpressionCouleur)) {
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(QBrush(Qt::black, Qt::BDiagPattern));
      } else if (relief) {
        QLinearGradient g(barre.topLeft(), barre.topRight());
        const QColor c = couleur(kCouleurObjets);
        g.setColorAt(0, c.darker(130));
        g.setColorAt(0.35, c.lighter(140));
        g.setColorAt(1, c.darker(170));
        p.setPen(Qt::NoPen);
        p.setBrush(g);
      } else {
        p.setPen(QPen(couleur(kCouleurGauche), 1));
        p.setBrush(QBrush(couleur(kCouleurGauche), Qt::BDiagPattern));
      }
      p.drawRect(barre);
    }
    if (w > 12 && secteurs_[size_t(i)] > 0) {
      p.setPen(couleur(0));
      p.drawText(QRect(x - w / 2, bas - hb - hauteurLigne_, 2 * w, hauteurLigne_), Qt::AlignHCenter | Qt::AlignBottom,
                 QString::number(secteurs_[size_t(i)]));
    }
  }
  // The mean bar height.
  const int moyenne = int(double(somme) / double(n + 1) / double(maxi) * utile);
  // Dotted line at the mean, on the same scale as the bars: 50 words over 10 sectors with a
  // maximum of 10 and 200 useful pixels put it at 100.
  QPen pointille(impression_ ? QColor(Qt::black) : QColor(0, 0, 255), 1, Qt::DotLine);
  p.setPen(pointille);
  p.drawLine(zone_.left() + w, bas - moyenne, zone_.right() - w, bas - moyenne);
  // Axis, its ends and the selection's name.
  p.setPen(QPen(couleur(0), 1));
  p.drawLine(zone_.left() + w, bas, zone_.right() - w, bas);
  p.drawText(QRect(zone_.left() + 2, bas + 2, largeur / 2, hauteurLigne_), Qt::AlignLeft | Qt::AlignTop, QStringLiteral("0"));
  p.drawText(QRect(zone_.left() + largeur / 2, bas + 2, largeur / 2 - 4, hauteurLigne_), Qt::AlignRight | Qt::AlignTop,
             QString::number(N));
  QFont gras = police_;
  gras.setBold(true);
  p.setFont(gras);
  p.drawText(QRect(zone_.left(), zone_.top() + 2, largeur, hauteurLigne_), Qt::AlignCenter,
             QFontMetrics(gras).elidedText(titre(), Qt::ElideMiddle, largeur - 8));
  p.setFont(police_);
}

// ---------------------------------------------------------------------------------
// Episodes graph

int TGrapheVarlen::tailleMinimaleRafales(const std::vector<int32_t>& occurrences, double moyenne, int capacite) {
  const int partieEntiere = int(moyenne);
  // Search starts just under the mean size: a mean of 6.4 starts at 5, and one below 4 starts at
  // 3. With sizes 2, 3, 3, 4, 6, 8, a mean of 6 and room for 5, it goes from 5 to 4 (3 bursts
  // kept), then to 3 (5 kept), and stops there because 2 would keep all 6.
  int t = partieEntiere >= 4 ? partieEntiere - 1 : 3;
  const int total = int(occurrences.size());
  // The size goes down while the bursts it would show still fit: stopping one step
  // later would show them all again.
  while (t > 2) {
    const int s = t - 1;
    const int retenues = int(std::count_if(occurrences.begin(), occurrences.end(), [s](int32_t o) { return o >= s; }));
    if (retenues <= capacite && retenues < total) --t;
    else break;
  }
  return t;
}

void TGrapheVarlen::dessinerEpisodes(QPainter& p) {
  const QFontMetrics fm(police_, p.device());
  const ResultatsRafales& r = donnees_.analyse->rafales;
  const int32_t N = std::max<int32_t>(1, donnees_.pile ? donnees_.pile->positionMax() : 1);
  const int largeur = zone_.width();
  // Maps a text position to a horizontal pixel, held inside the panel: position 500 of 1000 in a
  // width of 800 falls 400 pixels from the left. N is at least 1, so an empty text does not divide
  // by zero.
  auto x = [&](int32_t pos) { return zone_.left() + std::clamp(int(double(pos) / double(N) * largeur), 0, largeur); };
  const int haut = zone_.top() + 2;
  const int bas = zone_.bottom() - hauteurLigne_ - 2;
  // Episodes: dotted frames, the selected one filled.
  const int nombreEpisodes = int(r.episodes.size());
  for (int e = 1; e <= nombreEpisodes; ++e) {
    const Episode& ep = r.episodes[size_t(e - 1)];
    // Shifts successive frames by 2, 3, 4, 5 and 1 pixels in turn, so that the edges shared by
    // neighbouring episodes do not fall on one another.
    const int decalage = (e % 5) + 1;
    const QRect cadre(x(ep.debut) + decalage, haut + decalage, x(ep.fin) - x(ep.debut) - decalage, bas - haut - decalage);
    // Episodes are numbered from 1. The selected one is filled however narrow the episodes are,
    // unlike the dotted frames.
    if (e == selection_.episode) {
      p.setPen(Qt::NoPen);
      p.setBrush(impression_ ? QColor(225, 225, 225) : QColor(255, 214, 160, 150));
      p.drawRect(cadre);
    } else if (largeur / std::max(1, nombreEpisodes) >= kLargeurMinParEpisode) {
      // Reached only if the episodes average 40 pixels: a width of 800 shows the frames of at most
      // 20 episodes.
      p.setPen(QPen(impression_ ? QColor(Qt::black) : couleur(kCouleurGauche), 1, Qt::DotLine));
      p.setBrush(Qt::NoBrush);
      p.drawRect(cadre);
    }
  }
  p.setPen(QPen(couleur(0), 1));
  p.drawLine(zone_.left(), bas, zone_.right(), bas);
  p.drawText(QRect(zone_.left() + 2, bas + 1, largeur / 2, hauteurLigne_), Qt::AlignLeft | Qt::AlignTop, QStringLiteral("0"));
  p.drawText(QRect(zone_.left() + largeur / 2, bas + 1, largeur / 2 - 4, hauteurLigne_), Qt::AlignRight | Qt::AlignTop,
             QString::number(N));

  // Bursts with a negative identifier belong to word categories (see codeCategorieRafale); this
  // option leaves them out and keeps the positive ones.
  const bool referencesSeules = options_.commutateur(opt::RafalesReferencesSeules);
  std::vector<int> candidates;
  for (int i = 0; i < int(r.rafales.size()); ++i)
    if (!referencesSeules || r.rafales[size_t(i)].identifiant > 0) candidates.push_back(i);
  const int rangees = std::max(1, (bas - haut) / hauteurLigne_);
  // Room is estimated from a sample label of 18 wide letters, each burst being given three times
  // that width. With a sample of 200 pixels, a panel of 1800 takes 3 bursts per row; on screen
  // there are never fewer than 2, and in print always 6.
  const int echantillon = fm.horizontalAdvance(QString(18, QLatin1Char('m')));
  const int parRangee = impression_ ? 6 : std::max(2, largeur / std::max(1, 3 * echantillon));
  const int capacite = rangees * parRangee;
  int t = 0;
  // A minimum size is sought only when the bursts exceed both the fixed limit and the estimated
  // room. Otherwise t stays 0 and hides nothing.
  if (int(candidates.size()) > kRafalesToujoursMontrees && int(candidates.size()) > capacite) {
    std::vector<int32_t> occurrences;
    for (int i : candidates) occurrences.push_back(r.rafales[size_t(i)].occurrences);
    t = tailleMinimaleRafales(occurrences, r.tailleMoyenne, capacite);
  }
  seuilRafales_ = t;
  etiquettes_.assign(size_t(rangees), {});
  int montre = 0;
  for (int i : candidates) {
    const Rafale& b = r.rafales[size_t(i)];
    const bool dansEpisode = selection_.episode > 0 && b.episode == selection_.episode;
    // Bursts of the selected episode are shown even when they are below the minimum size.
    if (b.occurrences < t && !dansEpisode) continue;
    // Shown bursts are dealt to the rows in turn, which keeps successive ones on different lines:
    // with 10 rows, the eleventh returns to the first. Hidden bursts do not advance the counter.
    const int rangee = montre % rangees;
    ++montre;
    // Survoler and Cliquer find the row again from zone_.top() + 2 and hauteurLigne_, so a change
    // to haut or to the row height must be made there too.
    const int y = haut + rangee * hauteurLigne_ + hauteurLigne_ / 2;
    const int x0 = x(b.premiere), x1 = x(b.derniere);
    const QColor trait = impression_ ? QColor(Qt::black) : couleur(kCouleurGauche);
    p.setPen(QPen(trait, 1, Qt::DotLine));
    p.drawLine(x0, y + fm.descent(), x1, y + fm.descent());
    p.setPen(Qt::NoPen);
    p.setBrush(trait);
    p.drawRect(x0 - 2, y + fm.descent() - 2, 4, 4);
    p.drawRect(x1 - 2, y + fm.descent() - 2, 4, 4);
    const QString mot = donnees_.motRafale ? donnees_.motRafale(b) : QString::number(b.identifiant);
    QFont f = police_;
    f.setBold(i == selection_.rafale);
    p.setFont(f);
    const QFontMetrics fmr(f, p.device());
    // Half this width limits how far the centre of the label may go to each side. The upper limit
    // is itself kept from falling below the lower one, as std::clamp requires, when the label is
    // wider than the panel.
    const int lm = fmr.horizontalAdvance(mot);
    // The label stays inside the panel.
    const int xc = std::clamp(x(int32_t(b.adresse)), zone_.left() + lm / 2 + 1, std::max(zone_.left() + lm / 2 + 1, zone_.right() - lm / 2 - 1));
    QColor encre = couleur(0);
    if (dansEpisode) encre = b.identifiant > 0 ? couleur(kCouleurClasse) : couleur(codeCategorieRafale(b.identifiant));
    // On screen, a category colour equal to the background would make the word invisible, so the
    // text colour is used instead.
    if (!impression_ && encre == couleur(kCouleurFond)) encre = couleur(0);
    p.setPen(encre);
    p.drawText(QRect(xc - lm / 2, y - fm.ascent() + 1, lm, fm.height()), Qt::AlignCenter, mot);
    p.setFont(police_);
    etiquettes_[size_t(rangee)].push_back({xc, i, lm});
  }
}

// ---------------------------------------------------------------------------------
// Actors graph

void TGrapheVarlen::dessinerActeurs(QPainter& p, int surligne) {
  const QFontMetrics fm(police_, p.device());
  const ContexteAnalyse& a = *donnees_.analyse;
  const QRect interieur = zone_.adjusted(20, 20, -20, -20);
  // R: the sum of the counts of a class's relations; K: the number of its relations.
  std::unordered_map<uint32_t, int64_t> R, K;
  struct Lien {
    uint32_t a, b;
    int32_t c;
  };
  std::vector<Lien> liens;
  for (uint32_t i : a.relations.classees(niveau_)) {
    const Relation& rel = a.relations.relations()[i];
    const Paire& pr = rel.paire(niveau_);
    const int32_t c = rel.compte[size_t(niveau_ - 1)];
    if (pr.first == 0 || pr.second == 0) continue;
    // Each relation counts for both of its classes, in R by its count and in K by one.
    R[pr.first] += c;
    R[pr.second] += c;
    ++K[pr.first];
    ++K[pr.second];
    liens.push_back({pr.first, pr.second, c});
  }
  std::vector<uint32_t> candidats;
  // At level 4 the candidates are the visible Scenario groups that occur in the text; at the other
  // levels the list prepared by the analysis is taken as it is.
  if (niveau_ == 4) {
    if (donnees_.scenario)
      for (uint32_t id = 1; id <= donnees_.scenario->nombreClasses(); ++id)
        if (donnees_.scenario->estVisible(id) && a.frequence(4, id) > 0) candidats.push_back(id);
  } else {
    candidats = a.listes[size_t(niveau_)];
  }
  // Classes with the most relations come first. Reading K with [] gives 0 for a class without any
  // relation, which therefore goes last.
  std::stable_sort(candidats.begin(), candidats.end(), [&](uint32_t x, uint32_t y) { return K[x] > K[y]; });
  const Selection& s = selection_.selection;
  std::vector<uint32_t> choisies;
  std::unordered_set<uint32_t> dejaChoisies;
  // Refuses identifier 0 and duplicates. The selection goes through it before the candidates, so
  // it is shown even when its frequency is under the thresholds, and it takes up part of
  // maxObjets_.
  auto retenir = [&](uint32_t id) {
    if (id != 0 && dejaChoisies.insert(id).second) choisies.push_back(id);
  };
  if (!selection_.categorie && s.nature != Selection::Nature::Aucune) {
    retenir(s.a);
    if (s.nature == Selection::Nature::Relation) retenir(s.b);
  }
  for (uint32_t id : candidats) {
    if (int(choisies.size()) >= maxObjets_) break;
    const int32_t f = a.frequence(niveau_, id);
    if (f >= 2 && f >= a.seuilClasses) retenir(id);
  }
  struct Acteur {
    uint32_t id;
    int pourcentage;
    double g;
    bool moitie;
  };
  std::vector<Acteur> acteurs;
  double gmax = 0, gmin = 0;
  bool premier = true;
  for (uint32_t id : choisies) {
    const int32_t f = std::max<int32_t>(1, a.frequence(niveau_, id));
    // Concentration grows with the frequency and with the share of distinct relations in the total
    // count. A frequency of 16 with 3 relations counting 6 in all gives log2(8) * 3 / 6 = 1.5.
    // Under a total of 2 it is set to 0, which also avoids dividing by zero.
    const double g = R[id] >= 2 ? std::log2(double(f) / 2.0) * double(K[id]) / double(R[id]) : 0.0;
    // A class seen once, or without relations, has no meaningful concentration; the flag places it
    // at mid-height.
    acteurs.push_back({id, pourcentageActant(id), g, f == 1 || R[id] == 0});
    // The first actor sets both bounds; starting from 0 would give a wrong maximum if each value
    // were negative, and a wrong minimum if each were positive.
    if (premier || g > gmax) gmax = premier ? g : std::max(gmax, g);
    if (premier || g < gmin) gmin = premier ? g : std::min(gmin, g);
    premier = false;
  }
  // Axes: actants on the left, actés on the right; concentration upwards.
  const int ym = interieur.center().y();
  const int xm = interieur.center().x();
  p.setPen(QPen(impression_ ? QColor(Qt::black) : couleur(kCouleurFond).darker(140), 1));
  p.drawLine(zone_.left() + 4, ym, zone_.right() - 4, ym);
  p.drawLine(xm, zone_.top() + 4, xm, zone_.bottom() - 4);
  p.setPen(couleur(0));
  p.drawText(QRect(zone_.left() + 4, ym + 2, 200, hauteurLigne_), Qt::AlignLeft | Qt::AlignTop, textes_.msg(kMessageActant));
  p.drawText(QRect(zone_.right() - 204, ym + 2, 200, hauteurLigne_), Qt::AlignRight | Qt::AlignTop, textes_.msg(kMessageActe));
  p.drawText(QRect(xm + 4, zone_.top() + 2, 100, hauteurLigne_), Qt::AlignLeft | Qt::AlignTop, QString::number(gmax, 'f', 2));
  p.drawText(QRect(xm + 4, zone_.bottom() - hauteurLigne_ - 2, 100, hauteurLigne_), Qt::AlignLeft | Qt::AlignBottom,
             QString::number(gmin, 'f', 2));
  std::unordered_map<uint32_t, QPoint> positions;
  for (const Acteur& ac : acteurs) {
    // A class that is always actant stands at the left edge and one that never is at the right.
    // With an inner area 400 wide ending at x = 420, 75 percent gives 420 - 300 = 120.
    const int x = interieur.right() - int(interieur.width() * ac.pourcentage / 100.0);
    // Height relative to the highest concentration, which reaches the top. If that maximum is not
    // positive the ratio would mean nothing, so mid-height is used.
    const double rapport = ac.moitie ? 0.5 : (gmax > 0 ? ac.g / gmax : 0.5);
    int y = interieur.bottom() + COTE_ACTEUR - int(interieur.height() * rapport);
    // The square stays inside the panel.
    y = std::clamp(y, zone_.top() + COTE_ACTEUR / 2, zone_.bottom() - COTE_ACTEUR / 2 - hauteurLigne_);
    positions[ac.id] = QPoint(x, y);
  }
  // Relations between the objects shown.
  const bool relationSelection = !selection_.categorie && s.nature == Selection::Nature::Relation;
  for (const Lien& l : liens) {
    if (!positions.count(l.a) || !positions.count(l.b)) continue;
    // Unless all relations are requested, a line is kept only if it touches the selected class or,
    // for a relation, either of its members.
    if (!toutesRelations_) {
      const bool concerne = relationSelection ? (l.a == s.a || l.b == s.a || l.a == s.b || l.b == s.b)
                                              : (l.a == s.a || l.b == s.a);
      if (!concerne) continue;
    }
    // Relations counted once are thin and dotted, the others solid and thicker. The lines are
    // drawn before the objects, which then cover their ends.
    QPen pen(impression_ ? QColor(Qt::black) : couleur(kCouleurDroite), l.c >= 2 ? 1.4 : 1.0);
    if (l.c < 2) pen.setStyle(Qt::DotLine);
    p.setPen(pen);
    p.drawLine(positions[l.a], positions[l.b]);
  }
  auto choisie = [&](uint32_t id) {
    return (!selection_.categorie && (id == s.a || (relationSelection && id == s.b))) || int(id) == surligne;
  };
  for (const Acteur& ac : acteurs) {
    const QPoint c = positions[ac.id];
    const QRect r(c.x() - COTE_ACTEUR / 2, c.y() - COTE_ACTEUR / 2, COTE_ACTEUR, COTE_ACTEUR);
    sphere(p, r, ac.pourcentage > 50);
    objets_.push_back({r, ac.id});
  }
  // Names: the selection's first, then by frequency, each where it overlaps no other
  // name nor object; a name that finds no room is left to the hover text.
  std::vector<size_t> ordre(acteurs.size());
  // Only the indices are sorted: acteurs must stay in the order in which its rectangles were added
  // to objets_.
  for (size_t i = 0; i < ordre.size(); ++i) ordre[i] = i;
  std::stable_sort(ordre.begin(), ordre.end(), [&](size_t x, size_t y) {
    const bool cx = choisie(acteurs[x].id), cy = choisie(acteurs[y].id);
    if (cx != cy) return cx;
    return a.frequence(niveau_, acteurs[x].id) > a.frequence(niveau_, acteurs[y].id);
  });
  QFont gras = police_;
  gras.setBold(true);
  const QFontMetrics fmGras(gras, p.device());
  std::vector<QRect> carres;
  std::vector<QSize> tailles;
  std::vector<QString> noms;
  for (size_t i : ordre) {
    const QFontMetrics& m = choisie(acteurs[i].id) ? fmGras : fm;
    const QString n = m.elidedText(nom(acteurs[i].id), Qt::ElideRight, 140);
    // The rectangles of the actors are the last acteurs.size() entries of objets_, in the same
    // order, so this index points to the one of actor i.
    carres.push_back(objets_[objets_.size() - acteurs.size() + i].rect);
    tailles.push_back(QSize(m.horizontalAdvance(n) + 4, m.height()));
    noms.push_back(n);
  }
  const std::vector<QRect> placees = placerEtiquettes(carres, tailles, zone_);
  etiquettesActeurs_.assign(acteurs.size(), QRect());
  for (size_t k = 0; k < ordre.size(); ++k) {
    // Placement follows the name order, while the stored rectangles follow acteurs, hence the way
    // back through ordre. An empty rectangle marks a name that was not written.
    etiquettesActeurs_[ordre[k]] = placees[k];
    if (placees[k].isEmpty()) continue;
    const bool c = choisie(acteurs[ordre[k]].id);
    p.setFont(c ? gras : police_);
    // A light halo keeps the name readable over the lines.
    p.setPen(impression_ ? QColor(Qt::white) : QColor(255, 255, 255, 190));
    for (const QPoint& d : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)})
      p.drawText(placees[k].translated(d), Qt::AlignCenter, noms[k]);
    p.setPen(c ? (impression_ ? QColor(Qt::black) : QColor(0, 0, 255)) : couleur(0));
    p.drawText(placees[k], Qt::AlignCenter, noms[k]);
  }
  p.setFont(police_);
  // With fewer than 5 actors the graph is still drawn, but the message is written over it and the
  // flag records the fact.
  if (acteurs.size() < 5) {
    nonSignificatif_ = true;
    p.setPen(couleur(0));
    QFont f = police_;
    f.setItalic(true);
    p.setFont(f);
    p.drawText(zone_, Qt::AlignCenter, textes_.msg(kMessageNonSignificatif));
    p.setFont(police_);
  }
}

// Gives each object a rectangle for its name, or an empty one when no spot is free. Names are
// placed in the order received and are never moved afterwards, so the caller puts the most
// important first.
std::vector<QRect> TGrapheVarlen::placerEtiquettes(const std::vector<QRect>& objets, const std::vector<QSize>& tailles,
                                                  const QRect& zone) {
  std::vector<QRect> placees(objets.size());
  for (size_t i = 0; i < objets.size() && i < tailles.size(); ++i) {
    const QRect& o = objets[i];
    const QSize t = tailles[i];
    const int cx = o.center().x() - t.width() / 2;
    const int cy = o.center().y() - t.height() / 2;
    // Spots in order of preference: below, above, right, left, then the lower right and upper left
    // corners.
    const QRect essais[] = {QRect(QPoint(cx, o.bottom() + 1), t), QRect(QPoint(cx, o.top() - t.height()), t),
                            QRect(QPoint(o.right() + 2, cy), t), QRect(QPoint(o.left() - 2 - t.width(), cy), t),
                            QRect(QPoint(o.right() + 2, o.bottom() + 1), t),
                            QRect(QPoint(o.left() - 2 - t.width(), o.top() - t.height()), t)};
    // Away from the other objects when possible; over them (the name has a halo)
    // rather than not at all; never over another name.
    auto libre = [&](const QRect& r, bool horsObjets) {
      if (!zone.contains(r)) return false;
      for (size_t j = 0; j < objets.size(); ++j) {
        // Its own object is left out of the test, so that only the neighbours can refuse a spot.
        if (horsObjets && j != i && objets[j].intersects(r)) return false;
        // Only names already placed, those before i, can be in the way.
        if (j < i && !placees[j].isEmpty() && placees[j].intersects(r)) return false;
      }
      return true;
    };
    // The six spots are tried clear of the other objects first; the second round accepts covering
    // them.
    for (bool horsObjets : {true, false}) {
      for (const QRect& r : essais)
        if (libre(r, horsObjets)) {
          placees[i] = r;
          break;
        }
      if (!placees[i].isEmpty()) break;
    }
    if (placees[i].isEmpty() && i == 0) {
      // The first name is always shown, kept inside the area.
      QRect r = essais[0];
      // The upper limit is raised to zone.left() if the name is wider than the area, since
      // std::clamp needs its limits in order.
      r.moveLeft(std::clamp(r.left(), zone.left(), std::max(zone.left(), zone.right() - r.width())));
      if (r.bottom() > zone.bottom()) r = essais[1];
      placees[i] = r;
    }
  }
  return placees;
}

// ---------------------------------------------------------------------------------
// Hit-testing

int TGrapheVarlen::Survoler(int x, int y, QString& texte) const {
  // The result is a class identifier for the star, area and actors graphs, and an index plus one
  // for a sector or a burst, so that 0 can mean "nothing here". texte is emptied first and stays
  // empty in that case.
  texte.clear();
  const QPoint pt(x, y);
  switch (typeDessine_) {
    case graphe::Etoile:
      for (const Cellule& c : cellules_)
        if (c.rect.contains(pt)) {
          texte = nom(c.classe) + QStringLiteral(" (") + QString::number(frequence(c.classe)) + QLatin1Char(')');
          return int(c.classe);
        }
      return 0;
    case graphe::Aires:
    case graphe::Acteurs:
      // The last drawn object is on top.
      for (auto it = objets_.rbegin(); it != objets_.rend(); ++it)
        if (it->rect.contains(pt)) {
          texte = nom(it->classe) + QStringLiteral(" (") + QString::number(frequence(it->classe)) + QLatin1Char(')');
          if (typeDessine_ == graphe::Acteurs && donnees_.analyse)
            texte += QStringLiteral(" - ") + textes_.msg(kMessageActant) + QStringLiteral(" : ") +
                     QString::number(pourcentageActant(it->classe)) + QLatin1Char('%');
          return int(it->classe);
        }
      return 0;
    case graphe::Repartition: {
      if (secteurs_.empty() || largeurBarre_ <= 0 || !zoneBarres_.contains(pt)) return 0;
      const int w = largeurBarre_;
      // Each bar answers over its own width plus half a bar on both sides. With bars of 14, the
      // first one starts at 28 and answers from 21 to 48; at 49 the next one takes over.
      const int i = (x - zone_.left() - 2 * w + w / 2) / (2 * w);
      // The numerator is tested as well as i, because integer division rounds towards zero: -1 /
      // 28 gives 0 and would wrongly point to the first bar.
      if (x - zone_.left() - 2 * w + w / 2 < 0 || i < 0 || i >= int(secteurs_.size())) return 0;
      const int32_t N = donnees_.pile ? donnees_.pile->positionMax() : 0;
      // Bounds of the sector in word positions: with a size of 100, index 3 shows 300 to 400. The
      // end is limited to the last position of the text.
      const int32_t debut = int32_t(i * tailleSecteur_);
      const int32_t fin = std::min<int32_t>(int32_t(debut + tailleSecteur_), N);
      texte = textes_.msg(kMessageNombreMots) + QStringLiteral(" : ") + QString::number(secteurs_[size_t(i)]) +
              QStringLiteral(" - ") + textes_.msg(kMessageDebut) + QStringLiteral(" : ") + QString::number(debut) +
              QStringLiteral(" - ") + textes_.msg(kMessageFin) + QStringLiteral(" : ") + QString::number(fin);
      return i + 1;
    }
    case graphe::Episodes: {
      if (hauteurLigne_ <= 0 || etiquettes_.empty()) return 0;
      const int rangee = (y - zone_.top() - 2) / hauteurLigne_;
      if (rangee < 0 || rangee >= int(etiquettes_.size())) return 0;
      for (const Etiquette& e : etiquettes_[size_t(rangee)])
        if (x >= e.x - e.largeur / 2 && x <= e.x + e.largeur / 2) {
          if (donnees_.analyse && donnees_.motRafale)
            texte = donnees_.motRafale(donnees_.analyse->rafales.rafales[size_t(e.rafale)]);
          return e.rafale + 1;
        }
      return 0;
    }
    default:
      return 0;
  }
}

bool TGrapheVarlen::Cliquer(int x, int y, ClicGraphe& clic) {
  // Reset first, so that a click that hits nothing leaves a blank result along with the false
  // return.
  clic = ClicGraphe{};
  const QPoint pt(x, y);
  auto choisirClasse = [&](uint32_t classe) {
    // The last two clicked classes form the relation pair: the left half puts the
    // class first, the right half second.
    if (x < zone_.center().x()) {
      paireB_ = paireA_;
      paireA_ = classe;
    } else {
      paireA_ = paireB_;
      paireB_ = classe;
    }
    clic.genre = ClicGraphe::Genre::Classe;
    clic.classe = classe;
    clic.paireA = paireA_;
    clic.paireB = paireB_;
    return true;
  };
  switch (typeDessine_) {
    case graphe::Etoile:
      for (const Cellule& c : cellules_)
        if (c.rect.contains(pt)) return choisirClasse(c.classe);
      return false;
    case graphe::Aires:
    case graphe::Acteurs:
      for (auto it = objets_.rbegin(); it != objets_.rend(); ++it)
        if (it->rect.contains(pt)) return choisirClasse(it->classe);
      return false;
    case graphe::Repartition: {
      QString texte;
      // Reuses the bar search of Survoler and takes off the one it adds; a miss becomes -1.
      const int i = Survoler(x, y, texte) - 1;
      if (i < 0) return false;
      clic.genre = ClicGraphe::Genre::Secteur;
      // First position of the sector clicked, computed as in the hover text.
      clic.position = int32_t(i * tailleSecteur_);
      return true;
    }
    case graphe::Episodes: {
      if (hauteurLigne_ <= 0) return false;
      const int rangee = (y - zone_.top() - 2) / hauteurLigne_;
      if (rangee < 0 || rangee >= int(etiquettes_.size()) || etiquettes_[size_t(rangee)].empty()) return false;
      const Etiquette* proche = nullptr;
      // The nearest label of the row is taken, so a click between two words still selects a burst,
      // whereas hovering needs the pointer on the label. The row was checked to be non-empty
      // above, so proche is set after the loop.
      for (const Etiquette& e : etiquettes_[size_t(rangee)])
        if (!proche || std::abs(e.x - x) < std::abs(proche->x - x)) proche = &e;
      clic.genre = ClicGraphe::Genre::Rafale;
      clic.rafale = proche->rafale;
      return true;
    }
    default:
      return false;
  }
}

}  // namespace varlen
