#include "linguistic/delimiteurs.hpp"

#include <cstring>
#include <fstream>
#include <new>
#include <system_error>

#include "frame/catalogue.hpp"
#include "frame/encodage.hpp"
#include "frame/fichiers.hpp"
#include "frame/interfaces.hpp"

namespace varlen {

namespace {
constexpr int kMsgMemoire = 0;
constexpr int kMsgIntegrite = 2100;
constexpr int kMsgSature = 2101;
constexpr int kMsgLecture = 2102;
constexpr int kMsgEcriture = 2103;
}  // namespace

void Delimiteurs::signaler(int numero) {
  std::string texte = catalogue_.message(numero);
  if (boites_) boites_->information(texte);
}

void Delimiteurs::ViderDelimiteurs() {
  liste_.clear();
  liste_.shrink_to_fit();
  curseur_ = 0;
}

bool Delimiteurs::AjouterDelimiteur(std::string_view texte, std::string_view drapeaux) {
  try {
    EntreeDelimiteur e;
    e.texte = std::string(texte.substr(0, LONGUEUR_TEXTE));
    std::memcpy(e.drapeaux, drapeaux.data(), drapeaux.size() < 8 ? drapeaux.size() : 8);
    liste_.push_back(std::move(e));
  } catch (const std::bad_alloc&) {
    signaler(kMsgMemoire);
    return false;
  }
  return true;
}

bool Delimiteurs::LireDelimiteurs(const std::filesystem::path& chemin) {
  std::ifstream f(chemin, std::ios::binary);
  if (!f) {
    signaler(kMsgLecture);
    return false;
  }
  bool endommage = false;
  std::string ligne;
  while (std::getline(f, ligne)) {
    if (!ligne.empty() && ligne.back() == '\r') ligne.pop_back();
    if (ligne.size() > LONGUEUR_LIGNE) ligne.resize(LONGUEUR_LIGNE);
    const size_t tab = ligne.size() >= 9 ? ligne.find('\t', 8) : std::string::npos;
    if (tab == std::string::npos) {
      endommage = true;
      continue;
    }
    size_t fin = ligne.find('\t', tab + 1);
    if (fin == std::string::npos) fin = ligne.size();
    std::string_view texte = std::string_view(ligne).substr(tab + 1, fin - tab - 1);
    if (texte.size() > LONGUEUR_TEXTE) endommage = true;
    if (!AjouterDelimiteur(texte, std::string_view(ligne).substr(0, 8))) return false;
  }
  if (f.bad()) {
    signaler(kMsgLecture);
    return false;
  }
  if (endommage) signaler(kMsgIntegrite);
  return true;
}

namespace {
std::string contenuFichier(const std::vector<EntreeDelimiteur>& liste) {
  std::string s;
  for (const EntreeDelimiteur& e : liste) {
    if (e.texte.empty()) continue;
    for (char c : e.drapeaux) s += c ? c : '#';
    s += '\t';
    s += e.texte;
    s += "\r\n";
  }
  return s;
}
}  // namespace

bool Delimiteurs::EcrireDelimiteurs(const std::filesystem::path& chemin) {
  if (!ecrireFichierAtomique(chemin, contenuFichier(liste_))) {
    signaler(kMsgEcriture);
    return false;
  }
  return true;
}

bool Delimiteurs::EnregistrerDelimiteurs(const std::filesystem::path& cheminDlm) {
  namespace fs = std::filesystem;
  fs::path tmp = cheminDlm, bak = cheminDlm;
  tmp.replace_extension(".tmp");
  bak.replace_extension(".bak");
  if (!EcrireDelimiteurs(tmp)) return false;
  std::error_code ec;
  // The previous list becomes the ".bak" (an older ".bak" stays); a hard link keeps the
  // ".dlm" in place until the new one replaces it in one step.
  if (fs::exists(cheminDlm, ec) && !fs::exists(bak, ec)) {
    fs::create_hard_link(cheminDlm, bak, ec);
    if (ec) fs::copy_file(cheminDlm, bak, ec);
  }
  fs::rename(tmp, cheminDlm, ec);
  if (ec) {
    fs::remove(tmp, ec);
    signaler(kMsgEcriture);
    return false;
  }
  return true;
}

bool Delimiteurs::ConstruireDictionnaire(bool afficherDansLeTexte) {
  LibererDictionnaire();
  afficher_ = afficherDansLeTexte;
  bool ok = true;
  try {
    dictionnaire_.creer(CAPACITE_TRIE16);
    for (const EntreeDelimiteur& e : liste_) {
      if (e.texte.empty()) continue;
      const uint16_t valeur = e.exclusion() ? 1 : 2;
      if (dictionnaire_.insererUnique(enMinuscules(e.texte), valeur) == ResultatInsertion::Pleine) {
        signaler(kMsgSature);
        ok = false;
        break;
      }
      if (e.exclusion()) filtrage_ = true;
    }
  } catch (const std::bad_alloc&) {
    signaler(kMsgMemoire);
    ok = false;
  }
  if (!afficherDansLeTexte) filtrage_ = true;
  return ok;
}

void Delimiteurs::LibererDictionnaire() {
  dictionnaire_ = TrieLiee16();
  filtrage_ = false;
}

NatureDelimiteur Delimiteurs::EstDelimiteur(std::string_view mot) const {
  if (mot.empty() || mot.size() > LONGUEUR_TEXTE || dictionnaire_.estVide())
    return NatureDelimiteur::Aucun;
  char minuscules[LONGUEUR_TEXTE];
  for (size_t i = 0; i < mot.size(); ++i) minuscules[i] = char(minuscule1252(uint8_t(mot[i])));
  switch (dictionnaire_.valeur(std::string_view(minuscules, mot.size()))) {
    case 1: return NatureDelimiteur::Exclusion;
    case 2: return NatureDelimiteur::Inclusion;
    default: return NatureDelimiteur::Aucun;
  }
}

FiltreDelimiteurs::Decision FiltreDelimiteurs::Decider(const Delimiteurs* d, std::string_view mot) {
  const bool fin = mot == "/";
  if (!d || !d->FiltrageActif()) return Decision::Ecrire;
  if (!fin) {
    const NatureDelimiteur n = d->EstDelimiteur(mot);
    if (n != NatureDelimiteur::Aucun) {
      const bool etaitInclus = !exclu_;
      exclu_ = n == NatureDelimiteur::Exclusion;
      if (!d->AfficherDansLeTexte() || exclu_) {
        if (exclu_ && etaitInclus && motsEcrits_) {
          motsEcrits_ = false;
          return Decision::FermerEtIgnorer;
        }
        return Decision::Ignorer;
      }
    }
  }
  if (exclu_) {
    if (fin) ++exclues_;
    return Decision::Ignorer;
  }
  motsEcrits_ = !fin;
  return Decision::Ecrire;
}

}  // namespace varlen
