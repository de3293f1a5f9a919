/*
 * Runs the whole analysis on the context and supplies the names and sentences used to display its
 * results. AnalyserLeTexte loads the files into the word pile, then calls
 * InitialiserContexteAnalyse and PhaseAnalyse, in that order, to fill ctx.analyse. A stop request
 * can end the run between steps, and resultatsDisponibles tells whether the results may be read.
 * The functions after that turn class and burst identifiers into names, find a class again by
 * name, and rebuild propositions from the pile.
 */
#include "analysis/analyse.hpp"

#include <new>

#include "analysis/classification.hpp"
#include "analysis/contexte_analyse.hpp"
#include "analysis/progression.hpp"
#include "analysis/rafales.hpp"
#include "analysis/remarquables.hpp"
#include "analysis/statistiques.hpp"
#include "frame/contexte.hpp"
#include "frame/contexte_types.hpp"
#include "frame/encodage.hpp"
#include "intake/chargement.hpp"
#include "linguistic/delimiteurs.hpp"
#include "linguistic/lemmes.hpp"
#include "linguistic/lexique.hpp"
#include "linguistic/morphologie.hpp"
#include "linguistic/scenario.hpp"
#include "linguistic/semantique.hpp"

namespace varlen {

namespace {
constexpr int PROGRESSION_MAX = 28;
constexpr int MSG_ANALYSE_SEMANTIQUE = 483;
constexpr int MSG_FICHIERS = 583;
constexpr int MSG_MEMOIRE = 0;

// The progress dialog of a run: opened at its start, closed at its end.
class JaugeDuLancement {
 public:
  // Without a host there is no dialog and jauge() is null, so users of the pointer test it first.
  // The destructor closes the dialog on every way out of the run, exceptions included.
  explicit JaugeDuLancement(Contexte& ctx) : hote_(ctx.hoteJauge) {
    jauge_ = hote_ ? hote_->ouvrirJauge(true) : nullptr;
  }
  ~JaugeDuLancement() {
    if (hote_ && jauge_) hote_->fermerJauge();
  }
  IJauge* jauge() const { return jauge_; }

 private:
  IHoteJauge* hote_;
  IJauge* jauge_;
};

// Returns true when the run may go on. A refusal from the dialog is recorded in the shared flag,
// which stays set until the run clears it; without a dialog the flag alone decides.
bool pointDArret(Contexte& ctx, IJauge* jauge) {
  if (jauge && !jauge->peutContinuer()) ctx.scalaires.demandeArret = true;
  return !ctx.scalaires.demandeArret;
}
}  // namespace

// Has to run after loading, because the threshold is computed from the number of words in the
// pile. The threshold is stored both in the shared scalars and in the analysis context, and the
// two must stay equal.
void InitialiserContexteAnalyse(Contexte& ctx) {
  if (!ctx.analyse) ctx.analyse = std::make_unique<ContexteAnalyse>();
  ContexteAnalyse& a = *ctx.analyse;
  a.reinitialiser();
  const OptionsUtilisateur& o = ctx.options;
  ctx.scalaires.seuilClasses =
      CalculerSeuilClasses(o.commutateur(opt::SeuilParNombreDeMots), o.i16(opt::SeuilMinimumMots),
                           o.i16(opt::FacteurPertinence), ctx.pileMots.positionMax());
  a.seuilClasses = ctx.scalaires.seuilClasses;
  a.initialise = true;
}

bool PhaseAnalyse(Contexte& ctx, Progression& progression) {
  ContexteAnalyse& a = *ctx.analyse;
  StatistiquesCategories& stats = *ctx.statistiques;
  PileMots& pile = ctx.pileMots;
  progression.setMaximum(PROGRESSION_MAX);
  if (IJauge* j = progression.jauge()) {
    j->setLibelle(1, ctx.catalogue.message(MSG_ANALYSE_SEMANTIQUE), true);
    j->setLibelle(3, ctx.catalogue.message(MSG_FICHIERS));
  }
  // A Scenario without an index counts as absent: its level is then classified with a null pointer
  // and no group totals are made.
  const bool scenarioCharge = ctx.scenario && ctx.scenario->AIndex();
  SourcesClassement sources;
  sources.semantique = ctx.dictionnaireSemantique.get();
  sources.substantifs = ctx.dictionnaireSubstantifs.get();
  sources.verbes = ctx.indexVerbes.get();
  sources.adjectifs = ctx.indexAdjectifs.get();
  sources.scenario = ctx.scenario.get();
  Classification classification(a, sources);
  classification.setAdjectifsNumeriquesNoms(ctx.options.commutateur(opt::AdjectifsNumeriquesSubstantifs));

  // 1-4: counters, relations base, relation structures, Scenario on every category.
  classification.PreparerClassification();
  // A level outside 1 to 4 becomes 1 and is written back to the options, so that later readers of
  // the option see the level really used.
  int16_t base = ctx.options.i16(opt::BaseRelations);
  if (base < 1 || base > 4) {
    base = 1;
    ctx.options.setI16(opt::BaseRelations, base);
  }
  ctx.scalaires.baseRelations = base;
  a.niveauRelations = base;
  a.relations.Reinitialiser();
  a.scenarioApplique = scenarioCharge;
  classification.setScenarioToutesCategories(ctx.options.commutateur(opt::ScenarioToutesCategories) &&
                                             scenarioCharge);
  progression.pas();

  // 6-10: the three walks.
  classification.CompterClasses(pile);
  if (!progression.pas()) return false;
  classification.ChoisirSens(pile);
  if (!progression.pas()) return false;
  // The stop is tested before this number reaches the statistics, so the count of an interrupted
  // walk is never stored.
  const int32_t retenus = classification.RetenirClasses(pile);
  if (progression.arret()) return false;

  // 11: classified words in the statistics, Scenario totals.
  stats.compte[stat::Referent] = retenus;
  stats.compte[stat::ReferentNoyau] = retenus;
  stats.compte[stat::ReferentPrincipal] = retenus;
  stats.compte[stat::ReferentSecondaire] = 0;
  if (scenarioCharge) TotaliserGroupes(a, *ctx.scenario);

  // 12-13: relations per level, class lists.
  ctx.scalaires.demandeArret = false;
  progression.effacerArret();
  for (int n = 1; n <= NOMBRE_NIVEAUX; ++n)
    if (!a.relations.OrdonnerRelations(n, &progression)) return false;
  for (int n = 1; n <= 3; ++n) {
    if (!progression.pas()) return false;
    ClasserNiveau(a, n, nullptr);
  }
  if (!progression.pas()) return false;
  ClasserNiveau(a, niveau::Scenario, scenarioCharge ? ctx.scenario.get() : nullptr);

  // 14: bursts, episodes and remarkable propositions for texts of fewer than 65536
  // propositions.
  a.propositions = stats.propositions;
  // A longer text skips this block and the phase still succeeds, without bursts or remarkable
  // propositions.
  if (stats.propositions < MAX_PROPOSITIONS_RAFALES) {
    if (!progression.pas()) return false;
    DetecterRafales(pile, a, stats, &progression);
    if (!progression.pas()) return false;
    PropositionsRemarquables(pile, a, stats, ctx.options.i16(opt::QuantitePropositions),
                             ctx.lexique != nullptr, &progression);
    if (progression.arret()) return false;
  }

  // 15: back to the start; results available.
  pile.Rembobiner();
  // Set before the last progress step. If a stop arrives in that step the phase returns false, and
  // AnalyserLeTexte withdraws the flag.
  a.resultatsDisponibles = true;
  progression.setPosition(PROGRESSION_MAX - 1);
  progression.pas();
  a.arret = progression.arret();
  return !a.arret;
}

bool AnalyserLeTexte(Contexte& ctx, IConvertisseurTexte* convertisseur) {
  ScalairesPartages& sc = ctx.scalaires;
  // 1. Per-run flags.
  if (ctx.options.texte(opt::FichierDelimiteurs).empty() && ctx.delimiteurs)
    ctx.delimiteurs->DesactiverFiltrage();
  if (ctx.analyse) ctx.analyse->resultatsDisponibles = false;
  // 2. The progress dialog of the run.
  JaugeDuLancement jauge(ctx);
  // 3. Loading.
  if (sc.analyseEnCours || !ctx.lexique) return false;
  sc.analyseEnCours = true;
  // Clears the running flag on every exit, including exceptions. It is created after the test that
  // refuses a second call during a run, so the refused call cannot clear the flag of the run in
  // progress.
  struct FinDeRun {
    ScalairesPartages& sc;
    ~FinDeRun() { sc.analyseEnCours = false; }
  } fin{sc};
  // A limit of 1 or less is raised to 2 and saved in the options, which gives 2 x 1024000 =
  // 2048000 bytes. The widening comes before the product because large settings exceed 32 bits:
  // 32767 would give 33553408000.
  if (ctx.options.i16(opt::LimiteTaille) <= 1) ctx.options.setI16(opt::LimiteTaille, 2);
  sc.limiteTailleOctets = int64_t(ctx.options.i16(opt::LimiteTaille)) * 1024000;
  ctx.pileMots.Creer();
  ctx.pileMots.Vider();
  if (jauge.jauge()) jauge.jauge()->setMaximum(0);
  sc.demandeArret = false;
  if (!pointDArret(ctx, jauge.jauge())) return false;
  ctx.statistiques->RazStatistiques();
  // The norms of the category statistics come with the lexicon.
  if (ctx.lexique) ctx.statistiques->fixerNormes(ctx.lexique->entete().normes.data());
  // Loading may report success although a stop was requested meanwhile, so both are tested.
  if (!ChargerTousLesFichiers(ctx, convertisseur) || sc.demandeArret) return false;
  // The rates are computed from the counts gathered while loading, so this cannot move earlier.
  ctx.statistiques->CalculerTaux();
  if (!pointDArret(ctx, jauge.jauge())) return false;
  // 4-6. The analysis.
  sc.demandeArret = false;
  try {
    InitialiserContexteAnalyse(ctx);
    Progression progression(jauge.jauge());
    if (!PhaseAnalyse(ctx, progression)) {
      ctx.analyse->resultatsDisponibles = false;
      return false;
    }
  } catch (const std::bad_alloc&) {
    // Turns a memory failure of the analysis into a program stop with status 1, which
    // lancerAnalyse catches and prints. Loading is outside this try block.
    throw ArretProgramme(ctx.catalogue.message(MSG_MEMOIRE), 1);
  }
  return true;
}

// Number 0 stands for no class. An unknown level, a missing dictionary or a Scenario number past
// the last class also gives an empty name rather than an error.
std::string NomDeClasse(const Contexte& ctx, int niveau, uint32_t id) {
  if (id == 0) return {};
  if (niveau == niveau::Scenario) {
    if (!ctx.scenario || id > ctx.scenario->nombreClasses()) return {};
    return ctx.scenario->classe(id).libelle;
  }
  if (!ctx.dictionnaireSemantique || niveau < 1 || niveau > 3) return {};
  return ctx.dictionnaireSemantique->nomClasse(niveau, id);
}

namespace {
std::string nomReplie(std::string_view nom) {
  std::string minuscules = enMinuscules(nom), replie;
  // The folding works on 78 characters at most: longer names keep their accents.
  if (minuscules.size() <= 78 && replierAccents(minuscules, replie)) return replie;
  return minuscules;
}
}  // namespace

// Compares without regard to case and, up to 78 characters, to accents.
bool MemeNomDeClasse(std::string_view a, std::string_view b) { return nomReplie(a) == nomReplie(b); }

// Finds a class of this analysis from a remembered name and number. The number is trusted only if
// it still bears the name: if 12 now has another name and 40 has the right one, the result is 40.
// 0 means not found.
uint32_t ClasseCible(const ContexteAnalyse& a, int niveau, std::string_view nom, uint32_t numero,
                     const std::function<std::string(uint32_t)>& nomDe) {
  if (niveau < 1 || niveau > NOMBRE_NIVEAUX || nom.empty()) return 0;
  const std::string cle = nomReplie(nom);
  // The frequency is tested first, so names are fetched only for classes present in the text.
  auto porteLeNom = [&](uint32_t id) { return a.frequence(niveau, id) > 0 && nomReplie(nomDe(id)) == cle; };
  if (numero > 0 && numero < ContexteAnalyse::TAILLE_NIVEAU && porteLeNom(numero)) return numero;
  // Goes up from 1, so among several classes of the same name the lowest number is returned.
  for (uint32_t id = 1; id < ContexteAnalyse::TAILLE_NIVEAU; ++id)
    if (porteLeNom(id)) return id;
  return 0;
}

// The sign tells the kind: a positive identifier is a class at the relations level, a negative one
// a statistics category, so -5 gives the label of category 5. Zero or a category out of range
// gives an empty name.
std::string NomDeRafale(Contexte& ctx, int32_t identifiant) {
  if (identifiant > 0) {
    const int niveau = ctx.analyse ? ctx.analyse->niveauRelations : 1;
    return NomDeClasse(ctx, niveau, uint32_t(identifiant));
  }
  if (identifiant < 0 && -identifiant <= NOMBRE_STATISTIQUES)
    return std::string(ctx.catalogue.message(messageLibelleStatistique(-identifiant)));
  return {};
}

// Collects the words of the wanted propositions in a single forward walk, so the numbers must be
// ascending. The result always has one text per number; a number not found, or the second of two
// equal numbers, keeps an empty text.
std::vector<std::string> TextesDePropositions(Contexte& ctx, const std::vector<int32_t>& numeros) {
  std::vector<std::string> textes(numeros.size());
  const bool souligne = ctx.options.commutateur(opt::UnderscoreSurMotsComposes);
  PileMots& pile = ctx.pileMots;
  if (!pile.estCree() || numeros.empty()) return textes;
  size_t k = 0;
  // Propositions are numbered from 1, and each end mark met in the pile starts the next.
  int32_t numero = 1;
  for (NoeudMot* w = pile.premier()->suivant; w && w != pile.fin() && k < numeros.size();
       w = w->suivant) {
    while (k < numeros.size() && numeros[k] < numero) ++k;
    if (k >= numeros.size()) break;
    if (w->estFinProposition()) {
      ++numero;
      continue;
    }
    if (numeros[k] != numero) continue;
    std::string& t = textes[k];
    // A word carries the punctuation that stands before it. It is trimmed and put against the
    // previous word: "chat", then "noir" with ", " gives "chat, noir". Before the first word of
    // the proposition it is dropped.
    std::string_view p(w->ponctuation);
    while (!p.empty() && p.front() == ' ') p.remove_prefix(1);
    while (!p.empty() && p.back() == ' ') p.remove_suffix(1);
    if (!t.empty()) {
      if (!p.empty()) t += p;
      // A word is written against an elided word before it (l'église).
      const char fin = t.back();
      // Tests both the plain apostrophe and the curved one of the Windows ANSI code page.
      if (fin != '\'' && fin != '\x92') t += ' ';
    }
    t += FormeAffichee(w->mot(), w->attributs, souligne);
  }
  return textes;
}

}  // namespace varlen
