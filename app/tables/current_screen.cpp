#include "app/tables/current_screen.h"

#include "app/tables/host.h"
#include "app/settings/local_zone.h"
#include "core/time_zone.h"
#include "platform/application.h"

namespace mv {

void Set_Program_Time(double ut_days) {
  Now_JD = ut_days;
  TZ_Bias = Zone_In_Force(Computer_Zone(TZ_Bias), ut_days);
}

std::int32_t Program_Zone_At(double ut_days) { return Zone_In_Force(Computer_Zone(TZ_Bias), ut_days); }

double Program_Reading_Of(double ut_days) { return Reading_Of_Instant(Computer_Zone(TZ_Bias), ut_days); }

std::string Current_Kind;
Screen_Content* Current_Window = nullptr;
std::string New_Window_Kind;
std::unique_ptr<Screen_Content> AltAz_Window, Clox_Window, Splash_Window, Lunations_Window,
    Planets_Window, NavPlan_Window;
Main_Window_Host* Host = nullptr;

unsigned Message_Box_Style(Msg_Buttons buttons) {
  switch (buttons) {
    case Msg_Buttons::OK_Cancel: return MB_OKCANCEL;
    case Msg_Buttons::OK_Cancel_Default_Cancel: return MB_OKCANCEL | MB_DEFBUTTON2;
    case Msg_Buttons::Yes_No_Cancel: return MB_YESNOCANCEL;
    case Msg_Buttons::Yes_No_Cancel_Default_No: return MB_YESNOCANCEL | MB_DEFBUTTON2;
    case Msg_Buttons::Yes_No_Cancel_Default_Cancel: return MB_YESNOCANCEL | MB_DEFBUTTON3;
    case Msg_Buttons::Yes_No: return MB_YESNO;
    case Msg_Buttons::OK: break;
  }
  return MB_OK;
}

}  // namespace mv
