// Magnetic variation, dip and total intensity at sea level, 1600.0 to
// 2050.0, from spherical-harmonic main-field models: the historical
// degree-4 models 1600-1890, the IGRF-11 models 1900-2010 (degree 10 to
// 1995, 13 from 2000) and its 2010-15 secular variation to 2014, then the
// World Magnetic Models of 2015 (its 2019 revision), 2020 and 2025 (degree
// 12), each with its own secular variation, WMM2025's carried on from 2030
// to 2050. Up to 2010 the coefficients change linearly between two model
// epochs. From 2010 each model holds as published from its epoch to a year
// before the next one's, and over that year its coefficients run linearly
// to the next model's at its epoch, so that no date jumps.
//
// The program keeps one MagVar for its whole run (Create_MagVar) and asks
// only MyMagData. The object caches the bracketing epoch pair, so a run of
// calls within one interval loads nothing. One thread; not re-entrant.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "magvar/records.h"

#define MV_MAGVAR_API __attribute__((visibility("default")))

namespace mv {

// Status of every operation of the library; 0 is success. A caller that
// gets anything else has no variation to show and shows a blank.
enum Mag_Status : std::int32_t {
  Mag_OK = 0,
  Mag_Not_Available = 1,  // moment outside 1600.0..2050.0, or not a number
  Mag_No_Block = 2,       // the library holds no data block of that id
  Mag_Bad_Block = 3,      // a data block's size is not the one its use needs
  Mag_No_Epoch = 4,       // synthesis asked before any epoch pair was chosen
  Mag_Arith_Fault = 5,    // a position or result that is not a finite number
};

// One model's g or h coefficients (nT, or nT per year for a rate), degree n
// and order m 0..13, element (n, m) at n + 14 m.
using Mag_Coeffs = std::array<float, 196>;

class MV_MAGVAR_API MagVar {
 public:
  // The span of the models, days from J2000.0: 1600 January 1, 12h and
  // 2050 January 1, 12h, both included.
  static constexpr double First_Day = -146097.0;
  static constexpr double Last_Day = 18263.0;

  // The field at the primer's moment and place. Chooses (and if need be
  // loads) the epoch pair for the moment, then synthesises. A moment outside
  // First_Day..Last_Day gives Mag_Not_Available; any status but Mag_OK
  // leaves Result all zero, which is then no value.
  std::int32_t MyMagData(const MagPrimer& Primer, MagData& Result);

  // The synthesis alone, for the epoch pair chosen last (it chooses none;
  // Mag_No_Epoch on a new object).
  std::int32_t Calc_MagVar(const MagPrimer& Primer, MagData& Result) const;

  // Coefficient loaders: a block as a list of 32-bit floats (as many as the
  // block holds), and a block as one 14 x 14 coefficient array (only a block
  // of exactly 196 values is taken).
  static std::int32_t Load_Res_Files(std::int32_t ResID, std::vector<float>& Values);
  static std::int32_t Load_Res_Files_after_2005(std::int32_t ResID, Mag_Coeffs& Values);

  // Unpackers into zeroed arrays. List order (120 values: degree 10; 195:
  // degree 13): for n = 1.., g(n,0), g(n,1), h(n,1), ..., g(n,n), h(n,n).
  // Degree-4 order (28 values): the 14 g(n,m), n 1..4, m 0..n, then the 14
  // h(n,m) in the same places. Any other length is Mag_Bad_Block.
  static std::int32_t Unpack_Coeffs_IGRF(std::span<const float> List, Mag_Coeffs& G,
                                         Mag_Coeffs& H);
  static std::int32_t Unpack_Coeffs_Deg4(std::span<const float> List, Mag_Coeffs& G,
                                         Mag_Coeffs& H);

  // Full-circle angle of the vector (x, y), radians in [0, 2 pi).
  static float Angle_From_XY(float y, float x);

  // The epoch pair in use (years; 0 and 0 before the first selection) and
  // the lower epoch as a day number from J2000.0.
  std::int32_t Lower_Year() const { return Lower_Year_; }
  std::int32_t Upper_Year() const { return Upper_Year_; }
  std::int32_t Lower_Day() const { return Lower_Day_; }

 private:
  MagVar() = default;
  friend MV_MAGVAR_API std::unique_ptr<MagVar> Create_MagVar();

  std::int32_t Load_Factor_Tables();
  std::int32_t Select_Model_Epochs(double t_days);
  std::int32_t Select_Rate_Model(std::int32_t year);
  std::int32_t Load_Epoch(std::int32_t Year, Mag_Coeffs& G, Mag_Coeffs& H);
  static std::int32_t Load_Square_Pair(std::int32_t First_Block, Mag_Coeffs& G, Mag_Coeffs& H);

  std::array<double, 13> Schmidt_Diag{};      // D(n)
  std::array<double, 588> Schmidt_Recur{};    // K0, K1 at m + 14 n + 196 k
  Mag_Coeffs G_Epoch{}, H_Epoch{};            // lower epoch, nT
  Mag_Coeffs G_Rate{}, H_Rate{};              // nT per year
  std::int32_t Lower_Year_ = 0;
  std::int32_t Upper_Year_ = 0;
  std::int32_t Lower_Day_ = 0;
};

// A new MagVar with its recursion factors loaded, or nullptr when they
// cannot be had.
MV_MAGVAR_API std::unique_ptr<MagVar> Create_MagVar();

}  // namespace mv
