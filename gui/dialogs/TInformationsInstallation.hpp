// The installed components in a three-column grid (name, version, path) that can be
// copied to the clipboard: the program, the dictionaries, the Scenario and Delimiters
// folders and the document converters with their libraries.
#pragma once
#include <QDialog>

class QTableWidget;

namespace varlen {

class Contexte;
class Textes;

class TInformationsInstallation : public QDialog {
  Q_OBJECT
 public:
  TInformationsInstallation(Contexte& ctx, const Textes& textes, QWidget* parent = nullptr);
  QTableWidget* grille() const { return grille_; }
  // The grid as tab-separated lines ending in CR LF.
  QString texte() const;

 private:
  QTableWidget* grille_ = nullptr;
};

}  // namespace varlen
