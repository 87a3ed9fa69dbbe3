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
#include <optional>
#include <string>
#include <vector>

#include "core/observer_corrections.h"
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

// What the altitude corrections are worked from: the sextant altitude, the
// observer's corrections, the body (-1 none, as the star and body table
// numbers them), its bearing (degrees) and distance (AU; km for the Moon),
// the DR latitude, and the page's switches.
struct Sight_Altitude_Case {
  float Sextant_Alt = 0;  // radians
  Observer_Corrections Observer;
  std::int32_t Body = -1;
  float Zn = 0;
  double Distance = 1;
  double DR_Lat = 0;
  bool Sun_Planet_Parallax = false, Augmentation = false, Latitude_Correction = false,
       Tabular_Refraction = false, Rounding_Errors = false;
};

// The altitude corrections as a navigator takes them from the tables, line
// by line: each correction in minutes of arc as the page shows it (a tenth,
// or a hundredth where the tables give one), each altitude in radians.
// A line without a value is empty.
struct Sight_Altitude_Working {
  float Sextant_Alt = 0;                     // to 0.1'
  std::optional<double> Index_Correction;    // minus the index error, while there is one
  std::optional<double> Dip_Correction;      // minus the dip, while there is one
  float Apparent_Alt = 0;
  double Refraction = 0;                     // to subtract
  float Refracted_Alt = 0;
  bool Body_Corrections = false;             // a Sun, Moon or planet line follows (bodies 0..11)
  double Semi_Diameter = 0;
  std::optional<double> Parallax;            // the Moon's, or the Sun's and planets' when asked
  std::optional<double> Horizontal_Parallax; // with the parallax
  std::optional<double> HP_Reduction;        // the Moon's, for the latitude (hundredths, unrounded)
  std::optional<double> SD_Augmentation;     // the Moon's (hundredths)
  std::optional<double> Rounding_Error;      // against the exact corrections (hundredths)
  float True_Alt = 0;
  double True_Zenith_Distance = 0;           // radians
  bool Moon = false;
};
Sight_Altitude_Working Work_Sight_Altitude(const Sight_Altitude_Case& c);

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
  // The sights it works from and the observer's corrections it applies:
  // the program's.
  Sight_Set& Set = Program_Sights;
  const Observer_Corrections& Observer = Program_Observer;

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
  // The run from the fix passes a pole: the page has no DR position, and so
  // no hour angle, altitude or intercept worked from one.
  bool No_DR_Position = false;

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
