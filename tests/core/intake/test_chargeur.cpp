// Loading documents: character sets decided per file, several files as one text, the
// disk-reading thread, the size question, the word limit and progress.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "converters/filtres.hpp"
#include "frame/contexte.hpp"
#include "intake/chargeur.hpp"
#include "intake/lecture_disque.hpp"
#include "intake/pile_fichiers.hpp"
#include "intake/texte_lu.hpp"
#include "support/boites_test.hpp"
#include "support/dossier_temporaire.hpp"

using namespace varlen;
namespace fs = std::filesystem;

namespace {

// Keeps the text of each document and counts its blank-separated words, calling the
// loader back after each one as the scanner does.
class RecepteurCompteur final : public IRecepteurTexte {
 public:
  std::vector<std::string> documents;
  std::vector<uint16_t> index;
  int64_t mots = 0;
  int finsDocument = 0;

  void DebutDocument(uint16_t i, ISuiviMots* suivi) override {
    suivi_ = suivi;
    documents.emplace_back();
    index.push_back(i);
    dansMot_ = false;
  }
  size_t Lire(const char* t, size_t n, bool) override {
    for (size_t k = 0; k < n; ++k) {
      const bool blanc = t[k] == ' ' || t[k] == '\n';
      if (blanc && dansMot_) {
        ++mots;
        dansMot_ = false;
        if (!suivi_->ApresMot(k)) {
          documents.back().append(t, k);
          return k;
        }
      }
      if (!blanc) dansMot_ = true;
    }
    documents.back().append(t, n);
    return n;
  }
  void FinDocument() override { ++finsDocument; }
  int64_t MotsComptes() const override { return mots; }

 private:
  ISuiviMots* suivi_ = nullptr;
  bool dansMot_ = false;
};

class JaugeEnregistree final : public IJauge {
 public:
  std::vector<std::string> valeursMots;
  std::vector<std::string> libelles[5];
  long long maximum = 0;
  bool arreter = false;
  void setLibelle(int l, std::string_view t, bool) override { libelles[l].emplace_back(t); }
  void setValeur(int l, std::string_view t) override {
    if (l == 2) valeursMots.emplace_back(t);
  }
  void setMaximum(long long n) override { maximum = n; }
  void majBarre(long long) override {}
  bool peutContinuer() override { return !arreter; }
  void laisserMessages() override {}
};

class HoteJauge final : public IHoteJauge {
 public:
  JaugeEnregistree j;
  IJauge* ouvrirJauge(bool) override { return &j; }
  void fermerJauge() override {}
  IJauge* jauge() override { return &j; }
};

// A converter that answers from a table of paths.
class ConvertisseurFaux final : public IConvertisseurTexte {
 public:
  std::map<std::string, std::pair<IssueConversion, std::string>> reponses;
  std::vector<std::string> demandes;
  int liberations = 0;

  SourceTexte source(int, const fs::path&) const override { return SourceTexte::WordNatif; }
  IssueConversion convertir(const fs::path& chemin, int) override {
    demandes.push_back(chemin.filename().string());
    auto it = reponses.find(chemin.filename().string());
    if (it == reponses.end()) return IssueConversion::Echec;
    texte_ = it->second.second;
    return it->second.first;
  }
  std::string_view texte() const override { return texte_; }
  void liberer() override {
    ++liberations;
    texte_.clear();
  }
  void refuserPaquet(const fs::path& chemin) override { refuses.push_back(chemin.filename().string()); }
  void viderRapport() override { refuses.clear(); }
  std::vector<std::string> refuses;

 private:
  std::string texte_;
};

class Chargement : public ::testing::Test {
 protected:
  void SetUp() override {
    ctx.boites = &boites;
    ctx.hoteJauge = &hote;
    ctx.pileMots.Creer();
    std::string erreur;
    ASSERT_TRUE(ctx.catalogue.charger(std::string(VARLEN_STAGE_DIR) + "/Messages/varlen.fr.txt", &erreur))
        << erreur;
  }

  std::string ecrire(const std::string& nom, const std::string& contenu) {
    fs::path p = dossier.chemin() / nom;
    std::ofstream(p, std::ios::binary) << contenu;
    return p.string();
  }

  bool charger(const std::vector<std::string>& chemins) {
    TPileFile liste;
    for (const auto& c : chemins) liste.Ajouter(c);
    ChargeurDeTexte chargeur(ctx, disque, recepteur, &filtres, &convertisseur);
    bool ok = chargeur.ChargerTout(liste);
    fichiersLus = chargeur.FichiersLus();
    return ok;
  }

  DossierTemporaire dossier;
  Contexte ctx;
  BoitesEnregistrees boites;
  HoteJauge hote;
  TThreadDeLectureDisque disque;
  RecepteurCompteur recepteur;
  FiltresFlux filtres;
  ConvertisseurFaux convertisseur;
  int fichiersLus = 0;
};

}  // namespace

TEST_F(Chargement, JeuDeCaracteresDecideParFichier) {
  struct Cas {
    const char* nom;
    std::string contenu, lu;
  };
  const Cas cas[] = {
      {"bom8.txt", "\xEF\xBB\xBF\xC3\xA9t\xC3\xA9", "\xE9t\xE9"},
      {"sans-bom.txt", "\xC3\xA9t\xC3\xA9", "\xE9t\xE9"},  // valid UTF-8: UTF-8
      {"ansi.txt", "\xE9t\xE9", "\xE9t\xE9"},              // not UTF-8: Windows-1252
      {"le.txt", std::string("\xFF\xFE\xE9\0t\0\xE9\0", 8), "\xE9t\xE9"},
      {"be.txt", std::string("\xFE\xFF\0\xE9\0t\0\xE9", 8), "\xE9t\xE9"},
      {"sans-extension", "\xEF\xBB\xBF\xC3\xA9t\xC3\xA9", "\xE9t\xE9"},
      {"page.shtml", "\xC3\xA9t\xC3\xA9 <b>", "\xE9t\xE9 <b>"},  // unknown type: plain text
      // Eleven letters after the dot: raw bytes, the mark is not even looked at.
      {"a.abcdefghijk", "\xEF\xBB\xBF\xC3\xA9", "\xEF\xBB\xBF\xC3\xA9"},
  };
  for (const Cas& c : cas) {
    recepteur = RecepteurCompteur{};
    ASSERT_TRUE(charger({ecrire(c.nom, c.contenu)}));
    ASSERT_EQ(recepteur.documents.size(), 1u) << c.nom;
    EXPECT_EQ(recepteur.documents[0], c.lu) << c.nom;
  }
}

// A file larger than a block: the decision waits for the first non-ASCII byte, and a
// sequence cut by the 64 KiB boundary is read whole.
TEST_F(Chargement, Utf8AuDelaDuPremierBlocEtACheval) {
  std::string ascii(ChargeurDeTexte::TAILLE_BLOC - 1, 'a');
  std::string contenu = ascii + "\xC3\xA9 fin";  // é straddles the boundary
  ASSERT_TRUE(charger({ecrire("long.txt", contenu)}));
  EXPECT_EQ(recepteur.documents.at(0), ascii + "\xE9 fin");

  recepteur = RecepteurCompteur{};
  std::string latin = std::string(70000, 'b') + " caf\xE9 " + std::string(70000, 'c');
  ASSERT_TRUE(charger({ecrire("latin.txt", latin)}));
  EXPECT_EQ(recepteur.documents.at(0), latin);
}

TEST_F(Chargement, PlusieursFichiersUnSeulTexteEtFichiersIgnores) {
  const std::string a = ecrire("a.txt", "un deux ");
  const std::string vide = ecrire("vide.txt", "");
  const std::string b = ecrire("b.txt", "trois ");
  const std::string scn = ecrire("c.scn", "pas un texte ");
  ASSERT_TRUE(charger({a, (dossier.chemin() / "absent.txt").string(), vide, dossier.chemin().string(),
                       scn, b}));
  // Missing, empty, folder and Scenario are skipped; the others keep their list index.
  EXPECT_EQ(recepteur.documents, (std::vector<std::string>{"un deux ", "", "", "", "", "trois "}));
  EXPECT_EQ(fichiersLus, 2);
  EXPECT_EQ(recepteur.finsDocument, 2);
  EXPECT_EQ(recepteur.index.back(), 6);
}

TEST_F(Chargement, LectureParLeFilDeLectureAvance) {
  // Four blocks and a bit: the thread prefetches blocks 2 to 5 while the loader reads.
  std::string contenu;
  for (int i = 0; contenu.size() < 4 * ChargeurDeTexte::TAILLE_BLOC + 100; ++i)
    contenu += "mot" + std::to_string(i) + " ";
  ASSERT_TRUE(charger({ecrire("gros.txt", contenu)}));
  EXPECT_EQ(recepteur.documents.at(0), contenu);
}

TEST(LectureDisque, UnBlocDAvanceEtFinDeFichier) {
  DossierTemporaire d;
  const fs::path p = d.chemin() / "f.bin";
  std::string contenu(3 * TThreadDeLectureDisque::TAILLE_BLOC + 7, 'x');
  for (size_t i = 0; i < contenu.size(); ++i) contenu[i] = char('a' + i % 26);
  std::ofstream(p, std::ios::binary) << contenu;
  TThreadDeLectureDisque disque;
  int64_t taille = 0;
  ASSERT_TRUE(disque.Ouvrir(p.string(), taille));
  EXPECT_EQ(taille, int64_t(contenu.size()));
  std::string lu;
  std::vector<char> bloc(TThreadDeLectureDisque::TAILLE_BLOC);
  long n = disque.LireBloc(bloc.data());
  ASSERT_GT(n, 0);
  lu.append(bloc.data(), size_t(n));
  // After the first block the thread reads the next one, and no more while the reader
  // takes nothing: at most the block taken and the one after it (the thread may also
  // have read the first block, when it got the lock between the opening and the first
  // read, and may not have read the second one yet).
  int avance = 0;
  for (int i = 0; i < 500 && (avance = disque.blocsPrefetches()) < 1; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_GE(avance, 1);
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_LE(disque.blocsPrefetches(), 2);
  while ((n = disque.LireBloc(bloc.data())) > 0) lu.append(bloc.data(), size_t(n));
  EXPECT_EQ(n, 0);
  EXPECT_EQ(lu, contenu);
  EXPECT_LE(disque.blocsPrefetches(), 4);  // each of the 4 blocks at most once
  disque.Fermer();
  EXPECT_EQ(disque.LireBloc(bloc.data()), -1);
  EXPECT_FALSE(disque.Ouvrir((d.chemin() / "absent").string(), taille));
  EXPECT_FALSE(disque.Ouvrir(d.chemin().string(), taille));  // a folder is not a document
}

// The size question: "Oui" goes on and is not asked again; "Non" stops after the current
// file and keeps what was read; "Annuler" stops the run.
TEST_F(Chargement, QuestionDeTaille) {
  std::string texte;
  for (int i = 0; i < 60000; ++i) texte += "mot ";  // 240,000 bytes, 60,000 words
  const std::string a = ecrire("a.txt", texte), b = ecrire("b.txt", texte);
  ctx.scalaires.limiteTailleOctets = 100000;
  const std::string question =
      "Attention ! La taille totale du texte \xE0 analyser d\xE9passe 0 Mo. Ceci peut provoquer "
      "un arr\xEAt brutal de l'application. Voulez-vous continuer ?";

  boites.reponses = {1};
  ASSERT_TRUE(charger({a, b}));
  ASSERT_EQ(boites.questions.size(), 1u);
  EXPECT_EQ(boites.questions[0], question);
  EXPECT_EQ(recepteur.mots, 120000);

  boites = BoitesEnregistrees{};
  recepteur = RecepteurCompteur{};
  boites.reponses = {2};
  ASSERT_TRUE(charger({a, b}));
  EXPECT_EQ(boites.questions.size(), 1u);
  EXPECT_EQ(recepteur.documents.size(), 1u);  // b is not read
  EXPECT_EQ(recepteur.mots, 50001);           // a stops at the check after 50,000 words
  EXPECT_EQ(recepteur.finsDocument, 1);       // its pending sentence is still closed

  recepteur = RecepteurCompteur{};
  boites.reponses = {3};
  EXPECT_FALSE(charger({a, b}));
  EXPECT_TRUE(ctx.scalaires.demandeArret);
}

TEST_F(Chargement, LimiteDesMotsEtProgression) {
  std::string texte;
  for (int i = 0; i < 120000; ++i) texte += "m ";
  const std::string a = ecrire("a.txt", texte), b = ecrire("b.txt", texte);
  ASSERT_TRUE(charger({a}));
  // Reports at words 0, 50,000 and 100,000, and once at the end of the file.
  EXPECT_EQ(hote.j.valeursMots, (std::vector<std::string>{"1", "50001", "100001", "120000"}));
  EXPECT_EQ(hote.j.maximum, int64_t(texte.size()));
  EXPECT_EQ(hote.j.libelles[3].back(), "a.txt");
  EXPECT_EQ(hote.j.libelles[1].back(), "Chargement");

  // Past 9,999,999 words: an information box, the current file closed, nothing more read.
  recepteur = RecepteurCompteur{};
  recepteur.mots = ChargeurDeTexte::LIMITE_MOTS - 10;
  ASSERT_TRUE(charger({a, b}));
  ASSERT_EQ(boites.informations.size(), 1u);
  EXPECT_EQ(boites.informations[0],
            "Stop ! La taille totale du texte \xE0 analyser d\xE9passe 0 Mo. Ceci peut provoquer "
            "un arr\xEAt brutal de l'application. Ce texte est trop long pour \xEAtre affich\xE9 "
            "dans son int\xE9gralit\xE9.");
  EXPECT_EQ(recepteur.documents.size(), 1u);
  EXPECT_EQ(recepteur.mots, ChargeurDeTexte::LIMITE_MOTS - 10 + 50001);

  // Stop pressed in the progress dialog: the run is abandoned.
  recepteur = RecepteurCompteur{};
  hote.j.arreter = true;
  EXPECT_FALSE(charger({a, b}));
  EXPECT_EQ(recepteur.documents.size(), 1u);
}

TEST_F(Chargement, TexteLuPourLaLigneDeCommande) {
  std::string tout;
  RecepteurTexteLu lu([&](std::string_view t) { tout.append(t); });
  TPileFile liste;
  liste.Ajouter(ecrire("a.txt", "\xEF\xBB\xBF" "d\xC3\xA9" "but\n"));
  liste.Ajouter(ecrire("b.txt", "fin"));
  ChargeurDeTexte chargeur(ctx, disque, lu, nullptr, nullptr);
  ASSERT_TRUE(chargeur.ChargerTout(liste));
  EXPECT_EQ(tout, "d\xE9" "but\nfin");
}

// Documents read as bytes go through their stream filter; converted documents are read
// from the converter's text, which is released after the document.
TEST_F(Chargement, FiltresEtConvertisseurs) {
  ctx.options.setCommutateur(opt::ConversionWordNative, true);
  ctx.options.setCommutateur(opt::ConversionPdf, true);
  ctx.options.setCommutateur(opt::ConversionXps, false);
  convertisseur.reponses = {{"a.pdf", {IssueConversion::Texte, "texte du pdf "}},
                            {"vide.odt", {IssueConversion::SansTexte, ""}},
                            {"casse.doc", {IssueConversion::Echec, ""}},
                            {"casse.odt", {IssueConversion::Echec, ""}},
                            {"b.xps", {IssueConversion::SansTexte, ""}}};
  std::string word(600, '\0');
  word.replace(200, 24, "Bonjour tout le monde !!");
  const std::vector<std::string> chemins = {
      ecrire("page.html", "<p>un&eacute;t\xC3\xA9</p>"),
      ecrire("a.pdf", "%PDF"),
      ecrire("vide.odt", "PK"),
      ecrire("casse.doc", word),
      ecrire("casse.odt", "PK"),
      ecrire("b.xps", "PK"),
      ecrire("c.rtf", "{\\rtf1\\ansi {\\b gras} normal}"),
  };
  ASSERT_TRUE(charger(chemins));
  ASSERT_EQ(recepteur.documents.size(), chemins.size());
  EXPECT_EQ(recepteur.documents[0], " un\xE9t\xE9 \r ");
  EXPECT_EQ(recepteur.documents[1], "texte du pdf ");
  EXPECT_EQ(recepteur.documents[2], "");  // no text: skipped
  // The failed conversion of a Word document: its bytes through the binary filter.
  EXPECT_NE(recepteur.documents[3].find("Bonjour tout le monde !!"), std::string::npos);
  EXPECT_EQ(recepteur.documents[4], "");  // a failed OpenDocument conversion is skipped
  EXPECT_EQ(recepteur.documents[5], "");  // XPS conversion is off: the converter refuses it
  EXPECT_EQ(recepteur.documents[6], "gras normal");
  EXPECT_EQ(convertisseur.demandes,
            (std::vector<std::string>{"a.pdf", "vide.odt", "casse.doc", "casse.odt", "b.xps"}));
  EXPECT_EQ(convertisseur.liberations, 1);
  EXPECT_EQ(fichiersLus, 4);

  // A document the converter refuses (its format switched off) is skipped, its bytes
  // never read.
  convertisseur.reponses["a.pdf"] = {IssueConversion::SansTexte, ""};
  convertisseur.demandes.clear();
  recepteur = RecepteurCompteur{};
  ASSERT_TRUE(charger({chemins[1]}));
  EXPECT_EQ(convertisseur.demandes, std::vector<std::string>{"a.pdf"});
  EXPECT_EQ(recepteur.documents[0], "");
}

// A zip package holds compressed bytes: whatever its name, when no converter gave its
// text it is left out and reported, never read through a filter. A ".doc" in the
// Word binary format still falls back on its bytes.
TEST_F(Chargement, PaquetsZipJamaisLusCommeOctets) {
  std::string paquet = std::string("PK\x03\x04", 4) + "\x14\x00\x06\x00" + std::string(40, 'k') + "word/document.xml";
  std::string word(600, '\0');
  word.replace(200, 24, "Bonjour tout le monde !!");
  struct Cas {
    const char* nom;
    bool natif;          // Word conversion on
    bool contenuZip;
    bool lu;             // some text reached the tokenizer
    bool refuse;         // reported by the loader (a failed converter reports by itself)
  };
  const Cas cas[] = {
      {"tronque.docx", true, true, false, true},  {"macros.docm", true, true, false, true},
      {"renomme.doc", true, true, false, true},   {"classeur.xlsx", true, true, false, true},
      {"sans-convertisseur.docx", false, true, false, true},
      {"inconnu.zzz", true, true, false, true},
      {"diapos.pptx", true, true, false, false},  {"texte.odt", true, true, false, false},
      {"casse.doc", true, false, true, false},    {"binaire.doc", false, false, true, false},
  };
  for (const Cas& c : cas) {
    ctx.options.setCommutateur(opt::ConversionWordNative, c.natif);
    convertisseur.reponses.clear();  // every conversion fails
    convertisseur.viderRapport();
    recepteur = RecepteurCompteur{};
    const std::string chemin = ecrire(c.nom, c.contenuZip ? paquet : word);
    ASSERT_TRUE(charger({chemin}));
    ASSERT_EQ(recepteur.documents.size(), 1u) << c.nom;
    EXPECT_EQ(recepteur.documents[0].find_first_not_of(std::string(" \r\n\0", 4)) != std::string::npos, c.lu)
        << c.nom << " : " << recepteur.documents[0];
    EXPECT_EQ(convertisseur.refuses, c.refuse ? std::vector<std::string>{c.nom} : std::vector<std::string>{}) << c.nom;
  }
}
