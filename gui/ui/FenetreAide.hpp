// The help window: the HTML pages shipped with the program (folder "help" of the
// program folder), opened on the page of a help context.
#pragma once
#include <QDialog>
#include <QString>

class QTextBrowser;

namespace varlen {

class Textes;

// Page name of a help context ("index.html" for 0 and unknown contexts).
QString pageAide(int contexte);

class FenetreAide : public QDialog {
  Q_OBJECT
 public:
  FenetreAide(const Textes& textes, const QString& dossierAide, QWidget* parent = nullptr);
  // Shows the page of a context; false when the page is missing.
  bool montrer(int contexte);
  QTextBrowser* navigateur() const { return navigateur_; }

 private:
  const Textes& textes_;
  QString dossier_;
  QTextBrowser* navigateur_ = nullptr;
};

}  // namespace varlen
