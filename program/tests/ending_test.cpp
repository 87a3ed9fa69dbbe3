// The program told to end from outside never loses the navigator's work: a
// termination signal keeps the unsaved plan and sights in recovery copies
// (the plan's own file untouched), the next start offers them back, and the
// desktop session's end asks the exit questions when it may and keeps the
// work when it may not. The plan is changed through the main window's keys
// and clicks, the sights through the Sights window's, as a navigator does.
// Other windows of the same user are the real program, run beside the one
// in the test with the same folders.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cmath>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <pthread.h>
#include <thread>
#include <utility>
#include <vector>

#include "app/shell/core_services.h"
#include "app/shell/main_window.h"
#include "app/shell/menu_commands.h"
#include "program/tests/options_driving.h"
#include "app/shell/recovery.h"
#include "app/shell/user_settings.h"
#include "app/shell/tests/zone_database_clock.h"
#include "app/shell/tests/program_fixture.h"
#include "app/tables/cell_state.h"
#include "app/tables/current_screen.h"
#include "app/tables/menus.h"
#include "app/tables/table_layout.h"
#include "core/dead_reckoning.h"
#include "screens/general_form.h"
#include "core/calendar.h"
#include "core/navplan.h"
#include "core/tests/fixed_computer_clock.h"
#include "core/time_zone.h"
#include "platform/application.h"
#include "platform/file_replace.h"
#include "platform/folder_claim.h"
#include "program/program_parts.h"
#include "platform/tests/as_user.h"
#include "platform/tests/endless_file.h"
#include "platform/tests/left_out.h"
#include "program/tests/program_process.h"
#include "program/tests/sights_driving.h"
#include "platform/tests/write_limit.h"
#include "sights/sight_files.h"
#include "sights/sight_records.h"
#include "sights/sights_window.h"
#include "voyage/clocks.h"
#include "voyage/clocks_screen.h"
#include "voyage/nav_plan_screen.h"
#include "voyage/voyage_files.h"

namespace fs = std::filesystem;

namespace mv {
namespace {

// "Voyage Plan Changed / Save changes?" as it names the plan's file.
std::string Save_Changes_To(const std::string& file) {
  return "Voyage Plan\r\n" + file + "\r\nhas been changed.\r\n\nSave changes?\n";
}

// A file time on 14 December 2026, UT.
fs::file_time_type On_14_December_2026(int hour, int minute, int second) {
  std::tm at{};
  at.tm_year = 2026 - 1900;
  at.tm_mon = 11;
  at.tm_mday = 14;
  at.tm_hour = hour;
  at.tm_min = minute;
  at.tm_sec = second;
  return std::chrono::file_clock::from_sys(std::chrono::system_clock::from_time_t(::timegm(&at)));
}

std::vector<std::uint8_t> Read_Bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// A folder whose names cannot change while this lives: nothing in it can be
// removed, renamed or added, as in a read-only folder, also for root (the
// file system's immutable flag); for another user, its permissions.
class Unchangeable_Folder {
 public:
  explicit Unchangeable_Folder(fs::path folder) : folder_(std::move(folder)) { made_ = Set(true); }
  ~Unchangeable_Folder() {
    if (made_) Set(false);
  }
  bool Made() const { return made_; }
  // What the system says to a removal.
  std::string Why() const { return std::generic_category().message(::geteuid() == 0 ? EPERM : EACCES); }

 private:
  bool Set(bool on) {
    if (::geteuid() != 0) {
      std::error_code ec;
      fs::permissions(folder_, on ? fs::perms::owner_read | fs::perms::owner_exec : fs::perms::owner_all, ec);
      return !ec;
    }
    const int fd = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    int flags = 0;
    bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
    done = done && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    ::close(fd);
    return done;
  }
  fs::path folder_;
  bool made_ = false;
};

class Ending : public testing::Program_Fixture {
 protected:
  void SetUp() override {
    Prepare_Folder("mv_ending");
    home_.home = root_;
    home_.Point(env_);
    Use_Environment();
    Install_Program_Parts();
    // A plan saved earlier, the default plan of the settings.
    plan_path_ = (root_ / "Passage.Voy").string();
    New_Voyage_Plan(Current_Plan, Way_Points, Way_Point_Texts, 9843.5, 0, 6.0F);
    Way_Points.resize(3);
    const double rows[3][2] = {{50.1, -5.0}, {48.4, -5.1}, {43.3, -8.4}};
    const char* names[3] = {"Falmouth", "Ushant", "La Coruna"};
    for (int i = 0; i < 3; ++i) {
      Way_Points[i].Lat = rows[i][0] / 57.2957795130823;
      Way_Points[i].Longt = rows[i][1] / 57.2957795130823;
      Way_Points[i].Desc = names[i];
      Way_Points[i].Speed = 6.0F;
      Way_Points[i].WptNo = static_cast<std::int16_t>(i + 1);
    }
    std::vector<std::uint8_t> bytes;
    std::string reason;
    ASSERT_TRUE(Encode_Voyage_File(Current_Plan, Way_Points, {""}, bytes, reason)) << reason;
    std::ofstream(plan_path_, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                      static_cast<std::streamsize>(bytes.size()));
    saved_plan_ = bytes;
    Write_Earlier_Settings();
    User_Settings.PlanFile = plan_path_;
    User_Settings.DRMode = 0;
    User_Settings.AutoTZ = VB_FALSE;
    Save_User_Dat();
    Fresh_Sights();
    Set_Message_Box_Hook([this](const Message_Box_Request& r) {
      boxes_.push_back(r);
      if (!answers_.empty()) {
        const int a = answers_.front();
        answers_.erase(answers_.begin());
        return a;
      }
      return Message_Box_Default(r.Style);
    });
  }
  void TearDown() override {
    if (w_) w_->End_Without_Asking();
    w_.reset();
    Unload_Sights_Window();
    Fresh_Sights();
    Forget_Recovery_Work();
    Program_Fixture::TearDown();
  }
  // What a new process starts with.
  static void Fresh_Sights() { testing::Sights_Of_A_New_Run(); }
  void Start() {
    w_ = std::make_unique<Main_Window>();
    Connect_Main_Window(*w_);
    w_->Start();
    App::Do_Events();
  }
  // main(): the loop runs until it is told to end, then the shut-down.
  int Run_Until_Ended() {
    const int code = App::Run();
    w_->End_Without_Asking();
    w_.reset();
    return code;
  }
  Window& Win() { return w_->Platform_Window(); }
  void Screen_Menu(int index) {
    Menu_Item* screen = Win().Menu_Bar().Find("    &Screen    ");
    ASSERT_TRUE(screen && screen->Sub);
    ASSERT_TRUE(screen->Sub->Click(index));
  }
  void Click(Window& w, POINTAPI p) {
    w.Simulate_Mouse(Window::Mouse_Kind::Down, p.X, p.Y, MK_LEFT);
    w.Simulate_Mouse(Window::Mouse_Kind::Up, p.X, p.Y, MK_LEFT);
  }
  // The plan's description of row 1 typed anew on the Voyage screen,
  // without Return: the edit is still open.
  void Type_Description_Without_Return(const std::string& text = "KeepMe", std::size_t row = 1) {
    if (Current_Kind != "NavPlan") Screen_Menu(Screen_Voyage);
    cNavPlan* plan = NavPlan_Screen();
    ASSERT_NE(plan, nullptr);
    const RECT c = plan->MyLabelsRect()[row][1];
    Click(Win(), POINTAPI{25 + (c.Left + c.Right) / 2 - Main_First_Colm,
                          Main_Data_Hot_Rect.Top + (c.Top + c.Bottom) / 2});
    for (char k : text) Win().Simulate_Key(0, 0, static_cast<unsigned char>(k));
  }
  // The same, entered with Return.
  void Type_Description(const std::string& text, std::size_t row = 1) {
    Type_Description_Without_Return(text, row);
    Win().Simulate_Key(VK_RETURN);
    ASSERT_GT(Way_Points.size(), row);
    ASSERT_EQ(Way_Points[row].Desc, text);
    ASSERT_TRUE(Is_True(Plan_Changed));
  }
  // The voyage reckoned by the default plan (File > D.R. by Plan on the
  // Voyage screen), and on the Clocks `keys` typed into the first day's
  // Ship Time and entered: every day of the plan's zone takes it.
  void Type_Ship_Time(const std::string& keys) {
    if (Current_Kind != "NavPlan") Screen_Menu(Screen_Voyage);
    if (User_Settings.DRMode != DR_Mode_Plan) File_Menu("D.R. by Plan");
    ASSERT_EQ(User_Settings.DRMode, DR_Mode_Plan);
    Screen_Menu(Screen_Clocks);
    Click_Clocks_Ship_Time(0);
    for (char k : keys) Win().Simulate_Key(0, 0, static_cast<unsigned char>(k));
    Win().Simulate_Key(VK_RETURN);
    if (Is_True(Edit_Active)) Edit_End();
  }
  // 1 typed into the first day's Ship Time, kept by a signal, and taken
  // back at the next start: the copy stays, this run's own, the plan as
  // its file holds it.
  void Ship_Time_Taken_Back() {
    Start();
    ASSERT_NO_FATAL_FAILURE(Type_Ship_Time("1"));
    ::raise(SIGTERM);
    EXPECT_EQ(Run_Until_Ended(), 0);
    ASSERT_EQ(Kept(Plan_Recovery_Name).size(), 1u);
    answers_ = {IDYES};
    Start();
    ASSERT_EQ(Current_Kind, "Clox");
    ASSERT_EQ(Ship_Time_Shown().front(), "Z+1") << "the ship's time was not taken back";
    ASSERT_FALSE(Is_True(Plan_Changed));
    ASSERT_EQ(Kept(Plan_Recovery_Name).size(), 1u) << "the copy taken back went before its work was settled";
  }
  // A click on a cell of the Voyage screen: `row`, the column of the
  // plan's `data_column` (3 the latitude, 5 the speed, 6 the course ...).
  void Click_Plan_Cell(std::size_t row, std::int32_t data_column) {
    if (Current_Kind != "NavPlan") Screen_Menu(Screen_Voyage);
    cNavPlan* plan = NavPlan_Screen();
    ASSERT_NE(plan, nullptr);
    const std::vector<std::int32_t> ptr = plan->MyColmPtr();
    const auto at = std::find(ptr.begin(), ptr.end(), data_column);
    ASSERT_NE(at, ptr.end()) << data_column;
    const RECT c = plan->MyLabelsRect().at(row).at(static_cast<std::size_t>(at - ptr.begin()));
    Click(Win(), POINTAPI{25 + (c.Left + c.Right) / 2 - Main_First_Colm, Main_Data_Hot_Rect.Top + (c.Top + c.Bottom) / 2});
  }
  // A click on the Clocks' Ship Time of the day in `row`.
  void Click_Clocks_Ship_Time(std::size_t row) {
    const cGeneralForm* clocks = Clocks_Screen();
    ASSERT_NE(clocks, nullptr);
    const std::vector<std::int32_t> ptr = clocks->MyColmPtr();
    const auto p = static_cast<std::size_t>(std::find(ptr.begin(), ptr.end(), Clox_Colm_Zone) - ptr.begin());
    const RECT c = clocks->MyLabelsRect().at(row).at(p);
    Click(Win(), POINTAPI{25 + (c.Left + c.Right) / 2 - Main_First_Colm, Main_Data_Hot_Rect.Top + (c.Top + c.Bottom) / 2});
  }
  // The Clocks' Ship Time column, a zone a day.
  static std::vector<std::string> Ship_Time_Shown() {
    std::vector<std::string> zones;
    if (const cGeneralForm* clocks = Clocks_Screen())
      for (const auto& row : clocks->MyDataLabels()) zones.push_back(row.at(Clox_Colm_Zone));
    return zones;
  }
  // An altitude typed into the first sight's, without Return: 35 degrees
  // 12' unless said.
  void Type_Altitude_Without_Return(const std::string& keys = "3512") {
    Screen_Menu(Screen_Sights);
    cSights* s = Sights_Form();
    ASSERT_NE(s, nullptr);
    const RECT r = s->Alt_Rects[0];
    Click(s->window(), POINTAPI{(r.Left + r.Right) / 2 - s->Scroll_X(), (r.Top + r.Bottom) / 2 - s->Scroll_Y()});
    for (char k : keys) s->window().Simulate_Key(k, 0, k);
  }
  // A File menu item of the Sights window by its caption, clicked.
  void Sights_File_Menu(cSights& s, const std::string& caption) { testing::Sights_File_Item(s, caption); }
  // A Sun sight typed into the Sights window's first column.
  void Type_Sight() {
    Screen_Menu(Screen_Sights);
    cSights* s = Sights_Form();
    ASSERT_NE(s, nullptr);
    Click(*s, s->Alt_Rects[0]);
    for (char k : std::string("35120")) s->window().Simulate_Key(k, 0, k);  // 35 deg 12'.0
    Click(*s, s->Az_Rects[0]);
    for (char k : std::string("1800")) s->window().Simulate_Key(k, 0, k);   // 180.0 deg
    ASSERT_TRUE(Is_True(Sights_Changed));
  }
  // A run of its own: a Sun sight typed, then a termination signal. The
  // altitude typed.
  float Type_Sight_Then_End_By_A_Signal() {
    Start();
    Type_Sight();
    const float typed_alt = Program_Sights.Sights.empty() ? 0.0F : Program_Sights.Sights[0].SextantAlt;
    ::raise(SIGTERM);
    EXPECT_EQ(Run_Until_Ended(), 0);
    return typed_alt;
  }
  // Every copy of that work kept now, wherever in `folder` it is kept.
  std::vector<fs::path> Kept(const char* name, const fs::path& folder) const {
    return testing::Files_Named(folder, name);
  }
  std::vector<fs::path> Kept(const char* name) const { return Kept(name, home_.Recovery()); }
  Recovery_Copy Read_Copy(const char* name) const {
    Recovery_Copy c;
    const std::vector<fs::path> kept = Kept(name);
    EXPECT_EQ(kept.size(), 1u) << name;
    EXPECT_TRUE(!kept.empty() && Decode_Recovery_Copy(Read_Bytes(kept[0].string()), c)) << name;
    return c;
  }
  // Another window of the same user, the real program, with the plan
  // changed to `description` and not saved.
  void Start_Other_With_Unsaved_Plan(testing::Program_Process& other, const std::string& description) {
    other.Start_With_Unsaved(home_.Recovery(), Plan_Recovery_Name,
                             testing::Plan_Copy_With(plan_path_, saved_plan_, description));
  }
  void File_Menu(const char* caption) { Click_File_Menu(Win(), caption); }
  // The folder of a run that ended, as it left it: named from when it
  // began, its claim let go of, and `copy` kept in it under `name`.
  static fs::path Ended_Run(const fs::path& recovery, const char* name, const std::vector<std::uint8_t>& copy) {
    const fs::path folder = recovery / "run-20261214T153800Z-4242";
    testing::Write_Bytes(folder / Claim_File_Name, {});
    testing::Write_Bytes(folder / name, copy);
    return folder;
  }
  std::vector<std::uint8_t> Plan_Copy(const std::string& description) const {
    return testing::Plan_Copy_With(plan_path_, saved_plan_, description);
  }
  // The window closed, the changes in it let go of.
  void Close() {
    answers_ = {IDOK, IDOK};
    ASSERT_TRUE(Win().Close());
    w_.reset();
  }
  std::string All_Texts() const {
    std::string all;
    for (const auto& b : boxes_) all += b.Text + "\n----\n";
    return all;
  }
  // Lets the program's events run until `done` holds; false when it never
  // does.
  static bool Until(const std::function<bool()>& done) {
    return testing::Wait_For([&] {
      App::Do_Events();
      return done();
    });
  }
  // A click on a place of the Sights window's canvas.
  void Click(cSights& s, const RECT& r) {
    Click(s.window(), POINTAPI{(r.Left + r.Right) / 2 - s.Scroll_X(), (r.Top + r.Bottom) / 2 - s.Scroll_Y()});
  }
  // File > Exit with unsaved sights asks (Cancel: the program goes on),
  // then a termination signal ends the program: the sights' copy it kept.
  void Exit_Asks_And_A_Signal_Keeps_The_Sights(Sight_File_Decoded& kept) {
    answers_ = {IDCANCEL};
    File_Menu("E&xit");
    ASSERT_EQ(Titles(), std::vector<std::string>{"Exiting"}) << "File > Exit ended without asking";
    EXPECT_EQ(boxes_[0].Text, Exit_Sights_Text);
    EXPECT_TRUE(w_->Form().Loaded());
    ::raise(SIGTERM);
    EXPECT_EQ(Run_Until_Ended(), 0);
    ASSERT_EQ(Kept(Sights_Recovery_Name).size(), 1u) << "the sights were not kept";
    kept = Decode_Sight_File(Read_Copy(Sights_Recovery_Name).Bytes);
    ASSERT_TRUE(kept.Ok) << kept.Error;
  }
  // Started with copies of one plan found in two places, the later of
  // them with the description `latest`: it is offered once, and answered
  // `answer`; the window closed (the changes let go of), the next start
  // finds no copy anywhere.
  void Expect_Offered_Once(int answer, const std::string& latest = "Ushant TSS") {
    boxes_.clear();
    answers_ = {answer};
    Start();
    EXPECT_EQ(Titles(), std::vector<std::string>{"Unsaved Changes"}) << All_Texts();
    EXPECT_NE(All_Texts().find("Restore it?"), std::string::npos) << All_Texts();
    EXPECT_EQ(Way_Points[1].Desc, answer == IDYES ? latest : "Ushant");
    Close();
    boxes_.clear();
    Start();
    EXPECT_TRUE(boxes_.empty()) << All_Texts();
    for (const fs::path& folder : {home_.Recovery(), home_.Cache(), home_.Temp()})
      EXPECT_TRUE(Kept(Plan_Recovery_Name, folder).empty()) << folder;
    Close();
  }
  std::vector<std::string> Titles() const {
    std::vector<std::string> t;
    for (const auto& b : boxes_) t.push_back(b.Title);
    return t;
  }

  testing::Home_Folders home_{""};
  std::unique_ptr<Main_Window> w_;
  std::string plan_path_;
  std::vector<std::uint8_t> saved_plan_;
  std::vector<Message_Box_Request> boxes_;
  std::vector<int> answers_;
};

TEST_F(Ending, ATerminationSignalKeepsThePlanAndSightsAndTheNextStartOffersThem) {
  Start();
  Type_Description("Ushant TSS");
  Type_Sight();
  const double typed_alt = Program_Sights.Sights[0].SextantAlt;

  ::raise(SIGTERM);
  EXPECT_EQ(Run_Until_Ended(), 0);
  EXPECT_EQ(App::Ended_By(), App::Loop_End::Signal);
  EXPECT_TRUE(boxes_.empty());  // nobody was asked
  // The navigator's own file is as it was saved.
  EXPECT_EQ(Read_Bytes(plan_path_), saved_plan_);
  // The plan as changed, tied to its file.
  const Recovery_Copy plan = Read_Copy(Plan_Recovery_Name);
  EXPECT_EQ(plan.File, plan_path_);
  Voyage_File_Plan kept;
  std::string reason;
  ASSERT_TRUE(Decode_Voyage_File(plan.Bytes, kept, reason)) << reason;
  ASSERT_EQ(kept.Rows.size(), 3u);
  EXPECT_EQ(kept.Rows[1].Desc, "Ushant TSS");
  EXPECT_EQ(kept.Rows[2].Desc, "La Coruna");
  // The sights as typed, never saved.
  const Recovery_Copy sights = Read_Copy(Sights_Recovery_Name);
  EXPECT_EQ(sights.File, "");
  const Sight_File_Decoded s = Decode_Sight_File(sights.Bytes);
  ASSERT_TRUE(s.Ok) << s.Error;
  EXPECT_FLOAT_EQ(s.File.Sights[0].SextantAlt, static_cast<float>(typed_alt));
  EXPECT_NEAR(s.File.Sights[0].SextantAlt * 3437.74677078494, 35 * 60 + 12.0, 0.05);

  // The next start: the plan taken back, the sights let go. Each offer
  // says when its copy was kept, in the program's zone, so that the copies
  // of several windows can be told apart.
  const auto kept_at = On_14_December_2026(15, 38, 27);
  for (const char* name : {Plan_Recovery_Name, Sights_Recovery_Name})
    for (const fs::path& p : Kept(name)) fs::last_write_time(p, kept_at);
  Fresh_Sights();
  answers_ = {IDYES, IDNO};
  Start();
  ASSERT_EQ(Titles(), (std::vector<std::string>{"Unsaved Changes", "Unsaved Changes"}));
  EXPECT_EQ(boxes_[0].Text, "Voyage Plan \"" + plan_path_ +
                                "\" was not saved when Marivane ended at 15:38:27 GMT on 14 Dec 2026.\r\n"
                                "It holds 3 waypoints: Falmouth, Ushant TSS, La Coruna; departure 14 Dec 2026 12:00 GMT."
                                "\r\n\nRestore it?");
  EXPECT_EQ(boxes_[0].Style & 0xF, MB_YESNO);
  EXPECT_EQ(boxes_[1].Text,
            "Sights were not saved when Marivane ended at 15:38:27 GMT on 14 Dec 2026.\r\n"
            "They hold 1 sight: 12:00:00 35\u00b0 12'.0 on 13 Dec 2026.\r\n\nRestore them?");
  EXPECT_EQ(Current_Plan.File, plan_path_);
  EXPECT_EQ(Way_Points[1].Desc, "Ushant TSS");
  EXPECT_TRUE(Is_True(Plan_Changed));
  EXPECT_EQ(Current_Kind, "NavPlan");  // shown on the Voyage screen
  EXPECT_FALSE(Is_True(Sights_Changed));
  EXPECT_EQ(Sights_Form(), nullptr);
  // The plan's copy stays, in this run's folder, until the plan is saved;
  // the sights' went with the No.
  ASSERT_EQ(Kept(Plan_Recovery_Name).size(), 1u);
  EXPECT_TRUE(testing::Claimed(Kept(Plan_Recovery_Name)[0].parent_path()));
  EXPECT_TRUE(Kept(Sights_Recovery_Name).empty());
  // Saved now, where it came from: the copy goes; the window closes
  // without a question.
  File_Menu("&Save");
  EXPECT_FALSE(Is_True(Plan_Changed));
  Voyage_File_Plan on_disk;
  ASSERT_TRUE(Decode_Voyage_File(Read_Bytes(plan_path_), on_disk, reason)) << reason;
  EXPECT_EQ(on_disk.Rows[1].Desc, "Ushant TSS");
  EXPECT_TRUE(Until([&] { return Kept(Plan_Recovery_Name).empty(); })) << "the copy of the saved plan stayed";
  boxes_.clear();
  ASSERT_TRUE(Win().Close());
  EXPECT_TRUE(boxes_.empty());
  w_.reset();
  EXPECT_TRUE(Kept(Plan_Recovery_Name).empty());
}

// A set saved, New Set, and "403" typed into the new set's first altitude
// without Return when a termination signal ends the program: the next
// start's offer names no file, for the sights it holds were never saved
// (before, it named the file of the set New Set cleared), and says that
// the altitude was being typed and had not been entered (before, nothing
// said so, and the copy took it back as entered); the value as the cell
// showed it, 40 30'.0. Restored, the altitude
// stands entered, the sights unsaved and tied to no file.
TEST_F(Ending, TheOfferNamesTheSetItHoldsAndWhatWasStillBeingTyped) {
  Start();
  Type_Sight();
  cSights* s = Sights_Form();
  ASSERT_NE(s, nullptr);
  const std::string saved = (root_ / "set2 DR9.Sight").string();
  Set_File_Dialog_Hook([&saved](const File_Dialog_Request&) { return saved; });
  Sights_File_Menu(*s, "Save &As");
  Set_File_Dialog_Hook({});
  ASSERT_EQ(Sight_File_Path, saved);
  Sights_File_Menu(*s, "&New Set");
  // The windows settle, as they have by the time a navigator types.
  App::Do_Events();
  Type_Altitude_Without_Return("403");
  ASSERT_TRUE(Is_True(Edit_Active));
  ::raise(SIGTERM);
  EXPECT_EQ(Run_Until_Ended(), 0);
  for (const fs::path& p : Kept(Sights_Recovery_Name)) fs::last_write_time(p, On_14_December_2026(15, 38, 27));

  Fresh_Sights();
  boxes_.clear();
  answers_ = {IDYES};
  Start();
  ASSERT_EQ(Titles(), std::vector<std::string>{"Unsaved Changes"});
  EXPECT_EQ(boxes_[0].Text,
            "Sights were not saved when Marivane ended at 15:38:27 GMT on 14 Dec 2026.\r\n"
            "They hold 1 sight: 12:00:00 40\u00b0 30'.0 on 13 Dec 2026.\r\n\n"
            "\"40\u00b0 30'.0\" was being typed into the altitude of sight 1 and had not been entered when Marivane ended: "
            "restored, it stands entered.\r\n\nRestore them?");
  ASSERT_NE(Sights_Form(), nullptr);
  EXPECT_EQ(Sight_File_Path, "");
  EXPECT_NEAR(Program_Sights.Sights[0].SextantAlt * 3437.74677078494, 40 * 60 + 30.0, 0.05);
  EXPECT_TRUE(Is_True(Sights_Changed));
}

// Whatever of the plan was being typed without Return when a termination
// signal ended the program (a cell of the plan, the departure or arrival
// field, the plan's speed or title, the Clocks' Ship Time while the voyage
// is reckoned by the plan): the next start's offer says what and where, and
// that it had not been entered (before, the plan came back with it entered
// and no word), and the plan taken back holds it. What was typed is a part
// of the copy of its own: the voyage file's bytes and the extra part are
// as a copy with nothing typed holds them. A value the plan refuses (a
// course on a row with no position past the last waypoint, which lies on
// no leg) is not in the copy, and the offer says nothing of it.
TEST_F(Ending, ThePlansOfferSaysWhatWasStillBeingTyped) {
  const std::string typed = " and had not been entered when Marivane ended: restored, it stands entered.";
  const std::string offer = "Voyage Plan \"" + plan_path_ + "\" was not saved when Marivane ended at 15:38:27 GMT on 14 Dec 2026.";
  // What the copy holds, as the offer tells it.
  const auto holds = [](const std::string& names, const char* departure = "12:00") {
    return "\r\nIt holds " + names + "; departure 14 Dec 2026 " + departure + " GMT.";
  };
  const std::string route = holds("3 waypoints: Falmouth, Ushant, La Coruna");
  const auto keys = [this](const std::string& k) {
    for (char c : k) Win().Simulate_Key(0, 0, static_cast<unsigned char>(c));
  };
  const auto hot_spot = [this](std::size_t spot) {
    const RECT r = Main_HotSpot_Rects.at(spot);
    Click(Win(), POINTAPI{(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2});
  };
  struct Case {
    const char* what;
    std::function<void()> type;
    std::string told;  // the offer, without its question
    std::function<bool()> entered;
    // The extra part's bytes beyond the row bytes: the digest of the
    // plan's file, which this run read (8 bytes), and the ship's time of
    // the Clocks not applied (a zone
    // of 4 bytes for each of the voyage's four days, 14 to 17 December:
    // 438 miles at 6 knots from noon on the 14th; their number, 4 bytes;
    // the flags, 1 byte).
    std::size_t beyond_rows = 8;
  };
  const Case cases[] = {
      {"a waypoint's description", [&] { Type_Description_Without_Return("KeepMe"); },
       offer + holds("3 waypoints: Falmouth, KeepMe, La Coruna") +
           "\r\n\n\"KeepMe\" was being typed into the description of row 1" + typed,
       [] { return Way_Points[1].Desc == "KeepMe"; }},
      {"a latitude",
       [&] {
         Click_Plan_Cell(2, 3);
         keys("4330");
       },
       offer + route + "\r\n\n\"43\u00b0 30'.00 N\" was being typed into the latitude of row 2" + typed,
       [] { return std::fabs(Way_Points[2].Lat * 57.2957795130823 - 43.5) < 1e-6; }},
      {"a leg's speed",
       [&] {
         Click_Plan_Cell(1, 5);
         keys("7");
       },
       offer + route + "\r\n\n\"7 Kts\" was being typed into the speed of row 1" + typed,
       [] { return Way_Points[1].Speed == 7.0F; }},
      {"the departure",
       [&] {
         Screen_Menu(Screen_Voyage);
         hot_spot(4);
         keys("08");
       },
       offer + holds("3 waypoints: Falmouth, Ushant, La Coruna", "08:00") +
           "\r\n\nThe departure date and time were being typed" + typed,
       [] { return std::fabs(Current_Plan.ETD - (9843.5 + 8.0 / 24)) < 1e-6; }},
      {"the plan's speed",
       [&] {
         Screen_Menu(Screen_Voyage);
         hot_spot(14);
         keys("7");
       },
       offer + route + "\r\n\n\"7\" was being typed into the plan's speed" + typed,
       [] { return Current_Plan.Speed == 7.0F; }},
      {"the plan's title",
       [&] {
         Screen_Menu(Screen_Voyage);
         const RECT t = NavPlan_Screen()->Engine().Title_Frame();
         Click(Win(), POINTAPI{(t.Left + t.Right) / 2, (t.Top + t.Bottom) / 2});
         keys("Biscay");
       },
       offer + holds("the plan \"Biscay\", 3 waypoints: Falmouth, Ushant, La Coruna") +
           "\r\n\n\"Biscay\" was being typed into the plan's title" + typed,
       [] { return Current_Plan.Name == "Biscay"; }},
      {"the Clocks' Ship Time",
       [&] {
         Screen_Menu(Screen_Voyage);
         File_Menu("D.R. by Plan");
         Screen_Menu(Screen_Clocks);
         Click_Clocks_Ship_Time(1);
         keys("1");
       },
       "The ship's time set in the Clocks for Voyage Plan \"" + plan_path_ +
           "\" was not applied to it when Marivane ended at 15:38:27 GMT on 14 Dec 2026." + route +
           "\r\n\n\"Z+1\" was being typed into the Ship Time of 15 Dec 2026 in the Clocks" + typed,
       [] { return Ship_Time_Shown().at(1) == "Z+1"; }, 8 + 4 * 4 + 4 + 1},
      {"a course the plan refuses",
       [&] {
         Type_Description("Landfall", 4);
         Click_Plan_Cell(4, 6);
         keys("200");
       },
       offer + holds("4 waypoints: Falmouth, Ushant, La Coruna, Landfall"),
       [] { return Way_Points.size() == 5 && Way_Points[4].Desc == "Landfall" && Way_Points[4].Course == 0.0F; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(home_.Recovery());
    User_Settings.DRMode = 0;
    Save_User_Dat();
    boxes_.clear();
    Start();
    c.type();
    ASSERT_TRUE(Edit_Holds_Typing());
    ::raise(SIGTERM);
    EXPECT_EQ(Run_Until_Ended(), 0);
    const std::vector<fs::path> kept = Kept(Plan_Recovery_Name);
    ASSERT_EQ(kept.size(), 1u);
    fs::last_write_time(kept[0], On_14_December_2026(15, 38, 27));
    const Recovery_Copy copy = Read_Copy(Plan_Recovery_Name);
    Voyage_File_Plan plan;
    std::string reason;
    ASSERT_TRUE(Decode_Voyage_File(copy.Bytes, plan, reason)) << reason;
    EXPECT_EQ(copy.Extra.size(), plan.Rows.size() + c.beyond_rows) << "the extra part, for " << plan.Rows.size() << " rows";

    answers_ = {IDYES};
    Start();
    ASSERT_EQ(Titles(), std::vector<std::string>{"Unsaved Changes"});
    EXPECT_EQ(boxes_[0].Text, c.told + "\r\n\nRestore it?");
    EXPECT_TRUE(c.entered()) << "what was typed was not taken back";
    w_->End_Without_Asking();
    w_.reset();
  }
}

// A plan whose file ends with what a copy once took for a typing behind it
// (the last name of its name list: a length of none and "MVTYPED\n", as a
// file made elsewhere may hold), changed and kept by a termination signal,
// is offered as a plan with nothing typed and taken back whole, its name
// list too (before, the copy's last 12 bytes were taken for a typing, and
// the plan was set aside as damaged).
TEST_F(Ending, APlanWhoseFileEndsAsATypingOnceDidIsTakenBackWhole) {
  const std::vector<std::string> names = {"Biscay", std::string("\0\0\0\0MVTYPED\n", 12)};
  std::vector<std::uint8_t> bytes;
  std::string reason;
  ASSERT_TRUE(Encode_Voyage_File(Current_Plan, Way_Points, names, bytes, reason)) << reason;
  testing::Write_Bytes(plan_path_, bytes);
  Start();
  ASSERT_EQ(Plan_Name_List, names);
  Type_Description("Ushant TSS");
  ::raise(SIGTERM);
  EXPECT_EQ(Run_Until_Ended(), 0);
  for (const fs::path& p : Kept(Plan_Recovery_Name)) fs::last_write_time(p, On_14_December_2026(15, 38, 27));

  Plan_Name_List.clear();
  answers_ = {IDYES};
  Start();
  ASSERT_EQ(Titles(), std::vector<std::string>{"Unsaved Changes"}) << All_Texts();
  EXPECT_EQ(boxes_[0].Text, "Voyage Plan \"" + plan_path_ +
                                "\" was not saved when Marivane ended at 15:38:27 GMT on 14 Dec 2026.\r\n"
                                "It holds 3 waypoints: Falmouth, Ushant TSS, La Coruna; departure 14 Dec 2026 12:00 GMT."
                                "\r\n\nRestore it?");
  EXPECT_EQ(Way_Points[1].Desc, "Ushant TSS");
  EXPECT_EQ(Plan_Name_List, names);
  EXPECT_TRUE(Is_True(Plan_Changed));
}

// A waypoint typed with a description and no position yet comes back with
// its position still blank, not at 0 degrees, 0 degrees.
TEST_F(Ending, AWaypointWithoutAPositionComesBackWithoutOne) {
  Start();
  Type_Description("Landfall", 3);
  ASSERT_TRUE(Way_Points[3].Lat_Blank && Way_Points[3].Longt_Blank);
  ::raise(SIGTERM);
  EXPECT_EQ(Run_Until_Ended(), 0);

  answers_ = {IDYES};
  Start();
  ASSERT_EQ(Titles(), std::vector<std::string>{"Unsaved Changes"});
  ASSERT_GT(Way_Points.size(), 3u);
  EXPECT_EQ(Way_Points[3].Desc, "Landfall");
  EXPECT_TRUE(Way_Points[3].Lat_Blank);
  EXPECT_TRUE(Way_Points[3].Longt_Blank);
  EXPECT_EQ(Way_Point_Texts[3][WPT_TEXT_LAT], "");
  EXPECT_EQ(Way_Point_Texts[3][WPT_TEXT_LONGT], "");
}

TEST_F(Ending, SightsTakenBackAreUnsavedInTheSightsWindow) {
  const float typed_alt = Type_Sight_Then_End_By_A_Signal();
  ASSERT_EQ(Kept(Sights_Recovery_Name).size(), 1u);
  EXPECT_TRUE(Kept(Plan_Recovery_Name).empty());

  Fresh_Sights();
  answers_ = {IDYES};
  Start();
  ASSERT_EQ(Titles(), std::vector<std::string>{"Unsaved Changes"});
  ASSERT_NE(Sights_Form(), nullptr);
  EXPECT_TRUE(Is_True(Sights_Changed));
  EXPECT_FLOAT_EQ(Program_Sights.Sights[0].SextantAlt, typed_alt);
  EXPECT_TRUE(Is_True(Program_Sights.Sights[0].InUse));
  // Still unsaved: its copy stays, in this run's folder.
  const std::vector<fs::path> taken = Kept(Sights_Recovery_Name);
  ASSERT_EQ(taken.size(), 1u);
  EXPECT_TRUE(testing::Claimed(taken[0].parent_path()));
  // Ended again: kept again, once.
  ::raise(SIGTERM);
  EXPECT_EQ(Run_Until_Ended(), 0);
  EXPECT_EQ(Kept(Sights_Recovery_Name).size(), 1u);
}

// Sights typed in Hobart while the zone followed the computer there, kept
// by a termination signal and taken back where the computer is on London
// time: the computer's clock at 13 December 2026 12:00 UT, 23:00 Z+11 in
// Hobart and 12:00 GMT in London (python3 zoneinfo). The program's zone follows the computer where
// it now runs, GMT at the sights' DR, whether there it followed the
// computer before or was set by hand (GMT) and the copy's settings are
// taken; the DR is the same instant. Where the zone was set by hand the
// program was left on Z+11 set by hand; and there No to the settings keeps
// the zone set by hand.
TEST_F(Ending, SightsTakenBackFromAZoneThatFollowedTheComputerFollowItWhereTheProgramRunsNow) {
  const std::int64_t now = Unix_Msecs_Of_J2000(J2000_Of_UTC(env_.Now));
  const struct {
    const char* what;
    bool london_follows;
    int settings_answer;  // where asked
    bool follows_after;
  } cases[] = {{"the zone following the computer in London", true, IDNO, true},
               {"the zone set by hand in London, the copy's settings taken", false, IDYES, true},
               {"the zone set by hand in London, the settings in force kept", false, IDNO, false}};
  for (const auto& c : cases) {
    const bool london_follows = c.london_follows;
    SCOPED_TRACE(c.what);
    std::error_code ec;
    fs::remove_all(home_.Recovery(), ec);  // the last case's copy
    testing_support::Fixed_Computer_Clock hobart, london;
    for (auto [clock, zone] : {std::pair{&hobart, "Australia/Hobart"}, std::pair{&london, "Europe/London"}}) {
      testing_support::Follow_Zone_Database(*clock, zone, now);
      clock->Now = env_.Now;
    }
    double dr = 0;
    {
      Seam_Binding<Computer_Clock> in_hobart(The_Computer, hobart);
      User_Settings.AutoTZ = VB_TRUE;
      ASSERT_EQ(Save_User_Dat(), "");
      Fresh_Sights();
      Type_Sight_Then_End_By_A_Signal();
      ASSERT_EQ(Kept(Sights_Recovery_Name).size(), 1u);
      dr = Program_Sights.DR.UTJD;
    }
    ASSERT_NEAR(dr, J2000_Of_UTC(env_.Now), 1.0 / 1440);
    Seam_Binding<Computer_Clock> in_london(The_Computer, london);
    User_Settings.AutoTZ = To_VB(london_follows);
    TZ_Bias = 0;
    ASSERT_EQ(Save_User_Dat(), "");
    Fresh_Sights();
    boxes_.clear();
    answers_ = {IDYES, c.settings_answer};  // taken back
    Start();
    ASSERT_NE(Sights_Form(), nullptr);
    EXPECT_NEAR(Program_Sights.DR.UTJD, dr, 1e-9);
    EXPECT_EQ(Is_True(User_Settings.AutoTZ), c.follows_after);
    EXPECT_EQ(TZ_Bias, 0);
    EXPECT_EQ(Program_Zone_At(dr), 0);
    EXPECT_EQ(Program_Zone_At(dr + 200), c.follows_after ? 60 : 0) << "July";
    w_->End_Without_Asking();
    w_.reset();
    Unload_Sights_Window();
  }
  User_Settings.AutoTZ = VB_FALSE;
}

// Nine sights typed on a screen 1600 pixels wide, which shows nine
// columns, then a termination signal. Started again on a screen 1280
// pixels wide (seven columns), the program takes the sights back: every
// one comes back into a column of its own, and the next signal keeps the
// nine again, the copy as it was.
TEST_F(Ending, SightsTakenBackOnANarrowerScreenAreEveryOneKept) {
  constexpr std::size_t Nine = 9;
  env_.Full_CX = 1600;
  Start();
  Screen_Menu(Screen_Sights);
  cSights* s = Sights_Form();
  ASSERT_NE(s, nullptr);
  ASSERT_EQ(s->N + 1, static_cast<std::int32_t>(Nine));
  for (std::size_t k = 0; k < Nine; ++k) {
    Click(*s, s->Alt_Rects[k]);
    for (char c : std::to_string(30 + k) + "120") s->window().Simulate_Key(c, 0, c);  // 30 deg 12'.0 and up
    Click(*s, s->Az_Rects[k]);
    for (char c : std::to_string(100 + 20 * k) + "0") s->window().Simulate_Key(c, 0, c);
  }
  s->window().Simulate_Key(VK_RETURN);
  ASSERT_TRUE(Is_True(Program_Sights.Sights[Nine - 1].AzSet));
  ::raise(SIGTERM);
  ASSERT_EQ(Run_Until_Ended(), 0);
  const Recovery_Copy first = Read_Copy(Sights_Recovery_Name);
  const Sight_File_Decoded kept = Decode_Sight_File(first.Bytes);
  ASSERT_TRUE(kept.Ok) << kept.Error;
  ASSERT_EQ(kept.File.Sights.size(), Nine);

  Fresh_Sights();
  env_.Full_CX = 1280;
  answers_ = {IDYES};
  Start();
  ASSERT_EQ(Titles(), std::vector<std::string>{"Unsaved Changes"});
  ASSERT_EQ(Calc_Last_Sight_Column(Screen_Width), 6);
  cSights* restored = Sights_Form();
  ASSERT_NE(restored, nullptr);
  ASSERT_EQ(Program_Sights.Sights.size(), Nine) << "sights of the copy were dropped";
  EXPECT_EQ(restored->N + 1, static_cast<std::int32_t>(Nine)) << "a sight taken back has no column";
  for (std::size_t k = 0; k < Nine; ++k) {
    EXPECT_TRUE(Is_True(Program_Sights.Sights[k].AltSet) && Is_True(Program_Sights.Sights[k].AzSet)) << k;
    EXPECT_NEAR(Program_Sights.Sights[k].SextantAlt * 3437.74677078494, (30.0 + k) * 60 + 12, 0.05) << k;
  }
  ::raise(SIGTERM);
  EXPECT_EQ(Run_Until_Ended(), 0);
  const Recovery_Copy again = Read_Copy(Sights_Recovery_Name);
  EXPECT_EQ(again.Bytes.size(), first.Bytes.size());
  EXPECT_TRUE(again.Bytes == first.Bytes) << "the copy was rewritten with other sights";
}

// Sights past a gap in the plan, taken back after a termination signal,
// show in the Sights window what the same sights show whenever their
// window opens: every column at a time the plan reckons no position for
// carries the DR warning sign, the empty columns (which hold the DR time)
// as well as the sight typed.
TEST_F(Ending, SightsTakenBackPastAGapInThePlanShowTheirDRWarningsAsTheirWindowDoes) {
  // The plan left at midnight, twelve hours before the program's time, on
  // its 17-hour leg to Ushant; D.R. by the plan.
  constexpr std::int32_t Longitude = 4;  // the plan's data column
  Current_Plan.ETD = 9842.5;
  std::vector<std::uint8_t> bytes;
  std::string reason;
  ASSERT_TRUE(Encode_Voyage_File(Current_Plan, Way_Points, {""}, bytes, reason)) << reason;
  std::ofstream(plan_path_, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  User_Settings.DRMode = 2;
  ASSERT_EQ(Save_User_Dat(), "");
  Start();
  // Ushant's longitude deleted: the first leg cannot be sailed, and the
  // plan has no position for the ship from the departure on.
  Screen_Menu(Screen_Voyage);
  cNavPlan* plan = NavPlan_Screen();
  ASSERT_NE(plan, nullptr);
  const std::vector<std::int32_t> ptr = plan->MyColmPtr();
  const auto column = static_cast<std::size_t>(std::find(ptr.begin(), ptr.end(), Longitude) - ptr.begin());
  const RECT c = plan->MyLabelsRect().at(1).at(column);
  Click(Win(), POINTAPI{25 + (c.Left + c.Right) / 2 - Main_First_Colm, Main_Data_Hot_Rect.Top + (c.Top + c.Bottom) / 2});
  Win().Simulate_Key(VK_DELETE);
  if (Is_True(Edit_Active)) Edit_End();
  ASSERT_TRUE(Position_Is_Blank(Way_Points[1]));
  Type_Sight();
  ASSERT_TRUE(Is_True(Program_Sights.DR_Warnings.at(0)));
  ::raise(SIGTERM);
  EXPECT_EQ(Run_Until_Ended(), 0);

  // The columns whose warning sign the Sights window shows.
  auto signs_shown = [](cSights& s) {
    // Every column in view.
    s.window().Set_Client_Size(s.Sight_DR_Warning_Rects.back().Right + 40, 700);
    EXPECT_GT(s.window().Client_Width(), s.Sight_DR_Warning_Rects.back().Right);
    s.window().Invalidate();
    s.window().Paint_Now();
    const Bitmap shown = s.window().Surface();
    std::vector<bool> signs;
    for (const RECT& r : s.Sight_DR_Warning_Rects) {
      int yellow = 0;
      for (int y = r.Top - s.Scroll_Y(); y < r.Bottom - s.Scroll_Y(); ++y)
        for (int x = r.Left - s.Scroll_X(); x < r.Right - s.Scroll_X(); ++x)
          yellow += shown.Colour_At(x, y) == RGB(255, 255, 0);
      signs.push_back(yellow > 20);
    }
    return signs;
  };
  Fresh_Sights();
  answers_ = {IDYES, IDYES};
  Start();
  ASSERT_EQ(Titles(), (std::vector<std::string>{"Unsaved Changes", "Unsaved Changes"}));
  ASSERT_TRUE(Position_Is_Blank(Way_Points[1]));
  cSights* restored = Sights_Form();
  ASSERT_NE(restored, nullptr);
  ASSERT_TRUE(restored->DR_Time_Warning);  // the DR time is past the gap too
  const std::vector<bool> taken_back = signs_shown(*restored);
  ASSERT_EQ(taken_back.size(), Program_Sights.Sights.size());
  EXPECT_TRUE(taken_back[0]);

  // The same sights in their window opened again.
  ASSERT_TRUE(restored->window().Close());
  Screen_Menu(Screen_Sights);
  cSights* reopened = Sights_Form();
  ASSERT_NE(reopened, nullptr);
  const std::vector<bool> opened = signs_shown(*reopened);
  EXPECT_EQ(opened, std::vector<bool>(opened.size(), true));
  EXPECT_EQ(taken_back, opened);

  // And saved to a file, then opened from it in the window.
  const std::string file = (root_ / "Past the gap.Sight").string();
  Set_File_Dialog_Hook([&file](const File_Dialog_Request&) { return file; });
  Sights_File_Menu(*reopened, "Save &As");
  ASSERT_TRUE(fs::exists(file));
  Sights_File_Menu(*reopened, "&Open");
  Set_File_Dialog_Hook({});
  ASSERT_EQ(Sight_File_Path, file);
  EXPECT_EQ(signs_shown(*reopened), opened);
}

// An altitude typed alone, the Sights window closed: File > Exit asks before
// the altitude is lost, and a termination signal keeps it.
TEST_F(Ending, AnAltitudeTypedAloneIsAskedForAtExitAndKeptByASignal) {
  Start();
  Screen_Menu(Screen_Sights);
  cSights* s = Sights_Form();
  ASSERT_NE(s, nullptr);
  Click(*s, s->Alt_Rects[0]);
  for (char k : std::string("35120")) s->window().Simulate_Key(k, 0, k);  // 35 deg 12'.0
  s->window().Simulate_Key(VK_RETURN);
  ASSERT_TRUE(Is_True(Program_Sights.Sights[0].AltSet));
  ASSERT_FALSE(Is_True(Program_Sights.Sights[0].AzSet));
  const float typed_alt = Program_Sights.Sights[0].SextantAlt;
  ASSERT_TRUE(s->window().Close());

  Sight_File_Decoded kept;
  ASSERT_NO_FATAL_FAILURE(Exit_Asks_And_A_Signal_Keeps_The_Sights(kept));
  EXPECT_FLOAT_EQ(kept.File.Sights[0].SextantAlt, typed_alt);
  EXPECT_TRUE(Is_True(kept.File.Sights[0].AltSet));
}

// The DR time typed alone, no sight entered: the sight file keeps the DR,
// so the sights are unsaved. The window closed and opened again still shows
// it, File > Exit asks before it is lost, and a termination signal keeps it.
TEST_F(Ending, ADrTimeTypedAloneIsAskedForAtExitAndKeptByASignal) {
  Start();
  Screen_Menu(Screen_Sights);
  cSights* s = Sights_Form();
  ASSERT_NE(s, nullptr);
  const double opened_at = Program_Sights.DR.UTJD;
  RECT r = s->MyDates.MyHourLabel();
  Offset_Rect(r, 0, s->Fix_Label_Rect.Top);
  Click(*s, r);
  const int hour = s->MyDates.DateGet("Hour") == 4 ? 5 : 4;
  for (char k : "0" + std::to_string(hour)) s->window().Simulate_Key(k, 0, k);
  if (Is_True(Edit_Active)) s->window().Simulate_Key(VK_RETURN);
  ASSERT_EQ(s->MyDates.DateGet("Hour"), hour);
  const double typed = Program_Sights.DR.UTJD;
  ASSERT_NE(typed, opened_at);
  EXPECT_TRUE(Is_True(Sights_Changed)) << "a DR time typed left the sights saved";
  ASSERT_TRUE(s->window().Close());
  Screen_Menu(Screen_Sights);
  ASSERT_NE(Sights_Form(), nullptr);
  EXPECT_EQ(Program_Sights.DR.UTJD, typed) << "opened again, the window dropped the DR time typed";
  ASSERT_TRUE(Sights_Form()->window().Close());

  Sight_File_Decoded kept;
  ASSERT_NO_FATAL_FAILURE(Exit_Asks_And_A_Signal_Keeps_The_Sights(kept));
  EXPECT_EQ(kept.File.DR.UTJD, typed);
  EXPECT_EQ(kept.File.DR.Hour, hour);
}

// Ship's time typed in the Clocks and not applied to the plan is work
// like any other. The default plan (Falmouth, Ushant, La Coruna in GMT)
// reckoned by, and 1 typed into the first day's Ship Time: File > Exit
// asks before it is lost, and so does the desktop session's end (Cancel
// keeps the program); a termination signal keeps it in the plan's
// recovery copy, the plan's file untouched; the next start offers it and
// takes it back, the Clocks showing it still to be applied; File > Exit
// then answered Yes applies it, and the plan, now holding it, is offered
// for saving in its turn. File > Exit ended the program at once, a signal kept
// nothing, and the next start showed GMT again.
TEST_F(Ending, ShipTimeTypedInTheClocksIsAskedForAtExitAndKeptByASignal) {
  Start();
  ASSERT_NO_FATAL_FAILURE(Type_Ship_Time("1"));
  const std::vector<std::string> typed = Ship_Time_Shown();
  ASSERT_FALSE(typed.empty());
  ASSERT_EQ(typed, std::vector<std::string>(typed.size(), "Z+1"));
  ASSERT_FALSE(Is_True(Plan_Changed));

  answers_ = {IDCANCEL};
  File_Menu("E&xit");
  ASSERT_EQ(Titles(), std::vector<std::string>{"Exiting"}) << "File > Exit ended without asking";
  EXPECT_EQ(boxes_[0].Text, Ship_Time_Text);
  EXPECT_EQ(boxes_[0].Style & 0xF, MB_YESNOCANCEL);
  ASSERT_TRUE(w_->Form().Loaded());
  boxes_.clear();
  answers_ = {IDCANCEL};
  EXPECT_FALSE(App::Simulate_Session_End(true));
  ASSERT_EQ(Titles(), std::vector<std::string>{"Exiting"}) << "the session's end did not ask";
  EXPECT_EQ(boxes_[0].Text, Ship_Time_Text);
  ASSERT_TRUE(w_->Form().Loaded());

  boxes_.clear();
  ::raise(SIGTERM);
  EXPECT_EQ(Run_Until_Ended(), 0);
  EXPECT_TRUE(boxes_.empty());
  EXPECT_EQ(Read_Bytes(plan_path_), saved_plan_);
  ASSERT_EQ(Kept(Plan_Recovery_Name).size(), 1u) << "the ship's time was not kept";
  EXPECT_EQ(Read_Copy(Plan_Recovery_Name).File, plan_path_);

  answers_ = {IDYES};
  Start();
  ASSERT_EQ(Titles(), std::vector<std::string>{"Unsaved Changes"});
  const std::string offer = "The ship's time set in the Clocks for Voyage Plan \"" + plan_path_ +
                            "\" was not applied to it when Marivane ended at ";
  EXPECT_EQ(boxes_[0].Text.substr(0, offer.size()), offer) << boxes_[0].Text;
  EXPECT_EQ(Current_Kind, "Clox");
  EXPECT_EQ(Ship_Time_Shown(), typed) << "the ship's time was not taken back";
  EXPECT_FALSE(Is_True(Plan_Changed)) << "the plan is as its file holds it";

  boxes_.clear();
  answers_ = {IDYES, IDCANCEL};
  File_Menu("E&xit");
  ASSERT_EQ(Titles(), (std::vector<std::string>{"Exiting", "Exiting"}));
  EXPECT_EQ(boxes_[0].Text, Ship_Time_Text);
  EXPECT_EQ(boxes_[1].Text, Save_Changes_To(plan_path_));
  ASSERT_TRUE(w_->Form().Loaded());
  EXPECT_TRUE(Is_True(Plan_Changed));
  for (const Way_Point& w : Way_Points) {
    if (Is_True(w.Initialised)) {
      EXPECT_EQ(w.Zone, 60) << w.Desc;
    }
  }
  // The plan holds it: saved, nothing is left to ask about.
  Screen_Menu(Screen_Voyage);
  File_Menu("&Save");
  EXPECT_FALSE(Is_True(Plan_Changed));
  boxes_.clear();
  ASSERT_TRUE(Win().Close());
  EXPECT_TRUE(boxes_.empty()) << All_Texts();
  w_.reset();
  EXPECT_TRUE(Kept(Plan_Recovery_Name).empty());
}

// Ship's time applied at Exit is kept as the navigator chooses: 1 typed into
// the Clocks, then File > Exit (or the desktop session's end) with Return
// to each question applies it, and keeps the program running with the plan
// that holds it, its file as it was; Yes to both saves the plan with it,
// and the next start shows it; every other answer leaves the plan and the
// next start as the navigator said. The second question was "Voyage Plan
// has been changed / Abandon changes?", whose Return threw away what the
// first had just applied, and the next start showed GMT; then its Return
// wrote the plan over its file.
TEST_F(Ending, ShipTimeAppliedAtExitIsKeptAsTheNavigatorAnswers) {
  struct Answers {
    const char* what;
    std::vector<int> buttons;  // none: Return to each
    bool by_the_session;
    std::vector<std::string> asked;  // the questions' texts
    bool ended;
    const char* next_start;  // the Clocks' zone at the next start, every day
  };
  const Answers cases[] = {
      {"Return to each", {}, false, {Ship_Time_Text, Save_Changes_To(plan_path_)}, false, nullptr},
      {"Return to each at the session's end", {}, true, {Ship_Time_Text, Save_Changes_To(plan_path_)}, false, nullptr},
      {"Yes to each", {IDYES, IDYES}, false, {Ship_Time_Text, Save_Changes_To(plan_path_)}, true, "Z+1"},
      {"Yes, then No", {IDYES, IDNO}, false, {Ship_Time_Text, Save_Changes_To(plan_path_)}, true, "GMT"},
      {"Yes, then Cancel", {IDYES, IDCANCEL}, false, {Ship_Time_Text, Save_Changes_To(plan_path_)}, false, nullptr},
      {"No", {IDNO}, false, {Ship_Time_Text}, true, "GMT"},
      {"Cancel", {IDCANCEL}, false, {Ship_Time_Text}, false, nullptr},
  };
  for (const Answers& c : cases) {
    SCOPED_TRACE(c.what);
    Start();
    ASSERT_NO_FATAL_FAILURE(Type_Ship_Time("1"));
    boxes_.clear();
    answers_ = c.buttons;
    if (c.by_the_session) {
      EXPECT_EQ(App::Simulate_Session_End(true), c.ended);
      if (c.ended) {
        EXPECT_EQ(Run_Until_Ended(), 0);
      }
    } else {
      File_Menu("E&xit");
    }
    std::vector<std::string> asked;
    for (const Message_Box_Request& b : boxes_) {
      asked.push_back(b.Text);
      EXPECT_EQ(b.Title, Exit_Title);
      EXPECT_EQ(b.Style & 0xF, MB_YESNOCANCEL) << b.Text;
    }
    EXPECT_EQ(asked, c.asked);
    if (!c.ended) {
      ASSERT_TRUE(w_ && w_->Form().Loaded()) << "the program ended";
      // What the answers kept is still in hand: applied, or still to apply.
      EXPECT_EQ(Ship_Time_Shown(), std::vector<std::string>(Ship_Time_Shown().size(), "Z+1"));
      EXPECT_EQ(Read_Bytes(plan_path_), saved_plan_);
      // Closed, letting it go.
      answers_ = {Ship_Time_Unapplied() ? IDNO : IDOK};
      ASSERT_TRUE(Win().Close());
      w_.reset();
      continue;
    }
    if (w_) {
      ASSERT_FALSE(w_->Form().Loaded()) << "the program did not end";
      w_.reset();
    }
    EXPECT_TRUE(Kept(Plan_Recovery_Name).empty());
    boxes_.clear();
    answers_.clear();
    Start();
    EXPECT_TRUE(boxes_.empty()) << All_Texts();
    ASSERT_EQ(User_Settings.DRMode, DR_Mode_Plan);
    Screen_Menu(Screen_Clocks);
    const std::vector<std::string> zones = Ship_Time_Shown();
    ASSERT_FALSE(zones.empty());
    EXPECT_EQ(zones, std::vector<std::string>(zones.size(), c.next_start)) << "at the next start";
    EXPECT_FALSE(Is_True(Plan_Changed));
    if (std::string(c.next_start) == "GMT") {
      EXPECT_EQ(Read_Bytes(plan_path_), saved_plan_);
    }
    w_->End_Without_Asking();
    w_.reset();
    std::ofstream(plan_path_, std::ios::binary).write(reinterpret_cast<const char*>(saved_plan_.data()),
                                                      static_cast<std::streamsize>(saved_plan_.size()));
  }
}

// A recovery copy of ship's time alone, taken back, goes as soon as its
// work is settled otherwise than by a save, the plan itself unchanged: the
// zones taken from the plan again (Take Ship Time from Plan), or let go
// (answered No as Do not D.R., Options > Position or Remove as Default
// leaves the plan). It stayed until the program ended, so that a
// crash before then offered the settled ship's time again.
TEST_F(Ending, ACopyOfShipTimeTakenBackGoesOnceTakenFromThePlan) {
  ASSERT_NO_FATAL_FAILURE(Ship_Time_Taken_Back());
  File_Menu("&Take Ship Time from Plan");
  EXPECT_EQ(Ship_Time_Shown().front(), "GMT");
  EXPECT_TRUE(Kept(Plan_Recovery_Name).empty()) << "the settled ship's time would be offered again after a crash";
}

TEST_F(Ending, ACopyOfShipTimeTakenBackGoesOnceLetGo) {
  struct Letting_Go {
    const char* what;
    std::function<void()> answered_no;
  };
  // Remove as Default last: the default plan goes with it.
  const Letting_Go ways[] = {
      {"Do not D.R.", [this] { File_Menu("Do not D.R."); }},
      {"Options > Position > Fix Position",
       [this] {
         testing::Drive_Options(Win(), "Position",
                                [](Options_Dialog& d) { testing::Press_On_Page(d, d.Fix_Radio_Rect()); });
       }},
      {"Remove as Default", [this] { File_Menu("&Remove as Default"); }}};
  for (const Letting_Go& way : ways) {
    SCOPED_TRACE(way.what);
    ASSERT_NO_FATAL_FAILURE(Ship_Time_Taken_Back());
    Screen_Menu(Screen_Voyage);
    boxes_.clear();
    answers_ = {IDNO};
    way.answered_no();
    ASSERT_EQ(Titles(), std::vector<std::string>{Ship_Time_Title});
    EXPECT_EQ(User_Settings.DRMode, DR_Mode_Fixed);
    EXPECT_TRUE(Kept(Plan_Recovery_Name).empty()) << "the ship's time let go would be offered again after a crash";
    Close();
  }
}

// A plan changed and ship's time set in the Clocks for it, neither saved
// nor applied, are kept in one copy by a termination signal, and the next
// start offers them together and takes both back.
TEST_F(Ending, APlanChangedWithShipTimeNotAppliedIsKeptAndTakenBackWhole) {
  Start();
  Type_Description("Ushant TSS");
  ASSERT_NO_FATAL_FAILURE(Type_Ship_Time("1"));
  const std::vector<std::string> typed = Ship_Time_Shown();
  ::raise(SIGTERM);
  EXPECT_EQ(Run_Until_Ended(), 0);
  ASSERT_EQ(Kept(Plan_Recovery_Name).size(), 1u);
  for (const fs::path& p : Kept(Plan_Recovery_Name)) fs::last_write_time(p, On_14_December_2026(15, 38, 27));

  answers_ = {IDYES};
  Start();
  ASSERT_EQ(Titles(), std::vector<std::string>{"Unsaved Changes"});
  EXPECT_EQ(boxes_[0].Text, "Voyage Plan \"" + plan_path_ +
                                "\" was not saved when Marivane ended at 15:38:27 GMT on 14 Dec 2026, and the "
                                "ship's time set in the Clocks was not applied to it.\r\n"
                                "It holds 3 waypoints: Falmouth, Ushant TSS, La Coruna; departure 14 Dec 2026 12:00 GMT."
                                "\r\n\nRestore them?");
  EXPECT_EQ(Way_Points[1].Desc, "Ushant TSS");
  EXPECT_TRUE(Is_True(Plan_Changed));
  EXPECT_EQ(Current_Kind, "Clox");
  EXPECT_EQ(Ship_Time_Shown(), typed);
}

// Ship's time typed in the Clocks and not applied goes with the plan it
// was set for, and with the voyage reckoned by it: the commands that
// replace the plan, or reckon the voyage by it no more, ask first, as they
// ask about the plan's own changes. Cancel keeps the plan, the reckoning
// and the ship's time; No lets the ship's time go, and the command goes
// on. File > New and Do not D.R. dropped it without a word.
TEST_F(Ending, ShipTimeTypedInTheClocksIsAskedForBeforeThePlanIsLeft) {
  struct Command {
    const char* caption;
    const char* title;
  };
  for (const Command& c : {Command{"&New", New_Plan_Title}, Command{"Do not D.R.", Ship_Time_Title}}) {
    SCOPED_TRACE(c.caption);
    Start();
    ASSERT_NO_FATAL_FAILURE(Type_Ship_Time("1"));
    Screen_Menu(Screen_Voyage);
    boxes_.clear();
    answers_ = {IDCANCEL};
    File_Menu(c.caption);
    ASSERT_EQ(Titles(), std::vector<std::string>{c.title}) << "the ship's time went without a question";
    EXPECT_EQ(boxes_[0].Text, Ship_Time_Text);
    EXPECT_EQ(Way_Points[1].Desc, "Ushant");
    EXPECT_EQ(User_Settings.DRMode, DR_Mode_Plan);
    Screen_Menu(Screen_Clocks);
    EXPECT_EQ(Ship_Time_Shown().front(), "Z+1");

    boxes_.clear();
    answers_ = {IDNO};
    Screen_Menu(Screen_Voyage);
    File_Menu(c.caption);
    EXPECT_EQ(Titles(), std::vector<std::string>{c.title});
    EXPECT_EQ(User_Settings.DRMode, DR_Mode_Fixed) << "the command did not go on";
    Close();
  }
}

TEST_F(Ending, TheSessionsEndAsksTheExitQuestionsWhenItMayAndKeepsTheWorkWhenItMayNot) {
  Start();
  Type_Description("Ushant TSS");
  // The navigator keeps the program: the session is asked to go on.
  answers_ = {IDCANCEL};
  EXPECT_FALSE(App::Simulate_Session_End(true));
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].Title, "Exiting");
  EXPECT_EQ(boxes_[0].Text, "Voyage Plan has been changed\r\n\nAbandon changes?\n");
  EXPECT_TRUE(w_->Form().Loaded());
  // Nobody may be asked: the copy is there at once, before anything ends.
  ASSERT_TRUE(App::Simulate_Session_End(false));
  EXPECT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(Kept(Plan_Recovery_Name).size(), 1u);
  EXPECT_EQ(Run_Until_Ended(), 0);
  EXPECT_EQ(App::Ended_By(), App::Loop_End::Session);
  EXPECT_EQ(Kept(Plan_Recovery_Name).size(), 1u);

  // Next time the navigator lets the changes go: nothing is kept.
  answers_ = {IDNO, IDOK};
  Start();
  EXPECT_TRUE(Kept(Plan_Recovery_Name).empty());  // declined
  Type_Description("Ushant TSS");
  ASSERT_TRUE(App::Simulate_Session_End(true));
  EXPECT_EQ(Run_Until_Ended(), 0);
  EXPECT_EQ(boxes_.back().Text, "Voyage Plan has been changed\r\n\nAbandon changes?\n");
  EXPECT_TRUE(Kept(Plan_Recovery_Name).empty());
  EXPECT_EQ(Read_Bytes(plan_path_), saved_plan_);
}

// Two windows of one user: the plan changed in one, which a signal ends;
// the other, with nothing unsaved, closed by File > Exit. The first one's
// copy stays, and the next start offers it, once.
TEST_F(Ending, FileExitInAWindowWithNothingUnsavedLeavesTheCopyOfAnother) {
  testing::Program_Process other(root_);
  Start_Other_With_Unsaved_Plan(other, "Ushant TSS");
  Start();
  testing::Expect_Exit(other.Terminate(), 0);
  ASSERT_EQ(testing::Descriptions_In(Kept(Plan_Recovery_Name)), std::vector<std::string>{"Ushant TSS"});

  File_Menu("E&xit");
  EXPECT_TRUE(w_->Closed());
  EXPECT_TRUE(boxes_.empty());
  EXPECT_EQ(testing::Descriptions_In(Kept(Plan_Recovery_Name)), std::vector<std::string>{"Ushant TSS"});
  w_.reset();

  answers_ = {IDYES};
  Start();
  EXPECT_EQ(Titles(), std::vector<std::string>{"Unsaved Changes"});
  EXPECT_EQ(Way_Points[1].Desc, "Ushant TSS");
  EXPECT_TRUE(Is_True(Plan_Changed));
  // Unsaved still: the copy stays, now this run's.
  const std::vector<fs::path> taken = Kept(Plan_Recovery_Name);
  EXPECT_EQ(testing::Descriptions_In(taken), std::vector<std::string>{"Ushant TSS"});
  EXPECT_TRUE(!taken.empty() && testing::Claimed(taken[0].parent_path()));
}

// A window whose copy is kept while it still runs (the desktop session's
// end that may not ask) never has it offered to another window started
// meanwhile: the copy is still its own when it ends.
TEST_F(Ending, TheCopyOfAWindowStillRunningIsNotOfferedToAnother) {
  Start();
  Type_Description("Ushant TSS");
  ASSERT_TRUE(App::Simulate_Session_End(false));
  ASSERT_EQ(testing::Descriptions_In(Kept(Plan_Recovery_Name)), std::vector<std::string>{"Ushant TSS"});

  // The other window has sights of an earlier run to take back: once they
  // are taken, it has offered all it found.
  testing::Program_Process other(root_);
  other.Start_With_Unsaved(home_.Recovery(), Sights_Recovery_Name, testing::Sights_Copy(User_Settings));
  EXPECT_EQ(testing::Descriptions_In(Kept(Plan_Recovery_Name)), std::vector<std::string>{"Ushant TSS"});
  testing::Expect_Exit(other.Terminate(), 0);

  EXPECT_EQ(Run_Until_Ended(), 0);
  EXPECT_EQ(testing::Descriptions_In(Kept(Plan_Recovery_Name)), std::vector<std::string>{"Ushant TSS"});
  EXPECT_EQ(Kept(Sights_Recovery_Name).size(), 1u);
  EXPECT_TRUE(boxes_.empty());
}

// The plans of two windows ended by signals are both offered at the next
// start, each once. The first taken back is work in hand not yet saved:
// taking back the second asks first, and Cancel keeps that copy for the
// start after.
TEST_F(Ending, ThePlansOfTwoEndedWindowsAreEachOfferedAndNeitherIsLostUnasked) {
  testing::Program_Process a(root_), b(root_);
  Start_Other_With_Unsaved_Plan(a, "Ushant TSS");
  Start_Other_With_Unsaved_Plan(b, "Ushant light");
  testing::Expect_Exit(a.Terminate(), 0);
  testing::Expect_Exit(b.Terminate(), 0);
  ASSERT_EQ(Kept(Plan_Recovery_Name).size(), 2u);

  answers_ = {IDYES, IDYES, IDCANCEL, IDOK};
  Start();
  ASSERT_GE(boxes_.size(), 3u);
  EXPECT_EQ(boxes_[0].Title, "Unsaved Changes");
  EXPECT_EQ(boxes_[1].Title, "Unsaved Changes");
  EXPECT_EQ(boxes_[2].Text, Save_Changes_To(plan_path_));
  const std::string taken = Way_Points[1].Desc;
  const std::string other = taken == "Ushant TSS" ? "Ushant light" : "Ushant TSS";
  EXPECT_TRUE(taken == "Ushant TSS" || taken == "Ushant light") << taken;
  // The one taken back, in this run's folder, and the other where it was.
  EXPECT_EQ(testing::Descriptions_In(Kept(Plan_Recovery_Name)), (std::vector<std::string>{"Ushant TSS", "Ushant light"}));
  EXPECT_EQ(Read_Bytes(plan_path_), saved_plan_);

  // The navigator lets the first go; the second is offered once more.
  answers_ = {IDOK};
  ASSERT_TRUE(Win().Close());
  w_.reset();
  boxes_.clear();
  answers_ = {IDYES};
  Start();
  EXPECT_EQ(Titles(), std::vector<std::string>{"Unsaved Changes"});
  EXPECT_EQ(Way_Points[1].Desc, other);
  EXPECT_EQ(testing::Descriptions_In(Kept(Plan_Recovery_Name)), std::vector<std::string>{other});
}

// Windows ended within a minute of each other (one log-out) are offered
// the newest first, each named to the second it was kept, in the
// program's zone: whichever began first, the one left last comes first.
TEST_F(Ending, CopiesKeptWithinAMinuteAreOfferedTheNewestFirstNamedToTheSecond) {
  struct Kept_Copy {
    const char* run;  // named from when it began
    const char* description;
    int second;  // kept at 21:36 and this many seconds, 14 December 2026 UT
  };
  struct Case {
    const char* what;
    Kept_Copy first_begun, last_begun;
  };
  const Case cases[] = {
      {"the window begun first ended first",
       {"run-20261214T213000Z-11", "Ushant TSS", 5},
       {"run-20261214T213500Z-12", "Ushant light", 40}},
      {"the window begun first ended last",
       {"run-20261214T213000Z-11", "Ushant TSS", 40},
       {"run-20261214T213500Z-12", "Ushant light", 5}},
  };
  auto text = [&](const Kept_Copy& k) {
    return "Voyage Plan \"" + plan_path_ + "\" was not saved when Marivane ended at 21:36:" +
           (k.second < 10 ? "0" : "") + std::to_string(k.second) + " GMT on 14 Dec 2026.\r\nIt holds 3 waypoints: Falmouth, " +
           k.description + ", La Coruna; departure 14 Dec 2026 12:00 GMT.\r\n\nRestore it?";
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(home_.Recovery());
    for (const Kept_Copy& k : {c.first_begun, c.last_begun}) {
      const fs::path copy = home_.Recovery() / k.run / Plan_Recovery_Name;
      testing::Write_Bytes(copy.parent_path() / Claim_File_Name, {});
      testing::Write_Bytes(copy, Plan_Copy(k.description));
      fs::last_write_time(copy, On_14_December_2026(21, 36, k.second));
    }
    const Kept_Copy& newest = c.first_begun.second > c.last_begun.second ? c.first_begun : c.last_begun;
    const Kept_Copy& oldest = &newest == &c.first_begun ? c.last_begun : c.first_begun;
    boxes_.clear();
    answers_ = {IDYES, IDNO};
    Start();
    ASSERT_EQ(Titles(), std::vector<std::string>(2, "Unsaved Changes")) << All_Texts();
    EXPECT_EQ(boxes_[0].Text, text(newest));
    EXPECT_EQ(boxes_[1].Text, text(oldest));
    EXPECT_EQ(Way_Points[1].Desc, newest.description);
    EXPECT_EQ(testing::Descriptions_In(Kept(Plan_Recovery_Name)), std::vector<std::string>{newest.description});
    Close();
  }
}

// A copy linked under a second name into another run's folder (a backup
// that keeps links, a hand at the shell) is one copy: offered once, and
// whatever the answer, no later start finds it under the other name.
TEST_F(Ending, ACopyLinkedIntoASecondRunsFolderIsOfferedOnce) {
  for (const int answer : {IDYES, IDNO}) {
    SCOPED_TRACE(answer == IDYES ? "taken back" : "let go of");
    fs::remove_all(home_.Recovery());
    const fs::path first = Ended_Run(home_.Recovery(), Plan_Recovery_Name, Plan_Copy("Ushant TSS"));
    const fs::path second = home_.Recovery() / "run-20261214T154000Z-4343";
    testing::Write_Bytes(second / Claim_File_Name, {});
    fs::create_hard_link(first / Plan_Recovery_Name, second / Plan_Recovery_Name);
    Expect_Offered_Once(answer);
  }
}

// A copy taken back from the temporary folder moves into the data folder;
// on another file system it is written there, then removed where it was.
// A run ended between the two (killed outright, a power cut) leaves the
// copy in both, whether or not the time it was kept was put on the new one
// yet: the next start offers it once, and whatever the navigator answers,
// no copy of it is left to be offered again.
TEST_F(Ending, ACopyWhoseMoveWasCutShortIsOfferedOnce) {
  for (const bool kept_time_moved : {true, false})
    for (const int answer : {IDYES, IDNO}) {
      SCOPED_TRACE(std::string(kept_time_moved ? "the time it was kept moved with it" : "written anew") +
                   (answer == IDYES ? ", taken back" : ", let go of"));
      fs::remove_all(home_.Recovery());
      fs::remove_all(home_.Temp());
      const std::vector<std::uint8_t> copy = Plan_Copy("Ushant TSS");
      const fs::path from = Ended_Run(home_.Temp() / "Recovery", Plan_Recovery_Name, copy);
      fs::last_write_time(from / Plan_Recovery_Name, On_14_December_2026(15, 38, 27));
      const fs::path to = home_.Recovery() / "run-20261214T160000Z-4343";
      testing::Write_Bytes(to / Claim_File_Name, {});
      testing::Write_Bytes(to / Plan_Recovery_Name, copy);
      if (kept_time_moved) fs::last_write_time(to / Plan_Recovery_Name, On_14_December_2026(15, 38, 27));
      Expect_Offered_Once(answer);
    }
}

// A copy kept anew is written into the first folder that takes it, and
// then the one kept before goes. The data folder could not take the one
// before (a file stood where its folder for copies should be), so it went
// to the cache folder; the new one goes to the data folder: a run killed
// between the two leaves both. The next start offers the work once, as it
// was kept last, and whatever the navigator answers, no copy of it is
// left. So for a run that kept its work twice (at the session's end, with
// nobody to ask, then as it ended) and for one that took back an earlier
// run's work and kept it anew.
TEST_F(Ending, WorkKeptAnewInAnotherFolderIsOfferedOnceAsLastKept) {
  for (const bool taken_back : {false, true})
    for (const int answer : {IDYES, IDNO}) {
      SCOPED_TRACE(std::string(taken_back ? "taken back, then kept anew" : "kept twice by its run") +
                   (answer == IDYES ? ", taken back" : ", let go of"));
      for (const fs::path& p : {home_.Recovery(), home_.Cache(), home_.Temp()}) fs::remove_all(p);
      testing::Write_Bytes(home_.Recovery(), {'x'});
      Start();
      Type_Description("Ushant TSS");
      if (taken_back) {
        ::raise(SIGTERM);
        ASSERT_EQ(Run_Until_Ended(), 0);
        // The data folder is not used, the copy was kept elsewhere: Yes.
        answers_ = {IDOK, IDOK, IDYES};
        Start();
        ASSERT_EQ(Way_Points[1].Desc, "Ushant TSS") << All_Texts();
      } else {
        ASSERT_TRUE(App::Simulate_Session_End(false));
      }
      const std::vector<fs::path> before = Kept(Plan_Recovery_Name, home_.Cache());
      ASSERT_EQ(testing::Descriptions_In(before), std::vector<std::string>{"Ushant TSS"});
      const std::vector<std::uint8_t> before_bytes = Read_Bytes(before[0].string());
      const fs::file_time_type before_kept = fs::last_write_time(before[0]);

      // The data folder takes copies again; the work goes on, and ends.
      fs::remove(home_.Recovery());
      Type_Description("Ushant light");
      if (taken_back) ::raise(SIGTERM);  // else the session's end ends it
      ASSERT_EQ(Run_Until_Ended(), 0);
      ASSERT_EQ(testing::Descriptions_In(Kept(Plan_Recovery_Name)), std::vector<std::string>{"Ushant light"});
      ASSERT_TRUE(Kept(Plan_Recovery_Name, home_.Cache()).empty());
      // Killed between the two, the run would have left the copy before
      // where it was, in its folder there.
      testing::Write_Bytes(before[0].parent_path() / Claim_File_Name, {});
      testing::Write_Bytes(before[0], before_bytes);
      fs::last_write_time(before[0], before_kept);
      Expect_Offered_Once(answer, "Ushant light");
    }
}

// Only a later copy of a run's own work stands for an earlier one: of two
// windows ended together, one that kept its work twice (at the session's
// end, then as it ended) and another that kept its own once, each plan is
// offered.
TEST_F(Ending, AnotherRunsWorkIsOfferedBesideWorkKeptTwice) {
  testing::Program_Process other(root_);
  Start_Other_With_Unsaved_Plan(other, "Ushant light");
  Start();
  Type_Description("Ushant TSS");
  ASSERT_TRUE(App::Simulate_Session_End(false));
  Type_Description("Ushant TSS west");
  testing::Expect_Exit(other.Terminate(), 0);
  ASSERT_EQ(Run_Until_Ended(), 0);
  ASSERT_EQ(testing::Descriptions_In(Kept(Plan_Recovery_Name)),
            (std::vector<std::string>{"Ushant TSS west", "Ushant light"}));

  answers_ = {IDNO, IDNO};
  Start();
  EXPECT_EQ(Titles(), std::vector<std::string>(2, "Unsaved Changes")) << All_Texts();
  EXPECT_TRUE(Kept(Plan_Recovery_Name).empty());
}

// The data folder cannot be written when the signal comes (read-only or
// full; here a file stands where a folder should be, which stops root as
// well): the copy goes to the user's cache folder, or else to the
// temporary folder, and the next start says why each folder that could
// not take it is not used, and where the copy was kept. Kept nowhere, the
// program says so by its exit status.
TEST_F(Ending, ACopyTheDataFolderCannotTakeIsKeptElsewhereAndTheNextStartSaysWhere) {
  struct Case {
    const char* what;
    std::vector<fs::path> blocked;
    fs::path kept_in;
  };
  const Case cases[] = {
      {"data folder", {home_.Recovery()}, home_.Cache()},
      {"data and cache folders", {home_.Recovery(), home_.Cache()}, home_.Temp()},
      {"every folder", {home_.Recovery(), home_.Cache(), home_.Temp()}, fs::path()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("cannot be written: ") + c.what);
    testing::Program_Process run(root_);
    Start_Other_With_Unsaved_Plan(run, "Ushant TSS");
    for (const fs::path& p : c.blocked) {
      fs::remove_all(p);
      fs::create_directories(p.parent_path());
      std::ofstream(p) << "not a folder";
    }
    const int status = run.Terminate();
    if (c.kept_in.empty()) {
      ASSERT_TRUE(WIFEXITED(status));
      EXPECT_NE(WEXITSTATUS(status), 0);
    } else {
      testing::Expect_Exit(status, 0);
      EXPECT_EQ(testing::Descriptions_In(Kept(Plan_Recovery_Name, c.kept_in)), std::vector<std::string>{"Ushant TSS"});
    }

    // A file where a folder for copies should be (the data folder's
    // recovery folder, the cache folder's and the temporary folder's own):
    // the start says of each that it is not used, then where the copy was
    // kept, and offers it; with none left, that work not saved can be kept
    // nowhere, while it may still be saved.
    const std::size_t notes = c.blocked.size();
    boxes_.clear();
    answers_ = std::vector<int>(notes + 1, IDOK);
    answers_.push_back(IDYES);
    Start();
    ASSERT_EQ(Titles(), std::vector<std::string>(notes + (c.kept_in.empty() ? 1 : 2), "Unsaved Changes"))
        << All_Texts();
    for (std::size_t k = 0; k < notes; ++k) {
      const std::string not_used = c.blocked[k].string() + (k == 0 ? "/" : "") +
                                   "\r\nis not used for unsaved changes: it is not a folder";
      EXPECT_NE(boxes_[k].Text.find(not_used), std::string::npos) << boxes_[k].Text;
    }
    const std::string nowhere = "None of these folders may keep unsaved changes now:";
    EXPECT_EQ(All_Texts().find(nowhere) != std::string::npos, c.kept_in.empty()) << All_Texts();
    if (c.kept_in.empty()) {
      EXPECT_NE(boxes_[notes].Text.find("before your changes are saved, they are lost"), std::string::npos)
          << boxes_[notes].Text;
    }
    if (!c.kept_in.empty()) {
      EXPECT_NE(boxes_[notes].Text.find(c.kept_in.string()), std::string::npos) << boxes_[notes].Text;
      EXPECT_EQ(Way_Points[1].Desc, "Ushant TSS");
      // Unsaved still: moved into this run's folder there.
      const std::vector<fs::path> taken = Kept(Plan_Recovery_Name, c.kept_in);
      EXPECT_EQ(testing::Descriptions_In(taken), std::vector<std::string>{"Ushant TSS"});
      EXPECT_TRUE(!taken.empty() && testing::Claimed(taken[0].parent_path()));
    }
    answers_ = {IDOK};
    ASSERT_TRUE(Win().Close());
    w_.reset();
    for (const fs::path& p : c.blocked) fs::remove(p);
  }
}

// The settings where they cannot be written: the data folder made
// read-only (unchangeable for root), or a full disk. The start says so,
// while it may still be mended. A setting changed then (the plan removed
// as the default) and a termination signal: nobody is there to be told
// that the settings were not saved, and the next start says it, once;
// the settings are those saved before.
TEST_F(Ending, SettingsThatCannotBeWrittenAreSaidAtTheStartAndASignalsLossAtTheNext) {
  const std::string settings = (home_.User_Folder() / "User.Dat").string();
  const std::string unwritable = "The settings file\r\n" + settings + "\r\ncannot be written now (";
  const std::string mend = "). Unless that is mended before the program ends, the settings are not saved when it ends.\r\n";
  {
    testing::Write_Limit full(8);
    boxes_.clear();
    Start();
  }
  EXPECT_EQ(Titles(), std::vector<std::string>{Settings_Message_Title}) << All_Texts();
  EXPECT_EQ(All_Texts(), unwritable + "File too large" + mend + "\n----\n");
  Close();

  fs::create_directories(home_.Recovery());
  {
    Unchangeable_Folder read_only(home_.User_Folder());
    ASSERT_TRUE(read_only.Made());
    boxes_.clear();
    Start();
    EXPECT_EQ(Titles(), std::vector<std::string>{Settings_Message_Title}) << All_Texts();
    EXPECT_EQ(All_Texts(), unwritable + "the folder is read-only" + mend + "\n----\n");
    Screen_Menu(Screen_Voyage);
    File_Menu("&Remove as Default");
    ASSERT_EQ(User_Settings.PlanFile, "");
    ::raise(SIGTERM);
    EXPECT_EQ(Run_Until_Ended(), 0);
  }
  boxes_.clear();
  Start();
  ASSERT_EQ(Titles(), std::vector<std::string>{Settings_Message_Title}) << All_Texts();
  const std::string& told = boxes_[0].Text;
  EXPECT_EQ(told.rfind("When Marivane ended at ", 0), 0u) << told;
  EXPECT_NE(told.find(", its settings were not saved:\r\n\r\nThe settings could not be saved to\r\n" + settings +
                      "\r\n\nThe folder is read-only.\r\n\nAny file of that name has been kept as it was.\r\n"),
            std::string::npos)
      << told;
  EXPECT_EQ(User_Settings.PlanFile, plan_path_);
  Close();
  boxes_.clear();
  Start();
  EXPECT_TRUE(boxes_.empty()) << All_Texts();
}

// The permissions of what is at `path`, as `ls -l` counts them ("0700").
std::string Mode_Of(const fs::path& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) return "(nothing there)";
  char octal[8];
  std::snprintf(octal, sizeof octal, "%04o", static_cast<unsigned>(st.st_mode & 07777));
  return octal;
}

// Under a umask that takes nothing away (000), every folder made to hold
// copies is still the user's alone, in whichever folder takes the copy:
// the recovery folder and the run's folder in it are mode 0700, so that no
// other user may rename, remove or put anything there.
TEST_F(Ending, UnderAUmaskThatTakesNothingAwayTheFoldersThatHoldCopiesAreTheUsersAlone) {
  struct Case {
    const char* what;
    std::vector<fs::path> blocked;  // a file where the folder should be
    std::vector<fs::path> made;     // the folders made to hold the copy, but the run's
    fs::path kept_in;
  };
  const Case cases[] = {
      {"the data folder", {}, {home_.Recovery()}, home_.Recovery()},
      {"the cache folder", {home_.Recovery()}, {home_.Cache() / "Recovery"}, home_.Cache()},
      {"the temporary folder",
       {home_.Recovery(), home_.Cache()},
       {home_.Temp(), home_.Temp() / "Recovery"},
       home_.Temp()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const fs::path& p : {home_.Recovery(), home_.Cache(), home_.Temp()}) fs::remove_all(p);
    for (const fs::path& p : c.blocked) testing::Write_Bytes(p, {'x'});
    const mode_t umask_before = ::umask(0);
    Start();
    Type_Description("Ushant TSS");
    ::raise(SIGTERM);
    EXPECT_EQ(Run_Until_Ended(), 0);
    ::umask(umask_before);
    const std::vector<fs::path> kept = Kept(Plan_Recovery_Name, c.kept_in);
    ASSERT_EQ(testing::Descriptions_In(kept), std::vector<std::string>{"Ushant TSS"});
    std::vector<fs::path> folders = c.made;
    folders.push_back(kept[0].parent_path());
    for (const fs::path& f : folders) EXPECT_EQ(Mode_Of(f), "0700") << f;
    for (const fs::path& p : c.blocked) fs::remove(p);
  }
}

// A folder that would hold copies but is not the user's alone (open to
// all, as an earlier run made it under umask 000; a link, to another
// user's folder or inside the temporary folder's own; another user's) is
// neither read nor written: what is in it is not offered, a signal keeps
// the copy in the next folder that may take it, and each start says which
// folder is not used, and why.
TEST_F(Ending, AFolderForCopiesThatIsNotTheUsersAloneIsNeitherReadNorWrittenAndTheStartSaysWhy) {
  const std::vector<std::uint8_t> planted = Plan_Copy("Planted");
  const fs::path theirs = root_ / "theirs";
  struct Case {
    std::string what;
    std::function<void()> plant;
    fs::path untouched;  // the folder nothing may be read from or written into
    fs::path refused;    // as the start names it
    std::string why;
    fs::path kept_in;  // empty: kept nowhere
    std::string to_do;  // what the start tells the navigator to do
  };
  auto chmod = [](const fs::path& f) { return "To use it, make it yours alone:\r\nchmod 700 " + f.string(); };
  auto replace_link = [](const fs::path& f) {
    return "To use it, put a folder of your own in place of the link:\r\nrm " + f.string() + "; mkdir -m 700 " +
           f.string();
  };
  // A link of the user's own is followed, as the system follows it: one
  // to a folder of his that others may write in is refused as that, one
  // to a folder another user owns (only root can make one) as a link.
  const bool as_others = testing::Runs_As_Root_Else_Fails_Under_CI();
  std::vector<Case> cases = {
      {"the data folder's recovery folder open to all",
       [&] {
         Ended_Run(home_.Recovery(), Plan_Recovery_Name, planted);
         fs::permissions(home_.Recovery(), fs::perms::all);
       },
       home_.Recovery(), home_.Recovery() / "", "other users may write in it (mode 0777)", home_.Cache(),
       chmod(home_.Recovery())},
  };
  for (const bool others : {false, true}) {
    if (others && !as_others) continue;
    const std::string whose = others ? "another user's folder" : "a folder of his";
    const std::string why = others ? "it leads to " + theirs.string() + ", which belongs to another user (uid 61402)"
                                   : "it leads to " + theirs.string() + ", and other users may write in it (mode 0777)";
    const auto plant_theirs = [&, others] {
      Ended_Run(theirs, Plan_Recovery_Name, planted);
      fs::permissions(theirs, fs::perms::all);
      if (others) {
        EXPECT_TRUE(testing::Give_All_To(theirs, testing::Other_User_Uid));
      }
    };
    cases.push_back({"the data folder's recovery folder a link to " + whose + " open to all",
                     [&, plant_theirs] {
                       plant_theirs();
                       fs::create_directories(home_.Recovery().parent_path());
                       fs::create_symlink(theirs, home_.Recovery());
                     },
                     theirs, home_.Recovery() / "", why, home_.Cache(),
                     others ? replace_link(home_.Recovery()) : chmod(theirs)});
    cases.push_back({"a link named Recovery in the temporary folder's own folder to " + whose +
                         ", the data and cache folders blocked",
                     [&, plant_theirs] {
                       plant_theirs();
                       testing::Write_Bytes(home_.Recovery(), {'x'});
                       testing::Write_Bytes(home_.Cache(), {'x'});
                       fs::create_directories(home_.Temp());
                       fs::permissions(home_.Temp(), fs::perms::owner_all);
                       fs::create_symlink(theirs, home_.Temp() / "Recovery");
                     },
                     theirs, home_.Temp() / "Recovery" / "", why, fs::path(),
                     others ? replace_link(home_.Temp() / "Recovery") : chmod(theirs)});
  }
  if (as_others)
    cases.push_back({"the data folder's recovery folder another user's",
                     [&] {
                       Ended_Run(home_.Recovery(), Plan_Recovery_Name, planted);
                       EXPECT_TRUE(testing::Give_All_To(home_.Recovery(), testing::Other_User_Uid));
                     },
                     home_.Recovery(), home_.Recovery() / "", "it belongs to another user (uid 61402)",
                     home_.Cache(),
                     "To use it, remove it: move it aside (it is another user's) and put a folder of your own in "
                     "its place:\r\nmv " +
                         home_.Recovery().string() + " " + home_.Recovery().string() + ".uid-61402; mkdir -m 700 " +
                         home_.Recovery().string()});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const fs::path& p : {home_.Recovery(), home_.Cache(), home_.Temp(), theirs}) fs::remove_all(p);
    c.plant();
    const auto before = testing::Everything_In(c.untouched);
    const std::string told = "The folder\r\n" + c.refused.string() + "\r\nis not used for unsaved changes: " + c.why +
                             ".\r\nNothing in it is offered, and no copy is kept there.\r\n\r\n" + c.to_do;
    boxes_.clear();
    Start();
    EXPECT_NE(All_Texts().find(told), std::string::npos) << All_Texts();
    EXPECT_EQ(All_Texts().find("Restore it?"), std::string::npos) << "what is in it was offered";
    EXPECT_EQ(Way_Points[1].Desc, "Ushant");
    Type_Description("Ushant TSS");
    ::raise(SIGTERM);
    EXPECT_EQ(Run_Until_Ended(), 0);
    EXPECT_EQ(testing::Everything_In(c.untouched), before) << "a copy was kept in it";
    if (!c.kept_in.empty()) {
      EXPECT_EQ(testing::Descriptions_In(Kept(Plan_Recovery_Name, c.kept_in)), std::vector<std::string>{"Ushant TSS"});
    }

    // The next start says again why the folder is not used, then where the
    // copy was kept, and offers it.
    boxes_.clear();
    answers_ = {IDOK, IDOK, IDYES};
    Start();
    EXPECT_NE(All_Texts().find(told), std::string::npos) << All_Texts();
    if (c.kept_in.empty()) {
      EXPECT_EQ(Way_Points[1].Desc, "Ushant");
    } else {
      EXPECT_NE(All_Texts().find("and were kept in\r\n" + c.kept_in.string()), std::string::npos) << All_Texts();
      EXPECT_EQ(Way_Points[1].Desc, "Ushant TSS");
    }
    Close();
    EXPECT_EQ(testing::Everything_In(c.untouched), before);
  }
}

// File > New on a plan never saved: Yes to "Save Changes?", OK to the blank
// position, and a termination signal while "Save Voyage File As" is open.
// The dialog ends unanswered and nothing was saved, so the plan stays and
// the signal keeps it in a recovery copy, ending as every signal ending
// does; the next start offers it.
TEST_F(Ending, ASignalWhileFileNewAsksForAFileNameKeepsThePlan) {
  Start();
  Screen_Menu(Screen_Voyage);
  File_Menu("&New");
  ASSERT_EQ(Current_Plan.File, "Untitled");
  Type_Description("KeepMe");
  answers_ = {IDYES, IDOK};
  bool asked = false;
  Set_File_Dialog_Hook([&asked](const File_Dialog_Request& r) {
    asked = r.Title == "Save Voyage File As";
    ::raise(SIGTERM);
    return std::string();  // the dialog ends as its loop does
  });
  File_Menu("&New");
  Set_File_Dialog_Hook({});
  EXPECT_EQ(Titles(), (std::vector<std::string>{"Voyage Plan Changed", Blank_Position_Title}));
  ASSERT_TRUE(asked);
  EXPECT_EQ(App::Run(), 0);
  EXPECT_EQ(App::Ended_By(), App::Loop_End::Signal);
  EXPECT_TRUE(w_->End_Without_Asking()) << "the program would end with a failure status";
  w_.reset();
  const std::vector<fs::path> kept = Kept(Plan_Recovery_Name);
  ASSERT_EQ(kept.size(), 1u) << "the plan was not kept";
  EXPECT_EQ(testing::Description_In(kept[0]), "KeepMe");
  EXPECT_EQ(Read_Bytes(plan_path_), saved_plan_);

  boxes_.clear();
  answers_ = {IDYES};
  Start();
  EXPECT_EQ(Titles(), std::vector<std::string>{"Unsaved Changes"});
  EXPECT_EQ(Way_Points[1].Desc, "KeepMe");
  EXPECT_TRUE(Is_True(Plan_Changed));
}

// File > Open of a plan or of sights that never come (a file whose file
// system's server no longer answers), the changed work in hand let go of
// for it; a termination signal while the read waits: the read gives up
// saying so, the work shown stays, and the program ends as at any signal,
// keeping the changed work. So for both kinds of read: one the signal
// interrupts (a file read directly), and a file system's ordinary read,
// through the system's cache, which no signal the program handles
// interrupts, only one that kills it. That read held the program past the
// signal for as long as the file gave nothing, and so did a look at the
// file once the read gave up; here the server is then ended, which lets
// the program go, to fail rather than hang.
TEST_F(Ending, ASignalWhileAFileIsReadEndsTheReadAndKeepsTheWork) {
  struct Work {
    const char* what;
    const char* file_name;
    std::function<void()> change;
    std::vector<int> answers;  // to the question before the open, and to its refusal
    std::function<void()> open;
    std::function<void()> expect_kept;
  };
  float typed_alt = 0;
  const Work works[] = {
      {"a plan on the Voyage screen", "Landfall.Voy", [this] { Type_Description("Ushant TSS"); }, {IDNO, IDOK},
       [this] { File_Menu("&Open"); },
       [this] {
         EXPECT_EQ(Way_Points[1].Desc, "Ushant TSS") << "the file was read on after the signal";
         EXPECT_TRUE(Is_True(Plan_Changed));
         EXPECT_EQ(testing::Descriptions_In(Kept(Plan_Recovery_Name)), std::vector<std::string>{"Ushant TSS"});
       }},
      {"sights in the Sights window", "Landfall.Sight",
       [&] {
         Type_Sight();
         typed_alt = Program_Sights.Sights[0].SextantAlt;
       },
       {IDOK, IDOK}, [this] { Sights_File_Menu(*Sights_Form(), "&Open"); },
       [&] {
         EXPECT_TRUE(Is_True(Sights_Changed));
         ASSERT_EQ(Kept(Sights_Recovery_Name).size(), 1u) << "the sights were not kept";
         const Sight_File_Decoded kept = Decode_Sight_File(Read_Copy(Sights_Recovery_Name).Bytes);
         ASSERT_TRUE(kept.Ok) << kept.Error;
         EXPECT_EQ(kept.File.Sights[0].SextantAlt, typed_alt);
       }},
  };
  using Reads = testing::Endless_File::Reads;
  for (const Work& work : works)
    for (Reads reads : {Reads::Direct, Reads::Through_Cache}) {
      SCOPED_TRACE(std::string(work.what) + ", " + testing::Endless_File::Name_Of(reads));
      testing::Endless_File file(root_ / "server", work.file_name, reads);
      MV_NEEDS(file.Made(), testing::Endless_File::Needed);
      Fresh_Sights();
      boxes_.clear();
      Start();
      work.change();
      answers_ = work.answers;
      Set_File_Dialog_Hook([&file](const File_Dialog_Request&) { return file.Path().string(); });
      // The termination signal once the program waits in the read, to the
      // program's thread, as the system gives it a signal sent to the
      // program.
      const pthread_t program = ::pthread_self();
      std::atomic<bool> opened{false};
      bool waited = false, held = false;
      std::thread navigator([&] {
        waited = file.Wait_For_Waiting_Read(60);
        ::pthread_kill(program, SIGTERM);
        held = !testing::Wait_For([&opened] { return opened.load(); }, std::chrono::seconds(10));
        if (held) file.End_Serving();
      });
      work.open();
      opened = true;
      navigator.join();
      Set_File_Dialog_Hook({});
      ASSERT_TRUE(waited) << "the program never read the file";
      EXPECT_FALSE(held) << "the read held the program 10 s past the termination signal";
      ASSERT_EQ(boxes_.size(), 2u) << All_Texts();
      EXPECT_NE(boxes_[1].Text.find(file.Path().string() + "\r\ncould not be loaded.\r\n\nThe file could not be read: " +
                                    Read_Stopped + "."),
                std::string::npos)
          << boxes_[1].Text;
      EXPECT_EQ(Run_Until_Ended(), 0);
      EXPECT_EQ(App::Ended_By(), App::Loop_End::Signal);
      work.expect_kept();
      EXPECT_EQ(Read_Bytes(plan_path_), saved_plan_);
      fs::remove_all(home_.Recovery());
    }
}

// The settings file never answers as the program starts (its file
// system's server stopped), read directly or through the system's cache:
// a termination signal while the start waits for it ends the program, the
// real one, at once and as any signal ends it, though the read waits on;
// an earlier run's unsaved plan is kept whole, and the next start offers
// it. The settings are not written over. The read through the system's
// cache held the program past the signal for as long as the file gave
// nothing.
TEST_F(Ending, ASignalWhileTheStartReadsTheSettingsEndsTheProgramKeepingTheWork) {
  const fs::path settings = home_.User_Folder() / "User.Dat";
  const std::vector<std::uint8_t> saved = Read_Bytes(settings.string());
  using Reads = testing::Endless_File::Reads;
  for (Reads reads : {Reads::Direct, Reads::Through_Cache}) {
    SCOPED_TRACE(testing::Endless_File::Name_Of(reads));
    testing::Endless_File file(root_ / "server", "Settings.Dat", reads);
    MV_NEEDS(file.Made(), testing::Endless_File::Needed);
    fs::remove(settings);
    fs::create_symlink(file.Path(), settings);
    Ended_Run(home_.Recovery(), Plan_Recovery_Name, Plan_Copy("Ushant TSS"));
    {
      testing::Program_Process run(root_);
      run.Start();
      ASSERT_TRUE(file.Wait_For_Waiting_Read(60)) << "the program never read its settings";
      int status = 0;
      ASSERT_TRUE(run.Terminate_Within(std::chrono::seconds(20), status))
          << "the read held the program 20 s past the termination signal";
      testing::Expect_Exit(status, 0);
    }
    EXPECT_EQ(fs::read_symlink(settings), file.Path()) << "the settings were written over";
    EXPECT_EQ(testing::Descriptions_In(Kept(Plan_Recovery_Name)), std::vector<std::string>{"Ushant TSS"});
    fs::remove(settings);
    testing::Write_Bytes(settings, saved);
    boxes_.clear();
    answers_ = {IDYES};
    Start();
    EXPECT_EQ(Titles(), std::vector<std::string>{"Unsaved Changes"});
    EXPECT_EQ(Way_Points[1].Desc, "Ushant TSS");
    Close();
    fs::remove_all(home_.Recovery());
  }
}

// A termination signal as the program starts (a log-out while it comes
// up): no read of a file waits once it has come, the start reading none,
// and the program ends at once, the settings as they were saved (the
// default plan they name among them): what the start could not read of
// them is not written over.
TEST_F(Ending, ASignalAsTheProgramStartsEndsItWithTheSettingsAsTheyWere) {
  const fs::path settings = home_.User_Folder() / "User.Dat";
  const std::vector<std::uint8_t> saved = Read_Bytes(settings.string());
  ASSERT_FALSE(saved.empty());
  ::raise(SIGTERM);
  Start();
  EXPECT_EQ(Run_Until_Ended(), 0);
  EXPECT_EQ(App::Ended_By(), App::Loop_End::Signal);
  EXPECT_EQ(Read_Bytes(settings.string()), saved) << "the settings were written over";
  EXPECT_EQ(Read_Bytes(plan_path_), saved_plan_);
}

// A plan a signal kept, taken back at the next start, is still the plan of
// its file as its window read it: when another window has saved that file
// since, Save asks before writing over it. The window that kept the copy
// is the real program; the file is one this test process never read.
TEST_F(Ending, APlanTakenBackAsksBeforeWritingOverItsFileSavedMeanwhile) {
  const fs::path shared = root_ / "Shared.Voy";
  testing::Write_Bytes(shared, saved_plan_);
  User_Settings.PlanFile = shared.string();
  ASSERT_EQ(Save_User_Dat(), "");
  testing::Program_Process first(root_);
  first.Start_With_Unsaved(home_.Recovery(), Plan_Recovery_Name,
                           testing::Plan_Copy_With(shared.string(), saved_plan_, "Ushant TSS"));
  testing::Expect_Exit(first.Terminate(), 0);
  ASSERT_EQ(testing::Descriptions_In(Kept(Plan_Recovery_Name)), std::vector<std::string>{"Ushant TSS"});
  // Another window saves the file meanwhile.
  const std::vector<std::uint8_t> others = testing::Plan_Copy_With(shared.string(), saved_plan_, "Ushant light");
  Recovery_Copy others_plan;
  ASSERT_TRUE(Decode_Recovery_Copy(others, others_plan));
  testing::Write_Bytes(shared, others_plan.Bytes);

  answers_ = {IDYES, IDCANCEL};
  Start();
  ASSERT_EQ(Way_Points[1].Desc, "Ushant TSS");
  File_Menu("&Save");
  EXPECT_EQ(Titles(), (std::vector<std::string>{"Unsaved Changes", Changed_File_Title}))
      << "the other window's save was written over";
  EXPECT_EQ(Read_Bytes(shared.string()), others_plan.Bytes);
  EXPECT_TRUE(Is_True(Plan_Changed));
  answers_ = {IDYES};
  File_Menu("&Save");
  EXPECT_FALSE(Is_True(Plan_Changed));
  Voyage_File_Plan saved;
  std::string reason;
  ASSERT_TRUE(Decode_Voyage_File(Read_Bytes(shared.string()), saved, reason)) << reason;
  EXPECT_EQ(saved.Rows[1].Desc, "Ushant TSS");
}

// One sight file open in this window and saved meanwhile by another: Save
// asks before writing over the other's save, as the plan's Save does, with
// the same question: Yes replaces it, No saves these sights under another
// name, Cancel saves nothing. Sights a signal kept, taken back at the next
// start, still see the other's save.
TEST_F(Ending, SightsSaveAsksBeforeWritingOverAFileAnotherWindowSavedMeanwhile) {
  const std::string shared = (root_ / "Shared.Sight").string();
  const std::string elsewhere = (root_ / "Mine.Sight").string();
  Recovery_Copy first;
  ASSERT_TRUE(Decode_Recovery_Copy(testing::Sights_Copy(User_Settings), first));
  // The other window's save: the file with the Sun sight's azimuth taken
  // anew.
  auto other_window_saves = [&shared](float azimuth) {
    Sight_File_Decoded other = Decode_Sight_File(Read_Bytes(shared));
    ASSERT_TRUE(other.Ok) << other.Error;
    other.File.Sights[0].ObsAz = azimuth;
    ASSERT_EQ(Write_File_Replacing(shared, Encode_Sight_File(other.File)), "");
  };
  auto azimuth_in = [](const std::string& file) {
    const Sight_File_Decoded d = Decode_Sight_File(Read_Bytes(file));
    return d.Ok ? d.File.Sights[0].ObsAz : -1.0F;
  };
  // This window's sights: the file opened, the Sun sight's azimuth typed.
  auto open_and_type = [&](const char* azimuth) {
    Screen_Menu(Screen_Sights);
    cSights* s = Sights_Form();
    ASSERT_NE(s, nullptr);
    Set_File_Dialog_Hook([&shared](const File_Dialog_Request&) { return shared; });
    Sights_File_Menu(*s, "&Open");
    ASSERT_EQ(Sight_File_Path, shared);
    Click(*s, s->Az_Rects[0]);
    for (char k : std::string(azimuth)) s->window().Simulate_Key(k, 0, k);
    s->window().Simulate_Key(VK_RETURN);
    ASSERT_TRUE(Is_True(Sights_Changed));
  };
  struct Case {
    int answer;
    float file_holds;  // the azimuth in the file both windows opened
    bool saved;
  };
  const Case cases[] = {{IDCANCEL, 90.0F, false}, {IDNO, 90.0F, true}, {IDYES, 200.0F, true}};
  Start();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer == IDYES ? "Yes" : c.answer == IDNO ? "No" : "Cancel");
    testing::Write_Bytes(shared, first.Bytes);
    open_and_type("2000");
    other_window_saves(90.0F);
    boxes_.clear();
    answers_ = {c.answer};
    Set_File_Dialog_Hook([&elsewhere](const File_Dialog_Request&) { return elsewhere; });
    Sights_File_Menu(*Sights_Form(), "&Save");
    Set_File_Dialog_Hook({});
    ASSERT_EQ(Titles(), std::vector<std::string>{Sight_Changed_File_Title}) << "saved over the other window's save";
    EXPECT_EQ(boxes_[0].Text, Changed_File_Text(shared, Sight_File_Kind));
    EXPECT_FLOAT_EQ(azimuth_in(shared), c.file_holds);
    EXPECT_EQ(Is_True(Sights_Changed), !c.saved);
    EXPECT_EQ(Sight_File_Path, c.answer == IDNO ? elsewhere : shared);
    if (c.answer == IDNO) {
      EXPECT_FLOAT_EQ(azimuth_in(elsewhere), 200.0F);
    }
    fs::remove(elsewhere);
  }
  // Saved again by this window alone: nothing to ask.
  boxes_.clear();
  open_and_type("2100");
  Sights_File_Menu(*Sights_Form(), "&Save");
  EXPECT_TRUE(boxes_.empty()) << All_Texts();
  EXPECT_FLOAT_EQ(azimuth_in(shared), 210.0F);

  // Kept by a signal, then saved by the other window: taken back, the
  // sights still ask.
  open_and_type("2200");
  ::raise(SIGTERM);
  EXPECT_EQ(Run_Until_Ended(), 0);
  ASSERT_EQ(Kept(Sights_Recovery_Name).size(), 1u);
  other_window_saves(95.0F);
  Fresh_Sights();
  boxes_.clear();
  answers_ = {IDYES};
  Start();
  ASSERT_NE(Sights_Form(), nullptr) << All_Texts();
  ASSERT_EQ(Sight_File_Path, shared);
  boxes_.clear();
  answers_ = {IDCANCEL};
  Sights_File_Menu(*Sights_Form(), "&Save");
  EXPECT_EQ(Titles(), std::vector<std::string>{Sight_Changed_File_Title}) << "saved over the other window's save";
  EXPECT_FLOAT_EQ(azimuth_in(shared), 95.0F);
  EXPECT_TRUE(Is_True(Sights_Changed));
}

// What was typed and not yet entered (no Return, no other field clicked) is
// a change like any other, in a plan's cell and a sight's field alike:
// closing the window asks about it, and Cancel keeps the program with what
// was typed entered; the desktop session's end asks too; a termination
// signal keeps it in the recovery copy.
TEST_F(Ending, TextTypedWithoutReturnIsAChangeAtEveryEnding) {
  struct Typing {
    const char* what;
    bool plan;  // else the sights
    const char* question;
    bool (*entered)();
    const char* copy;
  };
  const Typing typings[] = {
      {"a plan's description", true, Exit_Plan_Text,
       [] { return Way_Points.size() > 1 && Way_Points[1].Desc == "KeepMe"; }, Plan_Recovery_Name},
      {"a sight's altitude", false, Exit_Sights_Text,
       [] { return !Program_Sights.Sights.empty() && Is_True(Program_Sights.Sights[0].AltSet); },
       Sights_Recovery_Name},
  };
  enum class How { Close, Session, Signal };
  for (const Typing& t : typings)
    for (const How how : {How::Close, How::Session, How::Signal}) {
      SCOPED_TRACE(std::string(t.what) + (how == How::Close ? ", window closed" : how == How::Session ? ", session ended" : ", signal"));
      Fresh_Sights();
      boxes_.clear();
      Start();
      if (t.plan) Type_Description_Without_Return();
      else Type_Altitude_Without_Return();
      ASSERT_TRUE(Is_True(Edit_Active));
      ASSERT_FALSE(Is_True(Plan_Changed) || Is_True(Sights_Changed));
      if (how == How::Signal) {
        ::raise(SIGTERM);
        EXPECT_EQ(Run_Until_Ended(), 0);
        EXPECT_TRUE(boxes_.empty());
        const std::vector<fs::path> kept = Kept(t.copy);
        ASSERT_EQ(kept.size(), 1u) << "what was typed was not kept";
        if (t.plan) {
          EXPECT_EQ(testing::Description_In(kept[0]), "KeepMe");
        } else {
          const Sight_File_Decoded s = Decode_Sight_File(Read_Copy(Sights_Recovery_Name).Bytes);
          ASSERT_TRUE(s.Ok) << s.Error;
          EXPECT_NEAR(s.File.Sights[0].SextantAlt * 3437.74677078494, 35 * 60 + 12.0, 0.05);
        }
        fs::remove_all(home_.Recovery());
        continue;
      }
      answers_ = {IDCANCEL};
      if (how == How::Close) EXPECT_FALSE(Win().Close());
      else EXPECT_FALSE(App::Simulate_Session_End(true));
      ASSERT_EQ(Titles(), std::vector<std::string>{"Exiting"}) << "the window closed without asking";
      EXPECT_EQ(boxes_[0].Text, t.question);
      EXPECT_TRUE(w_->Form().Loaded());
      EXPECT_TRUE(t.entered());
      answers_ = {IDOK};
      ASSERT_TRUE(Win().Close());
      w_.reset();
      EXPECT_TRUE(Kept(t.copy).empty());
    }
}

// The Sights window's own File commands take what was typed and not yet
// entered as the main window's do: Save As writes it, New Set asks before
// it is lost.
TEST_F(Ending, TheSightsFileCommandsTakeWhatWasTypedWithoutReturn) {
  Start();
  Type_Altitude_Without_Return();
  cSights* s = Sights_Form();
  ASSERT_NE(s, nullptr);
  const std::string file = (root_ / "Typed.Sight").string();
  Set_File_Dialog_Hook([&file](const File_Dialog_Request&) { return file; });
  Sights_File_Menu(*s, "Save &As");
  Set_File_Dialog_Hook({});
  const Sight_File_Decoded saved = Decode_Sight_File(Read_Bytes(file));
  ASSERT_TRUE(saved.Ok) << saved.Error;
  EXPECT_TRUE(Is_True(saved.File.Sights[0].AltSet)) << "the altitude typed was not saved";
  EXPECT_NEAR(saved.File.Sights[0].SextantAlt * 3437.74677078494, 35 * 60 + 12.0, 0.05);

  Type_Altitude_Without_Return("4005");
  answers_ = {IDCANCEL};
  Sights_File_Menu(*s, "&New Set");
  EXPECT_EQ(Titles(), std::vector<std::string>{"Sights Warning"}) << "New Set dropped what was typed unasked";
  EXPECT_NEAR(Program_Sights.Sights[0].SextantAlt * 3437.74677078494, 40 * 60 + 5.0, 0.05);
}

// The Sights window closed by its own close box, the program going on:
// what was typed and not yet entered is entered, as leaving the field
// enters it, and is there when the window opens again, unsaved.
TEST_F(Ending, ClosingTheSightsWindowEntersWhatWasTyped) {
  int typed_hour = -1;
  struct Typing {
    const char* what;
    std::function<void(cSights&)> type;
    std::function<bool()> entered;
  };
  const Typing typings[] = {
      {"an altitude", [this](cSights&) { Type_Altitude_Without_Return("3512"); },
       [] {
         const Sight_Data& s = Program_Sights.Sights.at(0);
         return Is_True(s.AltSet) && std::fabs(s.SextantAlt * 3437.74677078494 - (35 * 60 + 12.0)) < 0.05;
       }},
      {"the DR hour",
       [this, &typed_hour](cSights& s) {
         RECT r = s.MyDates.MyHourLabel();
         Offset_Rect(r, 0, s.Fix_Label_Rect.Top);
         Click(s, r);
         // A first digit that a second may follow: nothing entered yet.
         typed_hour = s.MyDates.DateGet("Hour") == 1 ? 2 : 1;
         s.window().Simulate_Key('0' + typed_hour, 0, '0' + typed_hour);
       },
       [&typed_hour] { return Sights_Form() && Sights_Form()->MyDates.DateGet("Hour") == typed_hour; }},
  };
  Start();
  for (const Typing& t : typings) {
    SCOPED_TRACE(t.what);
    Fresh_Sights();
    Screen_Menu(Screen_Sights);
    cSights* s = Sights_Form();
    ASSERT_NE(s, nullptr);
    t.type(*s);
    ASSERT_TRUE(Is_True(Edit_Active));
    ASSERT_FALSE(Is_True(Sights_Changed));
    ASSERT_TRUE(s->window().Close());
    EXPECT_EQ(Sights_Form(), nullptr);
    EXPECT_TRUE(Is_True(Sights_Changed)) << "what was typed was dropped";
    Screen_Menu(Screen_Sights);
    ASSERT_NE(Sights_Form(), nullptr);
    EXPECT_TRUE(t.entered());
    ASSERT_TRUE(Sights_Form()->window().Close());
  }
}

// Cancel at the settings question while sights are taken back: nothing of
// the copy is taken (not the sights, not the zone, the time or the DR),
// and the copy stays, offered again at the next start.
TEST_F(Ending, ASightsRestoreCancelledAtTheSettingsQuestionTakesNothingAndKeepsTheCopy) {
  const float typed_alt = Type_Sight_Then_End_By_A_Signal();
  ASSERT_EQ(Kept(Sights_Recovery_Name).size(), 1u);
  // The height of eye changed since: the copy's settings differ.
  User_Settings.HtEye += 3.0F;
  ASSERT_EQ(Save_User_Dat(), "");

  Fresh_Sights();
  answers_ = {IDYES, IDCANCEL, IDOK};
  Start();
  ASSERT_GE(boxes_.size(), 2u);
  EXPECT_EQ(boxes_[1].Title, "Differences in User Settings");
  EXPECT_FALSE(Is_True(Sights_Changed));
  EXPECT_TRUE(Program_Sights.Sights.empty() || !Is_True(Program_Sights.Sights[0].HasData));
  EXPECT_EQ(Sights_Form(), nullptr);
  EXPECT_EQ(Now_JD, Now_J2000());
  EXPECT_EQ(Kept(Sights_Recovery_Name).size(), 1u);

  // Offered again, and taken back whole.
  ASSERT_TRUE(Win().Close());
  w_.reset();
  Fresh_Sights();
  boxes_.clear();
  answers_ = {IDYES, IDNO};
  Start();
  ASSERT_EQ(boxes_.size(), 2u);
  EXPECT_EQ(boxes_[1].Title, "Differences in User Settings");
  ASSERT_NE(Sights_Form(), nullptr);
  EXPECT_TRUE(Is_True(Sights_Changed));
  EXPECT_FLOAT_EQ(Program_Sights.Sights[0].SextantAlt, typed_alt);
  // Unsaved, as they were: the copy stays, now this run's.
  const std::vector<fs::path> taken = Kept(Sights_Recovery_Name);
  ASSERT_EQ(taken.size(), 1u);
  EXPECT_TRUE(testing::Claimed(taken[0].parent_path()));
}

// A plan taken back is work not yet saved: its copy stays, moved into this
// run's folder, where a window started meanwhile does not take it, until
// the navigator lets the plan go (here, by opening the plan saved before).
TEST_F(Ending, ACopyTakenBackStaysThisRunsUntilItsWorkIsLetGo) {
  Ended_Run(home_.Recovery(), Plan_Recovery_Name, Plan_Copy("Ushant TSS"));
  answers_ = {IDYES};
  Start();
  ASSERT_EQ(Way_Points[1].Desc, "Ushant TSS");
  const std::vector<fs::path> taken = Kept(Plan_Recovery_Name);
  ASSERT_EQ(testing::Descriptions_In(taken), std::vector<std::string>{"Ushant TSS"}) << "the copy taken back is gone";
  EXPECT_TRUE(testing::Claimed(taken[0].parent_path()));

  // Another window, started now, offers what an earlier run left it, and
  // not this copy.
  testing::Program_Process other(root_);
  other.Start_With_Unsaved(home_.Recovery(), Sights_Recovery_Name, testing::Sights_Copy(User_Settings));
  EXPECT_EQ(Kept(Plan_Recovery_Name), taken);
  testing::Expect_Exit(other.Terminate(), 0);

  // Let go of: the plan saved before opened in its place.
  answers_ = {IDNO};
  Set_File_Dialog_Hook([this](const File_Dialog_Request&) { return plan_path_; });
  File_Menu("&Open");
  Set_File_Dialog_Hook({});
  ASSERT_EQ(Way_Points[1].Desc, "Ushant");
  EXPECT_TRUE(Until([&] { return Kept(Plan_Recovery_Name).empty(); })) << "the copy of a plan let go of stayed";
}

// The offer closed without an answer (Escape, its close box) lets nothing
// go: it gives what a question nobody answered gives, the work taken back
// with its copy kept until it is saved or let go of. A host that comes to
// no answer at all (Cancel) takes nothing and leaves the copy where it
// was, offered again at the next start. Only No lets a copy go.
TEST_F(Ending, AnOfferClosedWithoutAnAnswerKeepsTheCopy) {
  Ended_Run(home_.Recovery(), Plan_Recovery_Name, Plan_Copy("Ushant TSS"));
  answers_ = {Message_Box_Unanswered(MB_YESNO)};
  Start();
  ASSERT_EQ(Titles(), std::vector<std::string>{"Unsaved Changes"});
  EXPECT_EQ(Way_Points[1].Desc, "Ushant TSS");
  std::vector<fs::path> kept = Kept(Plan_Recovery_Name);
  ASSERT_EQ(testing::Descriptions_In(kept), std::vector<std::string>{"Ushant TSS"});
  EXPECT_TRUE(testing::Claimed(kept[0].parent_path()));
  ::raise(SIGTERM);
  EXPECT_EQ(Run_Until_Ended(), 0);

  boxes_.clear();
  answers_ = {IDCANCEL};
  Start();
  ASSERT_EQ(Titles(), std::vector<std::string>{"Unsaved Changes"});
  EXPECT_EQ(Way_Points[1].Desc, "Ushant");
  EXPECT_FALSE(Is_True(Plan_Changed));
  kept = Kept(Plan_Recovery_Name);
  ASSERT_EQ(testing::Descriptions_In(kept), std::vector<std::string>{"Ushant TSS"}) << "the copy was let go of";
  EXPECT_FALSE(testing::Claimed(kept[0].parent_path()));
  Close();

  boxes_.clear();
  answers_ = {IDYES};
  Start();
  ASSERT_EQ(Titles(), std::vector<std::string>{"Unsaved Changes"});
  EXPECT_EQ(Way_Points[1].Desc, "Ushant TSS");
  EXPECT_EQ(Read_Bytes(plan_path_), saved_plan_);
}

// A copy taken back goes the moment its work is saved or let go of, by
// whichever command does it, in the main window or the Sights window: a
// run killed outright right after leaves no copy of saved work for the
// next start to offer as unsaved. No event runs between the command and
// the look at the folder.
TEST_F(Ending, ACopyTakenBackGoesTheMomentItsWorkIsSavedOrLetGo) {
  const std::string sight_file = (root_ / "Noon.Sight").string();
  Recovery_Copy sights;
  ASSERT_TRUE(Decode_Recovery_Copy(testing::Sights_Copy(User_Settings), sights));
  testing::Write_Bytes(sight_file, sights.Bytes);
  Recovery_Copy tied = sights;
  tied.File = sight_file;
  const std::string elsewhere = (root_ / "Elsewhere").string();
  auto sights_menu = [this](const char* caption) {
    return [this, caption] {
      ASSERT_NE(Sights_Form(), nullptr);
      Sights_File_Menu(*Sights_Form(), caption);
    };
  };
  struct Case {
    const char* what;
    const char* name;
    std::vector<std::uint8_t> copy;
    std::vector<int> answers;  // to the command's questions
    std::string file_chosen;
    std::function<void()> command;
  };
  const Case cases[] = {
      {"the plan saved", Plan_Recovery_Name, Plan_Copy("Ushant TSS"), {}, "", [this] { File_Menu("&Save"); }},
      {"the plan saved as", Plan_Recovery_Name, Plan_Copy("Ushant TSS"), {}, elsewhere + ".Voy",
       [this] { File_Menu("Save &As"); }},
      {"a new plan, the changes let go of", Plan_Recovery_Name, Plan_Copy("Ushant TSS"), {IDNO}, "",
       [this] { File_Menu("&New"); }},
      {"another plan opened, the changes let go of", Plan_Recovery_Name, Plan_Copy("Ushant TSS"), {IDNO},
       plan_path_, [this] { File_Menu("&Open"); }},
      {"the sights saved", Sights_Recovery_Name, Encode_Recovery_Copy(tied), {}, "", sights_menu("&Save")},
      {"the sights saved as", Sights_Recovery_Name, testing::Sights_Copy(User_Settings), {}, elsewhere + ".Sight",
       sights_menu("Save &As")},
      {"a new set, the sights let go of", Sights_Recovery_Name, testing::Sights_Copy(User_Settings), {IDOK}, "",
       sights_menu("&New Set")},
      {"other sights opened, these let go of", Sights_Recovery_Name, testing::Sights_Copy(User_Settings), {IDOK},
       sight_file, sights_menu("&Open")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing::Write_Bytes(plan_path_, saved_plan_);
    Ended_Run(home_.Recovery(), c.name, c.copy);
    Fresh_Sights();
    answers_ = {IDYES};
    Start();
    const std::vector<fs::path> taken = Kept(c.name);
    ASSERT_EQ(taken.size(), 1u) << All_Texts();
    ASSERT_TRUE(testing::Claimed(taken[0].parent_path()));
    answers_ = c.answers;
    const std::string chosen = c.file_chosen;
    Set_File_Dialog_Hook([chosen](const File_Dialog_Request&) { return chosen; });
    c.command();
    Set_File_Dialog_Hook({});
    EXPECT_FALSE(Is_True(Plan_Changed) || Is_True(Sights_Changed));
    EXPECT_TRUE(Kept(c.name).empty()) << "the copy of work saved or let go of stayed";
    Close();
    fs::remove_all(home_.Recovery());
    boxes_.clear();
  }
}

// What another user of the machine put where this user's copies are looked
// for is never taken for this user's work: not the temporary folder's own
// folder made by another user, not a run's folder, not a copy. The start
// says why it is not offered, and the plan file it names is untouched.
TEST_F(Ending, WhatAnotherUserPutWhereCopiesAreKeptIsNotOfferedAndTheStartSaysWhy) {
  if (!testing::Runs_As_Root_Else_Fails_Under_CI()) return;
  const std::vector<std::uint8_t> planted = Plan_Copy("Planted");
  struct Case {
    const char* what;
    std::function<fs::path()> plant;  // the copy planted
    std::function<std::string(const fs::path&)> told;
  };
  const Case cases[] = {
      {"the temporary folder's own folder, of another user and open to all",
       [&] {
         const fs::path run = Ended_Run(home_.Temp() / "Recovery", Plan_Recovery_Name, planted);
         fs::permissions(home_.Temp(), fs::perms::all);
         EXPECT_TRUE(testing::Give_All_To(home_.Temp(), testing::Other_User_Uid));
         return run / Plan_Recovery_Name;
       },
       [&](const fs::path&) {
         return home_.Temp().string() +
                "\r\nis not used for unsaved changes: it belongs to another user (uid 61402).\r\nNothing in it is "
                "offered, and no copy is kept there.";
       }},
      {"the temporary folder's own folder a link to another user's",
       [&] {
         const fs::path theirs = root_ / "theirs";
         const fs::path run = Ended_Run(theirs / "Recovery", Plan_Recovery_Name, planted);
         fs::create_directories(home_.Temp().parent_path());
         fs::create_symlink(theirs, home_.Temp());
         EXPECT_TRUE(testing::Give_All_To(theirs, testing::Other_User_Uid));
         return run / Plan_Recovery_Name;
       },
       [&](const fs::path&) {
         return home_.Temp().string() + "\r\nis not used for unsaved changes: it leads to " +
                (root_ / "theirs").string() + ", which belongs to another user (uid 61402).";
       }},
      {"the temporary folder's own folder, open to all",
       [&] {
         const fs::path run = Ended_Run(home_.Temp() / "Recovery", Plan_Recovery_Name, planted);
         fs::permissions(home_.Temp(), fs::perms::all);
         EXPECT_TRUE(testing::Give_All_To(run, testing::Other_User_Uid));
         return run / Plan_Recovery_Name;
       },
       [&](const fs::path&) {
         return home_.Temp().string() + "\r\nis not used for unsaved changes: other users may write in it (mode 0777).";
       }},
      {"the temporary folder's own folder another user's link, in a sticky folder not the user's",
       [&] {
         const fs::path theirs = root_ / "theirs", tmp = home_.Temp().parent_path();
         const fs::path run = Ended_Run(theirs / "Recovery", Plan_Recovery_Name, planted);
         EXPECT_TRUE(testing::Give_All_To(theirs, testing::Other_User_Uid));
         fs::create_directories(tmp);
         fs::permissions(tmp, static_cast<fs::perms>(01777));
         EXPECT_TRUE(testing::Give_To(tmp, testing::Outsider_Uid));
         EXPECT_TRUE(testing::Link_As(theirs, home_.Temp(), testing::Other_User_Uid));
         return run / Plan_Recovery_Name;
       },
       [&](const fs::path&) {
         // He may not remove it there: its owner or an administrator may.
         return home_.Temp().string() +
                "\r\nis not used for unsaved changes: it is another user's link (uid 61402).\r\nNothing in it is "
                "offered, and no copy is kept there.\r\n\r\nTo use it, have its owner (uid 61402) or an "
                "administrator remove it: in " +
                home_.Temp().parent_path().string() + " only they may:\r\nrm " + home_.Temp().string();
       }},
      {"a run's folder in the data folder",
       [&] {
         const fs::path run = Ended_Run(home_.Recovery(), Plan_Recovery_Name, planted);
         EXPECT_TRUE(testing::Give_All_To(run, testing::Other_User_Uid));
         return run / Plan_Recovery_Name;
       },
       [&](const fs::path& copy) {
         return "The unsaved changes in\r\n" + copy.parent_path().string() +
                "/\r\nare not offered: it belongs to another user (uid 61402).";
       }},
      {"a run's folder open to all",
       [&] {
         const fs::path run = Ended_Run(home_.Recovery(), Plan_Recovery_Name, planted);
         fs::permissions(run, fs::perms::all);
         return run / Plan_Recovery_Name;
       },
       [&](const fs::path& copy) {
         return "The unsaved changes in\r\n" + copy.parent_path().string() +
                "/\r\nare not offered: other users may write in it (mode 0777).";
       }},
      {"a copy in a run's folder",
       [&] {
         const fs::path run = Ended_Run(home_.Recovery(), Plan_Recovery_Name, planted);
         EXPECT_TRUE(testing::Give_All_To(run / Plan_Recovery_Name, testing::Other_User_Uid));
         return run / Plan_Recovery_Name;
       },
       [&](const fs::path& copy) {
         return copy.string() + "\r\nis not offered: it belongs to another user (uid 61402).\r\nIt stays where it is.";
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(home_.Recovery());
    fs::remove_all(home_.Temp());
    fs::remove_all(root_ / "theirs");
    const fs::path copy = c.plant();
    boxes_.clear();
    answers_ = {};
    Start();
    ASSERT_EQ(Titles(), std::vector<std::string>{"Unsaved Changes"}) << All_Texts();
    EXPECT_NE(boxes_[0].Text.find(c.told(copy)), std::string::npos) << boxes_[0].Text;
    EXPECT_FALSE(Is_True(Plan_Changed));
    EXPECT_EQ(Way_Points[1].Desc, "Ushant");
    Close();
    EXPECT_EQ(Read_Bytes(copy.string()), planted);
    EXPECT_EQ(Read_Bytes(plan_path_), saved_plan_);
  }
}

// A run's folder whose claim a cleaner of the temporary folder removed is
// a run's that ended, whose copies are offered; one whose claim can be
// neither taken nor read is reported, with why, and left as it is. The
// hidden folder of a run that ended while it made its folder goes; one a
// run is making now stays.
TEST_F(Ending, ARunFolderWithoutItsClaimIsOfferedAndOneThatCannotBeClaimedIsReported) {
  struct Case {
    const char* what;
    std::function<void(const fs::path& run)> make;
    int error;  // 0: the copy is offered
  };
  const fs::path claim = Claim_File_Name;
  std::vector<Case> cases = {
      {"its claim removed", [&](const fs::path& run) { fs::remove(run / claim); }, 0},
      {"a folder for its claim",
       [&](const fs::path& run) {
         fs::remove(run / claim);
         fs::create_directory(run / claim);
       },
       EISDIR},
      {"a loop of links for its claim",
       [&](const fs::path& run) {
         fs::remove(run / claim);
         fs::create_symlink(claim, run / claim);
       },
       ELOOP},
  };
  // Root enters any folder whatever its permissions say: this one is
  // started by an ordinary user.
  cases.push_back({"a folder the user may not enter",
                   [](const fs::path& run) { fs::permissions(run, fs::perms::none); }, EACCES});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::error_code ec;
    for (const fs::path& p : Kept(Plan_Recovery_Name)) fs::permissions(p.parent_path(), fs::perms::owner_all, ec);
    fs::remove_all(home_.Recovery());
    const fs::path run = Ended_Run(home_.Recovery(), Plan_Recovery_Name, Plan_Copy("Ushant TSS"));
    c.make(run);
    boxes_.clear();
    answers_ = {IDYES};
    std::optional<testing::As_Ordinary_User> as;
    if (c.error == EACCES) as.emplace(root_);
    ASSERT_TRUE(!as || as->Acting());
    Start();
    ASSERT_EQ(Titles(), std::vector<std::string>{"Unsaved Changes"}) << All_Texts();
    if (c.error == 0) {
      EXPECT_NE(boxes_[0].Text.find("Restore it?"), std::string::npos) << boxes_[0].Text;
      EXPECT_EQ(Way_Points[1].Desc, "Ushant TSS");
    } else {
      EXPECT_EQ(boxes_[0].Text, "The folder\r\n" + run.string() + "/\r\nof a run of Marivane cannot be claimed (" +
                                    std::generic_category().message(c.error) +
                                    ").\r\nThe unsaved changes it may hold are not offered, and it stays as it is.");
      EXPECT_FALSE(Is_True(Plan_Changed));
      fs::permissions(run, fs::perms::owner_all, ec);
      EXPECT_EQ(testing::Description_In(run / Plan_Recovery_Name), "Ushant TSS");
    }
    Close();
  }

  fs::remove_all(home_.Recovery());
  const fs::path ended = home_.Recovery() / ".run-20261214T153800Z.Ab3dEf", making = home_.Recovery() / ".run-20261214T153800Z.Gh5jKl";
  testing::Write_Bytes(ended / Claim_File_Name, {});
  testing::Write_Bytes(making / Claim_File_Name, {});
  Folder_Claim held;
  ASSERT_TRUE(held.Take(making.string(), false));
  boxes_.clear();
  Start();
  EXPECT_TRUE(boxes_.empty()) << All_Texts();
  EXPECT_FALSE(fs::exists(ended)) << "the hidden folder of a run that ended stayed";
  EXPECT_TRUE(fs::exists(making / Claim_File_Name));
}

// A copy that cannot be removed (its folder read-only) once its work is
// saved, or let go of, is reported with why; it stays, noted, and no later
// start offers it as unsaved. Once its folder can be written again, the
// next start removes it, unoffered, and the note with it.
TEST_F(Ending, ACopyThatCannotBeRemovedIsReportedAndNeverOfferedAsUnsavedAgain) {
  const fs::path run = Ended_Run(home_.Recovery(), Plan_Recovery_Name, Plan_Copy("Ushant TSS"));
  testing::Write_Bytes(run / Sights_Recovery_Name, testing::Sights_Copy(User_Settings));
  const fs::path plan_copy = run / Plan_Recovery_Name, sights_copy = run / Sights_Recovery_Name;
  {
    Unchangeable_Folder read_only(run);
    MV_NEEDS(read_only.Made(), "a file system that can make a folder unchangeable (chattr +i), as the temporary folder's is");
    // The plan taken back, the sights let go of.
    answers_ = {IDYES, IDNO, IDOK};
    Start();
    ASSERT_EQ(Titles(), std::vector<std::string>(3, "Unsaved Changes")) << All_Texts();
    EXPECT_EQ(boxes_[2].Text, "The copy of unsaved changes\r\n" + sights_copy.string() + "\r\ncould not be removed (" +
                                  read_only.Why() + "). Its changes were let go of: it will not be offered again.");
    EXPECT_EQ(Way_Points[1].Desc, "Ushant TSS");
    // The plan's copy could not be moved either: it stays, held by this run.
    EXPECT_TRUE(testing::Claimed(run));
    // Saved: the copy cannot go, and the navigator is told why.
    boxes_.clear();
    File_Menu("&Save");
    ASSERT_FALSE(Is_True(Plan_Changed));
    EXPECT_TRUE(Until([&] { return !boxes_.empty(); })) << "nothing said the copy could not be removed";
    ASSERT_EQ(Titles(), std::vector<std::string>{"Unsaved Changes"});
    EXPECT_EQ(boxes_[0].Text, "The copy of unsaved changes\r\n" + plan_copy.string() + "\r\ncould not be removed (" +
                                  read_only.Why() +
                                  "). Its changes have been saved or let go of: it will not be offered again.");
    boxes_.clear();
    Close();
    EXPECT_TRUE(boxes_.empty()) << All_Texts();
    EXPECT_TRUE(fs::exists(plan_copy));
    EXPECT_TRUE(fs::exists(sights_copy));

    Fresh_Sights();
    Start();
    EXPECT_TRUE(boxes_.empty()) << All_Texts();
    EXPECT_FALSE(Is_True(Plan_Changed));
    Close();
  }
  Fresh_Sights();
  Start();
  EXPECT_TRUE(boxes_.empty()) << All_Texts();
  Close();
  EXPECT_FALSE(fs::exists(plan_copy));
  EXPECT_FALSE(fs::exists(sights_copy));
  EXPECT_TRUE(testing::Files_Named(home_.Recovery(), ".settled").empty());
}

// Sights taken back whose settings name another plan than the default:
// the question that offers the changed plan for saving comes before
// anything is taken, as part of taking back what was kept (not of an
// exit); Cancel there takes nothing of the copy, which stays, offered
// again at the next start.
TEST_F(Ending, ASightsRestoreCancelledAtThePlanQuestionTakesNothingAndKeepsTheCopy) {
  Start();
  Type_Description("Ushant TSS");
  Type_Sight();
  const float typed_alt = Program_Sights.Sights[0].SextantAlt;
  ::raise(SIGTERM);
  EXPECT_EQ(Run_Until_Ended(), 0);
  // Another plan is the default since.
  const std::string biscay = (root_ / "Biscay.Voy").string();
  testing::Write_Bytes(biscay, saved_plan_);
  User_Settings.PlanFile = biscay;
  ASSERT_EQ(Save_User_Dat(), "");
  const std::int32_t zone = TZ_Bias;

  Fresh_Sights();
  answers_ = {IDYES, IDYES, IDYES, IDCANCEL, IDOK};
  Start();
  ASSERT_GE(boxes_.size(), 4u) << All_Texts();
  EXPECT_EQ(boxes_[2].Title, "Differences in User Settings");
  EXPECT_NE(boxes_[2].Text.find("Voyage Plan will change"), std::string::npos) << boxes_[2].Text;
  EXPECT_EQ(boxes_[3].Text, Save_Changes_To(plan_path_));
  EXPECT_EQ(boxes_[3].Title, "Unsaved Changes");
  // Nothing of the sights' copy taken: not the sights, the settings or
  // the zone.
  EXPECT_FALSE(Is_True(Sights_Changed));
  EXPECT_TRUE(Program_Sights.Sights.empty() || !Is_True(Program_Sights.Sights[0].HasData));
  EXPECT_EQ(Sights_Form(), nullptr);
  EXPECT_EQ(User_Settings.PlanFile, biscay);
  EXPECT_EQ(TZ_Bias, zone);
  // The plan taken back is kept as it is.
  EXPECT_TRUE(Is_True(Plan_Changed));
  EXPECT_EQ(Way_Points[1].Desc, "Ushant TSS");
  EXPECT_EQ(Read_Bytes(plan_path_), saved_plan_);
  const std::vector<fs::path> sights = Kept(Sights_Recovery_Name);
  ASSERT_EQ(sights.size(), 1u);
  EXPECT_FALSE(testing::Claimed(sights[0].parent_path()));

  // Offered again, with no changed plan in the way: taken whole.
  Close();
  Fresh_Sights();
  boxes_.clear();
  answers_ = {IDYES, IDYES};
  Start();
  ASSERT_EQ(boxes_.size(), 2u) << All_Texts();
  EXPECT_EQ(boxes_[1].Title, "Differences in User Settings");
  ASSERT_NE(Sights_Form(), nullptr);
  EXPECT_FLOAT_EQ(Program_Sights.Sights[0].SextantAlt, typed_alt);
  EXPECT_EQ(User_Settings.PlanFile, plan_path_);
}

// File > Exit, or the window's close box, with the plan changed or sights
// typed: "Abandon changes?" (titled "Exiting") had OK as its default, and
// Return ended the program, the change gone and the next start offering
// nothing. Return and Escape keep the program running with the change, as
// Cancel does; OK still lets it go.
TEST_F(Ending, ReturnAndEscapeAtTheExitQuestionsKeepTheWork) {
  struct Work {
    const char* what;
    const char* question;
    std::function<void()> change;
    std::function<bool()> unsaved;
  };
  const Work works[] = {
      {"a plan changed", Exit_Plan_Text, [this] { Type_Description("Changed"); },
       [] { return Is_True(Plan_Changed) && Way_Points[1].Desc == "Changed"; }},
      {"sights typed", Exit_Sights_Text, [this] { Type_Sight(); },
       [] { return Is_True(Sights_Changed) && Is_True(Program_Sights.Sights[0].AltSet); }},
  };
  bool escape = false;
  Set_Message_Box_Hook([&](const Message_Box_Request& r) {
    boxes_.push_back(r);
    if (!answers_.empty()) {
      const int a = answers_.front();
      answers_.erase(answers_.begin());
      return a;
    }
    return escape ? Message_Box_Unanswered(r.Style) : Message_Box_Default(r.Style);
  });
  for (const Work& work : works)
    for (const bool by_the_menu : {true, false})
      for (const bool escape_pressed : {false, true}) {
        SCOPED_TRACE(std::string(work.what) + (by_the_menu ? ", File > Exit" : ", the close box") +
                     (escape_pressed ? ", Escape" : ", Return"));
        Fresh_Sights();
        Start();
        ASSERT_NO_FATAL_FAILURE(work.change());
        boxes_.clear();
        escape = escape_pressed;
        if (by_the_menu) File_Menu("E&xit");
        else EXPECT_FALSE(Win().Close());
        ASSERT_EQ(Titles(), std::vector<std::string>{Exit_Title});
        EXPECT_EQ(boxes_[0].Text, work.question);
        ASSERT_TRUE(w_->Form().Loaded()) << "the program ended, the change gone";
        EXPECT_TRUE(work.unsaved());
        // OK lets the change go.
        escape = false;
        answers_ = {IDOK};
        ASSERT_TRUE(Win().Close());
        w_.reset();
        EXPECT_TRUE(Kept(Plan_Recovery_Name).empty());
        EXPECT_TRUE(Kept(Sights_Recovery_Name).empty());
        EXPECT_EQ(Read_Bytes(plan_path_), saved_plan_);
      }
}

// Save and Save As, each at a file that holds what another file or window
// saved: "Replace Existing File" had OK as its default and did not name
// the file, and "Voyage File Changed" (or "Sight File Changed") had Yes,
// which writes over the other's save. Return writes over nothing: at
// "Replace Existing File", which names the file, it keeps the file; at
// the other, it offers the work's Save As (here cancelled), so that the
// navigator keeps both. Either way the work stays unsaved in hand.
TEST_F(Ending, ReturnAtAQuestionBeforeWritingOverAFileWritesOverNothing) {
  const std::string other = (root_ / "Other.Voy").string();
  const std::string shared = (root_ / "Shared.Sight").string();
  std::vector<File_Dialog_Request> dialogs;
  std::string chosen;
  Set_File_Dialog_Hook([&](const File_Dialog_Request& r) {
    dialogs.push_back(r);
    return std::exchange(chosen, std::string());
  });
  // The azimuth of the first sight typed anew.
  const auto type_azimuth = [this] {
    cSights* s = Sights_Form();
    ASSERT_NE(s, nullptr);
    Click(*s, s->Az_Rects[0]);
    for (char k : std::string("2000")) s->window().Simulate_Key(k, 0, k);
    s->window().Simulate_Key(VK_RETURN);
    ASSERT_TRUE(Is_True(Sights_Changed));
  };
  struct Case {
    const char* what;
    std::function<void()> change;  // the work changed, and the file there
    std::function<void()> ask;     // the command that asks
    const char* title;
    std::function<std::string()> text;
    std::string file;  // the file asked about, which keeps its bytes
    std::size_t dialogs;  // file dialogs shown: Save As, and the one Return offers
    std::function<bool()> unsaved;
  };
  const auto plan_unsaved = [] { return Is_True(Plan_Changed) && Way_Points[1].Desc == "Changed"; };
  const auto sights_unsaved = [] { return Is_True(Sights_Changed); };
  const Case cases[] = {
      {"the plan's Save As onto another plan",
       [&] {
         testing::Write_Bytes(other, {1, 2, 3});
         Type_Description("Changed");
       },
       [&] {
         chosen = other;
         File_Menu("Save &As");
       },
       Replace_File_Title, [&] { return std::string("Replace Existing File\r\n\r\n") + other; }, other, 1,
       plan_unsaved},
      {"the plan's Save over another window's save",
       [&] {
         Type_Description("Changed");
         testing::Write_Bytes(plan_path_, {4, 5, 6});
       },
       [&] { File_Menu("&Save"); }, Changed_File_Title, [&] { return Changed_File_Text(plan_path_); }, plan_path_,
       1, plan_unsaved},
      {"the sights' Save As onto another file",
       [&] {
         testing::Write_Bytes(shared, {7, 8, 9});
         Type_Sight();
       },
       [&] {
         chosen = shared;
         Sights_File_Menu(*Sights_Form(), "Save &As");
       },
       Replace_File_Title, [&] { return std::string("Replace Existing File\r\n\r\n") + shared; }, shared, 1,
       sights_unsaved},
      {"the sights' Save over another window's save",
       [&] {
         Type_Sight();
         chosen = shared;
         Sights_File_Menu(*Sights_Form(), "Save &As");
         ASSERT_EQ(Sight_File_Path, shared);
         type_azimuth();
         testing::Write_Bytes(shared, {7, 8, 9});
       },
       [&] { Sights_File_Menu(*Sights_Form(), "&Save"); }, Sight_Changed_File_Title,
       [&] { return Changed_File_Text(shared, Sight_File_Kind); }, shared, 1, sights_unsaved},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fresh_Sights();
    fs::remove(shared);
    testing::Write_Bytes(plan_path_, saved_plan_);
    Start();
    ASSERT_NO_FATAL_FAILURE(c.change());
    const std::vector<std::uint8_t> held = Read_Bytes(c.file);
    boxes_.clear();
    dialogs.clear();
    ASSERT_NO_FATAL_FAILURE(c.ask());
    ASSERT_EQ(Titles(), std::vector<std::string>{c.title}) << All_Texts();
    EXPECT_EQ(boxes_[0].Text, c.text());
    EXPECT_EQ(Read_Bytes(c.file), held) << "written over";
    EXPECT_EQ(dialogs.size(), c.dialogs);
    EXPECT_TRUE(c.unsaved());
    Close();
    answers_.clear();
  }
  Set_File_Dialog_Hook({});
}

// The Sights window's questions before what is in hand is replaced: "Unsaved
// information will be lost" (New Set) and "Current data has not been
// saved" (Open) had OK as their default, which throws the sights typed
// away, and "Differences in User Settings" had Yes, which puts the file's
// settings in place of those in force. Return keeps what is in hand: the
// sights typed; the settings in force, the file's sights taken with them.
TEST_F(Ending, ReturnAtTheSightsQuestionsKeepsWhatIsInHand) {
  const std::string elsewhere = (root_ / "Elsewhere.Sight").string();
  User_Data taller = User_Settings;
  taller.HtEye = 10.0F;
  testing::Write_Bytes(elsewhere, Encode_Sight_File(testing::Sun_Sights(taller)));
  Set_File_Dialog_Hook([&elsewhere](const File_Dialog_Request&) { return elsewhere; });
  struct Case {
    const char* what;
    bool typed;         // sights typed first
    const char* item;   // the Sights window's File item chosen
    const char* title;
    bool file_taken;
  };
  const Case cases[] = {
      {"New Set over sights typed", true, "&New Set", "Sights Warning", false},
      {"Open over sights typed", true, "&Open", "Sights Warning", false},
      {"Open of sights taken with other settings", false, "&Open", "Differences in User Settings", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fresh_Sights();
    Start();
    Screen_Menu(Screen_Sights);
    if (c.typed) {
      ASSERT_NO_FATAL_FAILURE(Type_Sight());
    }
    const float height = User_Settings.HtEye;
    boxes_.clear();
    Sights_File_Menu(*Sights_Form(), c.item);
    ASSERT_EQ(Titles(), std::vector<std::string>{c.title}) << All_Texts();
    EXPECT_EQ(User_Settings.HtEye, height) << "the settings in force were replaced";
    if (c.typed) {
      EXPECT_TRUE(Is_True(Sights_Changed));
      EXPECT_TRUE(Is_True(Program_Sights.Sights[0].AltSet) && Is_True(Program_Sights.Sights[0].AzSet))
          << "the sights typed were thrown away";
    }
    EXPECT_EQ(Sight_File_Path, c.file_taken ? elsewhere : "");
    Close();
    answers_.clear();
  }
  Set_File_Dialog_Hook({});
}

// Two programs of one user, each writing the settings back as it ends.
// One started first and changes nothing; the other, started after it,
// opens its plan and sets it as the default plan (File > Set as Default
// Plan) and is closed; then the first ends. It wrote the settings back as
// it had read them, and the file no longer named the default plan. So too
// a setting another program wrote while this one ran (the help level) was
// undone when this one ended. Each writes back only what it changed, over
// what the file holds as it ends.
TEST_F(Ending, TwoProgramsOfOneUserUndoNothingOfEachOthersSettings) {
  const fs::path settings_file = home_.User_Folder() / "User.Dat";
  const auto held = [&settings_file] {
    return Decode_User_Dat(Read_Bytes(settings_file.string()), Default_User_Data({}), 0).data;
  };
  User_Settings.PlanFile.clear();
  ASSERT_EQ(Save_User_Dat(), "");
  ASSERT_EQ(held().PlanFile, "");

  testing::Program_Process first(root_);
  Start_Other_With_Unsaved_Plan(first, "Ushant TSS");
  Start();
  Screen_Menu(Screen_Voyage);
  Set_File_Dialog_Hook([this](const File_Dialog_Request&) { return plan_path_; });
  File_Menu("&Open");
  Set_File_Dialog_Hook({});
  File_Menu("Set as &Default Plan");
  ASSERT_EQ(User_Settings.PlanFile, plan_path_);
  Close();
  ASSERT_EQ(held().PlanFile, plan_path_);
  testing::Expect_Exit(first.Terminate(), 0);
  EXPECT_EQ(held().PlanFile, plan_path_) << "the program that changed nothing undid the default plan";

  // Another program's setting, written while this one runs.
  Start();
  ASSERT_EQ(User_Settings.HelpLevel, 0);
  User_Data others = held();
  others.HelpLevel = 2;
  ASSERT_EQ(Write_File_Replacing(settings_file.string(), Encode_User_Dat(others, 0)), "");
  Screen_Menu(Screen_Voyage);
  File_Menu("D.R. by Plan");
  ASSERT_EQ(User_Settings.DRMode, DR_Mode_Plan);
  Close();
  EXPECT_EQ(held().DRMode, DR_Mode_Plan);
  EXPECT_EQ(held().HelpLevel, 2) << "the other program's setting was undone";
  EXPECT_EQ(held().PlanFile, plan_path_);
}

// A zone that follows the computer moves with the program's time, the
// navigator changing nothing: London's GMT in December, its summer time
// once Reset Time brings the program to July. Another program meanwhile
// set the zone by hand (Z+2, no longer following the computer). This one,
// ending, changed no zone of the navigator's, and leaves the other's as it
// wrote it (before, the summer time it had come to was written over the
// zone set by hand).
TEST_F(Ending, AZoneThatFollowsTheComputerUndoesNoZoneAnotherProgramSet) {
  const fs::path settings_file = home_.User_Folder() / "User.Dat";
  const auto held = [&settings_file] {
    return Decode_User_Dat(Read_Bytes(settings_file.string()), Default_User_Data({}), 0);
  };
  const std::int64_t now = Unix_Msecs_Of_J2000(J2000_Of_UTC(env_.Now));
  testing_support::Fixed_Computer_Clock london;
  testing_support::Follow_Zone_Database(london, "Europe/London", now);
  london.Now = env_.Now;
  Seam_Binding<Computer_Clock> in_london(The_Computer, london);
  User_Settings.AutoTZ = VB_TRUE;
  TZ_Bias = 0;
  ASSERT_EQ(Save_User_Dat(), "");
  Start();
  ASSERT_EQ(TZ_Bias, 0);

  User_Data others = held().data;
  others.AutoTZ = VB_FALSE;
  ASSERT_EQ(Write_File_Replacing(settings_file.string(), Encode_User_Dat(others, 120)), "");

  SYSTEMTIME july = env_.Now;
  july.wMonth = 7;
  london.Now = env_.Now = july;
  Menu_Item* reset = Win().Menu_Bar().Find("    Reset &Time    ");
  ASSERT_NE(reset, nullptr);
  reset->On_Click();
  ASSERT_EQ(TZ_Bias, 60) << "the program's time is not in London's summer";
  Close();
  EXPECT_FALSE(Is_True(held().data.AutoTZ));
  EXPECT_EQ(held().tz_bias, 120) << "the zone another program set by hand was undone";
  User_Settings.AutoTZ = VB_FALSE;
  TZ_Bias = 0;
}

// A plan leaving before the Gregorian reform, shown in the Julian
// calendar, and sights kept in the Julian calendar, offered as a new run
// starts in the Gregorian: each offer names the calendar of its date. They
// named none, and the sights' "14 Dec 2026" read as a Gregorian date, 13
// days off.
TEST_F(Ending, AnOfferNamesTheCalendarOfItsDateWhereItIsNotTheOneInForce) {
  Voyage_File_Plan plan;
  std::string reason;
  ASSERT_TRUE(Decode_Voyage_File(saved_plan_, plan, reason)) << reason;
  SYSTEMTIME leaving{};
  leaving.wYear = 1500;
  leaving.wMonth = 10;
  leaving.wDay = 1;
  leaving.wHour = 12;
  plan.Header.ETD = plan.Header.ETA = Date_To_J2000(leaving, true);
  std::vector<std::uint8_t> bytes;
  ASSERT_TRUE(Encode_Voyage_File(plan.Header, plan.Rows, plan.Names, bytes, reason)) << reason;
  Sight_File julian = testing::Sun_Sights(User_Settings);
  julian.Julian = VB_TRUE;
  const fs::path folder = home_.Recovery() / "run-20261214T062000Z-11";
  testing::Write_Bytes(folder / Claim_File_Name, {});
  testing::Write_Bytes(folder / Plan_Recovery_Name,
                       Encode_Recovery_Copy({"", bytes, std::vector<std::uint8_t>(plan.Rows.size(), 0), ""}));
  testing::Write_Bytes(folder / Sights_Recovery_Name, Encode_Recovery_Copy({"", Encode_Sight_File(julian), {}, ""}));
  Fresh_Sights();
  answers_ = {IDNO, IDNO};
  Start();
  ASSERT_FALSE(Is_True(Julian_Calendar));
  ASSERT_EQ(Titles(), std::vector<std::string>(2, "Unsaved Changes")) << All_Texts();
  EXPECT_NE(All_Texts().find("; departure 1 Oct 1500 (Julian) 12:00 GMT."), std::string::npos) << All_Texts();
  EXPECT_NE(All_Texts().find(" on 14 Dec 2026 (Julian)."), std::string::npos) << All_Texts();
  Close();
}

// Two windows of one user, each with a plan never saved, or with sights,
// ended the same second (a log-out): their two offers read alike word for
// word ("Voyage Plan "Untitled" was not saved when Marivane ended at
// 06:29:04 ..." twice), and the navigator could not tell which to take.
// Each offer says what its copy holds: the plan's waypoints and its
// departure, the sights' times and altitudes, and their day.
TEST_F(Ending, CopiesKeptTheSameSecondAreOfferedByWhatEachHolds) {
  struct Kept_Copy {
    const char* run;
    const char* name;
    std::vector<std::uint8_t> copy;
    std::string told;  // what the offer says the copy holds
  };
  Sight_File taller = testing::Sun_Sights(User_Settings);
  taller.Sights[0].SextantAlt = static_cast<float>((20 * 60 + 15.0) / 3437.74677078494);
  taller.Sights[0].Hour = 9;
  taller.Sights[0].Minute = 41;
  taller.Sights[0].Second = 7;
  const std::string kept_at = "ended at 06:29:04 GMT on 14 Dec 2026.\r\n";
  const Kept_Copy pairs[2][2] = {
      {{"run-20261214T062000Z-11", Plan_Recovery_Name, testing::Plan_Copy_With("", saved_plan_, "Ushant TSS"),
        "Voyage Plan \"Untitled\" was not saved when Marivane " + kept_at +
            "It holds 3 waypoints: Falmouth, Ushant TSS, La Coruna; departure 14 Dec 2026 12:00 GMT.\r\n\nRestore it?"},
       {"run-20261214T062500Z-12", Plan_Recovery_Name, testing::Plan_Copy_With("", saved_plan_, "Ushant light"),
        "Voyage Plan \"Untitled\" was not saved when Marivane " + kept_at +
            "It holds 3 waypoints: Falmouth, Ushant light, La Coruna; departure 14 Dec 2026 12:00 GMT.\r\n\nRestore it?"}},
      {{"run-20261214T062000Z-11", Sights_Recovery_Name, testing::Sights_Copy(User_Settings),
        "Sights were not saved when Marivane " + kept_at +
            "They hold 1 sight: 00:00:00 16\u00b0 30'.0 on 14 Dec 2026.\r\n\nRestore them?"},
       {"run-20261214T062500Z-12", Sights_Recovery_Name,
        Encode_Recovery_Copy({"", Encode_Sight_File(taller), {}, ""}),
        "Sights were not saved when Marivane " + kept_at +
            "They hold 1 sight: 09:41:07 20\u00b0 15'.0 on 14 Dec 2026.\r\n\nRestore them?"}},
  };
  for (const auto& pair : pairs) {
    SCOPED_TRACE(pair[0].name);
    fs::remove_all(home_.Recovery());
    for (const Kept_Copy& k : pair) {
      const fs::path copy = home_.Recovery() / k.run / k.name;
      testing::Write_Bytes(copy.parent_path() / Claim_File_Name, {});
      testing::Write_Bytes(copy, k.copy);
      fs::last_write_time(copy, On_14_December_2026(6, 29, 4));
    }
    Fresh_Sights();
    boxes_.clear();
    answers_ = {IDNO, IDNO};
    Start();
    ASSERT_EQ(Titles(), std::vector<std::string>(2, "Unsaved Changes")) << All_Texts();
    // The window begun later first, of two ended the same second.
    EXPECT_EQ(boxes_[0].Text, pair[1].told);
    EXPECT_EQ(boxes_[1].Text, pair[0].told);
    Close();
  }
}

}  // namespace
}  // namespace mv
