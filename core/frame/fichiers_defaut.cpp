/*
 * Keeps the user's Scenario folder supplied from the default files folder. verifierFichiersDefaut
 * decides, from the presence and date of one file, whether to ask the user, and calls
 * copierFichiersDefaut on a yes. That function works kind by kind through copierType, then
 * prepares the text folder. The folders come from ctx.etat, so they must be set before either
 * call. The date test relies on copierFichier giving a copy the time of its source.
 */
#include "frame/fichiers_defaut.hpp"

#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "frame/contexte.hpp"
#include "frame/dossiers.hpp"
#include "frame/fichiers.hpp"
#include "frame/ini.hpp"

namespace varlen {

namespace fs = std::filesystem;

namespace {

// Regular files of a folder whose extension is one of `extensions` (any case), by name.
std::vector<fs::path> fichiersDuType(const fs::path& dossier, std::initializer_list<const char*> extensions) {
  std::vector<fs::path> r;
  std::error_code ec;
  // A folder that cannot be opened yields an empty list rather than an error, so copierType then
  // reports success with nothing copied.
  for (fs::directory_iterator it(dossier, ec), fin; !ec && it != fin; it.increment(ec)) {
    if (!it->is_regular_file(ec)) continue;
    std::string ext = it->path().extension().string();
    for (const char* e : extensions)
      if (egaleSansCasse(ext, e)) r.push_back(it->path());
  }
  // Directory order is unspecified; sorting makes the order of copying repeatable.
  std::sort(r.begin(), r.end());
  return r;
}

bool memeDossier(const fs::path& a, const fs::path& b) {
  std::error_code ec;
  // equivalent needs existing paths; comparing the resolved names also covers a folder that has
  // not been created yet.
  return fs::equivalent(a, b, ec) || fs::weakly_canonical(a, ec) == fs::weakly_canonical(b, ec);
}

// Copies one kind of files; an existing file of the user is first renamed ".old" when
// `garderAncien`. Returns false when a file could not be copied.
bool copierType(const fs::path& source, const fs::path& cible,
                std::initializer_list<const char*> extensions, bool garderAncien) {
  bool tout = true;
  std::error_code ec;
  for (const fs::path& f : fichiersDuType(source, extensions)) {
    fs::path destination = cible / f.filename();
    if (garderAncien && fs::exists(destination, ec)) {
      fs::path ancien = fs::path(destination).replace_extension(".old");
      // Removing an absent file is no error, and rename resets ec, so the test below judges the
      // rename alone.
      fs::remove(ancien, ec);
      fs::rename(destination, ancien, ec);
      if (ec) {  // the user's file stays where it is rather than being overwritten
        tout = false;
        continue;
      }
    }
    if (!copierFichier(f, destination)) tout = false;
  }
  return tout;
}

}  // namespace

void copierFichiersDefaut(Contexte& ctx) {
  EtatCourant& e = ctx.etat;
  const fs::path source = e.dossierFichiersDefaut, cible = e.dossierScenario;
  std::error_code ec;
  // With a single folder, the ".old" step would rename each source away just before it is read.
  if (!memeDossier(source, cible)) {
    struct Type {
      std::initializer_list<const char*> extensions;
      bool garderAncien;
    };
    const Type types[] = {{{".scn"}, true}, {{".dlm"}, true}, {{".css", ".jpg", ".htm"}, false}};
    for (const Type& t : types) {
      if (copierType(source, cible, t.extensions, t.garderAncien)) continue;
      // Without message boxes a failure stops the remaining kinds, as a "Non" does. The break
      // leaves this loop only: the text folder below is still prepared.
      if (!ctx.boites || !ctx.boites->question(ctx.catalogue.message(831))) break;
    }
  }

  const fs::path textes = e.dossierTextes;
  fs::create_directories(textes, ec);
  e.dossierCourant = textes.string();
  const fs::path exemples = fs::path(e.dossierProgramme) / "Text";
  if (e.copierTextesExemple && !memeDossier(exemples, textes)) {
    for (fs::directory_iterator it(exemples, ec), fin; !ec && it != fin; it.increment(ec)) {
      if (!it->is_regular_file(ec)) continue;
      fs::path destination = textes / it->path().filename();
      if (!fs::exists(destination, ec)) copierFichier(it->path(), destination);
    }
  }
}

void verifierFichiersDefaut(Contexte& ctx) {
  EtatCourant& e = ctx.etat;
  const fs::path source = fs::path(e.dossierFichiersDefaut) / kScenarioParDefaut;
  const fs::path copie = fs::path(e.dossierScenario) / kScenarioParDefaut;
  std::error_code ec;
  if (memeDossier(e.dossierFichiersDefaut, e.dossierScenario) || !fs::is_regular_file(source, ec))
    return;
  // With nobody to ask, nothing is copied, even when the user's copy is missing.
  if (!ctx.boites) return;
  if (fs::exists(copie, ec)) {
    if (!ctx.options.commutateur(opt::VerifierFichiersDefaut)) return;
    auto dateCopie = fs::last_write_time(copie, ec);
    if (ec) return;
    auto dateSource = fs::last_write_time(source, ec);
    // The comparison is strict: a copy that still has the date of its source raises no question,
    // nor does one the user has edited since.
    if (ec || !(dateCopie < dateSource)) return;
    std::string texte = ctx.catalogue.message(1366) + " " + ctx.catalogue.message(1368);
    bool coche = false;
    bool oui = ctx.boites->questionAvecCase(texte, /*ouiParDefaut=*/false, coche);
    // The check box is recorded whatever the answer, so ticking it with "Non" also silences later
    // checks of an outdated copy. A missing copy is asked about regardless of this option.
    ctx.options.setCommutateur(opt::VerifierFichiersDefaut, !coche);
    if (oui) copierFichiersDefaut(ctx);
  } else {
    std::string texte = ctx.catalogue.message(1365) + " " + ctx.catalogue.message(1367);
    if (ctx.boites->question(texte)) copierFichiersDefaut(ctx);
  }
}

}  // namespace varlen
