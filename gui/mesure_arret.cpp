// varlen-mesure-arret: figures of the window's liveliness during a long run. Starts the
// window program as `varlen` does (same folders, dictionaries and options), analyses the
// documents given (a folder stands for its .txt files) and reports:
//  - for a whole run: its duration and the longest time the window went without
//    handling its events;
//  - for each delay asked: Stop confirmed in the progress dialog that many
//    milliseconds after the start, and the time until the window is free again.
//
//   varlen-mesure-arret [--arrets 1000,4000,...] DOCUMENT|DOSSIER...
// Used by scripts/mesure-arret.sh (offscreen, the corpus of ../shared by default).
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <string>

#include "frame/contexte.hpp"
#include "frame/contexte_types.hpp"
#include "ui/textes.hpp"
#include "intake/pile_fichiers.hpp"
#include "linguistic/pile_mots.hpp"
#include "ui/TInfoJauge.hpp"
#include "ui/TQenEditForm.hpp"

namespace {

struct Mesure {
  bool resultats = false;
  qint64 duree = 0;          // ms from the start of the run to its end
  qint64 reponseArret = -1;  // ms from the confirmed Stop to the end of the run
  qint64 plusLongBlocage = 0;
  int32_t mots = 0;
};

// One run of the file list; `arretApres` >= 0 confirms Stop that many ms after the start.
Mesure mesurer(varlen::TQenEditForm& fenetre, qint64 arretApres) {
  Mesure m;
  QElapsedTimer horloge, arret;
  qint64 dernierTic = 0;
  // A timer that should fire every 10 ms: its gaps are the times the window could not
  // handle events.
  QTimer tic;
  tic.setInterval(10);
  QObject::connect(&tic, &QTimer::timeout, [&] {
    const qint64 t = horloge.elapsed();
    m.plusLongBlocage = std::max(m.plusLongBlocage, t - dernierTic);
    dernierTic = t;
    if (arretApres >= 0 && !arret.isValid() && t >= arretApres) {
      if (varlen::TInfoJauge* d = fenetre.hoteJauge().dialogue()) {
        // What the dialog does once the Stop question is answered yes.
        d->setArrete(true);
        arret.start();
      }
    }
  });
  horloge.start();
  tic.start();
  m.resultats = fenetre.AnalyserLeTexte();
  if (arret.isValid()) m.reponseArret = arret.elapsed();
  m.duree = horloge.elapsed();
  tic.stop();
  m.plusLongBlocage = std::max(m.plusLongBlocage, m.duree - dernierTic);
  m.mots = fenetre.contexte().pileMots.positionMax();
  return m;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Varlen"));
  QApplication::setOrganizationName(QStringLiteral("Hadrel-Labs"));
  QStringList args = app.arguments().mid(1);
  QList<qint64> arrets = {1000, 3000, 6000, 10000};
  QStringList documents;
  for (int i = 0; i < args.size(); ++i) {
    if (args[i] == QStringLiteral("--arrets") && i + 1 < args.size()) {
      arrets.clear();
      for (const QString& s : args[++i].split(QLatin1Char(','), Qt::SkipEmptyParts)) arrets << s.toLongLong();
    } else if (QFileInfo(args[i]).isDir()) {
      const QDir d(args[i]);
      for (const QString& f : d.entryList({QStringLiteral("*.txt")}, QDir::Files, QDir::Name))
        documents << d.absoluteFilePath(f);
    } else {
      documents << QFileInfo(args[i]).absoluteFilePath();
    }
  }
  if (documents.isEmpty()) {
    std::fprintf(stderr, "usage : varlen-mesure-arret [--arrets MS,MS,...] DOCUMENT|DOSSIER...\n");
    return 2;
  }
  varlen::Contexte contexte;
  varlen::TQenEditForm fenetre(contexte);
  const QString programme = QCoreApplication::applicationDirPath() + QStringLiteral("/varlen");
  if (!fenetre.demarrer(programme, {})) {
    std::fprintf(stderr, "varlen-mesure-arret : le démarrage a échoué\n");
    return 1;
  }
  fenetre.resize(1100, 760);
  fenetre.show();
  auto remplir = [&] {
    contexte.pileFichiers->Vider();
    for (const QString& f : documents) contexte.pileFichiers->Ajouter(varlen::versUtf8(f));
  };

  remplir();
  const Mesure complete = mesurer(fenetre, -1);
  std::printf("%lld document(s), %d mots\n", static_cast<long long>(documents.size()), complete.mots);
  std::printf("analyse complète : %lld ms, plus long blocage de la fenêtre : %lld ms%s\n",
              static_cast<long long>(complete.duree), static_cast<long long>(complete.plusLongBlocage),
              complete.resultats ? "" : " (sans résultats)");
  int code = complete.resultats ? 0 : 1;
  for (qint64 apres : arrets) {
    if (apres >= complete.duree) continue;  // the run would end before
    remplir();
    const Mesure m = mesurer(fenetre, apres);
    if (m.reponseArret < 0) {
      std::printf("Stop après %lld ms : l'analyse était déjà finie (%lld ms)\n", static_cast<long long>(apres),
                  static_cast<long long>(m.duree));
      continue;
    }
    std::printf("Stop après %lld ms : fenêtre libre %lld ms plus tard (mots lus : %d), plus long blocage : %lld ms\n",
                static_cast<long long>(apres), static_cast<long long>(m.reponseArret), m.mots,
                static_cast<long long>(m.plusLongBlocage));
  }
  fenetre.close();
  return code;
}
