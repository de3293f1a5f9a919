#include "linguistic/evaluation_texte.hpp"

#include <algorithm>

#include "frame/encodage.hpp"
#include "linguistic/lemmes.hpp"
#include "linguistic/lexique.hpp"
#include "linguistic/morphologie.hpp"
#include "linguistic/semantique.hpp"

namespace varlen {

std::string lemmeMotOutil(std::string_view w, const CategorieMot& c, const Lexique& lexique,
                          const IndexLemmes* adjectifs) {
  // A determiner or a pronoun that is also an adjective takes the adjective's lemma:
  // "toutes" "tout", "autres" "autre", "quelle" "quel".
  if ((c.code == code::Determinant || c.code == code::Pronom) && lexique.aLecture(w, code::Adjectif)) {
    if (adjectifs)
      if (const int32_t n = adjectifs->numero(w)) return std::string(adjectifs->texte(n));
    return lemmeAdjectif(w, lexique);
  }
  return std::string(w);
}

std::string LemmeMotStocke(std::string_view w, const CategorieMot& c, int32_t valeur, const Lexique& lexique,
                           const IndexLemmes* verbes, const IndexLemmes* adjectifs,
                           const IClasseSemantique* classes, const DictionnaireSubstantifs* substantifs,
                           uint8_t casse) {
  if (c.estVerbe()) {
    if (verbes && valeur > 0) return std::string(verbes->texte(valeur));
    const std::string l = lemmeVerbe(w, c, lexique, verbes);
    return l.empty() ? std::string(w) : l;
  }
  if (c.code == code::Adjectif) {
    if (adjectifs && valeur > 0) return std::string(adjectifs->texte(valeur));
    return lemmeAdjectif(w, lexique);
  }
  if (c.estNom()) {
    // A classified noun carries its row; before the classification, a word whose
    // senses all sit on one row is counted there whichever sense it takes.
    const int32_t ligne =
        valeur > 0 ? valeur : classes ? classes->ligneCommune(w, casse, formesReduitesPermises(c, casse)) : 0;
    if (substantifs && ligne > 0)
      if (const std::string& texte = substantifs->texte(ligne); !texte.empty()) return texte;
    return lemmeNom(w, c, classes, &lexique);
  }
  return lemmeMotOutil(w, c, lexique, adjectifs);
}

// ---------------------------------------------------------------------------

DecoupageTexte::DecoupageTexte(Lexique& lexique, const MatricesDesambiguisation* matrices, IndexLemmes* verbes,
                               IndexLemmes* adjectifs, const IClasseSemantique* classes,
                               const DictionnaireSubstantifs* substantifs)
    : lexique_(lexique), verbes_(verbes), adjectifs_(adjectifs), classes_(classes), substantifs_(substantifs) {
  pile_.Creer();
  OutilsDecoupage o;
  o.lexique = &lexique;
  o.matrices = matrices;
  o.verbes = verbes;
  o.adjectifs = adjectifs;
  o.pile = &pile_;
  decoupeur_ = std::make_unique<Decoupeur>(o);
}

DecoupageTexte::~DecoupageTexte() = default;

namespace {

// Length of the auxiliary of a compound tense stored as "aux_participle" (or
// "aux_été_participle"), 0 when the word is none.
uint8_t longueurAuxiliaire(Lexique& lexique, std::string_view w, const CategorieMot& c) {
  if (!c.estVerbe()) return 0;
  const size_t joint = w.find('_');
  if (joint == std::string_view::npos || joint == 0 || joint + 1 >= w.size()) return 0;
  const std::string_view aux = w.substr(0, joint);
  MotProposition m{};
  m.setTexte(aux);
  m.setPonctuation(" ");
  LireMot(lexique, m, false);
  for (int r = 0; r <= m.derniereLecture && r < MAX_LECTURES; ++r)
    if (m.lectures[r].estVerbe() && (m.lectures[r].drapeaux & drapeau::Auxiliaire)) return uint8_t(joint);
  return 0;
}

}  // namespace

std::vector<MotDecoupe> DecoupageTexte::decouper(std::string_view texte) {
  pile_.Vider();
  decoupeur_->LireTexte(texte);
  std::vector<MotDecoupe> mots;
  pile_.Rembobiner();
  AttributsMot* a = nullptr;
  NoeudMot* n = nullptr;
  while (pile_.Suivant(a, n)) {
    if (n->estFinProposition()) continue;
    const CategorieMot& c = n->attributs.categorie;
    MotDecoupe m;
    m.texte = std::string(n->mot());
    m.affichage = FormeAffichee(n->mot(), n->attributs, false);
    m.code = uint8_t(c.indexMatrice());
    m.lemme = LemmeMotStocke(n->mot(), c, n->valeur, lexique_, verbes_, adjectifs_, classes_, substantifs_,
                             n->attributs.casse);
    m.auxiliaire = longueurAuxiliaire(lexique_, n->mot(), c);
    mots.push_back(std::move(m));
  }
  return mots;
}

// ---------------------------------------------------------------------------

namespace {

// The letters and digits of a text as the alignment compares them.
std::string normalise(std::string_view s) {
  const TableCaracteres& classes = tableClassesParDefaut();
  std::string sortie;
  for (char ch : s) {
    const uint8_t c = minuscule1252(uint8_t(ch));
    if (c == 0x9C || c == 0x8C) {
      sortie += "oe";
    } else if (c == 0xE6 || c == 0xC6) {
      sortie += "ae";
    } else if (c >= 0xE0) {
      std::string plie;
      replierAccents(std::string_view(reinterpret_cast<const char*>(&c), 1), plie);
      sortie += plie;
    } else if (classes[c] == 1 || classes[c] == 5) {
      sortie += char(c);
    }
  }
  return sortie;
}

// Longest common subsequence of g and p (characters of two texts, or units of two
// sentences): for each element of p, the index of the element of g it is matched
// with, -1 when none. Equal elements are matched as early as possible, so that an
// element of one side missing from the other leaves the next ones where they belong.
// The common start is matched directly; a rest too long for the table is matched
// greedily, each element of p with its next occurrence within a short reach of g.
template <typename Suite>
std::vector<int> apparier(const Suite& g, const Suite& p) {
  std::vector<int> lien(p.size(), -1);
  size_t debut = 0;
  while (debut < g.size() && debut < p.size() && g[debut] == p[debut]) {
    lien[debut] = int(debut);
    ++debut;
  }
  const size_t fg = g.size(), fp = p.size();
  const size_t n = fg - debut, m = fp - debut;
  if (n == 0 || m == 0) return lien;
  constexpr size_t kCellulesMax = size_t(1) << 24;
  if ((n + 1) * (m + 1) > kCellulesMax) {
    for (size_t i = debut, j = debut; i < fg && j < fp; ++j) {
      size_t k = i;
      while (k < fg && k < i + 32 && !(g[k] == p[j])) ++k;
      if (k < fg && g[k] == p[j]) {
        lien[j] = int(k);
        i = k + 1;
      }
    }
    return lien;
  }
  // L[i][j]: length of the common subsequence of g[debut+i..fg) and p[debut+j..fp).
  std::vector<uint16_t> L((n + 1) * (m + 1), 0);
  auto at = [&](size_t i, size_t j) -> uint16_t& { return L[i * (m + 1) + j]; };
  for (size_t i = n; i-- > 0;)
    for (size_t j = m; j-- > 0;)
      at(i, j) = g[debut + i] == p[debut + j] ? uint16_t(at(i + 1, j + 1) + 1)
                                              : std::max(at(i + 1, j), at(i, j + 1));
  for (size_t i = 0, j = 0; i < n && j < m;) {
    if (g[debut + i] == p[debut + j]) {
      lien[debut + j] = int(debut + i);
      ++i;
      ++j;
    } else if (at(i + 1, j) >= at(i, j + 1)) {
      ++i;
    } else {
      ++j;
    }
  }
  return lien;
}

}  // namespace

std::vector<PredictionJeton> AlignerDecoupage(const PhraseOr& phrase, const std::vector<MotDecoupe>& mots,
                                              MesuresDecoupage& mesures, std::vector<size_t>* malAlignes) {
  std::vector<PredictionJeton> predictions(phrase.jetons.size());
  const size_t nt = phrase.tokens.size();
  // Gold units: the tokens that have letters or digits; a token is a word when one of
  // its gold words is not punctuation.
  std::vector<std::string> gold;
  std::vector<size_t> tokenDeUnite;
  std::vector<bool> estMot(nt, false);
  std::vector<int> uniteDeToken(nt, -1);
  for (size_t t = 0; t < nt; ++t) {
    const TokenOr& tk = phrase.tokens[t];
    std::string n = normalise(tk.forme);
    if (n.empty()) continue;
    for (int k = tk.premier; k <= tk.dernier; ++k)
      if (codesAcceptes(phrase.jetons[size_t(k)].upos, phrase.jetons[size_t(k)].forme) != 0) estMot[t] = true;
    uniteDeToken[t] = int(gold.size());
    gold.push_back(std::move(n));
    tokenDeUnite.push_back(t);
  }
  // Our pieces: every word, a compound tense reduced to its auxiliary here (its
  // participle is placed afterwards).
  std::vector<std::string> notres;
  std::vector<size_t> motDePiece;
  for (size_t w = 0; w < mots.size(); ++w) {
    const MotDecoupe& m = mots[w];
    mesures.motsNotres += m.auxiliaire ? 2 : 1;
    std::string n = normalise(m.auxiliaire ? std::string_view(m.texte).substr(0, m.auxiliaire)
                                           : std::string_view(m.texte));
    if (n.empty()) continue;
    notres.push_back(std::move(n));
    motDePiece.push_back(w);
  }

  std::vector<int> aligne(nt, -1);  // word of ours covering the token
  std::vector<bool> joint(nt, false);
  auto predire = [&](size_t a, size_t b, const MotDecoupe& m, bool auxiliaire) {
    PredictionJeton pr;
    pr.code = m.code;
    pr.analyse = true;
    pr.groupe = phrase.tokens[a].premier;
    pr.finGroupe = phrase.tokens[b].dernier;
    pr.lemme = auxiliaire ? std::string(lemmeAuxiliaire(std::string_view(m.texte).substr(0, m.auxiliaire)))
                          : m.lemme;
    for (int k = phrase.tokens[a].premier; k <= phrase.tokens[b].dernier; ++k) predictions[size_t(k)] = pr;
  };
  // Piece x covers the gold units u0..u1.
  auto couvrir = [&](size_t x, size_t u0, size_t u1) {
    const size_t a = tokenDeUnite[u0], b = tokenDeUnite[u1];
    int couverts = 0;
    for (size_t t = a; t <= b; ++t) couverts += estMot[t] ? 1 : 0;
    const size_t w = motDePiece[x];
    for (size_t t = a; t <= b; ++t) {
      aligne[t] = int(w);
      joint[t] = couverts > 1;
    }
    predire(a, b, mots[w], mots[w].auxiliaire != 0);
  };

  // 1. Units and pieces of the same text are paired first (longest common
  // subsequence of whole units); 2. between two pairs, the units and pieces left are
  // aligned character by character.
  const std::vector<int> paire = apparier(gold, notres);
  auto etendue = [&](size_t u0, size_t u1, size_t x0, size_t x1) {
    if (u0 >= u1 || x0 >= x1) return;
    std::string g, p;
    std::vector<int> uniteDe, debutPiece, finPiece;
    for (size_t u = u0; u < u1; ++u) {
      g += gold[u];
      uniteDe.resize(g.size(), int(u));
    }
    for (size_t x = x0; x < x1; ++x) {
      debutPiece.push_back(int(p.size()));
      p += notres[x];
      finPiece.push_back(int(p.size()));
    }
    const std::vector<int> lien = apparier(g, p);
    for (size_t x = x0; x < x1; ++x) {
      const int d = debutPiece[x - x0], f = finPiece[x - x0];
      const int g0 = lien[size_t(d)];
      bool suite = g0 >= 0;
      for (int j = d + 1; suite && j < f; ++j) suite = lien[size_t(j)] == g0 + (j - d);
      if (!suite) continue;
      const int g1 = g0 + (f - d);  // end, exclusive
      const size_t ua = size_t(uniteDe[size_t(g0)]), ub = size_t(uniteDe[size_t(g1 - 1)]);
      if ((g0 > 0 && uniteDe[size_t(g0 - 1)] == int(ua)) || (size_t(g1) < g.size() && uniteDe[size_t(g1)] == int(ub)))
        continue;  // starts or ends inside a gold token
      couvrir(x, ua, ub);
    }
  };
  size_t u = 0, x = 0;
  for (size_t y = 0; y <= notres.size(); ++y) {
    if (y < notres.size() && paire[y] < 0) continue;
    const size_t uy = y < notres.size() ? size_t(paire[y]) : gold.size();
    etendue(u, uy, x, y);
    if (y < notres.size()) couvrir(y, uy, uy);
    u = uy + 1;
    x = y + 1;
  }

  // 3. The rest of a compound tense ("été", "mangé" in "a_été_mangé"): each part among
  // the next four word tokens after the previous one, a token of the same text left
  // without a word of ours; an auxiliary takes the auxiliary's lemma, the participle
  // the word's.
  for (size_t w = 0; w < mots.size(); ++w) {
    const MotDecoupe& m = mots[w];
    if (!m.auxiliaire) continue;
    size_t b = nt;
    for (size_t t = 0; t < nt; ++t)
      if (aligne[t] == int(w)) b = t;
    std::string_view reste = std::string_view(m.texte).substr(size_t(m.auxiliaire) + 1);
    while (b < nt && !reste.empty()) {
      const size_t joint = reste.find('_');
      const std::string_view partie = reste.substr(0, joint);
      reste = joint == std::string_view::npos ? std::string_view() : reste.substr(joint + 1);
      const std::string texte = normalise(partie);
      int vus = 0;
      size_t trouve = nt;
      for (size_t t = b + 1; t < nt && vus < 4 && trouve == nt; ++t) {
        if (!estMot[t]) continue;
        ++vus;
        if (aligne[t] < 0 && gold[size_t(uniteDeToken[t])] == texte) trouve = t;
      }
      b = trouve;
      if (b == nt) break;
      aligne[b] = int(w);
      predire(b, b, m, false);
      if (!reste.empty()) {
        const std::string lemme(lemmeAuxiliaire(partie));
        for (int k = phrase.tokens[b].premier; k <= phrase.tokens[b].dernier; ++k) predictions[size_t(k)].lemme = lemme;
      }
    }
  }

  for (size_t t = 0; t < nt; ++t) {
    if (!estMot[t]) continue;
    ++mesures.tokens;
    if (aligne[t] < 0) {
      if (malAlignes) malAlignes->push_back(t);
    } else if (joint[t]) {
      ++mesures.joints;
    } else {
      ++mesures.exacts;
    }
  }
  return predictions;
}

}  // namespace varlen
