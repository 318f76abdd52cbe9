// Copies and fills of 8-bit regions.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/level.h"

namespace px {

PX_LEVEL_ENTRY(copy_u8c3);
PX_LEVEL_ENTRY(copy_u8c4);
PX_LEVEL_ENTRY(set_u8c1);
PX_LEVEL_ENTRY(set_u8c3);
inline constexpr auto& mov_set_u8c1_lv23b = px_set_u8c1_lv23;

// As `px_copy_u8c3`, for one channel.
PX_LEVEL_FAMILY(decltype(px_copy_u8c3), mov_copy_u8c1);

// Region kernels, which check nothing: through the cache, past it, and whichever the level's rule says.
using CopyRows = void(const uint8_t* src, int32_t src_step, uint8_t* dst, int32_t dst_step, int64_t row_bytes,
                      int32_t rows);
PX_LEVEL_FAMILY(CopyRows, copy_rows_cached);
PX_LEVEL_FAMILY(CopyRows, copy_rows_streaming);
PX_EACH_LEVEL(CopyRows copy_rows);
inline constexpr auto& mov_copy_rows_lv23 = lv23::copy_rows;
inline constexpr auto& mov_copy_rows_lv4 = lv4::copy_rows;
inline constexpr auto& mov_copy_rows_lv5 = lv5::copy_rows_cached;
inline constexpr auto& mov_copy_rows_large_lv5 = lv5::copy_rows;

}  // namespace px
