#include "voyage/plan_recovery.h"

#include <cstdint>
#include <string>
#include <vector>

#include "app/editor/editor.h"
#include "app/settings/user_data.h"
#include "app/shell/menu_commands.h"
#include "app/shell/recovery.h"
#include "app/shell/shell.h"
#include "app/tables/current_screen.h"
#include "core/calendar.h"
#include "core/dead_reckoning.h"
#include "core/formatting.h"
#include "core/little_endian.h"
#include "core/locale_facts.h"
#include "core/navplan.h"
#include "core/text_trim.h"
#include "voyage/clocks.h"
#include "voyage/nav_plan_screen.h"
#include "voyage/plan_cell_edit.h"
#include "voyage/plan_screen.h"
#include "voyage/undo.h"
#include "voyage/voyage_files.h"

namespace mv {

namespace {

// The plan's recovery copy: the voyage file as Save writes it, and what
// the file has no place for: the blank coordinates and the rows a distance
// put on a leg (one byte a row: 1 a blank latitude, 2 a blank longitude, 4
// a row put on its leg), then, when this run read or wrote
// the plan's file, the digest of what it held then (8 bytes), so that a
// save of the plan taken back still sees another window's save made
// since. Where ship's time set in the Clocks was not applied to the plan,
// it follows: the zone of each voyage day (32-bit minutes), their number
// (32-bit), and a byte saying whether the digest is there (1) and whether
// the plan itself had changes not saved (2). A copy without it is as long
// as the rows, or eight bytes more; one with it never is.
struct Plan_Extra {
  bool Blanks = false;  // the blank coordinates are there
  bool Digest = false;
  bool Ship_Time = false;
  bool Plan_Changed = true;
  std::vector<std::int32_t> Zones;
};

constexpr std::uint8_t Extra_Digest = 1, Extra_Plan_Changed = 2;

Plan_Extra Read_Plan_Extra(const std::vector<std::uint8_t>& extra, std::size_t rows) {
  Plan_Extra e;
  if (extra.size() == rows || extra.size() == rows + Seen_Digest_Bytes) {
    e.Blanks = true;
    e.Digest = extra.size() != rows;
    return e;
  }
  constexpr std::size_t Tail = sizeof(std::uint32_t) + 1;
  if (extra.size() < rows + Tail) return e;
  const std::uint8_t flags = extra.back();
  const std::uint32_t n = Load_LE<std::uint32_t>(extra.data() + extra.size() - Tail);
  const std::size_t digest = (flags & Extra_Digest) ? Seen_Digest_Bytes : 0;
  if (n == 0 || n > static_cast<std::uint32_t>(Clox_Max_Days) + 1 ||
      extra.size() != rows + digest + 4 * static_cast<std::size_t>(n) + Tail)
    return e;
  e.Blanks = true;
  e.Digest = digest != 0;
  e.Ship_Time = true;
  e.Plan_Changed = (flags & Extra_Plan_Changed) != 0;
  const std::uint8_t* z = extra.data() + rows + digest;
  for (std::uint32_t i = 0; i < n; ++i, z += 4) e.Zones.push_back(Load_LE<std::int32_t>(z));
  return e;
}

// The rows of the plan a copy keeps; 0 for one that is damaged.
std::size_t Rows_Kept(const Recovery_Copy& copy) {
  Voyage_File_Plan plan;
  std::string reason;
  return Decode_Voyage_File(copy.Bytes, plan, reason) ? plan.Rows.size() : 0;
}

// What the plan a copy keeps holds, as the offer tells it: its title where
// it has one of its own, its waypoints by name (by position where one has
// none) and its departure, so that the copies of several windows kept at
// once ("Untitled", kept the same second) read apart. "" for a copy that
// is damaged.
std::string Plan_Held(const Recovery_Copy& copy) {
  Voyage_File_Plan plan;
  std::string reason;
  if (!Decode_Voyage_File(copy.Bytes, plan, reason)) return "";
  std::vector<Way_Point_Text> texts;
  Refresh_Plan_Rows(plan.Rows, texts);
  std::vector<std::string> names;
  for (std::size_t i = 0; i < plan.Rows.size(); ++i) {
    const Way_Point& w = plan.Rows[i];
    if (!Is_True(w.Initialised)) continue;
    const std::string desc = Trim(w.Desc);
    names.push_back(desc.empty() ? Trim(texts[i][WPT_TEXT_LAT] + " " + texts[i][WPT_TEXT_LONGT]) : desc);
  }
  const std::string& title = plan.Header.Name;
  std::string held = "It holds ";
  if (!Trim(title).empty() && title != "Untitled") held += "the plan \"" + title + "\", ";
  if (names.empty()) return held + "no waypoint.";
  // A long plan by its first waypoints and its last.
  constexpr std::size_t Most = 6;
  const std::size_t count = names.size();
  if (count > Most) names.erase(names.begin() + (Most - 2), names.end() - 1);
  held += std::to_string(count) + (count == 1 ? " waypoint: " : " waypoints: ");
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (i > 0) held += ", ";
    if (count > Most && i + 1 == names.size()) held += "\u2026, ";
    held += names[i];
  }
  SYSTEMTIME etd{};
  const double local = plan.Header.ETD + plan.Header.ETDZone / 1440.0;
  // In the calendar the plan is shown in once taken back: the Voyage
  // screen's where it has been made, and the Julian before the reform.
  const bool julian = (Plan_Screen_Exists() && Plan_Julian_Dates()) || Departure_Before_Reform(plan.Header);
  J2000_To_Minute_Date(local, etd, julian);
  return held + "; departure " + Day_Month_Year(etd.wDay, etd.wMonth, etd.wYear) + Calendar_Apart(julian) + " " +
         Format_Clock_Time(local, false) + " " + Format_Zone_Name(plan.Header.ETDZone) + ".";
}

class Plan_Work : public Recoverable_Work {
 public:
  bool Unsaved() override { return Plan_Work_Unsaved(); }

  bool Copy(Recovery_Copy& copy) override {
    std::string reason;
    const std::vector<std::string> names = Plan_Name_List.empty() ? std::vector<std::string>(1) : Plan_Name_List;
    if (!Encode_Voyage_File(Current_Plan, Way_Points, names, copy.Bytes, reason)) return false;
    copy.File = Current_Plan.File;
    copy.Extra.clear();
    for (const Way_Point& w : Way_Points) copy.Extra.push_back(Row_Flags(w));
    const std::size_t rows = copy.Extra.size();
    Append_Seen_Digest(copy.File, copy.Extra);
    const bool digest = copy.Extra.size() > rows;
    if (Ship_Time_Unapplied()) {
      for (const std::int32_t z : Clocks_Ship_Time.Day_Zones) Append_LE<std::int32_t>(copy.Extra, z);
      Append_LE<std::uint32_t>(copy.Extra, static_cast<std::uint32_t>(Clocks_Ship_Time.Day_Zones.size()));
      copy.Extra.push_back(static_cast<std::uint8_t>((digest ? Extra_Digest : 0) |
                                                     (Is_True(Plan_Changed) ? Extra_Plan_Changed : 0)));
    }
    return true;
  }

  std::string Offer_Text(const Recovery_Copy& copy, const std::string& kept_at) override {
    const std::string plan = "Voyage Plan \"" + (copy.File.empty() ? std::string("Untitled") : copy.File) + "\"";
    const Plan_Extra extra = Read_Plan_Extra(copy.Extra, Rows_Kept(copy));
    const std::string held = Plan_Held(copy);
    const std::string holds = held.empty() ? "" : "\r\n" + held;
    if (!extra.Ship_Time) return plan + " was not saved when Marivane ended" + kept_at + "." + holds + "\r\n\nRestore it?";
    if (extra.Plan_Changed)
      return plan + " was not saved when Marivane ended" + kept_at +
             ", and the ship's time set in the Clocks was not applied to it." + holds + "\r\n\nRestore them?";
    return "The ship's time set in the Clocks for " + plan + " was not applied to it when Marivane ended" +
           kept_at + "." + holds + "\r\n\nRestore it?";
  }

  std::string Typing_Not_Entered() override {
    if (!Edit_Holds_Typing()) return "";
    if (Edit_Req.Kind == "CellEdit") return Cell_Typing_Not_Entered();
    if (Edit_Req.Kind == "Title" && Current_Kind == "NavPlan")
      return "\"" + Edit_Text_Shown() + "\" was being typed into the plan's title";
    const cNavPlan* screen = NavPlan_Screen();
    return screen ? screen->Typing_Not_Entered() : "";
  }

  Restore_Result Restore(const Recovery_Copy& copy) override {
    Voyage_File_Plan plan;
    std::string reason;
    if (!Decode_Voyage_File(copy.Bytes, plan, reason)) return {Restored::Damaged, reason};
    // The plan in hand may be one taken back from another copy a moment
    // ago: it is offered for saving first, and Cancel keeps it.
    if (!Plan_May_Be_Replaced(Recovery_Title)) return {Restored::Stopped, ""};
    Current_Plan = std::move(plan.Header);
    Way_Points = std::move(plan.Rows);
    Way_Point_Texts.assign(Way_Points.size(), Way_Point_Text{});
    Plan_Name_List = std::move(plan.Names);
    const std::size_t rows = Way_Points.size();
    const Plan_Extra extra = Read_Plan_Extra(copy.Extra, rows);
    if (extra.Blanks)
      for (std::size_t i = 0; i < rows; ++i) Take_Row_Flags(Way_Points[i], copy.Extra[i]);
    // Tied to the file it came from, and still to be saved there.
    Current_Plan.File = copy.File.empty() ? std::string("Untitled") : copy.File;
    if (extra.Digest) Take_Seen_Digest(copy.File, copy.Extra.data() + rows);
    Refresh_Plan_Display();
    // The ship's time set for it, still to be applied; the plan as its
    // file holds it where nothing else had changed.
    Clocks_Ship_Time.Day_Zones = extra.Zones;
    Clocks_Ship_Time.Unapplied = !Clocks_Ship_Time.Day_Zones.empty();
    Plan_Changed = To_VB(extra.Plan_Changed);
    Undo_Start_Afresh();
    // The navigator sees what was taken back: the ship's time on the
    // Clocks, where it is shown, else the plan.
    const bool clocks = !Clocks_Ship_Time.Day_Zones.empty() && User_Settings.DRMode == DR_Mode_Plan;
    if (Main_Form && Main_Form->Loaded()) Main_Form->mnuWindow_Click(clocks ? Screen_Clocks : Screen_Voyage);
    return {};
  }
};

}  // namespace

bool Plan_Work_Unsaved() { return Is_True(Plan_Changed) || Ship_Time_Unapplied(); }

void Plan_Recovery_Settled_If_Saved() {
  if (!Plan_Work_Unsaved()) Recovery_Work_Settled(Plan_Recovery_Name);
}

void Keep_Recovery_Of_Plan() {
  static Plan_Work work;
  Keep_Recovery_Of(Plan_Recovery_Name, work);
}

}  // namespace mv
