#include "app/services.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>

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

Shell_Services Defaults() {
  Shell_Services s;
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
  s.Load_Voyage_File = [](const std::string&) { return false; };
  s.New_Voyage_Plan = [] {};
  s.Current_Plan_File = [] { return std::string(); };
  s.Plan_Changed = [] { return false; };
  s.Sights_Changed = [] { return false; };
  s.Plan_Has_Initialised_Row = [] { return false; };
  s.Open_Voyage_Dialog = [] { return std::string(); };
  s.Save_Voyage_File = [] { return false; };
  s.Save_Voyage_As = [] { return false; };
  s.New_Plan_Asking = [] { return false; };
  s.Undo_Start_Afresh = [] {};
  s.Star_Table_Upper_Bound = [] { return std::int32_t{0}; };
  s.Load_Star_Data = [] {};
  s.Get_Windows_Time_Zone = [] {};
  s.Initialise_Global_Arrays = [] {};
  s.Create_GDI_Objects = [] {};
  s.Delete_GDI_Objects = [] {};
  s.Release_Library_Objects = [] {};
  s.Edit_Active = [] { return false; };
  s.Edit_End = [] {};
  s.Edit_Abandon = [] {};
  s.Edit_Text_Empty = [] { return true; };
  s.Edit_KeyPress = [](int&) {};
  s.Cell_Edit_Start_Append = [] {};
  s.Cell_Edit_Start_Replace = [](int) {};
  s.Way_Points_Upper_Bound = [] { return std::int32_t{0}; };
  s.Cell_Draw_Focus = [](bool, bool) {};
  s.Cell_KeyDown = [](int) {};
  s.Help_PopUp_Active = [] { return false; };
  s.Help_PopUp_Kill = [] {};
  s.Update_Other_Windows = [](const std::string&) {};
  s.Undo_Init = [] {};
  s.Undo_Undo = [] {};
  s.Undo_Redo = [] {};
  s.Paint_Speed = [] {};
  s.Clox_Calculate_Ship_Time = [] {};
  s.Clox_Apply_To_Voyage_Plan = [] {};
  s.Reset_Day_Zones = [] {};
  s.Show_Options = [] {};
  s.Show_FindStar = [](long, const std::string&) {};
  s.Open_Window = [](int) {};
  s.Unload_All_Forms = [] {};
  return s;
}

}  // namespace

Shell_Services& Services() {
  static Shell_Services services = Defaults();
  return services;
}

void Reset_Services() { Services() = Defaults(); }

}  // namespace mv
