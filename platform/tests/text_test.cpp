// Windows-1252 conversion and number patterns.
#include <gtest/gtest.h>

#include <clocale>
#include <limits>
#include <string>

#include "platform/environment.h"
#include "platform/number_format.h"
#include "platform/text_codec.h"
#include "platform/tests/system_languages.h"

namespace mv {
namespace {

TEST(Cp1252, EveryByteSurvivesARoundTrip) {
  std::string all;
  for (int b = 1; b < 256; ++b) all += static_cast<char>(b);
  EXPECT_EQ(Utf8_To_Cp1252(Cp1252_To_Utf8(all)), all);
}

TEST(Cp1252, HighControlRangeMapsToTheWindowsCharacters) {
  // Code page 1252 as published by Microsoft (bestfit1252.txt).
  struct Case { unsigned char byte; const char* utf8; };
  const Case cases[] = {{0x80, "\u20AC"}, {0x85, "\u2026"}, {0x8A, "\u0160"}, {0x91, "\u2018"},
                        {0x93, "\u201C"}, {0x96, "\u2013"}, {0x97, "\u2014"}, {0x99, "\u2122"},
                        {0x9F, "\u0178"}, {0xB0, "\u00B0"}, {0xE9, "\u00E9"}};
  for (const auto& c : cases) {
    EXPECT_EQ(Cp1252_To_Utf8(std::string(1, static_cast<char>(c.byte))), c.utf8) << int(c.byte);
    EXPECT_EQ(Utf8_To_Cp1252(c.utf8), std::string(1, static_cast<char>(c.byte)));
  }
}

TEST(Cp1252, UnmappableAndMalformedBecomeQuestionMarks) {
  EXPECT_EQ(Utf8_To_Cp1252("a\u03B1b"), "a?b");  // Greek alpha has no byte
  EXPECT_EQ(Utf8_To_Cp1252(std::string("x\xC3") ), "x?");  // cut-off sequence
  EXPECT_EQ(Utf8_To_Cp1252(std::string("\xFF\xFE")), "??");
  EXPECT_EQ(Unicode_To_Cp1252(U'\u20AC'), 0x80);
  EXPECT_EQ(Unicode_To_Cp1252(U'\u4E00'), -1);
}

TEST(NumberFormat, PatternsOfTheProgram) {
  // Expected texts follow the Visual Basic Format function's rules for
  // these pictures (digit placeholders 0 and #, literals in place).
  struct Case { double v; const char* pattern; const char* want; };
  const Case cases[] = {
      {1.5, "#0'.0", "1'.5"},          {45, "000\u00B0.0", "045\u00B0.0"},
      {5.25, "000\u00B0.0", "005\u00B0.3"}, {12.5, "#0.0#", "12.5"},
      {12.555, "#0.0#", "12.56"},      {0.4, "#0.0#", "0.4"},
      {3, "0.00", "3.00"},             {0.125, "0.00", "0.13"},
      {123456.789, "##,##0.00", "123,456.79"}, {999.5, "##,##0.00", "999.50"},
      {7.25, "##0'.0", "7'.3"},        {1234567, "###,###", "1,234,567"},
      {0, "###,###", ""},              {0.5, "#.0", ".5"},
      {16.24, "00.'0", "16.'2"},       {3.5, "000.0\u00B0T", "003.5\u00B0T"},
      {9.99, "#0.0", "10.0"},          {-2.25, "#0.0", "-2.3"},
      {-0.04, "#0.0", "0.0"},          {5, "00", "05"},
      {123, "00", "123"},              {2.5, "0", "3"},
      {1.23456, "#0.0000#", "1.23456"}, {1.2, "#0.0000#", "1.2000"}, {42, "0.00 \"Kts\"", "42.00 Kts"},
  };
  for (const auto& c : cases) EXPECT_EQ(Format_Number(c.v, c.pattern, ".", ","), c.want) << c.pattern << " " << c.v;
}

TEST(NumberFormat, SectionsAndLocaleSeparators) {
  EXPECT_EQ(Format_Number(-3, "0.0;(0.0)", ".", ","), "(3.0)");
  EXPECT_EQ(Format_Number(0, "0.0;(0.0);\"nil\"", ".", ","), "nil");
  EXPECT_EQ(Format_Number(1234.5, "#,##0.0", ",", "."), "1.234,5");
  Fixed_Environment env;
  env.Decimal = ",";
  env.Thousands = " ";
  Set_Environment(&env);
  EXPECT_EQ(Format_Number(1.5, "#0'.0"), "1',5");
  Set_Environment(nullptr);
}

// The marks shown follow the computer: a comma or a point, the other one
// between thousands; a computer writing its decimals with another sign (the
// Arabic decimal separator) shows the point, which the keys can type.
TEST(NumberFormat, TheMarksShownFollowTheComputer) {
  struct Case {
    const char* computer_decimal;
    const char* computer_thousands;
    const char* decimal;
    const char* thousands;
    const char* distance;  // 5,724.3 miles as a plan shows a distance
  };
  const Case cases[] = {
      {".", ",", ".", ",", "5,724'.3"},
      {",", ".", ",", ".", "5.724',3"},
      {",", "\u202f", ",", ".", "5.724',3"},  // French: a narrow blank between thousands
      {"\u066b", "\u066c", ".", ",", "5,724'.3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.computer_decimal);
    Fixed_Environment env;
    env.Decimal = c.computer_decimal;
    env.Thousands = c.computer_thousands;
    Set_Environment(&env);
    EXPECT_EQ(Decimal_Mark(), c.decimal);
    EXPECT_EQ(Thousands_Mark(), c.thousands);
    EXPECT_EQ(Format_Number(5724.3, "##,##0'.0"), c.distance);
    EXPECT_EQ(Fixed_With_Mark(-12.5, 2, Decimal_Mark()), std::string("-12") + c.decimal + "50");
    Set_Environment(nullptr);
  }
}

// What the program writes and reads of a number for itself, checked under
// the C library's locale in force.
void Check_Plain_Numbers() {
  struct Written {
    double value;
    int decimals;
    const char* text;
  };
  const Written written[] = {
      {2.5, 2, "2.50"}, {-0.125, 2, "-0.12"}, {0.375, 2, "0.38"},  // ties as printf has them, on the exact binary value
      {1013.2, 1, "1013.2"}, {1e20, 0, "100000000000000000000"}, {5.5, 0, "6"},
  };
  for (const Written& w : written) EXPECT_EQ(Plain_Fixed(w.value, w.decimals), w.text) << w.value;
  EXPECT_EQ(Fixed_With_Mark(2.5, 1, ","), "2,5");

  struct Read {
    const char* text;
    double value;
    std::size_t used;
  };
  const Read read[] = {
      {"2.5", 2.5, 3},          {"2,5", 2.5, 3},         {"  -12.25x", -12.25, 8},
      {"+.5", 0.5, 3},          {"1,2,3", 1.2, 3},       {"50\xB0 12'.34", 50, 2},
      {"12'.34", 12, 2},        {"1e5", 1, 1},           {"abc", 0, 0},
      {".", 0, 0},              {"-", 0, 0},             {"", 0, 0},
      {"0.000", 0, 5},          {"1013,2 mb", 1013.2, 6},
  };
  for (const Read& r : read) {
    std::size_t used = 99;
    EXPECT_EQ(Number_Value(r.text, &used), r.value) << r.text;
    EXPECT_EQ(used, r.used) << r.text;
  }
  // Past a double: the largest of its sign, as a text of 400 digits.
  EXPECT_EQ(Number_Value(std::string(400, '9')), std::numeric_limits<double>::max());
  EXPECT_EQ(Number_Value("-" + std::string(400, '9')), -std::numeric_limits<double>::max());
  EXPECT_EQ(Number_Value("0." + std::string(400, '0') + "1"), 0.0);
}

// Numbers the program writes and reads for itself are the same whatever
// the C library's locale: under a German or French one, as the toolkit
// sets it from the navigator's language, printf would write "2,50" and
// strtod read "2.5" as 2.
class Number_Format_In : public ::testing::TestWithParam<const char*> {};

TEST_P(Number_Format_In, PlainNumbersIgnoreTheCLibrarysLocale) {
  MV_NEEDS_LANGUAGE(GetParam());
  const std::string kept = std::setlocale(LC_ALL, nullptr);
  ASSERT_TRUE(std::setlocale(LC_ALL, GetParam()));
  Check_Plain_Numbers();
  std::setlocale(LC_ALL, kept.c_str());
}

INSTANTIATE_TEST_SUITE_P(Languages, Number_Format_In, ::testing::ValuesIn(testing::Test_Languages),
                         [](const auto& info) { return testing::Language_Name(info.param); });

// And in the C locale the tests run in.
TEST(NumberFormat, PlainNumbersInTheCLocale) { Check_Plain_Numbers(); }

}  // namespace
}  // namespace mv
