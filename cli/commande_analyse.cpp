// varlen-cli analyse: loads the documents as one text, cuts it into words and
// propositions and prints the text store. The output is chosen by the options below;
// each kind of result has its own printing function.
#include <cstdio>
#include <filesystem>
#include <string>

#include "analysis/statistiques.hpp"
#include "documents_cli.hpp"
#include "frame/catalogue.hpp"
#include "frame/contexte.hpp"
#include "frame/contexte_types.hpp"
#include "frame/encodage.hpp"
#include "frame/interfaces.hpp"
#include "intake/chargement.hpp"
#include "linguistic/evaluation_texte.hpp"
#include "linguistic/lemmes.hpp"
#include "linguistic/lexique.hpp"
#include "linguistic/morphologie.hpp"
#include "linguistic/pile_mots.hpp"
#include "options_conversion.hpp"
#include "resultats_analyse.hpp"

using varlen::Contexte;

namespace {

namespace fs = std::filesystem;
using namespace varlen;

constexpr int kMsgIllisibles = 8;  // "Fichier(s) en entrée illisible(s). Traitement refusé."

enum class SortieAnalyse { Texte, Mots, Tsv };

struct OptionsAnalyse {
  DocumentsCli documents;
  SortieAnalyse sortie = SortieAnalyse::Texte;
  bool sortieChoisie = false;  // --words or --tsv given
  ChoixResultats resultats;    // the results of the analysis (--style, --json...)
  fs::path dico;  // empty: the Dico folder of the program folder
};

void usageAnalyse() {
  std::fprintf(stderr,
               "Usage : varlen-cli analyse [--words | --tsv] [--dico DOSSIER] FICHIER... | --list LISTE\n"
               "  (sans option)  le texte analys\xC3\xA9, une proposition par ligne\n"
               "  --words        un mot par ligne : position, forme, cat\xC3\xA9gorie, lemme ;\n"
               "                 \xC2\xAB / \xC2\xBB termine chaque proposition\n"
               "  --tsv          un mot par ligne : forme, code 1-9, lemme ; une ligne vide\n"
               "                 apr\xC3\xA8s chaque proposition\n"
               "                 (le lemme est celui que comptent les listes de lemmes)\n"
               "  --dico DOSSIER les dictionnaires (par d\xC3\xA9" "faut : Dico du dossier du programme)\n");
  std::fprintf(stderr, "%s", aideOptionsResultats());
}

// 0 when the options are complete, else the exit code.
int lireOptions(int argc, char** argv, OptionsAnalyse& o) {
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--words") {
      o.sortie = SortieAnalyse::Mots;
      o.sortieChoisie = true;
    } else if (a == "--tsv") {
      o.sortie = SortieAnalyse::Tsv;
      o.sortieChoisie = true;
    } else if (const int pris = prendreOptionResultat(argc, argv, i, o.resultats, "analyse")) {
      if (pris < 0) return 2;
    } else if (a == "--dico" && i + 1 < argc) {
      o.dico = argv[++i];
    } else if (!o.documents.prendre(argc, argv, i)) {
      std::fprintf(stderr, "varlen-cli analyse : option inconnue \xC2\xAB %s \xC2\xBB\n", argv[i]);
      usageAnalyse();
      return 2;
    }
  }
  if (o.documents.vide()) {
    usageAnalyse();
    return 2;
  }
  return 0;
}

std::string lemme(Contexte& ctx, const NoeudMot& n) {
  return LemmeMotStocke(n.mot(), n.attributs.categorie, n.valeur, *ctx.lexique, ctx.indexVerbes.get(),
                        ctx.indexAdjectifs.get(), ctx.dictionnaireSemantique.get(), ctx.dictionnaireSubstantifs.get(),
                        n.attributs.casse);
}

std::string u8(std::string_view ansi) { return ansiVersUtf8(ansi); }

std::string forme(Contexte& ctx, const NoeudMot& n) {
  return u8(FormeAffichee(n.mot(), n.attributs, ctx.options.commutateur(opt::UnderscoreSurMotsComposes)));
}

// One proposition per line, its words as displayed.
void imprimerTexte(Contexte& ctx) {
  std::string ligne;
  PileMots& p = ctx.pileMots;
  p.Rembobiner();
  AttributsMot* a = nullptr;
  NoeudMot* n = nullptr;
  while (p.Suivant(a, n)) {
    if (n->estFinProposition()) {
      std::printf("%s\n", ligne.c_str());
      ligne.clear();
    } else {
      if (!ligne.empty()) ligne += ' ';
      ligne += forme(ctx, *n);
    }
  }
  if (!ligne.empty()) std::printf("%s\n", ligne.c_str());
}

std::string libelle(Contexte& ctx, const CategorieMot& c) {
  std::string l = libelleLong(c, ctx.catalogue, true);
  // "   ( Verbe Factif ... )" without its frame.
  const size_t debut = l.find_first_not_of(" (");
  const size_t fin = l.find_last_not_of(" )");
  return debut == std::string::npos ? std::string() : u8(l.substr(debut, fin - debut + 1));
}

// One word per line: position, display form, long category label, lemma; "/" lines
// end the propositions.
void imprimerMots(Contexte& ctx) {
  PileMots& p = ctx.pileMots;
  p.Rembobiner();
  AttributsMot* a = nullptr;
  NoeudMot* n = nullptr;
  while (p.Suivant(a, n)) {
    if (n->estFinProposition())
      std::printf("%d\t/\n", n->position);
    else
      std::printf("%d\t%s\t%s\t%s\n", n->position, forme(ctx, *n).c_str(),
                  libelle(ctx, n->attributs.categorie).c_str(), u8(lemme(ctx, *n)).c_str());
  }
}

// The token format of the evaluation's predictions: display form, category code 1..9
// (0 read as 8), lemma; an empty line after each proposition.
void imprimerTsv(Contexte& ctx) {
  PileMots& p = ctx.pileMots;
  p.Rembobiner();
  AttributsMot* a = nullptr;
  NoeudMot* n = nullptr;
  while (p.Suivant(a, n)) {
    if (n->estFinProposition()) {
      std::printf("\n");
      continue;
    }
    const CategorieMot& c = n->attributs.categorie;
    std::printf("%s\t%d\t%s\n", forme(ctx, *n).c_str(), c.indexMatrice(), u8(lemme(ctx, *n)).c_str());
  }
}

int terminerSortie() {
  if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
    std::fprintf(stderr, "varlen-cli analyse : \xC3\xA9" "criture impossible sur la sortie standard\n");
    return 1;
  }
  return 0;
}

}  // namespace

int commande_analyse(Contexte& ctx, int argc, char** argv) {
  OptionsAnalyse o;
  if (int code = lireOptions(argc, argv, o)) return code;
  if (!remplirListeFichiers(ctx, o.documents, "analyse")) return 1;
  try {
    ChargerDictionnaires(ctx, o.dico.empty() ? fs::path(ctx.etat.dossierProgramme) / "Dico" : o.dico);
  } catch (const ArretProgramme& e) {
    if (!e.texte().empty()) std::fprintf(stderr, "varlen-cli analyse : %s\n", u8(e.texte()).c_str());
    return e.codeSortie();
  }
  // The Scenario and the Delimiters of the run (the options' ones unless given).
  if (int code = preparerRun(ctx, o.resultats, "analyse")) return code;
  // Every output comes from the whole run (loading, then classification, relations,
  // bursts...): the text as the window shows it, cut as the results count it, and each
  // noun with the lemma under which the lists count it, the sense the classification
  // chose.
  if (int code = lancerAnalyse(ctx, "analyse")) return code;
  if (ctx.pileMots.nombreMots() == 0) {
    std::fprintf(stderr, "varlen-cli analyse : %s\n", u8(ctx.catalogue.message(kMsgIllisibles)).c_str());
    return 1;
  }
  if (o.sortieChoisie) {
    o.sortie == SortieAnalyse::Mots ? imprimerMots(ctx) : imprimerTsv(ctx);
  } else if (!o.resultats.analyse()) {
    imprimerTexte(ctx);
  }
  imprimerResultats(ctx, o.resultats, stdout);
  return terminerSortie();
}
