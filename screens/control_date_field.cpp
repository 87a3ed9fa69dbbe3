#include "screens/control_date_field.h"

#include "app/tables/table_layout.h"

namespace mv {

Control_Date_Field::Control_Date_Field(Dates_Canvas* canvas) : canvas_(canvas) {
  c_.Canvas = canvas;
  c_.DateChange = [this](double& jd) {
    if (DateChange) DateChange(jd);
  };
  c_.CalenderChg = [this](bool& julian) {
    if (CalenderChg) CalenderChg(julian);
  };
  c_.TZChange = [this](std::int32_t& bias) {
    if (TZChange) TZChange(bias);
  };
}

void Control_Date_Field::Set_HotSpots() { c_.Set_HotSpots(Main_HotSpot_Rects); }

}  // namespace mv
