// The year's eclipses as the Moon Phases screen, the eclipse panel, the
// world map, the plan diagrams and the printout read them: one record per
// eclipse with its seven instants, and for a solar eclipse the Moon's shadow
// geometry at greatest eclipse and at the six contacts.
//
// Instants are days since J2000.0 in universal time; an event whose JD is 0
// does not occur. Solar geometry is in kilometres, lunar in radians.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/earth_figure.h"
#include "core/positions.h"
#include "platform/conventions.h"

namespace mv {

// One instant of an eclipse. A solar eclipse uses only JD and Text; the
// other fields are the lunar geometry at JD (see lunar_eclipse.h).
struct Eclipse_Event {
  double JD = 0;            // days since J2000.0, UT; 0: the event does not occur
  double Inner_Radius = 0;  // angular radius of the umbra at the Moon, radians
  double Outer_Radius = 0;  // angular radius of the penumbra, radians
  double Body_Radius = 0;   // the Moon's angular semidiameter, radians
  double Shadow_Dec = 0;    // declination of the shadow centre, radians
  double Shadow_GHA = 0;    // Greenwich hour angle of the shadow centre, radians
  double Dec_Offset = 0;    // Moon's declination - Shadow_Dec
  double GHA_Offset = 0;    // Shadow_GHA - Moon's GHA
  double Separation = 0;    // Moon's centre from the shadow centre, radians
  double Dec_Rate = 0;      // rate of Dec_Offset, radians per day
  double GHA_Rate = 0;      // rate of GHA_Offset, radians per day
  std::string Text;         // local clock time "HH:mm:ss" of an occurring event
  VBool Is_Maximum = VB_FALSE;  // the greatest-eclipse event of a lunar eclipse
};

// Indexes of Eclipse_Data::Events, in time order.
inline constexpr int Event_Pen_In = 0;     // first contact with the penumbra
inline constexpr int Event_Umb_In = 1;     // first contact with the umbra
inline constexpr int Event_Total_In = 2;   // start of the total (solar: internal) phase
inline constexpr int Event_Greatest = 3;   // greatest eclipse
inline constexpr int Event_Total_Out = 4;  // end of the total phase
inline constexpr int Event_Umb_Out = 5;    // last contact with the umbra
inline constexpr int Event_Pen_Out = 6;    // last contact with the penumbra

// One eclipse. Without an umbral phase Events[1].JD is 0, without a total
// phase Events[2].JD is 0; Events[5] and Events[4] are then not used.
struct Eclipse_Data {
  double Phase_JD = 0;         // refined new moon (solar) or full moon (lunar), UT
  Eclipse_Event Events[7];     // see the Event_ indexes
  std::string Date_Text;       // " of 21st Jun '01", local date of greatest eclipse
  VBool Is_Solar = VB_FALSE;   // True: solar eclipse (new moon)
  // What the year's list calls it: "Total Solar Eclipse", "Annular Solar
  // Eclipse", "Penumbral Lunar Eclipse", ...; the panel and the printed
  // title name it by this one answer.
  std::string Kind;
  // The zone, minutes (local = UT + Zone), of the texts of the events and
  // the date: the one in force at greatest eclipse (Eclipse_Zone).
  std::int32_t Zone = 0;
};

// The Moon's shadow at one instant.
struct Shadow_Elements {
  Body_Position Sun;           // distance in AU
  Body_Position Moon;          // distance in km
  double Axis_Distance = 0;    // Earth's centre from the shadow axis, km
  double Umbra_Length = 0;     // Moon to the umbral vertex, km
  double Axis_Angle = 0;       // position angle of the Moon from the Sun, (0, 2 pi], north 2 pi
  double Penumbra_Radius = 0;  // penumbral cone at the Earth's distance from the Moon, km
  double Umbra_Radius = 0;     // umbral (antumbral) cone at the Earth's near surface, km, >= 0
};

// The shadow at greatest eclipse and at the six contacts of a solar eclipse.
struct Solar_Circumstances {
  Shadow_Elements Max;
  Shadow_Elements PenIn, PenOut, UmbIn, UmbOut, TotalIn, TotalOut;
};

// The year's eclipses in time order, solar and lunar mixed. Empty when the
// year has none.
inline std::vector<Eclipse_Data> Eclipse_Records;
// While the list is built: the next free element. Afterwards: the selected
// eclipse (0 after each computation), which the panel changes. Readers check
// it against Eclipse_Records.size(), which may be 0.
inline std::int32_t Eclipse_Index = 0;
// The solar shadow records, one per element of Eclipse_Records by index
// (elements of lunar eclipses hold nothing meaningful). Never shorter than
// Eclipse_Records.
inline std::vector<Solar_Circumstances> Eclipse_Shadows;

// Constants of the shadow geometry.
inline constexpr double Moon_Radius_Km = 1737.92808633851;
inline constexpr double AU_Km = 149597870.0;

}  // namespace mv
