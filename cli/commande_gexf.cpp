// varlen-cli gexf: analyses the documents as one text and writes the GEXF export of the
// results seen through the Scenario (the ontology with its documents, the relations
// between groups, optionally the Documents x Concepts matrix, and the list of the
// documents) into the folder given by --out. The export settings are the options
// file's, changed by the options below; the folder is never opened.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "analysis/contexte_analyse.hpp"
#include "documents_cli.hpp"
#include "exports/gexf.hpp"
#include "frame/catalogue.hpp"
#include "frame/contexte.hpp"
#include "frame/contexte_types.hpp"
#include "frame/encodage.hpp"
#include "frame/interfaces.hpp"
#include "intake/pile_fichiers.hpp"
#include "linguistic/lexique.hpp"
#include "linguistic/pile_mots.hpp"
#include "linguistic/scenario.hpp"
#include "resultats_analyse.hpp"

using varlen::Contexte;

namespace {

namespace fs = std::filesystem;
using namespace varlen;

// Runs one whole analysis and export from a command line. The options are read into one struct,
// the file list and dictionaries are loaded into ctx, preparerRun and lancerAnalyse produce the
// results there, and ExporterGexf turns them into files; this order has to be kept, and a step
// that fails ends the command. Export settings start from the options file and are then overridden
// by the command line. Notices go to stderr, the tab-separated counts to stdout.
constexpr int kMsgIllisibles = 8;  // "Fichier(s) en entrée illisible(s). Traitement refusé."

// The integers have three states so that an absent option can be told from one that says no.
// isoles and racines count removal: 1 drops the isolated nodes or the roots, 0 keeps them.
struct OptionsCommandeGexf {
  DocumentsCli documents;
  ChoixResultats reglages;
  fs::path dico;
  fs::path dossier;
  // -1: the options file's setting; 0 / 1: given on the command line.
  int matrice = -1, reduction = -1, isoles = -1, racines = -1, niveau = -1, entites = -1;
};

void usageGexf() {
  // Some literals are cut in two after an accent because a hex escape takes in every hex digit
  // that follows: \xA9 directly followed by e would be read as one escape.
  std::fprintf(stderr,
               "Usage : varlen-cli gexf --out DOSSIER [OPTIONS] FICHIER... | --list LISTE\n"
               "  --out DOSSIER      le dossier des fichiers en sortie (cr\xC3\xA9\xC3\xA9 au besoin)\n"
               "  --matrix           la matrice crois\xC3\xA9" "e Documents x Concepts (plusieurs documents)\n"
               "  --no-matrix        sans la matrice\n"
               "  --reduction | --no-reduction  r\xC3\xA9" "duction automatique des donn\xC3\xA9" "es\n"
               "  --keep-isolated    garder les noeuds sans liens\n"
               "  --drop-isolated    supprimer les noeuds sans liens\n"
               "  --no-roots         supprimer les sommets de l'ontologie\n"
               "  --roots            garder les sommets de l'ontologie\n"
               "  --level            ajouter le niveau de hi\xC3\xA9rarchie\n"
               "  --entities         encoder les diacritiques en entit\xC3\xA9s HTML\n"
               "  --dico DOSSIER     les dictionnaires (par d\xC3\xA9" "faut : Dico du dossier du programme)\n"
               "  (sans option : les r\xC3\xA9glages d'export du fichier d'options)\n");
  std::fprintf(stderr, "%s", aideOptionsResultats());
}

// Returns 0 when the command may go on and 2 for a usage error. Each argument is offered in turn
// to the flag table, the two path options, the shared result options and the document list; the
// first that takes it wins.
int lireOptions(int argc, char** argv, OptionsCommandeGexf& o) {
  struct Drapeau {
    const char* nom;
    int OptionsCommandeGexf::*champ;
    int valeur;
  };
  // A later flag overwrites an earlier one: --matrix --no-matrix leaves matrice at 0. --level and
  // --entities have no opposite, so the command line can switch these two on but not off.
  static const Drapeau drapeaux[] = {
      {"--matrix", &OptionsCommandeGexf::matrice, 1},       {"--no-matrix", &OptionsCommandeGexf::matrice, 0},
      {"--reduction", &OptionsCommandeGexf::reduction, 1},  {"--no-reduction", &OptionsCommandeGexf::reduction, 0},
      {"--drop-isolated", &OptionsCommandeGexf::isoles, 1}, {"--keep-isolated", &OptionsCommandeGexf::isoles, 0},
      {"--no-roots", &OptionsCommandeGexf::racines, 1},     {"--roots", &OptionsCommandeGexf::racines, 0},
      {"--level", &OptionsCommandeGexf::niveau, 1},         {"--entities", &OptionsCommandeGexf::entites, 1},
  };
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    bool pris = false;
    for (const Drapeau& d : drapeaux)
      if (a == d.nom) {
        o.*(d.champ) = d.valeur;
        pris = true;
      }
    if (pris) continue;
    if ((a == "--out" || a == "--dico") && i + 1 < argc) {
      (a == "--out" ? o.dossier : o.dico) = argv[++i];
    } else if (const int r = prendreOptionResultat(argc, argv, i, o.reglages, "gexf")) {
      if (r < 0) return 2;
    } else if (!o.documents.prendre(argc, argv, i)) {
      std::fprintf(stderr, "varlen-cli gexf : option inconnue \xC2\xAB %s \xC2\xBB\n", argv[i]);
      usageGexf();
      return 2;
    }
  }
  if (o.documents.vide() || o.dossier.empty()) {
    usageGexf();
    return 2;
  }
  return 0;
}

std::string u8(std::string_view ansi) { return ansiVersUtf8(ansi); }

// valeur is -1, 0 or 1: -1 keeps what the options file chose, 0 forces false and 1 forces true.
void appliquer(int valeur, bool& reglage) {
  if (valeur >= 0) reglage = valeur != 0;
}

}  // namespace

int commande_gexf(Contexte& ctx, int argc, char** argv) {
  OptionsCommandeGexf o;
  if (int code = lireOptions(argc, argv, o)) return code;
  if (!remplirListeFichiers(ctx, o.documents, "gexf")) return 1;
  try {
    ChargerDictionnaires(ctx, o.dico.empty() ? fs::path(ctx.etat.dossierProgramme) / "Dico" : o.dico);
  } catch (const ArretProgramme& e) {
    if (!e.texte().empty()) std::fprintf(stderr, "varlen-cli gexf : %s\n", u8(e.texte()).c_str());
    return e.codeSortie();
  }
  if (int code = preparerRun(ctx, o.reglages, "gexf")) return code;
  if (int code = lancerAnalyse(ctx, "gexf")) return code;
  if (ctx.pileMots.nombreMots() == 0) {
    std::fprintf(stderr, "varlen-cli gexf : %s\n", u8(ctx.catalogue.message(kMsgIllisibles)).c_str());
    return 1;
  }

  OptionsGexf options = optionsGexf(ctx.options);
  options.dossier = o.dossier;
  options.ouvrirDossier = false;
  options.afficherResultat = false;
  appliquer(o.matrice, options.matrice);
  appliquer(o.reduction, options.reduction);
  appliquer(o.isoles, options.sansNoeudsIsoles);
  appliquer(o.racines, options.sansRacines);
  appliquer(o.niveau, options.niveau);
  appliquer(o.entites, options.diacritiques);
  // Tested after the overrides, so it catches a matrix asked for by the options file as well as by
  // --matrix. The export still runs without it, and clearing the flag also leaves the matrice line
  // out of the summary.
  if (options.matrice && ctx.pileFichiers->Nombre() < 2) {
    std::fprintf(stderr, "varlen-cli gexf : la matrice crois\xC3\xA9" "e demande plusieurs documents ; elle n'est pas \xC3\xA9" "crite\n");
    options.matrice = false;
  }
  std::vector<fs::path> documents;
  // The file stack is numbered from 1 to Nombre() inclusive.
  for (int i = 1; i <= ctx.pileFichiers->Nombre(); ++i) documents.emplace_back(ctx.pileFichiers->Fichier(i));

  IJauge* jauge = ctx.hoteJauge ? ctx.hoteJauge->ouvrirJauge(true) : nullptr;
  const ResultatGexf r = ExporterGexf(*ctx.scenario, *ctx.analyse, ctx.pileMots, documents, options,
                                      ctx.catalogue, jauge);
  // The gauge is closed before r.ok is tested, so a failed export closes it too.
  if (ctx.hoteJauge && jauge) ctx.hoteJauge->fermerJauge();
  if (!r.ok) {
    std::fprintf(stderr, "varlen-cli gexf : %s\n", u8(r.message).c_str());
    return 1;
  }
  const StatsGexf& s = r.stats;
  std::printf("%s\n", u8(r.message).c_str());
  std::printf("documents\t%d\n", s.documents);
  std::printf("ontologie\t%d noeuds\n", s.noeudsOntologie);
  std::printf("relations\t%d noeuds\t%d liens\n", s.noeudsRelations, s.liensRelations);
  if (options.matrice) std::printf("matrice\t%d noeuds\t%d liens\n", s.noeudsMatrice, s.liensMatrice);
  std::printf("dossier\t%s\n", o.dossier.string().c_str());
  // Buffered output may fail only when it is flushed, for instance on a full disk, so the flush
  // decides the status.
  return std::fflush(stdout) == 0 ? 0 : 1;
}
