// The numbers of each catalogue entry in three published catalogues: Henry
// Draper (HD), Hipparcos (HIP) and Tycho-2 (TYC1-TYC2-TYC3), loaded from
// the data libraries Orlin3 (Tycho) and Orlin4 (HD, Hipparcos) on first
// need, each kind on its own. HD and Hipparcos numbers get reverse indexes
// from number to star over the catalogue tiers loaded; the Tycho numbers
// come with the stars in Tycho order, for a bisection search.
//
// Every table has one slot per catalogue entry 0..Last_Star whatever tiers
// are loaded (entries 0..11 hold 0) and starts as a single empty entry: an
// upper bound of 0 means "not loaded yet".
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "catalogue/catalogue_constants.h"

namespace mv {

struct Tycho_Number {
  std::int16_t TYC1;  // region 1..9537
  std::int16_t TYC2;  // running number in the region
  std::int16_t TYC3;  // component 1..3
};
static_assert(sizeof(Tycho_Number) == 6, "stored Tycho number is three 16-bit numbers");

extern std::vector<std::int32_t> HD_Numbers;       // 0 = none
extern std::vector<std::int32_t> HIP_Numbers;      // 0 = none
extern std::vector<Tycho_Number> Tycho_Numbers;
extern std::vector<std::int32_t> Tycho_Order;      // star numbers by ascending (TYC1, TYC2, TYC3); places 0..11 hold 0
// Star of each number 0..HD_Index_Last / 0..HIP_Index_Last among the loaded
// stars (0 = none); of several stars sharing a number the brightest, and
// among equally bright ones the lowest star number.
extern std::vector<std::int32_t> HD_Index;
extern std::vector<std::int32_t> HIP_Index;

inline bool HD_Numbers_Loaded() { return HD_Numbers.size() > 1; }
inline bool HIP_Numbers_Loaded() { return HIP_Numbers.size() > 1; }
inline bool Tycho_Numbers_Loaded() { return Tycho_Numbers.size() > 1; }

// Each loads one kind (and builds its index). On failure the kind stays as
// it was and `error` says why. Every tier load of the catalogue
// (Load_Star_Catalogue) rebuilds the indexes of the kinds loaded.
bool Load_Tycho_Numbers(std::string* error = nullptr);
bool Load_HD_Numbers(std::string* error = nullptr);
bool Load_HIP_Numbers(std::string* error = nullptr);

// Rebuild a reverse index over the catalogue as loaded (nothing while the
// numbers are not loaded). A number outside the index's range is left out.
void Build_HD_Index();
void Build_Hip_Index();

// Star of an HD or Hipparcos number among the loaded stars, 0 when none (or
// when that kind is not loaded).
std::int32_t HD_Star(std::int32_t hd);
std::int32_t HIP_Star(std::int32_t hip);
// Star of a Tycho identifier by bisection of Tycho_Order, 0 when none.
std::int32_t Tycho_Star(std::int32_t tyc1, std::int32_t tyc2, std::int32_t tyc3);

void Initialise_Catalogue_Numbers();

}  // namespace mv
