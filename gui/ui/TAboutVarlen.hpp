// The about box: program icon and title, credits, conditions of use, the web site
// and the version line.
#pragma once
#include <QDialog>

namespace varlen {

class Textes;

// Version line from a product version (major, minor, release, build) and the file
// flags of the version information, as the about box writes it: "8.5.0" and " 0014"
// for 8, 5, 0, 20. Without version information the version is "?" and the build empty.
struct TexteVersion {
  QString version;
  QString build;
};
TexteVersion texteVersion(int majeure, int mineure, int revision, int build);
// "Version 8.5.0 (build 0014)" followed by " prototype" when `prototype`.
QString ligneVersion(const Textes& t, const TexteVersion& v, bool prototype);

class TAboutVarlen : public QDialog {
  Q_OBJECT
 public:
  TAboutVarlen(const Textes& textes, QWidget* parent = nullptr);
  QString texteVersionAffiche() const;

 private:
  QString version_;
};

}  // namespace varlen
