/*
 * Adapts the shell's command interface to the voyage code. The object behind it holds no fields of
 * its own: a call goes straight on to a free function in mv or to the plan screen, and the result
 * comes back unchanged. Voyage_Plan_Commands hands out the single shared instance.
 */
#include "voyage/voyage_services.h"

#include <cstdint>

#include "voyage/clocks.h"
#include "voyage/nav_plan_screen.h"
#include "voyage/plan_cell_edit.h"
#include "voyage/ship_time.h"
#include "voyage/undo.h"
#include "voyage/voyage_files.h"

namespace mv {

namespace {

class Plan_Answers final : public Voyage_Commands {
 public:
  // The mv:: prefix matters here and below: without it the name would find this member first and
  // the call would recurse.
  bool Load_Voyage_File(const std::string& path) override { return mv::Load_Voyage_File(path); }
  bool Load_Default_Plan_At_Start(const std::string& path) override { return mv::Load_Default_Plan_At_Start(path); }
  std::string Open_Voyage_Dialog() override { return mv::Open_Voyage_Dialog(); }
  bool Save_Voyage_File() override { return mv::Save_Voyage_File(); }
  bool Save_Voyage_As() override { return mv::Save_Voyage_As(); }
  bool New_Plan_Asking() override {
    // With no plan screen the answer is false and nothing is asked.
    cNavPlan* s = NavPlan_Screen();
    return s && s->mnuNewPlan();
  }
  void Undo_Init() override { mv::Undo_Init(); }
  void Undo_Undo() override { mv::Undo_Undo(); }
  void Undo_Redo() override { mv::Undo_Redo(); }
  void Undo_Start_Afresh() override { mv::Undo_Start_Afresh(); }
  void Paint_Speed() override {
    if (cNavPlan* s = NavPlan_Screen()) s->Paint_Speed();
  }
  void Clox_Calculate_Ship_Time() override { mv::Clox_Calculate_Ship_Time(); }
  void Clox_Apply_To_Voyage_Plan() override { mv::Clox_Apply_To_Voyage_Plan(); }
  void Clox_Take_Ship_Time_From_Plan() override { mv::Clox_Take_Ship_Time_From_Plan(); }
  bool Ship_Time_Unapplied() override { return mv::Ship_Time_Unapplied(); }
  void Ship_Time_Let_Go() override { mv::Clox_Let_Ship_Time_Go(); }
  void Cell_Edit_Start_Append() override { mv::Cell_Edit_Start_Append(); }
  void Cell_Edit_Start_Replace(int key_ascii) override {
    // Keeps 16 bits: 65 passes unchanged, but 65601 would arrive as 65.
    std::int16_t key = static_cast<std::int16_t>(key_ascii);
    mv::Cell_Edit_Start_Replace(key);
  }
};

}  // namespace

Voyage_Commands& Voyage_Plan_Commands() {
  // Built on the first call and kept until exit, so callers may hold the reference.
  static Plan_Answers answers;
  return answers;
}

}  // namespace mv
