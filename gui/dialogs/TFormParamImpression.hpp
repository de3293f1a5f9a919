// "Imprimer": the parts of the results to print, the colour switch, the printing
// font, the printer; prints each chosen part as its own job, shows a preview, or
// writes the whole report to a PDF file.
#pragma once
#include <QDialog>
#include <QFont>
#include <functional>
#include <memory>

#include "dialogs/ImpressionRapport.hpp"

class QCheckBox;
class QListWidget;
class QPushButton;
class QPrinter;
class QLabel;

namespace varlen {

class Contexte;
class Textes;

class TFormParamImpression : public QDialog {
  Q_OBJECT
 public:
  // `reglages` gives the text view and the graph; `aide` opens a help topic.
  TFormParamImpression(Contexte& ctx, const Textes& textes, ReglagesImpression reglages,
                       std::function<void(int)> aide, QWidget* parent = nullptr);
  ~TFormParamImpression() override;

  // The chosen sections, in check-list order.
  std::vector<int> sectionsCochees() const;
  void cocher(int section, bool coche);
  QListWidget* liste() const { return liste_; }
  QCheckBox* caseCouleurs() const { return couleurs_; }
  QFont police() const { return reglages_.police; }
  QString dernierMessage() const;

  // Writes every chosen section to a PDF file (through a temporary file renamed at the
  // end: no partial file); false with the reason shown in the dialog.
  bool ecrirePdf(const QString& chemin);
  // The buttons' handlers.
  void ButtonImprimerClick();
  void ButtonApercuClick();
  void ButtonPdfClick();
  void ButtonImprimanteClick();
  void ButtonPoliceClick();

 private:
  void enregistrer();
  ReglagesImpression reglagesCourants() const;
  void afficher(const QString& texte);

  Contexte& ctx_;
  const Textes& textes_;
  ReglagesImpression reglages_;
  std::function<void(int)> aide_;
  std::unique_ptr<QPrinter> imprimante_;
  QListWidget* liste_ = nullptr;
  QCheckBox* couleurs_ = nullptr;
  QLabel* etat_ = nullptr;
  QLabel* nomPolice_ = nullptr;
};

// Writes the report to a PDF file; false with `erreur` (French) when it could not be
// written. Shared by the dialog and the command line.
bool EcrireRapportPdf(Contexte& ctx, const ReglagesImpression& reglages, const std::vector<int>& sections,
                      const QString& chemin, QString& erreur, int* pages = nullptr);

}  // namespace varlen
