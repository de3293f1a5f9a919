// What the core asks of a user interface. The window program and the command-line
// program implement these; the core never calls a GUI directly. All texts are
// Windows-1252, as everywhere inside the core.
#pragma once
#include <memory>
#include <string>
#include <string_view>

namespace varlen {

// Message boxes (TMssBoxOk): the five kinds, the optional check box
// "Ne plus afficher ce message", and the operating system's error box.
class IBoitesMessages {
 public:
  virtual ~IBoitesMessages() = default;
  virtual void information(std::string_view texte) = 0;
  // OK / Annuler, focus on Annuler; true when "Annuler" was pressed.
  virtual bool confirmation(std::string_view texte) = 0;
  // Oui / Non, focus on Non; true for "Oui".
  virtual bool question(std::string_view texte) = 0;
  // Oui / Non with the check box; focus on "Oui" when ouiParDefaut. `coche` receives
  // the state of the check box when the box closes.
  virtual bool questionAvecCase(std::string_view texte, bool ouiParDefaut, bool& coche) = 0;
  // Oui / Non / Annuler, focus on Non: 1 Oui, 2 Non, 3 Annuler.
  virtual int questionAvecAnnuler(std::string_view texte) = 0;
  // "Error - Erreur" box of the operating system (missing message, memory).
  virtual void erreurSysteme(std::string_view texte) = 0;

  bool questionNegative(std::string_view texte) { return !question(texte); }
};

// The progress dialog (TInfoJauge): four rows of label and value, a bar and Stop.
class IJauge {
 public:
  virtual ~IJauge() = default;
  virtual void setLibelle(int ligne, std::string_view texte, bool redessiner = false) = 0;
  virtual void setValeur(int ligne, std::string_view texte) = 0;
  // n <= 0 gives 1; the position goes back to 0.
  virtual void setMaximum(long long n) = 0;
  virtual void majBarre(long long position) = 0;
  // Lets pending events run, then answers false once the user confirmed Stop.
  virtual bool peutContinuer() = 0;
  virtual void laisserMessages() = 0;
};

// Opens and closes the progress dialog of a run; at most one exists at a time.
class IHoteJauge {
 public:
  virtual ~IHoteJauge() = default;
  virtual IJauge* ouvrirJauge(bool visible) = 0;
  virtual void fermerJauge() = 0;
  virtual IJauge* jauge() = 0;  // nullptr when none is open
};

// A progress dialog that shows nothing and never stops: used where no user is
// watching (tests, batch tools).
class JaugeMuette final : public IJauge {
 public:
  void setLibelle(int, std::string_view, bool) override {}
  void setValeur(int, std::string_view) override {}
  void setMaximum(long long) override {}
  void majBarre(long long) override {}
  bool peutContinuer() override { return true; }
  void laisserMessages() override {}
};

}  // namespace varlen
