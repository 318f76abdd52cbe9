// The scaled subtract.
#pragma once

#include <cstdint>

#include "core/level.h"

namespace px {

PX_LEVEL_ENTRY(sub_scaled_u8c3_inplace);

// As the entry, with the width in bytes.
PX_LEVEL_FAMILY(decltype(px_sub_scaled_u8c3_inplace), mov_sub_scaled_rows);

// One row kernel for each class of scale.
using SubtractRow = void(const uint8_t* src, uint8_t* src_dst, int64_t bytes);
using SubtractShiftRow = void(const uint8_t* src, uint8_t* src_dst, int64_t bytes, int shift);

PX_LEVEL_FAMILY_AND_BARE_NAME(SubtractRow, mov_sub_plain_rows);            // 0
PX_LEVEL_FAMILY_AND_BARE_NAME(SubtractRow, mov_sub_half_even_rows);        // 1
PX_LEVEL_FAMILY_AND_BARE_NAME(SubtractShiftRow, mov_sub_shift_even_rows);  // 2 to 8
PX_LEVEL_FAMILY_AND_BARE_NAME(SubtractShiftRow, mov_sub_shift_left_rows);  // -7 to -1
PX_LEVEL_FAMILY_AND_BARE_NAME(SubtractRow, mov_sub_saturate_rows);         // -8 and below

}  // namespace px
