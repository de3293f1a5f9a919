// Document types: the number derived from a document's extension that decides how
// its text is obtained (raw blocks, a block filter, or a whole-text converter).
#pragma once
#include <string_view>

#include "converters/types_document.hpp"

namespace varlen {

struct TypeDeDocument {
  int code = typedoc::Html;
  bool inconnu = true;  // no known extension: read as plain text from the first block on
  bool operator==(const TypeDeDocument&) const = default;
};

// Type of a document from its path. The extension is compared in any case on its first
// three letters (".html" is ".htm", ".docx" is ".doc"); ".text" is ".txt", and ".pptx"
// and ".ppsx" are recognised before the cut. A file without a known extension is of
// unknown type (code 2 with the unknown mark).
TypeDeDocument TypeDocument(std::string_view chemin);

}  // namespace varlen
