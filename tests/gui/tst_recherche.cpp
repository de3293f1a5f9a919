// The word tools of the main window on a text analysed with small dictionaries: the
// word dialog (senses, search of the word itself and of a lemma, bad input), the
// context window (start position, underlined word, document, web address, moved
// document, independence from the main view), the copy-text window and the
// terminology extractor.
#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextEdit>
#include <QtTest>

#include "dialogs/TDlgExtracteurTerminologique.hpp"
#include "dialogs/TFormContexte.hpp"
#include "dialogs/TFormCopierTexte.hpp"
#include "dictionnaires_test.hpp"
#include "frame/options.hpp"
#include "linguistic/pile_mots.hpp"
#include "outils_test.hpp"
#include "ui/ImageTexte.hpp"
#include "ui/TQenEditForm.hpp"
#include "ui/textes.hpp"
#include "wordsearch/TDlgRechMot.hpp"
#include "wordsearch/criteres_mots.hpp"

using namespace varlen;

class TestRecherche : public QObject {
  Q_OBJECT
  std::unique_ptr<Contexte> ctx_;
  std::unique_ptr<outils_test::Dictionnaires> dicos_;
  std::unique_ptr<TQenEditForm> f_;
  QTemporaryDir dossier_;

  // Opens a copy of the fixture in the temporary folder (so that it can be moved).
  QString ouvrir(const QString& nom = QStringLiteral("marche.txt")) {
    const QString chemin = dossier_.filePath(nom);
    QFile::remove(chemin);
    if (!QFile::copy(outils_test::fixture("marche.txt"), chemin)) return {};
    f_->ouvrirFichiersChoisis({chemin}, 1);
    return chemin;
  }
  // Occurrences of a stored form in the text store.
  int compter(const char* forme, uint8_t code) const {
    int n = 0;
    for (const NoeudMot* w = ctx_->pileMots.premier()->suivant; w != ctx_->pileMots.fin(); w = w->suivant)
      if (w->mot() == forme && w->attributs.categorie.code == code) ++n;
    return n;
  }

 private slots:
  void init() {
    ctx_ = std::make_unique<Contexte>();
    QVERIFY(outils_test::chargerCatalogue(ctx_->catalogue));
    ctx_->catalogue.garderMessages();
    QVERIFY(ctx_->pileMots.Creer());
    dicos_ = std::make_unique<outils_test::Dictionnaires>();
    QVERIFY(dicos_->installer(*ctx_));
    ctx_->options.setI16(opt::SeuilMinimumMots, 2);
    f_ = std::make_unique<TQenEditForm>(*ctx_);
    f_->resize(1100, 760);
    f_->show();
    QVERIFY(QTest::qWaitForWindowExposed(f_.get()));
  }
  void cleanup() {
    f_.reset();
    dicos_.reset();
    ctx_.reset();
  }

  // The commands are enabled with a text, and do nothing harmful without one.
  void commandesSelonLeTexte() {
    for (const char* nom : {"Chercher", "CopierTexte", "BoutonCopier", "Contexte", "Terminologie"}) {
      QVERIFY2(!f_->action(nom)->property("indisponible").toBool(), nom);
      QVERIFY2(!f_->action(nom)->isEnabled(), nom);
    }
    f_->ContexteExecute(5);
    f_->CopierTexteExecute(5);
    f_->TerminologieExecute();
    QVERIFY(!f_->fenetreContexte() && !f_->fenetreCopie() && !f_->extracteur());
    // The word dialog opens, but refuses to search before an analysis.
    f_->ChercherExecute(QStringLiteral("voiture"));
    TDlgRechMot* d = f_->dialogueRecherche();
    QVERIFY(d && d->isVisible());
    QVERIFY(!d->boutonChercher()->isEnabled());
    d->ButtonChercherClick();
    QVERIFY(d->ligneEtat()->text().contains(QStringLiteral("Aucun texte")));

    QVERIFY(!ouvrir().isEmpty());
    QVERIFY(f_->texteOk());
    for (const char* nom : {"Chercher", "CopierTexte", "BoutonCopier", "Contexte", "Terminologie"})
      QVERIFY2(f_->action(nom)->isEnabled(), nom);
  }

  // The word itself: each "Chercher" goes to the next occurrence, underlined in the
  // view; past the last one the message says so and the next search starts again.
  void chercherLeMotLuiMeme() {
    QVERIFY(!ouvrir().isEmpty());
    f_->ChercherExecute(QStringLiteral("juge"));
    TDlgRechMot* d = f_->dialogueRecherche();
    QVERIFY(d->boutonLuiMeme()->isChecked());
    QVERIFY(d->caseAuDebut()->isChecked());
    const int total = compter("juge", code::Substantif) + compter("juge", code::Inconnu);
    QVERIFY(total >= 3);
    int32_t precedente = 0;
    for (int i = 0; i < total; ++i) {
      d->ButtonChercherClick();
      const int32_t p = f_->imageTexte()->extrait().positionCourante();
      QVERIFY(p > precedente);
      precedente = p;
      QVERIFY(!d->caseAuDebut()->isChecked());
      QVERIFY(f_->imageTexte()->extrait().positionDebut() <= p);
    }
    d->ButtonChercherClick();
    QVERIFY(d->ligneEtat()->text().startsWith(QStringLiteral("Je ne trouve pas (ou plus) \"juge\"")));
    QVERIFY(d->ligneEtat()->text().endsWith(QStringLiteral(" dans ce texte.")));
    QVERIFY(d->caseAuDebut()->isChecked());
    QCOMPARE(d->historique().value(0), QStringLiteral("juge"));

    // Unknown and absurd words: a message, nothing shown, no crash.
    d->setMot(QStringLiteral("zzzz"));
    d->ButtonChercherClick();
    QVERIFY(d->ligneEtat()->text().contains(QStringLiteral("\"zzzz\"")));
    d->setMot(QStringLiteral("?!;"));
    d->ButtonChercherClick();
    QVERIFY(d->ligneEtat()->text().contains(QStringLiteral("aucune lettre")));
    d->setMot(QString(10000, QLatin1Char('a')));
    QVERIFY(d->mot().size() <= 78);
    d->ButtonChercherClick();
  }

  // The senses: the verb reading gives its lemma; checking it shows every form of the
  // lemma in extract mode; one line only is checked at a time.
  void chercherUnSens() {
    QVERIFY(!ouvrir().isEmpty());
    f_->ChercherExecute(QStringLiteral("roule"));
    TDlgRechMot* d = f_->dialogueRecherche();
    QListWidget* l = d->listeSens();
    QVERIFY(l->count() >= 1);
    int verbe = -1;
    for (int r = 0; r < l->count(); ++r)
      if (l->item(r)->text().contains(QStringLiteral("(\"rouler\")"))) verbe = r;
    QVERIFY2(verbe >= 0, qPrintable(l->item(0)->text()));
    QVERIFY(l->item(verbe)->flags() & Qt::ItemIsEnabled);
    d->boutonClasse()->setChecked(true);
    d->cocherSens(verbe);
    int coches = 0;
    for (int r = 0; r < l->count(); ++r) coches += l->item(r)->checkState() == Qt::Checked;
    QCOMPARE(coches, 1);
    d->ButtonChercherClick();
    QVERIFY(f_->imageTexte()->extrait().modeExtraits());
    // Every proposition shown holds a form of "rouler".
    const auto& props = f_->imageTexte()->selection().propositions;
    QVERIFY(!props.empty());
    for (const NoeudMot* p : props) {
      bool trouve = false;
      for (const NoeudMot* w = p; w && !w->estFinProposition(); w = w->suivant)
        trouve = trouve || (w->mot() == "roule" && w->attributs.categorie.code == code::Verbe);
      QVERIFY(trouve);
    }
    // A class sense without a checked line: a message and a beep, nothing else.
    d->setMot(QStringLiteral("voiture"));
    for (int r = 0; r < l->count(); ++r) l->item(r)->setCheckState(Qt::Unchecked);
    d->ButtonChercherClick();
    QCOMPARE(d->ligneEtat()->text(), f_->textes().msg(2819));
  }

  // Context window: position 500 starts at 490 with word 500 underlined, a small
  // position at itself; scrolling it leaves the main view alone; its document, the
  // web address of the shortcut beside it, a moved document.
  void fenetreContexte() {
    const QString chemin = ouvrir();
    QVERIFY(!chemin.isEmpty());
    QFile url(dossier_.filePath("marche.url"));
    QVERIFY(url.open(QIODevice::WriteOnly));
    url.write("[Autre]\r\nURL=https://faux.example/\r\n[InternetShortcut]\r\nURL=https://exemple.org/marche\r\n");
    url.close();
    const int32_t N = ctx_->pileMots.positionMax();
    QVERIFY(N > 300);
    const int32_t debutPrincipal = f_->imageTexte()->extrait().positionDebut();

    // The view starts 10 words before (at the first word at or after that position).
    const int32_t p = N - 20;
    f_->ContexteExecute(p);
    TFormContexte* c = f_->fenetreContexte();
    QVERIFY(c && c->isVisible());
    QCOMPARE(c->image()->extrait().positionCourante(), p);
    QVERIFY(c->image()->extrait().positionDebut() >= p - 10 && c->image()->extrait().positionDebut() <= p - 9);
    QCOMPARE(c->cheminDocument(), chemin);
    QCOMPARE(c->adresseWeb(), QStringLiteral("https://exemple.org/marche"));
    QVERIFY(c->action(QStringLiteral("OuvrirWeb"))->isEnabled());
    QVERIFY(!c->action(QStringLiteral("OuvrirVarlen"))->isEnabled());  // a single document
    QVERIFY(c->action(QStringLiteral("OuvrirSysteme"))->isEnabled());

    c->image()->molette(-40);
    QCOMPARE(f_->imageTexte()->extrait().positionDebut(), debutPrincipal);
    f_->ContexteExecute(5);
    QCOMPARE(c->image()->extrait().positionDebut(), 5);

    // The document moved since the analysis: said, and it cannot be opened.
    QVERIFY(QFile::rename(chemin, chemin + QStringLiteral(".deplace")));
    f_->ContexteExecute(20);
    QVERIFY(!c->action(QStringLiteral("OuvrirSysteme"))->isEnabled());
    QVERIFY(c->findChild<QLabel*>(QStringLiteral("LabelAbsent"))->text().contains(QStringLiteral("déplacé")));
    QVERIFY(QFile::rename(chemin + QStringLiteral(".deplace"), chemin));

    // A shortcut to something else than a web page is shown, never opened.
    QVERIFY(url.open(QIODevice::WriteOnly | QIODevice::Truncate));
    url.write("[internetshortcut]\nurl=file:///etc/passwd\n");
    url.close();
    f_->ContexteExecute(20);
    QCOMPARE(c->adresseWeb(), QStringLiteral("file:///etc/passwd"));
    QVERIFY(!c->action(QStringLiteral("OuvrirWeb"))->isEnabled());

    // Closing the text closes the window.
    QVERIFY(f_->FermerTexteEnCours());
    QVERIFY(!c->isVisible());
  }

  // Copy-text window: from 500 words before, one paragraph per proposition, the caret
  // before the current word; "Copier" with nothing selected copies everything.
  void fenetreCopie() {
    QVERIFY(!ouvrir().isEmpty());
    f_->CopierTexteExecute(600, false);
    TFormCopierTexte* w = f_->fenetreCopie();
    QVERIFY(w && w->isVisible());
    QTextDocument* doc = w->boite()->document();
    QVERIFY(doc->blockCount() > 10);
    const QTextCursor c = w->boite()->textCursor();
    QVERIFY(!c.hasSelection());
    ctx_->pileMots.ChercherPosition(600);
    const QString mot = depuisAnsi(FormeAffichee(ctx_->pileMots.Courant()->mot(), ctx_->pileMots.Courant()->attributs, false));
    QVERIFY2(c.block().text().mid(c.positionInBlock()).startsWith(mot), qPrintable(c.block().text()));
    w->Copier();
    QCOMPARE(QGuiApplication::clipboard()->text().count(QLatin1Char('\n')), doc->blockCount() - 1);
  }

  // Terminology: the extraction fills the list, a line locates its head in the text,
  // the list is copied; options are kept when the window closes.
  void terminologie() {
    QVERIFY(!ouvrir().isEmpty());
    f_->TerminologieExecute();
    TDlgExtracteurTerminologique* t = f_->extracteur();
    QVERIFY(t && t->isVisible());
    QVERIFY(t->liste()->count() > 0);
    bool rueDuMarche = false;
    for (int r = 0; r < t->liste()->count(); ++r)
      rueDuMarche = rueDuMarche || t->liste()->item(r)->text().startsWith(QStringLiteral("rue => rue du marché ("));
    QVERIFY(rueDuMarche);
    t->selectionnerLigne(0);
    QVERIFY(f_->imageTexte()->extrait().positionCourante() > 0);
    t->Copier();
    QCOMPARE(QGuiApplication::clipboard()->text().count(QLatin1Char('\n')), t->liste()->count());
    t->boutonExpressions()->setChecked(true);
    t->Extraire();
    for (int r = 0; r < t->liste()->count(); ++r) QVERIFY(t->liste()->item(r)->text().contains(QStringLiteral(" => ")));
    t->close();
    QVERIFY(ctx_->options.commutateur(opt::TerminologieExpressions));
    QVERIFY(!ctx_->options.commutateur(opt::TerminologieNonClasses));
  }
};

QTEST_MAIN(TestRecherche)
#include "tst_recherche.moc"
