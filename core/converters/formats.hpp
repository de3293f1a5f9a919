// The whole-document converters, one per format. Each reads a file and appends its
// text to a TexteConverti chunk by chunk; a failure raises ErreurConversion.
#pragma once
#include <filesystem>
#include <string>

#include "converters/texte_converti.hpp"

namespace varlen {

void extrairePdf(const std::filesystem::path& chemin, TexteConverti& sortie);
// Word 2007 and later (DOCX): body, footnotes and endnotes, headers and footers.
void extraireDocx(const std::filesystem::path& chemin, TexteConverti& sortie);
// PowerPoint 2007 and later (PPTX, PPSX): slides in order, each with its notes.
void extrairePptx(const std::filesystem::path& chemin, TexteConverti& sortie);
void extraireOdt(const std::filesystem::path& chemin, TexteConverti& sortie);
void extraireOdp(const std::filesystem::path& chemin, TexteConverti& sortie);
// XPS and OpenXPS: the text of the glyph runs, page after page.
void extraireXps(const std::filesystem::path& chemin, TexteConverti& sortie);
// Office 97-2003 binary documents: Word (".doc") and PowerPoint (".ppt").
void extraireOffice97(const std::filesystem::path& chemin, TexteConverti& sortie);

// The text of a "PowerPoint Document" stream, with its "Current User" stream when
// there is one (nullptr otherwise). Public for the fuzz target.
void extrairePowerpointFlux(const std::string& flux, const std::string* utilisateur, TexteConverti& sortie);

// Name and version of the libraries the converters use.
std::string versionPoppler();
std::string versionLibzip();
std::string versionPugixml();
std::string versionGsf();

}  // namespace varlen
