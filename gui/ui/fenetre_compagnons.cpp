// The companion programs and plug-ins of the Outils menu: found at start-up, started
// without waiting for them, with an argument list and never through a shell.
#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QProcess>
#include <functional>

#include "frame/compagnons.hpp"
#include "frame/contexte.hpp"
#include "frame/registre.hpp"
#include "frame/reglages.hpp"
#include "ui/ListeItems.hpp"
#include "ui/TMssBoxOk.hpp"
#include "ui/TQenEditForm.hpp"
#include "ui/textes.hpp"

namespace varlen {

namespace {
constexpr int kMsgExecutionImpossible = 1;
constexpr int kMsgFichierAbsent = 2;
constexpr int kMsgHarvell = 980;
}  // namespace

// Builds the companion and plug-in entries of the menu once. Entries for programs that were not
// found are still added but hidden, so the object names and the entries in actions_ are the same
// on each machine.
void TQenEditForm::ajouterCompagnons(QMenu* menu) {
  const QString dossier = QFileInfo(QCoreApplication::applicationFilePath()).absolutePath();
  const auto compagnons =
      DetecterCompagnons(dossier.toStdString(), qgetenv("PATH").toStdString(),
                         ReglagesLangue::codeFichier(ctx_.reglages.codeLangue()), versUtf8(textes_->msg(kMsgHarvell)));
  const auto greffons = DetecterGreffons(Registre(Registre::cheminMachine()));
  // Each separator is hidden when its flag is false, so a group without visible entries need not
  // leave a stray line in the menu.
  const SeparateursOutils s = separateursOutils(compagnons, greffons);
  QAction* sep = menu->addSeparator();
  sep->setVisible(s.avantCompagnons);
  // Captures by reference, which is sound only because item is called inside this method and not
  // kept. The lancer it receives is kept by the connection, so those lambdas must capture by
  // value.
  auto item = [&](const QString& nom, const QString& texte, bool visible, std::function<void()> lancer) {
    QAction* a = menu->addAction(texte);
    a->setObjectName(nom);
    a->setVisible(visible);
    connect(a, &QAction::triggered, this, std::move(lancer));
    actions_.push_back(a);
  };
  for (int k : {int(Compagnon::Vrek), int(Compagnon::Harvell)}) {
    const ProgrammeCompagnon& c = compagnons[size_t(k)];
    // Copied into a QString because compagnons is gone when the user clicks; the lambda may hold
    // only this and its own copies.
    const QString programme = QString::fromStdString(c.executable.string());
    item(QStringLiteral("Compagnon%1").arg(k), QString::fromStdString(c.libelle), c.trouve,
         [this, programme] { lancerProgramme(programme, {}); });
  }
  for (int n = 0; n < NOMBRE_GREFFONS; ++n) {
    const Greffon& g = greffons[size_t(n)];
    QStringList arguments;
    for (const std::string& a : argumentsGreffon(g.options)) arguments << QString::fromStdString(a);
    const QString programme = QString::fromStdString(g.chemin);
    // Object names count from 1 while the array counts from 0: greffons[0] becomes Greffon1.
    item(QStringLiteral("Greffon%1").arg(n + 1), QString::fromStdString(g.libelle), g.visible,
         [this, programme, arguments] { lancerProgramme(programme, arguments); });
  }
  QAction* sep2 = menu->addSeparator();
  sep2->setVisible(s.avantPolvin);
  const ProgrammeCompagnon& polvin = compagnons[size_t(Compagnon::Polvin)];
  const QString programmePolvin = QString::fromStdString(polvin.executable.string());
  // The argument list is built at the click, not at start-up, because it depends on the results
  // present at that moment. Without a finished analysis or with an empty item list the program is
  // started with no argument.
  item(QStringLiteral("Compagnon%1").arg(int(Compagnon::Polvin)), QString::fromStdString(polvin.libelle), polvin.trouve,
       [this, programmePolvin] {
         // The items of the current result are handed over in a private temporary file.
         QStringList arguments;
         if (texteOk() && listeItems_ && !listeItems_->lignes().isEmpty()) {
           std::vector<std::string> items;
           for (const QString& l : listeItems_->lignes()) items.push_back(versUtf8(ListeItems::nom(l)));
           const QString prefixe = QCoreApplication::applicationName().left(2);
           const auto f = EcrireListeTemporaire(items, QDir::tempPath().toStdString(), prefixe.toStdString());
           // An empty path means the list could not be written. The program is then not started at
           // all, rather than opened without the items the user expects.
           if (f.empty()) {
             boites_->montrer(TMssBoxOk::Genre::Information, textes_->msg(kMsgExecutionImpossible));
             return;
           }
           arguments << QString::fromStdString(f.string());
         }
         lancerProgramme(programmePolvin, arguments);
       });
  const ProgrammeCompagnon& holmbry = compagnons[size_t(Compagnon::Holmbry)];
  const QString programmeHolmbry = QString::fromStdString(holmbry.executable.string());
  item(QStringLiteral("Compagnon%1").arg(int(Compagnon::Holmbry)), QString::fromStdString(holmbry.libelle),
       holmbry.trouve, [this, programmeHolmbry] { lancerProgramme(programmeHolmbry, {}); });
}

// Common end of the menu entries above. Returns true once the process has started, which says
// nothing about how it goes on; in both failure cases the user has already been told, so a caller
// need not show a second message.
bool TQenEditForm::lancerProgramme(const QString& programme, const QStringList& arguments) {
  const QFileInfo f(programme);
  // Tested at each click, since the file may have gone since the menu was built. It also lets the
  // message tell an absent file from one that is there but cannot be started.
  if (!f.exists()) {
    boites_->montrer(TMssBoxOk::Genre::Information, textes_->msg(kMsgFichierAbsent) + QStringLiteral(" : ") + programme);
    return false;
  }
  // Started on its own: the window never waits for it, and its end, whatever it is,
  // leaves the window as it was.
  if (!QProcess::startDetached(programme, arguments, f.absolutePath())) {
    boites_->montrer(TMssBoxOk::Genre::Information, textes_->msg(kMsgExecutionImpossible) + QStringLiteral(" : ") + programme);
    return false;
  }
  return true;
}

}  // namespace varlen
