// Pluto: heliocentric position from the periodic terms of Meeus,
// Astronomical Algorithms (2nd ed.), chapter 37, referred to the ecliptic
// and equinox of J2000.0.
#pragma once

#include "theory/planets/planet_theory.h"

namespace mv::planets {

class cPluto final : public cPlanet_Theory {
 public:
  // Jdecades: Julian millennia of dynamical time from J2000.0 (the planet
  // theories' time argument; the method turns it into centuries itself).
  // HEL: longitude, radians, not reduced to one turn; HEB: latitude,
  // radians; HER: radius vector, AU; all of J2000.0.
  // Any moment is evaluated, with no range check: status 0 (Status_OK) on
  // success, Status_Arithmetic_Error (negative) on a fault, when nothing
  // is written.
  int Pluto(double Jdecades, double& HEL, double& HEB, double& HER) const;

  // Whether the moment lies in 1885 January 1.0 to 2100 January 1.0 TD,
  // the span the series was fitted to; outside it the position is an
  // extrapolation and may be far off. For callers who want to know.
  static bool In_Valid_Span(double Jdecades);

  int Position(double t, double& HEL, double& HEB, double& HER) const override {
    return Pluto(t, HEL, HEB, HER);
  }
  // The series has one precision only.
  int LP_Position(double t, double& HEL, double& HEB, double& HER) const override {
    return Pluto(t, HEL, HEB, HER);
  }
};

}  // namespace mv::planets
