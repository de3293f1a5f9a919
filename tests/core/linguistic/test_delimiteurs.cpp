// Delimiters: the ".dlm" file, the dictionary and the filter of the stored words.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "frame/catalogue.hpp"
#include "frame/fichiers.hpp"
#include "linguistic/delimiteurs.hpp"
#include "linguistic/liste_delimiteurs.hpp"
#include "support/boites_test.hpp"
#include "support/catalogue_test.hpp"
#include "support/dossier_temporaire.hpp"

using namespace varlen;
namespace fs = std::filesystem;

namespace {
const char* const kIntegrite =
    "Erreur d'int\xE9grit\xE9 des D\xE9limiteurs. Le fichier disque est probablement endommag\xE9.";

class DelimiteursTest : public ::testing::Test {
 protected:
  std::string ecrire(const std::string& nom, const std::string& contenu) {
    fs::path p = dossier.chemin() / nom;
    std::ofstream(p, std::ios::binary) << contenu;
    return p.string();
  }
  std::string lire(const fs::path& p) { return lireFichierEntier(p).value_or("<absent>"); }

  DossierTemporaire dossier;
  BoitesEnregistrees boites;
  IBoitesMessages* pBoites = &boites;
  Delimiteurs d{catalogueDeTest(), pBoites};
};
}  // namespace

TEST_F(DelimiteursTest, LectureLignesEndommageesSignaleesUneFois) {
  const std::string contenu =
      "X#######\tJournaliste\r\n"
      "N#######\tR\xE9ponse\tcommentaire ignor\xE9\r\n"
      "X#######\r\n"                          // 8 flags, no TAB: skipped
      "\r\n"                                  // empty line: skipped
      "N#######\t" + std::string(85, 'a') + "\r\n"  // text cut to 79 characters
      "N#######\t\r\n"                        // an entry without text
      "N#######";                             // last line without end
  ASSERT_TRUE(d.LireDelimiteurs(ecrire("a.dlm", contenu)));
  ASSERT_EQ(d.Nombre(), 4);
  EXPECT_EQ(d.Liste()[0].texte, "Journaliste");
  EXPECT_TRUE(d.Liste()[0].exclusion());
  EXPECT_EQ(d.Liste()[1].texte, "R\xE9ponse");
  EXPECT_FALSE(d.Liste()[1].exclusion());
  EXPECT_EQ(d.Liste()[2].texte, std::string(79, 'a'));
  EXPECT_EQ(d.Liste()[3].texte, "");
  EXPECT_EQ(boites.informations, (std::vector<std::string>{kIntegrite}));

  boites.informations.clear();
  d.ViderDelimiteurs();
  EXPECT_FALSE(d.LireDelimiteurs(dossier.chemin() / "absent.dlm"));
  EXPECT_EQ(boites.informations, (std::vector<std::string>{"Impossible de lire le fichier en entr\xE9""e"}));
}

TEST_F(DelimiteursTest, EcritureEtSauvegardeDuDialogue) {
  d.AjouterDelimiteur("Question", std::string("X\0\0\0\0\0\0\0", 8));
  d.AjouterDelimiteur("", "N#######");  // no text: not written
  d.AjouterDelimiteur("r\xE9ponse", "N#######");
  const fs::path dlm = dossier.chemin() / "entretien.dlm";
  ASSERT_TRUE(d.EcrireDelimiteurs(dlm));
  const std::string premier = "X#######\tQuestion\r\nN#######\tr\xE9ponse\r\n";
  EXPECT_EQ(lire(dlm), premier);

  // Saving again: the previous list becomes the ".bak", the ".tmp" is gone.
  d.AjouterDelimiteur("fin", "X#######");
  ASSERT_TRUE(d.EnregistrerDelimiteurs(dlm));
  EXPECT_EQ(lire(dlm), premier + "X#######\tfin\r\n");
  EXPECT_EQ(lire(dossier.chemin() / "entretien.bak"), premier);
  EXPECT_FALSE(fs::exists(dossier.chemin() / "entretien.tmp"));
  // Each save: the ".bak" holds the list as it was just before it, not the first one.
  d.ViderDelimiteurs();
  d.AjouterDelimiteur("seul", "X#######");
  ASSERT_TRUE(d.EnregistrerDelimiteurs(dlm));
  EXPECT_EQ(lire(dlm), "X#######\tseul\r\n");
  EXPECT_EQ(lire(dossier.chemin() / "entretien.bak"), premier + "X#######\tfin\r\n");

  // A folder that does not exist: the message, and nothing written.
  EXPECT_FALSE(d.EnregistrerDelimiteurs(dossier.chemin() / "absent" / "x.dlm"));
  EXPECT_EQ(boites.informations.back(),
            "Erreur d'\xE9""criture du fichier en sortie (disque plein ou fichier inaccessible).");
  // The read-back of a written file gives the same list.
  Delimiteurs relu{catalogueDeTest(), pBoites};
  ASSERT_TRUE(relu.LireDelimiteurs(dlm));
  ASSERT_EQ(relu.Nombre(), 1);
  EXPECT_EQ(relu.Liste()[0].texte, "seul");
}

// Flags damaged in the file read (a byte-order mark, a line end, a tab) are not
// written back: the next reading finds the same markers.
TEST_F(DelimiteursTest, DrapeauxEndommagesJamaisRecopies) {
  ASSERT_TRUE(d.AjouterDelimiteur("chapitre", std::string("\xEF\xBB\xBF##\x03\0#", 8)));
  ASSERT_TRUE(d.AjouterDelimiteur("fin", std::string("X#\n#\t###", 8)));
  const fs::path dlm = dossier.chemin() / "repare.dlm";
  ASSERT_TRUE(d.EcrireDelimiteurs(dlm));
  EXPECT_EQ(lire(dlm), "N#######\tchapitre\r\nX#######\tfin\r\n");
  Delimiteurs relu{catalogueDeTest(), pBoites};
  ASSERT_TRUE(relu.LireDelimiteurs(dlm));
  ASSERT_EQ(relu.Nombre(), 2);
  EXPECT_FALSE(relu.Liste()[0].exclusion());
  EXPECT_TRUE(relu.Liste()[1].exclusion());
  EXPECT_TRUE(boites.informations.empty());
}

TEST_F(DelimiteursTest, DictionnaireEtSaturation) {
  d.AjouterDelimiteur("Journaliste", "X#######");
  d.AjouterDelimiteur("Jean-Pierre", "N#######");
  d.AjouterDelimiteur("journaliste", "N#######");  // same word: the first entry wins
  ASSERT_TRUE(d.ConstruireDictionnaire(true));
  EXPECT_TRUE(d.FiltrageActif());
  EXPECT_EQ(d.EstDelimiteur("JOURNALISTE"), NatureDelimiteur::Exclusion);
  EXPECT_EQ(d.EstDelimiteur("jean-pierre"), NatureDelimiteur::Inclusion);
  EXPECT_EQ(d.EstDelimiteur("jean"), NatureDelimiteur::Aucun);  // whole words only
  EXPECT_EQ(d.EstDelimiteur("journalistes"), NatureDelimiteur::Aucun);

  // Inclusion markers only: filtering only when the markers are hidden.
  d.ViderDelimiteurs();
  d.AjouterDelimiteur("oui", "N#######");
  ASSERT_TRUE(d.ConstruireDictionnaire(true));
  EXPECT_FALSE(d.FiltrageActif());
  ASSERT_TRUE(d.ConstruireDictionnaire(false));
  EXPECT_TRUE(d.FiltrageActif());
  d.LibererDictionnaire();
  EXPECT_FALSE(d.FiltrageActif());
  EXPECT_EQ(d.EstDelimiteur("oui"), NatureDelimiteur::Aucun);

  // More words than 32599 positions hold: the message, the words inserted so far stay.
  d.ViderDelimiteurs();
  auto mot = [](int i) {  // eight letters, the fastest-changing first: few shared prefixes
    std::string m;
    for (int k = 0; k < 8; ++k, i /= 26) m += char('a' + i % 26);
    return m;
  };
  for (int i = 0; i < 8000; ++i) d.AjouterDelimiteur(mot(i), "X#######");
  EXPECT_FALSE(d.ConstruireDictionnaire(true));
  EXPECT_EQ(boites.informations.back(),
            "Dictionnaire des D\xE9limiteurs satur\xE9 : r\xE9""duisez le nombre d'entr\xE9""es.");
  EXPECT_EQ(d.EstDelimiteur(mot(0)), NatureDelimiteur::Exclusion);
  EXPECT_EQ(d.EstDelimiteur(mot(7999)), NatureDelimiteur::Aucun);
  EXPECT_TRUE(d.FiltrageActif());
}

// The words of a text as the proposition buffer stores them, through the filter.
TEST_F(DelimiteursTest, FiltreDesMotsStockes) {
  struct Cas {
    const char* nom;
    std::vector<std::pair<const char*, const char*>> entrees;  // text, flags
    bool afficher;
    std::vector<std::string> mots, ecrits;
    int exclues;
  };
  const Cas cas[] = {
      {"exclusion seule",
       {{"q", "X#######"}},
       true,
       {"a", "b", "/", "q", "c", "/", "d", "/"},
       {"a", "b", "/"},
       2},
      {"exclusion puis inclusion, marqueurs visibles",
       {{"q", "X#######"}, {"r", "N#######"}},
       true,
       {"q", "a", "/", "r", "b", "/", "q", "c", "/"},
       {"r", "b", "/"},
       2},
      {"marqueurs cach\xE9s",
       {{"q", "X#######"}, {"r", "N#######"}},
       false,
       {"q", "a", "/", "r", "b", "/"},
       {"b", "/"},
       1},
      {"inclusion seule, marqueurs cach\xE9s",
       {{"r", "N#######"}},
       false,
       {"a", "r", "b", "/"},
       {"a", "b", "/"},
       0},
      {"inclusion seule, marqueurs visibles : aucun filtre",
       {{"r", "N#######"}},
       true,
       {"a", "r", "b", "/"},
       {"a", "r", "b", "/"},
       0},
      // An exclusion in the middle of a proposition closes what was stored of it.
      {"exclusion au milieu d'une proposition",
       {{"q", "X#######"}},
       true,
       {"a", "b", "q", "c", "/", "d", "/"},
       {"a", "b", "/"},
       2},
      {"aucun d\xE9limiteur rencontr\xE9",
       {{"q", "X#######"}},
       true,
       {"a", "/", "b", "/"},
       {"a", "/", "b", "/"},
       0},
  };
  for (const Cas& c : cas) {
    d.ViderDelimiteurs();
    for (auto& [t, f] : c.entrees) d.AjouterDelimiteur(t, f);
    ASSERT_TRUE(d.ConstruireDictionnaire(c.afficher));
    FiltreDelimiteurs filtre;
    filtre.DebutDocument();
    std::vector<std::string> ecrits;
    for (const std::string& m : c.mots) {
      switch (filtre.Decider(&d, m)) {
        case FiltreDelimiteurs::Decision::Ecrire: ecrits.push_back(m); break;
        case FiltreDelimiteurs::Decision::FermerEtIgnorer: ecrits.push_back("/"); break;
        case FiltreDelimiteurs::Decision::Ignorer: break;
      }
    }
    EXPECT_EQ(ecrits, c.ecrits) << c.nom;
    EXPECT_EQ(filtre.PropositionsExclues(), c.exclues) << c.nom;
  }
  // A new document starts included.
  d.ViderDelimiteurs();
  d.AjouterDelimiteur("q", "X#######");
  d.ConstruireDictionnaire(true);
  FiltreDelimiteurs filtre;
  filtre.Decider(&d, "q");
  EXPECT_EQ(filtre.Decider(&d, "a"), FiltreDelimiteurs::Decision::Ignorer);
  filtre.DebutDocument();
  EXPECT_EQ(filtre.Decider(&d, "a"), FiltreDelimiteurs::Decision::Ecrire);
}

// A list saved as UTF-8 by a text editor is read as UTF-8 (with or without its mark);
// anything else as Windows-1252. Either way the accented marker matches.
TEST_F(DelimiteursTest, LectureUtf8OuWindows1252) {
  struct Cas {
    const char* nom;
    std::string contenu;
  };
  const Cas cas[] = {
      {"utf8", "X#######\t\xC3\xA9t\xC3\xA9\nN#######\tr\xC3\xA9ponse\n"},
      {"utf8 avec marque", "\xEF\xBB\xBFX#######\t\xC3\xA9t\xC3\xA9\r\nN#######\tr\xC3\xA9ponse\r\n"},
      {"windows-1252", "X#######\t\xE9t\xE9\r\nN#######\tr\xE9ponse\r\n"},
  };
  for (const Cas& c : cas) {
    d.ViderDelimiteurs();
    ASSERT_TRUE(d.LireDelimiteurs(ecrire("l.dlm", c.contenu))) << c.nom;
    ASSERT_EQ(d.Nombre(), 2) << c.nom;
    EXPECT_EQ(d.Liste()[0].texte, "\xE9t\xE9") << c.nom;
    EXPECT_EQ(d.Liste()[1].texte, "r\xE9ponse") << c.nom;
    ASSERT_TRUE(d.ConstruireDictionnaire(true));
    EXPECT_EQ(d.EstDelimiteur("\xC9T\xC9"), NatureDelimiteur::Exclusion) << c.nom;
  }
  EXPECT_TRUE(boites.informations.empty());
  // Written back in Windows-1252, the format of the file.
  ASSERT_TRUE(d.EcrireDelimiteurs(dossier.chemin() / "w.dlm"));
  EXPECT_EQ(lire(dossier.chemin() / "w.dlm"), "X#######\t\xE9t\xE9\r\nN#######\tr\xE9ponse\r\n");
}

// A marker line of 1,000 characters is cut and reported; a read-only list is never
// replaced, and the save says so.
TEST_F(DelimiteursTest, LigneTropLongueEtFichierProtege) {
  ASSERT_TRUE(d.LireDelimiteurs(ecrire("long.dlm", "X#######\t" + std::string(1000, 'm') + "\r\nN#######\tfin\r\n")));
  ASSERT_EQ(d.Nombre(), 2);
  EXPECT_EQ(d.Liste()[0].texte, std::string(79, 'm'));
  EXPECT_EQ(d.Liste()[1].texte, "fin");
  EXPECT_EQ(boites.informations, (std::vector<std::string>{kIntegrite}));

  const fs::path dlm = ecrire("protege.dlm", "X#######\tancien\r\n");
  fs::permissions(dlm, fs::perms::owner_read, fs::perm_options::replace);
  boites.informations.clear();
  EXPECT_FALSE(d.EnregistrerDelimiteurs(dlm));
  EXPECT_EQ(lire(dlm), "X#######\tancien\r\n");
  EXPECT_FALSE(fs::exists(dossier.chemin() / "protege.tmp"));
  EXPECT_FALSE(fs::exists(dossier.chemin() / "protege.bak"));
  EXPECT_EQ(boites.informations,
            (std::vector<std::string>{"Erreur d'\xE9""criture du fichier en sortie (disque plein ou fichier inaccessible)."}));
}

// The dialog's working copy: sorted, duplicates refused ignoring case, the selection
// after a deletion, and the list it gives back.
TEST_F(DelimiteursTest, ListeEditee) {
  d.AjouterDelimiteur("Question", "X#######");
  d.AjouterDelimiteur("", "N#######");
  d.AjouterDelimiteur("\xE9t\xE9", "N#######");
  ListeDelimiteursEditee l;
  l.charger(d);
  ASSERT_EQ(l.nombre(), 2);
  EXPECT_EQ(l.lignes()[0].texte, "\xE9t\xE9");  // accents ignored in the order
  EXPECT_EQ(l.lignes()[1].texte, "Question");
  EXPECT_TRUE(l.lignes()[1].exclusion);

  auto a = l.ajouter("Jean-Pierre :");
  EXPECT_TRUE(a.ajoute);
  EXPECT_EQ(a.index, 1);
  EXPECT_EQ(l.lignes()[1].texte, "jean-pierre");
  EXPECT_FALSE(l.lignes()[1].exclusion);
  a = l.ajouter("JEAN-PIERRE");
  EXPECT_FALSE(a.ajoute);
  EXPECT_EQ(a.index, 1);
  a = l.ajouter("question");  // the same as "Question", ignoring case
  EXPECT_FALSE(a.ajoute);
  EXPECT_EQ(a.index, 2);
  EXPECT_EQ(l.ajouter(" ?! ").index, -1);
  EXPECT_EQ(l.nombre(), 3);

  EXPECT_EQ(l.supprimer(0), 0);  // the first line: the new first is selected
  EXPECT_EQ(l.supprimer(1), 0);  // else the line before
  EXPECT_EQ(l.supprimer(0), -1);
  EXPECT_EQ(l.supprimer(0), -1);

  l.ajouter("b");
  l.ajouter("a");
  l.marquerTout(true);
  l.setExclusion(1, false);
  ASSERT_TRUE(l.verser(d));
  const fs::path dlm = dossier.chemin() / "l.dlm";
  ASSERT_TRUE(d.EcrireDelimiteurs(dlm));
  EXPECT_EQ(lire(dlm), "X#######\ta\r\nN#######\tb\r\n");
}
