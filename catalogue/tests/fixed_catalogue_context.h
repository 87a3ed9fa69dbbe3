// The catalogue's time and place held still, for tests and benchmarks: the
// ship at Lat, Longt whatever the day, and the clock at Day until a test
// moves it.
#pragma once

#include "catalogue/catalogue_context.h"

namespace mv::testing_support {

struct Fixed_Catalogue_Context final : Catalogue_Context {
  double Day = 0;
  float Lat = 0, Longt = 0;
  bool Known = true;  // false: the ship has no position

  Fixed_Catalogue_Context() = default;
  Fixed_Catalogue_Context(double day, float lat, float longt) : Day(day), Lat(lat), Longt(longt) {}
  double Now_JD() const override { return Day; }
  bool Ship_Position(double, float& lat_rad, float& longt_rad) const override {
    lat_rad = Lat;
    longt_rad = Longt;
    return Known;
  }
};

}  // namespace mv::testing_support
