/*
 * Looks up a language by its numeric code in one constant table. The three static methods share
 * the same linear search and differ only in the column they return and in their fallback for an
 * unlisted code.
 */
#include "frame/reglages.hpp"

namespace varlen {

namespace {
struct Langue {
  int code;
  const char* fichier;
  const char* iso;
  int message;
};
// Codes are not indexes: 99 sits at index 14, hence the search by value.
constexpr Langue kLangues[] = {
    {1, "fr", "fr", 590}, {2, "it", "it", 591}, {3, "sp", "es", 592}, {4, "en", "en", 593},
    {5, "ge", "de", 594}, {6, "pt", "pt", 595}, {7, "nl", "nl", 655}, {8, "ru", "ru", 655},
    {9, "gr", "el", 596}, {10, "ar", "ar", 655}, {11, "ja", "ja", 655}, {12, "ch", "zh", 655},
    {13, "??", "cs", 655}, {14, "ro", "ro", 597}, {99, "zz", "??", 655}};

const Langue* chercher(int code) {
  for (const Langue& l : kLangues)
    if (l.code == code) return &l;
  return nullptr;
}
}  // namespace

const char* ReglagesLangue::codeFichier(int langue) {
  const Langue* l = chercher(langue);
  return l ? l->fichier : "??";
}

const char* ReglagesLangue::codeIso(int langue) {
  const Langue* l = chercher(langue);
  return l ? l->iso : "??";
}

int ReglagesLangue::messageNom(int langue) {
  const Langue* l = chercher(langue);
  return l ? l->message : 655;
}

}  // namespace varlen
