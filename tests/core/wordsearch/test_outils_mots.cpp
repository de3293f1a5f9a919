// The word tools without the dictionaries: cutting a criteria line, the word cleaning,
// the terminology rules, the copy-text rendition and the Internet shortcuts.
#include <gtest/gtest.h>

#include <fstream>
#include <map>

#include "analysis/contexte_analyse.hpp"
#include "frame/contexte.hpp"
#include "frame/contexte_types.hpp"
#include "frame/encodage.hpp"
#include "support/dossier_temporaire.hpp"
#include "support/texte_construit.hpp"
#include "wordsearch/criteres_mots.hpp"
#include "wordsearch/recherche_mots.hpp"
#include "wordsearch/terminologie.hpp"
#include "wordsearch/texte_contexte.hpp"

using namespace varlen;

namespace {
std::string A(const char* utf8) { return utf8VersAnsi(utf8); }

std::string resume(const std::vector<CritereMot>& c) {
  std::string s;
  for (const CritereMot& x : c) {
    if (!s.empty()) s += '|';
    if (x.operateur) s += x.operateur;
    s += x.texte;
  }
  return s;
}
}  // namespace

TEST(Criteres, Decoupage) {
  const struct {
    const char* ligne;
    const char* attendu;  // criteria joined by "|", each after its operator
  } cas[] = {
      {"chat, chien", "chat|,chien"},
      {"-chat", "-chat"},
      {"chat + chien", "chat|+chien"},
      {"porte-clé", "porte|clé"},            // joined again only by the lexicon
      {"  Œuvre  ", "oeuvre"},                // "œ" spelled out, lower case, trimmed
      {"l'homme", "l|homme"},                 // the apostrophe cuts
      {"aujourd’hui", "aujourd|hui"},         // so does the typographic one
      {"fin. Début: suite", "fin|début|suite"},
      {"pomme, de terre", "pomme|,de|terre"},
      {"", ""},
      {"   ", ""},
      {"!?;, ... --", ""},                    // punctuation only: no criterion
      {"chat.chien:loup", "chat|chien|loup"},
  };
  for (const auto& c : cas)
    EXPECT_EQ(ansiVersUtf8(resume(TParseCmdCriteres::Decouper(A(c.ligne))))
                  , std::string(c.attendu)) << c.ligne;
}

TEST(Criteres, LignesDemesurees) {
  // A criterion is cut after 80 characters; the hundredth takes the rest of the line.
  const std::vector<CritereMot> longue = TParseCmdCriteres::Decouper(std::string(10000, 'a'));
  ASSERT_EQ(longue.size(), size_t(CritereMot::MAX_CRITERES));
  for (const CritereMot& c : longue) EXPECT_LE(c.texte.size(), CritereMot::LONGUEUR_MAX);
  EXPECT_EQ(longue[0].texte.size(), CritereMot::LONGUEUR_MAX);
  std::string mots;
  for (int i = 0; i < 300; ++i) mots += "mot" + std::to_string(i) + ", ";
  const std::vector<CritereMot> nombreux = TParseCmdCriteres::Decouper(mots);
  EXPECT_EQ(nombreux.size(), size_t(CritereMot::MAX_CRITERES));
  EXPECT_EQ(nombreux.front().texte, "mot0");
  EXPECT_EQ(nombreux[1].operateur, ',');
  EXPECT_EQ(nombreux[1].operateursVus, ",");
}

TEST(Criteres, NettoyageDesMots) {
  const struct {
    const char* saisi;
    const char* propre;
  } cas[] = {
      {"  Chat ", "chat"},           {"aujourd'hui", "aujourd_hui"}, {"porte--clé", "porte-clé"},
      {"fin.", "fin"},               {"Vite !", "vite"},             {"-abc", "-abc"},
      {"_-abc", "abc"},              {"pomme de terre", "pomme_de_terre"},
      {"ÉTÉ", "été"},                {"", ""},                       {"...", ""},
  };
  for (const auto& c : cas) EXPECT_EQ(ansiVersUtf8(NettoyerMot(A(c.saisi))), c.propre) << c.saisi;
  EXPECT_EQ(NettoyerMot(std::string(200, 'x')).size(), 80u);
}

// ---------------------------------------------------------------------------------
// Terminology on a text built by hand: nouns of a reference class that recurs, words
// of category 6 and 7 between them, adjectives, plurals.

namespace {
class Terminologie : public ::testing::Test {
 protected:
  void SetUp() override {
    ctx.analyse = std::make_unique<ContexteAnalyse>();
    texte = std::make_unique<TexteConstruit>(ctx.pileMots);
  }
  // A noun of reference class c (counted in the class frequencies).
  void nom(const char* t, uint32_t c) {
    texte->nom(c, 0, 0, 0, 1, t);
    ctx.analyse->compter(1, c);
  }
  void outil(const char* t, uint8_t code) { texte->mot({code, 0, 0, 0, 0}, t); }
  void adjectif(const char* t) { texte->mot({code::Adjectif, 1, 0, 0, 0}, t); }
  std::map<std::string, int> termes(const OptionsTerminologie& o = {}) {
    std::map<std::string, int> m;
    for (const Terme& t : ExtraireTerminologie(ctx, o).termes) m[t.tete + " => " + t.expression] = t.compte;
    return m;
  }
  Contexte ctx;
  std::unique_ptr<TexteConstruit> texte;
};
}  // namespace

TEST_F(Terminologie, ExpressionsEtMotsNonClasses) {
  for (int i = 0; i < 2; ++i) {
    nom("chemin", 1);
    outil("de", code::Preposition);
    nom("fer", 2);
    texte->verbe();
    texte->fin();
  }
  nom("maison", 3);
  texte->fin();
  nom("maisons", 3);
  adjectif("blanches");
  texte->fin();
  nom("maisons", 3);
  texte->fin();
  nom("solitude", 4);  // its class occurs once: never a head
  texte->fin();
  const auto m = termes();
  // The three words joined, under the first noun, seen twice.
  EXPECT_EQ(m.at("chemin => chemin_de_fer"), 2);
  // Plurals merged into the singular; nouns counted more than once are listed.
  EXPECT_EQ(m.at("maison => maison"), 3);
  EXPECT_EQ(m.count("maisons => maisons"), 0u);
  EXPECT_EQ(m.at("chemin => chemin"), 2);
  // A noun that continues an expression is not a head of its own.
  EXPECT_EQ(m.count("fer => fer"), 0u);
  // Seen once: not listed.
  EXPECT_EQ(m.count("maison => maisons_blanches"), 0u);
  EXPECT_EQ(m.count("solitude => solitude"), 0u);
  // With the filter, twice is not enough.
  OptionsTerminologie filtre;
  filtre.significatifs = true;
  const auto f = termes(filtre);
  EXPECT_EQ(f.count("chemin => chemin_de_fer"), 0u);
  EXPECT_EQ(f.at("maison => maison"), 3);
}

TEST_F(Terminologie, CoupuresEtEchantillon) {
  // A mark between two nouns ends the expression; a verb too.
  for (int i = 0; i < 3; ++i) {
    nom("chat", 1);
    AttributsMot a{};
    a.categorie.code = code::Substantif;
    a.classement[0] = 2;
    ctx.analyse->compter(1, 2);
    ASSERT_TRUE(ctx.pileMots.Ajouter("chien", "(", a, texte->position() + 1, 1, 0));
    texte->fin();
  }
  const ResultatTerminologie r = ExtraireTerminologie(ctx, {});
  for (const Terme& t : r.termes) EXPECT_FALSE(t.estExpression()) << t.expression;
  EXPECT_EQ(r.termes.size(), 2u);  // chat and chien
  EXPECT_FALSE(r.significatif());  // three lines or fewer
  EXPECT_EQ(NuanceDuCompte(2), 0);
  EXPECT_EQ(NuanceDuCompte(12), 3);
  EXPECT_EQ(NuanceDuCompte(900), 4);
}

// ---------------------------------------------------------------------------------
// The copy-text rendition.

namespace {
// Propositions of `longueur` words, numbered from 1, up to `mots` words.
void texteDeMots(PileMots& pile, int mots, int longueur) {
  TexteConstruit t(pile);
  for (int i = 1; i <= mots; ++i) {
    t.mot({code::Verbe, 1, 1, 1, 0}, "m" + std::to_string(i));
    if (i % longueur == 0) t.fin();
  }
  t.fin();
}
}  // namespace

TEST(TexteCopie, TexteEntierDepuisCinqCentsMotsAvant) {
  PileMots pile;
  texteDeMots(pile, 2400, 10);
  DemandeCopie d;
  d.positionCourante = 2000;
  const TexteCopie t = ChargerTexteSelectionne(pile, d);
  EXPECT_EQ(t.debut, 1500);
  ASSERT_FALSE(t.paragraphes.empty());
  // One paragraph per proposition from word 1500 (the end of a proposition).
  EXPECT_EQ(t.paragraphes[0].texte, "m1500.");
  std::string suivante;
  for (int i = 1501; i <= 1510; ++i) suivante += (i > 1501 ? " m" : "m") + std::to_string(i);
  EXPECT_EQ(t.paragraphes[1].texte, suivante + ".");
  ASSERT_GE(t.paragrapheCurseur, 0);
  const std::string& p = t.paragraphes[size_t(t.paragrapheCurseur)].texte;
  EXPECT_EQ(p.substr(size_t(t.colonneCurseur), 5), "m2000");
  EXPECT_FALSE(t.coupe);
  // Near the start: from the first word.
  d.positionCourante = 300;
  EXPECT_EQ(ChargerTexteSelectionne(pile, d).paragraphes[0].texte.substr(0, 3), "m1 ");
  d.positionCourante = -5;
  EXPECT_EQ(ChargerTexteSelectionne(pile, d).debut, 0);
}

TEST(TexteCopie, ExtraitsEnGrasEtParagraphesDeQuinzeMots) {
  PileMots pile;
  texteDeMots(pile, 400, 4);
  std::vector<const NoeudMot*> propositions;
  for (const NoeudMot* n = pile.premier()->suivant; n != pile.fin(); n = n->suivant)
    if (n->precedent == pile.premier() || n->precedent->estFinProposition()) propositions.push_back(n);
  DemandeCopie d;
  d.extraits = true;
  d.propositions = &propositions;
  d.correspond = [](const NoeudMot&) { return true; };
  const TexteCopie t = ChargerTexteSelectionne(pile, d);
  ASSERT_GE(t.paragraphes.size(), 2u);
  // Propositions of 4 words: a paragraph closes once 15 words or more were written.
  EXPECT_EQ(t.paragraphes[0].texte.substr(0, 3), "m1 ");
  EXPECT_NE(t.paragraphes[0].texte.find("m16."), std::string::npos);
  EXPECT_EQ(t.paragraphes[1].texte.substr(0, 4), "m17 ");
  // Every word matches, yet at most 20 are set in bold, each covering its word.
  EXPECT_EQ(t.paragraphes[0].gras.size(), 16u);
  const auto [debut, longueur] = t.paragraphes[0].gras[1];
  EXPECT_EQ(t.paragraphes[0].texte.substr(size_t(debut), size_t(longueur)), "m2");
  d.parProposition = true;
  const TexteCopie u = ChargerTexteSelectionne(pile, d);
  EXPECT_EQ(u.paragraphes[0].texte, "m1 m2 m3 m4.");
  // One proposition of 30 words: 20 bold marks at most.
  PileMots longue;
  texteDeMots(longue, 30, 30);
  propositions = {longue.premier()->suivant};
  const TexteCopie v = ChargerTexteSelectionne(longue, d);
  EXPECT_EQ(v.paragraphes[0].gras.size(), size_t(TexteCopie::GRAS_PAR_LIGNE));
}

TEST(TexteCopie, LimiteDeLaBoite) {
  PileMots pile;
  texteDeMots(pile, 30000, 10);
  DemandeCopie d;
  const TexteCopie t = ChargerTexteSelectionne(pile, d);
  EXPECT_TRUE(t.coupe);
  size_t total = 0;
  for (const ParagrapheCopie& p : t.paragraphes) total += p.texte.size() + 2;
  EXPECT_LE(total, TexteCopie::LONGUEUR_TOTALE_MAX + 100);
  EXPECT_GT(total, TexteCopie::LONGUEUR_TOTALE_MAX - 200);
}

// ---------------------------------------------------------------------------------

TEST(RaccourciInternet, AdresseDeLaSectionInternetShortcut) {
  DossierTemporaire d;
  const auto document = d.chemin() / "rapport.pdf";
  const auto url = d.chemin() / "rapport.url";
  const struct {
    const char* contenu;
    const char* adresse;
  } cas[] = {
      {"[InternetShortcut]\r\nURL=https://exemple.org/rapport\r\n", "https://exemple.org/rapport"},
      {"[internetshortcut]\nIconIndex=0\nurl=http://a.b/c\nURL=http://d.e/f\n", "http://a.b/c"},
      {"[Autre]\nURL=https://faux.example/\n", ""},
      {"[Autre]\nURL=https://faux.example/\n[InternetShortcut]\nURL=https://vrai.example/\n", "https://vrai.example/"},
      {"[InternetShortcut]\n", ""},
  };
  EXPECT_EQ(AdresseRaccourciInternet(document), "");  // no shortcut at all
  for (const auto& c : cas) {
    std::ofstream(url, std::ios::binary | std::ios::trunc) << c.contenu;
    EXPECT_EQ(AdresseRaccourciInternet(document), c.adresse) << c.contenu;
  }
  std::ofstream(url, std::ios::binary | std::ios::trunc) << "[InternetShortcut]\nURL=https://" << std::string(400, 'x');
  EXPECT_EQ(AdresseRaccourciInternet(document).size(), 260u);

  for (const char* a : {"http://exemple.org", "HTTPS://exemple.org/x?y=1"}) EXPECT_TRUE(AdresseWebOuvrable(a)) << a;
  for (const char* a : {"", "file:///etc/passwd", "javascript:alert(1)", "ftp://x", "/usr/bin/xterm",
                        "https://x\n--option"})
    EXPECT_FALSE(AdresseWebOuvrable(a)) << a;
}
