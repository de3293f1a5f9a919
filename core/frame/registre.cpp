/*
 * Stores registry-like values in an INI file and finds them again whichever way the key path is
 * split between section and key. Registre loads the file afresh on each read or write, so it holds
 * no cached content, only the path. Lookups go through chercherValeur, which compares normalised
 * full paths. Data are escaped on the way in by echapperValeurRegistre and decoded on the way out
 * by lireValeurRegistre. The two static path methods derive the file locations from the
 * environment.
 */
#include "frame/registre.hpp"

#include <cstdlib>

namespace varlen {

namespace fs = std::filesystem;

namespace {

// Key path with "/" separators, without leading or trailing separators.
std::string normaliserCle(std::string_view cle) {
  std::string r;
  for (char c : cle) r += (c == '\\') ? '/' : c;
  while (!r.empty() && r.front() == '/') r.erase(r.begin());
  while (!r.empty() && r.back() == '/') r.pop_back();
  return r;
}

// Appends code point u as UTF-8, the form in which data are held. For 0xE9 the second branch gives
// 0xC0 | 3 = 0xC3, then 0x80 | 0x29 = 0xA9.
void ajouterUtf8(std::string& s, unsigned long u) {
  if (u < 0x80) {
    s += char(u);
  } else if (u < 0x800) {
    s += char(0xC0 | (u >> 6));
    s += char(0x80 | (u & 0x3F));
  } else if (u < 0x10000) {
    s += char(0xE0 | (u >> 12));
    s += char(0x80 | ((u >> 6) & 0x3F));
    s += char(0x80 | (u & 0x3F));
  } else {
    s += char(0xF0 | (u >> 18));
    s += char(0x80 | ((u >> 12) & 0x3F));
    s += char(0x80 | ((u >> 6) & 0x3F));
    s += char(0x80 | (u & 0x3F));
  }
}

std::string dossierXdg(const char* variable, const char* defautSousHome) {
  const char* v = std::getenv(variable);
  // A relative value is ignored, as the XDG rules ask, and the default under HOME is used; without
  // HOME the default hangs from the root.
  if (v && *v == '/') return v;
  const char* home = std::getenv("HOME");
  return std::string(home && *home ? home : "/") + "/" + defautSousHome;
}

}  // namespace

std::string cleOntologies(std::string_view code) {
  return "Software\\Hadrel-Labs\\Ontologies\\V8.5\\" + std::string(code);
}

std::string cleProgramme(std::string_view code) {
  return "Software\\Hadrel-Labs\\Varlen\\V8.5\\" + std::string(code);
}

std::string echapperValeurRegistre(std::string_view d) {
  std::string r;
  // Blanks at either edge call for enclosing quotes, as do the ; , and = met below: a=b is written
  // "a=b".
  bool guillemets = !d.empty() && (d.front() == ' ' || d.back() == ' ' || d.front() == '\t' ||
                                   d.back() == '\t');
  // QSettings gives a leading @ a special meaning, as in @ByteArray(...), so a literal one is
  // doubled.
  if (!d.empty() && d.front() == '@') r += '@';
  for (char c : d) {
    switch (c) {
      case '\\': r += "\\\\"; break;
      case '"': r += "\\\""; break;
      case '\t': r += "\\t"; break;
      case '\n': r += "\\n"; break;
      case '\r': r += "\\r"; break;
      case ';':
      case ',':
      case '=':
        guillemets = true;
        r += c;
        break;
      default:
        if (static_cast<unsigned char>(c) < 0x20) {
          static const char hex[] = "0123456789abcdef";
          r += "\\x";
          r += hex[(c >> 4) & 0xF];
          r += hex[c & 0xF];
        } else {
          r += c;
        }
    }
  }
  return guillemets ? "\"" + r + "\"" : r;
}

std::string lireValeurRegistre(std::string_view brut) {
  if (brut.substr(0, 2) == "@@") brut.remove_prefix(1);
  std::string r;
  for (size_t i = 0; i < brut.size(); ++i) {
    char c = brut[i];
    // An escaped quote never reaches this test as a quote, since its backslash consumes it below.
    if (c == '"') continue;  // quoted stretches: the quotes themselves are dropped
    // A lone backslash at the very end has nothing to escape and is kept.
    if (c != '\\' || i + 1 == brut.size()) {
      r += c;
      continue;
    }
    char e = brut[++i];
    switch (e) {
      case '\\': r += '\\'; break;
      case '"': r += '"'; break;
      case 't': r += '\t'; break;
      case 'n': r += '\n'; break;
      case 'r': r += '\r'; break;
      // Takes up to four hex digits as one code point, so \xe9 becomes the two UTF-8 bytes of é.
      // With no digit after it, as in \xyz, the text stays as written.
      case 'x': {
        unsigned long u = 0;
        size_t j = i + 1, n = 0;
        auto chiffre = [](char h) -> int {
          if (h >= '0' && h <= '9') return h - '0';
          if (h >= 'a' && h <= 'f') return h - 'a' + 10;
          if (h >= 'A' && h <= 'F') return h - 'A' + 10;
          return -1;
        };
        while (j < brut.size() && n < 4 && chiffre(brut[j]) >= 0) u = u * 16 + unsigned(chiffre(brut[j++])), ++n;
        if (n == 0) {
          r += "\\x";
        } else {
          ajouterUtf8(r, u);
          // The loop's own ++i then lands on the first character after the digits.
          i = j - 1;
        }
        break;
      }
      default:  // not an escape: a backslash written as such
        r += '\\';
        r += e;
    }
  }
  return r;
}

namespace {

// The key line holding a value, in either layout; nullptr when absent.
const FichierIni::Entree* chercherValeur(const std::vector<FichierIni::Entree>& entrees,
                                         std::string_view cle, std::string_view nom) {
  // Section and key are joined before comparing, so [A\B] with C and [A] with B\C both become
  // A/B/C. The first match in file order wins.
  const std::string voulu = normaliserCle(std::string(cle) + "/" + std::string(nom));
  for (const auto& e : entrees) {
    std::string section = normaliserCle(e.section);
    // QSettings files keys that have no group under [General], so that name is not part of the
    // path.
    if (egaleSansCasse(section, "General")) section.clear();
    std::string complet = normaliserCle(section.empty() ? e.cle : section + "/" + e.cle);
    if (egaleSansCasse(complet, voulu)) return &e;
  }
  return nullptr;
}

}  // namespace

std::optional<std::string> Registre::lire(std::string_view cle, std::string_view nom) const {
  FichierIni ini;
  if (!ini.charger(fichier_)) return std::nullopt;
  const auto entrees = ini.entrees();
  // The result points into entrees, which must therefore outlive it.
  const FichierIni::Entree* e = chercherValeur(entrees, cle, nom);
  if (!e) return std::nullopt;
  return lireValeurRegistre(e->valeur);
}

bool Registre::ecrire(std::string_view cle, std::string_view nom, std::string_view donnee) {
  FichierIni ini;
  ini.charger(fichier_);
  // Rewritten where it stands when it exists in either layout.
  const auto entrees = ini.entrees();
  // The entry's own section and key spelling are reused, so a value in the QSettings layout is
  // replaced instead of being added a second time under cle.
  if (const FichierIni::Entree* e = chercherValeur(entrees, cle, nom))
    ini.ecrire(e->section, e->cle, echapperValeurRegistre(donnee));
  else
    ini.ecrire(cle, nom, echapperValeurRegistre(donnee));
  return ini.enregistrer(fichier_);
}

fs::path Registre::cheminUtilisateur() {
  return fs::path(dossierXdg("XDG_CONFIG_HOME", ".config")) / "Hadrel-Labs" / "Varlen.ini";
}

fs::path Registre::cheminMachine() {
  // getenv may return null, from which a std::string must not be built.
  std::string dossiers = std::getenv("XDG_CONFIG_DIRS") ? std::getenv("XDG_CONFIG_DIRS") : "";
  std::string premier = dossiers.substr(0, dossiers.find(':'));
  // Only the first folder counts: "/a:/b" gives /a, while "a:/b" falls back to /etc/xdg and does
  // not try /b.
  if (premier.empty() || premier.front() != '/') premier = "/etc/xdg";
  return fs::path(premier) / "Hadrel-Labs" / "Varlen.ini";
}

}  // namespace varlen
