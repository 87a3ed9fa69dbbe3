// The user's locale as the texts need it: the decimal separator and the
// month names. The platform layer decides them and the shell hands them in
// at start-up: the month names as values, the decimal mark as the way to
// read it, so that the core writes the mark every window shows and keeps
// none of its own that could outlive the run it was taken in. Until then
// (and in tests) they are a point and the English names. Weekday names are
// the program's own (core/calendar.h).
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace mv {

struct Locale_Facts {
  // Asked for the decimal mark ("." or ",") each time one is written; none
  // given: the point.
  std::string (*Read_Decimal_Mark)() = nullptr;
  std::array<std::string, 12> Month_Names = {"January", "February", "March",     "April",
                                             "May",     "June",     "July",      "August",
                                             "September", "October", "November", "December"};
  std::array<std::string, 12> Month_Abbreviations = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                     "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  // The names as they stand alone (a list of the months), where the
  // language writes them otherwise than in a date: Russian "январь" beside
  // "15 января". Empty: the same as in a date.
  std::array<std::string, 12> Standalone_Month_Names{};
  std::array<std::string, 12> Standalone_Month_Abbreviations{};
  // The other names the computer writes for each month (its C library's,
  // which may spell them otherwise): read as the month's names where one
  // is typed, never shown.
  std::array<std::vector<std::string>, 12> Other_Month_Names{};
};

// The facts in use; replaced as a whole.
const Locale_Facts& Current_Locale_Facts();
void Set_Locale_Facts(const Locale_Facts& facts);

// The decimal separator in use: what Read_Decimal_Mark answers now.
std::string Decimal_Separator();

// Full or abbreviated name of month 1..12 as it stands in a date; the
// empty text for any other.
std::string Month_Name(int month, bool abbreviated);
// ... and as it stands alone, the heading of a month's row.
std::string Standalone_Month_Name(int month, bool abbreviated);
// The other names of month 1..12 (Locale_Facts::Other_Month_Names); none
// for any other.
std::vector<std::string> Other_Month_Names(int month);
// A day of a month of a year as messages write it: "14 Dec 2026".
std::string Day_Month_Year(int day, int month, int year);
// Whether the months are named in English, on a computer set to English
// or to no language.
bool Months_Named_In_English();

// `decimals` digits after the decimal separator in use ("12,50" beside a
// comma), written the same way whatever the C library's locale.
std::string Decimal_Text(double value, int decimals);

// A fixed text of the program's own that carries a decimal written with a
// point ("To Magnitude 3.5", "0'.5", "Speed less than 0.01 Kts") as the
// navigator sees it: each point that stands between a digit, or a minute
// or degree sign, and a digit becomes the decimal separator in use. Other
// points ("S.H.A.", "Mag.") stay.
std::string With_Decimal_Mark(std::string_view text);

}  // namespace mv
