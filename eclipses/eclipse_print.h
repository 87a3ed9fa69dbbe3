// The printed eclipse map: one page with a title naming the eclipse, its
// date and the instant or contact shown, the world map drawn at the page's
// resolution by the screen's own routines (the shared pens, brushes and
// font replaced by printer ones for the length of the page, greys becoming
// hatchings) and, for a solar eclipse, a legend.
#pragma once

#include <cstdint>
#include <string>

#include "platform/gdi.h"
#include "screens/print_job.h"

namespace mv {

class cPrint_Eclipses : public Page_Printer {
 public:
  std::int32_t Padding = 0;  // taken off the width of a portrait map

  void Print_Page() override { Print_Eclipse(); }
  void Print_Eclipse();
  void Create_PatternBmp();
  void Kill_Pens_and_Brushes();
  // The title line of the selected eclipse as printed, the time followed
  // by `zone`; without it, by the Moon Phases screen's zone label.
  static std::string Eclipse_Title(const std::string& zone);
  static std::string Eclipse_Title();

 private:
  void Create_Pens_and_Brushes();
  void Print_Eclipse_Map();

  Pen saved_black_, saved_red_, saved_greycc_, saved_grey99_, saved_grey66_, saved_dash3_;
  Font saved_font_;
  Brush saved_brush_cc_, saved_brush_99_, saved_brush_66_;
  Bitmap pattern_bmp_;
  bool swapped_ = false;
};

// The zone text printed after the time: the Moon Phases screen's zone
// label, empty while that screen has not been made.
std::string Eclipse_Zone_Text();

// The diagram shown on the eclipse page (the map-sized area at its top
// left) stretched to `width` pixels across a printer page.
void Draw_Eclipse_Diagram_Page(Dc& page, std::int32_t width);
// The eclipse print command while the diagram is shown: printer check,
// print dialog, one page. False when nothing was printed.
bool Print_Eclipse_Diagram();

// The Print command of the page below the Moon Phases table: the map (a
// job with the page printer above, owner "EclipseMap") or the diagram.
class Eclipse_Print_Command final : public Eclipse_Printing {
 public:
  void Print_Eclipse_Page(bool map) override;
};

}  // namespace mv
