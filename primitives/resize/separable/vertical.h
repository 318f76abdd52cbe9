// The loops under the vertical passes, which combine filtered rows into a destination row. Level sources
// only.
#pragma once

#include <array>
#include <limits>

#include "core/blocks.h"
#include "resize/separable/horizontal.h"
#include "resize/separable/rounding.h"

namespace px::PX_LEVEL {

// Roundings of float sums to integer samples. `high` is the type's maximum. What is too low or not a number
// needs no clamp: it is converted to INT32_MIN at worst, which the packing takes to the type's minimum.

// In the caller's rounding mode: by default to nearest, halves to even.
struct RoundInCurrentMode {
  PX_INLINE static auto to_int(Wide<float> sum, Wide<float> high) { return round_to_int(min(high, sum)); }
};

// For unsigned samples.
struct RoundHalfUp {
  PX_INLINE static auto to_int(Wide<float> sum, Wide<float> high) {
    return truncate_to_int(min(high, sum + PX_RSZ_HALF_BIAS_F32));
  }
};

struct RoundHalfAway {
  PX_INLINE static auto to_int(Wide<float> sum, Wide<float> high) {
    const auto bias = splat<Wide<float>>(PX_RSZ_HALF_BIAS_F32);
    return truncate_to_int(min(high, sum + (sum < 0.0f ? -bias : bias)));
  }
};

struct RoundTowardZero {
  PX_INLINE static auto to_int(Wide<float> sum, Wide<float> high) { return truncate_to_int(min(high, sum)); }
};

inline constexpr int kCombineBlock = 16;

// Saturates and stores a block of samples; `four(i)` is its i-th four.
template <class T, class FourAt>
PX_INLINE void store_saturated(void* to, FourAt four) {
  const auto eight = [&](int i) {
    if constexpr (std::is_same_v<T, uint16_t>) {
      return pack_u16(four(2 * i), four(2 * i + 1));
    } else {
      return pack_i16(four(2 * i), four(2 * i + 1));
    }
  };
  if constexpr (sizeof(T) == 1) {
    store(to, pack_u8(eight(0), eight(1)));
  } else {
    for (int i = 0; i < 2; ++i) store(static_cast<T*>(to) + 8 * i, eight(i));
  }
}

// Calls `block(out, rows...)`, with pointers to bytes, for each kCombineBlock of `count` samples.
template <class T, class Block, class... Value>
PX_INLINE void for_each_combine_block(T* dst, int32_t count, Block block, const Value*... rows) {
  for_each_block<kCombineBlock>(count, block, track<sizeof(T)>(reinterpret_cast<uint8_t*>(dst)),
                                track<sizeof(Value)>(reinterpret_cast<const uint8_t*>(rows))...);
}

// Sample i of `dst` is `formula` of the array of the rows' values i. It is called with vectors.
template <class Rounding, class T, class Formula, class Value, class... Others>
PX_INLINE void combine_rows(T* dst, int32_t count, Formula formula, const Value* row0,
                            const Others*... others) {
  using V = Wide<Value>;
  constexpr int kVectors = kCombineBlock / kLanes<V>;
  const auto block = [formula](uint8_t* out, auto*... rows) {
    const auto sums =
        make_array<kVectors>([&](int i) { return formula(std::array{load<V>(rows + i * sizeof(V))...}); });
    if constexpr (std::is_floating_point_v<T>) {
      for (int i = 0; i < kVectors; ++i) store(out + i * sizeof(V), sums[i]);
    } else {
      const V high = splat<V>(std::numeric_limits<T>::max());
      const auto whole = make_array<kVectors>([&](int i) { return Rounding::to_int(sums[i], high); });
      store_saturated<T>(out, [&](int i) { return part_of(whole[i / kWideParts], i % kWideParts); });
    }
  };
  for_each_combine_block(dst, count, block, row0, others...);
}

// Writes `values` samples to the first three elements of four-element pixels. They are made, a stretch at a
// time, by the contiguous `pass`; every stretch but the last is whole pixels and whole blocks.
template <class T, class Pass, class Weight, class... Value>
void combine_into_c3in4(T* dst, int64_t values, Pass& pass, Weight weight, const Value*... rows) {
  constexpr int64_t kStretch = 3 * 8 * kCombineBlock;
  T stretch[kStretch];
  for (int64_t done = 0; done < values; done += kStretch) {
    const auto count = static_cast<int32_t>(min(kStretch, values - done));
    pass(stretch, count, weight, rows + done...);
    T* const to = dst + done / 3 * 4;
    const int32_t pixels = count / 3;
    for (int32_t x = 0; x < pixels; ++x) copy_bytes(to + 4 * x, stretch + 3 * x, 3 * sizeof(T));
    for (int32_t c = 0; c < count % 3; ++c) store(to + 4 * pixels + c, stretch[3 * pixels + c]);
  }
}

}  // namespace px::PX_LEVEL
