// The main window without a text: captions and shortcuts from the catalogue, the
// enabling rules, the explanation page, histories, folders and dropped items, the
// about box.
#include <QAction>
#include <QDialog>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QLocalSocket>
#include <QScrollBar>
#include <QSignalSpy>
#include <QtTest>
#include <fstream>
#include <sys/stat.h>

#include "frame/contexte.hpp"
#include "frame/contexte_types.hpp"
#include "frame/options.hpp"
#include "outils_test.hpp"
#include "ui/ListeFichiers.hpp"
#include "ui/ListeItems.hpp"
#include "ui/ServeurCopieDonnees.hpp"
#include "ui/TAboutVarlen.hpp"
#include "ui/TQenEditForm.hpp"
#include "ui/historiques.hpp"
#include "ui/textes.hpp"

using namespace varlen;

namespace {
// The default content is one short sentence, so a test that needs a file but not a particular text
// can leave it out. The temporary stream closes at the end of the statement, so the file is
// complete on disk when the function returns. A failed open is not reported here and shows up only
// in the checks that follow.
void ecrire(const QString& chemin, const char* contenu = "Le chat dort.\n") {
  std::ofstream(chemin.toStdString()) << contenu;
}
}  // namespace

// Qt Test runs init() and cleanup() around each test function and around each data row, so no test
// sees the options, histories or window left by another.
class TestFenetrePrincipale : public QObject {
  Q_OBJECT
  std::unique_ptr<Contexte> ctx_;
  // Declared after ctx_ because the window is constructed on *ctx_: members are destroyed in
  // reverse order, so the window goes first even without cleanup().
  std::unique_ptr<TQenEditForm> f_;

 private slots:
  void init() {
    ctx_ = std::make_unique<Contexte>();
    // The catalogue is filled before the window is built, since the captions, hints and messages
    // compared below come from it. A failed QVERIFY in init() makes Qt Test skip the test
    // function.
    QVERIFY(outils_test::chargerCatalogue(ctx_->catalogue));
    ctx_->pileMots.Creer();
    f_ = std::make_unique<TQenEditForm>(*ctx_);
    f_->show();
    QVERIFY(QTest::qWaitForWindowExposed(f_.get()));
  }
  void cleanup() {
    // Same order as the members' own destruction: the window is released while the context it was
    // given still exists.
    f_.reset();
    ctx_.reset();
  }

  // Captions, shortcuts and hints come from the catalogue; the copy commands own Ctrl+T
  // and Ctrl+G.
  void commandes_data() {
    // The column names must match the QFETCH names in commandes(), which Qt Test pairs with this
    // function through the _data suffix. An empty shortcut in a row means that the command must
    // have none.
    QTest::addColumn<QString>("nom");
    QTest::addColumn<QString>("texte");
    QTest::addColumn<QString>("raccourci");
    QTest::addRow("ouvrir") << "FileOpen1" << "Ouvrir" << "Ctrl+O";
    QTest::addRow("imprimer") << "Imprimer" << "Imprimer" << "Ctrl+P";
    QTest::addRow("chercher") << "Chercher" << "Chercher" << "Ctrl+F";
    QTest::addRow("copier texte") << "CopierTexte" << "Texte" << "Ctrl+T";
    QTest::addRow("copier graphe") << "CopierGraphe" << "Graphe" << "Ctrl+G";
    QTest::addRow("copier résultats") << "CopierResultats" << "Résultats" << "Ctrl+Shift+R";
    QTest::addRow("contexte") << "Contexte" << "Contexte" << "Ctrl+U";
    // The number in the action name gives no fixed offset to the key: Fonction0 is F2 and
    // Fonction5 is F7, but Fonction8 is Ctrl+F9 and Fonction10 is F11. Plain F10 belongs to
    // Episodes, while Fonction9 takes Ctrl+F10.
    QTest::addRow("style") << "Fonction0" << "Style" << "F2";
    QTest::addRow("univers 1") << "Fonction1" << "Univers de référence 1" << "F3";
    QTest::addRow("relations") << "Fonction5" << "Relations" << "F7";
    QTest::addRow("verbes") << "Fonction8" << "Verbes" << "Ctrl+F9";
    QTest::addRow("adjectifs") << "Fonction9" << "Adjectifs" << "Ctrl+F10";
    QTest::addRow("substantifs") << "Fonction10" << "Substantifs" << "F11";
    QTest::addRow("épisodes") << "Episodes" << "Épisodes" << "F10";
    QTest::addRow("tout le texte") << "ToutLeTexte" << "Afficher tout le texte" << "";
    QTest::addRow("afficher le graphe") << "AfficherGraphe" << "Afficher le graphe" << "";
    QTest::addRow("outil scénario") << "OutilScenario" << "Outil Scénario" << "Ctrl+S";
    QTest::addRow("index") << "AideIndex" << "Index" << "F1";
    QTest::addRow("à propos") << "APropos" << "A propos" << "";
  }
  void commandes() {
    QFETCH(QString, nom);
    QFETCH(QString, texte);
    QFETCH(QString, raccourci);
    QAction* a = f_->action(nom);
    // QVERIFY2 returns from the function on failure, so an unknown name is reported by name and
    // the null pointer is not dereferenced below.
    QVERIFY2(a, qPrintable(nom));
    QCOMPARE(a->text(), texte);
    // toString() defaults to the portable format, so the expected strings hold on every platform
    // and in every interface language.
    QCOMPARE(a->shortcut().toString(), raccourci);
  }

  void menusEtBoutons() {
    QStringList titres;
    for (QAction* a : f_->menuBar()->actions()) titres << a->text();
    // Comparing whole lists checks the number and the order of the menus as well as their titles.
    QCOMPARE(titres, (QStringList{"Fichier", "Edition", "Afficher", "Outils", "Aide"}));
    QCOMPARE(f_->action("GrapheEtoile")->toolTip(), QStringLiteral("Graphe: Étoilé"));
    QCOMPARE(f_->action("GrapheEpisodes")->toolTip(), QStringLiteral("Graphe: Épisodes"));
    QCOMPARE(f_->action("Precedent")->toolTip(), QStringLiteral("Précédent"));
    // These two commands exist as actions but must stay hidden; action() has to return them for
    // the check to run.
    QVERIFY(!f_->action("EnregistrerSous")->isVisible());
    QVERIFY(!f_->action("ExporterWeb")->isVisible());
  }

  // The pop-up menus copy with "Copier", as the item list does; the Open dialog shows
  // each list of extensions once.
  void menusContextuelsEtFiltres() {
    for (const char* nom : {"MenuTexte", "MenuGraphe", "MenuItems"}) {
      auto* menu = f_->findChild<QMenu*>(nom);
      QVERIFY2(menu, nom);
      QStringList textes;
      for (QAction* a : menu->actions()) textes << a->text();
      QVERIFY2(textes.contains(QStringLiteral("Copier")), qPrintable(textes.join('|')));
      // "Texte" and "Graphe" are the captions of CopierTexte and CopierGraphe in the commands
      // table above; a pop-up menu must not show them in place of "Copier".
      QVERIFY2(!textes.contains(QStringLiteral("Texte")) && !textes.contains(QStringLiteral("Graphe")),
               qPrintable(textes.join('|')));
    }
    // ";;" is the separator Qt file dialogs use between name filters.
    const QStringList filtres = f_->filtresOuvrir().split(QStringLiteral(";;"));
    QCOMPARE(filtres.size(), 12);
    QCOMPARE(filtres.first(), QStringLiteral("Fichiers texte (*.txt)"));
    QCOMPARE(filtres[1], QStringLiteral("Pages Web (*.htm *.html *.shtml *.txt)"));
    QCOMPARE(filtres.last(), QStringLiteral("Tous les fichiers (*)"));
    // A second parenthesis would mean that the list of extensions appears twice in one filter.
    for (const QString& f : filtres) QVERIFY2(f.count(QLatin1Char('(')) == 1, qPrintable(f));
  }

  // Without a text: the commands that need one are disabled, the results tab hidden,
  // the explanation tab says "Bonjour".
  void sansTexte() {
    for (const char* nom : {"Imprimer", "CopierGraphe", "CopierResultats", "Fonction0", "Fonction10", "Episodes",
                            "ToutLeTexte", "AfficherGraphe", "GrapheEtoile", "Terminologie", "Rapport"})
      QVERIFY2(!f_->action(nom)->isEnabled(), nom);
    for (const char* nom : {"FileOpen1", "Fermer", "Quitter", "OuvrirDossier", "APropos", "AideIndex"})
      QVERIFY2(f_->action(nom)->isEnabled(), nom);
    // Tab 0 holds the results and tab 1 the explanation; hiding the first does not shift the index
    // of the second.
    QVERIFY(!f_->ongletsResultats()->isTabVisible(0));
    QCOMPARE(f_->ongletsResultats()->tabText(1), QStringLiteral("Bonjour"));
    QCOMPARE(f_->titreExplication(), QStringLiteral("Bienvenue dans Varlen"));
    QVERIFY(!f_->panneauGraphe()->isVisible());
    QCOMPARE(f_->panneauMots(), QString());
  }

  // A dropped folder opens in the "Fichiers" tab with its analysable files only.
  void dossierDepose() {
    QTemporaryDir d;
    for (const char* f : {"un.txt", "deux.txt", "image.xps", "liste.scn"}) ecrire(d.filePath(f));
    QDir().mkpath(d.filePath("sous"));
    ecrire(d.filePath("sous/trois.htm"));
    // un.txt is dropped both inside its folder and by itself, yet must be listed once: the
    // expected total is three files, not four.
    f_->deposer({d.path(), d.filePath("un.txt")});
    QCOMPARE(f_->ongletsTexte()->currentIndex(), 1);
    QStringList noms;
    for (const QString& c : f_->listeFichiers()->chemins()) noms << QFileInfo(c).fileName();
    // The order matters: the folder's own files by name, then those of the subfolder. image.xps
    // and liste.scn are left out.
    QCOMPARE(noms, (QStringList{"deux.txt", "un.txt", "trois.htm"}));
    QCOMPARE(f_->dernierMessage(), QStringLiteral("3 fichier(s) sélectionné(s)"));
    QCOMPARE(QString::fromStdString(ctx_->options.dossierHistorique(0)), d.path());
    QVERIFY(f_->action("HistoriqueDossier1")->isVisible());
    // Without subfolders.
    f_->action("SousDossiers")->setChecked(false);
    // The option is the negation of the menu command: unchecking "SousDossiers" turns
    // PasDeSousDossiers on. The reopened folder then loses trois.htm and keeps two files.
    QVERIFY(ctx_->options.commutateur(opt::PasDeSousDossiers));
    f_->OuvrirDossier(d.path());
    QCOMPARE(f_->listeFichiers()->count(), 2);
  }

  // A dropped folder without analysable files: an empty list, the window usable.
  void dossierSansFichiers() {
    QTemporaryDir d;
    ecrire(d.filePath("a.xps"));
    f_->deposer({d.path()});
    QCOMPARE(f_->listeFichiers()->count(), 0);
    QCOMPARE(f_->dernierMessage(), QStringLiteral("0 fichier(s) sélectionné(s)"));
    QVERIFY(f_->action("FileOpen1")->isEnabled());
  }

  // A history entry whose file is gone: the path and message 18, the history as it was.
  void historiqueFichierSupprime() {
    ajouterHistoriqueFichier(ctx_->options, "/absent/ici.txt");
    ajouterHistoriqueFichier(ctx_->options, "/absent/la.txt");
    outils_test::Robot robot;
    // The menu rank counts from 1 and the newest entry comes first. "la.txt" was added last and
    // has rank 1, so rank 2 is "ici.txt", which is index 1 in the options.
    f_->ouvrirHistoriqueFichier(2);
    QCOMPARE(robot.textes.size(), 1);
    QCOMPARE(robot.textes.first(), QStringLiteral("/absent/ici.txt Fichier supprimé, déplacé, vide ou illisible."));
    QCOMPARE(ctx_->options.fichierHistorique(0), std::string("/absent/la.txt"));
    QCOMPARE(ctx_->options.fichierHistorique(1), std::string("/absent/ici.txt"));
  }

  // Clearing the folder history asks first; "Annuler" keeps it.
  void effacerHistoriqueDossiers() {
    ajouterHistoriqueDossier(ctx_->options, "/textes");
    outils_test::Robot robot;
    robot.reponses = {TMssBoxOk::Annuler};
    f_->action("EffacerHistorique")->trigger();
    QCOMPARE(ctx_->options.dossierHistorique(0), std::string("/textes"));
    QVERIFY(robot.textes.first().startsWith(QStringLiteral("Effacer l'historique ? ")));
    robot.reponses = {TMssBoxOk::Oui};
    f_->action("EffacerHistorique")->trigger();
    QVERIFY(ctx_->options.dossierHistorique(0).empty());
  }

  // A PDF with PDF conversion off: message 1178, the analysis options, nothing analysed.
  void pdfDesactive() {
    ctx_->options.setCommutateur(opt::ConversionPdf, false);
    QTemporaryDir d;
    ecrire(d.filePath("rapport.pdf"), "%PDF-1.4\n");
    outils_test::Robot robot;
    // The analysis options open afterwards; they are closed unchanged.
    QTimer::singleShot(0, [] {
      // The options dialog may not exist yet at the first tick, so a repeating timer looks for it
      // by object name among the top-level widgets. It is set up before OuvrirTexte, because the
      // test's own code cannot act while that call is showing a dialog.
      QTimer* t = new QTimer;
      QObject::connect(t, &QTimer::timeout, [t] {
        for (QWidget* w : QApplication::topLevelWidgets())
          if (w->objectName() == QLatin1String("OptionsAnalyse") && w->isVisible()) {
            // The timer is stopped before the dialog is rejected so that no further tick acts on
            // it. deleteLater() postpones the deletion until this lambda, which the timer's
            // connection owns, has returned.
            t->deleteLater();
            t->stop();
            qobject_cast<QDialog*>(w)->reject();
          }
      });
      t->start(10);
    });
    QVERIFY(!f_->OuvrirTexte(d.filePath("rapport.pdf"), true, false));
    QCOMPARE(robot.textes.size(), 1);
    QVERIFY(robot.textes.first().startsWith(QStringLiteral("L'analyse des documents PDF est désactivée.")));
    QVERIFY(!f_->texteOk());
  }

  // A copy-data block of another size than 2167 bytes: message 451 and nothing else.
  void copieDonneesMauvaiseTaille() {
    outils_test::Robot robot;
    f_->recevoirCopieDonnees(QByteArray(2166, '\0'));
    f_->recevoirCopieDonnees(QByteArray());
    // Two blocks were sent, one a byte short and one empty, so the same message is expected
    // exactly twice.
    QCOMPARE(robot.textes, QStringList(2, QStringLiteral("Erreur interne (mémoire ou ressources systèmes insuffisantes)")));
    QVERIFY(!f_->texteOk());
    QVERIFY(f_->action("FileOpen1")->isEnabled());
  }

  // The copy-data socket: a private folder only; the bytes a sender writes before it
  // closes make one request; a second copy of the program leaves the socket alone and
  // its probe is no request.
  void serveurCopieDonnees() {
    QTemporaryDir d;
    // The mode is set explicitly both times because chmod ignores the umask. With 0755 other users
    // can enter the folder and listening must fail; with 0700 the same path must be accepted.
    QVERIFY(::chmod(QFile::encodeName(d.path()).constData(), 0755) == 0);
    ServeurCopieDonnees ouvert;
    QVERIFY(!ouvert.ecouter(d.filePath("v.sock")));
    QVERIFY(::chmod(QFile::encodeName(d.path()).constData(), 0700) == 0);
    ServeurCopieDonnees s;
    QString erreur;
    QVERIFY2(s.ecouter(d.filePath("v.sock"), &erreur), qPrintable(erreur));
    QFileInfo socket(d.filePath("v.sock"));
    QVERIFY(!(socket.permissions() & (QFileDevice::ReadOther | QFileDevice::WriteOther)));
    QSignalSpy requetes(&s, &ServeurCopieDonnees::requete);
    QLocalSocket client;
    client.connectToServer(d.filePath("v.sock"));
    QVERIFY(client.waitForConnected(2000));
    client.write(QByteArray(2167, 'x'));
    client.flush();
    client.disconnectFromServer();
    // Client and server share this thread, so the server can accept and read only while events are
    // processed; QTRY_COMPARE does that while it waits.
    QTRY_COMPARE(requetes.count(), 1);
    QCOMPARE(requetes.first().first().toByteArray().size(), 2167);
    ServeurCopieDonnees second;
    QVERIFY(!second.ecouter(d.filePath("v.sock"), &erreur));
    // The second copy's look at the socket is not a request for the first one.
    QTest::qWait(300);
    // A signal that must not come cannot be waited for, hence the fixed pause before checking that
    // the count is still 1.
    QCOMPARE(requetes.count(), 1);
  }

  // Sorting: alphabetical, then back to the order the lines came in (by frequency,
  // the Scenario tree with its depths); a list filled anew shows its first line.
  void listeTriEtDefilement() {
    Textes t(ctx_->catalogue);
    ListeItems liste(t);
    // The list is kept small so that the 200 lines used further down overflow it and the scroll
    // bar has a range.
    liste.resize(220, 120);
    liste.show();
    QVERIFY(QTest::qWaitForWindowExposed(&liste));
    std::vector<LigneItem> arbre;
    const char* noms[] = {"Personnes", "famille", "Amis", "Lieux", "ville", "Bois"};
    // The depths make two trees: Personnes with famille and Amis, then Lieux with ville and Bois.
    const int profondeurs[] = {0, 1, 1, 0, 1, 1};
    for (int i = 0; i < 6; ++i) {
      LigneItem l;
      // The text is the name, a tab and the count padded to four digits, as in "Personnes\t0060".
      // Counts fall from 60 to 55, so the order of arrival is also the order by frequency.
      l.texte = QString::fromLatin1(noms[i]) + QStringLiteral("\t%1").arg(60 - i, 4, 10, QLatin1Char('0'));
      l.index = i + 1;
      l.compte = 60 - i;
      l.profondeur = profondeurs[i];
      l.aEnfants = profondeurs[i] == 0;
      arbre.push_back(l);
    }
    liste.remplir(arbre, true, true);
    const QStringList parFrequence = liste.lignes();
    liste.trier(true);
    QCOMPARE(ListeItems::nom(liste.lignes().first()), QStringLiteral("Amis"));
    // Amis came in at depth 1; the alphabetical order flattens the tree, so its depth must read 0
    // until the first order is restored.
    QCOMPARE(liste.ligne(0)->profondeur, 0);
    liste.trier(false);
    QCOMPARE(liste.lignes(), parFrequence);
    QCOMPARE(liste.ligne(1)->profondeur, 1);
    QVERIFY(liste.ligne(0)->aEnfants);
    // Equal counts keep their order of arrival, not the alphabetical one.
    std::vector<LigneItem> plate;
    for (int i = 0; i < 200; ++i) {
      LigneItem l;
      // Names run from mot199 down to mot000 with equal counts, so alphabetical order is the
      // reverse of arrival and a tie broken by name would be noticed.
      l.texte = QStringLiteral("mot%1\t0012").arg(199 - i, 3, 10, QLatin1Char('0'));
      l.index = i;
      l.compte = 12;
      plate.push_back(l);
    }
    liste.remplir(plate, false, true);
    const QStringList arrivee = liste.lignes();
    liste.trier(true);
    // Without a real change here, the return to the order of arrival checked next would prove
    // nothing.
    QVERIFY(liste.lignes() != arrivee);
    liste.trier(false);
    QCOMPARE(liste.lignes(), arrivee);
    QCoreApplication::processEvents();
    liste.scrollToBottom();
    QCoreApplication::processEvents();
    // The list must really have been scrolled, or the final value of 0 would not show that
    // remplir() goes back to the top.
    QVERIFY(liste.verticalScrollBar()->value() > 0);
    liste.remplir(plate, false, true);
    QCoreApplication::processEvents();
    QCOMPARE(liste.verticalScrollBar()->value(), 0);
  }

  void geometrie() {
    const QRect g = TQenEditForm::geometrieInitiale(QRect(0, 0, 1920, 1080));
    // On a 1920 by 1080 screen this gives a window at (10, 40), 1550 wide and 1000 high. On the
    // 800 wide screen below only 240 is taken off, leaving 560.
    QCOMPARE(g, QRect(10, 40, 1920 - 370, 1080 - 40 - 40));
    QCOMPARE(TQenEditForm::geometrieInitiale(QRect(0, 0, 800, 600)).width(), 800 - 240);
    QCOMPARE(TQenEditForm::largeurResultatsPour(600), 200);
    QCOMPARE(TQenEditForm::largeurResultatsPour(700), 256);
    // 1200 and 1201 sit on either side of a step: the width jumps from 288 to 340.
    QCOMPARE(TQenEditForm::largeurResultatsPour(1200), 288);
    QCOMPARE(TQenEditForm::largeurResultatsPour(1201), 340);
  }

  void aPropos() {
    const TexteVersion v = texteVersion(8, 5, 0, 20);
    QCOMPARE(v.version, QStringLiteral("8.5.0"));
    // The build number is written in hexadecimal on four digits after a space: 20 is 1 × 16 + 4,
    // hence 0014.
    QCOMPARE(v.build, QStringLiteral(" 0014"));
    Textes t(ctx_->catalogue);
    QCOMPARE(ligneVersion(t, v, false), QStringLiteral("Version 8.5.0 (build 0014)"));
    QCOMPARE(ligneVersion(t, v, true), QStringLiteral("Version 8.5.0 (build 0014) prototype"));
    QCOMPARE(texteVersion(-1, 0, 0, 0).version, QStringLiteral("?"));
    TAboutVarlen boite(t);
    QCOMPARE(boite.windowTitle(), QStringLiteral("A propos"));
    // Only the start is compared, so the last version number and the build may change without
    // touching this test.
    QVERIFY(boite.texteVersionAffiche().startsWith(QStringLiteral("Version 8.5.")));
  }
};

// Supplies main() with a QApplication and runs the private slots. The .moc file has to be included
// after it because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestFenetrePrincipale)
#include "tst_fenetre_principale.moc"
