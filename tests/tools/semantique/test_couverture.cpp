// Share of the noun tokens of real text that the compiled semantic dictionary
// classifies, with floors a little below the measured figures (varlen-dict couverture
// prints them): the gold NOUN lemmas of the treebanks and the nouns of two novels, found
// by a determiner or by the analysis itself.
#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>

#include "couverture.hpp"
#include "frame/contexte.hpp"
#include "frame/contexte_types.hpp"
#include "linguistic/lexique.hpp"
#include "linguistic/semantique.hpp"
#include "sources.hpp"

using namespace varlen;
using namespace varlen::semantique;
namespace fs = std::filesystem;

namespace {
const fs::path kSv8 = fs::path(VARLEN_STAGE_DIR) / "Dico" / "frglex.sv8";
const fs::path kPartage = fs::path(VARLEN_SHARED_DIR) / "data";
const fs::path kLefff = fs::path(VARLEN_SOURCES_DIR) / "lefff/package/src/lefff-3.4.mlex/lefff-3.4.mlex";

double part(const MesureCouverture& m, int niveau) {
  return m.noms ? 100.0 * double(m.classes[size_t(niveau - 1)]) / double(m.noms) : 0.0;
}
}  // namespace

TEST(CouvertureSemantique, NomsDesArbresEtDesRomansClasses) {
  if (!fs::exists(kSv8)) GTEST_SKIP() << "pas de dictionnaire compilé : " << kSv8;
  if (!fs::exists(kPartage / "ud")) GTEST_SKIP() << "données partagées absentes : " << kPartage;
  DictionnaireSemantique d;
  DictionnaireSubstantifs noms;
  ASSERT_NO_THROW(d.charger(kSv8, noms));

  MesureCouverture arbres;
  for (const char* f : {"ud/sequoia/fr_sequoia-ud-dev.conllu", "ud/gsd/fr_gsd-ud-dev.conllu"})
    mesurerArbores(d, kPartage / f, arbres);
  ASSERT_GT(arbres.noms, 5000);
  EXPECT_GE(part(arbres, 3), 92.0);
  EXPECT_GE(part(arbres, 2), 92.0);
  EXPECT_GE(arbres.distinctes[2].size(), 40u);
  EXPECT_GE(arbres.distinctes[1].size(), 250u);

  if (!fs::exists(kLefff)) GTEST_SKIP() << "Lefff absent : " << kLefff;
  NomsLefff lefff;
  lefff.charger(kLefff);
  MesureCouverture romans;
  for (const char* f : {"corpus/Maupassant_UneVie-rd0056.txt", "corpus/Daudet_PetitChose-rd0020.txt"})
    if (fs::exists(kPartage / f)) mesurerRoman(d, lefff, kPartage / f, romans);
  ASSERT_GT(romans.noms, 10000);
  EXPECT_GE(part(romans, 3), 96.0);
}

// The figure users see: the nouns of two novels as the tokenizer and the reading choice
// read them (proper nouns, written with a capital, left out).
TEST(CouvertureSemantique, NomsDeLAnalyseClasses) {
  const fs::path dico = fs::path(VARLEN_STAGE_DIR) / "Dico";
  for (const char* e : {".lv8", ".vv8", ".av8", ".zv8", ".sv8"})
    if (!fs::exists(dico / (std::string("frglex") + e))) GTEST_SKIP() << "dictionnaires absents : " << dico;
  if (!fs::exists(kPartage / "corpus")) GTEST_SKIP() << "données partagées absentes : " << kPartage;
  Contexte ctx;
  ASSERT_NO_THROW(ChargerDictionnaires(ctx, dico));
  MesureCouverture romans;
  for (const char* f : {"corpus/Maupassant_UneVie-rd0056.txt", "corpus/Daudet_PetitChose-rd0020.txt"})
    if (fs::exists(kPartage / f)) mesurerTexteAnalyse(ctx, kPartage / f, romans);
  ASSERT_GT(romans.noms, 10000);
  std::cout << romans.ligne("romans (noms de l'analyse)") << "\n";
  EXPECT_GE(part(romans, 3), 95.0);
  EXPECT_GE(part(romans, 2), 95.0);
  EXPECT_GE(part(romans, 1), 95.0);
  EXPECT_GE(romans.distinctes[1].size(), 250u);
}
