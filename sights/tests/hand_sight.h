// A sight placed by hand at the DR, without reducing anything: its first
// candidate is the body given, with its azimuth and intercept, and chosen.
// Tests and benchmarks of the plotting sheet draw such sights.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "sights/sight_records.h"

namespace mv::testing {

// Sight `k` of `set`, at the set's DR; returns the chosen candidate so a
// caller can fill its texts. Intercept in radians, positive away.
inline Sight_Candidate& Hand_Sight(Sight_Set& set, std::size_t k, std::int32_t body, float zn, float intercept,
                                   const std::string& name) {
  Sight_Data& s = set.Sights[k];
  s.HasData = s.AltSet = s.AzSet = s.InUse = VB_TRUE;
  s.Choice = 0;
  s.Lat = set.DR.Lat;
  s.Longt = set.DR.Longt;
  auto& items = set.Candidates[k].Items;
  items.assign(2, Sight_Candidate{});
  items[0].BodyID = body;
  items[0].Zn = zn;
  items[0].Intercept = intercept;
  items[0].Name = name;
  s.Zn = zn;
  s.Intercept = intercept;
  s.BodyID = body;
  return items[0];
}

}  // namespace mv::testing
