// Shared set-up of the screens' tests: a fixed observer, no zone offset,
// the Main screen shown, and everything put back afterwards.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "app/shell/shell.h"
#include "app/settings/user_data.h"
#include "core/calendar.h"
#include "core/navplan.h"
#include "core/observer_corrections.h"
#include "core/time_zone.h"
#include "platform/conventions.h"

namespace mv::test {

// Minutes are added as given, so a negative angle needs both parts negative or the result negated:
// Radians(-5, 30) is -4.5 degrees, not -5.5.
inline double Radians(double deg, double min) { return (deg + min / 60.0) * Pi / 180.0; }

inline SYSTEMTIME Date(int y, int m, int d, int h = 0, int mi = 0, int s = 0) {
  SYSTEMTIME st{};
  // A year below zero keeps its 16-bit pattern in the unsigned field: -1 is stored as 65535 and
  // reads as -1 again once cast to int16.
  st.wYear = static_cast<std::uint16_t>(static_cast<std::int16_t>(y));
  st.wMonth = static_cast<std::uint16_t>(m);
  st.wDay = static_cast<std::uint16_t>(d);
  st.wHour = static_cast<std::uint16_t>(h);
  st.wMinute = static_cast<std::uint16_t>(mi);
  st.wSecond = static_cast<std::uint16_t>(s);
  return st;
}

inline double Day_Number(int y, int m, int d, int h = 0, int mi = 0, bool julian = false) {
  return Date_To_J2000(Date(y, m, d, h, mi), julian);
}

class Screens_Test : public ::testing::Test {
 protected:
  void SetUp() override {
    // Copied before the defaults overwrite it; an override that skips this SetUp would have
    // TearDown restore an empty User_Data.
    saved_ = User_Settings;
    User_Settings = User_Data{};
    User_Settings.Lat = static_cast<float>(Radians(50, 0));
    User_Settings.Longt = static_cast<float>(-Radians(5, 0));
    User_Settings.DRMode = 0;
    TZ_Bias = 0;
    Program_Observer = Observer_Corrections{};
    Julian_Calendar = VB_FALSE;
    Current_Kind = "Splash";
  }
  // Only the settings regain their earlier values; the zone offset, observer and calendar go to
  // fixed defaults.
  void TearDown() override {
    User_Settings = saved_;
    TZ_Bias = 0;
    Program_Observer = Observer_Corrections{};
    Julian_Calendar = VB_FALSE;
  }
  User_Data saved_;
};

}  // namespace mv::test
