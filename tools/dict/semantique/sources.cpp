/*
 * Loads the word sources into memory: the nouns of WordNet, bilingual dictionaries in dictd
 * format, a synonym thesaurus and the common nouns of the Lefff. Each loader reads its files
 * whole, cuts them into views on that text and copies what it keeps. French words are keyed by
 * motFrancais and English ones by cleWordNet, so that a word taken from one source can be looked
 * up in another. The loaders must run before the lookups, which answer an unknown word with an
 * empty list, null or a default number. A line that fails a format check throws ErreurSource with
 * the path and the line number.
 */
#include "sources.hpp"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <fstream>

#include "frame/encodage.hpp"
#include "frame/fichiers.hpp"
#include "mots_francais.hpp"

namespace varlen::semantique {

namespace fs = std::filesystem;

namespace {

// The position in the table is the lex_filenum of the WordNet data files, so the order must not
// change: 5 is "noun.animal" and 18 is "noun.person".
constexpr std::array<std::string_view, 29> kClassesLexicales = {
    "adj.all",       "adj.pert",         "adv.all",        "noun.Tops",       "noun.act",
    "noun.animal",   "noun.artifact",    "noun.attribute", "noun.body",       "noun.cognition",
    "noun.communication", "noun.event",  "noun.feeling",   "noun.food",       "noun.group",
    "noun.location", "noun.motive",      "noun.object",    "noun.person",     "noun.phenomenon",
    "noun.plant",    "noun.possession",  "noun.process",   "noun.quantity",   "noun.relation",
    "noun.shape",    "noun.state",       "noun.substance", "noun.time"};

// Line numbers count from 1; 0 means that the message concerns the whole file.
[[noreturn]] void echouer(const fs::path& fichier, size_t ligne, std::string_view raison) {
  std::string m = fichier.string();
  if (ligne) m += ":" + std::to_string(ligne);
  throw ErreurSource{m + " : " + std::string(raison)};
}

std::string contenu(const fs::path& chemin) {
  auto texte = lireFichierEntier(chemin);
  if (!texte) echouer(chemin, 0, "lecture impossible");
  return std::move(*texte);
}

// Empty pieces are kept, so field positions stay true: "a||b" gives "a", "" and "b", and an empty
// text gives one empty piece. The pieces are views into `s`, whose text must outlive them; callers
// therefore hold the file in a named string.
std::vector<std::string_view> couper(std::string_view s, char separateur) {
  std::vector<std::string_view> morceaux;
  size_t debut = 0;
  for (;;) {
    size_t fin = s.find(separateur, debut);
    morceaux.push_back(s.substr(debut, fin == std::string_view::npos ? std::string_view::npos : fin - debut));
    if (fin == std::string_view::npos) break;
    debut = fin + 1;
  }
  return morceaux;
}

std::string_view sansBlancs(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// Whole gzip (dictzip) file inflated.
std::string decompresser(const fs::path& chemin) {
  std::string brut = contenu(chemin);
  z_stream z{};
  // Adding 16 to the window size makes zlib expect a gzip header and trailer.
  if (inflateInit2(&z, 16 + MAX_WBITS) != Z_OK) echouer(chemin, 0, "décompression impossible");
  std::string sortie;
  sortie.resize(brut.size() * 4 + 4096);
  z.next_in = reinterpret_cast<Bytef*>(brut.data());
  z.avail_in = uInt(brut.size());
  int r = Z_OK;
  while (r != Z_STREAM_END) {
    if (z.total_out >= sortie.size()) sortie.resize(sortie.size() * 2);
    // Growing the buffer can move it, so the output position is computed again from `total_out` on
    // each turn.
    z.next_out = reinterpret_cast<Bytef*>(sortie.data() + z.total_out);
    z.avail_out = uInt(sortie.size() - z.total_out);
    r = inflate(&z, Z_NO_FLUSH);
    // The buffer always has room at this point, so a result other than these two means damaged
    // data or input that ended too soon. The zlib state is released before the throw.
    if (r != Z_OK && r != Z_STREAM_END) {
      inflateEnd(&z);
      echouer(chemin, 0, "fichier compressé endommagé");
    }
  }
  sortie.resize(z.total_out);
  inflateEnd(&z);
  return sortie;
}

}  // namespace

std::vector<std::string> lireLignes(const fs::path& chemin) {
  const std::string texte = contenu(chemin);
  std::vector<std::string> lignes;
  for (std::string_view l : couper(texte, '\n')) {
    if (!l.empty() && l.back() == '\r') l.remove_suffix(1);
    lignes.emplace_back(l);
  }
  // The line break that ends the file leaves one empty piece, which is dropped. Blank lines inside
  // the file stay, so entry i is line i + 1 of the file.
  if (!lignes.empty() && lignes.back().empty()) lignes.pop_back();
  return lignes;
}

std::string_view nomClasseLexicale(int numero) {
  return numero >= 0 && numero < int(kClassesLexicales.size()) ? kClassesLexicales[size_t(numero)]
                                                                : std::string_view();
}

int numeroClasseLexicale(std::string_view nom) {
  for (size_t i = 0; i < kClassesLexicales.size(); ++i)
    if (kClassesLexicales[i] == nom) return int(i);
  return -1;
}

std::string cleWordNet(std::string_view anglais) {
  std::string s;
  // Only ASCII capitals are lowered, and a run of blanks gives a single "_": "Hot  Dog" becomes
  // "hot_dog".
  for (char c : sansBlancs(anglais)) {
    if (c == ' ') {
      if (!s.empty() && s.back() != '_') s += '_';
    } else {
      s += char(c >= 'A' && c <= 'Z' ? c + 32 : c);
    }
  }
  return s;
}

// ---------------------------------------------------------------------------------

void WordNet::charger(const fs::path& dossier) {
  // data.noun: "offset lex_filenum n w_cnt word lex_id ... p_cnt ptr... | gloss".
  const fs::path data = dossier / "data.noun";
  const std::string texte = contenu(data);
  // Synsets name their parents by byte offset, and a parent may come later in the file. The
  // offsets are therefore kept raw in `parentsBruts` and turned into indices once the last synset
  // is known.
  std::unordered_map<int64_t, int32_t> parOffset;
  std::vector<std::vector<int64_t>> parentsBruts;
  size_t numero = 0;
  for (std::string_view ligne : couper(texte, '\n')) {
    ++numero;
    // The licence text at the head of the file has lines that begin with a blank.
    if (ligne.empty() || ligne[0] == ' ') continue;
    auto barre = ligne.find(" | ");
    auto champs = couper(ligne.substr(0, barre), ' ');
    if (champs.size() < 6) echouer(data, numero, "ligne de synset incomplète");
    Synset s;
    s.classeLexicale = int8_t(std::stoi(std::string(champs[1])));
    size_t k = 3;
    // The number of words is hexadecimal ("0a" is ten), while the number of pointers further on is
    // decimal. Each word takes two fields, the word and its lex_id.
    const int nbMots = int(std::stoul(std::string(champs[k++]), nullptr, 16));
    for (int i = 0; i < nbMots && k + 1 < champs.size(); ++i, k += 2) s.mots.emplace_back(champs[k]);
    if (k >= champs.size()) echouer(data, numero, "ligne de synset incomplète");
    const int nbPointeurs = std::stoi(std::string(champs[k++]));
    std::vector<int64_t> parents;
    for (int i = 0; i < nbPointeurs && k + 3 < champs.size(); ++i, k += 4) {
      const std::string_view symbole = champs[k];
      // "@" points to a more general synset and "@i" to the class of which this one is an
      // instance. A pointer takes four fields: symbol, offset, part of speech, and source with
      // target.
      if ((symbole == "@" || symbole == "@i") && champs[k + 2] == "n") {
        parents.push_back(std::stoll(std::string(champs[k + 1])));
        if (symbole == "@i") s.instance = true;
      }
    }
    // The size before the insertion is the index the synset is about to get.
    parOffset[std::stoll(std::string(champs[0]))] = int32_t(synsets_.size());
    synsets_.push_back(std::move(s));
    parentsBruts.push_back(std::move(parents));
  }
  for (size_t i = 0; i < synsets_.size(); ++i)
    for (int64_t o : parentsBruts[i])
      if (auto it = parOffset.find(o); it != parOffset.end()) synsets_[i].parents.push_back(it->second);

  // index.noun: "lemma pos synset_cnt p_cnt [ptr_symbol...] sense_cnt tagsense_cnt offsets".
  const fs::path index = dossier / "index.noun";
  numero = 0;
  const std::string texteIndex = contenu(index);
  for (std::string_view ligne : couper(texteIndex, '\n')) {
    ++numero;
    if (ligne.empty() || ligne[0] == ' ') continue;
    auto champs = couper(sansBlancs(ligne), ' ');
    if (champs.size() < 6) echouer(index, numero, "ligne d'index incomplète");
    const size_t nbSynsets = std::stoul(std::string(champs[2]));
    const size_t nbPointeurs = std::stoul(std::string(champs[3]));
    // Four fields come before the pointer symbols and two counts after them: with two symbols, the
    // first offset is champs[8].
    const size_t debut = 4 + nbPointeurs + 2;
    if (debut + nbSynsets > champs.size()) echouer(index, numero, "ligne d'index incomplète");
    // The offsets are listed in the order of the sense numbers, and `trouver` relies on it to find
    // sense n at position n - 1.
    std::vector<int32_t>& liste = index_[std::string(champs[0])];
    for (size_t i = 0; i < nbSynsets; ++i)
      if (auto it = parOffset.find(std::stoll(std::string(champs[debut + i]))); it != parOffset.end())
        liste.push_back(it->second);
  }

  // cntlist.rev: "lemma%1:lex_filenum:lex_id:: sense_number tag_cnt" (nouns are type 1).
  const fs::path cnt = dossier / "cntlist.rev";
  const std::string texteComptes = contenu(cnt);
  for (std::string_view ligne : couper(texteComptes, '\n')) {
    auto champs = couper(sansBlancs(ligne), ' ');
    if (champs.size() != 3) continue;
    const auto pourcent = champs[0].find('%');
    if (pourcent == std::string_view::npos) continue;
    if (champs[0].substr(pourcent + 1, 1) != "1") {
      // Verbs, adjectives and adverbs: only their total, which tells how much an English
      // word is used as something else than a noun.
      autresEmplois_[std::string(champs[0].substr(0, pourcent))] += std::stoi(std::string(champs[2]));
      continue;
    }
    const int n = std::stoi(std::string(champs[1]));
    // The bound keeps an odd sense number from growing the vector without limit.
    if (n < 1 || n > 200) continue;
    std::vector<int>& c = comptes_[std::string(champs[0].substr(0, pourcent))];
    // Senses may arrive in any order: if sense 3 comes first, the list becomes {0, 0, count}, and
    // the gaps read as 0 until filled.
    if (int(c.size()) < n) c.resize(size_t(n), 0);
    c[size_t(n - 1)] = std::stoi(std::string(champs[2]));
  }
}

const std::vector<int32_t>& WordNet::sens(std::string_view lemme) const {
  // The function returns a reference, so an unknown word needs an empty list that outlives the
  // call.
  static const std::vector<int32_t> aucun;
  auto it = index_.find(std::string(lemme));
  return it == index_.end() ? aucun : it->second;
}

double WordNet::partNominale(std::string_view lemme) const {
  int noms = 0, autres = 0;
  if (auto it = comptes_.find(std::string(lemme)); it != comptes_.end())
    for (int c : it->second) noms += c;
  if (auto it = autresEmplois_.find(std::string(lemme)); it != autresEmplois_.end()) autres = it->second;
  // The 1 added on both sides avoids a division by zero and gives 1 to a word without counts. With
  // 3 uses as a noun and 4 others, the share is 4 / 8 = 0.5.
  return double(noms + 1) / double(noms + autres + 1);
}

int WordNet::compte(std::string_view lemme, int n) const {
  auto it = comptes_.find(std::string(lemme));
  if (it == comptes_.end() || n < 1 || n > int(it->second.size())) return 0;
  return it->second[size_t(n - 1)];
}

// Reads references such as "bank#2": the lemma, then a sense number counted from 1. Without "#",
// with a number that is empty or not made of digits, or with a sense beyond the list, the answer
// is -1.
int32_t WordNet::trouver(std::string_view reference) const {
  const auto diese = reference.rfind('#');
  if (diese == std::string_view::npos) return -1;
  int n = 0;
  for (char c : reference.substr(diese + 1)) {
    if (c < '0' || c > '9') return -1;
    n = n * 10 + (c - '0');
  }
  const auto& liste = sens(reference.substr(0, diese));
  return n >= 1 && n <= int(liste.size()) ? liste[size_t(n - 1)] : -1;
}

// ---------------------------------------------------------------------------------

int64_t decoderBase64Dictd(std::string_view s) {
  // The digits form a number in base 64, the most significant first: "BA" is 1 * 64 + 0 = 64. An
  // empty field gives 0; any other character gives -1, which the caller rejects.
  int64_t v = 0;
  for (char c : s) {
    int d;
    if (c >= 'A' && c <= 'Z') d = c - 'A';
    else if (c >= 'a' && c <= 'z') d = c - 'a' + 26;
    else if (c >= '0' && c <= '9') d = c - '0' + 52;
    else if (c == '+') d = 62;
    else if (c == '/') d = 63;
    else return -1;
    v = v * 64 + d;
  }
  return v;
}

void DictionnaireBilingue::charger(const fs::path& base, bool francaisVersAnglais) {
  // `base` is the path without extension, shared by the index and the articles. The suffixes are
  // appended, so a dot in the name does no harm.
  fs::path fichierIndex = base;
  fichierIndex += ".index";
  fs::path fichierDict = base;
  fichierDict += ".dict.dz";
  std::string dict;
  if (fs::exists(fichierDict)) {
    dict = decompresser(fichierDict);
  } else {
    fichierDict = base;
    fichierDict += ".dict";
    dict = contenu(fichierDict);
  }
  size_t numero = 0;
  const std::string texteIndex = contenu(fichierIndex);
  for (std::string_view ligne : couper(texteIndex, '\n')) {
    ++numero;
    if (ligne.empty() || ligne.substr(0, 2) == "00") continue;  // the database's own notes
    auto champs = couper(ligne, '\t');
    if (champs.size() < 3) echouer(fichierIndex, numero, "ligne d'index sans position ni longueur");
    const int64_t debut = decoderBase64Dictd(champs[1]);
    const int64_t longueur = decoderBase64Dictd(sansBlancs(champs[2]));
    // Checked before the view is made, since the article is read straight from the inflated text
    // at these positions.
    if (debut < 0 || longueur < 0 || size_t(debut + longueur) > dict.size())
      echouer(fichierIndex, numero, "position hors du dictionnaire");
    std::string_view article(dict.data() + debut, size_t(longueur));
    auto lignes = couper(article, '\n');
    if (lignes.empty()) continue;
    // Headword line: "mot /phonétique/ <partie>".
    std::string_view tete = lignes[0];
    std::string partie;
    // The part of speech is cut off first, then the phonetics: "chat /ʃa/ <n>" leaves "n" in
    // `partie` and "chat" in `tete`.
    if (auto a = tete.find(" <"); a != std::string_view::npos) {
      auto b = tete.find('>', a);
      partie = std::string(tete.substr(a + 2, b == std::string_view::npos ? std::string_view::npos : b - a - 2));
      tete = tete.substr(0, a);
    }
    if (auto a = tete.find(" /"); a != std::string_view::npos) tete = tete.substr(0, a);
    tete = sansBlancs(tete);
    if (tete.empty()) continue;
    Entree e;
    e.partie = partie;
    // Tested here because the key is lower case. In UTF-8, 0xC3 followed by 0x80 to 0x9E covers
    // the accented capitals from "À" on.
    e.majuscule = (tete[0] >= 'A' && tete[0] <= 'Z') || (uint8_t(tete[0]) == 0xC3 && tete.size() > 1 &&
                                                          uint8_t(tete[1]) >= 0x80 && uint8_t(tete[1]) <= 0x9E);
    for (size_t i = 1; i < lignes.size(); ++i) {
      std::string_view l = sansBlancs(lignes[i]);
      // "1. a, b" numbered senses.
      size_t p = 0;
      while (p < l.size() && l[p] >= '0' && l[p] <= '9') ++p;
      if (p > 0 && p + 1 < l.size() && l[p] == '.' && l[p + 1] == ' ') l = l.substr(p + 2);
      for (std::string_view t : couper(l, ',')) {
        for (std::string_view u : couper(t, ';')) {
          std::string_view v = sansBlancs(u);
          if (auto par = v.find(" ("); par != std::string_view::npos) v = sansBlancs(v.substr(0, par));
          // "[med] treatment": a field label in front of the translation.
          if (!v.empty() && v.front() == '[')
            if (auto fin = v.find(']'); fin != std::string_view::npos) v = sansBlancs(v.substr(fin + 1));
          if (v.empty() || v.front() == '(') continue;
          // Translations are in the other language than the headword, so the two key functions are
          // swapped between here and the key below.
          e.traductions.push_back(francaisVersAnglais ? cleWordNet(v) : motFrancais(v));
        }
      }
    }
    const std::string cle = francaisVersAnglais ? motFrancais(tete) : cleWordNet(tete);
    // The same headword can have several articles, for instance one per part of speech; they are
    // gathered under one key in file order.
    if (!cle.empty() && !e.traductions.empty()) entrees_[cle].push_back(std::move(e));
  }
}

const std::vector<DictionnaireBilingue::Entree>* DictionnaireBilingue::entrees(std::string_view mot) const {
  auto it = entrees_.find(std::string(mot));
  return it == entrees_.end() ? nullptr : &it->second;
}

// ---------------------------------------------------------------------------------

void Thesaurus::charger(const fs::path& fichier) {
  // "mot|n" followed by n lines "(Nom)|syn|syn|...".
  const auto lignes = lireLignes(fichier);
  size_t i = 1;  // line 0 names the encoding
  while (i < lignes.size()) {
    auto tete = couper(lignes[i], '|');
    if (tete.size() != 2) echouer(fichier, i + 1, "entrée attendue (mot|nombre de sens)");
    const std::string mot = motFrancais(tete[0]);
    const int n = std::atoi(std::string(tete[1]).c_str());
    if (n < 0 || i + size_t(n) >= lignes.size() + 1) echouer(fichier, i + 1, "nombre de sens impossible");
    for (int k = 1; k <= n; ++k) {
      auto champs = couper(lignes[i + size_t(k)], '|');
      // Senses of other parts of speech are passed over, but they still count in the `n` lines to
      // skip.
      if (champs.empty() || champs[0].rfind("(Nom", 0) != 0) continue;
      std::vector<std::string> liste;
      for (size_t j = 1; j < champs.size(); ++j) {
        std::string s = motFrancais(champs[j]);
        if (!s.empty() && s != mot) liste.push_back(std::move(s));
      }
      if (!liste.empty() && !mot.empty()) listes_[mot].push_back(std::move(liste));
    }
    // Moves past the entry line and its `n` sense lines to the next entry.
    i += size_t(n) + 1;
  }
}

const std::vector<std::vector<std::string>>* Thesaurus::synonymes(std::string_view mot) const {
  auto it = listes_.find(std::string(mot));
  return it == listes_.end() ? nullptr : &it->second;
}

// ---------------------------------------------------------------------------------

void NomsLefff::charger(const fs::path& fichier) {
  const std::string texte = contenu(fichier);
  size_t numero = 0;
  std::unordered_set<std::string> vus;
  std::unordered_map<std::string, std::unordered_set<std::string>> formesVues;
  for (std::string_view ligne : couper(texte, '\n')) {
    ++numero;
    if (ligne.empty()) continue;
    auto champs = couper(ligne, '\t');
    if (champs.size() < 3) echouer(fichier, numero, "ligne sans forme, catégorie et lemme");
    const std::string forme = motFrancais(champs[0]);
    if (forme.empty()) continue;
    if (champs[1] != "nc") {
      // A form can be a noun on one line and something else on another, so these sets are filled
      // apart from the nouns. A verb form goes into `autres_` but not into `nonVerbales_`; proper
      // names enter neither.
      if (champs[1] != "np") autres_.insert(forme);
      if (champs[1] != "np" && champs[1] != "v" && champs[1].rfind("aux", 0) != 0) nonVerbales_.insert(forme);
      continue;
    }
    const std::string lemme = motFrancais(champs[2]);
    if (lemme.empty()) continue;
    toutesFormes_.insert(forme);
    // `vus` lets each lemma into the list once, in the order of the file.
    if (vus.insert(lemme).second) lemmes_.push_back(lemme);
    // The tag gives gender then number ("ms", "fp"); a form of either gender has only
    // its number ("s", "p").
    const std::string_view etiquette = champs.size() > 3 ? champs[3] : std::string_view();
    const bool m = etiquette.find('m') != std::string_view::npos, f = etiquette.find('f') != std::string_view::npos;
    // Bit 1 is masculine and bit 2 feminine, combined over the forms of the lemma: "ms" gives 1,
    // "fp" gives 2, and "s", which names no gender, gives 3.
    if (!etiquette.empty()) genres_[lemme] |= uint8_t((m || !f ? 1 : 0) | (f || !m ? 2 : 0));
    // A lemma whose own form is tagged with neither "s" nor "p" has no number marked; an empty tag
    // says nothing and is left aside.
    if (forme == lemme && !etiquette.empty() && etiquette.find_first_of("sp") == std::string_view::npos)
      sansNombre_.insert(lemme);
    // One form can appear on several lines for the same lemma; it is listed once, at its first
    // place.
    if (formesVues[lemme].insert(forme).second) formes_[lemme].push_back(forme);
  }
}

const std::vector<std::string>& NomsLefff::formes(std::string_view lemme) const {
  static const std::vector<std::string> aucune;
  auto it = formes_.find(std::string(lemme));
  return it == formes_.end() ? aucune : it->second;
}

}  // namespace varlen::semantique
