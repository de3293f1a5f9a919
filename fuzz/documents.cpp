// Fuzzes the package converters (DOCX, PPTX, ODT, ODP, XPS), PDF, and the reading of
// their XML parts. The first byte chooses: 0-5 a whole file through one converter,
// 6 and 7 an XML part read as Office Open XML or as OpenDocument.
#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <string>

#include "converters/formats.hpp"
#include "converters/texte_xml.hpp"

using namespace varlen;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* donnees, size_t taille) {
  if (taille < 1) return 0;
  std::string s(reinterpret_cast<const char*>(donnees + 1), taille - 1);
  int choix = donnees[0] % 8;
  try {
    TexteConverti t;
    if (choix >= 6) {
      pugi::xml_document doc;
      chargerXml(doc, s, "fuzz.xml");
      LecteurParagraphes lecteur(t, choix == 7);
      lecteur.parcourir(doc);
      return 0;
    }
    static const std::string chemin = "/tmp/varlen-fuzz-documents-" + std::to_string(getpid());
    std::ofstream(chemin, std::ios::binary | std::ios::trunc) << s;
    switch (choix) {
      case 0: extraireDocx(chemin, t); break;
      case 1: extrairePptx(chemin, t); break;
      case 2: extraireOdt(chemin, t); break;
      case 3: extraireOdp(chemin, t); break;
      case 4: extraireXps(chemin, t); break;
      default: extrairePdf(chemin, t); break;
    }
  } catch (const ErreurConversion&) {
  }
  return 0;
}
