// varlen-dict: the dictionary compiler and inspector.
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "commandes.hpp"
#include "semantique/compilateur.hpp"
#include "semantique/couverture.hpp"

namespace varlen::dict {

// Finds the program's folder from the running executable's path by dropping the file name and then
// the directory that holds it: /opt/varlen/bin/varlen-dict gives /opt/varlen. It relies on Linux's
// /proc, and the executable must sit one level below the program folder.
std::filesystem::path dossierProgramme() {
  char chemin[4096];
  // readlink writes no terminating zero, so one byte is held back for the one stored below.
  const ssize_t n = ::readlink("/proc/self/exe", chemin, sizeof chemin - 1);
  // If the link cannot be read, the current directory stands in for the program folder.
  if (n <= 0) return std::filesystem::current_path();
  chemin[n] = 0;
  return std::filesystem::path(chemin).parent_path().parent_path();
}

}  // namespace varlen::dict

namespace {
void aide() {
  std::puts(
      "Usage : varlen-dict COMMANDE [OPTIONS]\n"
      "Compile et inspecte les dictionnaires de Varlen.\n\n"
      "Commandes :\n"
      "  build [--sources DOSSIER] [--donnees DOSSIER] [--sortie DOSSIER] [--sans-dicollecte] [--bavard]\n"
      "        compile frglex.lv8, .vv8, .av8, .zv8 (et le dictionnaire sémantique) dans le\n"
      "        dossier des dictionnaires (par défaut : Dico/ du dossier du programme) à partir\n"
      "        des sources ouvertes (.cache/sources) et des tables du projet (data/lexique)\n"
      "  lookup [--dico DOSSIER] MOT...\n"
      "        affiche chaque lecture du mot (code, catégorie, libellé), son lemme et son numéro\n"
      "  train --ud FICHIER.conllu [--ud FICHIER.conllu]... [--dico DOSSIER] [--sortie DOSSIER]\n"
      "        calcule les poids de désambiguïsation, les fréquences des lectures et le\n"
      "        vocabulaire fondamental (tables de data/lexique)\n"
      "  norms [--reference FICHIER] [--ud DOSSIER] [--dico DOSSIER] [--sortie DOSSIER]\n"
      "        [--verifier] [--tableau FICHIER.tsv] [--tranches N] [TEXTE...]\n"
      "        dérive les 77 normes des catégories de la moitié de calibration de la référence\n"
      "        de styles (data/style/reference.tsv), les écrit dans normes.txt et mesure l'accord\n"
      "        du diagnostic sur ses deux moitiés ; --verifier mesure avec les normes du lexique\n"
      "        compilé sans rien écrire ; --tableau écrit les pourcentages de chaque texte ;\n"
      "        chaque TEXTE est diagnostiqué entier et, avec --tranches,\n"
      "        par tranches de N mots\n"
      "  semantique   compile le dictionnaire sémantique (frglex.sv8)\n"
      "  couverture   part des noms de textes réels classés par le dictionnaire sémantique\n\n"
      "  --help       affiche cette aide\n"
      "  --version    affiche la version");
}
}  // namespace

// Picks the command from the first argument and returns its result as the exit status. Help on
// request and --version return 0; a missing or unknown command returns 2.
int main(int argc, char** argv) {
  // The count is tested first so that argv[1] is compared only when an argument exists.
  if (argc < 2 || !std::strcmp(argv[1], "--help") || !std::strcmp(argv[1], "-h")) {
    // The same text serves both cases and goes to standard output; only the exit status tells a
    // request for help from a missing command.
    aide();
    return argc < 2 ? 2 : 0;
  }
  if (!std::strcmp(argv[1], "--version")) {
    std::puts("varlen-dict 8.5");
    return 0;
  }
  const std::string commande = argv[1];
  // Drops the program and command names. The range is valid because argc is at least 2 here, and
  // it is empty when the command has no options.
  const std::vector<std::string> args(argv + 2, argv + argc);
  if (commande == "build") return varlen::dict::commandeBuild(args);
  if (commande == "lookup") return varlen::dict::commandeLookup(args);
  if (commande == "train") return varlen::dict::commandeTrain(args);
  if (commande == "norms") return varlen::dict::commandeNorms(args);
  // The two semantic commands take the raw argument array instead of the vector, shifted by the
  // same two entries.
  if (commande == "semantique") return varlen::semantique::commandeSemantique(argc - 2, argv + 2);
  if (commande == "couverture") return varlen::semantique::commandeCouverture(argc - 2, argv + 2);
  // Reported on standard error, which keeps it out of redirected output.
  std::fprintf(stderr, "varlen-dict : commande inconnue « %s » (voir --help)\n", argv[1]);
  return 2;
}
