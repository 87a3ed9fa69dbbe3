// The texts of the hover pop-ups and tool tips, by help key: the main
// window's (by screen), the Options dialog's (each with a help-level limit),
// the Sights window's, and the tool tips of the Find Star and chart-options
// dialogs. Texts are the program's own and kept exactly as users know them,
// spelling included.
//
// Help levels run 0 (most help) to 3 (least). An entry limited to level N
// carries help only while the level is below N.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/hover/hover_help.h"
#include "core/dead_reckoning.h"
#include "magvar/records.h"
#include "platform/seam.h"

namespace mv {

// What the texts depend on besides the key.
struct Help_Context {
  std::string Kind;              // the main window's screen (its kind word)
  std::int32_t HelpLevel = 0;
  std::int32_t DRMode = 0;       // 0 fixed, 1 by course and speed, 2 by plan
  double FixJD = 0;              // days since J2000.0 (UT)
  double Now_JD = 0;
  double Plan_ETD = 0, Plan_ETA = 0;
  std::int32_t StdRiseSet = 0;
  bool AutoTZ = false;
  double Index_Error = 0;        // radians
  double Horizon_Dip = 0;        // radians
  std::string PlanFile;          // the default plan; "" when none
  double Sight_DR_JD = 0;        // time of the sights' dead-reckoning start
  // The dead reckoning has a position for the ship at Now_JD; false past a
  // gap in the plan or on a track run past a pole, where no waypoint, fix
  // or expiry explains the warning.
  bool DR_Known = true;
  // Where the plan places the ship nowhere at Now_JD, why (one of the two
  // texts below); empty otherwise.
  std::string Nowhere_Why;
  // The same two at the sights' dead-reckoning start.
  bool Sight_DR_Known = true;
  std::string Sight_Nowhere_Why;
  bool Eclipse_Is_Solar = false; // the Moon Phases panel shows a solar eclipse
};

// The first line of every dead-reckoning warning. Where the program has no
// dead-reckoning position to show, print or use, it says so in these words.
inline constexpr const char* No_Position_Text = "Error calculating position";
// Why a track from a fix more than a year old is not run.
inline constexpr const char* Track_Expired_Text = "Track can only be used for 365 days";
// Where the plan holds the ship before its departure and after its arrival.
inline constexpr const char* First_Waypoint_In_Use_Text = "First Way Point position in use";
inline constexpr const char* Final_Waypoint_In_Use_Text = "Final Way Point position in use";
// Why the plan places the ship nowhere: none of its rows has a position,
// or the ship waits to leave from its first row, which has none.
inline constexpr const char* Plan_Without_Position_Text = "No waypoint of the voyage plan has a position";
inline constexpr const char* First_Row_Without_Position_Text = "The voyage plan's first row has no position";
// Which of the two the current plan gives, for the dead reckoning's
// answer at some time; empty for any other answer.
const char* Plan_Nowhere_Text(DR_Answer answer);

// The sights' dead-reckoning start, which the Sights window's warning
// texts compare with the fix (the sights answer; the program binds it).
class Sights_DR_Source {
 public:
  virtual ~Sights_DR_Source() = default;
  // The time of the sights' dead-reckoning start (the plotting sheet's
  // reference), days since J2000.0 (UT).
  virtual double DR_Start_JD() const = 0;
};
inline Seam<Sights_DR_Source> Sights_DR{"Sights_DR_Source"};

// The context as the program holds it now. What only another window
// knows is asked while that window is shown: the sights' dead-reckoning
// start while the Sights window is open (else the fix time), whether the
// eclipse shown is solar while the Moon Phases screen is (else false).
Help_Context Current_Help_Context();

// A help entry limited to level `limit` shows while level < limit.
inline constexpr std::int32_t Help_All_Levels = 4;
constexpr bool Help_Level_Allows(std::int32_t limit, std::int32_t level) { return level < limit; }

// ---------------------------------------------------------------- tables
// One fixed entry of a key table.
struct Help_Entry {
  const char* Key;
  std::int32_t Limit;  // Help_All_Levels: every level
  const char* L1;
  const char* L2;
};
// The fixed entries of the Options dialog (the computed one, "Disabled DR by
// Plan", is not among them).
const std::vector<Help_Entry>& Options_Help_Entries();

// Lines for a key; two empty lines when the table lacks the key or the help
// level hides it.
Help_Lines Options_Help_Text(const std::string& key, const Help_Context& c);
Help_Lines Sights_Help_Text(const std::string& key, const Help_Context& c);
// The main window: the keys of every screen first, then those of c.Kind.
Help_Lines Main_Help_Text(const std::string& key, const Help_Context& c);

// ---------------------------------------------------------------- Options
// The Options dialog's lists some pop-ups keep clear of (dialog pixels; a
// list's bottom is its top plus its height). The dialog keeps them current.
struct Options_Help_Combos {
  RECT ConstelCombo{}, MagCombo{}, RadiusCombo{};
};
inline Options_Help_Combos Options_Help_Lists;
// Moves a placed Options pop-up off the list it would cover.
void Options_Help_Adjust(const std::string& key, RECT& area, POINTAPI mouse,
                         const Options_Help_Combos& lists);

// ---------------------------------------------------------------- tool tips
struct Tool_Tip {
  const char* Control;
  std::int32_t Index;  // control array index, -1 for a single control
  const char* Text;
};
const std::vector<Tool_Tip>& FindStar_Tool_Tips();
const std::vector<Tool_Tip>& PlotOptions_Tool_Tips();

// A window whose controls carry the tool tips of a table above.
class Tool_Tip_Target {
 public:
  virtual ~Tool_Tip_Target() = default;
  // Sets the tool tip of `control` (item `index` of a control array, -1 for
  // a single control); "" shows none. A name the window lacks is ignored.
  virtual void Set_Tool_Tip(const std::string& control, std::int32_t index, const std::string& text) = 0;
};

// Sets the dialog's tool tips, or clears them from help level 2.
void FindStar_Set_ToolTips(Tool_Tip_Target& find_star);
void PlotOptions_Set_ToolTips(Tool_Tip_Target& chart_options);
void Sights_Set_ToolTips();

// The star atlas's chart-options window, which a change of help level
// reaches while it is open (the atlas answers; the program binds it).
class Chart_Options_Tips {
 public:
  virtual ~Chart_Options_Tips() = default;
  // While the window is open: its tool tips set again for the help level
  // now (PlotOptions_Set_ToolTips). Nothing while it is closed.
  virtual void Refresh_Tool_Tips() = 0;
};
inline Seam<Chart_Options_Tips> Chart_Options_Tool_Tips{"Chart_Options_Tips"};

// After a change of help level: the open dialogs' tool tips again.
void Help_Refresh_ToolTips();

}  // namespace mv
