/*
 * Turns a typed line into a list of senses to choose from. Analyser drives the work: Decouper cuts
 * the line into criteria, joindreLocutions merges neighbours that form a known locution, and
 * resoudre appends the senses of each remaining criterion to sens_. Each sense keeps the index of
 * its criterion, so absorbed criteria are emptied rather than removed. Choisir records the classes
 * of a chosen sense in a small ring that Analyser does not clear; later lines use it to put recent
 * meanings first or preselect them.
 */
#include "wordsearch/criteres_mots.hpp"

#include <algorithm>

#include "frame/contexte.hpp"
#include "frame/contexte_types.hpp"
#include "frame/encodage.hpp"
#include "linguistic/lemmes.hpp"
#include "linguistic/lexique.hpp"
#include "linguistic/morphologie.hpp"
#include "linguistic/scenario.hpp"
#include "linguistic/semantique.hpp"

namespace varlen {

namespace {

constexpr int kMsgAutresSens = 2812;  // "Autres sens"
// Longest joined locution, its separators included.
constexpr size_t kLongueurLocution = 78;
constexpr size_t kLongueurResolue = 79;
constexpr int kSensExamines = 18;
// Operators beyond this number are no longer recorded, but they still cut the line.
constexpr size_t kOperateursGardes = 8;

bool estSeparateurOperateur(uint8_t c) { return c == '+' || c == ','; }

void remplacer(std::string& s, char de, char par, size_t depuis) {
  for (size_t i = depuis; i < s.size(); ++i)
    if (s[i] == de) s[i] = par;
}

}  // namespace

// ---------------------------------------------------------------------------------
// Cutting.

std::vector<CritereMot> TParseCmdCriteres::Decouper(std::string_view ligne) {
  // There is always a current criterion, empty at first. As an empty one is never closed, only the
  // last can be empty at the end, and the first is empty only when no character was kept.
  std::vector<CritereMot> criteres(1);
  std::string operateursVus;
  const size_t debut = ligne.find_first_not_of(" \t\r\n");
  const size_t fin = ligne.find_last_not_of(" \t\r\n");
  if (debut == std::string_view::npos) return {};
  ligne = ligne.substr(debut, fin - debut + 1);
  const TableCaracteres& classes = tableClassesParDefaut();

  auto courant = [&]() -> CritereMot& { return criteres.back(); };
  // Closing an empty criterion does nothing; the last of the hundred absorbs the rest.
  auto fermer = [&]() {
    // A new criterion starts with the operators met so far, the one that opened it included, since
    // noterOperateur runs before fermer.
    if (courant().texte.empty() || int(criteres.size()) >= CritereMot::MAX_CRITERES) return;
    criteres.emplace_back();
    courant().operateursVus = operateursVus;
  };
  // A text that reaches LONGUEUR_MAX is closed at once and the rest of the word goes on in a new
  // criterion without an operator. In the last allowed criterion the rest is dropped.
  auto ajouter = [&](std::string_view s) {
    for (char ch : s) {
      if (courant().texte.size() >= CritereMot::LONGUEUR_MAX) return;
      courant().texte += ch;
      if (courant().texte.size() == CritereMot::LONGUEUR_MAX) fermer();
    }
  };
  auto noterOperateur = [&](char op) {
    if (operateursVus.size() < kOperateursGardes) operateursVus += op;
  };

  for (char brut : ligne) {
    const uint8_t c = minuscule1252(uint8_t(brut));
    // These signs separate without leaving an operator: "l'eau" gives "l" and "eau".
    if (c == '\'' || c == 0x92 || c == '_' || c == '.' || c == ':') {
      fermer();
    } else if (estSeparateurOperateur(c)) {
      noterOperateur(char(c));
      fermer();
      // The operator belongs to the criterion that follows it, and the last of several wins: in
      // "a,+b", b gets '+'. When no further criterion can be opened, the filled one keeps its own
      // operator.
      if (int(criteres.size()) < CritereMot::MAX_CRITERES || courant().texte.empty())
        courant().operateur = char(c);
    } else if (c == '-') {
      noterOperateur('-');
      // A hyphen counts as an operator only before a word and when none is set: "a -b" gives b
      // '-', whereas "a-b" merely cuts, leaving b without an operator. In "a+-b" the '+' stays.
      if (courant().texte.empty() && courant().operateur == 0) courant().operateur = '-';
      fermer();
    } else if (c == 0x9C) {
      ajouter("oe");
    } else if (c == 0xE6) {
      ajouter("ae");
    } else if (classes[c] == 1 || classes[c] == 5) {
      const char lettre = char(c);
      ajouter(std::string_view(&lettre, 1));
    } else {
      fermer();
    }
  }
  if (criteres.front().texte.empty()) return {};
  // Left by a separator that ends the line.
  if (criteres.back().texte.empty()) criteres.pop_back();
  return criteres;
}

// ---------------------------------------------------------------------------------
// Joining locutions.

bool TParseCmdCriteres::locutionConnue(std::string_view forme) const {
  if (ctx_.lexique && ctx_.lexique->connait(forme)) return true;
  return ctx_.dictionnaireSemantique && ctx_.dictionnaireSemantique->contientForme(forme);
}

// For each criterion, tries ever longer runs of its neighbours and keeps the longest known one.
// With "pomme de terre", "pomme_de" may be unknown and the search still goes on to
// "pomme_de_terre"; if that is known, the first criterion takes it and the next two are emptied.
void TParseCmdCriteres::joindreLocutions() {
  for (size_t i = 0; i < criteres_.size(); ++i) {
    if (criteres_[i].texte.empty()) continue;
    std::string candidat = criteres_[i].texte;
    std::string retenu;
    size_t absorbes = 0;
    for (size_t j = i + 1; j < criteres_.size(); ++j) {
      const CritereMot& suivant = criteres_[j];
      if (suivant.texte.empty()) break;
      // A '+' or ',' states a separate criterion and so ends the run; a hyphen may be part of the
      // locution.
      if (suivant.operateur != 0 && suivant.operateur != '-') break;
      if (candidat.size() + 1 + suivant.texte.size() > kLongueurLocution) break;
      candidat += '_';
      candidat += suivant.texte;
      remplacer(candidat, '-', '_', 1);
      if (locutionConnue(candidat)) {
        retenu = candidat;
        absorbes = j - i;
        continue;
      }
      // The same run is tried with hyphens in a copy, so that `candidat` keeps its "_" for the
      // next turn.
      std::string tirets = candidat;
      remplacer(tirets, '_', '-', 0);
      if (locutionConnue(tirets)) {
        retenu = tirets;
        absorbes = j - i;
      }
    }
    if (absorbes == 0) continue;
    criteres_[i].texte = retenu;
    for (size_t k = 1; k <= absorbes; ++k) criteres_[i + k].texte.clear();
    // Skips the criteria just emptied, so a locution is not extended again from inside itself.
    i += absorbes;
  }
}

// ---------------------------------------------------------------------------------
// The senses.

bool TParseCmdCriteres::Analyser(std::string_view ligne) {
  criteres_ = Decouper(ligne);
  sens_.clear();
  if (criteres_.empty()) return false;
  joindreLocutions();
  int resolus = 0;
  // MAX_RESOLUS limits the criteria resolved, not the positions visited: emptied ones do not
  // count.
  for (size_t i = 0; i < criteres_.size() && resolus < MAX_RESOLUS; ++i) {
    if (criteres_[i].texte.empty()) continue;
    resoudre(int(i));
    ++resolus;
  }
  return true;
}

bool TParseCmdCriteres::ajouterSens(SensMot s) {
  // Once the list is full every sense is refused; callers use the false to stop early.
  if (int(sens_.size()) >= MAX_SENS) return false;
  sens_.push_back(std::move(s));
  return true;
}

void TParseCmdCriteres::Choisir(int index) {
  if (index < 0 || index >= int(sens_.size())) return;
  const std::array<uint32_t, 4>& c = sens_[size_t(index)].classes;
  // While the ring fills, prochain_ advances with each addition and returns to 0 when it is full,
  // which is the place of the oldest entry. From then on each choice replaces the oldest.
  if (anneau_.size() < size_t(TAILLE_ANNEAU)) {
    anneau_.push_back(c);
  } else {
    anneau_[prochain_] = c;
  }
  prochain_ = (prochain_ + 1) % size_t(TAILLE_ANNEAU);
}

bool TParseCmdCriteres::estRecent(const std::array<uint32_t, 4>& classes) const {
  // All four cells must match. Dictionary meanings are looked up with 0 in the fourth, where a
  // group sense holds its group number, so choosing a group does not make a meaning recent.
  return std::find(anneau_.begin(), anneau_.end(), classes) != anneau_.end();
}

SensMot TScenParser::nouveau(const CritereMot& c, int index) const {
  SensMot s;
  // A criterion without an operator counts as '+'.
  s.operateur = c.operateur ? c.operateur : '+';
  s.critere = index;
  return s;
}

void TScenParser::resoudre(int index) {
  const CritereMot& c = criteres_[size_t(index)];
  std::string mot = enMinuscules(c.texte);
  if (mot.size() > kLongueurResolue) mot.resize(kLongueurResolue);
  const size_t avant = sens_.size();
  // The order of these calls is the order of the lines shown. Only readings and classes decide
  // whether the word is known; a Scenario group or a substantive alone still leaves the word to
  // the fallback below.
  sensScenario(c, mot, index);
  sensSubstantif(c, mot, index);
  const bool lectures = sensLectures(c, mot, index);
  const bool classes = sensClasses(c, mot, index);
  if (!classes && !lectures) {
    // A word the dictionaries do not classify: the name under which the analysis lists
    // it, the word itself or its singular.
    std::string nom = mot, primaire, secondaire;
    if (ressemblePluriel(mot) && reduireSingulier(mot, primaire, secondaire) && !primaire.empty()) nom = primaire;
    SensMot s = nouveau(c, index);
    s.ligne = mot + " = " + nom;
    s.texte = nom;
    s.categorie = CategorieMot::nomInconnu();
    // sensClasses has already looked up the word itself as a class name; this also covers its
    // singular. Without a class the sense stays at word level.
    const uint32_t id = ctx_.dictionnaireSemantique ? ctx_.dictionnaireSemantique->classeParNom(1, nom) : 0;
    s.niveau = id ? 1 : niveau_sens::Mot;
    s.classes[0] = id;
    s.preselectionne = true;
    ajouterSens(std::move(s));
  } else if (sens_.size() == avant) {
    SensMot s = nouveau(c, index);
    s.ligne = mot + " = " + mot;
    s.texte = mot;
    s.preselectionne = true;
    ajouterSens(std::move(s));
  }
}

// 1. The Scenario group that holds the word or its lemma, else those of its meanings.
void TScenParser::sensScenario(const CritereMot& c, std::string_view mot, int index) {
  const Scenario* sc = ctx_.scenario.get();
  if (!sc || !sc->AIndex()) return;
  auto ajouterGroupe = [&](uint32_t g, bool recent) {
    if (!g || !sc->estVisible(g)) return;
    // Several meanings may lead to the same group; it is listed once per criterion.
    for (const SensMot& s : sens_)
      if (s.critere == index && s.niveau == niveau_sens::Groupe && uint32_t(s.groupe) == g) return;
    SensMot s = nouveau(c, index);
    s.niveau = niveau_sens::Groupe;
    s.groupe = int32_t(g);
    s.classes[3] = g;
    s.texte = sc->classe(g).libelle;
    s.ligne = std::string(mot) + " = " + s.texte;
    s.preselectionne = recent;
    ajouterSens(std::move(s));
  };
  // Looks for the group of the word, then of the form the dictionary found, then of the verb
  // lemma. The first hit ends the search, and the meanings are not tried even when that group is
  // not visible.
  uint32_t g = sc->ClasseDuMot(mot);
  std::vector<SensSemantique> meanings;
  std::string formeTrouvee;
  if (ctx_.dictionnaireSemantique) meanings = ctx_.dictionnaireSemantique->consulter(mot, nullptr, &formeTrouvee);
  if (!g && !formeTrouvee.empty() && formeTrouvee != mot) g = sc->ClasseDuMot(formeTrouvee);
  if (!g && ctx_.indexVerbes) {
    const std::string_view l = ctx_.indexVerbes->lemme(mot);
    if (!l.empty() && l != mot) g = sc->ClasseDuMot(l);
  }
  if (g) {
    ajouterGroupe(g, false);
    return;
  }
  if (meanings.size() > size_t(kSensExamines)) meanings.resize(size_t(kSensExamines));
  // Recent meanings move to the front, each part keeping its order. Since a repeated group is
  // refused, its recent meaning is thus the one that gives the preselection.
  std::stable_partition(meanings.begin(), meanings.end(), [&](const SensSemantique& m) {
    return estRecent({m.classes[0], m.classes[1], m.classes[2], 0});
  });
  for (const SensSemantique& m : meanings) {
    // Only the lowest level with a class is asked for its group; the higher levels are not tried
    // when it has none.
    for (int n = 1; n <= 3; ++n) {
      const uint32_t id = m.classes[size_t(n - 1)];
      if (!id) continue;
      ajouterGroupe(sc->classeDeClasseDictionnaire(n, id), estRecent({m.classes[0], m.classes[1], m.classes[2], 0}));
      break;
    }
  }
}

// 2. The noun lemma, disabled when it does not occur in the analysed text.
bool TScenParser::sensSubstantif(const CritereMot& c, std::string_view mot, int index) {
  const DictionnaireSubstantifs* d = ctx_.dictionnaireSubstantifs.get();
  if (!d || !d->estCree() || !ctx_.dictionnaireSemantique) return false;
  int32_t numero = d->numero(mot);
  // When the form is not in the substantive dictionary, the first meaning that carries a lemma
  // number gives it.
  if (!numero)
    for (const SensSemantique& m : ctx_.dictionnaireSemantique->consulter(mot))
      if (m.ligne > 0) {
        numero = m.ligne;
        break;
      }
  if (!numero) return false;
  const std::string& lemme = d->texte(numero);
  SensMot s = nouveau(c, index);
  s.niveau = niveau_sens::Substantif;
  s.lemme = numero;
  s.texte = lemme;
  s.categorie = CategorieMot::nomInconnu();
  s.ligne = std::string(mot);
  if (lemme != mot) s.ligne += " (" + lemme + ")";
  s.desactive = d->compte(numero) <= 0;
  return ajouterSens(std::move(s));
}

// 3. The readings other than a noun, each verb or adjective reading with its lemma.
bool TScenParser::sensLectures(const CritereMot& c, std::string_view mot, int index) {
  Lexique* lex = ctx_.lexique.get();
  if (!lex) return false;
  bool produit = false;
  for (uint16_t code : lex->codesDirects(mot)) {
    const CategorieMot cat = DecoderCode(code);
    if (cat.estNom()) break;
    SensMot s = nouveau(c, index);
    s.categorie = cat;
    s.ligne = std::string(mot) + ' ' + ctx_.catalogue.message(messageLibellePrincipal(cat.code)) + ' ';
    std::string lemme;
    if (cat.code == code::Verbe) {
      lemme = lemmeVerbe(mot, cat, *lex, ctx_.indexVerbes.get());
      if (ctx_.indexVerbes) {
        // The number is sought by the form, then by the lemma found; it feeds the duplicate test
        // and groupeDuLemme.
        s.lemme = ctx_.indexVerbes->numero(mot);
        if (!s.lemme && !lemme.empty()) s.lemme = ctx_.indexVerbes->numeroLemme(lemme);
      }
    } else if (cat.code == code::Adjectif) {
      lemme = lemmeAdjectif(mot, *lex);
      if (ctx_.indexAdjectifs) {
        s.lemme = ctx_.indexAdjectifs->numero(mot);
        if (!s.lemme && !lemme.empty()) s.lemme = ctx_.indexAdjectifs->numeroLemme(lemme);
      }
      if (lemme.empty()) lemme = std::string(mot);
    }
    if (!lemme.empty()) s.ligne += "(\"" + lemme + "\")";
    s.texte = lemme.empty() ? std::string(mot) : lemme;
    // Readings without a usable lemma are shown but cannot be chosen.
    s.desactive = !s.estLectureLemme();
    // Readings that differ only by tense or mode give the same line: listed once.
    const bool deja = std::any_of(sens_.begin(), sens_.end(), [&](const SensMot& x) {
      return x.critere == index && x.niveau == niveau_sens::Mot && x.categorie.code == cat.code &&
             x.lemme == s.lemme && x.ligne == s.ligne;
    });
    if (deja) continue;
    // A copy is needed because `s` is moved into the list before its group is looked up.
    const SensMot lecture = s;
    if (!ajouterSens(std::move(s))) break;
    produit = true;
    if (lecture.estLectureLemme()) groupeDuLemme(lecture, index);
  }
  return produit;
}

// Adds the group that holds the lemma right after its reading, found by lemma number where
// sensScenario goes by spelling.
void TScenParser::groupeDuLemme(const SensMot& lecture, int index) {
  const Scenario* sc = ctx_.scenario.get();
  if (!sc || !sc->AIndex()) return;
  const uint32_t g = lecture.categorie.code == code::Verbe ? sc->classeDuLemmeVerbe(lecture.lemme)
                                                           : sc->classeDuLemmeAdjectif(lecture.lemme);
  if (!g || !sc->estVisible(g)) return;
  SensMot s = nouveau(criteres_[size_t(index)], index);
  s.niveau = niveau_sens::Groupe;
  s.groupe = int32_t(g);
  s.classes[3] = g;
  s.texte = sc->classe(g).libelle;
  s.ligne = lecture.texte + " = " + s.texte;
  ajouterSens(std::move(s));
}

// 4. The classes of each distinct meaning at the three levels.
bool TScenParser::sensClasses(const CritereMot& c, std::string_view mot, int index) {
  DictionnaireSemantique* sem = ctx_.dictionnaireSemantique.get();
  if (!sem) return false;
  std::vector<SensSemantique> meanings = sem->consulter(mot);
  if (meanings.empty()) {
    // The word may itself name a class of the references.
    if (const uint16_t id = sem->classeParNom(1, mot)) {
      SensSemantique m;
      m.classes = {id, 0, 0};
      meanings.push_back(m);
    }
  }
  if (meanings.empty()) return false;
  std::vector<TripletClasses> vus;
  bool premiereLigne = true;
  for (const SensSemantique& m : meanings) {
    // Meanings with the same three classes would give the same lines, so only the first is used.
    if (std::find(vus.begin(), vus.end(), m.classes) != vus.end()) continue;
    vus.push_back(m.classes);
    const std::array<uint32_t, 4> classes{m.classes[0], m.classes[1], m.classes[2], 0};
    const std::string& n1 = sem->nomClasse(1, m.classes[0]);
    const std::string& n2 = sem->nomClasse(2, m.classes[1]);
    const std::string& n3 = sem->nomClasse(3, m.classes[2]);
    auto ligneClasse = [&](int16_t niveau, std::string ligne, const std::string& nom, bool recent) {
      SensMot s = nouveau(c, index);
      s.niveau = niveau;
      s.classes = classes;
      s.categorie = CategorieMot::nomInconnu();
      s.ligne = std::move(ligne);
      s.texte = nom;
      s.lemme = m.ligne;
      s.preselectionne = recent;
      return ajouterSens(std::move(s));
    };
    // Classes N1, N2 and N3 give the lines "mot = N1 (N2) ", "> N2 (N3) " and "> N3"; a level with
    // no class or no name is left out. Only the first line can be preselected.
    if (m.classes[0] && !n1.empty()) {
      std::string ligne = std::string(mot) + " = " + n1;
      if (m.classes[1] && !n2.empty()) ligne += " (" + n2 + ") ";
      else if (!premiereLigne && m.niveauContexte == 0) ligne += " (" + ctx_.catalogue.message(kMsgAutresSens) + ") ";
      // A full list ends the work, but the word does have classes: true keeps resoudre from
      // treating it as unclassified.
      if (!ligneClasse(1, std::move(ligne), n1, estRecent(classes))) return true;
      premiereLigne = false;
    }
    if (m.classes[1] && !n2.empty()) {
      std::string ligne = "> " + n2;
      if (m.classes[2] && !n3.empty()) ligne += " (" + n3 + ") ";
      if (!ligneClasse(2, std::move(ligne), n2, false)) return true;
      premiereLigne = false;
    }
    if (m.classes[2] && !n3.empty()) {
      if (!ligneClasse(3, "> " + n3, n3, false)) return true;
      premiereLigne = false;
    }
  }
  // premiereLigne turns false with the first line added, so it also tells whether there was one.
  return !premiereLigne;
}

}  // namespace varlen
