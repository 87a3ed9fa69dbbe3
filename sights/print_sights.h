// The printed sights page: a title line (DR date and time, the kind of
// position and where it lies), a table of the sights with their bodies,
// intercepts, bearings and position lines, and below it the plotting sheet
// drawn again at printer resolution over the same ground as the screen's.
#pragma once

#include <cstdint>

#include "screens/print_job.h"
#include "sights/sight_records.h"

namespace mv {

class cSights;

class cPrint_Sights final : public Page_Printer {
 public:
  // Prints the window's sights; without a window, the program's.
  explicit cPrint_Sights(cSights* window);
  void Print_Page() override { Print_Sights(); }
  void Print_Sights();

  // Where the steps put things (tests).
  RECT Page_Plot_Rect{};
  float Print_Scale = 0;
  std::int32_t PixelsPerMm = 4;
  std::int32_t Column_Width = 0;

 private:
  void Print_Sights_Title();
  void Print_Sights_Table();
  void Dimension_Sights_Page();
  void Print_Plot_Frame();
  std::int32_t Print_Plot_Graticule();
  void Print_Position_Lines();
  void Print_Arrow(double direction, POINTAPI foot, std::int32_t x, std::int32_t y, bool twice, std::int32_t l);
  void Print_Fix_Marks();
  void Print_Confidence_Ellipse();

  cSights* window_;
  const Sight_Set& set_;
  std::int32_t char_h_ = 13, char_w_ = 7, last_sight_ = 6;
  Pen dotted_, thick_;
};

class cSightCalc;

// The worked calculation on paper: the window's labels, values and ruled
// lines in the same places, scaled to the printable width right of a 10 mm
// margin and below a 20 mm one, under the heading "Sight " and its number.
class cPrint_SightCalc final : public Page_Printer {
 public:
  explicit cPrint_SightCalc(cSightCalc* window) : window_(window) {}
  void Print_Page() override { Print_SightCalc(); }
  void Print_SightCalc();

  std::int32_t PixelsPerMm = 4, LeftMargin = 40, TopMargin = 80;

 private:
  void Dimension_Page();
  void Print_Astronomical_Data(bool show);
  RECT Map(const RECT& r) const;
  POINTAPI Map(std::int32_t x, std::int32_t y) const;

  cSightCalc* window_;
  Font bold_std_;
};

}  // namespace mv
