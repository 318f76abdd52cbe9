// The kernels of the 5x5 Laplace filter, whose rows are (-1 -3 -4 -3 -1), (-3 0 6 0 -3) and (-4 6 20 6 -4).
#pragma once

#include "fixed_filters/kinds.h"

namespace px {

// The C4 members also serve C3in4.
PX_EACH_LEVEL(template <class T, FixLayout> FixProfilePass fix_laplace5x5_rows);
PX_LEVEL_ALIAS(fix_laplace5x5_rows_u8c1, fix_laplace5x5_rows<uint8_t, kC1>);
PX_LEVEL_ALIAS(fix_laplace5x5_rows_u8c3, fix_laplace5x5_rows<uint8_t, kC3>);
PX_LEVEL_ALIAS(fix_laplace5x5_rows_u8c4, fix_laplace5x5_rows<uint8_t, kC4>);
PX_LEVEL_ALIAS(fix_laplace5x5_rows_s8c1, fix_laplace5x5_rows<int8_t, kC1>);
PX_LEVEL_ALIAS(fix_laplace5x5_rows_s16c1, fix_laplace5x5_rows<int16_t, kC1>);
PX_LEVEL_ALIAS(fix_laplace5x5_rows_s16c3, fix_laplace5x5_rows<int16_t, kC3>);
PX_LEVEL_ALIAS(fix_laplace5x5_rows_s16c4, fix_laplace5x5_rows<int16_t, kC4>);
PX_LEVEL_ALIAS(fix_laplace5x5_f32_rows_c1, fix_laplace5x5_rows<float, kC1>);
PX_LEVEL_ALIAS(fix_laplace5x5_f32_rows_c3, fix_laplace5x5_rows<float, kC3>);
PX_LEVEL_ALIAS(fix_laplace5x5_f32_rows_c4, fix_laplace5x5_rows<float, kC4>);

// These take the outer, inner, centre, inner and outer profiles. A sum wraps, and is then limited to the
// range of a narrower destination. The C1 members also serve C3 and C4.
PX_EACH_LEVEL(template <class T, FixLayout> FixRowCombine fix_laplace5x5_sum);
PX_LEVEL_ALIAS(fix_laplace5x5_sum_s16_to_u8, fix_laplace5x5_sum<uint8_t, kC1>);
PX_LEVEL_ALIAS(fix_laplace5x5_sum_s16_to_u8c3in4, fix_laplace5x5_sum<uint8_t, kC3in4>);
PX_LEVEL_ALIAS(fix_laplace5x5_sum_s32_to_s16, fix_laplace5x5_sum<int16_t, kC1>);
PX_LEVEL_ALIAS(fix_laplace5x5_sum_s32_to_s16c3in4, fix_laplace5x5_sum<int16_t, kC3in4>);
PX_LEVEL_ALIAS(fix_laplace5x5_f32_sum, fix_laplace5x5_sum<float, kC1>);
PX_LEVEL_ALIAS(fix_laplace5x5_f32_sum_c3in4, fix_laplace5x5_sum<float, kC3in4>);
PX_LEVEL_FAMILY(FixRowCombine, fix_laplace5x5_sum_s16_to_s16);

}  // namespace px
