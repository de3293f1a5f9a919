/*
 * Lists the program, its folders, Qt and the document converters in a read-only grid, and copies
 * that grid as text. The constructor gathers the rows as string triples, builds the table from
 * them and wires the buttons; texte() reads the cells back from the table, so the copied text
 * matches the display.
 */
#include "dialogs/TInformationsInstallation.hpp"

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <filesystem>

#include "converters/convertisseurs.hpp"
#include "dialogs/messages_dialogues.hpp"
#include "frame/contexte.hpp"
#include "ui/textes.hpp"

namespace varlen {

TInformationsInstallation::TInformationsInstallation(Contexte& ctx, const Textes& t, QWidget* parent)
    : QDialog(parent) {
  setObjectName(QStringLiteral("InformationsInstallation"));
  setWindowTitle(t.msg(msgdlg::ComposantsInstalles));
  namespace fs = std::filesystem;
  const QString programme = depuisUtf8(ctx.etat.dossierProgramme);
  const QString dico = depuisUtf8((fs::path(ctx.etat.dossierProgramme) / "Dico").string());
  // Each row must have exactly three strings, as the filling loop indexes all three; an empty
  // string stands where there is no version or path. qVersion() gives the Qt library in use at run
  // time, not the one compiled against.
  QList<QStringList> lignes = {
      {QStringLiteral("Varlen"), QStringLiteral(VARLEN_VERSION_TEXTE), programme},
      {t.msg(68), QString(), dico},
      {t.msg(msgdlg::Scenario), QString(), depuisUtf8(ctx.etat.dossierScenario)},
      {t.msg(msgdlg::Delimiteurs), QString(), depuisUtf8(ctx.etat.dossierDelimiteurs)},
      {QStringLiteral("Qt"), QString::fromLatin1(qVersion()), QString()},
  };
  // Converters show their library in the version column and have no path.
  for (const Convertisseurs::Description& d : Convertisseurs::descriptions())
    lignes.append({depuisAnsi(d.nom) + QStringLiteral(" (") + depuisAnsi(d.extension) + QLatin1Char(')'),
                   depuisUtf8(d.bibliotheque), QString()});

  auto* racine = new QVBoxLayout(this);
  grille_ = new QTableWidget(int(lignes.size()), 3, this);
  grille_->setHorizontalHeaderLabels({t.msg(msgdlg::Nom), t.msg(msgdlg::Version), t.msg(msgdlg::Chemin)});
  grille_->verticalHeader()->hide();
  grille_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Every cell gets an item, even an empty one, because texte() dereferences them without a test.
  // The table owns the items.
  for (int r = 0; r < lignes.size(); ++r)
    for (int c = 0; c < 3; ++c) grille_->setItem(r, c, new QTableWidgetItem(lignes[r][c]));
  // The widths are measured on the content, so this follows the filling; the last column then
  // takes the remaining width.
  grille_->resizeColumnsToContents();
  grille_->horizontalHeader()->setStretchLastSection(true);
  racine->addWidget(grille_);
  auto* boutons = new QHBoxLayout;
  auto* copier = new QPushButton(t.msg(msgdlg::CopierPressePapiers), this);
  auto* ok = new QPushButton(t.msg(msgdlg::OK), this);
  ok->setDefault(true);
  boutons->addWidget(copier);
  boutons->addStretch();
  boutons->addWidget(ok);
  racine->addLayout(boutons);
  connect(copier, &QPushButton::clicked, this, [this] { QApplication::clipboard()->setText(texte()); });
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  resize(720, 380);
}

// Empty cells keep their tabs, so a row without a path still pastes as three columns: name, tab,
// version, tab, CR LF. The last row ends in CR LF as well.
QString TInformationsInstallation::texte() const {
  QString r;
  for (int l = 0; l < grille_->rowCount(); ++l) {
    QStringList cellules;
    for (int c = 0; c < 3; ++c) cellules << grille_->item(l, c)->text();
    r += cellules.join(QLatin1Char('\t')) + QStringLiteral("\r\n");
  }
  return r;
}

}  // namespace varlen
