// The one object that owns the process-wide records and shared resources of the
// program. Exactly one exists per process; it is created at start-up and passed to
// whoever needs it. Each subsystem owns the inside of its resource; this object only
// fixes where it sits and when it exists.
#pragma once
#include <memory>
#include <vector>

#include "frame/catalogue.hpp"
#include "frame/etat.hpp"
#include "frame/interfaces.hpp"
#include "frame/options.hpp"
#include "frame/reglages.hpp"
#include "linguistic/pile_mots.hpp"

namespace varlen {

struct StatistiquesCategories;
struct ContexteAnalyse;
class Scenario;
class Delimiteurs;
struct MatricesDesambiguisation;
class Lexique;
class IndexLemmes;
class TThreadDeLectureDisque;
class TPileFile;
class DictionnaireSemantique;
class DictionnaireSubstantifs;
class Convertisseurs;

class Contexte {
 public:
  Contexte();
  ~Contexte();
  Contexte(const Contexte&) = delete;
  Contexte& operator=(const Contexte&) = delete;

  // Records of the application frame, reset by the constructor (language defaults,
  // current-state defaults, option defaults; class threshold 3).
  ReglagesLangue reglages;
  OptionsUtilisateur options;
  EtatCourant etat;
  ScalairesPartages scalaires;
  Catalogue catalogue;

  // User interface of the process (window program, command line or tests).
  IBoitesMessages* boites = nullptr;
  IHoteJauge* hoteJauge = nullptr;

  // Shared objects, created at start-up in this order and released at exit.
  std::vector<uint8_t> tamponTravail;  // 65535 bytes, zero-filled
  PileMots pileMots;                   // the words of the current text
  // Each subsystem adds its shared object here (forward-declared above the class and
  // held by unique_ptr, its header listed in contexte_types.hpp), in the creation
  // order of start-up: Scenario, Delimiters, disambiguation matrices, form lexicon,
  // semantic dictionary, verb and adjective lemma indexes, noun dictionary, disk
  // reading thread, file list; then the results of the last run.
  std::unique_ptr<Scenario> scenario;  // entry list and index (empty until one is read)
  std::unique_ptr<Delimiteurs> delimiteurs;            // the Delimiters list and dictionary
  std::unique_ptr<MatricesDesambiguisation> matrices;  // frglex.zv8
  std::unique_ptr<Lexique> lexique;                    // frglex.lv8
  std::unique_ptr<DictionnaireSemantique> dictionnaireSemantique;  // frglex.sv8
  std::unique_ptr<IndexLemmes> indexVerbes;            // frglex.vv8
  std::unique_ptr<IndexLemmes> indexAdjectifs;         // frglex.av8
  std::unique_ptr<DictionnaireSubstantifs> dictionnaireSubstantifs;  // noun dictionary
  std::unique_ptr<TThreadDeLectureDisque> lectureDisque;  // reads documents one block ahead
  std::unique_ptr<TPileFile> pileFichiers;                // the documents of the run
  // Whole-document converters and the stream filters (started with the context).
  std::unique_ptr<Convertisseurs> convertisseurs;

  // Category statistics of the current text (created with the context: the
  // proposition buffer counts every stored word in it).
  std::unique_ptr<StatistiquesCategories> statistiques;
  // Results of the last analysis run (created by the first run).
  std::unique_ptr<ContexteAnalyse> analyse;

  // Shows an information box through the user interface, when one is attached.
  void informer(std::string_view texte) {
    if (boites) boites->information(texte);
  }
};

}  // namespace varlen
