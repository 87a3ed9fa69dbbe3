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

#if defined(__GNUC__) && defined(__x86_64__)
#define MV_FAST_TRIG_AVX2 1
#endif

namespace mv::fast_trig {

using theory_detail::Fast_Cosine_Limit;
using theory_detail::Kernel_Cos;
using theory_detail::Kernel_Sin;
using theory_detail::Reduce_By_Half_Pi;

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
// Helpers for the vectors carry no target of their own: they are inlined
// into the caller's AVX2 function and take its instructions. They
// reinterpret with the compiler's builtin, not std::bit_cast, for the reason
// given in theory/cosine_sum.h.
typedef double V4d __attribute__((vector_size(32)));
typedef long V4i __attribute__((vector_size(32)));  // what comparing two V4d gives
typedef float V4f __attribute__((vector_size(16)));

[[gnu::always_inline]] inline V4d Abs(V4d x) {
  return __builtin_bit_cast(V4d, __builtin_bit_cast(V4i, x) & 0x7fffffffffffffffL);
}
[[gnu::always_inline]] inline V4d Sqrt(V4d x) {
  for (int k = 0; k < 4; ++k) x[k] = std::sqrt(x[k]);
  return x;
}
[[gnu::always_inline]] inline V4d Round_To_Float(V4d x) {
  return __builtin_convertvector(__builtin_convertvector(x, V4f), V4d);
}
[[gnu::always_inline]] inline V4i Low_Bits(V4d x) { return __builtin_bit_cast(V4i, x); }
[[gnu::always_inline]] inline V4d Select(V4i m, V4d a, V4d b) { return m ? a : b; }
[[gnu::always_inline]] inline V4d Copy_Sign(V4d magnitude, V4d sign) {
  const V4i sign_bit = __builtin_bit_cast(V4i, sign) & static_cast<long>(0x8000000000000000ULL);
  return __builtin_bit_cast(V4d, (__builtin_bit_cast(V4i, magnitude) & 0x7fffffffffffffffL) | sign_bit);
}
[[gnu::always_inline]] inline bool Any(V4i m) { return (m[0] | m[1] | m[2] | m[3]) != 0; }

inline bool Has_Avx2() { return theory_detail::Has_Avx2(); }
#else
inline bool Has_Avx2() { return false; }
#endif

// ---- sine and cosine ----------------------------------------------------

// sin x and cos x, |x| <= Fast_Cosine_Limit (the caller sends larger or
// non-finite arguments to the library).
template <typename V>
[[gnu::always_inline]] inline void Sin_Cos_Reduced(V x, V& s, V& c) {
  V shifted;
  const V y = Reduce_By_Half_Pi(x, shifted);
  const V z = y * y;
  const V ks = Kernel_Sin(y, z);
  const V kc = Kernel_Cos(z);
  const auto q = Low_Bits(shifted) & 3;
  // Quadrant 0: (s, c); 1: (c, -s); 2: (-s, -c); 3: (-c, s).
  const V swap_s = Select((q & 1) != 0, kc, ks);
  const V swap_c = Select((q & 1) != 0, ks, kc);
  s = Select((q & 2) != 0, -swap_s, swap_s);
  c = Select(((q + 1) & 2) != 0, -swap_c, swap_c);
}

inline void Sin_Cos(double x, double& s, double& c) {
  if (!(std::fabs(x) <= Fast_Cosine_Limit)) {
    s = std::sin(x);
    c = std::cos(x);
    return;
  }
  Sin_Cos_Reduced(x, s, c);
}

#ifdef MV_FAST_TRIG_AVX2
[[gnu::always_inline]] inline void Sin_Cos(V4d x, V4d& s, V4d& c) {
  Sin_Cos_Reduced(x, s, c);
  for (int k = 0; k < 4; ++k) {
    if (!(std::fabs(x[k]) <= Fast_Cosine_Limit)) {
      s[k] = std::sin(x[k]);
      c[k] = std::cos(x[k]);
    }
  }
}
#endif

// sin(a + d) and cos(a + d) from sin a, cos a and a small d (|d| <= 1e-3:
// the series below are then exact to the last bit of a double's sum).
template <typename V>
[[gnu::always_inline]] inline void Turn_By_Small(V sin_a, V cos_a, V d, V& s, V& c) {
  const V d2 = d * d;
  const V sin_d = d - d * d2 * (1.0 / 6 - d2 * (1.0 / 120));
  const V cos_d = 1.0 - d2 * (0.5 - d2 * (1.0 / 24 - d2 * (1.0 / 720)));
  s = sin_a * cos_d + cos_a * sin_d;
  c = cos_a * cos_d - sin_a * sin_d;
}
inline constexpr double Small_Turn_Limit = 1e-3;

// ---- arc tangent --------------------------------------------------------

// fdlibm's atan: |x| reduced to [0, 7/16] by the breakpoints 7/16, 11/16,
// 19/16 and 39/16, an odd polynomial of 11 terms, the sign put back. NaN
// gives NaN, +-infinity +-pi/2.
template <typename V>
[[gnu::always_inline]] inline V Atan(V x) {
  const V ax = Abs(x);
  const auto c0 = ax < 0.4375, c1 = ax < 0.6875, c2 = ax < 1.1875, c3 = ax < 2.4375;
  const V zero{};
  const V one = zero + 1.0;
  const V num = Select(c0, ax, Select(c1, 2.0 * ax - 1.0, Select(c2, ax - 1.0, Select(c3, ax - 1.5, -one))));
  const V den = Select(c0, one, Select(c1, 2.0 + ax, Select(c2, ax + 1.0, Select(c3, 1.0 + 1.5 * ax, ax))));
  const V hi = Select(c0, zero,
                      Select(c1, one * 4.63647609000806093515e-01,
                             Select(c2, one * 7.85398163397448278999e-01,
                                    Select(c3, one * 9.82793723247329054082e-01, one * 1.57079632679489655800e+00))));
  const V lo = Select(c0, zero,
                      Select(c1, one * 2.26987774529616870924e-17,
                             Select(c2, one * 3.06161699786838301793e-17,
                                    Select(c3, one * 1.39033110312309984516e-17, one * 6.12323399573676603587e-17))));
  const V r = num / den;
  const V z = r * r;
  const V w = z * z;
  const V s1 = z * (3.33333333333329318027e-01 +
                    w * (1.42857142725034663711e-01 +
                         w * (9.09088713343650656196e-02 +
                              w * (6.66107313738753120669e-02 +
                                   w * (4.97687799461593236017e-02 + w * 1.62858201153657823623e-02)))));
  const V s2 = w * (-1.99999999998764832476e-01 +
                    w * (-1.11111104054623557880e-01 +
                         w * (-7.69187620504482999495e-02 +
                              w * (-5.83357013379057348645e-02 + w * -3.65315727442169155270e-02))));
  const V small = r - r * (s1 + s2);
  const V reduced = hi - ((r * (s1 + s2) - lo) - r);
  return Copy_Sign(Select(c0, small, reduced), x);
}

// ---- the program's own rules at the edges (core/inverse_trig.h) ---------

// ArcSin_Dbl: atan(x / sqrt(1 - x^2)) inside (-1, 1); +-pi/2 from +-1 on
// (the program's 1.5707963267949); NaN gives 0.
template <typename V>
[[gnu::always_inline]] inline V Arc_Sine(V x) {
  const V zero{};
  const V inside = Atan(x / Sqrt(1.0 - x * x));
  const V edge = Select(x >= 1.0, zero + Half_Pi, zero - Half_Pi);
  return Select(x != x, zero, Select(Abs(x) < 1.0, inside, edge));
}

// ATan2_Sng on arguments already rounded to floats: the angle of (x, y) in
// [0, 2 pi), every intermediate and the result kept as a float.
template <typename V>
[[gnu::always_inline]] inline V Angle_Sng(V y, V x) {
  const V zero{};
  const V a = Round_To_Float(Atan(y / x));
  const V turned = Select(x < 0.0, Round_To_Float(a + Pi), Select((x > 0.0) & (y < 0.0), Round_To_Float(a + Two_Pi), a));
  const V on_x_axis = Select(x < 0.0, Round_To_Float(zero + Pi), zero);
  const V on_y_axis = Round_To_Float(Select(y > 0.0, zero + Half_Pi, zero + Three_Half_Pi));
  return Select(y == 0.0, on_x_axis, Select(x == 0.0, on_y_axis, turned));
}

}  // namespace mv::fast_trig
