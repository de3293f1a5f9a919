// The explanation pages of the "Expliquer" tabs: a title and catalogue paragraphs,
// some of them bulleted, laid out as rich text.
#pragma once
#include <QString>
#include <vector>

namespace varlen {

class Textes;

struct PageExplication {
  struct Paragraphe {
    QString texte;
    bool puce = false;     // a line of a bulleted list
    bool accole = false;   // joined to the paragraph before it (no empty line between)
  };
  QString titre;
  std::vector<Paragraphe> paragraphes;
  // Rich text: each paragraph followed by an empty line, runs of bulleted lines as lists.
  QString html() const;
  // The same as plain text.
  QString texte() const;
};

// Page shown while no text is open.
PageExplication explicationAccueil(const Textes& t);
// Page of a result function (index in the function list); empty page for -1.
PageExplication explicationFonction(const Textes& t, int indexFonction);
// Page of the graph panel for a graph kind (1..5).
PageExplication explicationGraphe(const Textes& t, int type);
// Help context of the explanation page of a function (-1: the help index).
int contexteAideFonction(int indexFonction);

}  // namespace varlen
