// The dictionaries the build compiles: what they say of common French words, and the
// measured quality on a treebank (floors a little below the measured figures).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "frame/encodage.hpp"
#include "linguistic/desambiguisation.hpp"
#include "linguistic/evaluation.hpp"
#include "linguistic/evaluation_texte.hpp"
#include "linguistic/lemmes.hpp"
#include "linguistic/lexique.hpp"
#include "linguistic/morphologie.hpp"
#include "support/dossier_temporaire.hpp"
#include "support/lexique_test.hpp"

using namespace varlen;
using test_lexique::a;
namespace fs = std::filesystem;

namespace {

// A little below the figures measured on fr_gsd-ud-dev with the committed tables (97.08%
// of the categories, 96.80% of the lemmas without the semantic dictionary); a
// regression fails the test.
constexpr double PLANCHER_CATEGORIES = 96.95;
constexpr double PLANCHER_LEMMES = 96.65;
constexpr double PLAFOND_INCONNUS = 1.2;

struct Dictionnaires {
  std::unique_ptr<Lexique> lexique;
  std::unique_ptr<IndexLemmes> verbes, adjectifs;
  std::unique_ptr<MatricesDesambiguisation> matrices;
};

// Loaded once; null when the build did not compile them.
Dictionnaires* dictionnaires() {
  static std::unique_ptr<Dictionnaires> d = []() -> std::unique_ptr<Dictionnaires> {
    const fs::path dico = fs::path(VARLEN_STAGE_DIR) / "Dico";
    if (!fs::exists(cheminDictionnaire(dico, 1, ".lv8"))) return nullptr;
    auto r = std::make_unique<Dictionnaires>();
    r->lexique = Lexique::charger(cheminDictionnaire(dico, 1, ".lv8"));
    r->verbes = IndexLemmes::charger(cheminDictionnaire(dico, 1, ".vv8"));
    r->adjectifs = IndexLemmes::charger(cheminDictionnaire(dico, 1, ".av8"));
    r->matrices = MatricesDesambiguisation::charger(cheminDictionnaire(dico, 1, ".zv8"));
    return r;
  }();
  return d.get();
}

#define DICTIONNAIRES_OU_SAUTER()                                                              \
  Dictionnaires* d = dictionnaires();                                                          \
  if (!d) GTEST_SKIP() << "dictionnaires non compilés (build/Dico absent : varlen-dict build)"

}  // namespace

TEST(DictionnairesCompiles, LecturesDeMotsCourants) {
  DICTIONNAIRES_OU_SAUTER();
  struct Cas {
    const char* mot;
    uint8_t code, sousCode;
    bool auxiliaire;
    bool ambigu;
  };
  const Cas cas[] = {
      {"est", code::Verbe, 2, true, false},       {"a", code::Verbe, 2, true, false},
      {"parce que", code::Connecteur, 2, false, false}, {"mais", code::Connecteur, 6, false, false},
      {"le", code::Determinant, 0, false, true},  {"je", code::Pronom, 4, false, false},
      {"qui", code::Pronom, 1, false, false},     {"très", code::Modalisation, 7, false, false},
      {"dans", code::Preposition, 0, false, false}, {"heureux", code::Adjectif, 2, false, true},
      {"deux", code::Adjectif, 3, false, false},  {"chat", code::Substantif, 0, false, false},
      {"dire", code::Verbe, 3, false, true},     {"promets", code::Verbe, 4, false, true},
      {"troisième", code::Adjectif, 3, false, false},  // an ordinal: no noun reading
      {"ce que", code::Pronom, 1, false, false},        // the relative: "ce que nous voulons"
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.mot);
    std::string f = a(c.mot);
    for (char& x : f)
      if (x == ' ') x = '_';
    std::vector<uint16_t> codes = d->lexique->codesDirects(f);
    ASSERT_FALSE(codes.empty());
    const CategorieMot k = DecoderCode(codes[0]);
    EXPECT_EQ(k.code, c.code);
    EXPECT_EQ(k.sousCode, c.sousCode);
    EXPECT_EQ((k.drapeaux & drapeau::Auxiliaire) != 0, c.auxiliaire);
    EXPECT_EQ(codes.size() > 1, c.ambigu);
  }
  // Elided forms keep their reading only before an apostrophe.
  MotProposition l{};
  l.setTexte("l");
  LireMot(*d->lexique, l, true);
  EXPECT_EQ(l.lectures[0].code, code::Determinant);
  EXPECT_EQ(l.lectures[0].attribut3, 1);
  // Verb forms carry the tense and mode they show.
  const std::pair<const char*, std::pair<int, int>> verbes[] = {
      {"chantaient", {2, 1}}, {"chanteront", {3, 1}}, {"chanterait", {1, 2}}, {"chantât", {2, 3}},
      {"chanté", {2, 4}},     {"chantant", {1, 4}},   {"chanter", {4, 5}},    {"chante", {1, 1}}};
  for (const auto& [f, tm] : verbes) {
    bool vu = false;
    for (uint16_t c : d->lexique->codesDirects(a(f))) {
      const CategorieMot k = DecoderCode(c);
      if (k.code == code::Verbe && k.attribut2 == tm.first && k.attribut3 == tm.second) vu = true;
    }
    EXPECT_TRUE(vu) << f;
  }
}

TEST(DictionnairesCompiles, Lemmes) {
  DICTIONNAIRES_OU_SAUTER();
  const std::pair<const char*, const char*> verbes[] = {
      {"chantaient", "chanter"}, {"finissons", "finir"}, {"vient", "venir"}, {"eu", "avoir"},
      {"était", "être"},         {"ont", "avoir"},       {"fut", "être"},    {"prirent", "prendre"},
      {"sommes", "être"},        {"fait", "faire"},      {"a_mangé", "manger"},
      // The rectified spelling without the circumflex counts with the traditional one.
      {"connaitre", "connaître"}, {"parait", "paraître"}, {"connaîtrait", "connaître"}, {"connaitrait", "connaître"}};
  for (const auto& [f, l] : verbes) {
    const std::string forme = a(f);
    CategorieMot lecture{code::Verbe, 1, 1, 1, 0};
    for (uint16_t c : d->lexique->codesDirects(forme))
      if (DecoderCode(c).code == code::Verbe) {
        lecture = DecoderCode(c);
        break;
      }
    EXPECT_EQ(lemmeVerbe(forme, lecture, *d->lexique, d->verbes.get()), a(l)) << f;
  }
  // The circumflex of a simple past ending, and those of "sûr" and "dû", stay: "fumes"
  // is no form of "être", "sur" no adjective, "du" no verb; "boite" reads as the noun
  // "boîte" too.
  for (const uint16_t c : d->lexique->codesDirects(a("fumes"))) {
    const CategorieMot k = DecoderCode(c);
    if (k.code == code::Verbe) EXPECT_EQ(lemmeVerbe(a("fumes"), k, *d->lexique, d->verbes.get()), "fumer");
  }
  for (const uint16_t c : d->lexique->codesDirects("sur")) EXPECT_NE(DecoderCode(c).code, code::Adjectif);
  for (const uint16_t c : d->lexique->codesDirects("du")) EXPECT_NE(DecoderCode(c).code, code::Verbe);
  EXPECT_TRUE(d->lexique->aLecture(a("boite"), code::Substantif));
  // "as" followed by "-tu" is given the reading of a stative present by rule: still avoir.
  EXPECT_EQ(lemmeVerbe("as", CategorieMot::presentStatif(), *d->lexique, d->verbes.get()), "avoir");
  const std::pair<const char*, const char*> adjectifs[] = {
      {"heureuses", "heureux"}, {"nouvelle", "nouveau"}, {"vieille", "vieux"}, {"belles", "beau"},
      {"grandes", "grand"},     {"publique", "public"},  {"fermée", "fermé"},
      // Two adjectives of the sources share the form: the one it regularly inflects.
      {"douteuses", "douteux"}, {"douteuse", "douteux"}, {"relatives", "relatif"}};
  for (const auto& [f, l] : adjectifs) {
    const int32_t n = d->adjectifs->numero(a(f));
    const std::string lemme = n ? std::string(d->adjectifs->texte(n)) : lemmeAdjectif(a(f), *d->lexique);
    EXPECT_EQ(lemme, a(l)) << f;
  }
  // A determiner or a pronoun that is also an adjective: the adjective's lemma; other
  // function words keep their form.
  const CategorieMot determinant{code::Determinant, 0, 0, 0, 0}, pronom{code::Pronom, 5, 0, 0, 0};
  EXPECT_EQ(lemmeMotOutil(a("certaines"), determinant, *d->lexique, d->adjectifs.get()), "certain");
  EXPECT_EQ(lemmeMotOutil(a("autres"), pronom, *d->lexique, d->adjectifs.get()), "autre");
  EXPECT_EQ(lemmeMotOutil(a("les"), determinant, *d->lexique, d->adjectifs.get()), "les");
  // Nouns, the lexicon at hand: a part of a compound that is no noun ("sous", "après")
  // or a noun without number ("pays") keeps its "s"; of the two singulars of "-aux", the one the lexicon knows as a noun.
  for (const auto& [f, l] : {std::pair{"chevaux", "cheval"}, {"bateaux", "bateau"}, {"temps", "temps"},
                             {"matériaux", "matériau"}, {"sous-trames", "sous-trame"},
                             {"après-midi", "après-midi"}, {"sous-continents", "sous-continent"},
                             {"grands-parents", "grand-parent"},
                             // A part without number keeps its "s".
                             {"poids-lourds", "poids-lourd"}, {"micro-pays", "micro-pays"},
                             {"pays_de_la_loire", "pays_de_la_loire"}})
  {
    const std::vector<uint16_t> codes = d->lexique->codesDirects(a(f));
    const CategorieMot lecture = codes.empty() ? test_lexique::nom() : DecoderCode(codes[0]);
    EXPECT_EQ(lemmeNom(a(f), lecture, nullptr, d->lexique.get()), a(l)) << f;
  }
}

namespace {

// A treebank sentence from "form/UPOS" tokens (each token one gold word, lemma = form).
PhraseOr phraseOr(std::initializer_list<std::pair<const char*, const char*>> jetons) {
  PhraseOr p;
  for (const auto& [forme, upos] : jetons) {
    const int n = int(p.jetons.size());
    p.jetons.push_back({a(forme), a(forme), upos, ""});
    p.tokens.push_back({a(forme), n, n});
  }
  return p;
}

}  // namespace

TEST(DictionnairesCompiles, LecturesChoisiesEnContexte) {
  // Homographs whose rare reading used to win in a context of categories alone, and the
  // participle of a compound tense built on an infinitive, which takes the verb's lemma.
  DICTIONNAIRES_OU_SAUTER();
  OutilsLectures outils{*d->matrices, *d->lexique, d->verbes.get(), d->adjectifs.get()};
  AnalyseJetons analyse(*d->lexique, outils);
  struct Cas {
    PhraseOr phrase;
    size_t mot;
    uint8_t code;
    const char* lemme;  // nullptr: not checked
  };
  const Cas cas[] = {
      {phraseOr({{"Il", "PRON"}, {"part", "VERB"}, {"sans", "ADP"}, {"être", "AUX"}, {"vu", "VERB"}}), 3, 1, nullptr},
      {phraseOr({{"les", "DET"}, {"plus", "ADV"}, {"grands", "ADJ"}, {"arbres", "NOUN"}}), 1, 3, nullptr},
      {phraseOr({{"Il", "PRON"}, {"mange", "VERB"}, {"puis", "CCONJ"}, {"dort", "VERB"}}), 2, 2, nullptr},
      {phraseOr({{"le", "DET"}, {"dernier", "ADJ"}, {"jour", "NOUN"}}), 1, 4, "dernier"},
      {phraseOr({{"tous", "ADJ"}, {"les", "DET"}, {"jours", "NOUN"}}), 0, 4, "tout"},
      {phraseOr({{"Elle", "PRON"}, {"doit", "VERB"}, {"être", "AUX"}, {"rattachée", "VERB"}}), 3, 1, "rattacher"},
      // "tu" is no participle of "taire" before a verb; "étaient" of the rare "étayer"
      // no longer beats the auxiliary.
      {phraseOr({{"Tu", "PRON"}, {"as", "VERB"}, {"raison", "NOUN"}}), 0, 5, nullptr},
      // A locution may begin with a word the lexicon does not hold alone.
      {phraseOr({{"Il", "PRON"}, {"part", "VERB"}, {"parce", "ADV"}, {"que", "SCONJ"}, {"il", "PRON"}}), 2, 2,
       "parce_que"},
      {phraseOr({{"Ils", "PRON"}, {"étaient", "AUX"}, {"là", "ADV"}}), 1, 1, "être"},
      // Readings the neighbours rule out: a second person without "tu", a participle
      // after a determiner, a finite verb after a verb, a verb in "faire partie".
      {phraseOr({{"toutes", "DET"}, {"sortes", "NOUN"}, {"de", "ADP"}, {"choses", "NOUN"}}), 1, 8, "sorte"},
      {phraseOr({{"Il", "PRON"}, {"lit", "VERB"}, {"le", "DET"}, {"communiqué", "NOUN"}}), 3, 8, "communiqué"},
      {phraseOr({{"Il", "PRON"}, {"a", "VERB"}, {"envie", "NOUN"}, {"de", "ADP"}, {"dormir", "VERB"}}), 2, 8, "envie"},
      {phraseOr({{"Elle", "PRON"}, {"fait", "VERB"}, {"partie", "NOUN"}, {"du", "DET"}, {"club", "NOUN"}}), 2, 8, "partie"},
  };
  for (const Cas& c : cas) {
    const std::vector<PredictionJeton> p = analyse.analyser(c.phrase);
    SCOPED_TRACE(ansiVersUtf8(c.phrase.jetons[c.mot].forme));
    EXPECT_EQ(p[c.mot].code, c.code);
    if (c.lemme) {
      EXPECT_EQ(p[c.mot].lemme, a(c.lemme));
    }
  }
}

TEST(DictionnairesCompiles, QualiteMesureeSurUnCorpusAnnote) {
  DICTIONNAIRES_OU_SAUTER();
  const fs::path gsd = fs::path(VARLEN_SHARED_DIR) / "data/ud/gsd/fr_gsd-ud-dev.conllu";
  if (!fs::exists(gsd)) GTEST_SKIP() << "corpus annoté absent : " << gsd;
  std::vector<PhraseOr> phrases;
  std::string erreur;
  ASSERT_TRUE(lireConllu(gsd, phrases, erreur)) << erreur;
  OutilsLectures outils{*d->matrices, *d->lexique, d->verbes.get(), d->adjectifs.get()};
  AnalyseJetons analyse(*d->lexique, outils);
  MesuresEvaluation m;
  for (const PhraseOr& p : phrases) m.ajouter(p, analyse.analyser(p));
  std::printf("fr_gsd-ud-dev, jetons du corpus : cat\xC3\xA9gories %.2f %%, lemmes %.2f %%, inconnus %.2f %%\n",
              m.precisionCategories(), m.precisionLemmes(), m.tauxInconnus());
  EXPECT_GT(m.mots, 30000);
  EXPECT_GE(m.precisionCategories(), PLANCHER_CATEGORIES);
  EXPECT_GE(m.precisionLemmes(), PLANCHER_LEMMES);
  EXPECT_LE(m.tauxInconnus(), PLAFOND_INCONNUS);
}

TEST(DictionnairesCompiles, EntrainementEcritDesFormesRelisibles) {
  // The observed categories "varlen-dict train" writes are read back by the compiler,
  // which refuses a line whose form is no lexicon key: a frequent "n°" is left out.
  DICTIONNAIRES_OU_SAUTER();
  DossierTemporaire dossier;
  ASSERT_FALSE(dossier.chemin().empty());
  std::ostringstream conllu;
  conllu << "# sent_id = 1\n";
  int n = 0;
  for (int i = 0; i < 25; ++i)
    for (const char* jeton : {"le\tle\tDET", "n\xC2\xB0\tnum\xC3\xA9ro\tNOUN", "chat\tchat\tNOUN"})
      conllu << ++n << '\t' << jeton << "\t_\t_\t0\t_\t_\t_\n";
  conllu << "\n";
  std::ofstream(dossier.chemin() / "t.conllu") << conllu.str();
  const std::string commande = "'" + std::string(VARLEN_STAGE_DIR) + "/bin/varlen-dict' train --iterations 1 --ud '" +
                               (dossier.chemin() / "t.conllu").string() + "' --dico '" +
                               (fs::path(VARLEN_STAGE_DIR) / "Dico").string() + "' --sortie '" +
                               dossier.chemin().string() + "' >/dev/null 2>&1";
  ASSERT_EQ(std::system(commande.c_str()), 0);
  std::ifstream f(dossier.chemin() / "frequences.txt");
  std::string ligne, formes;
  while (std::getline(f, ligne))
    if (!ligne.empty() && ligne[0] != '#') formes += ligne.substr(0, ligne.find('\t')) + ' ';
  EXPECT_EQ(formes, "chat le ");
}
