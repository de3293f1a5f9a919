/*
 * Scores a French reading analysis against hand-annotated CoNLL-U sentences. lireConllu turns the
 * file into gold words and the text tokens covering them. AnalyseJetons::preparer turns those
 * tokens into lexicon words, in pieces that end with a "/" slot, and choisir runs the reading
 * choice on a piece and writes predictions indexed by gold word. MesuresEvaluation::ajouter then
 * compares these predictions with the gold categories and lemmas. Gold word indices link the
 * stages: every slot keeps the first and last gold word it stands for, so joined or split words
 * can still be judged one gold word at a time.
 */
#include "linguistic/evaluation.hpp"

#include <fstream>

#include "frame/encodage.hpp"
#include "linguistic/evaluation_texte.hpp"
#include "linguistic/lemmes.hpp"
#include "linguistic/lexique.hpp"
#include "linguistic/morphologie.hpp"

namespace varlen {

namespace {

// Splits on tabs and keeps empty columns: "a\t\tb" gives three entries, the middle one empty. The
// result has at least one entry even for a line without a tab, so reading column 0 needs no check.
std::vector<std::string> colonnes(const std::string& l) {
  std::vector<std::string> c;
  size_t i = 0;
  for (;;) {
    const size_t j = l.find('\t', i);
    c.push_back(l.substr(i, j == std::string::npos ? std::string::npos : j - i));
    if (j == std::string::npos) break;
    i = j + 1;
  }
  return c;
}

uint16_t bit(int c) { return uint16_t(1u << c); }

}  // namespace

// Sentences are appended to `phrases`, which is not cleared first. When a malformed line stops the
// reading, the sentences closed before it stay in the vector although the result is false.
bool lireConllu(const std::filesystem::path& chemin, std::vector<PhraseOr>& phrases, std::string& erreur) {
  std::ifstream f(chemin, std::ios::binary);
  if (!f) {
    erreur = "fichier illisible : " + chemin.string();
    return false;
  }
  PhraseOr p;
  // Number of the last word covered by the latest contraction line. Words up to that number belong
  // to the contraction and get no text token of their own; it must return to 0 at each sentence
  // because word numbers restart there.
  int finContraction = 0;
  std::string l;
  int numero = 0;
  auto fermer = [&] {
    // A block without words, such as comments alone or repeated blank lines, adds no sentence, but
    // its id and text are still dropped by the reset.
    if (!p.jetons.empty()) phrases.push_back(std::move(p));
    p = PhraseOr{};
    finContraction = 0;
  };
  while (std::getline(f, l)) {
    ++numero;
    // The stream is binary, so the carriage return of a CRLF file is still there. Left in place,
    // it would keep a separator line from being seen as empty and sentences would run together.
    if (!l.empty() && l.back() == '\r') l.pop_back();
    if (l.empty()) {
      fermer();
      continue;
    }
    if (l[0] == '#') {
      if (l.rfind("# sent_id = ", 0) == 0) p.id = l.substr(12);
      if (l.rfind("# text = ", 0) == 0) p.texte = utf8VersAnsi(l.substr(9));
      continue;
    }
    const std::vector<std::string> c = colonnes(l);
    if (c.size() < 4) {
      erreur = chemin.filename().string() + ", ligne " + std::to_string(numero) + " : moins de 4 colonnes";
      return false;
    }
    const std::string& id = c[0];
    if (id.find('.') != std::string::npos) continue;  // empty nodes
    const size_t tiret = id.find('-');
    const int n = int(p.jetons.size());
    if (tiret != std::string::npos) {
      // A range such as "3-4" for "du" comes before its words 3 and 4. With two words read so far,
      // n is 2 and the token covers indices 2 to 3; finContraction becomes 4, so the next two
      // lines add gold words but no tokens.
      const int a = std::atoi(id.c_str()), b = std::atoi(id.c_str() + tiret + 1);
      p.tokens.push_back({utf8VersAnsi(c[1]), n, n + (b - a)});
      finContraction = b;
      continue;
    }
    std::string extpos;
    if (c.size() > 5) {
      const size_t e = c[5].find("ExtPos=");
      // The value runs up to the next '|', or to the end of the column when ExtPos is the last
      // feature, since the count is then larger than what remains.
      if (e != std::string::npos) extpos = c[5].substr(e + 7, c[5].find('|', e) - (e + 7));
    }
    p.jetons.push_back({utf8VersAnsi(c[1]), utf8VersAnsi(c[2]), c[3], extpos});
    if (std::atoi(id.c_str()) > finContraction) p.tokens.push_back({p.jetons.back().forme, n, n});
  }
  // The last sentence may end at the end of the file without a blank line after it.
  fermer();
  return true;
}

// The result is a mask tested against 1 << code, so several codes can be right: "ne" gives bits 3
// and 6, that is 8 + 64 = 72. Categories not named here fall through to the final test on the
// characters of the form.
uint16_t codesAcceptes(std::string_view upos, std::string_view forme) {
  if (upos == "PUNCT" || upos == "_") return 0;
  if (upos == "NOUN" || upos == "PROPN") return bit(8);
  if (upos == "VERB" || upos == "AUX") return bit(1);
  if (upos == "ADJ" || upos == "NUM") return bit(4);
  if (upos == "ADV") {
    const std::string f = enMinuscules(forme);
    if (f == "ne" || f == "n'" || f == "n") return bit(3) | bit(6);
    return bit(3) | bit(2);
  }
  if (upos == "ADP") return enMinuscules(forme) == "comme" ? bit(6) | bit(2) : bit(6);
  if (upos == "DET") return bit(7);
  if (upos == "PRON") return bit(5);
  if (upos == "CCONJ") return bit(2);
  if (upos == "SCONJ") return bit(2) | bit(6);
  if (upos == "INTJ") return bit(9) | bit(3);
  if (upos == "PART") return bit(3) | bit(6);
  // SYM, X: a symbol the scanner reads as punctuation ("%", "/", "°") is no word.
  bool mot = false;
  for (char c : forme) {
    const uint8_t k = tableClassesParDefaut()[uint8_t(c)];
    if (k == 1 || k == 5) mot = true;
  }
  return mot ? bit(8) | bit(9) : 0;
}

// ---------------------------------------------------------------------------

namespace {

bool toutPonctuation(std::string_view f, const TableCaracteres& classes) {
  if (f.empty()) return true;
  for (char c : f) {
    const uint8_t k = classes[uint8_t(c)];
    if (k == 1 || k == 5) return false;
  }
  return true;
}

// The word as the scanner would hand it over: "œ" and "æ" spelled out, at most 78
// characters.
std::string commeLeScanner(std::string_view f) {
  std::string s;
  for (char ch : f) {
    const uint8_t c = uint8_t(ch);
    if (c == 0x9C || c == 0x8C) {
      s += (c == 0x8C ? "OE" : "oe");
    } else if (c == 0xE6 || c == 0xC6) {
      s += (c == 0xC6 ? "AE" : "ae");
    } else {
      s += ch;
    }
  }
  // The cut comes after the ligatures are expanded, because each of them adds a character.
  if (s.size() > 78) s.resize(78);
  return s;
}

// A number the scanner would join into one numeric adjective: digit groups separated
// by ".", ",", ":" or a blank ("0,6", "6 000", "12:30").
bool nombreJoint(std::string_view f, const TableCaracteres& classes) {
  if (f.empty()) return false;
  bool chiffrePrecedent = false;
  for (char c : f) {
    const bool chiffre = classes[uint8_t(c)] == 5;
    // A separator must directly follow a digit, and the last character must be a digit: "6 000"
    // passes, while ",5", "1,,2" and "12:" do not.
    if (!chiffre && (!chiffrePrecedent || (c != '.' && c != ',' && c != ':' && c != ' '))) return false;
    chiffrePrecedent = chiffre;
  }
  return chiffrePrecedent;
}

// The pending punctuation holds at most 7 characters; later ones are dropped.
void ajouterPonctuation(std::string& attente, std::string_view p) {
  for (char c : p)
    if (attente.size() < 7) attente += c;
}

}  // namespace

// The passes depend on their order. Words are looked up first, because locution joining tests
// whether a word was found; joining reads the merged slot again, so gerunds are fixed only
// afterwards, on the final slots.
std::vector<TrancheAnalysee> AnalyseJetons::preparer(const PhraseOr& phrase) const {
  const TableCaracteres& classes = lexique_.classes();
  // Words of the text with the punctuation in front of each.
  struct Brut {
    std::string texte, ponctuation;
    int premier, dernier;
    bool apostropheSuit = false;
    uint8_t apostrophe = 0;
  };
  std::vector<Brut> bruts;
  std::string attente;
  for (const TokenOr& t : phrase.tokens) {
    // A token counts as punctuation if all its gold words are tagged so, or if its form has no
    // word character whatever the tag. It gets no slot and its characters wait in `attente` for
    // the next word.
    bool ponctuation = true;
    for (int k = t.premier; k <= t.dernier; ++k)
      if (phrase.jetons[size_t(k)].upos != "PUNCT") ponctuation = false;
    std::string f = t.forme;
    if (ponctuation || toutPonctuation(f, classes)) {
      ajouterPonctuation(attente, f);
      continue;
    }
    std::string apres;
    // A final apostrophe or abbreviation dot moves to the punctuation of the next word: "l'"
    // becomes "l" and the next word gets "'", which the locution pass accepts as a link. A number
    // keeps its dot.
    if (f.size() > 1 && (f.back() == '\'' || uint8_t(f.back()) == 146)) {
      f.pop_back();
      apres = "'";
    } else if (f.size() > 1 && f.back() == '.' && !estNombre(f, classes)) {
      f.pop_back();
      apres = ".";
    }
    if (f.size() > 1 && f[0] == '-') {
      ajouterPonctuation(attente, "-");
      // Only what follows the last hyphen is kept: "-t-il" becomes "il" with "-" as punctuation,
      // and "-là" becomes "là".
      const size_t dernier = f.rfind('-');
      f = f.substr(dernier + 1);
    }
    Brut b;
    uint8_t apostrophe = 0;
    for (size_t i = 0; i < f.size(); ++i)
      if (f[i] == '\'' || uint8_t(f[i]) == 146) {
        // Inner apostrophes are written "_" as in the lexicon's joined forms, and the place of the
        // first is remembered: "aujourd'hui" becomes "aujourd_hui" with 7. Zero means there is
        // none.
        f[i] = '_';
        if (!apostrophe && i < 78) apostrophe = uint8_t(i);
      }
    b.texte = commeLeScanner(f);
    b.apostrophe = apostrophe;
    b.ponctuation = attente.empty() ? std::string(bruts.empty() ? "" : " ") : attente;
    b.premier = t.premier;
    b.dernier = t.dernier;
    b.apostropheSuit = apres == "'";
    attente = apres;
    if (!b.texte.empty()) bruts.push_back(std::move(b));
  }

  std::vector<TrancheAnalysee> tranches;
  for (size_t debut = 0; debut < bruts.size();) {
    // At most 124 words go in a piece, since the closing slot is the 125th. A sentence of 130
    // words gives pieces of 124 and 6.
    const size_t fin = std::min(bruts.size(), debut + 124);
    TrancheAnalysee t;
    const size_t n = fin - debut;
    t.mots.assign(n + 1, MotProposition{});
    t.coupures.assign(n + 1, 0);
    t.premier.assign(n + 1, -1);
    t.dernier.assign(n + 1, -1);
    t.inconnu.assign(n + 1, 0);
    for (size_t i = 0; i < n; ++i) {
      const Brut& b = bruts[debut + i];
      MotProposition& m = t.mots[i];
      m.setTexte(b.texte);
      m.setPonctuation(b.ponctuation.empty() ? " " : b.ponctuation);
      m.apostrophe = b.apostrophe;
      t.inconnu[i] = LireMot(lexique_, m, b.apostropheSuit) ? 0 : 1;
      if (t.inconnu[i] && nombreJoint(b.texte, classes)) {
        m.lectures[0] = CategorieMot::adjectifNumerique();
        m.trouve = 1;
        t.inconnu[i] = 0;
      }
      t.premier[i] = b.premier;
      t.dernier[i] = b.dernier;
    }
    // Locutions: a word joined with the next ones ("parce" "que"), the longest form the
    // lexicon holds. A word the lexicon does not hold alone may begin one ("parce").
    for (size_t i = 0; i < n; ++i) {
      MotProposition& m = t.mots[i];
      // Slots already absorbed by an earlier locution are passed over, so locutions cannot
      // overlap: the leftmost start wins.
      if (m.vide || (!m.trouve && !lexique_.debutDEntrees(std::string(m.mot()) + "_"))) continue;
      std::string joint(m.mot());
      size_t meilleur = i;
      std::string formeMeilleure;
      uint8_t apostrophe = 0, apostropheMeilleure = 0;
      for (size_t j = i + 1; j < n; ++j) {
        const std::string_view p = t.mots[j].ponct();
        const bool trait = !p.empty() && p[0] == '-';
        if (p != " " && p != "'" && p != "-") break;
        // Length before the separator is added, hence the index of the "_" that replaces the
        // apostrophe: "d" + "accord" gives "d_accord" and 1.
        if (p == "'" && !apostrophe) apostrophe = uint8_t(joint.size());
        joint += trait ? '-' : '_';
        joint += t.mots[j].mot();
        if (joint.size() >= 78) break;
        // A match does not stop the search, as a longer entry may follow. If only "à_partir_de" is
        // an entry, "à_partir" passes as the beginning of one, the next turn matches and
        // `meilleur` becomes i + 2. Without a match the slot stays as it was.
        if (lexique_.connait(joint)) {
          meilleur = j;
          formeMeilleure = joint;
          apostropheMeilleure = apostrophe;
        } else if (!lexique_.debutDEntrees(joint)) {
          break;
        }
      }
      if (meilleur == i) continue;
      uint8_t casse = m.casse;
      for (size_t j = i + 1; j <= meilleur; ++j) {
        casse = std::max(casse, t.mots[j].casse);
        t.mots[j].vide = 1;
        t.mots[j].texte[0] = 0;
        // The end of the range must be copied before the next line resets it. Afterwards the first
        // slot alone answers for these gold words, and the -1 makes choisir skip the absorbed
        // slots.
        t.dernier[i] = t.dernier[j];
        t.premier[j] = t.dernier[j] = -1;
        t.inconnu[j] = 0;
      }
      const std::string ponct(m.ponct());
      m.setTexte(formeMeilleure);
      LireMot(lexique_, m, false);
      m.casse = casse;
      m.setPonctuation(ponct);
      if (apostropheMeilleure) m.apostrophe = apostropheMeilleure;
      t.inconnu[i] = 0;
    }
    // Gerunds, as the sentence buffer finds them: after a preposition that introduces
    // one ("en"), the first of the next two words with a present participle reading.
    for (size_t i = 0; i < n; ++i) {
      const MotProposition& p = t.mots[i];
      if (p.vide || p.lectures[0].code != code::Preposition || p.lectures[0].attribut2 != 1) continue;
      int vus = 0;
      for (size_t k = i + 1; k < n && vus < 2; ++k) {
        MotProposition& v = t.mots[k];
        // Emptied slots do not count towards the two words, so a locution in between counts as
        // one.
        if (v.vide) continue;
        ++vus;
        if (fixerGerondif(v)) break;
      }
    }
    // Break scores: commas, braces, guillemets and colons in front of a word.
    for (size_t i = 0; i < n; ++i)
      for (char c : t.mots[i].ponct())
        if (c == ',' || c == '{' || c == '}' || c == ':' || c == '"' || uint8_t(c) == 171 || uint8_t(c) == 187)
          ++t.coupures[i];
    // The closing slot receives the punctuation left after the sentence's last word. Its break
    // score stays 0, because the scores above are counted for the n words only.
    t.mots[n].setTexte("/");
    t.mots[n].setPonctuation(attente.empty() ? " " : attente);
    tranches.push_back(std::move(t));
    debut = fin;
  }
  return tranches;
}

// Works from the first reading, so ChoisirLectures must have run for the lemma to follow the
// chosen one.
std::string AnalyseJetons::lemmeDe(const MotProposition& m) const {
  return LemmeMotStocke(m.mot(), m.lectures[0], m.valeur, lexique_, outils_.verbes, outils_.adjectifs, classes_,
                        substantifs_, m.casse);
}

void AnalyseJetons::choisir(TrancheAnalysee& t, const PhraseOr& phrase,
                            std::vector<PredictionJeton>& predictions) const {
  const int n = int(t.mots.size());
  std::vector<std::string> avant;
  avant.resize(size_t(n));
  // The texts are saved because the reading choice can merge a participle into its auxiliary's
  // slot and empty its own. Comparing before and after is how the loop below recognises a compound
  // tense.
  for (int i = 0; i < n; ++i) avant[size_t(i)] = std::string(t.mots[size_t(i)].mot());
  ChoisirLectures(t.mots.data(), t.coupures.data(), n, outils_);
  // Grows the vector without clearing it, so successive pieces of one sentence fill the same
  // predictions.
  if (predictions.size() < phrase.jetons.size()) predictions.resize(phrase.jetons.size());
  for (int i = 0; i < n - 1; ++i) {
    if (t.premier[size_t(i)] < 0) continue;
    const MotProposition& m = t.mots[size_t(i)];
    PredictionJeton p;
    p.analyse = true;
    p.inconnu = t.inconnu[size_t(i)] != 0;
    p.groupe = t.premier[size_t(i)];
    p.finGroupe = t.dernier[size_t(i)];
    if (m.vide && !avant[size_t(i)].empty()) {
      // A participle joined into its auxiliary's slot (possibly after another one, as in
      // "a_été_créé"): the compound's reading, and the participle's own lemma.
      const std::string& forme = avant[size_t(i)];
      // Searches back up to six slots, nearest first, for one whose text has grown and contains
      // this form as a whole part. For "a_été_créé", "été" is found in the middle and takes the
      // auxiliary's lemma, while "créé" ends the text and takes the compound's.
      for (int a = i - 1; a >= 0 && a >= i - 6; --a) {
        const std::string joint(t.mots[size_t(a)].mot());
        const std::string partie = "_" + forme;
        if (joint.rfind(avant[size_t(a)] + "_", 0) == 0 &&
            (joint.ends_with(partie) || joint.find(partie + "_") != std::string::npos)) {
          const MotProposition& aux = t.mots[size_t(a)];
          p.code = aux.lectures[0].indexMatrice();
          // The participle ends the compound and carries its lemma; a part in the
          // middle ("été" in "a_été_créé") is an auxiliary.
          p.lemme = joint.ends_with(partie) ? lemmeDe(aux) : std::string(lemmeAuxiliaire(forme));
          if (p.lemme.empty()) p.lemme = forme;
          break;
        }
      }
      // No compound supplied a code, so the slot's own reading and its saved text are used.
      if (p.code == 0) {
        p.code = m.lectures[0].indexMatrice();
        p.lemme = forme;
      }
    } else {
      p.code = uint8_t(m.lectures[0].indexMatrice());
      // A verb slot that gained a "_" suffix during the reading choice is an auxiliary and needs
      // its own lemma, not the participle's. Lexicon locutions do not enter here: they were joined
      // before the texts were saved.
      if (m.mot() != avant[size_t(i)] && m.mot().rfind(avant[size_t(i)] + "_", 0) == 0 && m.lectures[0].estVerbe())
      {
        // The auxiliary of a compound tense.
        const std::string& aux = avant[size_t(i)];
        const int32_t n = outils_.verbes ? outils_.verbes->numero(aux) : 0;
        p.lemme = n ? std::string(outils_.verbes->texte(n)) : std::string(lemmeAuxiliaire(aux));
      }
      else
        p.lemme = lemmeDe(m);
    }
    // One slot may answer for several gold words: both words behind "du" get the same prediction.
    for (int k = t.premier[size_t(i)]; k <= t.dernier[size_t(i)]; ++k) predictions[size_t(k)] = p;
  }
}

std::vector<PredictionJeton> AnalyseJetons::analyser(const PhraseOr& phrase) const {
  // Gold words that no slot covers, such as punctuation, keep the default prediction with
  // `analyse` false.
  std::vector<PredictionJeton> p(phrase.jetons.size());
  for (TrancheAnalysee& t : preparer(phrase)) choisir(t, phrase, p);
  return p;
}

// Both sides of a comparison go through this, so "aujourd'hui" and "aujourd_hui" become equal. A
// lone "." is kept, so that it does not turn into an empty lemma.
std::string lemmeCompare(std::string_view l) {
  std::string r;
  for (char ch : l) {
    const uint8_t c = uint8_t(ch);
    if (c == 0x9C || c == 0x8C) r += "oe";
    else if (c == 0xE6 || c == 0xC6) r += "ae";
    else if (c == '\'' || c == 146 || c == ' ') r += '_';
    else r += char(minuscule1252(c));
  }
  if (r.size() > 1 && r.back() == '.') r.pop_back();
  return r;
}

namespace {

// The gold lemma of the gold words [premier, dernier] read as one locution.
std::string lemmeUnite(const PhraseOr& phrase, int premier, int dernier) {
  std::string r;
  for (const TokenOr& t : phrase.tokens) {
    if (t.dernier < premier || t.premier > dernier) continue;
    // No blank follows an elided word, because it would become a second underscore: "d'" and
    // "accord" must give "d_accord", not "d__accord".
    if (!r.empty() && r.back() != '\'' && uint8_t(r.back()) != 146) r += ' ';
    if (t.premier != t.dernier) {
      r += t.forme;
      continue;
    }
    const JetonOr& j = phrase.jetons[size_t(t.premier)];
    const bool ouvert = j.upos == "NOUN" || j.upos == "VERB" || j.upos == "ADJ";
    r += ouvert ? j.lemme : j.forme;
  }
  // A unit ending in an elided word ("au cours d'") is written without its apostrophe.
  while (!r.empty() && (r.back() == '\'' || uint8_t(r.back()) == 146)) r.pop_back();
  return lemmeCompare(r);
}

}  // namespace

// `p` must hold an entry for every gold word of the sentence, as it is indexed without a size
// check.
void MesuresEvaluation::ajouter(const PhraseOr& phrase, const std::vector<PredictionJeton>& p,
                                std::vector<size_t>* fautesCategorie, std::vector<size_t>* fautesLemme) {
  // Codes accepted for each word of the text: the union over the gold words it covers.
  std::vector<uint16_t> parGroupe(phrase.jetons.size() + 1, 0);
  // The union is stored at the group's first gold word. For "du", ADP and DET give 64 | 128 = 192,
  // so code 6 or 7 is right for both gold words.
  for (size_t k = 0; k < phrase.jetons.size(); ++k)
    if (p[k].analyse && p[k].groupe >= 0 && size_t(p[k].groupe) < parGroupe.size()) {
      const JetonOr& j = phrase.jetons[k];
      parGroupe[size_t(p[k].groupe)] |= codesAcceptes(j.upos, j.forme);
      // A locution read as one word: also the category of the whole expression.
      if (p[k].finGroupe > p[k].groupe && !j.extpos.empty())
        parGroupe[size_t(p[k].groupe)] |= codesAcceptes(j.extpos, j.forme);
    }
  for (size_t k = 0; k < phrase.jetons.size(); ++k) {
    const JetonOr& j = phrase.jetons[k];
    const uint16_t propre = codesAcceptes(j.upos, j.forme);
    if (propre == 0) continue;  // punctuation
    ++mots;
    uint16_t ok = propre;
    // The word's own codes remain accepted next to those of its group.
    if (p[k].analyse && p[k].groupe >= 0) ok |= parGroupe[size_t(p[k].groupe)];
    const bool categorieJuste = p[k].analyse && (ok & (1u << p[k].code));
    if (categorieJuste)
      ++categoriesJustes;
    else if (fautesCategorie)
      fautesCategorie->push_back(k);
    if (p[k].analyse) {
      ++motsAlignes;
      if (categorieJuste) ++categoriesJustesAlignes;
    }
    if (j.upos == "NOUN" || j.upos == "VERB" || j.upos == "ADJ") {
      ++lemmesCompares;
      bool juste = false;
      // A gold word without an analysis counts as a wrong lemma in the overall totals, but is left
      // out of the aligned ones.
      if (p[k].analyse) {
        const std::string notre = lemmeCompare(p[k].lemme);
        juste = notre == lemmeCompare(j.lemme);
        // The unit's lemma is tried only for a group of several gold words: in "premier ministre",
        // "premier_ministre" differs from "ministre" but equals the lemma of the whole.
        if (!juste && p[k].groupe >= 0 && p[k].finGroupe > p[k].groupe)
          juste = notre == lemmeUnite(phrase, p[k].groupe, p[k].finGroupe);
      }
      if (juste)
        ++lemmesJustes;
      else if (fautesLemme)
        fautesLemme->push_back(k);
      if (p[k].analyse) {
        ++lemmesComparesAlignes;
        if (juste) ++lemmesJustesAlignes;
      }
    }
    if (j.upos != "PROPN") {
      ++motsNonPropres;
      // A word without an analysis also counts as unknown. Proper nouns are kept out of both the
      // count and its total.
      if (!p[k].analyse || p[k].inconnu) ++inconnus;
    }
  }
}

}  // namespace varlen
