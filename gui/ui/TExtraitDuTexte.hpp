// The drawn text view: lays the analysed text out one screenful at a time, with its
// words coloured by category or by selection, either the whole text from a word
// position or only the propositions that hold the selected item (extracts). The
// drawing records where every word stands, so that a point maps back to the text.
#pragma once
#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "analysis/criteres.hpp"
#include "linguistic/mots.hpp"

class QPainter;

namespace varlen {

struct NoeudMot;
class PileMots;
struct SelectionTexte;

class TExtraitDuTexte {
 public:
  static constexpr int MAX_LIGNES = 202;
  static constexpr int MAX_BOITES = 95;
  static constexpr int32_t AUCUNE_LIMITE = 99999999;
  static constexpr int LARGEUR_ICONE = 16;
  // Extracts are drawn on one line while it holds fewer tokens than this.
  static constexpr int JETONS_PAR_LIGNE_EXTRAIT = 15;

  enum GenreBoite : uint8_t { BoiteMot = 0, BoiteTitreFichier = 1, BoiteIcone = 2 };

  struct Boite {
    int droite = 0;           // x reached after the token
    int32_t position = 0;     // word position
    uint8_t genre = BoiteMot;
    CategorieMot categorie;
    AttributsMot attributs{};
    const NoeudMot* noeud = nullptr;
  };
  struct Ligne {
    int haut = 0;
    int bas = 0;
    std::vector<Boite> boites;
  };

  struct Reglages {
    bool grandesPolices = false;        // option 588
    bool parProposition = false;        // option 602
    bool masquerNomsFichiers = false;   // option 645
    bool colorationSelective = true;    // option 572
    bool garderUnderscore = false;      // option 593
    std::array<QColor, 17> couleurs{};  // the options' colour table
  };

  TExtraitDuTexte();

  void setPile(const PileMots* pile) { pile_ = pile; }
  void setReglages(const Reglages& r);
  const Reglages& reglages() const { return reglages_; }
  // Name shown on the title line of file i (1-based) when several files were analysed.
  void setNomFichier(std::function<QString(uint16_t)> f, bool plusieursFichiers) {
    nomFichier_ = std::move(f);
    plusieursFichiers_ = plusieursFichiers;
  }

  // Colouring modes: the working colour table.
  void ColorationSyntaxique();
  void ColorationReferent();
  void ColorationSelective(const CriteresSurlignage& criteres);
  const std::array<QColor, 17>& couleursDeTravail() const { return travail_; }

  // The item shown in extract mode (null: none); the view keeps the pointer.
  void setSelection(const SelectionTexte* s) { selection_ = s; }
  const SelectionTexte* selection() const { return selection_; }
  void setModeExtraits(bool extraits);
  bool modeExtraits() const { return extraits_; }

  // Reading position: the first word drawn.
  const NoeudMot* debut() const { return debut_; }
  int32_t positionDebut() const;
  // First word whose position is at least p (in extract mode, the first proposition
  // holding the selection from there on).
  void allerA(int32_t p);
  void avancerProposition();
  void reculerProposition();
  void avancerPage();
  void reculerPage();
  // Back to the start of the text.
  void rembobiner();
  // Stop drawing once this position is passed (an episode); AUCUNE_LIMITE for none.
  void setLimite(int32_t p) { limite_ = p; }
  int32_t limite() const { return limite_; }
  // The word drawn underlined (0: none).
  void setPositionCourante(int32_t p) { positionCourante_ = p; }
  int32_t positionCourante() const { return positionCourante_; }

  // Lays the text out into `zone`; false when nothing could be drawn.
  bool Dessiner(QPainter& p, const QRect& zone, bool nouvelleLigneParProposition, bool icones);
  // Box under a point of the last drawing.
  std::optional<Boite> Toucher(int x, int y) const;

  const std::vector<Ligne>& lignes() const { return lignes_; }
  int propositionsDessinees() const { return propositionsDessinees_; }
  int32_t dernierePosition() const { return dernierePosition_; }
  int hauteurLigne() const { return hauteurLigne_; }
  QFont police() const;

  // The colour of a word under the current mode and selection, and whether it is the
  // black of "not coloured".
  QColor couleurMot(const NoeudMot& n) const;
  // The token drawn for a word: its punctuation spaced for display, then its form.
  QString jeton(const NoeudMot& n) const;

 private:
  const NoeudMot* premierMot() const;
  const NoeudMot* motALaPosition(int32_t p) const;
  QColor couleurCategorie(const CategorieMot& c) const;

  const PileMots* pile_ = nullptr;
  Reglages reglages_;
  std::array<QColor, 17> travail_{};
  std::function<QString(uint16_t)> nomFichier_;
  bool plusieursFichiers_ = false;
  const SelectionTexte* selection_ = nullptr;
  bool extraits_ = false;
  const NoeudMot* debut_ = nullptr;
  int32_t limite_ = AUCUNE_LIMITE;
  int32_t positionCourante_ = 0;

  std::vector<Ligne> lignes_;
  int hauteurLigne_ = 0;
  int propositionsDessinees_ = 0;
  int32_t dernierePosition_ = 0;
};

// Punctuation kept before a word, spaced for display: closing marks stick to the word
// before, opening marks to the word after, French high marks take a blank before; an
// apostrophe or a single hyphen joins the two words. `colle` tells that the token
// joins the previous one without a word gap.
QString ponctuationAffichee(std::string_view ponctuation, bool& colle);

}  // namespace varlen
