// The item list of the results panel: one owner-drawn line per class, relation,
// category, lemma or burst, with a colour swatch (or the Scenario tree) and its count.
#pragma once
#include <QColor>
#include <QListWidget>
#include <QStringList>
#include <vector>

namespace varlen {

class Textes;

struct LigneItem {
  QString texte;          // the line: columns separated by tabs (the name first)
  int32_t index = 0;      // class, relation, entry, lemma or burst number
  QColor couleur;         // swatch; invalid: the default colour
  int profondeur = -1;    // depth in the Scenario tree; -1 outside the tree
  bool aEnfants = false;  // a Scenario entry with sub-entries
  int compte = 0;         // the count, for the frequency order
};

// MIME type of an item dragged from the list (its name, UTF-8).
inline constexpr const char* MIME_ITEM = "application/x-varlen-item";

class ListeItems : public QListWidget {
  Q_OBJECT
 public:
  ListeItems(const Textes& textes, QWidget* parent = nullptr);

  // Fills the list; `arbre` draws the Scenario tree; `triable` allows sorting.
  void remplir(std::vector<LigneItem> lignes, bool arbre, bool triable);
  void vider();
  // Appends a line (used while the core fills the style and category views); false
  // when the list refuses it.
  bool ajouterLigne(const QString& texte, const QColor& couleur = QColor());
  // Alphabetical order, or the order the lines were filled in (by frequency; the
  // Scenario tree again) (lists that can be sorted only).
  void trier(bool alphabetique);
  bool triAlphabetique() const { return alphabetique_; }
  // Scenario tree: only the top-level entries ("Tout réduire") or all of them.
  void masquerBranches(bool masquer);
  bool branchesMasquees() const { return branchesMasquees_; }
  bool estArbre() const { return arbre_; }
  // The lines as shown (tabs kept), one per item.
  QStringList lignes() const;
  // Puts the lines on the clipboard; false on failure.
  bool copier();
  // Line and number of a row.
  const LigneItem* ligne(int row) const;
  // Name of a line: the text before the first tab.
  static QString nom(const QString& ligne);
  // Colour of the swatch of a row.
  void setCouleurLigne(int row, const QColor& c);
  // The item shown in the text gets the selection colour.
  void setItemMontre(int row);
  int itemMontre() const { return montre_; }
  void appliquerPolice(bool grandes);
  int hauteurLigne() const { return hauteur_; }
  QColor couleurSelection;  // colour of the item shown in the text
  QColor couleurDefaut;

 signals:
  void message(const QString& texte);
  // A word dragged from the text image was dropped on the list.
  void motDepose(const QByteArray& motAnsi);
  // Click in the expand column of the Scenario tree.
  void basculerBranches();

 protected:
  QMimeData* mimeData(const QList<QListWidgetItem*>& items) const override;
  QStringList mimeTypes() const override;
  void dragEnterEvent(QDragEnterEvent* e) override;
  void dragMoveEvent(QDragMoveEvent* e) override;
  void dropEvent(QDropEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;

 private:
  void afficher();

  const Textes& textes_;
  std::vector<LigneItem> toutes_;   // every line, in the current order
  std::vector<LigneItem> parFrequence_;  // the lines as filled (by frequency)
  std::vector<int> visibles_;       // indexes into toutes_ of the rows shown
  bool arbre_ = false;
  bool triable_ = false;
  bool alphabetique_ = false;
  bool branchesMasquees_ = false;
  int montre_ = -1;
  int hauteur_ = 14;
  friend class DelegueItems;
};

}  // namespace varlen
