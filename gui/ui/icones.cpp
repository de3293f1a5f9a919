/*
 * Draws the program's icons and logo in code, on transparent pixmaps. image() sets up a painter
 * whose unit is one grid step, then dessinerPictogramme() chooses the shapes for the requested
 * value and builds many of them from small helpers such as feuille, sphere and fleche. icone()
 * gathers several sizes of one picture, and logo() reuses the application picture above the
 * program's name. The helpers share one painter and leave their pen and brush set on it, so a
 * drawing step has to set what it needs after calling one. Later shapes cover earlier ones, which
 * makes the order of calls part of each picture.
 */
#include "ui/icones.hpp"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>

namespace varlen {

namespace {

// Every picture is drawn on a 24 x 24 grid scaled to the requested size.
constexpr qreal kGrille = 24.0;

QPen trait(const QColor& c, qreal epaisseur = 1.6) {
  QPen p(c, epaisseur);
  p.setCapStyle(Qt::RoundCap);
  p.setJoinStyle(Qt::RoundJoin);
  return p;
}

// Sheet of paper with its top right corner cut off. The cut takes 4.5 units from the width and the
// height whatever the size of r, so r has to be larger than that both ways. The white fill hides
// whatever was drawn beneath.
void feuille(QPainter& p, const QRectF& r, const QColor& bord = teinte::Gris) {
  QPainterPath chemin;
  const qreal coin = 4.5;
  chemin.moveTo(r.left(), r.top());
  chemin.lineTo(r.right() - coin, r.top());
  chemin.lineTo(r.right(), r.top() + coin);
  chemin.lineTo(r.right(), r.bottom());
  chemin.lineTo(r.left(), r.bottom());
  chemin.closeSubpath();
  p.setPen(trait(bord, 1.2));
  p.setBrush(Qt::white);
  p.drawPath(chemin);
  // These two strokes run along the inner sides of the cut corner and turn it into a folded
  // triangle.
  p.drawLine(QPointF(r.right() - coin, r.top()), QPointF(r.right() - coin, r.top() + coin));
  p.drawLine(QPointF(r.right() - coin, r.top() + coin), QPointF(r.right(), r.top() + coin));
}

void lignes(QPainter& p, qreal x, qreal y, qreal largeur, int n, const QColor& c, qreal pas = 3.0) {
  p.setPen(trait(c, 1.2));
  for (int i = 0; i < n; ++i) {
    // Each third line is cut to 65 % to look like the end of a paragraph: with n = 5 only the line
    // at i = 2 is short, and with n = 1 or 2 none is.
    const qreal l = (i % 3 == 2) ? largeur * 0.65 : largeur;
    p.drawLine(QPointF(x, y + i * pas), QPointF(x + l, y + i * pas));
  }
}

// Ball lit from the upper left: the gradient starts 35 % of the radius up and left of the centre.
// Its reach of 1.3 radii ends before the lower right rim, about 1.5 radii away, and the rest of
// the rim keeps the darkest colour.
void sphere(QPainter& p, QPointF centre, qreal rayon, const QColor& c) {
  QRadialGradient g(centre - QPointF(rayon * 0.35, rayon * 0.35), rayon * 1.3);
  g.setColorAt(0, c.lighter(170));
  g.setColorAt(0.5, c);
  g.setColorAt(1, c.darker(160));
  p.setPen(Qt::NoPen);
  p.setBrush(g);
  p.drawEllipse(centre, rayon, rayon);
}

void loupe(QPainter& p, QPointF centre, qreal rayon, const QColor& c) {
  p.setPen(trait(c, 2.0));
  // An alpha of 200 lets the drawing under the lens show through faintly.
  p.setBrush(QColor(255, 255, 255, 200));
  p.drawEllipse(centre, rayon, rayon);
  // The rim crosses the diagonal at about 0.71 of the radius, so 0.72 starts the handle right on
  // it. With a radius of 6 the handle runs from 4.32 to 9.42 units right of and below the centre.
  const qreal d = rayon * 0.72;
  p.setPen(trait(c, 2.6));
  p.drawLine(centre + QPointF(d, d), centre + QPointF(d + rayon * 0.85, d + rayon * 0.85));
}

void fleche(QPainter& p, QPointF de, QPointF a, const QColor& c, qreal epaisseur = 2.0) {
  p.setPen(trait(c, epaisseur));
  p.drawLine(de, a);
  // The y axis points down, but atan2, cos and sin all use the same axes here, so no sign has to
  // be changed.
  const qreal angle = std::atan2(a.y() - de.y(), a.x() - de.x());
  // The head strokes are 4 units long whatever the length or thickness of the shaft, and open 0.6
  // radian (about 34 degrees) on each side of it. Short arrows therefore need a shaft longer than
  // that to stay readable.
  const qreal l = 4.0;
  p.drawLine(a, a - QPointF(l * std::cos(angle - 0.6), l * std::sin(angle - 0.6)));
  p.drawLine(a, a - QPointF(l * std::cos(angle + 0.6), l * std::sin(angle + 0.6)));
}

void plus(QPainter& p, QPointF centre, qreal r, const QColor& c) {
  p.setPen(Qt::NoPen);
  p.setBrush(c);
  p.drawEllipse(centre, r, r);
  p.setPen(trait(Qt::white, 1.6));
  p.drawLine(centre - QPointF(r * 0.55, 0), centre + QPointF(r * 0.55, 0));
  p.drawLine(centre - QPointF(0, r * 0.55), centre + QPointF(0, r * 0.55));
}

// The links come first because the boxes then cover their ends: the trunk starts at y = 8, inside
// the root box that reaches down to 9. The upper right area stays free for the sign that some
// icons add.
void arbre(QPainter& p, const QColor& c) {
  p.setPen(trait(teinte::Gris, 1.2));
  p.drawLine(QPointF(6, 8), QPointF(6, 19));
  p.drawLine(QPointF(6, 13), QPointF(11, 13));
  p.drawLine(QPointF(6, 19), QPointF(11, 19));
  p.setPen(Qt::NoPen);
  p.setBrush(c);
  p.drawRoundedRect(QRectF(2, 3, 9, 6), 1.5, 1.5);
  p.setBrush(c.lighter(130));
  p.drawRoundedRect(QRectF(11, 10.5, 10, 5), 1.5, 1.5);
  p.drawRoundedRect(QRectF(11, 16.5, 10, 5), 1.5, 1.5);
}

void dossier(QPainter& p, const QColor& c) {
  QPainterPath arriere;
  arriere.moveTo(2, 6);
  arriere.lineTo(9, 6);
  arriere.lineTo(11, 8);
  arriere.lineTo(21, 8);
  arriere.lineTo(21, 19);
  arriere.lineTo(2, 19);
  arriere.closeSubpath();
  p.setPen(trait(c.darker(140), 1.1));
  p.setBrush(c);
  p.drawPath(arriere);
  // The front flap is drawn over the back and keeps its outline pen; only the brush changes.
  QPainterPath avant;
  avant.moveTo(2, 19);
  avant.lineTo(5, 11);
  avant.lineTo(23, 11);
  avant.lineTo(21, 19);
  avant.closeSubpath();
  // The gradient uses the painter's coordinates, not those of the shape, so 11 and 19 must follow
  // the top and bottom of the flap if it moves.
  QLinearGradient g(0, 11, 0, 19);
  g.setColorAt(0, c.lighter(135));
  g.setColorAt(1, c.lighter(110));
  p.setBrush(g);
  p.drawPath(avant);
}

void grapheEtoile(QPainter& p) {
  const QPointF c(12, 12);
  const QPointF gauche[] = {{4, 5}, {3, 12}, {4, 19}};
  const QPointF droite[] = {{20, 5}, {21, 12}, {20, 19}};
  // All the spokes are drawn before the boxes, which hide the line ends at both the centre and the
  // outer nodes.
  p.setPen(trait(teinte::Gris, 1.1));
  for (auto q : gauche) p.drawLine(c, q);
  for (auto q : droite) p.drawLine(c, q);
  p.setPen(trait(teinte::Bleu.darker(130), 0.8));
  p.setBrush(teinte::BleuClair);
  for (auto q : gauche) p.drawRect(QRectF(q.x() - 2.5, q.y() - 1.8, 5, 3.6));
  p.setBrush(teinte::VertClair);
  for (auto q : droite) p.drawRect(QRectF(q.x() - 2.5, q.y() - 1.8, 5, 3.6));
  p.setBrush(teinte::Orange);
  p.setPen(trait(teinte::Orange.darker(140), 0.8));
  p.drawRoundedRect(QRectF(8, 9.5, 8, 5), 1.5, 1.5);
}

void grapheAires(QPainter& p) {
  // Rings and axis go first: sphere() switches the pen off, so a line drawn after it would need a
  // new pen.
  p.setPen(trait(teinte::GrisClair.darker(120), 1.0));
  p.setBrush(Qt::NoBrush);
  p.drawEllipse(QPointF(12, 12), 10.5, 9);
  p.drawEllipse(QPointF(12, 12), 7, 6);
  p.drawLine(QPointF(12, 2), QPointF(12, 22));
  sphere(p, {12, 12}, 3.2, teinte::Orange);
  sphere(p, {5.5, 8}, 2.4, teinte::Bleu);
  sphere(p, {6.5, 16.5}, 1.8, teinte::Bleu);
  sphere(p, {18.5, 9}, 2.0, teinte::Vert);
  sphere(p, {17.5, 17}, 2.6, teinte::Vert);
}

void grapheActeurs(QPainter& p) {
  p.setPen(trait(teinte::Gris, 1.0));
  p.drawLine(QPointF(2, 12), QPointF(22, 12));
  p.drawLine(QPointF(12, 2), QPointF(12, 22));
  p.setPen(trait(teinte::Gris, 0.9));
  p.drawLine(QPointF(6, 6), QPointF(17, 8));
  p.drawLine(QPointF(6, 6), QPointF(8, 17));
  p.drawLine(QPointF(17, 8), QPointF(18, 18));
  // The balls sit on the end points of the links above; moving one means changing the matching
  // line coordinates too.
  sphere(p, {6, 6}, 2.8, teinte::Vert);
  sphere(p, {8, 17}, 2.2, teinte::Vert);
  sphere(p, {17, 8}, 2.5, teinte::Bleu);
  sphere(p, {18, 18}, 2.0, teinte::Bleu);
}

// Bar chart with a dashed level line. Since y grows downwards, a bar starts at 21 minus its
// height: for i = 3 the height 15 gives a top of 6 and a left edge of 2.5 + 3 * 3.4 = 12.7.
void grapheRepartition(QPainter& p) {
  const qreal hauteurs[] = {6, 11, 4, 15, 9, 13};
  p.setPen(Qt::NoPen);
  for (int i = 0; i < 6; ++i) {
    // A gradient for each bar, fitted to its height, gives short bars the full range from light to
    // dark as well.
    QLinearGradient g(0, 21 - hauteurs[i], 0, 21);
    g.setColorAt(0, teinte::BleuClair);
    g.setColorAt(1, teinte::Bleu);
    p.setBrush(g);
    p.drawRect(QRectF(2.5 + i * 3.4, 21 - hauteurs[i], 2.6, hauteurs[i]));
  }
  QPen pointille = trait(teinte::Bleu.darker(140), 1.0);
  // Dash lengths are multiples of the pen width, so changing the width of 1.0 would also stretch
  // the pattern.
  pointille.setDashPattern({1.5, 1.5});
  p.setPen(pointille);
  p.drawLine(QPointF(1.5, 12.5), QPointF(22.5, 12.5));
  p.setPen(trait(teinte::Gris, 1.2));
  p.drawLine(QPointF(1.5, 21.5), QPointF(22.5, 21.5));
}

void grapheEpisodes(QPainter& p) {
  p.setPen(Qt::NoPen);
  // The orange of the palette with an alpha of 70. It is written out in numbers, so a change to
  // teinte::Orange does not reach it.
  p.setBrush(QColor(232, 131, 58, 70));
  p.drawRect(QRectF(8, 2, 8, 20));
  QPen pointille = trait(teinte::Gris, 1.0);
  pointille.setDashPattern({1.5, 1.5});
  const qreal y[] = {5, 9, 13, 17};
  const qreal x0[] = {3, 7, 10, 14};
  const qreal x1[] = {10, 15, 19, 21};
  for (int i = 0; i < 4; ++i) {
    // The dashed pen has to be set again in every pass because the end squares below switch the
    // pen off.
    p.setPen(pointille);
    p.drawLine(QPointF(x0[i], y[i]), QPointF(x1[i], y[i]));
    p.setPen(Qt::NoPen);
    p.setBrush(i == 1 ? teinte::Orange : teinte::Bleu);
    p.drawRect(QRectF(x0[i] - 1.2, y[i] - 1.2, 2.4, 2.4));
    p.drawRect(QRectF(x1[i] - 1.2, y[i] - 1.2, 2.4, 2.4));
  }
  p.setPen(trait(teinte::Gris, 1.2));
  p.drawLine(QPointF(1.5, 21.5), QPointF(22.5, 21.5));
}

// Expects a painter already scaled to the 24-unit grid. There is no default label: a value added
// to Icone without a case here yields an empty, transparent picture. Cases that declare variables
// need their own braces, since a jump to a later label may not skip an initialisation.
void dessinerPictogramme(QPainter& p, Icone quoi) {
  switch (quoi) {
    case Icone::Application: {
      QLinearGradient g(0, 0, 24, 24);
      g.setColorAt(0, QColor(54, 124, 235));
      g.setColorAt(1, QColor(30, 80, 170));
      p.setPen(Qt::NoPen);
      p.setBrush(g);
      p.drawRoundedRect(QRectF(1, 1, 22, 22), 5, 5);
      // A "V" made of two strokes meeting on a node, with two small class nodes.
      p.setPen(trait(Qt::white, 2.6));
      p.drawLine(QPointF(6, 6.5), QPointF(12, 18));
      p.drawLine(QPointF(18, 6.5), QPointF(12, 18));
      p.setPen(Qt::NoPen);
      // The node comes after the strokes to cover the point where they meet.
      p.setBrush(teinte::Jaune);
      p.drawEllipse(QPointF(12, 18), 2.6, 2.6);
      p.setBrush(QColor(255, 255, 255, 230));
      p.drawEllipse(QPointF(6, 6.5), 2.1, 2.1);
      p.drawEllipse(QPointF(18, 6.5), 2.1, 2.1);
      break;
    }
    case Icone::Ouvrir:
      dossier(p, teinte::Jaune);
      // The arrow points up, because 2.5 is nearer the top than 9.
      fleche(p, {15, 9}, {15, 2.5}, teinte::Bleu, 1.8);
      break;
    case Icone::Dossier:
      dossier(p, teinte::Jaune);
      break;
    case Icone::Imprimer: {
      // Three layers make the printer: the sheet going in, the body over its lower edge (9 against
      // 10), then the printed sheet over the lower part of the body.
      feuille(p, QRectF(6, 2, 12, 8));
      p.setPen(trait(teinte::Gris.darker(120), 1.2));
      QLinearGradient g(0, 9, 0, 18);
      g.setColorAt(0, QColor(140, 150, 162));
      g.setColorAt(1, QColor(90, 98, 110));
      p.setBrush(g);
      p.drawRoundedRect(QRectF(2, 9, 20, 9), 2, 2);
      p.setBrush(Qt::white);
      p.drawRect(QRectF(6, 15, 12, 7));
      lignes(p, 8, 17.5, 8, 2, teinte::Gris, 2.2);
      p.setPen(Qt::NoPen);
      p.setBrush(teinte::Vert);
      p.drawEllipse(QPointF(18.5, 12), 1, 1);
      break;
    }
    case Icone::Chercher:
      loupe(p, {10, 10}, 6, teinte::Bleu);
      break;
    case Icone::Copier:
      feuille(p, QRectF(3, 2, 12, 15));
      lignes(p, 5, 7, 7, 3, teinte::GrisClair.darker(130));
      // Drawn second so that its white fill hides the part of the first sheet and its lines that
      // it overlaps.
      feuille(p, QRectF(9, 7, 12, 15), teinte::Bleu);
      lignes(p, 11, 12, 7, 3, teinte::Bleu);
      break;
    case Icone::GrapheEtoile:
      grapheEtoile(p);
      break;
    case Icone::GrapheAires:
      grapheAires(p);
      break;
    case Icone::GrapheActeurs:
      grapheActeurs(p);
      break;
    case Icone::GrapheRepartition:
      grapheRepartition(p);
      break;
    case Icone::GrapheEpisodes:
      grapheEpisodes(p);
      break;
    case Icone::ToutLeTexte:
      feuille(p, QRectF(4, 2, 16, 20));
      lignes(p, 7, 7, 10, 5, teinte::Gris, 2.8);
      break;
    case Icone::Terminologie:
      feuille(p, QRectF(3, 2, 14, 18));
      p.setPen(Qt::NoPen);
      p.setBrush(teinte::Jaune);
      // The yellow bars at 6 and 12 alternate with text lines at 10 and 16, and the lens comes
      // last to lie over both.
      p.drawRect(QRectF(5, 6, 9, 2.5));
      p.drawRect(QRectF(5, 12, 6, 2.5));
      lignes(p, 5, 10, 9, 1, teinte::Gris);
      lignes(p, 5, 16, 9, 1, teinte::Gris);
      loupe(p, {16, 15}, 4, teinte::Bleu);
      break;
    case Icone::OutilScenario:
      arbre(p, teinte::Violet);
      break;
    case Icone::Precedent:
      fleche(p, {19, 12}, {5, 12}, teinte::Bleu, 2.4);
      break;
    case Icone::Suivant:
      fleche(p, {5, 12}, {19, 12}, teinte::Bleu, 2.4);
      break;
    case Icone::Trier: {
      p.setPen(trait(teinte::Gris, 1.8));
      // Line lengths shrink by 3 units a step, at heights 5, 9.5, 14 and 18.5, to suggest an
      // ordered list.
      const qreal l[] = {14, 11, 8, 5};
      for (int i = 0; i < 4; ++i) p.drawLine(QPointF(3, 5 + i * 4.5), QPointF(3 + l[i], 5 + i * 4.5));
      fleche(p, {20, 4}, {20, 20}, teinte::Bleu, 1.8);
      break;
    }
    // Both icons share the two boxes with a horizontal stroke, which reads as a minus sign.
    case Icone::ToutReduire:
    case Icone::ToutDevelopper: {
      p.setPen(trait(teinte::Gris, 1.2));
      p.setBrush(Qt::white);
      p.drawRect(QRectF(3, 3, 9, 9));
      p.drawRect(QRectF(12, 12, 9, 9));
      p.setPen(trait(teinte::Bleu, 1.6));
      p.drawLine(QPointF(5, 7.5), QPointF(10, 7.5));
      p.drawLine(QPointF(14, 16.5), QPointF(19, 16.5));
      // The vertical strokes turn each minus into a plus; they rely on the blue pen set just
      // above.
      if (quoi == Icone::ToutDevelopper) {
        p.drawLine(QPointF(7.5, 5), QPointF(7.5, 10));
        p.drawLine(QPointF(16.5, 14), QPointF(16.5, 19));
      }
      p.setPen(trait(teinte::GrisClair.darker(130), 1.0));
      // The link leaves the bottom edge of the first box and enters the left edge of the second at
      // mid-height.
      p.drawLine(QPointF(7.5, 12), QPointF(7.5, 16.5));
      p.drawLine(QPointF(7.5, 16.5), QPointF(12, 16.5));
      break;
    }
    case Icone::AjouterScenario:
      arbre(p, teinte::Violet);
      plus(p, {18, 6}, 5, teinte::Vert);
      break;
    case Icone::InsererScenario:
      arbre(p, teinte::Violet);
      fleche(p, {22, 3}, {16.5, 8.5}, teinte::Vert, 2.2);
      break;
    case Icone::ChercherScenario:
      arbre(p, teinte::Violet);
      loupe(p, {16, 8}, 4.2, teinte::Bleu);
      break;
    case Icone::Aide: {
      p.setPen(Qt::NoPen);
      QRadialGradient g(QPointF(9, 8), 14);
      g.setColorAt(0, teinte::BleuClair);
      g.setColorAt(1, teinte::Bleu);
      p.setBrush(g);
      p.drawEllipse(QPointF(12, 12), 10, 10);
      QFont f;
      // The font size is scaled with the painter like any length: 15 units become 10 pixels at
      // size 16 and 30 pixels at size 48.
      f.setPixelSize(15);
      f.setBold(true);
      p.setFont(f);
      p.setPen(Qt::white);
      p.drawText(QRectF(2, 2, 20, 20), Qt::AlignCenter, QStringLiteral("?"));
      break;
    }
    case Icone::Fermer:
      p.setPen(trait(teinte::Gris, 2.2));
      p.drawLine(QPointF(7, 7), QPointF(17, 17));
      p.drawLine(QPointF(17, 7), QPointF(7, 17));
      break;
    case Icone::Delimiteurs: {
      feuille(p, QRectF(4, 2, 16, 20));
      lignes(p, 7, 6, 10, 2, teinte::Gris, 2.8);
      lignes(p, 7, 17, 10, 2, teinte::Gris, 2.8);
      p.setPen(trait(teinte::Rouge, 2.0));
      // The red strokes lie between the two text blocks, whose nearest lines are at 8.8 and 17,
      // and stick out 2 units on each side of the sheet.
      p.drawLine(QPointF(2, 10), QPointF(22, 10));
      p.drawLine(QPointF(2, 14), QPointF(22, 14));
      break;
    }
    case Icone::FonctionSuivante:
      fleche(p, {12, 4}, {12, 20}, teinte::Orange, 2.6);
      break;
    case Icone::Fichier:
      feuille(p, QRectF(5, 2, 14, 20), teinte::Bleu);
      lignes(p, 8, 8, 8, 4, teinte::BleuClair, 3.0);
      break;
    case Icone::PropositionTexte:
      p.setPen(Qt::NoPen);
      p.setBrush(teinte::GrisClair.darker(115));
      p.drawEllipse(QPointF(12, 12), 5, 5);
      break;
    case Icone::PropositionExtrait: {
      p.setPen(Qt::NoPen);
      QPainterPath triangle;
      triangle.moveTo(7, 5);
      triangle.lineTo(19, 12);
      triangle.lineTo(7, 19);
      triangle.closeSubpath();
      p.setBrush(teinte::Orange);
      p.drawPath(triangle);
      break;
    }
    case Icone::Couleurs: {
      const QColor c[] = {teinte::Rouge, teinte::Jaune, teinte::Vert, teinte::Bleu, teinte::Violet};
      p.setPen(Qt::NoPen);
      for (int i = 0; i < 5; ++i) {
        // Starts at the top (-90 degrees) and goes clockwise in steps of 72 degrees: i = 0 gives
        // (12, 5.5) and i = 1 about (18.2, 10). Neighbouring centres are about 7.6 units apart,
        // just more than the 7.2 of two radii, so the discs do not overlap.
        const qreal a = -M_PI / 2 + i * 2 * M_PI / 5;
        p.setBrush(c[i]);
        p.drawEllipse(QPointF(12 + 6.5 * std::cos(a), 12 + 6.5 * std::sin(a)), 3.6, 3.6);
      }
      break;
    }
    case Icone::Proprietes:
    case Icone::Options: {
      p.setPen(trait(teinte::Gris, 1.6));
      for (int i = 0; i < 3; ++i) {
        const qreal y = 6 + i * 6;
        p.drawLine(QPointF(3, y), QPointF(21, y));
        p.setBrush(i == 1 ? teinte::Bleu : Qt::white);
        // The knobs are at x = 8, 15 and 11 from top to bottom. Each is drawn after its line so
        // that its fill hides the line behind it.
        p.drawEllipse(QPointF(i == 1 ? 15 : (i == 0 ? 8 : 11), y), 2.4, 2.4);
      }
      break;
    }
    case Icone::Rapport: {
      feuille(p, QRectF(3, 2, 16, 20), teinte::Vert.darker(120));
      p.setPen(trait(teinte::GrisClair.darker(120), 0.8));
      for (int i = 0; i < 4; ++i) p.drawLine(QPointF(5, 8 + i * 3.5), QPointF(17, 8 + i * 3.5));
      p.drawLine(QPointF(9, 6), QPointF(9, 19));
      p.setPen(Qt::NoPen);
      p.setBrush(teinte::Vert);
      // Both bars stand on y = 19 (14 + 5 and 11 + 8), so a new height needs a new top as well.
      p.drawRect(QRectF(11, 14, 2, 5));
      p.drawRect(QRectF(14, 11, 2, 8));
      break;
    }
    case Icone::Gexf: {
      const QPointF n[] = {{5, 6}, {18, 5}, {12, 13}, {5, 19}, {19, 18}};
      // The links are drawn before the balls that cover their ends. Point 2 is the hub: four of
      // the five links end there and it gets the larger ball.
      p.setPen(trait(teinte::Gris, 1.0));
      p.drawLine(n[0], n[2]);
      p.drawLine(n[1], n[2]);
      p.drawLine(n[2], n[3]);
      p.drawLine(n[2], n[4]);
      p.drawLine(n[0], n[1]);
      const QColor c[] = {teinte::Bleu, teinte::Vert, teinte::Orange, teinte::Violet, teinte::Bleu};
      for (int i = 0; i < 5; ++i) sphere(p, n[i], i == 2 ? 3.2 : 2.4, c[i]);
      break;
    }
    case Icone::FonctionStyle: {
      p.setPen(trait(teinte::Violet, 2.0));
      QPainterPath plume;
      plume.moveTo(4, 20);
      // One curve goes up to the tip and the other returns to the starting point, so the outline
      // closes by itself.
      plume.cubicTo(8, 12, 14, 6, 20, 3);
      plume.cubicTo(17, 10, 12, 15, 4, 20);
      p.setBrush(teinte::Violet.lighter(150));
      p.drawPath(plume);
      break;
    }
    case Icone::FonctionUnivers1:
    case Icone::FonctionUnivers2: {
      const QColor c = quoi == Icone::FonctionUnivers1 ? teinte::Bleu : teinte::Vert;
      p.setPen(trait(c, 1.4));
      p.setBrush(c.lighter(175));
      p.drawEllipse(QPointF(12, 12), 9, 9);
      p.setBrush(Qt::NoBrush);
      p.drawEllipse(QRectF(8, 3, 8, 18));
      p.drawLine(QPointF(3, 12), QPointF(21, 12));
      // The second picture differs by its colour and this extra parallel. At that height the
      // circle spans about 4.2 to 19.8, so the line from 5 to 19 stays inside.
      if (quoi == Icone::FonctionUnivers2) p.drawLine(QPointF(5, 7.5), QPointF(19, 7.5));
      break;
    }
    case Icone::FonctionReferences:
      sphere(p, {8, 9}, 4, teinte::Bleu);
      sphere(p, {16, 8}, 3, teinte::Vert);
      sphere(p, {13, 16}, 4.5, teinte::Orange);
      break;
    case Icone::FonctionScenario:
      arbre(p, teinte::Violet);
      break;
    case Icone::FonctionRelations:
      sphere(p, {5, 12}, 3.5, teinte::Bleu);
      sphere(p, {19, 12}, 3.5, teinte::Vert);
      fleche(p, {9, 12}, {15, 12}, teinte::Gris, 1.8);
      break;
    case Icone::FonctionCategories: {
      p.setPen(Qt::NoPen);
      const QColor c[] = {teinte::Rouge, teinte::Bleu, teinte::Vert, teinte::Orange};
      for (int i = 0; i < 4; ++i) {
        p.setBrush(c[i]);
        // The remainder gives the column and the integer division the row: i = 2 lands at (3, 13),
        // bottom left.
        p.drawRoundedRect(QRectF(3 + (i % 2) * 10, 3 + (i / 2) * 10, 8, 8), 2, 2);
      }
      break;
    }
    case Icone::FonctionVerbes:
    case Icone::FonctionAdjectifs:
    case Icone::FonctionSubstantifs: {
      // Colour and letter are chosen by two matching chains of tests whose last branch stands for
      // FonctionSubstantifs; another word class would have to be added to both.
      const QColor c = quoi == Icone::FonctionVerbes    ? teinte::Rouge
                       : quoi == Icone::FonctionAdjectifs ? teinte::Orange
                                                          : teinte::Bleu;
      p.setPen(Qt::NoPen);
      p.setBrush(c);
      p.drawRoundedRect(QRectF(3, 4, 18, 16), 3, 3);
      QFont f;
      f.setPixelSize(13);
      f.setBold(true);
      p.setFont(f);
      p.setPen(Qt::white);
      const QString lettre = quoi == Icone::FonctionVerbes      ? QStringLiteral("V")
                             : quoi == Icone::FonctionAdjectifs ? QStringLiteral("A")
                                                                : QStringLiteral("S");
      p.drawText(QRectF(3, 4, 18, 16), Qt::AlignCenter, lettre);
      break;
    }
    case Icone::FonctionEpisode:
      grapheEpisodes(p);
      break;
  }
}

}  // namespace

// The size must be above zero, as a null pixmap cannot be painted on.
QPixmap image(Icone quoi, int cote) {
  QPixmap pixmap(cote, cote);
  // The contents of a new pixmap are undefined until it is filled, and the drawing leaves much of
  // the square untouched.
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  p.scale(cote / kGrille, cote / kGrille);
  dessinerPictogramme(p, quoi);
  return pixmap;
}

QIcon icone(Icone quoi) {
  QIcon i;
  // Each size is drawn afresh from the vector shapes, which keeps small icons sharper than
  // shrinking one large picture would.
  for (int cote : {16, 20, 24, 32, 48}) i.addPixmap(image(quoi, cote));
  return i;
}

QPixmap logo(int largeur, int hauteur) {
  QPixmap pixmap(largeur, hauteur);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  // With 600 x 300 the picture is 100 pixels wide and sits at (250, 50), so its lower edge falls
  // on the middle of the height. The name follows at y = 149 + 12 = 161 in 33-pixel letters; the
  // font never goes below 14 pixels.
  const int cote = std::min(largeur, hauteur) / 3;
  const QRect zone((largeur - cote) / 2, hauteur / 2 - cote, cote, cote);
  p.drawPixmap(zone, image(Icone::Application, cote));
  QFont f;
  f.setPixelSize(std::max(14, cote / 3));
  f.setBold(true);
  f.setLetterSpacing(QFont::PercentageSpacing, 110);
  p.setFont(f);
  p.setPen(QColor(60, 72, 90));
  p.drawText(QRect(0, zone.bottom() + cote / 8, largeur, cote / 2), Qt::AlignHCenter | Qt::AlignTop,
             QStringLiteral("Varlen"));
  return pixmap;
}

void bandeau(QPainter& p, const QRect& zone, int hauteur) {
  // Both ends share the same y, so the colours change from left to right only. QRect::right() is
  // the last column inside the rectangle, hence the + 1 to reach the true edge.
  QLinearGradient g(zone.left(), 0, zone.right() + 1, 0);
  g.setColorAt(0, teinte::Bleu);
  g.setColorAt(0.6, teinte::Violet);
  g.setColorAt(1, teinte::Orange);
  // bottom() is also the last row inside: for a zone of 100 rows from 0 and a height of 4, the
  // band starts at 99 + 1 - 4 = 96 and fills rows 96 to 99.
  p.fillRect(QRect(zone.left(), zone.bottom() + 1 - hauteur, zone.width(), hauteur), g);
}

}  // namespace varlen
