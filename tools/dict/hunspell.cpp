/*
 * Loads a hunspell pair into memory, then expands it on demand. charger reads the affix file first
 * because it may set how flags are cut, which decoding the stem file depends on; it files suffix
 * rules by flag and stems with their flags. developper looks up the flags of each stem in that
 * rule table and hands the resulting forms to the callback without storing them, so it yields
 * nothing before charger has run. Conditions are tested byte by byte, which relies on the
 * single-byte encoding applied at reading.
 */
#include "hunspell.hpp"

#include <fstream>
#include <sstream>

#include "frame/encodage.hpp"

namespace varlen::dict {

namespace {

std::vector<std::string> champs(const std::string& ligne) {
  std::vector<std::string> c;
  std::istringstream in(ligne);
  std::string x;
  while (in >> x) c.push_back(x);
  return c;
}

// Appends to the vector, so a caller reusing one must clear it first. Binary mode may leave a
// carriage return at the end of a line, hence the trim.
bool lireLignes(const std::filesystem::path& p, std::vector<std::string>& lignes) {
  std::ifstream f(p, std::ios::binary);
  if (!f) return false;
  std::string l;
  while (std::getline(f, l)) {
    if (!l.empty() && l.back() == '\r') l.pop_back();
    lignes.push_back(utf8VersAnsi(l));
  }
  return true;
}

}  // namespace

// Aligns the sets with the end of the stem: "[^e]er" has 3 sets, so against "parler" debut is 3
// and the bytes tested are l, e, r. A stem shorter than the condition is refused.
bool DictionnaireHunspell::Condition::accepte(std::string_view fin) const {
  if (fin.size() < ensembles.size()) return false;
  const size_t debut = fin.size() - ensembles.size();
  for (size_t i = 0; i < ensembles.size(); ++i) {
    const std::string& e = ensembles[i];
    if (e.empty()) continue;  // "."
    const bool dedans = e.find(fin[debut + i]) != std::string::npos;
    // Rejects both a byte found in a negated set and a byte missing from a plain one.
    if (dedans == negations[i]) return false;
  }
  return true;
}

// With "long", "AaBb" gives "Aa" and "Bb", and a lone last byte is dropped; "num" splits at
// commas; any other type makes each byte a flag.
std::vector<std::string> DictionnaireHunspell::decouperDrapeaux(std::string_view s) const {
  std::vector<std::string> d;
  if (typeDrapeau_ == "long") {
    for (size_t i = 0; i + 1 < s.size(); i += 2) d.emplace_back(s.substr(i, 2));
  } else if (typeDrapeau_ == "num") {
    size_t i = 0;
    while (i < s.size()) {
      size_t j = s.find(',', i);
      if (j == std::string_view::npos) j = s.size();
      d.emplace_back(s.substr(i, j - i));
      i = j + 1;
    }
  } else {
    for (char c : s) d.emplace_back(1, c);
  }
  return d;
}

bool DictionnaireHunspell::charger(const std::filesystem::path& aff, const std::filesystem::path& dic,
                                   std::string& erreur) {
  std::vector<std::string> lignes;
  if (!lireLignes(aff, lignes)) {
    erreur = "fichier d'affixes illisible : " + aff.string();
    return false;
  }
  for (size_t i = 0; i < lignes.size(); ++i) {
    const std::vector<std::string> c = champs(lignes[i]);
    if (c.empty() || c[0][0] == '#') continue;
    if (c[0] == "FLAG" && c.size() > 1) typeDrapeau_ = c[1];
    if (c[0] == "NEEDAFFIX" && c.size() > 1) besoinAffixe_ = c[1];
    if (c[0] != "SFX" || c.size() < 4) continue;
    // Table header: SFX flag cross count; then `count` rule lines.
    const std::string drapeau = c[1];
    const int n = std::atoi(c[3].c_str());
    std::vector<Regle>& regles = suffixes_[drapeau];
    // Advancing i here makes the outer loop resume after the table. The bound stops a count that
    // exceeds the file, and a rejected line still uses up one of the n.
    for (int k = 0; k < n && i + 1 < lignes.size(); ++k) {
      const std::vector<std::string> r = champs(lignes[++i]);
      if (r.size() < 5 || r[0] != "SFX" || r[1] != drapeau) continue;
      Regle regle;
      regle.retrait = r[2] == "0" ? "" : r[2];
      std::string ajout = r[3];
      const size_t barre = ajout.find('/');
      if (barre != std::string::npos) ajout.resize(barre);  // continuations: elisions only
      regle.ajout = ajout == "0" ? "" : ajout;
      const std::string& cond = r[4];
      for (size_t p = 0; p < cond.size();) {
        if (cond[p] == '[') {
          const size_t q = cond.find(']', p);
          if (q == std::string::npos) break;
          bool neg = p + 1 < q && cond[p + 1] == '^';
          // For "[^cg]" at p = 0, q is 4, so two bytes are taken from position 2: "cg".
          regle.condition.ensembles.push_back(cond.substr(p + (neg ? 2 : 1), q - p - (neg ? 2 : 1)));
          regle.condition.negations.push_back(neg);
          p = q + 1;
        } else {
          regle.condition.ensembles.push_back(cond[p] == '.' ? std::string() : std::string(1, cond[p]));
          regle.condition.negations.push_back(false);
          ++p;
        }
      }
      for (size_t m = 5; m < r.size(); ++m) regle.morphologie += (m > 5 ? " " : "") + r[m];
      regles.push_back(std::move(regle));
    }
  }
  lignes.clear();
  if (!lireLignes(dic, lignes)) {
    erreur = "fichier de racines illisible : " + dic.string();
    return false;
  }
  racines_.reserve(lignes.size());
  // Starts at 1 because a .dic file opens with its stem count.
  for (size_t i = 1; i < lignes.size(); ++i) {
    const std::string& l = lignes[i];
    if (l.empty()) continue;
    Racine r;
    size_t fin = l.find_first_of(" \t");
    std::string tete = l.substr(0, fin);
    if (fin != std::string::npos) {
      const size_t m = l.find_first_not_of(" \t", fin);
      if (m != std::string::npos) r.morphologie = l.substr(m);
    }
    // The flags follow the first "/" that is not escaped.
    size_t barre = std::string::npos;
    for (size_t p = 0; p < tete.size(); ++p)
      if (tete[p] == '/' && (p == 0 || tete[p - 1] != '\\')) {
        barre = p;
        break;
      }
    if (barre != std::string::npos) {
      r.drapeaux = decouperDrapeaux(std::string_view(tete).substr(barre + 1));
      tete.resize(barre);
    }
    r.texte = tete;
    racines_.push_back(std::move(r));
  }
  return true;
}

void DictionnaireHunspell::developper(
    const std::function<void(const std::string&, const std::string&, const std::string&)>& sortie) const {
  for (const Racine& r : racines_) {
    bool besoin = false;
    for (const std::string& d : r.drapeaux)
      if (d == besoinAffixe_) besoin = true;
    // A stem flagged as needing an affix is not a form by itself, but its derived forms are still
    // emitted below.
    if (!besoin) sortie(r.texte, r.texte, r.morphologie);
    for (const std::string& d : r.drapeaux) {
      auto it = suffixes_.find(d);
      if (it == suffixes_.end()) continue;
      for (const Regle& g : it->second) {
        // Keeps the subtraction in the comparison from wrapping below zero.
        if (r.texte.size() < g.retrait.size()) continue;
        if (r.texte.compare(r.texte.size() - g.retrait.size(), g.retrait.size(), g.retrait) != 0) continue;
        if (!g.condition.accepte(r.texte)) continue;
        // "cheval" with "al" removed and "aux" added gives "chevaux".
        const std::string forme = r.texte.substr(0, r.texte.size() - g.retrait.size()) + g.ajout;
        if (forme.empty()) continue;
        sortie(forme, r.texte, r.morphologie + " " + g.morphologie);
      }
    }
  }
}

}  // namespace varlen::dict
