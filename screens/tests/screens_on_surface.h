// The data screens as the program shows them, without a window: the shared
// drawing objects made with the main window's font, the main window's
// table painter over an off-screen surface, and the general screens
// installed. Fixtures mix this in beside their own base and call
// Open_Screens / Close_Screens from SetUp / TearDown.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/tables/column_helpers.h"
#include "app/drawing/drawing_objects.h"
#include "app/shell/main_input.h"
#include "app/shell/shell.h"
#include "app/tables/table_kit.h"
#include "app/settings/user_data.h"
#include "platform/environment.h"
#include "screens/general_form.h"
#include "screens/star_sheet.h"

namespace mv::test {

class Screens_On_Surface {
 protected:
  // A 1280 x 760 screen, default settings, the program's time at `now_jd`.
  void Open_Screens(double now_jd) {
    env.Full_CX = 1280;
    env.Full_CY = 760;
    Set_Environment(&env);
    main_dc = Dc::Create_Memory();
    main_dc.Select(Bitmap::Create_Rgb(10, 10));
    Create_Drawing_Objects_On(main_dc);
    User_Settings = Default_User_Data(User_Data{});
    Now_JD = now_jd;
    Active_Flags.fill(VB_FALSE);
    surface = std::make_unique<Surface_Window>(Screen_Width, Screen_Height);
    painter = std::make_unique<cMainTable>(surface.get());
    surface->On_Paint = [this](const RECT& r) { painter->SysMsg_Paint(r); };
    Install_General_Screens();
  }
  void Close_Screens() {
    Current_Window = nullptr;
    forms.clear();
    painter.reset();
    Main_Table_Window = nullptr;
    surface.reset();
    Delete_GDI_Objects(main_dc);
    Set_Environment(nullptr);
  }
  // A screen of that kind made current and loaded.
  cGeneralForm& Show(const std::string& kind, std::unique_ptr<Date_Field> dates = nullptr) {
    forms.push_back(std::make_unique<cGeneralForm>(kind, std::move(dates)));
    cGeneralForm& f = *forms.back();
    Current_Window = &f;
    f.Load();
    return f;
  }

  Fixed_Environment env;
  Dc main_dc;
  std::unique_ptr<Surface_Window> surface;
  std::unique_ptr<cMainTable> painter;
  std::vector<std::unique_ptr<cGeneralForm>> forms;
};

}  // namespace mv::test
