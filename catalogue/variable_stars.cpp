#include "catalogue/variable_stars.h"

#include <algorithm>

#include "catalogue/catalogue_constants.h"
#include "catalogue/table_text.h"
#include "core/text_trim.h"

namespace mv {

std::vector<Variable_Star> Variable_Stars(1, Variable_Star{});
std::vector<Var_Index_Pair> Var_Index(1);

namespace {
constexpr std::int32_t Table_Variable_Stars = 107;
}

bool Load_Variable_Stars(std::string* error) {
  std::vector<std::uint8_t> bytes;
  if (!Fetch_Program_Table(Table_Variable_Stars, bytes, error)) return false;
  std::vector<Variable_Star> records;
  if (!Copy_Records(bytes, records) || records.empty()) {
    if (error != nullptr) *error = "The variable-star table (table 107) is not a whole number of records.";
    return false;
  }

  // The first record of each star, in ascending star order; records naming
  // no star of the catalogue are left out of the index.
  std::vector<Var_Index_Pair> index;
  index.reserve(records.size() + 1);
  for (std::int32_t r = 0; r < static_cast<std::int32_t>(records.size()); ++r) {
    const std::int32_t s = records[r].StarIdx;
    if (s >= stardata::First_Star && s <= stardata::Last_Star) index.push_back({s, r});
  }
  std::stable_sort(index.begin(), index.end(),
                   [](const Var_Index_Pair& a, const Var_Index_Pair& b) { return a.Star < b.Star; });
  index.erase(std::unique(index.begin(), index.end(),
                          [](const Var_Index_Pair& a, const Var_Index_Pair& b) { return a.Star == b.Star; }),
              index.end());
  index.insert(index.begin(), Var_Index_Pair{0, 0});

  Variable_Stars.swap(records);
  Var_Index.swap(index);
  return true;
}

std::int32_t Variable_Star_Record(std::int32_t star) {
  if (!Variable_Stars_Loaded() && !Load_Variable_Stars()) return -1;
  if (star < stardata::First_Star) return -1;
  auto it = std::lower_bound(Var_Index.begin() + 1, Var_Index.end(), star,
                             [](const Var_Index_Pair& p, std::int32_t s) { return p.Star < s; });
  return (it != Var_Index.end() && it->Star == star) ? it->Record : -1;
}

std::int32_t Variable_Star_Lookup(std::int32_t star) { return std::max(0, Variable_Star_Record(star)); }

std::string Variable_Desig_Text(const Variable_Star& record) {
  std::string s;
  for (char16_t c : record.Desig) s += (c >= 0x20 && c < 0x7F) ? static_cast<char>(c) : ' ';
  return Trim(s);
}

std::string Variable_Display_Desig(const Variable_Star& record) {
  std::string d = Variable_Desig_Text(record);
  if (record.Flag == Variable_Flag_NSV) d = "NSV " + d;
  return d;
}

void Initialise_Variable_Stars() {
  Variable_Stars.assign(1, Variable_Star{});
  Var_Index.assign(1, Var_Index_Pair{});
}

}  // namespace mv
