// Whole-document converters on the fixtures of tests/data/converters (made from our
// own texts by generer.sh): the extracted text, after conversion to code page 1252,
// is compared with the expected text of attendu/. VARLEN_REGENERER=1 rewrites the
// expected files instead (to be reviewed before committing).
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstdio>
#include <fstream>
#include <optional>
#include <sstream>

#include "converters/convertisseurs.hpp"
#include "converters/document_word.hpp"
#include "converters/texte_converti.hpp"
#include "frame/contexte.hpp"
#include "frame/encodage.hpp"
#include "intake/chargement.hpp"
#include "intake/pile_fichiers.hpp"
#include "support/boites_test.hpp"
#include "support/dossier_temporaire.hpp"

using namespace varlen;

namespace {

const std::filesystem::path kDossier = std::filesystem::path(VARLEN_TEST_DATA) / "converters";

// One line per paragraph, blanks collapsed: a converter's blanks and line ends may
// vary, its words and their order may not.
std::string normaliser(const std::string& utf8) {
  std::string r;
  bool blanc = false, ligne = false;
  for (char c : utf8) {
    if (c == '\r' || c == '\n') {
      ligne = true;
    } else if (c == ' ' || c == '\t') {
      blanc = true;
    } else {
      if (ligne && !r.empty())
        r += '\n';
      else if (blanc && !r.empty())
        r += ' ';
      ligne = blanc = false;
      r += c;
    }
  }
  return r.empty() ? r : r + '\n';
}

std::string lire(const std::filesystem::path& p) {
  std::ifstream f(p, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

class Convertir : public ::testing::Test {
 protected:
  void SetUp() override {
    ctx.catalogue.charger(std::filesystem::path(VARLEN_STAGE_DIR) / "Messages" / "varlen.fr.txt");
    ctx.boites = &boites;
  }
  // The text of a fixture in UTF-8, or the outcome when there is none.
  IssueConversion convertir(const std::string& nom, int type, std::string& texte) {
    IssueConversion r = ctx.convertisseurs->convertir(kDossier / nom, type);
    texte = r == IssueConversion::Texte ? ansiVersUtf8(ctx.convertisseurs->texte()) : "";
    ctx.convertisseurs->liberer();
    return r;
  }
  void comparer(const std::string& nom, int type, const std::string& attendu) {
    std::string texte;
    ASSERT_EQ(convertir(nom, type, texte), IssueConversion::Texte)
        << nom << " : " << (ctx.convertisseurs->rapport().empty() ? "" : ansiVersUtf8(ctx.convertisseurs->rapport().back().texte));
    std::filesystem::path fichier = kDossier / "attendu" / attendu;
    if (std::getenv("VARLEN_REGENERER")) {
      std::ofstream(fichier, std::ios::binary) << normaliser(texte);
      return;
    }
    EXPECT_EQ(normaliser(texte), lire(fichier)) << nom;
  }
  BoitesEnregistrees boites;
  Contexte ctx;
};

}  // namespace

TEST_F(Convertir, TexteDesFormats) {
  ctx.options.setCommutateur(opt::ConversionXps, true);
  const struct {
    const char* fichier;
    int type;
    const char* attendu;
  } cas[] = {
      {"texte.pdf", typedoc::Pdf, "texte.pdf.txt"},
      {"texte.docx", typedoc::Word, "texte.docx.txt"},
      {"texte.odt", typedoc::OdfTexte, "texte.odt.txt"},
      {"texte.doc", typedoc::Word, "texte.doc.txt"},
      {"presentation.pptx", typedoc::Presentation, "presentation.txt"},
      {"presentation.ppsx", typedoc::Presentation, "presentation.txt"},
      {"presentation.odp", typedoc::OdfPresentation, "presentation.txt"},
      {"presentation.ppt", typedoc::Powerpoint, "presentation.txt"},
      {"document.xps", typedoc::Xps, "document.xps.txt"},
      {"word6.doc", typedoc::Word, "ancien.txt"},
      {"word95.doc", typedoc::Word, "ancien.txt"},
      {"word95-rapide.doc", typedoc::Word, "ancien.txt"},
      {"word2.doc", typedoc::Word, "ancien.txt"},
      {"wordmac.doc", typedoc::Word, "ancien-mac.txt"},
  };
  for (const auto& c : cas) comparer(c.fichier, c.type, c.attendu);
}

TEST_F(Convertir, AiguillageEtCommutateurs) {
  struct Cas {
    const char* fichier;
    int type;
    size_t option;      // switch changed for this case (0: none)
    bool valeur;
    IssueConversion issue;
    const char* rapport;  // in the report entry of the file (UTF-8), nullptr: none
  };
  const Cas cas[] = {
      {"texte.pdf", typedoc::Pdf, opt::ConversionPdf, false, IssueConversion::SansTexte, nullptr},
      {"document.xps", typedoc::Xps, 0, false, IssueConversion::SansTexte, nullptr},  // XPS off by default
      {"texte.odt", typedoc::OdfTexte, opt::FiltreOdtInactif, true, IssueConversion::SansTexte, nullptr},
      {"presentation.odp", typedoc::OdfPresentation, opt::FiltreOdpInactif, true, IssueConversion::SansTexte, nullptr},
      {"presentation.pptx", typedoc::Presentation, opt::FiltrePowerPoint2007Inactif, true,
       IssueConversion::SansTexte, nullptr},
      {"texte.doc", typedoc::Word, opt::ConversionWordNative, false, IssueConversion::SansTexte, nullptr},
      // Office 2007 filter inactive: the ".docx" is refused (read by the Word readers, then
      // as bytes, the package gave only noise).
      {"texte.docx", typedoc::Word, opt::FiltreOffice2007Inactif, true, IssueConversion::SansTexte, nullptr},
      // The 97-2003 filter inactive: the binary reader serves ".doc"...
      {"texte.doc", typedoc::Word, opt::FiltreOffice97Actif, false, IssueConversion::Texte, nullptr},
      // ... and finds no text in a ".ppt", which is then skipped.
      {"presentation.ppt", typedoc::Powerpoint, opt::FiltreOffice97Actif, false, IssueConversion::SansTexte,
       "Impossible de convertir ce document."},
      // Damaged and protected documents.
      {"protege.pdf", typedoc::Pdf, 0, false, IssueConversion::Echec,
       "Impossible de convertir ce document. iFilter error in step: 9 Document is password protected."},
      {"image-seule.pdf", typedoc::Pdf, 0, false, IssueConversion::SansTexte, "aucun texte"},
      {"tronque.docx", typedoc::Word, 0, false, IssueConversion::Echec,
       "iFilter error in step: 4 iFilter Initialization failed. (archive zip tronquée"},
      {"chiffre.docx", typedoc::Word, 0, false, IssueConversion::SansTexte, "password protected"},
      {"chiffre.doc", typedoc::Word, 0, false, IssueConversion::SansTexte, "password protected"},
      {"chiffre.odt", typedoc::OdfTexte, 0, false, IssueConversion::Echec, "password protected"},
      {"ole-entete-casse.doc", typedoc::Word, 0, false, IssueConversion::Echec, "Impossible de convertir"},
      {"texte.rtf", typedoc::OdfTexte, 0, false, IssueConversion::Echec, "archive zip"},
  };
  boites.reponses = {1};  // goes on converting PDF documents
  for (const Cas& c : cas) {
    ctx.options.reinitialiser();
    if (c.option) ctx.options.setCommutateur(c.option, c.valeur);
    ctx.convertisseurs->viderRapport();
    std::string texte;
    EXPECT_EQ(convertir(c.fichier, c.type, texte), c.issue) << c.fichier;
    const auto& rapport = ctx.convertisseurs->rapport();
    if (!c.rapport) {
      EXPECT_TRUE(rapport.empty()) << c.fichier << " : " << ansiVersUtf8(rapport.front().texte);
      continue;
    }
    ASSERT_EQ(rapport.size(), 1u) << c.fichier;
    EXPECT_EQ(rapport[0].chemin, kDossier / c.fichier);
    EXPECT_NE(ansiVersUtf8(rapport[0].texte).find(c.rapport), std::string::npos)
        << c.fichier << " : " << ansiVersUtf8(rapport[0].texte);
  }
  // The documents refused because their format is switched off are listed with it.
  ctx.options.reinitialiser();
  ctx.convertisseurs->viderRapport();
  std::string refuse;
  convertir("document.xps", typedoc::Xps, refuse);
  ctx.options.setCommutateur(opt::FiltreOffice2007Inactif, true);
  convertir("texte.docx", typedoc::Word, refuse);
  convertir("texte.doc", typedoc::Word, refuse);  // not a package: read by the Word readers
  const auto& refus = ctx.convertisseurs->refus();
  ASSERT_EQ(refus.size(), 2u);
  EXPECT_EQ(refus[0].chemin, kDossier / "document.xps");
  EXPECT_EQ(refus[0].format, Format::Xps);
  EXPECT_EQ(refus[1].format, Format::Office2007);
  EXPECT_STREQ(Convertisseurs::nomFormat(refus[1].format), "docx");
  EXPECT_EQ(Convertisseurs::formatParNom("ODP"), Format::OdfPresentation);
  EXPECT_EQ(Convertisseurs::formatParNom("rtf"), std::nullopt);

  // The binary reader's text of a ".doc" keeps the document's own characters.
  ctx.options.reinitialiser();
  ctx.options.setCommutateur(opt::FiltreOffice97Actif, false);
  std::string texte;
  convertir("texte.doc", typedoc::Word, texte);
  EXPECT_NE(texte.find("Chaque samedi, Élodie traverse la place où l’œuvre"), std::string::npos);
  EXPECT_EQ(ctx.convertisseurs->source(typedoc::Word, "a.doc"), SourceTexte::WordNatif);
  ctx.options.setCommutateur(opt::ConversionWordNative, false);
  EXPECT_EQ(ctx.convertisseurs->source(typedoc::Powerpoint, "a.ppt"), SourceTexte::Aucune);
  EXPECT_EQ(ctx.convertisseurs->source(typedoc::Html, "a.htm"), SourceTexte::Aucune);
}

TEST_F(Convertir, EchecPdfSignaleUneFoisParExecution) {
  std::string texte;
  boites.reponses = {1};
  EXPECT_EQ(convertir("protege.pdf", typedoc::Pdf, texte), IssueConversion::Echec);
  EXPECT_EQ(convertir("protege.pdf", typedoc::Pdf, texte), IssueConversion::Echec);
  ASSERT_EQ(boites.questions.size(), 1u);
  EXPECT_EQ(ansiVersUtf8(boites.questions[0]),
            "Echec dans le chargement du pilote PDF ! Erreur: Impossible de convertir ce document. iFilter "
            "error in step: 9 Document is password protected. Consultez la documentation du logiciel pour "
            "plus d'information. Voulez-vous continuer ?");
  EXPECT_TRUE(ctx.options.commutateur(opt::ConversionPdf));
  EXPECT_EQ(ctx.convertisseurs->rapport().size(), 2u);

  // Declining turns PDF conversion off.
  Contexte autre;
  BoitesEnregistrees non;
  autre.catalogue.charger(std::filesystem::path(VARLEN_STAGE_DIR) / "Messages" / "varlen.fr.txt");
  autre.boites = &non;
  EXPECT_EQ(autre.convertisseurs->convertir(kDossier / "protege.pdf", typedoc::Pdf), IssueConversion::Echec);
  EXPECT_FALSE(autre.options.commutateur(opt::ConversionPdf));
  ASSERT_EQ(non.informations.size(), 1u);
  EXPECT_EQ(ansiVersUtf8(non.informations[0]),
            "L'analyse des documents PDF est désactivée. Modifiez les options d'analyse pour traiter ce "
            "format de fichiers. La conversion de certains formats de fichiers peut nécessiter l'installation "
            "de pilotes de périphériques spécifiques sur votre ordinateur. Consultez la documentation du "
            "logiciel pour plus d'information.");
  EXPECT_EQ(autre.convertisseurs->convertir(kDossier / "texte.pdf", typedoc::Pdf), IssueConversion::SansTexte);
}

TEST_F(Convertir, DescriptionsEtCommutateurs) {
  auto d = Convertisseurs::descriptions();
  ASSERT_EQ(d.size(), 7u);
  EXPECT_EQ(d[0].nom, "Filtre PDF (IFilter)");
  EXPECT_EQ(d[1].nom, "Microsoft Office 97-2003");
  EXPECT_EQ(d[5].nom, "OpenDocument Presentation");
  for (const auto& x : d) {
    EXPECT_FALSE(x.bibliotheque.empty());
    bool avant = ctx.convertisseurs->actif(x.format);
    ctx.convertisseurs->setActif(x.format, !avant);
    EXPECT_EQ(ctx.convertisseurs->actif(x.format), !avant) << x.nom;
    EXPECT_EQ(ctx.options.commutateur(x.option), x.optionInactive == avant) << x.nom;
  }
}

namespace {
// Words of a text, in order.
std::vector<std::string> mots(const std::string& t) {
  std::vector<std::string> r;
  std::string m;
  for (char c : t) {
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f') {
      if (!m.empty()) r.push_back(m);
      m.clear();
    } else {
      m += c;
    }
  }
  if (!m.empty()) r.push_back(m);
  return r;
}

// Output of a command, nullopt when it cannot be run.
std::optional<std::string> sortieCommande(const std::string& commande) {
  FILE* f = ::popen((commande + " 2>/dev/null").c_str(), "r");
  if (!f) return std::nullopt;
  std::string r;
  char tampon[4096];
  size_t n;
  while ((n = fread(tampon, 1, sizeof tampon, f)) > 0) r.append(tampon, n);
  return ::pclose(f) == 0 ? std::optional<std::string>(r) : std::nullopt;
}
}  // namespace

// The words and their order agree with independent extractors (catdoc for Word
// documents, pdftotext for PDF), when they are installed.
TEST_F(Convertir, OraclesExternes) {
  const struct {
    const char* fichier;
    int type;
    const char* commande;
  } cas[] = {
      {"texte.doc", typedoc::Word, "catdoc -d utf-8"},
      {"word6.doc", typedoc::Word, "catdoc -d utf-8"},
      {"word95.doc", typedoc::Word, "catdoc -d utf-8"},
      {"texte.pdf", typedoc::Pdf, "pdftotext -enc UTF-8"},
  };
  int faits = 0;
  for (const auto& c : cas) {
    std::string commande = std::string(c.commande) + " '" + (kDossier / c.fichier).string() + "'";
    if (std::string(c.commande).rfind("pdftotext", 0) == 0) commande += " -";
    auto oracle = sortieCommande(commande);
    if (!oracle) continue;
    // Both sides through the same conversion to code page 1252.
    TexteConverti o;
    o.ajouterUtf8(*oracle);
    std::string texte;
    ASSERT_EQ(convertir(c.fichier, c.type, texte), IssueConversion::Texte) << c.fichier;
    std::vector<std::string> nous = mots(utf8VersAnsi(texte)), eux = mots(o.texte());
    size_t i = 0;
    while (i < nous.size() && i < eux.size() && nous[i] == eux[i]) ++i;
    EXPECT_TRUE(i == nous.size() && i == eux.size())
        << c.fichier << " : mot " << i << " : " << (i < nous.size() ? ansiVersUtf8(nous[i]) : "(fin)")
        << " / " << (i < eux.size() ? ansiVersUtf8(eux[i]) : "(fin)");
    ++faits;
  }
  if (faits == 0) GTEST_SKIP() << "catdoc et pdftotext absents";
}

// The converters and the filters behind the loader: the text of a file list exactly
// as the analysis reads it.
TEST_F(Convertir, ParLeChargeur) {
  for (const char* f : {"texte.docx", "presentation.odp", "texte.rtf", "word95.doc"})
    ctx.pileFichiers->Ajouter((kDossier / f).string());
  // The Word reader is switched off: the ".doc" is read as bytes, through the binary
  // text filter.
  ctx.options.setCommutateur(opt::ConversionWordNative, false);
  std::string texte;
  ASSERT_TRUE(LireTexteDesFichiers(ctx, [&](std::string_view t) { texte += t; }, ctx.convertisseurs.get()));
  for (const char* attendu : {"Chaque samedi, \xC9lodie", "\x8Cuvrer ensemble.", "La fin de la matin\xE9" "e",
                              "Le vieux traitement de texte"})
    EXPECT_NE(texte.find(attendu), std::string::npos) << attendu;
}

// A Word package under another name (".docm", a renamed ".doc") is read by the package
// converter; damaged and encrypted packages give no noise words, only a report entry
// each, and the report of a run tells about that run alone.
TEST_F(Convertir, PaquetsEtRapportDuRun) {
  DossierTemporaire d;
  for (const char* nom : {"macros.docm", "renomme.doc"}) {
    std::filesystem::copy_file(kDossier / "texte.docx", d.chemin() / nom);
    std::string texte;
    ASSERT_EQ(convertir((d.chemin() / nom).string(), typedoc::Word, texte), IssueConversion::Texte) << nom;
    EXPECT_NE(texte.find("Chaque samedi, Élodie"), std::string::npos) << nom;
  }

  for (const char* f : {"tronque.docx", "chiffre.docx", "chiffre.odt", "texte.rtf"})
    ctx.pileFichiers->Ajouter((kDossier / f).string());
  std::string texte;
  ASSERT_TRUE(LireTexteDesFichiers(ctx, [&](std::string_view t) { texte += t; }, ctx.convertisseurs.get()));
  std::string rtf;
  ctx.pileFichiers->Vider();
  ctx.pileFichiers->Ajouter((kDossier / "texte.rtf").string());
  ASSERT_TRUE(LireTexteDesFichiers(ctx, [&](std::string_view t) { rtf += t; }, ctx.convertisseurs.get()));
  EXPECT_EQ(texte, rtf);  // nothing but the RTF document's text
  EXPECT_TRUE(ctx.convertisseurs->rapport().empty());
  EXPECT_EQ(ctx.convertisseurs->texteDuRapport(), "");

  ctx.pileFichiers->Vider();
  for (const char* f : {"tronque.docx", "chiffre.docx", "chiffre.odt", "texte.rtf"})
    ctx.pileFichiers->Ajouter((kDossier / f).string());
  LireTexteDesFichiers(ctx, [](std::string_view) {}, ctx.convertisseurs.get());
  const std::string rapport = ansiVersUtf8(ctx.convertisseurs->texteDuRapport());
  EXPECT_EQ(rapport.substr(0, rapport.find('\n')), "3 documents n'ont pas été analysés :");
  for (const char* ligne : {"\ntronque.docx : Impossible de convertir", "\nchiffre.docx : ", "\nchiffre.odt : "})
    EXPECT_NE(rapport.find(ligne), std::string::npos) << ligne << "\n" << rapport;
  EXPECT_EQ(ansiVersUtf8(ctx.convertisseurs->texteDuRapport(1)).substr(rapport.find('\n')),
            "\ntronque.docx : " + ansiVersUtf8(ctx.convertisseurs->rapport()[0].texte) + "\n… et 2 autres.");
}
