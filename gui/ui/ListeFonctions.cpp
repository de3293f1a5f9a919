/*
 * Builds the list of result functions and keeps fonctions_ parallel to the rows, so that a row
 * number from construire also indexes fonction(). The row height goes through a dynamic property:
 * appliquerPolice writes it, and construire reads it for the rows it creates. The constructor
 * calls appliquerPolice, so the height is set before the first construire.
 */
#include "ui/ListeFonctions.hpp"

#include "ui/icones.hpp"
#include "ui/messages_fenetre.hpp"
#include "ui/textes.hpp"

namespace varlen {

namespace {
Icone iconeDe(int n) {
  switch (n) {
    case nature::References: return Icone::FonctionReferences;
    case nature::Univers1: return Icone::FonctionUnivers1;
    case nature::Univers2: return Icone::FonctionUnivers2;
    case nature::Relations: return Icone::FonctionRelations;
    case nature::Categories: return Icone::FonctionCategories;
    case nature::Style: return Icone::FonctionStyle;
    case nature::Scenario: return Icone::FonctionScenario;
    case nature::Verbes: return Icone::FonctionVerbes;
    case nature::Adjectifs: return Icone::FonctionAdjectifs;
    case nature::Substantifs: return Icone::FonctionSubstantifs;
    // Episodes land here, as would a number without a case of its own.
    default: return Icone::FonctionEpisode;
  }
}
}  // namespace

ListeFonctions::ListeFonctions(const Textes& textes, QWidget* parent) : QListWidget(parent), textes_(textes) {
  setObjectName(QStringLiteral("ListeFonctions"));
  setSelectionMode(QAbstractItemView::SingleSelection);
  setUniformItemSizes(true);
  setIconSize(QSize(16, 16));
  QPalette pal = palette();
  pal.setColor(QPalette::Base, QColor(255, 255, 225));  // information background
  setPalette(pal);
  setFrameShape(QFrame::StyledPanel);
  setMaximumHeight(220);
  appliquerPolice(false);
}

void ListeFonctions::appliquerPolice(bool grandes) {
  QFont f = font();
  f.setPointSize(grandes ? 10 : 8);
  setFont(f);
  const int hauteur = grandes ? 20 : 16;
  // Rows already present are resized here; later ones get their height from the property set
  // below.
  for (int i = 0; i < count(); ++i) item(i)->setSizeHint(QSize(0, hauteur));
  setProperty("hauteurLigne", hauteur);
}

void ListeFonctions::construire(int nombreEpisodes) {
  clear();
  // Categories appears twice with the same nature: sousNature tells the frequent ones (2) from the
  // full list (1).
  fonctions_ = {{nature::Style, 2, msg::Style},
                {nature::Univers1, 2, msg::Univers1},
                {nature::Univers2, 2, msg::Univers2},
                {nature::References, 2, msg::References},
                {nature::Scenario, 2, msg::Scenario},
                {nature::Relations, 2, msg::Relations},
                {nature::Categories, 2, msg::CategoriesFrequentes},
                {nature::Categories, 1, msg::ToutesCategories},
                {nature::Verbes, 1, msg::Verbes},
                {nature::Adjectifs, 1, msg::Adjectifs},
                {nature::Substantifs, 1, msg::Substantifs}};
  // The eleven fixed entries count towards MAX_FONCTIONS, so at most 189 episodes are listed: with
  // 300 episodes, the last one shown is 189.
  for (int e = 1; e <= nombreEpisodes && int(fonctions_.size()) < MAX_FONCTIONS; ++e)
    fonctions_.push_back({nature::Episode, 1, msg::Episode, e});
  const int hauteur = property("hauteurLigne").toInt();
  for (const FonctionResultat& f : fonctions_) {
    QString libelle = textes_.msg(f.message);
    if (f.nature == nature::Episode) libelle += QLatin1Char(' ') + QString::number(f.episode);
    auto* i = new QListWidgetItem(icone(iconeDe(f.nature)), libelle, this);
    i->setSizeHint(QSize(0, hauteur));
  }
}

// The message row has no entry in fonctions_: nombre() gives 0 while the widget counts one row, so
// fonction() must not be called for it.
void ListeFonctions::texteVide() {
  clear();
  fonctions_.clear();
  addItem(textes_.msg(msg::TexteVide));
}

void ListeFonctions::vider() {
  clear();
  fonctions_.clear();
}

}  // namespace varlen
