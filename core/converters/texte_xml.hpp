// Text of the XML parts of office documents (WordprocessingML, DrawingML,
// OpenDocument, XPS pages): paragraphs become chunks of the converted text.
#pragma once
#include <pugixml.hpp>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "converters/texte_converti.hpp"

namespace varlen {

// Parses an XML part; throws ErreurConversion when it is not well-formed. Entities
// declared in a document type are never expanded.
void chargerXml(pugi::xml_document& doc, const std::string& contenu, std::string_view nomPartie);

// Local name of an element, without its namespace prefix.
std::string_view nomLocal(const pugi::xml_node& n);
// First child element, then first descendant, with this local name.
pugi::xml_node enfant(const pugi::xml_node& n, std::string_view local);
pugi::xml_node descendant(const pugi::xml_node& n, std::string_view local);
// Attribute by local name.
pugi::xml_attribute attribut(const pugi::xml_node& n, std::string_view local);

// Walks an element tree in document order. Every paragraph ("p", or "h" for an
// OpenDocument heading) gives one chunk made of its text followed by a carriage
// return and a line feed; paragraphs inside a paragraph (text boxes, notes) give
// chunks of their own, notes after the paragraph that calls them.
class LecteurParagraphes {
 public:
  // `texteMixte`: text lies anywhere inside a paragraph (OpenDocument); otherwise only
  // inside "t" elements (Office Open XML, whose other elements hold positions, sizes...).
  LecteurParagraphes(TexteConverti& sortie, bool texteMixte) : sortie_(sortie), mixte_(texteMixte) {}
  // Elements (and their content) to leave out, besides the built-in ones.
  std::function<bool(const pugi::xml_node&)> ignorer;
  void parcourir(const pugi::xml_node& n);

 private:
  void element(const pugi::xml_node& n, int profondeur);
  void enfants(const pugi::xml_node& n, int profondeur);
  void finirParagraphe();
  TexteConverti& sortie_;
  std::vector<std::string> paragraphes_;  // open paragraphs, innermost last (UTF-8)
  std::vector<pugi::xml_node> notes_;
  bool mixte_;
  int dansT_ = 0;
};

}  // namespace varlen
