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

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/dead_reckoning.h"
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
  std::optional<double> Semi_Diameter;       // the Sun's and the Moon's limbs; a planet is a point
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

// The DR run from the original position to the time of the sight, as the
// page works it: the run time and distance to a tenth, dLat, and dLong by
// meridional parts or by plane sailing. Angles in radians, differences in
// minutes of arc.
struct Sight_DR_Case {
  double Sight_Time = 0;  // days since J2000.0, UT
  DR_Settings DR;         // the fix, course, speed and mode
  const std::vector<Way_Point>* Plan = nullptr;  // the waypoints, for mode 2
  Plan_Header Plan_Times;                         // their departure and arrival
  bool By_Mercator = true, Clarke = true;
};
struct Sight_DR_Working {
  std::int32_t Mode = 0;
  double Origin_Time = 0, Origin_Lat = 0, Origin_Long = 0, Origin_Course = 0, Origin_Speed = 0;
  std::int32_t Origin_Waypoint = 0;
  double Origin_Mer_Parts = 0;
  double Run_Time = 0, Distance_Run = 0;  // hours; miles
  // The track is more than a year from its fix: it is not run, and the DR
  // is the fix, as the sights take it.
  bool Track_Expired = false;
  // The dead reckoning has no position at the sight's time (a track run
  // past a pole, a plan past a leg that cannot be sailed): no DR position,
  // nothing worked from one.
  bool No_Position = false;
  // Past a gap in the plan there is no run either: the origin is the last
  // place the plan reaches, and no leg is sailed on from it.
  bool No_Run = false;
  // Where the plan places the ship nowhere (none of its rows has a
  // position, or before the departure its first row has none) there is
  // no origin either: no time, place or waypoint to work from.
  bool No_Origin = false;
  // Before the plan's departure or after its arrival the plan holds the
  // ship at its first or last waypoint, as the Sights window takes it: no
  // run, the DR is that waypoint.
  enum class Plan_Hold { None, Before_Departure, After_Arrival };
  Plan_Hold Held = Plan_Hold::None;
  double dLat = 0;
  double Lat = 0, Mer_Parts = 0;
  // Plane sailing: the departure and the cosine of the mean latitude.
  float Departure = 0, Cos_Mean_Lat = 1;
  double DMP = 0;
  double dLong = 0;
  double Long = 0;
};
Sight_DR_Working Work_Sight_DR(const Sight_DR_Case& c);

// GHA and declination at the whole hour, the increment and the v and d
// corrections, and LHA from the DR longitude; with the data behind them.
struct Sight_Hour_Angle_Working {
  bool Star = false, Sun = false;
  double GHA0 = 0, Dec0 = 0;
  double Increment = 0;        // radians
  double SHA = 0;              // a star's
  double v_Correction = 0;     // minutes, the Moon's and planets'
  double GHA = 0, LHA = 0;
  std::optional<double> d_Correction;  // minutes, when there is one
  double Dec = 0;
  double Distance = 1;         // at the time of the sight (AU; km for the Moon)
  // The astronomical data.
  double Delta_T = 0, DPsi = 0, DEps = 0, Eps = 0, GAST = 0, RA = 0, Apparent_Dec = 0;
};
class Sight_Star_Source;
Sight_Hour_Angle_Working Work_Sight_Hour_Angle(std::int32_t body, double ut, double dr_long,
                                               const Sight_Star_Source& stars);

// The azimuth by the A, B, C tables: A named opposite the latitude unless
// the hour angle lies between 90 and 270 degrees, B named like the
// declination, C their sum; the bearing from C, the azimuth Zn (degrees).
struct Sight_Azimuth_Working {
  bool On_Meridian = false;
  float A = 0, B = 0, C = 0;
  bool A_North = false, B_North = false, East = false;
  double Bearing = 0;  // degrees from north or south, towards east or west
  float Zn = 0;
};
// The hour angle is brought into 0..2 pi.
Sight_Azimuth_Working Work_Sight_Azimuth(double dr_lat, double dec, double& lha);

// The intercept's run from the DR position to the intercept terminal point.
struct Sight_ITP_Working {
  double dLat = 0, Lat = 0;
  double Mer_Parts = 0, DR_Mer_Parts = 0, DMP = 0;  // by Mercator
  float Departure = 0, Cos_Mean_Lat = 1;           // by plane sailing
  double dLong_Plane = 0;                           // departure over cosine, unrounded
  double dLong = 0, Long = 0;
};
Sight_ITP_Working Work_Sight_ITP(float intercept, float zn, double dr_lat, double dr_long, double dr_mer_parts,
                                 bool by_mercator, bool clarke);

// The whole calculation of one sight: what it is worked from, and the record.
struct Sight_Working_Case {
  Sight_Data Sight;
  std::int32_t Body = -1;
  Observer_Corrections Observer;
  DR_Settings DR;
  const std::vector<Way_Point>* Plan = nullptr;
  Plan_Header Plan_Times;
  bool Clarke = true, DR_By_Mercator = true, Obs_By_Mercator = false;
  bool Sun_Planet_Parallax = false, Augmentation = false, Latitude_Correction = false,
       Tabular_Refraction = false, Rounding_Errors = false;
};
struct Sight_Working {
  Sight_DR_Working DR;
  // Worked past the DR when the sight has data and a DR position:
  bool Worked = false;
  bool Has_Body = false;       // the hour angle onwards; without, the altitude as for a star
  Sight_Hour_Angle_Working Hour_Angle;
  double Calculated_ZD = 0;    // radians
  Sight_Azimuth_Working Azimuth;
  Sight_Altitude_Working Altitude;
  float Intercept = 0;         // minutes, towards positive
  double Total_Rounding_Error = 0;  // minutes, against the program's reduction
  Sight_ITP_Working ITP;
};
Sight_Working Work_Sight(const Sight_Working_Case& c, const Sight_Star_Source& stars);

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
  // The last sight the box reaches: every column the set holds, also
  // those a file brought while the window was open.
  std::int32_t LastSightIndex() const {
    return std::max<std::int32_t>(0, static_cast<std::int32_t>(Set.Sights.size()) - 1);
  }
  // The sights it works from and the observer's corrections it applies:
  // the program's.
  Sight_Set& Set = Program_Sights;
  const Observer_Corrections& Observer = Program_Observer;

  // The computation.
  void Calc_Data();
  // Works the azimuth from the DR latitude and fills its lines; returns Zn.
  float Calc_ABC_values(double dec, double& lha);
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
  // The record's lines, section by section.
  void Show_DR(const Sight_DR_Working& w);
  void Show_Hour_Angle(const Sight_Working& w);
  void Show_Azimuth(const Sight_Azimuth_Working& w);
  void Show_Altitude(const Sight_Altitude_Working& w, std::int32_t body);
  void Show_Intercept(const Sight_Working& w);
  void Show_ITP(const Sight_ITP_Working& w);
  void Show_Astronomical_Data(const Sight_Hour_Angle_Working& w, std::int32_t body);
  std::int32_t Hemisphere_Edge(std::int32_t edge, const std::string& text) const;

  Window win_;
  bool loaded_ = false;
  std::int32_t sight_no_ = 1;
};

// The window while it is open; null otherwise.
cSightCalc* Sight_Calc_Form();
// Whether the worked calculation is open.
inline bool SightCalc_Loaded() { return Sight_Calc_Form() != nullptr; }
// A sight changed: the worked calculation recomputes when it shows sight
// `index` (0-based).
void SightCalc_Sight_Changed(std::int32_t index);
// Opens the window (made on first use) and shows the sight `index`.
void Open_Sight_Calc();
// Unloads and releases it.
void Unload_Sight_Calc();

}  // namespace mv
