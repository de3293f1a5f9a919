/*
 * Turns the senses that the semantic dictionary holds for one word into UTF-8 lines for display.
 * The lookup also tells which form of the word was found; when it is not the written one, a line
 * naming it comes first, followed by one line per sense.
 */
#include "description.hpp"

#include "frame/encodage.hpp"
#include "linguistic/semantique.hpp"

namespace varlen::semantique {

std::vector<std::string> decrireSens(const DictionnaireSemantique& d, const DictionnaireSubstantifs& noms,
                                     std::string_view motAnsi) {
  std::vector<std::string> lignes;
  FormeRetenue retenue;
  std::string forme;
  const auto sens = d.consulter(motAnsi, &retenue, &forme);
  if (sens.empty()) return {"aucun sens dans le dictionnaire sémantique"};
  if (retenue != FormeRetenue::Ecrite) lignes.push_back("trouvé sous « " + ansiVersUtf8(forme) + " »");
  auto nom = [&](int niveau, uint16_t id) {
    // Class 0 means that the sense has no class at this level and is shown as "-".
    return id ? ansiVersUtf8(d.nomClasse(niveau, id)) : std::string("-");
  };
  for (size_t i = 0; i < sens.size(); ++i) {
    const SensSemantique& s = sens[i];
    std::string l = "sens " + std::to_string(i + 1) + "/" + std::to_string(sens.size()) + " (n° " +
                    std::to_string(s.numeroSens) + ") : " + nom(1, s.classes[0]) + " | " + nom(2, s.classes[1]) +
                    " | " + nom(3, s.classes[2]);
    std::string conditions;
    auto ajouter = [&](const std::string& c) { conditions += (conditions.empty() ? "" : ", ") + c; };
    if (s.genre == genre::NomPropre) ajouter("nom propre");
    if (s.genre == genre::Monnaie) ajouter("monnaie");
    if (s.niveauContexte) ajouter("contexte de niveau " + std::to_string(s.niveauContexte));
    if (s.drapeaux & sens::Capitale) ajouter("majuscule initiale");
    if (s.drapeaux & sens::Majuscules) ajouter("tout en capitales");
    if (s.drapeaux & sens::Confirmation) ajouter("à confirmer par le contexte");
    if (s.marque) ajouter("ambigu");
    if (!conditions.empty()) l += " ; " + conditions;
    // Row 0 means that no noun row is attached to the sense, so the noun dictionary is consulted
    // only for other values.
    if (s.ligne) l += " ; substantif « " + ansiVersUtf8(noms.texte(s.ligne)) + " » (ligne " + std::to_string(s.ligne) + ")";
    lignes.push_back(std::move(l));
  }
  return lignes;
}

}  // namespace varlen::semantique
