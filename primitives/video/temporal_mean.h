// The temporal mean denoiser.
#pragma once

#include <cstdint>

#include "core/level.h"

struct DnTemporalMeanState {
  int32_t rx;  // A window reaches this far to either side of its pixel.
  int32_t ry;
  int32_t width;  // Of the rectangle that the state serves.
  int32_t height;
  uint16_t* reciprocals;  // 65535 / n, rounded, for every number of samples that a mean can have.
};

namespace px {

decltype(px_denoise_temporal_mean_init_u8) create_temporal_mean_state;
decltype(px_denoise_temporal_mean_free_u8) release_temporal_mean_state;
PX_LEVEL_ALIAS(px_denoise_temporal_mean_init_u8, create_temporal_mean_state);
PX_LEVEL_ENTRY(denoise_temporal_mean_run_u8);
PX_TWO_LEVEL_NAMES(px_denoise_temporal_mean_free_u8, release_temporal_mean_state);

// The run for radii of 1, at any width. It checks only the mode.
using TemporalMean3x3 = PxStatus(const DnFramePlanes* planes, int32_t src_step, uint8_t* dst,
                                 int32_t dst_step, PxSize src_size, const PxRect* roi, int32_t threshold,
                                 PxTemporalMeanMode mode, const uint16_t* reciprocals);
PX_LEVEL_FAMILY_AND_BARE_NAME(TemporalMean3x3, dn_temporal_mean_3x3_fast);

}  // namespace px
