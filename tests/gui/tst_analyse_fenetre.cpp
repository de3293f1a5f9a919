// A text opened through the Open command's path and analysed end to end with small
// dictionaries: function list, item lists, status panels, item clicks, the text view's
// hit test, the graphs, and bad input (empty or missing files, a stopped run).
#include <QCheckBox>
#include <QPainter>
#include <QListWidget>
#include <QScrollBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>
#include <fstream>
#include <map>

#include "analysis/contexte_analyse.hpp"
#include "converters/convertisseurs.hpp"
#include "dictionnaires_test.hpp"
#include "frame/options.hpp"
#include "graphs/TGrapheVarlen.hpp"
#include "linguistic/pile_mots.hpp"
#include "outils_test.hpp"
#include "ui/ImageGraphe.hpp"
#include "ui/ImageTexte.hpp"
#include "ui/ListeFichiers.hpp"
#include "ui/lemmes_fenetre.hpp"
#include "ui/ListeFonctions.hpp"
#include "ui/ListeItems.hpp"
#include "ui/TInfoJauge.hpp"
#include "ui/TQenEditForm.hpp"
#include "ui/textes.hpp"

using namespace varlen;

class TestAnalyseFenetre : public QObject {
  Q_OBJECT
  std::unique_ptr<Contexte> ctx_;
  std::unique_ptr<outils_test::Dictionnaires> dicos_;
  std::unique_ptr<TQenEditForm> f_;

  // Row of the item list whose name is `nom`; -1 when absent.
  int ligne(const QString& nom) const {
    const QStringList l = f_->listeItems()->lignes();
    for (int i = 0; i < l.size(); ++i)
      if (ListeItems::nom(l[i]) == nom) return i;
    return -1;
  }

 private slots:
  void init() {
    ctx_ = std::make_unique<Contexte>();
    QVERIFY(outils_test::chargerCatalogue(ctx_->catalogue));
    ctx_->catalogue.garderMessages();
    QVERIFY(ctx_->pileMots.Creer());
    dicos_ = std::make_unique<outils_test::Dictionnaires>();
    QVERIFY(dicos_->installer(*ctx_));
    ctx_->options.setI16(opt::SeuilMinimumMots, 2);
    f_ = std::make_unique<TQenEditForm>(*ctx_);
    f_->resize(1100, 760);
    f_->show();
    QVERIFY(QTest::qWaitForWindowExposed(f_.get()));
  }
  void cleanup() {
    f_.reset();
    dicos_.reset();
    ctx_.reset();
  }

  // Open: results, status panels, history, the enabled commands.
  void ouvrir() {
    const QString chemin = outils_test::fixture("marche.txt");
    f_->ouvrirFichiersChoisis({chemin}, 1);
    QVERIFY(f_->texteOk());
    const int32_t N = ctx_->pileMots.positionMax();
    QVERIFY(N > 300);
    QCOMPARE(f_->panneauMots(), QString::number(N));
    QCOMPARE(QString::fromStdString(ctx_->options.fichierHistorique(0)), chemin);
    QVERIFY(f_->action("HistoriqueFichier1")->isVisible());
    QVERIFY(f_->action("Fonction0")->isEnabled());
    QVERIFY(!f_->action("Imprimer")->property("indisponible").toBool());
    QVERIFY(f_->action("Imprimer")->isEnabled());
    QVERIFY(f_->action("Rapport")->isEnabled());
    QVERIFY(f_->action("ExportsGexf")->isEnabled());
    QVERIFY(f_->ongletsResultats()->isTabVisible(0));
    QVERIFY(f_->listeFonctions()->nombre() >= 11);
    QCOMPARE(f_->listeFonctions()->item(0)->text(), QStringLiteral("Style"));
    QCOMPARE(f_->listeFonctions()->item(10)->text(), QStringLiteral("Substantifs"));
    const int episodes = int(ctx_->analyse->rafales.episodes.size());
    QCOMPARE(f_->listeFonctions()->nombre(), 11 + episodes);
    QCOMPARE(f_->action("Episodes")->isEnabled(), episodes > 0);
    // The style view is shown first: fewer than 500 words.
    QCOMPARE(f_->etat().fonctionCourante, 0);
    QVERIFY(f_->listeItems()->lignes().contains(QStringLiteral("Tendances peu significatives")));
  }

  // Class lists: name, tab, count of four digits; a click shows the extracts.
  void classesEtExtraits() {
    f_->ouvrirFichiersChoisis({outils_test::fixture("marche.txt")}, 1);
    f_->ShowFunction(3);  // references
    QVERIFY(f_->derniereInfo().startsWith(QStringLiteral("Références utilisées : ")));
    const int r = ligne(QStringLiteral("voiture"));
    QVERIFY(r >= 0);
    const QString l = f_->listeItems()->lignes()[r];
    const int32_t f = ctx_->analyse->frequence(1, uint32_t(f_->listeItems()->ligne(r)->index));
    QCOMPARE(l, QStringLiteral("voiture\t%1").arg(f, 4, 10, QLatin1Char('0')));
    f_->ListBoxItemsClick(r);
    QCOMPARE(f_->derniereInfo(),
             QStringLiteral("J'ai trouvé %1 mots équivalents à \"voiture\", dans ce texte.").arg(l.section('\t', 1)));
    QCOMPARE(f_->ongletsTexte()->tabText(0), QStringLiteral("Extraits"));
    ImageTexte* image = f_->imageTexte();
    image->repaint();
    // Hit test: every word box of the drawing answers at its right edge, and a word of
    // the class is among them.
    bool classeVue = false;
    for (const auto& lg : image->extrait().lignes())
      for (const auto& b : lg.boites) {
        const auto t = image->boiteA(QPoint(b.droite - 1, (lg.haut + lg.bas) / 2));
        QVERIFY(t);
        QCOMPARE(t->position, b.position);
        if (b.noeud && b.genre == TExtraitDuTexte::BoiteMot &&
            b.noeud->attributs.classement[0] == uint32_t(f_->listeItems()->ligne(r)->index))
          classeVue = true;
      }
    QVERIFY(classeVue);
    QVERIFY(!image->boiteA(QPoint(5, image->height() + 5)));
    f_->action("ToutLeTexte")->trigger();
    QCOMPARE(f_->ongletsTexte()->tabText(0), QStringLiteral("Texte"));
  }

  // Actant filter: clearing "Actant" lists the classes mostly after the verb with their
  // percentage; clearing both checks the other box again.
  void filtreActant() {
    f_->ouvrirFichiersChoisis({outils_test::fixture("marche.txt")}, 1);
    f_->ShowFunction(3);
    const int avant = f_->listeItems()->count();
    QVERIFY(f_->caseActant()->isEnabled());
    f_->caseActant()->setChecked(false);
    for (const QString& l : f_->listeItems()->lignes()) QVERIFY(l.contains(QStringLiteral("%)")));
    QVERIFY(f_->listeItems()->count() <= avant);
    QVERIFY(f_->derniereInfo().startsWith(QStringLiteral("Acté: placé après le verbe. ")) ||
            f_->derniereInfo().startsWith(QStringLiteral("Actant: placé avant le verbe. ")));
    f_->caseActe()->setChecked(false);
    QVERIFY(f_->caseActant()->isChecked());
    QVERIFY(!f_->caseActe()->isChecked());
  }

  // Relations "(A > B)\tcount", lemma lists, categories and the star graph.
  void autresFonctions() {
    f_->ouvrirFichiersChoisis({outils_test::fixture("marche.txt")}, 1);
    f_->ShowFunction(5);
    QVERIFY(f_->listeItems()->count() > 0);
    const QString rel = f_->listeItems()->lignes().first();
    QVERIFY(QRegularExpression(QStringLiteral("^\\(.+ > .+\\)\\t\\d{4,}$")).match(rel).hasMatch());
    f_->ListBoxItemsClick(0);
    QVERIFY(f_->dernierMessage().startsWith(QStringLiteral("J'ai trouvé ")));
    QCOMPARE(f_->derniereInfo(),
             QStringLiteral("Relation : mots trouvés ensemble, dans le même ordre, et dans la même proposition."));
    f_->ShowFunction(8);  // verbs
    QVERIFY(ligne(QStringLiteral("rouler")) >= 0);
    f_->ListBoxItemsClick(ligne(QStringLiteral("rouler")));
    QVERIFY(f_->derniereInfo().contains(QStringLiteral(" occurrences du verbe \"rouler\" dans ce texte.")));
    f_->ShowFunction(7);  // all categories
    QVERIFY(f_->listeItems()->count() > 5);
    f_->choisirTypeGraphe(graphe::Aires);
    f_->ListBoxItemsClick(0);  // the "* Verbes :" header
    QCOMPARE(int(f_->selectionCourante().categorie), 1);
    f_->ShowFunction(6);
    QCOMPARE(int(ctx_->options.i16(opt::TypeGraphe)), graphe::Etoile);
  }

  // Each graph kind draws for a class selection and leaves its hit geometry.
  void graphes() {
    f_->ouvrirFichiersChoisis({outils_test::fixture("marche.txt")}, 1);
    f_->ShowFunction(3);
    f_->ListBoxItemsClick(ligne(QStringLiteral("voiture")));
    for (int type = 1; type <= 5; ++type) {
      f_->choisirTypeGraphe(type);
      QVERIFY(f_->panneauGraphe()->isVisible());
      f_->imageGraphe()->repaint();
      QCOMPARE(f_->graphe().type(), type);
      if (type == graphe::Aires || type == graphe::Acteurs) QVERIFY(f_->graphe().nombreObjets() > 0);
      if (type == graphe::Repartition) QVERIFY(!f_->graphe().comptesSecteurs().empty());
    }
    // The copy for the clipboard is drawn too.
    QVERIFY(f_->imageGraphe()->copierDansPressePapiers());
  }

  // An empty text: the single line "Texte vide ou illisible", the window usable.
  void texteVide() {
    QTemporaryDir d;
    const QString vide = d.filePath("vide.txt");
    std::ofstream(vide.toStdString());
    f_->ouvrirFichiersChoisis({vide}, 1);
    QCOMPARE(f_->listeFonctions()->count(), 1);
    QCOMPARE(f_->listeFonctions()->item(0)->text(), QStringLiteral("Texte vide ou illisible"));
    f_->ouvrirFichiersChoisis({outils_test::fixture("marche.txt")}, 1);
    QVERIFY(f_->listeFonctions()->nombre() >= 11);
  }

  // A file that cannot be read gives an empty text, not a crash.
  void fichierIllisible() {
    outils_test::Robot robot;
    f_->ouvrirFichiersChoisis({QStringLiteral("/nulle/part/absent.txt")}, 1);
    QVERIFY(f_->listeFonctions()->count() <= 1);
    QVERIFY(f_->action("FileOpen1")->isEnabled());
  }

  // Two files analysed together: title lines in the text, the documents line of the style.
  void deuxFichiers() {
    QTemporaryDir d;
    QFile::copy(outils_test::fixture("marche.txt"), d.filePath("a.txt"));
    QFile::copy(outils_test::fixture("marche.txt"), d.filePath("b.txt"));
    f_->ouvrirFichiersChoisis({d.filePath("a.txt"), d.filePath("b.txt")}, 1);
    QVERIFY(f_->texteOk());
    QVERIFY(f_->listeItems()->lignes().contains(QStringLiteral("2 fichier(s) sélectionné(s)")));
    f_->imageTexte()->repaint();
    const auto& lignes = f_->imageTexte()->extrait().lignes();
    QVERIFY(!lignes.empty());
    QCOMPARE(int(lignes.front().boites.front().genre), int(TExtraitDuTexte::BoiteTitreFichier));
  }

  // A click on a graph object chooses it in the item list and the information panel
  // too, as a click on its line would.
  void clicSurLeGraphe() {
    f_->ouvrirFichiersChoisis({outils_test::fixture("marche.txt")}, 1);
    f_->ShowFunction(3);
    f_->ListBoxItemsClick(ligne(QStringLiteral("voiture")));
    const uint32_t voiture = f_->selectionCourante().selection.a;
    for (int type : {graphe::Aires, graphe::Etoile}) {
      f_->ShowFunction(3);
      f_->ListBoxItemsClick(ligne(QStringLiteral("voiture")));
      f_->choisirTypeGraphe(type);
      f_->imageGraphe()->repaint();
      QRect cible;
      uint32_t classe = 0;
      for (const auto& o : f_->graphe().objets())
        if (o.classe != voiture) cible = o.rect, classe = o.classe;
      for (const auto& c : f_->graphe().cellules())
        if (c.classe != voiture) cible = c.rect, classe = c.classe;
      QVERIFY2(classe != 0, qPrintable(QString::number(type)));
      QTest::mouseClick(f_->imageGraphe(), Qt::LeftButton, Qt::NoModifier, cible.center());
      QCOMPARE(f_->selectionCourante().selection.a, classe);
      const LigneItem* l = f_->listeItems()->ligne(f_->listeItems()->currentRow());
      QVERIFY(l);
      QCOMPARE(uint32_t(l->index), classe);
      QCOMPARE(f_->listeItems()->itemMontre(), f_->listeItems()->currentRow());
      QVERIFY2(f_->derniereInfo().contains(QLatin1Char('"') + ListeItems::nom(l->texte) + QLatin1Char('"')),
               qPrintable(f_->derniereInfo()));
    }
  }

  // "Afficher tout le texte" hides the graph panel; the star graph of a lemma counts
  // the classes around its words; no selection, no star.
  void grapheEtToutLeTexte() {
    f_->ouvrirFichiersChoisis({outils_test::fixture("marche.txt")}, 1);
    // Nothing chosen yet: the star graph draws nothing but its background.
    f_->choisirTypeGraphe(graphe::Etoile);
    QImage image(QSize(400, 300), QImage::Format_RGB32);
    {
      QPainter p(&image);
      f_->graphe().Dessiner(p, image.rect(), -1, false);
    }
    bool uni = true;
    for (int y = 0; y < image.height() && uni; ++y)
      for (int x = 0; x < image.width() && uni; ++x) uni = image.pixel(x, y) == image.pixel(0, 0);
    QVERIFY(uni);
    f_->ShowFunction(8);  // verbs
    f_->ListBoxItemsClick(ligne(QStringLiteral("rouler")));
    f_->imageGraphe()->repaint();
    QVERIFY(!f_->graphe().cellules().empty());
    QVERIFY(f_->panneauGraphe()->isVisible());
    f_->action("ToutLeTexte")->trigger();
    QVERIFY(!f_->panneauGraphe()->isVisible());
    QVERIFY(!ctx_->options.commutateur(opt::PanneauGrapheVisible));
    f_->action("AfficherGraphe")->trigger();
    QVERIFY(f_->panneauGraphe()->isVisible());
  }

  // The "Fichiers" tab lists the documents of the last run however they were chosen;
  // the tooltip of a word gives its lemma, for nouns too.
  void fichiersDuRunEtLemmes() {
    QTemporaryDir d;
    QFile::copy(outils_test::fixture("marche.txt"), d.filePath("a.txt"));
    QFile::copy(outils_test::fixture("marche.txt"), d.filePath("b.txt"));
    f_->ouvrirFichiersChoisis({d.filePath("a.txt"), d.filePath("b.txt")}, 1);
    QCOMPARE(f_->listeFichiers()->chemins(), (QStringList{d.filePath("a.txt"), d.filePath("b.txt")}));
    f_->ouvrirFichiersChoisis({outils_test::fixture("marche.txt")}, 1);
    QCOMPARE(f_->listeFichiers()->chemins(), QStringList{outils_test::fixture("marche.txt")});
    std::map<std::string, std::string> lemmes;
    for (const NoeudMot* n = ctx_->pileMots.premier()->suivant; n && n->texte; n = n->suivant)
      if (!n->estFinProposition()) lemmes[std::string(n->mot())] = lemmeDuMot(*ctx_, *n);
    QCOMPARE(lemmes["voiture"], std::string("voiture"));
    QCOMPARE(lemmes["roule"], std::string("rouler"));
    QCOMPARE(lemmes["grande"], std::string("grand"));
    QCOMPARE(lemmes["dans"], std::string());
  }

  // The documents that gave no text are listed in one box after the run, with the
  // reason; the others are analysed.
  void rapportDeConversion() {
    Convertisseurs convertisseurs(*ctx_);
    f_->setConvertisseur(&convertisseurs);
    outils_test::Robot robot;
    const QString tronque = QStringLiteral(VARLEN_TEST_DATA "/converters/tronque.docx");
    f_->ouvrirFichiersChoisis({tronque, outils_test::fixture("marche.txt")}, 1);
    QVERIFY(f_->texteOk());
    QTRY_COMPARE(robot.textes.size(), 1);
    QVERIFY2(robot.textes[0].startsWith(QStringLiteral("Un document n'a pas été analysé :\ntronque.docx : Impossible de convertir")),
             qPrintable(robot.textes[0]));
    // No noise words from the compressed bytes.
    for (const NoeudMot* n = ctx_->pileMots.premier()->suivant; n && n->texte; n = n->suivant)
      QVERIFY2(n->estFinProposition() || n->fichier == 2, std::string(n->mot()).c_str());
    f_->ouvrirFichiersChoisis({outils_test::fixture("marche.txt")}, 1);
    QTest::qWait(50);
    QCOMPARE(robot.textes.size(), 1);  // a run without failures says nothing
    f_->setConvertisseur(nullptr);
  }

  // Stop: "Oui" to message 70 ends the run without results; the next Open works.
  void arret() {
    QTemporaryDir d;
    const QString gros = d.filePath("gros.txt");
    {
      std::ifstream source(outils_test::fixture("marche.txt").toStdString());
      const std::string texte((std::istreambuf_iterator<char>(source)), std::istreambuf_iterator<char>());
      std::ofstream sortie(gros.toStdString());
      for (int i = 0; i < 600; ++i) sortie << texte;
    }
    outils_test::Robot robot;
    robot.reponses = {TMssBoxOk::Oui};
    QTimer::singleShot(0, this, [this] {
      // Press Stop as soon as the progress dialog is there.
      auto* t = new QTimer(this);
      connect(t, &QTimer::timeout, this, [this, t] {
        if (TInfoJauge* j = f_->hoteJauge().dialogue()) {
          t->stop();
          t->deleteLater();
          j->boutonStop()->click();
        }
      });
      t->start(5);
    });
    f_->ouvrirFichiersChoisis({gros}, 1);
    QVERIFY(!f_->texteOk());
    QCOMPARE(robot.textes.value(0), QStringLiteral("Voulez-vous vraiment arrêter le traitement ?"));
    f_->ouvrirFichiersChoisis({outils_test::fixture("marche.txt")}, 1);
    QVERIFY(f_->texteOk());
  }
};

QTEST_MAIN(TestAnalyseFenetre)
#include "tst_analyse_fenetre.moc"
