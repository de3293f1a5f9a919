// File and folder histories in the options record, the analysable files of a folder,
// and the histories kept in the options file.
#include <QTemporaryDir>
#include <QtTest>
#include <fstream>

#include "frame/options.hpp"
#include "ui/historiques.hpp"

using namespace varlen;

namespace {
void toucher(const std::filesystem::path& p) { std::ofstream(p) << "texte\n"; }
}  // namespace

class TestHistoriques : public QObject {
  Q_OBJECT

 private slots:
  // Opening a file already at entry 5 moves it to entry 1, shifts 1-4 down and leaves
  // 6-12; a new file pushes the twelfth out.
  void historiqueFichiers() {
    OptionsUtilisateur o;
    o.reinitialiser();
    for (int i = 12; i >= 1; --i) ajouterHistoriqueFichier(o, "/f" + std::to_string(i));
    QCOMPARE(QString::fromStdString(o.fichierHistorique(0)), QStringLiteral("/f1"));
    QCOMPARE(chercherHistoriqueFichier(o, "/f5"), 5);
    ajouterHistoriqueFichier(o, "/f5");
    const char* attendu[] = {"/f5", "/f1", "/f2", "/f3", "/f4", "/f6", "/f7", "/f8", "/f9", "/f10", "/f11", "/f12"};
    for (int i = 0; i < 12; ++i) QCOMPARE(o.fichierHistorique(i), std::string(attendu[i]));
    ajouterHistoriqueFichier(o, "/neuf");
    QCOMPARE(o.fichierHistorique(0), std::string("/neuf"));
    QCOMPARE(o.fichierHistorique(11), std::string("/f11"));
    QCOMPARE(chercherHistoriqueFichier(o, "/f12"), 0);
    // Paths are compared exactly: another case is another file.
    QCOMPARE(chercherHistoriqueFichier(o, "/F5"), 0);
    monterHistoriqueFichier(o, 3);
    QCOMPARE(o.fichierHistorique(0), std::string("/f1"));
    QCOMPARE(o.fichierHistorique(1), std::string("/neuf"));
    QCOMPARE(o.fichierHistorique(2), std::string("/f5"));
  }

  void historiqueDossiers() {
    OptionsUtilisateur o;
    o.reinitialiser();
    for (int i = 9; i >= 1; --i) ajouterHistoriqueDossier(o, "/d" + std::to_string(i));
    QCOMPARE(o.dossierHistorique(0), std::string("/d1"));
    QCOMPARE(o.dossierHistorique(7), std::string("/d8"));  // the ninth fell out
    ajouterHistoriqueDossier(o, "/d4");
    QCOMPARE(o.dossierHistorique(0), std::string("/d4"));
    QCOMPARE(o.dossierHistorique(3), std::string("/d3"));
    QCOMPARE(o.dossierHistorique(4), std::string("/d5"));
    effacerHistoriqueDossiers(o);
    for (int i = 0; i < 8; ++i) QVERIFY(o.dossierHistorique(i).empty());
  }

  // Only analysable types; one level of subfolders unless switched off; hidden folders
  // are skipped.
  void fichiersDuDossier() {
    QTemporaryDir d;
    const std::filesystem::path racine = d.path().toStdString();
    for (const char* f : {"a.txt", "b.xps", "c.scn", "d.DOC", "e.pdf", "f.dlm", "g.inconnu", "h.odt", "i.xls"})
      toucher(racine / f);
    std::filesystem::create_directories(racine / "sous" / "sous-sous");
    std::filesystem::create_directories(racine / ".cache");
    toucher(racine / "sous" / "j.htm");
    toucher(racine / "sous" / "sous-sous" / "k.txt");
    toucher(racine / ".cache" / "l.txt");
    auto noms = [](const std::vector<std::string>& l) {
      QStringList n;
      for (const auto& s : l) n << QString::fromStdString(std::filesystem::path(s).filename().string());
      return n;
    };
    QCOMPARE(noms(varlen::fichiersDuDossier(racine, true)),
             (QStringList{"a.txt", "d.DOC", "e.pdf", "h.odt", "j.htm"}));
    QCOMPARE(noms(varlen::fichiersDuDossier(racine, false)), (QStringList{"a.txt", "d.DOC", "e.pdf", "h.odt"}));
    QVERIFY(varlen::fichiersDuDossier(racine / "absent", true).empty());
  }

  // The histories live in the options file from one run of the program to the next.
  void dansLeFichierOptions() {
    QTemporaryDir d;
    const std::filesystem::path fichier = d.filePath("Varlen.prm").toStdString();
    OptionsUtilisateur o;
    o.reinitialiser();
    ajouterHistoriqueFichier(o, "/textes/un.txt");
    ajouterHistoriqueFichier(o, "/textes/deux.txt");
    ajouterHistoriqueDossier(o, "/textes");
    QVERIFY(ecrireFichierOptions(fichier, o));
    OptionsUtilisateur relu;
    relu.reinitialiser();
    QVERIFY(lireFichierOptions(fichier, relu));
    QCOMPARE(relu.fichierHistorique(0), std::string("/textes/deux.txt"));
    QCOMPARE(relu.fichierHistorique(1), std::string("/textes/un.txt"));
    QCOMPARE(relu.dossierHistorique(0), std::string("/textes"));
  }
};

QTEST_MAIN(TestHistoriques)
#include "tst_historiques.moc"
