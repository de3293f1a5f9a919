#include "mots_francais.hpp"

#include <algorithm>

#include "frame/encodage.hpp"

namespace varlen::semantique {

std::string motFrancais(std::string_view utf8) {
  const std::string ansi = enMinuscules(utf8VersAnsi(utf8));
  std::string s;
  s.reserve(ansi.size());
  for (char c : ansi) {
    const uint8_t u = uint8_t(c);
    if (u == '?' || u == '#' || u < 32 || u == 127) return {};
    if (c == ' ' || c == '\'' || c == '\x92' || c == '_') {
      if (!s.empty() && s.back() != '_') s += '_';
      continue;
    }
    s += c;
  }
  while (!s.empty() && s.back() == '_') s.pop_back();
  return s;
}

std::string varianteLigature(std::string_view mot) {
  std::string s(mot);
  bool change = false;
  for (size_t i = 0; i + 1 < s.size(); ++i) {
    if (s[i] != 'o' || s[i + 1] != 'e') continue;
    const char apres = i + 2 < s.size() ? s[i + 2] : '\0';
    // Ligatures: "oeu" and "oei" (cœur, œil), an initial "oe" (œsophage, œdème), "foet".
    const bool ligature = apres == 'u' || apres == 'i' || i == 0 || (i > 0 && s[i - 1] == 'f' && apres == 't');
    if (!ligature) continue;
    // "coe" + vowel-less cases such as "coexister" stay apart; "oe" after a vowel too.
    if (i > 0 && (s[i - 1] == 'a' || s[i - 1] == 'e' || s[i - 1] == 'i' || s[i - 1] == 'o' || s[i - 1] == 'u'))
      continue;
    s.replace(i, 2, "\x9C");
    change = true;
  }
  return change ? s : std::string();
}

std::string varianteRectifiee(std::string_view mot, size_t fin) {
  fin = std::min(fin, mot.size());
  if (mot.substr(0, fin).find_first_of("\xEE\xFB") == std::string_view::npos) return {};
  // "dû", "mûr", "sûr", "jeûne" and "croître" keep their accent, and so do the words
  // made on them ("sûrement", "mûrir").
  static const char* const gardes[] = {"d\xFB", "m\xFBr", "s\xFBr", "je\xFBn", "cro\xEEt", "cr\xFB"};
  for (const char* g : gardes)
    if (mot.rfind(g, 0) == 0) return {};
  std::string s(mot);
  for (size_t i = 0; i < fin; ++i) {
    if (s[i] == '\xEE') s[i] = 'i';
    else if (s[i] == '\xFB') s[i] = 'u';
  }
  return s;
}

}  // namespace varlen::semantique
