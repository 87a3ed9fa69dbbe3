#include "catalogue/star_body_table.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "catalogue/catalogue_context.h"
#include "catalogue/designations.h"
#include "catalogue/star_apparent_place.h"
#include "catalogue/star_catalogue.h"
#include "catalogue/star_names.h"
#include "catalogue/variable_stars.h"
#include "core/alt_az.h"
#include "core/magnitude.h"
#include "core/positions.h"
#include "core/split_work.h"
#include "core/theories.h"
#include "core/time_primer.h"
#include "platform/conventions.h"

namespace mv {

std::vector<Star_Data> Star_Table(1);

const char* const Body_Row_Names[12] = {"Sun's UL", "Sun",     "Moon's UL", "Moon",    "Mercury", "Venus",
                                        "Mars",     "Jupiter", "Saturn",    "Neptune", "Uranus",  "Pluto"};

namespace {

constexpr float Sun_Row_Mag = -10.0F;
constexpr float Moon_Row_Mag = -9.0F;
// A star's place is kept until its proper motion has moved it 0.05": that
// many days per radian a year of motion (0.05" x 365.25, in radians) ...
constexpr double Precess_Arc_Days = 8.85390985126292e-5;
// ... but never less than a week.
constexpr double Min_Precess_Limit = 7.0;

float Row_Fixed_Mag(std::int32_t row) { return row <= Body_Sun_Lower ? Sun_Row_Mag : Moon_Row_Mag; }

bool Star_Place_Stale(const Star_Data& d, double day) {
  return d.LastPrecess == 0 || std::fabs(day - d.LastPrecess) > d.PrecessLimit;
}

// Whether Look_Up_Star would leave the row as it is: no name, no variable
// designation, and no designation text already (the usual Tycho star, which
// otherwise would be looked up again at every refresh).
bool Nothing_To_Look_Up(const Catalogue_Star& c, const Star_Data& d) {
  return c.NameFlag == 0 && c.VarFlag == Not_Variable && d.sDesig.empty();
}

// The one-time name and designation lookups of a star row.
void Look_Up_Star(std::int32_t r, Star_Data& d) {
  const Catalogue_Star& c = Star_Catalogue[r];
  if (c.NameFlag == Has_Name) d.Name = Star_Main_Name(r);
  std::string desig;
  if (c.NameFlag != 0) {
    const std::int32_t p = Star_Desig_Lookup(r);
    const Star_Designation& rec = Star_Designations[p < static_cast<std::int32_t>(Star_Designations.size()) ? p : 0];
    d.RawDesigPosn = p;
    d.Constel = rec.Constel;
    if (p > 0) {
      desig = std::string{rec.Bayer, rec.Superscript};  // untrimmed: a letter keeps its blank superscript
      d.IsGreek = rec.IsGreek;
      if (desig.find_first_not_of(' ') == std::string::npos && rec.Flamsteed > 0) desig = std::to_string(rec.Flamsteed);
    }
  } else if (c.VarFlag != Not_Variable) {
    const std::int32_t v = Variable_Star_Record(r);
    if (v >= 0) {
      const Variable_Star& rec = Variable_Stars[v];
      d.Constel = rec.Constel;
      desig = Variable_Display_Desig(rec);
    }
  }
  d.sDesig = desig;
}

// The bounds every row of a list is checked against.
struct Row_Bounds {
  std::int32_t table_last = 0;
  std::int32_t catalogue_last = 0;
  bool Passed_Over(std::int32_t r) const { return r < 0 || r > table_last || (r >= First_Star && r > catalogue_last); }
};

// The place the altitudes are seen from: the ship's position at a day,
// or none (no horizon).
struct Observer_Place {
  float lat = 0, longt = 0;
  bool known = true;
};

// The place the table's altitudes were last worked from. At the same time
// the ship may be placed elsewhere since (the plan edited, a waypoint
// cleared, another way of reckoning chosen): every altitude of the rows
// is then stale.
Observer_Place Altitudes_Seen_From;

void Altitudes_From(const Observer_Place& at) {
  const Observer_Place& was = Altitudes_Seen_From;
  if (at.known == was.known && (!at.known || (at.lat == was.lat && at.longt == was.longt))) return;
  for (Star_Data& d : Star_Table) d.LastAltCalc = 0;
  Altitudes_Seen_From = at;
}

// A row's altitude and azimuth as none: the ship has no position.
void No_Altitude(Star_Data& d, double day) {
  d.TAlt = d.ObsAlt = d.Az = d.SD = 0;
  d.Seen_From_Ship = 0;
  d.LastAltCalc = day;
  d.sGHA.clear();
  d.sAlt.clear();
}

// Star rows whose altitude is due go in batches (small enough that their
// rows are still in the cache when the answers are written back).
class Alt_Batch {
 public:
  Alt_Batch(const Observer_Place& at, double day) : lat_(at.lat), longt_(at.longt), known_(at.known), day_(day) {}
  Alt_Batch(const Alt_Batch&) = delete;
  Alt_Batch& operator=(const Alt_Batch&) = delete;
  ~Alt_Batch() = default;

  void Add(std::int32_t r, const Star_Data& d) {
    rows_[batched_] = r;
    dec_[batched_] = d.Dec;
    gha_[batched_] = d.GHA;
    if (++batched_ == Batch) Flush();
  }
  void Flush() {
    if (!known_) {
      for (std::size_t i = 0; i < batched_; ++i) No_Altitude(Star_Table[rows_[i]], day_);
      batched_ = 0;
      return;
    }
    Calc_Star_Alt_Az(lat_, longt_, batched_, dec_, gha_, Program_Observer, alt_);
    for (std::size_t i = 0; i < batched_; ++i) {
      Star_Data& d = Star_Table[rows_[i]];
      d.TAlt = alt_[i].TrueAlt;
      d.ObsAlt = alt_[i].SextAlt;
      d.Az = alt_[i].Az;
      d.SD = alt_[i].SD;
      d.Seen_From_Ship = 1;
      d.LastAltCalc = day_;
      d.sGHA.clear();
      d.sAlt.clear();
    }
    batched_ = 0;
  }

 private:
  static constexpr std::size_t Batch = 256;
  float lat_, longt_;
  bool known_;
  double day_;
  std::int32_t rows_[Batch];
  double dec_[Batch], gha_[Batch];
  Body_Alt_Az alt_[Batch];
  std::size_t batched_ = 0;
};

// A star row's hour angle from the apparent sidereal time.
void Set_GHA(Star_Data& d, double gast) {
  d.GHA = gast - d.RA;
  if (d.GHA < 0) d.GHA += Two_Pi;
}

// The usual row of a new minute: a star whose place stands and whose
// lookups are done gets its hour angle and, where due, its altitude. The
// other rows of rows[from..to] are copied, in order, to rest[0..]; returns
// how many. Touches no row but its own and calls nothing that keeps state,
// so that slices of a list can run at once.
std::size_t Refresh_Standing_Stars(const std::int32_t* rows, std::size_t from, std::size_t to, Row_Bounds bounds,
                                   double day, double gast, const Observer_Place& at, std::int32_t* rest) {
  Alt_Batch batch(at, day);
  std::size_t left = 0;
  for (std::size_t k = from; k <= to; ++k) {
    const std::int32_t r = rows[k];
    if (bounds.Passed_Over(r)) continue;
    Star_Data& d = Star_Table[r];
    if (r < First_Star || Star_Place_Stale(d, day) ||
        (d.Constel == 0 && !Nothing_To_Look_Up(Star_Catalogue[r], d))) {
      rest[left++] = r;
      continue;
    }
    Set_GHA(d, gast);
    if (d.LastAltCalc == 0 || d.LastAltCalc != day) batch.Add(r, d);
  }
  batch.Flush();
  return left;
}

// Below this many rows one thread walks the list; above it the list is
// shared among up to Max_Refresh_Threads threads. Each row's numbers are
// the same whichever thread computes them.
constexpr std::size_t Rows_Per_Thread = 8192;
constexpr unsigned Max_Refresh_Threads = 4;

// Whether no row appears twice in rows[first..last] (two threads must
// never write one row).
bool Rows_Distinct(const std::vector<std::int32_t>& rows, std::int32_t first, std::int32_t last,
                   std::int32_t table_last) {
  std::vector<std::uint8_t> seen(static_cast<std::size_t>(table_last) + 1, 0);
  for (std::int32_t k = first; k <= last; ++k) {
    const std::int32_t r = rows[static_cast<std::size_t>(k)];
    if (r < 0 || r > table_last) continue;
    if (seen[static_cast<std::size_t>(r)]++ != 0) return false;
  }
  return true;
}

// The standing stars of rows[first..last] brought up to date, by several
// threads for a long list of distinct rows; the rows still to do (bodies,
// stale places, lookups) come back in `rest`, in the list's order.
void Refresh_Standing_Stars(const std::vector<std::int32_t>& rows, std::int32_t first, std::int32_t last,
                            Row_Bounds bounds, double day, double gast, const Observer_Place& at,
                            std::vector<std::int32_t>& rest) {
  const std::size_t count = static_cast<std::size_t>(last - first) + 1;
  rest.resize(count);
  unsigned threads = Threads_For(count, Rows_Per_Thread, Max_Refresh_Threads);
  if (threads > 1 && !Rows_Distinct(rows, first, last, bounds.table_last)) threads = 1;
  std::vector<std::size_t> begin(threads, 0), left(threads, 0);
  Split_Range(count, threads, 1, [&](unsigned k, std::size_t from, std::size_t to) {
    begin[k] = from;
    if (to > from)
      left[k] = Refresh_Standing_Stars(rows.data() + first, from, to - 1, bounds, day, gast, at,
                                       rest.data() + from);
  });
  // Close up the slices' leftovers.
  std::size_t kept = left[0];
  for (unsigned k = 1; k < threads; ++k) {
    const std::int32_t* from = rest.data() + begin[k];
    kept = static_cast<std::size_t>(std::copy(from, from + left[k], rest.data() + kept) - rest.data());
  }
  rest.resize(kept);
}

}  // namespace

std::int32_t Stars_Array_Init(std::int32_t last) {
  const std::int32_t old_last = Star_Table_Upper_Bound();
  last = std::min(last, std::max(Star_Catalogue_Upper_Bound(), Body_Pluto));
  if (last <= old_last) return old_last;

  Star_Table.reserve(static_cast<std::size_t>(last) + 1);
  const double now = Catalogue_Now();
  const std::int32_t start = std::max(old_last, First_Star);
  // The new rows' places in one call (the whole table's worth at once).
  std::vector<double> places_ra, places_dec;
  if (last >= start) {
    places_ra.resize(static_cast<std::size_t>(last - start) + 1);
    places_dec.resize(places_ra.size());
    Star_Apparent_Places(start, last, now, places_ra.data(), places_dec.data());
  }
  // The new rows are made a slice at a time and filled while the slice is
  // still in the cache (the whole table is far larger than any cache).
  constexpr std::int32_t Slice = 256;
  for (std::int32_t r = start; r <= last; ++r) {
    if (r > Star_Table_Upper_Bound()) Star_Table.resize(static_cast<std::size_t>(std::min(last, r + Slice - 1)) + 1);
    Star_Data& d = Star_Table[r];
    const Catalogue_Star& c = Star_Catalogue[r];
    const double dec = places_dec[static_cast<std::size_t>(r - start)];
    d.RA = places_ra[static_cast<std::size_t>(r - start)];
    d.Dec = dec;
    d.Mag = static_cast<float>(c.Mag) / 1000.0F;
    d.LastPrecess = now;
    d.sRA.clear();
    d.sMag.clear();
    d.sGHA.clear();
    const double pm_ra = static_cast<double>(c.PmRA) * std::cos(dec);
    const double mu = std::sqrt(pm_ra * pm_ra + static_cast<double>(c.PmDec) * c.PmDec);
    d.PrecessLimit = mu != 0 ? Precess_Arc_Days / mu : 0.0;
    if (d.PrecessLimit < Min_Precess_Limit) d.PrecessLimit = Min_Precess_Limit;
  }
  Star_Table.resize(static_cast<std::size_t>(last) + 1);  // the body rows alone
  if (old_last < First_Star) {
    for (std::int32_t r = 0; r < First_Star && r <= last; ++r) {
      Star_Table[r].Name = Body_Row_Names[r];
      if (r <= Body_Moon_Lower) Star_Table[r].Mag = Row_Fixed_Mag(r);
    }
  }
  return last;
}

void Stars_Calc_Range(std::int32_t first, std::int32_t last) {
  if (last < first) return;
  std::vector<std::int32_t> rows(static_cast<std::size_t>(std::max(last, 0)) + 1, 0);
  for (std::int32_t r = std::max(first, 0); r <= last; ++r) rows[r] = r;
  Bodies_Calc_Positions(first, last, rows, Catalogue_Now());
}

void Bodies_Calc_Positions(std::int32_t first, std::int32_t last, const std::vector<std::int32_t>& rows,
                           double day_number_ut) {
  first = std::max(first, 0);
  last = std::min(last, static_cast<std::int32_t>(rows.size()) - 1);
  if (last < first) return;
  const double day = day_number_ut;
  const Time_Primer primer = Calc_Time_Primer(day);
  Observer_Place at;
  at.known = Catalogue_Ship_Position(day, at.lat, at.longt);
  Altitudes_From(at);

  // The Sun-Earth distance, wanted only when a planet or Pluto is due.
  float sun_distance = 0;
  bool have_sun_distance = false;
  auto need_sun_distance = [&] {
    if (have_sun_distance) return;
    double x = 0, y = 0, z = 0;
    Earth_Theory().HelioRect(0, primer.TDT, x, y, z);
    sun_distance = static_cast<float>(std::sqrt(x * x + y * y + z * z));
    have_sun_distance = true;
  };

  const Row_Bounds bounds{Star_Table_Upper_Bound(), Star_Catalogue_Upper_Bound()};
  // First the standing stars, the bulk of a long list; then, one by one,
  // whatever else is due.
  std::vector<std::int32_t> rest;
  Refresh_Standing_Stars(rows, first, last, bounds, day, primer.GAST, at, rest);
  Alt_Batch batch(at, day);
  for (const std::int32_t r : rest) {
    Star_Data& d = Star_Table[r];

    // Apparent place.
    const bool body = r < First_Star;
    if (body ? (d.LastPrecess == 0 || d.LastPrecess != day) : Star_Place_Stale(d, day)) {
      bool placed = true;
      if (body) {
        try {
          Body_Position p;
          if (r <= Body_Sun_Lower) {
            p = Sun_GHA_Dec(0, primer);
          } else if (r <= Body_Moon_Lower) {
            p = Moon_GHA_Dec(0, primer);
          } else if (r < Body_Pluto) {
            need_sun_distance();
            p = Planet_GHA_Dec(r, 0, primer, sun_distance);
          } else {
            need_sun_distance();
            p = Pluto_GHA_Dec(primer);
          }
          if (r >= Body_Mercury) {
            float phase = 0;
            d.Mag = Body_Magnitude(primer.TDT, r, sun_distance, p.Distance, phase);
          } else {
            d.Mag = Row_Fixed_Mag(r);
          }
          d.RA = p.RA;
          d.Dec = p.Dec;
          d.Radius = static_cast<float>(p.Distance);
        } catch (const Theory_Error&) {
          placed = false;  // the theory failed: keep the old place, try again next time
        }
      } else {
        double ra = 0, dec = 0;
        placed = Star_Apparent_Place(r, ra, dec, day);
        if (placed) {
          d.RA = ra;
          d.Dec = dec;
          d.Mag = static_cast<float>(Star_Catalogue[r].Mag) / 1000.0F;
        }
      }
      if (!placed) continue;
      d.sRA.clear();
      d.sAlt.clear();
      d.sMag.clear();
      d.sGHA.clear();  // the hour angle follows the right ascension
      d.LastPrecess = day;
    }

    // Hour angle, every time.
    Set_GHA(d, primer.GAST);

    // Name and designation, once per star row (a star with neither name
    // nor variable designation has nothing to look up: its row keeps no
    // designation).
    if (!body && d.Constel == 0 && !Nothing_To_Look_Up(Star_Catalogue[r], d)) Look_Up_Star(r, d);

    // Altitude and azimuth.
    if (!body && (d.LastAltCalc == 0 || d.LastAltCalc != day)) {
      batch.Add(r, d);
    } else if ((d.LastAltCalc == 0 || d.LastAltCalc != day) && !at.known) {
      No_Altitude(d, day);
    } else if (d.LastAltCalc == 0 || d.LastAltCalc != day) {
      Body_Position p;
      p.RA = d.RA;
      p.Dec = d.Dec;
      p.Distance = d.Radius;
      p.GHA = d.GHA;
      const Body_Alt_Az a = Calc_Body_Alt_Az(r, at.lat, at.longt, p, Program_Observer);
      d.TAlt = a.TrueAlt;
      d.ObsAlt = a.SextAlt;
      d.Az = a.Az;
      d.SD = a.SD;
      d.Seen_From_Ship = 1;
      d.LastAltCalc = day;
      d.sGHA.clear();
      d.sAlt.clear();
    }
  }
  batch.Flush();
}

void Initialise_Star_Table() { Star_Table.assign(1, Star_Data{}); }

}  // namespace mv
