/*
 * Leads the user through three pages and turns the answers into an installation choice. The pages
 * are 0 for the kind of installation, 1 for the data folder and 2 for the end; a single-user
 * choice skips page 1 in both directions. Page changes go through allerA, which keeps tabs, pages
 * and button states in step. choisir clears the result, runs the dialog and returns what
 * terminerClique stored, so a cancelled wizard returns nothing.
 */
#include "ui/TAssistantSetup.hpp"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QTabBar>
#include <QVBoxLayout>

#include "frame/interfaces.hpp"
#include "ui/icones.hpp"
#include "ui/messages_fenetre.hpp"
#include "ui/textes.hpp"

namespace varlen {

namespace {
// Message numbers given to Textes::msg. The folder message serves both as the second tab's title
// and as the label of the folder button.
constexpr int kCommencer = 748, kDossier = 635, kFin = 542;
constexpr int kAssistant = 625, kInstallation = 203;
constexpr int kPrecedent = 744, kSuivant = 745, kTerminer = 746, kAide = 616;
constexpr int kChoisirOption = 756, kIndiquezDossier = 681, kParametres = 894;
constexpr int kCreationImpossible = 3;

// The label wraps, so long translated texts do not widen the dialog; a bold one is also 15 %
// larger and serves as a page heading. The parent owns it.
QLabel* texte(const QString& t, QWidget* parent, bool gras = false) {
  auto* l = new QLabel(t, parent);
  l->setWordWrap(true);
  if (gras) {
    QFont f = l->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.15);
    l->setFont(f);
  }
  return l;
}
}  // namespace

QString TAssistantSetup::dossierDonnees(const QString& choisi, const QString& parametres, const QString& langue) {
  QString d = choisi;
  // With parametres "P" and langue "fr", "C:/" has 3 characters and gives "C:/P/Varlen/fr", while
  // "/home/a" has 7 and gives "/home/a/Varlen/fr".
  if (d.size() < 4) d = QDir(d).filePath(parametres);
  return QDir(QDir(d).filePath(QStringLiteral("Varlen"))).filePath(langue);
}

TAssistantSetup::TAssistantSetup(const Textes& textes, IBoitesMessages& boites, QWidget* parent)
    : QDialog(parent), textes_(textes), boites_(boites) {
  setObjectName(QStringLiteral("TAssistantSetup"));
  setWindowTitle(QStringLiteral("Varlen: ") + textes.msg(kAssistant) + QStringLiteral(" - ") + textes.msg(kInstallation));
  setWindowIcon(icone(Icone::Application));
  auto* couche = new QVBoxLayout(this);
  onglets_ = new QTabBar(this);
  // Tabs and pages must be added in the same order, since allerA uses one index for both.
  onglets_->addTab(textes.msg(kCommencer));
  onglets_->addTab(textes.msg(kDossier));
  onglets_->addTab(textes.msg(kFin));
  onglets_->setEnabled(false);  // the buttons move through the pages
  couche->addWidget(onglets_);
  pages_ = new QStackedWidget(this);
  couche->addWidget(pages_, 1);

  auto* p1 = new QWidget;
  auto* c1 = new QVBoxLayout(p1);
  c1->addWidget(texte(textes.msg(835), p1, true));
  c1->addWidget(texte(textes.msg(836), p1));
  c1->addWidget(texte(textes.msg(837), p1));
  mono_ = new QRadioButton(textes.msg(832), p1);
  multi_ = new QRadioButton(textes.msg(833), p1);
  // The group makes the two choices exclusive. Neither is checked at the start, a case that
  // suivantClique has to handle.
  groupe_ = new QButtonGroup(this);
  groupe_->addButton(mono_);
  groupe_->addButton(multi_);
  c1->addWidget(mono_);
  c1->addWidget(multi_);
  auto* attention = texte(textes.msg(838), p1);
  attention->setStyleSheet(QStringLiteral("color: #8a4b08;"));
  c1->addWidget(attention);
  c1->addStretch(1);
  pages_->addWidget(p1);

  auto* p2 = new QWidget;
  auto* c2 = new QVBoxLayout(p2);
  c2->addWidget(texte(textes.msg(839), p2));
  auto* ligne = new QHBoxLayout;
  ligne->addWidget(texte(textes.msg(840), p2));
  auto* bouton = new QPushButton(icone(Icone::Dossier), textes.msg(kDossier), p2);
  bouton->setToolTip(textes.msg(msg::CliquezMoi));
  ligne->addWidget(bouton);
  c2->addLayout(ligne);
  dossier_ = new QLineEdit(p2);
  dossier_->setReadOnly(true);
  c2->addWidget(dossier_);
  c2->addWidget(texte(textes.msg(841), p2));
  c2->addWidget(texte(textes.msg(842), p2));
  textes_exemple_ = new QCheckBox(textes.msg(834), p2);
  c2->addWidget(textes_exemple_);
  c2->addStretch(1);
  pages_->addWidget(p2);

  auto* p3 = new QWidget;
  auto* c3 = new QVBoxLayout(p3);
  c3->addWidget(texte(textes.msg(843), p3, true));
  c3->addStretch(1);
  pages_->addWidget(p3);

  auto* boutons = new QHBoxLayout;
  aide_ = new QPushButton(textes.msg(kAide), this);
  precedent_ = new QPushButton(QStringLiteral("< &") + textes.msg(kPrecedent), this);
  suivant_ = new QPushButton(QStringLiteral("&") + textes.msg(kSuivant) + QStringLiteral(" >"), this);
  terminer_ = new QPushButton(textes.msg(kTerminer), this);
  boutons->addWidget(aide_);
  boutons->addStretch(1);
  boutons->addWidget(precedent_);
  boutons->addWidget(suivant_);
  boutons->addWidget(terminer_);
  couche->addLayout(boutons);
  connect(suivant_, &QPushButton::clicked, this, &TAssistantSetup::suivantClique);
  connect(precedent_, &QPushButton::clicked, this, &TAssistantSetup::precedentClique);
  connect(terminer_, &QPushButton::clicked, this, &TAssistantSetup::terminerClique);
  connect(bouton, &QPushButton::clicked, this, &TAssistantSetup::dossierClique);
  // The chooser is looked up at each click, so a function assigned later replaces this one.
  // QFileDialog returns an empty string when the user cancels.
  choisirDossier = [this](const QString& depart) {
    return QFileDialog::getExistingDirectory(this, textes_.msg(kIndiquezDossier), depart);
  };
  resize(520, 380);
  // Must come after the controls are built: allerA reads the folder field and sets the buttons.
  allerA(0);
}

int TAssistantSetup::page() const { return pages_->currentIndex(); }

void TAssistantSetup::allerA(int page) {
  pages_->setCurrentIndex(page);
  onglets_->setCurrentIndex(page);
  precedent_->setEnabled(page > 0);
  suivant_->setEnabled(page < 2);
  // Finish is also open on page 1 once a folder is known, so page 2 can be left out.
  terminer_->setEnabled(page == 2 || (page == 1 && !dossier_->text().isEmpty()));
  terminer_->setDefault(page == 2);
  suivant_->setDefault(page < 2);
}

void TAssistantSetup::setDossierChoisi(const QString& d) {
  dossier_->setText(d);
  // Finish follows the field at once here, without a page change through allerA.
  terminer_->setEnabled(!d.isEmpty());
}

void TAssistantSetup::dossierClique() {
  const QString d = choisirDossier(QDir::homePath());
  setDossierChoisi(d);
}

void TAssistantSetup::suivantClique() {
  if (page() == 0) {
    if (mono_->isChecked()) return allerA(2);
    if (multi_->isChecked()) {
      // The documents folder is proposed only while the field is empty, so a folder picked earlier
      // survives going back and forth. The field is filled before allerA, which reads it to enable
      // Finish.
      if (dossier_->text().isEmpty())
        dossier_->setText(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
      return allerA(1);
    }
    boites_.information(versAnsi(textes_.msg(kChoisirOption)));
    return;
  }
  if (page() == 1) {
    if (dossier_->text().isEmpty()) dossierClique();
    // The field is tested again because the chooser may have been closed without a folder; the
    // wizard then stays on page 1.
    if (dossier_->text().isEmpty()) return;
    allerA(2);
  }
}

void TAssistantSetup::precedentClique() {
  // Mirrors the jump from 0 to 2 that suivantClique makes for a single user.
  if (page() == 2 && mono_->isChecked()) return allerA(0);
  if (page() > 0) allerA(page() - 1);
}

void TAssistantSetup::terminerClique() {
  ChoixInstallation c;
  if (mono_->isChecked()) {
    c.multiUtilisateur = false;
  } else {
    const QString d = dossierDonnees(dossier_->text(), textes_.msg(kParametres), textes_.msg(msg::NomLangue));
    // mkpath also succeeds when the folder already exists. On failure the dialog stays open and
    // choix_ is left unset, so the user can pick another folder or cancel.
    if (!QDir().mkpath(d)) {
      boites_.information(versAnsi(textes_.msg(kCreationImpossible)));
      return;
    }
    c.multiUtilisateur = true;
    c.dossierDonnees = versUtf8(d);
    c.copierTextesExemple = textes_exemple_->isChecked();
  }
  // Stored only once the folder exists, just before accept ends the exec call in choisir.
  choix_ = c;
  accept();
}

std::optional<ChoixInstallation> TAssistantSetup::choisir(const EtatCourant&) {
  // Drops the result of an earlier run; otherwise a cancel would return the old choice. The
  // controls themselves keep their earlier state.
  choix_.reset();
  allerA(0);
  exec();
  return choix_;
}

}  // namespace varlen
