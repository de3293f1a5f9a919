// varlen: the window program.
#include <QApplication>

#include "frame/contexte.hpp"
#include "ui/TQenEditForm.hpp"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Varlen"));
  varlen::Contexte contexte;
  varlen::TQenEditForm fenetre(contexte);
  fenetre.show();
  return app.exec();
}
