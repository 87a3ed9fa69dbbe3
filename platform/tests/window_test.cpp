// Windows without a display: paint routing, the persistent surface, input
// routing, scroll bars, menus, dialogs answered by hooks, timers by hand.
#include "platform/window.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <new>
#include <stdexcept>
#include <vector>

#include "platform/application.h"
#include "platform/controls.h"
#include "platform/environment.h"

namespace mv {
namespace {

TEST(Window, PaintRunsOnceForInvalidatedAreaAndSurfaceKeepsDirectDrawing) {
  Window w;
  w.Set_Client_Size(200, 100);
  int paints = 0;
  RECT last{};
  w.On_Paint = [&](const RECT& r) {
    ++paints;
    last = r;
    w.Get_Dc().Fill_Rect(r, Brush::Solid(RGB(0, 0, 255)));
  };
  w.Show();
  w.Paint_Now();
  EXPECT_EQ(paints, 1);
  EXPECT_EQ(last.Right, 200);
  EXPECT_EQ(last.Bottom, 100);
  EXPECT_EQ(w.Get_Dc().Get_Pixel(50, 50), RGB(0, 0, 255));
  // Drawing outside a paint cycle stays and does not ask for a paint.
  Dc& dc = w.Get_Dc();
  dc.Select(Pen::Create(PS_DOT, 1, RGB(10, 10, 10)));
  dc.Set_ROP2(R2_NOTXORPEN);
  dc.Move_To(20, 0);
  dc.Line_To(20, 100);
  App::Do_Events();
  w.Paint_Now();
  EXPECT_EQ(paints, 1);
  EXPECT_NE(dc.Get_Pixel(20, 0), RGB(0, 0, 255));
  dc.Move_To(20, 0);
  dc.Line_To(20, 100);
  EXPECT_EQ(dc.Get_Pixel(20, 0), RGB(0, 0, 255));
  dc.Set_ROP2(R2_COPYPEN);
  // An invalidated area is painted with its own rectangle.
  w.Invalidate({10, 20, 30, 40});
  w.Paint_Now();
  EXPECT_EQ(paints, 2);
  EXPECT_EQ(last.Left, 10);
  EXPECT_EQ(last.Bottom, 40);
}

TEST(Window, ResizeReportsClientSizeAndGrowsSurface) {
  Window w;
  int rw = 0, rh = 0;
  w.On_Resize = [&](int cw, int ch) { rw = cw; rh = ch; };
  w.Set_Client_Size(300, 150);
  EXPECT_EQ(rw, 300);
  EXPECT_EQ(rh, 150);
  EXPECT_GE(w.Surface().Width(), 300);
  w.Show_Scroll_Bar(SB_VERT, true);
  w.Set_Client_Size(300, 150);
  EXPECT_EQ(w.Client_Width(), 300);
  EXPECT_TRUE(w.Scroll_Bar_Visible(SB_VERT));
}

TEST(Window, MouseAndKeysReachTheHandlers) {
  Window w;
  std::vector<std::string> seen;
  w.On_Set_Cursor = [&] { seen.push_back("cursor"); };
  w.On_Mouse_Move = [&](const Mouse_Args& a) { seen.push_back("move " + std::to_string(a.X)); };
  w.On_Mouse_Down = [&](const Mouse_Args& a) { seen.push_back("down " + std::to_string(a.Button)); };
  w.On_Key_Down = [&](int k, int s) { seen.push_back("key " + std::to_string(k) + "/" + std::to_string(s)); };
  w.On_Key_Press = [&](int c) { seen.push_back("press " + std::to_string(c)); };
  w.On_Wheel = [&](const Mouse_Args& a) { seen.push_back("wheel " + std::to_string(a.Delta)); };
  w.Simulate_Mouse(Window::Mouse_Kind::Move, 7, 8, 0);
  // Without a double-click handler a double click arrives as a second press.
  w.Simulate_Mouse(Window::Mouse_Kind::Double_Click, 7, 8, MK_RIGHT);
  w.Simulate_Key('D', CTRL_MASK, 4);
  w.Simulate_Wheel(1, 1, -120);
  std::vector<std::string> want = {"cursor", "move 7", "down 2", "key 68/2", "press 4", "wheel -120"};
  EXPECT_EQ(seen, want);
  EXPECT_EQ(w.Mouse_Pos().X, 1);
}

TEST(Window, ScrollBarKeepsPositionWithinRangeAndPage) {
  Window w;
  Scroll_Info s;
  s.Max = 100;
  s.Page = 20;
  s.Pos = 95;
  EXPECT_EQ(w.Set_Scroll_Info(SB_VERT, s), 81);  // highest position: Max - Page + 1
  s.Max = 0;
  s.Page = 10;
  s.Pos = 30;
  EXPECT_EQ(w.Set_Scroll_Info(SB_VERT, s), 0);   // an empty range holds position 0
  s.Max = 50;
  s.Page = 10;
  w.Set_Scroll_Info(SB_HORZ, s, SIF_RANGE | SIF_PAGE);
  EXPECT_EQ(w.Set_Scroll_Pos(SB_HORZ, -4), 0);
  EXPECT_EQ(w.Set_Scroll_Pos(SB_HORZ, 12), 12);
  EXPECT_EQ(w.Get_Scroll_Info(SB_HORZ).Max, 50);
  int code = -1, track = -1;
  w.On_Scroll = [&](int bar, int c, int t) { if (bar == SB_HORZ) { code = c; track = t; } };
  w.Simulate_Scroll(SB_HORZ, SB_THUMBTRACK, 33);
  EXPECT_EQ(code, SB_THUMBTRACK);
  EXPECT_EQ(track, 33);
  EXPECT_EQ(w.Get_Scroll_Info(SB_HORZ).Track_Pos, 33);
  EXPECT_EQ(w.Get_Scroll_Pos(SB_HORZ), 12);  // the bar waits for its owner
}

TEST(Window, MenusRunClicksAndPopupHookChooses) {
  Window w;
  int opened = 0, chosen = 0;
  Menu& file = w.Menu_Bar().Add_Sub("&File");
  file.Add("&Open", [&] { ++opened; });
  Menu_Item& save = file.Add("&Save", [&] { ++opened; });
  save.Enabled = false;
  file.Add("-");
  EXPECT_TRUE(file.Click(0));
  EXPECT_FALSE(file.Click(1));  // disabled
  EXPECT_FALSE(file.Click(2));  // separator
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(w.Menu_Bar().Find("File"), &w.Menu_Bar().Item(0));
  Menu popup;
  popup.Add("Hide", [&] { chosen = 1; });
  popup.Add("Insert", [&] { chosen = 2; });
  EXPECT_EQ(w.Track_Popup(popup, 5, 5), -1);  // nobody to choose without a display
  Set_Popup_Menu_Hook([](const Menu& m) { return m.Count() - 1; });
  EXPECT_EQ(w.Track_Popup(popup, 5, 5), 1);
  EXPECT_EQ(chosen, 2);
  Set_Popup_Menu_Hook(nullptr);
}

TEST(Window, CloseCanBeRefused) {
  Window w;
  bool allow = false;
  int closed = 0;
  w.On_Query_Close = [&] { return allow; };
  w.On_Close = [&] { ++closed; };
  w.Show();
  EXPECT_FALSE(w.Close());
  EXPECT_TRUE(w.Is_Visible());
  allow = true;
  EXPECT_TRUE(w.Close());
  EXPECT_FALSE(w.Is_Visible());
  EXPECT_EQ(closed, 1);
}

TEST(Window, CaretShowsAfterAsManyShowsAsHides) {
  Window w;
  w.Create_Caret(2, 14);
  EXPECT_FALSE(w.Caret_Visible());
  w.Set_Caret_Pos(30, 4);
  w.Show_Caret();
  EXPECT_TRUE(w.Caret_Visible());
  w.Hide_Caret();
  w.Hide_Caret();
  w.Show_Caret();
  EXPECT_FALSE(w.Caret_Visible());
  w.Show_Caret();
  EXPECT_TRUE(w.Caret_Visible());
  EXPECT_EQ(w.Caret_Pos().X, 30);
  // The caret lies over the surface and never changes it.
  EXPECT_EQ(w.Get_Dc().Get_Pixel(30, 4), RGB(255, 255, 255));
  w.Destroy_Caret();
  EXPECT_FALSE(w.Caret_Visible());
}

TEST(Window, TimersTickByHand) {
  Timers::Use_Manual(true);
  Window w;
  int a = 0, b = 0;
  w.Set_Timer(0, 250, [&] { ++a; });
  w.Set_Timer(1, 100, [&] { if (++b == 3) w.Kill_Timer(1); });
  Timers::Advance(249);
  EXPECT_EQ(a, 0);
  Timers::Advance(1);
  EXPECT_EQ(a, 1);
  Timers::Advance(1000);
  EXPECT_EQ(a, 5);
  EXPECT_EQ(b, 3);
  w.Kill_Timer(0);
  Timers::Advance(1000);
  EXPECT_EQ(a, 5);
  Timers::Use_Manual(false);
}

// A handler that throws ends only itself: each way an event enters (keys,
// mouse, paint, menu command, timer, button) reports the failure in one
// message box once the event loop runs, and the window goes on taking
// events.
TEST(Window, AFailingHandlerIsReportedAndTheWindowKeepsWorking) {
  std::vector<Message_Box_Request> shown;
  Set_Message_Box_Hook([&](const Message_Box_Request& r) {
    shown.push_back(r);
    return IDOK;
  });
  Timers::Use_Manual(true);
  Window w;
  w.Set_Client_Size(100, 50);
  w.Show();
  bool fail = true;
  int handled = 0;
  auto handler = [&] {
    ++handled;
    if (fail) throw std::runtime_error("cMars.Mars failed with status -1");
  };
  w.On_Key_Down = [&](int, int) { handler(); };
  w.On_Mouse_Down = [&](const Mouse_Args&) { handler(); };
  w.On_Paint = [&](const RECT&) { handler(); };
  w.Menu_Bar().Add("&Go", [&] { handler(); });
  w.Set_Timer(1, 10, [&] { handler(); });
  Button button(w, "OK");
  button.On_Click = [&] { throw std::bad_alloc(); };

  struct Way {
    const char* name;
    std::function<void()> act;
  };
  const std::vector<Way> ways = {
      {"key", [&] { w.Simulate_Key(VK_RETURN); }},
      {"mouse", [&] { w.Simulate_Mouse(Window::Mouse_Kind::Down, 5, 5); }},
      {"paint", [&] { w.Invalidate(); w.Paint_Now(); }},
      {"menu", [&] { EXPECT_TRUE(w.Menu_Bar().Click(0)); }},
      {"timer", [&] { Timers::Advance(10); }},
  };
  for (const Way& way : ways) {
    SCOPED_TRACE(way.name);
    shown.clear();
    const int before = handled;
    EXPECT_NO_THROW(way.act());
    EXPECT_EQ(handled, before + 1);
    EXPECT_TRUE(shown.empty());  // never inside the failed handler
    App::Do_Events();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].Text.find("cMars.Mars failed with status -1"), std::string::npos);
    EXPECT_EQ(shown[0].Title, "Marivane");
  }
  shown.clear();
  EXPECT_NO_THROW(button.Click());
  App::Do_Events();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_NE(shown[0].Text.find("not enough memory"), std::string::npos);

  // A failure that repeats before the report shows is one box.
  shown.clear();
  w.Simulate_Key(VK_RETURN);
  w.Simulate_Key(VK_RETURN);
  w.Simulate_Key(VK_RETURN);
  App::Do_Events();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_NE(shown[0].Text.find("2 more"), std::string::npos);

  // The window is whole: painting works again once the cause is gone.
  fail = false;
  shown.clear();
  w.On_Paint = [&](const RECT& r) { w.Get_Dc().Fill_Rect(r, Brush::Solid(RGB(0, 128, 0))); };
  w.Invalidate();
  w.Paint_Now();
  EXPECT_EQ(w.Get_Dc().Get_Pixel(10, 10), RGB(0, 128, 0));
  w.Simulate_Key(VK_RETURN);
  App::Do_Events();
  EXPECT_TRUE(shown.empty());
  w.Kill_Timer(1);
  Timers::Use_Manual(false);
  Set_Message_Box_Hook({});
}

// Nobody sees a box off-screen: a question with Cancel is cancelled, so that
// "Save changes?" saves nothing over a file; one without takes its default,
// which its caller makes the answer that writes nothing.
TEST(Dialogs, MessageBoxAnswersByHookOrWithTheAnswerThatChangesNothing) {
  EXPECT_EQ(Message_Box("Voyage Plan has been changed\r\n\nSave changes?\n", "Exiting", MB_YESNOCANCEL), IDCANCEL);
  EXPECT_EQ(Message_Box("Replace it?", "File Exists", MB_OKCANCEL), IDCANCEL);
  EXPECT_EQ(Message_Box("Restore it?", "Unsaved Changes", MB_YESNO), IDYES);
  EXPECT_EQ(Message_Box("Abandon changes?", "Exiting", MB_YESNO | MB_DEFBUTTON2), IDNO);
  EXPECT_EQ(Message_Box("This is version  1.1.7", "Marivane Version", MB_OK), IDOK);
  Message_Box_Request got;
  Set_Message_Box_Hook([&](const Message_Box_Request& r) { got = r; return IDCANCEL; });
  EXPECT_EQ(Message_Box("Line 1\nLine 2", "Title", MB_OKCANCEL | MB_ICONQUESTION), IDCANCEL);
  EXPECT_EQ(got.Text, "Line 1\nLine 2");
  EXPECT_EQ(got.Title, "Title");
  Set_Message_Box_Hook(nullptr);
  File_Dialog_Request req;
  req.Filter = "Voyage files (*.Voy)|*.Voy";
  EXPECT_EQ(File_Dialog(req), "");
  Set_File_Dialog_Hook([](const File_Dialog_Request& r) { return r.Save ? "/tmp/a.Voy" : ""; });
  req.Save = true;
  EXPECT_EQ(File_Dialog(req), "/tmp/a.Voy");
  Set_File_Dialog_Hook(nullptr);
}

TEST(Window, GrabSavesWhatTheWindowShows) {
  Window w;
  w.Set_Client_Size(120, 80);
  w.On_Paint = [&](const RECT& r) { w.Get_Dc().Fill_Rect(r, Brush::Solid(RGB(255, 0, 0))); };
  w.Show();
  const char* dir = std::getenv("MARIVANE_ARTEFACTS");
  std::filesystem::path out = std::filesystem::path(dir ? dir : "/tmp") / "window_grab.png";
  std::filesystem::create_directories(out.parent_path());
  ASSERT_TRUE(w.Grab_Png(out.string()));
  Bitmap b = Bitmap::Load(out.string());
  ASSERT_TRUE(b.Is_Valid());
  EXPECT_EQ(b.Colour_At(60, 40), RGB(255, 0, 0));
  // A menu bar takes its place above the client area, which keeps its size.
  w.Menu_Bar().Add_Sub("&File").Add("&Open");
  EXPECT_EQ(w.Client_Height(), 80);
  ASSERT_TRUE(w.Grab_Png(out.string()));
  b = Bitmap::Load(out.string());
  EXPECT_GT(b.Height(), 80 + 10);
  EXPECT_NE(b.Colour_At(60, 2), RGB(255, 0, 0));
  EXPECT_EQ(b.Colour_At(60, b.Height() - 2), RGB(255, 0, 0));
}

// On an 800 x 600 screen with a 40-pixel task bar at its foot, every
// window opens with its frame inside the 800 x 560 the task bar leaves: a
// window too large for it is made smaller, one placed past an edge is moved
// in. A window that lays itself out for its size is told the size it got
// and scrolls its canvas itself; one of fixed layout keeps its client and
// the window scrolls it, so that its last control can be reached.
TEST(Window_Placement, EveryWindowOpensInsideTheScreensWorkArea) {
  Fixed_Environment screen;
  screen.Screen_CX = screen.Full_CX = 800;
  screen.Screen_CY = 600;
  screen.Full_CY = 600 - 40 - screen.Caption_CY;
  Set_Environment(&screen);
  const RECT work{0, 0, 800, 560};
  struct Case {
    const char* what;
    Window::Style style;
    bool lays_itself_out;
    SIZE client;
    POINTAPI at;  // where the program puts it; x < 0: left to the desktop
  };
  const Case cases[] = {
      {"a canvas window taller than the screen", Window::Style::Main, true, {800, 600}, {-1, 0}},
      {"a canvas window placed low", Window::Style::Main, true, {700, 500}, {50, 300}},
      {"a tool window placed past the right edge", Window::Style::Tool, false, {213, 280}, {720, 80}},
      {"a dialog placed past the foot", Window::Style::Dialog, false, {347, 381}, {300, 400}},
      {"a dialog of fixed layout taller than the screen", Window::Style::Dialog, false, {400, 700}, {100, 50}},
      {"a dialog of fixed layout wider than the screen", Window::Style::Dialog, false, {900, 300}, {-1, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Window w(c.style);
    SIZE told{};
    if (c.lays_itself_out) w.On_Resize = [&](int cw, int ch) { told = {cw, ch}; };
    w.Set_Client_Size(c.client.cx, c.client.cy);
    Button last(w, "Last");
    last.Move(c.client.cx - 80, c.client.cy - 30, 70, 25);
    if (c.at.X >= 0) w.Move_To(c.at.X, c.at.Y);
    w.Show();
    App::Do_Events();
    const RECT r = w.Window_Rect();
    EXPECT_GE(r.Left, work.Left);
    EXPECT_GE(r.Top, work.Top);
    EXPECT_LE(r.Right, work.Right);
    EXPECT_LE(r.Bottom, work.Bottom);
    if (c.lays_itself_out) {
      EXPECT_EQ(told.cx, w.Client_Width());
      EXPECT_EQ(told.cy, w.Client_Height());
      continue;
    }
    // The fixed layout whole, scrolled to its far corner: the last control
    // there on the screen, inside the window.
    EXPECT_EQ(w.Client_Width(), c.client.cx);
    EXPECT_EQ(w.Client_Height(), c.client.cy);
    w.Simulate_Scroll(SB_HORZ, SB_BOTTOM);
    w.Simulate_Scroll(SB_VERT, SB_BOTTOM);
    const RECT b = last.Rect();
    const POINTAPI far = w.Client_To_Screen({b.Right, b.Bottom});
    EXPECT_LE(far.X, r.Right);
    EXPECT_LE(far.Y, r.Bottom);
    EXPECT_GE(far.X, r.Left + 70);
    EXPECT_GE(far.Y, r.Top + 25);
  }
  Set_Environment(nullptr);
}

}  // namespace
}  // namespace mv
