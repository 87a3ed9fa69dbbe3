// The inner loop of every VSOP87 series: the sum of A cos(B + C t) over a
// run of terms, in the published order (and the sine and cosine the Moon's
// series sum).
//
// The library cosine saves and restores the floating-point rounding mode on
// every call, which costs more than the cosine itself when a series of a
// thousand terms is summed. Cosine_Sum takes the cosines from a short
// polynomial instead (the argument reduced by pi/2 in two parts, then the
// minimax kernels of fdlibm on [-pi/4, pi/4]): each cosine is within about
// 2e-16 of the library's, so a sum of the largest series (the Earth's L0,
// total amplitude about 1.9) moves by less than 1e-15 rad -- many orders
// below the theories' own precision. The sum itself runs in the same order
// with the same products as the plain loop. Arguments beyond about 1.6e6
// rad (some 10,000 years from J2000.0 for the fastest terms) go to the
// library cosine.
#pragma once

#include <atomic>
#include <bit>
#include <cmath>
#include <cstdint>

namespace mv::theory_detail {

// pi/2 in two parts: the first has 33 significant bits, so k times it is
// exact for every |k| below 2^20.
inline constexpr double Pio2_1 = 1.57079632673412561417e+00;
inline constexpr double Pio2_1t = 6.07710050650619224932e-11;
inline constexpr double Inv_Pio2 = 6.36619772367581382433e-01;
inline constexpr double Fast_Cosine_Limit = 1.6e6;  // |k| stays below 2^20
// 1.5 * 2^52: adding it rounds to a whole number, which then stands in the
// low bits of the sum (two's complement, so negative k too).
inline constexpr double Round_Shift = 6755399441055744.0;

}  // namespace mv::theory_detail

// The kernels for the plain processor (theory_detail::plain) and, where
// the compiler can build for it (MV_LANES_AVX2), for AVX2
// (theory_detail::avx2).
#define MV_LANES_FILE "theory/cosine_kernels.h"
#include "theory/each_lane.h"

namespace mv::theory_detail {

// Whether the loops over many terms, stars or points take four at a time:
// where the processor has AVX2, unless a test has asked for the plain loops
// (which every processor runs) with Force_Plain_Path. Both give the same
// bits. The flag is an inline variable: one for the whole program, however
// many of its libraries include this header.
inline std::atomic<bool> Plain_Path_Forced{false};
inline void Force_Plain_Path(bool plain) { Plain_Path_Forced.store(plain, std::memory_order_relaxed); }
inline bool Use_Avx2() {
#ifdef MV_LANES_AVX2
  static const bool has = __builtin_cpu_supports("avx2");
  return has && !Plain_Path_Forced.load(std::memory_order_relaxed);
#else
  return false;
#endif
}

// cos(x + quarter_turns pi/2) for |x| <= Fast_Cosine_Limit.
inline double Turned_Cosine(double x, std::int64_t quarter_turns) {
  double shifted = 0;
  const double y = plain::Reduce_By_Half_Pi(x, shifted);
  const double z = y * y;
  switch ((std::bit_cast<std::int64_t>(shifted) + quarter_turns) & 3) {
    case 0: return plain::Kernel_Cos(z);
    case 1: return -plain::Kernel_Sin(y, z);
    case 2: return -plain::Kernel_Cos(z);
    default: return plain::Kernel_Sin(y, z);
  }
}

// cos x for |x| <= Fast_Cosine_Limit, any other x (and NaN) through
// std::cos.
inline double Fast_Cosine(double x) {
  if (!(std::fabs(x) <= Fast_Cosine_Limit)) return std::cos(x);
  return Turned_Cosine(x, 0);
}

// sin x = cos(x - pi/2), in the same way.
inline double Fast_Sine(double x) {
  if (!(std::fabs(x) <= Fast_Cosine_Limit)) return std::sin(x);
  return Turned_Cosine(x, 3);
}

// sum + the terms' A cos(B + C t), added one by one in their order, each
// cosine by Fast_Cosine. Term is any record with double members A, B, C.
template <typename Term>
double Cosine_Sum_Scalar(const Term* terms, int count, double t, double sum) {
  for (int i = 0; i < count; ++i) sum += terms[i].A * Fast_Cosine(terms[i].B + terms[i].C * t);
  return sum;
}

#ifdef MV_LANES_AVX2
// The same with four cosines at a time on processors with AVX2: the same
// operations lane by lane, so the same cosines, and the same sum in the
// same order.
typedef double V4d __attribute__((vector_size(32)));
typedef long long V4i __attribute__((vector_size(32)));
// Vectors are reinterpreted with the compiler's builtin, never with
// std::bit_cast: that is a call to a function without AVX2 when nothing is
// inlined (an unoptimised build), and the two sides of such a call pass a
// 32-byte vector differently, so the callee reads from a wrong address.

template <typename Term>
__attribute__((target("avx2"))) double Cosine_Sum_Avx2(const Term* terms, int count, double t, double sum) {
  int i = 0;
  for (; i + 4 <= count; i += 4) {
    const Term* q = terms + i;
    const V4d x = V4d{q[0].B, q[1].B, q[2].B, q[3].B} + V4d{q[0].C, q[1].C, q[2].C, q[3].C} * t;
    V4d ax = x;
    for (int k = 0; k < 4; ++k) ax[k] = std::fabs(x[k]);
    bool in_range = true;
    for (int k = 0; k < 4; ++k) in_range = in_range && ax[k] <= Fast_Cosine_Limit;
    if (!in_range) {
      for (int k = 0; k < 4; ++k) sum += q[k].A * Fast_Cosine(x[k]);
      continue;
    }
    V4d shifted;
    const V4d y = avx2::Reduce_By_Half_Pi(x, shifted);
    const V4d z = y * y;
    const V4d s = avx2::Kernel_Sin(y, z);
    const V4d c = avx2::Kernel_Cos(z);
    const V4i quadrant = __builtin_bit_cast(V4i, shifted) & 3;
    const V4d v = (quadrant & 1) != 0 ? s : c;
    // Negative in quadrants 1 and 2: flip the sign bit.
    const V4i sign = ((quadrant + 1) & 2) << 62;
    const V4i bits = __builtin_bit_cast(V4i, v) ^ sign;
    const V4d cosines = __builtin_bit_cast(V4d, bits);
    sum += q[0].A * cosines[0];
    sum += q[1].A * cosines[1];
    sum += q[2].A * cosines[2];
    sum += q[3].A * cosines[3];
  }
  return Cosine_Sum_Scalar(terms + i, count - i, t, sum);
}
#endif

template <typename Term>
double Cosine_Sum(const Term* terms, int count, double t, double sum = 0.0) {
#ifdef MV_LANES_AVX2
  if (Use_Avx2()) return Cosine_Sum_Avx2(terms, count, t, sum);
#endif
  return Cosine_Sum_Scalar(terms, count, t, sum);
}

}  // namespace mv::theory_detail
