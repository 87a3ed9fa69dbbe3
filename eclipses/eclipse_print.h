// The printed eclipse page: one page with a title naming the eclipse, its
// date, the instant or contact shown and the zone of its times, under it
// either the world map drawn at the page's resolution by the screen's own
// routines (the shared pens, brushes and font replaced by printer ones for
// the length of the page, greys becoming hatchings) and, for a solar
// eclipse, a legend; or the diagram as the screen shows it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/gdi.h"
#include "screens/print_job.h"
#include "screens/print_title.h"

namespace mv {

// What the eclipse page shows, on the screen and on paper: the world map
// (the whole path, or one instant or contact) or the diagram of the whole
// eclipse.
enum class Eclipse_Picture { Map, Diagram };

class cPrint_Eclipses : public Page_Printer {
 public:
  std::int32_t Padding = 0;  // taken off the width of a portrait map
  Eclipse_Picture Picture = Eclipse_Picture::Map;

  void Print_Page() override { Print_Eclipse(); }
  void Print_Eclipse();
  void Create_PatternBmp();
  void Kill_Pens_and_Brushes();
  // The title line of the selected eclipse as printed over `picture`: its
  // kind and date, the instant or contact the map shows at one instant, and
  // `zone`, the zone of the page's times; without it, the Moon Phases
  // screen's zone label where the eclipse's zone is the screen's.
  static std::string Eclipse_Title(const std::string& zone, Eclipse_Picture picture = Eclipse_Picture::Map);
  static std::string Eclipse_Title(Eclipse_Picture picture = Eclipse_Picture::Map);

 private:
  // Lays the title and the map with its legend, or the diagram, out on
  // the page as it lies; refuses a page that cannot hold them whole.
  std::string Lay_Out_Pages() override;
  void Create_Pens_and_Brushes();
  void Print_Eclipse_Map();

  Pen saved_black_, saved_red_, saved_greycc_, saved_grey99_, saved_grey66_, saved_dash3_;
  Font saved_font_;
  Brush saved_brush_cc_, saved_brush_99_, saved_brush_66_;
  Bitmap pattern_bmp_;
  bool swapped_ = false;
  // The layout: the title, where the map or the diagram stands, and the
  // legend's entries, each at its place in its row.
  struct Legend_Entry {
    const Brush* Swatch;
    std::string Label;
    std::int32_t X, Row;
  };
  Print_Title title_;
  RECT picture_{};
  std::vector<Legend_Entry> legend_;
};

// The zone text printed after the time: the Moon Phases screen's zone
// label, empty while that screen has not been made.
std::string Eclipse_Zone_Text();

// The diagram shown on the eclipse page (the map-sized area at its top
// left) stretched across `room` of a printer page from its top left corner,
// as wide as the room, or less where the room's height needs it; and the
// box it takes there (empty without a diagram).
void Draw_Eclipse_Diagram_Page(Dc& page, const RECT& room);
RECT Eclipse_Diagram_Box(const RECT& room);

// The Print command of the page below the Moon Phases table: a job with the
// page printer above (owner "EclipseMap") for the map or the diagram.
class Eclipse_Print_Command final : public Eclipse_Printing {
 public:
  void Print_Eclipse_Page(bool map) override;
};

}  // namespace mv
