// varlen-cli: the analysis without a window, for scripts, tests and benchmarks.
#include <cstdio>
#include <cstring>

namespace {
void aide() {
  std::puts(
      "Usage : varlen-cli COMMANDE [OPTIONS] [FICHIERS...]\n"
      "Analyse des textes français sans fenêtre.\n\n"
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
    std::puts("varlen-cli 8.5");
    return 0;
  }
  std::fprintf(stderr, "varlen-cli : commande inconnue « %s » (voir --help)\n", argv[1]);
  return 2;
}
