/*
 * Builds explanation pages from catalogue message numbers and renders them as rich or plain text.
 * Each page builder picks a title and a list of codes for a function index or graph kind, and one
 * shared helper turns the codes into paragraphs through the text catalogue. The resulting page
 * holds its own strings, so rendering needs no catalogue. A separate mapping gives the help
 * context for a function index and must follow the same numbering as the page choice.
 */
#include "ui/explications.hpp"

#include <initializer_list>

#include "ui/messages_fenetre.hpp"
#include "ui/textes.hpp"

namespace varlen {

namespace {

// Paragraph codes: a positive number is a paragraph, a negative one a bullet line,
// and kAccole joins the next paragraph to the previous one.
constexpr int kAccole = 100000;

PageExplication page(const Textes& t, const QString& titre, std::initializer_list<int> codes) {
  PageExplication p;
  p.titre = titre;
  bool accoler = false;
  for (int c : codes) {
    if (c == kAccole) {
      accoler = true;
      continue;
    }
    // The joined text goes in with no separator and keeps the bullet state of the paragraph it
    // extends. Its code must be positive, because the sign is not removed here as it is below.
    if (accoler && !p.paragraphes.empty()) {
      p.paragraphes.back().texte += t.msg(c);
      accoler = false;
      continue;
    }
    p.paragraphes.push_back({t.msg(c < 0 ? -c : c), c < 0, false});
  }
  return p;
}

}  // namespace

QString PageExplication::html() const {
  QString h = QStringLiteral("<html><body style=\"font-size:9pt\">");
  bool dansListe = false;
  for (const Paragraphe& p : paragraphes) {
    // A list opens or closes only when the bullet state changes, so -354 to -357 share one list,
    // 1080 closes it and -345 starts another.
    if (p.puce && !dansListe) {
      h += QStringLiteral("<ul style=\"margin-top:0; margin-bottom:8px\">");
      dansListe = true;
    } else if (!p.puce && dansListe) {
      h += QStringLiteral("</ul>");
      dansListe = false;
    }
    if (p.puce) h += QStringLiteral("<li>") + p.texte.toHtmlEscaped() + QStringLiteral("</li>");
    else h += QStringLiteral("<p style=\"margin-bottom:8px\">") + p.texte.toHtmlEscaped() + QStringLiteral("</p>");
  }
  // A page that ends on a bullet has no later paragraph to close its list.
  if (dansListe) h += QStringLiteral("</ul>");
  return h + QStringLiteral("</body></html>");
}

// Unlike html(), this puts the title on the first line.
QString PageExplication::texte() const {
  QString s = titre + QLatin1Char('\n');
  for (const Paragraphe& p : paragraphes) s += (p.puce ? QStringLiteral("• ") : QString()) + p.texte + QLatin1Char('\n');
  return s;
}

PageExplication explicationAccueil(const Textes& t) {
  return page(t, t.msg(1073) + QStringLiteral("Varlen"), {1074, 1088, 1087, 1090});
}

PageExplication explicationFonction(const Textes& t, int i) {
  if (i < 0) return {};
  switch (i) {
    case 0:
      return page(t, t.msg(msg::Style),
                  {1079, -354, -355, -356, -357, 1080, -345, -346, -347, -348, 1081, 1085, 1082});
    case 1:
    case 2:
    case 3:
      return page(t, t.msg(1072), {1083, 1084, -307, -308, -300, 1086, 887, 1103});
    case 4:
      return page(t, t.msg(msg::Scenario), {1087, 1088, 1090, 1089, 1091});
    case 5:
      return page(t, t.msg(msg::Relations), {1092, 1093, 1094, 1095, 1096});
    case 6:
    case 7:
      return page(t, t.msg(743), {1097, 1098, -1109, -1111, -1112, -1110, -1113, 1099});
    case 8:
      // Gives 856 alone, then 1104 and 1105 as one paragraph.
      return page(t, t.msg(msg::Verbes), {856, 1104, kAccole, 1105, 1107, 887, 1096});
    case 9:
      return page(t, t.msg(msg::Adjectifs), {860, 1104, kAccole, 1106, 1108, 887, 1096});
    case 10:
      return page(t, t.msg(msg::Substantifs), {1104, 887, 1096, 1086});
    default:
      return page(t, t.msg(msg::Episodes), {1100, -889, -890, 1101, 1102, 1082, 571});
  }
}

PageExplication explicationGraphe(const Textes& t, int type) {
  const int nomKind[6] = {0, msg::Aires, msg::Etoile, msg::Repartition, msg::Episodes, msg::Acteurs};
  // Kinds outside 1 to 5 fall back to 1, so entry 0 of the table is never read.
  const int k = (type >= 1 && type <= 5) ? type : 1;
  const QString titre = t.msg(msg::Graphe) + QStringLiteral(" - ") + t.msg(nomKind[k]);
  switch (k) {
    case 2: return page(t, titre, {1130, 1131, 1128, 1129, 1091});
    case 3: return page(t, titre, {1132, 1133, 1134, 1135, 1091});
    case 4: return page(t, titre, {1136, 1137, 1138, 1139, 1129});
    case 5: return page(t, titre, {1246, 1247, 1248, 1249, 1250, 1129, 1091});
    default: return page(t, titre, {1126, 1127, 1128, 1129, 1091});
  }
}

int contexteAideFonction(int i) {
  if (i < 0) return AIDE_INDEX;
  if (i == 0) return 997;
  // The tests run in ascending order, so each needs only an upper bound: 2 fails the first two and
  // gives 916.
  if (i <= 3) return 916;
  if (i == 4) return 963;
  if (i == 5) return 920;
  if (i <= 9) return 943;
  return 700;
}

}  // namespace varlen
