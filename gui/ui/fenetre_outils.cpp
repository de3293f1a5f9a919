// Commands of the main window that open other windows or programs: help, the about
// box, the web site, a second copy of the program.
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

#include "frame/contexte.hpp"
#include "frame/options.hpp"
#include "ui/FenetreAide.hpp"
#include "ui/TAboutVarlen.hpp"
#include "ui/TMssBoxOk.hpp"
#include "ui/TQenEditForm.hpp"
#include "ui/messages_fenetre.hpp"
#include "ui/textes.hpp"

namespace varlen {

QString TQenEditForm::dossierAide() const {
  QString programme = depuisUtf8(ctx_.etat.dossierProgramme);
  if (programme.isEmpty()) programme = QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(QStringLiteral(".."));
  return QDir(programme).absoluteFilePath(QStringLiteral("help"));
}

void TQenEditForm::ouvrirAide(int contexte) {
  if (!aide_) {
    aide_ = new FenetreAide(*textes_, dossierAide(), this);
    aide_->setAttribute(Qt::WA_DeleteOnClose);
  }
  aide_->montrer(contexte);
  aide_->show();
  aide_->raise();
  aide_->activateWindow();
}

void TQenEditForm::AProposExecute() {
  if (!aPropos_) aPropos_ = new TAboutVarlen(*textes_, this);
  aPropos_->exec();
}

void TQenEditForm::WebExecute() { QDesktopServices::openUrl(QUrl(QString::fromLatin1(ADRESSE_WEB))); }

void TQenEditForm::NouvelleFenetreExecute() {
  // The second copy reads the options as this one leaves them.
  if (!ctx_.etat.fichierOptions.empty()) ecrireFichierOptions(ctx_.etat.fichierOptions, ctx_.options);
  const QString programme = QCoreApplication::applicationFilePath();
  if (!QFileInfo::exists(programme)) {
    boites_->information(versAnsi(textes_->msg(msg::OuvertureImpossible)));
    return;
  }
  if (!QProcess::startDetached(programme, {}))
    boites_->information(versAnsi(textes_->msg(msg::ExecutionImpossible)));
}

}  // namespace varlen
