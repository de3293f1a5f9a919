/*
 * Turns the program's arguments into requests in ctx.etat. analyserLigneCommande reads them in
 * order, stops at the first one it refuses, and checks the named file once all are read.
 * verifierScenarioLigneCommande is a separate step because it needs etat.dossierScenario to be
 * filled. Both report a refusal through message 48.
 */
#include "frame/ligne_commande.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "frame/contexte.hpp"
#include "frame/encodage.hpp"

namespace varlen {

namespace fs = std::filesystem;

namespace {

// Target names are fixed fields of 80 bytes.
std::string nomCible(std::string nom) {
  if (nom.size() > 79) nom.resize(79);
  return nom;
}

bool lisible(const std::string& chemin) {
  int fd = ::open(chemin.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st {};
  // Opening a folder for reading succeeds, so the type has to be checked as well.
  bool ok = ::fstat(fd, &st) == 0 && !S_ISDIR(st.st_mode);
  ::close(fd);
  return ok;
}

}  // namespace

std::string texteMessage48(Contexte& ctx, const std::string& argumentUtf8) {
  std::string texte = ctx.catalogue.message(48);
  size_t p = texte.find("%s");
  // Messages are Windows-1252 while arguments arrive in UTF-8, hence the conversion before
  // insertion. A message without "%s" is shown unchanged.
  if (p != std::string::npos) texte.replace(p, 2, utf8VersAnsi(argumentUtf8));
  return texte;
}

// A refusal does not undo the switches already applied to ctx.etat.
ResultatLigneCommande analyserLigneCommande(Contexte& ctx, const std::vector<std::string>& arguments) {
  EtatCourant& e = ctx.etat;
  auto refuser = [&](const std::string& argument) {
    ctx.informer(texteMessage48(ctx, argument));
    return ResultatLigneCommande{false, argument};
  };
  // Slot 0 is shared by the "c" and "h" switches, so the last one given wins.
  auto cible0 = [&](std::string nom, int16_t nature, bool selectionner) {
    e.cibles[0] = nomCible(std::move(nom));
    e.naturesCibles[0] = nature;
    e.numerosCibles[0] = 0;
    if (e.nombreCibles < 1) e.nombreCibles = 1;
    e.cibleDonnee = true;
    e.selectionnerCibles = selectionner;
  };

  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (argument.empty()) return refuser(argument);
    // Whatever does not start with "-" is a file name, and a later one replaces an earlier one.
    if (argument[0] != '-') {
      std::error_code ec;
      fs::path chemin = fs::absolute(argument, ec).lexically_normal();
      e.fichierLigneCommande = (ec ? fs::path(argument) : chemin).string();
      // Positions count from 1, so 0 still means that no file was given.
      e.indexArgumentFichier = int16_t(i + 1);
      e.fichierNomme = true;
      continue;
    }
    // The lower-cased copy serves to recognise switches and target names; file names are taken
    // from the original argument.
    const std::string bas = enMinuscules(utf8VersAnsi(argument));
    const char lettre = bas.size() > 1 ? bas[1] : '\0';
    const std::string valeur = bas.size() > 2 ? bas.substr(2) : std::string();
    switch (lettre) {
      case 'c':
        if (valeur.empty()) return refuser(argument);
        cible0(valeur, 0, false);
        break;
      case 'e':
        if (valeur.empty()) return refuser(argument);
        // One digit is read: "-e57" gives 5. A non-digit such as "-ex" is accepted but leaves the
        // request off.
        e.requeteE = valeur[0] >= '0' && valeur[0] <= '9';
        e.valeurE = e.requeteE ? int16_t(valeur[0] - '0') : int16_t(0);
        break;
      case 'h': {
        if (valeur.empty()) return refuser(argument);
        const char k = valeur[0];
        // "-h2abc" gives nature 2 and target "abc", to be selected; with "-h7abc" the nature is 7
        // and selection stays off.
        const int16_t nature = (k >= '0' && k <= '9') ? int16_t(k - '0') : int16_t(0);
        cible0(valeur.substr(1), nature, nature >= 1 && nature <= 4);
        break;
      }
      case 'f': e.requeteF = true; break;
      case 'i': e.requeteI = true; break;
      case 'l': e.requeteL = true; break;
      case 'r': e.requeteR = true; break;
      case 's': {
        // A file name of the Scenario folder: its case is kept and any folder part dropped.
        e.requeteS = true;
        // "-sdir/Mon.txt" becomes "Mon.scn". A bare "-s" leaves the name empty, which the later
        // scenario check accepts.
        std::string nom = fs::path(argument.substr(2)).filename().string();
        if (nom == "." || nom == "..") nom.clear();
        if (!nom.empty()) nom = fs::path(nom).replace_extension(".scn").string();
        e.scenarioLigneCommande = nom;
        ctx.options.setTexte(opt::FichierScenario, nom);
        break;
      }
      default:
        return refuser(argument);
    }
  }

  // Checked after the loop because "-i", which waives the check, may come after the file name.
  if (e.fichierNomme && !e.requeteI && !lisible(e.fichierLigneCommande)) {
    e.fichierNomme = false;
    return refuser(e.fichierLigneCommande);
  }
  return {};
}

bool verifierScenarioLigneCommande(Contexte& ctx) {
  const EtatCourant& e = ctx.etat;
  if (!e.requeteS || e.scenarioLigneCommande.empty()) return true;
  std::error_code ec;
  if (fs::is_regular_file(fs::path(e.dossierScenario) / e.scenarioLigneCommande, ec)) return true;
  ctx.informer(texteMessage48(ctx, e.scenarioLigneCommande));
  return false;
}

}  // namespace varlen
