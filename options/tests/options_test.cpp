// The Options dialog driven headless through its window's simulated input:
// tab sets and geometry, the Observer, Time, Misc, Body and Columns tabs
// loading from and storing to the settings, Cancel restoring the snapshot,
// and the Columns tab handing its order and visibility back at close.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>

#include "app/tables/column_helpers.h"
#include "app/drawing/drawing_objects.h"
#include "app/editor/editor.h"
#include "app/hover/hover_texts.h"
#include "app/shell/editor_install.h"
#include "app/shell/first_use.h"
#include "app/shell/shell.h"
#include "app/tables/table_layout.h"
#include "catalogue/altaz_rows.h"
#include "catalogue/catalogue_constants.h"
#include "core/calendar.h"
#include "core/locale_facts.h"
#include "core/navplan.h"
#include "core/observer_corrections.h"
#include "core/time_primer.h"
#include "options/options_dialog.h"
#include "platform/application.h"
#include "platform/environment.h"
#include "platform/seam.h"
#include "platform/text_fit.h"
#include "platform/timezone.h"
#include "screens/altitude_captions.h"
#include "sights/sight_stars.h"
#include "voyage/undo.h"
#include "app/shell/tests/zone_database_clock.h"
#include "core/tests/fixed_computer_clock.h"

namespace mv {
namespace {

std::string Artefact(const std::string& name) {
  const char* dir = std::getenv("MARIVANE_ARTEFACTS");
  std::filesystem::path p = dir && *dir ? dir : std::filesystem::temp_directory_path().string();
  std::filesystem::create_directories(p);
  return (p / name).string();
}

// A table screen with n columns "Col 0" .. whose arrays the dialog reads.
class Fake_Screen : public Table_Content {
 public:
  Fake_Screen(std::string kind, int n) : kind_(std::move(kind)) {
    std::vector<std::vector<std::string>> t(2, std::vector<std::string>(n));
    std::vector<std::int32_t> ptr(n);
    for (int c = 0; c < n; ++c) {
      t[0][c] = "Col " + std::to_string(c);
      ptr[c] = c;
    }
    MyColmTitles(t);
    MyColmPtr(ptr);
    MyColmVisible(std::vector<bool>(n, true));
    // The layout engine holds the same columns, so that a change handed to
    // it comes back to the screen as it does in the program.
    engine_.MyOwner = this;
    engine_.OwnerName = kind_;
    engine_.AllColumns(n - 1);
    engine_.MyColmTitles(t);
    engine_.MyColmPtr(ptr);
    engine_.MyColmVisible(std::vector<bool>(n, true));
    engine_.MyColmWidths(std::vector<std::int32_t>(n, 60));
  }
  cMainForm& Engine() override { return engine_; }
  Layout_Engine& MyForm() override { return engine_; }
  std::string ClassType() const override { return kind_; }
  void Load() override { Current_Kind = kind_; }
  void CalcDates() override { ++calcs; }
  void Force_Update() override { ++updates; }
  // The engine calls this after it rearranged the screen's columns.
  void Columns_Set_Working_Arrays() override { ++arrangements; }
  void Draw_Text_in_Black(Dc&) override {}
  bool UseRemarks() const override { return remarks; }
  void UseRemarks(bool v) override { remarks = v; }
  int calcs = 0, updates = 0, arrangements = 0;
  bool remarks = false;

 private:
  std::string kind_;
  cMainForm engine_;
};

// The Sights window's stars, recording each limit they are asked to reach.
class Recording_Stars : public Sight_Star_Source {
 public:
  std::int32_t Upper_Bound() const override { return 0; }
  bool Star(std::int32_t, Sight_Star&) const override { return false; }
  bool Apparent_Place(std::int32_t, double, double&, double&) const override { return false; }
  bool Is_Navigational(std::int32_t) const override { return false; }
  void Ensure(std::int32_t limit) override { ensured.push_back(limit); }
  std::vector<std::int32_t> ensured;
};

class Options_Test : public ::testing::Test {
  // A computer whose zone cannot be read, unless a test says otherwise.
  testing_support::Pinned_Computer_Clock computer_;
 protected:
  void SetUp() override {
    Set_Environment(&env);
    main_dc = Dc::Create_Memory();
    main_dc.Select(Bitmap::Create_Rgb(10, 10));
    Create_Drawing_Objects_On(main_dc);
    Font_Current = Font_Standard;
    Use_Shared_Drawing_Objects();
    beeps_at_start = App::Beeps_Sounded();
    First_Use_Active = false;
    First_Use_Flags = First_Use_Flag_Set{};
    User_Settings = User_Data{};
    User_Settings.HtEye = 2.5F;
    User_Settings.IE = 1.5F;
    User_Settings.Temp = 10.0F;
    User_Settings.Pressure = 1010.0F;
    User_Settings.HtUnits = VB_TRUE;
    User_Settings.TempUnits = VB_TRUE;
    User_Settings.PressUnits = 255;
    User_Settings.AutoTZ = VB_FALSE;
    TZ_Bias = 0;
    DST_Start = Summer_Time_Rule{};
    DST_End = Summer_Time_Rule{};
    SYSTEMTIME t{2026, 12, 0, 13, 12, 0, 0, 0};
    Now_JD = Date_To_J2000(t, false);
    Pending_Kind.clear();
    Current_Window = nullptr;
    Current_Kind = "Splash";
    Colm_Changed = VB_TRUE;
    Show_Cyrillic = VB_TRUE;
  }
  void TearDown() override {
    // A dialog a test left open closes without a screen: the test's screen
    // has gone with the test.
    Current_Window = nullptr;
    dlg.reset();
    Delete_GDI_Objects(main_dc);
    Set_Environment(nullptr);
  }
  void Open(Screen_Content* screen = nullptr) {
    if (screen) {
      Current_Window = screen;
      Current_Kind = screen->ClassType();
    }
    dlg = std::make_unique<Options_Dialog>();
    dlg->Form_Load();
    dlg->window().Show();
  }
  void Tab(const std::string& caption) {
    const auto& c = dlg->Tab_Captions();
    for (std::size_t i = 0; i < c.size(); ++i)
      if (c[i] == caption) {
        const RECT& r = dlg->Tab_Rects()[i];
        Click((r.Left + r.Right) / 2, 12);
        return;
      }
    FAIL() << "no tab " << caption;
  }
  void Click(int x, int y, int button = MK_LEFT) {
    dlg->window().Simulate_Mouse(Window::Mouse_Kind::Move, x, y, 0);
    dlg->window().Simulate_Mouse(Window::Mouse_Kind::Down, x, y, button);
    dlg->window().Simulate_Mouse(Window::Mouse_Kind::Up, x, y, button);
  }
  // Clicks the middle of a page rectangle, after a click on an empty spot
  // of the page ends a running edit (a click inside the edit itself only
  // moves the caret).
  void Click_Page(const RECT& r) {
    Click(6, 318);
    Click((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2 + 25);
  }
  void Type(const std::string& s) {
    for (char c : s) dlg->Form_KeyPress(static_cast<unsigned char>(c));
  }
  // Characters typed on the keyboard into the dialog's window, each with
  // its key.
  void Keys(const std::string& s) {
    for (char c : s) {
      const int vk = c == '.' ? VK_OEM_PERIOD : c == '-' ? VK_OEM_MINUS : std::toupper(static_cast<unsigned char>(c));
      dlg->window().Simulate_Key(vk, 0, static_cast<unsigned char>(c));
    }
  }
  // A key with no character (Tab with the character it types), with Shift
  // when asked.
  void Key(int vk, int shift = 0) { dlg->window().Simulate_Key(vk, shift, vk == VK_TAB ? 9 : 0); }
  // The dialog opened over `screen` (none: the Main screen) on `page`.
  void Open_On(Screen_Content* screen, const std::string& page) {
    Current_Window = screen;
    Current_Kind = screen ? screen->ClassType() : "Splash";
    Pending_Kind = page;
    Open();
    ASSERT_EQ(dlg->Current_Tab_Caption(), page);
  }
  // The plan 50 N 5 W, 49 N 6 W at 6 knots from `etd`, then a row whose
  // longitude is blank: the plan's times and places end at the second row.
  static void Plan_With_A_Gap(double etd) {
    constexpr double Rad = 3.14159265358979323846 / 180.0;
    Current_Plan.ETD = etd;
    Way_Points.assign(3, Way_Point{});
    const double marks[3][2] = {{50, -5}, {49, -6}, {48, 0}};
    for (std::size_t i = 0; i < 3; ++i) {
      Way_Points[i].Lat = marks[i][0] * Rad;
      Way_Points[i].Longt = marks[i][1] * Rad;
      Way_Points[i].Speed = 6;
      Way_Points[i].Initialised = VB_TRUE;
    }
    Way_Points[2].Longt_Blank = true;
    Calc_Plan_Legs();
  }
  void Press_OK() { Click(300, 346); }
  void Press_Cancel() { Click(40, 346); }
  void Save(const std::string& name) {
    dlg->window().Paint_Now();
    EXPECT_TRUE(dlg->window().Grab_Png(Artefact(name)));
  }

  Fixed_Environment env;
  Dc main_dc;
  std::unique_ptr<Options_Dialog> dlg;
  int Beeps() const { return App::Beeps_Sounded() - beeps_at_start; }
  // The first-use notes are all on again.
  static bool Notes_Reinstated() {
    const First_Use_Flag_Set& f = First_Use_Flags;
    return First_Use_Active && f.Splash && f.AltAz && f.Clox && f.Lunations && f.Planets && f.NavPlan &&
           f.Almanac && f.Sights && f.PlotStars;
  }

  // The windows above the screens that name the kind of altitude.
  struct Counting_Captions : Altitude_Captions {
    void Retitle_Altitude_Captions() override { ++retitles; }
    int retitles = 0;
  } captions;
  Seam_Binding<Altitude_Captions> captions_bound{Altitude_Caption_Windows, captions};
  // The chart-options window, whose tool tips follow the help level.
  struct Counting_Tips : Chart_Options_Tips {
    void Refresh_Tool_Tips() override { ++refreshes; }
    int refreshes = 0;
  } chart_tips;
  Seam_Binding<Chart_Options_Tips> chart_tips_bound{Chart_Options_Tool_Tips, chart_tips};
  int beeps_at_start = 0;
};

// Every tab from every screen that opens the dialog, in the program's own
// font: no caption, value or button text is cut (the Position tab's "GMT",
// the Bodies tab's "Mag." box). The pages are kept as pictures.
TEST_F(Options_Test, Every_Caption_Shows_Whole_On_Every_Tab_From_Every_Screen) {
  Font_Current = Font::Create(Main_Form_Font());
  Use_Shared_Drawing_Objects();
  // "Sights" opens the dialog on the sights' Filter tab.
  for (const char* kind : {"Splash", "AltAz", "Planets", "Clox", "Lunations", "NavPlan", "Sights"}) {
    Fake_Screen screen(kind, 8);
    Start_Recording_Cut_Drawn_Texts();
    Options_SightCall = std::string(kind) == "Sights";
    Open(std::string(kind) == "Splash" || Options_SightCall ? nullptr : &screen);
    std::vector<Cut_Text> cut;
    for (const std::string& tab : dlg->Tab_Captions()) {
      Tab(tab);
      Save(std::string("options_") + kind + "_" + tab + ".png");
      auto controls = Cut_Texts(dlg->window());
      cut.insert(cut.end(), controls.begin(), controls.end());
    }
    auto drawn = Stop_Recording_Cut_Drawn_Texts();
    cut.insert(cut.end(), drawn.begin(), drawn.end());
    EXPECT_TRUE(cut.empty()) << kind << "\n" << Describe(cut);
    Press_Cancel();
    dlg.reset();
  }
}

// ---------------------------------------------------------------- frame

TEST_F(Options_Test, Tab_Sets_Geometry_And_Start_Tab) {
  // The Main screen: four tabs 87 wide at 0, 87, 174, 260, the last ending at 344.
  Pending_Kind = "Time";
  Open();
  ASSERT_EQ(dlg->Tab_Captions(), (std::vector<std::string>{"Observer", "Position", "Time", "Misc"}));
  const int lefts4[] = {0, 87, 174, 260};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(dlg->Tab_Rects()[i].Left, lefts4[i]);
  EXPECT_EQ(dlg->Tab_Rects()[0].Right, 87);
  EXPECT_EQ(dlg->Tab_Rects()[3].Right, 344);
  EXPECT_EQ(dlg->Current_Tab_Caption(), "Time");
  Press_OK();
  EXPECT_FALSE(dlg->Loaded());
  EXPECT_TRUE(Pending_Kind.empty());

  // Stars and bodies: six tabs 58 wide at 0, 58, 116, 174, 231, 289.
  Fake_Screen altaz("AltAz", 5);
  Pending_Kind = "Nothing";
  Open(&altaz);
  ASSERT_EQ(dlg->Tab_Captions().size(), 6U);
  const int lefts6[] = {0, 58, 116, 174, 231, 289};
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(dlg->Tab_Rects()[i].Left, lefts6[i]);
    EXPECT_EQ(dlg->Tab_Rects()[i].Right - dlg->Tab_Rects()[i].Left, i == 5 ? 55 : 58);
  }
  EXPECT_EQ(dlg->Current_Tab(), 0);
  Press_OK();

  Fake_Screen plan("NavPlan", 5);
  Pending_Kind = "Times";
  Open(&plan);
  EXPECT_EQ(dlg->Current_Tab(), 3);
  EXPECT_EQ(dlg->Current_Tab_Caption(), "Times");
  Press_OK();
  // The plan's "Speed Options" asks for its speeds page.
  Pending_Kind = "Speeds";
  Open(&plan);
  EXPECT_EQ(dlg->Current_Tab_Caption(), "Voy Plan");
}

TEST_F(Options_Test, OK_Released_Outside_Keeps_The_Dialog_Open) {
  Open();
  dlg->window().Simulate_Mouse(Window::Mouse_Kind::Down, 300, 346);
  EXPECT_TRUE(dlg->OK_Down);
  dlg->window().Simulate_Mouse(Window::Mouse_Kind::Move, 200, 200, MK_LEFT);
  EXPECT_FALSE(dlg->OK_Down);
  dlg->window().Simulate_Mouse(Window::Mouse_Kind::Up, 200, 200);
  EXPECT_TRUE(dlg->Loaded());
}

// ---------------------------------------------------------------- Observer

TEST_F(Options_Test, Observer_Entries_Store_In_Metres_Celsius_And_Millibars) {
  Open();
  ASSERT_EQ(dlg->Current_Tab_Caption(), "Observer");
  // Height of eye 10.0 ft: stored 3.0 m, dip from the stored height:
  // 1.758' x sqrt(3.0) = 3.045' (the dip formula of the nautical almanac).
  Click_Page(dlg->Obs_Radio_Rect(1));
  EXPECT_FALSE(User_Settings.HtUnits);
  Click_Page(dlg->Obs_Frame_Rect(0));
  ASSERT_TRUE(Edit_Active);
  Type("10.0");
  EXPECT_FLOAT_EQ(User_Settings.HtEye, 3.0F);
  EXPECT_NEAR(Program_Observer.Horizon_Dip * 3437.74677078494, 3.045, 0.0005);
  EXPECT_GE(captions.retitles, 1);

  // Temperature: 50.0 and -50 are refused, 49.9 stored; 122 F (= 50 C) refused.
  Click_Page(dlg->Obs_Frame_Rect(2));
  Type("50.0");
  EXPECT_FLOAT_EQ(User_Settings.Temp, 10.0F);
  Click_Page(dlg->Obs_Frame_Rect(2));
  Type("49.9");
  EXPECT_FLOAT_EQ(User_Settings.Temp, 49.9F);
  Click_Page(dlg->Obs_Radio_Rect(5));
  Click_Page(dlg->Obs_Frame_Rect(2));
  Type("122.0");
  EXPECT_FLOAT_EQ(User_Settings.Temp, 49.9F);
  Click_Page(dlg->Obs_Radio_Rect(4));

  // Pressure in inches of mercury, 33.8639 mb each (NIST SP 811): 29.9 in
  // is 1012.5 mb, 17.8 in (602.8 mb) is stored, 17.7 in (599.4 mb) is
  // refused as below 600 mb and 32.1 in (1087.0 mb) as above 1085 mb.
  Click_Page(dlg->Obs_Radio_Rect(7));
  EXPECT_EQ(User_Settings.PressUnits, 0);
  const struct {
    const char* typed;
    double kept;  // millibars
  } inches[] = {{"29.9", 1012.5}, {"17.8", 602.8}, {"17.7", 602.8}, {"32.1", 602.8}};
  for (const auto& c : inches) {
    Click_Page(dlg->Obs_Frame_Rect(3));
    Type(c.typed);
    EXPECT_NEAR(User_Settings.Pressure, c.kept, 0.01) << c.typed << " in";
  }
  Click_Page(dlg->Obs_Radio_Rect(6));
  Click_Page(dlg->Obs_Frame_Rect(3));
  Type("1085.0");
  EXPECT_FLOAT_EQ(User_Settings.Pressure, 1085.0F);
  // The standard atmosphere's 1013.2 mb shows as 29.9 in.
  Click_Page(dlg->Obs_Frame_Rect(3));
  Type("1013.2");
  Click_Page(dlg->Obs_Radio_Rect(7));
  Click_Page(dlg->Obs_Frame_Rect(3));
  EXPECT_EQ(Edit_Req.Initial, "29.9");
  Edit_Cancel();
  EXPECT_TRUE(dlg->F.Observer_Changed);
}

// A height of eye is refused like a temperature or a pressure when the box
// cannot show it: up to 999.9 m (3280.5 ft) is stored, 9999999 typed and
// confirmed with Enter is refused with a beep and the stored height stays.
TEST_F(Options_Test, Observer_Height_Of_Eye_Beyond_The_Box_Is_Refused) {
  Open();
  ASSERT_EQ(dlg->Current_Tab_Caption(), "Observer");
  const struct {
    bool feet;
    const char* typed;
    float stored;  // metres
    int beeps;
  } cases[] = {
      {false, "9999999", 2.5F, 1}, {false, "1000.0", 2.5F, 1}, {false, "999.9", 999.9F, 0},
      {true, "3281.0", 2.5F, 1}, {true, "3280.5", 999.9F, 0}, {false, "0.0", 0.0F, 0},
  };
  for (const auto& c : cases) {
    User_Settings.HtEye = 2.5F;
    Program_Observer = Derive_Observer_Corrections(User_Settings.IE, User_Settings.HtEye,
                                                   User_Settings.Pressure, User_Settings.Temp);
    Click_Page(dlg->Obs_Radio_Rect(c.feet ? 1 : 0));
    const int beeps_before = Beeps();
    Click_Page(dlg->Obs_Frame_Rect(0));
    ASSERT_TRUE(Edit_Active);
    Type(c.typed);
    if (Edit_Active && Edit_Req.Field == "HtOfEye") dlg->Form_KeyDown(VK_RETURN, 0);
    EXPECT_FLOAT_EQ(User_Settings.HtEye, c.stored) << c.typed;
    EXPECT_EQ(Beeps() - beeps_before, c.beeps) << c.typed;
    if (c.beeps > 0) {
      EXPECT_NEAR(Program_Observer.Horizon_Dip * 3437.74677078494, 1.758 * std::sqrt(2.5), 1e-4) << c.typed;
    }
  }
  Click_Page(dlg->Obs_Radio_Rect(0));
  Save("options_observer_height.png");
}

// The corrections the dialog leaves are those the next start derives from
// the settings file: a height typed in feet is stored to 0.1 m and the dip
// follows the stored height (10 ft = 3.048 m, stored 3.0 m: 3'.0, not 3'.1),
// and likewise the index error, pressure and temperature.
TEST_F(Options_Test, Observer_Corrections_After_Typing_Equal_Those_After_A_Restart) {
  Open();
  ASSERT_EQ(dlg->Current_Tab_Caption(), "Observer");
  const struct {
    int radio;  // unit or sign radio clicked first, -1 none
    int row;
    const char* typed;
  } entries[] = {
      {1, 0, "10.0"}, {1, 0, "7.0"}, {0, 0, "3.05"}, {3, 1, "1.25"},
      {5, 2, "33.3"}, {7, 3, "29.87"},
  };
  for (const auto& e : entries) {
    if (e.radio >= 0) Click_Page(dlg->Obs_Radio_Rect(e.radio));
    Click_Page(dlg->Obs_Frame_Rect(e.row));
    ASSERT_TRUE(Edit_Active);
    Type(e.typed);
    if (Edit_Active) dlg->Form_KeyDown(VK_RETURN, 0);
    const Observer_Corrections typed = Program_Observer;

    // A restart: the settings file written and read back, the working
    // values derived from it.
    const User_Data kept = User_Settings;
    const User_Dat_Decoded read = Decode_User_Dat(Encode_User_Dat(User_Settings, 0), User_Data{}, 0);
    ASSERT_TRUE(read.replaced.empty()) << e.typed;
    User_Settings = read.data;
    Program_Observer = Observer_Corrections{};
    Derive_Settings_Values();
    EXPECT_EQ(Program_Observer.Horizon_Dip, typed.Horizon_Dip) << e.typed;
    EXPECT_EQ(Program_Observer.Index_Error, typed.Index_Error) << e.typed;
    EXPECT_EQ(Program_Observer.Refraction_Factor, typed.Refraction_Factor) << e.typed;
    User_Settings = kept;
    Program_Observer = typed;
  }
  // 10 ft: 1.758' x sqrt(3.0 m) = 3'.045 once stored.
  Click_Page(dlg->Obs_Radio_Rect(1));
  Click_Page(dlg->Obs_Frame_Rect(0));
  Type("10.0");
  if (Edit_Active) dlg->Form_KeyDown(VK_RETURN, 0);
  EXPECT_NEAR(Program_Observer.Horizon_Dip * 3437.74677078494, 1.758 * std::sqrt(3.0), 1e-4);
}

TEST_F(Options_Test, Observer_Index_Error_Sign_And_Comma) {
  Open();
  // Hover topics: value cells only at help level 0, the arc radios up to 1.
  const RECT f = dlg->Obs_Frame_Rect(0), on = dlg->Obs_Radio_Rect(2);
  EXPECT_EQ(dlg->Options_Help_PopUp_Tests(f.Left + 2, f.Top + 27), "Dip");
  User_Settings.HelpLevel = 1;
  EXPECT_EQ(dlg->Options_Help_PopUp_Tests(f.Left + 2, f.Top + 27), "");
  EXPECT_EQ(dlg->Options_Help_PopUp_Tests(on.Left + 2, on.Top + 27), "Index Error On");
  User_Settings.HelpLevel = 2;
  EXPECT_EQ(dlg->Options_Help_PopUp_Tests(on.Left + 2, on.Top + 27), "");
  // Off the arc with IE 1.5 stores -1.5; on the arc stores 1.5 again.
  Click_Page(dlg->Obs_Radio_Rect(3));
  EXPECT_FLOAT_EQ(User_Settings.IE, -1.5F);
  EXPECT_NEAR(Program_Observer.Index_Error, -1.5 / 3437.74677078494, 1e-9);
  Click_Page(dlg->Obs_Radio_Rect(2));
  EXPECT_FLOAT_EQ(User_Settings.IE, 1.5F);
  // "2,5" reads as 2.5.
  Click_Page(dlg->Obs_Radio_Rect(3));
  Click_Page(dlg->Obs_Frame_Rect(1));
  Type("2,5");
  EXPECT_FLOAT_EQ(User_Settings.IE, -2.5F);
  // Tab moves down a row; Up on the top row stays put.
  Click_Page(dlg->Obs_Frame_Rect(0));
  dlg->Form_KeyDown(VK_UP, 0);
  EXPECT_EQ(Edit_Req.Field, "HtOfEye");
  dlg->Form_KeyDown(VK_TAB, 0);
  EXPECT_EQ(Edit_Req.Field, "IndexError");
  Save("options_observer.png");
}

// The side of the arc chosen is kept whatever the error: with an error of
// 0.0, "Off the Arc" clicked is shown chosen, and the next error typed
// without a sign lies off the arc, also after a restart; an error of 0.0 typed leaves the side as it was. The side
// was worked out from the stored sign, which 0 has not: "On the Arc" stayed
// chosen and 2.0 was stored on the arc.
TEST_F(Options_Test, Observer_Index_Error_Keeps_The_Side_Chosen_At_Zero) {
  // Whether a radio of the page shows its dot.
  auto chosen = [this](int i) {
    dlg->window().Paint_Now();
    const RECT& r = dlg->Obs_Radio_Rect(i);
    return dlg->window().Surface().Colour_At(r.Left + 8, r.Top + 8 + 25) == RGB(0, 0, 0);
  };
  struct Case {
    float before;
    const char* first;  // typed before the side is clicked, "" none
    int side;           // radio clicked: 2 on the arc, 3 off it
    const char* then;   // typed after
    bool reopen;        // the settings kept and the dialog opened again first
    float kept;
  };
  const Case cases[] = {
      {0.0F, "", 3, "2.0", false, -2.0F},
      {0.0F, "", 3, "1.0", true, -1.0F},
      {2.5F, "", 3, "0.0", false, -0.0F},
      {2.5F, "0.0", 3, "1.0", true, -1.0F},
      {-1.5F, "0.0", 2, "1.0", true, 1.0F},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.before) + " '" + c.first + "' side " + std::to_string(c.side) + " '" + c.then +
                 (c.reopen ? "' reopened" : "'"));
    User_Settings.IE = c.before;
    Open();
    Tab("Observer");
    if (*c.first) {
      Click_Page(dlg->Obs_Frame_Rect(1));
      Type(c.first);
    }
    Click_Page(dlg->Obs_Radio_Rect(c.side));
    EXPECT_TRUE(chosen(c.side));
    EXPECT_FALSE(chosen(5 - c.side));
    if (c.reopen) {
      // Closed, and the settings file written and read back as at a
      // restart.
      Press_OK();
      const User_Dat_Decoded read = Decode_User_Dat(Encode_User_Dat(User_Settings, 0), User_Data{}, 0);
      ASSERT_TRUE(read.replaced.empty());
      User_Settings = read.data;
      Open();
      Tab("Observer");
      EXPECT_TRUE(chosen(c.side)) << "opened again";
    }
    Click_Page(dlg->Obs_Frame_Rect(1));
    Type(c.then);
    EXPECT_EQ(User_Settings.IE, c.kept);
    EXPECT_TRUE(chosen(c.side)) << "after " << c.then;
    Press_OK();
  }
}

TEST_F(Options_Test, Refraction_Factor_Is_One_At_Standard_Conditions) {
  User_Settings.Temp = 20.0F;
  Open();
  Click_Page(dlg->Obs_Frame_Rect(2));
  Type("10.0");
  // 283/1010 x 1010 / (10 + 273) = 1 exactly.
  EXPECT_FLOAT_EQ(Program_Observer.Refraction_Factor, 1.0F);
}

// ---------------------------------------------------------------- Cancel

TEST_F(Options_Test, Cancel_Restores_Every_Setting_Of_The_Snapshot) {
  const User_Data before = User_Settings;
  Program_Observer = Observer_Corrections{};  // no dip: Cancel must derive it again
  Open();
  Click_Page(dlg->Obs_Frame_Rect(0));
  Type("9.0");
  Click_Page(dlg->Obs_Radio_Rect(5));
  Tab("Time");
  Click_Page(dlg->TZ_Sign_Rect());  // 0:00 now shows "-": the hours typed take it
  Click_Page(dlg->TZ_Hour_Rect());
  Type("5");
  EXPECT_EQ(TZ_Bias, -300);
  Tab("Misc");
  Click_Page(dlg->Misc_Help_Rect(3));
  Click_Page(dlg->Misc_Reinstate_Rect());
  ASSERT_NE(User_Settings.HtEye, before.HtEye);
  const int retitles_before = captions.retitles;
  Press_Cancel();
  EXPECT_FALSE(dlg->Loaded());
  EXPECT_EQ(Encode_User_Dat(User_Settings, 0), Encode_User_Dat(before, 0));
  EXPECT_EQ(User_Settings.HelpLevel, before.HelpLevel);
  EXPECT_EQ(TZ_Bias, 0);
  // The derived values follow the restored settings; titles are refreshed.
  EXPECT_NEAR(Program_Observer.Horizon_Dip, 1.758 * std::sqrt(2.5) / 3437.74677078494, 1e-9);
  EXPECT_GT(captions.retitles, retitles_before);
  // A ticked "Reinstate" is part of what Cancel drops.
  EXPECT_FALSE(Notes_Reinstated());
}

TEST_F(Options_Test, Escape_Abandons_The_Edit_Then_Cancels) {
  Open();
  Click_Page(dlg->Obs_Frame_Rect(0));
  Type("7");
  dlg->Form_KeyDown(VK_ESCAPE, 0);
  EXPECT_FALSE(Edit_Active);
  EXPECT_TRUE(dlg->Loaded());
  EXPECT_FLOAT_EQ(User_Settings.HtEye, 2.5F);
  Click_Page(dlg->Obs_Radio_Rect(1));
  dlg->Form_KeyDown(VK_ESCAPE, 0);
  EXPECT_FALSE(dlg->Loaded());
  EXPECT_TRUE(User_Settings.HtUnits);
}

TEST_F(Options_Test, Closing_From_Outside_Is_A_Cancel) {
  Open();
  Click_Page(dlg->Obs_Radio_Rect(1));
  dlg->window().Close();
  EXPECT_FALSE(dlg->Loaded());
  EXPECT_TRUE(User_Settings.HtUnits);
}

TEST_F(Options_Test, OK_Pushes_An_Observer_Change_To_The_Screen) {
  Fake_Screen clox("Clox", 12);
  Active_Flags.fill(VB_TRUE);
  Open(&clox);
  Tab("Observer");
  Click_Page(dlg->Obs_Radio_Rect(3));
  Press_OK();
  EXPECT_EQ(clox.calcs, 1);
  EXPECT_FALSE(Active_Flags[Flag_AltAz]);
  EXPECT_FLOAT_EQ(User_Settings.IE, -1.5F);
}

// ---------------------------------------------------------------- Time

TEST_F(Options_Test, Time_Zone_Entry_By_Hour_Minute_And_Sign) {
  TZ_Bias = 3 * 60 + 45;
  Pending_Kind = "Time";
  Open();
  // "1" "2" in the hour cell of +3:45 gives +12:45, as any hour keeps the
  // minutes; then "15" minutes +12:15.
  Click_Page(dlg->TZ_Hour_Rect());
  Type("12");
  EXPECT_EQ(TZ_Bias, 12 * 60 + 45);
  Click_Page(dlg->TZ_Minute_Rect());
  Type("15");
  EXPECT_EQ(TZ_Bias, 12 * 60 + 15);
  // "1" then "4" would make +14:15, past the widest zone: refused; so is
  // "1" then "7", 17 hours. "7": 7 hours and the minutes.
  Click_Page(dlg->TZ_Hour_Rect());
  Type("14");
  EXPECT_EQ(TZ_Bias, 12 * 60 + 15);
  Click_Page(dlg->TZ_Hour_Rect());
  Type("17");
  EXPECT_EQ(TZ_Bias, 12 * 60 + 15);
  Click_Page(dlg->TZ_Hour_Rect());
  Type("7");
  EXPECT_EQ(TZ_Bias, 7 * 60 + 15);
  // An hour has 60 minutes: minutes of 60 and more are refused with the
  // warning, the offset kept and the minutes cell showing what it showed
  // (3 h 65 min made +4:05).
  Click_Page(dlg->TZ_Hour_Rect());
  Type("3");
  Click_Page(dlg->TZ_Minute_Rect());
  Type("00");
  EXPECT_EQ(TZ_Bias, 180);
  int beeps_before = Beeps();
  Click_Page(dlg->TZ_Minute_Rect());
  Type("65");
  EXPECT_EQ(TZ_Bias, 180);
  EXPECT_EQ(Beeps(), beeps_before + 1);
  EXPECT_EQ(Edit_Req.Initial, "00");
  Click_Page(dlg->TZ_Hour_Rect());
  Type("13");
  Click_Page(dlg->TZ_Minute_Rect());
  Type("05");
  EXPECT_EQ(TZ_Bias, 785);
  beeps_before = Beeps();
  Click_Page(dlg->TZ_Minute_Rect());
  Type("65");
  EXPECT_EQ(TZ_Bias, 785);
  EXPECT_EQ(Beeps(), beeps_before + 1);
  EXPECT_EQ(Edit_Req.Initial, "05");
  Click_Page(dlg->TZ_Hour_Rect());
  Type("3");
  Click_Page(dlg->TZ_Minute_Rect());
  Type("05");
  EXPECT_EQ(TZ_Bias, 185);
  // "-" during an edit makes it negative and keeps editing the same cell.
  Click_Page(dlg->TZ_Hour_Rect());
  Type("-");
  EXPECT_EQ(TZ_Bias, -185);
  EXPECT_TRUE(Edit_Active);
  EXPECT_EQ(Edit_Req.Field, "Hour");
  Type("-");
  EXPECT_EQ(TZ_Bias, -185);
  Type("+");
  EXPECT_EQ(TZ_Bias, 185);
  EXPECT_FALSE(User_Settings.AutoTZ);
  EXPECT_TRUE(dlg->F.Time_Changed);
}

// An offset is refused by what it would be, whichever cell was typed and
// whether the minutes carried, once nothing typed after it makes a zone of
// it: both tabs take from 12:00 west to 14:00 east, as far as any zone
// lies from Greenwich.
TEST_F(Options_Test, Zone_Offsets_Past_The_Widest_Are_Refused_However_Typed) {
  struct Case {
    const char* what;
    int before;         // minutes
    bool hour;          // typed in the hour cell, else the minutes cell
    const char* keys;
    int after;          // minutes; the offset before when refused
  };
  const Case time_tab[] = {
      {"13:05, minutes 65", 13 * 60 + 5, false, "65", 13 * 60 + 5},
      {"14:00, minutes 59", 14 * 60, false, "59", 14 * 60},
      {"13:59, hour 14", 13 * 60 + 59, true, "14", 13 * 60 + 59},
      {"west: -13:30, hour 14", -(13 * 60 + 30), true, "14", -(13 * 60 + 30)},
      {"13:00, hour 14", 13 * 60, true, "14", 14 * 60},
      {"13:00, minutes 60", 13 * 60, false, "60", 13 * 60},
      {"13:05, minutes 55", 13 * 60 + 5, false, "55", 13 * 60 + 55},
  };
  Pending_Kind = "Time";
  Open();
  for (const Case& c : time_tab) {
    TZ_Bias = c.before;
    dlg->Tb_Time_SetUp();
    const int beeps_before = Beeps();
    Click_Page(c.hour ? dlg->TZ_Hour_Rect() : dlg->TZ_Minute_Rect());
    Type(c.keys);
    Click(6, 318);  // on to something else: nothing more is typed
    EXPECT_EQ(TZ_Bias, c.after) << c.what;
    EXPECT_EQ(Beeps(), beeps_before + (c.after == c.before ? 1 : 0)) << c.what;
  }
  Press_Cancel();

  const Case times_tab[] = {
      {"14:05, minutes 65", 14 * 60 + 5, false, "65", 14 * 60 + 5},
      {"13:05, minutes 65", 13 * 60 + 5, false, "65", 13 * 60 + 5},
      {"14:00, minutes 59", 14 * 60, false, "59", 14 * 60},
      {"west: -11:59, hour 12", -(11 * 60 + 59), true, "12", -(11 * 60 + 59)},
      {"west: -11:00, minutes 60", -11 * 60, false, "60", -11 * 60},
  };
  Fake_Screen plan("NavPlan", 22);
  Current_Plan = Plan_Header{};
  Pending_Kind = "Times";
  Open(&plan);
  for (const Case& c : times_tab) {
    Current_Plan.ETAZone = static_cast<std::int16_t>(c.before);
    dlg->Tb_VoyageTimes_SetUp();
    const int beeps_before = Beeps();
    const RECT r = c.hour ? dlg->Times_Hour_Rect(1) : dlg->Times_Minute_Rect(1);
    Click(6, 318);
    Click(r.Left + 2, (r.Top + r.Bottom) / 2 + 25);
    ASSERT_TRUE(Edit_Active) << c.what;
    Type(c.keys);
    Click(6, 318);
    EXPECT_EQ(Current_Plan.ETAZone, c.after) << c.what;
    EXPECT_EQ(Beeps(), beeps_before + (c.after == c.before ? 1 : 0)) << c.what;
  }
  Press_Cancel();
}

TEST_F(Options_Test, Time_Offset_Shown_With_Its_Sign) {
  TZ_Bias = -330;
  Pending_Kind = "Time";
  Open();
  Save("options_time_manual.png");
  EXPECT_EQ(dlg->Time_Status_Lines()[0], "Manual Settings in use");
  EXPECT_EQ(dlg->Time_Status_Lines()[4], "Restore Default");
  Click_Page(dlg->TZ_Hour_Rect());
  EXPECT_EQ(Edit_Req.Initial, "05");
  Click_Page(dlg->TZ_Minute_Rect());
  EXPECT_EQ(Edit_Req.Initial, "30");
}

// The 13th of December 2026 in UTC, in milliseconds since 1970: the
// fixture's time and the instant the computer's zone is read at.
constexpr std::int64_t Dec13_Noon_Utc = 1797163200000;

TEST_F(Options_Test, Time_Automatic_Rules_In_Calendar_Order_And_Disable) {
  // A southern zone, New South Wales: summer time starts on the 1st Sunday
  // in October and ends on the 1st Sunday in April (hours 2 and 3), kept
  // by the computer as the zone database has it.
  testing_support::Pinned_Computer_Clock sydney;
  testing_support::Follow_Zone_Database(*sydney, "Australia/Sydney", Dec13_Noon_Utc);
  env.Months_Short = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  User_Settings.AutoTZ = VB_TRUE;
  TZ_Bias = 660;
  Pending_Kind = "Time";
  Open();
  Save("options_time_auto.png");
  const auto& lines = dlg->Time_Status_Lines();
  // The next two changes from 13 December 2026, in the order they come:
  // Sundays 4 April and 3 October 2027 (a calendar look-up).
  EXPECT_EQ(lines[0], "Summer Time Ends:  4 Apr '27 @ 03:00");
  EXPECT_EQ(lines[1], "(1st Sunday in April)");
  EXPECT_EQ(lines[2], "Summer Time Starts:  3 Oct '27 @ 02:00");
  EXPECT_EQ(lines[4], "Disable");
  // Pressing "Disable" and releasing outside keeps automatic mode.
  const RECT d = dlg->Disable_Rect();
  dlg->window().Simulate_Mouse(Window::Mouse_Kind::Down, d.Left + 5, d.Top + 30);
  dlg->window().Simulate_Mouse(Window::Mouse_Kind::Up, 5, 200);
  EXPECT_TRUE(User_Settings.AutoTZ);
  // A press and release on it: manual mode, offset kept.
  Click_Page(dlg->Disable_Rect());
  EXPECT_FALSE(User_Settings.AutoTZ);
  EXPECT_EQ(TZ_Bias, 660);
  EXPECT_EQ(dlg->Time_Status_Lines()[0], "Manual Settings in use");
  // "Restore Default": back to automatic with the computer's offset in
  // force at the time shown, as start-up takes it. On 13 December 2026 New
  // South Wales keeps summer time, 11 hours east: the southern summer spans
  // the new year.
  TZ_Bias = 0;
  Click_Page(dlg->Restore_Default_Rect());
  EXPECT_TRUE(User_Settings.AutoTZ);
  EXPECT_EQ(TZ_Bias, 660);
}

// The lines name the next two changes of the computer's clocks from the
// time the tab shows, as the zone database has them, to the minute, in the
// order they come (the clock time just before each change), read by
// python3 zoneinfo: New Zealand (since 2007: from the last Sunday of
// September, 02:00, to the first Sunday of April, 03:00), Britain (from the
// last Sunday of March, 01:00 UT, to the last Sunday of October, 02:00
// summer time), New Zealand in 2005 under its earlier rules (from the first
// Sunday of October to the third Sunday of March); the Chatham Islands 30
// minutes before their summer time starts at 02:45 (their rules keep New
// Zealand's days, 45 minutes ahead); Samoa in January 2021, on summer time
// that ends on 4 April and never comes again; Greenland in January 2023,
// whose standard time moved from three hours west to two on 25 March 2023
// before its summer time began in 2024.
TEST_F(Options_Test, Time_Lines_Name_The_Next_Changes_From_The_Time_Shown) {
  env.Months_Short = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  struct Case {
    const char* zone;
    SYSTEMTIME shown;  // UT
    std::vector<std::string> lines;  // line 1, its rule, line 2, its rule
  } cases[] = {
      {"Pacific/Auckland", {2026, 12, 0, 13, 12, 0, 0, 0},
       {"Summer Time Ends:  4 Apr '27 @ 03:00", "(1st Sunday in April)", "Summer Time Starts:  26 Sep '27 @ 02:00",
        "(Last Sunday in September)"}},
      {"Pacific/Auckland", {2027, 6, 0, 10, 12, 0, 0, 0},
       {"Summer Time Starts:  26 Sep '27 @ 02:00", "(Last Sunday in September)", "Summer Time Ends:  2 Apr '28 @ 03:00",
        "(1st Sunday in April)"}},
      {"Europe/London", {2026, 12, 0, 13, 12, 0, 0, 0},
       {"Summer Time Starts:  28 Mar '27 @ 01:00", "(Last Sunday in March)", "Summer Time Ends:  31 Oct '27 @ 02:00",
        "(Last Sunday in October)"}},
      {"Pacific/Auckland", {2005, 1, 0, 10, 12, 0, 0, 0},
       {"Summer Time Ends:  20 Mar '05 @ 03:00", "(3rd Sunday in March)", "Summer Time Starts:  2 Oct '05 @ 02:00",
        "(1st Sunday in October)"}},
      // 02:15 on 27 September 2026, Z+12.75.
      {"Pacific/Chatham", {2026, 9, 0, 26, 13, 30, 0, 0},
       {"Summer Time Starts:  27 Sep '26 @ 02:45", "(Last Sunday in September)", "Summer Time Ends:  4 Apr '27 @ 03:45",
        "(1st Sunday in April)"}},
      {"Pacific/Apia", {2021, 1, 0, 10, 12, 0, 0, 0}, {"Summer Time Ends:  4 Apr '21 @ 04:00", "(1st Sunday in April)", "", ""}},
      {"America/Nuuk", {2023, 1, 0, 10, 12, 0, 0, 0},
       {"Time Zone Changes:  25 Mar '23 @ 22:00", "(Z-3 to Z-2)", "Summer Time Starts:  30 Mar '24 @ 23:00",
        "(Last Saturday in March)"}},
  };
  for (const Case& c : cases) {
    testing_support::Pinned_Computer_Clock computer;
    testing_support::Follow_Zone_Database(*computer, c.zone, Dec13_Noon_Utc);
    User_Settings.AutoTZ = VB_TRUE;
    Now_JD = Date_To_J2000(c.shown, false);
    TZ_Bias = Computer_Zone_Offset_At(Now_JD);
    Pending_Kind = "Time";
    Open();
    const auto& lines = dlg->Time_Status_Lines();
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 4), c.lines) << c.zone << " " << c.shown.wYear;
    EXPECT_EQ(lines[4], "Disable");
    Press_Cancel();
  }
}

TEST_F(Options_Test, Time_Sign_Click_Turns_Automatic_To_Manual) {
  User_Settings.AutoTZ = VB_TRUE;
  TZ_Bias = 60;
  Pending_Kind = "Time";
  Open();
  EXPECT_EQ(dlg->Time_Status_Lines()[0], "Daylight saving time is not used");
  Click_Page(dlg->TZ_Sign_Rect());
  EXPECT_EQ(TZ_Bias, -60);
  EXPECT_FALSE(User_Settings.AutoTZ);
  EXPECT_EQ(dlg->Time_Status_Lines()[0], "Manual Settings in use");
  // "Restore Default" in a zone without summer time takes the computer's
  // standard offset (here a reader that answers UTC+2, no summer time).
  {
    testing_support::Pinned_Computer_Clock computer;
    TIME_ZONE_INFORMATION z;
    z.Bias = -120;
    computer->Set_Zone(TIME_ZONE_ID_UNKNOWN, z);
    Click_Page(dlg->Restore_Default_Rect());
  }
  EXPECT_TRUE(User_Settings.AutoTZ);
  EXPECT_EQ(TZ_Bias, 120);
}

// A sign typed on the Time tab that changes the offset sets the zone by
// hand, as a click on the sign does: it stays as typed, in any season. The
// computer on New York time, 5 hours west on 13 December 2026, 4 in summer
// (python3 zoneinfo); "+" makes the offset 5 hours east, kept in July.
TEST_F(Options_Test, Time_Sign_Typed_Sets_The_Zone_By_Hand) {
  testing_support::Pinned_Computer_Clock new_york;
  testing_support::Follow_Zone_Database(*new_york, "America/New_York", Dec13_Noon_Utc);
  User_Settings.AutoTZ = VB_TRUE;
  TZ_Bias = Computer_Zone_Offset_At(Now_JD);
  ASSERT_EQ(TZ_Bias, -300);
  Pending_Kind = "Time";
  Open();
  Type("-");
  EXPECT_TRUE(User_Settings.AutoTZ) << "a sign that changes nothing sets nothing";
  Type("+");
  EXPECT_EQ(TZ_Bias, 300);
  EXPECT_FALSE(User_Settings.AutoTZ);
  EXPECT_EQ(dlg->Time_Status_Lines()[0], "Manual Settings in use");
  Press_OK();
  EXPECT_EQ(Program_Zone_At(Date_To_J2000(SYSTEMTIME{2027, 7, 0, 1, 12, 0, 0, 0}, false)), 300);
}

// ---------------------------------------------------------------- Misc, Body

TEST_F(Options_Test, Misc_Rising_Setting_Help_Level_And_Reinstate) {
  User_Settings.StdRiseSet = 2;
  User_Settings.HelpLevel = 1;
  Pending_Kind = "Misc";
  Open();
  Click_Page(dlg->Misc_RiseSet_Rect());
  EXPECT_EQ(User_Settings.StdRiseSet, 1);  // any value but 1 becomes 1
  Click_Page(dlg->Misc_RiseSet_Rect());
  EXPECT_EQ(User_Settings.StdRiseSet, 0);
  Click_Page(dlg->Misc_Help_Rect(1));
  EXPECT_EQ(chart_tips.refreshes, 1);  // the current level still refreshes the tool tips
  Click_Page(dlg->Misc_Help_Rect(2));
  EXPECT_EQ(User_Settings.HelpLevel, 2);
  Click_Page(dlg->Misc_Reinstate_Rect());
  Save("options_misc.png");
  Press_OK();
  EXPECT_TRUE(Notes_Reinstated());
  EXPECT_EQ(User_Settings.HelpLevel, 2);
}

TEST_F(Options_Test, Body_Tab_Choices) {
  Fake_Screen planets("Planets", 8);
  Body_Table_Body = 0;
  Body_Step_Unit = "Day";
  Body_Table_Flag = VB_FALSE;
  Open(&planets);
  ASSERT_EQ(dlg->Current_Tab_Caption(), "Body");
  Click_Page(dlg->Body_Rect(7));
  EXPECT_EQ(Body_Table_Body, 7);
  Click_Page(dlg->Step_Rect(3));
  EXPECT_EQ(Body_Step_Unit, "Hour");
  Click_Page(dlg->Seconds_Rect());
  EXPECT_TRUE(Body_Table_Flag);
  EXPECT_TRUE(dlg->F.Body_Changed);
  Press_OK();
  EXPECT_EQ(planets.calcs, 1);
  // Cancel puts the body, the unit and the seconds back.
  Open(&planets);
  Click_Page(dlg->Body_Rect(2));
  Click_Page(dlg->Step_Rect(0));
  Click_Page(dlg->Seconds_Rect());
  Press_Cancel();
  EXPECT_EQ(Body_Table_Body, 7);
  EXPECT_EQ(Body_Step_Unit, "Hour");
  EXPECT_TRUE(Body_Table_Flag);
  EXPECT_EQ(planets.calcs, 1);
}

// ---------------------------------------------------------------- Columns

TEST_F(Options_Test, Columns_Visibility_And_Order_Handed_Back_At_Close) {
  Fake_Screen altaz("AltAz", 6);
  Pending_Kind = "Columns";
  Open(&altaz);
  ASSERT_EQ(dlg->Current_Tab_Caption(), "Columns");
  // Untick the second entry (data column 1).
  Click_Page(dlg->Column_Cell(1));
  EXPECT_FALSE(dlg->Column_Shown()[1]);
  // Drag the third entry to the first cell: order 2, 0, 1, 3, ...
  const RECT c2 = dlg->Column_Cell(2), c0 = dlg->Column_Cell(0);
  Window& w = dlg->window();
  w.Simulate_Mouse(Window::Mouse_Kind::Move, 60, c2.Top + 30, 0);
  w.Simulate_Mouse(Window::Mouse_Kind::Down, 60, c2.Top + 30, MK_RIGHT);
  EXPECT_TRUE(dlg->Dragging());
  w.Simulate_Mouse(Window::Mouse_Kind::Move, 60, c0.Top + 27, MK_RIGHT);
  EXPECT_EQ(dlg->Drag_Target(), 0);
  EXPECT_TRUE(dlg->Drop_Allowed());
  Save("options_columns_drag.png");
  w.Simulate_Mouse(Window::Mouse_Kind::Up, 60, c0.Top + 27, MK_RIGHT);
  EXPECT_FALSE(dlg->Dragging());
  EXPECT_EQ(dlg->Column_Map(), (std::vector<std::int32_t>{2, 0, 1, 3, 4, 5}));
  // Dropping on the entry's own cell or the next one changes nothing.
  const RECT c3 = dlg->Column_Cell(3);
  w.Simulate_Mouse(Window::Mouse_Kind::Move, 60, c3.Top + 30, 0);
  w.Simulate_Mouse(Window::Mouse_Kind::Down, 60, c3.Top + 30, MK_RIGHT);
  w.Simulate_Mouse(Window::Mouse_Kind::Move, 60, c3.Top + 27 + 25, MK_RIGHT);
  EXPECT_FALSE(dlg->Drop_Allowed());
  w.Simulate_Mouse(Window::Mouse_Kind::Up, 60, c3.Top + 27 + 25, MK_RIGHT);
  EXPECT_EQ(dlg->Column_Map(), (std::vector<std::int32_t>{2, 0, 1, 3, 4, 5}));
  // Nothing reaches the screen while the dialog is open.
  EXPECT_EQ(altaz.arrangements, 0);
  EXPECT_EQ(altaz.MyColmPtr(), (std::vector<std::int32_t>{0, 1, 2, 3, 4, 5}));
  Save("options_columns.png");
  Press_OK();
  // The screen's layout takes the new order, the hidden column after the
  // five shown.
  EXPECT_EQ(altaz.arrangements, 1);
  EXPECT_EQ(altaz.MyColmPtr(), (std::vector<std::int32_t>{2, 0, 3, 4, 5, 1}));
  EXPECT_EQ(altaz.MyColmVisible(), (std::vector<bool>{true, false, true, true, true, true}));
  EXPECT_EQ(altaz.ColmsInUse(), 4);
}

TEST_F(Options_Test, Columns_Drop_At_The_End_And_Switches_Restored_On_Cancel) {
  Fake_Screen altaz("AltAz", 4);
  Pending_Kind = "Columns";
  Open(&altaz);
  Window& w = dlg->window();
  const RECT c0 = dlg->Column_Cell(0), c4 = dlg->Column_Cell(4);
  w.Simulate_Mouse(Window::Mouse_Kind::Move, 60, c0.Top + 30, 0);
  w.Simulate_Mouse(Window::Mouse_Kind::Down, 60, c0.Top + 30, MK_RIGHT);
  w.Simulate_Mouse(Window::Mouse_Kind::Move, 60, c4.Top + 27, MK_RIGHT);
  w.Simulate_Mouse(Window::Mouse_Kind::Up, 60, c4.Top + 27, MK_RIGHT);
  EXPECT_EQ(dlg->Column_Map(), (std::vector<std::int32_t>{1, 2, 3, 0}));
  // The auto-size switch is written at once and restored by Cancel, with the
  // Cyrillic switch; the order never reaches the screen.
  Click_Page(dlg->Auto_Size_Rect());
  EXPECT_FALSE(Colm_Changed);
  Click_Page(dlg->Column_Cell(5));  // "Cyrillic Characters" (cell n + 2)
  EXPECT_FALSE(Show_Cyrillic);
  Press_Cancel();
  EXPECT_TRUE(Colm_Changed);
  EXPECT_TRUE(Show_Cyrillic);
  EXPECT_EQ(altaz.arrangements, 0);
  EXPECT_EQ(altaz.MyColmPtr(), (std::vector<std::int32_t>{0, 1, 2, 3}));
  EXPECT_EQ(altaz.calcs, 0);
}

TEST_F(Options_Test, Clocks_Entries_Show_Column_Pairs) {
  Fake_Screen clox("Clox", 12);
  Open(&clox);
  ASSERT_EQ(dlg->Current_Tab_Caption(), "Columns");
  Click_Page(dlg->Column_Cell(0));  // "12:00 Position": column 1 only
  Click_Page(dlg->Column_Cell(1));  // first twilights: columns 2 and 10
  const auto& s = dlg->Column_Shown();
  EXPECT_FALSE(s[1]);
  EXPECT_FALSE(s[2]);
  EXPECT_FALSE(s[10]);
  EXPECT_TRUE(s[3]);
  EXPECT_TRUE(s[9]);
  // A right press on the clocks screen starts no drag.
  const RECT c2 = dlg->Column_Cell(2);
  dlg->window().Simulate_Mouse(Window::Mouse_Kind::Down, 60, c2.Top + 30, MK_RIGHT);
  EXPECT_FALSE(dlg->Dragging());
}

// ---------------------------------------------------------------- Position

TEST_F(Options_Test, Position_Modes_Course_Speed_And_Plan_Lines) {
  User_Settings.DRMode = 0;
  User_Settings.Course = 45.0F;
  User_Settings.Speed = 8.5F;
  User_Settings.FixJD = 0;
  // The default plan: departure 23:30 UT on 11 December 2011 at zone +60
  // shows 12 Dec 11 @ 00:30 Z+1; an arrival zone of -330 reads Z -5.5.
  User_Settings.PlanFile = "/plans/a.Voy";
  Current_Plan = Plan_Header{};
  Current_Plan.File = "/plans/a.Voy";
  Current_Plan.Name = "Biscay";
  SYSTEMTIME etd{2011, 12, 0, 11, 23, 30, 0, 0};
  Current_Plan.ETD = Date_To_J2000(etd, false);
  Current_Plan.ETDZone = 60;
  Current_Plan.ETA = Current_Plan.ETD + 2.0;
  Current_Plan.ETAZone = -330;
  Pending_Kind = "Position";
  Open();
  ASSERT_EQ(dlg->Current_Tab_Caption(), "Position");
  // Outside course-and-speed mode the fix time follows the clock.
  EXPECT_DOUBLE_EQ(User_Settings.FixJD, Round_Even(Now_JD * 1440.0) / 1440.0);
  ASSERT_EQ(dlg->Position_Plan_Lines().size(), 3U);
  EXPECT_EQ(dlg->Position_Plan_Lines()[0], "\"Biscay\"");
  EXPECT_EQ(dlg->Position_Plan_Lines()[1], "ETD 12 Dec 11 @ 00:30 Z+1");
  EXPECT_EQ(dlg->Position_Plan_Lines()[2], "ETA 13 Dec 11 @ 18:00 Z -5.5");
  // Course and speed are not editable in mode 0.
  Click_Page(dlg->Course_Frame());
  EXPECT_FALSE(Edit_Active);
  Click_Page(dlg->DR_Radio_Rect());
  EXPECT_EQ(User_Settings.DRMode, 1);
  Click_Page(dlg->Course_Frame());
  ASSERT_TRUE(Edit_Active);
  EXPECT_EQ(Edit_Req.Initial, "045\xC2\xB0.0");
  Click_Page(dlg->Speed_Frame());
  ASSERT_TRUE(Edit_Active);
  EXPECT_EQ(Edit_Req.Initial, "8.50");
  Type("12.5");
  dlg->Form_KeyDown(VK_RETURN, 0);
  EXPECT_FLOAT_EQ(User_Settings.Speed, 12.5F);
  Click_Page(dlg->Plan_Radio_Rect());
  EXPECT_EQ(User_Settings.DRMode, 2);
  Save("options_position.png");
  EXPECT_TRUE(dlg->F.Position_Changed);
  Press_Cancel();
  EXPECT_EQ(User_Settings.DRMode, 0);
  EXPECT_FLOAT_EQ(User_Settings.Speed, 8.5F);
}

// A navigator writes a position with a space before its side: the
// second decimal completes the value, and the space that follows stays in
// the field for the side; "100 00.00 W" kept the E the field showed, the
// space having moved on to the next field and the W with it. A space with
// nothing typed still steps to the next field.
TEST_F(Options_Test, APositionsSideTypedAfterASpaceIsTheValuesSide) {
  constexpr double Rad = 3.14159265358979323846 / 180.0;
  const struct {
    const char* keys;
    bool latitude;
    double degrees;
  } cases[] = {
      {"100 00.00 W", false, -100.0},
      {"5 30.00 w", false, -5.5},
      {"49 30.00 S", true, -49.5},
      {"12 15.50 N", true, 12.2583333},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    User_Settings.DRMode = 0;
    User_Settings.Lat = static_cast<float>(10 * Rad);
    User_Settings.Longt = static_cast<float>(10 * Rad);
    Pending_Kind = "Position";
    Open();
    Click_Page(c.latitude ? dlg->Pos_Lat_Frame() : dlg->Pos_Long_Frame());
    ASSERT_TRUE(Edit_Active);
    for (const char k : std::string(c.keys)) {
      const int code = k >= 'a' && k <= 'z' ? k - 'a' + 'A' : k == ' ' ? VK_SPACE : k == '.' ? VK_OEM_PERIOD : k;
      dlg->window().Simulate_Key(code, 0, static_cast<unsigned char>(k));
    }
    EXPECT_EQ(Edit_Req.Field, c.latitude ? "Lat" : "Long") << "the space moved on to another field";
    dlg->window().Simulate_Key(VK_TAB);
    EXPECT_NEAR((c.latitude ? User_Settings.Lat : User_Settings.Longt) / Rad, c.degrees, 1e-4);
    Press_Cancel();
  }
  Pending_Kind = "Position";
  Open();
  Click_Page(dlg->Pos_Lat_Frame());
  ASSERT_TRUE(Edit_Active);
  dlg->window().Simulate_Key(VK_SPACE, 0, ' ');
  EXPECT_EQ(Edit_Req.Field, "Long");
  Press_Cancel();
}

// The departure and arrival read as the nearest minute, as every time
// shown without seconds does, and the date goes with a time that rounds up
// to midnight.
TEST_F(Options_Test, Position_Plan_Lines_Show_The_Nearest_Minute) {
  struct Case {
    int hour, minute, second;
    const char* line;
  };
  const Case cases[] = {
      {17, 48, 40, "ETA 13 Dec 11 @ 17:49 GMT"}, {17, 48, 20, "ETA 13 Dec 11 @ 17:48 GMT"},
      {17, 49, 29, "ETA 13 Dec 11 @ 17:49 GMT"}, {17, 49, 31, "ETA 13 Dec 11 @ 17:50 GMT"},
      {23, 59, 40, "ETA 14 Dec 11 @ 00:00 GMT"},
  };
  User_Settings.PlanFile = "/plans/a.Voy";
  for (const Case& c : cases) {
    Current_Plan = Plan_Header{};
    Current_Plan.File = "/plans/a.Voy";
    Current_Plan.Name = "Biscay";
    SYSTEMTIME etd{2011, 12, 0, 12, 6, 0, 0, 0};
    SYSTEMTIME eta{2011, 12, 0, 13, static_cast<std::int16_t>(c.hour), static_cast<std::int16_t>(c.minute),
                   static_cast<std::int16_t>(c.second), 0};
    Current_Plan.ETD = Date_To_J2000(etd, false);
    Current_Plan.ETA = Date_To_J2000(eta, false);
    Pending_Kind = "Position";
    Open();
    ASSERT_EQ(dlg->Position_Plan_Lines().size(), 3U);
    EXPECT_EQ(dlg->Position_Plan_Lines()[2], c.line);
    Press_Cancel();
  }
}

// A plan broken by a leg that cannot be sailed has no known arrival: the
// Position page shows none, as the plan's own arrival field does.
TEST_F(Options_Test, Position_Plan_Lines_Show_No_Arrival_Past_A_Gap) {
  User_Settings.PlanFile = "/plans/a.Voy";
  Current_Plan = Plan_Header{};
  Current_Plan.File = "/plans/a.Voy";
  Current_Plan.Name = "Biscay";
  SYSTEMTIME etd{2011, 12, 0, 12, 6, 0, 0, 0};
  Plan_With_A_Gap(Date_To_J2000(etd, false));
  ASSERT_FALSE(Plan_Arrival_Known(Way_Points));
  Pending_Kind = "Position";
  Open();
  ASSERT_EQ(dlg->Position_Plan_Lines().size(), 3U);
  EXPECT_EQ(dlg->Position_Plan_Lines()[1], "ETD 12 Dec 11 @ 06:00 GMT");
  EXPECT_EQ(dlg->Position_Plan_Lines()[2], "ETA -");
  Press_Cancel();
  Way_Points.clear();
  Current_Plan = Plan_Header{};
}

TEST_F(Options_Test, Position_Fields_By_Keyboard_And_Fix_Time) {
  constexpr double Rad = 3.14159265358979323846 / 180.0;
  User_Settings.DRMode = 1;
  User_Settings.Lat = static_cast<float>(50 * Rad);
  SYSTEMTIME fix{2026, 12, 0, 1, 6, 0, 0, 0};
  User_Settings.FixJD = Date_To_J2000(fix, false);
  Pending_Kind = "Position";
  Open();
  // In course-and-speed mode the fix time is kept.
  EXPECT_DOUBLE_EQ(User_Settings.FixJD, Date_To_J2000(fix, false));
  Click_Page(dlg->Pos_Lat_Frame());
  ASSERT_TRUE(Edit_Active);
  EXPECT_EQ(Edit_Req.Field, "Lat");
  dlg->Form_KeyDown(VK_TAB, 0);
  EXPECT_EQ(Edit_Req.Field, "Long");
  dlg->Form_KeyDown(VK_TAB, SHIFT_MASK);
  EXPECT_EQ(Edit_Req.Field, "Lat");
  dlg->Form_KeyDown(VK_DOWN, 0);
  EXPECT_EQ(Edit_Req.Kind, "Dates");
  EXPECT_EQ(Edit_Req.Field, "Day");
  // The fix time's day typed in the date field (local time = UT here).
  Type("15");
  dlg->Form_KeyDown(VK_RETURN, 0);
  {
    SYSTEMTIME t{};
    J2000_To_Date(User_Settings.FixJD, t, false);
    EXPECT_EQ(t.wDay, 15);
    EXPECT_EQ(t.wHour, 6);
  }
  const double fixed = User_Settings.FixJD;
  dlg->Form_KeyDown(VK_DOWN, 0);
  EXPECT_EQ(Edit_Req.Field, "Course");
  dlg->Form_KeyDown(VK_TAB, 0);
  EXPECT_EQ(Edit_Req.Field, "Speed");
  dlg->Form_KeyDown(VK_UP, 0);
  EXPECT_EQ(Edit_Req.Field, "Course");
  // A latitude committed in mode 1 keeps the fix time; in mode 0 the fix
  // time goes back to the clock.
  Edit_Req.Field = "Lat";
  dlg->Position_EndEdit(51 * Rad, "");
  EXPECT_NEAR(User_Settings.Lat, 51 * Rad, 1e-6);
  EXPECT_DOUBLE_EQ(User_Settings.FixJD, fixed);
  User_Settings.DRMode = 0;
  Edit_Req.Field = "Long";
  dlg->Position_EndEdit(-5 * Rad, "");
  EXPECT_NEAR(User_Settings.Longt, -5 * Rad, 1e-6);
  EXPECT_DOUBLE_EQ(User_Settings.FixJD, Round_Even(Now_JD * 1440.0) / 1440.0);
}

TEST_F(Options_Test, Position_Plan_Mode_Needs_The_Default_Plan) {
  User_Settings.DRMode = 0;
  User_Settings.PlanFile = "/plans/a.Voy";
  Current_Plan = Plan_Header{};
  Current_Plan.File = "/plans/other.Voy";
  Pending_Kind = "Position";
  Open();
  EXPECT_TRUE(dlg->Position_Plan_Lines().empty());
  Click_Page(dlg->Plan_Radio_Rect());
  EXPECT_EQ(User_Settings.DRMode, 0);
  EXPECT_EQ(dlg->Options_Help_PopUp_Tests(30, dlg->Plan_Radio_Rect().Top + 30), "Disabled DR by Plan");
}

// ---------------------------------------------------------------- Voy Plan

TEST_F(Options_Test, Voyage_Speeds_And_Reset_Plan) {
  Fake_Screen plan("NavPlan", 22);
  NavPlan_Window.reset();
  Current_Plan = Plan_Header{};
  Current_Plan.Speed = 6.0F;
  Current_Plan.Speed1 = 9.25F;
  Way_Points.assign(6, Way_Point{});
  for (auto& w : Way_Points) w.Speed = 4.0F;
  Way_Points[3].Locked = VB_TRUE;
  Pending_Kind = "Voy Plan";
  Open(&plan);
  ASSERT_EQ(dlg->Current_Tab_Caption(), "Voy Plan");
  // Reset Plan with row 3 locked: rows 3 and 4 take the default speed.
  Click_Page(dlg->Reset_Plan_Rect());
  const float expected[6] = {4, 4, 4, 6, 6, 4};
  for (int k = 0; k < 6; ++k) EXPECT_FLOAT_EQ(Way_Points[k].Speed, expected[k]) << k;
  EXPECT_TRUE(dlg->F.Speeds_Changed);
  // A fixed speed typed in row 1; Down moves to row 2; Up from row 0 stays.
  Click_Page(dlg->Spd_Frame_Rect(1));
  ASSERT_TRUE(Edit_Active);
  EXPECT_EQ(Edit_Req.Initial, "9.25");
  Type("12.5");
  dlg->Form_KeyDown(VK_DOWN, 0);
  EXPECT_FLOAT_EQ(Current_Plan.Speed1, 12.5F);
  EXPECT_FLOAT_EQ(Edit_Req.Index, 0.0F);  // row 2 holds no speed yet
  Save("options_voy_plan.png");
  Press_Cancel();
  EXPECT_FLOAT_EQ(Current_Plan.Speed1, 9.25F);
  // The legs that Reset Plan changed get their speeds back.
  for (const Way_Point& w : Way_Points) EXPECT_FLOAT_EQ(w.Speed, 4.0F);
}

// Reset Plan acts on its press, as the navigator sees it go down: pressed,
// the pointer dragged off it and let go there, the legs from the locked row
// on have the default speed, and OK marks the plan changed, one Undo
// taking it back.
TEST_F(Options_Test, Reset_Plan_Acts_On_Its_Press_Though_Let_Go_Off_It) {
  Fake_Screen plan("NavPlan", 22);
  NavPlan_Window.reset();
  Current_Plan = Plan_Header{};
  Current_Plan.Speed = 6.0F;
  Way_Points.assign(5, Way_Point{});
  for (auto& w : Way_Points) w.Speed = 4.0F;
  Way_Points[1].Locked = VB_TRUE;
  Undo_Init();
  Plan_Changed = VB_FALSE;
  Pending_Kind = "Voy Plan";
  Open(&plan);
  const RECT b = dlg->Reset_Plan_Rect();
  const int x = (b.Left + b.Right) / 2, y = (b.Top + b.Bottom) / 2 + Options_Page_Top;
  dlg->window().Simulate_Mouse(Window::Mouse_Kind::Move, x, y, 0);
  dlg->window().Simulate_Mouse(Window::Mouse_Kind::Down, x, y, MK_LEFT);
  dlg->window().Simulate_Mouse(Window::Mouse_Kind::Move, x, y + 80, MK_LEFT);
  dlg->window().Simulate_Mouse(Window::Mouse_Kind::Up, x, y + 80, MK_LEFT);
  const float expected[5] = {4, 6, 6, 6, 4};
  for (int k = 0; k < 5; ++k) EXPECT_FLOAT_EQ(Way_Points[k].Speed, expected[k]) << k;
  EXPECT_TRUE(dlg->F.Speeds_Changed);
  Press_OK();
  EXPECT_TRUE(Plan_Changed);
  EXPECT_TRUE(Undo_Ring[static_cast<std::size_t>(Undo_Stack[0].Posn)].Data_Change);
}

// ---------------------------------------------------------------- Times

TEST_F(Options_Test, Voyage_Times_Zones_And_ETA_Mode) {
  Fake_Screen plan("NavPlan", 22);
  Current_Plan = Plan_Header{};
  Current_Plan.ETDZone = -300;
  Current_Plan.ETAZone = 30;
  Undo_Init();
  Plan_Changed = VB_FALSE;
  Pending_Kind = "Times";
  Open(&plan);
  ASSERT_EQ(dlg->Current_Tab_Caption(), "Times");
  // The departure sign: -5:00 becomes +5:00.
  Click_Page(dlg->Times_Sign_Rect(0));
  EXPECT_EQ(Current_Plan.ETDZone, 300);
  EXPECT_TRUE(dlg->F.Times_Changed);
  // "1" "4" in the arrival hour cell of +0:30 would make +14:30, past
  // every zone: refused, with the warning, once the minutes typed next
  // could have made a zone of it and none were.
  const RECT h = dlg->Times_Hour_Rect(1);
  Click(6, 318);
  Click(h.Left + 2, (h.Top + h.Bottom) / 2 + 25);
  ASSERT_TRUE(Edit_Active);
  EXPECT_EQ(Edit_Req.Field, "Hour");
  const int beeps_before = Beeps();
  Type("14");
  EXPECT_EQ(Current_Plan.ETAZone, 30);
  Click(6, 318);
  EXPECT_EQ(Current_Plan.ETAZone, 30);
  EXPECT_EQ(Beeps(), beeps_before + 1);
  // "1" "5" is 15 hours, past every zone: refused at once; "5" is 5 hours.
  Click(6, 318);
  Click(h.Left + 2, (h.Top + h.Bottom) / 2 + 25);
  Type("15");
  EXPECT_EQ(Current_Plan.ETAZone, 30);
  EXPECT_EQ(Beeps(), beeps_before + 2);
  Type("5");
  EXPECT_EQ(Current_Plan.ETAZone, 5 * 60 + 30);
  // Tab walks ETD hour -> ETD minutes -> ETA hour.
  Click(6, 318);
  const RECT eh = dlg->Times_Hour_Rect(0);
  Click(eh.Left + 2, (eh.Top + eh.Bottom) / 2 + 25);
  dlg->Form_KeyDown(VK_TAB, 0);
  EXPECT_EQ(Edit_Req.Field, "Minutes");
  EXPECT_EQ(Edit_Req.Cell.Top, dlg->Times_Minute_Rect(0).Top + 25);
  dlg->Form_KeyDown(VK_TAB, 0);
  EXPECT_EQ(Edit_Req.Field, "Hour");
  EXPECT_EQ(Edit_Req.Cell.Top, dlg->Times_Hour_Rect(1).Top + 25);
  // "Ship's Time" by its caption: mode 1, the ETA column retitled at once.
  Click(150, dlg->ETA_Mode_Rect(1).Top + 30);
  EXPECT_EQ(Current_Plan.TimeBasis, 1);
  EXPECT_EQ(plan.MyColmTitles()[0][10], "E.T.A.  (ST)");
  // "-" with the specified offset edited makes it negative.
  const RECT sh = dlg->Times_Hour_Rect(2);
  Click(sh.Left + 2, (sh.Top + sh.Bottom) / 2 + 25);
  Current_Plan.TimeOffset = 90;
  Type("-");
  EXPECT_EQ(Current_Plan.TimeOffset, -90);
  Save("options_times.png");
  Press_OK();
  EXPECT_EQ(plan.arrangements, 1);  // the columns are redrawn for the new titles
  // One undo state of the plan, saved before a data change, and the plan
  // counts as changed.
  EXPECT_EQ(Undo_Stack[0].Kind, 1);
  EXPECT_TRUE(Undo_Ring[static_cast<std::size_t>(Undo_Stack[0].Posn)].Data_Change);
  EXPECT_EQ(Undo_Stack[1].Kind, 0);
  EXPECT_TRUE(Plan_Changed);
  // Cancel after a mode change retitles the ETA column for the restored mode.
  Pending_Kind = "Times";
  Open(&plan);
  Click(150, dlg->ETA_Mode_Rect(0).Top + 30);
  EXPECT_EQ(plan.MyColmTitles()[0][10], "E.T.A. (GMT)");
  Press_Cancel();
  EXPECT_EQ(Current_Plan.TimeBasis, 1);
  EXPECT_EQ(plan.MyColmTitles()[0][10], "E.T.A.  (ST)");
}

// ---------------------------------------------------------------- Filter

TEST_F(Options_Test, Filter_Limits_From_The_Lists) {
  constexpr double ArcMin = 3437.74677078494;
  Sight_Alt_Limit = static_cast<float>(120 / ArcMin);
  Sight_Az_Limit = 90;
  Sight_Star_Limit = stardata::Limit_Mag_3_5;
  Stars_In_Daylight = VB_FALSE;
  User_Settings.TabDown = 0;
  auto stars = std::make_shared<Recording_Stars>();
  Set_Sight_Star_Source(stars);
  Options_SightCall = true;
  Open();
  ASSERT_EQ(dlg->Current_Tab_Caption(), "Filter");
  EXPECT_EQ(dlg->RadiusCombo().List_Index(), 7);  // "120'   "
  EXPECT_EQ(dlg->MagCombo().List_Index(), 4);     // "90°"
  EXPECT_EQ(dlg->MainStarCombo().List_Index(), 1);
  // The entry that reads 2'.5 stores 2'.5 and is shown again when redrawn.
  dlg->RadiusCombo().Set_List_Index(2);
  EXPECT_NEAR(Sight_Alt_Limit * ArcMin, 2.5, 1e-5);
  dlg->MagCombo().Set_List_Index(0);
  EXPECT_FLOAT_EQ(Sight_Az_Limit, 5.0F);
  EXPECT_EQ(dlg->RadiusCombo().List_Index(), 2);
  // The star limits are those of our catalogue: "Main Stars" ends at its
  // last navigational star, "> 6    Mag." at its last star brighter than 6.
  dlg->MainStarCombo().Set_List_Index(0);
  EXPECT_EQ(Sight_Star_Limit, stardata::Last_Nav_Star);
  dlg->MainStarCombo().Set_List_Index(4);
  EXPECT_EQ(Sight_Star_Limit, stardata::Limit_Mag_6);
  // TabDown holds 1 or 0; two clicks restore it.
  Click_Page(dlg->TabDown_Check_Rect());
  EXPECT_EQ(User_Settings.TabDown, 1);
  Click_Page(dlg->TabDown_Check_Rect());
  EXPECT_EQ(User_Settings.TabDown, 0);
  Click_Page(dlg->Daylight_Check_Rect());
  EXPECT_TRUE(Stars_In_Daylight);
  Save("options_filter.png");
  Press_OK();
  // The Sights window's stars reach the new limit.
  EXPECT_EQ(stars->ensured, (std::vector<std::int32_t>{stardata::Limit_Mag_6}));
  EXPECT_FALSE(Options_SightCall);

  // Cancel brings the limits back.
  Options_SightCall = true;
  Open();
  dlg->RadiusCombo().Set_List_Index(8);
  dlg->MainStarCombo().Set_List_Index(0);
  Press_Cancel();
  EXPECT_NEAR(Sight_Alt_Limit * ArcMin, 2.5, 1e-5);
  EXPECT_EQ(Sight_Star_Limit, stardata::Limit_Mag_6);
  Set_Sight_Star_Source(nullptr);
}

// Limits a settings or sight file holds that no entry of their list is
// (stars to number 1000, 3' of altitude, 15° of azimuth): each list names
// the limit in force in an entry of its own, chosen, which OK keeps and
// which may be chosen again after another. The star list showed "Main
// Stars" (the azimuth list's entry number) while 1000 stayed in force and
// was written back; the azimuth list showed the altitude's entry number.
TEST_F(Options_Test, Filter_Lists_Name_A_Limit_None_Of_Their_Entries_Is) {
  constexpr double ArcMin = 3437.74677078494;
  Font_Current = Font::Create(Main_Form_Font());  // the program's
  Use_Shared_Drawing_Objects();
  auto stars = std::make_shared<Recording_Stars>();
  Set_Sight_Star_Source(stars);
  auto shown = [](Combo_Box& c) { return c.List_Index() < 0 ? std::string("(none)") : c.List(c.List_Index()); };
  const struct {
    std::int32_t star;
    float alt, az;
    std::string star_shown, alt_shown, az_shown;
  } cases[] = {
      {1000, 3.0F, 15.0F, "To Star 1000", With_Decimal_Mark("    3'.0"), "15\u00B0"},
      {stardata::Limit_Mag_9, 45.0F, 7.5F, "To Star 120334", With_Decimal_Mark("  45'.0"),
       With_Decimal_Mark("  7\u00B0.5")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.star_shown);
    Sight_Star_Limit = c.star;
    Sight_Alt_Limit = static_cast<float>(c.alt / ArcMin);
    Sight_Az_Limit = c.az;
    Options_SightCall = true;
    Open();
    ASSERT_EQ(dlg->Current_Tab_Caption(), "Filter");
    EXPECT_EQ(shown(dlg->MainStarCombo()), c.star_shown);
    EXPECT_EQ(shown(dlg->RadiusCombo()), c.alt_shown);
    EXPECT_EQ(shown(dlg->MagCombo()), c.az_shown);
    const std::vector<Cut_Text> cut = Cut_Texts(dlg->window());
    EXPECT_TRUE(cut.empty()) << Describe(cut);
    // Another entry chosen, and the limit in force chosen again.
    dlg->MainStarCombo().Set_List_Index(0);
    EXPECT_EQ(Sight_Star_Limit, stardata::Last_Nav_Star);
    dlg->MainStarCombo().Set_List_Index(dlg->MainStarCombo().List_Count() - 1);
    EXPECT_EQ(Sight_Star_Limit, c.star);
    dlg->RadiusCombo().Set_List_Index(0);
    dlg->RadiusCombo().Set_List_Index(dlg->RadiusCombo().List_Count() - 1);
    EXPECT_NEAR(Sight_Alt_Limit * ArcMin, c.alt, 1e-4);
    dlg->MagCombo().Set_List_Index(0);
    dlg->MagCombo().Set_List_Index(dlg->MagCombo().List_Count() - 1);
    EXPECT_FLOAT_EQ(Sight_Az_Limit, c.az);
    Press_OK();
    EXPECT_EQ(Sight_Star_Limit, c.star);
    EXPECT_NEAR(Sight_Alt_Limit * ArcMin, c.alt, 1e-4);
    EXPECT_FLOAT_EQ(Sight_Az_Limit, c.az);
  }
  // Limits the lists hold have no entry of their own.
  Sight_Star_Limit = stardata::Limit_Mag_4;
  Sight_Alt_Limit = static_cast<float>(10 / ArcMin);
  Sight_Az_Limit = 20;
  Options_SightCall = true;
  Open();
  EXPECT_EQ(dlg->MainStarCombo().List_Count(), 5);
  EXPECT_EQ(dlg->MainStarCombo().List_Index(), 2);
  EXPECT_EQ(dlg->RadiusCombo().List_Count(), 9);
  EXPECT_EQ(dlg->RadiusCombo().List_Index(), 4);
  EXPECT_EQ(dlg->MagCombo().List_Count(), 5);
  EXPECT_EQ(dlg->MagCombo().List_Index(), 2);
  Press_Cancel();
  Set_Sight_Star_Source(nullptr);
}

// ---------------------------------------------------------------- Bodies

TEST_F(Options_Test, Bodies_Choices_And_The_Radius_Column) {
  Fake_Screen altaz("AltAz", 18);
  Star_List_Option = 0;
  Radius_Filter = 60;
  Mag_Filter = stardata::Limit_Mag_5;
  Bodies_Options = Bodies_Options_Flags{};
  {
    auto v = altaz.MyColmVisible();
    v[17] = false;
    altaz.MyColmVisible(v);
  }
  Open(&altaz);
  ASSERT_EQ(dlg->Current_Tab_Caption(), "Bodies");
  EXPECT_EQ(dlg->MagCombo().List_Index(), 2);  // "   5", our catalogue's limit
  Click_Page(dlg->Bodies_Check_Rect(3));  // Minor Planets
  EXPECT_TRUE(Bodies_Options.Minor_Planets);
  EXPECT_TRUE(dlg->F.Recalc_Wanted);
  EXPECT_FALSE(dlg->F.Columns_Changed);
  // Choosing "By S.H.A./ Dec." shows the radius column and opens the S.H.A. edit.
  Click_Page(dlg->Bodies_Option_Rect(3));
  EXPECT_EQ(Star_List_Option, 3);
  EXPECT_TRUE(dlg->F.Columns_Changed);
  EXPECT_TRUE(dlg->Column_Shown()[17]);
  EXPECT_TRUE(Edit_Active);
  EXPECT_EQ(Edit_Req.Field, "SHA");
  Save("options_bodies.png");
  // Cancel puts every choice of the page back and pushes nothing.
  Press_Cancel();
  EXPECT_FALSE(Bodies_Options.Minor_Planets);
  EXPECT_EQ(Star_List_Option, 0);
  EXPECT_EQ(altaz.calcs, 0);
  EXPECT_EQ(altaz.arrangements, 0);
}

// Columns ticked on the Columns tab stay ticked, whatever another tab does
// to the columns before OK: the Bodies tab's star list showing the radius
// column, the Observer tab's height unit retitling the altitudes, each
// followed by a look at the Columns tab. OK hands all of it to the screen.
TEST_F(Options_Test, Ticked_Columns_Survive_The_Other_Tabs_Until_OK) {
  Fake_Screen altaz("AltAz", 18);
  Star_List_Option = 0;
  {
    auto v = altaz.MyColmVisible();
    v[17] = false;
    altaz.MyColmVisible(v);
  }
  Pending_Kind = "Columns";
  Open(&altaz);
  ASSERT_EQ(dlg->Current_Tab_Caption(), "Columns");
  Click_Page(dlg->Column_Cell(1));  // data column 1 hidden
  Click_Page(dlg->Column_Cell(4));  // data column 4 hidden
  ASSERT_FALSE(dlg->Column_Shown()[1]);

  Tab("Bodies");
  Click_Page(dlg->Bodies_Option_Rect(3));  // "By S.H.A./ Dec.": the radius column
  if (Edit_Active) Edit_End();
  EXPECT_TRUE(dlg->Column_Shown()[17]);
  EXPECT_FALSE(dlg->Column_Shown()[1]) << "the star list option took back the unticked column";
  Tab("Columns");
  EXPECT_FALSE(dlg->Column_Shown()[1]) << "the Columns tab fetched the screen's columns again";
  EXPECT_FALSE(dlg->Column_Shown()[4]);
  EXPECT_TRUE(dlg->Column_Shown()[17]);

  Tab("Observer");
  Click_Page(dlg->Obs_Radio_Rect(1));  // height of eye in feet: the altitudes retitled
  Tab("Columns");
  EXPECT_FALSE(dlg->Column_Shown()[1]) << "the Observer tab's retitling took back the unticked column";
  Click_Page(dlg->Column_Cell(4));  // and shown again
  Press_OK();
  const std::vector<bool> shown = altaz.MyColmVisible();
  EXPECT_FALSE(shown[1]);
  EXPECT_TRUE(shown[4]);
  EXPECT_TRUE(shown[17]);
  EXPECT_EQ(Star_List_Option, 3);
}

// The plan's ETA mode retitles the plan's columns at once; columns ticked
// before it are kept.
TEST_F(Options_Test, Ticked_Plan_Columns_Survive_A_New_ETA_Mode) {
  Fake_Screen plan("NavPlan", 22);
  Current_Plan = Plan_Header{};
  Undo_Init();
  Pending_Kind = "Columns";
  Open(&plan);
  ASSERT_EQ(dlg->Current_Tab_Caption(), "Columns");
  Click_Page(dlg->Column_Cell(2));
  ASSERT_FALSE(dlg->Column_Shown()[2]);
  Tab("Times");
  Click(150, dlg->ETA_Mode_Rect(1).Top + 30);
  ASSERT_EQ(Current_Plan.TimeBasis, 1);
  Tab("Columns");
  EXPECT_FALSE(dlg->Column_Shown()[2]) << "the new ETA mode took back the unticked column";
  Press_OK();
  EXPECT_FALSE(plan.MyColmVisible()[2]);
  EXPECT_EQ(plan.MyColmTitles()[0][10], "E.T.A.  (ST)");
}

TEST_F(Options_Test, Bodies_Centre_By_Altitude_And_Azimuth) {
  constexpr double Rad = 3.14159265358979323846 / 180.0;
  Fake_Screen altaz("AltAz", 18);
  User_Settings.Lat = static_cast<float>(50 * Rad);
  User_Settings.Longt = 0;
  User_Settings.DRMode = 0;
  Star_List_Option = 4;
  Star_Filter_Alt = 0;
  Star_Filter_Az = 0;
  Open(&altaz);
  ASSERT_TRUE(Edit_Active);
  EXPECT_EQ(Edit_Req.Field, "Alt");
  // Azimuth 180 and altitude 30 at 50 N: declination 50 - 90 + 30 = 10 S,
  // an upper transit, so S.H.A. = 360 - GAST - longitude.
  dlg->Tb_Bodies_EditSetUp("Az");
  dlg->Tb_Bodies_EndEdit(180.0, "180");
  dlg->Tb_Bodies_EditSetUp("Alt");
  dlg->Tb_Bodies_EndEdit(30 * Rad, "30");
  EXPECT_NEAR(Star_Filter_Value_1 / Rad, -10.0, 1e-4);
  double sha = 2 * 3.14159265358979323846 - Calc_GAST(Now_JD);
  EXPECT_NEAR(Star_Filter_Value_2, sha, 0.011 / 3437.74677078494);
  // Back from S.H.A./Dec.: the same altitude and azimuth.
  dlg->Tb_Bodies_EditSetUp("SHA");
  dlg->Tb_Bodies_EndEdit(Star_Filter_Value_2, "");
  EXPECT_NEAR(Star_Filter_Alt / Rad, 30.0, 0.001);
  EXPECT_NEAR(Star_Filter_Az, 180.0, 0.051);
  // A centre below the horizon: altitude 0 and azimuth 0.
  dlg->Tb_Bodies_EditSetUp("Dec");
  dlg->Tb_Bodies_EndEdit(-60 * Rad, "");
  EXPECT_EQ(Star_Filter_Alt, 0.0F);
  EXPECT_EQ(Star_Filter_Az, 0.0F);
  // An azimuth of 360 is kept as 0.
  dlg->Tb_Bodies_EditSetUp("Az");
  dlg->Tb_Bodies_EndEdit(360.0, "360");
  EXPECT_EQ(Star_Filter_Az, 0.0F);
  // Closed while the screen it was opened over still exists.
  Press_Cancel();
  EXPECT_FALSE(dlg->Loaded());
}


// Past a leg of the plan that cannot be sailed the ship has no position, so
// the centre's two forms cannot be turned into each other. A centre typed
// by S.H.A. and declination keeps no altitude or azimuth (0 and 0, as a
// centre below the horizon does); an altitude and azimuth typed name no
// point of the sky: the centre stays where it was, and the dialog says why.
// The plan leaves two days before the time in use.
TEST_F(Options_Test, Bodies_Centre_Without_A_Position) {
  constexpr double Rad = 3.14159265358979323846 / 180.0;
  std::vector<std::string> said;
  Set_Message_Box_Hook([&](const Message_Box_Request& r) {
    said.push_back(r.Text);
    return IDOK;
  });
  Current_Plan = Plan_Header{};
  Plan_With_A_Gap(Now_JD - 2);
  User_Settings.Lat = static_cast<float>(50 * Rad);
  User_Settings.DRMode = 2;
  Fake_Screen altaz("AltAz", 18);
  Star_List_Option = 3;
  Star_Filter_Value_1 = static_cast<float>(20 * Rad);
  Star_Filter_Value_2 = static_cast<float>(100 * Rad);
  Star_Filter_Alt = static_cast<float>(40 * Rad);
  Star_Filter_Az = 90;
  Open(&altaz);
  ASSERT_TRUE(Edit_Active);
  ASSERT_EQ(Edit_Req.Field, "SHA");
  Type("120");
  dlg->Form_KeyDown(VK_RETURN, 0);
  EXPECT_NEAR(Star_Filter_Value_2 / Rad, 120.0, 1e-4);
  EXPECT_EQ(Star_Filter_Alt, 0.0F) << "an altitude from a position past the gap";
  EXPECT_EQ(Star_Filter_Az, 0.0F);
  EXPECT_TRUE(said.empty());

  Click_Page(dlg->Bodies_Option_Rect(4));
  ASSERT_EQ(Star_List_Option, 4);
  ASSERT_TRUE(Edit_Active);
  ASSERT_EQ(Edit_Req.Field, "Alt");
  Type("30");
  dlg->Form_KeyDown(VK_RETURN, 0);
  EXPECT_NEAR(Star_Filter_Alt / Rad, 30.0, 1e-4);
  EXPECT_NEAR(Star_Filter_Value_1 / Rad, 20.0, 1e-4) << "a centre found from a position past the gap";
  EXPECT_NEAR(Star_Filter_Value_2 / Rad, 120.0, 1e-4);
  ASSERT_EQ(said.size(), 1U);
  EXPECT_EQ(said[0].rfind(No_Position_Text, 0), 0U) << said[0];
  Press_Cancel();
  Set_Message_Box_Hook({});
  Way_Points.clear();
  Current_Plan = Plan_Header{};
}


// ---------------------------------------------------------------- a value typed, the field left

// The typed fields of the pages, each opened as the navigator opens it, with
// the value it keeps read back in the unit the program holds it in (metres,
// minutes of arc, degrees Celsius, millibars, degrees of arc, knots,
// minutes of time).
class Options_Fields : public Options_Test {
 protected:
  struct Page_Field {
    const char* name;
    Screen_Content* screen;  // nullptr: the Main screen
    const char* page;
    std::function<void()> open;
    std::function<double()> kept;
  };
  static constexpr double Rad = 3.14159265358979323846 / 180.0;
  void SetUp() override {
    Options_Test::SetUp();
    Set_Values();
  }
  // The values every field shows when its case begins.
  void Set_Values() {
    User_Settings.HtEye = 2.5F;
    User_Settings.IE = 1.5F;
    User_Settings.Temp = 10.0F;
    User_Settings.Pressure = 1010.0F;
    User_Settings.AutoTZ = VB_FALSE;
    TZ_Bias = 0;
    User_Settings.Lat = 0;
    User_Settings.Longt = 0;
    User_Settings.Speed = 5.0F;
    User_Settings.DRMode = 1;
    SYSTEMTIME fix{2026, 12, 0, 13, 6, 0, 0, 0};
    User_Settings.FixJD = Date_To_J2000(fix, false);
    Current_Plan = Plan_Header{};
    Current_Plan.Speed = 6.0F;
    Current_Plan.Speed3 = 8.0F;
    Current_Plan.ETDZone = 150;
    Current_Plan.TimeOffset = 60;
    Way_Points.clear();
    NavPlan_Window.reset();
    Undo_Init();
    Star_List_Option = 4;
    Star_Filter_Alt = 0;
    Star_Filter_Az = 0;
  }
  void TearDown() override {
    if (Edit_Active) Edit_Cancel();
    Options_Test::TearDown();
  }
  Page_Field Field(const std::string& name) {
    const Page_Field fields[] = {
        {"Height of Eye", nullptr, "Observer", [this] { Click_Page(dlg->Obs_Frame_Rect(0)); },
         [] { return double{User_Settings.HtEye}; }},
        {"Index Error", nullptr, "Observer", [this] { Click_Page(dlg->Obs_Frame_Rect(1)); },
         [] { return double{User_Settings.IE}; }},
        {"Temperature", nullptr, "Observer", [this] { Click_Page(dlg->Obs_Frame_Rect(2)); },
         [] { return double{User_Settings.Temp}; }},
        {"Pressure", nullptr, "Observer", [this] { Click_Page(dlg->Obs_Frame_Rect(3)); },
         [] { return double{User_Settings.Pressure}; }},
        {"Latitude", nullptr, "Position", [this] { Click_Page(dlg->Pos_Lat_Frame()); },
         [] { return User_Settings.Lat / Rad; }},
        {"Speed", nullptr, "Position", [this] { Click_Page(dlg->Speed_Frame()); },
         [] { return double{User_Settings.Speed}; }},
        {"Fix Day", nullptr, "Position", [this] { Click_Page(dlg->MyDates()->MyDayLabel()); },
         [] {
           SYSTEMTIME t{};
           J2000_To_Date(User_Settings.FixJD, t, Is_True(Julian_Calendar));
           return double(t.wDay);
         }},
        {"Zone Hours", nullptr, "Time", [this] { Click_Page(dlg->TZ_Hour_Rect()); },
         [] { return double(TZ_Bias); }},
        {"Zone Minutes", nullptr, "Time", [this] { Click_Page(dlg->TZ_Minute_Rect()); },
         [] { return double(TZ_Bias); }},
        {"Default Speed", &plan_, "Voy Plan", [this] { Click_Page(dlg->Spd_Frame_Rect(0)); },
         [] { return double{Current_Plan.Speed}; }},
        {"Fixed Speed 3", &plan_, "Voy Plan", [this] { Click_Page(dlg->Spd_Frame_Rect(3)); },
         [] { return double{Current_Plan.Speed3}; }},
        {"Departure Zone Hours", &plan_, "Times", [this] { Click_Page(dlg->Times_Hour_Rect(0)); },
         [] { return double(Current_Plan.ETDZone); }},
        {"Offset Minutes", &plan_, "Times", [this] { Click_Page(dlg->Times_Minute_Rect(2)); },
         [] { return double(Current_Plan.TimeOffset); }},
        {"Centre Altitude", &altaz_, "Bodies", [] {}, [] { return Star_Filter_Alt / Rad; }},
        {"Centre Azimuth", &altaz_, "Bodies", [this] { Click_Page(dlg->Bodies_Az_Frame()); },
         [] { return double{Star_Filter_Az}; }},
    };
    for (const Page_Field& f : fields)
      if (name == f.name) return f;
    ADD_FAILURE() << "no field " << name;
    return fields[0];
  }
  // The field opened afresh, with the value shown highlighted.
  void Open_Field(const Page_Field& f) {
    dlg.reset();
    Set_Values();
    Open_On(f.screen, f.page);
    f.open();
    ASSERT_TRUE(Edit_Active) << f.name;
  }
  // Another tab than `page` clicked.
  void Other_Tab(const std::string& page) {
    for (const std::string& t : dlg->Tab_Captions())
      if (t != page) {
        Tab(t);
        return;
      }
  }
  Fake_Screen altaz_{"AltAz", 18}, plan_{"NavPlan", 22};
};

// A value typed, and another tab clicked: the value is taken as OK takes
// it, on every page with a typed field, and what is out of range is
// refused with the warning, the field keeping its value. The tab switch
// threw the value away without a word while the field still showed it:
// Pressure "1019", the Time tab and back, and OK kept 1010.
TEST_F(Options_Fields, A_Value_Typed_Is_Taken_When_Another_Tab_Is_Chosen) {
  const struct {
    const char* field;
    const char* typed;
    double kept;
    int beeps;
  } cases[] = {
      {"Height of Eye", "7", 7.0, 0},           {"Index Error", "2", 2.0, 0},
      {"Temperature", "-5", -5.0, 0},           {"Pressure", "1019", 1019.0, 0},
      {"Pressure", "1200", 1010.0, 1},          {"Latitude", "45", 45.0, 0},
      {"Speed", "7", 7.0, 0},                   {"Fix Day", "1", 1.0, 0},
      {"Zone Minutes", "3", 3.0, 0},
      {"Default Speed", "12", 12.0, 0},         {"Fixed Speed 3", "9", 9.0, 0},
      {"Departure Zone Hours", "1", 90.0, 0},   {"Offset Minutes", "3", 63.0, 0},
      {"Centre Altitude", "45", 45.0, 0},       {"Centre Azimuth", "120", 120.0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.field) + " \"" + c.typed + "\"");
    const Page_Field f = Field(c.field);
    Open_Field(f);
    const int beeps = Beeps();
    Keys(c.typed);
    ASSERT_TRUE(Edit_Active) << "the value was taken as it was typed";
    Start_Recording_Drawn_Texts();
    Other_Tab(f.page);
    const std::vector<Drawn_Text> drawn = Stop_Recording_Drawn_Texts();
    EXPECT_NEAR(f.kept(), c.kept, 1e-4);
    EXPECT_EQ(Beeps() - beeps, c.beeps);
    if (c.beeps > 0) {
      // Refused: the page is drawn again showing the value kept.
      bool shown = false;
      for (const Drawn_Text& t : drawn) shown = shown || t.Text == "1010.0";
      EXPECT_TRUE(shown) << "the page does not show the pressure kept";
    }
    Tab(f.page);
    Press_OK();
    EXPECT_FALSE(dlg->Loaded());
    EXPECT_NEAR(f.kept(), c.kept, 1e-4) << "after OK";
  }
}

// Tab, Shift+Tab, Up and Down on a field at the edge of its page's column
// (none beyond it to go to) take the value typed, as Enter does: the field
// shows it, taken, for a new value. They did nothing, the text left in the
// field looking entered, untaken, and lost by the next tab switch. A move
// within the page takes the value too (Up with hours typed on the Times
// tab, which stayed).
TEST_F(Options_Fields, Tab_And_The_Arrows_At_A_Pages_Edge_Take_The_Value_Typed) {
  const struct {
    const char* field;
    const char* typed;
    int key;
    int shift;
    double kept;
    const char* field_after;  // the field edited after the key
  } cases[] = {
      {"Pressure", "1019", VK_TAB, 0, 1019.0, "Pressure"},
      {"Pressure", "1019", VK_DOWN, 0, 1019.0, "Pressure"},
      {"Height of Eye", "7", VK_TAB, SHIFT_MASK, 7.0, "HtOfEye"},
      {"Height of Eye", "7", VK_UP, 0, 7.0, "HtOfEye"},
      {"Temperature", "-5", VK_TAB, 0, -5.0, "Pressure"},
      {"Latitude", "45", VK_TAB, SHIFT_MASK, 45.0, "Lat"},
      {"Latitude", "45", VK_UP, 0, 45.0, "Lat"},
      {"Speed", "7", VK_TAB, 0, 7.0, "Speed"},
      {"Speed", "7", VK_DOWN, 0, 7.0, "Speed"},
      {"Zone Minutes", "3", VK_TAB, 0, 3.0, "Minutes"},
      {"Zone Hours", "1", VK_TAB, SHIFT_MASK, 60.0, "Hour"},
      {"Default Speed", "12", VK_TAB, SHIFT_MASK, 12.0, "Speed"},
      {"Fixed Speed 3", "9", VK_TAB, 0, 9.0, "Speed"},
      {"Fixed Speed 3", "9", VK_DOWN, 0, 9.0, "Speed"},
      {"Offset Minutes", "3", VK_TAB, 0, 63.0, "Minutes"},
      {"Offset Minutes", "3", VK_DOWN, 0, 63.0, "Minutes"},
      {"Departure Zone Hours", "1", VK_DOWN, 0, 90.0, "Hour"},
      {"Centre Altitude", "45", VK_TAB, SHIFT_MASK, 45.0, "Alt"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.field) + " \"" + c.typed + "\" key " + std::to_string(c.key) +
                 (c.shift ? " with Shift" : ""));
    const Page_Field f = Field(c.field);
    Open_Field(f);
    Keys(c.typed);
    ASSERT_TRUE(Edit_Active) << "the value was taken as it was typed";
    const int beeps = Beeps();
    Key(c.key, c.shift);
    EXPECT_NEAR(f.kept(), c.kept, 1e-4);
    EXPECT_EQ(Beeps(), beeps);
    ASSERT_TRUE(Edit_Active);
    EXPECT_EQ(Edit_Req.Field, c.field_after);
    EXPECT_TRUE(Edit_Text.empty()) << "the text typed is still being typed: " << Edit_Text;
    Other_Tab(f.page);
    EXPECT_NEAR(f.kept(), c.kept, 1e-4) << "after another tab";
    Press_Cancel();
  }
}

// Options > Bodies, the star list centred by observed altitude and
// azimuth: "45" typed in Alt and Tab, "120" in Az and Shift+Tab, take
// each value as a click elsewhere does, the edit moving on. Alt showed
// 0° 00'.0 at once and Az 000°.0, the list centred on a point nobody typed.
TEST_F(Options_Fields, The_Bodies_Centre_Takes_A_Value_Half_Typed_With_Tab) {
  User_Settings.DRMode = 0;  // the fix, 0 N 0 E
  Open_On(&altaz_, "Bodies");
  ASSERT_TRUE(Edit_Active);
  ASSERT_EQ(Edit_Req.Field, "Alt");
  Keys("45");
  Key(VK_TAB);
  EXPECT_NEAR(Star_Filter_Alt / Rad, 45.0, 1e-4);
  ASSERT_TRUE(Edit_Active);
  EXPECT_EQ(Edit_Req.Field, "Az");
  Keys("120");
  Key(VK_TAB, SHIFT_MASK);
  EXPECT_NEAR(Star_Filter_Az, 120.0, 1e-4);
  EXPECT_NEAR(Star_Filter_Alt / Rad, 45.0, 1e-4);
  ASSERT_TRUE(Edit_Active);
  EXPECT_EQ(Edit_Req.Field, "Alt");
  // The centre as its other form: 45° up at 120° true from the equator at
  // the prime meridian (sin dec = cos 45 cos 120), declination 20° 42'.3 S.
  EXPECT_NEAR(Star_Filter_Value_1 / Rad, -std::asin(std::cos(45 * Rad) * 0.5) / Rad, 1e-3);
  Press_OK();
  EXPECT_NEAR(Star_Filter_Az, 120.0, 1e-4);
}
}  // namespace
}  // namespace mv
