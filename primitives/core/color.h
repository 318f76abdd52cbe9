// Colour conversions: weighted grey, packed 4:2:2 and three-plane 4:2:0.
//
// Each has a 16-bit formula for vectors and a more exact one for the pixels left over. They can differ by 1,
// so which pixel takes which is part of the result and does not follow the width of our own blocks.
#pragma once

#include <cstdint>

#include "core/level.h"

namespace px {

// ---- Grey ----

using GrayLoop = void(const uint8_t* src, int32_t src_step, uint8_t* dst, int32_t dst_step, PxSize size,
                      const float weights[3]);
// `weights` holds the three Q15 factors over and over.
using GrayRow = void(const uint8_t* src, uint8_t* dst, int32_t width, const uint16_t weights[8]);

PX_LEVEL_ENTRY(to_gray_u8c3);
PX_LEVEL_FAMILY(GrayLoop, cvt_gray_loop);
PX_LEVEL_FAMILY(GrayRow, cvt_gray_row);

// ---- 4:2:2 ----

using ConvertRows = void(const uint8_t* src, int32_t src_step, uint8_t* dst, int32_t dst_step, PxSize size);

PX_LEVEL_ENTRY(yuv422_to_bgr_u8);
PX_LEVEL_ENTRY(bgr_to_yuv422_u8);
PX_LEVEL_FAMILY(ConvertRows, cvt_yuv422_to_bgr_rows);
PX_LEVEL_FAMILY(ConvertRows, cvt_bgr_to_yuv422_rows);

// ---- 4:2:0, in blocks of 2 x 2 pixels ----

// Two rows of blocks' luma or pixels.
template <class Byte>
struct RowPair {
  Byte* top;
  Byte* bottom;
};

using FromPlanesLoop = void(const PxPlanes3& src, const PxSteps3& src_steps, uint8_t* dst, int32_t dst_step,
                            PxSize blocks);
using FromPlanesPair = void(RowPair<const uint8_t> luma, const uint8_t* cb, const uint8_t* cr,
                            RowPair<uint8_t> dst, int32_t blocks);
using ToPlanesLoop = void(const uint8_t* src, int32_t src_step, const PxPlanes3& dst,
                          const PxSteps3& dst_steps, PxSize blocks);
using ToPlanesPair = void(RowPair<const uint8_t> src, RowPair<uint8_t> luma, uint8_t* cb, uint8_t* cr,
                          int32_t blocks);

PX_LEVEL_ENTRY(yuv420_to_rgb_u8);
PX_LEVEL_ENTRY(rgb_to_yuv420_u8);
PX_LEVEL_FAMILY(FromPlanesLoop, cvt_yuv420_to_rgb_loop);
PX_LEVEL_FAMILY(FromPlanesPair, cvt_yuv420_to_rgb_pair);
PX_LEVEL_FAMILY(ToPlanesLoop, cvt_rgb_to_yuv420_loop);
PX_LEVEL_FAMILY(ToPlanesPair, cvt_rgb_to_yuv420_pair);

// Levels 2 and 3 share their code, and aligned rows need no kernel of their own.
#define PX_LEVELS_2_AND_3(name)                    \
  inline constexpr auto& name##_lv2 = name##_lv23; \
  inline constexpr auto& name##_lv3 = name##_lv23

PX_LEVELS_2_AND_3(px_to_gray_u8c3);
PX_LEVELS_2_AND_3(cvt_gray_loop);
PX_LEVELS_2_AND_3(cvt_gray_row);
PX_LEVELS_2_AND_3(px_rgb_to_yuv420_u8);
PX_LEVELS_2_AND_3(cvt_rgb_to_yuv420_loop);
PX_LEVELS_2_AND_3(cvt_rgb_to_yuv420_pair);
#undef PX_LEVELS_2_AND_3
inline constexpr auto& cvt_rgb_to_yuv420_pair_lv2_aligned = cvt_rgb_to_yuv420_pair_lv2;
inline constexpr auto& cvt_rgb_to_yuv420_pair_lv3_aligned = cvt_rgb_to_yuv420_pair_lv3;
inline constexpr auto& cvt_rgb_to_yuv420_pair_lv4_aligned = cvt_rgb_to_yuv420_pair_lv4;
inline constexpr auto& cvt_rgb_to_yuv420_pair_lv5_aligned = cvt_rgb_to_yuv420_pair_lv5;

}  // namespace px
