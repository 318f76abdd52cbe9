// The kernels of the 5x5 Sobel derivatives, for one channel. A mask is a combine's weights times a row
// pass's.
#pragma once

#include "fixed_filters/kinds.h"

namespace px {

// ---- Row passes ----

// Weights 1 2 0 -2 -1: left minus right.
PX_EACH_LEVEL(template <class T> FixRowPass fix_sobel5x5_rows_diff);
PX_LEVEL_ALIAS(fix_sobel5x5_rows_diff_u8, fix_sobel5x5_rows_diff<uint8_t>);
PX_LEVEL_ALIAS(fix_sobel5x5_rows_diff_s8, fix_sobel5x5_rows_diff<int8_t>);
PX_LEVEL_ALIAS(fix_sobel5x5_rows_diff_f32, fix_sobel5x5_rows_diff<float>);

// Weights 1 4 6 4 1.
PX_EACH_LEVEL(template <class T> FixRowPass fix_sobel5x5_rows_smooth);
PX_LEVEL_ALIAS(fix_sobel5x5_rows_smooth_u8, fix_sobel5x5_rows_smooth<uint8_t>);
PX_LEVEL_ALIAS(fix_sobel5x5_rows_smooth_s8, fix_sobel5x5_rows_smooth<int8_t>);
PX_LEVEL_FAMILY(FixRowPass, fix_sobel5x5_rows_smooth_f32);

// Weights 1 0 -2 0 1.
PX_EACH_LEVEL(template <class T> FixRowPass fix_sobel5x5_rows_diff2);
PX_LEVEL_ALIAS(fix_sobel5x5_rows_diff2_u8, fix_sobel5x5_rows_diff2<uint8_t>);
PX_LEVEL_ALIAS(fix_sobel5x5_rows_diff2_s8, fix_sobel5x5_rows_diff2<int8_t>);
PX_LEVEL_ALIAS(fix_sobel5x5_rows_diff2_f32, fix_sobel5x5_rows_diff2<float>);

// ---- Combines. The 16-bit ones wrap. ----

// Weights -1 -2 0 2 1: bottom minus top.
PX_LEVEL_FAMILY(FixRowCombine, fix_sobel5x5_sum_diff_s16c1);
PX_LEVEL_FAMILY(FixRowCombine, fix_sobel5x5_sum_diff_f32c1);

// Weights 1 4 6 4 1.
PX_LEVEL_FAMILY(FixRowCombine, fix_sobel5x5_sum_smooth_s16c1);
PX_LEVEL_FAMILY(FixRowCombine, fix_sobel5x5_sum_smooth_f32c1);

// Weights 1 0 -2 0 1.
PX_LEVEL_FAMILY(FixRowCombine, fix_sobel5x5_sum_diff2_s16c1);
PX_LEVEL_FAMILY(FixRowCombine, fix_sobel5x5_sum_diff2_f32c1);

}  // namespace px
