// fdlibm's __kernel_sin and __kernel_cos (no tail) of y, |y| <= pi/4, and
// the reduction by pi/2 they take their argument from. V is double or a
// vector of doubles: the same operations either way, so both give the same
// bits.
//
// Read once for each kind of lane by theory/cosine_sum.h (see
// theory/each_lane.h).

namespace mv::theory_detail::MV_LANES {

template <typename V>
[[gnu::always_inline]] MV_LANES_TARGET inline V Kernel_Sin(V y, V z) {
  return y + y * z *
                 (-1.66666666666666324348e-01 +
                  z * (8.33333333332248946124e-03 +
                       z * (-1.98412698298579493134e-04 +
                            z * (2.75573137070700676789e-06 +
                                 z * (-2.50507602534068634195e-08 + z * 1.58969099521155010221e-10)))));
}
template <typename V>
[[gnu::always_inline]] MV_LANES_TARGET inline V Kernel_Cos(V z) {
  const V r = z * (4.16666666666666019037e-02 +
                   z * (-1.38888888888741095749e-03 +
                        z * (2.48015872894767294178e-05 +
                             z * (-2.75573143513906633035e-07 +
                                  z * (2.08757232129817482790e-09 + z * -1.13596475577881948265e-11)))));
  const V hz = 0.5 * z;
  const V w = 1.0 - hz;
  return w + (((1.0 - w) - hz) + z * r);
}

// x less the nearest multiple k of pi/2 (|result| <= pi/4 plus a rounding
// step), |x| <= Fast_Cosine_Limit; k's low bits stand in `shifted`'s.
template <typename V>
[[gnu::always_inline]] MV_LANES_TARGET inline V Reduce_By_Half_Pi(V x, V& shifted) {
  shifted = x * Inv_Pio2 + Round_Shift;
  const V kd = shifted - Round_Shift;
  return (x - kd * Pio2_1) - kd * Pio2_1t;
}

}  // namespace mv::theory_detail::MV_LANES
