/*
 * Turns the text settings of two INI files into typed fields of EtatCourant. lireConfiguration
 * takes both paths from the state it then fills, loads the files and passes them to the two apply
 * functions, which work on any FichierIni already in memory. Each lookup names its own default,
 * and values that cannot be used mostly fall back to one.
 */
#include "frame/configuration.hpp"

#include <charconv>
#include <string>

#include "frame/encodage.hpp"

namespace varlen {

namespace fs = std::filesystem;

namespace {

bool oui(const FichierIni& ini, std::string_view section, std::string_view cle,
         std::string_view defaut) {
  return valeurOui(ini.lire(section, cle, defaut));
}

ProfilExtension lireProfil(const FichierIni& ini, const std::string& s) {
  ProfilExtension p;
  p.nomExtension = texteExterneEnAnsi(ini.lire(s, "NomExtension", ""));
  // The name decides whether the profile exists: without it the other keys are ignored and a
  // default profile is returned.
  if (p.nomExtension.empty()) return ProfilExtension{};
  p.extension = ini.lire(s, "Extension", "");
  p.fonction = codeFonction(ini.lire(s, "Fonction", ""));
  p.direct = oui(ini, s, "Direct", "Non");
  p.nomFichier = ini.lire(s, "NomFichier", "");
  p.resultatPondere = oui(ini, s, "ResultatPondere", "non");
  // Text that is not a number, or a number that does not fit 32 bits, leaves the default
  // multiplier in place.
  if (auto m = lireEntier(ini.lire(s, "Multiplicateur", "1")); m && *m >= INT32_MIN && *m <= INT32_MAX)
    p.multiplicateur = int32_t(*m);
  std::string suffixe = ini.lire(s, "SuffixFich", "");
  if (!suffixe.empty()) p.suffixeFichier = suffixe.substr(0, 3);
  std::string ansi = ini.lire(s, "ResultatAnsi", "");
  // Here an empty value means yes, and otherwise only the first letter counts.
  p.resultatAnsi = ansi.empty() || ansi[0] == 'o' || ansi[0] == 'O';
  p.multipleTables = oui(ini, s, "MultipleTables", "non");
  p.lemmatiseur = oui(ini, s, "Lemmatiseur", "non");
  p.lemmesType0 = oui(ini, s, "LemmesType0", "non");
  p.filtrage = oui(ini, s, "Filtrage", "non");
  p.detail = oui(ini, s, "Detail", "oui");
  p.booleen = oui(ini, s, "Booleen", "oui");
  p.xml = oui(ini, s, "XML", "non");
  p.ecraserFichier = oui(ini, s, "EcraserFichier", "non");
  std::string virgule = texteExterneEnAnsi(ini.lire(s, "VirguleNum", ""));
  if (!virgule.empty()) p.virguleNum = virgule[0];
  // The separator is given as a character code: 9 stands for a tab. Values outside 1 to 255 are
  // ignored.
  if (auto sep = lireEntier(ini.lire(s, "Separateur", "")); sep && *sep >= 1 && *sep <= 255)
    p.separateur = char(*sep);
  return p;
}

}  // namespace

// Recognises a function by its first letter, and by the second where c, r or v is ambiguous: "cl"
// gives 12, "co" 8, "cu" 1 and any other c word 0, the code for unknown. Case does not matter.
uint8_t codeFonction(std::string_view valeur) {
  std::string v = enMinuscules(valeur);
  if (v.empty()) return 0;
  char b = v.size() > 1 ? v[1] : '\0';
  switch (v[0]) {
    case 'a': return 2;
    case 'c': return b == 'l' ? 12 : b == 'o' ? 8 : b == 'u' ? 1 : 0;
    case 'g': return 9;
    case 'i': return 11;
    case 'o': return 5;
    case 'r': return b == 'a' ? 6 : 0;
    case 's': return 4;
    case 't': return 7;
    case 'v': return b == 'e' ? 3 : estMinuscule1252(uint8_t(b)) ? 10 : 0;
    case 'x': return 13;
    default: return 0;
  }
}

void appliquerConfiguration(const FichierIni& ini, EtatCourant& e) {
  std::string base = ini.lire("Seuils", "BaseCalcul", "");
  e.baseStatistiques = 1;
  if (!base.empty()) e.baseStatistiques = (base[0] == 'p' || base[0] == 'P') ? 2 : 1;

  e.authIndexation = oui(ini, "Securite", "AuthIndexation", "oui");
  e.clientServeur = oui(ini, "Reseau", "ClientServeur", "non");
  std::string index = ini.lire("Reseau", "IndexPosition", "*");
  e.indexPosition = index.empty() ? '*' : index[0];
  // Only read in client-server mode; otherwise it is false whatever the file says.
  e.progsReadOnly = e.clientServeur && oui(ini, "Reseau", "ProgsReadOnly", "non");
  e.multiUserSetup = oui(ini, "Reseau", "MultiUserSetup", "oui");
  e.sauverOptions = oui(ini, "Ergonomie", "SauverOptions", "oui");
  e.messages = oui(ini, "Ergonomie", "Messages", "non");
  e.messGenIndex = oui(ini, "Ergonomie", "MessGenIndex", "non");

  e.profilDefini = false;
  // Section numbers serve directly as indexes, so the array needs at least 11 entries and entry 0
  // is not touched here. Each profile is replaced whole, so nothing remains from an earlier load.
  for (int n = 1; n <= 10; ++n) {
    e.profils[size_t(n)] = lireProfil(ini, "Extension" + std::to_string(n));
    if (!e.profils[size_t(n)].nomExtension.empty()) e.profilDefini = true;
  }
}

void appliquerIdentification(const FichierIni& ini, EtatCourant& e) {
  std::string ident = texteExterneEnAnsi(ini.lire("Identification", "Ident", ""));
  // Cut after the conversion to Windows-1252, so the limit is 20 characters and no accented letter
  // is split.
  if (ident.size() > 20) ident.resize(20);
  e.identifiant = enMinuscules(ident);
}

void lireConfiguration(EtatCourant& e) {
  FichierIni configuration, identification;
  configuration.charger(e.fichierConfiguration);
  identification.charger(e.fichierIdentification);
  appliquerConfiguration(configuration, e);
  appliquerIdentification(identification, e);
}

fs::path fichierIdentificationPour(const fs::path& configuration) {
  std::string base = configuration.stem().string();
  // Swaps the last two characters of the stem for "_1": "abc_0.ini" becomes "abc_1.ini". The size
  // test keeps the unsigned subtraction from wrapping on a shorter stem, which becomes just "_1".
  base = base.substr(0, base.size() >= 2 ? base.size() - 2 : 0) + "_1";
  return configuration.parent_path() / (base + configuration.extension().string());
}

}  // namespace varlen
