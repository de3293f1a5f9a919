/*
 * Turns the tab-separated lexicon text files into the in-memory tables of TablesLexique. charger
 * goes through the files one after another: parcourir cuts each line into Windows-1252 fields and
 * hands them to a lambda that checks and stores them. Forms pass through cleLexique before they
 * serve as map keys, so spellings that normalise alike share one entry; readings pass through
 * lireLecture. The first refused line stops the load, and what was stored before it stays in the
 * tables. Nothing is cleared at the start either, so a second call on the same object builds on
 * the contents of the first.
 */
#include "tables.hpp"

#include <fstream>
#include <functional>
#include <sstream>

#include "frame/encodage.hpp"
#include "linguistic/lexique.hpp"

namespace varlen::dict {

namespace {

// Empty fields are kept and the last one is pushed even when nothing follows the separator: "a;;b"
// gives three fields, "a;" two, and an empty string one empty field. The result therefore has at
// least one element, which is why callers read element 0 without a size check.
std::vector<std::string> decouper(const std::string& s, char sep) {
  std::vector<std::string> r;
  std::string cur;
  for (char c : s) {
    if (c == sep) {
      r.push_back(cur);
      cur.clear();
    } else {
      cur += c;
    }
  }
  r.push_back(cur);
  return r;
}

// Tabs are left alone because they separate fields: a line ending in a tab keeps its empty last
// field. The carriage return has to go since the files are opened in binary mode.
std::string nettoyer(std::string s) {
  while (!s.empty() && (s.back() == ' ' || s.back() == '\r')) s.pop_back();
  size_t i = 0;
  while (i < s.size() && s[i] == ' ') ++i;
  return s.substr(i);
}

// The code is the position in the list plus one, so "but" in kConnecteurs gives 3. The match is
// exact, case included.
template <size_t N>
std::optional<uint8_t> parNom(std::string_view nom, const char* const (&noms)[N]) {
  for (size_t i = 0; i < N; ++i)
    if (nom == noms[i]) return uint8_t(i + 1);
  return std::nullopt;
}

// The order of the names in these lists fixes the codes stored in the tables: add new names at the
// end, since inserting or moving one renumbers those after it.
constexpr const char* kConnecteurs[] = {"condition", "cause",       "but",   "addition", "disjonction",
                                        "opposition", "comparaison", "temps", "lieu",     "maniere"};
constexpr const char* kModalisations[] = {"temps",  "lieu",     "maniere",  "affirmation",
                                          "doute", "negation", "intensite"};
constexpr const char* kPronoms[] = {"relatif", "possessif", "personnel", "deixis", "autre"};
constexpr const char* kAdjectifs[] = {"objectif", "subjectif", "numerique", "autre"};
constexpr const char* kVerbes[] = {"factif", "statif", "declaratif", "performatif"};
constexpr const char* kNoms[] = {"abreviation", "pluriel", "invariable"};

// Reads the lines of a table: fields (Windows-1252) and the line number.
bool parcourir(const std::filesystem::path& p, std::string& erreur, bool facultatif,
               const std::function<bool(const std::vector<std::string>&, std::string&)>& ligne) {
  std::ifstream f(p, std::ios::binary);
  if (!f) {
    // A missing optional table counts as read: the callback is not called and its map and flags
    // stay as they were.
    if (facultatif) return true;
    erreur = "table introuvable : " + p.string();
    return false;
  }
  std::string l;
  int numero = 0;
  while (std::getline(f, l)) {
    // Counted before blank and comment lines are skipped, so the number in a message is the real
    // line in the file.
    ++numero;
    // The cut is made at the first "#" anywhere in the line, so no field can contain that
    // character. Searching the raw UTF-8 bytes works because an ASCII byte cannot occur inside a
    // multi-byte character.
    const size_t diese = l.find('#');
    if (diese != std::string::npos) l.resize(diese);
    l = nettoyer(l);
    if (l.empty()) continue;
    std::vector<std::string> champs = decouper(utf8VersAnsi(l), '\t');
    // Trimming again after the split allows blanks around the tabs.
    for (std::string& c : champs) c = nettoyer(c);
    std::string message;
    if (!ligne(champs, message)) {
      erreur = p.filename().string() + ", ligne " + std::to_string(numero) + " : " + message;
      return false;
    }
  }
  return true;
}

}  // namespace

std::optional<uint8_t> sousCodeConnecteur(std::string_view nom) { return parNom(nom, kConnecteurs); }
std::optional<uint8_t> sousCodeModalisation(std::string_view nom) { return parNom(nom, kModalisations); }

std::optional<LectureTable> lireLecture(const std::string& texte, std::string& erreur) {
  std::vector<std::string> p = decouper(nettoyer(texte), ':');
  LectureTable l;
  const std::string& c = p[0];
  // Arguments past the end read as empty, so an omitted argument and an empty one ("nom" and
  // "nom:") are treated alike.
  auto arg = [&](size_t i) { return i < p.size() ? p[i] : std::string(); };
  auto echec = [&](const std::string& m) {
    // The text is Windows-1252 by now and is converted back to UTF-8 to be quoted in the message.
    erreur = m + " : « " + ansiVersUtf8(texte) + " »";
    return std::nullopt;
  };
  // Looks for the word at any position from `depuis` on, so it may follow other arguments or stand
  // in their place.
  auto elide = [&](size_t depuis) {
    for (size_t i = depuis; i < p.size(); ++i)
      if (p[i] == "elide") return true;
    return false;
  };
  CategorieMot& k = l.categorie;
  if (c == "verbe") {
    l.sorte = LectureTable::Sorte::Verbe;
    // Stays empty for a bare "verbe", which then names no particular lemma.
    l.lemme = arg(1);
  } else if (c == "nom") {
    l.sorte = LectureTable::Sorte::Nom;
    k = CategorieMot::nomInconnu();
    if (!arg(1).empty()) {
      auto m = parNom(arg(1), kNoms);
      if (!m) return echec("marque de nom inconnue");
      k.attribut3 = *m;
      // Set only when a mark is written: "nom" leaves it false, while "nom:invariable" sets it and
      // stores 3 in attribut3.
      l.explicite = true;
    }
  } else if (c == "adj") {
    l.sorte = LectureTable::Sorte::Adj;
    k = CategorieMot::adjectifObjectif();
    if (!arg(1).empty()) {
      auto s = parNom(arg(1), kAdjectifs);
      if (!s) return echec("sorte d'adjectif inconnue");
      k.sousCode = *s;
      l.explicite = true;
    }
  } else if (c == "pro") {
    auto s = parNom(arg(1), kPronoms);
    if (!s) return echec("sorte de pronom inconnue");
    k = CategorieMot{code::Pronom, *s, 0, 0, 0};
    // The person may be left out before "elide": "pro:personnel:elide" skips this block, while
    // "pro:personnel:3:elide" stores person 3 and the elision mark. Text that is not a number
    // reads as 0 and is refused by the range test.
    if (!arg(2).empty() && arg(2) != "elide") {
      const int personne = std::atoi(arg(2).c_str());
      if (personne < 1 || personne > 7) return echec("personne hors de 1..7");
      k.attribut2 = uint8_t(personne);
    }
    if (elide(2)) k.attribut3 = 1;
  } else if (c == "det") {
    k = CategorieMot{code::Determinant, 0, 0, uint8_t(elide(1) ? 1 : 0), 0};
  } else if (c == "prep") {
    k = CategorieMot{code::Preposition, 0, 0, uint8_t(elide(1) ? 1 : 0), 0};
    for (size_t i = 1; i < p.size(); ++i)
      if (p[i] == "gerondif") k.attribut2 = 1;
  } else if (c == "outil") {
    // "outil" yields the same category code as "prep"; only "prep" looks for "gerondif".
    k = CategorieMot{code::Preposition, 0, 0, uint8_t(elide(1) ? 1 : 0), 0};
  } else if (c == "con") {
    auto s = parNom(arg(1), kConnecteurs);
    if (!s) return echec("sorte de connecteur inconnue");
    k = CategorieMot{code::Connecteur, *s, 0, 0, 0};
  } else if (c == "mod") {
    auto s = parNom(arg(1), kModalisations);
    if (!s) return echec("sorte de modalisation inconnue");
    k = CategorieMot::modalisation(*s);
  } else if (c == "sansrole") {
    k = CategorieMot{code::SansRole, 0, 0, 0, 0};
  } else {
    return echec("catégorie inconnue");
  }
  return l;
}

// Examples: "pomme de terre" becomes "pomme_de_terre", "aujourd'hui" becomes "aujourd_hui", and
// "l'" becomes "l" with `elide` set. An empty result is the sign of refusal, so callers must test
// for it before using the key.
std::string cleLexique(std::string_view forme, bool* elide) {
  if (elide) *elide = false;
  std::string s;
  for (char ch : forme) {
    const uint8_t c = minuscule1252(uint8_t(ch));
    if (c == 0x9C) {
      s += "oe";
    } else if (c == 0xE6) {
      // Both ligatures grow to two characters, so the length limit below applies to the expanded
      // key, not to the form as written.
      s += "ae";
    } else if (c == ' ' || c == '\'' || c == 0x92) {
      s += '_';
    } else {
      s += char(c);
    }
  }
  while (!s.empty() && s.back() == '_') {
    s.pop_back();
    // Blanks and apostrophes have both become "_" by now, so the original last character decides:
    // a form ending in a blank loses its "_" without being marked as elided.
    if (elide && !forme.empty() && forme.back() != ' ') *elide = true;
  }
  if (s.empty() || s.size() > 78 || s.front() == '_' || s.front() == '-' || s.back() == '-') return {};
  const TableCaracteres& classes = tableClassesParDefaut();
  for (size_t i = 0; i < s.size(); ++i) {
    const uint8_t c = uint8_t(s[i]);
    const uint8_t k = classes[c];
    // Besides "_" and "-", only bytes of character classes 1 and 5 are accepted; a single other
    // byte refuses the whole form.
    if (k == 1 || k == 5 || c == '_') continue;
    if (c == '-') continue;
    return {};
  }
  // Two blanks in a row would give "__": such a form is refused, not collapsed.
  if (s.find("__") != std::string::npos || s.find("--") != std::string::npos) return {};
  return s;
}

bool TablesLexique::charger(const std::filesystem::path& d, std::string& erreur) {
  auto lecturesCompletes = [&](const std::vector<std::string>& c, std::string& m) {
    if (c.size() < 2) {
      m = "il faut une forme et ses lectures";
      return false;
    }
    // The elision flag is not asked for here, so "l'" and "l" both land on the key "l".
    const std::string cle = cleLexique(c[0]);
    if (cle.empty()) {
      m = "forme invalide « " + ansiVersUtf8(c[0]) + " »";
      return false;
    }
    std::vector<LectureTable>& l = lectures[cle];
    // A form given again replaces its earlier readings instead of adding to them. With the file
    // order below, homographes.txt has the last word.
    l.clear();
    for (const std::string& t : decouper(c[1], ';')) {
      // Lets the list end with ";" or hold empty items without an error.
      if (nettoyer(t).empty()) continue;
      auto x = lireLecture(t, m);
      if (!x) return false;
      l.push_back(*x);
    }
    if (l.empty() || l.size() > MAX_LECTURES) {
      m = "de une à six lectures";
      return false;
    }
    return true;
  };
  for (const char* f : {"mots_outils.txt", "locutions.txt", "elisions.txt", "homographes.txt"})
    if (!parcourir(d / f, erreur, std::string(f) == "homographes.txt", lecturesCompletes)) return false;

  // Builds the line callback for the tables that map a form to one small code; `conversion` turns
  // the name in the second field into that code, or nullopt to refuse the line. The map is
  // captured by reference and filled in place, and a repeated form keeps its last code.
  auto sorte = [&](std::unordered_map<std::string, uint8_t>& table, auto conversion) {
    return [&table, conversion](const std::vector<std::string>& c, std::string& m) {
      const std::string cle = c.size() >= 2 ? cleLexique(c[0]) : std::string();
      auto s = c.size() >= 2 ? conversion(c[1]) : std::nullopt;
      if (cle.empty() || !s) {
        m = "forme ou sorte invalide";
        return false;
      }
      table[cle] = *s;
      return true;
    };
  };
  if (!parcourir(d / "connecteurs.txt", erreur, false,
                 sorte(connecteurs, [](const std::string& n) { return sousCodeConnecteur(n); })))
    return false;
  if (!parcourir(d / "modalisations.txt", erreur, false,
                 sorte(modalisations, [](const std::string& n) { return sousCodeModalisation(n); })))
    return false;
  if (!parcourir(d / "adjectifs.txt", erreur, false, sorte(adjectifs, [](const std::string& n) {
                   auto s = parNom(n, kAdjectifs);
                   // "objectif", code 1, is refused like an unknown name: the table takes only the
                   // kinds 2 to 4.
                   return s && *s > 1 ? s : std::nullopt;
                 })))
    return false;
  if (!parcourir(d / "noms.txt", erreur, false, sorte(noms, [](const std::string& n) -> std::optional<uint8_t> {
                   // "sans" stores an explicit 0, which a lookup can tell from a form that has no
                   // entry.
                   if (n == "sans") return uint8_t(0);
                   return parNom(n, kNoms);
                 })))
    return false;
  if (!parcourir(d / "verbes.txt", erreur, false, [&](const std::vector<std::string>& c, std::string& m) {
        const std::string cle = c.size() >= 2 ? cleLexique(c[0]) : std::string();
        const std::vector<std::string> k = c.size() >= 2 ? decouper(c[1], '/') : std::vector<std::string>{};
        auto s1 = k.empty() ? std::nullopt : parNom(k[0], kVerbes);
        // A second kind is accepted only after "performatif", and defaults to 1 when absent:
        // "performatif/statif" stores {4, 2}, "performatif" {4, 1}, "statif" {2, 0}, and
        // "statif/factif" is refused.
        auto s2 = k.size() > 1 ? parNom(k[1], kVerbes) : std::optional<uint8_t>(uint8_t(1));
        if (cle.empty() || !s1 || !s2 || (k.size() > 1 && *s1 != 4)) {
          m = "verbe ou sorte invalide";
          return false;
        }
        verbes[cle] = {*s1, *s1 == 4 ? *s2 : uint8_t(0)};
        return true;
      }))
    return false;
  if (!parcourir(d / "exclusions.txt", erreur, true, [&](const std::vector<std::string>& c, std::string& m) {
        const std::string cle = c.size() >= 2 ? cleLexique(c[0]) : std::string();
        if (cle.empty()) {
          m = "forme invalide";
          return false;
        }
        // "prep" and "outil" share one code, so excluding either excludes both.
        static const std::map<std::string, uint8_t> kCategories = {
            {"verbe", code::Verbe},        {"con", code::Connecteur}, {"mod", code::Modalisation},
            {"adj", code::Adjectif},       {"pro", code::Pronom},     {"prep", code::Preposition},
            {"outil", code::Preposition},  {"det", code::Determinant}, {"nom", code::Substantif},
            {"sansrole", code::SansRole}};
        for (const std::string& cat : decouper(c.size() >= 2 ? c[1] : std::string(), ',')) {
          auto k = kCategories.find(nettoyer(cat));
          if (k == kCategories.end()) {
            m = "catégorie inconnue « " + ansiVersUtf8(cat) + " »";
            return false;
          }
          // Several lines for the same form add up here, unlike in the tables where the last line
          // wins.
          exclusions[cle].insert(k->second);
        }
        return true;
      }))
    return false;
  if (!parcourir(d / "fondamental.txt", erreur, true, [&](const std::vector<std::string>& c, std::string&) {
        const std::string cle = cleLexique(c[0]);
        // A form that gives no key is skipped silently, whereas the other tables keyed by form
        // stop the load.
        if (!cle.empty()) fondamental.insert(cle);
        return true;
      }))
    return false;
  if (!parcourir(d / "frequences.txt", erreur, true, [&](const std::vector<std::string>& c, std::string& m) {
        const std::string cle = cleLexique(c[0]);
        if (cle.empty() || c.size() < 2) {
          m = "forme invalide";
          return false;
        }
        // A new entry starts with all counts at zero. Slots are indexed directly by category code,
        // leaving slot 0 unused: "5=12 6=3" sets f[5] to 12 and f[6] to 3. The pairs are separated
        // by blanks within the second field; anything after a further tab is not read.
        std::array<uint32_t, 10>& f = frequences[cle];
        std::istringstream in(c[1]);
        std::string x;
        while (in >> x) {
          const size_t eg = x.find('=');
          const int k = eg == std::string::npos ? -1 : std::atoi(x.substr(0, eg).c_str());
          // Also refuses an item without "=", given -1 above, and a code that is not a number,
          // read as 0. The test keeps the write below inside the array.
          if (k < 1 || k > 9) {
            m = "compte invalide « " + x + " »";
            return false;
          }
          f[size_t(k)] = uint32_t(std::atol(x.c_str() + eg + 1));
        }
        return true;
      }))
    return false;
  if (!parcourir(d / "classes_ambiguite.txt", erreur, true, [&](const std::vector<std::string>& c, std::string& m) {
        uint16_t masque = 0;
        for (const std::string& k : decouper(c[0], ',')) {
          const int v = std::atoi(k.c_str());
          if (v < 1 || v > 10) {
            m = "code invalide « " + k + " »";
            return false;
          }
          // One bit per code makes the key independent of the order written: "1,5" and "5,1" both
          // give 2 + 32 = 34. The highest code, 10, sets bit 1024, which fits in 16 bits.
          masque |= uint16_t(1u << v);
        }
        std::array<uint32_t, 11>& f = classesAmbiguite[masque];
        std::istringstream in(c.size() >= 2 ? c[1] : std::string());
        std::string x;
        while (in >> x) {
          const size_t eg = x.find('=');
          const int k = eg == std::string::npos ? -1 : std::atoi(x.substr(0, eg).c_str());
          if (k < 1 || k > 10) {
            m = "compte invalide « " + x + " »";
            return false;
          }
          f[size_t(k)] = uint32_t(std::atol(x.c_str() + eg + 1));
        }
        return true;
      }))
    return false;
  if (!parcourir(d / "verbes_attestes.txt", erreur, true, [&](const std::vector<std::string>& c, std::string& m) {
        const std::string cle = cleLexique(c[0]);
        const long n = c.size() >= 2 ? std::atol(c[1].c_str()) : 0;
        if (cle.empty() || n <= 0) {
          m = "attendu : lemme et nombre d'occurrences";
          return false;
        }
        verbesAttestes[cle] = uint32_t(n);
        // Set by the first accepted line, so a missing or empty file leaves it false. This
        // distinguishes having no data from a lemma that was not seen.
        verbesAttestesPresents = true;
        return true;
      }))
    return false;
  if (!parcourir(d / "poids.txt", erreur, true, [&](const std::vector<std::string>& c, std::string& m) {
        // The count must be exact: a tab left before a trailing comment makes an empty third field
        // and the line is refused.
        if (c.size() != 2) {
          m = "attendu : index et valeur";
          return false;
        }
        poids[std::atoi(c[0].c_str())] = std::atoi(c[1].c_str());
        poidsPresents = true;
        return true;
      }))
    return false;
  if (!parcourir(d / "normes.txt", erreur, true, [&](const std::vector<std::string>& c, std::string& m) {
        const int i = c.size() >= 2 ? std::atoi(c[0].c_str()) : 0;
        const int v = c.size() >= 2 ? std::atoi(c[1].c_str()) : 0;
        // A missing field leaves the index at 0, which fails this test too. The value range is
        // that of int8_t, so the cast below loses nothing.
        if (i < 1 || i > 77 || v < -128 || v > 127) {
          m = "attendu : index 1..77 et pourcentage";
          return false;
        }
        // The file counts from 1 and the array from 0: index 77 goes to the last slot, 76. Norms
        // not listed keep their initial 0, even though one line is enough to set the flag.
        normes[size_t(i - 1)] = int8_t(v);
        normesPresentes = true;
        return true;
      }))
    return false;
  return true;
}

}  // namespace varlen::dict
