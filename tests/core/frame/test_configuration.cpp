// Configuration and identification files.
#include <gtest/gtest.h>

#include "frame/configuration.hpp"
#include "support/installation_test.hpp"

using namespace varlen;

TEST(Configuration, DefautsSansFichier) {
  EtatCourant e;
  // These two fields start away from their defaults, which shows that an empty configuration
  // resets them and does not leave them as they were.
  e.baseStatistiques = 2;
  e.progsReadOnly = true;
  appliquerConfiguration(FichierIni(""), e);
  EXPECT_EQ(e.baseStatistiques, 1);
  EXPECT_TRUE(e.authIndexation);
  EXPECT_FALSE(e.clientServeur);
  EXPECT_EQ(e.indexPosition, '*');
  EXPECT_FALSE(e.progsReadOnly);
  EXPECT_TRUE(e.multiUserSetup);
  EXPECT_TRUE(e.sauverOptions);
  EXPECT_FALSE(e.messages);
  EXPECT_FALSE(e.messGenIndex);
  EXPECT_FALSE(e.profilDefini);
}

TEST(Configuration, Commutateurs) {
  struct Cas {
    const char* texte;
    // A pointer to member lets one table check a different field in each row.
    bool EtatCourant::*champ;
    bool attendu;
  };
  // A value counts as yes when it begins with "oui" in any case; an empty value or "yes" counts as
  // no. An empty SauverOptions thus gives false, although leaving the key out gives true.
  // ProgsReadOnly has an effect only when ClientServeur is on.
  const Cas cas[] = {
      {"[Ergonomie]\nSauverOptions=non\n", &EtatCourant::sauverOptions, false},
      {"[Ergonomie]\nSauverOptions=OUI, bien sûr\n", &EtatCourant::sauverOptions, true},
      {"[Ergonomie]\nSauverOptions=\n", &EtatCourant::sauverOptions, false},  // present, empty
      {"[Ergonomie]\nSauverOptions=yes\n", &EtatCourant::sauverOptions, false},
      {"[Reseau]\nClientServeur=non\nProgsReadOnly=oui\n", &EtatCourant::progsReadOnly, false},
      {"[Reseau]\nClientServeur=oui\nProgsReadOnly=oui\n", &EtatCourant::progsReadOnly, true},
      {"[Reseau]\nClientServeur=oui\n", &EtatCourant::progsReadOnly, false},
      {"[Reseau]\nMultiUserSetup=non\n", &EtatCourant::multiUserSetup, false},
      {"[Securite]\nAuthIndexation=non\n", &EtatCourant::authIndexation, false},
      {"[Ergonomie]\nMessages=oui\n", &EtatCourant::messages, true},
      {"[Ergonomie]\nMessGenIndex=Oui\n", &EtatCourant::messGenIndex, true},
  };
  for (const Cas& c : cas) {
    // A fresh state for each row, so that no switch carries over from the previous text.
    EtatCourant e;
    appliquerConfiguration(FichierIni(c.texte), e);
    EXPECT_EQ(e.*c.champ, c.attendu) << c.texte;
  }
}

TEST(Configuration, BaseCalculEtIndexPosition) {
  // Sentences and propositions both select base 2, in any case. An absent or empty value and
  // "mots" give 1.
  const std::pair<const char*, int> bases[] = {
      {"", 1}, {"[Seuils]\nBaseCalcul=\n", 1}, {"[Seuils]\nBaseCalcul=propositions\n", 2},
      {"[Seuils]\nBaseCalcul=Phrases\n", 2}, {"[Seuils]\nBaseCalcul=mots\n", 1}};
  for (auto [texte, attendu] : bases) {
    EtatCourant e;
    appliquerConfiguration(FichierIni(texte), e);
    EXPECT_EQ(e.baseStatistiques, attendu) << texte;
  }
  EtatCourant e;
  appliquerConfiguration(FichierIni("[Reseau]\nIndexPosition=#abc\n"), e);
  // Only the first character of the value is kept.
  EXPECT_EQ(e.indexPosition, '#');
}

TEST(Configuration, CodesFonction) {
  // Where several names share a first letter, the next one decides: "VA" gives 10 and "verbes" 3,
  // while "v" alone gives 0. The accented "vé" must lead to 10 and not be confused with "ve".
  // Unknown or empty names give 0.
  const std::pair<const char*, int> cas[] = {
      {"Analyse", 2}, {"classement", 12}, {"Cooccurrences", 8}, {"cumul", 1}, {"c", 0},
      {"ca", 0},      {"graphe", 9},      {"index", 11},       {"ontologie", 5}, {"rafales", 6},
      {"r", 0},       {"rb", 0},          {"scenario", 4},     {"texte", 7},   {"verbes", 3},
      {"VA", 10},     {"v\xE9rifier", 10}, {"v", 0},           {"v1", 0},      {"xml", 13},
      {"", 0},        {"zorro", 0}};
  for (auto [v, attendu] : cas) EXPECT_EQ(codeFonction(v), attendu) << v;
}

TEST(Configuration, ProfilsExtension) {
  EtatCourant e;
  // Profile 2 sets most keys, profile 3 lacks the label that makes a profile exist, and profile 10
  // tests the highest number used here along with values at the limits.
  appliquerConfiguration(FichierIni("[Extension2]\n"
                                    "NomExtension=Tableur \xC3\xA9tendu\n"  // UTF-8 file
                                    "Extension=csv\n"
                                    "Fonction=Classement\n"
                                    "Direct=Oui\n"
                                    "Multiplicateur=12x\n"
                                    "SuffixFich=abcdef\n"
                                    "ResultatAnsi=non\n"
                                    "Detail=non\n"
                                    "VirguleNum=.\n"
                                    "Separateur=9\n"
                                    "[Extension3]\n"
                                    "Extension=ignoree\n"  // no label: absent
                                    "[Extension10]\n"
                                    "NomExtension=Dernier\n"
                                    "Multiplicateur=-3\n"
                                    "ResultatAnsi=Oui\n"
                                    "Separateur=256\n"),
                         e);
  EXPECT_TRUE(e.profilDefini);
  const ProfilExtension& p = e.profils[2];
  EXPECT_EQ(p.nomExtension, "Tableur \xE9tendu");
  EXPECT_EQ(p.extension, "csv");
  EXPECT_EQ(p.fonction, 12);
  EXPECT_EQ(p.direct, 1);
  // The number is refused as a whole; the leading 12 is not used.
  EXPECT_EQ(p.multiplicateur, 1);  // not an integer: keeps 1
  // The suffix is cut to three characters.
  EXPECT_EQ(p.suffixeFichier, "abc");
  EXPECT_EQ(p.resultatAnsi, 0);
  EXPECT_EQ(p.detail, 0);
  // The file does not set this field, so it shows the default.
  EXPECT_EQ(p.booleen, 1);
  EXPECT_EQ(p.virguleNum, '.');
  // The separator is given as a character code: 9 is the tab.
  EXPECT_EQ(p.separateur, '\t');
  EXPECT_EQ(e.profils[3].extension, "");  // keys of an absent profile are not read
  const ProfilExtension& d = e.profils[10];
  // A negative multiplier is accepted as it stands.
  EXPECT_EQ(d.multiplicateur, -3);
  EXPECT_EQ(d.resultatAnsi, 1);
  EXPECT_EQ(d.separateur, '\\');  // out of 1..255: keeps "\"
  EXPECT_EQ(d.suffixeFichier, "qen");
  EXPECT_EQ(d.virguleNum, ',');
}

TEST(Configuration, FichierIdentification) {
  // The name is built from the first four letters followed by "_1": "Varlen" becomes "Varl_1". The
  // folder, the case of the letters and the extension are kept.
  EXPECT_EQ(fichierIdentificationPour("/opt/varlen/bin/Varlen.INI"), "/opt/varlen/bin/Varl_1.INI");
  EXPECT_EQ(fichierIdentificationPour("/opt/bin/varlen.ini"), "/opt/bin/varl_1.ini");
  InstallationDeTest inst;
  EtatCourant e;
  // Both paths are set by hand, so the reading is tested apart from the naming rule above.
  e.fichierConfiguration = (inst.prefixe() / "bin" / "varlen.INI").string();
  e.fichierIdentification = (inst.prefixe() / "bin" / "varl_1.INI").string();
  InstallationDeTest::ecrire(e.fichierConfiguration, "[Ergonomie]\nSauverOptions=non\n");
  InstallationDeTest::ecrire(e.fichierIdentification,
                             "[Identification]\nIdent=Poste-\xC3\x89QUIPE-0123456789-XYZ\n");
  lireConfiguration(e);
  EXPECT_FALSE(e.sauverOptions);
  // The cut comes after the conversion from UTF-8, where É takes one byte: "poste-équipe-" is 13
  // characters, which leaves room for seven digits. Counting UTF-8 bytes would stop one digit
  // earlier.
  EXPECT_EQ(e.identifiant, "poste-\xE9quipe-0123456");  // 20 characters, lower-cased
}
