// The hover texts: filtering by help level, the texts that depend on the
// plan and the settings, texts kept exactly as users know them (spelling
// included), and the tool tips of the Find Star and chart-options dialogs.
#include <gtest/gtest.h>

#include <map>

#include "app/tables/column_helpers.h"
#include "app/hover/hover_texts.h"
#include "platform/seam.h"
#include "app/settings/user_data.h"

namespace mv {
namespace {

// Calls the text lookups directly with a hand-built Help_Context and compares the lines they
// return, so no window is needed. Level sets only the help level; each test then fills in the
// plan, dead-reckoning and time fields it needs. The tests change one context step by step, so a
// later expectation often rests on assignments made well above it. The tool tip tests work
// differently: the functions read the level from the global User_Settings and write through a
// target that records each call.
Help_Context Level(std::int32_t l) {
  Help_Context c;
  c.HelpLevel = l;
  return c;
}

TEST(Hover_Texts, OptionsEntriesShowOnlyBelowTheirLimit) {
  // Limit 1 ("Course" …) shows only at level 0, limit 2 up to level 1,
  // limit 3 up to level 2, entries for every level always.
  struct Case {
    const char* key;
    // Indexed by help level, 0 to 3.
    bool shows[4];
  } cases[] = {
      {"Course", {true, false, false, false}}, {"Speed", {true, false, false, false}},
      {"NN", {true, false, false, false}},     {"TZ", {true, false, false, false}},
      {"Month", {true, false, false, false}},  {"NNNN", {true, false, false, false}},
      {"Az", {true, true, false, false}},      {"Lat", {true, true, false, false}},
      {"Columns", {true, true, true, false}},  {"Dip", {true, true, true, true}},
      {"Help Level 3", {true, true, true, true}},
  };
  // A hidden entry comes back with an empty L1, so that line alone tells shown from hidden. With
  // limit 3, "Columns" shows at level 2 and is gone at level 3. The key and level are streamed
  // because all 44 checks share one expectation.
  for (const Case& c : cases)
    for (int l = 0; l < 4; ++l)
      EXPECT_EQ(!Options_Help_Text(c.key, Level(l)).L1.empty(), c.shows[l]) << c.key << " level " << l;
  // Every entry whose limit is 1 is hidden at level 1, every other one still shows.
  for (const Help_Entry& e : Options_Help_Entries())
    EXPECT_EQ(Options_Help_Text(e.Key, Level(1)).L1.empty(), e.Limit == 1) << e.Key;
}

// Level 0 keeps any limit from hiding an entry. The comparison is exact, so leading and trailing
// spaces and an empty second line are part of what is checked.
TEST(Hover_Texts, OptionsTextsAsStored) {
  Help_Context c = Level(0);
  EXPECT_EQ(Options_Help_Text("Index Error On", c), (Help_Lines{"\"On the Arc\"", "if reading is too high"}));
  EXPECT_EQ(Options_Help_Text("Index Error Off", c), (Help_Lines{"\"Off the Arc\"", "if reading is too low"}));
  EXPECT_EQ(Options_Help_Text("Fixed Speeds", c), (Help_Lines{" Click on \"Speeds\" to change value ", ""}));
  EXPECT_EQ(Options_Help_Text("Lat", c), (Help_Lines{"## ##.## +/- for N/S", "d or <Spc> as degree separator"}));
  EXPECT_EQ(Options_Help_Text("Sights Altitude Limit", c),
            (Help_Lines{" Maximum altitude error expected ", " (Base on expected position error) "}));
  EXPECT_EQ(Options_Help_Text("Help Level 2", c),
            (Help_Lines{"Descriptions of Astronomical Terms,", "Icon purpose + Disabled Items cause"}));
  // An unknown key is an ordinary case: it gives two empty lines.
  EXPECT_EQ(Options_Help_Text("Nonsense", c), Help_Lines{});
  // A key of another window shows nothing here.
  EXPECT_EQ(Options_Help_Text("AltCol", c), Help_Lines{});
}

TEST(Hover_Texts, DisabledDrByPlanSaysExpiredAfterArrivalAndNotStartedBeforeDeparture) {
  Help_Context c = Level(0);
  // The dates below are read against a voyage from 9000 to 9010: 9011 is past the arrival, 8999 is
  // before the departure and 9005 lies between them.
  c.PlanFile = "/home/nav/Biscay.Voy";
  c.Plan_ETD = 9000;
  c.Plan_ETA = 9010;
  c.Now_JD = 9011;  // after arrival
  EXPECT_EQ(Options_Help_Text("Disabled DR by Plan", c),
            (Help_Lines{"Current plan has expired. Date/ time in use",
                        "must be during voyage to allow option"}));
  c.Now_JD = 8999;  // before departure
  EXPECT_EQ(Options_Help_Text("Disabled DR by Plan", c),
            (Help_Lines{"Current time is prior to plan starting", ""}));
  c.Now_JD = 9005;  // during the voyage the choice is not disabled
  EXPECT_EQ(Options_Help_Text("Disabled DR by Plan", c), Help_Lines{});
  // Now_JD is still 9005, which gave no text just above, so the empty plan name alone brings up
  // this message.
  c.PlanFile.clear();
  EXPECT_EQ(Options_Help_Text("Disabled DR by Plan", c),
            (Help_Lines{"Default plan not set", "Use Voyage screen to load/ set and select one"}));
  // A higher level can also shorten a text: the cause stays and the advice on the second line
  // goes.
  c.HelpLevel = 2;
  EXPECT_EQ(Options_Help_Text("Disabled DR by Plan", c), (Help_Lines{"Default plan not set", ""}));
}

TEST(Hover_Texts, SightsTexts) {
  Help_Context c = Level(3);
  // In mode 1 the distance in days between the fix and the sights' time counts, in either
  // direction. Here the sights lie 400 days before the fix, which is over the limit.
  c.DRMode = 1;
  c.FixJD = 9400;
  c.Sight_DR_JD = 9000;
  EXPECT_EQ(Sights_Help_Text("DRwarning", c),
            (Help_Lines{"Error calculating position", "Track can only be used for 365 days"}));
  // Now 300 days from the fix, within the limit: the heading line stays and only the cause is
  // dropped.
  c.Sight_DR_JD = 9100;
  EXPECT_EQ(Sights_Help_Text("DRwarning", c), (Help_Lines{"Error calculating position", ""}));
  // By the plan the sights' DR time decides, whatever the screens' time.
  c.DRMode = 2;
  // The plan runs from 100 to 200. Now_JD stays inside it while the sights' time goes to 201 and
  // then 99, so the messages can only come from the sights' time.
  c.Plan_ETD = 100;
  c.Plan_ETA = 200;
  c.Now_JD = 150;
  c.Sight_DR_JD = 201;
  EXPECT_EQ(Sights_Help_Text("DRwarning", c).L2, "Final Way Point position in use");
  c.Sight_DR_JD = 99;
  EXPECT_EQ(Sights_Help_Text("DRwarning", c).L2, "First Way Point position in use");
  // The reverse case: the sights' time is inside the plan and Now_JD is past its end, and no cause
  // may appear.
  c.Sight_DR_JD = 150;
  c.Now_JD = 201;
  EXPECT_EQ(Sights_Help_Text("DRwarning", c).L2, "");
  EXPECT_EQ(Sights_Help_Text("DayLight", c), (Help_Lines{"Sun is above the Horizon", "Stars ignored"}));
  EXPECT_EQ(Sights_Help_Text("Plan Expired", c),
            (Help_Lines{"Error calculating position", "Final Way Point position in use"}));
}

TEST(Hover_Texts, MainWindowLooksUpCommonKeysThenTheScreens) {
  Help_Context c = Level(0);
  c.Kind = "Splash";
  EXPECT_EQ(Main_Help_Text("Dates", c), (Help_Lines{"Click to change Time Zone,", "Calendar or switch AD/ BC"}));
  c.Kind = "NavPlan";
  EXPECT_EQ(Main_Help_Text("Dates", c), (Help_Lines{"Click to change Time Zones", ""}));
  EXPECT_EQ(Main_Help_Text("NN", c), (Help_Lines{"## or +/-", "<Spc> or <Tab> to move"}));
  // One key, different texts by screen.
  EXPECT_EQ(Main_Help_Text("Time", c), (Help_Lines{"Duration of leg", "Set by its speed or its E.T.A."}));
  c.Kind = "Planets";
  // The mode changes only the second line of this text.
  c.DRMode = 2;
  EXPECT_EQ(Main_Help_Text("Time", c), (Help_Lines{"Local Time", "May diverge from plan"}));
  c.DRMode = 0;
  EXPECT_EQ(Main_Help_Text("Time", c), (Help_Lines{"Local Time", "Use ''Options'' to change interval"}));
  EXPECT_EQ(Main_Help_Text("Posn", c), (Help_Lines{"Static Position", "Use ''Options'' to change"}));
  c.Kind = "AltAz";
  EXPECT_EQ(Main_Help_Text("RadCol", c), (Help_Lines{"True distance from selected position", ""}));
  EXPECT_EQ(Main_Help_Text("SDcol", c),
            (Help_Lines{"Semi-Diameter in Minutes of Arc for Sun and Moon,",
                        "Seconds for Planets. Always zero for stars"}));
  EXPECT_EQ(Main_Help_Text("GHAcol", c).L1, "Hour Angle measured Westwards from Greenwich Meridian");
  // Main_Hover_Key can return this key on the same screen, so a key without a text must give empty
  // lines.
  EXPECT_EQ(Main_Help_Text("StarNoCol", c), Help_Lines{});
  // "Time" has texts on the two screens tried above; neither may show up here.
  EXPECT_EQ(Main_Help_Text("Time", c), Help_Lines{});
  // The Main screen's evening nautical twilight is worded apart from the
  // Clocks screen's; its other twilights are the Clocks screen's.
  c.Kind = "Splash";
  // This line and the Clocks screen's below differ by the single word "a", so sharing one entry
  // between the screens would break one of the two checks.
  EXPECT_EQ(Main_Help_Text("Nautical PM", c).L2, "Usually last opportunity for a sight");
  EXPECT_EQ(Main_Help_Text("Civil AM", c), (Help_Lines{"Start of;   True Alt = -6°", "Stars difficult to see"}));
  c.Kind = "Clox";
  EXPECT_EQ(Main_Help_Text("Nautical PM", c).L2, "Usually last opportunity for sight");
}

TEST(Hover_Texts, MainScreenTextsFollowThePlanAndTheSettings) {
  Help_Context c = Level(0);
  c.Kind = "Splash";
  c.Plan_ETD = 100;
  c.Plan_ETA = 110;
  c.Now_JD = 105;
  EXPECT_EQ(Main_Help_Text("DRbyPlan Position", c),
            (Help_Lines{"Voyage plan in use. Data is for", "position at the time of the event"}));
  // Level 1 stays in force for the checks that follow, until the voyage plan's part raises it to
  // 2.
  c.HelpLevel = 1;
  EXPECT_EQ(Main_Help_Text("DRbyPlan Position", c), (Help_Lines{"Voyage plan in use", ""}));
  c.Now_JD = 111;
  EXPECT_EQ(Main_Help_Text("DRbyPlan Position", c), (Help_Lines{"Voyage has expired", ""}));
  EXPECT_EQ(Main_Help_Text("DR Error", c), (Help_Lines{"Voyage has expired", "Final Way Point position in use"}));
  c.Now_JD = 99;
  EXPECT_EQ(Main_Help_Text("DR Error", c),
            (Help_Lines{"Date is prior to voyage starting", "First Way Point position in use"}));
  // Inside the voyage there is no error to explain, so the same key gives nothing.
  c.Now_JD = 105;
  EXPECT_EQ(Main_Help_Text("DR Error", c), Help_Lines{});
  c.DRMode = 1;
  EXPECT_EQ(Main_Help_Text("DR Error", c), (Help_Lines{"Track can only be used for 365 days", ""}));
  // 365.5 days still count as usable and 366 do not, so the cut-off lies between the two and not
  // at exactly 365.
  c.FixJD = 105 - 365.5;
  EXPECT_EQ(Main_Help_Text("DRbyTrack Position", c), (Help_Lines{"Positions using Co/ Dist", ""}));
  c.FixJD = 105 - 366;
  EXPECT_EQ(Main_Help_Text("DRbyTrack Position", c), (Help_Lines{"D.R. by Co/ Dist.", "(Failure)"}));
  EXPECT_EQ(Main_Help_Text("DRwarning", c).L2, "Track can only be used for 365 days");
  EXPECT_EQ(Main_Help_Text("Moonset", c), (Help_Lines{"Altitude of Upper Limb = 0°", ""}));

  c.Kind = "Clox";
  c.DRMode = 0;
  c.AutoTZ = true;
  EXPECT_EQ(Main_Help_Text("Time Zone", c).L2, "As per computer settings");
  c.AutoTZ = false;
  EXPECT_EQ(Main_Help_Text("Time Zone", c).L2, "Amend using ''Options''");
  c.StdRiseSet = 1;
  EXPECT_EQ(Main_Help_Text("Sunrise", c), (Help_Lines{"Using actual SD and", "refraction values"}));

  c.Kind = "NavPlan";
  c.HelpLevel = 1;
  EXPECT_EQ(Main_Help_Text("ETD Disabled", c), (Help_Lines{"Disabled because", "a row is locked"}));
  // At level 2 the reason moves up to the first line by itself, without the "Disabled because"
  // lead-in.
  c.HelpLevel = 2;
  EXPECT_EQ(Main_Help_Text("ETD Disabled", c), (Help_Lines{"A row is locked", ""}));
  EXPECT_EQ(Main_Help_Text("ETA Disabled", c), (Help_Lines{"No Tracks", ""}));

  c.Kind = "Lunations";
  c.Eclipse_Is_Solar = true;
  EXPECT_EQ(Main_Help_Text("Magnitude", c).L2, "< 1 = Annular Eclipse");
  c.Eclipse_Is_Solar = false;
  EXPECT_EQ(Main_Help_Text("Gamma", c).L2, "Negative if below center as viewed from Sun - May not be South");
  EXPECT_EQ(Main_Help_Text("New", c).L2, "*  marks eclipses");
}

// A window's tool tips as they were last set.
class Recording_Tips : public Tool_Tip_Target {
 public:
  // The index is part of the name, so "Label2(6)" and "Label2(13)" stay separate controls. A
  // cleared tip is logged with nothing after the equals sign.
  void Set_Tool_Tip(const std::string& c, std::int32_t i, const std::string& t) override {
    order.push_back(c + "(" + std::to_string(i) + ")=" + t);
    tips[c + "(" + std::to_string(i) + ")"] = t;
  }
  // Every call in sequence, repeats included; tips below keeps just the latest text of each
  // control.
  std::vector<std::string> order;
  std::map<std::string, std::string> tips;
};

// The open chart-options window as the help-level change reaches it.
class Fake_Chart_Options : public Chart_Options_Tips {
 public:
  // Sets the tips again from the current User_Settings.HelpLevel, so the level must be changed
  // before the refresh is asked for.
  void Refresh_Tool_Tips() override { PlotOptions_Set_ToolTips(window); }
  Recording_Tips window;
};

class Tool_Tips : public ::testing::Test {
 protected:
  // User_Settings is shared by the whole program; without the restore in TearDown, a level set
  // here would leak into later tests.
  void SetUp() override { saved_ = User_Settings; }
  void TearDown() override { User_Settings = saved_; }
  Recording_Tips find;
  Fake_Chart_Options chart;
  // Must stay declared after chart, which it refers to: members are destroyed in reverse order, so
  // the binding goes before the object it points to.
  Seam_Binding<Chart_Options_Tips> chart_bound{Chart_Options_Tool_Tips, chart};
  User_Data saved_;
};

TEST_F(Tool_Tips, FindStarSetsItsTipsInOrderAndClearsThemFromLevelTwo) {
  User_Settings.HelpLevel = 1;
  FindStar_Set_ToolTips(find);
  const std::vector<std::string>& set = find.order;
  // An assertion that stops the test, because the fixed indexes below would run past the end of a
  // shorter log.
  ASSERT_EQ(set.size(), 26u);
  EXPECT_EQ(set.front(), "VarCombo(-1)=Variable Star Designations");
  EXPECT_EQ(set[4], "Label2(6)=Limit the Stars which can be searched");
  EXPECT_EQ(set[5], "ShowHip(-1)=Hipparcos Catalogue Number");
  EXPECT_EQ(set[18], "ShowSHA(-1)=Sidereal Hour Angle in Degrees and Minutes");
  EXPECT_EQ(set[24], "ObsAlt(-1)=Altitude that would be observes using a sextant");
  EXPECT_EQ(set.back(), "TrueAlt(-1)=90° - True Zenith Distance");
  // Emptied so that the next count covers the second call alone.
  find.order.clear();
  User_Settings.HelpLevel = 2;
  FindStar_Set_ToolTips(find);
  // Clearing still takes 26 calls, each with an empty text. Skipping the calls would leave the old
  // tips on the controls.
  ASSERT_EQ(find.order.size(), 26u);
  for (const std::string& s : find.order) EXPECT_EQ(s.back(), '=') << s;
}

TEST_F(Tool_Tips, ChangingTheLevelWhileChartOptionsIsOpenClearsAndRestoresItsTips) {
  std::map<std::string, std::string>& tips = chart.window.tips;
  User_Settings.HelpLevel = 0;
  PlotOptions_Set_ToolTips(chart.window);
  // Counted before the lookups by name, since the map's [] adds an empty entry for a name it
  // lacks.
  ASSERT_EQ(tips.size(), 6u);
  EXPECT_EQ(tips["MainStarCombo(-1)"], "Limit for descriptions and targeting");
  EXPECT_EQ(tips["Label2(13)"], "Plotted without information");
  EXPECT_EQ(tips["ShowCyrillic(-1)"], "Use Cyrillic characters and Glyphs for planets");
  User_Settings.HelpLevel = 3;
  // Nothing is passed in: the refresh reaches the window through the seam bound in the fixture,
  // and its Refresh_Tool_Tips writes into the map that tips refers to.
  Help_Refresh_ToolTips();
  for (const auto& [control, tip] : tips) EXPECT_EQ(tip, "") << control;
  User_Settings.HelpLevel = 1;
  Help_Refresh_ToolTips();
  // Going from level 3 back to 1 must bring the texts back, so clearing them may not be a one-way
  // step.
  EXPECT_EQ(tips["MinorPlanets(-1)"], "Uranus, Neptune and Pluto");
}

}  // namespace
}  // namespace mv
