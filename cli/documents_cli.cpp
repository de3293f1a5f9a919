/*
 * Gathers the document paths of a command and loads them into the run's file list. Arguments are
 * first offered one by one to prendre; remplirListeFichiers then appends the paths of the list
 * file to those given directly and checks each before adding it. After the run,
 * ecrireRapportConversion prints what the converters could not read.
 */
#include "documents_cli.hpp"

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "frame/catalogue.hpp"
#include "frame/contexte.hpp"
#include "frame/contexte_types.hpp"
#include "converters/convertisseurs.hpp"
#include "frame/encodage.hpp"

namespace varlen {

namespace fs = std::filesystem;

namespace {
constexpr int kMsgFichierIllisible = 18;  // "Fichier supprimé, déplacé, vide ou illisible."

void erreur(Contexte& ctx, const char* commande, const std::string& chemin) {
  std::string texte = ctx.catalogue.contient(kMsgFichierIllisible)
                          ? ansiVersUtf8(ctx.catalogue.message(kMsgFichierIllisible))
                          : std::string("Fichier illisible.");
  std::fprintf(stderr, "varlen-cli %s : %s %s\n", commande, texte.c_str(), chemin.c_str());
}

bool lisible(const std::string& chemin) {
  // With an error_code, a missing path gives false instead of an exception. The size is not looked
  // at, so an empty file passes.
  std::error_code ec;
  return fs::is_regular_file(chemin, ec) && ::access(chemin.c_str(), R_OK) == 0;
}

bool lireListe(const fs::path& liste, std::vector<std::string>& chemins) {
  std::ifstream f(liste, std::ios::binary);
  if (!f) return false;
  std::vector<std::string> lignes, fichiers;
  fs::path base = liste.parent_path();
  bool sectionFichiers = false, aSection = false;
  std::string ligne;
  while (std::getline(f, ligne)) {
    if (!ligne.empty() && ligne.back() == '\r') ligne.pop_back();
    if (ligne.empty() || ligne[0] == '#') continue;
    if (ligne[0] == '[') {
      aSection = true;
      sectionFichiers = strcasecmp(ligne.c_str(), "[Files]") == 0;
      continue;
    }
    // Counts only before the first section; later it is an ordinary line. "Path=/data" followed by
    // "a.txt" gives /data/a.txt.
    if (!aSection && strncasecmp(ligne.c_str(), "Path=", 5) == 0) {
      base = fs::path(ligne.substr(5));
      continue;
    }
    (sectionFichiers ? fichiers : lignes).push_back(ligne);
  }
  if (f.bad()) return false;
  // Once any section header has been seen, the lines gathered outside [Files] are dropped, even if
  // [Files] is absent or empty.
  for (const std::string& c : aSection ? fichiers : lignes) {
    const fs::path p(c);
    chemins.push_back((p.is_absolute() ? p : base / p).string());
  }
  return true;
}
}  // namespace

bool DocumentsCli::prendre(int argc, char** argv, int& i) {
  if (!std::strcmp(argv[i], "--list")) {
    if (i + 1 >= argc) return false;
    liste = argv[++i];
    return true;
  }
  // A lone "-" is taken as a path; longer arguments starting with a dash are left to the caller.
  if (argv[i][0] == '-' && argv[i][1] != 0) return false;
  chemins.emplace_back(argv[i]);
  return true;
}

bool remplirListeFichiers(Contexte& ctx, const DocumentsCli& documents, const char* commande) {
  std::vector<std::string> chemins = documents.chemins;
  if (!documents.liste.empty() && !lireListe(documents.liste, chemins)) {
    erreur(ctx, commande, documents.liste);
    return false;
  }
  // Emptied only after the list file was read, so a failure there leaves the former content in
  // place. A bad document further down leaves the list partly filled.
  ctx.pileFichiers->Vider();
  for (const std::string& c : chemins) {
    if (!lisible(c)) {
      erreur(ctx, commande, c);
      return false;
    }
    if (!ctx.pileFichiers->Ajouter(c)) {
      std::fprintf(stderr, "varlen-cli %s : plus de %d documents, les suivants sont ignor\xC3\xA9s\n",
                   commande, TPileFile::CAPACITE);
      // A full list is only a warning: the run goes on with the documents already added.
      break;
    }
  }
  return true;
}

bool ecrireRapportConversion(const Contexte& ctx, const char* commande) {
  if (!ctx.convertisseurs) return true;
  for (const Convertisseurs::Erreur& e : ctx.convertisseurs->rapport())
    std::fprintf(stderr, "varlen-cli %s : %s : %s\n", commande, e.chemin.string().c_str(), ansiVersUtf8(e.texte).c_str());
  return ctx.convertisseurs->rapport().empty();
}

}  // namespace varlen
