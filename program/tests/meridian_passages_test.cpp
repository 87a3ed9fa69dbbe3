// The Main screen's meridian passages, the Sun's and the Moon's, with the
// height of eye and index error the navigator types into Options: the
// altitude each shows and the label that names it, on the screen and on
// the printed page.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <regex>
#include <string>
#include <vector>

#include "app/tables/current_screen.h"
#include "program/tests/options_driving.h"
#include "program/tests/started_program.h"

namespace mv {
namespace {

class Meridian_Passages : public testing::Started_Program {
 protected:
  void SetUp() override {
    Prepare_Folder("mv_meridian_passages");
    Set_Message_Box_Hook([](const Message_Box_Request&) { return IDOK; });
    Start_The_Program();
  }
  void TearDown() override {
    End_The_Program();
    Program_Fixture::TearDown();
  }
  static std::vector<std::vector<std::string>> Sheet() { return Splash_Window->MyDataLabels(); }
  // The row of the Moon's passage (17 to 20, as the day's events fall).
  static std::size_t Moon_Row() {
    for (std::size_t row = 17; row <= 20; ++row)
      if (Sheet().at(row).at(1).rfind("Mer. Pass.", 0) == 0) return row;
    return 0;
  }
};

// Minutes of arc of an altitude as the Main screen writes it ("35° 25'.5").
double Minutes_Of(const std::string& altitude) {
  std::smatch m;
  if (!std::regex_search(altitude, m, std::regex("(\\d+)\u00b0 (\\d+)'\\.(\\d)"))) return -1;
  return std::stoi(m[1]) * 60.0 + std::stoi(m[2]) + std::stoi(m[3]) / 10.0;
}

// The Moon's meridian passage is labelled as the Sun's is, by what its
// altitude is: the sextant's reading ("Sex. Alt.") with an index error set,
// else the altitude above the sea horizon ("Obs. Alt.") with a height of
// eye, else the apparent altitude ("App. Alt."). Both altitudes move by the
// index error of 1'.5 typed; the Moon's label, on the screen and on the
// printed page, read "Mer. Pass. (App. Alt.)" or "(Obs. Alt.)" all the same.
TEST_F(Meridian_Passages, TheMoonsLabelNamesItsAltitudeAsTheSunsDoes) {
  ASSERT_EQ(Current_Kind, "Splash");
  struct Case {
    const char *eye, *index_error, *label;
  };
  const Case cases[] = {
      {"0", "0", "Mer. Pass. (App. Alt.)"},
      {"3.5", "0", "Mer. Pass. (Obs. Alt.)"},
      {"3.5", "1.5", "Mer. Pass. (Sex. Alt.)"},
      {"0", "1.5", "Mer. Pass. (Sex. Alt.)"},
  };
  double sun_without_error = -1, moon_without_error = -1;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("height of eye ") + c.eye + ", index error " + c.index_error);
    testing::Type_Observer(Win(), c.eye, c.index_error);
    const std::size_t moon = Moon_Row();
    ASSERT_NE(moon, 0u) << "no meridian passage of the Moon";
    EXPECT_EQ(Sheet().at(9).at(1), c.label);
    EXPECT_EQ(Sheet().at(moon).at(1), c.label);
    const double sun = Minutes_Of(Sheet().at(9).at(3)), moon_alt = Minutes_Of(Sheet().at(moon).at(3));
    ASSERT_GT(sun, 0) << Sheet().at(9).at(3);
    ASSERT_GT(moon_alt, 0) << Sheet().at(moon).at(3);
    if (std::string(c.eye) == "3.5" && std::string(c.index_error) == "0") {
      sun_without_error = sun;
      moon_without_error = moon_alt;
    }
    if (std::string(c.eye) == "3.5" && std::string(c.index_error) == "1.5") {
      EXPECT_NEAR(std::abs(sun - sun_without_error), 1.5, 0.15);
      EXPECT_NEAR(std::abs(moon_alt - moon_without_error), 1.5, 0.15);
    }
    // On the page: the Sun's passage and the Moon's, each under its label.
    const std::vector<Drawn_Text> printed =
        Printed_Screen("main_meridian_passages_" + std::string(c.eye) + "_" + c.index_error);
    const auto labels = std::count_if(printed.begin(), printed.end(), [&c](const Drawn_Text& t) {
      return t.Text.substr(std::min(t.Text.find_first_not_of(' '), t.Text.size())) == c.label;
    });
    EXPECT_EQ(labels, 2) << "printed";
  }
}

}  // namespace
}  // namespace mv
