// The Scenario tree: edit sequences and the file each must write, the cleaning rules,
// search, saving with its backup, merging and the automatic building.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <functional>

#include "frame/contexte.hpp"
#include "frame/fichiers.hpp"
#include "linguistic/scenario.hpp"
#include "scenario/arbre_scenario.hpp"
#include "scenario/nettoyage.hpp"
#include "scenario/outils_scenario.hpp"
#include "support/boites_test.hpp"
#include "support/catalogue_test.hpp"
#include "support/dossier_temporaire.hpp"

using namespace varlen;
namespace fs = std::filesystem;

namespace {

// Accepts every lemma and class, so that the index build reports only duplicates.
struct ReferentielOuvert : IReferentielScenario {
  // The result lies in 1 to 60000, so it is never 0, and one spelling gets the same number
  // whichever of these methods is asked.
  int32_t lemmeAdjectif(std::string_view l) const override { return int32_t(std::hash<std::string_view>{}(l) % 60000) + 1; }
  int32_t lemmeVerbe(std::string_view l) const override { return lemmeAdjectif(l); }
  int32_t substantif(std::string_view l) const override { return lemmeAdjectif(l); }
  uint32_t classeDictionnaire(int, std::string_view nom) const override { return uint32_t(lemmeAdjectif(nom)); }
};

class ArbreTest : public ::testing::Test {
 protected:
  // The context receives pointers to the fixture's own members, and its catalogue and message
  // boxes are in place before the Scenario is constructed from it.
  void SetUp() override {
    ctx.catalogue = catalogueDeTest();
    ctx.boites = &boites;
    ctx.scenario = std::make_unique<Scenario>(ctx);
    ctx.scenario->setReferentiel(&referentiel);
  }
  // The file the tree writes, lines joined by "|" without CR LF.
  std::string fichier() {
    // A separate Scenario receives the lines, so looking at the output does not replace the
    // entries held by ctx.scenario.
    Scenario liste(ctx);
    EXPECT_TRUE(arbre.ListeDepuisArbre(liste));
    std::string s = liste.texteFichier(), r;
    for (char c : s) {
      if (c == '\r') continue;
      r += c == '\n' ? '|' : c;
    }
    return r;
  }
  // Binary mode keeps the CR LF of the test data untouched, and the temporary stream is closed at
  // the end of its statement, so the file is complete when the path is returned.
  fs::path ecrire(std::string_view nom, std::string_view contenu) {
    fs::path p = dossier.chemin() / nom;
    std::ofstream(p, std::ios::binary) << contenu;
    return p;
  }
  // Returns the first node in tree order with exactly this label. A group and the item inside it
  // can share one, so a test that needs the second must search differently.
  NoeudScenario* noeud(std::string_view libelle) {
    for (NoeudScenario* n : arbre.ordre())
      if (n->libelle == libelle) return n;
    ADD_FAILURE() << "pas de noeud " << libelle;
    return nullptr;
  }
  Contexte ctx;
  BoitesEnregistrees boites;
  ReferentielOuvert referentiel;
  ArbreScenario arbre;
  DossierTemporaire dossier;
};

TEST(NettoyageScenario, Mots) {
  // Spaces and apostrophes become "_", repeated hyphens shrink to one, and final punctuation goes.
  // A leading hyphen survives, as in "-ment", but a leading "_" does not. In "a -b" the space and
  // the hyphen together leave a single "_".
  const std::pair<const char*, const char*> cas[] = {
      {"  Chat", "chat"},
      {"aujourd'hui", "aujourd_hui"},
      {"porte--avions", "porte-avions"},
      {"fin.", "fin"},
      {"Hourra !", "hourra"},
      {"-ment", "-ment"},
      {"_x", "x"},
      {"pomme de terre", "pomme_de_terre"},
      {"\xC9\x63ole", "\xE9\x63ole"},  // École
      {"a -b", "a_b"},
      {"", ""},
  };
  for (auto [entree, attendu] : cas) EXPECT_EQ(NettoyerMot(entree), attendu) << entree;
  // An overlong word is cut to 80 characters but keeps its last one: 100 "a" and a "z" still end
  // in "z".
  EXPECT_EQ(NettoyerMot(std::string(100, 'a') + "z").size(), 80u);
  EXPECT_EQ(NettoyerMot(std::string(100, 'a') + "z").back(), 'z');
}

// The flag tells item cleaning, which turns spaces into "_" and strips apostrophes, brackets and
// points, from group cleaning, which keeps them. The result is false once characters have been
// dropped; replacing a space by "_" alone still counts as complete, as "Chat noir" shows.
TEST(NettoyageScenario, Libelles) {
  struct Cas {
    const char* entree;
    bool item;
    const char* attendu;
    bool complet;
  } cas[] = {
      {"Chat noir", true, "Chat_noir", true},
      {"Chat noir", false, "Chat noir", true},
      {" a  b ", false, "a b", false},
      {"l'eau (froide).", true, "leau_froide", false},
      {"l'eau (froide).", false, "l'eau (froide).", true},
      {"a__b_", true, "a_b", false},
      {"a\tb", false, "ab", false},
  };
  for (const Cas& c : cas) {
    // The function edits its argument in place, so each case works on its own copy.
    std::string s = c.entree;
    EXPECT_EQ(NettoyerLibelle(s, c.item), c.complet) << c.entree;
    EXPECT_EQ(s, c.attendu) << c.entree;
  }
  std::string long_(100, 'x');
  NettoyerLibelle(long_, false);
  // Labels stop at 79 characters, one less than the limit for words.
  EXPECT_EQ(long_.size(), 79u);
}

TEST(NettoyageScenario, Suffixes) {
  // A suffix counts only behind a word and with a single closing bracket: "(V)" alone and "a(V))"
  // both give 0.
  EXPECT_EQ(CodeSuffixe("aimer (V)"), 'V');
  EXPECT_EQ(CodeSuffixe("(V)"), 0);
  EXPECT_EQ(CodeSuffixe("a(V))"), 0);
  EXPECT_EQ(SansSuffixe("animal (2)"), "animal");
  // These digits run against the levels: '3' stands for level 1 and '1' for level 3, and
  // CodeDeNiveau goes back the same way. '*' is also read as level 1.
  EXPECT_EQ(NiveauDeCode('*'), 1);
  EXPECT_EQ(NiveauDeCode('3'), 1);
  EXPECT_EQ(NiveauDeCode('1'), 3);
  EXPECT_EQ(CodeDeNiveau(3), '1');
  // Accents sort with their letter; only the same spelling (any case) is equal.
  EXPECT_LT(ComparerLibelles("\xC9\x63onomie", "Famille"), 0);
  EXPECT_GT(ComparerLibelles("\xC9\x63onomie", "Durable"), 0);
  EXPECT_NE(ComparerLibelles("\xE9\x63ole", "ecole"), 0);
  EXPECT_EQ(ComparerLibelles("\xC9\x63OLE", "\xE9\x63ole"), 0);
}

// Each sequence of edits, from an empty tree, and the lines it must save.
TEST_F(ArbreTest, SequencesDEditionEtFichierEcrit) {
  struct Cas {
    const char* nom;
    std::function<void(ArbreScenario&)> editions;
    const char* attendu;
  };
  // In the expected text, "G#0V", "1", "chien" is a group at depth 0, visible (H when hidden),
  // with its number and label. "0#1#", "chien", "chien" is an item: its kind (0 word, V verb, 1 to
  // 3 class level), its depth, its text and the label of its group. Siblings come out sorted by
  // label, and groups are numbered in the order written.
  const Cas cas[] = {
      {"ajouter un mot cree son groupe",
       [](ArbreScenario& a) { a.AjouterCommeNouveauGroupe("chien", '?'); },
       "G#0V\t1\tchien|0#1#\tchien\tchien|"},
      {"un lemme et une classe portent leur genre",
       [](ArbreScenario& a) {
         // The digit written for a class is the level passed in: level 1 gives "1#", unlike the
         // reversed codes that NiveauDeCode reads.
         a.AjouterCommeNouveauGroupe("aimer", 'V');
         a.AjouterClasseCommeGroupe("animal", 2);
         a.AjouterClasseCommeGroupe("chat", 1);
         a.AjouterClasseCommeGroupe("vivant", 3);
       },
       "G#0V\t1\taimer|V#1#\taimer\taimer|G#0V\t2\tanimal|2#1#\tanimal\tanimal|"
       "G#0V\t3\tchat|1#1#\tchat\tchat|G#0V\t4\tvivant|3#1#\tvivant\tvivant|"},
      {"inserer deux fois le meme mot l'ajoute deux fois",
       [](ArbreScenario& a) {
         // The insertions name no target: they go into the group just created. No check for an
         // equal word is made there, whereas adding an existing class as a group, tested below,
         // adds nothing.
         a.TrouverOuCreerGroupe("Animaux", 0, false);
         a.InsererDansGroupe("chien", '?', false);
         a.InsererDansGroupe("chien", '?', false);
       },
       "G#0V\t1\tAnimaux|0#1#\tchien\tAnimaux|0#1#\tchien\tAnimaux|"},
      {"une classe garde les blancs de son nom",
       [](ArbreScenario& a) { a.AjouterClasseCommeGroupe("col de montagne", 1); },
       "G#0V\t1\tcol de montagne|1#1#\tcol de montagne\tcol de montagne|"},
      {"ajouter deux fois la meme classe selectionne l'existante",
       [](ArbreScenario& a) {
         a.AjouterClasseCommeGroupe("animal", 2);
         a.AjouterClasseCommeGroupe("animal", 2);
       },
       "G#0V\t1\tanimal|2#1#\tanimal\tanimal|"},
      {"un mot compose garde ses traits d'union en soulignes",
       [](ArbreScenario& a) { a.AjouterCommeNouveauGroupe("poisson-chat", '?'); },
       "G#0V\t1\tpoisson-chat|0#1#\tpoisson_chat\tpoisson-chat|"},
      {"sous-groupe par item",
       [](ArbreScenario& a) {
         // The last argument asks for a sub-group named after the item, so "chat" moves one step
         // down: its group is at depth 1 and the item itself at depth 2.
         a.TrouverOuCreerGroupe("Animaux", 0, false);
         a.InsererDansGroupe("chat", '?', true);
       },
       "G#0V\t1\tAnimaux|G#1V\t2\tchat|0#2#\tchat\tchat|"},
      {"groupe cache",
       [](ArbreScenario& a) {
         NoeudScenario* g = a.TrouverOuCreerGroupe("Secret", 0, false);
         a.InsererDansGroupe("code", '?', false);
         // Hiding changes only the letter on the group's own line; its item line carries no such
         // mark.
         a.setVisible(g, false);
       },
       "G#0H\t1\tSecret|0#1#\tcode\tSecret|"},
      {"classe inseree sur un item: l'item devient un sous-groupe",
       [](ArbreScenario& a) {
         a.TrouverOuCreerGroupe("Animaux", 0, false);
         a.InsererDansGroupe("chat", '?', false);
         for (NoeudScenario* n : a.ordre())
           if (n->libelle == "chat") a.selectionner(n);
         // An item cannot hold children, so "chat" becomes a group at depth 1 and is written again
         // as an item within it, next to the inserted class.
         a.InsererClasse("felin", 1);
       },
       "G#0V\t1\tAnimaux|G#1V\t2\tchat|0#2#\tchat\tchat|1#2#\tfelin\tchat|"},
      {"dissocier un groupe racine",
       [](ArbreScenario& a) {
         a.TrouverOuCreerGroupe("Animaux", 0, false);
         a.InsererDansGroupe("chien", '?', false);
         a.InsererDansGroupe("aimer", 'V', false);
         // Each item of the group becomes a root group of its own. "Animaux" stays although it is
         // now empty, and the numbers follow the new sorted order.
         a.Dissocier();
       },
       "G#0V\t1\taimer|V#1#\taimer\taimer|G#0V\t2\tAnimaux|G#0V\t3\tchien|0#1#\tchien\tchien|"},
      {"renommer en vide",
       [](ArbreScenario& a) {
         NoeudScenario* g = a.TrouverOuCreerGroupe("Animaux", 0, false);
         a.InsererDansGroupe("chien", '?', false);
         // The point is cleaned away, which leaves an empty name, and the placeholder label takes
         // its place. The item line repeats its group's label, so it changes too.
         a.Renommer(g, ".");
       },
       "G#0V\t1\tgroupe ???|0#1#\tchien\tgroupe ???|"},
      {"capitaliser",
       [](ArbreScenario& a) {
         a.TrouverOuCreerGroupe("vie de tous-les-jours", 0, false);
         // A capital follows a hyphen as well as a space. A group without items is saved as its
         // own line alone.
         a.MettreEnMajuscules();
       },
       "G#0V\t1\tVie De Tous-Les-Jours|"},
  };
  for (const Cas& c : cas) {
    // The cases share the fixture's tree; emptying it also makes the numbers start again at 1.
    arbre.vider();
    c.editions(arbre);
    EXPECT_EQ(fichier(), c.attendu) << c.nom;
  }
}

TEST_F(ArbreTest, CouperCollerSupprimeLeGroupeRacineVide) {
  arbre.TrouverOuCreerGroupe("A", 0, false);
  arbre.InsererDansGroupe("un", '?', false);
  NoeudScenario* b = arbre.TrouverOuCreerGroupe("B", 0, false);
  // Depth -1 with true places the group under the current one, so "B1" lands at depth 1 inside
  // "B".
  NoeudScenario* sous = arbre.TrouverOuCreerGroupe("B1", -1, true);
  arbre.InsererDansGroupe("deux", '?', false);
  arbre.selectionner(noeud("un"));
  arbre.Couper();
  arbre.selectionner(b);
  ASSERT_TRUE(arbre.Coller());
  // "un" was the only item of "A", so moving it out removes that root group, and "B" takes number
  // 1.
  EXPECT_EQ(fichier(), "G#0V\t1\tB|G#1V\t2\tB1|0#2#\tdeux\tB1|0#1#\tun\tB|");
  // A successful paste ends the cut; the same node cannot be pasted twice.
  EXPECT_EQ(arbre.coupe(), nullptr);
  // A sub-group left empty by a paste stays.
  arbre.selectionner(noeud("deux"));
  arbre.Couper();
  arbre.selectionner(b);
  ASSERT_TRUE(arbre.Coller());
  // Compares the node itself, not its label: the sub-group pointer taken before the paste must
  // still belong to the tree.
  EXPECT_TRUE(arbre.contient(sous));
  // Never into its own subtree.
  arbre.selectionner(b);
  arbre.Couper();
  arbre.selectionner(sous);
  EXPECT_FALSE(arbre.Coller());
}

TEST_F(ArbreTest, ProfondeurLimiteeANeuf) {
  arbre.TrouverOuCreerGroupe("g0", 0, false);
  // Each call nests under the group made before it, until depth 9 is reached; the later ones must
  // not go deeper.
  for (int p = 1; p <= 12; ++p) arbre.TrouverOuCreerGroupe("g" + std::to_string(p), -1, true);
  int maxi = 0;
  for (NoeudScenario* n : arbre.ordre()) maxi = std::max(maxi, n->profondeur());
  EXPECT_EQ(maxi, 9);
  // An item with a sub-group asked below a depth-9 group goes into that group.
  NoeudScenario* profond = nullptr;
  for (NoeudScenario* n : arbre.ordre())
    if (n->profondeur() == 9) profond = n;
  arbre.selectionner(profond);
  arbre.InsererDansGroupe("mot", '?', true);
  EXPECT_EQ(noeud("mot")->parent, profond);
  // An item line normally shows its group's depth plus one, as in "0#1#" under "G#0V". Below a
  // depth-9 group the number is held at 9.
  EXPECT_NE(fichier().find("0#9#\tmot"), std::string::npos);
}

TEST_F(ArbreTest, FormesSansAccentsEtMajuscule) {
  // One word then gives two items, the unaccented form and the accented one, while the capital
  // affects only the group label.
  arbre.reglages.formesSansAccents = true;
  arbre.reglages.majuscule = true;
  arbre.AjouterCommeNouveauGroupe("\xE9\x63ole", '?');
  EXPECT_EQ(fichier(), "G#0V\t1\t\xC9\x63ole|0#1#\tecole\t\xC9\x63ole|0#1#\t\xE9\x63ole\t\xC9\x63ole|");
}

TEST_F(ArbreTest, RelectureDonneLeMemeArbre) {
  auto p = ecrire("a.scn",
                  "G#0V\t12\tAnimaux\r\n"
                  "0#1#\tchien\tAnimaux\r\n"
                  "G#1H\t13\tFelins\r\n"
                  "V#2#\tronronner\tFelins\r\n"
                  "2#2#\tanimal\tFelins\r\n"
                  "0#2#\tchien\tFelins\r\n"
                  "G#0V\t30\tLieux\r\n"
                  "0#1?\tbois\tLieux\r\n");
  // Charger also builds the index, which is where the repeated "chien" is noticed; LireFichier,
  // used for the old format below, only reads the entries.
  ASSERT_TRUE(ctx.scenario->Charger(p));
  arbre.ArbreDepuisListe(ctx.scenario->entrees());
  EXPECT_EQ(noeud("chien")->genre, GenreNoeud::Mot);
  EXPECT_EQ(noeud("ronronner (V)")->genre, GenreNoeud::Verbe);
  EXPECT_EQ(noeud("animal (2)")->genre, GenreNoeud::Classe);
  EXPECT_EQ(noeud("Felins")->genre, GenreNoeud::GroupeCache);
  // The duplicate found by the index build comes back as an anomaly.
  int anomalies = 0;
  for (NoeudScenario* n : arbre.ordre()) anomalies += n->genre == GenreNoeud::Anomalie;
  EXPECT_EQ(anomalies, 1);
  // Filling the tree from a file is not an edit.
  EXPECT_FALSE(arbre.modifie());
  // The numbers 12, 13 and 30 are kept rather than recounted. Items come back sorted, "0#1?" is
  // written as "0#1#", and the repeated "chien" keeps its line: eight lines in, eight lines out.
  EXPECT_EQ(fichier(),
            "G#0V\t12\tAnimaux|0#1#\tchien\tAnimaux|G#1H\t13\tFelins|2#2#\tanimal\tFelins|"
            "0#2#\tchien\tFelins|V#2#\tronronner\tFelins|G#0V\t30\tLieux|0#1#\tbois\tLieux|");
}

TEST_F(ArbreTest, AncienFormatSansGroupes) {
  auto p = ecrire("vieux.scn", "0#1#\tchien\tAnimaux\r\n0#1#\tchat\tAnimaux\r\n0#1#\tchene\tArbres\r\n");
  ASSERT_TRUE(ctx.scenario->LireFichier(p));
  arbre.ArbreDepuisListe(ctx.scenario->entrees());
  // With no "G" lines, the groups are made from the label in the last column and numbered from 1.
  EXPECT_EQ(fichier(), "G#0V\t1\tAnimaux|0#1#\tchat\tAnimaux|0#1#\tchien\tAnimaux|G#0V\t2\tArbres|0#1#\tchene\tArbres|");
}

TEST_F(ArbreTest, Recherche) {
  arbre.AjouterCommeNouveauGroupe("maison", '?');
  arbre.AjouterCommeNouveauGroupe("maisonnette", '?');
  arbre.AjouterCommeNouveauGroupe("chat-huant", '?');
  arbre.reinitialiserRecherche();
  // Successive searches walk the matches, then wrap.
  EXPECT_EQ(arbre.Chercher("MAIS", false)->libelle, "maison");
  EXPECT_EQ(arbre.Chercher("mais", false)->libelle, "maison");  // the item under the group
  EXPECT_EQ(arbre.Chercher("mais", false)->libelle, "maisonnette");
  EXPECT_EQ(arbre.Chercher("mais", false)->libelle, "maisonnette");
  EXPECT_EQ(arbre.Chercher("mais", false)->libelle, "maison");
  // Shortening: "maisonxyz" finds "maison" only when allowed.
  arbre.reinitialiserRecherche();
  EXPECT_EQ(arbre.Chercher("maisonxyz", false), nullptr);
  // Letters are taken off the end until something matches: "maisonxyz" shrinks to "maison".
  EXPECT_EQ(arbre.Chercher("maisonxyz", true)->libelle, "maison");
  // Exact search retries with "_".
  EXPECT_EQ(arbre.TrouverExact("chat-huant", false)->libelle, "chat-huant");
  // The group keeps its hyphen while its item was cleaned to "_", so this spelling leads to the
  // item.
  EXPECT_EQ(arbre.TrouverExact("CHAT_HUANT", false)->libelle, "chat_huant");
  EXPECT_EQ(arbre.TrouverExact("chat-huant", true)->libelle, "chat-huant");
}

TEST_F(ArbreTest, DeposerSurUnItemEnFaitUnSousGroupe) {
  arbre.TrouverOuCreerGroupe("Animaux", 0, false);
  arbre.InsererDansGroupe("chat", '?', false);
  // The number is the class level, here 1; with 0 the letter code decides the kind, as with 'V'
  // below. A null target makes a new root group.
  ASSERT_TRUE(arbre.Deposer(noeud("chat"), "felin", 1, '?'));
  ASSERT_TRUE(arbre.Deposer(nullptr, "manger", 0, 'V'));
  EXPECT_EQ(fichier(), "G#0V\t1\tAnimaux|G#1V\t2\tchat|0#2#\tchat\tchat|1#2#\tfelin\tchat|"
                       "G#0V\t3\tmanger|V#1#\tmanger\tmanger|");
}

TEST_F(ArbreTest, EnregistrerGardeLaPremiereSauvegarde) {
  const fs::path d = dossier.chemin();
  arbre.AjouterCommeNouveauGroupe("un", '?');
  ASSERT_TRUE(EnregistrerScenario(ctx, arbre, d, "essai"));
  // The first save has no earlier file to copy.
  EXPECT_FALSE(fs::exists(d / "essai.bak"));
  const std::string v1 = *lireFichierEntier(d / "essai.scn");
  arbre.AjouterCommeNouveauGroupe("deux", '?');
  // The name is accepted with or without its extension; both forms lead to the same file.
  ASSERT_TRUE(EnregistrerScenario(ctx, arbre, d, "essai.scn"));
  EXPECT_EQ(*lireFichierEntier(d / "essai.bak"), v1);
  const std::string v2 = *lireFichierEntier(d / "essai.scn");
  EXPECT_NE(v2, v1);
  arbre.AjouterCommeNouveauGroupe("trois", '?');
  ASSERT_TRUE(EnregistrerScenario(ctx, arbre, d, "essai"));
  EXPECT_EQ(*lireFichierEntier(d / "essai.bak"), v1);  // the older copy stays
  EXPECT_FALSE(fs::exists(d / "essai.tmp"));
  EXPECT_FALSE(arbre.modifie());
  // Saving also refreshes ctx.scenario and its index, so the new word is found at once. A class of
  // 0 means that the word is unknown.
  const uint32_t classe = ctx.scenario->ClasseDuMot("trois");
  ASSERT_NE(classe, 0u);
  EXPECT_EQ(ctx.scenario->classe(classe).libelle, "trois");
}

TEST_F(ArbreTest, EnregistrerDansUnDossierEnLectureSeule) {
  const fs::path d = dossier.chemin() / "ro";
  fs::create_directory(d);
  // Written while the folder still accepts files; this content must survive the failed save.
  std::ofstream(d / "s.scn", std::ios::binary) << "G#0V\t1\tancien\r\n";
  arbre.AjouterCommeNouveauGroupe("nouveau", '?');
  // Root writes into a read-only folder: the temporary file's place is then taken
  // by a folder, which no file can replace.
  if (::geteuid() == 0) fs::create_directory(d / "s.tmp");
  else ::chmod(d.c_str(), 0555);
  EXPECT_FALSE(EnregistrerScenario(ctx, arbre, d, "s"));
  ::chmod(d.c_str(), 0755);
  // Removes the test's own folder, so that the check below can only meet a temporary file left by
  // the save.
  if (::geteuid() == 0) fs::remove(d / "s.tmp");
  EXPECT_EQ(*lireFichierEntier(d / "s.scn"), "G#0V\t1\tancien\r\n");
  EXPECT_FALSE(fs::exists(d / "s.tmp"));
  ASSERT_FALSE(boites.informations.empty());
  EXPECT_NE(boites.informations.back().find("Erreur d'\xE9\x63riture"), std::string::npos);
  // The edits are not on disk, so the tree must still count as modified.
  EXPECT_TRUE(arbre.modifie());
}

TEST_F(ArbreTest, FusionRenumeroteLesGroupes) {
  // Both files use group number 5 on purpose: a plain concatenation would give two groups the same
  // number, which the merge avoids by counting again from 1.
  auto a = ecrire("a.scn", "G#0V\t5\tAnimaux\r\n0#1#\tchien\tAnimaux\r\n");
  auto b = ecrire("b.scn", "G#0V\t5\tLieux\r\n0#1#\tville\tLieux\r\n0#1#\tchien\tLieux\r\n");
  ASSERT_TRUE(FusionnerScenarios(ctx, {a, b}));
  arbre.ArbreDepuisListe(ctx.scenario->entrees());
  EXPECT_EQ(fichier(), "G#0V\t1\tAnimaux|0#1#\tchien\tAnimaux|G#0V\t2\tLieux|0#1#\tchien\tLieux|0#1#\tville\tLieux|");
  // The second "chien" is a duplicate, and no renumbering notice is given for a merge.
  ASSERT_EQ(ctx.scenario->anomalies().size(), 1u);
  EXPECT_EQ(ctx.scenario->anomalies()[0].texte, "chien");
  // A file merged with itself gives a copy with fresh numbers.
  ASSERT_TRUE(FusionnerScenarios(ctx, {a}));
  // The text of a group entry is its number, so the 5 of the file has become 1.
  EXPECT_EQ(ctx.scenario->entrees()[0].texte, "1");
  EXPECT_FALSE(FusionnerScenarios(ctx, {dossier.chemin() / "absent.scn"}));
}

TEST_F(ArbreTest, ConstructionDepuisLesClasses) {
  const std::vector<ClasseTrouvee> classes = {
      {"animal", 5, false}, {"lieu", 3, false}, {"rare", 2, false}, {"zorglub", 4, true}, {"connu", 9, true}};
  ChoixConstruction choix;
  choix.niveau = 2;
  choix.seuil = 3;
  choix.libelleRacine = "Liste des classes";
  auto connu = [](std::string_view m) { return m == "connu"; };
  // The threshold is inclusive: "lieu" with 3 passes and "rare" with 2 does not, which leaves
  // four. Entries whose last field is true are written as words, the others as classes of the
  // chosen level.
  EXPECT_EQ(ConstruireDepuisClasses(arbre, classes, choix, connu), 4);
  EXPECT_EQ(fichier(),
            "G#0V\t1\tListe des classes|G#1V\t2\tanimal|2#2#\tanimal\tanimal|G#1V\t3\tconnu|0#2#\tconnu\tconnu|"
            "G#1V\t4\tlieu|2#2#\tlieu\tlieu|G#1V\t5\tzorglub|0#2#\tzorglub\tzorglub|");
  EXPECT_TRUE(arbre.modifie());

  arbre.vider();
  choix.nonClassesSeuls = true;
  choix.sansRacine = true;
  choix.majuscule = true;
  choix.niveau = 1;
  // Only "zorglub" is left: "animal" and "lieu" are not flagged, and the predicate rejects
  // "connu". Without the common root its group moves up to depth 0.
  EXPECT_EQ(ConstruireDepuisClasses(arbre, classes, choix, connu), 1);
  EXPECT_EQ(fichier(), "G#0V\t1\tZorglub|0#1#\tzorglub\tZorglub|");

  // A threshold no class reaches leaves the tree as it was.
  choix.seuil = 100;
  EXPECT_EQ(ConstruireDepuisClasses(arbre, classes, choix, connu), 0);
  // The two nodes are the group "Zorglub" and its item from the previous build.
  EXPECT_EQ(arbre.nombreNoeuds(), 2u);

  arbre.vider();
  choix = ChoixConstruction{};
  choix.niveau = 0;
  choix.seuil = 1;
  choix.sansRacine = true;
  // Level 0 writes the entry as "S#", and a null predicate is accepted.
  EXPECT_EQ(ConstruireDepuisClasses(arbre, {{"maison", 1, false}}, choix, nullptr), 1);
  EXPECT_EQ(fichier(), "G#0V\t1\tmaison|S#1#\tmaison\tmaison|");
}

}  // namespace
