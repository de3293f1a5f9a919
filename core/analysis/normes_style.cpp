/*
 * Derives a threshold for each category statistic from texts labelled by style, and measures how
 * well the diagnosis agrees with the labels. LireReference checks the manifest, LecteurReference
 * fetches each text and StatistiquesDuTexte puts it through the analysis chain; DeriverNormes then
 * works on the resulting samples alone. Norms travel inside the statistics: a set is tried by
 * copying it into every sample and running StyleDiagnostique again, so no text has to be analysed
 * twice.
 */
#include "analysis/normes_style.hpp"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <random>
#include <sstream>

#include "analysis/analyse.hpp"
#include "frame/catalogue.hpp"
#include "frame/contexte.hpp"
#include "frame/contexte_types.hpp"
#include "frame/encodage.hpp"
#include "frame/fichiers.hpp"
#include "linguistic/evaluation.hpp"

namespace fs = std::filesystem;

namespace varlen {

namespace {
constexpr std::pair<Style, std::string_view> NOMS[] = {
    {Style::Aucun, "aucun"},
    {Style::Argumentatif, "argumentatif"},
    {Style::Narratif, "narratif"},
    {Style::Enonciatif, "enonciatif"},
    {Style::Descriptif, "descriptif"},
};
}  // namespace

std::string_view nomStyle(Style s) {
  for (const auto& [style, nom] : NOMS)
    if (style == s) return nom;
  return "aucun";
}

std::optional<Style> styleDeNom(std::string_view nom) {
  // "aucun" is refused although it is in the table, so a manifest line cannot use it as a label.
  for (const auto& [style, n] : NOMS)
    if (n == nom && style != Style::Aucun) return style;
  return std::nullopt;
}

Style styleDuMessage(int16_t message) {
  switch (message) {
    case diag::Argumentatif: return Style::Argumentatif;
    case diag::Narratif: return Style::Narratif;
    case diag::Enonciatif: return Style::Enonciatif;
    case diag::Descriptif: return Style::Descriptif;
    default: return Style::Aucun;
  }
}

// Runs the diagnosis into a local list and reads its first line only; an empty list, or a first
// line that is no style message, gives Aucun.
Style StyleDiagnostique(const StatistiquesCategories& s) {
  static Catalogue catalogue;  // never read: nothing is shown
  ListeDiagnostic l;
  EtatTexte etat;
  etat.jetons = 2;
  etat.resultatsAffiches = false;
  DiagnostiquerStyle(l, false, s, etat, catalogue, nullptr);
  return l.nombre > 0 ? styleDuMessage(l.type[0]) : Style::Aucun;
}

// ---------------------------------------------------------------------------
// The reference manifest and its texts

namespace {
std::vector<std::string> couper(const std::string& ligne, char sep) {
  std::vector<std::string> c;
  std::string::size_type debut = 0;
  for (;;) {
    // Empty fields are kept: "a", two tabs, "b" gives three columns, the middle one empty.
    // LireReference needs this to count columns and to notice an empty source.
    const auto fin = ligne.find(sep, debut);
    c.push_back(ligne.substr(debut, fin == std::string::npos ? std::string::npos : fin - debut));
    if (fin == std::string::npos) return c;
    debut = fin + 1;
  }
}

// A relative path that cannot leave its folder.
bool cheminSur(std::string_view p) {
  if (p.empty() || p.front() == '/' || p.find('\\') != std::string_view::npos) return false;
  // Whole path parts are compared, so "a..b/c.txt" passes while "a/../c.txt" does not.
  for (const fs::path& partie : fs::path(p))
    if (partie == ".." || partie == ".") return false;
  return true;
}

// "annodis.er_00012" -> ("annodis.er", 12); false without a number after the last "_".
bool decouperIdentifiant(std::string_view id, std::string& prefixe, long& numero) {
  const auto k = id.rfind('_');
  if (k == std::string_view::npos || k + 1 >= id.size()) return false;
  numero = 0;
  for (char c : id.substr(k + 1)) {
    if (c < '0' || c > '9') return false;
    numero = numero * 10 + (c - '0');
    // Checked after each digit, the limit keeps the next step at 1000000009 at most, which still
    // fits a 32-bit long.
    if (numero > 100000000) return false;
  }
  prefixe = std::string(id.substr(0, k));
  return true;
}
}  // namespace

bool LireReference(const fs::path& manifeste, std::vector<EntreeReference>& entrees, std::string& erreur) {
  std::ifstream f(manifeste, std::ios::binary);
  if (!f) {
    erreur = "référence illisible : " + manifeste.string();
    return false;
  }
  entrees.clear();
  int numero = 0;
  for (std::string ligne; std::getline(f, ligne);) {
    ++numero;
    // The file is opened in binary mode, so a CRLF line ending leaves its "\r" here; it would
    // otherwise end up in the last column.
    if (!ligne.empty() && ligne.back() == '\r') ligne.pop_back();
    if (ligne.empty() || ligne[0] == '#') continue;
    auto faute = [&](const std::string& pourquoi) {
      erreur = manifeste.filename().string() + ", ligne " + std::to_string(numero) + " : " + pourquoi;
      return false;
    };
    const std::vector<std::string> c = couper(ligne, '\t');
    if (c.size() < 4) return faute("quatre colonnes attendues (texte, style, moitié, source)");
    EntreeReference e;
    e.texte = c[0];
    e.ligne = numero;
    e.source = c[3];
    const std::optional<Style> s = styleDeNom(c[1]);
    if (!s) return faute("style inconnu « " + c[1] + " » (argumentatif, narratif, enonciatif ou descriptif)");
    e.style = *s;
    if (c[2] == "calibration") e.moitie = Moitie::Calibration;
    else if (c[2] == "controle") e.moitie = Moitie::Controle;
    else return faute("moitié inconnue « " + c[2] + " » (calibration ou controle)");
    if (e.source.empty()) return faute("source manquante");
    if (e.texte.rfind("ud:", 0) == 0) {
      const auto diese = e.texte.find('#');
      // The search starts at "#" so that two dots inside the folder name are not taken for the
      // range. In "ud:X#d_3..d_7" the two identifiers split into ("d", 3) and ("d", 7); the
      // prefixes must be equal and the numbers in ascending order.
      const auto points = e.texte.find("..", diese == std::string::npos ? 0 : diese);
      std::string p1, p2;
      long n1 = 0, n2 = 0;
      if (diese == std::string::npos || points == std::string::npos ||
          !cheminSur(e.texte.substr(3, diese - 3)) ||
          !decouperIdentifiant(e.texte.substr(diese + 1, points - diese - 1), p1, n1) ||
          !decouperIdentifiant(e.texte.substr(points + 2), p2, n2) || p1 != p2 || n2 < n1)
        return faute("passage de treebank mal formé « " + e.texte + " » (ud:DOSSIER#PREMIER..DERNIER)");
    } else if (!cheminSur(e.texte)) {
      return faute("chemin refusé « " + e.texte + " » (relatif au dossier de la référence, sans « .. »)");
    }
    entrees.push_back(std::move(e));
  }
  if (entrees.empty()) {
    erreur = manifeste.filename().string() + " : aucun texte";
    return false;
  }
  return true;
}

const LecteurReference::Phrases* LecteurReference::phrasesDuDossier(const std::string& nom, std::string& erreur) {
  // A folder already read is served from lus_. The returned pointer stays valid when other folders
  // are added, because a std::map does not move its elements.
  if (auto it = lus_.find(nom); it != lus_.end()) return &it->second;
  const fs::path dossier = treebanks_ / nom;
  std::error_code ec;
  std::vector<fs::path> fichiers;
  for (const auto& f : fs::directory_iterator(dossier, ec))
    if (f.path().extension() == ".conllu") fichiers.push_back(f.path());
  if (ec || fichiers.empty()) {
    erreur = "treebank absent : " + dossier.string();
    return nullptr;
  }
  // Directory order is unspecified. Sorting makes the result repeatable, since emplace below keeps
  // the first text when two sentences have the same prefix and number.
  std::sort(fichiers.begin(), fichiers.end());
  Phrases phrases;
  for (const fs::path& f : fichiers) {
    std::vector<PhraseOr> ph;
    if (!lireConllu(f, ph, erreur)) return nullptr;
    for (const PhraseOr& p : ph) {
      std::string prefixe;
      long n = 0;
      if (decouperIdentifiant(p.id, prefixe, n)) phrases[prefixe].emplace(n, ansiVersUtf8(p.texte));
    }
  }
  // Stored only once every file has been read, so a failed read leaves no half-filled folder in
  // the cache and a later call tries again.
  return &(lus_[nom] = std::move(phrases));
}

std::optional<std::string> LecteurReference::texte(const EntreeReference& e, std::string& erreur) {
  if (e.texte.rfind("ud:", 0) != 0) {
    std::optional<std::string> t = lireFichierEntier(reference_ / e.texte);
    if (!t) erreur = "texte illisible : " + (reference_ / e.texte).string();
    else if (!estUtf8Valide(*t)) {
      erreur = "texte qui n'est pas en UTF-8 : " + e.texte;
      return std::nullopt;
    }
    return t;
  }
  // The positions and numbers are used without a new check: an "ud:" entry must have the form that
  // LireReference accepts.
  const auto diese = e.texte.find('#');
  const auto points = e.texte.find("..", diese);
  std::string prefixe, p2;
  long premier = 0, dernier = 0;
  decouperIdentifiant(e.texte.substr(diese + 1, points - diese - 1), prefixe, premier);
  decouperIdentifiant(e.texte.substr(points + 2), p2, dernier);
  const std::string dossier = e.texte.substr(3, diese - 3);
  const Phrases* phrases = phrasesDuDossier(dossier, erreur);
  if (!phrases) return std::nullopt;

  // One sentence per paragraph: a heading without a full stop stays its own proposition.
  std::string t;
  // Numbers absent from the treebank are skipped: with sentences 3, 5 and 9, the range 4..8 yields
  // sentence 5 alone. Only a range without any text is an error.
  if (auto doc = phrases->find(prefixe); doc != phrases->end())
    for (auto it = doc->second.lower_bound(premier); it != doc->second.end() && it->first <= dernier; ++it)
      t += it->second + "\n\n";
  if (t.empty()) {
    erreur = "aucune phrase pour « " + e.texte + " » dans " + (treebanks_ / dossier).string();
    return std::nullopt;
  }
  return t;
}

bool StatistiquesDuTexte(Contexte& ctx, std::string_view texteUtf8, const fs::path& fichierTravail,
                         StatistiquesCategories& s) {
  if (!ecrireFichierAtomique(fichierTravail, texteUtf8)) return false;
  // The file stack is emptied first so that the statistics cover this text alone. The context's
  // own statistics are replaced by the analysis, while s is written only on success.
  ctx.pileFichiers->Vider();
  ctx.pileFichiers->Ajouter(fichierTravail.string());
  if (!AnalyserLeTexte(ctx) || ctx.statistiques->mots == 0) return false;
  s = *ctx.statistiques;
  return true;
}

// ---------------------------------------------------------------------------
// Agreement and derivation

double Accord::rappel(Style s) const {
  // A row holds the texts expected to be of style s, and its diagonal cell those diagnosed so: 3
  // on the diagonal out of 4 in the row gives 0.75. Texts diagnosed Aucun fall in column 0 and
  // count as misses.
  const auto& ligne = confusion[size_t(s)];
  int n = 0;
  for (int v : ligne) n += v;
  return n ? double(ligne[size_t(s)]) / n : 0.0;
}

double Accord::moyenneRappels() const {
  double somme = 0;
  int styles = 0;
  // Row 0 (Aucun) is left out, and a style without texts is skipped rather than counted as 0:
  // shares of 1.0 and 0.5 with two styles absent give 0.75.
  for (int k = 1; k <= NOMBRE_STYLES; ++k) {
    int n = 0;
    for (int v : confusion[size_t(k)]) n += v;
    if (!n) continue;
    somme += rappel(Style(k));
    ++styles;
  }
  return styles ? somme / styles : 0.0;
}

namespace {
void appliquer(StatistiquesCategories& s, const Normes& n) { s.norme = n; }

Accord mesurer(std::vector<EchantillonStyle>& e) {
  Accord a;
  for (const EchantillonStyle& x : e) {
    const Style obtenu = StyleDiagnostique(x.stats);
    ++a.textes;
    a.justes += obtenu == x.attendu;
    ++a.confusion[size_t(x.attendu)][size_t(obtenu)];
  }
  return a;
}

// The styles whose test counts index i (bit k for Style k).
unsigned stylesDeLIndice(int i) {
  // An index may serve several tests and then has several bits: Argumentatif (1) and Descriptif
  // (4) together give 2 + 16 = 18.
  unsigned m = 0;
  auto dans = [i](const auto& liste) { return std::find(std::begin(liste), std::end(liste), i) != std::end(liste); };
  if (dans(testStyle::Argumentatif)) m |= 1u << unsigned(Style::Argumentatif);
  if (dans(testStyle::Narratif)) m |= 1u << unsigned(Style::Narratif);
  if (dans(testStyle::Enonciatif)) m |= 1u << unsigned(Style::Enonciatif);
  if (dans(testStyle::Descriptif)) m |= 1u << unsigned(Style::Descriptif);
  return m;
}

double valeur(const StatistiquesCategories& s, int i) {
  // Propositions are not read from taux but computed per 100 words: 12 propositions in 150 words
  // give 8.
  if (i == stat::Proposition) return s.mots ? 100.0 * s.propositions / s.mots : 0.0;
  return s.taux[size_t(i)];
}

bool survient(const std::vector<EchantillonStyle>& e, int i) {
  for (const EchantillonStyle& x : e)
    if (x.stats.compte[size_t(i)] > 0) return true;
  return false;
}

int8_t mediane(const std::vector<EchantillonStyle>& e, int i, bool auMoinsUn) {
  std::vector<double> v;
  for (const EchantillonStyle& x : e) v.push_back(valeur(x.stats, i));
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const size_t m = v.size() / 2;
  // An even count takes the mean of the two middle values: 1, 2, 4, 8 gives 3. After rounding, 0.3
  // would become 0, which auMoinsUn raises to 1.
  const double med = v.size() % 2 ? v[m] : (v[m - 1] + v[m]) / 2;
  long r = std::clamp(std::lround(med), -128L, 127L);
  if (r < 1 && auMoinsUn) r = 1;
  return int8_t(r);
}

// Step 2: the threshold that best separates the styles that count index i.
int8_t seuilSeparateur(const std::vector<EchantillonStyle>& e, int i, int bas) {
  const unsigned styles = stylesDeLIndice(i);
  int positifs = 0, negatifs = 0;
  for (const EchantillonStyle& x : e) (styles >> unsigned(x.attendu) & 1u ? positifs : negatifs)++;
  // With only one of the two groups present there is nothing to separate, and the shares below
  // would divide by zero.
  if (!positifs || !negatifs) return mediane(e, i, bas > 0);
  double meilleur = -2;
  int debut = bas, fin = bas;
  bool dansLaSuite = false;
  for (int t = bas; t <= 100; ++t) {
    int p = 0, n = 0;
    for (const EchantillonStyle& x : e)
      if (valeur(x.stats, i) > t) (styles >> unsigned(x.attendu) & 1u ? p : n)++;
    // The score runs from -1 to 1: with 3 of 4 positives and 1 of 5 negatives above t, it is 0.75
    // - 0.2 = 0.55. Starting from -2 makes the first t always become the best so far.
    const double j = double(p) / positifs - double(n) / negatifs;
    if (j > meilleur + 1e-12) {
      meilleur = j;
      debut = fin = t;
      dansLaSuite = true;
    } else if (dansLaSuite && std::fabs(j - meilleur) <= 1e-12) {
      fin = t;
    } else {
      // The run of equal bests ends here. A later t that only equals the best does not extend it,
      // so the middle returned below lies inside one unbroken run: 4 to 7 gives 5.
      dansLaSuite = false;
    }
  }
  // An index that separates nothing keeps the median, like the categories no test counts.
  if (meilleur <= 1e-12) return mediane(e, i, bas > 0);
  return int8_t((debut + fin) / 2);
}

// Score of a set of norms on the calibration samples: mean of the styles' shares, then
// the number of texts right.
struct Score {
  double moyenne = -1;
  int justes = -1;
  bool meilleurQue(const Score& o) const {
    // Means closer than 1e-12 count as equal, so rounding noise does not decide and the number of
    // right texts does.
    if (moyenne > o.moyenne + 1e-12) return true;
    if (moyenne < o.moyenne - 1e-12) return false;
    return justes > o.justes;
  }
};

// Step 3 on one set of samples: each tested category's threshold in turn takes the
// value of its band that scores best, until a round changes nothing.
Normes ajuster(std::vector<EchantillonStyle> e, Normes normes, const std::vector<int>& votants,
               const std::map<int, std::pair<int, int>>& bande, int& tours) {
  // e is this function's own copy, so its norms can be overwritten freely. Each call sets them on
  // every sample, which leaves nothing of the previous trial behind.
  auto evaluer = [&](const Normes& n) {
    for (EchantillonStyle& x : e) appliquer(x.stats, n);
    const Accord a = mesurer(e);
    return Score{a.moyenneRappels(), a.justes};
  };
  Score courant = evaluer(normes);
  // A change is kept only when it strictly improves the score, so the rounds cannot cycle; 50
  // merely bounds their number.
  for (int tour = 0; tour < 50; ++tour) {
    ++tours;
    bool change = false;
    for (int i : votants) {
      const auto [de, a] = bande.at(i);
      const int actuel = normes[size_t(i)];
      // The trial starts from the norms as they now stand, including changes made earlier in this
      // round, and varies index i alone. The result therefore depends on the order of votants.
      Normes essai = normes;
      int choisi = actuel;
      Score meilleur = courant;
      for (int t = de; t <= a; ++t) {
        if (t == actuel) continue;
        essai[size_t(i)] = int8_t(t);
        const Score s = evaluer(essai);
        // A tie matters only between candidates that already beat the current value. From 10, if 6
        // and 11 share the best score, 6 is chosen first and then replaced by 11, which is closer;
        // at equal distance the lower one stays.
        const bool egal = !s.meilleurQue(meilleur) && !meilleur.meilleurQue(s);
        if (s.meilleurQue(meilleur) ||
            (egal && choisi != actuel && std::abs(t - actuel) < std::abs(choisi - actuel))) {
          meilleur = s;
          choisi = t;
        }
      }
      if (choisi != actuel && meilleur.meilleurQue(courant)) {
        normes[size_t(i)] = int8_t(choisi);
        courant = meilleur;
        change = true;
      }
    }
    if (!change) break;
  }
  return normes;
}

// Being odd, the count gives each threshold's sorted values a true middle element, at index 12.
constexpr int TIRAGES = 25;

}  // namespace

std::vector<std::string> TranchesDeMots(std::string_view texte, size_t mots) {
  std::vector<std::string> r;
  if (mots == 0) return r;
  auto blanc = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; };
  size_t debutTranche = std::string_view::npos, n = 0;
  for (size_t k = 0; k < texte.size(); ++k) {
    // A word starts at a non-blank byte that is first in the text or follows a blank. The bytes of
    // a multi-byte UTF-8 character are never ASCII blanks, so no character is split.
    if (blanc(texte[k]) || (k > 0 && !blanc(texte[k - 1]))) continue;
    // k starts a word
    if (n % mots == 0) {
      if (debutTranche != std::string_view::npos) r.emplace_back(texte.substr(debutTranche, k - debutTranche));
      debutTranche = k;
    }
    ++n;
  }
  // The last stretch is kept only when full: with mots = 2, "a b c d e" gives "a b " and "c d ",
  // and "e" is dropped.
  if (debutTranche != std::string_view::npos && n % mots == 0) r.emplace_back(texte.substr(debutTranche));
  return r;
}

std::vector<int> IndicesDesTestsDeStyle() {
  std::vector<int> r;
  for (int i = 1; i <= NOMBRE_STATISTIQUES; ++i)
    if (stylesDeLIndice(i)) r.push_back(i);
  return r;
}

Accord MesurerAccord(const std::vector<EchantillonStyle>& echantillons, const Normes& normes) {
  std::vector<EchantillonStyle> e = echantillons;
  for (EchantillonStyle& x : e) appliquer(x.stats, normes);
  return mesurer(e);
}

NormesDerivees DeriverNormes(const std::vector<EchantillonStyle>& calibration,
                             const std::vector<EchantillonStyle>& autres) {
  NormesDerivees r;
  // Without calibration samples every norm stays 0, and the quantiles below, which need at least
  // one value, are not reached.
  if (calibration.empty()) return r;
  auto presente = [&](int i) { return survient(calibration, i) || survient(autres, i); };
  const std::vector<int> votants = IndicesDesTestsDeStyle();
  for (int i = 1; i <= NOMBRE_STATISTIQUES; ++i) {
    if (std::find(votants.begin(), votants.end(), i) != votants.end()) continue;
    r.normes[size_t(i)] = mediane(calibration, i, presente(i));
  }
  // The band each threshold keeps to: the bulk of the category's percentages.
  std::map<int, std::pair<int, int>> bande;
  for (int i : votants) {
    const int bas = presente(i) ? 1 : 0;
    std::vector<double> v;
    for (const EchantillonStyle& x : calibration) v.push_back(valeur(x.stats, i));
    std::sort(v.begin(), v.end());
    // Picks an element of the sorted list without interpolating: among 20 values, 0.1 takes index
    // 2 and 0.9 index 18. The min keeps the index inside the list.
    auto quantile = [&v](double q) { return v[std::min(v.size() - 1, size_t(q * double(v.size())))]; };
    const int de = std::max(bas, int(std::floor(quantile(0.1))));
    // Rounding outwards widens the band: quantiles 2.3 and 7.1 give 2 to 8. Using de as the lower
    // bound keeps the band from being empty.
    const int a = std::clamp(int(std::ceil(quantile(0.9))), de, 100);
    bande[i] = {de, a};
    r.depart[size_t(i)] = r.normes[size_t(i)] = int8_t(std::clamp(int(seuilSeparateur(calibration, i, bas)), de, a));
  }

  // Step 3 on resamples of the calibration half; each threshold is the median of its
  // values over the resamples.
  std::mt19937 alea(20261215);
  // Drawing within each style keeps its number of texts the same in every resample, so no style
  // can vanish from the mean. The map's fixed key order also fixes the order of the draws, which
  // the repeatable result depends on.
  std::map<Style, std::vector<size_t>> parStyle;
  for (size_t k = 0; k < calibration.size(); ++k) parStyle[calibration[k].attendu].push_back(k);
  std::map<int, std::vector<int>> valeurs;
  for (int tirage = 0; tirage < TIRAGES; ++tirage) {
    std::vector<EchantillonStyle> e;
    for (const auto& [style, indices] : parStyle)
      for (size_t k = 0; k < indices.size(); ++k) e.push_back(calibration[indices[alea() % indices.size()]]);
    // Every resample starts from the same r.normes, which must stay unchanged until the loop is
    // over; only the round counter accumulates across resamples.
    const Normes n = ajuster(std::move(e), r.normes, votants, bande, r.tours);
    for (int i : votants) valeurs[i].push_back(n[size_t(i)]);
  }
  for (int i : votants) {
    std::vector<int>& v = valeurs[i];
    std::sort(v.begin(), v.end());
    r.normes[size_t(i)] = int8_t(v[v.size() / 2]);
  }
  // Measured on the whole calibration half with the final norms, not on the resamples; the samples
  // in autres are not scored here.
  r.calibration = MesurerAccord(calibration, r.normes);
  return r;
}

}  // namespace varlen
