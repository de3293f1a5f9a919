// Fuzzes the Word binary reader and the Office 97-2003 converter. The first byte
// chooses the way in: 0, a "WordDocument" stream (its second half as the table
// stream); 1, a "PowerPoint Document" stream; 2, a whole file through the
// compound-file reader, the binary reader and the Office 97-2003 converter.
#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <string>

#include "converters/convertisseurs.hpp"
#include "converters/document_word.hpp"
#include "converters/formats.hpp"

using namespace varlen;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* donnees, size_t taille) {
  if (taille < 1) return 0;
  std::string s(reinterpret_cast<const char*>(donnees + 1), taille - 1);
  try {
    switch (donnees[0] % 3) {
      case 0: {
        TMSWordDocument d;
        std::string table = s.substr(s.size() / 2);
        d.lireFlux(s.substr(0, s.size() / 2), &table);
        texteDocumentWord(d, nullptr);
        break;
      }
      case 1: {
        TexteConverti t;
        extrairePowerpointFlux(s, nullptr, t);
        break;
      }
      default: {
        static const std::string chemin = "/tmp/varlen-fuzz-word-" + std::to_string(getpid()) + ".doc";
        std::ofstream(chemin, std::ios::binary | std::ios::trunc) << s;
        TMSWordDocument d;
        try {
          d.charger(chemin);
        } catch (const ErreurWord&) {
        }
        TexteConverti t;
        extraireOffice97(chemin, t);
      }
    }
  } catch (const ErreurWord&) {
  } catch (const ErreurConversion&) {
  }
  return 0;
}
