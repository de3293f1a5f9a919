// varlen: the window program.
#include <QApplication>
#include <QCommandLineParser>
#include <cstdio>

#include "frame/contexte.hpp"
#include "ui/TQenEditForm.hpp"
#include "ui/traductions_qt.hpp"

// The contexte is declared before the window that receives it, so it is destroyed after the
// window. An early return before that point loads neither of them.
int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Varlen"));
  QApplication::setApplicationVersion(QStringLiteral(VARLEN_VERSION_TEXTE));
  QApplication::setOrganizationName(QStringLiteral("Hadrel-Labs"));
  QStringList arguments = app.arguments().mid(1);
  // Options match as whole arguments. Help is tested first, so "--version --help" prints the help;
  // both end with code 0 before translations or window exist.
  if (arguments.contains(QStringLiteral("--help"))) {
    std::printf(
        "Usage : varlen [-s[SCÉNARIO]] [-l] [-i] [-h<n><nom>] [-c<nom>] [-e<n>] [-f] [-r] [DOCUMENT]\n"
        "Analyse des textes en français : style, univers de référence, relations, rafales et épisodes.\n\n"
        "  DOCUMENT     document à analyser dès l'ouverture de la fenêtre\n"
        "  -l           le document est une liste de fichiers\n"
        "  -i           ne pas vérifier que le document existe\n"
        "  -s[NOM]      Scénario NOM.scn ; -s seul : aucun Scénario\n"
        "  -h<n><nom>   classe à sélectionner après l'analyse (n : 1 références, 2 univers 2,\n"
        "               3 univers 1, 4 Scénario)\n"
        "  -c<nom>      classe cible, sans sélection\n"
        "  --version    version du programme\n");
    return 0;
  }
  if (arguments.contains(QStringLiteral("--version"))) {
    std::printf("varlen %s\n", VARLEN_VERSION_TEXTE);
    return 0;
  }
  varlen::chargerTraductionsQt(app);
  varlen::Contexte contexte;
  varlen::TQenEditForm fenetre(contexte);
  // A false result ends the program before the window is shown or the event loop runs, with the
  // code the window gives.
  if (!fenetre.demarrer(QCoreApplication::applicationFilePath(), arguments)) return fenetre.codeSortie();
  fenetre.show();
  const int code = app.exec();
  // A non-zero event loop code wins; with 0, the window's own code is returned.
  return code != 0 ? code : fenetre.codeSortie();
}
