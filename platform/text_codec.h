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

// A digit of any script read as the one the keys of every other computer
// type: each decimal digit of Unicode (Thai "๒", Devanagari "२", Bengali,
// Arabic-Indic, Persian, fullwidth "２" ...) as '0'..'9'. The marks typed
// beside such digits are read too: the Arabic decimal separator (U+066B)
// and the fullwidth full stop as the point, the fullwidth plus and minus
// as the signs, and so the minus sign itself (U+2212, as keyboards and
// character maps type it) and the heavy and small minus signs. Any other
// character stays as it is. Every key typed goes through it, so that
// every field reads a digit as the digit it is and a minus as the minus.
char32_t Western_Digit_Of(char32_t c);

// The text without the marks that set a right-to-left word apart in a
// text (U+2066..U+2069, Isolated_If_Right_To_Left): the word as typed.
std::string Without_Isolates(std::string_view utf8);

// Letters upper- and lower-cased by the rules of English, whatever the
// computer's language (under Turkish rules the C library leaves "i" and
// "I" as they are, having no one-byte capital dotted I): for the program's
// own texts, star names, designations and file and font names. Bytes other
// than 'a'..'z' and 'A'..'Z' stay as they are, so UTF-8 passes unchanged.
char English_Upper(char c);
char English_Lower(char c);
std::string English_Upper(std::string s);
std::string English_Lower(std::string s);

// Whether `bytes` are UTF-8 text: every character whole, shortest, and
// no surrogate or code point past U+10FFFF. A file's name need not be (a
// name another system wrote, bytes 0xFF 0xFE).
bool Is_Utf8_Text(std::string_view bytes);
// A name as the system gives it, shown: its text as it stands, and each
// byte that is no part of a character as \xHH ("\xFF\xFE.Voy"), so that
// two such names never look alike, as they would with a mark for each.
std::string Shown_Name(std::string_view bytes);

// Decodes UTF-8 into code points (malformed sequences give U+FFFD) and back.
std::u32string Utf8_To_U32(std::string_view utf8);
std::string U32_To_Utf8(std::u32string_view text);

}  // namespace mv
