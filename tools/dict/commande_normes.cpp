// varlen-dict norms: the 77 norms derived from the labelled style reference, and the
// agreement of the diagnosis with the labels (calibration and check halves, and any
// other texts given, whole or by stretches).
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

#include "analysis/normes_style.hpp"
#include "commandes.hpp"
#include "frame/catalogue.hpp"
#include "frame/contexte.hpp"
#include "frame/encodage.hpp"
#include "frame/fichiers.hpp"
#include "linguistic/lexique.hpp"

namespace varlen::dict {

namespace fs = std::filesystem;

namespace {

// Derives the style norms from a labelled set of texts, or checks those already in the lexicon,
// and reports how well the diagnosis agrees with the labels. Reference texts are analysed one by
// one into samples, split into a calibration and a control half; the norms come from them or from
// the lexicon header. The same norms then serve the optional table, the agreement figures and any
// extra texts. The dictionaries must be loaded before the first analysis, and all analyses share
// one temporary working file.
constexpr const char* USAGE =
    "Usage : varlen-dict norms [--reference FICHIER] [--ud DOSSIER] [--dico DOSSIER]\n"
    "                          [--sortie DOSSIER] [--verifier] [--tableau FICHIER.tsv]\n"
    "                          [--tranches N] [TEXTE...]\n";

// Expects a fraction, not a percentage: 0.625 gives "62.5 %".
std::string pourcent(double x) {
  char b[32];
  std::snprintf(b, sizeof b, "%.1f %%", 100.0 * x);
  return b;
}

// The table of an agreement: one line per expected style, the count per style obtained.
std::string tableAccord(const Accord& a) {
  std::ostringstream o;
  o << "  attendu \\ obtenu   argum.  narr.  énon.  descr.  aucun   juste\n";
  // Styles are numbered from 1, and column 0 of a row counts the texts left without a style. That
  // column is printed after the four styles, which is why l[0] comes last.
  for (int k = 1; k <= NOMBRE_STYLES; ++k) {
    char b[160];
    const auto& l = a.confusion[size_t(k)];
    std::snprintf(b, sizeof b, "  %-17s %6d %6d %6d %7d %6d   %s\n", std::string(nomStyle(Style(k))).c_str(), l[1],
                  l[2], l[3], l[4], l[0], pourcent(a.rappel(Style(k))).c_str());
    o << b;
  }
  o << "  accord : " << a.justes << " / " << a.textes << " = " << pourcent(a.part()) << "\n";
  return o.str();
}

// The defaults serve a run from the source tree, the treebanks being looked for in a shared folder
// beside it.
struct Options {
  fs::path reference = fs::path(VARLEN_SOURCE_DIR) / "data/style/reference.tsv";
  fs::path ud = fs::path(VARLEN_SOURCE_DIR).parent_path() / "shared/data/ud";
  fs::path dico = dossierProgramme() / "Dico";
  fs::path sortie = fs::path(VARLEN_SOURCE_DIR) / "data/lexique";
  bool verifier = false;
  size_t tranches = 0;
  fs::path tableau;  // per-text percentages, when asked
  std::vector<std::string> textes;
};

// Returns 0 when the line is accepted and 2 after printing an error. An option that lacks its
// value fails its own test, because of suivant, and ends in the unknown-option branch since it
// starts with a dash. What does not start with a dash is a text to diagnose.
int lireOptions(const std::vector<std::string>& args, Options& o) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    const bool suivant = i + 1 < args.size();
    if (a == "--reference" && suivant) o.reference = args[++i];
    else if (a == "--ud" && suivant) o.ud = args[++i];
    else if (a == "--dico" && suivant) o.dico = args[++i];
    else if (a == "--sortie" && suivant) o.sortie = args[++i];
    else if (a == "--verifier") o.verifier = true;
    else if (a == "--tableau" && suivant) o.tableau = args[++i];
    else if (a == "--tranches" && suivant) {
      const std::string& v = args[++i];
      char* fin = nullptr;
      const unsigned long n = std::strtoul(v.c_str(), &fin, 10);
      // *fin is not zero when characters follow the number, so "250x" is refused. A negative
      // number wraps to a huge unsigned value and fails the upper bound.
      if (v.empty() || *fin || n < 100 || n > 1000000) {
        std::fprintf(stderr, "varlen-dict norms : --tranches attend un nombre de mots entre 100 et 1000000\n");
        return 2;
      }
      o.tranches = n;
    } else if (!a.empty() && a[0] == '-') {
      std::fprintf(stderr, "varlen-dict norms : option inconnue « %s »\n%s", a.c_str(), USAGE);
      return 2;
    } else {
      o.textes.push_back(a);
    }
  }
  return 0;
}

}  // namespace

int commandeNorms(const std::vector<std::string>& args) {
  Options o;
  if (int code = lireOptions(args, o)) return code;

  std::vector<EntreeReference> entrees;
  std::string erreur;
  if (!LireReference(o.reference, entrees, erreur)) {
    std::fprintf(stderr, "varlen-dict norms : %s\n", erreur.c_str());
    return 1;
  }

  Contexte ctx;
  ctx.catalogue.charger(dossierProgramme() / "Messages/varlen.fr.txt");
  try {
    ChargerDictionnaires(ctx, o.dico);
  } catch (const ArretProgramme& e) {
    std::fprintf(stderr, "varlen-dict norms : %s\n", ansiVersUtf8(e.texte()).c_str());
    return 1;
  }
  // mkdtemp replaces the X characters in place, so this must be a writable array and not a pointer
  // to a literal.
  char modele[] = "/tmp/varlen-normes-XXXXXX";
  if (!::mkdtemp(modele)) {
    std::fprintf(stderr, "varlen-dict norms : dossier temporaire impossible\n");
    return 1;
  }
  // Every analysis below gets this same path as its working file, so the texts have to go through
  // one after the other.
  const fs::path travail = fs::path(modele) / "texte.txt";
  // Removes the temporary folder on every return below, including the error ones. The error_code
  // form of remove_all keeps the destructor from throwing.
  struct Nettoyage {
    fs::path d;
    ~Nettoyage() {
      std::error_code ec;
      fs::remove_all(d, ec);
    }
  } nettoyage{modele};

  // Every reference text through the whole chain.
  std::vector<EchantillonStyle> calibration, controle;
  // Words per half: index 0 is calibration, index 1 is control.
  long mots[2] = {0, 0};
  LecteurReference lecteur(o.reference.parent_path(), o.ud);
  for (const EntreeReference& e : entrees) {
    // One unreadable or unanalysable reference text stops the command, so norms are not derived
    // from a partial reference.
    const std::optional<std::string> texte = lecteur.texte(e, erreur);
    if (!texte) {
      std::fprintf(stderr, "varlen-dict norms : %s, ligne %d : %s\n", o.reference.filename().c_str(), e.ligne, erreur.c_str());
      return 1;
    }
    EchantillonStyle x;
    x.nom = e.texte;
    x.attendu = e.style;
    if (!StatistiquesDuTexte(ctx, *texte, travail, x.stats)) {
      std::fprintf(stderr, "varlen-dict norms : %s, ligne %d : aucun mot analysé dans %s\n", o.reference.filename().c_str(), e.ligne, e.texte.c_str());
      return 1;
    }
    // The comparison gives 0 or 1 and serves as the index. The count has to be read before the
    // next statement moves x into its half.
    mots[e.moitie == Moitie::Controle] += x.stats.mots;
    (e.moitie == Moitie::Calibration ? calibration : controle).push_back(std::move(x));
  }
  std::printf("référence : %zu textes de calibration (%ld mots), %zu textes de contrôle (%ld mots)\n",
              calibration.size(), mots[0], controle.size(), mots[1]);

  // Norms are indexed from 1, as the categories are, so that slot 0 stays unused.
  Normes normes{};
  // In this mode nothing is derived and normes.txt is not written: the figures below judge the
  // lexicon as it stands.
  if (o.verifier) {
    // The norms the compiled lexicon holds.
    std::copy_n(ctx.lexique->entete().normes.data(), NOMBRE_STATISTIQUES, normes.begin() + 1);
    std::printf("normes du lexique de %s\n", o.dico.string().c_str());
  } else {
    if (calibration.empty()) {
      std::fprintf(stderr, "varlen-dict norms : la moitié de calibration est vide\n");
      return 1;
    }
    const NormesDerivees d = DeriverNormes(calibration, controle);
    normes = d.normes;
    std::ostringstream corps, seuils;
    // The casts to int make the stream print digits even if the norms are stored in a
    // character-sized type.
    for (int i = 1; i <= NOMBRE_STATISTIQUES; ++i) corps << i << '\t' << int(normes[size_t(i)]) << '\n';
    for (int i : IndicesDesTestsDeStyle())
      seuils << ' ' << i << ':' << int(d.depart[size_t(i)]) << "->" << int(normes[size_t(i)]);
    // The agreement on the control half is measured again with the final norms, while the
    // calibration figures come with the derivation result. Both go into the header of the file.
    const Accord c = MesurerAccord(controle, normes);
    const std::string entete =
        "# Généré par : varlen-dict norms --reference " + o.reference.filename().string() + "\n"
        "# Normes des 77 catégories (pourcentages entiers) : index, valeur.\n"
        "# Seuils des catégories des tests de style, dérivés des textes de calibration de la\n"
        "# référence (séparation des styles, puis accord du diagnostic) ; médiane de la\n"
        "# calibration pour les autres catégories.\n"
        "# Seuils de départ -> retenus :" + seuils.str() + "\n"
        "# Accord sur la calibration : " + std::to_string(d.calibration.justes) + " / " +
        std::to_string(d.calibration.textes) + " ; sur le contrôle : " + std::to_string(c.justes) + " / " +
        std::to_string(c.textes) + ".\n";
    // The file starts with comment lines giving the starting and retained thresholds, then has one
    // "index, tab, value" line for each category.
    if (!ecrireFichierAtomique(o.sortie / "normes.txt", entete + corps.str(), true)) {
      std::fprintf(stderr, "varlen-dict norms : écriture impossible de %s\n", (o.sortie / "normes.txt").c_str());
      return 1;
    }
    std::printf("écrit : %s (%d tours)\n", (o.sortie / "normes.txt").c_str(), d.tours);
  }

  if (!o.tableau.empty()) {
    // One line per reference text: its labels, its diagnosis and its 77 percentages.
    std::ostringstream t;
    t << "texte\tstyle\tmoitie\tdiagnostic";
    for (int i = 1; i <= NOMBRE_STATISTIQUES; ++i) t << '\t' << i;
    t << '\n';
    // Going through the addresses of the two vectors lets the label below be found by comparing
    // pointers.
    for (const auto* moitie : {&calibration, &controle})
      for (EchantillonStyle x : *moitie) {
        // x is a copy, so setting its norms leaves the samples unchanged for the agreement
        // measured afterwards. The diagnosis reads the norms from the statistics themselves, so
        // they must be set first.
        x.stats.norme = normes;
        t << x.nom << '\t' << nomStyle(x.attendu) << '\t' << (moitie == &calibration ? "calibration" : "controle")
          << '\t' << nomStyle(StyleDiagnostique(x.stats));
        for (int i = 1; i <= NOMBRE_STATISTIQUES; ++i) {
          char b[32];
          std::snprintf(b, sizeof b, "\t%.2f", x.stats.taux[size_t(i)]);
          t << b;
        }
        t << '\n';
      }
    if (!ecrireFichierAtomique(o.tableau, t.str())) {
      std::fprintf(stderr, "varlen-dict norms : écriture impossible de %s\n", o.tableau.c_str());
      return 1;
    }
    std::printf("écrit : %s\n", o.tableau.c_str());
  }

  // These figures are printed in both modes. With --verifier they describe the norms of the
  // lexicon, otherwise the ones just derived.
  std::printf("\ncalibration :\n%s", tableAccord(MesurerAccord(calibration, normes)).c_str());
  if (!controle.empty()) std::printf("\ncontrôle :\n%s", tableAccord(MesurerAccord(controle, normes)).c_str());

  // Other texts, whole and by stretches, with the same norms.
  for (const std::string& f : o.textes) {
    std::optional<std::string> t = lireFichierEntier(f);
    if (!t) {
      std::fprintf(stderr, "varlen-dict norms : texte illisible : %s\n", f.c_str());
      return 1;
    }
    // Bytes that are not valid UTF-8 are taken as ANSI and converted, so that the analysis and the
    // cutting into stretches both work on UTF-8.
    if (!estUtf8Valide(*t)) *t = ansiVersUtf8(*t);
    StatistiquesCategories s;
    if (!StatistiquesDuTexte(ctx, *t, travail, s)) {
      std::fprintf(stderr, "varlen-dict norms : aucun mot analysé dans %s\n", f.c_str());
      return 1;
    }
    // The analysis gives the rates; the norms to compare them with are put in here, before the
    // diagnosis.
    s.norme = normes;
    std::printf("\n%s : %s", fs::path(f).filename().c_str(), std::string(nomStyle(StyleDiagnostique(s))).c_str());
    if (o.tranches) {
      // Slot 0 counts the stretches without a style, slots 1 and up the styles.
      int parStyle[NOMBRE_STYLES + 1] = {};
      const std::vector<std::string> tr = TranchesDeMots(*t, o.tranches);
      for (const std::string& morceau : tr) {
        // A stretch without any analysed word is left out of the counts, though tr.size() still
        // includes it: with 10 stretches and one skipped, the counts add up to 9. Reusing s is
        // possible because the diagnosis of the whole text is already printed.
        if (!StatistiquesDuTexte(ctx, morceau, travail, s)) continue;
        s.norme = normes;
        ++parStyle[size_t(StyleDiagnostique(s))];
      }
      std::printf(" ; tranches de %zu mots :", o.tranches);
      for (int k = 1; k <= NOMBRE_STYLES; ++k) std::printf(" %s %d", std::string(nomStyle(Style(k))).c_str(), parStyle[k]);
      std::printf(" aucun %d (sur %zu)", parStyle[0], tr.size());
    }
    std::printf("\n");
  }
  return 0;
}

}  // namespace varlen::dict
