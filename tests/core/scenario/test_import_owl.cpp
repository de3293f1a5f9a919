// Import of ontologies: the syntaxes raptor2 reads, nesting and depth, duplicates,
// languages, restrictions, synonyms, plural forms, cycles and files that are not RDF.
#include <gtest/gtest.h>

#include <fstream>

#include "frame/contexte.hpp"
#include "frame/fichiers.hpp"
#include "linguistic/scenario.hpp"
#include "scenario/import_owl.hpp"
#include "support/boites_test.hpp"
#include "support/catalogue_test.hpp"
#include "support/dossier_temporaire.hpp"

using namespace varlen;
namespace fs = std::filesystem;

namespace {

// Feeds small ontologies, held as strings in RDF/XML, Turtle or N-Triples, to the importer and
// compares the Scenario text it returns, along with its counters and its journal. importer() is
// the common path: it runs the import in memory and flattens the lines so that they fit in one
// expected string. The last test goes through real files instead, to check the backup, the log and
// a rereading of the result. This header declares the prefixes used by the RDF/XML samples; its
// xml:base turns "#Animal" into a full identifier.
const char* const ENTETE_RDF =
    "<?xml version=\"1.0\"?>\n"
    "<rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\"\n"
    "  xmlns:rdfs=\"http://www.w3.org/2000/01/rdf-schema#\"\n"
    "  xmlns:owl=\"http://www.w3.org/2002/07/owl#\"\n"
    "  xmlns:skos=\"http://www.w3.org/2004/02/skos/core#\"\n"
    "  xmlns:obo=\"http://www.geneontology.org/formats/oboInOwl#\"\n"
    "  xml:base=\"http://exemple.org/onto\">\n";

struct Import {
  ResultatImportOWL resultat;
  std::string scenario;  // lines joined by "|", without CR LF
};

// By default the options are the importer's own and the lexicon is empty, so a test sets only what
// it studies.
Import importer(std::string_view contenu, std::string_view nom, OptionsImportOWL o = {},
                LexiqueImportOWL lexique = {}) {
  Import i;
  std::string s;
  i.resultat = ImporterOWLEnMemoire(contenu, nom, o, lexique, nullptr, s);
  for (char c : s) {
    if (c == '\r') continue;
    i.scenario += c == '\n' ? '|' : c;
  }
  return i;
}

TEST(ImportOWL, RdfXmlDansSesDeuxStyles) {
  // Classes as owl:Class elements with rdf:ID and rdf:about, labels as elements; and as
  // rdf:Description typed owl:Class with the label as an attribute.
  const std::string owl = std::string(ENTETE_RDF) +
      "<owl:Class rdf:ID=\"Animal\"><rdfs:label xml:lang=\"fr\">Animal</rdfs:label>"
      "<rdfs:comment>Un commentaire n'est pas un libell\xC3\xA9</rdfs:comment></owl:Class>\n"
      "<owl:Class rdf:about=\"#Chien\"><rdfs:subClassOf rdf:resource=\"#Animal\"/>"
      "<rdfs:label>Chien</rdfs:label><rdfs:label>Toutou</rdfs:label><skos:altLabel>cl\xC3\xA9\x62s</skos:altLabel>"
      "</owl:Class>\n"
      "<rdf:Description rdf:about=\"#Chat\" rdfs:label=\"Chat\">"
      "<rdf:type rdf:resource=\"http://www.w3.org/2002/07/owl#Class\"/>"
      "<rdfs:subClassOf><owl:Class rdf:about=\"#Animal\"/></rdfs:subClassOf></rdf:Description>\n"
      "</rdf:RDF>\n";
  Import i = importer(owl, "a.owl");
  ASSERT_TRUE(i.resultat.reussi) << i.resultat.erreur;
  // The first label names the group and is repeated as a lower-case item; further labels and
  // synonyms become items of the same group. Depth follows subClassOf. The comment text appears
  // nowhere, and the UTF-8 "é" comes out as the single byte E9.
  EXPECT_EQ(i.scenario,
            "G#0V\t1\tAnimal|0#1#\tanimal\tAnimal|"
            "G#1V\t2\tChien|0#2#\tchien\tChien|0#2#\ttoutou\tChien|0#2#\tcl\xE9\x62s\tChien|"
            "G#1V\t3\tChat|0#2#\tchat\tChat|");
  EXPECT_EQ(i.resultat.classes, 3);
  // Animal, Chien, Toutou and Chat; "clébs" is counted apart, as a synonym.
  EXPECT_EQ(i.resultat.libelles, 4);
  EXPECT_EQ(i.resultat.synonymes, 1);
  // "Animal" is declared a second time inside Chat's subClassOf.
  EXPECT_EQ(i.resultat.erreursAnalyse, 1);
  EXPECT_NE(i.resultat.journal.find("*** Error - ClassId always defined: http://exemple.org/onto#Animal"),
            std::string::npos);
  EXPECT_NE(i.resultat.journal.find("Number of OWL main classes: \n3\n"), std::string::npos);
}

TEST(ImportOWL, TurtleEtNTriplesDonnentLeMemeScenario) {
  const char* ttl =
      "@prefix owl: <http://www.w3.org/2002/07/owl#> .\n"
      "@prefix rdfs: <http://www.w3.org/2000/01/rdf-schema#> .\n"
      "@prefix skos: <http://www.w3.org/2004/02/skos/core#> .\n"
      "@prefix : <http://ex.org/#> .\n"
      ":Lieu a owl:Class ; rdfs:label \"Lieu\"@fr , \"Place\"@en .\n"
      ":Ville a owl:Class ; rdfs:subClassOf :Lieu ; skos:prefLabel \"Ville\" .\n";
  const char* nt =
      "<http://ex.org/#Lieu> <http://www.w3.org/1999/02/22-rdf-syntax-ns#type> <http://www.w3.org/2002/07/owl#Class> .\n"
      "<http://ex.org/#Lieu> <http://www.w3.org/2000/01/rdf-schema#label> \"Lieu\"@fr .\n"
      "<http://ex.org/#Lieu> <http://www.w3.org/2000/01/rdf-schema#label> \"Place\"@en .\n"
      "<http://ex.org/#Ville> <http://www.w3.org/1999/02/22-rdf-syntax-ns#type> <http://www.w3.org/2002/07/owl#Class> .\n"
      "<http://ex.org/#Ville> <http://www.w3.org/2000/01/rdf-schema#subClassOf> <http://ex.org/#Lieu> .\n"
      "<http://ex.org/#Ville> <http://www.w3.org/2004/02/skos/core#prefLabel> \"Ville\" .\n";
  // The English "Place" is dropped, while "Ville", which has no language tag, is kept. Its
  // skos:prefLabel serves as a label: it names the group.
  const std::string attendu = "G#0V\t1\tLieu|0#1#\tlieu\tLieu|G#1V\t2\tVille|0#2#\tville\tVille|";
  Import a = importer(ttl, "o.ttl"), b = importer(nt, "o.nt");
  ASSERT_TRUE(a.resultat.reussi) << a.resultat.erreur;
  ASSERT_TRUE(b.resultat.reussi) << b.resultat.erreur;
  EXPECT_EQ(a.scenario, attendu);
  EXPECT_EQ(b.scenario, attendu);
  // Every language kept when asked.
  OptionsImportOWL toutes;
  // With this option off, the English label joins the French one as another item of the same
  // group.
  toutes.autresLanguesIgnorees = false;
  EXPECT_NE(importer(ttl, "o.ttl", toutes).scenario.find("0#1#\tplace\tLieu"), std::string::npos);
}

TEST(ImportOWL, ChaineDeDixClassesEcriteJusquaLaProfondeurHuit) {
  std::string ttl = "@prefix owl: <http://www.w3.org/2002/07/owl#> .\n"
                    "@prefix rdfs: <http://www.w3.org/2000/01/rdf-schema#> .\n@prefix : <http://ex.org/#> .\n";
  for (int k = 0; k < 10; ++k) {
    ttl += ":C" + std::to_string(k) + " a owl:Class ; rdfs:label \"c" + std::to_string(k) + "\"";
    // Each class hangs from the one before it, so class k would sit at depth k; C0 is the root.
    if (k > 0) ttl += " ; rdfs:subClassOf :C" + std::to_string(k - 1);
    ttl += " .\n";
  }
  Import i = importer(ttl, "chaine.ttl");
  ASSERT_TRUE(i.resultat.reussi);
  for (int k = 0; k < 10; ++k) {
    // The last class is not lost: c9 is written at depth 8 like c8, as "G#8V" with number 10, and
    // its item at depth 9.
    const int p = std::min(k, 8);
    EXPECT_NE(i.scenario.find("G#" + std::to_string(p) + "V\t" + std::to_string(k + 1) + "\tc" + std::to_string(k) +
                              "|0#" + std::to_string(p + 1) + "#\tc" + std::to_string(k) + "\t"),
              std::string::npos)
        << k;
  }
  EXPECT_NE(i.resultat.journal.find("** Warning - tree depth level exceed maximum for: c9"), std::string::npos);
}

TEST(ImportOWL, RestrictionsSynonymesEtErreurs) {
  const std::string owl = std::string(ENTETE_RDF) +
      "<owl:Class rdf:about=\"#Organe\"><rdfs:label>Organe</rdfs:label></owl:Class>\n"
      "<owl:Class rdf:about=\"#Coeur\">\n"
      "  <obo:hasExactSynonym>myocarde</obo:hasExactSynonym>\n"
      "  <rdfs:label xml:lang=\"fr\">Coeur</rdfs:label><rdfs:label xml:lang=\"en\">Heart</rdfs:label>\n"
      "  <rdfs:subClassOf><owl:Restriction><owl:onProperty rdf:resource=\"#partie\"/>"
      "<owl:someValuesFrom rdf:resource=\"#Organe\"/></owl:Restriction></rdfs:subClassOf>\n"
      "  <rdfs:subClassOf rdf:resource=\"#Inconnu\"/>\n"
      "</owl:Class>\n"
      "<owl:Class rdf:about=\"#Muet\"><skos:altLabel>seul</skos:altLabel></owl:Class>\n"
      "<owl:ObjectProperty rdf:about=\"#partie\"><obo:synonym>morceau</obo:synonym></owl:ObjectProperty>\n"
      "</rdf:RDF>\n";
  // "Coeur" has two parents here, one through a restriction and one that is never declared.
  // Neither counts by default, so it is written as a root group.
  Import i = importer(owl, "r.owl");
  ASSERT_TRUE(i.resultat.reussi);
  // The synonym read before the label is kept after it; the English label is not.
  EXPECT_NE(i.scenario.find("G#0V\t2\tCoeur|0#1#\tcoeur\tCoeur|0#1#\tmyocarde\tCoeur|"), std::string::npos)
      << i.scenario;
  // Searched in lower case because items are written that way.
  EXPECT_EQ(i.scenario.find("heart"), std::string::npos);
  EXPECT_EQ(i.resultat.erreursIdentifiant, 1);  // #Inconnu
  // "seul" has no label to hang from; "morceau" belongs to no class.
  EXPECT_EQ(i.resultat.erreursAnalyse, 2);
  EXPECT_NE(i.resultat.journal.find("*** Unexpected synonym before first label of class: seul"), std::string::npos);
  EXPECT_NE(i.resultat.journal.find("*** Synonym for undefined class: morceau"), std::string::npos);
  // A class without a label still gets its group line, under this fixed text and with no item.
  EXPECT_NE(i.scenario.find("G#0V\t3\t*** Unexpected null value|"), std::string::npos);

  OptionsImportOWL garder;
  // The class named by someValuesFrom is then taken as a parent, which moves "Coeur" from depth 0
  // to depth 1 under "Organe".
  garder.restrictionsIgnorees = false;
  Import k = importer(owl, "r.owl", garder);
  EXPECT_NE(k.scenario.find("G#0V\t1\tOrgane|0#1#\torgane\tOrgane|G#1V\t2\tCoeur|"), std::string::npos)
      << k.scenario;
}

TEST(ImportOWL, FormesFlechies) {
  const char* ttl =
      "@prefix owl: <http://www.w3.org/2002/07/owl#> .\n@prefix rdfs: <http://www.w3.org/2000/01/rdf-schema#> .\n"
      "<http://ex.org/#P> a owl:Class ; rdfs:label \"Pomme de terre\" , \"Chevaux\" , \"\xC3\x89\x63ole\" .\n";
  LexiqueImportOWL lexique;
  // The two predicates receive lower-case words. "chevaux" is known and "cheval" is a noun, which
  // is enough for the singular to be added.
  lexique.estConnu = [](std::string_view m) { return m == "chevaux"; };
  lexique.estNom = [](std::string_view m) { return m == "cheval"; };
  OptionsImportOWL o;
  o.formesSansAccents = true;
  Import i = importer(ttl, "p.ttl", o, lexique);
  // Each label is followed by its derived form: the plural on the first word of "pomme de terre",
  // the singular of "chevaux", and "ecole" without its accent.
  EXPECT_EQ(i.scenario,
            "G#0V\t1\tPomme de terre|0#1#\tpomme_de_terre\tPomme de terre|0#1#\tpommes_de_terre\tPomme de terre|"
            "0#1#\tchevaux\tPomme de terre|0#1#\tcheval\tPomme de terre|"
            "0#1#\t\xE9\x63ole\tPomme de terre|0#1#\tecole\tPomme de terre|");
  // This also removes "ecole", although formesSansAccents is still on: the unaccented form is
  // expected only along with the inflected ones.
  o.pluriels = false;
  EXPECT_EQ(importer(ttl, "p.ttl", o, lexique).scenario,
            "G#0V\t1\tPomme de terre|0#1#\tpomme_de_terre\tPomme de terre|0#1#\tchevaux\tPomme de terre|"
            "0#1#\t\xE9\x63ole\tPomme de terre|");
}

TEST(ImportOWL, CyclesRompus) {
  const char* ttl =
      "@prefix owl: <http://www.w3.org/2002/07/owl#> .\n@prefix rdfs: <http://www.w3.org/2000/01/rdf-schema#> .\n"
      "@prefix : <http://ex.org/#> .\n"
      ":A a owl:Class ; rdfs:label \"a\" ; rdfs:subClassOf :B .\n"
      ":B a owl:Class ; rdfs:label \"b\" ; rdfs:subClassOf :A .\n"
      ":C a owl:Class ; rdfs:label \"c\" ; rdfs:subClassOf :C .\n";
  Import i = importer(ttl, "cycle.ttl");
  ASSERT_TRUE(i.resultat.reussi);
  // Every class is written; none is lost in the cycle.
  EXPECT_EQ(i.scenario, "G#0V\t1\tb|0#1#\tb\tb|G#1V\t2\ta|0#2#\ta\ta|G#0V\t3\tc|0#1#\tc\tc|");
  EXPECT_NE(i.resultat.journal.find("*** Warning - SubClassOf cycle ignored for: b / a"), std::string::npos);
}

TEST(ImportOWL, FichiersQuiNeSontPasDuRdf) {
  struct Cas {
    const char* contenu;
    const char* nom;
    bool ligne;  // the parser knows where it failed
  } cas[] = {
      {"ceci n'est pas une ontologie\n", "x.owl", false},
      {"<rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\"><owl:Class", "tronque.owl", true},
      {"@prefix : <http://ex.org/#> .\n:A a :B ;;; \"", "x.ttl", true},
  };
  // A failed parse must leave no partial Scenario, and the reason must appear in both the error
  // and the journal. The journal wording says XML even for the Turtle sample.
  for (auto [contenu, nom, ligne] : cas) {
    Import i = importer(contenu, nom);
    EXPECT_FALSE(i.resultat.reussi) << nom;
    EXPECT_TRUE(i.scenario.empty()) << nom;
    EXPECT_NE(i.resultat.erreur.find("*** I/O Error during parsing operation"), std::string::npos) << nom;
    EXPECT_NE(i.resultat.journal.find("*** XML Syntax Error !!! "), std::string::npos) << nom;
    // The first sample is not required to lack a line number; it is just not checked for one.
    if (ligne) {
      EXPECT_NE(i.resultat.erreur.find("line "), std::string::npos) << nom << ": " << i.resultat.erreur;
      EXPECT_NE(i.resultat.journal.find("*** XML Syntax Error !!! line "), std::string::npos) << nom;
    }
  }
}

TEST(ImportOWL, EntitesExternesJamaisLues) {
  DossierTemporaire d;
  std::ofstream(d.chemin() / "secret.txt") << "SECRET";
  // The header's first 22 characters are its XML declaration and line break. They are cut because
  // the DOCTYPE must stand between the declaration and the root element, so changing that first
  // line means changing this number.
  const std::string owl = "<?xml version=\"1.0\"?>\n<!DOCTYPE rdf:RDF [<!ENTITY x SYSTEM \"file://" +
                          (d.chemin() / "secret.txt").string() + "\">]>\n" +
                          std::string(ENTETE_RDF).substr(22) +
                          "<owl:Class rdf:about=\"#A\"><rdfs:label>&x;</rdfs:label></owl:Class></rdf:RDF>\n";
  Import i = importer(owl, "e.owl");
  // The file holds "SECRET", but a label taken from it would also be written as a lower-case item.
  // Success is not checked: refusing the document would be as acceptable as leaving the label
  // blank.
  EXPECT_EQ(i.scenario.find("secret"), std::string::npos);
}

TEST(ImportOWL, FichierEcritAvecSauvegardeEtJournal) {
  Contexte ctx;
  BoitesEnregistrees boites;
  ctx.catalogue = catalogueDeTest();
  ctx.boites = &boites;
  DossierTemporaire d;
  const fs::path owl = d.chemin() / "o.ttl", scn = d.chemin() / "OwlOutput.scn", log = d.chemin() / "o.log";
  std::ofstream(owl) << "@prefix owl: <http://www.w3.org/2002/07/owl#> .\n"
                        "@prefix rdfs: <http://www.w3.org/2000/01/rdf-schema#> .\n"
                        "<http://ex.org/#A> a owl:Class ; rdfs:label \"chien\" .\n";
  // An earlier Scenario must exist for the import to have something to copy to the .bak file.
  std::ofstream(scn, std::ios::binary) << "G#0V\t1\tancien\r\n";
  ResultatImportOWL r = ImporterOWL(owl, scn, log, {}, {}, nullptr);
  ASSERT_TRUE(r.reussi) << r.erreur;
  EXPECT_EQ(*lireFichierEntier(d.chemin() / "OwlOutput.bak"), "G#0V\t1\tancien\r\n");
  // Rereads the output as an ordinary Scenario. The entries must be loaded before the index is
  // rebuilt from them, and only then can ClasseDuMot find "chien" in group 1.
  Scenario s(ctx);
  ASSERT_TRUE(s.LireFichier(scn));
  ASSERT_TRUE(s.ReconstruireIndex(false));
  EXPECT_TRUE(s.anomalies().empty());
  EXPECT_EQ(s.ClasseDuMot("chien"), 1u);
  EXPECT_EQ(*lireFichierEntier(log), r.journal);
  // Searching backwards from position 0 can match only at the start, so this tests how the journal
  // begins.
  EXPECT_EQ(r.journal.rfind("OWL Import Filter - ", 0), 0u);

  // An unreadable ontology writes nothing and keeps the previous Scenario.
  const std::string avant = *lireFichierEntier(scn);
  ResultatImportOWL e = ImporterOWL(d.chemin() / "absent.owl", scn, log, {}, {}, nullptr);
  EXPECT_FALSE(e.reussi);
  EXPECT_EQ(*lireFichierEntier(scn), avant);
  // The log is written even when the import fails; it is the Scenario that stays untouched.
  EXPECT_NE(lireFichierEntier(log)->find("*** I/O error on input file, process ended"), std::string::npos);
}

}  // namespace
