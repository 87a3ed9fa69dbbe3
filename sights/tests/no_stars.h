// A star source with no stars: only the Sun, Moon and planets can be a
// sight's candidates, which keeps the tests free of the catalogue.
#pragma once

#include "sights/sight_stars.h"

namespace mv::testing {

class No_Stars final : public Sight_Star_Source {
 public:
  std::int32_t Upper_Bound() const override { return 11; }
  bool Star(std::int32_t, Sight_Star&) const override { return false; }
  bool Apparent_Place(std::int32_t, double, double&, double&) const override { return false; }
  bool Is_Navigational(std::int32_t) const override { return false; }
  void Ensure(std::int32_t) override {}
};

}  // namespace mv::testing
