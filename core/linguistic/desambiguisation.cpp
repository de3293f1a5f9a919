#include "linguistic/desambiguisation.hpp"

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <vector>

#include "frame/fichiers.hpp"
#include "frame/octets.hpp"
#include "linguistic/lemmes.hpp"
#include "linguistic/lexique.hpp"
#include "linguistic/morphologie.hpp"

namespace varlen {

// ---------------------------------------------------------------------------
// Matrices

namespace {
constexpr size_t kOffB = 8, kOffT = 976, kOffPB = 11624, kOffPT = 12108;
constexpr int N = MatricesDesambiguisation::N;
}  // namespace

int32_t& MatricesDesambiguisation::poids(int i) {
  if (i <= 0) return bonusConnecteur;
  if (i < DEBUT_T) return (&bigramme[0][0])[i - DEBUT_B];
  if (i < DEBUT_PB) return (&trigramme[0][0][0])[i - DEBUT_T];
  if (i < DEBUT_PT) return (&bigrammePronom[0][0])[i - DEBUT_PB];
  return (&trigrammePronom[0][0][0])[std::min(i, NOMBRE_POIDS - 1) - DEBUT_PT];
}

std::unique_ptr<MatricesDesambiguisation> MatricesDesambiguisation::depuisOctets(std::string_view o) {
  if (o.size() != TAILLE_FICHIER) return nullptr;
  auto m = std::make_unique<MatricesDesambiguisation>();
  const auto* p = reinterpret_cast<const uint8_t*>(o.data());
  m->bonusConnecteur = lireLE<int32_t>(p);
  std::memcpy(m->bigramme, p + kOffB, sizeof m->bigramme);
  std::memcpy(m->trigramme, p + kOffT, sizeof m->trigramme);
  std::memcpy(m->bigrammePronom, p + kOffPB, sizeof m->bigrammePronom);
  std::memcpy(m->trigrammePronom, p + kOffPT, sizeof m->trigrammePronom);
  return m;
}

std::unique_ptr<MatricesDesambiguisation> MatricesDesambiguisation::charger(
    const std::filesystem::path& chemin) {
  std::optional<std::string> o = lireFichierEntier(chemin);
  std::unique_ptr<MatricesDesambiguisation> m = o ? depuisOctets(*o) : nullptr;
  if (!m) throw ErreurDictionnaire(ErreurDictionnaire::Nature::Matrices);
  return m;
}

std::string MatricesDesambiguisation::serialiser() const {
  std::string o(TAILLE_FICHIER, '\0');
  auto* p = reinterpret_cast<uint8_t*>(o.data());
  ecrireLE<int32_t>(p, bonusConnecteur);
  std::memcpy(p + kOffB, bigramme, sizeof bigramme);
  std::memcpy(p + kOffT, trigramme, sizeof trigramme);
  std::memcpy(p + kOffPB, bigrammePronom, sizeof bigrammePronom);
  std::memcpy(p + kOffPT, trigrammePronom, sizeof trigrammePronom);
  return o;
}

// ---------------------------------------------------------------------------
// Score

namespace {

bool porteMot(const MotProposition& m) { return !m.vide && m.texte[0] != 0 && !m.estFinProposition(); }

// A capitalised word inside a sentence is mostly a name, but an adjective beside
// another capitalised word belongs to one ("la Grande Guerre", "les Nations Unies"):
// there it is read by its neighbours like any adjective.
bool adjectifDansUnNomPropre(const MotProposition* mots, int nombre, int a) {
  const MotProposition& m = mots[a];
  bool adjectif = false;
  for (int j = 0; j <= m.derniereLecture && j < MAX_LECTURES; ++j)
    adjectif = adjectif || m.lectures[j].code == code::Adjectif;
  if (!adjectif) return false;
  // The neighbour is a common noun of the lexicon, capitalised: a name's other words
  // ("Claire Dupont") are not.
  auto nomCommun = [&](int k) {
    const MotProposition& v = mots[k];
    return porteMot(v) && v.casse >= 1 && v.trouve && v.lectures[0].code == code::Substantif;
  };
  return (a > 1 && nomCommun(a - 1)) || (a + 1 < nombre && nomCommun(a + 1));
}
int codeDe(const MotProposition& m) { return m.lectures[0].indexMatrice(); }
bool estPronom(const CategorieMot& c) { return c.code == code::Pronom; }
int idxB(int a, int b) { return MatricesDesambiguisation::DEBUT_B + a * N + b; }
int idxT(int a, int b, int c) { return MatricesDesambiguisation::DEBUT_T + (a * N + b) * N + c; }
int idxPB(int a, int b) { return MatricesDesambiguisation::DEBUT_PB + a * N + b; }
int idxPT(int a, int b, int c) { return MatricesDesambiguisation::DEBUT_PT + (a * N + b) * N + c; }

}  // namespace

TermesScore TermesDuScore(const MotProposition* mots, int nombre, int a, int S, int j) {
  TermesScore t;
  auto ajouter = [&](int index) {
    if (t.nombre < 8) t.index[t.nombre++] = index;
  };
  int E = nombre - 1;
  if (a + 2 < nombre && mots[a + 2].estFinProposition()) E = a + 1;
  if (a + 1 < nombre && mots[a + 1].estFinProposition()) E = a;
  const CategorieMot& l = mots[a].lectures[j];
  const int cj = l.indexMatrice();
  if (a == S && l.code == code::Connecteur) ajouter(0);
  if (E == S) {
    if (a > 0 && cj == codeDe(mots[a - 1])) t.constante += 10;
    if (a < E && cj == codeDe(mots[a + 1])) t.constante += 9;
  }
  if (mots[a].casse == 1 && l.estNom() && a > 0 && !adjectifDansUnNomPropre(mots, nombre, a)) t.constante += 50;
  if (a >= S + 2) {
    ajouter(idxT(codeDe(mots[a - 2]), codeDe(mots[a - 1]), cj));
    if (estPronom(mots[a - 2].lectures[0]))
      ajouter(idxPT(mots[a - 2].lectures[0].sousCode, codeDe(mots[a - 1]), cj));
  } else if (a >= S + 1) {
    ajouter(idxB(codeDe(mots[a - 1]), cj));
    if (estPronom(mots[a - 1].lectures[0])) ajouter(idxPB(mots[a - 1].lectures[0].sousCode, cj));
  }
  if (a < E - 1) {
    ajouter(idxT(cj, codeDe(mots[a + 1]), codeDe(mots[a + 2])));
    if (estPronom(l)) ajouter(idxPT(l.sousCode, codeDe(mots[a + 1]), codeDe(mots[a + 2])));
  } else if (a < E) {
    ajouter(idxB(cj, codeDe(mots[a + 1])));
    if (estPronom(l)) ajouter(idxPB(l.sousCode, codeDe(mots[a + 1])));
  }
  if (S < a && a < E) {
    ajouter(idxT(codeDe(mots[a - 1]), cj, codeDe(mots[a + 1])));
    if (estPronom(mots[a - 1].lectures[0]))
      ajouter(idxPT(mots[a - 1].lectures[0].sousCode, cj, codeDe(mots[a + 1])));
  }
  return t;
}

void ScorerLectures(const MotProposition* mots, int nombre, int a, int S,
                    const MatricesDesambiguisation& m, int16_t* scores) {
  for (int j = 0; j <= mots[a].derniereLecture && j < MAX_LECTURES; ++j) {
    const TermesScore t = TermesDuScore(mots, nombre, a, S, j);
    int16_t s = int16_t(t.constante);
    for (int k = 0; k < t.nombre; ++k) s = int16_t(s + m.poids(t.index[k]));
    scores[j] = s;
  }
}

// ---------------------------------------------------------------------------
// Readings ruled out by the words around

namespace {

// The checks below run on every sentence: forms are compared as C strings and blanks
// read directly, without measuring the texts.
bool estForme(const MotProposition& m, const char* forme) {
  return m.texte[0] == forme[0] && std::strcmp(m.texte, forme) == 0;
}
bool blanc(const MotProposition& m) { return m.ponctuation[0] == ' ' && m.ponctuation[1] == 0; }
bool apostrophe(const MotProposition& m) { return m.ponctuation[0] == '\'' && m.ponctuation[1] == 0; }

// Whether one of the word's readings passes `test`.
template <typename Test>
bool uneLecture(const MotProposition& m, Test test) {
  for (int j = 0; j <= m.derniereLecture && j < MAX_LECTURES; ++j)
    if (test(m.lectures[j])) return true;
  return false;
}
bool lectureInfinitif(const MotProposition& m) {
  return uneLecture(m, [](const CategorieMot& c) { return c.estVerbe() && c.attribut3 == 5; });
}
bool lectureNom(const MotProposition& m) {
  return uneLecture(m, [](const CategorieMot& c) { return c.estNom(); });
}

bool formeDeTout(const MotProposition& m) {
  return m.texte[0] == 't' &&
         (estForme(m, "tout") || estForme(m, "tous") || estForme(m, "toute") || estForme(m, "toutes"));
}

// Keeps the readings `garde` accepts, the others keeping their order; nothing changes
// when it would accept none of them.
template <typename Test>
void garderLectures(MotProposition& m, Test garde) {
  if (!porteMot(m) || m.derniereLecture <= 0) return;
  const int n = std::min<int>(m.derniereLecture + 1, MAX_LECTURES);
  int k = 0;
  for (int j = 0; j < n; ++j) k += garde(m.lectures[j]) ? 1 : 0;
  if (k == 0 || k == n) return;
  k = 0;
  for (int j = 0; j < n; ++j)
    if (garde(m.lectures[j])) m.lectures[k++] = m.lectures[j];
  for (int j = k; j < n; ++j) m.lectures[j] = CategorieMot{};
  m.derniereLecture = int16_t(k - 1);
}

// Drops the verb readings `ecarte` picks from a word that has a reading of another kind.
template <typename Test>
void retirerLecturesVerbales(MotProposition& m, Test ecarte) {
  if (uneLecture(m, [](const CategorieMot& c) { return !c.estVerbe(); }))
    garderLectures(m, [&](const CategorieMot& c) { return !(c.estVerbe() && ecarte(c)); });
}

// A word of several readings with the two words before it (-1 when there is none).
struct MotAmbigu {
  int i, avant, avantAvant;
};

// The filters below each run on the same sentence: one pass lists its ambiguous words
// and sees whether a "je", "tu", "nous" or "vous" is there.
struct MotsAmbigus {
  std::vector<MotAmbigu> liste;
  bool sujetPersonnel = false;

  void relever(const MotProposition* mots, int nombre) {
    liste.clear();
    sujetPersonnel = false;
    int p = -1, pp = -1;
    for (int i = 0; i < nombre; ++i) {
      const MotProposition& m = mots[i];
      if (!porteMot(m)) continue;
      for (int j = 0; !sujetPersonnel && j <= m.derniereLecture && j < MAX_LECTURES; ++j) {
        const CategorieMot& c = m.lectures[j];
        sujetPersonnel = c.code == code::Pronom && c.sousCode == 4 &&
                         (c.attribut2 == 1 || c.attribut2 == 2 || c.attribut2 == 4 || c.attribut2 == 5);
      }
      if (m.derniereLecture > 0) liste.push_back({i, p, pp});
      pp = p;
      p = i;
    }
  }
};

// Calls `f(i, avant, avantAvant)` for every word still of several readings.
template <typename F>
void pourChaqueMotAmbigu(MotProposition* mots, const MotsAmbigus& a, F f) {
  for (const MotAmbigu& x : a.liste)
    if (mots[x.i].derniereLecture > 0) f(x.i, x.avant, x.avantAvant);
}

void ecarterPersonnesSansSujet(MotProposition* mots, const MotsAmbigus& a) {
  if (a.sujetPersonnel) return;
  pourChaqueMotAmbigu(mots, a, [&](int i, int, int) {
    const std::string_view f = mots[i].mot();
    if (f.empty() || (f.back() != 's' && f.back() != 'x' && f.back() != 'z')) return;
    retirerLecturesVerbales(mots[i], [](const CategorieMot& c) { return c.attribut3 >= 1 && c.attribut3 <= 3; });
  });
}

void ecarterParticipesApresDeterminant(MotProposition* mots, const MotsAmbigus& a) {
  pourChaqueMotAmbigu(mots, a, [&](int i, int avant, int avantAvant) {
    if (avant < 0) return;
    const MotProposition& d = mots[avant];
    // A number counts as a determiner when nothing but a blank follows it and it is no
    // part of "tous deux" or "à demi".
    const bool nombrePossible = blanc(mots[i]) && !estForme(d, "demi") &&
                                !(avantAvant >= 0 && formeDeTout(mots[avantAvant]));
    bool determinant = false, seulementDeterminant = true, adverbeOuQualificatif = false;
    for (int j = 0; j <= d.derniereLecture && j < MAX_LECTURES; ++j) {
      const CategorieMot& c = d.lectures[j];
      const bool numeral = nombrePossible && c.code == code::Adjectif && c.sousCode == 3;
      determinant = determinant || c.code == code::Determinant || numeral;
      seulementDeterminant = seulementDeterminant && (c.code == code::Determinant || numeral);
      adverbeOuQualificatif = adverbeOuQualificatif || c.code == code::Modalisation ||
                              (c.code == code::Adjectif && c.sousCode != 3);
    }
    if (!determinant || adverbeOuQualificatif || formeDeTout(d)) return;
    retirerLecturesVerbales(mots[i], [&](const CategorieMot& c) {
      return c.attribut3 == 4 && (c.attribut2 == 2 || seulementDeterminant);
    });
  });
}

// Whether every reading of the word is a verb; is a preposition ("ne", "que" and the
// euphonic "t" share the preposition's code and are left out).
bool seulementVerbe(const MotProposition& m) {
  for (int j = 0; j <= m.derniereLecture && j < MAX_LECTURES; ++j)
    if (!m.lectures[j].estVerbe()) return false;
  return true;
}
bool seulementPreposition(const MotProposition& m) {
  for (int j = 0; j <= m.derniereLecture && j < MAX_LECTURES; ++j)
    if (m.lectures[j].code != code::Preposition) return false;
  const char c = m.texte[0];
  return !((c == 'n' || c == 'q' || c == 't') && motOutilCodePreposition(m.mot()));
}
// An adverb of intensity ("très", "plus", "si", "trop") with no verb reading.
bool intensite(const MotProposition& m) {
  bool vu = false;
  for (int j = 0; j <= m.derniereLecture && j < MAX_LECTURES; ++j) {
    if (m.lectures[j].estVerbe()) return false;
    if (m.lectures[j].code == code::Modalisation && m.lectures[j].sousCode == 7) vu = true;
  }
  return vu;
}
// "le", "la", "les", "l'": a determiner or an object pronoun.
bool determinantOuClitique(const MotProposition& m) {
  bool determinant = false;
  for (int j = 0; j <= m.derniereLecture && j < MAX_LECTURES; ++j) {
    const CategorieMot& c = m.lectures[j];
    if (c.code == code::Determinant) determinant = true;
    else if (!(c.code == code::Pronom && c.sousCode == 3)) return false;
  }
  return determinant;
}

void ecarterFinisApresVerbeOuPreposition(MotProposition* mots, const MotsAmbigus& a) {
  pourChaqueMotAmbigu(mots, a, [&](int i, int avant, int avantAvant) {
    if (avant < 0) return;
    const bool apresBlanc = blanc(mots[i]);
    bool ecarter = apresBlanc && (seulementVerbe(mots[avant]) || seulementPreposition(mots[avant]) ||
                                  intensite(mots[avant]));
    // After a preposition, "tout" or a verb, "le", "la", "les" are determiners or the
    // object of an infinitive ("dans la rue", "toute la nuit", "ouvrit la porte", "pour
    // la voir", "veut la voir").
    if (!ecarter && avantAvant >= 0 && (apresBlanc || apostrophe(mots[i])) &&
        blanc(mots[avant]) && determinantOuClitique(mots[avant]) &&
        (seulementPreposition(mots[avantAvant]) || formeDeTout(mots[avantAvant]) ||
         seulementVerbe(mots[avantAvant])))
      ecarter = true;
    // "un", "une" are the subject only as "l'un", "l'une": "une porte", "un double but".
    if (!ecarter && apresBlanc && (estForme(mots[avant], "un") || estForme(mots[avant], "une")) &&
        !(avantAvant >= 0 && estForme(mots[avantAvant], "l")))
      ecarter = true;
    if (ecarter)
      retirerLecturesVerbales(mots[i], [](const CategorieMot& c) { return c.attribut3 != 4 && c.attribut3 != 5; });
  });
}

// A present participle that ends its proposition or stands before punctuation, with
// an adjective reading, is the adjective: "un élève brillant,", "un état préoccupant".
void ecarterParticipesPresentsEnFin(MotProposition* mots, int nombre, const MotsAmbigus& a) {
  pourChaqueMotAmbigu(mots, a, [&](int i, int avant, int) {
    MotProposition& m = mots[i];
    if (!m.aLecture(code::Adjectif)) return;
    // "s'inclinant", "le regardant": a clitic makes it the verb.
    if (avant >= 0 && mots[avant].aLecture(code::Pronom)) return;
    int k = i + 1;
    while (k < nombre && !porteMot(mots[k]) && !mots[k].estFinProposition()) ++k;
    bool fin = k >= nombre || mots[k].estFinProposition();
    if (!fin) {
      const std::string_view q = mots[k].ponct();
      fin = q.find_first_of(".,;:!?)\"") != std::string_view::npos || (!q.empty() && (uint8_t(q[0]) == 187));
    }
    if (fin)
      retirerLecturesVerbales(m, [](const CategorieMot& c) { return c.attribut3 == 4 && c.attribut2 == 1; });
  });
}

// A past participle followed by "par" is the passive with its agent: "dépassée par sa
// concurrente", "construit par la Curtiss-Wright". Its adjective readings go.
void ecarterAdjectifsAvantPar(MotProposition* mots, int nombre, const MotsAmbigus& a) {
  pourChaqueMotAmbigu(mots, a, [&](int i, int, int) {
    MotProposition& m = mots[i];
    int k = i + 1;
    while (k < nombre && !porteMot(mots[k]) && !mots[k].estFinProposition()) ++k;
    if (k >= nombre || !estForme(mots[k], "par") || !blanc(mots[k])) return;
    const int n = std::min<int>(m.derniereLecture + 1, MAX_LECTURES);
    bool participe = false;
    for (int j = 0; j < n; ++j)
      participe = participe || (m.lectures[j].estVerbe() && m.lectures[j].attribut3 == 4 && m.lectures[j].attribut2 == 2);
    if (participe) garderLectures(m, [](const CategorieMot& c) { return c.code != code::Adjectif; });
  });
}

// After "pour", "sans", "à", or "de" following a verb ("décide de placer"), a word with
// an infinitive reading is the verb: "pour aller", "à vouloir", "continue de dire".
void ecarterNomsApresPrepositionInfinitive(MotProposition* mots, const MotsAmbigus& a) {
  pourChaqueMotAmbigu(mots, a, [&](int i, int avant, int avantAvant) {
    MotProposition& m = mots[i];
    if (avant < 0 || (!blanc(m) && !apostrophe(m))) return;
    const MotProposition& v = mots[avant];
    bool introduit = estForme(v, "pour") || estForme(v, "sans") || estForme(v, "\xE0");
    if ((estForme(v, "de") || estForme(v, "d")) && avantAvant >= 0 && seulementVerbe(mots[avantAvant]))
      introduit = true;
    if (introduit && lectureInfinitif(m)) garderLectures(m, [](const CategorieMot& c) { return c.estVerbe(); });
  });
}

// A form of "tout" right before a determiner is the adjective: "tous les jours",
// "toute la nuit".
void garderToutAdjectif(MotProposition* mots, int nombre, const MotsAmbigus& a) {
  pourChaqueMotAmbigu(mots, a, [&](int i, int, int) {
    MotProposition& m = mots[i];
    if (i + 1 >= nombre || !formeDeTout(m)) return;
    const MotProposition& s = mots[i + 1];
    if (!porteMot(s) || (!blanc(s) && !apostrophe(s))) return;
    if (s.aLecture(code::Determinant)) garderLectures(m, [](const CategorieMot& c) { return c.code == code::Adjectif; });
  });
}

// The forms of "faire" that take a bare noun in "faire partie", "faire part",
// "faire signe".
bool formeDeFaire(const MotProposition& m) {
  static const char* const formes[] = {"fait", "faits", "font", "fais", "faisait", "faisaient", "faisant",
                                       "faire", "fera", "feront", "ferait", "feraient", "fit", "firent",
                                       "fasse", "fassent", "faites", "faisons"};
  if (m.texte[0] != 'f') return false;
  for (const char* f : formes)
    if (estForme(m, f)) return true;
  return false;
}

// The verbs of a few other fixed phrases with a bare noun: "tenir compte", "se rendre
// compte", "prendre part", "tirer parti", "se porter partie civile".
bool verbeDeLocution(const MotProposition& v, const MotProposition& nom) {
  if (formeDeFaire(v)) return true;
  // The participle may already be joined to its auxiliary ("est_portée").
  const std::string_view texte = v.mot();
  const std::string_view dernier = texte.substr(texte.rfind('_') == std::string_view::npos ? 0 : texte.rfind('_') + 1);
  auto parmi = [&](std::initializer_list<const char*> formes) {
    for (const char* f : formes)
      if (dernier == f) return true;
    return false;
  };
  if (estForme(nom, "compte"))
    return parmi({"tient", "tiennent", "tenait", "tenaient", "tenu", "tenant", "tenir", "tiendra", "tint", "tenons",
                  "tenez", "rend", "rends", "rendent", "rendait", "rendaient", "rendu", "rendant", "rendre",
                  "rendra", "rendit", "rendons", "rendez"});
  if (estForme(nom, "part"))
    return parmi({"prend", "prends", "prennent", "prenait", "prenaient", "pris", "prenant", "prendre", "prendra",
                  "prit", "prirent", "prenons", "prenez"});
  if (estForme(nom, "parti")) return parmi({"tire", "tirent", "tirait", "tir\xE9", "tirant", "tirer", "tira"});
  if (estForme(nom, "partie"))  // "se porter partie civile"
    return parmi({"porte", "portent", "portait", "port\xE9", "port\xE9" "e", "port\xE9s", "port\xE9" "es", "portant", "porter"});
  return false;
}

// "faire partie", "faire part", "faire signe", "faire semblant" (and the phrases above):
// the word right after a form of "faire" (or after a negation or an adverb that follows
// it) that no determiner precedes loses its verb readings, the infinitive
// apart ("fait partir"), when it has a noun reading. "le fait montre" keeps the verb.
void ecarterVerbesApresFaire(MotProposition* mots, const MotsAmbigus& a) {
  pourChaqueMotAmbigu(mots, a, [&](int i, int avant, int avantAvant) {
    // A negation or an adverb may stand between them: "ne fait pas partie", "font
    // également partie", "fit alors marche".
    auto adverbe = [&](const MotProposition& x) {
      if (estForme(x, "pas") || estForme(x, "plus") || estForme(x, "jamais")) return true;
      if (estForme(x, "et") || estForme(x, "ou") || estForme(x, "mais") || estForme(x, "ni") || estForme(x, "car"))
        return false;
      for (int j = 0; j <= x.derniereLecture && j < MAX_LECTURES; ++j)
        if (x.lectures[j].code != code::Modalisation && x.lectures[j].code != code::Connecteur) return false;
      return true;
    };
    if (avant >= 0 && avantAvant >= 0 && blanc(mots[avant]) && adverbe(mots[avant]) &&
        verbeDeLocution(mots[avantAvant], mots[i])) {
      avant = avantAvant;
      avantAvant = -1;
      for (int k = avant - 1; k >= 0 && avantAvant < 0; --k)
        if (porteMot(mots[k])) avantAvant = k;
    }
    if (avant < 0 || !blanc(mots[i]) || !verbeDeLocution(mots[avant], mots[i])) return;
    if (avantAvant >= 0 && mots[avantAvant].aLecture(code::Determinant)) return;
    if (lectureNom(mots[i])) retirerLecturesVerbales(mots[i], [](const CategorieMot& c) { return c.attribut3 != 5; });
  });
}

// "rien" and "personne" are nouns only after a determiner other than "de" or an
// adjective ("un rien", "une personne", "la troisième personne", "sa gentille
// personne", "en personne"); elsewhere pronouns: "sans rien dire", "de rien",
// "Personne ne", "à personne".
void garderPronomsIndefinis(MotProposition* mots, const MotsAmbigus& a) {
  pourChaqueMotAmbigu(mots, a, [&](int i, int avant, int) {
    if (!estForme(mots[i], "rien") && !estForme(mots[i], "personne")) return;
    if (avant >= 0 && blanc(mots[i]) && !estForme(mots[avant], "de") && !estForme(mots[avant], "d")) {
      if (estForme(mots[avant], "en") && mots[i].texte[0] == 'p') return;  // "en personne", not "en rien"
      if (mots[avant].aLecture(code::Determinant) || mots[avant].aLecture(code::Adjectif)) return;
    }
    garderLectures(mots[i], [](const CategorieMot& c) { return c.code == code::Pronom; });
  });
}

// Right after "ne", a word with a verb reading and no pronoun or adverb reading is the
// verb: "n'étant", "ne fût", "tu n'as", "je ne puis".
void garderVerbeApresNe(MotProposition* mots, const MotsAmbigus& a) {
  pourChaqueMotAmbigu(mots, a, [&](int i, int avant, int) {
    if (avant < 0 || (!blanc(mots[i]) && !apostrophe(mots[i]))) return;
    if (!estForme(mots[avant], "ne") && !estForme(mots[avant], "n")) return;
    bool verbe = false;
    for (int j = 0; j <= mots[i].derniereLecture && j < MAX_LECTURES; ++j) {
      const CategorieMot& c = mots[i].lectures[j];
      if (c.code == code::Pronom || c.code == code::Modalisation) return;
      verbe = verbe || c.estVerbe();
    }
    if (verbe) garderLectures(mots[i], [](const CategorieMot& c) { return c.estVerbe(); });
  });
}

// Object and reflexive clitics stand only before a verb: after "se", "me", "te", "y"
// ("il se démarque", "on y pêche"), and after "le", "la", "les" that follow a subject
// pronoun, "qui" or "ne" ("qui le renverse", "il l'offre"), a word with a finite verb
// reading is that verb.
void garderVerbeApresClitique(MotProposition* mots, const MotsAmbigus& a) {
  pourChaqueMotAmbigu(mots, a, [&](int i, int avant, int avantAvant) {
    if (avant < 0 || (!blanc(mots[i]) && !apostrophe(mots[i]))) return;
    const MotProposition& c = mots[avant];
    bool clitique = estForme(c, "se") || estForme(c, "s") || estForme(c, "me") || estForme(c, "m") ||
                    estForme(c, "te") || estForme(c, "y");
    if (!clitique && avantAvant >= 0 && determinantOuClitique(c) && blanc(c)) {
      const MotProposition& p = mots[avantAvant];
      // A subject after its verb ("retrouverait-on la trace") is followed by the object.
      clitique = p.ponctuation[0] != '-' && (estForme(p, "qui") || estForme(p, "ne") || estForme(p, "n") || estForme(p, "il") ||
                 estForme(p, "elle") || estForme(p, "ils") || estForme(p, "elles") || estForme(p, "on") ||
                 estForme(p, "je") || estForme(p, "j") || estForme(p, "tu"));
    }
    if (!clitique || !c.aLecture(code::Pronom)) return;
    // "s'" is also "si" before "il": only a word with a verb reading is concerned.
    bool fini = false;
    for (int j = 0; j <= mots[i].derniereLecture && j < MAX_LECTURES; ++j) {
      const CategorieMot& l = mots[i].lectures[j];
      fini = fini || (l.estVerbe() && l.attribut3 >= 1 && l.attribut3 <= 3);
    }
    if (fini) garderLectures(mots[i], [](const CategorieMot& l) { return l.estVerbe(); });
  });
}

// "puis" is the verb only as "je puis", "je ne puis" or "puis-je"; elsewhere the
// connector ("Puis, il partit", "et puis").
void ecarterVerbePuis(MotProposition* mots, int nombre, const MotsAmbigus& a) {
  pourChaqueMotAmbigu(mots, a, [&](int i, int avant, int) {
    if (!estForme(mots[i], "puis")) return;
    if (avant >= 0 && (estForme(mots[avant], "je") || estForme(mots[avant], "ne") || estForme(mots[avant], "n")))
      return;
    if (i + 1 < nombre && estForme(mots[i + 1], "je") && mots[i + 1].ponctuation[0] == '-') return;
    retirerLecturesVerbales(mots[i], [](const CategorieMot&) { return true; });
  });
}

// An infinitive with a noun reading right after a determiner that cannot be an object
// pronoun is the noun: "un sourire", "son pouvoir", "ce lever"; "le voir", "leur
// faire", "tout faire", "de savoir" keep the verb.
void ecarterInfinitifsApresDeterminant(MotProposition* mots, const MotsAmbigus& a) {
  pourChaqueMotAmbigu(mots, a, [&](int i, int avant, int) {
    if (avant < 0 || !blanc(mots[i]) || !lectureInfinitif(mots[i]) || !lectureNom(mots[i])) return;
    const MotProposition& d = mots[avant];
    if (!d.aLecture(code::Determinant) || estForme(d, "le") || estForme(d, "la") || estForme(d, "les") || estForme(d, "l") ||
        estForme(d, "leur") || estForme(d, "de") || estForme(d, "d") || formeDeTout(d))
      return;
    retirerLecturesVerbales(mots[i], [](const CategorieMot& c) { return c.attribut3 == 5; });
  });
}

// Between a determiner and a name the lexicon does not know, a word that is a noun or
// an adjective is the noun the name stands in apposition to: "le général Bigarré",
// "sa fille Nadja", "ses amis Gottlieb Daimler".
void garderNomDevantUnNom(MotProposition* mots, int nombre, const MotsAmbigus& a) {
  pourChaqueMotAmbigu(mots, a, [&](int i, int avant, int) {
    MotProposition& m = mots[i];
    if (avant < 0 || !blanc(m) || !mots[avant].aLecture(code::Determinant) || !lectureNom(m) ||
        !m.aLecture(code::Adjectif))
      return;
    int k = i + 1;
    while (k < nombre && !porteMot(mots[k]) && !mots[k].estFinProposition()) ++k;
    if (k >= nombre || !porteMot(mots[k]) || !blanc(mots[k]) || mots[k].casse < 1 || mots[k].trouve) return;
    garderLectures(m, [](const CategorieMot& c) { return c.estNom(); });
  });
}

// After an adverb of degree ("très", "si", "trop", "assez", "peu"), a participle that
// is also an adjective is the adjective: "très doué", "peu élevés", "si surprenant".
// "plus" and "moins" also make the comparative of a passive ("le plus apprécié").
void garderAdjectifApresDegre(MotProposition* mots, const MotsAmbigus& a) {
  pourChaqueMotAmbigu(mots, a, [&](int i, int avant, int) {
    MotProposition& m = mots[i];
    if (avant < 0 || !blanc(m) || !m.aLecture(code::Adjectif)) return;
    const MotProposition& d = mots[avant];
    if (!estForme(d, "tr\xE8s") && !estForme(d, "si") && !estForme(d, "trop") && !estForme(d, "assez") &&
        !estForme(d, "peu"))
      return;
    // Not in a compound tense, where only adverbs and pronouns stand between the
    // auxiliary and its participle: "il a très peu mangé".
    for (int k = avant - 1; k >= 0; --k) {
      if (!porteMot(mots[k])) continue;
      bool auxiliaire = false, adverbe = false;
      for (int j = 0; j <= mots[k].derniereLecture && j < MAX_LECTURES; ++j) {
        const CategorieMot& c = mots[k].lectures[j];
        auxiliaire = auxiliaire || (c.estVerbe() && (c.drapeaux & drapeau::Auxiliaire));
        adverbe = adverbe || c.code == code::Modalisation || c.code == code::Pronom;
      }
      if (auxiliaire) return;
      if (!adverbe) break;
    }
    retirerLecturesVerbales(m, [](const CategorieMot& c) { return c.attribut3 == 4; });
  });
}

// Inside a sentence, a capitalised word that the lexicon reads only as a verb is a
// name written like a verb form ("la reine d'Écosse", "à Rodez", "vers Vienne"): it
// is read as a noun, as a capitalised word the lexicon does not know. So is one read
// as an adjective, in the places below. Not at the start of a quotation or after a
// colon, where a sentence may begin.
void lireNomsPropresCommeNoms(MotProposition* mots, int nombre) {
  for (int i = 1; i < nombre; ++i) {
    MotProposition& m = mots[i];
    if (!porteMot(m) || m.casse != 1 || !m.trouve) continue;
    bool verbes = true, adjectifs = true;
    for (int j = 0; j <= m.derniereLecture && j < MAX_LECTURES; ++j) {
      verbes = verbes && m.lectures[j].estVerbe();
      adjectifs = adjectifs && (m.lectures[j].estVerbe() || m.lectures[j].code == code::Adjectif);
    }
    if (!verbes && adjectifs) {
      // An adjective is a name right after a preposition or an elided article and before
      // a word without capital: "l'Arctique", "d'Aquitaine,"; "la capitale Espagnole"
      // keeps its adjective.
      int a = i - 1, s = i + 1;
      while (a >= 0 && !porteMot(mots[a])) --a;
      while (s < nombre && !porteMot(mots[s]) && !mots[s].estFinProposition()) ++s;
      const bool apres = a >= 0 && (seulementPreposition(mots[a]) ||
                                    ((estForme(mots[a], "l") || estForme(mots[a], "d")) && apostrophe(m)));
      const bool avantMinuscule = s >= nombre || !porteMot(mots[s]) || mots[s].casse == 0;
      // Or beside a name the lexicon does not know, with a blank between: "Black Mesa",
      // "Los Angeles", "Auguste Julien Bigarré".
      auto nomInconnu = [&](int k) {
        return k >= 0 && k < nombre && porteMot(mots[k]) && mots[k].casse >= 1 && !mots[k].trouve;
      };
      const bool dansUnNom = (nomInconnu(s) && blanc(mots[s])) || (nomInconnu(a) && blanc(m));
      verbes = (apres && avantMinuscule) || dansUnNom;
    }
    if (!verbes) continue;
    const std::string_view p = m.ponct();
    if (p.find_first_of(".!?:;\"\xAB\x97") != std::string_view::npos) continue;
    bool avant = false;
    for (int k = 0; k < i && !avant; ++k) avant = porteMot(mots[k]);
    if (!avant) continue;
    m.lectures[0] = CategorieMot::nomInconnu();
    m.derniereLecture = 0;
  }
}

// "est" is the verb everywhere but in "à l'est", "de l'est", "vers l'est": after an
// elided article that follows a preposition, the cardinal point (a noun the lexicon
// leaves out, so rare is it elsewhere).
void lireEstPointCardinal(MotProposition* mots, int nombre) {
  for (int i = 2; i < nombre; ++i) {
    MotProposition& m = mots[i];
    if (!porteMot(m) || !estForme(m, "est") || !apostrophe(m)) continue;
    int l = i - 1;
    while (l >= 0 && !porteMot(mots[l])) --l;
    if (l < 1 || !estForme(mots[l], "l")) continue;
    int p = l - 1;
    while (p >= 0 && !porteMot(mots[p])) --p;
    if (p < 0 || !(seulementPreposition(mots[p]) || estForme(mots[p], "de"))) continue;
    m.lectures[0] = CategorieMot::nomInconnu();
    m.derniereLecture = 0;
  }
}

// "ce" before a finite verb is its subject only with "être" ("ce sont", "ce fut"): a
// word that may be a noun and is no form of "être" is the noun "ce" determines ("ce
// restaurant", "ce poste"), not a finite verb nor a participle.
void ecarterVerbesApresCe(MotProposition* mots, const MotsAmbigus& a) {
  pourChaqueMotAmbigu(mots, a, [&](int i, int avant, int) {
    MotProposition& m = mots[i];
    if (avant < 0 || !blanc(m) || !estForme(mots[avant], "ce") || !lectureNom(m)) return;
    for (int j = 0; j <= m.derniereLecture && j < MAX_LECTURES; ++j)
      if (m.lectures[j].estVerbe() && (m.lectures[j].drapeaux & drapeau::Auxiliaire)) return;
    retirerLecturesVerbales(m, [](const CategorieMot& c) { return c.attribut3 >= 1 && c.attribut3 <= 4; });
  });
}

// "en" right before a word that can only be a finite verb is the pronoun: "on en
// avait", "un exemplaire en est conservé"; before a present participle it is the
// preposition of the gerund.
void garderEnPronom(MotProposition* mots, int nombre, const MotsAmbigus& a) {
  pourChaqueMotAmbigu(mots, a, [&](int i, int avant, int) {
    MotProposition& m = mots[i];
    if (!estForme(m, "en") || !m.aLecture(code::Pronom)) return;
    int s = i + 1;
    while (s < nombre && !porteMot(mots[s]) && !mots[s].estFinProposition()) ++s;
    if (s >= nombre || !porteMot(mots[s]) || !blanc(mots[s])) return;
    const MotProposition& v = mots[s];
    // Before a present participle, the preposition of the gerund ("en jouant"), unless a
    // clitic stands before it ("s'en allant", "n'en ayant").
    bool participePresent = false;
    for (int j = 0; j <= v.derniereLecture && j < MAX_LECTURES; ++j)
      participePresent = participePresent || (v.lectures[j].estVerbe() && v.lectures[j].attribut3 == 4 &&
                                              v.lectures[j].attribut2 == 1);
    if (participePresent) {
      if (avant >= 0 && (estForme(mots[avant], "s") || estForme(mots[avant], "n") || estForme(mots[avant], "m") ||
                         estForme(mots[avant], "t") || estForme(mots[avant], "se") || estForme(mots[avant], "ne")))
        return;
      garderLectures(m, [](const CategorieMot& c) { return c.code == code::Preposition; });
      return;
    }
    for (int j = 0; j <= v.derniereLecture && j < MAX_LECTURES; ++j) {
      const CategorieMot& c = v.lectures[j];
      if (!c.estVerbe() || c.attribut3 < 1 || c.attribut3 > 3) return;
    }
    garderLectures(m, [](const CategorieMot& c) { return c.code == code::Pronom; });
  });
}

// "de" after a verb, before a plural adjective and a plural noun, is the article of the
// plural noun phrase: "il donne de nombreuses conférences". The adjective keeps its
// adjective readings. So is "de" after "pas" before a noun: "pas de relégation".
void garderDeArticle(MotProposition* mots, int nombre, const MotsAmbigus& a) {
  pourChaqueMotAmbigu(mots, a, [&](int i, int avant, int) {
    MotProposition& m = mots[i];
    if (!(estForme(m, "de") || estForme(m, "d")) || !m.aLecture(code::Determinant)) return;
    // After the negation, before a noun: "il n'y a pas de relégation".
    if (avant >= 0 && estForme(mots[avant], "pas") && i + 1 < nombre && porteMot(mots[i + 1]) &&
        lectureNom(mots[i + 1]) && !mots[i + 1].aLecture(code::Verbe)) {
      garderLectures(m, [](const CategorieMot& c) { return c.code == code::Determinant; });
      return;
    }
    // The object of a verb; after a noun, "de" is the preposition ("l'origine de
    // nombreuses confusions").
    if (avant < 0 || !mots[avant].lectures[0].estVerbe()) return;
    int s = i + 1;
    while (s < nombre && !porteMot(mots[s]) && !mots[s].estFinProposition()) ++s;
    if (s + 1 >= nombre || !porteMot(mots[s]) || !mots[s].aLecture(code::Adjectif)) return;
    for (int j = 0; j <= mots[s].derniereLecture && j < MAX_LECTURES; ++j)
      if (mots[s].lectures[j].code == code::Adjectif && mots[s].lectures[j].sousCode == 3) return;  // "de deux ans"
    if (!blanc(mots[s]) && !apostrophe(mots[s])) return;
    const std::string_view adj = mots[s].mot();
    if (adj.empty() || (adj.back() != 's' && adj.back() != 'x')) return;
    const MotProposition& n = mots[s + 1];
    if (!porteMot(n) || !blanc(n) || !lectureNom(n)) return;
    const std::string_view nom = n.mot();
    if (nom.empty() || (nom.back() != 's' && nom.back() != 'x')) return;
    garderLectures(m, [](const CategorieMot& c) { return c.code == code::Determinant; });
    garderLectures(mots[s], [](const CategorieMot& c) { return c.code == code::Adjectif; });
  });
}

// A preposition does not end a phrase: a word that is a preposition or an adverb
// ("après", "avant", "depuis") and stands before punctuation or at the end of its
// proposition is the adverb ("peu de temps après.", "quarante-cinq ans après,").
void ecarterPrepositionsEnFin(MotProposition* mots, int nombre, const MotsAmbigus& a) {
  pourChaqueMotAmbigu(mots, a, [&](int i, int, int) {
    MotProposition& m = mots[i];
    if (!m.aLecture(code::Preposition) || !m.aLecture(code::Modalisation)) return;
    int k = i + 1;
    while (k < nombre && !porteMot(mots[k]) && !mots[k].estFinProposition()) ++k;
    bool fin = k >= nombre || mots[k].estFinProposition();
    if (!fin) {
      const std::string_view q = mots[k].ponct();
      fin = q.find_first_of(".,;:!?)") != std::string_view::npos;
    }
    if (fin) garderLectures(m, [](const CategorieMot& c) { return c.code != code::Preposition; });
  });
}

// "s'" is "si" only before "il" and "ils"; elsewhere the reflexive pronoun: "s'y
// retrouve", "s'en est pris", "s'illustre".
void garderSeElide(MotProposition* mots, int nombre, const MotsAmbigus& a) {
  pourChaqueMotAmbigu(mots, a, [&](int i, int, int) {
    MotProposition& m = mots[i];
    if (!estForme(m, "s") || !m.aLecture(code::Pronom)) return;
    int s = i + 1;
    while (s < nombre && !porteMot(mots[s]) && !mots[s].estFinProposition()) ++s;
    if (s >= nombre || !porteMot(mots[s]) || !apostrophe(mots[s])) return;
    if (estForme(mots[s], "il") || estForme(mots[s], "ils")) return;
    garderLectures(m, [](const CategorieMot& c) { return c.code == code::Pronom; });
  });
}

// "où" after a noun is the relative pronoun: "les communes où la cohabitation", "au
// moment où il tentait".
void garderOuRelatif(MotProposition* mots, const MotsAmbigus& a) {
  pourChaqueMotAmbigu(mots, a, [&](int i, int avant, int) {
    MotProposition& m = mots[i];
    if (avant < 0 || !estForme(m, "o\xF9") || !m.aLecture(code::Pronom)) return;
    if (!mots[avant].lectures[0].estNom()) return;
    garderLectures(m, [](const CategorieMot& c) { return c.code == code::Pronom; });
  });
}

}  // namespace

void EcarterLecturesImpossibles(MotProposition* mots, int nombre) {
  lireNomsPropresCommeNoms(mots, nombre);
  lireEstPointCardinal(mots, nombre);
  thread_local MotsAmbigus a;
  a.relever(mots, nombre);
  if (a.liste.empty()) return;
  ecarterPersonnesSansSujet(mots, a);
  ecarterParticipesApresDeterminant(mots, a);
  ecarterFinisApresVerbeOuPreposition(mots, a);
  ecarterParticipesPresentsEnFin(mots, nombre, a);
  ecarterAdjectifsAvantPar(mots, nombre, a);
  ecarterNomsApresPrepositionInfinitive(mots, a);
  garderToutAdjectif(mots, nombre, a);
  ecarterVerbesApresFaire(mots, a);
  garderPronomsIndefinis(mots, a);
  ecarterVerbePuis(mots, nombre, a);
  garderVerbeApresNe(mots, a);
  garderVerbeApresClitique(mots, a);
  garderNomDevantUnNom(mots, nombre, a);
  garderAdjectifApresDegre(mots, a);
  ecarterVerbesApresCe(mots, a);
  garderEnPronom(mots, nombre, a);
  garderDeArticle(mots, nombre, a);
  ecarterPrepositionsEnFin(mots, nombre, a);
  garderSeElide(mots, nombre, a);
  garderOuRelatif(mots, a);
  ecarterInfinitifsApresDeterminant(mots, a);
}

// ---------------------------------------------------------------------------
// Reading choice

namespace {

class Choix {
 public:
  Choix(MotProposition* mots, int16_t* scores, int nombre, OutilsLectures& o)
      : m_(mots), coupures_(scores), n_(nombre), o_(o) {}

  void executer() {
    if (n_ <= 0) return;
    coupures_[n_ - 1] = 1;
    EcarterLecturesImpossibles(m_, n_);
    deixisJe_ = false;
    for (int i = 0; i < n_; ++i)
      if (porteMot(m_[i]))
        for (int j = 0; j <= m_[i].derniereLecture && j < MAX_LECTURES; ++j) {
          const CategorieMot& c = m_[i].lectures[j];
          if (c.code == code::Pronom && c.sousCode == 4 && c.attribut2 == 1) deixisJe_ = true;
        }
    int S = 0;
    for (int i = 1; i <= n_; ++i) {
      if (i == n_ || coupures_[i] > 0) {
        resoudreSegment(S, i - 1);
        S = i;
      }
    }
    int mots = 0, seul = -1;
    for (int i = 0; i < n_; ++i)
      if (porteMot(m_[i])) {
        ++mots;
        seul = i;
      }
    // A sentence of one ambiguous word: its first noun reading. Every reading of an
    // ambiguous word carries the mark, and the chosen one was only moved in front.
    if (mots == 1 && m_[seul].lectures[0].estAmbigu()) {
      MotProposition& m = m_[seul];
      int n = 0;
      while (n < MAX_LECTURES && m.lectures[n].estAmbigu()) ++n;
      const int derniere = std::max<int>(m.derniereLecture, n - 1);
      for (int j = 0; j <= derniere; ++j)
        if (m.lectures[j].estNom()) {
          m.derniereLecture = int16_t(derniere);
          amener(m, j);
          break;
        }
      m.derniereLecture = 0;
    }
    for (int i = 0; i < n_; ++i) m_[i].valeur = porteMot(m_[i]) ? NumeroLemme(m_[i], o_) : 0;
  }

 private:
  // Moves reading j to position 0, the others keeping their order.
  static void amener(MotProposition& m, int j) {
    if (j <= 0) return;
    const CategorieMot c = m.lectures[j];
    for (int k = j; k > 0; --k) m.lectures[k] = m.lectures[k - 1];
    m.lectures[0] = c;
  }
  template <typename Test>
  static int premiere(const MotProposition& m, Test test) {
    for (int j = 0; j <= m.derniereLecture && j < MAX_LECTURES; ++j)
      if (test(m.lectures[j])) return j;
    return -1;
  }

  void choisirVerbe(MotProposition& m) {
    const int perf = premiere(m, [](const CategorieMot& c) { return c.code == code::Verbe && c.sousCode == 4; });
    if (perf < 0) return;
    if (deixisJe_) {
      amener(m, perf);
    } else {
      const int autre =
          premiere(m, [](const CategorieMot& c) { return c.code == code::Verbe && c.sousCode != 4; });
      if (autre >= 0) amener(m, autre);
    }
  }

  // Only adverbs and pronouns stand between an auxiliary and its participle ("n'a pas
  // encore vu", "a-t-il vu"); after a determiner, a preposition, a noun or an adjective
  // the participle reading belongs to another word ("est pas une surprise").
  bool entreAuxiliaireEtParticipe(int aux, int k) const {
    for (int i = aux + 1; i < k; ++i) {
      if (!porteMot(m_[i])) continue;
      const uint8_t c = m_[i].lectures[0].code;
      if (c == code::Modalisation || c == code::Pronom || c == code::Connecteur) continue;
      if (c == code::Preposition && m_[i].mot() == "t") continue;  // euphonic "t" of "a-t-il"
      return false;
    }
    return true;
  }

  void resoudreSegment(int S, int E) {
    segS_ = S;
    segE_ = E;
    for (int k = S; k <= E; ++k) {
      MotProposition& mk = m_[k];
      if (!porteMot(mk)) continue;
      const bool ambigu = mk.derniereLecture > 0;
      if (!ambigu && !mk.lectures[0].estVerbe()) continue;
      bool compose = false;
      const int part = premiere(mk, [](const CategorieMot& c) { return c.code == code::Verbe && c.attribut3 == 4; });
      if (part >= 0) amener(mk, part);
      int aux = -1;
      if (mk.lectures[0].code == code::Verbe && mk.lectures[0].attribut3 == 4 && mk.lectures[0].attribut2 == 2) {
        for (int i = k - 1; i >= 0; --i)
          if (porteMot(m_[i]) && m_[i].lectures[0].estVerbe()) {
            aux = i;
            break;
          }
        if (aux >= 0 && (m_[aux].lectures[0].drapeaux & drapeau::Auxiliaire) && k - aux <= 3 &&
            m_[aux].mot().size() + 1 + mk.mot().size() < 79 && entreAuxiliaireEtParticipe(aux, k))
          compose = true;
      }
      if (compose) {
        choisirVerbe(mk);
        CategorieMot nouvelle = mk.lectures[0];
        const CategorieMot& la = m_[aux].lectures[0];
        nouvelle.attribut2 = la.attribut2 == 1 ? 2 : la.attribut2;
        nouvelle.attribut3 = la.attribut3;
        if (aux != k - 1 || ambigu) mk.lectures[0] = nouvelle;
        MotProposition& ma = m_[aux];
        std::string joint = std::string(ma.mot()) + "_" + std::string(mk.mot());
        ma.setTexte(joint);
        ma.lectures[0] = nouvelle;
        ma.derniereLecture = 0;
        ma.casse = mk.casse;
        mk.vide = 1;
        mk.texte[0] = 0;
        mk.setPonctuation(" ");
        mk.derniereLecture = 0;
        continue;
      }
      int j = premiere(mk, [](const CategorieMot& c) {
        return c.code == code::Verbe && c.attribut3 == 1 && c.attribut2 == 1;
      });
      if (j < 0) j = premiere(mk, [](const CategorieMot& c) { return c.code == code::Verbe && c.attribut3 == 1; });
      if (j >= 0) amener(mk, j);
      if (ambigu) {
        if (mk.lectures[0].estAmbigu()) choixStatistique(k);
        mk.derniereLecture = 0;
      }
    }
  }

  void visiter(int pos, int compteur) {
    if (compteur > 4 || pos > segE_) return;
    visiter(pos + 1, compteur + 1);
    MotProposition& m = m_[pos];
    if (!porteMot(m) || m.derniereLecture <= 0) return;
    int16_t scores[MAX_LECTURES];
    ScorerLectures(m_, n_, pos, segS_, o_.matrices, scores);
    int meilleure = 0;
    int meilleur = -6000;
    for (int j = 0; j <= m.derniereLecture && j < MAX_LECTURES; ++j)
      if (scores[j] > meilleur) {
        meilleur = scores[j];
        meilleure = j;
      }
    amener(m, meilleure);
  }

  void choixStatistique(int k) {
    visiter(k, 0);
    if (m_[k].lectures[0].estVerbe()) choisirVerbe(m_[k]);
  }

  MotProposition* m_;
  int16_t* coupures_;
  int n_;
  OutilsLectures& o_;
  bool deixisJe_ = false;
  int segS_ = 0, segE_ = 0;
};

}  // namespace

int32_t NumeroLemme(const MotProposition& m, OutilsLectures& o) {
  if (!o.verbes && !o.adjectifs) return 0;
  const CategorieMot& c = m.lectures[0];
  const std::string_view w = m.mot();
  if (w.empty()) return 0;
  if (c.code == code::Verbe && o.verbes) {
    if (const int32_t n = o.verbes->numero(w)) return n;
    const std::string l = lemmeVerbe(w, c, o.lexique, o.verbes);
    return l.empty() ? 0 : o.verbes->numeroOuAjout(l);
  }
  if (c.code == code::Adjectif && o.adjectifs) {
    if (const int32_t n = o.adjectifs->numero(w)) return n;
    return o.adjectifs->numeroOuAjout(lemmeAdjectif(w, o.lexique));
  }
  return 0;
}

void ChoisirLectures(MotProposition* mots, int16_t* scoresCoupure, int nombre, OutilsLectures& outils) {
  if (nombre > MAX_MOTS_PHRASE) nombre = MAX_MOTS_PHRASE;
  Choix(mots, scoresCoupure, nombre, outils).executer();
}

}  // namespace varlen
