// Document loading: reads every document of the file list, one after the other, and
// hands its characters, converted to Windows-1252, to a receiver (the tokenizer, or the
// text extractor of the command line). The document type follows from the extension;
// plain text is decoded after its byte-order mark, the other types go through the
// converters' block filters or whole-text converters. Progress is reported and the size
// limits of a run are checked every 50,000 words.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "converters/convertisseur.hpp"
#include "intake/jeux_caracteres.hpp"
#include "intake/types_documents.hpp"

namespace varlen {

class Contexte;
class FiltresFlux;
class IFiltreBloc;
class IJauge;
class TPileFile;
class TThreadDeLectureDisque;

// What the scanner calls after each word it emits, so that the loader can report
// progress and check the limits. False: stop scanning this document.
class ISuiviMots {
 public:
  virtual ~ISuiviMots() = default;
  // `positionDansBloc`: index in the block handed to Lire of the character that ended
  // the word.
  virtual bool ApresMot(size_t positionDansBloc) = 0;
};

// The receiver of the characters: the tokenizer, or a collector of the text.
class IRecepteurTexte {
 public:
  virtual ~IRecepteurTexte() = default;
  // A new document starts (file index: 1-based position in the file list).
  virtual void DebutDocument(uint16_t indexFichier, ISuiviMots* suivi) = 0;
  // Scans n characters (Windows-1252). `modeParagraphe`: line ends end sentences.
  // Returns the number of characters scanned (fewer than n when ApresMot said stop).
  virtual size_t Lire(const char* texte, size_t n, bool modeParagraphe) = 0;
  // The document ended: the pending sentence is closed.
  virtual void FinDocument() = 0;
  // Words counted by the cutter since the start of the run.
  virtual int64_t MotsComptes() const = 0;
};

class ChargeurDeTexte final : public ISuiviMots {
 public:
  static constexpr size_t TAILLE_BLOC = 65536;
  static constexpr int64_t INTERVALLE_MOTS = 50000;
  static constexpr int64_t LIMITE_MOTS = 9999999;
  static constexpr int64_t OCTETS_PAR_MO = 1024000;

  // `filtres` cleans the documents read as bytes (markup, RTF, binary, DOS and Macintosh
  // text); `convertisseur` supplies the whole text of the others. Either may be null:
  // the documents that need it are then skipped.
  ChargeurDeTexte(Contexte& contexte, TThreadDeLectureDisque& disque, IRecepteurTexte& recepteur,
                  FiltresFlux* filtres, IConvertisseurTexte* convertisseur);
  ~ChargeurDeTexte() override;

  // Loads every document of the list into the receiver. The text store is emptied
  // first. False when the run was stopped (Stop, "Annuler" to the size question, or a
  // word that could not be stored).
  bool ChargerTout(const TPileFile& liste);

  bool ApresMot(size_t positionDansBloc) override;

  // Figures of the last load, for the command line and the tests.
  int64_t OctetsLus() const { return octetsLus_; }
  int FichiersLus() const { return fichiersLus_; }
  bool ArretApresFichier() const { return arreterApresFichier_; }

 private:
  bool ouvrir(int type);
  void fermer();
  // Reads, converts and scans the document; false at a read error.
  void lireDocument(int type);
  // Next block into bloc_; its length, 0 at the end, -1 at a read error.
  long lireBloc();
  size_t convertirBloc(int type, char* bloc, size_t n, char*& resultat);
  void rapporter();
  bool verifierLimites();
  std::string texteTaille() const;

  Contexte& ctx_;
  TThreadDeLectureDisque& disque_;
  IRecepteurTexte& recepteur_;
  FiltresFlux* filtres_;
  IConvertisseurTexte* convertisseur_;
  IFiltreBloc* filtre_ = nullptr;  // the block filter of the current document
  IJauge* jauge_ = nullptr;

  std::string cheminCourant_;
  int64_t octetsLus_ = 0;       // over all files of the run
  int64_t octetsRestants_ = 0;  // in the current file
  int64_t caracteresScannes_ = 0;
  int64_t motsPasses_ = 0;
  int64_t debutBloc_ = 0;  // characters scanned before the current block
  enum class Source : uint8_t { Aucune, Disque, Convertisseur };
  Source source_ = Source::Aucune;
  std::string_view texteConverti_;
  size_t positionConverti_ = 0;
  bool premierBloc_ = true;
  bool modeParagraphe_ = false;
  bool arreterApresFichier_ = false;
  bool arreterFichier_ = false;
  bool tailleAcceptee_ = false;
  bool finFichier_ = false;
  int fichiersLus_ = 0;
  DecodeurBlocs decodeur_;
  std::unique_ptr<char[]> bloc_;
  std::unique_ptr<char[]> converti_;
};

}  // namespace varlen
