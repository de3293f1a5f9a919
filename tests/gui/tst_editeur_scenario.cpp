// The Scenario editor beside the main window: a fixture Scenario opened, edited through
// the window's actions and saved; the file written, its backup, and the main window's
// Scenario results after the re-analysis; deleting with the question, printing to PDF,
// the anomalies window, the wizard's automatic Scenario and the OWL import dialog.
#include <QAction>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QRadioButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QtTest>
#include <fstream>

#include "analysis/analyse.hpp"
#include "analysis/contexte_analyse.hpp"
#include "fenetre_test.hpp"
#include "frame/fichiers.hpp"
#include "frame/options.hpp"
#include "linguistic/pile_mots.hpp"
#include "linguistic/scenario.hpp"
#include "outils_test.hpp"
#include "scenario/TAssistantScenario.hpp"
#include "scenario/TDlgAnomalieScen.hpp"
#include "scenario/TDlgScenario.hpp"
#include "scenario/TFormImportOWL.hpp"
#include "ui/ListeItems.hpp"
#include "ui/TQenEditForm.hpp"
#include "ui/textes.hpp"

using namespace varlen;

namespace {
void ecrire(const QString& chemin, const std::string& contenu) {
  std::ofstream(chemin.toStdString(), std::ios::binary) << contenu;
}
std::string lire(const QString& chemin) {
  auto c = lireFichierEntier(chemin.toStdString());
  return c ? *c : std::string();
}
}  // namespace

class TestEditeurScenario : public QObject {
  Q_OBJECT
  std::unique_ptr<Contexte> ctx_;
  std::unique_ptr<outils_test::Dictionnaires> dicos_;
  std::unique_ptr<TQenEditForm> f_;
  std::unique_ptr<QTemporaryDir> dossier_;

  QString cheminScenario(const char* nom) const { return dossier_->filePath(QString::fromLatin1(nom)); }

  // Names of the Scenario classes listed by the last run.
  QStringList classesScenario() const {
    QStringList noms;
    if (!ctx_->analyse) return noms;
    for (uint32_t id : ctx_->analyse->listes[4]) noms << depuisAnsi(NomDeClasse(*ctx_, 4, id));
    return noms;
  }

 private slots:
  void init() {
    QVERIFY(outils_test::preparerContexte(ctx_, dicos_));
    ctx_->options.setCommutateur(opt::AssistantScenarioActif, false);
    dossier_ = std::make_unique<QTemporaryDir>();
    ctx_->etat.dossierScenario = dossier_->path().toStdString();
    ecrire(cheminScenario("essai.scn"), "G#0V\t1\tTransports\r\n0#1#\tvoiture\tTransports\r\n");
    ctx_->options.setTexte(opt::FichierScenario, "essai.scn");
    QVERIFY(ctx_->scenario->Charger(dossier_->filePath("essai.scn").toStdString()));
    QVERIFY(outils_test::montrerFenetre(*ctx_, f_));
  }
  void cleanup() {
    f_.reset();
    dicos_.reset();
    ctx_.reset();
    dossier_.reset();
  }

  // Edit through the actions, save, and the main window shows the new Scenario class.
  void editerEnregistrerEtReanalyser() {
    f_->ouvrirFichiersChoisis({outils_test::fixture("marche.txt")}, 1);
    QVERIFY(f_->texteOk());
    QCOMPARE(classesScenario(), QStringList{QStringLiteral("Transports")});

    f_->OutilScenarioExecute();
    TDlgScenario& e = f_->editeurScenario();
    QVERIFY(e.isVisible());
    QVERIFY(e.windowTitle().endsWith(QStringLiteral(" : essai.scn")));
    QCOMPARE(e.vue()->topLevelItemCount(), 1);

    // "Ajouter" from the search field: a group named after the word, the word in it.
    ctx_->options.setCommutateur(opt::AjoutAvecMajuscule, false);
    e.champRecherche()->setText(QStringLiteral("pomme"));
    e.action("Ajouter")->trigger();
    QVERIFY(e.arbre().modifie());
    QCOMPARE(e.vue()->topLevelItemCount(), 2);
    QVERIFY(e.statusBar()->currentMessage().contains(QStringLiteral("modifi")));
    // Capitalise the selected group (Ctrl+Q).
    QCOMPARE(QString::fromLatin1(e.arbre().selection()->libelle.c_str()), QStringLiteral("pomme"));
    e.action("Majuscules")->trigger();
    QCOMPARE(QString::fromLatin1(e.arbre().selection()->libelle.c_str()), QStringLiteral("Pomme"));

    outils_test::Robot robot;
    e.action("Enregistrer")->trigger();
    QVERIFY(!e.arbre().modifie());
    QCOMPARE(lire(cheminScenario("essai.scn")),
             std::string("G#0V\t2\tPomme\r\n0#1#\tpomme\tPomme\r\nG#0V\t1\tTransports\r\n0#1#\tvoiture\tTransports\r\n"));
    QCOMPARE(lire(cheminScenario("essai.bak")), std::string("G#0V\t1\tTransports\r\n0#1#\tvoiture\tTransports\r\n"));
    QVERIFY(!QFile::exists(cheminScenario("essai.tmp")));
    // The re-analysis shows the Scenario results with the new class.
    QVERIFY(f_->texteOk());
    QVERIFY(classesScenario().contains(QStringLiteral("Pomme")));
    bool ligne = false;
    for (const QString& l : f_->listeItems()->lignes()) ligne |= ListeItems::nom(l).trimmed() == QStringLiteral("Pomme");
    QVERIFY(ligne);

    // Delete with the question answered "Oui".
    ctx_->options.setCommutateur(opt::ConfirmerSuppressions, true);
    robot.reponses = {TMssBoxOk::Oui};
    e.arbre().selectionner(e.arbre().TrouverExact("Pomme", true));
    e.rafraichir();
    e.action("Supprimer")->trigger();
    QCOMPARE(robot.textes.size(), 1);
    QVERIFY(robot.textes.first().startsWith(QStringLiteral("Vous voulez supprimer ")));
    QVERIFY(robot.textes.first().endsWith(QStringLiteral(" \"Pomme\" ?")));
    QCOMPARE(e.vue()->topLevelItemCount(), 1);

    // Closing with edits asks; "Annuler" keeps the window open.
    robot.reponses = {TMssBoxOk::Annuler};
    QVERIFY(!e.close());
    QVERIFY(e.isVisible());
    robot.reponses = {TMssBoxOk::Non};
    QVERIFY(e.close());
  }

  // Print to a PDF file, and the anomalies window of a faulty Scenario.
  void imprimerEtAnomalies() {
    ecrire(cheminScenario("double.scn"),
           "G#0V\t1\tA\r\n0#1#\tchat\tA\r\nG#0H\t2\tB\r\n0#1#\tchat\tB\r\n");
    TDlgScenario& e = f_->editeurScenario();
    QVERIFY(e.OuvrirParNom(QStringLiteral("double.scn")));
    QVERIFY(e.anomalies() && e.anomalies()->isVisible());
    QCOMPARE(e.anomalies()->liste()->count(), 1);
    QVERIFY(e.anomalies()->liste()->item(0)->text().startsWith(QStringLiteral("\"chat\" est dupliqu")));
    QVERIFY(e.statusBar()->currentMessage().startsWith(QStringLiteral("1 anomalies")));
    // A click on the line finds the entry in the tree.
    e.arbre().selectionner(nullptr);
    QTest::mouseClick(e.anomalies()->liste()->viewport(), Qt::LeftButton, {},
                      e.anomalies()->liste()->visualItemRect(e.anomalies()->liste()->item(0)).center());
    QVERIFY(e.arbre().selection());
    QCOMPARE(QString::fromLatin1(e.arbre().selection()->libelle.c_str()), QStringLiteral("chat"));

    const QString pdf = dossier_->filePath("arbre.pdf");
    QPrinter imprimante(QPrinter::HighResolution);
    imprimante.setOutputFormat(QPrinter::PdfFormat);
    imprimante.setOutputFileName(pdf);
    e.imprimerSur(imprimante);
    QVERIFY(QFileInfo(pdf).size() > 1000);
    QVERIFY(lire(pdf).rfind("%PDF", 0) == 0);
  }

  // The wizard builds the Scenario of the analysed text; merging two files.
  void assistant() {
    f_->ouvrirFichiersChoisis({outils_test::fixture("marche.txt")}, 1);
    QVERIFY(f_->texteOk());
    TDlgScenario& e = f_->editeurScenario();
    {
      outils_test::Robot robot;
      TAssistantScenario a(*ctx_, f_->textes(), f_->boites(), e, &e);
      QCOMPARE(a.page(), 1);
      a.Suivant();  // nothing chosen
      QCOMPARE(robot.textes.size(), 1);
      QCOMPARE(a.page(), 1);
      a.choix(2)->setChecked(true);
      a.Suivant();
      QCOMPARE(a.page(), 2);
      a.niveau(1)->setChecked(true);  // "Univers de référence 2"
      a.Suivant();
      QCOMPARE(a.page(), 3);
      a.seuil()->setValue(a.seuil()->minimum());
      a.Suivant();
      QCOMPARE(a.page(), 4);
      QVERIFY(!a.boutonSuivant()->isEnabled());
      a.Terminer();
    }
    QVERIFY(e.arbre().modifie());
    QVERIFY(e.nomFichier().isEmpty());
    QCOMPARE(e.vue()->topLevelItemCount(), 1);
    QCOMPARE(e.vue()->topLevelItem(0)->text(0), QStringLiteral("Liste des classes"));
    QStringList groupes;
    for (int i = 0; i < e.vue()->topLevelItem(0)->childCount(); ++i) groupes << e.vue()->topLevelItem(0)->child(i)->text(0);
    QVERIFY(groupes.contains(QStringLiteral("Véhicules")));
    // The analysis ran again with the new Scenario.
    QVERIFY(classesScenario().contains(QStringLiteral("Liste des classes")));

    ecrire(cheminScenario("x.scn"), "G#0V\t5\tX\r\n0#1#\tpomme\tX\r\n");
    outils_test::Robot robot;
    robot.reponses = {TMssBoxOk::Non};  // do not save the built Scenario
    QVERIFY(e.FusionnerFichiers({dossier_->filePath("essai.scn").toStdString(), dossier_->filePath("x.scn").toStdString()}));
    QCOMPARE(e.vue()->topLevelItemCount(), 2);
    QVERIFY(e.arbre().modifie());
  }

  // The import dialog writes OwlOutput.scn in the Scenario folder and shows its log.
  void importOwl() {
    const QString ttl = dossier_->filePath("onto.ttl");
    ecrire(ttl,
           "@prefix owl: <http://www.w3.org/2002/07/owl#> .\n@prefix rdfs: <http://www.w3.org/2000/01/rdf-schema#> .\n"
           "<http://ex.org/#A> a owl:Class ; rdfs:label \"Fruit\"@fr .\n"
           "<http://ex.org/#B> a owl:Class ; rdfs:label \"Pomme\"@fr ; rdfs:subClassOf <http://ex.org/#A> .\n");
    TFormImportOWL d(*ctx_, f_->textes(), ttl);
    QVERIFY(d.importer());
    QCOMPARE(d.scenarioEcrit(), dossier_->filePath("OwlOutput.scn"));
    QVERIFY(d.journal()->toPlainText().contains(QStringLiteral("*** Processing ended successfully")));
    QCOMPARE(lire(dossier_->filePath("OwlOutput.scn")),
             std::string("G#0V\t1\tFruit\r\n0#1#\tfruit\tFruit\r\nG#1V\t2\tPomme\r\n0#2#\tpomme\tPomme\r\n"));
    QVERIFY(QFile::exists(dossier_->filePath("onto.log")));

    ecrire(dossier_->filePath("faux.owl"),
           "<rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">\n<rdf:Description>\n</rdf:RDF>\n");
    TFormImportOWL faux(*ctx_, f_->textes(), dossier_->filePath("faux.owl"));
    QVERIFY(!faux.importer());
    QVERIFY(faux.scenarioEcrit().isEmpty());
    QVERIFY(faux.journal()->toPlainText().contains(QStringLiteral("*** XML Syntax Error !!! line")));
  }

  // A word the lexicon lacks but the Scenario holds keeps its spelling and its class in
  // the window, as on the command line: "Ecole" is not re-spelt "école".
  void formesDuScenarioDansLeLexique() {
    using namespace test_lexique;
    ctx_->lexique = construire({{"la", {determinant()}}, {"le", {determinant()}}, {"dans", {preposition()}},
                                {"rue", {nom()}}, {"juge", {nom()}}, {"voiture", {nom()}},
                                {"\xC3\xA9\x63ole", {nom()}}, {"roule", {verbe(1, 1, 1)}},
                                {"regarde", {verbe(1, 1, 1)}}});
    ecrire(cheminScenario("ecole.scn"), "G#0V\t1\tEnseignement\r\n0#1#\tecole\tEnseignement\r\n");
    ctx_->options.setTexte(opt::FichierScenario, "ecole.scn");
    QVERIFY(ctx_->scenario->Charger(dossier_->filePath("ecole.scn").toStdString()));
    const QString texte = dossier_->filePath("t.txt");
    ecrire(texte, "Ecole roule dans la rue. Le juge regarde la voiture.\n");
    f_->ouvrirFichiersChoisis({texte}, 1);
    QVERIFY(f_->texteOk());
    QVERIFY(classesScenario().contains(QStringLiteral("Enseignement")));
  }
};

QTEST_MAIN(TestEditeurScenario)
#include "tst_editeur_scenario.moc"
