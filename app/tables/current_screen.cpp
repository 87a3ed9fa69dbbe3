#include "app/tables/current_screen.h"

#include "app/tables/host.h"

namespace mv {

std::string Current_Kind;
Screen_Content* Current_Window = nullptr;
std::string New_Window_Kind;
std::unique_ptr<Screen_Content> AltAz_Window, Clox_Window, Splash_Window, Lunations_Window,
    Planets_Window, NavPlan_Window;
Main_Window_Host* Host = nullptr;

}  // namespace mv
