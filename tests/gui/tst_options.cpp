// The option dialogs opened through the main window's commands: changed, accepted and
// cancelled; the re-analysis they start; the Delimiters window; the analysis options
// opened by a document whose format is switched off; Qt's own texts in French.
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSlider>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>

#include "analysis/contexte_analyse.hpp"
#include "analysis/statistiques.hpp"
#include "dialogs/ChampEntier.hpp"
#include "dialogs/TDialogueDelimiteurs.hpp"
#include "dialogs/TDlgCouleurs.hpp"
#include "dialogs/TDlgOptionsGenerales.hpp"
#include "dialogs/TDlgOptionsGraphes.hpp"
#include "dialogs/TOptionsAnalyse.hpp"
#include "dialogs/TOptionsDesFiltresDeConversion.hpp"
#include "fenetre_test.hpp"
#include "frame/fichiers.hpp"
#include "frame/options.hpp"
#include "linguistic/pile_mots.hpp"
#include "outils_test.hpp"
#include "ui/TQenEditForm.hpp"
#include "ui/textes.hpp"
#include "ui/traductions_qt.hpp"

using namespace varlen;

namespace {
// Runs `f` on the first modal dialog of type D that opens (the code that opens it is
// blocked in exec() meanwhile).
template <class D>
void quandOuvert(std::function<void(D*)> f) {
  auto* minuterie = new QTimer;
  minuterie->setInterval(10);
  QObject::connect(minuterie, &QTimer::timeout, [minuterie, f] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* d = qobject_cast<D*>(w); d && d->isVisible()) {
        minuterie->stop();
        minuterie->deleteLater();
        f(d);
        return;
      }
  });
  minuterie->start();
}

void saisir(ChampEntier* c, const QString& t) {
  c->champ()->setText(t);
  emit c->modifie();
}
}  // namespace

class TestOptions : public QObject {
  Q_OBJECT
  std::unique_ptr<Contexte> ctx_;
  std::unique_ptr<outils_test::Dictionnaires> dicos_;
  std::unique_ptr<TQenEditForm> f_;
  std::unique_ptr<QTemporaryDir> dossier_;

  void ouvrirTexte() {
    f_->ouvrirFichiersChoisis({outils_test::fixture("marche.txt")}, 1);
    QVERIFY(f_->texteOk());
  }

 private slots:
  void init() {
    QVERIFY(outils_test::preparerContexte(ctx_, dicos_));
    dossier_ = std::make_unique<QTemporaryDir>();
    ctx_->etat.dossierDelimiteurs = dossier_->filePath(QStringLiteral("Delimiteurs")).toStdString();
    TOptionsAnalyse::avertissementAccepte() = false;
    QVERIFY(outils_test::montrerFenetre(*ctx_, f_));
  }
  void cleanup() {
    f_.reset();
    dicos_.reset();
    ctx_.reset();
  }

  // Every command that opens one of the dialogs is available.
  void commandesDisponibles() {
    for (const char* nom : {"OptionsAnalyse", "OptionsGenerales", "Delimiteurs"}) {
      QVERIFY2(f_->action(nom)->isEnabled(), nom);
      QVERIFY2(!f_->action(nom)->property("indisponible").toBool(), nom);
    }
    ouvrirTexte();
    for (const char* nom : {"Graphes", "Couleurs"}) QVERIFY2(f_->action(nom)->isEnabled(), nom);
    QCOMPARE(f_->action("Graphes")->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_G));
  }

  // Wrong thresholds keep the dialog open with the message; valid ones are stored and
  // the text is analysed again with them; "Annuler" and an untouched dialog change
  // nothing.
  void optionsAnalyseEtReanalyse() {
    ouvrirTexte();
    f_->ShowFunction(3);  // the references: shown again after the re-analysis
    QSignalSpy analyses(f_.get(), &TQenEditForm::analyseTerminee);
    outils_test::Robot robot;
    bool vu = false;
    quandOuvert<TOptionsAnalyse>([&](TOptionsAnalyse* d) {
      QCOMPARE(d->windowTitle(), QStringLiteral("Options d'analyse"));
      QVERIFY(d->radioNombre()->isChecked());
      QCOMPARE(d->champSeuilFreq()->texte(), QStringLiteral("2"));
      for (const char* faux : {"0", "1000", "abc"}) {
        saisir(d->champSeuilFreq(), QString::fromLatin1(faux));
        d->boutonAccepter()->click();
        QVERIFY(d->isVisible());
      }
      QCOMPARE(ctx_->options.i16(opt::SeuilMinimumMots), 2);  // nothing stored yet
      saisir(d->champSeuilFreq(), QStringLiteral("999"));
      d->champSeuilFreq()->pas(-1);  // the arrow: 998
      d->radioRelations(2)->click();
      d->propositions()->setValue(40);
      vu = true;
      d->boutonAccepter()->click();
    });
    f_->action("OptionsAnalyse")->trigger();
    QVERIFY(vu);
    QCOMPARE(robot.textes.size(), 3);
    QCOMPARE(robot.textes[0], QStringLiteral("Valeur(s) incorrecte(s).Le nombre de mots et la pertinence doivent être "
                                             "compris entre 1 et 999."));
    QCOMPARE(ctx_->options.i16(opt::SeuilMinimumMots), 998);
    QCOMPARE(ctx_->options.i16(opt::BaseRelations), 2);
    QCOMPARE(ctx_->options.i16(opt::QuantitePropositions), 40);
    // Re-analysed with the new threshold, the same document, results shown.
    QCOMPARE(analyses.size(), 1);
    QVERIFY(f_->texteOk());
    QCOMPARE(ctx_->analyse->seuilClasses, 998);
    QCOMPARE(ctx_->etat.fichierCourant, outils_test::fixture("marche.txt").toStdString());
    QCOMPARE(f_->etat().fonctionCourante, 3);
    QVERIFY(!ctx_->etat.reanalyseEnCours);

    // Cancelled after changes, and untouched then accepted: no change, no run.
    quandOuvert<TOptionsAnalyse>([&](TOptionsAnalyse* d) {
      saisir(d->champSeuilFreq(), QStringLiteral("5"));
      d->radioRelations(4)->click();
      d->boutonAnnuler()->click();
    });
    QVERIFY(!f_->OptionsAnalyseExecute(false));
    quandOuvert<TOptionsAnalyse>([&](TOptionsAnalyse* d) { d->boutonAccepter()->click(); });
    QVERIFY(!f_->OptionsAnalyseExecute(false));
    QCOMPARE(ctx_->options.i16(opt::SeuilMinimumMots), 998);
    QCOMPARE(analyses.size(), 1);
  }

  // The warning about the Scenario on all categories: asked once in a run; refused, it
  // unticks the box and keeps the dialog open.
  void avertissementScenario() {
    outils_test::Robot robot;
    robot.reponses = {TMssBoxOk::Annuler};
    quandOuvert<TOptionsAnalyse>([&](TOptionsAnalyse* d) {
      d->caseScenario()->click();
      d->boutonAccepter()->click();
      QVERIFY(d->isVisible());
      QVERIFY(!d->caseScenario()->isChecked());
      d->caseScenario()->click();
      robot.reponses = {TMssBoxOk::Oui};
      d->boutonAccepter()->click();
    });
    f_->OptionsAnalyseExecute(false);
    QCOMPARE(robot.textes.size(), 2);
    QVERIFY(robot.textes[0].startsWith(QStringLiteral("Vous avez coché [Utiliser l'ontologie")));
    QVERIFY(ctx_->options.commutateur(opt::ScenarioToutesCategories));
    quandOuvert<TOptionsAnalyse>([&](TOptionsAnalyse* d) {
      QVERIFY(d->caseScenario()->isChecked());
      d->boutonAccepter()->click();
    });
    f_->OptionsAnalyseExecute(false);
    QCOMPARE(robot.textes.size(), 2);  // not asked again
  }

  // The filters dialog from "Filtres de conversion actifs": XPS switched on, PDF off;
  // the analysis options show PDF as the filters left it; cancelling the analysis
  // options keeps what the filters stored and still reports the change.
  void filtresDeConversion() {
    QVERIFY(!ctx_->options.commutateur(opt::ConversionXps));
    bool vu = false;
    quandOuvert<TOptionsAnalyse>([&](TOptionsAnalyse* d) {
      QCOMPARE(d->pages()->currentIndex(), 1);
      QVERIFY(d->radioPdfOui()->isChecked());
      quandOuvert<TOptionsDesFiltresDeConversion>([&](TOptionsDesFiltresDeConversion* fd) {
        QCOMPARE(fd->windowTitle(), QStringLiteral("Statut des pilotes de conversion externes"));
        QCOMPARE(fd->liste()->count(), 7);
        fd->liste()->setCurrentRow(6);
        QVERIFY(fd->texteGrille().startsWith(QStringLiteral("Format\t.xps\r\nBibliothèque\tlibzip ")));
        QVERIFY(!fd->caseActif()->isChecked());
        fd->caseActif()->click();
        QCOMPARE(fd->caseActif()->text(), QStringLiteral("Actif"));
        fd->liste()->setCurrentRow(0);  // PDF
        fd->caseActif()->click();
        fd->liste()->setCurrentRow(2);  // Office 2007: off, then back to its default
        fd->caseActif()->click();
        QVERIFY(!fd->caseActif()->isChecked());
        fd->boutonRetablir()->click();
        QVERIFY(fd->caseActif()->isChecked());
        fd->boutonOK()->click();
      });
      d->boutonFiltres()->click();
      QVERIFY(d->radioPdfNon()->isChecked());
      vu = true;
      d->boutonAnnuler()->click();
    });
    QVERIFY(f_->OptionsAnalyseExecute(true));
    QVERIFY(vu);
    QVERIFY(ctx_->options.commutateur(opt::ConversionXps));
    QVERIFY(!ctx_->options.commutateur(opt::ConversionPdf));
    QVERIFY(!ctx_->options.commutateur(opt::FiltreOffice2007Inactif));
  }

  // A PDF with PDF conversion off: the message, then the analysis options on their
  // "Conversions" page; left off, nothing is analysed; switched on, the text opens.
  void documentDeFormatDesactive() {
    ctx_->options.setCommutateur(opt::ConversionPdf, false);
    QTemporaryDir d;
    const QString pdf = d.filePath(QStringLiteral("rapport.pdf"));
    QVERIFY(ecrireFichierAtomique(pdf.toStdString(), "%PDF-1.4\n"));
    outils_test::Robot robot;
    bool vu = false;
    quandOuvert<TOptionsAnalyse>([&](TOptionsAnalyse* o) {
      QCOMPARE(o->pages()->currentIndex(), 1);
      vu = true;
      o->boutonAnnuler()->click();
    });
    QVERIFY(!f_->OuvrirTexte(pdf, true, false));
    QVERIFY(vu);
    QCOMPARE(robot.textes.size(), 1);
    QVERIFY(robot.textes.first().startsWith(QStringLiteral("L'analyse des documents PDF est désactivée.")));
    QVERIFY(!f_->texteOk());

    // An XPS document names the format's switch; switching it on opens the document.
    const QString xps = QStringLiteral(VARLEN_TEST_DATA "/converters/document.xps");
    quandOuvert<TOptionsAnalyse>([&](TOptionsAnalyse* o) {
      quandOuvert<TOptionsDesFiltresDeConversion>([&](TOptionsDesFiltresDeConversion* fd) {
        fd->liste()->setCurrentRow(6);
        fd->caseActif()->click();
        fd->boutonOK()->click();
      });
      o->boutonFiltres()->click();
      o->boutonAccepter()->click();
    });
    f_->OuvrirTexte(xps, false, false);
    QVERIFY(robot.textes.size() >= 2);
    QVERIFY(robot.textes[1].startsWith(QStringLiteral("Le format de ce document est désactivé : ") + xps));
    QVERIFY(robot.textes[1].contains(QStringLiteral("Filtres de conversion actifs")));
    QVERIFY(ctx_->options.commutateur(opt::ConversionXps));
    QCOMPARE(ctx_->etat.fichierCourant, xps.toStdString());
  }

  // General options: a wrong memory threshold stores 8 with a message; the inverted
  // file-names switch; "Annuler" stores nothing.
  void optionsGenerales() {
    outils_test::Robot robot;
    quandOuvert<TDlgOptionsGenerales>([&](TDlgOptionsGenerales* d) {
      QCOMPARE(d->windowTitle(), QStringLiteral("Options générales"));
      QCOMPARE(d->pages()->currentIndex(), 0);
      QCOMPARE(d->champMemoire()->texte(), QStringLiteral("25"));
      QVERIFY(d->caseNomsFichiers()->isChecked());
      d->caseNomsFichiers()->click();
      d->radioPropositions()->click();
      d->radioTriAlpha()->click();
      saisir(d->champMemoire(), QStringLiteral("51"));
      d->boutonOK()->click();
    });
    f_->action("OptionsGenerales")->trigger();
    QCOMPARE(robot.textes, QStringList{QStringLiteral(
                               "Valeur incorrecte. La valeur doit être comprise entre 1 et 50. La valeur retenue est 8 Mo.")});
    QCOMPARE(ctx_->options.i16(opt::LimiteTaille), 8);
    QVERIFY(ctx_->options.commutateur(opt::MasquerNomsFichiers));
    QVERIFY(ctx_->options.commutateur(opt::VueParProposition));
    QVERIFY(ctx_->options.commutateur(opt::TriAlphabetique));

    const OptionsUtilisateur avant = ctx_->options;
    quandOuvert<TDlgOptionsGenerales>([&](TDlgOptionsGenerales* d) {
      QCOMPARE(d->pages()->currentIndex(), 1);
      d->caseConfirmer()->click();
      d->caseGrandesPolices()->click();
      saisir(d->champMemoire(), QStringLiteral("50"));
      d->boutonAnnuler()->click();
    });
    f_->OptionsGeneralesExecute(true);
    QVERIFY(ctx_->options.octets == avant.octets);
    QCOMPARE(robot.textes.size(), 1);
  }

  // Graph options: a stored maximum of 2 shows 8; each change is written at once;
  // "Annuler" puts back the kind (and redraws) but keeps the texture.
  void optionsGraphes() {
    ouvrirTexte();
    ctx_->options.setI16(opt::MaxObjetsGraphe, 2);
    ctx_->options.setI16(opt::TypeGraphe, 1);
    quandOuvert<TDlgOptionsGraphes>([&](TDlgOptionsGraphes* d) {
      QCOMPARE(d->windowTitle(), QStringLiteral("Options (Graphes)"));
      QCOMPARE(d->barreObjets()->value(), 8);
      QCOMPARE(d->etiquetteObjets()->text(), QStringLiteral("8"));
      QCOMPARE(ctx_->options.i16(opt::MaxObjetsGraphe), 8);
      QCOMPARE(d->radioType(5)->text(), QStringLiteral("Acteurs"));
      d->radioType(5)->click();
      QCOMPARE(ctx_->options.i16(opt::TypeGraphe), 5);
      QVERIFY(f_->action("GrapheActeurs")->isChecked());
      d->barreObjets()->setValue(40);
      QCOMPARE(ctx_->options.i16(opt::MaxObjetsGraphe), 40);
      d->radio3D()->click();
      d->caseRafales()->click();
      d->boutonAnnuler()->click();
    });
    f_->action("Graphes")->trigger();
    QCOMPARE(ctx_->options.i16(opt::TypeGraphe), 1);
    QCOMPARE(ctx_->options.i16(opt::MaxObjetsGraphe), 8);
    QCOMPARE(ctx_->options.u8(opt::RafalesReferencesSeules), 0);
    QVERIFY(ctx_->options.commutateur(opt::TextureGraphe3D) == true);
  }

  // Colours: "Modifier" through the colour chooser, "Rétablir", then "Annuler" puts
  // back the colours found at opening; the colouring mode.
  void couleurs() {
    ouvrirTexte();
    ctx_->options.setCouleur(2, couleurRVB(10, 20, 30));
    const OptionsUtilisateur avant = ctx_->options;
    quandOuvert<TDlgCouleurs>([&](TDlgCouleurs* d) {
      QCOMPARE(d->windowTitle(), QStringLiteral("Options (Couleurs)"));
      QCOMPARE(d->liste()->count(), 10);
      QCOMPARE(d->liste()->item(2)->text(), QStringLiteral("Connecteur"));
      d->liste()->setCurrentRow(2);
      d->choisirCouleur = [](const QColor& c) {
        if (c != QColor(10, 20, 30)) return QColor();
        return QColor(1, 2, 3);
      };
      d->boutonModifier()->click();
      QCOMPARE(ctx_->options.couleur(2), couleurRVB(1, 2, 3));
      d->boutonRetablir()->click();
      QCOMPARE(ctx_->options.couleur(2), couleurRVB(80, 80, 0));
      QCOMPARE(d->liste()->currentRow(), 0);
      d->radioSyntaxique()->click();
      QCOMPARE(ctx_->options.u8(opt::ColorationSelective), 0);
      d->boutonAnnuler()->click();
    });
    f_->action("Couleurs")->trigger();
    QVERIFY(ctx_->options.octets == avant.octets);

    quandOuvert<TDlgCouleurs>([&](TDlgCouleurs* d) {
      d->radioSyntaxique()->click();
      d->boutonOK()->click();
    });
    f_->CouleursExecute();
    QCOMPARE(ctx_->options.u8(opt::ColorationSelective), 0);
  }

  // The Delimiters window: one instance; markers added, all excluded, applied: the
  // file is saved in the Delimiters folder and the text analysed again without the
  // excluded part; "Annuler" returns to the saved list.
  void delimiteurs() {
    ouvrirTexte();
    const int32_t motsAvant = ctx_->pileMots.positionMax();
    QSignalSpy analyses(f_.get(), &TQenEditForm::analyseTerminee);
    f_->action("Delimiteurs")->trigger();
    TDialogueDelimiteurs* d = f_->dialogueDelimiteurs();
    QVERIFY(d && d->isVisible());
    QCOMPARE(d->windowTitle(), QStringLiteral("Délimiteurs"));
    QVERIFY(!d->boutonAppliquer()->isEnabled());
    d->champMot()->setText(QStringLiteral("Juge :"));
    d->boutonAjouter()->click();
    d->champMot()->setText(QStringLiteral("!!"));
    d->boutonAjouter()->click();  // beeps, nothing added
    d->champMot()->setText(QStringLiteral("marché"));
    d->boutonAjouter()->click();
    QCOMPARE(d->liste()->count(), 2);
    QCOMPARE(d->liste()->item(0)->text(), QStringLiteral("juge"));
    QCOMPARE(d->liste()->currentRow(), 1);
    QVERIFY(d->boutonAppliquer()->isEnabled());
    d->boutonToutExclure()->click();
    QCOMPARE(d->liste()->item(1)->checkState(), Qt::Checked);
    d->choisirEnregistrement = [] { return QStringLiteral("/ailleurs/entretien.txt"); };
    d->boutonAppliquer()->click();
    const std::string dlm = ctx_->etat.dossierDelimiteurs + "/entretien.dlm";
    QCOMPARE(lireFichierEntier(dlm).value_or("<absent>"), std::string("X#######\tjuge\r\nX#######\tmarch\xE9\r\n"));
    QCOMPARE(ctx_->options.texte(opt::FichierDelimiteurs), std::string("entretien.dlm"));
    QCOMPARE(d->windowTitle(), QStringLiteral("Délimiteurs : entretien.dlm"));
    QVERIFY(!d->modifie());
    QCOMPARE(analyses.size(), 1);
    QVERIFY(f_->texteOk());
    QVERIFY(ctx_->pileMots.positionMax() < motsAvant);
    QVERIFY(ctx_->statistiques->propositionsExclues > 0);

    // Changes discarded: back to the saved list.
    d->liste()->item(0)->setCheckState(Qt::Unchecked);
    d->boutonSupprimer()->click();
    QCOMPARE(d->liste()->count(), 1);
    d->boutonAnnuler()->click();
    QCOMPARE(d->liste()->count(), 2);
    QCOMPARE(d->liste()->item(0)->checkState(), Qt::Checked);
    QVERIFY(!d->modifie());

    // "Nouveau": no delimiters in force, the text analysed again in full.
    d->Nouveau();
    QCOMPARE(d->liste()->count(), 0);
    QVERIFY(ctx_->options.texte(opt::FichierDelimiteurs).empty());
    QCOMPARE(analyses.size(), 2);
    QCOMPARE(ctx_->pileMots.positionMax(), motsAvant);

    // "Ouvrir" reads the saved file again (a UTF-8 copy of it in another folder is
    // read too and kept in the Delimiters folder, the older file there becoming the
    // ".bak").
    QTemporaryDir ailleurs;
    const QString copie = ailleurs.filePath(QStringLiteral("entretien.dlm"));
    QVERIFY(ecrireFichierAtomique(copie.toStdString(), "N#######\tmarch\xC3\xA9\n"));
    d->choisirOuverture = [copie] { return copie; };
    d->Ouvrir();
    QCOMPARE(d->liste()->count(), 1);
    QCOMPARE(d->liste()->item(0)->text(), QStringLiteral("marché"));
    QCOMPARE(lireFichierEntier(dlm).value_or(""), std::string("N#######\tmarch\xE9\r\n"));
    QCOMPARE(lireFichierEntier(ctx_->etat.dossierDelimiteurs + "/entretien.bak").value_or(""),
             std::string("X#######\tjuge\r\nX#######\tmarch\xE9\r\n"));

    // An unreadable file: the message, the list and the file name unchanged.
    outils_test::Robot robot;
    d->choisirOuverture = [] { return QStringLiteral("/nulle/part/absent.dlm"); };
    d->Ouvrir();
    QCOMPARE(robot.textes.size(), 1);
    QCOMPARE(d->liste()->count(), 1);
    QCOMPARE(ctx_->options.texte(opt::FichierDelimiteurs), std::string("entretien.dlm"));

    // The command shows the same window again.
    d->hide();
    f_->action("Delimiteurs")->trigger();
    QCOMPARE(f_->dialogueDelimiteurs(), d);
    QVERIFY(d->isVisible());
  }

  // Qt's own dialogs speak French.
  void traductionsQt() {
    if (!chargerTraductionsQt(*QCoreApplication::instance(), QLocale(QLocale::English)))
      QSKIP("Qt's French translations are not installed (qt6-translations-l10n)");
    QDialogButtonBox boutons(QDialogButtonBox::Cancel | QDialogButtonBox::Open);
    QCOMPARE(boutons.button(QDialogButtonBox::Cancel)->text().remove(QLatin1Char('&')), QStringLiteral("Annuler"));
    QCOMPARE(boutons.button(QDialogButtonBox::Open)->text().remove(QLatin1Char('&')), QStringLiteral("Ouvrir"));
  }
};

QTEST_MAIN(TestOptions)
#include "tst_options.moc"
