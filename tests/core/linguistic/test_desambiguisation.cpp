// Reading choice on small sentences with hand-built matrices: compound tenses, the
// statistical choice and its score, the single ambiguous word, the performative rule,
// lemma numbers.
#include <gtest/gtest.h>

#include <initializer_list>

#include "linguistic/desambiguisation.hpp"
#include "linguistic/lemmes.hpp"
#include "linguistic/lexique.hpp"
#include "support/lexique_test.hpp"

using namespace varlen;
using namespace test_lexique;

namespace {

class ChoixLectures : public ::testing::Test {
 protected:
  void SetUp() override {
    lexique_ = construire({
        {"a", {verbe(2, 1, 1, true)}},
        {"avait", {verbe(2, 2, 1, true)}},
        {"mangé", {verbe(1, 2, 4), adjectif()}},
        {"bien", {modalisation(3)}},
        {"il", {pronom(3, 3)}},
        {"je", {pronom(4, 1)}},
        {"le", {determinant(), pronom(3, 3)}},
        {"ferme", {nom(), adjectif(), verbe(1, 1, 1)}},
        {"porte", {verbe(1, 1, 1), nom()}},
        {"chat", {nom()}},
        {"promets", {verbe(4, 1, 1), verbe(3, 1, 1)}},
        {"mais", {connecteur(6), nom()}},
        {"rouge", {adjectif(), nom()}},
        {"manger", {infinitif()}},
        {"grand", {adjectif()}},
        {"grande", {adjectif()}},
        {"places", {verbe(1, 1, 1), verbe(1, 1, 3), nom()}},
        {"avions", {verbe(2, 2, 1, true), nom()}},
        {"finis", {verbe(1, 1, 6), nom()}},
        {"tu", {pronom(4, 2)}},
        {"nous", {pronom(4, 4)}},
        {"un", {determinant(), pronom(5, 3)}},
        {"des", {determinant()}},
        {"tout", {determinant(), modalisation(7), pronom(5, 3)}},
        {"communiqué", {verbe(1, 2, 4), nom()}},
        {"représentant", {verbe(1, 1, 4), nom()}},
        {"envie", {verbe(1, 1, 1), verbe(1, 1, 6), nom()}},
        {"pouvoir", {infinitif(), nom()}},
        {"pour", {preposition()}},
        {"ne", {CategorieMot::motOutil()}},
        {"très", {modalisation(7)}},
        {"deux", {CategorieMot::adjectifNumerique()}},
        {"charmant", {verbe(1, 1, 4), adjectif()}},
        {"atténué", {adjectif(), verbe(1, 2, 4)}},
        {"par", {preposition()}},
        {"de", {preposition(), determinant()}},
        {"prise", {nom()}},
        {"tous", {determinant(), pronom(5, 3), adjectif()}},
        {"fait", {verbe(1, 1, 1), nom()}},
        {"rien", {nom(), pronom(5, 3)}},
        {"personne", {nom(), pronom(5, 3)}},
        {"puis", {connecteur(6), verbe(1, 1, 1)}},
        {"fût", {nom(), verbe(2, 3, 2)}},
        {"en", {preposition(), pronom(3, 3)}},
        {"se", {pronom(3, 3)}},
        {"est", {verbe(2, 1, 1, true)}},
        {"l", {determinant(), pronom(3, 3)}},
        {"pas", {modalisation(6)}},
        {"ce", {determinant(), pronom(5, 5)}},
        {"compte", {verbe(1, 1, 1), nom()}},
        {"tient", {verbe(1, 1, 1)}},
        {"partie", {verbe(1, 2, 4), nom()}},
        {"grands", {adjectif()}},
        {"s", {connecteur(1), pronom(3, 3)}},
        {"où", {connecteur(9), pronom(1, 3)}},
        {"chats", {nom()}},
        {"après", {preposition(), modalisation(1)}},
        {"qui", {pronom(1, 3)}},
    });
    ConstructeurIndexLemmes v;
    v.ajouterLemme("manger");
    verbes_ = v.construire();
    ConstructeurIndexLemmes adj;
    adj.ajouterLemme("rouge");
    adjectifs_ = adj.construire();
  }

  // The slots of a sentence (words separated by blanks, "," marks a break) closed by
  // "/", looked up as the sentence buffer does.
  void phrase(const std::string& texte) {
    mots_.clear();
    coupures_.clear();
    std::string ponct = " ";
    size_t i = 0;
    while (i < texte.size()) {
      size_t j = texte.find(' ', i);
      if (j == std::string::npos) j = texte.size();
      std::string w = texte.substr(i, j - i);
      i = j + 1;
      if (w == ",") {
        ponct = ",";
        continue;
      }
      MotProposition m{};
      m.setTexte(a(w.c_str()));
      m.setPonctuation(ponct);
      LireMot(*lexique_, m, false);
      coupures_.push_back(ponct == "," ? 1 : 0);
      ponct = " ";
      mots_.push_back(m);
    }
    MotProposition fin{};
    fin.setTexte("/");
    mots_.push_back(fin);
    coupures_.push_back(0);
  }
  void choisir() {
    OutilsLectures o{matrices_, *lexique_, verbes_.get(), adjectifs_.get()};
    ChoisirLectures(mots_.data(), coupures_.data(), int(mots_.size()), o);
    for (const MotProposition& m : mots_) EXPECT_EQ(m.derniereLecture, 0) << m.texte;
  }
  const CategorieMot& lecture(size_t i) const { return mots_[i].lectures[0]; }

  // Sentences each analysed alone: the reading chosen for one of their words.
  struct Cas {
    const char* phrase;
    size_t mot;
    uint8_t code;
  };
  void verifier(std::initializer_list<Cas> cas) {
    for (const Cas& c : cas) {
      phrase(c.phrase);
      choisir();
      EXPECT_EQ(lecture(c.mot).code, c.code) << c.phrase;
    }
  }

  std::unique_ptr<Lexique> lexique_;
  std::unique_ptr<IndexLemmes> verbes_, adjectifs_;
  MatricesDesambiguisation matrices_;
  std::vector<MotProposition> mots_;
  std::vector<int16_t> coupures_;
};

}  // namespace

TEST_F(ChoixLectures, MotAmbiguSeulDansSaPhrase) {
  phrase("porte");
  choisir();
  EXPECT_EQ(lecture(0).code, code::Substantif);  // its first noun reading
}

TEST_F(ChoixLectures, TempsComposes) {
  // An auxiliary right before a past participle: one word, tense "Passé".
  phrase("il a mangé");
  choisir();
  EXPECT_EQ(mots_[1].mot(), a("a_mangé"));
  EXPECT_EQ(lecture(1).code, code::Verbe);
  EXPECT_EQ(lecture(1).attribut2, 2);  // present of the auxiliary becomes past
  EXPECT_EQ(lecture(1).attribut3, 1);
  EXPECT_TRUE(mots_[2].vide);
  EXPECT_EQ(mots_[2].mot(), "");
  EXPECT_EQ(mots_[2].ponct(), " ");
  EXPECT_EQ(mots_[1].valeur, verbes_->numero("manger"));

  // With an adverb between them: the adverb stays, the participle's slot is emptied.
  phrase("il avait bien mangé");
  choisir();
  EXPECT_EQ(mots_[1].mot(), a("avait_mangé"));
  EXPECT_EQ(lecture(1).attribut2, 2);  // the auxiliary's own tense
  EXPECT_EQ(mots_[2].mot(), "bien");
  EXPECT_EQ(lecture(2).code, code::Modalisation);
  EXPECT_TRUE(mots_[3].vide);

  // Three words between: the auxiliary is four words before, no compound.
  phrase("il a bien bien bien mangé");
  choisir();
  EXPECT_EQ(mots_[1].mot(), "a");
  EXPECT_FALSE(mots_[5].vide);
  EXPECT_EQ(lecture(5).code, code::Verbe);
  EXPECT_EQ(lecture(5).attribut3, 4);  // the participle reading was moved first
}

TEST_F(ChoixLectures, MatricesNullesPremiereLecture) {
  // No capital, no connector, all weights 0: every ambiguous word keeps its first
  // reading (the present indicative first among verb readings).
  phrase("le rouge ferme");
  choisir();
  EXPECT_EQ(lecture(0).code, code::Determinant);
  EXPECT_EQ(lecture(1).code, code::Adjectif);
  EXPECT_EQ(lecture(2).code, code::Verbe);  // moved first as present indicative
  EXPECT_EQ(mots_[1].valeur, adjectifs_->numero("rouge"));
}

TEST_F(ChoixLectures, ScoreDesContextes) {
  // A bigram weight decides after an unambiguous word.
  matrices_.bigramme[code::Pronom][code::Substantif] = 30;
  phrase("il rouge");
  choisir();
  EXPECT_EQ(lecture(1).code, code::Substantif);
  // A trigram weight with the two previous words.
  matrices_ = {};
  matrices_.trigramme[code::Pronom][code::Modalisation][code::Substantif] = 30;
  phrase("il bien rouge");
  choisir();
  EXPECT_EQ(lecture(2).code, code::Substantif);
  // The pronoun tables use the pronoun's sub-category.
  matrices_ = {};
  matrices_.bigrammePronom[3][code::Substantif] = 30;
  phrase("il rouge");
  choisir();
  EXPECT_EQ(lecture(1).code, code::Substantif);
  matrices_.bigrammePronom[3][code::Substantif] = 0;
  matrices_.bigrammePronom[4][code::Substantif] = 30;  // another sub-category
  phrase("il rouge");
  choisir();
  EXPECT_EQ(lecture(1).code, code::Adjectif);
  // A break cuts the left context: the weight after "il" no longer applies.
  matrices_ = {};
  matrices_.bigramme[code::Pronom][code::Substantif] = 30;
  phrase("il , rouge");
  choisir();
  EXPECT_EQ(lecture(1).code, code::Adjectif);
  // The connector bonus at the start of a segment.
  matrices_ = {};
  matrices_.bonusConnecteur = 5;
  mots_.clear();
  phrase("chat , mais chat");
  choisir();
  EXPECT_EQ(lecture(1).code, code::Connecteur);
  matrices_.bonusConnecteur = -5;
  phrase("chat , mais chat");
  choisir();
  EXPECT_EQ(lecture(1).code, code::Substantif);
}

TEST_F(ChoixLectures, MajusculeFavoriseLeNom) {
  matrices_.bigramme[code::Pronom][code::Adjectif] = 49;
  phrase("il Rouge");
  choisir();
  EXPECT_EQ(lecture(1).code, code::Substantif);  // 50 points for the noun
  matrices_.bigramme[code::Pronom][code::Adjectif] = 51;
  phrase("il Rouge");
  choisir();
  EXPECT_EQ(lecture(1).code, code::Adjectif);
  phrase("Rouge il");  // not inside the sentence: no bonus
  matrices_.bigramme[code::Pronom][code::Adjectif] = 0;
  choisir();
  EXPECT_EQ(lecture(0).code, code::Adjectif);
}

TEST_F(ChoixLectures, Performatif) {
  phrase("je promets");
  choisir();
  EXPECT_EQ(lecture(1).sousCode, 4);
  phrase("il promets");
  choisir();
  EXPECT_EQ(lecture(1).sousCode, 3);
}

TEST_F(ChoixLectures, LecturesExclusParLeContexte) {
  // The context favours a verb after a determiner, a pronoun, a verb or a preposition. A finite form
  // in s is still a noun when no "je", "tu", "nous" or "vous" is in the sentence; a
  // participle right after a determiner is a noun; so is a finite form after a verb or
  // a preposition.
  matrices_.bigramme[code::Determinant][code::Verbe] = 50;
  matrices_.bigramme[code::Pronom][code::Verbe] = 50;
  matrices_.bigramme[code::Verbe][code::Verbe] = 50;
  matrices_.bigramme[code::Preposition][code::Verbe] = 50;
  matrices_.bigramme[code::Modalisation][code::Verbe] = 50;
  matrices_.bigramme[code::Substantif][code::Adjectif] = 50;
  matrices_.bigramme[code::Preposition][code::Substantif] = 100;
  matrices_.trigramme[code::Substantif][code::Preposition][code::Substantif] = 100;
  matrices_.trigramme[code::Verbe][code::Preposition][code::Substantif] = 100;
  struct Cas {
    const char* phrase;
    size_t mot;
    uint8_t code;
  };
  const Cas cas[] = {
      {"le places", 1, code::Substantif},
      {"tu places", 1, code::Verbe},
      {"le avions", 1, code::Substantif},     // the auxiliary reading too
      {"nous avions", 1, code::Verbe},
      {"nous le places", 2, code::Verbe},     // a pronoun anywhere in the sentence
      {"le finis", 1, code::Verbe},           // an imperative needs no subject
      {"il promets", 1, code::Verbe},         // no other kind of reading: untouched
      {"un communiqué", 1, code::Substantif},
      {"le communiqué", 1, code::Substantif},  // "le" may be a pronoun: still no bare participle
      {"des représentant", 1, code::Substantif},
      {"le représentant", 1, code::Verbe},     // present participle after a pronoun
      {"tout communiqué", 1, code::Verbe},     // "tout" may be the adverb
      {"deux communiqué", 1, code::Substantif}, // a number before it is a determiner
      {"tout deux communiqué", 2, code::Verbe}, // but not in "tous deux"
      {"un chat charmant", 2, code::Adjectif},  // a present participle that ends it
      {"le charmant", 1, code::Verbe},          // after a pronoun: the verb
      {"chat atténué pour", 1, code::Adjectif},
      {"chat atténué par", 1, code::Verbe},     // a passive with its agent
      {"pour pouvoir", 1, code::Verbe},         // an infinitive after "pour"
      {"il a de pouvoir", 3, code::Verbe},      // after "de" following a verb
      {"prise de pouvoir", 2, code::Substantif},
      {"tous le chat", 0, code::Adjectif},      // "tous" before a determiner
      {"tous il", 0, code::Determinant},
      {"il a envie", 2, code::Substantif},      // no finite verb nor imperative after a verb
      {"il a pouvoir", 2, code::Verbe},         // an infinitive may follow
      {"pour envie", 1, code::Substantif},      // nor after a preposition
      {"il ne envie", 2, code::Verbe},          // "ne" is no preposition
      {"pour le porte", 2, code::Substantif},   // preposition, then "le" is no subject's clitic
      {"pour le pouvoir", 2, code::Verbe},      // but may be the object of an infinitive
      {"tout le porte", 2, code::Substantif},   // so too after "tout"
      {"il a le porte", 3, code::Substantif},   // and after a verb
      {"il a très envie", 3, code::Substantif}, // nor after an adverb of intensity
      {"un porte", 1, code::Substantif},        // "un" is no subject
      {"l un porte", 2, code::Verbe},           // but "l'un" is
      {"il fait envie", 2, code::Substantif},   // "faire" with a bare noun
      {"le fait envie", 2, code::Verbe},        // "fait" the noun, after a determiner
      {"il fait pouvoir", 2, code::Verbe},      // an infinitive may follow
      {"il ne fait pas envie", 4, code::Substantif},  // a negation may stand between
      {"il fait bien envie", 3, code::Substantif},      // or an adverb
      {"il tient compte", 2, code::Substantif},         // "tenir compte"
      {"il ne tient pas compte", 4, code::Substantif},
      {"il porte partie", 2, code::Substantif},          // "se porter partie civile"
      {"il en promets", 1, code::Pronom},                // "en" before a finite verb
      {"il promets de grands chats", 2, code::Determinant},  // the plural article
      {"chat de grands chats", 1, code::Preposition},        // but not after a noun
      {"il promets pas de chats", 3, code::Determinant},     // after the negation
      {"il promets après", 2, code::Modalisation},           // no preposition at the end
      {"il promets après , chat", 2, code::Modalisation},    // nor before punctuation
      {"il promets après chat", 2, code::Preposition},
      {"ce représentant", 1, code::Substantif},  // "ce" is the subject of "être" only
      {"pour rien", 1, code::Pronom},           // "rien" is the pronoun
      {"un rien", 1, code::Substantif},         // but after a determiner the noun
      {"de rien", 1, code::Pronom},             // "de" is no determiner there
      {"pour personne", 1, code::Pronom},       // so too "personne"
      {"grand personne", 1, code::Substantif},  // but after an adjective the noun
      {"en personne", 1, code::Substantif},     // and in "en personne"
      {"en rien", 1, code::Pronom},
      {"il ne fût", 2, code::Verbe},            // after "ne" the verb
      {"je puis", 1, code::Verbe},              // "puis" the verb after "je"
      {"nous il puis", 2, code::Connecteur},    // and only there
      {"un pouvoir", 1, code::Substantif},      // an infinitive after a determiner
      {"des pouvoir", 1, code::Substantif},
      {"le pouvoir", 1, code::Verbe},           // "le" may be its object
      {"très mangé", 1, code::Adjectif},        // a participle after "très": the adjective
      {"il a très mangé", 3, code::Verbe},      // but not in a compound tense
  };
  for (const Cas& c : cas) {
    phrase(c.phrase);
    choisir();
    EXPECT_EQ(lecture(c.mot).code, c.code) << c.phrase;
  }
}

TEST_F(ChoixLectures, ClitiqueAvantLeVerbe) {
  // The weights favour the noun after a pronoun or a determiner; a clitic object or
  // reflexive still makes the next word its verb.
  matrices_.bigramme[code::Pronom][code::Substantif] = 100;
  matrices_.bigramme[code::Determinant][code::Substantif] = 100;
  matrices_.trigramme[code::Pronom][code::Determinant][code::Substantif] = 100;
  matrices_.trigramme[code::Pronom][code::Pronom][code::Substantif] = 100;
  verifier({
      {"il se porte", 2, code::Verbe},       // a reflexive
      {"qui le porte", 2, code::Verbe},      // "le" after "qui" is the object
      {"il le porte", 2, code::Verbe},       // and after a subject
      {"je ne le porte", 3, code::Verbe},    // and after "ne"
      {"pour le porte", 2, code::Substantif},  // after a preposition the determiner
      {"il se pouvoir", 2, code::Substantif},  // no finite reading: untouched
  });
}

TEST_F(ChoixLectures, NomDevantUnNom) {
  // The weights favour an adjective after a determiner; before a name the lexicon does
  // not know, the word is the noun of the apposition.
  matrices_.bigramme[code::Determinant][code::Adjectif] = 100;
  matrices_.trigramme[code::Determinant][code::Adjectif][code::Substantif] = 100;
  verifier({
      {"le rouge Nadja", 1, code::Substantif},
      {"le rouge Nadja Dupont", 1, code::Substantif},
      {"le rouge nadja", 1, code::Adjectif},  // no capital: no name
      {"le rouge Chat", 1, code::Adjectif},   // a word of the lexicon
      {"il rouge Nadja", 1, code::Adjectif},  // no determiner before it
  });
}

TEST_F(ChoixLectures, NomPropreEcritCommeUnVerbe) {
  // Inside a sentence a capitalised word read only as a verb is a name: a noun.
  phrase("le chat Promets");
  choisir();
  EXPECT_EQ(lecture(2).code, code::Substantif);
  EXPECT_EQ(mots_[2].derniereLecture, 0);
  // Not the first word, nor a word without capital.
  phrase("Promets le chat");
  choisir();
  EXPECT_EQ(lecture(0).code, code::Verbe);
  phrase("le chat promets");
  choisir();
  EXPECT_EQ(lecture(2).code, code::Verbe);
  // A capitalised adjective only right after a preposition and before a word without
  // capital, or beside an unknown name.
  const std::pair<const char*, uint8_t> adjectifs[] = {
      {"pour Grand", code::Substantif}, {"pour Grand chat", code::Substantif},
      {"le Grand chat", code::Adjectif}, {"pour Grand Chat", code::Adjectif},
      // or beside a name the lexicon does not know
      {"le Grand Nadja", code::Substantif}, {"Nadja Grand chat", code::Substantif}};
  for (const auto& [texte, attendu] : adjectifs) {
    phrase(texte);
    choisir();
    EXPECT_EQ(lecture(1).code, attendu) << texte;
  }
}

TEST_F(ChoixLectures, EstPointCardinal) {
  // "est" after an elided article that follows a preposition is the cardinal point.
  const struct {
    const char* texte;
    uint8_t code;
  } cas[] = {{"pour l est", code::Substantif}, {"de l est", code::Substantif},
             {"il l est", code::Verbe}, {"ne l est", code::Verbe}};
  for (const auto& c : cas) {
    phrase(c.texte);
    mots_[2].setPonctuation("'");
    choisir();
    EXPECT_EQ(lecture(2).code, c.code) << c.texte;
  }
}

TEST_F(ChoixLectures, EnPronomOuGerondif) {
  // The weights favour the pronoun after a verb and before a verb.
  matrices_.bigramme[code::Verbe][code::Pronom] = 100;
  matrices_.bigramme[code::Pronom][code::Verbe] = 100;
  matrices_.trigramme[code::Verbe][code::Pronom][code::Verbe] = 100;
  phrase("il promets en charmant");
  choisir();
  EXPECT_EQ(lecture(2).code, code::Preposition);  // the preposition of the gerund
  phrase("il promets se en charmant");
  choisir();
  EXPECT_EQ(lecture(3).code, code::Pronom);  // "s'en allant"
}

TEST_F(ChoixLectures, SeElide) {
  // "s'" is "si" only before "il" and "ils".
  phrase("chat s promets");
  mots_[2].setPonctuation("'");
  choisir();
  EXPECT_EQ(lecture(1).code, code::Pronom);
  phrase("chat s il");
  mots_[2].setPonctuation("'");
  choisir();
  EXPECT_EQ(lecture(1).code, code::Connecteur);
}

TEST_F(ChoixLectures, OuRelatif) {
  // "où" after a noun is the relative pronoun; elsewhere the weights decide (here the
  // first reading, the connector).
  phrase("le chat où il");
  choisir();
  EXPECT_EQ(lecture(2).code, code::Pronom);
  phrase("il où il");
  choisir();
  EXPECT_EQ(lecture(1).code, code::Connecteur);
}

TEST_F(ChoixLectures, ScoresSeizeBits) {
  // Sums are 16-bit: a weight of 40000 wraps to a negative score and loses.
  matrices_.bigramme[code::Pronom][code::Substantif] = 40000;
  phrase("il rouge");
  int16_t scores[MAX_LECTURES];
  ScorerLectures(mots_.data(), int(mots_.size()), 1, 0, matrices_, scores);
  EXPECT_EQ(scores[0], 10);                    // adjective
  EXPECT_EQ(scores[1], int16_t(10 + 40000));   // noun, wrapped
  choisir();
  EXPECT_EQ(lecture(1).code, code::Adjectif);
}
