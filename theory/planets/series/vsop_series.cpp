#include "theory/planets/series/vsop_series.h"

#include <cmath>

#include "platform/conventions.h"
#include "theory/cosine_sum.h"

namespace mv::planets {

bool Vsop_Part_Sum(const Vsop_Theory& theory, int index, double t, double& value) {
  const Vsop_Part& part = theory.parts[index];
  double sum = 0.0;
  if (part.head >= 0 && !Vsop_Part_Sum(theory, part.head, t, sum)) return false;
  // A constant term (B = C = 0) gives A cos 0 = A exactly.
  sum = theory_detail::Cosine_Sum(part.terms, part.count, t, sum);
  for (int k = 0; k < part.power; ++k) sum *= t;
  if (!std::isfinite(sum)) return false;
  value = sum;
  return true;
}

int Vsop_Part_Value(const Vsop_Theory& theory, std::string_view name, double t, double& value) {
  for (std::size_t i = 0; i < theory.part_count; ++i) {
    if (name == theory.parts[i].name) {
      return Vsop_Part_Sum(theory, static_cast<int>(i), t, value) ? Status_OK
                                                                   : Status_Arithmetic_Error;
    }
  }
  return Status_Unknown_Part;
}

double Reduce_Longitude(double L) {
  double reduced = L - std::floor(L / Two_Pi) * Two_Pi;
  // Rounding can leave a result a hair outside the turn: below 0 for a sum
  // just under a whole number of turns, or exactly one turn for a tiny
  // negative sum. Both mean "the start of the turn".
  if (reduced < 0.0) reduced += Two_Pi;
  if (reduced >= Two_Pi) reduced = 0.0;
  return reduced;
}

namespace {

bool Coordinate(const Vsop_Theory& theory, const Vsop_Sum& sum, double t, double& total) {
  double result = 0.0;
  for (std::size_t i = 0; i < sum.count; ++i) {
    double value;
    if (!Vsop_Part_Sum(theory, sum.items[i].part, t, value)) return false;
    for (int k = 0; k < sum.items[i].power; ++k) value *= t;
    result += value;
  }
  if (!std::isfinite(result)) return false;
  total = result;
  return true;
}

}  // namespace

int Vsop_Position(const Vsop_Theory& theory, bool full, double t, double& HEL, double& HEB,
                  double& HER) {
  const Vsop_Sum* sums = full ? theory.full : theory.low;
  double L, B, R;
  if (!Coordinate(theory, sums[0], t, L)) return Status_Arithmetic_Error;
  HEL = Reduce_Longitude(L);
  if (!Coordinate(theory, sums[1], t, B)) return Status_Arithmetic_Error;
  HEB = B;
  if (!Coordinate(theory, sums[2], t, R)) return Status_Arithmetic_Error;
  HER = R;
  return Status_OK;
}

}  // namespace mv::planets
