// The row passes with six weights for each position. Every tap must lie inside the row.
#pragma once

#include "core/level.h"
#include "resize/separable/filter_shape.h"

namespace px {

// The weights are applied as they are. Integers are rounded in the caller's rounding mode and saturate; a NaN
// gives the type's minimum. Lanczos uses `hpass_c1_for_lanczos`, which differs from `hpass_c1` only in its
// order of addition for floats at level 5.
// clang-format off
PX_EACH_LEVEL(template <class T>
struct SixTapPasses : SixTapShape<T> {
  using Row = const Real<T>*;

  static void hpass_c1(const T* src, const int32_t* offsets, Row weights, Real<T>* out, int32_t count);
  static void hpass_c3(const T* src, int32_t pixel_stride, const int32_t* offsets, Row weights, Real<T>* out,
                       int32_t count);
  static void hpass_c4(const T* src, const int32_t* offsets, Row weights, Real<T>* out, int32_t count);
  static void vpass(T* dst, int32_t count, Row weights, Row r0, Row r1, Row r2, Row r3, Row r4, Row r5);
  static void vpass_c3in4(T* dst, int32_t width, Row weights, Row r0, Row r1, Row r2, Row r3, Row r4, Row r5);

  static void hpass_c1_for_lanczos(const T* src, const int32_t* offsets, Row weights, Real<T>* out,
                                   int32_t count);
});
// clang-format on

PX_LEVEL_ALIAS(rsz_sixtap_hpass_u8c1, SixTapPasses<uint8_t>::hpass_c1);
PX_LEVEL_ALIAS(rsz_sixtap_hpass_u8c3, SixTapPasses<uint8_t>::hpass_c3);
PX_LEVEL_ALIAS(rsz_sixtap_hpass_u8c4, SixTapPasses<uint8_t>::hpass_c4);
PX_LEVEL_ALIAS(rsz_sixtap_vpass_u8, SixTapPasses<uint8_t>::vpass);
PX_LEVEL_ALIAS(rsz_sixtap_vpass_u8c3in4, SixTapPasses<uint8_t>::vpass_c3in4);

PX_LEVEL_ALIAS(rsz_sixtap_hpass_u16c1, SixTapPasses<uint16_t>::hpass_c1);
PX_LEVEL_ALIAS(rsz_sixtap_hpass_u16c3, SixTapPasses<uint16_t>::hpass_c3);
PX_LEVEL_ALIAS(rsz_sixtap_hpass_u16c4, SixTapPasses<uint16_t>::hpass_c4);
PX_LEVEL_ALIAS(rsz_sixtap_vpass_u16, SixTapPasses<uint16_t>::vpass);
PX_LEVEL_ALIAS(rsz_sixtap_vpass_u16c3in4, SixTapPasses<uint16_t>::vpass_c3in4);

PX_LEVEL_ALIAS(rsz_sixtap_hpass_s16c1, SixTapPasses<int16_t>::hpass_c1);
PX_LEVEL_ALIAS(rsz_sixtap_hpass_s16c3, SixTapPasses<int16_t>::hpass_c3);
PX_LEVEL_ALIAS(rsz_sixtap_hpass_s16c4, SixTapPasses<int16_t>::hpass_c4);
PX_LEVEL_ALIAS(rsz_sixtap_vpass_s16, SixTapPasses<int16_t>::vpass);
PX_LEVEL_ALIAS(rsz_sixtap_vpass_s16c3in4, SixTapPasses<int16_t>::vpass_c3in4);

PX_LEVEL_ALIAS(rsz_sixtap_hpass_f32c1, SixTapPasses<float>::hpass_c1);
PX_LEVEL_ALIAS(rsz_sixtap_hpass_f32c3, SixTapPasses<float>::hpass_c3);
PX_LEVEL_ALIAS(rsz_sixtap_hpass_f32c4, SixTapPasses<float>::hpass_c4);
PX_LEVEL_ALIAS(rsz_sixtap_vpass_f32, SixTapPasses<float>::vpass);
PX_LEVEL_ALIAS(rsz_sixtap_vpass_f32c3in4, SixTapPasses<float>::vpass_c3in4);

PX_LEVEL_ALIAS(rsz_sixtap_hpass_f64c1, SixTapPasses<double>::hpass_c1);
PX_LEVEL_ALIAS(rsz_sixtap_hpass_f64c3, SixTapPasses<double>::hpass_c3);
PX_LEVEL_ALIAS(rsz_sixtap_hpass_f64c4, SixTapPasses<double>::hpass_c4);
PX_LEVEL_ALIAS(rsz_sixtap_vpass_f64, SixTapPasses<double>::vpass);
PX_LEVEL_ALIAS(rsz_sixtap_vpass_f64c3in4, SixTapPasses<double>::vpass_c3in4);

// Levels whose results are the same.
inline constexpr auto& rsz_sixtap_hpass_f64c1_lv0123 = rsz_sixtap_hpass_f64c1_lv01;
inline constexpr auto& rsz_sixtap_hpass_f64c3_lv01234 = rsz_sixtap_hpass_f64c3_lv01;
inline constexpr auto& rsz_sixtap_hpass_f64c4_lv01234 = rsz_sixtap_hpass_f64c4_lv01;
inline constexpr auto& rsz_sixtap_vpass_f64_lv01234 = rsz_sixtap_vpass_f64_lv01;
inline constexpr auto& rsz_sixtap_vpass_f64c3in4_lv01234 = rsz_sixtap_vpass_f64c3in4_lv01;

}  // namespace px
