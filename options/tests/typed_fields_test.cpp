// What a navigator types into a field is what the program keeps, in every
// window that takes angles and speeds: the voyage plan's latitude,
// longitude and speed cells and its speed box, the Sights window's
// altitude cells, the Options dialog's fix position and the centre of
// its star list, and every field that takes a zone. Keys go in as the keyboard gives them, through each
// window's simulated input; what is read back is what the program stored.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <clocale>
#include <cmath>
#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "app/drawing/drawing_objects.h"
#include "core/calendar.h"
#include "core/locale_facts.h"
#include "options/options_dialog.h"
#include "platform/tests/system_languages.h"
#include "platform/text_codec.h"
#include "screens/altitude_captions.h"
#include "screens/general_form.h"
#include "sights/sight_stars.h"
#include "sights/sights_window.h"
#include "sights/tests/no_stars.h"
#include "voyage/clocks.h"
#include "voyage/tests/voyage_program_fixture.h"

namespace mv {
namespace {

// Display positions of a new plan screen: WPt, Description, Latitude,
// Longitude, Speed, ...
constexpr int Pos_Lat = 2, Pos_Long = 3, Pos_Speed = 4;
constexpr double Arcmin = Rad / 60.0;

// Keys with no character, as Keys below takes them.
const std::string F2 = "\x02", Esc = "\x1b", Ctrl_A = "\x01";

// Types `keys` into window `w` as a keyboard does: a character with its
// key, "\r" Return, "\t" Tab, "\b" Backspace, ">" the Right arrow, F2,
// Esc and Ctrl+A.
void Keys(Window& w, const std::string& keys) {
  for (char c : keys) {
    if (c == '\r') w.Simulate_Key(VK_RETURN, 0, 13);
    else if (c == '\t') w.Simulate_Key(VK_TAB, 0, 9);
    else if (c == '>') w.Simulate_Key(VK_RIGHT);
    else if (c == F2[0]) w.Simulate_Key(VK_F2_KEY);
    else if (c == Ctrl_A[0]) w.Simulate_Key('A', CTRL_MASK, 1);
    else if (c == '\b') w.Simulate_Key(VK_BACK, 0, 8);
    else if (c == Esc[0]) w.Simulate_Key(VK_ESCAPE, 0, 27);
    else if (c == '-') w.Simulate_Key(VK_OEM_MINUS, 0, '-');
    else if (c == '+') w.Simulate_Key(VK_OEM_PLUS, SHIFT_MASK, '+');
    else if (c == ' ') w.Simulate_Key(VK_SPACE, 0, ' ');
    else if (c == '.') w.Simulate_Key(VK_OEM_PERIOD, 0, '.');
    else if (c == ',') w.Simulate_Key(VK_OEM_COMMA, 0, ',');
    else w.Simulate_Key(std::toupper(static_cast<unsigned char>(c)), 0, static_cast<unsigned char>(c));
  }
}

// One field: how the navigator starts editing it, the window its keys go
// to, and the value the program keeps (degrees, knots, minutes of arc or
// of time, degrees Celsius, metres, millibars, or the day number of a
// time); for some, how the value is set before the dialog opens.
struct Field {
  std::function<void()> open;
  std::function<Window&()> window;
  std::function<double()> kept;
  std::function<void(double)> set = nullptr;
};

enum class Kind {
  Plan_Lat, Plan_Long, Plan_Speed, Speed_Box, Sight_Alt, Fix_Lat, Fix_Long,
  Plan_WptNo, Departure_Year, Departure_Hour, Fix_Day, Sight_Hour,
  Height_Of_Eye, Index_Error, Temperature, Pressure, Time_Zone_Hour, Departure_Zone_Hour,
  Plan_ETA, Plan_Dist, Arrival_Zone_Hour, Specified_Offset_Hour, Ship_Zone, Clocks_Zone
};

const char* Name(Kind k) {
  switch (k) {
    case Kind::Plan_Lat: return "plan latitude";
    case Kind::Plan_Long: return "plan longitude";
    case Kind::Plan_Speed: return "plan speed";
    case Kind::Speed_Box: return "speed box";
    case Kind::Sight_Alt: return "sight altitude";
    case Kind::Fix_Lat: return "fix latitude";
    case Kind::Fix_Long: return "fix longitude";
    case Kind::Plan_WptNo: return "plan waypoint number";
    case Kind::Departure_Year: return "departure year";
    case Kind::Departure_Hour: return "departure hour";
    case Kind::Fix_Day: return "fix time's day";
    case Kind::Sight_Hour: return "sight's hour";
    case Kind::Height_Of_Eye: return "height of eye";
    case Kind::Index_Error: return "index error";
    case Kind::Temperature: return "temperature";
    case Kind::Pressure: return "pressure";
    case Kind::Time_Zone_Hour: return "Time tab's zone hour";
    case Kind::Departure_Zone_Hour: return "departure zone hour";
    case Kind::Plan_ETA: return "plan arrival";
    case Kind::Plan_Dist: return "plan distance";
    case Kind::Arrival_Zone_Hour: return "arrival zone hour";
    case Kind::Specified_Offset_Hour: return "specified offset hour";
    case Kind::Ship_Zone: return "plan's ship time";
    case Kind::Clocks_Zone: return "Clocks' ship time";
  }
  return "";
}

class Typed_Fields : public Voyage_Program {
 protected:
  void SetUp() override {
    Voyage_Program::SetUp();
    Set_Sight_Star_Source(std::make_shared<testing::No_Stars>());
    // Honolulu to Apia (2,263 miles), Apia to Suva, at 6.5 knots.
    Make_Plan({{21.3069, -157.8583}, {-13.8333, -171.7667}, {-18.1416, 178.4419}}, 6.5F);
    User_Settings.Lat = static_cast<float>(50.5 * Rad);
    User_Settings.Longt = static_cast<float>(4.25 * Rad);
  }
  void TearDown() override {
    if (Is_True(Edit_Active)) Edit_End();
    options_.reset();
    Unload_Sights_Window();
    Set_Sight_Star_Source(nullptr);
    Voyage_Program::TearDown();
  }
  // The plan's changes recompute the Sights window, as in the program.
  Sights_Window_Update sights_update_;
  Seam_Binding<Window_Update> sights_binding_{Sights_Update, sights_update_};
  // The windows whose altitude captions follow the observer values.
  struct Captions : Altitude_Captions {
    void Retitle_Altitude_Captions() override {}
  } captions_;
  Seam_Binding<Altitude_Captions> captions_binding_{Altitude_Caption_Windows, captions_};

  Field Of(Kind k) {
    switch (k) {
      case Kind::Plan_Lat: return Plan_Cell(Pos_Lat, 1);
      case Kind::Plan_Long: return Plan_Cell(Pos_Long, 1);
      case Kind::Plan_Speed: return Plan_Cell(Pos_Speed, 0);
      case Kind::Speed_Box: return Speed_Box();
      case Kind::Sight_Alt: return Sight_Altitude();
      case Kind::Fix_Lat: return Fix_Position(true);
      case Kind::Fix_Long: return Fix_Position(false);
      case Kind::Plan_WptNo: return Plan_Cell(0, 1);
      case Kind::Departure_Year: return Departure(2, "Year");
      case Kind::Departure_Hour: return Departure(4, "Hour");
      case Kind::Fix_Day: return Fix_Time_Day();
      case Kind::Sight_Hour: return Sight_Time();
      case Kind::Height_Of_Eye: return Observer(0, [] { return double{User_Settings.HtEye}; },
                                                [](double v) { User_Settings.HtEye = static_cast<float>(v); });
      case Kind::Index_Error: return Observer(1, [] { return double{User_Settings.IE}; },
                                              [](double v) { User_Settings.IE = static_cast<float>(v); });
      case Kind::Temperature: return Observer(2, [] { return double{User_Settings.Temp}; },
                                              [](double v) { User_Settings.Temp = static_cast<float>(v); });
      case Kind::Pressure: return Observer(3, [] { return double{User_Settings.Pressure}; },
                                           [](double v) { User_Settings.Pressure = static_cast<float>(v); });
      case Kind::Time_Zone_Hour: return Zone_Hour();
      case Kind::Departure_Zone_Hour: return Voyage_Zone(0);
      case Kind::Arrival_Zone_Hour: return Voyage_Zone(1);
      case Kind::Specified_Offset_Hour: return Voyage_Zone(2);
      case Kind::Ship_Zone: return Ship_Time();
      case Kind::Clocks_Zone: return Clocks_Ship_Time();
      case Kind::Plan_ETA:
        return {[this] {
                  Show_Plan_Screen();
                  Click(Cell_Point(7, 1));
                }, [this]() -> Window& { return Win(); },
                [] { return Way_Points[1].ETA; }};
      case Kind::Plan_Dist:
        return {[this] {
                  Show_Plan_Screen();
                  Click(Cell_Point(6, 1));
                }, [this]() -> Window& { return Win(); },
                [] { return double{Way_Points[1].Dist}; }};
    }
    return {};
  }
  // A row of the Options dialog's Observer tab, opened afresh with the
  // value set first.
  Field Observer(int row, std::function<double()> kept, std::function<void(double)> set) {
    return {[this, row] {
              Show_Screen_With_Observer_Tab();
              Open_Options("Observer", true);
              Options_Click(options_->Obs_Frame_Rect(row));
            },
            [this]() -> Window& { return options_->window(); }, std::move(kept), std::move(set)};
  }
  // The hour of the Time tab's offset, minutes east of Greenwich.
  Field Zone_Hour() {
    return {[this] {
              Show_Screen_With_Observer_Tab();
              Open_Options("Time", true);
              Options_Click(options_->TZ_Hour_Rect());
            },
            [this]() -> Window& { return options_->window(); }, [] { return double(TZ_Bias); },
            [](double v) {
              TZ_Bias = static_cast<std::int32_t>(v);
              User_Settings.AutoTZ = VB_FALSE;
            }};
  }
  // The hour of a zone of the Voyage Times tab, minutes: row 0 the
  // departure's, 1 the arrival's, 2 the offset specified.
  Field Voyage_Zone(int row) {
    return {[this, row] {
              Show_Plan_Screen();
              Open_Options("Times", true);
              Options_Click(options_->Times_Hour_Rect(row));
              ASSERT_EQ(Edit_Field, "Hour");
            },
            [this]() -> Window& { return options_->window(); },
            [row] {
              return static_cast<double>(row == 0 ? Current_Plan.ETDZone
                                         : row == 1 ? Current_Plan.ETAZone
                                                    : Current_Plan.TimeOffset);
            },
            [row](double v) {
              if (row == 0) Current_Plan.ETDZone = static_cast<std::int16_t>(v);
              else if (row == 1) Current_Plan.ETAZone = static_cast<std::int16_t>(v);
              else Current_Plan.TimeOffset = static_cast<std::int32_t>(v);
            }};
  }
  // The plan's Ship Time cell of Apia's row (its zone, minutes).
  Field Ship_Time() {
    return {[this] {
              Show_Plan_Screen();
              Show_Ship_Time_Column();
              Click(Cell_Point(Ship_Time_Shown_At, 1));
              if (!Is_True(Edit_Active)) Click(Cell_Point(Ship_Time_Shown_At, 1));  // the focus first, then the edit
              ASSERT_EQ(Cell_Data_Colm, 20);
            },
            [this]() -> Window& { return Win(); }, [] { return static_cast<double>(Way_Points[1].Zone); },
            [](double v) {
              for (Way_Point& w : Way_Points) w.Zone = static_cast<std::int16_t>(v);
            }};
  }
  // The Clocks' zone of the voyage's first day, the ship's position
  // following the plan (the Clocks made afresh for it, with the column).
  Field Clocks_Ship_Time() {
    return {[this] {
              options_.reset();
              if (User_Settings.DRMode != 2) {
                Show_Plan_Screen();
                Clox_Window.reset();
                User_Settings.DRMode = 2;
              }
              Show_Clocks();
              auto* clocks = dynamic_cast<cGeneralForm*>(Clox_Window.get());
              ASSERT_NE(clocks, nullptr);
              const std::vector<std::int32_t> ptr = clocks->MyColmPtr();
              const auto at = std::find(ptr.begin(), ptr.end(), Clox_Colm_Zone);
              ASSERT_NE(at, ptr.end());
              RECT c = clocks->MyLabelsRect().at(0).at(static_cast<std::size_t>(at - ptr.begin()));
              Offset_Rect(c, 25 - Main_First_Colm, Main_Data_Hot_Rect.Top);
              const POINTAPI middle{(c.Left + c.Right) / 2, (c.Top + c.Bottom) / 2};
              Click(middle);
              ASSERT_TRUE(Cell_Editable);
              if (!Is_True(Edit_Active)) Click(middle);
            },
            [this]() -> Window& { return Win(); },
            [] { return Day_Zone_List.empty() ? NAN : static_cast<double>(Day_Zone_List[0]); },
            [](double v) {
              for (Way_Point& w : Way_Points) w.Zone = static_cast<std::int16_t>(v);
              Reset_Day_Zones();  // the days' zones are the plan's again
              Refresh_Plan_Display();
            }};
  }
  Field Plan_Cell(int pos, int row) {
    const int data = pos + 1;  // latitude 3, longitude 4, speed 5
    return {[this, pos, row] {
              Show_Plan_Screen();
              Click(Cell_Point(pos, row));
            }, [this]() -> Window& { return Win(); },
            [data, row] {
              const Way_Point& w = Way_Points[static_cast<std::size_t>(row)];
              if (data == 1) return static_cast<double>(w.WptNo);
              return data == 3 ? w.Lat / Rad : data == 4 ? w.Longt / Rad : w.Speed;
            }};
  }
  // A part of the plan's departure field (its hot spot), kept as the
  // departure's day number.
  Field Departure(int hot_spot, const char* part) {
    return {[hot_spot, part, this] {
              const RECT r = Main_HotSpot_Rects[static_cast<std::size_t>(hot_spot)];
              Click(POINTAPI{(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2});
              ASSERT_EQ(Edit_Field, part);
            },
            [this]() -> Window& { return Win(); }, [] { return Current_Plan.ETD; }};
  }
  // The day of the fix time on the Options dialog's Position tab, shown for
  // the reckoning by course and speed from a fix at 06:00 on 1 December.
  Field Fix_Time_Day() {
    return {[this] {
              User_Settings.DRMode = 1;
              SYSTEMTIME fix{2026, 12, 0, 1, 6, 0, 0, 0};
              User_Settings.FixJD = Date_To_J2000(fix, false);
              Open_Options("Position");
              Options_Click(options_->Pos_Lat_Frame());
              options_->window().Simulate_Key(VK_DOWN);
              ASSERT_EQ(Edit_Field, "Day");
            },
            [this]() -> Window& { return options_->window(); }, [] { return User_Settings.FixJD; }};
  }
  // The hour of the time of the Sights window's first sight.
  Field Sight_Time() {
    return {[this] {
              Open_Sights_Window();
              cSights* s = Sights_Form();
              ASSERT_NE(s, nullptr);
              Sight_Click(s->Hour_Rects[0]);
              ASSERT_EQ(Edit_Field, "Hour");
            },
            []() -> Window& { return Sights_Form()->window(); },
            [] { return Program_Sights.Sights[0].UTJD; }};
  }
  Field Speed_Box() {
    return {[this] {
              const RECT r = plan_->MySpeedZone();
              Click(POINTAPI{(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2});
            },
            [this]() -> Window& { return Win(); }, [] { return double{Current_Plan.Speed}; }};
  }
  // The altitude cell of the Sights window's first column, which holds
  // 35° 12'.0.
  Field Sight_Altitude() {
    return {[this] {
              Open_Sights_Window();
              cSights* s = Sights_Form();
              ASSERT_NE(s, nullptr);
              Sight_Click(s->Alt_Rects[0]);
              Keys(s->window(), "35120");
              ASSERT_NEAR(Program_Sights.Sights[0].SextantAlt / Arcmin, 35 * 60 + 12, 0.01);
              Sight_Click(s->Alt_Rects[1]);  // another cell, then this one
              Sight_Click(s->Alt_Rects[0]);
            },
            []() -> Window& { return Sights_Form()->window(); },
            [] { return Program_Sights.Sights[0].SextantAlt / Rad; }};
  }
  // The fix position on the Options dialog's Position tab.
  Field Fix_Position(bool latitude) {
    return {[this, latitude] {
              Open_Options("Position");
              Options_Click(latitude ? options_->Pos_Lat_Frame() : options_->Pos_Long_Frame());
            },
            [this]() -> Window& { return options_->window(); },
            [latitude] { return (latitude ? User_Settings.Lat : User_Settings.Longt) / Rad; }};
  }

  // Field `f` opened afresh over the plan as made, its value set first
  // where `before` is given, and its edit begun.
  void Open_Afresh(const Field& f, double before) {
    options_.reset();
    Make_Plan({{21.3069, -157.8583}, {-13.8333, -171.7667}, {-18.1416, 178.4419}}, 6.5F);
    if (!std::isnan(before)) f.set(before);
    f.open();
    if (!Is_True(Edit_Active)) f.open();  // a plan's cell takes the focus first, then the edit
    ASSERT_TRUE(Is_True(Edit_Active));
  }

  void Sight_Click(const RECT& r) {
    cSights* s = Sights_Form();
    const int x = (r.Left + r.Right) / 2 - s->Scroll_X(), y = (r.Top + r.Bottom) / 2 - s->Scroll_Y();
    s->window().Simulate_Mouse(Window::Mouse_Kind::Down, x, y, MK_LEFT);
    s->window().Simulate_Mouse(Window::Mouse_Kind::Up, x, y, MK_LEFT);
  }
  // The Options dialog has its Observer and Time tabs over the screens of
  // the sky (the Clocks here), not over the plan.
  void Show_Screen_With_Observer_Tab() {
    options_.reset();
    if (Current_Kind != "Clox") Show_Clocks();
  }
  void Show_Plan_Screen() {
    if (Current_Kind == "NavPlan") return;
    options_.reset();
    Menu_Item* screen = Win().Menu_Bar().Find("    &Screen    ");
    ASSERT_TRUE(screen && screen->Sub);
    ASSERT_TRUE(screen->Sub->Click(Screen_Voyage));
    plan_ = NavPlan_Screen();
  }
  // The dialog on `tab`; afresh when `again`, as a navigator who closes
  // it and opens it on another tab.
  void Open_Options(const std::string& tab, bool again = false) {
    if (again) options_.reset();
    if (options_) return;
    Pending_Kind = tab;
    options_ = std::make_unique<Options_Dialog>();
    options_->Form_Load();
    options_->window().Show();
    ASSERT_EQ(options_->Current_Tab_Caption(), tab);
  }
  // The Voyage Times tab's row of a zone box (the Time tab's: -1), and the
  // sign beside the box.
  static int Row_Of(Kind k) {
    return k == Kind::Time_Zone_Hour ? -1 : k == Kind::Departure_Zone_Hour ? 0 : k == Kind::Arrival_Zone_Hour ? 1 : 2;
  }
  RECT Sign_Of(Kind k) const {
    return Row_Of(k) < 0 ? options_->TZ_Sign_Rect() : options_->Times_Sign_Rect(Row_Of(k));
  }
  void Options_Click(const RECT& page_rect) {
    const int x = (page_rect.Left + page_rect.Right) / 2;
    const int y = (page_rect.Top + page_rect.Bottom) / 2 + Options_Page_Top;
    options_->window().Simulate_Mouse(Window::Mouse_Kind::Move, x, y, 0);
    options_->window().Simulate_Mouse(Window::Mouse_Kind::Down, x, y, MK_LEFT);
    options_->window().Simulate_Mouse(Window::Mouse_Kind::Up, x, y, MK_LEFT);
  }

  // A zone typed into a zone field over the plan as made: the zone it
  // holds before (minutes), the keys, the zone kept after them and after
  // leaving the field, and the warnings they sound.
  struct Zone_Typed {
    double before;
    const char* keys;
    double kept;
    int beeps;
  };
  void Type_Zone(Kind k, const Zone_Typed& c) {
    SCOPED_TRACE(std::string(Name(k)) + " from " + std::to_string(static_cast<int>(c.before)) + ": " + c.keys);
    options_.reset();
    User_Settings.DRMode = 0;
    Make_Plan({{21.3069, -157.8583}, {-13.8333, -171.7667}, {-18.1416, 178.4419}}, 6.5F);
    Field f = Of(k);
    f.set(c.before);
    f.open();
    ASSERT_TRUE(Is_True(Edit_Active));
    ASSERT_EQ(f.kept(), c.before);
    const int beeps = App::Beeps_Sounded();
    Keys(f.window(), c.keys);
    EXPECT_EQ(f.kept(), c.kept);
    EXPECT_EQ(App::Beeps_Sounded(), beeps + c.beeps);
    if (Is_True(Edit_Active)) Edit_End();
    EXPECT_EQ(f.kept(), c.kept);
  }

  std::unique_ptr<Options_Dialog> options_;
};

// Letters are no part of an angle or a speed: each is refused with the
// warning sound, and Return after them commits nothing, so the field keeps
// its value (a latitude does not become 0°, a leg does not lose its speed).
TEST_F(Typed_Fields, LettersAreRefusedAndTheValueStays) {
  for (Kind k : {Kind::Plan_Lat, Kind::Plan_Long, Kind::Plan_Speed, Kind::Speed_Box, Kind::Sight_Alt,
                 Kind::Fix_Lat, Kind::Fix_Long}) {
    SCOPED_TRACE(Name(k));
    Field f = Of(k);
    f.open();
    const double before = f.kept();
    const double apia_to_suva = Way_Points[1].Dist;
    const int beeps = App::Beeps_Sounded();
    Keys(f.window(), "xyz\r");
    EXPECT_EQ(App::Beeps_Sounded(), beeps + 3);
    EXPECT_EQ(f.kept(), before);
    if (Is_True(Edit_Active)) Edit_End();  // leaving the field commits nothing either
    EXPECT_EQ(f.kept(), before);
    EXPECT_EQ(Way_Points[1].Dist, apia_to_suva);
  }
  EXPECT_FALSE(Is_True(Plan_Changed));
}

// An angle starts with its degrees: a blank, a point or "D" typed before
// any digit is refused, so that leaving the field cannot make 0 degrees of
// a value nobody typed.
TEST_F(Typed_Fields, AnAngleStartedWithoutDegreesRefusesItsSeparators) {
  for (Kind k : {Kind::Plan_Lat, Kind::Plan_Long, Kind::Sight_Alt, Kind::Fix_Lat, Kind::Fix_Long}) {
    for (const char* keys : {" \r", ".\r", "d\r"}) {
      // Options' position moves on to its next field with a blank.
      if (keys[0] == ' ' && (k == Kind::Fix_Lat || k == Kind::Fix_Long)) continue;
      SCOPED_TRACE(std::string(Name(k)) + " [" + keys + "]");
      Field f = Of(k);
      f.open();
      const double before = f.kept();
      const int beeps = App::Beeps_Sounded();
      Keys(f.window(), std::string(keys, 1));
      EXPECT_EQ(App::Beeps_Sounded(), beeps + 1);
      Keys(f.window(), "\r");
      if (Is_True(Edit_Active)) Edit_End();
      EXPECT_EQ(f.kept(), before);
    }
  }
  EXPECT_FALSE(Is_True(Plan_Changed));
}

// A typed character is never taken for a key: "q" has the code of F2
// (113), which brings a field's starting value back. Typed after digits it
// is refused like any other letter, and Return keeps the digits typed.
TEST_F(Typed_Fields, TypedQIsALetterNotF2) {
  struct Case {
    Kind field;
    const char* keys;
    double kept;
  };
  const Case cases[] = {
      {Kind::Plan_Lat, "12q\r", -12.0},  // Apia's row keeps its hemisphere
      {Kind::Plan_Long, "120q\r", -120.0},
      {Kind::Sight_Alt, "12q\r", 12.0},
      {Kind::Fix_Lat, "12q\r", 12.0},
      {Kind::Fix_Long, "12q\r", 12.0},
      {Kind::Plan_Speed, "7q\r", 7.0},
      {Kind::Speed_Box, "7q\r", 7.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(Name(c.field)) + " " + c.keys);
    Field f = Of(c.field);
    f.open();
    const int beeps = App::Beeps_Sounded();
    Keys(f.window(), c.keys);
    if (Is_True(Edit_Active)) Edit_End();
    EXPECT_NEAR(f.kept(), c.kept, 1e-6);
    EXPECT_EQ(App::Beeps_Sounded(), beeps + 1);
  }
  // F2 in a plan's description cell types no "q": it brings back the
  // description shown.
  Click(Cell_Point(1, 1));
  ASSERT_EQ(Cell_Data_Colm, 2);
  const std::string shown = Way_Points[1].Desc;
  Keys(Win(), "Bay");
  Win().Simulate_Key(VK_F2_KEY);
  Keys(Win(), "\r");
  EXPECT_EQ(Way_Points[1].Desc, shown);
}

// A side typed alone, before any digit (N over a south latitude, E over a
// west longitude), shows the value on that side; leaving the field keeps
// what it shows, by Return, a click on another field or the dialog's OK.
// Escape keeps the value as it was. Apia's row is 13 50' S 171 46' W, the
// fix 50 30' N 4 15' E.
TEST_F(Typed_Fields, ASideTypedAloneStandsHoweverTheFieldIsLeft) {
  enum class Leave { Return, Click_Elsewhere, OK, Escape };
  struct Case {
    Kind field;
    const char* side;
    Leave leave;
    double kept;
  };
  const Case cases[] = {
      {Kind::Plan_Lat, "n", Leave::Return, 13.8333},
      {Kind::Plan_Lat, "n", Leave::Click_Elsewhere, 13.8333},
      {Kind::Plan_Long, "e", Leave::Click_Elsewhere, 171.7667},
      {Kind::Plan_Long, "e", Leave::Escape, -171.7667},
      {Kind::Fix_Lat, "s", Leave::OK, -50.5},
      {Kind::Fix_Long, "w", Leave::OK, -4.25},
      {Kind::Fix_Long, "w", Leave::Click_Elsewhere, -4.25},
      {Kind::Fix_Long, "w", Leave::Escape, 4.25},
  };
  const char* how[] = {"Return", "a click elsewhere", "OK", "Escape"};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(Name(c.field)) + " " + c.side + ", left by " + how[static_cast<int>(c.leave)]);
    User_Settings.Lat = static_cast<float>(50.5 * Rad);
    User_Settings.Longt = static_cast<float>(4.25 * Rad);
    const bool options = c.field == Kind::Fix_Lat || c.field == Kind::Fix_Long;
    if (options) options_.reset();
    Field f = Of(c.field);
    f.open();
    Keys(f.window(), c.side);
    ASSERT_TRUE(Is_True(Edit_Active));
    switch (c.leave) {
      case Leave::Return: Keys(f.window(), "\r"); break;
      case Leave::Escape: Keys(f.window(), Esc); break;
      case Leave::Click_Elsewhere:
        if (options) Options_Click(c.field == Kind::Fix_Lat ? options_->Pos_Long_Frame() : options_->Pos_Lat_Frame());
        else Click(Cell_Point(Pos_Speed, 0));
        break;
      case Leave::OK: {
        Window& w = options_->window();
        w.Simulate_Mouse(Window::Mouse_Kind::Move, 300, 346, 0);
        w.Simulate_Mouse(Window::Mouse_Kind::Down, 300, 346, MK_LEFT);
        w.Simulate_Mouse(Window::Mouse_Kind::Up, 300, 346, MK_LEFT);
        break;
      }
    }
    EXPECT_NEAR(f.kept(), c.kept, 1e-3);
    if (Is_True(Edit_Active)) Edit_End();
    EXPECT_NEAR(f.kept(), c.kept, 1e-3) << "once the edit is over";
    Way_Points[1].Lat = static_cast<float>(-13.8333 * Rad);
    Way_Points[1].Longt = static_cast<float>(-171.7667 * Rad);
  }
}

// Outside the Options dialog a value typed is taken whichever way the
// navigator moves on from its field: Tab, Shift+Tab or a click on another
// field of its window, in the voyage plan's cells and speed box, the
// Sights window's altitude, and the ship's time of the plan and of the
// Clocks. Apia's row is 13 50' S 171 46' W.
TEST_F(Typed_Fields, AValueTypedIsTakenWhicheverWayItsFieldIsLeft) {
  enum class Leave { Tab, Shift_Tab, Click_Elsewhere };
  struct Case {
    Kind field;
    const char* keys;
    double kept;
  };
  const Case cases[] = {
      {Kind::Plan_Lat, "12", -12.0},   {Kind::Plan_Long, "120", -120.0}, {Kind::Plan_Speed, "7", 7.0},
      {Kind::Speed_Box, "7", 7.0},     {Kind::Sight_Alt, "40", 40.0},    {Kind::Plan_WptNo, "7", 7.0},
      {Kind::Ship_Zone, "3", 180.0},   {Kind::Clocks_Zone, "3", 180.0},
  };
  const char* how[] = {"Tab", "Shift+Tab", "a click elsewhere"};
  for (const Leave leave : {Leave::Tab, Leave::Shift_Tab, Leave::Click_Elsewhere}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(Name(c.field)) + " \"" + c.keys + "\", left by " + how[static_cast<int>(leave)]);
      Field f = Of(c.field);
      ASSERT_NO_FATAL_FAILURE(Open_Afresh(f, NAN));
      Window& w = f.window();
      Keys(w, c.keys);
      ASSERT_TRUE(Is_True(Edit_Active)) << "taken as typed";
      switch (leave) {
        case Leave::Tab: Keys(w, "\t"); break;
        case Leave::Shift_Tab: w.Simulate_Key(VK_TAB, SHIFT_MASK, 9); break;
        case Leave::Click_Elsewhere:
          if (c.field == Kind::Sight_Alt) {
            Sight_Click(Sights_Form()->Alt_Rects[1]);
          } else {
            // The day of the screen's date field.
            const RECT r = Main_HotSpot_Rects[0];
            Click(POINTAPI{(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2});
          }
          break;
      }
      EXPECT_NEAR(f.kept(), c.kept, 1e-3);
      if (Is_True(Edit_Active)) Edit_Cancel();
      EXPECT_NEAR(f.kept(), c.kept, 1e-3);
    }
  }
}

// Degrees typed in the fixed width navigators write them, leading zeros
// included (three digits of longitude, two of latitude and altitude), read
// as typed; the short forms (a blank or Right after the degrees) still do.
TEST_F(Typed_Fields, DegreesTypedWithLeadingZerosReadAsTyped) {
  struct Case {
    Kind field;
    const char* keys;
    double degrees;
  };
  const Case cases[] = {
      {Kind::Plan_Long, "00908W\r", -(9 + 8 / 60.0)},
      {Kind::Plan_Long, "01857E\r", 18 + 57 / 60.0},
      {Kind::Plan_Lat, "0530S\r", -5.5},
      {Kind::Plan_Lat, "0012N\r", 0.2},
      {Kind::Sight_Alt, "0530\r", 5.5},
      {Kind::Fix_Long, "01857\r", 18 + 57 / 60.0},
      {Kind::Fix_Lat, "0905S\r", -(9 + 5 / 60.0)},
      // The short forms.
      {Kind::Plan_Long, "9 08W\r", -(9 + 8 / 60.0)},
      {Kind::Plan_Long, "9>08W\r", -(9 + 8 / 60.0)},
      {Kind::Plan_Lat, "5 30S\r", -5.5},
      {Kind::Plan_Long, "171460W\r", -(171 + 46 / 60.0)},
      {Kind::Sight_Alt, "5 30\r", 5.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(Name(c.field)) + " " + c.keys);
    Field f = Of(c.field);
    f.open();
    Keys(f.window(), c.keys);
    if (Is_True(Edit_Active)) Edit_End();
    EXPECT_NEAR(f.kept(), c.degrees, 1e-6);
  }
}

// While the degrees are typed the field shows them as typed, and the
// caret stands after the last digit typed.
TEST_F(Typed_Fields, LeadingZerosShowWhileTyping) {
  struct Case {
    int pos;
    const char* keys;
    const char* shown;
  };
  const Case cases[] = {{Pos_Long, "00", "00° 00'.00 W"}, {Pos_Long, "009", "009° 00'.00 W"},
                        {Pos_Long, "00908", "009° 08'.00 W"}, {Pos_Lat, "0", "0° 00'.00 S"},
                        {Pos_Lat, "05", "05° 00'.00 S"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    Click(Cell_Point(c.pos, 1));
    Keys(Win(), c.keys);
    EXPECT_EQ(Cp1252_To_Utf8(Edit_Text), c.shown);
    Win().Simulate_Key(VK_ESCAPE, 0, 27);
  }
}

// Speeds keep what is typed, to the field's two decimals, below a knot
// too: in a plan cell (the second decimal commits) and in the speed box,
// which sets every leg.
TEST_F(Typed_Fields, SpeedsBelowAKnotKeepTheirDigits) {
  struct Case {
    bool box;
    const char* keys;
    float knots;
  };
  const Case cases[] = {{false, "0.25", 0.25F}, {false, "0.01", 0.01F}, {false, ".25", 0.25F},
                        {false, "0.5\r", 0.5F}, {false, "6.25", 6.25F}, {true, "0.25", 0.25F},
                        {true, "0.01", 0.01F},  {true, "12.5\r", 12.5F}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.box ? "box " : "cell ") + c.keys);
    Make_Plan({{21.3069, -157.8583}, {-13.8333, -171.7667}, {-18.1416, 178.4419}}, 6.5F);
    Field f = Of(c.box ? Kind::Speed_Box : Kind::Plan_Speed);
    f.open();
    Keys(f.window(), c.keys);
    if (Is_True(Edit_Active)) Edit_End();
    EXPECT_FLOAT_EQ(static_cast<float>(f.kept()), c.knots);
    EXPECT_FLOAT_EQ(Way_Points[0].Speed, c.knots);
    // The leg takes that time: 2,263 miles at 0.25 knots is 9,052 hours.
    EXPECT_NEAR((Way_Points[1].ETA - Way_Points[0].ETA) * 24.0, Way_Points[0].Dist / c.knots, 1.0 / 60.0);
    if (c.box) {
      EXPECT_FLOAT_EQ(Way_Points[1].Speed, c.knots);
    }
  }
}


// A date or time part takes digits (and a month the letters of its name):
// any other key sounds the warning and commits nothing, in the plan's
// departure, the Options dialog's fix time and a sight's time alike.
// Letters typed over the departure's year used to make it 1 AD and switch
// the plan to the Julian calendar.
TEST_F(Typed_Fields, DateAndTimePartsRefuseKeysTheyDoNotTake) {
  struct Case {
    Kind field;
    const char* keys;
  };
  const Case cases[] = {{Kind::Departure_Year, "qqqq"}, {Kind::Departure_Hour, "h;"},
                        {Kind::Fix_Day, "qx"},          {Kind::Sight_Hour, "q:"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(Name(c.field)) + " " + c.keys);
    Field f = Of(c.field);
    f.open();
    const double before = f.kept();
    const int beeps = App::Beeps_Sounded();
    Keys(f.window(), c.keys);
    EXPECT_EQ(App::Beeps_Sounded(), beeps + static_cast<int>(std::string(c.keys).size()));
    EXPECT_EQ(f.kept(), before);
    if (Is_True(Edit_Active)) Edit_End();  // leaving the part commits nothing either
    EXPECT_EQ(f.kept(), before);
  }
  EXPECT_FALSE(plan_->EtdDates.JulDates);
  EXPECT_FALSE(Is_True(Julian_Calendar));
  EXPECT_FALSE(Is_True(Plan_Changed));
}

// A field that its last digit completed has committed its value: a further
// digit has no place in it and is refused with the warning. It used to
// start a new value, which leaving the field kept: 0.004 knots became
// 4.0, a leg's 6.255 became 5.
TEST_F(Typed_Fields, AFieldCompleteByItselfRefusesAFurtherDigit) {
  struct Case {
    Kind field;
    const char* keys;
    double kept;
  };
  const Case cases[] = {
      {Kind::Plan_Speed, "0.004", 6.5},  // 0.00 is no speed: the leg takes the plan's
      {Kind::Plan_Speed, "6.255", 6.25},
      {Kind::Speed_Box, "12.505", 12.5},
      {Kind::Plan_Lat, "5030001", -50.5},  // Apia's row keeps its hemisphere
      {Kind::Sight_Alt, "351234", 35 + 12.3 / 60},
      {Kind::Fix_Long, "12030001", 120.5},
      {Kind::Plan_WptNo, "1234", 123},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(Name(c.field)) + " " + c.keys);
    Make_Plan({{21.3069, -157.8583}, {-13.8333, -171.7667}, {-18.1416, 178.4419}}, 6.5F);
    Field f = Of(c.field);
    f.open();
    const int beeps = App::Beeps_Sounded();
    Keys(f.window(), c.keys);
    EXPECT_EQ(App::Beeps_Sounded(), beeps + 1);
    if (Is_True(Edit_Active)) Edit_End();
    EXPECT_NEAR(f.kept(), c.kept, 1e-5);  // a sight's altitude is kept in single precision
  }
  // The departure's year: 2027, not 2007.
  Field year = Of(Kind::Departure_Year);
  year.open();
  Keys(Win(), "20277");
  if (Is_True(Edit_Active)) Edit_End();
  SYSTEMTIME t{};
  J2000_To_Date(Current_Plan.ETD, t, false);
  EXPECT_EQ(t.wYear, 2027);
}

// A speed takes digits and its point: a sign is refused with the warning,
// a value of 100 or more typed without its point is read in tenths, and a
// speed of 0 hands the leg the plan's speed, which the cell then shows.
TEST_F(Typed_Fields, ASpeedTakesOnlyWhatASpeedHolds) {
  struct Case {
    Kind field;
    const char* keys;
    double kept;
    int beeps;
    const char* shown;
  };
  const Case cases[] = {{Kind::Plan_Speed, "-5\r", 5.0, 1, "5.0 Kts"},
                        {Kind::Speed_Box, "+5\r", 5.0, 1, "5.0"},
                        {Kind::Plan_Speed, "125\r", 12.5, 0, "12.5 Kts"},
                        {Kind::Speed_Box, "125\r", 12.5, 0, "12.5"},
                        {Kind::Plan_Speed, "0\r", 6.5, 0, "6.5 Kts"},
                        {Kind::Speed_Box, "0\r", 6.5, 0, "6.5"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(Name(c.field)) + " " + c.keys);
    Make_Plan({{21.3069, -157.8583}, {-13.8333, -171.7667}, {-18.1416, 178.4419}}, 6.5F);
    Field f = Of(c.field);
    f.open();
    const int beeps = App::Beeps_Sounded();
    Keys(f.window(), c.keys);
    EXPECT_EQ(App::Beeps_Sounded(), beeps + c.beeps);
    EXPECT_NEAR(f.kept(), c.kept, 1e-6);
    EXPECT_EQ(Edit_Req.Initial, c.shown);  // the field shows the speed kept
    if (Is_True(Edit_Active)) Edit_End();
    EXPECT_NEAR(f.kept(), c.kept, 1e-6);
  }
}

// The waypoint number typed stays under F2, which brings back the value
// the edit began with, and under a letter, which is refused; the code
// letters still give their codes.
TEST_F(Typed_Fields, AWaypointNumberKeepsItsValueUnderF2AndLetters) {
  Field f = Of(Kind::Plan_WptNo);
  f.open();
  ASSERT_EQ(Cell_Data_Colm, 1);
  Keys(Win(), "12\r");
  ASSERT_EQ(f.kept(), 12);
  const int beeps = App::Beeps_Sounded();
  for (const char* keys : {"F2", "q", "F2\r", "q\r"}) {
    SCOPED_TRACE(keys);
    f.open();  // the cell just committed, clicked again
    if (keys[0] == 'F') {
      Win().Simulate_Key(VK_F2_KEY);
      Keys(Win(), keys + 2);
    } else {
      Keys(Win(), keys);
    }
    EXPECT_EQ(f.kept(), 12);
    if (Is_True(Edit_Active)) Edit_End();
    EXPECT_EQ(f.kept(), 12);
    EXPECT_EQ(Cell(1, 1), "12");
  }
  EXPECT_EQ(App::Beeps_Sounded(), beeps + 2);
  f.open();
  Keys(Win(), "g");
  EXPECT_EQ(f.kept(), -2);
  EXPECT_EQ(Cell(1, 1), "GPS");
}

// A sign typed before the digits belongs to them, in every field that
// takes one: a temperature below zero, an index error off the arc (-) or
// on it (+), a zone west of Greenwich (from an offset of 0:00 too), a
// position's side. It used to commit the value shown with that sign and
// leave the digits unsigned: -5 in the temperature kept 5.0. The sign
// after the digits still signs them; a sign alone and Enter gives the
// value shown that sign; a sign alone and Esc keeps the value as it was.
TEST_F(Typed_Fields, ASignTypedFirstBelongsToTheDigitsThatFollow) {
  struct Case {
    Kind field;
    double before;  // set before the field opens (the plan and fix as made)
    std::string keys;
    double kept;
  };
  const double apia = -13.8333;  // Apia's row as the plan was made
  const Case cases[] = {
      {Kind::Temperature, 10.0, "-5\r", -5.0},
      {Kind::Temperature, 10.0, "-12.5", -12.5},
      {Kind::Temperature, 10.0, "5-", -5.0},
      {Kind::Temperature, 10.0, "-\r", -10.0},
      {Kind::Temperature, -3.0, "+5\r", 5.0},
      {Kind::Index_Error, 1.5, "-2.5", -2.5},
      {Kind::Index_Error, -1.5, "+0.7", 0.7},
      {Kind::Index_Error, -1.5, "2.5", -2.5},  // no sign: the side chosen stays
      {Kind::Index_Error, 1.5, "2-", -2.0},
      {Kind::Time_Zone_Hour, 0, "-5", -300},
      {Kind::Time_Zone_Hour, 120, "-5", -300},
      {Kind::Departure_Zone_Hour, 0, "-5", -300},
      {Kind::Fix_Lat, NAN, "S1230\r", -12.5},
      {Kind::Fix_Lat, NAN, "S" + Esc, 50.5},
      {Kind::Fix_Long, NAN, "W" + Esc, 4.25},
      {Kind::Plan_Lat, NAN, "N" + Esc, apia},
      {Kind::Plan_Lat, NAN, "N1230\r", 12.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Name(c.field) + (" " + c.keys));
    options_.reset();
    Make_Plan({{21.3069, -157.8583}, {-13.8333, -171.7667}, {-18.1416, 178.4419}}, 6.5F);
    User_Settings.Lat = static_cast<float>(50.5 * Rad);
    User_Settings.Longt = static_cast<float>(4.25 * Rad);
    Field f = Of(c.field);
    if (!std::isnan(c.before)) f.set(c.before);
    f.open();
    Keys(f.window(), c.keys);
    if (Is_True(Edit_Active)) Edit_End();
    EXPECT_NEAR(f.kept(), c.kept, 1e-5);
    if (c.field == Kind::Plan_Lat && c.kept == apia) {
      EXPECT_FALSE(Is_True(Plan_Changed));  // nothing was stored, not even for a moment
    }
  }
  // An index error typed with its sign shows its side of the arc.
  Field ie = Of(Kind::Index_Error);
  ie.set(1.5);
  ie.open();
  Keys(ie.window(), "-2.5");
  EXPECT_TRUE(options_->IE_Off_Arc);
  EXPECT_EQ(Edit_Req.Initial, "2.5");
}

// The minus sign as many keyboards and character maps type it (U+2212),
// and the other minus signs Unicode names (the heavy U+2796 and the small
// U+FE63) beside the fullwidth one, sign a temperature and an index error
// as "-" does. "−3" as a temperature beeped at the sign and kept 3.0, and
// "−2.0" as an index error kept 2.0 on the arc: every altitude 4' out.
TEST_F(Typed_Fields, EveryMinusSignTypedIsTheMinus) {
  struct Case {
    Kind field;
    double before;  // set before the field opens
    const char* keys;  // after the sign
    double kept;
  };
  const Case cases[] = {
      {Kind::Temperature, 10.0, "3\r", -3.0},
      {Kind::Index_Error, 0.5, "2.0\r", -2.0},
  };
  for (const char* minus : {"\u2212", "\u2796", "\uFE63", "\uFF0D"}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(Name(c.field)) + " " + minus + c.keys);
      Field f = Of(c.field);
      ASSERT_NO_FATAL_FAILURE(Open_Afresh(f, c.before));
      const int beeps = App::Beeps_Sounded();
      f.window().Simulate_Typing(minus);  // as the keyboard gives it: its text alone
      Keys(f.window(), c.keys);
      if (c.field == Kind::Index_Error) {
        EXPECT_TRUE(options_->IE_Off_Arc);
      }
      if (Is_True(Edit_Active)) Edit_End();
      EXPECT_NEAR(f.kept(), c.kept, 1e-5);
      EXPECT_EQ(App::Beeps_Sounded() - beeps, 0);
    }
  }
}

// A sign typed first into a value clicked into, the caret placed in the
// value the field shows, belongs to the digits that follow as on a field
// opened afresh: clicked into a temperature of 10.0, "-5.5" kept 5.5 (the
// "-" signed the value shown and committed it, and the digits began a new
// value without it). The same in every field that takes its sign before
// its digits: the index error, the zones in hours of the Time and Times
// tabs, the plan's and the Clocks' Ship Time. A sign alone still signs
// the value shown, and Esc still keeps the value as it was.
TEST_F(Typed_Fields, ASignTypedIntoAValueClickedIntoBelongsToTheDigits) {
  struct Case {
    Kind field;
    double before;
    std::string keys;  // after a click into the value shown
    double kept;
  };
  const Case cases[] = {
      {Kind::Temperature, 10.0, "-5.5", -5.5},
      {Kind::Temperature, 10.0, "-5\r", -5.0},
      {Kind::Temperature, -3.0, "+5\r", 5.0},
      {Kind::Temperature, 10.0, "-\r", -10.0},
      {Kind::Temperature, 10.0, "-" + Esc, 10.0},
      {Kind::Index_Error, 1.5, "-2.5", -2.5},
      {Kind::Index_Error, -1.5, "+0.7", 0.7},
      {Kind::Time_Zone_Hour, 120, "-5", -300},
      {Kind::Departure_Zone_Hour, 120, "-05", -300},
      {Kind::Arrival_Zone_Hour, 120, "-5", -300},
      {Kind::Specified_Offset_Hour, 120, "-5", -300},
      {Kind::Ship_Zone, 120, "-5.5\r", -330},
      {Kind::Clocks_Zone, 120, "-5.5\r", -330},
      {Kind::Ship_Zone, 120, "-" + Esc, 120},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Name(c.field) + (" " + c.keys));
    Field f = Of(c.field);
    ASSERT_NO_FATAL_FAILURE(Open_Afresh(f, c.before));
    Window& w = f.window();
    const int x = (Edit_Rect.Left + Edit_Rect.Right) / 2, y = (Edit_Rect.Top + Edit_Rect.Bottom) / 2;
    w.Simulate_Mouse(Window::Mouse_Kind::Down, x, y, MK_LEFT);
    w.Simulate_Mouse(Window::Mouse_Kind::Up, x, y, MK_LEFT);
    ASSERT_TRUE(Is_True(Edit_Active));
    Keys(w, c.keys);
    if (Is_True(Edit_Active)) Edit_End();
    EXPECT_NEAR(f.kept(), c.kept, 1e-5);
  }
}

// F2 brings back the value the field showed when the edit began, over
// whatever was typed, in every kind of field; Enter then keeps it as it
// was, storing nothing, and so does Esc. F2 did nothing in the observer
// values and the plan's arrival and text cells, and kept what was typed
// in a speed.
TEST_F(Typed_Fields, F2BringsBackTheValueShownInEveryField) {
  struct Case {
    Kind field;
    double before;  // set before the dialog opens
    const char* keys;
    const char* shown;  // the field's text after F2
  };
  const Case cases[] = {
      {Kind::Height_Of_Eye, 2.5, "5", "2.5"},
      {Kind::Index_Error, 1.5, "3", "1.5"},
      {Kind::Temperature, 10.0, "35", "10.0"},
      {Kind::Pressure, 1010.0, "99", "1010.0"},
      {Kind::Plan_ETA, NAN, "18", "28/ 20:18"},  // Honolulu to Apia: 2,263 miles at 6.5 knots
      {Kind::Plan_Speed, NAN, "7", "6.5 Kts"},
      {Kind::Plan_Dist, NAN, "12", "624'.2"},
      {Kind::Plan_Lat, NAN, "12", "13\xC2\xB0 50'.00 S"},
      {Kind::Speed_Box, NAN, "7", "6.5"},
  };
  for (const Case& c : cases) {
    for (const std::string& end : {std::string("\r"), Esc}) {
      SCOPED_TRACE(std::string(Name(c.field)) + " " + c.keys + (end == Esc ? " Esc" : " Enter"));
      options_.reset();
      Make_Plan({{21.3069, -157.8583}, {-13.8333, -171.7667}, {-18.1416, 178.4419}}, 6.5F);
      Field f = Of(c.field);
      if (!std::isnan(c.before)) f.set(c.before);
      f.open();
      const double before = f.kept();
      Keys(f.window(), c.keys);
      Keys(f.window(), F2);
      ASSERT_TRUE(Is_True(Edit_Active));
      EXPECT_EQ(Cp1252_To_Utf8(Edit_Text), c.shown);
      Keys(f.window(), end);
      if (Is_True(Edit_Active)) Edit_End();
      EXPECT_DOUBLE_EQ(f.kept(), before);
      EXPECT_FALSE(Is_True(Plan_Changed));
    }
  }
  // The plan's description: the text shown comes back, and F2 types no
  // character; digits typed after F2 go on from its end.
  Click(Cell_Point(1, 1));
  ASSERT_EQ(Cell_Data_Colm, 2);
  Keys(Win(), "Bay" + F2);
  EXPECT_EQ(Cp1252_To_Utf8(Edit_Text), "Mark 2");
  Keys(Win(), "a\r");
  EXPECT_EQ(Way_Points[1].Desc, "Mark 2a");
}

// A value the field cannot hold is refused with the warning, and the field
// keeps and shows the value it had: an index error of a degree or more
// (the index error took 99999, 1,667 degrees, shown "9999.0" with its
// first digit cut), a height of eye, temperature or pressure beyond what
// is taken. A leg's distance takes five digits of miles: a sixth is
// refused as it is typed.
TEST_F(Typed_Fields, AValueTheFieldCannotHoldIsRefusedWithTheWarning) {
  struct Case {
    Kind field;
    double before;
    std::string keys;
    double kept;
    int beeps;
  };
  const Case cases[] = {
      {Kind::Index_Error, 1.5, "99999\r", 1.5, 1},
      {Kind::Index_Error, 1.5, "60\r", 1.5, 1},
      {Kind::Index_Error, -1.5, "-60.0", -1.5, 1},
      {Kind::Index_Error, 1.5, "59.9", 59.9, 0},
      {Kind::Index_Error, 1.5, "-59.9", -59.9, 0},
      {Kind::Height_Of_Eye, 2.5, "99999\r", 2.5, 1},
      {Kind::Temperature, 10.0, "99999\r", 10.0, 1},
      {Kind::Temperature, 10.0, "-99999\r", 10.0, 1},
      {Kind::Pressure, 1010.0, "99999\r", 1010.0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Name(c.field) + (" " + c.keys));
    Field f = Of(c.field);
    f.set(c.before);
    f.open();
    const std::string initial = Edit_Req.Initial;
    const int beeps = App::Beeps_Sounded();
    Keys(f.window(), c.keys);
    EXPECT_EQ(App::Beeps_Sounded(), beeps + c.beeps);
    EXPECT_NEAR(f.kept(), c.kept, 1e-5);
    if (c.beeps > 0) {
      EXPECT_EQ(Edit_Req.Initial, initial);  // the field shows the value kept
    }
    if (Is_True(Edit_Active)) Edit_End();
    EXPECT_NEAR(f.kept(), c.kept, 1e-5);
  }
  Field dist = Of(Kind::Plan_Dist);
  dist.open();
  const int beeps = App::Beeps_Sounded();
  Keys(Win(), "123456");
  EXPECT_EQ(App::Beeps_Sounded(), beeps + 1);
  EXPECT_EQ(Cp1252_To_Utf8(Edit_Text), "12,345'.0");
  Keys(Win(), Esc);
  EXPECT_FLOAT_EQ(Way_Points[1].Dist, 624.2F);
}

// Ctrl+A selects the whole value of the field being edited, whatever
// clicks placed its caret, and what is typed next replaces it, in every
// field that takes a number: a triple click in Height of Eye showing 0.0
// left the caret before it, Ctrl+A was refused with the warning, and
// "2.5" made 20.0 (the 2 in front of "0.0" completed the value and the
// rest was refused). Backspace then takes the selection away and the
// field keeps its value; a key the field does not take is refused and the
// value stays selected.
TEST_F(Typed_Fields, CtrlASelectsTheWholeValueForTheNextOneTyped) {
  struct Case {
    Kind field;
    double before;  // set before the field opens; NAN: the plan's own
    const char* keys;  // after a triple click on the value
    double kept;
    int beeps;
  };
  const Case cases[] = {
      {Kind::Height_Of_Eye, 0.0, "\x01" "2.5", 2.5, 0},
      {Kind::Height_Of_Eye, 3.0, "\x01" "12.5", 12.5, 0},
      {Kind::Index_Error, 1.5, "\x01" "-0.5", -0.5, 0},
      {Kind::Temperature, 10.0, "\x01" "-5.5", -5.5, 0},
      {Kind::Pressure, 1010.0, "\x01" "995.5", 995.5, 0},
      {Kind::Plan_Speed, NAN, "\x01" "7.25", 7.25, 0},
      {Kind::Speed_Box, NAN, "\x01" "7.25", 7.25, 0},  // on the plan's screen
      {Kind::Plan_Dist, NAN, "\x01" "100.5", 100.5, 0},
      {Kind::Sight_Alt, NAN, "\x01" "40150", 40.25, 0},
      {Kind::Fix_Lat, NAN, "\x01" "45300\r", 45.5, 0},
      {Kind::Time_Zone_Hour, 0.0, "\x01" "03", 180.0, 0},
      // Taken away, the value stays; refused, the selection stays.
      {Kind::Height_Of_Eye, 3.0, "\x01\b\r", 3.0, 0},
      {Kind::Height_Of_Eye, 3.0, "\x01" "x2.5", 2.5, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(Name(c.field)) + " " + c.keys);
    Field f = Of(c.field);
    ASSERT_NO_FATAL_FAILURE(Open_Afresh(f, c.before));
    // Three clicks on the value, as a navigator selects a word: the caret
    // stands in it.
    Window& w = f.window();
    const int x = (Edit_Rect.Left + Edit_Rect.Right) / 2, y = (Edit_Rect.Top + Edit_Rect.Bottom) / 2;
    for (auto kind : {Window::Mouse_Kind::Down, Window::Mouse_Kind::Double_Click, Window::Mouse_Kind::Down}) {
      w.Simulate_Mouse(kind, x, y, MK_LEFT);
      w.Simulate_Mouse(Window::Mouse_Kind::Up, x, y, MK_LEFT);
    }
    ASSERT_TRUE(Is_True(Edit_Active));
    const int beeps = App::Beeps_Sounded();
    Keys(w, c.keys);
    EXPECT_EQ(App::Beeps_Sounded(), beeps + c.beeps);
    if (Is_True(Edit_Active)) Edit_End();
    EXPECT_NEAR(f.kept(), c.kept, 1e-5);
  }
}

// Every zone offset the zone database has, from 12 hours west of
// Greenwich to 14 hours east with its minutes, is kept as typed in every
// field that takes a zone: the Time tab's offset, the Voyage Times tab's
// departure and arrival zones and its offset specified, the plan's Ship
// Time and the Clocks' (python3 zoneinfo: Pacific/Chatham keeps +12:45 on
// 1 July 2026, Pacific/Marquesas -9:30, Asia/Kathmandu +5:45,
// Pacific/Kiritimati +14:00, Etc/GMT+12 -12:00; no zone has been further
// from Greenwich since 1900). On the Time tab 12, Tab, 45, Return made
// +11:45: the hour of 12 dropped its minutes and minutes beside it took
// the hour 11. An offset no zone has (-12:30, -13:00, +14:15), whether
// typed or made by a sign, is refused with the warning and the field
// keeps its zone; the Voyage Times tab took -12:30 and +14:30, the Ship
// Time -13:00. In the boxes a zone typed over another is read as a
// navigator reads it, the sign, the hours, the minutes: -, 09, Tab, 30
// over +12:45 made +9:30, the sign refused with the warning (-12:45 is no
// zone) and the hours then taken east of Greenwich; 14, Tab, 00 over
// +5:45 made +5:00, and 12, Tab, 00 over -3:30 made -3:00, the hours
// refused beside the minutes shown.
TEST_F(Typed_Fields, EveryZoneOnEarthIsKeptAsTypedInEveryZoneField) {
  const Kind boxes[] = {Kind::Time_Zone_Hour, Kind::Departure_Zone_Hour, Kind::Arrival_Zone_Hour,
                        Kind::Specified_Offset_Hour};
  const Kind ship_times[] = {Kind::Ship_Zone, Kind::Clocks_Zone};
  using Case = Zone_Typed;
  // In the boxes: the sign, the hours, Tab, the minutes and Return.
  const Case in_boxes[] = {
      {60, "+12\t45\r", 765, 0},
      {60, "-09\t30\r", -570, 0},
      {60, "+05\t45\r", 345, 0},
      {60, "+14\t00\r", 840, 0},
      {60, "-12\t00\r", -720, 0},
      {-720, "\t30\r", -720, 1},
      {-660, "13\r", -660, 1},
      {840, "\t15\r", 840, 1},
      {780, "-\r", 780, 1},
      // Typed one over the other, in the order they are read: a sign or
      // hours that make no zone with what is shown wait for what follows.
      {765, "-09\t30\r", -570, 0},
      {-570, "+05\t45\r", 345, 0},
      {345, "+14\t00\r", 840, 0},
      {840, "-12\t00\r", -720, 0},
      {-210, "12\t00\r", -720, 0},
      {345, "14\r", 345, 1},
      // Minutes that make no zone with the sign or hours waiting are
      // refused, and Return then refuses what still waits.
      {765, "-\t30\r", 765, 2},
      {-210, "12\t15\r", -210, 2},
      {-210, "13", -210, 1},  // no minutes make a zone of 13 hours west
  };
  // In Ship Time: the hours with their sign and decimals.
  const Case in_hours[] = {
      {0, "12.75\r", 765, 0},
      {0, "-9.5\r", -570, 0},
      {0, "5.75\r", 345, 0},
      {0, "14\r", 840, 0},
      {0, "-12\r", -720, 0},
      {0, "-12.5\r", 0, 1},
      {0, "-13\r", 0, 1},
      {0, "14.25\r", 0, 1},
  };
  for (Kind k : boxes)
    for (const Case& c : in_boxes) Type_Zone(k, c);
  for (Kind k : ship_times)
    for (const Case& c : in_hours) Type_Zone(k, c);

  // A click on the sign that would take the zone past 12 hours west is
  // refused as the sign typed is, once nothing typed after it makes a
  // zone.
  for (Kind k : boxes) {
    SCOPED_TRACE(std::string(Name(k)) + ", its sign clicked at +13:00");
    Field f = Of(k);
    f.set(780);
    f.open();
    const int beeps = App::Beeps_Sounded();
    Options_Click(Sign_Of(k));
    EXPECT_EQ(f.kept(), 780);
    Options_Click(RECT{0, 285, 12, 295});  // an empty spot of the page
    EXPECT_EQ(f.kept(), 780);
    EXPECT_EQ(App::Beeps_Sounded(), beeps + 1);
  }
  // The sign clicked first, as typed: +12:45, the sign, then 09 and 30
  // typed into the hours and the minutes.
  for (Kind k : boxes) {
    SCOPED_TRACE(std::string(Name(k)) + ", its sign clicked at +12:45");
    options_.reset();
    Field f = Of(k);
    f.set(765);
    f.open();
    const int beeps = App::Beeps_Sounded();
    Options_Click(Sign_Of(k));
    Options_Click(k == Kind::Time_Zone_Hour ? options_->TZ_Hour_Rect() : options_->Times_Hour_Rect(Row_Of(k)));
    Keys(f.window(), "09\t30\r");
    EXPECT_EQ(f.kept(), -570);
    EXPECT_EQ(App::Beeps_Sounded(), beeps);
  }
}

// An hour has 60 minutes: minutes of 60 to 99 typed into a zone box are
// refused with the warning and the zone stays as it was, in Options >
// Time and in each zone of the Voyage Times tab. Over -05:00, 65 typed
// into the minutes made -06:05 (the box read "-06:65"), and each Return
// then added another hour; from GMT, 65 made +02:05, and 75 made +00:07,
// its first digit taken alone.
TEST_F(Typed_Fields, ZoneMinutesPastFiftyNineAreRefused) {
  const Kind boxes[] = {Kind::Time_Zone_Hour, Kind::Departure_Zone_Hour, Kind::Arrival_Zone_Hour,
                        Kind::Specified_Offset_Hour};
  const Zone_Typed cases[] = {
      {-300, "\t65", -300, 1},   {-300, "\t65\r\r\r", -300, 1}, {0, "\t65\r", 0, 1},
      {-300, "\t60\r", -300, 1}, {345, "\t99\r", 345, 1},        {0, "\t75\r", 0, 1},
      {-300, "\t59\r", -359, 0}, {0, "\t7\r", 7, 0},              {-210, "\t45\r", -225, 0},
  };
  for (Kind k : boxes)
    for (const Zone_Typed& c : cases) Type_Zone(k, c);
}

// Hours typed into a zone box that put the zone past 14 hours east or 12
// hours west are refused with the warning, the zone as it was: 1 then 5
// over +01:00 made +05:00 (over +05:30, +05:30 stayed, from +00:30 it was
// +05:30), the 5 taken alone with no warning. The plan's and the Clocks'
// Ship Time refuse them too.
TEST_F(Typed_Fields, ZoneHoursPastTheWidestAreRefused) {
  const Kind boxes[] = {Kind::Time_Zone_Hour, Kind::Departure_Zone_Hour, Kind::Arrival_Zone_Hour,
                        Kind::Specified_Offset_Hour};
  const Zone_Typed in_boxes[] = {
      {60, "15", 60, 1},       {330, "15\r", 330, 1}, {30, "19", 30, 1},
      {-60, "13", -60, 1},     {-330, "15", -330, 1}, {60, "14", 840, 0},
  };
  for (Kind k : boxes)
    for (const Zone_Typed& c : in_boxes) Type_Zone(k, c);
  for (Kind k : {Kind::Ship_Zone, Kind::Clocks_Zone})
    for (const Zone_Typed& c : {Zone_Typed{60, "15\r", 60, 1}, Zone_Typed{60, "-13\r", 60, 1}}) Type_Zone(k, c);
}

// A value refused leaves the field as it was before it was typed, its
// value shown for a new one: the digits typed next make a new value, as in
// the field opened afresh. After minutes of 60 refused in a zone box, 3
// and 0 were refused too, until the cell was clicked again; so were the
// digits after an index error or a temperature refused, and after a leg
// of the plan refused for running past a pole.
TEST_F(Typed_Fields, DigitsAfterAValueRefusedBeginANewOne) {
  const Kind boxes[] = {Kind::Time_Zone_Hour, Kind::Departure_Zone_Hour, Kind::Arrival_Zone_Hour,
                        Kind::Specified_Offset_Hour};
  const Zone_Typed in_boxes[] = {
      {-300, "\t6030", -330, 1},  {-300, "\t9945\r", -345, 1}, {60, "157", 420, 1},
      {-210, "139", -570, 1},    {60, "15\t30", 90, 1},
      // A part refused leaves the parts typed before it waiting: 12 west
      // with 75 minutes refused, then 00, is -12:00; -, 13 refused, 9 over
      // +12:45 is -9:45.
      {-210, "12\t7500", -720, 1}, {765, "-139", -585, 1},
  };
  for (Kind k : boxes)
    for (const Zone_Typed& c : in_boxes) Type_Zone(k, c);

  struct Case {
    Kind field;
    double before;  // NAN: the plan's own
    const char* keys;
    double kept;
  };
  const Case cases[] = {
      {Kind::Index_Error, 1.5, "60.02.5", 2.5},
      {Kind::Temperature, 10.0, "50.05.5", 5.5},
      {Kind::Pressure, 1010.0, "1100.0995.5", 995.5},
      {Kind::Height_Of_Eye, 2.5, "1000.012.5", 12.5},
      {Kind::Plan_Dist, NAN, "12000.0100.0", 100.0},  // Apia to Suva runs over the South Pole
      {Kind::Ship_Zone, NAN, "14.255.5\r", 330},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(Name(c.field)) + " " + c.keys);
    Field f = Of(c.field);
    ASSERT_NO_FATAL_FAILURE(Open_Afresh(f, c.before));
    const int beeps = App::Beeps_Sounded();
    Keys(f.window(), c.keys);
    EXPECT_EQ(App::Beeps_Sounded(), beeps + 1);
    if (Is_True(Edit_Active)) Edit_End();
    EXPECT_NEAR(f.kept(), c.kept, 1e-4);
  }
}

// A zone refused in Ship Time leaves the field showing the zone it keeps,
// as the window shows it drawn afresh, and its sign for the hours typed
// next: -12.5 typed over Z+14 went on showing "Z-12.5" in the cell until
// the edit ended, a zone never kept, and 5 typed then made Z-5.
TEST_F(Typed_Fields, AZoneRefusedInShipTimeShowsTheZoneKept) {
  for (Kind k : {Kind::Ship_Zone, Kind::Clocks_Zone}) {
    SCOPED_TRACE(Name(k));
    options_.reset();
    User_Settings.DRMode = 0;
    Make_Plan({{21.3069, -157.8583}, {-13.8333, -171.7667}, {-18.1416, 178.4419}}, 6.5F);
    Field f = Of(k);
    f.set(840);
    f.open();
    ASSERT_TRUE(Is_True(Edit_Active));
    const int beeps = App::Beeps_Sounded();
    Keys(f.window(), "-12.5\r");
    ASSERT_EQ(App::Beeps_Sounded(), beeps + 1);
    ASSERT_TRUE(Is_True(Edit_Active));
    auto shown = [&] {
      const Bitmap surface = f.window().Surface();
      std::vector<COLORREF> pixels;
      for (int y = Edit_Rect.Top; y < Edit_Rect.Bottom; ++y)
        for (int x = Edit_Rect.Left; x < Edit_Rect.Right; ++x) pixels.push_back(surface.Colour_At(x, y));
      return pixels;
    };
    const std::vector<COLORREF> after_refusal = shown();
    f.window().Invalidate();
    f.window().Paint_Now();
    EXPECT_EQ(after_refusal, shown());
    EXPECT_EQ(f.kept(), 840);
    // The sign typed for the zone refused is gone with it.
    Keys(f.window(), "5\r");
    if (Is_True(Edit_Active)) Edit_End();
    EXPECT_EQ(f.kept(), 300);
  }
}

// The same fields on a computer whose language writes its decimals with a
// comma (German here): the desktop reports the comma. The C library runs in
// the C locale the tests run in, where nothing but the desktop's comma
// tells the program (everywhere), or in German, as the toolkit sets it from
// the navigator's settings (where de_DE.UTF-8 is made: without it the test
// fails under CI and skips elsewhere, saying so). The parameter: that
// language, none for the C locale.
class Typed_Fields_Comma : public Typed_Fields, public ::testing::WithParamInterface<const char*> {
 protected:
  void SetUp() override {
    kept_locale_ = std::setlocale(LC_ALL, nullptr);
    if (const char* language = GetParam()) {
      MV_NEEDS_LANGUAGE(language);
      ASSERT_TRUE(std::setlocale(LC_ALL, language));
    }
    started_ = true;
    env_.Decimal = ",";
    env_.Thousands = ".";
    Typed_Fields::SetUp();
  }
  void TearDown() override {
    if (started_) Typed_Fields::TearDown();
    std::setlocale(LC_ALL, kept_locale_.c_str());
  }
  std::string kept_locale_;
  bool started_ = false;
};

INSTANTIATE_TEST_SUITE_P(, Typed_Fields_Comma, ::testing::Values(nullptr, "de_DE.UTF-8"),
                         [](const auto& info) { return info.param ? testing::Language_Name(info.param) : "C"; });

// A decimal typed is kept whichever mark is typed, the comma the computer
// uses or the point, and the field then shows it with the comma. The
// decimals were dropped: a height of eye of 2,5 or 2.5 m kept as 2.0, a
// speed of 6,5 kn as 6.0, 50 12'.34 as 50 12'.0.
TEST_P(Typed_Fields_Comma, ADecimalTypedIsKeptWithEitherMark) {
  struct Case {
    Kind field;
    double before;  // set before the field opens
    const char* keys;
    double kept;
    const char* shown;  // the field's value once taken
  };
  const double minutes = 12.34 / 60;
  const Case cases[] = {
      {Kind::Height_Of_Eye, 0.0, "2,5", 2.5, "2,5"},
      {Kind::Height_Of_Eye, 0.0, "2.5", 2.5, "2,5"},
      {Kind::Index_Error, 0.5, "1,5", 1.5, "1,5"},
      {Kind::Temperature, 10.0, "12,5", 12.5, "12,5"},
      {Kind::Pressure, 1010.0, "1013,2", 1013.2, "1013,2"},
      {Kind::Pressure, 1010.0, "1013.2", 1013.2, "1013,2"},
      {Kind::Plan_Speed, NAN, "6,5\r", 6.5, "6,5 Kts"},
      {Kind::Plan_Speed, NAN, "6.25", 6.25, "6,25 Kts"},
      {Kind::Speed_Box, NAN, "6,5\r", 6.5, "6,5"},
      {Kind::Plan_Dist, NAN, "100,5", 100.5, "100',5"},
      {Kind::Plan_Dist, NAN, "100.5", 100.5, "100',5"},
      {Kind::Plan_Lat, NAN, "501234", -(50 + minutes), "50\xB0 12',34 S"},  // Apia's row is south
      {Kind::Fix_Lat, NAN, "501234\r", 50 + minutes, "50\xB0 12',34 N"},
      {Kind::Sight_Alt, NAN, "\x01" "40153", 40.255, "40\xB0 15',3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(Name(c.field)) + " " + c.keys);
    Field f = Of(c.field);
    ASSERT_NO_FATAL_FAILURE(Open_Afresh(f, c.before));
    Keys(f.window(), c.keys);
    EXPECT_EQ(Edit_Req.Initial, Cp1252_To_Utf8(c.shown));
    if (Is_True(Edit_Active)) Edit_End();
    EXPECT_NEAR(f.kept(), c.kept, 1e-4);
  }
}

// The same fields on computers whose keyboards type the digits of their
// own script: each digit is the digit it is, in every field, and the mark
// typed beside them the decimal mark. Persian "۲٫۵" (with the Arabic
// decimal mark, for which the desktop shows the point), Arabic-Indic
// "٢٫٥", Thai "๒.๕", Devanagari "२.५", Bengali "২.৫" and the fullwidth
// "２．５" of a Japanese keyboard are 2.5; with the minus sign (U+2212)
// before them "−৩.৫" is -3.5, where the sign beeped and 3.5 was kept.
// The Thai and Devanagari digits were refused
// as no part of a number: "๒.๕" typed as a height of eye kept 0.0 (the
// point alone, read as 0), "-๓.๕" as a temperature 0.0 too, and a sight's
// altitude, a plan's cells, a zone, a year and an hour kept what they had.
struct Script {
  const char* language;
  char32_t zero;     // the script's digit 0; 1..9 follow it
  const char* mark;  // the decimal mark its keyboard types
};
void PrintTo(const Script& s, std::ostream* os) { *os << s.language; }

class Typed_Fields_Native_Digits : public Typed_Fields, public ::testing::WithParamInterface<Script> {
 protected:
  void SetUp() override {
    // The C library in the language, as the toolkit sets it from the
    // navigator's settings.
    MV_NEEDS_LANGUAGE(GetParam().language + std::string(".UTF-8"));
    kept_locale_ = std::setlocale(LC_ALL, nullptr);
    ASSERT_TRUE(std::setlocale(LC_ALL, (GetParam().language + std::string(".UTF-8")).c_str()));
    started_ = true;
    env_.Speak(GetParam().language);
    Typed_Fields::SetUp();
  }
  void TearDown() override {
    if (started_) Typed_Fields::TearDown();
    Set_Locale_Facts(Locale_Facts{});  // what the start took from this computer
    if (!kept_locale_.empty()) std::setlocale(LC_ALL, kept_locale_.c_str());
  }
  // Characters typed as the keyboard gives them: those of the script
  // with their text alone, as a keyboard of that script sends them, the
  // others (the sign, Return, Ctrl+A) as Keys above takes them.
  static void Type(Window& w, const std::string& utf8) {
    for (char32_t c : Utf8_To_U32(utf8)) {
      if (c < 0x80) Keys(w, std::string(1, static_cast<char>(c)));
      else w.Simulate_Typing(U32_To_Utf8(std::u32string(1, c)));
    }
  }
  std::string kept_locale_;
  bool started_ = false;
};

TEST_P(Typed_Fields_Native_Digits, DigitsAndTheDecimalMarkOfTheScriptAreKept) {
  const Script script = GetParam();
  // The keys with their digits and point in the script's.
  auto native = [&script](const std::string& ascii) {
    std::string out;
    for (char c : ascii) {
      if (c >= '0' && c <= '9') out += U32_To_Utf8(std::u32string(1, script.zero + static_cast<char32_t>(c - '0')));
      else if (c == '.') out += script.mark;
      else out += c;
    }
    return out;
  };
  struct Case {
    Kind field;
    double before;  // set before the field opens
    const char* keys;  // with Western digits, typed in the script's
    double kept;    // for a year or an hour, the one the field shows
  };
  const double minutes = 12.34 / 60;
  const Case cases[] = {
      {Kind::Height_Of_Eye, 0.0, "2.5", 2.5},
      {Kind::Temperature, -10.0, "-5.5", -5.5},
      {Kind::Temperature, 10.0, "-3.5", -3.5},
      {Kind::Temperature, 10.0, "12.5", 12.5},
      {Kind::Temperature, 10.0, "\u22123.5", -3.5},  // the minus sign U+2212
      {Kind::Index_Error, 0.5, "1.5", 1.5},
      {Kind::Index_Error, 0.5, "\u22122.0", -2.0},
      {Kind::Pressure, 1010.0, "1013.2", 1013.2},
      {Kind::Plan_Speed, NAN, "6.5\r", 6.5},
      {Kind::Plan_Dist, NAN, "100.5", 100.5},
      {Kind::Plan_Lat, NAN, "501234", -(50 + minutes)},  // Apia's row is south
      {Kind::Fix_Lat, NAN, "501234\r", 50 + minutes},
      {Kind::Sight_Alt, NAN, "\x01" "40153", 40.255},
      {Kind::Ship_Zone, 120, "-5.5\r", -330},
      {Kind::Departure_Year, NAN, "2027", 2027},
      {Kind::Departure_Hour, NAN, "14", 14},
      {Kind::Sight_Hour, NAN, "14", 14},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(Name(c.field)) + " " + native(c.keys));
    Field f = Of(c.field);
    ASSERT_NO_FATAL_FAILURE(Open_Afresh(f, c.before));
    Type(f.window(), native(c.keys));
    if (Is_True(Edit_Active)) Edit_End();
    if (c.field == Kind::Departure_Year) {
      EXPECT_EQ(plan_->EtdDates.MySystemTime().wYear, c.kept);
    } else if (c.field == Kind::Departure_Hour) {
      EXPECT_EQ(plan_->EtdDates.MySystemTime().wHour, c.kept);
    } else if (c.field == Kind::Sight_Hour) {
      EXPECT_EQ(Sights_Form()->DtgDates[0]->MySystemTime().wHour, c.kept);
    } else {
      EXPECT_NEAR(f.kept(), c.kept, 1e-4);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Languages, Typed_Fields_Native_Digits,
                         ::testing::Values(Script{"fa_IR", U'\u06F0', "\u066B"}, Script{"ar_EG", U'\u0660', "\u066B"},
                                           Script{"th_TH", U'\u0E50', "."}, Script{"hi_IN", U'\u0966', "."},
                                           Script{"bn_BD", U'\u09E6', "."},
                                           Script{"ja_JP", U'\uFF10', "\uFF0E"}),
                         [](const ::testing::TestParamInfo<Script>& i) { return std::string(i.param.language); });

// A number typed with no digit (its decimal mark alone, or after a sign)
// is no value: the warning sounds and the field keeps the value it had,
// with Return or on leaving the field. The mark was read as 0: a height
// of eye of 2.0 became 0.0, a temperature 0.0, a plan's Ship Time GMT,
// a leg's speed the plan's and its distance none.
TEST_F(Typed_Fields, ANumberTypedWithoutADigitIsRefused) {
  struct Case {
    Kind field;
    double before;  // set before the field opens
    const char* keys;
  };
  const Case cases[] = {
      {Kind::Height_Of_Eye, 2.0, ".\r"}, {Kind::Height_Of_Eye, 2.0, ".\t"}, {Kind::Temperature, 10.0, "-.\r"},
      {Kind::Index_Error, 0.5, ".\t"},   {Kind::Plan_Speed, NAN, ".\r"},     {Kind::Plan_Dist, NAN, ".\r"},
      {Kind::Ship_Zone, 120, ".\r"},     {Kind::Clocks_Zone, 120, "-.\r"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(Name(c.field)) + " " + c.keys);
    Field f = Of(c.field);
    ASSERT_NO_FATAL_FAILURE(Open_Afresh(f, c.before));
    const double before = f.kept();
    const int beeps = App::Beeps_Sounded();
    Keys(f.window(), c.keys);
    if (Is_True(Edit_Active)) Edit_End();
    EXPECT_EQ(f.kept(), before);
    EXPECT_EQ(App::Beeps_Sounded() - beeps, 1);
  }
}

}  // namespace
}  // namespace mv

