// The real catalogue at a fixed time and place, with the program's drawing
// objects made on an off-screen main-window context: the ground for the
// chart-drawing tests and benchmarks.
#pragma once

#include <cstdlib>
#include <string>

#include "app/drawing/body_glyphs.h"
#include "app/drawing/drawing_objects.h"
#include "atlas/atlas_geometry.h"
#include "atlas/chart_drawing.h"
#include "catalogue/altaz_rows.h"
#include "catalogue/catalogue_context.h"
#include "catalogue/catalogue_startup.h"
#include "catalogue/data_tables.h"
#include "catalogue/star_body_table.h"
#include "catalogue/star_catalogue.h"
#include "catalogue/tests/fixed_catalogue_context.h"
#include "platform/gdi.h"

namespace mv::atlas_test {

// 2026 January 1, 0h UT: JD 2461041.5, as days since J2000.0.
inline constexpr double Test_Day = 2461041.5 - 2451545.0;
// The ship at 50 N, 4 W.
inline constexpr float Test_Lat = static_cast<float>(50.0 / Deg_Per_Rad);
inline constexpr float Test_Longt = static_cast<float>(-4.0 / Deg_Per_Rad);

inline Dc& Main_Dc() {
  static Dc dc;
  return dc;
}

// Drawing objects once per process; the catalogue loaded and computed to
// the background limit; the atlas state at its defaults on a chart area of
// width x height.
inline bool Atlas_Ready(std::int32_t width, std::int32_t height, std::string* error) {
  static bool gdi = false;
  if (!gdi) {
    Dc& dc = Main_Dc();
    dc = Dc::Create_Memory();
    dc.Select(Bitmap::Create_Rgb(10, 10));
    LOGFONT lf;
    lf.lfHeight = -11;
    lf.lfWeight = 400;
    Set_Face_Name(lf, "MS Sans Serif");
    dc.Select(Font::Create(lf));
    Create_GDI_Objects(dc);
    Init_Drawing_Metrics(dc);
    Create_Icon_Bitmaps();
    gdi = true;
  }
  Set_Data_Library_Folder(MV_LIBRARY_FOLDER);
  static testing_support::Fixed_Catalogue_Context context(Test_Day, Test_Lat, Test_Longt);
  Catalogue_Services.Bind(&context);
  if (Star_Table_Upper_Bound() == 0) {
    Initialise_Catalogue_Arrays();
    if (!Catalogue_Startup_Load(error)) return false;
  }
  Atlas_Initialise_State();
  // The digit "0" of the main window's font (the shared metrics' names
  // are the other way round).
  Atlas_Digit_W = Text_Height;
  Atlas_Text_H = Digit_Width;
  Atlas_Client_Width = width;
  Atlas_Client_Height = height + 30;
  Atlas_Configure_Chart(width, height, 30);
  Atlas_Initial_Equatorial_Frame();
  if (!Ensure_Plot_Stars_Loaded()) return false;
  Create_Atlas_Chart_Bitmap();
  return true;
}

// Saves the shown middle third of the chart where the test run keeps its
// pictures.
inline void Save_Shown_Part(const std::string& name) {
  const char* dir = std::getenv("MARIVANE_ARTEFACTS");
  if (!dir || !*dir) return;
  std::int32_t w = Atlas_Bmp_Width / 3, h = Atlas_Bmp_Height / 3;
  Bitmap shot = Bitmap::Create_Rgb(w, h);
  Dc dc = Dc::On_Bitmap(shot);
  dc.Bit_Blt(0, 0, w, h, Atlas_DC, Atlas_Rest_X, Atlas_Rest_Y, SRCCOPY);
  shot.Save_Png(std::string(dir) + "/" + name);
}

}  // namespace mv::atlas_test
