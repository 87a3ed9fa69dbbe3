#include "platform/text_codec.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

namespace mv {

namespace {

// 0x80 .. 0x9F; the undefined bytes keep their own number.
constexpr char32_t kHigh[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

void Append_Utf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// The character UTF-8 begins `s` (not empty) with, and how many bytes it
// takes: a sequence that is no character is U+FFFD, of one byte where it
// breaks off, of the whole sequence where it is whole but names no
// character (too long a form, a surrogate, past U+10FFFF).
struct Utf8_Character {
  char32_t code = 0;
  std::size_t length = 1;
  bool valid = false;
};
Utf8_Character First_Character(std::string_view s) {
  const unsigned char b = static_cast<unsigned char>(s[0]);
  int extra;
  char32_t c, min;
  if (b < 0x80) return {b, 1, true};
  if ((b & 0xE0) == 0xC0) { c = b & 0x1F; extra = 1; min = 0x80; }
  else if ((b & 0xF0) == 0xE0) { c = b & 0x0F; extra = 2; min = 0x800; }
  else if ((b & 0xF8) == 0xF0) { c = b & 0x07; extra = 3; min = 0x10000; }
  else return {U'\uFFFD', 1, false};
  for (int k = 1; k <= extra; ++k) {
    const std::size_t i = static_cast<std::size_t>(k);
    if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return {U'\uFFFD', 1, false};
    c = (c << 6) | (static_cast<unsigned char>(s[i]) & 0x3F);
  }
  const std::size_t length = static_cast<std::size_t>(extra) + 1;
  if (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return {U'\uFFFD', length, false};
  return {c, length, true};
}

}  // namespace

char32_t Cp1252_To_Unicode(unsigned char b) {
  if (b >= 0x80 && b <= 0x9F) return kHigh[b - 0x80];
  return b;
}

int Unicode_To_Cp1252(char32_t c) {
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<int>(c);
  for (int i = 0; i < 32; ++i)
    if (kHigh[i] == c) return 0x80 + i;
  return -1;
}

bool Cp1252_Is_Printable(int b) {
  if (b >= 0x20 && b <= 0x7E) return true;
  if (b < 0x80 || b > 0xFF) return false;
  return b != 0x81 && b != 0x8D && b != 0x8F && b != 0x90 && b != 0x9D;
}

char32_t Western_Digit_Of(char32_t c) {
  // The zero of each script's run of ten decimal digits (Unicode 15's
  // general category Nd), in order.
  static constexpr char32_t zeros[] = {
      0x0660,  0x06F0,  0x07C0,  0x0966,  0x09E6,  0x0A66,  0x0AE6,  0x0B66,  0x0BE6,  0x0C66,  0x0CE6,
      0x0D66,  0x0DE6,  0x0E50,  0x0ED0,  0x0F20,  0x1040,  0x1090,  0x17E0,  0x1810,  0x1946,  0x19D0,
      0x1A80,  0x1A90,  0x1B50,  0x1BB0,  0x1C40,  0x1C50,  0xA620,  0xA8D0,  0xA900,  0xA9D0,  0xA9F0,
      0xAA50,  0xABF0,  0xFF10,  0x104A0, 0x10D30, 0x11066, 0x110F0, 0x11136, 0x111D0, 0x112F0, 0x11450,
      0x114D0, 0x11650, 0x116C0, 0x11730, 0x118E0, 0x11950, 0x11C50, 0x11D50, 0x11DA0, 0x11F50, 0x16A60,
      0x16AC0, 0x16B50, 0x1D7CE, 0x1D7D8, 0x1D7E2, 0x1D7EC, 0x1D7F6, 0x1E140, 0x1E2F0, 0x1E4F0, 0x1E950,
      0x1FBF0};
  switch (c) {
    case 0x2212:  // − the minus sign
    case 0x2796:  // ➖ the heavy minus sign
    case 0xFE63:  // ﹣ the small hyphen-minus
      return U'-';
    default: break;
  }
  if (c < zeros[0]) return c;
  const char32_t* after = std::upper_bound(std::begin(zeros), std::end(zeros), c);
  const char32_t zero = *(after - 1);
  if (c - zero < 10) return U'0' + (c - zero);
  switch (c) {
    case 0x066B:  // ٫ the Arabic decimal separator
    case 0xFF0E:  // ． the fullwidth full stop
      return U'.';
    case 0xFF0B: return U'+';
    case 0xFF0D: return U'-';
    default: return c;
  }
}

std::string Without_Isolates(std::string_view utf8) {
  std::u32string t = Utf8_To_U32(utf8);
  std::erase_if(t, [](char32_t c) { return c >= 0x2066 && c <= 0x2069; });
  return U32_To_Utf8(t);
}

char English_Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
char English_Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
std::string English_Upper(std::string s) {
  for (char& c : s) c = English_Upper(c);
  return s;
}
std::string English_Lower(std::string s) {
  for (char& c : s) c = English_Lower(c);
  return s;
}

std::u32string Utf8_To_U32(std::string_view s) {
  std::u32string out;
  out.reserve(s.size());
  while (!s.empty()) {
    const Utf8_Character c = First_Character(s);
    out += c.code;
    s.remove_prefix(c.length);
  }
  return out;
}

std::string U32_To_Utf8(std::u32string_view t) {
  std::string out;
  out.reserve(t.size());
  for (char32_t c : t) Append_Utf8(out, c);
  return out;
}

std::string Cp1252_To_Utf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (char ch : bytes) Append_Utf8(out, Cp1252_To_Unicode(static_cast<unsigned char>(ch)));
  return out;
}

std::string Utf8_To_Cp1252(std::string_view utf8) {
  std::string out;
  for (char32_t c : Utf8_To_U32(utf8)) {
    int b = Unicode_To_Cp1252(c);
    out += b < 0 ? '?' : static_cast<char>(b);
  }
  return out;
}

bool Is_Utf8_Text(std::string_view bytes) {
  while (!bytes.empty()) {
    const Utf8_Character c = First_Character(bytes);
    if (!c.valid) return false;
    bytes.remove_prefix(c.length);
  }
  return true;
}

std::string Shown_Name(std::string_view bytes) {
  std::string shown;
  while (!bytes.empty()) {
    const Utf8_Character c = First_Character(bytes);
    std::size_t n = c.length;
    if (!c.valid) {
      char hex[5];
      std::snprintf(hex, sizeof hex, "\\x%02X", static_cast<unsigned char>(bytes[0]));
      shown += hex;
      n = 1;
    } else {
      shown.append(bytes.substr(0, n));
    }
    bytes.remove_prefix(n);
  }
  return shown;
}

}  // namespace mv
