/*
 * Builds a non-modal window that lists recurring terms of the analysed text and finds them again
 * in the main text window. The constructor sets the controls from the stored switches and leaves
 * the list empty; Extraire turns the controls into extraction options, keeps the result and makes
 * one list line per term. Each line carries the index of its term in that result, which
 * selectionnerLigne uses to show the expression and step through the occurrences of its head. List
 * and result therefore have to be replaced together. The settings go back to the shared options in
 * closeEvent.
 */
#include "dialogs/TDlgExtracteurTerminologique.hpp"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTabWidget>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "frame/contexte.hpp"
#include "frame/options.hpp"
#include "linguistic/pile_mots.hpp"
#include "ui/TQenEditForm.hpp"
#include "ui/icones.hpp"
#include "ui/textes.hpp"
#include "wordsearch/recherche_mots.hpp"

namespace varlen {

namespace {
// Numbers passed to Textes::msg, which supplies the captions, hints and status texts of the
// dialog.
constexpr int kMsgTitre = 1236, kMsgExpliquer = 1070, kMsgRetablir = 737, kMsgPatientez = 71, kMsgAjouter = 741,
              kMsgScenario = 309, kMsgCopier = 579, kMsgAide = 616, kMsgQuitter = 608, kMsgNonSignificatif = 2609,
              kMsgAjoutezLes = 887, kMsgIndisponible = 2601, kMsgAucunTexte = 2820;
// kMsgExplication1 is the first of six consecutive messages, 2826 to 2831, read by offset when the
// explanation page is built; the next constant, 2832, is already another text.
constexpr int kMsgInserer = 2813, kMsgCreerGroupe = 2814, kMsgSousClasser = 2815, kMsgExpressions = 2822,
              kMsgNonClasses = 2823, kMsgToutAfficher = 2824, kMsgSignificatifs = 2825, kMsgExplication1 = 2826,
              kMsgRetablirAide = 2832, kMsgCopies = 2833, kMsgLocaliser = 2834, kMsgDansScenario = 2835,
              kMsgDansTexte = 2836, kMsgAfficher = 2837, kMsgFiltre = 2838;
// Item data role holding the term's index in resultat_.termes. Roles from Qt::UserRole upward are
// left to applications, so it does not collide with the text and icon of the item.
constexpr int kRoleTerme = Qt::UserRole + 1;

// Draws the small square in front of a term, on a transparent ground with a grey outline. The blue
// darkens along the table, and NuanceDuCompte picks the entry from the count.
QIcon carreDuCompte(int32_t compte) {
  // Five shades, so NuanceDuCompte has to return 0 to 4; the index is used without a check.
  // Changing the number of shades means changing that function too.
  static const QColor nuances[] = {QColor(214, 230, 250), QColor(160, 195, 240), QColor(90, 140, 220),
                                   QColor(40, 90, 200), QColor(10, 40, 140)};
  QPixmap p(12, 12);
  p.fill(Qt::transparent);
  QPainter g(&p);
  g.setPen(QColor(60, 60, 60));
  g.setBrush(nuances[NuanceDuCompte(compte)]);
  g.drawRect(1, 1, 10, 10);
  return QIcon(p);
}
}  // namespace

// Keeps references to the window, its context and its texts, so all three must outlive the dialog.
// No extraction runs here: the list stays empty until Extraire is called.
TDlgExtracteurTerminologique::TDlgExtracteurTerminologique(TQenEditForm& fenetre, QWidget* parent)
    : QDialog(parent), fenetre_(fenetre), ctx_(fenetre.contexte()), textes_(fenetre.textes()) {
  setObjectName(QStringLiteral("DlgExtracteurTerminologique"));
  setWindowTitle(textes_.msg(kMsgTitre));
  // Non-modal, so the main window stays usable while the list is open and the located words can be
  // read there.
  setModal(false);
  const OptionsUtilisateur& o = ctx_.options;

  auto* lv = new QVBoxLayout(this);
  auto* pages = new QTabWidget(this);
  auto* page = new QWidget(pages);
  auto* lp = new QVBoxLayout(page);
  liste_ = new QListWidget(page);
  liste_->setObjectName(QStringLiteral("ListeTermes"));
  liste_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  // With this policy the context menu is made of the widget's own actions, so adding the copy
  // action below provides both the menu entry and the shortcut.
  liste_->setContextMenuPolicy(Qt::ActionsContextMenu);
  auto* copier = new QAction(textes_.msg(kMsgCopier), liste_);
  copier->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
  // Limits Ctrl+C to the moments when the list itself has the focus; elsewhere in the dialog the
  // keys keep their usual effect.
  copier->setShortcutContext(Qt::WidgetShortcut);
  liste_->addAction(copier);
  lp->addWidget(liste_, 1);

  auto* reglages = new QHBoxLayout;
  auto* afficher = new QGroupBox(textes_.msg(kMsgAfficher), page);
  auto* la = new QVBoxLayout(afficher);
  expressions_ = new QRadioButton(textes_.msg(kMsgExpressions), afficher);
  nonClasses_ = new QRadioButton(textes_.msg(kMsgNonClasses), afficher);
  tout_ = new QRadioButton(textes_.msg(kMsgToutAfficher), afficher);
  // Two switches stand for three choices: both on, or both off, select "show all", and a single
  // one selects its own button. Since options() reports both as true for "show all", that choice
  // survives closing and reopening.
  const bool e = o.commutateur(opt::TerminologieExpressions), n = o.commutateur(opt::TerminologieNonClasses);
  (e && n ? tout_ : e ? expressions_ : n ? nonClasses_ : tout_)->setChecked(true);
  la->addWidget(expressions_);
  la->addWidget(nonClasses_);
  la->addWidget(tout_);
  reglages->addWidget(afficher);

  auto* filtre = new QGroupBox(textes_.msg(kMsgFiltre), page);
  auto* lf = new QVBoxLayout(filtre);
  significatifs_ = new QRadioButton(textes_.msg(kMsgSignificatifs), filtre);
  toutFiltre_ = new QRadioButton(textes_.msg(kMsgToutAfficher), filtre);
  (o.commutateur(opt::TerminologieSignificatifs) ? significatifs_ : toutFiltre_)->setChecked(true);
  lf->addWidget(significatifs_);
  lf->addWidget(toutFiltre_);
  auto* localiser = new QGroupBox(textes_.msg(kMsgLocaliser), page);
  auto* ll = new QVBoxLayout(localiser);
  rechercheAuto_ = new QCheckBox(textes_.msg(kMsgDansScenario), localiser);
  rechercheAuto_->setObjectName(QStringLiteral("CheckBoxRechercheAutomatique"));
  rechercheAuto_->setChecked(o.commutateur(opt::TerminologieAuto));
  localiserTexte_ = new QCheckBox(textes_.msg(kMsgDansTexte), localiser);
  localiserTexte_->setObjectName(QStringLiteral("CheckBoxLocaliserTexte"));
  localiserTexte_->setChecked(o.commutateur(opt::TerminologieLocaliser));
  ll->addWidget(rechercheAuto_);
  ll->addWidget(localiserTexte_);
  auto* droite = new QVBoxLayout;
  droite->addWidget(filtre);
  droite->addWidget(localiser);
  reglages->addLayout(droite);
  lp->addLayout(reglages);

  auto* scenario = new QGroupBox(textes_.msg(kMsgScenario), page);
  auto* ls = new QGridLayout(scenario);
  ajouter_ = new QRadioButton(textes_.msg(kMsgAjouter), scenario);
  insererGroupe_ = new QRadioButton(textes_.msg(kMsgInserer), scenario);
  (o.commutateur(opt::DialogueMotAjoute) ? ajouter_ : insererGroupe_)->setChecked(true);
  sousGroupe_ = new QCheckBox(textes_.msg(kMsgCreerGroupe), scenario);
  sousGroupe_->setToolTip(textes_.msg(kMsgSousClasser));
  // The stored switch is negative (do not sub-classify) while the box is positive, hence the
  // inversion here and again in closeEvent.
  sousGroupe_->setChecked(!o.commutateur(opt::NePasSousClasser));
  inserer_ = new QPushButton(textes_.msg(kMsgScenario) + QStringLiteral(" >>"), scenario);
  inserer_->setObjectName(QStringLiteral("ButtonInserer"));
  ls->addWidget(ajouter_, 0, 0);
  ls->addWidget(insererGroupe_, 0, 1);
  ls->addWidget(sousGroupe_, 1, 0, 1, 2);
  ls->addWidget(inserer_, 0, 2, 2, 1);
  lp->addWidget(scenario);
  pages->addTab(page, textes_.msg(kMsgTitre));

  auto* explication = new QTextBrowser(pages);
  // The texts are escaped before they are placed between tags, so a "<" or "&" in a message shows
  // as written instead of being read as HTML.
  QString html = QStringLiteral("<p>") + textes_.msg(kMsgExplication1).toHtmlEscaped() + QStringLiteral("</p><ul>");
  // Messages 2827 and 2828 become the bullets, between the opening paragraph 2826 and the closing
  // paragraphs 2829 to 2831.
  for (int m : {kMsgExplication1 + 1, kMsgExplication1 + 2})
    html += QStringLiteral("<li>") + textes_.msg(m).toHtmlEscaped() + QStringLiteral("</li>");
  html += QStringLiteral("</ul>");
  for (int m : {kMsgExplication1 + 3, kMsgExplication1 + 4, kMsgExplication1 + 5})
    html += QStringLiteral("<p>") + textes_.msg(m).toHtmlEscaped() + QStringLiteral("</p>");
  explication->setHtml(html);
  pages->addTab(explication, textes_.msg(kMsgExpliquer));
  lv->addWidget(pages, 1);

  etat_ = new QLabel(this);
  etat_->setObjectName(QStringLiteral("LigneEtat"));
  etat_->setWordWrap(true);
  lv->addWidget(etat_);
  auto* boutons = new QHBoxLayout;
  retablir_ = new QPushButton(textes_.msg(kMsgRetablir), this);
  retablir_->setObjectName(QStringLiteral("ButtonRetablir"));
  retablir_->setToolTip(textes_.msg(kMsgRetablirAide));
  auto* aide = new QPushButton(textes_.msg(kMsgAide), this);
  auto* quitter = new QPushButton(textes_.msg(kMsgQuitter), this);
  boutons->addWidget(retablir_);
  boutons->addStretch(1);
  boutons->addWidget(aide);
  boutons->addWidget(quitter);
  lv->addLayout(boutons);

  connect(retablir_, &QPushButton::clicked, this, &TDlgExtracteurTerminologique::Extraire);
  connect(inserer_, &QPushButton::clicked, this, &TDlgExtracteurTerminologique::InsererSelection);
  connect(quitter, &QPushButton::clicked, this, &QDialog::close);
  // Index 1 is the explanation page because it is the second tab added; inserting a tab before it
  // would change what this button shows.
  connect(aide, &QPushButton::clicked, this, [pages] { pages->setCurrentIndex(1); });
  connect(copier, &QAction::triggered, this, &TDlgExtracteurTerminologique::Copier);
  connect(liste_, &QListWidget::itemClicked, this, [this](QListWidgetItem* i) { selectionnerLigne(liste_->row(i)); });
  // Connected after the initial setChecked calls, so opening the dialog does not trigger the
  // message. Changing a choice only displays the hint about the restore button; the list keeps its
  // content until Extraire runs again.
  for (QRadioButton* b : {expressions_, nonClasses_, tout_, significatifs_, toutFiltre_})
    connect(b, &QRadioButton::toggled, this, [this](bool actif) {
      // A change within a group emits toggled twice, for the button released and for the one
      // pressed; only the second is acted on.
      if (actif) etat_->setText(textes_.msg(kMsgRetablirAide));
    });

  // Its size follows the screen.
  QRect ecran(0, 0, 1024, 768);
  // The 1024 x 768 rectangle stays in use when Qt reports no primary screen.
  if (const QScreen* s = QApplication::primaryScreen()) ecran = s->availableGeometry();
  // An available area of 1920 x 1040 gives 520 x 680. One of 1024 x 768 gives 460 x 560, and with
  // a height of only 500 the dialog takes 460, leaving 40 pixels free.
  resize(ecran.width() > 1200 ? 520 : 460, ecran.height() > 768 ? 680 : std::min(560, ecran.height() - 40));
}

TDlgExtracteurTerminologique::~TDlgExtracteurTerminologique() = default;

// Translates the radio buttons into extraction options. "Show all" sets both kinds of term, so the
// extraction needs no third case; the filter is independent of that choice.
OptionsTerminologie TDlgExtracteurTerminologique::options() const {
  OptionsTerminologie o;
  o.expressions = expressions_->isChecked() || tout_->isChecked();
  o.nonClasses = nonClasses_->isChecked() || tout_->isChecked();
  o.significatifs = significatifs_->isChecked();
  return o;
}

// Empties the list first, then stops with a message if there is no valid text or no word stack; in
// that case the list stays empty. Otherwise it extracts, fills the list and reports whether the
// result is significant.
void TDlgExtracteurTerminologique::Extraire() {
  liste_->clear();
  // The remembered line and word belong to the previous list, so the next click starts its search
  // from the beginning.
  derniereLigne_ = -1;
  dernier_ = nullptr;
  if (!fenetre_.texteOk() || !ctx_.pileMots.estCree()) {
    etat_->setText(textes_.msg(kMsgAucunTexte));
    return;
  }
  etat_->setText(textes_.msg(kMsgPatientez));
  retablir_->setEnabled(false);
  inserer_->setEnabled(false);
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // Lets the wait message and the disabled buttons be painted before the long call blocks the
  // event loop. User input is excluded, so no click can start something else at this point.
  QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  resultat_ = ExtraireTerminologie(ctx_, options());
  const bool souligne = ctx_.options.commutateur(opt::UnderscoreSurMotsComposes);
  for (size_t i = 0; i < resultat_.termes.size(); ++i) {
    const Terme& t = resultat_.termes[i];
    // A line reads head, then " => " and the expression if the term is one, then the count: a lone
    // head "maison" counted 12 times gives "maison (12)".
    QString ligne = depuisAnsi(t.tete);
    if (t.estExpression()) ligne += QStringLiteral(" => ") + depuisAnsi(TexteDuTerme(t.expression, souligne));
    ligne += QStringLiteral(" (") + QString::number(t.compte) + QLatin1Char(')');
    // Passing liste_ as parent appends the item and gives the list ownership, so liste_->clear()
    // deletes it.
    auto* item = new QListWidgetItem(carreDuCompte(t.compte), ligne, liste_);
    item->setData(kRoleTerme, int(i));
  }
  // Undoes the override cursor set above; Qt stacks these calls, so each set needs its own
  // restore.
  QApplication::restoreOverrideCursor();
  retablir_->setEnabled(true);
  inserer_->setEnabled(true);
  etat_->setText(textes_.msg(resultat_.significatif() ? kMsgAjoutezLes : kMsgNonSignificatif));
}

// Reacts to a click on a row, and ignores rows outside the list and indexes outside the current
// result. The status line is updated even when locating in the text is switched off.
void TDlgExtracteurTerminologique::selectionnerLigne(int row) {
  if (row < 0 || row >= liste_->count()) return;
  const int index = liste_->item(row)->data(kRoleTerme).toInt();
  if (index < 0 || index >= int(resultat_.termes.size())) return;
  const Terme& t = resultat_.termes[size_t(index)];
  const bool souligne = ctx_.options.commutateur(opt::UnderscoreSurMotsComposes);
  etat_->setText(depuisAnsi(TexteDuTerme(t.expression, souligne)));
  if (!localiserTexte_->isChecked() || !fenetre_.texteOk()) return;
  // A new line starts from the beginning of the text; the same line again goes on.
  if (row != derniereLigne_) dernier_ = nullptr;
  derniereLigne_ = row;
  // The search is made on the head of the term alone, not on the whole expression.
  const std::string tete = NettoyerMot(t.tete);
  const NoeudMot* n = ChercherMotDansTexte(ctx_.pileMots, tete, true, dernier_);
  // Nothing further on: wrap round to the first occurrence. With three occurrences, the fourth
  // click on the same line returns to the first. If dernier_ was already null the search began at
  // the start, so repeating it would be useless.
  if (!n && dernier_) n = ChercherMotDansTexte(ctx_.pileMots, tete, true, nullptr);
  // Also stores null when nothing was found, which makes the next click start from the beginning.
  dernier_ = n;
  if (n) fenetre_.montrerMot(n);
}

// Takes every line of the list, whatever is selected.
void TDlgExtracteurTerminologique::Copier() {
  QStringList lignes;
  for (int r = 0; r < liste_->count(); ++r) lignes << liste_->item(r)->text();
  // The last line is ended by a newline as well; an empty list puts a single newline on the
  // clipboard.
  QGuiApplication::clipboard()->setText(lignes.join(QLatin1Char('\n')) + QLatin1Char('\n'));
  etat_->setText(textes_.msg(kMsgCopies));
}

void TDlgExtracteurTerminologique::InsererSelection() {
  // The Scenario editor is not part of this program yet: nothing is changed.
  etat_->setText(textes_.msg(kMsgIndisponible));
  QApplication::beep();
}

// Writes the choices to the shared options, where the next dialog built on the same context reads
// them. Each radio pair is stored as one switch, the other button being implied.
void TDlgExtracteurTerminologique::closeEvent(QCloseEvent* e) {
  OptionsUtilisateur& o = ctx_.options;
  const OptionsTerminologie t = options();
  o.setCommutateur(opt::TerminologieExpressions, t.expressions);
  o.setCommutateur(opt::TerminologieNonClasses, t.nonClasses);
  o.setCommutateur(opt::TerminologieSignificatifs, t.significatifs);
  o.setCommutateur(opt::TerminologieAuto, rechercheAuto_->isChecked());
  o.setCommutateur(opt::TerminologieLocaliser, localiserTexte_->isChecked());
  o.setCommutateur(opt::DialogueMotAjoute, ajouter_->isChecked());
  o.setCommutateur(opt::NePasSousClasser, !sousGroupe_->isChecked());
  QDialog::closeEvent(e);
}

}  // namespace varlen
