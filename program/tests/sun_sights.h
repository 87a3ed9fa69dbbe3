// A set of sights as the navigator types it, for tests that save, open or
// keep sights.
#pragma once

#include <cstdint>

#include "app/settings/user_data.h"
#include "sights/sight_files.h"
#include "sights/sight_records.h"

namespace mv::testing {

// The sextant altitude of the Sun sight of Sun_Sights: 16 degrees 30'.0.
inline const float Copied_Sun_Alt = static_cast<float>((16 * 60 + 30.0) / 3437.74677078494);

// A Sun sight typed with `settings` and the zone `zone` (minutes) in
// force, on 14 December 2026, as the Sights window holds it.
inline Sight_File Sun_Sights(const User_Data& settings, std::int32_t zone = 0) {
  Sight_File sights;
  sights.Settings = settings;
  sights.TZ_Bias = zone;
  // The filters and star limit the settings hold, in force as the sights
  // were typed.
  sights.Alt_Limit = static_cast<float>(settings.AltLimit / 3437.74677078494);
  sights.Az_Limit = settings.AzLimit;
  sights.Star_Limit = settings.StarLimit;
  sights.DR.UTJD = 9843.5;  // 14 December 2026 00:00 UT
  sights.DR.Day = 14;
  sights.DR.Month = 12;
  sights.DR.Year = 2026;
  sights.DR.Choice = Choice_None;
  sights.DR.Lat = static_cast<float>(50.0 / 57.2957795130823);
  sights.DR.Longt = static_cast<float>(-5.0 / 57.2957795130823);
  sights.Sights.assign(7, sights.DR);
  Sight_Data& sun = sights.Sights[0];
  sun.HasData = sun.AltSet = sun.AzSet = VB_TRUE;
  sun.SextantAlt = Copied_Sun_Alt;
  sun.ObsAz = 180.0F;
  return sights;
}

}  // namespace mv::testing
