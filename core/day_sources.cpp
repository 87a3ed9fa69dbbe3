#include "core/day_sources.h"

#include "core/day_internal.h"

namespace mv {

namespace {

// Until the program binds its screens: a ship at 0° N 0° E, standard
// values, a single day's table being filled. Keeps a computation asked for too early
// from reaching through a null pointer.
class Resting_Context final : public Day_Context {
 public:
  void Ship_Position(double, float& lat, float& lon) override {
    lat = 0;
    lon = 0;
  }
  Day_Settings Settings() override { return {}; }
  Day_Table Table_Filled() override { return Day_Table::Single_Day; }
  bool Clox_Use_Seconds() override { return false; }
  std::int32_t Clox_All_Columns() override { return 11; }
  std::int32_t Main_Previous_Day() override { return 0; }
  std::int32_t Main_Next_Day() override { return 0; }
  Observer_Corrections Observer() override { return Program_Observer; }
};

Resting_Context resting_context;
Day_Context* bound_context = &resting_context;

}  // namespace

void Set_Day_Context(Day_Context& context) { bound_context = &context; }

namespace day_detail {
Day_Context& Context() { return *bound_context; }
}  // namespace day_detail

}  // namespace mv
