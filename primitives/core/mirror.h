// Mirrors three-byte pixels in place.
#pragma once

#include <cstdint>

#include "core/level.h"

namespace px {

PX_LEVEL_ENTRY(mirror_u8c3_inplace);
inline constexpr auto& px_mirror_u8c3_inplace_lv014 = px_mirror_u8c3_inplace_lv01;

// Reverses the order of the rows.
using SwapRows = void(uint8_t* data, int32_t step, int64_t row_bytes, int32_t rows);
PX_LEVEL_FAMILY(SwapRows, mov_swap_rows);
inline constexpr auto& mov_swap_rows_lv014 = mov_swap_rows_lv01;

// Reverses the order of the pixels in each row and, for a point mirror, that of the rows too.
using ReversePixels = void(uint8_t* data, int32_t step, int32_t width, int32_t height, int32_t point_mirror);
PX_LEVEL_FAMILY(ReversePixels, mov_reverse_pixels_c3);
inline constexpr auto& mov_reverse_pixels_c3_lv0145 = mov_reverse_pixels_c3_lv01;

}  // namespace px
