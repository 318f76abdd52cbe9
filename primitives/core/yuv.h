// What the 4:2:2 and the 4:2:0 conversions share. Level sources only.
#pragma once

#include "core/rearrange.h"

namespace px::PX_LEVEL {

inline constexpr int16_t kNeutralChroma = 128;

// A colour, a sum of colours or a factor for each channel; as numbers or as vectors of eight.
template <class T>
struct Rgb {
  T r, g, b;

  PX_INLINE Rgb operator+(const Rgb& other) const { return {r + other.r, g + other.g, b + other.b}; }
};

PX_INLINE uint8_t to_byte(int32_t value) { return static_cast<uint8_t>(clamp(value, 0, 255)); }

// (a * factor) >> 16
PX_INLINE I16x8 scaled(I16x8 a, int16_t factor) { return mul_high(a, splat<I16x8>(factor)); }

// Sixteen pixels as eight pairs of neighbours.
struct PixelPairs {
  Rgb<I16x8> even, odd;
};

// Takes R, G, B bytes, each times `Scale`.
template <int8_t Scale>
PX_INLINE PixelPairs load_pairs(const uint8_t* pixels) {
  const auto low = [](U8x16 bytes) {
    if constexpr (!kHasByteShuffle || Scale == 1) return even_bytes(bytes) * Scale;
    return mul_add_byte_pairs(bytes, as<I8x16>(splat<I16x8>(Scale)));
  };
  const auto high = [](U8x16 bytes) {
    if constexpr (!kHasByteShuffle || Scale == 1) return odd_bytes(bytes) * Scale;
    return mul_add_byte_pairs(bytes, as<I8x16>(splat<I16x8>(Scale << 8)));
  };
  if constexpr (kHasByteBlend) {
    // A pair is three 16-bit words, and words are cheaper to blend than bytes.
    const Bytes<3> packed = load_bytes<3>(pixels);
    const U8x16 rg = collect_channel<U16x8, 0>(packed), br = collect_channel<U16x8, 1>(packed),
                gb = collect_channel<U16x8, 2>(packed);
    return {{low(rg), high(rg), low(br)}, {high(br), low(gb), high(gb)}};
  }
  const Bytes<3> planes = load_planes(pixels);
  return {{low(planes[0]), low(planes[1]), low(planes[2])},
          {high(planes[0]), high(planes[1]), high(planes[2])}};
}

// BT.601 video range with factors in Q16: the formulas for pixels that no vector takes.
namespace bt601 {

inline constexpr Rgb<int32_t> kLuma{16843, 33030, 6423};
inline constexpr Rgb<int32_t> kCb{-9699, -19071, 28770};
inline constexpr Rgb<int32_t> kCr{28770, -24117, -4653};

PX_INLINE int32_t dot(Rgb<int32_t> a, Rgb<int32_t> b) { return a.r * b.r + a.g * b.g + a.b * b.b; }

PX_INLINE uint8_t luma(Rgb<int32_t> pixel) {
  return static_cast<uint8_t>(16 + ((dot(pixel, kLuma) + (1 << 15)) >> 16));
}

// The chroma of the mean of `Pixels` pixels, from their sum. It is rounded with an eighth, not a half.
template <int Pixels>
PX_INLINE uint8_t chroma(Rgb<int32_t> sum, Rgb<int32_t> factors) {
  constexpr int32_t kOne = Pixels << 16;
  return static_cast<uint8_t>((dot(sum, factors) + kNeutralChroma * kOne + kOne / 8) / kOne);
}

}  // namespace bt601
}  // namespace px::PX_LEVEL
