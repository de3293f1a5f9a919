// The criteria parser of the word dialog: the typed line is cut into criteria, the
// neighbouring criteria that the lexicon knows together are joined into locutions, and
// every criterion is resolved into its senses (the Scenario groups that hold it, its
// noun lemma, its grammatical readings, the classes of each of its meanings at the
// three levels). The checked sense is what a search or a Scenario insertion uses.
//
// Texts are Windows-1252, as everywhere inside the core.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "linguistic/mots.hpp"

namespace varlen {

class Contexte;

struct CritereMot {
  static constexpr int MAX_CRITERES = 100;
  static constexpr size_t LONGUEUR_MAX = 80;
  std::string texte;
  char operateur = 0;         // '+', ',', '-' or 0 (none)
  std::string operateursVus;  // the operator characters met before it (at most 8)
};

// Levels of a sense.
namespace niveau_sens {
inline constexpr int16_t Mot = 0;        // the word itself, or one of its readings
inline constexpr int16_t Groupe = 4;     // a Scenario group
inline constexpr int16_t Substantif = 6; // the noun lemma
}  // namespace niveau_sens

struct SensMot {
  std::string ligne;   // the line shown in the list (without the operator)
  std::string texte;   // the class name, lemma or word taken when the sense is chosen
  std::array<uint32_t, 4> classes{};  // levels 1, 2, 3 and the Scenario group
  CategorieMot categorie;
  int16_t niveau = niveau_sens::Mot;  // 0, 1..3 classes, 4 Scenario group, 6 noun lemma
  int32_t groupe = 0;                 // level 4: the Scenario class
  int32_t lemme = 0;                  // noun row, verb or adjective lemma number (0: none)
  char operateur = '+';
  bool preselectionne = false;
  bool desactive = false;
  int critere = 0;  // index of its criterion

  // A reading of a verb or an adjective, chosen through its lemma.
  bool estLectureLemme() const {
    return niveau == niveau_sens::Mot && lemme > 0 &&
           (categorie.code == code::Verbe || categorie.code == code::Adjectif);
  }
};

// Cutting and joining: what does not need the dictionaries' meanings.
class TParseCmdCriteres {
 public:
  static constexpr int MAX_SENS = 201;
  static constexpr int MAX_RESOLUS = 20;
  static constexpr int TAILLE_ANNEAU = 100;

  explicit TParseCmdCriteres(Contexte& ctx) : ctx_(ctx) {}
  virtual ~TParseCmdCriteres() = default;
  TParseCmdCriteres(const TParseCmdCriteres&) = delete;
  TParseCmdCriteres& operator=(const TParseCmdCriteres&) = delete;

  // Fills the criteria and the senses of a typed line (Windows-1252). False when the
  // line holds no criterion.
  bool Analyser(std::string_view ligne);
  const std::vector<CritereMot>& criteres() const { return criteres_; }
  const std::vector<SensMot>& sens() const { return sens_; }

  // The sense `index` was checked: its four class numbers go into the recent senses.
  void Choisir(int index);
  // A meaning with these classes was chosen recently.
  bool estRecent(const std::array<uint32_t, 4>& classes) const;
  void oublierRecents() { anneau_.clear(), prochain_ = 0; }

  // Cutting alone (the criteria before joining), for the tests and the dialog.
  static std::vector<CritereMot> Decouper(std::string_view ligne);

 protected:
  // Whether the lexicon knows a joined form (a locution).
  virtual bool locutionConnue(std::string_view forme) const;
  // Appends the senses of one criterion.
  virtual void resoudre(int indexCritere) = 0;
  void joindreLocutions();
  bool ajouterSens(SensMot s);

  Contexte& ctx_;
  std::vector<CritereMot> criteres_;
  std::vector<SensMot> sens_;
  std::vector<std::array<uint32_t, 4>> anneau_;
  size_t prochain_ = 0;
};

// The resolution of the criteria against the lexicon, the semantic dictionary, the
// lemma indexes, the noun dictionary and the Scenario of the context.
class TScenParser final : public TParseCmdCriteres {
 public:
  explicit TScenParser(Contexte& ctx) : TParseCmdCriteres(ctx) {}

 protected:
  void resoudre(int indexCritere) override;

 private:
  void sensScenario(const CritereMot& c, std::string_view mot, int index);
  bool sensSubstantif(const CritereMot& c, std::string_view mot, int index);
  bool sensLectures(const CritereMot& c, std::string_view mot, int index);
  bool sensClasses(const CritereMot& c, std::string_view mot, int index);
  void groupeDuLemme(const SensMot& lecture, int index);
  SensMot nouveau(const CritereMot& c, int index) const;
};

}  // namespace varlen
