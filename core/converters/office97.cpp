// Office 97-2003 binary documents: Word (".doc") read through its piece table with
// fields and special characters resolved, PowerPoint (".ppt") read slide by slide
// through its persist directory.
#include <gsf/gsf-utils.h>

#include <functional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "converters/conteneur_ole.hpp"
#include "converters/document_word.hpp"
#include "converters/filtres.hpp"
#include "converters/formats.hpp"
#include "frame/encodage.hpp"
#include "frame/octets.hpp"

namespace varlen {

namespace {

// Common exit for a document that cannot be read. It never returns, so callers can use what they
// have just checked straight after the call.
[[noreturn]] void illisible(std::string detail) {
  throw ErreurConversion(etape::Ouverture, raison::Initialisation, std::move(detail));
}

// A read past the end gives 0 instead of failing, so a caller for which 0 is a meaningful value
// must check the length first, as the record readers below do.
uint32_t le32(const std::string& s, size_t p) {
  return p + 4 <= s.size() ? lireLE<uint32_t>(reinterpret_cast<const uint8_t*>(s.data()) + p) : 0;
}
uint16_t le16(const std::string& s, size_t p) {
  return p + 2 <= s.size() ? lireLE<uint16_t>(reinterpret_cast<const uint8_t*>(s.data()) + p) : 0;
}

// Paragraphs of a text, one chunk each.
class Paragraphes {
 public:
  explicit Paragraphes(TexteConverti& sortie) : sortie_(sortie) {}
  // Destruction does not flush: text added since the last finir() is lost, so each producer must
  // end with finir().
  ~Paragraphes() = default;
  void ajouter(char16_t c) { courant_ += c; }
  void finir() {
    // An empty paragraph, or one made only of spaces and tabs, produces no chunk; in the others
    // the surrounding blanks are kept.
    bool vide = courant_.find_first_not_of(u" \t") == std::u16string::npos;
    if (!vide) sortie_.ajouterUtf16(courant_ + u"\r\n");
    courant_.clear();
  }

 private:
  TexteConverti& sortie_;
  std::u16string courant_;
};

// ---- Word ------------------------------------------------------------------------

void extraireWord(const ConteneurOle& ole, TexteConverti& sortie) {
  TMSWordDocument doc;
  try {
    doc.lireConteneur(ole);
  } catch (const ErreurWord& e) {
    // string_view compares the characters of the message, not its address. The password case has
    // to be singled out first, because illisible() reports everything else as damage.
    if (std::string_view(e.what()) == raison::MotDePasse)
      throw ErreurConversion(etape::MotDePasse, raison::MotDePasse, "document Word chiffré");
    illisible(std::string("document Word endommagé : ") + e.what());
  }
  if (doc.texte().empty()) illisible("aucun flux WordDocument");
  const uint8_t* mac = doc.macintosh() ? tableMacintoshParDefaut() : nullptr;
  // The paragraph buffer and the field stack live outside the loop over the pieces, so a paragraph
  // or a field may begin in one piece and end in another.
  Paragraphes p(sortie);
  // Fields: the instructions between 0x13 and 0x14 are dropped, the result up to 0x15
  // is kept.
  std::vector<bool> instructions;
  // Handles one character at a time. For 0x13, "PAGE", 0x14, "7", 0x15, the first mark pushes true
  // and "PAGE" is dropped, 0x14 turns the entry false so "7" is kept, and 0x15 pops it. Marks
  // without an open field are ignored.
  auto caractere = [&](char16_t c) {
    if (c == 0x13) {
      if (instructions.size() < 64) instructions.push_back(true);
      return;
    }
    if (c == 0x14) {
      if (!instructions.empty()) instructions.back() = false;
      return;
    }
    if (c == 0x15) {
      if (!instructions.empty()) instructions.pop_back();
      return;
    }
    // Tested after the three field marks, which must be followed even inside dropped text or the
    // end of the instructions would never be seen.
    if (!instructions.empty() && instructions.back()) return;
    switch (c) {
      case 0x0D: case 0x0B: case 0x0C: case 0x0E: case 0x07:  // paragraph, line, page,
        p.finir();                                           // column, cell ends
        return;
      case 0x1E: p.ajouter(u'-'); return;                    // non-breaking hyphen
      case 0x09: p.ajouter(u'\t'); return;
      case 0x00: case 0x01: case 0x02: case 0x03: case 0x04: case 0x05: case 0x08:
      case 0x1F:                                             // anchors, optional hyphen
        return;
      default:
        // The remaining control characters become a space, which keeps the words around them
        // apart.
        p.ajouter(c < 0x20 ? u' ' : c);
    }
  };
  for (const TMSWordDocument::Texte& t : doc.texte()) {
    const std::string& o = t.octets;
    if (t.seizeBits) {
      // Little-endian pairs: 0xE9 0x00 gives U+00E9. An odd last byte is dropped.
      for (size_t i = 0; i + 1 < o.size(); i += 2) caractere(char16_t(uint8_t(o[i]) | uint8_t(o[i + 1]) << 8));
    } else {
      for (char b : o) {
        // Two steps for Macintosh text: the table turns the byte into its code page 1252
        // equivalent, then the common conversion gives the Unicode character.
        uint8_t c = mac ? mac[uint8_t(b)] : uint8_t(b);
        caractere(char16_t(ansiVersUnicode(c)));
      }
    }
  }
  // Writes a last paragraph that has no end mark; does nothing when the buffer is empty.
  p.finir();
}

// ---- PowerPoint --------------------------------------------------------------------

namespace ppt {
constexpr uint16_t Document = 0x03E8, Diapositive = 0x03EE, AtomeDiapositive = 0x03EF,
                   Notes = 0x03F0, PersistanceDiapositive = 0x03F3, ListeTextes = 0x0FF0,
                   EditionUtilisateur = 0x0FF5, RepertoirePersistance = 0x1772,
                   ReferenceTexte = 0x0F9E, Caracteres = 0x0FA0, Octets = 0x0FA8;
}

// A record header once decoded. The data is the half-open range [debut, fin) of offsets in the
// stream; for a container, that range is itself a series of records.
struct Enregistrement {
  uint16_t instance = 0, type = 0;
  bool conteneur = false;
  size_t debut = 0, fin = 0;  // the record's data
};

// Decodes the 8-byte header at p and accepts the record only if its data ends by limite. With 0F
// 00 F0 0F 10 00 00 00 at p = 100: instance 0, container, type 0x0FF0, data from 108 to 124. On
// success fin is at least p + 8, so loops that continue at fin always advance. On failure e may be
// partly overwritten.
bool lireEnregistrement(const std::string& s, size_t p, size_t limite, Enregistrement& e) {
  if (p + 8 > limite || limite > s.size()) return false;
  uint16_t vi = le16(s, p);
  e.instance = uint16_t(vi >> 4);
  e.conteneur = (vi & 0x0F) == 0x0F;
  e.type = le16(s, p + 2);
  // Held in 64 bits so that adding a damaged length near 4 GiB cannot wrap around and pass the
  // test below.
  uint64_t n = le32(s, p + 4);
  e.debut = p + 8;
  if (e.debut + n > limite) return false;
  e.fin = e.debut + size_t(n);
  return true;
}

// What a slide shows: its texts in order; a reference stands for the placeholder text
// of that index kept in the slide list.
struct Element {
  std::u16string texte;
  // -1 marks an element that carries its own text; otherwise texte is empty and this is a
  // zero-based index into the texts of the slide.
  long reference = -1;
};

std::u16string texteAtome(const std::string& s, const Enregistrement& e) {
  std::u16string t;
  if (e.type == ppt::Caracteres) {
    // Stops before an odd last byte, which cannot form a UTF-16 unit.
    for (size_t p = e.debut; p + 1 < e.fin; p += 2) t += char16_t(le16(s, p));
  } else {  // 8-bit text holds the low bytes of its characters
    for (size_t p = e.debut; p < e.fin; ++p) t += char16_t(uint8_t(s[p]));
  }
  return t;
}

// Text atoms and placeholder references inside [debut, fin), in order.
void elements(const std::string& s, size_t debut, size_t fin, int profondeur, std::vector<Element>& r) {
  // Bounds the recursion on a damaged or deeply nested stream; containers below this depth are
  // skipped.
  if (profondeur > 64) return;
  Enregistrement e;
  // Each level has its own e, so the recursive call cannot disturb the position this loop resumes
  // from. The first record that does not fit ends the level.
  for (size_t p = debut; lireEnregistrement(s, p, fin, e); p = e.fin) {
    if (e.conteneur)
      elements(s, e.debut, e.fin, profondeur + 1, r);
    else if (e.type == ppt::Caracteres || e.type == ppt::Octets)
      r.push_back({texteAtome(s, e), -1});
    else if (e.type == ppt::ReferenceTexte && e.fin - e.debut >= 4)
      r.push_back({{}, long(le32(s, e.debut))});
  }
}

void emettre(const std::u16string& texte, Paragraphes& p) {
  if (texte == u"*") return;  // the stand-in of a slide number or date field
  // One text may hold several paragraphs: "A\rB" plus a 0x0B and "C" gives three chunks, the last
  // one through the finir() after the loop.
  for (char16_t c : texte) {
    if (c == u'\r' || c == 0x0B)
      p.finir();
    else
      p.ajouter(c < 0x20 && c != u'\t' ? u' ' : c);
  }
  p.finir();
}

// Reads a presentation through two tables filled by repertoire(): docRef_, the persist identifier
// of the document record, and positions_, which turns such identifiers into stream offsets. lire()
// follows them slide by slide; lireTout() needs neither. The strings are not copied and must
// outlive the reader.
class LecteurPpt {
 public:
  LecteurPpt(const std::string& flux, const std::string* utilisateur) : s_(flux), utilisateur_(utilisateur) {}

  // False, before anything is written, when the structure cannot be followed.
  bool lire(Paragraphes& p) {
    // Must come first: the lookups below depend on the directory and on docRef_.
    if (!repertoire()) return false;
    Enregistrement doc;
    if (!enregistrement(docRef_, ppt::Document, doc)) return false;
    // The slide list (instance 0) names the slides in order, each followed by the
    // text of its placeholders.
    struct Diapo {
      uint32_t persistance;
      std::vector<std::u16string> textes;
    };
    std::vector<Diapo> diapos;
    // The notes list (instance 2) gives the persist object of each notes page by its
    // identifier, which is what a slide names.
    std::unordered_map<uint32_t, uint32_t> pagesNotes;
    Enregistrement e;
    for (size_t q = doc.debut; lireEnregistrement(s_, q, doc.fin, e); q = e.fin) {
      if (e.type != ppt::ListeTextes || (e.instance != 0 && e.instance != 2)) continue;
      Enregistrement a;
      // Order carries the meaning here: text atoms belong to the last slide entry read before
      // them, and their rank becomes the index that references use. Text ahead of the first entry
      // is ignored.
      for (size_t r = e.debut; lireEnregistrement(s_, r, e.fin, a); r = a.fin) {
        if (a.type == ppt::PersistanceDiapositive && a.fin - a.debut >= 16) {
          if (e.instance == 2)
            pagesNotes.emplace(le32(s_, a.debut + 12), le32(s_, a.debut));
          else
            diapos.push_back({le32(s_, a.debut), {}});
        } else if ((a.type == ppt::Caracteres || a.type == ppt::Octets) && !diapos.empty() &&
                   e.instance == 0) {
          diapos.back().textes.push_back(texteAtome(s_, a));
        }
      }
    }
    // Nothing has been emitted yet, so the caller can still fall back to lireTout() without
    // duplicating text.
    if (diapos.empty()) return false;
    for (const Diapo& d : diapos) {
      Enregistrement diapo;
      std::vector<Element> vus;
      uint32_t notes = 0;
      // If the slide record cannot be found, vus stays empty and the texts of the slide list are
      // still written by the loop over unreferenced texts.
      if (enregistrement(d.persistance, ppt::Diapositive, diapo)) {
        elements(s_, diapo.debut, diapo.fin, 0, vus);
        Enregistrement a;
        // The identifier of the notes page is at offset 16 of this atom, hence the minimum of 20
        // bytes. It stays 0 when there is no such atom.
        for (size_t q = diapo.debut; lireEnregistrement(s_, q, diapo.fin, a); q = a.fin)
          if (a.type == ppt::AtomeDiapositive && a.fin - a.debut >= 20) notes = le32(s_, a.debut + 16);
      }
      // Keeps each listed text from being written twice. With texts A, B, C and a slide showing
      // reference 1, its own text X, then reference 1 again, the output is B, X, A, C.
      std::set<long> referencees;
      for (const Element& el : vus) {
        if (el.reference < 0) {
          emettre(el.texte, p);
        } else if (size_t(el.reference) < d.textes.size() && referencees.insert(el.reference).second) {
          emettre(d.textes[size_t(el.reference)], p);
        }
      }
      // Listed texts that no shape referred to follow in list order, so they are not lost.
      for (size_t i = 0; i < d.textes.size(); ++i)
        if (!referencees.count(long(i))) emettre(d.textes[i], p);
      Enregistrement n;
      auto page = pagesNotes.find(notes);
      if (notes != 0 && page != pagesNotes.end() && enregistrement(page->second, ppt::Notes, n)) {
        std::vector<Element> textes;
        elements(s_, n.debut, n.fin, 0, textes);
        // References are skipped because no text list is collected for notes pages.
        for (const Element& el : textes)
          if (el.reference < 0) emettre(el.texte, p);
      }
    }
    return true;
  }

  // Every text atom of the stream in file order, when the structure is damaged.
  void lireTout(Paragraphes& p) {
    std::vector<Element> textes;
    elements(s_, 0, s_.size(), 0, textes);
    // Unresolved references can be dropped: the texts kept in the slide list are atoms too, and
    // this walk meets them directly.
    for (const Element& el : textes)
      if (el.reference < 0) emettre(el.texte, p);
  }

 private:
  // The persist directory, newest edit first: an object saved again later has its
  // newest position.
  bool repertoire() {
    if (!utilisateur_) return false;
    // Offset of the newest edit record in the main stream; each edit then gives the offset of the
    // one before it.
    uint32_t edition = le32(*utilisateur_, 16);
    std::set<uint32_t> vues;
    bool premiere = true;
    // An offset seen twice ends the walk, so a chain that loops cannot run forever; the size test
    // caps its length.
    while (vues.insert(edition).second && vues.size() < 10000) {
      Enregistrement e;
      // A broken first edit means failure, but once one edit has been read a broken older one
      // merely ends the walk and what was gathered is used.
      if (!lireEnregistrement(s_, edition, s_.size(), e) || e.type != ppt::EditionUtilisateur ||
          e.fin - e.debut < 20)
        return !premiere;
      // Only the newest edit decides which object is the document.
      if (premiere) docRef_ = le32(s_, e.debut + 16);
      premiere = false;
      Enregistrement rep;
      uint32_t offsetRep = le32(s_, e.debut + 12);
      if (lireEnregistrement(s_, offsetRep, s_.size(), rep) && rep.type == ppt::RepertoirePersistance) {
        for (size_t q = rep.debut; q + 4 <= rep.fin;) {
          uint32_t entete = le32(s_, q);
          // The low 20 bits are the first identifier, the high 12 the number of offsets that
          // follow. 0x00300005 announces three, for objects 5, 6 and 7.
          uint32_t id = entete & 0xFFFFF, n = entete >> 20;
          q += 4;
          // emplace() leaves an existing entry alone, and since the walk goes from newest to
          // oldest, the latest position of each object wins.
          for (uint32_t k = 0; k < n && q + 4 <= rep.fin; ++k, q += 4) positions_.emplace(id + k, le32(s_, q));
        }
      }
      uint32_t precedente = le32(s_, e.debut + 8);
      if (precedente == 0) break;
      edition = precedente;
    }
    return !premiere;
  }

  // The type check rejects an offset that leads to some other valid record. On failure the content
  // of e must not be used.
  bool enregistrement(uint32_t persistance, uint16_t type, Enregistrement& e) {
    auto it = positions_.find(persistance);
    return it != positions_.end() && lireEnregistrement(s_, it->second, s_.size(), e) && e.type == type;
  }

  const std::string& s_;
  const std::string* utilisateur_;
  std::unordered_map<uint32_t, uint32_t> positions_;
  uint32_t docRef_ = 0;
};

void extrairePowerpoint(const ConteneurOle& ole, TexteConverti& sortie) {
  auto flux = ole.lireFlux("PowerPoint Document");
  if (!flux) illisible("aucun flux PowerPoint Document");
  if (ole.contient("EncryptedSummary"))
    throw ErreurConversion(etape::MotDePasse, raison::MotDePasse, "présentation chiffrée");
  auto utilisateur = ole.lireFlux("Current User", 1 << 20);
  // Both streams stay alive in this function during the call, as the reader only refers to them.
  // Without "Current User" the text is read in file order.
  extrairePowerpointFlux(*flux, utilisateur ? &*utilisateur : nullptr, sortie);
}

}  // namespace

void extrairePowerpointFlux(const std::string& flux, const std::string* utilisateur, TexteConverti& sortie) {
  Paragraphes p(sortie);
  LecteurPpt lecteur(flux, utilisateur);
  // lire() gives up before writing anything when the structure cannot be followed.
  if (!lecteur.lire(p)) lecteur.lireTout(p);
}

void extraireOffice97(const std::filesystem::path& chemin, TexteConverti& sortie) {
  if (!ConteneurOle::estConteneur(chemin)) {
    // The error_code overload does not throw, so a path that cannot be examined is also reported
    // as not found.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(chemin, ec))
      throw ErreurConversion(etape::Aucune, raison::NonCharge, "fichier introuvable");
    illisible("pas un conteneur de document Office 97-2003");
  }
  std::unique_ptr<ConteneurOle> ole;
  try {
    ole = std::make_unique<ConteneurOle>(chemin);
  } catch (const std::exception& e) {
    illisible(std::string("conteneur endommagé : ") + e.what());
  }
  // A container with neither kind of stream ends up in the PowerPoint branch, which reports the
  // absent stream.
  if (ole->contient("WordDocument"))
    extraireWord(*ole, sortie);
  else
    extrairePowerpoint(*ole, sortie);
}

std::string versionGsf() {
  return "libgsf " + std::to_string(libgsf_major_version) + "." + std::to_string(libgsf_minor_version) +
         "." + std::to_string(libgsf_micro_version);
}

}  // namespace varlen
