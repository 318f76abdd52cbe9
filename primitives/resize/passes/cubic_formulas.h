// The cubic through four samples at -1, 0, 1 and 2, in Newton's form: with the forward differences d1, d2
// and d3 of the samples, its value at t is q0 + a d1 + b d2 + c d3.
//
// It is evaluated in three orders, which differ in the last bit: one for the bulk of a row and two for what
// is left over. V is a float or a vector of them.
#pragma once

#include <array>

#include "core/level.h"

namespace px {

template <class V>
struct CubicFactors {
  V a, b, c;
};

template <class V>
PX_INLINE CubicFactors<V> bulk_cubic_factors(V t) {
  constexpr float kThirdRoundedDown = 0.333333313f;
  const V a = t + 1.0f, b = t * 0.5f * a;
  return {a, b, (t - 1.0f) * kThirdRoundedDown * b};
}

template <class V>
PX_INLINE CubicFactors<V> single_cubic_factors(V t) {
  const V a = t + 1.0f, b = t * 0.5f * a;
  return {a, b, (t - 1.0f) * b / 3.0f};
}

template <class V>
PX_INLINE V bulk_cubic(const std::array<V, 4>& q, const CubicFactors<V>& f) {
  const V d1 = q[1] - q[0];
  const V d2 = (q[2] - q[1]) - d1;
  const V d3 = ((q[3] - q[2]) - q[2]) + (q[1] - d2);
  return (q[0] + f.a * d1) + (f.b * d2 + f.c * d3);
}

template <class V>
PX_INLINE V single_cubic_along_row(const std::array<V, 4>& q, const CubicFactors<V>& f) {
  const V d1 = q[1] - q[0];
  const V d2 = (q[2] - q[1]) - d1;
  const V d3 = ((0.0f - ((q[2] - q[1]) + q[2])) + q[3]) - d2;
  return ((q[0] + f.a * d1) + f.b * d2) + f.c * d3;
}

template <class V>
PX_INLINE V single_cubic_across_rows(const std::array<V, 4>& q, const CubicFactors<V>& f) {
  const V d1 = q[1] - q[0];
  const V d2 = (q[2] - d1) - q[1];
  const V d3 = (((q[3] - d2) - q[2]) - q[2]) + q[1];
  return ((f.a * d1 + f.b * d2) + q[0]) + f.c * d3;
}

}  // namespace px
