// A latitude or an altitude typed into the program's fields as navigators
// write them, the program put together as main() does: 90° typed is 90°.
// A first 9 waits for the second digit: a 0 makes 90°, with no minutes
// after it, and any other digit goes on to the minutes. "9000N" typed with
// Return was 9° 00'.0 N, the 9 taken as the whole degrees, without a word.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "app/editor/editor.h"
#include "app/settings/user_data.h"
#include "app/tables/cell_state.h"
#include "options/options_dialog.h"
#include "platform/application.h"
#include "program/tests/options_driving.h"
#include "program/tests/sights_driving.h"
#include "program/tests/started_program.h"
#include "sights/sight_records.h"
#include "sights/sights_window.h"

namespace mv {
namespace {

constexpr double Rad = 3.14159265358979323846 / 180.0;

class Latitudes_Typed : public testing::Started_Program {
 protected:
  void SetUp() override {
    Prepare_Folder("mv_latitudes_typed");
    Program_Sights = Sight_Set{};
    Sights_Changed = VB_FALSE;
    Set_Message_Box_Hook([](const Message_Box_Request&) { return IDOK; });
    Start_The_Program();
  }
  void TearDown() override {
    Unload_Sights();
    Program_Sights = Sight_Set{};
    Sights_Changed = VB_FALSE;
    End_The_Program();
    Program_Fixture::TearDown();
  }
  // Keys typed into a window as the keyboard types them; "\r" is Return.
  static void Type(Window& w, const std::string& keys) {
    for (char c : keys) {
      if (c == '\r') w.Simulate_Key(VK_RETURN, 0, 13);
      else if (c == ' ') w.Simulate_Key(VK_SPACE, 0, ' ');
      else w.Simulate_Key(0, 0, static_cast<unsigned char>(c));
    }
  }
  // The degrees of an angle in radians, to the tenth of a minute.
  static double Degrees(double rad) { return std::round(rad / Rad * 600.0) / 600.0; }
};

// The keys typed and the degrees they make (north or up positive).
struct Typed {
  const char* keys;
  double degrees;
};

// The plan's latitude, row 0's (50° 00'.0 N) clicked; Options > Position's
// latitude; a sight's sextant altitude in the Sights window.
TEST_F(Latitudes_Typed, NinetyTypedIsNinetyDegreesInEveryLatitudeAndAltitudeField) {
  const Typed latitudes[] = {{"9000N\r", 90.0},   {"9000S\r", -90.0},   {"90 00 N\r", 90.0},
                             {"900000N", 90.0},   {"9512N\r", 9 + 51.2 / 60},     {"9N\r", 9.0},
                             {"905N\r", 90.0},    {"0900N\r", 9.0},     {"8959S\r", -(89 + 59 / 60.0)}};
  constexpr std::size_t Latitude_Shown_At = 2;
  for (const Typed& t : latitudes) {
    SCOPED_TRACE(std::string("the plan's row 0: ") + t.keys);
    Plan_Of_One_Leg(50.0, 49.0, -5.0, 10.0F, Now_JD);
    Click_Plan_Cell(0, Latitude_Shown_At);
    ASSERT_EQ(Cell_Data_Colm, 3);  // the latitude's
    Type(Win(), t.keys);
    if (Is_True(Edit_Active)) Edit_End();
    EXPECT_NEAR(Degrees(Way_Points[0].Lat), t.degrees, 1e-9);
  }
  for (const Typed& t : latitudes) {
    SCOPED_TRACE(std::string("Options > Position: ") + t.keys);
    User_Settings.Lat = static_cast<float>(50 * Rad);
    testing::Drive_Options(Win(), "Position", [&](Options_Dialog& d) {
      testing::Press_On_Page(d, d.Pos_Lat_Frame());
      ASSERT_TRUE(Is_True(Edit_Active));
      ASSERT_EQ(Edit_Req.Field, "Lat");
      Type(d.window(), t.keys);
      if (Is_True(Edit_Active)) Edit_End();
    });
    EXPECT_NEAR(Degrees(User_Settings.Lat), t.degrees, 1e-6);
  }

  Screen(Screen_Sights);
  cSights* form = Sights_Form();
  ASSERT_NE(form, nullptr);
  const Typed altitudes[] = {{"90000", 90.0}, {"9000\r", 90.0}, {"9512", 9 + 51.2 / 60}, {"90512\r", 90.0},
                             {"09000", 9.0}};
  for (const Typed& t : altitudes) {
    SCOPED_TRACE(std::string("a sight's altitude: ") + t.keys);
    testing::Click_Sights(*form, form->Alt_Rects[0]);
    ASSERT_TRUE(Is_True(Edit_Active));
    ASSERT_EQ(Edit_Req.Field, "Alt");
    testing::Type_Into_Sights(*form, t.keys);
    if (Is_True(Edit_Active)) Edit_End();
    EXPECT_NEAR(Program_Sights.Sights[0].SextantAlt / Rad, t.degrees, 1e-4);
  }
}

}  // namespace
}  // namespace mv
