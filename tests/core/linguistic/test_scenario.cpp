// Scenario files and index: reading damaged files, writing, group numbers, the index
// build with its anomalies, hidden subtrees and the maps.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <map>

#include "frame/contexte.hpp"
#include "frame/fichiers.hpp"
#include "linguistic/scenario.hpp"
#include "support/boites_test.hpp"
#include "support/catalogue_test.hpp"
#include "support/dossier_temporaire.hpp"

using namespace varlen;

namespace {
// Dictionaries of a few words, enough to check the items against.
struct ReferentielTest : IReferentielScenario {
  // The tests rely on what is absent here: "vert", "courir", "fusee" and "mineral" have no entry,
  // so items naming them are reported as anomalies. The number of "maison", 200000, does not fit
  // in 16 bits.
  std::map<std::string, int32_t> adjectifs{{"rouge", 3}, {"grand", 4}};
  std::map<std::string, int32_t> verbes{{"manger", 10}};
  std::map<std::string, int32_t> substantifs{{"maison", 200000}, {"chat", 7}};
  // One map per dictionary class level, level n at index n - 1: "chat" is known at level 1,
  // "animal" at level 2 and "vivant" at level 3.
  std::map<std::string, uint32_t> classes[3] = {{{"chat", 11}}, {{"animal", 5}}, {{"vivant", 2}}};
  // Returns 0 for an unknown key, so no entry in the maps may use 0 as its number.
  int32_t cherche(const std::map<std::string, int32_t>& m, std::string_view k) const {
    auto it = m.find(std::string(k));
    return it == m.end() ? 0 : it->second;
  }
  int32_t lemmeAdjectif(std::string_view l) const override { return cherche(adjectifs, l); }
  int32_t lemmeVerbe(std::string_view l) const override { return cherche(verbes, l); }
  int32_t substantif(std::string_view l) const override { return cherche(substantifs, l); }
  // The level must be 1, 2 or 3; it is not checked, and any other value would index outside the
  // array.
  uint32_t classeDictionnaire(int n, std::string_view nom) const override {
    auto it = classes[n - 1].find(std::string(nom));
    return it == classes[n - 1].end() ? 0 : it->second;
  }
};

// Members are built in declaration order, so ctx must stay above scenario, which is constructed
// from it. Message boxes end up in boites, where the tests count them and compare their text.
class ScenarioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ctx.catalogue = catalogueDeTest();
    ctx.boites = &boites;
    scenario.setReferentiel(&referentiel);
  }
  // Binary mode keeps the line endings exactly as given, and the string_view carries its length,
  // so NUL bytes are written too. The stream is a temporary that closes at the end of its
  // statement, so the file is complete before its path is returned.
  std::filesystem::path ecrire(std::string_view nom, std::string_view contenu) {
    std::filesystem::path p = dossier.chemin() / nom;
    std::ofstream(p, std::ios::binary) << contenu;
    return p;
  }
  std::vector<std::string> lignesAnomalies() {
    std::vector<std::string> v;
    for (const AnomalieScenario& a : scenario.anomalies()) v.push_back(scenario.ligneAnomalie(a));
    return v;
  }
  Contexte ctx;
  BoitesEnregistrees boites;
  ReferentielTest referentiel;
  Scenario scenario{ctx};
  DossierTemporaire dossier;
};

// Expected texts are in Windows-1252, hence the \xe9 escapes instead of accented letters.
const std::string ENDOMMAGE =
    "Erreur d'int\xe9grit\xe9 de l'ontologie ou du Sc\xe9nario. Le fichier est probablement "
    "endommag\xe9.";
}  // namespace

TEST_F(ScenarioTest, LectureIndexEtClasses) {
  // A line starts with four flag characters: kind (G for a group), filler, depth digit and mark (V
  // visible, H hidden). A group then gives its number and label, an item its text and the label of
  // its group. An item of depth n goes into a group of depth n - 1.
  auto p = ecrire("a.scn",
                  "G#0V\t12\tAnimaux\r\n"
                  "0#1#\tchien\tAnimaux\r\n"
                  "0#1#\tpoisson-chat\tAnimaux\r\n"
                  "G#1V\t13\tFelins\r\n"
                  "0#2#\ttigre\tFelins\r\n"
                  "G#0H\t20\tCache\r\n"
                  "G#1V\t21\tSous cache\r\n"
                  "0#2#\tombre\tSous cache\r\n"
                  "G#0V\t30\tLieux\r\n"
                  "0#2#\tbois\tLieux\r\n");
  ASSERT_TRUE(scenario.Charger(p));
  EXPECT_TRUE(boites.informations.empty());
  // The streamed message is evaluated only when the check fails, that is when the list has an
  // element 0 to show.
  EXPECT_TRUE(scenario.anomalies().empty()) << lignesAnomalies()[0];
  // Classes are numbered from 1 in file order: Animaux 1, Felins 2, Cache 3, Sous cache 4, Lieux
  // 5. The lookups return 0 for no class.
  ASSERT_EQ(scenario.nombreClasses(), 5u);
  EXPECT_EQ(scenario.classe(1).groupe, 12);
  EXPECT_TRUE(scenario.classe(1).visible);
  EXPECT_EQ(scenario.classe(2).parent, 1u);
  EXPECT_EQ(scenario.classe(2).profondeur, 1);
  EXPECT_FALSE(scenario.classe(3).visible);
  EXPECT_FALSE(scenario.classe(4).visible);  // hidden with its parent
  EXPECT_TRUE(scenario.classe(5).visible);   // a new top group ends the hidden subtree
  EXPECT_EQ(scenario.ClasseDuMot("chien"), 1u);
  EXPECT_EQ(scenario.ClasseDuMot("chiens"), 1u);        // singular candidate
  EXPECT_EQ(scenario.ClasseDuMot("poisson-chat"), 1u);  // "-" read as "_"
  EXPECT_EQ(scenario.ClasseDuMot("poisson_chat"), 1u);
  EXPECT_EQ(scenario.ClasseDuMot("tigre"), 2u);
  EXPECT_EQ(scenario.ClasseDuMot("loup"), 0u);
  // An item of depth 2 right after a top group belongs to the group on the stack at
  // depth 1: the older "Sous cache".
  EXPECT_EQ(scenario.ClasseDuMot("bois"), 4u);
  // Label lookup ignores case but not accents, so an accented E does not match the plain one of
  // "Felins".
  EXPECT_EQ(scenario.classeParNom("F\xc9LINS"), 0u);
  EXPECT_EQ(scenario.classeParNom("felins"), 2u);
  EXPECT_TRUE(scenario.estSous(2, 1));
  EXPECT_FALSE(scenario.estSous(4, 3));  // hidden classes never lie under anything
  EXPECT_TRUE(scenario.estDescendantOuEgal(4, 3));
  EXPECT_EQ(scenario.compteurGroupes(), 30);
  EXPECT_TRUE(scenario.AIndex());
}

TEST_F(ScenarioTest, RenumerotationDesGroupes) {
  // The second number is unreadable, so it becomes the previous one plus one, 7 + 1 = 8. From
  // there on valid numbers are replaced as well, and 40 turns into 9.
  auto p = ecrire("r.scn",
                  "G#0V\t7\tUn\r\n"
                  "G#0V\tx\tDeux\r\n"
                  "G#0V\t40\tTrois\r\n");
  ASSERT_TRUE(scenario.LireFichier(p));
  EXPECT_TRUE(scenario.renumerotee());
  EXPECT_EQ(scenario.entrees()[0].texte, "7");
  EXPECT_EQ(scenario.entrees()[1].texte, "8");
  EXPECT_EQ(scenario.entrees()[2].texte, "9");  // renumbering stays in force
  // Reading only and then rebuilding by hand lets the test see the numbers in between. Passing
  // true numbers the groups afresh from 1, so 7, 8, 9 become 1, 2, 3.
  ASSERT_TRUE(scenario.ReconstruireIndex(scenario.renumerotee()));
  EXPECT_EQ(scenario.classe(1).groupe, 1);
  EXPECT_EQ(scenario.classe(3).groupe, 3);
  ASSERT_EQ(scenario.anomalies().size(), 1u);
  EXPECT_EQ(lignesAnomalies()[0],
            "\"!\" Ancienne version de Sc\xe9nario ou assemblage de Sc\xe9narios. "
            "Sauvegardez-le pour resynchroniser.");
  // Merged files: everything renumbered, and no notice.
  scenario.ViderListe();
  scenario.setFusion(true);
  ASSERT_TRUE(scenario.AjouterEntree(EntreeScenario::groupe(50, "A", 0)));
  ASSERT_TRUE(scenario.ReconstruireIndex(false));
  EXPECT_TRUE(scenario.anomalies().empty());
}

TEST_F(ScenarioTest, AnomaliesDesItems) {
  ASSERT_TRUE(scenario.AjouterEntree(EntreeScenario::groupe(1, "Tout", 0)));
  // Kind 0 is a plain word and is not looked up in the dictionaries, so "chien" passes although
  // they lack it. A, V and S are checked as adjective, verb and noun, and 1 to 3 as a dictionary
  // class of that level. Each kind mixes valid entries with repeated or unknown ones.
  for (auto [genre, texte] : std::vector<std::pair<char, std::string>>{
           {'0', "chien"}, {'0', "chien"}, {'A', "rouge"}, {'A', "vert"}, {'A', "rouge"},
           {'V', "manger"}, {'V', "courir"}, {'S', "maison"}, {'S', "maison"}, {'S', "fusee"},
           {'1', "chat"}, {'2', "animal"}, {'3', "vivant"}, {'3', "vivant"}, {'2', "mineral"}})
    ASSERT_TRUE(scenario.AjouterEntree(EntreeScenario::item(genre, texte, "Tout", 1)));
  ASSERT_TRUE(scenario.ReconstruireIndex(false));
  std::vector<std::string> marques;
  // Marks are collected in entry order, and for a repeated item only the second entry carries one.
  // "rouge" is therefore listed after "vert", although its first entry stands before it.
  for (const EntreeScenario& e : scenario.entrees())
    if (e.drapeaux[3] == scn::Anomalie) marques.push_back(std::string(1, e.genre()) + e.texte);
  EXPECT_EQ(marques, (std::vector<std::string>{"0chien", "Avert", "Arouge", "Vcourir", "Smaison",
                                                "Sfusee", "3vivant", "2mineral"}));
  // The literal is split after \xe9 because the next letter, e, is a hexadecimal digit and would
  // be taken into the escape.
  EXPECT_EQ(lignesAnomalies()[0], "\"chien\" est dupliqu\xe9 (seconde entr\xe9""e ignor\xe9""e)");
  EXPECT_EQ(lignesAnomalies()[1], "\"vert\" n'existe plus dans le dictionnaire");
  // The first entry wins and the maps answer.
  EXPECT_EQ(scenario.classeDuLemmeAdjectif(3), 1u);
  EXPECT_EQ(scenario.classeDuLemmeVerbe(10), 1u);
  EXPECT_EQ(scenario.classeDuSubstantif(200000), 1u);
  EXPECT_EQ(scenario.classeDeClasseDictionnaire(1, 11), 1u);
  EXPECT_EQ(scenario.classeDeClasseDictionnaire(2, 5), 1u);
  EXPECT_EQ(scenario.classeDeClasseDictionnaire(3, 2), 1u);
  EXPECT_EQ(scenario.classeDeClasseDictionnaire(3, 99999), 0u);
  // A rebuild after the fix clears the marks of the items that are now right.
  referentiel.adjectifs["vert"] = 8;
  ASSERT_TRUE(scenario.ReconstruireIndex(false));
  // Entry 0 is the group, followed by the two "chien" and the first "rouge", so index 4 is "vert".
  EXPECT_EQ(scenario.entrees()[4].drapeaux[3], scn::Neutre);
}

TEST_F(ScenarioTest, ItemAvantToutGroupeEtProfondeursFausses) {
  auto p = ecrire("i.scn",
                  "0#1#\tsoleil\tCiel\r\n"
                  "0#1#\tlune\tCiel\r\n"
                  "0#5#\tnuage\tCiel\r\n"  // no group at depth 4: ignored
                  "0#0#\tastre\tCiel\r\n"  // depth 0: no group can hold it
                  "G#Z \t3\tSol\r\n");     // non-digit depth: 0; blank mark: "#"
  ASSERT_TRUE(scenario.Charger(p));
  // The first item has no group above it, so a class is made from its label "Ciel". "lune" joins
  // that class instead of making another, which leaves two with "Sol".
  ASSERT_EQ(scenario.nombreClasses(), 2u);
  EXPECT_EQ(scenario.classe(1).libelle, "Ciel");
  EXPECT_EQ(scenario.ClasseDuMot("soleil"), 1u);
  EXPECT_EQ(scenario.ClasseDuMot("lune"), 1u);
  EXPECT_EQ(scenario.ClasseDuMot("nuage"), 0u);
  EXPECT_EQ(scenario.ClasseDuMot("astre"), 0u);
  EXPECT_EQ(scenario.classe(2).profondeur, 0);
  // The class made for "Ciel" adds no entry to the list: the last of the five lines is still at
  // index 4.
  EXPECT_EQ(scenario.entrees()[4].drapeaux[3], '#');
}

TEST_F(ScenarioTest, FichiersEndommagesEtFinsDeLigne) {
  struct Cas {
    const char* nom;
    std::string contenu;
    size_t entrees;
    bool endommage;
  };
  const std::string longue(90, 'x');
  // A damaged line does not stop the reading: lines that are too short, empty or without a tab are
  // dropped and those after them still count. An overlong text is kept but cut. The two contents
  // with NUL bytes need an explicit length, since a plain literal would end at the first NUL.
  const std::vector<Cas> cas = {
      {"lf", "G#0V\t1\tA\n0#1#\tmot\tA\n", 2, false},
      {"cr", "G#0V\t1\tA\r0#1#\tmot\tA\r", 2, false},
      {"sans fin", "G#0V\t1\tA\r\n0#1#\tmot\tA", 2, false},
      {"courte", "G#0V\t1\tA\r\nG#0\r\n0#1#\tmot\tA\r\n", 2, true},
      {"sans tab", "G#0V\t1\tA\r\n0#1#motA\r\n", 1, true},
      {"vide au milieu", "G#0V\t1\tA\r\n\r\n0#1#\tmot\tA\r\n", 2, true},
      {"piece longue", "G#0V\t1\tA\r\n0#1#\t" + longue + "\tA\r\n", 2, true},
      {"nul", std::string("G#0V\t1\tA\r\n0#1#\tm\0t\tA\r\n", 18), 2, true},
      {"binaire", std::string("\x01\x02\xff\xfe\x00\x80\t\t\t\r\n", 11), 0, true},
      {"vide", "", 0, false},
  };
  for (const Cas& c : cas) {
    // Boxes pile up across cases, so they are cleared before each one. The scenario itself is
    // reused, and the counts show that loading replaces the old entries.
    boites.informations.clear();
    // Damage is reported by a box, one per file, while loading still returns true.
    ASSERT_TRUE(scenario.Charger(ecrire("f.scn", c.contenu))) << c.nom;
    EXPECT_EQ(scenario.nombreEntrees(), c.entrees) << c.nom;
    EXPECT_EQ(boites.informations.size(), c.endommage ? 1u : 0u) << c.nom;
    if (c.endommage && !boites.informations.empty()) {
      EXPECT_EQ(boites.informations[0], ENDOMMAGE);
    }
  }
  ASSERT_TRUE(scenario.Charger(ecrire("l.scn", "G#0V\t1\tA\r\n0#1#\t" + longue + "\tA\r\n")));
  // Of the 90 characters, 79 are kept.
  EXPECT_EQ(scenario.entrees()[1].texte, std::string(79, 'x'));
}

TEST_F(ScenarioTest, FichierUtf8LuEnWindows1252) {
  // The byte order mark has to be removed before parsing, or the first line would not begin with
  // G.
  ASSERT_TRUE(scenario.Charger(ecrire("u.scn", "\xEF\xBB\xBFG#0V\t1\tSant\xc3\xa9\r\n0#1#\th\xc3\xb4pital\tSant\xc3\xa9\r\n")));
  EXPECT_EQ(scenario.entrees()[0].libelle, "Sant\xe9");
  EXPECT_EQ(scenario.ClasseDuMot("h\xf4pital"), 1u);
  // A Windows-1252 file stays as it is.
  ASSERT_TRUE(scenario.Charger(ecrire("w.scn", "G#0V\t1\tSant\xe9\r\n0#1#\th\xf4pital\tSant\xe9\r\n")));
  EXPECT_EQ(scenario.ClasseDuMot("h\xf4pital"), 1u);
}

TEST_F(ScenarioTest, EcritureEtRelectureIdentiques) {
  // The blanks among the flags are deliberate: they are written back as "#", so the copy differs
  // from this source but reads back to the same entries.
  auto p = ecrire("s.scn", "G 0V\t5\tSant\xe9\r\n0 1 \th\xf4pital\tSant\xe9\r\n1#1#\tchat\tSant\xe9\r\n");
  ASSERT_TRUE(scenario.LireFichier(p));
  ASSERT_TRUE(scenario.EcrireFichier(dossier.chemin() / "copie.scn"));
  auto texte = lireFichierEntier(dossier.chemin() / "copie.scn");
  ASSERT_TRUE(texte);
  EXPECT_EQ(*texte, "G#0V\t5\tSant\xe9\r\n0#1#\th\xf4pital\tSant\xe9\r\n1#1#\tchat\tSant\xe9\r\n");
  // A copy is needed, because the next read replaces the scenario's own list.
  std::vector<EntreeScenario> avant = scenario.entrees();
  ASSERT_TRUE(scenario.LireFichier(dossier.chemin() / "copie.scn"));
  // This must stop the test on a mismatch, as the loop below indexes both lists with one counter.
  ASSERT_EQ(scenario.entrees().size(), avant.size());
  for (size_t i = 0; i < avant.size(); ++i) {
    EXPECT_EQ(scenario.entrees()[i].texte, avant[i].texte);
    EXPECT_EQ(scenario.entrees()[i].libelle, avant[i].libelle);
    EXPECT_EQ(scenario.entrees()[i].drapeaux, avant[i].drapeaux);
    EXPECT_EQ(scenario.entrees()[i].niveau, avant[i].niveau);
  }
  EXPECT_EQ(scenario.entrees()[2].niveau, 1);
  EXPECT_NE(ctx.options.i32(opt::DateScenario), 0);
}

TEST_F(ScenarioTest, EcritureImpossible) {
  ecrire("fichier", "x");
  ASSERT_TRUE(scenario.AjouterEntree(EntreeScenario::groupe(1, "Nouveau", 0)));
  // A regular file stands where the path needs a folder, so the write fails for any user, root
  // included. The box names only the file, not its path.
  EXPECT_FALSE(scenario.EcrireFichier(dossier.chemin() / "fichier" / "s.scn"));
  ASSERT_EQ(boites.informations.size(), 1u);
  EXPECT_EQ(boites.informations[0],
            "Erreur d'\xe9" "criture du fichier en sortie (disque plein ou fichier inaccessible). "
            "\"s.scn\"");
}

TEST_F(ScenarioTest, EcritureImpossibleGardeLAncienFichier) {
  if (::geteuid() == 0) GTEST_SKIP() << "root écrit même dans un dossier en lecture seule";
  auto p = ecrire("garde.scn", "G#0V\t1\tAncien\r\n");
  ASSERT_TRUE(scenario.AjouterEntree(EntreeScenario::groupe(1, "Nouveau", 0)));
  ::chmod(dossier.chemin().c_str(), 0500);
  // The result is stored and the rights are restored before any check, so a failing one cannot
  // leave the folder read-only. The mode change blocks creating files in the folder but not
  // opening the existing one, so the expected failure shows that the save does not write over the
  // old file in place.
  const bool ok = scenario.EcrireFichier(p);
  ::chmod(dossier.chemin().c_str(), 0700);
  EXPECT_FALSE(ok);
  ASSERT_EQ(boites.informations.size(), 1u);
  EXPECT_EQ(boites.informations[0],
            "Erreur d'\xe9" "criture du fichier en sortie (disque plein ou fichier inaccessible). "
            "\"garde.scn\"");
  EXPECT_EQ(*lireFichierEntier(p), "G#0V\t1\tAncien\r\n");
}

TEST_F(ScenarioTest, LectureImpossible) {
  // Unlike a damaged file, a missing one makes the read return false.
  EXPECT_FALSE(scenario.LireFichier(dossier.chemin() / "absent.scn"));
  ASSERT_EQ(boites.informations.size(), 1u);
  EXPECT_EQ(boites.informations[0], "Impossible de lire le fichier en entr\xe9" "e \"absent.scn\"");
}

TEST_F(ScenarioTest, GrandIndexDeMotsCourts) {
  // Many short words: the word index must take them all.
  ASSERT_TRUE(scenario.AjouterEntree(EntreeScenario::groupe(1, "G", 0)));
  // The words are all different, so the empty anomaly list below means that none was refused or
  // taken for a duplicate.
  for (int i = 0; i < 40000; ++i)
    ASSERT_TRUE(scenario.AjouterEntree(EntreeScenario::item('0', "m" + std::to_string(i), "G", 1)));
  ASSERT_TRUE(scenario.ReconstruireIndex(false));
  EXPECT_TRUE(scenario.anomalies().empty());
  EXPECT_EQ(scenario.ClasseDuMot("m39999"), 1u);
}

TEST_F(ScenarioTest, GroupeSansLibelleArreteLaConstruction) {
  // The second group has an empty label. Reading accepts it; only the index build fails.
  ASSERT_TRUE(scenario.LireFichier(ecrire("g.scn", "G#0V\t1\tA\r\n0#1#\tun\tA\r\nG#0V\t2\t\r\n0#1#\tdeux\t\r\n")));
  EXPECT_FALSE(scenario.ReconstruireIndex(false));
  // The build stops at the faulty group but keeps what it had already indexed: class 1 and its
  // word "un" still answer, while "deux", which comes after, was never reached.
  EXPECT_EQ(scenario.nombreClasses(), 1u);
  EXPECT_EQ(scenario.ClasseDuMot("un"), 1u);
  EXPECT_EQ(scenario.ClasseDuMot("deux"), 0u);
  ASSERT_EQ(scenario.anomalies().size(), 1u);
}
