// The program's own message box: five kinds of button sets, an optional check box
// "Ne plus afficher ce message", the application icon and a decorative band. Only its
// buttons close it.
#pragma once
#include <QDialog>
#include <QPointer>
#include <functional>
#include <string_view>

#include "frame/interfaces.hpp"

class QCheckBox;
class QLabel;
class QPushButton;

namespace varlen {

class Textes;

class TMssBoxOk : public QDialog {
  Q_OBJECT
 public:
  enum class Genre {
    Information,     // OK
    Confirmation,    // OK, Annuler (focus Annuler)
    QuestionAnnuler, // Oui, Non, Annuler (focus Non)
    Question,        // Oui, Non (focus Non)
    QuestionOui,     // Oui, Non (focus Oui)
  };
  // Answers: the button pressed.
  enum Reponse { Oui = 1, Non = 2, Annuler = 3 };

  TMssBoxOk(const Textes& textes, Genre genre, const QString& texte, bool avecCase,
            QWidget* parent = nullptr);

  // Shows the box modally and returns the button pressed (Oui for "OK"); Annuler when
  // the box was closed otherwise. Safe when the box is deleted while it is shown.
  int executer();
  bool caseCochee() const;
  QString texte() const;
  Genre genre() const { return genre_; }
  // The buttons, in their row from left to right (tests press them).
  QList<QPushButton*> boutons() const { return boutons_; }

 protected:
  void paintEvent(QPaintEvent* e) override;
  void reject() override {}  // Escape and the window manager do not close the box
  void showEvent(QShowEvent* e) override;

 private:
  void ajouterBouton(const Textes& textes, int numeroMessage, int reponse, bool focus);

  Genre genre_;
  QLabel* texte_ = nullptr;
  QCheckBox* case_ = nullptr;
  QList<QPushButton*> boutons_;
};

// The message boxes of the window program: the core asks through IBoitesMessages,
// from the user-interface thread or from the thread of a run (the box is then shown
// on the user-interface thread and the run waits for the answer).
class BoitesMessagesQt final : public IBoitesMessages {
 public:
  BoitesMessagesQt(const Textes& textes, QWidget* parent) : textes_(textes), parent_(parent) {}
  void setParent(QWidget* parent) { parent_ = parent; }

  void information(std::string_view texte) override;
  bool confirmation(std::string_view texte) override;
  bool question(std::string_view texte) override;
  bool questionAvecCase(std::string_view texte, bool ouiParDefaut, bool& coche) override;
  int questionAvecAnnuler(std::string_view texte) override;
  void erreurSysteme(std::string_view texte) override;

  // Shows a box of the given kind on the user-interface thread; `coche`, when given,
  // asks for the check box and receives its state.
  int montrer(TMssBoxOk::Genre genre, const QString& texte, bool* coche = nullptr);

 private:
  const Textes& textes_;
  QPointer<QWidget> parent_;
};

// Runs `f` on the user-interface thread and waits for it when called from another.
void surFilInterface(const std::function<void()>& f);

}  // namespace varlen
