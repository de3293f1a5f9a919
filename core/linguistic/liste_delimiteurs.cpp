#include "linguistic/liste_delimiteurs.hpp"

#include <algorithm>

#include "frame/encodage.hpp"
#include "linguistic/morphologie.hpp"
#include "scenario/nettoyage.hpp"

namespace varlen {

namespace {
// Sort key: accents folded and lower case, then the text itself.
std::pair<std::string, std::string> cleTri(const std::string& texte) {
  std::string replie;
  const std::string minuscules = enMinuscules(texte);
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
  d.ViderDelimiteurs();
  for (const Ligne& l : lignes_)
    if (!d.AjouterDelimiteur(l.texte, l.exclusion ? std::string_view("X", 1) : std::string_view("N", 1)))
      return false;
  return true;
}

}  // namespace varlen
