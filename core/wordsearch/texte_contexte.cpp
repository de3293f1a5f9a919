/*
 * Fills a size-limited copy of the text, paragraph by paragraph, and reads the web address held in
 * a shortcut file. ChargerTexteSelectionne walks the nodes and passes tokens to Remplissage, which
 * keeps the open line and the running lengths in characters. The order for a word is fixed: jeton
 * sets the word length, noterCurseur reads it while the line is not yet extended, then ajouter
 * appends. When ajouter returns false the open line is already flushed, so the caller can return
 * at once.
 */
#include "wordsearch/texte_contexte.hpp"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <fstream>

#include "frame/encodage.hpp"
#include "linguistic/pile_mots.hpp"
#include "wordsearch/recherche_mots.hpp"

namespace varlen {

namespace {

// The box being filled: the current line, its bold marks and the running lengths.
class Remplissage {
 public:
  explicit Remplissage(TexteCopie& t) : t_(t) {}

  // False once the box is full.
  bool ajouter(const std::string& utf8, bool gras) {
    const size_t n = longueurUtf8(utf8);
    // The line limit is tested before the token and refuses it; the total is tested after, so the
    // token that passes it is still kept.
    if (longueurLigne_ + n > TexteCopie::LONGUEUR_LIGNE_MAX) return arreter();
    // With 10 characters on the line, the token " (mot" of 5 and a word of 3, the mark is (12, 3).
    // After 20 marks on a line, further words are added without one.
    if (gras && int(ligne_.gras.size()) < TexteCopie::GRAS_PAR_LIGNE) {
      // The mark covers the word, not the punctuation or the blank before it.
      ligne_.gras.push_back({int(longueurLigne_ + n - longueurMot_), int(longueurMot_)});
    }
    ligne_.texte += utf8;
    longueurLigne_ += n;
    total_ += n;
    return total_ <= TexteCopie::LONGUEUR_TOTALE_MAX || arreter();
  }
  // The caret goes before the word of the token about to be added.
  void noterCurseur(const std::string& jeton) {
    t_.paragrapheCurseur = int(t_.paragraphes.size());
    t_.colonneCurseur = int(longueurLigne_ + longueurUtf8(jeton) - longueurMot_);
  }
  void vider() {
    while (!ligne_.texte.empty() && ligne_.texte.back() == ' ') {
      ligne_.texte.pop_back();
      --total_;
    }
    if (!ligne_.texte.empty()) {
      t_.paragraphes.push_back(std::move(ligne_));
      // A paragraph costs 2 more than its characters; the limit sees this at the next ajouter.
      total_ += 2;
    }
    ligne_ = ParagrapheCopie{};
    longueurLigne_ = 0;
  }
  bool arreter() {
    t_.coupe = true;
    vider();
    return false;
  }
  bool debutDeLigne() const { return longueurLigne_ == 0; }
  void setLongueurMot(size_t n) { longueurMot_ = n; }

 private:
  TexteCopie& t_;
  ParagrapheCopie ligne_;
  size_t longueurLigne_ = 0;
  size_t total_ = 0;
  size_t longueurMot_ = 0;
};

}  // namespace

TexteCopie ChargerTexteSelectionne(const PileMots& pile, const DemandeCopie& d) {
  TexteCopie t;
  if (!pile.estCree()) return t;
  // Extract mode needs the list and the test as well as the flag; if one is absent, the whole-text
  // mode is used.
  const bool extraits = d.extraits && d.propositions && d.correspond;
  const int32_t courante = std::max<int32_t>(d.positionCourante, 0);
  // A current position of 1200 starts the copy at 700; 500 or less starts it at 0.
  t.debut = extraits || courante <= TexteCopie::AVANT_POSITION ? 0 : courante - TexteCopie::AVANT_POSITION;
  Remplissage r(t);
  const NoeudMot* fin = pile.fin();

  auto jeton = [&](const NoeudMot& n) {
    std::string j = ansiVersUtf8(JetonAffiche(n, d.garderUnderscore, r.debutDeLigne()));
    r.setLongueurMot(longueurUtf8(ansiVersUtf8(FormeAffichee(n.mot(), n.attributs, d.garderUnderscore))));
    return j;
  };
  auto ponctuationFinale = [&](const NoeudMot& n) {
    bool colle = false;
    r.setLongueurMot(0);
    std::string p =
        PonctuationAffichee(std::string_view(n.ponctuation, ::strnlen(n.ponctuation, sizeof n.ponctuation)), colle);
    // The next word brings its own blank.
    if (!p.empty() && p.back() == ' ') p.pop_back();
    return ansiVersUtf8(p);
  };

  if (!extraits) {
    for (const NoeudMot* n = pile.premier()->suivant; n && n != fin; n = n->suivant) {
      if (n->position < t.debut) continue;
      if (n->estFinProposition()) {
        if (!r.ajouter(ponctuationFinale(*n), false)) return t;
        r.vider();
        continue;
      }
      const std::string j = jeton(*n);
      if (n->position == courante && t.paragrapheCurseur < 0) r.noterCurseur(j);
      if (!r.ajouter(j, false)) return t;
    }
    r.vider();
    return t;
  }

  int mots = 0;
  for (const NoeudMot* debut : *d.propositions) {
    for (const NoeudMot* n = debut; n && n != fin; n = n->suivant) {
      if (n->estFinProposition()) {
        if (!r.ajouter(ponctuationFinale(*n), false)) return t;
        // A paragraph is closed only where a proposition ends: propositions of 6, 5 and 7 words
        // share one, closed at 18 words.
        if (mots >= TexteCopie::MOTS_PAR_LIGNE_EXTRAIT || d.parProposition) {
          r.vider();
          mots = 0;
        }
        break;
      }
      ++mots;
      const std::string j = jeton(*n);
      if (n->position == courante && t.paragrapheCurseur < 0) r.noterCurseur(j);
      if (!r.ajouter(j, d.correspond(*n))) return t;
    }
  }
  r.vider();
  return t;
}

// ---------------------------------------------------------------------------------

namespace {
bool commencePar(std::string_view s, std::string_view prefixe) {
  if (s.size() < prefixe.size()) return false;
  for (size_t i = 0; i < prefixe.size(); ++i)
    if (std::tolower(uint8_t(s[i])) != std::tolower(uint8_t(prefixe[i]))) return false;
  return true;
}
}  // namespace

std::string AdresseRaccourciInternet(const std::filesystem::path& document) {
  constexpr size_t kLigneMax = 4095;
  constexpr size_t kAdresseMax = 260;
  std::filesystem::path raccourci = document;
  raccourci.replace_extension(".url");
  std::ifstream f(raccourci, std::ios::binary);
  if (!f) return {};
  std::string ligne;
  bool dansSection = false;
  while (std::getline(f, ligne)) {
    if (ligne.size() > kLigneMax) ligne.resize(kLigneMax);
    // Binary reading leaves the carriage return of a Windows line ending in place, and the section
    // test below needs the exact length.
    if (!ligne.empty() && ligne.back() == '\r') ligne.pop_back();
    if (!ligne.empty() && ligne[0] == '[') {
      // Length 18 plus the prefix makes an exact match, ignoring case. Another section header
      // turns the flag off, so its "url=" lines are passed over.
      dansSection = ligne.size() == 18 && commencePar(ligne, "[InternetShortcut]");
      continue;
    }
    if (dansSection && commencePar(ligne, "url=")) {
      std::string adresse = ligne.substr(4);
      if (adresse.size() > kAdresseMax) adresse.resize(kAdresseMax);
      return adresse;
    }
  }
  return {};
}

bool AdresseWebOuvrable(const std::string& adresse) {
  if (!commencePar(adresse, "http://") && !commencePar(adresse, "https://")) return false;
  // Without the cast, bytes from 0x80 up would be negative where char is signed, and would be
  // refused as control characters.
  return std::none_of(adresse.begin(), adresse.end(), [](char c) { return uint8_t(c) < 0x20 || c == 0x7F; });
}

}  // namespace varlen
