/*
 * Parses the converter switches given before the command, keeps them until the options file has
 * been read, then applies them to the run. prendre only records and checks; appliquer is what
 * changes the context, so it has to come later. Once documents have been loaded,
 * signalerDocumentsRefuses lists those the converters turned away.
 */
#include "options_conversion.hpp"

#include <cstdio>
#include <cstring>
#include <string_view>

#include "frame/catalogue.hpp"
#include "frame/contexte.hpp"
#include "frame/encodage.hpp"
#include "frame/options.hpp"

namespace varlen {

namespace {
constexpr int kMsgFormatDesactive = 4250;  // "Le format de ce document est désactivé :"

void erreurValeur(const char* option, const char* valeur, const char* attendu) {
  std::fprintf(stderr, "varlen-cli : valeur incorrecte pour %s : \xC2\xAB %s \xC2\xBB (attendu : %s)\n", option,
               valeur, attendu);
}
}  // namespace

// The option's name must match exactly, but its value is compared in lower case, so "PDF=On" is
// read as "pdf=on".
int ReglagesConversion::prendre(int argc, char** argv, int& i) {
  const std::string_view a = argv[i];
  const bool format = a == "--format", word = a == "--word-conversion";
  if (!format && !word) return 0;
  if (i + 1 >= argc) {
    std::fprintf(stderr, "varlen-cli : %s demande une valeur (voir --help)\n", argv[i]);
    return -1;
  }
  // From here i stands on the value. The original spelling is kept for the error messages.
  const char* valeur = argv[++i];
  const std::string v = enMinuscules(valeur);
  if (word) {
    if (v != "binary" && v != "deep") {
      erreurValeur("--word-conversion", valeur, "binary ou deep");
      return -1;
    }
    // A repeated option replaces the earlier choice; without the option the value stays unset and
    // the options file decides.
    wordApprofondie = v == "deep";
    return 1;
  }
  // Cuts at the first equals sign: "odt=off" gives "odt" and "off". A value without the sign
  // yields no format, and "odt=on=x" yields the state "on=x"; both are refused.
  const size_t egal = v.find('=');
  const std::optional<Format> f = egal == std::string::npos ? std::nullopt
                                                            : Convertisseurs::formatParNom(v.substr(0, egal));
  const std::string etat = egal == std::string::npos ? std::string() : v.substr(egal + 1);
  if (!f || (etat != "on" && etat != "off")) {
    erreurValeur("--format", valeur, "NOM=on ou NOM=off, NOM parmi pdf, office97, docx, pptx, odt, odp, xps");
    return -1;
  }
  // Repeats are kept in the order given, so the last one for a format wins in appliquer.
  formats.emplace_back(*f, etat == "on");
  return 1;
}

// ctx.convertisseurs must exist as soon as one --format was given, since it is used without a
// test.
void ReglagesConversion::appliquer(Contexte& ctx) const {
  for (const auto& [f, actif] : formats) ctx.convertisseurs->setActif(f, actif);
  if (wordApprofondie) ctx.options.setCommutateur(opt::ConversionWordNative, *wordApprofondie);
}

const char* aideReglagesConversion() {
  return "  --format NOM=on|off\n"
         "               active ou d\xC3\xA9sactive la conversion d'un format pour cette ex\xC3\xA9" "cution\n"
         "               (NOM : pdf, office97, docx, pptx, odt, odp, xps ; r\xC3\xA9p\xC3\xA9table)\n"
         "  --word-conversion binary|deep\n"
         "               documents Word (.doc, .ppt) : lecture binaire rapide, ou analyse approfondie\n"
         "               (le fichier d'options n'est jamais modifi\xC3\xA9)\n";
}

int signalerDocumentsRefuses(Contexte& ctx, const char* commande) {
  if (!ctx.convertisseurs) return 0;
  const std::string raison = ansiVersUtf8(ctx.catalogue.message(kMsgFormatDesactive));
  for (const Convertisseurs::Refus& r : ctx.convertisseurs->refus()) {
    const char* nom = Convertisseurs::nomFormat(r.format);
    std::fprintf(stderr, "varlen-cli %s : %s %s (%s) ; pour le lire : varlen-cli --format %s=on %s ...\n", commande,
                 raison.c_str(), r.chemin.c_str(), nom, nom, commande);
  }
  return int(ctx.convertisseurs->refus().size());
}

}  // namespace varlen
