// The row passes of cubic interpolation. Every level gives the same results.
#pragma once

#include "core/level.h"
#include "resize/separable/filter_shape.h"

namespace px {

// A fraction lies in [-1, 2]. The passes for one channel and the vertical ones leave all whole fours of their
// values to their `_bulk` part; see cubic_formulas.h. Integers round halves up, and saturate.
// clang-format off
PX_EACH_LEVEL(template <class T>
struct CubicPasses : CubicShape<T> {
  using Row = const float*;
  using C3in4Weights = typename CubicShape<T>::C3in4Weights;

  static void hpass_c1(const T* src, int32_t width, const int32_t* offsets, const float* fractions,
                       float* out);
  static void hpass_c3(const T* src, int32_t width, int32_t pixel_stride, const int32_t* offsets,
                       const float* fractions, float* out);
  static void hpass_c4(const T* src, int32_t width, const int32_t* offsets, const float* fractions,
                       float* out);
  static void vpass(T* dst, int32_t count, const float* fraction, Row r0, Row r1, Row r2, Row r3);
  static void vpass_c3in4(T* dst, int32_t width, C3in4Weights fraction, Row r0, Row r1, Row r2, Row r3);

  static void hpass_c1_bulk(const T* src, int32_t width, const int32_t* offsets, const float* fractions,
                            float* out);
  static void vpass_bulk(T* dst, int32_t count, const float* fraction, Row r0, Row r1, Row r2, Row r3);
  static void vpass_c3in4_bulk(T* dst, int32_t values, const float* fraction, Row r0, Row r1, Row r2, Row r3);
});
// clang-format on

PX_LEVEL_ALIAS(rsz_cubic_hpass_u8c1, CubicPasses<uint8_t>::hpass_c1);
PX_LEVEL_ALIAS(rsz_cubic_hpass_u8c3, CubicPasses<uint8_t>::hpass_c3);
PX_LEVEL_ALIAS(rsz_cubic_hpass_u8c4, CubicPasses<uint8_t>::hpass_c4);
PX_LEVEL_ALIAS(rsz_cubic_vpass_u8, CubicPasses<uint8_t>::vpass);
PX_LEVEL_ALIAS(rsz_cubic_vpass_u8c3in4, CubicPasses<uint8_t>::vpass_c3in4);
PX_LEVEL_ALIAS(rsz_cubic_hpass_u8c1_bulk, CubicPasses<uint8_t>::hpass_c1_bulk);
PX_LEVEL_ALIAS(rsz_cubic_vpass_u8_bulk, CubicPasses<uint8_t>::vpass_bulk);
PX_LEVEL_ALIAS(rsz_cubic_vpass_u8c3in4_bulk, CubicPasses<uint8_t>::vpass_c3in4_bulk);

PX_LEVEL_ALIAS(rsz_cubic_hpass_u16c1, CubicPasses<uint16_t>::hpass_c1);
PX_LEVEL_ALIAS(rsz_cubic_hpass_u16c3, CubicPasses<uint16_t>::hpass_c3);
PX_LEVEL_ALIAS(rsz_cubic_hpass_u16c4, CubicPasses<uint16_t>::hpass_c4);
PX_LEVEL_ALIAS(rsz_cubic_vpass_u16, CubicPasses<uint16_t>::vpass);
PX_LEVEL_ALIAS(rsz_cubic_vpass_u16c3in4, CubicPasses<uint16_t>::vpass_c3in4);
PX_LEVEL_ALIAS(rsz_cubic_hpass_u16c1_bulk, CubicPasses<uint16_t>::hpass_c1_bulk);
PX_LEVEL_ALIAS(rsz_cubic_vpass_u16_bulk, CubicPasses<uint16_t>::vpass_bulk);
PX_LEVEL_ALIAS(rsz_cubic_vpass_u16c3in4_bulk, CubicPasses<uint16_t>::vpass_c3in4_bulk);

PX_LEVEL_ALIAS(rsz_cubic_hpass_f32c1, CubicPasses<float>::hpass_c1);
PX_LEVEL_ALIAS(rsz_cubic_hpass_f32c3, CubicPasses<float>::hpass_c3);
PX_LEVEL_ALIAS(rsz_cubic_hpass_f32c4, CubicPasses<float>::hpass_c4);
PX_LEVEL_ALIAS(rsz_cubic_vpass_f32, CubicPasses<float>::vpass);
PX_LEVEL_ALIAS(rsz_cubic_vpass_f32c3in4, CubicPasses<float>::vpass_c3in4);
PX_LEVEL_ALIAS(rsz_cubic_hpass_f32c1_bulk, CubicPasses<float>::hpass_c1_bulk);
PX_LEVEL_ALIAS(rsz_cubic_vpass_f32_bulk, CubicPasses<float>::vpass_bulk);

}  // namespace px
