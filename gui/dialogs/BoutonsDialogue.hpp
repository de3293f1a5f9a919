// The row of main buttons that closes the option dialogs: the default button (OK or
// Accepter), Annuler and Aide, aligned to the right.
#pragma once

class QBoxLayout;
class QPushButton;
class QWidget;

namespace varlen {

class Textes;

struct BoutonsDialogue {
  QPushButton* valider = nullptr;  // the default button
  QPushButton* annuler = nullptr;
  QPushButton* aide = nullptr;
};

// Adds the row under `racine`; `messageValider` is the caption of the default button.
BoutonsDialogue ajouterBoutonsDialogue(QWidget* dialogue, QBoxLayout* racine, const Textes& t,
                                       int messageValider);

}  // namespace varlen
