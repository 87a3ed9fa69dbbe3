// The worked calculation of one sight ("Manual Calculation"): the sight of
// the Sights window reduced the way a navigator works it by hand with a
// nautical almanac and tables, line by line on a fixed page of 800 x 535
// pixels: the DR run up from the original position, the altitude
// corrections, GHA, LHA and declination at the whole hour plus increments
// and v and d corrections, the zenith distances and intercept, azimuth by
// the A, B, C method and the observed position. Values are rounded to 0.1'
// where the tables would give them, so the figures agree with a hand
// calculation rather than with the program's own reduction.
//
// The page model: labels sTxt/rTxt 0..67, values sDat/rDat 0..69, 30 ruled
// segments. Line i pairs label i with value i for i = 0..62; 63..69 are
// the heading items.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "magvar/records.h"
#include "platform/gdi.h"
#include "platform/window.h"
#include "sights/sight_records.h"

namespace mv {

class cPrint_Gateway;

struct Sight_Calc_Page {
  std::array<RECT, 68> rTxt{};
  std::array<std::string, 68> sTxt;
  std::array<RECT, 70> rDat{};
  std::array<std::string, 70> sDat;
  std::array<std::array<std::int32_t, 4>, 30> Lines{};
};

// The page's fixed layout (labels, rectangles, segments).
void Prepare_Layout(Sight_Calc_Page& page);

class cSightCalc {
 public:
  cSightCalc();
  ~cSightCalc();
  cSightCalc(const cSightCalc&) = delete;
  cSightCalc& operator=(const cSightCalc&) = delete;

  // Switches, kept from one opening to the next.
  bool UseClarke = true, ShowAstronomicalData = false, UseSunPlanetParallax = false,
       UseAugmentation = false, UseLatitudeCorrection = false, DRbyMercator = true,
       ObsByMercator = false, ShowRoundingErrors = false, UseTabularRefraction = false;
  std::int32_t WidthN = 10, WidthS = 10, WidthE = 14, WidthW = 12;
  std::int32_t LastSightIndex = 6;
  // The sights it works from: the program's set.
  Sight_Set& Set = Program_Sights;

  // The computation.
  void Calc_Data();
  void Calc_DR();
  void Calc_GHA(std::int32_t body);
  double Calc_Sight(std::int32_t body, float zn, double dist);
  float Calc_ABC_values(double dec, double& lha);
  void Calc_Sight_ITP(float intercept, float zn);
  void Draw_Text();

  // The sight shown: 0-based (the box holds 1..N + 1).
  std::int32_t MySightNo() const { return sight_no_ - 1; }
  void MySightNo(std::int32_t v);
  void Trigger_ReCalc() { Calc_Data(); }

  void Form_Load();
  void Form_Unload();
  bool Loaded() const { return loaded_; }
  Window& window() { return win_; }

  // The print job while the window prints (null otherwise), and the
  // window's answer to the job's question who it is: "SightCalc".
  std::unique_ptr<cPrint_Gateway> MyPrinter;
  void MyPrinter_WhoAreYou(std::string& Owner) const { Owner = "SightCalc"; }
  // Typed into the sight-number box: digits, "+" and "-".
  void SightNo_KeyPress(int key_ascii);

  Sight_Calc_Page Page;
  Bitmap PageBitmap;
  static constexpr RECT PageRect{0, 0, 800, 535};

  // Working values (radians, days since J2000.0 UT, minutes of arc).
  double OriginLat = 0, OriginLong = 0, OriginCourse = 0, OriginSpeed = 0, OriginTime = 0;
  std::int32_t OriginWaypoint = 0;
  double OriginMerParts = 0, SightTime = 0, DeadReckonLat = 0, DeadReckonLong = 0,
         DeadReckonMerParts = 0, ITPLat = 0, ITPLong = 0, ITPMerParts = 0;

 private:
  void Build_Menus();
  void Set_Menus();
  float Mer_Parts(double lat) const;
  std::int32_t Hemisphere_Edge(std::int32_t edge, const std::string& text) const;

  Window win_;
  bool loaded_ = false;
  std::int32_t sight_no_ = 1;
};

// The window while it is open; null otherwise.
cSightCalc* Sight_Calc_Form();
// Opens the window (made on first use) and shows the sight `index`.
void Open_Sight_Calc();
// Unloads and releases it.
void Unload_Sight_Calc();

}  // namespace mv
