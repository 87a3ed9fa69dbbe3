// The program on the screens a navigator may have, 800 x 600 and 1366 x 768,
// each with a 40-pixel task bar at its foot: every window and dialog opens
// with its frame inside what the task bar leaves, whatever it shows that
// does not fit is reached by scrolling, and every screen draws its texts
// whole.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "almanac/almanac_window.h"
#include "app/shell/first_use.h"
#include "app/shell/first_use_form.h"
#include "app/tables/current_screen.h"
#include "atlas/atlas_window.h"
#include "atlas/chart_options.h"
#include "catalogue/find_star/find_star.h"
#include "core/calendar.h"
#include "core/navplan.h"
#include "eclipses/eclipse_panel.h"
#include "eclipses/lunations.h"
#include "options/options_dialog.h"
#include "platform/application.h"
#include "platform/text_fit.h"
#include "program/tests/sights_driving.h"
#include "program/tests/started_program.h"
#include "sights/sight_calc.h"
#include "sights/sights_window.h"
#include "voyage/nav_plan_screen.h"

namespace mv {
namespace {

class Small_Screen : public testing::Started_Program, public ::testing::WithParamInterface<SIZE> {
 protected:
  void SetUp() override {
    Prepare_Folder("mv_small_screen");
    const SIZE s = GetParam();
    env_.Screen_CX = env_.Full_CX = s.cx;
    env_.Screen_CY = s.cy;
    env_.Full_CY = s.cy - Task_Bar - env_.Caption_CY;
    work_ = RECT{0, 0, s.cx, s.cy - Task_Bar};
    Set_Message_Box_Hook([](const Message_Box_Request&) { return IDOK; });
    Start_The_Program();
  }
  void TearDown() override {
    frmAbout::Modal_Hook = nullptr;
    Find_Star::Modal_Hook = nullptr;
    if (PlotStars().Is_Open()) PlotStars().Close();
    End_The_Program();
    Program_Fixture::TearDown();
  }

  // Every window shown now stands inside the work area; `when` says what
  // was just opened.
  void Expect_Shown_Windows_Inside(const std::string& when) {
    App::Do_Events();
    for (Window* w : App::Shown_Windows()) {
      const RECT r = w->Window_Rect();
      EXPECT_TRUE(r.Left >= work_.Left && r.Top >= work_.Top && r.Right <= work_.Right && r.Bottom <= work_.Bottom)
          << when << ": \"" << w->Caption() << "\" stands at " << r.Left << "," << r.Top << " to " << r.Right << ","
          << r.Bottom << ", the screen leaves " << work_.Right << " x " << work_.Bottom;
    }
  }

  static constexpr int Task_Bar = 40;
  RECT work_{};
};

TEST_P(Small_Screen, EveryWindowOpensInsideTheScreen) {
  Expect_Shown_Windows_Inside("the start");
  // Each window's note the first time it opens.
  First_Use_Active = true;
  Set_Default_Flags();
  // The screen shown showed its note as the program started: the main
  // window taking the keys back as a window closes shows it no more.
  if (bool* shown_at_start = First_Use_Flag(Current_Kind)) *shown_at_start = false;
  std::vector<std::string> notes;
  frmAbout::Modal_Hook = [&](frmAbout& note) {
    notes.push_back(note.Platform_Window().Caption());
    Expect_Shown_Windows_Inside("a note");
    note.Command1.Click();
  };

  // The Sights window: every column reached by its scroll bar.
  Screen(Screen_Sights);
  cSights* sights = Sights_Form();
  ASSERT_NE(sights, nullptr);
  Expect_Shown_Windows_Inside("Sights");
  Window& sw = sights->window();
  const RECT last = sights->Alt_Rects.back();
  if (last.Right > sw.Client_Width()) {
    ASSERT_TRUE(sw.Scroll_Bar_Visible(SB_HORZ));
    sw.Simulate_Scroll(SB_HORZ, SB_BOTTOM);
  }
  EXPECT_LE(last.Right - sights->Scroll_X(), sw.Client_Width()) << "the last column cannot be reached";
  // Its worked calculation.
  testing::Sights_Menu_Item(*sights, "    &Calculations    ");
  ASSERT_NE(Sight_Calc_Form(), nullptr);
  Expect_Shown_Windows_Inside("Calculations");
  Unload_Sight_Calc();
  sw.Close();

  Screen(Screen_Almanac);
  Expect_Shown_Windows_Inside("Almanac");
  ASSERT_NE(Almanac_Window(), nullptr);
  Almanac_Window()->Platform_Window().Close();

  // The atlas with its Plotting Options, their pop-up details opened, and
  // Find Star with its options.
  Screen(Screen_Star_Atlas);
  ASSERT_TRUE(PlotStars().Is_Open());
  ASSERT_TRUE(PlotOptions().Is_Open());
  Expect_Shown_Windows_Inside("Star Atlas");
  PlotOptions().Press("PopUp Detail");
  Expect_Shown_Windows_Inside("Plotting Options' pop-up details");
  bool found = false;
  Find_Star::Modal_Hook = [&](Find_Star& d) {
    found = true;
    Expect_Shown_Windows_Inside("Find Star");
    d.Form()->BtnOptions_Invoke.Click();
    Expect_Shown_Windows_Inside("Find Star's options");
  };
  PlotStars().Win().Simulate_Key('F', CTRL_MASK);
  EXPECT_TRUE(found);
  PlotStars().Close();

  // Options, as its menu opens it.
  {
    Options_Dialog options;
    options.Form_Load();
    options.window().Show();
    Expect_Shown_Windows_Inside("Options");
  }
  EXPECT_EQ(notes.size(), 3u) << "a window's note was not shown";
}

// The screens' texts at this width, "Not In Use" left of the voyage
// plan's title among them.
TEST_P(Small_Screen, EveryScreenDrawsItsTextsWhole) {
  for (int screen : {Screen_Voyage, Screen_AltAz, Screen_Clocks, Screen_Main, Screen_Moon_Phases,
                     Screen_Solar_Bodies}) {
    SCOPED_TRACE(screen);
    Start_Recording_Cut_Drawn_Texts();
    Screen(screen);
    Grab("screen_" + std::to_string(screen) + "_" + std::to_string(GetParam().cx));
    const std::vector<Cut_Text> cut = Stop_Recording_Cut_Drawn_Texts();
    EXPECT_TRUE(cut.empty()) << Describe(cut);
  }
}

// The Voyage screen's band above the table as the window opens, a plan
// across the 180th meridian leaving in the zone Z+12 and arriving in Z+13:
// where the screen has room, the window opens as wide as the band, its
// arrival whole beside the table's scroll bar; where it has not (800
// pixels), the arrival's zone stays in view. On a 1440 x 900 screen the
// window opened 1,080 pixels wide and drew the arrival's "Z+13" past its
// edge, under the scroll bar; on 1024 x 768 and 800 x 600 the arrival's
// time too.
class Band_Screen : public Small_Screen {};

TEST_P(Band_Screen, TheArrivalsZoneIsInViewAsTheWindowOpens) {
  ASSERT_EQ(Main_First_Colm, 0);
  // 7 November 2031, 07:00 Z+12 (19:00 UT on the 6th), 10 knots from 18°
  // 08' S 178° 25' E to 21° 08' S 175° 12' W.
  Plan_Of_One_Leg(-18.13, -21.13, 178.42, 10.0F, Date_To_J2000(SYSTEMTIME{2031, 11, 0, 6, 19, 0, 0, 0}, false));
  Way_Points[1].Longt = -175.2 * Pi / 180.0;
  Current_Plan.TimeBasis = 3;  // the arrival's zone
  Current_Plan.ETDZone = 12 * 60;
  Current_Plan.ETAZone = 13 * 60;
  Start_Recording_Drawn_Texts();
  Refresh_Plan_Display();
  Win().Invalidate();
  Win().Paint_Now();
  const std::vector<Drawn_Text> drawn = Stop_Recording_Drawn_Texts();
  Grab("band_" + std::to_string(GetParam().cx));
  const cNavPlan* plan = NavPlan_Screen();
  ASSERT_NE(plan, nullptr);
  ASSERT_EQ(plan->EtaDates.MyLMT_Text(), "Z+13");
  EXPECT_TRUE(std::any_of(drawn.begin(), drawn.end(), [](const Drawn_Text& t) { return t.Text == "Z+13"; }))
      << "the arrival's zone is not drawn";
  // The view the window shows the band in, beside the table's scroll bar.
  const int view = Win().Client_Width();
  EXPECT_LE(plan->EtaDates.MyLMTlabel().Right, view) << "the arrival's zone is out of view";
  if (GetParam().cx >= 1024) {
    EXPECT_LE(plan->EtaDates.MyLMTlabel().Right + 4, view) << "the window is narrower than its band";
  }
  // The arrival stands clear of the speed box.
  EXPECT_GE(plan->EtaDates.MyDTGzone().Left, plan->MySpeedZone().Right);
}

INSTANTIATE_TEST_SUITE_P(Screens, Band_Screen,
                         ::testing::Values(SIZE{800, 600}, SIZE{1024, 768}, SIZE{1440, 900}, SIZE{1920, 1080}),
                         [](const ::testing::TestParamInfo<SIZE>& p) {
                           return std::to_string(p.param.cx) + "x" + std::to_string(p.param.cy);
                         });

INSTANTIATE_TEST_SUITE_P(Screens, Small_Screen, ::testing::Values(SIZE{800, 600}, SIZE{1366, 768}),
                         [](const ::testing::TestParamInfo<SIZE>& p) {
                           return std::to_string(p.param.cx) + "x" + std::to_string(p.param.cy);
                         });

// The Moon Phases screen's eclipse page on screens too low for the map and
// the panel beside it: scrolled to its end by the scroll bars, by the
// keyboard's Page Down and by the wheel, the window shows the panel's last
// control, its Show Plan (or Show Map) button, for every eclipse of the
// year, on the map and on the plan. The scroll bars counted the map's
// height alone: at 1024 x 600 the panel stopped at "Partial phase end:",
// its Select Time, minute buttons, Path of Eclipse and the button below
// the window's edge; 910 x 512 is 1366 x 768 shown at scale 1.5.
class Eclipse_Page_Screen : public Small_Screen {
 protected:
  // A rectangle of the eclipse page where the window shows it.
  static RECT In_Window(RECT r) {
    Offset_Rect(r, -Main_First_Colm, Main_Layout.Data.Area.Bottom - Main_Layout_Value * Main_Top_Row);
    return r;
  }
  void Click(const RECT& r) {
    const int x = (r.Left + r.Right) / 2, y = (r.Top + r.Bottom) / 2;
    Win().Simulate_Mouse(Window::Mouse_Kind::Move, x, y, 0);
    Win().Simulate_Mouse(Window::Mouse_Kind::Down, x, y, MK_LEFT);
    Win().Simulate_Mouse(Window::Mouse_Kind::Up, x, y, MK_LEFT);
  }
  // Whether the window shows the whole of `r` (window coordinates) below
  // the table's headings.
  std::string Shown_Whole(const RECT& r) const {
    const RECT room{0, Main_Layout.Data.Area.Top, Main_Table_Window->Client_Width(),
                    Main_Table_Window->Client_Height()};
    if (r.Left >= room.Left && r.Top >= room.Top && r.Right <= room.Right && r.Bottom <= room.Bottom) return "";
    return "at " + std::to_string(r.Left) + "," + std::to_string(r.Top) + " to " + std::to_string(r.Right) + "," +
           std::to_string(r.Bottom) + ", the window shows " + std::to_string(room.Right) + " x " +
           std::to_string(room.Top) + ".." + std::to_string(room.Bottom);
  }
};

TEST_P(Eclipse_Page_Screen, ThePanelsLastControlIsReachedForEveryEclipse) {
  Screen(Screen_Moon_Phases);
  ASSERT_NE(Main_Table_Window, nullptr);
  const std::size_t eclipses = Eclipse_Records.size();
  ASSERT_GT(eclipses, 0u);
  Window& w = Win();
  for (std::size_t k = 0; k < eclipses; ++k) {
    for (const char* view : {"map", "plan"}) {
      SCOPED_TRACE(std::string(view) + " of eclipse " + std::to_string(k) + Eclipse_Records[k].Date_Text);
      // By the scroll bars.
      w.Simulate_Scroll(SB_HORZ, SB_BOTTOM);
      w.Simulate_Scroll(SB_VERT, SB_BOTTOM);
      EXPECT_EQ(Shown_Whole(In_Window(Show_Map_Button_Rect)), "") << "the button, by the scroll bar";
      // By the keyboard and by the wheel, from the top.
      w.Simulate_Scroll(SB_VERT, SB_TOP);
      for (int i = 0; i < 20; ++i) w.Simulate_Key(VK_NEXT);
      EXPECT_EQ(Shown_Whole(In_Window(Show_Map_Button_Rect)), "") << "the button, by Page Down";
      w.Simulate_Scroll(SB_VERT, SB_TOP);
      w.Simulate_Key(VK_END, CTRL_MASK);
      EXPECT_EQ(Shown_Whole(In_Window(Show_Map_Button_Rect)), "") << "the button, by Ctrl+End";
      w.Simulate_Scroll(SB_VERT, SB_TOP);
      for (int i = 0; i < 100; ++i) w.Simulate_Wheel(30, 200, -120);
      const RECT button = In_Window(Show_Map_Button_Rect);
      EXPECT_EQ(Shown_Whole(button), "") << "the button, by the wheel";
      if (k == 0) Grab("eclipse_page_" + std::to_string(GetParam().cx) + "_" + view);
      Click(button);  // the other view
    }
    // The next eclipse, its button in view.
    w.Simulate_Scroll(SB_VERT, SB_TOP);
    const RECT next = In_Window(Eclipse_Button_Rects[1]);
    ASSERT_EQ(Shown_Whole(next), "") << "the next eclipse's button";
    Click(next);
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, Eclipse_Page_Screen,
                         ::testing::Values(SIZE{800, 600}, SIZE{1024, 600}, SIZE{910, 512}, SIZE{1366, 768}),
                         [](const ::testing::TestParamInfo<SIZE>& p) {
                           return std::to_string(p.param.cx) + "x" + std::to_string(p.param.cy);
                         });

}  // namespace
}  // namespace mv
