/*
 * Builds the three closing buttons of a dialog and returns them with no click connected, so the
 * caller has to wire them itself.
 */
#include "dialogs/BoutonsDialogue.hpp"

#include <QHBoxLayout>
#include <QPushButton>

#include "dialogs/messages_dialogues.hpp"
#include "ui/textes.hpp"

namespace varlen {

BoutonsDialogue ajouterBoutonsDialogue(QWidget* dialogue, QBoxLayout* racine, const Textes& t,
                                       int messageValider) {
  BoutonsDialogue b;
  auto* ligne = new QHBoxLayout;
  // The stretch takes the spare width first, which pushes the buttons to the right.
  ligne->addStretch();
  b.valider = new QPushButton(t.msg(messageValider), dialogue);
  b.valider->setDefault(true);
  b.annuler = new QPushButton(t.msg(msgdlg::Annuler), dialogue);
  b.aide = new QPushButton(t.msg(msgdlg::Aide), dialogue);
  for (QPushButton* p : {b.valider, b.annuler, b.aide}) ligne->addWidget(p);
  racine->addLayout(ligne);
  return b;
}

}  // namespace varlen
