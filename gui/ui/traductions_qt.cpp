#include "ui/traductions_qt.hpp"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace varlen {

bool chargerTraductionsQt(QCoreApplication& app, const QLocale& locale) {
  // The program speaks French whatever the system's language: a French variant of the
  // user's locale is taken when there is one.
  const QLocale francais = locale.language() == QLocale::French ? locale : QLocale(QLocale::French, QLocale::France);
  auto* traducteur = new QTranslator(&app);
  if (!traducteur->load(francais, QStringLiteral("qtbase"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    delete traducteur;
    return false;
  }
  return QCoreApplication::installTranslator(traducteur);
}

}  // namespace varlen
