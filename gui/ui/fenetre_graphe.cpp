// The graph panel of the main window: showing and hiding it, the graph kinds, the
// scale track bar and the explanation of the graph.
#include <QAction>
#include <QSlider>
#include <QSplitter>
#include <QTabWidget>
#include <QTextBrowser>

#include "frame/contexte.hpp"
#include "frame/options.hpp"
#include "analysis/contexte_analyse.hpp"
#include "frame/contexte_types.hpp"
#include "ui/ImageGraphe.hpp"
#include "ui/ImageTexte.hpp"
#include "ui/ListeFonctions.hpp"
#include "ui/TQenEditForm.hpp"
#include "ui/explications.hpp"
#include "ui/messages_fenetre.hpp"
#include "ui/textes.hpp"

namespace varlen {

// Keeps the graph panel, its scale track bar and the stored options in step, and turns mouse
// actions on the graph into selections. The kind of graph is read from the options each time it is
// needed, and a stored value outside 1 to 5 counts as kind 1. A change of kind passes through
// afficherGraphe, which sets up the scale before the image is redrawn. Moves of the scale are
// written back to the options by echelleDeplacee, except those preparerEchelle makes itself.
// clicGraphe may switch function before it knows what was hit, so it saves the selection and
// restores it on a miss.
int TQenEditForm::typeGraphe() const {
  const int t = ctx_.options.i16(opt::TypeGraphe);
  return (t >= 1 && t <= 5) ? t : 1;
}

void TQenEditForm::afficherGraphe(bool visible) {
  // The choice is stored even when no text is open; the panel itself is touched only once there is
  // a text.
  ctx_.options.setCommutateur(opt::PanneauGrapheVisible, visible);
  if (!etat_.texteOk) return;
  ongletsGraphe_->setVisible(visible);
  if (visible) {
    const QList<int> tailles = separateurTexteGraphe_->sizes();
    // A graph pane under 60 pixels is too narrow to use, so the space is shared again: sizes 700
    // and 41 become 370 and 371, the odd pixel going to the graph.
    if (tailles.size() == 2 && tailles[1] < 60) {
      const int total = tailles[0] + tailles[1];
      separateurTexteGraphe_->setSizes({total / 2, total - total / 2});
    }
    ongletsGraphe_->setCurrentIndex(0);
    preparerEchelle();
    imageGraphe_->redessiner();
  }
}

void TQenEditForm::choisirTypeGraphe(int type) {
  ctx_.options.setI16(opt::TypeGraphe, int16_t(type));
  for (QAction* a : actionsGraphes_) a->setChecked(a->property("type").toInt() == type);
  afficherGraphe(true);
  // With a text open, afficherGraphe has just gone back to tab 0, so this refill serves the case
  // where it returned early and the explanation tab stayed in front.
  if (ongletsGraphe_->currentIndex() == 1) remplirExplicationGraphe();
}

void TQenEditForm::preparerEchelle() {
  // setRange and setValue can emit valueChanged; the flag makes echelleDeplacee ignore moves that
  // come from here, which would otherwise overwrite the options being read.
  preparationEchelle_ = true;
  const int type = typeGraphe();
  if (type == 1 || type == 5) {
    echelle_->setEnabled(true);
    echelle_->setRange(4, 100);
    echelle_->setSingleStep(2);
    echelle_->setPageStep(4);
    echelle_->setTickInterval(8);
    // The range is set before the value, since QSlider bounds a value by its current range. A
    // stored 150 is shown as 100 and the option itself is left alone.
    echelle_->setValue(std::clamp<int>(ctx_.options.i16(opt::MaxObjetsGraphe), 4, 100));
  } else if (type == 3) {
    echelle_->setEnabled(true);
    echelle_->setRange(14, 36);
    echelle_->setSingleStep(1);
    echelle_->setPageStep(2);
    echelle_->setTickInterval(2);
    echelle_->setValue(std::clamp<int>(ctx_.options.i16(opt::LargeurBarres), 14, 36));
  } else {
    // The other kinds have no scale: the bar is parked at 0, disabled, and its handle is made
    // invisible by the style sheet below.
    echelle_->setRange(0, 2);
    echelle_->setValue(0);
    echelle_->setEnabled(false);
  }
  echelle_->setStyleSheet(echelle_->isEnabled() ? QString()
                                                : QStringLiteral("QSlider::handle { background: transparent; border: none; }"));
  preparationEchelle_ = false;
}

void TQenEditForm::echelleDeplacee(int valeur) {
  if (preparationEchelle_ || !echelle_->isEnabled()) return;
  const int type = typeGraphe();
  QString t = textes_->msg(msg::NombreMaxObjets);
  if (type == 1 || type == 5) {
    ctx_.options.setI16(opt::MaxObjetsGraphe, int16_t(valeur));
    t += QString::number(valeur);
  } else if (type == 3) {
    ctx_.options.setI16(opt::LargeurBarres, int16_t(valeur));
    // Here the scale is a width, so the message converts it to a count: an image 800 pixels wide
    // with the scale at 20 gives 800 / 2 / 20 = 20.
    t += QString::number(imageGraphe_->width() / 2 / std::max(1, valeur));
  } else {
    return;
  }
  AfficheMessage(t);
  imageGraphe_->redessiner();
}

void TQenEditForm::moletteGraphe(int crans) {
  // Each notch moves the scale by 2: up decreases, down increases.
  if (!echelle_->isEnabled() || crans == 0) return;
  // A step that would leave the range is dropped whole, not shortened: at 4, one notch up would
  // give 2 and the scale stays at 4.
  const int v = echelle_->value() - 2 * crans;
  if (v < echelle_->minimum() || v >= echelle_->maximum()) return;
  echelle_->setValue(v);
}

void TQenEditForm::remplirExplicationGraphe() {
  const PageExplication page = explicationGraphe(*textes_, typeGraphe());
  explicationGraphe_->setHtml(page.html());
}

}  // namespace varlen

namespace varlen {

void TQenEditForm::survolGraphe(const QString& texte, int objet) {
  if (!etat_.texteOk || etat_.impressionEnCours) return;
  AfficheMessage(texte);
  // A new object under the mouse is highlighted in the star, area and actors graphs.
  const int type = typeGraphe();
  // Comparing with the last object avoids a redraw for each mouse move over the same one; an objet
  // of 0 or less leaves the present highlight in place.
  if (objet > 0 && objet != dernierObjetGraphe_ && (type == 1 || type == 2 || type == 5)) {
    dernierObjetGraphe_ = objet;
    imageGraphe_->setSurligne(objet);
    imageGraphe_->redessiner();
  }
}

void TQenEditForm::clicGraphe(const QPoint& p, Qt::KeyboardModifiers m) {
  if (!etat_.texteOk || etat_.impressionEnCours || !ctx_.analyse) return;
  const int type = typeGraphe();
  const bool shift = m & Qt::ShiftModifier;
  const bool ctrl = m & Qt::ControlModifier;
  if (shift && (type == 1 || type == 5)) {
    // Shift: fewer objects; Ctrl+Shift: more.
    int maximum = ctx_.options.i16(opt::MaxObjetsGraphe);
    // Reducing starts from the number of objects in the graph, not from the stored limit, which
    // may be higher: with 20 objects the new limit is 16. Increasing starts from the limit and
    // stops at 100, so 98 gives 100.
    if (!ctrl && graphe_->nombreObjets() > 6) maximum = graphe_->nombreObjets() - 4;
    else if (ctrl && maximum < 100) maximum = std::min(100, maximum + 4);
    else return;
    ctx_.options.setI16(opt::MaxObjetsGraphe, int16_t(maximum));
    // Moves the track bar to the new limit without passing through echelleDeplacee.
    preparerEchelle();
    imageGraphe_->redessiner();
    return;
  }
  // Both are saved because the Ctrl branch changes them before Cliquer has said whether anything
  // lies under the mouse.
  const SelectionGraphe sauvee = selection_;
  const int fonctionSauvee = etat_.fonctionCourante;
  const int base = ctx_.analyse->niveauRelations;
  // A lambda and not a stored value, because ShowFunction may change the current function between
  // two calls.
  const auto nat = [this] {
    return etat_.fonctionCourante >= 0 ? listeFonctions_->fonction(etat_.fonctionCourante).nature : 0;
  };
  if (ctrl && selection_.selection.nature != Selection::Nature::EntreeScenario) {
    // Ctrl: from a relation to the classes of the relations base, and back.
    const int fonctionDeBase[5] = {3, 3, 2, 1, 4};
    if (nat() == nature::Relations) {
      // Indexed by the level of the relations base: level 1 opens function 3, level 2 function 2,
      // level 3 function 1 and level 4 function 4. Entry 0 is filler, the clamp starting at 1.
      ShowFunction(fonctionDeBase[std::clamp(base, 1, 4)]);
      if (selection_.selection.nature == Selection::Nature::Relation) selectionnerClasse(base, selection_.selection.a);
    } else if (!selection_.categorie && selection_.selection.nature == Selection::Nature::Classe &&
               selection_.selection.niveau == base) {
      // Copied first, as appliquerSelection replaces selection_.
      const uint32_t c = selection_.selection.a;
      ShowFunction(5);
      SelectionGraphe s;
      s.selection = Selection::relation(base, c, c);
      appliquerSelection(s, nomClasse(base, c));
    }
  }
  ClicGraphe clic;
  if (!graphe_->Cliquer(p.x(), p.y(), clic)) {
    if (etat_.fonctionCourante != fonctionSauvee && fonctionSauvee >= 0) ShowFunction(fonctionSauvee);
    selection_ = sauvee;
    graphe_->setSelection(selection_);
    // In graph 5 a click that hits nothing also serves as a switch for showing all relations.
    if (type == 5) graphe_->basculerToutesRelations();
    imageGraphe_->redessiner();
    return;
  }
  switch (clic.genre) {
    case ClicGraphe::Genre::Secteur:
      imageTexte_->allerA(clic.position);
      return;
    case ClicGraphe::Genre::Rafale:
      cliquerRafale(clic.rafale);
      return;
    case ClicGraphe::Genre::Classe: {
      const int niveau = graphe_->niveau();
      // The list and the information panel follow the graph.
      if (choisirDansLaListe(niveau, clic.classe, clic.paireA, clic.paireB)) return;
      // Reached when choisirDansLaListe could not choose, for example when the relation is not
      // among the listed rows. The selection is then applied directly, and the episode in view is
      // kept.
      SelectionGraphe s;
      s.episode = selection_.episode;
      if (nat() == nature::Relations && clic.paireA && clic.paireB) {
        s.selection = Selection::relation(niveau, clic.paireA, clic.paireB);
        appliquerSelection(s, nomClasse(niveau, clic.paireA) + QStringLiteral(" -> ") + nomClasse(niveau, clic.paireB));
      } else {
        s.selection = Selection::classe(niveau, clic.classe);
        appliquerSelection(s, nomClasse(niveau, clic.classe));
      }
      return;
    }
    default:
      return;
  }
}

}  // namespace varlen
