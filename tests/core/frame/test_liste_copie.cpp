// List files and copy-data blocks.
#include <gtest/gtest.h>

#include "frame/contexte.hpp"
#include "frame/copie_donnees.hpp"
#include "frame/liste_fichiers.hpp"
#include "frame/octets.hpp"
#include "support/boites_test.hpp"
#include "support/catalogue_test.hpp"
#include "support/dossier_temporaire.hpp"
#include "support/installation_test.hpp"

using namespace varlen;
namespace fs = std::filesystem;

// Tests two ways for another program to hand over work: a text file listing settings, targets and
// documents, and a binary block of fixed size. Reading a list applies its settings and targets to
// the context, returns the documents, and deletes the file; a later call at closing deletes it
// again if it has come back. A block is first decoded into a request, and its target reaches the
// context only through a second call. Both ways fill the same target fields.
TEST(FichierListe, ReglagesClesEtFichiers) {
  DossierTemporaire d;
  fs::create_directories(d.chemin() / "corpus");
  const fs::path liste = d.chemin() / "demande.lst";
  InstallationDeTest::ecrire(liste,
                             "Path=" + (d.chemin() / "corpus").string() + "\r\n"
                             "FileType=ignored\r\n"
                             "scenario=../Mon Sc\xC3\xA9nario.scn\r\n"
                             "ThresholdFreq=false\r\n"
                             "Threshold=42\r\n"
                             "MsWordFilter=TRUE\r\n"
                             "PDFFilter=true\r\n"
                             "[Keys]\r\n"
                             "2:famille,12\r\n"
                             "ab\r\n"                    // two characters: skipped
                             "4 Voyage, d\xC3\xA9part\r\n"  // a comma not followed by a number
                             "[Autre]\r\n"               // ignored; still in [Keys]
                             "1:bateau\r\n"
                             "[FILES]\r\n"
                             "chapitre 1.txt\r\n"
                             "\r\n"
                             "/ailleurs/chapitre 2.txt\r\n");
  Contexte ctx;
  // Preset so that the test can tell where Threshold=42 goes: with ThresholdFreq=false it sets the
  // relevance factor, and this minimum has to stay at 3.
  ctx.options.setI16(opt::SeuilMinimumMots, 3);
  ctx.options.setCommutateur(opt::ConversionWordNative, false);
  auto demande = lireFichierListe(ctx, liste);
  ASSERT_TRUE(demande);
  EXPECT_FALSE(fs::exists(liste));
  EXPECT_EQ(ctx.etat.dossierCourant, (d.chemin() / "corpus").string());
  // The key is found in any case and the folder part is dropped. The name stays in UTF-8, whereas
  // the targets below are turned into Windows-1252.
  EXPECT_EQ(demande->scenario, "Mon Sc\xC3\xA9nario.scn");
  EXPECT_TRUE(demande->activerPdf);
  EXPECT_FALSE(ctx.options.commutateur(opt::SeuilParNombreDeMots));
  EXPECT_EQ(ctx.options.i16(opt::FacteurPertinence), 42);  // relevance factor mode
  EXPECT_EQ(ctx.options.i16(opt::SeuilMinimumMots), 3);
  EXPECT_TRUE(ctx.options.commutateur(opt::ConversionWordNative));

  const EtatCourant& e = ctx.etat;
  // Of the five lines after [Keys], "ab" and "[Autre]" give no target. "2:famille,12" splits into
  // nature 2, text and number 12; without a number after the comma, the comma stays in the text
  // and the number is 0.
  ASSERT_EQ(e.nombreCibles, 3);
  EXPECT_EQ(e.cibles[0], "famille");
  EXPECT_EQ(e.naturesCibles[0], 2);
  EXPECT_EQ(e.numerosCibles[0], 12);
  EXPECT_EQ(e.cibles[1], "Voyage, d\xE9part");
  EXPECT_EQ(e.naturesCibles[1], 4);
  EXPECT_EQ(e.numerosCibles[1], 0);
  EXPECT_EQ(e.cibles[2], "bateau");
  EXPECT_TRUE(e.cibleDonnee);
  EXPECT_TRUE(e.selectionnerCibles);

  ASSERT_EQ(demande->fichiers.size(), 2u);
  // A relative name is completed with the folder given by Path, while an absolute one is kept as
  // it is.
  EXPECT_EQ(demande->fichiers[0], (d.chemin() / "corpus" / "chapitre 1.txt").string());
  EXPECT_EQ(demande->fichiers[1], "/ailleurs/chapitre 2.txt");
}

TEST(FichierListe, SupprimeMemeSansFichierEtSeuils) {
  DossierTemporaire d;
  struct Cas {
    const char* contenu;
    int seuilAttendu;
  };
  // 3 is what a new context holds, so it marks the rows where the threshold was ignored. With
  // ThresholdFreq=true an accepted value goes to the minimum number of words, as 7 does.
  const Cas cas[] = {
      {"", 3},
      {"ThresholdFreq=true\nThreshold=7\n", 7},
      {"ThresholdFreq=true\nThreshold=sept\n", 3},  // not an integer: ignored
      {"ThresholdFreq=true\nThreshold=0\n", 3},     // outside 1..999: ignored
      {"ThresholdFreq=true\nThreshold=70000\n", 3},
      {"[Keys]\n[Files]\n", 3},
  };
  for (const Cas& c : cas) {
    const fs::path liste = d.chemin() / "vide.lst";
    InstallationDeTest::ecrire(liste, c.contenu);
    Contexte ctx;
    auto demande = lireFichierListe(ctx, liste);
    ASSERT_TRUE(demande) << c.contenu;
    // A list without documents still gives a request and is still deleted. Only the absent file,
    // tested after the loop, gives none.
    EXPECT_TRUE(demande->fichiers.empty());
    EXPECT_FALSE(fs::exists(liste)) << c.contenu;
    EXPECT_EQ(ctx.options.i16(opt::SeuilMinimumMots), c.seuilAttendu) << c.contenu;
  }
  Contexte ctx;
  EXPECT_FALSE(lireFichierListe(ctx, d.chemin() / "absente.lst"));
}

TEST(FichierListe, EncoreSupprimeeALaFermeture) {
  DossierTemporaire d;
  const fs::path liste = d.chemin() / "l.lst";
  InstallationDeTest::ecrire(liste, "[Files]\na.txt\n");
  Contexte ctx;
  ASSERT_TRUE(lireFichierListe(ctx, liste));
  InstallationDeTest::ecrire(liste, "recréée");  // written again by the other program
  // While this flag is set the deletion is put off, not dropped: the path stays remembered, and
  // the next call with the flag clear removes the file and forgets the path.
  ctx.etat.reanalyseEnCours = true;
  supprimerFichierListe(ctx);
  EXPECT_TRUE(fs::exists(liste));
  ctx.etat.reanalyseEnCours = false;
  supprimerFichierListe(ctx);
  EXPECT_FALSE(fs::exists(liste));
  EXPECT_TRUE(ctx.etat.fichierListeASupprimer.empty());
}

TEST(CopieDonnees, TailleExacte) {
  DemandeCopieDonnees demande;
  demande.commande = copie::LireListe;
  demande.scenario = "Perso.scn";
  demande.chemin = "/home/ana/demande.lst";
  demande.cible = "famille";
  demande.natureCible = 3;
  auto bloc = encoderCopieDonnees(demande);
  // The raw bytes are read at fixed positions instead of through the decoder, since an offset
  // changed on both sides would pass a round trip yet break exchanges with other programs.
  EXPECT_EQ(lireLE<int16_t>(bloc.data() + 2126), 3);
  EXPECT_EQ(lireChampTexte(bloc.data() + 265, 261), "/home/ana/demande.lst");

  Contexte ctx;
  BoitesEnregistrees boites;
  ctx.boites = &boites;
  ctx.catalogue = catalogueDeTest();
  for (size_t taille : {size_t(2166), size_t(2168), size_t(0)}) {
    EXPECT_FALSE(decoderCopieDonnees(ctx, bloc.data(), taille)) << taille;
  }
  EXPECT_FALSE(decoderCopieDonnees(ctx, nullptr, TAILLE_COPIE_DONNEES));
  // Three wrong sizes and one null pointer make four refusals, each with one message. The good
  // decoding that follows must add none.
  ASSERT_EQ(boites.informations.size(), 4u);
  EXPECT_EQ(boites.informations[0], "Erreur interne (m\xE9moire ou ressources syst\xE8mes insuffisantes)");

  auto lu = decoderCopieDonnees(ctx, bloc.data(), bloc.size());
  ASSERT_TRUE(lu);
  EXPECT_EQ(boites.informations.size(), 4u);
  EXPECT_EQ(lu->commande, 1);
  EXPECT_EQ(lu->scenario, "Perso.scn");
  EXPECT_EQ(lu->chemin, "/home/ana/demande.lst");
  // Decoding leaves the target in the request; this call writes it to the context and marks it for
  // selection.
  appliquerCibleCopieDonnees(ctx, *lu);
  EXPECT_EQ(ctx.etat.cibles[0], "famille");
  EXPECT_EQ(ctx.etat.naturesCibles[0], 3);
  EXPECT_TRUE(ctx.etat.cibleDonnee);
  EXPECT_TRUE(ctx.etat.selectionnerCibles);
}

TEST(CopieDonnees, TextesDeLExpediteur) {
  // A Scenario name can only name a file of the Scenario folder; a target sent in UTF-8
  // reaches the core in Windows-1252, one sent in Windows-1252 as it is.
  DemandeCopieDonnees demande;
  demande.scenario = "../../.config/autre.scn";
  demande.cible = "r\xC3\xA9" "f\xC3\xA9rence";
  demande.chemin = "/tmp/caf\xE9.txt";  // a Windows-1252 path from an old sender
  auto bloc = encoderCopieDonnees(demande);
  Contexte ctx;
  auto lu = decoderCopieDonnees(ctx, bloc.data(), bloc.size());
  ASSERT_TRUE(lu);
  EXPECT_EQ(lu->scenario, "autre.scn");
  EXPECT_EQ(lu->cible, "r\xE9" "f\xE9rence");
  // The lone \xe9 is not valid UTF-8, so the path is taken as Windows-1252 and comes out in UTF-8,
  // the opposite direction to the target.
  EXPECT_EQ(lu->chemin, "/tmp/caf\xC3\xA9.txt");
}
