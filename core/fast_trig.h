// Sine, cosine and arc tangent for loops over many stars or points, written
// once for a double and for a vector of four doubles (AVX2), so that a row
// computed alone and a row computed four at a time get the very same bits.
//
// The library's functions save and restore the rounding mode on every
// call, which costs more than the function itself in a loop of a few
// hundred thousand stars. These are the fdlibm kernels (the argument of the
// sine and cosine reduced by pi/2 in two parts, the arc tangent reduced to
// [0, 7/16] by its published breakpoints), each within about one unit in
// the last place of the library's answer; every rule the program's own
// inverse trigonometry adds at the edges (core/inverse_trig.h) is kept.
#pragma once

#include <bit>
#include <cmath>
#include <cstdint>

#include "platform/conventions.h"
#include "theory/cosine_sum.h"

#ifdef MV_LANES_AVX2
#define MV_FAST_TRIG_AVX2 1
#endif

namespace mv::fast_trig {

using theory_detail::Fast_Cosine_Limit;

// ---- the operations that differ between a double and a vector ----------

inline double Abs(double x) { return std::fabs(x); }
inline double Sqrt(double x) { return std::sqrt(x); }
// The value as the nearest float, widened again (a static_cast to float).
inline double Round_To_Float(double x) { return static_cast<double>(static_cast<float>(x)); }
inline std::int64_t Low_Bits(double x) { return std::bit_cast<std::int64_t>(x); }
inline double Select(bool m, double a, double b) { return m ? a : b; }
inline double Copy_Sign(double magnitude, double sign) { return std::copysign(magnitude, sign); }
inline bool Any(bool m) { return m; }

#ifdef MV_FAST_TRIG_AVX2
// Every function that takes or gives vectors is built for AVX2, as its
// callers are (see theory/cosine_kernels.h). They reinterpret with the
// compiler's builtin, not std::bit_cast, for the reason given in
// theory/cosine_sum.h.
#define MV_AVX2_TARGET __attribute__((target("avx2")))
typedef double V4d __attribute__((vector_size(32)));
typedef long V4i __attribute__((vector_size(32)));  // what comparing two V4d gives
typedef float V4f __attribute__((vector_size(16)));

[[gnu::always_inline]] MV_AVX2_TARGET inline V4d Abs(V4d x) {
  return __builtin_bit_cast(V4d, __builtin_bit_cast(V4i, x) & 0x7fffffffffffffffL);
}
[[gnu::always_inline]] MV_AVX2_TARGET inline V4d Sqrt(V4d x) {
  for (int k = 0; k < 4; ++k) x[k] = std::sqrt(x[k]);
  return x;
}
[[gnu::always_inline]] MV_AVX2_TARGET inline V4d Round_To_Float(V4d x) {
  return __builtin_convertvector(__builtin_convertvector(x, V4f), V4d);
}
[[gnu::always_inline]] MV_AVX2_TARGET inline V4i Low_Bits(V4d x) { return __builtin_bit_cast(V4i, x); }
[[gnu::always_inline]] MV_AVX2_TARGET inline V4d Select(V4i m, V4d a, V4d b) { return m ? a : b; }
[[gnu::always_inline]] MV_AVX2_TARGET inline V4d Copy_Sign(V4d magnitude, V4d sign) {
  const V4i sign_bit = __builtin_bit_cast(V4i, sign) & static_cast<long>(0x8000000000000000ULL);
  return __builtin_bit_cast(V4d, (__builtin_bit_cast(V4i, magnitude) & 0x7fffffffffffffffL) | sign_bit);
}
[[gnu::always_inline]] MV_AVX2_TARGET inline bool Any(V4i m) { return (m[0] | m[1] | m[2] | m[3]) != 0; }
#endif

// Whether a loop takes four at a time (theory_detail::Force_Plain_Path
// makes a test take the plain path).
inline bool Use_Avx2() { return theory_detail::Use_Avx2(); }

}  // namespace mv::fast_trig

#define MV_LANES_FILE "core/fast_trig_lanes.h"
#include "theory/each_lane.h"

namespace mv::fast_trig {

// sin(a + d) and cos(a + d) by plain::Turn_By_Small (or avx2::) are exact
// for |d| up to this.
inline constexpr double Small_Turn_Limit = 1e-3;

// sin x and cos x for any x: the quick functions to Fast_Cosine_Limit, the
// library beyond (and for a NaN or an infinity).
inline void Sin_Cos(double x, double& s, double& c) {
  if (!(std::fabs(x) <= Fast_Cosine_Limit)) {
    s = std::sin(x);
    c = std::cos(x);
    return;
  }
  plain::Sin_Cos_Reduced(x, s, c);
}

#ifdef MV_FAST_TRIG_AVX2
[[gnu::always_inline]] MV_AVX2_TARGET inline void Sin_Cos(V4d x, V4d& s, V4d& c) {
  avx2::Sin_Cos_Reduced(x, s, c);
  for (int k = 0; k < 4; ++k) {
    if (!(std::fabs(x[k]) <= Fast_Cosine_Limit)) {
      s[k] = std::sin(x[k]);
      c[k] = std::cos(x[k]);
    }
  }
}
#endif

}  // namespace mv::fast_trig
