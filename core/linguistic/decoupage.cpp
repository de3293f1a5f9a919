/*
 * Cuts Windows-1252 text into words, sentences and propositions. Decoupeur reads characters and
 * hands over each word with the punctuation that stands in front of it. TamponPhrase gathers a
 * sentence, looks its words up, corrects fixed words and joins compounds; TamponPropositions then
 * keeps one reading per word, decides the cuts and writes to the text store and the statistics. A
 * "/" slot closes a sentence or a proposition at each stage. DebutDocument comes before the first
 * Lire and FinDocument after the last, since both buffers hold words back until a sentence is
 * complete.
 */
#include "linguistic/decoupage.hpp"

#include <cstring>

#include "analysis/statistiques.hpp"
#include "frame/catalogue.hpp"
#include "frame/contexte.hpp"
#include "frame/encodage.hpp"
#include "frame/interfaces.hpp"
#include "linguistic/desambiguisation.hpp"
#include "linguistic/lemmes.hpp"
#include "linguistic/pile_mots.hpp"

namespace varlen {

namespace {

constexpr uint8_t kInterrogationInversee = 191;  // ¿
constexpr uint8_t kExclamationInversee = 161;    // ¡
constexpr uint8_t kGuillemetOuvrant = 171;       // «
constexpr uint8_t kGuillemetFermant = 187;       // »
constexpr int kLangueSansExceptionNombre = 251;

bool commencePar(std::string_view s, char c) { return !s.empty() && s[0] == c; }
bool commencePar(std::string_view s, std::string_view debut) { return s.substr(0, debut.size()) == debut; }

// Equality with a lower-case ASCII reference, whatever the case of the word.
bool egal(std::string_view mot, std::string_view reference) {
  if (mot.size() != reference.size()) return false;
  for (size_t i = 0; i < mot.size(); ++i)
    if (char(minuscule1252(uint8_t(mot[i]))) != reference[i]) return false;
  return true;
}

bool porteMot(const MotProposition& m) { return !m.vide && m.texte[0] != 0 && !m.estFinProposition(); }

// A full stop after an abbreviation ("Dr.", "Mme.") ends no sentence. Nouns marked plural
// only or invariable ("gens", "fois", "temps") are common at the end of a sentence: their
// mark keeps their lemma whole and says nothing about a following full stop.
bool abreviation(const CategorieMot& c) { return c.estNom() && (c.attribut3 & 3) == 1; }
bool adjectifNumerique(const CategorieMot& c) { return c.code == code::Adjectif && c.sousCode == 3; }
bool nomOuAdjectif(const CategorieMot& c) { return c.estNom() || c.code == code::Adjectif; }

// Leaves the word a single reading. The argument may be one of the word's own readings, as with
// "si" below: it is copied into lectures[0] before the others are cleared, and that order must
// stay.
void fixer(MotProposition& m, const CategorieMot& c) {
  m.lectures[0] = c;
  for (int k = 1; k < MAX_LECTURES; ++k) m.lectures[k] = CategorieMot{};
  m.derniereLecture = 0;
}

// Copies the punctuation without the given marks. The scanner supplies at most seven marks, which
// fit in r. When nothing remains the result is one blank, so the word still has a separator.
void retirer(MotProposition& m, std::string_view marques, bool blancs) {
  char r[8];
  size_t n = 0;
  for (char c : m.ponct()) {
    if (marques.find(c) != std::string_view::npos) continue;
    if (blancs && c == ' ') continue;
    r[n++] = c;
  }
  m.setPonctuation(n ? std::string_view(r, n) : std::string_view(" "));
}

// Direct lookup of a form (no reduction, no fallback) with the mark that longer entries
// begin with it.
uint16_t chercherDirect(const Lexique& lx, std::string_view forme, bool* prefixe) {
  return lx.codeDirectEtDebut(forme, prefixe);
}

// The common ground of the address test of both buffers: word k of slots m[0..n).
bool estAdresse(const MotProposition* m, int n, int k) {
  if (k < 0 || k >= n) return false;
  const std::string_view pk = m[k].ponct();
  const bool suivant = k + 1 < n;
  const std::string_view pk1 = suivant ? m[k + 1].ponct() : std::string_view();
  const std::string_view w1 = suivant ? m[k + 1].mot() : std::string_view();
  // Punctuation stands in front of its word, so pk is what precedes word k and pk1 what follows
  // it. Here word k lies between "@" and ".".
  if (commencePar(pk, '@') && commencePar(pk1, '.')) return true;
  if (egal(m[k].mot(), "www")) return true;
  if (commencePar(pk1, '.') && w1.size() < 5 && (egal(w1, "html") || egal(w1, "htm") || egal(w1, "pdf")))
    return true;
  // These four endings are accepted whatever the punctuation before them, whereas the file endings
  // above need a full stop.
  if (egal(w1, "com") || egal(w1, "edu") || egal(w1, "fr") || egal(w1, "be")) return true;
  return commencePar(pk, "://") || commencePar(pk1, "://");
}

// The dollar, euro, pound and yen signs in Windows-1252.
bool devise(uint8_t c) { return c == 36 || c == 128 || c == 163 || c == 165; }

const MatricesDesambiguisation& matricesVides() {
  static const MatricesDesambiguisation m{};
  return m;
}

}  // namespace

// The tools borrow pointers from the context, which must outlive them. The language code is
// copied: a later change of the setting does not reach tools already built.
OutilsDecoupage OutilsDecoupage::depuis(Contexte& ctx) {
  OutilsDecoupage o;
  o.lexique = ctx.lexique.get();
  o.matrices = ctx.matrices.get();
  o.verbes = ctx.indexVerbes.get();
  o.adjectifs = ctx.indexAdjectifs.get();
  o.pile = &ctx.pileMots;
  o.statistiques = ctx.statistiques.get();
  o.delimiteurs = ctx.delimiteurs.get();
  o.demandeArret = &ctx.scalaires.demandeArret;
  o.codeLangue = ctx.reglages.codeLangue();
  o.catalogue = &ctx.catalogue;
  o.boites = ctx.boites;
  return o;
}

// ===========================================================================
// Sentence buffer

TamponPhrase::TamponPhrase(OutilsDecoupage& outils, TamponPropositions& suivant)
    : outils_(outils),
      suivant_(suivant),
      mots_(new MotProposition[TAILLE_TAMPON]),
      tenu_(new MotProposition) {
  Reinitialiser();
}

// Drops the words only. The lookup memories are kept from one document to the next, because their
// answers depend on the lexicon and not on the text.
void TamponPhrase::Reinitialiser() {
  nombre_ = 0;
  aTenu_ = false;
}

void TamponPhrase::Ajouter(std::string_view mot, std::string_view ponctuation, bool espace) {
  if (nombre_ >= MOTS_PAR_PHRASE) vider();  // never reached: the buffer is flushed at 125
  MotProposition& s = mots_[size_t(nombre_)];
  s.effacer();
  s.setTexte(mot);
  s.setPonctuation(ponctuation.empty() ? std::string_view(" ") : ponctuation);
  s.vide = mot.empty() ? 1 : 0;
  lu_[nombre_] = false;
  entree_[nombre_] = -1;
  espace_[nombre_] = espace;
  const int a = nombre_++;
  if (s.estFinProposition()) {
    vider();
    return;
  }
  // A full buffer is cut where it stands. The closing "/" then takes the slot after the last word,
  // so TAILLE_TAMPON has to be larger than MOTS_PAR_PHRASE.
  if (nombre_ >= MOTS_PAR_PHRASE) {
    vider();
    return;
  }
  // A sentence end is seen only when the next word arrives, as the mark belongs to that word. In
  // "Il dort. Elle lit", "Elle" comes with ". ": the sentence is flushed as "Il dort /", and
  // "Elle" waits in tenu_ until vider puts it in slot 0.
  if (finDePhrase(a)) {
    // The word opens the next sentence; its slot closes this one.
    *tenu_ = s;
    espaceTenu_ = espace;
    aTenu_ = true;
    s.effacer();
    s.setTexte("/");
    s.setPonctuation(tenu_->ponct());
    vider();
  }
}

void TamponPhrase::Terminer(std::string_view ponctuation) {
  if (nombre_ == 0 && !aTenu_) return;
  Ajouter("/", ponctuation);
}

// Open addressing with linear probing. The table holds entry numbers plus one, 0 being a free
// slot, and its size is a power of two so that the mask can stand for a modulo. The loop ends
// because at least half of the slots are free. Length and bytes are both compared, so keys with
// equal hashes stay apart.
template <typename Valeur>
int32_t MemoireTextes<Valeur>::chercher(std::string_view cle, uint64_t h) const {
  if (table_.empty()) return -1;
  const size_t masque = table_.size() - 1;
  for (size_t i = size_t(h) & masque;; i = (i + 1) & masque) {
    const uint32_t e = table_[i];
    if (e == 0) return -1;
    const Entree& x = entrees_[e - 1];
    if (x.longueur == cle.size() && std::memcmp(x.cle, cle.data(), cle.size()) == 0) return int32_t(e - 1);
  }
}

// Adds without looking for the key, so the caller must have searched first or the key would be
// stored twice. Returns -1 when the memory is full or the key too long; callers then go on with
// the value they have computed.
template <typename Valeur>
int32_t MemoireTextes<Valeur>::ajouter(std::string_view cle, uint64_t h, const Valeur& v) {
  if (entrees_.size() >= capacite_ || cle.size() > TAILLE_CLE) return -1;
  // Growing the vector moves its entries: a reference obtained from valeur() holds only until the
  // next addition. The table starts at 32768 slots, and the 16385th entry doubles it to 65536.
  if (entrees_.empty()) entrees_.reserve(16384);
  if ((entrees_.size() + 1) * 2 > table_.size()) {
    // Keep the table at most half full.
    std::vector<uint32_t> t(table_.empty() ? 32768 : table_.size() * 2, 0);
    const size_t masque = t.size() - 1;
    for (size_t k = 0; k < entrees_.size(); ++k) {
      size_t i = size_t(hacher(std::string_view(entrees_[k].cle, entrees_[k].longueur))) & masque;
      while (t[i]) i = (i + 1) & masque;
      t[i] = uint32_t(k + 1);
    }
    table_.swap(t);
  }
  Entree& x = entrees_.emplace_back();
  std::memcpy(x.cle, cle.data(), cle.size());
  x.longueur = uint8_t(cle.size());
  x.valeur = v;
  const size_t masque = table_.size() - 1;
  size_t i = size_t(h) & masque;
  while (table_[i]) i = (i + 1) & masque;
  table_[i] = uint32_t(entrees_.size());
  return int32_t(entrees_.size() - 1);
}

// Looks up two joined words, remembering the answer under their entry numbers in lectures_ rather
// than under the text. `forme` must be word i, one joint and word j. The numbers stand for the
// text only while the slots hold what lire put there, which is why each change of a slot's text
// sets its entree_ to -1 and sends it to the direct lookup.
uint16_t TamponPhrase::chercherPaire(int i, int j, std::string_view forme, bool* prefixe) {
  const int32_t ei = entree_[i], ej = entree_[j];
  if (ei < 0 || ej < 0 || nombrePaires_ >= TAILLE_MAX_MEMOIRE)
    return chercherDirect(*outils_.lexique, forme, prefixe);
  const char joint = forme[mots_[size_t(i)].mot().size()];
  // First entry in the high half, second shifted by one, joint in the lowest bit. Entries 2 and 5
  // with "-" give 2 * 2^32 + 11, plus 1. The added 1 keeps 0 free to mean an empty slot.
  const uint64_t cle = (uint64_t(uint32_t(ei)) << 32 | uint64_t(uint32_t(ej)) << 1 | (joint == '-')) + 1;
  if ((nombrePaires_ + 1) * 2 > clesPaires_.size()) {
    // Keep the table at most half full.
    std::vector<uint64_t> cles(clesPaires_.empty() ? 4096 : clesPaires_.size() * 2, 0);
    std::vector<uint32_t> valeurs(cles.size());
    const size_t masque = cles.size() - 1;
    for (size_t k = 0; k < clesPaires_.size(); ++k) {
      if (!clesPaires_[k]) continue;
      // The product mixes its high bits best, so the index is taken from bit 20 upwards. The
      // search below must use the same formula or it would miss the keys moved here.
      size_t x = size_t(clesPaires_[k] * 0x9E3779B97F4A7C15ull >> 20) & masque;
      while (cles[x]) x = (x + 1) & masque;
      cles[x] = clesPaires_[k];
      valeurs[x] = valeursPaires_[k];
    }
    clesPaires_.swap(cles);
    valeursPaires_.swap(valeurs);
  }
  const size_t masque = clesPaires_.size() - 1;
  size_t x = size_t(cle * 0x9E3779B97F4A7C15ull >> 20) & masque;
  while (clesPaires_[x] && clesPaires_[x] != cle) x = (x + 1) & masque;
  if (!clesPaires_[x]) {
    bool p = false;
    const uint16_t code = chercherDirect(*outils_.lexique, forme, &p);
    clesPaires_[x] = cle;
    // The lexicon code fills the low 16 bits, and bit 16 says that longer entries begin with this
    // form. A code of 0 is kept as well, so failed lookups are not repeated.
    valeursPaires_[x] = code | (p ? 0x10000u : 0u);
    ++nombrePaires_;
  }
  if (prefixe) *prefixe = (valeursPaires_[x] & 0x10000u) != 0;
  return uint16_t(valeursPaires_[x]);
}


// Looks a slot up once. The lookup may rewrite the text, so a second pass would start from a
// changed word. Punctuation is left out of the memory because it belongs to the occurrence and not
// to the word.
void TamponPhrase::lire(int k) {
  if (lu_[k]) return;
  lu_[k] = true;
  MotProposition& m = mots_[size_t(k)];
  const bool apostropheSuit = k + 1 < nombre_ && commencePar(mots_[size_t(k + 1)].ponct(), '\'');
  // Key: the word as written, preceded by a mark of the apostrophe for one-letter words.
  char cle[TAILLE_MOT + 1];
  const std::string_view w = m.mot();
  // The apostrophe after the word is passed to LireMot and can change the answer for a single
  // letter, so "l" before an apostrophe and "l" alone have separate keys.
  cle[0] = (apostropheSuit && w.size() == 1) ? '\'' : ' ';
  std::memcpy(cle + 1, w.data(), w.size());
  const std::string_view vueCle(cle, w.size() + 1);
  const uint64_t h = MemoireTextes<Lecture>::hacher(vueCle);
  int32_t e = lectures_.chercher(vueCle, h);
  if (e >= 0) {
    const Lecture& l = lectures_.valeur(e);
    std::memcpy(m.texte, l.texte, size_t(l.longueur) + 1);
    std::memcpy(m.lectures, l.lectures, sizeof m.lectures);
    m.derniereLecture = l.derniereLecture;
    m.casse = l.casse;
    m.trouve = l.trouve;
  } else {
    LireMot(*outils_.lexique, m, apostropheSuit);
    Lecture l;
    std::memcpy(l.texte, m.texte, TAILLE_MOT);
    l.longueur = uint8_t(m.mot().size());
    std::memcpy(l.lectures, m.lectures, sizeof l.lectures);
    l.derniereLecture = m.derniereLecture;
    l.casse = m.casse;
    l.trouve = m.trouve;
    // -1 means that composesPossibles has not asked yet; index 0 is for the joint "_" and index 1
    // for "-".
    l.composes[0] = l.composes[1] = -1;
    e = lectures_.ajouter(vueCle, h, l);
  }
  // Stays -1 when the memory is full; pairs with this word are then looked up directly.
  entree_[k] = e;
}

// Serves forms of three words or more, which the pair key cannot hold, and is therefore keyed by
// the text itself. The value is packed as in chercherPaire.
uint16_t TamponPhrase::chercherProlongement(std::string_view forme, bool* prefixe) {
  const uint64_t h = MemoireTextes<uint32_t>::hacher(forme);
  int32_t e = prolongements_.chercher(forme, h);
  if (e < 0) {
    bool p = false;
    const uint16_t code = chercherDirect(*outils_.lexique, forme, &p);
    e = prolongements_.ajouter(forme, h, code | (p ? 0x10000u : 0u));
    if (e < 0) {  // the table is full
      *prefixe = p;
      return code;
    }
  }
  const uint32_t v = prolongements_.valeur(e);
  *prefixe = (v & 0x10000u) != 0;
  return uint16_t(v);
}

// A cheap refusal before any form is built. False means that no entry begins with the word and
// this joint; true means only that joining is worth a try, and words too short or too long for the
// test get true without a lookup.
bool TamponPhrase::composesPossibles(int i, char joint) {
  const std::string_view forme = mots_[size_t(i)].mot();
  // The segment of a form follows its first three characters: "xy_" lies with every
  // "xy_..." only when the form has two characters or more.
  if (forme.size() < 2 || forme.size() + 1 >= size_t(LONGUEUR_MOT_MAX)) return true;
  // The answer is kept with the word's lookup.
  const int32_t e = entree_[i];
  Lecture* l = e >= 0 ? &lectures_.valeur(e) : nullptr;
  int8_t* connu = l ? &l->composes[joint == '-' ? 1 : 0] : nullptr;
  if (connu && *connu >= 0) return *connu != 0;
  char cle[TAILLE_MOT + 1];
  std::memcpy(cle, forme.data(), forme.size());
  cle[forme.size()] = joint;
  // Only the prefix test: no entry ends with the joint itself.
  const bool prefixe = outils_.lexique->debutDEntrees(std::string_view(cle, forme.size() + 1));
  if (connu) *connu = prefixe ? 1 : 0;
  return prefixe;
}

bool TamponPhrase::debutDeLocution(int i) {
  const int j = i + 1;
  const size_t n = mots_[size_t(i)].mot().size();
  // Length is tested here because composesPossibles answers true for these lengths without having
  // looked, and an unknown word needs real evidence of a longer entry.
  if (j >= nombre_ || !porteMot(mots_[size_t(j)]) || n < 2 || n + 1 >= size_t(LONGUEUR_MOT_MAX)) return false;
  return composesPossibles(i, commencePar(mots_[size_t(j)].ponct(), '-') ? '-' : '_');
}

bool TamponPhrase::adresse(int k) const { return estAdresse(mots_.get(), nombre_, k); }

bool TamponPhrase::adjectifNumeriqueChiffre(int k) {
  if (k < 0 || k >= nombre_) return false;
  const MotProposition& m = mots_[size_t(k)];
  if (outils_.lexique->classes()[uint8_t(m.texte[0])] != 5) return false;
  if (lu_[k]) return adjectifNumerique(m.lectures[0]);
  // The last word's next punctuation is not known yet: look a copy up (a word starting
  // with a digit is never an elided form, so the result is the same).
  MotProposition copie = m;
  LireMot(*outils_.lexique, copie, false);
  return adjectifNumerique(copie.lectures[0]);
}

// Tells whether the mark in front of word a lies inside a number. The second test covers amounts:
// "$3.50" arrives as "$3" and "50", and "$3" does not begin with a digit, so the first test fails
// on it.
bool TamponPhrase::dansNombre(int a) {
  if (a < 1) return false;
  if (adjectifNumeriqueChiffre(a - 1) && adjectifNumeriqueChiffre(a)) return true;
  const MotProposition& p = mots_[size_t(a - 1)];
  const auto& classes = outils_.lexique->classes();
  return devise(uint8_t(p.texte[0])) && classes[uint8_t(p.texte[1])] == 5 &&
         classes[uint8_t(mots_[size_t(a)].texte[0])] == 5;
}

bool TamponPhrase::finDePhrase(int a) {
  const std::string_view p = mots_[size_t(a)].ponct();
  // The scanner turns a full stop followed by a blank into ". ". A bare "." is thus glued to the
  // next word, as in "3.5", and is left for the later stage to judge. A sentence also needs two
  // words before it can end.
  if (p == "." || a < 2) return false;
  for (size_t i = 0; i < p.size() && i < 7; ++i) {
    switch (p[i]) {
      case '!':
      case ';':
      case '?':
        return true;
      case ',':
        // Past slot 95 a comma is enough, so that a very long sentence breaks at a comma rather
        // than at the limit of the buffer.
        if (a > 95) return true;
        break;
      case '.': {
        if (adresse(a - 1) || adresse(a - 2) || dansNombre(a)) break;
        // The test needs the category of the previous word before the flush. Word a is already in
        // its slot, so the apostrophe that may follow word a - 1 is known and the lookup is final.
        lire(a - 1);
        const MotProposition& prec = mots_[size_t(a - 1)];
        // A single letter before the stop, as in "p. 12", does not end the sentence; the loop goes
        // on to the marks behind the stop.
        if (abreviation(prec.lectures[0]) || prec.mot().size() < 2) break;
        return true;
      }
      case ':':
        if (p.substr(i + 1, 2) == "//") return false;
        if (adresse(a - 1)) break;
        // Keeps "10:30" in one sentence when both parts read as numbers, except in the language
        // that has no such exception.
        if (outils_.codeLangue != kLangueSansExceptionNombre && dansNombre(a)) break;
        return true;
      default:
        break;
    }
  }
  return false;
}

// Index of the next slot that carries a word, passing over slots emptied by compounds; -1 at the
// closing "/" or at the end of the buffer.
int TamponPhrase::motSuivant(int i) const {
  for (int k = i + 1; k < nombre_; ++k) {
    if (mots_[size_t(k)].estFinProposition()) return -1;
    if (porteMot(mots_[size_t(k)])) return k;
  }
  return -1;
}

void TamponPhrase::vider() {
  if (nombre_ == 0) return;
  // 1. No sentence-ending mark in front of the first word.
  retirer(mots_[0], "!(),.:;?]}\xBB", false);
  // 2. The closing "/".
  if (!mots_[size_t(nombre_ - 1)].estFinProposition()) {
    MotProposition& f = mots_[size_t(nombre_)];
    f.effacer();
    f.setTexte("/");
    f.setPonctuation(" ");
    lu_[nombre_] = false;
    entree_[nombre_] = -1;
    ++nombre_;
  }
  // 3. Lookup, fixed-word rules, compounds.
  for (int k = 0; k < nombre_; ++k)
    if (porteMot(mots_[size_t(k)])) lire(k);
  // The loop above has read all the words first, because the rules look at the readings of both
  // neighbours. Each word is corrected before it is joined, and slots that a compound has emptied
  // are skipped when their turn comes.
  for (int i = 0; i < nombre_; ++i) {
    if (!porteMot(mots_[size_t(i)])) continue;
    reglesMotsFixes(i);
    // Compounds start at a word the lexicon found, and also at an unknown word that
    // only exists as the first part of locutions ("aujourd" of "aujourd'hui", "week" of
    // "week-end"): cutting those into two unknown nouns would be plainly wrong.
    if (mots_[size_t(i)].trouve || debutDeLocution(i)) motsComposes(i);
  }
  // 4. Gerunds.
  gerondifs();
  // 5. The sentence goes to the proposition buffer, up to its first "/".
  for (int k = 0; k < nombre_; ++k) {
    const MotProposition& m = mots_[size_t(k)];
    // True means that the proposition buffer used the slot for a closing "/" and did not keep the
    // word. The second call puts it in slot 0, where no sentence end is accepted, so two calls are
    // enough.
    if (suivant_.Ajouter(m)) suivant_.Ajouter(m);
    if (m.estFinProposition()) break;
  }
  // 6. The held word opens the next sentence.
  nombre_ = 0;
  if (aTenu_) {
    mots_[0] = *tenu_;
    // The held word was copied before any lookup; it is read with its new sentence, once its
    // follower is known.
    lu_[0] = false;
    entree_[0] = -1;
    espace_[0] = espaceTenu_;
    nombre_ = 1;
    aTenu_ = false;
  }
}

// Corrects short frequent words from their neighbours. p is the punctuation before the word and ps
// the punctuation after it, taken from the next slot. That slot may be the closing "/", so s can
// be set while `dernier` is true: rules that only need the marks test s, those that need a real
// word test `dernier`.
void TamponPhrase::reglesMotsFixes(int i) {
  MotProposition& m = mots_[size_t(i)];
  const std::string_view w = m.mot();
  const std::string_view p = m.ponct();
  MotProposition* s = i + 1 < nombre_ ? &mots_[size_t(i + 1)] : nullptr;
  const std::string_view ps = s ? s->ponct() : std::string_view();
  const bool dernier = !s || !porteMot(*s);
  const CategorieMot& lecture = m.lectures[0];
  const auto& classes = outils_.lexique->classes();
  // Every rule but the one on numbers is about a word of at most six letters.
  if (w.size() > 6 && !adjectifNumerique(lecture)) return;

  // 1. "c++" and "c#".
  if (w == "c" && s) {
    size_t consommes = commencePar(ps, "++") ? 2 : commencePar(ps, '#') ? 1 : 0;
    if (consommes) {
      m.setTexte(consommes == 2 ? "c++" : "c#");
      entree_[i] = -1;
      fixer(m, CategorieMot::nomInconnu());
      std::string blancs(ps);
      // The signs now belong to the word, so they are blanked in the next slot; otherwise they
      // would be stored twice. The length of the punctuation does not change.
      for (size_t k = 0; k < consommes; ++k) blancs[k] = ' ';
      s->setPonctuation(blancs);
      return;
    }
  }
  // 2. Initials, and "n" before a number.
  if (w.size() == 1 && classes[uint8_t(w[0])] != 5 && (i == 0 || commencePar(p, '.')) &&
      commencePar(ps, '.')) {
    // In "S.A.R.L." at the head of a sentence, "S" qualifies by its position and the other letters
    // by the stop before them; all four become unknown nouns.
    fixer(m, CategorieMot::nomInconnu());
    return;
  }
  if (w == "n" && s && porteMot(*s) && estNombre(s->mot(), classes)) {
    fixer(m, CategorieMot::nomInconnu());
    return;
  }
  // "est" after a preposition and "l'" is the cardinal point ("à l'est", "de l'est").
  if (w == "est" && commencePar(p, '\'') && i >= 2 && mots_[size_t(i - 1)].mot() == "l") {
    const MotProposition& q = mots_[size_t(i - 2)];
    // Not after a connector: "comme l'est la mer".
    if (q.aLecture(code::Preposition) && !q.aLecture(code::Connecteur) && !motOutilCodePreposition(q.mot())) {
      fixer(m, CategorieMot::nomInconnu());
      return;
    }
  }
  // 3. Rules that need a following word.
  if (!dernier) {
    const CategorieMot& ls = s->lectures[0];
    if (w.size() >= 3 && commencePar(ps, '-') && (w == "euro" || w == "micro" || w == "techno")) {
      fixer(m, CategorieMot::adjectifObjectif());
    } else if (adjectifNumerique(lecture) && m.derniereLecture > 0 &&
               (adjectifNumerique(ls) ||
                (i > 0 && porteMot(mots_[size_t(i - 1)]) && adjectifNumerique(mots_[size_t(i - 1)].lectures[0])))) {
      // A number word that also has other readings is settled as a number because a neighbour is
      // one too; alone, it keeps them all for the later choice.
      fixer(m, CategorieMot::adjectifNumerique());
    } else if (w == "est" && m.casse != 0 && i > 0) {
      // Slot 0 is left out, since there the case of the word may come only from its place at the
      // head of the sentence.
      fixer(m, CategorieMot::nomInconnu());
    } else if (w == "t" && commencePar(p, '-') && commencePar(ps, '-') && ls.code == code::Pronom) {
      fixer(m, CategorieMot::motOutil());
    } else if (w == "as" && commencePar(ps, '-') && s->mot() == "tu") {
      fixer(m, CategorieMot::presentStatif());
    } else if (w == "ca" && m.casse != 0 && i > 0) {
      fixer(m, CategorieMot::nomInconnu());
    } else if (w == "si" && m.derniereLecture >= 1 &&
               (ls.code == code::Adjectif || ls.code == code::Modalisation || ls.code == code::Verbe)) {
      // The condition on derniereLecture guarantees that a second reading exists to be kept.
      fixer(m, m.lectures[1]);
    } else if (w == "ne" || (w == "n" && commencePar(ps, '\''))) {
      static constexpr std::string_view kNegations[] = {"pas",    "plus",     "point",
                                                        "jamais", "gu\xE8re", "rien"};
      int k = i;
      // Looks at up to four words after "ne" and stops at the first negation: in "ne les voit pas"
      // it is the third. Both words are settled together; without a negation, "ne" keeps its
      // readings.
      for (int compte = 0; compte < 4; ++compte) {
        k = motSuivant(k);
        if (k < 0) break;
        const std::string_view x = mots_[size_t(k)].mot();
        bool negation = false;
        for (std::string_view n : kNegations) negation = negation || x == n;
        if (negation) {
          fixer(m, CategorieMot::motOutil());
          fixer(mots_[size_t(k)], CategorieMot::modalisation(6));
          break;
        }
      }
    } else if (w == "or" && commencePar(p, '\'')) {
      fixer(m, CategorieMot::nomInconnu());
    }
  }
  // 4. "a" opening a sentence is the preposition "à".
  if (w == "a" && i == 0 && s && ps == " " && s->mot() != "t") {
    m.setTexte("\xE0");
    // The text no longer matches its memory entry. Left in place, the number would make
    // chercherPaire answer for "a" instead of "à".
    entree_[i] = -1;
    fixer(m, CategorieMot::motOutil());
  }
}

// Joins word i with the words after it and keeps the longest form found in the lexicon. A hit does
// not end the loop: with A_B found and A_B_C neither found nor the start of an entry, the loop
// stops and A_B is used. Without a hit, hyphenated variants and then numbers are tried.
void TamponPhrase::motsComposes(int i) {
  MotProposition& m = mots_[size_t(i)];
  std::string forme(m.mot());
  uint8_t apostrophe = 0;
  int fin = -1;
  std::string trouve;
  uint8_t apostropheTrouve = 0;
  // 1-2. Join the next words while the lexicon holds longer entries that begin so.
  const int premier = i + 1;
  const bool possible =
      premier < nombre_ && porteMot(mots_[size_t(premier)]) &&
      composesPossibles(i, commencePar(mots_[size_t(premier)].ponct(), '-') ? '-' : '_');
  for (int j = premier; possible && j < nombre_; ++j) {
    const MotProposition& s = mots_[size_t(j)];
    if (!porteMot(s)) break;
    const std::string_view p = s.ponct();
    if (forme.size() + 1 + s.mot().size() >= size_t(LONGUEUR_MOT_MAX)) break;
    // Position of the joint that replaces the apostrophe: for "aujourd'hui" the form becomes
    // "aujourd_hui" and the value is 7. It is saved with each hit, so that an apostrophe met
    // beyond the longest form does not count.
    if (p == "'") apostrophe = uint8_t(forme.size());
    forme += commencePar(p, '-') ? '-' : '_';
    forme += s.mot();
    bool prefixe = false;
    const uint16_t code = j == premier ? chercherPaire(i, j, forme, &prefixe) : chercherProlongement(forme, &prefixe);
    if (code != 0) {
      fin = j;
      trouve = forme;
      apostropheTrouve = apostrophe;
    } else if (!prefixe) {
      break;
    }
  }
  if (fin >= 0) {
    remplacerParCompose(i, fin, trouve, apostropheTrouve, false);
    return;
  }
  // 3. Nothing found: hyphenated forms, then numbers.
  const int j = i + 1;
  if (j >= nombre_ || !porteMot(mots_[size_t(j)])) return;
  const MotProposition& s = mots_[size_t(j)];
  const std::string_view p = s.ponct();
  if (commencePar(p, '-')) {
    // An unknown first part may be half of a word that the lexicon writes in one piece, so the two
    // parts are tried without the hyphen. Single letters are excluded.
    if (m.lectures[0].code == code::Inconnu && m.mot().size() >= 2 && s.mot().size() >= 2 &&
        m.mot().size() + s.mot().size() <= size_t(LONGUEUR_MOT_MAX)) {
      std::string attache = std::string(m.mot()) + std::string(s.mot());
      if (chercherDirect(*outils_.lexique, attache, nullptr) != 0) {
        remplacerParCompose(i, j, attache, 0, false);
        return;
      }
    }
    std::string echange = std::string(m.mot()) + "-" + std::string(s.mot());
    if (echange.size() > size_t(LONGUEUR_MOT_MAX)) return;
    // Exchanges the two joints: "week-end" becomes "week_end", which finds an entry recorded with
    // a blank although the text has a hyphen.
    for (size_t k = 1; k < echange.size(); ++k) {
      if (echange[k] == '-')
        echange[k] = '_';
      else if (echange[k] == '_')
        echange[k] = '-';
    }
    if (chercherDirect(*outils_.lexique, echange, nullptr) != 0) remplacerParCompose(i, j, echange, 0, false);
    return;
  }
  // A blank, the usual case, comes before "$" in the character order and leaves here; the
  // separators accepted in numbers all come after it.
  if (p.empty() || uint8_t(p[0]) < uint8_t('$')) return;
  joindreNombres(i);
}

// Joins numbers cut at their separators: "1.234.567" and "1.234,56" each become one word. Whatever
// stops the loop, the part joined so far is kept.
bool TamponPhrase::joindreNombres(int i) {
  const auto& classes = outils_.lexique->classes();
  std::string forme(mots_[size_t(i)].mot());
  if (!estNombre(forme, classes)) return false;
  int points = 0, virgules = 0, deuxPoints = 0, fin = -1;
  for (int j = i + 1; j < nombre_; ++j) {
    const MotProposition& s = mots_[size_t(j)];
    if (!porteMot(s) || !estNombre(s.mot(), classes)) break;
    // The separator must stand alone between the two numbers: "3, 4" is an enumeration.
    const std::string_view p = s.ponct();
    if (p.size() != 1 || espace_[j]) break;
    const char sep = p[0];
    if (sep == '.') {
      if (virgules || deuxPoints) break;
      ++points;
    } else if (sep == ',') {
      if (virgules || deuxPoints) break;
      ++virgules;
    } else if (sep == ':') {
      // A form with a colon is limited to five characters. "12:30" is joined; adding ":45" would
      // give eight, so the seconds stay apart.
      if (deuxPoints >= 2 || virgules || forme.size() + 1 + s.mot().size() > 5) break;
      ++deuxPoints;
    } else {
      break;
    }
    if (forme.size() + 1 + s.mot().size() >= size_t(LONGUEUR_MOT_MAX)) break;
    forme += sep;
    forme += s.mot();
    fin = j;
    if (sep == ',') break;  // nothing more after a decimal comma
  }
  if (fin < 0) return false;
  remplacerParCompose(i, fin, forme, 0, true);
  return true;
}

// Puts the joined form in slot i and empties the others without moving anything, so the indexes
// held by the loops of the callers stay valid. The compound takes the highest case value of its
// parts.
void TamponPhrase::remplacerParCompose(int i, int dernier, std::string_view forme,
                                       uint8_t apostrophe, bool numerique) {
  MotProposition& m = mots_[size_t(i)];
  uint8_t casse = 0;
  for (int k = i; k <= dernier; ++k)
    if (mots_[size_t(k)].casse > casse) casse = mots_[size_t(k)].casse;
  m.setTexte(forme);
  entree_[i] = -1;
  if (numerique) {
    fixer(m, CategorieMot::adjectifNumerique());
  } else {
    const bool apostropheSuit =
        dernier + 1 < nombre_ && commencePar(mots_[size_t(dernier + 1)].ponct(), '\'');
    LireMot(*outils_.lexique, m, apostropheSuit, false);
  }
  // Set after the lookup, which fills in these same fields for the form it was given.
  m.trouve = 1;
  m.casse = casse;
  m.apostrophe = apostrophe;
  for (int k = i + 1; k <= dernier; ++k) {
    MotProposition& a = mots_[size_t(k)];
    a.texte[0] = 0;
    a.vide = 1;
    fixer(a, CategorieMot{});
  }
}

// After a preposition that introduces a gerund, offers the next two words in turn and stops at the
// first one accepted. One word may thus stand between, as in "en le lisant".
void TamponPhrase::gerondifs() {
  for (int i = 0; i < nombre_; ++i) {
    const MotProposition& m = mots_[size_t(i)];
    if (!porteMot(m) || m.lectures[0].code != code::Preposition || m.lectures[0].attribut2 != 1)
      continue;
    int k = i;
    for (int n = 0; n < 2; ++n) {
      k = motSuivant(k);
      if (k < 0) break;
      if (fixerGerondif(mots_[size_t(k)])) break;
    }
  }
}

// ===========================================================================
// Proposition buffer

TamponPropositions::TamponPropositions(OutilsDecoupage& outils)
    : outils_(outils), mots_(new MotProposition[TAILLE_TAMPON]) {}

void TamponPropositions::Reinitialiser(uint16_t indexFichier) {
  nombre_ = 0;
  // Word numbers go on from the highest position in the store, so they keep rising from one
  // document to the next.
  numero_ = outils_.pile ? outils_.pile->positionMax() : 0;
  fichier_ = indexFichier;
  motsDepuisFin_ = false;
  filtre_.DebutDocument();
  if (outils_.statistiques && outils_.delimiteurs && outils_.delimiteurs->FiltrageActif())
    outils_.statistiques->delimiteursActifs = true;
}

// Returns true when the word opened a new sentence: its slot was turned into "/", the buffer was
// flushed, and the caller must add the same word again. `mot` must not lie in this buffer, as its
// punctuation is read again after the slot has been overwritten.
bool TamponPropositions::Ajouter(const MotProposition& mot) {
  // Keeps one slot free for the "/" that traiter may have to add.
  if (nombre_ >= TAILLE_TAMPON - 1) traiter();
  MotProposition& s = mots_[size_t(nombre_)];
  s = mot;
  // A slot emptied by a compound. Its mark is now inside the joined word, and a comma left here
  // from "3,14" would count as a break.
  if (s.texte[0] == 0) {
    s.vide = 1;
    s.setPonctuation(" ");
  }
  const int n = nombre_++;
  if (s.estFinProposition()) {
    s.derniereLecture = 0;
    traiter();
    return false;
  }
  if (nombre_ >= MOTS_PAR_PHRASE) {
    traiter();
    return false;
  }
  if (!s.vide && finDePhrase(n)) {
    // Word n opens the next sentence: a closing "/" takes its place.
    s.effacer();
    s.setTexte("/");
    s.setPonctuation(mot.ponct());
    traiter();
    return true;
  }
  return false;
}

void TamponPropositions::Terminer() {
  if (nombre_ > 0) traiter();
}

bool TamponPropositions::adresse(int k) const { return estAdresse(mots_.get(), nombre_, k); }

bool TamponPropositions::dansNombre(int a) const {
  if (a < 1 || a >= nombre_) return false;
  const auto& classes = outils_.lexique->classes();
  const MotProposition& p = mots_[size_t(a - 1)];
  const MotProposition& m = mots_[size_t(a)];
  auto chiffre = [&](const MotProposition& x) { return classes[uint8_t(x.texte[0])] == 5; };
  if (chiffre(p) && chiffre(m) && adjectifNumerique(p.lectures[0]) && adjectifNumerique(m.lectures[0]))
    return true;
  return devise(uint8_t(p.texte[0])) && classes[uint8_t(p.texte[1])] == 5 && chiffre(m);
}

// Second search for sentence ends, now that words are looked up and compounds joined. It also
// judges the bare "." that the sentence buffer lets through: "dort.Elle" is cut here.
bool TamponPropositions::finDePhrase(int n) const {
  // The first word of a sentence ends nothing (it may be a word handed over again).
  if (n < 1) return false;
  const std::string_view p = mots_[size_t(n)].ponct();
  const MotProposition* prec = n >= 1 ? &mots_[size_t(n - 1)] : nullptr;
  for (size_t i = 0; i < p.size(); ++i) {
    const uint8_t c = uint8_t(p[i]);
    if (c == '!' || c == ';' || c == '?' || c == kExclamationInversee || c == kInterrogationInversee)
      return true;
    if (c == '.') {
      // An unknown word with no case mark after the stop looks like the rest of a name or a file
      // ending, not like the start of a sentence.
      const bool bloque = adresse(n - 1) ||
                          (prec && commencePar(prec->ponct(), '.') && adresse(n - 2)) ||
                          (!mots_[size_t(n)].trouve && mots_[size_t(n)].casse == 0);
      if (!bloque && !dansNombre(n) && prec && !abreviation(prec->lectures[0]) && porteMot(*prec) &&
          prec->mot().size() >= 2)
        return true;
    } else if (c == ':') {
      if (p.substr(i + 1, 2) != "//" && !dansNombre(n) &&
          (i > 0 || !prec || prec->vide || !adresse(n - 1)))
        return true;
    }
  }
  return false;
}

void TamponPropositions::traiter() {
  if (nombre_ == 0) return;
  // 1. The closing "/", and no sentence-ending mark in front of the first word.
  if (!mots_[size_t(nombre_ - 1)].estFinProposition()) {
    MotProposition& f = mots_[size_t(nombre_)];
    f.effacer();
    f.setTexte("/");
    f.setPonctuation(" ");
    ++nombre_;
  }
  retirer(mots_[size_t(nombre_ - 1)], "-", false);
  retirer(mots_[0], "!.:;?\xA1\xBF", true);

  // 2. Break scores: commas, braces, guillemets and colons outside numbers and addresses.
  for (int k = 0; k < nombre_; ++k) {
    // The score goes to the word behind the mark, where a cut would fall. In "il vient, elle
    // part", "elle" gets 1. ChoisirLectures receives these values first; step 5 and couper add to
    // them afterwards.
    int16_t s = 0;
    for (char ch : mots_[size_t(k)].ponct()) {
      const uint8_t c = uint8_t(ch);
      if (c == ',' || c == '{' || c == '}' || c == kGuillemetOuvrant || c == kGuillemetFermant)
        ++s;
      else if (c == ':' && !dansNombre(k) && !adresse(k - 1) && !adresse(k))
        ++s;
    }
    scores_[k] = s;
    coupures_[k] = 0;
  }

  // 3. One reading per word; the lemma numbers are given below.
  OutilsLectures ol{outils_.matrices ? *outils_.matrices : matricesVides(), *outils_.lexique,
                    nullptr, nullptr};
  ChoisirLectures(mots_.get(), scores_, nombre_, ol);
  for (int k = 0; k < nombre_; ++k) {
    MotProposition& m = mots_[size_t(k)];
    // Only verbs and adjectives get a lemma number, and only after the choice above, because the
    // number depends on the reading kept in lectures[0].
    if (porteMot(m) && (m.lectures[0].estVerbe() || m.lectures[0].code == code::Adjectif))
      m.valeur = numeroLemme(m);
  }

  // 4. Verbs from each slot to the end.
  int16_t v = 0;
  for (int k = nombre_ - 1; k >= 0; --k) {
    if (porteMot(mots_[size_t(k)]) && mots_[size_t(k)].lectures[0].estVerbe()) ++v;
    verbes_[k] = v;
  }

  // 5. Relative and deictic pronouns, and the preposition that introduces a gerund.
  int dernierVerbe = -1;
  for (int k = 0; k < nombre_; ++k) {
    const MotProposition& m = mots_[size_t(k)];
    if (!porteMot(m)) continue;
    const CategorieMot& c = m.lectures[0];
    // Such a pronoun counts as a break unless the last verb before it has sousCode 3. The point
    // alone does not cut: couper also asks for a verb before the pronoun and another after it.
    if (c.code == code::Pronom && (c.sousCode == 1 || c.sousCode == 4) &&
        (dernierVerbe < 0 || mots_[size_t(dernierVerbe)].lectures[0].sousCode != 3))
      ++scores_[k];
    // The point goes to the preposition, found within the two slots before the gerund, so that a
    // cut leaves the preposition in the same proposition as its gerund.
    if ((c.drapeaux & drapeau::Gerondif) && k > 2) {
      for (int j = k - 1; j >= k - 2; --j) {
        const CategorieMot& cj = mots_[size_t(j)].lectures[0];
        if (porteMot(mots_[size_t(j)]) && cj.code == code::Preposition && cj.attribut2 == 1) {
          ++scores_[j];
          break;
        }
      }
    }
    if (c.estVerbe()) dernierVerbe = k;
  }

  // 6. Cuts; 7. the text store.
  couper();
  ecrire();
  nombre_ = 0;
  if (outils_.statistiques) outils_.statistiques->propositionsExclues = filtre_.PropositionsExclues();
}

// Number of the word's lemma, computed once for each pair of reading and form while the memory has
// room; 0 when neither index is loaded.
int32_t TamponPropositions::numeroLemme(const MotProposition& m) {
  if (!outils_.verbes && !outils_.adjectifs) return 0;
  const std::string_view w = m.mot();
  char cle[MemoireTextes<int32_t>::TAILLE_CLE];
  // The reading is part of the key as raw bytes, since one form can have several lemmas. Equal
  // readings must therefore have equal bytes: a field that brings padding into CategorieMot would
  // spoil the match. TAILLE_CLE must hold these bytes and the longest word.
  std::memcpy(cle, &m.lectures[0], sizeof(CategorieMot));
  std::memcpy(cle + sizeof(CategorieMot), w.data(), w.size());
  const std::string_view vueCle(cle, sizeof(CategorieMot) + w.size());
  const uint64_t h = MemoireTextes<int32_t>::hacher(vueCle);
  const int32_t e = lemmes_.chercher(vueCle, h);
  if (e >= 0) return lemmes_.valeur(e);
  OutilsLectures ol{outils_.matrices ? *outils_.matrices : matricesVides(), *outils_.lexique,
                    outils_.verbes, outils_.adjectifs};
  const int32_t n = NumeroLemme(m, ol);
  lemmes_.ajouter(vueCle, h, n);
  return n;
}

// Marks the slots in front of which a proposition ends. The counters describe what has been read
// since the last cut. In "le chat dort, le chien mange", the second "le" has a score of 1, a noun
// and a verb lie behind it and "mange" ahead, so the cut falls there; in a plain list, no verb
// follows and the comma does not cut.
void TamponPropositions::couper() {
  const int fin = nombre_ - 1;  // the closing "/"
  // A verb from slot i onwards, before any other positive break score.
  auto verbeAvantCoupure = [&](int i) {
    for (int k = i; k < fin; ++k) {
      // The score of the starting slot is passed over, since it is the very break being examined;
      // the next one ends the search.
      if (k > i && scores_[k] > 0) return false;
      if (porteMot(mots_[size_t(k)]) && mots_[size_t(k)].lectures[0].estVerbe()) return true;
    }
    return false;
  };
  auto motVoisin = [&](int i, int sens) -> const MotProposition* {
    for (int k = i + sens; k >= 0 && k < fin; k += sens)
      if (porteMot(mots_[size_t(k)])) return &mots_[size_t(k)];
    return nullptr;
  };
  int verbes = 0, avantVerbe = 0, apresVerbe = 0, depuisCoupure = 0;
  int precedents[2] = {-1, -1};  // the last two words since the last cut
  for (int i = 0; i < fin; ++i) {
    const MotProposition& m = mots_[size_t(i)];
    if (!porteMot(m)) continue;
    const CategorieMot& c = m.lectures[0];
    const bool complete = verbes > 0 && avantVerbe + apresVerbe > 0;
    bool coupe = false;
    if (scores_[i] > 0 && complete && verbeAvantCoupure(i)) {
      coupe = true;
    } else if (c.code == code::Connecteur) {
      bool verbeRecent = false;
      // Matters at exactly two words, as the cut below asks for at least that many. One of the two
      // is then the verb that the cut also requires, so in effect a connector cuts here from the
      // third word on.
      if (depuisCoupure <= 2)
        for (int p : precedents)
          if (p >= 0 && mots_[size_t(p)].lectures[0].estVerbe()) verbeRecent = true;
      const MotProposition* avant = motVoisin(i, -1);
      const MotProposition* apres = motVoisin(i, +1);
      const bool additionEntreAdjectifs = c.sousCode == 4 && avant && apres &&
                                          avant->lectures[0].code == code::Adjectif &&
                                          apres->lectures[0].code == code::Adjectif;
      // The limit on i leaves at least two slots between the connector and the closing "/"; the
      // one further down leaves three.
      if (depuisCoupure >= 2 && i < nombre_ - 3 && verbes > 0 && verbeAvantCoupure(i) &&
          c.sousCode != 7 && !additionEntreAdjectifs && !verbeRecent) {
        coupe = true;
      } else {
        // A refused connector still adds a point. After a comma it reaches 2 and cuts without any
        // condition on verbs; with no mark before it, it stays at 1 and does not cut.
        ++scores_[i];
        if (scores_[i] >= 2 && i < nombre_ - 4) coupe = true;
      }
    }
    if (coupe) {
      coupures_[i] = 1;
      // Reset before the word is counted below, so that word i belongs to the proposition it
      // opens.
      verbes = avantVerbe = apresVerbe = depuisCoupure = 0;
      precedents[0] = precedents[1] = -1;
    }
    ++depuisCoupure;
    precedents[1] = precedents[0];
    precedents[0] = i;
    if (c.estVerbe()) {
      ++verbes;
    } else if (c.estNom() || c.code == code::Adjectif) {
      // Nouns and adjectives count on either side of the verb, the pronouns below only before it.
      // One of them together with a verb makes the proposition complete.
      ++(verbes == 0 ? avantVerbe : apresVerbe);
    } else if (c.code == code::Pronom && (c.sousCode == 3 || c.sousCode == 4) && verbes == 0) {
      ++avantVerbe;
    }
  }
}

// Writes the words up to the first "/", with an end mark in front of each cut. A refused word
// stops the writing at once, since the store takes no more.
void TamponPropositions::ecrire() {
  int nomsAdjectifs = 0;
  for (int i = 0; i < nombre_; ++i) {
    const MotProposition& m = mots_[size_t(i)];
    if (m.estFinProposition()) {
      ecrireFin(&m);
      break;
    }
    if (coupures_[i]) {
      ecrireFin(nullptr);
      nomsAdjectifs = 0;
    }
    if (!porteMot(m)) continue;
    if (!ecrireMot(m)) return;
    // The test is for exactly 20: when it fails for want of following words, at most one word is
    // left before the next end, and there is nothing more to split.
    if (nomOuAdjectif(m.lectures[0]) && ++nomsAdjectifs == 20) {
      // A long proposition is split after its 20th noun or adjective when at least two
      // more words follow in it.
      int suivants = 0;
      for (int k = i + 1; k < nombre_ && !coupures_[k] && !mots_[size_t(k)].estFinProposition(); ++k)
        if (porteMot(mots_[size_t(k)])) ++suivants;
      if (suivants >= 2) {
        ecrireFin(nullptr);
        nomsAdjectifs = 0;
      }
    }
  }
}

// Asks the delimiter filter about each word before storing it. True means "go on", also for a word
// left out; false comes only from a store that refuses.
bool TamponPropositions::ecrireMot(const MotProposition& m) {
  switch (filtre_.Decider(outils_.delimiteurs, m.mot())) {
    case FiltreDelimiteurs::Decision::Ignorer:
      return true;
    case FiltreDelimiteurs::Decision::FermerEtIgnorer:
      // The proposition this exclusion cuts keeps its end mark.
      motsDepuisFin_ = false;
      return stocker("/", " ", AttributsMot{}, 0);
    case FiltreDelimiteurs::Decision::Ecrire:
      break;
  }
  AttributsMot a{};
  a.categorie = m.lectures[0];
  a.niveauReferent = m.niveauReferent;
  a.casse = m.casse;
  a.apostrophe = m.apostrophe;
  // Only stored words advance the number. An end mark is written with the number of the last word
  // before it.
  ++numero_;
  motsDepuisFin_ = true;
  return stocker(m.mot(), m.ponct(), a, m.valeur);
}

// The filter is asked before the test for an empty proposition, because it has to see each "/" to
// keep its count, even when nothing gets written.
bool TamponPropositions::ecrireFin(const MotProposition* m) {
  // An excluded "/" is counted by the filter as a proposition left out; a "/" with no
  // word in front of it would be an empty proposition.
  if (filtre_.Decider(outils_.delimiteurs, "/") != FiltreDelimiteurs::Decision::Ecrire) return true;
  if (!motsDepuisFin_) return true;
  motsDepuisFin_ = false;
  return stocker("/", m ? m->ponct() : std::string_view(" "), AttributsMot{}, 0);
}

// Single way into the store. On a refusal it raises the stop request, which emettre sees after the
// current word and which keeps the message from being shown again. Statistics count only what the
// store accepted, or everything when there is no store.
bool TamponPropositions::stocker(std::string_view texte, std::string_view ponctuation,
                                 const AttributsMot& a, int32_t valeur) {
  if (outils_.pile && !outils_.pile->Ajouter(texte, ponctuation, a, numero_, fichier_, valeur)) {
    if (outils_.catalogue && outils_.boites && !(outils_.demandeArret && *outils_.demandeArret)) {
      std::string message = outils_.catalogue->message(0);
      outils_.boites->information(message);
    }
    if (outils_.demandeArret) *outils_.demandeArret = true;
    return false;
  }
  if (outils_.statistiques) outils_.statistiques->CompterMot(texte, a);
  return true;
}

// ===========================================================================
// Scanner

Decoupeur::Decoupeur(const OutilsDecoupage& outils)
    : outils_(outils),
      classes_(outils_.lexique->classes().data()),
      propositions_(outils_),
      phrase_(outils_, propositions_) {}

Decoupeur::~Decoupeur() = default;

// Clears what the scanner and both buffers keep between blocks. `suivi` may be null. motsEmis_ is
// left alone and goes on counting over the documents.
void Decoupeur::DebutDocument(uint16_t indexFichier, ISuiviMots* suivi) {
  suivi_ = suivi;
  longueurMot_ = 0;
  longueurPonctuation_ = 0;
  espace_ = false;
  motsDocument_ = 0;
  arret_ = false;
  phrase_.Reinitialiser();
  propositions_.Reinitialiser(indexFichier);
}

// The order matters: the open word goes to the sentence buffer, whose flush fills the proposition
// buffer, which is flushed last. Punctuation that no word follows is given to the closing "/".
void Decoupeur::FinDocument() {
  emettre(0);
  phrase_.Terminer(std::string_view(ponctuation_, size_t(longueurPonctuation_)));
  longueurPonctuation_ = 0;
  propositions_.Terminer();
}

void Decoupeur::LireTexte(std::string_view texte, uint16_t indexFichier, bool modeParagraphe) {
  DebutDocument(indexFichier, nullptr);
  Lire(texte.data(), texte.size(), modeParagraphe);
  FinDocument();
}

// Hands the open word over and returns false when reading must stop. A word with no mark before it
// gets a blank, except the first of the document, whose punctuation stays empty here. The stop
// request is read after the hand-over, as storing may have raised it.
bool Decoupeur::emettre(size_t position) {
  if (longueurMot_ == 0) return true;
  std::string_view p(ponctuation_, size_t(longueurPonctuation_));
  if (p.empty() && motsDocument_ > 0) p = " ";
  phrase_.Ajouter(std::string_view(mot_, size_t(longueurMot_)), p, espace_);
  longueurMot_ = 0;
  longueurPonctuation_ = 0;
  espace_ = false;
  ++motsEmis_;
  ++motsDocument_;
  if (suivi_ && !suivi_->ApresMot(position)) arret_ = true;
  if (outils_.demandeArret && *outils_.demandeArret) arret_ = true;
  return !arret_;
}

// Keeps the first seven marks and drops the rest. The blank is forgotten because espace_ must tell
// only whether one stands between the last mark and the word: it is true for "3, 4" and false for
// "3 ,4".
void Decoupeur::ajouterPonctuation(char c) {
  if (longueurPonctuation_ <= 6) ponctuation_[longueurPonctuation_++] = c;
  espace_ = false;
}

// Scans one block. The open word and its punctuation are members, so a word cut by the end of a
// block goes on in the next call. Returns the number of characters consumed, which is less than n
// when a stop is requested before the last one.
size_t Decoupeur::Lire(const char* texte, size_t n, bool modeParagraphe) {
  // Appends one character to the open word; a 79th character emits the 78 first ones
  // as a word and is itself dropped.
  auto ajouter = [&](char c, size_t i) {
    if (longueurMot_ >= LONGUEUR_MOT_MAX) {
      emettre(i);
      return;
    }
    mot_[longueurMot_++] = c;
  };
  for (size_t i = 0; i < n; ++i) {
    const uint8_t c = uint8_t(texte[i]);
    if (c >= 'a' && c <= 'z') {
      ajouter(char(c), i);
    } else if (c == 140 || c == 156) {  // Œ œ
      // Ligatures are written as two letters, so "œuvre" is looked up as "oeuvre", and they count
      // as two towards the length limit.
      ajouter('o', i);
      ajouter('e', i);
    } else if (c == 198 || c == 230) {  // Æ æ
      ajouter('a', i);
      ajouter('e', i);
    } else {
      uint8_t classe = classes_[c];
      // These five are separators whatever the class table says. This matters most for "/", which
      // as a word would be taken for the end of a sentence.
      if (c == '#' || c == '*' || c == '/' || c == '[' || c == ']') classe = 3;
      switch (classe) {
        case 1:
        case 5:
          ajouter(char(c), i);
          break;
        case 2:
          // Kept inside a word and ignored in front of one; in neither case does it end a word or
          // count as punctuation.
          if (longueurMot_ > 0) ajouter(char(c), i);
          break;
        case 3: {
          char marque = char(c);
          // The typographic apostrophe, the acute accent and the soft hyphen are brought down to
          // "'" and "-", the only two forms that the rules on elision and compounds compare with.
          if (c == 146 || c == 180) marque = '\'';
          if (c == 173) marque = '-';
          emettre(i);
          ajouterPonctuation(marque);
          break;
        }
        default:
          if (classe == 4 && modeParagraphe) {
            emettre(i);
            // In paragraph mode the end of a line closes the sentence, and the marks still waiting
            // go with the "/".
            phrase_.Ajouter("/", std::string_view(ponctuation_, size_t(longueurPonctuation_)));
            longueurPonctuation_ = 0;
            espace_ = false;
          } else if (longueurMot_ == 0 && longueurPonctuation_ == 1 && ponctuation_[0] == '.' &&
                     (c == ' ' || c == '\t' || c == 160 || classe == 4)) {
            // A full stop followed by a blank, or by the end of the line, reads ". ".
            ajouterPonctuation(' ');
          } else if (longueurMot_ > 0) {
            emettre(i);
          } else if (longueurPonctuation_ > 0) {
            // A blank after a mark is only noted. joindreNombres uses it to keep "3, 4" as two
            // numbers.
            espace_ = true;
          }
          break;
      }
    }
    // Character i has been dealt with, so the count includes it.
    if (arret_) return i + 1;
  }
  return n;
}

}  // namespace varlen
