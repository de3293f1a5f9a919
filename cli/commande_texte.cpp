// varlen-cli text: the text of the documents exactly as the analysis reads it, after
// type detection, character-set conversion and the stream filters, in UTF-8.
#include <cstdio>
#include <string>

#include "documents_cli.hpp"
#include "frame/catalogue.hpp"
#include "options_conversion.hpp"
#include "frame/contexte.hpp"
#include "frame/encodage.hpp"
#include "intake/chargement.hpp"

using varlen::Contexte;

namespace {
constexpr int kMsgIllisibles = 8;  // "Fichier(s) en entrée illisible(s). Traitement refusé."

void usageTexte() {
  std::fprintf(stderr,
               "Usage : varlen-cli text FICHIER... | --list LISTE\n"
               "  \xC3\xA9" "crit en UTF-8 le texte lu dans les documents, tel que l'analyse le re\xC3\xA7oit\n");
}
}  // namespace

int commande_text(Contexte& ctx, int argc, char** argv) {
  varlen::DocumentsCli documents;
  for (int i = 1; i < argc; ++i) {
    if (!documents.prendre(argc, argv, i)) {
      std::fprintf(stderr, "varlen-cli text : option inconnue \xC2\xAB %s \xC2\xBB\n", argv[i]);
      usageTexte();
      return 2;
    }
  }
  if (documents.vide()) {
    usageTexte();
    return 2;
  }
  if (!varlen::remplirListeFichiers(ctx, documents, "text")) return 1;
  bool ecrit = true;
  bool texteLu = false;
  const bool ok = varlen::LireTexteDesFichiers(ctx, [&](std::string_view t) {
    if (!t.empty()) texteLu = true;
    const std::string u = varlen::ansiVersUtf8(t);
    if (std::fwrite(u.data(), 1, u.size(), stdout) != u.size()) ecrit = false;
  });
  varlen::signalerDocumentsRefuses(ctx, "text");
  varlen::ecrireRapportConversion(ctx, "text");
  if (std::fflush(stdout) != 0 || !ecrit) {
    std::fprintf(stderr, "varlen-cli text : \xC3\xA9" "criture impossible sur la sortie standard\n");
    return 1;
  }
  if (!ok) return 1;
  if (!texteLu) {
    // Every document was refused, empty or unreadable.
    std::fprintf(stderr, "varlen-cli text : %s\n", varlen::ansiVersUtf8(ctx.catalogue.message(kMsgIllisibles)).c_str());
    return 1;
  }
  return 0;
}
