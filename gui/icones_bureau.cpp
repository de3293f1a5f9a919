// varlen-icones: writes the program icon into a hicolor icon theme tree
// (DOSSIER/hicolor/NxN/apps/varlen.png) at the sizes desktops look for, drawn by the
// same code as the window's own icon. Run by the build; needs no display.
#include <QDir>
#include <QGuiApplication>
#include <QPixmap>
#include <cstdio>

#include "ui/icones.hpp"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "Usage : varlen-icones DOSSIER\n");
    return 2;
  }
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  const QString racine = QString::fromLocal8Bit(argv[1]);
  for (int cote : {16, 22, 24, 32, 48, 64, 128, 256}) {
    const QString dossier = QStringLiteral("%1/hicolor/%2x%2/apps").arg(racine).arg(cote);
    if (!QDir().mkpath(dossier)) {
      std::fprintf(stderr, "varlen-icones : cr\xC3\xA9" "ation impossible de %s\n", qPrintable(dossier));
      return 1;
    }
    const QPixmap p = varlen::image(varlen::Icone::Application, cote);
    if (p.isNull() || !p.save(dossier + QStringLiteral("/varlen.png"), "PNG")) {
      std::fprintf(stderr, "varlen-icones : \xC3\xA9" "criture impossible dans %s\n", qPrintable(dossier));
      return 1;
    }
  }
  return 0;
}
