// Companion programs and plug-ins: where they are found, which menu items and
// separators show, how a plug-in's options become arguments, the private item file.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "frame/compagnons.hpp"
#include "frame/fichiers.hpp"
#include "frame/registre.hpp"
#include "support/dossier_temporaire.hpp"

using namespace varlen;
namespace fs = std::filesystem;

namespace {
// The mode is set after the file is written and closed. Only the permission bits differ between a
// program that should be found and one that should not.
void programme(const fs::path& p, bool executable = true) {
  fs::create_directories(p.parent_path());
  std::ofstream(p) << "#!/bin/sh\n";
  ::chmod(p.c_str(), executable ? 0755 : 0644);
}
}  // namespace

TEST(Compagnons, TrouvesACoteDuProgrammePuisSurLePath) {
  DossierTemporaire d;
  const fs::path bin = d.chemin() / "bin", autre = d.chemin() / "usr-bin";
  programme(bin / "vrekfr");
  programme(autre / "vrekfr");     // the program's own folder wins
  programme(autre / "polvin");
  programme(autre / "holmbry", false);  // not executable: not found
  programme(autre / "harvell1");
  // The PATH mixes a relative entry, a real folder, an empty entry and a folder that does not
  // exist. The search must get past the first to reach the real one.
  const std::string path = "relatif:" + autre.string() + "::/nulle/part";
  auto c = DetecterCompagnons(bin, path, "fr", "Harvell");
  EXPECT_EQ(c[0].executable, bin / "vrekfr");
  EXPECT_EQ(c[0].libelle, "Vrek");
  EXPECT_TRUE(c[1].trouve);
  EXPECT_EQ(c[1].libelle, "Harvell");
  EXPECT_EQ(c[2].executable, autre / "polvin");
  EXPECT_FALSE(c[3].trouve);
  // A relative PATH entry is never searched.
  const fs::path ici = fs::current_path();
  // Moving into the temporary folder makes "relatif" point to a real executable, so the refusal is
  // due to the entry being relative. The check is an EXPECT so that the former directory is
  // restored even when it fails.
  fs::current_path(d.chemin());
  programme(d.chemin() / "relatif" / "holmbry");
  EXPECT_FALSE(DetecterCompagnons({}, "relatif", "fr", "Harvell")[3].trouve);
  fs::current_path(ici);
}

TEST(Compagnons, GreffonsEtSeparateurs) {
  DossierTemporaire d;
  Registre machine(d.chemin() / "Varlen.ini");
  // Plug-ins are numbered from 1 in the settings and from 0 in the result. The first has a path
  // but no label, which gives the default name.
  ASSERT_TRUE(machine.ecrire(cleGreffon(1), "Path", "/opt/outil/bin/outil"));
  ASSERT_TRUE(machine.ecrire(cleGreffon(1), "Options", "--mode \"deux mots\""));
  ASSERT_TRUE(machine.ecrire(cleGreffon(2), "Path", "/opt/x"));
  ASSERT_TRUE(machine.ecrire(cleGreffon(2), "Label", "Explorateur"));
  ASSERT_TRUE(machine.ecrire(cleGreffon(2), "Options", "DIRECTORY"));
  // A label without a path is not enough for a plug-in to exist.
  ASSERT_TRUE(machine.ecrire(cleGreffon(3), "Label", "Sans chemin"));
  const auto g = DetecterGreffons(machine);
  EXPECT_TRUE(g[0].visible);
  EXPECT_EQ(g[0].libelle, "Unknown plugin");
  EXPECT_TRUE(g[1].existe);
  EXPECT_FALSE(g[1].visible);  // "Directory" in any case hides the item
  EXPECT_FALSE(g[2].existe);
  EXPECT_FALSE(g[3].existe);

  std::array<ProgrammeCompagnon, NOMBRE_COMPAGNONS> aucun{};
  std::array<Greffon, NOMBRE_GREFFONS> sansGreffon{};
  SeparateursOutils s = separateursOutils(aucun, sansGreffon);
  EXPECT_FALSE(s.avantCompagnons);
  EXPECT_FALSE(s.avantPolvin);
  s = separateursOutils(aucun, g);
  // One visible plug-in is enough to show this separator, even with no companion found.
  EXPECT_TRUE(s.avantCompagnons);
  EXPECT_FALSE(s.avantPolvin);
  aucun[size_t(Compagnon::Holmbry)].trouve = true;
  EXPECT_TRUE(separateursOutils(aucun, sansGreffon).avantPolvin);
}

TEST(Compagnons, OptionsEnArgumentsSansInterpretation) {
  // Words are split on blanks, with quotes and backslashes honoured as in a shell, but nothing is
  // expanded: "$(rm" and "`id`" remain plain text. An empty pair of quotes still yields an
  // argument.
  const std::vector<std::pair<std::string, std::vector<std::string>>> cas = {
      {"", {}},
      {"  -a   -b ", {"-a", "-b"}},
      {"--titre \"Mon corpus\" 'a b'", {"--titre", "Mon corpus", "a b"}},
      {"$(rm -rf ~) ; `id` | x", {"$(rm", "-rf", "~)", ";", "`id`", "|", "x"}},
      {"a\\ b \"\"", {"a b", ""}},
  };
  for (const auto& [options, attendu] : cas) EXPECT_EQ(argumentsGreffon(options), attendu) << options;
}

TEST(Compagnons, ListeTemporairePrivee) {
  DossierTemporaire d;
  const fs::path f = EcrireListeTemporaire({"sant\xC3\xA9", "travail"}, d.chemin(), "Va");
  ASSERT_FALSE(f.empty());
  EXPECT_EQ(f.filename().string().substr(0, 2), "Va");
  EXPECT_EQ(*lireFichierEntier(f), "sant\xC3\xA9\ntravail\n");
  struct stat st {};
  ASSERT_EQ(::stat(f.c_str(), &st), 0);
  // The mask removes the file type bits. What remains must be read and write for the owner alone.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  // A missing folder is not created: the function returns an empty path, which callers must test.
  EXPECT_TRUE(EcrireListeTemporaire({"x"}, d.chemin() / "absent", "Va").empty());
}
