// Printing, the spreadsheet report and the GEXF export: the main window's commands
// open their dialogs (gui/dialogs/) and hand them the current view of the results.
#include <QAction>

#include "analysis/analyse.hpp"
#include "dialogs/TDlgExportsGEXFDansVarlen.hpp"
#include "dialogs/TDlgReportMng.hpp"
#include "dialogs/TFormParamImpression.hpp"
#include "frame/contexte.hpp"
#include "ui/ImageTexte.hpp"
#include "ui/TQenEditForm.hpp"
#include "ui/textes.hpp"

namespace varlen {

void TQenEditForm::brancherExports() {
  connect(action("Imprimer"), &QAction::triggered, this, &TQenEditForm::ImprimerExecute);
  connect(action("Rapport"), &QAction::triggered, this, &TQenEditForm::RapportExecute);
  QAction* gexf = action("ExportsGexf");
  connect(gexf, &QAction::triggered, this, &TQenEditForm::ExportsGexfExecute);
  // The export reads the results of an analysis, as the report and printing do.
  besoinTexte_.push_back(gexf);
  gexf->setEnabled(false);
}

void TQenEditForm::ImprimerExecute() {
  if (!texteOk() || analyseEnCours()) return;
  ReglagesImpression r;
  r.police = imageTexte_->extrait().police();
  r.texte = &imageTexte_->extrait();
  r.graphe = graphe_.get();
  const Selection& s = selection_.selection;
  if (s.nature == Selection::Nature::Classe) {
    r.classeGraphe = int(s.a);
    r.nomClasseGraphe = depuisAnsi(NomDeClasse(ctx_, s.niveau, s.a));
  } else if (selection_.categorie) {
    r.nomClasseGraphe = selection_.nom;
  }
  TFormParamImpression dialogue(ctx_, *textes_, std::move(r), [this](int n) { ouvrirAide(n); }, this);
  dialogue.exec();
}

void TQenEditForm::RapportExecute() {
  if (!texteOk() || analyseEnCours()) return;
  const Selection& s = selection_.selection;
  const uint32_t classe = s.nature == Selection::Nature::Classe && s.niveau == 4 ? s.a : 0;
  TDlgReportMng dialogue(ctx_, *textes_, classe, [this](int n) { ouvrirAide(n); }, this);
  dialogue.exec();
}

void TQenEditForm::ExportsGexfExecute() {
  if (!texteOk() || analyseEnCours()) return;
  TDlgExportsGEXFDansVarlen dialogue(ctx_, *textes_, this);
  dialogue.exec();
}

}  // namespace varlen
