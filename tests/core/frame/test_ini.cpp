// Private-profile files and the registry file.
#include <gtest/gtest.h>

#include "frame/ini.hpp"
#include "frame/registre.hpp"
#include "support/installation_test.hpp"

using namespace varlen;

TEST(FichierIni, LectureCommeLesProfilsPrives) {
  const FichierIni ini(
      "\xEF\xBB\xBF; commentaire\r\n"
      "[Reseau]\r\n"
      "  ClientServeur =  Oui  \r\n"
      "IndexPosition=\"  #  \"\r\n"
      "Vide=\r\n"
      "Egal=a=b\r\n"
      "sans signe egal\r\n"
      "[ reseau ]\n"
      "ClientServeur=non\n"
      "Autre=x\n"
      "[Ergonomie]\n"
      "SauverOptions='non'\n"
      "clientserveur=dans une autre section\n");
  struct Cas {
    const char* section;
    const char* cle;
    std::optional<std::string> attendu;
  };
  const Cas cas[] = {
      {"Reseau", "ClientServeur", "Oui"},       // blanks trimmed
      {"RESEAU", "clientserveur", "Oui"},       // names in any case; the first section wins
      {"Reseau", "IndexPosition", "  #  "},     // enclosing quotes removed, inside kept
      {"Reseau", "Vide", ""},                   // present but empty: not the default
      {"Reseau", "Egal", "a=b"},                // the first "=" separates
      {"Reseau", "Autre", std::nullopt},        // only in the second section of that name
      {"Ergonomie", "SauverOptions", "non"},
      {"Ergonomie", "Absente", std::nullopt},
      {"Absente", "ClientServeur", std::nullopt},
      {"Reseau", "sans signe egal", std::nullopt},
  };
  for (const Cas& c : cas) EXPECT_EQ(ini.valeur(c.section, c.cle), c.attendu) << c.section << "/" << c.cle;
  EXPECT_EQ(ini.lire("Reseau", "Absente", "oui"), "oui");
  EXPECT_EQ(ini.lire("Reseau", "Vide", "oui"), "");
}

TEST(FichierIni, EcritureGardeLesAutresLignes) {
  FichierIni ini("; en-tete\n[A]\nx=1\n\n[B]\ny=2\n");
  ini.ecrire("a", "X", "10");  // replaced where it stands
  ini.ecrire("A", "z", "3");   // added at the end of its section, before the blank line
  ini.ecrire("C", "w", "4");   // new section at the end
  EXPECT_EQ(ini.texte(), "; en-tete\n[A]\nX=10\nz=3\n\n[B]\ny=2\n\n[C]\nw=4\n");
}

TEST(FichierIni, ValeurOui) {
  const std::pair<const char*, bool> cas[] = {{"oui", true},    {"OUI", true},  {"Ouistiti", true},
                                              {" oui", false},  {"ou", false},  {"non", false},
                                              {"", false},      {"yes", false}};
  for (auto [v, attendu] : cas) EXPECT_EQ(valeurOui(v), attendu) << v;
}

TEST(Registre, FichierSousXdgConfigHome) {
  InstallationDeTest inst;
  EXPECT_EQ(Registre::cheminUtilisateur(), inst.registre());
  Registre r(Registre::cheminUtilisateur());
  const std::string cle = cleOntologies("fr");
  EXPECT_EQ(cle, "Software\\Hadrel-Labs\\Ontologies\\V8.5\\fr");
  EXPECT_FALSE(r.lire(cle, "UserPath"));
  ASSERT_TRUE(r.ecrire(cle, "UserPath", "/home/ana/Données; privé"));
  ASSERT_TRUE(r.ecrire(cle, "MultiUser", "1"));
  ASSERT_TRUE(r.ecrire(cle, "multiuser", "0"));  // same value, another case: replaced
  EXPECT_EQ(r.lire(cle, "userpath"), "/home/ana/Données; privé");
  EXPECT_EQ(r.lire("software/hadrel-labs/ontologies/v8.5/FR", "MultiUser"), "0");
  EXPECT_EQ(InstallationDeTest::lire(inst.registre()),
            "[Software\\Hadrel-Labs\\Ontologies\\V8.5\\fr]\n"
            "UserPath=\"/home/ana/Données; privé\"\n"
            "MultiUser=0\n");
}

TEST(Registre, DispositionEtEchappementsDeQSettings) {
  // The layout QSettings writes back, with its escapes.
  InstallationDeTest inst;
  InstallationDeTest::ecrire(inst.registre(),
                             "[General]\nracine=1\n\n"
                             "[Software]\n"
                             "Hadrel-Labs\\Ontologies\\V8.5\\fr\\UserPath=\"  /tmp/a \\\"b\\\"\"\n"
                             "Hadrel-Labs\\Varlen\\V8.5\\fr\\ProgramsPath=/opt/varlen/bin\n"
                             "Hadrel-Labs\\Varlen\\V8.5\\fr\\Note=@@x\\x00e9\\ty\n");
  Registre r(inst.registre());
  EXPECT_EQ(r.lire("", "racine"), "1");
  EXPECT_EQ(r.lire(cleOntologies("fr"), "UserPath"), "  /tmp/a \"b\"");
  EXPECT_EQ(r.lire(cleProgramme("fr"), "ProgramsPath"), "/opt/varlen/bin");
  EXPECT_EQ(r.lire(cleProgramme("fr"), "Note"), "@x\xC3\xA9\ty");
  // Rewritten where it stands, in the same layout.
  ASSERT_TRUE(r.ecrire(cleProgramme("fr"), "ProgramsPath", "/usr/bin"));
  EXPECT_EQ(r.lire(cleProgramme("fr"), "ProgramsPath"), "/usr/bin");
  EXPECT_NE(InstallationDeTest::lire(inst.registre()).find("fr\\ProgramsPath=/usr/bin\n"), std::string::npos);
  // Values survive a round trip through the escapes.
  for (const char* v : {"a\\b", "@lettre", " blanc ", "x=y,z", "tab\tligne\n", "\"guillemets\""}) {
    ASSERT_TRUE(r.ecrire("Software\\Essai", "v", v));
    EXPECT_EQ(r.lire("Software\\Essai", "v"), v);
  }
}
