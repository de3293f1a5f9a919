/*
 * Turns the class hierarchy of an ontology into tab-separated Scenario lines. ImporterOWL loads
 * the file and hands it to ImporterOWLEnMemoire, where raptor's callbacks surTriplet and
 * surMessage fill one EtatAnalyse during the parse. The stored triples are then walked several
 * times: to number the classes, to collect restrictions, and to attach labels, synonyms and parent
 * links. The tree built from those links is written depth first. Journal gathers the log along the
 * way, and the text reaches the caller only when all steps have succeeded.
 */
#include "scenario/import_owl.hpp"

#include <raptor2.h>

#include <algorithm>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "frame/encodage.hpp"
#include "frame/fichiers.hpp"
#include "frame/interfaces.hpp"
#include "linguistic/morphologie.hpp"
#include "scenario/nettoyage.hpp"
#include "scenario/outils_scenario.hpp"

namespace fs = std::filesystem;

namespace varlen {

namespace {

constexpr size_t TAILLE_BLOC = 65536;
constexpr size_t LONGUEUR_LIBELLE = 79;
// The depth is written as one digit and the items of a group use the next one, so 8 gives items
// '9'; a larger maximum would step past the digits.
constexpr int PROFONDEUR_ECRITE_MAX = 8;

constexpr std::string_view RDF = "http://www.w3.org/1999/02/22-rdf-syntax-ns#";
constexpr std::string_view RDFS = "http://www.w3.org/2000/01/rdf-schema#";
constexpr std::string_view OWL = "http://www.w3.org/2002/07/owl#";
constexpr std::string_view SKOS = "http://www.w3.org/2004/02/skos/core#";

const std::string RDF_TYPE = std::string(RDF) + "type";
const std::string RDFS_LABEL = std::string(RDFS) + "label";
const std::string RDFS_SOUS_CLASSE = std::string(RDFS) + "subClassOf";
const std::string OWL_CLASSE = std::string(OWL) + "Class";
const std::string OWL_RESTRICTION = std::string(OWL) + "Restriction";
const std::string OWL_THING = std::string(OWL) + "Thing";
const std::string SKOS_PREF = std::string(SKOS) + "prefLabel";
const std::string SKOS_ALT = std::string(SKOS) + "altLabel";

// The part of an IRI after its last "#" or "/".
std::string_view nomLocal(std::string_view iri) {
  const size_t k = iri.find_last_of("#/");
  return k == std::string_view::npos ? iri : iri.substr(k + 1);
}

// Ignores case, so "FR-ca" begins with "fr". The casts to uint8_t matter: std::tolower is
// undefined for a negative char, which an accented byte can be.
bool commencePar(std::string_view s, std::string_view debut) {
  if (s.size() < debut.size()) return false;
  for (size_t i = 0; i < debut.size(); ++i)
    if (std::tolower(uint8_t(s[i])) != std::tolower(uint8_t(debut[i]))) return false;
  return true;
}

// A property that gives synonyms: skos:altLabel, a local name beginning with "syn", or
// one of the "has...Synonym" properties of the biomedical ontologies.
bool estProprieteSynonyme(std::string_view p) {
  if (p == SKOS_ALT) return true;
  const std::string_view local = nomLocal(p);
  if (commencePar(local, "syn")) return true;
  // "has" and "Synonym" take 10 characters together, so the size test asks for something between
  // them and keeps substr in range: "hasExactSynonym" has 15 and passes. Unlike the prefix, the
  // ending must match in case.
  return commencePar(local, "has") && local.size() > 10 && local.substr(local.size() - 7) == "Synonym";
}

enum class Terme : uint8_t { Iri, Blanc, Litteral };

// Holds its own copies of the text, since raptor's terms are not ours to keep after the callback.
// langue stays empty unless the object is a literal with a language tag.
struct Triplet {
  Terme sujetGenre, objetGenre;
  std::string sujet, predicat, objet, langue;
};

// A class's number is its index in the vector `classes`. parent holds such a number, and 0 means
// that the class is a root.
struct ClasseOWL {
  std::string iri;
  std::vector<std::string> libelles;   // Windows-1252 (or as read)
  std::vector<std::string> synonymes;
  int32_t parent = 0;
};

// detail() drops its line unless the detailed log was asked for, but its argument has been built
// by then; testing detaille() first avoids that work. texte() gives write access so that the
// finished log can be moved into the result.
class Journal {
 public:
  explicit Journal(bool detaille) : detaille_(detaille) {}
  void ligne(std::string_view s) {
    texte_ += s;
    texte_ += '\n';
  }
  void detail(std::string_view s) {
    if (detaille_) ligne(s);
  }
  bool detaille() const { return detaille_; }
  std::string& texte() { return texte_; }

 private:
  bool detaille_;
  std::string texte_;
};

// Reached by both raptor callbacks through their user-data pointer, so it must outlive the parser
// and the world. fatale makes the reading loop stop.
struct EtatAnalyse {
  raptor_parser* analyseur = nullptr;
  std::vector<Triplet> triplets;
  std::vector<std::string> erreurs;  // raptor's errors with their line and column
  bool fatale = false;
};

void surTriplet(void* donnees, raptor_statement* t) {
  auto* etat = static_cast<EtatAnalyse*>(donnees);
  Triplet x;
  // Blank node identifiers are kept as text: that is how a restriction's own triples are later
  // matched with the subClassOf that points to it. A term of another type becomes a blank node
  // with an empty value.
  auto lire = [](raptor_term* terme, Terme& genre, std::string& valeur, std::string* langue) {
    switch (terme->type) {
      case RAPTOR_TERM_TYPE_URI:
        genre = Terme::Iri;
        valeur = reinterpret_cast<const char*>(raptor_uri_as_string(terme->value.uri));
        break;
      case RAPTOR_TERM_TYPE_BLANK:
        genre = Terme::Blanc;
        valeur.assign(reinterpret_cast<const char*>(terme->value.blank.string), terme->value.blank.string_len);
        break;
      case RAPTOR_TERM_TYPE_LITERAL:
        genre = Terme::Litteral;
        valeur.assign(reinterpret_cast<const char*>(terme->value.literal.string), terme->value.literal.string_len);
        if (langue && terme->value.literal.language)
          langue->assign(reinterpret_cast<const char*>(terme->value.literal.language),
                         terme->value.literal.language_len);
        break;
      default:
        genre = Terme::Blanc;
        break;
    }
  };
  Terme p;
  lire(t->subject, x.sujetGenre, x.sujet, nullptr);
  lire(t->predicate, p, x.predicat, nullptr);
  lire(t->object, x.objetGenre, x.objet, &x.langue);
  etat->triplets.push_back(std::move(x));
}

// The handler is installed on the world before the parser exists, hence the test on analyseur: a
// message raised meanwhile may have no position. Levels below error are dropped.
void surMessage(void* donnees, raptor_log_message* m) {
  auto* etat = static_cast<EtatAnalyse*>(donnees);
  if (m->level < RAPTOR_LOG_LEVEL_ERROR) return;
  std::string s;
  // The XML reader reports without a position: the parser's own locator has it.
  const raptor_locator* l = m->locator && m->locator->line > 0 ? m->locator
                            : etat->analyseur               ? raptor_parser_get_locator(etat->analyseur)
                                                            : nullptr;
  if (l && l->line > 0) {
    s += "line " + std::to_string(l->line);
    if (l->column > 0) s += ", column " + std::to_string(l->column);
    s += ": ";
  }
  s += m->text ? m->text : "?";
  etat->erreurs.push_back(std::move(s));
  if (m->level >= RAPTOR_LOG_LEVEL_FATAL) etat->fatale = true;
}

// A known extension decides alone; otherwise the first bytes do, after a byte order mark and white
// space. "<?xml" or "<rdf:RDF" gives rdfxml, while "<http" looks like a Turtle IRI, so an 'h'
// after '<' selects turtle. Empty content gives turtle too.
const char* syntaxeDe(std::string_view nomFichier, std::string_view debut) {
  std::string ext = enMinuscules(fs::path(std::string(nomFichier)).extension().string());
  if (ext == ".ttl" || ext == ".n3") return "turtle";
  if (ext == ".nt") return "ntriples";
  if (ext == ".owl" || ext == ".rdf" || ext == ".xml") return "rdfxml";
  size_t i = 0;
  if (debut.substr(0, 3) == "\xEF\xBB\xBF") i = 3;
  while (i < debut.size() && std::isspace(uint8_t(debut[i]))) ++i;
  return i < debut.size() && debut[i] == '<' && (i + 1 >= debut.size() || debut[i + 1] != 'h') ? "rdfxml"
                                                                                              : "turtle";
}

// A label without a tag passes whatever the settings. With o.langue "en", the tags "en" and
// "en-GB" pass, but "eng" fails because its third character is not a hyphen. When the user's
// language is unknown nothing can be filtered, so the label is kept and logged.
bool langueAdmise(const OptionsImportOWL& o, std::string_view langue, Journal& j, std::string_view valeur) {
  if (!o.autresLanguesIgnorees || langue.empty()) return true;
  if (o.langue.empty() || o.langue == "?") {
    j.ligne("***Unknown language:" + std::string(valeur));
    return true;
  }
  return langue.size() >= 2 && commencePar(langue, o.langue) && (langue.size() == 2 || langue[2] == '-');
}

}  // namespace

// All triples are stored before they are interpreted, so a label, parent or restriction may appear
// in the ontology before the class it concerns. `scenario` is assigned just before the successful
// return; on failure or stop it keeps its former content.
ResultatImportOWL ImporterOWLEnMemoire(std::string_view contenu, std::string_view nomFichier,
                                       const OptionsImportOWL& o, const LexiqueImportOWL& lexique, IJauge* jauge,
                                       std::string& scenario) {
  ResultatImportOWL r;
  Journal j(o.journalDetaille);
  j.ligne("OWL Import Filter - https://varlen.org");
  j.ligne("*** Processing file: " + std::string(nomFichier) + " ***");
  auto etape = [&](std::string_view titre) {
    j.ligne("");
    j.ligne(titre);
    j.ligne("");
  };
  // Moves the log out into r, so its caller must return at once and write nothing more to j. The
  // counters reached so far stay in r.
  auto echec = [&](std::string_view message, std::string detail) {
    j.ligne(message);
    r.erreur = std::string(message) + (detail.empty() ? "" : "\n" + detail);
    r.journal = std::move(j.texte());
    return r;
  };

  // ---- Step 1: parsing
  etape("*** Step 1 (OWL parsing)");
  // One step per block: 150000 bytes give 150000 / 65536 + 1 = 3, for blocks of 65536, 65536 and
  // 18928 bytes.
  if (jauge) {
    jauge->setLibelle(0, "OWL");
    jauge->setMaximum((long long)(contenu.size() / TAILLE_BLOC + 1));
  }
  EtatAnalyse etat;
  {
    // The order of declaration matters: the base URI and the parser are destroyed before the world
    // they were made in.
    std::unique_ptr<raptor_world, void (*)(raptor_world*)> monde(raptor_new_world(), raptor_free_world);
    if (!monde || raptor_world_open(monde.get()) != 0)
      return echec("*** Internal Error: Init TrieOWLClassId", {});
    raptor_world_set_log_handler(monde.get(), &etat, surMessage);
    std::unique_ptr<raptor_parser, void (*)(raptor_parser*)> analyseur(
        raptor_new_parser(monde.get(), syntaxeDe(nomFichier, contenu.substr(0, 512))), raptor_free_parser);
    if (!analyseur) return echec("*** Internal Error: Init TableOWLDescriptorLabels", {});
    raptor_parser_set_statement_handler(analyseur.get(), &etat, surTriplet);
    etat.analyseur = analyseur.get();
    // The ontology is data: never fetch anything it names.
    raptor_parser_set_option(analyseur.get(), RAPTOR_OPTION_NO_NET, nullptr, 1);
    raptor_parser_set_option(analyseur.get(), RAPTOR_OPTION_NO_FILE, nullptr, 1);
    raptor_parser_set_option(analyseur.get(), RAPTOR_OPTION_LOAD_EXTERNAL_ENTITIES, nullptr, 0);
    std::unique_ptr<raptor_uri, void (*)(raptor_uri*)> base(
        raptor_new_uri(monde.get(), reinterpret_cast<const unsigned char*>("file:///ontologie")), raptor_free_uri);
    if (raptor_parser_parse_start(analyseur.get(), base.get()) != 0)
      return echec("*** I/O Error during parsing operation", {});
    size_t lu = 0;
    long long bloc = 0;
    bool erreur = false;
    // Empty content still makes one pass, with n = 0 and the end flag set, so the parser is told
    // of the end in that case too.
    while (true) {
      const size_t n = std::min(TAILLE_BLOC, contenu.size() - lu);
      const std::string_view morceau = contenu.substr(lu, n);
      if (o.vidageEntree) {
        std::string vide(morceau);
        std::replace(vide.begin(), vide.end(), '\0', ' ');
        j.ligne("---dump (begin)---");
        j.ligne(vide);
        j.ligne("---dump (end)---");
      }
      lu += n;
      const bool fin = lu >= contenu.size();
      if (raptor_parser_parse_chunk(analyseur.get(), reinterpret_cast<const unsigned char*>(morceau.data()), n,
                                    fin ? 1 : 0) != 0)
        erreur = true;
      r.octetsLus = int64_t(lu);
      if (jauge) {
        jauge->setValeur(0, std::to_string(lu) + " bytes read");
        jauge->majBarre(++bloc);
        if (!jauge->peutContinuer()) {
          r.arrete = true;
          return echec("*** I/O Error during parsing operation", "Import interrompu.");
        }
      }
      if (fin || erreur || etat.fatale) break;
    }
    // The parser is freed at the end of this block; clearing the pointer keeps surMessage from
    // asking it for a position while it is being destroyed.
    etat.analyseur = nullptr;
    for (const std::string& e : etat.erreurs) {
      j.ligne("*** XML Syntax Error !!! " + e);
      ++r.erreursAnalyse;
    }
    // Reported errors alone do not end the import: if triples were read, no chunk was refused and
    // no message was fatal, work goes on and the errors are just counted.
    if (erreur || etat.fatale || (etat.triplets.empty() && !etat.erreurs.empty())) {
      std::string detail;
      for (const std::string& e : etat.erreurs) detail += (detail.empty() ? "" : "\n") + e;
      return echec("*** I/O Error during parsing operation", detail);
    }
  }

  // Classes in the order of their first declaration.
  std::vector<ClasseOWL> classes{ClasseOWL{}};  // number 0 unused
  std::unordered_map<std::string, int32_t> numeros;
  std::unordered_set<std::string> restrictions;
  for (const Triplet& t : etat.triplets) {
    if (t.predicat != RDF_TYPE || t.objetGenre != Terme::Iri) continue;
    if (t.objet == OWL_RESTRICTION) {
      restrictions.insert(t.sujet);
      continue;
    }
    if (t.objet != OWL_CLASSE || t.sujetGenre != Terme::Iri) continue;
    // The size before the push is the index the new class will get, so number and position agree.
    // On a repeated declaration emplace changes nothing and the first number stands.
    auto [it, nouveau] = numeros.emplace(t.sujet, int32_t(classes.size()));
    if (!nouveau) {
      j.ligne("*** Error - ClassId always defined: " + t.sujet);
      ++r.erreursAnalyse;
      continue;
    }
    classes.push_back(ClasseOWL{t.sujet, {}, {}, 0});
    j.detail("owl:Class - " + t.sujet);
  }
  auto numero = [&](const std::string& iri) -> int32_t {
    auto it = numeros.find(iri);
    return it == numeros.end() ? 0 : it->second;
  };

  // Labels, synonyms, parents. A blank node that is a restriction names its class
  // through owl:someValuesFrom, owl:allValuesFrom, owl:onClass...
  std::unordered_map<std::string, std::vector<std::string>> classesDesRestrictions;
  // Collected before the subClassOf triples are handled, since a restriction may be described
  // after the link that uses it. onProperty is left out because it names a property; literal
  // values such as cardinalities fail the IRI test.
  for (const Triplet& t : etat.triplets)
    if (t.sujetGenre == Terme::Blanc && restrictions.count(t.sujet) && t.objetGenre == Terme::Iri &&
        t.predicat.compare(0, OWL.size(), OWL) == 0 && t.predicat != std::string(OWL) + "onProperty")
      classesDesRestrictions[t.sujet].push_back(t.objet);

  std::vector<std::pair<std::string, int32_t>> sousClasses;  // (parent IRI, class)
  std::vector<std::string> synonymesOrphelins;
  for (const Triplet& t : etat.triplets) {
    const bool libelle = t.predicat == RDFS_LABEL || t.predicat == SKOS_PREF;
    const bool synonyme = !libelle && estProprieteSynonyme(t.predicat);
    if ((libelle || synonyme) && t.objetGenre == Terme::Litteral) {
      if (t.objet.find_first_not_of(" \t\r\n") == std::string::npos) continue;
      if (!langueAdmise(o, t.langue, j, t.objet)) {
        j.detail("Label discarded (language " + t.langue + "): " + t.objet);
        continue;
      }
      // Properties and other subjects that are not declared classes can carry labels too: those
      // are passed over silently, whereas a synonym there counts as an error.
      const int32_t c = t.sujetGenre == Terme::Iri ? numero(t.sujet) : 0;
      if (c == 0) {
        if (synonyme) {
          j.ligne("*** Synonym for undefined class: " + t.objet);
          ++r.erreursAnalyse;
        }
        continue;
      }
      std::string texte = o.convertirUnicode ? utf8VersAnsi(t.objet) : t.objet;
      (libelle ? classes[size_t(c)].libelles : classes[size_t(c)].synonymes).push_back(std::move(texte));
      j.detail(std::string(libelle ? "Label: " : "Synonym: ") + t.objet);
      continue;
    }
    if (t.predicat == RDFS_SOUS_CLASSE && t.sujetGenre == Terme::Iri) {
      const int32_t c = numero(t.sujet);
      if (c == 0) continue;
      if (t.objetGenre == Terme::Iri) {
        sousClasses.emplace_back(t.objet, c);
        j.detail("rdfs:subClassOf (kept) - Class extracted: " + t.objet);
      } else if (t.objetGenre == Terme::Blanc && restrictions.count(t.objet)) {
        for (const std::string& iri : classesDesRestrictions[t.objet]) {
          if (o.restrictionsIgnorees) {
            j.detail("owl:Restriction (discarded): " + iri);
          } else {
            sousClasses.emplace_back(iri, c);
            j.detail("owl:Restriction (kept) - Class extracted: " + iri);
          }
        }
      }
    }
  }
  // Labels and synonyms may come in any order, so the search for classes without a label waits
  // until the triples are all read. Synonyms are counted after the dropped ones have been cleared.
  for (size_t c = 1; c < classes.size(); ++c) {
    ClasseOWL& k = classes[c];
    r.libelles += int32_t(k.libelles.size());
    if (k.libelles.empty() && !k.synonymes.empty()) {
      // A synonym needs a label to name its group.
      for (const std::string& s : k.synonymes) {
        j.ligne("*** Unexpected synonym before first label of class: " + ansiVersUtf8(s));
        ++r.erreursAnalyse;
      }
      k.synonymes.clear();
    }
    r.synonymes += int32_t(k.synonymes.size());
  }
  r.classes = int32_t(classes.size()) - 1;

  // ---- Step 2: concept tree
  etape("*** Step 2 (Concept tree generation)");
  auto premierLibelle = [&](int32_t c) -> std::string {
    const ClasseOWL& k = classes[size_t(c)];
    return k.libelles.empty() ? std::string("*** Unexpected null value") : k.libelles.front();
  };
  // Links come in reading order and the first usable one wins. A link to owl:Thing, to an
  // undeclared class or into a cycle is skipped without preventing a later one from giving the
  // parent. Once a parent is set, a different one is logged and ignored.
  for (const auto& [iriParent, c] : sousClasses) {
    if (iriParent == OWL_THING) continue;
    const int32_t p = numero(iriParent);
    if (p == 0) {
      j.ligne("*** Error - ClassId undefined for: " + iriParent);
      ++r.erreursIdentifiant;
      continue;
    }
    ClasseOWL& k = classes[size_t(c)];
    if (k.parent != 0) {
      if (k.parent != p)
        j.ligne("*** Warning - multiple SubClassOf for: " + ansiVersUtf8(premierLibelle(c)) + " / " +
                ansiVersUtf8(premierLibelle(p)));
      continue;
    }
    // A parent that descends from the class would make a cycle: the class would then
    // hang nowhere and be lost.
    bool cycle = false;
    // Climbs from the proposed parent towards its root. If class 1 already has parent 2, a link
    // giving 2 the parent 1 starts at a = 1, climbs to 2, finds c and is refused. A class named as
    // its own parent is caught at the first step. Refused links are not stored, so the chains end
    // at 0; pas is a second bound.
    for (int32_t a = p, pas = 0; a != 0 && pas <= r.classes; a = classes[size_t(a)].parent, ++pas)
      if (a == c) {
        cycle = true;
        break;
      }
    if (cycle) {
      j.ligne("*** Warning - SubClassOf cycle ignored for: " + ansiVersUtf8(premierLibelle(c)) + " / " +
              ansiVersUtf8(premierLibelle(p)));
      continue;
    }
    k.parent = p;
  }

  // ---- Step 3: Scenario lines
  etape("*** Step 3 (Scenario generation)");
  std::vector<std::vector<int32_t>> enfants(classes.size());
  std::vector<int32_t> racines;
  for (int32_t c = 1; c < int32_t(classes.size()); ++c) {
    if (classes[size_t(c)].parent == 0) racines.push_back(c);
    else enfants[size_t(classes[size_t(c)].parent)].push_back(c);
  }
  std::string sortie;
  int32_t groupe = 0;
  std::vector<std::pair<int32_t, int>> pile;  // (class, depth), children pushed in reverse
  // The last entry pushed is taken first, so pushing in reverse makes the first declared root come
  // out first, with its whole subtree before the next root. The explicit stack also keeps a very
  // deep ontology from exhausting the call stack.
  for (auto it = racines.rbegin(); it != racines.rend(); ++it) pile.emplace_back(*it, 0);
  auto ligne = [&](std::string_view drapeaux, std::string_view texte, std::string_view libelle) {
    sortie += drapeaux;
    sortie += '\t';
    sortie += texte;
    sortie += '\t';
    sortie += libelle;
    sortie += "\r\n";
  };
  long long faits = 0;
  if (jauge) jauge->setMaximum(r.classes);
  while (!pile.empty()) {
    auto [c, profondeur] = pile.back();
    pile.pop_back();
    const ClasseOWL& k = classes[size_t(c)];
    std::string libelle = premierLibelle(c);
    // Only the written depth is limited; the children are given the real one. A class at depth 10
    // is written at 8, like its ancestors at depths 8 and 9, so the three appear at the same
    // level.
    int ecrite = profondeur;
    if (ecrite > PROFONDEUR_ECRITE_MAX) {
      j.ligne("** Warning - tree depth level exceed maximum for: " + ansiVersUtf8(libelle));
      ecrite = PROFONDEUR_ECRITE_MAX;
    }
    if (libelle.size() > LONGUEUR_LIBELLE)
      j.ligne("** Warning - label string length exceed max value for: " + ansiVersUtf8(libelle));
    // No tab or line end may reach the file: the group label is cleaned as an edited label.
    NettoyerLibelle(libelle, false);
    // A label made of underscores, for example, is emptied by the cleaning, yet the group line
    // still needs a name.
    if (libelle.empty()) libelle = "*** Unexpected null value";
    if (j.detaille())
      j.ligne(std::string(size_t(ecrite), '\t') + "Class: \"" + ansiVersUtf8(libelle) +
              "\" - Level: " + std::to_string(ecrite));
    const char chiffre = char('0' + ecrite);
    // The first root gives "G#0V", 1 and its label, separated by tabs, and its items start with
    // "0#1#". Groups are numbered in output order, which can differ from the class numbers.
    ligne(std::string("G#") + chiffre + "V", std::to_string(++groupe), libelle);
    const std::string drapeauxItem = std::string("0#") + char(chiffre + 1) + "#";
    // Local to one class: a form is written once per group but may come back in another group.
    // item() drops empty forms and those over 79 bytes without logging them.
    std::unordered_set<std::string> ecrits;
    auto item = [&](const std::string& mot) {
      if (mot.empty() || mot.size() > LONGUEUR_LIBELLE || !ecrits.insert(mot).second) return;
      ligne(drapeauxItem, mot, libelle);
    };
    std::vector<const std::string*> textes;
    for (const std::string& s : k.libelles) textes.push_back(&s);
    for (const std::string& s : k.synonymes) textes.push_back(&s);
    for (const std::string* s : textes) {
      const std::string mot = NettoyerMot(*s);
      item(mot);
      if (!o.pluriels || mot.empty()) continue;
      std::string sans;
      if (o.formesSansAccents && replierAccents(mot, sans)) item(sans);
      const size_t souligne = mot.find('_');
      // A plural is generated for multi-word forms, by changing the first word: if pluraliser
      // turns "chat" into "chats", "chat_noir" gives "chats_noir". A single word has no underscore
      // and skips this step.
      if (mot.size() > 4 && souligne != std::string::npos && souligne >= 2) {
        const std::string tete = mot.substr(0, souligne);
        // An English adjective takes no plural, as in "red_car". The check is off when labels in
        // other languages are let in, since the first word may then not be English.
        const bool adjectifAnglais =
            lexique.anglais && o.autresLanguesIgnorees && lexique.estAdjectif && lexique.estAdjectif(tete);
        std::string pluriel;
        if (!adjectifAnglais && pluraliser(tete, pluriel) && pluriel != tete) {
          const std::string forme = pluriel + mot.substr(souligne);
          if (forme.size() < LONGUEUR_LIBELLE) {
            j.detail("* Flex form generated: " + ansiVersUtf8(forme));
            item(forme);
          }
        }
      }
      // Works the other way, from a plural to its singular, and is skipped when the lexicon
      // functions are null. The word itself must be known, and a candidate is written if it has a
      // noun reading; the second is tried when the first fails.
      if (lexique.estConnu && lexique.estNom && ressemblePluriel(mot) && lexique.estConnu(mot)) {
        std::string primaire, secondaire;
        if (reduireSingulier(mot, primaire, secondaire)) {
          if (!primaire.empty() && lexique.estNom(primaire)) item(primaire);
          else if (!secondaire.empty() && lexique.estNom(secondaire)) item(secondaire);
        }
      }
    }
    const auto& fils = enfants[size_t(c)];
    for (auto it = fils.rbegin(); it != fils.rend(); ++it) pile.emplace_back(*it, profondeur + 1);
    // The gauge is consulted once per 1000 classes. A stop here discards the lines built so far.
    if (jauge && (++faits % 1000 == 0)) {
      jauge->majBarre(faits);
      if (!jauge->peutContinuer()) {
        r.arrete = true;
        return echec("*** Fatal error during Scenario generation", "Import interrompu.");
      }
    }
  }

  j.ligne("*** Processing ended successfully");
  j.ligne("Number of OWL main classes: ");
  j.ligne(std::to_string(r.classes));
  j.ligne("Number of OWL labels kept: ");
  j.ligne(std::to_string(r.libelles));
  j.ligne("Number of Synonyms labels kept: ");
  j.ligne(std::to_string(r.synonymes));
  j.ligne("Number of parsing errors: ");
  j.ligne(std::to_string(r.erreursAnalyse));
  j.ligne("Number of Class ID errors (not found): ");
  j.ligne(std::to_string(r.erreursIdentifiant));
  if (jauge) jauge->setValeur(0, "*** OWL Conversion process done");
  r.reussi = true;
  r.journal = std::move(j.texte());
  scenario = std::move(sortie);
  return r;
}

ResultatImportOWL ImporterOWL(const fs::path& ontologie, const fs::path& sortie, const fs::path& journal,
                              const OptionsImportOWL& options, const LexiqueImportOWL& lexique, IJauge* jauge) {
  ResultatImportOWL r;
  const std::optional<std::string> contenu = lireFichierEntier(ontologie);
  std::string scenario;
  if (!contenu) {
    r.journal = "OWL Import Filter - https://varlen.org\n*** Processing file: " + ontologie.string() +
                " ***\n*** I/O error on input file, process ended\n";
    r.erreur = "*** I/O error on input file, process ended";
  } else {
    r = ImporterOWLEnMemoire(*contenu, ontologie.string(), options, lexique, jauge, scenario);
  }
  // The output is touched only after a successful import. A failed write turns reussi off, while
  // the counters stay.
  if (r.reussi) {
    std::string erreur;
    if (!EcrireOctetsAvecSauvegarde(scenario, sortie, erreur)) {
      r.reussi = false;
      r.journal += "*** Fatal Error - Scenario write error: " + ansiVersUtf8(erreur) + "\n";
      r.erreur = "*** Fatal Error - Scenario write error: " + ansiVersUtf8(erreur);
    }
  }
  // Comes last so that the log also holds a write error. Its own failure fills erreur but leaves
  // reussi as it was, so a caller must test reussi, not erreur. In the message, c is written \x63
  // because a plain c after \xA9 would be read as another hexadecimal digit.
  if (!journal.empty() && !ecrireFichierAtomique(journal, r.journal)) {
    // The log is a help, not the result: its failure is reported without undoing the import.
    r.erreur += (r.erreur.empty() ? "" : "\n") + std::string("Journal non \xC3\xA9\x63rit : ") + journal.string();
  }
  return r;
}

}  // namespace varlen
