#include "app/tables/services.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>

#include "platform/service_slot.h"

namespace mv {

namespace {

std::string Env_Or(const char* name, const std::string& fallback) {
  const char* v = std::getenv(name);
  return (v && *v) ? std::string(v) : fallback;
}

std::string Home() { return Env_Or("HOME", ""); }

// Days since J2000.0 (2000-01-01 12:00 UT) from the system clock; the Unix
// epoch is JD 2440587.5, J2000.0 is JD 2451545.0.
double System_Now_J2000() {
  using namespace std::chrono;
  double seconds = duration<double>(system_clock::now().time_since_epoch()).count();
  return seconds / 86400.0 + 2440587.5 - 2451545.0;
}

// Every slot that only the program's parts can fill, by name, with the
// harmless thing it does until then.
template <class Visit>
void Each_Slot(Shell_Services& s, Visit&& v) {
  v(s.Load_Voyage_File, "Load_Voyage_File", [](const std::string&) { return false; });
  v(s.New_Voyage_Plan, "New_Voyage_Plan", [] {});
  v(s.Current_Plan_File, "Current_Plan_File", [] { return std::string(); });
  v(s.Plan_Changed, "Plan_Changed", [] { return false; });
  v(s.Sights_Changed, "Sights_Changed", [] { return false; });
  v(s.Plan_Has_Initialised_Row, "Plan_Has_Initialised_Row", [] { return false; });
  v(s.Open_Voyage_Dialog, "Open_Voyage_Dialog", [] { return std::string(); });
  v(s.Save_Voyage_File, "Save_Voyage_File", [] { return false; });
  v(s.Save_Voyage_As, "Save_Voyage_As", [] { return false; });
  v(s.New_Plan_Asking, "New_Plan_Asking", [] { return false; });
  v(s.Undo_Start_Afresh, "Undo_Start_Afresh", [] {});
  v(s.Star_Table_Upper_Bound, "Star_Table_Upper_Bound", [] { return std::int32_t{0}; });
  v(s.Load_Star_Data, "Load_Star_Data", [] {});
  v(s.Get_Windows_Time_Zone, "Get_Windows_Time_Zone", [] {});
  v(s.Initialise_Global_Arrays, "Initialise_Global_Arrays", [] {});
  v(s.Create_GDI_Objects, "Create_GDI_Objects", [] {});
  v(s.Delete_GDI_Objects, "Delete_GDI_Objects", [] {});
  v(s.Edit_Active, "Edit_Active", [] { return false; });
  v(s.Edit_End, "Edit_End", [] {});
  v(s.Edit_Abandon, "Edit_Abandon", [] {});
  v(s.Edit_Text_Empty, "Edit_Text_Empty", [] { return true; });
  v(s.Edit_KeyPress, "Edit_KeyPress", [](int&) {});
  v(s.Cell_Edit_Start_Append, "Cell_Edit_Start_Append", [] {});
  v(s.Cell_Edit_Start_Replace, "Cell_Edit_Start_Replace", [](int) {});
  v(s.Way_Points_Upper_Bound, "Way_Points_Upper_Bound", [] { return std::int32_t{0}; });
  v(s.Cell_Draw_Focus, "Cell_Draw_Focus", [](bool, bool) {});
  v(s.Cell_KeyDown, "Cell_KeyDown", [](int) {});
  v(s.Help_PopUp_Active, "Help_PopUp_Active", [] { return false; });
  v(s.Help_PopUp_Kill, "Help_PopUp_Kill", [] {});
  v(s.Update_Other_Windows, "Update_Other_Windows", [](const std::string&) {});
  v(s.Undo_Init, "Undo_Init", [] {});
  v(s.Undo_Undo, "Undo_Undo", [] {});
  v(s.Undo_Redo, "Undo_Redo", [] {});
  v(s.Paint_Speed, "Paint_Speed", [] {});
  v(s.Clox_Calculate_Ship_Time, "Clox_Calculate_Ship_Time", [] {});
  v(s.Clox_Apply_To_Voyage_Plan, "Clox_Apply_To_Voyage_Plan", [] {});
  v(s.Reset_Day_Zones, "Reset_Day_Zones", [] {});
  v(s.Show_Options, "Show_Options", [] {});
  v(s.Show_FindStar, "Show_FindStar", [](long, const std::string&) {});
}

Shell_Services Defaults() {
  Shell_Services s;
  // The platform's own answers, until the program's platform layer gives its.
  s.App_Data_Folder = [] {
    std::string home = Home();
    return Env_Or("XDG_DATA_HOME", home.empty() ? std::string() : home + "/.local/share");
  };
  s.Documents_Folder = [] { return Home(); };
  s.Program_Folder = [] {
    std::error_code ec;
    auto p = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string(".") : p.parent_path().string();
  };
  // The numbers of this release, for when the build does not give them.
  s.Program_Version = [] { return Shell_Services::Version{1, 1, 7}; };
  s.Now_J2000 = System_Now_J2000;
  Each_Slot(s, [](auto& slot, const char* name, auto&& stand_in) {
    Leave_Unfilled(slot, std::string("Services().") + name, stand_in);
  });
  return s;
}

}  // namespace

Shell_Services& Services() {
  static Shell_Services services = Defaults();
  return services;
}

void Reset_Services() { Services() = Defaults(); }

std::vector<std::string> Unfilled_Services() {
  Unfilled_Slot_List list;
  Each_Slot(Services(), [&](auto& slot, const char* name, auto&&) { list.Check(slot, name); });
  return list.Names;
}

}  // namespace mv
