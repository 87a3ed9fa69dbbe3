#include "voyage/voyage_services.h"

#include "app/tables/services.h"
#include "voyage/nav_plan_screen.h"
#include "voyage/ship_time.h"
#include "voyage/undo.h"
#include "voyage/voyage_files.h"

namespace mv {

void Use_Voyage_Services() {
  Shell_Services& s = Services();
  s.Load_Voyage_File = [](const std::string& path) { return Load_Voyage_File(path); };
  s.Open_Voyage_Dialog = [] { return Open_Voyage_Dialog(); };
  s.Save_Voyage_File = [] { return Save_Voyage_File(); };
  s.Save_Voyage_As = [] { return Save_Voyage_As(); };
  s.Undo_Init = [] { Undo_Init(); };
  s.Undo_Undo = [] { Undo_Undo(); };
  s.Undo_Redo = [] { Undo_Redo(); };
  s.Undo_Start_Afresh = [] { Undo_Start_Afresh(); };
  s.Clox_Calculate_Ship_Time = [] { Clox_Calculate_Ship_Time(); };
  s.Clox_Apply_To_Voyage_Plan = [] { Clox_Apply_To_Voyage_Plan(); };
  Install_NavPlan_Screen();
}

}  // namespace mv
