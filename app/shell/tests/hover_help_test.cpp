// The hover help's tick, picture, placement and removal, driven by the
// window timers' hand clock: built 250 ms and shown 500 ms after the tests
// found a key, nothing shown when the pointer left in between.
#include <gtest/gtest.h>

#include <map>

#include "app/hover/hover_help.h"
#include "app/hover/hover_texts.h"
#include "app/shell/tests/hover_fixture.h"

namespace mv {
namespace {

using testing::Counting_Help_Window;

// Counts the pixels of exactly this colour. Right and Bottom are exclusive, so a rectangle such as
// state.Area can be passed as it stands.
std::size_t Count_Colour(const Bitmap& b, const RECT& r, COLORREF c) {
  std::size_t n = 0;
  for (int y = r.Top; y < r.Bottom; ++y)
    for (int x = r.Left; x < r.Right; ++x) n += b.Colour_At(x, y) == c;
  return n;
}

// Compares all four edges, so a picture of the right size in the wrong place also fails.
bool Same(const RECT& a, const RECT& b) {
  return a.Left == b.Left && a.Top == b.Top && a.Right == b.Right && a.Bottom == b.Bottom;
}

// Runs a real Hover_Help against a real window, with the manual clock of Hover_Fixture standing in
// for time. Tests look at state for the current step, at host for what was invalidated and at
// tests_run for whether the hover tests were asked at all.
class Hover_Help_Test : public testing::Hover_Fixture {
 protected:
  // The base SetUp comes first: it switches the timers to the manual clock, creates the drawing
  // objects and shows the window, all before the hover help is attached.
  void SetUp() override {
    Hover_Fixture::SetUp();
    host = std::make_unique<Counting_Help_Window>(win);
    hover.Attach(host.get());
    // The white fill has to precede the pop-up. It gives the known background that the colour
    // checks rely on, and wipes the old picture once the pop-up is gone.
    win.On_Paint = [this](const RECT& u) {
      win.Get_Dc().Fill_Rect(u, Brush_White);
      hover.Paint(win.Get_Dc(), u);
    };
    win.Paint_Now();
  }
  // Kill and detach come before the base TearDown, which drops the drawing objects and the manual
  // clock. Detaching also matters because host is declared after hover and so is destroyed before
  // it.
  void TearDown() override {
    hover.Kill();
    hover.Attach(nullptr);
    Hover_Fixture::TearDown();
  }
  // Makes hover tests that answer with the same key at every point; an empty key means no help
  // there. The counter shows whether Mouse_Move ran them or kept quiet.
  Hover_Help::Tests tests_for(std::string key) {
    return [this, key](std::int32_t, std::int32_t) {
      ++tests_run;
      return key;
    };
  }

  std::map<std::string, Help_Lines> table{
      {"One", {"True distance from selected position", ""}},
      {"Two", {"Passage of Aries over", "Observer's Meridian"}},
      {"Padded", {" Static or", "starting position"}}};
  Help_PopUp_State state;
  // A key missing from the table yields two empty lines, which is how a key without text is
  // simulated. state is declared earlier because hover is constructed with it.
  Hover_Help hover{state, [this](const std::string& k) {
                     auto it = table.find(k);
                     return it == table.end() ? Help_Lines{} : it->second;
                   }};
  std::unique_ptr<Counting_Help_Window> host;
  int tests_run = 0;
};

TEST_F(Hover_Help_Test, BuiltAt250MsAndShownAt500MsWhenThePointerRests) {
  Move(hover, 120, 80, tests_for("One"));
  EXPECT_EQ(state.Text, "One");
  EXPECT_EQ(state.Tick, 1);
  Timers::Advance(249);
  EXPECT_EQ(state.Tick, 1);
  EXPECT_FALSE(state.hBitmap.Is_Valid());

  Timers::Advance(1);  // 250 ms: built, placed, not yet shown
  EXPECT_EQ(state.Tick, 2);
  ASSERT_TRUE(state.hBitmap.Is_Valid());
  // The left edge is the pointer's x of 120, and the top is 80 + 25 = 105.
  EXPECT_TRUE(Same(state.Area, RECT{120, 105, 120 + state.hBitmap.Width(), 105 + state.hBitmap.Height()}));
  // Building must not touch the window; the area is invalidated only at the second tick.
  EXPECT_TRUE(host->invalidated.empty());

  Timers::Advance(249);
  EXPECT_EQ(state.Tick, 2);
  Timers::Advance(1);  // 500 ms: shown
  EXPECT_EQ(state.Tick, 0);
  ASSERT_EQ(host->invalidated.size(), 1u);
  EXPECT_TRUE(Same(host->invalidated[0], state.Area));
  win.Paint_Now();
  Bitmap shown = win.Surface();
  // A copy is kept because the final check searches this same place after the pop-up has been
  // removed.
  RECT a = state.Area;
  std::size_t area = static_cast<std::size_t>((a.Right - a.Left) * (a.Bottom - a.Top));
  EXPECT_GT(Count_Colour(shown, a, RGB(255, 255, 200)), area / 2);  // pale yellow
  EXPECT_GT(Count_Colour(shown, a, RGB(0, 0, 0)), 20u);             // black text
  // The pixel just left of the area must still be white, so the picture does not spill over its
  // edge.
  EXPECT_EQ(shown.Colour_At(a.Left - 1, a.Top + 5), RGB(255, 255, 255));

  // The timer has stopped; resting longer changes nothing, and the tests
  // stay quiet while the pop-up is up.
  Timers::Advance(2000);
  // Tick is 0 both when idle and when the pop-up is up; Active tells the two apart.
  EXPECT_EQ(state.Tick, 0);
  Move(hover, 120, 80, tests_for("One"));
  EXPECT_EQ(tests_run, 1);
  EXPECT_TRUE(hover.Active());

  // Moving removes it and tests the new point.
  Move(hover, 121, 80, tests_for(""));
  EXPECT_FALSE(hover.Active());
  EXPECT_FALSE(state.hBitmap.Is_Valid());
  EXPECT_EQ(tests_run, 2);
  win.Paint_Now();
  EXPECT_EQ(Count_Colour(win.Surface(), a, RGB(255, 255, 200)), 0u);
}

TEST_F(Hover_Help_Test, NotShownWhenThePointerMovedBetweenTheTicks) {
  Move(hover, 120, 80, tests_for("One"));
  Timers::Advance(250);
  ASSERT_EQ(state.Tick, 2);
  // The pointer left without a move message reaching the window.
  win.Simulate_Mouse(Window::Mouse_Kind::Move, 200, 150, 0);
  // The second tick compares the pointer's present place with the one that started the wait. Here
  // (200, 150) differs from (120, 80), so the built picture is never shown.
  Timers::Advance(250);
  EXPECT_EQ(state.Tick, 0);
  EXPECT_TRUE(host->invalidated.empty());
  Timers::Advance(1000);
  EXPECT_TRUE(host->invalidated.empty());
}

TEST_F(Hover_Help_Test, EveryMoveStartsTheHalfSecondAgain) {
  Move(hover, 120, 80, tests_for("One"));
  Timers::Advance(400);  // built, not shown
  Move(hover, 125, 80, tests_for("One"));
  EXPECT_EQ(state.Tick, 1);
  EXPECT_FALSE(state.hBitmap.Is_Valid());
  // This is 899 ms after the first move. Had the ticks kept their old rhythm, the pop-up would
  // have appeared at 750 ms, so a Tick of 2 proves that the timer itself was restarted.
  Timers::Advance(499);
  EXPECT_EQ(state.Tick, 2);
  Timers::Advance(1);
  EXPECT_EQ(state.Tick, 0);
  EXPECT_EQ(state.Area.Left, 125);
}

TEST_F(Hover_Help_Test, ButtonHeldRemovesThePopUp) {
  Move(hover, 120, 80, tests_for("One"));
  Timers::Advance(500);
  ASSERT_TRUE(hover.Active());
  // The point is unchanged, which without a button would leave the pop-up standing, so the held
  // button is what removes it.
  Move(hover, 120, 80, tests_for(""), MK_LEFT);
  EXPECT_FALSE(hover.Active());
}

TEST_F(Hover_Help_Test, HeightIsDigitWidthTimesOneAndAQuarterOrTwoAndAHalf) {
  for (const char* key : {"One", "Two"}) {
    // Both keys are tried at the same point, where the tests would stay quiet while the first
    // key's help is pending.
    hover.Kill();
    Move(hover, 10, 10, tests_for(key));
    Timers::Advance(250);
    ASSERT_TRUE(state.hBitmap.Is_Valid()) << key;
    const Help_Lines& l = table[key];
    bool two = !l.L2.empty();
    EXPECT_EQ(state.hBitmap.Height(), To_Long(Digit_Width * (two ? 2.5 : 1.25))) << key;
    EXPECT_EQ(state.Area.Bottom - state.Area.Top, state.hBitmap.Height());
    // Width: the wider line with its added spaces, plus Text_Height.
    Mem_DC.Select(Font_Current);
    // The expected width needs the same font and the same added spaces as the picture.
    std::int32_t w = Mem_DC.Get_Text_Extent(" " + l.L1 + " ").cx;
    if (two) w = std::max(w, Mem_DC.Get_Text_Extent(" " + l.L2 + " ").cx);
    EXPECT_EQ(state.hBitmap.Width(), w + Text_Height) << key;
  }
  // Ties go to the even pixel: a 10-pixel digit gives 12.5 -> 12, 14 gives
  // 17.5 -> 18; two lines of a 13-pixel digit 32.5 -> 32.
  EXPECT_EQ(Help_Height(false, 10), 12);
  EXPECT_EQ(Help_Height(false, 14), 18);
  EXPECT_EQ(Help_Height(true, 13), 32);
  EXPECT_EQ(Help_Height(true, 14), 35);
}

// Places an 80 x 20 picture in a 400 x 300 window. At x = 350 it would end at 430, so it starts at
// 400 - 80 = 320. At y = 270 it would end at 270 + 25 + 20 = 315, so its bottom goes to 270 - 10 =
// 260.
TEST(Hover_Place, NearTheEdgesItStaysInsideTheWindow) {
  struct Case {
    POINTAPI mouse;
    RECT want;
  } cases[] = {
      // 25 pixels below, left edge at the pointer.
      {{100, 50}, {100, 75, 180, 95}},
      // Near the right edge: ends exactly at the inner width.
      {{350, 50}, {320, 75, 400, 95}},
      // Near the bottom: above the pointer, its bottom 10 pixels over it.
      {{100, 270}, {100, 240, 180, 260}},
      // Both.
      {{390, 290}, {320, 260, 400, 280}},
  };
  for (const Case& c : cases) {
    RECT got = Help_Place(80, 20, c.mouse, 400, 300);
    EXPECT_TRUE(Same(got, c.want)) << c.mouse.X << "," << c.mouse.Y << " -> " << got.Left << ","
                                   << got.Top << "," << got.Right << "," << got.Bottom;
  }
}

TEST_F(Hover_Help_Test, NearTheBottomThePictureStandsAboveThePointer) {
  Move(hover, 380, 290, tests_for("Two"));
  Timers::Advance(500);
  EXPECT_EQ(state.Area.Right, 400);
  EXPECT_EQ(state.Area.Bottom, 280);
}

TEST_F(Hover_Help_Test, KeyWithoutTextStopsTheTimerAndKeepsTheTestsQuiet) {
  Move(hover, 50, 50, tests_for("Unknown"));
  Timers::Advance(250);
  // Tick still advances to 2 although there was nothing to build, and it stays there until a real
  // move resets it.
  EXPECT_EQ(state.Tick, 2);
  EXPECT_FALSE(state.hBitmap.Is_Valid());
  Timers::Advance(1000);  // the timer is gone: no show step
  EXPECT_EQ(state.Tick, 2);
  EXPECT_TRUE(host->invalidated.empty());
  Move(hover, 50, 50, tests_for("One"));  // same point: tests stay quiet
  EXPECT_EQ(tests_run, 1);
  Move(hover, 51, 50, tests_for("One"));  // a real move: Kill, tests again
  EXPECT_EQ(tests_run, 2);
  EXPECT_EQ(state.Tick, 1);
}

TEST_F(Hover_Help_Test, WithoutATimerNothingIsPending) {
  struct Refusing : Counting_Help_Window {
    using Counting_Help_Window::Counting_Help_Window;
    // A refused timer must leave Tick at 0. Otherwise the help would count as pending with no tick
    // ever coming, and the same point would not be tested again.
    bool Start_Timer(int, std::function<void()>) override { return false; }
  } refusing(win);
  hover.Attach(&refusing);
  Move(hover, 50, 50, tests_for("One"));
  EXPECT_EQ(state.Tick, 0);
  Move(hover, 50, 50, tests_for("One"));  // the next message tests again
  EXPECT_EQ(tests_run, 2);
  // refusing is local to this test, so hover must be given back a window that is still alive when
  // TearDown calls Kill.
  hover.Attach(host.get());
}

// With the flag set, the line's own leading space is trimmed before one is added on each side;
// without it, the line ends up with two in front. An empty line stays empty, so one-line help is
// not mistaken for two.
TEST(Hover_Pad, OptionsTrimsThenEveryLineGetsASpaceEachSide) {
  EXPECT_EQ(Help_Pad({" Static or", "starting position"}, true),
            (Help_Lines{" Static or ", " starting position "}));
  EXPECT_EQ(Help_Pad({" Static or", ""}, false), (Help_Lines{"  Static or ", ""}));
  EXPECT_EQ(Help_Pad({"", ""}, true), (Help_Lines{"", ""}));
}

TEST(Hover_Options, PopUpsKeepOffTheDialogsLists) {
  Options_Help_Combos lists;
  lists.ConstelCombo = {10, 100, 200, 180};
  lists.MagCombo = {10, 300, 100, 320};
  lists.RadiusCombo = {120, 300, 200, 320};
  POINTAPI mouse{50, 140};
  auto adjusted = [&](const std::string& key, RECT a) {
    // The area is adjusted in place. The lambda takes it by value, so a keeps its original place
    // for the next case.
    Options_Help_Adjust(key, a, mouse, lists);
    return a;
  };
  RECT a{50, 165, 150, 185};
  // The area spans 165 to 185 and the constellation list ends at 180, so it slides down to start
  // there. The next case already starts at 190 and stays.
  EXPECT_TRUE(Same(adjusted("By Constellation", a), RECT{50, 180, 150, 200}));
  EXPECT_TRUE(Same(adjusted("By Constellation", RECT{50, 190, 150, 210}), RECT{50, 190, 150, 210}));
  EXPECT_TRUE(Same(adjusted("By Obs Alt/ Az", a), RECT{50, 120, 150, 140}));
  EXPECT_TRUE(Same(adjusted("Mag Limit", a), RECT{50, 280, 150, 300}));
  EXPECT_TRUE(Same(adjusted("Limiting Radius", a), RECT{50, 280, 150, 300}));
  // An area from 290 to 310 would cover the lists that begin at 300, so it is lifted to end there;
  // the next case ends at 185, well clear, and is left alone.
  EXPECT_TRUE(Same(adjusted("Sight Bodies to Test", RECT{50, 290, 150, 310}), RECT{50, 280, 150, 300}));
  EXPECT_TRUE(Same(adjusted("Sight Bodies to Test", a), a));
  EXPECT_TRUE(Same(adjusted("Sights Altitude Limit", a), RECT{50, 320, 150, 340}));
  EXPECT_TRUE(Same(adjusted("Dip", a), a));
}

TEST(Hover_Atlas, TicksCallTheAtlasByMode) {
  struct Atlas : Atlas_Help_Target {
    std::string calls;
    void PrepareHelpPopUp() override { calls += "PH "; }
    void Paint_HelpPopUp() override { calls += "PaintH "; }
    void PrepareToPopUp() override { calls += "P "; }
    void Paint_PopUp() override { calls += "Paint "; }
  } atlas;
  struct Host : Help_Window {
    // Holds the callback handed to Start_Timer, so the test can fire each tick itself without a
    // clock.
    std::function<void()> tick;
    bool Start_Timer(int ms, std::function<void()> t) override {
      EXPECT_EQ(ms, 250);
      tick = std::move(t);
      return true;
    }
    void Kill_Timer() override { tick = nullptr; }
    void Invalidate(const RECT&) override {}
    POINTAPI Pointer() const override { return {}; }
    std::int32_t Inner_Width() const override { return 0; }
    std::int32_t Inner_Height() const override { return 0; }
  } host;
  Attach_Atlas_Help(&atlas, &host);
  // Each mode needs its own start and two ticks: the first prepares and the second paints, with
  // the mode choosing which pair of methods is called.
  for (VBool mode : {VB_TRUE, VB_FALSE}) {
    Atlas_Help_Mode = mode;
    PlotStars_Help_PopUp_Start();
    EXPECT_EQ(Atlas_Help_Tick, 1);
    host.tick();
    host.tick();
  }
  EXPECT_EQ(atlas.calls, "PH PaintH P Paint ");
  // Both objects are locals, so they are detached before they go out of scope.
  Attach_Atlas_Help(nullptr, nullptr);
  EXPECT_EQ(Atlas_Help_Tick, 0);
}

}  // namespace
}  // namespace mv
