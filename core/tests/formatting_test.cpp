// Text formats of angles, times and dates, character by character. The
// expected texts are the program's published layouts; the astronomical
// value in the hours case (GMST 13h 10m 46.3668s) is Meeus example 12.a.
#include "core/formatting.h"

#include <clocale>
#include <cmath>
#include <iterator>
#include <limits>

#include <gtest/gtest.h>

#include "core/calendar.h"
#include "core/locale_facts.h"
#include "core/moon_day.h"
#include "platform/tests/system_languages.h"

namespace {

constexpr double Rad_Per_Deg = 1.0 / 57.2957795130823;
double Deg(double d, double m = 0, double s = 0) {
  double sign = d < 0 ? -1 : 1;
  return sign * (std::fabs(d) + m / 60 + s / 3600) * Rad_Per_Deg;
}
double Hours(double h, double m = 0, double s = 0) { return (h + m / 60 + s / 3600) * 15 * Rad_Per_Deg; }

struct Case {
  const char* name;
  std::string got;
  std::string want;
};

void Check(const Case* cases, size_t n) {
  for (size_t i = 0; i < n; ++i) EXPECT_EQ(cases[i].got, cases[i].want) << cases[i].name;
}

TEST(Formatting, DegreesAndMinutes) {
  const Case cases[] = {
      {"359.99999 carries to 0", mv::Format_Angle_DM(Deg(359.99999), 1, false), "0\u00b0 00'.0"},
      {"-10 comes up to 350", mv::Format_Angle_DM(Deg(-10), 1, false), "350\u00b0 00'.0"},
      {"725 reduces to 5", mv::Format_Angle_DM(Deg(725), 0, false), "5\u00b0 00'"},
      {"5 pads four", mv::Format_Angle_DM(Deg(5), 1, true), "    5\u00b0 00'.0"},
      {"45 pads two", mv::Format_Angle_DM(Deg(45), 1, true), "  45\u00b0 00'.0"},
      {"123 pads none", mv::Format_Angle_DM(Deg(123), 1, true), "123\u00b0 00'.0"},
      {"padding after carry", mv::Format_Angle_DM(Deg(9, 59.96), 1, true), "  10\u00b0 00'.0"},
      {"two decimals", mv::Format_Angle_DM(Deg(12, 34.567), 2, false), "12\u00b0 34'.57"},
      {"three decimals", mv::Format_Angle_DM(Deg(12, 34.567), 3, false), "12\u00b0 34'.567"},
      {"no decimals", mv::Format_Angle_DM(Deg(12, 34.567), 0, false), "12\u00b0 35'"},
      {"bad decimals keep degrees", mv::Format_Angle_DM(Deg(12, 34.567), 4, false), "12\u00b0 "},
      {"arc minutes", mv::Format_Arc_Minutes(Deg(-12, 34.56), 1), "34'.6"},
      {"arc minutes never carry", mv::Format_Arc_Minutes(Deg(12, 59.97), 1), "00'.0"},
      {"minutes part", mv::Format_Minutes_Part(5.3f, 1), "05'.3"},
      {"minutes part whole", mv::Format_Minutes_Part(5.3f, 0), "05'"},
      {"minutes part 4 decimals", mv::Format_Minutes_Part(5.3f, 4), ""},
      {"minutes part negative count", mv::Format_Minutes_Part(5.3f, -1), ""},
  };
  Check(cases, std::size(cases));
}

TEST(Formatting, LatitudesLongitudesAndDeclinations) {
  const Case cases[] = {
      {"zero latitude is north", mv::Format_Latitude(0.0, 1, false), "0\u00b0 00'.0 N"},
      {"latitude pads two", mv::Format_Latitude(Deg(5), 1, true), "  5\u00b0 00'.0 N"},
      {"latitude 45 no pad", mv::Format_Latitude(Deg(-45, 30.4), 1, true), "45\u00b0 30'.4 S"},
      {"100 folds to 80 N", mv::Format_Latitude(Deg(100), 1, false), "80\u00b0 00'.0 N"},
      {"-100 folds to 80 S", mv::Format_Latitude(Deg(-100), 1, false), "80\u00b0 00'.0 S"},
      {"latitude carry", mv::Format_Latitude(Deg(9, 59.96), 1, true), "10\u00b0 00'.0 N"},
      {"longitude -0.5 is west", mv::Format_Longitude(Deg(-0.5), 1, false), "0\u00b0 30'.0 W"},
      {"longitude 0 is east", mv::Format_Longitude(0.0, 1, false), "0\u00b0 00'.0  E"},
      {"longitude 200 not reduced", mv::Format_Longitude(Deg(200), 1, false), "200\u00b0 00'.0  E"},
      {"longitude pads four", mv::Format_Longitude(Deg(-5, 6.5), 1, true), "    5\u00b0 06'.5 W"},
      {"longitude pads two", mv::Format_Longitude(Deg(45), 0, true), "  45\u00b0 00'  E"},
      {"dms 370 not reduced", mv::Format_Angle_DMS(Deg(370), 0, false), "370\u00b0 00' 00\""},
      {"dms -10", mv::Format_Angle_DMS(Deg(-10), 1, false), "350\u00b0 00' 00\".0"},
      {"dms seconds", mv::Format_Angle_DMS(Deg(12, 34, 56.7), 1, true), "  12\u00b0 34' 56\".7"},
      {"dms full carry", mv::Format_Angle_DMS(Deg(359, 59, 59.96), 1, true), "    0\u00b0 00' 00\".0"},
      {"declination zero is south", mv::Format_Declination_DMS(0.0, 1, false), "0\u00b0 00' 00\".0 S"},
      {"declination", mv::Format_Declination_DMS(Deg(-23, 26, 21.448), 2, false), "23\u00b0 26' 21\".45 S"},
      {"declination pads two", mv::Format_Declination_DMS(Deg(7, 24, 3), 0, true), "  7\u00b0 24' 03\" N"},
  };
  Check(cases, std::size(cases));
}

TEST(Formatting, HoursOfArc) {
  const Case cases[] = {
      {"-1h comes up to 23h", mv::Format_Hours_HMS(Deg(-15), 1, false), "23h 00m 00.0s"},
      {"23h59m59.96s carries to 0h", mv::Format_Hours_HMS(Hours(23, 59, 59.96), 1, false), "0h 00m 00.0s"},
      {"0h pads", mv::Format_Hours_HMS(Hours(23, 59, 59.96), 1, true), "  0h 00m 00.0s"},
      {"example pattern", mv::Format_Hours_HMS(Hours(12, 5, 7.5), 1, true), "12h 05m 07.5s"},
      {"no decimals", mv::Format_Hours_HMS(Hours(12, 5, 7.4), 0, false), "12h 05m 07s"},
      {"GMST of Meeus 12.a", mv::Format_Hours_HMS(Hours(13, 10, 46.3668), 4, false), "13h 10m 46.3668s"},
      {"other counts show four", mv::Format_Hours_HMS(Hours(13, 10, 46.3668), 7, false), "13h 10m 46.3668s"},
      {"HM carry and padding", mv::Format_Hours_HM(Hours(9, 59, 40), true), "10h 00m "},
      {"HM pads below 10h", mv::Format_Hours_HM(Hours(9, 30), true), "  9h 30m "},
      {"HM -1h", mv::Format_Hours_HM(Deg(-15), false), "23h 00m "},
  };
  Check(cases, std::size(cases));
}

TEST(Formatting, ClockTimesDurationsZonesAndDates) {
  const Case cases[] = {
      {"1.5 days", mv::Format_Hours_HHMM(1.5), "36:00"},
      {"sign dropped", mv::Format_Hours_HHMM(-0.25), "06:00"},
      {"59.7 minutes", mv::Format_Hours_HHMM(59.7 / 1440), "01:00"},
      {"midnight", mv::Format_Clock_Time(0.5, true), "00:00:00"},
      {"midnight before J2000", mv::Format_Clock_Time(-0.5, true), "00:00:00"},
      {"noon", mv::Format_Clock_Time(0.0, false), "12:00"},
      {"23:59:40 to minutes", mv::Format_Clock_Time(0.5 - 20.0 / 86400, false), "00:00"},
      {"23:59:40 with seconds", mv::Format_Clock_Time(0.5 - 20.0 / 86400, true), "23:59:40"},
      {"before J2000", mv::Format_Clock_Time(-1.25, true), "06:00:00"},
      {"GMT", mv::Format_Zone_Name(0), "GMT"},
      {"330", mv::Format_Zone_Name(330), "Z+5.5"},
      {"-600", mv::Format_Zone_Name(-600), "Z-10"},
      {"20", mv::Format_Zone_Name(20), "Z+0.33"},
      {"45", mv::Format_Zone_Name(45), "Z+0.75"},
      {"-90", mv::Format_Zone_Name(-90), "Z-1.5"},
      {"J2000", mv::Format_Date_From_J2000(0.0, false), "1 Jan"},
      {"reform", mv::Format_Date_From_J2000(-152384.5, false), "15 Oct"},
      {"before AD 1 always Julian", mv::Format_Date_From_J2000(-730122.0, false), "31 Dec"},
  };
  Check(cases, std::size(cases));
  EXPECT_EQ(mv::Format_Date_From_J2000(-152384.5, true), "5 Oct");
}

TEST(Formatting, LocaleSeparatorAndMonthNames) {
  mv::Locale_Facts facts;
  facts.Read_Decimal_Mark = [] { return std::string(","); };
  facts.Month_Abbreviations[0] = "janv.";
  mv::Set_Locale_Facts(facts);
  EXPECT_EQ(mv::Format_Angle_DM(Deg(12, 34.567), 1, false), "12\u00b0 34',6");
  EXPECT_EQ(mv::Format_Hours_HMS(Hours(12, 5, 7.5), 1, false), "12h 05m 07,5s");
  EXPECT_EQ(mv::Format_Declination_DMS(Deg(1, 2, 3.25), 2, false), "1\u00b0 02' 03\",25 N");
  EXPECT_EQ(mv::Format_Zone_Name(330), "Z+5,5");
  EXPECT_EQ(mv::Format_Date_From_J2000(0.0, false), "1 janv.");
  // The program's fixed texts: only a point that stands for a decimal
  // takes the mark.
  const Case fixed[] = {
      {"a magnitude", mv::With_Decimal_Mark("To Magnitude 3.5"), "To Magnitude 3,5"},
      {"minutes", mv::With_Decimal_Mark("    0'.5"), "    0',5"},
      {"degrees", mv::With_Decimal_Mark("000\u00b0.0 T"), "000\u00b0,0 T"},
      {"two decimals", mv::With_Decimal_Mark("Speed less than 0.01 Kts"), "Speed less than 0,01 Kts"},
      {"abbreviations", mv::With_Decimal_Mark("By S.H.A./ Dec."), "By S.H.A./ Dec."},
      {"a number's full stop", mv::With_Decimal_Mark("> 4 Mag. 5."), "> 4 Mag. 5."},
  };
  Check(fixed, std::size(fixed));
  mv::Set_Locale_Facts(mv::Locale_Facts{});
}

// The C library's locale changes no text: under a language whose decimal
// mark is a comma, as the toolkit sets it from a German or French
// navigator's settings, every text is as under any other, with the
// program's own mark, the point or the comma. The zone of 5 h 30 min could
// not be named at all ("basic_string::replace"), and minutes came out as
// "19,3'," and "11,1',".
class Formatting_In : public ::testing::TestWithParam<const char*> {};

TEST_P(Formatting_In, TheCLibrarysLocaleChangesNoText) {
  MV_NEEDS_LANGUAGE(GetParam());
  const std::string kept = std::setlocale(LC_ALL, nullptr);
  ASSERT_TRUE(std::setlocale(LC_ALL, GetParam()));
  for (std::string (*read)() : {+[] { return std::string("."); }, +[] { return std::string(","); }}) {
    const std::string mark = read();
    SCOPED_TRACE(mark);
    mv::Locale_Facts facts;
    facts.Read_Decimal_Mark = read;
    mv::Set_Locale_Facts(facts);
    auto with = [&mark](std::string s) {
      for (char& c : s)
        if (c == '.') c = mark[0];
      return s;
    };
    const Case cases[] = {
        {"latitude", mv::Format_Latitude(Deg(51, 19.3), 1, false), with("51\u00b0 19'.3 N")},
        {"longitude", mv::Format_Longitude(0.0, 1, false), with("0\u00b0 00'.0  E")},
        {"altitude", mv::Format_Angle_DM(Deg(15, 11.1), 1, false), with("15\u00b0 11'.1")},
        {"two decimals", mv::Format_Latitude(Deg(-50, 12.34), 2, false), with("50\u00b0 12'.34 S")},
        {"seconds", mv::Format_Hours_HMS(Hours(12, 5, 7.5), 1, false), with("12h 05m 07.5s")},
        {"Z+5.5", mv::Format_Zone_Name(330), with("Z+5.5")},
        {"Z-0.75", mv::Format_Zone_Name(-45), with("Z-0.75")},
        {"Z+1", mv::Format_Zone_Name(60), "Z+1"},
        {"Moon's age", mv::Format_Moon_Age(5.3), with("  5.3 d")},
    };
    Check(cases, std::size(cases));
  }
  mv::Set_Locale_Facts(mv::Locale_Facts{});
  std::setlocale(LC_ALL, kept.c_str());
}

INSTANTIATE_TEST_SUITE_P(Languages, Formatting_In, ::testing::ValuesIn(mv::testing::Test_Languages),
                         [](const auto& info) { return mv::testing::Language_Name(info.param); });

TEST(Formatting, UnshowableValuesGiveThePlaceholder) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  const std::string p = mv::Format_Placeholder;
  for (double v : {nan, inf, -inf}) {
    EXPECT_EQ(mv::Format_Angle_DM(v, 1, true), p);
    EXPECT_EQ(mv::Format_Angle_DMS(v, 1, true), p);
    EXPECT_EQ(mv::Format_Latitude(v, 1, true), p);
    EXPECT_EQ(mv::Format_Longitude(v, 1, true), p);
    EXPECT_EQ(mv::Format_Declination_DMS(v, 1, true), p);
    EXPECT_EQ(mv::Format_Arc_Minutes(v, 1), p);
    EXPECT_EQ(mv::Format_Hours_HMS(v, 1, true), p);
    EXPECT_EQ(mv::Format_Hours_HM(v, true), p);
    EXPECT_EQ(mv::Format_Hours_HHMM(v), p);
    EXPECT_EQ(mv::Format_Clock_Time(v, true), p);
    EXPECT_EQ(mv::Format_Date_From_J2000(v, false), p);
    EXPECT_EQ(mv::Format_Minutes_Part(static_cast<float>(v), 1), p);
  }
  // Whole degrees, hours or minutes beyond 32 bits.
  EXPECT_EQ(mv::Format_Longitude(1e12, 1, false), p);
  EXPECT_EQ(mv::Format_Latitude(-1e12, 1, false), p);
  EXPECT_EQ(mv::Format_Angle_DMS(1e12, 1, false), p);
  EXPECT_EQ(mv::Format_Hours_HMS(1e12, 1, false), p);
  EXPECT_EQ(mv::Format_Hours_HHMM(1e9), p);
  EXPECT_EQ(mv::Format_Minutes_Part(1e10f, 1), p);
  EXPECT_EQ(mv::Format_Date_From_J2000(1e10, false), p);
  // The reduction into 0..360 loses every digit of so large an angle; the
  // text is then meaningless but well formed.
  EXPECT_FALSE(mv::Format_Angle_DM(1e300, 1, false).empty());
  // The hours are single precision: 35791394.13 h is held as 35791396.
  EXPECT_EQ(mv::Format_Zone_Name(std::numeric_limits<std::int32_t>::min()), "Z-35791396");
}

}  // namespace
