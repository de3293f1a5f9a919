// The compiler of the semantic dictionary: our tables refused with their file and line,
// damaged sources named, and a small end-to-end build from synthetic sources (WordNet,
// dictionaries, thesaurus, Lefff) checked word by word.
#include <gtest/gtest.h>

#include <fstream>
#include <map>

#include "compilateur.hpp"
#include "description.hpp"
#include "frame/encodage.hpp"
#include "linguistic/semantique.hpp"
#include "sources.hpp"
#include "support/dossier_temporaire.hpp"
#include "tables.hpp"

using namespace varlen;
using namespace varlen::semantique;
namespace fs = std::filesystem;

namespace {

void ecrire(const fs::path& f, const std::string& texte) {
  fs::create_directories(f.parent_path());
  std::ofstream(f, std::ios::binary) << texte;
}

// Minimal valid tables; a case replaces one file.
std::map<std::string, std::string> tablesMinimales() {
  return {
      {"univers.txt", "# univers\nAlimentation\n\tFruits et légumes\n\tBoissons\nTransports\n\tVéhicules\nPersonnes\n\tÊtres humains\n"},
      {"wordnet.txt", "noun.food\tFruits et légumes\nnoun.Tops\t-\nedible_fruit#1\tFruits et légumes\nvehicle#1\tVéhicules\n"},
      {"mots.txt", "= Boissons\nvin, bière\navocat\tFruits et légumes\tréf:avocat (fruit)\tcontexte=3\tconfirmer\navocat\tÊtres humains\n"},
      {"noms_propres.txt", "Orange\tVéhicules\n"},
      {"references.txt", "voiture : auto, bagnole\n"},
      {"suffixes.txt", "-ade\tBoissons\t6\n-uite\t-\n-ite\tBoissons\t6\n"},
  };
}

std::string erreurDeChargement(const std::map<std::string, std::string>& fichiers) {
  DossierTemporaire d;
  for (const auto& [nom, texte] : fichiers) ecrire(d.chemin() / nom, texte);
  try {
    TablesSemantiques t;
    t.charger(d.chemin());
  } catch (const ErreurSource& e) {
    // Keep only the file name and what follows.
    const std::string m = e.message;
    const size_t p = m.rfind('/');
    return p == std::string::npos ? m : m.substr(p + 1);
  }
  return "";
}

}  // namespace

TEST(CompilateurSemantique, TablesRefuseesAvecFichierEtLigne) {
  EXPECT_EQ(erreurDeChargement(tablesMinimales()), "");
  struct Cas {
    const char* fichier;
    const char* contenu;
    const char* debutAttendu;
  } cas[] = {
      {"univers.txt", "\tFruits\nAlimentation\n", "univers.txt:1 : univers de niveau 2 avant"},
      {"univers.txt", "Alimentation\n\tFruits et légumes\n\tBoissons\nTransports\n\tVéhicules\nPersonnes\n\tÊtres humains\n\tBoissons\n",
       "univers.txt:8 : univers donné deux fois"},
      {"wordnet.txt", "noun.food\tFruits et légumes\nnoun.fruits\tBoissons\n", "wordnet.txt:2 : classe lexicographique inconnue"},
      {"wordnet.txt", "car#1\tVoitures\n", "wordnet.txt:1 : univers inconnu « Voitures »"},
      {"wordnet.txt", "car\tVéhicules\n", "wordnet.txt:1 : « car » n'est ni une classe"},
      {"mots.txt", "pomme, poire\n", "mots.txt:1 : liste de mots avant tout titre"},
      {"mots.txt", "= Boissons\nvin\n= Véhicules\nauto, vin\n", "mots.txt:4 : « vin » déjà placé ligne 2"},
      {"mots.txt", "= Boissons\nvin\nvin\tBoissons\n", "mots.txt:3 : « vin » est déjà dans une liste"},
      {"mots.txt", "avocat\tBoissons\tconfirmer\n", "mots.txt:1 : « confirmer » demande un niveau"},
      {"mots.txt", "avocat\tBoissons\tcontexte=7\n", "mots.txt:1 : option inconnue « contexte=7 »"},
      {"mots.txt", "mme\tBoissons\tlemme:\n", "mots.txt:1 : lemme impossible à écrire « lemme: »"},
      {"mots.txt", "avocat\n", "mots.txt:1 : liste de mots avant tout titre"},
      {"mots.txt", "= Boisson\nvin\n", "mots.txt:1 : univers inconnu « Boisson »"},
      {"mots.txt", "= Boissons\nvin\xff\n", "mots.txt:2 : texte qui n'est pas en UTF-8"},
      {"references.txt", "voiture auto bagnole\n", "references.txt:1 : « nom : membres » attendu"},
      {"references.txt", "voiture :\n", "references.txt:1 : référence sans membre"},
      {"suffixes.txt", "ade\tBoissons\n", "suffixes.txt:1 : « -fin univers"},
      {"suffixes.txt", "-ade\tBoissons\tzéro\n", "suffixes.txt:1 : longueur minimale invalide"},
  };
  for (const Cas& k : cas) {
    auto fichiers = tablesMinimales();
    fichiers[k.fichier] = k.contenu;
    const std::string m = erreurDeChargement(fichiers);
    EXPECT_EQ(m.substr(0, std::string(k.debutAttendu).size()), k.debutAttendu) << k.fichier << " : " << m;
  }
  auto sansFichier = tablesMinimales();
  sansFichier.erase("suffixes.txt");
  EXPECT_NE(erreurDeChargement(sansFichier).find("suffixes.txt : lecture impossible"), std::string::npos);
}

TEST(CompilateurSemantique, SourcesEndommageesNommees) {
  DossierTemporaire d;
  // A thesaurus entry announcing more sense lines than the file holds.
  ecrire(d.chemin() / "thes.dat", "UTF-8\npomme|3\n(Nom)|fruit\n");
  Thesaurus t;
  try {
    t.charger(d.chemin() / "thes.dat");
    ADD_FAILURE() << "thésaurus tronqué accepté";
  } catch (const ErreurSource& e) {
    EXPECT_NE(e.message.find("thes.dat:2 : nombre de sens impossible"), std::string::npos) << e.message;
  }
  // A dictionary index pointing past the end of its articles.
  ecrire(d.chemin() / "dico.index", "pomme\tA\tZ\n");
  ecrire(d.chemin() / "dico.dict", "pomme\napple\n");
  DictionnaireBilingue b;
  try {
    b.charger(d.chemin() / "dico", true);
    ADD_FAILURE() << "index hors du dictionnaire accepté";
  } catch (const ErreurSource& e) {
    EXPECT_NE(e.message.find("dico.index:1 : position hors du dictionnaire"), std::string::npos) << e.message;
  }
  // A Lefff line without lemma.
  ecrire(d.chemin() / "lefff.mlex", "pomme\tnc\tpomme\tfs\npoires\tnc\n");
  NomsLefff l;
  try {
    l.charger(d.chemin() / "lefff.mlex");
    ADD_FAILURE() << "ligne du Lefff incomplète acceptée";
  } catch (const ErreurSource& e) {
    EXPECT_NE(e.message.find("lefff.mlex:2 : ligne sans forme"), std::string::npos) << e.message;
  }
}

namespace {

// Synthetic sources: a tiny WordNet (fruit, vehicle, person), a French-English and an
// English-French dictionary, a thesaurus and a Lefff.
void sourcesSynthetiques(const fs::path& s) {
  const fs::path wn = s / "wordnet/usr/share/wordnet";
  // offset lex_filenum n w_cnt word lex_id p_cnt [ptr offset pos src/tgt]... | gloss
  ecrire(wn / "data.noun",
         "  1 copyright line\n"
         "00000010 03 n 01 entity 0 000 | root\n"
         "00000020 13 n 01 edible_fruit 0 001 @ 00000010 n 0000 | fruit\n"
         "00000030 13 n 01 apple 0 001 @ 00000020 n 0000 | apple\n"
         "00000040 06 n 01 vehicle 0 001 @ 00000010 n 0000 | vehicle\n"
         "00000050 06 n 02 car 0 auto 0 001 @ 00000040 n 0000 | car\n"
         "00000060 18 n 01 person 0 001 @ 00000010 n 0000 | person\n"
         "00000070 18 n 01 lawyer 0 001 @ 00000060 n 0000 | lawyer\n"
         "00000080 06 n 01 apple 1 001 @ 00000040 n 0000 | an odd second sense\n"
         "00000090 13 n 01 lemonade 0 001 @ 00000010 n 0000 | lemonade\n"
         "00000100 06 n 01 fine 0 001 @ 00000040 n 0000 | a noun sense of a word mostly used as an adjective\n");
  ecrire(wn / "index.noun",
         "  1 copyright line\n"
         "apple n 2 1 @ 2 1 00000030 00000080\n"
         "car n 1 1 @ 1 1 00000050\n"
         "edible_fruit n 1 1 @ 1 0 00000020\n"
         "entity n 1 0 1 0 00000010\n"
         "lawyer n 1 1 @ 1 0 00000070\n"
         "person n 1 1 @ 1 0 00000060\n"
         "vehicle n 1 1 @ 1 0 00000040\n"
         "lemonade n 1 1 @ 1 0 00000090\n"
         "fine n 1 1 @ 1 0 00000100\n");
  ecrire(wn / "cntlist.rev", "apple%1:13:00:: 1 20\napple%1:06:00:: 2 1\nfine%3:00:00:: 1 67\n");
  auto dictd = [&](const fs::path& base, const std::vector<std::pair<std::string, std::string>>& articles) {
    std::string dict, index;
    auto b64 = [](size_t v) {
      const char* a = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
      std::string r;
      do {
        r.insert(r.begin(), a[v % 64]);
        v /= 64;
      } while (v);
      return r;
    };
    for (const auto& [tete, texte] : articles) {
      const std::string article = texte;
      index += tete + "\t" + b64(dict.size()) + "\t" + b64(article.size()) + "\n";
      dict += article;
    }
    fs::path i = base, dd = base;
    i += ".index";
    dd += ".dict";
    ecrire(i, index);
    ecrire(dd, dict);
  };
  dictd(s / "freedict-fra-eng/usr/share/dictd/freedict-fra-eng",
        {{"pomme", "pomme /pɔm/ <n, fem>\napple\n"},
         {"voiture", "voiture /vwatyʀ/ <n, fem>\n1. car\n2. vehicle\n"},
         {"avocat", "avocat /avoka/ <n, masc>\nlawyer\n"}});
  dictd(s / "freedict-eng-fra/usr/share/dictd/freedict-eng-fra",
        {{"car", "car /kɑː/\nautomobile\n"}, {"fine", "fine /faɪn/\nbeau\n"}});
  ecrire(s / "mythes/usr/share/mythes/thes_fr.dat",
         "UTF-8\nguimbarde|1\n(Nom)|voiture|automobile|tacot\npommier|1\n(Adjectif)|pomme\n");
  ecrire(s / "lefff/package/src/lefff-3.4.mlex/lefff-3.4.mlex",
         "pomme\tnc\tpomme\tfs\npommes\tnc\tpomme\tfp\nvoiture\tnc\tvoiture\tfs\nvoitures\tnc\tvoiture\tfp\n"
         "guimbarde\tnc\tguimbarde\tfs\nyeux\tnc\toeil\tmp\noeil\tnc\toeil\tms\ncitronnade\tnc\tcitronnade\tfs\n"
         "limonade\tnc\tlimonade\tfs\nzorglub\tnc\tzorglub\tms\nautomobile\tnc\tautomobile\tfs\n"
         "automobile\tadj\tautomobile\ts\nbeau\tnc\tbeau\tms\nbeau\tadj\tbeau\tms\naveugle\tnc\taveugle\ts\n"
         "aveugle\tadj\taveugle\ts\npoursuite\tnc\tpoursuite\tfs\n"
         "bronchite\tnc\tbronchite\tfs\n");
}


// The tables written under `dossier`/tables, compiled with the synthetic sources
// already written under `dossier`/sources.
struct Compilee {
  OptionsCompilation options;
  bool ok = false;
  std::string erreur;
};
Compilee compilerTables(const fs::path& dossier, const std::map<std::string, std::string>& tables,
                        bool origines = false) {
  for (const auto& [nom, texte] : tables) ecrire(dossier / "tables" / nom, texte);
  Compilee c;
  c.options.sources = dossier / "sources";
  c.options.tables = dossier / "tables";
  c.options.sortie = dossier / "Dico/frglex.sv8";
  if (origines) c.options.origines = dossier / "origines.txt";
  c.options.rangs = tableRangsParDefaut();
  BilanCompilation bilan;
  c.ok = compilerSemantique(c.options, bilan, c.erreur);
  return c;
}

}  // namespace

TEST(CompilateurSemantique, ConstruitEtRangeChaqueMot) {
  DossierTemporaire d;
  sourcesSynthetiques(d.chemin() / "sources");
  auto tables = tablesMinimales();
  tables["mots.txt"] += "= Êtres humains\nœil\n";  // misplaced on purpose: the table wins
  const Compilee compilee = compilerTables(d.chemin(), tables, true);
  ASSERT_TRUE(compilee.ok) << compilee.erreur;
  const OptionsCompilation& o = compilee.options;

  DictionnaireSemantique dico;
  DictionnaireSubstantifs noms;
  ASSERT_NO_THROW(dico.charger(o.sortie, noms));
  auto univers = [&](const std::string& mot) {
    auto sens = dico.consulter(utf8VersAnsi(mot));
    std::string r;
    for (const auto& s : sens)
      r += (r.empty() ? "" : " | ") + ansiVersUtf8(dico.nomClasse(2, s.classes[1])) + " < " +
           ansiVersUtf8(dico.nomClasse(3, s.classes[2])) + " [" + ansiVersUtf8(dico.nomClasse(1, s.classes[0])) + "]";
    return r;
  };
  struct Cas {
    const char* mot;
    const char* attendu;
  } cas[] = {
      // apple#1 is tagged 20 times, the odd vehicle sense once: the fruit wins.
      {"pomme", "Fruits et légumes < Alimentation [pomme]"},
      {"pommes", "Fruits et légumes < Alimentation [pomme]"},  // inflected form of the Lefff
      {"voiture", "Véhicules < Transports [voiture]"},
      {"voitures", "Véhicules < Transports [voiture]"},
      // A member of an equivalence class takes its name and universe; "automobile",
      // reached backwards through the English-French dictionary, is its own reference.
      {"auto", "Véhicules < Transports [voiture]"},
      {"automobile", "Véhicules < Transports [automobile]"},
      // Placed by two synonyms of the thesaurus.
      {"guimbarde", "Véhicules < Transports [guimbarde]"},
      // A cognate: "limonade" -> "lemonade" is not one (no rule), "citronnade" has none:
      // the ending table places it.
      {"citronnade", "Boissons < Alimentation [citronnade]"},
      // Hand-placed homograph: the rare sense first with its conditions.
      {"avocat", "Fruits et légumes < Alimentation [avocat (fruit)] | Êtres humains < Personnes [avocat]"},
      // The table's word and its other spelling, and the irregular plural of the Lefff.
      {"œil", "Êtres humains < Personnes [œil]"},
      {"oeil", "Êtres humains < Personnes [œil]"},
      {"yeux", "Êtres humains < Personnes [œil]"},
      // Proper name: a capitalised sense.
      {"orange", "Véhicules < Transports [Orange]"},
      // Unknown to every source: no class, but still a noun lemma.
      {"zorglub", ""},
      // "beau" is reached only backwards from "fine", which WordNet's texts use as an
      // adjective 67 times and never as a noun: no class from its noun sense.
      {"beau", ""},
      // An adjective used as a noun of both genders names a person.
      {"aveugle", "Êtres humains < Personnes [aveugle]"},
      // Endings, and a line that stops the search.
      {"bronchite", "Boissons < Alimentation [bronchite]"},
      {"poursuite", ""},
  };
  for (const Cas& k : cas) EXPECT_EQ(univers(k.mot), k.attendu) << k.mot;
  EXPECT_GT(noms.numero("zorglub"), 0);
  EXPECT_EQ(noms.texte(dico.consulter("yeux")[0].ligne), "\x9Cil");
  auto avocat = dico.consulter("avocat");
  ASSERT_EQ(avocat.size(), 2u);
  EXPECT_TRUE(avocat[0].marque);
  EXPECT_EQ(avocat[0].niveauContexte, 3);
  EXPECT_EQ(avocat[0].drapeaux, sens::Confirmation);
  EXPECT_EQ(avocat[1].drapeaux, 0);
  auto orange = dico.consulter("orange");
  ASSERT_EQ(orange.size(), 1u);
  EXPECT_EQ(orange[0].genre, genre::NomPropre);
  EXPECT_EQ(orange[0].drapeaux, sens::Capitale);
  EXPECT_EQ(dico.consulter("$").size(), 0u);

  // The origins file tells why each word has its classes.
  std::ifstream f(o.origines);
  std::string texte((std::istreambuf_iterator<char>(f)), {});
  EXPECT_NE(texte.find("pomme\tFruits et légumes < Alimentation\tpomme\ttraductions apple"), std::string::npos);
  EXPECT_NE(texte.find("edible_fruit#1 [wordnet.txt:3]"), std::string::npos);
  EXPECT_NE(texte.find("guimbarde\tVéhicules < Transports\tguimbarde\tsynonymes du thésaurus : voiture, automobile"),
            std::string::npos);
}

// The row under which the noun list counts a word is the lemma the Lefff inflects
// into it: a plural counts with its singular before a feminine with its masculine, a
// noun of its own is nobody's feminine, an always-plural noun keeps its row, and an
// abbreviation can name its word.
TEST(CompilateurSemantique, LignesDesSubstantifs) {
  DossierTemporaire d;
  sourcesSynthetiques(d.chemin() / "sources");
  std::ofstream(d.chemin() / "sources/lefff/package/src/lefff-3.4.mlex/lefff-3.4.mlex", std::ios::app)
      << "second\tnc\tsecond\tms\nseconde\tnc\tsecond\tfs\nseconde\tnc\tseconde\tfs\n"
         "secondes\tnc\tsecond\tfp\nsecondes\tnc\tseconde\tfp\nvol\xC3\xA9\tnc\tvol\xC3\xA9\tms\n"
         "vol\xC3\xA9" "e\tnc\tvol\xC3\xA9\tfs\nvol\xC3\xA9" "e\tnc\tvol\xC3\xA9" "e\tfs\n"
         "lunette\tnc\tlunette\tfs\nlunettes\tnc\tlunette\tfp\nvacance\tnc\tvacance\tfs\n"
         "vacances\tnc\tvacance\tfp\nMme\tnc\tMonsieur\tfs\nmonsieur\tnc\tmonsieur\tms\n";
  auto tables = tablesMinimales();
  tables["univers.txt"] += "Temps\n\tDurées\nObjets\n\tOptique\nLoisirs\n\tVacances\n";
  tables["mots.txt"] +=
      "= Durées\nseconde\n= Êtres humains\nsecond, volé, monsieur\n= Optique\nlunette\n"
      "= Vacances\nlunettes, vacances, vacance\nmme\tÊtres humains\tlemme:madame\n";
  ecrire(d.chemin() / "lexique/noms.txt", "# marques\nvacances\tpluriel\n");
  const Compilee compilee = compilerTables(d.chemin(), tables);
  ASSERT_TRUE(compilee.ok) << compilee.erreur;
  const OptionsCompilation& o = compilee.options;
  DictionnaireSemantique dico;
  DictionnaireSubstantifs noms;
  ASSERT_NO_THROW(dico.charger(o.sortie, noms));
  auto ligne = [&](const char* mot) {
    const auto sens = dico.consulter(utf8VersAnsi(mot));
    return sens.empty() ? std::string("-") : ansiVersUtf8(noms.texte(sens.back().ligne));
  };
  struct Cas {
    const char* mot;
    const char* ligne;
  } cas[] = {
      {"secondes", "seconde"}, {"seconde", "seconde"}, {"volée", "-"},        {"lunettes", "lunette"},
      {"vacances", "vacances"}, {"mme", "madame"},      {"pommes", "pomme"},
  };
  for (const Cas& k : cas) EXPECT_EQ(ligne(k.mot), k.ligne) << k.mot;
  // Each keeps the classes of its own senses: "lunettes" is not "lunette".
  EXPECT_EQ(ansiVersUtf8(dico.nomClasse(2, dico.consulter("lunettes")[0].classes[1])), "Vacances");
}

TEST(CompilateurSemantique, DescriptionDesSens) {
  DossierTemporaire d;
  ConstructeurSemantique c;
  const uint16_t alim = c.classe(3, "Alimentation"), fruits = c.classe(2, utf8VersAnsi("Fruits et légumes"));
  const uint16_t droit = c.classe(3, "Droit et justice"), gens = c.classe(2, "Gens de justice");
  const uint16_t fruit = c.classe(1, "avocat (fruit)"), avocat = c.classe(1, "avocat");
  const int32_t n = c.substantif("avocat");
  using S = ConstructeurSemantique::Sens;
  ASSERT_TRUE(c.ajouterForme("avocat", {S{genre::NomCommun, uint8_t(3 | sens::Confirmation), {fruit, fruits, alim}, n},
                                        S{genre::NomCommun, 0, {avocat, gens, droit}, n}},
                             nullptr));
  ASSERT_TRUE(c.ecrire(d.chemin() / "s.sv8", nullptr));
  DictionnaireSemantique dico;
  DictionnaireSubstantifs noms;
  dico.charger(d.chemin() / "s.sv8", noms);
  EXPECT_EQ(decrireSens(dico, noms, "avocates"),
            (std::vector<std::string>{
                "trouvé sous « avocat »",
                "sens 1/2 (n° 1) : avocat (fruit) | Fruits et légumes | Alimentation ; contexte de niveau 3, à "
                "confirmer par le contexte, ambigu ; substantif « avocat » (ligne 1)",
                "sens 2/2 (n° 2) : avocat | Gens de justice | Droit et justice ; substantif « avocat » (ligne 1)"}));
  EXPECT_EQ(decrireSens(dico, noms, "zorglub"),
            (std::vector<std::string>{"aucun sens dans le dictionnaire sémantique"}));
}
