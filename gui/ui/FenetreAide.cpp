/*
 * Shows local HTML help pages in a text browser with back, forward and index buttons. montrer()
 * turns a context number into a file name through pageAide(), looks for it in the help folder,
 * then either loads it or displays a message with the path it tried. The index button takes the
 * same route as outside callers, so a missing index page is reported in the same way.
 */
#include "ui/FenetreAide.hpp"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTextBrowser>
#include <QToolButton>
#include <QVBoxLayout>

#include "ui/icones.hpp"
#include "ui/messages_fenetre.hpp"
#include "ui/textes.hpp"

namespace varlen {

QString pageAide(int contexte) {
  switch (contexte) {
    case 997: return QStringLiteral("style.html");
    case 916: return QStringLiteral("univers.html");
    case 963: return QStringLiteral("scenario.html");
    case 920: return QStringLiteral("relations.html");
    case 943: return QStringLiteral("categories.html");
    case 700: return QStringLiteral("episodes.html");
    case 917:
    case 740: return QStringLiteral("graphes.html");
    case 982: return QStringLiteral("couleurs.html");
    case 855: return QStringLiteral("installation.html");
    default: return QStringLiteral("index.html");
  }
}

FenetreAide::FenetreAide(const Textes& textes, const QString& dossierAide, QWidget* parent)
    : QDialog(parent), textes_(textes), dossier_(dossierAide) {
  setObjectName(QStringLiteral("FenetreAide"));
  setWindowTitle(textes.msg(msg::TitreAide));
  setWindowIcon(icone(Icone::Aide));
  setWindowFlag(Qt::WindowMaximizeButtonHint);
  auto* couche = new QVBoxLayout(this);
  auto* barre = new QHBoxLayout;
  auto* retour = new QToolButton(this);
  retour->setIcon(icone(Icone::Precedent));
  retour->setToolTip(textes.msg(msg::Precedent));
  auto* avance = new QToolButton(this);
  avance->setIcon(icone(Icone::Suivant));
  avance->setToolTip(textes.msg(msg::Suivant));
  auto* accueil = new QToolButton(this);
  accueil->setIcon(icone(Icone::Aide));
  accueil->setToolTip(textes.msg(msg::Index));
  barre->addWidget(retour);
  barre->addWidget(avance);
  barre->addWidget(accueil);
  barre->addStretch(1);
  couche->addLayout(barre);
  navigateur_ = new QTextBrowser(this);
  // Links that leave the local pages are opened by the desktop's own handler instead of inside
  // this browser.
  navigateur_->setOpenExternalLinks(true);
  // Relative names of images and linked pages are also looked up in the help folder.
  navigateur_->setSearchPaths({dossier_});
  couche->addWidget(navigateur_, 1);
  connect(retour, &QToolButton::clicked, navigateur_, &QTextBrowser::backward);
  connect(avance, &QToolButton::clicked, navigateur_, &QTextBrowser::forward);
  connect(accueil, &QToolButton::clicked, this, [this] { montrer(AIDE_INDEX); });
  // The browser's history drives the state of both buttons; they are disabled below because the
  // history starts empty.
  connect(navigateur_, &QTextBrowser::backwardAvailable, retour, &QToolButton::setEnabled);
  connect(navigateur_, &QTextBrowser::forwardAvailable, avance, &QToolButton::setEnabled);
  retour->setEnabled(false);
  avance->setEnabled(false);
  resize(720, 620);
}

bool FenetreAide::montrer(int contexte) {
  const QString chemin = QDir(dossier_).filePath(pageAide(contexte));
  // The existence test comes first so that the user sees the expected path and the caller gets
  // false.
  if (!QFileInfo::exists(chemin)) {
    navigateur_->setPlainText(textes_.msg(msg::PageAideAbsente) + QLatin1Char(' ') + chemin);
    return false;
  }
  navigateur_->setSource(QUrl::fromLocalFile(chemin));
  return true;
}

}  // namespace varlen
