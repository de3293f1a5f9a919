/*
 * Pushes the listed documents, block by block, into a receiver. For each file ouvrir selects the
 * disk or a converted text as source, lireDocument loops over lireBloc, convertirBloc and the
 * receiver's Lire, and fermer releases the source. During Lire the receiver can call back
 * ApresMot, which reports progress and may raise stop flags. arreterFichier_ ends the current
 * document, arreterApresFichier_ the list, and demandeArret in the context the whole run.
 */
#include "intake/chargeur.hpp"

#include <cstring>
#include <filesystem>

#include "converters/archive_zip.hpp"
#include "converters/filtres.hpp"
#include "frame/contexte.hpp"
#include "frame/encodage.hpp"
#include "intake/lecture_disque.hpp"
#include "intake/pile_fichiers.hpp"

namespace varlen {

namespace {
constexpr int kMsgMots = 480;
constexpr int kMsgTailleDepasse = 508;
constexpr int kMsgMo = 1056;
constexpr int kMsgArretBrutal = 701;
constexpr int kMsgContinuer = 549;
constexpr int kMsgStop = 939;
constexpr int kMsgTropLong = 42;
constexpr int kMsgAttention = 63;
constexpr int kMsgChargement = 72;

}  // namespace

// converti_ exceeds a block by MARGE because the decoder may output bytes held over from the
// previous block in addition to the current one.
ChargeurDeTexte::ChargeurDeTexte(Contexte& contexte, TThreadDeLectureDisque& disque,
                                 IRecepteurTexte& recepteur, FiltresFlux* filtres,
                                 IConvertisseurTexte* convertisseur)
    : ctx_(contexte),
      disque_(disque),
      recepteur_(recepteur),
      filtres_(filtres),
      convertisseur_(convertisseur),
      bloc_(new char[TAILLE_BLOC]),
      converti_(new char[TAILLE_BLOC + DecodeurBlocs::MARGE]) {}

ChargeurDeTexte::~ChargeurDeTexte() { fermer(); }

// False reflects demandeArret alone. A list cut short by the word limit, or by a size answer other
// than 1 or 3, still returns true with what was loaded.
bool ChargeurDeTexte::ChargerTout(const TPileFile& liste) {
  ctx_.pileMots.Vider();
  ctx_.scalaires.demandeArret = false;
  jauge_ = ctx_.hoteJauge ? ctx_.hoteJauge->jauge() : nullptr;
  octetsLus_ = 0;
  fichiersLus_ = 0;
  tailleAcceptee_ = false;
  arreterApresFichier_ = false;
  for (int i = 1; i <= liste.Nombre(); ++i) {
    if (ctx_.scalaires.demandeArret || arreterApresFichier_) break;
    cheminCourant_ = liste.Fichier(i);
    if (jauge_) jauge_->setValeur(3, std::to_string(i));
    TypeDeDocument t = TypeDocument(cheminCourant_);
    // A document of unknown type is read as plain text from its first block on.
    const int type = t.inconnu ? typedoc::Texte : t.code;
    recepteur_.DebutDocument(uint16_t(i), this);
    if (filtres_) filtres_->reinitialiser();
    // A skipped document has had DebutDocument but gets no FinDocument, so a receiver must accept
    // two starts in a row.
    if (!ouvrir(type)) continue;
    ++fichiersLus_;
    if (jauge_) {
      // ouvrir has just set octetsRestants_ to the full size; once reading starts it shrinks.
      jauge_->setMaximum(octetsRestants_);
      jauge_->setLibelle(1, ctx_.catalogue.message(kMsgChargement));
      jauge_->setLibelle(2, ctx_.catalogue.message(kMsgMots));
    }
    lireDocument(type);
    fermer();
    recepteur_.FinDocument();
  }
  jauge_ = nullptr;
  return !ctx_.scalaires.demandeArret;
}

// Resets the per-document state, then tries conversion before the bytes on disk. source_ is still
// Aucune on every false return, so the caller can move on without calling fermer.
bool ChargeurDeTexte::ouvrir(int type) {
  source_ = Source::Aucune;
  filtre_ = nullptr;
  premierBloc_ = true;
  finFichier_ = false;
  arreterFichier_ = false;
  caracteresScannes_ = 0;
  debutBloc_ = 0;
  motsPasses_ = 0;
  modeParagraphe_ = type == typedoc::Html;
  octetsRestants_ = 0;

  const OptionsUtilisateur& o = ctx_.options;
  bool convertir = false;
  switch (type) {
    case typedoc::Scenario:
    case typedoc::Index:
    case typedoc::IndexMots:
    case typedoc::Delimiteurs:
      return false;  // not texts
    case typedoc::Pdf:
    case typedoc::Xps:
      // A switched-off converter refuses the document and records why.
      convertir = true;
      break;
    case typedoc::Word:
    case typedoc::Powerpoint:
      // With the native conversion off, the document is read as bytes.
      convertir = o.commutateur(opt::ConversionWordNative);
      break;
    case typedoc::Presentation:
    case typedoc::OdfTexte:
    case typedoc::OdfPresentation:
      convertir = true;
      break;
    default:
      break;
  }
  // A converter with no source for this file cancels the conversion and lets the bytes be tried
  // below. With no converter at all, convertir stays true and the result is Echec.
  if (convertir && convertisseur_ && convertisseur_->source(type, cheminCourant_) == SourceTexte::Aucune)
    convertir = false;
  if (convertir) {
    const IssueConversion r =
        convertisseur_ ? convertisseur_->convertir(cheminCourant_, type) : IssueConversion::Echec;
    if (r == IssueConversion::Texte && !convertisseur_->texte().empty()) {
      source_ = Source::Convertisseur;
      texteConverti_ = convertisseur_->texte();
      positionConverti_ = 0;
      octetsRestants_ = int64_t(texteConverti_.size());
      return true;
    }
    // An empty text is released here because fermer would not do it while source_ is Aucune. Not
    // being Echec, it then skips the document, even for Word.
    if (r == IssueConversion::Texte) convertisseur_->liberer();
    // A failed conversion of a Word or presentation document falls back on its bytes
    // through the binary text filter; any other document is skipped.
    if (r != IssueConversion::Echec || (type != typedoc::Word && type != typedoc::Powerpoint))
      return false;
  }
  // A zip package (".docx", ".odt", ".xlsx"...) holds compressed bytes: read through a
  // filter they would only give noise words. It is left out and reported.
  if (ArchiveZip::estPaquet(cheminCourant_)) {
    if (convertisseur_) convertisseur_->refuserPaquet(cheminCourant_);
    return false;
  }
  // Texte goes through decodeur_ and Brut is passed on unchanged, so these two need no filter.
  if (type != typedoc::Texte && type != typedoc::Brut) {
    filtre_ = filtres_ ? filtres_->preparer(type) : nullptr;
    if (!filtre_) return false;  // no filter for this type: the bytes would not be text
  }
  int64_t taille = 0;
  if (!disque_.Ouvrir(cheminCourant_, taille)) return false;
  if (taille <= 0) {
    disque_.Fermer();
    return false;
  }
  // Set only once the file is open and not empty, so fermer closes the disk only when there is
  // something to close.
  source_ = Source::Disque;
  octetsRestants_ = taille;
  return true;
}

void ChargeurDeTexte::fermer() {
  if (source_ == Source::Convertisseur) {
    // This is a view that owns nothing, so it is dropped before the converter releases the text.
    texteConverti_ = {};
    convertisseur_->liberer();
  } else if (source_ == Source::Disque) {
    disque_.Fermer();
  }
  // Makes a second call do nothing, as when the destructor follows a normal end.
  source_ = Source::Aucune;
  filtre_ = nullptr;
}

long ChargeurDeTexte::lireBloc() {
  long n;
  if (source_ == Source::Convertisseur) {
    const size_t reste = texteConverti_.size() - positionConverti_;
    // A converted text of 70,000 bytes comes out as blocks of 65,536 and 4,464.
    n = long(reste < TAILLE_BLOC ? reste : TAILLE_BLOC);
    std::memcpy(bloc_.get(), texteConverti_.data() + positionConverti_, size_t(n));
    positionConverti_ += size_t(n);
  } else {
    n = disque_.LireBloc(bloc_.get());
    if (n < 0) return -1;
  }
  // For a converted document this adds the size of its text, not of its file; the size limit is
  // compared with this total.
  octetsLus_ += n;
  octetsRestants_ -= n;
  return n;
}

size_t ChargeurDeTexte::convertirBloc(int type, char* bloc, size_t n, char*& resultat) {
  resultat = bloc;
  if (source_ == Source::Convertisseur || type == typedoc::Brut) return n;
  if (filtre_) {
    // Relies on lireBloc having already subtracted this block from octetsRestants_, and must
    // precede filtrer.
    filtre_->setDernierBloc(octetsRestants_ <= 0);
    const long dernier = filtre_->filtrer(reinterpret_cast<uint8_t*>(bloc), long(n), premierBloc_);
    // filtrer works in place and returns the index of the last character kept, not a length: 99
    // means 100 characters, a negative value none.
    return dernier < 0 ? 0 : size_t(dernier) + 1;
  }
  // Plain text: the byte-order mark of the first block decides the character set.
  size_t marque = 0;
  // Commencer also clears bytes left over from an earlier document. Later blocks must not call it,
  // or a sequence split between two blocks would be lost.
  if (premierBloc_)
    decodeur_.Commencer(DetecterMarque(std::string_view(bloc, n), marque, JeuCaracteres::Indecis));
  resultat = converti_.get();
  return decodeur_.Convertir(bloc + marque, n - marque, resultat);
}

void ChargeurDeTexte::lireDocument(int type) {
  while (!finFichier_ && !arreterFichier_ && !ctx_.scalaires.demandeArret) {
    const long n = lireBloc();
    if (n < 0) break;  // read error: what was read so far is kept
    if (n == 0) {
      finFichier_ = true;
      break;
    }
    char* texte = nullptr;
    const size_t m = convertirBloc(type, bloc_.get(), size_t(n), texte);
    premierBloc_ = false;
    debutBloc_ = caracteresScannes_;
    const size_t lus = recepteur_.Lire(texte, m, modeParagraphe_);
    caracteresScannes_ += int64_t(lus);
    // The receiver stopped early. finFichier_ stays false, so the bytes held by the decoder are
    // not flushed below.
    if (lus < m) break;
    if (octetsRestants_ <= 0) finFichier_ = true;
  }
  // Other types and converted texts bypass decodeur_, so they have nothing to flush.
  if (finFichier_ && source_ == Source::Disque && type == typedoc::Texte) {
    // A sequence cut by the end of the file.
    char reste[DecodeurBlocs::MARGE];
    const size_t k = decodeur_.Terminer(reste);
    if (k) caracteresScannes_ += int64_t(recepteur_.Lire(reste, k, modeParagraphe_));
  }
  rapporter();
}

bool ChargeurDeTexte::ApresMot(size_t positionDansBloc) {
  // The test precedes the increment and ouvrir resets the counter, so the checks fall on words 1,
  // 50,001, 100,001 and so on of each document.
  if (motsPasses_++ % INTERVALLE_MOTS == 0) {
    caracteresScannes_ = debutBloc_ + int64_t(positionDansBloc);
    rapporter();
    if (!verifierLimites()) return false;
  }
  return !ctx_.scalaires.demandeArret;
}

void ChargeurDeTexte::rapporter() {
  if (!jauge_) return;
  namespace fs = std::filesystem;
  const fs::path p(cheminCourant_);
  jauge_->setValeur(2, std::to_string(recepteur_.MotsComptes()));
  jauge_->majBarre(caracteresScannes_);
  jauge_->setLibelle(3, utf8VersAnsi(p.filename().string()));
  jauge_->setLibelle(4, utf8VersAnsi(p.parent_path().string()), true);
  // The gauge is polled for a stop request here only, hence at the interval checks and at the end
  // of a document.
  if (!jauge_->peutContinuer()) ctx_.scalaires.demandeArret = true;
}

std::string ChargeurDeTexte::texteTaille() const {
  // Catalogue::message hands back a shared buffer: copy each text before the next.
  Catalogue& c = ctx_.catalogue;
  std::string t = c.message(kMsgTailleDepasse);
  t += std::to_string(octetsLus_ / OCTETS_PAR_MO) + " ";
  t += c.message(kMsgMo);
  t += ". ";
  t += c.message(kMsgArretBrutal);
  return t + " ";
}

// Exceeding the size can be accepted by the user; exceeding the word count cannot.
bool ChargeurDeTexte::verifierLimites() {
  IBoitesMessages* boites = ctx_.boites;
  Catalogue& c = ctx_.catalogue;
  if (octetsLus_ > ctx_.scalaires.limiteTailleOctets && !tailleAcceptee_) {
    std::string question = c.message(kMsgAttention) + " ! " + texteTaille();
    question += c.message(kMsgContinuer);
    // With no message boxes the answer is taken as 1, so the size never stops such a run.
    const int reponse = boites ? boites->questionAvecAnnuler(question) : 1;
    if (reponse == 1) {
      // Holds for the rest of the run: the question is not asked again for later documents.
      tailleAcceptee_ = true;
    } else {
      // Answer 3 makes the whole run count as stopped; another refusal ends the list but keeps the
      // run valid.
      if (reponse == 3) ctx_.scalaires.demandeArret = true;
      arreterFichier_ = arreterApresFichier_ = true;
      return false;
    }
  }
  // Tested only at the interval checks, so the count can pass the limit before this notices.
  if (recepteur_.MotsComptes() > LIMITE_MOTS) {
    std::string texte = c.message(kMsgStop) + " ! " + texteTaille();
    texte += c.message(kMsgTropLong);
    if (boites) boites->information(texte);
    arreterFichier_ = arreterApresFichier_ = true;
    return false;
  }
  return true;
}

}  // namespace varlen
