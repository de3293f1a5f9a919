// varlen-dict: the dictionary compiler and inspector.
#include <cstdio>
#include <cstring>
#include <string>

namespace {
void aide() {
  std::puts(
      "Usage : varlen-dict COMMANDE [OPTIONS]\n"
      "Compile et inspecte les dictionnaires de Varlen.\n\n"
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
  std::fprintf(stderr, "varlen-dict : commande inconnue « %s » (voir --help)\n", argv[1]);
  return 2;
}
