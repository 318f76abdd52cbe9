// The three deinterlacers and their row kernels.
#pragma once

#include <cstdint>

#include "core/level.h"

// How much of the spatial value a rebuilt pixel takes, in 1/256, for each motion value.
struct DiMotionState {
  static constexpr int kMotionValues = 256;
  static constexpr int32_t kTag = 2;

  uint16_t* table;  // The weight for each motion value, then for each 256 less that weight.
  int32_t slope;    // Between the limits, the weight is intercept + slope * motion.
  int32_t intercept;
  int32_t upper_limit;  // Above it the weight is 256.
  int32_t lower_limit;  // Below it the weight is 0.
  int32_t tag;
};

namespace px {

// ---- Motion-adaptive ----

inline constexpr int32_t kSmallestDeinterlacedSide = 3;

decltype(px_deinterlace_motion_init_u8) create_motion_state;
decltype(px_deinterlace_motion_free_u8) release_motion_state;
PX_LEVEL_ALIAS(px_deinterlace_motion_init_u8, create_motion_state);
PX_LEVEL_ENTRY(deinterlace_motion_run_u8);
PX_TWO_LEVEL_NAMES(px_deinterlace_motion_free_u8, release_motion_state);

// The next two return PX_ERR_NULL_PTR, PX_ERR_SIZE (a dimension below 1) or PX_OK.

// Interpolates a row between each near line and its partner, one step below or above it, along the direction
// in which they differ least. With `copy_boundary`, the line whose partner is outside the region is copied.
using EdgeDirectedAverage = PxStatus(const uint8_t* near_lines, int32_t src_step, uint8_t* dst,
                                     int32_t dst_step, PxSize size, int32_t partner_below,
                                     int32_t copy_boundary);
PX_LEVEL_FAMILY_AND_BARE_NAME(EdgeDirectedAverage, di_edge_directed_average);

using MedianOfPlanes = PxStatus(const DnFramePlanes* planes, int32_t src_step, uint8_t* dst, int32_t dst_step,
                                PxSize size);
PX_LEVEL_FAMILY_AND_BARE_NAME(MedianOfPlanes, di_median3_planes);

// ---- Vertical blend ----

PX_LEVEL_ENTRY(deinterlace_vblend_u8);

// ---- Seven rows ----

PX_LEVEL_ENTRY(deinterlace_7row_u8);

// Each rebuilds one odd row from those of the seven rows around it that exist, given from the top.
using SourceRow = const uint8_t*;
template <class... SourceRows>
using SevenRowKernel = void(SourceRows..., uint8_t* dst, uint16_t threshold, int32_t width);
using FromFourRows = SevenRowKernel<SourceRow, SourceRow, SourceRow, SourceRow>;
using FromFiveRows = SevenRowKernel<SourceRow, SourceRow, SourceRow, SourceRow, SourceRow>;
using FromSixRows = SevenRowKernel<SourceRow, SourceRow, SourceRow, SourceRow, SourceRow, SourceRow>;
using FromSevenRows =
    SevenRowKernel<SourceRow, SourceRow, SourceRow, SourceRow, SourceRow, SourceRow, SourceRow>;
PX_LEVEL_FAMILY_AND_BARE_NAME(FromFiveRows, di_7row_first);
PX_LEVEL_FAMILY_AND_BARE_NAME(FromSevenRows, di_7row_pair);
PX_LEVEL_FAMILY_AND_BARE_NAME(FromSixRows, di_7row_third_last);
PX_LEVEL_FAMILY_AND_BARE_NAME(FromFourRows, di_7row_last);

}  // namespace px
