// The main window opens with the program title.
#include <QtTest>

#include "frame/contexte.hpp"
#include "ui/TQenEditForm.hpp"

class TestFenetrePrincipale : public QObject {
  Q_OBJECT
 private slots:
  void titre() {
    varlen::Contexte contexte;
    varlen::TQenEditForm fenetre(contexte);
    fenetre.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fenetre));
    QVERIFY(fenetre.windowTitle().startsWith(QStringLiteral("Varlen")));
  }
};

QTEST_MAIN(TestFenetrePrincipale)
#include "tst_fenetre_principale.moc"
