// The user's copy of the default Scenario files: the check made after the options file
// is read, and the copy from the program's own Scenario folder.
#pragma once
namespace varlen {

class Contexte;

// Compares "Concepts FR V8.scn" of the default files folder with the user's copy in the
// Scenario folder. A copy older than the source (with option 634 on) asks messages 1366
// and 1368 with the check box "Ne plus afficher ce message" (option 634 becomes its
// negation); a missing copy asks messages 1365 and 1367. "Oui" copies the default
// files. Nothing is asked when the Scenario folder is the default files folder itself
// or when the source is missing. Errors are ignored.
void verifierFichiersDefaut(Contexte& ctx);

// Copies from the default files folder to the Scenario folder: every "*.scn", then every
// "*.dlm" (an existing file of the user is first renamed with the extension ".old",
// replacing an older ".old"), then every "*.css", "*.jpg" and "*.htm" (overwritten);
// extensions in any case. After each kind, a failure asks message 831 and "Non" stops.
// Copies keep the date of their source. Then the text folder is created and becomes the
// current folder, and the sample texts of the program's Text folder are copied into it
// when etat.copierTextesExemple is set (a file the user already has is kept).
void copierFichiersDefaut(Contexte& ctx);

}  // namespace varlen
