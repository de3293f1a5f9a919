// Quality of the automatic placement, measured on nouns that our tables do not place:
// the level-3 universe that the sources give them (translations and WordNet, English
// look-alikes, thesaurus synonyms, compounds, endings) against what a French reader
// accepts. The table is held out: a word that a table of data/semantique places by hand
// no longer measures the sources and must leave it. The floor sits a little below the
// figure measured when the table was written; the misses are printed.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>

#include "frame/encodage.hpp"
#include "linguistic/semantique.hpp"
#include "tables.hpp"

using namespace varlen;
using namespace varlen::semantique;
namespace fs = std::filesystem;

TEST(PlacementAutomatique, NomsHorsDeNosTables) {
  const fs::path sv8 = fs::path(VARLEN_STAGE_DIR) / "Dico" / "frglex.sv8";
  if (!fs::exists(sv8)) GTEST_SKIP() << "pas de dictionnaire compilé : " << sv8;
  DictionnaireSemantique d;
  DictionnaireSubstantifs noms;
  ASSERT_NO_THROW(d.charger(sv8, noms));
  TablesSemantiques tables;
  ASSERT_NO_THROW(tables.charger(fs::path(VARLEN_SOURCE_DIR) / "data" / "semantique"));
  std::set<std::string> manuels;
  for (const auto& [mot, sens] : tables.mots) manuels.insert(mot);
  for (const auto& [nom, membres] : tables.references) {
    manuels.insert(nom);
    manuels.insert(membres.begin(), membres.end());
  }

  std::ifstream f(fs::path(VARLEN_SOURCE_DIR) / "tests" / "data" / "semantique" / "univers_automatiques.txt");
  ASSERT_TRUE(f) << "table des placements automatiques absente";
  int total = 0, accords = 0;
  std::string ecarts;
  for (std::string ligne; std::getline(f, ligne);) {
    if (ligne.empty() || ligne[0] == '#') continue;
    const size_t tab = ligne.find('\t');
    ASSERT_NE(tab, std::string::npos) << ligne;
    const std::string motUtf8 = ligne.substr(0, tab), acceptes = "|" + ligne.substr(tab + 1) + "|";
    const std::string mot = utf8VersAnsi(motUtf8);
    EXPECT_FALSE(manuels.count(mot)) << motUtf8 << " est placé par nos tables : retirez-le de cette table";
    ++total;
    // The common-noun sense (a proper name of the same spelling comes first).
    std::string obtenu = "(aucun)";
    for (const SensSemantique& s : d.consulter(mot))
      if (s.genre != genre::NomPropre) {
        obtenu = s.classes[2] ? ansiVersUtf8(d.nomClasse(3, s.classes[2])) : "(aucun)";
        break;
      }
    if (acceptes.find("|" + obtenu + "|") != std::string::npos)
      ++accords;
    else
      ecarts += "\n  " + motUtf8 + " : " + obtenu;
  }
  ASSERT_GE(total, 100);
  const double accord = 100.0 * accords / total;
  std::cout << "Placement automatique, accord sur " << total << " noms : " << accord << " %" << ecarts << "\n";
  EXPECT_GE(accord, 58.0) << ecarts;
}
