// State of the main window between commands (EtatFenetre).
#pragma once
#include <QString>
#include <cstdint>
#include <vector>

namespace varlen {

struct EtatFenetre {
  bool texteOk = false;           // a text is open and its results are shown
  int largeurResultats = 200;     // preferred results-panel width (200, 256, 288 or 340)
  int fonctionCourante = -1;      // index in the result function list
  int derniereFonction = -1;      // last function used
  QString cheminOuvert;           // chosen by Open, a drop or a history entry
  bool masqueActant = false;      // set when "Actant" is cleared
  bool masqueActe = false;        // set when "Acté" is cleared
  bool branchesMasquees = false;  // the Scenario list shows its first level only
  std::vector<int32_t> indexItems;  // class or entry number of each item line
  bool impressionEnCours = false;   // printing: most commands are refused
  bool delimiteursActifs = false;   // the last run filtered its text
};

}  // namespace varlen
