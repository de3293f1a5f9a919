// RTF filter.
#include <algorithm>
#include <cstring>
#include <string_view>

#include "converters/filtres.hpp"
#include "converters/texte_converti.hpp"
#include "frame/encodage.hpp"

namespace varlen {

namespace {
bool estLettre(uint8_t c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool estChiffre(uint8_t c) { return c >= '0' && c <= '9'; }
int valeurHexa(uint8_t c) {
  if (estChiffre(c)) return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
// Control words whose text (fonts, styles, objects, pictures, destinations) is not
// part of the document's text: they switch the output off until the next brace.
constexpr std::string_view kSansSortie[] = {"bin",    "object", "fonttbl", "fmodern",
                                            "fdecor", "fbidi",  "froman",  "fscript",
                                            "fswiss", "ftech",  "fnil",    "fttruetype"};
}  // namespace

void FiltreRtf::reinitialiser() {
  table_ = nullptr;
  etat_ = Etat::Texte;
  nMot_ = 0;
  negatif_ = aParametre_ = false;
  parametre_ = 0;
  nChiffres_ = 0;
  hexa_ = nHexa_ = 0;
  sortieActive_ = true;
  entete_ = false;
  profondeur_ = 0;
  binaire_ = 0;
  aSauter_ = 0;
  uc_.fill(1);
  sortie_.reinitialiser();
}

// The first-block flag is ignored, so reinitialiser() must have been called before a new file. Raw
// bytes of \bin are passed over before traiterOctet() sees them, as they may contain braces or
// backslashes; the count carries over to the next block.
long FiltreRtf::filtrer(uint8_t* bloc, long longueur, bool) {
  sortie_.commencer(bloc);
  for (long i = 0; i < longueur; ++i) {
    uint8_t c = bloc[i];
    sortie_.lu(i);
    if (binaire_ > 0) {
      --binaire_;
      continue;
    }
    traiterOctet(c);
  }
  return sortie_.ecrits() - 1;
}

// In the first switch, `return` means that the byte is used up, while `break` passes it on to the
// second switch. In "\b{" the brace first ends the word "b", then opens a group.
void FiltreRtf::traiterOctet(uint8_t c) {
  switch (etat_) {
    case Etat::Symbole:
      if (estLettre(c)) {
        etat_ = Etat::Lettres;
        mot_[0] = char(minuscule1252(c));
        nMot_ = 1;
        negatif_ = aParametre_ = false;
        parametre_ = 0;
        nChiffres_ = 0;
      } else if (c == '\'') {
        etat_ = Etat::Hexa;
        hexa_ = nHexa_ = 0;
      } else {
        etat_ = Etat::Texte;
        symbole(c);
      }
      return;
    case Etat::Lettres:
      if (estLettre(c)) {
        if (nMot_ < 255) mot_[size_t(nMot_++)] = char(minuscule1252(c));
        return;
      }
      if (estChiffre(c) || c == '-') {
        etat_ = Etat::Parametre;
        aParametre_ = true;
        negatif_ = c == '-';
        if (!negatif_) {
          parametre_ = c - '0';
          nChiffres_ = 1;
        }
        return;
      }
      terminerMot();
      if (c == ' ') return;  // the blank that ends a control word belongs to it
      break;
    case Etat::Parametre:
      if (estChiffre(c)) {
        // Ten digits fit easily in a long long; further digits are read but no longer counted, so
        // the value cannot overflow.
        if (nChiffres_ < 10) parametre_ = parametre_ * 10 + (c - '0');
        ++nChiffres_;
        return;
      }
      terminerMot();
      if (c == ' ') return;
      break;
    case Etat::Hexa: {
      int v = valeurHexa(c);
      if (v >= 0) {
        hexa_ = hexa_ * 16 + v;
        if (++nHexa_ == 2) {
          etat_ = Etat::Texte;
          // The pair counts as a single character for sauter(). "\'e9" gives 14 * 16 + 9 = 233,
          // which ecrireTexte() then maps through the document's character set.
          if (!sauter()) ecrireTexte(uint8_t(hexa_));
        }
        return;
      }
      etat_ = Etat::Texte;  // malformed \'x: dropped
      break;
    }
    case Etat::Texte:
      break;
  }
  switch (c) {
    // Line breaks of the RTF source are not text and do not use up a fallback character.
    case '\n':
    case '\r':
      break;
    case '\\':
      etat_ = Etat::Symbole;
      break;
    case '{':
      accolade(+1);
      break;
    case '}':
      accolade(-1);
      break;
    default:
      if (!sauter()) ecrireTexte(c);
  }
}

void FiltreRtf::accolade(int sens) {
  sortieActive_ = true;
  entete_ = false;
  aSauter_ = 0;
  if (sens > 0) {
    int parent = std::clamp(profondeur_, 0, int(uc_.size()) - 1);
    ++profondeur_;
    uc_[size_t(std::clamp(profondeur_, 0, int(uc_.size()) - 1))] = uc_[size_t(parent)];
  } else {
    --profondeur_;
  }
}

bool FiltreRtf::sauter() {
  if (aSauter_ <= 0) return false;
  --aSauter_;
  return true;
}

void FiltreRtf::terminerMot() {
  etat_ = Etat::Texte;
  if (negatif_) parametre_ = -parametre_;
  motDeControle();
}

void FiltreRtf::symbole(uint8_t c) {
  if (sauter()) return;
  switch (c) {
    case '\\':
    case '{':
    case '}':
      ecrireTexte(c);
      break;
    case '~':  // no-break space
      ecrire1252(' ');
      break;
    case '_':  // no-break hyphen
      ecrire1252('-');
      break;
    case '*':  // destination unknown to the reader: skipped
      sortieActive_ = false;
      break;
    case '\n':
    case '\r':  // "\" at the end of a line is a paragraph mark
      if (!entete_) {
        ecrire1252(' ');
        ecrire1252(' ');
      }
      break;
    default:  // optional hyphen "\-" and the rest: nothing
      break;
  }
}

void FiltreRtf::motDeControle() {
  std::string_view mot(mot_.data(), size_t(nMot_));
  if (mot == "u" && aParametre_) {
    if (sauter()) return;
    long long u = parametre_;
    if (u < 0) u += 65536;
    if (const char* l = lettresLigature(char32_t(u)))
      while (*l) ecrire1252(uint8_t(*l++));
    else
      ecrire1252(u >= 0 && u <= 0xFFFE ? unicodeVersAnsi(char32_t(u)) : uint8_t('?'));
    aSauter_ = uc_[size_t(std::clamp(profondeur_, 0, int(uc_.size()) - 1))];
    return;
  }
  if (sauter()) return;  // a control word standing for the character of a \uN
  if (mot == "uc") {
    uc_[size_t(std::clamp(profondeur_, 0, int(uc_.size()) - 1))] =
        uint8_t(std::clamp<long long>(parametre_, 0, 255));
    return;
  }
  if (mot == "rtf") {
    entete_ = true;
    return;
  }
  // Character set words count only between \rtf and the next brace. They are applied in order, so
  // \ansicpg replaces the table chosen by an earlier \ansi.
  if (entete_) {
    if (mot == "ansi") {
      table_ = nullptr;
      return;
    }
    if (mot == "mac") {
      table_ = mac_ ? mac_ : tableMacintoshParDefaut();
      return;
    }
    if (mot == "pc" || mot == "pca") {
      table_ = tableOem();
      return;
    }
    if (mot == "ansicpg" && aParametre_) {
      // A null result, as for page 1252, leaves the bytes unchanged in ecrireTexte().
      table_ = parametre_ == 10000 && mac_ ? mac_ : tablePageDeCode(int(parametre_));
      return;
    }
  }
  for (std::string_view m : kSansSortie)
    if (mot == m) {
      sortieActive_ = false;
      // The blank that ends "\binN" is consumed by traiterOctet() with the word, so the count
      // starts at the first raw byte.
      if (mot == "bin" && parametre_ > 0) binaire_ = parametre_;
      return;
    }
  // These words come before the style's name, which is silenced up to the closing brace.
  if (mot.substr(0, 8) == "sbasedon" || mot.substr(0, 5) == "snext") {
    sortieActive_ = false;
  } else if (mot == "cell" || mot == "line" || mot == "tab") {
    ecrire1252(' ');
  } else if (mot == "lquote" || mot == "rquote") {
    ecrire1252('\'');
  } else if (mot == "ldblquote" || mot == "rdblquote") {
    ecrire1252('"');
  } else if (!entete_ && mot == "pict") {
    // Stops the picture's hexadecimal digits from coming out as text.
    sortieActive_ = false;
  } else if (!entete_ && mot == "par") {
    ecrire1252(' ');
    ecrire1252(' ');
  }
}

// For bytes read from the document only; characters the reader produces itself go straight to
// ecrire1252(), or the table would convert them a second time.
void FiltreRtf::ecrireTexte(uint8_t c) { ecrire1252(table_ ? table_[c] : c); }

void FiltreRtf::ecrire1252(uint8_t c) {
  // The document's own group has depth 1, so text is kept there and in the groups directly inside
  // it.
  if (!sortieActive_ || profondeur_ >= 3) return;
  sortie_.ecrire(c == 146 || c == 180 ? uint8_t('\'') : c);
}

}  // namespace varlen
