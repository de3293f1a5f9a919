/*
 * Derives a document's type from its extension alone, without opening the file. The extensions
 * longer than three letters are tested before the table, whose comparison stops after the third
 * letter and would take ".pptx" for ".ppt".
 */
#include "intake/types_documents.hpp"

#include <filesystem>
#include <string>

#include "frame/encodage.hpp"

namespace varlen {

TypeDeDocument TypeDocument(std::string_view chemin) {
  const std::string ext = enMinuscules(std::filesystem::path(chemin).extension().string());
  // No extension, or a lone dot. A file named just ".txt" comes here too, since std::filesystem
  // gives it an empty extension.
  if (ext.size() < 2) return {};
  if (ext.size() - 1 > 10) return {typedoc::Brut, false};
  if (ext == ".text") return {typedoc::Texte, false};
  if (ext == ".pptx" || ext == ".ppsx") return {typedoc::Presentation, false};
  struct Entree {
    const char* ext;
    int code;
  };
  static constexpr Entree kTable[] = {
      {".txt", typedoc::Texte},        {".htm", typedoc::Html},
      {".xml", typedoc::Xml},          {".rtf", typedoc::Rtf},
      {".sgm", typedoc::Sgml},         {".asc", typedoc::TexteOem},
      {".tx8", typedoc::TexteOem},     {".mac", typedoc::TexteMacintosh},
      {".doc", typedoc::Word},         {".pdf", typedoc::Pdf},
      {".ppt", typedoc::Powerpoint},   {".odt", typedoc::OdfTexte},
      {".odp", typedoc::OdfPresentation}, {".xps", typedoc::Xps},
      {".swf", typedoc::Flash},        {".xls", typedoc::Classeur},
      {".scn", typedoc::Scenario},     {".idt", typedoc::Index},
      {".mit", typedoc::IndexMots},    {".mft", typedoc::IndexMots},
      {".mvi", typedoc::IndexMots},    {".dlm", typedoc::Delimiteurs},
  };
  // The cut keeps the dot and three letters; a shorter extension such as ".c" stays whole.
  const std::string_view coupe = std::string_view(ext).substr(0, 4);
  for (const Entree& e : kTable)
    if (coupe == e.ext) return {e.code, false};
  return {};
}

}  // namespace varlen
