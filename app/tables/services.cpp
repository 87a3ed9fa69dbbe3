#include "app/tables/services.h"


#include "platform/service_slot.h"

namespace mv {

namespace {

// Every slot that only the program's parts can fill, by name, with the
// harmless thing it does until then.
template <class Visit>
void Each_Slot(Shell_Services& s, Visit&& v) {
  v(s.Edit_Active, "Edit_Active", [] { return false; });
  v(s.Edit_End, "Edit_End", [] {});
  v(s.Edit_Abandon, "Edit_Abandon", [] {});
  v(s.Edit_Text_Empty, "Edit_Text_Empty", [] { return true; });
  v(s.Edit_KeyPress, "Edit_KeyPress", [](int&) {});
  v(s.Cell_Edit_Start_Append, "Cell_Edit_Start_Append", [] {});
  v(s.Cell_Edit_Start_Replace, "Cell_Edit_Start_Replace", [](int) {});
}

Shell_Services Defaults() {
  Shell_Services s;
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
