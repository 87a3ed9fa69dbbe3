// The hover texts and tool tips (see hover_texts.h).
#include "app/hover/hover_texts.h"

#include <cmath>
#include <cstring>

#include "app/hover/main_hover.h"
#include "app/tables/column_helpers.h"
#include "app/tables/current_screen.h"
#include "app/settings/user_data.h"
#include "core/dead_reckoning.h"
#include "core/locale_facts.h"
#include "core/navplan.h"

namespace mv {

// Turns the key found under the pointer into the one or two lines of a pop-up, and sets the tool
// tips of two windows. Current_Help_Context first copies the settings, the time in use, the plan's
// dates and the state of the reckoned position into one record. The text functions then choose by
// key and by that record: keys whose answer depends on the state are worked out in code, the
// others are looked up in tables. Empty lines mean that no pop-up appears. The tool tips bypass
// the record and read the help level straight from the settings.
Help_Context Current_Help_Context() {
  Help_Context c;
  c.Kind = Current_Kind;
  c.HelpLevel = User_Settings.HelpLevel;
  c.DRMode = User_Settings.DRMode;
  c.FixJD = User_Settings.FixJD;
  c.Now_JD = Now_JD;
  c.Plan_ETD = Current_Plan.ETD;
  c.Plan_ETA = Current_Plan.ETA;
  c.StdRiseSet = User_Settings.StdRiseSet;
  c.AutoTZ = Is_True(User_Settings.AutoTZ);
  c.Index_Error = Program_Observer.Index_Error;
  c.Horizon_Dip = Program_Observer.Horizon_Dip;
  c.PlanFile = User_Settings.PlanFile;
  // The sights are reckoned for a time of their own, which may differ from Now_JD, so the context
  // holds two sets of Known and Nowhere_Why fields. With the Sights window closed the fix's time
  // is used, so that the second set is filled in all the same.
  c.Sight_DR_JD = Is_True(Sights_Open) ? Sights_DR().DR_Start_JD() : User_Settings.FixJD;
  // The position is asked for once here, so the text functions need only the flag and the
  // ready-made reason.
  const DR_Answer now = DR_Position_Answer(DR_Settings_Of(User_Settings), Now_JD);
  c.DR_Known = now == DR_Answer::Known;
  c.Nowhere_Why = Plan_Nowhere_Text(now);
  const DR_Answer sights = DR_Position_Answer(DR_Settings_Of(User_Settings), c.Sight_DR_JD);
  c.Sight_DR_Known = sights == DR_Answer::Known;
  c.Sight_Nowhere_Why = Plan_Nowhere_Text(sights);
  // The kind is tested first, so the eclipse object is asked only on the Lunations screen;
  // elsewhere the flag is false.
  c.Eclipse_Is_Solar = c.Kind == "Lunations" && Eclipse_Hover().Is_Solar();
  return c;
}

// Gives the reason for a missing position as a line ready to show, or "" when the plan is not the
// cause. The callers put it in the second line, where "" leaves a one-line pop-up.
const char* Plan_Nowhere_Text(DR_Answer answer) {
  if (answer != DR_Answer::No_Plan_Position) return "";
  // When the plan has a position somewhere, the trouble is put down to its first row; when it has
  // none at all, to the plan as a whole.
  return Plan_Has_Position(Way_Points) ? First_Row_Without_Position_Text : Plan_Without_Position_Text;
}

namespace {

constexpr std::int32_t All = Help_All_Levels;

// The match is exact and case-sensitive, and the first entry with the key wins, so a duplicate
// further down would not be shown. The result points into the table itself; null means the key is
// unknown.
const Help_Entry* Find(const std::vector<Help_Entry>& table, const std::string& key) {
  for (const Help_Entry& e : table)
    if (key == e.Key) return &e;
  return nullptr;
}

Help_Lines From_Table(const std::vector<Help_Entry>& table, const std::string& key,
                      std::int32_t level) {
  const Help_Entry* e = Find(table, key);
  // An unknown key and one the help level rules out give the same empty lines, and
  // Hover_Help::Build then stops the timer without a pop-up.
  if (!e || !Help_Level_Allows(e->Limit, level)) return {};
  return {e->L1, e->L2};
}

// The second line of a dead-reckoning warning for the position reckoned at
// `dr_jd` (UT day number): the time in use on the screens, the sights' DR
// time in the Sights window; against the fix's time, or the plan's.
std::string DR_Warning_Line2(const Help_Context& c, double dr_jd, bool known, const std::string& nowhere) {
  // No stand-in is in use: there is no position, and where the plan places
  // the ship nowhere, the line says why.
  if (!known) return nowhere;
  // Mode 1 measures from the fix in both directions: with FixJD 2460000, a time of 2460365 gives
  // no warning, while 2460365.5 and 2459634 do.
  if (c.DRMode == 1) return std::fabs(dr_jd - c.FixJD) > 365.0 ? Track_Expired_Text : "";
  // Other modes are held against the plan, with both ends inside it: for a departure at 100 and an
  // arrival at 110, 110.5 gives the final way point's text, 99.5 the first one's, and 100, 105 or
  // 110 an empty line.
  if (dr_jd > c.Plan_ETA) return Final_Waypoint_In_Use_Text;
  if (dr_jd < c.Plan_ETD) return First_Waypoint_In_Use_Text;
  return "";
}

// ---------------------------------------------------------------- Options

const std::vector<Help_Entry> options_entries = {
    // Input formats of entry fields.
    {"Dip", All, "###.#", ""},
    {"IE", All, "###'.#", ""},
    {"NNN.N", All, "###.#", ""},
    {"NNNN.N", All, "####.#", ""},
    {"Course", 1, "###.#", ""},
    {"Speed", 1, "##.##", ""},
    {"NN", 1, "## or +/-", ""},
    {"TZ", 1, "## and +/-", ""},
    {"Month", 1, "## or +/- or first few characters", ""},
    {"NNNN", 1, "#### or +/-", ""},
    {"Az", 2, "###.##", ""},
    {"Lat", 2, "## ##.## +/- for N/S", "d or <Spc> as degree separator"},
    {"Long", 2, "### ##.## +/- for E/W", "d or <Spc> as degree separator"},
    {"SHA", 2, "### ##.##", "d or <Spc> as degree separator"},
    {"Dec", 2, "## ##.## +/- for N/S", "d or <Spc> as degree separator"},
    {"Alt", 2, "## ##.##", "d or <Spc> as degree separator"},
    // Options and settings.
    // On the arc the sextant reads too high and the correction is
    // subtracted; off the arc it reads too low.
    {"Index Error On", All, "\"On the Arc\"", "if reading is too high"},
    {"Index Error Off", All, "\"Off the Arc\"", "if reading is too low"},
    {"Fix Posn", 2, " Static or", "starting position"},
    {"DR By Co/ Spd", 2, "Track from the", "Fix Position"},
    {"DR by Plan", 2,
     " Position will be calculated from the plan for the duration of the voyage ",
     "Final position will be used as the Fix Position after plan expires"},
    {"Columns", 3, "Right click and drag to change order", ""},
    {"Use Remarks", 3, " Cell below Description for additional remarks ", "(Not Movable)"},
    {"Cyrillic", 2, "Cyrillic characters instead of their latin form", ""},
    {"AutoSize", 3, " Columns automatically resize ", " if any are added or removed "},
    {"Show Seconds", 2, " Hours, Minutes and Seconds if selected ", ""},
    {"Minor Planets", 2, "Uranus, Neptune and Pluto", ""},
    {"By Constellation", 3, "Stars with a designation", "associated with the Constellation"},
    {"Visible Bodies Only", 2, "Restrict bodies", "displayed"},
    {"By SHA/ Dec", 2, "Bodies within Limiting Radius/ Magnitude", ""},
    {"By Obs Alt/ Az", 2, "Bodies within Limiting Radius/ Magnitude.", "Excludes refraction"},
    {"Limiting Radius", 2, "Limiting Radius from selected position", ""},
    {"Mag Limit", 2, " Limiting Magnitude (Brightness)", ""},
    {"Auto Time Zone Disable", 3, " Prevent automatic Time Zone adjustment ", ""},
    {"Auto Time Zone Enable", 3, "Time Zone adjusted as", "per computer settings"},
    {"Manual TZ", 3, "Override computer setting", ""},
    {"Simplified Rising & Setting", 3, "50' for Sun's Total Correction",
     "34' for Moon's Refraction. No Lat Correction"},
    {"Help Level", All, "Manage popup assistance", "to avoid intrusiveness."},
    {"Help Level 0", All, "Data entry methods, shortcuts", "+ description of terms used"},
    {"Help Level 1", All, "Full descriptions of terms used, Icon purpose", "+ Disabled Items cause"},
    {"Help Level 2", All, "Descriptions of Astronomical Terms,", "Icon purpose + Disabled Items cause"},
    {"Help Level 3", All, "Icon purpose (Star Atlas)", "+ Disabled Items cause"},
    {"Default Speed", 3, " Applied to any new legs ", " Use Reset Plan to apply to any unlocked legs "},
    {"Reset Plan Speeds", 2, " Resets all speeds to the new default ",
     " unless a subsequent way point is locked "},
    {"Fixed Speeds", 2, " Click on \"Speeds\" to change value ", ""},
    {"Speed: Fixed Speeds", 2, " Used to calculate the Fixed Speed ETAs and Time To Go ", ""},
    {"Mag Var", 2, "Initial Magnetic Course", ""},
    {"Ship Time", 2, "Time Offset onboard", ""},
    {"LMT", 2, "Local Mean Time at Way Point", "Use to set Ship Time"},
    {"Sight Bodies to Test", 3, " Sight will be compared against bodies up to this limit ", ""},
    {"Sights Altitude Limit", 3, " Maximum altitude error expected ",
     " (Base on expected position error) "},
    {"Sights Azimuth Limit", 3, " Precision of estimated Azimuth ",
     " Not critical unless Mag/ Alt limits are large "},
    {"Interval", 2, "Interval", ""},
    {"Daylight Stars", 3, "Stars are not offered as an alternative", "between Sunrise and Sunset."},
    {"AltTabOrder", 3, "May be easier using a laptop", ""},
};

// ---------------------------------------------------------------- Sights

const std::vector<Help_Entry> sights_entries = {
    {"Position Error", All, "Position Error", ""},
    {"Track Expired", All, No_Position_Text, Track_Expired_Text},
    {"Plan Expired", All, No_Position_Text, Final_Waypoint_In_Use_Text},
    {"DayLight", All, "Sun is above the Horizon", "Stars ignored"},
};

// ---------------------------------------------------------------- main window
// Fixed entries by screen; "" for the keys of every screen. Computed keys
// are answered in Main_Help_Text.

struct Screen_Entry {
  // Compared exactly with Help_Context::Kind through the screen functions, so a misspelt screen
  // name makes its row unreachable.
  const char* Kind;
  // Needs to be unique only within its Kind: "AltCol" has one text for AltAz and another for
  // Planets.
  const char* Key;
  // Must not be empty, since an empty first line reads as no pop-up even when L2 has a text.
  const char* L1;
  const char* L2;
};

// Unlike the Options and Sights tables, these rows carry no help level, so Main_Fixed answers them
// alike at every level. Rows under "" are tried before the screen's own, so a screen row that
// reused one of their keys would not be shown. Decimals are written with a point here and changed
// on the way out by Main_Help_Text.
const std::vector<Screen_Entry> main_entries = {
    {"", "NN", "## or +/-", "<Spc> or <Tab> to move"},
    {"", "NN.NN", "##.##", "<Spc> or <Tab> to move"},
    {"", "Month", "## or +/- or first few characters", "<Spc> or <Tab> to move"},
    {"", "Year", "#### or +/-", "<Spc> or <Tab> to move"},
    {"", "Right Click to add columns", "Right Click here to append an unused column item", ""},
    {"", "Drag Colm", "Click and drag to change width", ""},

    {"Splash", "Nautical PM", "End of;   True Alt = -12°", "Usually last opportunity for a sight"},
    {"Splash", "Aries @ 12:00", "GHA of (theoretical) First Point of Aries", ""},
    {"Splash", "Aries Mer.Pass.", "Passage of Aries over", "Observer's Meridian"},
    // The phase angle, at the Moon between the Sun and the Earth (not the
    // elongation, the Sun-Earth-Moon angle, 180° at full moon).
    {"Splash", "Phase", "Sun-Moon-Earth angle (phase angle)", "(0° = Full Moon, 180° = New Moon)"},
    {"Splash", "Age", "Days since New Moon", "(At Mer Pass)"},
    {"Splash", "Sunrise", "Altitude of Upper Limb = 0°", ""},
    {"Splash", "Moonrise", "Altitude of Upper Limb = 0°", ""},
    {"Splash", "Sunset", "Altitude of Upper Limb = 0°", ""},
    {"Splash", "Moonset", "Altitude of Upper Limb = 0°", ""},
    {"Splash", "Variation", "Magnetic Variation", ""},
    {"Splash", "Magnetic Dip", "Angle between Earth's Magnetic", "Field and the Horizontal"},

    {"AltAz", "NameCol", "Name if known. Use ''Find Star'' for alternatives",
     "using the ''Show All Names'' option"},
    {"AltAz", "AltCol", "Altitude corrected to expected sextant reading",
     "Title depends on use of Index Error and Ht of Eye"},
    {"AltAz", "AzCol", "True Bearing of the body", ""},
    {"AltAz", "MagAz", "Magnetic Bearing", "using current position"},
    {"AltAz", "BayerCol", "Bayer, Flamsteed or Variable designation",
     "taken in that order if more than one available"},
    {"AltAz", "ConstelCol", "If body has a designation", "associated with a Constellation"},
    // Five magnitudes are a hundredfold in brightness: one is 2.512 times.
    // The Moon's row shows the part of her disc lit instead.
    {"AltAz", "MagCol", "Logarithmic scale of Brightness (Moon: % lit)", "An increase of 1 = 2.512 times fainter"},
    {"AltAz", "GHAcol", "Hour Angle measured Westwards from Greenwich Meridian",
     "In Degrees and Minutes. Similar to Longitude"},
    {"AltAz", "SHAcol", "Hour Angle measured Westwards from", "Aries in Degrees and Minutes"},
    {"AltAz", "RAcol", "Hour Angle measured Eastwards from Aries", "in Hours, Minutes and Seconds"},
    {"AltAz", "DecCol", "Corresponds to Latitude", ""},
    {"AltAz", "SDcol", "Semi-Diameter in Minutes of Arc for Sun and Moon,",
     "Seconds for Planets. Always zero for stars"},
    {"AltAz", "TCcol", "Sum of corrections to be applied", "to the sextant reading"},
    {"AltAz", "Cats", "Astronomical Catalogue", "Reference"},
    {"AltAz", "RadCol", "True distance from selected position", ""},

    {"Clox", "Colm Options", "Right Click for Options", ""},
    {"Clox", "Voyage Clox", "Default voyage plan in use. Choose a different position method",
     "from ''Options'' to enable details for month ahead"},
    {"Clox", "Astronomical AM", "Start of;   True Alt = -18°", "First brightening of the sky"},
    {"Clox", "Nautical AM", "Start of;   True Alt = -12°", "Horizon usually visible"},
    {"Clox", "Civil AM", "Start of;   True Alt = -6°", "Stars difficult to see"},
    {"Clox", "Civil PM", "End of;   True Alt = -6°", "Stars and Horizon usually visible"},
    {"Clox", "Nautical PM", "End of;   True Alt = -12°", "Usually last opportunity for sight"},
    {"Clox", "Astronomical PM", "End of;   True Alt = -18°", "Fully Dark"},
    {"Clox", "Noon Position", "Position at 12:00 Ship/ Local Time", ""},
    {"Clox", "MerPass", "Sun's passage across Observer's Meridian", ""},

    {"Planets", "Body", "Change body using ''Options''", ""},
    {"Planets", "AltCol", "True altitude corrected to expected sextant observation",
     "Title changes if Index Error or Dip corrections are in use"},
    {"Planets", "AzCol", "True Bearing", ""},
    {"Planets", "MagCol", "Logarithmic scale of Brightness", "An increase of 1 = 2.512 times fainter"},
    {"Planets", "GHAcol", "Hour Angle measured Westwards from Greenwich Meridian",
     "In Degrees and Minutes. Similar to Longitude"},
    {"Planets", "SHAcol", "Hour Angle measured Westwards from", "Aries in Degrees and Minutes"},
    {"Planets", "RAcol", "Hour Angle measured Eastwards from ", "Aries in Hours, Minutes and Seconds"},
    {"Planets", "DecCol", "Corresponds to Latitude", ""},
    {"Planets", "SDcol", "Semi-Diameter in Minutes of Arc for Sun and Moon,", "Seconds used for Planets"},
    {"Planets", "TCcol", "Sum of corrections to be applied to the sextant reading",
     "(Changed using the Options/ Observer menu)"},
    {"Planets", "Aries", "GHA of (theoretical) First Point of Aries", ""},
    {"Planets", "True Altitude", "90° - True Zenith Distance", ""},
    {"Planets", "Distance", "1 Au = Mean Solar Distance", "Kilometers used for Moon"},

    {"NavPlan", "Colm Options", "Right Click for Options", ""},
    {"NavPlan", "Title", "Free text", ""},
    {"NavPlan", "Main ETD", "Time of departure", "Accepts +/- and month as a number"},
    {"NavPlan", "Main ETA", "Time of arrival - Calculated or manual input",
     "Manual input adjusts speed of unlocked rows"},
    {"NavPlan", "Default Speed", "Default value for new tracks", "Changes affect all unlocked rows"},
    {"NavPlan", "ID", "Alphanumeric Way Point Identifier", "Six character maximum"},
    {"NavPlan", "WPt", "Numeric Way Point Identifier (1-999)", "or R = Ra, G = GPS, V = Vis, F = Fix "},
    {"NavPlan", "Description", "Free Text.  Second line can be", "shown/ hidden using Column Options"},
    {"NavPlan", "Latitude", "Up to two decimal places", "Use +/- for N/ S"},
    {"NavPlan", "Longitude", "Up to two decimal places", "Use +/- for E/ W"},
    {"NavPlan", "Speed", "Can be edited unless a later row is locked", ""},
    {"NavPlan", "Course", "Can be edited unless a later row is locked", ""},
    {"NavPlan", "Distance", "Can be edited unless a later row is locked", ""},
    {"NavPlan", "Total Dist.", "Cannot be changed", ""},
    {"NavPlan", "Time", "Duration of leg", "Set by its speed or its E.T.A."},
    {"NavPlan", "E.T.A.", "ETA or actual time at Way Point", "Ensure row is locked if actual time used!"},
    {"NavPlan", "Time to go", "Time to final Way Point", "Cannot be edited"},
    {"NavPlan", "Dist to go", "Total remaining distance to go", "Cannot be edited"},
    {"NavPlan", "ETA@", "ETA based on a fixed speed for voyage", "Use Options/ Speeds to change"},
    {"NavPlan", "TTG@", "Time to Go based on a fixed speed", "Use Options/ Speeds to change"},
    {"NavPlan", "Mag Co", "Mean Magnetic Course", "for track"},
    {"NavPlan", "Ship Time", "Time offset to use", "Edit even if row is locked"},
    {"NavPlan", "LMT @ WPt", "Approx. LMT at Way Point", "= Longitude/ 15°"},

    {"Lunations", "Colm Options", "Right Click for Options", ""},
    {"Lunations", "New", "Conjunction of Sun and Moon in ecliptical longitude", "*  marks eclipses"},
    {"Lunations", "Full", "Opposition of Sun and Moon in ecliptical longitude", "*  marks eclipses"},
    {"Lunations", "1st Qtr", "Right quarter visible in Northern Hemisphere",
     "Left quarter visible in Southern Hemisphere"},
    {"Lunations", "3rd Qtr", "Left quarter visible in Northern Hemisphere",
     "Right quarter visible in Southern Hemisphere"},
    {"Lunations", "Eclipses", "Type of eclipse(s) during month if any",
     "Marked by  *  in New or Full Moon column"},
    {"Lunations", "Partial", "Partial eclipse visible", ""},
    {"Lunations", "Night", "Sun not visible", ""},
    {"Lunations", "No Solar", "No Eclipse", ""},
    {"Lunations", "Total", "Total Eclipse Visible", ""},
    {"Lunations", "Not Visible", "Moon not visible", ""},
    {"Lunations", "Visible", "Eclipse visible", ""},
    {"Lunations", "Sub-Solar", "Sub-Solar position", ""},
    {"Lunations", "Umbra", "Umbral shadow", "(Total Eclipse)"},
    {"Lunations", "Penumbra", "Penumbral shadow cast", "by Moon (Partial Eclipse)"},
    {"Lunations", "Earth Umbra", "Umbral shadow", "cast by the Earth"},
    {"Lunations", "Earth Penumbra", "Penumbral shadow", "cast by the Earth"},
    {"Lunations", "LeftBtn", "Previous Eclipse", ""},
    {"Lunations", "RightBtn", "Next Eclipse", ""},
    {"Lunations", "Steps", "Step through Eclipse in", "one minute increments"},
    {"Lunations", "Path", "Complete Eclipse coverage", "(Slow)"},
    {"Lunations", "Path Width", "Width perpendicular to path", ""},
    {"Lunations", "Radius", "Measured from Earth", ""},
    {"Lunations", "Penumbra2", "Partial shadow surrounding full shadow", ""},
    {"Lunations", "Duration", "Duration of the Total Eclipse", "at this position"},
};

// Kind and key must both match, and a miss returns empty lines. There is no fallback from a screen
// to the "" rows, because Main_Common has already tried those.
Help_Lines Main_Fixed(const std::string& kind, const std::string& key) {
  for (const Screen_Entry& e : main_entries)
    if (kind == e.Kind && key == e.Key) return {e.L1, e.L2};
  return {};
}

// The keys of every screen.
Help_Lines Main_Common(const std::string& key, const Help_Context& c) {
  if (key == "Dates") {
    if (c.Kind == "NavPlan") return {"Click to change Time Zones", ""};
    return {"Click to change Time Zone,", "Calendar or switch AD/ BC"};
  }
  // Sights_Help_Text answers the same key with the sights' time and position; here it is the time
  // in use on the screens.
  if (key == "DRwarning")
    return {No_Position_Text, DR_Warning_Line2(c, c.Now_JD, c.DR_Known, c.Nowhere_Why)};
  // Passing "" as the kind makes a key that belongs to one screen come back empty, and
  // Main_Help_Lines then goes on to that screen's function.
  return Main_Fixed("", key);
}

// The Main screen's computed keys.
Help_Lines Main_Splash(const std::string& key, const Help_Context& c) {
  const std::int32_t L = c.HelpLevel;
  if (key == "Position") return {"Position is fixed", L == 0 ? "Use Options to amend" : ""};
  if (key == "DRbyPlan Position") {
    // Tested before the dates, so that nothing is said about the voyage when there is no position.
    // After that, with a departure at 100 and an arrival at 110, a time of 111 reads as expired,
    // 99 as before the voyage, and 100 to 110 as under way.
    if (!c.DR_Known) return {No_Position_Text, c.Nowhere_Why};
    if (c.Now_JD > c.Plan_ETA) return {"Voyage has expired", ""};
    if (c.Now_JD < c.Plan_ETD) return {"Date is prior to voyage starting", ""};
    if (L == 0) return {"Voyage plan in use. Data is for", "position at the time of the event"};
    return {"Voyage plan in use", ""};
  }
  if (key == "DRbyTrack Position") {
    // The distance from the fix counts in either direction: 365.9 days gives the normal text,
    // exactly 366 the failure.
    if (std::fabs(c.FixJD - c.Now_JD) < 366.0) return {"Positions using Co/ Dist", ""};
    return {"D.R. by Co/ Dist.", "(Failure)"};
  }
  if (key == "DR Error") {
    if (!c.DR_Known) return {No_Position_Text, c.Nowhere_Why};
    // The fix's time is not compared here; in mode 1 the key itself is taken to mean that the
    // track has expired. The plan's dates are compared below, and a time within the voyage gives
    // no pop-up.
    if (c.DRMode == 1) return {Track_Expired_Text, ""};
    if (c.Now_JD > c.Plan_ETA) return {"Voyage has expired", Final_Waypoint_In_Use_Text};
    if (c.Now_JD < c.Plan_ETD)
      return {"Date is prior to voyage starting", First_Waypoint_In_Use_Text};
    return {};
  }
  // A meridian passage's altitude, the Sun's or the Moon's, is the one the
  // sextant would read: the index error, whenever one is set, is in it, and
  // its label then names the sextant's altitude.
  const bool apparent = key == "Mer. Pass. (App. Alt.)";
  // The three labels share one answer. An index error of either sign gives the index error line;
  // at 0 the (App. Alt.) label adds its line on the height of eye and the other two become
  // one-line pop-ups.
  if (apparent || key == "Mer. Pass. (Obs. Alt.)" || key == "Mer. Pass. (Sex. Alt.)") {
    const char* l1 = apparent ? "Passage over Observer's Meridian" : "Passage over the Observer's Meridian";
    if (c.Index_Error != 0) return {l1, "Altitude includes Index Error"};
    return {l1, apparent ? "Current Height of Eye = 0" : ""};
  }
  // These twilight texts are kept once, under Clox, and borrowed here. "Nautical PM" is not in the
  // list because Splash has its own row for it.
  if (key == "Astronomical AM" || key == "Nautical AM" || key == "Civil AM" ||
      key == "Civil PM" || key == "Astronomical PM")
    return Main_Fixed("Clox", key);
  return Main_Fixed("Splash", key);
}

Help_Lines Main_Clox(const std::string& key, const Help_Context& c) {
  if (key == "Time Zone") {
    // Mode 2 is tested first, so AutoTZ has no say then: mode 2 with AutoTZ set still reads "Can
    // be changed".
    const char* l2 = c.DRMode == 2 ? "Can be changed"
                     : c.AutoTZ    ? "As per computer settings"
                                   : "Amend using ''Options''";
    return {"Time Zone in use for that day", l2};
  }
  if (key == "Sunrise" || key == "Sunset") {
    // The value 1 alone stands for actual values; any other reads as the standard ones. On the
    // Splash screen the same two keys come from the table, whatever this setting is.
    if (c.StdRiseSet == 1) return {"Using actual SD and", "refraction values"};
    return {"Using ''Standard'' values for SD and refraction", ""};
  }
  return Main_Fixed("Clox", key);
}

Help_Lines Main_Planets(const std::string& key, const Help_Context& c) {
  if (key == "Time")
    return {"Local Time",
            c.DRMode == 2 ? "May diverge from plan" : "Use ''Options'' to change interval"};
  if (key == "Posn") {
    // Modes 2 and 1 are tested by value; anything else reads as a static position.
    if (c.DRMode == 2) return {"Positions using current plan", ""};
    if (c.DRMode == 1) return {"Positions by DR", "Use ''Options'' to modify"};
    return {"Static Position", "Use ''Options'' to change"};
  }
  return Main_Fixed("Planets", key);
}

Help_Lines Main_NavPlan(const std::string& key, const Help_Context& c) {
  // Levels 0 and 1 get the full sentence and higher levels just the cause, so a disabled item is
  // explained at every level.
  const bool full = c.HelpLevel < 2;
  if (key == "ETD Disabled")
    return full ? Help_Lines{"Disabled because", "a row is locked"} : Help_Lines{"A row is locked", ""};
  if (key == "ETA Disabled")
    return full ? Help_Lines{"Disabled until there", "is at least one track"}
                : Help_Lines{"No Tracks", ""};
  return Main_Fixed("NavPlan", key);
}

Help_Lines Main_Lunations(const std::string& key, const Help_Context& c) {
  if (key == "Magnitude") {
    // The same key stands for two different measures. For a solar eclipse 0.95 compares the Moon's
    // apparent radius with the Sun's, which makes it annular; for a lunar one 0.95 means that
    // nearly all of the Moon's diameter is in shadow.
    if (c.Eclipse_Is_Solar)
      return {"Ratio of Moon's apparent radius to the Sun's", "< 1 = Annular Eclipse"};
    return {"Fraction of Moon's diameter obscured", "> 1 when fully immersed in shadow"};
  }
  if (key == "Gamma") {
    if (c.Eclipse_Is_Solar)
      return {"Least distance from center of the Earth to", "shadow's axis in Earth radii"};
    return {"Distance of shadow axis from Earth's center in Earth radii",
            "Negative if below center as viewed from Sun - May not be South"};
  }
  return Main_Fixed("Lunations", key);
}

// ---------------------------------------------------------------- tool tips

const std::vector<Tool_Tip> findstar_tips = {
    {"VarCombo", -1, "Variable Star Designations"},
    {"ShowOtherNames", -1, "Shows the other names for the Star"},
    {"ShowAllNames", -1, "Populates the Combo Box with all names for the Star"},
    {"MagLimitCombo", -1, "Limits the Stars which can be searched"},
    {"Label2", 6, "Limit the Stars which can be searched"},
    {"ShowHip", -1, "Hipparcos Catalogue Number"},
    {"ShowHD", -1, "Henry Draper Catalogue Number"},
    {"FlamstedCombo", -1, "Flamsteed Number"},
    {"btnOK", -1, "Exit Find Star (or press Esc)"},
    {"ShowVariables", -1, "e.g. RT Libra or V 123 Leo plus NSVs"},
    {"ShowFlamsted", -1, "e.g. 10 Libra"},
    {"ShowBayer", -1, "e.g Alpha Libra"},
    {"BayerCombo", -1, "Bayer Designation"},
    {"ShowProperMotion", -1, "Annual Movement of the Star. Excludes changes in the Ecliptic"},
    {"ShowNotes", -1, "Alternative designations or double star notes"},
    {"lblVmag", -1, "Visual Magnitude"},
    {"sVmag", -1, "Visual Magnitude"},
    {"AppAlt", -1, "True Alt corrected for Refraction and Semi-Diameter"},
    {"ShowSHA", -1, "Sidereal Hour Angle in Degrees and Minutes"},
    {"ShowRA", -1, "Right Ascension in Hours, Minutes and Seconds"},
    {"OrlinTxt", -1, "Ranking of the Star's Magnitude by ascending Order"},
    {"MagAz", -1, "Include Magnetic Variation"},
    {"ShowGHA", -1, "Greenwich Hour Angle in Degrees and Minutes"},
    {"sDec", -1, "Declination in Degrees and Minutes. Seconds shown when R.A. is in use"},
    {"ObsAlt", -1, "Altitude that would be observes using a sextant"},
    {"TrueAlt", -1, "90° - True Zenith Distance"},
};

// The index tells apart controls that share a name: Label2 occurs here with 0 and with 13, so the
// name alone would not pick the right one. The names given with -1 occur once each.
const std::vector<Tool_Tip> plotoptions_tips = {
    {"MainStarCombo", -1, "Limit for descriptions and targeting"},
    {"Label2", 0, "Limit for descriptions and targeting"},
    {"BkGndStarsCombo", -1, "Plotted without information"},
    {"Label2", 13, "Plotted without information"},
    {"MinorPlanets", -1, "Uranus, Neptune and Pluto"},
    {"ShowCyrillic", -1, "Use Cyrillic characters and Glyphs for planets"},
};

// The help level is read when the tips are set and not again, so a change of level takes effect
// only after another call.
void Apply_Tips(const std::vector<Tool_Tip>& tips, Tool_Tip_Target& window) {
  const bool clear = User_Settings.HelpLevel >= 2;
  // From level 2 up each tip is overwritten with "" and not skipped; skipping would leave the
  // texts set at a lower level in place.
  for (const Tool_Tip& t : tips) window.Set_Tool_Tip(t.Control, t.Index, clear ? "" : t.Text);
}

}  // namespace

const std::vector<Help_Entry>& Options_Help_Entries() { return options_entries; }

// One key is worked out from the context; the rest come from the table under the help level. Some
// table texts have blanks at their ends, which do no harm because Options_Hover asks Help_Pad to
// trim them.
Help_Lines Options_Help_Text(const std::string& key, const Help_Context& c) {
  if (key == "Disabled DR by Plan") {
    // A missing plan is ruled out first, since the dates below only explain anything when a plan
    // has been chosen.
    if (c.PlanFile.empty())
      return {"Default plan not set",
              c.HelpLevel < 2 ? "Use Voyage screen to load/ set and select one" : ""};
    // The plan has expired once the time in use is past its arrival; it has
    // not begun while that time is before its departure.
    if (c.Now_JD > c.Plan_ETA)
      return {"Current plan has expired. Date/ time in use", "must be during voyage to allow option"};
    // Both ends count as part of the voyage, so a time exactly at departure or arrival, or between
    // them, falls through to empty lines and no pop-up.
    if (c.Now_JD < c.Plan_ETD) return {"Current time is prior to plan starting", ""};
    return {};
  }
  return From_Table(options_entries, key, c.HelpLevel);
}

Help_Lines Sights_Help_Text(const std::string& key, const Help_Context& c) {
  // The sight fields of the context must be used here: the screens' Now_JD and DR_Known could warn
  // about a time at which no sight is being reckoned.
  if (key == "DRwarning")
    return {No_Position_Text, DR_Warning_Line2(c, c.Sight_DR_JD, c.Sight_DR_Known, c.Sight_Nowhere_Why)};
  return From_Table(sights_entries, key, c.HelpLevel);
}

namespace {

// The order matters: keys common to the screens come first, and a non-empty L1 ends the search.
// After that only the current screen's function is asked. "Nautical AM" on Splash misses in
// Main_Common and is then found by Main_Splash in the Clox rows; on NavPlan it gives nothing.
Help_Lines Main_Help_Lines(const std::string& key, const Help_Context& c) {
  if (key.empty()) return {};
  Help_Lines common = Main_Common(key, c);
  if (!common.L1.empty()) return common;
  if (c.Kind == "Splash") return Main_Splash(key, c);
  if (c.Kind == "Clox") return Main_Clox(key, c);
  if (c.Kind == "Planets") return Main_Planets(key, c);
  if (c.Kind == "NavPlan") return Main_NavPlan(key, c);
  if (c.Kind == "Lunations") return Main_Lunations(key, c);
  // AltAz has no keys to work out, so its rows are read directly.
  if (c.Kind == "AltAz") return Main_Fixed("AltAz", key);
  return {};
}

}  // namespace

Help_Lines Main_Help_Text(const std::string& key, const Help_Context& c) {
  // A decimal in a text ("2.512 times") with the separator the navigator's
  // computer writes.
  const Help_Lines lines = Main_Help_Lines(key, c);
  // Applied at the single way out, so worked-out texts and the reasons taken from the context pass
  // through it as well as the table rows.
  return {With_Decimal_Mark(lines.L1), With_Decimal_Mark(lines.L2)};
}

// Shifts a pop-up already placed by Help_Place up or down, keeping its height and its left and
// right edges. The keys must match those of options_entries letter for letter; a key not named
// here leaves the area as it was.
void Options_Help_Adjust(const std::string& key, RECT& area, POINTAPI mouse,
                         const Options_Help_Combos& lists) {
  auto move_v = [&area](std::int32_t dy) {
    area.Top += dy;
    area.Bottom += dy;
  };
  if (key == "By Constellation") {
    // Moves down only when needed: a list ending at 130 and an area of 100..120 give 130..150,
    // while an area that starts at 130 or lower stays put.
    if (lists.ConstelCombo.Bottom > area.Top) move_v(lists.ConstelCombo.Bottom - area.Top);
  } else if (key == "By Obs Alt/ Az") {
    // The bottom edge goes to the pointer's height wherever Help_Place left it: with the pointer
    // at 200 and a height of 20, both 225..245 and 170..190 become 180..200.
    move_v(mouse.Y - area.Bottom);
  } else if (key == "Mag Limit" || key == "Limiting Radius") {
    // Done without a test, so the area ends exactly where MagCombo begins even if the two did not
    // overlap: a bottom of 250 and a list top of 220 move it up by 30.
    move_v(lists.MagCombo.Top - area.Bottom);
  } else if (key == "Sight Bodies to Test") {
    // Moves up only when the area reaches past the list's top: 200..220 against a top of 210
    // becomes 190..210.
    if (lists.RadiusCombo.Top < area.Bottom) move_v(lists.RadiusCombo.Top - area.Bottom);
  } else if (key == "Sights Altitude Limit") {
    // The top edge goes to the list's bottom in either case, so the area may move down or up to
    // reach it.
    move_v(lists.RadiusCombo.Bottom - area.Top);
  }
}

const std::vector<Tool_Tip>& FindStar_Tool_Tips() { return findstar_tips; }
const std::vector<Tool_Tip>& PlotOptions_Tool_Tips() { return plotoptions_tips; }

void FindStar_Set_ToolTips(Tool_Tip_Target& find_star) { Apply_Tips(findstar_tips, find_star); }
void PlotOptions_Set_ToolTips(Tool_Tip_Target& chart_options) { Apply_Tips(plotoptions_tips, chart_options); }
void Sights_Set_ToolTips() {}

// Tips set earlier keep their texts when the help level changes, so they have to be set again to
// follow it. The Sights step is taken only while that window is open; the chart options step has
// no such condition.
void Help_Refresh_ToolTips() {
  if (Is_True(Sights_Open)) Sights_Set_ToolTips();
  Chart_Options_Tool_Tips().Refresh_Tool_Tips();
}

}  // namespace mv
