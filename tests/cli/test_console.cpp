// The console message boxes and progress bar of varlen-cli, and its start-up.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>

#include <cstdio>
#include <nlohmann/json.hpp>

#include "console.hpp"
#include "frame/options.hpp"
#include "frame/registre.hpp"
#include "support/execution_cli.hpp"

using namespace varlen;

namespace {
// The stream has just been written to, so it must be flushed and repositioned before C allows
// reading from it. The caller keeps ownership and closes it.
std::string contenu(std::FILE* f) {
  std::fflush(f);
  std::rewind(f);
  std::string s;
  char tampon[512];
  size_t n;
  while ((n = std::fread(tampon, 1, sizeof tampon, f)) > 0) s.append(tampon, n);
  return s;
}
}  // namespace

TEST(Console, ReponsesSelonLaPolitique) {
  struct Cas {
    PolitiqueReponses politique;
    bool confirmationAnnulee, question, caseNon, caseOui;
    int avecAnnuler;
  };
  // Under Defaut, questionAvecCase gives back the default passed as its second argument (false,
  // then true), while Oui and Non override it. confirmation has the opposite sense to question:
  // Oui makes it return false, because true means cancelled.
  const Cas cas[] = {
      {PolitiqueReponses::Defaut, true, false, false, true, 2},
      {PolitiqueReponses::Oui, false, true, true, true, 1},
      {PolitiqueReponses::Non, true, false, false, false, 2},
  };
  for (const Cas& c : cas) {
    std::FILE* f = std::tmpfile();
    BoitesConsole b(c.politique, f);
    // Starts true so that the check below proves the call cleared it.
    bool coche = true;
    EXPECT_EQ(b.confirmation("Confirmer ?"), c.confirmationAnnulee);
    EXPECT_EQ(b.question("Continuer ?"), c.question);
    EXPECT_EQ(b.questionAvecCase("Mettre \xE0 jour ?", false, coche), c.caseNon);
    EXPECT_FALSE(coche);  // the question will be asked again next time
    EXPECT_EQ(b.questionAvecCase("Focus sur Oui ?", true, coche), c.caseOui);
    EXPECT_EQ(b.questionAvecAnnuler("Taille ?"), c.avecAnnuler);
    b.information("Mots : 12");
    // The CRLF must come out as a single LF, after the prefix checked below.
    b.erreurSysteme("ligne 1\r\nligne 2");
    const std::string sortie = contenu(f);
    std::fclose(f);
    EXPECT_NE(sortie.find("Mettre \xC3\xA0 jour ?"), std::string::npos);  // UTF-8
    EXPECT_NE(sortie.find("\nMots : 12\n"), std::string::npos);
    EXPECT_NE(sortie.find("Error - Erreur : ligne 1\nligne 2\n"), std::string::npos);
  }
}

TEST(Console, Jauge) {
  std::FILE* f = std::tmpfile();
  {
    // The inner block destroys the gauge before the stream is read, so the final emptiness check
    // also covers its destructor.
    JaugeConsole j(true, f);  // not a terminal: nothing is drawn
    // A maximum of 0 is raised to 1, and position 5 is then capped at 1: 1/1 gives 100 % and 20
    // full cells.
    j.setMaximum(0);
    EXPECT_EQ(j.maximum(), 1);
    j.majBarre(5);
    EXPECT_EQ(j.position(), 1);
    EXPECT_EQ(j.ligne(80), "[####################] 100 %");
    // A new maximum puts the position back to 0. Then 50 of 200 is 25 %, so 5 of the 20 cells are
    // filled.
    j.setMaximum(200);
    EXPECT_EQ(j.position(), 0);
    j.majBarre(50);
    j.setLibelle(1, "Chargement");
    j.setLibelle(2, "Mots");
    j.setValeur(2, "1234");
    j.setLibelle(3, "chapitre \xE9t\xE9.txt");
    EXPECT_EQ(j.ligne(200),
              "[#####...............]  25 %  Chargement \xC2\xB7 Mots 1234 \xC2\xB7 chapitre \xC3\xA9t\xC3\xA9.txt");
    // The bar takes 22 columns and the percentage with its blanks 8, so a width of 30 leaves no
    // room for labels.
    EXPECT_EQ(j.ligne(30), "[#####...............]  25 %  ");
  }
  EXPECT_EQ(contenu(f), "");
  std::fclose(f);
}

TEST(Console, CtrlCDemandeLArret) {
  HoteJaugeConsole hote(stderr);
  IJauge* j = hote.ouvrirJauge(false);
  ASSERT_TRUE(j);
  EXPECT_EQ(hote.jauge(), j);
  EXPECT_TRUE(j->peutContinuer());
  ::raise(SIGINT);
  // raise returns only after the handler has run, so the request is already visible here. Under
  // the default action of SIGINT the test process would have ended instead.
  EXPECT_FALSE(j->peutContinuer());
  hote.fermerJauge();
  EXPECT_EQ(hote.jauge(), nullptr);
  // A new run starts without the old request.
  EXPECT_TRUE(hote.ouvrirJauge(false)->peutContinuer());
}


TEST(VarlenCli, DemarrageAvecLesOptionsDeLUtilisateur) {
  namespace fs = std::filesystem;
  InstallationDeTest inst;
  // A multi-user installation recorded by the window program, with the user's options.
  const fs::path donnees = inst.racine() / "ana";
  Registre registre(Registre::cheminUtilisateur());
  registre.ecrire(cleOntologies("fr"), "UserPath", donnees.string());
  registre.ecrire(cleOntologies("fr"), "MultiUser", "1");
  OptionsUtilisateur o;
  o.reinitialiser();
  o.setTexte(opt::FichierScenario, "Mon sc\xC3\xA9nario.scn");
  o.setI16(opt::BaseRelations, 2);
  ASSERT_TRUE(ecrireFichierOptions(donnees / "varlen.prm", o));
  // Both snapshots are taken after the set-up writes and before the run, so a later difference can
  // only come from the command.
  const std::string registreAvant = InstallationDeTest::lire(inst.registre());
  const auto dateOptions = fs::last_write_time(donnees / "varlen.prm");

  ExecutionCli r = executerCli(inst, "infos --json");
  ASSERT_EQ(r.code, 0) << r.sortie;
  auto j = nlohmann::json::parse(r.sortie);
  EXPECT_EQ(j["fichier_options"], (donnees / "varlen.prm").string());
  EXPECT_EQ(j["options_lues"], true);
  EXPECT_EQ(j["multi_utilisateur"], true);
  EXPECT_EQ(j["scenario"], "Mon sc\xC3\xA9nario.scn");
  EXPECT_EQ(j["base_relations"], 2);
  EXPECT_TRUE(std::string(j["fichier_configuration"]).ends_with("/bin/varlen.INI"));
  // Nothing written: registry, options file, user folders.
  EXPECT_EQ(InstallationDeTest::lire(inst.registre()), registreAvant);
  EXPECT_EQ(fs::last_write_time(donnees / "varlen.prm"), dateOptions);
  EXPECT_FALSE(fs::exists(donnees / "Scenario"));
}

TEST(VarlenCli, ErreursDUsage) {
  InstallationDeTest inst;
  // An unknown option is tried on each side of the command name, since both positions must be
  // refused with status 2.
  const std::pair<const char*, int> cas[] = {
      {"", 2}, {"inconnue", 2}, {"--bizarre infos", 2}, {"infos --bizarre", 2}, {"--help", 0}, {"--version", 0}};
  for (auto [arguments, code] : cas) EXPECT_EQ(executerCli(inst, arguments).code, code) << arguments;
  // No first-run choice was recorded.
  EXPECT_FALSE(std::filesystem::exists(inst.registre()));
}
