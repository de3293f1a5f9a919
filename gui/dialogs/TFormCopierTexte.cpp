/*
 * Fills an editable text box with the analysed text or the current extracts and hands passages of
 * it to the clipboard or to the word search. ChargerTexteSelectionne gathers the request from the
 * main window's text view and the options, then writes the returned paragraphs, bold ranges and
 * cursor into the box. Copier and Chercher work only on what the box holds at that moment, the
 * user's edits included. The commands are actions created once in the constructor and found again
 * by object name, which the context menu depends on.
 */
#include "dialogs/TFormCopierTexte.hpp"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QVBoxLayout>

#include "frame/contexte.hpp"
#include "frame/options.hpp"
#include "ui/ImageTexte.hpp"
#include "ui/TQenEditForm.hpp"
#include "ui/icones.hpp"
#include "ui/textes.hpp"
#include "wordsearch/texte_contexte.hpp"

namespace varlen {

namespace {
constexpr int kMsgCopier = 579, kMsgQuitter = 608, kMsgAide = 616, kMsgTexte = 719, kMsgChercher = 520,
              kMsgInsererScenario = 525, kMsgAjouterScenario = 524, kMsgErreur = 61, kMsgIndisponible = 2601;
// Upper limit, in characters, of the selection passed on to the word search.
constexpr int kSelectionMax = 510;
}  // namespace

// The context and the message texts are references obtained from the main window, so this dialog
// must not outlive that window.
TFormCopierTexte::TFormCopierTexte(TQenEditForm& fenetre, QWidget* parent)
    : QDialog(parent), fenetre_(fenetre), ctx_(fenetre.contexte()), textes_(fenetre.textes()) {
  setObjectName(QStringLiteral("FormCopierTexte"));
  setWindowTitle(textes_.msg(kMsgCopier));
  setWindowFlag(Qt::WindowStaysOnTopHint);
  setModal(false);
  setMinimumSize(320, 270);

  auto* lv = new QVBoxLayout(this);
  auto* pages = new QTabWidget(this);
  boite_ = new QTextEdit(pages);
  boite_->setObjectName(QStringLiteral("RichEditTexte"));
  boite_->setAcceptRichText(true);
  boite_->setLineWrapMode(QTextEdit::WidgetWidth);
  boite_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  boite_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // The box takes the tooltip colours of the current palette, background and text together, so
  // that the two stay readable as a pair.
  QPalette pal = boite_->palette();
  pal.setColor(QPalette::Base, pal.color(QPalette::ToolTipBase));
  pal.setColor(QPalette::Text, pal.color(QPalette::ToolTipText));
  boite_->setPalette(pal);
  boite_->setContextMenuPolicy(Qt::CustomContextMenu);
  pages->addTab(boite_, textes_.msg(kMsgTexte));
  lv->addWidget(pages, 1);

  // Creates a command and records it for action(). Adding it to the dialog is what makes the
  // shortcut work without a menu, and the context limits it to keyboard focus in the dialog or one
  // of its children.
  auto nouvelle = [this](const QString& nom, const QString& texte, const QKeySequence& touche) {
    auto* a = new QAction(texte, this);
    a->setObjectName(nom);
    a->setShortcut(touche);
    a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(a);
    actions_.push_back(a);
    return a;
  };
  QAction* copier = nouvelle(QStringLiteral("Copier"), textes_.msg(kMsgCopier), QKeySequence(Qt::CTRL | Qt::Key_C));
  QAction* chercher = nouvelle(QStringLiteral("Chercher"), textes_.msg(kMsgChercher), QKeySequence(Qt::CTRL | Qt::Key_F));
  QAction* inserer = nouvelle(QStringLiteral("Inserer"), textes_.msg(kMsgInsererScenario), QKeySequence(Qt::CTRL | Qt::Key_I));
  QAction* ajouter = nouvelle(QStringLiteral("Ajouter"), textes_.msg(kMsgAjouterScenario), QKeySequence(Qt::CTRL | Qt::Key_G));
  // Only while the Scenario editor is open, which this program does not have yet.
  inserer->setEnabled(false);
  ajouter->setEnabled(false);
  inserer->setToolTip(textes_.msg(kMsgIndisponible));
  ajouter->setToolTip(textes_.msg(kMsgIndisponible));
  connect(copier, &QAction::triggered, this, &TFormCopierTexte::Copier);
  connect(chercher, &QAction::triggered, this, &TFormCopierTexte::Chercher);
  connect(boite_, &QWidget::customContextMenuRequested, this, &TFormCopierTexte::menuContextuel);

  auto* boutons = new QDialogButtonBox(this);
  QPushButton* bCopier = boutons->addButton(textes_.msg(kMsgCopier), QDialogButtonBox::ActionRole);
  bCopier->setObjectName(QStringLiteral("ButtonCopier"));
  bCopier->setIcon(icone(Icone::Copier));
  QPushButton* bQuitter = boutons->addButton(textes_.msg(kMsgQuitter), QDialogButtonBox::RejectRole);
  QPushButton* bAide = boutons->addButton(textes_.msg(kMsgAide), QDialogButtonBox::HelpRole);
  connect(bCopier, &QPushButton::clicked, this, &TFormCopierTexte::Copier);
  connect(bQuitter, &QPushButton::clicked, this, &QDialog::close);
  connect(bAide, &QPushButton::clicked, this, [this] { fenetre_.AfficheMessage(windowTitle()); });
  lv->addWidget(boutons);
  // Two thirds of the main window, but never under the minimum size: a window 1200 wide gives 800,
  // one 420 wide gives 280 and so 320. The move uses rect(), so it has to come after the resize to
  // centre the final size.
  resize(std::max(320, fenetre.width() * 2 / 3), std::max(270, fenetre.height() * 2 / 3));
  move(fenetre.geometry().center() - rect().center());
}

TFormCopierTexte::~TFormCopierTexte() = default;

// Linear search by object name; the result is null for an unknown name, so callers must use the
// exact names given in the constructor.
QAction* TFormCopierTexte::action(const QString& nom) const {
  for (QAction* a : actions_)
    if (a->objectName() == nom) return a;
  return nullptr;
}

// The menu is rebuilt at each request and dies on return, while the actions belong to the dialog
// and survive it. The point arrives in viewport coordinates, hence the mapping through the
// viewport and not through the box.
void TFormCopierTexte::menuContextuel(const QPoint& p) {
  QMenu menu(this);
  menu.addAction(action(QStringLiteral("Copier")));
  menu.addAction(action(QStringLiteral("Chercher")));
  menu.addSeparator();
  menu.addAction(action(QStringLiteral("Inserer")));
  menu.addAction(action(QStringLiteral("Ajouter")));
  menu.exec(boite_->viewport()->mapToGlobal(p));
}

// Replaces the whole content of the box. The override cursor is a stack in Qt, so the call here is
// matched by one restore at the end, reached after success and after a caught exception alike.
void TFormCopierTexte::ChargerTexteSelectionne(int32_t position, bool extraits) {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  ImageTexte* vue = fenetre_.imageTexte();
  DemandeCopie d;
  d.positionCourante = position;
  // Extract mode needs all four conditions; if one fails, the request is for the running text
  // around `position`.
  d.extraits = extraits && vue && vue->extrait().modeExtraits() && vue->selection().active();
  std::vector<const NoeudMot*> propositions;
  if (d.extraits) {
    // A local copy whose address goes into the request: it has to stay alive until the text has
    // been built below.
    propositions = vue->selection().propositions;
    d.propositions = &propositions;
    d.correspond = vue->selection().correspond;
    // A selection without its own word test falls back on the category criteria. They are captured
    // by value, so the test does not depend on the view's selection object.
    if (!d.correspond) {
      const CriteresSurlignage criteres = vue->selection().criteres;
      d.correspond = [criteres](const NoeudMot& n) { return criteres.accepte(n.attributs.categorie); };
    }
  }
  d.garderUnderscore = ctx_.options.commutateur(opt::UnderscoreSurMotsComposes);
  d.parProposition = ctx_.options.commutateur(opt::VueParProposition);
  // The character format is reset as well as the text, so that bold from the previous content does
  // not carry over to what is typed next.
  boite_->clear();
  boite_->setCurrentCharFormat(QTextCharFormat());
  try {
    const TexteCopie t = varlen::ChargerTexteSelectionne(ctx_.pileMots, d);
    QTextCursor c(boite_->document());
    QTextCharFormat normal, gras;
    gras.setFontWeight(QFont::Bold);
    QTextCursor curseur;
    for (size_t i = 0; i < t.paragraphes.size(); ++i) {
      const ParagrapheCopie& p = t.paragraphes[i];
      // The separator goes before each paragraph except the first, which leaves no empty block at
      // the end.
      if (i > 0) c.insertBlock();
      // Offsets in a paragraph become document positions by adding the block start, and a block
      // break counts as one position. After a first paragraph of 10 characters the second starts
      // at 11, and its bold range (3, 4) covers positions 14 to 18. Offsets must therefore count
      // QString units, not UTF-8 bytes.
      const int debutBloc = c.position();
      c.insertText(QString::fromUtf8(p.texte.data(), qsizetype(p.texte.size())), normal);
      for (const auto& [offset, longueur] : p.gras) {
        // A separate cursor makes the selection, so the inserting cursor stays at the end of the
        // document. Merging changes only the weight.
        QTextCursor g(boite_->document());
        g.setPosition(debutBloc + offset);
        g.setPosition(debutBloc + offset + longueur, QTextCursor::KeepAnchor);
        g.mergeCharFormat(gras);
      }
      if (int(i) == t.paragrapheCurseur) {
        curseur = QTextCursor(boite_->document());
        curseur.setPosition(debutBloc + t.colonneCurseur);
      }
    }
    // No paragraph was designated for the cursor, as with an empty text: the view starts at the
    // top.
    if (curseur.isNull()) {
      curseur = QTextCursor(boite_->document());
      curseur.setPosition(0);
    }
    boite_->setTextCursor(curseur);
    boite_->ensureCursorVisible();
  } catch (const std::exception&) {
    // The box was cleared beforehand, so when building the text fails it stays empty behind the
    // message.
    fenetre_.AfficheMessage(textes_.msg(kMsgErreur));
  }
  QApplication::restoreOverrideCursor();
}

// With nothing selected the whole box becomes selected, and stays so on screen. textCursor()
// returns a copy, which is why it is read again after selectAll().
void TFormCopierTexte::Copier() {
  QTextCursor c = boite_->textCursor();
  if (!c.hasSelection()) {
    boite_->selectAll();
    c = boite_->textCursor();
  }
  QClipboard* presse = QGuiApplication::clipboard();
  presse->clear();
  // selectedText() marks paragraph ends with U+2029, which other programs rarely treat as a line
  // end, so each becomes a newline. Only plain text is copied; the bold is lost.
  presse->setText(c.selectedText().replace(QChar::ParagraphSeparator, QLatin1Char('\n')));
}

// The cut to the limit comes before the trimming, so the searched text can be shorter than the
// limit. Without a selection an empty string is passed.
void TFormCopierTexte::Chercher() {
  const QString selection = boite_->textCursor().selectedText().left(kSelectionMax).trimmed();
  fenetre_.ChercherExecute(selection);
}

}  // namespace varlen
