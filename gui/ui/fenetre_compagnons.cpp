// The companion programs and plug-ins of the Outils menu: their items are made with the
// menu and filled at start-up, once the catalogue is read; they are started without
// waiting for them, with an argument list and never through a shell.
#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QProcess>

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

QString nomCompagnon(Compagnon c) { return QStringLiteral("Compagnon%1").arg(int(c)); }
QString nomGreffon(int n) { return QStringLiteral("Greffon%1").arg(n); }
}  // namespace

void TQenEditForm::ajouterCompagnons(QMenu* menu) {
  auto separateur = [&](const char* nom) {
    QAction* s = menu->addSeparator();
    s->setObjectName(nom);
    s->setVisible(false);
    actions_.push_back(s);
  };
  auto item = [&](const QString& nom, bool polvin) {
    QAction* a = menu->addAction(nom);
    a->setObjectName(nom);
    a->setVisible(false);
    connect(a, &QAction::triggered, this, [this, a, polvin] {
      QStringList arguments = a->property("arguments").toStringList();
      if (polvin) {
        // The items of the current result are handed over in a private temporary file.
        const QStringList lignes = texteOk() && listeItems_ ? listeItems_->lignes() : QStringList();
        if (!lignes.isEmpty()) {
          std::vector<std::string> items;
          for (const QString& l : lignes) items.push_back(versUtf8(ListeItems::nom(l)));
          const QString prefixe = QCoreApplication::applicationName().left(2);
          const auto f = EcrireListeTemporaire(items, QDir::tempPath().toStdString(), prefixe.toStdString());
          if (f.empty()) {
            boites_->montrer(TMssBoxOk::Genre::Information, textes_->msg(kMsgExecutionImpossible));
            return;
          }
          arguments << QString::fromStdString(f.string());
        }
      }
      lancerProgramme(a->property("programme").toString(), arguments);
    });
    actions_.push_back(a);
  };
  separateur("SeparateurCompagnons");
  item(nomCompagnon(Compagnon::Vrek), false);
  item(nomCompagnon(Compagnon::Harvell), false);
  for (int n = 1; n <= NOMBRE_GREFFONS; ++n) item(nomGreffon(n), false);
  separateur("SeparateurPolvin");
  item(nomCompagnon(Compagnon::Polvin), true);
  item(nomCompagnon(Compagnon::Holmbry), false);
}

void TQenEditForm::detecterCompagnons() {
  const QString dossier = QFileInfo(QCoreApplication::applicationFilePath()).absolutePath();
  const auto compagnons =
      DetecterCompagnons(dossier.toStdString(), qgetenv("PATH").toStdString(),
                         ReglagesLangue::codeFichier(ctx_.reglages.codeLangue()), versUtf8(textes_->msg(kMsgHarvell)));
  const auto greffons = DetecterGreffons(Registre(Registre::cheminMachine()));
  const SeparateursOutils s = separateursOutils(compagnons, greffons);
  action(QStringLiteral("SeparateurCompagnons"))->setVisible(s.avantCompagnons);
  action(QStringLiteral("SeparateurPolvin"))->setVisible(s.avantPolvin);
  for (int k = 0; k < NOMBRE_COMPAGNONS; ++k) {
    const ProgrammeCompagnon& c = compagnons[size_t(k)];
    QAction* a = action(nomCompagnon(Compagnon(k)));
    a->setText(QString::fromStdString(c.libelle));
    a->setProperty("programme", QString::fromStdString(c.executable.string()));
    a->setVisible(c.trouve);
  }
  for (int n = 1; n <= NOMBRE_GREFFONS; ++n) {
    const Greffon& g = greffons[size_t(n - 1)];
    QStringList arguments;
    for (const std::string& x : argumentsGreffon(g.options)) arguments << QString::fromStdString(x);
    QAction* a = action(nomGreffon(n));
    a->setText(QString::fromStdString(g.libelle));
    a->setProperty("programme", QString::fromStdString(g.chemin));
    a->setProperty("arguments", arguments);
    a->setVisible(g.visible);
  }
}

bool TQenEditForm::lancerProgramme(const QString& programme, const QStringList& arguments) {
  const QFileInfo f(programme);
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
