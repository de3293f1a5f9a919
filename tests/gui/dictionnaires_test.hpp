// Small dictionaries made in memory for the widget tests: a lexicon, the verb and
// adjective lemma indexes and a semantic dictionary, enough to analyse the fixture
// texts of tests/data/gui end to end.
#pragma once
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "../support/lexique_test.hpp"
#include "frame/contexte.hpp"
#include "frame/contexte_types.hpp"
#include "frame/fichiers.hpp"
#include "linguistic/lemmes.hpp"
#include "linguistic/semantique.hpp"

namespace outils_test {

// Fills a context in one pass: lexicon first, then the two lemma indexes, then the semantic
// dictionary, which goes through a file because its loader takes a path. The object owns the
// directory of that file, and the directory is deleted with it.
struct Dictionnaires {
  QTemporaryDir dossier;

  // Loads the dictionaries into the context; false on failure.
  bool installer(varlen::Contexte& ctx) {
    using namespace test_lexique;
    // Each form carries its list of readings. The seven entries with nom() are the same words as
    // in the noms table below, so a noun added here needs a row there to get semantic classes.
    ctx.lexique = construire({
        {"le", {determinant()}},      {"la", {determinant()}},       {"l'", {determinant(true)}},
        {"une", {determinant()}},     {"un", {determinant()}},       {"du", {preposition()}},
        {"au", {preposition()}},      {"dans", {preposition()}},     {"sur", {preposition()}},
        {"à", {preposition()}},       {"voiture", {nom()}},          {"ville", {nom()}},
        {"rue", {nom()}},             {"marché", {nom()}},           {"juge", {nom()}},
        {"avocat", {nom()}},          {"pomme", {nom()}},            {"roule", {verbe(1, 1, 1)}},
        {"regarde", {verbe(1, 1, 1)}}, {"parle", {verbe(3, 1, 1)}},   {"mange", {verbe(1, 1, 1)}},
        {"ouvre", {verbe(1, 1, 1)}},  {"est", {verbe(2, 1, 1, true)}}, {"achetons", {verbe(1, 1, 1)}},
        {"rouge", {adjectif(1)}},     {"grande", {adjectif(1)}},     {"et", {connecteur(4)}},
        {"mais", {connecteur(6)}},    {"car", {connecteur(2)}},      {"très", {modalisation(7)}},
        {"vite", {modalisation(3)}},  {"je", {pronom(3, 1)}},        {"il", {pronom(3, 3)}},
        {"nous", {pronom(3, 4)}},
    });
    varlen::ConstructeurIndexLemmes verbes;
    // These forms end in a mute e: dropping the last letter and adding "er" gives the infinitive,
    // so "mange" becomes "mang", then "manger". "est" and "achetons" do not fit this rule and are
    // given with their lemma.
    for (const char* f : {"roule", "regarde", "parle", "mange", "ouvre"})
      verbes.ajouterForme(f, std::string(f).substr(0, std::string(f).size() - 1) + "er");
    verbes.ajouterForme("est", varlen::utf8VersAnsi("être"));
    verbes.ajouterForme("achetons", varlen::utf8VersAnsi("acheter"));
    ctx.indexVerbes = verbes.construire();
    varlen::ConstructeurIndexLemmes adjectifs;
    adjectifs.ajouterForme("rouge", "rouge");
    adjectifs.ajouterForme("grande", "grand");
    ctx.indexAdjectifs = adjectifs.construire();

    varlen::ConstructeurSemantique c;
    auto A = [](const char* s) { return varlen::utf8VersAnsi(s); };
    const uint16_t transports = c.classe(3, "Transports"), alimentation = c.classe(3, "Alimentation");
    const uint16_t droit = c.classe(3, "Droit et justice"), lieux = c.classe(3, "Lieux");
    const uint16_t vehicules = c.classe(2, A("Véhicules")), fruits = c.classe(2, A("Fruits et légumes"));
    const uint16_t justice = c.classe(2, "Justice"), urbain = c.classe(2, "Espace urbain");
    const uint16_t commerce = c.classe(2, "Commerce");
    struct Nom {
      const char* forme;
      uint16_t n2, n3;
    };
    // Words sharing n2 meet at level 2: "juge" and "avocat" both fall under "Justice", while "rue"
    // and "marché" meet only at level 3, under "Lieux".
    const Nom noms[] = {{"voiture", vehicules, transports}, {"pomme", fruits, alimentation},
                        {"juge", justice, droit},           {"avocat", justice, droit},
                        {"ville", urbain, lieux},           {"rue", urbain, lieux},
                        {"marché", commerce, lieux}};
    std::string erreur;
    // Each noun gets a level 1 class of its own name. Its single sense lists the classes from
    // level 1 to level 3, then the number returned by substantif(), which ties the form to its
    // noun entry.
    for (const Nom& n : noms) {
      const std::string forme = A(n.forme);
      const uint16_t c1 = c.classe(1, forme);
      const int32_t ligne = c.substantif(forme);
      if (!c.ajouterForme(forme, {varlen::ConstructeurSemantique::Sens{varlen::genre::NomCommun, 0, {c1, n.n2, n.n3}, ligne}},
                          &erreur))
        return false;
    }
    std::string octets;
    if (!c.construire(octets, &erreur)) return false;
    const std::filesystem::path chemin = dossier.filePath("frglex.sv8").toStdString();
    if (!varlen::ecrireFichierAtomique(chemin, octets)) return false;
    // Both objects must exist before charger(), which is handed the noun dictionary by reference.
    ctx.dictionnaireSemantique = std::make_unique<varlen::DictionnaireSemantique>();
    ctx.dictionnaireSubstantifs = std::make_unique<varlen::DictionnaireSubstantifs>();
    try {
      ctx.dictionnaireSemantique->charger(chemin, *ctx.dictionnaireSubstantifs);
    } catch (const std::exception&) {
      // The exception becomes a plain false like the other failures. The context then keeps what
      // was already set, including the lexicon and lemma indexes.
      return false;
    }
    // The lexicon receives a bare pointer while the context keeps ownership, so this comes last,
    // once loading has succeeded.
    ctx.lexique->setFormesSemantiques(ctx.dictionnaireSemantique.get());
    return true;
  }
};

// Path of a fixture of tests/data/gui.
inline QString fixture(const char* nom) { return QStringLiteral(VARLEN_TEST_DATA "/gui/") + QString::fromUtf8(nom); }

}  // namespace outils_test
