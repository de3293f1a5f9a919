// Texts of the window program: conversions between the core's Windows-1252 and Qt's
// strings, and the captions fetched from the message catalogue.
#pragma once
#include <QColor>
#include <QString>
#include <string>
#include <string_view>

namespace varlen {

class Catalogue;
struct OptionsUtilisateur;

// Windows-1252 (the core's texts) to and from QString.
QString depuisAnsi(std::string_view ansi);
std::string versAnsi(const QString& texte);
// UTF-8 (paths, file names) to and from QString.
inline QString depuisUtf8(std::string_view utf8) {
  return QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
}
inline std::string versUtf8(const QString& texte) { return texte.toStdString(); }

// Catalogue access for the window: every caption, hint and message comes from here.
class Textes {
 public:
  explicit Textes(Catalogue& catalogue) : catalogue_(catalogue) {}

  // The message; "?" (after the missing-message box) when the number is absent.
  QString msg(int numero) const;
  // "&" + the message: a button caption with its accelerator.
  QString bouton(int numero) const { return QStringLiteral("&") + msg(numero); }
  // The message with a capital first letter.
  QString majuscule(int numero) const;
  // The message in lower case.
  QString minuscule(int numero) const;
  Catalogue& catalogue() const { return catalogue_; }

 private:
  Catalogue& catalogue_;
};

// Colour i of the options' colour table (red in the low byte).
QColor couleurOption(const OptionsUtilisateur& o, int i);

// First letter upper-cased.
QString premiereMajuscule(const QString& s);

}  // namespace varlen
