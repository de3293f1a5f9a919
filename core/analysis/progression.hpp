// Progress steps of the analysis phase: each step moves the bar by one and asks the
// progress dialog whether to go on; a "no" sets the stop flag, which the running
// phase tests at its next check.
#pragma once
#include "frame/interfaces.hpp"

namespace varlen {

class Progression {
 public:
  explicit Progression(IJauge* jauge = nullptr) : jauge_(jauge) {}

  void setMaximum(long long n) {
    position_ = 0;
    if (jauge_) jauge_->setMaximum(n);
  }
  void setPosition(long long p) { position_ = p; }
  // One step; false (and the stop flag set) when the user asked to stop.
  bool pas() {
    ++position_;
    if (jauge_) {
      jauge_->majBarre(position_);
      if (!jauge_->peutContinuer()) arret_ = true;
    }
    return !arret_;
  }
  // Lets the user interface breathe during a long loop without moving the bar.
  bool verifier() {
    if (jauge_ && !jauge_->peutContinuer()) arret_ = true;
    return !arret_;
  }
  bool arret() const { return arret_; }
  void effacerArret() { arret_ = false; }
  void demanderArret() { arret_ = true; }
  long long position() const { return position_; }
  IJauge* jauge() const { return jauge_; }

 private:
  IJauge* jauge_;
  long long position_ = 0;
  bool arret_ = false;
};

}  // namespace varlen
