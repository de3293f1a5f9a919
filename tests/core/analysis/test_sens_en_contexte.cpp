// Homographs in context: sentences where the meaning of a noun is plain from the other
// words, each analysed on its own as a whole text by the real chain (tokenizer, reading
// choice, the three classification walks). The share of nouns that get the expected
// level-3 universe is printed with the misses, and kept above a floor.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iostream>

#include "analysis/analyse.hpp"
#include "analysis/contexte_analyse.hpp"
#include "frame/contexte.hpp"
#include "frame/contexte_types.hpp"
#include "frame/encodage.hpp"
#include "linguistic/lexique.hpp"
#include "linguistic/semantique.hpp"
#include "support/catalogue_test.hpp"
#include "support/dossier_temporaire.hpp"

using namespace varlen;
namespace fs = std::filesystem;

namespace {

struct Cas {
  std::string nom, univers, phrase;
};

std::vector<Cas> lireCas(const fs::path& chemin) {
  std::vector<Cas> r;
  std::ifstream f(chemin);
  for (std::string ligne; std::getline(f, ligne);) {
    if (ligne.empty() || ligne[0] == '#') continue;
    const size_t a = ligne.find('\t'), b = ligne.find('\t', a + 1);
    if (a == std::string::npos || b == std::string::npos) continue;
    r.push_back({ligne.substr(0, a), ligne.substr(a + 1, b - a - 1), ligne.substr(b + 1)});
  }
  return r;
}

bool dictionnairesPresents() {
  for (const char* ext : {"lv8", "sv8", "vv8", "av8", "zv8"})
    if (!fs::exists(fs::path(VARLEN_STAGE_DIR) / "Dico" / (std::string("frglex.") + ext))) return false;
  return true;
}

}  // namespace

TEST(SensEnContexte, LeSensQueLaPhraseDemande) {
  if (!dictionnairesPresents()) GTEST_SKIP() << "dictionnaires absents (build/Dico) : rien à mesurer";
  const std::vector<Cas> cas = lireCas(fs::path(VARLEN_TEST_DATA) / "sens" / "phrases.tsv");
  ASSERT_GE(cas.size(), 80u);

  Contexte ctx;
  ctx.catalogue = catalogueDeTest();
  ChargerDictionnaires(ctx, fs::path(VARLEN_STAGE_DIR) / "Dico");
  ASSERT_TRUE(ctx.dictionnaireSemantique);
  const DictionnaireSemantique& sem = *ctx.dictionnaireSemantique;
  DossierTemporaire dossier;
  const fs::path fichier = dossier.chemin() / "phrase.txt";

  int justes = 0;
  std::string manques;
  for (const Cas& c : cas) {
    ASSERT_NE(sem.classeParNom(3, utf8VersAnsi(c.univers)), 0) << "univers inconnu : " << c.univers;
    std::ofstream(fichier, std::ios::binary | std::ios::trunc) << c.phrase << "\n";
    ctx.pileFichiers->Vider();
    ctx.pileFichiers->Ajouter(fichier.string());
    ASSERT_TRUE(AnalyserLeTexte(ctx)) << c.phrase;

    const std::string nom = utf8VersAnsi(c.nom);
    std::string obtenu = "(pas lu comme nom)";
    for (NoeudMot* w = ctx.pileMots.premier()->suivant; w != ctx.pileMots.fin(); w = w->suivant) {
      if (w->estFinProposition() || !w->attributs.categorie.estNom()) continue;
      // The noun alone, or a compound of the lexicon that ends with it ("la poste").
      const std::string forme = enMinuscules(std::string(w->mot()));
      const bool finit = forme.size() > nom.size() && forme.compare(forme.size() - nom.size(), nom.size(), nom) == 0 &&
                         std::string_view(" _'").find(forme[forme.size() - nom.size() - 1]) != std::string_view::npos;
      if (forme != nom && !finit) continue;
      const uint32_t id = w->attributs.classement[2];
      obtenu = id ? ansiVersUtf8(sem.nomClasse(3, id)) : "(sans univers)";
      break;
    }
    if (obtenu == c.univers)
      ++justes;
    else
      manques += "\n  " + c.nom + " : " + obtenu + " au lieu de " + c.univers + " — " + c.phrase;
  }
  const double part = 100.0 * justes / double(cas.size());
  std::cout << "Sens attendu pour " << justes << " noms sur " << cas.size() << " : " << part << " %" << manques
            << "\n";
  EXPECT_GE(part, 94.0) << manques;
}
