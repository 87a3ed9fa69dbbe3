// Numbers written and read the same way whatever the computer's language:
// no setting of the C library's locale changes them, so that files, the
// program's working texts and the values read from what was typed never
// depend on it. Plain C++, no toolkit: the computation libraries use it.
// The decimal mark the navigator sees is decided apart (number_format.h).
#pragma once

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <limits>
#include <string>
#include <string_view>
#include <system_error>

namespace mv {

// `decimals` digits after a point, rounded as printf's "%.*f" rounds in the
// C locale: "-12.50", "0.1", "inf".
inline std::string Plain_Fixed(double value, int decimals) {
  char buf[400];  // every double's integer digits and the decimals asked for
  const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed,
                                 std::clamp(decimals, 0, 60));
  if (res.ec != std::errc()) return {};
  return std::string(buf, res.ptr);
}

// The same with `mark` in place of the point: "-12,50".
inline std::string Fixed_With_Mark(double value, int decimals, std::string_view mark) {
  std::string s = Plain_Fixed(value, decimals);
  const std::size_t point = s.find('.');
  if (point != std::string::npos) s.replace(point, 1, mark);
  return s;
}

// The number a text starts with: blanks skipped, then an optional sign,
// digits and at most one decimal mark, a point or a comma (a navigator may
// type either); reading stops at the first other character. 0 when the
// text starts with no digit; one too large for a double is the largest
// double of its sign, one too small 0. `used`, when given, receives how
// many characters were read (0 when no digit was).
inline double Number_Value(std::string_view text, std::size_t* used = nullptr) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  std::string plain;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    if (text[i] == '-') plain += '-';
    ++i;
  }
  bool mark = false, digits = false;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c >= '0' && c <= '9') {
      plain += c;
      digits = true;
    } else if ((c == '.' || c == ',') && !mark) {
      plain += '.';
      mark = true;
    } else {
      break;
    }
  }
  if (used) *used = digits ? i : 0;
  if (!digits) return 0.0;
  double v = 0.0;
  const auto res = std::from_chars(plain.data(), plain.data() + plain.size(), v, std::chars_format::fixed);
  if (res.ec == std::errc::result_out_of_range) {
    const std::size_t whole_end = std::min(plain.find('.'), plain.size());
    v = plain.find_first_of("123456789") < whole_end ? std::numeric_limits<double>::max() : 0.0;
    if (plain[0] == '-') v = -v;
  }
  return v;
}

}  // namespace mv
