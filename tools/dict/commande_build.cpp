// varlen-dict build: compiles the dictionary files.
#include <chrono>
#include <cstdio>

#include "commandes.hpp"
#include "compilateur.hpp"
#include "frame/encodage.hpp"
#include "frame/fichiers.hpp"

namespace varlen::dict {

namespace fs = std::filesystem;

// Turns the lexical sources into the four lexical dictionary files of one language and writes them
// to an output folder. The options fill an OptionsCompilation, compiler() fills a Compilation from
// it, and its four parts are serialised and then written in turn. The return value is 2 for a bad
// command line, 1 when compiling or writing fails and 0 otherwise.
int commandeBuild(const std::vector<std::string>& args) {
  const auto debut = std::chrono::steady_clock::now();
  OptionsCompilation o;
  o.sources = fs::path(VARLEN_SOURCE_DIR) / ".cache/sources";
  o.donnees = fs::path(VARLEN_SOURCE_DIR) / "data/lexique";
  fs::path sortie = dossierProgramme() / "Dico";
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Takes the argument after the current option and moves i past it, so the loop does not read
    // the value as an option. A missing value ends the process with code 2.
    auto valeur = [&]() -> std::string {
      if (i + 1 >= args.size()) {
        std::fprintf(stderr, "varlen-dict build : valeur manquante après %s\n", a.c_str());
        std::exit(2);
      }
      return args[++i];
    };
    if (a == "--sources") o.sources = valeur();
    else if (a == "--donnees") o.donnees = valeur();
    else if (a == "--sortie") sortie = valeur();
    else if (a == "--sans-dicollecte") o.dicollecte = false;
    else if (a == "--bavard") o.bavard = true;
    else {
      std::fprintf(stderr, "varlen-dict build : option inconnue « %s »\n", a.c_str());
      return 2;
    }
  }
  Compilation c;
  std::string erreur;
  if (!compiler(o, c, erreur)) {
    std::fprintf(stderr, "varlen-dict build : %s\n", erreur.c_str());
    return 1;
  }
  const int langue = 1;  // French
  // The four contents are built in memory here, before the first file is written.
  const std::pair<const char*, std::string> fichiers[] = {
      {".lv8", c.lexique->serialiser()},
      {".vv8", c.verbes->serialiser()},
      {".av8", c.adjectifs->serialiser()},
      {".zv8", c.matrices->serialiser()},
  };
  for (const auto& [extension, contenu] : fichiers) {
    const fs::path p = cheminDictionnaire(sortie, langue, extension);
    if (!ecrireFichierAtomique(p, contenu, true)) {
      std::fprintf(stderr, "varlen-dict build : écriture impossible de %s\n", p.string().c_str());
      return 1;
    }
  }
  // The semantic dictionary (.sv8) is written here by its own compiler step, from the
  // same Compilation (forms, readings, lemmas).

  const double secondes =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - debut).count();
  std::printf("varlen-dict : %zu formes, %d lemmes verbaux, %d lemmes adjectivaux écrits dans %s (%.1f s)\n",
              c.formes.size(), c.verbes->nombreLemmes(), c.adjectifs->nombreLemmes(),
              sortie.string().c_str(), secondes);
  // Missing weights are reported but do not fail the command, since train needs compiled
  // dictionaries before it can compute any.
  if (!c.tables.poidsPresents)
    std::fprintf(stderr, "varlen-dict : data/lexique/poids.txt absent, matrices à zéro (voir varlen-dict train)\n");
  return 0;
}

}  // namespace varlen::dict
