// Area averaging computes on quads: four neighbouring samples, in 32-bit lanes. Level sources only.
#pragma once

#include "core/simd.h"
#include "resize/area/column_sums.h"

namespace px::PX_LEVEL {

inline constexpr int kQuad = 4;

template <class T>
using Quad = Vec<ColumnSum<T>, kQuad>;

// A block is what one load brings in.
template <class T>
inline constexpr int kAreaBlockSamples = sizeof(U8x16) / sizeof(T);

// Calls `visit(index, quad)` for each quad of the block at `src`.
template <class T, class Visit>
PX_INLINE void for_each_quad(const void* src, Visit visit) {
  const auto block = load<Vec<T, kAreaBlockSamples<T>>>(src);
  const auto visit_words = [&](int index, auto words) {
    visit(index, as<Quad<T>>(widen_low(words)));
    visit(index + 1, as<Quad<T>>(widen_high(words)));
  };
  if constexpr (sizeof(T) == 1) {
    visit_words(0, widen_low(block));
    visit_words(2, widen_high(block));
  } else if constexpr (sizeof(T) == 2) {
    visit_words(0, block);
  } else {
    visit(0, block);
  }
}

// For integers below 2^31.
PX_INLINE F32x4 quad_to_float(U32x4 quad) { return to_float(as<I32x4>(quad)); }
PX_INLINE F32x4 quad_to_float(F32x4 quad) { return quad; }

// The product is formed in double and rounded once. The lanes are spelled out, here and below, because GCC
// widens a whole vector in two halves even with AVX.
PX_INLINE F32x4 weigh_quad(F32x4 quad, double weight) {
  return __builtin_convertvector(Vec<double, kQuad>{quad[0], quad[1], quad[2], quad[3]} * weight, F32x4);
}

// Writes the first `Channels` lanes of `sums`, scaled, as one pixel. Integer samples round halves up, and
// saturate: the rounding of large float sums can lift white past the type's range.
template <class T, int Channels, class Sums>
PX_INLINE void store_average(T* pixel, Sums sums, double normaliser) {
  if constexpr (std::is_floating_point_v<T>) {
    store_partial(pixel, weigh_quad(sums, normaliser), Channels * sizeof(T));
  } else {
    const auto lane = [sums](int i) { return static_cast<double>(sums[i]); };
    const auto means = Vec<double, kQuad>{lane(0), lane(1), lane(2), lane(3)} * normaliser + 0.5;
    const I32x4 whole = __builtin_convertvector(means, I32x4);
    if constexpr (sizeof(T) == 1) {
      const I16x8 words = pack_i16(whole, whole);
      const uint32_t bytes = as<U32x4>(pack_u8(words, words))[0];
      for (int c = 0; c < Channels; ++c) pixel[c] = static_cast<uint8_t>(bytes >> 8 * c);
    } else {
      store_partial(pixel, pack_u16(whole, whole), Channels * sizeof(T));
    }
  }
}

}  // namespace px::PX_LEVEL
