#include "catalogue/catalogue_context.h"

#include <cmath>

#include "core/magnetic.h"
#include "core/navplan.h"

namespace mv {

float Catalogue_Mag_Variation(double day_number_ut, float lat_rad, float longt_rad) {
  if (!(day_number_ut >= Mag_Model_First_Day && day_number_ut < Mag_Model_End_Day)) return 0.0F;
  float var = 0.0F;
  if (!Magnetic_Variation(day_number_ut, lat_rad, longt_rad, var)) return 0.0F;
  return std::isfinite(var) ? var : 0.0F;  // "no value" reads as no variation
}

}  // namespace mv
