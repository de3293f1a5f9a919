// The copy-text window "Copier": a plain-text rendition of the analysed text (from 500
// words before the current word) or of the current extracts (the matching words in
// bold) in an editable box, from which the user copies passages or searches a word.
#pragma once
#include <QDialog>
#include <cstdint>

class QTextEdit;
class QAction;

namespace varlen {

class Contexte;
class Textes;
class TQenEditForm;

class TFormCopierTexte : public QDialog {
  Q_OBJECT
 public:
  explicit TFormCopierTexte(TQenEditForm& fenetre, QWidget* parent = nullptr);
  ~TFormCopierTexte() override;

  // Fills the box from the word at `position`, in extract mode when `extraits` and the
  // main view shows extracts.
  void ChargerTexteSelectionne(int32_t position, bool extraits);
  // "Copier": the selection of two characters or more, one character as it is, or the
  // whole box when nothing is selected.
  void Copier();
  // "Chercher": the word dialog with the selection.
  void Chercher();

  QTextEdit* boite() const { return boite_; }
  QAction* action(const QString& nom) const;

 private:
  void menuContextuel(const QPoint& p);

  TQenEditForm& fenetre_;
  Contexte& ctx_;
  const Textes& textes_;
  QTextEdit* boite_ = nullptr;
  QList<QAction*> actions_;
};

}  // namespace varlen
