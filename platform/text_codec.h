// Windows-1252 text, as stored in the program's files and resources, to and
// from the UTF-8 strings used everywhere else. Plain C++.
//
// All 256 bytes survive a round trip: the five bytes Windows-1252 leaves
// undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the control characters of
// the same number, as Windows itself maps them. Characters that Windows-1252
// cannot hold become "?"; malformed UTF-8 is read as U+FFFD and so becomes "?".
#pragma once

#include <string>
#include <string_view>

namespace mv {

std::string Cp1252_To_Utf8(std::string_view bytes);
std::string Utf8_To_Cp1252(std::string_view utf8);

// One character: the Unicode code point of a Windows-1252 byte, and the byte
// of a code point (-1 when Windows-1252 has none).
char32_t Cp1252_To_Unicode(unsigned char byte);
int Unicode_To_Cp1252(char32_t code_point);
// Whether a byte (0..255) stands for a printable character of the code
// page: neither a control character nor one of its five undefined bytes.
bool Cp1252_Is_Printable(int byte);

// Decodes UTF-8 into code points (malformed sequences give U+FFFD) and back.
std::u32string Utf8_To_U32(std::string_view utf8);
std::string U32_To_Utf8(std::u32string_view text);

}  // namespace mv
