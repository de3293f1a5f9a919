/*
 * Loads the hand-written semantic tables into one TablesSemantiques, turning text lines into
 * records and universe names into indices in univers. The universe table comes first because the
 * loaders of anchors, words and suffixes resolve names through parNom, which it fills. Lines are
 * split on tabs, commas or a colon, and their text ends up in Windows-1252. The first line refused
 * throws ErreurSource and leaves in place what was already loaded.
 */
#include "tables.hpp"

#include <unordered_set>

#include "frame/encodage.hpp"
#include "linguistic/semantique.hpp"
#include "mots_francais.hpp"

namespace varlen::semantique {

namespace fs = std::filesystem;

namespace {

// Lines are counted from 1, so callers pass their loop index plus one. They count on this never
// returning: universDe dereferences its iterator right after the test.
[[noreturn]] void refuser(const fs::path& f, size_t ligne, const std::string& raison) {
  throw ErreurSource{f.string() + ":" + std::to_string(ligne) + " : " + raison};
}

// Blank lines count as comments too, so past this test a line is not empty and l[0] may be read. A
// "#" further on is data, as in "vehicle#1".
bool estCommentaire(const std::string& l) {
  size_t i = l.find_first_not_of(" \t");
  return i == std::string::npos || l[i] == '#';
}

// Fields separated by one or more tabs, blanks around each removed.
std::vector<std::string> champs(const std::string& l) {
  std::vector<std::string> r;
  size_t i = 0;
  while (i < l.size()) {
    size_t j = l.find('\t', i);
    if (j == std::string::npos) j = l.size();
    std::string c = l.substr(i, j - i);
    size_t a = c.find_first_not_of(' '), b = c.find_last_not_of(' ');
    // An empty field is dropped, so columns can be aligned with several tabs. A missing universe
    // therefore has to be written out, as "-".
    if (a != std::string::npos) r.push_back(c.substr(a, b - a + 1));
    i = j + 1;
  }
  return r;
}

// A proper name keeps its capitals as the name of its reference ("New York").
std::string nomPropre(const std::string& utf8) {
  std::string s = utf8VersAnsi(utf8);
  const size_t a = s.find_first_not_of(' '), b = s.find_last_not_of(' ');
  return a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
}

}  // namespace

// "-" is the written form of "no universe" and gives -1. Other names must match a key of parNom
// exactly, capitals included.
int TablesSemantiques::universDe(const fs::path& f, size_t ligne, const std::string& nomUtf8) const {
  if (nomUtf8 == "-") return -1;
  auto it = parNom.find(utf8VersAnsi(nomUtf8));
  if (it == parNom.end()) refuser(f, ligne, "univers inconnu « " + nomUtf8 + " »");
  return it->second;
}

// Both word tables append to mots, so a word found in both has its senses from mots.txt ahead of
// those from noms_propres.txt. Nothing is cleared beforehand: a second call on the same object
// stops at the first universe name already known.
void TablesSemantiques::charger(const fs::path& dossier) {
  chargerUnivers(dossier / "univers.txt");
  chargerWordNet(dossier / "wordnet.txt");
  chargerMots(dossier / "mots.txt", false);
  chargerMots(dossier / "noms_propres.txt", true);
  chargerReferences(dossier / "references.txt");
  chargerSuffixes(dossier / "suffixes.txt");
}

void TablesSemantiques::chargerUnivers(const fs::path& f) {
  const auto lignes = lireLignes(f);
  int niveau3 = -1;
  for (size_t n = 0; n < lignes.size(); ++n) {
    const std::string& l = lignes[n];
    if (estCommentaire(l)) continue;
    // Tested on the raw line because champs drops the leading tab. Leading blanks instead of a tab
    // leave the universe at level 3.
    const bool enRetrait = l[0] == '\t';
    auto c = champs(l);
    if (c.size() != 1) refuser(f, n + 1, "un seul nom d'univers par ligne");
    if (!estUtf8Valide(c[0])) refuser(f, n + 1, "texte qui n'est pas en UTF-8");
    Univers u;
    u.nom = utf8VersAnsi(c[0]);
    // Trial write: only the returned success matters and the buffer is thrown away. A name that
    // does not fit is thus refused while its line number is known.
    uint8_t essai[TAILLE_TEXTE_DICTIONNAIRE];
    if (!brouillerTexteLemme(u.nom, essai)) refuser(f, n + 1, "nom d'univers trop long");
    if (enRetrait) {
      if (niveau3 < 0) refuser(f, n + 1, "univers de niveau 2 avant tout univers de niveau 3");
      u.niveau = 2;
      u.parent = niveau3;
    }
    // univers.size() is the index this entry is about to get, so both uses must come before the
    // push_back. For "A", a tabbed "B", then "C", the indices are 0, 1 and 2, and B has parent 0.
    if (!parNom.emplace(u.nom, int(univers.size())).second) refuser(f, n + 1, "univers donné deux fois « " + c[0] + " »");
    if (!enRetrait) niveau3 = int(univers.size());
    univers.push_back(std::move(u));
  }
  if (univers.empty()) refuser(f, 1, "aucun univers");
}

void TablesSemantiques::chargerWordNet(const fs::path& f) {
  // The array starts out as zeros, and 0 is a real universe index; -1 marks the classes that the
  // table leaves out.
  parClasseLexicale.fill(-1);
  const auto lignes = lireLignes(f);
  for (size_t n = 0; n < lignes.size(); ++n) {
    if (estCommentaire(lignes[n])) continue;
    auto c = champs(lignes[n]);
    if (c.size() != 2 && c.size() != 3)
      refuser(f, n + 1, "deux ou trois champs attendus : classe ou synset, univers [, univers des instances]");
    const int u = universDe(f, n + 1, c[1]);
    if (c.size() == 3 && c[0].find('#') == std::string::npos)
      refuser(f, n + 1, "un univers des instances ne se donne qu'à une ancre");
    if (c[0].rfind("noun.", 0) == 0) {
      const int k = numeroClasseLexicale(c[0]);
      if (k < 0) refuser(f, n + 1, "classe lexicographique inconnue « " + c[0] + " »");
      // A class given twice is not refused: the later line wins.
      parClasseLexicale[size_t(k)] = u;
    } else if (c[0].find('#') != std::string::npos) {
      // -2 means that the third field is absent, whereas "-" in that field gives -1, named
      // individuals without a universe. The synset stays as text and is not looked up here.
      Ancre a{c[0], u, -2, f.filename().string() + ":" + std::to_string(n + 1)};
      if (c.size() == 3) a.universInstances = universDe(f, n + 1, c[2]);
      ancres.push_back(std::move(a));
    } else {
      refuser(f, n + 1, "« " + c[0] + " » n'est ni une classe (noun.xxx) ni un synset (mot#sens)");
    }
  }
}

// Tells three kinds of line apart, in this order: a "= Univers" heading, a comma list without tabs
// filed under that heading, and a tabbed row giving one sense with its options. Within a file a
// word is either in a list, once, or on rows, one per sense. The two sets that check this last for
// one call, so a word may still appear in both word tables.
void TablesSemantiques::chargerMots(const fs::path& f, bool propres) {
  const auto lignes = lireLignes(f);
  // -2 until the first heading, to tell that state from "= -", which files words under no universe
  // (-1).
  int courant = -2;  // the universe of the "= Univers" heading in force
  std::unordered_map<std::string, size_t> enListe;  // words of the lists, with their line
  std::unordered_set<std::string> explicites;      // words given one sense per line
  for (size_t n = 0; n < lignes.size(); ++n) {
    if (estCommentaire(lignes[n])) continue;
    if (!estUtf8Valide(lignes[n])) refuser(f, n + 1, "texte qui n'est pas en UTF-8");
    const std::string& l = lignes[n];
    if (l.rfind("= ", 0) == 0) {
      // The length runs from index 2 to the last visible character: in "= Lieu " that one is at 5,
      // so 5 - 1 = 4 bytes are taken.
      courant = universDe(f, n + 1, l.substr(2, l.find_last_not_of(" \t") - 1));
      continue;
    }
    if (l.find('\t') == std::string::npos) {
      // "mot, mot, mot" under the heading in force.
      if (courant == -2) refuser(f, n + 1, "liste de mots avant tout titre « = Univers »");
      size_t i = 0;
      while (i <= l.size()) {
        size_t j = l.find(',', i);
        if (j == std::string::npos) j = l.size();
        const std::string brut = l.substr(i, j - i);
        i = j + 1;
        if (brut.find_first_not_of(' ') == std::string::npos) continue;
        const std::string mot = motFrancais(brut);
        if (mot.empty() || mot.size() >= TAILLE_TEXTE_DICTIONNAIRE)
          refuser(f, n + 1, "mot impossible à écrire « " + brut + " »");
        if (auto [it, nouveau] = enListe.emplace(mot, n + 1); !nouveau)
          refuser(f, n + 1, "« " + ansiVersUtf8(mot) + " » déjà placé ligne " + std::to_string(it->second));
        if (explicites.count(mot))
          refuser(f, n + 1, "« " + ansiVersUtf8(mot) + " » a déjà ses sens sur des lignes à part");
        SensManuel s;
        s.univers = courant;
        s.origine = f.filename().string() + ":" + std::to_string(n + 1);
        if (propres) {
          s.genre = genre::NomPropre;
          s.drapeaux = sens::Capitale;
          s.reference = nomPropre(brut);
        }
        // indexMots holds positions, which stay valid while mots grows. For a word already known,
        // emplace leaves its position alone and the sense joins the existing ones.
        auto [it, nouveau] = indexMots.emplace(mot, mots.size());
        if (nouveau) mots.emplace_back(mot, std::vector<SensManuel>{});
        mots[it->second].second.push_back(std::move(s));
      }
      continue;
    }
    auto c = champs(l);
    if (c.size() < 2) refuser(f, n + 1, "au moins deux champs attendus : mot, univers");
    const std::string mot = motFrancais(c[0]);
    if (mot.empty() || mot.size() >= TAILLE_TEXTE_DICTIONNAIRE)
      refuser(f, n + 1, "mot impossible à écrire « " + c[0] + " »");
    SensManuel s;
    s.univers = universDe(f, n + 1, c[1]);
    s.origine = f.filename().string() + ":" + std::to_string(n + 1);
    if (propres) {
      s.genre = genre::NomPropre;
      s.drapeaux = sens::Capitale;
      s.reference = nomPropre(c[0]);
    }
    // Options apply from left to right over the defaults set above, so order can matter: "commun"
    // clears the capital flag, and a "capitale" after it sets the flag again.
    for (size_t k = 2; k < c.size(); ++k) {
      const std::string& o = c[k];
      if (o.rfind("réf:", 0) == 0) {
        // The prefix is measured on the literal because "é" takes two bytes in UTF-8: 5 bytes to
        // skip, not 4.
        s.reference = utf8VersAnsi(o.substr(std::string("réf:").size()));
        uint8_t essai[TAILLE_TEXTE_DICTIONNAIRE];
        if (s.reference.empty() || !brouillerTexteLemme(s.reference, essai))
          refuser(f, n + 1, "référence impossible à écrire « " + o + " »");
      } else if (o.rfind("lemme:", 0) == 0) {
        s.lemme = utf8VersAnsi(o.substr(std::string("lemme:").size()));
        uint8_t essai[TAILLE_TEXTE_DICTIONNAIRE];
        if (s.lemme.empty() || !brouillerTexteLemme(s.lemme, essai))
          refuser(f, n + 1, "lemme impossible à écrire « " + o + " »");
      } else if (o.rfind("contexte=", 0) == 0 && o.size() == 10 && o[9] >= '0' && o[9] <= '3') {
        s.contexte = uint8_t(o[9] - '0');
      } else if (o == "confirmer") {
        s.drapeaux |= sens::Confirmation;
      } else if (o == "capitale") {
        s.drapeaux |= sens::Capitale;
      } else if (o == "majuscules") {
        s.drapeaux |= sens::Majuscules;
      } else if (o == "commun") {
        s.genre = genre::NomCommun;
        s.drapeaux &= uint8_t(~sens::Capitale);
      } else if (o == "propre") {
        s.genre = genre::NomPropre;
      } else if (o == "monnaie") {
        s.genre = genre::Monnaie;
      } else {
        refuser(f, n + 1, "option inconnue « " + o + " »");
      }
    }
    // These checks wait for the last option because "confirmer" may be written before "contexte=".
    // Together they ensure that a sense to confirm has both a context level and a universe.
    if ((s.drapeaux & sens::Confirmation) && s.contexte == 0)
      refuser(f, n + 1, "« confirmer » demande un niveau de contexte de 1 à 3");
    if (s.contexte > 0 && s.univers < 0) refuser(f, n + 1, "niveau de contexte sans univers");
    // Mirror of the test in the list branch, so that mixing both forms is refused whichever comes
    // first.
    if (auto l = enListe.find(mot); l != enListe.end())
      refuser(f, n + 1, "« " + c[0] + " » est déjà dans une liste, ligne " + std::to_string(l->second));
    explicites.insert(mot);
    auto [it, nouveau] = indexMots.emplace(mot, mots.size());
    if (nouveau) mots.emplace_back(mot, std::vector<SensManuel>{});
    auto& liste = mots[it->second].second;
    // The count includes senses from earlier rows and, for proper names, those that mots.txt gave
    // the same word.
    if (liste.size() > size_t(LECTURE_MAX_SEMANTIQUE)) refuser(f, n + 1, "plus de 18 sens pour « " + c[0] + " »");
    liste.push_back(std::move(s));
  }
}

// Classes are stored as written: the name is not added to its members, and a name used on two
// lines makes two entries.
void TablesSemantiques::chargerReferences(const fs::path& f) {
  // "nom : membre, membre, ..."
  const auto lignes = lireLignes(f);
  for (size_t n = 0; n < lignes.size(); ++n) {
    if (estCommentaire(lignes[n])) continue;
    if (!estUtf8Valide(lignes[n])) refuser(f, n + 1, "texte qui n'est pas en UTF-8");
    const std::string& l = lignes[n];
    const size_t p = l.find(':');
    if (p == std::string::npos) refuser(f, n + 1, "« nom : membres » attendu");
    const std::string nom = motFrancais(l.substr(0, p));
    if (nom.empty()) refuser(f, n + 1, "nom de référence vide");
    std::vector<std::string> membres;
    size_t i = p + 1;
    while (i <= l.size()) {
      size_t j = l.find(',', i);
      if (j == std::string::npos) j = l.size();
      std::string m = motFrancais(l.substr(i, j - i));
      // Tells a blank piece, which is skipped, from text that gave no word. Only in the second
      // case does a visible character lie between i and j.
      if (m.empty() && l.find_first_not_of(" \t", i) < j) refuser(f, n + 1, "membre impossible à écrire");
      if (!m.empty()) membres.push_back(std::move(m));
      i = j + 1;
    }
    if (membres.empty()) refuser(f, n + 1, "référence sans membre");
    references.emplace_back(nom, std::move(membres));
  }
}

void TablesSemantiques::chargerSuffixes(const fs::path& f) {
  // "-fin  univers  [longueur minimale du mot]"
  const auto lignes = lireLignes(f);
  for (size_t n = 0; n < lignes.size(); ++n) {
    if (estCommentaire(lignes[n])) continue;
    auto c = champs(lignes[n]);
    // The size test refuses a bare "-", whose empty ending would match every word.
    if (c.size() < 2 || c.size() > 3 || c[0].size() < 2 || c[0][0] != '-')
      refuser(f, n + 1, "« -fin univers [longueur minimale] » attendu");
    Suffixe s;
    s.fin = utf8VersAnsi(c[0].substr(1));
    s.univers = universDe(f, n + 1, c[1]);
    if (c.size() == 3) {
      // atoi gives 0 for text that does not start with a number, so the next test refuses it along
      // with zero and negative lengths.
      const int l = std::atoi(c[2].c_str());
      if (l <= 0) refuser(f, n + 1, "longueur minimale invalide");
      s.longueurMin = size_t(l);
    }
    s.origine = f.filename().string() + ":" + std::to_string(n + 1);
    suffixes.push_back(std::move(s));
  }
}

}  // namespace varlen::semantique
