// The edge-preserving denoise: edges are found in a smoothed copy, and every other pixel becomes the mean of
// those around it that are not edges either.
#pragma once

#include <cstdint>

#include "core/level.h"
#include "video/rectangle.h"

namespace px {

PX_LEVEL_ENTRY(denoise_edge_preserving_u8);

// 2^16 / n for a mean of n values, in 16 bits. Some are rounded down, so 1, 3, 5 or 7 equal values lose 1.
inline constexpr uint16_t dn_mean_reciprocals[10] = {1,     65535, 32768, 21845, 16384,
                                                     13107, 10923, 9362,  8192,  7282};

// Writes 255 where either diagonal of a 2 x 2 square differs by `threshold` or more, and 0 elsewhere. Reads
// one row and one column more than it writes. The threshold is at least 1.
using RobertsMask = void(const uint8_t* smoothed, uint8_t* mask, int32_t rows, int32_t columns, int32_t step,
                         int32_t threshold);
PX_LEVEL_FAMILY_AND_BARE_NAME(RobertsMask, dn_roberts_mask);

// Copies the sides named in `borders` and filters the rest. The mask starts one row above and one column left
// of what is filtered, and its step is the width + 3.
using MaskedMean = void(const uint8_t* src, const uint8_t* mask, uint8_t* dst, PxSize size, int32_t src_step,
                        int32_t dst_step, PxBorderMask borders);
PX_LEVEL_FAMILY_AND_BARE_NAME(MaskedMean, dn_masked_mean3x3);

}  // namespace px
