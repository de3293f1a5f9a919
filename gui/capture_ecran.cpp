// varlen-capture: starts the window program as `varlen DOCUMENT` does, waits for the
// analysis, chooses a result function, an item and a graph kind, then saves what the
// screen shows (the real window as the display server draws it). Used by
// scripts/capture-ecran.sh under xvfb.
//
//   varlen-capture SORTIE.png [--fonction N] [--item NOM] [--graphe N] DOCUMENT
#include <QApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QScreen>
#include <QThread>
#include <cstdio>

#include "frame/contexte.hpp"
#include "ui/ListeItems.hpp"
#include "ui/TQenEditForm.hpp"

namespace {

void patienter(int ms) {
  QElapsedTimer t;
  t.start();
  while (t.elapsed() < ms) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    QThread::msleep(10);
  }
}

int erreur(const char* texte) {
  std::fprintf(stderr, "varlen-capture : %s\n", texte);
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Varlen"));
  QApplication::setOrganizationName(QStringLiteral("Hadrel-Labs"));
  QStringList args = app.arguments().mid(1);
  if (args.size() < 2) {
    std::fprintf(stderr, "usage : varlen-capture SORTIE.png [--fonction N] [--item NOM] [--graphe N] DOCUMENT\n");
    return 2;
  }
  const QString sortie = args.takeFirst();
  int fonction = 3, graphe = 1;
  QString item;
  QStringList restants;
  for (int i = 0; i < args.size(); ++i) {
    if (args[i] == QStringLiteral("--fonction") && i + 1 < args.size()) fonction = args[++i].toInt();
    else if (args[i] == QStringLiteral("--graphe") && i + 1 < args.size()) graphe = args[++i].toInt();
    else if (args[i] == QStringLiteral("--item") && i + 1 < args.size()) item = args[++i];
    else restants << args[i];
  }
  varlen::Contexte contexte;
  varlen::TQenEditForm fenetre(contexte);
  // The folders are those of the window program beside this one.
  const QString programme = QCoreApplication::applicationDirPath() + QStringLiteral("/varlen");
  if (!fenetre.demarrer(programme, restants)) return erreur("le démarrage a échoué");
  bool fini = false, ok = false;
  QObject::connect(&fenetre, &varlen::TQenEditForm::analyseTerminee, [&](bool r) {
    fini = true;
    ok = r;
  });
  fenetre.show();
  QElapsedTimer attente;
  attente.start();
  while (!fini && attente.elapsed() < 600000) patienter(100);
  if (!ok) return erreur("l'analyse n'a pas donné de résultats");
  fenetre.ShowFunction(fonction);
  int rangee = 0;
  const QStringList lignes = fenetre.listeItems()->lignes();
  for (int i = 0; i < lignes.size(); ++i)
    if (varlen::ListeItems::nom(lignes[i]) == item) rangee = i;
  fenetre.listeItems()->setCurrentRow(rangee);
  fenetre.ListBoxItemsClick(rangee);
  fenetre.choisirTypeGraphe(graphe);
  QScreen* ecran = QGuiApplication::primaryScreen();
  // Without a window manager a maximised window keeps its size: give it the screen.
  if (ecran) fenetre.setGeometry(ecran->availableGeometry());
  patienter(1500);
  const QRect cadre = fenetre.frameGeometry();
  const QPixmap image =
      ecran ? ecran->grabWindow(0, cadre.x(), cadre.y(), cadre.width(), cadre.height()) : fenetre.grab();
  if (!image.save(sortie)) return erreur("impossible d'écrire l'image");
  fenetre.close();
  return 0;
}
