// The AltAz screen over the real star catalogue (tier 1 and the stored
// name, designation and constellation tables, the number tables from the
// build's data libraries): the navigator's list of bodies and
// navigational stars at a fixed time and place, checked against an
// independent computation, sorted from the pop-up menu, and drawn.
#include "screens/catalogue_star_list.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/shell/catalogue_services.h"
#include "app/tables/column_helpers.h"
#include "app/drawing/drawing_objects.h"
#include "app/shell/editor_install.h"
#include "app/shell/first_use.h"
#include "app/shell/main_input.h"
#include "app/shell/tests/shell_fakes.h"
#include "app/shell/main_window.h"
#include "app/shell/shell.h"
#include "app/tables/subclass.h"
#include "app/tables/table_kit.h"
#include "catalogue/altaz_rows.h"
#include "catalogue/catalogue_context.h"
#include "catalogue/catalogue_startup.h"
#include "catalogue/data_tables.h"
#include "catalogue/designations.h"
#include "catalogue/star_body_table.h"
#include "platform/application.h"
#include "platform/environment.h"
#include "screens/column_sets.h"
#include "screens/general_form.h"
#include "screens/screen_state.h"
#include "screens/star_sheet.h"
#include "screens/tests/screens_fixture.h"
#include "screens/tests/screens_on_surface.h"

namespace mv {
namespace {

// Vega and Capella at 2026 December 13, 19:30 UT, seen from 50° N, 5° W,
// computed with PyEphem 4.1.4 (Debian python3-ephem) from their Hipparcos
// places (new reduction, J2000, proper motions in mas/yr), without
// refraction:
//   o = ephem.Observer(); o.lat = '50:00:00'; o.lon = '-5:00:00'
//   o.elevation = 0; o.pressure = 0; o.date = o.epoch = '2026/12/13 19:30:00'
//   ephem.readdb("Vega,f|S|A0,18:36:56.33635|200.94,38:47:01.2802|286.23,0.03,2000")
//   ephem.readdb("Capella,f|S|G8,05:16:41.35871|75.25,45:59:52.7693|-426.89,0.08,2000")
struct Reference_Star {
  const char* name;
  double alt_deg, az_deg;
};
constexpr Reference_Star Vega{"Vega", 28.384090775322345, 297.6657092371387};
constexpr Reference_Star Capella{"Capella", 44.92931562451862, 66.88770786266554};

using Sheet = std::vector<std::vector<std::string>>;

// "45° 30'.0" or "- 12° 03'.4" in degrees.
double Angle_Of(std::string t) {
  const bool negative = !t.empty() && t[0] == '-';
  if (negative) t.erase(0, 1);
  std::string plain;
  for (std::size_t i = 0; i < t.size(); ++i) {
    if (t.compare(i, 2, "\xC2\xB0") == 0) {
      plain += ' ';
      ++i;
    } else if (t[i] != '\'') {
      plain += t[i];
    }
  }
  double deg = 0, min = 0;
  std::sscanf(plain.c_str(), "%lf %lf", &deg, &min);
  return (negative ? -1 : 1) * (deg + min / 60.0);
}

// "297°.7 T" in degrees.
double Azimuth_Of(const std::string& t) {
  std::string plain = t;
  const auto p = plain.find("\xC2\xB0");
  if (p != std::string::npos) plain.erase(p, 2);
  return std::atof(plain.c_str());
}

const std::vector<std::string>* Row_Named(const Sheet& d, const std::string& name) {
  for (const auto& row : d)
    if (row[2] == name) return &row;
  return nullptr;
}

class CatalogueStarList : public test::Screens_Test, protected test::Screens_On_Surface {
 protected:
  void SetUp() override {
    Screens_Test::SetUp();
    Open_Screens(test::Day_Number(2026, 12, 13, 19, 30));
    User_Settings.DRMode = 0;
    User_Settings.Lat = static_cast<float>(test::Radians(50, 0));
    User_Settings.Longt = static_cast<float>(-test::Radians(5, 0));

    // The catalogue as the program binds it: the program's time and the
    // ship's position from the user settings; nothing loaded yet.
    Use_Catalogue_Services();
    Set_Data_Library_Folder(MV_LIBRARY_FOLDER);
    Initialise_Catalogue_Arrays();
    Star_List_Option = Star_List_Main_Stars;
    Bodies_Options = Bodies_Options_Flags{};
    Set_Star_List(std::make_unique<Catalogue_Star_List>());
  }
  void TearDown() override {
    Close_Screens();
    Set_Star_List(nullptr);
    Initialise_Catalogue_Arrays();
    Catalogue_Services.Bind(nullptr);
    Set_Data_Library_Folder("");
    Alt_Above_10_Only = VB_TRUE;
    // A long list showed the main window's scroll bar; the next screen
    // must not inherit it.
    Main_VScroll = {};
    Screens_Test::TearDown();
  }
  // Highlights a data column, as the pointer does before the pop-up menu.
  static void Point_At(cGeneralForm& f, std::int32_t data_column) {
    const auto ptr = f.MyColmPtr();
    f.Engine().LeftColm = static_cast<std::int32_t>(std::find(ptr.begin(), ptr.end(), data_column) - ptr.begin());
  }
  void Grab(const std::string& name) {
    surface->Invalidate_All();
    surface->Update_Now();
    const char* dir = std::getenv("MARIVANE_ARTEFACTS");
    if (!dir) return;
    std::filesystem::create_directories(dir);
    EXPECT_TRUE(surface->Surface().Save_Png(std::string(dir) + "/" + name + ".png"));
  }
  static std::vector<std::string> Column(const Sheet& d, std::size_t c) {
    std::vector<std::string> out;
    for (const auto& row : d) out.push_back(row[c]);
    return out;
  }
};

TEST_F(CatalogueStarList, NavigationalStarsWithTheirPlacesInTheSky) {
  Alt_Above_10_Only = VB_FALSE;
  cGeneralForm& f = Show("AltAz");
  const Sheet d = f.MyDataLabels();
  // The Sun, the Moon, Mercury to Saturn and the 58 navigational stars.
  ASSERT_EQ(d.size(), 65u);
  EXPECT_EQ(Column(d, 2)[0], "Sun");
  EXPECT_EQ(Column(d, 2)[1], "Moon");
  EXPECT_EQ(Column(d, 2)[6], "Saturn");
  for (std::size_t r = 7; r < d.size(); ++r) {
    SCOPED_TRACE(r);
    EXPECT_GE(std::atoi(d[r][18].c_str()), 12);  // a star row
    EXPECT_FALSE(d[r][2].empty());               // every navigational star has its name
    EXPECT_FALSE(d[r][12].empty());              // true altitude
    EXPECT_FALSE(d[r][5].empty());               // GHA
  }

  for (const Reference_Star& ref : {Vega, Capella}) {
    SCOPED_TRACE(ref.name);
    const auto* row = Row_Named(d, ref.name);
    ASSERT_NE(row, nullptr);
    const Star_Data& s = Star_Table.at(static_cast<std::size_t>(std::atoi((*row)[18].c_str())));
    // The numbers to a few tenths of a minute of arc ...
    EXPECT_NEAR(s.TAlt * Deg_Per_Rad * 60, ref.alt_deg * 60, 0.3);
    EXPECT_NEAR((s.Az * Deg_Per_Rad - ref.az_deg) * 60 * std::cos(ref.alt_deg / Deg_Per_Rad), 0, 0.5);
    // ... and the cells to their last digit.
    EXPECT_NEAR(Angle_Of((*row)[12]) * 60, ref.alt_deg * 60, 0.35);
    EXPECT_NEAR(Azimuth_Of((*row)[4]), ref.az_deg, 0.1);
    EXPECT_NE((*row)[4].find(" T"), std::string::npos);
    EXPECT_NE((*row)[8].find(" M"), std::string::npos);
    // The sextant altitude, with refraction, reads a little higher.
    EXPECT_GT(s.ObsAlt, s.TAlt - 1.0 / ArcMin_Per_Rad);
    EXPECT_FALSE((*row)[3].empty());
  }
  // Vega is α Lyrae, V = 0.03 (the Greek letter by its Symbol-font key; the
  // catalogue's magnitude may differ from V by a few hundredths).
  const auto* vega = Row_Named(d, "Vega");
  EXPECT_EQ((*vega)[0], "a ");
  EXPECT_EQ(Constel_Abbrevs.at(static_cast<std::size_t>(std::atoi((*vega)[1].c_str()))), "Lyr");
  EXPECT_NEAR(std::atof((*vega)[9].c_str()), 0.03, 0.1) << (*vega)[9];
  EXPECT_TRUE((*vega)[10].empty());  // stars have no semi-diameter
}

TEST_F(CatalogueStarList, SortsFromThePopUpMenuAndRestoreOrder) {
  Alt_Above_10_Only = VB_FALSE;
  cGeneralForm& f = Show("AltAz");
  const Sheet built = f.MyDataLabels();
  auto rows_of = [](const Sheet& d) {
    auto r = Column(d, 18);
    std::sort(r.begin(), r.end());
    return r;
  };

  // Names ascending: the bodies stay on top in their fixed order, then the
  // navigational stars alphabetically (Acamar, Achernar, Acrux, ...).
  Point_At(f, 2);
  f.Menu_PopUp(false, "Sort Ascending");
  Sheet d = f.MyDataLabels();
  ASSERT_EQ(d.size(), built.size());
  const auto names = Column(d, 2);
  EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + 7),
            (std::vector<std::string>{"Sun", "Moon", "Mercury", "Venus", "Mars", "Jupiter", "Saturn"}));
  EXPECT_EQ(std::vector<std::string>(names.begin() + 7, names.begin() + 10),
            (std::vector<std::string>{"Acamar", "Achernar", "Acrux"}));
  EXPECT_TRUE(std::is_sorted(names.begin() + 7, names.end()));
  EXPECT_EQ(rows_of(d), rows_of(built));

  // Altitude descending: the highest first, every row kept.
  Point_At(f, 3);
  f.Menu_PopUp(false, "Sort Descending");
  d = f.MyDataLabels();
  std::vector<double> alts;
  for (const auto& row : d) alts.push_back(Angle_Of(row[12]));
  EXPECT_TRUE(std::is_sorted(alts.rbegin(), alts.rend()));
  EXPECT_GT(alts.front(), 60.0);
  EXPECT_LT(alts.back(), -60.0);
  EXPECT_EQ(rows_of(d), rows_of(built));

  f.Menu_PopUp(false, "Restore Order");
  EXPECT_EQ(Column(f.MyDataLabels(), 18), Column(built, 18));
}

// The screen asks for every listed place afresh: a refresh at an unchanged
// time rebuilds the texts, which it only does when the apparent place is
// recomputed.
TEST_F(CatalogueStarList, RefreshRecomputesTheListedPlaces) {
  Alt_Above_10_Only = VB_FALSE;
  cGeneralForm& f = Show("AltAz");
  // The labels come back as a copy: keep it while its rows are looked at.
  const auto labels = f.MyDataLabels();
  const auto* row = Row_Named(labels, "Vega");
  ASSERT_NE(row, nullptr);
  const auto vega = static_cast<std::size_t>(std::atoi((*row)[18].c_str()));
  const std::string ra = Star_Table[vega].sRA;
  Star_Table[vega].sRA = "stale";
  f.CalcDates();
  EXPECT_EQ(Star_Table[vega].sRA, ra);
  const auto refreshed = f.MyDataLabels();
  ASSERT_NE(Row_Named(refreshed, "Vega"), nullptr);
  EXPECT_EQ((*Row_Named(refreshed, "Vega"))[13], ra);

  // An hour later Vega has sunk lower in the north-west.
  const double alt = Star_Table[vega].TAlt;
  Now_JD += 1.0 / 24;
  f.CalcDates();
  EXPECT_LT(Star_Table[vega].TAlt, alt - 5 / Deg_Per_Rad);
}

TEST_F(CatalogueStarList, CatalogueNumberColumnsLoadOnDemand) {
  Alt_Above_10_Only = VB_FALSE;
  cGeneralForm& f = Show("AltAz");
  EXPECT_TRUE((*Row_Named(f.MyDataLabels(), "Vega"))[14].empty());
  // Without the data library the column stays empty and the list says why.
  // (An inserted column shows twelve blanks where a star has no number.)
  Set_Data_Library_Folder("/nonexistent-folder");
  f.Prepare_Insert_Column(14);
  EXPECT_EQ((*Row_Named(f.MyDataLabels(), "Vega"))[14], std::string(12, ' '));
  EXPECT_FALSE(dynamic_cast<Catalogue_Star_List&>(Current_Star_List()).Last_Error().empty());
  Set_Data_Library_Folder(MV_LIBRARY_FOLDER);
  f.Prepare_Insert_Column(14);
  f.Prepare_Insert_Column(15);
  f.Prepare_Insert_Column(16);
  // Vega is HD 172167, HIP 91262, TYC 3105-2070-1 (the published catalogues).
  const auto labels = f.MyDataLabels();
  const auto* vega = Row_Named(labels, "Vega");
  ASSERT_NE(vega, nullptr);
  EXPECT_EQ((*vega)[14], "172167");
  EXPECT_EQ((*vega)[15], "  91262");
  EXPECT_EQ((*vega)[16], "3105-2070-1");
  EXPECT_TRUE((*Row_Named(f.MyDataLabels(), "Sun"))[14].empty());
}

TEST_F(CatalogueStarList, ScreenShowsTheStarsAboveTenDegrees) {
  cGeneralForm& f = Show("AltAz");
  const Sheet d = f.MyDataLabels();
  ASSERT_GT(d.size(), 10u);
  ASSERT_LT(d.size(), 65u);
  for (const auto& row : d) EXPECT_GT(Angle_Of(row[12]), 9.5) << row[2];
  EXPECT_NE(Row_Named(d, "Capella"), nullptr);
  EXPECT_NE(Row_Named(d, "Vega"), nullptr);
  EXPECT_EQ(Row_Named(d, "Sun"), nullptr);  // night at 50° N
  Grab("screen_altaz_stars");

  // With the designation and constellation columns put on as well.
  auto visible = f.MyColmVisible();
  visible[0] = visible[1] = true;
  f.MyColmVisible(visible);
  Column_Arrays a;
  a.Visible = visible;
  Column_Set_ColmPtr(a);
  f.MyColmPtr(a.Ptr);
  f.Engine().MyColmPtr(a.Ptr);
  f.Engine().MyColmVisible(visible);
  f.mnuAutoWidthAll(false);
  f.Columns_Set_Working_Arrays();
  f.Engine().Draw_Headings();
  f.Engine().Draw_Text_in_Black();
  Grab("screen_altaz_stars_designations");
}

// The program as main() binds it, started as a new user starts it: the
// catalogue loads when the main window is first activated, and the AltAz
// screen chosen from the Screen menu lists stars as well as bodies.
class CatalogueProgram : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    static int argc = 1;
    static char name[] = "screens_test";
    static char* argv[] = {name, nullptr};
    App::Init(argc, argv);
  }
  void SetUp() override {
    root_ = std::filesystem::temp_directory_path() / ("mv_altaz_stars_" + std::to_string(::getpid()));
    std::filesystem::remove_all(root_);
    env_.App_Data = (root_ / "appdata").string();
    env_.Documents = (root_ / "documents").string();
    env_.App_Dir = (root_ / "app").string();
    Set_Environment(&env_);
    Use_Platform_Services();
    Set_Data_Library_Folder(MV_LIBRARY_FOLDER);
    First_Use_Active = false;
    Set_Message_Box_Hook([](const Message_Box_Request&) { return IDOK; });
    Install_General_Screens();
    Set_Star_List(std::make_unique<Catalogue_Star_List>());
  }
  void TearDown() override {
    Set_Star_List(nullptr);
    Initialise_Catalogue_Arrays();
    Catalogue_Services.Bind(nullptr);
    Set_Data_Library_Folder("");
    Set_Message_Box_Hook({});
    Set_Environment(nullptr);
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }
  std::filesystem::path root_;
  Fixed_Environment env_;
  General_Screen_Maker general_screens_;
  Seam_Binding<Screen_Maker> general_binding_{General_Form_Maker, general_screens_};
  testing::No_Other_Windows windows_;
  Seam_Binding<Other_Windows> windows_binding_{Program_Windows, windows_};
  testing::No_Voyage_Plan plan_;
  Seam_Binding<Voyage_Commands> plan_binding_{Plan_Commands, plan_};
};

TEST_F(CatalogueProgram, AltAzFromTheScreenMenuListsTheStars) {
  Main_Window w;
  w.Start();
  Window& win = w.Platform_Window();
  Menu_Item* screen = win.Menu_Bar().Find("    &Screen    ");
  ASSERT_TRUE(screen && screen->Sub);
  ASSERT_TRUE(screen->Sub->Click(Screen_AltAz));
  auto* altaz = dynamic_cast<cGeneralForm*>(Current_Window);
  ASSERT_NE(altaz, nullptr);
  // Whatever the time, some of the 58 navigational stars stand above 10°.
  const Sheet d = altaz->MyDataLabels();
  const auto stars = std::count_if(d.begin(), d.end(), [](const auto& row) { return std::atoi(row[18].c_str()) >= 12; });
  EXPECT_GT(stars, 5);
  for (const auto& row : d) {
    if (std::atoi(row[18].c_str()) >= 12) {
      EXPECT_FALSE(row[2].empty());
    }
  }
  EXPECT_GT(Star_Table_Upper_Bound(), 200);  // the stars brighter than magnitude 3.5
  win.Invalidate();
  win.Paint_Now();
  if (const char* dir = std::getenv("MARIVANE_ARTEFACTS")) {
    std::filesystem::create_directories(dir);
    EXPECT_TRUE(win.Grab_Png(std::string(dir) + "/program_altaz_stars.png"));
  }
  ASSERT_TRUE(screen->Sub->Click(Screen_Main));
  ASSERT_TRUE(win.Close());
}

}  // namespace
}  // namespace mv
