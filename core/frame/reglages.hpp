// Language settings: 11 bytes of switches and the language code of the edition.
#pragma once
#include <array>
#include <cstdint>

namespace varlen {

struct ReglagesLangue {
  std::array<uint8_t, 11> octets{};

  void reinitialiser() { octets = {1, 1, 1, 0, 1, 0, 0, 0, 0, 1, 1}; }

  int codeLangue() const { return octets[0]; }
  bool jonctionTraitsUnion() const { return octets[1] != 0; }
  bool optionsEnregistrables() const { return octets[4] != 0; }
  bool analyseLancee() const { return octets[8] != 0; }
  void marquerAnalyseLancee() { octets[8] = 1; }

  // Two-letter code used in dictionary file names ("fr" for French).
  static const char* codeFichier(int langue);
  // ISO 639-1 code of the language.
  static const char* codeIso(int langue);
  // Message number of the language's name in the catalogue.
  static int messageNom(int langue);
};

}  // namespace varlen
