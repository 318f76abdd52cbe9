// The row passes of bilinear interpolation. Every level gives the same results.
#pragma once

#include "core/level.h"
#include "resize/separable/filter_shape.h"

namespace px {

// A row's weight is that of the lower row. Integers round halves up, in each direction.
// clang-format off
PX_EACH_LEVEL(template <class T>
struct LinearPasses : LinearShape<T> {
  using Weight = typename LinearShape<T>::Weight;
  using Value = typename LinearShape<T>::Value;
  using VpassWeights = typename LinearShape<T>::VpassWeights;

  // For integer samples `weights` holds two 16-bit Q14 weights a column, left then right; for
  // float it holds one fraction, that of the right sample. 8-bit samples leave with six fraction
  // bits, so 255 becomes 16320, while 16-bit ones leave with none.
  static void hpass_c1(const T* src, int32_t width, const int32_t* offsets, const Weight* weights,
                       Value* out);
  // `pixel_stride` is the source's, in samples; `out` is packed, with three values a pixel.
  static void hpass_c3(const T* src, int32_t width, int32_t pixel_stride, const int32_t* offsets,
                       const Weight* weights, Value* out);
  static void hpass_c4(const T* src, int32_t width, const int32_t* offsets, const Weight* weights,
                       Value* out);
  // `count` is in samples, not pixels. The weight comes by value for integers and through a
  // pointer for float, which is not read when `count` is 0.
  static void vpass(T* dst, int32_t count, VpassWeights weight, const Value* upper, const Value* lower);
  // `width` is in pixels, and each row holds 3 * `width` packed values. The weight comes by value
  // for float too.
  static void vpass_c3in4(T* dst, int32_t width, Weight weight, const Value* upper, const Value* lower);
});
// clang-format on

PX_LEVEL_ALIAS(rsz_linear_hpass_u8c1, LinearPasses<uint8_t>::hpass_c1);
PX_LEVEL_ALIAS(rsz_linear_hpass_u8c3, LinearPasses<uint8_t>::hpass_c3);
PX_LEVEL_ALIAS(rsz_linear_hpass_u8c4, LinearPasses<uint8_t>::hpass_c4);
PX_LEVEL_ALIAS(rsz_linear_vpass_u8, LinearPasses<uint8_t>::vpass);
PX_LEVEL_ALIAS(rsz_linear_vpass_u8c3in4, LinearPasses<uint8_t>::vpass_c3in4);

PX_LEVEL_ALIAS(rsz_linear_hpass_u16c1, LinearPasses<uint16_t>::hpass_c1);
PX_LEVEL_ALIAS(rsz_linear_hpass_u16c3, LinearPasses<uint16_t>::hpass_c3);
PX_LEVEL_ALIAS(rsz_linear_hpass_u16c4, LinearPasses<uint16_t>::hpass_c4);
PX_LEVEL_ALIAS(rsz_linear_vpass_u16, LinearPasses<uint16_t>::vpass);
PX_LEVEL_ALIAS(rsz_linear_vpass_u16c3in4, LinearPasses<uint16_t>::vpass_c3in4);

PX_LEVEL_ALIAS(rsz_linear_hpass_s16c1, LinearPasses<int16_t>::hpass_c1);
PX_LEVEL_ALIAS(rsz_linear_hpass_s16c3, LinearPasses<int16_t>::hpass_c3);
PX_LEVEL_ALIAS(rsz_linear_hpass_s16c4, LinearPasses<int16_t>::hpass_c4);
PX_LEVEL_ALIAS(rsz_linear_vpass_s16, LinearPasses<int16_t>::vpass);
PX_LEVEL_ALIAS(rsz_linear_vpass_s16c3in4, LinearPasses<int16_t>::vpass_c3in4);

PX_LEVEL_ALIAS(rsz_linear_hpass_f32c1, LinearPasses<float>::hpass_c1);
PX_LEVEL_ALIAS(rsz_linear_hpass_f32c3, LinearPasses<float>::hpass_c3);
PX_LEVEL_ALIAS(rsz_linear_hpass_f32c4, LinearPasses<float>::hpass_c4);
PX_LEVEL_ALIAS(rsz_linear_vpass_f32, LinearPasses<float>::vpass);
PX_LEVEL_ALIAS(rsz_linear_vpass_f32c3in4, LinearPasses<float>::vpass_c3in4);

// These names without a level bind to the lv01 build, which can stand in for the others because no
// result depends on the level.
inline constexpr auto& rsz_linear_hpass_u16c3 = rsz_linear_hpass_u16c3_lv01;
inline constexpr auto& rsz_linear_hpass_f32c3 = rsz_linear_hpass_f32c3_lv01;
inline constexpr auto& rsz_linear_hpass_f32c4 = rsz_linear_hpass_f32c4_lv01;

}  // namespace px
