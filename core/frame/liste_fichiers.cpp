/*
 * Turns a text file into an analysis request in one pass over its lines. Settings and targets go
 * straight into the state and options of ctx, while the scenario name, the PDF wish and the
 * document paths come back in a DemandeListe. A section header changes how the following lines are
 * read, and reading starts with the settings. Order matters, because a setting acts at once on
 * values that later lines use. The list file's path stays in the state, where
 * supprimerFichierListe finds it.
 */
#include "frame/liste_fichiers.hpp"

#include <sys/stat.h>

#include <charconv>
#include <system_error>

#include "frame/contexte.hpp"
#include "frame/encodage.hpp"
#include "frame/fichiers.hpp"
#include "frame/ini.hpp"

namespace varlen {

namespace fs = std::filesystem;

namespace {

constexpr size_t kLongueurLigne = 511;

// Removes a regular file (never a folder) named by a list file.
void supprimer(const std::string& chemin) {
  struct stat st {};
  // lstat does not follow a symbolic link, so a link is removed itself and its target stays.
  if (::lstat(chemin.c_str(), &st) == 0 && !S_ISDIR(st.st_mode)) ::unlink(chemin.c_str());
}

}  // namespace

std::optional<DemandeListe> lireFichierListe(Contexte& ctx, const fs::path& chemin) {
  auto contenu = lireFichierEntier(chemin);
  if (!contenu) return std::nullopt;
  EtatCourant& e = ctx.etat;
  e.fichierListeASupprimer = chemin.string();

  // A list file in UTF-8 is read as such; any other is taken as Windows-1252. Paths are
  // kept in UTF-8, target names go to the core's Windows-1252.
  const bool utf8 = estUtf8Valide(*contenu);
  auto enAnsi = [&](std::string_view s) { return utf8 ? utf8VersAnsi(s) : std::string(s); };
  auto enUtf8 = [&](std::string_view s) { return utf8 ? std::string(s) : ansiVersUtf8(s); };
  auto absolu = [&](const std::string& p) {
    fs::path chemin = p;
    // Path= moves dossierCourant while the file is being read, so it only affects paths on later
    // lines: after Path=/home/ana/corpus, chapitre1.txt gives /home/ana/corpus/chapitre1.txt.
    if (chemin.is_relative() && !e.dossierCourant.empty()) chemin = fs::path(e.dossierCourant) / chemin;
    std::error_code ec;
    fs::path a = fs::absolute(chemin, ec);
    return (ec ? chemin : a).lexically_normal().string();
  };

  DemandeListe demande;
  enum { Reglages, Cles, Fichiers } partie = Reglages;
  int cibles = 0;
  std::string_view reste = *contenu;
  if (reste.substr(0, 3) == "\xEF\xBB\xBF") reste.remove_prefix(3);
  while (!reste.empty()) {
    size_t fin = reste.find('\n');
    std::string_view ligne = reste.substr(0, fin);
    // A last line without a newline takes all that remains, which ends the loop after it is
    // handled.
    reste.remove_prefix(fin == std::string_view::npos ? reste.size() : fin + 1);
    if (!ligne.empty() && ligne.back() == '\r') ligne.remove_suffix(1);
    if (ligne.size() > kLongueurLigne) ligne = ligne.substr(0, kLongueurLigne);

    if (!ligne.empty() && ligne[0] == '[') {
      std::string_view t = rognerBlancs(ligne);
      if (egaleSansCasse(t, "[Keys]")) {
        partie = Cles;
        // Targets set earlier, by the command line or a previous [Keys], are dropped here even if
        // no key line follows.
        for (int i = 0; i < MAX_CIBLES; ++i) {
          e.cibles[size_t(i)].clear();
          e.naturesCibles[size_t(i)] = e.numerosCibles[size_t(i)] = 0;
        }
        e.nombreCibles = cibles = 0;
      }
      else if (egaleSansCasse(t, "[Files]")) partie = Fichiers;
      continue;  // any other header is ignored
    }
    switch (partie) {
      case Reglages: {
        size_t egal = ligne.find('=');
        if (egal == std::string_view::npos) break;
        std::string_view cle = rognerBlancs(ligne.substr(0, egal)), v = rognerBlancs(ligne.substr(egal + 1));
        const bool vrai = egaleSansCasse(v, "true");
        if (egaleSansCasse(cle, "Path")) {
          if (!v.empty()) e.dossierCourant = absolu(enUtf8(v));
        } else if (egaleSansCasse(cle, "Scenario")) {
          // Only the last path component is kept, so dossier/a.scn asks for a.scn.
          std::string nom = fs::path(enUtf8(v)).filename().string();
          if (!nom.empty() && nom != "." && nom != "..") demande.scenario = nom;
        } else if (egaleSansCasse(cle, "ThresholdFreq")) {
          // This must precede Threshold= in the file, which uses the switch to choose its field.
          // With ThresholdFreq=true first, Threshold=5 sets SeuilMinimumMots to 5; with false it
          // sets FacteurPertinence.
          ctx.options.setCommutateur(opt::SeuilParNombreDeMots, vrai);
        } else if (egaleSansCasse(cle, "Threshold")) {
          // Accepted in the range the analysis options allow; anything else is ignored.
          if (auto n = lireEntier(v); n && *n >= 1 && *n <= 999)
            ctx.options.setI16(ctx.options.commutateur(opt::SeuilParNombreDeMots)
                                   ? opt::SeuilMinimumMots
                                   : opt::FacteurPertinence,
                               int16_t(*n));
        } else if (egaleSansCasse(cle, "MsWordFilter")) {
          // A value other than true leaves the option as it was, unlike ThresholdFreq=, which also
          // clears its switch.
          if (vrai) ctx.options.setCommutateur(opt::ConversionWordNative, true);
        } else if (egaleSansCasse(cle, "PDFFilter")) {
          if (vrai) demande.activerPdf = true;
        }  // FileType= and unknown settings are ignored
        break;
      }
      case Cles: {
        if (ligne.size() <= 2 || cibles >= MAX_CIBLES) break;
        const char k = ligne[0];
        std::string nom(ligne.substr(2));
        int16_t numero = 0;
        // The last comma is tried, and the name is cut there only when a 16-bit number follows.
        // "2:famille,12" gives kind 2, name famille, number 12; with ",40000" the comma and digits
        // stay in the name and the number is 0.
        size_t virgule = nom.rfind(',');
        if (virgule != std::string::npos) {
          if (auto n = lireEntier(rognerBlancs(std::string_view(nom).substr(virgule + 1)));
              n && *n >= INT16_MIN && *n <= INT16_MAX) {
            numero = int16_t(*n);
            nom.resize(virgule);
          }
        }
        nom = enAnsi(nom);
        // The cut comes after the conversion, so the 79 counts bytes of the stored Windows-1252
        // name, not of its longer UTF-8 form.
        if (nom.size() > 79) nom.resize(79);
        e.cibles[size_t(cibles)] = nom;
        e.naturesCibles[size_t(cibles)] = (k >= '0' && k <= '9') ? int16_t(k - '0') : int16_t(0);
        e.numerosCibles[size_t(cibles)] = numero;
        ++cibles;
        e.nombreCibles = cibles;
        e.cibleDonnee = true;
        e.selectionnerCibles = true;
        break;
      }
      case Fichiers: {
        std::string_view p = rognerBlancs(ligne);
        if (!p.empty()) demande.fichiers.push_back(absolu(enUtf8(p)));
        break;
      }
    }
  }
  supprimer(e.fichierListeASupprimer);
  return demande;
}

void supprimerFichierListe(Contexte& ctx) {
  EtatCourant& e = ctx.etat;
  // During a re-analysis the path is kept, so a later call can still delete the file.
  if (e.fichierListeASupprimer.empty() || e.reanalyseEnCours) return;
  supprimer(e.fichierListeASupprimer);
  e.fichierListeASupprimer.clear();
}

}  // namespace varlen
