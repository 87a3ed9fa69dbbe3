// The real catalogue as the program loads it at start-up, for the tests of
// the side tables, the star and body table and its lists: the embedded
// tables, tier 1, and the data libraries of the build for the rest.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "catalogue/altaz_rows.h"
#include "catalogue/catalogue_context.h"
#include "catalogue/catalogue_startup.h"
#include "catalogue/data_tables.h"
#include "catalogue/star_body_table.h"
#include "catalogue/catalogue_constants.h"
#include "catalogue/star_catalogue.h"
#include "catalogue/tests/fixed_catalogue_context.h"

namespace mv::testing_support {

// 2026 January 1, 0h UT: JD 2461041.5, days since J2000.0.
inline constexpr double Test_Day = 2461041.5 - 2451545.0;
// The ship at 50° N, 4° W.
inline constexpr float Test_Lat = static_cast<float>(50.0 / Deg_Per_Rad);
inline constexpr float Test_Longt = static_cast<float>(-4.0 / Deg_Per_Rad);

// The catalogue's clock and place in these tests.
inline Fixed_Catalogue_Context& Test_Context() {
  static Fixed_Catalogue_Context context(Test_Day, Test_Lat, Test_Longt);
  return context;
}
inline double& Clock() { return Test_Context().Day; }

// Everything empty, then the start-up load at the test time and place with
// the default list settings.
inline void Fresh_Startup() {
  Set_Data_Library_Folder(MV_LIBRARY_FOLDER);
  Test_Context() = Fixed_Catalogue_Context(Test_Day, Test_Lat, Test_Longt);
  Catalogue_Services.Bind(&Test_Context());
  Initialise_Catalogue_Arrays();
  Star_List_Option = Star_List_Main_Stars;
  Bodies_Options = Bodies_Options_Flags{};
  std::string error;
  ASSERT_TRUE(Catalogue_Startup_Load(&error)) << error;
}

// A navigational star's number, found by the name the almanac prints, so that
// tests follow the catalogue whenever it is regenerated; 0 if there is none.
inline std::int32_t Nav_Star_Number(const char* name) {
  for (const auto& n : stardata::Nav_Star_Names)
    if (std::strcmp(n.Name, name) == 0) return n.Star;
  return 0;
}

// The last navigational star below a number (0 if none).
inline std::int32_t Last_Nav_Star_Below(std::int32_t limit) {
  std::int32_t best = 0;
  for (const auto& n : stardata::Nav_Star_Names)
    if (n.Star < limit && n.Star > best) best = n.Star;
  return best;
}

}  // namespace mv::testing_support
