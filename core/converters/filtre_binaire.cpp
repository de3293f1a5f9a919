// Binary text filter and the set of stream filters.
#include <algorithm>
#include <cstring>

#include "converters/filtres.hpp"

namespace varlen {

namespace {
bool dansSuite(uint8_t c) { return c == 7 || c == 9 || c == 10 || c == 13 || (c >= 32 && c <= 254); }
bool estImpair(uint8_t c) {
  if (c > 123) return c != 0xE0 && c != 0xE9 && c != 0xF1;
  return c == 7 || c == 9 || c == 10 || c == 13 || c == '^' || c == '_' || c == '`' || c == '|';
}
}  // namespace

void FiltreBinaire::configurer(std::string_view marqueur, long entete) {
  longueurMarqueur_ = int(std::min(marqueur.size(), marqueur_.size()));
  if (longueurMarqueur_ > 0) std::memcpy(marqueur_.data(), marqueur.data(), size_t(longueurMarqueur_));
  entete_ = entete;
}

void FiltreBinaire::reinitialiser() {
  longueurSuite_ = impairs_ = 0;
}

// Judges the run that covers bloc[debut .. fin-1] (and possibly bytes of earlier
// blocks): it is kept when it is at least four bytes long, holds at most 10 % odd
// bytes and does not start with "bjb"; otherwise it is blanked. A run still open at
// the end of a block is judged on what has been seen and goes on in the next block;
// the run that ends the last block of the file is judged in full.
void FiltreBinaire::finirSuite(uint8_t* bloc, long debut, long fin, bool finale) {
  if (longueurSuite_ == 0) return;
  bool bjb = longueurSuite_ >= 3 && debutSuite_[0] == 'b' && debutSuite_[1] == 'j' && debutSuite_[2] == 'b';
  bool garder = (!finale || longueurSuite_ >= 4) && impairs_ * 10 <= longueurSuite_ && !bjb;
  if (!garder && fin > debut) std::memset(bloc + debut, ' ', size_t(fin - debut));
  if (finale) longueurSuite_ = impairs_ = 0;
}

long FiltreBinaire::filtrer(uint8_t* bloc, long longueur, bool premierBloc) {
  if (longueur <= 0) return -1;
  if (premierBloc) {
    reinitialiser();
    long blancs = std::min(entete_, longueur);
    if (longueurMarqueur_ > 0) {
      long limite = std::min(longueur - 10, 8000L);
      for (long p = 0; p < limite; ++p)
        if (std::memcmp(bloc + p, marqueur_.data(), size_t(longueurMarqueur_)) == 0) {
          blancs = std::min(p + 10, longueur);
          break;
        }
    }
    std::memset(bloc, ' ', size_t(std::max(blancs, 0L)));
  }
  long debut = 0;
  for (long i = 0; i < longueur; ++i) {
    uint8_t c = bloc[i];
    if (dansSuite(c)) {
      if (longueurSuite_ < 3) debutSuite_[size_t(longueurSuite_)] = c;
      ++longueurSuite_;
      if (estImpair(c)) ++impairs_;
    } else {
      finirSuite(bloc, debut, i, true);
      bloc[i] = 0;
      debut = i + 1;
    }
  }
  finirSuite(bloc, debut, longueur, dernierBloc_);
  return longueur - 1;
}

FiltresFlux::FiltresFlux() : oem_(tableOem()), mac_(tableMacintoshParDefaut()) {}

void FiltresFlux::setTableMacintosh(const uint8_t* table) {
  mac_.setTable(table ? table : tableMacintoshParDefaut());
  rtf_.setTableMacintosh(table);
}

void FiltresFlux::reinitialiser() {
  balises_.reinitialiser();
  rtf_.reinitialiser();
  binaire_.reinitialiser();
}

IFiltreBloc* FiltresFlux::preparer(int type) {
  IFiltreBloc* f = nullptr;
  switch (type) {
    case typedoc::Html:
    case typedoc::Xml:
    case typedoc::Sgml:
      balises_.setTypeDocument(type);
      f = &balises_;
      break;
    case typedoc::Rtf:
      f = &rtf_;
      break;
    case typedoc::TexteOem:
      f = &oem_;
      break;
    case typedoc::TexteMacintosh:
      f = &mac_;
      break;
    case typedoc::Word:
      binaire_.configurer("MSWordDoc", 128);
      f = &binaire_;
      break;
    case typedoc::Powerpoint:
      binaire_.configurer({}, 512);
      f = &binaire_;
      break;
    case typedoc::Flash:
    case typedoc::Classeur:
      binaire_.configurer({}, 0);
      f = &binaire_;
      break;
    default:
      return nullptr;
  }
  f->reinitialiser();
  return f;
}

}  // namespace varlen
