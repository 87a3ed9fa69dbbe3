// The printed star chart: one page showing what the atlas window shows (at
// zoom 1 the whole chart fitted to the page, above it the part visible in
// the window), in black on white: title, grid, bodies, stars as black
// discs, designations, names, guide lines and constellation names, each
// where the window draws it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "screens/print_job.h"
#include "screens/print_title.h"

namespace mv {

class cPrint_StarPlot : public Page_Printer {
 public:
  void Print_Page() override { Print_Atlas(); }
  void Print_Atlas();

  // Colour, normally the printer's; tests set it.
  bool Colour = true;
  // The date line of the title (the atlas window's date), and its calendar.
  SYSTEMTIME Title_Date{};
  bool Title_Julian = false;

  // A chart-bitmap point to its page position.
  void pConvert(std::int32_t& x, std::int32_t& y) const;
  // Equatorial view: the page column of a right ascension and the page row
  // of a declination (radians), placed as a star there is placed.
  std::int32_t Page_X_Of_RA(double ra) const;
  std::int32_t Page_Y_Of_Dec(double dec) const;

 private:
  // Lays the page out for the paper as it lies: the title, the chart's
  // place and scales; refuses a page too small for the chart's grid and
  // labels.
  std::string Lay_Out_Pages() override;
  void Print_Mercator_Grid();
  void Print_Spherical_Grid();
  void Print_Planet_Glyphs();
  void Print_Stars();
  void Print_Desigs();
  void Print_Names();
  void Print_Constellation_Guides();
  void Print_Constellation_Names();
  // A label at (x, y), or moved against the edge of the chart it would
  // reach past.
  void Text_On_Page(std::int32_t x, std::int32_t y, const std::string& text);
  void pMoveTo(std::int32_t x, std::int32_t y);
  void pLineTo(std::int32_t x, std::int32_t y);
  // Calls draw(x) at a page x and at its copies one turn of RA further right.
  template <class F>
  void Repeat(std::int32_t x, F draw) const;

  std::int32_t pLeftOffset = 0, pChartTop = 0, pCentreX = 0, pHalfBmpW = 0, pHalfBmpH = 0;
  float ZoomScaleX = 0, ZoomScaleY = 0, CircleScale = 0;
  std::int32_t pPoleX = 0, pPoleY = 0;
  Print_Title head_, below_;
};

// The chart's page printer for the printer chosen in the print dialog
// (its colour mode) and the atlas's date.
std::unique_ptr<Page_Printer> Make_Atlas_Page_Printer();

}  // namespace mv
