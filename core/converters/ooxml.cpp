// Office Open XML documents (DOCX, PPTX, PPSX) and OpenDocument text and
// presentations (ODT, ODP).
#include <pugixml.hpp>
#include <zip.h>

#include <string>
#include <vector>

#include "converters/archive_zip.hpp"
#include "converters/formats.hpp"
#include "converters/texte_xml.hpp"

namespace varlen {

namespace {

// One link from a part to another: id is what the XML of the source part quotes, cible the
// resolved name to look up in the archive.
struct Relation {
  std::string id, type, cible;
};

bool finitPar(std::string_view s, std::string_view fin) {
  // The size test must come first, otherwise the subtraction would wrap and substr() throw. Types
  // are compared by their ending because their prefix differs between the transitional and strict
  // forms of the standard; the slash in "/slide" demands a whole last segment, so
  // ".../slideLayout" does not match.
  return s.size() >= fin.size() && s.substr(s.size() - fin.size()) == fin;
}

// For parts the document cannot do without: absence is an error here, whereas optional parts are
// tested with contient() or read directly.
std::string lirePartie(ArchiveZip& zip, const std::string& nom) {
  auto contenu = zip.lire(nom);
  if (!contenu)
    throw ErreurConversion(etape::Ouverture, raison::Initialisation, "partie " + nom + " absente");
  return std::move(*contenu);
}

// The relationships of a part ("word/document.xml" -> "word/_rels/document.xml.rels"),
// with their targets resolved; external targets are left out.
std::vector<Relation> relations(ArchiveZip& zip, const std::string& partie) {
  // An empty part name stands for the package itself and gives "_rels/.rels".
  size_t p = partie.rfind('/');
  std::string dossier = p == std::string::npos ? "" : partie.substr(0, p + 1);
  std::string nom = p == std::string::npos ? partie : partie.substr(p + 1);
  std::string rels = dossier + "_rels/" + nom + ".rels";
  std::vector<Relation> r;
  auto contenu = zip.lire(rels);
  // A part without relationships has no such file, so this is an empty list and not an error.
  if (!contenu) return r;
  pugi::xml_document doc;
  chargerXml(doc, *contenu, rels);
  for (pugi::xml_node n : doc.document_element().children()) {
    if (nomLocal(n) != "Relationship") continue;
    if (std::string_view(n.attribute("TargetMode").value()) == "External") continue;
    r.push_back({n.attribute("Id").value(), n.attribute("Type").value(),
                 resoudreCible(partie, n.attribute("Target").value())});
  }
  return r;
}

std::string cibleDeType(const std::vector<Relation>& rels, std::string_view type, std::string defaut) {
  // The first relationship of the type wins; the default serves packages that declare none.
  for (const Relation& r : rels)
    if (finitPar(r.type, type)) return r.cible;
  return defaut;
}

void lireParagraphes(ArchiveZip& zip, const std::string& partie, TexteConverti& sortie,
                     std::function<bool(const pugi::xml_node&)> ignorer = {}) {
  pugi::xml_document doc;
  chargerXml(doc, lirePartie(zip, partie), partie);
  LecteurParagraphes lecteur(sortie, false);
  // The filter has to be in place before parcourir() starts, since the text is written during the
  // walk.
  lecteur.ignorer = std::move(ignorer);
  lecteur.parcourir(doc);
}

// Shapes of a slide whose placeholder type is one of `types` (slide numbers, dates...).
std::function<bool(const pugi::xml_node&)> formesAIgnorer(std::vector<std::string> types) {
  // The list is moved into the closure, which outlives this call and so cannot refer to the
  // parameter.
  return [types = std::move(types)](const pugi::xml_node& n) {
    if (nomLocal(n) != "sp") return false;
    pugi::xml_node ph = descendant(enfant(n, "nvSpPr"), "ph");
    // An ordinary shape has no placeholder and is kept. A placeholder without a type attribute
    // yields an empty string, which none of the lists used here contains.
    if (!ph) return false;
    std::string_view type = ph.attribute("type").value();
    for (const std::string& t : types)
      if (type == t) return true;
    return false;
  };
}

std::string documentPrincipal(ArchiveZip& zip, const char* defaut) {
  // The main part is found through the package relationships, as its name is only a convention;
  // defaut is that usual name.
  return cibleDeType(relations(zip, ""), "/officeDocument", defaut);
}

// The password of an OpenDocument package encrypts its parts.
void verifierChiffrementOdf(ArchiveZip& zip) {
  // Called before content.xml is parsed, because an encrypted part would otherwise be reported as
  // damaged XML instead of as needing a password. Without a manifest the check is skipped.
  auto manifeste = zip.lire("META-INF/manifest.xml");
  if (!manifeste) return;
  pugi::xml_document doc;
  chargerXml(doc, *manifeste, "META-INF/manifest.xml");
  if (descendant(doc, "encryption-data"))
    throw ErreurConversion(etape::MotDePasse, raison::MotDePasse, "document protégé par un mot de passe");
}

pugi::xml_node corpsOdf(pugi::xml_document& doc, std::string_view genre) {
  // The node returned is a handle into doc, which the caller must keep alive while using it. A
  // null node from the inner call simply leads to the error below.
  pugi::xml_node corps = enfant(enfant(doc.document_element(), "body"), genre);
  if (!corps)
    throw ErreurConversion(etape::Ouverture, raison::Initialisation,
                           "content.xml sans corps de document " + std::string(genre));
  return corps;
}

}  // namespace

void extraireDocx(const std::filesystem::path& chemin, TexteConverti& sortie) {
  ArchiveZip zip(chemin);
  std::string principal = documentPrincipal(zip, "word/document.xml");
  std::vector<Relation> rels = relations(zip, principal);
  lireParagraphes(zip, principal, sortie);
  // The outer loop runs over the types, so the output order is fixed whatever the order of the
  // relationships; several headers or footers are each read in turn. A target absent from the
  // archive is skipped.
  for (const char* type : {"/footnotes", "/endnotes", "/header", "/footer"})
    for (const Relation& r : rels)
      if (finitPar(r.type, type) && zip.contient(r.cible)) lireParagraphes(zip, r.cible, sortie);
}

void extrairePptx(const std::filesystem::path& chemin, TexteConverti& sortie) {
  ArchiveZip zip(chemin);
  std::string principal = documentPrincipal(zip, "ppt/presentation.xml");
  std::vector<Relation> rels = relations(zip, principal);
  pugi::xml_document presentation;
  chargerXml(presentation, lirePartie(zip, principal), principal);
  // Slide order comes from this list, not from part names or relationship order. If it is missing,
  // the null node has no children and no text is written.
  pugi::xml_node liste = enfant(presentation.document_element(), "sldIdLst");
  for (pugi::xml_node sld : liste.children()) {
    // r:id names the slide; the plain "id" attribute is its number.
    std::string id;
    // pugixml does not resolve namespaces, so the qualified attribute is recognised by its colon
    // whatever the prefix: with id="256" and r:id="rId2", "rId2" is kept.
    for (pugi::xml_attribute a = sld.first_attribute(); a; a = a.next_attribute()) {
      std::string_view nom = a.name();
      if (nom.find(':') != std::string_view::npos && finitPar(nom, ":id")) id = a.value();
    }
    std::string diapositive;
    for (const Relation& r : rels)
      if (r.id == id && finitPar(r.type, "/slide")) diapositive = r.cible;
    // An entry that leads to no existing part is skipped, and the other slides are still read.
    if (diapositive.empty() || !zip.contient(diapositive)) continue;
    lireParagraphes(zip, diapositive, sortie, formesAIgnorer({"sldNum", "dt"}));
    // Notes hang from the slide's own relationships, not those of the presentation, and so come
    // out right after its text.
    for (const Relation& r : relations(zip, diapositive))
      if (finitPar(r.type, "/notesSlide") && zip.contient(r.cible))
        lireParagraphes(zip, r.cible, sortie, formesAIgnorer({"sldNum", "dt", "sldImg", "hdr", "ftr"}));
  }
}

void extraireOdt(const std::filesystem::path& chemin, TexteConverti& sortie) {
  ArchiveZip zip(chemin);
  verifierChiffrementOdf(zip);
  pugi::xml_document doc;
  chargerXml(doc, lirePartie(zip, "content.xml"), "content.xml");
  LecteurParagraphes lecteur(sortie, true);
  // Starting at the text body leaves out the styles and declarations that content.xml holds beside
  // it.
  lecteur.parcourir(corpsOdf(doc, "text"));
}

void extraireOdp(const std::filesystem::path& chemin, TexteConverti& sortie) {
  ArchiveZip zip(chemin);
  verifierChiffrementOdf(zip);
  pugi::xml_document doc;
  chargerXml(doc, lirePartie(zip, "content.xml"), "content.xml");
  LecteurParagraphes lecteur(sortie, true);
  // Page after page: its frames, tables, then its notes.
  for (pugi::xml_node page : corpsOdf(doc, "presentation").children())
    if (nomLocal(page) == "page") lecteur.parcourir(page);
}

std::string versionLibzip() { return std::string("libzip ") + zip_libzip_version(); }

std::string versionPugixml() {
  // The thousands give the major number and the next two digits the minor one; the last digit is
  // dropped.
  int v = PUGIXML_VERSION;
  return "pugixml " + std::to_string(v / 1000) + "." + std::to_string(v % 1000 / 10);
}

}  // namespace varlen
