#include "core/observer_corrections.h"

#include <algorithm>
#include <cmath>

#include "platform/conventions.h"

namespace mv {

Observer_Corrections Program_Observer;

Observer_Corrections Derive_Observer_Corrections(float index_error_min, float height_of_eye_m,
                                                 float pressure_mb, float temperature_c) {
  Observer_Corrections c;
  c.Index_Error = static_cast<float>(index_error_min / ArcMin_Per_Rad);
  c.Horizon_Dip = static_cast<float>(1.758 * std::sqrt(std::max(0.0F, height_of_eye_m)) / ArcMin_Per_Rad);
  c.Refraction_Factor =
      static_cast<float>(pressure_mb * 0.28019801980198 / (static_cast<double>(temperature_c) + 273.0));
  return c;
}

const char* Mer_Pass_Label(const Observer_Corrections& observer) {
  if (observer.Index_Error != 0) return "Mer. Pass. (Sex. Alt.)";
  if (observer.Horizon_Dip != 0) return "Mer. Pass. (Obs. Alt.)";
  return "Mer. Pass. (App. Alt.)";
}

}  // namespace mv
