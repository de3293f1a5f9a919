// Windows-1252, the character set of every text inside the core, and its conversion
// at the edges (UTF-8 for files names, the console, JSON and the window program).
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace varlen {

// Unicode code point of a Windows-1252 byte. The five bytes that code page 1252
// leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the C1 controls of the
// same value, so that a round trip keeps them.
char32_t ansiVersUnicode(uint8_t c);

// Windows-1252 byte of a code point with the best-fit rule of the loader: the
// character itself where code page 1252 has it, the closest unaccented letter where
// there is one, "#" for the C1 controls 0x80..0x9F, "?" otherwise.
uint8_t unicodeVersAnsi(char32_t u);

std::string ansiVersUtf8(std::string_view ansi);
// Decodes UTF-8 (RFC 3629) and maps every code point through unicodeVersAnsi;
// invalid sequences become "?", code points above U+FFFE become "#".
std::string utf8VersAnsi(std::string_view utf8);
// True when the bytes are well-formed UTF-8.
bool estUtf8Valide(std::string_view octets);

// Text from outside whose character set is not declared (configuration values, texts
// sent by another program): well-formed UTF-8 is read as UTF-8, anything else as
// Windows-1252.
std::string texteExterneEnAnsi(std::string_view texte);
std::string texteExterneEnUtf8(std::string_view texte);

// Windows-1252 case tables: ASCII letters, Š Œ Ž Ÿ and À..Þ except ×.
uint8_t minuscule1252(uint8_t c);
uint8_t majuscule1252(uint8_t c);
bool estMajuscule1252(uint8_t c);
bool estMinuscule1252(uint8_t c);
std::string enMinuscules(std::string_view s);
std::string enMajuscules(std::string_view s);

}  // namespace varlen
