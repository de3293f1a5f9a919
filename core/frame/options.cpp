#include "frame/options.hpp"

#include <fstream>

#include "frame/fichiers.hpp"
#include "frame/reglages_options.hpp"

namespace varlen {

namespace {

// Switches of the 552..648 area whose default is 1; every other switch defaults to 0.
constexpr uint16_t kCommutateursActifs[] = {
    552, 553, 554, 555, 556, 558, 559, 560, 561, 564, 568, 569, 570, 572, 574, 575,
    576, 583, 585, 586, 587, 589, 595, 596, 597, 598, 600, 601, 603, 609, 610, 611,
    612, 616, 617, 618, 621, 622, 624, 626, 627, 628, 634, 641, 642};

// Built-in second colour table (16 colours), used by the graphs for their domains.
constexpr uint32_t kSecondeTable[16] = {
    couleurRVB(31, 119, 180),  couleurRVB(255, 127, 14), couleurRVB(44, 160, 44),
    couleurRVB(214, 39, 40),   couleurRVB(148, 103, 189), couleurRVB(140, 86, 75),
    couleurRVB(227, 119, 194), couleurRVB(127, 127, 127), couleurRVB(188, 189, 34),
    couleurRVB(23, 190, 207),  couleurRVB(174, 199, 232), couleurRVB(255, 187, 120),
    couleurRVB(152, 223, 138), couleurRVB(255, 152, 150), couleurRVB(197, 176, 213),
    couleurRVB(196, 156, 148)};

}  // namespace

void OptionsUtilisateur::reinitialiser() {
  octets.fill(0);
  setU32(opt::Version, VERSION_OPTIONS);
  setU32(opt::SeuilAssistantScenario, 3);
  setU32(opt::MaxGraphiquesTableur, 8);
  setU32(opt::Reglage280, 40);
  setU32(opt::Reglage284, 12);
  setI16(opt::FacteurTailleGraphe, 50);
  setI16(opt::MaxObjetsGraphe, 30);
  setI16(opt::TypeGraphe, 1);
  setI16(opt::TypeDocument, 10);
  setI16(opt::Reglage356, 1);
  setI16(opt::SeuilMinimumMots, 3);
  setI16(opt::FacteurPertinence, 15);
  setI16(opt::BaseRelations, 1);
  setI16(opt::QuantitePropositions, 90);
  setI16(opt::ModeAssistantScenario, 1);
  setI16(opt::Reglage368, 4);
  setI16(opt::Reglage370, 3);
  setI16(opt::LimiteTaille, 25);
  setI16(opt::LargeurBarres, 14);
  setI16(opt::Reglage376, 4);
  setI16(opt::DernierFiltreOuvrir, 12);
  setF64(opt::Ratio, 0.4);
  for (uint16_t c : kCommutateursActifs) octets[c] = 1;
  setTexte(opt::FichierScenario, "Concepts FR V8.scn");
  setTexte(opt::Masque, "*.*");
  setTexte(opt::ZoneGexf + 783, "Projet 1");  // sub-folder of the GEXF export, offset 3016

  reinitialiserCouleurs(*this);
  octets[opt::SectionsImpression] = 1;
  octets[opt::SectionsImpression + 4] = 1;
  setU32(opt::Magique, MAGIQUE_OPTIONS);
}

void reinitialiserCouleurs(OptionsUtilisateur& o) {
  // The category colours are drawn as text on the background (entry 15): each keeps its
  // hue and is dark enough for a contrast of at least 4.5:1 against it; the right-hand
  // stroke of the graphs, a line, at least 3:1. The graph objects (14) are a fill under
  // black text.
  const uint32_t couleurs[opt::NombreCouleurs] = {
      0,
      couleurRVB(160, 0, 0),    // verb
      couleurRVB(80, 80, 0),    // connector
      couleurRVB(140, 0, 140),  // modaliser
      couleurRVB(23, 90, 0),    // adjective
      couleurRVB(0, 87, 87),    // pronoun
      0, 0, 0, 0, 0,
      couleurRVB(0, 0, 255),    // class
      couleurRVB(0, 0, 255),    // left stroke of the graphs
      couleurRVB(185, 0, 185),  // right stroke of the graphs
      couleurRVB(0, 255, 0),    // graph objects
      couleurRVB(192, 192, 192),  // background
      0};
  for (size_t i = 0; i < opt::NombreCouleurs; ++i) o.setCouleur(int(i), couleurs[i]);
  for (size_t i = 0; i < 16; ++i) o.setU32(opt::SecondeTableCouleurs + 4 * i, kSecondeTable[i]);
}

bool OptionsUtilisateur::estValide(const uint8_t* d, size_t taille) {
  return taille >= TAILLE && lireLE<uint32_t>(d + opt::Version) == VERSION_OPTIONS &&
         lireLE<uint32_t>(d + opt::Magique) == MAGIQUE_OPTIONS;
}

bool lireFichierOptions(const std::filesystem::path& chemin, OptionsUtilisateur& o) {
  std::ifstream f(chemin, std::ios::binary);
  if (!f) return false;
  std::array<uint8_t, OptionsUtilisateur::TAILLE> tampon{};
  f.read(reinterpret_cast<char*>(tampon.data()), std::streamsize(tampon.size()));
  if (size_t(f.gcount()) < tampon.size()) return false;
  if (!OptionsUtilisateur::estValide(tampon.data(), tampon.size())) return false;
  o.octets = tampon;
  return true;
}

bool fichierOptionsPlusRecent(const std::filesystem::path& chemin) {
  std::ifstream f(chemin, std::ios::binary);
  if (!f) return false;
  std::array<uint8_t, 4> version{};
  f.read(reinterpret_cast<char*>(version.data()), 4);
  if (f.gcount() != 4 || lireLE<uint32_t>(version.data()) <= VERSION_OPTIONS) return false;
  std::array<uint8_t, 4> magique{};
  f.seekg(std::streamoff(opt::Magique));
  f.read(reinterpret_cast<char*>(magique.data()), 4);
  return f.gcount() == 4 && lireLE<uint32_t>(magique.data()) == MAGIQUE_OPTIONS;
}

bool ecrireFichierOptions(const std::filesystem::path& chemin, const OptionsUtilisateur& o) {
  return ecrireFichierAtomique(
      chemin, std::string_view(reinterpret_cast<const char*>(o.octets.data()), o.octets.size()),
      /*creerDossiers=*/true);
}

}  // namespace varlen
