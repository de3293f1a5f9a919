// Printing, the spreadsheet report and the GEXF export, opened on a text analysed with
// small dictionaries and a small Scenario: what each dialog offers, what it writes, and
// how it refuses bad input without leaving a file behind.
#include <QButtonGroup>
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>
#include <sys/stat.h>
#include <unistd.h>

#include "analysis/contexte_analyse.hpp"
#include "converters/archive_zip.hpp"
#include "dialogs/TDlgExportsGEXFDansVarlen.hpp"
#include "dialogs/TDlgReportMng.hpp"
#include "dialogs/TFormParamImpression.hpp"
#include "fenetre_test.hpp"
#include "frame/options.hpp"
#include "linguistic/scenario.hpp"
#include "outils_test.hpp"
#include "ui/ListeItems.hpp"
#include "ui/TQenEditForm.hpp"
#include "ui/textes.hpp"

using namespace varlen;

namespace {
QString executer(const QString& commande) {
  QProcess p;
  p.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), commande});
  p.waitForFinished(60000);
  return QString::fromUtf8(p.readAllStandardOutput());
}
bool outil(const char* nom) { return QProcess::execute(QStringLiteral("/bin/sh"), {"-c", QStringLiteral("command -v %1 >/dev/null").arg(nom)}) == 0; }
}  // namespace

class TestRapports : public QObject {
  Q_OBJECT
  std::unique_ptr<Contexte> ctx_;
  std::unique_ptr<outils_test::Dictionnaires> dicos_;
  std::unique_ptr<TQenEditForm> f_;
  QTemporaryDir dossier_;

  // Ville > Circulation (voiture, rue); Justice (juge); Commerce (marché).
  void scenario() {
    Scenario& s = *ctx_->scenario;
    s.ViderListe();
    QVERIFY(s.AjouterEntree(EntreeScenario::groupe(1, "ville", 0)));
    QVERIFY(s.AjouterEntree(EntreeScenario::groupe(2, "circulation", 1)));
    QVERIFY(s.AjouterEntree(EntreeScenario::item(scn::Mot, "voiture", "circulation", 2)));
    QVERIFY(s.AjouterEntree(EntreeScenario::item(scn::Mot, "rue", "circulation", 2)));
    QVERIFY(s.AjouterEntree(EntreeScenario::groupe(3, "justice", 0)));
    QVERIFY(s.AjouterEntree(EntreeScenario::item(scn::Mot, "juge", "justice", 1)));
    QVERIFY(s.AjouterEntree(EntreeScenario::groupe(4, "commerce", 0)));
    QVERIFY(s.AjouterEntree(EntreeScenario::item(scn::Mot, "march\xe9", "commerce", 1)));
    QVERIFY(s.ReconstruireIndex(false));
  }

 private slots:
  void init() {
    QVERIFY(outils_test::preparerContexte(ctx_, dicos_));
    scenario();
    QVERIFY(outils_test::montrerFenetre(*ctx_, f_));
    f_->ouvrirFichiersChoisis({outils_test::fixture("marche.txt")}, 1);
    QVERIFY(f_->texteOk());
    QVERIFY(ctx_->analyse->frequence(niveau::Scenario, 1) > 0);
  }
  void cleanup() {
    f_.reset();
    dicos_.reset();
    ctx_.reset();
  }

  // The spreadsheet report: without a selection only the whole Scenario is offered;
  // the workbook holds the frequencies of the analysis.
  void rapportTableur() {
    TDlgReportMng d(*ctx_, f_->textes(), 0, {});
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    QVERIFY(d.groupeNature()->button(2)->isChecked());
    QVERIFY(!d.groupeNature()->button(0)->isEnabled());
    QVERIFY(!d.groupeNature()->button(1)->isEnabled());
    QCOMPARE(d.messageEtat(), QString::fromUtf8("Aucun \u00e9l\u00e9ment s\u00e9lectionn\u00e9 (Sc\u00e9nario)"));
    d.caseOuvrir()->setChecked(false);
    const QString chemin = dossier_.filePath("rapport.xlsx");
    d.ButtonOKClick(chemin);
    QCOMPARE(d.classeurEcrit(), chemin);
    QCOMPARE(d.nombreTableaux(), QStringLiteral("2"));
    ArchiveZip zip(chemin.toStdString());
    const std::string feuille = zip.lire("xl/worksheets/sheet1.xml").value_or("");
    const std::string partages = zip.lire("xl/sharedStrings.xml").value_or("");
    QVERIFY(partages.find("<t>Ville</t>") != std::string::npos);
    QVERIFY(partages.find("<t>Circulation</t>") != std::string::npos);
    const int ville = ctx_->analyse->frequence(niveau::Scenario, 1);
    QVERIFY(feuille.find("<v>" + std::to_string(ville) + "</v>") != std::string::npos);
    QVERIFY(zip.contient("xl/charts/chart1.xml"));  // the top table has three rows
    // The settings went to the options record.
    QCOMPARE(ctx_->options.i32(opt::NatureTableTableur), 2);
  }

  // A Scenario whose classes were never met, and one without classes.
  void rapportRefuse() {
    {
      TDlgReportMng d(*ctx_, f_->textes(), 2, {});
      // Selection possible with a class selected.
      d.show();
      QVERIFY(QTest::qWaitForWindowExposed(&d));
      QVERIFY(d.groupeNature()->button(0)->isEnabled());
    }
    ctx_->analyse->frequences[niveau::Scenario].assign(ContexteAnalyse::TAILLE_NIVEAU, 0);
    {
      TDlgReportMng d(*ctx_, f_->textes(), 0, {});
      d.ButtonOKClick(dossier_.filePath("vide.xlsx"));
      QCOMPARE(d.messageEtat(), QString::fromUtf8("Aucune ontologie ni Sc\u00e9nario exploitable."));
      QVERIFY(!QFile::exists(dossier_.filePath("vide.xlsx")));
    }
    ctx_->scenario->ViderListe();
    ctx_->scenario->ReconstruireIndex(false);
    outils_test::Robot robot;
    TDlgReportMng d(*ctx_, f_->textes(), 0, {});
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    QTRY_COMPARE(robot.textes.size(), 1);
    QVERIFY(robot.textes[0].startsWith(QStringLiteral("Aucune Ontologie ou Sc")));
    QVERIFY(!d.boutonOK()->isEnabled());
    QVERIFY(!d.pageParametres()->isEnabled());
  }

  // The printed report as a PDF file: its text and its pages; nothing is left when the
  // folder cannot be written.
  void impressionPdf() {
    ReglagesImpression r;
    r.police = QFont(QStringLiteral("DejaVu Sans"), 10);
    TFormParamImpression d(*ctx_, f_->textes(), r, {});
    for (int s = 0; s < section::Nombre; ++s) d.cocher(s, s != section::Graphe);
    QVERIFY(d.liste()->item(section::Scenario)->flags() & Qt::ItemIsEnabled);
    const QString chemin = dossier_.filePath("rapport.pdf");
    QVERIFY2(d.ecrirePdf(chemin), qPrintable(d.dernierMessage()));
    QVERIFY(QFile::exists(chemin));
    if (!outil("pdftotext")) QSKIP("pdftotext absent");
    const QString texte = executer(QStringLiteral("pdftotext -layout '%1' -").arg(chemin));
    for (const char* attendu : {"Texte", "Statistiques", "Proposition", "ville", "Relations - liste des classes", "marche.txt", "voiture roule"})
      QVERIFY2(texte.contains(QString::fromUtf8(attendu)), attendu);
    const QString infos = executer(QStringLiteral("pdfinfo '%1'").arg(chemin));
    QVERIFY(infos.contains(QRegularExpression(QStringLiteral("Pages:\\s+([5-9]|\\d\\d)"))));

    // Nothing chosen: printing closes the dialog without printing.
    for (int s = 0; s < section::Nombre; ++s) d.cocher(s, false);
    QVERIFY(!d.ecrirePdf(dossier_.filePath("rien.pdf")));
    QVERIFY(!QFile::exists(dossier_.filePath("rien.pdf")));
    d.ButtonImprimerClick();
    QCOMPARE(d.result(), int(QDialog::Accepted));
    // A folder that cannot hold the file (a file stands in its place).
    d.cocher(section::Statistiques, true);
    QFile bouchon(dossier_.filePath("bouchon"));
    QVERIFY(bouchon.open(QIODevice::WriteOnly));
    bouchon.close();
    const auto fichiers = [this] { return QDir(dossier_.path()).entryList(QDir::Files | QDir::Hidden); };
    const QStringList avant = fichiers();
    QVERIFY(!d.ecrirePdf(dossier_.filePath("bouchon/r.pdf")));
    QVERIFY(d.dernierMessage().contains(QStringLiteral("impossible")));
    QCOMPARE(fichiers(), avant);
  }

  // The GEXF export: files, Stats tab, the folder and the relations file opened; the
  // matrix is offered for several documents only; a folder that cannot be made.
  void exportGexf() {
    TDlgExportsGEXFDansVarlen d(*ctx_, f_->textes());
    QVERIFY(!d.caseMatrice()->isEnabled() || !d.caseMatrice()->parentWidget()->isEnabled());
    QStringList ouverts;
    d.setOuvreur([&](const QString& c) { ouverts << c; });
    d.setSansDialogue(true);
    d.setDossier(dossier_.path(), QStringLiteral("Projet 1"));
    d.caseOuvrirDossier()->setChecked(true);
    d.caseAfficherResultat()->setChecked(true);
    QVERIFY2(d.ButtonExporterClick(), qPrintable(d.messageEtat()));
    QCOMPARE(d.messageEtat(), QString::fromUtf8("Traitement termin\u00e9."));
    const QString projet = dossier_.filePath("Projet 1");
    for (const char* f : {"Documents-list.xml", "VarlenOntology.gexf", "VarlenRelations.gexf"})
      QVERIFY2(QFile::exists(projet + QLatin1Char('/') + QLatin1String(f)), f);
    QVERIFY(!QFile::exists(projet + QStringLiteral("/VarlenMatrix.gexf")));
    QCOMPARE(ouverts, QStringList({projet, projet + QStringLiteral("/VarlenRelations.gexf")}));
    QCOMPARE(d.stats()->topLevelItem(0)->text(1), QStringLiteral("1"));
    QVERIFY(d.stats()->topLevelItem(1)->text(1).toInt() >= 3);
    QCOMPARE(d.boutonQuitter()->text(), QStringLiteral("Quitter"));
    QCOMPARE(QString::fromStdString(ctx_->options.texte(opt::ZoneGexf + 783)), QStringLiteral("Projet 1"));
    // The document's link is its absolute path.
    QFile liste(projet + QStringLiteral("/Documents-list.xml"));
    QVERIFY(liste.open(QIODevice::ReadOnly));
    QVERIFY(liste.readAll().contains("doclink=\"" + outils_test::fixture("marche.txt").toUtf8() + "\""));

    const QString schema = QStringLiteral(VARLEN_SHARED_DIR "/data/gexf/1.1draft/gexf.rnc");
    if (QFile::exists(schema) && outil("jing"))
      for (const char* f : {"VarlenOntology.gexf", "VarlenRelations.gexf"})
        QCOMPARE(QProcess::execute(QStringLiteral("jing"), {"-c", schema, projet + QLatin1Char('/') + QLatin1String(f)}), 0);

    QFile bloque(dossier_.filePath("fichier"));
    QVERIFY(bloque.open(QIODevice::WriteOnly));
    bloque.close();
    ouverts.clear();
    d.setDossier(dossier_.filePath("fichier"), QStringLiteral("sous"));
    QVERIFY(!d.ButtonExporterClick());
    QVERIFY(d.messageEtat().startsWith(QStringLiteral("Dossier en sortie incorrect")));
    QVERIFY(ouverts.isEmpty());
    QVERIFY(d.boutonExporter()->isEnabled());
  }

  // A companion found on the PATH gets its item and separator; Polvin receives the
  // items of the current result in a private file; a vanished program is reported.
  void compagnons() {
    const QString bin = dossier_.filePath("bin"), sortie = dossier_.filePath("polvin.txt");
    QVERIFY(QDir().mkpath(bin));
    QFile script(bin + QStringLiteral("/polvin"));
    QVERIFY(script.open(QIODevice::WriteOnly));
    script.write(QStringLiteral("#!/bin/sh\n{ echo \"$#\"; cat \"$1\"; } > '%1.tmp' && mv '%1.tmp' '%1'\n").arg(sortie).toUtf8());
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", bin.toLocal8Bit() + ":" + path);
    f_->detecterCompagnons();
    qputenv("PATH", path);
    QVERIFY(f_->action("Compagnon2")->isVisible());
    QVERIFY(f_->action("SeparateurPolvin")->isVisible());
    QVERIFY(f_->action("SeparateurCompagnons")->isVisible());
    QVERIFY(!f_->action("Compagnon0")->isVisible());
    QVERIFY(!f_->action("Greffon1")->isVisible());
    const QStringList lignes = f_->listeItems()->lignes();
    QVERIFY(!lignes.isEmpty());
    f_->action("Compagnon2")->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(sortie), 10000);
    QFile lu(sortie);
    QVERIFY(lu.open(QIODevice::ReadOnly));
    const QStringList recu = QString::fromUtf8(lu.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(recu.value(0), QStringLiteral("1"));  // one argument: the item file
    QCOMPARE(recu.mid(1), [&] {
      QStringList noms;
      for (const QString& l : lignes) noms << ListeItems::nom(l);
      return noms;
    }());

    outils_test::Robot robot;
    QVERIFY(!f_->lancerProgramme(bin + QStringLiteral("/disparu"), {}));
    QTRY_COMPARE(robot.textes.size(), 1);
    QVERIFY(robot.textes[0].startsWith(QStringLiteral("Ouverture du fichier en entr\u00e9e impossible")));
  }

  // The main window's commands open the dialogs; the companions' separators stay
  // hidden when none is installed.
  void commandesDeLaFenetre() {
    QVERIFY(f_->action("Imprimer")->isEnabled());
    QVERIFY(f_->action("Rapport")->isEnabled());
    QVERIFY(f_->action("ExportsGexf")->isEnabled());
    QTimer::singleShot(50, [] {
      if (QWidget* w = QApplication::activeModalWidget()) {
        QVERIFY(w->objectName() == QStringLiteral("TDlgExportsGEXFDansVarlen"));
        w->close();
      }
    });
    f_->ExportsGexfExecute();
  }
};

QTEST_MAIN(TestRapports)
#include "tst_rapports.moc"
