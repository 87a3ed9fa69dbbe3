#include "catalogue/catalogue_numbers.h"

#include <algorithm>
#include <tuple>

#include "catalogue/data_tables.h"
#include "catalogue/star_catalogue.h"
#include "catalogue/table_text.h"

namespace mv {

std::vector<std::int32_t> HD_Numbers(1, 0);
std::vector<std::int32_t> HIP_Numbers(1, 0);
std::vector<Tycho_Number> Tycho_Numbers(1, Tycho_Number{0, 0, 0});
std::vector<std::int32_t> Tycho_Order(1, 0);
std::vector<std::int32_t> HD_Index(1, 0);
std::vector<std::int32_t> HIP_Index(1, 0);

namespace {

bool Fail(std::string* error, const std::string& why) {
  if (error != nullptr) *error = why;
  return false;
}

bool Fetch(const Stored_Table& table, std::vector<std::uint8_t>& bytes, std::size_t expected, std::string* error) {
  std::string why;
  if (!Fetch_Stored_Table(table, bytes, why)) return Fail(error, "The catalogue numbers could not be loaded. " + why);
  if (bytes.size() != expected) {
    return Fail(error, "The catalogue numbers could not be loaded: table " + std::to_string(table.Id) + " of " +
                           table.Library + " holds " + std::to_string(bytes.size()) + " bytes where " +
                           std::to_string(expected) + " were expected.");
  }
  return true;
}

// The reverse index of one kind over the stars loaded now.
void Build_Index(const std::vector<std::int32_t>& numbers, std::int32_t last_number, std::vector<std::int32_t>& index) {
  if (numbers.size() <= 1) return;
  std::vector<std::int32_t> built(static_cast<std::size_t>(last_number) + 1, 0);
  const std::int32_t last = std::min<std::int32_t>(Star_Catalogue_Upper_Bound(), static_cast<std::int32_t>(numbers.size()) - 1);
  for (std::int32_t s = 0; s <= last; ++s) {
    const std::int32_t n = numbers[s];
    if (n <= 0 || n > last_number) continue;
    const std::int32_t c = built[n];
    if (c != 0 && Star_Catalogue[c].Mag <= Star_Catalogue[s].Mag) continue;  // the brighter (or lower) stays
    built[n] = s;
  }
  index.swap(built);
}

bool Load_Numbers(std::int32_t id, std::vector<std::int32_t>& numbers, std::string* error) {
  std::vector<std::uint8_t> bytes;
  if (!Fetch(Stored_Table{"Orlin4", id}, bytes, stardata::Number_Table_Bytes, error)) return false;
  Copy_Records(bytes, numbers);
  return true;
}

}  // namespace

bool Load_Tycho_Numbers(std::string* error) {
  std::vector<std::uint8_t> numbers, order;
  if (!Fetch(Stored_Table{"Orlin3", 101}, numbers, stardata::Tycho_Numbers_Bytes, error) ||
      !Fetch(Stored_Table{"Orlin3", 102}, order, stardata::Number_Table_Bytes, error)) {
    return false;
  }
  std::vector<Tycho_Number> tyc;
  std::vector<std::int32_t> ord;
  Copy_Records(numbers, tyc);
  Copy_Records(order, ord);
  for (std::int32_t& s : ord) {
    if (s < 0 || s > stardata::Last_Star) s = 0;  // never an index past the tables
  }
  Tycho_Numbers.swap(tyc);
  Tycho_Order.swap(ord);
  return true;
}

bool Load_HD_Numbers(std::string* error) {
  if (!Load_Numbers(101, HD_Numbers, error)) return false;
  Build_HD_Index();
  return true;
}

bool Load_HIP_Numbers(std::string* error) {
  if (!Load_Numbers(102, HIP_Numbers, error)) return false;
  Build_Hip_Index();
  return true;
}

void Build_HD_Index() { Build_Index(HD_Numbers, stardata::HD_Index_Last, HD_Index); }
void Build_Hip_Index() { Build_Index(HIP_Numbers, stardata::HIP_Index_Last, HIP_Index); }

std::int32_t HD_Star(std::int32_t hd) {
  return (hd > 0 && hd < static_cast<std::int32_t>(HD_Index.size())) ? HD_Index[hd] : 0;
}

std::int32_t HIP_Star(std::int32_t hip) {
  return (hip > 0 && hip < static_cast<std::int32_t>(HIP_Index.size())) ? HIP_Index[hip] : 0;
}

std::int32_t Tycho_Star(std::int32_t tyc1, std::int32_t tyc2, std::int32_t tyc3) {
  if (!Tycho_Numbers_Loaded() || Tycho_Order.size() <= static_cast<std::size_t>(stardata::First_Star)) return 0;
  const auto key = std::make_tuple(tyc1, tyc2, tyc3);
  auto of = [](std::int32_t s) {
    const Tycho_Number& t = Tycho_Numbers[s];
    return std::make_tuple<std::int32_t, std::int32_t, std::int32_t>(t.TYC1, t.TYC2, t.TYC3);
  };
  auto it = std::lower_bound(Tycho_Order.begin() + stardata::First_Star, Tycho_Order.end(), key,
                             [&](std::int32_t s, const auto& k) { return of(s) < k; });
  return (it != Tycho_Order.end() && of(*it) == key) ? *it : 0;
}

void Initialise_Catalogue_Numbers() {
  HD_Numbers.assign(1, 0);
  HIP_Numbers.assign(1, 0);
  Tycho_Numbers.assign(1, Tycho_Number{0, 0, 0});
  Tycho_Order.assign(1, 0);
  HD_Index.assign(1, 0);
  HIP_Index.assign(1, 0);
}

}  // namespace mv
