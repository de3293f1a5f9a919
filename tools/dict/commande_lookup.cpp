// varlen-dict lookup: what the dictionaries know of a word.
#include <cstdio>

#include "commandes.hpp"
#include "frame/catalogue.hpp"
#include "frame/encodage.hpp"
#include "linguistic/lemmes.hpp"
#include "linguistic/lexique.hpp"
#include "linguistic/morphologie.hpp"
#include "linguistic/semantique.hpp"
#include "semantique/description.hpp"

namespace varlen::dict {

namespace fs = std::filesystem;

namespace {

// Prints, for each word given, its readings with their codes, labels and lemmas, then its senses
// when the folder holds a semantic dictionary. The lexicon and the two lemma indexes must load;
// the semantic dictionary may be absent. Words come in as UTF-8, are looked up in the ANSI
// encoding of the dictionaries, and go back through this conversion for printing.
std::string u(std::string_view ansi) { return ansiVersUtf8(ansi); }

// Lemma (text and number) of one reading of a form.
std::pair<std::string, int32_t> lemmeDe(std::string_view forme, const CategorieMot& c, const Lexique& lx,
                                        const IndexLemmes& verbes, const IndexLemmes& adjectifs,
                                        const IClasseSemantique* noms) {
  // The index is asked for the form first. When it answers 0, the lemma is worked out from the
  // form and the lexicon, and its number is then looked up by lemma; that number may be 0 too, and
  // the caller then prints none.
  if (c.code == code::Verbe) {
    const int32_t n = verbes.numero(forme);
    if (n) return {std::string(verbes.texte(n)), n};
    const std::string l = lemmeVerbe(forme, c, lx, &verbes);
    return {l, verbes.numeroLemme(l)};
  }
  if (c.code == code::Adjectif) {
    const int32_t n = adjectifs.numero(forme);
    if (n) return {std::string(adjectifs.texte(n)), n};
    const std::string l = lemmeAdjectif(forme, lx);
    return {l, adjectifs.numeroLemme(l)};
  }
  // Nouns and the remaining categories have no numbered index here, so their number is 0. A form
  // that is not a verb, adjective or noun is its own lemma.
  if (c.estNom()) return {lemmeNom(forme, c, noms, &lx), 0};
  return {std::string(forme), 0};
}

std::string decrire(const CategorieMot& c) {
  char b[96];
  std::snprintf(b, sizeof b, "catégorie %u, sous-catégorie %u, attributs %u/%u, drapeaux 0x%X", c.code,
                c.sousCode, c.attribut2, c.attribut3, c.drapeaux);
  return b;
}

}  // namespace

int commandeLookup(const std::vector<std::string>& args) {
  fs::path dico = dossierProgramme() / "Dico";
  std::vector<std::string> mots;
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--dico" && i + 1 < args.size())
      dico = args[++i];
    else
      mots.push_back(args[i]);
  }
  if (mots.empty()) {
    std::fprintf(stderr, "Usage : varlen-dict lookup [--dico DOSSIER] MOT...\n");
    return 2;
  }
  Catalogue catalogue;
  catalogue.charger(dossierProgramme() / "Messages/varlen.fr.txt");
  std::unique_ptr<Lexique> lx;
  std::unique_ptr<IndexLemmes> verbes, adjectifs;
  // These three files are required: a failure to load one prints the message and ends the command
  // with the exit code that the exception carries.
  try {
    lx = Lexique::charger(cheminDictionnaire(dico, 1, ".lv8"));
    verbes = IndexLemmes::charger(cheminDictionnaire(dico, 1, ".vv8"));
    adjectifs = IndexLemmes::charger(cheminDictionnaire(dico, 1, ".av8"));
  } catch (const ArretProgramme& e) {
    std::fprintf(stderr, "%s\n", u(e.texte()).c_str());
    return e.codeSortie();
  }
  // The semantic dictionary, when the folder has one: the senses of each word with
  // their three class names.
  DictionnaireSemantique semantique;
  DictionnaireSubstantifs substantifs;
  bool avecSemantique = false;
  // An absent file merely turns the senses off, but one that is present and fails to load ends the
  // command.
  if (const fs::path sv8 = cheminDictionnaire(dico, 1, ".sv8"); fs::exists(sv8)) {
    try {
      semantique.charger(sv8, substantifs);
      avecSemantique = true;
    } catch (const ArretProgramme& e) {
      std::fprintf(stderr, "%s\n", u(e.texte()).c_str());
      return e.codeSortie();
    }
  }
  // The senses are looked up under the lower-case form, so a capital typed by the user does not
  // hide them. Does nothing without a semantic dictionary.
  auto imprimerSens = [&](std::string_view forme) {
    if (!avecSemantique) return;
    std::printf("  dictionnaire sémantique (référence | Univers de référence 2 | Univers de référence 1) :\n");
    for (const std::string& l : semantique::decrireSens(semantique, substantifs, enMinuscules(std::string(forme))))
      std::printf("    %s\n", l.c_str());
  };
  for (const std::string& motUtf8 : mots) {
    MotProposition m{};
    m.setTexte(utf8VersAnsi(motUtf8));
    const bool connu = LireMot(*lx, m, true);
    const std::string forme(m.mot());
    std::printf("%s\n", u(forme).c_str());
    if (!connu) {
      std::printf("  inconnu du lexique\n");
      // A word missing from the lexicon may still have senses, so they are printed before going on
      // to the next word.
      imprimerSens(forme);
      continue;
    }
    const std::vector<uint16_t> directs = lx->codesDirects(forme);
    // derniereLecture is the index of the last reading, not a count: a value of 2 means three
    // readings, 0 to 2.
    for (int j = 0; j <= m.derniereLecture; ++j) {
      const CategorieMot& c = m.lectures[j];
      // There can be more readings than stored codes, as when the form was found by reduction and
      // directs is empty. The code is then rebuilt from the decoded category.
      const uint16_t codeLexique = j < int(directs.size()) ? directs[size_t(j)] : CoderCategorie(c);
      auto [lemme, numero] = lemmeDe(forme, c, *lx, *verbes, *adjectifs, avecSemantique ? &semantique : nullptr);
      std::printf("  lecture %d : code 0x%04X, %s\n", j, codeLexique, decrire(c).c_str());
      std::printf("    %s\n", u(libelleLong(c, catalogue, true)).c_str());
      std::printf("    lemme : %s", u(lemme).c_str());
      if (numero) std::printf(" (n° %d)", numero);
      std::printf("\n");
    }
    if (directs.empty()) std::printf("  (trouvé par réduction de la forme)\n");
    imprimerSens(forme);
  }
  return 0;
}

}  // namespace varlen::dict
