// The settings file: its byte layout, defaults, derived values, and how
// damaged files and failed writes are survived. Expected bytes are worked
// out by hand from the file's layout (IEEE 754 little-endian), not taken
// from the program's own output.
#include "app/shell/user_settings.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "app/shell/core_services.h"
#include "app/shell/first_use.h"
#include "app/shell/tests/shell_fakes.h"
#include "core/navplan.h"
#include "platform/environment.h"
#include "catalogue/catalogue_constants.h"
#include "platform/tests/as_user.h"
#include "platform/tests/write_limit.h"

namespace fs = std::filesystem;
using namespace mv;

namespace {

std::vector<std::uint8_t> Read_All(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Write_All(const std::string& path, const std::vector<std::uint8_t>& b) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}

std::uint32_t U32(const std::vector<std::uint8_t>& b, std::size_t at) {
  return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (std::uint32_t(b[at + 3]) << 24);
}

class SettingsFile : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() / ("mv_settings_" + std::to_string(::getpid()) + "_" +
                                          ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root_);
    fs::create_directories(root_);
    User_Folder = (root_ / "Keldrow").string() + "/";
    User_Settings = User_Data{};
    TZ_Bias = 0;
    First_Use_Active = false;
    First_Use_Flags = {};
    Set_Environment(&env_);
    // A settings file naming no plan starts one from the computer's clock.
    Use_Core_Services();
    Current_Plan.File = "before";
  }
  // A new plan was started since the last look.
  bool New_Plan_Started() {
    const bool started = Current_Plan.File != "before";
    Current_Plan.File = "before";
    return started;
  }
  void TearDown() override {
    Set_Environment(nullptr);
    std::error_code ec;
    fs::permissions(root_, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(root_, ec);
  }
  std::string Dat() const { return User_Folder + "User.Dat"; }

  fs::path root_;
  Fixed_Environment env_;
  mv::testing::No_Voyage_Plan plan_;
  Seam_Binding<Voyage_Commands> plan_binding_{Plan_Commands, plan_};
};

TEST_F(SettingsFile, FirstRunTakesDefaultsCreatesFolderAndTurnsNotesOn) {
  Settings_Load_Result r = Load_User_Dat();
  EXPECT_TRUE(r.first_run);
  EXPECT_TRUE(r.message.empty());  // a first run is not an error
  EXPECT_TRUE(fs::is_directory(User_Folder));
  EXPECT_TRUE(First_Use_Active);
  EXPECT_TRUE(First_Use_Flags.Splash && First_Use_Flags.PlotStars);
  EXPECT_TRUE(New_Plan_Started());

  // 51 deg 19.3' N, 0, 45 deg, 8.5 kn, 1010 mb, 10 C, filters 120' and 90 deg.
  EXPECT_NEAR(User_Settings.Lat * Deg_Per_Rad, 51.0 + 19.3 / 60.0, 1e-5);
  EXPECT_EQ(User_Settings.Longt, 0.0f);
  EXPECT_EQ(User_Settings.Course, 45.0f);
  EXPECT_EQ(User_Settings.Speed, 8.5f);
  EXPECT_EQ(User_Settings.StarLimit, stardata::Limit_Mag_3_5);
  // 283 / 1010 * 1010 / (10 + 273) = 1 exactly in theory.
  EXPECT_NEAR(Program_Observer.Refraction_Factor, 1.0f, 1e-6);
  EXPECT_EQ(Program_Observer.Index_Error, 0.0f);
  EXPECT_EQ(Program_Observer.Horizon_Dip, 0.0f);
  EXPECT_NEAR(Sight_Alt_Limit, 120.0 / 3437.74677078494, 1e-9);
  EXPECT_EQ(Sight_Az_Limit, 90.0f);
  EXPECT_TRUE(Is_True(Stars_In_Daylight));
  EXPECT_FALSE(Is_True(Atlas_Show_RA));
}

TEST_F(SettingsFile, DefaultFileIs78BytesWithTheFieldsWhereTheLayoutPutsThem) {
  Load_User_Dat();
  TZ_Bias = -300;
  ASSERT_EQ(Save_User_Dat(), "");
  auto b = Read_All(Dat());
  ASSERT_EQ(b.size(), 78u);  // 72 fixed + 2 count + 0 + 4 zone
  EXPECT_EQ(U32(b, 8), 0x42340000u);    // 45.0f
  EXPECT_EQ(U32(b, 12), 0x41080000u);   // 8.5f
  EXPECT_EQ(U32(b, 24), 0x447C8000u);   // 1010.0f
  EXPECT_EQ(U32(b, 28), 0x41200000u);   // 10.0f
  EXPECT_EQ(U32(b, 44), 0x42F00000u);   // 120.0f
  EXPECT_EQ(U32(b, 48), 0x42B40000u);   // 90.0f
  EXPECT_EQ(U32(b, 56), static_cast<std::uint32_t>(stardata::Limit_Mag_3_5));
  // FixJD 2010.14953703704 as a double occupies 16..23, high word 0x409F6...
  double fix;
  std::memcpy(&fix, b.data() + 16, 8);
  EXPECT_DOUBLE_EQ(fix, 2010.14953703704);
  EXPECT_EQ(b[64], 0x00);  // AutoTZ False
  EXPECT_EQ(b[66], 0xFF);  // HtUnits True = -1
  EXPECT_EQ(b[67], 0xFF);
  EXPECT_EQ(b[70], 255);   // PressUnits
  EXPECT_EQ(b[71], 255);   // DayStars: the low byte of True
  EXPECT_EQ(b[72], 0);     // empty name
  EXPECT_EQ(b[73], 0);
  EXPECT_EQ(U32(b, 74), static_cast<std::uint32_t>(-300));

  User_Settings.PlanFile = "/home/nav/Plans/Biscay.Voy";  // 26 characters
  ASSERT_EQ(Save_User_Dat(), "");
  b = Read_All(Dat());
  ASSERT_EQ(b.size(), 78u + 26u);
  EXPECT_EQ(b[72], 26);
  EXPECT_EQ(std::string(b.begin() + 74, b.begin() + 100), User_Settings.PlanFile);
}

TEST_F(SettingsFile, RisingAndSettingByteFiveLoadsAsOneAndClearsTheNextByte) {
  Load_User_Dat();
  ASSERT_EQ(Save_User_Dat(), "");
  auto b = Read_All(Dat());
  b[60] = 5;
  b[61] = 7;
  Write_All(Dat(), b);
  Settings_Load_Result r = Load_User_Dat();
  EXPECT_FALSE(r.first_run);
  EXPECT_TRUE(r.message.empty());
  EXPECT_EQ(User_Settings.StdRiseSet, 1);
  EXPECT_EQ(User_Settings.Flag61, 0);
}

TEST_F(SettingsFile, SettingsRoundTripExactly) {
  Load_User_Dat();
  User_Data& u = User_Settings;
  u.Lat = -0.7123f;
  u.Longt = 2.9f;
  u.Course = 999.0f;
  u.Speed = 0.0f;
  u.FixJD = -730120.5123456789;
  u.Pressure = 987.5f;
  u.Temp = -12.25f;
  u.IE = -1.5f;
  u.HtEye = 3.25f;
  u.DRMode = 2;
  u.HelpLevel = 3;
  u.StarLimit = 1500;
  u.StdRiseSet = 1;
  u.Flag61 = 0;
  u.TabDown = 1;
  u.AutoTZ = VB_TRUE;
  u.HtUnits = VB_FALSE;
  u.TempUnits = VB_FALSE;
  u.PressUnits = 0;
  u.PlanFile = "/data/voyages/Azores – Falmouth.Voy";
  Sight_Alt_Limit = static_cast<float>(10.0 / ArcMin_Per_Rad);
  Sight_Az_Limit = 12.5f;
  Stars_In_Daylight = VB_FALSE;
  Atlas_Show_RA = VB_TRUE;
  TZ_Bias = 570;
  ASSERT_EQ(Save_User_Dat(), "");
  auto first = Read_All(Dat());

  User_Data saved = u;
  User_Settings = User_Data{};
  TZ_Bias = 0;
  Settings_Load_Result r = Load_User_Dat();
  EXPECT_TRUE(r.message.empty()) << r.message;
  EXPECT_EQ(std::memcmp(&User_Settings, &saved, offsetof(User_Data, PlanFile)), 0);
  EXPECT_EQ(User_Settings.PlanFile, saved.PlanFile);
  EXPECT_EQ(TZ_Bias, 570);
  EXPECT_EQ(User_Settings.AltLimit, 10.0f);
  EXPECT_EQ(User_Settings.DayStars, 0);
  EXPECT_EQ(User_Settings.ShowRA, 1);
  ASSERT_EQ(Save_User_Dat(), "");
  EXPECT_EQ(Read_All(Dat()), first);
}

// Settings files written with the earlier edition of the star catalogue hold
// its star numbers as the star limit of the sights (its default 280, and 209
// or 4683 after a choice in Options); each is read as the entry it named, so
// "Main Stars" still ends at the last navigational star of this catalogue.
// Limits of this catalogue and numbers of no entry stay as they are.
TEST_F(SettingsFile, StarLimitOfTheEarlierCatalogueIsReadAsTheEntryItNamed) {
  const struct {
    std::int32_t stored, read;
  } cases[] = {
      {209, stardata::Last_Nav_Star},       {280, stardata::Limit_Mag_3_5},
      {504, stardata::Limit_Mag_4},         {1520, stardata::Limit_Mag_5},
      {4683, stardata::Limit_Mag_6},        {14289, stardata::Limit_Mag_7},
      {42078, stardata::Limit_Mag_8},       {120549, stardata::Limit_Mag_9},
      {328869, stardata::Limit_Mag_10},     {stardata::Last_Nav_Star, stardata::Last_Nav_Star},
      {stardata::Limit_Mag_10, stardata::Limit_Mag_10}, {1000, 1000},
  };
  for (const auto& c : cases) {
    User_Data d = Default_User_Data(User_Data{});
    d.StarLimit = c.stored;
    fs::create_directories(User_Folder);
    Write_All(Dat(), Encode_User_Dat(d, 0));
    Settings_Load_Result r = Load_User_Dat();
    EXPECT_TRUE(r.message.empty()) << c.stored << ": " << r.message;
    EXPECT_EQ(User_Settings.StarLimit, c.read) << c.stored;
    EXPECT_EQ(Sight_Star_Limit, c.read) << c.stored;
  }
}

// A filter held in radians as a single never lands exactly on a half minute,
// so only the rounding to whole minutes is checked.
TEST_F(SettingsFile, FractionalAltitudeFilterIsStoredAsWholeMinutes) {
  Load_User_Dat();
  for (auto [minutes, stored] : {std::pair{10.4, 10.0f}, {10.6, 11.0f}, {119.7, 120.0f}}) {
    Sight_Alt_Limit = static_cast<float>(minutes / ArcMin_Per_Rad);
    ASSERT_EQ(Save_User_Dat(), "");
    auto b = Read_All(Dat());
    float v;
    std::memcpy(&v, b.data() + 44, 4);
    EXPECT_EQ(v, stored) << minutes;
  }
}

TEST_F(SettingsFile, MissingDefaultPlanStartsANewPlanAndKeepsTheName) {
  Load_User_Dat();
  User_Settings.PlanFile = (root_ / "gone.Voy").string();
  ASSERT_EQ(Save_User_Dat(), "");
  New_Plan_Started();
  Load_User_Dat();
  EXPECT_TRUE(New_Plan_Started());
  EXPECT_TRUE(plan_.loads.empty());
  EXPECT_EQ(User_Settings.PlanFile, (root_ / "gone.Voy").string());

  Write_All((root_ / "gone.Voy").string(), {1, 2, 3});
  Load_User_Dat();
  EXPECT_EQ(plan_.loads, std::vector<std::string>{(root_ / "gone.Voy").string()});
}

// A default plan named as any folder takes a name: a line break, a tab, a
// carriage return or DEL in it, spaces at its ends. Kept whole with the
// zone after it, written at the end and read at the next start without a
// word, and the plan opened; only a NUL, which no name holds, marks a
// damaged file.
TEST_F(SettingsFile, ADefaultPlanOfAnyNameTheFolderTakesIsKeptWithTheZoneAfterIt) {
  Load_User_Dat();
  for (const std::string name : {"nl\nplan.Voy", "tab\tplan.Voy", "cr\rplan.Voy", "del\x7fplan.Voy",
                                 " spaced plan.Voy ", "\xc3\x98resund\n.Voy"}) {
    SCOPED_TRACE(name);
    const std::string plan = (root_ / name).string();
    Write_All(plan, {1, 2, 3});
    User_Settings.PlanFile = plan;
    TZ_Bias = 330;  // +05:30
    ASSERT_EQ(Save_User_Dat(), "");
    User_Settings = User_Data{};
    TZ_Bias = 0;
    plan_.loads.clear();
    const Settings_Load_Result r = Load_User_Dat();
    EXPECT_EQ(r.message, "");
    EXPECT_EQ(User_Settings.PlanFile, plan);
    EXPECT_EQ(TZ_Bias, 330);
    EXPECT_EQ(plan_.loads, std::vector<std::string>{plan});
  }
  // A NUL in the name: damaged, the name and the zone after it set aside.
  std::vector<std::uint8_t> bytes = Read_All(Dat());
  bytes[User_Dat_Fixed_Size + 2] = 0;
  Write_All(Dat(), bytes);
  const Settings_Load_Result r = Load_User_Dat();
  EXPECT_NE(r.message.find("default voyage plan, time zone"), std::string::npos) << r.message;
}

// Damaged files: every bad field takes its default, the good ones stay,
// one message is given, and nothing stops the program.
TEST_F(SettingsFile, DamagedFilesFallBackFieldByField) {
  Load_User_Dat();
  User_Settings.Course = 200.0f;
  User_Settings.HtEye = 2.0f;
  User_Settings.PlanFile = "/p.Voy";
  TZ_Bias = 60;
  ASSERT_EQ(Save_User_Dat(), "");
  const auto good = Read_All(Dat());
  ASSERT_EQ(good.size(), 84u);

  auto with_single = [&](std::size_t at, float v) {
    auto b = good;
    std::memcpy(b.data() + at, &v, 4);
    return b;
  };
  struct Case {
    const char* what;
    std::vector<std::uint8_t> bytes;
    bool course_kept;  // Course (offset 8) survives
    bool height_default;
    bool name_kept;
  };
  std::vector<Case> cases = {
      {"cut inside Course", {good.begin(), good.begin() + 10}, false, true, false},
      {"cut after the fixed part", {good.begin(), good.begin() + 72}, true, false, false},
      {"cut inside the name", {good.begin(), good.begin() + 77}, true, false, false},
      {"count past the end", [&] { auto b = good; b[72] = 0xFF; b[73] = 0x7F; return b; }(), true,
       false, false},
      {"height of eye -2 m", with_single(36, -2.0f), true, true, true},
      {"temperature -273 C", with_single(28, -273.0f), true, false, true},
      {"pressure NaN", with_single(24, std::nanf("")), true, false, true},
      {"garbage", std::vector<std::uint8_t>(300, 0xFF), false, true, false},
      {"one byte", {0x42}, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Write_All(Dat(), c.bytes);
    User_Settings = User_Data{};
    First_Use_Active = false;
    Settings_Load_Result r = Load_User_Dat();
    EXPECT_FALSE(r.first_run);
    EXPECT_FALSE(r.message.empty());
    EXPECT_FALSE(First_Use_Active);
    EXPECT_EQ(User_Settings.Course, c.course_kept ? 200.0f : 45.0f);
    EXPECT_EQ(User_Settings.HtEye, c.height_default ? 0.0f : 2.0f);
    EXPECT_EQ(User_Settings.PlanFile, c.name_kept ? "/p.Voy" : "");
    EXPECT_GT(User_Settings.Temp, -273.0f);
    EXPECT_TRUE(std::isfinite(Program_Observer.Refraction_Factor));
    EXPECT_TRUE(std::isfinite(Program_Observer.Horizon_Dip));
  }
  // The temperature case names the temperature in its message.
  Write_All(Dat(), with_single(28, -273.0f));
  EXPECT_NE(Load_User_Dat().message.find("air temperature"), std::string::npos);
}

// The fix's longitude a whole turn or more past 180 degrees (but not more
// than two turns) is the meridian it names: 300 E reads as 60 W, 400 W as
// 40 W. Beyond two turns it is no longitude: the default stands and the
// message names it.
TEST_F(SettingsFile, LongitudesPastTheDateLineAreReadAsTheirMeridian) {
  Load_User_Dat();
  ASSERT_EQ(Save_User_Dat(), "");
  const auto good = Read_All(Dat());
  struct Case {
    double stored_deg;
    double read_deg;
    bool damaged;
  };
  const Case cases[] = {{300, -60, false}, {-400, -40, false}, {179.5, 179.5, false}, {721, 0, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored_deg);
    auto b = good;
    const float v = static_cast<float>(c.stored_deg / 57.2957795130823);
    std::memcpy(b.data() + 4, &v, 4);
    Write_All(Dat(), b);
    User_Settings = User_Data{};
    const Settings_Load_Result r = Load_User_Dat();
    EXPECT_NEAR(User_Settings.Longt * 57.2957795130823, c.read_deg, 1e-4);
    EXPECT_EQ(r.message.find("longitude of the fix") != std::string::npos, c.damaged) << r.message;
  }
}

TEST_F(SettingsFile, EmptyFileIsAFirstRun) {
  fs::create_directories(User_Folder);
  Write_All(Dat(), {});
  Settings_Load_Result r = Load_User_Dat();
  EXPECT_TRUE(r.first_run);
  EXPECT_TRUE(r.message.empty());
  EXPECT_TRUE(First_Use_Active);
  EXPECT_EQ(User_Settings.Speed, 8.5f);
}

TEST_F(SettingsFile, FailedSaveKeepsTheOldFileAndReports) {
  Load_User_Dat();
  User_Settings.PlanFile = "/old.Voy";
  ASSERT_EQ(Save_User_Dat(), "");
  const auto old = Read_All(Dat());

  // The disk takes no more than a few bytes.
  User_Settings.PlanFile = "/new.Voy";
  {
    mv::testing::Write_Limit limit(8);
    std::string msg = Save_User_Dat();
    EXPECT_NE(msg.find("could not be saved"), std::string::npos);
    EXPECT_NE(msg.find(std::strerror(EFBIG)), std::string::npos) << msg;
  }
  EXPECT_EQ(Read_All(Dat()), old);

  // A folder that cannot be written, saved into by a user whom permissions
  // bind.
  {
    mv::testing::As_Ordinary_User as(root_);
    ASSERT_TRUE(as.Acting());
    fs::permissions(User_Folder, fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_FALSE(Save_User_Dat().empty());
    fs::permissions(User_Folder, fs::perms::owner_all);
  }
  EXPECT_EQ(Read_All(Dat()), old);

  // A user folder that cannot exist at all: under a plain file.
  Write_All((root_ / "plain").string(), {1});
  User_Folder = (root_ / "plain" / "Keldrow").string() + "/";
  EXPECT_FALSE(Save_User_Dat().empty());
  Settings_Load_Result r = Load_User_Dat();  // and loading there does not stop either
  EXPECT_TRUE(r.first_run);
}

TEST_F(SettingsFile, UserFolderIsUnderTheApplicationDataFolder) {
  env_.App_Data = "/home/nav/.local/share/";
  env_.Documents = "/home/nav/Documents/";
  Get_User_Folder();
  EXPECT_EQ(User_Folder, "/home/nav/.local/share/Keldrow/");
  EXPECT_EQ(Documents_Folder, "/home/nav/Documents");
  env_.App_Data.clear();
  env_.App_Dir = "/opt/marivane";
  Get_User_Folder();
  EXPECT_EQ(User_Folder, "/opt/marivane/User/");
}

}  // namespace
