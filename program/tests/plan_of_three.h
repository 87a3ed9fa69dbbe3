// A plan as the navigator saved it, for tests that open, change or keep
// plans.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/navplan.h"
#include "voyage/voyage_files.h"

namespace mv::testing {

// A plan of three waypoints down the meridian of 5 W from Falmouth, the
// second described as `second`, as its file holds it.
inline std::vector<std::uint8_t> Plan_Of_Three(const std::string& second) {
  Plan_Header header;
  std::vector<Way_Point> rows(3);
  std::vector<Way_Point_Text> texts;
  New_Voyage_Plan(header, rows, texts, 9843.5, 0, 6.0F);
  rows.resize(3);
  const char* names[] = {"Falmouth", second.c_str(), "La Coruna"};
  for (int i = 0; i < 3; ++i) {
    rows[i].Lat = (50.0 - 3.0 * i) / 57.2957795130823;
    rows[i].Longt = -5.0 / 57.2957795130823;
    rows[i].Desc = names[i];
    rows[i].Speed = 6.0F;
  }
  std::vector<std::uint8_t> bytes;
  std::string reason;
  EXPECT_TRUE(Encode_Voyage_File(header, rows, {""}, bytes, reason)) << reason;
  return bytes;
}

}  // namespace mv::testing
