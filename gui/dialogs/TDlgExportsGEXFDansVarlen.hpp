// "Exports XML": writes the results of the analysis, seen through the Scenario, as
// GEXF graph files (ontology, relations, optionally the Documents x Concepts matrix)
// and the list of the documents, into a folder the user chooses. The export runs with
// the dialog alive: its steps show in the bottom panel and the "Quitter" button reads
// "Stop" while it runs.
#pragma once
#include <QDialog>
#include <functional>

#include "exports/gexf.hpp"
#include "frame/interfaces.hpp"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTreeWidget;

namespace varlen {

class Contexte;
class Textes;

class TDlgExportsGEXFDansVarlen : public QDialog, private IJauge {
  Q_OBJECT
 public:
  TDlgExportsGEXFDansVarlen(Contexte& ctx, const Textes& textes, QWidget* parent = nullptr);

  // "Exporter": checks the folder and the Scenario, runs the steps, writes the files;
  // true when the export completed.
  bool ButtonExporterClick();
  // "Quitter", or "Stop" while an export runs.
  void ButtonQuitterClick();

  // Where the files go (the folder chooser opens when the folder is empty, unless
  // `sansDialogue`).
  void setDossier(const QString& dossier, const QString& sousDossier);
  void setSansDialogue(bool v) { sansDialogue_ = v; }
  // Files opened when done, instead of handing them to the desktop (tests).
  void setOuvreur(std::function<void(const QString&)> f) { ouvreur_ = std::move(f); }

  QString messageEtat() const;
  QCheckBox* caseMatrice() const { return matrice_; }
  QCheckBox* caseOuvrirDossier() const { return ouvrirDossier_; }
  QCheckBox* caseAfficherResultat() const { return afficherResultat_; }
  QTreeWidget* stats() const { return stats_; }
  QTabWidget* pages() const { return pages_; }
  QPushButton* boutonExporter() const { return exporter_; }
  QPushButton* boutonQuitter() const { return quitter_; }
  bool enCours() const { return enCours_; }

 protected:
  void closeEvent(QCloseEvent* e) override;
  void reject() override;

 private:
  // The progress of the export, shown in the bottom panel.
  void setLibelle(int ligne, std::string_view texte, bool redessiner) override;
  void setValeur(int ligne, std::string_view texte) override;
  void setMaximum(long long n) override;
  void majBarre(long long position) override;
  bool peutContinuer() override;
  void laisserMessages() override;

  OptionsGexf optionsDuDialogue() const;
  void enregistrer();
  void choisirDossier();
  void montrerStats(const StatsGexf& s, bool matrice);
  void ouvrir(const QString& chemin);

  Contexte& ctx_;
  const Textes& textes_;
  QTabWidget* pages_ = nullptr;
  QLineEdit* dossier_ = nullptr;
  QLineEdit* sousDossier_ = nullptr;
  QCheckBox* ouvrirDossier_ = nullptr;
  QCheckBox* afficherResultat_ = nullptr;
  QCheckBox* reduction_ = nullptr;
  QCheckBox* sansIsoles_ = nullptr;
  QCheckBox* sansRacines_ = nullptr;
  QCheckBox* niveau_ = nullptr;
  QCheckBox* diacritiques_ = nullptr;
  QGroupBox* groupeMatrice_ = nullptr;
  QCheckBox* matrice_ = nullptr;
  QTreeWidget* stats_ = nullptr;
  QLabel* etat_ = nullptr;
  QPushButton* exporter_ = nullptr;
  QPushButton* quitter_ = nullptr;
  bool enCours_ = false;
  bool arret_ = false;
  bool sansDialogue_ = false;
  std::function<void(const QString&)> ouvreur_;
};

}  // namespace varlen
