// The main window's hover tests: the column headings of every screen to
// their keys at each help level, the date strip, the Main screen's cells,
// the voyage plan's fields and the Moon Phases eclipse panel's colours.
#include <gtest/gtest.h>

#include <vector>

#include "app/hover/hover_texts.h"
#include "app/hover/main_hover.h"

namespace mv {
namespace {

constexpr int Heading_Top = 30, Heading_Bottom = 50, Col_W = 60, First_Left = 25;

// A screen of n columns whose display positions run over the data columns
// backwards, so that a key found proves the display-to-data mapping.
Main_Hover_View Screen(const std::string& kind, int level, int n) {
  Main_Hover_View v;
  v.Kind = kind;
  v.HelpLevel = level;
  v.Dates_Area = {0, 0, 1600, Heading_Top};
  v.Headings_Hot_Rect = {0, Heading_Top, 1600, Heading_Bottom};
  for (int p = 0; p < n; ++p) {
    v.Heading_Hot_Rects.push_back(
        {First_Left + Col_W * p, Heading_Top, First_Left + Col_W * (p + 1), Heading_Bottom});
    v.ColmPtr.push_back(n - 1 - p);
  }
  v.Colms_In_Use = n - 1;
  v.Data_Area = {First_Left, Heading_Bottom, 1600, 500};
  return v;
}

std::string Over_Data_Column(const Main_Hover_View& v, int d) {
  int n = v.Colms_In_Use + 1;
  int p = n - 1 - d;
  return Main_Hover_Key(v, First_Left + Col_W * p + Col_W / 2, 40);
}
std::string Beyond(const Main_Hover_View& v) {
  return Main_Hover_Key(v, First_Left + Col_W * (v.Colms_In_Use + 1) + 10, 40);
}
std::string Corner(const Main_Hover_View& v) { return Main_Hover_Key(v, 10, 40); }

const std::string RC = "Right Click to add columns", CO = "Colm Options";

TEST(Main_Hover, ColumnHeadingsToKeysPerScreenAndLevel) {
  struct Case {
    const char* kind;
    int level;
    std::vector<std::string> by_data_column;
    std::string beyond, corner;
  } cases[] = {
      {"AltAz", 0,
       {"BayerCol", "ConstelCol", "NameCol", "AltCol", "AzCol", "GHAcol", "SHAcol", "DecCol",
        "MagAz", "MagCol", "SDcol", "TCcol", "", "RAcol", "Cats", "Cats", "Cats", "RadCol",
        "StarNoCol"},
       RC, ""},
      {"AltAz", 1,
       {"", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "RadCol", ""}, "", ""},
      {"AltAz", 2, std::vector<std::string>(19), "", ""},
      {"Clox", 0,
       {"", "Noon Position", "Astronomical AM", "Nautical AM", "Civil AM", "Sunrise", "MerPass",
        "Sunset", "Civil PM", "Nautical PM", "Astronomical PM", "Time Zone"},
       RC, ""},
      {"Clox", 1, std::vector<std::string>(12, CO), "", ""},
      {"Clox", 3, std::vector<std::string>(12, CO), "", ""},
      {"Planets", 0,
       {"", "Time", "Posn", "Posn", "True Altitude", "AltCol", "AzCol", "RAcol", "GHAcol",
        "SHAcol", "DecCol", "Distance", "SDcol", "MagCol", "Aries", "TCcol"},
       RC, ""},
      {"Planets", 2,
       {"", "Time", "Posn", "Posn", "True Altitude", "AltCol", "AzCol", "RAcol", "GHAcol",
        "SHAcol", "DecCol", "Distance", "SDcol", "MagCol", "Aries", "TCcol"},
       "", ""},
      {"NavPlan", 0,
       {"ID", "WPt", "Description", "Latitude", "Longitude", "Speed", "Course", "Distance",
        "Total Dist.", "Time", "E.T.A.", "Time to go", "Dist to go", "ETA@", "ETA@", "ETA@",
        "TTG@", "TTG@", "TTG@", "Mag Co", "Ship Time", "LMT @ WPt"},
       RC, ""},
      {"NavPlan", 1, std::vector<std::string>(22, CO), "", CO},
      {"NavPlan", 2, std::vector<std::string>(22), "", ""},
      {"Lunations", 0,
       {"", "New", "1st Qtr", "Full", "3rd Qtr", "New", "1st Qtr", "Full", "3rd Qtr", "Eclipses"},
       "", ""},
      {"Lunations", 1, std::vector<std::string>(10, CO), CO, CO},
      {"Lunations", 2, std::vector<std::string>(10), "", ""},
  };
  for (const Case& c : cases) {
    Main_Hover_View v = Screen(c.kind, c.level, static_cast<int>(c.by_data_column.size()));
    for (std::size_t d = 0; d < c.by_data_column.size(); ++d)
      EXPECT_EQ(Over_Data_Column(v, static_cast<int>(d)), c.by_data_column[d])
          << c.kind << " level " << c.level << " data column " << d;
    EXPECT_EQ(Beyond(v), c.beyond) << c.kind << " level " << c.level;
    EXPECT_EQ(Corner(v), c.corner) << c.kind << " level " << c.level;
  }
}

TEST(Main_Hover, EveryHeadingKeyOfAScreenHasItsText) {
  struct Screen_Keys {
    const char* kind;
    std::vector<std::string> keys;
  } screens[] = {
      {"AltAz", {"BayerCol", "ConstelCol", "NameCol", "AltCol", "AzCol", "GHAcol", "SHAcol",
                 "DecCol", "MagAz", "MagCol", "SDcol", "TCcol", "RAcol", "Cats", "RadCol", RC}},
      {"Clox", {"Noon Position", "Astronomical AM", "Nautical AM", "Civil AM", "Sunrise",
                "MerPass", "Sunset", "Civil PM", "Nautical PM", "Astronomical PM", "Time Zone", CO}},
      {"Planets", {"Time", "Posn", "True Altitude", "AltCol", "AzCol", "RAcol", "GHAcol", "SHAcol",
                   "DecCol", "Distance", "SDcol", "MagCol", "Aries", "TCcol", "Body"}},
      {"NavPlan", {"ID", "WPt", "Description", "Latitude", "Longitude", "Speed", "Course",
                   "Distance", "Total Dist.", "Time", "E.T.A.", "Time to go", "Dist to go",
                   "ETA@", "TTG@", "Mag Co", "Ship Time", "LMT @ WPt", CO, "Title"}},
      {"Lunations", {"New", "1st Qtr", "Full", "3rd Qtr", "Eclipses", CO}},
  };
  for (const Screen_Keys& s : screens) {
    Help_Context c;
    c.Kind = s.kind;
    for (const std::string& k : s.keys) EXPECT_FALSE(Main_Help_Text(k, c).L1.empty()) << s.kind << " " << k;
  }
}

TEST(Main_Hover, SizingPointerGivesDragColmAtLevelZeroOnly) {
  Main_Hover_View v = Screen("AltAz", 0, 19);
  v.Sizing_Cursor = true;
  EXPECT_EQ(Over_Data_Column(v, 17), "Drag Colm");
  v.HelpLevel = 1;
  EXPECT_EQ(Over_Data_Column(v, 17), "");
}

// The date strip: 16 hot spots of 20 x 20 side by side.
Main_Hover_View With_Hot_Spots(Main_Hover_View v) {
  for (int i = 0; i < 16; ++i) v.HotSpots.push_back({40 + 20 * i, 5, 60 + 20 * i, 25});
  return v;
}
std::string Over_Hot_Spot(const Main_Hover_View& v, int i) { return Main_Hover_Key(v, 50 + 20 * i, 15); }

TEST(Main_Hover, DateStrip) {
  Main_Hover_View v = With_Hot_Spots(Screen("Splash", 0, 5));
  const char* want[] = {"NN", "Month", "Year", "Dates", "NN", "NN", "NN", "Dates",
                        "NN", "Month", "Year", "NN",    "NN", "",   "",   ""};
  for (int i = 0; i < 16; ++i) EXPECT_EQ(Over_Hot_Spot(v, i), want[i]) << "hot spot " << i;
  v.HelpLevel = 1;
  EXPECT_EQ(Over_Hot_Spot(v, 0), "");
  // The warning square carries help at every level; the day next to it
  // keeps its own.
  v.DR_Warning = true;
  for (int level : {0, 3}) {
    v.HelpLevel = level;
    EXPECT_EQ(Over_Hot_Spot(v, 15), "DRwarning");
  }
  v.HelpLevel = 0;
  EXPECT_EQ(Over_Hot_Spot(v, 0), "NN");

  // The voyage plan: the speed zone, the zone labels of the arrival field,
  // and the disabled fields at every level.
  Main_Hover_View p = With_Hot_Spots(Screen("NavPlan", 0, 5));
  p.DR_Warning = true;
  EXPECT_EQ(Over_Hot_Spot(p, 14), "NN.NN");
  EXPECT_NE(Over_Hot_Spot(p, 15), "DRwarning");  // the plan shows no warning square
  p.HotSpots[8] = {400, 5, 420, 25};  // the arrival field starts further right
  p.HotSpots[0] = {40, 5, 60, 25};
  int shift = p.HotSpots[8].Right - p.HotSpots[0].Right;
  EXPECT_EQ(Main_Hover_Key(p, 50 + 20 * 3 + shift, 15), "Dates");
  p.Etd_Disabled = true;
  p.HelpLevel = 2;
  EXPECT_EQ(Over_Hot_Spot(p, 1), "ETD Disabled");
  p.Eta_Disabled = true;
  EXPECT_EQ(Main_Hover_Key(p, 410, 15), "ETA Disabled");

  // The Clocks screen while it follows the plan: its date takes no input.
  Main_Hover_View k = With_Hot_Spots(Screen("Clox", 0, 5));
  k.DRMode = 2;
  EXPECT_EQ(Over_Hot_Spot(k, 0), "Voyage Clox");
}

// The Main screen: cells of 100 x 20 in table coordinates, rows 0..20,
// columns 0..4, below a date strip 30 high.
Main_Hover_View Splash(int level) {
  Main_Hover_View v = Screen("Splash", level, 5);
  v.Row_Height = 20;
  v.Cell_Data.assign(21, std::vector<RECT>(5));
  for (int r = 0; r < 21; ++r)
    for (int c = 0; c < 5; ++c) v.Cell_Data[r][c] = {100 * c, 20 * r, 100 * (c + 1), 20 * (r + 1)};
  v.Splash_Data_Labels.assign(21, std::vector<std::string>(5));
  v.Splash_Data_Labels[17][1] = "Previous Moonrise";
  v.Splash_Data_Labels[18][1] = "Next Moonset";
  v.Splash_Data_Labels[19][1] = "Next Moon Phase";
  v.Splash_Data_Labels[9][1] = "Mer. Pass. (Obs. Alt.)";
  v.Now_JD = 9000;
  return v;
}
std::string Over_Cell(const Main_Hover_View& v, int r, int c) {
  return Main_Hover_Key(v, 100 * c + 50 + v.HScroll_Value,
                        20 * r + 10 + 30 - v.Row_Height * v.VScroll_Value);
}

TEST(Main_Hover, MainScreenCells) {
  Main_Hover_View v = Splash(0);
  EXPECT_EQ(Over_Cell(v, 1, 1), "Position");
  EXPECT_EQ(Over_Cell(v, 2, 1), "");
  v.DRMode = 2;
  EXPECT_EQ(Over_Cell(v, 2, 1), "DRbyPlan Position");
  v.DRMode = 1;
  EXPECT_EQ(Over_Cell(v, 1, 1), "DRbyTrack Position");
  v.Splash_DRwarning = true;
  EXPECT_EQ(Over_Cell(v, 2, 3), "DR Error");  // the warning spans columns 2 and 3
  EXPECT_EQ(Over_Cell(v, 1, 4), "Variation");
  EXPECT_EQ(Over_Cell(v, 2, 4), "Magnetic Dip");
  EXPECT_EQ(Over_Cell(v, 9, 1), "Mer. Pass. (Obs. Alt.)");
  EXPECT_EQ(Over_Cell(v, 17, 1), "Moonrise");
  EXPECT_EQ(Over_Cell(v, 18, 1), "Moonset");
  EXPECT_EQ(Over_Cell(v, 19, 1), "Moon Phase");  // a key without a text: no pop-up
  EXPECT_EQ(Over_Cell(v, 19, 4), "Phase");
  EXPECT_EQ(Over_Cell(v, 18, 4), "Age");
  EXPECT_EQ(Over_Cell(v, 15, 1), "Astronomical PM");
  Help_Context c;
  c.Kind = "Splash";
  EXPECT_EQ(Main_Help_Text("Moonrise", c), (Help_Lines{"Altitude of Upper Limb = 0°", ""}));
  EXPECT_EQ(Main_Help_Text("Moon Phase", c), Help_Lines{});

  // Outside 1600.0 .. 2050.0 the magnetic model has nothing to say.
  for (double jd : {-146097.5, 18263.0}) {
    v.Now_JD = jd;
    EXPECT_EQ(Over_Cell(v, 1, 4), "") << jd;
  }
  // The meridian passage's key is its label, in each of its three forms.
  for (const char* label : {"Mer. Pass. (App. Alt.)", "Mer. Pass. (Sex. Alt.)"}) {
    v.Splash_Data_Labels[9][1] = label;
    EXPECT_EQ(Over_Cell(v, 9, 1), label);
  }
  // Scrolled down two rows: the cells move with the table.
  v.VScroll_Value = 2;
  EXPECT_EQ(Over_Cell(v, 10, 1), "Sunset");
  // Level 1 keeps only the position cells; level 2 nothing.
  Main_Hover_View l1 = Splash(1);
  EXPECT_EQ(Over_Cell(l1, 1, 1), "Position");
  EXPECT_EQ(Over_Cell(l1, 8, 1), "");
  EXPECT_EQ(Over_Cell(Splash(2), 1, 1), "");
}

TEST(Main_Hover, VoyagePlanFields) {
  Main_Hover_View v = With_Hot_Spots(Screen("NavPlan", 3, 5));
  v.Dates_Area = {0, 0, 0, 0};  // the plan's fields lie outside the screen's date strip here
  v.TitleRect = {100, 60, 300, 80};
  v.First_Colm = 40;
  v.Etd_DTG_Zone = {40, 200, 70, 220};
  v.Speed_Zone = {600, 5, 640, 25};
  EXPECT_EQ(Main_Hover_Key(v, 70, 70), "Title");  // the title moves with the columns
  EXPECT_EQ(Main_Hover_Key(v, 270, 70), "");
  EXPECT_EQ(Main_Hover_Key(v, 45, 15), "Main ETD");   // zone raised to the strip, widened to spot 7
  EXPECT_EQ(Main_Hover_Key(v, 195, 15), "Main ETD");
  v.HotSpots[8] = {400, 5, 420, 25};
  EXPECT_EQ(Main_Hover_Key(v, 45 + 360, 15), "Main ETA");
  EXPECT_EQ(Main_Hover_Key(v, 620, 15), "Default Speed");
  v.Etd_Disabled = true;
  EXPECT_EQ(Main_Hover_Key(v, 45, 15), "ETD Disabled");
}

// Moon Phases: the panel below the data; the map drawn 25 pixels in.
class Eclipse_Panel : public ::testing::Test {
 protected:
  void SetUp() override {
    v = Screen("Lunations", 3, 10);
    v.Data_Area = {0, 50, 800, 300};
    v.Row_Height = 20;
    v.VScroll_Value = 1;  // panel top T = 300 - 20 = 280
    v.First_Colm = 10;
    v.Eclipse_Picture_Rect = {0, 0, 300, 200};
    v.Eclipse_Button_Rects = {{310, 0, 340, 20}, {350, 0, 380, 20}};
    v.Eclipse_Panel_Texts.assign(9, RECT{});
    v.Eclipse_Panel_Texts[0] = {310, 30, 400, 50};
    v.Eclipse_Panel_Texts[8] = {310, 190, 400, 210};
    map = Bitmap::Create_Rgb(250, 150);
    Dc dc = Dc::On_Bitmap(map);
    dc.Fill_Rect({0, 0, 250, 150}, Brush::Solid(RGB(204, 204, 204)));
    dc.Fill_Rect({100, 0, 101, 150}, Brush::Solid(RGB(255, 0, 0)));    // a red line at x 100
    dc.Fill_Rect({200, 0, 250, 150}, Brush::Solid(RGB(102, 102, 102))); // night
    dc.Fill_Rect({150, 50, 152, 52}, Brush::Solid(RGB(0, 0, 0)));       // a black speck
    v.Eclipse_Map_Bitmap = map;
    v.Show_Map = true;
    v.Eclipse_Is_Solar = true;
  }
  // Key at map pixel (mx, my).
  std::string At_Map(int mx, int my) { return Main_Hover_Key(v, mx + 25 - 10, my + 25 + 280); }
  std::string At_Panel(int x, int y) { return Main_Hover_Key(v, x - 10, y + 280); }
  Main_Hover_View v;
  Bitmap map;
};

TEST_F(Eclipse_Panel, SolarMapColours) {
  v.Eclipse_Panel_Mode = 8;
  EXPECT_EQ(At_Map(100, 70), "Partial");  // on the red line: the colour beside it
  EXPECT_EQ(At_Map(60, 70), "Partial");
  EXPECT_EQ(At_Map(220, 70), "Night");
  EXPECT_EQ(At_Map(150, 55), "Total");    // grey within the diamond of a black speck
  v.Eclipse_Panel_Mode = 0;
  EXPECT_EQ(At_Map(103, 70), "Sub-Solar");  // red within the diamond
  EXPECT_EQ(At_Map(108, 70), "Partial");
  v.Eclipse_Is_Solar = false;
  EXPECT_EQ(At_Map(60, 70), "Not Visible");
  EXPECT_EQ(At_Map(220, 70), "Visible");
  EXPECT_EQ(At_Panel(320, 10), "LeftBtn");
  EXPECT_EQ(At_Panel(360, 10), "RightBtn");
  EXPECT_EQ(At_Panel(320, 40), "Steps");
  EXPECT_EQ(At_Panel(320, 200), "Path");
  v.Show_Map = false;
  EXPECT_EQ(At_Panel(320, 40), "");
  // Above the panel's top nothing.
  EXPECT_EQ(Main_Hover_Key(v, 100, 270), "");
}

TEST_F(Eclipse_Panel, DiagramColours) {
  Bitmap legend = Bitmap::Create_Rgb(300, 200);
  Dc dc = Dc::On_Bitmap(legend);
  dc.Fill_Rect({0, 0, 300, 200}, Brush::Solid(RGB(255, 255, 255)));
  dc.Fill_Rect({50, 50, 150, 150}, Brush::Solid(RGB(204, 204, 204)));
  dc.Fill_Rect({90, 90, 110, 110}, Brush::Solid(RGB(102, 102, 102)));
  dc.Fill_Rect({120, 50, 121, 150}, Brush::Solid(RGB(0, 0, 0)));
  v.Legend_Bitmap = legend;
  v.Show_Map = false;
  EXPECT_EQ(At_Panel(100, 100), "Umbra");
  EXPECT_EQ(At_Panel(88, 100), "Umbra");  // grey beside the umbra
  EXPECT_EQ(At_Panel(60, 60), "Penumbra");
  EXPECT_EQ(At_Panel(120, 60), "Penumbra");  // a black outline takes the colour beside it
  EXPECT_EQ(At_Panel(10, 10), "");
  v.Eclipse_Is_Solar = false;
  EXPECT_EQ(At_Panel(60, 60), "Earth Penumbra");
  dc.Fill_Rect({90, 90, 110, 110}, Brush::Solid(RGB(153, 153, 153)));
  EXPECT_EQ(At_Panel(100, 100), "Earth Umbra");
}

}  // namespace
}  // namespace mv
