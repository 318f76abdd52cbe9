// Moves between pixel layouts.
#pragma once

#include <cstdint>

#include "core/level.h"

namespace px {

PX_LEVEL_ENTRY(copy_u8c4_to_c3);
PX_LEVEL_ENTRY(copy_u8c3_to_c3in4);
PX_LEVEL_ENTRY(spread_u8c1_to_c3);

// Region kernels, which check nothing. Steps are in bytes, also for 16-bit samples.
using MoveRows = void(const void* src, int32_t src_step, void* dst, int32_t dst_step, int32_t width,
                      int32_t height);

PX_LEVEL_FAMILY(MoveRows, mov_c4_to_c3_rows);
PX_LEVEL_FAMILY(MoveRows, mov_c4_to_c3_u16_rows);
PX_LEVEL_FAMILY(MoveRows, mov_c3_to_c3in4_rows);
PX_LEVEL_FAMILY(MoveRows, mov_c3_to_c3in4_u16_rows);
PX_LEVEL_FAMILY(MoveRows, mov_spread_c1_to_c3_rows);
PX_LEVEL_FAMILY(MoveRows, mov_spread_c1_to_c4_rows);

// Run kernels for four-channel pixels.
using MoveRun = void(const void* src, void* dst, uint32_t count);

PX_LEVEL_FAMILY(MoveRun, mov_insert_channel_c4);    // dst[4i] = src[i]
PX_LEVEL_FAMILY(MoveRun, mov_extract_channel_c4);   // dst[i] = src[4i]
PX_LEVEL_FAMILY(MoveRun, mov_copy_c3in4_rows);      // The count is in samples, four to a pixel.
PX_LEVEL_FAMILY(MoveRun, mov_copy_c3in4_u16_rows);  // Likewise.
inline constexpr auto& mov_insert_channel_c4_lv23b = mov_insert_channel_c4_lv23;
inline constexpr auto& mov_extract_channel_c4_lv23b = mov_extract_channel_c4_lv23;
inline constexpr auto& mov_copy_c3in4_rows_lv23b = mov_copy_c3in4_rows_lv23;
inline constexpr auto& mov_copy_c3in4_u16_rows_lv23b = mov_copy_c3in4_u16_rows_lv23;

}  // namespace px
