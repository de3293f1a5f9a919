// The five graphs drawn into an image of fixed size: the geometry each leaves for
// hit-testing, hover texts and clicks, and the rules of their layouts.
#include <QImage>
#include <QPainter>
#include <QtTest>

#include "analysis/classification.hpp"
#include "analysis/contexte_analyse.hpp"
#include "frame/catalogue.hpp"
#include "frame/options.hpp"
#include "graphs/TGrapheVarlen.hpp"
#include "linguistic/pile_mots.hpp"
#include "outils_test.hpp"
#include "ui/textes.hpp"

using namespace varlen;

namespace {

const QSize kTaille(640, 420);

// A text whose propositions each hold the classes given (level 1 ids), with a verb
// after the first one, so that relations and actant counts are built as a run does.
struct Corpus {
  PileMots pile;
  ContexteAnalyse analyse;
  std::unique_ptr<outils_test::Texte> t;

  Corpus() { t = std::make_unique<outils_test::Texte>(pile); }

  void proposition(std::initializer_list<uint32_t> classes) {
    bool premier = true;
    for (uint32_t c : classes) {
      NoeudMot* n = t->nom("c" + std::to_string(c), c, 1, c, c, 0);
      analyse.compter(1, c);
      analyse.compter(2, c);
      analyse.compter(3, c);
      analyse.relations.NoterMotRelation(*n, nullptr);
      if (premier) {
        NoeudMot* v = t->mot("fait", code::Verbe);
        analyse.relations.NoterMotRelation(*v, nullptr);
        premier = false;
      }
    }
    NoeudMot* fin = t->fin();
    analyse.relations.FermerPropositionRelations(fin->position);
  }
  void terminer() {
    for (int n = 1; n <= 4; ++n) analyse.relations.OrdonnerRelations(n, nullptr);
    for (int n = 1; n <= 3; ++n) ClasserNiveau(analyse, n, nullptr);
    analyse.seuilClasses = 1;
    analyse.niveauRelations = 1;
  }
  DonneesGraphe donnees() {
    DonneesGraphe d;
    d.analyse = &analyse;
    d.pile = &pile;
    d.nomClasse = [](int, uint32_t id) { return QStringLiteral("classe%1").arg(id); };
    d.motRafale = [](const Rafale& r) { return QStringLiteral("r%1").arg(r.identifiant); };
    return d;
  }
};

bool dessiner(TGrapheVarlen& g, QSize taille = kTaille, int surligne = -1) {
  QImage image(taille, QImage::Format_RGB32);
  QPainter p(&image);
  return g.Dessiner(p, QRect(QPoint(0, 0), taille), surligne, false);
}

}  // namespace

class TestGraphes : public QObject {
  Q_OBJECT
  Catalogue catalogue_;
  std::unique_ptr<Textes> textes_;
  OptionsUtilisateur options_;

  TGrapheVarlen graphe(Corpus& c, int type, Selection s) {
    options_.reinitialiser();
    options_.setI16(opt::TypeGraphe, int16_t(type));
    TGrapheVarlen g(*textes_, options_);
    g.setDonnees(c.donnees());
    SelectionGraphe sg;
    sg.selection = s;
    g.setSelection(sg);
    g.setNiveau(1);
    return g;
  }

 private slots:
  void initTestCase() {
    QVERIFY(outils_test::chargerCatalogue(catalogue_));
    textes_ = std::make_unique<Textes>(catalogue_);
  }

  // Star: predecessors on the left, successors on the right, by descending count; the
  // cells answer hover and click; the click side makes the relation pair.
  void etoile() {
    Corpus c;
    for (int i = 0; i < 3; ++i) c.proposition({1, 5});  // 1 -> 5 three times
    c.proposition({2, 5});                               // 2 -> 5 once
    for (int i = 0; i < 2; ++i) c.proposition({5, 9});  // 5 -> 9 twice
    c.terminer();
    TGrapheVarlen g = graphe(c, graphe::Etoile, Selection::classe(1, 5));
    QVERIFY(dessiner(g));
    const auto& cellules = g.cellules();
    QCOMPARE(int(cellules.size()), 3);
    QCOMPARE(cellules[0].classe, 1u);
    QCOMPARE(cellules[1].classe, 2u);
    QCOMPARE(cellules[2].classe, 9u);
    QVERIFY(cellules[0].rect.center().x() < kTaille.width() / 2);
    QVERIFY(cellules[2].rect.center().x() > kTaille.width() / 2);
    QVERIFY(cellules[0].rect.bottom() < cellules[1].rect.top() + 1);
    QString texte;
    QCOMPARE(g.Survoler(cellules[0].rect.center().x(), cellules[0].rect.center().y(), texte), 1);
    QVERIFY(texte.startsWith(QStringLiteral("classe1")));
    QCOMPARE(g.Survoler(2, 2, texte), 0);
    // The left half puts the clicked class first (the previous first second); the right
    // half puts it second (the previous second first).
    ClicGraphe clic;
    QVERIFY(g.Cliquer(cellules[0].rect.center().x(), cellules[0].rect.center().y(), clic));
    QCOMPARE(clic.classe, 1u);
    QVERIFY(g.Cliquer(cellules[1].rect.center().x(), cellules[1].rect.center().y(), clic));
    QCOMPARE(clic.paireA, 2u);
    QCOMPARE(clic.paireB, 1u);
    QVERIFY(g.Cliquer(cellules[2].rect.center().x(), cellules[2].rect.center().y(), clic));
    QCOMPARE(clic.paireA, 1u);
    QCOMPARE(clic.paireB, 9u);
    QVERIFY(!g.Cliquer(1, 1, clic));
  }

  // More predecessors than rows: the column ends with "...".
  void etoileTronquee() {
    Corpus c;
    for (uint32_t a = 10; a < 90; ++a) c.proposition({a, 5});
    c.terminer();
    TGrapheVarlen g = graphe(c, graphe::Etoile, Selection::classe(1, 5));
    QVERIFY(dessiner(g, QSize(640, 200)));
    QVERIFY(g.colonneTronquee());
    QVERIFY(int(g.cellules().size()) < 80);
    QVERIFY(int(g.cellules().size()) <= g.lignes());
  }

  void tropPetit() {
    Corpus c;
    c.proposition({1, 2});
    c.terminer();
    for (int type = 1; type <= 5; ++type) {
      TGrapheVarlen g = graphe(c, type, Selection::classe(1, 1));
      QVERIFY(!dessiner(g, QSize(300, 20)));
    }
    TGrapheVarlen acteurs = graphe(c, graphe::Acteurs, Selection::classe(1, 1));
    QVERIFY(!dessiner(acteurs, QSize(79, 300)));
  }

  // Areas: an object as frequent as the centre has radius u, four times as frequent 2u;
  // every object answers at its centre, and the fitted layout stays in the panel.
  void aires() {
    QCOMPARE(TGrapheVarlen::rayonObjet(10, 10, 20), 20);
    QCOMPARE(TGrapheVarlen::rayonObjet(40, 10, 20), 40);
    QCOMPARE(TGrapheVarlen::rayonObjet(160, 10, 20), 40);
    QCOMPARE(TGrapheVarlen::rayonObjet(0, 10, 20), 2);
    QCOMPARE(TGrapheVarlen::facteurAjustement(100, 50), 11.0);
    Corpus c;
    for (uint32_t a = 1; a <= 6; ++a)
      for (uint32_t k = 0; k < a; ++k) c.proposition({a, 50});
    for (uint32_t b = 60; b <= 63; ++b) c.proposition({50, b});
    c.terminer();
    TGrapheVarlen g = graphe(c, graphe::Aires, Selection::classe(1, 50));
    QVERIFY(dessiner(g));
    const auto& objets = g.objets();
    QCOMPARE(int(objets.size()), 11);  // the centre and ten related classes
    QCOMPARE(objets.back().classe, 50u);  // drawn last, over the objects near it
    const QRect zone(QPoint(0, 0), kTaille);
    for (const auto& o : objets) {
      QVERIFY(zone.intersects(o.rect));
      ClicGraphe clic;
      QVERIFY(g.Cliquer(o.rect.center().x(), o.rect.center().y(), clic));
    }
    // Predecessors on the left of the centre, successors on its right.
    for (const auto& o : objets) {
      if (o.classe >= 1 && o.classe <= 6) QVERIFY(o.rect.center().x() < kTaille.width() / 2);
      if (o.classe >= 60) QVERIFY(o.rect.center().x() > kTaille.width() / 2);
    }
  }

  // Distribution: sectors of equal size; counts, hover text and the click's position.
  void repartition() {
    Corpus c;
    for (int i = 0; i < 40; ++i) c.proposition({uint32_t(i % 4 == 0 ? 7 : 8), 3});
    c.terminer();
    TGrapheVarlen g = graphe(c, graphe::Repartition, Selection::classe(1, 7));
    options_.setI16(opt::LargeurBarres, 14);
    QVERIFY(dessiner(g, QSize(400, 300)));
    QCOMPARE(g.largeurBarre(), 14);
    const int n = (400 - 4 * 14) / (2 * 14);
    QCOMPARE(int(g.comptesSecteurs().size()), n + 1);
    int total = 0;
    for (int32_t k : g.comptesSecteurs()) total += k;
    QCOMPARE(total, 10);
    const int i = 2;
    const int x = 2 * 14 * (i + 1) + 7;
    const int y = g.zoneBarres().center().y();
    QString texte;
    QCOMPARE(g.Survoler(x, y, texte), i + 1);
    const int32_t debut = int32_t(i * g.tailleSecteur());
    QVERIFY(texte.startsWith(QStringLiteral("Nombre de mots : %1 - Début : %2 - Fin : ")
                                 .arg(g.comptesSecteurs()[size_t(i)])
                                 .arg(debut)));
    ClicGraphe clic;
    QVERIFY(g.Cliquer(x, y, clic));
    QCOMPARE(int(clic.genre), int(ClicGraphe::Genre::Secteur));
    QCOMPARE(clic.position, debut);
  }

  // Episodes: all bursts when they fit, the small ones hidden when there are too many;
  // a click picks the burst nearest on its row.
  void episodes() {
    QCOMPARE(TGrapheVarlen::tailleMinimaleRafales(std::vector<int32_t>(400, 3), 3.5, 40), 3);
    std::vector<int32_t> tailles;
    for (int i = 0; i < 400; ++i) tailles.push_back(i < 30 ? 9 : 4);
    // Sizes 9 (30 bursts) and 4 (370): the 30 large ones fit, the size stops at 5.
    QCOMPARE(TGrapheVarlen::tailleMinimaleRafales(tailles, 8.2, 40), 5);
    Corpus c;
    for (int i = 0; i < 300; ++i) c.proposition({1, 2, 3});
    c.terminer();
    auto remplir = [&](int nombre, int32_t occurrences) {
      ResultatsRafales& r = c.analyse.rafales;
      r.vider();
      const int32_t N = c.pile.positionMax();
      for (int i = 0; i < nombre; ++i) {
        Rafale b;
        b.identifiant = 1 + i % 3;
        b.occurrences = i % 10 == 0 ? 30 : occurrences;
        b.premiere = 1 + i * (N - 20) / nombre;
        b.derniere = b.premiere + 10;
        b.adresse = float(b.premiere + 5);
        b.episode = 1;
        r.rafales.push_back(b);
      }
      double somme = 0;
      for (const Rafale& b : r.rafales) somme += b.occurrences;
      r.tailleMoyenne = somme / nombre;
      r.episodes.push_back({1, N, int16_t(nombre)});
    };
    remplir(20, 4);
    TGrapheVarlen g = graphe(c, graphe::Episodes, Selection{});
    QVERIFY(dessiner(g));
    int montres = 0;
    for (const auto& rangee : g.etiquettes()) montres += int(rangee.size());
    QCOMPARE(montres, 20);
    QCOMPARE(g.seuilRafales(), 0);
    remplir(400, 3);  // 40 bursts of 30 occurrences, 360 of 3: the small ones go
    QVERIFY(dessiner(g));
    montres = 0;
    for (const auto& rangee : g.etiquettes()) montres += int(rangee.size());
    QCOMPARE(g.seuilRafales(), 4);
    QCOMPARE(montres, 40);
    // Hit: the label of a shown burst.
    const int rangee = 0;
    const auto& e = g.etiquettes()[rangee].front();
    const int y = 2 + rangee * g.hauteurLigne() + g.hauteurLigne() / 2;
    QString texte;
    QCOMPARE(g.Survoler(e.x, y, texte), e.rafale + 1);
    ClicGraphe clic;
    QVERIFY(g.Cliquer(e.x + 1, y, clic));
    QCOMPARE(clic.rafale, e.rafale);
  }

  // Actors: pure actants on the left, pure actés on the right; fewer than 5 objects is
  // "Echantillon non significatif".
  void acteurs() {
    Corpus c;
    // 1 always before the verb, 2 always after it.
    for (int i = 0; i < 6; ++i) c.proposition({1, 2});
    for (int i = 0; i < 3; ++i) c.proposition({3, 4});
    c.terminer();
    TGrapheVarlen g = graphe(c, graphe::Acteurs, Selection::classe(1, 1));
    QVERIFY(dessiner(g));
    QCOMPARE(g.nombreObjets(), 4);
    QVERIFY(g.echantillonNonSignificatif());
    QPoint p1, p2;
    for (const auto& o : g.objets()) {
      QCOMPARE(o.rect.width(), TGrapheVarlen::COTE_ACTEUR);
      if (o.classe == 1) p1 = o.rect.center();
      if (o.classe == 2) p2 = o.rect.center();
    }
    QVERIFY(p1.x() < kTaille.width() / 4);
    QVERIFY(p2.x() > 3 * kTaille.width() / 4);
    ClicGraphe clic;
    QVERIFY(g.Cliquer(p2.x(), p2.y(), clic));
    QCOMPARE(clic.classe, 2u);
    Corpus d;
    for (uint32_t a = 1; a <= 6; ++a)
      for (int i = 0; i < 3; ++i) d.proposition({a, a + 10});
    d.terminer();
    TGrapheVarlen h = graphe(d, graphe::Acteurs, Selection::classe(1, 1));
    QVERIFY(dessiner(h));
    QVERIFY(h.nombreObjets() >= 5);
    QVERIFY(!h.echantillonNonSignificatif());
  }

  // Thirty actors with alike figures crowd together: their names never overlap each
  // other nor another actor, stay in the panel, and the selection keeps its name.
  void acteursEtiquettes() {
    Corpus c;
    for (uint32_t a = 2; a <= 40; ++a)
      for (uint32_t i = 0; i < 2 + a % 4; ++i) {
        if (i < a % 3) c.proposition({1, a});
        else c.proposition({a, 1});
      }
    c.terminer();
    TGrapheVarlen g = graphe(c, graphe::Acteurs, Selection::classe(1, 1));
    QVERIFY(dessiner(g));
    QCOMPARE(g.nombreObjets(), 30);
    const auto& objets = g.objets();
    const auto& etiquettes = g.etiquettesActeurs();
    QCOMPARE(etiquettes.size(), objets.size());
    const QRect zone(QPoint(0, 0), kTaille);
    int montrees = 0;
    for (size_t i = 0; i < etiquettes.size(); ++i) {
      if (etiquettes[i].isEmpty()) continue;
      ++montrees;
      QVERIFY(zone.contains(etiquettes[i]));
      for (size_t j = 0; j < etiquettes.size(); ++j)
        if (j != i) QVERIFY(!etiquettes[i].intersects(etiquettes[j]));
    }
    QVERIFY2(montrees >= 5, qPrintable(QString::number(montrees)));
    for (size_t i = 0; i < objets.size(); ++i)
      if (objets[i].classe == 1) QVERIFY(!etiquettes[i].isEmpty());  // the selection keeps its name
    // The placement itself: a name keeps off the other objects while it can; objects
    // piled on one spot get as many names as fit around it; the first is always named.
    std::vector<QRect> objetsTest = {QRect(100, 100, 28, 28), QRect(100, 128, 28, 28)};
    std::vector<QRect> placees = TGrapheVarlen::placerEtiquettes(objetsTest, {QSize(60, 12), QSize(60, 12)}, zone);
    QVERIFY(!placees[0].intersects(objetsTest[1]) && !placees[1].intersects(objetsTest[0]));
    const std::vector<QRect> tas(8, QRect(100, 100, 28, 28));
    placees = TGrapheVarlen::placerEtiquettes(tas, std::vector<QSize>(8, QSize(60, 12)), zone);
    QCOMPARE(int(std::count_if(placees.begin(), placees.end(), [](const QRect& r) { return !r.isEmpty(); })), 4);
    placees = TGrapheVarlen::placerEtiquettes(tas, std::vector<QSize>(8, QSize(60, 12)), QRect(0, 0, 10, 10));
    QVERIFY(!placees[0].isEmpty());
  }
};

QTEST_MAIN(TestGraphes)
#include "tst_graphes.moc"
