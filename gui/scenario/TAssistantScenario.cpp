/*
 * Collects in six pages what a new Scenario should be made of, then has the editor make it. The
 * first page branches: empty goes to page 5, automatic to pages 2, 3 and 4, existing files to page
 * 6. Suivant and Precedent move along these branches through allerA, and Terminer reads the
 * widgets and calls the matching editor method. The constructor must create the pages in their
 * numeric order, because a page number is its position in the stack and in the list of titles.
 * Level, threshold and sub-classing choices are kept in the options between uses.
 */
#include "scenario/TAssistantScenario.hpp"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "analysis/contexte_analyse.hpp"
#include "frame/contexte.hpp"
#include "frame/contexte_types.hpp"
#include "frame/options.hpp"
#include "linguistic/pile_mots.hpp"
#include "scenario/TDlgScenario.hpp"
#include "ui/TMssBoxOk.hpp"
#include "ui/icones.hpp"
#include "ui/textes.hpp"

namespace fs = std::filesystem;

namespace varlen {

namespace {
namespace m {
// Catalogue message numbers. The same numbers serve the widgets, through textes_, and the message
// boxes, through the catalogue of the contexte.
constexpr int Assistant = 2759, Creation = 2760, Commencer = 2761, Choisir = 2762, Filtrage = 2763, Fin = 2764,
              Fichiers = 2765, Bienvenue = 2766, Permet = 2767, Comment = 2768, Manuel = 2769, Auto = 2770,
              Existants = 2771, NoteVide = 2772, Niveau = 2773, ChoisissezNiveau = 2774, NoteUnivers = 2775,
              SeuilIntro = 2776, SeuilExplication = 2777, Seuil = 2778, SousClasser = 2779, FinAuto = 2780,
              FinVide = 2781, ChoisissezFichiers = 2782, PourCreer = 2783, Ctrl = 2784, Precedent = 2785,
              Suivant = 2786, Terminer = 2787, ChoisirOption = 2788, SelectionnerFichiers = 2789,
              ValeursIncorrectes = 2790, OuvrirTexte = 2791, PetitTexte = 2792, Univers1 = 2754, Univers2 = 2755,
              References = 2753, NonClasses = 2703, Substantifs = 2757, Aide = 2723;
}  // namespace m
// Level stored for each level button (4: unclassified words only, level 1).
constexpr int NIVEAUX[] = {3, 2, 1, 4, 0};
}  // namespace

// Builds the six pages at once, restores the remembered choices and shows page 1. The button ids
// given here are what Suivant and Terminer test later, so the order of the loops matters.
TAssistantScenario::TAssistantScenario(Contexte& ctx, const Textes& textes, BoitesMessagesQt& boites,
                                       TDlgScenario& editeur, QWidget* parent)
    : QDialog(parent), ctx_(ctx), textes_(textes), boites_(boites), editeur_(editeur) {
  setObjectName("TAssistantScenario");
  setWindowTitle(textes.msg(m::Assistant) + QStringLiteral(" - ") + textes.msg(m::Creation));
  auto* principal = new QHBoxLayout(this);
  // The wizard's picture: the Scenario's tree drawn in the program's colours.
  auto* image = new QLabel(this);
  QPixmap p(150, 330);
  p.fill(QColor(38, 70, 120));
  {
    // The inner block ends the painter before the pixmap is handed to the label.
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(QColor(200, 215, 235), 2));
    const QPoint racine(40, 60);
    const QPoint fils[] = {{80, 130}, {80, 200}, {80, 270}};
    // Two strokes make an elbow: down from the root to the child's height, then across. For the
    // first child that is (40,60) to (40,130), then to (80,130). The squares are painted
    // afterwards and cover the ends.
    for (const QPoint& f : fils) g.drawLine(racine.x(), racine.y(), racine.x(), f.y()), g.drawLine(racine.x(), f.y(), f.x(), f.y());
    g.setBrush(QColor(250, 200, 70));
    g.drawRoundedRect(QRect(racine - QPoint(14, 14), QSize(28, 28)), 4, 4);
    const QColor couleurs[] = {QColor(90, 140, 250), QColor(200, 60, 60), QColor(120, 220, 120)};
    for (int k = 0; k < 3; ++k) {
      g.setBrush(couleurs[k]);
      g.drawRect(QRect(fils[k] - QPoint(0, 10), QSize(20, 20)));
    }
  }
  image->setPixmap(p);
  image->setAlignment(Qt::AlignTop);
  principal->addWidget(image);
  auto* droite = new QVBoxLayout;
  principal->addLayout(droite, 1);
  titre_ = new QLabel(this);
  QFont f = titre_->font();
  f.setBold(true);
  f.setPointSizeF(f.pointSizeF() * 1.3);
  titre_->setFont(f);
  droite->addWidget(titre_);
  pages_ = new QStackedWidget(this);
  droite->addWidget(pages_, 1);

  // Page 1
  QWidget* p1 = nouvellePage(m::Commencer, {m::Bienvenue, m::Permet, m::Comment});
  choix_ = new QButtonGroup(this);
  for (int k : {m::Manuel, m::Auto, m::Existants}) {
    auto* r = new QRadioButton(textes.msg(k), p1);
    // The id is computed before the button joins the group, so the three buttons get 1, 2 and 3.
    choix_->addButton(r, int(choix_->buttons().size()) + 1);
    p1->layout()->addWidget(r);
  }
  auto* note = new QLabel(textes.msg(m::NoteVide), p1);
  note->setWordWrap(true);
  p1->layout()->addWidget(note);
  static_cast<QVBoxLayout*>(p1->layout())->addStretch(1);
  // Page 2
  QWidget* p2 = nouvellePage(m::Choisir, {m::Niveau, m::ChoisissezNiveau});
  niveaux_ = new QButtonGroup(this);
  // These ids start at 0 because they index NIVEAUX directly.
  int k = 0;
  for (int t : {m::Univers1, m::Univers2, m::References, m::NonClasses, m::Substantifs}) {
    auto* r = new QRadioButton(textes.msg(t), p2);
    niveaux_->addButton(r, k++);
    p2->layout()->addWidget(r);
  }
  auto* noteU = new QLabel(textes.msg(m::NoteUnivers), p2);
  noteU->setWordWrap(true);
  p2->layout()->addWidget(noteU);
  static_cast<QVBoxLayout*>(p2->layout())->addStretch(1);
  // Page 3
  QWidget* p3 = nouvellePage(m::Filtrage, {m::SeuilIntro, m::SeuilExplication});
  auto* ligneSeuil = new QHBoxLayout;
  ligneSeuil->addWidget(new QLabel(textes.msg(m::Seuil), p3));
  seuil_ = new QSpinBox(p3);
  seuil_->setObjectName("Seuil");
  ligneSeuil->addWidget(seuil_);
  ligneSeuil->addStretch(1);
  static_cast<QVBoxLayout*>(p3->layout())->addLayout(ligneSeuil);
  sousClasser_ = new QCheckBox(textes.msg(m::SousClasser), p3);
  p3->layout()->addWidget(sousClasser_);
  static_cast<QVBoxLayout*>(p3->layout())->addStretch(1);
  // Pages 4, 5, 6
  static_cast<QVBoxLayout*>(nouvellePage(m::Fin, {m::FinAuto})->layout())->addStretch(1);
  // Pages 4 and 5 share a title but not a text: 4 ends the automatic branch, 5 the empty one.
  static_cast<QVBoxLayout*>(nouvellePage(m::Fin, {m::FinVide})->layout())->addStretch(1);
  QWidget* p6 = nouvellePage(m::Fichiers, {m::ChoisissezFichiers});
  fichiers_ = new QListWidget(p6);
  fichiers_->setObjectName("ListeScenarios");
  fichiers_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  const QDir dossier(depuisUtf8(ctx.etat.dossierScenario));
  fichiers_->addItems(dossier.entryList({QStringLiteral("*.scn")}, QDir::Files, QDir::Name | QDir::IgnoreCase));
  // With a first file selected, Terminer has something to merge even if the user clicks nothing.
  if (fichiers_->count() > 0) fichiers_->setCurrentRow(0);
  p6->layout()->addWidget(fichiers_);
  auto* pourCreer = new QLabel(textes.msg(m::PourCreer) + QLatin1Char(' ') + textes.msg(m::Ctrl), p6);
  pourCreer->setWordWrap(true);
  p6->layout()->addWidget(pourCreer);

  auto* boutons = new QHBoxLayout;
  precedent_ = new QPushButton(QStringLiteral("< &") + textes.msg(m::Precedent), this);
  suivant_ = new QPushButton(textes.msg(m::Suivant) + QStringLiteral(" >"), this);
  terminer_ = new QPushButton(textes.msg(m::Terminer), this);
  auto* aide = new QPushButton(textes.msg(m::Aide), this);
  suivant_->setDefault(true);
  boutons->addStretch(1);
  for (QPushButton* b : {precedent_, suivant_, terminer_, aide}) boutons->addWidget(b);
  droite->addLayout(boutons);
  connect(precedent_, &QPushButton::clicked, this, &TAssistantScenario::Precedent);
  connect(suivant_, &QPushButton::clicked, this, &TAssistantScenario::Suivant);
  connect(terminer_, &QPushButton::clicked, this, &TAssistantScenario::Terminer);
  connect(aide, &QPushButton::clicked, this, [this] {
    if (editeur_.ouvrirAide) editeur_.ouvrirAide(966);
  });
  connect(fichiers_, &QListWidget::itemClicked, this, [this] { suivant_->setEnabled(true); });

  // The remembered choices; the threshold never below the class detection threshold.
  const int minimum = std::max(1, ctx.scalaires.seuilClasses);
  // The range is set before the value, since a spin box clamps a value to its current range. A
  // remembered 2 with a minimum of 5 shows 5.
  seuil_->setRange(minimum, 999);
  seuil_->setValue(std::max(minimum, int(ctx.options.i32(opt::SeuilAssistantScenario))));
  // The option is stored in the negative, so it is inverted here and again when Terminer saves it.
  sousClasser_->setChecked(!ctx.options.commutateur(opt::NePasSousClasser));
  const int memo = ctx.options.i16(opt::ModeAssistantScenario);
  // Button 2, the references, is kept when the stored mode matches no entry. A stored 4 is found
  // at index 3 and checks the unclassified words.
  int bouton = 2;
  for (int i = 0; i < 5; ++i)
    if (NIVEAUX[i] == memo) bouton = i;
  niveaux_->button(bouton)->setChecked(true);
  resize(620, 400);
  // Comes last because allerA uses the stack, the titles and the buttons made above.
  allerA(1);
}

// Adds a page holding one wrapped label per message. The title is pushed along with the page,
// which keeps titres_ parallel to the stack. Callers cast the layout back to QVBoxLayout, so its
// type must not change.
QWidget* TAssistantScenario::nouvellePage(int titre, std::initializer_list<int> textes) {
  auto* page = new QWidget(pages_);
  auto* v = new QVBoxLayout(page);
  v->setContentsMargins(4, 4, 4, 4);
  for (int t : textes) {
    auto* l = new QLabel(textes_.msg(t), page);
    l->setWordWrap(true);
    v->addWidget(l);
  }
  pages_->addWidget(page);
  titres_.push_back(titre);
  return page;
}

// Pages count from 1, the stack from 0.
int TAssistantScenario::page() const { return pages_->currentIndex() + 1; }
// The cast holds because the constructor puts nothing but radio buttons in the group. An unknown
// id gives null, and the same goes for niveau().
QRadioButton* TAssistantScenario::choix(int k) const { return static_cast<QRadioButton*>(choix_->button(k)); }
QRadioButton* TAssistantScenario::niveau(int k) const { return static_cast<QRadioButton*>(niveaux_->button(k)); }

// Expects 1 to 6. Next is disabled on pages 4 and 5, where nothing follows, but stays enabled on
// page 6, where Suivant finishes the wizard.
void TAssistantScenario::allerA(int p) {
  pages_->setCurrentIndex(p - 1);
  titre_->setText(textes_.msg(titres_[size_t(p - 1)]));
  precedent_->setEnabled(p != 1);
  suivant_->setEnabled(p != 4 && p != 5);
}

void TAssistantScenario::Suivant() {
  switch (page()) {
    case 1: {
      // The id is -1 while no button is checked, which leads to the last branch and its message.
      const int c = choix_->checkedId();
      if (c == 1) {
        allerA(5);
      } else if (c == 2) {
        const bool texte = ctx_.analyse && ctx_.analyse->resultatsDisponibles;
        // Words are counted only when results exist. The two refusals have different messages: no
        // analysed text, or a text under MINIMUM_MOTS; 199 words are refused, 200 accepted.
        const int32_t mots = texte ? ctx_.pileMots.nombreMots() : 0;
        if (!texte || mots < MINIMUM_MOTS) {
          // Whatever the answer, the wizard stays on page 1, so the user presses Next again once a
          // text is ready.
          if (boites_.question(ctx_.catalogue.message(texte ? m::PetitTexte : m::OuvrirTexte)) && ouvrirTexte) {
            ouvrirTexte();
          }
          return;
        }
        allerA(2);
      } else if (c == 3) {
        allerA(6);
      } else {
        boites_.information(ctx_.catalogue.message(m::ChoisirOption));
      }
      return;
    }
    case 2:
      allerA(3);
      return;
    case 3:
      ctx_.options.setI32(opt::SeuilAssistantScenario, seuil_->value());
      allerA(4);
      return;
    case 6:
      Terminer();
      return;
    default:
      return;
  }
}

// Pages 5 and 6 return to page 1 because they are entered straight from it.
void TAssistantScenario::Precedent() {
  switch (page()) {
    case 2: allerA(1); break;
    case 3: allerA(2); break;
    case 4: allerA(3); break;
    case 5:
    case 6: allerA(1); break;
    default: break;
  }
}

// Can run from whichever page is shown. The dialog is disabled while the editor works, so each
// path that leaves without accept() must enable it again.
void TAssistantScenario::Terminer() {
  setEnabled(false);
  const int c = choix_->checkedId();
  if (c == 1) {
    editeur_.NouveauScenarioVide();
  } else if (c == 2) {
    if (page() < 2) {  // the text was not checked yet
      setEnabled(true);
      // From page 1 the automatic choice goes through Suivant, which checks the text and moves to
      // page 2 instead of building.
      Suivant();
      return;
    }
    const int b = niveaux_->checkedId();
    // Without a checked button, index 2 gives level 1, the same default as in the constructor.
    const int n = NIVEAUX[b < 0 ? 2 : b];
    ctx_.options.setI16(opt::ModeAssistantScenario, int16_t(n));
    ctx_.options.setI32(opt::SeuilAssistantScenario, seuil_->value());
    ctx_.options.setCommutateur(opt::NePasSousClasser, !sousClasser_->isChecked());
    ChoixConstruction choix;
    choix.nonClassesSeuls = n == 4;
    // Mode 4 is not a level of its own: it becomes level 1 plus the nonClassesSeuls flag. Button 0
    // simply gives level 3.
    choix.niveau = n == 4 ? 1 : n;
    choix.seuil = seuil_->value();
    choix.sansRacine = !sousClasser_->isChecked();
    choix.majuscule = ctx_.options.commutateur(opt::AjoutAvecMajuscule);
    choix.libelleRacine = LibelleRacine(ctx_.catalogue, choix.nonClassesSeuls);
    editeur_.ConstruireDepuisAnalyse(choix);
  } else if (c == 3) {
    std::vector<fs::path> choisis;
    for (QListWidgetItem* i : fichiers_->selectedItems())
      choisis.push_back(fs::path(ctx_.etat.dossierScenario) / versUtf8(i->text()));
    // Nothing selected keeps the dialog open on its current page.
    if (choisis.empty()) {
      boites_.information(ctx_.catalogue.message(m::SelectionnerFichiers));
      setEnabled(true);
      return;
    }
    editeur_.FusionnerFichiers(choisis);
  } else {
    boites_.information(ctx_.catalogue.message(m::ChoisirOption));
    setEnabled(true);
    return;
  }
  accept();
}

}  // namespace varlen
