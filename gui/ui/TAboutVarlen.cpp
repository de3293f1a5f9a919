/*
 * Builds the version text of the program and shows it in a modal dialog with the icon, credits,
 * conditions and web link. Four numbers go through texteVersion, which gives the version and the
 * build as two strings, and ligneVersion joins them with the translated words. The dialog's
 * constructor runs both once on the build-time macros and keeps the line in version_, which the
 * accessor hands back. Nothing changes after construction.
 */
#include "ui/TAboutVarlen.hpp"

#include <QDesktopServices>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

#include "ui/icones.hpp"
#include "ui/messages_fenetre.hpp"
#include "ui/textes.hpp"

#ifndef VARLEN_VERSION_MAJEURE
// The three numbers share one guard, so a build that defines the major number must define the
// minor and the revision too.
#define VARLEN_VERSION_MAJEURE 8
#define VARLEN_VERSION_MINEURE 5
#define VARLEN_VERSION_REVISION 0
#endif
#ifndef VARLEN_NUMERO_BUILD
// Build number and prototype flag have guards of their own and can be set separately from the
// version.
#define VARLEN_NUMERO_BUILD 0
#endif
#ifndef VARLEN_PROTOTYPE
#define VARLEN_PROTOTYPE 0
#endif

namespace varlen {

TexteVersion texteVersion(int majeure, int mineure, int revision, int build) {
  // A negative major number stands for missing version information.
  if (majeure < 0) return {QStringLiteral("?"), QString()};
  // High double word: at least four hexadecimal digits; its first digit, a point and
  // its fifth digit.
  const quint32 haut = (quint32(majeure) << 16) | quint32(mineure & 0xFFFF);
  // For 8 and 5 the double word is 0x00080005, written "80005": first digit "8", fifth digit "5".
  // A major number of 0 leaves four digits after padding, so the second figure falls back to "0".
  const QString h = QString::number(haut, 16).rightJustified(4, QLatin1Char('0'));
  QString v = h.left(1) + QLatin1Char('.') + (h.size() >= 5 ? h.mid(4, 1) : QStringLiteral("0"));
  // Low double word as five hexadecimal digits: the first one ends the version, the
  // other four are the build.
  const quint32 bas = (quint32(revision) << 16) | quint32(build & 0xFFFF);
  // For 0 and 20 this gives "14", padded to "00014": "0" ends the version and "0014" is the build.
  // Cutting to the last five digits keeps the split at the same place for larger numbers.
  const QString b = QString::number(bas, 16).rightJustified(5, QLatin1Char('0')).right(5);
  v += QLatin1Char('.') + b.left(1);
  return {v, QLatin1Char(' ') + b.mid(1)};
}

QString ligneVersion(const Textes& t, const TexteVersion& v, bool prototype) {
  // The build string brings its own leading blank, hence no blank after "(build". An empty build
  // gives "(build)".
  QString s = t.msg(msg::Version) + QLatin1Char(' ') + v.version + QStringLiteral(" (build") + v.build +
              QLatin1Char(')');
  if (prototype) s += QLatin1Char(' ') + t.msg(msg::Prototype);
  return s;
}

TAboutVarlen::TAboutVarlen(const Textes& textes, QWidget* parent) : QDialog(parent) {
  setWindowTitle(textes.msg(msg::APropos));
  setObjectName(QStringLiteral("TAboutVarlen"));
  auto* principal = new QVBoxLayout(this);
  auto* blanc = new QWidget(this);
  // A child widget does not paint its palette background by itself; without this the white set
  // below would not show.
  blanc->setAutoFillBackground(true);
  QPalette pal = blanc->palette();
  pal.setColor(QPalette::Window, Qt::white);
  blanc->setPalette(pal);
  auto* corps = new QHBoxLayout(blanc);
  corps->setContentsMargins(18, 18, 18, 18);
  corps->setSpacing(18);
  auto* icone = new QLabel(blanc);
  icone->setPixmap(image(Icone::Application, 64));
  icone->setAlignment(Qt::AlignTop);
  corps->addWidget(icone, 0, Qt::AlignTop);
  auto* textesCol = new QVBoxLayout;
  auto* titre = new QLabel(QStringLiteral("Varlen"), blanc);
  QFont f = titre->font();
  f.setPointSizeF(f.pointSizeF() * 1.8);
  f.setBold(true);
  titre->setFont(f);
  textesCol->addWidget(titre);
  auto* credits = new QLabel(textes.msg(msg::Credits), blanc);
  credits->setWordWrap(true);
  textesCol->addWidget(credits);
  auto* conditions = new QLabel(textes.msg(msg::Conditions), blanc);
  conditions->setWordWrap(true);
  conditions->setStyleSheet(QStringLiteral("color: #505866;"));
  textesCol->addWidget(conditions);
  // Both %1 marks are replaced by the same address, as the link target and as the visible text.
  auto* web = new QLabel(QStringLiteral("<a href=\"%1\">%1</a>").arg(QString::fromLatin1(ADRESSE_WEB)), blanc);
  web->setTextFormat(Qt::RichText);
  web->setCursor(Qt::PointingHandCursor);
  // QLabel emits this signal because it is not told to open external links itself; the desktop's
  // browser then gets the address.
  connect(web, &QLabel::linkActivated, this, [](const QString& lien) { QDesktopServices::openUrl(QUrl(lien)); });
  textesCol->addWidget(web);
  const TexteVersion v = texteVersion(VARLEN_VERSION_MAJEURE, VARLEN_VERSION_MINEURE, VARLEN_VERSION_REVISION,
                                      VARLEN_NUMERO_BUILD);
  version_ = ligneVersion(textes, v, VARLEN_PROTOTYPE != 0);
  auto* version = new QLabel(version_, blanc);
  version->setObjectName(QStringLiteral("Version"));
  textesCol->addWidget(version);
  textesCol->addStretch(1);
  corps->addLayout(textesCol, 1);
  principal->addWidget(blanc, 1);
  auto* ok = new QPushButton(textes.msg(680), this);
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  auto* rangee = new QHBoxLayout;
  rangee->addStretch(1);
  rangee->addWidget(ok);
  principal->addLayout(rangee);
  setMinimumWidth(440);
}

QString TAboutVarlen::texteVersionAffiche() const { return version_; }

}  // namespace varlen
