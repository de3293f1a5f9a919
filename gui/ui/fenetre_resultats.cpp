// The results of the main window: the function list, the item list of each function
// (classes, relations, categories, style, Scenario tree, lemmas, bursts of an episode),
// the actant/acted filter, item clicks and the explanation page.
#include <QAction>
#include <QCheckBox>
#include <QFileInfo>
#include <QLabel>
#include <QTabWidget>
#include <QTextBrowser>
#include <QToolButton>

#include "analysis/analyse.hpp"
#include "analysis/classification.hpp"
#include "analysis/contexte_analyse.hpp"
#include "analysis/statistiques.hpp"
#include "frame/contexte.hpp"
#include "frame/contexte_types.hpp"
#include "frame/encodage.hpp"
#include "frame/options.hpp"
#include "linguistic/lemmes.hpp"
#include "linguistic/pile_mots.hpp"
#include "linguistic/scenario.hpp"
#include "linguistic/semantique.hpp"
#include "ui/ImageGraphe.hpp"
#include "ui/ImageTexte.hpp"
#include "ui/ListeFonctions.hpp"
#include "ui/ListeItems.hpp"
#include "ui/TQenEditForm.hpp"
#include "ui/explications.hpp"
#include "ui/messages_fenetre.hpp"
#include "ui/textes.hpp"

namespace varlen {

namespace {

// Fills the item list for the chosen function and turns a chosen item into the selection that the
// text view and the graph show. ShowFunction clears the list, builds rows according to the
// function's nature and refreshes the explanation. A row's index is a class number, a relation
// position, a lemma number or a burst position depending on that nature, and ListBoxItemsClick
// reads it back with the same key. Category and style rows are instead tied by position to
// diagnostic_. New selections of classes, relations, lemmas and bursts go through
// appliquerSelection, which keeps selection_, graph and text view in agreement.
constexpr int kMaxRelations = 12000;
constexpr int kMsgSelectionnez = 886;
constexpr int kMsgTrouve = 880;
constexpr int kMsgMotsEquivalents = 381;
constexpr int kMsgDansCeTexte = 274;
constexpr int kMsgAjouterScenario = 887;
constexpr int kMsgRelationsPartant = 382;
constexpr int kMsgEtAllantVers = 383;
constexpr int kMsgDefinitionRelation = 888;
constexpr int kMsgDefinitionRafale = 889;
constexpr int kMsgDefinitionEpisode = 890;
constexpr int kMsgRafaleSur = 567;
constexpr int kMsgDuTexte = 568;
constexpr int kMsgLongueur = 569;
constexpr int kMsgRafales = 570;
constexpr int kMsgAffichezEpisodes = 571;
constexpr int kMsgCategorie = 76;
constexpr int kMsgMots = 480;
constexpr int kMsgOntologie = 695;
constexpr int kMsgVerbe = 881;
constexpr int kMsgAdjectif = 882;
constexpr int kMsgOccurrences = 1259;
constexpr int kMsgDe = 77;
constexpr int kMsgAucunScenario = 455;
constexpr int kMsgContenuScenario = 296;
constexpr int kMsgDocuments = 717;
constexpr int kMsgRemarquables = 566;
constexpr int kMsgEpisodesDetectes = 563;
constexpr int kMsgFichiersSelectionnes = 810;

// Pads to at least four digits, so 42 gives 0042; a longer number such as 12345 is kept whole.
QString quatreChiffres(int64_t n) { return QStringLiteral("%1").arg(n, 4, 10, QLatin1Char('0')); }

// Level of the classes of a class-level function.
int niveauDeNature(int n) {
  // Zero stands for "not a class list": ShowFunction uses it to disable the actant/acted boxes,
  // and choisirDansLaListe to see that another function is needed.
  switch (n) {
    case nature::References: return 1;
    case nature::Univers2: return 2;
    case nature::Univers1: return 3;
    case nature::Scenario: return 4;
    default: return 0;
  }
}

// Length of a span as a percentage of the text, in four characters with one decimal.
QString pourcentageTexte(int32_t debut, int32_t fin, int32_t N) {
  // From word 500 to word 750 in a text of 2000 gives 12.5. An empty text gives 0.0 and avoids a
  // division by zero.
  const double p = N > 0 ? double(fin - debut) / double(N) * 100.0 : 0.0;
  return QStringLiteral("%1").arg(p, 4, 'f', 1);
}

// The highlight criterion of a burst of a word category (minus a statistics index).
bool critereDeRafale(int32_t id, int16_t& type, int16_t& valeur) {
  // The identifier is negative and its opposite falls in one of four ranges, each with its own
  // type: -23 gives 23, hence type 3 and value 3. Outside the ranges the result is false and both
  // outputs are left untouched.
  const int i = -id;
  if (i >= 4 && i <= 7) type = 2, valeur = int16_t(i - 3);
  else if (i >= 21 && i <= 30) type = 3, valeur = int16_t(i - 20);
  else if (i >= 33 && i <= 39) type = 4, valeur = int16_t(i - 32);
  else if (i >= 70 && i <= 76) type = 6, valeur = int16_t(i - 69);
  else return false;
  return true;
}

}  // namespace

int TQenEditForm::nombreEpisodes() const {
  int n = 0;
  // Counts the episode entries of the function list, not the episodes of the analysis, so the
  // result follows what the list holds.
  for (int i = 0; i < listeFonctions_->nombre(); ++i)
    if (listeFonctions_->fonction(i).nature == nature::Episode) ++n;
  return n;
}

QString TQenEditForm::nomClasse(int niveau, uint32_t id) const {
  return depuisAnsi(NomDeClasse(ctx_, niveau, id));
}

void TQenEditForm::fermerResultats(bool resultatsMontres) {
  // First of all, because the word windows read the text store and the results that are about to
  // be emptied.
  fermerOutilsRecherche();
  supprimerListeEnLecture();
  ctx_.etat.reanalyseEnCours = false;
  // The counts of the noun dictionary are cleared only when results had been shown; the dictionary
  // itself stays loaded.
  if (resultatsMontres && ctx_.dictionnaireSubstantifs) ctx_.dictionnaireSubstantifs->effacerComptes();
  if (ctx_.analyse) ctx_.analyse->reinitialiser();
  // The empty selection is also handed to the graph, which would otherwise keep one that refers to
  // classes of the closed analysis.
  selection_ = SelectionGraphe{};
  if (graphe_) graphe_->setSelection(selection_);
  diagnostic_.vider();
}

// ---------------------------------------------------------------------------------
// Function list

void TQenEditForm::fonctionPrecedente() {
  if (!etat_.texteOk || listeFonctions_->nombre() == 0) return;
  // Works from the last function shown, so it has a starting point even when none is current. At
  // the first one the index stays at 0 and the same function is shown again.
  ShowFunction(std::max(0, etat_.derniereFonction - 1));
}

void TQenEditForm::fonctionSuivante() {
  if (!etat_.texteOk || listeFonctions_->nombre() == 0) return;
  ShowFunction(std::min(listeFonctions_->nombre() - 1, etat_.derniereFonction + 1));
}

void TQenEditForm::ShowFunction(int index) {
  // An index out of range is ignored here, which lets callers pass fixed function numbers without
  // checking the length of the list.
  if (!etat_.texteOk || index < 0 || index >= listeFonctions_->nombre() || !ctx_.analyse) return;
  AfficheMessage(textes_->msg(kMsgSelectionnez));
  listeFonctions_->setCurrentRow(index);
  etat_.fonctionCourante = index;
  etat_.derniereFonction = index;
  const FonctionResultat f = listeFonctions_->fonction(index);
  const int niveau = niveauDeNature(f.nature);
  // The actant/acted boxes make sense only for classes; for the other natures they are greyed but
  // keep their state.
  const bool filtre = niveau != 0;
  caseActant_->setEnabled(filtre);
  caseActe_->setEnabled(filtre);
  action("ToutReduire")->setVisible(f.nature == nature::Scenario);
  action("ToutDevelopper")->setVisible(f.nature == nature::Scenario);
  action("AjouterScenario")->setVisible(f.nature != nature::Scenario);
  action("InsererScenario")->setVisible(f.nature != nature::Scenario);
  listeItems_->setToolTip(QString());
  listeItems_->vider();
  // Emptied together with the list: row r of a category or style list is described by entry r of
  // diagnostic_, and a leftover entry would describe the wrong row.
  diagnostic_.vider();
  const bool alpha = ctx_.options.commutateur(opt::TriAlphabetique);
  switch (f.nature) {
    case nature::References:
    case nature::Univers1:
    case nature::Univers2:
      AfficheInfos(textes_->msg(f.nature == nature::References ? 288 : f.nature == nature::Univers1 ? 293 : 294));
      listeItems_->remplir(lignesClasses(niveau), false, true);
      break;
    case nature::Scenario: {
      // A Scenario can be loaded without having an index; the tree is built only when it has one,
      // otherwise the list stays empty under a message.
      const bool avecScenario = ctx_.scenario && ctx_.scenario->AIndex();
      if (avecScenario) {
        QString nom = QFileInfo(depuisUtf8(ctx_.options.texte(opt::FichierScenario))).completeBaseName().toLower();
        AfficheInfos(textes_->msg(kMsgContenuScenario) + premiereMajuscule(nom));
        listeItems_->remplir(lignesScenario(), true, true);
        // The list has just been rebuilt with its branches open, so those the user had closed are
        // folded again from the saved state.
        listeItems_->masquerBranches(etat_.branchesMasquees);
      } else {
        AfficheInfos(textes_->msg(kMsgAucunScenario));
      }
      break;
    }
    case nature::Relations: {
      // Relations are listed at the level of the relations base, and the information text changes
      // with it; level 4 also depends on a Scenario being indexed.
      const int base = ctx_.analyse->niveauRelations;
      int info = 298;
      if (base == 2 || base == 3) info = 292;
      else if (base == 4) info = (ctx_.scenario && ctx_.scenario->AIndex()) ? 526 : kMsgAucunScenario;
      AfficheInfos(textes_->msg(info));
      listeItems_->remplir(lignesRelations(base), false, true);
      break;
    }
    case nature::Categories:
      AfficheInfos(textes_->msg(f.sousNature == 2 ? 290 : 295));
      ListerCategories(diagnostic_, f.sousNature == 2, *ctx_.statistiques, ctx_.catalogue, &vue_);
      // Has to follow ListerCategories, since the colours are looked up in the entries of
      // diagnostic_.
      colorierLignesCategories();
      // The area and actors graphs have nothing to show for a category.
      if (typeGraphe() == 1 || typeGraphe() == 5) choisirTypeGraphe(2);
      break;
    case nature::Style:
      AfficheInfos(textes_->msg(291));
      remplirStyle();
      break;
    case nature::Verbes:
    case nature::Adjectifs:
    case nature::Substantifs:
      AfficheInfos(textes_->msg(f.nature == nature::Verbes ? 854 : f.nature == nature::Adjectifs ? 855 : 852));
      listeItems_->remplir(lignesLemmes(f.nature), false, true);
      break;
    case nature::Episode:
      AfficheInfos(textes_->msg(kMsgDefinitionEpisode));
      montrerEpisode(f.episode);
      break;
    default:
      break;
  }
  // Category and style rows must keep their order, because clicks and colours find their entry in
  // diagnostic_ by row number. Episode rows keep the order of the bursts.
  if (alpha && f.nature != nature::Style && f.nature != nature::Categories && f.nature != nature::Episode)
    listeItems_->trier(true);
  // Comes last so that its two messages replace those of the function when the text has no words.
  if (ctx_.pileMots.nombreMots() == 0) {
    AfficheInfos(textes_->msg(1175));
    AfficheMessage(textes_->msg(1176));
  }
  remplirExplication();
}

std::vector<LigneItem> TQenEditForm::lignesClasses(int niveau) const {
  std::vector<LigneItem> lignes;
  const ContexteAnalyse& a = *ctx_.analyse;
  // The lists are indexed by the level itself, and the order of the rows is that of the list
  // unless ShowFunction sorts them afterwards.
  for (uint32_t id : a.listes[size_t(niveau)]) {
    const int32_t f = a.frequence(niveau, id);
    if (f < a.seuilClasses) continue;
    LigneItem l;
    // Columns are separated by tabs: the name first, then the count. ListBoxItemsClick takes the
    // count from the second column, so a new column has to be added after it.
    l.texte = nomClasse(niveau, id) + QLatin1Char('\t') + quatreChiffres(f);
    // The filter both adds the percentage and decides whether the class is kept.
    if (!ajouterPourcentageActant(l.texte, niveau, id, f)) continue;
    l.index = int32_t(id);
    l.compte = f;
    lignes.push_back(std::move(l));
  }
  return lignes;
}

// With one of the two boxes cleared, the share of the class's occurrences before (or
// after) the first verb of their proposition; classes below one half are left out.
bool TQenEditForm::ajouterPourcentageActant(QString& ligne, int niveau, uint32_t id, int32_t f) const {
  // With both boxes checked no class is left out and the line gets no percentage.
  if (!etat_.masqueActant && !etat_.masqueActe) return true;
  const Relations& r = ctx_.analyse->relations;
  // A Scenario group counts as many occurrences as its sub-groups: so do its actants.
  const int64_t avant = niveau == 4 && ctx_.scenario
                            ? TotalDuGroupe(*ctx_.scenario, id, [&r](uint32_t g) { return int64_t(r.actant(4, g)); })
                            : int64_t(r.actant(niveau, id));
  // Whole percentages, rounded down: 30 occurrences out of 40 before the verb give 75. With the
  // acted hidden the class is listed at 75%; with the actants hidden it scores 100 - 75 = 25 and
  // is left out. A class at exactly 50 is kept in both cases.
  const int part = f > 0 ? int(avant * 100 / f) : 0;
  const int pourcentage = etat_.masqueActant ? 100 - part : part;
  if (pourcentage < 50) return false;
  ligne += QStringLiteral("\t(") + QString::number(pourcentage) + QStringLiteral("%)");
  return true;
}

std::vector<LigneItem> TQenEditForm::lignesRelations(int niveau) const {
  std::vector<LigneItem> lignes;
  const Relations& r = ctx_.analyse->relations;
  // classees gives positions in relations() in the order to be listed, so stopping at
  // kMaxRelations keeps the front of that order.
  for (uint32_t i : r.classees(niveau)) {
    if (int(lignes.size()) >= kMaxRelations) break;
    const Relation& rel = r.relations()[i];
    const Paire& p = rel.paire(niveau);
    // A zero means that one end has no class at this level, and equal ends would make a relation
    // of a class with itself; neither is listed.
    if (p.first == 0 || p.second == 0 || p.first == p.second) continue;
    if (niveau == 4 && (!ctx_.scenario || !ctx_.scenario->estVisible(p.first) || !ctx_.scenario->estVisible(p.second)))
      continue;
    LigneItem l;
    // Levels start at 1 and the array of counts at 0.
    const int32_t c = rel.compte[size_t(niveau - 1)];
    l.texte = QLatin1Char('(') + nomClasse(niveau, p.first) + QStringLiteral(" > ") + nomClasse(niveau, p.second) +
              QStringLiteral(")\t") + quatreChiffres(c);
    // The position in relations(), not a class number: ListBoxItemsClick and choisirDansLaListe
    // use it to find the pair again.
    l.index = int32_t(i);
    l.compte = c;
    lignes.push_back(std::move(l));
  }
  return lignes;
}

// The Scenario tree: by frequency, each visible top group followed by its retained
// sub-groups; alphabetically, the retained groups flat.
std::vector<LigneItem> TQenEditForm::lignesScenario() const {
  std::vector<LigneItem> lignes;
  const ContexteAnalyse& a = *ctx_.analyse;
  const Scenario& s = *ctx_.scenario;
  auto ajouter = [&](uint32_t id) {
    const int32_t f = a.frequence(4, id);
    // The second test matters when the threshold is 0, where groups that do not occur would
    // otherwise be listed.
    if (f < a.seuilClasses || f <= 0) return;
    const ClasseScenario& c = s.classe(id);
    LigneItem l;
    // The third column holds the depth, so the percentage of the filter comes fourth here, where
    // class lists have it third.
    l.texte = depuisAnsi(c.libelle) + QLatin1Char('\t') + quatreChiffres(f) + QLatin1Char('\t') +
              QString::number(c.profondeur);
    if (!ajouterPourcentageActant(l.texte, 4, id, f)) return;
    l.index = int32_t(id);
    l.compte = f;
    l.profondeur = c.profondeur;
    // A first answer from the Scenario alone: the next class is deeper. The loop at the end
    // replaces it, as that sub-group may not have been listed.
    l.aEnfants = id < s.nombreClasses() && s.classe(id + 1).profondeur > c.profondeur;
    lignes.push_back(std::move(l));
  };
  for (uint32_t haut : a.listes[4]) {
    // The top group may itself be rejected by ajouter; its sub-groups are still tried.
    ajouter(haut);
    const int profondeur = s.classe(haut).profondeur;
    // Classes are numbered so that the descendants of a group follow it directly. With depths 1,
    // 2, 3, 2, 1 the loop started from the first class takes the next three and stops at the
    // second 1.
    for (uint32_t id = haut + 1; id <= s.nombreClasses() && s.classe(id).profondeur > profondeur; ++id)
      if (s.estVisible(id)) ajouter(id);
  }
  // A group keeps its expand sign only when one of its sub-groups is listed.
  for (size_t i = 0; i < lignes.size(); ++i)
    lignes[i].aEnfants = i + 1 < lignes.size() && lignes[i + 1].profondeur > lignes[i].profondeur;
  return lignes;
}

std::vector<LigneItem> TQenEditForm::lignesLemmes(int n) const {
  std::vector<LigneItem> lignes;
  const int32_t seuil = ctx_.analyse->seuilClasses;
  // One colour for the whole list, chosen by word category, as the rows themselves carry no
  // category.
  const QColor couleur = couleurOption(ctx_.options, n == nature::Verbes ? 1 : n == nature::Adjectifs ? 4 : 8);
  auto ajouter = [&](int32_t numero, int64_t compte, std::string_view lemme) {
    if (compte < seuil || compte <= 0) return;
    LigneItem l;
    l.texte = depuisAnsi(lemme) + QLatin1Char('\t') + quatreChiffres(compte);
    // The lemma's number in its own dictionary or index. It is unique only within one category,
    // which is why the click passes the category along with it.
    l.index = numero;
    l.compte = int(compte);
    l.couleur = couleur;
    lignes.push_back(std::move(l));
  };
  if (n == nature::Substantifs) {
    // Nouns are counted in their dictionary, verbs and adjectives in lemma indexes. Where the
    // source has not been loaded the list is simply empty.
    if (const DictionnaireSubstantifs* d = ctx_.dictionnaireSubstantifs.get())
      for (int32_t numero : d->listeTriee()) ajouter(numero, d->compte(numero), d->texte(numero));
  } else {
    const IndexLemmes* index = n == nature::Verbes ? ctx_.indexVerbes.get() : ctx_.indexAdjectifs.get();
    if (index)
      for (int32_t numero : index->lemmesParFrequence()) ajouter(numero, index->compte(numero), index->texte(numero));
  }
  return lignes;
}

void TQenEditForm::remplirStyle() {
  EtatTexte texte;
  texte.jetons = ctx_.pileMots.nombreMots();
  texte.resultatsAffiches = true;
  DiagnostiquerStyle(diagnostic_, true, *ctx_.statistiques, texte, ctx_.catalogue, &vue_);
  // The lines the window adds: documents, remarkable propositions, episodes.
  auto ajouter = [&](int64_t nombre, int message, int16_t code) {
    // The arrays of diagnostic_ have a fixed size. When they are full the line is dropped
    // altogether, since a row without an entry could not be explained when clicked.
    if (diagnostic_.nombre >= ListeDiagnostic::MAX_LIGNES) return;
    listeItems_->ajouterLigne(QString::number(nombre) + QLatin1Char(' ') + textes_->msg(message));
    // The code goes at the position of the row just added, and the count moves on only afterwards,
    // so rows and entries advance together.
    diagnostic_.type[size_t(diagnostic_.nombre)] = code;
    ++diagnostic_.nombre;
  };
  const ContexteAnalyse& a = *ctx_.analyse;
  // The number of documents is worth a line only from two upwards.
  if (ctx_.pileFichiers->Nombre() > 1) ajouter(ctx_.pileFichiers->Nombre(), kMsgFichiersSelectionnes, kMsgDocuments);
  if (!a.rafales.rafales.empty()) ajouter(a.remarquables.retenues, kMsgRemarquables, kMsgRemarquables);
  if (!a.rafales.episodes.empty()) ajouter(int64_t(a.rafales.episodes.size()), kMsgEpisodesDetectes, kMsgEpisodesDetectes);
  // Set after the added lines are in place, so that the diagnosis is marked complete with them
  // included.
  diagnostic_.valide = true;
  // Each diagnosis line takes the colour of the category its explanation shows.
  for (int r = 0; r < listeItems_->count() && r < diagnostic_.nombre; ++r) {
    const int type = TypeDeLigneStyle(diagnostic_.type[size_t(r)]);
    // Types 2 to 6 use colours 1 to 5; other lines, such as the number of documents, keep the
    // default colour.
    if (type >= 2 && type <= 6) listeItems_->setCouleurLigne(r, couleurOption(ctx_.options, type - 1));
  }
}

// Category and style lines take the colour of their category.
void TQenEditForm::colorierLignesCategories() {
  const int n = listeItems_->count();
  // Bounded by the size of the arrays as well as by the list, so a list longer than MAX_LIGNES
  // cannot read past the end of type.
  for (int r = 0; r < n && r < ListeDiagnostic::MAX_LIGNES; ++r) {
    const int type = diagnostic_.type[size_t(r)];
    const int code = type >= 2 && type <= 6 ? type - 1 : 0;
    if (code) listeItems_->setCouleurLigne(r, couleurOption(ctx_.options, code));
  }
}

void TQenEditForm::montrerEpisode(int n) {
  const ContexteAnalyse& a = *ctx_.analyse;
  // Episodes are numbered from 1 and stored from 0: episode 3 is element 2. A number outside the
  // analysis leaves the list empty.
  if (n < 1 || n > int(a.rafales.episodes.size())) return;
  const Episode& ep = a.rafales.episodes[size_t(n - 1)];
  std::vector<LigneItem> lignes;
  int bursts = 0;
  for (int i = 0; i < int(a.rafales.rafales.size()); ++i) {
    const Rafale& r = a.rafales.rafales[size_t(i)];
    if (r.episode != n) continue;
    ++bursts;
    LigneItem l;
    l.texte = depuisAnsi(NomDeRafale(ctx_, r.identifiant)) + QLatin1Char('\t') + quatreChiffres(r.occurrences);
    // Position among the bursts of the whole text, not within the episode, because cliquerRafale
    // looks it up in the complete array.
    l.index = i;
    l.compte = r.occurrences;
    lignes.push_back(std::move(l));
  }
  listeItems_->remplir(std::move(lignes), false, false);
  AfficheMessage(textes_->msg(msg::Episode) + QLatin1Char(' ') + QString::number(n) + QStringLiteral(" : ") +
                 QString::number(bursts) + QLatin1Char(' ') + textes_->msg(kMsgRafales) + QStringLiteral(", ") +
                 textes_->msg(kMsgLongueur) + QStringLiteral(" : ") +
                 pourcentageTexte(ep.debut, ep.fin, ctx_.pileMots.positionMax()) + QStringLiteral("% ") +
                 textes_->msg(kMsgDuTexte) + QStringLiteral(". "));
  // The hint about showing episodes is needed only while graph 4 is not already in view.
  if (!(ongletsGraphe_->isVisible() && typeGraphe() == 4)) listeItems_->setToolTip(textes_->msg(kMsgAffichezEpisodes));
  // Only the episode and the burst change; the rest of the selection stays. -1 means that no burst
  // of the episode has been chosen yet.
  selection_.episode = n;
  selection_.rafale = -1;
  graphe_->setSelection(selection_);
  imageTexte_->afficherTexteDepuis(ep.debut);
  // Limits the text view to the episode, after the view has been moved to its start.
  imageTexte_->limiterA(ep.debut, ep.fin);
  imageGraphe_->redessiner();
}

// ---------------------------------------------------------------------------------
// Item clicks

void TQenEditForm::ListBoxItemsClick(int row) {
  if (!etat_.texteOk || etat_.impressionEnCours || etat_.fonctionCourante < 0 || !ctx_.analyse) return;
  // Clicks may come without a valid row, so the line is checked before it is used; the current
  // function then tells how to read its index.
  const LigneItem* l = listeItems_->ligne(row);
  if (!l) return;
  const FonctionResultat f = listeFonctions_->fonction(etat_.fonctionCourante);
  const QString nom = ListeItems::nom(l->texte);
  const QString compte = l->texte.section(QLatin1Char('\t'), 1, 1).trimmed();
  switch (f.nature) {
    case nature::References:
    case nature::Univers1:
    case nature::Univers2: {
      const int niveau = niveauDeNature(f.nature);
      AfficheInfos(textes_->msg(kMsgTrouve) + compte + textes_->msg(kMsgMotsEquivalents) + nom +
                   QStringLiteral("\",") + textes_->msg(kMsgDansCeTexte));
      AfficheMessage(textes_->msg(kMsgAjouterScenario));
      selectionnerClasse(niveau, uint32_t(l->index));
      break;
    }
    case nature::Scenario:
      AfficheMessage(textes_->msg(kMsgOntologie));
      selectionnerClasse(4, uint32_t(l->index));
      break;
    case nature::Relations: {
      const int niveau = ctx_.analyse->niveauRelations;
      // The index is trusted as a position in relations(), which holds as long as the list was
      // filled by lignesRelations for this same analysis.
      const Relation& rel = ctx_.analyse->relations.relations()[size_t(l->index)];
      const Paire p = rel.paire(niveau);
      const QString a = nomClasse(niveau, p.first), b = nomClasse(niveau, p.second);
      AfficheMessage(textes_->msg(kMsgTrouve) + compte + textes_->msg(kMsgRelationsPartant) + QLatin1Char('(') + a +
                     QLatin1Char(')') + textes_->msg(kMsgEtAllantVers) + b + QStringLiteral("),") +
                     textes_->msg(kMsgDansCeTexte));
      AfficheInfos(textes_->msg(kMsgDefinitionRelation));
      SelectionGraphe s;
      s.selection = Selection::relation(niveau, p.first, p.second);
      appliquerSelection(s, nom);
      break;
    }
    case nature::Categories:
      // The row number is passed instead of l->index, since diagnostic_ is ordered like the list.
      SelectionnerCategorie(diagnostic_, int16_t(row), criteres_, ctx_.catalogue, &vue_);
      break;
    case nature::Style: {
      InfosExplication infos;
      infos.propositionsRetenues = ctx_.analyse->remarquables.retenues;
      infos.documents = ctx_.pileFichiers->Nombre();
      ExpliquerDiagnostic(diagnostic_, int16_t(row), *ctx_.statistiques, infos, criteres_, ctx_.catalogue, &vue_);
      break;
    }
    case nature::Verbes:
    case nature::Adjectifs:
    case nature::Substantifs: {
      // Leaves without marking the row, unlike the other cases, which reach setItemMontre at the
      // end.
      if (l->compte < ctx_.analyse->seuilClasses) return;
      const uint8_t categorie = f.nature == nature::Verbes ? code::Verbe : f.nature == nature::Adjectifs ? code::Adjectif : code::Substantif;
      AfficheMessage(textes_->msg(kMsgAjouterScenario));
      QString quoi = f.nature == nature::Verbes     ? textes_->msg(kMsgVerbe)
                     : f.nature == nature::Adjectifs ? textes_->msg(kMsgAdjectif)
                                                     : QLatin1Char(' ') + textes_->msg(kMsgOccurrences) + textes_->msg(kMsgDe);
      AfficheInfos(textes_->msg(kMsgTrouve) + compte + quoi + QLatin1Char('"') + nom + QLatin1Char('"') +
                   textes_->msg(kMsgDansCeTexte));
      SelectionGraphe s;
      // The category is part of the selection because the same number can exist among verbs,
      // adjectives and nouns.
      s.selection = Selection::entree(l->index, categorie);
      appliquerSelection(s, nom);
      break;
    }
    case nature::Episode:
      cliquerRafale(l->index);
      break;
    default:
      break;
  }
  // Done last, because showing or explaining an item must not leave the mark on the previous row.
  listeItems_->setItemMontre(row);
}

void TQenEditForm::cliquerRafale(int index) {
  const ContexteAnalyse& a = *ctx_.analyse;
  // The index may come from the graph as well as from the list, so it is checked against the
  // analysis.
  if (index < 0 || index >= int(a.rafales.rafales.size())) return;
  const Rafale& r = a.rafales.rafales[size_t(index)];
  const int32_t N = ctx_.pileMots.positionMax();
  const QString longueur = pourcentageTexte(r.premiere, r.derniere, N);
  const QString mot = depuisAnsi(NomDeRafale(ctx_, r.identifiant));
  SelectionGraphe s;
  // The selection starts afresh, and without this copy a click on a burst would lose the episode
  // it belongs to.
  s.episode = selection_.episode;
  s.rafale = index;
  // The sign tells the two kinds apart: a positive identifier is a class at the level of the
  // relations base, the others are word categories, numbered by the opposite of a statistics
  // index.
  if (r.identifiant > 0) {
    AfficheMessage(textes_->msg(kMsgRafaleSur) + QString::number(r.occurrences) + textes_->msg(kMsgMotsEquivalents) +
                   mot + QStringLiteral("\", ") + textes_->msg(kMsgLongueur) + QStringLiteral(" : ") + longueur +
                   QStringLiteral("% ") + textes_->msg(kMsgDuTexte) + QLatin1Char('.'));
    s.selection = Selection::classe(a.niveauRelations, uint32_t(r.identifiant));
  } else {
    AfficheMessage(textes_->msg(kMsgRafaleSur) + textes_->msg(kMsgCategorie) + QStringLiteral(" \"") + mot +
                   QStringLiteral("\", ") + QString::number(r.occurrences) + QLatin1Char(' ') +
                   textes_->minuscule(kMsgMots) + QStringLiteral(", ") + textes_->msg(kMsgLongueur) +
                   QStringLiteral(" : ") + longueur + QStringLiteral("% ") + textes_->msg(kMsgDuTexte) +
                   QLatin1Char('.'));
    int16_t type = 0, valeur = 0;
    s.categorie = true;
    // An identifier that matches no category range leaves the criteria empty; the selection is
    // still applied as a category.
    if (critereDeRafale(r.identifiant, type, valeur)) s.criteres.ajouter(type, valeur);
  }
  AfficheInfos(textes_->msg(kMsgDefinitionRafale));
  // Must come before limiterA: it shows the selection over the whole text, and the limit then
  // narrows that view to the burst.
  appliquerSelection(s, mot);
  // The text view covers the burst's span only.
  imageTexte_->limiterA(r.premiere, r.derniere);
}

bool TQenEditForm::choisirDansLaListe(int niveau, uint32_t classe, uint32_t paireA, uint32_t paireB) {
  if (etat_.fonctionCourante < 0 || !ctx_.analyse) return false;
  const int n = listeFonctions_->fonction(etat_.fonctionCourante).nature;
  // Both ends are needed for a relation; otherwise the click is treated as one on the class, even
  // in the relations list.
  const bool relation = n == nature::Relations && paireA && paireB;
  // When the list on show belongs to another level, the function of the wanted level is opened
  // first: level 2 opens function 2, level 1 function 3. The search below then runs on the new
  // rows.
  if (!relation && niveauDeNature(n) != niveau) {
    const int fonctions[5] = {3, 3, 2, 1, 4};
    ShowFunction(fonctions[std::clamp(niveau, 1, 4)]);
  }
  const Relations& r = ctx_.analyse->relations;
  for (int row = 0; row < listeItems_->count(); ++row) {
    const LigneItem* l = listeItems_->ligne(row);
    // A relation is recognised by its pair in the same order, so A > B does not find B > A.
    const bool trouvee = relation ? r.relations()[size_t(l->index)].paire(niveau) == Paire{paireA, paireB}
                                  : uint32_t(l->index) == classe;
    if (!trouvee) continue;
    listeItems_->setCurrentRow(row);
    listeItems_->scrollToItem(listeItems_->item(row));
    // Takes the same path as a click by the user, so messages, selection and marked row come out
    // alike.
    ListBoxItemsClick(row);
    return true;
  }
  // False hands the choice back to the caller; clicGraphe then applies the selection itself.
  if (relation || classe == 0) return false;
  // A class the list leaves out (below the threshold, or filtered): chosen all the same.
  listeItems_->setCurrentRow(-1);
  // No row stands for this class, so the former mark is removed and cannot be taken for the new
  // selection.
  listeItems_->setItemMontre(-1);
  const QString nom = nomClasse(niveau, classe);
  AfficheInfos(textes_->msg(kMsgTrouve) + QString::number(ctx_.analyse->frequence(niveau, classe)) +
               textes_->msg(kMsgMotsEquivalents) + nom + QStringLiteral("\",") + textes_->msg(kMsgDansCeTexte));
  selectionnerClasse(niveau, classe);
  return true;
}

// ---------------------------------------------------------------------------------
// Selections

void TQenEditForm::selectionnerClasse(int niveau, uint32_t id) {
  SelectionGraphe s;
  s.selection = Selection::classe(niveau, id);
  appliquerSelection(s, nomClasse(niveau, id));
}

// The new selection: extract mode in the text view, graph of the selection.
void TQenEditForm::appliquerSelection(const SelectionGraphe& s, const QString& nom) {
  selection_ = s;
  // The caller's name is put on the window's own copy before the graph receives it.
  selection_.nom = nom;
  criteres_.vider();
  // The graph goes to the level of a selected class or relation. For categories, lemmas and
  // remarkable propositions, which have no such level, it returns to the base set in the options.
  if (!s.categorie && (s.selection.nature == Selection::Nature::Classe || s.selection.nature == Selection::Nature::Relation))
    graphe_->setNiveau(s.selection.niveau);
  else
    graphe_->setNiveau(ctx_.options.baseRelations());
  graphe_->setSelection(selection_);
  // The text view receives the selection as propositions with a matching test, worked out by
  // selectionTexte from the same selection_ as the graph.
  imageTexte_->montrerSelection(selectionTexte(selection_));
  imageGraphe_->redessiner();
}

SelectionTexte TQenEditForm::selectionTexte(const SelectionGraphe& s) const {
  SelectionTexte t;
  // The search starts at the node after the first one, and at null when the store is empty.
  const NoeudMot* premier = ctx_.pileMots.premier() ? ctx_.pileMots.premier()->suivant : nullptr;
  if (s.categorie) {
    t.genre = SelectionTexte::Genre::Categorie;
    t.criteres = s.criteres;
    // A copy for the lambda to capture by value, so it does not depend on the lifetime of the
    // argument.
    const CriteresSurlignage criteres = s.criteres;
    // One accepted word is enough to retain its proposition.
    t.propositions = propositionsOu(premier, [criteres](const NoeudMot& n) { return criteres.accepte(n.attributs.categorie); });
    return t;
  }
  const Selection sel = s.selection;
  const Scenario* scenario = ctx_.scenario.get();
  switch (sel.nature) {
    case Selection::Nature::Classe: t.genre = SelectionTexte::Genre::Classe; break;
    case Selection::Nature::Relation: t.genre = SelectionTexte::Genre::Relation; break;
    case Selection::Nature::Remarquables: t.genre = SelectionTexte::Genre::Remarquables; break;
    case Selection::Nature::EntreeScenario:
      t.genre = SelectionTexte::Genre::EntreeScenario;
      t.categorieEntree = sel.categorie;
      break;
    // Without a selection the list of propositions stays empty, which montrerRecherche reads as
    // "nothing found".
    default: return t;
  }
  // The selection is copied into the test but the Scenario only by pointer: a SelectionTexte must
  // not be used after its Scenario has been replaced.
  t.correspond = [sel, scenario](const NoeudMot& n) { return MotCorrespond(n, sel, scenario); };
  PileMots& pile = const_cast<PileMots&>(ctx_.pileMots);
  for (NoeudMot* n : PropositionsDeLaSelection(sel, *ctx_.analyse, pile, scenario)) t.propositions.push_back(n);
  return t;
}

void TQenEditForm::montrerCategories(const CriteresSurlignage& criteres) {
  SelectionGraphe s;
  s.categorie = true;
  s.criteres = criteres;
  // The title comes from the row that is current in the list; without one the selection has an
  // empty name. The asterisk some rows carry is not part of the name.
  const LigneItem* l = listeItems_->ligne(listeItems_->currentRow());
  appliquerSelection(s, l ? ListeItems::nom(l->texte).remove(QLatin1Char('*')).trimmed() : QString());
}

void TQenEditForm::coloriserSyntaxe() {
  // The graph is given the empty selection before it is redrawn, so it does not go on showing one
  // that the text view has dropped.
  selection_ = SelectionGraphe{};
  graphe_->setSelection(selection_);
  imageTexte_->extrait().ColorationSyntaxique();
  imageTexte_->afficherToutLeTexte();
  imageGraphe_->redessiner();
}

void TQenEditForm::RazAffichageEtGraphe(int classe) {
  // Given before the redraw so that the new image already has it; rafraichirAffichage passes -1
  // when no particular object is meant.
  imageGraphe_->setSurligne(classe);
  imageTexte_->appliquerOptions();
  imageGraphe_->redessiner();
}

void TQenEditForm::allerAuPremierEpisode() {
  const ContexteAnalyse* a = ctx_.analyse.get();
  // An analysis without episodes leaves the text where it is.
  if (!a || a->rafales.episodes.empty()) return;
  imageTexte_->afficherTexteDepuis(a->rafales.episodes.front().debut);
}

void TQenEditForm::montrerRemarquables() {
  SelectionGraphe s;
  s.selection = Selection::remarquables();
  appliquerSelection(s, textes_->msg(kMsgRemarquables));
}

// ---------------------------------------------------------------------------------
// Actant / acted filter

void TQenEditForm::filtreActantChange(QCheckBox* source) {
  // Clearing one box checks the other if both would be cleared.
  if (!caseActant_->isChecked() && !caseActe_->isChecked()) {
    QCheckBox* autre = source == caseActant_ ? caseActe_ : caseActant_;
    // Signals are held back so that checking the second box does not call this method again from
    // within itself.
    autre->blockSignals(true);
    autre->setChecked(true);
    autre->blockSignals(false);
  }
  // The state stores what is hidden, the boxes what is shown, hence the negation. After the step
  // above at most one of the two is true.
  etat_.masqueActant = !caseActant_->isChecked();
  etat_.masqueActe = !caseActe_->isChecked();
  const int hint = caseActe_->isChecked() ? msg::HintActe : msg::HintActant;
  // The filter is applied when rows are built, so the current function is filled again. The hint
  // follows it because ShowFunction writes its own text to the same panel.
  if (etat_.fonctionCourante >= 0) ShowFunction(etat_.fonctionCourante);
  AfficheInfos(textes_->majuscule(hint) + QStringLiteral(". ") + textes_->msg(1062));
}

// ---------------------------------------------------------------------------------
// Explanation page

void TQenEditForm::remplirExplication() {
  if (ctx_.catalogue.taille() == 0) return;
  // While "Résultats" is the active tab only the other tab's caption is set.
  const bool resultatsActif = etat_.texteOk && ongletsResultats_->currentIndex() == 0;
  // The caption is updated in all cases, before the test that skips the page while it is out of
  // sight.
  ongletsResultats_->setTabText(1, textes_->msg(etat_.texteOk ? msg::Expliquer : msg::Bonjour));
  if (resultatsActif) return;
  const PageExplication page =
      etat_.texteOk ? explicationFonction(*textes_, etat_.fonctionCourante) : explicationAccueil(*textes_);
  titreExplication_->setText(page.titre);
  explication_->setHtml(page.html());
  // Kept with the page so that a request for help can open the topic matching the function
  // explained, or the index when no text is open.
  contexteExplication_ = etat_.texteOk ? contexteAideFonction(etat_.fonctionCourante) : AIDE_INDEX;
}

}  // namespace varlen
