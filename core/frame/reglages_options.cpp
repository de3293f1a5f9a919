/*
 * Moves values between the options record and the dialogs through descriptor tables. A descriptor
 * gives an offset and a storage form, and valeurReglage and ecrireReglage translate through it in
 * opposite directions. Neither looks at min and max: typed text is checked by lireEntierBorne, and
 * the functions after it replace unusable stored values, of which only corrigerMaxObjetsGraphe
 * writes its replacement back.
 */
#include "frame/reglages_options.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace varlen {

int valeurReglage(const OptionsUtilisateur& o, const Reglage& r) {
  switch (r.stockage) {
    case Stockage::Commutateur: return o.commutateur(r.offset) ? 1 : 0;
    case Stockage::CommutateurInverse: return o.commutateur(r.offset) ? 0 : 1;
    case Stockage::Entier16: return o.i16(r.offset);
  }
  return 0;
}

void ecrireReglage(OptionsUtilisateur& o, const Reglage& r, int valeur) {
  switch (r.stockage) {
    case Stockage::Commutateur: o.setCommutateur(r.offset, valeur != 0); break;
    case Stockage::CommutateurInverse: o.setCommutateur(r.offset, valeur == 0); break;
    // The value is narrowed to 16 bits without clamping, so the caller must have applied min and
    // max.
    case Stockage::Entier16: o.setI16(r.offset, int16_t(valeur)); break;
  }
}

namespace {
using namespace reglage;
constexpr Reglage kAnalyse[] = {OptionSeuilFreq, SeuilFreq,        SeuilPert,       ConstRel,
                                PropRemarquables, ScenSurTtesCateg, ConvMsWordNatif, ConversionPDF};
constexpr Reglage kGenerales[] = {AffichePanelInfo, ConserverHistoFichiers, GrandesPolices,
                                  UnderscoreSurMotsComposes, AfficherLesNomsDesFichiers, ParProposition,
                                  SeuilMemoire, AssistantScen, ConfirmerSuppression, OuvrirScenDem,
                                  AjoutScenMajusc, FormesNonAccentueesDsScenario, TriScenarioAlpha};
constexpr Reglage kGraphes[] = {TypeGraphe, MaxObjetsGraphe, RafalesToutesCategories, Texture3D,
                                ColorationSelective};
constexpr LigneCouleur kLignesCouleurs[] = {{279, 11}, {132, 1},  {109, 2},  {121, 3},  {140, 4},
                                            {141, 5},  {739, 12}, {740, 13}, {735, 14}, {775, 15}};

// Relative luminance, 0 for black to 1 for white. Each sRGB channel is made linear before
// weighting; pure red, 0x0000FF, gives 0.2126.
double luminance(uint32_t c) {
  auto lineaire = [](uint32_t v) {
    // The mask drops the higher channels that the shifts by 8 and 16 leave in v.
    const double s = double(v & 0xFF) / 255.0;
    return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * lineaire(c) + 0.7152 * lineaire(c >> 8) + 0.0722 * lineaire(c >> 16);
}
}  // namespace

std::span<const Reglage> reglagesOptionsAnalyse() { return kAnalyse; }
std::span<const Reglage> reglagesOptionsGenerales() { return kGenerales; }
std::span<const Reglage> reglagesOptionsGraphes() { return kGraphes; }
std::span<const LigneCouleur> lignesCouleurs() { return kLignesCouleurs; }

std::optional<int> lireEntierBorne(std::string_view texte, int min, int max) {
  while (!texte.empty() && (texte.front() == ' ' || texte.front() == '\t')) texte.remove_prefix(1);
  while (!texte.empty() && (texte.back() == ' ' || texte.back() == '\t')) texte.remove_suffix(1);
  // from_chars accepts a leading minus but not a plus, so "+12" needs this to read as 12.
  if (!texte.empty() && texte.front() == '+') texte.remove_prefix(1);
  long valeur = 0;
  const auto [fin, ec] = std::from_chars(texte.data(), texte.data() + texte.size(), valeur);
  // The whole text must be consumed: "12a" stops at the "a" and is refused.
  if (texte.empty() || ec != std::errc() || fin != texte.data() + texte.size()) return std::nullopt;
  if (valeur < min || valeur > max) return std::nullopt;
  return int(valeur);
}

int baseRelationsAffichee(const OptionsUtilisateur& o) { return o.baseRelations(); }

int typeGrapheAffiche(const OptionsUtilisateur& o) {
  const int t = o.i16(opt::TypeGraphe);
  return t >= 1 && t <= 5 ? t : 2;
}

int seuilMemoireAffiche(const OptionsUtilisateur& o) {
  const int s = o.i16(opt::LimiteTaille);
  // Only the low side is replaced; a stored 60 is shown as 60.
  return s <= 0 ? 10 : s;
}

int seuilMemoireSaisi(std::string_view texte) {
  // An excess is not clamped: "60" gives 8, not 50.
  return lireEntierBorne(texte, reglage::SeuilMemoire.min, reglage::SeuilMemoire.max).value_or(8);
}

int corrigerMaxObjetsGraphe(OptionsUtilisateur& o) {
  const int n = o.i16(opt::MaxObjetsGraphe);
  if (n >= reglage::MaxObjetsGraphe.min && n <= reglage::MaxObjetsGraphe.max) return n;
  o.setI16(opt::MaxObjetsGraphe, 8);
  return 8;
}

double contrasteCouleurs(uint32_t a, uint32_t b) {
  const double la = luminance(a), lb = luminance(b);
  // Black against white gives 1.05 / 0.05 = 21; max and min make the order of the arguments
  // irrelevant.
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

}  // namespace varlen
