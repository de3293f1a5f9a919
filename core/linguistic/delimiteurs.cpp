/*
 * Keeps the list of marker words, loads and saves it as text, and turns it into a lower-case
 * lookup trie that decides which words of a document are stored. Entries flow from file to list to
 * trie; a change to the list has no effect on lookups until ConstruireDictionnaire runs again.
 * Decider then asks EstDelimiteur about each word and carries its included or excluded state from
 * one call to the next.
 */
#include "linguistic/delimiteurs.hpp"

#include <unistd.h>

#include <algorithm>
#include <cstring>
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
  // Without this, Suivant would start partway through the next list loaded.
  curseur_ = 0;
}

bool Delimiteurs::AjouterDelimiteur(std::string_view texte, std::string_view drapeaux) {
  try {
    EntreeDelimiteur e;
    // Cut to 79 bytes, the longest word EstDelimiteur will look up.
    e.texte = std::string(texte.substr(0, LONGUEUR_TEXTE));
    // Fewer than 8 flags leave the remaining bytes NUL, from the member's initialiser.
    std::memcpy(e.drapeaux, drapeaux.data(), drapeaux.size() < 8 ? drapeaux.size() : 8);
    liste_.push_back(std::move(e));
  } catch (const std::bad_alloc&) {
    signaler(kMsgMemoire);
    return false;
  }
  return true;
}

bool Delimiteurs::LireDelimiteurs(const std::filesystem::path& chemin) {
  std::optional<std::string> contenu = lireFichierEntier(chemin);
  if (!contenu) {
    signaler(kMsgLecture);
    return false;
  }
  std::string_view texte = *contenu;
  // A list saved by an editor that writes UTF-8 (with or without its mark) is read as
  // such; the list itself is Windows-1252.
  std::string converti;
  // Left in place, the mark would shift the first line by three bytes, so its "X" would no longer
  // be flag 0 and the marker would load as an inclusion.
  if (texte.substr(0, 3) == "\xEF\xBB\xBF") texte.remove_prefix(3);
  if (estUtf8Valide(texte) &&
      std::any_of(texte.begin(), texte.end(), [](char c) { return uint8_t(c) >= 0x80; })) {
    converti = utf8VersAnsi(texte);
    // The view now points into `converti`, which is why that string is declared outside this
    // block.
    texte = converti;
  }
  bool endommage = false;
  size_t i = 0;
  while (i < texte.size()) {
    size_t finLigne = texte.find('\n', i);
    if (finLigne == std::string_view::npos) finLigne = texte.size();
    std::string_view ligne = texte.substr(i, finLigne - i);
    // For a last line without a line end this gives size + 1, which also ends the loop.
    i = finLigne + 1;
    if (!ligne.empty() && ligne.back() == '\r') ligne.remove_suffix(1);
    if (ligne.empty()) continue;
    if (ligne.size() > LONGUEUR_LIGNE) {
      ligne = ligne.substr(0, LONGUEUR_LIGNE);
      endommage = true;
    }
    // The search starts at 8 because the flags themselves may hold a tab. In
    // "N#######\tfin\tnote", `tab` is 8 and `fin` is 12, so the word is the 3 bytes "fin" and the
    // rest is ignored.
    const size_t tab = ligne.size() >= 9 ? ligne.find('\t', 8) : std::string_view::npos;
    if (tab == std::string_view::npos) {
      endommage = true;
      continue;
    }
    size_t fin = ligne.find('\t', tab + 1);
    if (fin == std::string_view::npos) fin = ligne.size();
    std::string_view mot = ligne.substr(tab + 1, fin - tab - 1);
    if (mot.size() > LONGUEUR_TEXTE) endommage = true;
    // Out of memory stops the reading, already reported; the entries added so far stay in the
    // list.
    if (!AjouterDelimiteur(mot, ligne.substr(0, 8))) return false;
  }
  if (endommage) signaler(kMsgIntegrite);
  return true;
}

namespace {
std::string contenuFichier(const std::vector<EntreeDelimiteur>& liste) {
  std::string s;
  for (const EntreeDelimiteur& e : liste) {
    if (e.texte.empty()) continue;
    // Only the first flag means something: whatever a damaged file held in the others
    // (a tab, a line end, a byte-order mark) is never written back.
    s += e.exclusion() ? 'X' : 'N';
    // With the flag before it this makes 8 characters, putting the tab at index 8 where
    // LireDelimiteurs looks for it.
    s += "#######\t";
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
  // Only the extension changes, so the final rename stays within one directory.
  tmp.replace_extension(".tmp");
  bak.replace_extension(".bak");
  // A list the user made read-only is not replaced behind the protection (even by a
  // user whom the system would let write it).
  std::error_code ec;
  const fs::file_status etat = fs::status(cheminDlm, ec);
  constexpr fs::perms ecriture = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
  if (fs::exists(etat) &&
      ((etat.permissions() & ecriture) == fs::perms::none || ::access(cheminDlm.c_str(), W_OK) != 0)) {
    signaler(kMsgEcriture);
    return false;
  }
  if (!EcrireDelimiteurs(tmp)) return false;
  // The ".bak" keeps the list as it was before this save (replaced in one step, so a
  // failed copy leaves the older one); the ".dlm" stays in place until the new one
  // replaces it.
  if (fs::exists(cheminDlm, ec)) copierFichier(cheminDlm, bak);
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
      // These values are the ones EstDelimiteur maps back to Exclusion and Inclusion.
      const uint16_t valeur = e.exclusion() ? 1 : 2;
      if (dictionnaire_.insererUnique(enMinuscules(e.texte), valeur) == ResultatInsertion::Pleine) {
        signaler(kMsgSature);
        ok = false;
        // The markers inserted before the trie filled up remain usable.
        break;
      }
      if (e.exclusion()) filtrage_ = true;
    }
  } catch (const std::bad_alloc&) {
    signaler(kMsgMemoire);
    ok = false;
  }
  // Hidden markers must be filtered out of the text even when none of them excludes anything.
  if (!afficherDansLeTexte) filtrage_ = true;
  return ok;
}

void Delimiteurs::LibererDictionnaire() {
  dictionnaire_ = TrieLiee16();
  filtrage_ = false;
}

NatureDelimiteur Delimiteurs::EstDelimiteur(std::string_view mot) const {
  // The length test also keeps the copy below within its buffer.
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

// With exclusion marker X, the words "le", X, "mot", "/" give Ecrire, FermerEtIgnorer, Ignorer,
// Ignorer, and the last adds one to `exclues_`.
FiltreDelimiteurs::Decision FiltreDelimiteurs::Decider(const Delimiteurs* d, std::string_view mot) {
  const bool fin = mot == "/";
  if (!d || !d->FiltrageActif()) return Decision::Ecrire;
  if (!fin) {
    const NatureDelimiteur n = d->EstDelimiteur(mot);
    if (n != NatureDelimiteur::Aucun) {
      const bool etaitInclus = !exclu_;
      exclu_ = n == NatureDelimiteur::Exclusion;
      // A shown inclusion marker falls through and is stored like an ordinary word.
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
