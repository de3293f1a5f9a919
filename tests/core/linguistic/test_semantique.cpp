// Semantic dictionary: file round trip, segment choice, senses and marks, lookup
// retries, run-time classes, the noun dictionary, and the refusal of damaged files.
#include <gtest/gtest.h>

#include <functional>

#include "frame/encodage.hpp"
#include "frame/fichiers.hpp"
#include "frame/octets.hpp"
#include "linguistic/semantique.hpp"
#include "support/boites_test.hpp"
#include "support/dossier_temporaire.hpp"

using namespace varlen;

namespace {

std::string A(const char* utf8) { return utf8VersAnsi(utf8); }

// A small dictionary: a plain noun, a homograph with a confirmed rare sense first, a
// compound, a currency sign, a proper name and a word with all 18 readings.
struct PetitDictionnaire {
  ConstructeurSemantique c;
  uint16_t transport, alimentation, droit, argent, lieux;  // level 3
  uint16_t voitures, fruits, justice, monnaies, villes;    // level 2
  uint16_t voiture, avocat, avocatFruit, euro, paris;      // level 1
  int32_t nVoiture, nAuto, nAvocat;

  PetitDictionnaire() {
    transport = c.classe(3, "Transports");
    alimentation = c.classe(3, "Alimentation");
    droit = c.classe(3, "Droit et justice");
    argent = c.classe(3, A("Argent et économie"));
    lieux = c.classe(3, "Lieux");
    voitures = c.classe(2, A("Véhicules routiers"));
    fruits = c.classe(2, A("Fruits et légumes"));
    justice = c.classe(2, "Justice");
    monnaies = c.classe(2, "Monnaies");
    villes = c.classe(2, "Villes");
    voiture = c.classe(1, "voiture");
    avocat = c.classe(1, "avocat");
    avocatFruit = c.classe(1, "avocat (fruit)");
    euro = c.classe(1, "euro");
    paris = c.classe(1, "Paris");
    nVoiture = c.substantif("voiture");
    nAuto = c.substantif("automobile");
    nAvocat = c.substantif("avocat");
    const int32_t nEuro = c.substantif("euro");
    std::string erreur;
    using S = ConstructeurSemantique::Sens;
    EXPECT_TRUE(c.ajouterForme("voiture", {S{genre::NomCommun, 0, {voiture, voitures, transport}, nVoiture}}, &erreur));
    EXPECT_TRUE(c.ajouterForme("automobile", {S{genre::NomCommun, 0, {voiture, voitures, transport}, nAuto}}, &erreur));
    EXPECT_TRUE(c.ajouterForme(
        "avocat", {S{genre::NomCommun, uint8_t(2 | sens::Confirmation), {avocatFruit, fruits, alimentation}, nAvocat},
                   S{genre::NomCommun, 0, {avocat, justice, droit}, nAvocat}},
        &erreur));
    EXPECT_TRUE(c.ajouterForme("pomme_de_terre", {S{genre::NomCommun, 0, {0, fruits, alimentation}, 0}}, &erreur));
    EXPECT_TRUE(c.ajouterForme("\x80", {S{genre::Monnaie, 0, {euro, monnaies, argent}, nEuro}}, &erreur));
    EXPECT_TRUE(c.ajouterForme("euro", {S{genre::NomCommun, 0, {euro, monnaies, argent}, nEuro}}, &erreur));
    EXPECT_TRUE(c.ajouterForme("paris", {S{genre::NomPropre, sens::Capitale, {paris, villes, lieux}, 0}}, &erreur));
    std::vector<S> dixHuit;
    for (int i = 0; i < 18; ++i) dixHuit.push_back(S{genre::NomCommun, uint8_t(i % 4), {0, 0, uint16_t(1 + i % 5)}, 0});
    EXPECT_TRUE(c.ajouterForme("tout", dixHuit, &erreur)) << erreur;
  }
};

struct Charge {
  DossierTemporaire dossier;
  DictionnaireSemantique dico;
  DictionnaireSubstantifs noms;
  std::string octets;
  explicit Charge(const ConstructeurSemantique& c) {
    std::string erreur;
    EXPECT_TRUE(c.construire(octets, &erreur)) << erreur;
    EXPECT_TRUE(ecrireFichierAtomique(chemin(), octets));
    EXPECT_NO_THROW(dico.charger(chemin(), noms));
  }
  std::filesystem::path chemin() const { return dossier.chemin() / "frglex.sv8"; }
};

}  // namespace

TEST(Semantique, ChoixDuSegment) {
  const auto& R = tableRangsParDefaut();
  struct Cas {
    const char* forme;
    int lecture, segment;
  } cas[] = {
      {"a", 0, 1},                  // rank 1, no second character
      {"abc", 0, 1 + 1 * 10},       // (98 + 99) mod 4 = 1
      {"zoo", 0, 10 + 2 * 10},      // (111 + 111) mod 4 = 2
      {"1er", 0, 10 + 3 * 10},      // no rank: 10; (101 + 114) mod 4 = 3
      {"ma", 0, 7 + 1 * 10},        // 97 mod 4 = 1, no third character
      {"\xE9t\xE9", 0, 10 + 1 * 10},  // été: rank 10; (116 + 233) mod 4 = 1
      {"maison", 1, 7 % 3 + 41},
      {"zoo", 1, 10 % 3 + 41},
      {"maison", 2, 60},
      {"maison", 17, 45},
      {"maison", 18, 0},
  };
  for (const Cas& k : cas) EXPECT_EQ(segmentSemantique(k.forme, k.lecture, R), k.segment) << k.forme << " " << k.lecture;
  EXPECT_EQ(R['M'], R['m']);
  EXPECT_EQ(R[247], 0);
  EXPECT_EQ(R[248], 0);
  EXPECT_EQ(R[255], 10);
}

TEST(Semantique, AllerRetourDuFichier) {
  PetitDictionnaire p;
  Charge ch(p.c);
  DictionnaireSemantique& d = ch.dico;
  ASSERT_TRUE(d.estCharge());
  EXPECT_EQ(d.nombreClasses(3), 5);
  EXPECT_EQ(d.nombreClasses(2), 5);
  EXPECT_EQ(d.nombreClasses(1), 5);
  EXPECT_EQ(d.nomClasse(3, p.argent), A("Argent et économie"));
  EXPECT_EQ(d.nomClasse(1, p.avocatFruit), "avocat (fruit)");
  EXPECT_EQ(d.nomClasse(1, 6), "");
  EXPECT_EQ(d.classeParNom(2, "Monnaies"), p.monnaies);
  EXPECT_EQ(d.classeParNom(1, "avocat"), p.avocat);
  EXPECT_EQ(d.classeParNom(1, "avoca"), 0);
  EXPECT_EQ(d.entete().nombreFormes, 8);
  EXPECT_EQ(d.nombreEntrees(), 7 + 1 + 18);

  // A plain noun: one reading, not marked.
  auto v = d.sensExacts("voiture");
  ASSERT_EQ(v.size(), 1u);
  EXPECT_FALSE(v[0].marque);
  EXPECT_EQ(v[0].classes, (TripletClasses{p.voiture, p.voitures, p.transport}));
  EXPECT_EQ(ch.noms.texte(v[0].ligne), "voiture");
  // Two forms of the same class share the triple, not the row.
  auto a = d.sensExacts("automobile");
  ASSERT_EQ(a.size(), 1u);
  EXPECT_EQ(a[0].numeroSens, v[0].numeroSens);
  EXPECT_EQ(ch.noms.texte(a[0].ligne), "automobile");

  // A homograph: the first reading carries the mark, each sense its own flags.
  auto h = d.sensExacts("avocat");
  ASSERT_EQ(h.size(), 2u);
  EXPECT_TRUE(h[0].marque);
  EXPECT_FALSE(h[1].marque);
  EXPECT_EQ(h[0].niveauContexte, 2);
  EXPECT_EQ(h[0].drapeaux, sens::Confirmation);
  EXPECT_EQ(h[0].classes[2], p.alimentation);
  EXPECT_EQ(h[1].niveauContexte, 0);
  EXPECT_EQ(h[1].classes[2], p.droit);
  EXPECT_EQ(h[0].ligne, h[1].ligne);

  auto pr = d.sensExacts("paris");
  ASSERT_EQ(pr.size(), 1u);
  EXPECT_EQ(pr[0].genre, genre::NomPropre);
  EXPECT_EQ(pr[0].drapeaux, sens::Capitale);

  // Eighteen readings: the deepest ones sit in segments 46 and 45.
  auto t = d.sensExacts("tout");
  ASSERT_EQ(t.size(), 18u);
  for (int i = 0; i < 18; ++i) {
    EXPECT_EQ(t[size_t(i)].classes[2], 1 + i % 5) << i;
    EXPECT_EQ(t[size_t(i)].niveauContexte, i % 4) << i;
  }
  EXPECT_TRUE(d.sensExacts("tou").empty());
  EXPECT_TRUE(d.sensExacts("voitures").empty());
  EXPECT_TRUE(d.contientForme("pomme_de_terre"));
  EXPECT_FALSE(d.contientForme("pomme"));

  // Noun dictionary.
  EXPECT_EQ(ch.noms.nombre(), 4);
  EXPECT_EQ(ch.noms.numero("automobile"), p.nAuto);
  EXPECT_EQ(ch.noms.numero("auto"), 0);
  EXPECT_EQ(ch.noms.texte(0), "");
  EXPECT_EQ(ch.noms.texte(99), "");
}

TEST(Semantique, ConsultationAvecReprises) {
  PetitDictionnaire p;
  Charge ch(p.c);
  struct Cas {
    std::string mot;
    FormeRetenue retenue;
    std::string forme;
  } cas[] = {
      {"voiture", FormeRetenue::Ecrite, "voiture"},
      {"VOITURE", FormeRetenue::Ecrite, "voiture"},
      {"pomme-de-terre", FormeRetenue::Soulignee, "pomme_de_terre"},
      {"voitures", FormeRetenue::Singulier, "voiture"},
      {"avocates", FormeRetenue::Masculin, "avocat"},  // singular, then its masculine
      {"avocate", FormeRetenue::Masculin, "avocat"},
      {"euros", FormeRetenue::Singulier, "euro"},
      {"vois", FormeRetenue::Aucune, ""},
      {"12\x80", FormeRetenue::Monnaie, "\x80"},
      {"\x80" "50", FormeRetenue::Monnaie, "\x80"},
      {"3,50\x80", FormeRetenue::Monnaie, "\x80"},
      {"\x80", FormeRetenue::Ecrite, "\x80"},
      {"12$", FormeRetenue::Aucune, ""},  // no class for the dollar in this dictionary
      {"\x80\x80", FormeRetenue::Aucune, ""},
      {"1\x80" "2", FormeRetenue::Aucune, ""},
      {",\x80", FormeRetenue::Aucune, ""},
      {"", FormeRetenue::Aucune, ""},
      {std::string(85, 'a'), FormeRetenue::Aucune, ""},
  };
  for (const Cas& k : cas) {
    FormeRetenue r;
    std::string forme;
    auto s = ch.dico.consulter(k.mot, &r, &forme);
    EXPECT_EQ(r, k.retenue) << k.mot;
    EXPECT_EQ(forme, k.forme) << k.mot;
    EXPECT_EQ(s.empty(), k.retenue == FormeRetenue::Aucune) << k.mot;
  }
  auto e = ch.dico.consulter("100\x80");
  ASSERT_EQ(e.size(), 1u);
  EXPECT_EQ(e[0].classes[0], p.euro);
  EXPECT_EQ(e[0].genre, genre::Monnaie);
}

// A noun of its own is no inflection of another: "cachette" is not the feminine of
// "cachet", while "marchande" is that of "marchand", which has no row of its own. The
// row a word counts under whatever its sense depends on its case.
TEST(Semantique, UnNomAPartNEstPasReduit) {
  ConstructeurSemantique c;
  const uint16_t objets = c.classe(3, "Objets"), personnes = c.classe(3, "Personnes");
  const int32_t nCachet = c.substantif("cachet"), nMarchand = c.substantif("marchand");
  c.substantif("cachette");
  const int32_t nParis = c.substantif("paris"), nPari = c.substantif("pari");
  using S = ConstructeurSemantique::Sens;
  std::string erreur;
  ASSERT_TRUE(c.ajouterForme("paris", {S{genre::NomPropre, sens::Capitale, {c.classe(1, "Paris"), 0, objets}, nParis},
                                       S{genre::NomCommun, 0, {c.classe(1, "pari"), 0, objets}, nPari}},
                             &erreur));
  ASSERT_TRUE(c.ajouterForme("cachet", {S{genre::NomCommun, 0, {c.classe(1, "cachet"), 0, objets}, nCachet}}, &erreur));
  ASSERT_TRUE(c.ajouterForme("marchand", {S{genre::NomCommun, 0, {c.classe(1, "marchand"), 0, personnes}, nMarchand}},
                             &erreur));
  Charge ch(c);
  struct Cas {
    const char* mot;
    FormeRetenue retenue;
    int32_t ligneCommune;
  } cas[] = {
      {"cachets", FormeRetenue::Singulier, nCachet},
      {"cachette", FormeRetenue::Aucune, 0},
      {"cachettes", FormeRetenue::Aucune, 0},  // its singular is a noun of its own too
      {"marchande", FormeRetenue::Masculin, nMarchand},
      {"marchandes", FormeRetenue::Masculin, nMarchand},
  };
  for (const Cas& k : cas) {
    FormeRetenue r;
    EXPECT_EQ(ch.dico.consulter(k.mot, &r).empty(), k.retenue == FormeRetenue::Aucune) << k.mot;
    EXPECT_EQ(r, k.retenue) << k.mot;
    EXPECT_EQ(ch.dico.ligneCommune(k.mot, 0), k.ligneCommune) << k.mot;
  }
  // A capitalised word counts under its proper name; in lower case that sense is out.
  EXPECT_EQ(ch.dico.ligneCommune("paris", 1), nParis);
  EXPECT_EQ(ch.dico.ligneCommune("paris", 0), nPari);
}

TEST(Semantique, LectureTropProfonde) {
  PetitDictionnaire p;
  for (int reponse : {0, 1}) {
    Charge ch(p.c);
    BoitesEnregistrees boites;
    boites.reponses = {reponse};
    ch.dico.setBoites(&boites);
    SensSemantique s;
    EXPECT_TRUE(ch.dico.lire("tout", 17, s));
    EXPECT_TRUE(boites.questions.empty());
    const std::string question = A("Voulez-vous continuer ? Erreur interne. La profondeur maximum de "
                                   "segment d'ambiguïté a été dépassée pour le mot  tout");
    if (reponse == 0) {
      // "Non" ends the program with exit code 0.
      try {
        ch.dico.lire("tout", 18, s);
        ADD_FAILURE() << "pas d'arrêt";
      } catch (const ArretProgramme& e) {
        EXPECT_EQ(e.codeSortie(), 0);
      }
      ASSERT_EQ(boites.questions.size(), 1u);
      EXPECT_EQ(boites.questions[0], question);
    } else {
      // Goes on with the deepest segment and does not ask again.
      EXPECT_TRUE(ch.dico.lire("tout", 18, s));
      ASSERT_EQ(boites.questions.size(), 1u);
      EXPECT_EQ(boites.questions[0], question);
      EXPECT_EQ(s.classes[2], 1 + 17 % 5);
      EXPECT_TRUE(ch.dico.lire("tout", 25, s));
      EXPECT_EQ(boites.questions.size(), 1u);
    }
  }
}

TEST(Semantique, ClassesAjouteesPuisOubliees) {
  PetitDictionnaire p;
  Charge ch(p.c);
  DictionnaireSemantique& d = ch.dico;
  BoitesEnregistrees boites;
  d.setBoites(&boites);
  const uint16_t bagnole = d.ajouterClasseNiveau1("bagnole");
  EXPECT_EQ(bagnole, 6);
  EXPECT_EQ(d.ajouterClasseNiveau1("bagnole"), bagnole);
  EXPECT_EQ(d.ajouterClasseNiveau1("avoc"), 7);  // a prefix of a class of the file
  EXPECT_EQ(d.classeParNom(1, "bagnole"), bagnole);
  EXPECT_EQ(d.nomClasse(1, bagnole), "bagnole");
  EXPECT_EQ(d.nombreClasses(1), 7);
  d.oublierClassesAjoutees();
  EXPECT_EQ(d.nombreClasses(1), 5);
  EXPECT_EQ(d.classeParNom(1, "bagnole"), 0);
  EXPECT_EQ(d.classeParNom(1, "avoc"), 0);
  EXPECT_EQ(d.classeParNom(1, "avocat"), p.avocat);
  EXPECT_EQ(d.classeParNom(1, "avocat (fruit)"), p.avocatFruit);
  EXPECT_EQ(d.nomClasse(1, 6), "");
  // After the reset the next analysis numbers its classes from the file's count again.
  EXPECT_EQ(d.ajouterClasseNiveau1("caisse"), 6);

  // Filling one level-1 index trie: the overflow is told once and the class refused.
  const int cible = numeroTrie("caisse", TRIES_NOMS_CLASSES[0]);
  int refus = 0;
  for (int i = 0; i < 20000 && refus < 3; ++i) {
    std::string nom = std::to_string(i) + std::string(60, 'x');
    if (numeroTrie(nom, TRIES_NOMS_CLASSES[0]) != cible) continue;
    if (d.ajouterClasseNiveau1(nom) == 0) ++refus;
  }
  EXPECT_EQ(refus, 3);
  ASSERT_EQ(boites.informations.size(), 1u);
  EXPECT_EQ(boites.informations[0].substr(0, 20), A("Débordement de segme"));
  d.oublierClassesAjoutees();
  EXPECT_EQ(d.nombreClasses(1), 5);
  EXPECT_EQ(d.ajouterClasseNiveau1("caisse"), 6);
}

TEST(Semantique, DictionnaireDesSubstantifs) {
  DictionnaireSubstantifs s;
  s.creer(1000);
  EXPECT_EQ(s.ajouter("table"), 1);
  EXPECT_EQ(s.ajouter("tableau"), 2);
  EXPECT_EQ(s.ajouter("table"), 1);
  EXPECT_EQ(s.ajouter(""), 0);
  for (int i = 0; i < 3; ++i) s.compter(2);
  s.compter(1);
  s.compter(0);
  s.compter(7);
  EXPECT_EQ(s.listeTriee(), (std::vector<int32_t>{2, 1}));
  s.effacerComptes();
  EXPECT_TRUE(s.listeTriee().empty());
  // A full trie refuses the lemma.
  DictionnaireSubstantifs petit;
  petit.creer(8);
  EXPECT_EQ(petit.ajouter("abc"), 1);
  EXPECT_EQ(petit.ajouter("defgh"), 0);
  EXPECT_EQ(petit.nombre(), 1);
}

TEST(Semantique, ConstructeurRefuseLesFormesInvalides) {
  ConstructeurSemantique c;
  const uint16_t u = c.classe(3, "Univers");
  using S = ConstructeurSemantique::Sens;
  std::string erreur;
  EXPECT_TRUE(c.ajouterForme("mot", {S{0, 0, {0, 0, u}, 0}}, &erreur));
  EXPECT_FALSE(c.ajouterForme("mot", {S{0, 0, {0, 0, u}, 0}}, &erreur));
  EXPECT_FALSE(c.ajouterForme("", {S{0, 0, {0, 0, u}, 0}}, &erreur));
  EXPECT_FALSE(c.ajouterForme("autre", {}, &erreur));
  EXPECT_FALSE(c.ajouterForme("autre", {S{0, 0, {0, 0, 9}, 0}}, &erreur));
  EXPECT_FALSE(c.ajouterForme("autre", {S{0, 0, {0, 0, u}, 3}}, &erreur));
  EXPECT_FALSE(c.ajouterForme("autre", std::vector<S>(19, S{0, 0, {0, 0, u}, 0}), &erreur));
  EXPECT_EQ(c.classe(1, std::string(40, 'a') + " b"), 0);  // cannot be stored scrambled
  EXPECT_EQ(c.classe(3, "Univers"), u);
}

// Damaged files: each gives its message and exit code, and leaves nothing loaded.
TEST(Semantique, FichiersEndommages) {
  PetitDictionnaire p;
  std::string bon;
  ASSERT_TRUE(p.c.construire(bon, nullptr));
  // Offsets of the header copies: the first at 0, the last at the end.
  std::vector<size_t> entetes;
  const std::string premier = bon.substr(0, TAILLE_ENTETE_SEMANTIQUE);
  for (size_t pos = bon.find(premier); pos != std::string::npos; pos = bon.find(premier, pos + 1))
    entetes.push_back(pos);
  ASSERT_EQ(entetes.size(), 5u);
  ASSERT_EQ(entetes.back(), bon.size() - TAILLE_ENTETE_SEMANTIQUE);

  const std::string lecture = A("Lecture du lexique sur disque impossible. Réinstallez le logiciel.");
  const std::string incorrect =
      A("Le dictionnaire en entrée n'est pas correct. Exécution interrompue, réinstallez le logiciel.");
  const std::string version = A("Vous n'utilisez pas la bonne version de dictionnaire. Exécution "
                                "interrompue, réinstallez le logiciel.");
  const std::string incoherent = A("Les différents fichiers du dictionnaire ne sont pas cohérents. "
                                   "Exécution interrompue, réinstallez le logiciel.");
  auto modifier = [&](std::function<void(std::string&)> f) {
    std::string s = bon;
    f(s);
    return s;
  };
  auto i32 = [](std::string& s, size_t pos, int32_t v) { ecrireLE<int32_t>(reinterpret_cast<uint8_t*>(s.data() + pos), v); };
  // Offset of segment 1's first value, past the header, descriptors and characters.
  const size_t valeurs = entetes[1] + TAILLE_ENTETE_SEMANTIQUE;

  struct Cas {
    const char* nom;
    std::string contenu;
    const std::string& message;
    int code;
  } cas[] = {
      {"vide", "", lecture, 2},
      {"entete tronque", bon.substr(0, 50), lecture, 2},
      {"tronque au milieu", bon.substr(0, bon.size() / 2), lecture, 2},
      {"derniere entete manquante", bon.substr(0, bon.size() - 1), lecture, 2},
      {"version 18", modifier([](std::string& s) { s[0] = 18; }), version, 1},
      {"magique", modifier([&](std::string& s) { i32(s, 85, 7654321); }), incorrect, 1},
      // A re-read header whose entry count differs from the first.
      {"nombre d'entrees relu", modifier([&](std::string& s) { i32(s, entetes[2] + 1, 99); }), incoherent, 1},
      {"derniere entete", modifier([&](std::string& s) { i32(s, entetes[4] + 69, 3); }), incoherent, 1},
      // A descriptor one position longer than its arrays: the sections fall out of step.
      {"descripteur decale", modifier([&](std::string& s) {
         i32(s, TAILLE_ENTETE_SEMANTIQUE + 16, lireLE<int32_t>(reinterpret_cast<uint8_t*>(s.data()) + TAILLE_ENTETE_SEMANTIQUE + 16) + 1);
       }), incoherent, 1},
      // A segment value beyond the entry table.
      {"valeur hors table", modifier([&](std::string& s) {
         for (size_t k = 0; valeurs + 4 * k < entetes[2]; ++k)
           if (lireLE<int32_t>(reinterpret_cast<uint8_t*>(s.data()) + valeurs + 4 * k) != 0) {
             i32(s, valeurs + 4 * k, 1000);
             break;
           }
       }), incorrect, 1},
      // A class count in the header larger than the 65535 classes of a level.
      {"trop de classes", modifier([&](std::string& s) {
         for (size_t e : entetes) i32(s, e + 25, 70000);
       }), incorrect, 1},
  };
  for (const Cas& k : cas) {
    DossierTemporaire dossier;
    const auto chemin = dossier.chemin() / "frglex.sv8";
    ASSERT_TRUE(ecrireFichierAtomique(chemin, k.contenu));
    DictionnaireSemantique d;
    DictionnaireSubstantifs noms;
    try {
      d.charger(chemin, noms);
      ADD_FAILURE() << k.nom << " : fichier accepté";
    } catch (const ErreurDictionnaire& e) {
      EXPECT_EQ(e.texte(), k.message) << k.nom;
      EXPECT_EQ(e.codeSortie(), k.code) << k.nom;
    }
    EXPECT_FALSE(d.estCharge()) << k.nom;
    EXPECT_FALSE(noms.estCree()) << k.nom;
    EXPECT_TRUE(d.consulter("voiture").empty()) << k.nom;
  }
  DictionnaireSemantique d;
  DictionnaireSubstantifs noms;
  try {
    d.charger("/nonexistent/frglex.sv8", noms);
    ADD_FAILURE() << "fichier absent accepté";
  } catch (const ErreurDictionnaire& e) {
    EXPECT_EQ(e.texte(), lecture);
    EXPECT_EQ(e.codeSortie(), 2);
  }
}
