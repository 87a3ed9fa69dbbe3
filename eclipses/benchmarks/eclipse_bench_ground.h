// The ground the eclipse drawing benchmarks stand on: a 1280 x 1000 screen,
// the program's drawing objects on a memory context, clock times in UT,
// and one year's eclipses listed as the Moon Phases screen lists them, one
// of them selected.
#pragma once

#include <cstdint>

#include "app/drawing/drawing_objects.h"
#include "core/time_zone.h"
#include "eclipses/eclipse_records.h"
#include "eclipses/eclipse_view.h"
#include "eclipses/lunations.h"
#include "eclipses/tests/eclipse_support.h"
#include "platform/environment.h"

namespace eclipse_bench {

struct Eclipse_Ground {
  Eclipse_Ground(std::int32_t year, std::int32_t index) {
    env.Full_CX = 1280;
    env.Full_CY = 1000;
    mv::Set_Environment(&env);
    main_dc = mv::Dc::Create_Memory();
    main_dc.Select(mv::Bitmap::Create_Rgb(10, 10));
    mv::Create_GDI_Objects(main_dc);
    mv::Init_Drawing_Metrics(main_dc);
    mv::TZ_Bias = 0;
    mv::Cell_Sheet table;
    mv::Calc_Lunations_Eclipses(eclipse_test::Source_Stand_In(year), table);
    mv::Eclipse_Index = index;
  }
  // The screen's map, as the Moon Phases screen sizes it on 1280 x 1000,
  // its drawing layer selected.
  static void Screen_Map() {
    mv::Make_Eclipse_Map_Bitmap(921, 630);
    mv::Eclipse_Map_Mem_DC().Select(mv::Eclipse_Map_Work_Bmp);
  }
  mv::Fixed_Environment env;
  mv::Dc main_dc;
};

}  // namespace eclipse_bench
