#include "app/tables/current_screen.h"

#include "app/tables/host.h"

namespace mv {

std::string Current_Kind;
Screen_Content* Current_Window = nullptr;
std::string New_Window_Kind;
std::unique_ptr<Screen_Content> AltAz_Window, Clox_Window, Splash_Window, Lunations_Window,
    Planets_Window, NavPlan_Window;
Main_Window_Host* Host = nullptr;

std::function<std::unique_ptr<Screen_Content>()> Make_General_Form = [] {
  return std::unique_ptr<Screen_Content>(new Empty_Screen(New_Window_Kind));
};
std::function<std::unique_ptr<Screen_Content>()> Make_NavPlan_Form = [] {
  return std::unique_ptr<Screen_Content>(new Empty_Screen("NavPlan"));
};

void Empty_Screen::Load() { Current_Kind = kind_; }

}  // namespace mv
