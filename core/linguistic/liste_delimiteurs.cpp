/*
 * Cleans a typed marker into its stored form and keeps an editable, sorted copy of the marker
 * list. charger fills the copy, ajouter and supprimer edit it, and verser writes it back.
 * Insertions go through position, whose binary search works only while lignes_ stays in cleTri
 * order.
 */
#include "linguistic/liste_delimiteurs.hpp"

#include <algorithm>

#include "frame/encodage.hpp"
#include "linguistic/lexique.hpp"
#include "linguistic/morphologie.hpp"

namespace varlen {

std::string NettoyerMot(std::string_view saisie) {
  constexpr size_t kMax = 80;
  const TableCaracteres& classes = tableClassesParDefaut();
  auto motif = [&](uint8_t c) { return classes[c] == 1 || classes[c] == 5; };
  std::string r;
  auto ecrire = [&](char c) {
    if (r.size() < kMax) r += c;
    else r.back() = c;
  };
  for (size_t i = 0; i < saisie.size(); ++i) {
    const uint8_t c = minuscule1252(uint8_t(saisie[i]));
    if (motif(c)) {
      ecrire(char(c));
    } else if (i == 0) {
      if (c == '-') ecrire('-');
    } else if (motif(minuscule1252(uint8_t(saisie[i - 1])))) {
      // The previous input character is tested, not r, so a run yields its joint once, at its
      // first character.
      ecrire(c == '-' ? '-' : '_');
    }
  }
  while (r.size() > 1 && r.back() == '_') r.pop_back();
  return r;
}

namespace {
// Sort key: accents folded and lower case, then the text itself.
std::pair<std::string, std::string> cleTri(const std::string& texte) {
  std::string replie;
  const std::string minuscules = enMinuscules(texte);
  // replierAccents returns false when nothing was folded, and its output stops at 78 characters,
  // so the full lower-case text is taken instead.
  if (!replierAccents(minuscules, replie)) replie = minuscules;
  return {replie, texte};
}
}  // namespace

size_t ListeDelimiteursEditee::position(const std::string& texte) const {
  const auto cle = cleTri(texte);
  return size_t(std::lower_bound(lignes_.begin(), lignes_.end(), cle,
                                 [](const Ligne& l, const auto& c) { return cleTri(l.texte) < c; }) -
                lignes_.begin());
}

void ListeDelimiteursEditee::charger(const Delimiteurs& d) {
  lignes_.clear();
  for (const EntreeDelimiteur& e : d.Liste()) {
    if (e.texte.empty()) continue;
    Ligne l{e.texte.substr(0, 80), e.exclusion()};
    lignes_.insert(lignes_.begin() + std::ptrdiff_t(position(l.texte)), std::move(l));
  }
}

ListeDelimiteursEditee::Ajout ListeDelimiteursEditee::ajouter(std::string_view saisie) {
  const std::string texte = NettoyerMot(saisie).substr(0, Delimiteurs::LONGUEUR_TEXTE);
  if (texte.empty() || texte == "-") return {};
  const std::string cle = enMinuscules(texte);
  // The scan is linear because the list is ordered with accents folded, while a duplicate must
  // match with its accents: "pre" and "pré" are two lines.
  for (size_t i = 0; i < lignes_.size(); ++i)
    if (enMinuscules(lignes_[i].texte) == cle) return {int(i), false};
  const size_t p = position(texte);
  lignes_.insert(lignes_.begin() + std::ptrdiff_t(p), Ligne{texte, false});
  return {int(p), true};
}

int ListeDelimiteursEditee::supprimer(int index) {
  if (index < 0 || index >= nombre()) return -1;
  lignes_.erase(lignes_.begin() + index);
  if (lignes_.empty()) return -1;
  return index == 0 ? 0 : index - 1;
}

void ListeDelimiteursEditee::marquerTout(bool exclusion) {
  for (Ligne& l : lignes_) l.exclusion = exclusion;
}

bool ListeDelimiteursEditee::verser(Delimiteurs& d) const {
  // Emptying comes first, so after a false return the earlier entries of d are gone and the
  // remaining lines were not tried.
  d.ViderDelimiteurs();
  for (const Ligne& l : lignes_)
    if (!d.AjouterDelimiteur(l.texte, l.exclusion ? std::string_view("X", 1) : std::string_view("N", 1)))
      return false;
  return true;
}

}  // namespace varlen
