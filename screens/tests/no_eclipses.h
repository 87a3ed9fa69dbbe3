// The Moon Phases screen without the eclipse code, for the screens' own
// tests: its table stays one empty row and there is no page below it.
#pragma once

#include "screens/general_form.h"

namespace mv::test {

class No_Eclipses : public Lunations_Page {
 public:
  void Fill_Table(const cGeneralForm&, Cell_Sheet& table) override { table.clear(); }
  std::int32_t Page_Height() override { return 0; }
  std::int32_t Panel_Right() override { return 0; }
  void Draw(Dc&, const RECT&, long, long) override {}
  void Mouse_Down(long, long) override {}
  void Mouse_Up(long, long) override {}
  void Drag(long, long) override {}
};

}  // namespace mv::test
