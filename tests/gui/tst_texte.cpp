// The text view: layout, hit test, file title lines, proposition lines, colours, the
// wheel and the status text of a hovered word.
#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <QSignalSpy>
#include <QtTest>

#include "frame/contexte.hpp"
#include "frame/contexte_types.hpp"
#include "frame/options.hpp"
#include "outils_test.hpp"
#include "ui/ImageTexte.hpp"
#include "ui/TExtraitDuTexte.hpp"
#include "ui/etat_fenetre.hpp"
#include "ui/textes.hpp"

using namespace varlen;

namespace {

// n propositions of k words each ("mot1", "mot2", ...), file changing at `fichier2`.
void remplir(outils_test::Texte& t, int propositions, int mots, int fichier2 = 0) {
  int m = 0;
  for (int p = 0; p < propositions; ++p) {
    if (fichier2 && p == fichier2) t.setFichier(2);
    for (int k = 0; k < mots; ++k) t.mot("mot" + std::to_string(++m));
    t.fin();
  }
}

QImage dessiner(TExtraitDuTexte& e, QSize taille, bool parProposition, bool icones) {
  QImage image(taille, QImage::Format_RGB32);
  QPainter p(&image);
  e.Dessiner(p, QRect(QPoint(0, 0), taille), parProposition, icones);
  return image;
}

TExtraitDuTexte::Reglages reglages(const OptionsUtilisateur& o) {
  TExtraitDuTexte::Reglages r;
  r.colorationSelective = o.commutateur(opt::ColorationSelective);
  r.masquerNomsFichiers = o.commutateur(opt::MasquerNomsFichiers);
  for (int i = 0; i < 17; ++i) r.couleurs[size_t(i)] = couleurOption(o, i);
  return r;
}

}  // namespace

class TestTexte : public QObject {
  Q_OBJECT
  Contexte ctx_;

 private slots:
  void initTestCase() { QVERIFY(outils_test::chargerCatalogue(ctx_.catalogue)); }

  void fenetreTropBasse() {
    outils_test::Texte t(ctx_.pileMots);
    remplir(t, 3, 5);
    TExtraitDuTexte e;
    e.setPile(&ctx_.pileMots);
    e.rembobiner();
    dessiner(e, QSize(300, 4), false, false);
    QVERIFY(e.lignes().empty());
    dessiner(e, QSize(300, 200), false, false);
    QVERIFY(!e.lignes().empty());
  }

  // The first box of a line at or after x, the last box for a point beyond it, and
  // nothing below the last line.
  void toucher() {
    outils_test::Texte t(ctx_.pileMots);
    remplir(t, 20, 12);
    TExtraitDuTexte e;
    e.setPile(&ctx_.pileMots);
    e.rembobiner();
    dessiner(e, QSize(260, 120), false, false);
    const auto& lignes = e.lignes();
    QVERIFY(lignes.size() >= 3);
    int32_t precedente = 0;
    for (const auto& l : lignes) {
      QVERIFY(!l.boites.empty());
      for (size_t i = 1; i < l.boites.size(); ++i) QVERIFY(l.boites[i].droite > l.boites[i - 1].droite);
      for (const auto& b : l.boites) {
        QVERIFY(b.position >= precedente);
        precedente = b.position;
      }
    }
    const auto& l1 = lignes[1];
    const int y = (l1.haut + l1.bas) / 2;
    // A point just left of a box's right edge hits that box.
    for (const auto& b : l1.boites) {
      auto touche = e.Toucher(b.droite - 1, y);
      QVERIFY(touche);
      QCOMPARE(touche->position, b.position);
    }
    auto fin = e.Toucher(259, y);
    QVERIFY(fin);
    QCOMPARE(fin->position, l1.boites.back().position);
    QVERIFY(!e.Toucher(10, lignes.back().bas + 1));
    QCOMPARE(e.Toucher(0, lignes.front().haut)->position, 1);
  }

  // Tokens as drawn: a blank before a word, punctuation spaced the French way, and the
  // apostrophe of an elided word, which the tokenizer keeps before the next word ("l",
  // then "'" and "église"), written against both words.
  void jetons() {
    outils_test::Texte t(ctx_.pileMots);
    NoeudMot* mots[] = {t.mot("place"),
                        t.mot("de"),
                        t.mot("l"),
                        t.mot("\u00e9glise", code::Substantif, "'"),
                        t.mot("qu"),
                        t.mot("il", code::Pronom, "\x92"),
                        t.mot("dit", code::Preposition, ","),
                        t.mot("enfin", code::Preposition, ":")};
    t.fin();
    TExtraitDuTexte e;
    e.setPile(&ctx_.pileMots);
    const QString attendus[] = {QStringLiteral(" place"), QStringLiteral(" de"),
                                QStringLiteral(" l"),     QStringLiteral("'\u00e9glise"),
                                QStringLiteral(" qu"),    QStringLiteral("\u2019il"),
                                QStringLiteral(", dit"),  QStringLiteral("\u00a0: enfin")};
    for (size_t i = 0; i < std::size(mots); ++i) QCOMPARE(e.jeton(*mots[i]), attendus[i]);

    // Drawn: no word gap before the apostrophe, one between ordinary words.
    e.rembobiner();
    QImage image(QSize(2000, 100), QImage::Format_RGB32);
    {
      QPainter p(&image);
      e.Dessiner(p, image.rect(), false, false);
    }
    QVERIFY(!e.lignes().empty());
    const auto& boites = e.lignes().front().boites;
    auto droite = [&](const NoeudMot* m) {
      for (const auto& b : boites)
        if (b.noeud == m) return b.droite;
      return -1;
    };
    const QFontMetrics fm(e.police(), &image);
    const int ecart = std::max(1, fm.horizontalAdvance(QLatin1Char(' ')) / 2);
    QCOMPARE(droite(mots[3]) - droite(mots[2]), fm.horizontalAdvance(e.jeton(*mots[3])));
    QCOMPARE(droite(mots[5]) - droite(mots[4]), fm.horizontalAdvance(e.jeton(*mots[5])));
    QCOMPARE(droite(mots[1]) - droite(mots[0]), fm.horizontalAdvance(e.jeton(*mots[1])) + ecart);
  }

  // Joined tokens: a hyphen joins two words without blanks, like the apostrophe; and
  // at every width a line starts neither with a closing mark, nor with the second half
  // of an elided or hyphenated pair.
  void coupuresDeLignes() {
    outils_test::Texte t(ctx_.pileMots);
    struct Mot {
      const char* texte;
      const char* ponctuation;
    };
    const Mot mots[] = {{"les", ""},    {"mains", ""},   {"pleines", ""},  {"d", ""},      {"une", "'"},
                        {"chaleur", ""}, {"douce", ","}, {"faut", ""},     {"il", "-"},    {"que", ""},
                        {"Simon", ""},  {"Jacques", "-"}, {"lise", ""},    {"J", ""},      {"J", ".-"},
                        {"Rousseau", ". "}, {"et", ""},  {"partons", ""},  {"nous", "-"},  {"enfin", ":"},
                        {"j", ""},      {"avais", "\x92"}, {"tort", ""}};
    std::vector<NoeudMot*> noeuds;
    for (int rep = 0; rep < 3; ++rep) {
      for (const Mot& m : mots) noeuds.push_back(t.mot(m.texte, code::Preposition, m.ponctuation));
      t.fin(".");
    }
    TExtraitDuTexte e;
    e.setPile(&ctx_.pileMots);
    QCOMPARE(e.jeton(*noeuds[8]), QStringLiteral("-il"));
    QCOMPARE(e.jeton(*noeuds[14]), QStringLiteral(".-J"));
    QCOMPARE(e.jeton(*noeuds[15]), QStringLiteral(". Rousseau"));
    bool colle = false;
    QCOMPARE(ponctuationAffichee("--", colle), QStringLiteral("-- "));  // a dash, not a hyphen
    QVERIFY(!colle);
    QCOMPARE(ponctuationAffichee(" -", colle), QStringLiteral("- "));
    int coupures = 0;
    for (int largeur = 60; largeur <= 700; largeur += 3) {
      e.rembobiner();
      dessiner(e, QSize(largeur, 600), false, false);
      const auto& lignes = e.lignes();
      QVERIFY(!lignes.empty());
      for (size_t l = 1; l < lignes.size(); ++l) {
        const auto& b = lignes[l].boites.front();
        if (b.genre != TExtraitDuTexte::BoiteMot || b.noeud == noeuds.front()) continue;
        const NoeudMot* avant = b.noeud->precedent;
        if (avant && avant->estFinProposition()) continue;  // a new proposition may join nothing
        ++coupures;
        ponctuationAffichee(std::string_view(b.noeud->ponctuation, ::strnlen(b.noeud->ponctuation, 4)), colle);
        QVERIFY2(!colle, qPrintable(QStringLiteral("largeur %1, ligne %2 : %3").arg(largeur).arg(l).arg(e.jeton(*b.noeud))));
      }
    }
    QVERIFY(coupures > 100);
    // Drawn: the hyphenated word right against the word before.
    e.rembobiner();
    QImage image(QSize(3000, 100), QImage::Format_RGB32);
    {
      QPainter p(&image);
      e.Dessiner(p, image.rect(), false, false);
    }
    const auto& boites = e.lignes().front().boites;
    auto droite = [&](const NoeudMot* m) {
      for (const auto& b : boites)
        if (b.noeud == m) return b.droite;
      return -1;
    };
    const QFontMetrics fm(e.police(), &image);
    QCOMPARE(droite(noeuds[8]) - droite(noeuds[7]), fm.horizontalAdvance(e.jeton(*noeuds[8])));
    QCOMPARE(droite(noeuds[14]) - droite(noeuds[13]), fm.horizontalAdvance(e.jeton(*noeuds[14])));

    // One proposition per line: the comma kept before a proposition's first word (it
    // closed the one before) is not written at the start of its line.
    outils_test::Texte u(ctx_.pileMots);
    u.mot("il");
    u.mot("part");
    u.fin("");
    NoeudMot* dit = u.mot("dit", code::Preposition, ",");
    u.mot("elle");
    u.fin(".");
    e.rembobiner();
    {
      QPainter p(&image);
      e.Dessiner(p, image.rect(), true, false);
    }
    QCOMPARE(e.lignes().size(), size_t(2));
    const auto& b = e.lignes()[1].boites.front();
    QCOMPARE(b.noeud, dit);
    const int ecart = std::max(1, fm.horizontalAdvance(QLatin1Char(' ')) / 2);
    QCOMPARE(b.droite, 2 + fm.horizontalAdvance(QStringLiteral("dit")) + ecart);
  }

  // New line per proposition: every line starts with the first word of a proposition;
  // with icons the line starts with a 16-pixel icon box.
  void uneLigneParProposition() {
    outils_test::Texte t(ctx_.pileMots);
    remplir(t, 6, 3);
    TExtraitDuTexte e;
    e.setPile(&ctx_.pileMots);
    e.rembobiner();
    dessiner(e, QSize(600, 300), true, true);
    QCOMPARE(int(e.lignes().size()), 6);
    for (int i = 0; i < 6; ++i) {
      const auto& l = e.lignes()[size_t(i)];
      QCOMPARE(int(l.boites.front().genre), int(TExtraitDuTexte::BoiteIcone));
      QCOMPARE(l.boites.front().droite, 2 + TExtraitDuTexte::LARGEUR_ICONE);
      QCOMPARE(l.boites[1].position, 3 * i + 1);
    }
    dessiner(e, QSize(3000, 300), false, false);
    QCOMPARE(int(e.lignes().size()), 1);
  }

  // Two files: a title line where the second file starts, with the file name in a grey
  // box unless option 645 hides it.
  void titresDeFichiers() {
    outils_test::Texte t(ctx_.pileMots);
    remplir(t, 4, 3, 2);
    for (bool masquer : {false, true}) {
      TExtraitDuTexte e;
      OptionsUtilisateur o;
      o.reinitialiser();
      o.setCommutateur(opt::MasquerNomsFichiers, masquer);
      e.setReglages(reglages(o));
      e.setPile(&ctx_.pileMots);
      e.setNomFichier([](uint16_t i) { return QStringLiteral("fichier%1.txt").arg(i); }, true);
      e.rembobiner();
      const QImage image = dessiner(e, QSize(500, 300), true, false);
      std::vector<int> titres;
      for (size_t i = 0; i < e.lignes().size(); ++i)
        if (e.lignes()[i].boites.front().genre == TExtraitDuTexte::BoiteTitreFichier) titres.push_back(int(i));
      QCOMPARE(int(titres.size()), 2);  // at the top (file 1) and where file 2 starts
      const auto& ligne2 = e.lignes()[size_t(titres[1])];
      QCOMPARE(ligne2.boites.front().position, 7);  // first word of the third proposition
      QCOMPARE(ligne2.boites.front().droite, 500 - 1);
      const QColor gris(224, 224, 224);
      const QColor vu = image.pixelColor(450, (ligne2.haut + ligne2.bas) / 2);
      QCOMPARE(vu == gris, !masquer);
      const auto touche = e.Toucher(300, (ligne2.haut + ligne2.bas) / 2);
      QCOMPARE(int(touche->genre), int(TExtraitDuTexte::BoiteTitreFichier));
    }
  }

  // Default selective colouring and nothing selected: all black. Syntactic colouring:
  // nouns with a reference class take colour 11, other words their category colour.
  void couleurs() {
    outils_test::Texte t(ctx_.pileMots);
    NoeudMot* nom = t.nom("maison", 5, 1);
    NoeudMot* verbe = t.mot("court", code::Verbe);
    NoeudMot* autre = t.mot("de", code::Preposition);
    t.fin();
    OptionsUtilisateur o;
    o.reinitialiser();
    TExtraitDuTexte e;
    e.setPile(&ctx_.pileMots);
    e.setReglages(reglages(o));
    for (NoeudMot* n : {nom, verbe, autre}) QCOMPARE(e.couleurMot(*n), QColor(Qt::black));
    o.setCommutateur(opt::ColorationSelective, false);
    e.setReglages(reglages(o));
    QCOMPARE(e.couleurMot(*nom), couleurOption(o, 11));
    QCOMPARE(e.couleurMot(*verbe), couleurOption(o, 1));
    QCOMPARE(e.couleurMot(*verbe), QColor(160, 0, 0));
    QCOMPARE(e.couleurMot(*autre), couleurOption(o, code::Preposition));
  }

  // One wheel notch down from position 500 shows the text from position 380; the
  // hovered word's position is reported.
  void moletteEtSurvol() {
    outils_test::Texte t(ctx_.pileMots);
    remplir(t, 100, 10);  // 1000 words
    EtatFenetre etat;
    etat.texteOk = true;
    Textes textes(ctx_.catalogue);
    QWidget page;
    auto* defilement = new QScrollBar(Qt::Vertical, &page);
    auto* image = new ImageTexte(ctx_, textes, etat, defilement, &page);
    image->resize(400, 300);
    page.resize(420, 300);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    image->nouveauTexte();
    image->allerA(500);
    image->repaint();
    QCOMPARE(defilement->value(), 500);
    image->molette(120);
    image->repaint();
    QCOMPARE(defilement->value(), 380);
    QCOMPARE(image->extrait().positionDebut(), 380);

    QSignalSpy survol(image, &ImageTexte::survol);
    const auto& l = image->extrait().lignes();
    const TExtraitDuTexte::Boite* cible = nullptr;
    for (const auto& ligne : l)
      for (const auto& b : ligne.boites)
        if (b.position == 420 && b.genre == TExtraitDuTexte::BoiteMot) cible = &b;
    QVERIFY(cible);
    int y = 0;
    for (const auto& ligne : l)
      for (const auto& b : ligne.boites)
        if (&b == cible) y = (ligne.haut + ligne.bas) / 2;
    QTest::mouseMove(image, QPoint(cible->droite - 2, y));
    QTRY_VERIFY(!survol.isEmpty());
    QCOMPARE(survol.last().at(0).toInt(), 420);
  }
};

QTEST_MAIN(TestTexte)
#include "tst_texte.moc"
