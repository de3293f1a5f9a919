// The message boxes and the progress dialog of the command line: messages go to
// standard error in UTF-8; questions are answered by the policy chosen on the command
// line (by default the answer the box would have focused, the safe one); the progress
// bar is drawn on standard error when it is a terminal, and Ctrl+C while it is shown
// asks the running operation to stop (a second Ctrl+C ends the program).
#pragma once
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "frame/interfaces.hpp"

namespace varlen {

enum class PolitiqueReponses {
  Defaut,  // the focused button: Annuler, Non, or Oui for a question focused on Oui
  Oui,     // --oui: OK and Oui everywhere
  Non,     // --non: Annuler and Non everywhere
};

class BoitesConsole final : public IBoitesMessages {
 public:
  explicit BoitesConsole(PolitiqueReponses politique = PolitiqueReponses::Defaut,
                         std::FILE* sortie = stderr)
      : politique_(politique), sortie_(sortie) {}

  void information(std::string_view texte) override;
  bool confirmation(std::string_view texte) override;
  bool question(std::string_view texte) override;
  bool questionAvecCase(std::string_view texte, bool ouiParDefaut, bool& coche) override;
  int questionAvecAnnuler(std::string_view texte) override;
  void erreurSysteme(std::string_view texte) override;

 private:
  // Writes the question and the answer given; returns the answer.
  bool repondre(std::string_view texte, bool oui, const char* libelleOui, const char* libelleNon);
  void ecrire(const std::string& ligneUtf8);

  PolitiqueReponses politique_;
  std::FILE* sortie_;
};

class JaugeConsole final : public IJauge {
 public:
  // Draws only when `visible` and the stream is a terminal.
  JaugeConsole(bool visible, std::FILE* sortie = stderr);
  ~JaugeConsole() override;

  void setLibelle(int ligne, std::string_view texte, bool redessiner = false) override;
  void setValeur(int ligne, std::string_view texte) override;
  void setMaximum(long long n) override;
  void majBarre(long long position) override;
  bool peutContinuer() override;
  void laisserMessages() override {}

  long long maximum() const { return maximum_; }
  long long position() const { return position_; }
  // The line as drawn for a terminal of `largeur` columns (UTF-8).
  std::string ligne(int largeur) const;

 private:
  void dessiner(bool forcer);

  bool dessine_;
  std::FILE* sortie_;
  std::string libelles_[4], valeurs_[4];  // UTF-8
  long long maximum_ = 1, position_ = 0;
  int dernierPourcent_ = -1;
  long long dernierDessin_ = 0;  // milliseconds
};

class HoteJaugeConsole final : public IHoteJauge {
 public:
  explicit HoteJaugeConsole(std::FILE* sortie = stderr) : sortie_(sortie) {}
  ~HoteJaugeConsole() override { fermerJauge(); }
  IJauge* ouvrirJauge(bool visible) override;
  void fermerJauge() override;
  IJauge* jauge() override { return jauge_.get(); }

 private:
  std::FILE* sortie_;
  std::unique_ptr<JaugeConsole> jauge_;
};

// True once Ctrl+C was pressed while a progress bar was open (cleared when one opens).
bool arretDemandeConsole();

}  // namespace varlen
