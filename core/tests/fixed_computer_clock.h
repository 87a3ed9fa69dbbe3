// The computer's clock and zone as a test sets them: by default the zone
// cannot be read (so the program's zone is 0) and the clock reads the
// system's time as the test began. A zone set as a record keeps that
// record's rules in every year, unless the test gives an answer for each
// instant (the zone database's, through the platform's reader).
#pragma once

#include <functional>

#include "core/time_zone.h"

namespace mv::testing_support {

struct Fixed_Computer_Clock final : Computer_Clock {
  std::uint32_t Zone_Answer = TIME_ZONE_ID_INVALID;
  TIME_ZONE_INFORMATION Zone;
  SYSTEMTIME Now = System_Clock_UT();
  // The zone at an instant (UT days since J2000.0); empty: the record's
  // rules in every year.
  std::function<std::uint32_t(double, TIME_ZONE_INFORMATION&)> Zone_At;
  // The next change of the zone after an instant, up to another; empty:
  // found in the answers for each instant.
  std::function<bool(double, double, ZONE_CLOCK_CHANGE&)> Change_After;

  // A zone that reads as `info` with the answer `id`.
  void Set_Zone(std::uint32_t id, const TIME_ZONE_INFORMATION& info) {
    Zone_Answer = id;
    Zone = info;
  }
  std::uint32_t Time_Zone(TIME_ZONE_INFORMATION& info) override {
    info = Zone;
    return Zone_Answer;
  }
  SYSTEMTIME Now_UT() override { return Now; }
  std::uint32_t Time_Zone_At(double ut_days, TIME_ZONE_INFORMATION& info) override {
    return Zone_At ? Zone_At(ut_days, info) : Computer_Clock::Time_Zone_At(ut_days, info);
  }
  bool Zone_Change_After(double ut_days, double until_ut, ZONE_CLOCK_CHANGE& change) override {
    return Change_After ? Change_After(ut_days, until_ut, change)
                        : Computer_Clock::Zone_Change_After(ut_days, until_ut, change);
  }
};

// A zone record of recurring rules: `standard_east` minutes east, one hour
// more in summer time, which starts on the `summer.week`th Sunday (5: the
// last) of `summer.month` at `summer.hour` o'clock and ends likewise at
// `winter`.
struct Sunday_Rule { int month, week, hour; };
inline TIME_ZONE_INFORMATION Summer_Time_Zone(std::int32_t standard_east, Sunday_Rule summer, Sunday_Rule winter) {
  TIME_ZONE_INFORMATION z;
  z.Bias = -standard_east;
  z.DaylightBias = -60;
  z.DaylightDate.wMonth = static_cast<std::int16_t>(summer.month);
  z.DaylightDate.wDay = static_cast<std::int16_t>(summer.week);
  z.DaylightDate.wHour = static_cast<std::int16_t>(summer.hour);
  z.StandardDate.wMonth = static_cast<std::int16_t>(winter.month);
  z.StandardDate.wDay = static_cast<std::int16_t>(winter.week);
  z.StandardDate.wHour = static_cast<std::int16_t>(winter.hour);
  return z;
}

// A fixed clock and zone bound for the life of a scope.
class Pinned_Computer_Clock {
 public:
  Pinned_Computer_Clock() : binding_(The_Computer, clock_) {}
  Fixed_Computer_Clock* operator->() { return &clock_; }
  Fixed_Computer_Clock& operator*() { return clock_; }

 private:
  Fixed_Computer_Clock clock_;
  Seam_Binding<Computer_Clock> binding_;
};

}  // namespace mv::testing_support
