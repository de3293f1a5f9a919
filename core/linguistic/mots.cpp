/*
 * Turns the lexicon's 16-bit codes into category records, and those records into labels and
 * display text. DecoderCode splits a code by its class bits; the label functions then add the
 * resulting fields to message numbers, so a value changed in the decoder changes the label shown.
 * A detail field left at 0 adds no label. fixerGerondif and FormeAffichee work on decoded words:
 * one reduces the readings to one, the other rebuilds the spelling.
 */
#include "linguistic/mots.hpp"

#include "frame/catalogue.hpp"
#include "frame/encodage.hpp"

namespace varlen {

namespace {
// Catalogue numbers of the labels (statistics index + 89 for most of them).
constexpr int kMsgAmbiguite = 89;
constexpr int kMsgAuxiliaire = 92;
constexpr int kMsgSousVerbe = 92;     // + 1..4: Factif .. Performatif
constexpr int kMsgMode = 98;          // + 1..6: Indicatif .. Autres modes
// The base itself is not a tense: 98 + 6 gives 104 for the last mode, and the tenses start at 105.
constexpr int kMsgTemps = 104;        // + 1..4: Présent .. Autres temps
constexpr int kMsgSousConnecteur = 109;  // + 1..10
constexpr int kMsgSousModalisation = 121;  // + 1..7
constexpr int kMsgSousPronom = 144;   // + 1..5
constexpr int kMsgSousAdjectif = 150;  // + 1..4
constexpr int kMsgFrancaisFondamental = 129;
constexpr int kMsgGerondif = 167;
}  // namespace

// Bits 8 to 11 choose the class, and the meaning of the low byte depends on it. Example: 0x0141 is
// class 1 with low byte 0x41, so sousCode becomes 2, attribut2 becomes 1 and attribut3 becomes 4,
// the reading that fixerGerondif looks for.
CategorieMot DecoderCode(uint16_t v) {
  CategorieMot c;
  const int classe = (v >> 8) & 0x0F;
  const int bas = v & 0xFF;
  switch (classe) {
    case 1: {
      c.code = code::Verbe;
      c.sousCode = uint8_t((v & 3) + 1);
      c.attribut2 = uint8_t(((v >> 2) & 3) + 1);
      const int b45 = (v >> 4) & 3;
      const bool b6 = (v & 0x40) != 0;
      // Bit 6 outranks bits 4 and 5 unless both of these are set: bit 6 alone or with one of them
      // gives 4, all three give 5, and bits 4 and 5 without bit 6 give 6.
      if (b6 && b45 == 3)
        c.attribut3 = 5;
      else if (b6)
        c.attribut3 = 4;
      else if (b45 == 3)
        c.attribut3 = 6;
      else if (b45 == 1)
        c.attribut3 = 2;
      else if (b45 == 2)
        c.attribut3 = 3;
      else
        c.attribut3 = 1;
      if (v & 0x80) c.drapeaux |= drapeau::Auxiliaire;
      break;
    }
    case 3:
      c.code = code::Modalisation;
      if (bas >= 1 && bas <= 7) c.sousCode = uint8_t(bas);
      break;
    case 2: {
      // The lexicon numbers some connectors in another order than the labels: 2, 3 and 4 become 3,
      // 4 and 2, while 5 and 6 change places.
      static constexpr uint8_t kOrdre[11] = {0, 1, 3, 4, 2, 6, 5, 7, 8, 9, 10};
      c.code = code::Connecteur;
      if (bas >= 1 && bas <= 10) c.sousCode = kOrdre[bas];
      break;
    }
    case 4:
      c.code = code::Adjectif;
      // Anything outside 1 to 3 falls to 4, so a decoded adjective always has a sub-label.
      c.sousCode = (bas >= 1 && bas <= 3) ? uint8_t(bas) : 4;
      break;
    case 5: {
      c.code = code::Pronom;
      // The low byte holds two numbers: 0x23 gives sousCode 3 and person 2. Out-of-range values
      // leave 0.
      const int sous = bas & 0x0F;
      c.sousCode = (sous >= 1 && sous <= 5) ? uint8_t(sous) : 0;
      const int personne = (bas >> 4) & 0x0F;
      if (personne >= 1 && personne <= 7) c.attribut2 = uint8_t(personne);
      if (v & 0x2000) c.attribut3 = 1;
      break;
    }
    case 6:
      if (bas == 1) {
        c.code = code::Determinant;
      } else {
        c.code = code::Preposition;
        if (v & 0x1000) c.attribut2 = 1;
      }
      if (v & 0x2000) c.attribut3 |= 1;
      break;
    case 8:
      // Class 8 of the lexicon is not the noun code 8 of the record: nouns come from the default
      // branch.
      c.code = code::SansRole;
      break;
    default:
      c.code = code::Substantif;
      // The lowest set bit wins, so 0x30 gives 1 and not 2.
      if (v & 0x10)
        c.attribut3 |= 1;
      else if (v & 0x20)
        c.attribut3 |= 2;
      else if (v & 0x40)
        c.attribut3 |= 3;
      break;
  }
  if (v & 0x4000) c.drapeaux |= drapeau::FrancaisFondamental;
  if (v & 0x8000) c.drapeaux |= drapeau::Ambigu;
  return c;
}

int messageLibellePrincipal(uint8_t codeCategorie) {
  switch (codeCategorie) {
    case code::Verbe: return 132;
    case code::Modalisation: return 121;
    case code::Connecteur: return 109;
    case code::Adjectif: return 140;
    case code::Pronom: return 141;
    case code::Preposition: return 142;
    case code::Determinant: return 150;
    default: return 143;
  }
}

std::string libelleCourt(const CategorieMot& c, Catalogue& cat) {
  return " (" + cat.message(messageLibellePrincipal(c.code)) + ")";
}

std::string libelleLong(const CategorieMot& c, Catalogue& cat, bool details) {
  std::string s = "   (";
  if (c.drapeaux & drapeau::Ambigu) s += " " + cat.message(kMsgAmbiguite);
  auto ajouter = [&](int numero) { s += " " + cat.message(numero); };
  switch (c.code) {
    case code::Verbe:
      ajouter(132);
      if (c.sousCode >= 1 && c.sousCode <= 4) ajouter(kMsgSousVerbe + c.sousCode);
      if (details) {
        if (c.drapeaux & drapeau::Gerondif) {
          ajouter(kMsgGerondif);
        } else {
          // The range tests keep a value without a label from reaching a neighbour's message,
          // since the number blocks lie side by side.
          if (c.attribut3 >= 1 && c.attribut3 <= 6) ajouter(kMsgMode + c.attribut3);
          if (c.attribut2 >= 1 && c.attribut2 <= 4) ajouter(kMsgTemps + c.attribut2);
        }
      }
      if (c.drapeaux & drapeau::Auxiliaire) ajouter(kMsgAuxiliaire);
      break;
    case code::Modalisation:
      ajouter(121);
      if (c.sousCode >= 1 && c.sousCode <= 7) ajouter(kMsgSousModalisation + c.sousCode);
      break;
    case code::Connecteur:
      ajouter(109);
      if (c.sousCode >= 1 && c.sousCode <= 10) ajouter(kMsgSousConnecteur + c.sousCode);
      break;
    case code::Adjectif:
      ajouter(140);
      if (c.sousCode >= 1 && c.sousCode <= 4) ajouter(kMsgSousAdjectif + c.sousCode);
      break;
    case code::Pronom:
      ajouter(141);
      if (c.sousCode >= 1 && c.sousCode <= 5) ajouter(kMsgSousPronom + c.sousCode);
      break;
    case code::Preposition: ajouter(142); break;
    case code::Determinant: ajouter(150); break;
    case code::Inconnu:
    case code::Substantif: ajouter(143); break;
    case code::SansRole: s += " ???"; break;
    default:
      if (c.drapeaux & drapeau::FrancaisFondamental) ajouter(kMsgFrancaisFondamental);
      break;
  }
  s += " )";
  return s;
}

bool motOutilCodePreposition(std::string_view f) {
  return f == "ne" || f == "n" || f == "que" || f == "qu" || f == "t";
}

bool fixerGerondif(MotProposition& m) {
  for (int r = 0; r <= m.derniereLecture && r < MAX_LECTURES; ++r) {
    const CategorieMot& c = m.lectures[r];
    if (c.code != code::Verbe || c.attribut3 != 4 || c.attribut2 != 1) continue;
    // The copy is needed because c refers to a slot of lectures, and the slots are overwritten
    // below.
    CategorieMot g = c;
    g.drapeaux = uint16_t((g.drapeaux & ~drapeau::Ambigu) | drapeau::Gerondif);
    m.lectures[0] = g;
    for (int k = 1; k < MAX_LECTURES; ++k) m.lectures[k] = CategorieMot{};
    m.derniereLecture = 0;
    return true;
  }
  return false;
}

std::string FormeAffichee(std::string_view texte, const AttributsMot& a, bool garderUnderscore) {
  std::string s(texte.substr(0, 79));
  if (a.casse == 2) {
    s = enMajuscules(s);
  } else if (a.casse != 0 && !s.empty()) {
    s[0] = char(majuscule1252(uint8_t(s[0])));
    if (a.categorie.estNom())
      for (size_t i = 1; i < s.size(); ++i)
        if (s[i - 1] == '&' || s[i - 1] == '-' || s[i - 1] == '_')
          s[i] = char(majuscule1252(uint8_t(s[i])));
  }
  const size_t p = a.apostrophe;
  // For aujourd_hui the position is 7, the underscore itself, which is simply overwritten. This
  // step must come before underscores turn into spaces, because it looks for one just before the
  // position.
  if (p != 0 && p < 78) {
    // The apostrophe was absorbed when the compound was joined: put it back after the
    // joint, dropping the "_" that stood for it.
    if (p >= s.size()) s.resize(p);  // the character after the position is NUL: cut there
    if (s.size() < p + 1) s.resize(p + 1);
    s[p] = '\'';
    if (p >= 1 && s[p - 1] == '_') s.erase(p - 1, 1);
  }
  if (!garderUnderscore)
    for (char& c : s)
      if (c == '_') c = ' ';
  if (s.size() > 79) s.resize(79);
  return s;
}

}  // namespace varlen
