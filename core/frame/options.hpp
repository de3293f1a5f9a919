// The user options record: 14920 bytes kept whole in the options file (".prm").
// Every option is named by its offset in the record; the constants below give the
// offsets that the program reads or writes by name.
#pragma once
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "frame/octets.hpp"

namespace varlen {

namespace opt {
inline constexpr size_t Version = 0;
inline constexpr size_t DateScenario = 260;
inline constexpr size_t SeuilAssistantScenario = 264;
inline constexpr size_t TypeGraphiqueTableur = 268;
inline constexpr size_t NatureTableTableur = 272;
inline constexpr size_t MaxGraphiquesTableur = 276;
inline constexpr size_t Reglage280 = 280;
inline constexpr size_t Reglage284 = 284;
inline constexpr size_t SignatureDictionnaire = 288;
inline constexpr size_t FacteurTailleGraphe = 344;
inline constexpr size_t MaxObjetsGraphe = 346;
inline constexpr size_t TypeGraphe = 352;
inline constexpr size_t TypeDocument = 354;
inline constexpr size_t Reglage356 = 356;
inline constexpr size_t SeuilMinimumMots = 358;
inline constexpr size_t FacteurPertinence = 360;
inline constexpr size_t BaseRelations = 362;
inline constexpr size_t QuantitePropositions = 364;
inline constexpr size_t ModeAssistantScenario = 366;
inline constexpr size_t Reglage368 = 368;
inline constexpr size_t Reglage370 = 370;
inline constexpr size_t LimiteTaille = 372;
inline constexpr size_t LargeurBarres = 374;
inline constexpr size_t Reglage376 = 376;
inline constexpr size_t DernierFiltreOuvrir = 378;
inline constexpr size_t Ratio = 384;
inline constexpr size_t PremierCommutateur = 552;
inline constexpr size_t DernierCommutateur = 648;
inline constexpr size_t FichierScenario = 667;
inline constexpr size_t FichierDelimiteurs = 1189;
inline constexpr size_t Masque = 1450;
inline constexpr size_t DernierDossier = 1711;
inline constexpr size_t ZoneGexf = 2233;
inline constexpr size_t ZoneConvertisseurs = 4582;
inline constexpr size_t Couleurs = 8500;
inline constexpr size_t NombreCouleurs = 17;
inline constexpr size_t SecondeTableCouleurs = 8568;
inline constexpr size_t HistoriqueDossiers = 8632;
inline constexpr size_t NombreDossiersHistorique = 8;
inline constexpr size_t HistoriqueFichiers = 11764;
inline constexpr size_t NombreFichiersHistorique = 12;
inline constexpr size_t SectionsImpression = 14896;
inline constexpr size_t NombreSectionsImpression = 11;
inline constexpr size_t Magique = 14912;
inline constexpr size_t LargeurTexte = 261;

// Switches (one byte, 0 or 1) by their offset.
inline constexpr size_t TextureGraphe3D = 554;
inline constexpr size_t PanneauGrapheVisible = 558;
inline constexpr size_t AjustementGraphe = 559;
inline constexpr size_t SeuilParNombreDeMots = 561;
inline constexpr size_t ImpressionCouleur = 563;
inline constexpr size_t ScenarioToutesCategories = 565;
inline constexpr size_t AfficherDelimiteurs = 566;  // CheckBoxAfficherDansLeTexte
inline constexpr size_t RafalesReferencesSeules = 567;
inline constexpr size_t ColorationSelective = 572;
inline constexpr size_t DialogueMotAjoute = 573;
inline constexpr size_t OuvrirDossierGexf = 575;
inline constexpr size_t ConfirmerSuppressions = 576;
inline constexpr size_t ReglageGexf580 = 580;
inline constexpr size_t AssistantScenarioActif = 583;
inline constexpr size_t OuvrirEditeurAuDemarrage = 584;
inline constexpr size_t PanneauInformation = 585;
inline constexpr size_t GarderHistorique = 586;
inline constexpr size_t GrandesPolices = 588;
inline constexpr size_t TriAlphabetique = 592;
inline constexpr size_t UnderscoreSurMotsComposes = 593;
inline constexpr size_t GraphiquesTableur = 595;
inline constexpr size_t ConversionWordNative = 596;
inline constexpr size_t ConversionPdf = 597;
inline constexpr size_t AjoutAvecMajuscule = 598;
inline constexpr size_t FormesSansAccents = 600;
inline constexpr size_t DialogueMotLieTexte = 601;
inline constexpr size_t VueParProposition = 602;
inline constexpr size_t FiltreOffice97Actif = 603;
inline constexpr size_t TerminologieAuto = 609;
inline constexpr size_t TerminologieLocaliser = 610;
inline constexpr size_t TerminologieExpressions = 611;
inline constexpr size_t TerminologieNonClasses = 612;
inline constexpr size_t TerminologieSignificatifs = 613;
inline constexpr size_t NePasSousClasser = 614;
inline constexpr size_t GexfMatrice = 619;
inline constexpr size_t GexfReductionAuto = 622;
inline constexpr size_t GexfReglage623 = 623;
inline constexpr size_t AdjectifsNumeriquesSubstantifs = 625;
inline constexpr size_t ConversionXps = 630;
inline constexpr size_t ReglageAssistant632 = 632;
inline constexpr size_t VerifierFichiersDefaut = 634;
inline constexpr size_t FiltreOffice2007Inactif = 635;
inline constexpr size_t FiltrePowerPoint2007Inactif = 636;
inline constexpr size_t FiltreOdtInactif = 637;
inline constexpr size_t FiltreOdpInactif = 638;
inline constexpr size_t GexfNePasOuvrir = 641;
inline constexpr size_t GexfSansNoeudsIsoles = 642;
inline constexpr size_t GexfSansGroupesRacines = 643;
inline constexpr size_t GexfNiveauHierarchie = 644;
inline constexpr size_t MasquerNomsFichiers = 645;
inline constexpr size_t PasDeSousDossiers = 646;
inline constexpr size_t GexfEntitesDiacritiques = 648;
}  // namespace opt

inline constexpr uint32_t VERSION_OPTIONS = 15;
inline constexpr uint32_t MAGIQUE_OPTIONS = 1234578;

struct OptionsUtilisateur {
  static constexpr size_t TAILLE = 14920;
  std::array<uint8_t, TAILLE> octets{};

  // Zero-fills the record and sets every default.
  void reinitialiser();

  uint8_t u8(size_t off) const { return octets[off]; }
  void setU8(size_t off, uint8_t v) { octets[off] = v; }
  int16_t i16(size_t off) const { return lireLE<int16_t>(&octets[off]); }
  void setI16(size_t off, int16_t v) { ecrireLE(&octets[off], v); }
  uint32_t u32(size_t off) const { return lireLE<uint32_t>(&octets[off]); }
  void setU32(size_t off, uint32_t v) { ecrireLE(&octets[off], v); }
  int32_t i32(size_t off) const { return lireLE<int32_t>(&octets[off]); }
  void setI32(size_t off, int32_t v) { ecrireLE(&octets[off], v); }
  double f64(size_t off) const { return lireLE<double>(&octets[off]); }
  void setF64(size_t off, double v) { ecrireLE(&octets[off], v); }

  bool commutateur(size_t off) const { return octets[off] != 0; }
  void setCommutateur(size_t off, bool v) { octets[off] = v ? 1 : 0; }

  std::string texte(size_t off, size_t largeur = opt::LargeurTexte) const {
    return lireChampTexte(&octets[off], largeur);
  }
  void setTexte(size_t off, std::string_view s, size_t largeur = opt::LargeurTexte) {
    ecrireChampTexte(&octets[off], largeur, s);
  }

  // Colour i (0..16): red in the low byte, then green, then blue.
  uint32_t couleur(int i) const { return u32(opt::Couleurs + 4 * size_t(i)); }
  void setCouleur(int i, uint32_t c) { setU32(opt::Couleurs + 4 * size_t(i), c); }

  std::string dossierHistorique(int i) const {
    return texte(opt::HistoriqueDossiers + size_t(i) * opt::LargeurTexte);
  }
  void setDossierHistorique(int i, std::string_view s) {
    setTexte(opt::HistoriqueDossiers + size_t(i) * opt::LargeurTexte, s);
  }
  std::string fichierHistorique(int i) const {
    return texte(opt::HistoriqueFichiers + size_t(i) * opt::LargeurTexte);
  }
  void setFichierHistorique(int i, std::string_view s) {
    setTexte(opt::HistoriqueFichiers + size_t(i) * opt::LargeurTexte, s);
  }

  // Relations level as a run reads it: a value outside 1..4 counts as 1.
  int baseRelations() const {
    int b = i16(opt::BaseRelations);
    return (b >= 1 && b <= 4) ? b : 1;
  }

  // True when the bytes form a valid options file (size, version, magic).
  static bool estValide(const uint8_t* donnees, size_t taille);
};

inline constexpr uint32_t couleurRVB(uint8_t r, uint8_t v, uint8_t b) {
  return uint32_t(r) | (uint32_t(v) << 8) | (uint32_t(b) << 16);
}

// Reads the options file. Returns false (and leaves `o` untouched) when the file
// cannot be opened, is short, or has another version or magic number.
bool lireFichierOptions(const std::filesystem::path& chemin, OptionsUtilisateur& o);

// Writes the 14920 bytes to a temporary file beside the target and renames it over
// the old file, so that a failed write never loses the previous options. Creates the
// folder and its parents when needed. Returns false on failure.
bool ecrireFichierOptions(const std::filesystem::path& chemin, const OptionsUtilisateur& o);

}  // namespace varlen
