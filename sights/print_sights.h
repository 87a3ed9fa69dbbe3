// The printed sights page: a title line (DR date and time, the kind of
// position and where it lies), a table of the sights with their bodies,
// intercepts, bearings and position lines, and below it the plotting sheet
// drawn again at printer resolution over the same ground as the screen's.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "screens/print_job.h"
#include "screens/print_title.h"
#include "sights/sight_records.h"

namespace mv {

class cSights;

class cPrint_Sights final : public Page_Printer {
 public:
  // Prints the window's sights; without a window, the program's.
  explicit cPrint_Sights(cSights* window);
  void Print_Page() override { Print_Sights(); }
  // A table of more sights than the page has room for continues on
  // further pages of the document.
  bool Makes_Own_Pages() const override { return true; }
  void Print_Sights();

  // Where the steps put things (tests).
  RECT Page_Plot_Rect{};
  float Print_Scale = 0;
  std::int32_t PixelsPerMm = 4;
  std::int32_t Column_Width = 0;

 private:
  // Lays the title, the table's pages and the plotting sheet out on the
  // paper; refuses a page that cannot hold them whole.
  std::string Lay_Out_Pages() override;
  // One column of the table: the row names, or a sight's texts (row 0 its
  // number; row 4 its body, after the designation in its own font).
  struct Table_Column {
    std::array<std::string, 8> Rows;
    std::string Desig;
    bool Greek = false;
    std::int32_t Desig_Width = 0;
  };
  // The title line: the DR's date, its time and zone, and the position.
  void Lay_Out_Sights_Title();
  // The table's columns and the pages they print on.
  void Lay_Out_Sights_Table();
  void Print_Sights_Table(std::size_t page);
  // The top of the table's row (0 the sights' numbers, 8 the first below).
  std::int32_t Table_Row_Top(int row) const;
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
  Print_Title title_;
  std::vector<Table_Column> columns_;
  std::vector<std::int32_t> pitch_;                // room of each column up to the next
  std::vector<std::int32_t> reach_;                // what each column's texts reach
  std::vector<std::vector<std::int32_t>> pages_;   // the columns of each page
  Pen dotted_, thick_;
  RECT plot_rect_{};        // where the plotting sheet stands, on the page
  std::int32_t plot_page_ = 0;  // below the table's first page, or on one after the table's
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
  // Scales the calculation to the page's width, or its length where that
  // is shorter; refuses a page on which it would be too small to read.
  std::string Lay_Out_Pages() override;
  void Dimension_Page();
  void Print_Astronomical_Data(bool show);
  RECT Map(const RECT& r) const;
  POINTAPI Map(std::int32_t x, std::int32_t y) const;

  cSightCalc* window_;
  Font bold_std_;
};

}  // namespace mv
