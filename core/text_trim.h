// Trimming the blanks that fixed-width texts (tables, files, fields) carry.
#pragma once

#include <string>
#include <string_view>

namespace mv {

// The text without its leading and trailing characters of `blanks` (the
// space alone unless told); "" when nothing else is left.
inline std::string Trim(std::string_view s, std::string_view blanks = " ") {
  const auto first = s.find_first_not_of(blanks);
  if (first == std::string_view::npos) return {};
  const auto last = s.find_last_not_of(blanks);
  return std::string(s.substr(first, last - first + 1));
}

}  // namespace mv
