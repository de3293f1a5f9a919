/*
 * Reads and writes a list of groups and items, and builds from it the tables that give the class
 * of a word, lemma, noun or dictionary class. LireFichier fills entrees_ through AjouterEntree;
 * ReconstruireIndex then walks the list in order, turns groups into classes_ and attaches each
 * item to the group above it. The query methods read only these tables, so a change to the list
 * shows in them after the next rebuild. A class number is a position in classes_ plus 1, and 0
 * means no class.
 */
#include "linguistic/scenario.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <climits>

#include "frame/catalogue.hpp"
#include "frame/contexte.hpp"
#include "frame/encodage.hpp"
#include "frame/contexte_types.hpp"
#include "frame/fichiers.hpp"
#include "linguistic/morphologie.hpp"

namespace varlen {

namespace msg {
inline constexpr int LectureImpossible = 2400;
inline constexpr int EcritureImpossible = 2401;
inline constexpr int Endommage = 2402;
inline constexpr int Sature = 2403;
inline constexpr int SignatureMaximum = 2404;
inline constexpr int Disparu = 2405;
inline constexpr int Duplique = 2406;
inline constexpr int Renumerote = 2407;
}  // namespace msg

namespace {
constexpr int32_t CAPACITE_MOTS_MIN = 65535;
constexpr int32_t CAPACITE_MOTS_MAX = 50000000;
constexpr uint32_t TAILLE_CARTE = 65536;

// A group number: optional sign and decimal digits that fit a 32-bit integer.
bool lireEntier(std::string_view s, int32_t& n) {
  if (s.empty()) return false;
  const char* debut = s.data();
  if (*debut == '+') ++debut;
  auto [p, ec] = std::from_chars(debut, s.data() + s.size(), n);
  // The whole text must be used, so 12a is refused, as is a number too large for 32 bits.
  return ec == std::errc() && p == s.data() + s.size();
}

// Used both to fill the word index and to search it, so that Porte-Monnaie and porte_monnaie meet
// under one key.
std::string motIndexe(std::string_view mot) {
  std::string s = enMinuscules(mot);
  std::replace(s.begin(), s.end(), '-', '_');
  return s;
}

uint32_t lireCarte(const std::vector<uint32_t>& carte, int64_t cle) {
  return cle >= 1 && cle < int64_t(carte.size()) ? carte[size_t(cle)] : 0;
}
}  // namespace

EntreeScenario EntreeScenario::groupe(int numero, std::string_view libelle, int profondeur,
                                      bool cache) {
  EntreeScenario e;
  // For a group the text is its number and the label its name; an item holds its own text and the
  // label of its group.
  e.texte = std::to_string(numero);
  e.libelle = std::string(libelle);
  e.drapeaux = {scn::Groupe, '#', char('0' + std::clamp(profondeur, 0, 9)),
                cache ? scn::Cache : scn::Visible};
  return e;
}

EntreeScenario EntreeScenario::item(char genre, std::string_view texte,
                                    std::string_view libelleGroupe, int profondeur) {
  EntreeScenario e;
  e.texte = std::string(texte);
  e.libelle = std::string(libelleGroupe);
  e.drapeaux = {genre, '#', char('0' + std::clamp(profondeur, 0, 9)), scn::Neutre};
  e.niveau = genre >= '1' && genre <= '3' ? uint8_t(genre - '0') : 0;
  return e;
}

namespace {
// The dictionaries of the context, as they are when the index is built.
class ReferentielContexte final : public IReferentielScenario {
 public:
  explicit ReferentielContexte(Contexte& ctx) : ctx_(ctx) {}
  // The context is asked at each call, so a dictionary loaded after construction counts. Without
  // the dictionary the answer is 0, which ReconstruireIndex reports as Disparu.
  int32_t lemmeAdjectif(std::string_view l) const override {
    return ctx_.indexAdjectifs ? ctx_.indexAdjectifs->numero(l) : 0;
  }
  int32_t lemmeVerbe(std::string_view l) const override {
    return ctx_.indexVerbes ? ctx_.indexVerbes->numero(l) : 0;
  }
  int32_t substantif(std::string_view l) const override {
    return ctx_.dictionnaireSubstantifs ? ctx_.dictionnaireSubstantifs->numero(l) : 0;
  }
  uint32_t classeDictionnaire(int niveau, std::string_view nom) const override {
    return ctx_.dictionnaireSemantique ? ctx_.dictionnaireSemantique->classeParNom(niveau, nom) : 0;
  }

 private:
  Contexte& ctx_;
};
}  // namespace

Scenario::Scenario(Contexte& ctx)
    : ctx_(ctx), referentielContexte_(std::make_unique<ReferentielContexte>(ctx)) {}
Scenario::~Scenario() = default;

void Scenario::afficher(int message, std::string_view suite) {
  std::string texte = ctx_.catalogue.message(message);
  if (!suite.empty()) {
    texte += ' ';
    texte += suite;
  }
  ctx_.informer(texte);
}

void Scenario::ViderListe() {
  entrees_.clear();
  curseur_ = 0;
  totalCaracteres_ = 0;
}

// Keeps a readable number and raises the counter to it; the first unreadable one switches
// renumbering on for the groups that follow. Texts 3, 7, x, 2 become 3, 7, 8, 9. With fusion_ set,
// renumbering starts at the first group. False means that the counter has reached the largest
// 32-bit value.
bool Scenario::numeroterGroupe(EntreeScenario& e, int32_t& compteur, bool& renumerotation,
                               int32_t& numero) {
  if (!renumerotation && !fusion_ && lireEntier(e.texte, numero)) {
    compteur = std::max(compteur, numero);
    return true;
  }
  if (compteur == INT32_MAX) return false;
  renumerotation = true;
  numero = ++compteur;
  e.texte = std::to_string(numero);
  return true;
}

bool Scenario::AjouterEntree(const EntreeScenario& source) {
  EntreeScenario e = source;
  const char g = e.genre();
  e.niveau = g >= '1' && g <= '3' ? uint8_t(g - '0') : 0;
  if (e.estGroupe()) {
    int32_t numero = 0;
    if (!numeroterGroupe(e, compteurGroupes_, renumerotation_, numero)) {
      afficher(msg::SignatureMaximum);
      return false;
    }
  } else {
    // ReconstruireIndex sizes the word index from this total.
    totalCaracteres_ += int64_t(e.texte.size()) + 1;
  }
  entrees_.push_back(std::move(e));
  return true;
}

// Fills the list but not the index. The old list goes before the file is read, so a failed read
// leaves an empty one. Damaged lines are skipped or cut and still give true, with one message at
// the end.
bool Scenario::LireFichier(const std::filesystem::path& chemin) {
  ctx_.options.setI32(opt::DateScenario, dateFichierCompacte(chemin));
  compteurGroupes_ = 0;
  renumerotation_ = false;
  ViderListe();
  const std::string nomAffiche = "\"" + utf8VersAnsi(chemin.filename().string()) + "\"";
  std::optional<std::string> contenu = lireFichierEntier(chemin);
  if (!contenu) {
    afficher(msg::LectureImpossible, nomAffiche);
    return false;
  }
  std::string_view texte = *contenu;
  std::string converti;
  // A file saved by an editor that writes UTF-8 (with or without its mark) is read as
  // such; the Scenario itself is Windows-1252.
  if (texte.substr(0, 3) == "\xEF\xBB\xBF") texte.remove_prefix(3);
  // Plain ASCII is the same in both encodings, so only valid UTF-8 with a byte of 0x80 or more is
  // converted. converti is declared outside the block because texte then points into it.
  if (estUtf8Valide(texte) &&
      std::any_of(texte.begin(), texte.end(), [](char c) { return uint8_t(c) >= 0x80; })) {
    converti = utf8VersAnsi(texte);
    texte = converti;
  }

  bool endommage = false;
  size_t i = 0;
  while (i < texte.size()) {
    // One line: CR LF, LF or a lone CR ends it; at most 511 characters are read.
    size_t fin = i;
    while (fin < texte.size() && texte[fin] != '\r' && texte[fin] != '\n') ++fin;
    std::string_view ligne = texte.substr(i, fin - i);
    i = fin;
    if (i < texte.size() && texte[i] == '\r') ++i;
    // Takes the LF only when it ends the line itself or follows the CR just passed, so an empty
    // line stays a line of its own and then counts as damage.
    if (i < texte.size() && texte[i] == '\n' && (i == fin || texte[i - 1] == '\r')) ++i;
    if (ligne.size() > size_t(LONGUEUR_LIGNE_MAX)) ligne = ligne.substr(0, LONGUEUR_LIGNE_MAX);
    if (size_t nul = ligne.find('\0'); nul != std::string_view::npos) {
      ligne = ligne.substr(0, nul);
      endommage = true;
    }

    // The four flags come first, so the tab is searched from index 4. With a tab right after them,
    // then lieu, a tab and Espace, the pieces are an empty one, lieu and Espace; the first is
    // ignored. One tab is enough for pieces[1] to exist.
    const size_t tab = ligne.size() >= 5 ? ligne.find('\t', 4) : std::string_view::npos;
    if (tab == std::string_view::npos) {
      endommage = true;
      continue;
    }
    EntreeScenario e;
    for (size_t k = 0; k < 4; ++k) e.drapeaux[k] = (k >= 1 && ligne[k] == ' ') ? '#' : ligne[k];
    std::vector<std::string> pieces;
    size_t debut = 4;
    for (size_t k = 4; k <= ligne.size(); ++k) {
      if (k == ligne.size() || ligne[k] == '\t') {
        std::string piece(ligne.substr(debut, k - debut));
        if (piece.size() > LONGUEUR_PIECE_MAX) {
          piece.resize(LONGUEUR_PIECE_MAX);
          endommage = true;
        }
        pieces.push_back(std::move(piece));
        debut = k + 1;
      }
    }
    e.texte = pieces[1];
    e.libelle = pieces.size() > 2 ? pieces[2] : pieces[1];
    // No group number is left: the rest of the file is not read, but the entries so far are kept.
    if (!AjouterEntree(e)) break;
  }
  endommage_ = endommage;
  if (endommage) afficher(msg::Endommage);
  return true;
}

std::string Scenario::texteFichier() const {
  std::string s;
  for (const EntreeScenario& e : entrees_) {
    if (e.texte.empty()) continue;
    // A zero flag is written as a space, because a NUL would cut the line on the next read.
    for (char c : e.drapeaux) s += c == '\0' ? ' ' : c;
    s += '\t';
    s += e.texte;
    s += '\t';
    s += e.libelle;
    s += "\r\n";
  }
  return s;
}

bool Scenario::EcrireFichier(const std::filesystem::path& chemin) {
  if (!ecrireFichierAtomique(chemin, texteFichier())) {
    afficher(msg::EcritureImpossible, "\"" + utf8VersAnsi(chemin.filename().string()) + "\"");
    return false;
  }
  // Taken after the write, so that the stored date is that of the new file.
  ctx_.options.setI32(opt::DateScenario, dateFichierCompacte(chemin));
  return true;
}

void Scenario::ViderIndex() {
  classes_.clear();
  mots_.reset();
  for (TrieLiee16& t : noms_) t = TrieLiee16();
  for (auto& c : parClasse_) c.clear();
  parVerbe_.clear();
  parAdjectif_.clear();
  parSubstantif_.clear();
}

// Records a problem and marks the item in the list. Groups are not marked, since their fourth flag
// says whether they are hidden. An index past the list, such as SIZE_MAX, stands for the list as a
// whole.
void Scenario::anomalie(size_t entree, int message) {
  AnomalieScenario a;
  a.message = message;
  a.entree = entree;
  if (entree < entrees_.size()) {
    a.texte = entrees_[entree].texte;
    if (!entrees_[entree].estGroupe()) entrees_[entree].drapeaux[3] = scn::Anomalie;
  } else {
    a.texte = "!";
  }
  anomalies_.push_back(std::move(a));
}

std::string Scenario::ligneAnomalie(const AnomalieScenario& a) const {
  return "\"" + a.texte + "\" " + ctx_.catalogue.message(a.message);
}

// Sets arret and adds no class when the table is full or the label is empty.
uint32_t Scenario::creerClasse(std::string_view libelle, int profondeur, uint32_t parent,
                               bool visible, uint32_t entree, bool& arret) {
  if (classes_.size() >= MAX_CLASSES) {
    afficher(msg::Sature);
    arret = true;
    return 0;
  }
  std::string nom = enMinuscules(libelle);
  if (nom.empty()) {
    arret = true;
    return 0;
  }
  ClasseScenario c;
  c.libelle = std::string(libelle);
  c.profondeur = uint8_t(profondeur);
  c.parent = parent;
  c.visible = visible;
  c.entree = entree;
  classes_.push_back(std::move(c));
  const uint32_t id = uint32_t(classes_.size());
  // The trie number starts at 1 and depends on the lower-case name; classeParNom must choose it in
  // the same way. A name that finds no room is reported, but its class stays.
  TrieLiee16& trie = noms_[size_t(numeroTrie(nom, NOMBRE_TRIES_NOMS) - 1)];
  // The 16-bit name index holds class numbers up to 65535.
  if (id > 65535 || trie.insererUnique(nom, uint16_t(id)) == ResultatInsertion::Pleine)
    anomalie(entree, msg::Sature);
  return id;
}

// Rebuilds all tables in one pass. The first item to claim a key keeps it and later ones are
// reported. When the result is false, the tables hold only what came before the stop.
bool Scenario::ReconstruireIndex(bool renumeroter) {
  anomalies_.clear();
  ViderIndex();
  compteurGroupes_ = 0;
  renumerotation_ = renumeroter;
  int64_t capacite = std::clamp<int64_t>(totalCaracteres_ + 1, CAPACITE_MOTS_MIN, CAPACITE_MOTS_MAX);
  mots_ = std::make_unique<TrieLiee32>(int32_t(capacite));
  for (TrieLiee16& t : noms_) t.creer(CAPACITE_TRIE16);
  for (auto& c : parClasse_) c.assign(TAILLE_CARTE, 0);
  parVerbe_.assign(TAILLE_CARTE, 0);
  parAdjectif_.assign(TAILLE_CARTE, 0);

  const IReferentielScenario* referentiel = referentiel_ ? referentiel_ : referentielContexte_.get();
  // pile[p] is the last class opened at depth p. With groups A, B, C at depths 0, 1, 1, both B and
  // C get A as parent, and an item at depth 2 after C goes to C.
  std::array<uint32_t, 10> pile{};
  bool ok = true;
  for (size_t k = 0; k < entrees_.size() && ok; ++k) {
    EntreeScenario& e = entrees_[k];
    bool arret = false;
    if (e.estGroupe()) {
      const int p = e.profondeur();
      const uint32_t parent = p > 0 ? pile[size_t(p - 1)] : 0;
      int32_t numero = 0;
      if (!numeroterGroupe(e, compteurGroupes_, renumerotation_, numero)) {
        afficher(msg::SignatureMaximum);
        ok = false;
        break;
      }
      const uint32_t id = creerClasse(e.libelle, p, parent, e.drapeaux[3] != scn::Cache,
                                      uint32_t(k), arret);
      if (arret) {
        // A group without a label cannot be named: the build stops there.
        if (e.libelle.empty()) anomalie(k, msg::Endommage);
        ok = false;
        break;
      }
      classes_.back().groupe = numero;
      pile[size_t(p)] = id;
      continue;
    }

    // Marks from an earlier build are cleared, so that only items failing now carry one.
    if (e.drapeaux[3] == scn::Anomalie) e.drapeaux[3] = scn::Neutre;
    if (classes_.empty()) {
      // An item before any group makes a top group of its label.
      if (e.libelle.empty()) continue;
      if (compteurGroupes_ == INT32_MAX) continue;
      // This class exists in the index only: no group entry is added to the list.
      const uint32_t id = creerClasse(e.libelle, 0, 0, true, uint32_t(k), arret);
      if (arret || id == 0) continue;
      classes_.back().groupe = ++compteurGroupes_;
      pile[0] = id;
    }
    const int p = e.profondeur();
    // An item lies one level below its group, so depth 1 reads pile[0]. At depth 0 it has no group
    // and is passed over without a report.
    const uint32_t classe = p > 0 ? pile[size_t(p - 1)] : 0;
    if (classe == 0 || e.texte.empty()) continue;

    auto associer = [&](std::vector<uint32_t>& carte, int64_t cle) {
      if (cle <= 0 || cle >= int64_t(carte.size())) {
        anomalie(k, msg::Disparu);
      } else if (carte[size_t(cle)] != 0) {
        anomalie(k, msg::Duplique);
      } else {
        carte[size_t(cle)] = classe;
      }
    };
    switch (e.genre()) {
      case scn::Adjectif:
        associer(parAdjectif_, referentiel->lemmeAdjectif(e.texte));
        break;
      case scn::Verbe:
        associer(parVerbe_, referentiel->lemmeVerbe(e.texte));
        break;
      case '1':
      case '2':
      case '3': {
        const int niveau = e.genre() - '0';
        associer(parClasse_[size_t(niveau - 1)],
                 int64_t(referentiel->classeDictionnaire(niveau, e.texte)));
        break;
      }
      case scn::Substantif: {
        // Nouns go into a hash map, so their numbers are not bound by the size of a table; emplace
        // keeps the first class.
        const int32_t n = referentiel->substantif(e.texte);
        if (n <= 0) anomalie(k, msg::Disparu);
        else if (!parSubstantif_.emplace(n, classe).second) anomalie(k, msg::Duplique);
        break;
      }
      case scn::Mot: {
        const std::string mot = motIndexe(e.texte);
        // A repeated word is only reported, whereas a full index ends the build, since the loop
        // tests ok.
        switch (mots_->insererUnique(mot, int32_t(classe))) {
          case ResultatInsertion::Ignoree:
            anomalie(k, msg::Duplique);
            break;
          case ResultatInsertion::Pleine:
            afficher(msg::Sature);
            anomalie(k, msg::Sature);
            ok = false;
            break;
          default:
            break;
        }
        break;
      }
      default:
        break;
    }
  }

  // A hidden group hides its whole subtree.
  int profondeurCachee = -1;
  // Classes stand in list order, each parent before its children. With depths 0 (hidden), 1, 2, 0,
  // the second and third are hidden, and the last, no deeper than 0, ends the run.
  for (ClasseScenario& c : classes_) {
    if (profondeurCachee >= 0 && c.profondeur > profondeurCachee) {
      c.visible = false;
      continue;
    }
    profondeurCachee = c.visible ? -1 : c.profondeur;
  }

  // Not reported when fusion_ is set, as renumbering is then expected; that flag serves for one
  // build only.
  if (renumerotation_ && !fusion_) anomalie(SIZE_MAX, msg::Renumerote);
  fusion_ = false;
  return ok;
}

bool Scenario::Charger(const std::filesystem::path& chemin) {
  if (!LireFichier(chemin)) return false;
  // Passing the flag on makes a renumbering begun while reading cover all groups: 3, 7, x, 2 first
  // become 3, 7, 8, 9 and then 1, 2, 3, 4.
  return ReconstruireIndex(renumerotation_);
}

bool Scenario::ContientMot(std::string_view mot) const {
  return mots_ && mots_->valeur(motIndexe(mot)) > 0;
}

uint32_t Scenario::ClasseDuMot(std::string_view mot) const {
  if (!mots_ || mot.empty()) return 0;
  std::string forme = motIndexe(mot);
  // The form itself comes first, so a plural listed as such wins over its singular.
  if (int32_t c = mots_->valeur(forme); c > 0) return uint32_t(c);
  std::string primaire, secondaire;
  if (ressemblePluriel(forme) && reduireSingulier(forme, primaire, secondaire)) {
    for (const std::string* s : {&primaire, &secondaire})
      if (!s->empty())
        if (int32_t c = mots_->valeur(*s); c > 0) return uint32_t(c);
  }
  return 0;
}

uint32_t Scenario::classeParNom(std::string_view libelle) const {
  std::string nom = enMinuscules(libelle);
  // A capacity of 0 means that the name tries have not been created yet.
  if (nom.empty() || noms_[0].capacite() == 0) return 0;
  return noms_[size_t(numeroTrie(nom, NOMBRE_TRIES_NOMS) - 1)].valeur(nom);
}

uint32_t Scenario::classeDeClasseDictionnaire(int niveau, uint32_t id) const {
  if (niveau < 1 || niveau > 3) return 0;
  return lireCarte(parClasse_[size_t(niveau - 1)], id);
}
uint32_t Scenario::classeDuLemmeVerbe(int32_t lemme) const { return lireCarte(parVerbe_, lemme); }
uint32_t Scenario::classeDuLemmeAdjectif(int32_t lemme) const {
  return lireCarte(parAdjectif_, lemme);
}
uint32_t Scenario::classeDuSubstantif(int32_t numero) const {
  auto it = parSubstantif_.find(numero);
  return it == parSubstantif_.end() ? 0 : it->second;
}

// Climbs from x towards the top. A hidden class met on the way, x and a included, gives false. The
// climb ends because a parent has a smaller number than its child and the top has parent 0.
bool Scenario::estSous(uint32_t x, uint32_t a) const {
  for (uint32_t c = x; c >= 1 && c <= classes_.size(); c = classes_[c - 1].parent) {
    if (!classes_[c - 1].visible) return false;
    if (c == a) return true;
  }
  return false;
}

// Same climb, without regard to hidden groups.
bool Scenario::estDescendantOuEgal(uint32_t x, uint32_t a) const {
  for (uint32_t c = x; c >= 1 && c <= classes_.size(); c = classes_[c - 1].parent)
    if (c == a) return true;
  return false;
}

}  // namespace varlen
