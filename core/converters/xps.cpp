// XPS and OpenXPS documents: the fixed document sequence, its documents, their pages,
// and on each page the Unicode text of the glyph runs.
#include <pugixml.hpp>

#include <string>

#include "converters/archive_zip.hpp"
#include "converters/formats.hpp"
#include "converters/texte_xml.hpp"

namespace varlen {

namespace {

constexpr int kMaxPieces = 100000;
// A sequence may name the same document, and a document the same page, any number of
// times: the pages read are bounded.
constexpr long kMaxPages = 100000;

// A part, stored whole or interleaved as "[0].piece" ... "[n].last.piece".
std::optional<std::string> lirePartieXps(ArchiveZip& zip, const std::string& nom) {
  if (auto p = zip.lire(nom)) return p;
  std::string r;
  for (int i = 0; i < kMaxPieces; ++i) {
    std::string base = nom + "/[" + std::to_string(i) + "]";
    if (auto p = zip.lire(base + ".piece")) {
      r += *p;
    } else if (auto d = zip.lire(base + ".last.piece")) {
      return r + *d;
    } else {
      return i == 0 ? std::nullopt : std::optional<std::string>(r);
    }
  }
  return r;
}

void chargerPartie(ArchiveZip& zip, pugi::xml_document& doc, const std::string& nom) {
  auto contenu = lirePartieXps(zip, nom);
  if (!contenu)
    throw ErreurConversion(etape::Ouverture, raison::Initialisation, "partie " + nom + " absente");
  chargerXml(doc, *contenu, nom);
}

// The parts named by the `attribut` of the `local` children of a part's root.
std::vector<std::string> references(ArchiveZip& zip, const std::string& partie, std::string_view local,
                                    const char* nomAttribut) {
  pugi::xml_document doc;
  chargerPartie(zip, doc, partie);
  std::vector<std::string> r;
  for (pugi::xml_node n = descendant(doc, local); n; n = n.next_sibling()) {
    if (nomLocal(n) != local) continue;
    std::string_view source = n.attribute(nomAttribut).value();
    if (!source.empty()) r.push_back(resoudreCible(partie, source));
  }
  return r;
}

std::string sequence(ArchiveZip& zip) {
  if (auto rels = zip.lire("_rels/.rels")) {
    pugi::xml_document doc;
    chargerXml(doc, *rels, "_rels/.rels");
    for (pugi::xml_node n : doc.document_element().children()) {
      std::string_view type = n.attribute("Type").value();
      if (type.size() >= 20 && type.substr(type.size() - 20) == "/fixedrepresentation")
        return resoudreCible("", n.attribute("Target").value());
    }
  }
  for (const std::string& nom : zip.noms())
    if (nom.size() > 6 && nom.substr(nom.size() - 6) == ".fdseq") return nom;
  throw ErreurConversion(etape::Ouverture, raison::Initialisation, "document XPS sans séquence de documents");
}

}  // namespace

void extraireXps(const std::filesystem::path& chemin, TexteConverti& sortie) {
  ArchiveZip zip(chemin);
  std::string seq = sequence(zip);
  long pages = 0;
  for (const std::string& document : references(zip, seq, "DocumentReference", "Source"))
    for (const std::string& page : references(zip, document, "PageContent", "Source")) {
      if (++pages > kMaxPages)
        throw ErreurConversion(etape::Morceau, raison::Morceaux, "plus de 100 000 pages");
      pugi::xml_document doc;
      chargerPartie(zip, doc, page);
      // Glyph runs in the order of the page.
      struct Marcheur : pugi::xml_tree_walker {
        TexteConverti& sortie;
        explicit Marcheur(TexteConverti& s) : sortie(s) {}
        bool for_each(pugi::xml_node& n) override {
          if (n.type() != pugi::node_element || nomLocal(n) != "Glyphs") return true;
          std::string_view texte = n.attribute("UnicodeString").value();
          if (texte.substr(0, 2) == "{}") texte.remove_prefix(2);  // escape of a leading "{"
          if (!texte.empty()) sortie.ajouterUtf8(texte);
          return true;
        }
      } marcheur(sortie);
      doc.traverse(marcheur);
    }
}

}  // namespace varlen
