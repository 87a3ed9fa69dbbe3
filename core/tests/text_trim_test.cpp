// Trimming the blanks of fixed-width texts.
#include "core/text_trim.h"

#include <string>
#include <string_view>

#include <gtest/gtest.h>

namespace {

TEST(Trim, Drops_Blanks_At_Both_Ends_Only) {
  struct Case {
    std::string_view text;
    std::string_view blanks;
    std::string trimmed;
  };
  using namespace std::literals;
  const Case cases[] = {
      {"", " ", ""},
      {"    ", " ", ""},
      {"Vega", " ", "Vega"},
      {"  alpha Lyr  ", " ", "alpha Lyr"},           // inner blanks stay
      {"\tRigel \r\n", " ", "\tRigel \r\n"},          // only the space unless told
      {"\tRigel \r\n", " \t\r\n", "Rigel"},
      {" \t\r\n", " \t\r\n", ""},
      {"R Leo\0\0  "sv, " \0"sv, "R Leo"},             // names padded with NULs
      {"\0 T CrB"sv, " \0"sv, "T CrB"},
      {"a\0b"sv, " ", "a\0b"s},                        // a NUL inside is kept
  };
  for (const Case& c : cases)
    EXPECT_EQ(mv::Trim(c.text, c.blanks), c.trimmed) << '"' << std::string(c.text) << '"';
  EXPECT_EQ(mv::Trim(std::string("  x ")), "x");  // the space alone by default
}

}  // namespace
