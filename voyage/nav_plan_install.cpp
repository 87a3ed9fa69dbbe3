// The voyage-plan screen joins the program: the shell makes it when the
// Screen menu's "&Voyage" is first chosen, and the code that changes the
// plan elsewhere reaches it by plain calls (voyage/plan_screen.h). What the
// hover help asks of its band is answered here.
#include "app/editor/editor.h"
#include "app/hover/main_hover.h"
#include "app/shell/editor_install.h"
#include "voyage/plan_cell_edit.h"
#include "app/shell/shell.h"
#include "core/navplan.h"
#include "voyage/nav_plan_screen.h"
#include "voyage/plan_texts.h"
#include "voyage/undo.h"

namespace mv {

std::unique_ptr<Screen_Content> NavPlan_Screen_Maker::Make_Screen() {
  auto* canvas = dynamic_cast<Dates_Canvas*>(Main_Edit_Form());
  return std::unique_ptr<Screen_Content>(new cNavPlan(canvas));
}

namespace {

// What the hover help asks of the band above the table.
class Plan_Screen_Hover final : public Plan_Hover_Source {
 public:
  RECT Etd_DTG_Zone() const override { return NavPlan_Screen() ? NavPlan_Screen()->EtdDates.MyDTGzone() : RECT{}; }
  bool Etd_Disabled() const override { return NavPlan_Screen() && NavPlan_Screen()->EtdDates.MyDateIsDisabled(); }
  bool Eta_Disabled() const override { return NavPlan_Screen() && NavPlan_Screen()->EtaDates.MyDateIsDisabled(); }
  RECT Speed_Zone() const override { return NavPlan_Screen() ? NavPlan_Screen()->MySpeedZone() : RECT{}; }
};

}  // namespace

Plan_Hover_Source& Plan_Screen_Hover_Source() {
  static Plan_Screen_Hover source;
  return source;
}

}  // namespace mv
