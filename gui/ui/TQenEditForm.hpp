// The main window.
#pragma once
#include <QMainWindow>

namespace varlen {
class Contexte;

class TQenEditForm : public QMainWindow {
  Q_OBJECT
 public:
  explicit TQenEditForm(Contexte& contexte, QWidget* parent = nullptr);

 private:
  Contexte& contexte_;
};

}  // namespace varlen
