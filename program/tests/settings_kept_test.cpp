// Every setting kept as the navigator chose it, in the program as main()
// puts it together, driven through its windows and the Options dialog: in
// force at once, written to the settings file at the end, and in force
// again at the next start; each read one way by every window that reads it,
// each date in the calendar in force; and a settings file that cannot be
// read at the end never written over unseen.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/editor/dates_control.h"
#include "app/editor/editor.h"
#include "app/shell/main_window.h"
#include "app/shell/recovery.h"
#include "app/shell/tests/program_fixture.h"
#include "app/shell/user_settings.h"
#include "app/tables/current_screen.h"
#include "catalogue/catalogue_constants.h"
#include "core/calendar.h"
#include "core/little_endian.h"
#include "core/time_zone.h"
#include "options/options_dialog.h"
#include "platform/application.h"
#include "platform/text_fit.h"
#include "platform/tests/as_user.h"
#include "program/program_parts.h"
#include "program/tests/options_driving.h"
#include "program/tests/program_process.h"
#include "program/tests/sights_driving.h"
#include "sights/sight_files.h"
#include "sights/sights_window.h"

namespace fs = std::filesystem;

namespace mv {
namespace {

constexpr double Arcmin = 1 / 3437.74677078494;

class Settings_Kept : public testing::Program_Fixture {
 protected:
  void SetUp() override {
    Prepare_Folder("mv_settings_kept");
    Use_Environment();
    Install_Program_Parts();
    TZ_Bias = 0;
    Write_Earlier_Settings();
    settings_path_ = User_Folder + "User.Dat";
    Julian_Calendar = VB_FALSE;
    testing::Sights_Of_A_New_Run();
    Set_Message_Box_Hook([this](const Message_Box_Request& r) {
      boxes_.push_back(r);
      if (!answers_.empty()) {
        const int a = answers_.front();
        answers_.erase(answers_.begin());
        return a;
      }
      return Message_Box_Default(r.Style);
    });
    Set_File_Dialog_Hook([this](const File_Dialog_Request&) { return dialog_path_; });
  }
  void TearDown() override {
    if (Is_True(Edit_Active)) Edit_Cancel();
    if (w_) w_->End_Without_Asking();
    w_.reset();
    Set_File_Dialog_Hook({});
    testing::Sights_Of_A_New_Run();
    Forget_Recovery_Work();
    Julian_Calendar = VB_FALSE;
    Program_Fixture::TearDown();
  }
  // A start of the program over what the folder holds, the zone set by
  // hand to GMT where the earlier run left it so.
  void Start() {
    boxes_.clear();
    w_ = std::make_unique<Main_Window>();
    Connect_Main_Window(*w_);
    w_->Start();
    App::Do_Events();
  }
  // The program ended from outside (as by SIGTERM): nobody is asked, the
  // settings are written.
  void End() {
    w_->End_Without_Asking();
    w_.reset();
    testing::Sights_Of_A_New_Run();
  }
  // The program ended by File > Exit.
  void Exit() {
    Click_File_Menu(Win(), "E&xit");
    EXPECT_TRUE(w_->Closed());
    w_.reset();
    testing::Sights_Of_A_New_Run();
  }
  Window& Win() { return w_->Platform_Window(); }
  cSights& Sights() {
    Menu_Item* screen = Win().Menu_Bar().Find("    &Screen    ");
    EXPECT_TRUE(screen && screen->Sub && screen->Sub->Click(Screen_Sights));
    cSights* s = Sights_Form();
    EXPECT_NE(s, nullptr);
    return *s;
  }
  void Sights_File(const std::string& caption, const std::string& path) {
    dialog_path_ = path;
    testing::Sights_File_Item(Sights(), caption);
  }
  // The Options dialog opened from the Sights window's menu bar, on its
  // first page (Filter), driven by `use` and closed with OK.
  void Sights_Options(const std::function<void(Options_Dialog&)>& use) {
    cSights& s = Sights();
    testing::Drive_Options(Win(), "", use, [&s] { testing::Sights_Menu_Item(s, "    &Options    "); });
  }
  // A value of the settings file's bytes at `offset`.
  template <class T>
  T File_Value(std::size_t offset) const {
    const std::vector<std::uint8_t> b = testing::Read_Bytes(settings_path_);
    EXPECT_GE(b.size(), offset + sizeof(T));
    return b.size() >= offset + sizeof(T) ? Load_LE<T>(b.data() + offset) : T{};
  }
  std::string All_Texts() const {
    std::string all;
    for (const Message_Box_Request& b : boxes_) all += b.Title + ": " + b.Text + "\n----\n";
    return all;
  }

  std::string settings_path_, dialog_path_;
  std::vector<Message_Box_Request> boxes_;
  std::vector<int> answers_;
  std::unique_ptr<Main_Window> w_;
};

// Whether the check box drawn at `hit` (its hit area: the box, inflated by
// 2 px, and its caption) on the page shown holds a tick: black inside the
// box's sunken frame.
bool Ticked(const Options_Dialog& dlg, const RECT& hit) {
  const Bitmap& page = dlg.Tab_Bitmap(dlg.Current_Tab());
  const int left = hit.Left + 2, top = hit.Top + 2;  // the 13 x 13 box
  for (int x = left + 2; x < left + 11; ++x)
    for (int y = top + 2; y < top + 11; ++y)
      if (page.Colour_At(x, y) == RGB(0, 0, 0)) return true;
  return false;
}

// Each choice of the Options dialog's Filter page, opened from the Sights
// window, made as the navigator makes it ("> 5    Mag.", an altitude limit
// of 30', an azimuth limit of 20 degrees, stars during daylight left out,
// Tab moving down): each marks the sights as changed, as the sight file
// holds it, is in force at once, is in a sight file saved after it, in its
// settings record as in its header, is written to the settings file at the
// end, and is in force and shown again at the next start. The star limit
// was lost at every end (the file kept 279, the stars to magnitude 3.5, and
// a sight file 1515 in its header but 279 in its record), and none but the
// Tab choice marked the sights as changed.
TEST_F(Settings_Kept, EachChoiceOfTheSightsFilterIsMarkedInForceAndKept) {
  Start();
  const std::string path = (root_ / "Filters.Sight").string();
  Sights_File("Save &As", path);
  ASSERT_TRUE(fs::exists(path));
  ASSERT_FALSE(Is_True(Sights_Changed));
  const struct {
    const char* what;
    std::function<void(Options_Dialog&)> choose;
  } choices[] = {
      {"the star limit", [](Options_Dialog& dlg) { dlg.MainStarCombo().Set_List_Index(3); }},
      {"the altitude limit", [](Options_Dialog& dlg) { dlg.RadiusCombo().Set_List_Index(5); }},
      {"the azimuth limit", [](Options_Dialog& dlg) { dlg.MagCombo().Set_List_Index(2); }},
      {"stars during daylight", [](Options_Dialog& dlg) { testing::Press_On_Page(dlg, dlg.Daylight_Check_Rect()); }},
      {"Tab moving down", [](Options_Dialog& dlg) { testing::Press_On_Page(dlg, dlg.TabDown_Check_Rect()); }},
  };
  for (const auto& c : choices) {
    SCOPED_TRACE(c.what);
    Sights_Options(c.choose);
    EXPECT_TRUE(Is_True(Sights_Changed)) << "the sights are not marked as changed";
    Sights_File("&Save", path);
    ASSERT_FALSE(Is_True(Sights_Changed));
  }
  EXPECT_EQ(Sight_Star_Limit, stardata::Limit_Mag_5);
  EXPECT_NEAR(Sight_Alt_Limit / Arcmin, 30, 1e-3);
  EXPECT_EQ(Sight_Az_Limit, 20);
  EXPECT_FALSE(Is_True(Stars_In_Daylight));
  EXPECT_NE(User_Settings.TabDown, 0);
  // The sight file: the star limit in its header and in its settings record.
  const std::vector<std::uint8_t> sight = testing::Read_Bytes(path);
  ASSERT_GE(sight.size(), 166u);
  EXPECT_EQ(Load_LE<std::int32_t>(sight.data() + 12), stardata::Limit_Mag_5);
  EXPECT_EQ(Load_LE<std::int32_t>(sight.data() + 94 + 56), stardata::Limit_Mag_5);
  End();

  // The settings file's bytes: the altitude and azimuth limits, the star
  // limit, Tab and stars during daylight.
  EXPECT_EQ(File_Value<float>(44), 30.0F);
  EXPECT_EQ(File_Value<float>(48), 20.0F);
  EXPECT_EQ(File_Value<std::int32_t>(56), stardata::Limit_Mag_5);
  EXPECT_EQ(File_Value<std::uint8_t>(63), 1);
  EXPECT_EQ(File_Value<std::uint8_t>(71), 0);

  Start();
  EXPECT_EQ(Sight_Star_Limit, stardata::Limit_Mag_5);
  EXPECT_NEAR(Sight_Alt_Limit / Arcmin, 30, 1e-3);
  EXPECT_EQ(Sight_Az_Limit, 20);
  Sights_Options([](Options_Dialog& dlg) {
    EXPECT_EQ(dlg.MainStarCombo().Text(), "> 5    Mag.");
    EXPECT_EQ(dlg.RadiusCombo().List_Index(), 5);
    EXPECT_EQ(dlg.MagCombo().List_Index(), 2);
    EXPECT_FALSE(Ticked(dlg, dlg.Daylight_Check_Rect()));
    EXPECT_TRUE(Ticked(dlg, dlg.TabDown_Check_Rect()));
  });
  EXPECT_FALSE(Is_True(Sights_Changed)) << "OK with nothing changed marked the sights";
}

// A settings file whose Tab byte is 2 (any value but 0 means Tab moves
// down): Tab in the Sights window moves down, from a sight's altitude to
// its azimuth, and the Options box shows it ticked; one click unticks it,
// and Tab then moves across, to the next sight's altitude. The box showed
// unticked while Tab moved down, and the click set 1, Tab moving down
// still.
TEST_F(Settings_Kept, TheTabByteIsReadOneWayByTheSightsAndTheirOptions) {
  User_Data settings = Default_User_Data(User_Data{});
  settings.TabDown = 2;
  testing::Write_Bytes(settings_path_, Encode_User_Dat(settings, 0));
  Start();
  ASSERT_TRUE(boxes_.empty()) << All_Texts();
  auto tab_from_altitude = [this] {
    cSights& s = Sights();
    testing::Click_Sights(s, s.Alt_Rects[0]);
    EXPECT_TRUE(Is_True(Edit_Active));
    s.window().Simulate_Key(VK_TAB, 0, 0);
    const std::string went = Edit_Req.Field + " " + std::to_string(Edit_Req.Extra);
    if (Is_True(Edit_Active)) Edit_Cancel();
    return went;
  };
  EXPECT_EQ(tab_from_altitude(), "Az 0") << "Tab did not move down";
  Sights_Options([](Options_Dialog& dlg) {
    EXPECT_TRUE(Ticked(dlg, dlg.TabDown_Check_Rect())) << "the box does not show what Tab does";
    testing::Press_On_Page(dlg, dlg.TabDown_Check_Rect());
    EXPECT_FALSE(Ticked(dlg, dlg.TabDown_Check_Rect()));
  });
  EXPECT_EQ(tab_from_altitude(), "Alt 1") << "Tab did not move across";
}

// Sights saved under the Julian calendar, reckoning by course and speed
// from 10:00 UT on 13 December 2026 (Gregorian; 30 November in the Julian
// calendar, 13 days behind it in 1900-2099), opened in a program on the
// Gregorian calendar and Yes answered: the Sights window's DR and Options >
// Position's fix time both show the Julian date, each saying so, and a day
// typed into the fix time is a Julian day: 5 typed makes the fix 5
// November Julian, 25 days earlier. The fix time showed 13 Dec with no
// mark, and the 5 typed was taken as 5 December Gregorian.
TEST_F(Settings_Kept, EachDateFieldShowsAndTakesTheCalendarInForce) {
  Start();
  const double ten = 9842.5 + 10.0 / 24;  // 13 December 2026 10:00 UT
  User_Settings.DRMode = 1;
  User_Settings.FixJD = ten;
  Julian_Calendar = VB_TRUE;
  Update_Other_Windows("All");
  const std::string path = (root_ / "Julian.Sight").string();
  Sights_File("Save &As", path);
  ASSERT_TRUE(fs::exists(path));
  Julian_Calendar = VB_FALSE;
  Update_Other_Windows("All");
  answers_ = {IDYES};
  boxes_.clear();
  Sights_File("&Open", path);
  ASSERT_EQ(boxes_.size(), 1u) << All_Texts();
  EXPECT_NE(boxes_[0].Text.find("Calendar will change to Julian from Gregorian"), std::string::npos) << All_Texts();
  ASSERT_TRUE(Is_True(Julian_Calendar));
  EXPECT_EQ(Sights_Form()->MyDates.MySystemTime().wMonth, 11);
  EXPECT_EQ(Sights_Form()->MyDates.MySystemTime().wDay, 30);

  Start_Recording_Drawn_Texts();
  RECT label{};
  SYSTEMTIME shown{};
  testing::Drive_Options(Win(), "Position", [&](Options_Dialog& dlg) {
    cDates& fix = *dlg.MyDates();
    label = fix.MyLMTlabel();
    shown = fix.MySystemTime();
    const RECT day = fix.MyDayLabel();
    testing::Press(dlg, (day.Left + day.Right) / 2, (day.Top + day.Bottom) / 2 + Options_Page_Top);
    ASSERT_TRUE(Is_True(Edit_Active));
    dlg.window().Simulate_Key('5', 0, '5');
    dlg.window().Simulate_Key(VK_RETURN, 0, 13);
  });
  const std::vector<Drawn_Text> drawn = Stop_Recording_Drawn_Texts();
  EXPECT_EQ(shown.wMonth, 11) << "the fix time is not shown in the Julian calendar";
  EXPECT_EQ(shown.wDay, 30);
  bool said = false;
  for (const Drawn_Text& t : drawn)
    said = said || (t.Box.Left == label.Left && t.Box.Top == label.Top && t.Text.find("Julian") != std::string::npos);
  EXPECT_TRUE(said) << "the fix time does not say it is a Julian date";
  EXPECT_NEAR(User_Settings.FixJD, ten - 25, 1e-9) << "the day typed was not taken as a Julian day";
}

// As an ordinary user, whom permissions bind, the settings file replaced
// while the program runs by another of the same size that only its owner
// may write, not read (mode 0200): at the end, by File > Exit or from
// outside, it cannot be read, so it is set aside as the start sets such a
// file aside, whole, and the settings are written in its place, the
// navigator told (at once, or at the next start, which says they were
// saved). It was written over, no copy kept and nothing said.
TEST_F(Settings_Kept, ASettingsFileUnreadableAtTheEndIsSetAsideAndSaid) {
  if (!testing::Runs_As_Root_Else_Fails_Under_CI()) return;
  User_Data other = Default_User_Data(User_Data{});
  other.IE = 3;  // the same size: no plan, one float changed
  const std::vector<std::uint8_t> replaced = Encode_User_Dat(other, 0);
  const std::string aside = settings_path_ + ".damaged";
  const std::string said = "The settings file\r\n" + settings_path_ +
                           "\r\ncould not be read when the program ended (Permission denied). It has been set "
                           "aside as\r\n" + aside + "\r\nand the settings saved in its place.\r\n";
  for (const bool by_exit : {true, false}) {
    SCOPED_TRACE(by_exit ? "File > Exit" : "ended from outside");
    fs::remove(aside);
    {
      testing::As_Ordinary_User user(root_);
      ASSERT_TRUE(user.Acting());
      Start();
      ASSERT_TRUE(boxes_.empty()) << All_Texts();
      ASSERT_EQ(fs::file_size(settings_path_), replaced.size());
      fs::remove(settings_path_);
      testing::Write_Bytes(settings_path_, replaced);
      ASSERT_EQ(::chmod(settings_path_.c_str(), 0200), 0);
      boxes_.clear();
      if (by_exit) Exit();
      else End();
      if (!by_exit) Start();  // the next start says what the end could not
      ASSERT_EQ(boxes_.size(), 1u) << All_Texts();
      EXPECT_NE(boxes_[0].Text.find(said), std::string::npos) << boxes_[0].Text;
      if (!by_exit) {
        EXPECT_NE(boxes_[0].Text.find(", it saved its settings:"), std::string::npos) << boxes_[0].Text;
        End();
      }
    }
    EXPECT_TRUE(testing::Read_Bytes(aside) == replaced) << "the file found is not kept whole";
    const User_Dat_Decoded written = Decode_User_Dat(testing::Read_Bytes(settings_path_), User_Data{}, 0);
    EXPECT_TRUE(written.replaced.empty()) << "no sound settings file in its place";
    EXPECT_EQ(written.data.IE, 0.0F) << "the run's settings are not those written";
  }
}

}  // namespace
}  // namespace mv
