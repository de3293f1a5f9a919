// Fuzzes the tokenizer with its character-set decoding: the first byte chooses the
// character set and the paragraph mode, the second the block length; the rest is the
// document. Checks what the text store must always hold: no empty word, words of at
// most 79 characters, no empty proposition, a "/" at the end, positions in order.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

#include "intake/jeux_caracteres.hpp"
#include "linguistic/decoupage.hpp"
#include "linguistic/pile_mots.hpp"

namespace {
using namespace varlen;

std::unique_ptr<Lexique> lexique() {
  // A few forms of every kind the rules look at: elisions, negations, locutions and
  // their first words, numbers, auxiliaries and participles, abbreviations.
  struct Entree {
    const char* forme;
    CategorieMot lecture;
  };
  const CategorieMot nom{code::Substantif, 0, 0, 0, 0}, nomMarque{code::Substantif, 0, 0, 1, 0};
  const CategorieMot det{code::Determinant, 0, 0, 1, 0}, prep{code::Preposition, 0, 1, 1, 0};
  const CategorieMot aux{code::Verbe, 2, 1, 1, drapeau::Auxiliaire}, part{code::Verbe, 1, 2, 4, 0};
  const CategorieMot ppres{code::Verbe, 1, 1, 4, 0}, pron{code::Pronom, 3, 3, 0, 0};
  const CategorieMot rel{code::Pronom, 1, 0, 0, 0}, conn{code::Connecteur, 4, 0, 0, 0};
  const CategorieMot modal{code::Modalisation, 1, 0, 0, 0}, adj{code::Adjectif, 1, 0, 0, 0};
  const Entree entrees[] = {
      {"le", det},        {"le", pron},       {"l", det},        {"d", prep},
      {"en", prep},       {"a", aux},         {"a", nom},        {"est", aux},
      {"est", nom},       {"mange", part},    {"mangeant", ppres}, {"il", pron},
      {"qui", rel},       {"et", conn},       {"mais", conn},    {"ne", modal},
      {"pas", modal},     {"jamais", modal},  {"si", conn},      {"si", modal},
      {"grand", adj},     {"chat", nom},      {"dr", nomMarque}, {"pomme", nom},
      {"pomme_de_terre", nom}, {"arc", nom},  {"arc-en-ciel", nom}, {"aujourd", nom},
      {"aujourd_hui", modal}, {"euro", nom},  {"t", nom},        {"as", aux},
      {"tu", pron},       {"or", conn},       {"www", nom},      {"fr", nom},
      {"c", nom},         {"n", modal},       {"ca", modal},     {"coauteur", nom},
      {"fait", part},     {"fait", nom},      {"une", det},      {"une", pron},
      {"partie", part},   {"partie", nom},    {"tous", det},     {"tous", adj},
      {"places", nom},    {"pour", prep},     {"par", prep},     {"charmant", ppres},
      {"charmant", adj},
  };
  ConstructeurLexique c;
  for (const Entree& e : entrees) c.ajouter(e.forme, CoderCategorie(e.lecture));
  return c.construire();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* donnees, size_t taille) {
  if (taille < 2) return 0;
  static std::unique_ptr<Lexique> lx = lexique();
  static PileMots pile;
  static const JeuCaracteres kJeux[] = {JeuCaracteres::Ansi, JeuCaracteres::Utf8,
                                        JeuCaracteres::Utf16LE, JeuCaracteres::Utf16BE,
                                        JeuCaracteres::Indecis};
  pile.Vider();
  const JeuCaracteres jeu = kJeux[donnees[0] % 5];
  const bool paragraphes = (donnees[0] & 0x80) != 0;
  const size_t bloc = 1 + size_t(donnees[1]) * 97 % 4096;
  donnees += 2;
  taille -= 2;

  OutilsDecoupage o;
  o.lexique = lx.get();
  o.pile = &pile;
  Decoupeur decoupeur(o);
  DecodeurBlocs decodeur;
  decodeur.Commencer(jeu);
  decoupeur.DebutDocument(1, nullptr);
  std::vector<char> sortie(bloc + DecodeurBlocs::MARGE);
  for (size_t debut = 0; debut < taille; debut += bloc) {
    const size_t n = std::min(bloc, taille - debut);
    const size_t m = decodeur.Convertir(reinterpret_cast<const char*>(donnees + debut), n, sortie.data());
    if (m > n + DecodeurBlocs::MARGE) std::abort();
    if (decoupeur.Lire(sortie.data(), m, paragraphes) != m) std::abort();
  }
  const size_t reste = decodeur.Terminer(sortie.data());
  decoupeur.Lire(sortie.data(), reste, paragraphes);
  decoupeur.FinDocument();

  pile.Rembobiner();
  AttributsMot* a = nullptr;
  NoeudMot* noeud = nullptr;
  bool finPrecedente = true;
  int32_t position = 0;
  while (MotLu m = pile.Suivant(a, noeud)) {
    const std::string_view w = m.vue();
    const bool fin = w == "/";
    if (w.empty() || w.size() > 79) std::abort();
    if (fin && finPrecedente) std::abort();  // an empty proposition
    if (noeud->position < position) std::abort();
    position = noeud->position;
    finPrecedente = fin;
  }
  if (!finPrecedente) std::abort();  // the last proposition is closed
  return 0;
}
