// Window messages into events, and scroll bars kept in step with their
// records. Message numbers, key-state bits and scroll codes are the classic
// window messages the events are defined by; the scroll-bar limits
// (largest position = maximum - page + 1) are the classic scroll bar's.
#include "app/tables/subclass.h"

#include <gtest/gtest.h>

#include "app/tables/current_screen.h"
#include "app/tables/tests/fakes.h"

using namespace mv;
using mv::testing::Fake_Window;

namespace {

struct Recorder : cSubClass_Events {
  std::vector<std::string> log;
  long dirn_result = 0;
  void Add(const std::string& s) { log.push_back(s); }
  static std::string N(long v) { return std::to_string(v); }
  void VChange(long p) override { Add("V " + N(p)); }
  void HChange(long p) override { Add("H " + N(p)); }
  void MouseUp(long& b, long& s, long& x, long& y) override {
    Add("Up " + N(b) + " " + N(s) + " " + N(x) + " " + N(y));
  }
  void MouseDown(long& b, long& s, long& x, long& y) override {
    Add("Down " + N(b) + " " + N(s) + " " + N(x) + " " + N(y));
  }
  void MouseMove(long& b, long& s, long& x, long& y) override {
    Add("Move " + N(b) + " " + N(s) + " " + N(x) + " " + N(y));
  }
  void MouseScroll(long& b, long& s, long& x, long& y, long& n) override {
    Add("Wheel " + N(b) + " " + N(s) + " " + N(x) + " " + N(y) + " " + N(n));
  }
  void SetCursor() override { Add("Cursor"); }
  void Paint() override { Add("Paint"); }
  void Resize(long& x, long& y) override { Add("Size " + N(x) + " " + N(y)); }
  void FocusChange(long& w) override { Add("Focus " + N(w)); }
  void hScrollColmShift(long& d) override {
    Add("Shift " + N(d));
    d = dirn_result;
  }
};

class Subclass : public ::testing::Test {
 protected:
  void SetUp() override {
    Main_HScroll = {};
    Main_VScroll = {};
    Sights_HScroll = {};
    Sights_VScroll = {};
    Main_Top_Row = 0;
    sub.SubClass(&window);
  }
  std::int32_t Send(std::uint32_t m, std::int32_t w = 0, std::int32_t l = 0) {
    return cSubClass::SubClass_Window_Proc(&window, m, w, l);
  }
  Fake_Window window;
  Recorder ev;
  cSubClass sub{&ev};
};

TEST_F(Subclass, MouseMessagesBecomeEventsAndGoOnToTheWindow) {
  using namespace wm;
  Send(MOUSEMOVE, MK_LBUTTON | MK_SHIFT, Make_Long(12, 34));
  Send(LBUTTONDOWN, MK_LBUTTON | MK_RBUTTON | MK_CONTROL, Make_Long(-5, 7));
  Send(LBUTTONDBLCLK, MK_LBUTTON, Make_Long(1, 2));  // a double click: a second down
  Send(RBUTTONUP, MK_SHIFT | MK_CONTROL, Make_Long(3, 4));
  Send(LBUTTONUP, 0, Make_Long(5, 6));
  Send(MBUTTONDOWN, 0x10, Make_Long(5, 6));  // middle button: no event
  Send(MOUSEHOVER, 0, 0);
  // A notch toward the user at screen (300, 250); the window's client area
  // starts at (100, 50) on the screen.
  Send(MOUSEWHEEL, Make_Long(MK_CONTROL, -120), Make_Long(300, 250));
  Send(NCMOUSELEAVE, MK_LBUTTON, Make_Long(77, 88));
  EXPECT_EQ(ev.log, (std::vector<std::string>{"Move 1 1 12 34", "Down 3 2 -5 7", "Down 1 0 1 2",
                                              "Up 2 3 3 4", "Up 1 0 5 6",
                                              "Wheel 0 2 200 200 -120", "Move 0 0 -10 -10"}));
  EXPECT_EQ(window.forwarded.size(), 9u);  // every one of them was passed on
}

TEST_F(Subclass, PaintSizeActivateAndCursorEventsAndTheBackgroundIsNeverErased) {
  using namespace wm;
  EXPECT_EQ(Send(ERASEBKGND), 1);
  EXPECT_TRUE(window.forwarded.empty());
  Send(PAINT);
  Send(SIZE, 0, Make_Long(640, 480));
  Send(ACTIVATE, 0);
  Send(SETCURSOR);
  EXPECT_EQ(ev.log, (std::vector<std::string>{"Paint", "Size 640 480", "Focus 0", "Cursor"}));
}

TEST_F(Subclass, ScrollBarShownOnlyWhenTheContentIsLargerThanThePage) {
  for (auto [total, page, visible] : {std::tuple{20, 20, false}, {21, 20, true}, {0, 20, false}}) {
    Main_VScroll.Total = total;
    Main_VScroll.PerPage = page;
    Main_VScroll.Value = 5;
    sub.Set_VScroll_Info();
    EXPECT_EQ(Is_True(Main_VScroll.Visible), visible) << total;
    EXPECT_EQ(window.VBar.Shown, visible);
  }
  // A range of 0 puts the bar at 0 whatever the record held.
  EXPECT_EQ(window.VBar.Pos, 0);
  EXPECT_EQ(Main_VScroll.Value, 0);
}

TEST_F(Subclass, MainTopRowBeyondTheLastPageIsPulledBackAfterTheEvent) {
  Main_VScroll.Total = 100;
  Main_VScroll.PerPage = 20;
  Main_VScroll.Value = 95;
  Main_Top_Row = 0;
  sub.Set_VScroll_Info();
  // The bar itself goes as far as 100 - 20 + 1 = 81 and reports that.
  EXPECT_EQ(ev.log, (std::vector<std::string>{"V 81"}));
  EXPECT_EQ(Main_VScroll.Value, 80);
}

TEST_F(Subclass, VerticalCodesMoveTheBarAndAlwaysRaiseTheEvent) {
  using namespace wm;
  Main_VScroll.Total = 100;
  Main_VScroll.PerPage = 20;
  sub.Set_VScroll_Info();
  ev.log.clear();
  Send(VSCROLL, SB_LINEUP);  // already at the top: still an event, at 0
  Send(VSCROLL, SB_LINEDOWN);
  Send(VSCROLL, SB_PAGEDOWN);
  Send(VSCROLL, SB_BOTTOM);  // clamped to 81
  Send(VSCROLL, SB_PAGEUP);
  window.VBar.Track = 33;
  Send(VSCROLL, SB_THUMBTRACK);
  Send(VSCROLL, SB_TOP);
  Send(VSCROLL, SB_ENDSCROLL);  // nothing
  EXPECT_EQ(ev.log, (std::vector<std::string>{"V 0", "V 1", "V 21", "V 81", "V 61", "V 33", "V 0"}));
  EXPECT_TRUE(window.forwarded.empty());  // scroll messages are not passed on
}

TEST_F(Subclass, HorizontalStepsOfTheMainWindowAreColumnShifts) {
  using namespace wm;
  Main_HScroll.Total = 2000;
  Main_HScroll.PerPage = 500;
  Main_HScroll.Colm = 3;
  Main_HScroll.LastScrollColm = 9;
  sub.Set_HScroll_Info();
  ev.dirn_result = 240;  // the handler answers with a bar position
  Send(HSCROLL, SB_PAGERIGHT);
  Send(HSCROLL, SB_PAGELEFT);
  Send(HSCROLL, SB_LINELEFT);
  Send(HSCROLL, SB_ENDSCROLL);  // no shift
  EXPECT_EQ(ev.log, (std::vector<std::string>{"Shift 6", "Shift -3", "Shift -1"}));
  EXPECT_EQ(window.HBar.Pos, 240);
  EXPECT_EQ(Main_HScroll.Value, 240);
}

TEST_F(Subclass, SightsLineStepIsFifteenPixelsAndPageIsItsOwnStep) {
  using namespace wm;
  sub.MyOwner("Sights");
  Sights_HScroll.Total = 1000;
  Sights_HScroll.PerPage = 400;
  Sights_HScroll.Colm = 160;
  sub.Set_HScroll_Info();
  Send(HSCROLL, SB_LINERIGHT);
  Send(HSCROLL, SB_PAGERIGHT);
  Send(HSCROLL, SB_LINELEFT);
  window.HBar.Track = 500;
  Send(HSCROLL, SB_THUMBPOSITION);
  EXPECT_EQ(ev.log, (std::vector<std::string>{"H 15", "H 175", "H 160", "H 500"}));
  EXPECT_EQ(Sights_HScroll.Value, 500);
  EXPECT_EQ(Main_HScroll.Value, 0);  // the main record is not touched
}

TEST_F(Subclass, ThumbPicksTheFirstColumnWhoseHeadingMidpointLiesRightOfIt) {
  mv::testing::Fake_Screen screen("AltAz");
  screen.engine.headings = {{0, 0, 100, 20}, {100, 0, 200, 20}, {200, 0, 300, 20}, {300, 0, 400, 20}};
  Current_Window = &screen;
  Main_HScroll.Colm = 1;  // column 1 is shown first now
  Main_HScroll.LastScrollColm = 3;
  // Midpoints 50, 150, 250, 350; past the last scroll column's midpoints
  // the thumb gives the last scroll column.
  for (auto [pos, shift] : {std::pair{10L, -1L}, {120L, 0L}, {150L, 1L}, {390L, 2L}}) {
    long p = pos;
    sub.Find_HScroll_Colm(p);
    EXPECT_EQ(p, shift) << pos;
  }
  Current_Window = nullptr;
}

TEST_F(Subclass, OneSubclassPerWindowAndNoneAfterTheObjectGoes) {
  Recorder other;
  {
    cSubClass second(&other);
    second.SubClass(&window);
    EXPECT_FALSE(second.Is_Subclassed());
    Send(wm::PAINT);
  }
  EXPECT_EQ(ev.log, (std::vector<std::string>{"Paint"}));
  EXPECT_TRUE(other.log.empty());
  {
    Fake_Window w2;
    {
      cSubClass third(&other);
      third.SubClass(&w2);
      cSubClass::SubClass_Window_Proc(&w2, wm::PAINT, 0, 0);
    }
    cSubClass::SubClass_Window_Proc(&w2, wm::PAINT, 0, 0);  // back to the window alone
    EXPECT_EQ(other.log.size(), 1u);
    EXPECT_EQ(w2.forwarded.size(), 2u);
  }
}

}  // namespace
