/*
 * Holds a profile as a list of raw lines, each tagged as section header, key or neither. analyser
 * fills the list, lookups scan it from the top, and ecrire changes it in memory until enregistrer
 * writes it out. Since texte joins the raw lines again, comments, blank lines and unrecognised
 * text survive a load and save. Values are not stored apart: valeurDeLigne extracts them from the
 * raw line at each reading.
 */
#include "frame/ini.hpp"

#include <charconv>

#include "frame/fichiers.hpp"

namespace varlen {

namespace {

bool estBlanc(char c) { return c == ' ' || c == '\t'; }

char minusculeAscii(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }

std::string_view rogner(std::string_view s) { return rognerBlancs(s); }

}  // namespace

// A carriage return is dropped at the end alone; at the front it stops the trimming.
std::string_view rognerBlancs(std::string_view s) {
  while (!s.empty() && estBlanc(s.front())) s.remove_prefix(1);
  while (!s.empty() && (estBlanc(s.back()) || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

std::optional<long> lireEntier(std::string_view v) {
  long n = 0;
  const char* debut = v.data();
  const char* fin = v.data() + v.size();
  // from_chars accepts a minus sign but not a plus, so the plus is skipped by hand.
  if (debut != fin && *debut == '+') ++debut;
  if (debut == fin) return std::nullopt;
  auto [p, ec] = std::from_chars(debut, fin, n);
  // Overflow sets ec, and p short of the end means trailing characters: "12a" is refused rather
  // than read as 12.
  if (ec != std::errc() || p != fin) return std::nullopt;
  return n;
}

bool egaleSansCasse(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (minusculeAscii(a[i]) != minusculeAscii(b[i])) return false;
  return true;
}

// Whatever follows the three letters is ignored, so "OUI, merci" is a yes; "ou" is too short and
// is a no.
bool valeurOui(std::string_view valeur) {
  return valeur.size() >= 3 && egaleSansCasse(valeur.substr(0, 3), "oui");
}

FichierIni::Ligne FichierIni::analyserLigne(std::string_view brut) {
  Ligne l;
  l.brut = std::string(brut);
  std::string_view s = rogner(brut);
  // Blank lines and comments return with both flags false, which hides them from lookups but keeps
  // their text.
  if (s.empty() || s.front() == ';') return l;
  if (s.front() == '[') {
    size_t fin = s.find(']');
    l.estSection = true;
    // A header without "]" takes the rest of the line as its name: "[abc" and "[abc]" both give
    // "abc".
    l.section = std::string(rogner(s.substr(1, fin == std::string_view::npos ? s.size() - 1 : fin - 1)));
    return l;
  }
  // The first "=" separates, so a value may itself contain that sign: "a=b=c" is key "a" with
  // value "b=c".
  size_t egal = s.find('=');
  if (egal == std::string_view::npos) return l;
  std::string_view cle = rogner(s.substr(0, egal));
  if (cle.empty()) return l;
  l.estCle = true;
  l.cle = std::string(cle);
  return l;
}

// Meant for lines tagged estCle, which are known to contain "=". Blanks are trimmed before the
// quotes are removed, so those inside the quotes stay: k = " x " gives " x " with its two spaces.
std::string FichierIni::valeurDeLigne(std::string_view brut) {
  std::string_view s = rogner(brut);
  s = rogner(s.substr(s.find('=') + 1));
  if (s.size() >= 2 && (s.front() == '"' || s.front() == '\'') && s.back() == s.front())
    s = s.substr(1, s.size() - 2);
  return std::string(s);
}

void FichierIni::analyser(std::string_view texte) {
  lignes_.clear();
  // The UTF-8 byte order mark would otherwise become part of the first section or key name. It is
  // not kept, so a saved profile has none.
  if (texte.substr(0, 3) == "\xEF\xBB\xBF") texte.remove_prefix(3);
  while (!texte.empty()) {
    size_t fin = texte.find('\n');
    std::string_view brut = texte.substr(0, fin);
    if (!brut.empty() && brut.back() == '\r') brut.remove_suffix(1);
    lignes_.push_back(analyserLigne(brut));
    // Text that ends with a newline leaves the loop by its condition, without adding an empty last
    // line: "a\nb\n" gives two lines.
    if (fin == std::string_view::npos) break;
    texte.remove_prefix(fin + 1);
  }
}

bool FichierIni::charger(const std::filesystem::path& chemin) {
  auto contenu = lireFichierEntier(chemin);
  analyser(contenu ? std::string_view(*contenu) : std::string_view());
  return contenu.has_value();
}

long FichierIni::chercherSection(std::string_view section) const {
  for (size_t i = 0; i < lignes_.size(); ++i)
    if (lignes_[i].estSection && egaleSansCasse(lignes_[i].section, section)) return long(i);
  return -1;
}

// The next header ends the search, so a later section of the same name is not searched. `debut`
// must be a real header index; callers test for -1 first.
long FichierIni::chercherCle(long debut, std::string_view cle) const {
  for (size_t i = size_t(debut) + 1; i < lignes_.size() && !lignes_[i].estSection; ++i)
    if (lignes_[i].estCle && egaleSansCasse(lignes_[i].cle, cle)) return long(i);
  return -1;
}

std::optional<std::string> FichierIni::valeur(std::string_view section, std::string_view cle) const {
  long s = chercherSection(section);
  if (s < 0) return std::nullopt;
  long c = chercherCle(s, cle);
  if (c < 0) return std::nullopt;
  return valeurDeLigne(lignes_[size_t(c)].brut);
}

std::string FichierIni::lire(std::string_view section, std::string_view cle,
                             std::string_view defaut) const {
  auto v = valeur(section, cle);
  return v ? *v : std::string(defaut);
}

void FichierIni::ecrire(std::string_view section, std::string_view cle, std::string_view valeur) {
  // Parsing the assembled line keeps its raw text, key and flag consistent. When it replaces an
  // existing line, that line's spacing and quotes are lost.
  Ligne nouvelle = analyserLigne(std::string(cle) + "=" + std::string(valeur));
  long s = chercherSection(section);
  if (s < 0) {
    // An empty line separates the new section from preceding text, unless the last line is already
    // blank.
    if (!lignes_.empty() && !rogner(lignes_.back().brut).empty()) lignes_.push_back(Ligne{});
    lignes_.push_back(analyserLigne("[" + std::string(section) + "]"));
    lignes_.push_back(std::move(nouvelle));
    return;
  }
  long c = chercherCle(s, cle);
  if (c >= 0) {
    lignes_[size_t(c)] = std::move(nouvelle);
    return;
  }
  // After the last non-blank line of the section.
  size_t pos = size_t(s) + 1;
  // Blank lines before the next header stay after the new key. With a header at 0, a key at 1, a
  // blank at 2 and the next header at 3, pos ends at 2.
  for (size_t i = pos; i < lignes_.size() && !lignes_[i].estSection; ++i)
    if (!rogner(lignes_[i].brut).empty()) pos = i + 1;
  lignes_.insert(lignes_.begin() + long(pos), std::move(nouvelle));
}

// Duplicate keys are all listed, whereas valeur returns the first. Keys placed before any header
// carry an empty section name.
std::vector<FichierIni::Entree> FichierIni::entrees() const {
  std::vector<Entree> r;
  std::string section;
  for (const Ligne& l : lignes_) {
    if (l.estSection) section = l.section;
    else if (l.estCle) r.push_back({section, l.cle, valeurDeLigne(l.brut)});
  }
  return r;
}

std::string FichierIni::texte() const {
  std::string t;
  for (const Ligne& l : lignes_) {
    t += l.brut;
    t += '\n';
  }
  return t;
}

bool FichierIni::enregistrer(const std::filesystem::path& chemin) const {
  return ecrireFichierAtomique(chemin, texte(), /*creerDossiers=*/true);
}

}  // namespace varlen
