// The loading phase of an analysis run: every document of the context's file list is
// read, cut into words and propositions and stored in the text store. Also the text of
// the documents exactly as the analysis reads it, for the command line.
#pragma once
#include <functional>
#include <string_view>

namespace varlen {

class Contexte;
class IConvertisseurTexte;

// Loads all files of the list (ctx.pileFichiers) into the text store, which is emptied
// first; the category statistics count every stored word (they are not reset here).
// `convertisseur` supplies the documents that need a whole-text conversion (PDF,
// OpenDocument...); by default the context's converters, without which they are skipped. Needs the lexicon. False when the
// run was stopped (Stop, "Annuler" to the size question, or memory exhausted).
bool ChargerTousLesFichiers(Contexte& ctx, IConvertisseurTexte* convertisseur = nullptr);

// The text of every document of the list after type detection, conversion and the
// stream filters (Windows-1252), handed piece by piece to `sortie`. False when stopped.
bool LireTexteDesFichiers(Contexte& ctx, const std::function<void(std::string_view)>& sortie,
                          IConvertisseurTexte* convertisseur = nullptr);

}  // namespace varlen
