// The outputs of the box filters: the mean of 9 or 25 samples, rounded to nearest. The 16-bit kernels round
// in the caller's mode, which their driver sets.
#pragma once

#include "fixed_filters/kinds.h"

namespace px {

// ---- 3x3, after fix_colsum3 ----

PX_EACH_LEVEL(template <FixLayout> FixRowOutput fix_box3x3_out_u8);
// Nine 8-bit samples add up to at most 9 x 255 = 2295, so these outputs can work on 16-bit column
// sums throughout.
PX_LEVEL_ALIAS(fix_box3x3_out_u8c1, fix_box3x3_out_u8<kC1>);
PX_LEVEL_ALIAS(fix_box3x3_out_u8c3, fix_box3x3_out_u8<kC3>);
// For pixels of four elements of which three are filtered: the fourth element of the destination
// keeps its bits. The box outputs have no kC4 form.
PX_LEVEL_ALIAS(fix_box3x3_out_u8c3in4, fix_box3x3_out_u8<kC3in4>);

PX_EACH_LEVEL(template <FixLayout> FixRowOutput fix_box3x3_out_s16);
// The column sums must carry the bias of fix_colsum3, 3 x 32768 in each. The output takes off nine
// times the bias, so unbiased sums would give wrong means.
PX_LEVEL_ALIAS(fix_box3x3_out_s16c1, fix_box3x3_out_s16<kC1>);
PX_LEVEL_ALIAS(fix_box3x3_out_s16c3, fix_box3x3_out_s16<kC3>);
PX_LEVEL_ALIAS(fix_box3x3_out_s16c3in4, fix_box3x3_out_s16<kC3in4>);

PX_EACH_LEVEL(template <FixLayout> FixRowOutput fix_box3x3_out_f32);
// The float names have a separate level 5 kernel as well, defined in box_avx.cpp and picked by the
// kernel tables.
FIX_ALIAS_WITH_AVX_KERNEL(FixRowOutput, fix_box3x3_out_f32c1, fix_box3x3_out_f32<kC1>);
FIX_ALIAS_WITH_AVX_KERNEL(FixRowOutput, fix_box3x3_out_f32c3, fix_box3x3_out_f32<kC3>);
FIX_ALIAS_WITH_AVX_KERNEL(FixRowOutput, fix_box3x3_out_f32c3in4, fix_box3x3_out_f32<kC3in4>);

// ---- 5x5, after fix_box5x5_colsum_init or _update ----

PX_EACH_LEVEL(template <FixLayout> FixRowOutput fix_box5x5_out_u8);
PX_LEVEL_ALIAS(fix_box5x5_out_u8c1, fix_box5x5_out_u8<kC1>);
PX_LEVEL_ALIAS(fix_box5x5_out_u8c3, fix_box5x5_out_u8<kC3>);
PX_LEVEL_ALIAS(fix_box5x5_out_u8c3in4, fix_box5x5_out_u8<kC3in4>);

PX_EACH_LEVEL(template <FixLayout> FixRowOutput fix_box5x5_out_s16);
// Unlike the 3x3 form, this one subtracts nothing and needs the unbiased sums of the 5x5 passes.
PX_LEVEL_ALIAS(fix_box5x5_out_s16c1, fix_box5x5_out_s16<kC1>);
PX_LEVEL_ALIAS(fix_box5x5_out_s16c3, fix_box5x5_out_s16<kC3>);
PX_LEVEL_ALIAS(fix_box5x5_out_s16c3in4, fix_box5x5_out_s16<kC3in4>);

PX_EACH_LEVEL(template <FixLayout> FixRowOutput fix_box5x5_out_f32);
FIX_ALIAS_WITH_AVX_KERNEL(FixRowOutput, fix_box5x5_out_f32c1, fix_box5x5_out_f32<kC1>);
FIX_ALIAS_WITH_AVX_KERNEL(FixRowOutput, fix_box5x5_out_f32c3, fix_box5x5_out_f32<kC3>);
FIX_ALIAS_WITH_AVX_KERNEL(FixRowOutput, fix_box5x5_out_f32c3in4, fix_box5x5_out_f32<kC3in4>);

}  // namespace px
