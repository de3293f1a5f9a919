// The main window's word tools: the word dialog, the context and copy-text windows and
// the terminology extractor, and how the text view follows what they find.
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTimer>
#include <QVariant>

#include "analysis/selection.hpp"
#include "dialogs/TDlgExtracteurTerminologique.hpp"
#include "dialogs/TFormContexte.hpp"
#include "dialogs/TFormCopierTexte.hpp"
#include "frame/contexte.hpp"
#include "linguistic/pile_mots.hpp"
#include "ui/ImageTexte.hpp"
#include "ui/ListeItems.hpp"
#include "ui/TQenEditForm.hpp"
#include "ui/selection_texte.hpp"
#include "ui/textes.hpp"
#include "wordsearch/TDlgRechMot.hpp"
#include "wordsearch/criteres_mots.hpp"

namespace varlen {

// Opens the word windows on the right word or position, and moves the main view to what is found.
// Each window is created on first use and kept in a member. The context, copy-text and terminology
// windows need an analysed text and its word store, while the word dialog opens without them.
// montrerMot and montrerRecherche work the other way, carrying a word or a selection back to the
// text view and the result list. fermerOutilsRecherche has to run before the text is released.
void TQenEditForm::connecterOutilsRecherche() {
  // The pop-up menus pass their word to "Chercher": the word under the mouse in the text,
  // the item in the result list. From the menu bar or the keyboard, the dialog keeps its own.
  auto* source = new QObject(this);
  for (const char* nom : {"MenuTexte", "MenuItems"}) {
    QMenu* menu = findChild<QMenu*>(QString::fromLatin1(nom));
    if (!menu) continue;
    connect(menu, &QMenu::aboutToShow, source, [source, menu] { source->setProperty("menu", menu->objectName()); });
    connect(menu, &QMenu::aboutToHide, source,
            [source] { QTimer::singleShot(0, source, [source] { source->setProperty("menu", QVariant()); }); });
  }
  connect(action("Chercher"), &QAction::triggered, this, [this, source] {
    const QString menu = source->property("menu").toString();
    QString mot;
    if (menu == QLatin1String("MenuItems") && listeItems_->currentRow() >= 0)
      mot = ListeItems::nom(listeItems_->currentItem()->text()).remove(QLatin1Char('*')).trimmed();
    else if (menu == QLatin1String("MenuTexte"))
      mot = depuisAnsi(imageTexte_->motSousLaSouris());
    ChercherExecute(mot);
  });
  connect(action("Contexte"), &QAction::triggered, this, [this] { ContexteExecute(); });
  connect(action("CopierTexte"), &QAction::triggered, this, [this] { CopierTexteExecute(); });
  connect(action("Terminologie"), &QAction::triggered, this, &TQenEditForm::TerminologieExecute);
  connect(imageTexte_, &ImageTexte::titreClique, this, [this](int32_t position) { ContexteExecute(position); });
}

TScenParser& TQenEditForm::parseurCriteres() {
  // The parser is created at the first request and then shared; the reference stays valid as long
  // as the window keeps it.
  if (!parseurCriteres_) parseurCriteres_ = std::make_unique<TScenParser>(ctx_);
  return *parseurCriteres_;
}

TDlgRechMot* TQenEditForm::dialogueRecherche() const { return rechMot_; }
TFormContexte* TQenEditForm::fenetreContexte() const { return contexte_; }
TFormCopierTexte* TQenEditForm::fenetreCopie() const { return copieTexte_; }
TDlgExtracteurTerminologique* TQenEditForm::extracteur() const { return terminologie_; }

void TQenEditForm::ChercherExecute(const QString& mot) {
  if (!rechMot_) rechMot_ = new TDlgRechMot(*this, parseurCriteres(), this);
  // An empty word means that the caller has none to offer, so the dialog keeps what was typed
  // before.
  if (!mot.isEmpty()) rechMot_->setMot(mot);
  rechMot_->show();
  rechMot_->raise();
  rechMot_->activateWindow();
}

int32_t TQenEditForm::positionDuMotCible() const {
  // The word under the mouse comes first, then the current position of the extract, then its
  // start. The result is at least 1, so callers can treat 0 or less as "not given".
  const int32_t survol = imageTexte_->positionSousLaSouris();
  if (survol > 0) return survol;
  if (imageTexte_->extrait().positionCourante() > 0) return imageTexte_->extrait().positionCourante();
  return std::max<int32_t>(imageTexte_->extrait().positionDebut(), 1);
}

void TQenEditForm::ContexteExecute(int32_t position) {
  if (!etat_.texteOk || etat_.impressionEnCours || !ctx_.pileMots.estCree()) return;
  if (position <= 0) position = positionDuMotCible();
  if (!contexte_) contexte_ = new TFormContexte(*this, this);
  contexte_->show();
  contexte_->raise();
  // The context starts ten words before the target when there is room: position 50 starts at 40
  // and 12 at 2, while 11 starts at 11 itself, so the start does not fall below 1.
  contexte_->AfficherLeContexte(position, position < 12 ? position : position - 10);
}

void TQenEditForm::CopierTexteExecute(int32_t position, bool extraits) {
  if (!etat_.texteOk || etat_.impressionEnCours || !ctx_.pileMots.estCree()) return;
  // Unlike ContexteExecute, the mouse is not consulted: without a given position the current one
  // is taken, then the start of the extract.
  if (position <= 0) {
    position = imageTexte_->extrait().positionCourante();
    if (position <= 0) position = imageTexte_->extrait().positionDebut();
  }
  if (!copieTexte_) copieTexte_ = new TFormCopierTexte(*this, this);
  // The text is loaded before the window is shown, so it does not appear first with its former
  // content.
  copieTexte_->ChargerTexteSelectionne(position, extraits);
  copieTexte_->show();
  copieTexte_->raise();
}

void TQenEditForm::TerminologieExecute() {
  if (!etat_.texteOk || !ctx_.pileMots.estCree()) return;
  if (!terminologie_) terminologie_ = new TDlgExtracteurTerminologique(*this, this);
  terminologie_->show();
  terminologie_->raise();
  // The extraction is run at each call, even when the window already exists, so the list matches
  // the present text.
  terminologie_->Extraire();
}

void TQenEditForm::fermerOutilsRecherche() {
  // The windows read the text store: none may outlive the text.
  if (contexte_) contexte_->close();
  delete copieTexte_;
  if (terminologie_) {
    terminologie_->close();
    delete terminologie_;
  }
  // The word dialog is the one window kept from one text to the next, so it is told to let go of
  // the old text.
  if (rechMot_) rechMot_->nouveauTexte();
}

void TQenEditForm::montrerMot(const NoeudMot* mot) {
  if (!mot || !etat_.texteOk) return;
  // The view starts at the beginning of the word's proposition, so the word is read in its
  // setting, while the current position is set on the word itself.
  imageTexte_->afficherTexteDepuis(debutProposition(mot)->position);
  imageTexte_->extrait().setPositionCourante(mot->position);
  imageTexte_->redessiner();
  afficherPanneauMots(QString::number(mot->position) + QLatin1Char('/') + QString::number(ctx_.pileMots.positionMax()));
}

bool TQenEditForm::montrerRecherche(const Selection& s, const QString& nom) {
  if (!etat_.texteOk || !ctx_.analyse) return false;
  SelectionGraphe g;
  g.selection = s;
  // Tested before anything is changed: a search without a matching proposition leaves the present
  // selection and graph as they were.
  if (selectionTexte(g).propositions.empty()) return false;
  appliquerSelection(g, nom);
  // The result list follows when it shows the item.
  const uint32_t id = s.nature == Selection::Nature::EntreeScenario ? uint32_t(s.ligne) : s.a;
  for (int r = 0; r < listeItems_->count(); ++r) {
    // Number and name must both agree, because a row's index has another meaning in each kind of
    // list: class 12 and relation 12 share a number but not a name. When no row agrees the
    // selection still stands and the result is true.
    const LigneItem* l = listeItems_->ligne(r);
    if (l && uint32_t(l->index) == id &&
        ListeItems::nom(l->texte).remove(QLatin1Char('*')).trimmed().compare(nom, Qt::CaseInsensitive) == 0) {
      listeItems_->setCurrentRow(r);
      listeItems_->setItemMontre(r);
      listeItems_->scrollToItem(listeItems_->item(r));
      break;
    }
  }
  return true;
}

}  // namespace varlen
