// An edit belongs to the field and the window it was opened in: the
// program put together as main() does, its windows driven as the navigator
// drives them. A dialog opened over a window ends that window's edit as
// leaving the field does; a window that closes or goes ends its own edit
// and no other; and nothing the editor keeps refers to a field or window
// that has gone.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "almanac/almanac_window.h"
#include "app/editor/dates_control.h"
#include "app/editor/editor.h"
#include "app/shell/other_windows.h"
#include "atlas/atlas_window.h"
#include "platform/application.h"
#include "program/tests/started_program.h"
#include "sights/sight_records.h"
#include "sights/sights_window.h"

namespace mv {
namespace {

class Window_Edits : public testing::Started_Program {
 protected:
  void SetUp() override {
    Prepare_Folder("mv_window_edits");
    Set_Message_Box_Hook([](const Message_Box_Request&) { return IDOK; });
    Start_The_Program();
  }
  void TearDown() override {
    PlotStars().Close();
    Unload_Sights();
    Program_Sights = Sight_Set{};
    Sights_Changed = VB_FALSE;
    End_The_Program();
    Program_Fixture::TearDown();
  }
  static void Click(Window& w, const RECT& r) {
    const int x = (r.Left + r.Right) / 2, y = (r.Top + r.Bottom) / 2;
    w.Simulate_Mouse(Window::Mouse_Kind::Down, x, y, MK_LEFT);
    w.Simulate_Mouse(Window::Mouse_Kind::Up, x, y, MK_LEFT);
  }
  static void Type(Window& w, const std::string& keys) {
    for (char c : keys) w.Simulate_Key(c, 0, static_cast<unsigned char>(c));
  }
  // The pixels of `area` as the window shows them now.
  static std::vector<COLORREF> Shown(Window& w, const RECT& area) {
    const Bitmap shown = w.Surface();
    std::vector<COLORREF> pixels;
    for (int y = area.Top; y < area.Bottom; ++y)
      for (int x = area.Left; x < area.Right; ++x) pixels.push_back(shown.Colour_At(x, y));
    return pixels;
  }
};

// Find Star opened over the Star Atlas, by Ctrl+F or by its tool, while a
// minute is being typed into the atlas's date: the minute typed is kept,
// as when the field is left, and the date strip shows the field as it now
// stands, with no caret and nothing of the edit left on it.
TEST_F(Window_Edits, FindStarOverTheAtlasEndsItsDateEditAsLeavingTheFieldDoes) {
  Screen(Screen_Star_Atlas);
  cPlotStars& atlas = PlotStars();
  ASSERT_TRUE(atlas.Is_Open());
  Window& chart = atlas.Win();
  const struct {
    const char* way;
    std::function<void()> open_find_star;
  } ways[] = {{"Ctrl+F", [&] { chart.Simulate_Key('F', CTRL_MASK); }},
              {"the Find Star tool", [&] { Click(chart, atlas.Tool_Rect(6)); }}};
  int minute = 1;
  for (const auto& w : ways) {
    SCOPED_TRACE(w.way);
    Click(chart, atlas.Date_Field().MyMinuteLabel());
    ASSERT_TRUE(Is_True(Edit_Active));
    ASSERT_EQ(Edit_Req.Field, "Minute");
    Type(chart, std::to_string(minute));  // one digit: the minute waits for another
    ASSERT_TRUE(Is_True(Edit_Active));
    ASSERT_TRUE(chart.Caret_Visible());

    w.open_find_star();
    EXPECT_FALSE(Is_True(Edit_Active));
    EXPECT_EQ(atlas.Date_Parts().wMinute, minute) << "the minute typed was lost";
    chart.Paint_Now();
    EXPECT_FALSE(chart.Caret_Visible()) << "a caret stays in the date strip";
    const std::vector<COLORREF> left = Shown(chart, atlas.Date_Rect());
    chart.Invalidate();
    chart.Paint_Now();
    EXPECT_TRUE(left == Shown(chart, atlas.Date_Rect())) << "the edit's drawing stays over the date strip";
    if (Is_True(Edit_Active)) Edit_End();
    ++minute;
  }
}

// The almanac closed while its day is being typed: its date field goes
// with it. The Sights window opened next starts its edits without reaching
// for that field, and the editor's request no longer names it.
TEST_F(Window_Edits, AWindowThatGoesLeavesTheEditorNothingOfItsFields) {
  Screen(Screen_Almanac);
  fAlmanac* almanac = Almanac_Window();
  ASSERT_NE(almanac, nullptr);
  ASSERT_NE(almanac->Dates(), nullptr);
  const Editor_Owner* field = almanac->Dates();
  Window& page = almanac->Platform_Window();
  Click(page, almanac->Dates()->MyDayLabel());
  ASSERT_TRUE(Is_True(Edit_Active));
  ASSERT_EQ(Edit_Req.Field, "Day");
  Type(page, "1");
  ASSERT_TRUE(page.Close());
  ASSERT_EQ(almanac->Dates(), nullptr);  // the field went with the window
  EXPECT_FALSE(Is_True(Edit_Active));
  EXPECT_NE(Edit_Req.Owner, field) << "the editor still refers to the almanac's date field";

  // The Sights window's altitude, typed as the navigator types it.
  Screen(Screen_Sights);
  cSights* sights = Sights_Form();
  ASSERT_NE(sights, nullptr);
  const RECT alt = sights->Alt_Rects[0];
  Click(sights->window(), RECT{alt.Left - sights->Scroll_X(), alt.Top - sights->Scroll_Y(),
                               alt.Right - sights->Scroll_X(), alt.Bottom - sights->Scroll_Y()});
  ASSERT_TRUE(Is_True(Edit_Active));
  EXPECT_EQ(Edit_Req.Field, "Alt");
  Type(sights->window(), "35120");  // 35° 12'.0
  sights->window().Simulate_Key(VK_RETURN);
  EXPECT_NEAR(Program_Sights.Sights[0].SextantAlt * 3437.74677078494, 35 * 60 + 12.0, 0.05);
  Edit_End();
}

}  // namespace
}  // namespace mv
