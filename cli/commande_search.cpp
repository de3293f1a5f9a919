// varlen-cli search: the occurrences of the senses that the criteria parser gives for a
// line of criteria, as a concordance (keyword in context) or as JSON.
#include <CLI/CLI.hpp>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "analyse_outils.hpp"
#include "frame/contexte.hpp"
#include "frame/contexte_types.hpp"
#include "frame/encodage.hpp"
#include "intake/pile_fichiers.hpp"
#include "linguistic/pile_mots.hpp"
#include "wordsearch/criteres_mots.hpp"
#include "wordsearch/recherche_mots.hpp"

using namespace varlen;

namespace {

constexpr int kMsgAucunCritere = 2840;  // "Cette ligne ne contient aucun mot à chercher."

std::string u8(std::string_view ansi) { return ansiVersUtf8(ansi); }

// The senses searched: those chosen with --sense, else for each criterion its lemmas
// (noun lemma, verb and adjective readings), else its preselected senses, else the
// word itself.
std::vector<int> sensRetenus(const TScenParser& p, const std::vector<int>& choisis) {
  // The result holds zero-based indexes into p.sens(), grouped by criterion in the order of
  // p.criteres() when nothing was chosen by hand.
  std::vector<int> r;
  const std::vector<SensMot>& sens = p.sens();
  // The numbers typed by the user start at 1, so --sense 3 becomes index 2. Nothing is checked
  // against the size of the list here: the caller must have refused numbers that are too high.
  if (!choisis.empty()) {
    for (int i : choisis) r.push_back(i - 1);
    return r;
  }
  for (size_t c = 0; c < p.criteres().size(); ++c) {
    std::vector<int> lemmes, preselectionnes;
    for (size_t i = 0; i < sens.size(); ++i) {
      if (sens[i].critere != int(c)) continue;
      // A lemma reading goes to the first list even when it is also preselected. A sense of level
      // Groupe can only get in as a lemma reading, since preselection does not count for it.
      if (sens[i].niveau == niveau_sens::Substantif || sens[i].estLectureLemme()) lemmes.push_back(int(i));
      else if (sens[i].preselectionne && sens[i].niveau != niveau_sens::Groupe) preselectionnes.push_back(int(i));
    }
    // A single lemma is enough to set aside the preselected senses of the same criterion: with a
    // lemma at index 0 and preselected senses at 1 and 2, only 0 is kept. With neither kind, the
    // criterion adds nothing.
    const std::vector<int>& pris = lemmes.empty() ? preselectionnes : lemmes;
    r.insert(r.end(), pris.begin(), pris.end());
  }
  return r;
}

std::string document(Contexte& ctx, uint16_t fichier, bool complet) {
  // The JSON output asks for the full path, the table for the file name alone, to keep its first
  // column narrow.
  const std::string chemin = ctx.pileFichiers->Fichier(fichier);
  return complet ? chemin : std::filesystem::path(chemin).filename().string();
}

// Pads a UTF-8 text to `n` characters, on the left or on the right.
std::string caler(const std::string& s, size_t n, bool aDroite) {
  // The length is counted in characters because accented letters take two bytes: "été" padded to 5
  // gets two blanks, although it already has 5 bytes.
  const size_t l = longueurUtf8(s);
  // This return also protects the subtraction below, which is unsigned and would wrap to a huge
  // count for a longer text. Such a text is returned uncut.
  if (l >= n) return s;
  const std::string blancs(n - l, ' ');
  return aDroite ? blancs + s : s + blancs;
}

}  // namespace

// Returns 0 on success, even with no occurrence, 1 when the output cannot be written, and 2 for
// criteria without a word or an unknown sense number. Option errors and analysis failures return
// the code of their own helper.
int commande_search(Contexte& ctx, int argc, char** argv) {
  CLI::App app{"Cherche les occurrences d'un mot ou d'une liste de mots (CRIT\xC3\x88RES) dans les documents "
               "analys\xC3\xA9s comme un seul texte et les affiche en concordance : document, position du mot, "
               "num\xC3\xA9ro de proposition, contexte gauche, mot, contexte droit.",
               "varlen-cli search"};
  std::string criteres;
  AnalyseOutil a;
  int largeur = 40;
  std::vector<int> choisis;
  bool listerSens = false;
  app.add_option("CRITERES", criteres, "mots \xC3\xA0 chercher, s\xC3\xA9par\xC3\xA9s par des virgules ou des +")
      ->required();
  app.add_option("DOCUMENTS", a.documents.chemins, "documents analys\xC3\xA9s ensemble");
  // The literal is split after \xA9 because a hexadecimal escape swallows every hex digit that
  // follows, and the "f" of "faut" is one.
  app.add_option("--width", largeur, "caract\xC3\xA8res de contexte de chaque c\xC3\xB4t\xC3\xA9 (40 par d\xC3\xA9" "faut)")
      ->check(CLI::Range(0, 500));
  // PositiveNumber refuses 0 and below, so subtracting 1 later never gives a negative index.
  app.add_option("--sense", choisis, "num\xC3\xA9ro du sens cherch\xC3\xA9 dans la liste des sens (--senses), r\xC3\xA9p\xC3\xA9table")
      ->check(CLI::PositiveNumber);
  app.add_flag("--senses", listerSens, "affiche aussi la liste num\xC3\xA9rot\xC3\xA9" "e des sens");
  a.declarer(app);
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    return ErreurOptions(app, e, "search");
  }

  const std::string ligne = utf8VersAnsi(criteres);
  // Checked before the analysis, so that a line without any word is refused without reading the
  // documents.
  if (TParseCmdCriteres::Decouper(ligne).empty()) {
    std::fprintf(stderr, "varlen-cli search : %s\n", u8(ctx.catalogue.message(kMsgAucunCritere)).c_str());
    return 2;
  }
  if (int code = AnalyserPourOutil(ctx, a, "search")) return code;

  TScenParser parseur(ctx);
  parseur.Analyser(ligne);
  const std::vector<SensMot>& sens = parseur.sens();
  // The upper bound is known only once the parser has listed the senses, which is why this check
  // cannot sit with the option checks. With 3 senses, --sense 4 ends here.
  for (int i : choisis)
    if (i > int(sens.size())) {
      std::fprintf(stderr, "varlen-cli search : pas de sens n\xC2\xB0 %d (la ligne en donne %zu ; voir --senses)\n", i,
                   sens.size());
      return 2;
    }
  const std::vector<int> retenus = sensRetenus(parseur, choisis);
  std::vector<CibleRecherche> cibles;
  for (int i : retenus) cibles.push_back(CibleDuSens(sens[size_t(i)], ctx));
  // When no sense at all was retained, the words themselves are searched, through a sense that
  // carries only their text. These targets are not added to the sense list, so the output shows no
  // sense marked as searched.
  if (retenus.empty())
    for (const CritereMot& c : parseur.criteres())
      if (!c.texte.empty()) {
        SensMot s;
        s.texte = c.texte;
        cibles.push_back(CibleDuSens(s, ctx));
      }
  const std::vector<Occurrence> occurrences = ChercherOccurrences(ctx.pileMots, cibles, ctx);
  std::vector<LigneConcordance> lignes;
  lignes.reserve(occurrences.size());
  for (const Occurrence& o : occurrences) lignes.push_back(LigneDeConcordance(o, ctx, largeur));

  if (a.json) {
    using J = nlohmann::ordered_json;
    J j;
    // The criteria are written back as typed, already in UTF-8. The parser's texts below go
    // through u8 first, because dump() throws on a string that is not valid UTF-8.
    j["criteria"] = criteres;
    J js = J::array();
    for (size_t i = 0; i < sens.size(); ++i) {
      const SensMot& s = sens[i];
      J e;
      // Numbered from 1 like the --senses list, so the value can be given back to --sense as it
      // is.
      e["index"] = i + 1;
      e["criterion"] = u8(parseur.criteres()[size_t(s.critere)].texte);
      // Made into a string of one character, since the library would write a plain char as a
      // number.
      e["operator"] = std::string(1, s.operateur);
      e["level"] = s.niveau;
      e["line"] = u8(s.ligne);
      e["text"] = u8(s.texte);
      e["preselected"] = s.preselectionne;
      e["disabled"] = s.desactive;
      e["searched"] = std::find(retenus.begin(), retenus.end(), int(i)) != retenus.end();
      js.push_back(std::move(e));
    }
    j["senses"] = js;
    J jo = J::array();
    for (const LigneConcordance& l : lignes)
      jo.push_back({{"document", document(ctx, l.fichier, true)},
                    {"position", l.position},
                    {"proposition", l.proposition},
                    {"form", l.forme},
                    {"lemma", l.lemme},
                    {"left", l.gauche},
                    {"right", l.droite}});
    j["occurrences"] = jo;
    std::printf("%s\n", j.dump(2).c_str());
  } else {
    // The flag matters only for the text output; the JSON form lists the senses in every case.
    if (listerSens)
      for (size_t i = 0; i < sens.size(); ++i)
        std::printf("# %zu %c %s%s\n", i + 1, sens[i].operateur, u8(sens[i].ligne).c_str(),
                    std::find(retenus.begin(), retenus.end(), int(i)) != retenus.end() ? "  [cherch\xC3\xA9]" : "");
    // A first pass measures the widest value of each column, the second prints. With positions 7
    // and 1203, lPos is 4 and 7 is printed after three blanks.
    size_t lDoc = 0, lPos = 0, lProp = 0;
    for (const LigneConcordance& l : lignes) {
      lDoc = std::max(lDoc, longueurUtf8(document(ctx, l.fichier, false)));
      lPos = std::max(lPos, std::to_string(l.position).size());
      lProp = std::max(lProp, std::to_string(l.proposition).size());
    }
    // The left context is pushed to the right within the chosen width, so that the keywords start
    // in the same column. The right context ends the line and needs no padding.
    for (const LigneConcordance& l : lignes)
      std::printf("%s  %s  %s  %s  %s  %s\n", caler(document(ctx, l.fichier, false), lDoc, false).c_str(),
                  caler(std::to_string(l.position), lPos, true).c_str(),
                  caler(std::to_string(l.proposition), lProp, true).c_str(),
                  caler(l.gauche, size_t(largeur), true).c_str(), l.forme.c_str(), l.droite.c_str());
    // The count goes to standard error, which keeps it out of a redirected concordance.
    std::fprintf(stderr, "%zu occurrence(s)\n", lignes.size());
  }
  // The results of the printf calls are not looked at, so a full disk or a failed write shows up
  // only here, once the buffer is flushed.
  if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
    std::fprintf(stderr, "varlen-cli search : \xC3\xA9" "criture impossible sur la sortie standard\n");
    return 1;
  }
  return 0;
}
