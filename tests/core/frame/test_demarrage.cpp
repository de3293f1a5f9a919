// Start-up: folders, options file read at start and written at exit, run start, the
// multi-user folder procedure and the default files.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <thread>

#include "frame/configuration.hpp"
#include "frame/contexte.hpp"
#include "frame/demarrage.hpp"
#include "frame/dossiers.hpp"
#include "frame/fichiers_defaut.hpp"
#include "frame/ligne_commande.hpp"
#include "frame/registre.hpp"
#include "support/boites_test.hpp"
#include "support/installation_test.hpp"

using namespace varlen;
namespace fs = std::filesystem;

namespace {

// Runs the start-up code against a test installation and checks both the context in memory and the
// files left on disk. SetUp computes the folders from the program path and loads the message
// catalogue; each test then stages a case by changing ctx or writing files, and calls one step:
// read or write the options, start a run, choose the folders, or compare the default files.
// Message boxes go to a recorder, which supplies the answers and keeps the questions for checking.
// The later fixture adds a user Scenario folder apart from the program's, which the comparison of
// default files needs.
class Demarrage : public ::testing::Test {
 protected:
  // A fatal failure in SetUp keeps the test body from running, so the tests can use the catalogue
  // without checking it again.
  void SetUp() override {
    ctx.boites = &boites;
    preparerDemarrage(ctx, inst.programme());
    ASSERT_TRUE(chargerCatalogue(ctx));
  }
  // Single-user location of the options file, the same path that calculerDossiers puts in
  // fichierOptions. Tests plant, delete or read back the file here.
  fs::path prm() const { return inst.prefixe() / "bin" / "varlen.prm"; }
  // The order matters: the name of the configuration file depends on which file exists, so the
  // text is written first, then the paths are computed again, and only then is the file read.
  void configurer(const std::string& texte) {
    InstallationDeTest::ecrire(inst.prefixe() / "bin" / "varlen.INI", texte);
    calculerDossiers(ctx.etat, ctx.reglages, inst.programme());
    lireConfiguration(ctx.etat);
  }

  // ctx keeps a pointer to boites, so boites is declared before it: members are destroyed in
  // reverse order, and the pointer stays valid for the whole life of ctx.
  InstallationDeTest inst;
  BoitesEnregistrees boites;
  Contexte ctx;
};

// The offset is in seconds from now: -3600 makes a file one hour old, +3600 puts it one hour
// ahead. Call it after the last write to the file, since writing sets the date again.
void dater(const fs::path& f, int secondesDepuisMaintenant) {
  fs::last_write_time(f, fs::file_time_type::clock::now() + std::chrono::seconds(secondesDepuisMaintenant));
}

}  // namespace

TEST(Dossiers, DossierDuProgramme) {
  // In the first three rows the result lies two levels above the program: /opt/varlen/bin/varlen
  // loses "varlen" and "bin". When nothing is left, as for /bin/varlen, the result is "/" and not
  // an empty string.
  const std::pair<const char*, const char*> cas[] = {
      {"/opt/varlen/bin/varlen", "/opt/varlen"},
      {"/home/ana/build/bin/varlen-cli", "/home/ana/build"},
      {"/bin/varlen", "/"},
      {"/varlen", "/Varlen"},  // at the root: the drive rule's counterpart
  };
  for (auto [programme, attendu] : cas) EXPECT_EQ(dossierProgramme(programme), attendu) << programme;
}

// In a single-user installation the Scenario, delimiter and default files folders are one and the
// same; the multi-user procedure is what separates them. The options, configuration and
// identification files stay beside the program in bin.
TEST_F(Demarrage, DossiersEtNoms) {
  const EtatCourant& e = ctx.etat;
  const std::string p = inst.prefixe().string();
  EXPECT_EQ(e.dossierProgramme, p);
  EXPECT_EQ(e.motifDictionnaire, p + "/Dico/frglex.*");
  EXPECT_EQ(e.dossierScenario, p + "/Scenario");
  EXPECT_EQ(e.dossierDelimiteurs, p + "/Scenario");
  EXPECT_EQ(e.dossierFichiersDefaut, p + "/Scenario");
  EXPECT_EQ(e.dossierTextes, p + "/Text");
  EXPECT_EQ(e.fichierTrace, p + "/Trace.log");
  EXPECT_EQ(e.fichierOptions, p + "/bin/varlen.prm");
  EXPECT_EQ(e.fichierConfiguration, p + "/bin/varlen.INI");
  EXPECT_EQ(e.fichierIdentification, p + "/bin/varl_1.INI");
  EXPECT_EQ(e.dossierCourant, fs::current_path().string());
  EXPECT_EQ(ctx.catalogue.messageGarde(garde::Chargement), "Chargement");
  // A configuration written in lower case is found when there is no ".INI".
  InstallationDeTest::ecrire(inst.prefixe() / "bin" / "varlen.ini", "");
  // The lower-case file is noticed only when the paths are computed again. The identification file
  // takes its extension from the configuration file found, so varl_1.INI becomes varl_1.ini
  // although the test creates no such file.
  calculerDossiers(ctx.etat, ctx.reglages, inst.programme());
  EXPECT_EQ(ctx.etat.fichierConfiguration, p + "/bin/varlen.ini");
  EXPECT_EQ(ctx.etat.fichierIdentification, p + "/bin/varl_1.ini");
}

// A missing file, another version, a wrong magic number and a file one byte short are all refused
// alike: the call returns false and puts back the default options, the "*.*" mask and the text
// folder as current folder.
TEST_F(Demarrage, FichierOptionsInvalideDonneLesDefauts) {
  OptionsUtilisateur valide;
  valide.reinitialiser();
  struct Cas {
    const char* nom;
    // An empty function stands for "no file": it tests false in the loop, so nothing is written
    // for that row.
    std::function<std::string()> contenu;
  };
  // Takes the options by value, and the rows work on copies too, so "valide" stays the untouched
  // reference that the loop compares against.
  auto octets = [&](OptionsUtilisateur o) { return std::string(o.octets.begin(), o.octets.end()); };
  const Cas cas[] = {
      {"absent", nullptr},
      {"version 14", [&] { auto o = valide; o.setU32(opt::Version, 14); return octets(o); }},
      {"mauvais magique", [&] { auto o = valide; o.setU32(opt::Magique, 1234577); return octets(o); }},
      {"court", [&] { return octets(valide).substr(0, OptionsUtilisateur::TAILLE - 1); }},
  };
  for (const Cas& c : cas) {
    fs::remove(prm());
    if (c.contenu) InstallationDeTest::ecrire(prm(), c.contenu());
    // Spoiled again for each row, because the previous call left the defaults in place; without
    // this, a call that reset nothing would still pass from the second row on.
    ctx.options.setI16(opt::QuantitePropositions, 55);  // changed since the defaults
    ctx.etat.masque = "*.txt";
    ctx.etat.dossierCourant = "/";
    EXPECT_FALSE(lireOptionsAuDemarrage(ctx, std::nullopt)) << c.nom;
    EXPECT_EQ(ctx.options.octets, valide.octets) << c.nom;
    EXPECT_EQ(ctx.etat.masque, "*.*") << c.nom;
    EXPECT_EQ(ctx.etat.dossierCourant, ctx.etat.dossierTextes) << c.nom;
  }
  // The invalid file is replaced by the defaults at exit.
  EXPECT_TRUE(ecrireOptionsALaSortie(ctx, std::nullopt));
  OptionsUtilisateur relu;
  // The last row left a file one byte short at this path, so a successful read proves that the
  // exit write replaced it. The value 90 is the default, not the 55 set in the loop.
  ASSERT_TRUE(lireFichierOptions(prm(), relu));
  EXPECT_EQ(relu.i16(opt::QuantitePropositions), 90);
}

// The file is read three times with different signatures and folders. Values are spread on
// reading: the mask and the last folder go to ctx.etat, the relation base to ctx.scalaires, and
// the rest stays in ctx.options.
TEST_F(Demarrage, FichierOptionsValide) {
  OptionsUtilisateur o;
  o.reinitialiser();
  o.setTexte(opt::Masque, std::string(260, 'm'));
  o.octets[opt::Masque + 260] = 'X';  // not terminated: cut at 260 characters
  o.setTexte(opt::DernierDossier, inst.racine().string());
  o.setI16(opt::BaseRelations, 3);
  o.setI32(opt::SignatureDictionnaire, 1000);
  o.setCommutateur(opt::VerifierFichiersDefaut, false);
  ASSERT_TRUE(ecrireFichierOptions(prm(), o));

  ASSERT_TRUE(lireOptionsAuDemarrage(ctx, 1000));
  EXPECT_EQ(ctx.etat.masque, std::string(260, 'm'));
  EXPECT_EQ(ctx.options.u8(1710), 0);
  EXPECT_EQ(ctx.etat.dossierCourant, inst.racine().string());
  EXPECT_EQ(ctx.scalaires.baseRelations, 3);
  EXPECT_FALSE(ctx.options.commutateur(opt::VerifierFichiersDefaut));  // same signature

  // The file still holds signature 1000 and the check switched off. Since 1001 differs from 1000,
  // the read switches the check of the default files on again; with an equal signature the user's
  // choice was kept.
  ASSERT_TRUE(lireOptionsAuDemarrage(ctx, 1001));  // the dictionaries changed
  EXPECT_TRUE(ctx.options.commutateur(opt::VerifierFichiersDefaut));

  // The recorded folder does not exist, so the read still succeeds but falls back to the text
  // folder.
  o.setTexte(opt::DernierDossier, (inst.racine() / "disparu").string());
  ASSERT_TRUE(ecrireFichierOptions(prm(), o));
  ASSERT_TRUE(lireOptionsAuDemarrage(ctx, std::nullopt));
  EXPECT_EQ(ctx.etat.dossierCourant, ctx.etat.dossierTextes);
  EXPECT_EQ(signatureDictionnaire(500, 474), 1000);
}

// Three things can each block the write: a zero in settings byte 4, SauverOptions=non, or
// ClientServeur and ProgsReadOnly both at "oui". ProgsReadOnly=oui alone does not count: with
// ClientServeur=non the file is still written.
TEST_F(Demarrage, EcritureALaSortieSelonLaConfiguration) {
  struct Cas {
    const char* configuration;
    bool octet4;
    bool ecrit;
  };
  const Cas cas[] = {
      {"", true, true},
      {"[Ergonomie]\nSauverOptions=non\n", true, false},
      {"[Reseau]\nClientServeur=non\nProgsReadOnly=oui\n", true, true},  // forced off
      {"[Reseau]\nClientServeur=oui\nProgsReadOnly=oui\n", true, false},
      {"[Reseau]\nClientServeur=oui\nProgsReadOnly=non\n", true, true},
      {"", false, false},
  };
  for (const Cas& c : cas) {
    // Removed for each row, so that a file found afterwards can only come from this row's write.
    fs::remove(prm());
    configurer(c.configuration);
    // Set last, just before the write, so that the row's value is the one the write sees.
    ctx.reglages.octets[4] = c.octet4 ? 1 : 0;
    EXPECT_EQ(ecrireOptionsALaSortie(ctx, 77), c.ecrit) << c.configuration;
    EXPECT_EQ(fs::exists(prm()), c.ecrit) << c.configuration;
  }
}

// The folder and mask are taken from ctx.etat at exit, not from the options read at start. The
// folder is recorded as it stands; falling back when it has disappeared is left to the next read.
TEST_F(Demarrage, SortieGardeDossierMasqueEtScenarioVide) {
  ASSERT_TRUE(analyserLigneCommande(ctx, {"-s"}).ok);
  ctx.etat.dossierCourant = "/srv/textes";
  ctx.etat.masque = "*.odt";
  arreter(ctx, 1234);
  OptionsUtilisateur relu;
  ASSERT_TRUE(lireFichierOptions(prm(), relu));
  EXPECT_EQ(relu.texte(opt::FichierScenario), "");
  EXPECT_EQ(relu.texte(opt::DernierDossier), "/srv/textes");
  EXPECT_EQ(relu.texte(opt::Masque), "*.odt");
  EXPECT_EQ(relu.i32(opt::SignatureDictionnaire), 1234);
}

TEST_F(Demarrage, DebutDeRun) {
  struct Cas {
    int16_t base, limite;
    int baseAttendue;
    int64_t octets;
  };
  // A base outside 1 to 4 becomes 1, so 5 gives 1 and not 4. The limit counts units of 1,024,000
  // bytes with a minimum of 2: limits of 1, 0 and -4 all give 2,048,000, while 25 gives
  // 25,600,000.
  const Cas cas[] = {{0, 1, 1, 2048000},  {5, 0, 1, 2048000},  {-1, -4, 1, 2048000},
                     {4, 2, 4, 2048000},  {2, 25, 2, 25600000}, {1, 50, 1, 51200000}};
  for (const Cas& c : cas) {
    ctx.options.setI16(opt::BaseRelations, c.base);
    ctx.options.setI16(opt::LimiteTaille, c.limite);
    // The stop request and settings byte 8 are put in the opposite state first, so the checks
    // below show that the run start itself changes them.
    ctx.scalaires.demandeArret = true;
    ctx.reglages.octets[8] = 0;
    debutDeRun(ctx);
    EXPECT_EQ(ctx.scalaires.baseRelations, c.baseAttendue) << c.base;
    EXPECT_EQ(ctx.scalaires.limiteTailleOctets, c.octets) << c.limite;
    EXPECT_FALSE(ctx.scalaires.demandeArret);
    EXPECT_TRUE(ctx.reglages.analyseLancee());
    EXPECT_EQ(ctx.options.i16(opt::LimiteTaille), c.limite);  // the option itself is kept
  }
}

namespace {
// Plays the installation wizard: it returns the prepared answer and counts how often it is asked.
// Leaving "reponse" empty plays a wizard closed without a choice.
class AssistantScripte : public IAssistantInstallation {
 public:
  std::optional<ChoixInstallation> reponse;
  int appels = 0;
  std::optional<ChoixInstallation> choisir(const EtatCourant&) override {
    ++appels;
    return reponse;
  }
};
}  // namespace

TEST_F(Demarrage, PremierLancementMultiUtilisateur) {
  Registre registre(Registre::cheminUtilisateur());
  AssistantScripte assistant;
  // The literal is cut after \xA7 because a hexadecimal escape takes every hex digit that follows:
  // joined to "ais", it would swallow the "a" and be read as \xA7a.
  const fs::path donnees = inst.racine() / "Mes documents" / "Varlen" / "Fran\xC3\xA7" "ais";
  assistant.reponse = ChoixInstallation{true, donnees, true};
  procedureMultiUtilisateur(ctx, registre, &assistant);
  EXPECT_EQ(assistant.appels, 1);
  const std::string cle = cleOntologies("fr");
  EXPECT_EQ(registre.lire(cle, "MultiUser"), "1");
  EXPECT_EQ(registre.lire(cle, "UserPath"), donnees.string());
  EXPECT_EQ(registre.lire(cleProgramme("fr"), "ProgramsPath"), (inst.prefixe() / "bin").string());
  const EtatCourant& e = ctx.etat;
  EXPECT_TRUE(e.multiUtilisateur);
  EXPECT_EQ(e.dossierScenario, (donnees / "Scenario").string());
  EXPECT_EQ(e.dossierDelimiteurs, e.dossierScenario);
  // The program keeps its own Scenario folder as the source of the default files while the user's
  // folder moves. The later comparison of the two folders rests on this separation.
  EXPECT_EQ(e.dossierFichiersDefaut, (inst.prefixe() / "Scenario").string());
  EXPECT_EQ(e.dossierTextes, (donnees / "Text").string());
  EXPECT_EQ(e.fichierOptions, (donnees / "varlen.prm").string());
  // The new Scenario folder got the default files, the text folder the samples.
  EXPECT_TRUE(fs::exists(donnees / "Scenario" / "Concepts FR V8.scn"));
  EXPECT_TRUE(fs::exists(donnees / "Text" / "exemple.txt"));
  EXPECT_EQ(e.dossierCourant, e.dossierTextes);
  EXPECT_TRUE(boites.questions.empty());

  // Next start: the registry answers, the wizard is not shown again.
  Contexte suivant;
  // A new context carries nothing over in memory, so the data folder found below can only come
  // from the registry. The wizard's counter stays at 1.
  preparerDemarrage(suivant, inst.programme());
  procedureMultiUtilisateur(suivant, registre, &assistant);
  EXPECT_EQ(assistant.appels, 1);
  EXPECT_EQ(suivant.etat.fichierOptions, (donnees / "varlen.prm").string());
}

TEST_F(Demarrage, PremierLancementMonoUtilisateur) {
  Registre registre(Registre::cheminUtilisateur());
  AssistantScripte assistant;
  // The default choice is single-user. It is recorded like the other one, with MultiUser at 0 and
  // the bin folder as UserPath, and the options file stays where it was.
  assistant.reponse = ChoixInstallation{};
  procedureMultiUtilisateur(ctx, registre, &assistant);
  EXPECT_EQ(registre.lire(cleOntologies("fr"), "MultiUser"), "0");
  EXPECT_EQ(registre.lire(cleOntologies("fr"), "UserPath"), (inst.prefixe() / "bin").string());
  EXPECT_FALSE(ctx.etat.multiUtilisateur);
  EXPECT_EQ(ctx.etat.fichierOptions, prm().string());
  EXPECT_EQ(ctx.etat.dossierScenario, (inst.prefixe() / "Scenario").string());
}

TEST_F(Demarrage, AssistantFermeSansChoix) {
  // Nothing recorded: the wizard comes back at the next start; this run is single-user
  // (the program folder is writable here).
  Registre registre(Registre::cheminUtilisateur());
  AssistantScripte assistant;
  procedureMultiUtilisateur(ctx, registre, &assistant);
  EXPECT_FALSE(registre.lire(cleOntologies("fr"), "UserPath"));
  EXPECT_FALSE(ctx.etat.multiUtilisateur);
}

// The decision follows the options path: the same context goes from single-user to multi-user once
// that path points to a place that cannot be written. The folder name passed in becomes the last
// part of the data path.
TEST_F(Demarrage, ChoixAutomatique) {
  ChoixInstallation c = choixAutomatique(ctx.etat, "Fran\xC3\xA7" "ais");
  EXPECT_FALSE(c.multiUtilisateur);
  // A program folder where the options file cannot be written.
  ctx.etat.fichierOptions = (inst.racine() / "lecture-seule" / "varlen.prm").string();
  c = choixAutomatique(ctx.etat, "Fran\xC3\xA7" "ais");
  EXPECT_TRUE(c.multiUtilisateur);
  EXPECT_EQ(c.dossierDonnees, inst.racine() / "donnees" / "Varlen" / "Fran\xC3\xA7" "ais");
  EXPECT_TRUE(c.copierTextesExemple);
}

TEST_F(Demarrage, ConsultationNEcritRien) {
  Registre registre(Registre::cheminUtilisateur());
  registre.ecrire(cleOntologies("fr"), "UserPath", (inst.racine() / "donnees-ana").string());
  registre.ecrire(cleOntologies("fr"), "MultiUser", "1");
  const std::string avant = InstallationDeTest::lire(inst.registre());
  procedureMultiUtilisateur(ctx, registre, nullptr, ModeDossiers::Consultation);
  EXPECT_EQ(InstallationDeTest::lire(inst.registre()), avant);
  EXPECT_FALSE(fs::exists(inst.racine() / "donnees-ana"));
  EXPECT_TRUE(ctx.etat.multiUtilisateur);
  EXPECT_EQ(ctx.etat.fichierOptions, (inst.racine() / "donnees-ana" / "varlen.prm").string());
  // No Scenario folder of the user yet: the program's own.
  EXPECT_EQ(ctx.etat.dossierScenario, (inst.prefixe() / "Scenario").string());
}

namespace {
// A multi-user installation whose Scenario folder is the user's own.
class VerificationFichiersDefaut : public Demarrage {
 protected:
  // The base SetUp comes first because it computes all the folders and would overwrite the user
  // paths set here. The user's Scenario folder starts empty, so each test decides which copies
  // exist and how old they are.
  void SetUp() override {
    Demarrage::SetUp();
    ctx.etat.dossierScenario = (inst.racine() / "user" / "Scenario").string();
    ctx.etat.dossierTextes = (inst.racine() / "user" / "Text").string();
    fs::create_directories(ctx.etat.dossierScenario);
    InstallationDeTest::ecrire(source("Concepts FR V8.scn"), "nouveau scn");
    InstallationDeTest::ecrire(source("Concepts FR V8.dlm"), "nouveau dlm");
    // The extension is in capitals: the file has to be copied like the others, under its own
    // spelling.
    InstallationDeTest::ecrire(source("Autre.SCN"), "autre");
    InstallationDeTest::ecrire(source("page.htm"), "<p>aide</p>");
    InstallationDeTest::ecrire(source("notes.txt"), "pas copié");
    // A folder with a matching extension: the selection must take files only, not any name that
    // ends in .scn.
    fs::create_directories(source("dossier.scn"));
  }
  fs::path source(const char* nom) const { return inst.prefixe() / "Scenario" / nom; }
  // Reads the folder from ctx.etat at each call, so the result follows a test that changes
  // dossierScenario.
  fs::path copie(const char* nom) const { return fs::path(ctx.etat.dossierScenario) / nom; }
};
}  // namespace

TEST_F(VerificationFichiersDefaut, CopieAbsenteProposee) {
  struct Cas {
    int reponse;
    bool copie;
  };
  for (Cas c : {Cas{0, false}, Cas{1, true}}) {
    // The folder is emptied for each row so that the default files are all missing again. One
    // question then covers all of them, and the answer 0 copies nothing while 1 copies.
    fs::remove_all(ctx.etat.dossierScenario);
    fs::create_directories(ctx.etat.dossierScenario);
    boites.questions.clear();
    boites.reponses = {c.reponse};
    verifierFichiersDefaut(ctx);
    ASSERT_EQ(boites.questions.size(), 1u);
    EXPECT_EQ(boites.questions[0], ctx.catalogue.message(1365) + " " + ctx.catalogue.message(1367));
    EXPECT_EQ(fs::exists(copie("Concepts FR V8.scn")), c.copie);
  }
  // These checks look at what the last row left, the one answered with 1.
  EXPECT_EQ(InstallationDeTest::lire(copie("Autre.SCN")), "autre");
  EXPECT_EQ(InstallationDeTest::lire(copie("Concepts FR V8.dlm")), "nouveau dlm");
  EXPECT_TRUE(fs::exists(copie("page.htm")));
  EXPECT_FALSE(fs::exists(copie("notes.txt")));
  EXPECT_FALSE(fs::exists(copie("dossier.scn")));
  // Copies keep the date of their source, so they are not taken for older ones.
  EXPECT_EQ(fs::last_write_time(copie("Autre.SCN")), fs::last_write_time(source("Autre.SCN")));
}

TEST_F(VerificationFichiersDefaut, CopieAncienneMiseAJour) {
  // Three generations of one file: after the update the program's version takes the name, "mon
  // scn" moves to .old, and the earlier .old content is lost.
  InstallationDeTest::ecrire(copie("Concepts FR V8.scn"), "mon scn");
  InstallationDeTest::ecrire(copie("Concepts FR V8.old"), "très ancien");
  dater(copie("Concepts FR V8.scn"), -3600);
  // Oui with the check box ticked: copied, and option 634 switched off.
  boites.reponses = {1};
  boites.caseCochee = true;
  verifierFichiersDefaut(ctx);
  ASSERT_EQ(boites.questions.size(), 1u);
  // An older copy has its own wording, 1366 and 1368, where a missing one gives 1365 and 1367.
  // Other default files are still missing here, yet a single question is asked.
  EXPECT_EQ(boites.questions[0], ctx.catalogue.message(1366) + " " + ctx.catalogue.message(1368));
  EXPECT_FALSE(ctx.options.commutateur(opt::VerifierFichiersDefaut));
  EXPECT_EQ(InstallationDeTest::lire(copie("Concepts FR V8.scn")), "nouveau scn");
  EXPECT_EQ(InstallationDeTest::lire(copie("Concepts FR V8.old")), "mon scn");
  // With option 634 off nothing is asked, even for an older copy.
  dater(copie("Concepts FR V8.scn"), -7200);
  verifierFichiersDefaut(ctx);
  EXPECT_EQ(boites.questions.size(), 1u);
}

TEST_F(VerificationFichiersDefaut, CopieRecenteOuNonSansQuestion) {
  InstallationDeTest::ecrire(copie("Concepts FR V8.scn"), "mon scn");
  dater(copie("Concepts FR V8.scn"), +3600);
  verifierFichiersDefaut(ctx);
  // Only "Concepts FR V8.scn" exists in the user's folder, and the missing .dlm and page raise no
  // question. Its presence and date alone decide whether the user is asked.
  EXPECT_TRUE(boites.questions.empty());
  // Non, check box clear: nothing copied, the check stays on.
  dater(copie("Concepts FR V8.scn"), -3600);
  boites.reponses = {0};
  verifierFichiersDefaut(ctx);
  EXPECT_EQ(boites.questions.size(), 1u);
  EXPECT_TRUE(ctx.options.commutateur(opt::VerifierFichiersDefaut));
  EXPECT_EQ(InstallationDeTest::lire(copie("Concepts FR V8.scn")), "mon scn");
  // Single-user: the Scenario folder is the default files folder; nothing to check.
  ctx.etat.dossierScenario = ctx.etat.dossierFichiersDefaut;
  verifierFichiersDefaut(ctx);
  EXPECT_EQ(boites.questions.size(), 1u);
}

TEST_F(VerificationFichiersDefaut, EchecDeCopieDemande831) {
  // A folder in the way of the file, and a non-empty one in the way of its ".old".
  fs::create_directories(copie("Concepts FR V8.scn"));
  InstallationDeTest::ecrire(copie("Concepts FR V8.old") / "x", "");
  for (int reponse : {0, 1}) {
    // Removed for each answer, so that its presence afterwards tells whether this pass reached the
    // pages.
    fs::remove(copie("page.htm"));
    boites.questions.clear();
    boites.reponses = {reponse, reponse};
    // Called directly, without the question that verifierFichiersDefaut asks first, so the first
    // question recorded is the one about the failed copy.
    copierFichiersDefaut(ctx);
    ASSERT_GE(boites.questions.size(), 1u);
    EXPECT_EQ(boites.questions[0], ctx.catalogue.message(831));
    // "Non" stops before the next kinds; "Oui" goes on to the pages.
    EXPECT_EQ(fs::exists(copie("page.htm")), reponse == 1) << reponse;
  }
}
