// The first-use note window as a user meets it: the note whole in its
// label, the window laid out around the label, and OK, Enter or Escape
// taking it down, after which the note's flag is cleared.
#include "app/shell/first_use_form.h"

#include <gtest/gtest.h>

#include <string>

#include "app/drawing/drawing_objects.h"
#include "app/shell/first_use.h"
#include "app/tables/host.h"
#include "app/shell/shell.h"
#include "app/tables/tests/fakes.h"
#include "platform/environment.h"
#include "platform/text_fit.h"

namespace mv {
namespace {

class First_Use_Form : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_w_ = Screen_Width;
    saved_h_ = Screen_Height;
    Screen_Width = 1600;
    Screen_Height = 1000;
  }
  void TearDown() override {
    frmAbout::Modal_Hook = nullptr;
    Screen_Width = saved_w_;
    Screen_Height = saved_h_;
    First_Use_Active = false;
    First_Use_Flags = {};
    Current_Kind.clear();
  }
  std::int32_t saved_w_ = 0, saved_h_ = 0;
};

// Every note in its label, shown whole; the outer window 50 pixels wider
// and 85 higher than the label; OK centred with its top 30 pixels above
// the bottom; the window a third of the free screen space from the
// top-left corner.
TEST_F(First_Use_Form, EachNoteFillsItsLabelAndTheWindowIsLaidOutAroundIt) {
  const int frame_x = 2 * Env().System_Metric(SM_CXFRAME);
  const int frame_y = 2 * Env().System_Metric(SM_CYFRAME) + Env().System_Metric(SM_CYCAPTION);
  struct Case {
    const char* kind;
    const char* line;  // a line of the note as written
  } cases[] = {
      {"Splash", "''Position'' option chosen. If a voyage plan is in use then the current course and speed will also \r\n"},
      {"AltAz", "Data is sorted by right-clicking on the column header.\r\n\n"},
      {"Clox", "Sundays' rows are red.\r\n\n"},
      {"Lunations", "''Show Plan,'' the path relative to the Earth/ Moon is shown."},
      {"Planets", "by a few seconds when the declination is changing relatively quickly.\r\n\n"},
      {"NavPlan", "to ETAs altering earlier times/ speeds.\r\n\n"},
      {"Almanac", "Simplifications may cause values to differ from other screens. (See Help/ Show, Almanac.)\r\n\n"},
      {"Sights", "any sight. (None for a random altitude and azimuth.)\r\n\n"},
      {"PlotStars", "Avoid too high a magnitude for the zoom in use as it will increase response times.\r\n\n"},
  };
  int widest = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    frmAbout note(nullptr);
    note.Trigger_Intro_Screen(c.kind);
    Window& w = note.Platform_Window();
    EXPECT_FALSE(w.Is_Visible());  // filled, not shown
    EXPECT_EQ(w.Caption(), "  Non-Recurring Message");
    EXPECT_NE(note.Label1.Caption().find(c.line), std::string::npos);
    EXPECT_EQ(note.Command1.Caption(), "OK");

    const RECT label = note.Label1.Rect(), ok = note.Command1.Rect();
    const int label_w = label.Right - label.Left, label_h = label.Bottom - label.Top;
    const int cw = w.Client_Width(), ch = w.Client_Height();
    EXPECT_EQ(cw + frame_x, label_w + 50);
    EXPECT_EQ(ch + frame_y, label_h + 85);
    EXPECT_EQ(ok.Top, ch - 30);
    EXPECT_EQ(ok.Left, (cw - (ok.Right - ok.Left)) / 2);
    EXPECT_EQ(label.Left, cw - label.Right);  // as much room left as right
    EXPECT_LE(label.Bottom, ok.Top);
    EXPECT_EQ(w.Window_Rect().Left, (1600 - cw) / 3);
    EXPECT_EQ(w.Window_Rect().Top, (1000 - ch) / 3);
    widest = std::max(widest, label_w);

    std::vector<Cut_Text> cut;
    frmAbout::Modal_Hook = [&](frmAbout& shown) { cut = Cut_Texts(shown.Platform_Window()); };
    note.Show_Modal();
    EXPECT_TRUE(cut.empty()) << Describe(cut);
    EXPECT_FALSE(w.Is_Visible());
  }
  // The notes' lines run to some ninety characters: a label a few hundred
  // pixels wide, not one sized for the empty caption.
  EXPECT_GT(widest, 300);
}

// OK pressed, Enter or Escape take the note down; the screen's flag is
// cleared once it is down, so the note is not shown again.
TEST_F(First_Use_Form, OkEnterOrEscapeTakeTheNoteDownAndClearTheFlag) {
  testing::Fake_Host host;
  Main_Window_Host* keep = Host;
  Host = &host;
  struct Case {
    const char* how;
    std::function<void(frmAbout&)> act;
  } cases[] = {
      {"OK pressed", [](frmAbout& n) { n.Command1.Click(); }},
      {"Enter", [](frmAbout& n) { n.Platform_Window().Simulate_Key(VK_RETURN, 0, 13); }},
      {"Escape", [](frmAbout& n) { n.Platform_Window().Simulate_Key(VK_ESCAPE, 0, 27); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    Set_Default_Flags();
    Current_Kind = "Clox";
    int shown = 0;
    bool down = false, flag_while_up = false;
    frmAbout::Modal_Hook = [&](frmAbout& n) {
      ++shown;
      flag_while_up = First_Use_Flags.Clox;
      EXPECT_EQ(n.Label1.Caption(), Get_FirstUse_Message("Clox"));
      c.act(n);
      down = !n.Platform_Window().Is_Visible();
    };
    Show_First_Use_Message();
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(down);
    EXPECT_TRUE(flag_while_up);
    EXPECT_FALSE(First_Use_Flags.Clox);
    Show_First_Use_Message();
    EXPECT_EQ(shown, 1);
  }
  Host = keep;
}

}  // namespace
}  // namespace mv
