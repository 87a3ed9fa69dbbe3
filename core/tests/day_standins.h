// A stand-in for what the Sun's and the Moon's day take from outside the
// core: a ship at a fixed place or running along a parallel, the settings,
// and the table screen's facts, all set by the test.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "core/calendar.h"
#include "core/day_sources.h"
#include "core/observer_corrections.h"
#include "core/time_zone.h"
#include "platform/conventions.h"

namespace mv::test {

class Test_Context : public Day_Context {
 public:
  // Past known_until the ship has no position: it is held where it was
  // then, as the dead reckoning holds it where the plan ends.
  Ship_Fix Ship_At(double day_number) override {
    const double t = std::min(day_number, known_until);
    double l = lon + lon_rate * (t - start) + Pi;
    l = l - std::floor(l / Two_Pi) * Two_Pi - Pi;
    const Ship_Place p{static_cast<float>(lat), static_cast<float>(l)};
    return day_number > known_until ? Ship_Fix::Not_Known(p) : Ship_Fix::Known(p);
  }
  Day_Settings Settings() override { return settings; }
  Day_Table Table_Filled() override { return table; }
  bool Clox_Use_Seconds() override { return use_seconds; }
  std::int32_t Clox_All_Columns() override { return 11; }
  Observer_Corrections Observer() override { return observer; }

  double lat = 0;
  Observer_Corrections observer;  // no dip, no index error, standard air
  double lon = 0;
  double lon_rate = 0;  // radians of longitude per day
  double start = 0;
  double known_until = std::numeric_limits<double>::infinity();
  Day_Settings settings;
  Day_Table table = Day_Table::Single_Day;
  bool use_seconds = false;
};

// Binds a fresh context (its own observer: no dip, its tables in the
// Gregorian calendar) and starts each test in zone 0.
class Day_Fixture : public ::testing::Test {
 protected:
  void SetUp() override {
    Day_Sources.Bind(&ctx);
    TZ_Bias = 0;
  }
  void TearDown() override {
    Day_Sources.Bind(nullptr);
    TZ_Bias = 0;
  }
  Test_Context ctx;
};

// Seconds of the day of a "HH:MM" or "HH:MM:SS" cell (a "d/ " prefix
// dropped), or -1 for the no-event text.
inline int Cell_Seconds(const std::string& cell) {
  if (cell == No_Event_Text) return -1;
  std::string t = cell;
  const auto slash = t.find("/ ");
  if (slash != std::string::npos) t = t.substr(slash + 2);
  int s = std::atoi(t.substr(0, 2).c_str()) * 3600 + std::atoi(t.substr(3, 2).c_str()) * 60;
  if (t.size() >= 8) s += std::atoi(t.substr(6, 2).c_str());
  return s;
}

// UT day number of 12:00 local time on a Gregorian date in a zone (minutes).
inline double Local_Noon(int year, int month, int day, int zone) {
  SYSTEMTIME st{};
  st.wYear = static_cast<std::int16_t>(year);
  st.wMonth = static_cast<std::int16_t>(month);
  st.wDay = static_cast<std::int16_t>(day);
  st.wHour = 12;
  return Date_To_J2000(st, false) - zone / 1440.0;
}

}  // namespace mv::test
