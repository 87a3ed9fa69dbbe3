// A planet theory whose every call fails with the given status, as a
// damaged series would; tests put it in place with Replace_Planet_Theory.
#pragma once

#include "theory/planets/planet_theory.h"

namespace mv::testing {

class Failing_Theory : public planets::cPlanet_Theory {
 public:
  explicit Failing_Theory(int status = -1) : status_(status) {}
  int Position(double, double&, double&, double&) const override { return status_; }
  int LP_Position(double, double&, double&, double&) const override { return status_; }

 private:
  int status_;
};

}  // namespace mv::testing
