// What the navigator's answers keep, in the program as main() puts it
// together, its windows driven through their menus and every question
// answered as the navigator answers it, Return where nothing is said:
// No to a sight file's settings keeps every setting in force; the question
// names every setting Yes would change, the start of a track among them;
// a settings file that is no settings file is set aside and never written
// over; Return at "Save changes?" writes nothing and throws nothing
// away, the question naming the file Yes would write; and every setting is
// kept as the navigator chose it, in force at once, written at the end and
// in force again at the next start, each read one way by every window, each
// date in the calendar in force, and a settings file that cannot be read
// at the end is never written over unseen.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "app/editor/dates_control.h"
#include "app/editor/editor.h"
#include "app/shell/main_window.h"
#include "app/shell/menu_commands.h"
#include "app/shell/recovery.h"
#include "app/shell/tests/program_fixture.h"
#include "app/shell/tests/zone_database_clock.h"
#include "app/shell/user_settings.h"
#include "app/tables/current_screen.h"
#include "catalogue/catalogue_constants.h"
#include "core/calendar.h"
#include "core/dead_reckoning.h"
#include "core/little_endian.h"
#include "core/navplan.h"
#include "core/tests/fixed_computer_clock.h"
#include "core/time_zone.h"
#include "options/options_dialog.h"
#include "platform/application.h"
#include "platform/folder_claim.h"
#include "platform/tests/as_user.h"
#include "platform/text_fit.h"
#include "program/program_parts.h"
#include "program/tests/options_driving.h"
#include "program/tests/program_process.h"
#include "program/tests/sights_driving.h"
#include "program/tests/sun_sights.h"
#include "sights/sight_files.h"
#include "sights/sight_records.h"
#include "sights/sights_window.h"
#include "voyage/nav_plan_screen.h"
#include "voyage/voyage_files.h"

namespace fs = std::filesystem;

namespace mv {
namespace {

constexpr double Arcmin = 1 / 3437.74677078494;
constexpr double Degree = 1 / 57.2957795130823;

class Answers_Kept : public testing::Program_Fixture {
 protected:
  void SetUp() override {
    Prepare_Folder("mv_answers_kept");
    home_.home = root_;
    home_.Point(env_);
    Use_Environment();
    Install_Program_Parts();
    // Two plans saved earlier, Passage the default plan of the settings.
    plan_path_ = (root_ / "Passage.Voy").string();
    other_path_ = (root_ / "Other.Voy").string();
    saved_plan_ = testing::Plan_Of_Three("Ushant");
    other_plan_ = testing::Plan_Of_Three("Finisterre");
    testing::Write_Bytes(plan_path_, saved_plan_);
    testing::Write_Bytes(other_path_, other_plan_);
    Write_Earlier_Settings();
    User_Settings.PlanFile = plan_path_;
    User_Settings.AutoTZ = VB_FALSE;
    TZ_Bias = 0;
    Save_User_Dat();
    settings_path_ = User_Folder + "User.Dat";
    // The calendar of a new process.
    Julian_Calendar = VB_FALSE;
    Fresh_Sights();
    Set_Message_Box_Hook([this](const Message_Box_Request& r) {
      boxes_.push_back(r);
      if (!answers_.empty()) {
        const int a = answers_.front();
        answers_.erase(answers_.begin());
        return a;
      }
      return Message_Box_Default(r.Style);  // Return
    });
    Set_File_Dialog_Hook([this](const File_Dialog_Request&) { return dialog_path_; });
  }
  void TearDown() override {
    if (w_) w_->End_Without_Asking();
    w_.reset();
    Set_File_Dialog_Hook({});
    Fresh_Sights();
    Forget_Recovery_Work();
    Julian_Calendar = VB_FALSE;
    Program_Fixture::TearDown();
  }
  static void Fresh_Sights() { testing::Sights_Of_A_New_Run(); }
  // A start of the program over what the folder holds.
  void Start() {
    boxes_.clear();
    w_ = std::make_unique<Main_Window>();
    Connect_Main_Window(*w_);
    w_->Start();
    App::Do_Events();
  }
  // The program ended as File > Exit ends it, nothing asked: the settings
  // are written.
  void End() {
    w_->End_Without_Asking();
    w_.reset();
    Fresh_Sights();
  }
  // The window closed, the changes in hand let go of ("Abandon changes?"
  // OK): nothing is kept for the next start.
  void Close_Letting_Go() {
    answers_ = {IDOK, IDOK};
    ASSERT_TRUE(Win().Close());
    w_.reset();
    answers_.clear();
    Fresh_Sights();
  }
  Window& Win() { return w_->Platform_Window(); }
  void Screen_Menu(int index) {
    Menu_Item* screen = Win().Menu_Bar().Find("    &Screen    ");
    ASSERT_TRUE(screen && screen->Sub);
    ASSERT_TRUE(screen->Sub->Click(index));
  }
  void File_Menu(const char* caption) { Click_File_Menu(Win(), caption); }
  static void Click(Window& w, POINTAPI p) {
    w.Simulate_Mouse(Window::Mouse_Kind::Down, p.X, p.Y, MK_LEFT);
    w.Simulate_Mouse(Window::Mouse_Kind::Up, p.X, p.Y, MK_LEFT);
  }
  // The description of the plan's second row typed anew on the Voyage
  // screen and entered.
  void Type_Description(const std::string& text) {
    if (Current_Kind != "NavPlan") Screen_Menu(Screen_Voyage);
    cNavPlan* plan = NavPlan_Screen();
    ASSERT_NE(plan, nullptr);
    const RECT c = plan->MyLabelsRect()[1][1];
    Click(Win(), POINTAPI{25 + (c.Left + c.Right) / 2 - Main_First_Colm, Main_Data_Hot_Rect.Top + (c.Top + c.Bottom) / 2});
    for (char k : text) Win().Simulate_Key(0, 0, static_cast<unsigned char>(k));
    Win().Simulate_Key(VK_RETURN);
    ASSERT_EQ(Way_Points.at(1).Desc, text);
    ASSERT_TRUE(Is_True(Plan_Changed));
  }
  cSights& Sights() {
    Screen_Menu(Screen_Sights);
    cSights* s = Sights_Form();
    EXPECT_NE(s, nullptr);
    return *s;
  }
  // An item of the Sights window's File menu, the file dialog giving `path`.
  void Sights_File(const std::string& caption, const std::string& path) {
    dialog_path_ = path;
    testing::Sights_File_Item(Sights(), caption);
  }
  // A Sun sight typed into the first column at the program's time, noon
  // on 13 December 2026 (the Sun's lower limb about 15 19' high in the
  // south from the fixed position of new settings, 51 19'.3 N 0 E).
  void Type_Sight() {
    cSights& s = Sights();
    testing::Click_Sights(s, s.Alt_Rects[0]);
    testing::Type_Into_Sights(s, "15190");
    testing::Click_Sights(s, s.Az_Rects[0]);
    testing::Type_Into_Sights(s, "1800");
    ASSERT_TRUE(Is_True(Program_Sights.Sights.at(0).InUse));
  }
  // The Options dialog opened from the Sights window's menu bar, on its
  // first page (Filter), driven by `use` and closed with OK.
  void Sights_Options(const std::function<void(Options_Dialog&)>& use) {
    cSights& s = Sights();
    testing::Drive_Options(Win(), "", use, [&s] { testing::Sights_Menu_Item(s, "    &Options    "); });
  }
  // The program ended by File > Exit.
  void Exit() {
    File_Menu("E&xit");
    EXPECT_TRUE(w_->Closed());
    w_.reset();
    Fresh_Sights();
  }
  // A value of the settings file's bytes at `offset`.
  template <class T>
  T File_Value(std::size_t offset) const {
    const std::vector<std::uint8_t> b = testing::Read_Bytes(settings_path_);
    EXPECT_GE(b.size(), offset + sizeof(T));
    return b.size() >= offset + sizeof(T) ? Load_LE<T>(b.data() + offset) : T{};
  }
  std::vector<std::string> Titles() const {
    std::vector<std::string> t;
    for (const Message_Box_Request& b : boxes_) t.push_back(b.Title);
    return t;
  }
  std::string All_Texts() const {
    std::string all;
    for (const Message_Box_Request& b : boxes_) all += b.Title + ": " + b.Text + "\n----\n";
    return all;
  }

  testing::Home_Folders home_{""};
  std::string plan_path_, other_path_, settings_path_, dialog_path_;
  std::vector<std::uint8_t> saved_plan_, other_plan_;
  std::vector<Message_Box_Request> boxes_;
  std::vector<int> answers_;
  std::unique_ptr<Main_Window> w_;
};

const std::string Accept = "\r\nAccept values for the loaded sights?\r\n";

// The navigator's choices the settings record holds beside those the
// sights are worked with, each put in force where its window keeps it:
// the file's (`file`) or the navigator's since; whether the one in force
// is the file's; and the line that names the change to the file's.
struct Record_Choice {
  const char* what;
  void (*set)(bool file);
  bool (*is_file)();
  const char* line;
};
const Record_Choice Record_Choices[] = {
    {"help level", [](bool f) { User_Settings.HelpLevel = f ? 3 : 0; }, [] { return User_Settings.HelpLevel == 3; },
     "Help Level will change to Minimum from Full\r\n"},
    {"rising and setting", [](bool f) { User_Settings.StdRiseSet = f ? 1 : 0; },
     [] { return User_Settings.StdRiseSet == 1; },
     "Rising and Setting will change to actual values from \"standard\" values\r\n"},
    {"height unit", [](bool f) { User_Settings.HtUnits = To_VB(!f); }, [] { return !Is_True(User_Settings.HtUnits); },
     "Ht of Eye units will change to feet from metres\r\n"},
    {"temperature unit", [](bool f) { User_Settings.TempUnits = To_VB(!f); },
     [] { return !Is_True(User_Settings.TempUnits); }, "Temperature units will change to \u00b0F from \u00b0C\r\n"},
    {"pressure unit", [](bool f) { User_Settings.PressUnits = f ? 0 : 255; },
     [] { return User_Settings.PressUnits == 0; }, "Pressure units will change to in Hg from mb\r\n"},
    {"Tab in the sights", [](bool f) { User_Settings.TabDown = f ? 1 : 0; }, [] { return User_Settings.TabDown == 1; },
     "Tab in Sights will change to moving down from moving across\r\n"},
    {"stars in daylight", [](bool f) { Stars_In_Daylight = To_VB(!f); }, [] { return !Is_True(Stars_In_Daylight); },
     "Stars during Daylight will change to not included from included\r\n"},
    {"the atlas's R.A.", [](bool f) { Atlas_Show_RA = To_VB(f); }, [] { return Is_True(Atlas_Show_RA); },
     "Star atlas will change to R.A. from S.H.A.\r\n"},
};
void Set_Record_Choices(bool file) {
  for (const Record_Choice& c : Record_Choices) c.set(file);
}
// The names of the choices in force that are the file's, or (`all`) of
// every choice.
std::string Choice_Names(bool all = false) {
  std::string names;
  for (const Record_Choice& c : Record_Choices)
    if (all || c.is_file()) names += std::string(names.empty() ? "" : ", ") + c.what;
  return names;
}

// A set of sights saved with the zone set by hand to +03:00, filters of
// 60' and 45, the main stars, the Julian calendar and the file's choices
// of the record (Record_Choices) in force, then opened where the navigator
// has set the zone to +05:00 (or has it follow the computer, on London
// time: GMT in December, BST in July), the filters to 120' and 90, the
// stars to magnitude 3.5, the Gregorian calendar and the other choices.
// The question names each; Return (No) keeps every setting in force,
// through a restart too, and the sights are those of the file, shown in
// the zone in force; Yes takes the file's, through a restart too. No took
// the file's zone (and its being set by hand), filters, star limit and
// calendar all the same, and the end wrote that zone over the navigator's;
// Yes took none of the choices, and none was named.
TEST_F(Answers_Kept, NoToASightFilesSettingsKeepsEverySettingInForce) {
  const std::int64_t now = Unix_Msecs_Of_J2000(J2000_Of_UTC(env_.Now));
  testing_support::Fixed_Computer_Clock london;
  testing_support::Follow_Zone_Database(london, "Europe/London", now);
  london.Now = env_.Now;
  Seam_Binding<Computer_Clock> in_london(The_Computer, london);
  const std::string path = (root_ / "Worked.Sight").string();
  struct Case {
    const char* what;
    bool follows;              // the navigator's zone follows the computer
    std::int32_t zone;         // set by hand
    const char* zone_line;
    const char* zone_shown;    // in the Sights window's DR field
  } cases[] = {
      {"the zone set by hand", false, 300, "Time Zone will change to Z+3 from Z+5\r\n", "Z+5"},
      {"the zone following the computer", true, 0,
       "Time Zone will change to Z+3 set by hand from the computer's (GMT)\r\n", "GMT"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Start();
    // The settings the sights are worked with.
    User_Settings.AutoTZ = VB_FALSE;
    TZ_Bias = 180;
    Sight_Alt_Limit = static_cast<float>(60 * Arcmin);
    Sight_Az_Limit = 45;
    Sight_Star_Limit = stardata::Last_Nav_Star;
    Julian_Calendar = VB_TRUE;
    Set_Record_Choices(true);
    Update_Other_Windows("");
    Type_Sight();
    fs::remove(path);
    Sights_File("Save &As", path);
    ASSERT_TRUE(fs::exists(path));
    // The navigator's own since.
    User_Settings.AutoTZ = To_VB(c.follows);
    TZ_Bias = c.zone;
    Sight_Alt_Limit = static_cast<float>(120 * Arcmin);
    Sight_Az_Limit = 90;
    Sight_Star_Limit = stardata::Limit_Mag_3_5;
    Julian_Calendar = VB_FALSE;
    Set_Record_Choices(false);
    Update_Other_Windows("");
    std::string choice_lines;
    for (const Record_Choice& r : Record_Choices) choice_lines += r.line;

    boxes_.clear();
    Sights_File("&Open", path);
    ASSERT_EQ(Titles(), std::vector<std::string>{"Differences in User Settings"}) << All_Texts();
    EXPECT_EQ(boxes_[0].Text, std::string(c.zone_line) +
                                  "Altitude filter will change to 60'.0 from 120'.0\r\n"
                                  "Azimuth filter will change to 45\u00b0.0 from 90\u00b0.0\r\n"
                                  "Star limit will change to the main stars from stars to magnitude 3.5\r\n"
                                  "Calendar will change to Julian from Gregorian\r\n" +
                                  choice_lines + Accept);
    EXPECT_EQ(Sight_File_Path, path) << "the sights were not taken";
    EXPECT_TRUE(Is_True(Program_Sights.Sights[0].InUse));
    EXPECT_EQ(Is_True(User_Settings.AutoTZ), c.follows);
    EXPECT_EQ(TZ_Bias, c.zone);
    EXPECT_EQ(Program_Zone_At(Program_Sights.DR.UTJD + 200), c.follows ? 60 : c.zone) << "July";
    EXPECT_NEAR(Sight_Alt_Limit / Arcmin, 120, 1e-3);
    EXPECT_EQ(Sight_Az_Limit, 90);
    EXPECT_EQ(Sight_Star_Limit, stardata::Limit_Mag_3_5);
    EXPECT_FALSE(Is_True(Julian_Calendar));
    EXPECT_EQ(Choice_Names(), "");
    EXPECT_EQ(Sights_Form()->MyDates.MyLMT_Text(), c.zone_shown);
    End();
    // The next start: the navigator's zone and choices, as the end wrote them.
    Start();
    EXPECT_EQ(Is_True(User_Settings.AutoTZ), c.follows);
    EXPECT_EQ(TZ_Bias, c.zone);
    EXPECT_EQ(Choice_Names(), "");

    // Yes takes the file's, the zone set by hand as it was set.
    answers_ = {IDYES};
    Sights_File("&Open", path);
    ASSERT_EQ(Titles(), std::vector<std::string>{"Differences in User Settings"}) << All_Texts();
    EXPECT_FALSE(Is_True(User_Settings.AutoTZ));
    EXPECT_EQ(TZ_Bias, 180);
    EXPECT_NEAR(Sight_Alt_Limit / Arcmin, 60, 1e-3);
    EXPECT_EQ(Sight_Az_Limit, 45);
    EXPECT_EQ(Sight_Star_Limit, stardata::Last_Nav_Star);
    EXPECT_TRUE(Is_True(Julian_Calendar));
    EXPECT_EQ(Choice_Names(), Choice_Names(true));
    EXPECT_EQ(Sights_Form()->MyDates.MyLMT_Text(), "Z+3");
    End();
    // The next start: the file's, as the end wrote them.
    Start();
    EXPECT_EQ(TZ_Bias, 180);
    EXPECT_EQ(Sight_Az_Limit, 45);
    EXPECT_EQ(Sight_Star_Limit, stardata::Last_Nav_Star);
    EXPECT_EQ(Choice_Names(), Choice_Names(true));
    End();
  }
}

// Sights worked reckoning by course and speed from 10 00' N 20 00' W at
// 10:00 UT on 13 December 2026, 090 at 5 knots (a track along the
// parallel), saved; then only the start's latitude changed to 10 30' N,
// and then its time to 11:00 as well: the question names the start of the
// track, its position with its time, as it names the fixed position in
// the other mode. No (Return) keeps the navigator's, the sights worked
// from it (the DR at the sight on 10 30' N); Yes takes the file's (10 00'
// N). The question was not asked at all, and with the time changed named
// the time alone, the position 30 miles off unsaid.
TEST_F(Answers_Kept, TheQuestionNamesTheStartOfTheTrackWithItsPosition) {
  Start();
  const double ten = 9842.5 + 10.0 / 24;  // 13 December 2026 10:00 UT
  User_Settings.DRMode = DR_Mode_Track;
  User_Settings.Lat = static_cast<float>(10 * Degree);
  User_Settings.Longt = static_cast<float>(-20 * Degree);
  User_Settings.Course = 90;
  User_Settings.Speed = 5;
  User_Settings.FixJD = ten;
  Update_Other_Windows("All");
  const std::string path = (root_ / "Track.Sight").string();
  Type_Sight();
  Sights_File("Save &As", path);
  ASSERT_TRUE(fs::exists(path));
  auto dr_lat = [] { return Program_Sights.Sights.at(0).Lat / Degree * 60; };
  EXPECT_NEAR(dr_lat(), 600, 0.05);

  const struct {
    const char* what;
    double fix;  // the navigator's start time since
    const char* line;
  } cases[] = {
      {"the position changed", ten,
       "Track start will change to 10\u00b0 00'.0 N/ 20\u00b0 00'.0 W, 13 Dec @ 10:00 from "
       "10\u00b0 30'.0 N/ 20\u00b0 00'.0 W, 13 Dec @ 10:00\r\n"},
      {"the position and the time changed", ten + 1.0 / 24,
       "Track start will change to 10\u00b0 00'.0 N/ 20\u00b0 00'.0 W, 13 Dec @ 10:00 from "
       "10\u00b0 30'.0 N/ 20\u00b0 00'.0 W, 13 Dec @ 11:00\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    User_Settings.Lat = static_cast<float>(10.5 * Degree);
    User_Settings.FixJD = c.fix;
    Update_Other_Windows("All");
    boxes_.clear();
    Sights_File("&Open", path);
    ASSERT_EQ(Titles(), std::vector<std::string>{"Differences in User Settings"}) << All_Texts();
    EXPECT_EQ(boxes_[0].Text, c.line + Accept);
    EXPECT_FLOAT_EQ(User_Settings.Lat, static_cast<float>(10.5 * Degree));
    EXPECT_EQ(User_Settings.FixJD, c.fix);
    EXPECT_NEAR(dr_lat(), 630, 0.05) << "not worked from the navigator's track";
  }
  answers_ = {IDYES};
  Sights_File("&Open", path);
  EXPECT_FLOAT_EQ(User_Settings.Lat, static_cast<float>(10 * Degree));
  EXPECT_EQ(User_Settings.FixJD, ten);
  EXPECT_NEAR(dr_lat(), 600, 0.05);
}

// Settings files the start finds that are no settings file, or not a
// whole one: 4 MB of random bytes (longer than any settings file: 74 bytes
// and a name of at most 65,535, and a zone), a record whose every value is
// impossible (all bytes 0xFF), a sound file with the index error 2'.0 cut
// short after 40 bytes, and the same grown by 7 bytes. The start says so,
// reads none of the first two as settings (all defaults, no plan) and what
// the others hold as far as it can, and sets each aside whole; the end
// writes a sound file in its place, and the next start says nothing. The 4
// MB were half read (13 settings set to their defaults, the rest taken
// from the random bytes), and the end wrote a new file over every one of
// them, keeping nothing of it.
TEST_F(Answers_Kept, ASettingsFileThatCannotBeReadWholeIsSetAsideAndNeverWrittenOver) {
  User_Data sound = Default_User_Data(User_Data{});
  sound.IE = 2;
  sound.PlanFile = plan_path_;
  const std::vector<std::uint8_t> sound_bytes = Encode_User_Dat(sound, 0);
  std::mt19937 random(104);
  std::vector<std::uint8_t> noise(4u << 20);
  for (std::uint8_t& b : noise) b = static_cast<std::uint8_t>(random());
  std::vector<std::uint8_t> grown = sound_bytes;
  grown.insert(grown.end(), 7, 0x5A);
  const struct {
    const char* what;
    std::vector<std::uint8_t> bytes;
    std::string said;
    bool read;  // its index error read
  } cases[] = {
      {"4 MB of random bytes", noise,
       "is not read as settings: it is longer than any settings file (4194304 bytes, where the longest is 65613). "
       "All settings have been set to their defaults.\r\n",
       false},
      {"every value impossible", std::vector<std::uint8_t>(78, 0xFF),
       "is not read as settings: none of the values it holds is one a setting can have. All settings have been set "
       "to their defaults.\r\n",
       false},
      {"cut short", std::vector<std::uint8_t>(sound_bytes.begin(), sound_bytes.begin() + 40),
       "is damaged or incomplete. These settings have been set to their defaults:\r\nposition mode, altitude filter",
       true},
      {"grown", grown, "is damaged or incomplete. Its settings have been read as far as they could be.\r\n", true},
  };
  const std::string aside = settings_path_ + ".damaged";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove(aside);
    testing::Write_Bytes(settings_path_, c.bytes);
    Start();
    ASSERT_EQ(Titles(), std::vector<std::string>{Settings_Message_Title}) << All_Texts();
    const std::string& said = boxes_[0].Text;
    EXPECT_EQ(said.rfind("The settings file\r\n" + settings_path_ + "\r\n" + c.said, 0), 0u) << said;
    EXPECT_NE(said.find("It has been set aside as\r\n" + aside + "\r\n"), std::string::npos) << said;
    EXPECT_TRUE(testing::Read_Bytes(aside) == c.bytes) << "the file set aside is not the one found";
    EXPECT_EQ(User_Settings.IE, c.read ? 2.0F : 0.0F);
    if (!c.read) {
      const User_Data defaults = Default_User_Data(User_Settings);
      EXPECT_EQ(Encode_User_Dat(User_Settings, TZ_Bias), Encode_User_Dat(defaults, TZ_Bias)) << "not all defaults";
      EXPECT_EQ(Current_Plan.File, "Untitled");
    }
    End();
    const User_Dat_Decoded written = Decode_User_Dat(testing::Read_Bytes(settings_path_), User_Data{}, 0);
    EXPECT_TRUE(written.replaced.empty() && !written.trailing_bytes) << "the end wrote no sound settings file";
    EXPECT_TRUE(testing::Read_Bytes(aside) == c.bytes) << "the file set aside is gone";
    Start();
    EXPECT_TRUE(boxes_.empty()) << All_Texts();
    End();
  }
}

// "Voyage Plan has been changed / Save changes?" before each command that
// replaces a changed plan: File > New and File > Open on the default plan
// Passage, File > Restore Default Plan on Other (opened), a sight file
// whose settings (taken) name Other, and File > New on a plan whose name
// is no text (bytes 0xFF 0xFE, opened). The question names the plan's
// file, as the system gives it; Return (Cancel) writes nothing over it and
// throws nothing away: the plan in hand keeps its change and its file.
// Return was Yes, which wrote the changed plan over its file.
TEST_F(Answers_Kept, ReturnAtSaveChangesWritesNothingAndThrowsNothingAway) {
  const std::string sights_path = (root_ / "Other plan.Sight").string();
  {
    User_Data settings = Default_User_Data(User_Data{});
    settings.PlanFile = other_path_;
    testing::Write_Bytes(sights_path, Encode_Sight_File(testing::Sun_Sights(settings)));
  }
  const std::string no_text = (root_ / "\xFF\xFE.Voy").string();
  testing::Write_Bytes(no_text, other_plan_);
  const struct {
    const char* what;
    std::string opened;  // the plan changed, opened first; Passage where none
    std::function<void()> command;
    std::string named;   // the file as the question names it
  } cases[] = {
      {"File > New", "", [this] { File_Menu("&New"); }, plan_path_},
      {"File > Open", "",
       [this] {
         dialog_path_ = other_path_;
         File_Menu("&Open");
       },
       plan_path_},
      {"File > Restore Default Plan", other_path_, [this] { File_Menu("Restore Default Plan"); }, other_path_},
      {"a sight file naming another plan", "",
       [this, sights_path] {
         answers_ = {IDYES};  // its settings taken
         Sights_File("&Open", sights_path);
       },
       plan_path_},
      {"File > New on a plan whose name is no text", no_text, [this] { File_Menu("&New"); },
       (root_ / "\\xFF\\xFE.Voy").string()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Start();
    ASSERT_EQ(Current_Plan.File, plan_path_);
    if (!c.opened.empty()) {
      if (Current_Kind != "NavPlan") Screen_Menu(Screen_Voyage);
      dialog_path_ = c.opened;
      File_Menu("&Open");
      ASSERT_EQ(Current_Plan.File, c.opened);
    }
    const std::string file = Current_Plan.File;
    const std::vector<std::uint8_t> before = testing::Read_Bytes(file);
    Type_Description("Changed");
    boxes_.clear();
    c.command();
    const auto asked = std::find_if(boxes_.begin(), boxes_.end(),
                                    [](const Message_Box_Request& b) { return b.Title == Replace_Plan_Title; });
    ASSERT_NE(asked, boxes_.end()) << All_Texts();
    EXPECT_EQ(asked->Text, "Voyage Plan\r\n" + c.named + "\r\nhas been changed.\r\n\nSave changes?\n");
    EXPECT_EQ(asked->Style & 0xF, MB_YESNOCANCEL);
    EXPECT_EQ(Message_Box_Default(asked->Style), IDCANCEL) << "Return does not answer Cancel";
    EXPECT_TRUE(testing::Read_Bytes(file) == before) << "written over";
    EXPECT_EQ(Current_Plan.File, file);
    EXPECT_EQ(Way_Points.at(1).Desc, "Changed") << "thrown away";
    EXPECT_TRUE(Is_True(Plan_Changed));
    Close_Letting_Go();
  }
}

// The same question before a second recovery copy of the plan is taken
// back, the first taken back and so the plan in hand: Return keeps that
// plan, writes nothing over Passage, and keeps the second copy for the
// next start. Return saved the first copy's plan over Passage.
TEST_F(Answers_Kept, ReturnAtSaveChangesBeforeARecoveryCopyKeepsThePlanInHandAndTheCopy) {
  const char* runs[] = {"run-20261214T153800Z-4242", "run-20261214T153900Z-4343"};
  const char* kept[] = {"Ushant TSS", "Ushant light"};
  for (int i = 0; i < 2; ++i) {
    const fs::path folder = home_.Recovery() / runs[i];
    testing::Write_Bytes(folder / Claim_File_Name, {});
    testing::Write_Bytes(folder / Plan_Recovery_Name, testing::Plan_Copy_With(plan_path_, saved_plan_, kept[i]));
  }
  Start();  // Return to each question
  const auto asked = std::find_if(boxes_.begin(), boxes_.end(), [](const Message_Box_Request& b) {
    return b.Text.find("has been changed") != std::string::npos;
  });
  ASSERT_NE(asked, boxes_.end()) << All_Texts();
  EXPECT_EQ(asked->Text, "Voyage Plan\r\n" + plan_path_ + "\r\nhas been changed.\r\n\nSave changes?\n");
  EXPECT_EQ(Message_Box_Default(asked->Style), IDCANCEL);
  EXPECT_TRUE(testing::Read_Bytes(plan_path_) == saved_plan_) << "written over";
  const std::string taken = Way_Points.at(1).Desc;
  EXPECT_TRUE(taken == kept[0] || taken == kept[1]) << taken;
  EXPECT_TRUE(Is_True(Plan_Changed));
  EXPECT_EQ(testing::Files_Named(home_.Recovery(), Plan_Recovery_Name).size(), 2u) << "a copy went";
}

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
TEST_F(Answers_Kept, EachChoiceOfTheSightsFilterIsMarkedInForceAndKept) {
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
TEST_F(Answers_Kept, TheTabByteIsReadOneWayByTheSightsAndTheirOptions) {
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
TEST_F(Answers_Kept, AfterYesToAJulianSightFileTheFixTimeShowsAndTakesTheJulianDate) {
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
TEST_F(Answers_Kept, ASettingsFileUnreadableAtTheEndIsSetAsideAndSaid) {
  if (!testing::Runs_As_Root_Else_Fails_Under_CI()) return;
  // Another settings file of the same size: the index error 3'.0.
  std::vector<std::uint8_t> replaced = testing::Read_Bytes(settings_path_);
  ASSERT_GE(replaced.size(), User_Dat_Min_Size);
  const float three = 3;
  std::memcpy(replaced.data() + 32, &three, sizeof three);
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


// As an ordinary user, the settings file replaced while the program runs
// by another of the same size that its owner may neither read nor write
// (mode 0000): the start keeps such a file as it is, so the end does not
// set it aside, and what it holds is not known, so nothing is written
// over it. It stays byte for byte as it was, and the end says so, by File
// > Exit at once, ended from outside at the next start.
TEST_F(Answers_Kept, ASettingsFileUnreadableAtTheEndAndNotToBeSetAsideIsKeptAndSaid) {
  if (!testing::Runs_As_Root_Else_Fails_Under_CI()) return;
  const std::vector<std::uint8_t> original = testing::Read_Bytes(settings_path_);
  std::vector<std::uint8_t> replaced = original;
  ASSERT_GE(replaced.size(), User_Dat_Min_Size);
  const float three = 3;
  std::memcpy(replaced.data() + 32, &three, sizeof three);
  const std::string said = "The settings file\r\n" + settings_path_ +
                           "\r\ncould not be read when the program ended (Permission denied): it is kept as it is, "
                           "and the settings have not been saved.\r\n";
  for (const bool by_exit : {true, false}) {
    SCOPED_TRACE(by_exit ? "File > Exit" : "ended from outside");
    {
      testing::As_Ordinary_User user(root_);
      ASSERT_TRUE(user.Acting());
      // The navigator's own settings file, readable, as the run starts.
      ::chmod(settings_path_.c_str(), 0600);
      fs::remove(settings_path_);
      testing::Write_Bytes(settings_path_, original);
      Start();
      ASSERT_TRUE(boxes_.empty()) << All_Texts();
      fs::remove(settings_path_);
      testing::Write_Bytes(settings_path_, replaced);
      ASSERT_EQ(::chmod(settings_path_.c_str(), 0000), 0);
      boxes_.clear();
      if (by_exit) Exit();
      else End();
      if (!by_exit) Start();  // the next start says what the end could not
      bool told = false;
      for (const Message_Box_Request& b : boxes_) told = told || b.Text.find(said) != std::string::npos;
      EXPECT_TRUE(told) << All_Texts();
      if (!by_exit) End();
    }
    EXPECT_TRUE(testing::Read_Bytes(settings_path_) == replaced) << "the file found is not kept as it was";
    EXPECT_FALSE(fs::exists(settings_path_ + ".damaged")) << "a file the start keeps as it is was set aside";
  }
}
}  // namespace
}  // namespace mv
