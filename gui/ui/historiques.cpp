/*
 * Keeps two most-recent-first lists, of files and of folders, in the numbered slots of the options
 * record, and lists the files of a folder that can be analysed. Adding or promoting an entry goes
 * through one shifting helper, which gets the slot to overwrite and a reader and writer for the
 * list concerned. The folder listing is separate from the histories: it scans one directory at a
 * time and filters regular files by document type and path length.
 */
#include "ui/historiques.hpp"

#include <algorithm>
#include <system_error>

#include "frame/options.hpp"
#include "intake/types_documents.hpp"

namespace varlen {

namespace {

// Moves entries [0, n) down one place (entry n is overwritten) and writes `chemin` at 0.
template <class Lire, class Ecrire>
void decaler(int n, std::string_view chemin, Lire lire, Ecrire ecrire) {
  // Runs from the highest slot down so that each entry is read before it is overwritten: with n =
  // 2, slot 1 goes to 2, slot 0 to 1, then the path takes slot 0.
  for (int i = n; i > 0; --i) ecrire(i, lire(i - 1));
  ecrire(0, std::string(chemin));
}

}  // namespace

int chercherHistoriqueFichier(const OptionsUtilisateur& o, std::string_view chemin) {
  if (chemin.empty()) return 0;
  for (int i = 0; i < FICHIERS_HISTORIQUE; ++i)
    if (o.fichierHistorique(i) == chemin) return i + 1;
  return 0;
}

void ajouterHistoriqueFichier(OptionsUtilisateur& o, std::string_view chemin) {
  if (chemin.empty()) return;
  const int n = chercherHistoriqueFichier(o, chemin);
  // A path found as entry 3 gives slot 2, so its old copy is overwritten and no duplicate appears;
  // an absent path gives slot 11, the oldest.
  const int dernier = n ? n - 1 : FICHIERS_HISTORIQUE - 1;
  decaler(
      dernier, chemin, [&](int i) { return o.fichierHistorique(i); },
      [&](int i, const std::string& s) { o.setFichierHistorique(i, s); });
}

void monterHistoriqueFichier(OptionsUtilisateur& o, int n) {
  if (n <= 1 || n > FICHIERS_HISTORIQUE) return;
  // Copied first, because the shift begins by overwriting this very slot.
  const std::string chemin = o.fichierHistorique(n - 1);
  decaler(
      n - 1, chemin, [&](int i) { return o.fichierHistorique(i); },
      [&](int i, const std::string& s) { o.setFichierHistorique(i, s); });
}

void effacerHistoriqueFichiers(OptionsUtilisateur& o) {
  for (int i = 0; i < FICHIERS_HISTORIQUE; ++i) o.setFichierHistorique(i, "");
}

void ajouterHistoriqueDossier(OptionsUtilisateur& o, std::string_view dossier) {
  if (dossier.empty()) return;
  int n = 0;
  for (int i = 0; i < DOSSIERS_HISTORIQUE && !n; ++i)
    if (o.dossierHistorique(i) == dossier) n = i + 1;
  const int dernier = n ? n - 1 : DOSSIERS_HISTORIQUE - 1;
  decaler(
      dernier, dossier, [&](int i) { return o.dossierHistorique(i); },
      [&](int i, const std::string& s) { o.setDossierHistorique(i, s); });
}

void effacerHistoriqueDossiers(OptionsUtilisateur& o) {
  for (int i = 0; i < DOSSIERS_HISTORIQUE; ++i) o.setDossierHistorique(i, "");
}

bool estAnalysable(std::string_view chemin) {
  const TypeDeDocument t = TypeDocument(chemin);
  return !t.inconnu && t.code >= 1 && t.code <= 14;
}

namespace {

void ajouterFichiers(const std::filesystem::path& dossier, std::vector<std::string>& fichiers,
                     std::vector<std::filesystem::path>* sousDossiers) {
  namespace fs = std::filesystem;
  std::error_code ec;
  std::vector<std::string> trouves;
  for (fs::directory_iterator it(dossier, fs::directory_options::skip_permission_denied, ec), fin;
       !ec && it != fin; it.increment(ec)) {
    const fs::directory_entry& e = *it;
    // A separate code, so that a failed query on one entry does not end the loop, which stops on
    // ec.
    std::error_code ec2;
    if (e.is_directory(ec2)) {
      const std::string nom = e.path().filename().string();
      if (sousDossiers && !nom.empty() && nom[0] != '.') sousDossiers->push_back(e.path());
      continue;
    }
    if (!e.is_regular_file(ec2)) continue;
    const std::string chemin = e.path().string();
    if (chemin.size() >= 260 || !estAnalysable(chemin)) continue;
    trouves.push_back(chemin);
  }
  // Sorted before being appended, so each folder's files stay together after those already
  // collected.
  std::sort(trouves.begin(), trouves.end());
  fichiers.insert(fichiers.end(), trouves.begin(), trouves.end());
}

}  // namespace

std::vector<std::string> fichiersDuDossier(const std::filesystem::path& dossier, bool sousDossiers) {
  std::vector<std::string> fichiers;
  std::vector<std::filesystem::path> sous;
  ajouterFichiers(dossier, fichiers, &sous);
  if (sousDossiers) {
    std::sort(sous.begin(), sous.end());
    for (const auto& s : sous) ajouterFichiers(s, fichiers, nullptr);
  }
  return fichiers;
}

}  // namespace varlen
