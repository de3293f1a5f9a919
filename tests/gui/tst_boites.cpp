// Message boxes (the five kinds, their answers, the check box, calls from the thread of
// a run) and the progress dialog (bar, rows, Stop and its question).
#include <QProgressBar>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <QtTest>
#include <atomic>

#include "frame/catalogue.hpp"
#include "outils_test.hpp"
#include "ui/TInfoJauge.hpp"
#include "ui/TMssBoxOk.hpp"
#include "ui/textes.hpp"

using namespace varlen;

class TestBoites : public QObject {
  Q_OBJECT
  Catalogue catalogue_;
  std::unique_ptr<Textes> textes_;

 private slots:
  void initTestCase() {
    QVERIFY(outils_test::chargerCatalogue(catalogue_));
    textes_ = std::make_unique<Textes>(catalogue_);
  }

  // Buttons, focus and answer of each kind.
  void genres_data() {
    QTest::addColumn<int>("genre");
    QTest::addColumn<QStringList>("boutons");
    QTest::addColumn<QString>("focus");
    QTest::addRow("information") << int(TMssBoxOk::Genre::Information) << QStringList{"&OK"} << "&OK";
    QTest::addRow("confirmation") << int(TMssBoxOk::Genre::Confirmation) << QStringList{"&OK", "&Annuler"}
                                  << "&Annuler";
    QTest::addRow("question avec annuler") << int(TMssBoxOk::Genre::QuestionAnnuler)
                                           << QStringList{"&Oui", "&Non", "&Annuler"} << "&Non";
    QTest::addRow("question") << int(TMssBoxOk::Genre::Question) << QStringList{"&Oui", "&Non"} << "&Non";
    QTest::addRow("question oui") << int(TMssBoxOk::Genre::QuestionOui) << QStringList{"&Oui", "&Non"} << "&Oui";
  }
  void genres() {
    QFETCH(int, genre);
    QFETCH(QStringList, boutons);
    QFETCH(QString, focus);
    TMssBoxOk b(*textes_, TMssBoxOk::Genre(genre), QStringLiteral("texte"), false);
    QStringList vus;
    QString parDefaut;
    for (QPushButton* p : b.boutons()) {
      vus << p->text();
      if (p->isDefault()) parDefaut = p->text();
    }
    QCOMPARE(vus, boutons);
    QCOMPARE(parDefaut, focus);
    QVERIFY(!b.findChild<QCheckBox*>());
  }

  // What the core receives for each button, through IBoitesMessages.
  void reponses() {
    BoitesMessagesQt boites(*textes_, nullptr);
    outils_test::Robot robot;
    robot.reponses = {TMssBoxOk::Annuler, TMssBoxOk::Oui, TMssBoxOk::Oui, TMssBoxOk::Non, TMssBoxOk::Annuler};
    QCOMPARE(boites.confirmation("c"), true);           // "Annuler" pressed
    QCOMPARE(boites.confirmation("c"), false);          // "OK"
    QCOMPARE(boites.question("q"), true);
    QCOMPARE(boites.question("q"), false);
    QCOMPARE(boites.questionAvecAnnuler("a"), 3);
    robot.reponses = {TMssBoxOk::Oui};
    robot.cocher = true;
    bool coche = false;
    QCOMPARE(boites.questionAvecCase("x", true, coche), true);
    QVERIFY(coche);
    QCOMPARE(robot.genres.last(), TMssBoxOk::Genre::QuestionOui);
    QCOMPARE(robot.textes.last(), QStringLiteral("x"));
    // The caption of the check box is message 1267.
    TMssBoxOk b(*textes_, TMssBoxOk::Genre::Question, QStringLiteral("t"), true);
    QCOMPARE(b.findChild<QCheckBox*>()->text(), QStringLiteral("Ne plus afficher ce message"));
  }

  // A box asked from another thread is shown on the user-interface thread, which the
  // asking thread waits for.
  void depuisUnAutreFil() {
    BoitesMessagesQt boites(*textes_, nullptr);
    outils_test::Robot robot;
    robot.reponses = {TMssBoxOk::Oui};
    std::atomic<int> resultat{-1};
    QThread* fil = QThread::create([&] { resultat = boites.question("depuis le fil") ? 1 : 0; });
    fil->start();
    QTRY_COMPARE(resultat.load(), 1);
    fil->wait();
    delete fil;
    QCOMPARE(robot.textes, QStringList{"depuis le fil"});
  }

  // A missing catalogue message: the system error box, then "?".
  void messageManquant() {
    BoitesMessagesQt boites(*textes_, nullptr);
    catalogue_.setBoites(&boites);
    outils_test::Robot robot;
    QCOMPARE(textes_->msg(97), QStringLiteral("?"));
    QCOMPARE(robot.erreurs.size(), 1);
    QVERIFY(robot.erreurs.first().contains(QStringLiteral("LoadString Id=   97 failed.")));
    catalogue_.setBoites(nullptr);
  }

  void jaugeBarreEtLignes() {
    QWidget parent;
    HoteJaugeQt hote(*textes_, &parent);
    IJauge* j = hote.ouvrirJauge(true);
    QVERIFY(j && hote.dialogue());
    j->setMaximum(0);  // gives 1: any position of 1 or more fills the bar
    j->majBarre(5);
    QCOMPARE(hote.dialogue()->pourcentage(), 100);
    j->setMaximum(200);
    j->majBarre(50);
    QCOMPARE(hote.dialogue()->pourcentage(), 25);
    j->setLibelle(1, "Chargement", false);
    j->setValeur(2, "1234");
    QCOMPARE(hote.dialogue()->libelle(1), QStringLiteral("Chargement"));
    QCOMPARE(hote.dialogue()->valeur(2), QStringLiteral("1234"));
    QCOMPARE(hote.dialogue()->boutonStop()->text(), QStringLiteral("&Stop"));
    hote.fermerJauge();
    QVERIFY(hote.jauge() == nullptr);
  }

  // Stop asks message 70: "Non" lets the run go on, "Oui" stops it; the thread of the
  // run sees the answer without waiting for the dialog.
  void stop() {
    QWidget parent;
    HoteJaugeQt hote(*textes_, &parent);
    IJauge* j = hote.ouvrirJauge(true);
    std::atomic<bool> fini{false};
    std::atomic<int> tours{0};
    QThread* run = QThread::create([&] {
      while (j->peutContinuer()) {
        j->majBarre(++tours % 100);
        QThread::msleep(2);
      }
      fini = true;
    });
    run->start();
    outils_test::Robot robot;
    robot.reponses = {TMssBoxOk::Non};
    QTest::mouseClick(hote.dialogue()->boutonStop(), Qt::LeftButton);
    QTRY_COMPARE(robot.textes.size(), 1);
    QCOMPARE(robot.textes.first(), QStringLiteral("Voulez-vous vraiment arrêter le traitement ?"));
    const int avant = tours;
    QTRY_VERIFY(tours > avant + 5);
    QVERIFY(!fini);
    robot.reponses = {TMssBoxOk::Oui};
    QTest::mouseClick(hote.dialogue()->boutonStop(), Qt::LeftButton);
    QTRY_VERIFY(fini.load());
    run->wait();
    delete run;
    hote.fermerJauge();
  }

  // A box whose parent goes away while it is shown answers Annuler; nothing of it is
  // read once it is gone (the sanitizer build checks that).
  void boiteDetruiteAvecSonParent() {
    auto* parent = new QWidget;
    auto* b = new TMssBoxOk(*textes_, TMssBoxOk::Genre::Question, QStringLiteral("texte"), false, parent);
    QPointer<TMssBoxOk> garde(b);
    QTimer::singleShot(0, parent, [parent] { delete parent; });
    QCOMPARE(b->executer(), int(TMssBoxOk::Annuler));
    QVERIFY(garde.isNull());
  }

  // The run ends while the Stop question is shown: the question closes with "Non", the
  // progress dialog goes, and neither is touched afterwards.
  void finDuTraitementPendantLaQuestion() {
    for (bool avecParent : {true, false}) {
      QWidget parent;
      HoteJaugeQt hote(*textes_, avecParent ? &parent : nullptr);
      IJauge* j = hote.ouvrirJauge(true);
      QVERIFY(j);
      QPointer<TInfoJauge> jauge(hote.dialogue());
      // Nobody answers the question: the run's end closes it.
      QTimer::singleShot(50, [&hote] { hote.fermerJauge(); });
      QTest::mouseClick(jauge->boutonStop(), Qt::LeftButton);
      QTRY_VERIFY(jauge.isNull());
      QVERIFY(!QApplication::activeModalWidget());
    }
  }
};

QTEST_MAIN(TestBoites)
#include "tst_boites.moc"
