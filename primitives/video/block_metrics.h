// Measures of small blocks: whether one holds edges, and how two differ. The kernels check nothing.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/level.h"

namespace px {

PX_LEVEL_ENTRY(edge_test_16x16_u8);

using EdgeCount = int32_t(const uint8_t* block, int32_t step, uint8_t diff_threshold,
                          uint8_t count_threshold);
PX_LEVEL_FAMILY_AND_BARE_NAME(EdgeCount, dn_edge_count_16x16);

// One sum for each 8 x 8 quadrant or 4 x 4 sub-block, in raster order: of |a - b| (sad) or of a - b (dc).
using BlockSums = void(const uint8_t* a, ptrdiff_t a_step, const uint8_t* b, ptrdiff_t b_step, int16_t* sums);
PX_LEVEL_FAMILY_AND_BARE_NAME(BlockSums, dn_sad16x16_quads);
PX_LEVEL_FAMILY_AND_BARE_NAME(BlockSums, dn_sad4x4_in_16x16);
PX_LEVEL_FAMILY_AND_BARE_NAME(BlockSums, dn_dc16x16);
PX_LEVEL_FAMILY_AND_BARE_NAME(BlockSums, dn_dc8x8);

// Also writes a - b itself, sub-block after sub-block.
using BlockResidual = void(const uint8_t* a, ptrdiff_t a_step, const uint8_t* b, ptrdiff_t b_step,
                           int16_t* dc, int16_t* residual);
PX_LEVEL_FAMILY_AND_BARE_NAME(BlockResidual, dn_residual16x16_dc);
PX_LEVEL_FAMILY_AND_BARE_NAME(BlockResidual, dn_residual8x8_dc);

}  // namespace px
