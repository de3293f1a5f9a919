/*
 * Saves, merges and builds Scenarios. A save runs from the tree to the Scenario's list, then
 * through a temporary file and a rename, so the target name holds either the old file or the
 * complete new one; every write ends in EcrireOctetsAvecSauvegarde. Automatic building takes two
 * calls: ClassesDeLAnalyse collects the candidates of one level, then ConstruireDepuisClasses
 * filters them and fills the emptied tree, with the same level in its choices. Error texts are
 * built in Windows-1252, so paths and system messages are converted from UTF-8 first.
 */
#include "scenario/outils_scenario.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "analysis/analyse.hpp"
#include "analysis/contexte_analyse.hpp"
#include "frame/contexte.hpp"
#include "frame/contexte_types.hpp"
#include "frame/encodage.hpp"
#include "frame/fichiers.hpp"
#include "linguistic/evaluation_texte.hpp"
#include "linguistic/lexique.hpp"
#include "linguistic/morphologie.hpp"
#include "linguistic/pile_mots.hpp"
#include "linguistic/scenario.hpp"
#include "linguistic/semantique.hpp"
#include "scenario/arbre_scenario.hpp"
#include "scenario/nettoyage.hpp"

namespace fs = std::filesystem;

namespace varlen {

namespace {
constexpr int MSG_ECRITURE_IMPOSSIBLE = 2401;
constexpr int MSG_LISTE_CLASSES = 2608;
constexpr int MSG_NON_CLASSES = 2703;

const char* const SCENARIOS_PAR_DEFAUT[] = {"Concepts FR V8.scn", "Concepts FR V8.scn",
                                           "Sciences naturelles Fr V8.scn"};

// The cause of a failed file operation, in French.
std::string cause(int erreur) {
  switch (erreur) {
    case ENOENT: return "dossier introuvable";
    case EACCES:
    case EPERM: return "acc\xE8s refus\xE9";
    case ENOSPC: return "disque plein";
    case EROFS: return "support en lecture seule";
    case EISDIR: return "c'est un dossier";
    // The fixed texts above are already Windows-1252; the system's own message is the one that
    // needs converting.
    default: return utf8VersAnsi(std::generic_category().message(erreur));
  }
}

// Writes `contenu` to `tmp` and syncs it; 0, or the error number (the file removed).
int ecrireTemporaire(const fs::path& tmp, const std::string& contenu) {
  // O_TRUNC lets a temporary file left by an interrupted save be reused.
  const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return errno;
  size_t fait = 0;
  int erreur = 0;
  // write may accept fewer bytes than asked: if 6 of 10 are taken, the next turn sends the 4 left
  // from offset 6. A return of 0 would loop forever, so it counts as a full disk.
  while (fait < contenu.size()) {
    const ssize_t n = ::write(fd, contenu.data() + fait, contenu.size() - fait);
    if (n <= 0) {
      erreur = n < 0 ? errno : ENOSPC;
      break;
    }
    fait += size_t(n);
  }
  // The data must reach the disk before the caller renames the file, or a crash could leave the
  // final name on incomplete contents. The first error met is the one reported; close still runs
  // after it, to release the descriptor.
  if (erreur == 0 && ::fsync(fd) != 0) erreur = errno;
  if (::close(fd) != 0 && erreur == 0) erreur = errno;
  if (erreur != 0) {
    std::error_code ec;
    fs::remove(tmp, ec);
  }
  return erreur;
}
}  // namespace

std::string LibelleRacine(Catalogue& catalogue, bool nonClassesSeuls) {
  return catalogue.message(nonClassesSeuls ? MSG_NON_CLASSES : MSG_LISTE_CLASSES);
}

bool EstScenarioParDefaut(std::string_view nom) {
  for (const char* d : SCENARIOS_PAR_DEFAUT)
    if (ComparerLibelles(nom, d) == 0) return true;
  return false;
}

fs::path AvecExtension(const fs::path& p, std::string_view ext) {
  fs::path r = p;
  r.replace_extension(std::string(ext));
  return r;
}

bool EcrireAvecSauvegarde(const Scenario& scenario, const fs::path& cible, std::string& erreur) {
  return EcrireOctetsAvecSauvegarde(scenario.texteFichier(), cible, erreur);
}

bool EcrireOctetsAvecSauvegarde(const std::string& contenu, const fs::path& cible, std::string& erreur) {
  // Both names sit beside the target, "x.scn" giving "x.tmp" and "x.bak", so the rename stays
  // within one directory.
  const fs::path tmp = AvecExtension(cible, ".tmp");
  const fs::path bak = AvecExtension(cible, ".bak");
  if (const int e = ecrireTemporaire(tmp, contenu); e != 0) {
    // The "c" is written \x63 because a plain c after \xE9 would be read as a further hexadecimal
    // digit of the same escape.
    erreur = "impossible d'\xE9\x63rire \"" + utf8VersAnsi(tmp.string()) + "\" : " + cause(e);
    return false;
  }
  std::error_code ec;
  if (fs::exists(cible, ec) && !fs::exists(bak, ec)) {
    // The previous version becomes the backup; a hard link keeps the ".scn" in place
    // until the new one replaces it.
    if (::link(cible.c_str(), bak.c_str()) != 0) {
      // Some file systems refuse hard links; a real copy then serves as the backup. If that fails
      // too, the save stops before the target is touched.
      fs::copy_file(cible, bak, ec);
      if (ec) {
        erreur = "impossible de garder la copie \"" + utf8VersAnsi(bak.string()) + "\" : " + cause(ec.value());
        fs::remove(tmp, ec);
        return false;
      }
    }
  }
  // The rename moves only the name. After a hard link the ".bak" and the target share the same
  // data, so writing into the target in place would change the backup as well.
  fs::rename(tmp, cible, ec);
  if (ec) {
    erreur = "impossible de remplacer \"" + utf8VersAnsi(cible.string()) + "\" : " + cause(ec.value());
    std::error_code ec2;
    fs::remove(tmp, ec2);
    return false;
  }
  // Syncing the directory makes the rename itself last through a crash. Its failure is ignored, as
  // the new file is already in place. A bare file name has an empty parent, hence ".".
  if (int fd = ::open(cible.parent_path().empty() ? "." : cible.parent_path().c_str(), O_RDONLY | O_DIRECTORY);
      fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
  return true;
}

bool EnregistrerScenario(Contexte& ctx, ArbreScenario& arbre, const fs::path& dossier, std::string nom) {
  if (nom.empty()) return false;
  Scenario& scenario = *ctx.scenario;
  const fs::path cible = AvecExtension(dossier / nom, ".scn");
  // The list must be refilled first, since the file is written from the list and not from the
  // tree. If writing then fails, the list keeps the tree's contents and the tree stays marked as
  // modified.
  if (!arbre.ListeDepuisArbre(scenario)) return false;
  std::string erreur;
  if (!EcrireAvecSauvegarde(scenario, cible, erreur)) {
    ctx.informer(ctx.catalogue.message(MSG_ECRITURE_IMPOSSIBLE) + " \"" +
                 utf8VersAnsi(cible.filename().string()) + "\"");
    return false;
  }
  // Read after the write, so that the stored date is that of the new file.
  ctx.options.setI32(opt::DateScenario, dateFichierCompacte(cible));
  ctx.options.setTexte(opt::FichierScenario, cible.filename().string());
  scenario.ReconstruireIndex(false);
  arbre.setModifie(false);
  return true;
}

bool FusionnerScenarios(Contexte& ctx, const std::vector<fs::path>& fichiers) {
  Scenario& scenario = *ctx.scenario;
  // Entries are copied here because each `un` dies at the end of its turn, and because the current
  // Scenario must stay as it is until at least one file has been read. Unreadable files are
  // skipped.
  std::vector<EntreeScenario> toutes;
  bool lu = false;
  for (const fs::path& f : fichiers) {
    Scenario un(ctx);
    if (!un.LireFichier(f)) continue;
    lu = true;
    toutes.insert(toutes.end(), un.entrees().begin(), un.entrees().end());
  }
  if (!lu) return false;
  scenario.ViderListe();
  scenario.ViderIndex();
  scenario.setFusion(true);
  // A refused entry ends the merge; those already added are kept and the result is still true.
  for (const EntreeScenario& e : toutes)
    if (!scenario.AjouterEntree(e)) break;
  scenario.ReconstruireIndex(true);
  return true;
}

std::vector<ClasseTrouvee> ClassesDeLAnalyse(const Contexte& ctx, int niveau) {
  std::vector<ClasseTrouvee> v;
  if (!ctx.analyse) return v;
  if (niveau == 0) {
    const DictionnaireSubstantifs* d = ctx.dictionnaireSubstantifs.get();
    if (!d) return v;
    // Substantive numbers start at 1 and run up to nombre() included; those with a count of 0 are
    // left out.
    for (int32_t n = 1; n <= d->nombre(); ++n)
      if (int32_t c = d->compte(n); c > 0) v.push_back({d->texte(n), c, false});
    return v;
  }
  if (niveau < 1 || niveau > 3) return v;
  // Numbers up to `propres` are the dictionary's own classes, higher ones are words it does not
  // classify: with 1000, id 1000 is a class and 1001 is not. Without a dictionary every id above 0
  // counts as unclassified.
  const int32_t propres =
      ctx.dictionnaireSemantique ? ctx.dictionnaireSemantique->nombreClassesDuFichier(niveau) : 0;
  for (uint32_t id : ctx.analyse->listes[size_t(niveau)]) {
    std::string nom = NomDeClasse(ctx, niveau, id);
    if (nom.empty()) continue;
    v.push_back({std::move(nom), ctx.analyse->frequence(niveau, id), int64_t(id) > propres});
  }
  return v;
}

int ConstruireDepuisClasses(ArbreScenario& arbre, const std::vector<ClasseTrouvee>& classes,
                            const ChoixConstruction& choix,
                            const std::function<bool(std::string_view)>& dejaConnu) {
  // The choice is complete before the tree is emptied, which is how a result of 0 leaves it alone.
  // The pointers refer to `classes`, which must not change meanwhile.
  std::vector<const ClasseTrouvee*> prises;
  for (const ClasseTrouvee& c : classes) {
    if (c.frequence < choix.seuil) continue;
    if (choix.nonClassesSeuls) {
      if (!c.motNonClasse) continue;
      std::string mot = c.nom;
      // `dejaConnu` is asked with "_" in place of "-"; an empty function skips the test.
      std::replace(mot.begin(), mot.end(), '-', '_');
      if (dejaConnu && dejaConnu(mot)) continue;
    }
    prises.push_back(&c);
  }
  if (prises.empty()) return 0;
  arbre.vider();
  // Sorting stays suspended and the capital setting replaced until the end of the loop; an early
  // return added in between would have to restore both.
  arbre.suspendreTri();
  const bool majuscule = arbre.reglages.majuscule;
  arbre.reglages.majuscule = choix.majuscule;
  NoeudScenario* racine = nullptr;
  if (!choix.sansRacine) {
    racine = arbre.TrouverOuCreerGroupe(choix.libelleRacine.empty() ? "Liste des classes" : choix.libelleRacine,
                                        0, false);
  }
  int groupes = 0;
  for (const ClasseTrouvee* c : prises) {
    // The root, or null without one, is selected again for each class. AjouterItem receives no
    // group, so it must directly follow the call that finds or creates `g`.
    arbre.selectionner(racine);
    NoeudScenario* g = racine ? arbre.TrouverOuCreerGroupe(c->nom, -1, true)
                              : arbre.TrouverOuCreerGroupe(c->nom, 0, false);
    if (!g) continue;
    ++groupes;
    if (choix.niveau == 0) arbre.AjouterItem(c->nom, 0, 'S', false);
    else if (c->motNonClasse) arbre.AjouterItem(c->nom, 0, GenreMotSaisi, false);
    else arbre.AjouterItem(c->nom, choix.niveau, GenreMotSaisi, false);
  }
  arbre.reglages.majuscule = majuscule;
  if (racine) racine->developpe = true;
  arbre.reprendreTri();
  arbre.selectionner(racine);
  arbre.setModifie(true);
  return groupes;
}

MotPris PreparerMotDuTexte(const Contexte& ctx, const NoeudMot& n) {
  MotPris m;
  const CategorieMot& c = n.attributs.categorie;
  const std::string mot = enMinuscules(n.mot());
  auto lemme = [&]() {
    if (!ctx.lexique) return mot;
    // Without a lexicon, or when no lemma comes back, the lower-cased word itself is used.
    std::string l = LemmeMotStocke(n.mot(), c, n.valeur, *ctx.lexique, ctx.indexVerbes.get(),
                                   ctx.indexAdjectifs.get(), nullptr);
    return l.empty() ? mot : enMinuscules(l);
  };
  if (c.estNom()) {
    m.texte = mot;
    const bool invariable = (c.attribut3 & 3) == 3;
    const size_t t = mot.size();
    // Only a likely plural is reduced: "maisons" passes by its final s, "chevaux" by "aux", while
    // a word in "ss" does not. Nouns with both low bits of attribut3 set and compounds with "-" or
    // "_" stay whole, as does a word reduireSingulier cannot reduce.
    const bool pluriel = (t >= 2 && mot[t - 1] == 's' && mot[t - 2] != 's' && mot[t - 2] != '_') ||
                         (t >= 3 && (mot.compare(t - 3, 3, "eux") == 0 || mot.compare(t - 3, 3, "aux") == 0));
    if (!invariable && pluriel && mot.find_first_of("-_") == std::string::npos) {
      std::string primaire, secondaire;
      if (reduireSingulier(mot, primaire, secondaire) && !primaire.empty()) m.texte = primaire;
    }
  } else if (c.code == code::Verbe) {
    m.texte = lemme();
    m.genre = 'V';
  } else if (c.code == code::Adjectif) {
    m.texte = lemme();
    m.genre = 'A';
  } else {
    m.texte = mot;
    m.horsCategories = true;
  }
  return m;
}

}  // namespace varlen
