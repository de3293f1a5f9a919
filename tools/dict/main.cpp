// varlen-dict: the dictionary compiler and inspector.
#include <cstdio>
#include <cstring>
#include <string>

#include "compilateur.hpp"
#include "couverture.hpp"

namespace {
void aide() {
  std::puts(
      "Usage : varlen-dict COMMANDE [OPTIONS]\n"
      "Compile et inspecte les dictionnaires de Varlen.\n\n"
      "  semantique   compile le dictionnaire sémantique (frglex.sv8)\n"
      "  couverture   part des noms de textes réels classés par le dictionnaire sémantique\n"
      "  --help       affiche cette aide\n"
      "  --version    affiche la version");
}
}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || !std::strcmp(argv[1], "--help") || !std::strcmp(argv[1], "-h")) {
    aide();
    return argc < 2 ? 2 : 0;
  }
  if (!std::strcmp(argv[1], "--version")) {
    std::puts("varlen-dict 8.5");
    return 0;
  }
  if (!std::strcmp(argv[1], "semantique")) return varlen::semantique::commandeSemantique(argc - 2, argv + 2);
  if (!std::strcmp(argv[1], "couverture")) return varlen::semantique::commandeCouverture(argc - 2, argv + 2);
  std::fprintf(stderr, "varlen-dict : commande inconnue « %s » (voir --help)\n", argv[1]);
  return 2;
}
