#include "intake/chargeur.hpp"

#include <cstring>
#include <filesystem>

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

// Types read as raw blocks that need a block filter of the converters.
bool besoinFiltre(int type) {
  switch (type) {
    case typedoc::Html:
    case typedoc::Xml:
    case typedoc::Rtf:
    case typedoc::Sgml:
    case typedoc::TexteOem:
    case typedoc::TexteMac:
    case typedoc::Word:
    case typedoc::PowerPoint:
    case typedoc::Flash:
    case typedoc::Classeur:
      return true;
    default:
      return false;
  }
}
}  // namespace

ChargeurDeTexte::ChargeurDeTexte(Contexte& contexte, TThreadDeLectureDisque& disque,
                                 IRecepteurTexte& recepteur,
                                 IConvertisseursDocuments* convertisseurs)
    : ctx_(contexte),
      disque_(disque),
      recepteur_(recepteur),
      convertisseurs_(convertisseurs),
      bloc_(new char[TAILLE_BLOC]),
      converti_(new char[TAILLE_BLOC + DecodeurBlocs::MARGE]) {}

ChargeurDeTexte::~ChargeurDeTexte() { fermer(); }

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
    if (convertisseurs_) convertisseurs_->ReinitialiserFiltres();
    if (!ouvrir(type)) continue;
    ++fichiersLus_;
    if (jauge_) {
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

bool ChargeurDeTexte::ouvrir(int type) {
  source_ = SourceTexte::Aucune;
  lectureBrute_ = false;
  premierBloc_ = true;
  finFichier_ = false;
  arreterFichier_ = false;
  caracteresScannes_ = 0;
  debutBloc_ = 0;
  motsPasses_ = 0;
  modeParagraphe_ = type == typedoc::Html;
  octetsRestants_ = 0;

  auto convertir = [&]() -> IssueConversion {
    if (!convertisseurs_) return IssueConversion::Echec;
    texteConverti_.clear();
    IssueConversion r = convertisseurs_->TexteEntier(type, cheminCourant_, texteConverti_);
    if (r == IssueConversion::Texte && texteConverti_.empty()) r = IssueConversion::Vide;
    if (r == IssueConversion::Texte) {
      source_ = SourceTexte::Convertisseur;
      positionConverti_ = 0;
      octetsRestants_ = int64_t(texteConverti_.size());
    }
    return r;
  };
  const OptionsUtilisateur& o = ctx_.options;
  switch (type) {
    case typedoc::Scenario:
    case typedoc::IndexIdt:
    case typedoc::IndexMots:
    case typedoc::Delimiteurs:
      return false;  // not texts
    case typedoc::Pdf:
      return o.commutateur(opt::ConversionPdf) && convertir() == IssueConversion::Texte;
    case typedoc::Xps:
      return o.commutateur(opt::ConversionXps) && convertir() == IssueConversion::Texte;
    case typedoc::Presentation:
    case typedoc::OdfTexte:
    case typedoc::OdfPresentation:
      return convertir() == IssueConversion::Texte;
    case typedoc::Word:
    case typedoc::PowerPoint:
      if (o.commutateur(opt::ConversionWordNative)) {
        const IssueConversion r = convertir();
        if (r == IssueConversion::Texte) return true;
        if (r == IssueConversion::Vide) return false;
        lectureBrute_ = true;  // the conversion failed: read the bytes through the binary filter
      }
      break;
    default:
      break;
  }
  if (besoinFiltre(type) && !convertisseurs_) return false;
  int64_t taille = 0;
  if (!disque_.Ouvrir(cheminCourant_, taille)) return false;
  if (taille <= 0) {
    disque_.Fermer();
    return false;
  }
  source_ = SourceTexte::Disque;
  octetsRestants_ = taille;
  return true;
}

void ChargeurDeTexte::fermer() {
  if (source_ == SourceTexte::Convertisseur) {
    std::string().swap(texteConverti_);
  } else if (source_ == SourceTexte::Disque) {
    disque_.Fermer();
  }
  source_ = SourceTexte::Aucune;
}

long ChargeurDeTexte::lireBloc() {
  long n;
  if (source_ == SourceTexte::Convertisseur) {
    const size_t reste = texteConverti_.size() - positionConverti_;
    n = long(reste < TAILLE_BLOC ? reste : TAILLE_BLOC);
    std::memcpy(bloc_.get(), texteConverti_.data() + positionConverti_, size_t(n));
    positionConverti_ += size_t(n);
  } else {
    n = disque_.LireBloc(bloc_.get());
    if (n < 0) return -1;
  }
  octetsLus_ += n;
  octetsRestants_ -= n;
  return n;
}

size_t ChargeurDeTexte::convertirBloc(int type, char* bloc, size_t n, char*& resultat) {
  resultat = bloc;
  if (source_ == SourceTexte::Convertisseur || type == typedoc::Brut) return n;
  if (type == typedoc::Texte) {
    size_t marque = 0;
    if (premierBloc_) decodeur_.Commencer(DetecterMarque(std::string_view(bloc, n), marque,
                                                         JeuCaracteres::Indecis));
    resultat = converti_.get();
    return decodeur_.Convertir(bloc + marque, n - marque, resultat);
  }
  if (premierBloc_ && (type == typedoc::Html || type == typedoc::Xml || type == typedoc::Sgml))
    convertisseurs_->ExaminerPremierBloc(type, bloc, n);
  return convertisseurs_->Filtrer(type, bloc, n, premierBloc_);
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
    if (lus < m) break;
    if (octetsRestants_ <= 0) finFichier_ = true;
  }
  if (finFichier_ && source_ == SourceTexte::Disque && type == typedoc::Texte) {
    // A sequence cut by the end of the file.
    char reste[DecodeurBlocs::MARGE];
    const size_t k = decodeur_.Terminer(reste);
    if (k) caracteresScannes_ += int64_t(recepteur_.Lire(reste, k, modeParagraphe_));
  }
  rapporter();
}

bool ChargeurDeTexte::ApresMot(size_t positionDansBloc) {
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

bool ChargeurDeTexte::verifierLimites() {
  IBoitesMessages* boites = ctx_.boites;
  Catalogue& c = ctx_.catalogue;
  if (octetsLus_ > ctx_.scalaires.limiteTailleOctets && !tailleAcceptee_) {
    std::string question = c.message(kMsgAttention) + " ! " + texteTaille();
    question += c.message(kMsgContinuer);
    const int reponse = boites ? boites->questionAvecAnnuler(question) : 1;
    if (reponse == 1) {
      tailleAcceptee_ = true;
    } else {
      if (reponse == 3) ctx_.scalaires.demandeArret = true;
      arreterFichier_ = arreterApresFichier_ = true;
      return false;
    }
  }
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
