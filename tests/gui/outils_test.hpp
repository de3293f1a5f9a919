// Helpers of the widget tests: the program's catalogue, a robot that answers the
// message boxes as they open, and a text store built by hand.
#pragma once
#include <QApplication>
#include <QCheckBox>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <deque>
#include <string>

#include "frame/catalogue.hpp"
#include "frame/encodage.hpp"
#include "linguistic/pile_mots.hpp"
#include "ui/TMssBoxOk.hpp"

namespace outils_test {

// Loads the catalogue assembled by the build into `c`.
inline bool chargerCatalogue(varlen::Catalogue& c) {
  return c.charger(std::string(VARLEN_STAGE_DIR) + "/Messages/varlen.fr.txt");
}

// Answers every program message box that opens with the next planned answer
// (TMssBoxOk::Oui, Non or Annuler; "Oui" also presses "OK"), records its text, and
// ticks the check box when asked. Error boxes of the system kind are closed too.
class Robot : public QObject {
 public:
  Robot() {
    minuterie_.setInterval(15);
    QObject::connect(&minuterie_, &QTimer::timeout, [this] { regarder(); });
    minuterie_.start();
  }
  std::deque<int> reponses;
  bool cocher = false;
  QStringList textes;
  QList<varlen::TMssBoxOk::Genre> genres;
  QStringList erreurs;

 private:
  void regarder() {
    QWidget* w = QApplication::activeModalWidget();
    if (auto* b = qobject_cast<varlen::TMssBoxOk*>(w)) {
      if (!b->isVisible()) return;
      textes << b->texte();
      genres << b->genre();
      if (cocher)
        if (auto* c = b->findChild<QCheckBox*>()) c->setChecked(true);
      int voulu = reponses.empty() ? -1 : reponses.front();
      if (!reponses.empty()) reponses.pop_front();
      QPushButton* choisi = nullptr;
      for (QPushButton* bouton : b->boutons()) {
        const int r = bouton->property("reponse").toInt();
        if (r == voulu) choisi = bouton;
        if (voulu == -1 && bouton->isDefault()) choisi = bouton;
      }
      if (!choisi) choisi = b->boutons().constFirst();
      choisi->click();
      return;
    }
    if (auto* m = qobject_cast<QMessageBox*>(w)) {
      erreurs << m->text();
      m->accept();
    }
  }
  QTimer minuterie_;
};

// A text store built by hand: words with their category, status byte, classes and
// file, and proposition ends, with running positions.
class Texte {
 public:
  explicit Texte(varlen::PileMots& pile) : pile_(pile) {
    pile_.Creer();
    pile_.Vider();
  }
  varlen::NoeudMot* mot(const std::string& texte, uint8_t codeCategorie = varlen::code::Preposition,
                        const char* ponctuation = "") {
    varlen::AttributsMot a{};
    a.categorie.code = codeCategorie;
    return ajouter(texte, ponctuation, a);
  }
  varlen::NoeudMot* nom(const std::string& texte, uint32_t c1, uint8_t statut = 1, uint32_t c2 = 0,
                        uint32_t c3 = 0, uint32_t c4 = 0) {
    varlen::AttributsMot a{};
    a.categorie.code = varlen::code::Substantif;
    a.classement[0] = c1;
    a.classement[1] = c2;
    a.classement[2] = c3;
    a.classement[3] = c4;
    a.niveauReferent = statut;
    return ajouter(texte, "", a);
  }
  varlen::NoeudMot* fin(const char* ponctuation = ".") {
    varlen::AttributsMot a{};
    const bool ok = pile_.Ajouter("/", ponctuation, a, position_, fichier_, 0);
    if (!ok) QTest::qFail("Ajouter /", __FILE__, __LINE__);
    return pile_.fin()->precedent;
  }
  varlen::NoeudMot* ajouter(const std::string& texte, const char* ponctuation, const varlen::AttributsMot& a) {
    ++position_;
    const bool ok = pile_.Ajouter(varlen::utf8VersAnsi(texte), ponctuation, a, position_, fichier_, valeur_);
    if (!ok) QTest::qFail("Ajouter", __FILE__, __LINE__);
    return pile_.fin()->precedent;
  }
  void setFichier(uint16_t f) { fichier_ = f; }
  void setValeur(int32_t v) { valeur_ = v; }
  int32_t position() const { return position_; }

 private:
  varlen::PileMots& pile_;
  int32_t position_ = 0;
  uint16_t fichier_ = 1;
  int32_t valeur_ = 0;
};

}  // namespace outils_test
