// varlen-cli infos: what start-up found — folders, configuration, options file — so that
// a user or a script can see which files the analysis will use.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "frame/contexte.hpp"
#include "frame/encodage.hpp"

// Prints the folders, files and main settings held in ctx, without running an analysis. Arguments
// are read from left to right, then the configuration and options files are tested, then a JSON
// object is filled. --json prints that object and returns; otherwise aligned lines of text are
// printed, with words such as (aucun) where a name is empty. An unknown argument returns 2.
int commande_infos(varlen::Contexte& ctx, int argc, char** argv) {
  namespace fs = std::filesystem;
  using namespace varlen;
  bool json = false;
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--json")) {
      json = true;
    } else if (!std::strcmp(argv[i], "--help")) {
      std::puts("Usage : varlen-cli infos [--json]\n"
                "Affiche les dossiers, les fichiers de configuration et d'options lus au d\xC3\xA9marrage.");
      return 0;
    } else {
      std::fprintf(stderr, "varlen-cli infos : argument inconnu \xC2\xAB %s \xC2\xBB\n", argv[i]);
      return 2;
    }
  }
  const EtatCourant& e = ctx.etat;
  const OptionsUtilisateur& o = ctx.options;
  std::error_code ec;
  OptionsUtilisateur relues;
  // The file is read again into a throwaway object only to learn whether it can be read; the
  // values shown come from ctx.options.
  const bool optionsLues = lireFichierOptions(e.fichierOptions, relues);
  // The error_code overload does not throw: a path that cannot be examined counts as absent.
  const bool configuration = fs::exists(e.fichierConfiguration, ec);

  // ordered_json keeps the keys in the order they are added, so the output follows the lines
  // below.
  nlohmann::ordered_json j;
  j["dossier_programme"] = e.dossierProgramme;
  j["dictionnaires"] = e.motifDictionnaire;
  j["dossier_scenarios"] = e.dossierScenario;
  j["dossier_delimiteurs"] = e.dossierDelimiteurs;
  j["dossier_textes"] = e.dossierTextes;
  j["multi_utilisateur"] = e.multiUtilisateur;
  j["dossier_utilisateur"] = e.dossierUtilisateur;
  j["fichier_configuration"] = e.fichierConfiguration;
  j["configuration_presente"] = configuration;
  j["fichier_options"] = e.fichierOptions;
  j["options_lues"] = optionsLues;
  j["scenario"] = o.texte(opt::FichierScenario);
  j["delimiteurs"] = o.texte(opt::FichierDelimiteurs);
  j["base_relations"] = o.baseRelations();
  j["limite_taille_mo"] = o.i16(opt::LimiteTaille);
  // JSON text must be valid UTF-8, and dump() throws on other bytes, hence the conversion from
  // ANSI.
  j["identifiant"] = ansiVersUtf8(e.identifiant);

  if (json) {
    std::puts(j.dump(2).c_str());
    return 0;
  }
  auto ligne = [](std::string libelle, const std::string& valeur) {
    size_t caracteres = 0;  // UTF-8: pad by characters, not bytes
    // Bytes of the form 10xxxxxx continue a character and are not counted. The label "Scénarios :"
    // takes 12 bytes but 11 characters, so it gets 17 spaces and its value lines up with the
    // others.
    for (char c : libelle) caracteres += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    if (caracteres < 28) libelle.append(28 - caracteres, ' ');
    std::printf("%s %s\n", libelle.c_str(), valeur.c_str());
  };
  ligne("Dossier du programme :", e.dossierProgramme);
  ligne("Dictionnaires :", e.motifDictionnaire);
  ligne("Sc\xC3\xA9narios :", e.dossierScenario);
  ligne("D\xC3\xA9limiteurs :", e.dossierDelimiteurs);
  ligne("Textes :", e.dossierTextes);
  ligne("Installation :", e.multiUtilisateur ? "multi-utilisateurs, donn\xC3\xA9" "es dans " + e.dossierUtilisateur
                                             : std::string("mono-utilisateur"));
  ligne("Configuration :", e.fichierConfiguration + (configuration ? "" : " (absent : valeurs par d\xC3\xA9" "faut)"));
  ligne("Options :", e.fichierOptions + (optionsLues ? "" : " (absent ou illisible : valeurs par d\xC3\xA9" "faut)"));
  std::string scenario = o.texte(opt::FichierScenario);
  ligne("Sc\xC3\xA9nario :", scenario.empty() ? "(aucun)" : scenario);
  std::string delimiteurs = o.texte(opt::FichierDelimiteurs);
  ligne("D\xC3\xA9limiteurs actifs :", delimiteurs.empty() ? "(aucun)" : delimiteurs);
  // Values 1, 2 and 3 pick messages 300, 308 and 307, which do not follow in order; any other
  // value gets 309.
  ligne("Relations construites sur :", ansiVersUtf8(ctx.catalogue.message(
                                          o.baseRelations() == 1   ? 300
                                          : o.baseRelations() == 2 ? 308
                                          : o.baseRelations() == 3 ? 307
                                                                   : 309)));
  ligne("Taille maximale d'un texte :", std::to_string(o.i16(opt::LimiteTaille)) + " Mo");
  return 0;
}
