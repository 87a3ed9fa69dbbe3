// The plotting sheet of the Sights window: a white sheet centred on the
// dead-reckoning position of the sights, drawn at a scale in pixels per
// second of arc, with the scale bar and the latitude and longitude ticks at
// its edges, the DR mark, every used sight's intercept and position line
// with the name of its body, the fix with its mark and the confidence
// ellipse. The sheet is redrawn whole on every change; this file draws it
// into a device context with the sheet's bitmap selected and reports where
// the fix lies, and the window (or the printed page) shows the result.
//
// Sheet coordinates: x to the east (right), y to the south (down), origin
// at the sheet's top-left corner; the DR position at the centre. Distances
// in radians of arc become pixels by x 206264.806247096 x the scale.
#pragma once

#include <cstdint>
#include <string>

#include "platform/gdi.h"
#include "sights/sight_fix.h"
#include "sights/sight_records.h"

namespace mv {

// The limits of the scale (pixels per second of arc): 128/3600 and
// 65536/3600.
inline constexpr float Plot_Scale_Min = 0.035555556F;
inline constexpr float Plot_Scale_Max = 18.2044444F;

struct Plot_Sheet {
  std::int32_t W = 0;  // width of the sheet (the right edge of its place in the window)
  std::int32_t H = 0;  // height
  float Plot_Scale = Initial_Plot_Scale;
  std::int32_t Plot_Decimals = 1;  // decimals of the minutes in the DR labels
  Line_Table Lines;
  // Results of the last Plot_Position_Lines.
  std::int32_t Used = 0;       // sights plotted
  float DLat = 0, DDep = 0;    // the fix from the DR, radians (north, east)
  float Fix_Lat = 0, Fix_Longt = 0;  // the fix, radians (east positive)
  bool Has_Ellipse = false;
  float Ellipse_A = 0, Ellipse_B = 0, Ellipse_Theta = 0;  // minutes of arc, radians
  // The set has no DR at its time (Sight_DR_Known): no line is
  // plotted from it and there is no fix.
  bool No_Position = false;
};

// The graticule step in minutes of arc for a scale, and the decimals of
// the DR labels that go with it (2 below 0.75', else 1).
float Calc_Graticule_Scale(float plot_scale, std::int32_t& decimals);

// The DR labels of a sheet: the set's DR latitude and longitude with that
// many decimals of the minutes. When the sights have no DR position
// (Sight_DR_Known): no latitude, and the words of the DR warning in place
// of the longitude.
struct DR_Label_Texts {
  std::string Lat, Longt;
};
DR_Label_Texts DR_Labels(const Sight_Set& set, std::int32_t decimals);

// Clears the sheet (white) and draws the DR mark, the frame, the scale bar,
// the edge ticks and the DR labels of the set's DR. `dc` has the sheet's
// bitmap selected. Where the sights have no DR position (Sight_DR_Known),
// the frame and the words that say so alone: no DR mark, scale or ticks.
void PreparePlot(Plot_Sheet& sheet, const Sight_Set& set, Dc& dc);

// Scale bar and ticks (part of PreparePlot).
void Calc_Scale(Plot_Sheet& sheet, const Sight_Set& set, Dc& dc);

// The whole sheet: PreparePlot, every sight in use with its intercept,
// label, position line and arrow heads, the ellipse when three or more
// sights cut well, and the fix mark. Fills the sheet's results. A set with
// no DR position gets the bare sheet and no fix.
void Plot_Position_Lines(Plot_Sheet& sheet, const Sight_Set& set, Dc& dc);

// The fix at the DR plus the offsets (radians north and east): latitude
// reflected beyond a pole, longitude by mid-latitude and kept in -pi..pi.
void Calc_Final_Position(float dr_lat, float dr_longt, float dlat, float ddep, float& lat,
                         float& longt);

// The two ends of a position line through the foot (xf, yf) at `direction`
// (radians, taken in the half-turn (pi, 2pi]), clipped to the sheet with
// 10-pixel margins: the western end first.
void Position_Line_Ends(std::int32_t w, std::int32_t h, std::int32_t xf, std::int32_t yf,
                        double direction, POINTAPI& p1, POINTAPI& p2);

// The same within the margins m (left, top, right, bottom); a direction
// of exactly 3pi/2 is east-west, 0, pi or 2pi north-south.
void Clip_Position_Line(const RECT& m, std::int32_t xf, std::int32_t yf, double direction,
                        POINTAPI& p1, POINTAPI& p2);

// The label of a plotted sight: a star with a designation but no proper
// name shows the designation and the constellation's abbreviation, any
// other body its name.
void Plot_Label_Texts(const Sight_Candidate& c, std::string& name, std::string& desig);
// Top-left of the name part of a label beside the foot (xf, yf) of an
// intercept in direction a (radians): w1 the width of the name, w2 that of
// the designation and a blank (drawn left of the name).
POINTAPI Plot_Label_Origin(double a, std::int32_t xf, std::int32_t yf, std::int32_t w1, std::int32_t w2,
                           std::int32_t ch, std::int32_t cw);

}  // namespace mv
