// Options record: defaults at their offsets, reading and writing the options file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "frame/options.hpp"
#include "support/dossier_temporaire.hpp"

using namespace varlen;

// Checks the options record byte by byte: its defaults, the file that carries it, and one getter
// that corrects bad values. Each test begins with a record reset by reinitialiser(), then reads or
// changes fields by raw offset or by opt:: constant. The two file tests send the record through
// ecrireFichierOptions and lireFichierOptions in a temporary folder. The file has the layout of
// octets, so an offset in the record is also the offset in the file.
TEST(OptionsUtilisateur, ValeursParDefautAuxBonsDecalages) {
  OptionsUtilisateur o;
  o.reinitialiser();
  struct Entier {
    size_t decalage;
    int taille;
    long long valeur;
  };
  // The 15 at offset 0 is the version and the value at 14912 the marker; FichierInvalideIgnore
  // damages each in turn.
  const Entier entiers[] = {{0, 4, 15},     {260, 4, 0},   {264, 4, 3},   {268, 4, 0},
                            {272, 4, 0},    {276, 4, 8},   {280, 4, 40},  {284, 4, 12},
                            {288, 4, 0},    {344, 2, 50},  {346, 2, 30},  {352, 2, 1},
                            {354, 2, 10},   {356, 2, 1},   {358, 2, 3},   {360, 2, 15},
                            {362, 2, 1},    {364, 2, 90},  {366, 2, 1},   {368, 2, 4},
                            {370, 2, 3},    {372, 2, 25},  {374, 2, 14},  {376, 2, 4},
                            {378, 2, 12},   {14912, 4, 1234578}};
  // The size picks the accessor, u32 for 4 and i16 for 2; both results are widened to long long to
  // share one column of expected values.
  for (const Entier& e : entiers)
    EXPECT_EQ(e.taille == 4 ? (long long)o.u32(e.decalage) : (long long)o.i16(e.decalage), e.valeur)
        << "offset " << e.decalage;
  EXPECT_DOUBLE_EQ(o.f64(384), 0.4);
  EXPECT_EQ(o.texte(667), "Concepts FR V8.scn");
  EXPECT_EQ(o.texte(1189), "");
  EXPECT_EQ(o.texte(1450), "*.*");
  EXPECT_EQ(o.texte(1711), "");
  EXPECT_EQ(o.texte(3016), "Projet 1");

  // Switches 552..648: the ones at 1, every other at 0.
  const int actifs[] = {552, 553, 554, 555, 556, 558, 559, 560, 561, 564, 568, 569, 570, 572,
                        574, 575, 576, 583, 585, 586, 587, 589, 595, 596, 597, 598, 600, 601,
                        603, 609, 610, 611, 612, 616, 617, 618, 621, 622, 624, 626, 627, 628,
                        634, 641, 642};
  // Walks all 97 offsets, so a switch wrongly on is caught as well as one wrongly off.
  for (int c = 552; c <= 648; ++c) {
    bool attendu = std::find(std::begin(actifs), std::end(actifs), c) != std::end(actifs);
    EXPECT_EQ(o.u8(size_t(c)), attendu ? 1 : 0) << "switch " << c;
  }
  // Colours: index 1 dark red, 15 silver background, unlisted black.
  EXPECT_EQ(o.couleur(1), couleurRVB(160, 0, 0));
  EXPECT_EQ(o.couleur(4), couleurRVB(23, 90, 0));
  EXPECT_EQ(o.couleur(11), couleurRVB(0, 0, 255));
  EXPECT_EQ(o.couleur(14), couleurRVB(0, 255, 0));
  EXPECT_EQ(o.couleur(15), couleurRVB(192, 192, 192));
  EXPECT_EQ(o.couleur(8), 0u);
  // Entries take 4 bytes from 8500, so colour 15 sits at 8560. Its three components are equal, so
  // this line checks the position and not the channel order.
  EXPECT_EQ(o.u32(8500 + 4 * 15), 0xC0C0C0u);
  // Printed report sections: 1 at 14896 and 14900.
  for (size_t i = 14896; i < 14907; ++i) EXPECT_EQ(o.u8(i), (i == 14896 || i == 14900) ? 1 : 0);
}

TEST(OptionsUtilisateur, FichierInvalideIgnore) {
  DossierTemporaire d;
  OptionsUtilisateur bonnes;
  bonnes.reinitialiser();
  // 7 differs from the default 3, which lets the final check tell a loaded record from an
  // untouched one.
  bonnes.setI16(opt::SeuilMinimumMots, 7);
  auto ecrireBrut = [&](const std::string& nom, std::string octets) {
    // The temporary stream is destroyed at the end of this statement, so the file is flushed and
    // closed before its path is handed to the reader.
    std::ofstream(d.chemin() / nom, std::ios::binary).write(octets.data(), std::streamsize(octets.size()));
    return d.chemin() / nom;
  };
  std::string brut(reinterpret_cast<const char*>(bonnes.octets.data()), bonnes.octets.size());
  struct Cas {
    const char* nom;
    std::string octets;
    bool valide;
  };
  std::string version14 = brut;
  version14[0] = 14;
  std::string magique = brut;
  // 1234578 is 0x12D692, stored low byte first; clearing 0x92 alone must be enough for a refusal.
  magique[14912] = 0;
  std::vector<Cas> cas = {{"bon.prm", brut, true},
                          {"version14.prm", version14, false},
                          {"magique.prm", magique, false},
                          {"court.prm", brut.substr(0, 14919), false},
                          {"vide.prm", "", false}};
  for (const Cas& c : cas) {
    OptionsUtilisateur lues;
    lues.reinitialiser();
    EXPECT_EQ(lireFichierOptions(ecrireBrut(c.nom, c.octets), lues), c.valide) << c.nom;
    // A refused file must leave the caller's record as it was, here at the default.
    EXPECT_EQ(lues.i16(opt::SeuilMinimumMots), c.valide ? 7 : 3) << c.nom;
  }
  OptionsUtilisateur o;
  EXPECT_FALSE(lireFichierOptions(d.chemin() / "absent.prm", o));
}

TEST(OptionsUtilisateur, EcritureAtomiqueEtRelecture) {
  DossierTemporaire d;
  // Neither folder exists yet, so the write has to create both.
  auto chemin = d.chemin() / "sous" / "dossier" / "varlen.prm";
  OptionsUtilisateur o;
  o.reinitialiser();
  o.setTexte(opt::DernierDossier, "/home/utilisateur/textes");
  // This byte is 33 into the text field at 667, past its 18 default characters, so only the
  // comparison of whole records would notice its loss.
  o.setU8(700, 42);  // bytes without a meaning are kept as read
  ASSERT_TRUE(ecrireFichierOptions(chemin, o));
  EXPECT_EQ(std::filesystem::file_size(chemin), 14920u);
  OptionsUtilisateur relues;
  ASSERT_TRUE(lireFichierOptions(chemin, relues));
  EXPECT_EQ(relues.octets, o.octets);
  // No temporary file left beside it.
  int fichiers = 0;
  for (auto& e : std::filesystem::directory_iterator(chemin.parent_path())) (void)e, ++fichiers;
  EXPECT_EQ(fichiers, 1);
  // A failed write (the target is a folder) leaves nothing half-written.
  std::filesystem::create_directories(d.chemin() / "bloque.prm");
  EXPECT_FALSE(ecrireFichierOptions(d.chemin() / "bloque.prm", o));
}

TEST(OptionsUtilisateur, BaseRelationsLueHorsBornes) {
  OptionsUtilisateur o;
  o.reinitialiser();
  // 0 and 5 are the nearest values outside 1..4, and -1 checks the signed side.
  for (int16_t v : {0, 5, 7, -1}) {
    o.setI16(opt::BaseRelations, v);
    EXPECT_EQ(o.baseRelations(), 1) << v;
  }
  for (int16_t v : {1, 2, 3, 4}) {
    o.setI16(opt::BaseRelations, v);
    EXPECT_EQ(o.baseRelations(), v);
  }
}
