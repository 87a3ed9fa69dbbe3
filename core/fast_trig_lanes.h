// The sine, cosine and arc tangent of core/fast_trig.h, written once for
// V a double or a vector of four, and read once for each kind of lane by
// that header (see theory/each_lane.h).

namespace mv::fast_trig::MV_LANES {

// sin x and cos x, |x| <= Fast_Cosine_Limit (the caller sends larger or
// non-finite arguments to the library).
template <typename V>
[[gnu::always_inline]] MV_LANES_TARGET inline void Sin_Cos_Reduced(V x, V& s, V& c) {
  V shifted;
  const V y = theory_detail::MV_LANES::Reduce_By_Half_Pi(x, shifted);
  const V z = y * y;
  const V ks = theory_detail::MV_LANES::Kernel_Sin(y, z);
  const V kc = theory_detail::MV_LANES::Kernel_Cos(z);
  const auto q = Low_Bits(shifted) & 3;
  // Quadrant 0: (s, c); 1: (c, -s); 2: (-s, -c); 3: (-c, s).
  const V swap_s = Select((q & 1) != 0, kc, ks);
  const V swap_c = Select((q & 1) != 0, ks, kc);
  s = Select((q & 2) != 0, -swap_s, swap_s);
  c = Select(((q + 1) & 2) != 0, -swap_c, swap_c);
}

// sin(a + d) and cos(a + d) from sin a, cos a and a small d (|d| <= 1e-3:
// the series below are then exact to the last bit of a double's sum).
template <typename V>
[[gnu::always_inline]] MV_LANES_TARGET inline void Turn_By_Small(V sin_a, V cos_a, V d, V& s, V& c) {
  const V d2 = d * d;
  const V sin_d = d - d * d2 * (1.0 / 6 - d2 * (1.0 / 120));
  const V cos_d = 1.0 - d2 * (0.5 - d2 * (1.0 / 24 - d2 * (1.0 / 720)));
  s = sin_a * cos_d + cos_a * sin_d;
  c = cos_a * cos_d - sin_a * sin_d;
}

// ---- arc tangent --------------------------------------------------------

// fdlibm's atan: |x| reduced to [0, 7/16] by the breakpoints 7/16, 11/16,
// 19/16 and 39/16, an odd polynomial of 11 terms, the sign put back. NaN
// gives NaN, +-infinity +-pi/2.
template <typename V>
[[gnu::always_inline]] MV_LANES_TARGET inline V Atan(V x) {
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
[[gnu::always_inline]] MV_LANES_TARGET inline V Arc_Sine(V x) {
  const V zero{};
  const V inside = Atan(x / Sqrt(1.0 - x * x));
  const V edge = Select(x >= 1.0, zero + Half_Pi, zero - Half_Pi);
  return Select(x != x, zero, Select(Abs(x) < 1.0, inside, edge));
}

// ATan2_Sng on arguments already rounded to floats: the angle of (x, y) in
// [0, 2 pi), every intermediate and the result kept as a float.
template <typename V>
[[gnu::always_inline]] MV_LANES_TARGET inline V Angle_Sng(V y, V x) {
  const V zero{};
  const V a = Round_To_Float(Atan(y / x));
  const V turned =
      Select(x < 0.0, Round_To_Float(a + Pi), Select((x > 0.0) & (y < 0.0), Round_To_Float(a + Two_Pi), a));
  const V on_x_axis = Select(x < 0.0, Round_To_Float(zero + Pi), zero);
  const V on_y_axis = Round_To_Float(Select(y > 0.0, zero + Half_Pi, zero + Three_Half_Pi));
  return Select(y == 0.0, on_x_axis, Select(x == 0.0, on_y_axis, turned));
}

}  // namespace mv::fast_trig::MV_LANES
