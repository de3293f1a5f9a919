// The pictures of the window program, drawn with QPainter at any size: tool-bar and
// menu icons, list icons, the logo and the small images of the panels.
#pragma once
#include <QColor>
#include <QIcon>
#include <QPixmap>

class QPainter;
class QRect;

namespace varlen {

enum class Icone {
  Application,
  Ouvrir,
  Dossier,
  Imprimer,
  Chercher,
  Copier,
  GrapheEtoile,
  GrapheAires,
  GrapheActeurs,
  GrapheRepartition,
  GrapheEpisodes,
  ToutLeTexte,
  Terminologie,
  OutilScenario,
  Precedent,
  Suivant,
  Trier,
  ToutReduire,
  ToutDevelopper,
  AjouterScenario,
  InsererScenario,
  ChercherScenario,
  Aide,
  Fermer,
  Delimiteurs,
  FonctionSuivante,
  Fichier,
  PropositionTexte,
  PropositionExtrait,
  Couleurs,
  Proprietes,
  Rapport,
  Gexf,
  Options,
  // Result functions.
  FonctionStyle,
  FonctionUnivers1,
  FonctionUnivers2,
  FonctionReferences,
  FonctionScenario,
  FonctionRelations,
  FonctionCategories,
  FonctionVerbes,
  FonctionAdjectifs,
  FonctionSubstantifs,
  FonctionEpisode,
};

// The icon at the usual sizes (16 to 48 pixels).
QIcon icone(Icone quoi);
// One picture of `cote` x `cote` pixels.
QPixmap image(Icone quoi, int cote);
// The logo shown while no text is open.
QPixmap logo(int largeur, int hauteur);

// The blue-violet-orange band along the bottom of the program's dialogs, `hauteur`
// pixels high across the whole width of `zone`.
void bandeau(QPainter& p, const QRect& zone, int hauteur);

// Colours shared by the pictures and the views.
namespace teinte {
inline const QColor Bleu{45, 108, 223};
inline const QColor BleuClair{120, 165, 240};
inline const QColor Vert{46, 160, 90};
inline const QColor VertClair{130, 205, 150};
inline const QColor Orange{232, 131, 58};
inline const QColor Rouge{205, 70, 64};
inline const QColor Violet{132, 92, 196};
inline const QColor Gris{91, 100, 112};
inline const QColor GrisClair{214, 219, 226};
inline const QColor Papier{252, 252, 250};
inline const QColor Jaune{242, 190, 50};
}  // namespace teinte

}  // namespace varlen
