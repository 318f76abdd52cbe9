// Rounding one float sum to a sample with halves going away from zero.
#pragma once

#include <limits>
#include <type_traits>

#include "core/level.h"

namespace px {

// A little over a half, so that a half which rounding errors left short still counts as one.
inline constexpr float PX_RSZ_HALF_BIAS_F32 = 0.5000001f;
inline constexpr double PX_RSZ_HALF_BIAS_F64 = 0.5000001;
inline constexpr double PX_RSZ_HALF_EPS_F64 = 1e-7;

// Toward zero, limited to the type's range. A NaN gives the minimum.
template <class T>
PX_INLINE T truncate_saturated(double value) {
  constexpr T kLow = std::numeric_limits<T>::min(), kHigh = std::numeric_limits<T>::max();
  return value >= kHigh ? kHigh : value > kLow ? static_cast<T>(value) : kLow;
}

// Float samples are not rounded.
template <class T, class Sum>
PX_INLINE T round_half_away(Sum sum) {
  if constexpr (std::is_floating_point_v<T>) {
    return sum;
  } else {
    return truncate_saturated<T>(sum > 0 ? sum + PX_RSZ_HALF_BIAS_F64 : (sum - PX_RSZ_HALF_EPS_F64) - 0.5);
  }
}

}  // namespace px
