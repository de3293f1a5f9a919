// The context window "Contexte": the analysed text around one word in a second,
// independent text view (the word underlined), the document that word comes from and
// its web address, and the commands that open the document, its folder or its page.
#pragma once
#include <QMainWindow>
#include <QString>
#include <cstdint>

class QLineEdit;
class QLabel;
class QScrollBar;
class QAction;

namespace varlen {

class Contexte;
class Textes;
class TQenEditForm;
class ImageTexte;

class TFormContexte : public QMainWindow {
  Q_OBJECT
 public:
  explicit TFormContexte(TQenEditForm& fenetre, QWidget* parent = nullptr);
  ~TFormContexte() override;

  // Shows the text from the first word whose position is at least `debut`, the word at
  // `courante` underlined, and the document of that word.
  void AfficherLeContexte(int32_t courante, int32_t debut);
  // The document of a word position: path, presence on disk, web address.
  void AfficherDocument(int32_t position);
  // The options changed (fonts, colours): redraw.
  void appliquerOptions();

  ImageTexte* image() const { return image_; }
  QString cheminDocument() const { return chemin_; }
  QString adresseWeb() const { return adresse_; }
  QLineEdit* champFichier() const { return fichier_; }
  QLineEdit* champUrl() const { return url_; }
  QAction* action(const QString& nom) const;
  // The word the commands act on: the hovered one, else the underlined one.
  int32_t positionCible() const;

 protected:
  void closeEvent(QCloseEvent* e) override;

 private:
  QAction* nouvelleAction(const QString& nom, const QString& texte, const QIcon& icone, const QKeySequence& touche = {});
  void OuvrirAvecVarlen();
  void OuvrirAvecSysteme();
  void OuvrirSurLeWeb();
  void LocaliserDossier();

  TQenEditForm& fenetre_;
  Contexte& ctx_;
  const Textes& textes_;
  ImageTexte* image_ = nullptr;
  QScrollBar* defilement_ = nullptr;
  QLineEdit* fichier_ = nullptr;
  QLineEdit* url_ = nullptr;
  QLabel* absent_ = nullptr;
  QString chemin_;
  QString adresse_;
  int32_t survol_ = -1;
  QList<QAction*> actions_;
};

}  // namespace varlen
