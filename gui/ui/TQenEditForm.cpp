#include "ui/TQenEditForm.hpp"

#include "frame/contexte.hpp"

namespace varlen {

TQenEditForm::TQenEditForm(Contexte& contexte, QWidget* parent)
    : QMainWindow(parent), contexte_(contexte) {
  setWindowTitle(QStringLiteral("Varlen"));
  resize(1100, 760);
}

}  // namespace varlen
