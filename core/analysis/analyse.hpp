// The analysis run: loads the documents of the file list into the text store (the
// loader and the tokenizer count every word in the category statistics), then walks
// the text store three times to classify the words and collect the relations, and
// derives the class lists, the bursts and episodes and the remarkable propositions.
// The phases run in a fixed order; each progress step is a stop point.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace varlen {

class Contexte;
class IConvertisseurTexte;
class Progression;
struct ContexteAnalyse;

// Limit of propositions for bursts, episodes and remarkable propositions.
inline constexpr int32_t MAX_PROPOSITIONS_RAFALES = 65536;

// Analyses the current file list (ctx.pileFichiers): loading, then the analysis
// phase. True when results are available (ctx.analyse). A run refused because another
// is in progress, a stopped run or a failed load leaves no results. `convertisseur`
// supplies the documents that need a whole-text conversion (may be null).
bool AnalyserLeTexte(Contexte& ctx, IConvertisseurTexte* convertisseur = nullptr);

// Initialises the analysis context for the text in the store (class threshold,
// frequency tables, relation structures).
void InitialiserContexteAnalyse(Contexte& ctx);

// The analysis phase over the text store already filled and counted. False when the
// user stopped it.
bool PhaseAnalyse(Contexte& ctx, Progression& progression);

// Name of a class of a level (1..3: the semantic dictionary's, 4: the Scenario
// group's label); empty when unknown.
std::string NomDeClasse(const Contexte& ctx, int niveau, uint32_t id);
// Two class names are the same without regard to case and accents ("famille",
// "Famille", "FAMILLE"; "etres vivants", "Êtres vivants"). Windows-1252.
bool MemeNomDeClasse(std::string_view a, std::string_view b);
// The class of a level a target names (command line, list file, another program): the
// class numbered `numero` when it has occurrences and bears the name, else the first
// class of that level with occurrences whose name is the same (MemeNomDeClasse). 0 when
// none. `nomDe` gives the name of a class of the level.
uint32_t ClasseCible(const ContexteAnalyse& a, int niveau, std::string_view nom, uint32_t numero,
                     const std::function<std::string(uint32_t)>& nomDe);
// Name of a burst's identifier: its class at the relations level, or the label of the
// word category for a negative identifier.
std::string NomDeRafale(Contexte& ctx, int32_t identifiant);
// The texts of propositions given by their numbers (1-based, ascending), as the text
// view shows their words, in one walk of the text store.
std::vector<std::string> TextesDePropositions(Contexte& ctx, const std::vector<int32_t>& numeros);

}  // namespace varlen
