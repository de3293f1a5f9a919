// Catalogue numbers of the texts of the main window, and the window's fixed values.
#pragma once
#include "ui/icones.hpp"

namespace varlen {

namespace msg {
// Menus
inline constexpr int MenuFichier = 324;
// The value is a key into the message catalogue: Textes::msg(609) fetches this text. Changing the
// number selects another message; the wording itself lives in the catalogue.
inline constexpr int MenuEdition = 609;
inline constexpr int MenuAfficher = 500;
inline constexpr int MenuOutils = 618;
inline constexpr int MenuAide = 616;
// Fichier
inline constexpr int Ouvrir = 527;
inline constexpr int Dossiers = 1425;
// Ouvrir, OuvrirUnDossier and, further down, OuvrirTousLesFichiers are three separate texts with
// unrelated numbers.
inline constexpr int OuvrirUnDossier = 1014;
inline constexpr int TraiterSousDossiers = 642;
inline constexpr int EffacerHistorique = 1341;
inline constexpr int NouvelleFenetre = 1172;
inline constexpr int Imprimer = 606;
inline constexpr int EnregistrerSous = 605;
inline constexpr int ExporterWeb = 878;
inline constexpr int Fermer = 545;
inline constexpr int Quitter = 608;
// Edition
inline constexpr int Chercher = 520;
inline constexpr int Copier = 579;
inline constexpr int Texte = 719;
inline constexpr int Extraits = 1069;
// Singular and plural have their own entries, here 512 and 727 for Graphes, so one cannot stand in
// for the other. Episode and Episodes differ in the same way.
inline constexpr int Graphe = 512;
inline constexpr int Resultats = 656;
// Inside msg this name is a number, while varlen::Contexte is a class. Keep the msg:: prefix in
// code that uses both, since a using directive for msg would make the bare name ambiguous.
inline constexpr int Contexte = 387;
inline constexpr int Graphes = 727;
inline constexpr int Couleurs = 543;
inline constexpr int Trier = 891;
inline constexpr int TriAlphabetique = 1050;
inline constexpr int TriFrequence = 1051;
// Afficher
inline constexpr int Style = 304;
// The numbers of this group do not follow the order of the list (304, 307, 308, 300, 309), so an
// entry cannot be computed from its position.
inline constexpr int Univers1 = 307;
inline constexpr int Univers2 = 308;
inline constexpr int References = 300;
inline constexpr int Scenario = 309;
inline constexpr int Relations = 390;
inline constexpr int CategoriesFrequentes = 302;
inline constexpr int ToutesCategories = 303;
// The three word classes are unevenly spaced (845, 848, 852); use the names rather than adding a
// step.
inline constexpr int Verbes = 845;
inline constexpr int Adjectifs = 848;
inline constexpr int Substantifs = 852;
inline constexpr int Episodes = 564;
inline constexpr int Episode = 562;
inline constexpr int AfficherToutLeTexte = 721;
inline constexpr int AfficherLeGraphe = 877;
inline constexpr int Fichiers = 583;
// Outils
inline constexpr int OutilScenario = 1065;
inline constexpr int Terminologie = 1236;
inline constexpr int Delimiteurs = 574;
inline constexpr int GenererRapport = 1148;
inline constexpr int OptionsGenerales = 844;
inline constexpr int OptionsAnalyse = 637;
// Aide
inline constexpr int Index = 617;
inline constexpr int APropos = 634;
// Graphs
inline constexpr int Etoile = 514;
inline constexpr int Aires = 537;
inline constexpr int Acteurs = 1245;
inline constexpr int Repartition = 538;
inline constexpr int Cacher = 501;
inline constexpr int Proprietes = 533;
inline constexpr int NombreMaxObjets = 1147;
// Result tool bar and lists
inline constexpr int Precedent = 744;
inline constexpr int Suivant = 745;
// The pair runs backwards: reducing is 827 and developing 826.
inline constexpr int ToutReduire = 827;
inline constexpr int ToutDevelopper = 826;
inline constexpr int AjouterScenario = 524;
inline constexpr int InsererScenario = 525;
inline constexpr int ChercherDansOutilScenario = 1066;
inline constexpr int Expliquer = 1070;
inline constexpr int Bonjour = 1071;
inline constexpr int Actant = 460;
inline constexpr int Acte = 461;
// The hints are texts of their own, apart from the labels Actant (460) and Acte (461).
inline constexpr int HintActant = 725;
inline constexpr int HintActe = 726;
// "Fichiers" tab
inline constexpr int Editer = 623;
inline constexpr int Analyser = 1427;
inline constexpr int OuvrirTousLesFichiers = 674;
inline constexpr int Effacer = 603;
inline constexpr int Ajouter = 741;
inline constexpr int FichiersSelectionnes = 810;
inline constexpr int Maximum = 184;
// Messages
inline constexpr int ChoisissezUnFichier = 170;
inline constexpr int FichiersTraites = 529;
inline constexpr int DepassementIndex = 322;
inline constexpr int PdfDesactive = 1178;
inline constexpr int FichierSupprime = 18;
inline constexpr int AucunFichierDossier = 6;
// Low values such as 1 and 2 are catalogue numbers like the others, not status codes.
inline constexpr int ExecutionImpossible = 1;
inline constexpr int OuvertureImpossible = 2;
inline constexpr int ErreurInterne = 451;
inline constexpr int TexteVide = 554;
inline constexpr int ChoisissezTypeResultat = 287;
inline constexpr int CliquezMoi = 722;
inline constexpr int CliquezContexte = 1053;
inline constexpr int DeplacementVersMot = 270;
inline constexpr int Version = 685;
inline constexpr int Prototype = 799;
inline constexpr int Conditions = 684;
// The name repeats the number, so the two have to change together.
inline constexpr int Confirmer549 = 549;
inline constexpr int NomLangue = 590;
// Texts of this program that carry no number elsewhere.
inline constexpr int ExportsGexf = 2600;
// This group runs without gaps from 2600 to 2606; 2607 is the next number it leaves unused.
inline constexpr int OutilIndisponible = 2601;
inline constexpr int TitreAide = 2602;
inline constexpr int Credits = 2603;
inline constexpr int ServeurIndisponible = 2604;
inline constexpr int PageAideAbsente = 2605;
inline constexpr int FichiersNonTrouves = 2606;
}  // namespace msg

// From here on the values are no longer catalogue numbers and must not be passed to Textes::msg.
inline constexpr int FICHIERS_MENU_HISTORIQUE = 8;
inline constexpr int DOSSIERS_MENU_HISTORIQUE = 8;
inline constexpr int PREMIERE_FONCTION_EPISODE = 11;
inline constexpr const char* ADRESSE_WEB = "https://varlen.org";

// Help contexts.
inline constexpr int AIDE_INDEX = 0;
inline constexpr int AIDE_GRAPHES = 917;

}  // namespace varlen
