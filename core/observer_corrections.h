// The observer's corrections: the sextant's index error, the dip of the
// sea horizon and the refraction's pressure and temperature factor. The
// altitude and refraction routines take them as an Observer_Corrections;
// the program keeps one instance, Program_Observer, derived from the
// settings record whenever it is loaded or its height of eye, index error,
// pressure or temperature change, and the routines without that argument
// read it at every call, so a change takes effect at the next computation.
#pragma once

namespace mv {

struct Observer_Corrections {
  // The sextant's index error, radians (settings' minutes of arc / 3437.747...).
  float Index_Error = 0;
  // Dip of the sea horizon for the height of eye, radians:
  // 1.758' * sqrt(height in metres); exactly 0 for a height of 0.
  float Horizon_Dip = 0;
  // Pressure and temperature factor of the refraction:
  // 0.28019801980198 * P(mb) / (T(C) + 273); 1 at 1010 mb and 10 C.
  float Refraction_Factor = 1;
};

// The corrections for an index error in minutes of arc, a height of eye in
// metres (a negative height counts as 0), a pressure in millibars and a
// temperature in degrees Celsius, each in single precision as the
// settings hold them.
Observer_Corrections Derive_Observer_Corrections(float index_error_min, float height_of_eye_m,
                                                 float pressure_mb, float temperature_c);

// The Main screen's label of a meridian passage, the Sun's or the Moon's,
// naming the altitude shown beside it, which holds every correction set:
// "Mer. Pass. (Sex. Alt.)" with an index error (what the sextant reads),
// else "Mer. Pass. (Obs. Alt.)" with a height of eye (the altitude above
// the sea horizon), else "Mer. Pass. (App. Alt.)".
const char* Mer_Pass_Label(const Observer_Corrections& observer);

// The program's one instance. Until the settings are loaded: no index
// error, eye at sea level, the standard atmosphere of the default settings.
extern Observer_Corrections Program_Observer;

}  // namespace mv
