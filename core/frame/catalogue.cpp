/*
 * Loads numbered texts from a UTF-8 file into a map, converted to Windows-1252, and hands them out
 * by number. charger should run before message and garderMessages, since a number not found yields
 * "?" and, when a box handler is set, an error box. garderMessages copies a fixed set of texts
 * into an array that messageGarde reads without touching the map.
 */
#include "frame/catalogue.hpp"

#include <cstdio>
#include <fstream>

#include "frame/encodage.hpp"
#include "frame/interfaces.hpp"

namespace varlen {

namespace {
constexpr size_t kLongueurMax = 400;
// Pairs of array index and message number: index 8 holds message 68. Indexes without a pair, such
// as 6 or 15, stay empty.
constexpr int kMessagesGardes[][2] = {{0, 60},  {1, 61},  {2, 62},  {3, 63},  {4, 64},
                                      {5, 65},  {8, 68},  {9, 69},  {10, 70}, {11, 71},
                                      {12, 72}, {13, 73}, {14, 74}, {18, 78}};
}  // namespace

bool Catalogue::charger(const std::filesystem::path& chemin, std::string* erreur) {
  std::ifstream f(chemin, std::ios::binary);
  if (!f) {
    if (erreur) *erreur = "impossible d'ouvrir " + chemin.string();
    return false;
  }
  std::string ligne;
  int numeroLigne = 0;
  while (std::getline(f, ligne)) {
    ++numeroLigne;
    if (!ligne.empty() && ligne.back() == '\r') ligne.pop_back();
    if (ligne.empty() || ligne[0] == '#') continue;
    size_t tab = ligne.find('\t');
    int numero = -1;
    // One to five characters before the tab keep the number at 99999 at most, so the sum below
    // cannot overflow an int.
    if (tab != std::string::npos && tab > 0 && tab <= 5) {
      numero = 0;
      for (size_t i = 0; i < tab; ++i) {
        if (ligne[i] < '0' || ligne[i] > '9') {
          numero = -1;
          break;
        }
        numero = numero * 10 + (ligne[i] - '0');
      }
    }
    if (numero < 0) {
      if (erreur)
        *erreur = chemin.string() + ":" + std::to_string(numeroLigne) +
                  ": ligne mal formée (attendu : numéro, tabulation, texte)";
      return false;
    }
    // A duplicate stops the load, but the messages read before it stay in the map.
    if (textes_.count(numero)) {
      if (erreur)
        *erreur = chemin.string() + ":" + std::to_string(numeroLigne) + ": message " +
                  std::to_string(numero) + " défini deux fois";
      return false;
    }
    ajouter(numero, utf8VersAnsi(std::string_view(ligne).substr(tab + 1)));
  }
  return true;
}

void Catalogue::ajouter(int numero, std::string texteAnsi) {
  // The limit is in bytes, which are whole characters in Windows-1252, so the cut cannot split
  // one. Unlike charger, this method replaces an existing text.
  if (texteAnsi.size() > kLongueurMax) texteAnsi.resize(kLongueurMax);
  textes_[numero] = std::move(texteAnsi);
}

std::string Catalogue::texteMessageManquant(int numero) const {
  char nombre[16];
  std::snprintf(nombre, sizeof nombre, "%5d", numero);
  return std::string("Minor internal error - Erreur interne mineure.") +
         "\r\nCause: LoadString Id=" + nombre + " failed." +
         "\r\nPlease report this error at - Merci de signaler l'erreur \xE0 :" + "\r\n" +
         contact_;
}

std::string Catalogue::message(int numero) {
  auto it = textes_.find(numero);
  if (it != textes_.end()) return it->second;
  if (boites_) boites_->erreurSysteme(texteMessageManquant(numero));
  return "?";
}

std::string Catalogue::messageDeuxPoints(int numero) { return message(numero) + " :"; }

std::string Catalogue::messageMinuscule(int numero) { return enMinuscules(message(numero)); }

void Catalogue::garderMessages() {
  for (const auto& g : kMessagesGardes) gardes_[size_t(g[0])] = message(g[1]);
}

// Returns a reference into the array, so a later garderMessages changes what the caller sees; an
// index out of range gets a shared empty string.
const std::string& Catalogue::messageGarde(int index) const {
  static const std::string vide;
  if (index < 0 || size_t(index) >= gardes_.size()) return vide;
  return gardes_[size_t(index)];
}

}  // namespace varlen
