// Qt's own dialogs (open, save, print, colour, font) in French: the Qt base
// translations of the user's French variant, else of French, from Qt's translations
// folder (Debian: qt6-translations-l10n).
#pragma once
#include <QLocale>

class QCoreApplication;

namespace varlen {

// Installs the translator on the application; false when no translation was found.
bool chargerTraductionsQt(QCoreApplication& app, const QLocale& locale = QLocale::system());

}  // namespace varlen
