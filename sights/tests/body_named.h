// The body id of a body named as the generated sights name it: "Sun LL",
// "Sun UL", "Moon LL", "Moon UL", a planet, or a navigational star by the
// almanac's name. Sight_Body_None for any other name.
#pragma once

#include <cstdint>
#include <string>

#include "catalogue/catalogue_constants.h"
#include "catalogue/star_body_table.h"
#include "sights/sight_records.h"

namespace mv::testing {

inline std::int32_t Body_Named(const std::string& name) {
  if (name == "Sun LL") return Body_Sun_Lower;
  if (name == "Sun UL") return Body_Sun_Upper;
  if (name == "Moon LL") return Body_Moon_Lower;
  if (name == "Moon UL") return Body_Moon_Upper;
  for (std::int32_t b = Body_Mercury; b <= Body_Saturn; ++b)
    if (Body_Row_Names[b] == name) return b;
  for (const auto& n : stardata::Nav_Star_Names)
    if (name == n.Name) return n.Star;
  return Sight_Body_None;
}

}  // namespace mv::testing
