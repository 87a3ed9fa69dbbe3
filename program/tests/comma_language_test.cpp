// The program on a computer whose language writes its decimals with a
// comma, as a navigator's in Germany or France: the desktop reports the
// comma. The program starts, opens its windows and takes a zone as it does
// anywhere, and the numbers it shows and prints carry the comma where the
// point stands elsewhere. Each test runs twice: with the C library in the
// C locale the tests run in, where nothing but the desktop's comma tells
// the program (this needs no language made on the computer, and runs
// everywhere), and in German, as the toolkit sets it from a German
// navigator's settings (which needs de_DE.UTF-8 made: without it the test
// fails under CI and skips elsewhere, saying so).
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <clocale>
#include <string>
#include <vector>

#include "app/drawing/drawing_objects.h"
#include "app/settings/user_data.h"
#include "app/shell/other_windows.h"
#include "app/shell/tests/shell_fakes.h"
#include "app/tables/table_layout.h"
#include "atlas/atlas_window.h"
#include "atlas/chart_options.h"
#include "catalogue/find_star/find_star.h"
#include "options/options_dialog.h"
#include "platform/tests/system_languages.h"
#include "platform/text_fit.h"
#include "program/tests/sights_driving.h"
#include "program/tests/started_program.h"
#include "screens/general_form.h"
#include "sights/sight_calc.h"
#include "sights/sight_records.h"
#include "sights/sights_window.h"

namespace mv {
namespace {

// The parameter: the language the C library runs in, none for the C
// locale the tests run in.
class Comma_Language : public testing::Started_Program, public ::testing::WithParamInterface<const char*> {
 protected:
  void SetUp() override {
    kept_locale_ = std::setlocale(LC_ALL, nullptr);
    if (const char* language = GetParam()) {
      MV_NEEDS_LANGUAGE(language);
      ASSERT_TRUE(std::setlocale(LC_ALL, language));
    }
    started_ = true;
    Prepare_Folder("mv_comma_language");
    Use_Decimal_Mark(",");
    Set_Message_Box_Hook([this](const Message_Box_Request& r) {
      said_.push_back(r.Text);
      return IDOK;
    });
    Start_The_Program();
  }
  void TearDown() override {
    if (started_) {
      Unload_Sights();
      Program_Sights = Sight_Set{};
      Sights_Changed = VB_FALSE;
      End_The_Program();
      Program_Fixture::TearDown();
    }
    std::setlocale(LC_ALL, kept_locale_.c_str());
  }
  // The computer writes its decimals with `mark`, the other between
  // thousands, from the next start on.
  void Use_Decimal_Mark(const char* mark) {
    env_.Decimal = mark;
    env_.Thousands = std::string(mark) == "," ? "." : ",";
  }
  // The messages the program showed, one per line.
  std::string Said() const {
    std::string all;
    for (const std::string& s : said_) all += s + "\n";
    return all;
  }
  // The text of row `row`, column `column` of the screen shown.
  static std::string Cell(std::size_t row, std::size_t column) {
    const auto data = Current_Window->MyDataLabels();
    if (row >= data.size() || column >= data[row].size()) return "(no cell)";
    return data[row][column];
  }
  // What the windows show now: every control's texts, and the texts drawn
  // while `drawn` was recorded.
  static std::vector<std::string> Shown(const std::vector<Drawn_Text>& drawn = {}) {
    std::vector<std::string> all = Texts_Of_Shown_Windows();
    for (const Drawn_Text& t : drawn) all.push_back(t.Text);
    return all;
  }
  // The texts that show a decimal with a point: a point after a digit, a
  // minute or a degree sign, before one or two digits (three are a group
  // of thousands).
  static std::string With_A_Point(const std::vector<std::string>& texts) {
    static const std::regex point("(\\d|'|\u00b0)\\.\\d{1,2}(?!\\d)");
    std::string found;
    for (const std::string& t : texts)
      if (std::regex_search(t, point)) found += "\"" + t + "\"\n";
    return found;
  }
  static bool Has(const std::vector<std::string>& texts, const std::string& text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
  }
  static void Press(Options_Dialog& dlg, int x, int y) {
    dlg.window().Simulate_Mouse(Window::Mouse_Kind::Move, x, y, 0);
    dlg.window().Simulate_Mouse(Window::Mouse_Kind::Down, x, y, MK_LEFT);
    dlg.window().Simulate_Mouse(Window::Mouse_Kind::Up, x, y, MK_LEFT);
  }

  std::string kept_locale_;
  bool started_ = false;
  std::vector<std::string> said_;
};

INSTANTIATE_TEST_SUITE_P(, Comma_Language, ::testing::Values(nullptr, "de_DE.UTF-8"),
                         [](const auto& info) { return info.param ? testing::Language_Name(info.param) : "C"; });

// The Main screen at start: the settings' fix, 51 19'.3 N on the meridian
// of Greenwich, written with the comma; its print says the same.
TEST_P(Comma_Language, TheStartShowsAndPrintsTheFixWithTheComma) {
  EXPECT_EQ(Said(), "");
  ASSERT_EQ(Current_Kind, "Splash");
  EXPECT_EQ(Cell(1, 2), "51\u00b0 19',3 N");
  EXPECT_EQ(Cell(1, 3), "0\u00b0 00',0  E");
  const std::vector<Drawn_Text> printed = Printed_Screen("comma_language_main");
  EXPECT_TRUE(std::any_of(printed.begin(), printed.end(),
                          [](const Drawn_Text& t) { return t.Text.find("51\u00b0 19',3 N") != std::string::npos; }))
      << "the printed Main screen has no 51\u00b0 19',3 N";
  EXPECT_EQ(Said(), "");
}

// The Sights window opens, AltAz fills with the bodies and stars, and a
// zone of 5 h 30 min set on Options > Time is taken: the dialog closes and
// the Main screen names the zone Z+5,5. Each of them said "This action
// could not be finished", and the dialog stayed open after OK.
TEST_P(Comma_Language, SightsAltAzAndAZoneSetInOptionsWork) {
  Screen(Screen_Sights);
  ASSERT_NE(Sights_Form(), nullptr);
  EXPECT_TRUE(Sights_Form()->window().Is_Visible());
  EXPECT_EQ(Said(), "");

  Screen(Screen_AltAz);
  ASSERT_EQ(Current_Kind, "AltAz");
  EXPECT_GT(Current_Window->MyDataLabels().size(), 10u) << "AltAz is empty";
  EXPECT_EQ(Cell(0, 2), "Sun");
  // Its true azimuth, as 181°.4 T is written with the comma.
  EXPECT_TRUE(std::regex_match(Cell(0, 4), std::regex("\\d{3}\u00b0,\\d T"))) << Cell(0, 4);
  EXPECT_EQ(Said(), "");

  Screen(Screen_Main);
  testing::Options_Replaced options(Program_Windows());
  Seam_Binding<Other_Windows> bound(Program_Windows, options);
  bool closed = false;
  options.Options = [&] {
    Pending_Kind = "Time";
    Options_Dialog dlg;
    dlg.Form_Load();
    dlg.window().Show();
    const RECT hour = dlg.TZ_Hour_Rect();
    Press(dlg, (hour.Left + hour.Right) / 2, (hour.Top + hour.Bottom) / 2 + Options_Page_Top);
    ASSERT_EQ(Edit_Req.Field, "Hour");
    dlg.window().Simulate_Key('5', 0, '5');  // an hour of one digit above 1 is complete
    dlg.window().Simulate_Key(VK_TAB);
    ASSERT_EQ(Edit_Req.Field, "Minutes");
    dlg.window().Simulate_Key('3', 0, '3');
    dlg.window().Simulate_Key('0', 0, '0');
    Press(dlg, 300, 346);  // OK
    closed = !dlg.window().Is_Visible();
  };
  Win().Menu_Bar().Find("    &Options    ")->On_Click();
  EXPECT_TRUE(closed) << "Options stayed open after OK";
  EXPECT_EQ(TZ_Bias, 330);
  auto* main = dynamic_cast<cGeneralForm*>(Current_Window);
  ASSERT_NE(main, nullptr);
  EXPECT_EQ(main->MyDates().MyLMT_Text(), "Z+5,5");
  EXPECT_EQ(Said(), "");
}

// Options shows its values as every screen shows them, with the comma: a
// speed of the plan, 7,25 Kts on the screens, read 7.25 there, and the
// pressure 1010.0.
TEST_P(Comma_Language, OptionsShowsItsValuesWithTheComma) {
  struct Case {
    Screen_Index over;
    const char* page;
    RECT (*field)(const Options_Dialog&);
    const char* shown;
  };
  User_Settings.Pressure = 1010.0F;
  const float kept_speed = Current_Plan.Speed1;
  Current_Plan.Speed1 = 7.25F;
  const Case cases[] = {
      {Screen_Main, "Observer", [](const Options_Dialog& d) { return d.Obs_Frame_Rect(3); }, "1010,0"},
      {Screen_Voyage, "Voy Plan", [](const Options_Dialog& d) { return d.Spd_Frame_Rect(1); }, "7,25"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.page);
    if (!(c.over == Screen_Main && Current_Kind == "Splash")) Screen(c.over);  // the screen shown is not offered
    testing::Options_Replaced options(Program_Windows());
    Seam_Binding<Other_Windows> bound(Program_Windows, options);
    std::string shown;
    options.Options = [&] {
      Pending_Kind = c.page;
      Options_Dialog dlg;
      dlg.Form_Load();
      dlg.window().Show();
      ASSERT_EQ(dlg.Current_Tab_Caption(), c.page);
      const RECT r = c.field(dlg);
      Press(dlg, (r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2 + Options_Page_Top);
      shown = Edit_Req.Initial;
      Press(dlg, 300, 346);  // OK
    };
    Win().Menu_Bar().Find("    &Options    ")->On_Click();
    EXPECT_EQ(shown, c.shown);
  }
  Current_Plan.Speed1 = kept_speed;
  EXPECT_EQ(Said(), "");
}

// The decimals of the program's own captions and lists carry the comma as
// every number does: Options' Bodies, Filter and Observer pages read "To
// Magnitude 3.5", "> 3.5 Mag.", "0'.5" and "30.1 in Hg" (the standard
// 1010 mb, 29.8 in), each shown with nothing else on them written with a
// point.
TEST_P(Comma_Language, OptionsWritesItsOwnDecimalsWithTheComma) {
  struct Case {
    int screen;  // the screen Options opens over; Sights: from the Sights window
    const char* page;
    std::vector<std::string> shown;
  };
  const Case cases[] = {
      {Screen_AltAz, "Bodies", {"To Magnitude 3,5", "  3,5"}},
      {Screen_Sights, "Filter", {"> 3,5 Mag.", "    0',5", "    1',0", "    2',5"}},
      {Screen_Main, "Observer", {"(Standard Values:  50\u00b0F/  29,8 in Hg)"}},
  };
  const User_Data kept = User_Settings;
  User_Settings.TempUnits = 0;
  User_Settings.PressUnits = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.page);
    if (!(c.screen == Screen_Main && Current_Kind == "Splash")) Screen(c.screen);
    testing::Options_Replaced options(Program_Windows());
    Seam_Binding<Other_Windows> bound(Program_Windows, options);
    std::vector<std::string> shown;
    options.Options = [&] {
      Pending_Kind = c.page;
      Start_Recording_Drawn_Texts();
      Options_Dialog dlg;
      dlg.Form_Load();
      dlg.window().Show();
      shown = Shown(Stop_Recording_Drawn_Texts());
      EXPECT_EQ(dlg.Current_Tab_Caption(), c.page);
      Press(dlg, 300, 346);  // OK
    };
    if (c.screen == Screen_Sights) testing::Sights_Menu_Item(*Sights_Form(), "    &Options    ");
    else Win().Menu_Bar().Find("    &Options    ")->On_Click();
    for (const std::string& text : c.shown) EXPECT_TRUE(Has(shown, text)) << "no \"" << text << "\"";
    EXPECT_EQ(With_A_Point(shown), "");
  }
  User_Settings = kept;
  EXPECT_EQ(Said(), "");
}

// The star atlas's Plotting Options and Find Star's limits list their
// magnitudes with the comma: "3.5 Mag." and "Mag 3.5" before, and Find
// Star said "Limited to Magnitude 3.5" of the names it offers. Each start
// of the program lists them with its own mark, whatever a start before it
// in the same process showed: here the program first runs, and opens its
// atlas, on a computer writing the point, as a run of the tests may start
// it before this test. That start's lists, kept with the window, were
// shown again under the comma.
TEST_P(Comma_Language, TheAtlasAndFindStarListMagnitudesWithTheComma) {
  End_The_Program();
  Use_Decimal_Mark(".");
  Start_The_Program();
  Screen(Screen_Star_Atlas);
  ASSERT_TRUE(PlotOptions().Is_Open());
  EXPECT_TRUE(Has(Shown(), " 3.5 Mag.")) << "Stars with Detail, under the point";
  End_The_Program();
  // The program's end leaves none of its windows open.
  EXPECT_FALSE(PlotStars().Is_Open());
  EXPECT_FALSE(PlotOptions().Is_Open());

  Use_Decimal_Mark(",");
  Start_The_Program();
  Screen(Screen_Star_Atlas);
  ASSERT_TRUE(PlotOptions().Is_Open());
  std::vector<std::string> shown = Shown();
  EXPECT_TRUE(Has(shown, " 3,5 Mag.")) << "Stars with Detail";
  EXPECT_TRUE(Has(shown, "  3,5 Mag.")) << "Background";
  EXPECT_EQ(With_A_Point(shown), "");
  bool found = false;
  Find_Star::Modal_Hook = [&](Find_Star& d) {
    found = true;
    d.Form()->BtnOptions_Invoke.Click();
    Combo_Box& limit = d.Form()->MagLimitCombo;
    limit.Set_Focus();
    while (limit.List_Index() > 1) limit.Simulate_Key(VK_UP);
    while (limit.List_Index() < 1) limit.Simulate_Key(VK_DOWN);
    shown = Shown();
    EXPECT_TRUE(Has(shown, "Mag 3,5"));
    EXPECT_EQ(With_A_Point(shown), "");
    EXPECT_EQ(d.Form()->NamesCombo.Tool_Tip(), "Limited to Magnitude 3,5");
  };
  PlotStars().Win().Simulate_Key('F', CTRL_MASK);
  Find_Star::Modal_Hook = nullptr;
  EXPECT_TRUE(found);
}

// Each start types decimals with the mark of the computer it starts on,
// whatever a start before it in the same process took: the program run on
// a computer writing the comma, then started on one writing the point,
// shows a height of eye typed 2.5 as "2.5" on Options' Observer page. The
// comma, taken by the first start, stayed with the editor for every start
// after it: "2,5".
TEST_P(Comma_Language, AStartAfterOneUnderTheCommaTypesWithItsOwnMark) {
  End_The_Program();
  Use_Decimal_Mark(".");
  Start_The_Program();
  testing::Options_Replaced options(Program_Windows());
  Seam_Binding<Other_Windows> bound(Program_Windows, options);
  std::string typed;
  options.Options = [&] {
    Pending_Kind = "Observer";
    Options_Dialog dlg;
    dlg.Form_Load();
    dlg.window().Show();
    ASSERT_EQ(dlg.Current_Tab_Caption(), "Observer");
    const RECT eye = dlg.Obs_Frame_Rect(0);
    Press(dlg, (eye.Left + eye.Right) / 2, (eye.Top + eye.Bottom) / 2 + Options_Page_Top);
    ASSERT_EQ(Edit_Req.Field, "HtOfEye");
    dlg.window().Simulate_Key('2', 0, '2');
    dlg.window().Simulate_Key(VK_OEM_PERIOD, 0, '.');
    dlg.window().Simulate_Key('5', 0, '5');
    typed = Edit_Req.Initial;
    Press(dlg, 300, 346);  // OK
  };
  Win().Menu_Bar().Find("    &Options    ")->On_Click();
  EXPECT_EQ(typed, "2.5");
  EXPECT_EQ(Said(), "");
}

// The worked calculation of a sight from a DR that has not moved writes
// its nil run with the comma, "0',0" where it read "0'.0" between lines
// written with the comma; worked by plane sailing a whole departure reads
// "0", as it does with a point, where it read "0,0".
TEST_P(Comma_Language, TheWorkedCalculationWritesANilRunWithTheComma) {
  const User_Data kept = User_Settings;
  User_Settings.DRMode = 1;  // by course and speed, at no speed
  User_Settings.Speed = 0.0F;
  User_Settings.FixJD = Now_JD;
  Screen(Screen_Sights);
  ASSERT_NE(Sights_Form(), nullptr);
  testing::Sights_Menu_Item(*Sights_Form(), "    &Calculations    ");
  cSightCalc* calc = Sight_Calc_Form();
  ASSERT_NE(calc, nullptr);
  EXPECT_EQ(calc->Page.sDat[4], "0',0") << "dLat";
  EXPECT_EQ(calc->Page.sDat[10], "0',0 ") << "dLong";
  Menu_Item* position = calc->window().Menu_Bar().Find("    &Position Options    ");
  ASSERT_TRUE(position && position->Sub);
  Menu& sailings = *position->Sub;
  for (int i = 0; i < sailings.Count(); ++i)
    if (sailings.Item(i).Caption == "DR by Plane Sailing") sailings.Click(i);
  EXPECT_EQ(calc->Page.sDat[6], "0") << "Departure";
  Unload_Sight_Calc();
  User_Settings = kept;
  EXPECT_EQ(Said(), "");
}

// An arrival typed before the departure is refused, saying "Speed less
// than 0,01 Kts" with the comma the plan's speeds show.
TEST_P(Comma_Language, AnArrivalBeforeTheDepartureIsRefusedWithTheComma) {
  Plan_Of_One_Leg(50.0, 51.0, -5.0, 10.0F, Now_JD);  // 60 miles north at 10 knots
  // The arrival's year (its hot spots follow the departure's eight).
  const RECT year = Main_HotSpot_Rects.at(8 + 2);
  const int x = (year.Left + year.Right) / 2, y = (year.Top + year.Bottom) / 2;
  Win().Simulate_Mouse(Window::Mouse_Kind::Down, x, y, MK_LEFT);
  Win().Simulate_Mouse(Window::Mouse_Kind::Up, x, y, MK_LEFT);
  for (char c : std::string("2000")) Win().Simulate_Key(c, 0, c);
  Win().Simulate_Key(VK_RETURN, 0, 13);  // the arrival typed is judged
  EXPECT_EQ(Said(), "Speed less than 0,01 Kts  \n");
  Way_Points.clear();
  Way_Point_Texts.clear();
}

}  // namespace
}  // namespace mv
