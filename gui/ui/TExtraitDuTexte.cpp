/*
 * Draws one page of a text kept as a linked list of words and remembers where each word landed.
 * Dessiner starts at debut_, breaks the words into lines and fills lignes_, which Toucher searches
 * to turn a mouse point into a word. The navigation methods only move debut_; the page moves also
 * rely on the last position and the proposition count left by the latest Dessiner. In extract mode
 * the starts come from selection_ instead of the whole text. Colours are read from travail_, a
 * working copy of the configured palette that the colouring methods partly blacken.
 */
#include "ui/TExtraitDuTexte.hpp"

#include <QFontMetrics>
#include <QPainter>
#include <cmath>

#include "linguistic/pile_mots.hpp"
#include "ui/icones.hpp"
#include "ui/selection_texte.hpp"
#include "ui/textes.hpp"

namespace varlen {

namespace {

// Entries of the colour table: 11 paints nouns that are references, 15 fills the background.
constexpr int kCouleurClasse = 11;
constexpr int kCouleurFond = 15;

// A node counts as a word only when it carries text. The walks below stop at a node that fails
// this, just as they do at a null link.
bool estMot(const NoeudMot* n) { return n && n->texte; }

bool estReference(const NoeudMot& n) {
  return n.attributs.niveauReferent == 1 || n.attributs.niveauReferent == 2;
}

// The marks are tested as single ANSI bytes; 0x85 and 0x92 are the Windows-1252 codes of the
// ellipsis and the curly apostrophe. A closing mark is written against the word before it.
bool estFermante(unsigned char c) {
  return c == ',' || c == '.' || c == ')' || c == ']' || c == '}' || c == 0xBB /* » */ ||
         c == 0x85 /* … */;
}
// High marks get a no-break space before them, as French typography asks, so they cannot be parted
// from their word.
bool estHaute(unsigned char c) { return c == ';' || c == ':' || c == '!' || c == '?'; }
bool estOuvrante(unsigned char c) { return c == '(' || c == '[' || c == '{' || c == 0xAB /* « */; }
// The apostrophe of an elided word is kept before the next word ("l" then "'église"):
// it is written against both.
bool estApostrophe(unsigned char c) { return c == '\'' || c == 0x92 /* ’ */; }

// Previous word of the text store (skipping nothing); null at the start.
const NoeudMot* motPrecedent(const NoeudMot* n) {
  return n && estMot(n->precedent) ? n->precedent : nullptr;
}

}  // namespace

// Turns the raw marks stored before a word into the text to show, and sets colle when the first
// visible mark belongs against the previous word. "," gives ", " with colle true; "(" gives "("
// with colle false; "--" gives "-- " with colle false.
QString ponctuationAffichee(std::string_view ponctuation, bool& colle) {
  colle = false;
  QString s;
  bool premier = true;
  unsigned char dernier = 0;
  // The length 2 is needed: the set holds a NUL byte, where a plain C string would end.
  const size_t fin = ponctuation.find_last_not_of(std::string_view("\0 ", 2));
  // A single hyphen right before the word joins it to the word before ("Faut-il",
  // "Simon-Jacques", "J.-J."); a doubled one or one after a blank is a dash.
  const bool trait = fin != std::string_view::npos && ponctuation[fin] == '-' && fin + 1 == ponctuation.size() &&
                     (fin == 0 || (ponctuation[fin - 1] != ' ' && ponctuation[fin - 1] != '-'));
  for (size_t i = 0; i < ponctuation.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(ponctuation[i]);
    if (c == ' ' || c == 0) continue;
    const QString car = depuisAnsi(std::string_view(reinterpret_cast<const char*>(&c), 1));
    // A joining hyphen ends the text with no blank after it. For ".-" the point has already set
    // colle, and the result is ".-".
    if (trait && i == fin) {
      if (premier) colle = true;
      s += car;
      return s;
    }
    if (estFermante(c) || estApostrophe(c)) {
      if (premier) colle = true;
      s += car;
    } else if (estHaute(c)) {
      if (premier) colle = true;
      if (!s.endsWith(QLatin1Char(' '))) s += QChar(0x00A0);
      s += car;
    } else if (estOuvrante(c)) {
      if (!s.isEmpty() && !s.endsWith(QLatin1Char(' '))) s += QLatin1Char(' ');
      s += car;
      if (c == 0xAB) s += QChar(0x00A0);
    } else {
      // The hyphens of a dash written "--" stay together.
      if (!s.isEmpty() && !s.endsWith(QLatin1Char(' ')) && !(c == '-' && dernier == '-')) s += QLatin1Char(' ');
      s += car;
    }
    premier = false;
    dernier = c;
  }
  // Opening marks and apostrophes stay against the word that follows; other endings get a blank.
  if (!s.isEmpty() && !estApostrophe(dernier) && (estFermante(dernier) || estHaute(dernier) || !estOuvrante(dernier)))
    s += QLatin1Char(' ');
  return s;
}

TExtraitDuTexte::TExtraitDuTexte() {
  for (QColor& c : reglages_.couleurs) c = Qt::black;
  reglages_.couleurs[size_t(kCouleurFond)] = QColor(192, 192, 192);
  // The working copy is filled here as well, so a view can be drawn before setReglages is called.
  travail_ = reglages_.couleurs;
}

// New settings reset the working colours, so a referent or selective colouring must be applied
// again afterwards.
void TExtraitDuTexte::setReglages(const Reglages& r) {
  reglages_ = r;
  travail_ = r.couleurs;
}

void TExtraitDuTexte::ColorationSyntaxique() { travail_ = reglages_.couleurs; }

void TExtraitDuTexte::ColorationReferent() {
  travail_ = reglages_.couleurs;
  // Blackens the category entries 0 to 10. Entry 11 keeps its colour, so nouns that are references
  // can still stand out.
  for (int i = 0; i <= 10; ++i) travail_[size_t(i)] = Qt::black;
}

void TExtraitDuTexte::ColorationSelective(const CriteresSurlignage& criteres) {
  travail_ = reglages_.couleurs;
  // Entries 1..7 are the categories of codes 1..7; kinds 2..6 of the criteria stand
  // for verbs, connectors, modalisations, adjectives and pronouns (codes 1..5).
  for (int code = 1; code <= 7; ++code) {
    // Code 1 asks for kind 2 and code 5 for kind 6. Codes 6 and 7 have no matching kind here and
    // go black; code 0 is left as configured.
    const bool actif = code <= 5 && criteres.typeActif(int16_t(code + 1));
    if (!actif) travail_[size_t(code)] = Qt::black;
  }
}

void TExtraitDuTexte::setModeExtraits(bool extraits) { extraits_ = extraits; }

QFont TExtraitDuTexte::police() const {
  QFont f;
  f.setPointSize(reglages_.grandesPolices ? 14 : 8);
  return f;
}

const NoeudMot* TExtraitDuTexte::premierMot() const {
  if (!pile_ || !pile_->premier()) return nullptr;
  // The first node of the store is passed over; the words begin at the one after it.
  const NoeudMot* n = pile_->premier()->suivant;
  return estMot(n) ? n : nullptr;
}

// Going forward, finds the first word at or after p that does not end a proposition. When p lies
// past the end, the last node reached is returned rather than null; null means that the text has
// no word.
const NoeudMot* TExtraitDuTexte::motALaPosition(int32_t p) const {
  // Walk from the current reading position when it is closer than the start.
  const NoeudMot* n = estMot(debut_) && debut_->position <= p ? debut_ : premierMot();
  // Walks back from the reading position when that is shorter than starting over: from 100 to 80
  // it takes 20 steps against 80, but for 30 it would take 70, so the walk begins at the first
  // word.
  if (estMot(debut_) && debut_->position > p && debut_->position - p < p) {
    n = debut_;
    while (estMot(n->precedent) && n->precedent->position >= p) n = n->precedent;
    return n;
  }
  while (estMot(n) && (n->position < p || n->estFinProposition())) {
    if (!estMot(n->suivant)) break;
    n = n->suivant;
  }
  return estMot(n) ? n : nullptr;
}

int32_t TExtraitDuTexte::positionDebut() const { return estMot(debut_) ? debut_->position : 0; }

void TExtraitDuTexte::rembobiner() {
  debut_ = premierMot();
  if (extraits_ && selection_) debut_ = selection_->suivanteDepuis(0);
}

void TExtraitDuTexte::allerA(int32_t p) {
  if (extraits_ && selection_) {
    const NoeudMot* n = selection_->suivanteDepuis(p);
    // When no selected proposition follows p, the last one is used, so a jump past the end still
    // lands on an extract. An empty selection leaves no start.
    if (!n && !selection_->propositions.empty()) n = selection_->propositions.back();
    debut_ = n;
    return;
  }
  debut_ = motALaPosition(std::max<int32_t>(p, 1));
}

void TExtraitDuTexte::avancerProposition() {
  if (!estMot(debut_)) return rembobiner();
  if (extraits_ && selection_) {
    // Adding 1 keeps the search from finding the current proposition again. At the last one,
    // debut_ stays where it is.
    if (const NoeudMot* n = selection_->suivanteDepuis(debut_->position + 1)) debut_ = n;
    return;
  }
  if (const NoeudMot* n = propositionSuivante(debut_)) debut_ = n;
}

void TExtraitDuTexte::reculerProposition() {
  if (!estMot(debut_)) return rembobiner();
  if (extraits_ && selection_) {
    if (const NoeudMot* n = selection_->precedenteAvant(debut_->position)) debut_ = n;
    return;
  }
  const NoeudMot* n = debutProposition(debut_);
  // From the middle of a proposition the first step back goes to its own start; the next one
  // reaches the previous proposition.
  if (n != debut_) {
    debut_ = n;
    return;
  }
  // Back over the separator to the start of the previous proposition.
  const NoeudMot* avant = motPrecedent(n);
  while (avant && avant->estFinProposition()) avant = motPrecedent(avant);
  if (avant) debut_ = debutProposition(avant);
}

void TExtraitDuTexte::avancerPage() {
  if (extraits_ && selection_) {
    // Continues after the last position that Dessiner reached, so the view must have been drawn
    // since the last move.
    if (const NoeudMot* n = selection_->suivanteDepuis(dernierePosition_ + 1)) debut_ = n;
    return;
  }
  if (dernierePosition_ > 0) {
    const NoeudMot* n = motALaPosition(dernierePosition_ + 1);
    // motALaPosition may return the last node when nothing follows; this test lets the start move
    // only forward.
    if (n && n->position > positionDebut()) debut_ = n;
  }
}

void TExtraitDuTexte::reculerPage() {
  // Steps back by as many propositions as the last drawing completed, and by at least one, so a
  // proposition longer than the view does not block the move.
  const int n = std::max(1, propositionsDessinees_);
  for (int i = 0; i < n; ++i) reculerProposition();
}

QColor TExtraitDuTexte::couleurCategorie(const CategorieMot& c) const {
  // A code beyond the table is shown in black instead of reading past its end.
  return c.code < travail_.size() ? travail_[c.code] : QColor(Qt::black);
}

// The tests run from the most specific case to the general one: special extract selections, then
// references, then other extracts, then plain text. Moving a branch changes which colour wins.
QColor TExtraitDuTexte::couleurMot(const NoeudMot& n) const {
  const CategorieMot& cat = n.attributs.categorie;
  const bool selectionne = selection_ && selection_->active();
  const QColor noir(Qt::black);
  using G = SelectionTexte::Genre;
  if (extraits_ && selectionne && selection_->genre == G::Remarquables) {
    if (n.marque1 == 0) return noir;
    return estReference(n) ? travail_[kCouleurClasse] : couleurCategorie(cat);
  }
  if (extraits_ && selectionne && selection_->genre == G::EntreeScenario) {
    if (!selection_->correspond || !selection_->correspond(n)) return noir;
    return selection_->categorieEntree == 8 ? travail_[kCouleurClasse] : couleurCategorie(cat);
  }
  // Under an active selection, a reference is coloured only if the selection accepts it. Without
  // one, selective colouring turns it black. Nouns take entry 11, other references the colour of
  // their category.
  if (estReference(n)) {
    if (selectionne) {
      const bool ok = selection_->genre == G::Categorie
                          ? selection_->criteres.accepte(cat)
                          : (selection_->correspond && selection_->correspond(n));
      if (!ok) return noir;
      return cat.estNom() ? travail_[kCouleurClasse] : couleurCategorie(cat);
    }
    if (reglages_.colorationSelective) return noir;
    return cat.estNom() ? travail_[kCouleurClasse] : couleurCategorie(cat);
  }
  if (extraits_) {
    if (selection_ && selection_->criteres.accepte(cat)) return couleurCategorie(cat);
    return noir;
  }
  return reglages_.colorationSelective ? noir : couleurCategorie(cat);
}

QString TExtraitDuTexte::jeton(const NoeudMot& n) const {
  bool colle = false;
  // The mark field holds up to four bytes and may have no final NUL when full, so its length is
  // bounded by strnlen.
  QString ponct = ponctuationAffichee(std::string_view(n.ponctuation, ::strnlen(n.ponctuation, 4)), colle);
  // A word without punctuation before it is preceded by a blank.
  if (ponct.isEmpty()) ponct = QStringLiteral(" ");
  return ponct + depuisAnsi(FormeAffichee(n.mot(), n.attributs, reglages_.garderUnderscore));
}

// Returns true when at least one line holds a box. The results of the previous drawing are cleared
// first, so after an early return Toucher finds nothing.
bool TExtraitDuTexte::Dessiner(QPainter& p, const QRect& zone, bool nouvelleLigneParProposition,
                               bool icones) {
  lignes_.clear();
  propositionsDessinees_ = 0;
  dernierePosition_ = 0;
  const QFont f = police();
  p.setFont(f);
  const QFontMetrics fm(f, p.device());
  // Line height is 1.2 times the font height: 15 pixels give 18, and a zone 200 pixels high then
  // holds 11 lines.
  hauteurLigne_ = int(std::lround(1.2 * fm.height()));
  if (hauteurLigne_ <= 0) return false;
  const int nombreLignes = std::min(zone.height() / hauteurLigne_, MAX_LIGNES);
  if (nombreLignes <= 0) return false;
  p.fillRect(zone, travail_[kCouleurFond]);
  if (!pile_) return false;
  // Gap left after each token, half a blank wide. A token that joins the one before takes this gap
  // back.
  const int ecart = std::max(1, fm.horizontalAdvance(QLatin1Char(' ')) / 2);

  const NoeudMot* n = estMot(debut_) ? debut_ : premierMot();
  if (extraits_) {
    if (!selection_) return false;
    n = selection_->suivanteDepuis(n ? n->position : 0);
  }
  if (!n) return false;
  // Stores the word really used as the start, so navigation continues from what is on screen.
  debut_ = n;

  int x = zone.left();
  int y = zone.top();
  // Opens the next line and resets x and y. It returns false once the zone is full, and the
  // callers then end the drawing.
  auto nouvelleLigne = [&]() -> bool {
    if (int(lignes_.size()) >= nombreLignes) return false;
    Ligne l;
    l.haut = zone.top() + int(lignes_.size()) * hauteurLigne_;
    l.bas = l.haut + hauteurLigne_ - 1;
    lignes_.push_back(std::move(l));
    x = zone.left() + 2;
    y = lignes_.back().haut;
    return true;
  };
  auto ligneVide = [&] { return lignes_.empty() || lignes_.back().boites.empty(); };
  if (!nouvelleLigne()) return false;

  const NoeudMot* avant = motPrecedent(n);
  while (avant && avant->estFinProposition()) avant = motPrecedent(avant);
  // The file of the last word before the start decides on the first title: a page that begins
  // inside a file shows none, one that begins a new file does.
  uint16_t fichierPrecedent = avant ? avant->fichier : 0;
  bool debutDeProposition = true;
  QString ponctuationPrecedente;
  int jetonsSurLigne = 0;
  const QColor noir(Qt::black);
  const int icone = fm.height() < LARGEUR_ICONE ? fm.height() : LARGEUR_ICONE;
  bool fini = false;

  auto ponctuationDe = [](const NoeudMot& m) {
    return std::string_view(m.ponctuation, ::strnlen(m.ponctuation, 4));
  };
  // Width of a word with what may not be cut from it: the words that join it (after a
  // closing mark, an apostrophe or a hyphen) and the mark that ends its proposition.
  auto largeurGroupe = [&](const NoeudMot* m) {
    int largeur = fm.horizontalAdvance(jeton(*m));
    for (int k = 0; k < 8; ++k) {
      m = m->suivant;
      if (!estMot(m) || m->position > limite_) break;
      bool joint = false;
      const QString ponct = ponctuationAffichee(ponctuationDe(*m), joint);
      if (m->estFinProposition()) {
        largeur += fm.horizontalAdvance(ponct.trimmed());
        break;
      }
      if (!joint) break;
      largeur += fm.horizontalAdvance(jeton(*m)) - ecart;
    }
    return largeur;
  };

  while (estMot(n) && !fini) {
    // A node that ends a proposition is handled even past the limit, so that the closing mark is
    // drawn and the proposition counted.
    if (n->position > limite_ && !n->estFinProposition()) break;
    // Saved before the flag is cleared just below; the dialogue dash test further down still needs
    // it.
    const bool premierDeProposition = debutDeProposition && !n->estFinProposition();
    if (debutDeProposition && !n->estFinProposition()) {
      debutDeProposition = false;
      // A title is drawn only where a proposition begins in another file. It takes a line of its
      // own, using the current one if that is still empty.
      if (plusieursFichiers_ && n->fichier != fichierPrecedent) {
        if (!ligneVide() || lignes_.size() > 1) {
          if (!ligneVide() && !nouvelleLigne()) break;
        }
        // Title line: an icon and the file name in a light grey box across the view.
        p.drawPixmap(QRect(x, y + (hauteurLigne_ - icone) / 2, icone, icone), image(Icone::Fichier, icone));
        if (!reglages_.masquerNomsFichiers) {
          const QRect cadre(x + icone + ecart, y + 1, zone.right() - x - icone - ecart, hauteurLigne_ - 2);
          p.fillRect(cadre, QColor(224, 224, 224));
          p.setPen(noir);
          const QString nom = nomFichier_ ? nomFichier_(n->fichier) : QString();
          p.drawText(cadre.adjusted(4, 0, -4, 0), Qt::AlignVCenter | Qt::AlignLeft,
                     fm.elidedText(nom, Qt::ElideMiddle, cadre.width() - 8));
        }
        Boite b;
        // The box reaches the right edge, so a click anywhere on the title line finds it.
        b.droite = zone.right();
        b.position = n->position;
        b.genre = BoiteTitreFichier;
        b.noeud = n;
        lignes_.back().boites.push_back(b);
        fichierPrecedent = n->fichier;
        jetonsSurLigne = 0;
        if (!nouvelleLigne()) break;
      }
      // Only a proposition that opens a line gets an icon; one that continues on a line already in
      // use has none.
      if (icones && ligneVide()) {
        const Icone pic = extraits_ ? Icone::PropositionExtrait : Icone::PropositionTexte;
        p.drawPixmap(QRect(x, y + (hauteurLigne_ - icone) / 2, icone, icone), image(pic, icone));
        Boite b;
        b.droite = x + LARGEUR_ICONE;
        b.position = n->position;
        b.genre = BoiteIcone;
        b.noeud = n;
        lignes_.back().boites.push_back(b);
        x += LARGEUR_ICONE + ecart;
      }
    }

    if (n->estFinProposition()) {
      // The punctuation that ended the proposition, unless the last token showed it.
      bool colle = false;
      const QString ponct =
          ponctuationAffichee(std::string_view(n->ponctuation, ::strnlen(n->ponctuation, 4)), colle).trimmed();
      if (!ponct.isEmpty() && ponct != ponctuationPrecedente.trimmed()) {
        p.setPen(noir);
        // A closing mark is pulled back over the gap to stand against the last word.
        const int xp = colle ? x - ecart : x;
        p.drawText(QPoint(xp, y + fm.ascent() + (hauteurLigne_ - fm.height()) / 2), ponct);
        x = xp + fm.horizontalAdvance(ponct) + ecart;
      }
      ponctuationPrecedente.clear();
      ++propositionsDessinees_;
      // Counts the end node too, so that avancerPage resumes after this proposition.
      dernierePosition_ = std::max(dernierePosition_, n->position);
      debutDeProposition = true;
      bool aLaLigne = nouvelleLigneParProposition;
      // Extracts that are not laid out one per line ignore the caller's flag and break after a set
      // number of tokens.
      if (extraits_ && !reglages_.parProposition) aLaLigne = jetonsSurLigne >= JETONS_PAR_LIGNE_EXTRAIT;
      if (extraits_) {
        const NoeudMot* suivante = selection_->suivanteDepuis(n->position + 1);
        if (!suivante) break;
        // Extracts that do not follow each other are kept apart.
        if (aLaLigne || suivante != propositionSuivante(n)) {
          if (!nouvelleLigne()) break;
          jetonsSurLigne = 0;
        }
        // Jumps straight to the next selected proposition, leaving out the words between.
        n = suivante;
        continue;
      }
      if (aLaLigne) {
        if (!nouvelleLigne()) break;
        jetonsSurLigne = 0;
      }
      n = n->suivant;
      continue;
    }

    QString texte = jeton(*n);
    bool colle = false;
    ponctuationAffichee(ponctuationDe(*n), colle);
    // At the start of a line: no word gap, and not the mark that closed the proposition
    // before (extracts, one proposition per line).
    if (ligneVide() || lignes_.back().boites.back().genre != BoiteMot) {
      qsizetype k = 0;
      while (k < texte.size() && (texte[k] == QLatin1Char(' ') || texte[k] == QChar(0x00A0) ||
                                  (colle && texte[k].unicode() < 256 && estFermante(uchar(texte[k].toLatin1()))) ||
                                  (colle && texte[k].unicode() < 256 && estHaute(uchar(texte[k].toLatin1())))))
        ++k;
      // A token such as ", mot" becomes "mot" at the start of a line. One made wholly of such
      // marks is left as it is, so it does not become empty.
      if (k > 0 && k < texte.size()) texte = texte.mid(k);
    }
    const int largeur = fm.horizontalAdvance(texte);
    // A token that joins the word before it stays on that word's line: the line was
    // broken before the whole group when it did not fit.
    // A hyphen that opens a proposition is a dialogue dash: it joins nothing.
    const bool tiret = premierDeProposition && !ponctuationDe(*n).empty() && ponctuationDe(*n).back() == '-';
    const bool joint = colle && !tiret && !ligneVide() && lignes_.back().boites.back().genre == BoiteMot;
    int xJeton = joint ? x - ecart : x;
    // The whole group is measured before its first token is placed. On an empty line it is drawn
    // even if too wide, since another line would offer no more room.
    if (!joint && xJeton + largeurGroupe(n) + 2 * ecart > zone.right() && !ligneVide()) {
      if (!nouvelleLigne()) break;
      jetonsSurLigne = 0;
      xJeton = x;
    }
    if (int(lignes_.back().boites.size()) >= MAX_BOITES) {
      if (!nouvelleLigne()) break;
      jetonsSurLigne = 0;
      xJeton = x;
    }
    const QColor couleur = couleurMot(*n);
    const int base = y + fm.ascent() + (hauteurLigne_ - fm.height()) / 2;
    // A current position of 0 means that no word is highlighted.
    if (positionCourante_ > 0 && n->position == positionCourante_) {
      // The background is the inverse of the word's colour: blue (0, 0, 255) is shown on yellow
      // (255, 255, 0).
      const QColor fond = couleur == noir ? QColor(Qt::white)
                                          : QColor(255 - couleur.red(), 255 - couleur.green(), 255 - couleur.blue());
      p.fillRect(QRect(xJeton, y, largeur, hauteurLigne_), fond);
      QFont souligne = f;
      souligne.setUnderline(true);
      p.setFont(souligne);
      p.setPen(couleur);
      p.drawText(QPoint(xJeton, base), texte);
      // Back to the plain font, or the following words would be underlined too.
      p.setFont(f);
    } else {
      p.setPen(couleur);
      p.drawText(QPoint(xJeton, base), texte);
    }
    Boite b;
    // The box includes the gap after the word, so a click between two words still hits the one on
    // the left.
    b.droite = xJeton + largeur + ecart;
    b.position = n->position;
    b.genre = BoiteMot;
    b.categorie = n->attributs.categorie;
    b.attributs = n->attributs;
    b.noeud = n;
    lignes_.back().boites.push_back(b);
    x = xJeton + largeur + ecart;
    ++jetonsSurLigne;
    ponctuationPrecedente = QString::fromLatin1(n->ponctuation, int(::strnlen(n->ponctuation, 4)));
    dernierePosition_ = std::max(dernierePosition_, n->position);
    n = n->suivant;
  }
  // Removes a line that was opened but received nothing, for example after the last proposition.
  if (!lignes_.empty() && lignes_.back().boites.empty()) lignes_.pop_back();
  return !lignes_.empty();
}

// Uses the lines of the latest Dessiner. They run from top to bottom and their boxes from left to
// right, so comparing bottoms and right edges is enough. With right edges at 40 and 85, x = 60
// gives the second box, and x = 200 gives the last one as well. A point below the last line gives
// nothing.
std::optional<TExtraitDuTexte::Boite> TExtraitDuTexte::Toucher(int x, int y) const {
  for (const Ligne& l : lignes_) {
    if (l.bas < y) continue;
    if (l.boites.empty()) return std::nullopt;
    for (const Boite& b : l.boites)
      if (b.droite >= x) return b;
    return l.boites.back();
  }
  return std::nullopt;
}

}  // namespace varlen
