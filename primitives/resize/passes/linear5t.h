// The row passes of bilinear interpolation for five sample types. All but the 8-bit ones, which are those of
// linear.h, take fractions and work in floating point.
#pragma once

#include "resize/passes/linear.h"

namespace px {

// 16-bit results saturate, and their halves go away from zero; but levels 4 and 5 cut unsigned ones off.
// clang-format off
PX_EACH_LEVEL(template <class T> struct Linear5tPasses : Linear5tShape<T> {
  using Row = const Real<T>*;

  // There is one fraction a column, the right sample's share: 0 gives the left sample exactly.
  // Results stay in floating point, so 16-bit samples are rounded only once, in the vertical pass.
  static void hpass_c1(const T* src, int32_t width, const int32_t* offsets, Row fractions, Real<T>* out);
  static void hpass_c3(const T* src, int32_t width, int32_t pixel_stride, const int32_t* offsets,
                       Row fractions, Real<T>* out);
  static void hpass_c4(const T* src, int32_t width, const int32_t* offsets, Row fractions, Real<T>* out);
  // Unlike the float pass of linear.h, this takes its fraction by value. It is the lower row's
  // share, and `count` is in samples.
  static void vpass(T* dst, int32_t count, Real<T> fraction, Row upper, Row lower);
  // For float at level 5 this blends by difference while `vpass` blends by weights, so the two may
  // differ there in the last bit.
  static void vpass_c3in4(T* dst, int32_t width, Real<T> fraction, Row upper, Row lower);
});
// clang-format on
PX_EACH_LEVEL(template <> struct Linear5tPasses<uint8_t> : LinearPasses<uint8_t>{});

// Through the specialization above, these take pairs of Q14 weights and 16-bit buffered rows, not
// fractions and Real rows.
PX_LEVEL_ALIAS(rsz_linear5t_hpass_u8c1, Linear5tPasses<uint8_t>::hpass_c1);
PX_LEVEL_ALIAS(rsz_linear5t_hpass_u8c3, Linear5tPasses<uint8_t>::hpass_c3);
PX_LEVEL_ALIAS(rsz_linear5t_hpass_u8c4, Linear5tPasses<uint8_t>::hpass_c4);
PX_LEVEL_ALIAS(rsz_linear5t_vpass_u8, Linear5tPasses<uint8_t>::vpass);
PX_LEVEL_ALIAS(rsz_linear5t_vpass_u8c3in4, Linear5tPasses<uint8_t>::vpass_c3in4);

// A blend of 2.5 is stored as 3 up to level 3 and as 2 from level 4 on. Only the vertical passes
// round, so the horizontal ones don't share this split.
PX_LEVEL_ALIAS(rsz_linear5t_hpass_u16c1, Linear5tPasses<uint16_t>::hpass_c1);
PX_LEVEL_ALIAS(rsz_linear5t_hpass_u16c3, Linear5tPasses<uint16_t>::hpass_c3);
PX_LEVEL_ALIAS(rsz_linear5t_hpass_u16c4, Linear5tPasses<uint16_t>::hpass_c4);
PX_LEVEL_ALIAS(rsz_linear5t_vpass_u16, Linear5tPasses<uint16_t>::vpass);
PX_LEVEL_ALIAS(rsz_linear5t_vpass_u16c3in4, Linear5tPasses<uint16_t>::vpass_c3in4);

// Signed results round alike at every level: 2.5 becomes 3 and -2.5 becomes -3.
PX_LEVEL_ALIAS(rsz_linear5t_hpass_s16c1, Linear5tPasses<int16_t>::hpass_c1);
PX_LEVEL_ALIAS(rsz_linear5t_hpass_s16c3, Linear5tPasses<int16_t>::hpass_c3);
PX_LEVEL_ALIAS(rsz_linear5t_hpass_s16c4, Linear5tPasses<int16_t>::hpass_c4);
PX_LEVEL_ALIAS(rsz_linear5t_vpass_s16, Linear5tPasses<int16_t>::vpass);
PX_LEVEL_ALIAS(rsz_linear5t_vpass_s16c3in4, Linear5tPasses<int16_t>::vpass_c3in4);

// The horizontal passes for three and four channels get no names here; those of linear.h run the
// same Lerp on the same arguments.
PX_LEVEL_ALIAS(rsz_linear5t_hpass_f32c1, Linear5tPasses<float>::hpass_c1);
PX_LEVEL_ALIAS(rsz_linear5t_vpass_f32, Linear5tPasses<float>::vpass);
PX_LEVEL_ALIAS(rsz_linear5t_vpass_f32c3in4, Linear5tPasses<float>::vpass_c3in4);

PX_LEVEL_ALIAS(rsz_linear5t_hpass_f64c1, Linear5tPasses<double>::hpass_c1);
PX_LEVEL_ALIAS(rsz_linear5t_hpass_f64c3, Linear5tPasses<double>::hpass_c3);
PX_LEVEL_ALIAS(rsz_linear5t_hpass_f64c4, Linear5tPasses<double>::hpass_c4);
PX_LEVEL_ALIAS(rsz_linear5t_vpass_f64, Linear5tPasses<double>::vpass);
PX_LEVEL_ALIAS(rsz_linear5t_vpass_f64c3in4, Linear5tPasses<double>::vpass_c3in4);

// This is a second name for the integer pass of linear.h. It takes a Q14 weight and rows of 16-bit
// values, so it can't follow the u16 horizontal passes above, whose rows are floating point.
PX_LEVEL_ALIAS(rsz_linear_vpass_u16q14, LinearPasses<uint16_t>::vpass);

// Levels whose results are the same.
inline constexpr auto& rsz_linear5t_hpass_u16c1_lv0123 = rsz_linear5t_hpass_u16c1_lv01;
inline constexpr auto& rsz_linear5t_hpass_u16c3_lv0123 = rsz_linear5t_hpass_u16c3_lv01;
inline constexpr auto& rsz_linear5t_hpass_u16c4_lv0123 = rsz_linear5t_hpass_u16c4_lv01;
inline constexpr auto& rsz_linear5t_hpass_s16c1_lv0123 = rsz_linear5t_hpass_s16c1_lv01;
inline constexpr auto& rsz_linear5t_hpass_s16c3_lv0123 = rsz_linear5t_hpass_s16c3_lv01;
inline constexpr auto& rsz_linear5t_hpass_s16c4_lv0123 = rsz_linear5t_hpass_s16c4_lv01;
inline constexpr auto& rsz_linear5t_hpass_f32c1_lv01234 = rsz_linear5t_hpass_f32c1_lv01;
// Level 5 is left out because its float `vpass` uses the other form of the blend.
inline constexpr auto& rsz_linear5t_vpass_f32_lv01234 = rsz_linear5t_vpass_f32_lv01;
inline constexpr auto& rsz_linear5t_vpass_f32c3in4_lv01234 = rsz_linear5t_vpass_f32c3in4_lv01;
inline constexpr auto& rsz_linear5t_hpass_f64c1_lv01234 = rsz_linear5t_hpass_f64c1_lv01;
inline constexpr auto& rsz_linear5t_hpass_f64c3_lv01234 = rsz_linear5t_hpass_f64c3_lv01;
inline constexpr auto& rsz_linear5t_hpass_f64c4_lv01234 = rsz_linear5t_hpass_f64c4_lv01;
inline constexpr auto& rsz_linear5t_vpass_f64_lv01234 = rsz_linear5t_vpass_f64_lv01;
inline constexpr auto& rsz_linear5t_vpass_f64c3in4_lv01234 = rsz_linear5t_vpass_f64c3in4_lv01;

}  // namespace px
