/*
 * Converts text between the catalogue's single-byte encoding and Qt strings, and adapts messages
 * and colours for display.
 */
#include "ui/textes.hpp"

#include "frame/catalogue.hpp"
#include "frame/encodage.hpp"
#include "frame/options.hpp"

namespace varlen {

QString depuisAnsi(std::string_view ansi) {
  QString s;
  s.reserve(qsizetype(ansi.size()));
  for (unsigned char c : ansi) s.append(QChar(char16_t(ansiVersUnicode(c))));
  return s;
}

std::string versAnsi(const QString& texte) {
  std::string s;
  s.reserve(size_t(texte.size()));
  // Going through UCS-4 turns a surrogate pair into one code point, hence one output byte instead
  // of two.
  for (char32_t u : texte.toUcs4()) s.push_back(char(unicodeVersAnsi(u)));
  return s;
}

QString Textes::msg(int numero) const {
  const std::string texte = catalogue_.message(numero);
  return depuisAnsi(texte);
}

QString Textes::majuscule(int numero) const { return premiereMajuscule(msg(numero)); }

QString Textes::minuscule(int numero) const { return msg(numero).toLower(); }

QColor couleurOption(const OptionsUtilisateur& o, int i) {
  const uint32_t c = o.couleur(i);
  // Red is in the lowest byte: 0x00FF8000 gives red 0, green 128, blue 255.
  return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

QString premiereMajuscule(const QString& s) {
  if (s.isEmpty()) return s;
  return s.left(1).toUpper() + s.mid(1);
}

}  // namespace varlen
