// The column passes of all fixed-mask filters, and of the running 5x5 sums.
#pragma once

#include "fixed_filters/kinds.h"

namespace px {

// Weights 1 1 1. Like the next, it raises each 16-bit sample by 32768.
PX_EACH_LEVEL(template <class T> FixColumnPass fix_colsum3);
PX_LEVEL_ALIAS(fix_colsum3_u8, fix_colsum3<uint8_t>);
PX_LEVEL_ALIAS(fix_colsum3_s8, fix_colsum3<int8_t>);
PX_LEVEL_ALIAS(fix_colsum3_s16, fix_colsum3<int16_t>);
FIX_ALIAS_WITH_AVX_KERNEL(FixColumnPass, fix_colsum3_f32, fix_colsum3<float>);

// Weights 1 2 1.
PX_EACH_LEVEL(template <class T> FixColumnPass fix_colsum121);
PX_LEVEL_ALIAS(fix_colsum121_u8, fix_colsum121<uint8_t>);
PX_LEVEL_ALIAS(fix_colsum121_s8, fix_colsum121<int8_t>);
PX_LEVEL_ALIAS(fix_colsum121_s16, fix_colsum121<int16_t>);
PX_LEVEL_FAMILY(FixColumnPass, fix_colsum121_f32);

// Bottom minus top. The middle row is not read.
PX_EACH_LEVEL(template <class T> FixColumnPass fix_coldiff);
PX_LEVEL_ALIAS(fix_coldiff_u8, fix_coldiff<uint8_t>);
PX_LEVEL_ALIAS(fix_coldiff_s8, fix_coldiff<int8_t>);
PX_LEVEL_ALIAS(fix_coldiff_s16, fix_coldiff<int16_t>);
PX_LEVEL_ALIAS(fix_coldiff_f32, fix_coldiff<float>);

// Weights 1 -2 1.
PX_EACH_LEVEL(template <class T> FixColumnPass fix_coldiff2);
PX_LEVEL_ALIAS(fix_coldiff2_u8, fix_coldiff2<uint8_t>);
PX_LEVEL_ALIAS(fix_coldiff2_s8, fix_coldiff2<int8_t>);
PX_LEVEL_ALIAS(fix_coldiff2_f32, fix_coldiff2<float>);

// Weights 3 10 3.
PX_EACH_LEVEL(template <class T> FixColumnPass fix_scharr_colpass);
PX_LEVEL_ALIAS(fix_scharr_colpass_u8, fix_scharr_colpass<uint8_t>);
PX_LEVEL_ALIAS(fix_scharr_colpass_s8, fix_scharr_colpass<int8_t>);
PX_LEVEL_ALIAS(fix_scharr_colpass_f32, fix_scharr_colpass<float>);

// The sums of five rows, with no bias.
PX_EACH_LEVEL(template <class T> FixColumnPass fix_box5x5_colsum_init);
PX_LEVEL_ALIAS(fix_box5x5_colsum_init_u8, fix_box5x5_colsum_init<uint8_t>);
PX_LEVEL_ALIAS(fix_box5x5_colsum_init_s16, fix_box5x5_colsum_init<int16_t>);
FIX_ALIAS_WITH_AVX_KERNEL(FixColumnPass, fix_box5x5_colsum_init_f32, fix_box5x5_colsum_init<float>);

// Moves those sums down a row: `src` is the row that leaves. Float sums drift, and nothing renews them.
PX_EACH_LEVEL(template <class T> FixColumnPass fix_box5x5_colsum_update);
PX_LEVEL_ALIAS(fix_box5x5_colsum_update_u8, fix_box5x5_colsum_update<uint8_t>);
PX_LEVEL_ALIAS(fix_box5x5_colsum_update_s16, fix_box5x5_colsum_update<int16_t>);
FIX_ALIAS_WITH_AVX_KERNEL(FixColumnPass, fix_box5x5_colsum_update_f32, fix_box5x5_colsum_update<float>);

}  // namespace px
