// Fuzzes the stream filters: the first byte chooses the document type, the next two
// the block length; the rest is the file, fed block after block as the loader does.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "converters/filtres.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* donnees, size_t taille) {
  static const int kTypes[] = {varlen::typedoc::Html,      varlen::typedoc::Xml,
                               varlen::typedoc::Sgml,      varlen::typedoc::Rtf,
                               varlen::typedoc::TexteOem,  varlen::typedoc::TexteMacintosh,
                               varlen::typedoc::Word,      varlen::typedoc::Powerpoint,
                               varlen::typedoc::Classeur};
  if (taille < 3) return 0;
  static varlen::FiltresFlux flux;
  int type = kTypes[donnees[0] % std::size(kTypes)];
  size_t bloc = 1 + ((size_t(donnees[1]) << 8 | donnees[2]) % 4096);
  donnees += 3;
  taille -= 3;
  varlen::IFiltreBloc* f = flux.preparer(type);
  std::vector<uint8_t> tampon;
  bool premier = true;
  for (size_t debut = 0; debut < taille || premier; debut += bloc) {
    size_t n = debut < taille ? std::min(bloc, taille - debut) : 0;
    tampon.assign(donnees + debut, donnees + debut + n);
    long dernier = f->filtrer(tampon.data(), long(n), premier);
    if (dernier < -1 || dernier >= long(n)) std::abort();  // the text never grows
    premier = false;
    if (n == 0) break;
  }
  return 0;
}
