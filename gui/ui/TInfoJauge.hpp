// The progress dialog of a run: four rows of label and value, a bar and a Stop button
// that asks message 70 before it sets the stop flag. The core drives it through IJauge
// from the thread of the run; every change of the dialog is carried out on the
// user-interface thread, and the stop flag is read without waiting for it.
#pragma once
#include <QDialog>
#include <QPointer>
#include <array>
#include <atomic>
#include <memory>

#include "frame/interfaces.hpp"

class QLabel;
class QProgressBar;
class QPushButton;

namespace varlen {

class Textes;
class TMssBoxOk;

class TInfoJauge : public QDialog {
  Q_OBJECT
 public:
  static constexpr int LIGNES = 4;
  // `arret` receives the confirmed Stop (it is read by the thread of the run).
  TInfoJauge(const Textes& textes, std::atomic<bool>& arret, QWidget* parent);
  ~TInfoJauge() override;

  void setLibelle(int ligne, const QString& texte);
  void setValeur(int ligne, const QString& texte);
  void setMaximum(long long n);
  void majBarre(long long position);

  QString libelle(int ligne) const;
  QString valeur(int ligne) const;
  long long maximum() const { return maximum_; }
  long long position() const { return position_; }
  // Percentage shown by the bar (0..100).
  int pourcentage() const;
  QPushButton* boutonStop() const { return stop_; }

  bool arrete() const { return arret_.load(); }
  void setArrete(bool a) { arret_.store(a); }
  // Closes the Stop question if it is open (the run ended meanwhile).
  void fermerQuestion();

 protected:
  void paintEvent(QPaintEvent* e) override;
  void reject() override {}  // only Stop talks to the run
  void showEvent(QShowEvent* e) override;

 private:
  void stopClique();

  const Textes& textes_;
  std::array<QLabel*, LIGNES> libelles_{};
  std::array<QLabel*, LIGNES> valeurs_{};
  QProgressBar* barre_ = nullptr;
  QPushButton* stop_ = nullptr;
  QPointer<TMssBoxOk> question_;
  long long maximum_ = 1;
  long long position_ = 0;
  std::atomic<bool>& arret_;
};

// IJauge and IHoteJauge of the window program. The dialog is created on the
// user-interface thread; calls from the thread of a run are posted to it (the
// question boxes wait for the answer), and peutContinuer only reads the stop flag.
// Called on the user-interface thread itself, updates also let pending events run, so
// that a run on that thread keeps the window alive.
class HoteJaugeQt final : public IHoteJauge, public IJauge {
 public:
  HoteJaugeQt(const Textes& textes, QWidget* parent) : textes_(textes), parent_(parent) {}
  ~HoteJaugeQt() override;

  // IHoteJauge
  IJauge* ouvrirJauge(bool visible) override;
  void fermerJauge() override;
  IJauge* jauge() override { return ouverte_.load() ? this : nullptr; }

  // IJauge
  void setLibelle(int ligne, std::string_view texte, bool redessiner) override;
  void setValeur(int ligne, std::string_view texte) override;
  void setMaximum(long long n) override;
  void majBarre(long long position) override;
  bool peutContinuer() override;
  void laisserMessages() override;

  // The dialog while it exists (user-interface thread).
  TInfoJauge* dialogue() const { return dialogue_; }
  // Asks the run to stop as if Stop had been confirmed (closing the window).
  void demanderArret();

 private:
  void poster(std::function<void(TInfoJauge&)> f);

  const Textes& textes_;
  QPointer<QWidget> parent_;
  QPointer<TInfoJauge> dialogue_;
  std::atomic<bool> ouverte_{false};
  std::atomic<bool> arret_{false};
};

}  // namespace varlen
