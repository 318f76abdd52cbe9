// What the bilinear families share. V is a float, a double or a vector of either.
#pragma once

#include <array>

#include "core/level.h"

namespace px {

// The fraction bits with which integer samples are buffered between the two passes.
template <class T>
inline constexpr int kBufferBits = sizeof(T) == 1 ? 6 : 0;

// Two forms of one blend, which differ in the last bit. Only the second gives exactly `to` for a fraction
// of 1.
template <class V, class Fraction>
PX_INLINE V blend_by_difference(V from, V to, Fraction fraction) {
  return from + (to - from) * fraction;
}

template <class V, class Fraction>
PX_INLINE V blend_by_weights(V from, V to, Fraction fraction) {
  return from * (1 - fraction) + to * fraction;
}

// The formula of the horizontal passes in floating point.
struct Lerp {
  static constexpr int kTaps = 2, kWeights = 1;

  template <class V>
  PX_INLINE static V apply(const std::array<V, 2>& samples, const std::array<V, 1>& fraction) {
    return blend_by_difference(samples[0], samples[1], fraction[0]);
  }
};

}  // namespace px
