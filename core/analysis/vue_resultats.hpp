// What the analysis asks of the main window's result views. The window program
// implements it; the command line implements what it prints; the core never calls
// a window directly. Texts are Windows-1252.
#pragma once
#include <string_view>

namespace varlen {

struct CriteresSurlignage;

class IVueResultats {
 public:
  virtual ~IVueResultats() = default;
  // Appends a line to the item list of the results panel (AjouteSurListeItems);
  // false when the list refuses it, which stops the procedure that was filling it.
  virtual bool ajouterLigne(std::string_view texte) = 0;
  // Information panel (AfficheInfos) and status bar (AfficheMessage).
  virtual void afficherInfos(std::string_view texte) = 0;
  virtual void afficherMessage(std::string_view texte) = 0;
  // Colours only the words that pass the criteria (ColorationSelective).
  virtual void colorationSelective(const CriteresSurlignage& criteres) = 0;
  // Back to the ordinary colouring by category (ColorationSyntaxique).
  virtual void colorationSyntaxique() = 0;
  // Resets the reading position and the graph (RazAffichageEtGraphe).
  virtual void razAffichageEtGraphe(int classe) = 0;
  // Moves the text view to the first episode (SeMettreSurPremierEpisode).
  virtual void seMettreSurPremierEpisode() = 0;
  // Shows the remarkable propositions in the text view (AffichePropositionsDeLaSFS).
  virtual void afficherPropositionsRemarquables() = 0;
};

}  // namespace varlen
