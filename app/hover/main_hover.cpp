// The main window's hover tests (see main_hover.h).
#include "app/hover/main_hover.h"

#include <cstdlib>

#include "app/tables/cell_state.h"
#include "app/drawing/drawing_objects.h"
#include "app/hover/hover_help.h"
#include "app/tables/current_screen.h"
#include "app/tables/subclass.h"
#include "app/tables/table_layout.h"
#include "app/settings/user_data.h"
#include "core/navplan.h"

namespace mv {

namespace {

// Turns a mouse position on the main window into a help key by testing it against a snapshot of
// the window. Gather_Main_Hover_View fills the snapshot from the layout globals, the user settings
// and the sources of the current screen. Main_Hover_Key then tries the date strip, the
// column-sizing cursor and last the tester for the screen named by Kind. The tests read nothing
// but that snapshot, so it must be gathered afresh for a new position or layout. An empty key
// means no pop-up; fmain_Help_PopUp_Tests puts the key in Help_Main.Text and starts the pop-up
// only when there is one.
constexpr COLORREF Red = RGB(255, 0, 0), White = RGB(255, 255, 255), Black = RGB(0, 0, 0),
                   Grey204 = RGB(204, 204, 204), Grey153 = RGB(153, 153, 153),
                   Grey102 = RGB(102, 102, 102);

// Gives null for an index outside the list, so a test may name a hot spot that the current screen
// does not have. The result points into the vector and lasts only while that vector is unchanged.
const RECT* Item(const std::vector<RECT>& v, std::int32_t i) {
  return i >= 0 && static_cast<std::size_t>(i) < v.size() ? &v[static_cast<std::size_t>(i)]
                                                          : nullptr;
}

// A point in a rectangle (its right and bottom edges outside).
bool Pt_In(const RECT& r, long x, long y) {
  // With the far edges excluded, two rectangles sharing an edge never both claim a point on it,
  // and an all-zero rectangle contains no point.
  return x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom;
}
// Null counts as a miss, so results of Item and Cell can be passed in unchecked.
bool In(const RECT* r, long x, long y) { return r && Pt_In(*r, x, y); }

// A copy of r moved by (dx, dy).
RECT Moved(RECT r, long dx, long dy) {
  Offset_Rect(r, static_cast<std::int32_t>(dx), static_cast<std::int32_t>(dy));
  return r;
}

// The row is checked here and the column in Item against that row's own length, so rows may differ
// in length. Null when either is out of range.
const RECT* Cell(const Main_Hover_View& v, std::int32_t row, std::int32_t col) {
  if (row < 0 || static_cast<std::size_t>(row) >= v.Cell_Data.size()) return nullptr;
  return Item(v.Cell_Data[static_cast<std::size_t>(row)], col);
}

// The Main screen's label in cell (row, column), as the sheet wrote it.
std::string Splash_Label(const Main_Hover_View& v, std::int32_t row, std::int32_t col) {
  const auto& labels = v.Splash_Data_Labels;
  if (row < 0 || static_cast<std::size_t>(row) >= labels.size()) return {};
  const auto& line = labels[static_cast<std::size_t>(row)];
  return col >= 0 && static_cast<std::size_t>(col) < line.size() ? line[static_cast<std::size_t>(col)] : std::string{};
}

// Searches from the start again after each erase, so a match formed by the joined ends goes too.
// The word must not be empty: an empty one is found every time and the loop would not end.
std::string Remove_All(std::string s, const std::string& word) {
  for (std::size_t p; (p = s.find(word)) != std::string::npos;) s.erase(p, word.size());
  return s;
}

// ---------------------------------------------------------------- date strip

std::string Date_Strip_Key(const Main_Hover_View& v, long X, long Y) {
  // Later tests overwrite k, so their order is the priority: a date-part key gives way to the
  // Clocks message, and both give way to a warning or a disabled ETD or ETA.
  std::string k;
  auto hs = [&](int i) { return In(Item(v.HotSpots, i), X, Y); };
  const bool plan = v.Kind == "NavPlan";
  if (v.HelpLevel == 0) {
    if (hs(3) || hs(7)) k = "Dates";
    else if (hs(0) || hs(8)) k = "NN";
    else if (hs(1) || hs(9)) k = "Month";
    else if (hs(2) || hs(10)) k = "Year";
    else if (hs(4) || hs(11) || hs(5) || hs(12) || hs(6)) k = "NN";
    else if (plan) {
      if (hs(14)) {
        k = "NN.NN";
      } else if (const RECT *h0 = Item(v.HotSpots, 0), *h8 = Item(v.HotSpots, 8); h0 && h8) {
        // The plan's strip has a second date, whose rectangles are found by moving the first's.
        // With right edges at 40 for spot 0 and 240 for spot 8, spots 3 and 7 are tested again 200
        // pixels further right.
        long shift = h8->Right - h0->Right;
        for (int i : {3, 7})
          if (const RECT* r = Item(v.HotSpots, i); r && Pt_In(Moved(*r, shift, 0), X, Y)) {
            k = "Dates";
            break;
          }
      }
    }
  }
  // The Clocks screen following the plan: its date field takes no input,
  // so its date parts carry no help; say why instead.
  if (v.Kind == "Clox" && v.DRMode == 2) k = "Voyage Clox";
  // From here on the help level is not looked at, so these keys come back even at level 3.
  if (!plan) {
    if (v.DR_Warning && hs(15)) k = "DRwarning";
  } else {
    const RECT* h7 = Item(v.HotSpots, 7);
    const RECT* h8 = Item(v.HotSpots, 8);
    // Only X is compared, because the caller has already found the point inside Dates_Area.
    if (h7 && X < h7->Right && v.Etd_Disabled) k = "ETD Disabled";
    else if (h8 && X > h8->Left && v.Eta_Disabled) k = "ETA Disabled";
  }
  return k;
}

// ---------------------------------------------------------------- screens

std::string Splash_Key(const Main_Hover_View& v, long X, long Y) {
  const std::int32_t L = v.HelpLevel;
  const long x = X - v.HScroll_Value;
  // Cell rectangles are in sheet coordinates, so the strip is taken off and the scrolled rows
  // added back. With the strip's bottom at 30, rows of 20 and a scroll of 3, Y = 50 becomes 50 -
  // 30 + 60 = 80.
  const long y = Y - v.Dates_Area.Bottom + static_cast<long>(v.Row_Height) * v.VScroll_Value;
  auto cell = [&](int r, int c) { return In(Cell(v, r, c), x, y); };
  if (L >= 2) return {};
  if (v.DRMode == 0 && cell(1, 1)) return "Position";
  if (v.DRMode == 2 && (cell(1, 1) || cell(2, 1))) return "DRbyPlan Position";
  if (v.DRMode == 1 && (cell(1, 1) || cell(2, 1))) return "DRbyTrack Position";
  if (v.Splash_DRwarning) {
    const RECT* a = Cell(v, 2, 2);
    const RECT* b = Cell(v, 2, 3);
    // One box from the left of cell (2, 2) to the right of cell (2, 3), so a gap between the two
    // counts as well. It keeps the top and bottom of the first cell.
    if (a && b) {
      RECT r = *a;
      r.Right = b->Right;
      if (Pt_In(r, x, y)) return "DR Error";
    }
  }
  // The position and dead-reckoning keys above also serve level 1; everything below is for level 0
  // alone.
  if (L != 0) return {};
  // Variation and dip come from the magnetic model, 1600.0 to 2050.0.
  if (v.Now_JD >= -146097 && v.Now_JD < 18263) {
    // The bounds are days from J2000.0: -146097 is 400 Gregorian years back, and 18263 is 50 years
    // of 365 days plus 13 leap days.
    if (cell(1, 4)) return "Variation";
    if (cell(2, 4)) return "Magnetic Dip";
  }
  if (cell(4, 1)) return "Astronomical AM";
  if (cell(5, 1)) return "Nautical AM";
  if (cell(6, 1)) return "Civil AM";
  if (cell(8, 1)) return "Sunrise";
  // The meridian passage's label names the altitude beside it (apparent,
  // observed or sextant): its help speaks of the one the label names.
  if (cell(9, 1)) return Splash_Label(v, 9, 1);
  if (cell(8, 4)) return "Aries @ 12:00";
  if (cell(9, 4)) return "Aries Mer.Pass.";
  if (cell(10, 1)) return "Sunset";
  if (cell(13, 1)) return "Civil PM";
  if (cell(14, 1)) return "Nautical PM";
  if (cell(15, 1)) return "Astronomical PM";
  const RECT* c17 = Cell(v, 17, 1);
  const RECT* c20 = Cell(v, 20, 1);
  RECT rows_17_20{};
  if (c17 && c20 && Union_Rect(rows_17_20, *c17, *c20) && Pt_In(rows_17_20, x, y)) {
    // These rows take their key from the label on show, less its "Previous " or "Next ", so "Next
    // Full" would give "Full". A changed label text therefore changes the key that is looked up.
    for (int r = 17; r <= 20; ++r)
      if (cell(r, 1)) return Remove_All(Remove_All(Splash_Label(v, r, 1), "Previous "), "Next ");
    return {};
  }
  if (cell(19, 4)) return "Phase";
  if (cell(18, 4)) return "Age";
  return {};
}

// Level 1 keeps help for the "RadCol" column alone; from level 2 there is none.
std::string AltAz_Key(const Main_Hover_View& v, const Heading_Hit& h) {
  const std::int32_t L = v.HelpLevel;
  if (L >= 2) return {};
  if (h.What == Heading_Hit::Beyond) return L == 0 ? "Right Click to add columns" : "";
  if (h.What != Heading_Hit::Column) return {};
  std::string k = AltAz_Column_Key(h.Data_Column);
  if (L == 1 && k != "RadCol") return {};
  return k;
}

// Above level 0 each column gives the same "Colm Options" key, even one for which Clox_Column_Key
// has nothing.
std::string Clox_Key(const Main_Hover_View& v, const Heading_Hit& h) {
  if (h.What == Heading_Hit::Beyond) return v.HelpLevel == 0 ? "Right Click to add columns" : "";
  if (h.What != Heading_Hit::Column) return {};
  if (v.HelpLevel != 0) return "Colm Options";
  return Clox_Column_Key(h.Data_Column);
}

// Column and body keys are returned at every help level; only the hint beyond the last column
// depends on it.
std::string Planets_Key(const Main_Hover_View& v, const Heading_Hit& h, long X, long Y) {
  if (h.What == Heading_Hit::Beyond) return v.HelpLevel == 0 ? "Right Click to add columns" : "";
  if (h.What == Heading_Hit::Column) return Planets_Column_Key(h.Data_Column);
  if (h.What == Heading_Hit::Outside && Pt_In(v.Body_Label_Rect, X, Y)) return "Body";
  return {};
}

// k holds "Title" or nothing and is the fallback: it is returned where no zone, column or level
// rule gives a key of its own.
std::string NavPlan_Key(const Main_Hover_View& v, const Heading_Hit& h, long X, long Y) {
  std::string k;
  if (Pt_In(Moved(v.TitleRect, -v.First_Colm, 0), X, Y)) k = "Title";
  const RECT* h0 = Item(v.HotSpots, 0);
  const RECT* h3 = Item(v.HotSpots, 3);
  const RECT* h7 = Item(v.HotSpots, 7);
  const RECT* h8 = Item(v.HotSpots, 8);
  if (h3 && h7) {
    // Moves the zone so that its top meets that of hot spot 3, then stretches it to the right edge
    // of spot 7. The ETA box is this same box moved right by the distance between the right edges
    // of spots 0 and 8.
    RECT r = Moved(v.Etd_DTG_Zone, 0, h3->Top - v.Etd_DTG_Zone.Top);
    r.Right = h7->Right;
    if (Pt_In(r, X, Y)) return v.Etd_Disabled ? "ETD Disabled" : "Main ETD";
    if (h0 && h8 && Pt_In(Moved(r, h8->Right - h0->Right, 0), X, Y)) return "Main ETA";
  }
  if (Pt_In(v.Speed_Zone, X, Y)) return "Default Speed";
  if (h.What == Heading_Hit::Outside) return k;
  const std::int32_t L = v.HelpLevel;
  if (h.What == Heading_Hit::Beyond) return L == 0 ? "Right Click to add columns" : k;
  // Reached for the corner as well as for a column, so both give this key at level 1.
  if (L == 1) return "Colm Options";
  if (L == 0 && h.What == Heading_Hit::Column) {
    std::string c = NavPlan_Column_Key(h.Data_Column);
    return c.empty() ? k : c;
  }
  return k;
}

// The colour under the pointer when it is one of `not_it`: the first of the
// neighbours that is not, or `not_it` when all are.
COLORREF Beside(const Bitmap& b, long x, long y, COLORREF not_it,
                std::initializer_list<std::pair<int, int>> offsets) {
  for (auto [dx, dy] : offsets) {
    COLORREF c = b.Colour_At(static_cast<int>(x + dx), static_cast<int>(y + dy));
    if (c != not_it) return c;
  }
  return not_it;
}

// A pixel of colour `want` in the diamond of size 5 around (x, y).
bool Diamond_Has(const Bitmap& b, long x, long y, COLORREF want) {
  // Covers the pixels with |dx| + |dy| up to 5: at dx = 3 the reach is 2, so dy runs from -2 to 2.
  for (int dx = -6; dx <= 6; ++dx) {
    int reach = 5 - std::abs(dx);
    for (int dy = -reach; dy <= reach; ++dy)
      if (b.Colour_At(static_cast<int>(x + dx), static_cast<int>(y + dy)) == want) return true;
  }
  return false;
}

// Reads the key from the colour of the pixel under the pointer, so the colours tested here must
// match those drawn in the map and the legend.
std::string Picture_Key(const Main_Hover_View& v, long x, long y) {
  if (v.Show_Map) {
    const Bitmap& map = v.Eclipse_Map_Bitmap;
    // The map starts 25 pixels in from the panel's origin both ways: the point (125, 85) reads map
    // pixel (100, 60).
    const long mx = x - 25, my = y - 25;
    COLORREF c = map.Colour_At(static_cast<int>(mx), static_cast<int>(my));
    if (!v.Eclipse_Is_Solar) return c == Grey204 || c == Black ? "Not Visible" : "Visible";
    // In mode 8 a red pixel takes the colour of a neighbour, so a thin red line does not hide the
    // zone it crosses. In other modes red anywhere in the diamond wins, which makes a small mark
    // easier to hit.
    if (v.Eclipse_Panel_Mode == 8) {
      if (c == Red)
        c = Beside(map, mx, my, Red,
                   {{-1, 0}, {1, 0}, {0, -1}, {-1, -1}, {1, -1}, {0, 1}, {-1, 1}, {2, 1}, {2, 0},
                    {2, -1}, {-2, 1}, {-2, 0}, {-2, -1}});
    } else if (Diamond_Has(map, mx, my, Red)) {
      c = Red;
    }
    // Grey close to black counts as black, so a narrow black band need not be hit exactly. This
    // comes after the red test, so red keeps priority.
    if (c == Grey204 && Diamond_Has(map, mx, my, Black)) c = Black;
    if (c == Grey204) return "Partial";
    if (c == Grey102) return "Night";
    if (c == White) return "No Solar";
    if (c == Black) return "Total";
    if (c == Red) return "Sub-Solar";
    return {};
  }
  const Bitmap& legend = v.Legend_Bitmap;
  COLORREF c = legend.Colour_At(static_cast<int>(x), static_cast<int>(y));
  if (v.Eclipse_Is_Solar) {
    if (c == Black)
      c = Beside(legend, x, y, Black, {{-1, 0}, {1, 0}, {0, -1}, {-1, -1}, {1, -1}, {0, 1}, {-1, 1}});
    if (c == Grey204 && Diamond_Has(legend, x, y, Grey102)) c = Grey102;
    if (c == White) return {};
    // Whatever colour is left besides the darker grey counts as penumbra.
    return c == Grey102 ? "Umbra" : "Penumbra";
  }
  if (c == Grey204) return "Earth Penumbra";
  if (c == Grey153) return "Earth Umbra";
  return {};
}

std::string Lunations_Key(const Main_Hover_View& v, const Heading_Hit& h, long X, long Y) {
  const std::int32_t L = v.HelpLevel;
  if (h.What != Heading_Hit::Outside) {
    if (L == 1) return "Colm Options";
    if (L >= 2 || h.What != Heading_Hit::Column) return {};
    // Main_Heading_Hit still calls a point exactly on the last right edge a column; here that
    // point gives no key.
    const RECT* last = Item(v.Heading_Hot_Rects, v.Colms_In_Use);
    if (last && X >= last->Right) return {};
    return Lunations_Column_Key(h.Data_Column);
  }
  // The top of the eclipse panel once the table is scrolled. With the data area's bottom at 400,
  // rows of 20 and a scroll of 3, T is 340, and Y = 350 lies 10 pixels into the panel.
  const long T = v.Data_Area.Bottom - static_cast<long>(v.Row_Height) * v.VScroll_Value;
  if (Y < T) return {};
  const long x = X + v.First_Colm, y = Y - T;
  if (Pt_In(v.Eclipse_Picture_Rect, x, y)) return Picture_Key(v, x, y);
  if (In(Item(v.Eclipse_Button_Rects, 0), x, y)) return "LeftBtn";
  if (In(Item(v.Eclipse_Button_Rects, 1), x, y)) return "RightBtn";
  // The panel texts have help only while the map is shown.
  if (v.Show_Map) {
    if (In(Item(v.Eclipse_Panel_Texts, 0), x, y)) return "Steps";
    if (In(Item(v.Eclipse_Panel_Texts, 8), x, y)) return "Path";
  }
  return {};
}

}  // namespace

// ---------------------------------------------------------------- columns

Heading_Hit Main_Heading_Hit(const Main_Hover_View& v, std::int32_t X, std::int32_t Y) {
  // Returned unchanged when the point is off the headings or there are no heading rectangles to
  // test.
  Heading_Hit h;
  if (!Pt_In(v.Headings_Hot_Rect, X, Y) || v.Colms_In_Use < 0) return h;
  const RECT* last = Item(v.Heading_Hot_Rects, v.Colms_In_Use);
  const RECT* first = Item(v.Heading_Hot_Rects, 0);
  if (!last || !first) return h;
  std::int32_t p = v.Colms_In_Use;
  // Colms_In_Use is the index of the last column, not a count, hence <=. Direct indexing holds
  // because `last` was found, so the list reaches that far. The right edges must ascend for the
  // first match to be the column under X.
  for (std::int32_t i = 0; i <= v.Colms_In_Use; ++i)
    if (v.Heading_Hot_Rects[static_cast<std::size_t>(i)].Right >= X) {
      p = i;
      break;
    }
  if (X > last->Right) {
    h.What = Heading_Hit::Beyond;
  } else if (X <= first->Left) {
    h.What = Heading_Hit::Corner;
  } else {
    h.What = Heading_Hit::Column;
    // Translates the position on screen into the data column: with ColmPtr {2, 0, 5}, position 1
    // gives 0. A list too short gives -1, for which the column-key functions return an empty key.
    h.Data_Column = static_cast<std::size_t>(p) < v.ColmPtr.size()
                        ? v.ColmPtr[static_cast<std::size_t>(p)]
                        : -1;
  }
  return h;
}

// d is the data column, not the place on screen, so keys stay right when columns are rearranged.
// Column 12 has no key.
std::string AltAz_Column_Key(std::int32_t d) {
  switch (d) {
    case 0: return "BayerCol";
    case 1: return "ConstelCol";
    case 2: return "NameCol";
    case 3: return "AltCol";
    case 4: return "AzCol";
    case 5: return "GHAcol";
    case 6: return "SHAcol";
    case 7: return "DecCol";
    case 8: return "MagAz";
    case 9: return "MagCol";
    case 10: return "SDcol";
    case 11: return "TCcol";
    case 13: return "RAcol";
    case 14: case 15: case 16: return "Cats";
    case 17: return "RadCol";
    case 18: return "StarNoCol";
    default: return {};
  }
}

std::string Clox_Column_Key(std::int32_t d) {
  // The position in the list is the data column, and the bound below must equal the number of
  // entries. Column 0 is empty and so has no help.
  static const char* const keys[] = {"",        "Noon Position", "Astronomical AM", "Nautical AM",
                                     "Civil AM", "Sunrise",      "MerPass",         "Sunset",
                                     "Civil PM", "Nautical PM",  "Astronomical PM", "Time Zone"};
  return d >= 0 && d < 12 ? keys[d] : "";
}

std::string Planets_Column_Key(std::int32_t d) {
  static const char* const keys[] = {"",       "Time",   "Posn",   "Posn",     "True Altitude",
                                     "AltCol", "AzCol",  "RAcol",  "GHAcol",   "SHAcol",
                                     "DecCol", "Distance", "SDcol", "MagCol",  "Aries",
                                     "TCcol"};
  return d >= 0 && d < 16 ? keys[d] : "";
}

std::string NavPlan_Column_Key(std::int32_t d) {
  static const char* const keys[] = {
      "ID",   "WPt",  "Description", "Latitude",   "Longitude",  "Speed", "Course",  "Distance",
      "Total Dist.", "Time", "E.T.A.", "Time to go", "Dist to go", "ETA@", "ETA@", "ETA@",
      "TTG@", "TTG@", "TTG@", "Mag Co", "Ship Time", "LMT @ WPt"};
  return d >= 0 && d < 22 ? keys[d] : "";
}

std::string Lunations_Column_Key(std::int32_t d) {
  // Columns 1 to 4 and 5 to 8 share their keys: both 1 and 5 give "New".
  static const char* const keys[] = {"", "New",     "1st Qtr", "Full",    "3rd Qtr",
                                     "New", "1st Qtr", "Full", "3rd Qtr", "Eclipses"};
  return d >= 0 && d < 10 ? keys[d] : "";
}

// ---------------------------------------------------------------- the tests

std::string Main_Hover_Key(const Main_Hover_View& v, std::int32_t X, std::int32_t Y) {
  // The strip comes first on every screen, so the screen testers never see a point inside it.
  if (Pt_In(v.Dates_Area, X, Y)) return Date_Strip_Key(v, X, Y);
  // While the sizing cursor shows, the screen's own keys are held back, even at levels where this
  // gives none.
  if (v.Sizing_Cursor) return v.HelpLevel == 0 ? "Drag Colm" : "";
  Heading_Hit h = Main_Heading_Hit(v, X, Y);
  if (v.Kind == "Splash") return Splash_Key(v, X, Y);
  if (v.Kind == "AltAz") return AltAz_Key(v, h);
  if (v.Kind == "Clox") return Clox_Key(v, h);
  if (v.Kind == "Planets") return Planets_Key(v, h, X, Y);
  if (v.Kind == "NavPlan") return NavPlan_Key(v, h, X, Y);
  if (v.Kind == "Lunations") return Lunations_Key(v, h, X, Y);
  return {};
}

Main_Hover_View Gather_Main_Hover_View() {
  Main_Hover_View v;
  // Set first, because the blocks further down ask a screen's sources only when Kind names that
  // screen.
  v.Kind = Current_Kind;
  v.HelpLevel = User_Settings.HelpLevel;
  if (Main_Table_Window) v.Sizing_Cursor = Main_Table_Window->Current_Cursor() == Table_Cursor::Size_WE;
  v.Dates_Area = Main_Layout.Dates.Area;
  v.Data_Area = Main_Layout.Data.Area;
  v.TitleRect = Main_Layout.TitleRect;
  v.Headings_Hot_Rect = Main_Headings_Hot_Rect;
  v.Heading_Hot_Rects = Main_Heading_Hot_Rects;
  v.Colms_In_Use = Main_Colms_In_Use;
  // When the current window is null or not a table, the cast gives null and ColmPtr stays empty,
  // so heading hits carry data column -1.
  if (auto* t = dynamic_cast<Table_Content*>(Current_Window)) v.ColmPtr = t->MyColmPtr();
  v.Row_Height = Main_Layout_Value;
  v.First_Colm = Main_First_Colm;
  v.HScroll_Value = Main_HScroll.Value;
  v.VScroll_Value = Main_VScroll.Value;
  v.Body_Label_Rect = Body_Label_Rect;
  v.HotSpots = Main_HotSpot_Rects;
  v.DRMode = User_Settings.DRMode;
  v.Now_JD = Now_JD;
  v.DR_Warning = Is_True(DR_Warning);
  if (v.Kind == "Splash") {
    v.Cell_Data = Cell_Data;  // only the Main screen's tests look at cells
    v.Splash_DRwarning = Main_Screen_Hover().DR_Warning();
    if (Splash_Window) v.Splash_Data_Labels = Splash_Window->MyDataLabels();
  }
  if (v.Kind == "NavPlan") {
    const Plan_Hover_Source& plan = Plan_Hover();
    v.Etd_DTG_Zone = plan.Etd_DTG_Zone();
    v.Etd_Disabled = plan.Etd_Disabled();
    v.Eta_Disabled = plan.Eta_Disabled();
    v.Speed_Zone = plan.Speed_Zone();
  }
  if (v.Kind == "Lunations") {
    v.Show_Map = Is_True(Show_Map);
    const Eclipse_Hover_Source& eclipse = Eclipse_Hover();
    v.Eclipse_Is_Solar = eclipse.Is_Solar();
    v.Eclipse_Panel_Mode = eclipse.Panel_Mode();
    v.Eclipse_Button_Rects = eclipse.Button_Rects();
    v.Eclipse_Panel_Texts = eclipse.Panel_Texts();
    v.Eclipse_Picture_Rect = eclipse.Picture_Rect();
    v.Eclipse_Map_Bitmap = eclipse.Map_Bitmap();
    v.Legend_Bitmap = Legend_Bitmap;
  }
  return v;
}

void fmain_Help_PopUp_Tests(std::int32_t X, std::int32_t Y) {
  // Called by the raw mouse-move handler right after it took (X, Y) as the
  // window's last point; the pop-up is placed by it.
  Main_Hover().MyMouse = POINTAPI{X, Y};
  // Stored even when empty, so the key of an earlier position does not linger in Help_Main.
  Help_Main.Text = Main_Hover_Key(Gather_Main_Hover_View(), X, Y);
  if (!Help_Main.Text.empty()) fMain_Help_PopUp_Start();
}

void fMain_Help_Mouse_Move(int buttons, std::int32_t X, std::int32_t Y) {
  // The callback gathers a new view each time it is called, so it tests against the window as it
  // is then, not as it was when the move arrived.
  Main_Hover().Mouse_Move(buttons, X, Y, [](std::int32_t x, std::int32_t y) {
    return Main_Hover_Key(Gather_Main_Hover_View(), x, y);
  });
}

void fMain_Help_Paint(Dc& window_dc, const RECT& update) { Main_Hover().Paint(window_dc, update); }

}  // namespace mv
