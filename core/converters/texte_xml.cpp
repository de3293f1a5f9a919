/*
 * Loads XML parts with pugixml, finds nodes by local name whatever their prefix, and turns
 * paragraphs into chunks of a TexteConverti. The walk is a recursion between element, which
 * decides what a node means, and enfants, which visits its children. Text gathers in the innermost
 * entry of a stack of open paragraphs, and finirParagraphe pops that entry and sends it out. Notes
 * met on the way wait in a list until the outermost paragraph is closed.
 */
#include "converters/texte_xml.hpp"

#include <cstring>

namespace varlen {

namespace {
// Bounds the recursion of element and enfants, and so the stack used by a deeply nested document;
// deeper content is left out.
constexpr int kProfondeurMax = 1000;

// Elements whose content is not text of the document: field instructions, deleted
// revisions, comments and change tracking, descriptions of frames.
constexpr std::string_view kIgnores[] = {"instrText",  "delText",        "delInstrText",
                                         "annotation", "tracked-changes", "note-citation",
                                         "title",      "desc",            "sequence-decls",
                                         "rPr",        "pPr",             "tabs",
                                         "tabLst"};
}  // namespace

void chargerXml(pugi::xml_document& doc, const std::string& contenu, std::string_view nomPartie) {
  // parse_ws_pcdata keeps text nodes made only of blanks, which the default options drop; without
  // it a blank standing alone in its own "t" would vanish and join two words.
  pugi::xml_parse_result r =
      doc.load_buffer(contenu.data(), contenu.size(), pugi::parse_default | pugi::parse_ws_pcdata);
  if (!r)
    throw ErreurConversion(etape::Ouverture, raison::Initialisation,
                           "XML mal formé dans " + std::string(nomPartie) + " : " + r.description());
}

std::string_view nomLocal(const pugi::xml_node& n) {
  std::string_view nom = n.name();
  size_t p = nom.find(':');
  return p == std::string_view::npos ? nom : nom.substr(p + 1);
}

pugi::xml_node enfant(const pugi::xml_node& n, std::string_view local) {
  for (pugi::xml_node c = n.first_child(); c; c = c.next_sibling())
    if (c.type() == pugi::node_element && nomLocal(c) == local) return c;
  return {};
}

pugi::xml_node descendant(const pugi::xml_node& n, std::string_view local) {
  // find_node searches depth first below n and does not test n itself.
  return n.find_node([&](const pugi::xml_node& c) {
    return c.type() == pugi::node_element && nomLocal(c) == local;
  });
}

pugi::xml_attribute attribut(const pugi::xml_node& n, std::string_view local) {
  for (pugi::xml_attribute a = n.first_attribute(); a; a = a.next_attribute()) {
    std::string_view nom = a.name();
    size_t p = nom.find(':');
    if ((p == std::string_view::npos ? nom : nom.substr(p + 1)) == local) return a;
  }
  return {};
}

void LecteurParagraphes::parcourir(const pugi::xml_node& n) {
  element(n, 0);
  while (!paragraphes_.empty()) finirParagraphe();
}

void LecteurParagraphes::finirParagraphe() {
  std::string texte = std::move(paragraphes_.back());
  paragraphes_.pop_back();
  // A paragraph of blanks alone gives no chunk, so it does not count towards the limit on chunks.
  if (texte.find_first_not_of(" \t\r\n") != std::string::npos) sortie_.ajouterUtf8(texte + "\r\n");
  if (paragraphes_.empty()) {
    std::vector<pugi::xml_node> notes;
    // Take the list before walking it: paragraphs inside a note come back to this method and may
    // queue further notes, which would otherwise change the vector during the loop.
    notes.swap(notes_);
    for (const pugi::xml_node& note : notes) enfants(note, 1);
  }
}

void LecteurParagraphes::enfants(const pugi::xml_node& n, int profondeur) {
  for (pugi::xml_node c = n.first_child(); c; c = c.next_sibling()) element(c, profondeur + 1);
}

void LecteurParagraphes::element(const pugi::xml_node& n, int profondeur) {
  if (profondeur > kProfondeurMax) return;
  if (n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata) {
    // Text outside a paragraph is dropped.
    if (!paragraphes_.empty() && (mixte_ || dansT_ > 0)) paragraphes_.back() += n.value();
    return;
  }
  if (n.type() != pugi::node_element && n.type() != pugi::node_document) {
    return;
  }
  if (n.type() == pugi::node_element) {
    std::string_view local = nomLocal(n);
    for (std::string_view i : kIgnores)
      if (local == i) return;
    if (ignorer && ignorer(n)) return;
    bool dansParagraphe = !paragraphes_.empty();
    // An inner paragraph is finished before its outer one, so its chunk comes first.
    if (local == "p" || local == "h") {
      paragraphes_.emplace_back();
      enfants(n, profondeur);
      finirParagraphe();
      return;
    }
    if (local == "AlternateContent") {  // the same content in several forms: the first
      pugi::xml_node choix = enfant(n, "Choice");
      if (!choix) choix = enfant(n, "Fallback");
      if (choix) enfants(choix, profondeur);
      return;
    }
    // Outside a paragraph, as when a queued note is read, the body is walked in place.
    if (local == "note-body" && dansParagraphe) {
      notes_.push_back(n);
      return;
    }
    if (dansParagraphe) {
      std::string& p = paragraphes_.back();
      if (local == "tab") {
        p += '\t';
        return;
      }
      if (local == "br" || local == "cr" || local == "line-break") {
        p += '\n';
        return;
      }
      if (local == "noBreakHyphen") {
        p += '-';
        return;
      }
      if (local == "s") {  // OpenDocument run of spaces
        // A missing count means one space; "3" gives 3, "0" gives 1 and "5000" gives 1000.
        int c = attribut(n, "c").as_int(1);
        p.append(size_t(c < 1 ? 1 : c > 1000 ? 1000 : c), ' ');
        return;
      }
    }
    if (local == "t") {
      // A counter rather than a flag, so that leaving a nested "t" does not end the outer one.
      ++dansT_;
      enfants(n, profondeur);
      --dansT_;
      return;
    }
  }
  enfants(n, profondeur);
}

}  // namespace varlen
