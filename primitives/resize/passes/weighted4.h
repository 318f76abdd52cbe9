// The row passes with four weights for each position. Every tap must lie inside the row.
#pragma once

#include "core/level.h"
#include "resize/separable/filter_shape.h"

namespace px {

// The weights are applied as they are. Integers are rounded in the caller's rounding mode and saturate; a NaN
// gives the type's minimum.
// clang-format off
PX_EACH_LEVEL(template <class T>
struct Weighted4Passes : WeightedShape<T, 4> {
  using Row = const Real<T>*;

  // `count` follows `src`, while the six-tap passes take it last. Column x uses the four weights
  // from `weights + 4 * x`, and `out` receives `count` values that are not yet rounded, even for
  // integer samples.
  static void hpass_c1(const T* src, int32_t count, const int32_t* offsets, Row weights, Real<T>* out);
  // A stride of 3 is taken as such and any other as 4. The three channels of a pixel share its
  // four weights, and `out` is packed at three values per pixel.
  static void hpass_c3(const T* src, int32_t count, int32_t pixel_stride, const int32_t* offsets, Row weights,
                       Real<T>* out);
  // The stride is fixed at four samples, and all four channels are filtered alike.
  static void hpass_c4(const T* src, int32_t count, const int32_t* offsets, Row weights, Real<T>* out);
  // `weights` points to the four entries of a single destination row, not to the whole table. The
  // rows are buffers filled by a horizontal pass, and this is where integers get rounded.
  static void vpass(T* dst, int32_t count, Row weights, Row r0, Row r1, Row r2, Row r3);
  // `width` counts pixels, each with three values in the rows and four samples in `dst`.
  static void vpass_c3in4(T* dst, int32_t width, Row weights, Row r0, Row r1, Row r2, Row r3);
});
// clang-format on

PX_LEVEL_ALIAS(rsz_weighted4_hpass_u8c1, Weighted4Passes<uint8_t>::hpass_c1);
PX_LEVEL_ALIAS(rsz_weighted4_hpass_u8c3, Weighted4Passes<uint8_t>::hpass_c3);
PX_LEVEL_ALIAS(rsz_weighted4_hpass_u8c4, Weighted4Passes<uint8_t>::hpass_c4);
PX_LEVEL_ALIAS(rsz_weighted4_vpass_u8, Weighted4Passes<uint8_t>::vpass);
PX_LEVEL_ALIAS(rsz_weighted4_vpass_u8c3in4, Weighted4Passes<uint8_t>::vpass_c3in4);

// 16-bit samples, signed or not, have float weights and float rows, so these passes differ from
// the 8-bit ones only in the sample type.
PX_LEVEL_ALIAS(rsz_weighted4_hpass_u16c1, Weighted4Passes<uint16_t>::hpass_c1);
PX_LEVEL_ALIAS(rsz_weighted4_hpass_u16c3, Weighted4Passes<uint16_t>::hpass_c3);
PX_LEVEL_ALIAS(rsz_weighted4_hpass_u16c4, Weighted4Passes<uint16_t>::hpass_c4);
PX_LEVEL_ALIAS(rsz_weighted4_vpass_u16, Weighted4Passes<uint16_t>::vpass);
PX_LEVEL_ALIAS(rsz_weighted4_vpass_u16c3in4, Weighted4Passes<uint16_t>::vpass_c3in4);

PX_LEVEL_ALIAS(rsz_weighted4_hpass_s16c1, Weighted4Passes<int16_t>::hpass_c1);
PX_LEVEL_ALIAS(rsz_weighted4_hpass_s16c3, Weighted4Passes<int16_t>::hpass_c3);
PX_LEVEL_ALIAS(rsz_weighted4_hpass_s16c4, Weighted4Passes<int16_t>::hpass_c4);
PX_LEVEL_ALIAS(rsz_weighted4_vpass_s16, Weighted4Passes<int16_t>::vpass);
PX_LEVEL_ALIAS(rsz_weighted4_vpass_s16c3in4, Weighted4Passes<int16_t>::vpass_c3in4);

PX_LEVEL_ALIAS(rsz_weighted4_hpass_f32c1, Weighted4Passes<float>::hpass_c1);
PX_LEVEL_ALIAS(rsz_weighted4_hpass_f32c3, Weighted4Passes<float>::hpass_c3);
PX_LEVEL_ALIAS(rsz_weighted4_hpass_f32c4, Weighted4Passes<float>::hpass_c4);
PX_LEVEL_ALIAS(rsz_weighted4_vpass_f32, Weighted4Passes<float>::vpass);
PX_LEVEL_ALIAS(rsz_weighted4_vpass_f32c3in4, Weighted4Passes<float>::vpass_c3in4);

// Doubles alone have double weights and double rows, so tables built for the other types don't fit
// them.
PX_LEVEL_ALIAS(rsz_weighted4_hpass_f64c1, Weighted4Passes<double>::hpass_c1);
PX_LEVEL_ALIAS(rsz_weighted4_hpass_f64c3, Weighted4Passes<double>::hpass_c3);
PX_LEVEL_ALIAS(rsz_weighted4_hpass_f64c4, Weighted4Passes<double>::hpass_c4);
PX_LEVEL_ALIAS(rsz_weighted4_vpass_f64, Weighted4Passes<double>::vpass);
PX_LEVEL_ALIAS(rsz_weighted4_vpass_f64c3in4, Weighted4Passes<double>::vpass_c3in4);

// Levels whose results are the same.
inline constexpr auto& rsz_weighted4_hpass_u16c3_lv0123 = rsz_weighted4_hpass_u16c3_lv01;
// These are references to the function of the first group named, not new builds. A name may cover
// only levels whose order of addition is the same, so a changed order in the source file means
// checking this list.
inline constexpr auto& rsz_weighted4_hpass_u16c4_lv0123 = rsz_weighted4_hpass_u16c4_lv01;
inline constexpr auto& rsz_weighted4_hpass_s16c3_lv0123 = rsz_weighted4_hpass_s16c3_lv01;
inline constexpr auto& rsz_weighted4_hpass_s16c4_lv0123 = rsz_weighted4_hpass_s16c4_lv01;
inline constexpr auto& rsz_weighted4_hpass_f32c1_lv234 = rsz_weighted4_hpass_f32c1_lv23;
// Levels 0 and 1 are left out because they add every double column in `EvenOdd4`, while the higher
// levels use `Pairs4` for whole runs of two.
inline constexpr auto& rsz_weighted4_hpass_f64c1_lv234 = rsz_weighted4_hpass_f64c1_lv23;
inline constexpr auto& rsz_weighted4_hpass_f32c3_lv01234 = rsz_weighted4_hpass_f32c3_lv01;
// Stops at level 4, since at level 5 float pixels of four channels change from `OuterInner4` to
// `EvenOdd4`.
inline constexpr auto& rsz_weighted4_hpass_f32c4_lv01234 = rsz_weighted4_hpass_f32c4_lv01;
inline constexpr auto& rsz_weighted4_hpass_f64c3_lv01234 = rsz_weighted4_hpass_f64c3_lv01;
inline constexpr auto& rsz_weighted4_hpass_f64c4_lv01234 = rsz_weighted4_hpass_f64c4_lv01;
// `vpass` adds in `Pairs4` for every type and level. The unsigned 16-bit vertical passes have no
// shared name in this list.
inline constexpr auto& rsz_weighted4_vpass_u8_lv01234 = rsz_weighted4_vpass_u8_lv01;
inline constexpr auto& rsz_weighted4_vpass_u8c3in4_lv01234 = rsz_weighted4_vpass_u8c3in4_lv01;
inline constexpr auto& rsz_weighted4_vpass_s16_lv01234 = rsz_weighted4_vpass_s16_lv01;
inline constexpr auto& rsz_weighted4_vpass_s16c3in4_lv01234 = rsz_weighted4_vpass_s16c3in4_lv01;
inline constexpr auto& rsz_weighted4_vpass_f32_lv01234 = rsz_weighted4_vpass_f32_lv01;
inline constexpr auto& rsz_weighted4_vpass_f32c3in4_lv01234 = rsz_weighted4_vpass_f32c3in4_lv01;
inline constexpr auto& rsz_weighted4_vpass_f64_lv01234 = rsz_weighted4_vpass_f64_lv01;
// Doubles add in `Sequential4` here but in `Pairs4` in the contiguous pass, so the two may differ
// in the last bit.
inline constexpr auto& rsz_weighted4_vpass_f64c3in4_lv01234 = rsz_weighted4_vpass_f64c3in4_lv01;

}  // namespace px
